// The detail list over real data files of a test company: several lists on one form, each scoped to the
// parent row and priming its own keys; rows a new parent was given go when it is cancelled; an add in
// place leaves nothing when abandoned, and reserves nothing where no auto-number key numbers the row.
#include <gtest/gtest.h>

#include "platform/window/DetailList.h"
#include "platform/window/ScriptUi.h"
#include "platform/window/FileSource.h"
#include "platform/data/RecordSchema.h"
#include "platform/session/testing/TestCompany.h"

namespace tespr {

#define TDHEAD_FIELDS(F)                                                                                        \
    F(HeadID, ULong)                                                                                            \
    F(Name, Str<20>)

#define TDHEAD_KEYS(K) K(KEYHEADID, Unique | AutoInc, "HeadID")

TESPR_RECORD(TDHEAD, TDH);
TESPR_SCHEMA(TDHEAD, TDH);

// Numbered rows: an auto-number key gives each new row its own number.
#define TDITEM_FIELDS(F)                                                                                        \
    F(RecordID, ULong)                                                                                          \
    F(HeadID, ULong)                                                                                            \
    F(Kind, Byte)                                                                                               \
    F(Amount, Long)                                                                                             \
    F(Note, Str<10>)

#define TDITEM_KEYS(K)                                                                                          \
    K(KEYRECORDID, Unique | AutoInc, "RecordID")                                                                \
    K(KEYHEAD, Duplicates, "HeadID", "Kind", "Amount")

TESPR_RECORD(TDITEM, TDI);
TESPR_SCHEMA(TDITEM, TDI);

#define TDCODE_FIELDS(F)                                                                                        \
    F(Code, Str<6>)                                                                                             \
    F(Name, Str<20>)

#define TDCODE_KEYS(K) K(KEYCODE, Unique | NoCase, "Code")

TESPR_RECORD(TDCODE, TDC);
TESPR_SCHEMA(TDCODE, TDC);

// Rows without a number: a blank new row would hold the code's blank line on the unique key.
#define TDLINE_FIELDS(F)                                                                                        \
    F(Code, Str<6>)                                                                                             \
    F(Line, Str<6>)                                                                                             \
    F(Amount, Long)

#define TDLINE_KEYS(K) K(KEYLINE, Unique | NoCase, "Code", "Line")

TESPR_RECORD(TDLINE, TDL);
TESPR_SCHEMA(TDLINE, TDL);

namespace {

void UpdateItem(Session& s)
{
    auto& I = s.buffer<TDITEM>();
    // The list hands over a new row's keys in the buffer; priming would clear them.
    const ULong head = I.HeadID;
    const Byte kind = I.Kind;
    FormWindow w(s, "UpdateItem", "Item");
    w.record(I);
    w.onPrime([&] {
        I.HeadID = head;
        I.Kind = kind;
    });
    w.entry("?I:Amount", I.Amount);
    w.entry("?I:Note", I.Note);
    w.run();
}

// A parent with three lists of its items: kinds 0 and 1 typed in place, kind 2 through the item form.
void UpdateHead(Session& s)
{
    auto& H = s.buffer<TDHEAD>();
    auto& I = s.buffer<TDITEM>();
    FormWindow w(s, "UpdateHead", "Head");
    w.record(H);
    w.entry("?H:Name", H.Name);
    const auto kind = [&](const char* k) {
        return std::vector<DetailKey>{parentKey(I.HeadID, H.HeadID), fixedKey(I.Kind, k)};
    };
    DetailList plain(w, I, TDI::KEYHEAD, {.name = "Plain", .keys = kind("0")}, {{"Amount", I.Amount}, {"Note", I.Note}});
    DetailList extra(w, I, TDI::KEYHEAD, {.name = "Extra", .keys = kind("1")}, {{"Amount", I.Amount}});
    DetailList forms(w, I, TDI::KEYHEAD, {.name = "Forms", .keys = kind("2"), .form = UpdateItem},
                     {{"Amount", I.Amount}, {"Note", I.Note}});
    w.run();
}

void UpdateCode(Session& s)
{
    auto& C = s.buffer<TDCODE>();
    auto& L = s.buffer<TDLINE>();
    FormWindow w(s, "UpdateCode", "Code");
    w.record(C);
    w.entry("?C:Name", C.Name);
    DetailList lines(w, L, TDL::KEYLINE, {.name = "Lines", .keys = {parentKey(L.Code, C.Code)}},
                     {{"Line", L.Line}, {"Amount", L.Amount}});
    w.run();
}

using Rows = std::vector<std::string>;

Rows column(Window& w, const std::string& list, int col = 0)
{
    Rows out;
    for (auto& r : w.control(list).rows)
        out.push_back(std::string(clipView(r[std::size_t(col)].text)));
    return out;
}

// What the Ui sends to a list that is not the window's first: a cell typed, a row picked.
std::function<void(Window&)> typeInto(std::string list, std::string text, Key leave)
{
    return [=](Window& w) { w.post(UiEvent{.kind = EventKind::EditCell, .control = list, .text = text, .key = leave}); };
}
std::function<void(Window&)> pickIn(std::string list, int row)
{
    return [=](Window& w) { w.post(UiEvent{.kind = EventKind::NewSelection, .control = list, .row = row}); };
}

struct DetailLists : ::testing::Test {
    DetailLists()
    {
        s.setUi(ui);
        s.currentFolder = c.folder();
        head = c.add(TDHEAD{.Name = "First"}).HeadID;
        other = c.add(TDHEAD{.Name = "Other"}).HeadID;
        c.add(TDITEM{.HeadID = head, .Kind = 0, .Amount = 10});
        c.add(TDITEM{.HeadID = head, .Kind = 1, .Amount = 20});
        c.add(TDITEM{.HeadID = head, .Kind = 2, .Amount = 30});
        c.add(TDITEM{.HeadID = other, .Kind = 0, .Amount = 99});
        c.add(TDCODE{.Code = "A", .Name = "Alpha"});
    }
    int run(void (*procedure)(Session&), int request, ScriptUi& with, Session& in)
    {
        in.GLOBALREQUEST = request;
        procedure(in);
        with.done();
        return in.GLOBALRESPONSE;
    }
    int run(void (*procedure)(Session&), int request) { return run(procedure, request, ui, s); }
    void loadHead(ULong id)
    {
        s.buffer<TDHEAD>().HeadID = id;
        ASSERT_EQ(get(s, TDH::KEYHEADID), err::None);
    }
    void loadCode(Session& in, const std::string& code)
    {
        in.buffer<TDCODE>().Code = code;
        ASSERT_EQ(get(in, TDC::KEYCODE), err::None);
    }
    // Every item as head/kind/amount/note, in key order.
    Rows items()
    {
        Rows out;
        for (auto& i : walk(s, TDI::KEYHEAD))
            out.push_back(std::to_string(i.HeadID) + "/" + std::to_string(i.Kind) + "/" + std::to_string(i.Amount) +
                          (i.Note.str().empty() ? "" : "/" + i.Note.str()));
        return out;
    }
    Rows lines()
    {
        Rows out;
        for (auto& l : walk(s, TDL::KEYLINE))
            out.push_back(l.Code.str() + "/" + l.Line.str() + "=" + std::to_string(l.Amount));
        return out;
    }
    std::string id(ULong h) { return std::to_string(h); }

    TestCompany c;
    Session& s = c.session();
    ScriptUi ui;
    ULong head = 0, other = 0;
};

TEST_F(DetailLists, EachListOfAFormShowsAndAddsItsOwnRows)
{
    loadHead(head);
    ui.on("UpdateHead")
        .check([](Window& w) {
            EXPECT_EQ(column(w, "?Plain"), (Rows{"10"}));
            EXPECT_EQ(column(w, "?Extra"), (Rows{"20"}));
            EXPECT_EQ(column(w, "?Forms"), (Rows{"30"}));
        })
        .press("?Plain:Insert")
        .edit("15", Key::Tab)
        .edit("new", Key::Enter)
        // The buffer now holds a row of kind 0; the next list's new row is of its own kind all the same.
        .press("?Extra:Insert")
        .check(typeInto("?Extra", "25", Key::Enter))
        .press("?Forms:Insert")
        .check([](Window& w) {
            EXPECT_EQ(column(w, "?Plain"), (Rows{"10", "15"}));
            EXPECT_EQ(column(w, "?Extra"), (Rows{"20", "25"}));
            EXPECT_EQ(column(w, "?Forms"), (Rows{"30", "35"}));
            EXPECT_EQ(w.control("?Forms").selected, 2);         // the added row is highlighted
        })
        .check(pickIn("?Forms", 1))
        .press("?Forms:Change")
        .check([](Window& w) { EXPECT_EQ(column(w, "?Forms"), (Rows{"31", "35"})); })
        .press("?OK");
    ui.on("UpdateItem").type("?I:Amount", "35").type("?I:Note", "by form").press("?OK");
    ui.on("UpdateItem")
        .check([](Window& w) { EXPECT_EQ(w.control("?I:Amount").value.get(), "30"); })
        .type("?I:Amount", "31")
        .press("?OK");
    EXPECT_EQ(run(UpdateHead, ChangeRecord), RequestCompleted);
    const std::string h = id(head);
    EXPECT_EQ(items(), (Rows{h + "/0/10", h + "/0/15/new", h + "/1/20", h + "/1/25", h + "/2/31", h + "/2/35/by form",
                             id(other) + "/0/99"}));
}

TEST_F(DetailLists, KeysMoveOnlyTheListWithTheFocusAndAnEmptyListOffersNoChange)
{
    c.add(TDITEM{.HeadID = head, .Kind = 1, .Amount = 21});
    c.add(TDITEM{.HeadID = head, .Kind = 1, .Amount = 22});
    c.add(TDHEAD{.Name = "Empty"});
    loadHead(head);
    ui.on("UpdateHead")
        .focus("?Extra")
        .key(Key::Down)
        .key(Key::Down)
        .check([](Window& w) {
            EXPECT_EQ(w.control("?Extra").selected, 3);
            EXPECT_EQ(w.control("?Plain").selected, 1);
            EXPECT_FALSE(w.control("?Extra:Change").disabled);
        })
        .press("?Extra:Delete")
        .check([](Window& w) { EXPECT_EQ(column(w, "?Extra"), (Rows{"20", "21"})); })
        .press("?Cancel");
    run(UpdateHead, ChangeRecord);

    // A parent without rows: nothing to change or delete, but rows can be added.
    s.buffer<TDHEAD>().HeadID = other + 1;
    ASSERT_EQ(get(s, TDH::KEYHEADID), err::None);
    ui.on("UpdateHead")
        .check([](Window& w) {
            for (auto list : {"?Plain", "?Extra", "?Forms"}) {
                EXPECT_TRUE(w.control(std::string(list) + ":Change").disabled) << list;
                EXPECT_TRUE(w.control(std::string(list) + ":Delete").disabled) << list;
                EXPECT_FALSE(w.control(std::string(list) + ":Insert").disabled) << list;
            }
        })
        .press("?Cancel");
    run(UpdateHead, ChangeRecord);
}

TEST_F(DetailLists, CancellingANewParentRemovesTheRowsGivenIt)
{
    const Rows before = items();
    ui.on("UpdateHead")
        .type("?H:Name", "Third")
        .press("?Extra:Insert")
        .check(typeInto("?Extra", "3", Key::Enter))
        .press("?Forms:Insert")
        .press("?Plain:Insert")
        .edit("1", Key::Tab)              // still being typed when the form is cancelled
        .press("?Cancel");
    ui.on("UpdateItem").type("?I:Amount", "2").press("?OK");
    EXPECT_EQ(run(UpdateHead, InsertRecord), RequestCancelled);
    EXPECT_EQ(c.count<TDHEAD>(), 2);
    EXPECT_EQ(items(), before);

    // Saved, the new parent keeps them; a parent being changed keeps rows added before its Cancel.
    ui.on("UpdateHead").type("?H:Name", "Third").press("?Plain:Insert").edit("1", Key::Tab).edit("", Key::Enter).press("?OK");
    EXPECT_EQ(run(UpdateHead, InsertRecord), RequestCompleted);
    const ULong third = s.buffer<TDHEAD>().HeadID;
    ui.on("UpdateHead").press("?Plain:Insert").edit("2", Key::Enter).press("?Cancel");
    EXPECT_EQ(run(UpdateHead, ChangeRecord), RequestCancelled);
    EXPECT_EQ(items().size(), before.size() + 2);
    EXPECT_EQ(items().back(), id(third) + "/0/2");
}

TEST_F(DetailLists, EscapeFromAnAddInPlaceLeavesNothingBehind)
{
    // Numbered rows are stored at once and released again; the others are not stored until saved.
    const Rows itemsBefore = items();
    loadHead(head);
    ui.on("UpdateHead")
        .press("?Plain:Insert")
        .edit("77", Key::Tab)
        .check([&](Window&) { EXPECT_EQ(c.count<TDITEM>(), 5); })
        .edit("x", Key::Esc)
        .check([](Window& w) {
            EXPECT_EQ(w.control("?Plain").editRow, 0);
            EXPECT_EQ(column(w, "?Plain"), (Rows{"10"}));
        })
        .press("?OK");
    run(UpdateHead, ChangeRecord);
    EXPECT_EQ(items(), itemsBefore);

    loadCode(s, "A");
    ui.on("UpdateCode")
        .press("?Lines:Insert")
        .edit("L1", Key::Tab)
        .check([&](Window&) { EXPECT_EQ(c.count<TDLINE>(), 0); })
        .edit("5", Key::Esc)
        .press("?Lines:Insert")
        .edit("L2", Key::Tab)
        .edit("6", Key::Enter)
        .press("?OK");
    run(UpdateCode, ChangeRecord);
    EXPECT_EQ(lines(), (Rows{"A/L2=6"}));
}

TEST_F(DetailLists, TwoClerksAddRowsUnderOneParentAtOnce)
{
    TestCompany second(c.folder(), false);
    Session& t = second.session();
    ScriptUi theirs;
    t.setUi(theirs);
    t.currentFolder = c.folder();
    loadCode(s, "A");
    loadCode(t, "A");
    theirs.on("UpdateCode").press("?Lines:Insert").edit("B1", Key::Tab).edit("2", Key::Enter).press("?OK");
    ui.on("UpdateCode")
        .press("?Lines:Insert")
        .edit("A1", Key::Tab)
        // The second clerk adds a line while the first is still typing theirs.
        .check([&](Window&) { EXPECT_EQ(run(UpdateCode, ChangeRecord, theirs, t), RequestCompleted); })
        .edit("1", Key::Enter)
        .check([](Window& w) { EXPECT_EQ(column(w, "?Lines"), (Rows{"A1", "B1"})); })
        .press("?OK");
    EXPECT_EQ(run(UpdateCode, ChangeRecord), RequestCompleted);
    EXPECT_EQ(lines(), (Rows{"A/A1=1", "A/B1=2"}));
}

TEST_F(DetailLists, AWindowOpenedToViewWritesNothing)
{
    const Rows before = items();
    loadHead(head);
    auto& visit = ui.on("UpdateHead");
    // The write buttons are off, so a press of one is refused; the script fails should the item form open.
    visit.check([](Window& w) {
        for (auto use : {"?Plain:Insert", "?Plain:Change", "?Plain:Delete", "?Forms:Insert", "?Forms:Change",
                         "?Forms:Delete"})
            EXPECT_TRUE(w.control(use).disabled) << use;
    });
    for (auto use : {"?Plain:Insert", "?Plain:Change", "?Plain:Delete", "?Forms:Insert", "?Forms:Delete"})
        visit.send({.kind = EventKind::Accepted, .control = use});
    visit.focus("?Plain")
        .key(Key::Insert)
        .check([](Window& w) { EXPECT_EQ(w.control("?Plain").editRow, 0); })
        .press("?Plain")                  // Enter on a row
        .check([](Window& w) {
            EXPECT_EQ(w.control("?Plain").editRow, 0);
            EXPECT_EQ(column(w, "?Plain"), (Rows{"10"}));
        })
        .press("?Cancel");
    EXPECT_EQ(run(UpdateHead, ViewRecord), RequestCancelled);
    EXPECT_EQ(items(), before);
    EXPECT_EQ(ui.refusals.size(), 5u);
}

} // namespace
} // namespace tespr
