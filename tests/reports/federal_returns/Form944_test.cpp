// Form 944: the line arithmetic of the form's instructions over random line inputs; the year's figures of
// the year company against sums made here with SQL over its posted rows; section "944" of forms.ini read
// back whole with the designee PIN never in clear; the setup window's checks before printing; and the
// printed form read back with pdftotext -bbox, every value inside its box of the form.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <random>
#include <sstream>
#include <string>

#include "core/definitions/Definitions.h"
#include "platform/report/Frame.h"
#include "platform/runtime/IniFile.h"
#include "platform/runtime/Paths.h"
#include "platform/runtime/Picture.h"
#include "platform/runtime/Strings.h"
#include "platform/session/Session.h"
#include "platform/session/testing/TestCompany.h"
#include "platform/window/ScriptUi.h"
#include "reports/federal_returns/Form944Figures.h"
#include "suite/tesdata/PRDED.h"
#include "suite/tesdata/PREMP.h"
#include "suite/tesdata/PREMPD.h"
#include "suite/tesdata/PRLIMITS.h"
#include "suite/tesdata/PRPRIOR.h"
#include "suite/tesdata/PRPRIORD.h"
#include "suite/tesdata/SYSTEMS.h"
#include "tests/support/CompanyEin.h"
#include "tests/reports/federal_returns/PrintedForms.h"
#include "tests/support/CompanyDatabase.h"
#include "tests/support/YearCompany.h"

namespace tespr {
// In a namespace of its own: the test program builds as one unit.
namespace form944test {

namespace fs = std::filesystem;
namespace forms = testing::forms;
namespace year = testing::year;

using forms::atRate;
using forms::cents;
using forms::inBox;

// Inputs are drawn as whole cents and the expected lines are worked out again here, so
// Form944LineAmounts is checked against a second calculation. The rates are given per thousand:
// 124 is 12.4%, which makes 124.00 of 1,000.00.
TEST(Form944, EveryLineKeepsTheFormsArithmeticOverRandomLines)
{
    // The fixed seed gives the same sequence of numbers on every run, so a failing round named by
    // the trace below can be reproduced with the same library.
    std::mt19937_64 rng(944);
    std::uniform_int_distribution<long long> wages(0, 50'000'000'00LL), small(-2'000'000'00LL, 2'000'000'00LL);
    for (int round = 0; round < 500; ++round) {
        Form944Figures f;
        const long long a1 = wages(rng), b1 = wages(rng) / 100, c1 = wages(rng), d1 = wages(rng) / 10;
        const long long line2 = wages(rng) / 5, line6 = small(rng) / 100, line8 = wages(rng) / 1000,
                        line10 = wages(rng) / 3;
        f.Mod944_4a1 = cents(a1);
        f.Mod944_4b1 = cents(b1);
        f.Mod944_4c1 = cents(c1);
        f.Mod944_4d1 = cents(d1);
        f.Mod944_2 = cents(line2);
        f.Mod944_6 = cents(line6);
        f.Mod944_8 = cents(line8);
        f.Mod944_10 = cents(line10);
        long long monthSum = 0;
        for (auto& m : f.Mod944_13) {
            const long long v = wages(rng) / 12;
            m = cents(v);
            monthSum += v;
        }
        Form944LineAmounts(f);
        SCOPED_TRACE("round " + std::to_string(round));
        EXPECT_EQ(f.Mod944_4a2, atRate(a1, 124));
        EXPECT_EQ(f.Mod944_4b2, atRate(b1, 124));
        EXPECT_EQ(f.Mod944_4c2, atRate(c1, 29));
        EXPECT_EQ(f.Mod944_4d2, atRate(d1, 9));
        const Decimal e = atRate(a1, 124) + atRate(b1, 124) + atRate(c1, 29) + atRate(d1, 9);
        EXPECT_EQ(f.Mod944_4e, e);
        EXPECT_EQ(f.Mod944_5, cents(line2) + e);
        EXPECT_EQ(f.Mod944_7, cents(line2) + e + cents(line6));
        const Decimal nine = cents(line2) + e + cents(line6) - cents(line8);
        EXPECT_EQ(f.Mod944_9, nine);
        // One of balance due and overpayment, never both.
        EXPECT_EQ(f.Mod944_11, nine > cents(line10) ? nine - cents(line10) : Decimal(0));
        EXPECT_EQ(f.Mod944_12, nine > cents(line10) ? Decimal(0) : cents(line10) - nine);
        EXPECT_EQ(f.Mod944_13m, cents(monthSum));
    }
    // Line 9 equal to line 10: neither a balance nor an overpayment.
    Form944Figures f;
    f.Mod944_2 = Decimal("9500.00");
    f.Mod944_10 = Decimal("9500.00");
    Form944LineAmounts(f);
    EXPECT_TRUE(f.Mod944_11.isZero());
    EXPECT_TRUE(f.Mod944_12.isZero());
}

// The year's figures of every employee, as the form's instructions make them from the year figures and
// the standard deductions exempt from each tax, and the paid checks' taxes by month: all by SQL.
TEST(Form944, TheYearsFiguresAreTheYearCompanysPostedPay)
{
    TestCompany c(year::copyOfYearCompany());
    testing::CompanyDatabase db(c.folder(), false);
    Session& s = c.session();
    const long long base = db.numbers("SELECT SSLIMIT FROM SYSTEMS")[0][0];
    const std::string y = std::to_string(year::year);

    // The posting keeps no year figures of deductions: the year company may have no PRPRIORD table at all.
    const bool hasPriorDeductions =
        db.numbers("SELECT COUNT(*) FROM sqlite_master WHERE type = 'table' AND name = 'PRPRIORD'")[0][0] > 0;
    // The wage columns and SSLIMIT are read as whole cents, but this threshold is held in whole
    // dollars. It is multiplied by 100 so that both sides of the subtraction below are in cents.
    const long long threshold = db.numbers("SELECT MCADDITIONALTHRESHOLD * 100 FROM SYSTEMS")[0][0];
    long long line1 = 0, line2 = 0, a1 = 0, b1 = 0, c1 = 0, d1 = 0;
    for (auto& e : db.numbers("SELECT EmployeeID FROM PREMP")) {
        const std::string id = std::to_string(e[0]);
        // A SUM over no rows is NULL in SQL, so IFNULL turns an employee without figures for the
        // year into zeros. The columns are, in order, gross, federal tax, tips and the four
        // quarters' Medicare wages.
        const auto p = db.numbers("SELECT IFNULL(SUM(YTDFedGrossUser),0), IFNULL(SUM(YTDFedTaxUser),0), "
                                  "IFNULL(SUM(YTDTipsUser),0), IFNULL(SUM(Q1MCWAGEUSER + Q2MCWAGEUSER + "
                                  "Q3MCWAGEUSER + Q4MCWAGEUSER),0) FROM PRPRIOR WHERE EmployeeID = " + id +
                                  " AND EarningsYear = " + y)[0];
        // The excess is taken employee by employee, before adding. With a threshold of 200,000.00,
        // one employee at 230,000.00 adds 30,000.00, while two at 150,000.00 add nothing though
        // together they pass it.
        d1 += std::max(0LL, p[3] - threshold);
        // Adds up the employee's year amounts of those deductions whose PRDED row has the given
        // exemption set. The flag is pasted in as a column name, so it must be one of PRDED's
        // columns.
        auto exempt = [&](const char* flag) -> long long {
            // SQLite refuses a query that names a table which does not exist, so the answer has to
            // be given before the SELECT is tried.
            if (!hasPriorDeductions)
                return 0;
            return db.numbers("SELECT IFNULL(SUM(pd.YEARUSER),0) FROM PREMPD d JOIN PRDED x ON x.DEDNUMBER = "
                              "d.DedNumber JOIN PRPRIORD pd ON pd.EmployeeID = d.EmployeeID AND pd.DedNumber = "
                              "d.DedNumber AND pd.EARNINGSYEAR = " + y + " WHERE d.EmployeeID = " + id + " AND x." +
                              flag + " <> 0")[0][0];
        };
        line1 += p[0] - exempt("EXEMPTFEDTAX");
        line2 += p[1];
        b1 += p[2];
        c1 += p[0] + p[2] - exempt("EXEMPTMC");
        // The cap applies to each employee before adding. At a base of 168,600.00, employees with
        // 200,000.00 and 50,000.00 give 218,600.00; capping the total instead would give
        // 168,600.00.
        a1 += std::min(p[0] - exempt("EXEMPTSS"), base);
    }
    Form944Figures f;
    // The year has to be set before the call, as it selects which year's figures are gathered.
    f.Mod944Year = year::year;
    Form944YearFigures(s, f, cents(base));
    EXPECT_EQ(f.Mod944_1, cents(line1));
    EXPECT_EQ(f.Mod944_2, cents(line2));
    EXPECT_EQ(f.Mod944_4a1, cents(a1));
    EXPECT_EQ(f.Mod944_4b1, cents(b1));
    EXPECT_EQ(f.Mod944_4c1, cents(c1));
    // The salaried weekly employee's Medicare wages pass the threshold of Additional Medicare.
    EXPECT_GT(d1, 0);
    // Compared after the check that d1 is above zero, so that this line cannot agree merely
    // because both sides are nothing.
    EXPECT_EQ(f.Mod944_4d1, cents(d1));
    EXPECT_LT(f.Mod944_4a1, f.Mod944_4c1);   // the salaried weekly employee crosses the base
    EXPECT_GT(f.Mod944_1, Decimal(0));

    long long total = 0;
    for (int m = 1; m <= 12; ++m) {
        const Date from = Date::fromYmd(year::year, m, 1);
        // The upper bound is the first day of the next month and is excluded by the query, so
        // month lengths and leap years need no care. December has to step into January of the
        // following year, there being no month 13.
        const Date to = m == 12 ? Date::fromYmd(year::year + 1, 1, 1) : Date::fromYmd(year::year, m + 1, 1);
        // A month's liability is the income tax plus both the withheld and the accrued shares of
        // Social Security and Medicare, on paid checks only, placed by check date.
        const long long month = db.numbers(
            "SELECT IFNULL(SUM(Federal + SSWithheld + SSAccrued + MCWithheld + MCAccrued),0) FROM PRTRANS WHERE "
            "Paid <> 0 AND CheckDate >= " + std::to_string(from.dayNumber()) + " AND CheckDate < " +
            std::to_string(to.dayNumber()))[0][0];
        EXPECT_EQ(f.Mod944_13[static_cast<std::size_t>(m - 1)], cents(month)) << "month " << m;
        // A month without pay would make the comparison above agree at zero and prove nothing.
        EXPECT_GT(month, 0) << "month " << m;
        total += month;
    }
    EXPECT_EQ(f.Mod944_13m, cents(total));
}

// Typed rows: the posting writes no deduction year figures (PRPRIORD), so the year company cannot show a
// deduction exempt from each tax.
TEST(Form944, ADeductionExemptFromEachTaxLeavesEachLine)
{
    TestCompany c;
    c.add(PREMP{.EmployeeID = 7});
    c.add(PRPRIOR{.EmployeeID = 7, .EarningsYear = 2024, .YTDFedGrossUser = Decimal("200000.00"),
                  .YTDTipsUser = Decimal("1000.00")});
    c.add(PRDED{.DEDNUMBER = 3, .EXEMPTFEDTAX = 1, .EXEMPTSS = 1, .EXEMPTMC = 1});
    c.add(PREMPD{.EmployeeID = 7, .DedNumber = 3});
    c.add(PRPRIORD{.EmployeeID = 7, .EARNINGSYEAR = 2024, .DedNumber = Decimal(3), .YEARUSER = Decimal("5000.00")});
    // The 195,000.00 of Social Security wages meet a base below them, one equal to them and one of
    // zero. A zero base gives zero wages; it does not mean that there is no limit.
    for (auto [base, a1] : {std::pair{"168600.00", "168600.00"}, std::pair{"195000.00", "195000.00"},
                            std::pair{"0", "0"}}) {
        Form944Figures f;
        f.Mod944Year = 2024;
        Form944YearFigures(c.session(), f, Decimal(base));
        EXPECT_EQ(f.Mod944_1, Decimal("195000.00"));
        EXPECT_EQ(f.Mod944_4a1, Decimal(a1)) << base;
        EXPECT_EQ(f.Mod944_4b1, Decimal("1000.00"));
        EXPECT_EQ(f.Mod944_4c1, Decimal("196000.00"));
    }
}

TEST(Form944, TheYearIsLastYearUntilOctoberAndTheDateKeysEditTheDates)
{
    // These are the two days on either side of the change: 30 September 2025 still proposes 2024,
    // and 1 October 2025 proposes 2025.
    for (auto [month, day, expected] : {std::tuple{9, 30, 2024}, std::tuple{10, 1, 2025}}) {
        // Each pass needs a company of its own, since closing the window saves the section and the
        // second pass would otherwise start from the first one's values.
        TestCompany c;
        Session& s = c.session();
        c.add(SYSTEMS{});
        // The clock is set before the window opens, because both the proposed year and the signing
        // date are taken from it.
        c.clock().set(Date::fromYmd(2025, month, day));
        ScriptUi ui;
        s.setUi(ui);
        std::string shown;
        // The suite's date keys work on the signing date: "+" the next day.
        ui.on("Update944Limits")
            .check([&](Window& w) { shown = w.control("?MODYEAR").value.get(); })
            .choose("?Sheet1", "Parts 4-5")
            .focus("?DATESIGNED")
            .key(charKey('+'))
            .press("?CLOSE");
        // Runs the window through the script above, which must therefore be complete before this
        // call.
        Update944Limits(s);
        EXPECT_EQ(trim(shown), std::to_string(expected));
        Form944Figures back;
        RestoreForm944(s, back);
        EXPECT_EQ(back.Mod944Year, expected);
        // The form year does not follow the signing date: in the first pass the key moves the date
        // to 1 October 2025 and the year stays 2024.
        EXPECT_EQ(back.DateSigned, Date::fromYmd(2025, month, day) + 1);
    }
}

// The header from the company record, and the IRS address by its state and the payment.
TEST(Form944, TheHeaderAndTheIrsAddressComeFromTheCompanyRecord)
{
    TestCompany c;
    Session& s = c.session();
    // The phone number is longer than its field on purpose, to show what the window does with the
    // excess: 14 characters are kept.
    c.add(SYSTEMS{.COMPANYNAME = "Tessaro Builders", .ADDRESS1 = "100 Main St", .CITY = "Dayton", .STATE = "OH",
                  .ZIP = "45402", .PHONE = "937-555-0100 ext 12", .FedTaxID = "31-7654321"});
    ScriptUi ui;
    s.setUi(ui);
    ui.on("Update944Limits")
        .check([](Window& w) {
            EXPECT_EQ(w.control("?MODCOMPANYNAME").value.get(), "Tessaro Builders");
            EXPECT_EQ(w.control("?MODEMPLOYERID").value.get(), "31-7654321");
            EXPECT_EQ(w.control("?SIGNERPHONE").value.get(), "937-555-0100 e");   // cut to the field
            EXPECT_EQ(w.control("?LOC:IRSADDRESS3").value.get(), "Cincinnati, OH 45999-0044");
        })
        .choose("?LOC:PAYMENTINCLUDED", "1")
        .check([](Window& w) {
            EXPECT_EQ(w.control("?LOC:IRSADDRESS2").value.get(), "P.O. Box 804522");
            EXPECT_EQ(w.control("?LOC:IRSADDRESS3").value.get(), "Cincinnati, OH 45280-4522");
        })
        .type("?MODSTATE", "OR")
        .check([](Window& w) {
            // The payment choice made above is still in force, so changing the state alone moves
            // the address from Ohio's payment box to Oregon's.
            EXPECT_EQ(w.control("?LOC:IRSADDRESS2").value.get(), "PO Box 37940");
            EXPECT_EQ(w.control("?LOC:IRSADDRESS3").value.get(), "Hartford, CT 06176-7944");
        })
        .press("?CLOSE");
    Update944Limits(s);
    // An empty state with no payment still gets an address.
    EXPECT_EQ(IrsAddress944("", false).line3, "Ogden, UT 84201-0044");
}

TEST(Form944, SectionReadsBackWholeAndThePinIsNeverInClear)
{
    TestCompany c;
    Session& s = c.session();
    Form944Figures f;
    f.Mod944CompanyName = "Tessaro Builders";
    f.Mod944Year = 2024;
    f.Mod944_1 = Decimal("123456.78");
    f.Mod944_6 = Decimal("-0.42");
    // The last month is used, so a section that lost the end of the array on its way to the file
    // would be noticed.
    f.Mod944_13[11] = Decimal("2500.01");
    f.Mod944_12Check = "S";
    f.Mod944FinalWageDate = Date::fromYmd(2024, 12, 20);
    f.ThirdPartyYes = "X";
    f.DesigneePIN = "73915";
    f.PrintedTitle = "Owner";
    // Counted before the save, because the same five digits may already occur by chance in the
    // company's files. What matters is that the save adds no further occurrence.
    const std::size_t pins = testing::occurrencesInFolder(c.folder(), "73915");
    ASSERT_TRUE(SaveForm944(s, f));
    EXPECT_EQ(testing::occurrencesInFolder(c.folder(), "73915"), pins);

    // A fresh object, so that every value compared below must have come from the file.
    Form944Figures back;
    RestoreForm944(s, back);
    EXPECT_EQ(back.Mod944CompanyName, "Tessaro Builders");
    EXPECT_EQ(back.Mod944Year, 2024);
    EXPECT_EQ(back.Mod944_1, Decimal("123456.78"));
    EXPECT_EQ(back.Mod944_6, Decimal("-0.42"));
    EXPECT_EQ(back.Mod944_13[11], Decimal("2500.01"));
    EXPECT_EQ(back.Mod944_12Check, "S");
    EXPECT_EQ(back.Mod944FinalWageDate, Date::fromYmd(2024, 12, 20));
    // The PIN comes back as typed although the folder does not show it in plain text.
    EXPECT_EQ(back.DesigneePIN, "73915");
    EXPECT_EQ(back.PrintedTitle, "Owner");

    // A PIN an earlier release left in plain text is read as it stands, and sealed by the next save.
    const std::size_t legacyPins = testing::occurrencesInFolder(c.folder(), "11223");
    IniFile ini(formsIniPath(s));
    // Written straight to the file, since SaveForm944 would seal the PIN and the plain text case
    // could not be set up through it.
    ASSERT_TRUE(ini.writeSection("944", {{"944DesigneePIN", "11223"}, {"Mod944Year", "2023"}}));
    Form944Figures legacy;
    RestoreForm944(s, legacy);
    EXPECT_EQ(legacy.DesigneePIN, "11223");
    EXPECT_EQ(legacy.Mod944Year, 2023);
    ASSERT_TRUE(SaveForm944(s, legacy));
    // The count was taken before the plain PIN was written, so equality means that the save
    // replaced the plain text instead of leaving it beside the sealed value.
    EXPECT_EQ(testing::occurrencesInFolder(c.folder(), "11223"), legacyPins);
}

TEST(Form944, EinDigitsFillTheBoxesInOrder)
{
    // The dash is dropped and the digits move up without a gap. A number cut short, 12-345, fills
    // five boxes and leaves the other four blank, keeping the length at nine.
    for (auto [typed, boxes] : {std::pair{"12-3456789", "123456789"}, std::pair{"12-345", "12345    "}}) {
        Form944Figures f;
        f.Mod944EmployerID = typed;
        form944EinDigits(f);
        EXPECT_EQ(std::string(f.TAXID.begin(), f.TAXID.end()), boxes) << typed;
    }
}

struct PrintedForm944 : forms::PrintedFormTest {
    std::vector<forms::Word> print(Form944Figures& f, int pages)
    {
        // The figures are passed by reference because Print944 may change them: without a designee
        // it clears the designee's name and PIN, which a test below relies on.
        return printed([&] { Print944(s, f); }, pages);
    }
};

// The boxes of Form 944 and its voucher, by the field printed in each (the page's top-left corner is the
// paper's; the form is printed a quarter inch in).
std::map<std::string, forms::Box> boxes944(int page)
{
    // Positions are thousandths of an inch, so the 250 added to both is the quarter inch. Callers
    // give coordinates relative to the form, not to the paper.
    auto at = [](int x, int y, int w, int h) { return forms::Box{250 + x, 250 + y, w, h}; };
    std::map<std::string, forms::Box> b;
    if (page == 1) {
        // Boxes stand 230 apart, with a further 120 from the third on for the dash of the number:
        // the second starts at 2630 and the third at 2980, before the page offset.
        for (int i = 0; i < 9; ++i)
            b["?TAXID" + std::to_string(i + 1)] = at(2400 + i * 230 + (i >= 2 ? 120 : 0), 560, 220, 260);
        b["?MODCOMPANYNAME"] = at(2400, 900, 3000, 260);
        b["?MODTRADENAME"] = at(2400, 1200, 3000, 260);
        b["?MODADDRESS"] = at(2400, 1500, 2000, 260);
        b["?MODADDRESS2"] = at(4450, 1500, 950, 260);
        b["?MODCITY"] = at(2400, 1900, 1800, 260);
        b["?MODSTATE"] = at(4250, 1900, 350, 260);
        b["?MODZIP"] = at(4650, 1900, 750, 260);
        b["?MOD944_1"] = at(6300, 2700, 1700, 260);
        b["?MOD944_2"] = at(6300, 3000, 1700, 260);
        b["?MOD944_3"] = at(6300, 3300, 220, 220);
        int y = 3900;
        for (const char* l : {"4A", "4B", "4C", "4D"}) {
            b[std::string("?MOD944_") + l + "1"] = at(2900, y, 1400, 260);
            b[std::string("?MOD944_") + l + "2"] = at(4900, y, 1300, 260);
            y += 300;
        }
        // The row position runs on from the four lines above, so 4E stands at 5100 and 12 at 7500,
        // leaving the two check boxes at 7800. The order of this list is the order on the paper.
        for (const char* l : {"4E", "5", "6", "7", "8", "9", "10", "11", "12"}) {
            b[std::string("?MOD944_") + l] = at(6300, y, 1700, 260);
            y += 300;
        }
        b["?MOD944_12APPLY"] = at(3300, y, 200, 200);
        b["?MOD944_12REFUND"] = at(5000, y, 200, 200);
    } else if (page == 2) {
        b["?MODCOMPANYNAME:2"] = at(0, 200, 4500, 260);
        b["?MODEMPLOYERID"] = at(4800, 200, 3200, 260);
        b["?LESSTHAN2500"] = at(900, 900, 200, 200);
        b["?MONTHLY"] = at(900, 1250, 200, 200);
        // Months run down a column and then across, one quarter to a column. May has m = 4: column
        // 1 and row 1, so x is 700 + 1950 = 2650 and y is 1700 + 300 = 2000.
        for (int m = 0; m < 12; ++m)
            b[std::string("?MOD944_13") + char('A' + m)] = at(700 + m / 3 * 1950, 1700 + m % 3 * 300, 1300, 260);
        b["?MOD944_13M"] = at(700 + 3 * 1950, 2600, 1300, 260);
        b["?MODNOMORERETURNS"] = at(6300, 3500, 220, 220);
        b["?MODFINALWAGEDATE"] = at(2800, 3800, 1200, 260);
        b["?THIRDPARTYYES"] = at(300, 4400, 200, 200);
        b["?DESIGNEENAME"] = at(3300, 4400, 3000, 260);
        for (int i = 0; i < 5; ++i)
            b["?DP" + std::to_string(i + 1)] = at(6400 + i * 320, 4700, 300, 260);
        b["?DESIGNEENO"] = at(300, 5100, 200, 200);
        b["?PRINTEDNAMETITLE"] = at(5600, 5800, 2400, 260);
        b["?PRINTEDTITLE"] = at(5600, 6100, 2400, 260);
        b["?DATESIGNED"] = at(600, 6400, 1200, 260);
        b["?SIGNERPHONE"] = at(5600, 6400, 2400, 260);
    } else {
        b["?MODYEAR:2"] = at(7100, 6250, 900, 300);
    }
    return b;
}

Form944Figures everyField()
{
    Form944Figures f;
    f.Mod944CompanyName = "Tessaro Builders";
    f.Mod944TradeName = "TB Framing";
    f.Mod944Address = "100 Main St";
    f.Mod944Address2 = "Suite 4";
    f.Mod944City = "Salem";
    f.Mod944State = "OR";
    f.Mod944Zip = "97301";
    f.Mod944Year = 2024;
    f.Mod944EmployerID = "93-1234567";
    // Must follow the assignment of the employer number, from which it fills the nine single
    // digits.
    form944EinDigits(f);
    f.Mod944_3 = "X";
    int n = 0;
    // Every amount gets a value of its own, from 101,111.01 to 119,998.18, so one printed in a
    // neighbour's box is caught. They do not add up as a return would, and printing must leave
    // them as they stand.
    for (Amount* a : {&f.Mod944_1, &f.Mod944_2, &f.Mod944_4a1, &f.Mod944_4a2, &f.Mod944_4b1, &f.Mod944_4b2,
                      &f.Mod944_4c1, &f.Mod944_4c2, &f.Mod944_4d1, &f.Mod944_4d2, &f.Mod944_4e, &f.Mod944_5,
                      &f.Mod944_6, &f.Mod944_7, &f.Mod944_8, &f.Mod944_10, &f.Mod944_11, &f.Mod944_12})
    {
        ++n;
        *a = Decimal(100000 + 1111 * n) + Decimal("0.01") * Decimal(n);
    }
    // Exactly the amount from which the monthly liabilities are printed, so the month boxes are
    // filled in this sample.
    f.Mod944_9 = Decimal("2500.00");
    for (std::size_t m = 0; m < 12; ++m)
        f.Mod944_13[m] = Decimal(static_cast<long long>(200 + m)) + Decimal("0.05");
    f.Mod944_13m = Decimal("2466.60");
    f.MOD944_12REFUND = 'X';
    f.Mod944NoMoreReturns = "1";
    f.Mod944FinalWageDate = Date::fromYmd(2024, 11, 29);
    f.ThirdPartyYes = "X";
    f.DesigneeName = "Ann Lee";
    // Shorter than the five boxes, so that the last two must come out blank.
    f.DesigneePIN = "482";
    f.PrintedName = "Grace Hale";
    f.PrintedTitle = "Owner";
    f.DateSigned = Date::fromYmd(2025, 1, 20);
    f.SignerPhone = "503-555-0199";
    return f;
}

TEST_F(PrintedForm944, EveryValueStandsInsideItsBox)
{
    Form944Figures f = everyField();
    const auto words = print(f, 3);
    // The expected texts are taken from a second, unprinted set, so a change that printing made to
    // the first one cannot hide itself.
    const Form944Figures given = everyField();
    auto amount = [](const Amount& a) { return trim(format(a.value(), "@n-15.2")); };
    std::map<std::string, std::string> page1{
        {"?MODCOMPANYNAME", "Tessaro Builders"}, {"?MODTRADENAME", "TB Framing"}, {"?MODADDRESS", "100 Main St"},
        {"?MODADDRESS2", "Suite 4"}, {"?MODCITY", "Salem"}, {"?MODSTATE", "OR"}, {"?MODZIP", "97301"},
        {"?MOD944_3", "X"}, {"?MOD944_12APPLY", ""}, {"?MOD944_12REFUND", "X"}, {"?MOD944_9", "2,500.00"},
    };
    for (int i = 0; i < 9; ++i)
        page1["?TAXID" + std::to_string(i + 1)] = std::string(1, "931234567"[i]);
    const std::pair<const char*, const Amount*> lines[] = {
        {"?MOD944_1", &given.Mod944_1},     {"?MOD944_2", &given.Mod944_2},     {"?MOD944_4A1", &given.Mod944_4a1},
        {"?MOD944_4A2", &given.Mod944_4a2}, {"?MOD944_4B1", &given.Mod944_4b1}, {"?MOD944_4B2", &given.Mod944_4b2},
        {"?MOD944_4C1", &given.Mod944_4c1}, {"?MOD944_4C2", &given.Mod944_4c2}, {"?MOD944_4D1", &given.Mod944_4d1},
        {"?MOD944_4D2", &given.Mod944_4d2}, {"?MOD944_4E", &given.Mod944_4e},   {"?MOD944_5", &given.Mod944_5},
        {"?MOD944_6", &given.Mod944_6},     {"?MOD944_7", &given.Mod944_7},     {"?MOD944_8", &given.Mod944_8},
        {"?MOD944_10", &given.Mod944_10},   {"?MOD944_11", &given.Mod944_11},   {"?MOD944_12", &given.Mod944_12},
    };
    for (auto [name, v] : lines)
        page1[name] = amount(*v);
    std::map<std::string, std::string> page2{
        {"?MODCOMPANYNAME:2", "Tessaro Builders"}, {"?MODEMPLOYERID", "93-1234567"}, {"?LESSTHAN2500", ""},
        {"?MONTHLY", "X"}, {"?MOD944_13M", "2,466.60"}, {"?MODNOMORERETURNS", "X"},
        {"?MODFINALWAGEDATE", "11/29/24"}, {"?THIRDPARTYYES", "X"}, {"?DESIGNEENAME", "Ann Lee"},
        {"?DESIGNEENO", ""}, {"?DP1", "4"}, {"?DP2", "8"}, {"?DP3", "2"}, {"?DP4", ""}, {"?DP5", ""},
        {"?PRINTEDNAMETITLE", "Grace Hale"}, {"?PRINTEDTITLE", "Owner"}, {"?DATESIGNED", "1/20/25"},
        {"?SIGNERPHONE", "503-555-0199"},
    };
    for (std::size_t m = 0; m < 12; ++m)
        page2[std::string("?MOD944_13") + char('A' + m)] = amount(given.Mod944_13[m]);
    std::map<std::string, std::string> page3{{"?MODYEAR:2", "2024"}};
    int page = 0;
    for (auto* expected : {&page1, &page2, &page3}) {
        ++page;
        const auto b = boxes944(page);
        // Equal sizes, together with at() throwing on an unknown name, mean that both maps hold
        // the same fields. A box added without an expected text, or the reverse, therefore fails.
        ASSERT_EQ(b.size(), expected->size()) << "page " << page;
        for (auto& [name, text] : *expected)
            EXPECT_EQ(inBox(words, page, b.at(name)), text) << "page " << page << " " << name;
    }
    auto has = [&](int p, const std::string& text) { return forms::hasWord(words, p, text); };
    // The year beside the form number on both pages and in the voucher's instructions.
    EXPECT_TRUE(has(1, "(2024)"));
    EXPECT_TRUE(has(2, "(2024)"));
    EXPECT_TRUE(has(3, "2024"));
    EXPECT_FALSE(has(3, "????"));
    EXPECT_EQ(fs::path(s.PDFFILENAME).filename(), "Form 944.pdf");
}

TEST_F(PrintedForm944, LineNineChoosesTheDepositBoxAndWithoutDesigneeNoIsMarked)
{
    // One cent decides: 2,499.99 marks the box for less than 2,500.00, and 2,500.00 itself already
    // marks the monthly one.
    for (auto [nine, less] : {std::pair{"2499.99", true}, std::pair{"2500.00", false}}) {
        // Built anew in each pass, because printing without a designee empties the name and PIN in
        // the object it is given.
        Form944Figures f = everyField();
        f.Mod944_9 = Decimal(nine);
        f.Mod944_7 = Decimal("1.00");   // line 7 has no say
        f.Mod944_3 = "0";
        f.ThirdPartyYes = "";
        const auto words = print(f, 3);
        const auto b = boxes944(2);
        EXPECT_EQ(inBox(words, 2, b.at("?LESSTHAN2500")), less ? "X" : "") << nine;
        EXPECT_EQ(inBox(words, 2, b.at("?MONTHLY")), less ? "" : "X") << nine;
        EXPECT_EQ(inBox(words, 2, b.at("?DESIGNEENO")), "X");
        EXPECT_EQ(inBox(words, 2, b.at("?DESIGNEENAME")), "");
        EXPECT_EQ(inBox(words, 2, b.at("?DP1")), "");
        EXPECT_EQ(inBox(words, 1, boxes944(1).at("?MOD944_3")), "");
        // The setup shows what was printed: no designee.
        EXPECT_EQ(f.DesigneeName, "");
        EXPECT_EQ(f.DesigneePIN, "");
    }
}

TEST_F(PrintedForm944, TheVoucherAloneIsOnePageWithTheYear)
{
    Form944Figures f = everyField();
    s.REPORTFILTER = "VoucherOnly";
    const auto words = print(f, 1);
    // The voucher is now the first page of the output, but its box is still looked up as page 3,
    // its place in the whole return.
    EXPECT_EQ(inBox(words, 1, boxes944(3).at("?MODYEAR:2")), "2024");
    EXPECT_EQ(fs::path(s.PDFFILENAME).filename(), "Form 944-V.pdf");
    // The filter serves a single print. Left set, it would also cut the next full return down to
    // its voucher.
    EXPECT_TRUE(s.REPORTFILTER.empty());
    EXPECT_EQ(f.DesigneeName, "Ann Lee");   // nothing of the return is touched
}

// The setup window: typing a line recomputes what follows it; line 9 from 2,500.00 on must equal the
// months' total or nothing is saved or printed; below 2,500.00 the months go out as 0.
TEST_F(PrintedForm944, TheSetupChecksTheMonthsAgainstLineNineBeforePrinting)
{
    c.clock().set(Date::fromYmd(2025, 1, 15));
    testing::giveCompanyEin(s);
    std::string tax4a, nine;
    ui.on("Update944Limits")
        .choose("?Sheet1", "Lines 1-9")
        .type("?MOD944_4A1", "1000.00")
        .check([&](Window& w) { tax4a = trim(w.control("?MOD944_4A2").value.get()); })
        .type("?MOD944_4A1", "0")
        .type("?MOD944_2", "3000.00")
        .check([&](Window& w) { nine = trim(w.control("?MOD944_9").value.get()); })
        .press("?PRINT")
        .choose("?Sheet1", "Lines 10-14")
        .type("?MOD944_13A", "3000.00")
        .press("?PRINT")
        .choose("?Sheet1", "Lines 1-9")
        .type("?MOD944_2", "2000.00")
        .press("?PRINT")
        .close();
    ui.expectMessage("Totals Do Not Match", "The total Tax Liability from line 13 must match the figure in line 9.");
    ui.expectMessage("Remember to Verify",
                     "Before filing this 944 Form with the IRS, |make sure you verify the printed numbers |against your "
                     "Federal End of Quarter Report!");
    ui.answerPreview(true);   // a print straight to the printer asks for the preview again the next time
    ui.expectMessage("Remember to Verify",
                     "Before filing this 944 Form with the IRS, |make sure you verify the printed numbers |against your "
                     "Federal End of Quarter Report!");
    Update944Limits(s);
    EXPECT_EQ(val(tax4a), Decimal("124.00"));
    EXPECT_EQ(val(nine), Decimal("3000.00"));
    EXPECT_EQ(printer->jobs.size(), 2u);   // the first print was stopped
    // The last print: line 9 under 2,500.00, so its months were saved as 0.
    Form944Figures saved;
    RestoreForm944(s, saved);
    EXPECT_EQ(saved.Mod944_9, Decimal("2000.00"));
    EXPECT_TRUE(saved.Mod944_13[0].isZero());
    EXPECT_TRUE(saved.Mod944_13m.isZero());
}

// The year company's own return, as the window computes it at open, prints: line 9 with its Additional
// Medicare agrees with the checks' liabilities by month.
TEST(Form944, TheYearCompanysReturnPrintsWithItsAdditionalMedicare)
{
    TestCompany c(year::copyOfYearCompany());
    Session& s = c.session();
    // A January date makes the window propose the year before, which is the one the company's pay
    // was posted in.
    c.clock().set(Date::fromYmd(year::year + 1, 1, 20));
    testing::giveCompanyEin(s);
    ScriptUi ui;
    s.setUi(ui);
    auto printer = std::make_shared<report::RecordingPrinter>();
    report::setPrinter(s, printer);
    // With the preview off, pressing print sends the job directly to the recording printer, where
    // it can be counted.
    definitionPrinting(s).PRINTPREVIEW = 0;
    std::string line4d;
    ui.on("Update944Limits")
        .check([&](Window& w) { line4d = trim(w.control("?MOD944_4D1").value.get()); })
        .press("?PRINT")
        .close();
    ui.expectMessage("Remember to Verify",
                     "Before filing this 944 Form with the IRS, |make sure you verify the printed numbers |against your "
                     "Federal End of Quarter Report!");
    ui.answerPreview(true);
    Update944Limits(s);
    EXPECT_GT(val(line4d), Decimal(0));
    EXPECT_EQ(printer->jobs.size(), 1u);
    Form944Figures saved;
    RestoreForm944(s, saved);
    EXPECT_EQ(saved.Mod944_13m, saved.Mod944_9);
}

// A right click on "Print Blank 944-V": the direct print goes to the printer without a preview, once.
TEST_F(PrintedForm944, ARightClickPrintsTheVoucherStraightToThePrinterOnce)
{
    // The preview is switched on first, so that the test shows the direct print passing it by.
    definitionPrinting(s).PRINTPREVIEW = 1;
    ui.on("Update944Limits").click("?BUTTON8", Key::MouseRight).close();
    ui.answerPopup(2);
    Update944Limits(s);
    // Stops the test here if nothing was printed, since the next line reads the first job.
    ASSERT_EQ(printer->jobs.size(), 1u);
    EXPECT_EQ(printer->jobs[0].pages.size(), 1u);   // the voucher alone
    // The user's own setting is back after the direct print, so later prints ask for the preview
    // as before.
    EXPECT_EQ(definitionPrinting(s).PRINTPREVIEW, 1);
    EXPECT_TRUE(s.REPORTFILTER.empty());
}

} // namespace form944test
} // namespace tespr
