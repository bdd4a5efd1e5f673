// The save of a timesheet: the checks of OK on totals worked out from the stored lines, then one transaction
// over the header, its lines and the job timesheets, in which the employee's 'T' header of this batch is
// looked for again so that two clerks never make two. Also the line delete and the undoing of a new
// timesheet that is abandoned.
#include <algorithm>

#include "core/library/Library.h"
#include "platform/runtime/Picture.h"
#include "platform/runtime/Strings.h"
#include "platform/session/Session.h"
#include "platform/window/DetailList.h"
#include "suite/tesdata/IMAGES.h"
#include "suite/tesdata/PRHCKDET.h"
#include "suite/tesdata/PRTIMHDJ.h"
#include "suite/tesdata/USERFILE.h"
#include "suite/tesmisc/Tesmisc.h"
#include "suite/tesdata/ARINVC.h"
#include "time/otherpay/OtherPayLines.h"
#include "time/timesheet/Timesheet.h"
#include "time/timesheet/TimesheetForm.h"

namespace tespr {

namespace {

constexpr const char* saveLogArea = "PR Timesheets";
constexpr const char* headerBackup = "PRTimHdBak";
constexpr const char* linesBackup = "PRTimDetBak";
constexpr const char* checkDeductionsBackup = "PRHcDetBak";

// Another 'T' header of the employee in this batch, as stored now.
std::optional<PRTIMHD> otherTimesheet(Session& s, const PRTIMHD& h)
{
    for (auto& o : employeeHeaders(s, h.EmployeeID))
        if (o.TimesheetID != h.TimesheetID && o.BatchID == h.BatchID && o.TYPE == "T")
            return o;
    return std::nullopt;
}

// The unposted time files copied whole, at one moment, beside the data: a copy that fails leaves the last
// good one as it was.
void backUpTimeFiles(Session& s)
{
    Transaction t(*s.database());
    bool done = t.begin({schemaOf<PRTIMHD>().table, schemaOf<PRTIMDET>().table, schemaOf<PRHCKDET>().table,
                         headerBackup, linesBackup, checkDeductionsBackup}) == err::None;
    done = done && copyFile<PRTIMHD>(s, headerBackup) == err::None && copyFile<PRTIMDET>(s, linesBackup) == err::None &&
           copyFile<PRHCKDET>(s, checkDeductionsBackup) == err::None;
    if (done && t.commit() == err::None)
        return;
    if (t.active())
        t.rollback();
    message(s, "The backup copy of the unposted timesheets could not be taken.  The timesheet itself is saved.",
            "Backup Not Taken", Icon::Exclamation);
}

struct SaveFailed {
    std::string action;
};
void check(int rc, const char* action)
{
    if (rc != err::None)
        throw SaveFailed{action};
}

} // namespace

bool saveTimesheet(TimesheetForm& f, const std::function<bool()>& writeHeader)
{
    Session& s = f.s;
    PRTIMHD& PRTH = f.PRTH;
    auto& module = timesheetModule(s);
    const bool adding = f.request == InsertRecord;
    if (!fetchEmployee(s, PRTH.EmployeeID)) {
        message(s, "This timesheet does not contain a valid Employee ID.  Please cancel the timesheet and try again.",
                "Invalid EmployeeID", Icon::Exclamation);
        f.w.window().select("?ENTEREDEMPLOYEE");
        return false;
    }
    const PREMP e = s.buffer<PREMP>();

    // The running totals may be stale (a line form cancelled half-way): the checks read the stored lines.
    showTotals(f);
    const auto lines = timesheetLines(s, Long(PRTH.TimesheetID));
    if (f.totals.GTGROSSPAY.isZero() && f.totals.GTDEDUCTIONS.isZero() && f.totals.GTNONTAX.isZero() && lines.empty()) {
        message(s, "This timesheet cannot be saved with no timesheet detail|line items.", "Empty Timesheet Warning",
                Icon::Information);
        return false;
    }
    const Decimal net = f.totals.GTGROSSPAY + f.totals.GTNONTAX - f.totals.GTDEDUCTIONS;
    const Decimal estimate = StandardDeductionEstimate(
        s, PRTH.EmployeeID, f.totals.GTGROSSPAY, f.totals.GTREGHOURS + f.totals.GTOVTHOURS + f.totals.GTPREMIUMHOURS);
    if (net.sign() < 0) {
        if (!ask(s,
                 "Posting this timesheet may result in a negative total amount.  This would cause tax and fringe "
                 "benefit calculation problems.  Are you sure you want to save this timesheet?",
                 "Negative Timesheet Warning", 2))
            return false;
    } else if ((net - estimate).sign() < 0 &&
               !ask(s,
                    "Once Standard Deductions totalling approximately " + EDITCURRENCY(estimate.round(2), "Amount") +
                        " are subtracted from the displayed Gross Pay total, posting this timesheet may result in a "
                        "negative total amount.  This would cause tax and fringe benefit calculation problems.  Are "
                        "you sure you want to save this timesheet?",
                    "Negative Timesheet Warning", 2)) {
        return false;
    }
    // A salaried employee's salary is spread over the salary lines' hours for a clerk who may not see pay;
    // salary lines without hours keep what they have.
    Decimal salaryHours;
    for (const auto& l : lines)
        if (l.RecordType == 6)
            salaryHours += l.REGHOURS.value() + l.OVTHOURS.value() + l.PREMIUMHOURS.value();
    const bool autoSpread =
        !mayViewPayAmounts(s) && e.PayType == "Salary" && !e.YearlySalary.isZero() && !salaryHours.isZero();
    if (autoSpread && e.PayPeriods.isZero()) {
        message(s, "No pay periods per year have been entered for " + e.FullName.str() +
                       ", so the salary of one pay period is not known.  Enter them on the employee first.",
                "No Pay Periods", Icon::Exclamation);
        return false;
    }

    Transaction t(*s.database());
    const std::vector<std::string> files = {schemaOf<PRTIMHD>().table, schemaOf<PRTIMDET>().table,
                                            schemaOf<PRTIMHDJ>().table, schemaOf<IMAGES>().table};
    if (t.begin(files) != err::None) {
        message(s, "Another user is saving timesheets of this batch.  Press OK again in a moment.",
                "Timesheet Not Saved", Icon::Exclamation);
        return false;
    }
    // Looked for again under the lock: another clerk may have saved this employee's timesheet meanwhile.
    if (adding) {
        if (auto other = otherTimesheet(s, PRTH)) {
            t.rollback();
            if (ask(s,
                    "A timesheet for Employee (" + std::to_string(PRTH.EmployeeID) + ") " + e.FullName.str() +
                        "|has already been entered in this batch.|Would you like to edit this employee's timesheet?",
                    "Confirm Edit")) {
                s.DECIMALVARIABLE = Decimal(int(PRTH.EmployeeID));
                f.w.close(RequestCancelled);
            } else {
                switchToTimesheetEntry(f, false);
            }
            return false;
        }
    }
    try {
        if (autoSpread) {
            const Decimal salary = div(e.YearlySalary, e.PayPeriods, 2);
            if (!spreadOverLines(s, Long(PRTH.TimesheetID), 6, salary))
                throw SaveFailed{" Saving PRTimDet"};
        }
        for (const auto& l : lines)
            if (l.RecordType == 0) {
                Alias<PRTIMDET> a(s);
                a.DetailID = l.DetailID;
                if (get(a, PRTD::KEYDETAILID) == err::None)
                    check(del(a), " Deleting PRTimDet");
            }
        PRTH.ATTACHMENTS = exists(s, IMG::KEYTYPENUMERICID, "PRTimHd", Long(PRTH.TimesheetID)) ? 1 : 0;
        check(UpdateJobTimesheets(s, PRTH), " Saving PRTimHdJ");
        if (!writeHeader()) {
            t.rollback();
            return false;
        }
        check(t.commit(), " Saving PRTimHd");
    } catch (const SaveFailed& failed) {
        const std::string text = errorText(s) + failed.action;
        t.rollback();
        message(s, text, "", Icon::Exclamation);
        return false;
    }

    module.AddAgainFlag = false;
    if (adding) {
        module.BatchListRefresh = true;
        s.DECIMALVARIABLE = Decimal::parse("0.5").value_or(Decimal());
    } else {
        s.DECIMALVARIABLE = s.DECIMALVARIABLE == Decimal::parse("0.6").value_or(Decimal())
                                ? Decimal::parse("0.5").value_or(Decimal())
                                : Decimal();
    }
    f.saved = true;
    backUpTimeFiles(s);
    if (adding || f.changedMark || toImage(PRTH) != f.openedImage)
        logActivity(s, saveLogArea,
                    std::string(adding ? "Added" : "Changed") + " Timesheet for Employee (" +
                        std::to_string(PRTH.EmployeeID) + ") " + e.FullName.str() + " in batch " +
                        PRTH.BatchID.str() + ", Period Ending " + clip(left(format(PRTH.ENDDATE, "@d1"))));
    return true;
}

bool deleteTimesheetLine(TimesheetForm& f)
{
    Session& s = f.s;
    auto& PRTD = s.buffer<PRTIMDET>();
    const auto row = f.lines->list().selectedRow();
    if (!row || !f.lines->list().source().load(*row))
        return false;
    f.changedMark = true;
    if (!ask(s, "Are you sure you wish to delete this record?", "Confirm Delete", 2))
        return false;
    const ULong id = PRTD.DetailID;
    const bool commission = PRTD.COMMISSION == 1;
    Transaction t(*s.database());
    if (t.begin({schemaOf<PRTIMDET>().table, schemaOf<ARINVC>().table}) != err::None) {
        message(s, "Another user is saving lines of this timesheet.  Try again in a moment.", "Line Not Deleted",
                Icon::Exclamation);
        return false;
    }
    Alias<PRTIMDET> a(s);
    a.DetailID = id;
    int rc = get(a, PRTD::KEYDETAILID);
    if (rc == err::None)
        rc = del(a);
    if (rc != err::None && rc != err::RecordNotFound) {
        const std::string text = errorText(s) + " Deleting PRTimDet";
        t.rollback();
        message(s, text, "", Icon::Exclamation);
        return false;
    }
    // The commissions the line paid are free again for another line, with the delete or not at all.
    if (commission && releaseLineCommissions(s, f.PRTH.TimesheetID, id, false, true) < 0) {
        t.rollback();
        return false;
    }
    t.commit();
    f.lines->refresh();
    showTotals(f);
    return true;
}

void recalculateOvertimeRate(TimesheetForm& f)
{
    Session& s = f.s;
    const TimesheetModule& m = timesheetModule(s);
    // A grid's rows stand for the hours lines it holds until it is written back: those lines are read and
    // re-rated through the rows, never in the file, so that the write-back finds them as it left them.
    std::vector<PRTIMDET> lines;
    for (auto& l : timesheetLines(s, Long(f.PRTH.TimesheetID)))
        if (!m.heldByGrid(l.DetailID))
            lines.push_back(l);
    GridQueue* grid = openGrid(f);
    Decimal hours, amount;
    for (const auto& l : lines) {
        hours += l.REGHOURS;
        amount += l.RegEarnings;
    }
    if (grid)
        for (const GridRow& r : grid->rows)
            for (int d = 0; d < grid->days(); ++d) {
                hours += r.reg[d];
                amount += lineMoney(r.reg[d], r.line.REGRATE);
            }
    // Without regular hours there is no weighted rate to take.
    if (hours.isZero()) {
        message(s, "This timesheet has no regular hours, so there is no regular pay rate to base the overtime "
                   "rate on.",
                "No Regular Hours", Icon::Exclamation);
        return;
    }
    if (!ask(s, "This process will reset the pay rate for all overtime hours|to be equal to the weighted average of "
                "all the regular pay|line items. Do you wish to continue?",
             "Confirm Recalculation of Overtime Rate", 2))
        return;
    const double rate = amount.toDouble() / hours.toDouble() * 1.5;
    Transaction t(*s.database());
    if (t.begin({schemaOf<PRTIMDET>().table}) != err::None) {
        message(s, "Another user is saving lines of this timesheet.  Try again in a moment.", "Rates Not Changed",
                Icon::Exclamation);
        return;
    }
    for (auto& l : lines) {
        if (l.OVTHOURS.isZero())
            continue;
        l.OVTRATE = rate;
        l.OvtEarnings = Decimal::fromDouble(rate * l.OVTHOURS.value().toDouble(), 6).round(2);
        // Other pay and salary lines carry their earnings in the amount too.
        if (l.RecordType == 3 || l.RecordType == 4 || l.RecordType == 6)
            l.AMOUNT = l.RegEarnings.value() + l.OvtEarnings.value() + l.PremiumEarnings.value();
        if (putLine(s, l) != err::None) {
            const std::string text = errorText(s) + " Saving PRTimDet";
            t.rollback();
            message(s, text, "", Icon::Exclamation);
            return;
        }
    }
    t.commit();
    // The grid's rows with overtime take the rate; their earnings follow when the grid is written back.
    if (grid) {
        for (GridRow& r : grid->rows) {
            const bool overtime = std::any_of(r.ovt.begin(), r.ovt.begin() + grid->days(),
                                              [](const Decimal& h) { return !h.isZero(); });
            if (overtime) {
                r.line.OVTRATE = rate;
                SetTempQTexts(s, r, grid->seesPay);
            }
        }
        showGridRows(f);
    }
    f.changedMark = true;
    f.lines->refresh();
    showTotals(f);
}

void removeAbandonedTimesheet(Session& s, Long timesheetId)
{
    if (timesheetId == 0)
        return;
    Transaction t(*s.database());
    if (t.begin({schemaOf<PRTIMDET>().table, schemaOf<IMAGES>().table}) != err::None)
        return;
    for (const auto& l : timesheetLines(s, timesheetId)) {
        Alias<PRTIMDET> a(s);
        a.DetailID = l.DetailID;
        if (get(a, PRTD::KEYDETAILID) == err::None)
            del(a);
    }
    std::vector<ULong> images;
    for (auto& i : walk<IMAGES>(s, IMG::KEYTYPENUMERICID)
                       .where(&IMAGES::Type, Condition::Eq, std::string("PRTimHd"))
                       .where(&IMAGES::NUMERICID, Condition::Eq, timesheetId))
        images.push_back(i.RECORDID);
    for (ULong id : images) {
        Alias<IMAGES> a(s);
        a.RECORDID = id;
        if (get(a, IMG::KEYRECORDID) == err::None)
            del(a);
    }
    t.commit();
}

} // namespace tespr
