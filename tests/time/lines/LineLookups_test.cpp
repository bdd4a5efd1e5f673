// The descriptions beside a line's distribution, a new job line's defaults and the cost-code completion.
#include <gtest/gtest.h>

#include "core/library/Library.h"
#include "platform/session/testing/TestCompany.h"
#include "platform/runtime/Strings.h"
#include "platform/window/ScriptUi.h"
#include "suite/tesdata/EQCODE.h"
#include "suite/tesdata/EQCOST.h"
#include "suite/tesdata/EQHEADER.h"
#include "suite/tesdata/GLMASTER.h"
#include "suite/tesdata/JCCOD.h"
#include "suite/tesdata/JCCOH.h"
#include "suite/tesdata/JCCOST.h"
#include "suite/tesdata/JCHEADER.h"
#include "suite/tesdata/PRBATCH.h"
#include "suite/tesdata/PREMP.h"
#include "suite/tesdata/PRTIMDET.h"
#include "suite/tesdata/PayrollGlobals.h"
#include "suite/tesmisc/Tesmisc.h"
#include "time/lines/TimesheetLines.h"

namespace tespr {
namespace {

// The length passed in says where the digits end. A shorter entry is filled with zeros and gets L,
// so "12" with 3 becomes "120L"; one character past the digits is swapped for a letter, so "1232"
// becomes "123M". Entries that fit neither pattern come back as typed: "1237" because 7 stands for
// no letter, "12345" because it is two characters too long, and an empty entry, which must not
// turn into zeros.
TEST(CostCodeCompletion, TypeKeysLettersAndZeros)
{
    struct Case {
        const char* typed;
        int digits;
        const char* completed;
    };
    const Case cases[] = {
        {"123", 3, "123L"},  {"1232", 3, "123M"}, {"12", 3, "120L"},  {"1237", 3, "1237"},
        {"1231", 3, "123L"}, {"1233", 3, "123S"}, {"123.", 3, "123E"}, {"1236", 3, "123G"},
        {"1239", 3, "123B"}, {"", 3, ""},         {"12345", 3, "12345"}, {"123L", 3, "123L"},
        {"5", 10, "5000000000L"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CompleteCostCode(c.typed, c.digits), c.completed) << c.typed << " with " << c.digits;
}

// The seeded rows are chosen for their gaps: item 70 leads to change order 7, while item 80 names
// order 8, which has no JCCOH row. The record ids are padded to fixed columns, job or equipment in
// the first ten characters, so a changed id must keep its blanks.
struct LineLookups : ::testing::Test {
    LineLookups()
    {
        s.setUi(ui);
        c.add(JCHEADER{.JOBID = "100", .JOBNAME = "Riverside Library Renovation and Parking Structure Phase 2"});
        c.add(JCCOST{.RECORDID = "100       123       L   ", .JOBID = "100", .COSTCODE = "123L", .DESCRIPTION = "Framing"});
        c.add(JCCOST{.RECORDID = "100       124       L   ", .JOBID = "100", .COSTCODE = "124L", .DESCRIPTION = "Drywall"});
        c.add(JCCOH{.JobID = "100", .COID = 7, .ChangeOrder = "CO-7", .Description = "Added stair"});
        c.add(JCCOD{.JobID = "100", .COID = 7, .CODID = 70, .CostCode = "124L"});
        c.add(JCCOD{.JobID = "100", .COID = 8, .CODID = 80, .CostCode = "123L"});  // its change order is gone
        c.add(EQHEADER{.EquipmentID = "LOADER", .Description = "Wheel loader"});
        c.add(EQCODE{.CategoryID = "FUEL", .Description = "Fuel"});
        c.add(EQCODE{.CategoryID = "OPER", .Description = "Operating"});
        c.add(EQCOST{.RecordID = "LOADER    OPER", .ChargeKind = "M"});
        c.add(EQCOST{.RecordID = "LOADER    FUEL", .ChargeKind = "R"});
        c.add(GLMASTER{.Account = "5000", .Description = "Wages"});
        c.add(GLMASTER{.Account = "5100", .Description = "Overtime wages"});
    }
    TestCompany c;
    Session& s = c.session();
    ScriptUi ui;
    // A reference into the session's own buffer, which the lookups read and write. Assigning a
    // fresh PRTIMDET therefore empties the line in place, and the member has to stay below s, from
    // which it is initialized.
    PRTIMDET& PRTD = s.buffer<PRTIMDET>();
    // Kept over the calls of one test, so text left by an earlier lookup shows whether the next
    // one replaces or keeps it.
    LineDescriptions d;
};

TEST_F(LineLookups, JobNameIsCutAndRememberedOnlyWhenTheBatchAsks)
{
    PRTD.JobID = "100";
    LookupLineJob(s, d);
    // The name is 58 characters long and is cut after 40, which falls exactly behind "Parking".
    EXPECT_EQ(d.distribution, "Riverside Library Renovation and Parking");
    EXPECT_EQ(timesheetModule(s).lastJob, "");
    s.buffer<PRBATCH>().REMEMBERJOBID = 1;
    LookupLineJob(s, d);
    EXPECT_EQ(timesheetModule(s).lastJob, "100");
    EXPECT_TRUE(ui.messages.empty());

    PRTD.JobID = "999";
    ui.expectMessage("", "Record Not Found Getting JCHeader Record");
    LookupLineJob(s, d);
    ui.done();
    EXPECT_EQ(d.distribution, "");

    // A list of lines only reads: a missing job is not told, a shown one not remembered.
    timesheetModule(s).lastJob.clear();
    LookupLineJob(s, d, listingLookup);
    EXPECT_EQ(d.distribution, "");
    PRTD.JobID = "100";
    // The batch in the buffer still asks for the job to be remembered, so it is the listing mode
    // alone that keeps lastJob empty here.
    LookupLineJob(s, d, listingLookup);
    EXPECT_EQ(d.distribution, "Riverside Library Renovation and Parking");
    EXPECT_EQ(timesheetModule(s).lastJob, "");
    ui.done();
}

// Each kind of lookup treats a miss in its own way: a cost code keeps the old text, equipment and
// category blank theirs, and an account moves on to the next one in order.
TEST_F(LineLookups, CostCodeEquipmentAndAccountFoundAndMissing)
{
    PRTD.JobID = "100";
    PRTD.CostCode = "124L";
    LookupLineCostCode(s, d);
    EXPECT_EQ(d.detail, "Drywall");
    PRTD.CostCode = "999L";
    LookupLineCostCode(s, d);
    EXPECT_EQ(d.detail, "Drywall");  // a missing cost code keeps the text

    PRTD.EquipmentID = "LOADER";
    PRTD.CostCategory = "OPER";
    // The two calls share the work: the equipment fills distribution, the category fills detail
    // and decides on the meter. That decision follows the EQCOST row of the pair: LOADER with OPER
    // has charge kind M and shows it, with FUEL it has R and does not.
    LookupLineEquipment(s, d);
    LookupEquipmentCategory(s, d);
    EXPECT_EQ(d.distribution, "Wheel loader");
    EXPECT_EQ(d.detail, "Operating");
    EXPECT_TRUE(d.meterShown);
    PRTD.CostCategory = "FUEL";
    LookupEquipmentCategory(s, d);
    EXPECT_FALSE(d.meterShown);
    PRTD.EquipmentID = "DOZER";
    PRTD.CostCategory = "NONE";
    LookupLineEquipment(s, d);
    LookupEquipmentCategory(s, d);
    EXPECT_EQ(d.distribution, "");
    EXPECT_EQ(d.detail, "");
    EXPECT_FALSE(d.meterShown);

    PRTD.GLAccount = "5050";  // not an account: the next one in order
    LookupLineAccount(s, d);
    EXPECT_EQ(d.distribution, "Overtime wages");
    // Covers the misses above too: cost code, equipment and category are missed silently, and 5050
    // sliding on to 5100 counts as found.
    EXPECT_TRUE(ui.messages.empty());
    // Sorts after 5100, the last account, so there is no next one to fall back on.
    PRTD.GLAccount = "9000";
    ui.expectMessage("", "Record Not Available Getting GLMaster Record");
    LookupLineAccount(s, d);
    ui.done();
    EXPECT_EQ(d.distribution, "");
    LookupLineAccount(s, d, listingLookup);   // a list of lines tells nothing
    ui.done();
    EXPECT_EQ(d.distribution, "");
}

TEST_F(LineLookups, ChangeOrderFillsItsNumberAndCostCodeOrLeavesTheLineAlone)
{
    PRTD.JobID = "100";
    PRTD.CostCode = "123L";
    PRTD.CODID = 70;
    LineFollowUps follow = LookupLineChangeOrder(s, d);
    EXPECT_EQ(d.changeOrder, "Added stair");
    EXPECT_EQ(PRTD.ChangeOrder, "CO-7");
    EXPECT_EQ(PRTD.CostCode, "124L");
    // Raised because the item moved the line from 123L to 124L. The repeat below finds 124L
    // already there and has nothing to accept.
    EXPECT_TRUE(follow.acceptCostCode);
    follow = LookupLineChangeOrder(s, d);
    EXPECT_FALSE(follow.acceptCostCode);

    // Item 80 exists and carries 123L, but its change order does not, so the line must keep 124L.
    // The number is blanked first so that a CO-7 left from item 70 cannot be mistaken for a
    // result.
    PRTD.CODID = 80;
    PRTD.ChangeOrder = "";
    follow = LookupLineChangeOrder(s, d);
    EXPECT_EQ(d.changeOrder, "");
    EXPECT_EQ(PRTD.ChangeOrder, "");
    EXPECT_EQ(PRTD.CostCode, "124L");
    EXPECT_FALSE(follow.acceptCostCode);
    EXPECT_TRUE(ui.messages.empty());
}

TEST_F(LineLookups, NewJobLineDefaults)
{
    auto& PRE = s.buffer<PREMP>();
    TimesheetModule& m = timesheetModule(s);
    m.lastJob = "100";
    // Job padded to ten characters, then the cost code; the code is offered when the job part
    // matches the line's job.
    m.lastJobAndCostCode = "100       124L";
    LineFollowUps follow = DefaultLineJobAndCostCode(s);
    EXPECT_EQ(PRTD.JobID, "100");
    EXPECT_EQ(PRTD.CostCode, "124L");
    EXPECT_TRUE(follow.acceptJob);
    EXPECT_TRUE(follow.acceptCostCode);

    // The employee's own cost code without a job of its own wins and sends the user to the job.
    PRTD = PRTIMDET{};
    // The module still holds 124L for job 100, so 123L on the line shows that the employee's code
    // goes first.
    PRE.DefaultCostCode = "123L";
    follow = DefaultLineJobAndCostCode(s);
    EXPECT_EQ(PRTD.CostCode, "123L");
    EXPECT_TRUE(follow.focusJob);
    EXPECT_FALSE(follow.acceptCostCode);

    // Skipped once; the last cost code belongs to another job.
    PRTD = PRTIMDET{};
    PRE.DefaultCostCode = "";
    // A one-time flag: the call that obeys it also clears it, so the following new line gets its
    // defaults again.
    m.skipNextJobDefault = true;
    follow = DefaultLineJobAndCostCode(s);
    EXPECT_EQ(PRTD.JobID, "");
    EXPECT_EQ(PRTD.CostCode, "");
    EXPECT_FALSE(m.skipNextJobDefault);
    EXPECT_FALSE(follow.acceptJob || follow.acceptCostCode);
}

TEST_F(LineLookups, CostCodeEntryCompletesWithTheSessionLengthAndPassesTheJob)
{
    // The digit count comes from the session's payroll globals, so "12" is filled to three digits
    // before the L.
    payrollGlobals(s).COSTCODELEN = 3;
    PRTD.JobID = "100";
    PRTD.CostCode = "12";
    CompleteCostCodeEntry(s);
    EXPECT_EQ(PRTD.CostCode, "120L");
    EXPECT_EQ(dataArguments(s).JOBFIELD, "100");
}

} // namespace
} // namespace tespr

namespace tespr {
namespace {

TEST_F(LineLookups, TypedChangeOrderFindsTheItemOnTheLinesCostCode)
{
    PRTD.ChangeOrder = "CO-7";
    ui.expectMessage("No Job Selected", "Please select a job before entering a change order.");
    CompleteChangeOrderEntry(s, d);
    ui.done();

    // CO-7 is not typed again: the refusal for want of a job has to leave the number on the line
    // for this step.
    PRTD.JobID = "100";
    PRTD.CostCode = "124L";
    CompleteChangeOrderEntry(s, d);
    EXPECT_EQ(PRTD.CODID, 70u);
    EXPECT_EQ(d.changeOrder, "Added stair");

    // CO-7 has its one item on 124L, and the item on 123L belongs to order 8, so nothing fits.
    // Both the typed number and the 70 found just before must go, or the line would keep an item
    // of another cost code.
    PRTD.CostCode = "123L";
    ui.expectMessage("Not Found", "No change orders were found for cost code 123L.");
    CompleteChangeOrderEntry(s, d);
    ui.done();
    EXPECT_EQ(PRTD.ChangeOrder, "");
    EXPECT_EQ(PRTD.CODID, 0u);
}

TEST_F(LineLookups, APickedChangeOrderServesItsOwnLineOnce)
{
    c.add(JCCOD{.JobID = "200", .COID = 9, .CODID = 90, .CostCode = "123L"});   // another job's item
    // The real picker, given the line's job: it lists that job's items and the clerk picks item 70.
    std::vector<std::vector<std::string>> listed;
    // Two openings are scripted: one for the direct pick, one for the number typed without a cost
    // code at the end.
    for (int i = 0; i < 2; ++i)
        ui.on("LOOKUPCHANGEORDER")
            .check([&](Window& w) {
                std::vector<std::string> items;
                for (const auto& row : w.control("?Browse:1").rows)
                    items.push_back(clip(row[1].text));
                listed.push_back(items);
            })
            .pick("70")
            .press("&Select");
    PRTD.JobID = "100";
    PRTD.CostCode = "123L";
    ASSERT_TRUE(PickLineChangeOrder(s, d));
    EXPECT_EQ(PRTD.CODID, 70u);
    EXPECT_EQ(PRTD.ChangeOrder, "CO-7");
    EXPECT_EQ(PRTD.CostCode, "124L");
    // The pick moved the line to 124L, and the description beside it has to follow.
    EXPECT_EQ(d.detail, "Drywall");
    ChangeOrderAfterCostCode(s, d);  // the cost code's own acceptance on this line keeps the pick
    EXPECT_EQ(PRTD.CODID, 70u);
    EXPECT_EQ(PRTD.ChangeOrder, "CO-7");

    // The next line, on the same cost code, was never given the change order.
    PRTD = PRTIMDET{};
    // Same job and cost code as the picked line, so a pick still remembered from that line would
    // show up here as item 70.
    PRTD.JobID = "100";
    PRTD.CostCode = "124L";
    ChangeOrderAfterCostCode(s, d);
    EXPECT_EQ(PRTD.CODID, 0u);
    EXPECT_EQ(PRTD.ChangeOrder, "");

    // A number typed with no cost code opens the picker.
    PRTD.CostCode = "";
    PRTD.ChangeOrder = "CO-7";
    CompleteChangeOrderEntry(s, d);
    ui.done();
    ASSERT_EQ(listed.size(), 2u);
    // Item 90 of job 200 is absent, while 80 is listed although its change order is gone.
    EXPECT_EQ(listed[0], (std::vector<std::string>{"70", "80"}));
}

} // namespace
} // namespace tespr
