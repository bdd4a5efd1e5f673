// A handwritten check's distribution line opened as the check form opens it: earnings from hours and rates,
// the checks of OK, commission lines paid from invoice commissions (released for this line only, put back
// on Cancel), the codes window on the same line, and nothing written by a viewed line.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/library/Library.h"
#include "platform/session/testing/TestCompany.h"
#include "platform/runtime/Strings.h"
#include "platform/window/ScriptUi.h"
#include "suite/tesdata/ARINVC.h"
#include "suite/tesdata/GLMASTER.h"
#include "suite/tesdata/JCCOST.h"
#include "suite/tesdata/JCHEADER.h"
#include "suite/tesdata/JCWAGE.h"
#include "suite/tesdata/PRBATCH.h"
#include "suite/tesdata/PREMP.h"
#include "suite/tesdata/PRTIMDET.h"
#include "suite/tesdata/PRTIMHD.h"
#include "suite/tesdata/PayrollGlobals.h"
#include "suite/tesdata/SYSTEMS.h"
#include "suite/tesdata/USERFILE.h"
#include "time/handchecks/HandChecks.h"
#include "time/lines/TimesheetLines.h"
#include "time/otherpay/OtherPayLines.h"

namespace tespr {

namespace {

// Runs the distribution line form against a small company and reads back what it stored. A test
// first queues on ui what the clerk does in the windows, then calls open(), which points the
// session at batch 1 and check 5, loads a line if one is given and runs the form; the queued steps
// play during that call. Checks inside a script can see the unsaved line in the session's PRTIMDET
// buffer, while lines() and expectTag() read stored rows. Whatever a window needs must therefore
// be queued before open().
const char* const distForm = "UpdateHCheckDist";
const Date checkEnd = Date::fromYmd(2025, 1, 17);

struct HandCheckDistribution : ::testing::Test {
    HandCheckDistribution()
    {
        registerExports();   // the host's table: the codes window is the real one
        s.setUi(ui);
        s.USERID = "JQ";
        timesheetModule(s).allowOvertime = 1;
        c.add(SYSTEMS{.COMPANYNAME = "Demo", .TRACKPREMIUM = 1});
        c.add(USERFILE{.USERID = "JQ", .EnterCommissions = 1, .ViewPayAmounts = 1});
        c.add(PRBATCH{.BatchID = 1, .Description = "Checks", .DEFAULTDETAILTYPE = "G/L Account"});
        PREMP e{.EmployeeID = 7, .LastName = "Lee", .FullName = "Ann Lee", .Status = 1, .PayType = "Hourly"};
        // Eight hours at this rate come to exactly 161.00 and twice the rate is 40.25, figures the
        // tests below rely on.
        e.RegularRate = 20.125;
        e.OvertimeRate = 30;
        // Differs from the job's CA, so the state on a saved line tells whether it came from the
        // employee or from the job.
        e.TaxState = "NV";
        e.BillingCraftCode = "BC1";
        c.add(e);
        // TimesheetID 5 is the value open() looks up and the lines carry in TIMESHEETID. BatchID
        // is text here, while PRBATCH takes it as a number.
        c.add(PRTIMHD{.EmployeeID = 7, .BatchID = "1", .ENDDATE = checkEnd, .TimesheetID = 5, .TYPE = "H"});
        c.add(GLMASTER{.Account = "5000", .Description = "Shop Labor"});
        c.add(JCHEADER{.JOBID = "300", .JOBNAME = "Courthouse", .Active = 1, .CertifiedJob = 1, .TaxState = "CA"});
        // RECORDID is the job and the code, each padded to ten characters, then the letter L,
        // while COSTCODE joins code and letter as 123L. CERTID leads to the JCWAGE row with the
        // same JOBID and CERTID.
        c.add(JCCOST{.RECORDID = "300       123       L", .JOBID = "300", .COSTCODE = "123L", .DESCRIPTION = "Forms",
                     .CERTID = "CARP"});
        // Has no CERTID, so a line on this code has no wage row to take rates from.
        c.add(JCCOST{.RECORDID = "300       456       L", .JOBID = "300", .COSTCODE = "456L", .DESCRIPTION = "Pour"});
        c.add(JCWAGE{.JOBID = "300", .CERTID = "CARP", .REGULARRATE = 31, .OVERTIMERATE = 46.5});
        payrollGlobals(s).COSTCODELEN = 3;
        // The three amounts differ, so a line's AMOUNT shows which commission paid it. All start
        // untagged.
        c.add(ARINVC{.CommissionID = 1, .EMPLOYEEID = 7, .COMMISSIONAMOUNT = Decimal("500.00")});
        c.add(ARINVC{.CommissionID = 2, .EMPLOYEEID = 7, .COMMISSIONAMOUNT = Decimal("80.00")});
        c.add(ARINVC{.CommissionID = 3, .EMPLOYEEID = 7, .COMMISSIONAMOUNT = Decimal("30.00")});
    }
    // A detail number loads that stored line for change or view; zero skips the load, as a new
    // line needs. The records are read and the request is set before the form runs, because it
    // takes them from the session. The result is what the form left in GLOBALRESPONSE.
    int open(int request, ULong detail = 0)
    {
        s.buffer<PRBATCH>().BatchID = 1;
        get(s, PRB::KEYBATCHID);
        s.buffer<PRTIMHD>().TimesheetID = 5;
        get(s, PRTH::KEYTIMESHEETID);
        if (detail) {
            s.buffer<PRTIMDET>().DetailID = detail;
            EXPECT_EQ(get(s, PRTD::KEYDETAILID), err::None);
        }
        s.GLOBALREQUEST = request;
        UpdateHCheckDist(s);
        ui.done();
        return s.GLOBALRESPONSE;
    }
    // A stored commission line of the check.
    ULong commissionLine(const char* amount)
    {
        PRTIMDET l{.TIMESHEETID = 5, .RecordType = 2, .DETAILTYPE = "G/L Account", .GLAccount = "5000"};
        l.EMPLOYEEID = 7;
        l.AMOUNT = Decimal(amount);
        // This flag alone ties no commission to the line; the caller does that with tagCommission
        // and the DetailID returned here.
        l.COMMISSION = 1;
        return c.add(l).DetailID;
    }
    // Copies the detail table in DetailID order without filtering by check, so the sizes compared
    // in the tests count all stored lines and index 0 has the lowest number.
    std::vector<PRTIMDET> lines()
    {
        std::vector<PRTIMDET> out;
        for (auto& l : walk<PRTIMDET>(s, PRTD::KEYDETAILID))
            out.push_back(l);
        return out;
    }
    // Reads through an alias and not through s.buffer, since scripts also call this while the form
    // is open and at work on the session's records.
    ARINVC commission(ULong id)
    {
        Alias<ARINVC> r(s);
        r.CommissionID = id;
        EXPECT_EQ(get(r, ARIC::KEYCOMMISSIONID), err::None);
        return r;
    }
    // A free commission is 0, 0 and "0". A timesheet with detail 0 means the check holds the row
    // but no line does. The amount to pay is compared too, because tagging and releasing change it
    // along with the two links.
    void expectTag(ULong id, ULong timesheet, ULong detail, const char* amount)
    {
        const ARINVC r = commission(id);
        EXPECT_EQ(r.TIMHDID, timesheet) << "commission " << id;
        EXPECT_EQ(r.TIMDETID, detail) << "commission " << id;
        EXPECT_EQ(Decimal(r.AMOUNTTOPAY), Decimal(amount)) << "commission " << id;
    }

    // Must stay declared before s, which is a reference taken from it during construction.
    TestCompany c;
    Session& s = c.session();
    ScriptUi ui;
};

// Regular and overtime earnings are worked out separately and then added: 8 x 20.125 = 161.00 and
// 1.5 x 30 = 45.00 give 206.00.
TEST_F(HandCheckDistribution, InsertPaysHoursTimesTheEmployeesRateToTheCent)
{
    ui.on(distForm)
        .check([](Window& w) {
            EXPECT_EQ(w.caption, "Adding a Daily Timesheet");
            // The button belongs to commission lines, and a new line starts with COMMISSION
            // unticked.
            EXPECT_TRUE(w.control("?RETRIEVE").hidden);
            EXPECT_EQ(w.control("?OVTRATESTRING").display(), "Rate: 30.00/hr");
        })
        .type("?PRTD:GLAccount", "5000")
        .check([](Window& w) { EXPECT_EQ(w.control("?DESCRIPTION1").display(), "Shop Labor"); })
        .type("?PRTD:REGHOURS", "8")
        .check([&](Window&) { EXPECT_EQ(Decimal(s.buffer<PRTIMDET>().AMOUNT), Decimal("161.00")); })
        .type("?PRTD:OVTHOURS", "1.5")
        .press("?OK");
    EXPECT_EQ(open(InsertRecord), RequestCompleted);
    const auto saved = lines();
    ASSERT_EQ(saved.size(), 1u);
    // None of these four values was typed: the form fills in the record type, the link to the
    // check, the employee and the employee's tax state.
    EXPECT_EQ(saved[0].RecordType, 2);
    EXPECT_EQ(saved[0].TIMESHEETID, 5);
    EXPECT_EQ(saved[0].EMPLOYEEID, 7);
    EXPECT_EQ(saved[0].State, "NV");
    EXPECT_DOUBLE_EQ(saved[0].REGRATE, 20.125);
    EXPECT_EQ(Decimal(saved[0].RegEarnings), Decimal("161.00"));
    EXPECT_EQ(Decimal(saved[0].OvtEarnings), Decimal("45.00"));
    EXPECT_EQ(Decimal(saved[0].AMOUNT), Decimal("206.00"));
}

TEST_F(HandCheckDistribution, ACostCodeOnANewLineBringsTheJobsCraftAndPrevailingRatesButNoBillingCraft)
{
    ui.on(distForm)
        .choose("?PRTD:DETAILTYPE", "Job")
        .type("?PRTD:JobID", "300")
        .type("?PRTD:CostCode", "123")   // completed to 123L
        .check([](Window& w) { EXPECT_EQ(w.control("?OVTRATESTRING").display(), "Rate: 46.50/hr"); })
        .type("?PRTD:REGHOURS", "8")
        .press("?OK");
    EXPECT_EQ(open(InsertRecord), RequestCompleted);
    const auto saved = lines();
    ASSERT_EQ(saved.size(), 1u);
    EXPECT_EQ(saved[0].CostCode, "123L");
    EXPECT_EQ(saved[0].CertID, "CARP");
    EXPECT_EQ(saved[0].State, "CA");
    EXPECT_DOUBLE_EQ(saved[0].REGRATE, 31);
    EXPECT_DOUBLE_EQ(saved[0].OVTRATE, 46.5);
    EXPECT_EQ(Decimal(saved[0].AMOUNT), Decimal("248.00"));
    // Blank although the employee has BC1: a new line on this job does not take over the
    // employee's billing craft.
    EXPECT_EQ(saved[0].BillingCraftCode, "");
}

// The same cost code that fills a new line leaves a stored one alone. Otherwise correcting a code
// would silently change what an existing line pays.
TEST_F(HandCheckDistribution, ASavedLineKeepsItsRatesAndCodesWhenItsCostCodeChanges)
{
    PRTIMDET l{.TIMESHEETID = 5, .RecordType = 2, .DETAILTYPE = "Job", .JobID = "300", .CostCode = "456L"};
    l.EMPLOYEEID = 7;
    // Matches neither the employee's 20.125 nor the job's 31, so a rate reloaded from either place
    // would show. Two hours at 22.50 make the stored 45.
    l.REGRATE = 22.5;
    l.OVTRATE = 33.75;
    l.REGHOURS = Decimal(2);
    l.AMOUNT = Decimal(45);
    l.State = "NV";
    l.BillingCraftCode = "B2";
    const ULong id = c.add(l).DetailID;
    ui.on(distForm)
        .type("?PRTD:CostCode", "123")
        .press("?OK");
    EXPECT_EQ(open(ChangeRecord, id), RequestCompleted);
    auto saved = lines();
    ASSERT_EQ(saved.size(), 1u);
    EXPECT_EQ(saved[0].CostCode, "123L");
    EXPECT_EQ(saved[0].CertID, "");
    EXPECT_EQ(saved[0].State, "NV");
    EXPECT_DOUBLE_EQ(saved[0].REGRATE, 22.5);
    EXPECT_DOUBLE_EQ(saved[0].OVTRATE, 33.75);

    // Turned to an account, the line goes back to the employee's codes and rates; its billing craft stays.
    ui.on(distForm)
        .choose("?PRTD:DETAILTYPE", "G/L Account")
        .type("?PRTD:GLAccount", "5000")
        .press("?OK");
    EXPECT_EQ(open(ChangeRecord, id), RequestCompleted);
    saved = lines();
    ASSERT_EQ(saved.size(), 1u);
    // Changing the detail type does reload the rates, unlike changing the cost code: 22.5 and
    // 33.75 give way to the employee's own. B2 rather than BC1 below shows that the craft was not
    // reloaded with them.
    EXPECT_DOUBLE_EQ(saved[0].REGRATE, 20.125);
    EXPECT_DOUBLE_EQ(saved[0].OVTRATE, 30);
    EXPECT_EQ(saved[0].BillingCraftCode, "B2");
}

// A refused OK leaves the form open with the focus on the field to correct, so each script needs
// Cancel to get out, and no line may be stored on the way.
TEST_F(HandCheckDistribution, OkRefusesABlankDistributionNoAmountAndHoursAgainstTheAmountsSign)
{
    struct Case {
        const char* what;
        const char* account;
        const char* regular;
        const char* premium;
        const char* amount;
        const char* caption;   // nullptr: refused without a message, focus on the account
        const char* text;
        const char* focus;
    };
    for (auto k : {
             Case{"no account", "", "", "", "50", nullptr, nullptr, "?PRTD:GLAccount"},
             Case{"no amount", "5000", "", "", "0", "Cannot Proceed", "An amount must be entered.", "?PRTD:AMOUNT"},
             Case{"negative hours, positive amount", "5000", "-8", "", "100", "Cannot Proceed",
                  "Total Hours and Amount must both be either positive or negative.", "?PRTD:REGHOURS"},
         }) {
        SCOPED_TRACE(k.what);
        // Messages pile up in ui from one case to the next; without this the count below would
        // include those of earlier cases.
        ui.messages.clear();
        // The first case must be refused silently, so no message is announced for it and the count
        // has to stay 0.
        if (k.caption)
            ui.expectMessage(k.caption, k.text);
        ui.on(distForm)
            .type("?PRTD:GLAccount", k.account)
            .type("?PRTD:REGHOURS", k.regular)
            .type("?PRTD:AMOUNT", k.amount)
            .press("?OK")
            .expectFocus(k.focus)
            .press("?Cancel");
        EXPECT_EQ(open(InsertRecord), RequestCancelled);
        EXPECT_EQ(ui.messages.size(), k.caption ? 1u : 0u);
        EXPECT_TRUE(lines().empty());
    }
    // Premium hours take no part in the sign test.
    ui.on(distForm)
        .type("?PRTD:GLAccount", "5000")
        .type("?PRTD:AMOUNT", "75")
        .press("?OK");
    // An amount typed without hours is accepted, since zero hours have no sign that could disagree
    // with 75.
    EXPECT_EQ(open(InsertRecord), RequestCompleted);
    ASSERT_EQ(lines().size(), 1u);
    EXPECT_EQ(Decimal(lines()[0].AMOUNT), Decimal("75.00"));
}

// Ticking COMMISSION wipes the 8 hours and their 161.00 and locks both fields, so that the amount
// can come from the tagged commissions alone. RETRIEVE then brings back 500.00.
TEST_F(HandCheckDistribution, RetrieveTagsCommissionsAndTheLinePaysThem)
{
    ui.on(distForm)
        .type("?PRTD:GLAccount", "5000")
        .type("?PRTD:REGHOURS", "8")
        .type("?PRTD:COMMISSION", "1")
        .check([&](Window& w) {
            EXPECT_FALSE(w.control("?RETRIEVE").hidden);
            EXPECT_TRUE(w.control("?PRTD:AMOUNT").disabled);
            EXPECT_TRUE(w.control("?PRTD:REGHOURS").disabled);
            EXPECT_EQ(s.buffer<PRTIMDET>().REGHOURS, Decimal(0));
            EXPECT_EQ(s.buffer<PRTIMDET>().AMOUNT, Decimal(0));
        })
        .press("?RETRIEVE")
        .check([&](Window&) { EXPECT_EQ(Decimal(s.buffer<PRTIMDET>().AMOUNT), Decimal("500.00")); })
        .press("?OK");
    // Queued last but played in the middle of the script above, when RETRIEVE opens this window.
    ui.on("RetrieveCommission").pickRow(1).press("?TagUntag").press("?Close");   // the clerk tags commission 1
    EXPECT_EQ(open(InsertRecord), RequestCompleted);
    const auto saved = lines();
    ASSERT_EQ(saved.size(), 1u);
    EXPECT_EQ(saved[0].COMMISSION, 1);
    EXPECT_EQ(Decimal(saved[0].AMOUNT), Decimal("500.00"));
    // The tag has to carry the number of the stored line, not 0, or a later release could not tell
    // which line holds the commission.
    expectTag(1, 5, saved[0].DetailID, "500.00");
}

// Covers the three ways a commission can be held on one check: by the line being edited, by
// another line, and by the check with detail 0. Unticking frees the first and the last.
TEST_F(HandCheckDistribution, UntickingReleasesOnlyThisLinesAndUnlinkedRowsAndCancelPutsThemBack)
{
    const ULong mine = commissionLine("500.00");
    const ULong other = commissionLine("80.00");
    ASSERT_EQ(tagCommission(s, 1, 5, mine), CommissionTag::Done);
    ASSERT_EQ(tagCommission(s, 2, 5, other), CommissionTag::Done);
    ASSERT_EQ(tagCommission(s, 3, 5, 0), CommissionTag::Done);   // held by the check, by no line
    ui.on(distForm)
        .type("?PRTD:COMMISSION", "0")
        .check([&](Window& w) {
            EXPECT_TRUE(w.control("?RETRIEVE").hidden);
            EXPECT_FALSE(w.control("?PRTD:AMOUNT").disabled);
            EXPECT_EQ(s.buffer<PRTIMDET>().AMOUNT, Decimal(0));
            // The release can already be read back while the form is still open, before OK or
            // Cancel, which is why Cancel has something to undo.
            expectTag(1, 0, 0, "0");
            expectTag(2, 5, other, "80.00");   // the check's other line keeps its commission
            expectTag(3, 0, 0, "0");
        })
        .press("?Cancel");
    EXPECT_EQ(open(ChangeRecord, mine), RequestCancelled);
    expectTag(1, 5, mine, "500.00");
    expectTag(2, 5, other, "80.00");
    expectTag(3, 5, 0, "30.00");       // the row held by no line comes back with the line's own
    const auto kept = lines();
    // The edited line was added first, so it is kept[0]; its tick and its 500.00 survive although
    // the form had set the amount to 0.
    ASSERT_EQ(kept.size(), 2u);
    EXPECT_EQ(kept[0].COMMISSION, 1);
    EXPECT_EQ(Decimal(kept[0].AMOUNT), Decimal("500.00"));
}

// Tagging links the commission to check 5 while the new line is still unsaved. Cancel must undo
// that link, or the commission would stay held by a line that was never stored.
TEST_F(HandCheckDistribution, ACancelledNewLineGivesItsCommissionsBack)
{
    ui.on(distForm)
        .type("?PRTD:GLAccount", "5000")
        .type("?PRTD:COMMISSION", "1")
        .press("?RETRIEVE")
        .check([&](Window&) { EXPECT_EQ(commission(1).TIMHDID, 5u); })
        .press("?Cancel");
    ui.on("RetrieveCommission").pickRow(1).press("?TagUntag").press("?Close");   // the clerk tags commission 1
    EXPECT_EQ(open(InsertRecord), RequestCancelled);
    // Nobody held this commission before the form opened, so here putting it back means freeing
    // it.
    expectTag(1, 0, 0, "0");
    EXPECT_TRUE(lines().empty());
}

// The line is opened twice, to leave once with OK and once with Cancel, because neither way out
// may write.
TEST_F(HandCheckDistribution, AViewedLineWritesNothing)
{
    const ULong mine = commissionLine("500.00");
    ASSERT_EQ(tagCommission(s, 1, 5, mine), CommissionTag::Done);
    ui.on(distForm)
        .check([](Window& w) {
            EXPECT_EQ(w.caption, "View Record");
            EXPECT_FALSE(w.control("?PRTD:GLAccount").editable());
        })
        .press("?OK");
    open(ViewRecord, mine);
    ui.on(distForm).press("?Cancel");
    open(ViewRecord, mine);
    const auto kept = lines();
    ASSERT_EQ(kept.size(), 1u);
    EXPECT_EQ(Decimal(kept[0].AMOUNT), Decimal("500.00"));
    // The stored line never had RegEarnings, so a zero here shows that OK did not work out the
    // earnings again and save them.
    EXPECT_EQ(kept[0].RegEarnings, Decimal(0));
    expectTag(1, 5, mine, "500.00");
}

// The change made in the codes window shows in the caller's rate text as soon as that window
// closes, and is stored by the OK of the line form.
TEST_F(HandCheckDistribution, TheCodesWindowEditsTheLineAndItsRateTextFollows)
{
    ui.on(distForm)
        .type("?PRTD:GLAccount", "5000")
        .press("?CHANGETAXBUTTON")
        .check([](Window& w) { EXPECT_EQ(w.control("?OVTRATESTRING").display(), "Rate: 40.25/hr"); })
        .type("?PRTD:REGHOURS", "2")
        .press("?OK");
    // Played when CHANGETAXBUTTON is pressed, before the hours are typed in the line form.
    ui.on("UpdateHCheckDist2")
        .type("?PRTD:OVTRATE", "0.2")   // twice the regular rate
        .type("?PRTD:SUTAWITHHELD", "-3.25")
        .press("?OK");
    EXPECT_EQ(open(InsertRecord), RequestCompleted);
    const auto saved = lines();
    ASSERT_EQ(saved.size(), 1u);
    EXPECT_DOUBLE_EQ(saved[0].OVTRATE, 40.25);
    EXPECT_EQ(Decimal(saved[0].SUTAWITHHELD), Decimal("-3.25"));
    // Equal to the overtime rate by coincidence: this is 2 regular hours x 20.125, and there are
    // no overtime hours.
    EXPECT_EQ(Decimal(saved[0].AMOUNT), Decimal("40.25"));
}

} // namespace

} // namespace tespr
