// The lists that delete through their forms: the activity sentence of a delete is written only once the
// row is gone.
#include <gtest/gtest.h>

#include "setup/paytables/Codes.h"
#include "setup/paytables/Crafts.h"
#include "setup/paytables/Deductions.h"
#include "setup/paytables/Fringes.h"
#include "suite/tesdata/PRDED.h"
#include "suite/tesdata/PRFRINGE.h"
#include "suite/tesdata/USERFILE.h"
#include "tests/setup/paytables/WindowTest.h"

namespace tespr {
namespace {

// One record for each of the three lists, and a user whose right to change fringes is set, so that
// the lock is what stops the deletes.
struct ListDeletes : WindowTest {
    ListDeletes()
    {
        c.add(USERFILE{.USERID = "JQ", .ChangeFringes = 1});
        c.add(PRUNHD{.UNIONID = 7, .Description = "Local 7"});
        c.add(PRDED{.DEDNUMBER = 9, .DESCRIPTION = "Loan"});
        c.add(PRFRINGE{.FRINGEID = 5, .PAIDBY = "Employer", .Description = "Health"});
    }
};

TEST_F(ListDeletes, DeleteThatFailsLeavesNoSentence)
{
    // Another user holds the three files in a transaction.
    TestCompany other(c.folder(), false);
    // Lives to the end of the test, so the files stay held during all three runs.
    Transaction busy(*other.session().database());
    // The extra parentheses keep the commas between the file types from being read as separate
    // macro arguments.
    ASSERT_EQ((begin<PRUNHD, PRDED, PRFRINGE>(other.session(), busy)), err::None);
    // With no waiting time the locked file is reported at once and the test does not sit out the
    // lock.
    s.database()->setLockWait(std::chrono::milliseconds(0));
    struct Case {
        const char* procedure;
        void (*list)(Session&);
        const char* row;
        const char* file;
    };
    for (const Case& k : {Case{"BrowsePRUnHd", BrowsePRUnHd, "Local 7", "PRUNHD"},
                          Case{"BrowsePRDed", BrowsePRDed, "Loan", "PRDED"},
                          Case{"BrowsePRFringe", BrowsePRFringe, "Health", "PRFRINGE"}}) {
        // The list is still open after the failed delete and has to be closed by the script.
        ui.on(k.procedure).pick(k.row).press("&Delete").press("Close");
        ui.expectMessage("Confirm Delete", "Are you sure you want to delete the highlighted record?");
        ui.expectMessage(k.file, "File Is Already Locked");
        run(k.list);
    }
    // The user confirmed each delete, yet nothing was removed, so the log stays empty.
    EXPECT_EQ(log(), Lines{});
}

} // namespace
} // namespace tespr
