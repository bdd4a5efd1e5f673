// The event loop and the standard handling every window shares.
#include <gtest/gtest.h>

#include <deque>
#include <mutex>
#include <thread>

#include <nlohmann/json.hpp>

#include "platform/window/Snapshot.h"
#include "platform/window/SnapshotJson.h"
#include "tests/platform/window/SampleWindows.h"

namespace tespr::test {
namespace {

using namespace std::chrono_literals;

// A small form with two fields and a window manager reachable from the test.
struct Form : ::testing::Test {
    // The name is required, so a test that ends through OK must type one first, while one that
    // ends through Cancel may leave it blank.
    Form()
    {
        w.prompt("&Name:");
        w.entry("?Name", name).require();
        w.entry("?Amount", amount);
        w.button("?OK", "&OK");
        w.button("?Cancel", "Cancel");
    }
    SampleCompany c;
    std::string name;
    Decimal amount;
    // Declared last because it is built on the session in c and its entries are bound to name and
    // amount; members are destroyed in reverse order, so the window goes before what it refers to.
    WindowManager w{c.s, "TestForm", "Test"};
};

// Bars mean something only in the button list: in the text and the caption they come through
// untouched, while "&Yes|&No|Cancel" splits into three buttons.
TEST_F(Form, MessageBoxReachesTheUiExactlyAsGiven)
{
    c.ui.expectMessage("Confirm|Caption", "First line|Second line", 2);
    int pressed = message(c.s, "First line|Second line", "Confirm|Caption", Icon::Question, "&Yes|&No|Cancel", 2);
    EXPECT_EQ(pressed, 2);
    ASSERT_EQ(c.ui.messages.size(), 1u);
    const auto& box = c.ui.messages[0];
    EXPECT_EQ(box.text, "First line|Second line");
    EXPECT_EQ(box.caption, "Confirm|Caption");
    EXPECT_EQ(box.icon, Icon::Question);
    EXPECT_EQ(box.buttons, "&Yes|&No|Cancel");
    EXPECT_EQ(box.buttonList(), (std::vector<std::string>{"&Yes", "&No", "Cancel"}));
    EXPECT_EQ(box.defaultButton, 2);
    EXPECT_FALSE(box.beep);

    // The first box went out with this setting off and carried no beep, so the single beep counted
    // below belongs to the second.
    windowSettings(c.s).audibleBeeps = true;
    c.ui.expectMessage("Note", "Done");
    message(c.s, "Done", "Note", Icon::Information);
    EXPECT_TRUE(c.ui.messages.back().beep);
    EXPECT_EQ(c.ui.beeps, 1);

    // A named icon replaces the standard ones and reaches the Ui as named.
    c.ui.expectMessage("Important", "Call home");
    message(c.s, "Call home", "Important", std::string("~bell.ico"));
    EXPECT_EQ(c.ui.messages.back().iconName, "~bell.ico");
    EXPECT_EQ(c.ui.messages.back().icon, Icon::None);
    // No buttons were passed, so the box falls back to a lone OK.
    EXPECT_EQ(c.ui.messages.back().buttons, "&OK");
}

// The hook runs both when the field is typed into and when OK goes over the fields again. Typing
// -5 is check 1, OK is check 2 and refuses, typing 5 is check 3, and the last OK is check 4 and
// closes the window.
TEST_F(Form, FieldThatRefusesKeepsTheFocusAndTheOkPassChecksItAgain)
{
    int checks = 0;
    w.onAccepted("?Amount", [&] {
        ++checks;
        return amount < Decimal("0") ? Refuse : Proceed;
    });
    c.ui.on("TestForm")
        .type("?Name", "x")
        .expectFocus("?Amount")
        .type("?Amount", "-5")
        .expectFocus("?Amount")
        .press("&OK")                         // the pass refuses again
        .expectFocus("?Amount")
        .type("?Amount", "5")
        .press("&OK");
    EXPECT_EQ(w.run(), RequestCompleted);
    EXPECT_EQ(checks, 4);
    EXPECT_EQ(amount, Decimal("5"));
}

// A refused entry leaves the bound variable alone, so 3 and 7 survive until the window closes.
TEST_F(Form, NumberEntryRefusesWhatItsPictureCannotHold)
{
    Decimal price("3"), count("7");
    w.entry("?Price", price, "@n7.2");
    w.entry("?Count", count, "@n_5");
    // Kept by reference so that the loop below adds its steps to this same visit; nothing is
    // played until run.
    auto& visit = c.ui.on("TestForm");
    // No sign place, a sign inside the number, wider than the field: each beeps and keeps the value.
    for (const char* typed : {"-5", "5-3"})
        visit.type("?Price", typed).expectFocus("?Price");
    visit.type("?Count", "123456").expectFocus("?Count").press("Cancel");
    EXPECT_EQ(w.run(), RequestCancelled);
    EXPECT_EQ(price, Decimal("3"));
    EXPECT_EQ(count, Decimal("7"));
    // One beep each for "-5", "5-3" and "123456", the last having six digits for a picture five
    // wide.
    EXPECT_EQ(c.ui.beeps, 3);
}

// What the field cannot store is refused as it is typed, with the beep, not at the save: more digits before
// the point than a decimal field has (also once rounded to its places), more characters than a text field
// holds. The page is told the text field's width.
TEST_F(Form, EntryRefusesWhatItsFieldCannotHold)
{
    // Seven digits with two places leave five before the point. "123456" and "-100000" have six,
    // and "99999.995" has five but rounds to 100000.00, so all three are refused although the
    // picture is wide enough for them.
    Dec<7, 2> hours = Decimal("8");
    Str<5> code{"AB"};
    Str<5> shown{"A"};
    w.entry("?Hours", hours, "@n-10.2b");
    w.entry("?Code", code);
    w.entry("?Shown", shown, "@n5");
    auto& visit = c.ui.on("TestForm");
    for (const char* typed : {"123456", "99999.995", "-100000"})
        visit.type("?Hours", typed).expectFocus("?Hours");
    visit.type("?Code", "ABCDEF").expectFocus("?Code");
    // The largest value that fits is taken, and so is a code whose excess over five characters is
    // only trailing blanks: "ABCDE   " is stored as "ABCDE".
    visit.type("?Hours", "-99999.99").type("?Code", "ABCDE   ").press("Cancel");
    EXPECT_EQ(w.run(), RequestCancelled);
    // Three refused hours and one refused code; the two entries that fit add no beep.
    EXPECT_EQ(c.ui.beeps, 4);
    EXPECT_EQ(Decimal(hours), Decimal("-99999.99"));
    EXPECT_EQ(code, "ABCDE");
    auto after = snapshot(w.window());
    EXPECT_EQ(after.find("?Code")->maxLength, 5);
    EXPECT_EQ(after.find("?Name")->maxLength, 0);      // a std::string has no width
    EXPECT_EQ(after.find("?Hours")->maxLength, 0);
    EXPECT_EQ(after.find("?Shown")->maxLength, 0);     // typed under a number picture
    const auto json = nlohmann::json::parse(toJson(after));
    // Control numbers start at 1 and the JSON array at 0, hence the subtraction.
    EXPECT_EQ(json["controls"][static_cast<std::size_t>(after.find("?Code")->number - 1)]["maxLength"], 5);
}

TEST_F(Form, TextThatDoesNotConvertIsRefused)
{
    c.ui.on("TestForm").type("?Amount", "12x").expectFocus("?Amount").press("Cancel");
    // The script above is only recorded until run plays it, so this is the value the field holds
    // when "12x" is refused.
    amount = Decimal("3");
    EXPECT_EQ(w.run(), RequestCancelled);
    EXPECT_EQ(amount, Decimal("3"));
    EXPECT_EQ(c.ui.beeps, 1);
}

TEST_F(Form, HooksRunBeforeAndAfterTheStandardHandling)
{
    std::vector<std::string> seen;
    w.before(EventKind::Accepted, "?OK", [&](const UiEvent&) {
        seen.push_back("before");
        // The entry was pushed just before, so size 1 means the first press. That one stops here
        // and the window stays open; the second finds size 3 and goes on to close it.
        return seen.size() == 1 ? Refuse : Proceed;         // the first OK is swallowed
    });
    w.after(EventKind::Accepted, "?Name", [&](const UiEvent&) {
        // Runs once the typed text is stored, which is why name already reads "ann" here.
        seen.push_back("after name " + name);
        return Proceed;
    });
    c.ui.on("TestForm").press("&OK").type("?Name", "ann").press("&OK");
    EXPECT_EQ(w.run(), RequestCompleted);
    EXPECT_EQ(seen, (std::vector<std::string>{"before", "after name ann", "before"}));
}

// F10 is OK and Insert is the Insert button: the window's own rules around the button run as on a click.
TEST_F(Form, AKeyThatStandsForAButtonRunsTheButtonsHooks)
{
    struct Case {
        Key key;
        const char* button;
    };
    for (const Case& k : {Case{Key::F10, "?OK"}, Case{Key::Insert, "?Insert"}, Case{Key::AltI, "?Insert"}}) {
        SCOPED_TRACE(k.button);
        // A fresh window for each case, so hooks and counts from one key cannot leak into the
        // next.
        WindowManager f{c.s, "KeyForm", "Keys"};
        std::string typed;
        f.entry("?Name", typed);
        int inserts = 0;
        f.button("?Insert", "&Insert", [&] { ++inserts; });
        f.button("?OK", "&OK");
        f.button("?Cancel", "Cancel");
        std::vector<std::string> seen;
        f.before(EventKind::Accepted, k.button, [&](const UiEvent& e) {
            seen.push_back("before " + typed);
            // The event reaches the button's hook as an acceptance but still carries the key that
            // caused it.
            EXPECT_EQ(e.key, k.key);
            return Proceed;
        });
        f.after(EventKind::Accepted, k.button, [&](const UiEvent&) {
            seen.push_back("after");
            return Proceed;
        });
        const bool ok = k.button == std::string("?OK");
        // Insert leaves the window open, so those cases need a close of their own and end as
        // cancelled, while F10 ends the window itself.
        auto& visit = c.ui.on("KeyForm").type("?Name", "ann").key(k.key);
        if (!ok)
            visit.close();
        EXPECT_EQ(f.run(), ok ? RequestCompleted : RequestCancelled);
        // A window that OK closed takes no more of the event.
        const std::vector<std::string> expected = ok ? std::vector<std::string>{"before ann"}
                                                     : std::vector<std::string>{"before ann", "after"};
        EXPECT_EQ(seen, expected);
        EXPECT_EQ(inserts, ok ? 0 : 1);
    }
}

// Enter and Down move on to the next field and Up moves back. The key that completes an entry
// counts too: typing "bo" with Down leaves Down as the last key.
TEST_F(Form, KeysMoveTheFocusAndAreRemembered)
{
    c.ui.on("TestForm")
        .expectFocus("?Name")
        .key(Key::Enter)
        .expectFocus("?Amount")
        .check([](Window& w) { EXPECT_EQ(w.lastKey(), Key::Enter); })
        .key(Key::Up)
        .expectFocus("?Name")
        .type("?Name", "bo", Key::Down)
        .check([](Window& w) { EXPECT_EQ(w.lastKey(), Key::Down); })
        .click("?Amount", Key::MouseLeft, {.ctrl = true})
        .check([](Window& w) { EXPECT_TRUE(w.lastModifiers().ctrl); })
        .key(Key::F1)
        .key(Key::F10);
    // Set after the script is written but before run, so F1 finds it. F10 then closes as OK, which
    // passes because "bo" fills the required name.
    w.help("html/Test.htm");
    EXPECT_EQ(w.run(), RequestCompleted);
    EXPECT_EQ(c.ui.help, (std::vector<std::string>{"html/Test.htm"}));
}

// The clock moves only when the script advances it: 600 ms is short of the 1000 ms period, and 500
// ms more makes 1100, which is one tick.
TEST_F(Form, TimerFiresOnTheSessionsClock)
{
    int ticks = 0;
    w.window().setTimer(1000ms);
    w.onTimer([&] { ++ticks; });
    c.ui.on("TestForm")
        .call([] {})                                             // the timer starts counting
        .call([&] { c.clock->advance(600ms); })
        .check([&](Window&) { EXPECT_EQ(ticks, 0); })
        .call([&] { c.clock->advance(500ms); })
        .check([&](Window&) { EXPECT_EQ(ticks, 1); })
        .press("Cancel");
    w.run();
    EXPECT_EQ(ticks, 1);
}

TEST_F(Form, EventsPostedFromAnotherThreadAndPressesRunNext)
{
    std::vector<int> got;
    w.onPrivate(7, [&] { got.push_back(7); });
    w.onPrivate(windowOpenedEvent, [&] { got.push_back(windowOpenedEvent); });
    // The script has no closing press of its own, so the cancelled result shows that the press
    // queued here was carried out.
    w.after(EventKind::Accepted, "?Name", [&](const UiEvent&) {
        w.press("?Cancel");                                       // runs before the script's next action
        return Proceed;
    });
    c.ui.on("TestForm")
        .call([&] {
            std::thread t([&] { w.postPrivate(7); });
            // Joined inside the step, so the post is already queued when the step ends and the
            // check after it can rely on the 7. The window's opening event came earlier and stands
            // first.
            t.join();
        })
        .check([&](Window&) { EXPECT_EQ(got, (std::vector<int>{windowOpenedEvent, 7})); })
        .type("?Name", "x");
    EXPECT_EQ(w.run(), RequestCancelled);
}

TEST_F(Form, AnIdleUiWakesForAPostFromAnotherThread)
{
    std::vector<int> got;
    w.onPrivate(7, [&] { got.push_back(7); });
    // Declared outside the script step because the thread outlives it; it must be joined before it
    // is destroyed, which happens after run returns.
    std::thread poster;
    c.ui.on("TestForm")
        .call([&] {
            poster = std::thread([&] {
                // Gives the Ui time to reach its idle wait, so that the post has to wake it rather
                // than be found already queued.
                std::this_thread::sleep_for(20ms);
                w.postPrivate(7);
            });
        })
        .idle()
        .check([&](Window&) { EXPECT_EQ(got, (std::vector<int>{7})); })
        .press("Cancel");
    w.run();
    poster.join();
}

// What the user waited for may come before the window asks for its next event: the window closes on it
// with the wait not taken, and that is no action left undone; a press left is.
TEST_F(Form, AWindowClosedByWhatWasPostedBeforeItsWaitLeavesOnlyAnActionUndone)
{
    w.onPrivate(7, [&] { w.close(RequestCompleted); });
    // The post is handled before the script is asked for its next step, so the window closes with
    // idle still unplayed, and done accepts that.
    c.ui.on("TestForm").call([&] { w.postPrivate(7); }).idle();
    EXPECT_EQ(w.run(), RequestCompleted);
    c.ui.done();

    WindowManager again{c.s, "TestForm", "Test"};
    again.button("?Cancel", "Cancel");
    again.onPrivate(7, [&] { again.close(RequestCompleted); });
    // The same course with a press after the wait: the window is closed before the press can be
    // played, and run throws.
    c.ui.on("TestForm").call([&] { again.postPrivate(7); }).idle().press("?Cancel");
    EXPECT_THROW(again.run(), ScriptError);
}

TEST_F(Form, AnIdleUiWakesWhenTheTimerComesDue)
{
    // The clock the other tests advance by hand would stand still during an idle wait, so real
    // time has to run here, and before the timer is set.
    c.s.setClock(std::make_shared<SystemClock>());
    int ticks = 0;
    w.window().setTimer(30ms);
    w.onTimer([&] { ++ticks; });
    // A slow machine may let a second period pass before the check; the wait ending at all is the point.
    c.ui.on("TestForm").idle().check([&](Window&) { EXPECT_GE(ticks, 1); }).press("Cancel");
    w.run();
}

// A Ui whose user acts on another thread (as a browser's requests arrive): it waits in the loop's wait and
// wakes the window when an action comes in.
struct InboxUi : ScriptUi {
    UiEvent nextEvent(Window&, EventWait& wait) override
    {
        // The condition locks m itself, so m must not be held when the wait begins. A wait that
        // ends without an action returns an empty event, handing control back to the loop for
        // whatever else woke it, such as a post. Between the two locks the inbox can only grow,
        // since this method alone removes from it, so front is valid.
        if (!wait.until([this] { std::lock_guard lock(m); return !inbox.empty(); }))
            return {};
        std::lock_guard lock(m);
        auto e = inbox.front();
        inbox.pop_front();
        return e;
    }
    void refused(Window&, const UiEvent& e, const std::string&) override { refusedControls.push_back(e.control); }
    void act(Window& w, UiEvent e)
    {
        {
            std::lock_guard lock(m);
            inbox.push_back(std::move(e));
        }
        // Comes after the push, so the woken loop finds the action, and outside the lock, so it
        // need not wait for m.
        w.wake();
    }
    std::mutex m;
    std::deque<UiEvent> inbox;
    std::vector<std::string> refusedControls;
};

TEST_F(Form, AUiWaitingOnItsOwnInputGetsTheUsersActionsPostsAndTheCheck)
{
    InboxUi ui;
    ui.on("TestForm");
    c.s.setUi(ui);
    std::vector<int> got;
    w.onPrivate(7, [&] { got.push_back(7); });
    // Hidden, so a user could not press it: the action sent for it below must be refused without
    // stopping the ones behind it.
    w.button("?Secret", "Secret").hide();
    std::thread user([&] {
        std::this_thread::sleep_for(20ms);
        w.postPrivate(7);
        ui.act(w.window(), {.kind = EventKind::Accepted, .control = "?Secret"});
        ui.act(w.window(), {.kind = EventKind::Accepted, .control = "?Name", .text = "typed"});
        ui.act(w.window(), {.kind = EventKind::Accepted, .control = "?Cancel"});
    });
    EXPECT_EQ(w.run(), RequestCancelled);
    // The actions are sent in order and Cancel is the last, but run may return while the thread is
    // still finishing, so it is joined before the results are read.
    user.join();
    EXPECT_EQ(name, "typed");
    EXPECT_EQ(got, (std::vector<int>{7}));
    EXPECT_EQ(ui.refusedControls, (std::vector<std::string>{"?Secret"}));
}

// The first close-down is held off and only leaves mustClose set. Once the host allows closing,
// the second one ends the window as cancelled.
TEST_F(Form, CloseDownWaitsWhileTheHostCannotCloseNow)
{
    auto& settings = windowSettings(c.s);
    settings.cantCloseNow = true;
    c.ui.on("TestForm").closeDown().check([&](Window&) { EXPECT_TRUE(settings.mustClose); }).call([&] {
        settings.cantCloseNow = false;
    }).closeDown();
    EXPECT_EQ(w.run(), RequestCancelled);
}

TEST(WindowManager, RunOpensByNumberExceptWhenViewing)
{
    SampleCompany c;
    int opened = 0;
    int seenRequest = -1;
    for (int request : {ChangeRecord, ViewRecord}) {
        c.s.GLOBALREQUEST = request;
        WindowManager w{c.s, "TestForm", "Test"};
        // Procedures are numbered from 1, so run(2, ...) calls the second; the empty first one
        // would leave opened at 0 if the numbering slipped.
        w.calls({[](Session&) {}, [&](Session& s) {
            ++opened;
            seenRequest = s.GLOBALREQUEST;
            s.GLOBALREQUEST = 0;
            s.GLOBALRESPONSE = RequestCompleted;
        }});
        c.ui.on("TestForm").call([&] {
            // Called from inside the window's own loop. When changing, the result is the response
            // the called procedure left; when viewing, nothing is called and the answer is
            // cancelled, so opened stays at 1 over both passes.
            EXPECT_EQ(w.run(2, SelectRecord), request == ViewRecord ? RequestCancelled : RequestCompleted);
        }).close();
        w.run();
    }
    EXPECT_EQ(opened, 1);
    EXPECT_EQ(seenRequest, SelectRecord);
}

// Enter first moves the focus from the name to the amount, the field the calculator fills:
// 12*3+4.5 gives 40.5. The only answer is used up by the first key press, and the second must not
// ask for another.
TEST_F(Form, CalculatorKeyPutsTheResultIntoTheFieldUnlessReadOnly)
{
    c.ui.answerCalculator("12*3+4.5");
    c.ui.on("TestForm")
        .key(Key::Enter)
        .key(windowSettings(c.s).calculatorKey)
        .check([](Window& w) { w.control("?Amount").readonly(); })
        .key(windowSettings(c.s).calculatorKey)          // read-only: no calculator
        .press("Cancel");
    w.run();
    EXPECT_EQ(amount, Decimal("40.5"));
    EXPECT_EQ(windowSettings(c.s).calcReturnField, "40.5");
}

// Answers are matched to the misspelled words in order: "Teh" is replaced, and "redy", answered
// with nothing, stays as it was. The closing message comes after the last word.
TEST_F(Form, SpellCheckOffersEachMisspelledWordAndEnds)
{
    std::string notes = "Teh payroll is redy";
    w.add(ControlType::Text, "?Notes").value = bind(notes);
    c.ui.answerSpelling("Teh", "The");
    c.ui.answerSpelling("redy", std::nullopt);
    c.ui.expectMessage("Spelling", "The spelling check is complete.");
    c.ui.on("TestForm").key(Key::F7).press("Cancel");
    w.run();
    EXPECT_EQ(notes, "The payroll is redy");
    EXPECT_EQ(c.ui.messages.back().icon, Icon::Information);
}

// Typing into a read-only field is a mistake in the script, not a refusal by the window, so it
// surfaces as an exception out of run and no closing press is needed.
TEST_F(Form, ScriptRefusesWhatAUserCouldNotDo)
{
    w.window().control("?Amount").readonly();
    c.ui.on("TestForm").type("?Amount", "1");
    EXPECT_THROW(w.run(), ScriptError);
}

} // namespace
} // namespace tespr::test
