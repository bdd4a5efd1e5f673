// The health-coverage procedures in the procedure table. The prints run from the host menu print the
// tags the reporting window left, for the year it would open on.
#include "core/library/Library.h"
#include "platform/session/Session.h"
#include "reports/health_coverage/CoverageData.h"
#include "reports/health_coverage/HealthCoverage.h"

namespace tespr {

namespace {

template <void (*Print)(Session&, CoverageModule&)>
void printSavedTags(Session& s)
{
    CoverageModule m = savedCoverageTags(s);
    Print(s, m);
}

} // namespace

void registerHealthCoverageExports(ExportTable& table)
{
    table.add("UPDATEHEALTHCOVERAGEREPORTING@F", noArguments(UpdateHealthCoverageReporting));
    table.add("BROWSEPRINSURE@F", noArguments(BrowsePRInsure));
    table.add("UPDATEPRINSURE@F", noArguments(UpdatePRInsure));
    table.add("UPDATEPRALE@F", noArguments(UpdatePRALE));
    table.add("UPDATEHEALTHCOVERAGEDETAIL@F",
              noArguments(static_cast<void (*)(Session&)>(UpdateHealthCoverageDetail)));
    table.add("PRINTCOVERAGEC@F", noArguments(printSavedTags<PrintCoverageC>));
    table.add("PRINTCOVERAGEB@F", noArguments(printSavedTags<PrintCoverageB>));
    table.add("TRANSMITHEALTHCOVERAGE@F", noArguments(TransmitHealthCoverage));
}

} // namespace tespr
