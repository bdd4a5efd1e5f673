// A file's list sorted by any of its columns: pages come from the database in that order by keyset paging,
// forward and back, with ties by row id, whatever key the list has; the list's range and locator still work.
#include <algorithm>
#include <random>

#include <gtest/gtest.h>

#include "platform/window/FileSource.h"
#include "platform/data/RecordSchema.h"
#include "platform/session/testing/TestCompany.h"

namespace tespr {

#define TRATE_FIELDS(F)                                                                                         \
    F(RecordID, ULong)                                                                                          \
    F(Code, Str<4>)                                                                                             \
    F(Name, Str<12>)                                                                                            \
    F(Rate, Dec<7, 2>)                                                                                          \
    F(Paid, Date)

#define TRATE_KEYS(K)                                                                                           \
    K(KEYRECORDID, Unique | AutoInc, "RecordID")                                                                \
    K(KEYCODE, Unique | NoCase, "Code")

TESPR_RECORD(TRATE, TRT);
TESPR_SCHEMA(TRATE, TRT);

namespace {

struct Seen {
    RowId id;
    std::string code, name;
    Decimal rate;
    std::int32_t paid;
};

std::string upper(std::string s)
{
    for (auto& c : s)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return s;
}

struct OrderedFile : ::testing::Test {
    OrderedFile()
    {
        // Few names, rates and dates, so that many rows tie on each; names differ in case only.
        const char* names[] = {"alder", "Birch", "ALDER", "cedar", "birch"};
        std::mt19937 random(7);
        for (int i = 0; i < 60; ++i) {
            char code[5];
            std::snprintf(code, sizeof code, "C%03d", (i * 37) % 100);
            c.add(TRATE{.Code = code, .Name = names[random() % 5],
                        .Rate = Decimal(static_cast<long long>(random() % 7) - 3), .Paid = Date(80000 + int(random() % 4))});
        }
        all = read(source.fetch(std::nullopt, true, 1000));
    }
    std::vector<Seen> read(const std::vector<RowId>& ids)
    {
        std::vector<Seen> out;
        for (RowId id : ids) {
            EXPECT_TRUE(source.load(id));
            out.push_back({id, TR.Code.str(), TR.Name.str(), TR.Rate.value(), TR.Paid.dayNumber()});
        }
        return out;
    }
    // Every row, three at a time from the last one read, forward or back.
    std::vector<RowId> paged(bool forward)
    {
        std::vector<RowId> out;
        std::optional<RowId> from;
        for (;;) {
            auto page = source.fetch(from, forward, 3);
            out.insert(out.end(), page.begin(), page.end());
            if (page.size() < 3)
                return out;
            from = page.back();
        }
    }
    TestCompany c;
    Session& s = c.session();
    TRATE& TR = s.buffer<TRATE>();
    FileSource<TRATE> source{s};
    std::vector<Seen> all;
};

TEST_F(OrderedFile, PagesFollowAnyColumnOrderWithTiesByRowId)
{
    ASSERT_EQ(all.size(), 60u);
    source.setOrder("KEYCODE");
    struct Case {
        const char* expression;
        std::function<bool(const Seen&, const Seen&)> before;   // the order without its row-id tie
    };
    const std::vector<Case> cases = {
        {"+UPPER(TRT:NAME)", [](auto& a, auto& b) { return upper(a.name) < upper(b.name); }},
        {"-UPPER(TRT:NAME)", [](auto& a, auto& b) { return upper(a.name) > upper(b.name); }},
        {"+TRT:NAME", [](auto& a, auto& b) { return a.name < b.name; }},
        {"-TRT:RATE", [](auto& a, auto& b) { return a.rate > b.rate; }},
        {"-TRT:PAID,+UPPER(TRT:NAME)",
         [](auto& a, auto& b) { return a.paid != b.paid ? a.paid > b.paid : upper(a.name) < upper(b.name); }},
        {"+TRT:RATE,-TRT:PAID,-UPPER(trt:code)",
         [](auto& a, auto& b) {
             return a.rate != b.rate ? a.rate < b.rate : a.paid != b.paid ? a.paid > b.paid : a.code > b.code;
         }},
    };
    for (auto& k : cases) {
        SCOPED_TRACE(k.expression);
        auto expected = all;
        std::sort(expected.begin(), expected.end(), [&](auto& a, auto& b) {
            return k.before(a, b) || (!k.before(b, a) && a.id < b.id);
        });
        std::vector<RowId> ids;
        for (auto& e : expected)
            ids.push_back(e.id);
        source.setOrder(k.expression);
        EXPECT_EQ(paged(true), ids);
        auto back = paged(false);
        std::reverse(back.begin(), back.end());
        EXPECT_EQ(back, ids);
    }
    // A key's name gives the key's order back.
    source.setOrder("KEYCODE");
    auto byCode = read(paged(true));
    EXPECT_TRUE(std::is_sorted(byCode.begin(), byCode.end(), [](auto& a, auto& b) { return a.code < b.code; }));
}

// The key's range stays while the header order is in force, and the locator goes to the first row of the
// order's first column at or after the text (descending: the first that begins with it or comes below it).
TEST_F(OrderedFile, RangeAndLocatorWorkInAColumnOrder)
{
    source.setOrder("KEYCODE");
    source.setRange(std::string("C020"), std::string("C059"));
    source.setOrder("-TRT:RATE");
    auto rows = read(paged(true));
    ASSERT_FALSE(rows.empty());
    for (auto& r : rows)
        EXPECT_TRUE(r.code >= "C020" && r.code <= "C059") << r.code;
    EXPECT_TRUE(std::is_sorted(rows.begin(), rows.end(), [](auto& a, auto& b) { return a.rate > b.rate; }));

    source.setRange(std::nullopt, std::nullopt);
    source.setOrder("+UPPER(TRT:NAME),-TRT:RATE");
    auto located = source.locate("", "BI");
    ASSERT_TRUE(located);
    auto byName = read(paged(true));
    auto first = std::find_if(byName.begin(), byName.end(), [](auto& r) { return upper(r.name) >= "BI"; });
    EXPECT_EQ(*located, first->id);

    source.setOrder("-UPPER(TRT:NAME)");
    located = source.locate("", "b");
    ASSERT_TRUE(located);
    byName = read(paged(true));
    first = std::find_if(byName.begin(), byName.end(), [](auto& r) { return upper(r.name).starts_with("B"); });
    EXPECT_EQ(*located, first->id);
}

TEST_F(OrderedFile, ListColumnsAreLabelledByTheirFields)
{
    EXPECT_EQ(source.fieldLabel(&TR.Name), "TRT:Name");
    EXPECT_EQ(source.fieldLabel(&TR.Paid), "TRT:Paid");
    std::string elsewhere;
    EXPECT_EQ(source.fieldLabel(&elsewhere), "");
    EXPECT_TRUE(source.canOrderBy("TRT:RATE"));
    EXPECT_FALSE(source.canOrderBy("LOC:Type"));
    EXPECT_FALSE(source.canOrderBy("TRT:Nothing"));
    EXPECT_THROW(source.setOrder("+TRT:Nothing"), std::invalid_argument);
}

} // namespace
} // namespace tespr
