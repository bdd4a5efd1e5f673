// The alignment test: check stock asked for, the test check printed in alignment mode, plain paper asked
// for again; a cancelled first prompt still prints the test check.
#include "tests/checks/paychecks/PaperPromptsFixture.h"

namespace tespr {
namespace {

using AlignmentTest = PaperPromptsFixture;

TEST_F(AlignmentTest, PrintsBetweenTheTwoPromptsHoweverTheFirstWasLeft)
{
    for (const char* first : {"?CONTINUE", "?CANCEL"}) {
        SCOPED_TRACE(first);
        prints.clear();
        ui.windows.clear();
        mod.CANCELCHECKRUN = 0;
        mod.PAPERTOLOAD = "";
        s.DECIMALVARIABLE = Decimal(3);
        ui.on("SwapPaperWindow").press(first);
        ui.on("SwapPaperWindow").press("?CONTINUE");
        callProcedure(s, "PRINTALIGNMENTPRCHECK@F");
        ui.done();

        ASSERT_EQ(ui.windows.size(), 2u);
        EXPECT_EQ(ui.windows[0].caption, "Switch to Check Stock!");
        EXPECT_EQ(ui.windows[1].caption, "Switch to Plain Paper?");
        ASSERT_EQ(prints.size(), 1u);
        EXPECT_EQ(prints[0].mode, "1");
        EXPECT_EQ(prints[0].alignmentTest, 1);
        EXPECT_EQ(prints[0].lastWindow, "Switch to Check Stock!");
        EXPECT_EQ(mod.CANCELCHECKRUN, std::string(first) == "?CANCEL" ? 1 : 0);
        EXPECT_EQ(mod.ALIGNMENTTEST, 0);
        EXPECT_EQ(mod.PAPERTOLOAD, "P");
        EXPECT_EQ(s.DECIMALVARIABLE, Decimal(1));
    }
}

} // namespace
} // namespace tespr
