// The paycheck setup stand-ins of TESM2: the check format picker's hand-over through FULLNAME, and the
// alignment check printing with the company settings as stored.
#include <gtest/gtest.h>

#include "platform/data/testing/TestCompany.h"
#include "platform/window/ScriptUi.h"
#include "suite/tesdata/SYSTEMS.h"
#include "suite/tesm2/Tesm2.h"

namespace tespr {
namespace {

struct CheckSetup : ::testing::Test {
    CheckSetup() { s.setUi(ui); }
    TestCompany c;
    Session& s = c.session();
    ScriptUi ui;
};

TEST_F(CheckSetup, TheFormatPickerStartsOnTheCurrentFormatAndHandsBackTheChoice)
{
    s.FULLNAME = "PR9099";
    ui.on("SELECTCHECKFORMAT")
        .check([](Window& w) {
            auto& list = w.control("?List");
            EXPECT_EQ(list.rows.size(), payrollCheckFormats().size());
            EXPECT_EQ(list.rows.at(std::size_t(list.selected - 1)).at(0).text, "9099");
        })
        .pick("Quillon")
        .press("?Select");
    SELECTCHECKFORMAT(s);
    EXPECT_EQ(s.FULLNAME, "Quillon");

    ui.on("SELECTCHECKFORMAT").press("?Cancel");
    SELECTCHECKFORMAT(s);
    EXPECT_EQ(s.FULLNAME, "");
    ui.done();
}

TEST_F(CheckSetup, TheAlignmentCheckPrintsWithTheStoredSettingsUnlessTheStockIsNotLoaded)
{
    c.add(SYSTEMS{.PRCheckFormat = "9085", .SSONCHECK = 2, .PRPRINTCHECKNUMBER = 1, .PRCheckCopies = 20,
                  .PRCHECKCOLLATE = 1, .PRCheckFilename = "checks.rpt"});
    s.buffer<SYSTEMS>().PRCheckFormat = "9039";      // what a window holds counts for nothing
    ui.expectMessage("Alignment Check", "Please load check stock into the printer.", 1);
    ui.expectMessage("Alignment Check", "Please load plain paper into the printer.");
    ui.expectMessage("Alignment Check", "Please load check stock into the printer.", 2);
    alignmentCheckStandIn(s);
    alignmentCheckStandIn(s);
    ui.done();
    EXPECT_EQ(s.DECIMALVARIABLE, Decimal(1));
    auto& printed = s.slot<AlignmentPrints>().printed;
    ASSERT_EQ(printed.size(), 1u);
    EXPECT_EQ(printed[0].format, "9085");
    EXPECT_EQ(printed[0].designedForm, "checks.rpt");
    EXPECT_EQ(printed[0].checkCopies, 0);
    EXPECT_EQ(printed[0].voucherCopies, 2);
    EXPECT_TRUE(printed[0].collate);
    EXPECT_TRUE(printed[0].checkNumber);
    EXPECT_EQ(printed[0].ssnOnStub, 2);
}

TEST_F(CheckSetup, CopiesReadAsCheckAndVoucherDigits)
{
    for (auto [stored, checks, vouchers] : {std::tuple{23, 3, 2}, {3, 3, 3}, {2, 2, 2}}) {
        TestCompany fresh;
        Session& t = fresh.session();
        t.setUi(ui);
        fresh.add(SYSTEMS{.PRCheckCopies = Byte(stored)});
        ui.expectMessage("Alignment Check", "Please load check stock into the printer.");
        ui.expectMessage("Alignment Check", "Please load plain paper into the printer.");
        alignmentCheckStandIn(t);
        auto& p = t.slot<AlignmentPrints>().printed.at(0);
        EXPECT_EQ(p.checkCopies, checks) << stored;
        EXPECT_EQ(p.voucherCopies, vouchers) << stored;
    }
    ui.done();
}

} // namespace
} // namespace tespr
