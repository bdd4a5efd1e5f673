// The Union Fringe Listing of the reporting company's union tables: each chosen table's fringe lines
// against the fringe table rows read here in SQL, split into two columns, with their type, rate and
// paid-by texts; the export's lines against the listing's columns; the choice of unions, tables and job
// specific tables.
#include "tests/reports/unions/UnionListingFixture.h"

#include "platform/report/Report.h"

namespace tespr::unionlistingtests {
namespace {

struct FringeTest : ::testing::Test, ListingCompany {
    FringeTest()
    {
        // A second union with a job specific table and a table of its own, and three more fringes on the
        // first union's table (set-up rows, read by nothing that posts).
        setUp("INSERT INTO PRUNHD (RECORDID, UNIONID, Description) VALUES (2, 12, 'Local 12 Laborers');"
              "INSERT INTO PRUNTABL (UNIONID, TABLEID, Description, JobID) VALUES ('12', 2, 'Laborers', ''),"
              " ('12', 3, 'Civic Center Laborers', 'CIVIC');"
              "INSERT INTO PRFRINGE (FRINGEID, Description, PAIDBY) VALUES (5, 'Training', 'Employer'), (9, 'Dues', 'Employee');"
              "INSERT INTO PRUNDET (RECORDID, TABLEID, FRINGEID, TYPE, RATE, PAIDBY, TAXABLE) VALUES"
              " (10, 1, 5, 'P', 12.5, 'Employer', 1), (11, 1, 9, 'F', 20, 'Employee', 0), (12, 1, 7, 'R', 1.25, 'Employer', 1),"
              " (13, 2, 1, 'H', 2, 'Employer', 0), (14, 3, 2, 'W', 1.5, 'Employer', 0)");
    }
    ULong listing(std::function<void(PRLIMITS&)> more = {}) { return definition(UnionFamily::FringeListing, std::move(more)); }
    // The tables a listing exported, by their table lines (number, name), with their fringe lines.
    static std::vector<std::vector<std::vector<std::string>>> tables(const Rows& rows)
    {
        std::vector<std::vector<std::vector<std::string>>> out;
        for (std::size_t i = 5; i < rows.size(); ++i) {
            if (rows[i].size() == 2)
                out.push_back({rows[i]});
            else if (rows[i].size() == 7 && !out.empty())
                out.back().push_back(rows[i]);
        }
        return out;
    }
};

TEST_F(FringeTest, ListsEachChosenTableWithItsFringeLines)
{
    const Rows rows = exported(listing(), PrintPRFringe);
    ASSERT_GE(rows.size(), 5u);
    EXPECT_EQ(rows[0], std::vector<std::string>{"Tessaro Demo Builders"});
    EXPECT_EQ(rows[1], std::vector<std::string>{"Union Fringe Listing"});
    EXPECT_EQ(rows[3], (std::vector<std::string>{"Union Information", "", "Fringe Information"}));
    EXPECT_EQ(rows[4], (std::vector<std::string>{"Table #", "Table Name", "ID", "Name", "Type", "Rate", "Paid By"}));
    // Job specific tables stay out unless asked for; the union's own tables are all there.
    const auto t = tables(rows);
    ASSERT_EQ(t.size(), 2u);
    EXPECT_EQ(t[0][0], (std::vector<std::string>{"1", "Journeyman"}));
    EXPECT_EQ(t[1][0], (std::vector<std::string>{"2", "Laborers"}));
    // Table 1's five fringes 1, 2, 5, 7, 9 in three rows: 1 beside 7, 2 beside 9, 5 alone.
    ASSERT_EQ(Decimal(long(t[0].size() - 1)), sql("SELECT COUNT(*) * 100 FROM PRUNDET WHERE TABLEID = 1"));
    const std::vector<std::vector<std::string>> fringes(t[0].begin() + 1, t[0].end());
    EXPECT_EQ(fringes[0], (std::vector<std::string>{"", "", "1", "Health & Welfare", "Hrs Worked", "  4.250", "Employer(NT)"}));
    EXPECT_EQ(fringes[1], (std::vector<std::string>{"", "", "7", "", "", "  1.250", "Employer"}));
    EXPECT_EQ(fringes[2], (std::vector<std::string>{"", "", "2", "Pension", "Hrs Paid", "  3.100", "Employer(NT)"}));
    EXPECT_EQ(fringes[3], (std::vector<std::string>{"", "", "9", "Dues", "Flat Amt", " 20.000", "Employee(NT)"}));
    EXPECT_EQ(fringes[4], (std::vector<std::string>{"", "", "5", "Training", "% of Gross", " 12.500%", "Employer"}));
    // Two empty lines between tables, the key at the end in place of parameters.
    EXPECT_EQ(rows.back(), std::vector<std::string>{"Key:  NT --  No Tax          Hrs  --  Hours          Amt  --  Amount"});
    EXPECT_TRUE(reportParameters(rows).empty());

}

TEST_F(FringeTest, FringesStandInTwoColumnsBesideTheirTable)
{
    const auto pages = printed(listing([](PRLIMITS& d) { d.SELECTEDFP = 1; d.FPFROM = 1; d.FPTO = 1; }), PrintPRFringe);
    ASSERT_EQ(pages.size(), 1u);
    auto at = [&](const char* text) {
        const report::TextItem* t = pages[0].findText(text);
        EXPECT_NE(t, nullptr) << text;
        return t ? std::pair{t->x, t->y} : std::pair{0, 0};
    };
    const auto table = at("Journeyman"), health = at("Health & Welfare"), pension = at("Pension"), dues = at("Dues"),
               training = at("Training");
    // Row 1: the table, fringe 1 in the left column, fringe 7 (no name) in the right; row 2: fringes 2 and 9;
    // row 3: fringe 5 alone on the left.
    EXPECT_EQ(health.second, table.second);
    EXPECT_EQ(health.first, 500 + 2000 + 167);
    EXPECT_EQ(pension.first, health.first);
    EXPECT_GT(pension.second, health.second);
    EXPECT_EQ(dues.first, 500 + 2000 + 2750 + 167);
    EXPECT_EQ(dues.second, pension.second);
    EXPECT_EQ(training.first, health.first);
    EXPECT_GT(training.second, pension.second);
}

TEST_F(FringeTest, UnionsTablesAndJobsChooseTheTables)
{
    struct Case {
        const char* name;
        std::function<void(PRLIMITS&)> limits;
        std::vector<std::string> members;   // union numbers (u:) or jobs (j:)
        std::vector<std::string> tables;
    } cases[] = {
        {"a union range", [](PRLIMITS& d) { d.SELECTEDREF = 1; d.REFFROM = 12; d.REFTO = 12; }, {}, {"2"}},
        {"a table range", [](PRLIMITS& d) { d.SELECTEDFP = 1; d.FPFROM = 1; d.FPTO = 1; }, {}, {"1"}},
        {"an empty union list, job tables on", [](PRLIMITS& d) { d.SELECTEDREF = 2; d.INCLUDEOTHER = 1; }, {}, {"3"}},
        {"job tables of a job range", [](PRLIMITS& d) { d.INCLUDEOTHER = 1; d.SELECTEDJOBS = 1; d.JobFrom = "A"; d.JobTo = "D"; },
         {}, {"1", "2", "3"}},
        {"job tables outside the job range", [](PRLIMITS& d) { d.INCLUDEOTHER = 1; d.SELECTEDJOBS = 1; d.JobFrom = "D"; d.JobTo = "Z"; },
         {}, {"1", "2"}},
        {"a union list and a job list", [](PRLIMITS& d) { d.SELECTEDREF = 2; d.INCLUDEOTHER = 1; d.SELECTEDJOBS = 2; },
         {"u:7", "j:CIVIC"}, {"1", "3"}},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        const ULong id = listing(k.limits);
        for (const std::string& m : k.members)
            m[0] == 'u' ? member(id, "UnionID", std::stol(m.substr(2))) : addListMember(c, id, "JobID", 0, m.substr(2));
        std::vector<std::string> got;
        for (const auto& t : tables(exported(id, PrintPRFringe)))
            got.push_back(t[0][0]);
        EXPECT_EQ(got, k.tables);
    }
}

} // namespace
} // namespace tespr::unionlistingtests
