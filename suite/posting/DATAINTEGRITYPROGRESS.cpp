// The check of posted pay before a check run: a posting left half done by a station that died is undone
// first, then every transaction waiting for a check must belong to an employee on file and balance (gross,
// withholdings and deductions giving its net pay). A fault stops the run (CLOSEALL 9) with the
// transactions named.
#include "suite/posting/Posting.h"

#include "platform/data/Records.h"
#include "platform/window/Messages.h"
#include "suite/posting/PostedPay.h"
#include "suite/tesdata/PREMP.h"
#include "suite/tesdata/PRTDED.h"
#include "suite/tesdata/PRTRANS.h"

namespace tespr {

void DATAINTEGRITYPROGRESS(Session& s)
{
    auto& g = postingGlobals(s);
    s.database()->recoverDeadSessions();
    std::string faults;
    int count = 0;
    Alias<PRTRANS> t(s);
    for (std::int64_t paid : {0, 2})
        eachRow(t, PRTR::KEYPAID, {paid}, [&] {
            std::string why;
            if (!exists(s, PRE::KEYEMPLOYEEID, t.EmployeeID))
                why = "employee " + std::to_string(t.EmployeeID) + " is not on file";
            else {
                Decimal deducted;
                Alias<PRTDED> d(s);
                eachRow(d, PRTRD::KEYTRANSID, {std::int64_t(t.TransID)}, [&] {
                    deducted += d.AMOUNT;
                    return true;
                });
                const Decimal net = t.GrossPay.value() + t.FREmpleTotal.value() - t.Federal.value() -
                                    t.SSWithheld.value() - t.T2WITHHELD.value() - t.MCWithheld.value() - t.State.value() -
                                    t.Local.value() - t.SDIWithheld.value() - t.StateUnempWith.value() -
                                    t.WCWithheld.value() - t.LiabWithheld.value() - deducted;
                if (net != t.NetPay.value())
                    why = "its net pay " + t.NetPay.value().toString() + " does not follow from its figures (" +
                          net.toString() + ")";
            }
            if (!why.empty() && ++count <= 10)
                faults += "|Transaction " + std::to_string(t.TransID) + ": " + why + ".";
            return true;
        });
    if (count == 0)
        return;
    g.CLOSEALL = 9;
    message(s, "The posted payroll waiting for checks has " + std::to_string(count) +
                   " fault(s), so the checks cannot be printed now:" + faults,
            "Payroll Data Check", Icon::Exclamation);
}

} // namespace tespr
