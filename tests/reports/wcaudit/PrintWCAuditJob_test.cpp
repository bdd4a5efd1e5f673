// The WC audit by job on the audit company: each job's and code's totals and the grand totals of the seven
// columns against sums made here in SQL over the posted lines (the void and its reversal included), and the
// definition's selections (cost types, jobs, employees with an open upper bound, state, codes, non-job
// lines) against the same sums with the selection's own WHERE.
#include <map>

#include "tests/reports/wcaudit/WcAuditFixture.h"

namespace tespr::wcaudittests {
namespace {

using Seven = std::array<Decimal, 7>;

// The seven columns of a line, as the report values them, in SQL.
const char* const kColumns =
    "SUM(CASE WHEN RecordType IN (1, 2) THEN RegHours ELSE 0 END),"
    " SUM(CASE WHEN RecordType IN (1, 2) THEN OvtHours ELSE 0 END),"
    " SUM(CASE WHEN RecordType IN (1, 2) THEN PremiumHours ELSE 0 END), "
    "SUM(CASE WHEN RecordType = 3 OR (RegEarnings = 0 AND OvtEarnings = 0) THEN Amount ELSE RegEarnings END), "
    "SUM(CASE WHEN RecordType = 3 OR (RegEarnings = 0 AND OvtEarnings = 0) THEN 0 ELSE OvtEarnings END), "
    "SUM(CASE WHEN Amount <> 0 THEN Amount ELSE RegEarnings + OvtEarnings + PremiumEarnings END), "
    "SUM(CASE WHEN RecordType = 3 OR (RegEarnings = 0 AND OvtEarnings = 0) THEN Amount "
    "ELSE CAST(ROUND((RegHours + OvtHours + PremiumHours) * RegRate) AS INTEGER) END)";

Seven seven(const std::vector<std::string>& row, std::size_t from) { return centColumns<7>(row, from); }
Seven seven(const Rows& rows, std::size_t from) { return rows.empty() ? Seven{} : seven(rows[0], from); }

// The export read back: per job and per job and code (over its states) the totals, and the grand totals.
struct ByJob {
    std::map<std::string, Seven> jobs;
    std::map<std::pair<std::string, std::string>, Seven> codes;
    int codeGroups = 0, detailLines = 0;
    Seven grand{};
};

ByJob readExport(const Rows& rows)
{
    ByJob r;
    EXPECT_GE(rows.size(), 6u);
    EXPECT_EQ(rows.at(1), std::vector<std::string>{"Workers Compensation Audit by Job"});
    std::string job, code;
    bool expectJob = true;
    auto total = [](const std::vector<std::string>& row) {
        Seven out;
        for (std::size_t i = 0; i < 7; ++i)
            out[i] = amount(row.at(3 + i));
        return out;
    };
    for (std::size_t i = 5; i < rows.size(); ++i) {
        const auto& row = rows[i];
        if (row.size() == 1 && !row[0].empty()) {
            const std::string head = row[0].substr(0, row[0].find(" - "));
            if (expectJob)
                job = head;
            else
                code = head;
            if (!expectJob)
                ++r.codeGroups;
            expectJob = false;
        } else if (row.size() == 10 && row[2] == "Craft Total:") {
            auto& sum = r.codes[{job, code}];
            const Seven t = total(row);
            for (std::size_t k = 0; k < 7; ++k)
                sum[k] += t[k];
        } else if (row.size() == 10 && row[2] == "Job Total:") {
            r.jobs[job] = total(row);
            expectJob = true;
        } else if (row.size() == 10 && row[2] == "Grand Totals:") {
            r.grand = total(row);
        } else if (row.size() == 10) {
            ++r.detailLines;
        }
    }
    return r;
}

struct AuditByJob : ::testing::Test, AuditCompany {};

TEST_F(AuditByJob, JobAndCodeTotalsAreTheSumsOfThePostedLines)
{
    const ByJob r = readExport(run(definition(1)));
    ASSERT_FALSE(ui.previews.empty());
    EXPECT_EQ(ui.previews.back().title, "Workers Compensation Audit by Job");   // the report's, not its procedure's
    const std::string lines = std::string(" FROM PRDETAIL WHERE ") + kWageLines;
    // The void and its reversal are both among the lines: together they add nothing.
    ASSERT_EQ(sqlTable("SELECT COUNT(*) FROM PRTRANS WHERE Voided <> 0")[0][0], "2");
    EXPECT_EQ(r.grand, seven(sqlTable(std::string("SELECT ") + kColumns + lines), 0));
    for (auto& row : sqlTable(std::string("SELECT UPPER(JobID), ") + kColumns + lines + " GROUP BY UPPER(JobID)")) {
        SCOPED_TRACE("job '" + row[0] + "'");
        ASSERT_TRUE(r.jobs.contains(row[0]));
        EXPECT_EQ(r.jobs.at(row[0]), seven(row, 1));
    }
    EXPECT_EQ(r.jobs.size(), 3u) << "CIVIC, LAKEPS and the lines of no job";
    auto codes = sqlTable(std::string("SELECT UPPER(JobID), CASE WHEN WCID = '' THEN '''  ''' ELSE UPPER(WCID) END, ") +
                          kColumns + lines + " GROUP BY 1, 2");
    for (auto& row : codes) {
        SCOPED_TRACE("job '" + row[0] + "' code " + row[1]);
        ASSERT_TRUE(r.codes.contains({row[0], row[1]}));
        EXPECT_EQ(r.codes.at({row[0], row[1]}), seven(row, 2));
    }
    EXPECT_EQ(r.codes.size(), codes.size());
    // LAKEPS has lines of both codes in Nevada: each job, code and state is a group of its own.
    const auto groups = sqlTable(std::string("SELECT COUNT(*) FROM (SELECT DISTINCT UPPER(JobID), WCID, WCState") + lines + ")");
    EXPECT_EQ(std::to_string(r.codeGroups), groups[0][0]);
    // The straight time of the overtime lines is all their hours at the regular rate.
    EXPECT_NE(r.grand[6], r.grand[3] + r.grand[4]);
}

TEST_F(AuditByJob, SelectionsKeepTheLinesTheySay)
{
    struct Case {
        const char* name;
        std::function<void(PRLIMITS&)> edit;
        const char* where;   // the same selection over PRDETAIL d (and its employee e)
    } cases[] = {
        {"cost type Material only: job lines all carry L", [](PRLIMITS& d) { d.LABOR = d.SUBCONTRACT = d.EQUIPMENT = d.GENERAL = d.BURDEN = 0; },
         "d.DetailType <> 'Job'"},
        {"jobs CIVIC to CIVIC", [](PRLIMITS& d) { d.SELECTEDJOBS = 1; d.JobFrom = "CIVIC"; d.JobTo = "CIVIC"; },
         "(d.DetailType <> 'Job' OR d.JobID = 'CIVIC')"},
        {"employees from 103 with no upper bound", [](PRLIMITS& d) { d.SELECTEDEMPLOYEES = 1; d.EMPLOYEEFROM = 103; },
         "d.EmployeeID >= 103"},
        {"Nevada lines", [](PRLIMITS& d) { d.SELECTEDSTATE = 1; d.StateID = "NV"; }, "d.WCState = 'NV'"},
        {"code 5606 alone", [](PRLIMITS& d) { d.SELECTEDWCID = 1; d.WCIDFrom = "5606"; d.WCIDTo = "5606"; },
         "d.WCID = '5606'"},
        {"non-job timesheets", [](PRLIMITS& d) { d.QUARTER = 3; }, "d.DetailType <> 'Job'"},
        {"line dates of 2026", [](PRLIMITS& d) { d.SELECTEDDATES = 1; d.DATEFROM = Date::fromYmd(2026, 1, 1); d.DATETO = Date::fromYmd(2026, 12, 31); },
         ""},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        const ByJob r = readExport(run(definition(1, k.edit)));
        std::string where = std::string(" FROM PRDETAIL d WHERE d.") + kWageLines;
        if (*k.where)
            where += std::string(" AND ") + k.where;
        else
            where += " AND d.Date BETWEEN " + std::to_string(Date::fromYmd(2026, 1, 1).dayNumber()) + " AND " +
                     std::to_string(Date::fromYmd(2026, 12, 31).dayNumber());
        const Seven expected = seven(sqlTable(std::string("SELECT ") + kColumns + where), 0);
        EXPECT_EQ(r.grand, expected);
        EXPECT_FALSE(expected[0].isZero()) << "the case keeps some lines";
    }
}

// Readability bars: of the bands the report prints, counted over the whole run, the first three of every
// six have the definition's colour behind them.
TEST_F(AuditByJob, ReadabilityBarsShadeThreeBandsOfEverySix)
{
    const long green = 0x00C0FFC0;
    for (bool on : {true, false}) {
        SCOPED_TRACE(on ? "bars on" : "bars off");
        printer->jobs.clear();
        const Rows rows = run(definition(1, [&](PRLIMITS& d) {
            d.COLORBARS = on ? 1 : 0;
            d.BarColor = green;
        }));
        const std::size_t bands = rows.size() - 5;   // every band after the headings adds one export line
        std::size_t expected = 0;
        for (std::size_t k = 0; on && k < bands; ++k)
            expected += k % 6 < 3;
        std::size_t shaded = 0;
        ASSERT_EQ(printer->jobs.size(), 1u);
        for (auto& page : printer->jobs[0].pages)
            for (auto& item : page.items)
                if (auto* box = std::get_if<report::BoxItem>(&item); box && box->fill == report::Color::fromRef(std::uint32_t(green)))
                    ++shaded;
        EXPECT_EQ(shaded, expected);
        EXPECT_GT(bands, 6u);
    }
}

} // namespace
} // namespace tespr::wcaudittests
