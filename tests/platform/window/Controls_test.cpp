// Controls as data: what each kind takes from the user, tabs and groups, drops, dialogs, and windows that
// override the standard operations.
#include <gtest/gtest.h>

#include "tests/platform/window/SampleWindows.h"

namespace tespr::test {
namespace {

TEST(Controls, EachKindTakesInputByItsRules)
{
    SampleCompany c;
    WindowManager w(c.s, "TestForm", "Test");
    bool active = false;
    std::string pay = "W", kind = "Salary", memo;
    // The controls write into these variables as input is accepted, so they can be compared once
    // the window has run.
    Str<10> code;
    Str<30> name;
    int count = 0;
    w.check("?Active", "&Active", active);
    w.option("?Pay", "Pay", pay, {{"&Weekly", "W"}, {"&Monthly", "M"}});
    w.dropList("?Kind", kind, {"Salary", "Hourly"});
    w.dropList("?Memo", memo, {"Standard"}, true);
    w.entry("?Code", code).upper();
    w.entry("?Name", name).capitalise();
    w.spin("?Count", count);
    c.ui.on("TestForm")
        .choose("?Active", "1")
        .choose("?Pay", "&Monthly")
        .choose("?Kind", "Hourly")
        .choose("?Memo", "Anything typed")
        .type("?Code", "ab-12")
        .type("?Name", "mc donald o'neil-smith")
        .type("?Count", "2.5")                      // not whole: refused
        .type("?Count", "3")
        .close();
    w.run();
    EXPECT_TRUE(active);
    EXPECT_EQ(pay, "M");
    EXPECT_EQ(kind, "Hourly");
    EXPECT_EQ(memo, "Anything typed");
    EXPECT_EQ(code, "AB-12");
    // A letter is raised at the start and after a space or a hyphen, but not after an apostrophe,
    // hence O'neil.
    EXPECT_EQ(name, "Mc Donald O'neil-Smith");
    EXPECT_EQ(count, 3);
    // The one beep is for "2.5"; the 3 typed after it is taken, so a refused entry does not block
    // the field.
    EXPECT_EQ(c.ui.beeps, 1);
}

TEST(Controls, PicturesConvertThroughTheHook)
{
    SampleCompany c;
    // The converter is shared by the whole program, so the present one is kept here and put back
    // below. Until then only EXPECT is used: an ASSERT would return early and leave the test's
    // converter in place for other tests.
    const PictureConverter pictures = pictureConverter();
    // A converter that writes the picture in front of the value, so a test can see which picture
    // was used: 1.5 with @n6.2 shows as "@n6.2:1.5". Reading back demands the same prefix and
    // otherwise returns nullopt, which the field reports as not accepted.
    setPictureConverter({[](std::string_view v, std::string_view pic) { return std::string(pic) + ":" + std::string(v); },
                         [](std::string_view t, std::string_view pic) -> std::optional<std::string> {
                             auto prefix = std::string(pic) + ":";
                             if (t.substr(0, prefix.size()) != prefix)
                                 return std::nullopt;
                             return std::string(t.substr(prefix.size()));
                         }});
    Decimal rate("1.5");
    WindowManager w(c.s, "TestForm", "Test");
    auto& field = w.entry("?Rate", rate, "@n6.2");
    EXPECT_EQ(field.display(), "@n6.2:1.5");
    EXPECT_TRUE(field.accept("@n6.2:2.25"));
    EXPECT_FALSE(field.accept("2.25"));
    field.withPicture("@n$9.2");                   // changed at run time
    // The value is still 2.25 after the refused text, and the new picture applies from the next
    // display.
    EXPECT_EQ(field.display(), "@n$9.2:2.25");
    setPictureConverter(pictures);
    EXPECT_EQ(rate, Decimal("2.25"));
}

TEST(Controls, PicturesShowAndReadBackBoundValues)
{
    SampleCompany c;
    Decimal pay("1234.5");
    Date day = Date::fromYmd(2026, 3, 2);
    Str<11> ssn{"123456789"};
    WindowManager w(c.s, "TestForm", "Test");
    auto& payField = w.entry("?Pay", pay, "@n$12.2");
    auto& dayField = w.entry("?Day", day, "@d02");
    auto& ssnField = w.entry("?SSN", ssn, "@p###-##-####p");
    // The text is padded on the left to the picture's width of 12: nine characters after three
    // spaces.
    EXPECT_EQ(payField.display(), "   $1,234.50");
    EXPECT_EQ(dayField.display(), "03/02/2026");
    EXPECT_EQ(ssnField.display(), "123-45-6789");
    // Text is read back without needing the exact shape of the picture: the dollar sign may be
    // left out and the year may have two digits. Of the social security number the digits are
    // stored without the hyphens.
    EXPECT_TRUE(payField.accept("2,000.25"));
    EXPECT_TRUE(dayField.accept("4/15/26"));
    EXPECT_TRUE(ssnField.accept("987-65-4321"));
    EXPECT_EQ(pay, Decimal("2000.25"));
    EXPECT_EQ(day, Date::fromYmd(2026, 4, 15));
    EXPECT_EQ(ssn, "987654321");
    EXPECT_FALSE(dayField.accept("13/45/26"));      // not a date: the field keeps its value
    EXPECT_EQ(day, Date::fromYmd(2026, 4, 15));
}

TEST(Controls, OnlyTheSelectedTabAndShownGroupsCanBeReached)
{
    SampleCompany c;
    WindowManager w(c.s, "TestForm", "Test");
    std::string a, b, g;
    auto& sheet = w.sheet("?Sheet");
    w.window().inside(&w.tab(sheet, "General"));
    w.entry("?A", a);
    w.window().inside(&w.tab(sheet, "Taxes"));
    w.entry("?B", b);
    w.window().inside(&w.group("Hidden").hide());
    w.entry("?G", g);
    w.window().inside(nullptr);

    // General is the tab shown at first, so typing into ?B, which lies on Taxes, is an action no
    // user could do and the script fails.
    c.ui.on("TestForm").type("?B", "x");
    EXPECT_THROW(w.run(), ScriptError);

    // A second window, because the first was left by an exception. This time the script brings
    // Taxes forward before it types, which is what puts ?B within reach.
    WindowManager again(c.s, "TestForm", "Test");
    auto& sheet2 = again.sheet("?Sheet");
    again.tab(sheet2, "General");
    again.window().inside(&again.tab(sheet2, "Taxes"));
    again.entry("?B", b);
    c.ui.on("TestForm").choose("?Sheet", "Taxes").type("?B", "x").close();
    again.run();
    EXPECT_EQ(b, "x");
    EXPECT_EQ(again.window().control("?Sheet").selected, 2);
}

TEST(Controls, AFieldLeftOnAnotherTabGivesTheFocusToTheSheet)
{
    SampleCompany c;
    WindowManager w(c.s, "TestForm", "Test");
    std::string a, b;
    auto& sheet = w.sheet("?Sheet");
    w.window().inside(&w.tab(sheet, "General"));
    w.entry("?A", a);
    w.window().inside(&w.tab(sheet, "Taxes"));
    w.entry("?B", b);
    w.window().inside(nullptr);
    // Gives F1 something to show, so that the test can tell whether the key got through while the
    // focus is on the sheet.
    w.help("html/Test.htm");
    c.ui.on("TestForm")
        .choose("?Sheet", "General")             // the focus is on this tab already: it stays
        .expectFocus("?A")
        .choose("?Sheet", "Taxes")
        .expectFocus("?Sheet")
        .key(Key::F1)                            // a key still reaches the window
        .close();
    w.run();
    EXPECT_EQ(c.ui.help, (std::vector<std::string>{"html/Test.htm"}));
}

// The clerk is told why OK did nothing, on the tab of the field at fault.
TEST(Controls, OkPassBringsTheTabOfARefusedFieldForwardAndSkipsHiddenGroups)
{
    SampleCompany c;
    WindowManager w(c.s, "TestForm", "Test");
    std::string a, b, g;
    auto& sheet = w.sheet("?Sheet");
    w.window().inside(&w.tab(sheet, "General"));
    w.entry("?A", a);
    w.window().inside(&w.tab(sheet, "Taxes"));
    w.entry("?B", b).require();
    w.window().inside(&w.group("Hidden").hide());
    // Required and left empty, but in a hidden group. If the OK pass looked at it, the second OK
    // could not complete, since nobody can fill it in.
    w.entry("?G", g).require();
    w.window().inside(nullptr);
    w.button("?OK", "&OK");
    c.ui.expectMessage("Required Field", "Please enter a value here; the record cannot be saved without it.");
    // The first OK stops at ?B, brings its tab forward and leaves the window open; the second
    // finds the field filled and closes it. One message is expected because one field is at fault.
    c.ui.on("TestForm")
        .press("&OK")
        .expectFocus("?B")
        .check([](Window& win) { EXPECT_EQ(win.control("?Sheet").selected, 2); })
        .type("?B", "x")
        .press("&OK");
    EXPECT_EQ(w.run(), RequestCompleted);
    c.ui.done();
}

TEST(Controls, DropsReachTheListWithTheDragIdRowAndFiles)
{
    SampleCompany c;
    WindowManager w(c.s, "TestForm", "Test");
    auto& list = w.add(ControlType::List, "?Employees");
    // Several drag ids may be listed, split by commas. ~FILE is the one that lets files be
    // dropped.
    list.dropId = "EmpList, ~FILE";
    list.rows.assign(3, ListRow{Cell{"row"}});
    std::vector<std::string> got;
    w.onDrop("?Employees", [&](const UiEvent& e) {
        // Row 0 in the second drop means below the rows, so the handler must be ready for a drop
        // that points at no row.
        got.push_back(e.dragId + "@" + std::to_string(e.row) + (e.files.empty() ? "" : " " + e.files[0]));
    });
    c.ui.on("TestForm").drop("?Employees", "EmpList", 3).drop("?Employees", "~FILE", 0, {"/tmp/a.pdf"}).close();
    w.run();
    EXPECT_EQ(got, (std::vector<std::string>{"EmpList@3", "~FILE@0 /tmp/a.pdf"}));

    WindowManager again(c.s, "TestForm", "Test");
    again.add(ControlType::List, "?Employees").dropId = "EmpList";
    c.ui.on("TestForm").drop("?Employees", "Other", 1);
    EXPECT_THROW(again.run(), ScriptError);
}

TEST(Controls, FileDialogMovesTheCurrentFolderUnlessItKeepsIt)
{
    SampleCompany c;
    auto start = c.s.currentFolder;
    const std::string chosen = (std::filesystem::path(c.s.DATAPATH) / "formats" / "check.rpt").string();
    c.ui.answerFile(chosen);
    // With keepFolder the chosen path is returned but the session's current folder stays as it
    // was. The same choice without it, further down, moves the session to the folder of the chosen
    // file.
    EXPECT_EQ(chooseFile(c.s, {.title = "Select a Check Format", .keepFolder = true}), chosen);
    EXPECT_EQ(c.s.currentFolder, start);
    c.ui.answerFile(chosen);
    chooseFile(c.s, {.title = "Select a Check Format"});
    EXPECT_EQ(c.s.currentFolder, std::filesystem::path(c.s.DATAPATH) / "formats");
    // No answer stands for a cancelled dialog, and the caller gets an empty result instead of a
    // path.
    c.ui.answerFile(std::nullopt);
    EXPECT_FALSE(chooseFile(c.s, {.title = "Select"}));
    EXPECT_EQ(c.ui.log.back(), "file dialog Select");
}

// A window that overrides the standard operations, as a window's own manager does.
struct Traced : WindowManager {
    // The base is constructed before trace_ is bound, and a virtual call made during that time
    // would not reach these overrides, so nothing is noted until the window runs.
    Traced(Session& s, std::vector<std::string>& trace) : WindowManager(s, "TestForm", "Test"), trace_(trace)
    {
        button("?Go", "&Go");
    }
    // Each override notes its name before it calls the base, so the trace shows the order in which
    // operations start, even where one is called from within another.
    bool init() override { trace_.push_back("init"); return WindowManager::init(); }
    void open() override { trace_.push_back("open"); WindowManager::open(); }
    void setAlerts() override { trace_.push_back("alerts"); WindowManager::setAlerts(); }
    void kill() override { trace_.push_back("kill"); WindowManager::kill(); }
    Reply takeAccepted(const UiEvent& e) override
    {
        trace_.push_back("accepted " + e.control);
        // Asks for the close before the standard handling of the button, which still runs
        // afterwards. The window ends with this response, and kill is noted last.
        if (e.control == "?Go")
            close(RequestCompleted);
        return WindowManager::takeAccepted(e);
    }
    Reply takeNewSelection(const UiEvent& e) override { trace_.push_back("new selection"); return WindowManager::takeNewSelection(e); }
    std::vector<std::string>& trace_;
};

TEST(Controls, OverriddenOperationsRunInTheirOrder)
{
    SampleCompany c;
    std::vector<std::string> trace;
    Traced w(c.s, trace);
    c.ui.on("TestForm").press("&Go");
    EXPECT_EQ(w.run(), RequestCompleted);
    // The response is both returned by run() and left in the session.
    EXPECT_EQ(c.s.GLOBALRESPONSE, RequestCompleted);
    EXPECT_EQ(trace, (std::vector<std::string>{"init", "open", "alerts", "accepted ?Go", "kill"}));
}

} // namespace
} // namespace tespr::test
