// The right-click menu of entry fields: what it offers, what each item does, and when the click goes on.
#include <gtest/gtest.h>

#include "core/library/Windows.h"
#include "platform/session/Session.h"
#include "platform/window/ScriptUi.h"

namespace tespr {
namespace {

struct EditPopup : ::testing::Test {
    EditPopup()
    {
        s.setUi(ui);
        w.entry("?Name", name).move({10, 10, 100, 12}).upper();
        w.check("?Active", "&Active", active).move({10, 30, 50, 12});
        w.window().select("?Name");
    }
    Control& field() { return w.window().control("?Name"); }
    Session s;
    ScriptUi ui;
    WindowManager w{s, "Edit", "Edit"};
    std::string name = "JOHN SMITH";
    bool active = false;
};

TEST_F(EditPopup, CutCopyAndPasteActOnTheSelection)
{
    struct Case { int selStart, selEnd; std::string clipboard; int choice; std::string menu, name, clipAfter; int caret; };
    for (auto& c : {Case{6, 10, "", 1, "&Copy|Cu&t|~&Paste", "JOHN SMITH", "SMITH", 6},
                    Case{1, 5, "x", 2, "&Copy|Cu&t|&Paste", "SMITH", "JOHN", 1},
                    Case{6, 0, "q. ", 3, "~&Copy|~Cu&t|&Paste", "JOHN Q.SMITH", "q. ", 8},   // upper case, clipped
                    Case{6, 10, "DOE", 3, "&Copy|Cu&t|&Paste", "JOHN DOE", "DOE", 9}}) {
        name = "JOHN SMITH";
        field().selStart = c.selStart;
        field().selEnd = c.selEnd;
        ui.clipboard = c.clipboard;
        ui.answerPopup(c.choice);
        EXPECT_EQ(EntryEditPopup(w, 20, 15), 0);
        EXPECT_EQ(ui.popups.back(), c.menu);
        EXPECT_EQ(name, c.name);
        EXPECT_EQ(ui.clipboard, c.clipAfter);
        EXPECT_EQ(field().selStart, c.caret);
    }
}

// Caret and selection count characters: letters of two bytes are cut, copied and pasted whole.
TEST_F(EditPopup, SelectionAndCaretCountCharactersNotBytes)
{
    struct Case { int selStart, selEnd; std::string clipboard; int choice; std::string name, clipAfter; int caret; };
    for (auto& c : {Case{5, 7, "", 1, "ZOË ÅSA", "ÅSA", 5},
                    Case{1, 4, "", 2, "ÅSA", "ZOË", 1},
                    Case{5, 7, "Ñ", 3, "ZOË Ñ", "Ñ", 6},
                    Case{4, 0, "É", 3, "ZOËÉ ÅSA", "É", 5}}) {
        name = "ZOË ÅSA";
        field().selStart = c.selStart;
        field().selEnd = c.selEnd;
        ui.clipboard = c.clipboard;
        ui.answerPopup(c.choice);
        EXPECT_EQ(EntryEditPopup(w, 20, 15), 0);
        EXPECT_EQ(name, c.name);
        EXPECT_EQ(ui.clipboard, c.clipAfter);
        EXPECT_EQ(field().selStart, c.caret);
    }
}

TEST_F(EditPopup, ClickGoesOnOrIsSwallowed)
{
    field().selEnd = 0;
    ui.clipboard = "";
    EXPECT_EQ(EntryEditPopup(w, 20, 15), -1);          // nothing to offer
    ui.clipboard = "A";
    EXPECT_EQ(EntryEditPopup(w, 111, 15), -1);         // outside the field
    ui.answerPopup(0);
    EXPECT_EQ(EntryEditPopup(w, 110, 22), -1);         // dismissed, on the edge
    EXPECT_EQ(name, "JOHN SMITH");
    ui.answerPopup(1);
    EXPECT_EQ(EntryEditPopup(w, 20, 15), -1);          // a greyed Copy chose nothing
    EXPECT_EQ(ui.clipboard, "A");
    w.window().select("?Active");
    EXPECT_EQ(EntryEditPopup(w, 20, 35), 0);           // not an entry: swallowed
    ui.done();
}

TEST_F(EditPopup, ACallersOwnItemsFollowTheEditItemsAndCountFromOne)
{
    field().selStart = 1;
    field().selEnd = 0;
    ui.clipboard = "";
    ui.answerPopup(5);
    EXPECT_EQ(EntryEditPopup(w, 20, 15, "Spell Check|Calculator"), 2);
    EXPECT_EQ(ui.popups.back(), "~&Copy|~Cu&t|~&Paste|Spell Check|Calculator");   // offered without edit items
    EXPECT_EQ(name, "JOHN SMITH");
    ui.clipboard = "X";
    ui.answerPopup(3);
    EXPECT_EQ(EntryEditPopup(w, 20, 15, "Spell Check"), 0);   // an edit item still answers 0
    EXPECT_EQ(name, "XJOHN SMITH");
    ui.answerPopup(0);
    EXPECT_EQ(EntryEditPopup(w, 20, 15, "Spell Check"), -1);
    ui.done();
}

} // namespace
} // namespace tespr
