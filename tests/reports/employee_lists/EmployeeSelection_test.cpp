// The employees a definition chooses for every list: range by id and by name, the list, the executive
// right and setting, inactive, mailing list and expired documents, the order, and the parameter lines.
#include <gtest/gtest.h>

#include "reports/employee_lists/EmployeeSelection.h"
#include "suite/tesdata/EXPIRE.h"
#include "tests/reports/employee_lists/EmployeeListFixture.h"

namespace tespr::employeelisttests {
namespace {

using employeelists::chooseEmployees;
using employeelists::selectionLimitLines;

struct Selection : ::testing::Test, ListCompany {
    std::vector<long> chosen(ULong id)
    {
        std::vector<long> ids;
        for (const PREMP& e : chooseEmployees(s, load(id)))
            ids.push_back(e.EmployeeID);
        return ids;
    }
    bool hasLine(ULong id, const std::string& line)
    {
        const auto lines = selectionLimitLines(s, load(id));
        return std::find(lines.begin(), lines.end(), line) != lines.end();
    }
    // Every employee id the company holds, in name order, by SQL of the test's own.
    std::vector<long> byNameSql(const std::string& where)
    {
        std::vector<long> ids;
        for (const auto& r : sql("SELECT EmployeeID FROM PREMP WHERE " + where +
                                 " ORDER BY upper(LastName), upper(FirstName), upper(Middle)"))
            ids.push_back(std::stol(r.at(0)));
        return ids;
    }
};

TEST_F(Selection, ExecutivesNeedTheRightAndTheSettingAndTheLineSaysWhenTheyAreLeftOut)
{
    const ULong all = definition();
    const ULong noExecutives = definition([](PRLIMITS& d) { d.OTHERINCOME = 0; });
    EXPECT_EQ(chosen(all), byNameSql("Executive = 0 AND Status <> 0"));
    EXPECT_TRUE(hasLine(all, "Executive Payroll Records Excluded"));

    userRights(s).EXECPR = 1;
    EXPECT_EQ(chosen(all), byNameSql("Status <> 0"));
    EXPECT_NE(std::find(chosen(all).begin(), chosen(all).end(), long(executive)), chosen(all).end());
    EXPECT_FALSE(hasLine(all, "Executive Payroll Records Excluded"));
    EXPECT_EQ(chosen(noExecutives), byNameSql("Executive = 0 AND Status <> 0"));
    EXPECT_TRUE(hasLine(noExecutives, "Executive Payroll Records Excluded"));
}

TEST_F(Selection, RangesByIdAndByNameIncludeBothEndsAndAReversedRangeChoosesNobody)
{
    userRights(s).EXECPR = 1;
    const ULong ids = definition([](PRLIMITS& d) {
        d.SELECTEDEMPLOYEES = 1, d.PRINTORDER = "N", d.EMPLOYEEFROM = manager, d.EMPLOYEETO = laborer;
    });
    const ULong reversed = definition([](PRLIMITS& d) {
        d.SELECTEDEMPLOYEES = 1, d.PRINTORDER = "N", d.EMPLOYEEFROM = laborer, d.EMPLOYEETO = manager;
    });
    EXPECT_EQ(chosen(ids), (std::vector<long>{manager, laborer}));
    EXPECT_TRUE(chosen(reversed).empty());
    EXPECT_TRUE(hasLine(ids, "Sort by Employee ID"));
    EXPECT_TRUE(hasLine(ids, "Employees: 102 TO 103"));

    // By name from Haddad (the laborer) to Whitfield (the manager): Okafor, the executive, stands between.
    const ULong names = definition([](PRLIMITS& d) {
        d.SELECTEDEMPLOYEES = 1, d.EMPLOYEEFROM = laborer, d.EMPLOYEETO = manager;
        d.NameFrom = "Haddad, Omar ", d.NameTo = "Whitfield, Dana ";
    });
    EXPECT_EQ(chosen(names), (std::vector<long>{laborer, executive, manager}));
    EXPECT_TRUE(hasLine(names, "Employees: Haddad, Omar TO Whitfield, Dana"));
    // The end employee's suffix does not keep him out.
    changeEmployee(manager, [](PREMP& e) { e.Suffix = "Jr"; });
    EXPECT_EQ(chosen(names).back(), long(manager));
    const ULong namesReversed = definition([](PRLIMITS& d) {
        d.SELECTEDEMPLOYEES = 1, d.EMPLOYEEFROM = manager, d.EMPLOYEETO = carpenter;
    });
    EXPECT_TRUE(chosen(namesReversed).empty());
}

TEST_F(Selection, AListChoosesItsEmployeesAndItsLineIsCutAtABlankWhenItFillsTheLine)
{
    const ULong id = definition([](PRLIMITS& d) { d.SELECTEDEMPLOYEES = 2, d.PRINTORDER = "N"; });
    member(id, laborer);
    member(id, carpenter);
    member(id, 999);   // no such employee: chooses nobody, shows its id alone
    EXPECT_EQ(chosen(id), (std::vector<long>{carpenter, laborer}));
    EXPECT_TRUE(hasLine(id, "Employees: (103) Omar Haddad (101) Rosa Alvarez (999)"));

    for (int k = 0; k < 6; ++k)
        member(id, carpenter);
    const auto lines = selectionLimitLines(s, load(id));
    const std::string& line = lines.back();
    ASSERT_TRUE(line.ends_with("...")) << line;
    EXPECT_LE(line.size(), 103u);
    EXPECT_GE(line.size(), 92u);
    EXPECT_NE(line[line.size() - 4], ' ');
}

TEST_F(Selection, InactiveMailingListAndExpiredDocumentTestsDropTheirEmployees)
{
    changeEmployee(laborer, [](PREMP& e) { e.Status = 0; });
    changeEmployee(manager, [](PREMP& e) { e.MAILINGLABEL = 0; });
    const ULong plain = definition();
    const ULong inactive = definition([](PRLIMITS& d) { d.PRINTINACTIVE = 1; });
    const ULong mailing = definition([](PRLIMITS& d) { d.LOCALTAX = 1, d.PRINTINACTIVE = 1; });
    // The company's own inactive employee (and now the laborer) are listed only when asked for.
    EXPECT_EQ(chosen(plain), byNameSql("Executive = 0 AND Status <> 0"));
    EXPECT_EQ(chosen(plain), (std::vector<long>{carpenter, manager}));
    EXPECT_EQ(chosen(inactive), byNameSql("Executive = 0"));
    EXPECT_TRUE(hasLine(inactive, "Print Inactive Employees"));
    EXPECT_EQ(chosen(mailing), byNameSql("Executive = 0 AND MAILINGLABEL <> 0"));

    // Expired: a date before today. Today's date and no date do not count; no documents never do.
    const Date today = c.clock().today();
    c.add(EXPIRE{.EXPIREID = 1, .EMPLOYEEID = carpenter, .Document = "Forklift", .EXPIREDATE = today - 1});
    c.add(EXPIRE{.EXPIREID = 2, .EMPLOYEEID = manager, .Document = "License", .EXPIREDATE = today});
    c.add(EXPIRE{.EXPIREID = 3, .EMPLOYEEID = laborer, .Document = "Badge"});
    const ULong expired = definition([](PRLIMITS& d) { d.PAIDEARNINGS = 1, d.PRINTINACTIVE = 1; });
    EXPECT_EQ(sql("SELECT count(*) FROM EXPIRE WHERE EMPLOYEEID NOT IN (101, 102, 103)").at(0).at(0), "0");
    EXPECT_EQ(chosen(expired), (std::vector<long>{carpenter}));
    EXPECT_TRUE(hasLine(expired, "Includes Only Employees with Expired Documents"));
}

TEST_F(Selection, TheLegalNameHasTheMiddleInitialAndTheSuffix)
{
    PRLIMITS d{};
    PREMP e{};
    e.FirstName = "Rosa", e.Middle = "maria", e.LastName = "Alvarez", e.Suffix = "III", e.FullName = "Rosie Alvarez";
    EXPECT_EQ(employeelists::shownName(d, e), "Rosie Alvarez");
    d.GENERAL = 1;
    EXPECT_EQ(employeelists::shownName(d, e), "Rosa m. Alvarez, III");
    e.Middle = "", e.Suffix = "";
    EXPECT_EQ(employeelists::shownName(d, e), "Rosa Alvarez");
}

} // namespace
} // namespace tespr::employeelisttests
