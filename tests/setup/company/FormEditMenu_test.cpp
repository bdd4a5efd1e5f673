// The right-click edit menu of the pay type, shift and pay package forms: a right click on an entry field
// offers Copy, Cut and Paste and pastes where the caret is.
#include "tests/setup/company/PayTypesTest.h"

#include "platform/session/Session.h"
#include "suite/tesdata/PRPAYITM.h"

namespace tespr {

namespace {

using FormEditMenu = PayTypesTest;

TEST_F(FormEditMenu, ARightClickOnAnEntryPastesIntoIt)
{
    struct Case {
        void (*procedure)(Session&);
        const char* window;
        const char* field;
    };
    const Case cases[] = {
        {UpdatePROther, "UpdatePROther", "?PRO:Description"},
        {UpdatePRShift, "UpdatePRShift", "?PRSH:Description"},
        {UpdatePRPayPak, "UpdatePRPayPak", "?PRPP:Description"},
        {UpdatePRPayItm, "UpdatePRPayItm", "?PRPI:Description"},
    };
    for (const Case& k : cases) {
        ui.clipboard = "Night";
        ui.answerPopup(3);
        ui.on(k.window)
            .click(k.field, Key::MouseRight)
            .check([&k](Window& w) { EXPECT_EQ(trim(w.control(k.field).display()), "Night") << k.window; })
            .type(k.field, "")      // nothing left to ask about on leaving
            .close();
        s.buffer<PRPAYITM>().PAYPAKID = 1;
        run(k.procedure, InsertRecord);
        ASSERT_FALSE(ui.popups.empty()) << k.window;
        EXPECT_EQ(ui.popups.back(), "~&Copy|~Cu&t|&Paste") << k.window;
        ui.popups.clear();
    }
}

} // namespace

} // namespace tespr
