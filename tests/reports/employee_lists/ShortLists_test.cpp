// The name-and-number, phone and address-only lists: entries read down the columns of each page, the
// export in print order (all at once for a list of a page or more), phones cut to 14, address lines closed
// up, the parameter lines; and nothing a clerk without the rights may not see.
#include <gtest/gtest.h>

#include "reports/employee_lists/EmployeeListPages.h"
#include "tests/reports/employee_lists/EmployeeListFixture.h"

namespace tespr::employeelisttests {
namespace {

using employeelists::columnOrder;

std::vector<std::size_t> oneBased(std::size_t n, int across, int rows)
{
    auto order = columnOrder(n, across, rows);
    for (auto& k : order)
        ++k;
    return order;
}

TEST(ColumnOrder, EntriesReadDownTheColumnsAndOnlyTheLastRowIsShort)
{
    using V = std::vector<std::size_t>;
    EXPECT_EQ(oneBased(5, 2, 58), (V{1, 4, 2, 5, 3}));
    EXPECT_EQ(oneBased(4, 2, 58), (V{1, 3, 2, 4}));
    EXPECT_EQ(oneBased(7, 3, 63), (V{1, 4, 6, 2, 5, 7, 3}));
    EXPECT_EQ(oneBased(8, 3, 63), (V{1, 4, 7, 2, 5, 8, 3, 6}));
    EXPECT_EQ(oneBased(4, 3, 11), (V{1, 3, 4, 2}));
    EXPECT_EQ(oneBased(1, 3, 11), (V{1}));
    EXPECT_TRUE(columnOrder(0, 2, 58).empty());

    // A full page in column order, then the rest alone on the next page.
    const auto page = oneBased(117, 2, 58);
    ASSERT_EQ(page.size(), 117u);
    EXPECT_EQ((V{page[0], page[1], page[2], page[3]}), (V{1, 59, 2, 60}));
    EXPECT_EQ(page[115], 116u);
    EXPECT_EQ(page[116], 117u);
    const auto address = oneBased(34, 3, 11);
    EXPECT_EQ((V{address[0], address[1], address[2]}), (V{1, 12, 23}));
    EXPECT_EQ(address[33], 34u);
}

struct ShortLists : ::testing::Test, ListCompany {
    static void only(PRLIMITS& d, employeelists::ListSection on)
    {
        for (int k = 0; k < employeelists::kSections; ++k)
            employeelists::setSection(d, employeelists::ListSection(k), employeelists::ListSection(k) == on);
    }
    std::string fullName(UShort id) { return sql("SELECT trim(FullName) FROM PREMP WHERE EmployeeID = " + std::to_string(id)).at(0).at(0); }
};

TEST_F(ShortLists, ThePhoneListExportsInPrintOrderWithPhonesCutTo14)
{
    changeEmployee(carpenter, [](PREMP& e) { e.Phone = "(555) 123-4567 ext 89", e.Phone2 = "555-0101"; });
    const ULong id = definition([](PRLIMITS& d) { only(d, employeelists::ListSection::Phone); });
    const TabRows rows = exported(id, PrintEmployeeListPhone);
    ASSERT_GE(rows.size(), 7u);
    EXPECT_EQ(rows[1], (std::vector<std::string>{"Employee List"}));
    EXPECT_EQ(rows[3], (std::vector<std::string>{"ID", "Name", "Mobile", "Home"}));
    // Alvarez, Haddad, Whitfield by name: two across, so the print order is 1, 3, 2.
    EXPECT_EQ(firstCells(rows, 4), (std::vector<std::string>{"101", "102", "103"}));
    EXPECT_EQ(rows[4], (std::vector<std::string>{"101", fullName(carpenter), "555-0101", "(555) 123-4567"}));
    const auto params = [&] {
        std::vector<std::string> out;
        bool on = false;
        for (const auto& r : rows) {
            if (on)
                out.push_back(r.at(0));
            on = on || r.at(0) == "Report Parameters:";
        }
        return out;
    }();
    EXPECT_EQ(params, (std::vector<std::string>{"Payroll > Reports > Employee Lists", "Report Title: Crew list",
                                                "Sort by Employee Name", "Executive Payroll Records Excluded"}));
}

TEST_F(ShortLists, TheNameAndNumberListPrintsThreeAcrossAndTheLegalNameWhenAsked)
{
    changeEmployee(laborer, [](PREMP& e) { e.Middle = "Karim"; });
    const ULong id = definition([](PRLIMITS& d) { only(d, employeelists::ListSection(-1)), d.GENERAL = 1, d.PRINTORDER = "N"; });
    const TabRows rows = exported(id, PrintEmployeeListNameandNumber);
    EXPECT_EQ(rows.at(3), (std::vector<std::string>{"ID", "Name"}));
    EXPECT_EQ(firstCells(rows, 4), (std::vector<std::string>{"101", "102", "103"}));
    EXPECT_EQ(rows.at(6), (std::vector<std::string>{"103", "Omar K. Haddad"}));

    const auto pages = printed(id, PrintEmployeeListNameandNumber);
    ASSERT_EQ(pages.size(), 1u);
    EXPECT_EQ(std::count(pages[0].begin(), pages[0].end(), "Name"), 3) << "three columns of headings";
}

TEST_F(ShortLists, TheAddressListClosesUpItsLines)
{
    changeEmployee(carpenter, [](PREMP& e) {
        e.Address1 = "12 Long Street Which Goes On And On", e.Address2 = "", e.City = "Sacramento", e.State = "CA",
        e.Zip = "95814", e.Province = "", e.Country = "USA";
    });
    changeEmployee(laborer, [](PREMP& e) { e.Address1 = "", e.Address2 = "", e.City = "", e.State = "CA", e.Zip = "95816", e.Province = "", e.Country = ""; });
    changeEmployee(manager, [](PREMP& e) { e.Address1 = "", e.Address2 = "", e.City = "", e.State = "", e.Zip = "", e.Province = "", e.Country = ""; });
    const ULong id = definition([](PRLIMITS& d) { only(d, employeelists::ListSection::Address); });
    const TabRows rows = exported(id, PrintEmployeeListAddressOnly);
    std::vector<std::string> lines;
    for (std::size_t k = 3; k < rows.size() && rows[k].at(0) != "Report Parameters:"; ++k)
        lines.push_back(rows[k].at(0));
    // By name: Alvarez, Haddad, Whitfield; three across prints them in list order.
    EXPECT_EQ(lines, (std::vector<std::string>{fullName(carpenter), "12 Long Street Which Goes On A", "Sacramento, CA 95814",
                                               "USA", "", fullName(laborer), "CA 95816", "", fullName(manager), "", ""}));
}

// A clerk without the wage-rate right or the executive right: no list shows the executive, an SSN, a
// wage or a bank account number, in its pages or its export.
TEST_F(ShortLists, NoListShowsWhatTheClerkMayNotSee)
{
    ASSERT_FALSE(mayViewWageRates(s) && userRights(s).EXECPR);
    std::vector<std::string> secrets{fullName(executive)};
    for (const auto& r : sql("SELECT SSN, printf('%.2f', RegularRate), printf('%.2f', YearlySalary) FROM PREMP")) {
        // The SSN whole, and the five digits no choice may show.
        if (r[0] != "0" && !r[0].empty()) {
            const std::string ssn = std::string(9 - std::min<std::size_t>(9, r[0].size()), '0') + r[0];
            secrets.push_back(ssn), secrets.push_back(ssn.substr(0, 3) + "-" + ssn.substr(3, 2));
        }
        for (const std::string& money : {r[1], r[2]})
            if (money != "0.00")
                secrets.push_back(money);
    }
    for (const auto& r : sql("SELECT trim(Account) FROM PRDDEP WHERE trim(Account) <> ''"))
        secrets.push_back(r[0]);
    ASSERT_GT(secrets.size(), 1u);

    using employeelists::ListSection;
    const std::vector<std::pair<ListSection, void (*)(Session&)>> lists{
        {ListSection::Phone, PrintEmployeeListPhone},
        {ListSection(-1), PrintEmployeeListNameandNumber},
        {ListSection::Address, PrintEmployeeListAddressOnly}};
    for (const auto& [box, print] : lists) {
        const ULong id = definition([box = box](PRLIMITS& d) { only(d, box); });
        std::string all;
        for (const auto& row : exported(id, print))
            for (const auto& cell : row)
                all += cell + "\t";
        for (const auto& page : printed(id, print))
            for (const auto& text : page)
                all += text + "\n";
        ASSERT_NE(all.find(fullName(carpenter)), std::string::npos);
        for (const std::string& secret : secrets)
            EXPECT_EQ(all.find(secret), std::string::npos) << secret;
    }
}

} // namespace
} // namespace tespr::employeelisttests
