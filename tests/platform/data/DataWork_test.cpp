// How the data layer's work grows with the rows a verb touches, counted in SQLite's own units (commits,
// statement steps, rows read) rather than timed: a transaction's rows share commits, a walk that saves
// each row it reads or is interrupted by other writes goes on from its place, reads stay flat beside a
// window's pending work, and a list's page is read once. Beside them, what the shortcuts must never change:
// another clerk's save is seen, grouped writes are stored before the session turns to its Ui, every kind
// of field is saved when it alone changes, and a row moved by its save is met again.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <map>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "platform/window/FileSource.h"
#include "platform/data/RecordSchema.h"
#include "platform/data/testing/DatabaseHooks.h"
#include "platform/session/testing/TestCompany.h"
#include "platform/window/ScriptUi.h"
#include "tests/support/ChildProcess.h"

namespace tespr {

// Timesheet-like lines: an employee's lines among others', a job key that ignores case.
#define DWLINE_FIELDS(F)                                                                                        \
    F(LineID, ULong)                                                                                            \
    F(Employee, UShort)                                                                                         \
    F(Job, Str<10>)                                                                                             \
    F(Rate, Real)                                                                                               \
    F(Hours, Dec<7, 2>)                                                                                         \
    F(Amount, Dec<15, 2>)                                                                                       \
    F(Note, Str<20>)
#define DWLINE_KEYS(K)                                                                                          \
    K(KEYLINEID, Unique | AutoInc, "LineID")                                                                    \
    K(KEYEMPLOYEE, Duplicates, "Employee")                                                                      \
    K(KEYJOB, Duplicates | NoCase, "Job")
TESPR_RECORD(DWLINE, DWL);
TESPR_SCHEMA(DWLINE, DWL);

#define DWNOTE_FIELDS(F) F(ID, ULong) F(Text, Str<20>)
#define DWNOTE_KEYS(K) K(KEYID, Unique | AutoInc, "ID")
TESPR_RECORD(DWNOTE, DWN);
TESPR_SCHEMA(DWNOTE, DWN);

// One field of every kind the layer stores differently.
#define DWKINDS_FIELDS(F)                                                                                       \
    F(ID, ULong)                                                                                                \
    F(Count, Long)                                                                                              \
    F(Small, Byte)                                                                                              \
    F(Rate, Real)                                                                                               \
    F(Ratio, SReal)                                                                                             \
    F(Name, Str<12>)                                                                                            \
    F(Money, Dec<9, 2>)                                                                                         \
    F(Wide, Dec<25, 4>)                                                                                         \
    F(When, Date)                                                                                               \
    F(Remarks, Memo)
#define DWKINDS_KEYS(K) K(KEYID, Unique, "ID") K(KEYNAME, Duplicates | NoCase, "Name")
TESPR_RECORD(DWKINDS, DWK);
TESPR_SCHEMA(DWKINDS, DWK);

// Entries of batches, each owning its days (by number) and its memos (by kind and number).
#define DWSHEET_FIELDS(F) F(SheetID, ULong) F(Batch, UShort)
#define DWSHEET_KEYS(K) K(KEYSHEETID, Unique | AutoInc, "SheetID") K(KEYBATCH, Duplicates, "Batch")
TESPR_RECORD(DWSHEET, DWS);
TESPR_SCHEMA(DWSHEET, DWS);
#define DWDAY_FIELDS(F) F(DayID, ULong) F(SheetID, Long) F(Hours, Dec<7, 2>)
#define DWDAY_KEYS(K) K(KEYDAYID, Unique | AutoInc, "DayID") K(KEYSHEETID, Duplicates, "SheetID")
TESPR_RECORD(DWDAY, DWD);
TESPR_SCHEMA(DWDAY, DWD);
TESPR_OWNED_BY(DWDAY, DWSHEET, "SheetID");
#define DWMEMO_FIELDS(F) F(MemoID, ULong) F(Kind, Str<8>) F(Owner, ULong)
#define DWMEMO_KEYS(K) K(KEYMEMOID, Unique | AutoInc, "MemoID") K(KEYOWNER, Duplicates, "Kind", "Owner")
TESPR_RECORD(DWMEMO, DWM);
TESPR_SCHEMA(DWMEMO, DWM);
TESPR_OWNED_BY(DWMEMO, DWSHEET, "Kind='Sheet'", "Owner=SheetID");

// Rows that share long runs of equal key values: a day's jobs, read by keys of two and three parts, one
// part descending, one ignoring case, one unique.
#define DWGROUP_FIELDS(F) F(ID, ULong) F(Day, Long) F(Job, Str<10>) F(Seq, Long)
#define DWGROUP_KEYS(K)                                                                                         \
    K(KEYID, Unique | AutoInc, "ID")                                                                            \
    K(KEYDAYJOB, Duplicates, "Day", "Job")                                                                      \
    K(KEYJOBDAY, Duplicates | NoCase, "Job", "-Day")                                                            \
    K(KEYDAYJOBSEQ, Unique, "Day", "Job", "Seq")
TESPR_RECORD(DWGROUP, DWG);
TESPR_SCHEMA(DWGROUP, DWG);
// A day's jobs by a key that ignores case, its parts of one direction.
#define DWCREW_FIELDS(F) F(ID, ULong) F(Day, Long) F(Job, Str<10>)
#define DWCREW_KEYS(K) K(KEYID, Unique | AutoInc, "ID") K(KEYJOBDAY, Duplicates | NoCase, "Job", "Day")
TESPR_RECORD(DWCREW, DWC);
TESPR_SCHEMA(DWCREW, DWC);
// Time lines by date, each day's over several jobs, a job's by a key of its own.
#define DWTIME_FIELDS(F) F(ID, ULong) F(Day, Long) F(Job, ULong)
#define DWTIME_KEYS(K) K(KEYID, Unique | AutoInc, "ID") K(KEYDAY, Duplicates, "Day") K(KEYJOB, Duplicates, "Job")
TESPR_RECORD(DWTIME, DWT);
TESPR_SCHEMA(DWTIME, DWT);

} // namespace tespr

using namespace tespr;
using namespace std::chrono_literals;

namespace {

constexpr UShort employee = 7;

// `own` lines of the employee spread among three times as many of others, each job "J<n % 7>".
void seedLines(TestCompany& c, int own)
{
    Session& s = c.session();
    Batch batch(*s.database());
    auto& L = s.buffer<DWLINE>();
    for (int i = 0; i < own * 4; ++i) {
        L = DWLINE{.Employee = UShort(i % 4 == 0 ? employee : 100 + i % 50), .Job = "J" + std::to_string(i % 7),
                   .Rate = 20, .Hours = Decimal(8), .Amount = Decimal(160)};
        ASSERT_EQ(add<DWLINE>(s), err::None);
    }
}

// Counts the databases' work for the life of the object.
struct Counted {
    tespr::testing::DatabaseWork work;
    Counted() { tespr::testing::countDatabaseWork(&work); }
    ~Counted() { tespr::testing::countDatabaseWork(nullptr); }
    Counted(const Counted&) = delete;
    Counted& operator=(const Counted&) = delete;
};

// The employee's lines walked by the employee key, `each` run on every one; the number walked.
template <class Each>
int walkEmployee(Alias<DWLINE>& line, Each each)
{
    line.fileBuffer().prefix = {std::int64_t(employee)};
    set(line.fileBuffer(), DWL::KEYEMPLOYEE.index);
    int n = 0;
    while (next(line) == err::None) {
        each();
        ++n;
    }
    return n;
}

} // namespace

TEST(DataWork, ATransactionsRowsShareItsCommits)
{
    TestCompany c;
    TestCompany other(c.folder(), false);
    Session& s = c.session();
    seedLines(c, 500);
    Counted counted;
    Transaction t(*s.database());
    ASSERT_EQ(begin<DWLINE>(s, t), err::None);
    Alias<DWLINE> line(s);
    EXPECT_EQ(walkEmployee(line, [&] {
                  line.Rate = 25;
                  ASSERT_EQ(put(line), err::None);
              }),
              500);
    ASSERT_EQ(t.commit(), err::None);
    // The lock, the rows in a group or a few, and the commit: not one commit per row.
    EXPECT_LT(counted.work.commits, 50u);
    Alias<DWLINE> seen(other.session());
    EXPECT_EQ(walkEmployee(seen, [&] { EXPECT_EQ(seen.Rate, 25); }), 500);
}

TEST(DataWork, AWalkGoesOnFromItsPlaceAfterEachWrite)
{
    // Saving the row just read keeps the rows read after it; a write elsewhere makes the walk ask again
    // from its place, which SQLite finds by searching the key, not by passing over the rows before it.
    const std::vector<std::pair<const char*, bool>> cases = {{"each row saved", true}, {"a note added", false}};
    for (const auto& [name, saveRow] : cases) {
        SCOPED_TRACE(name);
        TestCompany c;
        Session& s = c.session();
        seedLines(c, 1000);
        Alias<DWLINE> line(s);
        Alias<DWNOTE> note(s);
        Counted counted;
        EXPECT_EQ(walkEmployee(line, [&] {
                      if (saveRow) {
                          line.Note = "seen";
                          ASSERT_EQ(put(line), err::None);
                      } else {
                          clear(note);
                          note.Text = line.Job.str();
                          ASSERT_EQ(add(note), err::None);
                      }
                  }),
                  1000);
        // A walk that read from the start of the employee's lines each time would take about a thousand
        // steps a row here.
        EXPECT_LT(counted.work.steps / 1000, 250u);
    }
}

TEST(DataWork, ReadsStayFlatBesideAWindowsPendingWork)
{
    TestCompany c;
    Session& s = c.session();
    Database& db = *s.database();
    const std::int64_t scope = db.openScope(Database::ScopeKind::Pending);
    std::vector<std::int64_t> rows;
    auto& L = s.buffer<DWLINE>();
    for (int i = 0; i < 1500; ++i) {
        L = DWLINE{.Employee = employee, .Job = "J1"};
        ASSERT_EQ(add<DWLINE>(s), err::None);
        rows.push_back(fileBuffer<DWLINE>(s).current());
    }
    {
        Counted counted;
        Alias<DWLINE> line(s);
        for (std::int64_t row : rows)
            ASSERT_EQ(reget(On<DWLINE>(line), row), err::None);
        // Each read looks for other sessions' work on the file; its own 1,500 journal entries are not
        // passed over on every read.
        EXPECT_LT(counted.work.steps / rows.size(), 100u);
    }
    ASSERT_EQ(db.undoScope(scope), err::None);
    EXPECT_EQ(c.count<DWLINE>(), 0);
}

TEST(DataWork, AListPageIsReadOnceAndShowsWhatOthersSavedSince)
{
    TestCompany c;
    TestCompany other(c.folder(), false);
    Session& s = c.session();
    seedLines(c, 50);   // 200 lines
    FileSource<DWLINE> list(s);
    list.setOrder("KEYLINEID");
    auto& L = s.buffer<DWLINE>();
    {
        // Ten pages of ten, each row shown as a list shows it: its page fetched, then each row loaded.
        Counted counted;
        std::optional<RowId> last;
        for (int page = 0; page < 10; ++page) {
            const auto ids = list.fetch(last, true, 10);
            ASSERT_EQ(ids.size(), 10u);
            for (RowId id : ids) {
                ASSERT_TRUE(list.load(id));
                EXPECT_EQ(RowId(fileBuffer<DWLINE>(s).current()), id);
            }
            last = ids.back();
        }
        EXPECT_LE(counted.work.rows, 110u);
    }
    const auto ids = list.fetch(std::nullopt, true, 10);
    ASSERT_EQ(ids.size(), 10u);
    ASSERT_TRUE(list.load(ids[3]));
    const ULong lineId = L.LineID;
    EXPECT_EQ(L.Note, "");
    // Saved by another clerk, then by this session through another buffer: each is seen at the next load.
    for (Session* by : {&other.session(), &s}) {
        Alias<DWLINE> row(*by);
        row.LineID = lineId;
        ASSERT_EQ(get(row, DWL::KEYLINEID), err::None);
        row.Note = by == &s ? "mine" : "theirs";
        ASSERT_EQ(put(row), err::None);
        ASSERT_TRUE(list.load(ids[3]));
        EXPECT_EQ(L.Note, row.Note);
        EXPECT_EQ(L.LineID, lineId);
    }
}

TEST(DataWork, GroupedWritesAreStoredBeforeTheSessionTurnsToItsUi)
{
    TestCompany c;
    TestCompany other(c.folder(), false);
    Session& s = c.session();
    seedLines(c, 20);
    ScriptUi ui;
    s.setUi(ui);
    Transaction t(*s.database());
    ASSERT_EQ(begin<DWLINE>(s, t), err::None);
    Alias<DWLINE> line(s);
    walkEmployee(line, [&] {
        line.Rate = 30;
        ASSERT_EQ(put(line), err::None);
    });
    s.ui();   // a message box, a dialog: the user may take a while
    // Another clerk writes another file at once and reads the transaction's rows as they are.
    other.session().database()->setLockWait(0ms);
    EXPECT_EQ(other.add(DWNOTE{.Text = "meanwhile"}).Text, "meanwhile");
    Alias<DWLINE> seen(other.session());
    EXPECT_EQ(walkEmployee(seen, [&] { EXPECT_EQ(seen.Rate, 30); }), 20);
    // The transaction goes on and can still be undone whole.
    walkEmployee(line, [&] {
        line.Rate = 40;
        ASSERT_EQ(put(line), err::None);
    });
    ASSERT_EQ(t.rollback(), err::None);
    EXPECT_EQ(walkEmployee(seen, [&] { EXPECT_EQ(seen.Rate, 20); }), 20);
}

namespace {

const DWKINDS kindsStart{.ID = 1, .Count = -5, .Small = 3, .Rate = 1.25, .Ratio = 0.5f, .Name = "Alpha",
                         .Money = Decimal("12.34"), .Wide = Decimal("123456789012345678901.2345"),
                         .When = Date::fromYmd(2025, 1, 11), .Remarks = "first"};

// A change of each kind of field alone.
const std::vector<std::pair<const char*, std::function<void(DWKINDS&)>>>& kindChanges()
{
    static const std::vector<std::pair<const char*, std::function<void(DWKINDS&)>>> changes = {
        {"Count", [](DWKINDS& r) { r.Count = 7; }},
        {"Small", [](DWKINDS& r) { r.Small = 0; }},
        {"Rate", [](DWKINDS& r) { r.Rate = 1.2500000001; }},
        {"Ratio", [](DWKINDS& r) { r.Ratio = -0.5f; }},
        {"Name (case only)", [](DWKINDS& r) { r.Name = "ALPHA"; }},
        {"Name (trailing blank only)", [](DWKINDS& r) { r.Name = "Alpha "; }},
        {"Money", [](DWKINDS& r) { r.Money = Decimal("12.35"); }},
        {"Wide", [](DWKINDS& r) { r.Wide = Decimal("123456789012345678901.2346"); }},
        {"When", [](DWKINDS& r) { r.When = Date::fromYmd(2025, 1, 12); }},
        {"Remarks", [](DWKINDS& r) { r.Remarks = std::string_view("first "); }},
    };
    return changes;
}

DWKINDS storedKinds(Session& s)
{
    Alias<DWKINDS> stored(s);
    stored.ID = 1;
    EXPECT_EQ(get(stored, DWK::KEYID), err::None);
    return stored;
}

// The row as stored is `want`, its memo too, and the name key finds it by the name it holds.
void expectStoredAs(Session& s, const DWKINDS& want)
{
    const DWKINDS now = storedKinds(s);
    EXPECT_EQ(toImage(now), toImage(want));
    EXPECT_EQ(now.Remarks, want.Remarks);
    Alias<DWKINDS> byName(s);
    byName.Name = want.Name;
    EXPECT_EQ(get(byName, DWK::KEYNAME), err::None);
}

} // namespace

TEST(DataWork, EachKindOfFieldIsSavedWhenItAloneChanges)
{
    TestCompany c;
    Session& s = c.session();
    const DWKINDS& start = kindsStart;
    // Inside a transaction a save writes only what it changes, told by the row as it was read: journalled,
    // or in a whole transaction from the row kept at its read (whole or narrowed).
    const std::vector<int> everyColumn = columnsOf(&DWKINDS::ID, &DWKINDS::Count, &DWKINDS::Small, &DWKINDS::Rate,
                                                   &DWKINDS::Ratio, &DWKINDS::Name, &DWKINDS::Money, &DWKINDS::Wide,
                                                   &DWKINDS::When, &DWKINDS::Remarks);
    enum class In { Journalled, Whole, WholeNarrowed };
    for (const In in : {In::Journalled, In::Whole, In::WholeNarrowed}) {
        for (const auto& [name, change] : kindChanges()) {
            SCOPED_TRACE(std::string(name) + " " + std::to_string(int(in)));
            ASSERT_EQ(emptyFile<DWKINDS>(s), err::None);
            c.add(start);
            Transaction t(*s.database());
            if (in == In::Journalled)
                ASSERT_EQ(begin<DWKINDS>(s, t), err::None);
            else
                ASSERT_EQ(t.beginWhole({schemaOf<DWKINDS>().table}), err::None);
            Alias<DWKINDS> row(s);
            if (in == In::WholeNarrowed)
                row.fileBuffer().columns = everyColumn;
            row.ID = 1;
            ASSERT_EQ(get(row, DWK::KEYID), err::None);
            DWKINDS want = start;
            change(want);
            change(row);
            ASSERT_EQ(put(row), err::None);
            ASSERT_EQ(t.commit(), err::None);
            expectStoredAs(s, want);
        }
    }
}

// A row read in a whole transaction and then removed with others by a search is gone for the save that
// follows: the save is refused and writes nothing back.
TEST(DataWork, ARowRemovedAfterItsReadInAWholeTransactionIsNotSavedOver)
{
    TestCompany c;
    Session& s = c.session();
    c.add(kindsStart);
    Transaction t(*s.database());
    ASSERT_EQ(t.beginWhole({schemaOf<DWKINDS>().table}), err::None);
    Alias<DWKINDS> row(s);
    row.ID = 1;
    ASSERT_EQ(get(row, DWK::KEYID), err::None);
    Scan named;
    named.key = DWK::KEYNAME.index;
    named.prefix = {std::string("Alpha")};
    ASSERT_EQ(s.database()->removeFound(schemaOf<DWKINDS>(), named), err::None);
    row.Count = 9;
    EXPECT_NE(put(row), err::None);
    ASSERT_EQ(t.commit(), err::None);
    EXPECT_EQ(records<DWKINDS>(s), 0);
}

// A save inside a transaction journals only what it changes; undone (by a rollback, or by the next session
// after a kill) the row is whole again, also when the transaction saved it more than once or deleted it.
TEST(DataWork, EachKindOfFieldSavedInATransactionIsUndoneWhole)
{
    TestCompany c;
    Session& s = c.session();
    for (const bool thenDelete : {false, true})
        for (const auto& [name, change] : kindChanges()) {
            SCOPED_TRACE(std::string(name) + (thenDelete ? ", then deleted" : ""));
            ASSERT_EQ(emptyFile<DWKINDS>(s), err::None);
            c.add(kindsStart);
            {
                Transaction t(*s.database());
                ASSERT_EQ(begin<DWKINDS>(s, t), err::None);
                Alias<DWKINDS> row(s);
                row.ID = 1;
                ASSERT_EQ(get(row, DWK::KEYID), err::None);
                change(row);
                ASSERT_EQ(put(row), err::None);
                row.Money = Decimal("99.99");
                row.Name = "Beta";
                ASSERT_EQ(put(row), err::None);
                if (thenDelete) {
                    ASSERT_EQ(del(row), err::None);
                }
                t.rollback();
            }
            EXPECT_EQ(toImage(storedKinds(s)), toImage(kindsStart));
            EXPECT_EQ(storedKinds(s).Remarks, kindsStart.Remarks);
        }

    ASSERT_EQ(emptyFile<DWKINDS>(s), err::None);
    c.add(kindsStart);
    ASSERT_TRUE(tespr::testing::killedWhenReady([&](const std::function<void()>& ready) {
        TestCompany child(c.folder(), false);
        Session& cs = child.session();
        Transaction t(*cs.database());
        if (begin<DWKINDS>(cs, t) != err::None)
            ::_exit(10);
        Alias<DWKINDS> row(cs);
        row.ID = 1;
        if (get(row, DWK::KEYID) != err::None)
            ::_exit(11);
        for (const auto& [name, change] : kindChanges()) {
            change(row);
            if (put(row) != err::None)
                ::_exit(12);
        }
        cs.database()->settle();
        ready();
    }));
    TestCompany after(c.folder(), false);
    EXPECT_EQ(toImage(storedKinds(after.session())), toImage(kindsStart));
    EXPECT_EQ(storedKinds(after.session()).Remarks, kindsStart.Remarks);
}

TEST(DataWork, ARowItsSaveMovesOnInTheWalksOrderIsMetAgain)
{
    TestCompany c;
    Session& s = c.session();
    for (const char* job : {"A", "B", "C"})
        c.add(DWLINE{.Employee = employee, .Job = job});
    Alias<DWLINE> line(s);
    set(line.fileBuffer(), DWL::KEYJOB.index);
    std::string walked;
    while (next(line) == err::None) {
        walked += line.Job.str();
        if (line.Job == "A") {
            line.Job = "D";   // now after C
            ASSERT_EQ(put(line), err::None);
        }
    }
    EXPECT_EQ(walked, "ABCD");
}

// Rows deleted or saved whole are undone from images that name their columns once per list of columns: a
// write refused after its image was stored takes that list with it, and the writes after it (of this file or
// another) must not lean on it.
TEST(DataWork, WholeRowsAreUndoneAfterARefusedWriteAndAfterAKill)
{
    TestCompany c;
    Session& s = c.session();
    std::vector<DWKINDS> rows(3, kindsStart);
    for (int i = 1; i < 3; ++i) {
        rows[i].ID = ULong(i + 1);
        rows[i].Name = "Row " + std::to_string(i + 1);
    }
    auto seed = [&] {
        ASSERT_EQ(emptyFile<DWKINDS>(s), err::None);
        for (const DWKINDS& r : rows)
            c.add(r);
    };
    auto expectAll = [&](Session& in) {
        for (const DWKINDS& r : rows) {
            Alias<DWKINDS> back(in);
            back.ID = r.ID;
            ASSERT_EQ(get(back, DWK::KEYID), err::None);
            EXPECT_EQ(toImage(static_cast<const DWKINDS&>(back)), toImage(r));
        }
    };
    // Refused, a line of another file deleted, then saved and deleted, each by the window's pending work.
    seed();
    const DWLINE line{.Employee = employee, .Job = "J1", .Note = "kept"};
    c.add(line);
    Database& db = *s.database();
    const std::int64_t scope = db.openScope(Database::ScopeKind::Pending);
    Alias<DWKINDS> row(s);
    row.ID = 1;
    ASSERT_EQ(get(row, DWK::KEYID), err::None);
    row.ID = 2;
    ASSERT_EQ(put(row), err::DuplicateKey);
    Alias<DWLINE> gone(s);
    set(gone.fileBuffer(), -1);
    ASSERT_EQ(next(gone), err::None);
    ASSERT_EQ(del(gone), err::None);
    row.ID = 1;
    row.Name = "Changed";
    ASSERT_EQ(put(row), err::None);
    row.ID = 3;
    ASSERT_EQ(get(row, DWK::KEYID), err::None);
    ASSERT_EQ(del(row), err::None);
    ASSERT_EQ(db.undoScope(scope), err::None);
    expectAll(s);
    Alias<DWLINE> back(s);
    set(back.fileBuffer(), -1);
    ASSERT_EQ(next(back), err::None);
    EXPECT_EQ(back.Note, "kept");

    // Deleted in a transaction of a session killed before its end: the next session brings them back.
    seed();
    ASSERT_TRUE(tespr::testing::killedWhenReady([&](const std::function<void()>& ready) {
        TestCompany child(c.folder(), false);
        Session& cs = child.session();
        Transaction t(*cs.database());
        if (begin<DWKINDS>(cs, t) != err::None)
            ::_exit(10);
        Alias<DWKINDS> gone(cs);
        for (ULong id : {1u, 2u, 3u}) {
            gone.ID = id;
            if (get(gone, DWK::KEYID) != err::None || del(gone) != err::None)
                ::_exit(11);
        }
        cs.database()->settle();
        ready();
    }));
    TestCompany after(c.folder(), false);
    expectAll(after.session());
}

// A write of a transaction refused for a duplicate key leaves the transaction's other writes alone: they
// are stored by its commit and undone by its rollback, and the refused one by neither.
TEST(DataWork, ARefusedWriteLeavesTheTransactionsOthersAlone)
{
    for (const bool commit : {true, false}) {
        SCOPED_TRACE(commit ? "committed" : "rolled back");
        TestCompany c;
        Session& s = c.session();
        c.add(kindsStart);
        c.add(DWLINE{.LineID = 1, .Employee = employee, .Job = "J1", .Note = "first"});
        Transaction t(*s.database());
        ASSERT_EQ((begin<DWKINDS, DWLINE>(s, t)), err::None);
        Alias<DWLINE> line(s);
        line.LineID = 1;
        ASSERT_EQ(get(line, DWL::KEYLINEID), err::None);
        line.Note = "saved";
        ASSERT_EQ(put(line), err::None);
        Alias<DWLINE> again(s);
        again = DWLINE{.LineID = 1, .Employee = employee, .Job = "J2"};   // an auto-number taken already
        ASSERT_EQ(add(again), err::DuplicateKey);
        Alias<DWKINDS> kinds(s);
        kinds = kindsStart;
        ASSERT_EQ(add(kinds), err::DuplicateKey);
        kinds.ID = 2;
        ASSERT_EQ(add(kinds), err::None);
        Alias<DWLINE> added(s);
        added = DWLINE{.Employee = employee, .Job = "J3"};
        ASSERT_EQ(add(added), err::None);
        EXPECT_EQ(added.LineID, 2u);
        ASSERT_EQ(commit ? t.commit() : t.rollback(), err::None);

        EXPECT_EQ(c.count<DWKINDS>(), commit ? 2 : 1);
        EXPECT_EQ(c.count<DWLINE>(), commit ? 2 : 1);
        Alias<DWLINE> first(s);
        first.LineID = 1;
        ASSERT_EQ(get(first, DWL::KEYLINEID), err::None);
        EXPECT_EQ(first.Note, commit ? "saved" : "first");
        EXPECT_EQ(first.Job, "J1");
    }
}

// A parent's detail rows go a page of 512 at a time, the last page in one statement: sets of more than a
// page, exactly a page and a few are each removed whole, come back whole (values too) with a rollback, and
// leave the other employees' rows alone.
TEST(DataWork, FoundRowsRemovedInATransactionGoAndComeBackWhole)
{
    TestCompany c;
    Session& s = c.session();
    const std::vector<std::pair<UShort, int>> sets = {{1, 600}, {2, 512}, {3, 3}};
    {
        Batch batch(*s.database());
        for (auto [who, lines] : sets)
            for (int i = 0; i < lines; ++i)
                c.add(DWLINE{.Employee = who, .Job = "J1", .Rate = 20, .Hours = Decimal(8), .Amount = Decimal(i)});
        c.add(DWLINE{.Employee = 4, .Job = "J1", .Amount = Decimal(5)});
    }
    const auto lines = [&](UShort who) {
        Alias<DWLINE> line(s);
        line.fileBuffer().prefix = {std::int64_t(who)};
        set(line.fileBuffer(), DWL::KEYEMPLOYEE.index);
        int n = 0;
        Decimal total;
        while (next(line) == err::None) {
            ++n;
            total += line.Amount.value();
        }
        return std::pair{n, total};
    };
    const auto removeAll = [&](bool keep) {
        Transaction t(*s.database());
        ASSERT_EQ(begin<DWLINE>(s, t), err::None);
        for (auto [who, count] : sets) {
            Scan sc;
            sc.key = DWL::KEYEMPLOYEE.index;
            sc.prefix = {std::int64_t(who)};
            ASSERT_EQ(s.database()->removeFound(schemaOf<DWLINE>(), sc), err::None);
            EXPECT_EQ(lines(who).first, 0) << who;
        }
        ASSERT_EQ(keep ? t.commit() : t.rollback(), err::None);
    };
    removeAll(false);
    for (auto [who, count] : sets) {
        EXPECT_EQ(lines(who).first, count) << who;
        EXPECT_EQ(lines(who).second, Decimal(count * (count - 1) / 2)) << who;
    }
    removeAll(true);
    for (auto [who, count] : sets)
        EXPECT_EQ(lines(who).first, 0) << who;
    EXPECT_EQ(lines(4), std::pair(1, Decimal(5)));
}

// Rows read in a transaction are their own before-images when they are saved over or removed: whichever
// way a row went since it was read (saved over, removed among others, removed alone), undoing brings back
// what was stored, and keeping leaves what was written.
TEST(DataWork, RowsReadInATransactionAreUndoneAsTheyWereStored)
{
    TestCompany c;
    Session& s = c.session();
    enum class Way { SavedThenRemovedAmongOthers, RemovedAmongOthers, SavedTwice, RemovedAlone };
    for (const Way way : {Way::SavedThenRemovedAmongOthers, Way::RemovedAmongOthers, Way::SavedTwice, Way::RemovedAlone})
        for (const bool keep : {false, true}) {
            SCOPED_TRACE(int(way) * 2 + keep);
            ASSERT_EQ(emptyFile<DWLINE>(s), err::None);
            ASSERT_EQ(emptyFile<DWKINDS>(s), err::None);
            for (int i = 0; i < 5; ++i)
                c.add(DWLINE{.Employee = employee, .Job = "J1", .Rate = 20.5, .Hours = Decimal(8), .Amount = Decimal(i),
                             .Note = "line " + std::to_string(i)});
            c.add(DWLINE{.Employee = 9, .Job = "J2", .Amount = Decimal(7)});
            c.add(kindsStart);
            std::vector<DWLINE> before;
            {
                Transaction t(*s.database());
                ASSERT_EQ((begin<DWKINDS, DWLINE>(s, t)), err::None);
                Alias<DWLINE> line(s);
                line.fileBuffer().prefix = {std::int64_t(employee)};
                set(line.fileBuffer(), DWL::KEYEMPLOYEE.index);
                while (next(line) == err::None)
                    before.push_back(line);
                ASSERT_EQ(before.size(), 5u);
                Alias<DWKINDS> row(s);
                row.ID = 1;
                ASSERT_EQ(get(row, DWK::KEYID), err::None);
                if (way == Way::SavedThenRemovedAmongOthers || way == Way::SavedTwice) {
                    Alias<DWLINE> one(s);
                    one.LineID = before[2].LineID;
                    ASSERT_EQ(get(one, DWL::KEYLINEID), err::None);
                    one.Amount = Decimal("123.45");
                    one.Note = "changed";
                    ASSERT_EQ(put(one), err::None);
                    row.Money = Decimal("99.99");
                    ASSERT_EQ(put(row), err::None);
                    row.Name = "Beta";
                    ASSERT_EQ(put(row), err::None);
                }
                if (way != Way::SavedTwice) {
                    Scan sc;
                    sc.key = DWL::KEYEMPLOYEE.index;
                    sc.prefix = {std::int64_t(employee)};
                    ASSERT_EQ(s.database()->removeFound(schemaOf<DWLINE>(), sc), err::None);
                }
                if (way == Way::RemovedAlone || way == Way::RemovedAmongOthers) {
                    ASSERT_EQ(del(row), err::None);
                }
                ASSERT_EQ(keep ? t.commit() : t.rollback(), err::None);
            }
            std::vector<DWLINE> after;
            Alias<DWLINE> line(s);
            line.fileBuffer().prefix = {std::int64_t(employee)};
            set(line.fileBuffer(), DWL::KEYEMPLOYEE.index);
            while (next(line) == err::None)
                after.push_back(line);
            Alias<DWKINDS> row(s);
            row.ID = 1;
            const bool rowThere = get(row, DWK::KEYID) == err::None;
            if (!keep) {
                ASSERT_EQ(after.size(), before.size());
                for (std::size_t i = 0; i < after.size(); ++i)
                    EXPECT_EQ(toImage(after[i]), toImage(before[i])) << i;
                EXPECT_EQ(toImage(storedKinds(s)), toImage(kindsStart));
                continue;
            }
            if (way == Way::SavedTwice) {
                ASSERT_EQ(after.size(), 5u);
                EXPECT_EQ(after[2].Amount, Decimal("123.45"));
                EXPECT_EQ(clip(after[2].Note.view()), "changed");
                ASSERT_TRUE(rowThere);
                EXPECT_EQ(clip(row.Name.view()), "Beta");
                EXPECT_EQ(row.Money, Decimal("99.99"));
            } else {
                EXPECT_TRUE(after.empty());
                EXPECT_EQ(rowThere, way == Way::SavedThenRemovedAmongOthers);
            }
            EXPECT_EQ(records<DWLINE>(s), after.size() + 1);
        }
}


// A whole transaction (the posting's) is one SQLite write: another session reads the rows as they were
// until its commit; a rollback or a kill undoes all of it, the part a transaction wrote before it turned
// whole with the rest.
TEST(DataWork, AWholeTransactionIsSeenOnlyAtItsCommitAndUndoneWhole)
{
    TestCompany c;
    Session& s = c.session();
    for (int i = 0; i < 3; ++i)
        c.add(DWLINE{.Employee = employee, .Job = "J" + std::to_string(i), .Note = "before"});
    const std::vector<std::string> tables = {schemaOf<DWLINE>().table, schemaOf<DWNOTE>().table};
    // What a writer does: every line's note changed, one line deleted, two notes added.
    auto work = [](Session& in) {
        Alias<DWLINE> l(in);
        set(l.fileBuffer(), -1);
        int n = 0;
        while (next(l) == err::None)
            if (n++ == 0 ? del(l) != err::None : (l.Note = "after", put(l) != err::None))
                return false;
        auto& note = in.buffer<DWNOTE>();
        for (const char* text : {"one", "two"}) {
            note = DWNOTE{.Text = text};
            if (add<DWNOTE>(in) != err::None)
                return false;
        }
        return true;
    };
    auto notes = [](Session& in) {
        std::string all;
        Alias<DWLINE> l(in);
        set(l.fileBuffer(), -1);
        while (next(l) == err::None)
            all += clip(l.Note.view()) + ",";
        return all + std::to_string(records<DWNOTE>(in));
    };
    const std::string before = notes(s);
    ASSERT_EQ(before, "before,before,before,0");

    TestCompany reader(c.folder(), false);
    {
        Transaction t(*s.database());
        ASSERT_EQ(t.beginWhole(tables), err::None);
        ASSERT_TRUE(work(s));
        EXPECT_EQ(notes(s), "after,after,2");
        EXPECT_EQ(notes(reader.session()), before);
        ASSERT_EQ(t.commit(), err::None);
    }
    EXPECT_EQ(notes(reader.session()), "after,after,2");
    EXPECT_EQ(notes(s), "after,after,2");

    // Rolled back, and killed, both after a first part written before the transaction turned whole.
    ASSERT_EQ(emptyFile<DWNOTE>(s), err::None);
    const std::string now = notes(s);
    auto firstPart = [](Session& in) {
        auto& note = in.buffer<DWNOTE>();
        note = DWNOTE{.Text = "first"};
        return add<DWNOTE>(in) == err::None;
    };
    {
        Transaction t(*s.database());
        ASSERT_EQ(t.begin(tables), err::None);
        ASSERT_TRUE(firstPart(s));
        ASSERT_EQ(t.beginWhole(tables), err::None);
        ASSERT_TRUE(work(s));
        ASSERT_EQ(t.rollback(), err::None);
    }
    EXPECT_EQ(notes(s), now);
    EXPECT_EQ(notes(reader.session()), now);
    for (const bool escalated : {false, true}) {
        SCOPED_TRACE(escalated ? "turned whole" : "whole from the start");
        TestCompany k;
        for (int i = 0; i < 3; ++i)
            k.add(DWLINE{.Employee = employee, .Job = "J" + std::to_string(i), .Note = "before"});
        ASSERT_TRUE(tespr::testing::killedWhenReady([&](const std::function<void()>& ready) {
            TestCompany child(k.folder(), false);
            Session& cs = child.session();
            Transaction t(*cs.database());
            if (escalated && (t.begin(tables) != err::None || !firstPart(cs) || cs.database()->settle()))
                ::_exit(10);
            if (t.beginWhole(tables) != err::None || !work(cs))
                ::_exit(11);
            ready();
        }));
        TestCompany after(k.folder(), false);
        EXPECT_EQ(notes(after.session()), before);
        // Nothing of the killed one stands in the way of the next.
        Transaction t(*after.session().database());
        ASSERT_EQ(t.beginWhole(tables), err::None);
        ASSERT_TRUE(work(after.session()));
        ASSERT_EQ(t.commit(), err::None);
        EXPECT_EQ(notes(after.session()), "after,after,2");
    }
}

// A buffer narrowed to a few columns reads only those (the others' members are left as they are) and its
// save writes only those, outside a transaction, inside one (undone whole) and inside a whole one; a
// buffer of the whole row saving the same row meanwhile keeps what it saved.
TEST(DataWork, ANarrowedReadLoadsItsColumnsAndItsSaveLeavesTheOthers)
{
    const std::vector<int> narrow = {columnOf(&DWKINDS::ID), columnOf(&DWKINDS::Count), columnOf(&DWKINDS::Name)};
    ASSERT_EQ(std::count(narrow.begin(), narrow.end(), -1), 0);
    enum class In { None, Transaction, Rolledback, Whole };
    for (const In in : {In::None, In::Transaction, In::Rolledback, In::Whole}) {
        SCOPED_TRACE(int(in));
        TestCompany c;
        Session& s = c.session();
        c.add(kindsStart);
        Transaction t(*s.database());
        if (in == In::Whole) {
            ASSERT_EQ(t.beginWhole({schemaOf<DWKINDS>().table}), err::None);
        } else if (in != In::None) {
            ASSERT_EQ(begin<DWKINDS>(s, t), err::None);
        }

        Alias<DWKINDS> whole(s);
        whole.ID = 1;
        ASSERT_EQ(get(whole, DWK::KEYID), err::None);
        Alias<DWKINDS> row(s);
        row.fileBuffer().columns = narrow;
        row.ID = 1;
        ASSERT_EQ(get(row, DWK::KEYID), err::None);
        EXPECT_EQ(row.Count, -5);
        EXPECT_EQ(clip(row.Name.view()), "Alpha");
        EXPECT_TRUE(row.Money.value().isZero());
        EXPECT_EQ(row.Remarks, "");
        // The whole buffer saves a column outside the narrowed ones after the narrowed read.
        whole.Money = Decimal("99.01");
        ASSERT_EQ(put(whole), err::None);
        row.Count = 8;
        row.Name = "Beta";
        row.Money = Decimal("1.00");   // outside its columns: not saved
        ASSERT_EQ(put(row), err::None);
        // Read again through the narrowed buffer and saved unchanged: still nothing else moves.
        ASSERT_EQ(get(row, DWK::KEYID), err::None);
        ASSERT_EQ(put(row), err::None);
        // A row not on file clears the narrowed columns only.
        Alias<DWKINDS> missing(s);
        missing.fileBuffer().columns = narrow;
        missing.Count = 3;
        missing.Money = Decimal("2.50");
        missing.ID = 2;
        EXPECT_EQ(get(missing, DWK::KEYID), err::RecordNotFound);
        EXPECT_EQ(missing.ID, 2u);
        EXPECT_EQ(missing.Count, 0);
        EXPECT_EQ(missing.Money, Decimal("2.50"));

        DWKINDS want = kindsStart;
        want.Count = 8;
        want.Name = "Beta";
        want.Money = Decimal("99.01");
        if (in == In::Rolledback) {
            ASSERT_EQ(t.rollback(), err::None);
            want = kindsStart;
        } else if (in != In::None) {
            ASSERT_EQ(t.commit(), err::None);
        }
        expectStoredAs(s, want);
    }
}

// A walk whose column must hold one of several values reads the rows of all of them in the key's order, a
// page after another, and a list of no values finds nothing.
TEST(DataWork, AWalkAmongSeveralValuesReadsThemAllInKeyOrder)
{
    TestCompany c;
    Session& s = c.session();
    seedLines(c, 300);   // employee 7 and 100..149
    const auto walked = [&](std::vector<Value> employees) {
        Alias<DWLINE> line(s);
        line.fileBuffer().where = {Condition{columnOf(&DWLINE::Employee), Condition::In, {}, std::move(employees)}};
        set(line, DWL::KEYEMPLOYEE);
        std::vector<std::pair<int, std::uint32_t>> rows;
        while (next(line) == err::None)
            rows.emplace_back(line.Employee, line.LineID);
        return rows;
    };
    const auto rows = walked({std::int64_t(149), std::int64_t(employee), std::int64_t(100), std::int64_t(999)});
    // 300 of employee 7; of the others' 900, employee 149 has every fiftieth, employee 100 every hundredth.
    std::map<int, int> per;
    for (auto [who, id] : rows)
        ++per[who];
    EXPECT_EQ(per, (std::map<int, int>{{employee, 300}, {100, 12}, {149, 24}}));
    EXPECT_TRUE(std::is_sorted(rows.begin(), rows.end())) << "by the key, then by row";
    EXPECT_TRUE(walked({}).empty());
}

// Removing a batch's entries takes the rows each owns in every owned file, and only theirs, a page of
// entries at a time with one statement per owned file: undone whole with the transaction, kept with it,
// and, outside one, in a transaction of its own.
TEST(DataWork, FoundRowsGoWithTheRowsTheyOwnAFewStatementsAPage)
{
    TestCompany c;
    Session& s = c.session();
    // Batch 1 has 700 entries (more than a page), batch 2 three; a day of no entry and a memo of another
    // kind with an entry's number belong to none.
    std::vector<std::uint32_t> firstBatch;
    {
        Batch batch(*s.database());
        for (UShort b : {UShort(1), UShort(2)})
            for (int i = 0; i < (b == 1 ? 700 : 3); ++i) {
                auto& sheet = s.buffer<DWSHEET>();
                sheet = DWSHEET{.Batch = b};
                ASSERT_EQ(add<DWSHEET>(s), err::None);
                if (b == 1)
                    firstBatch.push_back(sheet.SheetID);
                for (int d = 0; d < 2; ++d)
                    c.add(DWDAY{.SheetID = Long(sheet.SheetID), .Hours = Decimal(8)});
                c.add(DWMEMO{.Kind = "Sheet", .Owner = sheet.SheetID});
            }
        c.add(DWDAY{.SheetID = 0, .Hours = Decimal(1)});
        c.add(DWMEMO{.Kind = "Job", .Owner = firstBatch.front()});
    }
    const auto counts = [&] {
        return std::vector<std::int64_t>{records<DWSHEET>(s), records<DWDAY>(s), records<DWMEMO>(s)};
    };
    const auto all = counts();
    ASSERT_EQ(all, (std::vector<std::int64_t>{703, 1407, 704}));
    Scan batchOne;
    batchOne.key = DWS::KEYBATCH.index;
    batchOne.prefix = {std::int64_t(1)};
    const std::vector<std::string> tables = {schemaOf<DWSHEET>().table, schemaOf<DWDAY>().table,
                                             schemaOf<DWMEMO>().table};
    // The work of deleting the entries one by one, each with its rows, beside the work of the page-wise
    // removal; both undone.
    std::uint64_t oneByOne = 0, pageWise = 0;
    {
        Transaction t(*s.database());
        ASSERT_EQ(t.beginWhole(tables), err::None);
        Counted counted;
        for (std::uint32_t id : firstBatch) {
            Alias<DWSHEET> sheet(s);
            sheet.SheetID = id;
            ASSERT_EQ(get(sheet, DWS::KEYSHEETID), err::None);
            ASSERT_EQ(del(sheet), err::None);
        }
        oneByOne = counted.work.steps;
        ASSERT_EQ(t.rollback(), err::None);
    }
    {
        Transaction t(*s.database());
        ASSERT_EQ(t.beginWhole(tables), err::None);
        Counted counted;
        ASSERT_EQ(removeFoundWithOwned(*s.database(), schemaOf<DWSHEET>(), batchOne), err::None);
        pageWise = counted.work.steps;
        EXPECT_EQ(counts(), (std::vector<std::int64_t>{3, 7, 4}));
        ASSERT_EQ(t.rollback(), err::None);
    }
    EXPECT_EQ(counts(), all);
    // Each owned row costs its own removal either way; what goes is the statement per entry and file.
    EXPECT_LT(pageWise * 4, oneByOne * 3) << pageWise << " " << oneByOne;
    ASSERT_EQ(removeFoundWithOwned(*s.database(), schemaOf<DWSHEET>(), batchOne), err::None);
    EXPECT_EQ(counts(), (std::vector<std::int64_t>{3, 7, 4}));
    Alias<DWMEMO> stray(s);
    stray.Kind = "Job";
    stray.Owner = firstBatch.front();
    EXPECT_EQ(get(stray, DWM::KEYOWNER), err::None) << "a memo of another kind stays";
    Alias<DWDAY> none(s);
    none.SheetID = 0;
    EXPECT_EQ(get(none, DWD::KEYSHEETID), err::None) << "a day of no entry stays";
}

// A walk over a key whose rows share long runs of equal values costs the same per row whatever the run's
// length: each next page goes on inside the run from the last row read, never rescanning the run from its
// start. Every key shape, both ways.
TEST(DataWork, AWalkThroughLongRunsOfEqualKeysCostsTheSamePerRow)
{
    struct Walked {
        std::uint64_t rows = 0, steps = 0;
        bool ordered = true;
    };
    // A run of `run` rows on day 2 (the job spelt in both cases) between a few rows of days 1 and 3.
    const auto walkAll = [](int run) {
        TestCompany c;
        Session& s = c.session();
        {
            Batch batch(*s.database());
            int seq = 0;
            const auto row = [&](Long day, const char* job) {
                c.add(DWGROUP{.Day = day, .Job = job, .Seq = ++seq});
            };
            for (int i = 0; i < 20; ++i)
                row(1 + i % 2 * 2, i % 4 < 2 ? "A" : "Z");
            for (int i = 0; i < run; ++i)
                row(2, i % 2 ? "job" : "JOB");
        }
        std::map<std::string, Walked> out;
        const std::vector<std::tuple<const char*, KeyRef<DWGROUP>, bool>> keys = {
            {"day, job", DWG::KEYDAYJOB, false},
            {"job no case, day down", DWG::KEYJOBDAY, true},
            {"unique", DWG::KEYDAYJOBSEQ, false}};
        for (const auto& [name, key, noCase] : keys)
            for (const bool forward : {true, false}) {
                Alias<DWGROUP> g(s);
                Walked w;
                std::vector<std::tuple<std::string, Long, std::uint32_t>> seen;
                Counted counted;
                for (int rc = forward ? first(g, key) : last(g, key); rc == err::None;
                     rc = forward ? next(g) : previous(g)) {
                    std::string job(clip(g.Job.view()));
                    if (noCase)
                        std::transform(job.begin(), job.end(), job.begin(), ::tolower);
                    seen.emplace_back(std::move(job), g.Day, g.ID);
                    ++w.rows;
                }
                w.steps = counted.work.steps;
                // Rows come once each, and within a run of equal keys in the order they were added, or its
                // reverse.
                std::set<std::uint32_t> ids;
                for (const auto& r : seen)
                    ids.insert(std::get<2>(r));
                w.ordered = ids.size() == seen.size();
                for (std::size_t i = 1; i < seen.size(); ++i) {
                    const auto& [job0, day0, id0] = seen[i - 1];
                    const auto& [job1, day1, id1] = seen[i];
                    if (day0 == day1 && job0 == job1 && (id1 > id0) != forward)
                        w.ordered = false;
                }
                out[std::string(name) + (forward ? ", forward" : ", backward")] = w;
            }
        return out;
    };
    const auto shortRuns = walkAll(1000);
    const auto longRuns = walkAll(50000);
    for (const auto& [name, small] : shortRuns) {
        SCOPED_TRACE(name);
        const Walked& large = longRuns.at(name);
        EXPECT_EQ(small.rows, 1020u);
        EXPECT_EQ(large.rows, 50020u);
        EXPECT_TRUE(small.ordered);
        EXPECT_TRUE(large.ordered);
        const double perSmall = double(small.steps) / double(small.rows);
        const double perLarge = double(large.steps) / double(large.rows);
        // Rescanning the run on every page would cost the long run's rows about fifty times more.
        EXPECT_LT(perLarge, perSmall * 1.5) << perSmall << " " << perLarge;
    }
}

// A walk over a key that ignores case, held to one spelling of a value of it, returns the rows of that
// spelling alone and costs the same per row whatever the number of rows equal to it but for case: each page
// is searched for from inside its group of equal key values (not read with the rest of the group and
// sorted), and the groups after it from where they start (not from the value's first row).
TEST(DataWork, AnExactCaseWalkOnAKeyThatIgnoresCaseCostsTheSamePerRow)
{
    struct Walked {
        std::uint64_t rows = 0, steps = 0;
        bool exact = true, ordered = true;
    };
    // Both conditions both ways by the key, each row checked for its spelling and its place: the key's
    // order (`down`: days going down), then the order rows were added; all reversed backward.
    const auto walkBy = []<class R>(Session& s, KeyRef<R> key, bool down, std::map<std::string, Walked>& out) {
        const int job = columnOf(&R::Job);
        const std::vector<std::pair<const char*, Condition>> conditions = {
            {"equal", Condition{job, Condition::Eq, std::string("job")}},
            {"among", Condition{job, Condition::In, {}, {std::string("Zz"), std::string("job")}}}};
        for (const auto& [name, condition] : conditions)
            for (const bool forward : {true, false}) {
                Alias<R> r(s);
                r.fileBuffer().where = {condition};
                set(r, key);
                Walked w;
                std::set<std::uint32_t> ids;
                std::pair<Long, std::int64_t> last{};
                Counted counted;
                while ((forward ? next(r) : previous(r)) == err::None) {
                    w.exact = w.exact && clip(r.Job.view()) == "job" && r.Day != 1;
                    const std::pair<Long, std::int64_t> at{down ? -r.Day : r.Day, std::int64_t(r.ID)};
                    w.ordered = w.ordered && ids.insert(r.ID).second && (!w.rows || (last < at) == forward);
                    last = at;
                    ++w.rows;
                }
                w.steps = counted.work.steps;
                out[std::string(name) + (forward ? ", forward" : ", backward")] = w;
            }
    };
    // `n` rows of the job spelt "job" and "JOB" in turn on day 2; a crew's as many again on days of 50
    // rows from day 100 on; beside them "Job" of day 1 and a few other jobs of days 1 and 3.
    const auto walkAll = [&walkBy](int n) {
        TestCompany c;
        Session& s = c.session();
        {
            Batch batch(*s.database());
            int seq = 0;
            const auto row = [&](Long day, const char* job, bool crewOnly = false) {
                if (!crewOnly)
                    c.add(DWGROUP{.Day = day, .Job = job, .Seq = ++seq});
                c.add(DWCREW{.Day = day, .Job = job});
            };
            for (int i = 0; i < 20; ++i)
                row(1 + i % 2 * 2, i % 4 < 2 ? "A" : "Z");
            for (int i = 0; i < 10; ++i)
                row(1, "Job");
            for (int i = 0; i < n; ++i)
                row(2, i % 2 ? "JOB" : "job");
            for (int i = 0; i < n; ++i)
                row(100 + i / 50, i % 2 ? "JOB" : "job", true);
        }
        std::map<std::string, Walked> days, crew;
        walkBy(s, DWG::KEYJOBDAY, true, days);
        walkBy(s, DWC::KEYJOBDAY, false, crew);
        return std::pair(days, crew);
    };
    const auto [smallDays, smallCrew] = walkAll(1000);
    const auto [largeDays, largeCrew] = walkAll(20000);
    const auto expect = [](const char* key, const auto& small, const auto& large, std::uint64_t perSmall) {
        for (const auto& [name, a] : small) {
            SCOPED_TRACE(std::string(key) + ", " + name);
            const Walked& b = large.at(name);
            EXPECT_EQ(a.rows, perSmall);
            EXPECT_EQ(b.rows, perSmall * 20);
            EXPECT_TRUE(a.exact && b.exact) << "only the rows spelt as asked";
            EXPECT_TRUE(a.ordered && b.ordered) << "each once, in the key's order and then as added, or all reversed";
            const double perA = double(a.steps) / double(a.rows);
            const double perB = double(b.steps) / double(b.rows);
            // Either rereading would cost the larger job's rows several times more.
            EXPECT_LT(perB, perA * 1.5) << perA << " " << perB;
            std::fprintf(stderr, "FIG %s %s: %llu rows %llu steps (%.1f/row) | %llu rows %llu steps (%.1f/row)\n", key, name.c_str(), (unsigned long long)a.rows, (unsigned long long)a.steps, perA, (unsigned long long)b.rows, (unsigned long long)b.steps, perB);
        }
    };
    expect("job, day down", smallDays, largeDays, 500);
    expect("job, day", smallCrew, largeCrew, 1000);
}

// A walk by date held to one job by an equality (or an In) returns the job's lines in the date key's order,
// ties as added, and costs the same per row over 25 days as over 400: SQLite walks the date key and passes
// over the other jobs' lines, rather than searching the job's key and sorting the rest of its lines on
// every page.
TEST(DataWork, AWalkByDateHeldToOneJobCostsTheSamePerRowOverMoreDays)
{
    struct Walked {
        std::vector<std::uint32_t> ids;
        std::uint64_t steps = 0;
    };
    const auto walkAll = [](int days) {
        TestCompany c;
        Session& s = c.session();
        {
            Batch batch(*s.database());
            for (int d = 0; d < days; ++d)
                for (int i = 0; i < 60; ++i)
                    c.add(DWTIME{.Day = Long(days - d), .Job = ULong(1 + (i * 7 + d) % 6)});
        }
        // What the job's walk must give: every line by day, then as added; reversed backward.
        std::vector<std::uint32_t> meant;
        {
            Alias<DWTIME> all(s);
            set(all, DWT::KEYDAY);
            while (next(all) == err::None)
                if (all.Job == 4)
                    meant.push_back(all.ID);
        }
        const int job = columnOf(&DWTIME::Job);
        const std::vector<std::pair<const char*, Condition>> conditions = {
            {"equal", Condition{job, Condition::Eq, std::int64_t(4)}},
            {"among", Condition{job, Condition::In, {}, {std::int64_t(4), std::int64_t(99)}}}};
        std::map<std::string, Walked> out;
        for (const auto& [name, condition] : conditions)
            for (const bool forward : {true, false}) {
                Alias<DWTIME> line(s);
                line.fileBuffer().where = {condition};
                set(line, DWT::KEYDAY);
                Walked w;
                Counted counted;
                while ((forward ? next(line) : previous(line)) == err::None)
                    w.ids.push_back(line.ID);
                w.steps = counted.work.steps;
                if (!forward)
                    std::reverse(w.ids.begin(), w.ids.end());
                EXPECT_EQ(w.ids, meant) << name << (forward ? ", forward" : ", backward");
                out[std::string(name) + (forward ? ", forward" : ", backward")] = std::move(w);
            }
        return out;
    };
    const auto few = walkAll(25);
    const auto many = walkAll(400);
    for (const auto& [name, a] : few) {
        SCOPED_TRACE(name);
        const Walked& b = many.at(name);
        EXPECT_EQ(a.ids.size(), 250u);
        EXPECT_EQ(b.ids.size(), 4000u);
        const double perFew = double(a.steps) / double(a.ids.size());
        const double perMany = double(b.steps) / double(b.ids.size());
        // Sorting the rest of the job's lines on every page would cost the longer walk's rows several times more.
        EXPECT_LT(perMany, perFew * 1.5) << perFew << " " << perMany;
    }
}
