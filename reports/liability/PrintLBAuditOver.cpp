// The liability overtime reports by employee and by job: the WC overtime bodies run for the liability
// family (liability code and state, lines without a liability code never counted, jobs and cost codes by
// range only, open date and period ranges closed, no readability bars).
#include "platform/runtime/Clock.h"
#include "platform/session/Session.h"
#include "reports/liability/Liability.h"
#include "suite/tesdata/PRDETAIL.h"

namespace tespr {

namespace {

AuditFamily liabilityFamily(std::string procedure)
{
    return AuditFamily{.procedure = std::move(procedure),
                       .module = lbAuditModule,
                       .fields = {&PRDETAIL::LiabID, &PRDETAIL::LBState},
                       .readabilityBars = false,
                       .skipBlankCode = true,
                       .limits = [](Session& s, const PRLIMITS& row) { return lbLimits(row, s.clock().today()); }};
}

} // namespace

void PrintLBAuditOverEmployee(Session& s)
{
    runOvertimeByEmployee(s, liabilityFamily("PrintLBAuditOverEmployee"));
}

void PrintLBAuditOverJob(Session& s)
{
    runOvertimeByJob(s, liabilityFamily("PrintLBAuditOverJob"));
}

} // namespace tespr
