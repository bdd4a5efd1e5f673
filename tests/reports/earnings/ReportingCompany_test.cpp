// The reporting company the report tests read, checked by SQL over its database for what every report's
// totals rely on: the voided check and its reversal name each other, and together they add nothing, in
// the transaction and in each of its line, deduction, fringe and union rows.
#include "tests/support/ReportingCompany.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/data/Records.h"
#include "suite/tesdata/PRDETAIL.h"
#include "suite/tesdata/PRTDED.h"
#include "suite/tesdata/PRTFRNG.h"
#include "suite/tesdata/PRTRANS.h"
#include "suite/tesdata/PRUNTRAN.h"
#include "tests/support/CompanyDatabase.h"

namespace tespr {
namespace {

namespace reporting = testing::reporting;

// The company's database of a fresh copy, read by plain SQL.
struct CompanyDatabase : testing::CompanyDatabase {
    CompanyDatabase() : testing::CompanyDatabase(reporting::copyOfReportingCompany()) {}
};

using testing::decimalColumns;

struct VoidPair {
    std::string original, reversal;
};

std::vector<VoidPair> voidPairs(const CompanyDatabase& db)
{
    std::vector<VoidPair> out;
    for (auto& r : db.rows("SELECT a.TransID, b.TransID FROM PRTRANS a JOIN PRTRANS b ON b.TransID = a.Voided "
                           "WHERE a.Voided <> 0 AND a.GrossPay > 0"))
        out.push_back({r[0], r[1]});
    return out;
}

TEST(ReportingCompany, TheVoidedCheckAndItsReversalNameEachOther)
{
    CompanyDatabase db;
    const auto marked = db.rows("SELECT TransID, Voided, EmployeeID, CheckNo, Paid FROM PRTRANS WHERE Voided <> 0 "
                                "ORDER BY TransID");
    ASSERT_EQ(marked.size(), 2u);
    const auto& a = marked[0];
    const auto& b = marked[1];
    EXPECT_EQ(a[1], b[0]);
    EXPECT_EQ(b[1], a[0]);
    for (auto* row : {&a, &b}) {
        EXPECT_EQ((*row)[2], std::to_string(reporting::voidedEmployee));
        EXPECT_EQ((*row)[3], reporting::voidedCheckNumber);
        EXPECT_EQ((*row)[4], "1");      // the reversal is paid as it is posted; the original stays paid
    }
    ASSERT_EQ(voidPairs(db).size(), 1u);
    // No other transaction names either of them.
    EXPECT_EQ(db.rows("SELECT COUNT(*) FROM PRTRANS WHERE Voided IN (" + a[0] + "," + b[0] + ") AND TransID NOT IN (" +
                      a[0] + "," + b[0] + ")")[0][0],
              "0");
}

// Every decimal column of the pair's transactions and of their rows in each file adds to zero, per
// deduction and per fringe where the reports group by them, and the reversal has a row for each of the
// original's.
TEST(ReportingCompany, TheVoidAndItsReversalAddNothing)
{
    CompanyDatabase db;
    const auto pairs = voidPairs(db);
    ASSERT_FALSE(pairs.empty());
    struct File {
        const Schema& schema;
        const char* group;      // the column the reports total by, or none
    } files[] = {{schemaOf<PRTRANS>(), nullptr},      {schemaOf<PRDETAIL>(), nullptr},
                 {schemaOf<PRTDED>(), "DedNumber"},   {schemaOf<PRTFRNG>(), "FringeID"},
                 {schemaOf<PRUNTRAN>(), "FRINGEID"}};
    for (const auto& pair : pairs)
        for (const File& f : files) {
            SCOPED_TRACE(f.schema.table + " of transactions " + pair.original + " and " + pair.reversal);
            const std::string table = "\"" + f.schema.table + "\"";
            const auto counts = db.rows("SELECT SUM(TransID = " + pair.original + "), SUM(TransID = " + pair.reversal +
                                        ") FROM " + table + " WHERE TransID IN (" + pair.original + "," +
                                        pair.reversal + ")");
            EXPECT_NE(counts[0][0], "0");          // the void carries rows of every kind
            EXPECT_EQ(counts[0][0], counts[0][1]);
            const auto columns = decimalColumns(f.schema);
            ASSERT_FALSE(columns.empty());
            std::string sums;
            for (auto& c : columns)
                sums += (sums.empty() ? "" : ", ") + std::string("SUM(\"") + c + "\")";
            const std::string by = f.group ? std::string(" GROUP BY \"") + f.group + "\"" : "";
            const auto totals = db.rows("SELECT " + sums + " FROM " + table + " WHERE TransID IN (" + pair.original +
                                        "," + pair.reversal + ")" + by);
            ASSERT_FALSE(totals.empty());
            for (auto& group : totals)
                for (std::size_t i = 0; i < columns.size(); ++i)
                    EXPECT_EQ(group[i], "0") << columns[i];
            // What the original holds is not all zero: the sums above say something.
            const auto original = db.rows("SELECT " + sums + " FROM " + table + " WHERE TransID = " + pair.original);
            EXPECT_TRUE(std::any_of(original[0].begin(), original[0].end(), [](auto& v) { return v != "0"; }));
        }
}

} // namespace
} // namespace tespr
