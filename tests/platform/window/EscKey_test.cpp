// Esc runs what the window's Cancel runs, whichever way that button's rules are given; a window without a
// Cancel closes as its close box closes it.
#include <gtest/gtest.h>

#include "platform/data/RecordSchema.h"
#include "platform/session/Session.h"
#include "platform/session/testing/TestCompany.h"
#include "platform/window/Form.h"
#include "platform/window/ScriptUi.h"

namespace tespr {

// Notes numbered by the file: a new one is stored as the form opens, and is the form's pending work.
#define TESCNOTE_FIELDS(F)                                                                                      \
    F(RecordID, ULong)                                                                                          \
    F(Note, Str<20>)

#define TESCNOTE_KEYS(K) K(KEYRECORDID, Unique | AutoInc, "RecordID")

TESPR_RECORD(TESCNOTE, TEN);
TESPR_SCHEMA(TESCNOTE, TEN);

namespace {

const char* const confirmText = "Are you sure you want to cancel and lose your changes?";

void UpdateNote(Session& s)
{
    auto& N = s.buffer<TESCNOTE>();
    FormWindow w(s, "UpdateNote", "Note");
    w.record(N).confirmCancel();
    w.entry("?TEN:Note", N.Note);
    w.run();
}

struct EscKey : ::testing::Test {
    EscKey() { s.setUi(ui); }
    TestCompany c;
    Session& s = c.session();
    ScriptUi ui;
};

TEST_F(EscKey, OnAFormWithPendingWorkAsksAsCancelDoesAndUndoesTheNewRow)
{
    ui.on("UpdateNote")
        .type("?TEN:Note", "half typed")
        .key(Key::Esc)                                  // No: the form stays, its new row with it
        .check([this](Window& w) {
            EXPECT_EQ(c.count<TESCNOTE>(), 1);
            EXPECT_EQ(w.control("?TEN:Note").display(), "half typed");
        })
        .key(Key::Esc);
    ui.expectMessage("Confirm Cancel", confirmText, 2);
    ui.expectMessage("Confirm Cancel", confirmText, 1);
    s.GLOBALREQUEST = InsertRecord;
    UpdateNote(s);
    ui.done();
    EXPECT_EQ(s.GLOBALRESPONSE, RequestCancelled);
    EXPECT_EQ(c.count<TESCNOTE>(), 0);
}

TEST_F(EscKey, PressesTheCancelButtonWithItsOwnRulesAndOtherwiseTheCloseBox)
{
    struct Case {
        const char* what;
        bool cancel;            // the window has a Cancel button
        bool disabled;          // ... that cannot be pressed now
        bool hidden;            // ... that is not shown
        int pressed;            // times its action and the rule around it ran
        int closedByBox;        // times the close box's rule ran
        bool closed;
    } const cases[] = {
        {"a Cancel button", true, false, false, 1, 0, true},
        {"a Cancel button that cannot be pressed now", true, true, false, 0, 0, false},
        {"a Cancel button not shown", true, false, true, 0, 1, true},
        {"no Cancel button", false, false, false, 0, 1, true},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.what);
        int pressed = 0, ruled = 0, boxed = 0;
        bool closed = false;
        std::string value;
        auto window = [&](Session& s) {
            WindowManager w(s, "Prompt", "Prompt");
            w.entry("?Value", value);
            if (k.cancel)
                w.button("?Cancel", "Cancel", [&] {
                     ++pressed;
                     w.close(RequestCancelled);
                 }).disable(k.disabled).hide(k.hidden);
            w.button("?Stay", "Stay");
            w.before(EventKind::Accepted, "?Cancel", [&](const UiEvent&) {
                ++ruled;
                return Proceed;
            });
            w.before(EventKind::CloseWindow, {}, [&](const UiEvent&) {
                ++boxed;
                return Proceed;
            });
            closed = w.run() == RequestCancelled;
        };
        ScriptUi local;
        s.setUi(local);
        auto& visit = local.on("Prompt").key(Key::Esc);
        if (!k.closed)
            visit.closeDown();
        window(s);
        local.done();
        EXPECT_EQ(pressed, k.pressed);
        EXPECT_EQ(ruled, k.pressed);
        EXPECT_EQ(boxed, k.closedByBox);
        EXPECT_TRUE(closed);
    }
}

} // namespace
} // namespace tespr
