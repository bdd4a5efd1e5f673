// Two sessions on one company in two processes: a transaction over fifteen files that waits in the
// middle, as the check run does at its paper prompts, beside another user of the same company.
#include <gtest/gtest.h>
#include <signal.h>

#include <cstdlib>
#include <random>
#include <thread>

#include "platform/data/RecordSchema.h"
#include "platform/session/testing/TestCompany.h"
#include "tests/support/ChildProcess.h"

namespace tespr {

// The helpers below reach these fields by position: ID is values[0] and Value is values[1].
// Changing the order here breaks valueOf and setValue without a compile error.
#define TXSET_FIELDS(F) F(ID, ULong) F(Value, Long)
// As the only key, KEYID is key 0 in the scans below, and being unique it yields at most one row
// for an ID.
#define TXSET_KEYS(K) K(KEYID, Unique, "ID")
// Declares the record and defines its schema in one go, which suits files that no other source
// uses. All of them share one field list and one key list.
#define TEST_SET_FILE(Name, Pre)                                                                   \
    TESPR_RECORD_WITH(Name, Pre, TXSET_FIELDS, TXSET_KEYS);                                        \
    TESPR_SCHEMA_WITH(Name, Pre, TXSET_FIELDS, TXSET_KEYS)

// A file added here joins the transactions only when it is also listed in setFiles.
TEST_SET_FILE(TXF01, TX01); TEST_SET_FILE(TXF02, TX02); TEST_SET_FILE(TXF03, TX03); TEST_SET_FILE(TXF04, TX04);
TEST_SET_FILE(TXF05, TX05); TEST_SET_FILE(TXF06, TX06); TEST_SET_FILE(TXF07, TX07); TEST_SET_FILE(TXF08, TX08);
TEST_SET_FILE(TXF09, TX09); TEST_SET_FILE(TXF10, TX10); TEST_SET_FILE(TXF11, TX11); TEST_SET_FILE(TXF12, TX12);
TEST_SET_FILE(TXF13, TX13); TEST_SET_FILE(TXF14, TX14); TEST_SET_FILE(TXF15, TX15);
// Same layout, but left out of setFiles on purpose: its rows show what a transaction must not lock
// or undo.
TEST_SET_FILE(TXOUT, TXO);

} // namespace tespr

using namespace tespr;
using namespace tespr::testing;
using namespace std::chrono_literals;

namespace {

// The files a check run's transaction locks. Tests also index the list: [0] is TXF01 and [7] is
// TXF08.
std::vector<const Schema*> setFiles()
{
    return {&schemaOf<TXF01>(), &schemaOf<TXF02>(), &schemaOf<TXF03>(), &schemaOf<TXF04>(), &schemaOf<TXF05>(),
            &schemaOf<TXF06>(), &schemaOf<TXF07>(), &schemaOf<TXF08>(), &schemaOf<TXF09>(), &schemaOf<TXF10>(),
            &schemaOf<TXF11>(), &schemaOf<TXF12>(), &schemaOf<TXF13>(), &schemaOf<TXF14>(), &schemaOf<TXF15>()};
}

// Transaction::begin takes table names, not schemas.
std::vector<std::string> setNames()
{
    std::vector<std::string> out;
    for (auto* s : setFiles())
        out.push_back(s->table);
    return out;
}

// Row values of the two-field files, -1 when the row is missing.
int valueOf(Database& db, const Schema& s, int id)
{
    // A failed scan also gives -1, so the tests store only values from 0 up.
    Scan sc;
    sc.key = 0;
    sc.prefix = {std::int64_t(id)};
    std::vector<Row> rows;
    if (db.scan(s, sc, rows) || rows.empty())
        return -1;
    return int(std::get<std::int64_t>(rows[0].values[1]));
}

// Updates the row with this ID or inserts it when there is none. Returns the first error met, with
// 0 for success, so calls can be chained with ||. The scan comes first because an update needs the
// stored row's own id, which is not the ID field.
int setValue(Database& db, const Schema& s, int id, int value)
{
    Scan sc;
    sc.key = 0;
    sc.prefix = {std::int64_t(id)};
    std::vector<Row> rows;
    if (int rc = db.scan(s, sc, rows))
        return rc;
    Row r{rows.empty() ? 0 : rows[0].id, {std::int64_t(id), std::int64_t(value)}};
    return rows.empty() ? db.insert(s, r, nullptr) : db.update(s, r, nullptr);
}

// Gives every file of the set a row 1 with value 0, the state a rollback has to bring back. The
// company is closed again on return, before a test starts its child.
void seed(const std::filesystem::path& folder)
{
    TestCompany c(folder, false);
    for (auto* s : setFiles())
        ASSERT_EQ(setValue(*c.session().database(), *s, 1, 0), err::None);
    c.add(TXOUT{.ID = 1, .Value = 0});
}

// The child's part of the check run: lock the set, write it and outside it. Exits the child on failure.
void checkRunWrites(Session& s, Transaction& t, int value)
{
    // The exit codes 10, 11 and 12 tell the parent which step failed, since a gtest failure
    // recorded in the child would not reach it. _exit also keeps the child from running the
    // destructors and exit handlers it took over from the test process.
    if (t.begin(setNames(), 2s) != err::None)
        ::_exit(10);
    // Each file gets one update and one insert, so both kinds of undo are tested. Value 1 sets row
    // 1 to 1 and adds row 101.
    for (auto* f : setFiles())
        if (setValue(*s.database(), *f, 1, value) || setValue(*s.database(), *f, 100 + value, value))
            ::_exit(11);
    // Written while the transaction is open but outside its set, so this row must outlive a
    // rollback: value 1 adds row 1001.
    auto& O = s.buffer<TXOUT>();
    O = TXOUT{.ID = ULong(1000 + value), .Value = value};
    if (add<TXOUT>(s) != err::None)
        ::_exit(12);
}

// Another component holding the transaction ends it, as a paper prompt's cancel does.
struct PaperPrompt {
    // A reference, so the rollback acts on the caller's own transaction, which the child then asks
    // whether it is still active.
    Transaction& run;
    void cancel() { run.rollback(); }
};

} // namespace

// The two processes take turns through the channel. The child makes its writes, sends 'w' and
// waits with the transaction open; the parent tries reads and writes against it, then sends 'g';
// the child writes once more outside the set, rolls back and sends 'd'. Only then does the parent
// look at what is left.
TEST(Transactions, LockOnlyTheirFilesAndRollBackOnlyThem)
{
    const auto folder = TestCompany::makeFolder();
    seed(folder);
    Channel ch;
    pid_t pid = startChild([&] {
        // Each process opens the company for itself, because a SQLite connection must not be
        // carried over a fork.
        TestCompany c(folder, false);
        Session& s = c.session();
        Transaction t(*s.database());
        checkRunWrites(s, t, 1);
        Channel::send(ch.toParent[1], 'w');
        if (Channel::receive(ch.toChild[0]) != 'g')   // waiting for the user, no SQLite lock held
            ::_exit(20);
        // Writes to files outside the set during the wait are not part of the transaction.
        auto& O = s.buffer<TXOUT>();
        O = TXOUT{.ID = 2000, .Value = 5};
        if (add<TXOUT>(s) != err::None)
            ::_exit(21);
        PaperPrompt{t}.cancel();
        // Sent after the rollback, so the parent's 'd' means the files are already restored. The
        // exit code then tells whether the transaction really ended.
        Channel::send(ch.toParent[1], 'd');
        ::_exit(t.active() ? 22 : 0);
    });
    ASSERT_GE(pid, 0);

    ASSERT_EQ(Channel::receive(ch.toParent[0]), 'w');
    {
        // Scoped so that the parent's session is closed before the child is told to go on.
        TestCompany c(folder, false);
        Session& s = c.session();
        Database& db = *s.database();
        // Reads of the set see the writes as they are made.
        for (auto* f : setFiles())
            EXPECT_EQ(valueOf(db, *f, 1), 1) << f->table;
        // Outside the set nothing waits, not even for a moment.
        db.setLockWait(0ms);
        EXPECT_EQ(c.add(TXOUT{.ID = 3000, .Value = 7}).ID, 3000u);
        // Inside it a write waits its lock wait and fails with the runtime's locked error.
        db.setLockWait(200ms);
        // Reads are not blocked, so the scan inside setValue succeeds and the error comes from the
        // update of TXF08.
        EXPECT_EQ(setValue(db, *setFiles()[7], 1, 9), err::FileLocked);
        // The same refusal through the record layer: get fills the buffer, and only put meets the
        // lock.
        auto& F = s.buffer<TXF03>();
        F.ID = 1;
        ASSERT_EQ(get(s, TX03::KEYID), err::None);
        F.Value = 9;
        EXPECT_EQ(put<TXF03>(s), err::FileLocked);
        EXPECT_EQ(errorText(s), "File Is Already Locked");
        // One file in common is enough to refuse a second transaction.
        Transaction mine(db);
        EXPECT_EQ(begin<TXF01>(s, mine, 100ms), err::FileLocked);
    }
    Channel::send(ch.toChild[1], 'g');
    EXPECT_EQ(Channel::receive(ch.toParent[0]), 'd');
    // 0 is the child's normal exit; another code names the step that failed in it.
    EXPECT_EQ(waitChild(pid), 0);

    TestCompany c(folder);
    Database& db = *c.session().database();
    // Row 1 is back at its seeded 0, and row 101, which the transaction inserted, is gone.
    for (auto* f : setFiles()) {
        EXPECT_EQ(valueOf(db, *f, 1), 0) << f->table;
        EXPECT_EQ(valueOf(db, *f, 101), -1) << f->table;
    }
    // One row written by the child before the wait, one by the child after it and one by the
    // parent during it: all three stay.
    EXPECT_EQ(valueOf(db, schemaOf<TXOUT>(), 1001), 1);
    EXPECT_EQ(valueOf(db, schemaOf<TXOUT>(), 2000), 5);
    EXPECT_EQ(valueOf(db, schemaOf<TXOUT>(), 3000), 7);
    // The locks went with the rollback.
    Transaction t(db);
    EXPECT_EQ(t.begin(setNames(), 0ms), err::None);
}

// SIGKILL can't be caught, so no destructor and no rollback runs in the child. What it wrote stays
// on disk until the next session opens the company and undoes it.
TEST(Transactions, ASessionKilledMidTransactionIsUndoneByTheNextOne)
{
    const auto folder = TestCompany::makeFolder();
    seed(folder);
    Channel ch;
    pid_t pid = startChild([&] {
        TestCompany c(folder, false);
        Transaction t(*c.session().database());
        checkRunWrites(c.session(), t, 1);
        Channel::send(ch.toParent[1], 'w');
        // Holds the transaction open until the kill. Should the wait end first, the child exits
        // with 0 and the parent's check for -SIGKILL fails.
        Channel::receive(ch.toChild[0], 60000);
        ::_exit(0);
    });
    ASSERT_GE(pid, 0);
    ASSERT_EQ(Channel::receive(ch.toParent[0]), 'w');
    ::kill(pid, SIGKILL);
    // Also makes sure the child is gone before the company is opened again. A death by signal is
    // reported as the negative signal number.
    EXPECT_EQ(waitChild(pid), -SIGKILL);

    TestCompany c(folder);
    Database& db = *c.session().database();
    for (auto* f : setFiles()) {
        EXPECT_EQ(valueOf(db, *f, 1), 0) << f->table;
        EXPECT_EQ(valueOf(db, *f, 101), -1) << f->table;
    }
    EXPECT_EQ(valueOf(db, schemaOf<TXOUT>(), 1001), 1);
    Transaction t(db);
    EXPECT_EQ(t.begin(setNames(), 0ms), err::None);
}

// Trials of the kill test: a few by default, many more with TESPR_KILL_TRIALS set; TESPR_KILL_SEED
// repeats the kill moments of a run that failed.
int killTestSetting(const char* name, long fallback)
{
    // Unset and empty both give the fallback. Text that is not a number reads as 0, which for the
    // trials means none.
    const char* v = std::getenv(name);
    return v && *v ? int(std::strtol(v, nullptr, 10)) : int(fallback);
}

// Each round starts a child that commits one transaction after another, kills it after a random
// delay and opens the company again. All fifteen files must then show the same last commit, no
// older than the one found in the round before.
TEST(Transactions, ASessionKilledAtAnyMomentLeavesEachTransactionWholeOrAbsent)
{
    const auto folder = TestCompany::makeFolder();
    seed(folder);
    const int trials = killTestSetting("TESPR_KILL_TRIALS", 8);
    // The seed passes through int and back without loss where long has 64 bits: 4000000000 becomes
    // -294967296 and then 4000000000 again, so the printed seed can be given back as it is.
    const unsigned seedValue = unsigned(killTestSetting("TESPR_KILL_SEED", long(std::random_device{}())));
    SCOPED_TRACE("TESPR_KILL_SEED=" + std::to_string(seedValue));
    std::mt19937 random(seedValue);
    // From the child's start, so that some kills land while it opens the company and recovers.
    std::uniform_int_distribution<int> moment(0, 60000);
    int last = 0;
    for (int round = 0; round < trials; ++round) {
        pid_t pid = startChild([&] {
            TestCompany c(folder, false);
            for (int i = 1;; ++i) {
                Transaction t(*c.session().database());
                // Values grow within a round and from one round to the next, as long as a round
                // makes fewer than 100000 commits: round 0 writes 100001, 100002 and so on, round
                // 1 starts at 200001. The check against last relies on this. An int holds these
                // values for some 21000 trials.
                checkRunWrites(c.session(), t, (round + 1) * 100000 + i);
                if (t.commit() != err::None)
                    ::_exit(30);
            }
        });
        ASSERT_GE(pid, 0);
        std::this_thread::sleep_for(std::chrono::microseconds(moment(random)));
        ::kill(pid, SIGKILL);
        const int ended = waitChild(pid);
        // Another result means the child ended by itself, with the code of the step that failed.
        ASSERT_EQ(ended, -SIGKILL) << "round " << round;

        TestCompany c(folder, false);
        Database& db = *c.session().database();
        // The first file's value stands for the last whole transaction, and 0 means none was
        // committed yet. The other files are held against it.
        const int v = valueOf(db, *setFiles()[0], 1);
        EXPECT_GE(v, last) << "round " << round;
        for (auto* f : setFiles()) {
            EXPECT_EQ(valueOf(db, *f, 1), v) << f->table << " round " << round;
            // With v at 100003, row 100103 must be in every file. At 0 there is no such row to
            // look for.
            if (v > 0) {
                EXPECT_EQ(valueOf(db, *f, 100 + v), v) << f->table << " round " << round;
            }
            // The row the next transaction of that round would have added: after 100003 comes
            // 100004, whose row is 100104, and 101 + 100003 is the same. Finding it in a file
            // means part of an unfinished transaction was kept.
            EXPECT_EQ(valueOf(db, *f, 101 + v), -1) << f->table << " round " << round;
        }
        // The dead session's locks went with its journal.
        Transaction t(db);
        EXPECT_EQ(t.begin(setNames(), 0ms), err::None) << "round " << round;
        last = v;
        // Later rounds would only build on files already found wrong.
        if (HasFailure())
            break;
    }
    std::filesystem::remove_all(folder);
}

// Marks are not counted: session a sets the same mark twice, and a single unmark frees it for b. A
// mark on another key of the same kind is independent.
TEST(Transactions, RecordMarksAreOneTestAndSetPerSession)
{
    TestCompany a;
    TestCompany b(a.folder(), false);
    Database& da = *a.session().database();
    Database& dbb = *b.session().database();
    EXPECT_EQ(da.mark("inuse", "PRBATCH:7"), err::None);
    EXPECT_EQ(da.mark("inuse", "PRBATCH:7"), err::None);   // its own mark again
    EXPECT_EQ(dbb.mark("inuse", "PRBATCH:7"), err::RecordHeld);
    EXPECT_EQ(dbb.mark("inuse", "PRBATCH:8"), err::None);
    da.unmark("inuse", "PRBATCH:7");
    EXPECT_EQ(dbb.mark("inuse", "PRBATCH:7"), err::None);
}

TEST(Transactions, RollbackInOneProcessRestoresUpdatesInsertsAndDeletes)
{
    TestCompany c;
    Session& s = c.session();
    c.add(TXF01{.ID = 1, .Value = 1});
    c.add(TXF01{.ID = 2, .Value = 2});
    {
        Transaction t(*s.database());
        ASSERT_EQ(begin<TXF01>(s, t), err::None);
        auto& F = s.buffer<TXF01>();
        F.ID = 1;
        ASSERT_EQ(get(s, TX01::KEYID), err::None);
        F.Value = 10;
        ASSERT_EQ(put<TXF01>(s), err::None);
        F.ID = 2;
        ASSERT_EQ(get(s, TX01::KEYID), err::None);
        ASSERT_EQ(del<TXF01>(s), err::None);
        F = TXF01{.ID = 3, .Value = 3};
        ASSERT_EQ(add<TXF01>(s), err::None);
        c.add(TXOUT{.ID = 1, .Value = 1});
        // Two rows, less the deleted one, plus the added one.
        EXPECT_EQ(c.count<TXF01>(), 2);
    }   // ends without a commit
    Database& db = *s.database();
    EXPECT_EQ(valueOf(db, schemaOf<TXF01>(), 1), 1);
    EXPECT_EQ(valueOf(db, schemaOf<TXF01>(), 2), 2);
    EXPECT_EQ(valueOf(db, schemaOf<TXF01>(), 3), -1);
    // TXOUT was not named in begin, so its row stays though it was added inside the block.
    EXPECT_EQ(c.count<TXOUT>(), 1);

    // The same session can start again after a rollback, and this time the change is kept.
    Transaction t(db);
    ASSERT_EQ(begin<TXF01>(s, t), err::None);
    ASSERT_EQ(setValue(db, schemaOf<TXF01>(), 1, 50), err::None);
    ASSERT_EQ(t.commit(), err::None);
    EXPECT_EQ(valueOf(db, schemaOf<TXF01>(), 1), 50);
}

TEST(Transactions, AWaitingWriterGoesOnOnceTheLocksAreGone)
{
    TestCompany a;
    TestCompany b(a.folder(), false);
    Database& da = *a.session().database();
    Database& dbb = *b.session().database();
    a.add(TXF02{.ID = 1, .Value = 1});

    Transaction t(da);
    ASSERT_EQ(begin<TXF02>(a.session(), t), err::None);
    // Several changes of one row: the rollback brings back the first image.
    ASSERT_EQ(setValue(da, schemaOf<TXF02>(), 1, 2), err::None);
    ASSERT_EQ(setValue(da, schemaOf<TXF02>(), 1, 3), err::None);
    // The thread works on session a's database while this one uses only b's, and da is not touched
    // again until after the join.
    std::thread ender([&] {
        std::this_thread::sleep_for(100ms);
        t.rollback();
    });
    dbb.setLockWait(10s);
    Transaction other(dbb);
    // The ten seconds are only a limit; the locks go after about 100 ms.
    EXPECT_EQ(begin<TXF02>(b.session(), other, 10s), err::None);   // waits for the rollback
    ender.join();
    // 1 and not 2: an undo that went back just one change would leave the value in between.
    EXPECT_EQ(valueOf(dbb, schemaOf<TXF02>(), 1), 1);
    ASSERT_EQ(setValue(dbb, schemaOf<TXF02>(), 1, 4), err::None);
    ASSERT_EQ(other.commit(), err::None);
    EXPECT_EQ(valueOf(da, schemaOf<TXF02>(), 1), 4);
}

TEST(Transactions, RollbackUndoesAddsThatReuseIdsAndRefillsOfAnEmptiedFile)
{
    // Each case runs inside a transaction on TXF03 seeded with rows 1, 2, 4 and 5, then rolls back.
    const std::vector<std::pair<const char*, std::function<void(Database&, const Schema&)>>> cases = {
        {"add, then delete the highest and add again",
         [](Database& db, const Schema& s) {
             setValue(db, s, 10, 10);
             Scan sc;
             sc.key = 0;
             sc.prefix = {std::int64_t(4)};
             std::vector<Row> rows;
             db.scan(s, sc, rows);
             db.remove(s, rows.at(0).id);
             setValue(db, s, 11, 11);
         }},
        {"empty, then refill with fewer rows",
         [](Database& db, const Schema& s) {
             // Row 1 comes back with another value and row 7 is new, so the rollback has to remove
             // the refill as well as bring back the four old rows.
             db.empty(s);
             setValue(db, s, 1, 100);
             setValue(db, s, 7, 7);
         }},
        {"add, empty, refill",
         [](Database& db, const Schema& s) {
             // Row 20 is added and wiped within the same transaction, so it must not return with
             // the rows that were there before.
             setValue(db, s, 20, 20);
             db.empty(s);
             setValue(db, s, 2, 200);
             setValue(db, s, 21, 21);
             setValue(db, s, 22, 22);
         }},
    };
    for (const auto& [name, change] : cases) {
        // A company of its own for each case, so no case starts from what another left.
        TestCompany c;
        Database& db = *c.session().database();
        const Schema& s = schemaOf<TXF03>();
        for (int id = 1; id <= 5; ++id)
            ASSERT_EQ(setValue(db, s, id, id), err::None);
        ASSERT_EQ(db.removeWhere(s, {{0, Condition::Eq, std::int64_t(3)}}), err::None);   // a gap in the ids
        {
            // Ends with the block and is never committed, which rolls it back before the checks
            // below.
            Transaction t(db);
            ASSERT_EQ(begin<TXF03>(c.session(), t), err::None);
            change(db, s);
        }
        // The count catches rows left over from the change, and the loop catches old rows that are
        // missing or altered.
        EXPECT_EQ(db.count(s), 4) << name;
        for (int id : {1, 2, 4, 5})
            EXPECT_EQ(valueOf(db, s, id), id) << name;
    }
}
