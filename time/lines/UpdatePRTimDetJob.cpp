// The line form of a job timesheet: one employee's hours on the job timesheet's job and date. The job
// timesheet form puts each saved line onto its employee's timesheet; this form only keeps the line.
#include <cctype>
#include <algorithm>
#include <cstdlib>
#include <functional>
#include <string>

#include "core/library/Library.h"
#include "platform/window/FileSource.h"
#include "platform/data/Records.h"
#include "platform/runtime/Picture.h"
#include "platform/runtime/Strings.h"
#include "platform/window/CodeTable.h"
#include "platform/window/Form.h"
#include "suite/tesdata/EXPIRE.h"
#include "suite/tesdata/JCCOST.h"
#include "suite/tesdata/PRBATCH.h"
#include "suite/tesdata/PREMP.h"
#include "suite/tesdata/PRSTATE.h"
#include "suite/tesdata/PRTIMDET.h"
#include "suite/tesdata/PRTIMHDJ.h"
#include "suite/tesdata/PayrollGlobals.h"
#include "suite/tesdata/SYSTEMS.h"
#include "suite/tesdata/USERFILE.h"
#include "suite/tesmisc/Tesmisc.h"
#include "time/lines/JobTimesheet.h"
#include "time/lines/TimesheetLines.h"

namespace tespr {

namespace {

constexpr UShort nobody = 65532;   // a number no employee has: the lookup opens the picker

void beepFor(Session& s)
{
    if (s.AUDIBLEBEEPS)
        s.ui().beep();
}

bool allDigits(std::string_view t)
{
    for (char c : t)
        if (c != ' ' && !std::isdigit(static_cast<unsigned char>(c)))
            return false;
    return true;
}

} // namespace

void UpdatePRTimDetJob(Session& s)
{
    auto& PRTD = s.buffer<PRTIMDET>();
    auto& PRTHJ = s.buffer<PRTIMHDJ>();
    auto& PRB = s.buffer<PRBATCH>();
    auto& PRE = s.buffer<PREMP>();
    auto& JCC = s.buffer<JCCOST>();
    auto& SYS = s.buffer<SYSTEMS>();
    auto& tm = timesheetModule(s);
    auto& args = dataArguments(s);
    const LineRuleVariant rules = lineVariant::job();

    Alias<USERFILE> user(s);
    user.USERID = s.USERID;
    const bool seesPay = get(user, USR::KEYUSERID) == err::None && user.ViewPayAmounts == 1;
    const bool premiumTracked = SYS.TRACKPREMIUM != 0;

    FormWindow w(s, "UpdatePRTimDetJob", "Update the PRTimDet File");
    LineFormChecks checks(s, w);
    // Saved on its employee's timesheet in one transaction.
    const auto record = jobLineRecord(s, makeFileSource(s, PRTD));
    w.record(*record).okClosesView();
    w.history();
    w.help("html/PR_Timesheets_By_Job.htm#pr_inserting_or_changing_a_job_timesheet_entry").keepsPlace();
    w.calls({tableProcedure("BROWSEPREMP@F"), tableProcedure("BROWSEJCCOST@F"), tableProcedure("BrowsePRShift"),
             tableProcedure("BROWSEPRSTATE@F")});
    // A new line is the job timesheet's, on its job and its timesheet date.
    w.onPrime([&] {
        PRTD.RecordType = 1;
        PRTD.JOBTIMESHEETID = PRTHJ.JOBTIMESHEETID;
        PRTD.JobID = PRTHJ.JobID;
        PRTD.DETAILTYPE = "Job";
        PRTD.BatchID = static_cast<UShort>(std::atoi(PRTHJ.BATCHID.str().c_str()));
        PRTD.Date_ = PRTHJ.LastTimesheetDate;
    });
    const std::string day = " (" + longTimesheetDate(PRTHJ.LastTimesheetDate) + ")";
    w.captions("Adding a Job Timesheet " + day, "Changing a Job Timesheet " + day);

    std::string ENTEREDEMPLOYEE, costCodeName, rateHeading = "Rate", hoursHeading = "Hours", DEFAULTSTATE;
    LineDescriptions texts;
    std::function<void()> pickEmployee, pickCostCode, pickChangeOrder, refreshHoursPanel, panelAsPreferred;
    // The rates as the rules last left them: a rate the user leaves as it was derives nothing.
    double regularBefore = 0, overtimeBefore = 0, premiumBefore = 0;
    auto rememberRates = [&] {
        regularBefore = PRTD.REGRATE;
        overtimeBefore = PRTD.OVTRATE;
        premiumBefore = PRTD.PREMIUMRATE;
    };

    w.prompt("Employee # (or name)");
    w.entry("?ENTEREDEMPLOYEE", ENTEREDEMPLOYEE, "@s10");
    w.button("?ENTEREDEMPLOYEE:Lookup", "...", [&] { pickEmployee(); });
    w.text("?PRTD:EMPLOYEEID", PRTD.EMPLOYEEID).tip = "Employee ID Number";
    w.text("?PRE:FullName", PRE.FullName);
    w.prompt("Cost Code");
    w.entry("?PRTD:CostCode", PRTD.CostCode, "@s14").tip = "Job Cost Code with Type and Group";
    w.button("?PRTD:CostCode:Lookup", "...", [&] { pickCostCode(); });
    w.text("?CostCodeName", costCodeName);
    w.prompt("Change Order", "?ChangeOrder:Prompt");
    w.entry("?PRTD:ChangeOrder", PRTD.ChangeOrder, "@s10");
    w.button("?PRTD:ChangeOrder:Lookup", "...", [&] { pickChangeOrder(); });
    w.text("?ChangeOrderName", texts.changeOrder);
    w.prompt("Shift", "?Shift:Prompt");
    w.entry("?PRTD:Shift", PRTD.Shift, "@s5");
    w.text("?RateHeading", rateHeading);
    w.text("?HoursHeading", hoursHeading);
    w.prompt("Regular", "?Regular:Prompt");
    realEntry(w, "?PRTD:REGRATE", PRTD.REGRATE, "@n7.3b").tip = "Regular Pay Rate";
    w.entry("?PRTD:REGHOURS", PRTD.REGHOURS, "@n-10.2b").tip = "Total Regular Hours";
    w.prompt("Overtime", "?Overtime:Prompt");
    realEntry(w, "?PRTD:OVTRATE", PRTD.OVTRATE, "@n7.3b").tip = "Overtime Pay Rate";
    w.entry("?PRTD:OVTHOURS", PRTD.OVTHOURS, "@n-10.2b").tip = "Total Overtime Hours";
    w.prompt("Premium", "?Premium:Prompt");
    realEntry(w, "?PRTD:PREMIUMRATE", PRTD.PREMIUMRATE, "@n7.3b").tip = "Premium Pay Rate";
    w.entry("?PRTD:PREMIUMHOURS", PRTD.PREMIUMHOURS, "@n-10.2b").tip = "Total Premium Time Hours";
    w.prompt("Default State", "?DefaultState:Prompt");
    w.entry("?DEFAULTSTATE", DEFAULTSTATE, "@s2");
    w.group("Tax and Accrual Codes");
    w.entry("?PRTD:WCID", PRTD.WCID, "@s8");
    w.entry("?PRTD:WCState", PRTD.WCState, "@s2");
    realEntry(w, "?PRTD:WCEMPLRRATE", PRTD.WCEMPLRRATE, "@n7.2~%~");
    w.entry("?PRTD:LiabID", PRTD.LiabID, "@s8");
    w.entry("?PRTD:LBState", PRTD.LBState, "@s2");
    realEntry(w, "?PRTD:LBEMPLRRATE", PRTD.LBEMPLRRATE, "@n7.2~%~");
    w.entry("?PRTD:State", PRTD.State, "@s2");
    w.entry("?PRTD:CertID", PRTD.CertID, "@s8");
    w.entry("?PRTD:UnempState", PRTD.UnempState, "@s2");
    w.entry("?PRTD:FRTable", PRTD.FRTable, "@n_6b");
    w.entry("?PRTD:Locality", PRTD.Locality, "@s5");
    w.entry("?PRTD:Locality2", PRTD.Locality2, "@s5");
    w.prompt("Billing Craft:", "?BillingCraft:Prompt");
    w.entry("?PRTD:BillingCraftCode", PRTD.BillingCraftCode, "@s5");
    // A new craft or fringe table brings back the employee's rates; the rules then start from those.
    lineCodesButtons(w, PRTD, {.fringeTable = true, .rules = rules}, [&] { rememberRates(); });

    LineHoursPanel hoursPanel(w, {.currentWithoutChangeOrder = true});
    refreshHoursPanel = [&] { hoursPanel.refresh(); };

    auto showPayTypeHeading = [&] {
        const bool piecework = PRE.PayType == std::string_view("Piecework");
        hoursHeading = piecework ? "Units" : "Hours";
        for (const char* c : {"?Regular:Prompt", "?Overtime:Prompt", "?PRTD:OVTHOURS"})
            w.window().control(c).hidden = piecework;
        w.window().control("?PRTD:OVTRATE").hidden = piecework || !seesPay;
    };
    // The description of the cost code and its unit of measure over the hours.
    auto costCodeHeading = [&] {
        clear(On<JCCOST>(s));
        JCC.JOBID = PRTD.JobID;
        JCC.COSTCODE = PRTD.CostCode;
        const bool found = !PRTD.CostCode.empty() && get(s, JCC::KEYJOBCODETYPE) == err::None;
        costCodeName = found ? JCC.DESCRIPTION.str() : std::string();
        if (found && !JCC.UNITOFMEASURE.empty())
            hoursHeading = JCC.UNITOFMEASURE.str();
    };

    // Employee: a number, or the beginning of a last name; one on file passes the executive, inactive and
    // document checks before it gives the line its defaults.
    auto refuseEmployee = [&] {
        ENTEREDEMPLOYEE.clear();
        PRTD.EMPLOYEEID = 0;
        w.window().select("?ENTEREDEMPLOYEE");
        return Refuse;
    };
    auto acceptEmployee = [&](bool picked) -> Reply {
        PRE.EmployeeID = PRTD.EMPLOYEEID;
        if (PRTD.EMPLOYEEID != 0 && get(s, PRE::KEYEMPLOYEEID) != err::None) {
            if (picked)
                return refuseEmployee();
            PRE.EmployeeID = PRTD.EMPLOYEEID >= nobody ? 0 : PRTD.EMPLOYEEID;
            if (w.run(1, SelectRecord) != RequestCompleted) {
                w.window().select("?ENTEREDEMPLOYEE");
                return Refuse;
            }
            PRTD.EMPLOYEEID = PRE.EmployeeID;
            get(s, PRE::KEYEMPLOYEEID);
        }
        if (PRTD.EMPLOYEEID == 0)
            return Proceed;
        if (PRE.Executive == 1 && !userRights(s).EXECPR) {
            beepFor(s);
            message(s, "User " + clip(utf8Left(s.USERID, 3)) + " is not authorized to insert timesheets for this executive.",
                    "Access Denied", Icon::Exclamation);
            return refuseEmployee();
        }
        if (w.request() == InsertRecord) {
            if (PRE.Status == 0) {
                beepFor(s);
                message(s, "This employee has been marked Inactive.  Timesheets cannot be entered for inactive "
                           "employees.", "Inactive Employee", Icon::Exclamation);
                return refuseEmployee();
            }
            if (!ExpiringDocumentsAccepted(s, PRE))
                return refuseEmployee();
        }
        ApplyEmployeeLineDefaults(s, PRTD, rules);
        rememberRates();
        showPayTypeHeading();
        ENTEREDEMPLOYEE = std::to_string(PRTD.EMPLOYEEID);
        w.window().select("?PRTD:CostCode");
        refreshHoursPanel();
        return Proceed;
    };
    w.onAccepted("?ENTEREDEMPLOYEE", [&]() -> Reply {
        if (w.inOkPass())
            return Proceed;
        const std::string typed(clipView(ENTEREDEMPLOYEE));
        if (allDigits(typed)) {
            const long n = std::atol(typed.c_str());
            PRTD.EMPLOYEEID = n > nobody ? nobody : static_cast<UShort>(n);   // a long number is nobody's
        } else {
            Alias<PREMP> e(s);
            e.LastName = typed;
            setAt(e, PRE::KEYEMPLOYEENAME);
            const bool found = next(e) == err::None &&
                               upper(e.LastName.str().substr(0, typed.size())) == upper(typed);
            PRTD.EMPLOYEEID = found ? e.EmployeeID : nobody;
        }
        return acceptEmployee(false);
    });
    pickEmployee = [&] {
        PRE.EmployeeID = PRTD.EMPLOYEEID;
        if (w.run(1, SelectRecord) != RequestCompleted)
            return;
        PRTD.EMPLOYEEID = PRE.EmployeeID;
        acceptEmployee(true);
    };

    // Cost code: completed as typed, picked when not on the job, refused when inactive; its change order is
    // the one picked for this line, its defaults and notes follow.
    w.onAccepted("?PRTD:CostCode", [&]() -> Reply {
        PRTD.CostCode = CompleteCostCode(PRTD.CostCode.view(), payrollGlobals(s).COSTCODELEN);
        if (w.inOkPass())
            return Proceed;
        if (!PRTD.CostCode.empty()) {
            clear(On<JCCOST>(s));
            JCC.JOBID = PRTD.JobID;
            JCC.COSTCODE = PRTD.CostCode;
            if (get(s, JCC::KEYJOBCODETYPE) != err::None) {
                if (w.run(2, SelectRecord) != RequestCompleted) {
                    w.window().select("?PRTD:CostCode");
                    return Refuse;
                }
                PRTD.CostCode = JCC.COSTCODE;
            }
        }
        if (!CheckLineCostCode(s, PRTD, checks, rules, false)) {
            costCodeName.clear();
            return Refuse;
        }
        rememberRates();
        ChangeOrderAfterCostCode(s, texts);
        if (!PRTD.CostCode.empty())
            DEFAULTSTATE = PRTD.State.str();
        costCodeHeading();
        if (!PRTD.CostCode.empty())
            ShowImportantNotes(s, PRTD.JobID.view(), PRTD.CostCode.view());
        refreshHoursPanel();
        return Proceed;
    });
    pickCostCode = [&] {
        clear(On<JCCOST>(s));
        JCC.JOBID = PRTD.JobID;
        JCC.COSTCODE = PRTD.CostCode;
        if (w.run(2, SelectRecord) != RequestCompleted)
            return;
        PRTD.CostCode = JCC.COSTCODE;
        if (CheckLineCostCode(s, PRTD, checks, rules, false))
            costCodeHeading();
        rememberRates();
    };

    // Change order: a typed number finds the job's item on the line's cost code; the picker may change both.
    w.onAccepted("?PRTD:ChangeOrder", [&]() -> Reply {
        if (!w.inOkPass() && CompleteChangeOrderEntry(s, texts).acceptCostCode)
            costCodeHeading();
        return Proceed;
    });
    pickChangeOrder = [&] {
        if (PickLineChangeOrder(s, texts))
            costCodeHeading();
        w.window().select("?PRTD:ChangeOrder");
    };

    // Shift: its differential on the rates, under the prevailing floor of the line's job and craft; one not
    // on file opens the picker, and the shift picked gives its own.
    lineShiftField(s, w, PRTD, "?PRTD:Shift", "?Shift:Prompt", rules, [&PRE] { return PRE.PayType == std::string_view("Piecework"); },
                   rememberRates);

    // Rates: a changed regular rate gives the overtime and premium rates (never read as a factor here);
    // small overtime and premium rates are factors of the regular rate. Earnings follow the hours and OK.
    w.onAccepted("?PRTD:REGRATE", [&]() -> Reply {
        if (!w.inOkPass())
            DeriveOvertimeRates(s, PRTD, LineField::RegularRate, regularBefore, rules);
        rememberRates();
        return Proceed;
    });
    w.onAccepted("?PRTD:OVTRATE", [&]() -> Reply {
        DeriveOvertimeRates(s, PRTD, LineField::OvertimeRate, overtimeBefore, rules);
        overtimeBefore = PRTD.OVTRATE;
        return Proceed;
    });
    w.onAccepted("?PRTD:PREMIUMRATE", [&]() -> Reply {
        DeriveOvertimeRates(s, PRTD, LineField::PremiumRate, premiumBefore, rules);
        premiumBefore = PRTD.PREMIUMRATE;
        return Proceed;
    });
    for (const char* hours : {"?PRTD:REGHOURS", "?PRTD:OVTHOURS", "?PRTD:PREMIUMHOURS"})
        w.onAccepted(hours, [&]() -> Reply {
            ComputeLineEarnings(PRTD);
            if (!w.inOkPass())
                refreshHoursPanel();
            return Proceed;
        });

    // The default state: the line's states all take it, with the rates each has there.
    w.onAccepted("?DEFAULTSTATE", [&]() -> Reply {
        if (w.inOkPass() || DEFAULTSTATE.empty())
            return Proceed;
        PRTD.State = PRTD.UnempState = PRTD.WCState = PRTD.LBState = DEFAULTSTATE;
        auto& ST = s.buffer<PRSTATE>();
        ST.StateID = DEFAULTSTATE;
        const bool known = get(s, PRS::KEYSTATEID) == err::None;
        if (known) {
            PRTD.UnempEmplrRate = ST.UnempEmployerRate;
            PRTD.UnempEmpleRate = ST.UnempEmployeeRate;
        }
        if (!PRTD.WCID.empty())
            LookupCompensationRates(s, PRTD, rules);
        if (!PRTD.LiabID.empty())
            LookupLiabilityRates(s, PRTD, rules);
        if (known)
            return Proceed;
        if (w.run(4, SelectRecord) != RequestCompleted) {
            w.window().select("?DEFAULTSTATE");
            return Refuse;
        }
        DEFAULTSTATE = ST.StateID.str();
        PRTD.State = PRTD.UnempState = PRTD.WCState = PRTD.LBState = DEFAULTSTATE;
        return Proceed;
    });


    // OK: a line without hours is not kept (a saved one is offered for deletion); a line without a cost code
    // goes back to it; then the line checks of a job line, on earnings brought up to the rates.
    w.before(EventKind::Accepted, "?OK", [&](const UiEvent&) {
        if (w.request() == ViewRecord)
            return Proceed;
        const bool noHours = PRTD.REGHOURS.isZero() && PRTD.OVTHOURS.isZero() && PRTD.PREMIUMHOURS.isZero();
        // A line with hours needs its employee (else it would make a timesheet for nobody) and cost code.
        const char* missing = noHours                    ? nullptr
                              : PRTD.EMPLOYEEID == 0      ? "?ENTEREDEMPLOYEE"
                              : PRTD.CostCode.empty()     ? "?PRTD:CostCode"
                                                          : nullptr;
        if (missing) {
            w.window().select(missing);
            return Refuse;
        }
        switch (ValidateTimesheetLine(s, PRTD, checks,
                                      {.distribution = false, .timeOff = false,
                                       .existingLine = w.request() == ChangeRecord})) {
        case LineCheckResult::Save:
            return Proceed;
        case LineCheckResult::Close:
            w.press("?Cancel");
            return Refuse;
        case LineCheckResult::Delete:
            if (del(On<PRTIMDET>(s)) != err::None) {
                message(s, errorText(s) + " Deleting PRTimDet", "", Icon::Hand);
                return Refuse;
            }
            tm.AddAgainFlag = false;
            w.close(RequestCompleted);
            return Refuse;
        default:
            return Refuse;
        }
    });
    // Any close without a saved line ends the job timesheet's run of adds.
    w.whenAbandoned([&] { tm.AddAgainFlag = false; });

    w.before(EventKind::OpenWindow, {}, [&](const UiEvent&) {
        args.JOBFIELD = PRTHJ.JobID.str();
        rememberRates();
        s.REPORTFILTER = PRB.FILTERCOSTCODES == 1 ? "TimesheetsFiltered" : "Timesheets";
        if (w.request() != InsertRecord) {
            ENTEREDEMPLOYEE = std::to_string(PRTD.EMPLOYEEID);
            PRE.EmployeeID = PRTD.EMPLOYEEID;
            if (get(s, PRE::KEYEMPLOYEEID) != err::None)
                PRE.FullName = "";
            showPayTypeHeading();
            costCodeHeading();
        } else {
            PRE.FullName = "";
        }
        int mode = PRB.ALLOWOVERTIME == 1 ? (PRB.ALLOWPREMIUMTIME == 1 && premiumTracked ? 2 : 1) : 0;
        if (w.request() == ChangeRecord && !PRTD.OVTHOURS.isZero())
            mode = std::max(mode, 1);
        if (w.request() == ChangeRecord && !PRTD.PREMIUMHOURS.isZero() && premiumTracked)
            mode = 2;
        tm.allowOvertime = mode;
        Window& win = w.window();
        for (const char* c : {"?Overtime:Prompt", "?PRTD:OVTRATE", "?PRTD:OVTHOURS"})
            win.control(c).disable(mode == 0);
        win.control("?PRTD:OVTRATE").hidden = !seesPay;
        for (const char* c : {"?Premium:Prompt", "?PRTD:PREMIUMRATE", "?PRTD:PREMIUMHOURS"}) {
            win.control(c).hidden = !premiumTracked;
            win.control(c).disable(mode != 2);
        }
        win.control("?PRTD:PREMIUMRATE").hidden = !premiumTracked || !seesPay;
        win.control("?RateHeading").hidden = win.control("?PRTD:REGRATE").hidden = !seesPay;
        const bool defaultState = PRB.CHANGEDEFAULTSTATE == 1;
        if (defaultState)
            DEFAULTSTATE = PRTD.State.str();
        for (const char* c : {"?DefaultState:Prompt", "?DEFAULTSTATE"})
            win.control(c).hidden = !defaultState;
        for (const char* c : {"?ChangeOrder:Prompt", "?PRTD:ChangeOrder", "?PRTD:ChangeOrder:Lookup", "?ChangeOrderName"})
            win.control(c).hidden = SYS.TrackChangeOrders == 0;
        if (PRTD.CODID != 0)
            LookupLineChangeOrder(s, texts);
        panelAsPreferred();
        return Proceed;
    });
    // The hours the employee already has on the line's date, beside the form; whether it is open is the
    // user's preference, kept when the form closes.
    w.button("?HoursPanel", ">>", [&] { hoursPanel.toggle(); });
    panelAsPreferred = [&] { hoursPanel.open(user.ShowHoursEntered == 1); };

    w.button("?Help", "&Help", [&w] { w.takeWindowEvent(UiEvent{.kind = EventKind::AlertKey, .key = Key::F1}); });
    lineLookupKeys(w, {"?ENTEREDEMPLOYEE", "?PRTD:CostCode", "?PRTD:ChangeOrder"});
    w.run();
    SaveHoursPanelSetting(s);
    s.REPORTFILTER.clear();
}

} // namespace tespr
