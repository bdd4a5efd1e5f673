// "Timesheet Date Change": moves the line dates and period end dates of every timesheet in the tagged
// batches by a number of days, or sets them to one date, or sets the period end dates to one date with
// the lines moved along; optionally only for a range of employees and of line dates. The whole change is
// one transaction over the lines and headers, so a failure leaves every date as it was.
#include <cstdlib>
#include <mutex>
#include <string>
#include <vector>

#include "core/library/Library.h"
#include "platform/data/File.h"
#include "platform/data/Records.h"
#include "platform/runtime/Clock.h"
#include "platform/runtime/Strings.h"
#include "platform/session/Session.h"
#include "platform/window/CalendarButton.h"
#include "platform/window/CodeLookup.h"
#include "platform/window/Form.h"
#include "suite/posting/Posting.h"
#include "suite/tesdata/PRBATCH.h"
#include "suite/tesdata/PREMP.h"
#include "suite/tesdata/PRTIMDET.h"
#include "suite/tesdata/PRTIMHD.h"
#include "time/batches/BatchWork.h"
#include "time/batches/ExecutiveEntries.h"
#include "time/lines/TimesheetLines.h"

namespace tespr {

namespace date_change {

// The window's values; one set for the whole process, so that the window reopens as it was left. Each
// opening works on its own copy, taken at open and kept at close, so that clerks never share a field.
struct DateChangeValues {
    Byte SelectEmployees = 0;
    Str<10> FirstEmployee, LastEmployee;
    Byte SelectDates = 0;
    Date FirstDate, LastDate;
    Str<1> ChangeType = "A";
    Short DaysToAdd = 7;
    Date NewDate;
    Byte ChangeAccordingly = 0;
};

std::mutex valuesMutex;
// Hands out a reference to the shared set, so callers must hold valuesMutex for as long as they
// use it.
DateChangeValues& lastValues()
{
    static DateChangeValues values;
    return values;
}

DateChangeValues rememberedValues()
{
    // The returned copy is made before the lock is released, so it cannot mix values from two
    // closings.
    std::lock_guard lock(valuesMutex);
    return lastValues();
}

void keepValues(const DateChangeValues& v)
{
    std::lock_guard lock(valuesMutex);
    lastValues() = v;
}

// Leading digits count and blank text gives 0, so employee fields are compared as numbers: 9 comes
// before 10, which a comparison of text would reverse.
long employeeNumber(std::string_view text) { return std::atol(clip(text).c_str()); }

struct WriteFailed {
    std::string action;
};

// Turns a failed file call into an exception, so that one handler in the window can roll back the
// whole change. The action text is appended to the error shown to the clerk.
void must(int rc, const char* action)
{
    if (rc != err::None)
        throw WriteFailed{action};
}

struct Timesheet {
    ULong id = 0;
    UShort employee = 0;
};

// The timesheets of the tagged batches, the last tag first, each batch in its key order.
std::vector<Timesheet> taggedTimesheets(Session& s)
{
    std::vector<Timesheet> out;
    const auto& tags = postingGlobals(s).TAGQUE;
    for (auto tag = tags.rbegin(); tag != tags.rend(); ++tag) {
        Alias<PRBATCH> b(s);
        // The low 16 bits of the tag hold the batch number. A tagged batch that can no longer be
        // read is skipped and does not stop the others.
        b.BatchID = UShort(*tag & 0xFFFF);
        if (get(b, PRB::KEYBATCHID) != err::None)
            continue;
        Alias<PRTIMHD> h(s);
        h.fileBuffer().prefix = {std::to_string(b.BatchID)};
        set(h, PRTH::KEYBATCHID);
        while (next(h) == err::None)
            out.push_back({h.TimesheetID, h.EmployeeID});
    }
    return out;
}

// Applies one set of choices to one timesheet at a time. It keeps references only, so the session
// and the values must outlive it, and apply must run inside the caller's transaction because it
// throws WriteFailed halfway through its writes.
class DateChange {
public:
    DateChange(Session& s, const DateChangeValues& v) : s_(s), v_(v) {}

    bool employeeChosen(UShort employee) const
    {
        // Both ends belong to the range. A blank end counts as 0, so from 100 to blank chooses
        // nobody.
        return !v_.SelectEmployees ||
               (employee >= employeeNumber(v_.FirstEmployee.view()) && employee <= employeeNumber(v_.LastEmployee.view()));
    }

    // Changes one timesheet: its lines within the date range, then its period end date.
    void apply(const Timesheet& t)
    {
        Alias<PRTIMHD> h(s_);
        h.TimesheetID = t.id;
        must(get(h, PRTH::KEYTIMESHEETID), " Reading PRTimHd");
        // The old end date is kept because the line shift is measured from it and the header is
        // compared with it at the end.
        const Date end = h.ENDDATE;
        const char type = v_.ChangeType.view().empty() ? 'A' : v_.ChangeType.view()[0];

        // The line numbers are gathered first and the lines changed afterwards, so the walk along
        // the key is over before any line is written.
        std::vector<ULong> lines;
        {
            Alias<PRTIMDET> d(s_);
            d.fileBuffer().prefix = {std::int64_t(Long(t.id))};
            set(d, PRTD::KEYTIMESHEETID);
            while (next(d) == err::None)
                lines.push_back(d.DetailID);
        }
        for (ULong id : lines) {
            Alias<PRTIMDET> d(s_);
            d.DetailID = id;
            // A line that cannot be read again throws, which undoes the timesheets already changed
            // as well.
            must(get(d, PRTD::KEYDETAILID), " Reading PRTimDet");
            // Both limits are included. They restrict the lines only: the period end date below
            // changes even when no line falls within them.
            if (v_.SelectDates && (d.Date_ < v_.FirstDate || d.Date_ > v_.LastDate))
                continue;
            const Date was = d.Date_;
            switch (type) {
            case 'C':
                // This also dates a line that had no date, whereas the other two types leave such
                // a line empty.
                d.Date_ = v_.NewDate;
                break;
            case 'P':
                // Without an end date before, there is nothing to move the lines along with.
                if (v_.ChangeAccordingly && end && d.Date_)
                    d.Date_ = d.Date_ + (v_.NewDate - end);
                // The lines move by the same number of days as the end date: with the end going
                // from the 10th to the 17th, a line on the 8th lands on the 15th.
                break;
            default:
                if (d.Date_)
                    d.Date_ = d.Date_ + v_.DaysToAdd;
                break;
            }
            // Only a line whose date really changed is written, so adding 0 days writes nothing.
            if (d.Date_ != was)
                must(put(d), " Saving PRTimDet");
        }

        // Types C and P both put the new date on the header, even one without an end date; adding
        // days leaves an empty end date empty.
        if (type == 'C' || type == 'P')
            h.ENDDATE = v_.NewDate;
        else if (h.ENDDATE)
            h.ENDDATE = h.ENDDATE + v_.DaysToAdd;
        if (h.ENDDATE != end)
            must(put(h), " Saving PRTimHd");
    }

private:
    Session& s_;
    const DateChangeValues& v_;
};

void dateChangeWindow(Session& s)
{
    // The controls and handlers below refer to the fields of this copy, so it must live until run
    // has returned.
    DateChangeValues v = rememberedValues();
    std::string percent = "0%";

    FormWindow w(s, "DateChangeLimits", "Timesheet Date Change");
    w.keepsPlace().storesAtOnce();
    w.remembers({"?FirstEmployee", "?LastEmployee"});
    const auto picker = tableProcedure("BROWSEPREMP@F");
    // The picker is listed twice so that each employee field has its own run number.
    w.calls({picker, picker});

    // The employee fields with their pickers (Run 1 and 2), opened on the number typed.
    auto employeeLookup = [&](const std::string& field, Str<10>& value, int run) {
        w.lookup(pickerLookup(
            field,
            [&w, &value, run](Session& x) {
                x.buffer<PREMP>().EmployeeID = UShort(employeeNumber(value.view()));
                x.GLOBALRESPONSE = w.run(run, x.GLOBALREQUEST);
            },
            [&value](Session& x) {
                // Text with anything but digits is refused before it is turned into a number, as
                // 12A would otherwise pass as 12.
                const std::string typed = clip(value.view());
                if (typed.find_first_not_of("0123456789") != std::string::npos)
                    return false;
                Alias<PREMP> e(x);
                e.EmployeeID = UShort(employeeNumber(typed));
                // The limit is needed because the key holds 16 bits: 65537 would wrap to 1 and be
                // accepted as employee 1.
                return employeeNumber(typed) <= 65535 && get(e, PRE::KEYEMPLOYEEID) == err::None;
            },
            [&value](Session& x) { value = std::to_string(x.buffer<PREMP>().EmployeeID); }));
    };

    w.check("?SelectEmployees", "Select Employees", v.SelectEmployees);
    w.prompt("from", "?FirstEmployee:Prompt");
    w.entry("?FirstEmployee", v.FirstEmployee, "@s10");
    employeeLookup("?FirstEmployee", v.FirstEmployee, 1);
    w.prompt("to", "?LastEmployee:Prompt");
    w.entry("?LastEmployee", v.LastEmployee, "@s10");
    employeeLookup("?LastEmployee", v.LastEmployee, 2);

    w.check("?SelectDates", "Select Dates", v.SelectDates);
    w.prompt("from", "?FirstDate:Prompt");
    w.entry("?FirstDate", v.FirstDate, "@d1b");
    calendarButton(w, "?FirstDate");
    w.prompt("to", "?LastDate:Prompt");
    w.entry("?LastDate", v.LastDate, "@d1b");
    calendarButton(w, "?LastDate");

    auto& typeGroup = w.group("Type of Date Change", "?ChangeTypeGroup");
    w.window().inside(&typeGroup);
    w.option("?ChangeType", "Type of Date Change", v.ChangeType,
             {{"Add a number of days to each timesheet date", "A"},
              {"Change to a specific date", "C"},
              {"Change to a specific Pay Period End date", "P"}});
    w.prompt("Number of Days to Add", "?NewValuePrompt");
    w.entry("?DaysToAdd", v.DaysToAdd, "@n-7");
    w.entry("?NewDate", v.NewDate, "@d1b");
    calendarButton(w, "?NewDate");
    w.check("?ChangeAccordingly", "Change Timesheet Dates Accordingly", v.ChangeAccordingly);
    w.window().inside(nullptr);

    auto& progressGroup = w.group("Progress", "?ProgressGroup");
    w.window().inside(&progressGroup);
    auto& bar = w.progress("?Progress");
    w.text("?ProgressPercent", percent);
    w.window().inside(nullptr);
    // The progress group stays hidden until the change starts, when it takes the place of the type
    // group.
    progressGroup.hide();

    w.button("?OK", "OK");
    w.button("?Cancel", "Cancel");

    for (const char* field : {"?FirstDate", "?LastDate", "?NewDate"}) {
        Date& date = std::string_view(field) == "?FirstDate" ? v.FirstDate
                     : std::string_view(field) == "?LastDate" ? v.LastDate
                                                               : v.NewDate;
        lineDateKeys(w, field, date);
    }

    auto& win = w.window();
    // Sets the state of the dependent controls from the values alone, so the same code serves the
    // remembered values at opening and every later choice. An empty change type counts as A, as it
    // does in apply.
    auto showChoices = [&] {
        const bool employees = v.SelectEmployees != 0;
        for (const char* c : {"?FirstEmployee:Prompt", "?FirstEmployee", "?FirstEmployee:Lookup", "?LastEmployee:Prompt",
                              "?LastEmployee", "?LastEmployee:Lookup"})
            win.control(c).disable(!employees);
        const bool dates = v.SelectDates != 0;
        for (const char* c : {"?FirstDate:Prompt", "?FirstDate", "?FirstDate:Calendar", "?LastDate:Prompt", "?LastDate",
                              "?LastDate:Calendar"})
            win.control(c).disable(!dates);
        const char type = v.ChangeType.view().empty() ? 'A' : v.ChangeType.view()[0];
        win.control("?NewValuePrompt").text = type == 'C'   ? "Change All Timesheet Dates to"
                                              : type == 'P' ? "Change All Pay Period End Dates to"
                                                            : "Number of Days to Add";
        // The number of days and the new date share one prompt, so exactly one of them is visible
        // for any type.
        win.control("?DaysToAdd").hide(type == 'C' || type == 'P');
        win.control("?NewDate").hide(type != 'C' && type != 'P');
        win.control("?NewDate:Calendar").hide(type != 'C' && type != 'P');
        win.control("?ChangeAccordingly").hide(type != 'P');
    };
    showChoices();
    for (const char* c : {"?SelectEmployees", "?SelectDates", "?ChangeType"})
        w.after(EventKind::Accepted, c, [&](const UiEvent&) {
            showChoices();
            return Proceed;
        });

    // Entering a field proposes a value.
    w.after(EventKind::Selected, "?LastEmployee", [&](const UiEvent&) {
        // This replaces whatever the field held, while the date proposals below fill empty fields
        // only.
        if (w.request() != ViewRecord)
            v.LastEmployee = v.FirstEmployee;
        return Proceed;
    });
    // The proposal is worked out when the field is entered, not here, so the last date picks up
    // the first date as typed by then. The date is held by reference and must outlive the window's
    // run.
    auto propose = [&](const char* field, Date& date, std::function<Date()> value) {
        w.after(EventKind::Selected, field, [&w, &date, value](const UiEvent&) {
            if (!date && w.request() != ViewRecord)
                date = value();
            return Proceed;
        });
    };
    propose("?FirstDate", v.FirstDate, [&] { return s.clock().today(); });
    propose("?LastDate", v.LastDate, [&] { return v.FirstDate; });
    propose("?NewDate", v.NewDate, [&] { return s.clock().today(); });

    w.beforeSave([&] {
        const char type = v.ChangeType.view().empty() ? 'A' : v.ChangeType.view()[0];
        // Only types C and P use the new date; adding days needs none.
        if ((type == 'C' || type == 'P') && !v.NewDate) {
            message(s, "Please enter the new date.", "Date Required", Icon::Exclamation);
            win.select("?NewDate");
            return Refuse;
        }
        // The same list serves the executive check, the progress steps and the change, so a
        // timesheet entered meanwhile is not changed unchecked.
        const auto timesheets = taggedTimesheets(s);
        DateChange change(s, v);
        // All chosen timesheets are checked before the transaction begins, so one refused
        // executive entry stops the change with nothing written.
        for (auto& t : timesheets)
            if (change.employeeChosen(t.employee) && executiveRefused(s, t.employee)) {
                refuseExecutive(s, "change the dates of executive timesheets.");
                return Refuse;
            }

        Transaction t(*s.database());
        s.ui().setCursor(Cursor::Wait);
        // Names both files that apply writes, lines and headers, so that they are committed or
        // rolled back together.
        if (int rc = t.begin({schemaOf<PRTIMDET>().table, schemaOf<PRTIMHD>().table})) {
            s.ui().setCursor(Cursor::Arrow);
            message(s, err::text(rc) + " Saving PRTimDet", "", Icon::Hand);
            return Refuse;
        }
        // Without timesheets the step is 0, which avoids dividing by zero.
        const double step = timesheets.empty() ? 0.0 : 100.0 / double(timesheets.size());
        double progress = 0;
        typeGroup.hide();
        progressGroup.show();
        try {
            for (auto& ts : timesheets) {
                progress += step;
                // The sum is kept as a fraction and rounded only for display: three timesheets
                // show 33, 67 and 100. Timesheets of employees not chosen count too, so the bar
                // still reaches the end.
                bar.progressValue = int(progress + 0.5);
                percent = std::to_string(bar.progressValue) + "%";
                if (change.employeeChosen(ts.employee))
                    change.apply(ts);
            }
            must(t.commit(), " Saving PRTimDet");
        } catch (const WriteFailed& failed) {
            // The error text is taken before the rollback, which is itself a database call and
            // could replace the error.
            const std::string text = errorText(s) + failed.action;
            t.rollback();
            s.ui().setCursor(Cursor::Arrow);
            progressGroup.hide();
            typeGroup.show();
            // The window goes back to its state before the attempt, so the clerk can correct the
            // choices and try again.
            bar.progressValue = 0;
            percent = "0%";
            message(s, text, "", Icon::Hand);
            return Refuse;
        }
        s.ui().setCursor(Cursor::Arrow);
        message(s, "The timesheet dates in the tagged batches have been modified.", "Process Complete",
                Icon::Information);
        return Proceed;
    });

    w.run();
    // The values are kept however the window was closed, Cancel included.
    keepValues(v);
}

} // namespace date_change

void DateChangeLimits(Session& s) { date_change::dateChangeWindow(s); }

} // namespace tespr
