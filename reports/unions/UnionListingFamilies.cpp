// The four families of saved definitions of the weekly union report, the union transaction listing, the
// fringe benefit listing and the time-off report: their family texts, windows, forms, defaults and prints.
#include "reports/unions/Unions.h"

#include "core/definitions/Definitions.h"
#include "suite/tesdata/PRLIMITS.h"

namespace tespr {

// A new time-off definition's readability bars: light green.
inline constexpr Long kTimeOffBars = 14155735;

const DefinitionFamily& weeklyUnionReportFamily()
{
    static const DefinitionFamily family{
        .report = "Weekly Union Report",
        .favouritesName = "P/R Weekly Union Report",
        .browseProcedure = "BrowsePRWeeklyUnionReportLimits",
        .browseCaption = "Weekly Union Report",
        .help = "html/PR_Weekly_Union_Report.htm",
        .formProcedure = "UpdatePRWeeklyUnionReportLimits",
        .formCaption = "Update Limits for Weekly Union Report",
        .adding = "Adding a Union Report",
        .changing = "Changing a Union Report",
        .formHelp = "html/PR_Weekly_Union_Report.htm#pr_wur_insert_or_change_a_weekly_union_report",
        .print = "PRINTPRWEEKLYUNIONSUMMARY@F",
        .form = UpdatePRWeeklyUnionReportLimits,
        .defaults = std::function<void(PRLIMITS&)>([](PRLIMITS& d) {
            d.PRINTORDER = "E";
            d.ORIENTATION = "P";
        }),
    };
    return family;
}

const DefinitionFamily& unionTransactionListFamily()
{
    static const DefinitionFamily family{
        .report = "Union Transaction List",
        .favouritesName = "P/R Union Transaction Listing",
        .browseProcedure = "BrowsePRUnTransListLimits",
        .browseCaption = "Union Transaction Listing",
        .help = "html/PR_Union_Transaction_Listing.htm",
        .formProcedure = "UpdatePRUnTransListLimits",
        .formCaption = "Update Limits for Union Transaction Listing",
        .adding = "Adding a Union Transaction Listing",
        .changing = "Changing a Union Transaction Listing",
        .formHelp = "html/PR_Union_Transaction_Listing.htm#insert_or_change_a_union_transaction_listing_",
        .print = "PRINTPRUNTRAN@F",
        .form = UpdatePRUnTransListLimits,
        .defaults = std::function<void(PRLIMITS&)>([](PRLIMITS& d) { d.ORIENTATION = "P"; }),
    };
    return family;
}

const DefinitionFamily& fringeBenefitListingFamily()
{
    static const DefinitionFamily family{
        .report = "Fringe Benefit Listing",
        .favouritesName = "P/R Fringe Benefit Listing",
        .browseProcedure = "BrowseFringeBenefitListingLimits",
        .browseCaption = "Fringe Benefit Listings",
        .help = "html/PR_Month_End_Union.htm",
        .formProcedure = "UpdateFringeBenefitListingLimits",
        .formCaption = "Update Limits for Fringe Benefit Listing",
        .adding = "Adding a Fringe Benefit Listing",
        .changing = "Changing a Fringe Benefit Listing",
        .formHelp = "html/PR_Union_Transaction_Listing.htm#insert_or_change_a_union_transaction_listing_",
        .print = "PRINTPRFRINGE@F",
        .form = UpdateFringeBenefitListingLimits,
        .defaults = std::function<void(PRLIMITS&)>([](PRLIMITS&) {}),
    };
    return family;
}

const DefinitionFamily& vacationReportFamily()
{
    static const DefinitionFamily family{
        .report = "Vacation Report",
        .favouritesName = "P/R Vacation Report",
        .browseProcedure = "BrowseVacationReportLimits",
        .browseCaption = "Time Off Report",
        .help = "html/PR_Vacation_Report.htm",
        .formProcedure = "UpdateVacationReportLimits",
        .formCaption = "Vacation Report",
        .adding = "Adding a Time Off Report",
        .changing = "Changing a Time Off Report",
        .formHelp = "html/pr_vacation_report.htm#addchange",
        .print = "PRINTVACATIONREPORT@F",
        .form = UpdateVacationReportLimits,
        .defaults = std::function<void(PRLIMITS&)>([](PRLIMITS& d) {
            d.INCLUDEFRINGES = 1;
            d.INCLUDEOTHER = 1;
            d.INCLUDETAXDEFERRED = 1;
            d.ORIENTATION = "P";
            d.BarColor = kTimeOffBars;
        }),
    };
    return family;
}

} // namespace tespr
