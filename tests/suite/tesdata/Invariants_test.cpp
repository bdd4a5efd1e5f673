// What the data layer keeps for every caller: numbers that never come back, a window's pending work
// undone by its cancel or its process's death, rows saved over only as they were read, writes refused
// for a window opened to view, owned rows deleted with their parent in one transaction, and no reader
// ever seeing a dead session's half-done work.
#include <gtest/gtest.h>
#include <signal.h>

#include "platform/session/testing/TestCompany.h"
#include "tests/support/ChildProcess.h"
#include "tests/suite/tesdata/TestRecords.h"

using namespace tespr;
using namespace tespr::testing;
using namespace std::chrono_literals;
using K = Database::ScopeKind;

namespace {

TSTITEM item(Session& s, const char* code)
{
    Alias<TSTITEM> a(s);
    a.Code = code;
    return get(a, TSTI::KEYCODE) == err::None ? static_cast<TSTITEM&>(a) : TSTITEM{};
}

std::int64_t addItem(Session& s, const char* code)
{
    Alias<TSTITEM> a(s);
    a.Code = code;
    if (add(a) != err::None)
        return -1;
    return a.RecordID;
}

long addLine(Session& s, const char* code, const char* text = "")
{
    Alias<TSTLINE> a(s);
    a.Code = code;
    a.Text = text;
    if (add(a) != err::None)
        return -1;
    return a.LineNo;
}

std::int64_t lines(Session& s, const char* code)
{
    std::int64_t n = 0;
    Alias<TSTLINE> a(s);
    a.Code = code;
    a.LineNo = 0;
    setAt(a, TSTL::KEYCODELINE);
    while (next(a) == err::None && a.Code == code)
        ++n;
    return n;
}

} // namespace

TEST(Sequences, ANumberNeverComesBackAfterADeleteAnAbandonedAddOrAnUndo)
{
    TestCompany c;
    Session& s = c.session();
    Database& db = *s.database();
    EXPECT_EQ(addItem(s, "A"), 1);
    EXPECT_EQ(addItem(s, "B"), 2);
    auto& I = s.buffer<TSTITEM>();
    I.Code = "B";
    ASSERT_EQ(get(s, TSTI::KEYCODE), err::None);
    ASSERT_EQ(del<TSTITEM>(s), err::None);
    EXPECT_EQ(addItem(s, "C"), 3) << "the deleted highest number";

    I = TSTITEM{.Code = "D"};
    ASSERT_EQ(reserve(On<TSTITEM>(s)), err::None);
    EXPECT_EQ(I.RecordID, 4);
    ASSERT_EQ(unreserve(On<TSTITEM>(s)), err::None);
    EXPECT_EQ(addItem(s, "E"), 5) << "the number of a cancelled form";

    {
        Transaction t(db);
        ASSERT_EQ(t.begin({"TSTITEM"}), err::None);
        EXPECT_EQ(addItem(s, "F"), 6);
    }   // rolled back
    EXPECT_EQ(item(s, "F").Code, "");
    EXPECT_EQ(addItem(s, "G"), 7) << "the number of an undone add";

    // Numbers within a leading key value: each parent's lines count on their own, and never come back.
    EXPECT_EQ(addLine(s, "A"), 1);
    EXPECT_EQ(addLine(s, "A"), 2);
    EXPECT_EQ(addLine(s, "C"), 1);
    auto& L = s.buffer<TSTLINE>();
    L.Code = "A";
    L.LineNo = 2;
    ASSERT_EQ(get(s, TSTL::KEYCODELINE), err::None);
    ASSERT_EQ(del<TSTLINE>(s), err::None);
    EXPECT_EQ(addLine(s, "A"), 3) << "the deleted highest line of its parent";
    // A number given by the caller moves the sequence up to it.
    I = TSTITEM{.RecordID = 40, .Code = "H"};
    ASSERT_EQ(add<TSTITEM>(s), err::None);
    ASSERT_EQ(del<TSTITEM>(s), err::None);
    EXPECT_EQ(addItem(s, "I"), 41);
}

TEST(RowVersions, APutOfARowAnotherSessionChangedSinceItWasReadIsRefused)
{
    TestCompany a;
    TestCompany b(a.folder(), false);
    addItem(a.session(), "X");
    auto& A = a.session().buffer<TSTITEM>();
    auto& B = b.session().buffer<TSTITEM>();
    A.Code = B.Code = "X";
    ASSERT_EQ(get(a.session(), TSTI::KEYCODE), err::None);
    ASSERT_EQ(get(b.session(), TSTI::KEYCODE), err::None);

    A.Name = "first";
    ASSERT_EQ(put<TSTITEM>(a.session()), err::None);
    A.Name = "first again";
    EXPECT_EQ(put<TSTITEM>(a.session()), err::None) << "a session's own puts follow each other";

    B.Name = "second";
    EXPECT_EQ(put<TSTITEM>(b.session()), err::RecordChanged);
    EXPECT_EQ(errorText(b.session()), "Record Changed By Another Station");
    EXPECT_EQ(item(b.session(), "X").Name, "first again") << "nothing lost";

    // Read again, the put goes through; a caller that means to overwrite says so.
    ASSERT_EQ(get(b.session(), TSTI::KEYCODE), err::None);
    B.Name = "second";
    EXPECT_EQ(put<TSTITEM>(b.session()), err::None);
    A.Name = "over";
    EXPECT_EQ(put<TSTITEM>(a.session()), err::RecordChanged);
    EXPECT_EQ(putOver<TSTITEM>(a.session()), err::None);
    EXPECT_EQ(item(b.session(), "X").Name, "over");
}

TEST(ViewRefusal, EveryWriteOfTheSessionIsRefusedAndNothingChanges)
{
    TestCompany c;
    Session& s = c.session();
    Database& db = *s.database();
    addItem(s, "A");
    auto& I = s.buffer<TSTITEM>();
    I.Code = "A";
    ASSERT_EQ(get(s, TSTI::KEYCODE), err::None);
    db.setWriteRefusal(1);
    I.Name = "viewed";
    EXPECT_EQ(put<TSTITEM>(s), err::AccessDenied);
    EXPECT_EQ(db.driverErrorText(), "a window opened to view wrote to TSTITEM");
    EXPECT_EQ(addItem(s, "B"), -1);
    EXPECT_EQ(del<TSTITEM>(s), err::AccessDenied);
    db.setWriteRefusal(0);
    EXPECT_EQ(item(s, "A").Name, "");
    EXPECT_EQ(c.count<TSTITEM>(), 1);
}

TEST(PendingWork, CancelUndoesAWindowsWritesAndOkKeepsThemWithTheNewParentTheyBelongTo)
{
    TestCompany c;
    Session& s = c.session();
    Database& db = *s.database();
    addItem(s, "OLD");
    addLine(s, "OLD", "kept");

    // A form changing a row writes tags before its OK, then is cancelled: all comes back.
    const auto change = db.openScope(K::Pending);
    addLine(s, "OLD", "tag");
    auto& I = s.buffer<TSTITEM>();
    I.Code = "OLD";
    ASSERT_EQ(get(s, TSTI::KEYCODE), err::None);
    I.Name = "changed";
    ASSERT_EQ(put<TSTITEM>(s), err::None);
    EXPECT_TRUE(db.pending());
    ASSERT_EQ(db.undoScope(change), err::None);
    EXPECT_FALSE(db.pending());
    EXPECT_EQ(item(s, "OLD").Name, "");
    EXPECT_EQ(lines(s, "OLD"), 1);

    // A new parent holds the work of the windows opened in it: a line form's OK keeps its line with the
    // parent, the list between them writes at once only outside it, and the parent's cancel takes all.
    const auto parent = db.openScope(K::Holding);
    I = TSTITEM{.Code = "NEW"};
    ASSERT_EQ(reserve(On<TSTITEM>(s)), err::None);
    const auto list = db.openScope(K::Final);
    const auto lineForm = db.openScope(K::Pending);
    addLine(s, "NEW", "one");
    ASSERT_EQ(db.keepScope(lineForm), err::None);
    ASSERT_EQ(db.keepScope(list), err::None);
    EXPECT_EQ(lines(s, "NEW"), 1);
    ASSERT_EQ(db.undoScope(parent), err::None);
    EXPECT_EQ(item(s, "NEW").Code, "");
    EXPECT_EQ(lines(s, "NEW"), 0);

    // The same kept at the parent's OK stands; outside a new parent, a kept form's work stands at once.
    const auto again = db.openScope(K::Holding);
    I = TSTITEM{.Code = "NEW"};
    ASSERT_EQ(reserve(On<TSTITEM>(s)), err::None);
    addLine(s, "NEW", "one");
    I.Name = "saved";
    ASSERT_EQ(put<TSTITEM>(s), err::None);
    ASSERT_EQ(db.keepScope(again), err::None);
    const auto browse = db.openScope(K::Final);
    const auto form = db.openScope(K::Pending);
    addLine(s, "OLD", "two");
    ASSERT_EQ(db.keepScope(form), err::None);
    const auto other = db.openScope(K::Pending);
    ASSERT_EQ(db.undoScope(other), err::None);
    ASSERT_EQ(db.keepScope(browse), err::None);
    EXPECT_FALSE(db.pending());
    EXPECT_EQ(item(s, "NEW").Name, "saved");
    EXPECT_EQ(lines(s, "NEW"), 1);
    EXPECT_EQ(lines(s, "OLD"), 2);

    // Work written inside a transaction that commits stays the window's pending work.
    const auto txForm = db.openScope(K::Pending);
    {
        Transaction t(db);
        ASSERT_EQ(t.begin({"TSTLINE"}), err::None);
        addLine(s, "OLD", "in txn");
        ASSERT_EQ(t.commit(), err::None);
    }
    EXPECT_EQ(lines(s, "OLD"), 3);
    ASSERT_EQ(db.undoScope(txForm), err::None);
    EXPECT_EQ(lines(s, "OLD"), 2);
}

TEST(PendingWork, UndoingAWindowsWorkKeepsARowAnotherClerkSavedSince)
{
    TestCompany c;
    addItem(c.session(), "A");
    addItem(c.session(), "B");
    Session& s = c.session();
    Database& db = *s.database();
    TestCompany other(c.folder(), false);
    auto& I = s.buffer<TSTITEM>();

    const auto form = db.openScope(K::Pending);
    for (const char* code : {"A", "B"}) {
        I.Code = code;
        ASSERT_EQ(get(s, TSTI::KEYCODE), err::None);
        I.Name = "pending";
        ASSERT_EQ(put<TSTITEM>(s), err::None);
    }
    // The second clerk saves over B after the form's write.
    auto& O = other.session().buffer<TSTITEM>();
    O.Code = "B";
    ASSERT_EQ(get(other.session(), TSTI::KEYCODE), err::None);
    O.Name = "theirs";
    ASSERT_EQ(put<TSTITEM>(other.session()), err::None);

    ASSERT_EQ(db.undoScope(form), err::None);
    EXPECT_EQ(item(s, "A").Name, "");
    EXPECT_EQ(item(s, "B").Name, "theirs");
}

TEST(PendingWork, AKilledClerksNewParentAndItsRowsAreGoneForAnOpenAndANewSessionAndTheirNumbersNeverComeBack)
{
    TestCompany c;
    addItem(c.session(), "OLD");
    Channel ch;
    pid_t pid = startChild([&] {
        TestCompany child(c.folder(), false);
        Session& s = child.session();
        Database& db = *s.database();
        db.openScope(K::Holding);
        auto& I = s.buffer<TSTITEM>();
        I = TSTITEM{.Code = "NEW"};
        if (reserve(On<TSTITEM>(s)) != err::None)
            ::_exit(10);
        db.openScope(K::Pending);   // a line form inside it, saved with OK
        if (addLine(s, "NEW", "8.00") != 1 || db.keepScope(2) != err::None)
            ::_exit(11);
        // The old row changed by the new parent's form before its OK.
        auto& J = s.buffer<TSTITEM>();
        J.Code = "OLD";
        if (get(s, TSTI::KEYCODE) != err::None)
            ::_exit(12);
        J.Name = "half";
        if (put<TSTITEM>(s) != err::None)
            ::_exit(13);
        Channel::send(ch.toParent[1], 'w');
        Channel::receive(ch.toChild[0], 60000);
        ::_exit(0);
    });
    ASSERT_GE(pid, 0);
    ASSERT_EQ(Channel::receive(ch.toParent[0]), 'w');
    Session& open = c.session();
    EXPECT_EQ(item(open, "NEW").RecordID, 2) << "a live clerk's pending work is left alone";
    ::kill(pid, SIGKILL);
    EXPECT_EQ(waitChild(pid), -SIGKILL);

    // The session open all along reads nothing of the dead clerk's work.
    EXPECT_EQ(item(open, "OLD").Name, "");
    EXPECT_EQ(item(open, "NEW").Code, "");
    EXPECT_EQ(lines(open, "NEW"), 0);
    EXPECT_EQ(c.count<TSTITEM>(), 1);
    TestCompany after(c.folder(), false);
    EXPECT_EQ(after.count<TSTITEM>(), 1);
    EXPECT_EQ(after.count<TSTLINE>(), 0);
    // The next new parent has a number of its own and starts without the dead clerk's lines.
    EXPECT_EQ(addItem(after.session(), "NEW"), 3);
    EXPECT_EQ(lines(after.session(), "NEW"), 0);
    EXPECT_EQ(addLine(after.session(), "NEW"), 2);
}

TEST(Transactions, AReaderOpenDuringAKillNeverSeesTheDeadSessionsHalfTransaction)
{
    TestCompany reader;
    Session& r = reader.session();
    for (const char* code : {"A", "B", "C"})
        addItem(r, code);
    EXPECT_EQ(item(r, "A").Name, "");
    const bool killed = killedWhenReady([&](const std::function<void()>& ready) {
        TestCompany child(reader.folder(), false);
        Session& s = child.session();
        Transaction t(*s.database());
        if (t.begin({"TSTITEM"}) != err::None)
            ::_exit(10);
        auto& I = s.buffer<TSTITEM>();
        for (const char* code : {"A", "B"}) {   // killed before C
            I.Code = code;
            if (get(s, TSTI::KEYCODE) != err::None)
                ::_exit(11);
            I.Name = "half";
            if (put<TSTITEM>(s) != err::None)
                ::_exit(12);
        }
        ready();
    });
    ASSERT_TRUE(killed);
    // Every kind of read: a walk, a key, a position and a count.
    Alias<TSTITEM> walk(r);
    set(walk, TSTI::KEYCODE);
    while (next(walk) == err::None)
        EXPECT_EQ(walk.Name, "") << walk.Code.str();
    EXPECT_EQ(item(r, "B").Name, "");
    EXPECT_EQ(reader.count<TSTITEM>(), 3);
    // Its locks went too.
    Transaction t(*r.database());
    EXPECT_EQ(t.begin({"TSTITEM"}, 0ms), err::None);
}

TEST(Reservations, ARowSavedOverInATransactionThatIsUndoneStaysReservedAndGoesWithItsForm)
{
    TestCompany c;
    {
        TestCompany form(c.folder(), false);
        Session& s = form.session();
        auto& I = s.buffer<TSTITEM>();
        I = TSTITEM{.Code = "N"};
        ASSERT_EQ(reserve(On<TSTITEM>(s)), err::None);
        {
            Transaction t(*s.database());
            ASSERT_EQ(t.begin({"TSTITEM"}), err::None);
            I.Name = "saved";
            ASSERT_EQ(put<TSTITEM>(s), err::None);
        }   // the save undone
        EXPECT_EQ(item(s, "N").Name, "");
    }   // the session ends with the form's row unsaved
    EXPECT_EQ(c.count<TSTITEM>(), 0) << "no blank row for good";
}

TEST(OwnedRows, ADeleteTakesItsRowsInOneTransactionOrNothingGoes)
{
    TestCompany c;
    Session& s = c.session();
    addItem(s, "P");
    addLine(s, "P");
    addLine(s, "P");
    TestCompany other(c.folder(), false);
    {
        // Another clerk's transaction holds the lines: the delete waits, then gives up whole.
        Transaction held(*other.session().database());
        ASSERT_EQ(held.begin({"TSTLINE"}), err::None);
        s.database()->setLockWait(50ms);
        auto& I = s.buffer<TSTITEM>();
        I.Code = "P";
        ASSERT_EQ(get(s, TSTI::KEYCODE), err::None);
        EXPECT_EQ(del<TSTITEM>(s), err::FileLocked);
        EXPECT_EQ(item(s, "P").Code, "P");
        EXPECT_EQ(lines(s, "P"), 2);
    }
    ASSERT_EQ(del<TSTITEM>(s), err::None);
    EXPECT_EQ(item(s, "P").Code, "");
    EXPECT_EQ(lines(s, "P"), 0);
    EXPECT_FALSE(s.database()->inTransaction());
}
