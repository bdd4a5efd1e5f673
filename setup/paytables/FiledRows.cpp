// Rows that follow their parent's code, and the refusal of a code another parent holds.
#include "setup/paytables/FiledRows.h"

#include <cctype>

#include "platform/runtime/Strings.h"
#include "platform/session/Session.h"
#include "platform/window/Ui.h"

namespace tespr {

bool sameCode(std::string_view a, std::string_view b)
{
    return equalNoCase(clipView(a), clipView(b));
}

void sayDuplicate(Session& s, const std::string& file)
{
    message(s, err::text(err::DuplicateKey), file, Icon::Exclamation);
}

SaveResult CarryingRecord::save(bool isNew)
{
    const std::string from = carry_.filedUnder(), to = carry_.code();
    if (from.empty() || sameCode(from, to))
        return isNew ? WrappedFormRecord::insert() : WrappedFormRecord::update();
    auto failed = [this](int rc) {
        message(s_, err::text(rc), carry_.file, Icon::Exclamation);
        return SaveResult::Refused;
    };
    Transaction t(*s_.database());
    if (int rc = carry_.begin(t))
        return failed(rc);
    // The rows first: a row refused or changed meanwhile rolls them back with it as the scope ends.
    if (int rc = carry_.move(from, to))
        return failed(rc);
    const SaveResult saved = isNew ? WrappedFormRecord::insert() : WrappedFormRecord::update();
    if (saved != SaveResult::Saved)
        return saved;
    if (int rc = t.commit()) {
        // The row is back as it was stored; a second OK starts from there.
        watch();
        return failed(rc);
    }
    return SaveResult::Saved;
}

} // namespace tespr
