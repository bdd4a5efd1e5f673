#include "platform/runtime/TextRecords.h"

#include "platform/runtime/Str.h"

namespace tespr {

std::string recordText(std::string_view text)
{
    std::string out(text);
    for (char& c : out)
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f)
            c = ' ';
    return out;
}

std::string fixedField(std::string_view text, std::size_t width)
{
    std::string out(utf8Left(recordText(text), width));
    out.append(width - utf8Length(out), ' ');
    return out;
}

std::string_view withoutByteOrderMark(std::string_view text)
{
    if (text.starts_with("\xEF\xBB\xBF"))
        text.remove_prefix(3);
    return text;
}

} // namespace tespr
