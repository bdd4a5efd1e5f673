// The general-liability audit by job: the audit by job of the WC family run for the liability family, by
// liability code alone (no state), lines without a liability code left out, the record type playing no
// part in the valuation and the total being the line's whole pay, cost codes kept on the lines without a
// job, and the liability export's amounts, labels and empty lines.
#include "platform/data/Records.h"
#include "platform/runtime/Clock.h"
#include "platform/runtime/Strings.h"
#include "platform/session/Session.h"
#include "reports/liability/LiabilityLines.h"
#include "suite/tesdata/PRDETAIL.h"
#include "suite/tesdata/PRLIAB.h"

namespace tespr {

void PrintLBAuditJob(Session& s)
{
    AuditByJobFamily f{
        .family = {.procedure = "PrintLBAuditJob",
                   .module = lbAuditModule,
                   .fields = {&PRDETAIL::LiabID, &PRDETAIL::LBState},
                   .readabilityBars = false,
                   .skipBlankCode = true,
                   .limits = [](Session& x, const PRLIMITS& row) { return lbLimits(row, x.clock().today()); }},
        .title = "General Liability Audit by Job",
        .codeCaption = "General Liability Code",
        .exportCaptions = {"General Liability Code", "", "Cost Categories", "Hours", "Hours", "Hours", "Regular",
                           "Overtime", "Total", "Straight"},
        .codeKeyHasState = false,
        .codeName = [](Session& x, const std::string& code, const std::string&) {
            Alias<PRLIAB> lb(x);
            lb.LBID = code;
            std::string name = get(lb, PRL::KEYLBID) == err::None ? clip(lb.Description.view()) : std::string();
            return name.empty() ? std::string("No Name") : name;
        },
        .typeThreeByAmount = false,
        .wholePayTotal = true,
        .costRowOfItsCategory = true,
        .blankNonJobCosts = false,
        .exportAmount = lbaudit::exportAmount,
        .exportGrandLabel = "Grand Total:",
        .blankLineAfterTotals = true};
    runAuditByJob(s, f);
}

} // namespace tespr
