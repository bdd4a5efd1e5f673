// The earnings detail repair, started from the earnings definitions' list: each taxable other-pay line
// posted with an amount of zero is shown in FixPRDetail, and an amount entered there goes into the line
// and is added to the gross pay of its check. Only the gross pay changes: net pay, taxable wages and taxes
// stay as posted, so a repaired check's figures no longer add up and the line's pay is untaxed; the repair
// is for lines whose pay was settled outside the posting.
#include "core/library/Library.h"
#include "platform/data/Records.h"
#include "platform/runtime/Picture.h"
#include "platform/runtime/Strings.h"
#include "platform/session/Session.h"
#include "platform/window/Messages.h"
#include "reports/earnings/EarningsDefinitions.h"
#include "suite/tesdata/PRDETAIL.h"
#include "suite/tesdata/PRTRANS.h"

namespace tespr {

// The file's own pieces, named apart from its neighbours' in a unity build.
namespace repair {

constexpr const char* kCaption = "Earnings Detail Repair Utility";

// The line's amount and its check's new gross pay, both or neither.
bool writeRepair(Session& s)
{
    Transaction t(*s.database());
    if (t.begin({schemaOf<PRTRANS>().table, schemaOf<PRDETAIL>().table}) != err::None ||
        put<PRTRANS>(s) != err::None || put<PRDETAIL>(s) != err::None) {
        FileErrorMessage(s, " Repairing PRDetail");
        return false;
    }
    if (t.commit() != err::None) {
        FileErrorMessage(s, " Repairing PRDetail");
        return false;
    }
    return true;
}

} // namespace repair

void RepairEarningsDetail(Session& s)
{
    if (!mayAdministerPayroll(s)) {
        message(s, "Only a payroll administrator may repair posted pay.", repair::kCaption, Icon::Exclamation);
        return;
    }
    auto& PRDET = s.buffer<PRDETAIL>();
    auto& PRTR = s.buffer<PRTRANS>();
    clear(On<PRDETAIL>(s));
    PRDET.RecordType = 3;
    setAt(s, PRDET::KEYRECORDTYPE);
    while (next<PRDETAIL>(s) == err::None && PRDET.RecordType == 3) {
        if (!PRDET.Amount.value().isZero())
            continue;
        // A line whose check is gone is no one's to repair; and a voided check and its reversal must go on
        // adding to nothing, which an amount entered on one of them alone would undo.
        PRTR.TransID = PRDET.TransID;
        if (get(s, PRTR::KEYTRANSID) != err::None || PRTR.Voided != 0)
            continue;
        repairWalk(s).RepairWalkStopped = 1;
        FixPRDetail(s);
        if (repairWalk(s).RepairWalkStopped == 1)
            return;
        const Decimal amount = PRDET.Amount;
        if (amount.isZero())
            continue;
        const Decimal before = PRTR.GrossPay;
        PRTR.GrossPay = before + amount;
        if (!repair::writeRepair(s))
            return;
        logActivity(s, repair::kCaption,
                    "Entered " + trim(format(amount, "@n-13.2")) + " on a line of check " + clip(PRTR.CheckNo.view()) +
                        " of employee " + std::to_string(PRTR.EmployeeID) + "; gross pay " +
                        trim(format(before, "@n-13.2")) + " to " + trim(format(PRTR.GrossPay.value(), "@n-13.2")),
                    true);
    }
}

} // namespace tespr
