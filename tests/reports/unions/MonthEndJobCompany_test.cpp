// The month-end union reports on the job company: two unions (7 with its journeyman and apprentice tables,
// 300 with its laborer table), a week across the month end and the laborer's void, all posted by the real
// posting. Every fringe, employee and table total of the detail report and every employee line and amount
// due of the summary is checked against sums made here in SQL over PRUNTRAN and the posted lines; the two
// reports of one definition give the same grand contribution; the unions and dates select as stored.
#include <gtest/gtest.h>

#include <map>
#include <tuple>

#include "core/library/Library.h"
#include "platform/session/Session.h"
#include "tests/reports/unions/UnionFixture.h"
#include "tests/support/SqlText.h"

namespace tespr::uniontests {
namespace {

namespace jobs = testing::jobs;

struct JobCompanyReports : ::testing::Test, UnionCompany {
    JobCompanyReports() : UnionCompany(jobs::copyOfJobCompany()) {}

    ULong definitionOf(const char* format, std::function<void(PRLIMITS&)> limits = {})
    {
        return definition(UnionFamily::MonthEnd, "Job month", [&](PRLIMITS& d) {
            d.REPORTTYPE = format;
            if (limits)
                limits(d);
        });
    }
    // The selected union transactions as SQL reads them, joined to their checks.
    std::string of(const std::string& where = "1") const
    {
        return " FROM PRUNTRAN u JOIN PRTRANS t ON t.TransID = u.TRANSID WHERE " + where;
    }
    // A check's wages on a table, each check once, as both reports count them.
    Decimal wages(const std::string& what, UShort table, UShort employee, const std::string& where = "1")
    {
        return sql("SELECT COALESCE(SUM(" + what + "), 0) FROM PRDETAIL d WHERE d.FRTable = " + std::to_string(table) +
                   " AND d.TransID IN (SELECT u.TRANSID" + of(where) + " AND u.UnionID = " + std::to_string(table) +
                   " AND u.EMPLOYEEID = " + std::to_string(employee) + ")");
    }
};


// The detail report's totals by the union and table headings above them: fringe totals (with the employee
// whose totals follow them), employee totals and table totals.
struct DetailTotals {
    std::map<std::tuple<UShort, UShort, std::string>, std::vector<std::string>> fringes;   // table, employee, label
    std::map<std::pair<UShort, UShort>, std::vector<std::string>> employees;             // table, employee
    std::map<UShort, std::vector<std::string>> tables;
    std::vector<std::string> grand;
};
DetailTotals readDetail(const Rows& rows)
{
    DetailTotals out;
    UShort table = 0;
    std::vector<std::vector<std::string>> pending;
    for (const auto& r : rows) {
        if (r.size() == 1 && r[0].starts_with("Table: "))
            table = UShort(std::stoi(r[0].substr(7)));
        if (r.size() < 3)
            continue;
        const std::string& label = r[2];
        if (label.starts_with("Employee (")) {
            const UShort employee = UShort(std::stoi(label.substr(10)));
            out.employees[{table, employee}] = r;
            for (const auto& f : pending)
                out.fringes[{table, employee, f[2]}] = f;
            pending.clear();
        } else if (label.ends_with(" Totals:") && label.starts_with("Table ")) {
            out.tables[table] = r;
        } else if (label == "Grand Totals:") {
            out.grand = r;
        } else if (label.ends_with(" Totals:") && !label.starts_with("Union ")) {
            pending.push_back(r);
        }
    }
    return out;
}

TEST_F(JobCompanyReports, TheDetailReportsTotalsAreTheSumsOfTheUnionTransactionsAndTheirChecks)
{
    const Rows rows = exported(PrintPRUnionReport, definitionOf("D"));
    EXPECT_TRUE(rowWith(rows, 0, "Union: 7 Local 7 Carpenters"));
    EXPECT_TRUE(rowWith(rows, 0, "Union: 300 Local 300 Laborers"));
    const DetailTotals t = readDetail(rows);
    ASSERT_FALSE(t.fringes.empty());
    // Every (table, employee, fringe) that has union transactions has its total, and the contribution is theirs.
    for (const auto& [at, row] : t.fringes) {
        const auto& [table, employee, label] = at;
        SCOPED_TRACE(std::to_string(table) + "/" + std::to_string(employee) + " " + label);
        const std::string name = label.substr(0, label.size() - std::string(" Totals:").size());
        EXPECT_EQ(row.back(), amountText(sql("SELECT SUM(u.AMOUNT)" +
                                             of("u.UnionID = " + std::to_string(table) + " AND u.EMPLOYEEID = " +
                                                std::to_string(employee) + " AND CAST(u.FringeID AS INTEGER) = "
                                                "(SELECT FRINGEID FROM PRFRINGE WHERE Description = " + sqlText(name) + ")"))));
    }
    EXPECT_EQ(t.employees.size(), std::size_t(sql("SELECT COUNT(*) * 100 FROM (SELECT DISTINCT UnionID, EMPLOYEEID "
                                                  "FROM PRUNTRAN)").toInt()));
    for (const auto& [at, row] : t.employees) {
        const auto& [table, employee] = at;
        SCOPED_TRACE(std::to_string(table) + "/" + std::to_string(employee));
        const std::string mine = "u.UnionID = " + std::to_string(table) + " AND u.EMPLOYEEID = " + std::to_string(employee);
        // Hours from the union transactions and earnings from the checks, a check once.
        EXPECT_EQ(row[5], amountText(sql("SELECT SUM(h) FROM (SELECT MAX(u.REGULARHOURS) h" + of(mine) + " GROUP BY u.TRANSID)")));
        EXPECT_EQ(row[8], amountText(sql("SELECT SUM(h) FROM (SELECT MAX(u.OVERTIMEHOURS + u.PREMIUMHOURS) h" + of(mine) +
                                         " GROUP BY u.TRANSID)")));
        EXPECT_EQ(row[10], amountText(wages(kEarnings, table, employee)));
        EXPECT_EQ(row[11], amountText(sql("SELECT SUM(u.AMOUNT)" + of(mine))));
    }
    for (const auto& [table, row] : t.tables)
        EXPECT_EQ(row.back(), amountText(sql("SELECT SUM(u.AMOUNT)" + of("u.UnionID = " + std::to_string(table))))) << table;
    ASSERT_FALSE(t.grand.empty());
    EXPECT_EQ(t.grand.back(), amountText(sql("SELECT SUM(AMOUNT) FROM PRUNTRAN")));
}

// The summary's employee lines and amounts due per table and fringe against SQL, and its overall amount due
// equal to the detail report's grand contribution, grouped by employee and by fringe alike.
TEST_F(JobCompanyReports, TheSummaryMatchesThePostedLinesAndBothReportsGiveOneGrandContribution)
{
    const ULong id = definitionOf("S");
    const Rows rows = exported(PrintPRUnionSummary, id);
    UShort table = 0;
    int lines = 0;
    for (const auto& r : rows) {
        if (r.size() == 1 && r[0].starts_with("Table: "))
            table = UShort(std::stoi(r[0].substr(7)));
        if (r.size() != 9 || r[0].empty() || !std::isdigit(static_cast<unsigned char>(r[0][0])))
            continue;
        const UShort employee = UShort(std::stoi(r[0]));
        SCOPED_TRACE(std::to_string(table) + "/" + std::to_string(employee));
        ++lines;
        EXPECT_EQ(r[3], amountText(wages("CASE WHEN " + kWageLine + " THEN d.RegHours ELSE 0 END", table, employee)));
        EXPECT_EQ(r[4], amountText(wages("CASE WHEN " + kWageLine + " THEN d.RegEarnings ELSE d.Amount END", table, employee)));
        EXPECT_EQ(r[5], amountText(wages("CASE WHEN " + kWageLine + " THEN d.OvtHours + d.PremiumHours ELSE 0 END", table, employee)));
        EXPECT_EQ(r[8], amountText(wages(kEarnings, table, employee)));
    }
    EXPECT_EQ(lines, int(sql("SELECT COUNT(*) * 100 FROM (SELECT DISTINCT UnionID, EMPLOYEEID FROM PRUNTRAN)").toInt()));
    const std::vector<std::string>* overall = nullptr;
    for (const auto& r : rows)
        if (r.size() == 3 && r[1] == "Total:")
            overall = &r;
    ASSERT_TRUE(overall);
    EXPECT_EQ(overall->at(2), amountText(sql("SELECT SUM(AMOUNT) FROM PRUNTRAN")));
    for (const char* grouping : {"E", "F"}) {
        Alias<PRLIMITS> d(s);
        d.LimitID = id;
        ASSERT_EQ(get(d, PRLIM::KEYLIMITID), err::None);
        d.REPORTTYPE = "D";
        d.PRINTORDER = grouping;
        ASSERT_EQ(put(d), err::None);
        const Rows detail = exported(PrintPRUnionReport, id);
        const auto* grand = rowWith(detail, 2, "Grand Totals:");
        ASSERT_TRUE(grand) << grouping;
        EXPECT_EQ(grand->back(), overall->at(2)) << grouping;
    }
}

// Unions by range and list, and the month's end by period end dates and by check dates: each grand
// contribution is the SQL sum of the union transactions the selection takes (the void's pair together).
TEST_F(JobCompanyReports, UnionsAndDatesSelectAsStored)
{
    const Date monthEnd = Date::fromYmd(jobs::year, jobs::monthEndWeekMonth, jobs::monthEndWeekDay);
    const Date february = Date::fromYmd(jobs::year, 2, 1), march = Date::fromYmd(jobs::year, 3, 1) - 1;
    const std::string laborers = "u.UnionID IN (SELECT TABLEID FROM PRUNTABL WHERE CAST(UNIONID AS INTEGER) = 300)";
    struct Case {
        const char* name;
        std::function<void(PRLIMITS&)> limits;
        std::vector<long> unions;
        std::string where;
    } cases[] = {
        {"the laborers by range", [](PRLIMITS& d) { d.SELECTEDFP = 1; d.FPFROM = 300; d.FPTO = 300; }, {}, laborers},
        {"the carpenters by list", [](PRLIMITS& d) { d.SELECTEDFP = 2; }, {jobs::carpentersUnion}, "NOT (" + laborers + ")"},
        {"the month-end week by period end", [&](PRLIMITS& d) {
             d.SELECTEDDATES = 1; d.Groups = "Period End Date"; d.DATEFROM = monthEnd; d.DATETO = monthEnd; },
         {}, "t.PeriodEndDate = " + std::to_string(monthEnd.dayNumber())},
        {"February's checks", [&](PRLIMITS& d) {
             d.SELECTEDDATES = 1; d.Groups = "Check Date"; d.DATEFROM = february; d.DATETO = march; },
         {}, "t.CheckDate BETWEEN " + std::to_string(february.dayNumber()) + " AND " + std::to_string(march.dayNumber())},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        const ULong id = definitionOf("D", k.limits);
        for (long u : k.unions)
            member(id, "UnionID", u);
        const Decimal expected = sql("SELECT SUM(u.AMOUNT)" + of(k.where));
        ASSERT_FALSE(expected.isZero());
        const Rows detail = exported(PrintPRUnionReport, id);
        const auto* grand = rowWith(detail, 2, "Grand Totals:");
        ASSERT_TRUE(grand);
        EXPECT_EQ(grand->back(), amountText(expected));
        const Rows summary = exported(PrintPRUnionSummary, id);
        const std::vector<std::string>* overall = nullptr;
        for (const auto& r : summary)
            if (r.size() == 3 && r[1] == "Total:")
                overall = &r;
        ASSERT_TRUE(overall);
        EXPECT_EQ(overall->at(2), amountText(expected));
    }
}

} // namespace
} // namespace tespr::uniontests
