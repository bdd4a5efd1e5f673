// A browse and its form over real data files of a test company, driven through every request: the rows
// come from the database page by page, the form's verbs are the file's own.
#include <gtest/gtest.h>

#include "platform/runtime/IniFile.h"
#include "platform/window/ScriptUi.h"
#include "platform/window/FileSource.h"
#include "platform/data/RecordSchema.h"
#include "platform/session/testing/TestCompany.h"
#include "tests/platform/window/StoredFilter.h"

namespace tespr {

// Runs browse and form procedures over four small tables and checks both what the windows show and
// what ends up stored. A test first queues key presses, typing and expected messages on a scripted
// Ui, then sets GLOBALREQUEST and calls the procedure, which plays the script and answers in
// GLOBALRESPONSE. List, form, lookup and filter all work on the session's one buffer per table, so
// a row read by one is what the next one sees. Checks on stored rows go through an alias, which
// leaves that buffer alone.
#define TSTATE_FIELDS(F)                                                                                        \
    F(RecordID, ULong)                                                                                          \
    F(StateID, Str<2>)                                                                                          \
    F(StateName, Str<20>)                                                                                       \
    F(WCID, Str<8>)

// KEYSTATEID is unique beside the numbered key, so two rows with a blank code would collide. That
// is why a form on this table stores nothing when it opens, unlike one on TFLINE.
#define TSTATE_KEYS(K)                                                                                          \
    K(KEYRECORDID, Unique | AutoInc, "RecordID")                                                                \
    K(KEYSTATEID, Unique | NoCase, "StateID")                                                                   \
    K(KEYNAME, Duplicates | NoCase, "StateName")

TESPR_RECORD(TSTATE, TST);
TESPR_SCHEMA(TSTATE, TST);

#define TWCODE_FIELDS(F)                                                                                        \
    F(RecordID, ULong)                                                                                          \
    F(WCID, Str<8>)                                                                                             \
    F(Description, Str<30>)

#define TWCODE_KEYS(K)                                                                                          \
    K(KEYRECORDID, Unique | AutoInc, "RecordID")                                                                \
    K(KEYWCID, Unique | NoCase, "WCID")

TESPR_RECORD(TWCODE, TWC);
TESPR_SCHEMA(TWCODE, TWC);

// Lines numbered by the file alone: a blank one can be stored at once.
#define TFLINE_FIELDS(F)                                                                                        \
    F(RecordID, ULong)                                                                                          \
    F(StateID, Str<2>)                                                                                          \
    F(Note, Str<20>)

// KEYSTATEID takes duplicates, so rows with a blank StateID can stand side by side and RecordID is
// the only value that must differ.
#define TFLINE_KEYS(K)                                                                                          \
    K(KEYRECORDID, Unique | AutoInc, "RecordID")                                                                \
    K(KEYSTATEID, Duplicates, "StateID")

TESPR_RECORD(TFLINE, TFL);
TESPR_SCHEMA(TFLINE, TFL);

// Rows named by a number the user gives.
#define TFDED_FIELDS(F)                                                                                         \
    F(DEDNUMBER, UShort)                                                                                        \
    F(Description, Str<20>)

// The one unique key has no AutoInc, so the number has to come from the form.
#define TFDED_KEYS(K) K(KEYDEDNUMBER, Unique, "DEDNUMBER")

TESPR_RECORD(TFDED, TFD);
TESPR_SCHEMA(TFDED, TFD);

namespace {

// Declared early because each procedure names the next one before its body appears: the state list
// opens UpdateState, whose lookup opens BrowseCodes.
void UpdateState(Session& s);
void BrowseCodes(Session& s);

void BrowseStates(Session& s)
{
    auto& ST = s.buffer<TSTATE>();
    BrowseWindow w(s, "BrowseStates", "State Setup");
    // Ties the window to the settings file under the name "BrowseStates"; the place is written and
    // read back once preserveWindowLocations is on.
    w.keepsPlace();
    // The columns are numbered from 0 in this order, which is what column(w, col) counts on. With
    // three rows a page, the fixture's five states need more than one page, and the paging and
    // delete tests expect exactly these page contents.
    w.list(ST, {{"State", ST.StateID}, {"Name", ST.StateName}, {"Work Code", ST.WCID}})
        .order(TST::KEYSTATEID)
        .pageSize(3)
        .incrementalLocator()
        .form(UpdateState);
    w.run();
}

void UpdateState(Session& s)
{
    // The form edits the same buffer the list or load() has filled, so the row to change must be
    // in it before the form opens.
    auto& ST = s.buffer<TSTATE>();
    auto& WC = s.buffer<TWCODE>();
    FormWindow w(s, "UpdateState", "State");
    // The first caption is for an insert and the second for a change; a form opened to view shows
    // "View Record" instead.
    w.record(ST).captions("Insert a State", "Change a State");
    w.prompt("&State:");
    // Typing "az" stores "AZ". A blank code is refused at OK, before the file is asked.
    w.entry("?ST:StateID", ST.StateID).upper().require();
    w.prompt("&Name:");
    w.entry("?ST:StateName", ST.StateName).capitalise();
    w.prompt("&Work Code:");
    w.entry("?ST:WCID", ST.WCID).upper();
    w.button("?LookupWC", "...");
    w.prompt("", "?WCDescription");
    // A code that fails exists opens the picker, take copies the chosen code into the state, and
    // describe refreshes the text beside it. Typing 9999 opens BrowseCodes; picking 5403 there
    // leaves 5403 in the entry and "Carpentry" in ?WCDescription.
    w.lookup({.field = "?ST:WCID",
              .button = "?LookupWC",
              .picker = BrowseCodes,
              .exists = [&](Session&) { return exists(s, TWC::KEYWCID, ST.WCID); },
              .take = [&](Session&) { ST.WCID = WC.WCID; },
              .description = "?WCDescription",
              .describe = [&] {
                  // The alias has a record of its own, so showing a description does not move the
                  // session's TWCODE buffer, from which take reads the picked row.
                  Alias<TWCODE> a(s);
                  a.WCID = ST.WCID;
                  // A code that is not on file gives an empty description, not an error.
                  return get(a, TWC::KEYWCID) == err::None ? a.Description.str() : std::string();
              }});
    w.run();
}

void BrowseCodes(Session& s)
{
    // The picked row stays in this shared buffer after the window closes, and the caller's take
    // depends on that.
    auto& WC = s.buffer<TWCODE>();
    BrowseWindow w(s, "BrowseCodes", "Work Codes");
    w.list(WC, {{"Code", WC.WCID}, {"Description", WC.Description}}).order(TWC::KEYWCID).stepLocator();
    w.run();
}

void UpdateLine(Session& s)
{
    auto& L = s.buffer<TFLINE>();
    FormWindow w(s, "UpdateLine", "Line");
    w.record(L);
    w.entry("?TFL:StateID", L.StateID);
    w.entry("?TFL:Note", L.Note);
    w.run();
}

void UpdateDeduction(Session& s)
{
    auto& D = s.buffer<TFDED>();
    FormWindow w(s, "UpdateDeduction", "Deduction");
    w.record(D);
    auto& tabs = w.sheet("?Sheet");
    // Entries made after this call belong to the General tab, until the next inside() names
    // another parent.
    w.window().inside(&w.tab(tabs, "General"));
    w.entry("?TFD:Description", D.Description);
    w.window().inside(&w.tab(tabs, "Number"));
    // The number sits on the second tab, so a refusal at OK has to turn the page before the user
    // can see the field.
    w.entry("?TFD:DEDNUMBER", D.DEDNUMBER, "@n3b");
    // Ends the nesting, so that later controls are not placed on the Number tab.
    w.window().inside(nullptr);
    w.run();
}

// Gives each test a company of its own with two work codes and five states, all on code 8810.
// GoogleTest builds the fixture anew for every test, so counts of TSTATE start from five whatever
// an earlier test did.
struct FileWindows : ::testing::Test {
    FileWindows()
    {
        s.setUi(ui);
        s.currentFolder = c.folder();            // window places go to the company's folder
        c.add(TWCODE{.WCID = "8810", .Description = "Clerical Office"});
        c.add(TWCODE{.WCID = "5403", .Description = "Carpentry"});
        // The order matters: the file numbers the rows as they are added, CA as 1 up to UT as 5,
        // and the stored filter test compares against these numbers.
        for (auto [id, name] : {std::pair{"CA", "California"}, {"NV", "Nevada"}, {"OR", "Oregon"},
                                {"TX", "Texas"}, {"UT", "Utah"}})
            c.add(TSTATE{.StateID = id, .StateName = name, .WCID = "8810"});
    }
    // Reads the row through an alias so that a check does not disturb the session buffer a form or
    // list works on. Gives nullopt when the key is not found.
    std::optional<TSTATE> state(const std::string& id)
    {
        Alias<TSTATE> a(s);
        a.StateID = id;
        // get answers an error code, so a nonzero result means there is no row to return.
        if (get(a, TST::KEYSTATEID))
            return std::nullopt;
        // Copies the record part out of the alias, so the result outlives it.
        return static_cast<TSTATE&>(a);
    }
    // The request must be set before the call and the response read after it, since the procedures
    // take no other argument and return nothing. ui.done() comes last because it judges the script
    // once it has been played.
    int run(void (*procedure)(Session&), int request = 0)
    {
        s.GLOBALREQUEST = request;
        procedure(s);
        ui.done();
        return s.GLOBALRESPONSE;
    }
    // The form opened on a stored row, as the list opens it.
    void load(const std::string& id)
    {
        // Only the key field is filled in; get then brings the whole row into the session buffer.
        // A failed ASSERT leaves this helper alone, and the calling test goes on.
        s.buffer<TSTATE>().StateID = id;
        ASSERT_EQ(get(s, TST::KEYSTATEID), err::None);
    }
    // Reads only the rows on the page now shown, not the whole table. Column 0 is the first one
    // declared in the list.
    static std::vector<std::string> column(Window& w, int col = 0)
    {
        std::vector<std::string> out;
        for (auto& r : w.control("?Browse:1").rows)
            out.push_back(r[std::size_t(col)].text);
        return out;
    }

    // Declared first because s refers to its session, and members are initialised in the order
    // they are declared.
    TestCompany c;
    Session& s = c.session();
    ScriptUi ui;
};

using Rows = std::vector<std::string>;

TEST_F(FileWindows, ListPagesByKey)
{
    // These calls only queue steps; nothing is pressed or checked until run() opens the window.
    // End shows a full last page, OR TX UT, and not just the two rows left over after the first
    // page.
    ui.on("BrowseStates")
        .check([](Window& w) { EXPECT_EQ(column(w), (Rows{"CA", "NV", "OR"})); })
        .key(Key::PageDown)
        .check([](Window& w) { EXPECT_EQ(column(w).back(), "UT"); })
        .key(Key::Home)
        .check([](Window& w) { EXPECT_EQ(column(w).front(), "CA"); })
        .key(Key::End)
        .check([](Window& w) { EXPECT_EQ(column(w), (Rows{"OR", "TX", "UT"})); })
        .press("Close");
    run(BrowseStates);
}

TEST_F(FileWindows, RangeAndFilterLimitTheRows)
{
    FileSource<TSTATE> src(s);
    src.setOrder("KEYSTATEID");
    // Both ends belong to the range: NV to TX covers NV, OR and TX, and the filter then drops
    // Oregon, leaving two rows.
    src.setRange(std::string("NV"), std::string("TX"));
    auto& ST = s.buffer<TSTATE>();
    // The filter looks at the session buffer, so the source has to read each row into it before
    // asking.
    src.setFilter([&] { return ST.StateName != "Oregon"; });
    // No starting row means from the beginning of the order; true goes forward and 10 is the most
    // rows wanted.
    auto ids = src.fetch(std::nullopt, true, 10);
    Rows got;
    for (auto id : ids) {
        // fetch gives row identities only, so each row is loaded before its fields are read.
        ASSERT_TRUE(src.load(id));
        got.push_back(ST.StateID.str());
    }
    ASSERT_EQ(got, (Rows{"NV", "TX"}));
    // Backwards from the last row, nearest first; a duplicate-key order pages by row identity.
    EXPECT_EQ(src.fetch(ids.back(), false, 5), (std::vector<RowId>{ids.front()}));
    // Two empty bounds lift the range, and the filter is cleared too, so that the next part sees
    // every row.
    src.setRange(std::nullopt, std::nullopt);
    src.setFilter(nullptr);
    src.setOrder(keyName(TST::KEYNAME));
    // A second Texas makes six rows by name: California, Nevada, Oregon, Texas, Texas, Utah. The
    // two equal names stand at positions 3 and 4.
    c.add(TSTATE{.StateID = "ZZ", .StateName = "Texas"});
    auto byName = src.fetch(std::nullopt, true, 100);
    ASSERT_EQ(byName.size(), 6u);
    // Starting from the first Texas must give the second one and Utah. Paging by the name alone
    // would skip the second Texas or give the first one again.
    EXPECT_EQ(src.fetch(byName[3], true, 100), (std::vector<RowId>{byName[4], byName[5]}));
    // The start of a name is enough, in either case, and the first of the equal rows is found.
    EXPECT_EQ(src.locate("StateName", "te"), byName[3]);
}

TEST_F(FileWindows, InsertWithMissingCodeOpensThePicker)
{
    ui.on("UpdateState")
        .check([](Window& w) { EXPECT_EQ(w.caption, "Insert a State"); })
        .check([this](Window&) { EXPECT_EQ(c.count<TSTATE>(), 5); })   // a blank code is not stored
        .type("?ST:StateID", "az")
        .type("?ST:StateName", "arizona")
        .type("?ST:WCID", "9999")
        .check([](Window& w) { EXPECT_EQ(w.control("?WCDescription").text, "Carpentry"); })
        .press("&OK");
    // Queued after the form's script but played in the middle of it: scripts are matched by window
    // name, and BrowseCodes opens when 9999 fails the lookup.
    ui.on("BrowseCodes").pick("5403").press("&Select");
    EXPECT_EQ(run(UpdateState, InsertRecord), RequestCompleted);
    auto az = state("AZ");
    ASSERT_TRUE(az);
    EXPECT_EQ(az->StateName, "Arizona");
    EXPECT_EQ(az->WCID, "5403");
    EXPECT_EQ(c.count<TSTATE>(), 6);
}

TEST_F(FileWindows, CancelOfAnInsertRemovesTheReservedRow)
{
    // WA is typed into the buffer only, so after Cancel the table still has its five rows and no
    // WA can be read.
    ui.on("UpdateState").type("?ST:StateID", "WA").press("Cancel");
    EXPECT_EQ(run(UpdateState, InsertRecord), RequestCancelled);
    EXPECT_EQ(c.count<TSTATE>(), 5);
    EXPECT_FALSE(state("WA"));
}

TEST_F(FileWindows, OkPassRefusesAnEmptyRequiredFieldAndADuplicate)
{
    // Three presses of OK meet three outcomes: the form refuses the blank code, the file refuses
    // "ca", which has become CA, and WA is stored. The name typed at the start has to survive both
    // refusals.
    ui.on("UpdateState")
        .type("?ST:StateName", "washington")
        .press("&OK")
        .expectFocus("?ST:StateID")
        .type("?ST:StateID", "ca")
        .press("&OK")                                  // the file refuses a second CA
        .type("?ST:StateID", "wa")
        .press("&OK");
    ui.expectMessage("Required Field", "Please enter a value here; a new record cannot be saved without it.");
    ui.expectMessage("TSTATE", "Creates Duplicate Key");
    EXPECT_EQ(run(UpdateState, InsertRecord), RequestCompleted);
    EXPECT_EQ(state("WA")->StateName, "Washington");
    EXPECT_EQ(state("CA")->StateName, "California");
    EXPECT_EQ(c.count<TSTATE>(), 6);
}

TEST_F(FileWindows, ChangeThroughTheListAndRefusalOverAnotherUsersChange)
{
    // The pick and the change run in the list while the second script serves the form it opens.
    // Back in the list, the changed row must still be the selected one and show its new name.
    ui.on("BrowseStates").pick("NV").press("&Change")
        .check([](Window& w) {
            auto& list = w.control("?Browse:1");
            // selected counts from 1 and the rows from 0, hence the subtraction.
            EXPECT_EQ(column(w, 1)[std::size_t(list.selected - 1)], "Nevada North");
        })
        .press("Close");
    ui.on("UpdateState").check([](Window& w) { EXPECT_EQ(w.caption, "Change a State"); })
        .type("?ST:StateName", "nevada north").press("&OK");
    EXPECT_EQ(run(BrowseStates), RequestCompleted);
    EXPECT_EQ(state("NV")->StateName, "Nevada North");

    load("CA");
    ui.on("UpdateState")
        .type("?ST:StateName", "mine")
        .call([this] {
            // Plays the other user: the row is changed on file through an alias after the form has
            // read it, while the form's buffer still holds "mine".
            Alias<TSTATE> other(s);
            other.StateID = "CA";
            ASSERT_EQ(get(other, TST::KEYSTATEID), err::None);
            other.StateName = "Theirs";
            ASSERT_EQ(put(other), err::None);
        })
        .press("&OK")
        .check([](Window& w) { EXPECT_EQ(w.control("?ST:StateName").display(), "Theirs"); })
        .type("?ST:StateName", "mine again")
        .press("&OK");
    // The first OK finds that the stored row is no longer the one the form read, so it saves
    // nothing and shows "Theirs". The second OK starts from that newer row and goes through.
    ui.expectMessage("Record Changed", "This record was changed by another user while you were changing it.  "
                                       "Its current contents are now shown; enter your changes again.");
    EXPECT_EQ(run(UpdateState, ChangeRecord), RequestCompleted);
    EXPECT_EQ(state("CA")->StateName, "Mine Again");
}

TEST_F(FileWindows, DeleteAsksFirstAndNeverShowsTheForm)
{
    // 2 answers No and 1 answers Yes. No must come first, as the second pass needs the row to be
    // there still.
    for (int answer : {2, 1}) {
        ui.on("BrowseStates").pick("OR").press("&Delete").press("Close");
        ui.expectMessage("Confirm Delete", "Are you sure you want to delete the highlighted record?", answer);
        run(BrowseStates);
        EXPECT_EQ(state("OR").has_value(), answer == 2);
    }
    EXPECT_EQ(c.count<TSTATE>(), 4);
}

TEST_F(FileWindows, AfterADeleteTheListShowsTheRowThatTookItsPlaceWithTheRowsAboveIt)
{
    // Each case starts from the last page, OR TX UT. Deleting TX moves the selection to UT, which
    // follows it; deleting UT leaves nothing after it, so TX is selected. Both times NV comes in
    // at the top to keep the page full.
    struct Case {
        const char* deleted;
        Rows shown;
        const char* selected;
    };
    for (const Case& k : {Case{"TX", {"NV", "OR", "UT"}, "UT"}, Case{"UT", {"NV", "OR", "TX"}, "TX"}}) {
        // Each case deletes a row, so it gets a company, session and Ui of its own in place of the
        // fixture's.
        TestCompany fresh;
        for (auto id : {"CA", "NV", "OR", "TX", "UT"})
            fresh.add(TSTATE{.StateID = id});
        Session& fs = fresh.session();
        ScriptUi fui;
        fs.setUi(fui);
        fs.currentFolder = fresh.folder();
        fui.on("BrowseStates")
            .key(Key::End)
            .pick(k.deleted)
            .press("&Delete")
            .check([&](Window& w) {
                EXPECT_EQ(column(w), k.shown) << k.deleted;
                auto& list = w.control("?Browse:1");
                // With nothing selected the index below would be out of range, so the check stops
                // here.
                ASSERT_GT(list.selected, 0);
                EXPECT_EQ(list.rows[std::size_t(list.selected - 1)][0].text, k.selected) << k.deleted;
            })
            .press("Close");
        fui.expectMessage("Confirm Delete", "Are you sure you want to delete the highlighted record?", 1);
        // run() works on the fixture's session and Ui, so the call and done() are written out
        // here.
        BrowseStates(fs);
        fui.done();
    }
}

TEST_F(FileWindows, ViewSavesNothingAndSelectAnswersTheRow)
{
    load("CA");
    // The lookup's description is filled in even when the entries are read only.
    ui.on("UpdateState")
        .check([](Window& w) {
            EXPECT_EQ(w.caption, "View Record");
            EXPECT_TRUE(w.control("?ST:StateName").readOnly);
            EXPECT_EQ(w.control("?WCDescription").text, "Clerical Office");
        })
        .press("Cancel");
    EXPECT_EQ(run(UpdateState, ViewRecord), RequestCancelled);
    EXPECT_EQ(state("CA")->StateName, "California");

    ui.on("BrowseStates").pick("OR").press("&Select");
    EXPECT_EQ(run(BrowseStates, SelectRecord), RequestCompleted);
    // Selecting hands the row over in the session buffer; the response tells only that one was
    // chosen.
    EXPECT_EQ(s.buffer<TSTATE>().StateID, "OR");
}

TEST_F(FileWindows, InsertWithoutAReservedRowAddsAndLeavesTheRowReadBefore)
{
    FileSource<TSTATE> src(s);
    load("CA");
    // prime() readies the buffer for a new row after CA was read into it, so the insert adds a
    // sixth row and does not write over CA.
    src.prime();
    auto& ST = s.buffer<TSTATE>();
    ST.StateID = "WA";
    EXPECT_EQ(src.insert(), SaveResult::Saved);
    EXPECT_EQ(state("CA")->StateName, "California");
    EXPECT_TRUE(state("WA"));
    EXPECT_EQ(c.count<TSTATE>(), 6);
}

TEST_F(FileWindows, WindowPlaceIsKeptInTheSettingsFile)
{
    // Must be set before the first window runs, or its place is not kept.
    windowSettings(s).preserveWindowLocations = true;
    ui.on("BrowseStates").check([](Window& w) { w.at = Rect{100, 120, 400, 300}; }).press("Close");
    run(BrowseStates);
    // Opened after the run, when the window has written its place. The default of 0 differs from
    // the values expected, so a missing entry fails the check.
    IniFile ini(c.folder() / "tespr.INI");
    EXPECT_EQ(ini.getInt("BrowseStates", "XPos", 0), 100);
    EXPECT_EQ(ini.getInt("BrowseStates", "Height", 0), 300);

    ui.on("BrowseStates").check([](Window& w) { EXPECT_EQ(w.at, (Rect{100, 120, 400, 300})); }).press("Close");
    run(BrowseStates);
}

} // namespace
} // namespace tespr

namespace tespr {
namespace {

TEST_F(FileWindows, StoredFiltersReadLiveBuffersAndVariables)
{
    auto& ST = s.buffer<TSTATE>();
    int limit = 2;
    // LIMIT stands for the variable itself, not its value at this moment. LEN gives 20 for every
    // name because the field has a fixed width and its padding counts.
    auto keep = storedFilter(s, "SUB(TST:StateName, 1, 1) <> 'N' AND LEN(TST:StateName) = 20 AND TST:RecordID > LIMIT", limit);

    FileSource<TSTATE> src(s);
    src.setOrder(keyName(TST::KEYSTATEID));
    src.setFilter(keep);
    Rows got;
    for (auto id : src.fetch(std::nullopt, true, 10)) {
        ASSERT_TRUE(src.load(id));
        got.push_back(ST.StateID.str());
    }
    EXPECT_EQ(got, (Rows{"OR", "TX", "UT"}));      // NV starts with N; CA is row 1
    // The filter built earlier sees the new value: only UT, row 5, is above 4.
    limit = 4;
    EXPECT_EQ(src.fetch(std::nullopt, true, 10).size(), 1u);

    // An unknown field or file gives an empty result, not an exception.
    EXPECT_FALSE(lookupText(s, "TST:NoSuchField"));
    EXPECT_FALSE(lookupText(s, "NOFILE:StateID"));
    ST.StateID = "ca";
    // Names are matched in any case, and the text comes from the buffer as it stands, with no read
    // of the file.
    EXPECT_EQ(lookupText(s, "tst:stateid"), "ca");
}

} // namespace
} // namespace tespr

namespace tespr {
namespace {

TEST_F(FileWindows, ANewRowIsStoredAtOpenOnlyWhereTheFileNumbersIt)
{
    // Numbered by the file: stored at open with its own number, removed again by Cancel.
    ui.on("UpdateLine")
        .check([this](Window&) {
            EXPECT_EQ(c.count<TFLINE>(), 1);
            EXPECT_NE(s.buffer<TFLINE>().RecordID, 0u);
        })
        .press("Cancel");
    EXPECT_EQ(run(UpdateLine, InsertRecord), RequestCancelled);
    EXPECT_EQ(c.count<TFLINE>(), 0);

    ui.on("UpdateLine").type("?TFL:Note", "kept").press("&OK");
    // The count is 1 and not 2: OK completes the row stored at open and does not add another.
    EXPECT_EQ(run(UpdateLine, InsertRecord), RequestCompleted);
    EXPECT_EQ(c.count<TFLINE>(), 1);

    // A unique code beside the number: nothing is stored until OK, and Cancel has nothing to remove.
    ui.on("UpdateState").check([this](Window&) { EXPECT_EQ(c.count<TSTATE>(), 5); }).press("Cancel");
    EXPECT_EQ(run(UpdateState, InsertRecord), RequestCancelled);
    EXPECT_EQ(c.count<TSTATE>(), 5);
}

TEST_F(FileWindows, AnExceptionUnwindingAnAddLeavesNoRowBehind)
{
    // The exception is thrown from inside the form's run, when its row is already stored, so the
    // row has to be removed while the stack unwinds.
    ui.on("UpdateLine").type("?TFL:Note", "half done").call([] { throw std::runtime_error("lost the Ui"); });
    s.GLOBALREQUEST = InsertRecord;
    EXPECT_THROW(UpdateLine(s), std::runtime_error);
    EXPECT_EQ(s.GLOBALRESPONSE, RequestCancelled);
    EXPECT_EQ(c.count<TFLINE>(), 0);
    // The next add is not blocked by anything left over.
    ScriptUi next;
    // A fresh script takes over, so the one cut short plays no part in the second add.
    s.setUi(next);
    next.on("UpdateLine").type("?TFL:Note", "next").press("&OK");
    s.GLOBALREQUEST = InsertRecord;
    UpdateLine(s);
    next.done();
    EXPECT_EQ(c.count<TFLINE>(), 1);
}

TEST_F(FileWindows, ANewRowNeedsTheNumberItsKeyNames)
{
    // One row is there from the start, so the count goes from 1 to 2 if just the finished insert
    // is stored.
    c.add(TFDED{.DEDNUMBER = 4, .Description = "Union Dues"});
    ui.on("UpdateDeduction")
        .type("?TFD:Description", "Medical")
        .press("&OK")                                  // no number: refused, its page shown
        .expectFocus("?TFD:DEDNUMBER")
        .check([](Window& w) { EXPECT_EQ(w.control("?Sheet").selected, 2); })
        .type("?TFD:DEDNUMBER", "7")
        .press("&OK");
    ui.expectMessage("Required Field", "Please enter a value here; a new record cannot be saved without it.");
    EXPECT_EQ(run(UpdateDeduction, InsertRecord), RequestCompleted);
    EXPECT_EQ(c.count<TFDED>(), 2);
    Alias<TFDED> a(s);
    a.DEDNUMBER = 7;
    ASSERT_EQ(get(a, TFD::KEYDEDNUMBER), err::None);
    EXPECT_EQ(a.Description, "Medical");
    // Nothing was stored before OK: an empty number never reached the file.
    a.DEDNUMBER = 0;
    EXPECT_NE(get(a, TFD::KEYDEDNUMBER), err::None);
}

TEST_F(FileWindows, CancelAfterAChangeAsksFirstWhereTheFormWantsIt)
{
    bool picked = false;
    // The form asks before Cancel if a field was changed or if the function given to confirmCancel
    // says so. picked is captured by reference, so the button's press is seen by that function at
    // once.
    auto form = [&picked](Session& s) {
        auto& ST = s.buffer<TSTATE>();
        FormWindow w(s, "UpdateStateAsking", "State");
        w.record(ST).confirmCancel([&picked] { return picked; });
        w.entry("?ST:StateName", ST.StateName);
        w.button("?Pick", "Pick", [&picked] { picked = true; });
        w.run();
    };
    load("NV");
    ui.on("UpdateStateAsking").press("Cancel");                        // nothing changed: no question
    // run() takes a plain function pointer, which a lambda with captures cannot become, so the
    // request is set by hand before each call and done() is called once at the end.
    s.GLOBALREQUEST = ChangeRecord;
    form(s);
    ui.on("UpdateStateAsking")
        .type("?ST:StateName", "Nevada State")
        .press("Cancel")                                               // No: the form stays
        .press("Cancel");
    // Answered in this order: 2 is No and keeps the form open for the second Cancel, 1 is Yes and
    // closes it.
    ui.expectMessage("Confirm Cancel", "Are you sure you want to cancel and lose your changes?", 2);
    ui.expectMessage("Confirm Cancel", "Are you sure you want to cancel and lose your changes?", 1);
    s.GLOBALREQUEST = ChangeRecord;
    form(s);
    EXPECT_EQ(s.GLOBALRESPONSE, RequestCancelled);
    ui.on("UpdateStateAsking").press("?Pick").press("Cancel");       // a change the fields do not show
    ui.expectMessage("Confirm Cancel", "Are you sure you want to cancel and lose your changes?", 1);
    s.GLOBALREQUEST = ChangeRecord;
    form(s);
    ui.done();
    EXPECT_EQ(state("NV")->StateName, "Nevada");
}

} // namespace
} // namespace tespr
