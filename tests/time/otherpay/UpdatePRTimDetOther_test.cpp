// The other-pay line form opened as the timesheet form opens it: every built-in pay type, the amount from
// hours at the employee's rates, the rate choice and the timesheet's totals, the earnings OK makes of the
// amount, OK's refusals and questions, the commission mark with Cancel putting the tags back, and a view
// that writes nothing.
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <signal.h>

#include "core/library/Library.h"
#include "platform/session/testing/TestCompany.h"
#include "platform/runtime/Strings.h"
#include "platform/window/ScriptUi.h"
#include "suite/tesdata/ARINVC.h"
#include "suite/tesdata/GLMASTER.h"
#include "suite/tesdata/JCCOST.h"
#include "suite/tesdata/JCHEADER.h"
#include "suite/tesdata/PRBATCH.h"
#include "suite/tesdata/PREMP.h"
#include "suite/tesdata/PROTHER.h"
#include "suite/tesdata/PRPRIOR.h"
#include "suite/tesdata/PRTIMDET.h"
#include "suite/tesdata/PRTIMHD.h"
#include "suite/tesdata/PayrollGlobals.h"
#include "suite/tesdata/SYSTEMS.h"
#include "suite/tesdata/USERFILE.h"
#include "time/lines/TimesheetLines.h"
#include "time/otherpay/OtherPayLines.h"
#include "tests/support/ChildProcess.h"

namespace tespr {

namespace {

// Drives the other-pay line form with scripted input and checks the saved PRTIMDET lines, the
// commission rows, the running totals and the questions asked. The fixture stores one company and
// opens the form once, so that the built-in pay types exist before a test looks up their ids. A
// test then queues its steps and messages and calls open, which loads the buffers and runs the
// form to its end. Tests with a second clerk call openOn with another session, either nested in an
// open form or in a child process. Commission tags reach the table before OK, so several tests
// read them while the form is still up.
const Date otherEnd = Date::fromYmd(2025, 1, 17);
const char* const otherForm = "UpdatePRTimDetOther";
const char* const retrieveWindow = "RetrieveCommission";

struct OtherPayLineForm : ::testing::Test {
    // EnsureTypes has to come last: it opens the form, which needs the user, batch, employee and
    // timesheet stored above it.
    OtherPayLineForm()
    {
        // The windows the form opens by name are this subsystem's own.
        static const bool registered = (registerOtherPayExports(ExportTable::instance()), true);
        (void)registered;
        s.setUi(ui);
        s.USERID = "JQ";
        tm.totals = &totals;
        c.add(SYSTEMS{.COMPANYNAME = "Demo"});
        {
            // Reads the company row in stored order, since there is no key value to look for, and
            // puts it back with accounts filled in. 2100 is the account a Social Security
            // adjustment line ends up with; 6100 is the one whose hours count as vacation.
            Alias<SYSTEMS> sys(s);
            clear(sys);
            setStored(On<SYSTEMS>(sys));
            next(sys);
            sys.SSDeduct = "2100";
            sys.VacationPay = "6100";
            sys.VacationTitle = "Vacation";
            put(sys);
        }
        c.add(USERFILE{.USERID = "JQ", .EnterCommissions = 1, .ViewPayAmounts = 1});
        // WARNOVERBUDGET must be on for the over-budget question, and the default kind spares the
        // scripts from choosing G/L Account on each new line.
        c.add(PRBATCH{.BatchID = 1, .Description = "Week 3", .DEFAULTDETAILTYPE = "G/L Account", .WARNOVERBUDGET = 1});
        PREMP e{.EmployeeID = 7, .LastName = "Lee", .FullName = "Ann Lee", .Status = 1, .PayType = "Hourly"};
        // An eighth of a dollar is exact in binary, so rates can be compared without rounding
        // noise, and 8 hours give a round 161.00.
        e.RegularRate = 20.125;
        e.OvertimeRate = 30;
        e.WComp = "5403";
        e.WCompState = "CA";
        e.Liability = "GL1";
        e.LBState = "CA";
        e.VacType = "H";
        // The vacation balance in hours; the 8 hours charged in the refusals test exceed it by 4.
        e.VacEarned = 4;
        c.add(e);
        c.add(PRTIMHD{.EmployeeID = 7, .BatchID = "1", .ENDDATE = otherEnd, .TimesheetID = 1, .TYPE = "T"});
        for (const char* a : {"5000", "6100", "2100"})
            c.add(GLMASTER{.Account = a, .Description = std::string("Account ") + a});
        c.add(JCHEADER{.JOBID = "100", .JOBNAME = "Bridge Repair", .Active = 1});
        // Leaves 100 of budget on cost code 123L, so an amount of 150 goes over it.
        c.add(JCCOST{.RECORDID = "100       123       L", .JOBID = "100", .COSTCODE = "123L", .DESCRIPTION = "Forms",
                     .BUDGET = Decimal(1000), .COSTTODATE = Decimal(900)});
        payrollGlobals(s).COSTCODELEN = 3;
        EnsureTypes();
    }
    void EnsureTypes()
    {
        // The form makes the built-in types itself; a line stored before the form opens needs their ids.
        ui.on(otherForm).press("?Cancel");
        open(InsertRecord);
    }
    // Opens the form on timesheet 1 in the fixture's session and finishes the script. openOn
    // leaves that last step out, because a caller with another session has another ScriptUi to
    // finish.
    int open(int request, ULong detail = 0)
    {
        const int response = openOn(s, 1, request, detail);
        ui.done();
        return response;
    }
    // The form on a timesheet of employee 7, in any session of the company.
    static int openOn(Session& x, ULong timesheet, int request, ULong detail = 0)
    {
        x.buffer<PRBATCH>().BatchID = 1;
        get(x, PRB::KEYBATCHID);
        x.buffer<PRTIMHD>().TimesheetID = timesheet;
        get(x, PRTH::KEYTIMESHEETID);
        x.buffer<PREMP>().EmployeeID = 7;
        get(x, PRE::KEYEMPLOYEEID);
        // A detail of 0 leaves the line buffer alone for InsertRecord. Any other value must be the
        // number of a stored line, which is loaded here before the request is set.
        if (detail) {
            x.buffer<PRTIMDET>().DetailID = detail;
            EXPECT_EQ(get(x, PRTD::KEYDETAILID), err::None);
        }
        x.GLOBALREQUEST = request;
        UpdatePRTimDetOther(x);
        return x.GLOBALRESPONSE;
    }
    // Changes the right of user JQ on file, so it has to run before the form is opened. The ASSERT
    // macros need a void function and leave only this one, not the calling test.
    void seesRates(Byte on)
    {
        Alias<USERFILE> u(s);
        u.USERID = "JQ";
        ASSERT_EQ(get(u, USR::KEYUSERID), err::None);
        u.ViewPayAmounts = on;
        ASSERT_EQ(put(u), err::None);
    }
    // The form numbers the built-in types itself, so tests find them by their exact description.
    // An unknown one is reported as a failure and gives 0, after which the test runs on.
    ULong typeId(const char* description)
    {
        for (auto& p : walk<PROTHER>(s, PRO::KEYRECORDID))
            if (p.Description == description)
                return p.RECORDID;
        ADD_FAILURE() << description;
        return 0;
    }
    // A stored line of the timesheet.
    ULong line(const char* payType, const char* amount, Byte recordType = 3)
    {
        PRTIMDET l{.TIMESHEETID = 1, .RecordType = recordType, .DETAILTYPE = "G/L Account", .GLAccount = "5000"};
        l.EMPLOYEEID = 7;
        l.Date_ = otherEnd;
        l.AMOUNT = Decimal(amount);
        l.OtherPayID = typeId(payType);
        // The ordinary setting for special pay. With S instead, a line of 0 is saved where this
        // one would raise the question whether to delete it.
        l.SPECIALTYPE = 'N';
        return c.add(l).DetailID;
    }
    // Copies the lines in DetailID order, so back() is the line with the highest number, which the
    // tests take as the one just added. On an empty table back() is undefined, hence the ASSERT on
    // the response before it is used.
    std::vector<PRTIMDET> lines()
    {
        std::vector<PRTIMDET> out;
        for (auto& l : walk<PRTIMDET>(s, PRTD::KEYDETAILID))
            out.push_back(l);
        return out;
    }
    // Reads the row from the table at each call, so a callback sees what an open form has already
    // written, and a later check sees what a child process left.
    ARINVC commission(std::uint32_t id)
    {
        Alias<ARINVC> a(s);
        a.CommissionID = id;
        EXPECT_EQ(get(a, ARIC::KEYCOMMISSIONID), err::None);
        return a;
    }

    // The company comes first because the session is taken from it, and the module state from the
    // session in turn. All are ready when the constructor body starts, which uses every one of
    // them.
    TestCompany c;
    Session& s = c.session();
    ScriptUi ui;
    TimesheetTotals totals;
    TimesheetModule& tm = timesheetModule(s);
};

TEST_F(OtherPayLineForm, EveryBuiltInPayTypeIsAddedAndChangedThroughTheForm)
{
    struct Case {
        const char* payType;
        Byte recordType;
        bool codesKept;     // the employee's compensation and liability codes stay
        bool tips;
    };
    const Case cases[] = {
        {"Taxable Other Pay", 3, true, false},
        {"Non-Taxable Other Pay", 4, false, false},
        {"Retained Tips", 3, true, true},
        {"Reported Tips", 3, true, true},
        // Its Taxable box is left as it was: a new one is not taxable unless the user ticks it.
        {"Social Security Withholding Adjustment", 4, true, false},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.payType);
        std::string caption;
        // The visit is kept by reference because the remaining steps differ by pay type and are
        // appended below; the closing OK is added last for all of them.
        auto& v = ui.on(otherForm).check([&](Window& w) { caption = w.caption; }).choose("?PRO:DESCRIPTION", k.payType);
        if (k.tips)
            v.type("?PRTD:GLAccount", "5000").type(std::string(k.payType) == "Retained Tips" ? "?PRTD:AMOUNT:2" : "?PRTD:TIPS", "25");
        else if (std::string(k.payType).starts_with("Social"))
            v.check([](Window& w) {
                 // The account cannot be typed for this type, so the script enters an amount only.
                 // The form supplies account 2100 from the company row's SSDeduct, which is
                 // checked after saving.
                 EXPECT_TRUE(w.control("?PRTD:GLAccount").disabled);
                 EXPECT_TRUE(w.control("?PRTD:REGHOURS").hidden);
                 EXPECT_TRUE(w.control("?CodesGroup").hidden);
             })
                .type("?PRTD:AMOUNT", "12.50");
        else
            v.type("?PRTD:GLAccount", "5000").type("?PRTD:AMOUNT", "50");
        v.press("?OK");
        ASSERT_EQ(open(InsertRecord), RequestCompleted);
        EXPECT_EQ(caption, "Adding an Other Pay Transaction  (Ann Lee)");
        const PRTIMDET l = lines().back();
        EXPECT_EQ(l.OtherPayID, typeId(k.payType));
        EXPECT_EQ(l.RecordType, k.recordType);
        // The line's description is limited to 30 characters. The longest type has 38 and is
        // stored as "Social Security Withholding Ad"; the others fit whole.
        EXPECT_EQ(l.Description.str(), std::string(k.payType).substr(0, 30));
        EXPECT_EQ(l.TIMESHEETID, 1);
        EXPECT_EQ(l.Date_, otherEnd);
        // Compares two truth values, so the check works both ways: the codes must be there where
        // codesKept is true and must differ from the employee's where it is false.
        EXPECT_EQ(l.WCID == "5403", k.codesKept);
        EXPECT_EQ(l.LiabID == "GL1", k.codesKept);
        if (std::string(k.payType).starts_with("Social")) {
            EXPECT_EQ(l.GLAccount, "2100");
        }

        // Changed: the form opens on the stored line and keeps its pay type.
        std::string changeCaption, shownType;
        // Opens the line just saved to show that its pay type is found again from the stored id.
        // Only the description is touched, so a changed RecordType afterwards would mean the form
        // had worked it out differently the second time.
        ui.on(otherForm)
            .check([&](Window& w) {
                changeCaption = w.caption;
                shownType = w.control("?PRO:DESCRIPTION").value.get();
            })
            .type("?PRTD:Description", "Changed")
            .press("?OK");
        ASSERT_EQ(open(ChangeRecord, l.DetailID), RequestCompleted);
        EXPECT_EQ(changeCaption, "Changing an Other Pay Transaction  (Ann Lee)");
        EXPECT_EQ(clip(shownType), k.payType);
        EXPECT_EQ(lines().back().Description, "Changed");
        EXPECT_EQ(lines().back().RecordType, k.recordType);
    }
}

TEST_F(OtherPayLineForm, HoursAtTheEmployeesRatesAndTheRateChoiceKeepTheTotals)
{
    // Starts empty so that a callback that did not run is told apart from an amount of 0; the
    // ASSERT below guards the dereference.
    std::optional<Decimal> amountAt8;
    ui.on(otherForm)
        .choose("?PRO:DESCRIPTION", "Taxable Other Pay")
        .type("?PRTD:GLAccount", "5000")
        .type("?PRTD:REGHOURS", "8")
        .check([&](Window&) { amountAt8 = Decimal(s.buffer<PRTIMDET>().AMOUNT); })
        .type("?PRTD:AMOUNT", "161.00")
        .check([&](Window&) {
            EXPECT_EQ(totals.GTREGHOURS, Decimal(8));
            EXPECT_EQ(totals.GTGROSSPAY, Decimal(0));     // typed as it stood
        })
        // Overtime instead: the regular hours and the amount leave the line and the totals.
        .choose("?SELECTEDRATE", "O")
        .check([&](Window& w) {
            EXPECT_TRUE(w.control("?PRTD:REGHOURS").hidden);
            EXPECT_FALSE(w.control("?PRTD:OVTHOURS").hidden);
            EXPECT_EQ(Decimal(s.buffer<PRTIMDET>().REGHOURS), Decimal(0));
            EXPECT_EQ(totals.GTREGHOURS, Decimal(0));
            EXPECT_EQ(totals.GTGROSSPAY, Decimal("-161.00"));
        })
        .type("?PRTD:OVTHOURS", "6")
        .type("?PRTD:AMOUNT", "90")
        .press("?OK");
    ASSERT_EQ(open(InsertRecord), RequestCompleted);
    ASSERT_TRUE(amountAt8);
    EXPECT_EQ(*amountAt8, Decimal("161.00"));    // 8 x 20.125
    const PRTIMDET l = lines().back();
    EXPECT_EQ(l.RecordType, 3);
    EXPECT_EQ(Decimal(l.OvtEarnings), Decimal("90.00"));
    EXPECT_EQ(Decimal(l.RegEarnings), Decimal(0));
    // The saved rate is the amount divided by the hours, 90.00 / 6 = 15, and not the employee's
    // overtime rate of 30, because the amount was typed over.
    EXPECT_DOUBLE_EQ(l.OVTRATE, 15);
    EXPECT_DOUBLE_EQ(l.REGRATE, 0);
    EXPECT_EQ(totals.GTOVTHOURS, Decimal(6));
    EXPECT_TRUE(tm.RecalcTotalsPending);
}

TEST_F(OtherPayLineForm, OkMakesTheEarningsOfATaxableLineOnlyAndTaxableDecidesTheRecordType)
{
    struct Case {
        const char* payType;
        bool untick;        // Taxable cleared by the user
        Byte recordType;
        const char* regEarnings;
    };
    // The same pay type appears ticked and unticked: RecordType is 3 in one case and 4 in the
    // other, so the Taxable box decides it and not the type's name. Only type 3 turns the amount
    // into RegEarnings.
    for (const Case& k : {Case{"Taxable Other Pay", false, 3, "100.00"}, Case{"Taxable Other Pay", true, 4, "0"},
                          Case{"Non-Taxable Other Pay", false, 4, "0"}}) {
        SCOPED_TRACE(std::string(k.payType) + (k.untick ? " unticked" : ""));
        auto& v = ui.on(otherForm).choose("?PRO:DESCRIPTION", k.payType).type("?PRTD:GLAccount", "5000");
        if (k.untick)
            v.type("?TAXABLE", "0").check([](Window& w) { EXPECT_TRUE(w.control("?SPECIALPAY").hidden); });
        v.type("?PRTD:AMOUNT", "100").press("?OK");
        ASSERT_EQ(open(InsertRecord), RequestCompleted);
        const PRTIMDET l = lines().back();
        EXPECT_EQ(l.RecordType, k.recordType);
        EXPECT_EQ(Decimal(l.RegEarnings), Decimal(k.regEarnings));
        EXPECT_DOUBLE_EQ(l.REGRATE, 0);     // no hours: no rate
    }
}

TEST_F(OtherPayLineForm, OkRefusesAndAsksAsTheChecksSay)
{
    // Nothing to save on a new line: OK closes like Cancel.
    ui.on(otherForm).choose("?PRO:DESCRIPTION", "Taxable Other Pay").type("?PRTD:GLAccount", "5000").press("?OK");
    EXPECT_EQ(open(InsertRecord), RequestCancelled);
    EXPECT_TRUE(lines().empty());

    // An account line without its account; a tips line without tips; an account not on file.
    ui.expectMessage("Invalid GL Account Entered", "Please enter a valid GL Account Number.");
    // Several refusals in one opening: each leaves the form up with the focus on the field at
    // fault, and the script then repairs that field to reach the next. The account 9999 is put
    // into the buffer directly, so OK meets a value that did not pass through the field.
    ui.on(otherForm)
        .choose("?PRO:DESCRIPTION", "Taxable Other Pay")
        .type("?PRTD:AMOUNT", "10")
        .press("?OK")
        .expectFocus("?PRTD:GLAccount")
        .choose("?PRO:DESCRIPTION", "Reported Tips")
        .type("?PRTD:GLAccount", "5000")
        .type("?PRTD:AMOUNT", "0")
        .press("?OK")
        .expectFocus("?PRTD:TIPS")
        .choose("?PRO:DESCRIPTION", "Taxable Other Pay")
        .type("?PRTD:AMOUNT", "10")
        .call([&] { s.buffer<PRTIMDET>().GLAccount = "9999"; })
        .press("?OK")
        .expectFocus("?PRTD:GLAccount")
        .press("?Cancel");
    EXPECT_EQ(open(InsertRecord), RequestCancelled);

    // Over budget by the amount being saved (900 to date + 150 > 1000), on a new line too; No stays.
    ui.expectMessage("Confirm Over-Budget",
                     "Applying this cost of $150.00 to cost code 123L on |job 100 will cause the cost code to go over "
                     "budget.|The current budget is $1,000.00.|The current cost to date is $900.00.|Do you wish to "
                     "continue to save this timesheet line item?", 2);
    // The steps meet the question at OK; the answer keeps the form open, so Cancel is still needed
    // to leave and nothing is saved.
    ui.on(otherForm)
        .choose("?PRO:DESCRIPTION", "Taxable Other Pay")
        .choose("?PRTD:DETAILTYPE", "Job")
        .type("?PRTD:JobID", "100")
        .type("?PRTD:CostCode", "123L")
        .type("?PRTD:AMOUNT", "150")
        .press("?OK")
        .press("?Cancel");
    EXPECT_EQ(open(InsertRecord), RequestCancelled);
    EXPECT_TRUE(lines().empty());

    // Vacation hours over the balance of 4, then over the annual limit of 40 with 36 taken: both asked.
    Alias<PREMP> e(s);
    e.EmployeeID = 7;
    ASSERT_EQ(get(e, PRE::KEYEMPLOYEEID), err::None);
    // Set only now, as the limit would otherwise add its question to the other tests that charge
    // vacation. With 36 hours taken, 36 + 8 = 44 exceeds 40.
    e.VacAnnualMax = Decimal(40);
    ASSERT_EQ(put(e), err::None);
    // The year has to match the timesheet's end date in 2025 for these hours to count as taken
    // this year.
    c.add(PRPRIOR{.EmployeeID = 7, .EarningsYear = 2025, .YTDVacHours = Decimal(36)});
    ui.expectMessage("Confirm Vacation Overcharge",
                     "This employee has only 4 hours of Vacation accrued.  Are you sure|you want to save this "
                     "timesheet with 8 hours of Vacation?");
    ui.expectMessage("Confirm Hours Over Limit",
                     "This employee has already taken 36 hours of Vacation this year.|Adding 8 hours of Vacation will "
                     "push the employee over the|maximum annual limit of 40 hours.|Are you sure you wish to save this "
                     "timesheet charging 8 hours|to Vacation?");
    // What makes these hours vacation is account 6100, the company row's VacationPay, and not the
    // pay type, which is the ordinary taxable one.
    ui.on(otherForm)
        .choose("?PRO:DESCRIPTION", "Taxable Other Pay")
        .type("?PRTD:GLAccount", "6100")
        .type("?PRTD:REGHOURS", "8")
        .press("?OK");
    EXPECT_EQ(open(InsertRecord), RequestCompleted);
    EXPECT_EQ(lines().size(), 1u);
}

TEST_F(OtherPayLineForm, AnExistingLineWithNoAmountIsDeletedWhenTheUserSaysSo)
{
    const ULong id = line("Taxable Other Pay", "40");
    ui.expectMessage("Delete Line?", "This line has no amount.  Do you want to delete it?", 2);
    ui.expectMessage("Delete Line?", "This line has no amount.  Do you want to delete it?", 1);
    // OK is pressed twice to meet both answers: the first, 2, keeps the form open, and the second,
    // 1, deletes the line. The response is still RequestCompleted, as the form did its work.
    ui.on(otherForm).type("?PRTD:AMOUNT", "0").press("?OK").press("?OK");
    EXPECT_EQ(open(ChangeRecord, id), RequestCompleted);
    EXPECT_TRUE(lines().empty());
}

// A second clerk works in another process on the same company.
struct Clerk {
    // Opens the existing company folder and adds no rows, so the fixture must have stored
    // everything first. It signs on as JQ, the user whose rights are on file. It can also serve as
    // a second session in the fixture's own process.
    explicit Clerk(const std::filesystem::path& folder) : company(folder, false)
    {
        s.setUi(ui);
        s.USERID = "JQ";
    }
    // Declared before s, which is taken from it.
    TestCompany company;
    Session& s = company.session();
    ScriptUi ui;
};

TEST_F(OtherPayLineForm, CommissionTagsFollowTheMarkAndCancelPutsThemBack)
{
    c.add(ARINVC{.CommissionID = 1, .EMPLOYEEID = 7, .COMMISSIONAMOUNT = Decimal("300.00")});
    c.add(ARINVC{.CommissionID = 2, .EMPLOYEEID = 7, .COMMISSIONAMOUNT = Decimal("80.00")});

    // A new line: numbered as it opens, so that the retrieved commission is tagged to it.
    ui.on(otherForm)
        .choose("?PRO:DESCRIPTION", "Taxable Other Pay")
        .type("?PRTD:GLAccount", "5000")
        .type("?PRTD:COMMISSION", "1")
        .check([](Window& w) {
            EXPECT_FALSE(w.control("?RETRIEVECOMMISSION").hidden);
            EXPECT_TRUE(w.control("?PRTD:AMOUNT").disabled);
        })
        .press("?RETRIEVECOMMISSION")
        .check([&](Window&) {
            EXPECT_EQ(Decimal(s.buffer<PRTIMDET>().AMOUNT), Decimal("300.00"));
            EXPECT_EQ(s.buffer<PRTIMDET>().Description, "Commission");
        })
        .press("?OK");
    // The retrieval window opens from inside the line form, so its script is queued as well before
    // open is called. Row 1 of its list is commission 1.
    ui.on(retrieveWindow).pickRow(1).press("Tag/Untag").press("Close");
    ASSERT_EQ(open(InsertRecord), RequestCompleted);
    const PRTIMDET l = lines().back();
    EXPECT_EQ(l.COMMISSION, 1);
    EXPECT_EQ(Decimal(l.AMOUNT), Decimal("300.00"));
    // The tag was written while the line was still unsaved, so the number given on opening has to
    // be the number the line is saved under.
    EXPECT_EQ(commission(1).TIMDETID, l.DetailID);

    // Unticked and cancelled: the release is undone, the line keeps its commission.
    tagCommission(s, 2, 1, 0);      // held by the timesheet, by no line
    ui.on(otherForm)
        .type("?PRTD:COMMISSION", "0")
        .check([&](Window&) {
            // Read from the table while the form is open: unticking the mark has already written
            // the release, and Cancel therefore has to undo it and not merely drop it.
            EXPECT_EQ(commission(1).TIMHDID, 0u);
            EXPECT_EQ(commission(2).TIMHDID, 0u);    // unlinked rows go too
        })
        .press("?Cancel");
    EXPECT_EQ(open(ChangeRecord, l.DetailID), RequestCancelled);
    EXPECT_EQ(commission(1).TIMDETID, l.DetailID);
    // Back to how it was before opening: held by timesheet 1. Cancel restores the tags of rows
    // that belonged to no line as well as those of the line itself.
    EXPECT_EQ(commission(2).TIMHDID, 1u);

    // A new line that retrieves and is cancelled gives the commission up again.
    untagCommission(s, 1, 1);
    // Commission 1 was freed just above, so the list offers it again as row 1 while commission 2
    // stays with the timesheet.
    ui.on(otherForm)
        .choose("?PRO:DESCRIPTION", "Taxable Other Pay")
        .type("?PRTD:COMMISSION", "1")
        .press("?RETRIEVECOMMISSION")
        .check([&](Window&) { EXPECT_EQ(commission(1).TIMHDID, 1u); })
        .press("?Cancel");
    ui.on(retrieveWindow).pickRow(1).press("Tag/Untag").press("Close");
    EXPECT_EQ(open(InsertRecord), RequestCancelled);
    EXPECT_EQ(commission(1).TIMHDID, 0u);
    EXPECT_EQ(lines().size(), 1u);    // the new line's number was given back
}

// What a line form writes to the commissions before its OK (a release by unticking the mark, tags taken
// in the retrieval window) is undone when the form is cancelled and when its clerk is killed: a saved
// commission line keeps its commission, a commission taken for the line that never was is free again.
TEST_F(OtherPayLineForm, ACancelledOrKilledLineLeavesTheCommissionsAsTheyWere)
{
    c.add(ARINVC{.CommissionID = 1, .EMPLOYEEID = 7, .COMMISSIONAMOUNT = Decimal("300.00")});
    c.add(ARINVC{.CommissionID = 2, .EMPLOYEEID = 7, .COMMISSIONAMOUNT = Decimal("80.00")});
    PRTIMDET paying{.TIMESHEETID = 1, .EMPLOYEEID = 7, .RecordType = 3, .DETAILTYPE = "G/L Account",
                    .GLAccount = "5000", .COMMISSION = 1};
    paying.AMOUNT = Decimal("300.00");
    paying.OtherPayID = typeId("Taxable Other Pay");
    paying.SPECIALTYPE = 'N';
    const ULong payingId = c.add(paying).DetailID;
    // The line was stored without the form, so its commission has to be tagged by hand; all the
    // cases below rely on this link.
    ASSERT_EQ(tagCommission(s, 1, 1, payingId), CommissionTag::Done);

    // The cases share one company and run in turn. Each must end in the state it began with, so
    // the checks at the bottom of the loop also establish the start of the next case.
    struct Case {
        int request;
        bool killed;
    } const cases[] = {{ChangeRecord, false}, {ChangeRecord, true}, {InsertRecord, false}, {InsertRecord, true}};
    for (const Case& k : cases) {
        SCOPED_TRACE(std::string(k.request == ChangeRecord ? "changed line" : "new line") +
                     (k.killed ? ", killed" : ", cancelled"));
        // The change releases commission 1 and takes 2; the new line takes 2, the only one free.
        auto script = [&](ScriptUi& u) -> ScriptUi::Visit& {
            // The row differs because the list does: after the change releases commission 1 the
            // list holds 1 and 2, so 2 is the second row; for a new line commission 2 stands alone
            // in the first.
            u.on(retrieveWindow).pickRow(k.request == ChangeRecord ? 2 : 1).press("Tag/Untag").press("Close");
            auto& form = u.on(otherForm);
            // Unticking releases commission 1, and ticking again brings back the button for
            // retrieving, so one opening both gives up a commission and takes another.
            if (k.request == ChangeRecord)
                form.type("?PRTD:COMMISSION", "0").type("?PRTD:COMMISSION", "1");
            else
                form.choose("?PRO:DESCRIPTION", "Taxable Other Pay").type("?PRTD:COMMISSION", "1");
            // The visit is handed back unfinished so that the caller chooses the ending: Cancel in
            // this process, or the signal to be killed in the child.
            return form.press("?RETRIEVECOMMISSION");
        };
        const ULong detail = k.request == ChangeRecord ? payingId : 0;
        if (!k.killed) {
            script(ui)
                .check([&](Window&) {
                    EXPECT_EQ(commission(2).TIMHDID, 1u);
                    EXPECT_EQ(commission(1).TIMHDID, k.request == ChangeRecord ? 0u : 1u);
                })
                .press("?Cancel");
            EXPECT_EQ(open(k.request, detail), RequestCancelled);
        } else {
            const bool killed = testing::killedWhenReady([&](const std::function<void()>& ready) {
                Clerk other(c.folder());
                script(other.ui).call([&] {
                    Alias<ARINVC> a(other.s);
                    a.CommissionID = 2;
                    // Signals only after the table shows commission 2 held by timesheet 1, so the
                    // kill cannot come before there is a tag to undo.
                    if (get(a, ARIC::KEYCOMMISSIONID) == err::None && a.TIMHDID == 1)
                        ready();
                });
                openOn(other.s, 1, k.request, detail);
            });
            ASSERT_TRUE(killed);
        }
        EXPECT_EQ(commission(1).TIMHDID, 1u);
        EXPECT_EQ(commission(1).TIMDETID, payingId);
        // Tagging set this amount, as the commission was stored without one; a release that was
        // not fully undone would show here even with both ids restored.
        EXPECT_EQ(Decimal(commission(1).AMOUNTTOPAY), Decimal("300.00"));
        EXPECT_EQ(commission(2).TIMHDID, 0u);
        EXPECT_EQ(commission(2).TIMDETID, 0u);
        EXPECT_EQ(Decimal(commission(2).AMOUNTTOPAY), Decimal());
        EXPECT_EQ(lines().size(), 1u);
    }
}

TEST_F(OtherPayLineForm, SpecialPayOpensByNameAndAViewWritesNothing)
{
    const ULong id = line("Taxable Other Pay", "40");
    // The special pay window is opened by name, which works because the fixture registered this
    // subsystem's exports. Its choice of S has to be made before the amount is set to 0 and OK is
    // pressed.
    ui.on(otherForm).press("?SPECIALPAY").type("?PRTD:AMOUNT", "0").press("?OK");
    ui.on("UpdateSpecialPay").choose("?PRTD:SPECIALTYPE", "S").press("?OK");
    // With specified withholding a line of 0 is still saved.
    EXPECT_EQ(open(ChangeRecord, id), RequestCompleted);
    EXPECT_EQ(lines()[0].SPECIALTYPE, 'S');

    // Cleared after the saved change so that the last check speaks for the view alone.
    tm.RecalcTotalsPending = false;
    // Opening the form can itself create pay types; the count shows that a view does not.
    const auto before = c.count<PROTHER>();
    std::string caption;
    ui.on(otherForm).check([&](Window& w) { caption = w.caption; }).press("?OK");
    EXPECT_EQ(open(ViewRecord, id), RequestCancelled);
    EXPECT_EQ(caption, "View Record");
    EXPECT_EQ(lines().size(), 1u);
    EXPECT_EQ(Decimal(lines()[0].AMOUNT), Decimal(0));
    EXPECT_EQ(c.count<PROTHER>(), before);
    EXPECT_FALSE(tm.RecalcTotalsPending);
}


TEST_F(OtherPayLineForm, WhatAUserWhoMayNotSeeRatesIsShown)
{
    struct Case {
        Byte sees;
        const char *regular, *overtime;
        bool amountShown;
    };
    // Rates are shown with three decimals, so 20.125 appears in full and 30 as 30.000. Without the
    // right, the same captions carry a mask in place of the digits.
    for (const Case& k : {Case{1, "Reg: $20.125", "Ovt: $30.000", true}, Case{0, "Reg: $$$.$$$", "Ovt: $$$.$$$", false}}) {
        SCOPED_TRACE(int(k.sees));
        seesRates(k.sees);
        ui.on(otherForm)
            .check([&](Window& w) {
                EXPECT_EQ(w.control("?SELECTEDRATE:R").text, k.regular);
                EXPECT_EQ(w.control("?SELECTEDRATE:O").text, k.overtime);
                EXPECT_EQ(w.control("?PRTD:AMOUNT").hidden, !k.amountShown);
                EXPECT_EQ(w.control("?FAKEAMOUNT").hidden, k.amountShown);
                EXPECT_EQ(w.control("?ENTERAMOUNT").hidden, k.amountShown);
                if (!k.amountShown) {
                    EXPECT_EQ(w.control("?FAKEAMOUNT").value.get(), "$$$,$$$.$$");
                }
            })
            .press("?Cancel");
        EXPECT_EQ(open(InsertRecord), RequestCancelled);
    }
}

TEST_F(OtherPayLineForm, EnterAmountTakesATypedAmountInsteadOfHours)
{
    seesRates(0);
    ui.on(otherForm)
        .choose("?PRO:DESCRIPTION", "Taxable Other Pay")
        .type("?PRTD:GLAccount", "5000")
        .type("?PRTD:REGHOURS", "8")
        .check([&](Window&) { EXPECT_EQ(Decimal(s.buffer<PRTIMDET>().AMOUNT), Decimal("161.00")); })
        // Ticked: the hours and the amount they made are gone; the amount shows, the rate choice does not.
        .type("?ENTERAMOUNT", "1")
        .check([&](Window& w) {
            // The step before showed 161.00 in the buffer even though this user cannot see it.
            // Ticking the box has to clear both hours and amount, or the hidden 161.00 would be
            // saved with the line.
            const PRTIMDET& l = s.buffer<PRTIMDET>();
            EXPECT_EQ(Decimal(l.REGHOURS), Decimal(0));
            EXPECT_EQ(Decimal(l.AMOUNT), Decimal(0));
            EXPECT_FALSE(w.control("?PRTD:AMOUNT").hidden);
            EXPECT_TRUE(w.control("?FAKEAMOUNT").hidden);
            EXPECT_TRUE(w.control("?SELECTEDRATE").hidden);
            EXPECT_TRUE(w.control("?PRTD:REGHOURS").hidden);
        })
        .type("?PRTD:AMOUNT", "75")
        .press("?OK");
    ASSERT_EQ(open(InsertRecord), RequestCompleted);
    PRTIMDET l = lines().back();
    EXPECT_EQ(Decimal(l.AMOUNT), Decimal("75.00"));
    EXPECT_EQ(Decimal(l.RegEarnings), Decimal("75.00"));
    EXPECT_EQ(Decimal(l.REGHOURS), Decimal(0));
    // The rate is worked out from hours, and there are none, so it stays 0 while the typed 75.00
    // still becomes regular earnings.
    EXPECT_DOUBLE_EQ(l.REGRATE, 0);

    // Reopened: an amount without hours was typed, so Enter Amount is ticked and the amount shows.
    std::string ticked;
    ui.on(otherForm)
        .check([&](Window& w) {
            ticked = w.control("?ENTERAMOUNT").value.get();
            EXPECT_FALSE(w.control("?PRTD:AMOUNT").hidden);
            EXPECT_TRUE(w.control("?FAKEAMOUNT").hidden);
            EXPECT_TRUE(w.control("?PRTD:REGHOURS").hidden);
        })
        .type("?PRTD:AMOUNT", "80")
        .press("?OK");
    ASSERT_EQ(open(ChangeRecord, l.DetailID), RequestCompleted);
    EXPECT_EQ(ticked, "1");
    EXPECT_EQ(Decimal(lines().back().AMOUNT), Decimal("80.00"));

    // Unticked, hours again at the hidden rate.
    ui.on(otherForm)
        .choose("?PRO:DESCRIPTION", "Taxable Other Pay")
        .type("?PRTD:GLAccount", "5000")
        .type("?PRTD:REGHOURS", "2")
        .press("?OK");
    ASSERT_EQ(open(InsertRecord), RequestCompleted);
    l = lines().back();
    // 2 x 20.125 = 40.25: the employee's rate is used in full although the form does not show it
    // to this user.
    EXPECT_EQ(Decimal(l.AMOUNT), Decimal("40.25"));
    EXPECT_EQ(Decimal(l.REGHOURS), Decimal(2));
}

TEST_F(OtherPayLineForm, APayTypesCodesStayUnderACostCodeThatHasNone)
{
    PROTHER bonus{.RECORDID = 100, .Description = "Shop Bonus", .TIMESHEETTYPE = 3};
    bonus.WCompCode = "8810";
    bonus.LiabCode = "GL9";
    bonus.FRINGETABLE = 3;
    c.add(bonus);
    // A copy, so the two types differ only in id, description and the exemption; any difference in
    // the result comes from EXEMPTWCOMP.
    PROTHER exempt = bonus;
    exempt.RECORDID = 101;
    exempt.Description = "Exempt Bonus";
    exempt.EXEMPTWCOMP = 1;
    c.add(exempt);
    c.add(JCCOST{.RECORDID = "100       124       L", .JOBID = "100", .COSTCODE = "124L", .DESCRIPTION = "Pour",
                 .WCID = "9999", .LIABID = "GL7", .FRINGETABLE = 5});
    struct Case {
        const char *payType, *costCode, *wc, *liability;
        UShort fringe;
    };
    // Cost code 123L has no codes, so the pay type's remain. 124L has its own and they win: 9999,
    // GL7 and table 5. For the exempt type the compensation code is blank even under 124L, while
    // liability and fringe table still follow the cost code.
    for (const Case& k : {Case{"Shop Bonus", "123L", "8810", "GL9", 3}, Case{"Shop Bonus", "124L", "9999", "GL7", 5},
                          Case{"Exempt Bonus", "124L", "", "GL7", 5}}) {
        SCOPED_TRACE(std::string(k.payType) + " " + k.costCode);
        // Created afresh for each case, so values from the case before cannot pass for this one's
        // if the callback does not run.
        PRTIMDET seen{};
        ui.on(otherForm)
            .choose("?PRO:DESCRIPTION", k.payType)
            .choose("?PRTD:DETAILTYPE", "Job")
            .type("?PRTD:JobID", "100")
            .type("?PRTD:CostCode", k.costCode)
            .check([&](Window&) { seen = s.buffer<PRTIMDET>(); })
            .press("?Cancel");
        EXPECT_EQ(open(InsertRecord), RequestCancelled);
        EXPECT_EQ(seen.WCID.str(), k.wc);
        EXPECT_EQ(seen.LiabID.str(), k.liability);
        EXPECT_EQ(seen.FRTable, k.fringe);
        // Seen before OK: the line carries the employee's regular rate while it is open. A line
        // saved without hours ends with a rate of 0.
        EXPECT_DOUBLE_EQ(seen.REGRATE, 20.125);
    }
}

TEST_F(OtherPayLineForm, AJobTakesThePayTypesCostCodeWhenItIsBudgeted)
{
    // Its default, 123L, is budgeted on job 100; the copy below is given 777L, which is not, so
    // the pair covers both outcomes of entering the job.
    PROTHER budgeted{.RECORDID = 100, .Description = "Forms Bonus", .TIMESHEETTYPE = 3};
    budgeted.CostCode = "123L";
    budgeted.WCompCode = "8810";
    c.add(budgeted);
    PROTHER unbudgeted = budgeted;
    unbudgeted.RECORDID = 101;
    unbudgeted.Description = "Paving Bonus";
    unbudgeted.CostCode = "777L";
    c.add(unbudgeted);

    PRTIMDET seen{};
    std::string detail;
    ui.on(otherForm)
        .choose("?PRO:DESCRIPTION", "Forms Bonus")
        .choose("?PRTD:DETAILTYPE", "Job")
        .type("?PRTD:JobID", "100")
        .check([&](Window& w) {
            seen = s.buffer<PRTIMDET>();
            detail = w.control("?DISTRIBUTION2").value.get();
        })
        .press("?Cancel");
    EXPECT_EQ(open(InsertRecord), RequestCancelled);
    EXPECT_EQ(seen.CostCode, "123L");
    EXPECT_EQ(clip(detail), "Forms");       // the cost code's own handling ran
    // The pay type's code is still there after the cost code was filled in, because 123L brings
    // none of its own.
    EXPECT_EQ(seen.WCID, "8810");

    ui.expectMessage("Cost Code not budgeted",
                     "This Other Pay Type has a default cost code of|777L. This cost code has not been budgeted on|job 100.");
    ui.on(otherForm)
        .choose("?PRO:DESCRIPTION", "Paving Bonus")
        .choose("?PRTD:DETAILTYPE", "Job")
        .type("?PRTD:JobID", "100")
        .check([&](Window&) { seen = s.buffer<PRTIMDET>(); })
        .press("?Cancel");
    EXPECT_EQ(open(InsertRecord), RequestCancelled);
    EXPECT_TRUE(seen.CostCode.empty());

    // A cost code already on the line stays.
    c.add(JCCOST{.RECORDID = "100       124       L", .JOBID = "100", .COSTCODE = "124L", .DESCRIPTION = "Pour"});
    // The job is typed a second time after the cost code, which repeats the moment at which the
    // default would be filled in; 124L must not be replaced by the type's 123L.
    ui.on(otherForm)
        .choose("?PRO:DESCRIPTION", "Forms Bonus")
        .choose("?PRTD:DETAILTYPE", "Job")
        .type("?PRTD:JobID", "100")
        .type("?PRTD:CostCode", "124L")
        .type("?PRTD:JobID", "100")
        .check([&](Window&) { seen = s.buffer<PRTIMDET>(); })
        .press("?Cancel");
    EXPECT_EQ(open(InsertRecord), RequestCancelled);
    EXPECT_EQ(seen.CostCode, "124L");
}

// A commission one clerk's open line released is not free for another clerk's line until that release is
// kept: the first clerk's Cancel gives it back to his line, which would then pay it beside the other one.
TEST_F(OtherPayLineForm, ACommissionAnOpenLineReleasedIsNotFreeUntilItsOk)
{
    c.add(ARINVC{.CommissionID = 1, .EMPLOYEEID = 7, .COMMISSIONAMOUNT = Decimal("300.00")});
    // The other clerk works on a timesheet of his own, so the two compete for the commission and
    // not for a timesheet.
    c.add(PRTIMHD{.EmployeeID = 7, .BatchID = "1", .ENDDATE = otherEnd, .TimesheetID = 2, .TYPE = "T"});
    ui.on(otherForm)
        .choose("?PRO:DESCRIPTION", "Taxable Other Pay")
        .type("?PRTD:GLAccount", "5000")
        .type("?PRTD:COMMISSION", "1")
        .press("?RETRIEVECOMMISSION")
        .press("?OK");
    ui.on(retrieveWindow).pickRow(1).press("Tag/Untag").press("Close");
    ASSERT_EQ(open(InsertRecord), RequestCompleted);
    const PRTIMDET paying = lines().back();

    // The saved line's mark is unticked; meanwhile the other clerk's new line on timesheet 2 reaches for
    // the commission its list shows free, and is told it is taken.
    Clerk other(c.folder());
    other.ui.on(otherForm)
        .choose("?PRO:DESCRIPTION", "Taxable Other Pay")
        .type("?PRTD:GLAccount", "5000")
        .type("?PRTD:COMMISSION", "1")
        .press("?RETRIEVECOMMISSION")
        .check([&](Window&) { EXPECT_EQ(commission(1).TIMHDID, 0u); })
        .press("?Cancel");
    other.ui.on(retrieveWindow).pickRow(1).press("Tag/Untag").press("Close");
    other.ui.expectMessage("Commission Taken", "Another timesheet has taken this commission meanwhile; it is left as it is.");
    // The first step writes the release, and only then does the nested call open the other form.
    // Its list offers the commission, but taking it is refused because the release is still
    // waiting for this form's OK.
    ui.on(otherForm)
        .type("?PRTD:COMMISSION", "0")
        .call([&] {
            EXPECT_EQ(openOn(other.s, 2, InsertRecord), RequestCancelled);
            // Finished by hand, as openOn does not do it.
            other.ui.done();
        })
        .press("?Cancel");
    EXPECT_EQ(open(ChangeRecord, paying.DetailID), RequestCancelled);
    EXPECT_EQ(commission(1).TIMHDID, 1u);
    EXPECT_EQ(commission(1).TIMDETID, paying.DetailID);
}

TEST_F(OtherPayLineForm, TwoClerksAddLinesToTwoTimesheetsAtOnce)
{
    c.add(PRTIMHD{.EmployeeID = 7, .BatchID = "1", .ENDDATE = otherEnd, .TimesheetID = 2, .TYPE = "T"});
    // Created before the child is started so that both processes hold its ends. The letters go in
    // a fixed order: o when the child's form is open, g to let it save, d when it has saved.
    testing::Channel ch;
    // The other clerk opens a line on timesheet 2 and saves it while this clerk's line on timesheet 1 is open.
    const pid_t child = testing::startChild([&] {
        Clerk other(c.folder());
        other.ui.on(otherForm)
            .choose("?PRO:DESCRIPTION", "Taxable Other Pay")
            .type("?PRTD:GLAccount", "5000")
            .type("?PRTD:AMOUNT", "20")
            .call([&] {
                testing::Channel::send(ch.toParent[1], 'o');
                // A failed check in the child would not reach this process's results, so a failure
                // is passed on as an exit code, 20 or 21 depending on the step. _exit ends the
                // child without running exit handlers or destructors inherited from the parent.
                if (testing::Channel::receive(ch.toChild[0]) != 'g')
                    ::_exit(20);
            })
            .press("?OK");
        if (openOn(other.s, 2, InsertRecord) != RequestCompleted)
            ::_exit(21);
        testing::Channel::send(ch.toParent[1], 'd');
    });
    ASSERT_GE(child, 0);
    // Waits until the child's form is up, so that both new lines are open at the same time.
    ASSERT_EQ(testing::Channel::receive(ch.toParent[0]), 'o');
    char otherSaved = 0;
    ui.on(otherForm)
        .choose("?PRO:DESCRIPTION", "Taxable Other Pay")
        .type("?PRTD:GLAccount", "5000")
        .type("?PRTD:AMOUNT", "30")
        .call([&] {
            // Blocks inside this clerk's open form until the child reports its save. The other
            // line can therefore be saved only if an open form does not hold up the other clerk.
            testing::Channel::send(ch.toChild[1], 'g');
            otherSaved = testing::Channel::receive(ch.toParent[0]);
        })
        .press("?OK");
    EXPECT_EQ(open(InsertRecord), RequestCompleted);
    EXPECT_EQ(otherSaved, 'd');
    EXPECT_EQ(testing::waitChild(child), 0);

    const auto saved = lines();
    ASSERT_EQ(saved.size(), 2u);
    EXPECT_NE(saved[0].DetailID, saved[1].DetailID);
    for (const PRTIMDET& l : saved) {
        SCOPED_TRACE(l.TIMESHEETID);
        EXPECT_EQ(Decimal(l.AMOUNT), Decimal(l.TIMESHEETID == 1 ? "30.00" : "20.00"));
        EXPECT_EQ(l.OtherPayID, typeId("Taxable Other Pay"));
    }
    // 1 + 2 = 3: one line landed on each timesheet, where two on the same one would add up to 2 or
    // 4.
    EXPECT_EQ(saved[0].TIMESHEETID + saved[1].TIMESHEETID, 3u);
}

TEST_F(OtherPayLineForm, AClerkKilledWithTheFormOpenLeavesNoLineBehind)
{
    c.add(ARINVC{.CommissionID = 1, .EMPLOYEEID = 7, .COMMISSIONAMOUNT = Decimal("300.00")});
    // The number a new line is given now; the killed clerk's line has the next.
    ULong given = 0;
    // Reads the number out of the buffer while the form is open, since after Cancel there is no
    // line left to read it from.
    ui.on(otherForm).call([&] { given = s.buffer<PRTIMDET>().DetailID; }).press("?Cancel");
    open(InsertRecord);
    const bool killed = testing::killedWhenReady([&](const std::function<void()>& ready) {
        Clerk other(c.folder());
        other.ui.on(otherForm)
            .choose("?PRO:DESCRIPTION", "Taxable Other Pay")
            .type("?PRTD:GLAccount", "5000")
            .type("?PRTD:COMMISSION", "1")
            .press("?RETRIEVECOMMISSION")
            .call([&] {
                Alias<ARINVC> a(other.s);
                a.CommissionID = 1;
                // Confirms in the child that commission 1 is held under the expected number before
                // it asks to be killed. Otherwise it exits with 30 and the signal is not sent.
                if (get(a, ARIC::KEYCOMMISSIONID) != err::None || a.TIMHDID != 1 || a.TIMDETID != given + 1)
                    ::_exit(30);
                ready();
            });
        other.ui.on(retrieveWindow).pickRow(1).press("Tag/Untag").press("Close");
        openOn(other.s, 1, InsertRecord);
    });
    ASSERT_TRUE(killed);

    // A company object opened on the folder after the kill, so the count comes from what is on
    // file and not from a session that was open at the time.
    TestCompany after(c.folder(), false);
    EXPECT_EQ(after.count<PRTIMDET>(), 0);
    // No commission stays held by the dead line's number, and that number never comes back.
    EXPECT_EQ(commission(1).TIMHDID, 0u);
    EXPECT_EQ(commission(1).TIMDETID, 0u);
    EXPECT_EQ(Decimal(commission(1).AMOUNTTOPAY), Decimal());
    ULong next = 0;
    ui.on(otherForm).call([&] { next = s.buffer<PRTIMDET>().DetailID; }).press("?Cancel");
    open(InsertRecord);
    // The killed line had given + 1. A later line has to be numbered above that, or it could be
    // mistaken for the owner of whatever still carried the old number.
    EXPECT_GT(next, given + 1);
}

} // namespace

} // namespace tespr
