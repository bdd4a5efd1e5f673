// The Form 940 setup: section "940" of forms.ini keeps what a save wrote, the PIN sealed, and a restore
// tells a missing key from one saved empty; the window works the year out of the year company's pay,
// recomputes the lines as the clerk types, saves before it prints and on Close, not on the close box.
#include "reports/federal_returns/Form940Figures.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>

#include "core/definitions/Definitions.h"
#include "core/library/Library.h"
#include "platform/runtime/IniFile.h"
#include "platform/window/Kits.h"
#include "reports/federal_returns/EmployerIdCheck.h"
#include "suite/tesdata/PRLIMITS.h"
#include "tests/reports/earnings/SqlSums.h"
#include "tests/support/CompanyEin.h"
#include "tests/support/FileBytes.h"
#include "tests/support/PostedClerk.h"
#include "tests/support/YearCompany.h"

namespace tespr {
namespace {

namespace fs = std::filesystem;

Form940Figures saved940()
{
    Form940Figures f;
    f.ModEmployerID = "93-1234567";
    f.ModCompanyName = "Tessaro Builders";
    f.ModTradeName = "TB";
    f.ModState = "OR";
    f.NumericCalendarYear = 2024;
    f.AmendedReturn = "X";
    f.Part1b = "X";
    f.TotalPayments = Decimal("1234.5");
    f.Part3_10 = Decimal("-3.25");
    f.Apply_Refund = "R";
    f.Q4Liability = Decimal("7.77");
    f.ThirdPartyYes = "X";
    f.DesigneePIN = "90517";
    f.Part7_Name = "Dan Moss";
    f.Part7_Title = "Owner";
    f.Part7_Date = Date::fromYmd(2025, 1, 31);
    f.states[52].RQTAGGED = 1;
    f.states[52].RQTAXABLEWAGES = Decimal("1000");
    f.states[52].RQREDUCTIONAMOUNT = Decimal("21");
    f.states[0].RQREDUCTIONRATE = Decimal("0.003");
    f.states[0].RQREDUCTIONAMOUNT = Decimal("4.5");
    return f;
}

struct Saved940 : ::testing::Test {
    TestCompany c;
    Session& s = c.session();
    fs::path ini() { return formsIniPath(s); }
};

TEST_F(Saved940, WhatASaveWritesComesBackWithThePinSealed)
{
    const std::size_t before = testing::occurrencesInFolder(c.folder(), "90517");
    ASSERT_TRUE(SaveForm940Figures(s, saved940()));
    EXPECT_EQ(testing::occurrencesInFolder(c.folder(), "90517"), before);
    const IniFile file(ini());
    EXPECT_EQ(file.getString("940", "TotalPayments"), "1234.5");
    EXPECT_EQ(file.getString("940", "Part7_Date"), std::to_string(Date::fromYmd(2025, 1, 31).dayNumber()));
    EXPECT_FALSE(file.find("940", "Part7_Name"));
    EXPECT_EQ(file.keys("940").size(), 49u + 53u);   // the figures, then one key per state

    TestCompany other(c.folder(), false);   // another clerk of the company
    Form940Figures back;
    back.Part7_Name = "As typed";
    RestoreForm940Figures(other.session(), back);
    EXPECT_EQ(back.DesigneePIN.view(), "90517");
    EXPECT_EQ(back.ModEmployerID.view(), "93-1234567");
    EXPECT_EQ(back.NumericCalendarYear, 2024);
    EXPECT_EQ(back.AmendedReturn.view(), "X");
    EXPECT_EQ(back.TotalPayments, Decimal("1234.5"));
    EXPECT_EQ(back.Part3_10, Decimal("-3.25"));
    EXPECT_EQ(back.Apply_Refund.view(), "R");
    EXPECT_EQ(back.Part7_Date, Date::fromYmd(2025, 1, 31));
    EXPECT_EQ(back.Part7_Name.view(), "As typed");
    EXPECT_EQ(back.states[52].RQTAXABLEWAGES, Decimal(1000));
    EXPECT_EQ(back.states[0].RQREDUCTIONRATE, Decimal("0.003"));
    // Line 11 is the restored states' total, and the lines are worked out again.
    EXPECT_EQ(back.TotalCreditReduction, Decimal("25.5"));
    EXPECT_EQ(back.Part3_11, Decimal("25.5"));
    EXPECT_EQ(back.TotalLiability, Decimal("7.77"));
}

// A box saved cleared comes back cleared; a key the section lacks leaves the figure; a PIN an earlier
// release wrote in plain text is read and sealed by the next save.
TEST_F(Saved940, ARestoreTellsAMissingKeyFromOneSavedEmpty)
{
    const std::size_t before = testing::occurrencesInFolder(c.folder(), "31337");
    std::ofstream(ini()) << "[941]\nModCompanyName=From the 941\n"
                            "[940]\nAmendedReturn=\nModTradeName=\nTotalPayments=\nDesigneePIN=31337\nNumericCalendarYear=x\n";
    Form940Figures f;
    f.AmendedReturn = "X";
    f.ModFinal = "X";
    f.ModTradeName = "Kept?";
    f.ModCity = "Salem";
    f.TotalPayments = Decimal(50);
    f.Q1Liability = Decimal(3);
    f.NumericCalendarYear = 2025;
    RestoreForm940Figures(s, f);
    EXPECT_EQ(f.AmendedReturn.view(), "");
    EXPECT_EQ(f.ModTradeName.view(), "");
    EXPECT_EQ(f.TotalPayments, Decimal(0));
    EXPECT_EQ(f.ModFinal.view(), "X");
    EXPECT_EQ(f.ModCity.view(), "Salem");
    EXPECT_EQ(f.Q1Liability, Decimal(3));
    EXPECT_EQ(f.NumericCalendarYear, 0);   // no number
    EXPECT_EQ(f.ModCompanyName.view(), "From the 941");
    EXPECT_EQ(f.DesigneePIN.view(), "31337");

    ASSERT_TRUE(SaveForm940Figures(s, f));
    EXPECT_EQ(testing::occurrencesInFolder(c.folder(), "31337"), before);
    EXPECT_EQ(IniFile(ini()).getString("941", "ModCompanyName"), "From the 941");

    // Section 940's own name, once saved, wins over section 941's.
    f.ModCompanyName = "Ours";
    ASSERT_TRUE(SaveForm940Figures(s, f));
    Form940Figures back;
    RestoreForm940Figures(s, back);
    EXPECT_EQ(back.ModCompanyName.view(), "Ours");
    EXPECT_EQ(back.DesigneePIN.view(), "31337");
}

// The window on the year company, the quarter-end definition of 2025 current.
struct Setup940 : ::testing::Test {
    testing::posted::PostedClerk clerk{testing::year::copyOfYearCompany()};
    Session& s = clerk.s;
    ScriptUi& ui = clerk.ui;

    void SetUp() override
    {
        if (records<PRLIMITS>(s) == 0)
            clerk.company.add(PRLIMITS{.STATEFEDERAL = "0", .W2YEAR = 2025});
        s.buffer<PRLIMITS>().W2YEAR = 2025;
        definitionPrinting(s).PRINTPREVIEW = 0;
        testing::giveCompanyEin(s);
    }
    Decimal sql(const std::string& q) { return sqlAmount(clerk.company.folder(), q); }
};

TEST_F(Setup940, TheYearIsWorkedOutTheLinesFollowTheTypingAndPrintSavesFirst)
{
    const std::size_t pins = testing::occurrencesInFolder(clerk.company.folder(), "24680");
    ui.on("Update940Limits")
        .choose("?SHEET1", "Part 3")
        .type("?PART3_9", "10.00")
        .choose("?SHEET1", "Part 6 - 7")
        .type("?DESIGNEEPIN", "24680")
        .press("?PRINT")
        .press("?CLOSE");
    Update940Limits(s);
    ui.done();

    const Form940Figures& f = lastForm940Figures(s);
    EXPECT_EQ(f.ModCompanyName.view(), sqlRows(clerk.company.folder(), "SELECT COMPANYNAME FROM SYSTEMS LIMIT 1")[0][0]);
    EXPECT_EQ(f.NumericCalendarYear, 2025);
    EXPECT_EQ(f.TotalPayments, sql("SELECT SUM(YTDFedGrossUser) FROM PRPRIOR WHERE EarningsYear = 2025"));
    EXPECT_EQ(f.Part3_9, Decimal(10));
    EXPECT_EQ(f.TotalFUTATax, f.GrossFUTA.value() + Decimal(10));
    EXPECT_EQ(f.yearText.view(), "2025");
    // Saved before the print, PIN sealed; printed without Schedule A.
    const IniFile file(formsIniPath(s));
    EXPECT_EQ(file.getString("940", "Part3_9"), "10");
    EXPECT_EQ(file.getString("940", "NumericCalendarYear"), "2025");
    EXPECT_EQ(testing::occurrencesInFolder(clerk.company.folder(), "24680"), pins);
    ASSERT_EQ(clerk.printer->jobs.size(), 1u);
    EXPECT_EQ(clerk.printer->jobs[0].pages.size(), 3u);
    EXPECT_EQ(definitionPrinting(s).PRINTPREVIEW, 1);
    // The header is offered again next time; the PIN never is.
    const auto names = autoEntry(s).values("Update940Limits", "?MODCOMPANYNAME");
    EXPECT_NE(std::find(names.begin(), names.end(), std::string(f.ModCompanyName.view())), names.end());
    EXPECT_TRUE(autoEntry(s).values("Update940Limits", "?DESIGNEEPIN").empty());
}

// Opened from the menu, on no definition, in the January after the payroll year: the window opens on that
// year, the year to file, with its figures worked out.
TEST_F(Setup940, OpenedOnNoDefinitionItShowsTheYearToFileWithItsFigures)
{
    clerk.company.clock().set(Date::fromYmd(2026, 1, 20));
    s.buffer<PRLIMITS>() = PRLIMITS{};
    ui.on("Update940Limits")
        .check([](Window& w) { EXPECT_EQ(w.control("?NUMERICCALENDARYEAR").value.get(), "2025"); })
        .press("?CLOSE");
    Update940Limits(s);
    ui.done();
    const Form940Figures& f = lastForm940Figures(s);
    EXPECT_EQ(f.NumericCalendarYear, 2025);
    const Decimal paid = sql("SELECT SUM(YTDFedGrossUser) FROM PRPRIOR WHERE EarningsYear = 2025");
    EXPECT_GT(paid, Decimal(0));
    EXPECT_EQ(f.TotalPayments, paid);
}

// A return without the company's nine-digit EIN cannot be filed: Print says so on the EIN field and prints
// nothing; with the EIN typed in, it prints.
TEST_F(Setup940, PrintWithoutAFilingEinIsToldAndPrintsNothing)
{
    testing::giveCompanyEin(s, "");
    ui.on("Update940Limits")
        .press("?PRINT")
        .expectFocus("?MODEMPLOYERID")
        .type("?MODEMPLOYERID", "93-12345")
        .press("?PRINT")
        .type("?MODEMPLOYERID", "93-1234567")
        .press("?PRINT")
        .press("?CLOSE");
    ui.expectMessage("Employer Identification Number",
                     "The employer identification number (EIN) is blank.|A return cannot be filed without it: enter "
                     "the company's nine-digit EIN before printing.");
    ui.expectMessage("Employer Identification Number", "The employer identification number (EIN) 93-12345 does not "
                                                       "have nine digits.|Enter the company's nine-digit EIN before printing.");
    Update940Limits(s);
    ui.done();
    EXPECT_EQ(clerk.printer->jobs.size(), 1u);
}

TEST(FilingEin, NineDigitsWithOrWithoutTheHyphen)
{
    for (const auto& [ein, ok] : {std::pair{"93-1234567", true}, {"931234567", true}, {" 93-1234567 ", true},
                                  {"", false}, {"93-123456", false}, {"93-12345678", false}, {"93-12345X7", false}})
        EXPECT_EQ(isFilingEin(ein), ok) << ein;
}

TEST_F(Setup940, TheCloseBoxSavesNothingAndRestoreAsksFirst)
{
    // Help leaves the window open on its page.
    ui.on("Update940Limits").choose("?SHEET1", "Part 3").type("?PART3_10", "5.00").press("?HELP").close();
    Update940Limits(s);
    EXPECT_FALSE(fs::exists(formsIniPath(s)));
    EXPECT_EQ(ui.help, std::vector<std::string>{""});
    EXPECT_NE(std::find(ui.log.begin(), ui.log.end(), "help html/PR_Form_940.htm "), ui.log.end());

    Form940Figures earlier = saved940();
    earlier.AmendedReturn = "";   // saved cleared
    ASSERT_TRUE(SaveForm940Figures(s, earlier));
    ui.on("Update940Limits").choose("?SHEET1", "Header").press("?AMENDEDRETURN").press("?RESTORE").press("?RESTORE").close();
    ui.expectMessage("Confirm Restore", "Do you wish to restore the figures from your last Form 940 printing?", 2);
    ui.expectMessage("Confirm Restore", "Do you wish to restore the figures from your last Form 940 printing?", 1);
    Update940Limits(s);
    ui.done();
    const Form940Figures& f = lastForm940Figures(s);
    EXPECT_EQ(f.AmendedReturn.view(), "");   // ticked in the window, cleared by the restore
    EXPECT_EQ(f.NumericCalendarYear, 2024);   // restored, not worked out again
    EXPECT_EQ(f.TotalPayments, Decimal("1234.5"));
    EXPECT_EQ(f.TotalCreditReduction, Decimal("25.5"));
}

// Line 12 above 500 and a line 16a typed over: the clerk is told before anything is printed, and Cancel
// prints nothing.
TEST_F(Setup940, ALine17ThatMissesLine12IsWarnedOfBeforePrinting)
{
    Form940Figures expected;
    expected.NumericCalendarYear = 2025;
    ComputeFutaFigures(s, expected, sql("SELECT FEDUNEMPLIMIT FROM SYSTEMS LIMIT 1"));
    expected.Part3_10 = Decimal(1000);
    expected.Q1Liability = Decimal(9999);
    RecomputeForm940Lines(expected);
    const auto warning = form940LiabilityWarning(expected);
    ASSERT_TRUE(warning);
    ui.on("Update940Limits")
        .choose("?SHEET1", "Part 3")
        .type("?PART3_10", "1000.00")
        .choose("?SHEET1", "Part 4 - 5")
        .type("?Q1LIABILITY", "9999.00")
        .press("?PRINT")
        .press("?CLOSE");
    ui.expectMessage("Totals Do Not Match", *warning, 2);
    Update940Limits(s);
    ui.done();
    EXPECT_TRUE(clerk.printer->jobs.empty());
    EXPECT_EQ(lastForm940Figures(s).TotalLiability, expected.TotalLiability);
}

} // namespace
} // namespace tespr
