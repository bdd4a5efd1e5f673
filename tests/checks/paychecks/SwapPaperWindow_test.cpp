// The paper prompt: its caption and instructions by the paper asked for, and Cancel Check Run the only way
// it marks the run cancelled.
#include "tests/checks/paychecks/PaperPromptsFixture.h"

namespace tespr {
namespace {

using SwapPaper = PaperPromptsFixture;

const std::vector<std::string> texts = {"?CHECKS1", "?CHECKS2", "?CHECKS3", "?ALIGNMENT", "?PAPER1", "?PAPER2", "?PAPER3"};

TEST_F(SwapPaper, CaptionAndInstructionsFollowThePaperAsked)
{
    struct Case {
        const char* paper;
        int alignment;
        const char* caption;
        std::vector<std::string> shown;
    } const cases[] = {
        {"C", 0, "Switch to Check Stock!", {"?CHECKS1", "?CHECKS2", "?CHECKS3"}},
        {"C", 1, "Switch to Check Stock!", {"?CHECKS1", "?CHECKS2", "?CHECKS3"}},
        {"P", 0, "Switch to Plain Paper!", {"?PAPER1", "?PAPER2", "?PAPER3"}},
        {"P", 1, "Switch to Plain Paper?", {"?ALIGNMENT", "?PAPER2", "?PAPER3"}},
        {"", 0, "Swap Paper", {}},
        {"X", 1, "Swap Paper", {}},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(::testing::Message() << "paper '" << k.paper << "' alignment " << k.alignment);
        mod.PAPERTOLOAD = k.paper;
        mod.ALIGNMENTTEST = std::uint8_t(k.alignment);
        mod.CANCELCHECKRUN = 0;
        ui.on("SwapPaperWindow").press("?CONTINUE");
        callProcedure(s, "SWAPPAPERWINDOW@F");
        ui.done();
        EXPECT_EQ(ui.windows.back().caption, k.caption);
        EXPECT_EQ(shown(texts), k.shown);
        EXPECT_EQ(mod.CANCELCHECKRUN, 0);
        EXPECT_EQ(s.GLOBALRESPONSE, RequestCompleted);
    }
}

TEST_F(SwapPaper, OnlyCancelCheckRunMarksTheRunAndNothingClearsTheMark)
{
    mod.PAPERTOLOAD = "C";
    // Print Setup and Help leave the window open; Cancel Check Run closes it with the mark set.
    ui.answerPrinterSetup(true);
    ui.on("SwapPaperWindow").press("?BUTTON1").press("?HELP").press("?CANCEL");
    SwapPaperWindow(s);
    EXPECT_EQ(mod.CANCELCHECKRUN, 1);
    EXPECT_EQ(s.GLOBALRESPONSE, RequestCancelled);
    EXPECT_EQ(ui.help, std::vector<std::string>{"html/PR_Print_Paychecks.htm#pr_print_checks_button"});

    // Continue and the close box leave the mark as the caller set it.
    for (bool closeBox : {false, true}) {
        auto& visit = ui.on("SwapPaperWindow");
        closeBox ? visit.close() : visit.press("?CONTINUE");
        SwapPaperWindow(s);
        EXPECT_EQ(mod.CANCELCHECKRUN, 1);
    }
    mod.CANCELCHECKRUN = 0;
    ui.on("SwapPaperWindow").close();
    SwapPaperWindow(s);
    EXPECT_EQ(mod.CANCELCHECKRUN, 0);
    ui.done();
}

} // namespace
} // namespace tespr
