// The grid's lines against other processes and clerks: a session killed while its grid is open loses no
// hours line, and two clerks writing grids back in one batch get distinct input orders and keep each
// other's changes to the batch.
#include "tests/time/timesheet/GridFixture.h"

#include "tests/support/ChildProcess.h"
#include "tests/support/ScriptedClerk.h"
#include "time/timesheet/TimesheetForm.h"

namespace tespr {

namespace {

using GridWriteBack = GridFixture;

std::vector<ULong> ids(const std::vector<PRTIMDET>& ls)
{
    std::vector<ULong> out;
    for (auto& l : ls)
        out.push_back(l.DetailID);
    return out;
}

TEST_F(GridWriteBack, KilledSessionLeavesEveryHoursLine)
{
    store(line(end - 6, "8"));
    store(line(end, "7.5"));
    store(line(end - 2, "3", "1"));
    const auto before = lines();
    const bool killed = testing::killedWhenReady([&](const std::function<void()>& ready) {
        testing::ScriptedClerk clerk(c.folder(), "JQ");
        Session& x = clerk.s;
        ScriptUi& u = clerk.ui;
        x.buffer<PRBATCH>() = batch;
        x.buffer<PRTIMHD>() = header;
        u.on("UpdatePRTimHd").choose("?CURRENTTAB", "&Weekly").check([&](Window& w) {
            if (w.control("?LIST:2").rows.size() == 1 && timesheetModule(x).grid->mode == 1)
                ready();
        });
        x.GLOBALREQUEST = ChangeRecord;
        UpdatePRTimHd(x);
    });
    ASSERT_TRUE(killed);
    TestCompany after(c.folder(), false);
    std::vector<PRTIMDET> now;
    for (auto& l : walk<PRTIMDET>(after.session(), PRTD::KEYDETAILID))
        now.push_back(l);
    ASSERT_EQ(ids(now), ids(before));
    for (std::size_t i = 0; i < now.size(); ++i)
        EXPECT_EQ(toImage(now[i]), toImage(before[i]));
}

TEST_F(GridWriteBack, TwoClerksInOneBatch)
{
    hire(8, "Ode", "Cy Ode");
    PRTIMHD h2 = header;
    h2.TimesheetID = 2;
    h2.EmployeeID = 8;
    h2 = c.add(h2);
    store(line(end, "8"));
    PRTIMDET theirs = line(end, "6");
    theirs.TIMESHEETID = 2;
    theirs.EMPLOYEEID = 8;
    store(theirs);

    Session other;
    ScriptUi otherUi;
    ASSERT_EQ(other.openCompany(c.folder()), err::None);
    other.setUi(otherUi);
    s.buffer<PRBATCH>() = batch;       // the batch as each clerk's form read it
    other.buffer<PRBATCH>() = batch;

    GridQueue mine, yours;
    ASSERT_TRUE(MakeTempQ(s, mine, header, 7, false));
    ASSERT_TRUE(MakeTempQ(other, yours, h2, 7, false));
    // The other clerk renames the batch and writes a grid back first.
    {
        Alias<PRBATCH> b(other);
        b.BatchID = 1;
        ASSERT_EQ(get(b, PRB::KEYBATCHID), err::None);
        b.Description = "Week 1 crew";
        ASSERT_EQ(put(b), err::None);
    }
    ASSERT_TRUE(MakePRTimDet(other, yours, h2, 1));
    ASSERT_TRUE(MakePRTimDet(s, mine, header, 1));

    std::vector<Short> orders;
    for (auto& l : lines())
        orders.push_back(l.InputOrder);
    std::sort(orders.begin(), orders.end());
    EXPECT_EQ(orders, (std::vector<Short>{41, 42}));
    Alias<PRBATCH> b(s);
    b.BatchID = 1;
    ASSERT_EQ(get(b, PRB::KEYBATCHID), err::None);
    EXPECT_EQ(b.Description, "Week 1 crew");
    EXPECT_EQ(b.GRIDLINECOUNTER, 42);
    other.closeCompany();
}

TEST_F(GridWriteBack, FailedWriteBackChangesNothingAndKeepsTheGrid)
{
    store(line(end, "8"));
    const auto before = lines();
    GridQueue q;
    ASSERT_TRUE(MakeTempQ(s, q, header, 7, false));
    q.rows[0].reg[0] = Decimal(4);   // an edit that would add a line
    {
        // The batch is gone (its row alone: a delete would take the timesheet with it), so its counter
        // cannot be advanced.
        Alias<PRBATCH> b(s);
        b.BatchID = 1;
        ASSERT_EQ(get(b, PRB::KEYBATCHID), err::None);
        ASSERT_EQ(s.database()->remove(schemaOf<PRBATCH>(), b.fileBuffer().current()), err::None);
    }
    ui.expectMessage("Grid Not Saved",
                     "Record Not Found|Reading PRBatch|The timesheet's lines are as they were; the grid is kept.");
    // The held line is deleted before the batch is read: the rollback brings it back.
    EXPECT_FALSE(MakePRTimDet(s, q, header, 1));
    ui.done();
    EXPECT_EQ(ids(lines()), ids(before));
    EXPECT_EQ(q.mode, 1);
    EXPECT_EQ(q.rows.size(), 1u);
}

// A held line another clerk changed or deleted while the grid was open is not written over: the write-back
// is refused, the file keeps the other clerk's work, and the grid shows it, ready to be written again.
TEST_F(GridWriteBack, HeldLineChangedByAnotherClerkIsNotOverwritten)
{
    for (const bool deleted : {false, true}) {
        SCOPED_TRACE(deleted ? "deleted" : "changed");
        for (auto& l : lines()) {
            Alias<PRTIMDET> a(s);
            a.DetailID = l.DetailID;
            ASSERT_EQ(get(a, PRTD::KEYDETAILID), err::None);
            ASSERT_EQ(del(a), err::None);
        }
        const PRTIMDET monday = store(line(end - 5, "8"));
        store(line(end, "7.5"));
        GridQueue q;
        ASSERT_TRUE(MakeTempQ(s, q, header, 7, false));
        q.rows[0].reg[1] = Decimal(2);   // the clerk's own edit of Monday

        Session other;
        ASSERT_EQ(other.openCompany(c.folder()), err::None);
        {
            Alias<PRTIMDET> a(other);
            a.DetailID = monday.DetailID;
            ASSERT_EQ(get(a, PRTD::KEYDETAILID), err::None);
            a.REGHOURS = Decimal(6);
            ASSERT_EQ(deleted ? del(a) : put(a), err::None);
        }
        other.closeCompany();
        const auto theirs = lines();
        const Short counted = counter();

        ui.expectMessage("Record Changed", "Another user changed this timesheet's hours while you were editing "
                                           "them.  Your grid changes were not saved; the grid is built again from "
                                           "the file.");
        EXPECT_FALSE(MakePRTimDet(s, q, header, 1));
        ui.done();
        ASSERT_EQ(lines().size(), theirs.size());
        for (std::size_t i = 0; i < theirs.size(); ++i)
            EXPECT_EQ(toImage(lines()[i]), toImage(theirs[i]));
        EXPECT_EQ(counter(), counted);
        ASSERT_EQ(q.mode, 1);
        ASSERT_EQ(q.rows.size(), 1u);
        EXPECT_EQ(q.rows[0].reg[1], deleted ? Decimal() : Decimal(6));
        EXPECT_EQ(q.rows[0].reg[6], Decimal("7.5"));
        // Built again, the grid writes back over what the file now holds.
        EXPECT_TRUE(MakePRTimDet(s, q, header, 1));
        EXPECT_EQ(linesOn(end - 5).size(), deleted ? 0u : 1u);
    }
}

} // namespace

} // namespace tespr
