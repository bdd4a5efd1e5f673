// Walks read a page of rows into compact cells and load the record from them one row at a time; these
// check what that path must get right: every column of each row, and paging on from the stored key.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "platform/session/testing/TestCompany.h"
#include "tests/suite/tesdata/TestRecords.h"

using namespace tespr;

namespace {

// A schema over a record at run time, as a file of the layer alone would have it.
template <class Rec, class... M>
Schema schemaOver(const char* table, const char* names, M Rec::*... members)
{
    Schema s;
    s.table = table;
    const Rec sample{};
    std::vector<std::string> n = detail::splitNames(names);
    std::size_t i = 0;
    (s.fields.push_back(detail::makeField(n[i++], &sample, sample.*members)), ...);
    detail::finishSchema(s, names);
    return s;
}

} // namespace

// Rows past several pages, most of them filtered out, come into the record whole (array elements too),
// in key order both ways.
TEST(WideRead, FilteredWalksLoadEveryColumnAcrossPages)
{
    TestCompany c;
    Session& s = c.session();
    std::map<std::string, std::string> images;   // by code: the stored record's image
    for (int i = 0; i < 400; ++i) {
        TSTITEM t{};
        char code[5];
        std::snprintf(code, sizeof code, "%04d", (i * 7919) % 400);
        t.Code = code;
        t.Name = "Name " + std::to_string(i * 13);
        t.EffDate = Date::fromYmd(2024, 1 + i % 12, 1 + i % 28);
        t.Amount = Decimal::fromParts(-i * 1001, 2);
        t.Hours = {Decimal::fromParts(i, 2), Decimal::fromParts(i * 3, 2), Decimal::fromParts(-i * 7, 2)};
        t.filler1 = std::to_string(i % 97);
        TSTITEM added = c.add(t);
        if (added.RecordID % 7 == 0)
            images[code] = toImage(added);
    }
    auto& T = s.buffer<TSTITEM>();
    fileBuffer<TSTITEM>(s).filter = [&] { return T.RecordID % 7 == 0; };
    for (bool forward : {true, false}) {
        std::vector<std::string> seen;
        set(s, TSTI::KEYCODE);
        while ((forward ? next<TSTITEM>(s) : previous<TSTITEM>(s)) == err::None) {
            seen.push_back(T.Code.str());
            auto it = images.find(T.Code.str());
            ASSERT_NE(it, images.end()) << T.Code.str();
            EXPECT_EQ(toImage(T), it->second) << T.Code.str();
        }
        std::vector<std::string> want;
        for (const auto& [code, image] : images)
            want.push_back(code);
        if (!forward)
            std::reverse(want.begin(), want.end());
        EXPECT_EQ(seen, want);
    }
}

// Decimals wider than an integer holds are stored as text; walks read them back exact, and a key on one
// pages on through its text.
TEST(WideRead, DecimalsOverEighteenDigitsRoundTripAndPage)
{
    struct BIG {
        ULong ID;
        Dec<25, 4> Big;
        Str<6> Tag;
    };
    Schema schema = schemaOver<BIG>("TSTBIG", "ID, Big, Tag", &BIG::ID, &BIG::Big, &BIG::Tag);
    const int keyId = schema.addKey("KEYID", keyflags::Unique, {"ID"});
    const int keyBig = schema.addKey("KEYBIG", keyflags::Duplicates, {"Big"});
    TestCompany c;
    Database& db = *c.session().database();
    BIG r{};
    FileBuffer b(schema, &r);
    std::map<ULong, Decimal> stored;
    for (int i = 1; i <= 60; ++i) {
        const Decimal big = Decimal("12345678901234567890") * Decimal(i % 2 ? i : -i) + Decimal::fromParts(i, 4);
        const std::string number = std::to_string(i);
        r = BIG{.ID = ULong(i), .Big = big, .Tag = "t" + number};
        ASSERT_EQ(add(db, b), err::None);
        stored[r.ID] = big;
    }
    for (int key : {keyId, keyBig}) {
        std::map<ULong, int> seen;
        set(b, key);
        while (next(db, b) == err::None && seen.size() < 100) {
            ++seen[r.ID];
            EXPECT_EQ(r.Big.value(), stored[r.ID]) << r.ID;
            EXPECT_EQ(r.Tag.str(), "t" + std::to_string(r.ID));
        }
        EXPECT_EQ(seen.size(), stored.size());
        for (const auto& [id, times] : seen)
            EXPECT_EQ(times, 1) << id;
    }
}

// A stored key longer than the field (a table kept from a dictionary with a wider field): every record
// reads the cut value, and the walk still pages on from the stored one, reading each row once.
TEST(WideRead, PagingFollowsTheStoredKeyNotTheCutRecord)
{
    struct WIDE {
        Str<8> Code;
        Long N;
    };
    struct NARROW {
        Str<4> Code;
        Long N;
    };
    Schema wide = schemaOver<WIDE>("TSTCUT", "Code, N", &WIDE::Code, &WIDE::N);
    Schema narrow = schemaOver<NARROW>("TSTCUT", "Code, N", &NARROW::Code, &NARROW::N);
    wide.addKey("KEYCODE", keyflags::Unique, {"Code"});
    const int key = narrow.addKey("KEYCODE", keyflags::Unique, {"Code"});
    TestCompany c;
    Database& db = *c.session().database();
    WIDE w{};
    FileBuffer wb(wide, &w);
    for (int i = 0; i < 40; ++i) {
        char code[9];
        std::snprintf(code, sizeof code, "ABCD%04d", i);
        w = WIDE{.Code = code, .N = i};
        ASSERT_EQ(add(db, wb), err::None);
    }
    NARROW n{};
    FileBuffer nb(narrow, &n);
    for (bool forward : {true, false}) {
        std::vector<int> seen;
        set(nb, key);
        while ((forward ? next(db, nb) : previous(db, nb)) == err::None && seen.size() < 100) {
            EXPECT_EQ(n.Code, "ABCD");
            seen.push_back(n.N);
        }
        ASSERT_EQ(seen.size(), 40u);
        for (int i = 0; i < 40; ++i)
            EXPECT_EQ(seen[i], forward ? i : 39 - i);
    }
}

// A walk narrowed to a few columns pages on from its key's values though they are none of its columns,
// both ways and through groups of equal key values, finding each row the whole record's walk finds, and
// leaves the members outside its columns as they were.
TEST(WideRead, ANarrowedWalkPagesOnFromKeyValuesItWasNotAskedFor)
{
    TestCompany c;
    Session& s = c.session();
    for (int i = 0; i < 300; ++i) {
        TSTITEM t{};
        char code[5];
        std::snprintf(code, sizeof code, "%04d", (i * 7919) % 300);
        t.Code = code;
        t.Name = "Name " + std::to_string(i % 7);   // groups of some forty rows, each over pages
        t.EffDate = Date::fromYmd(2024, 1 + i % 3, 1);
        t.Amount = Decimal::fromParts(i * 101, 2);
        t.filler1 = "stored";
        c.add(t);
    }
    for (const KeyRef<TSTITEM> key : {TSTI::KEYCODE, TSTI::KEYNAMEDATE}) {
        for (bool forward : {true, false}) {
            SCOPED_TRACE(std::to_string(key.index) + (forward ? " forward" : " back"));
            std::vector<std::pair<unsigned long, Decimal>> whole, narrowed;
            Alias<TSTITEM> w(s);
            set(w, key);
            while ((forward ? next(w) : previous(w)) == err::None && whole.size() < 1000)
                whole.emplace_back(w.RecordID, w.Amount.value());
            Alias<TSTITEM> n(s);
            n.fileBuffer().columns = columnsOf(&TSTITEM::RecordID, &TSTITEM::Amount);
            n.filler1 = "kept";
            set(n, key);
            while ((forward ? next(n) : previous(n)) == err::None && narrowed.size() < 1000) {
                narrowed.emplace_back(n.RecordID, n.Amount.value());
                EXPECT_EQ(n.filler1.str(), "kept");
            }
            EXPECT_EQ(whole.size(), 300u);
            EXPECT_EQ(narrowed, whole);
        }
    }
}
