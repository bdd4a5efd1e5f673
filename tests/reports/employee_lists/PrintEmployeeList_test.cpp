// The full employee listing on the reporting company: every section of a definition printed, the money
// figures against sums of the test's own over the stored year rows, the grand totals, the order, the name
// line and photo blocks, the separator, and what a clerk without the wage-rate right may not see.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <optional>
#include <set>

#include "platform/runtime/Picture.h"
#include "platform/runtime/Strings.h"
#include "suite/tesdata/EXPIRE.h"
#include "suite/tesdata/IMAGES.h"
#include "suite/tesdata/NOTES.h"
#include "suite/tesdata/PRDDEP.h"
#include "suite/tesdata/PREMPDEP.h"
#include "suite/tesdata/PREMPHST.h"
#include "suite/tesdata/PRPRIOR.h"
#include "suite/tesdata/PRPRIORS.h"
#include "suite/tesdata/USERFILE.h"
#include "core/pdfreport/PdfReport.h"
#include "suite/tesmisc/Tesmisc.h"
#include "tests/checks/paychecks/PrintCheckServerFixture.h"
#include "tests/reports/employee_lists/EmployeeListFixture.h"
#include "tests/support/ReportRuns.h"

namespace tespr::employeelisttests {
namespace {

using employeelists::ListSection;
using employeelists::setSection;
using Row = std::vector<std::string>;

constexpr int kYear = 2025;
const std::string kSeparator(60, '_');

// An amount as the listing exports it, from the cents the database keeps.
std::string money(const std::string& cents)
{
    return trim(format(Decimal::fromParts(cents.empty() ? 0LL : std::stoll(cents), 2), "@n-21.2"));
}

struct Listing : ::testing::Test, ListCompany {
    Listing()
    {
        s.DATAPATH = c.folder().string();
        installPdfReports(s);
        userRights(s).EXECPR = 1;
        wages(true);
    }
    void wages(bool on)
    {
        Alias<USERFILE> u(s);
        u.USERID = clerkUser;
        ASSERT_EQ(get(u, USR::KEYUSERID), err::None);
        u.ViewWageRates = on ? 1 : 0;
        ASSERT_EQ(putOver(u), err::None);
    }
    static void sections(PRLIMITS& d, std::initializer_list<ListSection> on)
    {
        for (int k = 0; k < employeelists::kSections; ++k)
            setSection(d, ListSection(k), std::find(on.begin(), on.end(), ListSection(k)) != on.end());
        d.W2YEAR = kYear;
        d.QUARTER = 1;
    }
    static void everySection(PRLIMITS& d)
    {
        for (int k = 0; k < employeelists::kSections; ++k)
            setSection(d, ListSection(k), true);
        d.W2YEAR = kYear;
        d.QUARTER = 1;
    }
    TabRows listing(ULong id) { return exported(id, PrintEmployeeList); }
    // The listing as a PDF; its text.
    std::string pdf(ULong id)
    {
        load(id);
        s.REPORTFILTER = std::to_string(id);
        const auto file = c.folder() / "Employee Listing.pdf";
        testing::runToPdf(c, ui, file, PrintEmployeeList);
        EXPECT_EQ(runTool({"qpdf", "--check", file.string()}).exit, 0);
        return pdfText(file.string());
    }

    // The export's employee blocks (each up to its separator) by employee id, in print order, and the grand
    // totals after the last one.
    struct Blocks {
        std::vector<std::pair<UShort, TabRows>> employees;
        TabRows totals;
        const TabRows& of(UShort id) const
        {
            for (const auto& [who, rows] : employees)
                if (who == id)
                    return rows;
            throw std::runtime_error("employee " + std::to_string(id) + " not listed");
        }
        std::vector<UShort> order() const
        {
            std::vector<UShort> ids;
            for (const auto& e : employees)
                ids.push_back(e.first);
            return ids;
        }
    };
    static Blocks blocks(const TabRows& rows)
    {
        Blocks b;
        TabRows current;
        bool inTotals = false;
        for (std::size_t k = 4; k < rows.size() && rows[k].at(0) != "Report Parameters:"; ++k) {
            const Row& r = rows[k];
            if (r.at(0) == "_____________________ (Grand Totals) _______________________")
                inTotals = true;
            if (inTotals) {
                b.totals.push_back(r);
                continue;
            }
            current.push_back(r);
            if (r.at(0) == kSeparator) {
                const std::string& name = current.front().at(0);
                const auto open = name.rfind('(');
                b.employees.emplace_back(static_cast<UShort>(std::stoi(name.substr(open + 1))), current);
                current.clear();
            }
        }
        return b;
    }
    static std::size_t indexStarting(const TabRows& rows, const Row& start)
    {
        for (std::size_t k = 0; k < rows.size(); ++k)
            if (rows[k].size() >= start.size() && std::equal(start.begin(), start.end(), rows[k].begin()))
                return k;
        return rows.size();
    }
    static std::optional<Row> rowStarting(const TabRows& rows, const Row& start)
    {
        const std::size_t k = indexStarting(rows, start);
        return k < rows.size() ? std::optional<Row>(rows[k]) : std::nullopt;
    }
    // One SQL row of cents as exported amounts.
    Row amounts(const std::string& query)
    {
        const auto rows = sql(query);
        EXPECT_EQ(rows.size(), 1u) << query;
        Row out;
        if (!rows.empty())
            for (const auto& v : rows[0])
                out.push_back(money(v));
        return out;
    }
    static Row tail(const Row& r, std::size_t from) { return Row(r.begin() + std::ptrdiff_t(from), r.end()); }
};

// The quarter and year columns of the earnings summary for one employee, from the stored year rows: the
// tax state's state tax and the first locality's local tax.
std::string earningsQuery(const std::string& q, UShort id)
{
    const std::string e = std::to_string(id), y = std::to_string(kYear);
    const std::string p = "(SELECT * FROM PRPRIOR WHERE EmployeeID = " + e + " AND EarningsYear = " + y + ")";
    const std::string st = "COALESCE((SELECT s." + q + "StateTaxUser FROM PRPRIORS s JOIN PREMP m ON m.EmployeeID = s.EmployeeID "
                           "WHERE s.EmployeeID = " + e + " AND s.StateID = m.TaxState AND s.EarningsYear = " + y + "), 0)";
    const std::string lo = "COALESCE((SELECT l." + q + "LocalTaxUser FROM PRPRIORL l WHERE l.EmployeeID = " + e +
                           " AND l.EarningsYear = " + y + " AND l.LocalityID = (SELECT LocalityID FROM PREMPL WHERE "
                           "EmployeeID = " + e + " ORDER BY rowid LIMIT 1)), 0)";
    return "SELECT " + q + "RegHoursUser, " + q + "OvertimeHoursUser, " + q + "PremiumHoursUser, " + q + "FedGrossUser, " +
           q + "OtherPayUser, " + q + "FedTaxUser, " + st + ", " + lo + ", " + q + "MedicareUser, " + q +
           "SocialSecurityUser FROM " + p;
}

TEST_F(Listing, EveryMoneyFigureIsTheStoredYearRowsAndTheTotalsTheirSums)
{
    const ULong id = definition([](PRLIMITS& d) {
        sections(d, {ListSection::EarningsAndTax, ListSection::Deductions, ListSection::States, ListSection::Localities});
        d.PRINTORDER = "N";
    });
    const Blocks b = blocks(listing(id));
    const std::vector<UShort> all{carpenter, manager, laborer, executive};
    ASSERT_EQ(b.order(), all);
    const std::string ids = "101, 102, 103, 105", y = std::to_string(kYear);
    for (UShort e : all) {
        SCOPED_TRACE(e);
        const TabRows& rows = b.of(e);
        const auto q = rowStarting(rows, {"Quarter to Date:"});
        const auto t = rowStarting(rows, {"Year to Date:"});
        ASSERT_TRUE(q && t);
        EXPECT_EQ(tail(*q, 1), amounts(earningsQuery("Q1", e)));
        EXPECT_EQ(tail(*t, 1), amounts(earningsQuery("YTD", e)));
        // A row per state the employee is set up in, and per locality.
        for (const auto& st : sql("SELECT StateID FROM PREMPS WHERE EmployeeID = " + std::to_string(e))) {
            const auto row = rowStarting(rows, {st[0], "Q-T-D:"});
            ASSERT_TRUE(row) << st[0];
            const std::string where = " FROM PREMPS m LEFT JOIN PRPRIORS p ON p.EmployeeID = m.EmployeeID AND "
                                      "p.StateID = m.StateID AND p.EarningsYear = " + y + " WHERE m.EmployeeID = " +
                                      std::to_string(e) + " AND m.StateID = '" + st[0] + "'";
            EXPECT_EQ(tail(*row, 2), amounts("SELECT COALESCE(Q1StateGrossUser,0), COALESCE(Q1StateTaxUser,0), "
                                             "COALESCE(Q1StateOtherPayUser,0), COALESCE(Q1StateNonTaxableDedUser,0), "
                                             "COALESCE(Q1DisabilityUser,0), CAST(round(COALESCE(Q1WCEmployeeUser,0)*100) AS INT), "
                                             "CAST(round(COALESCE(Q1UnempEmployeeUser,0)*100) AS INT), "
                                             "CAST(round(COALESCE(Q1LiabEmployeeUser,0)*100) AS INT)" + where));
        }
        for (const auto& lo : sql("SELECT LocalityID FROM PREMPL WHERE EmployeeID = " + std::to_string(e))) {
            const auto row = rowStarting(rows, {lo[0], "Q-T-D:"});
            ASSERT_TRUE(row) << lo[0];
            EXPECT_EQ(tail(*row, 2), amounts("SELECT COALESCE(SUM(Q1LocalGrossUser),0), COALESCE(SUM(Q1LocalTaxUser),0), "
                                             "COALESCE(SUM(Q1LocalOtherPayUser),0), COALESCE(SUM(Q1LocalNonTaxableDedUser),0) "
                                             "FROM PRPRIORL WHERE EmployeeID = " + std::to_string(e) + " AND LocalityID = '" +
                                             lo[0] + "' AND EarningsYear = " + y));
        }
        for (const auto& d : sql("SELECT DedNumber FROM PREMPD WHERE EmployeeID = " + std::to_string(e))) {
            const auto row = rowStarting(rows, {"", d[0]});
            ASSERT_TRUE(row) << d[0];
            const Row want = amounts("SELECT COALESCE(SUM(QUARTER1USER),0), COALESCE(SUM(YEARUSER),0) FROM PRPRIORD WHERE "
                                     "EmployeeID = " + std::to_string(e) + " AND DedNumber = " + d[0] +
                                     " AND EARNINGSYEAR = " + y);
            EXPECT_EQ((Row{row->at(10), row->at(12)}), want);
        }
    }
    EXPECT_FALSE(sql("SELECT 1 FROM PREMPD WHERE EmployeeID IN (" + ids + ")").empty()) << "no deduction to check";

    // The grand totals: the sums over the listed employees' year rows, deductions and states.
    const auto q = rowStarting(b.totals, {"Quarter to Date:"});
    const auto t = rowStarting(b.totals, {"Year to Date:"});
    ASSERT_TRUE(q && t);
    auto sums = [&](const std::string& p) {
        return amounts("SELECT COALESCE(SUM(" + p + "RegHoursUser),0), COALESCE(SUM(" + p + "OvertimeHoursUser),0), "
                       "COALESCE(SUM(" + p + "PremiumHoursUser),0), COALESCE(SUM(" + p + "FedGrossUser),0), COALESCE(SUM(" +
                       p + "OtherPayUser),0), COALESCE(SUM(" + p + "FedTaxUser),0), COALESCE(SUM(" + p +
                       "MedicareUser),0), COALESCE(SUM(" + p + "SocialSecurityUser),0) FROM PRPRIOR WHERE EarningsYear = " +
                       y + " AND EmployeeID IN (" + ids + ")");
    };
    EXPECT_EQ(tail(*q, 1), sums("Q1"));
    EXPECT_EQ(tail(*t, 1), sums("YTD"));
    for (const auto& d : sql("SELECT m.DedNumber, COALESCE(SUM(p.QUARTER1USER),0), COALESCE(SUM(p.YEARUSER),0) FROM PREMPD m "
                             "LEFT JOIN PRPRIORD p ON p.EmployeeID = m.EmployeeID AND p.DedNumber = m.DedNumber AND "
                             "p.EARNINGSYEAR = " + y + " WHERE m.EmployeeID IN (" + ids + ") GROUP BY m.DedNumber")) {
        const auto row = rowStarting(b.totals, {d[0]});
        ASSERT_TRUE(row) << d[0];
        EXPECT_EQ((Row{row->at(4), row->at(6)}), (Row{money(d[1]), money(d[2])}));
    }
    for (const auto& st : sql("SELECT m.StateID, COALESCE(SUM(p.Q1StateGrossUser),0), COALESCE(SUM(p.YTDStateTaxUser),0) "
                              "FROM PREMPS m LEFT JOIN PRPRIORS p ON p.EmployeeID = m.EmployeeID AND p.StateID = m.StateID "
                              "AND p.EarningsYear = " + y + " WHERE m.EmployeeID IN (" + ids + ") GROUP BY m.StateID")) {
        const auto row = rowStarting(b.totals, {st[0], "Q-T-D:"});
        ASSERT_TRUE(row) << st[0];
        EXPECT_EQ(row->at(2), money(st[1]));
        const auto at = indexStarting(b.totals, {st[0], "Q-T-D:"});
        ASSERT_LT(at + 1, b.totals.size());
        EXPECT_EQ(b.totals[at + 1].at(3), money(st[2]));
    }
}

// The reporting company's pay is all in the first quarter: the third quarter's figures are set on the
// stored year rows, one of them above what a seven-digit decimal holds.
TEST_F(Listing, TheChosenQuarterShowsItsOwnFiguresAndLargeOnesWhole)
{
    {
        Alias<PRPRIOR> p(s);
        p.EmployeeID = carpenter, p.EarningsYear = kYear;
        ASSERT_EQ(get(p, PRP::KEYEMPLOYEEYEAR), err::None);
        p.Q3RegHoursUser = Decimal("480.25"), p.Q3PremiumHoursUser = Decimal("123456.50"), p.Q3FedGrossUser = Decimal("9876.54");
        ASSERT_EQ(putOver(p), err::None);
        Alias<PRPRIORS> st(s);
        st.EmployeeID = carpenter, st.StateID = "CA", st.EarningsYear = kYear;
        ASSERT_EQ(get(st, PRPS::KEYEMPLOYEESTATEYEAR), err::None);
        st.Q3WCEmployeeUser = 123456.78, st.Q3StateGrossUser = Decimal("9876.54");
        ASSERT_EQ(putOver(st), err::None);
    }
    const ULong id = definition([](PRLIMITS& d) {
        sections(d, {ListSection::EarningsAndTax, ListSection::States});
        d.QUARTER = 3;
    });
    const TabRows rows = listing(id);
    const Blocks listed = blocks(rows);
    const TabRows& mine = listed.of(carpenter);
    const auto q = rowStarting(mine, {"Quarter to Date:"});
    ASSERT_TRUE(q);
    EXPECT_EQ(tail(*q, 1), (Row{"480.25", "0.00", "123,456.50", "9,876.54", "0.00", "0.00", "0.00", "0.00", "0.00", "0.00"}));
    const auto ca = rowStarting(mine, {"CA", "Q-T-D:"});
    ASSERT_TRUE(ca);
    EXPECT_EQ(ca->at(2), "9,876.54");
    EXPECT_EQ(ca->at(7), "123,456.78");
    EXPECT_TRUE(rowStarting(rows, {"Print Quarter to Date fields for Quarter 3"}));
}

TEST_F(Listing, AllQuartersAndYearZeroPrintTheCurrentQuarterOfTheCurrentYearWithoutAQuarterLine)
{
    const ULong id = definition([](PRLIMITS& d) {
        sections(d, {ListSection::EarningsAndTax});
        d.QUARTER = 0, d.W2YEAR = 0;
    });
    const TabRows rows = listing(id);
    const auto q = rowStarting(blocks(rows).of(carpenter), {"Quarter to Date:"});
    ASSERT_TRUE(q);   // the clock stands in January 2025
    EXPECT_EQ(tail(*q, 1), amounts(earningsQuery("Q1", carpenter)));
    for (const Row& r : rows)
        EXPECT_FALSE(r.at(0).starts_with("Print Quarter to Date fields"));
}

TEST_F(Listing, GrandTotalsPrintOnlyForMoreThanOneEmployeeInEitherOrder)
{
    auto totals = [&](const std::function<void(PRLIMITS&)>& choose) {
        return blocks(listing(definition([&](PRLIMITS& d) {
            sections(d, {ListSection::EarningsAndTax, ListSection::States});
            choose(d);
        }))).totals;
    };
    const TabRows byName = totals([](PRLIMITS&) {});
    const TabRows byId = totals([](PRLIMITS& d) { d.PRINTORDER = "N"; });
    EXPECT_FALSE(byName.empty());
    EXPECT_EQ(byId, byName);
    EXPECT_TRUE(rowStarting(byId, {"_________________ Summary of State Totals __________________"}));
    const TabRows one = totals([](PRLIMITS& d) {
        d.PRINTORDER = "N", d.SELECTEDEMPLOYEES = 1, d.EMPLOYEEFROM = carpenter, d.EMPLOYEETO = carpenter;
    });
    EXPECT_TRUE(one.empty());
}

TEST_F(Listing, TwoEmployeesOfTheSameNameAreBothListedInNameOrder)
{
    const PREMP rosa = [&] {
        Alias<PREMP> e(s);
        e.EmployeeID = carpenter;
        EXPECT_EQ(get(e, PRE::KEYEMPLOYEEID), err::None);
        return static_cast<PREMP>(e);
    }();
    changeEmployee(laborer, [&](PREMP& e) {
        e.FirstName = rosa.FirstName.view(), e.LastName = rosa.LastName.view(), e.Middle = rosa.Middle.view();
        e.FullName = rosa.FullName.view();
    });
    const auto order = blocks(listing(definition([](PRLIMITS& d) { sections(d, {ListSection::PersonalData}); }))).order();
    ASSERT_EQ(order.size(), 4u);
    EXPECT_EQ(std::set<UShort>(order.begin(), order.begin() + 2), (std::set<UShort>{carpenter, laborer}));
}

TEST_F(Listing, TheNameLineCarriesTheLegalNameAddressAndPhoneAsAsked)
{
    changeEmployee(laborer, [](PREMP& e) {
        e.Middle = "Karim", e.Suffix = "Jr", e.Address1 = "12 Elm St", e.Address2 = "Unit 4", e.City = "", e.State = "CA";
        e.Zip = "95814", e.Province = "", e.Country = "USA", e.Phone = "555-0199";
    });
    struct Case {
        const char* what;
        bool personalData;
        Row line;
    };
    for (const Case& k : {Case{"phone after the address", false,
                               {"Omar K. Haddad (103)", "", "", "12 Elm St Unit 4 CA  95814    USA  555-0199"}},
                          Case{"phone in the personal data only", true,
                               {"Omar K. Haddad (103)", "", "", "12 Elm St Unit 4 CA  95814    USA"}}}) {
        SCOPED_TRACE(k.what);
        const ULong id = definition([&](PRLIMITS& d) {
            sections(d, {ListSection::Address, ListSection::Phone});
            if (k.personalData)
                setSection(d, ListSection::PersonalData, true);
            d.GENERAL = 1;
        });
        EXPECT_EQ(blocks(listing(id)).of(laborer).at(0), k.line);
    }
}

TEST_F(Listing, PhotoBlocksAloneStandTwoToARow)
{
    userRights(s).EXECPR = 0;   // three employees
    struct Case {
        const char* what;
        std::function<void(PRLIMITS&)> more;
        std::size_t separators;
    };
    const std::vector<Case> cases{
        {"the photo alone", [](PRLIMITS&) {}, 1},
        {"with the earnings history and direct deposit", [](PRLIMITS& d) { d.COLORCODING = 1, d.INCLUDEUNIONFRINGES = 1; }, 1},
        {"with dependents holding a logo mode", [](PRLIMITS& d) { d.REPORTBASEDON = "N"; }, 1},
        {"with the personal data", [](PRLIMITS& d) { d.INCLUDEPERSONALDATA = 1; }, 3},
        {"with documents", [](PRLIMITS& d) { d.STATEFEDERAL = "1"; }, 3},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        const TabRows rows = listing(definition([&](PRLIMITS& d) {
            sections(d, {ListSection::Photograph});
            k.more(d);
        }));
        EXPECT_EQ(std::size_t(std::count_if(rows.begin(), rows.end(), [](const Row& r) { return r.at(0) == kSeparator; })),
                  k.separators);
    }
    // Without "Phone Number" no block shows a phone or its caption.
    for (bool phone : {false, true}) {
        SCOPED_TRACE(phone);
        const auto pages = printed(definition([&](PRLIMITS& d) {
            sections(d, {ListSection::Photograph});
            d.SELECTEDCERTID = phone ? 1 : 0;
        }), PrintEmployeeList);
        ASSERT_FALSE(pages.empty());
        const auto captions = std::count(pages[0].begin(), pages[0].end(), std::string("Home Phone:"));
        EXPECT_EQ(captions, phone ? 3 : 0);
    }
}


TabRows parameterLines(const TabRows& rows)
{
    auto k = std::find_if(rows.begin(), rows.end(), [](const Row& r) { return r.at(0) == "Report Parameters:"; });
    return k == rows.end() ? TabRows{} : TabRows(k + 1, rows.end());
}

// A clerk without the executive right: the executive is neither listed nor counted in the totals, and the
// listing says so.
TEST_F(Listing, WithoutTheExecutiveRightTheExecutiveIsNeitherListedNorInTheTotals)
{
    userRights(s).EXECPR = 0;
    const ULong id = definition([](PRLIMITS& d) {
        sections(d, {ListSection::EarningsAndTax, ListSection::States});
        d.PRINTORDER = "N";
    });
    const TabRows rows = listing(id);
    const Blocks b = blocks(rows);
    EXPECT_EQ(b.order(), (std::vector<UShort>{carpenter, manager, laborer}));
    const auto t = rowStarting(b.totals, {"Year to Date:"});
    ASSERT_TRUE(t);
    EXPECT_EQ(t->at(4), amounts("SELECT COALESCE(SUM(YTDFedGrossUser),0) FROM PRPRIOR WHERE EarningsYear = " +
                                std::to_string(kYear) + " AND EmployeeID IN (101, 102, 103)").at(0));
    EXPECT_FALSE(rowStarting(b.totals, {testing::reporting::executiveState, "Q-T-D:"})) << "the executive's state in the totals";
    const TabRows lines = parameterLines(rows);
    EXPECT_NE(std::find(lines.begin(), lines.end(), Row{"Executive Payroll Records Excluded"}), lines.end());
    const std::string text = pdf(id);
    EXPECT_EQ(text.find("Okafor"), std::string::npos);
}


TEST_F(Listing, TheParameterLinesPutTheExecutiveAndExpiredLinesAheadOfTheSort)
{
    c.add(EXPIRE{.EXPIREID = 1, .EMPLOYEEID = carpenter, .Document = "Forklift", .EXPIREDATE = c.clock().today() - 1});
    struct Case {
        const char* what;
        std::function<void(PRLIMITS&)> limits;
        TabRows lines;
    };
    const std::vector<Case> cases{
        {"every line the listing writes", [](PRLIMITS& d) {
             sections(d, {ListSection::Deductions});
             d.PRINTINACTIVE = 1, d.QUARTER = 2, d.OTHERINCOME = 0, d.PAIDEARNINGS = 1, d.PRINTORDER = "N";
             d.SELECTEDEMPLOYEES = 1, d.EMPLOYEEFROM = 101, d.EMPLOYEETO = 104;
         },
         {{"Payroll > Reports > Employee Lists"}, {"Report Title: Crew list"}, {"Print Inactive Employees"},
          {"Print Quarter to Date fields for Quarter 2"}, {"Executive Payroll Records Excluded"},
          {"Includes Only Employees with Expired Documents"}, {"Sort by Employee ID"}, {"Employees: 101 TO 104"}}},
        // No money section, or all quarters: no quarter line; executives printed: no executive line.
        {"the fewest lines", [](PRLIMITS& d) {
             sections(d, {ListSection::PersonalData});
             d.QUARTER = 2;
         },
         {{"Payroll > Reports > Employee Lists"}, {"Report Title: Crew list"}, {"Sort by Employee Name"}}},
        {"all quarters", [](PRLIMITS& d) {
             sections(d, {ListSection::EarningsAndTax});
             d.QUARTER = 0;
         },
         {{"Payroll > Reports > Employee Lists"}, {"Report Title: Crew list"}, {"Sort by Employee Name"}}},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        EXPECT_EQ(parameterLines(listing(definition(k.limits))), k.lines);
    }
}

// Each employee's texts are made from its own row: the blank ones do not keep the previous employee's.
TEST_F(Listing, ThePersonalDataShowsEachEmployeesOwnTexts)
{
    changeEmployee(carpenter, [](PREMP& e) { e.EthnicCode = "Caucasian", e.TaxTable = 3, e.MaritalStatus = 1; });
    changeEmployee(manager, [](PREMP& e) { e.EthnicCode = "Martian", e.TaxTable = 4; });
    changeEmployee(laborer, [](PREMP& e) { e.EthnicCode = "Pacific", e.TaxTable = 99, e.FICA = 0; });
    changeEmployee(104, [](PREMP& e) { e.EthnicCode = "", e.TaxTable = 1; });
    const ULong id = definition([](PRLIMITS& d) {
        sections(d, {ListSection::PersonalData});
        d.PRINTORDER = "N", d.PRINTINACTIVE = 1, d.OTHERINCOME = 0;
    });
    struct Shown {
        UShort employee;
        const char *ethnic, *status, *marital, *fica, *taxTable;
    };
    const std::vector<Shown> shown{{carpenter, "White", "Active", "Married", "Yes", "Married"},
                                   {manager, "", "Active", "Single", "Yes", ""},
                                   {laborer, "Native Hawaiian or Other Pacific Islander", "Active", "Single", "No", ""},
                                   {104, "", "Inactive", "Single", "Yes", "Single"}};
    const Blocks listed = blocks(listing(id));
    ASSERT_EQ(listed.order(), (std::vector<UShort>{carpenter, manager, laborer, 104}));
    for (const Shown& k : shown) {
        SCOPED_TRACE(k.employee);
        const TabRows& rows = listed.of(k.employee);
        const auto home = rowStarting(rows, {"Home Phone:"});
        const auto work = rowStarting(rows, {"Work Status:"});
        const auto marital = rowStarting(rows, {"Marital Status:"});
        ASSERT_TRUE(home && work && marital);
        EXPECT_EQ(home->at(4), "Ethnic Group:");
        EXPECT_EQ(home->size() > 5 ? home->at(5) : "", k.ethnic);
        EXPECT_EQ(work->at(1), k.status);
        EXPECT_EQ(marital->at(1), k.marital);
        EXPECT_EQ(marital->at(5), k.fica);
    }
    // The federal table prints only: the value beside each "Fed Tax Table:" caption, employee by employee.
    printed(id, PrintEmployeeList);
    std::vector<std::string> tables;
    for (const auto& page : printer->jobs.back().pages)
        for (const auto* caption : page.texts())
            if (caption->text == "Fed Tax Table:") {
                std::string value;
                for (const auto* t : page.texts())
                    if (t->y == caption->y && t->x > caption->x && t->x < caption->x + 1800 && t != caption)
                        value = t->text;
                tables.push_back(value);
            }
    std::vector<std::string> expected;
    for (const Shown& k : shown)
        expected.emplace_back(k.taxTable);
    EXPECT_EQ(tables, expected);
}

// The photo blocks: a stored 3 by 2 in picture shows 1.5 by 1 in, an employee without one the stand-in, the
// second block beside the first; the PDF name the dispatcher gave survives the pictures written out.
TEST_F(Listing, PhotoBlocksShowTheStoredPictureScaledOrTheStandInSideBySide)
{
    const auto dir = c.folder() / "pictures";
    std::filesystem::create_directories(dir);
    ASSERT_TRUE(report::writePng(report::PageMetafile{3000, 2000, {}}, (dir / "rosa.png").string(), 96));
    IMAGES row{};
    row.Type = "Employee", row.NUMERICID = carpenter, row.CAPTION = "Employee Photograph";
    row.FILENAME = (dir / "rosa.png").string();
    s.buffer<IMAGES>() = c.add(row);
    ASSERT_TRUE(STOREIMAGEFILE(s));

    const ULong id = definition([](PRLIMITS& d) {
        sections(d, {ListSection::Photograph});
        d.PRINTORDER = "N";
    });
    s.PDFFILENAME = "/data/Employee Listing.pdf";
    printed(id, PrintEmployeeList);
    EXPECT_EQ(s.PDFFILENAME, "/data/Employee Listing.pdf");
    const auto& page = printer->jobs.back().pages.at(0);
    std::vector<report::Rect> images;
    for (const auto& item : page.items)
        if (const auto* img = std::get_if<report::ImageItem>(&item))
            images.push_back(img->rect);
    ASSERT_EQ(images.size(), 1u);
    EXPECT_EQ(images[0].width, 1500);
    EXPECT_EQ(images[0].height, 1000);
    const auto* rosa = page.findText("Rosa Alvarez (101)");
    const auto* dana = page.findText("Dana Whitfield (102)");
    ASSERT_TRUE(rosa && dana);
    EXPECT_EQ(dana->y, rosa->y);
    EXPECT_EQ(dana->x - rosa->x, 7500 / 2);
    EXPECT_TRUE(page.findText("No Photo"));
}

TEST_F(Listing, TheSsnPrintsAsTheDefinitionChooses)
{
    changeEmployee(carpenter, [](PREMP& e) { e.SSN = 123456789; });
    for (const auto& [choice, shown] : {std::pair{0, "123-45-6789"}, std::pair{1, ""}, std::pair{2, "xxx-xx-6789"}}) {
        SCOPED_TRACE(choice);
        const TabRows rows = listing(definition([choice = choice](PRLIMITS& d) {
            sections(d, {ListSection::PersonalData});
            d.INCLUDEGL = static_cast<Byte>(choice);
        }));
        const auto row = rowStarting(blocks(rows).of(carpenter), {"Social Security #:"});
        ASSERT_TRUE(row);
        EXPECT_EQ(row->at(1), shown);
    }
}

TEST_F(Listing, NoDefinitionOrNoEmployeeIsNothingToPrint)
{
    const std::string note = "Your Limits have excluded all " + sql("SELECT COUNT(*) FROM PREMP").at(0).at(0) + " records!";
    const ULong nobody = definition([](PRLIMITS& d) {
        sections(d, {ListSection::PersonalData});
        d.PRINTORDER = "N", d.SELECTEDEMPLOYEES = 1, d.EMPLOYEEFROM = 900, d.EMPLOYEETO = 999;
    });
    for (const std::string& filter : {std::to_string(nobody), std::string("9999")}) {
        SCOPED_TRACE(filter);
        s.REPORTFILTER = filter;
        ui.expectMessage("Nothing to Print...", note);
        PrintEmployeeList(s);
        ui.done();
        EXPECT_EQ(s.GLOBALRESPONSE, 2);
    }
}

TEST_F(Listing, LandscapeWidensThePageAndSpreadsTheColumns)
{
    auto page = [&](const char* orientation) {
        printed(definition([&](PRLIMITS& d) {
            sections(d, {ListSection::PersonalData});
            d.ORIENTATION = orientation;
        }), PrintEmployeeList);
        return printer->jobs.back().pages.at(0);
    };
    const report::PageMetafile portrait = page("P"), landscape = page("L");
    EXPECT_EQ(landscape.width, portrait.width + 2500);
    EXPECT_EQ(landscape.height, portrait.height - 2500);
    const auto* upright = portrait.findText("Work Class:");
    const auto* wide = landscape.findText("Work Class:");
    ASSERT_TRUE(upright && wide);
    const int margin = 500;
    EXPECT_EQ(wide->x - margin, (upright->x - margin) * 13 / 10);
}

// One employee with a row of every record section, so that each section has something to show.
struct FullListing : Listing {
    FullListing()
    {
        changeEmployee(carpenter, [](PREMP& e) {
            e.SSN = 123456789, e.RegularRate = 41.37, e.YearlySalary = Decimal("86049.60"), e.DirectDeposit = 1;
            e.VacRate = 8, e.VacType = "H", e.VacFrequency = 1, e.VacInterval = "Pay Period";
            e.UD1 = "Blue badge";
        });
        c.add(PREMPHST{.EMPLOYEEID = carpenter, .Date_ = Date::fromYmd(2024, 6, 1), .Type = "Raise",
                       .NEWWAGE = Decimal("41.37"), .Description = "Annual review"});
        c.add(NOTES{.Filename = "PREMP", .EmployeeID = carpenter, .DATE = Date::fromYmd(2024, 7, 1), .HEADING = "Safety",
                    .NOTE = "Completed fall protection"});
        c.add(EXPIRE{.EMPLOYEEID = carpenter, .Document = "Forklift card", .EXPIREDATE = Date::fromYmd(2026, 5, 1)});
        c.add(PREMPDEP{.EMPLOYEEID = carpenter, .FirstName = "Lucia", .LastName = "Alvarez", .Relationship = "Daughter",
                       .SSN = "987654321"});
        const PRDDEP account = c.add(PRDDEP{.EMPLOYEEID = carpenter, .BankName = "Harbor Credit Union",
                                            .Routing = "121000358", .Account = "44556677889", .TYPE = "C"});
        changeEmployee(carpenter, [&](PREMP& e) { e.DirectDepAccountNumber = std::to_string(account.RECORDID); });
    }
};

TEST_F(FullListing, EverySectionShowsItsHeadingAndFigures)
{
    const std::string text = pdf(definition(everySection));
    for (const char* heading :
         {"Personal Data", "User Defined Fields", "Earnings and Tax Summary", "Deduction Summary", "Summary of States",
          "Summary of Localities", "History", "Notes", "Accruals", "Tenure", "Documents", "Dependents",
          "Earnings History by Year", "Direct Deposit Settings", "( Report Totals )", "Summary of State Totals"})
        EXPECT_NE(text.find(heading), std::string::npos) << heading;
    // Figures: the carpenter's year gross and Social Security, the name line of the photo block, the rate.
    for (const std::string& figure :
         {amounts(earningsQuery("YTD", carpenter)).at(3), amounts(earningsQuery("YTD", carpenter)).at(9),
          std::string("(101)"), std::string("41.37"), std::string("123-45-6789"), std::string("Blue badge")})
        EXPECT_NE(text.find(figure), std::string::npos) << figure;
}

TEST_F(FullListing, AClerkWithoutTheWageRightSeesNoWageSsnOrBankNumber)
{
    wages(false);
    const ULong id = definition(everySection);
    const std::string text = pdf(id);
    std::string exported;
    for (const Row& r : listing(id))
        for (const std::string& cell : r)
            exported += cell + "\t";
    std::vector<std::string> secrets{"41.37", "86,049.60", "86049.60", "123-45-6789", "987-65-4321", "121000358",
                                     "44556677889"};
    for (const auto& r : sql("SELECT RegularRate, OvertimeRate, PremiumRate, YearlySalary FROM PREMP")) {
        for (std::size_t k = 0; k < 3; ++k)
            if (!r[k].empty())
                secrets.push_back(trim(format(std::stod(r[k]), "@n-15.2")));
        secrets.push_back(money(r[3]));
    }
    for (const std::string& secret : secrets) {
        if (secret == "0.00")
            continue;
        EXPECT_EQ(text.find(secret), std::string::npos) << secret << " in the PDF";
        EXPECT_EQ(exported.find(secret), std::string::npos) << secret << " in the export";
    }
    EXPECT_NE(text.find("xxx-xx-6789"), std::string::npos);
    for (const char* withheld : {"Earnings and Tax Summary", "Earnings History by Year", "( Report Totals )"})
        EXPECT_EQ(text.find(withheld), std::string::npos) << withheld;
    EXPECT_NE(text.find("Personal Data"), std::string::npos);
}

} // namespace
} // namespace tespr::employeelisttests
