// What every window does around its own logic: the shared settings read from the session's globals, the
// user's font, the window that always restores its place, the training button, the move onto the visible
// desktop and the close-down answer.
#include <algorithm>

#include <gtest/gtest.h>

#include "tests/platform/window/SampleWindows.h"

namespace tespr::test {
namespace {

struct Frame : ::testing::Test {
    Frame() { w.entry("?Name", name); }
    SampleCompany c;
    std::string name;
    WindowManager w{c.s, "UpdatePRState", "State"};
};

TEST_F(Frame, SettingsAreTheSessionsGlobals)
{
    c.s.STARTX = 12;
    c.s.AUDIBLEBEEPS = 1;
    c.s.LISTBOXGREENBAR = 0xE0FFE0;
    auto& settings = windowSettings(c.s);
    EXPECT_EQ(settings.startX, 12);
    EXPECT_TRUE(settings.audibleBeeps);
    EXPECT_EQ(settings.greenbar, 0xE0FFE0);
    settings.cantCloseNow = 1;
    EXPECT_EQ(c.s.WE_CantCloseNow, 1);
}

TEST_F(Frame, FontIsAppliedUnlessDisabled)
{
    c.s.AnyFont = {.Disable = 0, .Fontname = "Liberation Sans", .FontSize = 10, .FontColor = 0, .FontCharset = 0,
                   .FontStyle = 700};
    for (int disable : {0, 1}) {
        c.s.AnyFont.Disable = disable;
        WindowManager form{c.s, "UpdatePRState", "State"};
        form.entry("?Name", name);
        c.ui.on("UpdatePRState").check([&](Window& win) {
            ASSERT_EQ(win.font.has_value(), disable == 0);
            if (!disable) {
                EXPECT_EQ(win.font->name, "Liberation Sans");
                EXPECT_EQ(win.font->style, 700);
            }
        }).close();
        form.run();
    }
}

TEST_F(Frame, AWindowThatAlwaysRestoresIgnoresTheSettingAndLandsOnTheDesktop)
{
    auto& settings = windowSettings(c.s);
    settings.positions->save("UpdatePRState", Rect{1700, 50, 400, 300});
    settings.desktop = Rect{0, 0, 1920, 1080};
    c.s.PRESERVEWINDOWLOCATIONS = 0;
    w.keepsPlace(/*alwaysRestore=*/true);
    c.ui.on("UpdatePRState").check([](Window& win) { EXPECT_EQ(win.at, (Rect{1520, 50, 400, 300})); }).close();
    w.run();
    EXPECT_EQ(c.ui.windows.back().at.x, 1700);      // restored first, moved once it had opened
}

TEST_F(Frame, TrainingButtonPlaysTheTopicAndMovesOn)
{
    std::vector<std::string> played;
    windowSettings(c.s).playTraining = [&](const std::string& topic) { played.push_back(topic); };
    std::string city;
    w.training("State Setup");
    w.entry("?City", city);
    c.ui.on("UpdatePRState").focus("?Training").press("?Training").expectFocus("?City").close();
    w.run();
    EXPECT_EQ(played, (std::vector<std::string>{"State Setup"}));
}

TEST_F(Frame, HelpButtonShowsTheWindowsPageInTheHelpFile)
{
    c.s.HELPNAME = "TESPR.CHM";
    w.help("html/SU_PR_States.htm");
    w.button("?Help", "&Help");
    c.ui.on("UpdatePRState").press("?Help").close();
    w.run();
    EXPECT_NE(std::find(c.ui.log.begin(), c.ui.log.end(), "help TESPR.CHM html/SU_PR_States.htm"), c.ui.log.end());
}

// Closed from outside, a browse answers cancelled even where its Close button would answer completed.
TEST(FrameBrowse, CloseDownAnswersCancelled)
{
    SampleCompany c;
    BrowseWindow w{c.s, "BrowseStates", "States"};
    w.button("?Close", "Close", [&] { w.close(RequestCompleted); });
    c.ui.on("BrowseStates").closeDown();
    EXPECT_EQ(w.run(), RequestCancelled);
    EXPECT_EQ(c.s.GLOBALRESPONSE, RequestCancelled);
}

} // namespace
} // namespace tespr::test
