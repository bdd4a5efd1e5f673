/*
 * Finds a field by name and reads its value as text or a number, by its type.
 */
#include "platform/data/FieldReading.h"

#include "platform/data/Records.h"

namespace tespr {

std::optional<FieldReading> readField(DataSession& s, std::string_view name)
{
    auto f = findField(s, name);
    if (!f)
        return std::nullopt;
    FieldReading r;
    switch (f->type()) {
    case FieldType::String: {
        r.text = f->text();
        // With size 5, "AB" gains three blanks.
        if (r.text.size() < std::size_t(f->size()))
            r.text.resize(std::size_t(f->size()), ' ');
        break;
    }
    case FieldType::CString: case FieldType::PString: case FieldType::Memo:
        r.text = f->text();
        break;
    default:
        // Only here is number set, which marks the reading as numeric.
        r.number = f->decimal();
        break;
    }
    return r;
}

} // namespace tespr
