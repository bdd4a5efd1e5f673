// The window's check of every event a Ui sends: forged events are refused whole and the Ui is told;
// what a user could really do passes.
#include <gtest/gtest.h>

#include "tests/platform/window/SampleWindows.h"

namespace tespr::test {
namespace {

// A window with one of each thing the check looks at; `handled` collects every event that reached the
// window's handling.
struct AdmissionWindow {
    // Each control goes into the container last handed to inside(), so the order of these lines is
    // what puts ?A on the first tab and ?B on the second. inside(nullptr) goes back to the window
    // itself; without it the buttons and lists below would land in the disabled group.
    explicit AdmissionWindow(SampleCompany& c) : w(c.s, "Admit", "Admission")
    {
        auto& sheet = w.sheet("?Sheet");
        w.window().inside(&w.tab(sheet, "General"));
        w.entry("?A", a);
        w.window().inside(&w.tab(sheet, "Taxes"));
        w.entry("?B", b);
        // Tabs are numbered from 1 in the order they are made: General 1, Taxes 2, Closed 3. The
        // table of cases counts on this, sending 3 for a hidden tab and 4 for one past the last.
        w.window().inside(&w.tab(sheet, "Closed").hide());
        w.window().inside(&w.group("Frame").disable());
        w.entry("?InDisabled", a);
        w.window().inside(nullptr);
        w.button("?Go", "&Go");
        w.button("?Hidden", "Hidden").hide();
        w.button("?Off", "Off").disable();
        // A choice has a text and a value, and an event may name either: "&Monthly" and "W" both
        // pass, while "Q" is neither.
        w.option("?Pay", "Pay", pay, {{"&Weekly", "W"}, {"&Monthly", "M"}, {"&Extra", "X"}});
        // One radio is reached as the option's name, a colon and the choice's value. Switching off
        // X alone leaves ?Pay within reach, so the refusal of "&Extra" is about the choice and not
        // the control.
        w.window().control("?Pay:X").disable();
        w.dropList("?Kind", kind, {"Salary", "Hourly"});
        // The last argument lets the user type a value that is not listed, which is why "Anything"
        // passes here while "Piecework" is refused on ?Kind.
        w.dropList("?Memo", memo, {"Standard"}, true);
        w.check("?Active", "&Active", active);
        w.entry("?Locked", b).readonly();
        auto& list = w.add(ControlType::List, "?List");
        list.columns = {{"Code"}, {"Name"}};
        // Events count rows and columns from 1, so this list takes rows 1 to 3 and headers 1 and
        // 2.
        list.rows.assign(3, ListRow{Cell{"1"}, Cell{"One"}});
        list.dropId = "EmpList";
        // Puts the list in the middle of an edit with no user action, at row 2, column 1. The cell
        // cases differ from that in one number each: (1, 1) misses the row, (2, 2) misses the
        // column.
        list.editRow = 2;
        list.editColumn = 1;
        // One row, so that cell (1, 1) exists and is refused because no edit is under way here. No
        // dropId is set either, so an id that ?List takes is refused on this list.
        w.add(ControlType::List, "?Other").rows.assign(1, ListRow{Cell{"x"}});
        w.onKey(Key::F5, [] {});
        // The hooks watch without changing the outcome: the empty second argument ties them to no
        // one control, and Proceed lets the window go on with its own handling.
        for (auto kind : {EventKind::Accepted, EventKind::Selected, EventKind::NewSelection, EventKind::AlertKey,
                          EventKind::Typed, EventKind::EditCell, EventKind::HeaderPressed, EventKind::Drop,
                          EventKind::Timer, EventKind::Private})
            w.before(kind, {}, [this](const UiEvent& e) {
                handled.push_back(e);
                return Proceed;
            });
    }
    std::string a, b, pay = "W", kind = "Salary", memo;
    bool active = false;
    std::vector<UiEvent> handled;
    // Declared last so that the variables the controls are bound to, and the vector the hooks
    // fill, exist before the window and outlive it.
    WindowManager w;
};

struct Forged {
    const char* what;
    UiEvent event;
    bool refused;
};

// Without a text the event carries no value at all, which is not the same as an empty one. A
// button passes that way and is refused once a text comes with it.
UiEvent forgedAccept(std::string control, std::optional<std::string> text = {})
{
    return {.kind = EventKind::Accepted, .control = std::move(control), .text = std::move(text)};
}
// For a sheet the row is the number of the tab: row 2 of ?Sheet is Taxes.
UiEvent forgedSelection(std::string control, int row) { return {.kind = EventKind::NewSelection, .control = std::move(control), .row = row}; }
UiEvent forgedKey(Key k, std::string control = {}) { return {.kind = EventKind::AlertKey, .control = std::move(control), .key = k}; }
// Text and key are the same for each cell event, so the control, row and column alone decide the
// answer.
UiEvent forgedCell(std::string control, int row, int column)
{
    return {.kind = EventKind::EditCell, .control = std::move(control), .text = "x", .key = Key::Tab, .row = row, .column = column};
}
UiEvent forgedHeader(int column) { return {.kind = EventKind::HeaderPressed, .control = "?List", .column = column}; }
UiEvent forgedDrop(std::string control, std::string id, int row, std::vector<std::string> files = {})
{
    return {.kind = EventKind::Drop, .control = std::move(control), .row = row, .dragId = std::move(id), .files = std::move(files)};
}

TEST(Admission, ForgedEventsAreRefusedAndWhatAUserCanDoPasses)
{
    // Most refused cases have a neighbour that passes, so a check that refused everything would
    // fail too. Row 0 depends on the kind of event: as a selection it is refused, as a drop it
    // means below the rows and passes.
    const Forged cases[] = {
        // Controls the user cannot reach.
        {"no such control", forgedAccept("?Nope"), true},
        {"a control named by its text, not its use", forgedAccept("&Go"), true},
        {"an event with no control", forgedAccept(""), true},
        {"hidden button", forgedAccept("?Hidden"), true},
        {"disabled button", forgedAccept("?Off"), true},
        {"field on another tab", forgedAccept("?B", "x"), true},
        {"focus into another tab", {.kind = EventKind::Selected, .control = "?B"}, true},
        {"field in a disabled group", forgedAccept("?InDisabled", "x"), true},
        {"alert key in a hidden control", forgedKey(Key::F5, "?Hidden"), true},
        {"button", forgedAccept("?Go"), false},
        {"field on the shown tab", forgedAccept("?A", "x"), false},
        {"focus into the shown tab", {.kind = EventKind::Selected, .control = "?A"}, false},
        // Tabs.
        {"hidden tab", forgedSelection("?Sheet", 3), true},
        {"tab past the last", forgedSelection("?Sheet", 4), true},
        {"tab 0", forgedSelection("?Sheet", 0), true},
        {"another shown tab", forgedSelection("?Sheet", 2), false},
        // Values.
        {"unknown radio", forgedAccept("?Pay", "Q"), true},
        {"disabled radio", forgedAccept("?Pay", "&Extra"), true},
        {"radio by its text", forgedAccept("?Pay", "&Monthly"), false},
        {"radio by its value", forgedAccept("?Pay", "W"), false},
        {"radio chosen as a selection", {.kind = EventKind::NewSelection, .control = "?Pay", .text = "M"}, false},
        {"drop list value not a choice", forgedAccept("?Kind", "Piecework"), true},
        {"drop list choice", forgedAccept("?Kind", "Hourly"), false},
        {"combo takes typed text", forgedAccept("?Memo", "Anything"), false},
        {"check value neither on nor off", forgedAccept("?Active", "maybe"), true},
        {"check set", forgedAccept("?Active", "1"), false},
        {"text into a button", forgedAccept("?Go", "x"), true},
        {"text into a list", forgedAccept("?List", "x"), true},
        {"text into a read-only field", forgedAccept("?Locked", "x"), true},
        {"selection in a button", forgedSelection("?Go", 1), true},
        // List rows, columns and the locator.
        {"row past the last", forgedSelection("?List", 4), true},
        {"row 0", forgedSelection("?List", 0), true},
        {"negative row", forgedSelection("?List", -1), true},
        {"last row", forgedSelection("?List", 3), false},
        {"header past the last column", forgedHeader(3), true},
        {"header 0", forgedHeader(0), true},
        {"header", forgedHeader(2), false},
        {"locator typed into a button", {.kind = EventKind::Typed, .control = "?Go", .text = "a"}, true},
        {"locator with nothing typed", {.kind = EventKind::Typed, .control = "?List"}, true},
        {"locator", {.kind = EventKind::Typed, .control = "?List", .text = "a"}, false},
        // Editing in place.
        {"cell of a list not being edited", forgedCell("?Other", 1, 1), true},
        {"cell off the edited row", forgedCell("?List", 1, 1), true},
        {"cell off the edited column", forgedCell("?List", 2, 2), true},
        {"the edited cell", forgedCell("?List", 2, 1), false},
        // Keys.
        {"key the window does not listen for", forgedKey(Key::F6), true},
        {"key the window listens for", forgedKey(Key::F5), false},
        {"standard key", forgedKey(Key::Tab, "?A"), false},
        // Drops.
        {"drop on a control taking none", forgedDrop("?Other", "EmpList", 1), true},
        {"drop of another drag id", forgedDrop("?List", "Other", 1), true},
        {"files where no files are taken", forgedDrop("?List", "~FILE", 1, {"/tmp/a.pdf"}), true},
        {"drop past the last row", forgedDrop("?List", "EmpList", 4), true},
        {"drop from a list carrying files", forgedDrop("?List", "EmpList", 1, {"/tmp/a.pdf"}), true},
        {"drop on a row", forgedDrop("?List", "EmpList", 3), false},
        {"drop below the rows", forgedDrop("?List", "EmpList", 0), false},
        // The window's own events are not the Ui's to send.
        {"timer", {.kind = EventKind::Timer}, true},
        {"private event", {.kind = EventKind::Private, .privateId = windowOpenedEvent}, true},
        {"open-window event", {.kind = EventKind::OpenWindow}, true},
    };
    for (auto& k : cases) {
        SCOPED_TRACE(k.what);
        // A new company and window for each case, since an event that passes changes the window:
        // after tab 2 is chosen, ?A could no longer be reached by the cases that follow.
        SampleCompany c;
        AdmissionWindow win(c);
        // Opening posts a private event of its own, which the hooks collect like any other.
        // Clearing at that point leaves just what the case sent, so the count of 1 below holds.
        win.w.onPrivate(windowOpenedEvent, [&] { win.handled.clear(); });   // what opening posts is not the test's
        c.ui.on("Admit").send(k.event).close();
        win.w.run();
        // Each case reports on its own: no ASSERT here, which would end the whole table.
        if (k.refused) {
            EXPECT_EQ(c.ui.refusals.size(), 1u);
            EXPECT_TRUE(win.handled.empty());
            // EXPECT goes on after a failure, so the size is tested again before the first element
            // is read.
            if (c.ui.refusals.size() == 1) {
                EXPECT_EQ(c.ui.refusals[0].event.kind, k.event.kind);
                EXPECT_EQ(c.ui.refusals[0].event.control, k.event.control);
                EXPECT_FALSE(c.ui.refusals[0].reason.empty());
            }
        } else {
            for (auto& r : c.ui.refusals)
                ADD_FAILURE() << "refused: " << r.reason;
            EXPECT_EQ(win.handled.size(), 1u);
            if (win.handled.size() == 1) {
                EXPECT_EQ(win.handled[0].kind, k.event.kind);
            }
        }
    }
}

TEST(Admission, ARefusedEventChangesNothingAndTheWindowGoesOn)
{
    SampleCompany c;
    AdmissionWindow win(c);
    c.ui.on("Admit")
        .send(forgedAccept("?Kind", "Piecework"))
        .send(forgedSelection("?List", 9))
        .send(forgedAccept("?B", "forged"))
        .check([&](Window& w) {
            // Nothing of the three events got through: the kind is still its first value, ?B on
            // the unselected tab is still empty, no row is selected (0), and the focus is where
            // the window put it.
            EXPECT_EQ(win.kind, "Salary");
            EXPECT_EQ(win.b, "");
            EXPECT_EQ(w.control("?List").selected, 0);
            EXPECT_EQ(w.focus(), "?A");
        })
        .choose("?Kind", "Hourly")
        .close();
    win.w.run();
    EXPECT_EQ(c.ui.refusals.size(), 3u);
    EXPECT_EQ(win.kind, "Hourly");
    // A refused event is not handled as a bad entry by the user, so it makes no beep. The entry
    // test in Controls_test.cpp counts one beep for "2.5" typed into a whole number.
    EXPECT_EQ(c.ui.beeps, 0);
}

TEST(Admission, AScriptedActionTheWindowRefusesFailsTheTest)
{
    SampleCompany c;
    AdmissionWindow win(c);
    // choose() acts for a user and throws when the window refuses, whereas send() passes the event
    // on raw and leaves the refusal in c.ui.refusals. That is why the list is expected to be empty
    // at the end.
    c.ui.on("Admit").choose("?Kind", "Piecework").close();
    try {
        win.w.run();
        ADD_FAILURE() << "the refused action did not fail the script";
    } catch (const ScriptError& e) {
        // The refusal itself, not the actions it left undone.
        EXPECT_NE(std::string(e.what()).find("\"Piecework\" is not a choice of ?Kind"), std::string::npos) << e.what();
    }
    EXPECT_TRUE(c.ui.refusals.empty());
}

} // namespace
} // namespace tespr::test
