// The Weekly Union Report of the reporting company's first pay week, in which the carpenter has three
// counted checks (her voucher, her handwritten check and its void's reversal). Two more unions with a table
// each take two of her voucher's lines (the union table of a posted line, as the union transaction window
// rewrites it), so that she works under three unions; and employee-paid union transactions on two of her
// checks (kept by hand, as the union transaction window adds them: the posted fringes are all employer
// paid) give her dues. Each union's and the grand figures are checked against sums made here in SQL.
#include "tests/reports/unions/UnionListingFixture.h"

#include <map>
#include <set>

#include "suite/tesdata/PREMP.h"

namespace tespr::unionlistingtests {
namespace {

struct WeeklyTest : ::testing::Test, ListingCompany {
    Date week;
    WeeklyTest()
    {
        setUp("INSERT INTO PRUNHD (RECORDID, UNIONID, Description) VALUES (2, 12, 'Local 12 Laborers'), (3, 13, 'Local 13 Finishers');"
              "INSERT INTO PRUNTABL (UNIONID, TABLEID, Description, JobID) VALUES ('12', 2, 'Laborers', ''), ('13', 3, 'Finishers', '');"
              "UPDATE PRDETAIL SET FRTable = 2 WHERE TransID = 1 AND GLAccount = '5100';"
              "UPDATE PRDETAIL SET FRTable = 3 WHERE TransID = 1 AND DetailType = 'Job' AND OvtHours > 0 AND RegHours = 0;"
              "INSERT INTO PRUNTRAN (RECORDID, TRANSID, EMPLOYEEID, UnionID, FringeID, POSTINGDATE, AMOUNT, PAIDBY)"
              " SELECT 100, 1, 101, 1, '1', PeriodEndDate, 2500, 'Employee' FROM PRTRANS WHERE TransID = 1;"
              "INSERT INTO PRUNTRAN (RECORDID, TRANSID, EMPLOYEEID, UnionID, FringeID, POSTINGDATE, AMOUNT, PAIDBY)"
              " SELECT 101, 4, 101, 1, '2', PeriodEndDate, 1000, 'Employee' FROM PRTRANS WHERE TransID = 4;"
              "INSERT INTO PRUNTRAN (RECORDID, TRANSID, EMPLOYEEID, UnionID, FringeID, POSTINGDATE, AMOUNT, PAIDBY)"
              " SELECT 102, 1, 101, 2, '1', PeriodEndDate, 700, 'Employee' FROM PRTRANS WHERE TransID = 1;"
              "UPDATE PREMP SET SSN = 123456789 WHERE EmployeeID = 101");
        week = Date(std::int32_t(sql("SELECT PeriodEndDate FROM PRTRANS WHERE TransID = 1", 0).toInt()));
    }
    ULong weekly(std::function<void(PRLIMITS&)> more = {})
    {
        return definition(UnionFamily::Weekly, [&](PRLIMITS& d) {
            d.DATEFROM = week;
            if (more)
                more(d);
        });
    }
    std::string checks() const
    {
        return "SELECT TransID FROM PRTRANS WHERE Paid <> 0 AND PeriodEndDate = " + std::to_string(week.dayNumber());
    }
    std::string tablesOf(int unionNo) const
    {
        return "SELECT TABLEID FROM PRUNTABL WHERE CAST(UNIONID AS INTEGER) = " + std::to_string(unionNo);
    }
    std::string linesOf(int unionNo) const
    {
        return "FROM PRDETAIL WHERE TransID IN (" + checks() + ") AND RegRate <> 0 AND FRTable IN (" + tablesOf(unionNo) + ")";
    }
    // The 401(k) (box 12 "D" or "401" in the name) of the checks given.
    Decimal k401(const std::string& checkIds)
    {
        return sql("SELECT COALESCE(SUM(d.AMOUNT), 0) FROM PRTDED d JOIN PRDED p ON p.DEDNUMBER = d.DedNumber "
                   "WHERE (p.BOX12CODE = 'D' OR p.DESCRIPTION LIKE '%401%') AND d.TransID IN (" + checkIds + ")");
    }
};

TEST_F(WeeklyTest, EachUnionsFiguresAreTheSumsOfItsLinesDuesAndFourOhOneK)
{
    const Rows rows = exported(weekly([](PRLIMITS& d) { d.INCLUDEOTHER = 1; }), PrintPRWeeklyUnionSummary);
    ASSERT_GE(rows.size(), 4u);
    EXPECT_EQ(rows[1], std::vector<std::string>{"Weekly Union Report"});
    EXPECT_EQ(rows[3], (std::vector<std::string>{"Employee", "", "Social Security", "Pay Rate", "Reg Hours", "Ovt Hours",
                                                 "Prem Hours", "Gross Wages", "Union Dues", "401(k)"}));
    std::map<std::string, std::vector<std::string>> totals;
    std::vector<std::string> grand;
    std::vector<std::vector<std::string>> details;
    for (const auto& r : rows) {
        if (r.size() == 10 && r[1].rfind("Totals for ", 0) == 0)
            totals[r[1].substr(11)] = r;
        if (r.size() == 10 && r[1] == "Grand Totals")
            grand = r;
        if (r.size() == 10 && r[0] == std::to_string(carpenter))
            details.push_back(r);
    }
    const std::pair<int, const char*> unions[] = {{7, "Local 7 Carpenters"}, {12, "Local 12 Laborers"}, {13, "Local 13 Finishers"}};
    ASSERT_EQ(totals.size(), 3u);
    ASSERT_EQ(details.size(), 3u) << "the carpenter once under each union";
    Decimal reg, ovt, wages, dues;
    for (std::size_t i = 0; i < 3; ++i) {
        const auto& [unionNo, name] = unions[i];
        SCOPED_TRACE(name);
        ASSERT_TRUE(totals.count(name));
        const auto& t = totals[name];
        // Hours worked: the per diem's days and the travel item's hours are units of pay, not hours.
        const Decimal r = sql("SELECT COALESCE(SUM(CASE WHEN RecordType IN (1, 2) THEN RegHours ELSE 0 END), 0) " + linesOf(unionNo));
        const Decimal o = sql("SELECT COALESCE(SUM(CASE WHEN RecordType IN (1, 2) THEN OvtHours ELSE 0 END), 0) " + linesOf(unionNo));
        const Decimal w = sql("SELECT COALESCE(SUM(RegEarnings + OvtEarnings + PremiumEarnings), 0) " + linesOf(unionNo));
        // Dues: the employee-paid union transactions of every counted check, on the union's tables.
        const Decimal d = sql("SELECT COALESCE(SUM(AMOUNT), 0) FROM PRUNTRAN WHERE PAIDBY = 'Employee' AND TRANSID IN (" +
                              checks() + ") AND UnionID IN (" + tablesOf(unionNo) + ")");
        // 401(k): the whole 401(k) of every counted check with a line under the union.
        const Decimal k = k401("SELECT DISTINCT TransID " + linesOf(unionNo));
        EXPECT_EQ(t[4], amountText(r));
        EXPECT_EQ(t[5], amountText(o));
        EXPECT_EQ(t[7], amountText(w));
        EXPECT_EQ(t[8], amountText(d));
        EXPECT_EQ(t[9], amountText(k));
        EXPECT_EQ(details[i][8], amountText(d));
        EXPECT_EQ(details[i][9], amountText(k));
        EXPECT_EQ(details[i][2], "XXX-XX-6789");
        reg += r;
        ovt += o;
        wages += w;
        dues += d;
    }
    // The carpenter's dues came from two checks of the week, her voucher and her handwritten check.
    EXPECT_EQ(totals["Local 7 Carpenters"][8], amountText(Decimal::fromParts(3500, 2)));
    ASSERT_EQ(grand.size(), 10u) << "three unions give grand totals";
    EXPECT_EQ(grand[4], amountText(reg));
    EXPECT_EQ(grand[5], amountText(ovt));
    EXPECT_EQ(grand[7], amountText(wages));
    EXPECT_EQ(grand[8], amountText(dues));
    // Her voucher's 401(k) stands under all three unions but counts once in the grand total.
    EXPECT_EQ(grand[9], amountText(k401("SELECT DISTINCT TransID FROM PRDETAIL WHERE TransID IN (" + checks() +
                                        ") AND RegRate <> 0 AND FRTable <> 0")));
    EXPECT_NE(grand[9], amountText(k401("SELECT DISTINCT TransID " + linesOf(7)) + k401("SELECT DISTINCT TransID " + linesOf(12))));
    // The executive is skipped for a clerk without the right, and said so.
    const auto params = reportParameters(rows);
    EXPECT_EQ(params.at(0), "Payroll > Unions > Print Weekly Union Reports");
    EXPECT_EQ(params.at(2), "Period End Date: " + trim(format(week, "@d01")));
    EXPECT_EQ(params.back(), "One Executive Employee was Skipped");
}

TEST_F(WeeklyTest, AUnionListPrintsItsUnionsWithRateLinesAndNoGrandTotalsForTwo)
{
    const ULong id = weekly([](PRLIMITS& d) { d.SELECTEDFP = 2; });
    member(id, "UnionID", 7);
    member(id, "UnionID", 13);
    const Rows rows = exported(id, PrintPRWeeklyUnionSummary);
    // Union 7: the carpenter's first rate line with her name, her further rates as rate lines, a blank line,
    // the totals; then two empty lines and the next union's name.
    std::size_t at = 4;
    ASSERT_GT(rows.size(), at);
    EXPECT_EQ(rows[at].at(0), std::to_string(carpenter));
    EXPECT_EQ(rows[at].at(2), "123-45-6789");
    std::set<std::string> rates{rows[at].at(3)};
    for (++at; at < rows.size() && rows[at].size() == 8; ++at) {
        EXPECT_EQ((std::vector<std::string>(rows[at].begin(), rows[at].begin() + 3)), (std::vector<std::string>{"", "", ""}));
        rates.insert(rows[at][3]);
    }
    std::set<std::string> expected;
    for (const char* rate : {"46.50", "45.00", "18.50", "40.25"})
        if (!sql(std::string("SELECT COUNT(*) ") + linesOf(7) + " AND ABS(RegRate - " + rate + ") < 0.001").isZero())
            expected.insert(rate);
    EXPECT_EQ(rates, expected) << "one rate line per regular rate";
    ASSERT_LT(at + 5, rows.size());
    EXPECT_EQ(rows[at], std::vector<std::string>{""});
    EXPECT_EQ(rows[at + 1].at(1), "Totals for Local 7 Carpenters");
    EXPECT_EQ(rows[at + 2], std::vector<std::string>{""});
    EXPECT_EQ(rows[at + 3], std::vector<std::string>{""});
    EXPECT_EQ(rows[at + 4], std::vector<std::string>{"Local 13 Finishers"});
    for (const auto& r : rows)
        EXPECT_NE(r.size() > 1 ? r[1] : "", "Grand Totals") << "two unions give no grand totals";
    EXPECT_EQ(reportParameters(rows).at(3), "Unions: (7) Local 7 Carpenters (13) Local 13 Finishers");
}

TEST_F(WeeklyTest, LandscapeTurnsThePageAndSpreadsTheColumns)
{
    const auto portrait = printed(weekly(), PrintPRWeeklyUnionSummary);
    const auto landscape = printed(weekly([](PRLIMITS& d) { d.ORIENTATION = "L"; }), PrintPRWeeklyUnionSummary);
    ASSERT_FALSE(portrait.empty());
    ASSERT_FALSE(landscape.empty());
    EXPECT_LT(portrait[0].width, portrait[0].height);
    EXPECT_GT(landscape[0].width, landscape[0].height);
    const report::TextItem* up = portrait[0].findText("Union Dues");
    const report::TextItem* across = landscape[0].findText("Union Dues");
    ASSERT_TRUE(up && across);
    EXPECT_GT(across->x, up->x);
}

TEST_F(WeeklyTest, AnotherWeekPrintsOneTotalsLineOfZeros)
{
    const Rows rows = exported(weekly([this](PRLIMITS& d) { d.DATEFROM = week + 1; }), PrintPRWeeklyUnionSummary);
    ASSERT_GE(rows.size(), 5u);
    EXPECT_EQ(rows[4], (std::vector<std::string>{"", "Totals for ", "", "", "0.00", "0.00", "0.00", "0.00", "0.00", "0.00"}));
}

} // namespace
} // namespace tespr::unionlistingtests
