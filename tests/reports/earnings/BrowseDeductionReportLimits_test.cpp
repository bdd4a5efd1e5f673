// The deduction definitions' list: only the family's definitions, each printed by the procedure of its
// report type with the preview switch back on afterwards, and the family's favourites and copies.
#include <gtest/gtest.h>

#include "platform/session/Session.h"
#include "suite/tesdata/MEMLIMIT.h"
#include "tests/reports/earnings/DeductionFixture.h"

namespace tespr::deductiontests {
namespace {

struct DeductionBrowse : ::testing::Test, DeductionCompany {
    void browse()
    {
        s.GLOBALREQUEST = 0;
        BrowseDeductionReportLimits(s);
        ui.done();
    }
};

TEST_F(DeductionBrowse, TheListShowsTheFamilysDefinitionsAlone)
{
    definition(SingleDeduction, {plan401k}, [](PRLIMITS& d) { d.ReportTitle = "Plan year"; });
    c.add(PRLIMITS{.USERID = clerkUser, .Report = "Earnings Detail", .ReportTitle = "Plan year"});
    ui.on("BrowseDeductionReportLimits")
        .check([](Window& w) {
            EXPECT_EQ(w.caption, "Payroll Deduction Report");
            ASSERT_EQ(w.control("?Browse:1").rows.size(), 1u);
            EXPECT_EQ(clip(w.control("?Browse:1").rows[0][0].text), "Plan year");
        })
        .press("?Close");
    browse();
}

// The 401(k) export opens its rows, the other types print the report; printing straight to the printer lasts
// for the one run.
TEST_F(DeductionBrowse, EachReportTypePrintsThroughItsProcedure)
{
    definition(Export401k, {}, [](PRLIMITS& d) { d.ReportTitle = "A census"; });
    definition(CombinedDeductions, {unionDues, plan401k}, [](PRLIMITS& d) { d.ReportTitle = "B combined"; });
    ui.on("BrowseDeductionReportLimits")
        .pick("A census")
        .click("?Print", Key::MouseRight)
        .pick("B combined")
        .press("?Print")
        .press("?Close");
    ui.answerPopup(2);
    ui.on("View401kExportFile").check([&](Window&) {
        EXPECT_EQ(definitionPrinting(s).PRINTPREVIEW, 0);
    }).press("?Close");
    ui.answerPreview(false);
    browse();
    EXPECT_EQ(definitionPrinting(s).PRINTPREVIEW, 1);
    ASSERT_EQ(ui.previews.size(), 1u);
    EXPECT_TRUE(printer->jobs.empty());
}

TEST_F(DeductionBrowse, ACopyTakesTheDeductionsAndAFavouriteTheFamilysName)
{
    const ULong id = definition(CombinedDeductions, {unionDues, charity});
    ui.on("BrowseDeductionReportLimits").press("?Duplicate").press("?Memorize").press("?Close");
    ui.expectMessage("Report Added", "This report has now been added to your Favorite Report list");
    browse();
    const auto family = familyDefinitions();
    ASSERT_EQ(family.size(), 2u);
    const ULong copied = family.back();
    EXPECT_EQ(clip(row(copied)->ReportTitle.view()), "Copy of Plan deductions");
    EXPECT_EQ(listOf(copied, kDeductionList), (std::vector<long>{unionDues, charity}));
    EXPECT_EQ(listOf(id, kDeductionList), (std::vector<long>{unionDues, charity}));
    Alias<MEMLIMIT> m(s);
    setStored(On<MEMLIMIT>(m));
    ASSERT_EQ(next(m), err::None);
    EXPECT_EQ(clip(m.ReportName.view()), "P/R Deduction Report");
}

} // namespace
} // namespace tespr::deductiontests
