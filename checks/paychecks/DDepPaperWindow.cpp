// The prompt before a run's direct deposit vouchers print: on check stock, numbered on with the checks, or
// on blank paper, numbered on their own after "DD", with or without the company's address.
#include "checks/paychecks/PaycheckWork.h"
#include "checks/paychecks/Paychecks.h"

#include "platform/runtime/Strings.h"
#include "platform/session/Session.h"
#include "platform/window/Window.h"
#include "suite/posting/Posting.h"

namespace tespr {

void DDepPaperWindow(Session& s)
{
    auto& mod = checkModule(s);
    s.GLOBALREQUEST = 0;
    s.GLOBALRESPONSE = 0;

    WindowManager w(s, "DDepPaperWindow", "Direct Deposit Vouchers");
    w.help("html/PR_Print_Paychecks.htm#pr_print_checks_button");
    w.prompt("The system will now print Direct Deposit Vouchers. To print on plain paper, do one of the following:",
             "?PAPER1");
    w.prompt("Remove checks from the printer and replace them with plain paper for vouchers.", "?PAPER2");
    w.button("?BUTTON1", "Print Setup", [&s] { s.ui().printerSetup("Print Setup"); }).withTip("Print Setup");
    w.prompt("Press the Print Setup button and switch to another printer which has plain paper for reports.",
             "?PAPER3");
    w.option("?VOUCHERPAPER", "Voucher Printing", mod.VOUCHERPAPER,
             {{"Print on Check Stock", "Check"}, {"Print on Blank Paper", "Blank"}});
    w.prompt("Next Voucher Number", "?NUMBERPROMPT").hide();
    w.prompt("DD", "?DDPROMPT").hide();
    w.entry("?VOUCHERNUMBER", mod.VOUCHERNUMBER, "@n_9b").hide();
    w.check("?VOUCHERCOMPANYADDRESS", "Print Company Address on Voucher", mod.VOUCHERCOMPANYADDRESS).hide();

    // The number fields belong to vouchers on blank paper only.
    auto paperChosen = [&] {
        const bool blank = mod.VOUCHERPAPER != "Check";
        for (const char* use : {"?NUMBERPROMPT", "?DDPROMPT", "?VOUCHERNUMBER", "?VOUCHERCOMPANYADDRESS"})
            w.window().control(use).hide(!blank);
    };
    for (const char* use : {"?VOUCHERPAPER", "?VOUCHERPAPER:Check", "?VOUCHERPAPER:Blank"})
        w.after(EventKind::Accepted, use, [&](const UiEvent&) {
            paperChosen();
            return Proceed;
        });

    // Vouchers on blank paper need a first number before the window lets go, whichever way it is left.
    auto leave = [&] {
        if (mod.VOUCHERPAPER == "Blank" && mod.VOUCHERNUMBER.isZero()) {
            w.window().select("?VOUCHERNUMBER");
            return;
        }
        // The prefix chooses the sequence the vouchers draw from (the run's numbering): VOUCHERNUMBER
        // on blank paper, the checks' own on check stock. FIRSTCHECK stays the checks' next number, so a
        // job printed again after a cancel here numbers its checks as checks.
        mod.VOUCHERNUMBERPREFIX = mod.VOUCHERPAPER == "Blank" ? "DD" : "";
        w.close(RequestCompleted);
    };
    w.button("?CONTINUE", "Continue", leave);
    w.button("?CANCEL", "Cancel Check Run", [&] {
        mod.CANCELCHECKRUN = 1;
        leave();
    });
    w.before(EventKind::CloseWindow, "", [&](const UiEvent&) {
        leave();
        return Refuse;
    });
    // Closed by the host with the paper never chosen: nothing more of the run prints.
    w.whenAbandoned([&mod] { mod.CANCELCHECKRUN = 1; });

    // Vouchers drawn on another account than the checks cannot print on the checks' stock.
    if (clip(mod.DDCASHACCOUNT) != clip(postingGlobals(s).ACCOUNTFIELD)) {
        w.window().control("?VOUCHERPAPER:Check").disable();
        mod.VOUCHERPAPER = "Blank";
    }
    endRunWhenHostCloses(w, s);
    paperChosen();
    w.window().select("?CONTINUE");
    w.run();
}

} // namespace tespr
