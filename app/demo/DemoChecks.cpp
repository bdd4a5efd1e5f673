// The crew's posted week printed as paychecks through the paycheck window, as a clerk would: the carpenter
// picked for the pay list, her check printed on blank stock through the company's check format, the paper
// prompts answered, "Did all checks print properly?" answered yes, and the check posted paid. The manager's
// salary check stays unpaid, for a later run. The demo's printer leaves the printed pages as PDF files in
// the company's "Printed" folder.
#include <filesystem>
#include <ostream>
#include <string>

#include "app/demo/Demo.h"
#include "checks/paychecks/Paychecks.h"
#include "platform/data/Records.h"
#include "platform/session/Session.h"
#include "platform/window/ScriptUi.h"
#include "suite/tesdata/PRTRANS.h"
#include "suite/tesdata/USERFILE.h"

namespace tespr {

namespace {

namespace fs = std::filesystem;

int unpaidChecks(Session& s)
{
    int n = 0;
    for (auto& t : walk<PRTRANS>(s, PRTR::KEYTRANSID))
        n += t.Paid == 0 && t.Voided == 0;
    return n;
}

} // namespace

int demoChecks(Session& s, std::ostream& out, std::ostream& err)
{
    const std::string what = "the crew's paychecks";
    // The clerk who prints the checks sees the pay on them, their stubs, register and vouchers.
    {
        Alias<USERFILE> user(s);
        user.USERID = s.USERID;
        if (get(user, USR::KEYUSERID) == err::None && user.ViewPayAmounts == 0) {
            user.ViewPayAmounts = 1;
            if (put(user) != err::None) {
                err << what << ": cannot give the clerk the right to see pay amounts: " << errorText(s) << "\n";
                return 1;
            }
        }
    }
    const int unpaid = unpaidChecks(s);
    if (unpaid < 2) {
        out << what << ": kept, the carpenter's printed and posted\n";
        return 0;
    }
    ScriptedClerk clerk(s);
    auto& ui = clerk.script();
    // Printed for the carpenter, picked for the pay list; the manager's salary check is left for later. Her
    // voucher is drawn on the checking account, whose bank has the routing number.
    ui.on("PaycheckOptions").type("?DDCASHACCOUNT", "1010").type("?SELECTEMPLOYEES", "1").focus("?AVLIST").pick("Rosa Alvarez  (Direct)").press("?ADD").press("?PRINT");
    ui.on("SwapPaperWindow").press("?CONTINUE");   // check stock
    ui.on("DDepPaperWindow").press("?CONTINUE");   // her voucher, on the same stock
    ui.on("SwapPaperWindow").press("?CONTINUE");   // plain paper again
    ui.expectMessage("Paycheck Printing", "Did all checks print properly?", 1);
    ui.on("EmailVouchers").close();   // sent later, from the journal list
    if (!clerk.run(PaycheckOptions, 0, RequestCompleted, "paycheck window", err))
        return 1;
    const int left = unpaidChecks(s);
    if (left != unpaid - 1) {
        err << what << ": " << left << " of " << unpaid << " transactions are unpaid after the check run\n";
        return 1;
    }
    out << what << ": the carpenter's voucher printed and posted paid, " << left << " left for a later run\n";
    return 0;
}

} // namespace tespr
