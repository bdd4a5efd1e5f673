// The code lists that follow the user's setting for lists at full height.
#include <gtest/gtest.h>

#include "platform/window/ScriptUi.h"
#include "setup/paytables/Crafts.h"
#include "suite/tesdata/USERFILE.h"
#include "platform/session/testing/TestCompany.h"

namespace tespr {
namespace {

// Opens each of three code lists twice in a fresh company, with OPENMAX at 0 and then at 1, and
// compares the recorded window heights with MAXHEIGHT.
TEST(FullHeightLists, OpenAtTheSuitesListHeightWhenTheUserAsks)
{
    struct Case {
        const char* procedure;
        void (*open)(Session&);
    };
    for (const Case& k : {Case{"BrowsePRCert", BrowsePRCert}, Case{"BrowsePRBCraft", BrowsePRBCraft},
                          Case{"BrowsePRCTable", BrowsePRCTable}}) {
        SCOPED_TRACE(k.procedure);
        TestCompany c;
        Session& s = c.session();
        ScriptUi ui;
        s.setUi(ui);
        s.USERID = "JQ";
        c.add(USERFILE{.USERID = "JQ"});
        // Must differ from the normal height of every list here, or the first comparison would
        // fail.
        s.MAXHEIGHT = 412;
        for (int openMax : {0, 1}) {
            s.OPENMAX = openMax;
            ui.on(k.procedure).press("Close");
            k.open(s);
        }
        ui.done();
        // One window per setting, in loop order: index 0 is the ordinary height, index 1 the full
        // one.
        ASSERT_EQ(ui.windows.size(), 2u);
        EXPECT_NE(ui.windows[0].at.height, 412);
        EXPECT_EQ(ui.windows[1].at.height, 412);
    }
}

} // namespace
} // namespace tespr
