// The timesheet's totals, the salary spread over its lines, hours or units by pay type, and the upkeep of
// the job timesheets its job lines belong to.
#include <cmath>

#include "core/library/Library.h"
#include "platform/session/Session.h"
#include "platform/window/DetailList.h"
#include "suite/tesdata/PRTIMHDJ.h"
#include "suite/tesdata/USERFILE.h"
#include "time/timesheet/GridQueue.h"
#include "time/timesheet/SalaryDistribution.h"
#include "time/timesheet/TimesheetForm.h"

namespace tespr {

// Adds up a timesheet's lines, spreads a salary over hours, fits the form to the employee's pay
// type and keeps job timesheets in step with the job lines. Lines are read into a vector first and
// written back singly through putLine, so no walk is running while they change. RecordType decides
// how a line counts, and an open grid's rows stand in for the stored lines it holds.
// spreadOverLines and UpdateJobTimesheets open no transaction themselves: their callers begin one
// and roll it back on failure.
std::vector<PRTIMDET> timesheetLines(Session& s, Long timesheetId)
{
    std::vector<PRTIMDET> out;
    for (auto& l : walk<PRTIMDET>(s, PRTD::KEYTIMESHEETID).where(&PRTIMDET::TIMESHEETID, Condition::Eq, timesheetId))
        out.push_back(l);
    return out;
}

std::vector<PRTIMHD> employeeHeaders(Session& s, UShort employeeId)
{
    std::vector<PRTIMHD> out;
    Alias<PRTIMHD> a(s);
    // The loop below does not compare employee ids; this prefix is what keeps it to the one
    // employee.
    a.fileBuffer().prefix = {View<PRTIMHD>::fieldValue(employeeId)};
    set(a.fileBuffer(), PRTH::KEYEMPLOYEEID.index);
    while (next(a) == err::None)
        out.push_back(static_cast<PRTIMHD&>(a));
    return out;
}

// Reads the stored record by DetailID and then replaces all of it with the given line, so a change
// made to the record since the line was read is lost. A line that is no longer there comes back as
// the error code of the read.
int putLine(Session& s, const PRTIMDET& line)
{
    Alias<PRTIMDET> a(s);
    a.DetailID = line.DetailID;
    if (int rc = get(a, PRTD::KEYDETAILID))
        return rc;
    static_cast<PRTIMDET&>(a) = line;
    return put(a);
}

// The default serves the Single Day, Weekly and Bi-Weekly tabs, which all work on lines of type 1.
std::vector<Byte> tabRecordTypes(int tab)
{
    switch (tab) {
    case SalaryTab: return {6};
    case OtherPayTab: return {3, 4};
    case DeductionsTab: return {5};
    default: return {1};
    }
}

// Works from stored lines and the grid, never from earlier totals, so it can be called again at
// any time. Type 4 adds to the non-taxable total and type 5 to the deductions, neither with hours;
// types not named, such as 0, count nowhere.
TimesheetTotals RecomputeTimesheetTotals(Session& s, const PRTIMHD& header)
{
    TimesheetTotals t;
    auto hours = [&t](const PRTIMDET& l) {
        t.GTREGHOURS += l.REGHOURS;
        t.GTOVTHOURS += l.OVTHOURS;
        t.GTPREMIUMHOURS += l.PREMIUMHOURS;
    };
    const TimesheetModule& m = timesheetModule(s);
    for (const auto& l : timesheetLines(s, Long(header.TimesheetID))) {
        if (m.heldByGrid(l.DetailID))
            continue;   // the grid's rows count instead
        switch (l.RecordType) {
        case 1:
            hours(l);
            t.GTGROSSPAY += l.RegEarnings.value() + l.OvtEarnings.value() + l.PremiumEarnings.value();
            break;
        // These types carry their full earnings in AMOUNT, while type 1 is summed from its three
        // earnings fields.
        case 3:
        case 6:
            hours(l);
            t.GTGROSSPAY += l.AMOUNT;
            break;
        case 4: t.GTNONTAX += l.AMOUNT; break;
        case 5: t.GTDEDUCTIONS += l.AMOUNT; break;
        default: break;
        }
    }
    // The module may hold the grid of another timesheet, whose rows must not be counted here.
    if (m.grid && m.grid->timesheetId == Long(header.TimesheetID)) {
        const GridSums g = gridSums(*m.grid);
        t.GTREGHOURS += g.reg;
        t.GTOVTHOURS += g.ovt;
        t.GTPREMIUMHOURS += g.prem;
        t.GTGROSSPAY += g.earnings;
    }
    // A target salary replaces the gross pay, grid earnings included, rather than adding to it;
    // the hours stay as summed.
    if (!header.TARGETSALARY.isZero())
        t.GTGROSSPAY = header.TARGETSALARY;
    return t;
}

void showTotals(TimesheetForm& f)
{
    f.totals = RecomputeTimesheetTotals(f.s, f.PRTH);
}

namespace {

Decimal cents(double v) { return Decimal::fromDouble(v, 6).round(2); }

// The salary per pay period; none when the employee has no pay periods.
std::optional<Decimal> periodSalary(const PREMP& e)
{
    // Guards the division below. A yearly salary of 52000 with 26 periods gives 2000.00.
    if (e.PayPeriods.isZero())
        return std::nullopt;
    return div(e.YearlySalary, e.PayPeriods, 2);
}

std::string salaryPrompt(const Decimal& periods)
{
    switch (periods.toInt()) {
    case 52: return "Weekly Salary:";
    case 26: return "Bi-Weekly Salary:";
    case 24: return "Semi-Monthly Salary:";
    case 12: return "Monthly Salary:";
    default: return "Salary per Period:";
    }
}

void noHoursFound(Session& s)
{
    message(s, "It is not possible to prorate the total salary amount, |since no hours have been entered.",
            "No Hours Found", Icon::Information);
}

} // namespace

// Gives the amount to the lines of one type in proportion to their hours. It can return false
// after some lines have been written, so the caller has to roll back.
bool spreadOverLines(Session& s, Long timesheetId, Byte recordType, const Decimal& amount)
{
    std::vector<PRTIMDET> lines;
    Decimal hours;
    for (auto& l : timesheetLines(s, timesheetId))
        if (l.RecordType == recordType) {
            hours += l.REGHOURS.value() + l.OVTHOURS.value() + l.PREMIUMHOURS.value();
            lines.push_back(l);
        }
    if (hours.isZero()) {
        // Without hours there is no rate. A single line can still take the whole amount, its rates
        // and earnings staying as they are; with no line or several there is nothing to divide by,
        // and the spread fails.
        if (lines.size() != 1)
            return false;
        lines.front().AMOUNT = amount;
        return putLine(s, lines.front()) == err::None;
    }
    const double rate = amount.toDouble() / hours.toDouble();
    Decimal leftAmount = amount, leftHours = hours;
    for (auto& l : lines) {
        l.REGRATE = l.OVTRATE = l.PREMIUMRATE = rate;
        Decimal earned[3];
        const Decimal classHours[3] = {l.REGHOURS, l.OVTHOURS, l.PREMIUMHOURS};
        // For 100.00 over three lines of one regular hour each, the rate is 33.333...: the first
        // two lines get 33.33 each, leaving 33.34 and one hour. The third line's hour equals the
        // hours left, so it takes 33.34. Its overtime and premium then compare zero with zero
        // hours and take the zero that remains.
        for (int c = 0; c < 3; ++c) {
            // The last hours of the timesheet take what is left, so that the lines add up to the cent.
            earned[c] = leftHours != classHours[c] ? cents(classHours[c].toDouble() * rate) : leftAmount;
            leftAmount -= earned[c];
            leftHours -= classHours[c];
        }
        l.RegEarnings = earned[0];
        l.OvtEarnings = earned[1];
        l.PremiumEarnings = earned[2];
        l.AMOUNT = earned[0] + earned[1] + earned[2];
        if (putLine(s, l) != err::None)
            return false;
    }
    return true;
}

// Sets the employee's salary per period as the target, lets the user confirm it in
// DISTRIBUTESALARY@F, then spreads it over the grid's rows or the stored lines, depending on the
// selected tab.
void SpreadSalary(TimesheetForm& f)
{
    Session& s = f.s;
    const int tab = f.sheet->selected;
    if (!fetchEmployee(s, f.PRTH.EmployeeID))
        return;
    const PREMP e = s.buffer<PREMP>();
    if (e.YearlySalary.isZero()) {
        message(s, "No annual salary amount has been entered for this employee.", "No Salary Found",
                Icon::Information);
        return;
    }
    // The Weekly and Bi-Weekly tabs spread over their grid's rows, the others over the lines of their kind.
    const bool onGrid = tab == WeeklyTab || tab == BiWeeklyTab;
    GridQueue* grid = onGrid ? openGrid(f) : nullptr;
    const Byte type = tab == SalaryTab ? 6 : 1;
    // Stays false on tabs that neither branch covers, so they end with the message that no hours
    // were found.
    bool anyLine = false;
    if (onGrid) {
        anyLine = grid && !grid->rows.empty();
    } else if (tab == SingleDayTab || tab == SalaryTab) {
        const auto lines = timesheetLines(s, Long(f.PRTH.TimesheetID));
        anyLine = std::any_of(lines.begin(), lines.end(), [type](const PRTIMDET& l) { return l.RecordType == type; });
    }
    if (!anyLine) {
        noHoursFound(s);
        return;
    }
    const auto salary = periodSalary(e);
    if (!salary) {
        message(s, "No pay periods per year have been entered for " + e.FullName.str() +
                       ", so the salary of one pay period is not known.",
                "No Pay Periods", Icon::Exclamation);
        return;
    }
    GridSums gridHours;
    if (grid)
        gridHours = gridSums(*grid);
    auto& handOver = salaryDistribution(s);
    // Kept because the header's target is overwritten before the user has agreed to it.
    const Decimal oldTarget = f.PRTH.TARGETSALARY;
    f.PRTH.TARGETSALARY = *salary;
    handOver.ENTEREDHOURS = grid ? gridHours.reg + gridHours.ovt + gridHours.prem
                                 : f.tab.regHours + f.tab.ovtHours + f.tab.premHours;
    handOver.SALARYPROMPT = salaryPrompt(e.PayPeriods);
    // Cleared before the form runs, so that an answer left from an earlier run cannot pass for a
    // confirmation.
    handOver.DistributeSalaryAnswer = 0;
    f.w.run(tableProcedure("DISTRIBUTESALARY@F"), NoRequest);
    // A cancelled distribution leaves the target as it was; the target is saved with the header.
    if (handOver.DistributeSalaryAnswer != 1) {
        f.PRTH.TARGETSALARY = oldTarget;
        return;
    }
    if (grid) {
        // Every row takes the salary's rate over the grid's hours; the write-back turns it into earnings
        // and gives the rounding remainder to the last line, so that they add up to the target.
        const Decimal hours = gridHours.reg + gridHours.ovt + gridHours.prem;
        // No rate can be worked out without hours. A grid with a single row gets no message about
        // it.
        if (hours.isZero()) {
            if (grid->rows.size() >= 2)
                noHoursFound(s);
        } else {
            // The target is read from the header again, not from the salary worked out above, so
            // an amount changed while the form was open is the one spread. A target of 1000 over
            // 40 hours gives every row a rate of 25.
            const double rate = div(f.PRTH.TARGETSALARY.value(), hours, 10).toDouble();
            for (GridRow& r : grid->rows) {
                r.line.REGRATE = r.line.OVTRATE = r.line.PREMIUMRATE = rate;
                SetTempQTexts(s, r, grid->seesPay);
            }
            f.changedMark = true;
        }
        showGridRows(f);
        return;
    }
    Transaction t(*s.database());
    if (t.begin({schemaOf<PRTIMDET>().table}) != err::None) {
        message(s, "Another user is saving lines of this timesheet.  Try again in a moment.", "Salary Not Spread",
                Icon::Exclamation);
        // No line has been touched yet, so the old target goes back to match them.
        f.PRTH.TARGETSALARY = oldTarget;
        return;
    }
    if (!spreadOverLines(s, Long(f.PRTH.TimesheetID), type, f.PRTH.TARGETSALARY)) {
        t.rollback();
        noHoursFound(s);
        return;
    }
    t.commit();
    // List and totals are read from the stored lines, so both follow the commit.
    f.lines->refresh();
    showTotals(f);
}

// Each setting is written for both cases, shown as well as hidden, so the form also comes right
// when it is applied again for an employee with another pay type.
void ApplyPayType(TimesheetForm& f)
{
    Session& s = f.s;
    Window& win = f.w.window();
    if (!fetchEmployee(s, f.PRTH.EmployeeID))
        return;
    const bool units = s.buffer<PREMP>().PayType == "Piecework";
    Alias<USERFILE> user(s);
    user.USERID = s.USERID;
    // A user whose record cannot be read counts as one who may not see pay.
    const bool seesPay = get(user, USR::KEYUSERID) == err::None && user.ViewPayAmounts != 0;
    for (const char* use : {"?TAB:OVTHOURS", "?TAB:PREMHOURS", "?TAB:OVTHOURS:PROMPT", "?TAB:PREMHOURS:PROMPT",
                            "?GTOVTHOURS:PROMPT", "?GTPREMIUMHOURS:PROMPT"})
        win.control(use).hide(units);
    for (const char* use : {"?GTOVTHOURS", "?GTPREMIUMHOURS", "?TAB:OVTEARNINGS", "?TAB:PREMEARNINGS"})
        win.control(use).hide(units || !seesPay);
    win.control("?TAB:REGEARNINGS").hide(units || !seesPay);
    win.control("?GTREGHOURS:PROMPT").text = units ? "Piecework Units:" : "Regular Hours:";
    win.control("?TAB:REGHOURS:PROMPT").text = units ? "Total Units:" : "Total Regular (RH):";
    f.tabs[SalaryTab - 1]->disable(units);
    // Kept in the header, so the choice is stored when the timesheet is saved.
    f.PRTH.Piecework = units ? 1 : 0;
    if (f.sheet->selected == SingleDayTab) {
        auto& columns = f.lines->control().columns;
        columns[1].header = "Date";
        columns[2].header = "Piecework Units";
        // A width of zero keeps the units column out of sight for other pay types.
        columns[2].width = units ? 250 : 0;
    }
}

// Finds or adds the job timesheet for each job line by batch and job, points the line at it, then
// removes those of the batch left without lines. Returns the first error it meets, with earlier
// writes already made.
int UpdateJobTimesheets(Session& s, const PRTIMHD& header)
{
    for (auto l : timesheetLines(s, Long(header.TimesheetID))) {
        if (l.DETAILTYPE != "Job")
            continue;
        Alias<PRTIMHDJ> j(s);
        j.BATCHID = header.BatchID;
        j.JobID = l.JobID;
        if (int rc = get(j, PRTHJ::KEYBATCHJOB); rc == err::RecordNotFound) {
            // The key fields are set again after this, since clearing empties them along with the
            // rest.
            clear(j);
            j.BATCHID = header.BatchID;
            j.JobID = l.JobID;
            j.ENDDATE = header.ENDDATE;
            // The file's auto-number gives the job timesheet its number, never a counter of this form.
            if (int rc2 = add(j))
                return rc2;
        } else if (rc != err::None) {
            return rc;
        }
        // Lines that already point to the right job timesheet are not written again.
        if (l.JOBTIMESHEETID != j.JOBTIMESHEETID) {
            l.JOBTIMESHEETID = j.JOBTIMESHEETID;
            if (int rc = putLine(s, l))
                return rc;
        }
    }
    // Only this batch's job timesheets that no line points to any more go.
    std::vector<ULong> empty;
    // The test covers lines of every timesheet, not just this one, so a job timesheet still used
    // by another employee stays.
    for (auto& j : walk<PRTIMHDJ>(s, PRTHJ::KEYBATCHID).where(&PRTIMHDJ::BATCHID, Condition::Eq, header.BatchID))
        if (!exists(s, PRTD::KEYJOBTIMESHEETID, j.JOBTIMESHEETID))
            empty.push_back(j.JOBTIMESHEETID);
    for (ULong id : empty) {
        Alias<PRTIMHDJ> j(s);
        j.JOBTIMESHEETID = id;
        // One that can no longer be read is passed over, but a failed delete ends the update with
        // its error.
        if (get(j, PRTHJ::KEYJOBTIMESHEETID) == err::None)
            if (int rc = del(j))
                return rc;
    }
    return err::None;
}

} // namespace tespr
