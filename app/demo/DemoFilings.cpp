// What the demo's quarter and year steps share: the period they report and their definitions kept by a
// later run.
#include <optional>

#include "app/demo/Demo.h"
#include "platform/data/Records.h"
#include "platform/runtime/Strings.h"
#include "platform/session/Session.h"
#include "suite/tesdata/PRLIMITS.h"
#include "suite/tesdata/PRTRANS.h"

namespace tespr {

std::optional<DemoPaidPeriod> demoPaidPeriod(Session& s)
{
    std::optional<PRTRANS> last;
    for (auto& t : walk<PRTRANS>(s, PRTR::KEYTRANSID))
        if (t.Paid == 1 && t.Voided == 0 && (!last || t.CheckDate.dayNumber() > last->CheckDate.dayNumber()))
            last = t;
    if (!last)
        return std::nullopt;
    const Date paid = last->CheckDate;
    return DemoPaidPeriod{paid.year(), (paid.month() + 2) / 3, last->PeriodEndDate};
}

bool demoDefinitionExists(Session& s, const char* family, const char* title)
{
    for (auto& d : walk<PRLIMITS>(s, PRLIM::KEYLIMITID))
        if (clip(d.Report.view()) == family && clip(d.ReportTitle.view()) == title)
            return true;
    return false;
}

} // namespace tespr
