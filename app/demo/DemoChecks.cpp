// The crew's posted week printed as paychecks through the paycheck window, as a clerk would: every unpaid
// employee's check printed on blank stock through the company's check format, the paper prompts answered,
// "Did all checks print properly?" answered yes, and the checks posted paid. The demo's printer leaves the
// printed pages as PDF files in the company's "Printed" folder.
#include <filesystem>
#include <ostream>
#include <string>

#include "app/demo/Demo.h"
#include "checks/paychecks/Paychecks.h"
#include "platform/data/Records.h"
#include "platform/window/ScriptUi.h"
#include "suite/tesdata/PRTRANS.h"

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
    const int unpaid = unpaidChecks(s);
    if (unpaid == 0) {
        out << what << ": kept, printed and posted\n";
        return 0;
    }
    ScriptedClerk clerk(s);
    auto& ui = clerk.script();
    ui.on("PaycheckOptions").press("?PRINT");
    ui.on("SwapPaperWindow").press("?CONTINUE");   // check stock
    ui.on("SwapPaperWindow").press("?CONTINUE");   // plain paper again
    ui.expectMessage("Paycheck Printing", "Did all checks print properly?", 1);
    if (!clerk.run(PaycheckOptions, 0, RequestCompleted, "paycheck window", err))
        return 1;
    if (const int left = unpaidChecks(s); left != 0) {
        err << what << ": " << left << " transactions are still unpaid after the check run\n";
        return 1;
    }
    out << what << ": " << unpaid << " transactions printed and posted paid\n";
    return 0;
}

} // namespace tespr
