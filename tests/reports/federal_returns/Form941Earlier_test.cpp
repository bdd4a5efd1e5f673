// Form 941 of the quarters before the second of 2020: the line arithmetic of that revision over random
// lines; the setup window on the quarter company (the definition's year, the fixed year list, lines 11 and
// 13 kept through a new quarter and never filled from the liabilities); its keys in section "941" beside
// the 2020 layout's, the PIN never in clear; a line 7 that cannot hold the difference refused with a
// message; and the printed pages read back with pdftotext -bbox, every value inside its box.
#include <gtest/gtest.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <random>
#include <sstream>
#include <string>
#include <thread>

#include "core/definitions/Definitions.h"
#include "platform/report/Frame.h"
#include "platform/runtime/IniFile.h"
#include "platform/runtime/Paths.h"
#include "platform/runtime/Picture.h"
#include "platform/runtime/Strings.h"
#include "platform/session/Session.h"
#include "platform/session/testing/TestCompany.h"
#include "platform/window/ScriptUi.h"
#include "platform/window/Window.h"
#include "reports/federal_returns/FederalReturns.h"
#include "reports/federal_returns/Form941Earlier.h"
#include "suite/tesdata/PRLIMITS.h"
#include "suite/tesdata/SYSTEMS.h"
#include "tests/support/CompanyEin.h"
#include "tests/reports/federal_returns/Form941Fields.h"
#include "tests/reports/federal_returns/PrintedForms.h"
#include "tests/support/QuarterCompany.h"

namespace tespr {
// In a namespace of its own: the test program builds as one unit.
namespace form941earliertest {

namespace fs = std::filesystem;
namespace forms = testing::forms;
namespace quarter = testing::quarter;

using forms::atRate;
using forms::cents;
using forms::inBox;

TEST(Form941Earlier, EveryLineKeepsTheFormsArithmeticOverRandomLines)
{
    std::mt19937_64 rng(941);
    std::uniform_int_distribution<long long> wages(0, 20'000'000'00LL), signedSmall(-99999, 99999);
    for (int round = 0; round < 500; ++round) {
        Form941EarlierFigures e;
        auto& f = e.f;
        const long long line3 = wages(rng) / 5, a1 = wages(rng), b1 = wages(rng) / 100, c1 = wages(rng),
                        d1 = wages(rng) / 10, f5 = wages(rng) / 1000, l7 = signedSmall(rng), l8 = wages(rng) / 1000,
                        l9 = wages(rng) / 1000, l11 = wages(rng) / (round % 7 == 0 ? 1 : 100), l13 = wages(rng) / 2;
        f.Mod941_3 = cents(line3);
        f.Mod941_5a1 = cents(a1);
        f.Mod941_5b1 = cents(b1);
        f.Mod941_5c1 = cents(c1);
        f.Mod941_5d1 = cents(d1);
        f.Mod941_5f = cents(f5);
        f.Mod941_7 = cents(l7);
        f.Mod941_8 = cents(l8);
        f.Mod941_9 = cents(l9);
        e.Mod941_11 = cents(l11);
        e.Mod941_13 = cents(l13);
        f.Mod941_16_1 = cents(l8);
        f.Mod941_16_2 = cents(l9);
        f.Mod941_16_3 = cents(l13);
        // What only the 2020 layout has plays no part here.
        f.Mod941_5ai1 = cents(a1);
        f.Mod941_11b = cents(l11);
        f.Mod941_13f = cents(l13);
        Form941EarlierLineAmounts(e);
        SCOPED_TRACE("round " + std::to_string(round));
        const Decimal e5 = atRate(a1, 124) + atRate(b1, 124) + atRate(c1, 29) + atRate(d1, 9);
        EXPECT_EQ(f.Mod941_5a2, atRate(a1, 124));
        EXPECT_EQ(f.Mod941_5b2, atRate(b1, 124));
        EXPECT_EQ(f.Mod941_5c2, atRate(c1, 29));
        EXPECT_EQ(f.Mod941_5d2, atRate(d1, 9));
        EXPECT_EQ(f.Mod941_5e, e5);
        const Decimal six = cents(line3) + e5 + cents(f5);
        EXPECT_EQ(f.Mod941_6, six);
        const Decimal ten = six + cents(l7) + cents(l8) + cents(l9);
        EXPECT_EQ(f.Mod941_10, ten);
        const Decimal twelve = ten - cents(l11);
        EXPECT_EQ(f.Mod941_12, twelve);
        EXPECT_EQ(f.Mod941_14, twelve > cents(l13) ? twelve - cents(l13) : Decimal(0));
        EXPECT_EQ(f.Mod941_15, twelve > cents(l13) ? Decimal(0) : cents(l13) - twelve);
        EXPECT_EQ(f.Mod941_16T, cents(l8) + cents(l9) + cents(l13));
    }
    // Line 11 above line 10: line 12 negative, the overpayment line 13 and the excess.
    Form941EarlierFigures e;
    e.f.Mod941_3 = Decimal("100.00");
    e.Mod941_11 = Decimal("150.00");
    e.Mod941_13 = Decimal("20.00");
    Form941EarlierLineAmounts(e);
    EXPECT_EQ(e.f.Mod941_12, Decimal("-50.00"));
    EXPECT_EQ(e.f.Mod941_15, Decimal("70.00"));
    EXPECT_TRUE(e.f.Mod941_14.isZero());
}

std::string shown(Window& w, const char* use) { return trim(w.control(use).display()); }

struct Setup941Earlier : ::testing::Test {
    TestCompany c{quarter::copyOfQuarterCompany()};
    Session& s = c.session();
    ScriptUi ui;
    std::shared_ptr<report::RecordingPrinter> printer = std::make_shared<report::RecordingPrinter>();

    Setup941Earlier()
    {
        s.setUi(ui);
        report::setPrinter(s, printer);
        c.clock().set(Date::fromYmd(2026, 2, 10));
        auto& d = s.buffer<PRLIMITS>();
        d.STATEFEDERAL = "1";
        d.QUARTER = 1;
        d.W2YEAR = static_cast<std::uint16_t>(quarter::year);
    }
    std::string saved(const char* key) { return IniFile(formsIniPath(s)).getString("941", key, ""); }
};

TEST_F(Setup941Earlier, LinesElevenAndThirteenAreTheClerksThroughANewQuarter)
{
    std::string line2q1, line13AtOpen;
    ui.on("Update941Limits")
        .check([&](Window& w) {
            EXPECT_EQ(shown(w, "?MODYEAR"), "2025");   // the definition's year, though not in the list
            const std::vector<std::string> years{"2020", "2019", "2018", "2017", "2016"};
            EXPECT_EQ(w.control("?MODYEAR").choices, years);
            EXPECT_EQ(shown(w, "?MOD941_1"), "4");
            line2q1 = shown(w, "?MOD941_2");
            line13AtOpen = shown(w, "?MOD941_13");
        })
        .choose("?Sheet", "Lines 1-10")
        .type("?MOD941_5B1", "100.00")
        .type("?MOD941_9", "12.00")
        .choose("?Sheet", "Lines 11-18")
        .type("?MOD941_11", "250.00")
        .type("?MOD941_13", "9000.00")
        .check([&](Window& w) {
            const Decimal ten = val(w.control("?MOD941_10").value.get());
            EXPECT_EQ(val(w.control("?MOD941_12").value.get()), ten - Decimal(250));
        })
        .choose("?Sheet", "Header Information")
        .choose("?MODQUARTER", "2")
        .check([&](Window& w) {
            EXPECT_NE(shown(w, "?MOD941_2"), line2q1);
            EXPECT_EQ(val(w.control("?MOD941_11").value.get()), Decimal(250));
            EXPECT_EQ(val(w.control("?MOD941_13").value.get()), Decimal(9000));
            EXPECT_TRUE(val(w.control("?MOD941_5B1").value.get()).isZero());
            EXPECT_TRUE(val(w.control("?MOD941_9").value.get()).isZero());
            const Decimal twelve = val(w.control("?MOD941_12").value.get());
            const Decimal fourteen = val(w.control("?MOD941_14").value.get());
            const Decimal fifteen = val(w.control("?MOD941_15").value.get());
            EXPECT_EQ(twelve > Decimal(9000) ? fourteen : fifteen,
                      twelve > Decimal(9000) ? twelve - Decimal(9000) : Decimal(9000) - twelve);
        })
        .press("?CLOSE");
    Update941Limits(s);
    EXPECT_TRUE(val(line13AtOpen).isZero());   // no deposits line filled from the liabilities
    EXPECT_EQ(val(saved("Mod941_11")), Decimal(250));
    EXPECT_EQ(val(saved("Mod941_13")), Decimal(9000));
    EXPECT_EQ(saved("ModQuarter"), "2");
    EXPECT_EQ(saved("ModYear"), "2025");
}

TEST_F(Setup941Earlier, EachLayoutKeepsItsOwnLinesInTheSharedSection)
{
    // The 2020 layout saved first: its lines 11a and 13a stay when this layout saves.
    ASSERT_TRUE(IniFile(formsIniPath(s)).writeSection("941", {{"Mod941_11a", "77.00"}, {"Mod941_13a", "88.00"}}));
    Form941EarlierFigures e;
    e.f.ModCompanyName = "Tessaro Builders";
    e.f.ModYear = 2019;
    e.f.ModQuarter = 4;
    e.Mod941_11 = Decimal("12.34");
    e.Mod941_13 = Decimal("5000.00");
    e.f.DepositSchedule = 'M';
    e.f.Mod941_16_2 = Decimal("40.00");
    e.f.days[1][14].amount = Decimal("30.00");
    e.f.ThirdPartyYes = "X";
    e.f.DesigneePIN = "62719";
    const std::size_t pins = testing::occurrencesInFolder(c.folder(), "62719");
    ASSERT_TRUE(SaveEarlierFigures(s, e));
    EXPECT_EQ(saved("Mod941_11a"), "77.00");
    EXPECT_EQ(saved("Mod941_13a"), "88.00");
    EXPECT_EQ(testing::occurrencesInFolder(c.folder(), "62719"), pins);

    Form941EarlierFigures back;
    RestoreEarlierFigures(s, back);
    EXPECT_EQ(back.f.ModCompanyName, "Tessaro Builders");
    EXPECT_EQ(back.f.ModYear, 2019);
    EXPECT_EQ(back.f.ModQuarter, 4);
    EXPECT_EQ(back.Mod941_11, Decimal("12.34"));
    EXPECT_EQ(back.Mod941_13, Decimal("5000.00"));
    EXPECT_EQ(back.f.DepositSchedule, 'M');
    EXPECT_EQ(back.f.Mod941_16T, Decimal("40.00"));   // rebuilt from the months
    EXPECT_EQ(back.f.ModBTotal, Decimal("30.00"));    // and from the days
    EXPECT_EQ(back.f.DesigneePIN, "62719");
    EXPECT_TRUE(back.f.Mod941_11a.isZero());          // the 2020 layout's lines are not this layout's
}

// A company without pay: the lines are what the clerk types.
struct Print941Checks : forms::PrintedFormTest {
    Print941Checks()
    {
        c.clock().set(Date::fromYmd(2019, 11, 5));
        s.buffer<PRLIMITS>().QUARTER = 3;
        s.buffer<PRLIMITS>().W2YEAR = 2019;
        testing::giveCompanyEin(s);
    }
};

TEST_F(Print941Checks, ADifferenceLineSevenCannotHoldIsRefusedWithAMessage)
{
    const std::string totals =
        "The figure in Line 12 must match the total Tax Liability from Line 16. |The situation can be corrected by "
        "modifying Lines 1-11 or changing |liability totals for Months 1-3 in Line 16.||If the difference is small, "
        "it may be due to rounding, and the amount |can be entered in Line 7 Fractions of Cents.||The program can "
        "automatically put the difference of ";
    // The schedule first: choosing it computes the quarter again, which gives line 3 from payroll.
    ui.on("Update941Limits")
        .choose("?Sheet", "Lines 11-18")
        .choose("?DEPOSITSCHEDULE", "M")
        .choose("?Sheet", "Lines 1-10")
        .type("?MOD941_3", "3000.00")
        .choose("?Sheet", "Lines 11-18")
        .type("?MOD941_16_1", "1999.00")
        .check([](Window& w) {
            EXPECT_FALSE(w.control("?GROUP16").hidden);
            EXPECT_EQ(val(w.control("?MOD941_12").value.get()), Decimal(3000));
            EXPECT_EQ(val(w.control("?MOD941_16T").value.get()), Decimal(1999));
        })
        .press("?PRINT")
        .type("?MOD941_16_1", "2999.50")
        .press("?PRINT")
        .close();
    ui.expectMessage("Totals Do Not Match", totals + "$-1,001.00 into |Line 7 and proceed with the printing.|", 2);
    ui.expectMessage("Line 7 Too Large",
                     "Line 7 can hold at most 999.99 either way, and the difference of $-1,001.00 would make it "
                     "$-1,001.00.||Correct Lines 1-11 or the tax liabilities, then print again.");
    ui.expectMessage("Totals Do Not Match", totals + "$-0.50 into |Line 7 and proceed with the printing.|", 2);
    ui.expectMessage("Remember to Verify", "Before filing this 941 Form with the IRS, |make sure you verify the printed "
                                           "numbers |against your Federal End of Quarter Report!");
    Update941Limits(s);
    EXPECT_EQ(printer->jobs.size(), 1u);   // the refused print printed nothing
    EXPECT_EQ(val(IniFile(formsIniPath(s)).getString("941", "Mod941_7", "")), Decimal("-0.50"));
    EXPECT_EQ(val(IniFile(formsIniPath(s)).getString("941", "Mod941_12", "")), Decimal("2999.50"));
}

// A clerk saving this layout while another saves the 2020 layout: the shared keys are one save's whole,
// this layout's lines are its own, and neither PIN is ever in clear in the company folder.
TEST_F(Print941Checks, TwoLayoutsSavingAtOnceLeaveOneWholeSave)
{
    const std::size_t earlierPins = testing::occurrencesInFolder(c.folder(), "48213");
    const std::size_t laterPins = testing::occurrencesInFolder(c.folder(), "90517");
    TestCompany second(c.folder(), false);
    std::atomic<bool> failed{false};
    std::thread earlier([&] {
        for (int i = 0; i < 40 && !failed; ++i) {
            Form941EarlierFigures e;
            e.f.ModCompanyName = e.f.ModTradeName = "Earlier";
            e.f.ModYear = 2019;
            e.Mod941_11 = Decimal(i);
            e.f.DesigneePIN = "48213";
            failed = failed || !SaveEarlierFigures(s, e);
        }
    });
    std::thread layout2020([&] {
        for (int i = 0; i < 40 && !failed; ++i) {
            FederalReturnFigures f;
            f.ModCompanyName = f.ModTradeName = "2020 layout";
            f.ModYear = 2021;
            f.Mod941_11a = Decimal(i);
            f.DesigneePIN = "90517";
            failed = failed || !SaveFigures(second.session(), f);
        }
    });
    earlier.join();
    layout2020.join();
    ASSERT_FALSE(failed);
    Form941EarlierFigures back;
    RestoreEarlierFigures(s, back);
    const bool earlierLast = back.f.ModCompanyName == "Earlier";
    EXPECT_EQ(back.f.ModTradeName, back.f.ModCompanyName.view());
    EXPECT_EQ(back.f.ModYear, earlierLast ? 2019 : 2021);
    EXPECT_EQ(back.f.DesigneePIN, earlierLast ? "48213" : "90517");
    EXPECT_EQ(back.Mod941_11, Decimal(39));   // this layout's last save, whichever saved last
    EXPECT_EQ(testing::occurrencesInFolder(c.folder(), "48213"), earlierPins);
    EXPECT_EQ(testing::occurrencesInFolder(c.folder(), "90517"), laterPins);
}

// The boxes of pages 1 and 2 of this revision, by the field printed in each; Schedule B and the voucher are
// those of the 2020 print.
std::map<std::string, forms::Box> pageBoxes(int page)
{
    auto at = [](int x, int y, int w, int h) { return forms::Box{250 + x, 250 + y, w, h}; };
    std::map<std::string, forms::Box> b;
    if (page == 1) {
        for (int i = 0; i < 9; ++i)
            b["?TAXID" + std::to_string(i + 1)] = at(2400 + i * 230 + (i >= 2 ? 120 : 0), 560, 220, 260);
        b["?MODCOMPANYNAME"] = at(2400, 900, 3000, 260);
        b["?MODTRADENAME"] = at(2400, 1200, 3000, 260);
        b["?MODADDRESS"] = at(2400, 1500, 2000, 260);
        b["?MODADDRESS2"] = at(4450, 1500, 950, 260);
        b["?MODCITY"] = at(2400, 1900, 1800, 260);
        b["?MODSTATE"] = at(4250, 1900, 350, 260);
        b["?MODZIP"] = at(4650, 1900, 750, 260);
        for (int q = 0; q < 4; ++q)
            b["?Q" + std::to_string(q + 1) + "CHECK"] = at(5750, 980 + q * 250, 200, 200);
        int y = 2750;
        b["?MOD941_1"] = at(6300, y, 1700, 260);
        b["?MOD941_2"] = at(6300, y += 300, 1700, 260);
        b["?MOD941_3"] = at(6300, y += 300, 1700, 260);
        b["?MOD941_4"] = at(6300, y += 300, 220, 220);
        y += 300;
        for (const char* line : {"5A", "5B", "5C", "5D"}) {
            y += 300;
            b[std::string("?MOD941_") + line + "1"] = at(2900, y, 1400, 260);
            b[std::string("?MOD941_") + line + "2"] = at(4900, y, 1300, 260);
        }
        for (const char* line : {"5E", "5F", "6", "7", "8", "9", "10", "11", "12", "13", "14"})
            b[std::string("?MOD941_") + line] = at(6300, y += 300, 1700, 260);
        y += 300;
        b["?MOD941_15"] = at(3300, y, 1500, 260);
        b["?MOD941_15APPLY"] = at(5000, y + 20, 200, 200);
        b["?MOD941_15REFUND"] = at(6600, y + 20, 200, 200);
    } else {
        b["?MODCOMPANYNAME"] = at(0, 200, 4500, 260);
        b["?MODEMPLOYERID"] = at(4800, 200, 3200, 260);
        b["?LESSTHAN2500"] = at(900, 900, 200, 200);
        b["?MONTHLY"] = at(900, 1300, 200, 200);
        const char* months[] = {"?MOD941_16_1", "?MOD941_16_2", "?MOD941_16_3", "?MOD941_16T"};
        for (int m = 0; m < 4; ++m)
            b[months[m]] = at(3300, 1700 + m * 300, 1500, 260);
        b["?SEMIWEEKLY"] = at(900, 3000, 200, 200);
        b["?MODNOMORERETURNS"] = at(6300, 3500, 220, 220);
        b["?MODFINALWAGEDATE"] = at(2800, 3800, 1200, 260);
        b["?MODSEASONALEMPLOYER"] = at(6300, 4100, 220, 220);
        b["?THIRDPARTYYES"] = at(300, 4700, 200, 200);
        b["?DESIGNEENAME"] = at(3300, 4700, 3000, 260);
        b["?DESIGNEEPHONE"] = at(6400, 4700, 1600, 260);
        for (int i = 0; i < 5; ++i)
            b["?DP" + std::to_string(i + 1)] = at(6400 + i * 320, 5000, 300, 260);
        b["?DESIGNEENO"] = at(300, 5400, 200, 200);
        b["?PRINTEDNAMETITLE"] = at(5600, 6350, 2400, 260);
        b["?SIGNERTITLE"] = at(5600, 6650, 2400, 260);
        b["?DATESIGNED"] = at(600, 7000, 1200, 260);
        b["?SIGNERPHONE"] = at(5600, 7000, 2400, 260);
    }
    return b;
}

Form941EarlierFigures everyField()
{
    Form941EarlierFigures e;
    auto& f = e.f;
    forms::fillEvery941Field(f, 3, 2019,
                             {&f.Mod941_2, &f.Mod941_3, &f.Mod941_5a1, &f.Mod941_5a2, &f.Mod941_5b1, &f.Mod941_5b2,
                              &f.Mod941_5c1, &f.Mod941_5c2, &f.Mod941_5d1, &f.Mod941_5d2, &f.Mod941_5e, &f.Mod941_5f,
                              &f.Mod941_6, &f.Mod941_8, &f.Mod941_9, &f.Mod941_10, &e.Mod941_11, &f.Mod941_12,
                              &e.Mod941_13, &f.Mod941_14, &f.Mod941_15},
                             Date::fromYmd(2019, 9, 27), Date::fromYmd(2019, 10, 20));
    f.days[0][1].amount = Decimal("101.01");
    f.days[1][15].amount = Decimal("2202.02");
    f.days[2][30].amount = Decimal("303.30");
    f.ModATotal = Decimal("101.01");
    f.ModBTotal = Decimal("2202.02");
    f.ModCTotal = Decimal("303.30");
    f.ModABCTotal = Decimal("2606.33");
    return e;
}

struct PrintedForm941Earlier : Print941Checks {
    std::vector<forms::Word> print(Form941EarlierFigures& e, int pages)
    {
        return printed([&] { Print941(s, e); }, pages);
    }
};

TEST_F(PrintedForm941Earlier, EveryValueStandsInsideItsBox)
{
    Form941EarlierFigures e = everyField();
    const auto words = print(e, 4);   // pages 1 and 2, Schedule B, the voucher
    const Form941EarlierFigures given = everyField();
    auto amount = [](const Amount& a) { return trim(format(a.value(), "@n-15.2b")); };
    std::map<std::string, std::string> page1{
        {"?MODCOMPANYNAME", "Tessaro Builders"}, {"?MODTRADENAME", "TB Framing"}, {"?MODADDRESS", "100 Main St"},
        {"?MODADDRESS2", "Suite 4"}, {"?MODCITY", "Salem"}, {"?MODSTATE", "OR"}, {"?MODZIP", "97301"},
        {"?Q1CHECK", ""}, {"?Q2CHECK", ""}, {"?Q3CHECK", "X"}, {"?Q4CHECK", ""}, {"?MOD941_1", "17"},
        {"?MOD941_4", "X"}, {"?MOD941_7", "-0.37"}, {"?MOD941_15APPLY", "X"}, {"?MOD941_15REFUND", ""},
    };
    for (int i = 0; i < 9; ++i)
        page1["?TAXID" + std::to_string(i + 1)] = std::string(1, "931234567"[i]);
    const std::pair<const char*, const Amount*> lines[] = {
        {"?MOD941_2", &given.f.Mod941_2},     {"?MOD941_3", &given.f.Mod941_3},   {"?MOD941_5A1", &given.f.Mod941_5a1},
        {"?MOD941_5A2", &given.f.Mod941_5a2}, {"?MOD941_5B1", &given.f.Mod941_5b1}, {"?MOD941_5B2", &given.f.Mod941_5b2},
        {"?MOD941_5C1", &given.f.Mod941_5c1}, {"?MOD941_5C2", &given.f.Mod941_5c2}, {"?MOD941_5D1", &given.f.Mod941_5d1},
        {"?MOD941_5D2", &given.f.Mod941_5d2}, {"?MOD941_5E", &given.f.Mod941_5e},   {"?MOD941_5F", &given.f.Mod941_5f},
        {"?MOD941_6", &given.f.Mod941_6},     {"?MOD941_8", &given.f.Mod941_8},     {"?MOD941_9", &given.f.Mod941_9},
        {"?MOD941_10", &given.f.Mod941_10},   {"?MOD941_11", &given.Mod941_11},     {"?MOD941_12", &given.f.Mod941_12},
        {"?MOD941_13", &given.Mod941_13},     {"?MOD941_14", &given.f.Mod941_14},   {"?MOD941_15", &given.f.Mod941_15},
    };
    for (auto [name, v] : lines)
        page1[name] = amount(*v);
    std::map<std::string, std::string> page2{
        {"?MODCOMPANYNAME", "Tessaro Builders"}, {"?MODEMPLOYERID", "93-1234567"}, {"?LESSTHAN2500", ""},
        {"?MONTHLY", ""}, {"?SEMIWEEKLY", "X"}, {"?MOD941_16_1", ""}, {"?MOD941_16_2", ""}, {"?MOD941_16_3", ""},
        {"?MOD941_16T", ""}, {"?MODNOMORERETURNS", "X"}, {"?MODFINALWAGEDATE", "9/27/19"},
        {"?MODSEASONALEMPLOYER", "X"}, {"?THIRDPARTYYES", "X"}, {"?DESIGNEENAME", "Ann Lee"},
        {"?DESIGNEEPHONE", "503-555-0100"}, {"?DESIGNEENO", ""}, {"?DP1", "4"}, {"?DP2", "8"}, {"?DP3", "2"},
        {"?DP4", "1"}, {"?DP5", "3"}, {"?PRINTEDNAMETITLE", "Grace Hale"}, {"?SIGNERTITLE", "Owner"},
        {"?DATESIGNED", "10/20/19"}, {"?SIGNERPHONE", "503-555-0199"},
    };
    for (auto [page, expected] : {std::pair{1, &page1}, std::pair{2, &page2}}) {
        const auto b = pageBoxes(page);
        ASSERT_EQ(b.size(), expected->size()) << "page " << page;
        for (auto& [name, text] : *expected)
            EXPECT_EQ(inBox(words, page, b.at(name)), text) << "page " << page << " " << name;
    }
    // Schedule B and the voucher: the boxes of the 2020 print, whose bands this revision shares.
    const auto& b = forms::form941Boxes("SCHEDULEB");
    const std::map<std::string, std::string> scheduleB{
        {"?MODCOMPANYNAME", "Tessaro Builders"}, {"?YEAR1", "2"}, {"?YEAR2", "0"}, {"?YEAR3", "1"}, {"?YEAR4", "9"},
        {"?Q3CHECK", "X"}, {"?A1", "101.01"}, {"?A2", ""}, {"?B15", "2,202.02"}, {"?C30", "303.30"},
        {"?MODABCTOTAL", "2,606.33"}, {"?TAXID1", "9"}, {"?TAXID9", "7"},
    };
    for (auto& [name, text] : scheduleB)
        EXPECT_EQ(inBox(words, 3, b.at(name)), text) << "Schedule B " << name;
    EXPECT_EQ(inBox(words, 4, forms::form941Boxes("VOUCHER").at("?MODYEAR")), "2019");
    // The year in the title and the voucher's instructions; the page codes of this revision.
    auto has = [&](int p, const std::string& text) { return forms::hasWord(words, p, text); };
    EXPECT_TRUE(has(1, "2019:"));
    EXPECT_TRUE(has(1, "950117"));
    EXPECT_TRUE(has(2, "950217"));
    EXPECT_FALSE(has(4, "????"));
}

TEST_F(PrintedForm941Earlier, PagesFollowTheDepositScheduleAndTheVoucherPrintsAlone)
{
    struct Case {
        char schedule;
        int pages;
        const char* box;
    };
    for (const Case k : {Case{'S', 4, "?SEMIWEEKLY"}, Case{'M', 3, "?MONTHLY"}, Case{'L', 3, "?LESSTHAN2500"}}) {
        Form941EarlierFigures e = everyField();
        e.f.DepositSchedule = k.schedule;
        e.f.Mod941_16_1 = Decimal("10.00");
        e.f.Mod941_16T = Decimal("10.00");
        const auto words = print(e, k.pages);
        EXPECT_EQ(inBox(words, 2, pageBoxes(2).at(k.box)), "X") << k.schedule;
        EXPECT_EQ(inBox(words, 2, pageBoxes(2).at("?MOD941_16T")), k.schedule == 'L' ? "" : "10.00") << k.schedule;
    }
    // Without a designee: "No." marked, and the setup shows the designee cleared.
    Form941EarlierFigures e = everyField();
    e.f.ThirdPartyYes = "";
    const auto words = print(e, 4);
    EXPECT_EQ(inBox(words, 2, pageBoxes(2).at("?DESIGNEENO")), "X");
    EXPECT_EQ(inBox(words, 2, pageBoxes(2).at("?DP1")), "");
    EXPECT_EQ(e.f.DesigneeName, "");
    EXPECT_EQ(e.f.DesigneePIN, "");

    Form941EarlierFigures v = everyField();
    s.REPORTFILTER = "VoucherOnly";
    const auto voucher = print(v, 1);
    EXPECT_EQ(inBox(voucher, 1, forms::form941Boxes("VOUCHER").at("?MODYEAR")), "2019");
    EXPECT_EQ(fs::path(s.PDFFILENAME).filename(), "Form 941-V.pdf");
    EXPECT_TRUE(s.REPORTFILTER.empty());
}

} // namespace form941earliertest
} // namespace tespr
