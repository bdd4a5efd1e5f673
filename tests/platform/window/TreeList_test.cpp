// The tree list: lines open by Ctrl+Right and their box and close by Ctrl+Left, children are read as a line
// opens, a rebuild opens again what was open and keeps the highlighted line, and the toolbar walks the tree.
#include <gtest/gtest.h>

#include <map>

#include "platform/session/Session.h"
#include "platform/window/ScriptUi.h"
#include "platform/window/Snapshot.h"
#include "platform/window/SnapshotJson.h"
#include "platform/window/TreeList.h"

namespace tespr {
namespace {

using Texts = std::vector<std::string>;
using Line = TreeList::Line;

// Packages and their items, as a window over two files would show them.
struct Tree : ::testing::Test {
    Tree()
    {
        s.setUi(ui);
        windowSettings(s).greenbar = 42;
        tree.toolbar();
        w.button("?Close", "Close", [this] { w.close(RequestCompleted); });
    }
    std::vector<Line> top() const
    {
        std::vector<Line> out{{.text = "Packages"}};
        for (auto& [key, items] : data)
            out.push_back({.text = "Package " + key, .level = 1, .key = key, .branch = true, .hasChildren = !items.empty()});
        return out;
    }
    // What the list shows: the text behind its indent and box.
    Texts shown() const
    {
        Texts out;
        for (auto& r : tree.control().rows) {
            const Cell& c = r.at(0);
            out.push_back(std::string(std::size_t(c.level) * 2, ' ') + (c.box == 1 ? "+ " : c.box == 2 ? "- " : "") + c.text);
        }
        return out;
    }
    std::string highlighted() const
    {
        auto n = tree.selected();
        return n ? tree.line(*n).text : "(none)";
    }

    std::map<std::string, Texts> data{{"A", {"a1", "a2"}}, {"B", {}}, {"C", {"c1"}}};
    int reads = 0;
    Session s;
    ScriptUi ui;
    WindowManager w{s, "Tree", "Tree"};
    TreeList tree{w, "?Tree", [this](const Line& parent) {
                      ++reads;
                      std::vector<Line> out;
                      for (auto& item : data[parent.key])
                          out.push_back({.text = item, .level = 2, .key = item});
                      return out;
                  }};
};

constexpr Modifiers ctrl{.ctrl = true};

TEST_F(Tree, CtrlKeysAndBoxesOpenAndCloseReadingChildrenOnlyWhenOpened)
{
    tree.load(top());
    EXPECT_EQ(shown(), (Texts{"Packages", "  + Package A", "  Package B", "  + Package C"}));
    EXPECT_EQ(reads, 0);

    ui.on("Tree")
        .pick("Package A").focus("?Tree").key(Key::Right, ctrl)
        .check([&](Window&) {
            EXPECT_EQ(shown(), (Texts{"Packages", "  - Package A", "    a1", "    a2", "  Package B", "  + Package C"}));
            EXPECT_EQ(highlighted(), "Package A");
        })
        // Right without Ctrl is the list's own key, not the tree's.
        .pick("Package C").key(Key::Right)
        .check([&](Window&) { EXPECT_EQ(reads, 1); })
        // A click on C's box opens C while the highlight moves there.
        .send(UiEvent{.kind = EventKind::AlertKey, .control = "?Tree", .key = Key::Right, .modifiers = ctrl, .row = 6})
        .check([&](Window&) { EXPECT_EQ(shown().back(), "    c1"); })
        // Ctrl+Left on an item closes its package and highlights the package.
        .pick("a2").key(Key::Left, ctrl)
        .check([&](Window&) {
            EXPECT_EQ(shown(), (Texts{"Packages", "  + Package A", "  Package B", "  - Package C", "    c1"}));
            EXPECT_EQ(highlighted(), "Package A");
        })
        .press("?Close");
    w.run();
    ui.done();
    EXPECT_TRUE(ui.refusals.empty());
    EXPECT_EQ(reads, 2);
    // Every other line shaded as the lists are.
    EXPECT_EQ(tree.control().rows[0][0].colours.background, 42);
    EXPECT_EQ(tree.control().rows[1][0].colours.background, -1);
}

TEST_F(Tree, HighlightStaysOnItsLineAsLinesComeAndGoAbove)
{
    tree.load(top());
    tree.select(3);    // Package C
    tree.open(1);
    EXPECT_EQ(highlighted(), "Package C");
    tree.close(1);
    EXPECT_EQ(highlighted(), "Package C");
    tree.open(1);
    tree.select(3);    // a2
    tree.close(1);
    EXPECT_EQ(highlighted(), "Package A");
}

TEST_F(Tree, RebuildOpensAgainWhatWasOpenAndKeepsTheHighlightedLine)
{
    tree.load(top());
    tree.open(1);
    tree.select(3);    // a2
    data["A"].push_back("a3");
    data["D"] = {"d1"};
    tree.load(top());
    EXPECT_EQ(shown(), (Texts{"Packages", "  - Package A", "    a1", "    a2", "    a3", "  Package B", "  + Package C",
                              "  + Package D"}));
    EXPECT_EQ(highlighted(), "a2");
    // A line gone from the tree leaves the first line highlighted.
    data["A"] = {"a1"};
    tree.load(top());
    EXPECT_EQ(highlighted(), "Packages");
    // Closed, it stays closed in the next rebuild.
    tree.close(1);
    tree.load(top());
    EXPECT_EQ(shown()[1], "  + Package A");
}

TEST_F(Tree, ToolbarWalksTheTree)
{
    tree.load(top());
    tree.openAll(0);
    ASSERT_EQ(shown(), (Texts{"Packages", "  - Package A", "    a1", "    a2", "  Package B", "  - Package C", "    c1"}));
    struct Case {
        std::size_t from;
        std::string button;
        std::string to;
    };
    const Case cases[] = {
        {0, "Next Parent", "Package A"},       {2, "Next Parent", "Package B"},
        {6, "Previous Parent", "Package C"},   {2, "Previous Parent", "Package A"},
        {2, "Next Sibling", "a2"},             {3, "Next Sibling", "a2"},     // not past its package
        {1, "Next Sibling", "Package B"},      {4, "Previous Sibling", "Package A"},
        {2, "Previous Sibling", "a1"},
    };
    auto& visit = ui.on("Tree");
    for (const auto& c : cases)
        visit.call([&] { tree.select(c.from); }).press(c.button).check([&](Window&) {
            EXPECT_EQ(highlighted(), c.to) << c.button << " from line " << c.from;
        });
    visit.call([&] { tree.close(1); tree.close(4); })
        .pick("Package A").press("Expand")
        .check([&](Window&) { EXPECT_EQ(highlighted(), "a1"); })
        .pick("Packages").press("Expand All").press("?Close");
    w.run();
    ui.done();
    EXPECT_EQ(shown().size(), 7u);
}

TEST_F(Tree, SnapshotCarriesIndentAndBoxToTheBrowser)
{
    tree.load(top());
    tree.open(1);
    const auto shot = snapshot(w.window());
    const auto* list = shot.find("?Tree");
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->rows[1][0].box, 2);
    EXPECT_EQ(list->rows[2][0].level, 2);
    const std::string json = toJson(shot);
    EXPECT_NE(json.find(R"("box":2)"), std::string::npos);
    EXPECT_NE(json.find(R"("level":2)"), std::string::npos);

    // A closed line's rows differ from the open one's: the browser redraws the list.
    auto before = shot;
    tree.close(1);
    const auto d = diff(before, snapshot(w.window()));
    ASSERT_EQ(d.changed.size(), 1u);
    EXPECT_EQ(d.changed[0].use, "?Tree");
}

} // namespace
} // namespace tespr
