// What every family's browse, form, dispatcher and reports share beside the windows: the owner lock, the
// hand-over to the printing procedure, the dispatcher's common steps and the tests of a selector.
#include <filesystem>

#include "core/library/Library.h"
#include "platform/data/Session.h"
#include "platform/runtime/Strings.h"
#include "reports/definitions/Definitions.h"
#include "suite/tesdata/LIMLIST.h"
#include "suite/tesdata/PRLIMITS.h"

namespace tespr {

DefinitionPrinting& definitionPrinting(Session& s) { return s.slot<DefinitionPrinting>(); }

bool lockedByOther(Session& s, const PRLIMITS& definition)
{
    const std::string owner = clip(definition.USERID.view());
    return definition.LOCKED == 1 && !owner.empty() && !equalNoCase(owner, clip(s.USERID));
}

bool storedLockedByOther(Session& s, std::uint32_t limitId, std::string* owner)
{
    Alias<PRLIMITS> stored(s);
    stored.LimitID = limitId;
    if (get(stored, PRLIM::KEYLIMITID) != err::None)
        return false;
    if (owner)
        *owner = clip(stored.USERID.view());
    return lockedByOther(s, stored);
}

void printDefinition(Session& s, const DefinitionFamily& family)
{
    const auto& PRLIM = s.buffer<PRLIMITS>();
    if (family.handOver == DefinitionFamily::HandOver::DecimalVariable)
        s.DECIMALVARIABLE = Decimal(static_cast<long long>(PRLIM.LimitID));
    else
        s.REPORTFILTER = std::to_string(PRLIM.LimitID);
    callProcedure(s, family.print);
    auto& printing = definitionPrinting(s);
    if (printing.PRINTPREVIEW == 0)
        printing.PRINTPREVIEW = 1;
}

void prepareDispatch(Session& s, std::string_view pdfName)
{
    s.PDFFILENAME = (std::filesystem::path(clip(s.DATAPATH)) / std::string(pdfName)).string();
    s.EMAILME = 0;
}

bool inDefinitionList(Session& s, std::uint32_t limitId, std::string_view listName, long number)
{
    return exists(s, LL::KEYNUMERIC, std::string(kLimitFile), limitId, std::string(listName),
                  static_cast<std::int32_t>(number));
}

bool inDefinitionList(Session& s, std::uint32_t limitId, std::string_view listName, std::string_view text)
{
    return exists(s, LL::KEYSTRING, std::string(kLimitFile), limitId, std::string(listName), std::string(text));
}

bool selectorPasses(Session& s, std::uint32_t limitId, int selector, std::string_view listName, long value,
                    long from, long to)
{
    switch (selector) {
    case 1: return value >= from && value <= to;
    case 2: return inDefinitionList(s, limitId, listName, value);
    default: return true;
    }
}

bool selectorPasses(Session& s, std::uint32_t limitId, int selector, std::string_view listName,
                    std::string_view value, std::string_view from, std::string_view to)
{
    switch (selector) {
    case 1: {
        const std::string v = clip(value);
        return v >= clip(from) && v <= clip(to);
    }
    case 2: return inDefinitionList(s, limitId, listName, clip(value));
    default: return true;
    }
}

} // namespace tespr
