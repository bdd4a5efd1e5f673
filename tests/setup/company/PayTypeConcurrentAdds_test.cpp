// Two clerks adding an other pay type, a shift or a pay package at the same time: the row reserved by the
// first form open blocks neither the second clerk's add nor the first one's save.
#include <filesystem>
#include <functional>

#include <gtest/gtest.h>

#include "platform/session/testing/TestCompany.h"
#include "platform/window/ScriptUi.h"
#include "setup/company/CompanySetup.h"
#include "suite/tesdata/PROTHER.h"
#include "suite/tesdata/PRPAYPAK.h"
#include "suite/tesdata/PRSHIFT.h"

namespace tespr {
namespace {

// Runs each form for two clerks at once by nesting: the first clerk's scripted window, once open,
// runs the second clerk's whole add before anything is typed in it. Each table row pairs a window
// and its form with what to type and how to count the stored rows. Each clerk has a session and
// script of its own on the shared folder, and a third company object does the counting.
struct AddCase {
    const char* window;
    void (*form)(Session&);
    // The number keeps the two clerks' entries apart: 1 gives "Bonus 1" and 2 gives "Bonus 2".
    std::function<void(ScriptUi::Visit&, int)> type;
    std::function<long(TestCompany&)> count;
};

const AddCase cases[] = {
    {"UpdatePROther", UpdatePROther,
     [](ScriptUi::Visit& v, int n) {
         v.type("?PRO:Description", "Bonus " + std::to_string(n)).type("?PRO:GLAccount", "").type("?PRO:CostCode", "1L");
     },
     [](TestCompany& c) { return long(c.count<PROTHER>()); }},
    {"UpdatePRShift", UpdatePRShift,
     [](ScriptUi::Visit& v, int n) {
         v.type("?PRSH:ShiftID", "S" + std::to_string(n)).type("?PRSH:Description", "Shift " + std::to_string(n));
     },
     [](TestCompany& c) { return long(c.count<PRSHIFT>()); }},
    {"UpdatePRPayPak", UpdatePRPayPak,
     [](ScriptUi::Visit& v, int n) { v.type("?PRPP:Description", "Package " + std::to_string(n)); },
     [](TestCompany& c) { return long(c.count<PRPAYPAK>()); }},
};

struct Clerk {
    explicit Clerk(const std::filesystem::path& folder) : company(folder, false) { s.setUi(ui); }
    int add(const AddCase& k, int n, std::function<void()> whileOpen = {})
    {
        auto& v = ui.on(k.window);
        // Queued ahead of the typing and of OK, so it runs while this clerk's form is open and
        // unsaved.
        if (whileOpen)
            v.call(whileOpen);
        k.type(v, n);
        v.press("&OK");
        s.GLOBALREQUEST = InsertRecord;
        k.form(s);
        ui.done();
        return s.GLOBALRESPONSE;
    }
    TestCompany company;
    // Bound to the company above, so company must stay declared first.
    Session& s = company.session();
    ScriptUi ui;
};

TEST(PayTypeConcurrentAdds, TwoClerksAddingAtOnceBothSucceed)
{
    TestCompany c;
    Clerk first(c.folder()), second(c.folder());
    for (const AddCase& k : cases) {
        SCOPED_TRACE(k.window);
        const long before = k.count(c);
        const int firstAnswer = first.add(k, 1, [&] {
            EXPECT_EQ(second.add(k, 2), RequestCompleted);
            EXPECT_TRUE(second.ui.messages.empty());
        });
        EXPECT_EQ(firstAnswer, RequestCompleted);
        EXPECT_TRUE(first.ui.messages.empty());
        // From 0 rows this must give 2: both adds stored, and no extra row left over from the
        // reserving.
        EXPECT_EQ(k.count(c), before + 2);
    }
}

} // namespace
} // namespace tespr
