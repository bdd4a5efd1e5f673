// State earnings through a designed form on the reporting company: each employee's year in a state with
// the employee's state settings and the state's name, against the per-year rows read by SQL.
#include "tests/reports/designer/DesignerFixture.h"

#include "reports/designer/DesignedEarnings.h"
#include "tests/support/StateWithoutRow.h"

namespace tespr {
namespace {

constexpr const char* kStateForm = R"FORM(form type="PrintStateEarningsQL" name="State Earnings" width=8500 height=11000 landscape=0
area x=500 y=500 width=7500 height=10000
filter value="PRPS:EarningsYear = 2025"
order value="+PRPS:StateID,+UPPER(PRE:LastName)"
band kind=detail height=200 newpage=0
  field x=0 y=0 width=400 height=167 font="Arial" size=8 value="PRPS:StateID"
  field x=500 y=0 width=1500 height=167 font="Arial" size=8 value="PRS:StateName"
  field x=2100 y=0 width=1800 height=167 font="Arial" size=8 value="PRE:FullName"
  field x=4000 y=0 width=1200 height=167 font="Arial" size=8 align=right value="PRPS:YTDStateGross" picture="@n-15.2"
  field x=5300 y=0 width=1200 height=167 font="Arial" size=8 align=right value="PRPS:YTDStateTax" picture="@n-15.2"
  field x=6600 y=0 width=900 height=167 font="Arial" size=8 align=right value="PRES:YTDStateGross" picture="@n-15.2"
)FORM";

using StateEarnings = DesignerClerk;

TEST_F(StateEarnings, EachEmployeesYearInAStatePrintsWithTheStateAndTheEmployeesSettings)
{
    form("State Earnings.frm", kStateForm);
    // The view's joins as SQL: the employee's state row where he has one; the state and the employee of the
    // year row itself, so that pay of a state he has no state row of still names both.
    const Lines rows = sql("SELECT p.StateID, st.StateName, e.FullName, p.YTDStateGross, p.YTDStateTax, es.YTDStateGross "
                           "FROM PRPRIORS p "
                           "LEFT JOIN PREMPS es ON es.EmployeeID = p.EmployeeID AND es.StateID = p.StateID "
                           "LEFT JOIN PRSTATE st ON st.StateID = p.StateID "
                           "LEFT JOIN PREMP e ON e.EmployeeID = p.EmployeeID "
                           "WHERE p.EarningsYear = 2025 ORDER BY p.StateID, UPPER(e.LastName)");
    ASSERT_EQ(rows.size(), 4u);   // California twice, Nevada, Oregon
    const Lines shown = lines(printed(PrintStateEarningsQL));
    ASSERT_EQ(shown.size(), rows.size());
    long long gross = 0;
    for (std::size_t i = 0; i < rows.size(); ++i) {
        SCOPED_TRACE(rows[i][2]);
        EXPECT_FALSE(rows[i][1].empty());
        EXPECT_FALSE(rows[i][2].empty());
        const std::vector<std::string> expected{rows[i][0], rows[i][1], rows[i][2], money(rows[i][3]),
                                                money(rows[i][4]), money(rows[i][5])};
        EXPECT_EQ(shown[i], expected);
        gross += hundredths(money(rows[i][3]));
    }
    EXPECT_EQ(gross, std::stoll(sql("SELECT SUM(YTDStateGross) FROM PRPRIORS WHERE EarningsYear = 2025")[0][0]));
    EXPECT_EQ(s.GLOBALRESPONSE, 1);
}

// Pay of a state the employee has no state row of prints with his name and the state's: the Oregon hourly
// employee's Oklahoma days of the W-2 company's last week, beside the Oklahoma employee.
struct StateEarningsWithoutRow : DesignerClerk {
    StateEarningsWithoutRow() : DesignerClerk(testing::w2co::w2CompanyWithOklahomaWeek()) {}
};

TEST_F(StateEarningsWithoutRow, AYearRowWithoutItsStateRowNamesTheEmployeeAndTheState)
{
    form("State Earnings.frm", std::string(kStateForm).replace(std::string(kStateForm).find("PRPS:EarningsYear = 2025"),
                                                               24, "PRPS:StateID = 'OK'"));
    const Lines rows = sql("SELECT p.StateID, st.StateName, e.FullName, p.YTDStateGross, p.YTDStateTax, es.YTDStateGross, "
                           "es.EmployeeID IS NULL FROM PRPRIORS p "
                           "LEFT JOIN PREMPS es ON es.EmployeeID = p.EmployeeID AND es.StateID = p.StateID "
                           "JOIN PRSTATE st ON st.StateID = p.StateID JOIN PREMP e ON e.EmployeeID = p.EmployeeID "
                           "WHERE p.StateID = 'OK' ORDER BY UPPER(e.LastName)");
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0][6], "1");   // Bell has no Oklahoma row
    EXPECT_EQ(rows[1][6], "0");
    const Lines shown = lines(printed(PrintStateEarningsQL));
    ASSERT_EQ(shown.size(), rows.size());
    for (std::size_t i = 0; i < rows.size(); ++i) {
        SCOPED_TRACE(rows[i][2]);
        EXPECT_EQ(shown[i], (std::vector<std::string>{rows[i][0], rows[i][1], rows[i][2], money(rows[i][3]),
                                                      money(rows[i][4]), money(rows[i][5])}));
    }
}

} // namespace
} // namespace tespr
