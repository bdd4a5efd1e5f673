// The timesheet form: one employee's timesheet in one batch, its lines on eight tabs, their totals, added,
// changed, viewed or deleted. The employee entry, the totals and the save live beside it.
#include "core/library/Library.h"
#include "platform/session/Session.h"
#include "platform/window/FileSource.h"
#include "platform/runtime/Picture.h"
#include "platform/runtime/Strings.h"
#include "platform/window/DetailList.h"
#include "suite/tesdata/IMAGES.h"
#include "suite/tesdata/SYSTEMS.h"
#include "suite/tesdata/USERFILE.h"
#include "suite/tesmisc/Tesmisc.h"
#include "time/timesheet/Timesheet.h"
#include "time/timesheet/TimesheetForm.h"

namespace tespr {

namespace {

// The order has to follow the tab numbers, which start at 1: entry i becomes f.tabs[i] with the
// name "?TAB" plus i + 1. "Sa&lary" at index 3 is therefore "?TAB4", and code holding a tab number
// reaches its tab through tabs[tab - 1].
constexpr const char* timesheetTabCaptions[timesheetTabCount] = {
    "&Single Day", "&Weekly", "&Bi-Weekly", "Sa&lary", "Other &Pay", "Ded&uctions", "&Notes", "A&ttachments"};

// The line form of each tab's list, by name in the procedure table.
const char* lineFormOf(int tab)
{
    // Salary, Other Pay and Deductions have line forms of their own. Every other tab number falls
    // to the daily form.
    switch (tab) {
    case SalaryTab: return "UpdatePRTimDetSalary";
    case OtherPayTab: return "UpdatePRTimDetOther";
    case DeductionsTab: return "UpdatePRTimDetDeduct";
    default: return "UpdatePRTimDetDaily";
    }
}

// The form's window, which puts the timesheet's own save in front of the base class's completion.
// The form pointer has to be set before the window runs, because complete() dereferences it
// without a test.
class TimesheetWindow : public FormWindow {
public:
    using FormWindow::FormWindow;
    TimesheetForm* form = nullptr;

protected:
    bool complete() override
    {
        // Only an added or changed timesheet has a grid to write back and totals to save. Other
        // requests complete as the base class does it.
        if (request_ != InsertRecord && request_ != ChangeRecord)
            return FormWindow::complete();
        // Cells typed in the weekly grids become lines first, so that the save works on all the
        // lines. If they cannot be written, the form stays open and nothing further is saved.
        if (!writeBackGrid(*form))
            return false;
        // The base completion is handed over as a callback, so saveTimesheet decides at which
        // point of its own work the header is completed.
        if (saveTimesheet(*form, [this] { return FormWindow::complete(); }))
            return true;
        // After a failed save the grid is built again, since writeBackGrid has already run over
        // it, and false keeps the form open.
        rebuildGrid(*form);
        return false;
    }
};

// Zero hours give an empty cell instead of 0.00, so a line shows only the kinds of hours it has.
std::string hoursText(const Decimal& h) { return h.isZero() ? std::string() : format(h, "@n-10.2b"); }

// The sums the tab shows, over every line of the tab's kinds.
void sumTab(TimesheetForm& f)
{
    // The kinds come from the tab selected at this moment, so the sums are right only once
    // sheet->selected holds the new tab.
    const auto types = tabRecordTypes(f.sheet->selected);
    // The sums start again from zero on each call. Two lines of the tab's kinds with 8.00 and 2.50
    // regular hours give 10.50, however often the list is filled.
    f.tab = {};
    for (const auto& l : timesheetLines(f.s, Long(f.PRTH.TimesheetID))) {
        if (std::find(types.begin(), types.end(), l.RecordType) == types.end())
            continue;
        f.tab.regHours += l.REGHOURS;
        f.tab.ovtHours += l.OVTHOURS;
        f.tab.premHours += l.PREMIUMHOURS;
        f.tab.regEarnings += l.RegEarnings;
        f.tab.ovtEarnings += l.OvtEarnings;
        f.tab.premEarnings += l.PremiumEarnings;
        f.tab.amount += l.AMOUNT;
    }
}

// Tab labels are bold while the timesheet has lines of the tab's kinds, or attachments.
void weighTabCaptions(TimesheetForm& f)
{
    // Indexed by RecordType, 0 to 6. The test against 7 below keeps a line of a higher kind from
    // writing past the array.
    bool has[7] = {};
    for (const auto& l : timesheetLines(f.s, Long(f.PRTH.TimesheetID)))
        if (l.RecordType < 7)
            has[l.RecordType] = true;
    // Kind 6 belongs to Salary, 3 and 4 to Other Pay, 5 to Deductions. One line is enough for bold
    // (700), and a tab whose last line is gone returns to 400 on the next call.
    f.tabs[SalaryTab - 1]->weight = has[6] ? 700 : 400;
    f.tabs[OtherPayTab - 1]->weight = has[3] || has[4] ? 700 : 400;
    f.tabs[DeductionsTab - 1]->weight = has[5] ? 700 : 400;
    weighNotesTab(f);
    weighAttachmentsTab(f);
}

// Insert and Alt+I press the shown tab's Add, Delete its Delete, when the tab has that button in use.
void pressTabButton(TimesheetForm& f, bool add)
{
    // The weekly grids, the notes and the attachments have buttons of their own; the remaining
    // tabs share the list's pair.
    const char* use = nullptr;
    switch (f.sheet->selected) {
    case WeeklyTab: use = add ? "?ADD:2" : "?DELETE:2"; break;
    case BiWeeklyTab: use = add ? "?ADD:3" : "?DELETE:3"; break;
    case NotesTab: use = add ? "?INSERTNOTE" : "?DELETENOTE"; break;
    case AttachmentsTab: use = add ? "?INSERTIMAGE" : "?DELETEIMAGE"; break;
    default: use = add ? "?INSERT" : "?DELETE"; break;
    }
    // A viewed timesheet has no "?DELETE", so the button is looked up first and the key does
    // nothing when it is absent or not usable. Pressing the button, not calling its action, sends
    // the key through the button's own handlers.
    if (const Control* b = f.w.window().find(use); b && b->usable())
        f.w.press(use);
}

} // namespace

// A tab chosen: the list and its columns follow it.
void showTab(TimesheetForm& f)
{
    // Expects sheet->selected to hold the tab already. It adapts the shared list and its buttons,
    // then the column heads and money pictures, and reads the rows last, since the list's filter
    // looks at the same selected tab.
    Window& win = f.w.window();
    const int tab = f.sheet->selected;
    // Four tabs use the shared list: Single Day, Salary, Other Pay and Deductions. The other four
    // bring their own controls, so the list and its buttons are hidden there.
    const bool listed = tab != WeeklyTab && tab != BiWeeklyTab && tab != NotesTab && tab != AttachmentsTab;
    f.lines->control().hide(!listed);
    for (const std::string* use : {&f.lines->list().buttons().insert, &f.lines->list().buttons().change,
                                   &f.lines->list().buttons().remove})
        if (!use->empty())
            win.control(*use).hide(!listed);
    // Looked up with find because the button is created only when the timesheet is not just
    // viewed.
    if (auto* del = win.find("?DELETE"))
        del->hide(!listed);
    auto& columns = f.lines->control().columns;
    // Columns 1 and 2 are shared: amount and description for the pay kinds, date and piecework
    // units for daily lines. The indexes count from the Distribution column at 0, so a column put
    // in before them would shift these settings.
    if (tab >= SalaryTab) {
        columns[1].header = "Amount";
        columns[2].header = "Description";
        columns[2].width = 250;
    } else {
        columns[1].header = "Date";
        columns[2].header = "Piecework Units";
        // Width 0 takes the units column out of sight on a timesheet that is not piecework; the
        // pay tabs set it back to 250.
        columns[2].width = f.PRTH.Piecework == 1 ? 250 : 0;
    }
    // Money totals in the company's own currency when it has one set.
    const bool currency = f.s.buffer<SYSTEMS>().CurrencyFormat != 0;
    for (const char* use : {"?TAB:REGEARNINGS", "?TAB:OVTEARNINGS", "?TAB:PREMEARNINGS"})
        win.control(use).picture = currency ? "@n$-11.2" : "@n-13.2";
    // With the currency format on, Deductions uses the narrower "@n$-11.2" and other tabs
    // "@n$-15.2"; with it off, all use "@n-15.2".
    win.control("?TAB:AMOUNT").picture = !currency ? "@n-15.2" : tab == DeductionsTab ? "@n$-11.2" : "@n$-15.2";
    acceptDroppedFiles(f);
    f.lines->refresh();
}

// Deletes at once without a window, or else builds the form, runs it and leaves the outcome in
// GLOBALRESPONSE. The controls and handlers refer to local variables here, so they are valid only
// while this call lasts.
void UpdatePRTimHd(Session& s)
{
    auto& PRTH = s.buffer<PRTIMHD>();
    auto& PRTD = s.buffer<PRTIMDET>();
    // A copy, not a reference: the batch's settings stay as they were at opening even when the
    // session's PRBATCH buffer is read over by other work.
    const PRBATCH batch = s.buffer<PRBATCH>();
    auto& module = timesheetModule(s);
    // The request is kept locally and the globals are cleared, so that nothing called during the
    // preparation takes this form's request for its own. It is put back after the window object
    // exists.
    const int request = s.GLOBALREQUEST;
    s.GLOBALREQUEST = 0;
    s.GLOBALRESPONSE = 0;

    // A deleted timesheet takes its lines, notes and attachments with it (the files' delete rule); the
    // stored copies of its attachments go once that is committed.
    if (request == DeleteRecord) {
        // The three tables named are the ones a deletion touches: the header, its lines and its
        // attachments. If the transaction cannot begin, nothing has been changed and the caller
        // gets RequestCancelled.
        Transaction t(*s.database());
        if (t.begin({schemaOf<PRTIMHD>().table, schemaOf<PRTIMDET>().table, schemaOf<IMAGES>().table}) != err::None) {
            message(s, "Another user is saving timesheets of this batch.  Try again in a moment.",
                    "Timesheet Not Deleted", Icon::Exclamation);
            s.GLOBALRESPONSE = RequestCancelled;
            return;
        }
        const Long id = Long(PRTH.TimesheetID);
        // The attachment ids are collected before the header is deleted, because afterwards their
        // records are gone and the stored copies could no longer be found.
        const std::vector<ULong> attachments = timesheetAttachmentIds(s, id);
        Alias<PRTIMHD> h(s);
        h.TimesheetID = PRTH.TimesheetID;
        // The header is read again through its own alias before it is deleted. If either step
        // fails, the rollback leaves the timesheet whole.
        if (get(h, PRTH::KEYTIMESHEETID) != err::None || del(h) != err::None) {
            t.rollback();
            s.GLOBALRESPONSE = RequestCancelled;
            return;
        }
        if (t.commit() == err::None)
            removeAttachmentCopies(s, attachments);
        removeAbandonedTimesheet(s, id);
        module.BatchListRefresh = true;
        s.GLOBALRESPONSE = RequestCompleted;
        return;
    }

    TimesheetWindow w(s, "UpdatePRTimHd", "Update the PRTimHd File");
    TimesheetForm f{s, w, PRTH, request};
    // Set before the window runs, since complete() works through this pointer.
    w.form = &f;
    Window& win = w.window();
    s.GLOBALREQUEST = request;
    auto header = makeFileSource(s, PRTH);
    w.record(*header);
    w.help("html/PR_Timesheets_By_Employees.htm").keepsPlace();
    w.history();
    // What a new timesheet starts with: the module's current period end and the batch the form was
    // opened in.
    w.onPrime([&] {
        PRTH.ENDDATE = module.PERIODENDDATE;
        PRTH.TYPE = "T";
        PRTH.BatchID = std::to_string(batch.BatchID);
    });

    auto& SYS = s.buffer<SYSTEMS>();
    // With the buffer cleared and the file set to its stored order, next reads the first SYSTEMS
    // record, whose settings the rest of the form uses through SYS.
    clear(On<SYSTEMS>(s));
    setStored(On<SYSTEMS>(s));
    next(On<SYSTEMS>(s));
    // The line forms this form opens take the prevailing rates from the company's chosen source.
    timesheetModule(s).prevailingWageSource = SYS.PAYRATEDEFAULT == 1 ? 'C' : 'J';
    Alias<USERFILE> user(s);
    user.USERID = s.USERID;
    // A user without a USERFILE record counts as one who may not see pay: amounts are masked and
    // money totals hidden. Hours remain visible to everyone.
    const bool seesPay = get(user, USR::KEYUSERID) == err::None && user.ViewPayAmounts != 0;
    f.sortByDistribution = batch.DETAILSORTORDER == 1;

    // Header.
    w.prompt("Employee # (or name)", "?ENTEREDEMPLOYEE:PROMPT");
    w.entry("?ENTEREDEMPLOYEE", f.ENTEREDEMPLOYEE);
    w.entry("?PRTH:EMPLOYEEID", PRTH.EmployeeID, "@n_5b").readonly();
    addEmployeeEvents(f);
    w.dropList("?LOCALEMPLOYEENAME", f.LOCALEMPLOYEENAME, {});
    w.prompt("Pay Period Ending", "?PRTH:ENDDATE:PROMPT");
    w.text("?PRTH:ENDDATE", PRTH.ENDDATE).withPicture("@d1");
    w.button("?CHANGEPERIOD", "Change", [&] {
        // Grid cells belong to days of the old period, so they are written back before the date
        // moves. If that fails, the period stays as it is.
        if (!writeBackGrid(f))
            return;
        module.TempQAction = 'C';
        // PERIODENDDATE carries the date both ways: SetPayPeriod finds the current one there, and
        // whatever it holds afterwards is taken over. If the procedure is absent, the date comes
        // back unchanged.
        module.PERIODENDDATE = PRTH.ENDDATE;
        if (procedureExists(s, "SetPayPeriod"))
            w.run(tableProcedure("SetPayPeriod"), NoRequest);
        PRTH.ENDDATE = module.PERIODENDDATE;
        // The new period is stored at once, whatever comes of the form; its own save then starts from it.
        if (request != ViewRecord) {
            if (put(On<PRTIMHD>(s)) != err::None)
                message(s, errorText(s), "", Icon::Exclamation);
            else
                header->watch();
        }
        // The headers are refreshed for the new ending date before the grid is built again.
        refreshGridHeaders(f);
        rebuildGrid(f);
    });

    // Tabs; the notes and attachments show nothing yet.
    f.sheet = &w.sheet("?CURRENTTAB");
    for (int i = 0; i < timesheetTabCount; ++i)
        f.tabs[i] = &w.tab(*f.sheet, timesheetTabCaptions[i], "?TAB" + std::to_string(i + 1));
    // Controls made from here on belong to no tab. That is how one list can serve four tabs, with
    // showTab hiding it on the others.
    win.inside(nullptr);

    // The lines list of the Single Day, Salary, Other Pay and Deductions tabs.
    const Procedure lineForm = [&f](Session& ss) { callProcedure(ss, lineFormOf(f.sheet->selected)); };
    DetailSetup setup{.name = "LIST",
                      .keys = {parentKey(PRTD.TIMESHEETID, [&PRTH] { return std::to_string(PRTH.TimesheetID); })},
                      .form = lineForm,
                      .buttons = {{"Insert", "?INSERT"}, {"Change", "?CHANGE"}}};
    // Rows read out for the columns that are worked out.
    auto amountOrDate = [&PRTD, seesPay] {
        if (PRTD.RecordType == 1)
            return format(PRTD.Date_, "@d1");
        return seesPay ? EDITCURRENCY(PRTD.AMOUNT, "Amount") : std::string("$$$,$$$.$$");
    };
    auto description = [&f, &PRTD, seesPay] {
        if (PRTD.RecordType == 1) {
            if (f.PRTH.Piecework != 1)
                return std::string();
            // On a piecework timesheet a daily line keeps its units in REGHOURS and the price of
            // one unit in REGRATE. Exactly 1 is written with "unit", any other number, such as
            // 0.50, with "units".
            const Decimal units = PRTD.REGHOURS;
            std::string text = std::string(clipView(format(units, "@n-9.2"))) +
                               (units == Decimal(1) ? " unit" : " units");
            if (seesPay)
                text += " @ " + EDITCURRENCY(Decimal::fromDouble(PRTD.REGRATE, 10), "Amount") + "/unit";
            return text;
        }
        std::string text = PRTD.Description.str();
        // Kinds 3, 4 and 6 may carry a date and hours, which are added to the description only
        // when set. With 5 regular, 2 overtime and no premium hours the text ends in the sum,
        // 7.00. Kind 5 shows its description alone.
        if (PRTD.RecordType == 3 || PRTD.RecordType == 4 || PRTD.RecordType == 6) {
            if (PRTD.Date_.dayNumber() != 0)
                text += " - Date: " + format(PRTD.Date_, "@d1");
            const Decimal h = PRTD.REGHOURS.value() + PRTD.OVTHOURS.value() + PRTD.PREMIUMHOURS.value();
            if (!h.isZero())
                text += " - Hours: " + std::string(clipView(format(h, "@n-9.2")));
        }
        return text;
    };
    // A rate is shown only beside hours: with zero hours the cell stays empty even if the line
    // stores a rate, and no mask appears there either.
    auto rate = [seesPay](const Decimal& hours, const double& r) {
        if (hours.isZero())
            return std::string();
        return seesPay ? format(r, "@n7.2b") : std::string("$$.$$");
    };
    // All columns are computed from the PRTD buffer, which holds the row being read out. The order
    // matters because showTab changes columns 1 and 2 by index.
    f.lines = std::make_shared<DetailList>(
        w, PRTD, PRTD::KEYTIMESHEETID, std::move(setup),
        std::vector<BrowseColumn>{
            BrowseColumn::computed("Distribution", [&s] { return lineDistributionText(s); }),
            BrowseColumn::computed("Date", amountOrDate),
            BrowseColumn::computed("Piecework Units", description),
            BrowseColumn::computed("Regular Hours", [&PRTD] { return hoursText(PRTD.REGHOURS); }),
            BrowseColumn::computed("Regular Rate", [&PRTD, rate] { return rate(PRTD.REGHOURS, PRTD.REGRATE); }),
            BrowseColumn::computed("Overtime Hours", [&PRTD] { return hoursText(PRTD.OVTHOURS); }),
            BrowseColumn::computed("Overtime Rate", [&PRTD, rate] { return rate(PRTD.OVTHOURS, PRTD.OVTRATE); }),
            BrowseColumn::computed("Premium Hours", [&PRTD] { return hoursText(PRTD.PREMIUMHOURS); }),
            BrowseColumn::computed("Premium Rate", [&PRTD, rate] { return rate(PRTD.PREMIUMHOURS, PRTD.PREMIUMRATE); })});
    // The four orders differ by the kinds of line they show.
    f.lines->list().order(f.sortByDistribution ? "+PRTD:TIMESHEETID,+PRTD:JobID,+PRTD:CostCode,+PRTD:GLAccount"
                                               : "+PRTD:TIMESHEETID,+PRTD:Date");
    // The filter reads the selected tab for each row, so a change of tab needs no new filter, only
    // a refresh of the list.
    f.lines->filter([&f, &PRTD] {
        const auto types = tabRecordTypes(f.sheet->selected);
        return std::find(types.begin(), types.end(), PRTD.RecordType) != types.end();
    });
    // A new line takes the first of the tab's kinds, which the filter above accepts, so the line
    // shows on the tab where it was added.
    f.lines->onPrime([&f, &PRTD, &batch] {
        const auto types = tabRecordTypes(f.sheet->selected);
        PRTD.RecordType = types.front();
        PRTD.EMPLOYEEID = f.PRTH.EmployeeID;
        PRTD.BatchID = batch.BatchID;
    });
    // Once the list has been filled, the tab's sums, the grand totals and the bold captions are
    // brought up to date together, so each refresh also corrects the figures.
    f.lines->list().onFilled([&f] {
        sumTab(f);
        showTotals(f);
        weighTabCaptions(f);
    });
    // No line is added without an employee on file. The check also puts that employee into the
    // PREMP buffer. The repeat flag is set anew from the batch for each insert, so an earlier
    // cancel does not end continuous entry for good.
    f.lines->list().beforeInsert([&f, &module, &batch] {
        if (!fetchEmployee(f.s, f.PRTH.EmployeeID)) {
            message(f.s, "This timesheet does not contain a valid Employee ID.  Please cancel the timesheet and try again.",
                    "Invalid EmployeeID", Icon::Exclamation);
            return Refuse;
        }
        module.AddAgainFlag = batch.REINSERT != 0;
        f.changedMark = true;
        return Proceed;
    });
    if (request != ViewRecord)
        w.button("?DELETE", "&Delete", [&f] { deleteTimesheetLine(f); });
    // Continuous entry: after a line saved through Add the line form opens again, until one is not saved
    // (its form clears the flag, and a line not added adds nothing).
    f.lines->list().onAdded([&f, &module](RowId) {
        // The weekly grids are left out, since "?INSERT" is not the button of those tabs.
        if (module.AddAgainFlag && f.sheet->selected != WeeklyTab && f.sheet->selected != BiWeeklyTab)
            f.w.press("?INSERT");
    });
    win.inside(f.tabs[DeductionsTab - 1]);
    w.button("?STDEDBUTTON", "&View Standard Deductions", [&f] { viewStandardDeductions(f); }).showsOnly();
    win.inside(nullptr);
    if (request != ViewRecord) {
        win.inside(f.tabs[SalaryTab - 1]);
        // The tab passed along is the one to show when the package has written lines for both
        // tabs.
        w.button("?RETRIEVEPAYPAKSALARY", "Retrieve Pay Package", [&f] { retrievePayPackage(f, SalaryTab); });
        win.inside(f.tabs[OtherPayTab - 1]);
        w.button("?RETRIEVEPAYPAKOTHER", "Retrieve Pay Package", [&f] { retrievePayPackage(f, OtherPayTab); });
        win.inside(nullptr);
    }
    f.grid = addGridTabs(f, batch, seesPay);
    buildTimesheetNotesTab(f);
    buildTimesheetAttachmentsTab(f);

    // Tab totals, and the salary spread of the first four tabs.
    w.prompt("Total Regular (RH):", "?TAB:REGHOURS:PROMPT");
    w.text("?TAB:REGHOURS", f.tab.regHours).withPicture("@n-10.2");
    // Money fields are created for every user and hidden without the right to see pay, so code
    // that looks them up by name, as showTab does, still finds them.
    w.text("?TAB:REGEARNINGS", f.tab.regEarnings).withPicture("@n-13.2").hide(!seesPay);
    w.prompt("Total Overtime (OT):", "?TAB:OVTHOURS:PROMPT");
    w.text("?TAB:OVTHOURS", f.tab.ovtHours).withPicture("@n-10.2");
    w.text("?TAB:OVTEARNINGS", f.tab.ovtEarnings).withPicture("@n-13.2").hide(!seesPay);
    w.prompt("Total Premium (PT):", "?TAB:PREMHOURS:PROMPT");
    w.text("?TAB:PREMHOURS", f.tab.premHours).withPicture("@n-10.2");
    w.text("?TAB:PREMEARNINGS", f.tab.premEarnings).withPicture("@n-13.2").hide(!seesPay);
    w.prompt("Total:", "?TAB:AMOUNT:PROMPT").hide(!seesPay);
    w.text("?TAB:AMOUNT", f.tab.amount).withPicture("@n-15.2").hide(!seesPay);
    // One "Distribute Salary" on each of the first four tabs, spreading over that tab's hours.
    const char* distribute[] = {"?DISTRIBUTESALARYDAILY", "?DISTRIBUTESALARYWEEKLY", "?DISTRIBUTESALARYBIWEEKLY",
                                "?DISTRIBUTESALARYSALARY"};
    // The tab numbers run from 1 to 4 here, and tab - 1 picks both the name and the tab control. A
    // tab added among the first four needs its name in the same place of the array.
    for (int tab = SingleDayTab; tab <= SalaryTab; ++tab) {
        win.inside(f.tabs[tab - 1]);
        w.button(distribute[tab - 1], "Distribute Salary", [&f] { SpreadSalary(f); }).hide(!seesPay);
    }
    win.inside(nullptr);

    // Grand totals and the overtime entry.
    auto& totalsGroup = w.group("Timesheet Totals", "?TOTALSGROUP");
    win.inside(&totalsGroup);
    w.prompt("Regular Hours:", "?GTREGHOURS:PROMPT");
    w.text("?GTREGHOURS", f.totals.GTREGHOURS).withPicture("@n-10.2");
    w.prompt("Overtime Hours:", "?GTOVTHOURS:PROMPT");
    w.text("?GTOVTHOURS", f.totals.GTOVTHOURS).withPicture("@n-10.2");
    w.prompt("Premium Hours:", "?GTPREMIUMHOURS:PROMPT");
    w.text("?GTPREMIUMHOURS", f.totals.GTPREMIUMHOURS).withPicture("@n-10.2");
    w.prompt("Gross Pay:", "?GTGROSSPAY:PROMPT").hide(!seesPay);
    w.text("?GTGROSSPAY", f.totals.GTGROSSPAY).withPicture("@n-13.2").hide(!seesPay);
    w.prompt("Non Taxable Pay:", "?GTNONTAX:PROMPT").hide(!seesPay);
    w.text("?GTNONTAX", f.totals.GTNONTAX).withPicture("@n-13.2").hide(!seesPay);
    w.prompt("Total Deductions:", "?GTDEDUCTIONS:PROMPT").hide(!seesPay);
    w.text("?GTDEDUCTIONS", f.totals.GTDEDUCTIONS).withPicture("@n-13.2").hide(!seesPay);
    win.inside(nullptr);
    // The choices 0, 1 and 2 are levels, each including the one before. The single choices are
    // addressed below as "?ALLOWOVERTIME:1" and "?ALLOWOVERTIME:2".
    w.option("?ALLOWOVERTIME", "Overtime Entry", f.ALLOWOVERTIME,
             {{"Allow Regular Hours Only", "0"}, {"Allow Overtime", "1"}, {"Allow Premium Time", "2"}});
    if (request != ViewRecord)
        w.button("?OVERTIMERATE", "Overtime Rate", [&f] { recalculateOvertimeRate(f); });
    w.button("?OK", "&OK");
    w.button("?Cancel", "Cancel");
    w.button("?HELP", "&Help", [&] { s.ui().showHelp(windowSettings(s).helpName, win.helpFile); });
    // Cancelling ends continuous entry and clears DECIMALVARIABLE, in which employeeChecks leaves
    // the number of an employee whose existing timesheet is to be edited instead.
    w.before(EventKind::Accepted, "?Cancel", [&](const UiEvent&) {
        module.AddAgainFlag = false;
        s.DECIMALVARIABLE = Decimal();
        return Proceed;
    });
    w.before(EventKind::Accepted, "?HELP", [&](const UiEvent&) {
        module.AddAgainFlag = false;
        // This runs before the button's own action, which then opens the topic of the shown tab. A
        // tab without a topic leaves the help file as it was.
        if (const char* topic = timesheetHelpTopic(f.sheet->selected))
            win.helpFile = topic;
        return Proceed;
    });

    for (Key k : {Key::Insert, Key::AltI})
        w.onKey(k, [&f] { pressTabButton(f, true); });
    w.onKey(Key::Delete, [&f] { pressTabButton(f, false); });
    takeDroppedFilesAnywhere(f);

    // Run 1 is the employee picker.
    w.calls({tableProcedure("BROWSEPREMP@F")});
    // The grid is told of the new tab first, then the list follows, and the focus is judged last,
    // when it is known which controls the tab has hidden.
    w.after(EventKind::NewSelection, "?CURRENTTAB", [&f](const UiEvent&) {
        gridTabShown(f);
        showTab(f);
        // A list the new tab hides gives the focus to the sheet, as a field of the tab put away does.
        Window& tw = f.w.window();
        if (auto* c = tw.find(tw.focus()); c && (!c->usable() || !tw.reachable(*c)))
            tw.select(f.sheet->use);
        return Proceed;
    });
    // A line form that saved a line asks for the totals again; the list re-reads its rows.
    w.after(EventKind::Accepted, "", [&f, &module](const UiEvent&) {
        if (module.RecalcTotalsPending) {
            // The flag is cleared before the refresh, so one saved line leads to one reading of
            // the list.
            module.RecalcTotalsPending = false;
            f.lines->refresh();
        }
        return Proceed;
    });

    // The line forms read and adjust this form's totals while it is open.
    f.outerTotals = module.totals;
    module.totals = &f.totals;
    // Puts the former pointer back on every way out of this function, exceptions included. Without
    // it the module would go on pointing at totals that ended with this call. Being declared after
    // the form, it is destroyed before it.
    struct RestoreTotals {
        TimesheetModule& m;
        TimesheetTotals* old;
        ~RestoreTotals() { m.totals = old; }
    } restore{module, f.outerTotals};

    // A new timesheet abandoned takes with it the lines, notes and attachments given to it meanwhile.
    if (request == InsertRecord)
        w.whenAbandoned([&s, &PRTH] {
            removeTimesheetNotes(s, Long(PRTH.TimesheetID));
            removeTimesheetAttachments(s, Long(PRTH.TimesheetID));
            removeAbandonedTimesheet(s, Long(PRTH.TimesheetID));
        });

    w.onPrivate(windowOpenedEvent, [&] {
        // The header is recorded as it stood at opening, before the steps below change its period
        // end.
        f.openedImage = toImage(PRTH);
        loadEmployeeNames(f);
        s.DECIMALVARIABLE = Decimal();
        if (SYS.TRACKPREMIUM == 0) {
            for (const char* use : {"?TAB:PREMHOURS", "?TAB:PREMEARNINGS", "?TAB:PREMHOURS:PROMPT", "?GTPREMIUMHOURS",
                                    "?GTPREMIUMHOURS:PROMPT", "?ALLOWOVERTIME:2"})
                win.control(use).disable();
        }
        const bool premium = SYS.TRACKPREMIUM != 0;
        // The batch sets the starting level. With overtime and premium both allowed but premium
        // not tracked by the company, the level is 1, not 2.
        if (batch.ALLOWOVERTIME)
            f.ALLOWOVERTIME = batch.ALLOWPREMIUMTIME && premium ? 2 : 1;
        else
            win.control("?ALLOWOVERTIME:1").disable();
        if (request == ChangeRecord || request == ViewRecord) {
            // Lines already present can raise the level but not lower it. If the batch allows no
            // overtime and one line has 2 overtime hours, the level becomes 1 and that choice is
            // enabled, so the existing line can still be handled.
            for (const auto& l : timesheetLines(s, Long(PRTH.TimesheetID))) {
                if (!l.OVTHOURS.isZero() && f.ALLOWOVERTIME < 1) {
                    f.ALLOWOVERTIME = 1;
                    win.control("?ALLOWOVERTIME:1").enable();
                }
                if (!l.PREMIUMHOURS.isZero() && premium) {
                    f.ALLOWOVERTIME = 2;
                    win.control("?ALLOWOVERTIME:2").enable();
                }
            }
        }
        // Handed to the module only after the lines have been looked at, so it receives the raised
        // level.
        module.allowOvertime = f.ALLOWOVERTIME;
        if (request == InsertRecord) {
            // The period is asked for only when the module has none yet; later new timesheets take
            // over the one already set.
            if (module.PERIODENDDATE.dayNumber() == 0 && procedureExists(s, "SetPayPeriod")) {
                module.TempQAction = 'I';
                w.run(tableProcedure("SetPayPeriod"), NoRequest);
            }
            PRTH.ENDDATE = module.PERIODENDDATE;
            // Tabs, totals and OK stay disabled until employeeChecks has accepted an employee.
            switchToTimesheetEntry(f, false);
        } else {
            // The employee of an existing timesheet is fixed, so all the ways to enter one are
            // disabled.
            for (const char* use : {"?PRTH:EMPLOYEEID", "?ENTEREDEMPLOYEE", "?CALLLOOKUP", "?LOCALEMPLOYEENAME"})
                win.control(use).disable();
            f.ENTEREDEMPLOYEE = std::to_string(PRTH.EmployeeID);
            if (fetchEmployee(s, PRTH.EmployeeID)) {
                f.LOCALEMPLOYEENAME = s.buffer<PREMP>().FullName.str();
                ApplyPayType(f);
            }
            showTotals(f);
        }
        // The letters stand in tab order, so position plus 1 is the tab: "S" at position 3 opens
        // tab 4, Salary. An unknown letter leaves the tab alone. The test for an empty type is
        // needed because strchr also finds the closing zero, which would give position 6 and so
        // tab 7.
        const char letters[] = "DWBSOE";
        const std::string type = batch.DEFAULTTIMESHEETTYPE.str();
        if (const char* at = type.empty() ? nullptr : std::strchr(letters, type[0]))
            f.sheet->selected = static_cast<int>(at - letters) + 1;
        // These three follow the choice of the starting tab, since they work from the selected
        // one.
        refreshGridHeaders(f);
        gridTabShown(f);
        showTab(f);
        const std::string verb = request == InsertRecord   ? "Adding a Timesheet"
                                 : request == ChangeRecord ? "Changing a Timesheet"
                                                           : "View Record";
        win.caption = verb + " in Batch (" + std::to_string(batch.BatchID) + ") " + batch.Description.str();
        if (request == InsertRecord)
            win.select("?ENTEREDEMPLOYEE");
        else
            focusShownList(f);
        // For a new timesheet employeeChecks shows these notes, once the employee is known.
        if (request == ChangeRecord)
            showImportantNotes(s, PRTH.EmployeeID);
    });

    w.run();
    // A form given up gives up its grid too: what it wrote meanwhile was undone with it.
    closeGrid(f, request != ViewRecord && s.GLOBALRESPONSE == RequestCompleted);
    // A viewed timesheet has changed nothing, so the caller gets RequestCancelled however the
    // window was closed.
    if (request == ViewRecord)
        s.GLOBALRESPONSE = RequestCancelled;
}

} // namespace tespr
