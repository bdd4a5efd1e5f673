// The salary line of a timesheet: the period's pay as an amount, with the hours it covers and where its
// cost goes. The line's rates and earnings are never typed: OK spreads the amount over the hours, so the
// three earnings always add up to the amount. The employee defaults, look-ups and save checks are the
// line rule library's, in its salary variant.
#include <cstdlib>
#include <functional>
#include <map>
#include <optional>
#include <string>

#include "core/library/Library.h"
#include "platform/window/FileSource.h"
#include "platform/runtime/Strings.h"
#include "platform/window/CalendarButton.h"
#include "suite/tesdata/ARCUST.h"
#include "suite/tesdata/EQCOST.h"
#include "suite/tesdata/EQHEADER.h"
#include "suite/tesdata/GLMASTER.h"
#include "suite/tesdata/JCCOST.h"
#include "suite/tesdata/JCHEADER.h"
#include "suite/tesdata/PRBATCH.h"
#include "suite/tesdata/PREMP.h"
#include "suite/tesdata/PRSTATE.h"
#include "suite/tesdata/PRTIMDET.h"
#include "suite/tesdata/PRTIMHD.h"
#include "suite/tesdata/SYSTEMS.h"
#include "suite/tesdata/USERFILE.h"
#include "setup/paytables/PayTables.h"
#include "suite/tesmisc/Tesmisc.h"
#include "time/lines/TimesheetLines.h"

namespace tespr {

namespace {

// Runs one modal form over the line in the shared PRTIMDET buffer: priming, opening, field
// handlers, then the work before saving, all registered as lambdas before the window runs. The
// handlers share the buffer, the descriptions and the timesheet module's state, so a code accepted
// in one field changes what later handlers and the save checks see. A distribution code goes
// through a look-up on file, its picker when that fails, then the line rules or descriptions for
// that field. Running totals move as fields are edited, and the amount is turned into rates and
// earnings just before the line checks.
constexpr int panelClosedHeight = 155, panelOpenHeight = 215;

// Answers whether the code held by line l exists, reading through an alias of the file concerned
// and not through the session's own buffer. The line is passed in, so a caller can test a trial
// copy as well as the live record. The field name picks the branch: "job", "cost", "account" and
// "equipment" are matched by text, and any other word falls through to the equipment category test
// at the end.
bool onFile(Session& s, const PRTIMDET& l, const std::string& field)
{
    if (field == "job") {
        Alias<JCHEADER> j(s);
        j.JOBID = l.JobID;
        return get(j, JCH::KEYJOBID) == err::None;
    }
    if (field == "cost") {
        Alias<JCCOST> c(s);
        // A cost code is looked up under its job, so the same code on another job does not count
        // as found; both parts are set on a cleared record.
        clear(c);
        c.JOBID = l.JobID;
        c.COSTCODE = l.CostCode;
        return get(c, JCC::KEYJOBCODETYPE) == err::None;
    }
    if (field == "account") {
        Alias<GLMASTER> g(s);
        g.Account = l.GLAccount;
        return get(g, GLM::KEYACCOUNT) == err::None;
    }
    if (field == "equipment") {
        Alias<EQHEADER> e(s);
        e.EquipmentID = l.EquipmentID;
        return get(e, EQH::KEYEQUIPMENTID) == err::None;
    }
    Alias<EQCOST> c(s);
    // The key is the equipment ID padded to ten characters followed by the category: equipment
    // "TRUCK1" with category "FUEL" gives "TRUCK1", four blanks, then "FUEL". takeCategory below
    // cuts the same ten characters off again, so the two widths must stay equal.
    c.RecordID = padTo(l.EquipmentID.view(), 10) + l.CostCategory.str();
    return get(c, EQC::KEYRECORDID) == err::None;
}

// The period's salary, to the cent. Without pay periods there is no period to divide the year into: the
// user is told and nothing is returned (a year's salary in one period would be paid as one period's).
std::optional<Decimal> salaryForPeriod(Session& s, const PREMP& e)
{
    // Tested before the division, which would otherwise have zero as its divisor. Both callers
    // leave the line's amount untouched when nothing comes back.
    if (e.PayPeriods.isZero()) {
        message(s, "No pay periods per year have been entered for this employee, so the salary of one period "
                   "cannot be worked out.",
                "No Pay Periods", Icon::Exclamation);
        return std::nullopt;
    }
    // A yearly salary of 65,000.00 with 26 pay periods gives 2,500.00.
    return div(e.YearlySalary, e.PayPeriods, 2);
}

} // namespace

// The caller must already have the employee, timesheet header and batch in their session buffers:
// they are used here without being read. The function returns when the window closes, and by then
// tm.AddAgainFlag tells whether adding lines may go on.
void UpdatePRTimDetSalary(Session& s)
{
    auto& PRTD = s.buffer<PRTIMDET>();
    const auto& PRTH = s.buffer<PRTIMHD>();
    auto& PRE = s.buffer<PREMP>();
    const auto& PRB = s.buffer<PRBATCH>();
    auto& SYS = s.buffer<SYSTEMS>();
    auto& tm = timesheetModule(s);
    const LineRuleVariant rules = lineVariant::salary();
    // Taken once from the employee in the buffer; it decides both the amount primed for a user
    // without pay rights and whether Retrieve is offered.
    const bool salaried = PRE.PayType == "Salary";

    // Reads the first SYSTEMS record into the session buffer. SYS is a reference to that buffer,
    // so the change order and premium settings tested further down come from this read, which has
    // to come before them.
    clear(On<SYSTEMS>(s));
    setStored(On<SYSTEMS>(s));
    next(On<SYSTEMS>(s));
    Alias<USERFILE> user(s);
    user.USERID = s.USERID;
    const bool userRead = get(user, USR::KEYUSERID) == err::None;
    // A user record that cannot be read counts as no right to see pay, so the amount is then
    // hidden behind its mask.
    const int viewPay = userRead ? user.ViewPayAmounts : 0;

    // Kept only while its timesheet is.
    const auto row = timesheetLineRecord(s, std::make_unique<FileSource<PRTIMDET>>(s));
    FormWindow w(s, "UpdatePRTimDetSalary", "Update the PRTimDet File");
    w.record(*row).okClosesView();
    const std::string who = "  (" + clip(PRE.FullName.view()) + ")";
    w.captions("Adding a Salary Timesheet" + who, "Changing a Salary Timesheet" + who);
    w.help("html/PR_Timesheets_By_Employees.htm#pr_insert_or_change_a_salary_timesheet_line_item").keepsPlace();
    w.history();
    LineFormChecks checks(s, w);

    // A new line: the employee's tax and accrual codes and the hours of a pay period, dated at the period
    // end; no pay rates, craft or shift, as the amount alone makes the pay.
    w.onPrime([&] {
        PRTD.RecordType = 6;
        PRTD.REGHOURS = PRE.HoursPerPayPeriod;
        PRTD.Description = "Salary";
        // The codes go into the line before the three rate look-ups below, which are handed the
        // line and not the employee.
        CopyEmployeeTaxCodes(PRE, PRTD);
        PRTD.DETAILTYPE = PRB.DEFAULTDETAILTYPE;
        PRTD.EMPLOYEEID = PRE.EmployeeID;
        // The header keeps the batch as text and the line as a number; text that does not begin
        // with a number gives 0.
        PRTD.BatchID = UShort(std::atoi(clip(PRTH.BatchID.view()).c_str()));
        PRTD.Date_ = PRTH.ENDDATE;
        PRTD.TIMESHEETID = Long(PRTH.TimesheetID);
        PRTD.BillingCraftCode = PRE.BillingCraftCode;
        LookupCompensationRates(s, PRTD, rules);
        LookupLiabilityRates(s, PRTD, rules);
        LookupUnemploymentRates(s, PRTD, rules);
        // A user who may not see pay cannot type the amount: the period's salary is taken for him.
        if (viewPay == 0 && salaried)
            if (auto a = salaryForPeriod(s, PRE))
                PRTD.AMOUNT = *a;
    });

    // The buttons sit in the window's order; their actions are set below, beside the fields they serve.
    std::map<std::string, std::function<void()>> actions;
    // Each button looks its action up by name when it is pressed, not when it is created, which
    // lets the actions be assigned further down. The name is copied into the lambda as a string. A
    // button made this way needs an entry in actions before the window runs: a missing one would
    // be created as an empty function, and calling that throws.
    auto button = [&](const char* use, const char* text) {
        w.button(use, text, [&actions, use = std::string(use)] { actions[use](); });
    };
    // The text controls below are bound to the members of d, so the look-ups change what the form
    // shows by filling d.
    LineDescriptions d;
    std::string customerName;
    std::string defaultState;

    w.prompt("Date");
    w.entry("?PRTD:Date", PRTD.Date_, "@d1b");
    calendarButton(w, "?PRTD:Date");
    w.prompt("Detail Type");
    // These texts are stored in the line and compared literally throughout the form; a changed
    // spelling here would match none of the tests in showKind or in the handlers.
    std::vector<std::string> kinds = {"G/L Account", "Job", "Equipment"};
    w.dropList("?PRTD:DETAILTYPE", PRTD.DETAILTYPE, kinds);
    w.prompt("GL Account", "?GLAccountPrompt");
    w.entry("?PRTD:GLAccount", PRTD.GLAccount, "@s12");
    button("?PRTD:GLAccount:Lookup", "...");
    w.prompt("Equipment ID", "?EquipmentPrompt");
    w.entry("?PRTD:EquipmentID", PRTD.EquipmentID, "@s10");
    button("?PRTD:EquipmentID:Lookup", "...");
    w.prompt("Job ID", "?JobPrompt");
    w.entry("?PRTD:JobID", PRTD.JobID, "@s10");
    button("?PRTD:JobID:Lookup", "...");
    w.text("?Description1", d.distribution);
    w.prompt("Cost Category", "?CostCategoryPrompt");
    w.entry("?PRTD:CostCategory", PRTD.CostCategory, "@s10");
    button("?PRTD:CostCategory:Lookup", "...");
    w.prompt("Cost Code", "?CostCodePrompt");
    w.entry("?PRTD:CostCode", PRTD.CostCode, "@s14");
    button("?PRTD:CostCode:Lookup", "...");
    w.text("?Description2", d.detail);
    w.prompt("Change Order", "?ChangeOrderPrompt");
    w.entry("?PRTD:ChangeOrder", PRTD.ChangeOrder, "@s10");
    button("?PRTD:ChangeOrder:Lookup", "...");
    w.text("?ChangeOrderDescription", d.changeOrder);
    w.prompt("Bill to Customer", "?CustomerPrompt");
    w.entry("?PRTD:BILLTOCUST", PRTD.BILLTOCUST, "@n_8b");
    button("?PRTD:BILLTOCUST:Lookup", "...");
    w.text("?ARC:CUSTOMERNAME", customerName);
    w.prompt("Regular Hours");
    w.entry("?PRTD:REGHOURS", PRTD.REGHOURS, "@n-10.2b");
    w.prompt("Overtime Hours", "?OvertimePrompt");
    w.entry("?PRTD:OVTHOURS", PRTD.OVTHOURS, "@n-10.2b");
    w.prompt("Premium Hours", "?PremiumPrompt");
    w.entry("?PRTD:PREMIUMHOURS", PRTD.PREMIUMHOURS, "@n-10.2b");
    w.prompt("Amount", "?AmountPrompt");
    w.entry("?PRTD:AMOUNT", PRTD.AMOUNT, "@n-13.2b");
    // Stands in for the amount when the user may not see pay; opening the window shows one of the
    // two and hides the other.
    w.add(ControlType::Text, "?AmountMask", "$$$,$$$.$$");
    button("?Retrieve", "Retrieve");
    w.prompt("Default State", "?DefaultStatePrompt");
    w.entry("?DefaultState", defaultState, "@s2");
    button("?DefaultState:Lookup", "...");
    lineCodesGroup(w, PRTD);
    // A craft the codes window changed brings back the employee's regular and overtime rates before the
    // prevailing floor, the premium rate staying.
    lineCodesButtons(w, PRTD, {.premium = false, .rules = rules});
    w.button("?OK", "&OK");
    w.button("?Cancel", "&Cancel");
    button("?Help", "&Help");
    button("?ShowHours", ">>");
    // Uses the ShowHours button made just above; the two heights are those of the window with the
    // panel closed and open.
    LineHoursPanel hours(w, {.button = "?ShowHours", .total = "?HoursEnteredTotal", .closedHeight = panelClosedHeight,
                             .openHeight = panelOpenHeight});

    w.calls({tableProcedure("BROWSEJCHEADER@F"), tableProcedure("BROWSEEQHEADER@F"),
             tableProcedure("BROWSEGLMASTER@F"), tableProcedure("BROWSEEQCOST@F"), tableProcedure("BROWSEJCCOST@F"),
             tableProcedure("BROWSEARCUST@F"), tableProcedure("BROWSEPRSTATE@F")});
    // The values are positions in the list given to w.calls, counted from 1: JobPicker is the job
    // browse, CostCodePicker = 5 the fifth entry, the cost code browse. A picker added to or moved
    // in one list must be added or moved in the other, or a field would open the wrong browse.
    enum { JobPicker = 1, EquipmentPicker, AccountPicker, CategoryPicker, CostCodePicker, CustomerPicker, StatePicker };

    auto& win = w.window();
    const bool changeOrders = SYS.TrackChangeOrders != 0;
    auto refreshHours = [&] { hours.refresh(); };
    // Reads through an alias, leaving the session's customer record alone. Customer 0 means none
    // and gives an empty name, as does a number not on file.
    auto describeCustomer = [&] {
        Alias<ARCUST> c(s);
        c.CUSTOMERID = PRTD.BILLTOCUST;
        customerName = PRTD.BILLTOCUST != 0 && get(c, ARC::KEYCUSTOMERID) == err::None ? c.CUSTOMERNAME.str() : "";
    };
    // Shows the fields of the line's detail type and hides those of the others. It only touches
    // the controls: the values are cleared by the detail type's own handler. It must run after
    // each change of the type, which is why opening calls it after the defaults are in.
    auto showKind = [&] {
        const bool gl = PRTD.DETAILTYPE == "G/L Account", job = PRTD.DETAILTYPE == "Job",
                   eq = PRTD.DETAILTYPE == "Equipment";
        for (const char* c : {"?GLAccountPrompt", "?PRTD:GLAccount", "?PRTD:GLAccount:Lookup"})
            win.control(c).hide(!gl);
        for (const char* c : {"?JobPrompt", "?PRTD:JobID", "?PRTD:JobID:Lookup", "?CostCodePrompt", "?PRTD:CostCode",
                              "?PRTD:CostCode:Lookup"})
            win.control(c).hide(!job);
        // Change orders need two things: a job line and change order tracking switched on in
        // SYSTEMS.
        for (const char* c : {"?ChangeOrderPrompt", "?PRTD:ChangeOrder", "?PRTD:ChangeOrder:Lookup",
                              "?ChangeOrderDescription"})
            win.control(c).hide(!job || !changeOrders);
        for (const char* c : {"?EquipmentPrompt", "?PRTD:EquipmentID", "?PRTD:EquipmentID:Lookup",
                              "?CostCategoryPrompt", "?PRTD:CostCategory", "?PRTD:CostCategory:Lookup"})
            win.control(c).hide(!eq);
        // A customer to bill can be entered on account and equipment lines, not on job lines.
        for (const char* c : {"?CustomerPrompt", "?PRTD:BILLTOCUST", "?PRTD:BILLTOCUST:Lookup", "?ARC:CUSTOMERNAME"})
            win.control(c).hide(job);
        // The two descriptions serve all three kinds, so they disappear only when the type is none
        // of them, for instance still blank.
        for (const char* c : {"?Description1", "?Description2"})
            win.control(c).hide(!gl && !job && !eq);
    };

    // Opening: the controls this line, this batch and this user may see.
    w.before(EventKind::OpenWindow, {}, [&](const UiEvent&) {
        hours.open(userRead && user.ShowHoursEntered == 1);
        // This variant offers account lines alone, without the certificate field. The type of a
        // new line is forced before the look-ups below branch on it; a line already saved keeps
        // the type it has.
        if (s.slot<ProductVariant>().GENERIC) {
            if (w.request() == InsertRecord)
                PRTD.DETAILTYPE = "G/L Account";
            win.control("?PRTD:DETAILTYPE").choices = {"G/L Account"};
            win.control("?CertPrompt").hide();
            win.control("?PRTD:CertID").hide();
        }
        describeCustomer();
        win.control("?PRTD:OVTHOURS").disable(tm.allowOvertime == 0);
        win.control("?OvertimePrompt").disable(tm.allowOvertime == 0);
        // With premium tracked, allowOvertime 0 hides the premium hours, 1 shows them disabled and
        // 2 opens them for entry. Without tracking they are hidden whatever the setting.
        const bool premium = SYS.TRACKPREMIUM != 0 && tm.allowOvertime != 0;
        for (const char* c : {"?PremiumPrompt", "?PRTD:PREMIUMHOURS"})
            win.control(c).hide(!premium).disable(tm.allowOvertime != 2);
        // Fills the descriptions for the distribution the line already carries, as only the codes
        // are in the record. A new job line gets its default job and cost code first, so that
        // these are described too.
        if (PRTD.DETAILTYPE == "G/L Account" && !PRTD.GLAccount.empty()) {
            LookupLineAccount(s, d);
        } else if (PRTD.DETAILTYPE == "Job") {
            if (w.request() == InsertRecord)
                DefaultLineJobAndCostCode(s);
            if (!PRTD.JobID.empty())
                LookupLineJob(s, d);
            if (!PRTD.CostCode.empty())
                LookupLineCostCode(s, d);
        } else if (PRTD.DETAILTYPE == "Equipment") {
            if (!PRTD.EquipmentID.empty())
                LookupLineEquipment(s, d);
            if (!PRTD.CostCategory.empty())
                LookupEquipmentCategory(s, d);
        }
        const bool stateShown = PRB.CHANGEDEFAULTSTATE == 1;
        // Starts from the line's own state even when the field is hidden by the batch setting.
        defaultState = PRTD.State.str();
        for (const char* c : {"?DefaultStatePrompt", "?DefaultState", "?DefaultState:Lookup"})
            win.control(c).hide(!stateShown);
        // The amount is shown for any nonzero setting, whereas Retrieve needs exactly 1 and a
        // salaried employee.
        win.control("?PRTD:AMOUNT").hide(viewPay == 0);
        win.control("?AmountMask").hide(viewPay != 0);
        win.control("?Retrieve").hide(!(viewPay == 1 && salaried));
        // The employee's own distribution goes to a new line first.
        if (w.request() == InsertRecord) {
            // The account wins over the job: an employee with both defaults gets an account line,
            // and the default job is not looked at.
            if (!PRE.DefaultAccount.empty()) {
                PRTD.DETAILTYPE = "G/L Account";
                PRTD.GLAccount = PRE.DefaultAccount;
                LookupLineAccount(s, d);
                win.select("?PRTD:GLAccount");
            } else if (!PRE.DefaultJob.empty()) {
                // The default job and cost code are tried on a copy of the line. If the pair is
                // not on file, the buffer keeps the distribution it had and nothing has to be
                // undone.
                PRTIMDET probe = PRTD;
                probe.JobID = PRE.DefaultJob;
                probe.CostCode = PRE.DefaultCostCode;
                if (onFile(s, probe, "cost")) {
                    PRTD.DETAILTYPE = "Job";
                    PRTD.GLAccount.clear();
                    PRTD.JobID = PRE.DefaultJob;
                    PRTD.CostCode = PRE.DefaultCostCode;
                    win.select("?PRTD:CostCode");
                    LookupLineJob(s, d);
                    LookupLineCostCode(s, d);
                    // Comes last because it works on the line, which must hold the new job and
                    // cost code by then.
                    ApplyCostCodeDefaults(s, PRTD, rules);
                }
            }
        }
        // Waits until here because the employee's defaults above may have changed the detail type.
        showKind();
        if (PRTD.CODID != 0)
            LookupLineChangeOrder(s, d);
        // The filter is session-wide and outlives the form, so it is cleared after the window
        // closes.
        s.REPORTFILTER = PRB.FILTERCOSTCODES == 1 ? "TimesheetsFiltered" : "Timesheets";
        return Proceed;
    });

    // A new kind takes the line's cost somewhere else: what the other kinds held goes, as on a daily line.
    w.onAccepted("?PRTD:DETAILTYPE", [&] {
        if (PRTD.DETAILTYPE != "Job") {
            PRTD.JobID.clear();
            PRTD.CostCode.clear();
            PRTD.ChangeOrder.clear();
            // The change order's number and its CODID are cleared together; a CODID left behind
            // would make the next opening of the line look up a change order it no longer shows.
            PRTD.CODID = 0;
        }
        if (PRTD.DETAILTYPE != "Equipment") {
            PRTD.EquipmentID.clear();
            PRTD.CostCategory.clear();
        }
        if (PRTD.DETAILTYPE != "G/L Account")
            PRTD.GLAccount.clear();
        // Assigned in place, since the text controls are bound to the members of this very object.
        // It drops the descriptions of the former kind before the look-ups fill in the new ones.
        d = {};
        showKind();
        if (PRTD.DETAILTYPE == "Job") {
            // The job and cost code were kept if the line was a job line already; the look-ups
            // that follow are skipped for whichever of the two is still empty.
            DefaultLineJobAndCostCode(s);
            if (!PRTD.JobID.empty())
                LookupLineJob(s, d);
            if (!PRTD.CostCode.empty())
                LookupLineCostCode(s, d);
        } else if (PRTD.DETAILTYPE == "G/L Account") {
            ApplyEmployeeLineDefaults(s, PRTD, rules);
            }
        refreshHours();
        return Proceed;
    }, false);

    // The distribution fields: a code not on file opens its picker; the library's checks follow.
    auto pick = [&](int picker, const std::function<void()>& take) {
        // Runs the browse with the given position. When the user leaves it without choosing, take
        // is not called and the line keeps its code; false then makes the field handlers refuse
        // the entry.
        if (w.run(picker, SelectRecord) != RequestCompleted)
            return false;
        take();
        return true;
    };
    // The take functions run right after a completed pick, while the session buffer of the file
    // still holds the chosen record. The onFile test does not disturb these buffers, as it reads
    // through aliases.
    auto takeJob = [&] { PRTD.JobID = s.buffer<JCHEADER>().JOBID; };
    auto takeCostCode = [&] { PRTD.CostCode = s.buffer<JCCOST>().COSTCODE; };
    auto takeAccount = [&] { PRTD.GLAccount = s.buffer<GLMASTER>().Account; };
    auto takeEquipment = [&] { PRTD.EquipmentID = s.buffer<EQHEADER>().EquipmentID; };
    // Drops the ten characters of the padded equipment ID: "TRUCK1" and four blanks before "FUEL"
    // leaves "FUEL". A record ID of ten characters or fewer has no category part and gives an
    // empty one, without calling substr past the end.
    auto takeCategory = [&] {
        const std::string id = s.buffer<EQCOST>().RecordID.str();
        PRTD.CostCategory = id.size() > 10 ? id.substr(10) : std::string();
    };
    auto takeCustomer = [&] { PRTD.BILLTOCUST = s.buffer<ARCUST>().CUSTOMERID; };

    auto acceptJob = [&]() -> Reply {
        // The tests run left to right and stop early: an empty job passes, a job on file passes,
        // and the picker opens just for a typed job that is not found. The other distribution
        // fields use the same chain.
        if (!PRTD.JobID.empty() && !onFile(s, PRTD, "job") && !pick(JobPicker, takeJob))
            return Refuse;
        LookupLineJob(s, d);
        if (!CheckLineJob(s, PRTD, checks))
            return Refuse;
        refreshHours();
        return Proceed;
    };
    auto acceptCostCode = [&]() -> Reply {
        // A cost code means nothing without its job, so the user is sent to the job field first.
        if (PRTD.JobID.empty()) {
            dataArguments(s).JOBFIELD = PRTD.JobID.str();
            win.select("?PRTD:JobID");
            return Refuse;
        }
        if (PRTD.CostCode.empty())
            return Proceed;
        // The typed code is completed before the file test, which compares whole codes. JOBFIELD
        // is set before the picker can open, so the browse is started with this line's job.
        CompleteCostCodeEntry(s);
        dataArguments(s).JOBFIELD = PRTD.JobID.str();
        if (!onFile(s, PRTD, "cost") && !pick(CostCodePicker, takeCostCode))
            return Refuse;
        LookupLineCostCode(s, d);
        if (!CheckLineCostCode(s, PRTD, checks, rules, false))
            return Refuse;
        // Follows the cost code check, so a refused cost code leaves the change order as it was.
        ChangeOrderAfterCostCode(s, d);
        refreshHours();
        return Proceed;
    };
    auto acceptAccount = [&]() -> Reply {
        if (!PRTD.GLAccount.empty() && !onFile(s, PRTD, "account") && !pick(AccountPicker, takeAccount))
            return Refuse;
        if (!CheckLineAccount(s, PRTD, checks))
            return Refuse;
        // The account is described after its check has passed; a refused account leaves the former
        // description on the form.
        LookupLineAccount(s, d);
        refreshHours();
        return Proceed;
    };
    auto acceptEquipment = [&]() -> Reply {
        if (!PRTD.EquipmentID.empty() && !onFile(s, PRTD, "equipment") && !pick(EquipmentPicker, takeEquipment))
            return Refuse;
        LookupLineEquipment(s, d);
        refreshHours();
        return Proceed;
    };
    auto acceptCategory = [&]() -> Reply {
        // As with the cost code, the owner comes first: without an equipment ID there is no key to
        // look the category up by.
        if (PRTD.EquipmentID.empty()) {
            dataArguments(s).EQUIPFIELD = PRTD.EquipmentID.str();
            win.select("?PRTD:EquipmentID");
            return Refuse;
        }
        if (PRTD.CostCategory.empty())
            return Proceed;
        dataArguments(s).EQUIPFIELD = PRTD.EquipmentID.str();
        // The category must be one of this equipment's.
        if (!onFile(s, PRTD, "category") && !pick(CategoryPicker, takeCategory))
            return Refuse;
        LookupEquipmentCategory(s, d);
        refreshHours();
        return Proceed;
    };
    auto acceptCustomer = [&]() -> Reply {
        Alias<ARCUST> c(s);
        c.CUSTOMERID = PRTD.BILLTOCUST;
        // The picker opens for a nonzero number that is not on file; 0 is accepted and clears the
        // name. After a pick, describeCustomer reads again by the number just taken.
        if (PRTD.BILLTOCUST != 0 && get(c, ARC::KEYCUSTOMERID) != err::None && !pick(CustomerPicker, takeCustomer))
            return Refuse;
        describeCustomer();
        return Proceed;
    };
    auto acceptChangeOrder = [&]() -> Reply {
        const LineFollowUps f = CompleteChangeOrderEntry(s, d);
        // The library asks for the job first when the change order cannot be settled without it;
        // refusing keeps the entry from being accepted while the focus moves.
        if (f.focusJob) {
            win.select("?PRTD:JobID");
            return Refuse;
        }
        return Proceed;
    };
    w.onAccepted("?PRTD:JobID", acceptJob, false);
    w.onAccepted("?PRTD:CostCode", acceptCostCode, false);
    w.onAccepted("?PRTD:GLAccount", acceptAccount, false);
    w.onAccepted("?PRTD:EquipmentID", acceptEquipment, false);
    w.onAccepted("?PRTD:CostCategory", acceptCategory, false);
    w.onAccepted("?PRTD:BILLTOCUST", acceptCustomer, false);
    w.onAccepted("?PRTD:ChangeOrder", acceptChangeOrder, false);

    actions["?PRTD:JobID:Lookup"] = [&] {
        if (pick(JobPicker, takeJob))
            acceptJob();
    };
    // The chosen code is posted as an acceptance of the field, so it passes through the same
    // handler as a typed one, with completion, checks and defaults. JOBFIELD is set here as well,
    // because the button can be pressed before the field was ever accepted.
    actions["?PRTD:CostCode:Lookup"] = [&] {
        dataArguments(s).JOBFIELD = PRTD.JobID.str();
        if (pick(CostCodePicker, takeCostCode))
            w.post(UiEvent{.kind = EventKind::Accepted, .control = "?PRTD:CostCode"});
    };
    actions["?PRTD:GLAccount:Lookup"] = [&] {
        if (pick(AccountPicker, takeAccount))
            acceptAccount();
    };
    actions["?PRTD:EquipmentID:Lookup"] = [&] {
        if (pick(EquipmentPicker, takeEquipment))
            acceptEquipment();
    };
    actions["?PRTD:CostCategory:Lookup"] = [&] {
        dataArguments(s).EQUIPFIELD = PRTD.EquipmentID.str();
        if (pick(CategoryPicker, takeCategory)) {
            acceptCategory();
            win.select("?PRTD:REGHOURS");
        }
    };
    actions["?PRTD:BILLTOCUST:Lookup"] = [&] {
        if (pick(CustomerPicker, takeCustomer))
            describeCustomer();
    };
    actions["?PRTD:ChangeOrder:Lookup"] = [&] { PickLineChangeOrder(s, d); };

    // The timesheet's running totals follow the hours and the amount; a salary line's gross is its amount.
    struct Watched {
        const char* control;
        Decimal* total;
        // A function and not a stored number, because it is read twice: once when the field is
        // selected and again when the edit is accepted.
        std::function<Decimal()> value;
    };
    // Takes the additions when no timesheet totals are attached, so the handlers need no test of
    // their own. Both none and the watched array are used by reference from the handlers and must
    // live until w.run() returns.
    TimesheetTotals none;
    TimesheetTotals& totals = tm.totals ? *tm.totals : none;
    const Watched watched[] = {
        {"?PRTD:REGHOURS", &totals.GTREGHOURS, [&] { return Decimal(PRTD.REGHOURS); }},
        {"?PRTD:OVTHOURS", &totals.GTOVTHOURS, [&] { return Decimal(PRTD.OVTHOURS); }},
        {"?PRTD:PREMIUMHOURS", &totals.GTPREMIUMHOURS, [&] { return Decimal(PRTD.PREMIUMHOURS); }},
        {"?PRTD:AMOUNT", &totals.GTGROSSPAY, [&] { return Decimal(PRTD.AMOUNT); }},
    };
    for (const Watched& f : watched) {
        // Remembers what the field contributes to the total before the edit. One remembered value
        // serves all four fields, since it is set anew whenever one of them is selected.
        w.before(EventKind::Selected, f.control, [&tm, &f](const UiEvent&) {
            tm.valueAtSelection = f.value();
            tm.fieldSelected = true;
            return Proceed;
        });
        w.onAccepted(f.control, [&]() -> Reply {
            // Swaps the old contribution for the new one: a total of 40 with a field changed from
            // 8 to 10 becomes 40 - 8 + 10 = 42. The flag is then dropped, because a second
            // acceptance without a new selection would subtract 8 and add 10 again and give 44.
            if (tm.fieldSelected) {
                *f.total = *f.total - tm.valueAtSelection + f.value();
                tm.fieldSelected = false;
            }
            // The hours panel depends on the three hours fields; the amount does not change it.
            if (std::string(f.control) != "?PRTD:AMOUNT")
                refreshHours();
            return Proceed;
        });
    }

    // Retrieve: the period's share of the yearly salary; the running totals are left to the amount's field.
    actions["?Retrieve"] = [&] {
        // Tested first so that a missing salary gets its own message; salaryForPeriod reports
        // missing pay periods, and in both cases the amount stays as it is.
        if (PRE.YearlySalary.isZero()) {
            message(s, "No annual salary amount has been entered for this employee.", "No Salary Found",
                    Icon::Information);
            return;
        }
        if (auto a = salaryForPeriod(s, PRE))
            PRTD.AMOUNT = *a;
    };

    // The default state becomes every state of the line, with its rates.
    w.onAccepted("?DefaultState", [&]() -> Reply {
        if (!defaultState.empty()) {
            Alias<PRSTATE> st(s);
            st.StateID = defaultState;
            // An unknown state opens the picker, and the choice replaces the typed text. If the
            // picker is cancelled the handler returns before any state of the line is changed.
            if (get(st, PRS::KEYSTATEID) != err::None) {
                if (!pick(StatePicker, [&] { defaultState = s.buffer<PRSTATE>().StateID.str(); }))
                    return Refuse;
            }
        }
        PRTD.State = defaultState;
        PRTD.UnempState = defaultState;
        PRTD.WCState = defaultState;
        PRTD.LBState = defaultState;
        // The rates depend on the state as well as on the code, so they are looked up again after
        // the four states are set.
        LookupCompensationRates(s, PRTD, rules);
        LookupLiabilityRates(s, PRTD, rules);
        LookupUnemploymentRates(s, PRTD, rules);
        return Proceed;
    }, false);
    actions["?DefaultState:Lookup"] = [&] {
        // Posted as an acceptance so that the states and their rates are set by the field's own
        // handler.
        if (pick(StatePicker, [&] { defaultState = s.buffer<PRSTATE>().StateID.str(); }))
            w.post(UiEvent{.kind = EventKind::Accepted, .control = "?DefaultState"});
    };

    actions["?ShowHours"] = [&] { hours.toggle(); };
    // The date's keys move it at once; the hours of the new day follow.
    lineDateKeys(w, "?PRTD:Date", PRTD.Date_, [&] { hours.rebuild(); });
    // Rebuilt and not merely refreshed, because a new date brings in the hours of another day.
    w.onAccepted("?PRTD:Date", [&] {
        hours.rebuild();
        return Proceed;
    }, false);
    lineKindKeys(w, "?PRTD:DETAILTYPE", PRTD);
    lineLookupKeys(w, {"?PRTD:GLAccount", "?PRTD:EquipmentID", "?PRTD:JobID", "?PRTD:CostCategory", "?PRTD:CostCode",
                       "?PRTD:ChangeOrder", "?PRTD:BILLTOCUST", "?DefaultState"});
    // Passes the window an F1 key event, so the button and the key lead to the same help.
    actions["?Help"] = [&w] { w.takeWindowEvent(UiEvent{.kind = EventKind::AlertKey, .key = Key::F1}); };

    // OK: the amount spread over the hours, then the line checks; an empty line is no line.
    bool saved = false;
    // Runs before the line is written; Refuse stops the save. The earnings have to be in the line
    // before ValidateTimesheetLine looks at it.
    w.beforeSave([&]() -> Reply {
        double rate = 0;
        const SpreadEarnings e =
            spreadLineAmount(PRTD.AMOUNT, PRTD.REGHOURS, PRTD.OVTHOURS, PRTD.PREMIUMHOURS, &rate);
        // With no hours at all there is nothing to spread over, and the line keeps the rates it
        // has. Otherwise the three rates are the same, as the amount is one pay for the whole
        // period.
        if (!(Decimal(PRTD.REGHOURS) + PRTD.OVTHOURS + PRTD.PREMIUMHOURS).isZero())
            PRTD.REGRATE = PRTD.OVTRATE = PRTD.PREMIUMRATE = rate;
        PRTD.RegEarnings = e.regular;
        PRTD.OvtEarnings = e.overtime;
        PRTD.PremiumEarnings = e.premium;
        LineCheckVariant v;
        v.existingLine = w.request() == ChangeRecord;
        // The earnings just spread must stand. Worked out again as hours times rate they could
        // miss the amount: 100.00 over one regular, one overtime and one premium hour is 33.33 for
        // each, or 99.99 together.
        v.computeEarnings = false;
        v.rememberDate = false;
        v.amountCounts = true;
        switch (ValidateTimesheetLine(s, PRTD, checks, v)) {
        case LineCheckResult::Save:
            return Proceed;
        case LineCheckResult::Close:
            // Ends the form without a save. saved stays false, so the run of adds ends too.
            w.close(RequestCancelled);
            return Refuse;
        case LineCheckResult::Delete:
            // The form closes only if the removal succeeds; otherwise it stays open on the line.
            // The pending flag asks for the totals to be worked out again, since the removed
            // line's share is not subtracted here. Setting saved lets AddAgainFlag stand, as after
            // a normal save.
            if (row->remove()) {
                tm.RecalcTotalsPending = true;
                saved = true;
                w.close(RequestCompleted);
            }
            return Refuse;
        default:
            return Refuse;
        }
    });
    w.afterSave([&] { saved = true; });

    // The handlers hold references to the locals above, so this call must stay in the same scope
    // as all of them.
    w.run();
    // Cancelling a line ends the adding of lines one after the other.
    if (!saved)
        tm.AddAgainFlag = false;
    // Done after the window has closed, when the panel is in the state the user left it in,
    // whether the line was saved or cancelled.
    SaveHoursPanelSetting(s);
    s.REPORTFILTER.clear();
}

} // namespace tespr
