// Stands in for the OSHA forms' Form 301 print until that subsystem is built: it takes its arguments as the
// print does (the definition's id in REPORTFILTER, the history record in DECIMALVARIABLE) and records what
// it was given and what it found, so that callers can be checked.
#include "employees/subrecords/SubRecords.h"
#include "platform/data/Records.h"
#include "platform/runtime/Strings.h"
#include "platform/session/Session.h"
#include "platform/window/Control.h"
#include "suite/tesdata/PREMPHST.h"
#include "suite/tesdata/PRLIMITS.h"

namespace tespr {

namespace osha_form_301 {
struct Calls {
    std::vector<OSHAForm301Call> calls;
};
} // namespace osha_form_301

std::vector<OSHAForm301Call>& oshaForm301Calls(Session& s) { return s.slot<osha_form_301::Calls>().calls; }

void PrintOSHAForm301(Session& s)
{
    OSHAForm301Call call;
    call.definition = s.REPORTFILTER;
    call.historyRecord = s.DECIMALVARIABLE.toInt();
    Alias<PRLIMITS> lim(s);
    const auto id = wholeNumber(s.REPORTFILTER);
    lim.LimitID = id ? ULong(*id) : 0;
    if (id && get(lim, PRLIM::KEYLIMITID) == err::None) {
        call.definitionFound = true;
        call.report = clip(lim.Report.view());
        call.reportType = clip(lim.REPORTTYPE.view());
        call.orientation = clip(lim.ORIENTATION.view());
    }
    // One entry alone, and only a case with its number on the log.
    Alias<PREMPHST> h(s);
    h.RECORDID = ULong(call.historyRecord);
    call.printed = call.historyRecord && get(h, PREH::KEYRECORDID) == err::None && !clip(h.CaseNo.view()).empty();
    oshaForm301Calls(s).push_back(std::move(call));
}

} // namespace tespr
