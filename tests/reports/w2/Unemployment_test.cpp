// The unemployment report of the year company's quarters, checked line by line against sums made here with
// SQL over the year records and the posted pay lines (a voided check and its reversal together nothing),
// and the definitions' form and list: the quarter's dates in the definition's year, the proposed ending
// date, and no save or print without a beginning date.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "core/definitions/Definitions.h"
#include "core/library/Library.h"
#include "platform/data/Records.h"
#include "platform/report/Frame.h"
#include "platform/runtime/Date.h"
#include "platform/runtime/Strings.h"
#include "platform/window/ScriptUi.h"
#include "suite/tesdata/PREMP.h"
#include "suite/tesdata/PRLIMITS.h"
#include "suite/tesdata/PRPRIORS.h"
#include "reports/w2/Unemployment.h"
#include "tests/support/CompanyDatabase.h"
#include "tests/support/PostedClerk.h"
#include "tests/support/StateWithoutRow.h"
#include "tests/support/YearCompany.h"

namespace tespr::unemployment_test {
namespace {

namespace year = testing::year;

std::string day(int y, int m, int d) { return std::to_string(Date::fromYmd(y, m, d).dayNumber()); }

std::vector<std::string> cells(const std::string& line)
{
    std::vector<std::string> out(1);
    for (char c : line)
        if (c == '\t')
            out.emplace_back();
        else
            out.back() += c;
    return out;
}

// Cents from a printed amount ("12,345.67", "-5.00").
long long cents(std::string t)
{
    std::erase(t, ',');
    const bool negative = !t.empty() && t[0] == '-';
    if (negative)
        t.erase(0, 1);
    const auto point = t.find('.');
    const long long v = std::stoll(t.substr(0, point)) * 100 + (point == std::string::npos ? 0 : std::stoll(t.substr(point + 1)));
    return negative ? -v : v;
}

struct Unemployment : ::testing::Test, testing::posted::PostedClerk {
    testing::CompanyDatabase db{company.folder(), false};
    ULong nextId = 100;

    Unemployment() : Unemployment(year::copyOfYearCompany()) {}
    explicit Unemployment(std::filesystem::path copy) : PostedClerk(std::move(copy))
    {
        userRights(s).EXECPR = 1;
        company.clock().set(Date::fromYmd(2026, 1, 15));
        definitionPrinting(s).PRINTPREVIEW = 0;   // straight to the (recording) printer
    }

    std::uint32_t definition(const std::function<void(PRLIMITS&)>& set)
    {
        PRLIMITS d;
        d.Report = "Unemployment";
        d.ReportTitle = "State Wages";
        d.USERID = year::clerkUser;
        d.JobFrom = "All States";
        d.ORIENTATION = "P";
        set(d);
        // Numbered here: in one process after the W-2 run's tests, a PRLIMITS row numbered by the file meets
        // "Creates Duplicate Key" although the copy's file and sequence hold only row 1 (reported).
        d.LimitID = ++nextId;
        return company.add(d).LimitID;
    }

    // The report's text lines of one run: per employee's full name, the line's cells; the totals by label.
    struct Lines {
        std::map<std::string, std::vector<std::string>> employees;
        std::map<std::string, long long> totals;
        std::vector<std::string> all;
    };
    Lines run(std::uint32_t id)
    {
        s.REPORTFILTER = std::to_string(id);
        callProcedure(s, "PRINTUNEMP@F");
        ui.done();
        Lines l;
        l.all = report::reportState(s).RXQUEUE;
        for (const auto& line : l.all) {
            const auto c = cells(line);
            if (c.size() == 7 && c[1].size() == 11 && c[1][3] == '-')
                l.employees[c[2]] = c;
            else if (c.size() == 6 && c[1].back() == ':')
                l.totals[c[1]] = cents(c[5]);
        }
        return l;
    }

    long long sql(const std::string& q) { return db.numbers(q)[0][0]; }
    std::string nameOf(long long id)
    {
        return db.rows("SELECT TRIM(FullName) FROM PREMP WHERE EmployeeID = " + std::to_string(id))[0][0];
    }
    // The pay lines that count: not a voided check nor its reversal.
    std::string countedLines(long long id, const std::string& also)
    {
        return " FROM PRDETAIL d JOIN PRTRANS t ON t.TransID = d.TransID WHERE t.Voided = 0 AND d.EmployeeID = " +
               std::to_string(id) + " AND " + also;
    }
    std::string weeks() { return "COUNT(DISTINCT CASE WHEN d.Date > d.PeriodEndDate THEN d.PeriodEndDate + 7 * ((d.Date - "
                                 "d.PeriodEndDate - 1) / 7 + 1) ELSE d.PeriodEndDate - 7 * ((d.PeriodEndDate - d.Date) / 7) END)"; }
};

TEST_F(Unemployment, AQuarterAgreesWithTheYearRecordsAndThePaidLines)
{
    const auto id = definition([](PRLIMITS& d) {
        d.PRINTINACTIVE = 1;
        d.W2YEAR = 2025;
        d.QUARTER = 2;
        d.DATEFROM = Date::fromYmd(2025, 4, 1);
        d.DATETO = Date::fromYmd(2025, 6, 30);
    });
    const Lines l = run(id);
    const std::string periods = "t.FPPaid IN (SELECT FiscalPeriod FROM GLFISCAL WHERE Quarter = 2 AND EndDate BETWEEN " +
                                day(2025, 1, 1) + " AND " + day(2025, 12, 31) + ")";
    long long wages = 0, unemployment = 0, disability = 0;
    for (const auto& row : db.numbers("SELECT EmployeeID, SUM(Q2StateGrossUser), SUM(Q2UnemploymentWagesUser) FROM PRPRIORS "
                                      "WHERE EarningsYear = 2025 GROUP BY EmployeeID")) {
        SCOPED_TRACE(row[0]);
        const auto it = l.employees.find(nameOf(row[0]));
        ASSERT_NE(it, l.employees.end());
        const auto& c = it->second;
        EXPECT_EQ(cents(c[5]), row[1]);
        EXPECT_EQ(std::stoll(c[3]), sql("SELECT " + weeks() + countedLines(row[0], periods)));
        EXPECT_EQ(std::stoll(c[4]) * 100, sql("SELECT SUM(d.RegHours + d.OvtHours + d.PremiumHours)" + countedLines(row[0], periods)));
        EXPECT_EQ(c[6], "0.00");
        wages += row[1];
        unemployment += row[2];
        // Disability wages: what was withheld over the state's rate.
        disability += sql("SELECT COALESCE(SUM(CAST(ROUND(p.Q2DisabilityUser * 10000.0 / s.SDIRate) AS INTEGER)), 0) FROM "
                          "PRPRIORS p JOIN PRSTATE s ON s.StateID = p.StateID WHERE s.SDIRate <> 0 AND p.EarningsYear = "
                          "2025 AND p.EmployeeID = " + std::to_string(row[0]));
    }
    EXPECT_EQ(l.employees.size(), 4u);
    EXPECT_EQ(l.totals.at("Total Wages:"), wages);
    EXPECT_EQ(l.totals.at("Unemployment Insurance Taxable Wages:"), unemployment);
    EXPECT_EQ(l.totals.at("Disability Insurance Taxable Wages:"), disability);
    EXPECT_GT(disability, 0);
    ASSERT_EQ(printer->jobs.size(), 1u);
    EXPECT_NE(printer->jobs[0].pages[0].findText("Calculate Wages for: All States"), nullptr);
    EXPECT_EQ(s.GLOBALRESPONSE, RequestCompleted);
}

// A state's quarter holds the wages charged to its unemployment: the Oregon hourly employee's Oklahoma
// days of the W-2 company's last week (he has no Oklahoma state row), which his lines charge to Oregon's
// unemployment, are in Oregon's quarter and not in Oklahoma's, where the Oklahoma employee is with the
// gross of his posted lines.
struct UnemploymentOfAStateWithoutRow : Unemployment {
    UnemploymentOfAStateWithoutRow() : Unemployment(testing::w2co::w2CompanyWithOklahomaWeek()) {}
};

TEST_F(UnemploymentOfAStateWithoutRow, DaysWorkedInAStateForAnothersUnemploymentAreInThatStatesQuarter)
{
    namespace co = testing::w2co;
    const auto quarterOf = [&](const char* state) {
        return run(definition([state](PRLIMITS& d) {
            d.W2YEAR = 2025;
            d.QUARTER = 4;
            d.JobFrom = state;
            d.DATEFROM = Date::fromYmd(2025, 10, 1);
            d.DATETO = Date::fromYmd(2025, 12, 31);
        }));
    };
    const std::string paid = " FROM PRDETAIL d JOIN PRTRANS t ON t.TransID = d.TransID WHERE t.Paid <> 0 AND "
                             "t.CheckDate BETWEEN " + day(2025, 10, 1) + " AND " + day(2025, 12, 31) + " AND ";
    const auto wages = [&](const std::string& stateOfLine, const char* state, long long employee) {
        return sql("SELECT COALESCE(SUM(d.StateWages), 0)" + paid + "UPPER(" + stateOfLine + ") = '" + state +
                   "' AND t.EmployeeID = " + std::to_string(employee));
    };
    const std::string charged = "COALESCE(NULLIF(TRIM(d.UnempState), ''), d.State)";
    const long long bell = co::workedInOklahoma, carter = co::oklahomaSalaried;
    ASSERT_GT(wages("d.State", co::oklahoma, bell), 0);
    ASSERT_EQ(wages(charged, co::oklahoma, bell), 0);
    ASSERT_GT(wages(charged, co::oklahoma, carter), 0);

    const Lines oklahoma = quarterOf(co::oklahoma);
    EXPECT_EQ(oklahoma.employees.count(nameOf(bell)), 0u);
    ASSERT_EQ(oklahoma.employees.size(), 1u);
    ASSERT_EQ(oklahoma.employees.count(nameOf(carter)), 1u);
    EXPECT_EQ(cents(oklahoma.employees.at(nameOf(carter))[5]), wages(charged, co::oklahoma, carter));
    EXPECT_EQ(oklahoma.totals.at("Total Wages:"), wages(charged, co::oklahoma, carter));

    const Lines oregon = quarterOf("OR");
    ASSERT_EQ(oregon.employees.count(nameOf(bell)), 1u);
    EXPECT_EQ(cents(oregon.employees.at(nameOf(bell))[5]), wages(charged, "OR", bell));
}

// The same days charged to Oklahoma's unemployment: the Oregon hourly employee, with Oklahoma's year row
// and no Oklahoma state row, is in Oklahoma's quarter beside the Oklahoma employee, each with the gross of
// his lines charged there, and the totals are theirs.
struct UnemploymentOfAStateWithoutRowChargedThere : Unemployment {
    UnemploymentOfAStateWithoutRowChargedThere() : Unemployment(testing::w2co::w2CompanyWithOklahomaChargedWeek()) {}
};

TEST_F(UnemploymentOfAStateWithoutRowChargedThere, DaysChargedToAStateWithoutItsRowAreInThatStatesQuarter)
{
    namespace co = testing::w2co;
    const long long bell = co::workedInOklahoma, carter = co::oklahomaSalaried;
    ASSERT_EQ(sql("SELECT COUNT(*) FROM PREMPS WHERE UPPER(StateID) = 'OK' AND EmployeeID = " + std::to_string(bell)), 0);
    // An employee's lines of the quarter's paid checks charged to Oklahoma's unemployment.
    const auto charged = [&](const char* column, long long employee) {
        return sql("SELECT COALESCE(SUM(d." + std::string(column) + "), 0) FROM PRDETAIL d JOIN PRTRANS t ON t.TransID = "
                   "d.TransID WHERE t.Paid <> 0 AND t.CheckDate BETWEEN " + day(2025, 10, 1) + " AND " +
                   day(2025, 12, 31) + " AND UPPER(COALESCE(NULLIF(TRIM(d.UnempState), ''), d.State)) = 'OK' AND "
                   "t.EmployeeID = " + std::to_string(employee));
    };
    ASSERT_GT(charged("StateWages", bell), 0);

    const Lines l = run(definition([](PRLIMITS& d) {
        d.W2YEAR = 2025;
        d.QUARTER = 4;
        d.JobFrom = co::oklahoma;
        d.DATEFROM = Date::fromYmd(2025, 10, 1);
        d.DATETO = Date::fromYmd(2025, 12, 31);
    }));
    ASSERT_EQ(l.employees.size(), 2u);
    for (long long e : {bell, carter}) {
        SCOPED_TRACE(e);
        ASSERT_EQ(l.employees.count(nameOf(e)), 1u);
        EXPECT_EQ(cents(l.employees.at(nameOf(e))[5]), charged("StateWages", e));
    }
    EXPECT_EQ(l.totals.at("Total Wages:"), charged("StateWages", bell) + charged("StateWages", carter));
    EXPECT_EQ(l.totals.at("Unemployment Insurance Taxable Wages:"),
              charged("StateUnempWages", bell) + charged("StateUnempWages", carter));
}

// A range of pay-period ending dates takes everything from the pay lines: the January range holds the
// void, which with its reversal adds no wages, hours or week.
TEST_F(Unemployment, ADateRangeTakesThePayLinesAndTheVoidAddsNothing)
{
    const auto id = definition([](PRLIMITS& d) {
        d.PRINTINACTIVE = 2;
        d.W2YEAR = 2025;
        d.DATEFROM = Date::fromYmd(2025, 1, 1);
        d.DATETO = Date::fromYmd(2025, 1, 31);
        d.JobFrom = "OR";
    });
    const Lines l = run(id);
    const std::string range = "d.RecordType <> 5 AND d.UnempState = 'OR' AND d.PeriodEndDate BETWEEN " + day(2025, 1, 1) +
                              " AND " + day(2025, 1, 31);
    long long total = 0;
    for (long long e : {year::salariedOregon, year::hourlyOregon}) {
        SCOPED_TRACE(e);
        const auto it = l.employees.find(nameOf(e));
        ASSERT_NE(it, l.employees.end());
        const long long pay = sql("SELECT SUM(d.RegEarnings + d.OvtEarnings + d.PremiumEarnings + d.Amount)" + countedLines(e, range));
        EXPECT_EQ(cents(it->second[5]), pay);
        EXPECT_EQ(std::stoll(it->second[3]), sql("SELECT " + weeks() + countedLines(e, range)));
        total += pay;
    }
    // The voided employee worked the four other Fridays of January.
    EXPECT_EQ(std::stoll(l.employees.at(nameOf(year::voidedEmployee))[3]), 4);
    EXPECT_EQ(l.employees.size(), 2u);
    EXPECT_EQ(l.totals.at("Total Wages:"), total);
    EXPECT_EQ(l.totals.at("Unemployment Insurance Taxable Wages:"),
              sql("SELECT SUM(d.StateUnempWages) FROM PRDETAIL d JOIN PRTRANS t ON t.TransID = d.TransID WHERE "
                  "t.Voided = 0 AND " + range));
}

// An employee whose wages come to nothing is not printed and adds nothing to any total; a user who may not
// see executives gets none and the parameter line saying so.
TEST_F(Unemployment, WhatIsNotPrintedAddsNothing)
{
    // Reported figures a clerk typed in the state figures form: no gross in the quarter, but unemployment
    // wages left over from a correction.
    Alias<PRPRIORS> p(s);
    p.EmployeeID = year::hourlyCalifornia;
    p.StateID = "CA";
    p.EarningsYear = 2025;
    ASSERT_EQ(get(p, PRPS::KEYEMPLOYEESTATEYEAR), err::None);
    p.Q3StateGrossUser = Decimal(0);
    p.Q3UnemploymentWagesUser = Decimal("500.00");
    ASSERT_EQ(put(p), err::None);
    Alias<PREMP> e(s);
    e.EmployeeID = year::salariedCalifornia;
    ASSERT_EQ(get(e, PRE::KEYEMPLOYEEID), err::None);
    e.Executive = 1;
    ASSERT_EQ(put(e), err::None);
    userRights(s).EXECPR = 0;

    const auto id = definition([](PRLIMITS& d) {
        d.PRINTINACTIVE = 1;
        d.W2YEAR = 2025;
        d.QUARTER = 3;
        d.DATEFROM = Date::fromYmd(2025, 7, 1);
        d.DATETO = Date::fromYmd(2025, 9, 30);
    });
    const Lines l = run(id);
    EXPECT_EQ(l.employees.count(nameOf(year::hourlyCalifornia)), 0u);
    EXPECT_EQ(l.employees.count(nameOf(year::salariedCalifornia)), 0u);
    EXPECT_EQ(l.employees.size(), 2u);
    EXPECT_EQ(l.totals.at("Unemployment Insurance Taxable Wages:"),
              sql("SELECT SUM(Q3UnemploymentWagesUser) FROM PRPRIORS WHERE EarningsYear = 2025 AND StateID = 'OR'"));
    ASSERT_EQ(printer->jobs.size(), 1u);
    EXPECT_NE(printer->jobs[0].pages[0].findText(std::string(kExecutivesExcluded)), nullptr);
    EXPECT_NE(printer->jobs[0].pages[0].findText("Dates: 07/01/25 TO 09/30/25"), nullptr);
}

// The form: a new definition is this year's first quarter; a quarter chosen takes the definition's year;
// entering the Ending Date proposes the quarter's end; no Beginning Date, no save; Load Defaults empties
// the year and the dates. The list prints nothing without a Beginning Date.
TEST_F(Unemployment, TheFormKeepsTheQuarterInTheDefinitionsYear)
{
    auto dates = [&](std::uint32_t id) {
        return db.numbers("SELECT W2YEAR, DATEFROM, DATETO, QUARTER FROM PRLIMITS WHERE LimitID = " + std::to_string(id))[0];
    };
    ui.on("BrowseUnempLimits").press("&Add").press("Close");
    ui.on("UpdateUnempLimits")
        .check([](Window& w) {
            EXPECT_EQ(w.control("?PRLIM:W2YEAR").display(), "2026");
            EXPECT_EQ(w.control("?PRLIM:DATEFROM").display(), "01/01/26");
            EXPECT_EQ(w.control("?PRLIM:DATETO").display(), "03/31/26");
        })
        .type("?PRLIM:REPORTTITLE", "Fourth")
        .type("?PRLIM:W2YEAR", "2019")
        .choose("?PRLIM:QUARTER", "4")
        .press("?OK");
    callProcedure(s, "BROWSEUNEMPLIMITS@F");
    ui.done();
    const auto added = static_cast<std::uint32_t>(
        db.numbers("SELECT LimitID FROM PRLIMITS WHERE Report = 'Unemployment' AND ReportTitle = 'Fourth'")[0][0]);
    EXPECT_EQ(dates(added), (std::vector<long long>{2019, Date::fromYmd(2019, 10, 1).dayNumber(),
                                                    Date::fromYmd(2019, 12, 31).dayNumber(), 4}));

    struct Case {
        int fromY, fromM, fromD, toY, toM, toD;
    } proposals[] = {{2023, 12, 15, 2024, 2, 29}, {2024, 12, 15, 2025, 2, 28}, {2023, 2, 15, 2023, 4, 30}};
    for (const Case& c : proposals) {
        SCOPED_TRACE(c.fromY * 100 + c.fromM);
        s.buffer<PRLIMITS>().LimitID = added;
        ASSERT_EQ(get(s, PRLIM::KEYLIMITID), err::None);
        ui.on("UpdateUnempLimits")
            .choose("?PRLIM:PRINTINACTIVE", "2")
            .type("?PRLIM:DATEFROM", format(Date::fromYmd(c.fromY, c.fromM, c.fromD), "@d1"))
            .focus("?PRLIM:DATETO")
            .press("?OK");
        s.GLOBALREQUEST = ChangeRecord;
        UpdateUnempLimits(s);
        ui.done();
        EXPECT_EQ(dates(added)[2], Date::fromYmd(c.toY, c.toM, c.toD).dayNumber());
    }

    // Load Defaults leaves no Beginning Date: OK is refused, the list will not print it.
    s.buffer<PRLIMITS>().LimitID = added;
    ASSERT_EQ(get(s, PRLIM::KEYLIMITID), err::None);
    ui.expectMessage("Confirm Loading Default Limits", "Are you sure you want to replace the displayed|limits with "
                                                       "default limits?");
    ui.expectMessage("NOTE...", "You may not proceed until you enter a 'Quarter Beginning Date'");
    ui.on("UpdateUnempLimits").press("?DEFAULTS").press("?OK").press("Cancel");
    s.GLOBALREQUEST = ChangeRecord;
    UpdateUnempLimits(s);
    ui.done();
    const auto empty = definition([](PRLIMITS& d) { d.ReportTitle = "No Dates"; });
    ui.expectMessage("NOTE...", "You may not proceed until you enter a 'Quarter Beginning Date'");
    s.REPORTFILTER = std::to_string(empty);
    callProcedure(s, "PRINTUNEMP@F");
    ui.done();
    EXPECT_TRUE(printer->jobs.empty());
    EXPECT_EQ(s.GLOBALRESPONSE, RequestCancelled);
}

} // namespace
} // namespace tespr::unemployment_test
