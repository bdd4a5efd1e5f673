// Form CT-1 and Form 945-A printed from the setup's figures and read back from the PDF of the printed
// pages: the figures where the form shows them, the designee marks and PIN boxes, page 2's months and 945-A's
// days with line M = the sum of A to L; the frame answers 2 for a cancel, leaves the clerk's zoom and names
// each PDF under the company folder.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "core/definitions/Definitions.h"
#include "platform/report/Frame.h"
#include "platform/runtime/Strings.h"
#include "platform/session/Session.h"
#include "reports/railroad/RailroadForms.h"
#include "suite/tesdata/PREMP.h"
#include "suite/tesdata/PRLIMITS.h"
#include "suite/tesdata/PRPRIOR.h"
#include "suite/tesdata/PRTRANS.h"
#include "suite/tesdata/SYSTEMS.h"
#include "tests/reports/federal_returns/PrintedForms.h"

namespace tespr {
namespace printct1test {

namespace forms = testing::forms;

CT1Figures figures()
{
    CT1Figures f;
    resetLiabilityLists(f);
    f.year = 2025;
    f.companyName = "Northern Short Line";
    f.employerId = "91-2345678";
    f.rrbNumber = "RRB-4410";
    f.ssRate = Decimal("6.200");
    f.mcRate = Decimal("1.450");
    f.t2EmployerRate = Decimal("13.100");
    f.t2EmployeeRate = Decimal("4.900");
    f.comp[0] = Decimal("126400.00");
    f.comp[2] = Decimal("95400.00");
    f.thirdParty = 0;
    f.designeeName = "Kim Ray";
    f.designeePin = "123";
    addCT1Liability(f, Date::fromYmd(2025, 1, 17), Decimal("1100.00"));
    addCT1Liability(f, Date::fromYmd(2025, 4, 30), Decimal("2200.50"));
    addCT1Liability(f, Date::fromYmd(2025, 12, 26), Decimal("-75.25"));
    TotalDayLiabilities(f);
    ComputeCT1Lines(f);
    return f;
}

struct PrintCT1 : forms::PrintedFormTest {};

TEST_F(PrintCT1, PageOneShowsTheLinesTheDesigneeAndTheRates)
{
    const CT1Figures f = figures();
    const auto words = printed([&] { tespr::PrintCT1(s, f); }, 1);
    for (const char* w : {"Northern", "91-2345678", "RRB-4410", "126,400.00", "95,400.00", "7,836.80", "12,497.40",
                          "1.45%", "6.2%", "13.1%", "Kim"})
        EXPECT_TRUE(forms::hasWord(words, 1, w)) << w;
    // Lines 5 and 6 both point to the instructions for tips.
    int tips = 0;
    for (const auto& w : words)
        tips += w.text == "tips,";
    EXPECT_EQ(tips, 2);
    // Taxes 20,334.20 against deposits of 3,225.25: the balance due, no overpayment.
    EXPECT_TRUE(forms::hasWord(words, 1, "20,334.20"));
    EXPECT_TRUE(forms::hasWord(words, 1, "17,108.95"));
    EXPECT_EQ(s.GLOBALRESPONSE, 1);
    EXPECT_EQ(s.PDFFILENAME, (std::filesystem::path(clip(s.DATAPATH)) / "Form CT-1.pdf").string());
    EXPECT_EQ(printer->jobs[0].job.title, "Form CT-1");
}

TEST_F(PrintCT1, PageTwoShowsEveryMonthAndZeroAsZero)
{
    const CT1Figures f = figures();
    const auto words = printed([&] { PrintCT1_2(s, f); }, 1);
    EXPECT_TRUE(forms::hasWord(words, 1, "1,100.00"));
    EXPECT_TRUE(forms::hasWord(words, 1, "2,200.50"));
    EXPECT_TRUE(forms::hasWord(words, 1, "-75.25"));
    EXPECT_TRUE(forms::hasWord(words, 1, "0.00"));      // months without liability
    EXPECT_TRUE(forms::hasWord(words, 1, "3,225.25"));  // line V
}

TEST_F(PrintCT1, Form945AShowsEachDayTheMonthTotalsAndLineMOnTheSecondHalf)
{
    CT1Figures f = figures();
    addCT1Liability(f, Date::fromYmd(2025, 2, 28), Decimal("10.00"));
    addCT1Liability(f, Date::fromYmd(2025, 2, 14), Decimal("4.00"));
    TotalDayLiabilities(f);
    const auto first = printed([&] { Print945A1(s, f); }, 1);
    EXPECT_TRUE(forms::hasWord(first, 1, "1,100.00"));
    EXPECT_TRUE(forms::hasWord(first, 1, "2,200.50"));
    EXPECT_TRUE(forms::hasWord(first, 1, "14.00"));   // February's total B
    EXPECT_TRUE(forms::hasWord(first, 1, "29"));      // February has 29 cells
    EXPECT_FALSE(forms::hasWord(first, 1, "3,239.25"));   // no year total on the first half
    EXPECT_TRUE(forms::hasWord(first, 1, "Northern"));
    const auto second = printed([&] { Print945A2(s, f); }, 1);
    EXPECT_TRUE(forms::hasWord(second, 1, "-75.25"));
    // Line M is the sum of the month totals A to L.
    Decimal months;
    for (const auto& m : f.monthTotal)
        months = months + m.value();
    EXPECT_EQ(months, f.totalLiability.value());
    EXPECT_TRUE(forms::hasWord(second, 1, "3,239.25"));
    EXPECT_EQ(s.PDFFILENAME, (std::filesystem::path(clip(s.DATAPATH)) / "Form 945_2.pdf").string());
}

TEST_F(PrintCT1, ACancelledRunPrintsNothingAndAnswersTwo)
{
    for (int i = 0; i < 60; ++i)
        c.add(PRLIMITS{});
    ui.cancelProgressAt(10);
    ui.expectMessage("Question", "Are you sure you want to CANCEL this Report?", 1);
    EXPECT_EQ(tespr::PrintCT1(s, figures()), report::FrameResult::Cancelled);
    EXPECT_TRUE(printer->jobs.empty());
    EXPECT_EQ(s.GLOBALRESPONSE, 2);
    ui.done();
}

TEST_F(PrintCT1, AStoredZoomOfTwoIsAWholePageForTheRunAndStaysTwo)
{
    definitionPrinting(s).PRINTPREVIEW = 1;
    s.PREVIEWZOOM = 2;
    ui.answerPreview(false);
    tespr::PrintCT1(s, figures());
    ASSERT_EQ(ui.previews.size(), 1u);
    EXPECT_EQ(ui.previews[0].opening.zoom, 100);
    EXPECT_EQ(s.PREVIEWZOOM, 2);
    ui.done();
}

TEST_F(PrintCT1, TheReturnPrintsPageTwoForAMonthlyDepositorAndForm945AOtherwise)
{
    CT1Figures f = figures();
    f.line14Type = "M";
    printCT1Return(s, f);
    ASSERT_EQ(printer->jobs.size(), 2u);
    EXPECT_EQ(printer->jobs[1].job.title, "Form CT-1");
    printer->jobs.clear();
    f.line14Type = "S";
    printCT1Return(s, f);
    ASSERT_EQ(printer->jobs.size(), 3u);
    EXPECT_EQ(printer->jobs[1].job.title, "Form 945-A");
    EXPECT_EQ(printer->jobs[2].job.title, "Form 945-A");
}

// The setup window end to end: a day the clerk changed is what the return and 945-A print, the overpayment
// question comes once, and a change of schedule brings back the posted liability. Typed rows: one check
// with a known liability shows the edit apart from the posted figure.
TEST_F(PrintCT1, TheSetupPrintsTheDayTheClerkChangedAndAScheduleChangeBringsBackThePostedOne)
{
    {
        Alias<SYSTEMS> sys(s);
        setStored(On<SYSTEMS>(sys));
        ASSERT_EQ(next(sys), err::None);
        sys.SSRATE = Decimal("6.200");
        ASSERT_EQ(put(sys), err::None);
    }
    c.add(PREMP{.EmployeeID = 1});
    c.add(PRPRIOR{.EmployeeID = 1, .EarningsYear = 2025, .YTDFedGrossUser = Decimal("100.00")});
    c.add(PRTRANS{.TransID = 1, .EmployeeID = 1, .Paid = 1, .CheckDate = Date::fromYmd(2025, 4, 30),
                  .SSWithheld = Decimal("21.00")});
    s.buffer<PRLIMITS>().W2YEAR = 2025;
    const auto shown = [](Window& w, const char* use) { return trim(w.control(use).display()); };

    ui.on("UpdateCT1Limits")
        .check([&](Window& w) {
            EXPECT_EQ(shown(w, "?MODCT1LINE11"), "12.40");   // 6.2 % of 100.00 on lines 1 and 4
            EXPECT_EQ(shown(w, "?MODCT1TOTALLIABILITY"), "21.00");
            EXPECT_EQ(shown(w, "?MODCT1LINE16"), "8.60");
        })
        .choose("?Sheet1", "Tax Liability by Day (Jan-Jun)")
        .send(UiEvent{.kind = EventKind::NewSelection, .control = "?LISTAPR", .row = 30})
        .press("?LISTAPR:CHANGE")
        .check([&](Window& w) {
            EXPECT_EQ(shown(w, "?MODCT1APRTOTAL"), "50.00");
            EXPECT_EQ(shown(w, "?MODCT1TOTALLIABILITY"), "50.00");
            EXPECT_EQ(shown(w, "?MODCT1LINE16"), "37.60");
        })
        .press("?PRINT")
        .press("?PRINT")
        .choose("?Sheet1", "Line Items")
        .choose("?MODCT1LINE14TYPE", "M")
        .check([&](Window& w) {
            EXPECT_EQ(shown(w, "?MODCT1TOTALLIABILITY"), "21.00");
            EXPECT_EQ(shown(w, "?MODCT1Q2TOTAL"), "21.00");
        })
        .press("?CLOSE");
    ui.on("EditDailyTaxCT1")
        .check([&](Window& w) { EXPECT_EQ(shown(w, "?MODDAYMONTH"), "30"); })
        .type("?MODTAXAMOUNT", "50.00")
        .press("?OK");
    ui.expectMessage("Overpayment Handling",
                     "There is an overpayment in line 16.  Would you like this |overpayment to be APPLIED to the next "
                     "return or REFUNDED?",
                     2);
    UpdateCT1Limits(s);
    ui.done();
    EXPECT_EQ(s.slot<CT1Kept>().last.line16Refund, "X");

    // Two prints of the return and both halves of 945-A; the question only before the first.
    ASSERT_EQ(printer->jobs.size(), 6u);
    const auto words = [&](std::size_t job) {
        const std::string pdf = uniqueTempFile("form", ".pdf").string();
        files.push_back(pdf);
        EXPECT_TRUE(report::writePdf(printer->jobs[job].pages, pdf));
        return forms::pdfWords(pdf);
    };
    const auto ct1 = words(0);
    EXPECT_TRUE(forms::hasWord(ct1, 1, "50.00"));   // line 14
    EXPECT_TRUE(forms::hasWord(ct1, 1, "37.60"));   // line 16
    const auto first = words(1);
    EXPECT_EQ(printer->jobs[1].job.title, "Form 945-A");
    EXPECT_TRUE(forms::hasWord(first, 1, "50.00"));
    EXPECT_FALSE(forms::hasWord(first, 1, "21.00"));
}

} // namespace printct1test
} // namespace tespr
