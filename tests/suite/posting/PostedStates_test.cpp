// The states a check's figures belong to, on a copy of the quarter company: the Oregon hourly employee's
// week after the quarter has a day in California and a day in Nevada (which withholds no income tax),
// typed on the lines' tax codes window, posted and paid through the windows. His unemployment stays with
// his lines' unemployment state (Oregon) in the check and in the year rows; Oregon's tax, worked by
// Oregon's table, is Oregon's, and the states he only worked in withhold none of it. Figures against SQL
// sums over his posted lines.
#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>
#include <string>

#include "tests/support/CompanyDatabase.h"
#include "tests/support/CompanyMaking.h"
#include "tests/support/QuarterCompany.h"

namespace tespr {
namespace {

namespace quarter = testing::quarter;
namespace mk = testing::making;

TEST(PostedStates, UnemploymentGoesToTheLinesUnemploymentStateAndTheTaxToTheStateWhoseTableWorkedIt)
{
    const auto folder = quarter::copyOfQuarterCompany();
    const struct Removed {
        std::filesystem::path folder;
        ~Removed() { std::filesystem::remove_all(folder); }
    } removed{folder};
    const Date day = Date::fromYmd(quarter::year, 4, 4);
    std::ostringstream out, err;
    ASSERT_EQ(mk::asClerk(folder, quarter::clerkUser,
                          [&](Session& s) {
                              mk::clockFrom(s, day);
                              mk::PayBatch batch{"Travel 4/04/25", day, {}, {}};
                              batch.timesheets.push_back({quarter::hourlyOregon, "5100", false, {}, {"CA", "NV"}});
                              if (mk::enterBatch(s, batch, out, err) != 0 ||
                                  mk::postBatch(s, batch.description, out, err) != 0)
                                  return 1;
                              return mk::checkRun(s, quarter::checkingAccount, false, out, err, 4);
                          },
                          err),
              0)
        << err.str() << out.str();

    testing::CompanyDatabase db{folder, false};
    const std::string who = std::to_string(quarter::hourlyOregon);
    const std::string check = "(SELECT MAX(TransID) FROM PRTRANS WHERE EmployeeID = " + who + ")";
    const std::string lines = " FROM PRDETAIL WHERE TransID = " + check;
    ASSERT_EQ(db.numbers("SELECT COUNT(DISTINCT State)" + lines)[0][0], 3);
    // Every line's unemployment is Oregon's, and so are the check's unemployment wages.
    ASSERT_EQ(db.numbers("SELECT COUNT(*)" + lines + " AND UnempState <> 'OR'")[0][0], 0);
    const auto figures = db.numbers("SELECT SUTAWages, StateUnempAccr, State, StateWages FROM PRTRANS WHERE TransID = " + check)[0];
    ASSERT_GT(figures[0], 0);
    ASSERT_GT(figures[2], 0);

    const auto yearRow = [&](const char* state) {
        const auto rows = db.numbers("SELECT Q2UnemploymentWages, YTDUnemploymentWages, Q2StateTax, Q2StateGross "
                                     "FROM PRPRIORS WHERE EarningsYear = " + std::to_string(quarter::year) +
                                     " AND EmployeeID = " + who + " AND StateID = '" + state + "'");
        return rows.empty() ? std::vector<long long>(4, 0) : rows[0];
    };
    // Oregon's row holds the quarter's unemployment wages and tax; California and Nevada, where he only
    // worked a day, hold that day's wages and neither.
    EXPECT_EQ(yearRow("OR")[0], figures[0]);
    EXPECT_EQ(yearRow("OR")[2], figures[2]);
    for (const char* state : {"CA", "NV"}) {
        SCOPED_TRACE(state);
        const auto line = db.numbers("SELECT SUM(StateWages), SUM(StateWith)" + lines + " AND State = '" + state + "'")[0];
        EXPECT_GT(line[0], 0);
        EXPECT_EQ(line[1], 0);
        EXPECT_EQ(yearRow(state)[0], 0);
        EXPECT_EQ(yearRow(state)[1], 0);
        EXPECT_EQ(yearRow(state)[2], 0);
        EXPECT_EQ(yearRow(state)[3], line[0]);
    }
    // The three states' wages are the check's.
    EXPECT_EQ(yearRow("OR")[3] + yearRow("CA")[3] + yearRow("NV")[3], figures[3]);
}

} // namespace
} // namespace tespr
