// What the daily line form does to a typed job or account before looking it up.
#include <gtest/gtest.h>

#include "platform/session/testing/TestCompany.h"
#include "platform/window/ScriptUi.h"
#include "suite/tesdata/JCHEADER.h"
#include "suite/tesdata/PRTIMDET.h"
#include "suite/tesdata/PayrollGlobals.h"
#include "suite/tesmisc/Tesmisc.h"
#include "time/lines/TimesheetLines.h"

namespace tespr {
namespace {

TEST(DailyLineCompletion, AccountsAreFilledOutToTheirLengthOnlyWhenShorter)
{
    struct Case { const char* typed; int length; const char* expected; };
    for (const Case& k : {Case{"12", 5, "12000"}, Case{"12345", 5, "12345"}, Case{"123456", 5, "123456"},
                          Case{"", 5, ""}, Case{"12", 0, "12"}}) {
        SCOPED_TRACE(k.typed);
        EXPECT_EQ(CompleteAccountNumber(k.typed, k.length), k.expected);
    }
}

// The name search comes before the zeros: a short number found in a job's name is that job.
TEST(DailyLineCompletion, AJobIsFoundByNameFirstThenFilledOutWithZeros)
{
    TestCompany c;
    Session& s = c.session();
    ScriptUi ui;
    s.setUi(ui);
    payrollGlobals(s).JOBIDLEN = 5;
    c.add(JCHEADER{.JOBID = "12000", .JOBNAME = "Main Street"});
    c.add(JCHEADER{.JOBID = "40000", .JOBNAME = "Route 12 Bridge"});
    c.add(JCHEADER{.JOBID = "41000", .JOBNAME = "Bridge Deck"});
    c.add(JCHEADER{.JOBID = "50000", .JOBNAME = "School"});
    struct Case { const char* typed; const char* expected; };
    for (const Case& k : {Case{"12", "40000"}, Case{"main", "12000"}, Case{"5", "50000"}, Case{"7", "70000"},
                          Case{"", ""}, Case{"41000", "41000"}}) {
        SCOPED_TRACE(k.typed);
        s.buffer<PRTIMDET>().JobID = k.typed;
        ASSERT_TRUE(CompleteJobEntry(s, 0));
        EXPECT_EQ(s.buffer<PRTIMDET>().JobID, k.expected);
        EXPECT_EQ(dataArguments(s).JOBFIELD, k.expected);
    }
    // Several jobs match: the user picks one, or closes the picker and the job stays blank.
    ui.on("SELECTJOBBYNAME").pick("41000 - Bridge Deck").press("?Select");
    ui.on("SELECTJOBBYNAME").press("?Close");
    s.buffer<PRTIMDET>().JobID = "bridge";
    ASSERT_TRUE(CompleteJobEntry(s, 0));
    EXPECT_EQ(s.buffer<PRTIMDET>().JobID, "41000");
    s.buffer<PRTIMDET>().JobID = "bridge";
    EXPECT_FALSE(CompleteJobEntry(s, 0));
    EXPECT_TRUE(s.buffer<PRTIMDET>().JobID.empty());
    ui.done();
}

} // namespace
} // namespace tespr
