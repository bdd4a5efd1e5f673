// The test every report of a saved definition makes of an employee against the definition's selections on
// the employee user-defined fields (the rows BROWSELIMLISTUD keeps: a field number and a value).
#include <map>
#include <set>
#include <stdexcept>

#include "core/definitions/Definitions.h"
#include "platform/runtime/Strings.h"
#include "platform/session/Session.h"
#include "suite/tesdata/LIMLIST.h"
#include "suite/tesdata/PREMP.h"

namespace tespr {

bool hasUserDefinedSelections(Session& s, std::uint32_t limitId, std::string_view kind)
{
    return exists(s, LL::KEYLIMIT, std::string(kLimitFile), limitId, std::string(kind));
}

bool USERDEFTEST(Session& s, std::string_view kind, std::uint32_t limitId, std::string_view owner)
{
    if (!equalNoCase(kind, "PREmpUD"))
        throw std::logic_error("USERDEFTEST: the reports test employees only, not " + std::string(kind));
    std::map<long, std::set<std::string>> wanted;
    eachRow(s, LL::KEYLIMIT, [&](const LIMLIST& row) { wanted[row.NumericValue].insert(upper(clip(row.StringValue.view()))); },
            std::string(owner), limitId, std::string(kind));
    const PREMP& e = s.buffer<PREMP>();
    const Str<40>* fields[] = {&e.UD1, &e.UD2,  &e.UD3,  &e.UD4,  &e.UD5,  &e.UD6,  &e.UD7, &e.UD8,
                               &e.UD9, &e.UD10, &e.UD11, &e.UD12, &e.UD13, &e.UD14, &e.UD15};
    for (const auto& [field, values] : wanted)
        if (field < 1 || field > 15 || !values.contains(upper(clip(fields[field - 1]->view()))))
            return false;
    return true;
}

} // namespace tespr
