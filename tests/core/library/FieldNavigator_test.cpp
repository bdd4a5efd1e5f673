// Keyboard movement through a window: which keys move on which controls, and what is left alone.
#include <gtest/gtest.h>

#include "core/library/Windows.h"
#include "platform/session/Session.h"
#include "platform/window/ScriptUi.h"

namespace tespr {
namespace {

struct Navigated : ::testing::Test {
    Navigated() { s.setUi(ui); }
    // A window of an entry, a multi-line text, a list, a check, another entry and OK.
    void run(std::function<void(ScriptUi::Visit&)> script, bool excludeOk = true)
    {
        WindowManager w(s, "Nav", "Nav");
        FieldNavigatorClass nav(w);
        w.entry("?Name", name);
        w.text("?Notes", notes).textRows = 3;
        w.add(ControlType::List, "?List");
        w.check("?Active", "&Active", active);
        w.entry("?City", city);
        auto& ok = w.button("?OK", "&OK", [&] { w.close(RequestCompleted); });
        if (excludeOk) {
            nav.ExcludeControl(ok.number);
            nav.ExcludeControl(ok.number);      // twice changes nothing
        }
        nav.Init();
        script(ui.on("Nav"));
        w.run();
        ui.done();
    }
    Session s;
    ScriptUi ui;
    std::string name, notes, city;
    bool active = false;
};

TEST_F(Navigated, KeysMoveByControlType)
{
    struct Case { const char* from; Key key; const char* to; };
    for (auto c : {Case{"?Name", Key::Enter, "?Notes"},        // Enter as Tab
                   Case{"?Name", Key::Down, "?Notes"},
                   Case{"?Notes", Key::Enter, "?Notes"},       // a new line, not a move
                   Case{"?Active", Key::Right, "?City"},
                   Case{"?Active", Key::Left, "?List"},
                   Case{"?City", Key::Up, "?Active"},
                   Case{"?List", Key::Right, "?Active"}}) {
        run([&](ScriptUi::Visit& v) {
            v.focus(c.from).key(c.key).expectFocus(c.to).press("?OK");
        });
    }
}

TEST_F(Navigated, EnterInATextPressesShiftEnterAfterMovingOnWhenSingleLine)
{
    // A multi-line text takes the new line at its caret and keeps the focus.
    notes = "ab";
    run([](ScriptUi::Visit& v) {
        v.focus("?Notes").key(Key::Enter).expectFocus("?Notes").key(Key::Enter).press("?OK");
    });
    EXPECT_EQ(notes, "\n\nab");

    // A single-line text moves on first, so the new line reaches the next control: a multi-line text
    // takes it, an entry does not.
    std::string line = "x", next = "y", after = "z";
    WindowManager w(s, "Lines", "Lines");
    FieldNavigatorClass nav(w);
    w.text("?Line", line);
    w.text("?Next", next).textRows = 2;
    w.entry("?After", after);
    w.button("?OK", "&OK", [&] { w.close(RequestCompleted); });
    nav.Init();
    ui.on("Lines")
        .focus("?Line").key(Key::Enter).expectFocus("?Next")
        .focus("?After").key(Key::Enter).expectFocus("?OK")
        .press("?OK");
    w.run();
    ui.done();
    EXPECT_EQ(line, "x");
    EXPECT_EQ(next, "\ny");
    EXPECT_EQ(after, "z");
}

TEST_F(Navigated, ExcludedControlsKeepTheirKeys)
{
    run([](ScriptUi::Visit& v) { v.focus("?OK").key(Key::Right).expectFocus("?OK").press("?OK"); });
    run([](ScriptUi::Visit& v) { v.focus("?OK").key(Key::Right).expectFocus("?Name").press("?OK"); }, false);
}

} // namespace
} // namespace tespr
