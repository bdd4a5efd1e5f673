// The deduction line form opened as the timesheet form's Deductions tab opens it: it adds, changes, shows and
// deletes a line, presets the deduction, refuses what OK refuses and deduction numbers its byte cannot hold,
// keeps the timesheet's deduction total running, and leaves nothing behind when cancelled or viewed.
#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/library/Library.h"
#include "platform/session/testing/TestCompany.h"
#include "platform/runtime/Strings.h"
#include "platform/window/ScriptUi.h"
#include "setup/paytables/PayTables.h"
#include "suite/tesdata/EQCODE.h"
#include "suite/tesdata/EQCOST.h"
#include "suite/tesdata/EQHEADER.h"
#include "suite/tesdata/GLMASTER.h"
#include "suite/tesdata/JCCOST.h"
#include "suite/tesdata/JCHEADER.h"
#include "suite/tesdata/PRBATCH.h"
#include "suite/tesdata/PRDED.h"
#include "suite/tesdata/PREMP.h"
#include "suite/tesdata/PRTIMDET.h"
#include "suite/tesdata/PRTIMHD.h"
#include "suite/tesdata/PayrollGlobals.h"
#include "suite/tesdata/SYSTEMS.h"
#include "time/lines/TimesheetLines.h"
#include "time/otherpay/OtherPayLines.h"

using namespace tespr;

namespace {

// Scripts the deduction line form through a ScriptUi, then checks the response it leaves in the
// session, the PRTIMDET rows it wrote, and the running total and flags it shares with the
// timesheet form. The fixture stores one company; DeductClerk loads batch, timesheet and employee
// into the session's buffers and calls the form. Steps and expected messages must be queued before
// DeductClerk::open, because the form runs from opening to closing inside that call. Values seen
// while the window is up are copied out by callbacks and compared afterwards.
const Date deductEnd = Date::fromYmd(2025, 1, 17);
const char* const deductForm = "UpdatePRTimDetDeduct";
const std::string tooHigh = "Deduction Number Too High";

// One clerk: the timesheet of employee 7 (Ann Lee) in batch 12 in the buffers, as the timesheet form leaves
// them when it opens a line form.
struct DeductClerk {
    explicit DeductClerk(Session& session) : s(session) { setUp(); }
    // Gives the clerk a session of his own on a company folder that already holds the rows, so two
    // clerks can have the form open on the same data at once.
    explicit DeductClerk(const std::filesystem::path& folder)
        : own(std::make_unique<TestCompany>(folder, false)), s(own->session())
    {
        setUp();
    }
    void setUp()
    {
        s.setUi(ui);
        // The module holds a pointer, not a copy, so a test reads the form's changes straight from
        // totals and can also set a starting total before opening.
        timesheetModule(s).totals = &totals;
    }
    // The form takes nothing but the session, so its parent rows have to be in the buffers first.
    // A detail of 0 means no line is loaded, which suits InsertRecord; change, view and delete
    // need the id of a stored line.
    int open(int request, ULong detail = 0)
    {
        s.buffer<PRBATCH>().BatchID = 12;
        get(s, PRB::KEYBATCHID);
        s.buffer<PRTIMHD>().TimesheetID = 1;
        get(s, PRTH::KEYTIMESHEETID);
        s.buffer<PREMP>().EmployeeID = 7;
        get(s, PRE::KEYEMPLOYEEID);
        if (detail) {
            s.buffer<PRTIMDET>().DetailID = detail;
            EXPECT_EQ(get(s, PRTD::KEYDETAILID), err::None);
        }
        s.GLOBALREQUEST = request;
        UpdatePRTimDetDeduct(s);
        ui.done();
        return s.GLOBALRESPONSE;
    }

    // Must stay declared before s: members are initialised in declaration order, and the folder
    // constructor binds s through own. With a borrowed session own stays null.
    std::unique_ptr<TestCompany> own;
    Session& s;
    ScriptUi ui;
    TimesheetTotals totals;
};

struct DeductionLineForm : ::testing::Test {
    DeductionLineForm()
    {
        c.add(SYSTEMS{.COMPANYNAME = "Demo"});
        c.add(PRBATCH{.BatchID = 12, .Description = "Week 3"});
        PREMP e{.EmployeeID = 7, .LastName = "Lee", .FullName = "Ann Lee", .Status = 1};
        e.TaxState = "CA";
        c.add(e);
        c.add(PRTIMHD{.EmployeeID = 7, .BatchID = "12", .ENDDATE = deductEnd, .TimesheetID = 1, .TYPE = "T"});
        c.add(GLMASTER{.Account = "5000", .Description = "Shop Labor"});
        c.add(JCHEADER{.JOBID = "100", .JOBNAME = "Bridge Repair", .Active = 1});
        // The record id is built from fixed columns: the job padded to 10 characters, the code
        // without its letter padded to 10, then the type letter. COSTCODE holds code and letter
        // together, 123L.
        c.add(JCCOST{.RECORDID = "100       123       L", .JOBID = "100", .COSTCODE = "123L", .DESCRIPTION = "Forms"});
        c.add(EQHEADER{.EquipmentID = "DOZER", .Description = "Dozer", .Active = 1});
        c.add(PRDED{.DEDNUMBER = 1, .DESCRIPTION = "Union Dues"});
        c.add(PRDED{.DEDNUMBER = 2, .DESCRIPTION = "Uniform"});
        PRDED accrual{.DEDNUMBER = 40, .DESCRIPTION = "Employer 401k"};
        accrual.ACCRUAL = 1;
        c.add(accrual);
        // One more than a byte can hold. It is on file on purpose, so a refusal of 256 is about
        // its size and not about a missing deduction.
        c.add(PRDED{.DEDNUMBER = 256, .DESCRIPTION = "Garnishment"});
        payrollGlobals(s).COSTCODELEN = 3;
    }
    // Writes a line straight to the table without the form, so neither the running total nor the
    // module's flags move. The number given by the add is returned. Only the G/L kind gets an
    // account, and ded must be within 0 to 255 to survive the cast.
    ULong stored(const char* kind, const char* amount, UShort ded = 1)
    {
        PRTIMDET l{.TIMESHEETID = 1, .RecordType = 5, .DETAILTYPE = kind};
        l.EMPLOYEEID = 7;
        l.Date_ = deductEnd;
        l.AMOUNT = Decimal(amount);
        l.DEDNUMBER = Byte(ded);
        if (std::string(kind) == "G/L Account")
            l.GLAccount = "5000";
        return c.add(l).DetailID;
    }
    PRTIMDET row(ULong id)
    {
        Alias<PRTIMDET> l(s);
        l.DetailID = id;
        EXPECT_EQ(get(l, PRTD::KEYDETAILID), err::None);
        return l;
    }
    // The real deduction picker, where the clerk picks the row showing `description`.
    void picker(const char* description)
    {
        // The function-local static makes the registration run once per process, however many
        // tests call picker; the comma expression only supplies a value to initialise it with.
        static const bool registered = (registerPayTableExports(ExportTable::instance()), true);
        (void)registered;
        ui.on("BrowsePRDed").pick(description).press("&Select");
    }
    // Counts the picker windows that really opened, which tells a lookup made by button from one
    // that typing a number would have set off.
    int pickerOpened() const
    {
        return int(std::count_if(ui.windows.begin(), ui.windows.end(),
                                 [](const auto& w) { return w.procedure == "BrowsePRDed"; }));
    }

    // The order of these members matters: the session comes from the company, the clerk borrows
    // the session, and ui and tm refer into the clerk and the session.
    TestCompany c;
    Session& s = c.session();
    DeductClerk clerk{s};
    ScriptUi& ui = clerk.ui;
    TimesheetModule& tm = timesheetModule(s);
};

TEST_F(DeductionLineForm, InsertPresetsTheDeductionAndSavesANegativeAmountOnTheTimesheetsLine)
{
    std::string caption, deduction;
    ui.on(deductForm)
        .check([&](Window& w) {
            caption = w.caption;
            deduction = clip(w.control("?DeductionDesc").display());
        })
        .type("?PRTD:GLAccount", "5000")
        .check([](Window& w) { EXPECT_EQ(clip(w.control("?Description1").display()), "Shop Labor"); })
        .type("?PRTD:AMOUNT", "-25.00")
        .type("?PRTD:Description", "Refund of uniform")
        .press("?OK");
    // Raised beforehand so that the check after saving means something: a cancelled insert clears
    // this flag, a saved one must not.
    tm.AddAgainFlag = true;
    EXPECT_EQ(clerk.open(InsertRecord), RequestCompleted);
    EXPECT_EQ(caption, "Adding a Deduction  (Ann Lee)");
    EXPECT_EQ(deduction, "Uniform");   // 2: the first of 3, 2, 1 on file
    // Fatal on purpose, since the next line dereferences the first row of the walk and there would
    // be none if nothing was saved.
    ASSERT_EQ(c.count<PRTIMDET>(), 1);
    const PRTIMDET l = *walk<PRTIMDET>(s, PRTD::KEYDETAILID).begin();
    EXPECT_EQ(l.RecordType, 5);
    EXPECT_EQ(l.TIMESHEETID, 1u);
    EXPECT_EQ(l.EMPLOYEEID, 7);
    EXPECT_EQ(l.BatchID, 12);
    // Nothing in the script enters a state; CA is found only in the employee's TaxState, so the
    // form carried it over to the line.
    EXPECT_EQ(l.State, "CA");
    EXPECT_EQ(l.Date_, deductEnd);
    // No step chooses the kind and the batch names no default, so this is what a new line starts
    // with.
    EXPECT_EQ(l.DETAILTYPE, "G/L Account");
    EXPECT_EQ(l.GLAccount, "5000");
    EXPECT_EQ(l.DEDNUMBER, 2);
    EXPECT_EQ(Decimal(l.AMOUNT), Decimal("-25.00"));
    EXPECT_TRUE(tm.RecalcTotalsPending);
    EXPECT_TRUE(tm.AddAgainFlag);   // a saved line leaves the series of adds as it was
    EXPECT_EQ(Decimal(clerk.totals.GTDEDUCTIONS), Decimal("-25.00"));
}

TEST_F(DeductionLineForm, OkRefusesAMissingDeductionOrAmountAndAnUnknownDistributionWithoutSaving)
{
    // No zero amount, and no deduction when none of 1, 2, 3 is on file: the focus goes there, no message.
    Alias<PRDED> d(s);
    // With 3 absent from the start, removing 1 and 2 leaves the preset nothing to find. Each row
    // is read first so that the delete acts on a row known to be there.
    for (UShort n : {1, 2}) {
        d.DEDNUMBER = n;
        ASSERT_EQ(get(d, PRD::KEYDEDNUMBER), err::None);
        del(d);
    }
    // The account is filled in first so that OK gets past the distribution. It then stops at the
    // blank deduction, and once that holds 40, at the amount that is still zero.
    ui.on(deductForm)
        .check([](Window& w) { EXPECT_EQ(clip(w.control("?PRTD:DEDNUMBER").display()), ""); })
        .type("?PRTD:GLAccount", "5000")
        .press("?OK")
        .expectFocus("?PRTD:DEDNUMBER")
        .type("?PRTD:DEDNUMBER", "40")   // an employer accrual is taken like a deduction
        .press("?OK")
        .expectFocus("?PRTD:AMOUNT")
        .press("?Cancel");
    EXPECT_EQ(clerk.open(InsertRecord), RequestCancelled);
    EXPECT_TRUE(ui.messages.empty());
    EXPECT_EQ(c.count<PRTIMDET>(), 0);

    // Stored lines whose distribution is no longer on file.
    struct Case {
        const char* kind;
        const char* account;
        const char* costCode;
        const char* caption;
        const char* text;
        const char* focus;
        const char* describing;   // what reading the description told on opening
    } cases[] = {
        {"G/L Account", "9999", "", "Invalid GL Account Entered", "Please enter a valid GL Account Number.",
         "?PRTD:GLAccount", "Record Not Available Getting GLMaster Record"},
        {"Job", "", "999L", "Invalid Cost Code", "Cost Code 999L is not budgeted on |Job 100.", "?PRTD:CostCode", ""},
    };
    for (const Case& k : cases) {
        PRTIMDET l{.TIMESHEETID = 1, .RecordType = 5, .DETAILTYPE = k.kind, .GLAccount = k.account};
        // Job 100 is on file, so in the second case the cost code is the only part of the
        // distribution that can be refused.
        l.JobID = std::string(k.kind) == "Job" ? "100" : "";
        l.CostCode = k.costCode;
        l.EquipmentID = "DOZER";   // another kind's value stays in the line
        l.AMOUNT = Decimal("10.00");
        l.DEDNUMBER = 40;
        const ULong id = c.add(l).DetailID;
        ui.on(deductForm).press("?OK").expectFocus(k.focus).press("?Cancel");
        // An empty string in describing means opening the line gives no message. Otherwise that
        // message is expected ahead of the refusal, in the order the form shows them.
        if (*k.describing)
            ui.expectMessage("", k.describing);
        ui.expectMessage(k.caption, k.text);
        EXPECT_EQ(clerk.open(ChangeRecord, id), RequestCancelled);
        EXPECT_EQ(row(id).EquipmentID, "DOZER");
    }
    EXPECT_FALSE(tm.RecalcTotalsPending);
}

TEST_F(DeductionLineForm, ADeductionNumberAboveTheLinesByteIsRefusedTypedOrPicked)
{
    picker("Garnishment");   // deduction 256
    ui.on(deductForm)
        .type("?PRTD:GLAccount", "5000")
        .type("?PRTD:AMOUNT", "15.00")
        .type("?PRTD:DEDNUMBER", "256")
        .expectFocus("?PRTD:DEDNUMBER")
        .press("?PRTD:DEDNUMBER:Lookup")   // the picker hands back 256 too
        .expectFocus("?PRTD:DEDNUMBER")
        .press("?OK")                      // OK accepts the field again and refuses it again
        .expectFocus("?PRTD:DEDNUMBER")
        .type("?PRTD:DEDNUMBER", "1")
        .check([](Window& w) { EXPECT_EQ(clip(w.control("?DeductionDesc").display()), "Union Dues"); })
        .press("?OK");
    const std::string text =
        "Deduction 256 cannot be taken on a timesheet line: a line holds deduction numbers 1 to 255 only.";
    // One message for each attempt to bring in 256: typed, handed back by the picker, and accepted
    // again by OK.
    for (int i = 0; i < 3; ++i)
        ui.expectMessage(tooHigh, text);
    EXPECT_EQ(clerk.open(InsertRecord), RequestCompleted);
    EXPECT_EQ(pickerOpened(), 1);
    ASSERT_EQ(c.count<PRTIMDET>(), 1);
    EXPECT_EQ((*walk<PRTIMDET>(s, PRTD::KEYDETAILID).begin()).DEDNUMBER, 1);   // never 256 wrapped to 0
}

TEST_F(DeductionLineForm, ChangeKeepsTheDeductionTotalRunningAndSavesTheLine)
{
    const ULong id = stored("G/L Account", "100.00", 1);
    // The stored line was added behind the form's back, so the total is set by hand to what a
    // timesheet holding just this line would show.
    clerk.totals.GTDEDUCTIONS = Decimal("100.00");
    std::string caption;
    Decimal during;
    ui.on(deductForm)
        .check([&](Window& w) { caption = w.caption; })
        .type("?PRTD:AMOUNT", "150.00")
        .call([&] { during = clerk.totals.GTDEDUCTIONS; })
        .type("?PRTD:AMOUNT", "120.00")
        .press("?OK");
    EXPECT_EQ(clerk.open(ChangeRecord, id), RequestCompleted);
    EXPECT_EQ(caption, "Changing a Deduction  (Ann Lee)");
    EXPECT_EQ(during, Decimal("150.00"));   // raised by 50.00 at once
    // Each accepted amount moves the total by its difference from the one before: 100.00 + (150.00
    // - 100.00) = 150.00, then 150.00 + (120.00 - 150.00) = 120.00.
    EXPECT_EQ(Decimal(clerk.totals.GTDEDUCTIONS), Decimal("120.00"));
    EXPECT_EQ(Decimal(row(id).AMOUNT), Decimal("120.00"));
    EXPECT_EQ(c.count<PRTIMDET>(), 1);
    EXPECT_TRUE(tm.RecalcTotalsPending);
}

TEST_F(DeductionLineForm, TheKindShowsItsFieldsAndAJobLineTakesTheRememberedJob)
{
    // No step types a job, so the 100 on the saved line can have come only from here.
    tm.lastJob = "100";
    std::vector<std::string> visibleEquipment, visibleJob;
    // Collects the visible controls in the order of this list; the expected vectors below have to
    // name them in the same order.
    auto shown = [](Window& w, std::vector<std::string>& out) {
        for (const char* use : {"?PRTD:GLAccount", "?PRTD:JobID", "?PRTD:CostCode", "?PRTD:EquipmentID",
                                "?PRTD:CostCategory", "?PRTD:CostCategory:Lookup", "?ChangeOrderDescription"})
            if (!w.control(use).hidden)
                out.push_back(use);
    };
    ui.on(deductForm)
        .choose("?PRTD:DETAILTYPE", "Equipment")
        .check([&](Window& w) { shown(w, visibleEquipment); })
        .choose("?PRTD:DETAILTYPE", "Job")
        .check([&](Window& w) { shown(w, visibleJob); })
        .type("?PRTD:CostCode", "123")
        .type("?PRTD:AMOUNT", "5.00")
        .press("?OK");
    EXPECT_EQ(clerk.open(InsertRecord), RequestCompleted);
    EXPECT_EQ(visibleEquipment,
              (std::vector<std::string>{"?PRTD:EquipmentID", "?PRTD:CostCategory", "?PRTD:CostCategory:Lookup"}));
    EXPECT_EQ(visibleJob, (std::vector<std::string>{"?PRTD:JobID", "?PRTD:CostCode"}));
    const PRTIMDET l = *walk<PRTIMDET>(s, PRTD::KEYDETAILID).begin();
    EXPECT_EQ(l.DETAILTYPE, "Job");
    EXPECT_EQ(l.JobID, "100");
    EXPECT_EQ(l.CostCode, "123L");   // completed with the type letter
}

TEST_F(DeductionLineForm, CancelWritesNothingAndEndsTheSeriesOfAdds)
{
    clerk.totals.GTDEDUCTIONS = Decimal("40.00");
    ui.on(deductForm).type("?PRTD:GLAccount", "5000").type("?PRTD:AMOUNT", "25.00").press("?Cancel");
    tm.AddAgainFlag = true;
    EXPECT_EQ(clerk.open(InsertRecord), RequestCancelled);
    EXPECT_EQ(c.count<PRTIMDET>(), 0);
    EXPECT_FALSE(tm.AddAgainFlag);
    EXPECT_FALSE(tm.RecalcTotalsPending);

    const ULong id = stored("G/L Account", "100.00");
    Decimal during;
    ui.on(deductForm)
        .type("?PRTD:AMOUNT", "999.00")
        .call([&] { during = clerk.totals.GTDEDUCTIONS; })
        .type("?PRTD:DEDNUMBER", "2")
        .press("?Cancel");
    EXPECT_EQ(clerk.open(ChangeRecord, id), RequestCancelled);
    // 40.00 + (999.00 - 100.00) = 939.00. This also shows that the cancelled insert above took its
    // 25.00 out again, as the sum starts from 40.00.
    EXPECT_EQ(during, Decimal("939.00"));
    EXPECT_EQ(Decimal(clerk.totals.GTDEDUCTIONS), Decimal("40.00"));   // the unsaved amount is taken out again
    EXPECT_EQ(Decimal(row(id).AMOUNT), Decimal("100.00"));
    EXPECT_EQ(row(id).DEDNUMBER, 1);
}

TEST_F(DeductionLineForm, ViewShowsTheLineAndWritesNothing)
{
    const ULong id = stored("G/L Account", "100.00", 2);
    const PRTIMDET before = row(id);
    std::string caption, deduction;
    bool amountReadOnly = false;
    ui.on(deductForm)
        .check([&](Window& w) {
            caption = w.caption;
            deduction = clip(w.control("?DeductionDesc").display());
            amountReadOnly = w.control("?PRTD:AMOUNT").readOnly;
        })
        .press("?OK");
    EXPECT_EQ(clerk.open(ViewRecord, id), RequestCancelled);
    EXPECT_EQ(caption, "View Record");
    EXPECT_EQ(deduction, "Uniform");
    EXPECT_TRUE(amountReadOnly);
    const PRTIMDET after = row(id);
    EXPECT_EQ(Decimal(after.AMOUNT), Decimal(before.AMOUNT));
    EXPECT_EQ(after.DEDNUMBER, before.DEDNUMBER);
    EXPECT_EQ(c.count<PRTIMDET>(), 1);
    EXPECT_FALSE(tm.RecalcTotalsPending);
}

TEST_F(DeductionLineForm, DeleteRemovesTheLineWithoutAQuestionOfItsOwn)
{
    const ULong keep = stored("G/L Account", "5.00");
    const ULong gone = stored("G/L Account", "7.00");
    // No step and no message is queued: the request alone removes the line loaded in the buffer,
    // and completing it still asks for the totals to be worked out again.
    EXPECT_EQ(clerk.open(DeleteRecord, gone), RequestCompleted);
    EXPECT_EQ(c.count<PRTIMDET>(), 1);
    EXPECT_TRUE(tm.RecalcTotalsPending);
    EXPECT_EQ(Decimal(row(keep).AMOUNT), Decimal("5.00"));
}

// Two clerks add deduction lines to one timesheet at once: each line has its own number and both are kept.
TEST_F(DeductionLineForm, TwoClerksAddLinesToOneTimesheet)
{
    DeductClerk other(c.folder());
    other.ui.on(deductForm).type("?PRTD:GLAccount", "5000").type("?PRTD:AMOUNT", "2.00").press("?OK");
    // The call step runs while this clerk's form is still open, so the other clerk opens, fills
    // and saves his line in between. Both new lines therefore exist unsaved for a while on
    // timesheet 1.
    ui.on(deductForm)
        .type("?PRTD:GLAccount", "5000")
        .type("?PRTD:AMOUNT", "8.00")
        .call([&] { EXPECT_EQ(other.open(InsertRecord), RequestCompleted); })
        .press("?OK");
    EXPECT_EQ(clerk.open(InsertRecord), RequestCompleted);
    std::vector<std::string> amounts;
    for (auto& l : walk<PRTIMDET>(s, PRTD::KEYDETAILID))
        amounts.push_back(Decimal(l.AMOUNT).toString());
    // Sorted because the test does not fix which of the two lines gets the lower number.
    std::sort(amounts.begin(), amounts.end());
    EXPECT_EQ(amounts, (std::vector<std::string>{"2", "8"}));
}

} // namespace
