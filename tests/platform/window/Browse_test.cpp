// Lists over a row source: paging, locators, range and filter, shading, the popup menu, send-to and
// editing rows in place.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "platform/window/Kits.h"
#include "platform/window/ListPlace.h"
#include "tests/platform/window/SampleWindows.h"

namespace tespr::test {
namespace {

struct Paging : ::testing::Test {
    Paging()
    {
        // Ten rows each for A and B and five for C make 25, so pages of ten do not come out even
        // and the last whole page, B5 to C4, starts at row 16.
        for (char a : {'A', 'B', 'C'})
            for (char n = '0'; n <= (a == 'C' ? '4' : '9'); ++n)
                c.data.states.add({.StateID = std::string{a, n}, .StateName = std::string("Name ") + a + n});
    }
    // The first column of the page and the selected row's key in the buffer, as "A0..A9 @A1".
    std::string shown(Window& w)
    {
        auto& list = w.control("?Browse:1");
        // front() and back() need at least one row, so an empty list is answered first.
        if (list.rows.empty())
            return "empty";
        // The key after the @ is read from the record buffer and not from the list's own
        // selection, so the tests catch a highlight that moves without its record being loaded.
        return list.rows.front()[0].text + ".." + list.rows.back()[0].text + " @" + c.data.ST.StateID.str();
    }
    void expectShown(ScriptUi::Visit& v, std::string want)
    {
        // The check runs later, inside the window's run, when this call has long returned; the
        // lambda therefore holds its own copy of the wanted text.
        v.check([this, want](Window& w) { EXPECT_EQ(shown(w), want); });
    }
    SampleCompany c;
    // A test replaces this before calling browse(), which applies it once the list is built and
    // before the window runs.
    std::function<void(BrowseClass&)> setUp = [](BrowseClass&) {};
    void browse()
    {
        BrowseWindow w(c.s, "BrowseStates", "States");
        auto& list = w.list(c.data.states, {{"State", c.data.ST.StateID}, {"Name", c.data.ST.StateName}});
        setUp(list);
        w.run();
        c.ui.done();
    }
};

TEST_F(Paging, KeysPageThroughTheRowsAndKeepTheSelectedRowInTheBuffer)
{
    auto& v = c.ui.on("BrowseStates");
    struct Step { Key key; const char* want; };
    // Page down keeps the highlight's place in the page: from A1, the second row, to B1. A further
    // full page would pass the end, so the last whole page shows and the second row is B6. Page up
    // goes to the first row, A5. Down on the last row and Up on the first change nothing.
    for (auto [key, want] : {Step{Key::None, "A0..A9 @A0"}, Step{Key::Down, "A0..A9 @A1"},
                             Step{Key::PageDown, "B0..B9 @B1"}, Step{Key::PageDown, "B5..C4 @B6"},
                             Step{Key::End, "B5..C4 @C4"}, Step{Key::Down, "B5..C4 @C4"},
                             Step{Key::PageUp, "A5..B4 @A5"}, Step{Key::Up, "A4..B3 @A4"},
                             Step{Key::Home, "A0..A9 @A0"}, Step{Key::Up, "A0..A9 @A0"}}) {
        // Key::None sends nothing, so the first step looks at the page as the window opened.
        if (key != Key::None)
            v.key(key);
        expectShown(v, want);
    }
    v.press("Close");
    browse();
}

// A scroll bar dragged: Home naming a row shows the page that starts at that row of the whole list (the
// last whole page near the end), and the list knows where its page stands in all its rows.
TEST_F(Paging, HomeNamingARowShowsThePageStartingThereAndThePlaceFollowsThePage)
{
    auto& v = c.ui.on("BrowseStates");
    auto place = [](Window& w) {
        // The place is optional; a list without one would show as "none" and fail the comparison.
        auto p = listPlace(w.control("?Browse:1"));
        return p ? std::to_string(p->first) + " of " + std::to_string(p->count) : std::string("none");
    };
    struct Step { Key key; int row; const char* want; const char* at; int rows = 0; };
    // Rows count from 1, so Home with 8 starts at A7. Row 24 would leave a page of two, so the
    // page starts at 16 instead, and the highlight stays on the second row of the page: A8 before,
    // B6 after.
    for (auto [key, row, want, at, rows] : {Step{Key::None, 0, "A0..A9 @A0", "1 of 25"}, Step{Key::Home, 8, "A7..B6 @A7", "8 of 25"},
                                      Step{Key::Down, 0, "A7..B6 @A8", "8 of 25"}, Step{Key::Home, 24, "B5..C4 @B6", "16 of 25"},
                                      Step{Key::PageUp, 0, "A5..B4 @A5", "6 of 25"}, Step{Key::Home, 1, "A0..A9 @A0", "1 of 25"},
                                      // The rows a window has room for: pages of that many from then on.
                                      Step{Key::Home, 3, "A2..A6 @A2", "3 of 25", 5}, Step{Key::PageDown, 0, "A7..B1 @A7", "8 of 25"}}) {
        // On this event row names the row to start at and column carries how many rows the window
        // has room for. A column of 0 leaves the page size alone: the last step sends 0 and still
        // gets five rows, A7 to B1.
        if (key != Key::None)
            v.send(UiEvent{.kind = EventKind::AlertKey, .control = "?Browse:1", .key = key, .row = row, .column = rows});
        expectShown(v, want);
        // The wanted place is captured by value because the loop variable is gone by the time the
        // check runs. The place function can be captured by reference, since it lives until
        // browse() returns.
        v.check([&, at](Window& w) { EXPECT_EQ(place(w), at); });
    }
    v.press("Close");
    browse();
}

TEST_F(Paging, IncrementalLocatorAddsToWhatWasTypedAndAStepLocatorStartsAgain)
{
    setUp = [](BrowseClass& l) { l.incrementalLocator(); };
    auto& v = c.ui.on("BrowseStates").locate("b");
    expectShown(v, "B0..B9 @B0");
    v.locate("5");
    expectShown(v, "B5..C4 @B5");
    // The letters so far make "b5". Had the pick not cleared them, "c" would make "b5c"; on its
    // own it finds C0, which is already on the page, so the page does not move.
    v.pickRow(3).locate("c");                  // picking a row starts the locator afresh
    expectShown(v, "B5..C4 @C0");
    v.press("Close");
    browse();

    // The same keys in another mode, in a new window: here "b" after "c" is a search of its own
    // and finds B0, not a continuation to "cb".
    setUp = [](BrowseClass& l) { l.stepLocator(); };
    auto& step = c.ui.on("BrowseStates").locate("c");
    expectShown(step, "B5..C4 @C0");
    step.locate("b");
    expectShown(step, "B0..B9 @B0");
    step.press("Close");
    browse();
}

TEST_F(Paging, DeleteHighlightsTheRowThatTookItsPlaceOrTheOneBefore)
{
    setUp = [this](BrowseClass& l) { l.records(c.data.states); };
    // Down selects A1, and once it is deleted the highlight is on A2, which now starts the page.
    // C4 has no row after it, so deleting it falls back to C3, and the page moves up one row to
    // stay full.
    auto& v = c.ui.on("BrowseStates").key(Key::Down).press("&Delete");
    expectShown(v, "A2..B1 @A2");
    v.key(Key::End).press("&Delete");
    expectShown(v, "B4..C3 @C3");
    v.press("Close");
    browse();
}

TEST_F(Paging, RangeAndFilterLimitTheRows)
{
    setUp = [this](BrowseClass& l) {
        // Both ends of the range belong to it: B3 to C1 is nine rows, and the filter takes out B5
        // to leave eight. The filter reads the key from the buffer, so a row must be loaded before
        // it is asked.
        l.range("B3", "C1").filter([this] { return c.data.ST.StateID.str()[1] != '5'; });
    };
    auto& v = c.ui.on("BrowseStates");
    v.check([](Window& w) {
        auto& list = w.control("?Browse:1");
        std::string keys;
        for (auto& r : list.rows)
            keys += r[0].text + " ";
        EXPECT_EQ(keys, "B3 B4 B6 B7 B8 B9 C0 C1 ");
    }).press("Close");
    browse();
}

TEST_F(Paging, OddRowsAreShadedAndOwnColoursAndWeightsKept)
{
    windowSettings(c.s).greenbar = 0xE0FFE0;
    setUp = [](BrowseClass&) {};
    BrowseWindow w(c.s, "BrowseStates", "States");
    BrowseColumn name{"Name", c.data.ST.StateName};
    // Asked with the row in the buffer. A Colours left at its defaults sets nothing, so rows other
    // than A2 keep whatever shading they get.
    name.colours = [this] { return c.data.ST.StateID == "A2" ? Colours{.background = 0xFF} : Colours{}; };
    BrowseColumn flag{"Flag", c.data.ST.WCID};
    flag.coloured = false;
    flag.icon = [this] { return c.data.ST.StateID == "A1" ? "~checkon.ico" : "~checkoff.ico"; };
    w.list(c.data.states, {{"State", c.data.ST.StateID}, name, flag})
        .rowWeight([this] { return c.data.ST.StateID == "A1" ? 700 : 400; });
    c.ui.on("BrowseStates").check([](Window& w) {
        auto& rows = w.control("?Browse:1").rows;
        for (std::size_t col = 0; col < 3; ++col) {     // a row's weight is all its cells'
            EXPECT_EQ(rows[0][col].weight, 400);
            EXPECT_EQ(rows[1][col].weight, 700);
        }
        // Shading goes by place on the page: the first and third rows, index 0 and 2, are shaded
        // and the second keeps -1, meaning no colour set.
        EXPECT_EQ(rows[0][0].colours.background, 0xE0FFE0);
        EXPECT_EQ(rows[1][0].colours.background, -1);
        EXPECT_EQ(rows[2][0].colours.background, 0xE0FFE0);
        // On A2 the column's own background wins over the shading, while the State cell beside it
        // is still shaded. The text colour was not given and stays unset.
        EXPECT_EQ(rows[2][1].colours.background, 0xFF);
        EXPECT_EQ(rows[2][1].colours.text, -1);
        EXPECT_EQ(rows[0][2].colours.background, -1);      // a column that is not coloured
        EXPECT_EQ(rows[0][2].icon, "~checkoff.ico");
        EXPECT_EQ(rows[1][2].icon, "~checkon.ico");
    }).press("Close");
    w.run();
}

TEST_F(Paging, HeaderClickAndPopupMenuReachTheirHooks)
{
    int sortedBy = 0;
    int printed = 0;
    BrowseWindow w(c.s, "BrowseStates", "States");
    w.list(c.data.states, {{"State", c.data.ST.StateID}, {"Name", c.data.ST.StateName}})
        .onHeader([&](int column) { sortedBy = column; })
        .popupItem("&Print", [&] { ++printed; });
    w.sendTo("States");
    // The answer is the item's number in the menu, counted from 1: Add, Change and Delete come
    // first, so 4 is Print. It is put in place before the right click that opens the menu.
    c.ui.answerPopup(4);
    c.ui.on("BrowseStates").header(2).click("?Browse:1", Key::MouseRight).press("Close");
    w.run();
    EXPECT_EQ(sortedBy, 2);
    EXPECT_EQ(printed, 1);
    EXPECT_EQ(c.ui.popups, (std::vector<std::string>{"&Add|&Change|&Delete|&Print|-|SendTo"}));
}

TEST_F(Paging, AListSwitchedOffTakesNoHeaderSortingInAFormOrInABrowse)
{
    // The session's header sorting, as the library core would build it, noting the lists it sorted.
    struct Sorter : WindowService {
        Sorter(std::string use, std::vector<std::string>& sorted) : use(std::move(use)), sorted(sorted) {}
        // Returning true claims the event, and the list's onHeader hook then does not hear it;
        // false lets it go on. The name is compared because a service is also offered header
        // clicks of other lists in the window.
        bool takeEvent(const UiEvent& e) override
        {
            if (e.kind != EventKind::HeaderPressed || e.control != use)
                return false;
            sorted.push_back(use);
            return true;
        }
        std::string use;
        std::vector<std::string>& sorted;
    };
    std::vector<std::string> sorted, hooked;
    // Stands in for the session's sorting and is set before the lists are made. A list with
    // sorting switched off gets no Sorter, so its header click reaches the hook.
    windowSettings(c.s).sortHeader = [&](BrowseClass& list) -> std::unique_ptr<WindowService> {
        return std::make_unique<Sorter>(list.control().use, sorted);
    };

    WindowManager form(c.s, "TwoLists", "Two Lists");
    auto& sorting = form.add(ControlType::List, "?Sorting");
    auto& plain = form.add(ControlType::List, "?Plain");
    BrowseClass a(form, sorting, c.data.states, {{"State", c.data.ST.StateID}});
    BrowseClass b(form, plain, c.data.states, {{"State", c.data.ST.StateID}});
    a.onHeader([&](int) { hooked.push_back("?Sorting"); });
    b.sortsByHeader(false).onHeader([&](int) { hooked.push_back("?Plain"); });
    c.ui.on("TwoLists")
        .send(UiEvent{.kind = EventKind::HeaderPressed, .control = "?Sorting", .column = 1})
        .send(UiEvent{.kind = EventKind::HeaderPressed, .control = "?Plain", .column = 1})
        .close();
    form.run();
    // Each click is seen in exactly one place: by the sorter for the list that sorts, by the hook
    // for the one that does not.
    EXPECT_EQ(sorted, std::vector<std::string>{"?Sorting"});
    EXPECT_EQ(hooked, std::vector<std::string>{"?Plain"});

    sorted.clear();
    hooked.clear();
    // Both windows name their list ?Browse:1, so one entry in each vector means that each run went
    // one way: the hook with sorting off, the sorter with it on.
    for (bool on : {false, true}) {
        BrowseWindow w(c.s, "BrowseStates", "States");
        w.list(c.data.states, {{"State", c.data.ST.StateID}}).sortsByHeader(on).onHeader([&](int) {
            hooked.push_back("?Browse:1");
        });
        c.ui.on("BrowseStates").header(1).press("Close");
        w.run();
    }
    EXPECT_EQ(hooked, std::vector<std::string>{"?Browse:1"});
    EXPECT_EQ(sorted, std::vector<std::string>{"?Browse:1"});
    c.ui.done();
}

TEST_F(Paging, InsertKeyPressesAddAndViewingStartsNothing)
{
    std::vector<int> requests;
    auto form = [&](Session& s) {
        // Notes what the browse asked for, then answers as a form the user cancelled, so no run
        // depends on a row having been added or changed.
        requests.push_back(s.GLOBALREQUEST);
        s.GLOBALREQUEST = 0;
        s.GLOBALRESPONSE = RequestCancelled;
    };
    // The three actions are tried in both modes. With no request each starts the form, giving
    // Insert, Insert and Change; with ViewRecord none does, so three requests are expected in all
    // and not six.
    for (int request : {NoRequest, ViewRecord}) {
        c.s.GLOBALREQUEST = request;
        BrowseWindow w(c.s, "BrowseStates", "States");
        w.list(c.data.states, {{"State", c.data.ST.StateID}}).form(form);
        c.ui.on("BrowseStates").key(Key::Insert).key(Key::AltI).press("&Change").press("Close");
        EXPECT_EQ(w.run(), RequestCompleted);
    }
    EXPECT_EQ(requests, (std::vector<int>{InsertRecord, InsertRecord, ChangeRecord}));
}

TEST(SendTo, ListGoesToTheClipboardOrACsvFile)
{
    SampleCompany c;
    c.data.states.add({.StateID = "CA", .StateName = "California, North"});
    c.data.states.add({.StateID = "NV", .StateName = "Nevada \"Silver\""});
    c.ui.on("BrowseStates").press("Send List Contents To...").press("Send List Contents To...").press("Close");
    // The two visits to the send-to window are used in turn: the first press goes to the
    // clipboard, the second to the file.
    c.ui.on("SendTo_Window").choose("?Destination", "Clipboard").press("&OK");
    c.ui.on("SendTo_Window").type("?FileName", "out.csv").press("&OK");
    c.run(BrowseStates);
    // Clipboard cells are split by tabs and left as they are. The work code is empty, but its
    // separator stays, so each row ends in a tab.
    EXPECT_EQ(c.ui.clipboard, "State\tName\tWork Code\r\nCA\tCalifornia, North\t\r\nNV\tNevada \"Silver\"\t\r\n");
    // Opened as binary so that the line ends are compared as written, with no translation of \r\n.
    std::ifstream in(c.folder / "out.csv", std::ios::binary);
    std::stringstream file;
    file << in.rdbuf();
    // In the file a cell holding a comma or a quote is put in quotes and its own quotes are
    // doubled: Nevada "Silver" becomes "Nevada ""Silver""".
    EXPECT_EQ(file.str(), "State,Name,Work Code\r\nCA,\"California, North\",\r\nNV,\"Nevada \"\"Silver\"\"\",\r\n");
}

TEST(SendTo, DisabledWhileTheListIsEmpty)
{
    SampleCompany c;
    c.ui.on("BrowseStates").check([](Window& w) { EXPECT_TRUE(w.control("?SendTo").disabled); }).press("Close");
    c.run(BrowseStates);
    c.data.states.add({.StateID = "CA"});
    c.ui.on("BrowseStates").check([](Window& w) { EXPECT_FALSE(w.control("?SendTo").disabled); }).press("Close");
    c.run(BrowseStates);
}

struct InPlace : ::testing::Test {
    InPlace()
    {
        c.data.codes.add({.WCID = "5403", .Description = "Carpentry"});
        c.data.codes.add({.WCID = "8810", .Description = "Clerical Office"});
    }
    std::string codes()
    {
        // Rows come out in the order they were added, not by code: 5645A, added last, is listed
        // after 8810. A row whose code is edited keeps its place.
        std::string out;
        for (auto& [id, r] : c.data.codes.rows)
            out += r.WCID.str() + "=" + r.Description.str() + ";";
        return out;
    }
    SampleCompany c;
};

TEST_F(InPlace, AddedRowIsTypedInItsCasesAndSavedByEnter)
{
    // edit() types into the open cell and leaves it with the key: Tab goes on to the next column,
    // Enter saves the row. The typed letters are put into each column's case on the way.
    c.ui.on("BrowseCodes").press("&Add").edit("5645a", Key::Tab).edit("residential carpentry", Key::Enter)
        .check([](Window& w) {
            auto& list = w.control("?Browse:1");
            // selected counts from 1, the vector from 0.
            EXPECT_EQ(list.rows[list.selected - 1][0].text, "5645A");
        })
        .press("Close");
    c.run(BrowseCodes);
    EXPECT_EQ(codes(), "5403=Carpentry;8810=Clerical Office;5645A=Residential Carpentry;");
    // The saved description is also remembered for later entry, under the window and the field.
    // The two descriptions that were there from the start are not, as nobody typed them.
    EXPECT_EQ(autoEntry(c.s).values("BrowseCodes", "EIP:WC:Description"),
              (std::vector<std::string>{"Residential Carpentry"}));
}

TEST_F(InPlace, ArrowDownSavesTheRowAndEditsTheNextInTheSameColumn)
{
    // After Down the cell open for typing is the description of 8810, so the next text needs no
    // Tab to get there.
    c.ui.on("BrowseCodes").pick("5403").press("&Change").edit("5403", Key::Tab).edit("framing", Key::Down)
        .edit("general office", Key::Enter).press("Close");
    c.run(BrowseCodes);
    EXPECT_EQ(codes(), "5403=Framing;8810=General Office;");
}

TEST_F(InPlace, EditorCanGoOnToTheNextRowAndActionsCanBeRefused)
{
    int refusals = 0;
    BrowseWindow w(c.s, "BrowseCodes", "Work Codes");
    w.list(c.data.codes, {{"Code", c.data.WC.WCID}, {"Description", c.data.WC.Description}})
        .editInPlace(c.data.codes, {{1}, {2}})
        .editGoesOn()
        .beforeInsert([&] { ++refusals; return Refuse; })
        .beforeDelete([&] { ++refusals; return Refuse; });
    c.ui.on("BrowseCodes").press("&Add").press("&Delete").press("&Change").edit("5400", Key::Tab)
        .edit("Carpentry 1", Key::Enter)
        .check([](Window& w) {
            // Enter in the last column saved row 1 and, because of editGoesOn(), opened row 2 at
            // its first column. The next Enter is on the last row, so editing ends and editRow
            // goes back to 0.
            EXPECT_EQ(w.control("?Browse:1").editRow, 2);
            EXPECT_EQ(w.control("?Browse:1").editColumn, 1);
        })
        .edit("8811", Key::Enter)
        .check([](Window& w) { EXPECT_EQ(w.control("?Browse:1").editRow, 0); })    // no row after the last
        .press("Close");
    w.run();
    EXPECT_EQ(refusals, 2);
    EXPECT_EQ(codes(), "5400=Carpentry 1;8811=Clerical Office;");
}

TEST_F(InPlace, EscapeDropsTheNewRowAndDeleteAsksNothing)
{
    // Esc throws away the row being added along with the text just typed, so the table still has
    // two rows. The delete then goes ahead with no question scripted for it.
    c.ui.on("BrowseCodes").press("&Add").edit("9999", Key::Esc)
        .check([this](Window&) { EXPECT_EQ(c.data.codes.rows.size(), 2u); })
        .pick("8810").press("&Delete").press("Close");
    c.run(BrowseCodes);
    EXPECT_EQ(codes(), "5403=Carpentry;");
}

} // namespace
} // namespace tespr::test
