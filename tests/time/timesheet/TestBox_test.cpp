// The test box: the open form's weekly grid rows as the Weekly tab shows them; nothing without one.
#include "tests/time/timesheet/GridFixture.h"

#include "time/timesheet/Timesheet.h"

namespace tespr {

namespace {

using TestBoxWindow = GridFixture;

TEST_F(TestBoxWindow, ListsTheWeeklyGridOfTheOpenForm)
{
    store(line(end - 6, "8"));
    store(line(end - 5, "2", "1"));
    load(1);
    ui.on("UpdatePRTimHd")
        .choose("?CURRENTTAB", "&Weekly")
        .call([this] { TestBox(s); })
        .choose("?CURRENTTAB", "&Bi-Weekly")
        .call([this] { TestBox(s); })
        .press("?Cancel");
    std::vector<std::vector<std::string>> weekly;
    ui.on("TestBox")
        .check([&weekly](Window& w) {
            const Control& l = w.control("?List");
            EXPECT_EQ(l.columns.size(), 9u);
            EXPECT_EQ(l.columns[2].header, "Sun 1/5");
            EXPECT_EQ(l.columns[8].header, "Sat 1/11");
            for (const auto& row : l.rows) {
                weekly.emplace_back();
                for (const auto& cell : row)
                    weekly.back().push_back(cell.text);
            }
            // No buttons: it only shows.
            for (const Control& c : w.controls())
                EXPECT_NE(c.type, ControlType::Button) << c.use;
        })
        .close();
    ui.on("TestBox").check([](Window& w) { EXPECT_TRUE(w.control("?List").rows.empty()); }).close();
    run(ChangeRecord);
    ASSERT_EQ(weekly.size(), 1u);   // one distribution, two days
    EXPECT_EQ(weekly[0][0], "GL Account 5000 ()\n\n");
    EXPECT_EQ(weekly[0][2], "      8.00\n          \n          ");
    EXPECT_EQ(weekly[0][3], "      2.00\n      1.00\n          ");

    // With no form open there is no grid.
    ui.on("TestBox").check([](Window& w) { EXPECT_TRUE(w.control("?List").rows.empty()); }).close();
    TestBox(s);
    ui.done();
}

} // namespace

} // namespace tespr
