// What the event stream says of a list's place in its whole list: on the list's control in a whole
// window, and in a change when only the place moved (rows added elsewhere, the page scrolled).
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "app/serve/StateJson.h"

namespace tespr::serve {
namespace {

using nlohmann::json;

ShownWindow window(std::map<int, ListPlace> lists, std::string firstRow = "CA")
{
    ControlSnapshot list{.number = 1, .type = ControlType::List, .use = "?Browse:1"};
    list.rows = {{Cell{firstRow}}, {Cell{"NV"}}};
    list.selected = 1;
    ControlSnapshot ok{.number = 2, .type = ControlType::Button, .use = "?OK", .text = "OK"};
    return ShownWindow{.id = 3, .snapshot = WindowSnapshot{.procedure = "BrowsePRState", .caption = "States",
                                                           .controls = {list, ok}},
                       .lists = std::move(lists)};
}

TEST(StateJsonLists, AListCarriesItsPlaceWholeAndInAChangeWhenOnlyThePlaceMoved)
{
    BrowserState before{.number = 1, .windows = {window({{1, {.count = 40, .first = 1}}})}};
    auto whole = json::parse(stateJson(before));
    auto& list = whole["windows"][0]["snapshot"]["controls"][0];
    EXPECT_EQ(list["count"], 40);
    EXPECT_EQ(list["first"], 1);
    EXPECT_FALSE(whole["windows"][0]["snapshot"]["controls"][1].contains("count"));

    struct Case { const char* what; ShownWindow after; int count, first; };
    for (auto& [what, after, count, first] :
         {Case{"rows added elsewhere", window({{1, {.count = 41, .first = 1}}}), 41, 1},
          Case{"the page and its place", window({{1, {.count = 40, .first = 9}}}, "IL"), 40, 9}}) {
        SCOPED_TRACE(what);
        BrowserState now{.number = 2, .windows = {after}};
        auto change = json::parse(changeJson(before, now));
        ASSERT_EQ(change["windows"].size(), 1u);
        auto& changed = change["windows"][0]["diff"]["changed"];
        ASSERT_EQ(changed.size(), 1u);
        EXPECT_EQ(changed[0]["number"], 1);
        EXPECT_EQ(changed[0]["count"], count);
        EXPECT_EQ(changed[0]["first"], first);
    }

    // Nothing moved: nothing goes out for the window.
    BrowserState same{.number = 2, .windows = {window({{1, {.count = 40, .first = 1}}})}};
    EXPECT_TRUE(json::parse(changeJson(before, same))["windows"].empty());
}

} // namespace
} // namespace tespr::serve
