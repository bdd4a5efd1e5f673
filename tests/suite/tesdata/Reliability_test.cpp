// The data layer when things go wrong: sessions opening while others die or race them, a disk that
// fills, another user's batch, damaged or unwritable company files, values their fields cannot hold,
// and rows a form reserved when its process is killed.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>

#include <cmath>
#include <fstream>
#include <limits>
#include <memory>

#include "platform/data/RecordSchema.h"
#include "platform/data/testing/DatabaseHooks.h"
#include "platform/session/testing/TestCompany.h"
#include "tests/support/ChildProcess.h"
#include "tests/suite/tesdata/TestRecords.h"

namespace tespr {

// A file with a real and two decimals, one wider than an integer holds.
#define RLVALUE_FIELDS(F) F(ID, ULong) F(Rate, Real) F(Ratio, SReal) F(Amount, Dec<7, 2>) F(Wide, Dec<21, 2>)
#define RLVALUE_KEYS(K) K(KEYID, Unique, "ID")
TESPR_RECORD(RLVALUE, RLV);
TESPR_SCHEMA(RLVALUE, RLV);

} // namespace tespr

using namespace tespr;
using namespace tespr::testing;
using namespace std::chrono_literals;

namespace {

// The item of a code as stored, or a cleared record with ID 0 when there is none; through an alias,
// so the session's buffers stay as the test left them.
TSTITEM storedItem(Session& s, const char* code)
{
    Alias<TSTITEM> a(s);
    a.Code = code;
    if (get(a, TSTI::KEYCODE) != err::None)
        return TSTITEM{};
    return static_cast<TSTITEM&>(a);
}

int addItem(Session& s, const char* code, const char* amount)
{
    Alias<TSTITEM> a(s);
    a.Code = code;
    a.Amount = Decimal(amount);
    return add(a);
}

int changeAmount(Session& s, const char* code, const char* amount)
{
    auto& I = s.buffer<TSTITEM>();
    I.Code = code;
    if (int rc = get(s, TSTI::KEYCODE))
        return rc;
    I.Amount = Decimal(amount);
    return put<TSTITEM>(s);
}

mode_t modeOf(const std::filesystem::path& p)
{
    struct stat st {};
    return ::stat(p.c_str(), &st) == 0 ? st.st_mode & 07777 : 0;
}

} // namespace

TEST(SessionLiveness, ASweepBetweenMakingAndLockingTheFileNeverCostsALiveSessionItsWork)
{
    TestCompany first;
    const auto folder = first.folder();
    addItem(first.session(), "A", "1.00");
    addItem(first.session(), "B", "1.00");

    // Another session opens, and sweeps, exactly while this one has made its liveness file and not
    // yet locked it.
    std::unique_ptr<TestCompany> sweeper;
    setLivenessGapHook([&] {
        setLivenessGapHook(nullptr);
        sweeper = std::make_unique<TestCompany>(folder, false);
    });
    TestCompany late(folder, false);
    setLivenessGapHook(nullptr);
    ASSERT_TRUE(sweeper);
    Session& s = late.session();
    Database& db = *s.database();
    EXPECT_TRUE(std::filesystem::exists(folder / "company.db.sessions" / (db.owner() + ".live")));

    Transaction t(db);
    ASSERT_EQ(begin<TSTITEM>(s, t), err::None);
    ASSERT_EQ(changeAmount(s, "A", "2.00"), err::None);
    // A third session opens meanwhile: the late one is alive and keeps its transaction.
    TestCompany third(folder, false);
    ASSERT_EQ(changeAmount(s, "B", "3.00"), err::None);
    ASSERT_EQ(t.commit(), err::None);
    EXPECT_EQ(storedItem(third.session(), "A").Amount.value(), Decimal("2.00"));
    EXPECT_EQ(storedItem(third.session(), "B").Amount.value(), Decimal("3.00"));
}

TEST(SessionLiveness, ATransactionTakenAwayAsDeadIsNeverCommitted)
{
    // Should a session's transaction be undone by another all the same (its liveness file removed from
    // outside), its next write and its commit say so instead of answering 0.
    TestCompany a;
    addItem(a.session(), "A", "1.00");
    Session& s = a.session();
    Transaction t(*s.database());
    ASSERT_EQ(begin<TSTITEM>(s, t), err::None);
    ASSERT_EQ(changeAmount(s, "A", "2.00"), err::None);
    ASSERT_EQ(s.database()->settle(), err::None);   // waiting for its user: its writes are stored
    std::filesystem::remove(a.folder() / "company.db.sessions" / (s.database()->owner() + ".live"));
    TestCompany other(a.folder(), false);   // undoes the "dead" session's transaction
    EXPECT_EQ(storedItem(other.session(), "A").Amount.value(), Decimal("1.00"));

    EXPECT_EQ(changeAmount(s, "A", "3.00"), err::FileSystemError);
    EXPECT_NE(t.commit(), err::None);
    EXPECT_FALSE(t.active());
    EXPECT_EQ(storedItem(other.session(), "A").Amount.value(), Decimal("1.00"));
}

TEST(SessionLiveness, ASessionWhoseFileWentMakesItAgainBeforeItBegins)
{
    TestCompany a;
    addItem(a.session(), "A", "1.00");
    Session& s = a.session();
    const auto live = a.folder() / "company.db.sessions" / (s.database()->owner() + ".live");
    std::filesystem::remove(live);   // a cleaner of temporary files, while the session held nothing
    Transaction t(*s.database());
    ASSERT_EQ(begin<TSTITEM>(s, t), err::None);
    EXPECT_TRUE(std::filesystem::exists(live));
    ASSERT_EQ(changeAmount(s, "A", "2.00"), err::None);
    TestCompany other(a.folder(), false);
    EXPECT_EQ(t.commit(), err::None);
    EXPECT_EQ(storedItem(other.session(), "A").Amount.value(), Decimal("2.00"));
}

TEST(FailedRollback, KeepsTheTransactionAndItsJournalUntilTheUndoSucceeds)
{
    // The disk fills between the writes and the rollback: a file-size limit of the child process.
    struct Case {
        const char* name;
        bool roomAgain;   // else the process dies with the undo still to do
    };
    for (const Case& k : {Case{"the undo is tried again once there is room", true},
                          Case{"the process dies with the undo still to do", false}}) {
        SCOPED_TRACE(k.name);
        TestCompany c;
        addItem(c.session(), "A", "1.00");
        pid_t pid = startChild([&] {
            TestCompany child(c.folder(), false);
            Session& s = child.session();
            Database& db = *s.database();
            Transaction t(db);
            if (begin<TSTITEM>(s, t) != err::None || changeAmount(s, "A", "2.00") != err::None)
                ::_exit(10);
            ::signal(SIGXFSZ, SIG_IGN);
            rlimit full{0, RLIM_INFINITY};
            if (::setrlimit(RLIMIT_FSIZE, &full) != 0)
                ::_exit(11);
            if (t.rollback() != err::FileSystemError)
                ::_exit(12);
            if (db.driverErrorText().empty())   // SQLite's own account of it
                ::_exit(13);
            if (!t.active() || !db.inTransaction())
                ::_exit(14);
            if (t.commit() == err::None || !db.inTransaction())   // never keeps what is to be undone
                ::_exit(15);
            if (!k.roomAgain)
                ::_exit(0);
            rlimit room{RLIM_INFINITY, RLIM_INFINITY};
            ::setrlimit(RLIMIT_FSIZE, &room);
            if (t.rollback() != err::None || db.inTransaction())
                ::_exit(16);
            if (storedItem(s, "A").Amount.value() != Decimal("1.00"))
                ::_exit(17);
            ::_exit(0);
        });
        ASSERT_GE(pid, 0);
        EXPECT_EQ(waitChild(pid), 0);
        TestCompany after(c.folder(), false);
        EXPECT_EQ(storedItem(after.session(), "A").Amount.value(), Decimal("1.00"));
        Transaction t(*after.session().database());
        EXPECT_EQ(begin<TSTITEM>(after.session(), t, 0ms), err::None);   // no lock left behind
    }
}

TEST(Transactions, RowsDeletedWithTheirParentComeBackWithIt)
{
    TestCompany c;
    Session& s = c.session();
    addItem(s, "A", "1.00");
    addItem(s, "B", "1.00");
    c.add(TSTLINE{.Code = "A", .Text = "a1"});
    c.add(TSTLINE{.Code = "A", .Text = "a2"});
    c.add(TSTLINE{.Code = "B", .Text = "b1"});
    auto& I = s.buffer<TSTITEM>();
    {
        Transaction t(*s.database());
        ASSERT_EQ(begin<TSTITEM>(s, t), err::None);
        I.Code = "A";
        ASSERT_EQ(get(s, TSTI::KEYCODE), err::None);
        ASSERT_EQ(del<TSTITEM>(s), err::None);
        EXPECT_EQ(c.count<TSTLINE>(), 1);
        ASSERT_EQ(t.rollback(), err::None);
    }
    EXPECT_EQ(storedItem(s, "A").Code, "A");
    EXPECT_EQ(c.count<TSTLINE>(), 3);

    // The owned file joined the transaction: it is locked until the commit, then free again.
    TestCompany other(c.folder(), false);
    Database& odb = *other.session().database();
    odb.setLockWait(50ms);
    {
        Transaction t(*s.database());
        ASSERT_EQ(begin<TSTITEM>(s, t), err::None);
        I.Code = "B";
        ASSERT_EQ(get(s, TSTI::KEYCODE), err::None);
        ASSERT_EQ(del<TSTITEM>(s), err::None);
        Transaction o(odb);
        EXPECT_EQ(begin<TSTLINE>(other.session(), o, 50ms), err::FileLocked);
        ASSERT_EQ(t.commit(), err::None);
        EXPECT_EQ(begin<TSTLINE>(other.session(), o, 0ms), err::None);

        // Now the other session has the lines: a delete that would take some is refused before the
        // parent goes.
        Transaction again(*s.database());
        s.database()->setLockWait(50ms);
        ASSERT_EQ(begin<TSTITEM>(s, again), err::None);
        I.Code = "A";
        ASSERT_EQ(get(s, TSTI::KEYCODE), err::None);
        EXPECT_EQ(del<TSTITEM>(s), err::FileLocked);
    }
    EXPECT_EQ(storedItem(s, "A").Code, "A");
    EXPECT_EQ(c.count<TSTLINE>(), 2);
}

TEST(Transactions, AnotherUsersBatchMakesAWriteWaitTheCallersWaitAndReportLocked)
{
    TestCompany a;
    TestCompany b(a.folder(), false);
    Database& da = *a.session().database();
    Database& dbb = *b.session().database();
    Batch batch(da);
    ASSERT_EQ(batch.status(), err::None);
    ASSERT_EQ(addItem(a.session(), "A", "1.00"), err::None);

    dbb.setLockWait(200ms);
    Alias<TSTLINE> line(b.session());
    line.Code = "Z";
    EXPECT_EQ(add(line), err::FileLocked);   // an unrelated file: SQLite's write lock, not a file lock
    EXPECT_EQ(errorText(b.session()), "File Is Already Locked");
    EXPECT_NE(dbb.driverErrorText().find("locked"), std::string::npos) << dbb.driverErrorText();
    Transaction t(dbb);
    EXPECT_EQ(begin<TSTLINE>(b.session(), t, 100ms), err::FileLocked);

    ASSERT_EQ(batch.end(), err::None);
    EXPECT_EQ(add(line), err::None);
}

TEST(CompanyFiles, AnEmptyOrForeignDatabaseIsRefusedAsDamaged)
{
    for (const std::string& content : {std::string(), std::string("payroll notes, not a database\n")}) {
        const auto folder = TestCompany::makeFolder();
        std::ofstream(folder / "company.db") << content;
        Session s;
        EXPECT_EQ(s.openCompany(folder), err::InvalidDataFile) << "content: " << content;
        EXPECT_EQ(s.database(), nullptr);
        EXPECT_EQ(std::filesystem::file_size(folder / "company.db"), content.size());
        std::filesystem::remove_all(folder);
    }
}

TEST(CompanyFiles, ANewCompanyIsReadableByItsOwnerOnly)
{
    const mode_t before = ::umask(022);
    const auto base = TestCompany::makeFolder();
    const auto folder = base / "companies" / "ACME";
    {
        TestCompany c(folder, false);
        addItem(c.session(), "A", "1.00");
        const auto db = folder / "company.db";
        EXPECT_EQ(modeOf(folder), 0700u);
        for (const auto& file : {db, folder / "company.db-wal", folder / "company.db-shm"})
            EXPECT_EQ(modeOf(file), 0600u) << file;
        EXPECT_EQ(modeOf(folder / "company.db.sessions"), 0700u);
        EXPECT_EQ(modeOf(folder / "company.db.sessions" / (c.session().database()->owner() + ".live")), 0600u);
    }
    // Nothing but the company's own files is left in its folder.
    std::vector<std::string> names;
    for (const auto& e : std::filesystem::directory_iterator(folder))
        names.push_back(e.path().filename().string());
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{"company.db", "company.db.sessions"}));
    ::umask(before);
    std::filesystem::remove_all(base);
}

TEST(CompanyFiles, ACompanyThatCannotBeWrittenOpensToRead)
{
    TestCompany c;
    addItem(c.session(), "A", "1.25");
    c.session().closeCompany();
    const auto folder = c.folder();
    pid_t pid = startChild([&] {
        // Root writes anything: the child becomes an ordinary user that owns nothing writable.
        if (::geteuid() == 0) {
            for (const auto& e : std::filesystem::recursive_directory_iterator(folder))
                (void)!::chown(e.path().c_str(), 65534, 65534);
            (void)!::chown(folder.c_str(), 65534, 65534);
            if (::setgid(65534) != 0 || ::setuid(65534) != 0)
                ::_exit(10);
        }
        ::chmod((folder / "company.db").c_str(), 0400);
        ::chmod(folder.c_str(), 0500);
        Session s;
        if (s.openCompany(folder) != err::None || !s.database() || !s.database()->readOnly())
            ::_exit(11);
        if (storedItem(s, "A").Amount.value() != Decimal("1.25") || records<TSTITEM>(s) != 1)
            ::_exit(12);
        if (addItem(s, "B", "1.00") != err::AccessDenied || changeAmount(s, "A", "9.00") != err::AccessDenied)
            ::_exit(13);
        Transaction t(*s.database());
        if (begin<TSTITEM>(s, t) != err::AccessDenied)
            ::_exit(14);
        ::_exit(0);
    });
    ASSERT_GE(pid, 0);
    EXPECT_EQ(waitChild(pid), 0);
    ::chmod(folder.c_str(), 0700);
    ::chmod((folder / "company.db").c_str(), 0600);
}

TEST(FieldValues, ThatTheirFieldCannotHoldAreRefusedWithTheFieldNamed)
{
    TestCompany c;
    Session& s = c.session();
    auto& V = s.buffer<RLVALUE>();
    const double nan = std::numeric_limits<double>::quiet_NaN();
    struct Case {
        const char* what;
        RLVALUE value;
        const char* field;   // named in the refusal; null when the value fits
    };
    const Case cases[] = {
        {"a real that is no number", {.ID = 1, .Rate = nan}, "RLV:Rate"},
        {"a single real that is no number", {.ID = 1, .Ratio = float(nan)}, "RLV:Ratio"},
        {"more digits than DECIMAL(7,2) has", {.ID = 1, .Amount = Decimal("1234567.89")}, "RLV:Amount"},
        {"the same, negative", {.ID = 1, .Amount = Decimal("-1234567.89")}, "RLV:Amount"},
        {"a value that rounds past the digits", {.ID = 1, .Amount = Decimal("99999.995")}, "RLV:Amount"},
        {"a wide decimal past its digits", {.ID = 1, .Wide = Decimal("12345678901234567890")}, "RLV:Wide"},
        {"the largest value that fits", {.ID = 1, .Amount = Decimal("-99999.99"), .Wide = Decimal("9999999999999999999.99")}, nullptr},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        V = k.value;
        const int added = add<RLVALUE>(s);
        if (!k.field) {
            EXPECT_EQ(added, err::None);
            continue;
        }
        EXPECT_EQ(added, err::FileSystemError);
        EXPECT_NE(fileErrorText(s).find(k.field), std::string::npos) << fileErrorText(s);
        EXPECT_EQ(c.count<RLVALUE>(), 0);
    }
    // A change that does not fit leaves the stored row as it was.
    ASSERT_EQ(c.count<RLVALUE>(), 1);
    V.Amount = Decimal("1234567.89");
    EXPECT_EQ(put<RLVALUE>(s), err::FileSystemError);
    V.ID = 1;
    ASSERT_EQ(get(s, RLV::KEYID), err::None);
    EXPECT_EQ(V.Amount.value(), Decimal("-99999.99"));
}

TEST(Reservations, AKilledFormsBlankRowsGoAndItsSavedOnesStay)
{
    TestCompany c;
    addItem(c.session(), "OLD", "1.00");
    Channel ch;
    pid_t pid = startChild([&] {
        TestCompany child(c.folder(), false);
        Session& s = child.session();
        auto& I = s.buffer<TSTITEM>();
        I = TSTITEM{.Code = "S"};
        if (reserve(On<TSTITEM>(s)) != err::None)
            ::_exit(10);
        I.Name = "saved";
        if (put<TSTITEM>(s) != err::None)   // the form's OK
            ::_exit(11);
        I = TSTITEM{.Code = "N"};
        if (reserve(On<TSTITEM>(s)) != err::None)   // a form still open when the process dies
            ::_exit(12);
        auto& L = s.buffer<TSTLINE>();
        L = TSTLINE{.Code = "S"};
        if (reserve(On<TSTLINE>(s)) != err::None)
            ::_exit(13);
        Channel::send(ch.toParent[1], 'r');
        Channel::receive(ch.toChild[0], 60000);
        ::_exit(0);
    });
    ASSERT_GE(pid, 0);
    ASSERT_EQ(Channel::receive(ch.toParent[0]), 'r');
    {
        // A session opening beside a live form leaves its reserved rows alone.
        TestCompany beside(c.folder(), false);
        EXPECT_EQ(beside.count<TSTITEM>(), 3);
        EXPECT_EQ(beside.count<TSTLINE>(), 1);
    }
    ::kill(pid, SIGKILL);
    EXPECT_EQ(waitChild(pid), -SIGKILL);

    TestCompany after(c.folder(), false);
    Session& s = after.session();
    EXPECT_EQ(after.count<TSTITEM>(), 2);
    EXPECT_EQ(storedItem(s, "S").Name, "saved");
    EXPECT_EQ(storedItem(s, "OLD").Code, "OLD");
    EXPECT_EQ(after.count<TSTLINE>(), 0);

    // A session that ends cleanly with a form still open leaves no blank row either.
    {
        TestCompany open(c.folder(), false);
        auto& I = open.session().buffer<TSTITEM>();
        I = TSTITEM{.Code = "X"};
        ASSERT_EQ(reserve(On<TSTITEM>(open.session())), err::None);
        EXPECT_EQ(open.count<TSTITEM>(), 3);
    }
    EXPECT_EQ(after.count<TSTITEM>(), 2);
    EXPECT_EQ(storedItem(s, "X").Code, "");
}
