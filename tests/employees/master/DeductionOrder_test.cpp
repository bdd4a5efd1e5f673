// The order of an employee's deductions: the four moves, their refusals around "Percent of Net"
// deductions, the repair, and the one transaction every move's writes share.
#include "employees/master/EmployeeList.h"

#include <map>

#include <sqlite3.h>

#include <gtest/gtest.h>

#include "platform/window/ScriptUi.h"
#include "suite/tesdata/PRDED.h"
#include "suite/tesdata/PREMP.h"
#include "suite/tesdata/PREMPD.h"
#include "platform/session/testing/TestCompany.h"

namespace tespr {

namespace {

using Order = std::vector<std::pair<std::string, ULong>>;   // description, priority, by priority

// One employee, number 5, is the current one in the session, with a flat and a Percent of Net
// deduction type to draw on. The moves take only the session, so a test first adds rows, then
// highlights one, then moves it. The session reference is bound to the company declared just
// before it, so the order of these members matters.
struct DeductionOrder : ::testing::Test {
    DeductionOrder()
    {
        s.setUi(ui);
        c.add(PRDED{.DEDNUMBER = 1, .DESCRIPTION = "Flat", .TYPE = "Flat Amount"});
        c.add(PRDED{.DEDNUMBER = 2, .DESCRIPTION = "Net", .TYPE = "Percent of Net"});
        c.add(PREMP{.EmployeeID = 5, .LastName = "Smith"});
        s.buffer<PREMP>().EmployeeID = 5;
        // Another employee's deduction between this one's numbers: never touched.
        c.add(PREMPD{.EmployeeID = 6, .DedNumber = 1, .PRIORITY = 15, .DEDDESCRIPTION = "Other"});
    }
    void deduction(const char* name, ULong priority, bool percentOfNet = false)
    {
        // The deduction number alone decides the kind: 2 points to the Percent of Net type, 1 to
        // the flat one.
        c.add(PREMPD{.EmployeeID = 5, .DedNumber = UShort(percentOfNet ? 2 : 1), .PRIORITY = priority,
                     .DEDDESCRIPTION = name});
    }
    void highlight(const char* name)
    {
        // Returning in the middle of the walk leaves the wanted row as the session's current one,
        // which is what the moves act on. FAIL ends only this function, so the test itself goes on
        // after a name that is not found.
        for (auto& r : walk(s, PRED::KEYRECORDID))
            if (r.DEDDESCRIPTION == name)
                return;
        FAIL() << name;
    }
    // Lists the rows of both employees, so each expected order also proves that Other kept its 15.
    Order order()
    {
        Order out;
        for (auto& r : walk(s, PRED::KEYPRIORITY))
            out.emplace_back(r.DEDDESCRIPTION.str(), r.PRIORITY);
        return out;
    }
    TestCompany c;
    Session& s = c.session();
    ScriptUi ui;
};

TEST_F(DeductionOrder, PercentOfNetStaysBelowEveryOtherKind)
{
    deduction("A", 10);
    deduction("B", 20);
    deduction("C", 30, true);
    const Order before = order();
    // There are two wordings: tail is for a highlighted row that is itself Percent of Net, next
    // for one whose way down is blocked by such a row.
    const std::string tail = " deduction, and |must be calculated after other deductions have |been subtracted "
                             "from the net pay.";
    const std::string next = "Percent of Net' |deduction, and must be calculated after other |deductions have been "
                             "subtracted from the net pay.";
    struct Case {
        const char* row;
        bool (*move)(Session&);
        const char* caption;
        std::string text;
    };
    // C is the Percent of Net row at the bottom. A and B may not pass it going down, and C may not
    // pass them going up.
    for (const Case& k :
         {Case{"B", MoveDeductionDown, "Cannot Move Down Further",
               "This deduction could not be moved down further |because the next deduction is a '" + next},
          Case{"A", MoveDeductionToBottom, "Cannot Move To Bottom",
               "This deduction could not be moved to the bottom |because the last deduction is a '" + next},
          Case{"B", MoveDeductionToBottom, "Cannot Move To Bottom",
               "This deduction could not be moved to the bottom |because the last deduction is a '" + next},
          Case{"C", MoveDeductionUp, "Cannot Move Up Further",
               "This deduction could not be moved up further |because it is a 'Percent of Net'" + tail},
          Case{"C", MoveDeductionToTop, "Cannot Move To Top",
               "This deduction could not be moved to the top |because it is a 'Percent of Net'" + tail}}) {
        SCOPED_TRACE(k.caption);
        highlight(k.row);
        // Emptied for each case, so that the count of one below belongs to this move alone.
        ui.messages.clear();
        ui.expectMessage(k.caption, k.text);
        EXPECT_FALSE(k.move(s));
        ASSERT_EQ(ui.messages.size(), 1u);
        EXPECT_EQ(ui.messages[0].icon, Icon::Information);
        EXPECT_EQ(order(), before);
    }

    // Move A: B up past A.
    highlight("B");
    EXPECT_TRUE(MoveDeductionUp(s));
    // A move exchanges priorities and makes no new ones: B takes 10 from A and A takes 20 from B.
    // The 15 in between belongs to the other employee and is skipped when the neighbour is looked
    // for.
    EXPECT_EQ(order(), (Order{{"B", 10}, {"Other", 15}, {"A", 20}, {"C", 30}}));
}

TEST_F(DeductionOrder, TopAndBottomShiftTheRowsBetween)
{
    deduction("A", 10);
    deduction("B", 20);
    deduction("D", 40);
    // Move B: D to the top.
    highlight("D");
    EXPECT_TRUE(MoveDeductionToTop(s));
    // The employee's numbers 10, 20 and 40 stay as they are and the rows shift over them: D takes
    // 10, A goes from 10 to 20 and B from 20 to 40.
    EXPECT_EQ(order(), (Order{{"D", 10}, {"Other", 15}, {"A", 20}, {"B", 40}}));
    // Move C: A to the bottom.
    highlight("A");
    EXPECT_TRUE(MoveDeductionToBottom(s));
    // Only the rows from A downwards change: B takes 20 and A takes 40, while D keeps 10.
    EXPECT_EQ(order(), (Order{{"D", 10}, {"Other", 15}, {"B", 20}, {"A", 40}}));
    // At the ends there is nothing to do and nothing is said.
    highlight("D");
    EXPECT_FALSE(MoveDeductionUp(s));
    EXPECT_FALSE(MoveDeductionToTop(s));
    highlight("A");
    EXPECT_FALSE(MoveDeductionDown(s));
    EXPECT_FALSE(MoveDeductionToBottom(s));
    EXPECT_TRUE(ui.messages.empty());
}

TEST_F(DeductionOrder, TwoPercentOfNetDeductionsSwapAtTheBottom)
{
    deduction("A", 10);
    deduction("N1", 20, true);
    deduction("N2", 30, true);
    highlight("N1");
    // The rule holds only against other kinds, so two Percent of Net rows may trade places, here
    // 20 for 30.
    EXPECT_TRUE(MoveDeductionDown(s));
    EXPECT_EQ(order(), (Order{{"A", 10}, {"Other", 15}, {"N2", 20}, {"N1", 30}}));
    highlight("N1");
    EXPECT_TRUE(MoveDeductionUp(s));
    EXPECT_EQ(order(), (Order{{"A", 10}, {"Other", 15}, {"N1", 20}, {"N2", 30}}));
    // Bottom on a Percent of Net deduction leaves it where it is.
    highlight("N1");
    EXPECT_FALSE(MoveDeductionToBottom(s));
    EXPECT_TRUE(ui.messages.empty());
}

TEST_F(DeductionOrder, RepairMovesPercentOfNetBelowALaterDeduction)
{
    deduction("N", 10, true);
    deduction("A", 20);
    deduction("B", 30);
    // The result tells whether anything was changed. N goes from 10 to 30, and A and B each move
    // up one place onto 10 and 20.
    EXPECT_TRUE(KeepPercentOfNetLast(s));
    EXPECT_EQ(order(), (Order{{"A", 10}, {"Other", 15}, {"B", 20}, {"N", 30}}));
    // Once in order there is nothing to do.
    EXPECT_FALSE(KeepPercentOfNetLast(s));
}

TEST_F(DeductionOrder, AMoveThatCannotHaveTheFileChangesNothing)
{
    deduction("A", 10);
    deduction("B", 20);
    // Another clerk's transaction holds the deduction file past the move's wait.
    Session other;
    // A second session on the same company folder stands in for the other clerk. Its open
    // transaction must last until the move has given up.
    ASSERT_EQ(other.openCompany(c.folder()), err::None);
    Transaction held(*other.database());
    ASSERT_EQ(begin<PREMPD>(other, held), err::None);

    const Order before = order();
    highlight("B");
    ui.expectMessage("", err::text(err::FileLocked) + " Saving PREmpD");
    EXPECT_FALSE(MoveDeductionUp(s));
    ui.done();
    // Released only after the refusal, so the comparison below reads the rows with no other
    // transaction open.
    held.rollback();
    EXPECT_EQ(order(), before);
}

TEST_F(DeductionOrder, AFailedWriteUndoesTheWholeMove)
{
    deduction("A", 10);
    deduction("B", 20);
    // The database refuses the second write of the move (A taking 20).
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open((c.folder() / "company.db").c_str(), &db), SQLITE_OK);
    // The trigger fires only on updates and only for A going to 20, so the first write, B taking
    // 10, succeeds. ABORT undoes just the failing statement and leaves the transaction open, so B
    // would keep 10 unless the move itself rolls back.
    ASSERT_EQ(sqlite3_exec(db, "CREATE TRIGGER refuse BEFORE UPDATE ON \"PREMPD\" WHEN NEW.\"PRIORITY\" = 20 "
                               "AND NEW.\"DEDDESCRIPTION\" = 'A' BEGIN SELECT RAISE(ABORT, 'refused'); END",
                           nullptr, nullptr, nullptr),
              SQLITE_OK);
    // The trigger is stored in the database file, so it still acts on the session's own connection
    // after this one is closed.
    sqlite3_close(db);

    const Order before = order();
    highlight("B");
    ui.expectMessage("", err::text(err::FileSystemError) + " Saving PREmpD 2");
    EXPECT_FALSE(MoveDeductionUp(s));
    ui.done();
    // Had the first write survived, B would show 10 here beside A's 10.
    EXPECT_EQ(order(), before);
}

} // namespace

} // namespace tespr
