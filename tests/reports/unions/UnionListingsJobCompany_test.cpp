// The weekly union report and the union transaction listing on the job company: two unions with their
// tables, weekly pay across a month's end and the void of the laborer's check of 5 February, all posted by
// the real posting. Each week's union totals (hours, wages, dues and 401(k))
// against sums made here in SQL over the posted lines and union transactions; the listing's transactions
// and amounts against the union transaction rows.
#include "tests/reports/unions/UnionListingFixture.h"

#include <map>

namespace tespr::unionlistingtests {
namespace {

using namespace testing::jobs;

struct JobUnionsTest : ::testing::Test, JobListingCompany {
    std::string checksOf(Date week) const
    {
        return "SELECT TransID FROM PRTRANS WHERE Paid <> 0 AND PeriodEndDate = " + std::to_string(week.dayNumber());
    }
    std::string tablesOf(int unionNo) const
    {
        return "SELECT TABLEID FROM PRUNTABL WHERE CAST(UNIONID AS INTEGER) = " + std::to_string(unionNo);
    }
};

TEST_F(JobUnionsTest, EachWeeksUnionTotalsAreTheSumsOfItsPostedLinesAndUnionTransactions)
{
    userRights(s).EXECPR = 1;
    bool voidWeek = false;
    for (auto [month, day] : {std::pair{1, 18}, {1, 25}, {monthEndWeekMonth, monthEndWeekDay}, {lastWeekMonth, lastWeekDay}}) {
        const Date week = Date::fromYmd(year, month, day);
        SCOPED_TRACE(format(week, "@d1"));
        const Rows rows = exported(definition(UnionFamily::Weekly, [&](PRLIMITS& d) { d.DATEFROM = week; }),
                                   PrintPRWeeklyUnionSummary);
        std::map<std::string, std::vector<std::string>> totals;
        for (const auto& r : rows)
            if (r.size() == 10 && r[1].rfind("Totals for ", 0) == 0)
                totals[r[1].substr(11)] = r;
        for (auto [unionNo, name] : {std::pair{int(carpentersUnion), "Local 7 Carpenters"}, {int(laborersUnion), "Local 300 Laborers"}}) {
            const std::string lines = "FROM PRDETAIL WHERE TransID IN (" + checksOf(week) + ") AND RegRate <> 0 AND FRTable IN (" +
                                      tablesOf(unionNo) + ")";
            if (sql("SELECT COUNT(*) " + lines, 0).isZero()) {
                EXPECT_FALSE(totals.count(name)) << name << " worked no line this week";
                continue;
            }
            SCOPED_TRACE(name);
            ASSERT_TRUE(totals.count(name));
            const auto& t = totals[name];
            // Hours worked only: the pay package's per diem days and travel hours are units of pay.
            EXPECT_EQ(t[4], amountText(sql("SELECT SUM(CASE WHEN RecordType IN (1, 2) THEN RegHours ELSE 0 END) " + lines)));
            EXPECT_EQ(t[5], amountText(sql("SELECT SUM(CASE WHEN RecordType IN (1, 2) THEN OvtHours ELSE 0 END) " + lines)));
            EXPECT_EQ(t[7], amountText(sql("SELECT SUM(RegEarnings + OvtEarnings + PremiumEarnings) " + lines)));
            const Decimal d = sql("SELECT COALESCE(SUM(AMOUNT), 0) FROM PRUNTRAN WHERE PAIDBY = 'Employee' AND TRANSID IN (" +
                                  checksOf(week) + ") AND UnionID IN (" + tablesOf(unionNo) + ")");
            EXPECT_EQ(t[8], amountText(d));
            EXPECT_EQ(t[9], amountText(sql("SELECT COALESCE(SUM(d.AMOUNT), 0) FROM PRTDED d JOIN PRDED p ON p.DEDNUMBER = d.DedNumber "
                                           "WHERE (p.BOX12CODE = 'D' OR p.DESCRIPTION LIKE '%401%') AND d.TransID IN "
                                           "(SELECT DISTINCT TransID " + lines + ")")));
        }
        voidWeek = voidWeek || !sql("SELECT COUNT(*) FROM PRTRANS WHERE Voided <> 0 AND PeriodEndDate = " +
                                    std::to_string(week.dayNumber()), 0).isZero();
    }
    EXPECT_TRUE(voidWeek) << "the void and its reversal fall in one of the weeks";
}

TEST_F(JobUnionsTest, TheListingListsEveryUnionTransactionWithItsAmount)
{
    const Rows rows = exported(definition(UnionFamily::TransactionList), PrintPRUnTran);
    Decimal listed;
    std::size_t count = 0;
    for (std::size_t i = 5; i < rows.size() && !(rows[i].size() == 1 && rows[i][0] == "Report Parameters:"); ++i)
        if (rows[i].size() == 11) {
            ++count;
            listed += Decimal(trim(rows[i][9]).empty() ? std::string("0") : [&] {
                std::string v;
                for (char ch : rows[i][9])
                    if (ch != ',')
                        v += ch;
                return v;
            }());
        }
    EXPECT_EQ(Decimal(long(count)), sql("SELECT COUNT(*) FROM PRUNTRAN", 0));
    EXPECT_EQ(listed, sql("SELECT SUM(AMOUNT) FROM PRUNTRAN"));
    // The union of each table's transactions, by its number.
    for (const auto& r : rows)
        if (r.size() == 11 && r[1] == "Laborer (2)") {
            EXPECT_EQ(r[0], "Local 300 Laborers (300)");
        }
}

} // namespace
} // namespace tespr::unionlistingtests
