// The FUTA wage allocation of the federal quarter-end report: two clerks running the report at once on
// one company give each handwritten check its FUTA wages once, up to what the base leaves, spread over
// its pay lines in order; both runs' FUTA sums equal the lines' sums in SQL; a later run changes nothing.
#include <gtest/gtest.h>

#include <sqlite3.h>

#include <latch>
#include <map>
#include <string>
#include <thread>

#include "core/library/Library.h"
#include "platform/runtime/Date.h"
#include "reports/quarter_end/FederalQuarterEndFigures.h"
#include "suite/tesdata/PREMP.h"
#include "suite/tesdata/PRLIMITS.h"
#include "tests/reports/earnings/SqlSums.h"
#include "tests/support/PostedClerk.h"
#include "tests/support/QuarterCompany.h"
#include "tests/support/ScriptedClerk.h"

namespace tespr {
namespace futaallocationtest {

namespace quarter = testing::quarter;
namespace fq = federalquarter;

// The frame's selection rules are its own tests'; here every employee is the run's.
const fq::EmployeeTest everyone = [](const PREMP&) { return true; };

using Rows = std::vector<std::vector<std::string>>;

void execute(const std::filesystem::path& folder, const std::string& sql)
{
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open((folder / "company.db").c_str(), &db), SQLITE_OK);
    char* why = nullptr;
    const int rc = sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &why);
    const std::string text = why ? why : "";
    sqlite3_free(why);
    sqlite3_close(db);
    ASSERT_EQ(rc, SQLITE_OK) << text;
}

// The quarter company's checks as handwritten checks posted without FUTA wages. The posting gives every
// check its FUTA wages, handwritten ones too, so the checks the allocation serves (handwritten checks kept
// from a time their FUTA wages were not posted) cannot be made by it: the posted pay lines become the
// handwritten check's distribution lines carrying their pay, and every FUTA wage is cleared.
std::filesystem::path companyWithoutFutaWages(Rows& posted)
{
    const auto folder = quarter::copyOfQuarterCompany();
    posted = sqlRows(folder, "SELECT TransID, FUTAWages FROM PRTRANS ORDER BY TransID");
    execute(folder, "UPDATE PRDETAIL SET RecordType = 2, Amount = FedWages WHERE RecordType <> 5; "
                    "UPDATE PRDETAIL SET FUTAWages = 0; UPDATE PRTRANS SET FUTAWages = 0;");
    return folder;
}

PRLIMITS firstQuarter()
{
    PRLIMITS d{};
    d.Report = "Quarter End";
    d.STATEFEDERAL = "F";
    d.PRINTORDER = "I";
    d.W2YEAR = quarter::year;
    d.QUARTER = quarter::quarterOfYear;
    return fq::loadedDefinition(d);
}

Decimal cents(const std::string& v) { return Decimal::fromParts(v.empty() ? 0 : std::stoll(v), 2); }

// Every check and line's FUTA wages as they stand.
Rows futaWages(const std::filesystem::path& folder)
{
    auto rows = sqlRows(folder, "SELECT 'T', TransID, FUTAWages FROM PRTRANS ORDER BY TransID");
    for (auto& r : sqlRows(folder, "SELECT 'D', _rid, FUTAWages FROM PRDETAIL ORDER BY _rid"))
        rows.push_back(r);
    return rows;
}

TEST(AllocateFutaWages, TwoClerksAtOnceGiveEachCheckItsFutaWagesOnce)
{
    Rows posted;
    testing::posted::PostedClerk first(companyWithoutFutaWages(posted));
    testing::ScriptedClerk second(first.company.folder(), quarter::clerkUser);
    const auto folder = first.company.folder();
    for (Session* s : {&first.s, &second.s})
        userRights(*s).EXECPR = 1;

    fq::FederalSection runs[2];
    std::latch start(2);
    auto clerk = [&](Session& s, fq::FederalSection& out) {
        start.arrive_and_wait();
        out = fq::federalSection(s, firstQuarter(), everyone);
    };
    std::thread a(clerk, std::ref(first.s), std::ref(runs[0]));
    std::thread b(clerk, std::ref(second.s), std::ref(runs[1]));
    a.join();
    b.join();

    // Check by check in transaction order, each employee's checks take what the base left of their gross
    // (the void and its reversal, which the report leaves out, get nothing): what the posting had given them.
    const Decimal base = Decimal::fromParts(quarter::futaBaseCents, 2);
    std::map<std::string, Decimal> given;
    std::map<std::string, std::string> before;
    for (auto& r : posted)
        before[r[0]] = r[1];
    for (auto& r : sqlRows(folder, "SELECT TransID, EmployeeID, GrossPay, FUTAWages, Voided FROM PRTRANS ORDER BY TransID")) {
        SCOPED_TRACE("transaction " + r[0]);
        if (r[4] != "0") {
            EXPECT_EQ(cents(r[3]), Decimal(0));
            continue;
        }
        Decimal& sofar = given[r[1]];
        const Decimal expected = std::clamp(base - sofar, Decimal(0), cents(r[2]));
        EXPECT_EQ(cents(r[3]), expected);
        EXPECT_EQ(cents(r[3]), cents(before[r[0]]));
        sofar += expected;
        // Its lines in their order take the check's FUTA wages up to their pay.
        Decimal left = expected;
        for (auto& line : sqlRows(folder, "SELECT Amount, FUTAWages FROM PRDETAIL WHERE TransID = " + r[0] + " ORDER BY _rid")) {
            const Decimal share = std::min(cents(line[0]), left);
            EXPECT_EQ(cents(line[1]), share);
            left -= share;
        }
        EXPECT_EQ(left, Decimal(0));
    }
    EXPECT_EQ(given.size(), 4u);
    for (auto& [employee, sum] : given)
        EXPECT_EQ(sum, base) << employee;

    // Both runs counted the lines as they now stand.
    const auto sums = sqlRows(folder, "SELECT SUM(d.FUTAWages), SUM(d.FedUnempAccr) FROM PRDETAIL d JOIN PRTRANS t ON "
                                      "t.TransID = d.TransID WHERE t.Voided = 0 AND d.FUTAWages <> 0")[0];
    for (auto& f : runs) {
        EXPECT_EQ(f.allocationFailures, 0) << f.allocationFailure;
        ASSERT_EQ(f.futaLines.size(), 1u);
        EXPECT_EQ(f.futaLines[0].quarterWages, cents(sums[0]));
        EXPECT_EQ(f.futaLines[0].quarterAmount, cents(sums[1]));
        EXPECT_EQ(f.futaLines[0].yearWages, cents(sums[0]));
    }
    EXPECT_EQ(cents(sums[0]), Decimal(4) * base);

    // A later run finds every check given and writes nothing.
    const Rows after = futaWages(folder);
    const fq::FederalSection again = fq::federalSection(first.s, firstQuarter(), everyone);
    EXPECT_EQ(futaWages(folder), after);
    EXPECT_EQ(again.futaLines[0].quarterWages, cents(sums[0]));
}

// The base given out is the company's FUTA wage limit, the one the posting taxes to; a company without one
// gives the statutory 7,000.00.
TEST(AllocateFutaWages, TheBaseIsTheCompanysLimitOrTheStatutoryOne)
{
    struct Case {
        long long limitCents, baseCents;
    };
    for (const Case k : {Case{8000'00, 8000'00}, Case{0, 7000'00}}) {
        SCOPED_TRACE(k.limitCents);
        Rows posted;
        const auto folder = companyWithoutFutaWages(posted);
        execute(folder, "UPDATE SYSTEMS SET FEDUNEMPLIMIT = " + std::to_string(k.limitCents));
        testing::posted::PostedClerk c(folder);
        userRights(c.s).EXECPR = 1;
        const fq::FederalSection f = fq::federalSection(c.s, firstQuarter(), everyone);
        const auto given = sqlRows(folder, "SELECT EmployeeID, SUM(FUTAWages) FROM PRTRANS GROUP BY EmployeeID");
        ASSERT_EQ(given.size(), 4u);
        for (auto& r : given)
            EXPECT_EQ(cents(r[1]), Decimal::fromParts(k.baseCents, 2)) << r[0];
        // The state sums count every line's FUTA wages: no limit, or one no employee reaches.
        ASSERT_EQ(f.futaLines.size(), 1u);
        EXPECT_EQ(f.futaLines[0].yearWages, Decimal(4) * Decimal::fromParts(k.baseCents, 2));
    }
}

// Only a handwritten check's distribution lines carry the pay the allocation gives out: a check posted
// with the other kinds of line is left as it is.
TEST(AllocateFutaWages, OnlyHandwrittenChecksAreGiven)
{
    const auto folder = quarter::copyOfQuarterCompany();
    execute(folder, "UPDATE PRDETAIL SET FUTAWages = 0; UPDATE PRTRANS SET FUTAWages = 0;");
    testing::posted::PostedClerk c(folder);
    userRights(c.s).EXECPR = 1;
    const fq::FederalSection f = fq::federalSection(c.s, firstQuarter(), everyone);
    EXPECT_EQ(sqlRows(folder, "SELECT COUNT(*) FROM PRTRANS WHERE FUTAWages <> 0")[0][0], "0");
    EXPECT_EQ(sqlRows(folder, "SELECT COUNT(*) FROM PRDETAIL WHERE FUTAWages <> 0")[0][0], "0");
    ASSERT_EQ(f.futaLines.size(), 0u);
}

} // namespace futaallocationtest
} // namespace tespr
