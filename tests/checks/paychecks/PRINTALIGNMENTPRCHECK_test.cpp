// The alignment test: check stock asked for, the test check printed in alignment mode, plain paper asked
// for again; a cancelled first prompt still prints the test check.
#include "platform/report/Report.h"
#include "suite/posting/Posting.h"
#include "suite/tesdata/GLBANK.h"
#include "suite/tesdata/SYSTEMS.h"
#include "tests/checks/paychecks/PaperPromptsFixture.h"
#include "tests/checks/paychecks/PrintCheckServerFixture.h"

namespace tespr {
namespace {

using AlignmentTest = PaperPromptsFixture;

TEST_F(AlignmentTest, PrintsBetweenTheTwoPromptsHoweverTheFirstWasLeft)
{
    c.add(SYSTEMS{.COMPANYNAME = "Sierra Builders", .PRCheckFormat = "Magnetic"});
    c.add(GLBANK{.Account = "1000", .BankName = "First Valley Bank", .BankAccountNumber = "0012345678",
                 .RoutingNumber = "121000358", .CheckFormat = "Default"});
    postingGlobals(s).ACCOUNTFIELD = "1000";
    for (const char* first : {"?CONTINUE", "?CANCEL"}) {
        SCOPED_TRACE(first);
        printer->jobs.clear();
        ui.windows.clear();
        mod.CANCELCHECKRUN = 0;
        mod.PAPERTOLOAD = "";
        s.DECIMALVARIABLE = Decimal(3);
        ui.on("SwapPaperWindow").check([&](Window&) { EXPECT_TRUE(printer->jobs.empty()); }).press(first);
        ui.on("SwapPaperWindow").check([&](Window&) { EXPECT_EQ(printer->jobs.size(), 1u); }).press("?CONTINUE");
        callProcedure(s, "PRINTALIGNMENTPRCHECK@F");
        ui.done();

        ASSERT_EQ(ui.windows.size(), 2u);
        EXPECT_EQ(ui.windows[0].caption, "Switch to Check Stock!");
        EXPECT_EQ(ui.windows[1].caption, "Switch to Plain Paper?");
        // One page: the test check with its sample figures, not anyone's pay.
        ASSERT_EQ(printer->jobs.size(), 1u);
        ASSERT_EQ(printer->jobs[0].pages.size(), 1u);
        const auto pdf = uniqueTempFile("alignment", ".pdf");
        ASSERT_TRUE(report::writePdf(printer->jobs[0].pages, pdf.string()));
        const std::string text = pdfText(pdf.string());
        std::filesystem::remove(pdf);
        EXPECT_NE(text.find("Employee Name"), std::string::npos) << text;
        EXPECT_NE(text.find("99,999.99"), std::string::npos) << text;
        EXPECT_EQ(mod.CANCELCHECKRUN, std::string(first) == "?CANCEL" ? 1 : 0);
        EXPECT_EQ(mod.ALIGNMENTTEST, 0);
        EXPECT_EQ(mod.PAPERTOLOAD, "P");
        EXPECT_EQ(s.DECIMALVARIABLE, Decimal(1));
    }
}

} // namespace
} // namespace tespr
