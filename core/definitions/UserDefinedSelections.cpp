// What every report of a saved definition does with the definition's selections on user-defined fields
// (the "PREmpUD" rows of LIMLIST: the field's number and the value chosen for it) and with executive
// payroll: the test of a record, and the parameter lines that name the selections.
#include <array>
#include <map>
#include <set>

#include "core/definitions/Definitions.h"
#include "core/library/Library.h"
#include "platform/data/Records.h"
#include "platform/runtime/Strings.h"
#include "platform/session/Session.h"
#include "suite/tesdata/LIMLIST.h"
#include "suite/tesdata/USERDEF.h"

namespace tespr {

namespace {

// The rows of one kind of a definition's lists: field number and value, in list order.
std::vector<std::pair<long, std::string>> selections(Session& s, std::uint32_t limitId, std::string_view kind,
                                                     std::string_view owner)
{
    std::vector<std::pair<long, std::string>> out;
    eachRow(s, LL::KEYLIMIT, [&](const LIMLIST& row) { out.emplace_back(row.NumericValue, clip(row.StringValue.view())); },
            std::string(owner), limitId, std::string(kind));
    return out;
}

// The file prefix whose fields UD1 to UD15 a kind of selections tests.
std::string_view prefixOf(std::string_view kind)
{
    if (equalNoCase(kind, "PREmpUD"))
        return "PRE";
    if (equalNoCase(kind, "JCHeaderUD"))
        return "JCH";
    return {};
}

} // namespace

bool executivesExcluded(Session& s) { return userRights(s).EXECPR == 0; }

bool USERDEFTEST(Session& s, std::string_view kind, std::uint32_t limitId, std::string_view ownerKind)
{
    // Field number -> the values any of which passes it.
    std::map<long, std::set<std::string>> wanted;
    for (auto& [field, value] : selections(s, limitId, kind, ownerKind))
        wanted[field].insert(upper(value));
    if (wanted.empty())
        return true;
    const std::string_view prefix = prefixOf(kind);
    for (const auto& [field, values] : wanted) {
        // A selection on a field the record has not can never be met.
        const auto f = prefix.empty() || field < 1 || field > 15
                           ? std::nullopt
                           : findField(s, std::string(prefix) + ":UD" + std::to_string(field));
        if (!f || !values.count(upper(clip(f->text()))))
            return false;
    }
    return true;
}

bool hasUserDefinedSelections(Session& s, std::uint32_t limitId, std::string_view kind)
{
    return exists(s, LL::KEYLIMIT, std::string(kLimitFile), limitId, std::string(kind));
}

std::vector<std::string> userDefinedLimitLines(Session& s, std::uint32_t limitId)
{
    static constexpr std::array<Str<40> USERDEF::*, 15> prompts{
        &USERDEF::U1, &USERDEF::U2,  &USERDEF::U3,  &USERDEF::U4,  &USERDEF::U5,  &USERDEF::U6,  &USERDEF::U7, &USERDEF::U8,
        &USERDEF::U9, &USERDEF::U10, &USERDEF::U11, &USERDEF::U12, &USERDEF::U13, &USERDEF::U14, &USERDEF::U15};
    Alias<USERDEF> fields(s);
    fields.File = "PREmp";
    if (get(fields, USD::KEYFILE) != err::None)
        clear(fields);
    std::vector<std::string> lines;
    for (auto& [field, value] : selections(s, limitId, "PREmpUD", kLimitFile)) {
        std::string line = "Employee User Defined:";
        if (field >= 1 && field <= 15)
            line += " " + clip((fields.*prompts[std::size_t(field - 1)]).view()) + " = " + value;
        lines.push_back(line);
    }
    return lines;
}

} // namespace tespr
