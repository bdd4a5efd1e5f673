// The voucher paper prompt: check stock or blank paper, the voucher numbering each gives, the account rule
// that forces blank paper, and the first number a close on blank paper waits for.
#include "tests/checks/paychecks/PaperPromptsFixture.h"

#include "suite/posting/Posting.h"

namespace tespr {
namespace {

struct VoucherPaper : PaperPromptsFixture {
    VoucherPaper()
    {
        // As the print job leaves them before it asks.
        postingGlobals(s).ACCOUNTFIELD = "1000";
        mod.DDCASHACCOUNT = "1000  ";
        mod.VOUCHERPAPER = "Check";
        mod.VOUCHERCOMPANYADDRESS = 1;
        mod.VOUCHERNUMBERPREFIX = "DD";     // left from an earlier run
        mod.FIRSTCHECK = Decimal(1234);
        mod.VOUCHERNUMBER = Decimal(0);
    }
    const std::vector<std::string> numberFields = {"?NUMBERPROMPT", "?DDPROMPT", "?VOUCHERNUMBER",
                                                   "?VOUCHERCOMPANYADDRESS"};
    std::vector<std::string> numberFieldsShown(Window& w)
    {
        std::vector<std::string> out;
        for (auto& u : numberFields)
            if (!w.control(u).hidden)
                out.push_back(u);
        return out;
    }
};

TEST_F(VoucherPaper, CheckStockNumbersVouchersOnWithTheChecks)
{
    ui.on("DDepPaperWindow")
        .check([&](Window& w) {
            EXPECT_TRUE(numberFieldsShown(w).empty());
            EXPECT_FALSE(w.control("?VOUCHERPAPER:Check").disabled);
        })
        .choose("?VOUCHERPAPER", "Print on Blank Paper")
        .check([&](Window& w) { EXPECT_EQ(numberFieldsShown(w), numberFields); })
        .choose("?VOUCHERPAPER", "Print on Check Stock")
        .check([&](Window& w) { EXPECT_TRUE(numberFieldsShown(w).empty()); })
        .press("?CONTINUE");
    callProcedure(s, "DDEPPAPERWINDOW@F");
    ui.done();
    EXPECT_EQ(ui.windows.back().caption, "Direct Deposit Vouchers");
    EXPECT_EQ(mod.VOUCHERPAPER, "Check");
    EXPECT_EQ(mod.VOUCHERNUMBERPREFIX, "");
    EXPECT_EQ(mod.FIRSTCHECK, Decimal(1234));
    EXPECT_EQ(mod.CANCELCHECKRUN, 0);
}

TEST_F(VoucherPaper, AnotherAccountForcesBlankPaperAndItsOwnNumbers)
{
    mod.DDCASHACCOUNT = "1010";
    mod.VOUCHERNUMBER = Decimal(500);
    ui.on("DDepPaperWindow")
        .check([&](Window& w) {
            EXPECT_TRUE(w.control("?VOUCHERPAPER:Check").disabled);
            EXPECT_EQ(numberFieldsShown(w), numberFields);
            EXPECT_EQ(trim(w.control("?VOUCHERNUMBER").display()), "500");
        })
        .send(UiEvent{.kind = EventKind::Accepted, .control = "?VOUCHERPAPER", .text = "Check"})
        .type("?VOUCHERCOMPANYADDRESS", "0")
        .press("?CONTINUE");
    DDepPaperWindow(s);
    ui.done();
    ASSERT_EQ(ui.refusals.size(), 1u);
    EXPECT_EQ(mod.VOUCHERPAPER, "Blank");
    EXPECT_EQ(mod.VOUCHERNUMBERPREFIX, "DD");
    // The vouchers draw from VOUCHERNUMBER; the checks' next number stays theirs.
    EXPECT_EQ(mod.VOUCHERNUMBER, Decimal(500));
    EXPECT_EQ(mod.FIRSTCHECK, Decimal(1234));
    EXPECT_EQ(mod.VOUCHERCOMPANYADDRESS, 0);
}

TEST_F(VoucherPaper, BlankPaperWithoutANumberKeepsTheWindowOpenWhicheverWayItIsLeft)
{
    ui.on("DDepPaperWindow")
        .choose("?VOUCHERPAPER", "Print on Blank Paper")
        .press("?CANCEL")
        .expectFocus("?VOUCHERNUMBER")
        .close()
        .press("?CONTINUE")
        .check([&](Window&) {
            EXPECT_EQ(mod.CANCELCHECKRUN, 1);
            EXPECT_EQ(mod.VOUCHERNUMBERPREFIX, "DD");
            EXPECT_EQ(mod.FIRSTCHECK, Decimal(1234));
        })
        .type("?VOUCHERNUMBER", "0")
        .press("?CONTINUE")
        .type("?VOUCHERNUMBER", "70")
        .press("?CONTINUE");
    DDepPaperWindow(s);
    ui.done();
    EXPECT_EQ(mod.CANCELCHECKRUN, 1);
    EXPECT_EQ(mod.VOUCHERNUMBERPREFIX, "DD");
    EXPECT_EQ(mod.FIRSTCHECK, Decimal(1234));
    EXPECT_EQ(mod.VOUCHERNUMBER, Decimal(70));

    // Check stock chosen instead lets it close at once, numbering on with the checks.
    mod.CANCELCHECKRUN = 0;
    mod.VOUCHERNUMBER = Decimal(0);
    mod.VOUCHERPAPER = "Blank";
    ui.on("DDepPaperWindow").choose("?VOUCHERPAPER", "Print on Check Stock").press("?CANCEL");
    DDepPaperWindow(s);
    ui.done();
    EXPECT_EQ(mod.CANCELCHECKRUN, 1);
    EXPECT_EQ(mod.VOUCHERNUMBERPREFIX, "");
    EXPECT_EQ(mod.FIRSTCHECK, Decimal(1234));

    // The host closing its windows before the paper was chosen stops the run.
    mod.CANCELCHECKRUN = 0;
    ui.on("DDepPaperWindow").closeDown();
    DDepPaperWindow(s);
    ui.done();
    EXPECT_EQ(mod.CANCELCHECKRUN, 1);
}

} // namespace
} // namespace tespr
