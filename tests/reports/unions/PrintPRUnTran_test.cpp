// The Union File Transaction Edit Listing of the reporting company's union transactions, written by the
// posting (the carpenter's fringes of each check, the void's reversal among them): each transaction's hours,
// amount, the check's rates and gross against the rows read here in SQL; the group headers per check; the
// executive's transactions left out for a clerk without the right; transactions whose check, table, union,
// fringe or employee are missing printed as not found with nothing of the row before; the date reading's
// margin of 30 days.
#include "tests/reports/unions/UnionListingFixture.h"

#include <cmath>

#include "tests/reports/earnings/SqlSums.h"

namespace tespr::unionlistingtests {
namespace {

struct ListingTest : ::testing::Test, ListingCompany {
    ULong listing(std::function<void(PRLIMITS&)> more = {}) { return definition(UnionFamily::TransactionList, std::move(more)); }
    // The detail lines (11 cells: normal layout) of an export, and the group header lines.
    static Rows details(const Rows& rows)
    {
        Rows out;
        for (std::size_t i = 5; i < rows.size() && !(rows[i].size() == 1 && rows[i][0] == "Report Parameters:"); ++i)
            if (rows[i].size() == 11)
                out.push_back(rows[i]);
        return out;
    }
    static std::vector<std::string> headers(const Rows& rows)
    {
        std::vector<std::string> out;
        for (const auto& r : rows)
            if (r.size() == 1 && r[0].rfind("Reference: ", 0) == 0)
                out.push_back(r[0]);
        return out;
    }
    std::string rate(const char* earnings, const char* hours, int check)
    {
        const Decimal h = sql("SELECT " + std::string(hours) + " FROM PRTRANS WHERE TransID = " + std::to_string(check));
        const Decimal e = sql("SELECT " + std::string(earnings) + " FROM PRTRANS WHERE TransID = " + std::to_string(check));
        return h.isZero() ? "0.00" : trim(format(std::fabs(e.toDouble() / h.toDouble()), "@n-10.2"));
    }
};

TEST_F(ListingTest, EachTransactionShowsItsHoursAmountAndItsChecksRatesAndGross)
{
    const Rows rows = exported(listing(), PrintPRUnTran);
    ASSERT_GE(rows.size(), 5u);
    EXPECT_EQ(rows[1], std::vector<std::string>{"Union File Transaction Edit Listing"});
    EXPECT_EQ(rows[3], (std::vector<std::string>{"", "", "", "", "Regular", "", "Overtime"}));
    EXPECT_EQ(rows[4], (std::vector<std::string>{"Union Name", "Table Name", "Fringe Name", "Craft", "Hours", "Rate", "Hours",
                                                 "Rate", "Total Hours", "Union Dues", "Gross"}));
    const Rows lines = details(rows);
    // Read by check, table and fringe: the rows in that order.
    const auto expected = sqlRows(c.folder(), "SELECT u.TRANSID, u.FringeID, u.REGULARHOURS, u.OVERTIMEHOURS + u.PREMIUMHOURS, "
                                              "u.AMOUNT, t.GrossPay + t.NonTaxPay FROM PRUNTRAN u JOIN PRTRANS t ON t.TransID = u.TRANSID "
                                              "ORDER BY u.TRANSID, u.UnionID, u.FringeID");
    ASSERT_EQ(lines.size(), expected.size());
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const auto& e = expected[i];
        SCOPED_TRACE("transaction of check " + e[0] + ", fringe " + e[1]);
        const int check = std::stoi(e[0]);
        auto hundredths = [](const std::string& v) { return Decimal::fromParts(std::stoll(v), 2); };
        EXPECT_EQ(lines[i][0], "Local 7 Carpenters (7)");
        EXPECT_EQ(lines[i][1], "Journeyman (1)");
        EXPECT_EQ(lines[i][2], (e[1] == "1" ? "Health & Welfare (1)" : "Pension (2)"));
        EXPECT_EQ(lines[i][4], trim(format(hundredths(e[2]), "@n-10.2")));
        EXPECT_EQ(lines[i][6], trim(format(hundredths(e[3]), "@n-10.2"))) << "premium hours counted as overtime";
        EXPECT_EQ(lines[i][8], amountText(hundredths(e[2]) + hundredths(e[3])));
        EXPECT_EQ(lines[i][9], amountText(hundredths(e[4])));
        EXPECT_EQ(lines[i][10], amountText(hundredths(e[5])));
        EXPECT_EQ(lines[i][5], rate("RegEarnings", "RegHours", check));
        EXPECT_EQ(lines[i][7], rate("OvtEarnings", "OvtHours", check));
    }
    // One header per check, the first without a blank line before it.
    const auto h = headers(rows);
    EXPECT_EQ(Decimal(long(h.size())), sql("SELECT COUNT(DISTINCT TRANSID) * 100 FROM PRUNTRAN"));
    EXPECT_EQ(rows[5].at(0).rfind("Reference: 1      Employee: Rosa Alvarez (101)      Period End: ", 0), 0u);
    EXPECT_EQ(reportParameters(rows).at(0), "Payroll > Unions > Edit / List Union Transactions");
}

TEST_F(ListingTest, MissingRowsPrintAsNotFoundAndExecutivesNeedTheRight)
{
    // Transactions kept by hand, as the union transaction window adds them: one on the executive's check, and
    // one naming a check, an employee, a table and a fringe that do not exist (the posting writes neither).
    setUp("INSERT INTO PRUNTRAN (RECORDID, TRANSID, EMPLOYEEID, UnionID, FringeID, POSTINGDATE, REGULARHOURS, AMOUNT, PAIDBY)"
          " VALUES (200, (SELECT TransID FROM PRTRANS WHERE EmployeeID = 105), 105, 1, '1', 81850, 100, 500, 'Employer'),"
          " (201, 999, 999, 9, '77', 81850, 200, 700, 'Employer')");
    for (bool right : {false, true}) {
        SCOPED_TRACE(right ? "with the executive right" : "without it");
        userRights(s).EXECPR = right ? 1 : 0;
        const Rows rows = exported(listing(), PrintPRUnTran);
        const auto h = headers(rows);
        EXPECT_EQ(std::count_if(h.begin(), h.end(), [](const std::string& x) { return x.find("(105)") != std::string::npos; }),
                  right ? 1 : 0);
        const auto params = reportParameters(rows);
        EXPECT_EQ(std::count(params.begin(), params.end(), "Executive Payroll Records Excluded"), right ? 0 : 1);
        ASSERT_FALSE(h.empty());
        EXPECT_EQ(h.back(), "Reference: 999      Employee: Not Found (999)      Period End:");
        const Rows lines = details(rows);
        ASSERT_FALSE(lines.empty());
        EXPECT_EQ(lines.back(), (std::vector<std::string>{"Not Found (0)", "Not Found (9)", "Not Found (77)", "", "2.00", "0.00",
                                                          "0.00", "0.00", "2.00", "7.00", "0.00"}));
    }
}

TEST_F(ListingTest, ADateRangeReadsThirtyDaysAroundItsPostingDates)
{
    // Two transactions on the executive's check (kept by hand): one posted on its period end, one 40 days
    // after it.
    setUp("INSERT INTO PRUNTRAN (RECORDID, TRANSID, EMPLOYEEID, UnionID, FringeID, POSTINGDATE, REGULARHOURS, AMOUNT, PAIDBY)"
          " VALUES (200, (SELECT TransID FROM PRTRANS WHERE EmployeeID = 105), 105, 1, '1', 81850, 100, 500, 'Employer'),"
          " (201, (SELECT TransID FROM PRTRANS WHERE EmployeeID = 105), 105, 1, '2', 81890, 100, 500, 'Employer')");
    userRights(s).EXECPR = 1;
    const Date end(81850);
    const auto count = [&](bool dated) {
        const Rows rows = exported(listing([&](PRLIMITS& d) {
            d.SELECTEDDATES = dated ? 1 : 0;
            d.DATEFROM = end;
            d.DATETO = end;
        }), PrintPRUnTran);
        return details(rows).size();
    };
    EXPECT_EQ(count(true), 1u) << "the one posted more than 30 days after the range is not read";
    EXPECT_EQ(count(false), 10u) << "the posting's eight and the two kept by hand";
}

} // namespace
} // namespace tespr::unionlistingtests
