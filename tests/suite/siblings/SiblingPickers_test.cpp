// The job, equipment and receivables pickers the time lines open: what each lists and what it answers.
#include <gtest/gtest.h>

#include "platform/session/testing/TestCompany.h"
#include "platform/window/ScriptUi.h"
#include "suite/tesar/Tesar.h"
#include "suite/tesdata/ARCUST.h"
#include "suite/tesdata/EQCOST.h"
#include "suite/tesdata/EQHEADER.h"
#include "suite/tesdata/JCCOD.h"
#include "suite/tesdata/JCCOH.h"
#include "suite/tesdata/JCCOST.h"
#include "suite/tesdata/PayrollGlobals.h"
#include "suite/teseq/Teseq.h"
#include "suite/tesjc/Tesjc.h"
#include "suite/tesmisc/Tesmisc.h"

namespace tespr {
namespace {

// gtest builds this fixture anew for each test, so picks and changes made in one test do not reach
// the next. The rows cover more than one job and more than one piece of equipment, so a picker
// that ignored its filter would put the wrong row under the number a test picks.
struct SiblingPickers : ::testing::Test {
    SiblingPickers()
    {
        s.setUi(ui);
        payrollGlobals(s).COSTCODELEN = 3;
        // Job 050 sorts ahead of job 100, so a list that did not start at the chosen job would
        // show this row first. The record id pads the job and the code to ten characters each
        // before the letter.
        c.add(JCCOST{.RECORDID = "050       123       L   ", .JOBID = "050", .COSTCODE = "123L", .DESCRIPTION = "Old"});
        c.add(JCCOST{.RECORDID = "100       123       L   ", .JOBID = "100", .COSTCODE = "123L", .DESCRIPTION = "Framing labour"});
        c.add(JCCOST{.RECORDID = "100       123       M   ", .JOBID = "100", .COSTCODE = "123M", .DESCRIPTION = "Framing lumber"});
        c.add(JCCOST{.RECORDID = "100       124       L   ", .JOBID = "100", .COSTCODE = "124L", .DESCRIPTION = "Drywall labour"});
        c.add(JCCOH{.JobID = "100", .COID = 7, .ChangeOrder = "CO-7", .Description = "Added stair"});
        c.add(JCCOH{.JobID = "200", .COID = 9, .ChangeOrder = "CO-9", .Description = "Other job"});
        // Item numbers and cost codes run in opposite orders here: 70 has 124L and 71 has 123L.
        // Row 2 therefore tells a list ordered by item number from one ordered by cost code.
        c.add(JCCOD{.JobID = "100", .COID = 7, .CODID = 70, .CostCode = "124L"});
        c.add(JCCOD{.JobID = "100", .COID = 7, .CODID = 71, .CostCode = "123L"});
        c.add(JCCOD{.JobID = "200", .COID = 9, .CODID = 90, .CostCode = "500L"});
        c.add(EQHEADER{.EquipmentID = "DOZER", .Description = "Dozer"});
        c.add(EQHEADER{.EquipmentID = "LOADER", .Description = "Wheel loader"});
        c.add(EQCOST{.RecordID = "DOZER     OPER", .ChargeKind = "M"});
        c.add(EQCOST{.RecordID = "LOADER    FUEL", .ChargeKind = "R"});
        c.add(EQCOST{.RecordID = "LOADER    OPER", .ChargeKind = "M"});
        c.add(ARCUST{.CUSTOMERID = 12, .CUSTOMERNAME = "City of Reno"});
        c.add(ARCUST{.CUSTOMERID = 40, .CUSTOMERNAME = "Washoe County"});
    }
    // Opens the picker as a line form does; the user picks the row and selects, or closes.
    int open(void (*picker)(Session&), const char* name, int row, bool select = true)
    {
        // The user's moves are scripted before the picker is called, because the call returns only
        // once the window has closed. Rows count from one.
        auto& visit = ui.on(name).pickRow(row);
        select ? visit.press("&Select") : visit.press("Close");
        s.GLOBALREQUEST = SelectRecord;
        picker(s);
        ui.done();
        return s.GLOBALRESPONSE;
    }
    // The order of these members matters: s binds to the session inside c, so c must be built
    // first.
    TestCompany c;
    Session& s = c.session();
    ScriptUi ui;
};

TEST_F(SiblingPickers, CostCodesOfTheJobAndLabourOnlyWhenFiltered)
{
    dataArguments(s).JOBFIELD = "100";
    s.REPORTFILTER = "Timesheets";
    ASSERT_EQ(open(BROWSEJCCOST, "BROWSEJCCOST", 1), RequestCompleted);
    EXPECT_EQ(s.buffer<JCCOST>().RECORDID, "100       123       L");
    open(BROWSEJCCOST, "BROWSEJCCOST", 2);
    EXPECT_EQ(s.buffer<JCCOST>().COSTCODE, "123M");
    // With the filter on, 123M drops out of the list, and row 2 moves from 123M to 124L.
    s.REPORTFILTER = "TimesheetsFiltered";
    open(BROWSEJCCOST, "BROWSEJCCOST", 2);
    EXPECT_EQ(s.buffer<JCCOST>().COSTCODE, "124L");
    // Row 1 is 123L, but closing leaves the record of the last completed pick, 124L, in the
    // buffer.
    ASSERT_EQ(open(BROWSEJCCOST, "BROWSEJCCOST", 1, false), RequestCancelled);
    EXPECT_EQ(s.buffer<JCCOST>().COSTCODE, "124L");
}

TEST_F(SiblingPickers, ChangeOrderPickAnswersItemNumberAndCostCodeAndACloseAnswersNone)
{
    // JOBFIELD carries the job in and the change order out, so it has to be set again before each
    // pick.
    DataArguments& args = dataArguments(s);
    args.JOBFIELD = "100";
    args.TEST = 70;
    ASSERT_EQ(open(LOOKUPCHANGEORDER, "LOOKUPCHANGEORDER", 2), RequestCompleted);
    EXPECT_EQ(args.TEST, 71);
    EXPECT_EQ(args.JOBFIELD, "CO-7");
    EXPECT_EQ(s.REPORTFILTER, "123L");

    args.JOBFIELD = "200";
    open(LOOKUPCHANGEORDER, "LOOKUPCHANGEORDER", 1);
    EXPECT_EQ(args.TEST, 90);
    EXPECT_EQ(args.JOBFIELD, "CO-9");

    // A pick made for an earlier line is not handed to the next one.
    args.JOBFIELD = "100";
    ASSERT_EQ(open(LOOKUPCHANGEORDER, "LOOKUPCHANGEORDER", 1, false), RequestCancelled);
    // The pick before this one left 90 here, so the zero comes from the cancelled call.
    EXPECT_EQ(args.TEST, 0);
}

TEST_F(SiblingPickers, EquipmentItsCategoriesAndCustomers)
{
    ASSERT_EQ(open(BROWSEEQHEADER, "BROWSEEQHEADER", 2), RequestCompleted);
    EXPECT_EQ(s.buffer<EQHEADER>().EquipmentID, "LOADER");
    dataArguments(s).EQUIPFIELD = "LOADER";
    // Unfiltered, row 1 would be the DOZER record, which sorts ahead of both LOADER rows.
    ASSERT_EQ(open(BROWSEEQCOST, "BROWSEEQCOST", 1), RequestCompleted);
    EXPECT_EQ(s.buffer<EQCOST>().RecordID, "LOADER    FUEL");
    open(BROWSEEQCOST, "BROWSEEQCOST", 2);
    EXPECT_EQ(s.buffer<EQCOST>().RecordID, "LOADER    OPER");
    ASSERT_EQ(open(BROWSEARCUST, "BROWSEARCUST", 2), RequestCompleted);
    EXPECT_EQ(s.buffer<ARCUST>().CUSTOMERID, 40u);
    ASSERT_EQ(open(BROWSEARCUST, "BROWSEARCUST", 1, false), RequestCancelled);
    EXPECT_EQ(s.buffer<ARCUST>().CUSTOMERID, 40u);
}

} // namespace
} // namespace tespr
