// The WC audit by state on the audit company: each state's code lines, state totals and grand totals of
// the twelve amounts against SQL sums over the posted lines, the rates from the state rate table, the
// employee detail against the same sums per employee, and a line whose state is not on file filed under
// "Unknown" (never under the state read before it).
#include <map>

#include "platform/data/Records.h"
#include "suite/tesdata/PRDETAIL.h"
#include "suite/tesdata/PREMP.h"
#include "tests/reports/wcaudit/WcAuditFixture.h"

namespace tespr::wcaudittests {
namespace {

using Twelve = std::array<Decimal, 12>;

const char* const kTwelve =
    "SUM(CASE WHEN RecordType IN (1, 2) THEN RegHours ELSE 0 END),"
    " SUM(CASE WHEN RecordType IN (1, 2) THEN OvtHours ELSE 0 END),"
    " SUM(CASE WHEN RecordType IN (1, 2) THEN PremiumHours ELSE 0 END),"
    " SUM(CASE WHEN RecordType IN (1, 2) THEN RegHours + OvtHours + PremiumHours ELSE 0 END), "
    "SUM(CASE WHEN RegEarnings = 0 AND OvtEarnings = 0 AND PremiumEarnings = 0 THEN Amount ELSE RegEarnings END), "
    "SUM(OvtEarnings), SUM(PremiumEarnings), "
    "SUM(CASE WHEN RegEarnings = 0 AND OvtEarnings = 0 AND PremiumEarnings = 0 THEN Amount "
    "ELSE RegEarnings + OvtEarnings + PremiumEarnings END), "
    "SUM(TaxableFRTotal), SUM(WCGross), SUM(WCEmplr), SUM(WCEmple)";

Twelve twelve(const std::vector<std::string>& row, std::size_t from) { return centColumns<12>(row, from); }

// The twelve amounts of an export line: ten, then the employer amount after its rate, the employee amount
// after its rate.
Twelve exported(const std::vector<std::string>& row)
{
    Twelve out;
    for (std::size_t i = 0; i < 10; ++i)
        out[i] = amount(row.at(3 + i));
    out[10] = amount(row.at(14));
    out[11] = amount(row.at(16));
    return out;
}

struct ByState {
    std::map<std::pair<std::string, std::string>, Twelve> codes;          // state name, code
    std::map<std::pair<std::string, std::string>, std::string> rates;     // employer rate shown
    std::map<std::string, Twelve> states;
    std::map<std::tuple<std::string, std::string, std::string>, Twelve> employees;   // state, code, "(id) name"
    Twelve grand{};
};

ByState readExport(const Rows& rows, bool detail)
{
    ByState r;
    EXPECT_EQ(rows.at(1), std::vector<std::string>{"Workers Compensation Audit by State"});
    EXPECT_EQ(rows.at(4).at(2), detail ? "Pay Period" : "");
    std::string state, code;
    for (std::size_t i = 5; i < rows.size(); ++i) {
        const auto& row = rows[i];
        if (row.size() == 7) {
            state = row[6];
        } else if (row.size() == 2) {
            code = row[0];
        } else if (row.size() == 17 && row[1] == "State Totals:") {
            r.states[state] = exported(row);
        } else if (row.size() == 17 && row[1] == "Grand Totals:") {
            r.grand = exported(row);
        } else if (row.size() == 17 && row[1].starts_with("Total for ")) {
            r.codes[{state, code}] = exported(row);
        } else if (row.size() == 17 && !row[0].empty()) {
            r.codes[{state, row[0]}] = exported(row);
            r.rates[{state, row[0]}] = row[13];
        } else if (row.size() == 17) {
            auto& sum = r.employees[{state, code, row[1]}];
            const Twelve t = exported(row);
            for (std::size_t k = 0; k < 12; ++k)
                sum[k] += t[k];
        }
    }
    return r;
}

struct AuditByStateTest : ::testing::Test, AuditCompany {
    std::string lines = std::string(" FROM PRDETAIL d LEFT JOIN PRSTATE st ON st.StateID = d.WCState WHERE d.") + kWageLines;
};

TEST_F(AuditByStateTest, CodeLinesAndTotalsAreTheSumsOfThePostedLines)
{
    const ByState r = readExport(run(definition(3)), false);
    EXPECT_EQ(r.grand, twelve(sqlTable(std::string("SELECT ") + kTwelve + lines)[0], 0));
    const auto codes = sqlTable("SELECT st.StateName, CASE WHEN d.WCID = '' THEN '''  ''' ELSE d.WCID END, " +
                                std::string(kTwelve) + lines + " GROUP BY 1, 2");
    for (auto& row : codes) {
        SCOPED_TRACE(row[0] + " " + row[1]);
        ASSERT_TRUE(r.codes.contains({row[0], row[1]}));
        EXPECT_EQ(r.codes.at({row[0], row[1]}), twelve(row, 2));
    }
    EXPECT_EQ(r.codes.size(), codes.size());
    for (auto& row : sqlTable("SELECT st.StateName, " + std::string(kTwelve) + lines + " GROUP BY 1")) {
        SCOPED_TRACE(row[0]);
        EXPECT_EQ(r.states.at(row[0]), twelve(row, 1));
    }
    EXPECT_EQ(r.states.size(), 2u) << "California and Nevada";
    // The rates are the state table's now: Nevada 5606 at 5.80%, California 5403 at the demo's 6.25%.
    EXPECT_EQ(r.rates.at({"Nevada", "5606"}), "5.80%");
    EXPECT_EQ(r.rates.at({"California", "5403"}), "6.25%");
}

TEST_F(AuditByStateTest, TheCarpentersHoursAreHerChecksHoursEachCountedOnce)
{
    // Her first week has a night-shift line in the shop beside the job's days, and the crew package's travel
    // item, a salary line whose hours field holds the two hours it pays for; every line carries her code.
    const std::string carpenter = std::to_string(testing::jobs::carpenter);
    ASSERT_FALSE(sql("SELECT COUNT(*) FROM PRDETAIL WHERE EmployeeID = " + carpenter +
                     " AND RecordType = 1 AND GLAccount = '5100'", 0).isZero());
    ASSERT_FALSE(sql("SELECT COUNT(*) FROM PRDETAIL WHERE EmployeeID = " + carpenter + " AND RecordType = 6 AND RegHours <> 0",
                     0).isZero());
    ASSERT_TRUE(sql("SELECT COUNT(*) FROM PRDETAIL WHERE EmployeeID = " + carpenter + " AND WCID = '' AND " + kWageLines, 0)
                    .isZero());
    const ByState r = readExport(run(definition(3, [](PRLIMITS& d) {
        d.SELECTEDEMPLOYEES = 1;
        d.EMPLOYEEFROM = testing::jobs::carpenter;
        d.EMPLOYEETO = testing::jobs::carpenter;
    })), false);
    const std::string checks = " FROM PRTRANS WHERE EmployeeID = " + carpenter;
    EXPECT_EQ(r.grand[0], sql("SELECT SUM(RegHours)" + checks));
    EXPECT_EQ(r.grand[1], sql("SELECT SUM(OvtHours)" + checks));
    EXPECT_EQ(r.grand[2], sql("SELECT SUM(PremiumHours)" + checks));
    EXPECT_EQ(r.grand[3], sql("SELECT SUM(RegHours + OvtHours + PremiumHours)" + checks));
}

TEST_F(AuditByStateTest, EmployeeDetailSumsEachEmployeesLinesUnderHisCode)
{
    const ByState r = readExport(run(definition(3, [](PRLIMITS& d) { d.PRINTINACTIVE = 1; })), true);
    const auto rows = sqlTable("SELECT st.StateName, d.WCID, '(' || d.EmployeeID || ') ' || "
                               "CASE WHEN e.PreferredName <> '' THEN e.PreferredName ELSE e.FirstName END || ' ' || e.LastName, " +
                               std::string(kTwelve) + " FROM PRDETAIL d LEFT JOIN PRSTATE st ON st.StateID = d.WCState "
                               "JOIN PREMP e ON e.EmployeeID = d.EmployeeID WHERE d.WCID <> '' AND d." + kWageLines +
                               " GROUP BY 1, 2, 3");
    ASSERT_FALSE(rows.empty());
    for (auto& row : rows) {
        SCOPED_TRACE(row[0] + " " + row[1] + " " + row[2]);
        ASSERT_TRUE(r.employees.contains({row[0], row[1], row[2]}));
        EXPECT_EQ(r.employees.at({row[0], row[1], row[2]}), twelve(row, 3));
    }
    EXPECT_EQ(r.grand, twelve(sqlTable(std::string("SELECT ") + kTwelve + lines)[0], 0));
}

// The posting never writes a line of a state that is not on file; one line is changed by hand to show
// where such a line goes (a state removed after posting leaves lines like it).
TEST_F(AuditByStateTest, ALineOfAStateNotOnFileIsFiledUnderUnknown)
{
    Alias<PRDETAIL> line(s);
    set(line, PRDET::KEYTRANSID);
    while (next(line) == err::None && !(line.RecordType == 1 && clip(line.WCState.view()) == "NV" && clip(line.WCID.view()) == "5403"))
        ;
    ASSERT_EQ(clip(line.WCState.view()), "NV");
    const Decimal wages(line.WCGross);
    line.WCState = "ZZ";
    ASSERT_EQ(put(line), err::None);
    ui.expectMessage("Warning", "Rate not found|Workers Comp Code: 5403|State ID: Unknown");
    const ByState r = readExport(run(definition(3)), false);
    ASSERT_TRUE(r.codes.contains({"Unknown", "5403"}));
    EXPECT_EQ(r.codes.at({"Unknown", "5403"})[9], wages);
    EXPECT_EQ(r.rates.at({"Unknown", "5403"}), "0.00%");
    EXPECT_EQ(r.codes.at({"Nevada", "5403"}),
              twelve(sqlTable(std::string("SELECT ") + kTwelve + lines + " AND d.WCState = 'NV' AND d.WCID = '5403'")[0], 0));
    EXPECT_EQ(r.grand, twelve(sqlTable(std::string("SELECT ") + kTwelve + lines)[0], 0));
}

// An employee removed after his pay was posted (by hand: the employee list refuses to delete an employee
// with posted pay): his lines still count under his number, judged by no other employee's record.
TEST_F(AuditByStateTest, LinesOfAnEmployeeNoLongerOnFileCountUnderHisNumber)
{
    Alias<PREMP> e(s);
    e.EmployeeID = laborer;
    ASSERT_EQ(get(e, PRE::KEYEMPLOYEEID), err::None);
    ASSERT_EQ(del(e), err::None);
    const ByState r = readExport(run(definition(3, [](PRLIMITS& d) { d.PRINTINACTIVE = 1; })), true);
    EXPECT_EQ(r.grand, twelve(sqlTable(std::string("SELECT ") + kTwelve + lines)[0], 0));
    Twelve his{};
    for (auto& [key, amounts] : r.employees)
        if (std::get<2>(key).starts_with("(" + std::to_string(laborer) + ")"))
            for (std::size_t k = 0; k < 12; ++k)
                his[k] += amounts[k];
    EXPECT_EQ(his, twelve(sqlTable(std::string("SELECT ") + kTwelve + lines + " AND d.EmployeeID = " +
                                   std::to_string(laborer))[0], 0));
}

} // namespace
} // namespace tespr::wcaudittests
