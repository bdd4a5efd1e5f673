// A year closed as an auditor closes it, on the close-year company (tests/support/CloseYearCompany.h):
// every filing of 2025 read through the reports' own figure routines or the files they write, compared
// with every other and with sums made here by SQL over the posted checks by check date. Each comparison
// names the form, the line and both values, so that a failure says where the year and the checks part.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "core/library/Library.h"
#include "platform/data/Records.h"
#include "platform/runtime/Date.h"
#include "platform/runtime/Picture.h"
#include "platform/runtime/Strings.h"
#include "platform/session/testing/TestCompany.h"
#include "reports/federal_returns/Form940Figures.h"
#include "reports/federal_returns/Form941.h"
#include "reports/federal_returns/TaxLiabilities.h"
#include "reports/railroad/CT1Figures.h"
#include "reports/state_quarter_end/IcesaWageFile.h"
#include "reports/state_quarter_end/StateFamily.h"
#include "suite/tesdata/PRLIMITS.h"
#include "suite/tesdata/USERFILE.h"
#include "tests/reports/state_quarter_end/IcesaLayout.h"
#include "tests/reports/w2/Efw2Reader.h"
#include "tests/reports/w2/W2RunFixture.h"
#include "tests/support/CloseYearCompany.h"
#include "tests/support/CompanyDatabase.h"

namespace tespr {
namespace {

namespace fs = std::filesystem;
namespace co = testing::closeyear;
namespace ef = testing::efw2;

Decimal cents(long long c) { return div(Decimal(c), Decimal(100), 2); }
std::string money(const Decimal& d) { return trim(format(d, "@n-17.2")); }
Decimal valueOf(const Decimal& d) { return d; }
Decimal valueOf(const Dec<15, 2>& d) { return d.value(); }

// One comparison: `what` and `against` name the two figures (form and line), each with its value.
template <class A, class B>
void agree(const std::string& what, const A& got, const std::string& against, const B& want)
{
    const Decimal a = valueOf(got), b = valueOf(want);
    EXPECT_TRUE(a == b) << what << " " << money(a) << " against " << against << " " << money(b);
}

long long day(int y, int m, int d) { return Date::fromYmd(y, m, d).dayNumber(); }

std::string checksOf(int year, int firstMonth = 1, int lastMonth = 12)
{
    return "t.CheckDate BETWEEN " + std::to_string(day(year, firstMonth, 1)) + " AND " +
           std::to_string(day(year, lastMonth, daysInMonth(year, lastMonth)));
}

std::string quarterChecks(int q) { return checksOf(co::year, 3 * q - 2, 3 * q); }

// What the checks add up to, by check date: the federal wages (gross without non-taxable pay, less the
// deductions exempt from income tax, plus the employer accruals that are not) and the other sums of a W-2.
struct CheckSums {
    explicit CheckSums(const testing::CompanyDatabase& d) : db(d) {}

    long long sum(const std::string& column, const std::string& where) const
    {
        return db.numbers("SELECT COALESCE(SUM(" + column + "), 0) FROM PRTRANS t WHERE " + where)[0][0];
    }
    long long federalWages(const std::string& where) const
    {
        const long long gross = sum("t.GrossPay - t.NonTaxPay", where);
        const auto d = db.numbers(
            "SELECT COALESCE(SUM(CASE WHEN c.ACCRUAL = 0 AND c.EXEMPTFEDTAX <> 0 THEN -d.AMOUNT "
            "WHEN c.ACCRUAL <> 0 AND c.EXEMPTFEDTAX = 0 THEN d.MatchAmount ELSE 0 END), 0) "
            "FROM PRTDED d JOIN PRTRANS t ON t.TransID = d.TransID JOIN PRDED c ON c.DEDNUMBER = d.DedNumber WHERE " +
            where);
        return gross + d[0][0];
    }
    const testing::CompanyDatabase& db;
};

std::string ofEmployee(UShort e, const std::string& checks) { return "t.EmployeeID = " + std::to_string(e) + " AND " + checks; }

// The clerk at a return's print: a "Totals Do Not Match" is answered Proceed (the difference put into line
// 7) and kept, so that the test says what the form asked.
struct PrintingClerk : ScriptUi {
    std::vector<std::string> asked;
    int message(const MessageBox& box) override
    {
        asked.push_back(box.caption + ": " + box.text);
        return 2;
    }
};

// The W-2 run of 2025 on the close-year company, then its electronic file, by a clerk who sees executives.
struct YearClose : ::testing::Test {
    YearClose()
    {
        readyForTheFile(w);
        w.s.currentFolder = w.c.folder();
        // The clerk who files the state's wages sees the pay on them.
        Alias<USERFILE> u(w.s);
        u.USERID = "ABC";
        EXPECT_EQ(get(u, USR::KEYUSERID), err::None);
        u.ViewPayAmounts = 1;
        EXPECT_EQ(put(u), err::None);
        id = w.definition([](PRLIMITS& d) {
            d.LOCALTAX = 1;
            d.REPORTBASEDON = "A";
        });
        w.ui.expectMessage("W-2 Printing for IRS", "W-2 forms for distribution to the IRS will now|be printed for "
                                                   "all  employees.|Please load the printer with blank paper.");
        w.expectW3Notice(true);
        w.run(id);
    }

    std::vector<const w2::W2Entry*> formsOf(UShort e)
    {
        std::vector<const w2::W2Entry*> out;
        for (const w2::W2Entry& f : w.data().W2Queue)
            if (f.W2EMPLOYEEID == e)
                out.push_back(&f);
        return out;
    }

    W2Session w{co::copyOfCloseYearCompany()};
    testing::CompanyDatabase db{w.c.folder(), false};
    CheckSums checks{db};
    ULong id = 0;
};

TEST_F(YearClose, EveryW2BoxIsWhatTheYearsChecksAddUpTo)
{
    const std::string y = checksOf(co::year);
    for (UShort e : co::employees) {
        const auto forms = formsOf(e);
        ASSERT_FALSE(forms.empty()) << "no W-2 of employee " << e;
        const w2::W2Entry& f = *forms.front();
        const std::string who = "employee " + std::to_string(e) + " W-2 box ";
        const std::string mine = ofEmployee(e, y);
        agree(who + "1", f.W2BOX1, "the checks' federal wages", cents(checks.federalWages(mine)));
        agree(who + "2", f.W2BOX2, "the checks' federal tax", cents(checks.sum("t.Federal", mine)));
        agree(who + "3", f.W2BOX3, "the checks' Social Security wages", cents(checks.sum("t.SSWages", mine)));
        agree(who + "4", f.W2BOX4, "the checks' Social Security", cents(checks.sum("t.SSWithheld", mine)));
        agree(who + "5", f.W2BOX5, "the checks' Medicare wages", cents(checks.sum("t.MCWages", mine)));
        agree(who + "6", f.W2BOX6, "the checks' Medicare", cents(checks.sum("t.MCWithheld", mine)));
        agree(who + "7", f.W2BOX7, "the checks' Social Security tips", cents(checks.sum("t.SSTIPS", mine)));
        // Box 12 D: the year's 401(k) deferrals.
        Decimal planD;
        for (const w2::W2Entry* g : forms)
            for (int i = 0; i < 4; ++i)
                if (clip(g->box12Code(i).view()) == "D")
                    planD += g->box12Amount(i);
        agree(who + "12 D", planD, "the checks' 401(k) deductions",
              cents(db.numbers("SELECT COALESCE(SUM(d.AMOUNT), 0) FROM PRTDED d JOIN PRTRANS t ON t.TransID = d.TransID "
                               "WHERE d.DedNumber = " + std::to_string(co::plan401k) + " AND " + mine)[0][0]));
        // The state lines together: the year's state wages and tax, whatever states they are filed under.
        Decimal wages, tax;
        for (const w2::W2Entry* g : forms) {
            wages += g->W2BOX16 + g->W2BOX16B;
            tax += g->W2BOX17 + g->W2BOX17B;
        }
        agree(who + "16 (all lines)", wages, "the checks' state wages", cents(checks.sum("t.StateWages", mine)));
        agree(who + "17 (all lines)", tax, "the checks' state tax", cents(checks.sum("t.State", mine)));
    }
    // The W-3 is the W-2s.
    for (int box = 1; box <= 7; ++box) {
        Decimal sum;
        for (UShort e : co::employees)
            sum += formsOf(e).front()->box(box);
        agree("W-3 box " + std::to_string(box), w.data().w3Box(box), "the W-2s' box " + std::to_string(box), sum);
    }
    // Both states are on the W-2s: the Oregon employee worked days in California.
    std::set<std::string> states;
    for (const w2::W2StateTotal& t : w.data().W2StateTotals)
        states.insert(clip(t.QSTATE.view()));
    EXPECT_EQ(states, (std::set<std::string>{co::firstState, co::secondState}));
}

TEST_F(YearClose, TheFourQuartersAreTheYearsW3AndEachIsItsChecks)
{
    Decimal wages, tax, ssWages, mcWages;
    for (int q = 1; q <= 4; ++q) {
        FederalReturnFigures f;
        f.ModYear = co::year;
        f.ModQuarter = static_cast<std::uint8_t>(q);
        Form941QuarterComputation(w.s, f, false);
        const std::string line = "941 of quarter " + std::to_string(q) + " line ";
        agree(line + "2", f.Mod941_2, "the quarter's checks' federal wages", cents(checks.federalWages(quarterChecks(q))));
        agree(line + "3", f.Mod941_3, "the quarter's checks' federal tax", cents(checks.sum("t.Federal", quarterChecks(q))));
        agree(line + "5a", f.Mod941_5a1, "the quarter's checks' Social Security wages",
              cents(checks.sum("t.SSWages", quarterChecks(q))));
        agree(line + "5c", f.Mod941_5c1, "the quarter's checks' Medicare wages",
              cents(checks.sum("t.MCWages", quarterChecks(q))));
        // Schedule B is the quarter's liability but for each check's rounding, which the clerk's Proceed
        // before printing puts on line 7; beyond that the form stops at "Totals Do Not Match".
        const long long paid = checks.sum("1", quarterChecks(q));
        const Decimal gap = f.ModABCTotal.value() - f.Mod941_12.value();
        EXPECT_TRUE((gap < Decimal(0) ? -gap : gap) <= cents(paid))
            << line << "12 " << money(f.Mod941_12.value()) << " against its Schedule B total "
            << money(f.ModABCTotal.value());
        // The semiweekly depositor's return prints: Schedule B is line 12 but for the checks' rounding.
        PrintingClerk clerk;
        w.s.setUi(clerk);
        f.DepositSchedule = 'S';
        const FederalReturnFigures computed = f;
        EXPECT_TRUE(liabilitiesForPrint(w.s, f)) << line << "12: the return does not print";
        w.s.setUi(w.ui);
        // What the clerk's Proceed moved into line 7 is rounding, no more.
        const Decimal moved = f.Mod941_7.value() - computed.Mod941_7.value();
        for (const std::string& text : clerk.asked)
            EXPECT_TRUE((moved < Decimal(0) ? -moved : moved) <= cents(paid)) << line << "12 at print: " << text;
        f = computed;
        wages += f.Mod941_2.value();
        tax += f.Mod941_3.value();
        ssWages += f.Mod941_5a1.value();
        mcWages += f.Mod941_5c1.value();
    }
    agree("the four 941s' line 2", wages, "W-3 box 1", w.data().W3BOX1);
    agree("the four 941s' line 3", tax, "W-3 box 2", w.data().W3BOX2);
    agree("the four 941s' line 5a", ssWages, "W-3 box 3 (less box 7)", w.data().W3BOX3 - w.data().W3BOX7);
    agree("the four 941s' line 5c", mcWages, "W-3 box 5", w.data().W3BOX5);
}

TEST_F(YearClose, TheElectronicFileIsTheW3AndItsStateRecordsTheW2StateLines)
{
    fs::create_directories(w.c.folder() / "efile");
    const fs::path file = w.c.folder() / "efile" / "W2REPORT.txt";
    Alias<PRLIMITS> d(w.s);
    d.LimitID = id;
    ASSERT_EQ(get(d, PRLIM::KEYLIMITID), err::None);
    d.W2Filename = (w.c.folder() / "efile").string() + "^W2REPORT.txt";
    d.INCLUDEOTHER = 1;
    d.QUARTER = 4;
    ASSERT_EQ(put(d), err::None);
    w.ui.on("PrintW2Mag");
    w.ui.expectMessage("Reminder", "Electronic file was saved as: " + file.string() +
                                       ".|This file can now be uploaded to the Social Security Administration.");
    w.ui.expectMessage("Electronic File Creation",
                       "Electronic file creation is now complete. Before submitting|your file, you may want to test "
                       "your file report using the |AccuWage program.");
    w.s.REPORTFILTER = std::to_string(id);
    callProcedure(w.s, "PRINTW2MAG@F");
    w.ui.done();
    const ef::File efw2 = ef::readEfw2(ef::fileBytes(file.string()));
    EXPECT_TRUE(efw2.faults.empty()) << efw2.faults.front();
    const auto rt = efw2.of("RT");
    ASSERT_EQ(rt.size(), 1u);
    const auto& data = w.data();
    const struct {
        const char* field;
        Decimal w3;
        const char* box;
    } totals[] = {{"Wages, Tips and Other Compensation", data.W3BOX1, "W-3 box 1"},
                  {"Federal Income Tax Withheld", data.W3BOX2, "W-3 box 2"},
                  {"Social Security Wages", data.W3BOX3 - data.W3BOX7, "W-3 box 3"},
                  {"Social Security Tax Withheld", data.W3BOX4, "W-3 box 4"},
                  {"Medicare Wages and Tips", data.W3BOX5, "W-3 box 5"},
                  {"Medicare Tax Withheld", data.W3BOX6, "W-3 box 6"}};
    for (const auto& t : totals)
        agree(std::string("EFW2 RT ") + t.field, cents(rt[0].number(t.field)), t.box, t.w3);
    EXPECT_EQ(rt[0].number("Number of Records"), static_cast<long long>(efw2.of("RW").size()));
    for (const ef::Record& ru : efw2.of("RU"))
        agree("EFW2 RU Allocated Tips", cents(ru.number("Allocated Tips")), "W-3 box 8", data.W3BOX8);

    // Each state's RS records are the W-2s' lines of that state.
    std::map<std::string, Decimal> rsWages, rsTax, w2Wages, w2Tax;
    for (const w2::W2StateTotal& t : data.W2StateTotals) {
        w2Wages[clip(t.QSTATE.view())] += t.QBOX16;
        w2Tax[clip(t.QSTATE.view())] += t.QBOX17;
    }
    static const std::map<std::string, std::string> fips{{"06", "CA"}, {"41", "OR"}, {"32", "NV"}};
    for (const ef::Record& rs : efw2.of("RS")) {
        const auto state = fips.find(rs["State Code"]);
        ASSERT_NE(state, fips.end()) << "an RS record of state code " << rs["State Code"];
        rsWages[state->second] += cents(rs.number("State Taxable Wages"));
        rsTax[state->second] += cents(rs.number("State Income Tax Withheld"));
    }
    for (auto& [state, wages] : w2Wages) {
        agree("EFW2 RS state taxable wages of " + state, rsWages[state], "the W-2s' box 16 of " + state, wages);
        agree("EFW2 RS state income tax of " + state, rsTax[state], "the W-2s' box 17 of " + state, w2Tax[state]);
    }
}

TEST_F(YearClose, Form940IsTheYearsFutaWagesAndDeposits)
{
    Form940Figures f;
    f.NumericCalendarYear = co::year;
    ComputeFutaFigures(w.s, f, cents(co::futaBaseCents));
    const std::string y = checksOf(co::year);
    agree("940 line 7", f.TotalTaxable, "the checks' FUTA wages", cents(checks.sum("t.FUTAWages", y)));
    agree("940 line 12", f.TotalFUTATax, "the checks' FUTA", cents(checks.sum("t.FedUnemp", y)));
    agree("940 line 13", f.TotalFUTADeposited, "the checks' FUTA", cents(checks.sum("t.FedUnemp", y)));
    agree("940 line 14", f.BalanceDue, "a year fully deposited", Decimal(0));
    agree("940 line 15", f.Overpayment, "a year fully deposited", Decimal(0));
    agree("940 line 17", f.TotalLiability, "940 line 12", f.TotalFUTATax);
    const auto warning = form940LiabilityWarning(f);
    EXPECT_FALSE(warning) << "940 at print: Totals Do Not Match: " << warning.value_or("");
    // Line 4 holds the cafeteria plan, exempt from FUTA, once: line 6 is what lines 4 and 5 say.
    agree("940 line 6", f.TotalExempt, "940 lines 4 and 5", f.ExemptPayments.value() + f.PaymentsOver7000.value());
    agree("940 line 7", f.TotalTaxable, "940 line 3 less line 6", f.TotalPayments.value() - f.TotalExempt.value());
}

// Each state's year on the W-2s is what the checks' lines worked in it carry; each of its four quarters'
// state report holds the tax of those lines and the unemployment wages of the lines charged to it, and
// its ICESA file, employee by employee, the gross and the unemployment wages of the lines charged to it
// (the Oregon employee's California days in Oregon's); the four quarters' tax is the W-2s' box 17.
TEST_F(YearClose, EachStatesQuartersAndW2LinesAreTheLinesWorkedInIt)
{
    std::map<std::string, Decimal> wages, tax;
    for (const w2::W2StateTotal& t : w.data().W2StateTotals) {
        wages[clip(t.QSTATE.view())] += t.QBOX16;
        tax[clip(t.QSTATE.view())] += t.QBOX17;
    }
    const auto lines = [&](const std::string& column, const std::string& stateColumn, const std::string& state,
                           const std::string& when) {
        const std::string of = stateColumn == "Charged" ? "COALESCE(NULLIF(TRIM(d.UnempState), ''), d.State)" : "d." + stateColumn;
        return cents(db.numbers("SELECT COALESCE(SUM(d." + column + "), 0) FROM PRDETAIL d JOIN PRTRANS t ON "
                                "t.TransID = d.TransID WHERE UPPER(" + of + ") = '" + state + "' AND " + when)[0][0]);
    };
    // The fixture's employees by the SSN the file writes.
    std::map<std::string, UShort> bySsn;
    for (const auto& row : db.numbers("SELECT EmployeeID, SSN FROM PREMP")) {
        const std::string ssn = std::to_string(row[1]);
        bySsn[std::string(9 - std::min<std::size_t>(9, ssn.size()), '0') + ssn] = static_cast<UShort>(row[0]);
    }
    // The days the Oregon employee worked in California for Oregon's unemployment, in their quarter.
    const int movedQuarter = 2;
    const std::string bergsQuarter = ofEmployee(co::twoStates, quarterChecks(movedQuarter));
    const Decimal moved = lines("StateWages", "State", co::firstState, bergsQuarter);
    ASSERT_TRUE(moved.sign() > 0) << "the Oregon employee's California days";
    agree("the Oregon employee's California days", moved, "those charged to Oregon",
          lines("StateWages", "Charged", co::secondState, bergsQuarter) - lines("StateWages", "State", co::secondState, bergsQuarter));
    for (const std::string state : {co::firstState, co::secondState}) {
        agree("the W-2s' box 16 of " + state, wages[state], "the lines' state wages in " + state,
              lines("StateWages", "State", state, checksOf(co::year)));
        agree("the W-2s' box 17 of " + state, tax[state], "the lines' state tax in " + state,
              lines("StateWith", "State", state, checksOf(co::year)));
        Decimal quartersTax;
        for (int q = 1; q <= 4; ++q) {
            const fs::path file = w.c.folder() / (state + std::to_string(q) + ".ice");
            PRLIMITS d;
            d.Report = "Quarter End";
            d.STATEFEDERAL = "S";
            d.REPORTTYPE = "3";
            d.PRIORYEAR = 1;
            d.StateID = state;
            d.W2YEAR = co::year;
            d.QUARTER = static_cast<Byte>(q);
            w.ui.answerFile(file.string());
            w.ui.expectMessage("Export File Created", "The program has created a file called " + file.filename().string() +
                                                          "|located in the " + file.parent_path().string() + " folder.");
            EXPECT_EQ(IcesaWageFile(w.s, d, false), 0) << state << " quarter " << q;
            w.ui.done();
            const auto icesa = testing::icesa::read(testing::fileBytes(file), testing::icesa::icesaLayout());
            for (const auto& fault : icesa.faults)
                ADD_FAILURE() << state << " quarter " << q << ": " << fault;
            // The file's wages are those charged to the state's unemployment, each employee's the wages of
            // his lines of the quarter by their unemployment state (the state worked in, when they name none).
            const std::string ofFile = "ICESA of " + state + " quarter " + std::to_string(q);
            std::map<UShort, std::pair<Decimal, Decimal>> filed;
            for (const auto& s : testing::fixed::ofCode(icesa, "S")) {
                const auto who = bySsn.find(s["Social Security Number"]);
                ASSERT_NE(who, bySsn.end()) << ofFile << ": an S record of SSN " << s["Social Security Number"];
                filed[who->second].first += cents(testing::fixed::number(s["State Quarterly Total Gross Wages"]));
                filed[who->second].second +=
                    cents(testing::fixed::number(s["State Quarterly Unemployment Insurance Taxable Wages"]));
            }
            if (q == movedQuarter && state == std::string(co::firstState)) {
                EXPECT_EQ(filed.count(co::twoStates), 0u) << ofFile << " holds the Oregon employee's days charged to Oregon";
            }
            for (const UShort e : co::employees) {
                const std::string his = ofEmployee(e, quarterChecks(q)), who = " of employee " + std::to_string(e);
                agree(ofFile + " S gross wages" + who, filed[e].first, "his lines' state wages charged to " + state,
                      lines("StateWages", "Charged", state, his));
                agree(ofFile + " S taxable wages" + who, filed[e].second,
                      "his lines' unemployment wages charged to " + state, lines("SUTAWages", "Charged", state, his));
            }

            // The state quarter-end report's figures of the quarter, as its gathering makes them for print.
            d.REPORTTYPE = "1";
            d.PRINTINACTIVE = 1;   // the leaver, inactive since, was paid in the year
            d.PRINTORDER = "N";
            d.ORIENTATION = "P";
            const auto period = statequarter::statePeriod(w.s, d);
            ASSERT_TRUE(period.period) << period.problem;
            statequarter::StateGathering report(w.s, d, *period.period);
            ASSERT_TRUE(report.gather());
            Decimal withheld, unemploymentWages;
            for (const statequarter::StateFigures& row : report.rows())
                if (row.STATEID == state) {
                    withheld += row.QTDSTATEWITHHOLDING;
                    unemploymentWages += row.QTDUNEMPWAGES;
                }
            const std::string quarter = state + " quarter-end report of quarter " + std::to_string(q);
            agree(quarter + " state tax", withheld, "the quarter's lines' state tax in " + state,
                  lines("StateWith", "State", state, quarterChecks(q)));
            agree(quarter + " unemployment wages", unemploymentWages,
                  "the quarter's lines' unemployment wages charged to " + state,
                  lines("SUTAWages", "UnempState", state, quarterChecks(q)));
            quartersTax += withheld;

            // The same quarter as the range of its fiscal periods, gathered from the posted lines: the tax
            // by the state worked in, the unemployment wages by the state charged.
            const auto periods = db.numbers("SELECT MIN(FiscalPeriod), MAX(FiscalPeriod) FROM GLFISCAL WHERE Quarter = " +
                                            std::to_string(q) + " AND StartDate >= " + std::to_string(day(co::year, 1, 1)) +
                                            " AND EndDate <= " + std::to_string(day(co::year, 12, 31)))[0];
            d.QUARTER = 6;
            d.FPFROM = static_cast<UShort>(periods[0]);
            d.FPTO = static_cast<UShort>(periods[1]);
            const auto range = statequarter::statePeriod(w.s, d);
            ASSERT_TRUE(range.period) << range.problem;
            statequarter::StateGathering ranged(w.s, d, *range.period);
            ASSERT_TRUE(ranged.gather());
            Decimal rangeWithheld, rangeUnemployment;
            for (const statequarter::StateFigures& row : ranged.rows())
                if (row.STATEID == state) {
                    rangeWithheld += row.QTDSTATEWITHHOLDING;
                    rangeUnemployment += row.QTDUNEMPWAGES;
                }
            const std::string paidBy = quarterChecks(q) + " AND t.Paid <> 0 AND t.FPPaid <= " + std::to_string(periods[1]);
            const std::string asRange = state + " quarter-end report of fiscal periods " + std::to_string(periods[0]) +
                                        " to " + std::to_string(periods[1]);
            agree(asRange + " state tax", rangeWithheld, "the lines' state tax in " + state,
                  lines("StateWith", "State", state, paidBy));
            agree(asRange + " unemployment wages", rangeUnemployment, "the lines' unemployment wages charged to " + state,
                  lines("SUTAWages", "Charged", state, paidBy));
        }
        agree("the four " + state + " quarter-end reports' state tax", quartersTax, "the W-2s' box 17 of " + state,
              tax[state]);
    }
}

// The railroad variant's 2027: CT-1 against its Form 945-A, the liabilities of the paid checks by day.
TEST(YearCloseRailroad, CT1AgreesWithIts945A)
{
    TestCompany c(co::copyOfCloseYearRailroad());
    Session& s = c.session();
    s.buffer<PRLIMITS>().W2YEAR = static_cast<UShort>(co::railroadYear);
    CT1Figures f;
    resetLiabilityLists(f);
    ct1Header(s, f);
    CollectCT1Figures(s, f);
    ComputeCT1Lines(f);
    testing::CompanyDatabase db(c.folder(), false);
    CheckSums checks(db);
    const std::string earner = ofEmployee(co::railroadEarner, checksOf(co::railroadYear));
    agree("the earner's Tier I compensation", cents(checks.sum("t.SSWages", earner)), "the Tier I base",
          cents(co::tier1BaseCents));
    agree("CT-1 line 13", f.line13, "Form 945-A total liability", f.totalLiability);
    Decimal months;
    for (const auto& m : f.monthTotal)
        months += m.value();
    agree("Form 945-A months", months, "Form 945-A total liability", f.totalLiability);
}

} // namespace
} // namespace tespr
