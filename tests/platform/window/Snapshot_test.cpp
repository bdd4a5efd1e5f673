// Snapshots of a window: what a renderer draws from and a test asserts on.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include <nlohmann/json.hpp>

#include "platform/window/Snapshot.h"
#include "platform/window/SnapshotJson.h"
#include "tests/platform/window/SampleWindows.h"

namespace tespr::test {
namespace {

// Fails with the control's name instead of following a null pointer. The result points into the
// snapshot, which must therefore outlive it.
const ControlSnapshot& snapshotted(const WindowSnapshot& s, const std::string& use)
{
    auto* c = s.find(use);
    if (!c)
        throw std::logic_error("no control " + use + " in the snapshot");
    return *c;
}

TEST(Snapshot, ShowsValuesFlagsAndTheStructureARendererNeeds)
{
    SampleCompany c;
    Str<20> name{"Ann"};
    Decimal rate("1234.5");
    Str<8> code{"8810"};
    std::string pay = "M", state = "NV";
    bool active = true;
    WindowManager w(c.s, "Snap", "Snapshot");
    // A prompt is tied to the field built straight after it, so the order of the calls from here
    // on is part of what is tested.
    auto& namePrompt = w.prompt("&Name:");
    w.entry("?Name", name).require();
    auto& ratePrompt = w.prompt("&Rate:");
    auto& rateField = w.entry("?Rate", rate, "@n$12.2");
    w.prompt("&Code:");
    auto& codeField = w.entry("?Code", code).upper();
    // The linked field must exist before the button, because the link is made to the control
    // itself.
    w.button("?LookupCode", "...").linkTo(codeField);
    // This prompt is followed by another prompt and not by a field, so it ends up linked to
    // nothing.
    auto& description = w.prompt("Clerical", "?CodeDescription");
    // An explicit link wins over position: the control built next is a button, and the rate field
    // lies further back.
    auto& due = w.prompt("Amount &Due:", "?DuePrompt").linkTo(rateField);
    w.button("?Secret", "Secret").hide();
    auto& frame = w.group("Pay");
    // Controls built from here on go into the group until the container is changed or set to null.
    w.window().inside(&frame);
    // Builds a radio for each choice, named after the option and the stored value: ?Pay:W and
    // ?Pay:M. The variable holds M, so Monthly is the one that is on.
    w.option("?Pay", "Pay", pay, {{"&Weekly", "W"}, {"&Monthly", "M"}});
    w.check("?Active", "&Active", active);
    w.window().inside(nullptr);
    auto& sheet = w.sheet("?Sheet");
    auto& general = w.tab(sheet, "General");
    auto& taxes = w.tab(sheet, "Taxes");
    // Puts the state field on the second tab while the first is showing, so it exists in the
    // snapshot but cannot be reached.
    w.window().inside(&taxes);
    w.prompt("&State:");
    w.dropList("?State", state, {"CA", "NV"});
    w.window().inside(nullptr);
    auto& list = w.add(ControlType::List, "?Rows");
    list.columns = {{"Code", 20}, {"Name", 80}};
    list.rows = {{Cell{"CA"}, Cell{"California"}}, {Cell{"NV"}, Cell{"Nevada", {.text = 255}}}};
    list.selected = 2;

    std::optional<WindowSnapshot> first;
    // The first snapshot is taken before the name is typed and the tab changed. It is examined
    // after the run, so a snapshot that merely pointed at the window would show Bo and not Ann.
    c.ui.on("Snap")
        .check([&](Window& win) { first = snapshot(win); })
        .type("?Name", "Bo")
        .choose("?Sheet", "Taxes")
        .check([&](Window& win) {
            auto now = snapshot(win);
            EXPECT_EQ(snapshotted(now, "?Name").shown, "Bo");
            EXPECT_TRUE(snapshotted(now, "?State").reachable);
            // Control numbers count from 1 and follow the order of the vector, so a control's
            // index is its number less one.
            EXPECT_FALSE(now.controls[static_cast<std::size_t>(general.number - 1)].on);
            EXPECT_TRUE(now.controls[static_cast<std::size_t>(taxes.number - 1)].on);
        })
        .close();
    w.run();

    ASSERT_TRUE(first);
    const auto& s = *first;
    EXPECT_EQ(s.procedure, "Snap");
    EXPECT_EQ(s.caption, "Snapshot");
    EXPECT_EQ(s.focus, "?Name");
    EXPECT_NE(std::find(s.alerts.begin(), s.alerts.end(), Key::F1), s.alerts.end());
    ASSERT_EQ(s.controls.size(), w.window().controls().size());
    for (std::size_t i = 0; i < s.controls.size(); ++i)
        EXPECT_EQ(s.controls[i].number, static_cast<int>(i + 1));

    // Values as shown, and flags; the snapshot kept them after the window moved on.
    EXPECT_EQ(snapshotted(s, "?Name").shown, "Ann");
    EXPECT_TRUE(snapshotted(s, "?Name").required);
    EXPECT_TRUE(snapshotted(s, "?Name").editable);
    // The picture is twelve characters wide: $1,234.50 takes nine, leaving three blanks in front.
    EXPECT_EQ(snapshotted(s, "?Rate").shown, "   $1,234.50");
    EXPECT_EQ(snapshotted(s, "?Rate").picture, "@n$12.2");
    EXPECT_EQ(snapshotted(s, "?Code").textCase, Case::Upper);
    EXPECT_EQ(snapshotted(s, "?CodeDescription").text, "Clerical");
    EXPECT_TRUE(snapshotted(s, "?Secret").hidden);
    EXPECT_FALSE(snapshotted(s, "?Secret").reachable);
    EXPECT_TRUE(snapshotted(s, "?LookupCode").reachable);
    // A button can be reached without being a field to type in; the two flags are separate.
    EXPECT_FALSE(snapshotted(s, "?LookupCode").editable);

    // Prompts name the field built right after them unless linked; lookup buttons their field.
    const int nameNo = snapshotted(s, "?Name").number, rateNo = snapshotted(s, "?Rate").number, codeNo = snapshotted(s, "?Code").number;
    EXPECT_EQ(s.controls[static_cast<std::size_t>(namePrompt.number - 1)].linkedTo, nameNo);
    EXPECT_EQ(s.controls[static_cast<std::size_t>(ratePrompt.number - 1)].linkedTo, rateNo);
    EXPECT_EQ(snapshotted(s, "?LookupCode").linkedTo, codeNo);
    EXPECT_EQ(s.controls[static_cast<std::size_t>(description.number - 1)].linkedTo, 0);   // a prompt follows
    EXPECT_EQ(s.controls[static_cast<std::size_t>(due.number - 1)].linkedTo, rateNo);

    // Groups hold what they frame; an option its radios, one of them chosen; a sheet its tabs, one showing.
    const auto& group = s.controls[static_cast<std::size_t>(frame.number - 1)];
    // Children are direct ones: the group holds the option and the check box, while the radios
    // belong to the option.
    EXPECT_EQ(group.children, (std::vector<int>{snapshotted(s, "?Pay").number, snapshotted(s, "?Active").number}));
    EXPECT_EQ(snapshotted(s, "?Pay").children, (std::vector<int>{snapshotted(s, "?Pay:W").number, snapshotted(s, "?Pay:M").number}));
    EXPECT_FALSE(snapshotted(s, "?Pay:W").on);
    EXPECT_TRUE(snapshotted(s, "?Pay:M").on);
    EXPECT_EQ(snapshotted(s, "?Pay:M").text, "&Monthly");
    EXPECT_TRUE(snapshotted(s, "?Active").on);
    EXPECT_EQ(snapshotted(s, "?Sheet").children, (std::vector<int>{general.number, taxes.number}));
    // The selected tab counts from 1, like the selected row of a list.
    EXPECT_EQ(snapshotted(s, "?Sheet").selected, 1);
    EXPECT_TRUE(s.controls[static_cast<std::size_t>(general.number - 1)].on);
    EXPECT_FALSE(s.controls[static_cast<std::size_t>(taxes.number - 1)].on);
    EXPECT_EQ(snapshotted(s, "?State").parent, taxes.number);
    EXPECT_FALSE(snapshotted(s, "?State").reachable);                    // its tab is not showing
    EXPECT_EQ(snapshotted(s, "?State").shown, "NV");
    EXPECT_EQ(snapshotted(s, "?State").choices, (std::vector<std::string>{"CA", "NV"}));

    // Lists: columns, rows as shown with their colours, the current row.
    const auto& rows = snapshotted(s, "?Rows");
    ASSERT_EQ(rows.columns.size(), 2u);
    EXPECT_EQ(rows.columns[1].header, "Name");
    ASSERT_EQ(rows.rows.size(), 2u);
    EXPECT_EQ(rows.rows[1][1].text, "Nevada");
    EXPECT_EQ(rows.rows[1][1].colours.text, 255);
    EXPECT_EQ(rows.selected, 2);
}

TEST(Snapshot, ABrowseShowsItsPageAndWhichButtonsTheRequestOffers)
{
    SampleCompany c;
    c.data.states.add({.StateID = "CA", .StateName = "California", .WCID = "8810"});
    c.data.states.add({.StateID = "NV", .StateName = "Nevada", .WCID = "5403"});
    std::optional<WindowSnapshot> shown;
    // The snapshot is taken after NV is picked and kept for use when the window has closed, so the
    // current row is 2.
    c.ui.on("BrowseStates").pick("NV").check([&](Window& w) { shown = snapshot(w); }).press("Close");
    c.run(BrowseStates);
    ASSERT_TRUE(shown);
    const auto& list = snapshotted(*shown, "?Browse:1");
    ASSERT_EQ(list.rows.size(), 2u);
    EXPECT_EQ(list.rows[0][1].text, "California");
    EXPECT_EQ(list.rows[1][0].text, "NV");
    EXPECT_EQ(list.selected, 2);
    EXPECT_EQ(list.columns[2].header, "Work Code");
    // The browse was run without a request to select, so Select is hidden and Change is on offer.
    EXPECT_TRUE(snapshotted(*shown, "?Select").hidden);
    EXPECT_TRUE(snapshotted(*shown, "?Change").reachable);
    EXPECT_EQ(shown->helpFile, "html/SU_States.htm");
}

// A small window whose pieces the diff cases change.
struct DiffDesk {
    // These strings and the window come before list because build() uses them while list is being
    // set. The fields are tied to the strings, so assigning to name changes what the next snapshot
    // shows.
    std::string name = "Ann", state = "NV";
    WindowManager w;
    Control& list;
    explicit DiffDesk(Session& s) : w(s, "Diff", "Diff"), list(build())
    {
    }
    // Runs during construction, when list does not refer to anything yet, so it must not use that
    // member. It returns a control that belongs to the window.
    Control& build()
    {
        w.entry("?Name", name).withTip("Your name");
        w.button("?Go", "Go");
        auto& sheet = w.sheet("?Sheet");
        w.tab(sheet, "General", "?General");
        auto& taxes = w.tab(sheet, "Taxes", "?Taxes");
        w.window().inside(&taxes);
        w.dropList("?State", state, {"CA", "NV"});
        w.window().inside(nullptr);
        auto& l = w.add(ControlType::List, "?Rows");
        l.columns = {{"Code", 20}};
        l.rows = {{Cell{"CA"}}, {Cell{"NV"}}};
        l.selected = 1;
        return l;
    }
};

// Keeps the order of the snapshots, so a comparison checks the order of a diff as well as its
// contents.
std::vector<std::string> snapshotUses(const std::vector<ControlSnapshot>& cs)
{
    std::vector<std::string> out;
    for (auto& c : cs)
        out.push_back(c.use);
    return out;
}

TEST(Snapshot, ADiffNamesTheControlsThatChangedAndTheWindowFieldsThatMoved)
{
    // The expected changed and added controls are given by name, in control order. An empty
    // caption or focus means the diff must not mention it.
    struct Case {
        const char* what;
        std::function<void(DiffDesk&)> change;
        std::vector<std::string> changed;
        std::vector<std::string> added;
        std::optional<std::string> caption, focus;
    };
    const std::vector<Case> cases = {
        {"nothing", [](DiffDesk&) {}, {}, {}, {}, {}},
        {"a value", [](DiffDesk& d) { d.name = "Bo"; }, {"?Name"}, {}, {}, {}},
        {"a button hidden", [](DiffDesk& d) { d.w.window().control("?Go").hide(); }, {"?Go"}, {}, {}, {}},
        {"a row added", [](DiffDesk& d) { d.list.rows.push_back({Cell{"OR"}}); }, {"?Rows"}, {}, {}, {}},
        {"a cell's colour", [](DiffDesk& d) { d.list.rows[1][0].colours.text = 255; }, {"?Rows"}, {}, {}, {}},
        {"a cell's weight", [](DiffDesk& d) { d.list.rows[1][0].weight = 700; }, {"?Rows"}, {}, {}, {}},
        {"a tool tip", [](DiffDesk& d) { d.w.window().control("?Go").tip = "Go on"; }, {"?Go"}, {}, {}, {}},
        {"a tab made bold", [](DiffDesk& d) { d.w.window().control("?Taxes").weight = 700; }, {"?Taxes"}, {}, {}, {}},
        {"a sheet turned wizard", [](DiffDesk& d) { d.w.window().control("?Sheet").wizard = true; }, {"?Sheet"}, {},
         {}, {}},
        {"a field masked", [](DiffDesk& d) { d.w.window().control("?Name").mask(); }, {"?Name"}, {}, {}, {}},
        {"the current row", [](DiffDesk& d) { d.list.selected = 2; }, {"?Rows"}, {}, {}, {}},
        // The other tab showing: both tabs flip, and the field on it becomes reachable.
        {"the tab showing", [](DiffDesk& d) { d.w.window().control("?Sheet").selected = 2; },
         {"?Sheet", "?General", "?Taxes", "?State"}, {}, {}, {}},
        {"the caption", [](DiffDesk& d) { d.w.window().caption = "Changed"; }, {}, {}, "Changed", {}},
        {"the focus", [](DiffDesk& d) { d.w.window().select("?Go"); }, {}, {}, {}, "?Go"},
        {"a control added", [](DiffDesk& d) { d.w.button("?More", "More"); }, {}, {"?More"}, {}, {}},
    };
    SampleCompany c;
    for (auto& k : cases) {
        SCOPED_TRACE(k.what);
        // A new desk for each case keeps one change from showing up in the next. The window is not
        // run; a snapshot can be taken of it as built.
        DiffDesk d(c.s);
        auto before = snapshot(d.w.window());
        k.change(d);
        auto after = snapshot(d.w.window());
        auto forward = diff(before, after);
        EXPECT_EQ(snapshotUses(forward.changed), k.changed);
        EXPECT_EQ(snapshotUses(forward.added), k.added);
        EXPECT_TRUE(forward.removed.empty());
        EXPECT_EQ(forward.caption, k.caption);
        EXPECT_EQ(forward.focus, k.focus);
        // No case touches the place, help file, font or alerts, so a mention of one would be a
        // false difference.
        EXPECT_FALSE(forward.at || forward.helpFile || forward.fontChanged || forward.alerts);
        // A diff is empty exactly when none of the four expectations is set, which is so for the
        // first case alone.
        EXPECT_EQ(forward.empty(), k.changed.empty() && k.added.empty() && !k.caption && !k.focus);
        // A changed control is carried whole, as it stands after the change, so a renderer can
        // replace its copy without merging fields.
        for (auto& changed : forward.changed)   // carried as they are now
            EXPECT_EQ(changed, after.controls[static_cast<std::size_t>(changed.number - 1)]);
        // Backwards, what was added is gone.
        auto back = diff(after, before);
        std::vector<int> gone;
        for (auto& a : forward.added)
            gone.push_back(a.number);
        EXPECT_EQ(back.removed, gone);
        EXPECT_EQ(snapshotUses(back.changed), k.changed);
    }
}

TEST(Snapshot, JsonCarriesTheSnapshotAndADiffOnlyWhatChanged)
{
    SampleCompany c;
    DiffDesk d(c.s);
    // A colour and a weight are set on one cell so the nested values can be told from defaults in
    // the JSON.
    d.list.rows[1][0].colours.text = 255;
    d.list.rows[1][0].weight = 700;
    auto before = snapshot(d.w.window());
    auto j = nlohmann::json::parse(toJson(before));
    EXPECT_EQ(j["procedure"], "Diff");
    // In a whole snapshot an unset font is written as null; in the diff below the key is left out
    // altogether.
    EXPECT_TRUE(j["font"].is_null());
    ASSERT_EQ(j["controls"].size(), before.controls.size());
    auto& name = j["controls"][0];
    EXPECT_EQ(name["type"], "Entry");
    EXPECT_EQ(name["use"], "?Name");
    EXPECT_EQ(name["shown"], "Ann");
    EXPECT_EQ(name["textCase"], "AsTyped");
    EXPECT_EQ(name["tip"], "Your name");
    auto& rows = j["controls"][static_cast<std::size_t>(d.list.number - 1)];
    EXPECT_EQ(rows["rows"][1][0]["text"], "NV");
    EXPECT_EQ(rows["rows"][1][0]["colours"]["text"], 255);
    EXPECT_EQ(rows["rows"][1][0]["weight"], 700);
    EXPECT_EQ(rows["columns"][0]["header"], "Code");
    EXPECT_EQ(j["controls"][static_cast<std::size_t>(before.find("?Sheet")->number - 1)]["children"].size(), 2u);
    // The state field sits on the Taxes tab while General is showing, so it is written out but
    // marked unreachable.
    EXPECT_EQ(j["controls"][static_cast<std::size_t>(before.find("?State")->number - 1)]["reachable"], false);

    // Three changes of different kinds: a control's value, the focus and the alerted keys. The
    // value goes under changed, while the other two have their own keys in the diff.
    d.name = "Bo";
    d.w.window().select("?Go");
    d.w.window().alert(Key::F10);
    auto jd = nlohmann::json::parse(toJson(diff(before, snapshot(d.w.window()))));
    EXPECT_EQ(jd["focus"], "?Go");
    EXPECT_EQ(jd["alerts"], nlohmann::json::array({"F10"}));
    EXPECT_FALSE(jd.contains("caption"));
    EXPECT_FALSE(jd.contains("font"));
    ASSERT_EQ(jd["changed"].size(), 1u);
    EXPECT_EQ(jd["changed"][0]["shown"], "Bo");
    // The lists of added and removed controls are written even when empty, unlike the caption and
    // the font, so a reader need not test for them.
    EXPECT_TRUE(jd["added"].empty());
    EXPECT_TRUE(jd["removed"].empty());
}

// A renderer in another process gets a password field's flag and its asterisks, never the password.
TEST(Snapshot, JsonCarriesTabWeightWizardAndMaskWithoutThePassword)
{
    SampleCompany c;
    DiffDesk d(c.s);
    // Six characters, which is why six asterisks are expected below.
    d.name = "s3cret";
    auto& win = d.w.window();
    win.control("?Name").mask();
    win.control("?Taxes").weight = 700;
    win.control("?Sheet").wizard = true;
    const std::string text = toJson(snapshot(win));
    // The whole text is searched, not just the shown value, so a password copied into another
    // property would be found too.
    EXPECT_EQ(text.find("s3cret"), std::string::npos);
    auto j = nlohmann::json::parse(text);
    // Finds the control's number on the live window and uses it less one as the index into the
    // JSON array.
    auto at = [&](const char* use) { return j["controls"][static_cast<std::size_t>(win.control(use).number - 1)]; };
    EXPECT_EQ(at("?Name")["masked"], true);
    EXPECT_EQ(at("?Name")["shown"], "******");
    EXPECT_EQ(at("?Go")["masked"], false);
    EXPECT_EQ(at("?Taxes")["weight"], 700);
    // The General tab was left alone, so 400 is the weight a tab has unless it is set.
    EXPECT_EQ(at("?General")["weight"], 400);
    EXPECT_EQ(at("?Sheet")["wizard"], true);

    auto before = snapshot(win);
    // Seven characters against six, so the asterisks differ too and the field counts as changed.
    // The diff must keep the password out just as the full snapshot does.
    d.name = "longer7";
    win.control("?Sheet").wizard = false;
    const std::string changed = toJson(diff(before, snapshot(win)));
    EXPECT_EQ(changed.find("longer7"), std::string::npos);
    auto jd = nlohmann::json::parse(changed);
    // The changed controls come in control order: the name field was built before the sheet.
    ASSERT_EQ(jd["changed"].size(), 2u);
    EXPECT_EQ(jd["changed"][0]["use"], "?Name");
    EXPECT_EQ(jd["changed"][1]["wizard"], false);
}

// A text that is not UTF-8 (a row written by another program, a cut left by older code) must not cost the
// clerk the window: its bad bytes go out as U+FFFD and every other text as it is.
TEST(Snapshot, JsonOfTextsThatAreNotUtf8ReplacesTheirBadBytes)
{
    SampleCompany c;
    DiffDesk d(c.s);
    auto before = snapshot(d.w.window());
    // C3 opens a two-byte character whose second byte is missing, so one replacement character is
    // expected at the end.
    d.name = "Caf\xC3";                         // the first byte of a character cut off
    // FF cannot occur in UTF-8, and E9 opens a longer character that the V does not continue. Each
    // becomes one U+FFFD and the letters beside them stay, giving four characters in all.
    d.list.rows[1][0].text = "\xFFN\xE9V";     // Windows-1252 bytes stored as they were
    // EB is followed by a space and so is replaced, with the space kept. C3 A9 is a whole
    // character and must come through unharmed, in the same text as the bad byte.
    d.w.window().caption = "Zo\xEB \xC3\xA9";
    auto after = snapshot(d.w.window());

    std::string whole, changed;
    // The conversion itself must not throw, for the full snapshot and for the diff alike; parsing
    // afterwards shows that the result is valid JSON.
    ASSERT_NO_THROW(whole = toJson(after));
    ASSERT_NO_THROW(changed = toJson(diff(before, after)));
    auto j = nlohmann::json::parse(whole);
    EXPECT_EQ(j["caption"], "Zo\uFFFD \u00E9");
    EXPECT_EQ(j["controls"][0]["shown"], "Caf\uFFFD");
    EXPECT_EQ(j["controls"][static_cast<std::size_t>(d.list.number - 1)]["rows"][1][0]["text"], "\uFFFDN\uFFFDV");
    // The row above had no bad bytes and has to read as before.
    EXPECT_EQ(j["controls"][static_cast<std::size_t>(d.list.number - 1)]["rows"][0][0]["text"], "CA");
    auto jd = nlohmann::json::parse(changed);
    EXPECT_EQ(jd["caption"], "Zo\uFFFD \u00E9");
    // The name field and the list are the two changed controls; the caption belongs to the window
    // and is not counted here.
    ASSERT_EQ(jd["changed"].size(), 2u);
    EXPECT_EQ(jd["changed"][0]["shown"], "Caf\uFFFD");
}

} // namespace
} // namespace tespr::test
