// The form of one grid row: where its hours go (ledger account, job and cost code, or equipment and category),
// its rates and codes, and the regular, overtime and premium hours of each day of the grid. The row's
// distribution is edited in the PRTIMDET buffer, where the line library's look-ups and checks read it, and
// goes back into the row on OK; the hours are the row's own cells.
#include "time/grid/GridLineForm.h"

#include <algorithm>
#include <functional>
#include <memory>

#include "core/library/Library.h"
#include "platform/data/Records.h"
#include "platform/runtime/Strings.h"
#include "platform/session/Session.h"
#include "platform/window/CodeTable.h"
#include "platform/window/CodeLookup.h"
#include "platform/window/FieldKeys.h"
#include "platform/window/Form.h"
#include "platform/window/ListRows.h"
#include "setup/paytables/PayTables.h"
#include "suite/tesdata/ARCUST.h"
#include "suite/tesdata/EQCOST.h"
#include "suite/tesdata/EQHEADER.h"
#include "suite/tesdata/GLMASTER.h"
#include "suite/tesdata/JCCOST.h"
#include "suite/tesdata/JCHEADER.h"
#include "suite/tesdata/PRBATCH.h"
#include "suite/tesdata/PRDETAIL.h"
#include "suite/tesdata/PREMP.h"
#include "suite/tesdata/PRSTATE.h"
#include "suite/tesdata/PRTIMDET.h"
#include "suite/tesdata/PRTIMHD.h"
#include "suite/tesdata/SYSTEMS.h"
#include "suite/tesdata/USERFILE.h"
#include "suite/tesmisc/Tesmisc.h"
#include "time/lines/TimesheetLines.h"
#include "time/timesheet/Timesheet.h"

namespace tespr {

namespace {

// Names shared by the window's controls, the wiring of the line library and the checks on OK. A
// control renamed in one place alone would no longer be found by the others.
const std::string gridKindField = "?QDETAILTYPE", gridAccountField = "?QGLACCOUNT", gridJobField = "?QJOBID",
                  gridEquipmentField = "?QEQUIPMENTID", gridCostCodeField = "?QCOSTCODE",
                  gridCategoryField = "?QCOSTCATEGORY", gridChangeOrderField = "?QCHANGEORDER",
                  gridStateField = "?DEFAULTSTATE";
// Indexed by Date::weekday() in layDays, where 0 is Sunday and 6 Saturday.
constexpr const char* gridDayNames[] = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};

// Adds the three sorts of hours day by day: 8 regular, 1.5 overtime and no premium hours give 9.5.
// Days past the grid's length keep the zero they start with.
HoursEnteredDays rowHours(std::string description, const GridRow& r, int days)
{
    HoursEnteredDays d{std::move(description), {}};
    for (int i = 0; i < days; ++i)
        d.hours[std::size_t(i)] = r.reg[std::size_t(i)] + r.ovt[std::size_t(i)] + r.prem[std::size_t(i)];
    return d;
}

// The line library's questions through the session's Ui; a check that names a field focuses it.
class GridRowChecks : public LineCheckWindow {
public:
    GridRowChecks(Session& s, WindowManager& w) : LineCheckWindow(s), w_(w) {}
    void focus(const std::string& control) override
    {
        // A check may name a field that this window does not have; the focus then stays where it
        // is.
        if (w_.window().find(control))
            w_.window().select(control);
    }

private:
    WindowManager& w_;
};

// A rate field: what it held before the user typed is kept, so that an accepted rate derives the overtime
// and premium rates only when the user changed it, and never in OK's final pass.
void watchGridRate(FormWindow& w, PRTIMDET& line, const std::string& control, LineField f, const LineRuleVariant& v)
{
    Session& s = w.session();
    auto& c = w.window().control(control);
    // Shared by the setter and the accept handler, both of which live on after this function has
    // returned. The line is held by reference and must outlive the window.
    auto before = std::make_shared<double>(0);
    c.value.set = [&line, f, before, set = c.value.set](std::string_view typed) {
        *before = f == LineField::RegularRate ? double(line.REGRATE)
                : f == LineField::OvertimeRate ? double(line.OVTRATE) : double(line.PREMIUMRATE);
        return set(typed);
    };
    w.onAccepted(control, [&s, &line, f, v, before] {
        DeriveOvertimeRates(s, line, f, *before, v);
        return Proceed;
    }, false);
}

Decimal sumOf(const std::array<Decimal, gridMaxDays>& cells, int days)
{
    Decimal t;
    for (int i = 0; i < days; ++i)
        t += cells[i];
    return t;
}

} // namespace

GridFormShape weeklyGridShape()
{
    // The weekly layout: seven columns, of which two fall on a weekend, with the start and step of
    // the shading boxes in window units.
    return {.days = 7, .procedure = "UpdatePRTempQ", .weekendBoxes = 2, .boxX0 = 80, .boxStep = 30,
            .stateLookupFirst = false, .rereadCompany = false};
}

GridFormShape biWeeklyGridShape()
{
    // Fourteen columns hold four weekend days and stand closer together, 26 apart instead of 30.
    // The two flags at the end also change behaviour: the order of the state's look-up and copy,
    // and a fresh read of the company row before the account check.
    return {.days = 14, .procedure = "UpdatePRTempQ14", .weekendBoxes = 4, .boxX0 = 70, .boxStep = 26,
            .stateLookupFirst = true, .rereadCompany = true};
}

// Builds the panel's list: the edited row first, then the other rows of the grid, then the hours
// on file for the same days. Having the edited row in front is a rule that refreshGridCurrentHours
// relies on.
HoursEnteredRange gridHoursAlreadyEntered(Session& s, const GridQueue& q, const GridRow& edited, Date end,
                                          int days, bool changing)
{
    HoursEnteredRange list;
    list.rows.push_back(rowHours("Current Timesheet" + HoursEnteredPlace(edited.line, true), edited, days));
    for (std::size_t i = 0; i < q.rows.size(); ++i) {
        // When changing, the queue still holds the row as it was before editing; the edited
        // version already stands in front, and counting both would double its hours. A row being
        // added is not in the queue yet, so nothing is skipped.
        if (changing && i == q.current)
            continue;
        list.rows.push_back(rowHours("Unposted Timesheet" + HoursEnteredPlace(q.rows[i].line, true), q.rows[i], days));
    }
    // Sums the grid's rows, taken before the hours on file join the list.
    for (const HoursEnteredDays& r : list.rows)
        for (int d = 0; d < days; ++d)
            list.totals[std::size_t(d)] += r.hours[std::size_t(d)];
    // The grid's own lines are its rows: the file's copies of them are not counted twice.
    AddHoursEnteredOnDays(s, edited.line.EMPLOYEEID, gridDay(end, days, 1), days, q.held, list);
    return list;
}

// Replaces the first row alone and corrects the totals by the difference, without reading the
// files again. A day totalling 12 of which the row had 8, now changed to 6, becomes 12 - 8 + 6 =
// 10. The old hours must be taken off before the row is overwritten.
void refreshGridCurrentHours(HoursEnteredRange& list, const GridRow& edited, int days)
{
    // The list is empty until the panel has been filled once.
    if (list.rows.empty())
        return;
    HoursEnteredDays& current = list.rows.front();
    for (int d = 0; d < days; ++d)
        list.totals[std::size_t(d)] -= current.hours[std::size_t(d)];
    current = rowHours("Current Timesheet" + HoursEnteredPlace(edited.line, false), edited, days);
    for (int d = 0; d < days; ++d)
        list.totals[std::size_t(d)] += current.hours[std::size_t(d)];
}

// Returns the index of the first other row with the same distribution, or the number of rows when
// there is none, so callers test for a result below q.rows.size(). The row being changed is not
// compared with its own older copy.
std::size_t duplicateGridRow(const GridQueue& q, const PRTIMDET& edited, bool changing)
{
    // The write-back merges rows by every attribute that keeps lines apart; testing fewer would refuse rows
    // the grid itself keeps apart.
    for (std::size_t i = 0; i < q.rows.size(); ++i)
        if (!(changing && i == q.current) && sameDistribution(q.rows[i].line, edited))
            return i;
    return q.rows.size();
}

// Runs in a fixed order: load employee, user and company, prime the row, build the window, attach
// the handlers, then run. The distribution is edited in PRTD and the hours in q.buffer; afterSave
// joins them and puts the result into q.rows, which until then stays as it was.
void GridLineForm::run()
{
    Session& s = s_;
    const int days = shape_.days;
    auto& tm = timesheetModule(s);
    // Without a grid there is no row to edit, and nothing has been touched yet.
    if (!tm.grid)
        return;
    GridQueue& q = *tm.grid;
    // A working copy beside q.rows, not one of its elements. The hour cells are bound to it, so
    // leaving by Cancel does not alter the rows of the grid.
    GridRow& row = q.buffer;
    auto& PRTD = s.buffer<PRTIMDET>();
    const PRTIMHD& PRTH = s.buffer<PRTIMHD>();
    auto& PRE = s.buffer<PREMP>();
    // A copy, so that the batch settings used on this form stay the same even if something called
    // from it loads another batch into the buffer.
    const PRBATCH batch = s.buffer<PRBATCH>();
    const bool changing = tm.TempQAction == 'C';
    const bool generic = s.slot<ProductVariant>().GENERIC != 0;
    const Date end = PRTH.ENDDATE;

    PRE.EmployeeID = PRTH.EmployeeID;
    if (get(s, PRE::KEYEMPLOYEEID) != err::None)
        message(s, clip(errorText(s)) + " Getting PREmp Record", "", Icon::Exclamation);

    Alias<USERFILE> user(s);
    user.USERID = s.USERID;
    // A user without a row sees no rates and starts with the hours panel closed.
    const bool userFound = get(user, USR::KEYUSERID) == err::None;
    const bool seesRates = userFound && user.ViewPayAmounts == 1;
    tm.hoursPanelOpen = userFound && user.ShowHoursEntered == 1;
    // The account checks compare with the company record in its buffer.
    auto readCompany = [&] {
        // Reads the first company row through an alias and copies its fields over the session's
        // buffer; a failed read leaves the buffer as it was. It is a function because the
        // bi-weekly form repeats it before each account check.
        Alias<SYSTEMS> first(s);
        clear(first);
        setStored(On<SYSTEMS>(first));
        if (next(first) == err::None)
            s.buffer<SYSTEMS>() = static_cast<SYSTEMS&>(first);
    };
    readCompany();
    // Taken once after the first read; the later reads refresh the buffer but not this copy, which
    // decides what the window shows.
    const SYSTEMS company = s.buffer<SYSTEMS>();
    const bool piecework = PRE.PayType == "Piecework";

    // --- Priming. ---
    // Whether the equipment's units are typed per day rather than the day's hours: shared with the equipment
    // window, which shows and changes it.
    tm.equipmentHoursDiffer = 0;
    if (!changing) {
        // A new row starts from nothing: no hours, dates, equipment or meter of the row added before it.
        row = GridRow{};
        // The line is emptied before its keys are set, and the defaults come last because they
        // work from the employee and the kind already in the line.
        PRTD = PRTIMDET{};
        PRTD.RecordType = 1;
        PRTD.TIMESHEETID = Long(PRTH.TimesheetID);
        PRTD.BatchID = batch.BatchID;
        PRTD.EMPLOYEEID = PRE.EmployeeID;
        PRTD.DETAILTYPE = generic ? std::string_view("G/L Account") : batch.DEFAULTDETAILTYPE.view();
        LineRuleVariant v = lineVariant::grid();
        v.applyShift = false;
        ApplyEmployeeLineDefaults(s, PRTD, v);
        ApplyFringeTableRates(s, PRTD);
    } else {
        // The line goes from the row into the PRTIMDET buffer. One day that differs is enough for
        // typed units: 8 + 1 + 0 hours against 9 units is equal, against 4 units it sets the flag
        // and ends the loop. Without equipment the flag stays 0.
        PRTD = row.line;
        if (!row.line.EquipmentUsed.empty())
            for (int d = 0; d < days && tm.equipmentHoursDiffer == 0; ++d)
                tm.equipmentHoursDiffer = row.reg[d] + row.ovt[d] + row.prem[d] == row.units[d] ? 0 : 1;
    }

    FormWindow w(s, shape_.procedure, "Weekly Timesheet Line Item (" + clip(PRE.FullName.view()) + ")");
    w.help("html/PR_Timesheets_By_Employees.htm#pr_insert_or_change_a_weekly_timesheet_line_item").keepsPlace();
    Window& win = w.window();
    LineDescriptions d;
    GridRowChecks checks(s, w);
    std::string customerName, defaultState, equipmentUsed, pieceUnit;
    Decimal totalReg, totalOvt, totalPrem;
    HoursEnteredRange dupes;

    // --- The window. ---
    std::vector<std::string> kinds = {"G/L Account", "Job", "Equipment"};
    if (generic)
        kinds = {"G/L Account", "Equipment"};
    const LineDistributionFields distribution{gridJobField, gridAccountField, gridCostCodeField,
                                              gridChangeOrderField, gridEquipmentField, gridCategoryField};
    const LineDistributionControls distributionControls{
        .kind = gridKindField, .fields = distribution, .distribution = "?DISTRIBUTION1", .detail = "?DISTRIBUTION2",
        .changeOrderDescription = "?QCHANGEORDERDESCRIPTION"};
    lineDistributionControls(w, PRTD, d, distributionControls, kinds);
    w.prompt("Default State", "?DefaultStatePrompt");
    w.entry(gridStateField, defaultState, "@s2").upper();
    w.prompt("Meter Reading", "?MeterPrompt");
    w.entry("?QMETER", PRTD.METER, "@n_13b");
    w.prompt("Shift", "?ShiftPrompt");
    w.entry("?QSHIFT", PRTD.Shift, "@s5").upper();
    w.prompt("Bill to Customer", "?CustomerPrompt");
    w.entry("?QBILLTOCUST", PRTD.BILLTOCUST, "@n_8b");
    w.text("?ARC:CUSTOMERNAME", customerName);
    // Declared empty because the buttons are made before the things these bodies need exist. The
    // buttons capture them by reference, so it is enough that all three are assigned before the
    // window runs.
    std::function<void()> logEquipment, changeCodes, togglePanel;
    w.button("?EQUIPMENT", "Enter &Equipment Usage", [&] { logEquipment(); });
    w.text("?EQUIPMENTUSEDSTRING", equipmentUsed);
    lineCodesGroup(w, PRTD, {.compensation = "Workers Comp:", .liability = "General Liability:",
                             .certified = "Certified Craft:", .wcId = "?QWCID", .wcState = "?QWCSTATE",
                             .wcRate = "?QWCEMPLRRATE", .liabId = "?QLIABID", .lbState = "?QLIABST",
                             .lbRate = "?QLBEMPLRRATE", .state = "?QSTATE", .certId = "?QCERTID",
                             .unempState = "?QUNEMPSTATE", .frTable = "?QFRTABLE", .locality = "?QLOCALITY",
                             .locality2 = "?QLOCALITY2", .billingCraft = "?QBILLINGCRAFT"});
    w.button("?CHANGETAXBUTTON", "Ch&ange", [&] { changeCodes(); });

    w.group(piecework ? "Production Rates and Units" : "Weekly Hours and Rates", "?HoursGroup");
    w.prompt("Rates", "?RatesHeading");
    w.prompt("Regular", "?RegularPrompt");
    realEntry(w, "?QREGRATE", PRTD.REGRATE, "@n8.4b");
    w.prompt("Overtime", "?OvertimePrompt");
    realEntry(w, "?QOVTRATE", PRTD.OVTRATE, "@n8.4b");
    w.prompt("Premium", "?PremiumPrompt");
    realEntry(w, "?QPREMIUMRATE", PRTD.PREMIUMRATE, "@n8.4b");
    // Sized for the longer grid. The controls show these strings, which layDays fills later, so
    // the arrays must live as long as the window.
    std::array<std::string, 14> dayNames, dayDates;
    for (int i = 0; i < days; ++i) {
        const std::string n = std::to_string(i + 1);
        w.text("?DAY" + n + "NAME", dayNames[i]);
        w.text("?DAY" + n + "DATE", dayDates[i]);
        w.entry("?QREGHOURS" + n, row.reg[i], "@N-7.2b");
        w.entry("?QOVTHOURS" + n, row.ovt[i], "@N-7.2b");
        w.entry("?QPREMIUMHOURS" + n, row.prem[i], "@N-7.2b");
    }
    // Made hidden and without a place; layDays moves and shows them once the dates are known.
    for (int k = 1; k <= shape_.weekendBoxes; ++k)
        w.add(ControlType::Group, "?WEEKENDBOX" + std::to_string(k)).hide();
    w.prompt("Total", "?TotalHeading");
    for (auto [use, total] : {std::pair{"?LOC:TOTALREG", &totalReg}, std::pair{"?LOC:TOTALOVT", &totalOvt},
                              std::pair{"?LOC:TOTALPREM", &totalPrem}})
        w.text(use, *total).picture = "@n-9.2";
    w.button("?OK", "&OK");
    w.button("?Cancel", "&Cancel");
    w.button("?HELP", "&Help");
    w.button("?EXPAND", ">>", [&] { togglePanel(); });
    w.prompt("Hours Entered for This Range of Dates", "?DupeHeading");
    // DupeListQ: the description, one hours column per day (headed by its date as the days are laid) and a
    // blank column; the row being edited stays first, so the list is never sorted.
    std::vector<ListRows::Column> dupeColumns{
        {.header = "Description of Entered Time", .width = days == 7 ? 215 : 174, .sortable = false}};
    for (int i = 0; i < days; ++i)
        dupeColumns.push_back({.picture = "@n-7.2", .width = days == 7 ? 28 : 25, .sortable = false});
    dupeColumns.push_back({.width = 10, .sortable = false});
    // The list takes its columns here, and fillDupes has to supply as many values per row, in the
    // same order: description, days, blank.
    ListRows dupeList(w, "?DUPELIST", std::move(dupeColumns));
    std::array<Decimal, 14> dupeTotals{};
    w.prompt("Totals", "?DupeTotalsPrompt");
    for (int i = 0; i < days; ++i)
        w.text("?TOTALDUPE" + std::to_string(i + 1), dupeTotals[i]).picture = "@n-9.2";

    auto show = [&](std::initializer_list<std::string> uses, bool on) {
        // Names that this window lacks are passed over, so one list of names can serve both grids
        // and both variants.
        for (const std::string& use : uses)
            if (win.find(use))
                win.control(use).hide(!on);
    };

    // --- Day columns: names, dates, weekend shading. ---
    auto layDays = [&] {
        int weekend = 0;
        for (int i = 0; i < days; ++i) {
            const Date date = gridDay(end, days, i + 1);
            const int dow = date.weekday();
            dayNames[i] = gridDayNames[dow];
            // The count rises on each Saturday or Sunday, and a box is used as long as there is
            // one left for it.
            if ((dow == 0 || dow == 6) && ++weekend <= shape_.weekendBoxes) {
                auto& box = win.control("?WEEKENDBOX" + std::to_string(weekend));
                // The box follows its day's column. On the weekly form, a weekend day in the first
                // column puts it at 80 + 30 = 110 and one in the seventh at 80 + 210 = 290.
                box.at.x = shape_.boxX0 + shape_.boxStep * (i + 1);
                box.hide(false);
            }
            // Month and day without leading zeros or a year, such as 3/9.
            dayDates[i] = std::to_string(date.month()) + "/" + std::to_string(date.day());
            // Column 0 is the description, so the first day's heading belongs to column 1.
            dupeList.control().columns[std::size_t(i) + 1].header = dayDates[i];
        }
    };

    // --- Totals of the row and the list of hours already entered. ---
    auto rowTotals = [&] {
        totalReg = sumOf(row.reg, days);
        totalOvt = sumOf(row.ovt, days);
        totalPrem = sumOf(row.prem, days);
    };
    auto fillDupes = [&] {
        // The list is rebuilt from dupes each time, which keeps its rows in step with the order
        // kept there.
        dupeList.clear();
        for (const HoursEnteredDays& r : dupes.rows) {
            ListRows::Row row{.values = {r.description}};
            for (int i = 0; i < days; ++i)
                row.values.push_back(r.hours[std::size_t(i)]);
            row.values.push_back(std::string());
            dupeList.add(std::move(row));
        }
        dupeList.show();
        for (int i = 0; i < days; ++i) {
            // The test is strict: a total of exactly 8 keeps the normal colour, 8.25 is marked.
            // The colour is set both ways, so a total that drops again loses its mark.
            dupeTotals[i] = dupes.totals[i];
            // More than a day's hours stand out.
            win.control("?TOTALDUPE" + std::to_string(i + 1)).colours.text = dupes.totals[i] > Decimal(8) ? 0x0000FF : -1;
        }
    };
    auto editedRow = [&] {
        // While the window is open the row holds current hours but an older line, and PRTD the
        // current line. This joins the two in a copy without writing either back.
        GridRow r = row;
        r.line = PRTD;
        return r;
    };
    auto showPanel = [&](bool open) {
        tm.hoursPanelOpen = open;
        if (open) {
            // Opening gathers the hours afresh, since changes made while the panel is closed are
            // not followed in dupes.
            dupes = gridHoursAlreadyEntered(s, q, editedRow(), end, days, changing);
            fillDupes();
        }
        win.at.height = open ? 265 : 192;
        win.control("?EXPAND").withText(open ? "<<" : ">>").withTip(
            open ? "Hide All Hours Entered for These Dates" : "View All Hours Entered for These Dates");
        show({"?DupeHeading", "?DUPELIST", "?DupeTotalsPrompt"}, open);
        for (int i = 0; i < days; ++i)
            show({"?TOTALDUPE" + std::to_string(i + 1)}, open);
    };
    auto hoursChanged = [&] {
        rowTotals();
        // With the panel open the edited row alone is exchanged. The files are not read for each
        // cell the user leaves.
        if (tm.hoursPanelOpen) {
            refreshGridCurrentHours(dupes, editedRow(), days);
            fillDupes();
        }
    };
    // One handler serves all the cells. It captures by reference but uses hoursChanged alone,
    // which outlives the loop; using i or cell inside it would refer to variables that are gone by
    // the time it runs.
    for (int i = 0; i < days; ++i)
        for (const char* cell : {"?QREGHOURS", "?QOVTHOURS", "?QPREMIUMHOURS"})
            w.onAccepted(cell + std::to_string(i + 1), [&] {
                hoursChanged();
                return Proceed;
            }, false);

    // --- What the line's kind shows. ---
    auto showKind = [&] {
        showLineDistribution(w, PRTD, distributionControls, company.TrackChangeOrders == 1);
        // The meter needs both the equipment kind and a piece of equipment whose description says
        // it is shown, so this has to run after describeLine.
        show({"?MeterPrompt", "?QMETER"}, PRTD.DETAILTYPE == "Equipment" && d.meterShown);
        show({"?CustomerPrompt", "?QBILLTOCUST", "?QBILLTOCUST:Lookup", "?ARC:CUSTOMERNAME"}, PRTD.DETAILTYPE != "Job");
    };
    auto describeLine = [&] {
        DescribeLineDistribution(s, d);
        // A change order that yields no description falls back on the text kept with the row,
        // which afterSave stored there.
        if (PRTD.CODID != 0 && d.changeOrder.empty())
            d.changeOrder = row.changeOrderDescription;
    };
    auto describeCustomer = [&] { customerName = LineCustomerName(s, PRTD); };
    auto describeEquipmentUsed = [&] {
        equipmentUsed.clear();
        if (PRTD.EquipmentUsed.empty())
            return;
        Alias<EQHEADER> e(s);
        e.EquipmentID = PRTD.EquipmentUsed;
        const std::string name = get(e, EQH::KEYEQUIPMENTID) == err::None ? clip(e.Description.view()) : "";
        equipmentUsed = "Equipment Used: " + PRTD.EquipmentUsed.str() + " - " + name;
    };
    auto followUp = [&](const LineFollowUps& f) { lineFollowUp(w, distribution, f); };

    // --- Distribution fields: completion, look-up, the library's checks. ---
    wireLineDistribution(s, w, PRTD, d, checks, distribution,
                         {.costCodeVariant = lineVariant::grid(), .filterCostCodes = batch.FILTERCOSTCODES == 1,
                          .importantNotes = true, .piecework = piecework, .clearPieceUnit = false,
                          .pieceUnit = &pieceUnit, .changed = [&] { hoursChanged(); },
                          .beforeAccountCheck = [&] { if (shape_.rereadCompany) readCompany(); },
                          .kindShown = [&] { showKind(); }});

    // --- Shift, customer, default state. ---
    // The shift's differential, typed or picked, under the prevailing floor of the row's job and craft.
    lineShiftField(s, w, PRTD, "?QSHIFT", "?ShiftPrompt", lineVariant::grid(), [piecework] { return piecework; });
    // Customer 0 means no one is billed and passes without a look-up.
    w.lookup(pickerLookup("?QBILLTOCUST", tableProcedure("BROWSEARCUST@F"),
                        [&](Session& x) { return PRTD.BILLTOCUST == 0 || exists(x, ARC::KEYCUSTOMERID, PRTD.BILLTOCUST); },
                        [&](Session& x) { PRTD.BILLTOCUST = x.buffer<ARCUST>().CUSTOMERID; }));
    w.onAccepted("?QBILLTOCUST", [&] {
        describeCustomer();
        return Proceed;
    }, false);
    auto stateToLine = [&] {
        // A blank state changes nothing in the line. Otherwise all four state fields take it, and
        // they must be set before LookupStateRates, which is handed the line.
        if (clip(defaultState).empty())
            return Proceed;
        PRTD.State = defaultState;
        PRTD.UnempState = defaultState;
        PRTD.WCState = defaultState;
        PRTD.LBState = defaultState;
        LookupStateRates(s, PRTD, lineVariant::grid());
        return Proceed;
    };
    // The weekly form copies the typed state before its picker, the bi-weekly one the state picked.
    if (!shape_.stateLookupFirst)
        w.onAccepted(gridStateField, stateToLine, false);
    w.lookup(pickerLookup(gridStateField, tableProcedure("BROWSEPRSTATE@F"),
                        [&](Session& x) { return exists(x, PRS::KEYSTATEID, defaultState); },
                        [&](Session& x) { defaultState = x.buffer<PRSTATE>().StateID.str(); }));
    if (shape_.stateLookupFirst)
        w.onAccepted(gridStateField, stateToLine, false);
    // Choosing from a picker does not pass through the field itself, so an acceptance of the field
    // is posted afterwards and the same checks and defaults run as for a typed value. The name is
    // captured by value because the loop variable changes.
    for (const std::string& field : {gridJobField, gridAccountField, gridCostCodeField, gridEquipmentField,
                                     gridCategoryField, std::string("?QSHIFT"), gridStateField})
        w.after(EventKind::Accepted, field + ":Lookup", [&, field](const UiEvent&) {
            w.post(UiEvent{.kind = EventKind::Accepted, .control = field});
            return Proceed;
        });

    // --- The kind. ---
    std::string kindShown;
    w.onAccepted(gridKindField, [&] {
        // Accepting the kind without changing it must not clear the descriptions or bring in the
        // default job again; kindShown remembers which kind was last handled.
        if (PRTD.DETAILTYPE.str() == kindShown)
            return Proceed;
        kindShown = PRTD.DETAILTYPE.str();
        // The other kinds' fields stay in the row; only what is shown changes.
        d = {};
        if (PRTD.DETAILTYPE == "Job")
            followUp(DefaultLineJobAndCostCode(s));
        describeLine();
        showKind();
        hoursChanged();
        return Proceed;
    }, false);
    // The keypad's 5, 6 and point stand for J, G and E; arriving by its 9, 6 or point picks the kind too.
    choiceKeys(w, gridKindField, {{Key::Keypad5, "Job"}, {Key::Keypad6, "G/L Account"}, {Key::KeypadDecimal, "Equipment"}});
    choiceOnArrival(w, gridKindField,
                    {{Key::Keypad9, "Job"}, {Key::Keypad6, "G/L Account"}, {Key::KeypadDecimal, "Equipment"}});

    // --- Keys. ---
    // F2 in a field with a look-up presses its button: the form's look-ups do that already.
    enterMovesOn(w, "?EQUIPMENT");
    enterSelects(w, "?CHANGETAXBUTTON", "?OK");
    enterPresses(w, "?OK");
    w.onKey(Key::Esc, [&] { w.press("?Cancel"); });

    // --- Rates: overtime and premium follow a regular rate only when the user changed it. ---
    const LineRuleVariant gridRules = lineVariant::grid();
    watchGridRate(w, PRTD, "?QREGRATE", LineField::RegularRate, gridRules);
    watchGridRate(w, PRTD, "?QOVTRATE", LineField::OvertimeRate, gridRules);
    watchGridRate(w, PRTD, "?QPREMIUMRATE", LineField::PremiumRate, gridRules);

    // --- The codes and equipment windows work on the queue's row. ---
    changeCodes = [&] {
        // The craft is noted before the window opens. The line travels there and back in row.line,
        // since that window edits the queue's row and not PRTD; leaving out either copy would lose
        // changes.
        const auto craft = PRTD.CertID;
        row.line = PRTD;
        s.GLOBALREQUEST = w.request();
        callProcedure(s, "UpdatePRTempQ2");
        PRTD = row.line;
        // A different craft makes the present rates meaningless: they go back to the employee's
        // own three rates first, and the prevailing rates are applied on top of those. An
        // unchanged craft keeps rates that were typed by hand.
        if (!(PRTD.CertID == craft.view())) {
            PRTD.REGRATE = PRE.RegularRate;
            PRTD.OVTRATE = PRE.OvertimeRate;
            PRTD.PREMIUMRATE = PRE.PremiumRate;
            ApplyPrevailingRates(s, PRTD, gridRules);
        }
    };
    logEquipment = [&] {
        // The same hand-over through row.line as for the codes, followed by a new text for the
        // equipment now in the line.
        row.line = PRTD;
        s.GLOBALREQUEST = w.request();
        callProcedure(s, "WEEKLYEQUIPMENT@F");
        PRTD = row.line;
        describeEquipmentUsed();
    };
    togglePanel = [&] { showPanel(!tm.hoursPanelOpen); };

    // --- OK: the checks, the earnings, the row into the queue. ---
    w.beforeSave([&] {
        // The kind and where the hours go.
        if (PRTD.DETAILTYPE.empty()) {
            win.select(gridKindField);
            return Refuse;
        }
        // Puts the cursor into the field at fault and keeps the window open.
        auto refuseAt = [&](const std::string& field) {
            win.select(field);
            return Refuse;
        };
        if (PRTD.DETAILTYPE == "G/L Account") {
            if (PRTD.GLAccount.empty())
                return refuseAt(gridAccountField);
            if (!exists(s, GLM::KEYACCOUNT, PRTD.GLAccount)) {
                message(s, "Please enter a valid GL Account Number.", "Invalid GL Account Entered", Icon::Information);
                return refuseAt(gridAccountField);
            }
        } else if (PRTD.DETAILTYPE == "Job") {
            if (PRTD.JobID.empty())
                return refuseAt(gridJobField);
            if (PRTD.CostCode.empty())
                return refuseAt(gridCostCodeField);
            // The cost code is checked together with its job, because the same code may be
            // budgeted on one job and not on another.
            if (!exists(s, JCC::KEYJOBCODETYPE, PRTD.JobID, PRTD.CostCode)) {
                message(s, "Cost Code " + PRTD.CostCode.str() + " is not budgeted on |" + "Job " + PRTD.JobID.str() + ".",
                        "Invalid Cost Code", Icon::Information);
                return refuseAt(gridCostCodeField);
            }
        } else if (PRTD.DETAILTYPE == "Equipment") {
            if (PRTD.EquipmentID.empty())
                return refuseAt(gridEquipmentField);
            if (PRTD.CostCategory.empty())
                return refuseAt(gridCategoryField);
        }
        // The time-off and budget questions on the hours of every day, dated by the period end so that the
        // annual limit counts the period's year; the earnings are the day sums times the rates.
        PRTIMDET sum = PRTD;
        sum.REGHOURS = sumOf(row.reg, days);
        sum.OVTHOURS = sumOf(row.ovt, days);
        sum.PREMIUMHOURS = sumOf(row.prem, days);
        sum.Date_ = end;
        // Each sum is tested by itself: 8 regular and -8 overtime hours would cancel out if added,
        // yet they are hours to be checked.
        const bool anyHours = !(sum.REGHOURS.isZero() && sum.OVTHOURS.isZero() && sum.PREMIUMHOURS.isZero());
        ComputeLineEarnings(sum);
        if (anyHours) {
            LineCheckVariant v;
            // Where the hours go has just been checked above, so the library is told to leave that
            // part out.
            v.distribution = false;
            v.rememberDate = false;
            if (ValidateTimesheetLine(s, sum, checks, v) == LineCheckResult::StayOpen)
                return Refuse;
        }
        // Of the copy, the three earnings are all that goes back to the line; its hours and date
        // are dropped.
        PRTD.RegEarnings = sum.RegEarnings;
        PRTD.OvtEarnings = sum.OvtEarnings;
        PRTD.PremiumEarnings = sum.PremiumEarnings;

        // An index below the row count means that another row has this distribution.
        if (duplicateGridRow(q, PRTD, changing) < q.rows.size()) {
            if (s.AUDIBLEBEEPS)
                s.ui().beep();
            message(s, "The distribution of this timesheet matches another timesheet already entered for this "
                       "employee.  You must either change the distribution of this timesheet or edit the existing "
                       "timesheet.", "Duplicate Timesheet Found", Icon::Exclamation);
            return Refuse;
        }

        // Comes after the last check that can refuse, so a user sent back to the window still
        // finds the rates as they were.
        DropRatesWithoutCodes(PRTD);
        if (PRTD.EquipmentUsed.empty()) {
            // Without equipment the units of each day are cleared, or units from equipment removed
            // in the meantime would stay in the row. Units typed apart from the hours are left
            // alone.
            for (int i = 0; i < days; ++i)
                row.units[i] = Decimal();
        } else if (tm.equipmentHoursDiffer != 1) {
            // The equipment ran for the worker's hours.
            for (int i = 0; i < days; ++i)
                row.units[i] = row.reg[i] + row.ovt[i] + row.prem[i];
        }
        return Proceed;
    });
    // Tells after the window has closed whether a row went into the grid.
    bool saved = false;
    w.afterSave([&] {
        // The line, change order text, dates and display texts are all put into the row before it
        // is copied to q.rows; anything set later would be missing from the grid.
        row.line = PRTD;
        row.changeOrderDescription = d.changeOrder;
        for (int i = 0; i < days; ++i)
            row.date[i] = gridDay(end, days, i + 1);
        SetTempQTexts(s, row, seesRates);
        if (changing && q.current < q.rows.size()) {
            // A change overwrites its own row; a new row goes to the end.
            q.rows[q.current] = row;
        } else {
            q.rows.push_back(row);
            // A batch with repetitive insert asks for another row after this one.
            tm.AddAgainFlag = batch.REINSERT != 0;
        }
        tm.RecalcTotalsPending = true;
        saved = true;
    });

    // --- Opening. ---
    w.before(EventKind::OpenWindow, {}, [&](const UiEvent&) {
        describeCustomer();
        describeEquipmentUsed();
        // 0 disables overtime, anything above 0 opens its hour cells, and premium hours need
        // exactly 2 and a company that tracks premium time.
        const int overtime = tm.allowOvertime;
        show({"?QREGRATE", "?RatesHeading"}, seesRates);
        show({"?CertPrompt", "?QCERTID", "?BillingCraftPrompt", "?QBILLINGCRAFT"}, !generic);
        auto enableRow = [&](const char* cell, bool on) {
            for (int i = 0; i < days; ++i)
                win.control(cell + std::to_string(i + 1)).disable(!on);
        };
        // For piecework the regular row alone stays open, holding units instead of hours.
        if (piecework) {
            show({"?RegularPrompt", "?OvertimePrompt", "?QOVTRATE", "?PremiumPrompt", "?QPREMIUMRATE"}, false);
            enableRow("?QOVTHOURS", false);
            enableRow("?QPREMIUMHOURS", false);
        } else {
            win.control("?OvertimePrompt").disable(overtime == 0);
            // Disabling follows the overtime setting and hiding the user's right to see rates; the
            // hour cells themselves are not hidden from such a user.
            win.control("?QOVTRATE").disable(overtime == 0).hide(!seesRates);
            enableRow("?QOVTHOURS", overtime > 0);
            const bool premium = company.TRACKPREMIUM == 1;
            show({"?PremiumPrompt"}, premium);
            win.control("?QPREMIUMRATE").hide(!(premium && seesRates)).disable(overtime != 2);
            enableRow("?QPREMIUMHOURS", premium && overtime == 2);
        }
        if (!changing) {
            // The employee's defaults win over the batch's kind: first the default account, then
            // the default job, which is taken only if its cost code is budgeted there. Failing
            // both, a line of kind Job is filled by DefaultLineJobAndCostCode.
            if (!PRE.DefaultAccount.empty()) {
                PRTD.DETAILTYPE = "G/L Account";
                PRTD.GLAccount = PRE.DefaultAccount;
                win.select(gridAccountField);
            } else if (!PRE.DefaultJob.empty() &&
                       exists(s, JCC::KEYJOBCODETYPE, PRE.DefaultJob.str(), PRE.DefaultCostCode.str())) {
                PRTD.DETAILTYPE = "Job";
                // The line may have come with an account from the earlier defaults, which has no
                // place on a job line.
                PRTD.GLAccount.clear();
                PRTD.JobID = PRE.DefaultJob;
                PRTD.CostCode = PRE.DefaultCostCode;
                ApplyCostCodeDefaults(s, PRTD, gridRules, &pieceUnit);
                win.select(gridCostCodeField);
            } else if (PRTD.DETAILTYPE == "Job") {
                followUp(DefaultLineJobAndCostCode(s));
            }
        } else {
            // An existing row opens on the hours of its first day.
            win.select("?QREGHOURS1");
        }
        describeLine();
        // Set once the defaults have settled the kind, so that merely passing through the kind
        // field does not count as a change.
        kindShown = PRTD.DETAILTYPE.str();
        showKind();
        show({"?DefaultStatePrompt", gridStateField, gridStateField + ":Lookup"}, batch.CHANGEDEFAULTSTATE == 1);
        defaultState = PRTD.State.str();
        // Set for the time the window is open and cleared after run, so that the filter does not
        // reach whatever is opened next.
        s.REPORTFILTER = batch.FILTERCOSTCODES == 1 ? "TimesheetsFiltered" : "Timesheets";
        // The dates are laid before the panel is shown, because they also head the columns of its
        // list.
        layDays();
        rowTotals();
        showPanel(tm.hoursPanelOpen);
        return Proceed;
    });

    s.GLOBALREQUEST = changing ? ChangeRecord : InsertRecord;
    // Returns when the window has closed; the buffers, lambdas and arrays above are in use until
    // then.
    s.GLOBALRESPONSE = w.run();
    // Leaving without saving ends repetitive insert, even if an earlier row had set the flag.
    if (!saved)
        tm.AddAgainFlag = false;
    SaveHoursPanelSetting(s);
    s.REPORTFILTER.clear();
}

} // namespace tespr
