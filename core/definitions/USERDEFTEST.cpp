// Whether an employee passes a definition's selections on the employee user-defined fields, as every report
// of a saved definition tests them; and whether the session's user sees executive payroll.
#include <map>
#include <set>

#include "core/definitions/Definitions.h"
#include "core/library/Library.h"
#include "platform/runtime/Strings.h"
#include "platform/session/Session.h"
#include "suite/tesdata/LIMLIST.h"
#include "suite/tesdata/PREMP.h"

namespace tespr {

namespace {

const Str<40>* employeeField(const PREMP& e, long number)
{
    const Str<40>* fields[] = {&e.UD1, &e.UD2, &e.UD3, &e.UD4, &e.UD5, &e.UD6, &e.UD7, &e.UD8,
                               &e.UD9, &e.UD10, &e.UD11, &e.UD12, &e.UD13, &e.UD14, &e.UD15};
    return number >= 1 && number <= 15 ? fields[number - 1] : nullptr;
}

} // namespace

bool hasUserDefinedSelections(Session& s, std::uint32_t limitId, std::string_view kind)
{
    return exists(s, LL::KEYLIMIT, std::string(kLimitFile), limitId, std::string(kind));
}

bool USERDEFTEST(Session& s, std::string_view kind, std::uint32_t limitId, std::string_view owner)
{
    if (!equalNoCase(kind, "PREmpUD"))
        throw std::logic_error("USERDEFTEST: no employee test for the kind " + std::string(kind));
    // The values selected, by field: one of them must match; every field selected on must.
    std::map<long, std::set<std::string>> selected;
    eachRow(s, LL::KEYLIMIT, [&](const LIMLIST& row) {
        selected[row.NumericValue].insert(upper(clip(row.StringValue.view())));
    }, std::string(owner), limitId, std::string(kind));
    const PREMP& employee = s.buffer<PREMP>();
    for (const auto& [number, values] : selected) {
        const Str<40>* field = employeeField(employee, number);
        if (!field || !values.contains(upper(clip(field->view()))))
            return false;
    }
    return true;
}

bool seesExecutivePayroll(Session& s) { return userRights(s).EXECPR != 0; }

} // namespace tespr
