// The Utah withholding table repair: numbers from the table file, only when a table lacks one, all or
// nothing.
#include "employees/master/EmployeeList.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include "platform/window/ScriptUi.h"
#include "suite/tesdata/PRTAXTBL.h"
#include "platform/session/testing/TestCompany.h"

namespace tespr {

namespace {

// Stores tax tables with chosen ids, some of them 0, runs the repair and compares the returned ids
// and write count with the rows read back. The federal tables and one of another state are present
// throughout, so the highest id in the file is 57 before a test adds its own. The last two tests
// make the write fail, by a lock held in another session and by a database trigger, and expect the
// stored ids unchanged.
struct UtahRepair : ::testing::Test {
    UtahRepair()
    {
        s.setUi(ui);
        table(3, "US", "Single");
        table(4, "US", "Married");
        table(57, "CA", "Single");
    }
    // A table stored with this id, 0 included (the numbering would otherwise give it one).
    void table(UShort id, const char* state, const char* name)
    {
        PRTAXTBL added = c.add(PRTAXTBL{.StateID = state, .TableName = name});
        auto& PRTT = s.buffer<PRTAXTBL>();
        PRTT.TABLEID = added.TABLEID;
        // The row has to be read back by its assigned number first, so that the put rewrites that
        // row with the chosen id.
        ASSERT_EQ(get(s, PRTT::KEYTABLEID), err::None);
        PRTT.TABLEID = id;
        ASSERT_EQ(put(On<PRTAXTBL>(s)), err::None);
    }
    UShort idOf(const char* state, const char* name)
    {
        auto& PRTT = s.buffer<PRTAXTBL>();
        // Clearing first keeps values of an earlier record out of the lookup.
        clear(On<PRTAXTBL>(s));
        PRTT.StateID = state;
        PRTT.TableName = name;
        // An ASSERT cannot be used here, as it returns without a value and this method returns
        // one.
        EXPECT_EQ(get(s, PRTT::KEYSTATEID), err::None) << state << " " << name;
        return PRTT.TABLEID;
    }
    // Must stay ahead of the session reference, which is taken from it at construction.
    TestCompany c;
    Session& s = c.session();
    ScriptUi ui;
};

TEST_F(UtahRepair, TableWithoutAnIdGetsTheNextNumber)
{
    table(0, "UT", "Single");
    table(20, "UT", "Married");
    table(21, "UT", "Other");
    UtahTables u = RepairUtahTaxTables(s);
    EXPECT_FALSE(u.failed);
    EXPECT_EQ(u.written, 1);
    // 57 is the highest id although it is California's, so the next number is 58; the gap between
    // 4 and 20 is not filled.
    EXPECT_EQ(idOf("UT", "Single"), 58);
    EXPECT_EQ(u.utahSingle, 58);
    EXPECT_EQ(u.utahMarried, 20);
    EXPECT_EQ(u.federalSingle, 3);
    EXPECT_EQ(u.federalMarried, 4);

    // A second run finds nothing to do and writes nothing.
    u = RepairUtahTaxTables(s);
    EXPECT_EQ(u.written, 0);
    EXPECT_EQ(u.utahSingle, 58);
    EXPECT_EQ(idOf("UT", "Married"), 20);
}

TEST_F(UtahRepair, MarriedTakesTheNumberAfterSingle)
{
    table(0, "UT", "Married");
    UtahTables u = RepairUtahTaxTables(s);
    EXPECT_EQ(u.written, 1);
    // Single would get 58 and Married 59, and the place for Single stays free even though no such
    // Utah table exists here.
    EXPECT_EQ(idOf("UT", "Married"), 59);
    EXPECT_EQ(u.utahMarried, 59);
    EXPECT_EQ(u.utahSingle, 0);
}

TEST_F(UtahRepair, OtherTablesWithoutAnIdAreLeftAlone)
{
    table(0, "UT", "Head of Household");
    EXPECT_EQ(RepairUtahTaxTables(s).written, 0);
    EXPECT_EQ(idOf("UT", "Head of Household"), 0);
}

TEST_F(UtahRepair, HeldTableFileChangesNothing)
{
    table(0, "UT", "Single");
    Session other;
    ASSERT_EQ(other.openCompany(c.folder()), err::None);
    // The other session keeps the table file locked until the rollback below, so the repair cannot
    // begin its own write.
    Transaction held(*other.database());
    ASSERT_EQ(begin<PRTAXTBL>(other, held, std::chrono::milliseconds(10)), err::None);
    ui.expectMessage("", err::text(err::FileLocked) + " Saving PRTaxTbl");
    UtahTables u = RepairUtahTaxTables(s);
    ui.done();
    EXPECT_TRUE(u.failed);
    EXPECT_EQ(u.written, 0);
    held.rollback();
    EXPECT_EQ(idOf("UT", "Single"), 0);
}

TEST_F(UtahRepair, AFailedWriteIsReportedAndChangesNothing)
{
    table(0, "UT", "Single");
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open((c.folder() / "company.db").c_str(), &db), SQLITE_OK);
    // The trigger aborts any update of the table. It has to come after the fixture's table call,
    // which itself updates a row to set the id.
    ASSERT_EQ(sqlite3_exec(db, "CREATE TRIGGER refuse BEFORE UPDATE ON \"PRTAXTBL\" BEGIN SELECT RAISE(ABORT, 'refused'); END",
                           nullptr, nullptr, nullptr),
              SQLITE_OK);
    sqlite3_close(db);
    ui.expectMessage("", err::text(err::FileSystemError) + " Saving PRTaxTbl");
    UtahTables u = RepairUtahTaxTables(s);
    ui.done();
    EXPECT_TRUE(u.failed);
    EXPECT_EQ(u.written, 0);
    // The number that could not be stored must not be handed back as if it were in use.
    EXPECT_EQ(u.utahSingle, 0);
    EXPECT_EQ(idOf("UT", "Single"), 0);
}

} // namespace

} // namespace tespr
