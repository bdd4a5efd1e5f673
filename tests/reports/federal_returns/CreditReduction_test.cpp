// The credit reduction states of Schedule A: the fixed rows and their rates, the window that edits one
// state's wages (OK writes the row back, Cancel leaves it), the rows kept in section "940" and read back,
// a saved credit reduction of any length included.
#include "reports/federal_returns/CreditReduction.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

#include "platform/runtime/IniFile.h"
#include "platform/runtime/Strings.h"
#include "platform/session/Session.h"
#include "platform/session/testing/TestCompany.h"
#include "platform/window/ScriptUi.h"
#include "reports/federal_returns/FederalReturns.h"

namespace tespr {
namespace {

std::size_t rowOf(const CreditReductionRows& rows, std::string_view state)
{
    for (std::size_t i = 0; i < rows.size(); ++i)
        if (rows[i].RQSTATEID.view() == state)
            return i;
    throw std::out_of_range(std::string(state));
}

TEST(CreditReductionRows, FiftyThreeStatesInTheFormsOrderWithTheVirginIslandsRate)
{
    const CreditReductionRows rows = creditReductionRows();
    EXPECT_EQ(rows.front().RQSTATEID.view(), "AK");
    EXPECT_EQ(rows[7].RQSTATEID.view(), "DC");
    EXPECT_EQ(rows[51].RQSTATEID.view(), "PR");
    EXPECT_EQ(rows.back().RQSTATEID.view(), "VI");
    for (auto& r : rows) {
        SCOPED_TRACE(std::string(r.RQSTATEID.view()));
        EXPECT_EQ(r.RQTAGGED, 0);
        EXPECT_EQ(r.RQTAGGEDICON, 1);
        EXPECT_EQ(r.RQREDUCTIONRATE, Decimal(r.RQSTATEID.view() == "VI" ? "0.021" : "0"));
        EXPECT_EQ(creditReductionStateName(r.RQSTATEID.view()).empty(), r.RQSTATEID.view() == "VI");
    }
    EXPECT_EQ(creditReductionStateName("DC"), "District of Columbia");
    EXPECT_EQ(totalCreditReduction(rows), Decimal(0));
}

struct CreditReductionWindow : ::testing::Test {
    CreditReductionWindow() { c.session().setUi(ui); }
    TestCompany c;
    ScriptUi ui;
    CreditReductionRows rows = creditReductionRows();
    std::size_t vi = rowOf(rows, "VI");
};

TEST_F(CreditReductionWindow, WagesGiveTheCreditReductionAndOkWritesTheRowAndTheTotal)
{
    ui.on("UpdateCreditReductionQ")
        .check([](Window& w) {
            EXPECT_EQ(w.caption, "State Unemployment Credit Reduction");
            EXPECT_EQ(clip(w.control("?STATENAME").display()), "");
            EXPECT_EQ(trim(w.control("?RQREDUCTIONRATE").display()), "x 0.021");
        })
        .choose("?RQTAGGED", "1")
        .type("?RQTAXABLEWAGES", "1000")
        .check([](Window& w) { EXPECT_EQ(trim(w.control("?RQREDUCTIONAMOUNT").display()), "21.00"); })
        .press("?OK");
    EXPECT_EQ(changeCreditReductionRow(c.session(), rows, vi), Decimal(21));
    ui.done();
    EXPECT_EQ(rows[vi].RQTAXABLEWAGES, Decimal(1000));
    EXPECT_EQ(rows[vi].RQREDUCTIONAMOUNT, Decimal(21));
    EXPECT_EQ(rows[vi].RQTAGGED, 1);
    EXPECT_EQ(rows[vi].RQTAGGEDICON, 2);
}

TEST_F(CreditReductionWindow, CancelLeavesTheRowAndUntickingShowsTheUntaggedIcon)
{
    rows[vi].RQTAGGED = 1;
    rows[vi].RQTAGGEDICON = 2;
    rows[vi].RQTAXABLEWAGES = Decimal(500);
    rows[vi].RQREDUCTIONAMOUNT = Decimal("10.50");
    ui.on("UpdateCreditReductionQ").type("?RQTAXABLEWAGES", "9000").press("?CANCEL");
    EXPECT_EQ(changeCreditReductionRow(c.session(), rows, vi), Decimal("10.50"));
    EXPECT_EQ(rows[vi].RQTAXABLEWAGES, Decimal(500));

    ui.on("UpdateCreditReductionQ").choose("?RQTAGGED", "0").press("?OK");   // the tick taken off
    changeCreditReductionRow(c.session(), rows, vi);
    ui.done();
    EXPECT_EQ(rows[vi].RQTAGGED, 0);
    EXPECT_EQ(rows[vi].RQTAGGEDICON, 1);
    EXPECT_EQ(rows[vi].RQTAXABLEWAGES, Decimal(500));
    EXPECT_EQ(rows[vi].RQREDUCTIONAMOUNT, Decimal("10.50"));
}

TEST_F(CreditReductionWindow, AStateWithoutARateNeedsNoEntry)
{
    ui.expectMessage("No Entry Needed",
                     "The Reduction Rate for this state is zero;|therefore, the FUTA Taxable Wages need|not be entered.");
    EXPECT_EQ(changeCreditReductionRow(c.session(), rows, rowOf(rows, "CA")), Decimal(0));
    ui.done();
}

// The rows' keys written into section "940" and read back from one read of it.
TEST(CreditReductionKeys, TheRowsComeBackFromSection940)
{
    TestCompany c;
    CreditReductionRows rows = creditReductionRows();
    const std::size_t vi = rowOf(rows, "VI"), ca = rowOf(rows, "CA");
    rows[vi].RQTAGGED = 1;
    rows[vi].RQTAXABLEWAGES = Decimal("600000000");
    rows[vi].RQREDUCTIONAMOUNT = Decimal("12600000.00");   // more than ten characters
    rows[vi].RQQAMOUNT[2] = Decimal(7);
    rows[ca].RQTAXABLEWAGES = Decimal(7000);
    IniFile ini(formsIniPath(c.session()));
    ASSERT_TRUE(ini.writeSection("940", creditReductionKeys(rows)));
    EXPECT_EQ(ini.getString("940", "VI"), "1|600000000|0.021|12600000");
    EXPECT_EQ(ini.keys("940").size(), creditReductionStates);

    std::map<std::string, std::string> section;
    for (auto& [key, value] : ini.section("940"))
        section[upper(key)] = value;
    section["AK"] = "1|2500|0.021|52.5";
    section["AL"] = "1|2500|0.021";          // not four numbers: not a saved row
    section["AR"] = "1|lots|0.021|52.5";
    section.erase("AZ");
    CreditReductionRows back = creditReductionRows();
    back[rowOf(back, "AL")].RQREDUCTIONAMOUNT = Decimal(3);
    back[rowOf(back, "AZ")].RQREDUCTIONAMOUNT = Decimal(4);
    back[vi].RQQAMOUNT[2] = Decimal(9);
    const Decimal total = restoreCreditReductionRows(section, back);
    EXPECT_EQ(total, Decimal("12600052.50"));
    EXPECT_EQ(back[vi].RQTAGGED, 1);
    EXPECT_EQ(back[vi].RQTAGGEDICON, 2);
    EXPECT_EQ(back[vi].RQREDUCTIONAMOUNT, Decimal("12600000"));
    EXPECT_EQ(back[vi].RQQAMOUNT[2], Decimal(9));   // quarter wages are the last computation's
    const CreditReductionRow& ak = back[rowOf(back, "AK")];
    EXPECT_EQ(ak.RQTAGGED, 1);
    EXPECT_EQ(ak.RQTAXABLEWAGES, Decimal("2500.00"));
    EXPECT_EQ(ak.RQREDUCTIONRATE, Decimal("0.021"));
    EXPECT_EQ(ak.RQREDUCTIONAMOUNT, Decimal("52.50"));
    EXPECT_EQ(back[rowOf(back, "AL")].RQREDUCTIONAMOUNT, Decimal(3));
    EXPECT_EQ(back[rowOf(back, "AR")].RQTAGGED, 0);
    EXPECT_EQ(back[rowOf(back, "AZ")].RQREDUCTIONAMOUNT, Decimal(4));
    EXPECT_EQ(back[ca].RQTAXABLEWAGES, Decimal(7000));
}

} // namespace
} // namespace tespr
