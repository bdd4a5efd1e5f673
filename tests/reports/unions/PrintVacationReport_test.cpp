// The time-off report of the reporting company, whose set-up here charges time off to the accounts and the
// cost code its posted lines carry (the salary account 6000 as vacation, the shop account 5100 as vacation
// and sick pay alike, the carpenter's job cost code as pension): each employee's hours and amounts against
// sums made here in SQL over the posted lines, the export's lines against the report's columns, the
// executive left out for a clerk without the right, the accrual bands with a balance of 100,000 and more,
// and the setup that tracks nothing.
#include "tests/reports/unions/UnionListingFixture.h"

#include <algorithm>
#include <array>
#include <map>

#include "suite/tesdata/PREMP.h"

namespace tespr::unionlistingtests {
namespace {

struct TimeOffTest : ::testing::Test, ListingCompany {
    TimeOffTest()
    {
        setUp("UPDATE SYSTEMS SET VacationPay = '6000', VacationPay2 = '5100', SickPay = '5100', "
              "PensionPayCostCode = '2000000000L', VacationTitle = 'Vacation', SickTitle = 'Sick Leave'");
    }
    ULong timeOff(std::function<void(PRLIMITS&)> more = {})
    {
        return definition(UnionFamily::TimeOff, [&](PRLIMITS& d) {
            d.INCLUDEFRINGES = 1;
            d.INCLUDEOTHER = 1;
            d.INCLUDETAXDEFERRED = 1;
            if (more)
                more(d);
        });
    }
    // The lines of the kinds, as SQL sees them: hours and amount of the employee's lines of the accounts or
    // the cost code, of active employees.
    Decimal sum(const char* what, UShort employee, const std::string& charge)
    {
        return sql(std::string("SELECT COALESCE(SUM(") + what + "), 0) FROM PRDETAIL WHERE EmployeeID = " +
                   std::to_string(employee) + " AND " + charge);
    }
};

const std::string vacationCharge = "((DetailType = 'G/L Account' AND GLAccount IN ('6000', '5100')))";
const std::string sickCharge = "(DetailType = 'G/L Account' AND GLAccount = '5100')";
const std::string pensionCharge = "(DetailType = 'Job' AND CostCode = '2000000000L')";
const std::string hours = "RegHours + OvtHours + PremiumHours";
// What a line paid: an hours line's pay is in its earnings (its amount stays 0), an other-pay or salary
// line's in its amount; a deduction line pays nothing.
const std::string pay = "CASE WHEN RecordType = 5 THEN 0 ELSE RegEarnings + OvtEarnings + PremiumEarnings + Amount END";

TEST_F(TimeOffTest, EachEmployeesTimeOffIsTheSumOfHisPostedLines)
{
    for (bool executiveRight : {false, true}) {
        SCOPED_TRACE(executiveRight ? "with the executive right" : "without the executive right");
        userRights(s).EXECPR = executiveRight ? 1 : 0;
        const Rows rows = exported(timeOff(), PrintVacationReport);
        ASSERT_GE(rows.size(), 6u);
        EXPECT_EQ(rows[0], std::vector<std::string>{"Tessaro Demo Builders"});
        EXPECT_EQ(rows[1], std::vector<std::string>{"Time Off Report"});
        EXPECT_EQ(rows[3], (std::vector<std::string>{"", "", "", "", "", "Vacation", "", "Sick Leave", "", "Personal Time"}));
        EXPECT_EQ(rows[4], (std::vector<std::string>{"Employee", "Date", "Check Number", "Check Date", "Charged Account", "Hours",
                                                     "Amount", "Hours", "Amount", "Hours", "Amount"}));
        // The totals lines by employee name, and the grand totals.
        std::map<std::string, std::vector<std::string>> totals;
        std::vector<std::string> grand;
        std::size_t details = 0;
        for (const auto& r : rows) {
            if (r.size() == 11 && r[4].rfind("Totals for ", 0) == 0)
                totals[r[4].substr(11)] = r;
            if (r.size() == 11 && r[4] == "Grand Totals")
                grand = r;
            if (r.size() == 11 && r[0].empty() && r[4].rfind("Totals for ", 0) != 0 && r[4] != "Grand Totals")
                ++details;
        }
        std::vector<UShort> shown{carpenter, manager, laborer};
        if (executiveRight)
            shown.push_back(executive);
        EXPECT_EQ(totals.size(), shown.size());
        // The company's hours lines charged to time off pay something: an amount column of 0 would pass unseen.
        ASSERT_GT(sql("SELECT COUNT(*) * 100 FROM PRDETAIL WHERE RecordType = 1 AND Amount = 0 AND RegEarnings <> 0 AND (" +
                      vacationCharge + " OR " + pensionCharge + ")"),
                  Decimal());
        std::array<Decimal, 6> all{};
        for (UShort e : shown) {
            const std::string name = clip(employeeRow(s, e).FullName.view());
            SCOPED_TRACE(name);
            ASSERT_TRUE(totals.count(name));
            const std::array<Decimal, 6> expected{sum(hours.c_str(), e, vacationCharge), sum(pay.c_str(), e, vacationCharge),
                                                  sum(hours.c_str(), e, sickCharge), sum(pay.c_str(), e, sickCharge),
                                                  sum(hours.c_str(), e, pensionCharge), sum(pay.c_str(), e, pensionCharge)};
            for (int k = 0; k < 6; ++k) {
                EXPECT_EQ(totals[name][5 + k], expected[k].isZero() ? "" : amountText(expected[k])) << "column " << k;
                all[k] += expected[k];
            }
        }
        for (int k = 0; k < 6; ++k)
            EXPECT_EQ(grand.at(5 + k), all[k].isZero() ? "" : amountText(all[k])) << "grand column " << k;
        // One detail line per selected posted line: the void's check and its reversal both, netting nothing.
        const std::string who = executiveRight ? "" : " AND EmployeeID <> " + std::to_string(executive);
        EXPECT_EQ(Decimal(long(details)),
                  sql("SELECT COUNT(*) * 100 FROM PRDETAIL WHERE (" + vacationCharge + " OR " + sickCharge + " OR " +
                      pensionCharge + ")" + who));
        const auto params = reportParameters(rows);
        EXPECT_EQ(params.at(0), "Payroll > Reports > Time Off Report");
        EXPECT_EQ(params.at(2), "All Timesheet Dates");
        EXPECT_EQ(std::count(params.begin(), params.end(), "Executive Payroll Records Excluded"), executiveRight ? 0 : 1);
    }
    // The progress window names the report.
    ASSERT_FALSE(ui.progressShown.empty());
    EXPECT_EQ(ui.progressShown.back().first, "Generating Time Off Report");
}

TEST_F(TimeOffTest, AccrualBandsShowTheSettingsAndBalancesOfOneHundredThousandAndMore)
{
    // An employee master setting, not posted pay.
    setUp("UPDATE PREMP SET VacEarned = 123456.785, SickRate = 1, SickType = 'H', SickFrequency = 200, "
          "SickInterval = 'Pay Period', SickEarned = 40 WHERE EmployeeID = 101");
    const Rows rows = exported(timeOff([](PRLIMITS& d) {
        d.INCLUDEUNIONFRINGES = 1;
        d.INCLUDETAXDEFERRED = 0;
        d.SELECTEDEMPLOYEES = 1;
        d.EMPLOYEEFROM = carpenter;
        d.EMPLOYEETO = carpenter;
    }), PrintVacationReport);
    const std::string name = clip(employeeRow(s, carpenter).FullName.view());
    auto at = std::find(rows.begin(), rows.end(), std::vector<std::string>{name});
    ASSERT_NE(at, rows.end());
    ASSERT_GT(rows.end() - at, 2);
    EXPECT_EQ(at[1], (std::vector<std::string>{"Vacation", "8 Hours per Month", "", "123,456.79 Remaining"}));
    EXPECT_EQ(at[2], (std::vector<std::string>{"Sick Leave", "1 Hour every 2 Pay Periods", "", "40.00 Remaining"}));
    EXPECT_NE(at[3].size(), 4u) << "no pension band: pension is not reported";
    EXPECT_EQ(reportParameters(rows).at(2), "All Timesheet Dates");
}

TEST_F(TimeOffTest, NothingSetUpToTrackSaysSoAndListsOnlyTheEmployeesAskedFor)
{
    setUp("UPDATE SYSTEMS SET VacationPay = '', VacationPay2 = '', SickPay = '', PensionPayCostCode = ''");
    for (Byte withoutTimeOff : {0, 1}) {
        SCOPED_TRACE(withoutTimeOff ? "employees without time off included" : "employees without time off left out");
        const Rows rows = exported(timeOff([&](PRLIMITS& d) { d.INCLUDEPERSONALDATA = withoutTimeOff; }), PrintVacationReport,
                                   [this] {
                                       ui.expectMessage("Incomplete Setup",
                                                        "No accounts or cost codes have been specified for tracking "
                                                        "|Vacation / Sick Pay / Pension.  Select 'Accounts & Accrual "
                                                        "|Distribution' from the Setup > Accounting Options > Payroll "
                                                        "|Options menu to complete the setup.");
                                   });
        EXPECT_EQ(s.GLOBALRESPONSE, 1);
        std::size_t totals = 0;
        for (const auto& r : rows)
            if (r.size() == 11 && r[4].rfind("Totals for ", 0) == 0) {
                ++totals;
                EXPECT_EQ((std::vector<std::string>(r.begin() + 5, r.end())), std::vector<std::string>(6, "")) << r[4];
            }
        if (!withoutTimeOff) {
            // The heading, then no employee: the page says "No Time Off Taken" and the export has no line for it.
            EXPECT_EQ(rows.size(), 5u + 2u + reportParameters(rows).size());
            continue;
        }
        // Every active employee the clerk may see, with zero totals.
        const std::string executives = userRights(s).EXECPR ? "" : " AND Executive <> 1";
        EXPECT_EQ(Decimal(long(totals)), sql("SELECT COUNT(*) * 100 FROM PREMP WHERE Status <> 0" + executives));
        EXPECT_GT(totals, 0u);
    }
}

} // namespace
} // namespace tespr::unionlistingtests
