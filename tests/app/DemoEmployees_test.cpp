/*
 * Runs the demo setup steps on a test company, then demoEmployees twice on that same session. The
 * first run must add employees 101 to 104 and a raise, checked through its printed lines and the
 * stored rows; the second must report them kept and leave four employees.
 */
#include <sstream>

#include <gtest/gtest.h>

#include "app/demo/Demo.h"
#include "core/library/Library.h"
#include "platform/session/testing/TestCompany.h"
#include "platform/secrets/Secrets.h"
#include "suite/tesdata/PREMP.h"
#include "suite/tesdata/PREMPHST.h"
#include "suite/tesdata/PREMPS.h"
#include "suite/tesdata/PRTAXTBL.h"

namespace tespr {
namespace {

TEST(DemoEmployees, AddsFourEmployeesThroughTheFormAndARaiseWritesAnAutoNote)
{
    registerExports();   // the state list opens its form by name
    TestCompany c;
    Session& s = c.session();
    s.USERID = "DEM";
    s.currentFolder = c.folder();   // the employee form keeps its wizard setting in the current folder
    std::ostringstream setup, err;
    for (auto step : {demoStates, demoClerk, demoPayCodes, demoUnions, demoStateTaxTable, demoPayrollOptions})
        ASSERT_EQ(step(s, setup, err), 0) << err.str();
    c.add(PRTAXTBL{.StateID = "US", .TableName = "Married"});
    c.add(PRTAXTBL{.StateID = "US", .TableName = "Single"});
    c.add(PRTAXTBL{.StateID = "US", .TableName = "Head of Household"});   // the federal values step makes all three

    std::ostringstream out;
    ASSERT_EQ(demoEmployees(s, out, err), 0) << err.str();
    EXPECT_EQ(out.str(), "payroll options: a note for every change of an employee\nemployee 101 Rosa Alvarez: added\nemployee 102 Dana Whitfield: added\n"
                         "employee 103 Omar Haddad: added\nemployee 104 June Park: added\n"
                         "raise for employee 101: regular rate 40.25, Auto note written\n");
    // Looks the row up through an alias of its own and returns a copy, so the four records stay
    // usable after each alias is gone.
    auto employee = [&](UShort id) {
        Alias<PREMP> e(s);
        e.EmployeeID = id;
        // ASSERT_EQ cannot stand here: it returns without a value, which a lambda returning PREMP
        // does not allow. A missed lookup therefore fails the test but lets it go on.
        EXPECT_EQ(get(e, PRE::KEYEMPLOYEEID), err::None) << id;
        return static_cast<PREMP>(e);
    };
    const PREMP rosa = employee(101), dana = employee(102), omar = employee(103), june = employee(104);
    EXPECT_EQ(rosa.TaxState, "CA");
    EXPECT_EQ(rosa.WComp, "5403");
    EXPECT_EQ(rosa.DefaultUnion, 1);
    EXPECT_EQ(rosa.PayType, "Hourly");
    EXPECT_DOUBLE_EQ(rosa.RegularRate, 40.25);
    // 1.5 times the raised 40.25 is 60.375, so the raise has to reach the overtime rate as well.
    EXPECT_DOUBLE_EQ(rosa.OvertimeRate, 60.375);
    EXPECT_EQ(rosa.MaritalStatus, 1);
    EXPECT_EQ(rosa.FEDOTHERINCOME, Decimal(1200));
    EXPECT_TRUE(SecretStore::isMarker(rosa.Password.view()));
    EXPECT_EQ(dana.TaxState, "NV");
    EXPECT_EQ(dana.PayType, "Salary");
    EXPECT_EQ(dana.YearlySalary, Decimal(96000));
    EXPECT_EQ(dana.PayPeriods, Decimal(26));
    EXPECT_TRUE(SecretStore::isMarker(dana.Password.view()));
    // Omar and June share Status 0; the termination date tells them apart, day number 0 being no
    // date.
    EXPECT_EQ(omar.Status, 0);
    EXPECT_EQ(omar.TerminationDate.dayNumber(), 0);
    EXPECT_EQ(june.Status, 0);
    EXPECT_EQ(june.TerminationDate, Date::fromMdy(10, 31, 2024));
    EXPECT_TRUE(exists(s, PRES::KEYEMPLOYEESTATE, UShort(102), Str<2>("NV")));
    int autoNotes = 0;
    // The walk is not limited to one employee, so rows are filtered by 101; each match adds 1.
    for (auto& h : walk<PREMPHST>(s, PREH::KEYRECORDID))
        autoNotes += h.EMPLOYEEID == 101 && h.Type == "Auto";
    EXPECT_EQ(autoNotes, 2);   // the new employee's summary and the raise

    std::ostringstream again;
    ASSERT_EQ(demoEmployees(s, again, err), 0) << err.str();
    EXPECT_EQ(again.str(), "employee 101 Rosa Alvarez: kept\nemployee 102 Dana Whitfield: kept\n"
                           "employee 103 Omar Haddad: kept\nemployee 104 June Park: kept\n"
                           "raise for employee 101: kept\n");
    // Still four rows, so the second run added no duplicates.
    EXPECT_EQ(c.count<PREMP>(), 4);
}

} // namespace
} // namespace tespr
