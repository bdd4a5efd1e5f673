#include "core/library/Library.h"
#include "reports/unions/UnionDefinitionForm.h"
#include "reports/unions/Unions.h"

namespace tespr {

void registerUnionExports(ExportTable& table)
{
    // The union transactions, the month-end reports and the lists of definitions.
    table.add("BROWSEPRUNTRAN@F", noArguments(BrowsePRUnTran));
    table.add("UPDATEPRUNTRAN@F", noArguments(UpdatePRUnTran));
    table.addInternal("UPDATEPRUNIONREPORTLIMITS@F", noArguments(UpdatePRUnionReportLimits));
    table.add("PRINTPRUNIONSERVER@F", noArguments(PRINTPRUNIONSERVER));
    table.add("PRINTPRUNIONREPORT@F", noArguments(PrintPRUnionReport));
    table.add("PRINTPRUNIONSUMMARY@F", noArguments(PrintPRUnionSummary));
    table.add("BROWSEPRUNIONREPORTLIMITS@F", noArguments(BrowsePRUnionReportLimits));
    table.add("BROWSEPRWEEKLYUNIONREPORTLIMITS@F", noArguments(BrowsePRWeeklyUnionReportLimits));
    table.add("BROWSEPRUNTRANSLISTLIMITS@F", noArguments(BrowsePRUnTransListLimits));
    table.add("BROWSEFRINGEBENEFITLISTINGLIMITS@F", noArguments(BrowseFringeBenefitListingLimits));
    table.add("BROWSEVACATIONREPORTLIMITS@F", noArguments(BrowseVacationReportLimits));
    table.addInternal("PRINTUNIONDEFINITION", noArguments(printUnionDefinition));

    // The weekly report, the transaction listing, the fringe listing and the time-off report.
    table.addInternal("UPDATEPRWEEKLYUNIONREPORTLIMITS@F", noArguments(UpdatePRWeeklyUnionReportLimits));
    table.addInternal("UPDATEPRUNTRANSLISTLIMITS@F", noArguments(UpdatePRUnTransListLimits));
    table.addInternal("UPDATEFRINGEBENEFITLISTINGLIMITS@F", noArguments(UpdateFringeBenefitListingLimits));
    table.addInternal("UPDATEVACATIONREPORTLIMITS@F", noArguments(UpdateVacationReportLimits));
    table.add("PRINTPRWEEKLYUNIONSUMMARY@F", noArguments(PrintPRWeeklyUnionSummary));
    table.add("PRINTPRUNTRAN@F", noArguments(PrintPRUnTran));
    table.add("PRINTPRFRINGE@F", noArguments(PrintPRFringe));
    table.add("PRINTVACATIONREPORT@F", noArguments(PrintVacationReport));
}

} // namespace tespr
