// Sorting lists by their column headers: the order expression and header marks each click gives, what
// cannot be sorted, sorting in memory, a browse re-reading in the new order, and the kept order.
#include <unistd.h>

#include <filesystem>

#include <gtest/gtest.h>

#include "core/library/Library.h"
#include "core/library/Windows.h"
#include "platform/session/Session.h"
#include "platform/window/Browse.h"
#include "platform/window/ListRows.h"
#include "platform/window/ScriptUi.h"
#include "tests/platform/window/MemoryTable.h"

namespace tespr {
namespace {

// Remembers every order it is handed.
class RecordingSorter : public SortHeaderClass {
public:
    using SortHeaderClass::SortHeaderClass;
    void SetSortOrder(const std::string& expression) override { orders.push_back(expression); }
    std::vector<std::string> orders;
};

struct StateList : ::testing::Test {
    StateList()
    {
        list.columns = {ListColumn{"State", 40, "@s2", true, false, "PRS:STATEID"},
                        ListColumn{"Name", 80, "", true, false, "PRS:STATENAME"},
                        ListColumn{"Rate", 40, "@n7.2", true, false, "PRS:RATE"},
                        ListColumn{"Taxed", 20, "", true, false, ""}};
    }
    std::vector<std::string> headers() const
    {
        std::vector<std::string> out;
        for (auto& c : list.columns)
            out.push_back(c.header);
        return out;
    }
    bool click(SortHeaderClass& h, int column, Modifiers m = {})
    {
        return h.TakeEvent(UiEvent{.kind = EventKind::HeaderPressed, .control = list.use, .modifiers = m,
                                   .column = column});
    }
    Session s;
    WindowManager w{s, "BrowsePRState", "States"};
    Control& list = w.add(ControlType::List, "?Browse:1");
};

constexpr Modifiers ctrl{.ctrl = true};
constexpr Modifiers shift{.shift = true};

TEST_F(StateList, ClicksBuildTheOrderAndMarkTheHeaders)
{
    RecordingSorter h(w);
    EXPECT_FALSE(click(h, 2));          // not initialised yet
    h.Init(list, SortHeaderClass::View{{"PRS:StateID", "PRS:StateName", "PRS:Rate"}});
    struct Step {
        int column;
        Modifiers m;
        const char* expression;
        std::vector<std::string> headers;
    };
    const std::vector<Step> steps = {
        {2, {}, "+UPPER(PRS:STATENAME)", {"State", "Name[+]", "Rate", "Taxed"}},
        {2, {}, "-UPPER(PRS:STATENAME)", {"State", "Name[-]", "Rate", "Taxed"}},
        {2, {}, "+UPPER(PRS:STATENAME)", {"State", "Name[+]", "Rate", "Taxed"}},
        {2, {}, "-UPPER(PRS:STATENAME)", {"State", "Name[-]", "Rate", "Taxed"}},
        {1, ctrl, "-UPPER(PRS:STATENAME),+UPPER(PRS:STATEID)", {"State[+2]", "Name[-1]", "Rate", "Taxed"}},
        {1, ctrl, "-UPPER(PRS:STATENAME),-UPPER(PRS:STATEID)", {"State[-2]", "Name[-1]", "Rate", "Taxed"}},
        {1, shift, "", {"State", "Name", "Rate", "Taxed"}},
        // The column shift-clicked counts as sorted: a plain click right after reverses it.
        {1, {}, "-UPPER(PRS:STATEID)", {"State[-]", "Name", "Rate", "Taxed"}},
        // A number column is ordered as it is, never through UPPER.
        {3, {}, "+PRS:RATE", {"State", "Name", "Rate[+]", "Taxed"}},
    };
    for (std::size_t i = 0; i < steps.size(); ++i) {
        SCOPED_TRACE(i);
        auto& step = steps[i];
        EXPECT_TRUE(click(h, step.column, step.m));
        ASSERT_FALSE(h.orders.empty());
        EXPECT_EQ(h.orders.back(), step.expression);
        EXPECT_EQ(headers(), step.headers);
    }

    // A computed column (no field of the view) and a click on another list do nothing.
    const auto handed = h.orders.size();
    EXPECT_TRUE(click(h, 4));
    EXPECT_FALSE(h.TakeEvent(UiEvent{.kind = EventKind::HeaderPressed, .control = "?Other", .column = 1}));
    EXPECT_EQ(h.orders.size(), handed);
    EXPECT_EQ(headers()[2], "Rate[+]");

    h.ClearOrder();
    EXPECT_EQ(headers(), (std::vector<std::string>{"State", "Name", "Rate", "Taxed"}));
    EXPECT_EQ(h.sortColumn(), 0);
}

TEST_F(StateList, ViewRulesSortabilityAndCase)
{
    RecordingSorter h(w);
    h.Init(list, SortHeaderClass::View{{"PRS:STATENAME"}, /*caseSensitive=*/true});
    click(h, 1);                        // not a field of the view
    EXPECT_TRUE(h.orders.empty());
    click(h, 2);
    EXPECT_EQ(h.orders, (std::vector<std::string>{"+PRS:STATENAME"}));
}

// Refusing to reverse keeps the column ascending.
TEST_F(StateList, AColumnThatMayNotBeReversedStaysAscending)
{
    struct OneWay : RecordingSorter {
        using RecordingSorter::RecordingSorter;
        bool AllowDescending(const std::string&) override { return false; }
    } h(w);
    h.Init(list);
    click(h, 2);
    click(h, 2);
    EXPECT_EQ(h.orders, (std::vector<std::string>{"+UPPER(PRS:STATENAME)"}));
}

// A click beside the headers or on a column the list lacks leaves the order and its marks alone, also
// when later clicks add levels.
TEST_F(StateList, AClickOnNoColumnLeavesTheOrderAlone)
{
    RecordingSorter h(w);
    h.Init(list, SortHeaderClass::View{{"PRS:StateID", "PRS:StateName", "PRS:Rate"}});
    click(h, 2);
    click(h, 2);
    for (int column : {0, -1, 5, 99}) {
        EXPECT_TRUE(click(h, column));
        EXPECT_TRUE(click(h, column, ctrl));
        EXPECT_TRUE(click(h, column, shift));
    }
    EXPECT_EQ(h.orders, (std::vector<std::string>{"+UPPER(PRS:STATENAME)", "-UPPER(PRS:STATENAME)"}));
    EXPECT_EQ(h.sortColumn(), -2);
    click(h, 1, ctrl);
    EXPECT_EQ(h.orders.back(), "-UPPER(PRS:STATENAME),+UPPER(PRS:STATEID)");
    EXPECT_EQ(headers(), (std::vector<std::string>{"State[+2]", "Name[-1]", "Rate", "Taxed"}));
}

// A hand-filled list sorts its rows by value: numbers, dates and text without regard to case, in one or
// more levels; the highlighted row stays highlighted and the shading follows the rows shown.
TEST(HandFilledList, HeaderClicksSortTheRowsByValue)
{
    Session s;
    ScriptUi ui;
    s.setUi(ui);
    installWindowServices(s);
    windowSettings(s).greenbar = 111;
    WindowManager w(s, "DisplayRows", "Rows");
    ListRows rows(w, "?Rows", {{.header = "Code"}, {.header = "Amount", .picture = "@n-9.2"},
                               {.header = "Paid", .picture = "@d1"}, {.header = "", .sortable = false}});
    auto day = [](int y, int m, int d) { return std::int64_t(Date::fromYmd(y, m, d).dayNumber()); };
    rows.add({.values = {std::string("b"), Decimal("9.50"), day(2020, 1, 5), std::string("x")}});
    rows.add({.values = {std::string("C"), Decimal("-12.00"), day(2019, 12, 31), std::string("x")}});
    rows.add({.values = {std::string("a"), Decimal("100.00"), day(2019, 2, 1), std::string("x")}});
    rows.add({.values = {std::string("B"), Decimal("9.50"), day(2021, 7, 4), std::string("x")}});
    rows.show();
    rows.select(3);                    // "B"
    w.button("?Close", "Close", [&] { w.close(RequestCompleted); });

    auto column = [](Window& win, std::size_t c) {
        std::vector<std::string> out;
        for (auto& r : win.control("?Rows").rows)
            out.push_back(r[c].text);
        return out;
    };
    auto highlighted = [](Window& win) {
        auto& l = win.control("?Rows");
        return l.rows.at(std::size_t(l.selected - 1)).at(0).text;
    };
    using Texts = std::vector<std::string>;
    ui.on("DisplayRows")
        .header(2)
        .check([&](Window& win) {
            EXPECT_EQ(column(win, 1), (Texts{"   -12.00", "     9.50", "     9.50", "   100.00"}));
            EXPECT_EQ(highlighted(win), "B");
            EXPECT_EQ(win.control("?Rows").rows[0][0].colours.background, 111);
            EXPECT_EQ(win.control("?Rows").rows[1][0].colours.background, -1);
        })
        .header(3)
        .check([&](Window& win) {
            EXPECT_EQ(column(win, 2), (Texts{" 2/01/19", "12/31/19", " 1/05/20", " 7/04/21"}));
        })
        .header(1).header(1)
        .check([&](Window& win) { EXPECT_EQ(column(win, 0), (Texts{"C", "b", "B", "a"})); })
        .header(2, shift)
        .check([&](Window& win) { EXPECT_EQ(column(win, 0), (Texts{"b", "C", "a", "B"})); })
        // The shift-clicked column counts as sorted: a click reverses it, then the code is a second level.
        .header(2).header(1, ctrl)
        .check([&](Window& win) {
            EXPECT_EQ(column(win, 0), (Texts{"a", "b", "B", "C"}));
            EXPECT_EQ(win.control("?Rows").columns[1].header, "Amount[-1]");
            EXPECT_EQ(win.control("?Rows").columns[0].header, "Code[+2]");
            EXPECT_EQ(highlighted(win), "B");
        })
        .header(4)                     // not sortable
        .check([&](Window& win) { EXPECT_EQ(column(win, 0), (Texts{"a", "b", "B", "C"})); })
        .press("?Close");
    w.run();
    ui.done();
    EXPECT_EQ(rows.selected(), 3u);
}

TEST_F(StateList, AskedForItTheOrderIsKeptToTheNextOpening)
{
    auto folder = std::filesystem::temp_directory_path() / ("sortheader-" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder);
    s.currentFolder = folder;
    {
        RecordingSorter h(w);
        h.Remember("BrowsePRState");
        h.Init(list);
        click(h, 2);
        click(h, 2);
        click(h, 1, ctrl);
        h.Kill();
        EXPECT_EQ(headers()[1], "Name");
    }
    RecordingSorter again(w);
    again.Remember("BrowsePRState");
    again.Init(list);
    EXPECT_EQ(again.orders, (std::vector<std::string>{"-UPPER(PRS:STATENAME),+UPPER(PRS:STATEID)"}));
    EXPECT_EQ(headers()[0], "State[+2]");
    // By default nothing is kept.
    RecordingSorter plain(w);
    again.Kill();
    plain.Init(list);
    EXPECT_TRUE(plain.orders.empty());
    std::filesystem::remove_all(folder);
}

struct StateRow {
    RowId RecordID = 0;
    std::string StateID, StateName;
    friend bool operator==(const StateRow&, const StateRow&) = default;
};

// A table whose locator reads a blank column as the current order's first column, as a file's does.
struct OrderedStates : test::MemoryTable<StateRow> {
    using MemoryTable::MemoryTable;
    std::string current;
    void setOrder(const std::string& order) override
    {
        current = order;
        MemoryTable::setOrder(order);
    }
    std::optional<RowId> locate(const std::string& column, const std::string& prefix) override
    {
        return MemoryTable::locate(column.empty() ? current : column, prefix);
    }
};

// A state list with the library's services.
struct StateBrowse : ::testing::Test {
    StateBrowse()
    {
        s.setUi(ui);
        installWindowServices(s);
        // Only the expressions the headers should produce are known to the table.
        states.addOrder("+UPPER(ST:NAME)", [](const StateRow& r) { return r.StateName; });
    }
    BrowseClass& list()
    {
        w.emplace(s, "BrowsePRState", "States");
        auto& b = w->list(states, {BrowseColumn{"State", buffer.StateID}.as("ST:ID"),
                                  BrowseColumn{"Name", buffer.StateName}.as("ST:NAME")});
        b.records(states);
        return b;
    }
    Session s;
    ScriptUi ui;
    StateRow buffer;
    OrderedStates states{buffer, [](const StateRow& r) { return r.StateID; }};
    std::optional<BrowseWindow> w;     // made once the session has its services
};

// Its list sorts by header through its row source, a switch to another of its own orders forgets the
// header order, and its fields move by the navigator.
TEST_F(StateBrowse, HeaderOrderReReadsTheBrowse)
{
    states.addOrder("byName", [](const StateRow& r) { return r.StateName; });
    states.addOrder("-UPPER(ST:NAME)", [](const StateRow& r) { return std::string(1, char(255 - r.StateName[0])); });
    states.add({0, "AZ", "Arizona"});
    states.add({0, "CA", "California"});
    states.add({0, "NV", "Nevada"});
    auto& b = list();
    auto firstRow = [](Window& win) { return win.control("?Browse:1").rows.at(0).at(0).text; };
    ui.on("BrowsePRState")
        .header(2).header(2)
        .check([&](Window& win) {
            EXPECT_EQ(win.control("?Browse:1").columns[1].header, "Name[-]");
            EXPECT_EQ(firstRow(win), "NV");
        })
        .header(1, shift)
        .check([&](Window& win) {
            EXPECT_EQ(win.control("?Browse:1").columns[1].header, "Name");
            EXPECT_EQ(firstRow(win), "AZ");
        })
        .header(2).header(2)
        .call([&] { b.order("byName"); })
        .check([&](Window& win) { EXPECT_EQ(win.control("?Browse:1").columns[1].header, "Name"); })
        .focus("?Insert").key(Key::Right).expectFocus("?Change")
        .press("?Close");
    w->run();
    ui.done();
}

// The list's locator follows the header order's first column and returns to its own column with the
// browse's own order.
TEST_F(StateBrowse, LocatorFollowsTheHeaderOrder)
{
    states.addOrder("byCode", [](const StateRow& r) { return r.StateID; });
    states.add({0, "AZ", "Arizona"});
    states.add({0, "NE", "Alabama"});
    states.add({0, "NV", "Nevada"});
    list().stepLocator("byCode");
    auto located = [](Window& win) {
        auto& l = win.control("?Browse:1");
        return l.rows.at(std::size_t(l.selected - 1)).at(0).text;
    };
    ui.on("BrowsePRState")
        .locate("N")
        .check([&](Window& win) { EXPECT_EQ(located(win), "NE"); })
        .header(2)
        .locate("N")
        .check([&](Window& win) { EXPECT_EQ(located(win), "NV"); })    // Nevada: the first name from N
        .header(2, shift)
        .locate("N")
        .check([&](Window& win) { EXPECT_EQ(located(win), "NE"); })
        .press("?Close");
    w->run();
    ui.done();
}

TEST(WindowServices, FormsLeaveTheirOkButtonToTheUser)
{
    Session s;
    ScriptUi ui;
    s.setUi(ui);
    installWindowServices(s);
    std::string name, city;
    WindowManager w(s, "UpdatePRState", "State");
    w.entry("?Name", name);
    w.entry("?City", city);
    w.button("?OK", "&OK", [&] { w.close(RequestCompleted); });
    ui.on("UpdatePRState")
        .focus("?Name").key(Key::Enter).expectFocus("?City")
        .focus("?OK").key(Key::Right).expectFocus("?OK")
        .press("?OK");
    EXPECT_EQ(w.run(), RequestCompleted);
    ui.done();
}

} // namespace
} // namespace tespr
