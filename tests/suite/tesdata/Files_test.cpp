/*
 * Runs the record verbs, views and field descriptors against small test files in a temporary
 * company. Most tests follow one path: rows go in through the company helper, a key value is
 * placed in the session's record buffer, a verb is called, and its code and the buffer are
 * checked. The buffer is shared state: a verb reads its key from it and leaves its result there,
 * and put and del act on the record last read through it. An alias has its own buffer and place
 * over the same rows. Errors are returned and can also be queried from the session afterwards.
 */
#include <gtest/gtest.h>

#include "platform/data/RecordSchema.h"
#include "platform/session/testing/TestCompany.h"
#include "tests/suite/tesdata/TestRecords.h"

using namespace tespr;

namespace {

TSTITEM item(const char* code, const char* name, int day = 0)
{
    // The record id stays zero, so add assigns it. Day 0 gives an empty date; other values must be
    // valid days of January 2024.
    TSTITEM t{};
    t.Code = code;
    t.Name = name;
    t.EffDate = day ? Date::fromYmd(2024, 1, day) : Date();
    return t;
}

// Codes read by walking the main buffer with a verb until it fails.
template <class Step>
std::string walkCodes(Session& s, Step step)
{
    // The step must move the main buffer, since the codes are read from there. Any error ends the
    // walk, not just the end of the file, and each code is followed by a blank, so the expected
    // texts end in one.
    std::string out;
    while (step() == err::None)
        out += s.buffer<TSTITEM>().Code.str() + " ";
    return out;
}

} // namespace

TEST(FileVerbs, AddGetPutDeleteWithTheRuntimesCodes)
{
    TestCompany c;
    Session& s = c.session();
    auto& T = s.buffer<TSTITEM>();

    T = item("AB", "First");
    T.Amount = Decimal("12.345");
    ASSERT_EQ(add<TSTITEM>(s), err::None);
    EXPECT_EQ(T.RecordID, 1u);   // auto-increment
    // The field keeps two places, and the rounded value is already in the buffer after the add:
    // 12.345 becomes 12.35.
    EXPECT_EQ(T.Amount, Decimal("12.35"));

    T = item("ab", "Again");   // the code key ignores case
    EXPECT_EQ(add<TSTITEM>(s), err::DuplicateKey);
    EXPECT_EQ(errorText(s), "Creates Duplicate Key");
    EXPECT_EQ(duplicateKeyName(s), "KEYCODE");
    EXPECT_EQ(errorFile(s), "TSTITEM");

    // Emptying the buffer first shows that the name checked below came from the file.
    T = TSTITEM{};
    T.Code = "aB";
    ASSERT_EQ(get(s, TSTI::KEYCODE), err::None);
    EXPECT_EQ(T.Name, "First");
    T.Name = "Renamed";
    ASSERT_EQ(put<TSTITEM>(s), err::None);

    // A failed get clears the buffer but keeps the key's fields.
    T.Code = "ZZ";
    EXPECT_EQ(get(s, TSTI::KEYCODE), err::RecordNotFound);
    EXPECT_EQ(errorText(s), "Record Not Found");
    EXPECT_EQ(T.Code, "ZZ");
    EXPECT_TRUE(T.Name.empty());
    // The failed get also left no current record, so there is nothing for put or del to act on.
    EXPECT_EQ(put<TSTITEM>(s), err::RecordNotAvailable);
    EXPECT_EQ(del<TSTITEM>(s), err::RecordNotAvailable);

    T.Code = "AB";
    ASSERT_EQ(get(s, TSTI::KEYCODE), err::None);
    EXPECT_EQ(T.Name, "Renamed");
    c.add(item("CD", "Second"));
    T.Code = "CD";   // put may not take another row's unique key
    EXPECT_EQ(put<TSTITEM>(s), err::DuplicateKey);
    // The refused put left AB as the current record, so the delete below removes AB and CD
    // remains.
    T.Code = "AB";
    EXPECT_EQ(records<TSTITEM>(s), 2);
    ASSERT_EQ(del<TSTITEM>(s), err::None);
    EXPECT_EQ(records<TSTITEM>(s), 1);
    EXPECT_EQ(get(s, TSTI::KEYCODE), err::RecordNotFound);
}

TEST(FileVerbs, SetThenNextAndPreviousOverKeysWithADescendingPart)
{
    TestCompany c;
    Session& s = c.session();
    auto& T = s.buffer<TSTITEM>();
    c.add(item("B1", "Baker", 5));
    c.add(item("B2", "Baker", 9));
    c.add(item("A1", "Adams", 1));
    c.add(item("C1", "Clark", 3));
    c.add(item("B3", "Baker", 7));

    set(s, TSTI::KEYNAMEDATE);
    // The name part ascends and the date part descends, so the Bakers of days 9, 7 and 5 come out
    // as B2, B3, B1.
    EXPECT_EQ(walkCodes(s, [&] { return next<TSTITEM>(s); }), "A1 B2 B3 B1 C1 ");
    // Running off the end of a walk gives a different code from a get that finds no match.
    EXPECT_EQ(errorCode(s), err::RecordNotAvailable);
    set(s, TSTI::KEYNAMEDATE);
    EXPECT_EQ(walkCodes(s, [&] { return previous<TSTITEM>(s); }), "C1 B1 B3 B2 A1 ");

    // At a value: next reads the first at or after it, previous the last at or before it.
    T = item("", "Baker", 7);
    setAt(s, TSTI::KEYNAMEDATE);
    EXPECT_EQ(walkCodes(s, [&] { return next<TSTITEM>(s); }), "B3 B1 C1 ");
    T = item("", "Baker", 8);
    setAt(s, TSTI::KEYNAMEDATE);
    // No Baker has day 8. Dates descend, so the rows before that point are B2 with day 9 and then
    // A1.
    EXPECT_EQ(walkCodes(s, [&] { return previous<TSTITEM>(s); }), "B2 A1 ");

    // Turning round mid-walk goes back over the same order.
    set(s, TSTI::KEYCODE);
    ASSERT_EQ(next<TSTITEM>(s), err::None);
    ASSERT_EQ(next<TSTITEM>(s), err::None);
    ASSERT_EQ(next<TSTITEM>(s), err::None);
    EXPECT_EQ(T.Code, "B2");
    ASSERT_EQ(previous<TSTITEM>(s), err::None);
    EXPECT_EQ(T.Code, "B1");

    // A partial key reads the first row of the name in key order.
    T = item("", "baker");
    EXPECT_EQ(get(s, TSTI::KEYNAMEDATE, 1), err::RecordNotFound);   // this key is exact about case
    T = item("", "Baker");
    // The 1 limits the match to the first key part, so the empty date in the buffer is ignored.
    // The latest Baker date, day 9, comes first.
    ASSERT_EQ(get(s, TSTI::KEYNAMEDATE, 1), err::None);
    EXPECT_EQ(T.Code, "B2");
    ASSERT_EQ(first(s, TSTI::KEYCODE), err::None);
    EXPECT_EQ(T.Code, "A1");
    ASSERT_EQ(last(s, TSTI::KEYCODE), err::None);
    EXPECT_EQ(T.Code, "C1");
}

TEST(FileVerbs, LongWalksPageThroughTheKeyOrderBothWays)
{
    TestCompany c;
    Session& s = c.session();
    constexpr int rows = 1500;   // several pages
    for (int i = 0; i < rows; ++i) {
        char code[5];
        // 7919 and 1500 share no factor, so the products give each code from 0000 to 1499 once, in
        // scattered order: i = 1 gives 0419. Rows are thus added out of key order, and zero
        // padding makes text order match number order.
        std::snprintf(code, sizeof code, "%04d", (i * 7919) % rows);
        c.add(item(code, i % 2 ? "Odd" : "Even", 1 + i % 28));
    }
    auto& T = s.buffer<TSTITEM>();
    for (bool forward : {true, false}) {
        set(s, TSTI::KEYCODE);
        int n = 0;
        std::string prev;
        while ((forward ? next<TSTITEM>(s) : previous<TSTITEM>(s)) == err::None) {
            // The first row has nothing to compare with. The comparison is strict, so a row read
            // twice also fails.
            if (n) {
                EXPECT_TRUE(forward ? prev < T.Code.str() : prev > T.Code.str()) << prev << " " << T.Code.str();
            }
            prev = T.Code.str();
            ++n;
        }
        EXPECT_EQ(n, rows);
    }
    // Duplicates keys page on the row id within equal values.
    set(s, TSTI::KEYNAMEDATE);
    int n = 0;
    // Whether i is odd follows from i % 28, so the 1500 rows share only 28 pairs of name and date,
    // over fifty rows each. Resuming a page on those values alone would skip or repeat rows.
    while (next<TSTITEM>(s) == err::None)
        ++n;
    EXPECT_EQ(n, rows);
    // A write mid-walk is seen by the rest of the walk.
    set(s, TSTI::KEYCODE);
    ASSERT_EQ(next<TSTITEM>(s), err::None);
    Alias<TSTITEM> A(s);
    // The main walk stands on 0000, so 0001 is the row it would read next. Deleting it through the
    // alias must not leave it to be served from a page already read.
    A.Code = "0001";
    ASSERT_EQ(get(A, TSTI::KEYCODE), err::None);
    ASSERT_EQ(del(A), err::None);
    ASSERT_EQ(next<TSTITEM>(s), err::None);
    EXPECT_EQ(T.Code, "0002");
}

TEST(FileVerbs, AliasesKeepTheirOwnRecordAndPlace)
{
    TestCompany c;
    Session& s = c.session();
    c.add(item("A", "x"));
    c.add(item("B", "y"));
    c.add(item("C", "z"));
    auto& T = s.buffer<TSTITEM>();
    Alias<TSTITEM> A(s);

    set(s, TSTI::KEYCODE);
    set(A, TSTI::KEYCODE);
    ASSERT_EQ(next<TSTITEM>(s), err::None);
    ASSERT_EQ(next(A), err::None);
    ASSERT_EQ(next(A), err::None);
    EXPECT_EQ(T.Code, "A");
    EXPECT_EQ(A.Code, "B");
    ASSERT_EQ(next<TSTITEM>(s), err::None);
    EXPECT_EQ(T.Code, "B");

    // Whole-record copy, and an update through the alias seen by the main buffer.
    A.Name = "changed";
    ASSERT_EQ(put(A), err::None);
    // The main buffer still holds B as it was before the alias wrote it, so it has to be read
    // again to show the new name.
    ASSERT_EQ(get(s, TSTI::KEYCODE), err::None);
    EXPECT_EQ(T.Name, "changed");
    TSTITEM copy = T;
    EXPECT_EQ(toImage(copy), toImage(T));
}

TEST(FileVerbs, AutoIncrementReservationAndCancel)
{
    TestCompany c;
    Session& s = c.session();
    auto& L = s.buffer<TSTLINE>();
    c.add(TSTLINE{.Code = "A", .LineNo = 0, .Text = "a1"});
    c.add(TSTLINE{.Code = "A", .LineNo = 0, .Text = "a2"});
    c.add(TSTLINE{.Code = "B", .LineNo = 0, .Text = "b1"});
    // This is the fourth row added but the third with code A. A line number of zero asks for the
    // next one.
    EXPECT_EQ(c.add(TSTLINE{.Code = "A", .LineNo = 0, .Text = "a3"}).LineNo, 3);   // numbered per code

    // A form reserves the next number at once; another user gets the one after it.
    L = TSTLINE{.Code = "B"};
    ASSERT_EQ(reserve(On<TSTLINE>(s)), err::None);
    EXPECT_EQ(L.LineNo, 2);
    EXPECT_EQ(c.add(TSTLINE{.Code = "B", .LineNo = 0, .Text = "other"}).LineNo, 3);
    L.Text = "saved";
    // The reservation has already added the row, so saving is a put, and the count stays at three
    // A lines and three B lines.
    ASSERT_EQ(put<TSTLINE>(s), err::None);
    EXPECT_EQ(c.count<TSTLINE>(), 6);

    L = TSTLINE{.Code = "B"};
    ASSERT_EQ(reserve(On<TSTLINE>(s)), err::None);
    EXPECT_EQ(L.LineNo, 4);
    EXPECT_EQ(c.count<TSTLINE>(), 7);
    ASSERT_EQ(unreserve(On<TSTLINE>(s)), err::None);   // cancel
    EXPECT_EQ(c.count<TSTLINE>(), 6);
    L = TSTLINE{.Code = "B", .LineNo = 2};
    ASSERT_EQ(get(s, TSTL::KEYCODELINE), err::None);
    EXPECT_EQ(L.Text, "saved");
}

TEST(FileVerbs, ClearPositionAndWholeFileOperations)
{
    TestCompany c;
    Session& s = c.session();
    auto& T = s.buffer<TSTITEM>();
    for (const char* code : {"A", "B", "C"})
        c.add(item(code, "n"));

    clear(On<TSTITEM>(s), ClearTo::Highest);
    EXPECT_EQ(T.RecordID, 0xFFFFFFFFu);
    EXPECT_EQ(T.Amount, Decimal("9999999.99"));
    // The code is four characters long, each filled with character 255, which comes out in UTF-8
    // as the two bytes C3 BF.
    EXPECT_EQ(T.Code.str(), "\xC3\xBF\xC3\xBF\xC3\xBF\xC3\xBF");
    setAt(s, TSTI::KEYCODE);
    ASSERT_EQ(previous<TSTITEM>(s), err::None);   // highest values: previous reads the last row
    EXPECT_EQ(T.Code, "C");
    clear(On<TSTITEM>(s), ClearTo::Lowest);
    EXPECT_EQ(T.Amount, Decimal("-9999999.99"));

    T.Code = "B";
    ASSERT_EQ(get(s, TSTI::KEYCODE), err::None);
    const auto pos = position(On<TSTITEM>(s));
    T.Code = "C";
    ASSERT_EQ(get(s, TSTI::KEYCODE), err::None);
    // Returns to B by the saved position alone; the buffer held C and its key value was not
    // changed back.
    ASSERT_EQ(reget(On<TSTITEM>(s), pos), err::None);
    EXPECT_EQ(T.Code, "B");

    // Stored order is the order of adding.
    setStored(On<TSTITEM>(s));
    EXPECT_EQ(walkCodes(s, [&] { return next<TSTITEM>(s); }), "A B C ");

    EXPECT_EQ(fileSize<TSTITEM>(s), 3 * std::int64_t(recordSize<TSTITEM>()));
    ASSERT_EQ(copyFile<TSTITEM>(s, "TSTITEM_backup"), err::None);
    ASSERT_EQ(emptyFile<TSTITEM>(s), err::None);
    EXPECT_EQ(c.count<TSTITEM>(), 0);
    c.add(item("D", "n"));
    // Row D was added so that there is something for recreating the file to drop.
    ASSERT_EQ(recreateFile<TSTITEM>(s), err::None);
    EXPECT_EQ(c.count<TSTITEM>(), 0);
    // A name the database refuses: the runtime's file system error with the database's own words.
    EXPECT_EQ(copyFile<TSTITEM>(s, "TSTITEM_KEYCODE"), err::FileSystemError);
    EXPECT_EQ(errorText(s), "File System Error");
    EXPECT_NE(fileErrorCode(s), 0);
    EXPECT_FALSE(fileErrorText(s).empty());
    // The backup table has no record type of its own, so a renamed copy of the schema is used to
    // count it. It still has A, B and C, copied before the file was emptied.
    Schema backup = schemaOf<TSTITEM>();
    backup.table = "TSTITEM_backup";
    EXPECT_EQ(s.database()->count(backup), 3);
}

TEST(FileVerbs, DeletingAParentTakesItsDetailRows)
{
    TestCompany c;
    Session& s = c.session();
    c.add(item("A", "n"));
    c.add(item("B", "n"));
    for (const char* code : {"A", "A", "B"})
        c.add(TSTLINE{.Code = code});
    auto& T = s.buffer<TSTITEM>();
    T.Code = "A";
    ASSERT_EQ(get(s, TSTI::KEYCODE), err::None);
    ASSERT_EQ(del<TSTITEM>(s), err::None);
    // Both lines of A go with it; the one left belongs to B.
    EXPECT_EQ(c.count<TSTLINE>(), 1);
}

TEST(FileVerbs, HoldsAreRefusedToOtherSessions)
{
    TestCompany a;
    // Opening the first company's folder gives two sessions over the same data, which a hold needs
    // in order to conflict.
    TestCompany b(a.folder(), false);
    a.add(item("A", "n"));
    auto& TA = a.session().buffer<TSTITEM>();
    auto& TB = b.session().buffer<TSTITEM>();
    TA.Code = TB.Code = "A";
    ASSERT_EQ(get(a.session(), TSTI::KEYCODE), err::None);
    ASSERT_EQ(get(b.session(), TSTI::KEYCODE), err::None);
    EXPECT_EQ(hold(On<TSTITEM>(a.session())), err::None);
    EXPECT_EQ(hold(On<TSTITEM>(b.session())), err::RecordHeld);
    EXPECT_EQ(errorText(b.session()), "Record Is Already Held");
    release(On<TSTITEM>(a.session()));
    EXPECT_EQ(hold(On<TSTITEM>(b.session())), err::None);
}

TEST(FileVerbs, NoCompanyOrNoKey)
{
    Session s;
    EXPECT_EQ(get(s, TSTI::KEYCODE), err::FileNotOpen);
    EXPECT_EQ(errorText(s), "File Not Open");
    // /dev/null is not a directory, so no path beneath it can exist. The failed open leaves the
    // session without a database.
    EXPECT_EQ(s.openCompany("/dev/null/company"), err::FileNotFound);
    EXPECT_EQ(s.database(), nullptr);

    TestCompany c;
    // A default key reference names no key. The company is open here, so the error is about the
    // key and not the file.
    EXPECT_EQ(get(c.session(), KeyRef<TSTITEM>{}), err::InvalidKey);
    EXPECT_EQ(errorText(c.session()), "Invalid Key");
}

TEST(Views, PushedDownConditionsPredicatesAndOuterJoins)
{
    TestCompany c;
    Session& s = c.session();
    for (int i = 1; i <= 40; ++i) {
        char code[5];
        std::snprintf(code, sizeof code, "K%02d", i);
        auto t = item(code, i % 3 ? "keep" : "drop", 1 + i % 20);
        t.Amount = i;
        c.add(t);
    }
    c.add(TSTLINE{.Code = "K10", .Text = "ten"});

    View<TSTITEM> v(s, TSTI::KEYCODE);
    // The two conditions keep rows 5 to 12, and the filter then removes 6, 9 and 12, whose names
    // are "drop".
    v.where(&TSTITEM::Code, Condition::Ge, "K05")
        .where(&TSTITEM::Amount, Condition::Le, Decimal(12))
        .filter([](const TSTITEM& t) { return t.Name == "keep"; })
        .join(TSTL::KEYCODELINE, [](const TSTITEM& t, TSTLINE& l) {
            // Fills in the key of the joined file for each row of the view. Rows without a match
            // are still returned, with the joined text blank: K11 does not keep the "ten" read for
            // K10.
            l.Code = t.Code;
            l.LineNo = 1;
        });
    std::string seen;
    for (auto& t : v)
        seen += t.Code.str() + "=" + s.buffer<TSTLINE>().Text.str() + " ";
    EXPECT_EQ(seen, "K05= K07= K08= K10=ten K11= ");

    int drops = 0;
    for (auto& t : walk(s, TSTI::KEYNAMEDATE).where(&TSTITEM::Name, Condition::Eq, "drop"))
        drops += t.Name == "drop";
    // The multiples of 3 from 1 to 40 number 13.
    EXPECT_EQ(drops, 13);
    // Giving only the code matches any line of K10; adding a line number asks for that exact row.
    EXPECT_TRUE(exists(s, TSTL::KEYCODELINE, Str<4>("K10")));
    EXPECT_TRUE(exists(s, TSTL::KEYCODELINE, "K10", 1));
    EXPECT_FALSE(exists(s, TSTL::KEYCODELINE, "K10", 2));
}

TEST(FieldDescriptors, FoundByNameInAnyCaseOnTheLiveBuffer)
{
    TestCompany c;
    Session& s = c.session();
    auto& T = s.buffer<TSTITEM>();
    T.Code = "AB";
    T.Hours[1] = Decimal("7.5");

    auto code = findField(s, "tsti:code");
    ASSERT_TRUE(code);
    EXPECT_EQ(code->name(), "TSTI:Code");
    EXPECT_EQ(code->type(), FieldType::String);
    EXPECT_EQ(code->size(), 4);
    EXPECT_EQ(code->text(), "AB");
    code->set(std::string("XY"));
    EXPECT_EQ(T.Code, "XY");

    // Descriptor names count elements from one, so Hours[2] is Hours[1] in C++.
    auto hours = findField(s, "TSTI:Hours[2]");
    ASSERT_TRUE(hours);
    EXPECT_EQ(hours->name(), "TSTI:Hours[2]");
    EXPECT_EQ(hours->places(), 2);
    EXPECT_EQ(hours->decimal(), Decimal("7.5"));
    // The value is rounded to the field's two places as it is set, so 1.005 is stored as 1.01.
    hours->set(Decimal("1.005"));
    EXPECT_EQ(T.Hours[1], Decimal("1.01"));
    EXPECT_EQ(findField(s, "TSTI:Nothing"), std::nullopt);
    EXPECT_EQ(findField(s, "NOPE:Code"), std::nullopt);
}

namespace tespr {
// The same file as an older dictionary had it: fewer fields.
#define OLDITEM_FIELDS(F)                                                                                       \
    F(RecordID, ULong)                                                                                          \
    F(Code, Str<4>)

#define OLDITEM_KEYS(K)                                                                                         \
    K(KEYCODE, Unique, "Code")

TESPR_RECORD(OLDITEM, OLDI);
TESPR_SCHEMA(OLDITEM, OLDI);
} // namespace tespr

TEST(FileVerbs, ATableOfAnOlderDictionaryGainsTheNewFields)
{
    TestCompany c;
    Schema old = schemaOf<OLDITEM>();
    // Under this name the old two-field shape is written as the TSTITEM table. That must happen
    // before the first TSTITEM verb in this company, so that the verb meets a table lacking the
    // newer fields.
    old.table = "TSTITEM";
    old.keys.clear();
    // The values stand in the order of the old fields: record id, then code.
    Row r{0, {std::int64_t(7), std::string("OLD")}};
    ASSERT_EQ(c.session().database()->insert(old, r, nullptr), err::None);

    auto& T = c.session().buffer<TSTITEM>();
    T.Code = "OLD";
    ASSERT_EQ(get(c.session(), TSTI::KEYCODE), err::None);
    EXPECT_EQ(T.RecordID, 7u);
    // A field the old table lacked reads as empty, and the put below can then store a value in it.
    EXPECT_TRUE(T.Name.empty());
    T.Name = "now named";
    EXPECT_EQ(put<TSTITEM>(c.session()), err::None);
}
