// The prompt around check printing: load check stock before, plain paper after; the clerk may cancel the
// run from it.
#include "checks/paychecks/PaycheckWork.h"
#include "checks/paychecks/Paychecks.h"

#include "platform/session/Session.h"
#include "platform/window/Window.h"

namespace tespr {

// Shows one modal prompt whose texts depend on PAPERTOLOAD and ALIGNMENTTEST in the check module,
// and reports a cancelled run back through CANCELCHECKRUN there. Every text is created hidden, and
// the matching set is shown just before the window runs.
void SwapPaperWindow(Session& s)
{
    auto& mod = checkModule(s);
    s.GLOBALREQUEST = 0;
    s.GLOBALRESPONSE = 0;

    WindowManager w(s, "SwapPaperWindow", "Swap Paper");
    w.help("html/PR_Print_Paychecks.htm#pr_print_checks_button");
    // Three places shared by the seven texts: the heading, the instruction under it, and the line beside
    // Print Setup.
    const Rect heading{8, 8, 280, 10}, instruction{8, 24, 280, 10}, beside{48, 44, 240, 20};
    w.prompt("Before printing checks make sure you do one of the following:", "?CHECKS1").move(heading).hide();
    w.prompt("Insert blank checks into the printer for check printing", "?CHECKS2").move(instruction).hide();
    w.prompt("Press the Print Setup button and switch to another printer which has blank checks.", "?CHECKS3")
        .move(beside)
        .hide();
    w.prompt("If you do not intend to print real checks at this time, you must do one of the following:",
             "?ALIGNMENT")
        .move(heading)
        .hide();
    w.prompt("Now that all checks have been printed, you must do one of the following:", "?PAPER1")
        .move(heading)
        .hide();
    w.prompt("Remove checks from the printer and replace them with plain paper for reports.", "?PAPER2")
        .move(instruction)
        .hide();
    w.prompt("Press the Print Setup button and switch to another printer which has plain paper for reports.",
             "?PAPER3")
        .move(beside)
        .hide();
    w.button("?BUTTON1", "Print Setup", [&s] { s.ui().printerSetup("Print Setup"); }).withTip("Print Setup");
    w.button("?CANCEL", "Cancel Check Run", [&] {
        // This is the only write to the flag here: Continue leaves it as it was, so a 1 from an
        // earlier prompt stands until a caller clears it.
        mod.CANCELCHECKRUN = 1;
        w.close(RequestCancelled);
    });
    w.button("?CONTINUE", "Continue", [&w] { w.close(RequestCompleted); });
    w.button("?HELP", "Help", [&w] { w.post(UiEvent{.kind = EventKind::AlertKey, .key = Key::F1}); });

    auto show = [&w](std::initializer_list<const char*> uses) {
        for (const char* use : uses)
            w.window().control(use).show();
    };
    // Only the first letter counts, and substr(0, 1) of an empty string is simply empty. Any value
    // but C or P shows no instructions, yet the window still opens with its buttons.
    const std::string paper = mod.PAPERTOLOAD.substr(0, 1);
    if (paper == "C") {
        w.window().caption = "Switch to Check Stock!";
        show({"?CHECKS1", "?CHECKS2", "?CHECKS3"});
    } else if (paper == "P" && mod.ALIGNMENTTEST == 0) {
        w.window().caption = "Switch to Plain Paper!";
        show({"?PAPER1", "?PAPER2", "?PAPER3"});
    } else if (paper == "P") {
        // Reached when ALIGNMENTTEST is not 0. ?ALIGNMENT takes the place of ?PAPER1, as both sit
        // in the heading rectangle and would overlap if shown together.
        w.window().caption = "Switch to Plain Paper?";
        show({"?ALIGNMENT", "?PAPER2", "?PAPER3"});
    }
    // Has to come before run(), which holds control until the window closes.
    endRunWhenHostCloses(w, s);
    w.window().select("?CONTINUE");
    w.run();
}

} // namespace tespr
