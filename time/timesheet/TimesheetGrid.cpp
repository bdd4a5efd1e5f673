// The Weekly and Bi-Weekly tabs of the timesheet form: a list over the grid queue, its Add, Change and
// Delete (the row forms are opened by name and edit the queue's current row), the day headers, the
// greenbar, and the build and write-back as the tabs are entered and left.
#include <algorithm>

#include "core/library/Library.h"
#include "platform/runtime/Picture.h"
#include "platform/runtime/Strings.h"
#include "platform/session/Session.h"
#include "platform/window/ListRows.h"
#include "suite/tesdata/PRTIMHDJ.h"
#include "time/timesheet/GridList.h"
#include "time/timesheet/GridQueue.h"
#include "time/timesheet/TimesheetForm.h"

namespace tespr {

// Lets hours be edited as rows of 7 or 14 days in a queue instead of line by line in the file.
// Entering a grid tab builds the queue with MakeTempQ, the row forms edit its current row, and
// leaving the tab writes it back with MakePRTimDet. One queue serves both tabs, and its mode tells
// which one it is built for: 0 none, 1 weekly, 2 bi-weekly. The session's module points at this
// queue while the form is open.
GridHeaders SetGridHeaders(Date end)
{
    static constexpr const char* names[7] = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
    GridHeaders h;
    auto fill = [](Date d, std::string& name, std::string& date) {
        name = names[d.weekday()];
        date = std::to_string(d.month()) + "/" + std::to_string(d.day());
    };
    // The last column is the period's end: for a period ending on the 14th, the weekly days run
    // from the 8th (14 - 7 + 1) to the 14th, the bi-weekly ones from the 1st.
    for (int k = 1; k <= 7; ++k)
        fill(end - 7 + k, h.weeklyNames[k - 1], h.weeklyDates[k - 1]);
    for (int k = 1; k <= 14; ++k)
        fill(end - 14 + k, h.biWeeklyNames[k - 1], h.biWeeklyDates[k - 1]);
    return h;
}

// The colour goes by position, so it must be set again after rows are added, deleted or sorted;
// showRows does so on each call.
void ColourGridRows(GridQueue& q, long greenbar)
{
    for (std::size_t i = 0; i < q.rows.size(); ++i)
        for (Colours& c : q.rows[i].colours)
            c.background = i % 2 == 0 ? greenbar : -1;
}

// Lives as long as the form's tabs, whose handlers hold references to it. It remembers the grid
// the module pointed at before, so that a timesheet opened over another gives the outer one its
// grid back.
struct TimesheetGrid {
    TimesheetForm& f;
    GridQueue q;
    std::unique_ptr<ListRows> lists[2];   // weekly, bi-weekly
    UShort batchId = 0;
    bool sortByDistribution = false;
    bool reinsert = false;
    // The tab gridTabShown last settled on; 0 makes it treat the selected tab as newly entered.
    int shownTab = 0;
    GridQueue* outerGrid = nullptr;
    const std::vector<ULong>* outerHeld = nullptr;

    explicit TimesheetGrid(TimesheetForm& form) : f(form) {}
    ~TimesheetGrid()
    {
        auto& m = timesheetModule(f.s);
        m.grid = outerGrid;
        m.gridHeldLines = outerHeld;
    }
    // The tab the queue is built for, which differs from the selected tab while the sheet is
    // moving.
    int gridTab() const { return q.mode == 1 ? WeeklyTab : q.mode == 2 ? BiWeeklyTab : 0; }
    ListRows* list(int tab) { return tab == WeeklyTab ? lists[0].get() : tab == BiWeeklyTab ? lists[1].get() : nullptr; }
};

namespace {

// Regular, overtime and premium on three text lines, in the same order as the Rates column.
std::string cell(const Decimal& reg, const Decimal& ovt, const Decimal& prem)
{
    return format(reg, "@n-10.2b") + "\n" + format(ovt, "@n-10.2b") + "\n" + format(prem, "@n-10.2b");
}

// The list of a tab shows the queue's rows; the tab's Change and Delete follow whether it has any.
void showRows(TimesheetGrid& g, int tab)
{
    ListRows* l = g.list(tab);
    if (!l)
        return;
    const std::string n = std::to_string(tab);
    Window& win = g.f.w.window();
    l->clear();
    // A list whose tab does not own the queue is left empty, so rows already written back do not
    // linger on screen.
    if (g.gridTab() == tab) {
        ColourGridRows(g.q, g.f.s.LISTBOXGREENBAR);
        const int days = g.q.days();
        for (const GridRow& r : g.q.rows)
            l->add(gridListRow(r, days));
    }
    l->show();
    if (!l->empty() && !l->selected())
        l->selectFirst();
    // A viewed timesheet has no such buttons, hence the check that they exist.
    if (auto* c = win.find("?CHANGE:" + n))
        c->disable(l->empty());
    if (auto* c = win.find("?DELETE:" + n))
        c->disable(l->empty());
    showTotals(g.f);
}

// Needs both lists built. Day columns start at index 2, after the distribution and the rates, so
// the seven weekly days fill columns 2 to 8.
void setHeaders(TimesheetGrid& g)
{
    const GridHeaders h = SetGridHeaders(g.f.PRTH.ENDDATE);
    auto& weekly = g.lists[0]->control().columns;
    auto& biWeekly = g.lists[1]->control().columns;
    for (int k = 0; k < 7 && k + 2 < static_cast<int>(weekly.size()); ++k)
        weekly[k + 2].header = h.weeklyNames[k] + " " + h.weeklyDates[k];
    for (int k = 0; k < 14 && k + 2 < static_cast<int>(biWeekly.size()); ++k)
        biWeekly[k + 2].header = h.biWeeklyNames[k] + " " + h.biWeeklyDates[k];
}

// Compares only the first distribution line; the stable sort keeps rows with equal text in their
// previous order.
void sortRows(TimesheetGrid& g)
{
    if (g.sortByDistribution)
        std::stable_sort(g.q.rows.begin(), g.q.rows.end(),
                         [](const GridRow& a, const GridRow& b) { return a.distribution < b.distribution; });
}

// A row form opened on the queue's current row: 'I' adds a row, 'C' puts the current one back.
void openRowForm(TimesheetGrid& g, int tab, char action)
{
    Session& s = g.f.s;
    auto& m = timesheetModule(s);
    // The employee is fetched into the PREMP buffer before a row form opens; without one, no form
    // is opened.
    if (!fetchEmployee(s, g.f.PRTH.EmployeeID)) {
        message(s, "This timesheet does not contain a valid Employee ID.  Please cancel the timesheet and try again.",
                "Invalid EmployeeID", Icon::Exclamation);
        return;
    }
    const char* form = tab == WeeklyTab ? "UpdatePRTempQ" : "UpdatePRTempQ14";
    do {
        m.TempQAction = action;
        // Cleared before each round, so adding repeats only when the row form has set it.
        m.AddAgainFlag = false;
        if (action == 'I') {
            // One past the last row marks a new row; the buffer starts empty apart from its record
            // type and the timesheet, employee and batch it belongs to.
            g.q.current = g.q.rows.size();
            g.q.buffer = GridRow{};
            g.q.buffer.line.RecordType = 1;
            g.q.buffer.line.TIMESHEETID = Long(g.f.PRTH.TimesheetID);
            g.q.buffer.line.EMPLOYEEID = g.f.PRTH.EmployeeID;
            g.q.buffer.line.BatchID = g.batchId;
        } else {
            auto sel = g.list(tab)->selected();
            // The list's row number is used directly as the index into the queue, so it is checked
            // against the queue's size.
            if (!sel || *sel >= g.q.rows.size())
                return;
            g.q.current = *sel;
            g.q.buffer = g.q.rows[*sel];
        }
        const std::size_t before = g.q.rows.size();
        callProcedure(s, form);
        // Only a queue that has grown counts as an addition; a row form given up leaves the mark
        // alone.
        if (action == 'I' && g.q.rows.size() > before)
            g.f.changedMark = true;
        sortRows(g);
        showRows(g, tab);
    } while (action == 'I' && m.AddAgainFlag);
}

// Takes the row out of the queue only; this method does not touch the file.
void deleteRow(TimesheetGrid& g, int tab)
{
    auto sel = g.list(tab)->selected();
    if (!sel || *sel >= g.q.rows.size())
        return;
    if (!ask(g.f.s, "Are you sure you wish to delete this record?", "Confirm Delete"))
        return;
    g.q.rows.erase(g.q.rows.begin() + static_cast<std::ptrdiff_t>(*sel));
    g.f.changedMark = true;
    showRows(g, tab);
}

void buildList(TimesheetGrid& g, int tab, bool viewOnly)
{
    const bool weekly = tab == WeeklyTab;
    auto columns = gridListColumns(weekly ? 7 : 14);
    const std::string n = std::to_string(tab);
    Window& win = g.f.w.window();
    win.inside(g.f.tabs[tab - 1]);
    auto& l = g.lists[weekly ? 0 : 1];
    l = std::make_unique<ListRows>(g.f.w, "?LIST:" + n, std::move(columns));
    // Matches the three lines that each cell's text is made of.
    l->control().textRows = 3;
    if (!viewOnly) {
        g.f.w.button("?ADD:" + n, "&Add", [&g, tab] { openRowForm(g, tab, 'I'); });
        g.f.w.button("?CHANGE:" + n, "&Change", [&g, tab] { openRowForm(g, tab, 'C'); }).disable();
        g.f.w.button("?DELETE:" + n, "&Delete", [&g, tab] { deleteRow(g, tab); }).disable();
    }
    win.inside(nullptr);
    const std::string use = "?LIST:" + n;
    // Registered for the whole form, so keys and clicks that do not concern this list are passed
    // on.
    g.f.w.before(EventKind::AlertKey, {}, [&g, tab, use, viewOnly](const UiEvent& e) {
        Window& w = g.f.w.window();
        if (viewOnly || (w.focus() != use && e.control != use))
            return Proceed;
        // A double click stands for Change, and is consumed even when Change is disabled.
        if (e.key == Key::MouseLeft2) {
            if (w.control("?CHANGE:" + std::to_string(tab)).usable())
                openRowForm(g, tab, 'C');
            return Refuse;
        }
        if (e.key == Key::MouseRight) {
            const std::string t = std::to_string(tab);
            // On an empty list the text becomes "&Add|~&Change|~&Delete", where the tilde greys an
            // item. Choices count from 1 in this order.
            std::string items = "&Add";
            for (const char* b : {"?CHANGE:", "?DELETE:"}) {
                const Control& c = w.control(b + t);
                items += std::string("|") + (c.usable() ? "" : "~") + c.text;
            }
            switch (g.f.s.ui().popup(items)) {
            case 1: openRowForm(g, tab, 'I'); break;
            case 2: if (w.control("?CHANGE:" + t).usable()) openRowForm(g, tab, 'C'); break;
            case 3: if (w.control("?DELETE:" + t).usable()) deleteRow(g, tab); break;
            default: break;
            }
            return Refuse;
        }
        return Proceed;
    });
}

} // namespace

// Columns cannot be sorted, because list and queue must keep the same order for a selected row to
// find its queue row. The widths keep both lists about equally wide: 270 + 35 + 7 * 31 = 522 and
// 217 + 20 + 14 * 20 = 517.
std::vector<ListRows::Column> gridListColumns(int days)
{
    const bool weekly = days == 7;
    std::vector<ListRows::Column> columns;
    columns.push_back({.header = "Cost Distribution / Insurance & Other", .width = weekly ? 270 : 217, .sortable = false});
    columns.push_back({.header = "Rates", .width = weekly ? 35 : 20, .sortable = false});
    for (int d = 0; d < days; ++d)
        columns.push_back({.header = "", .width = weekly ? 31 : 20, .sortable = false});
    return columns;
}

ListRows::Row gridListRow(const GridRow& r, int days)
{
    ListRows::Row row;
    row.texts.push_back(r.distribution + "\n" + r.distribution2 + "\n" + r.distribution3);
    row.texts.push_back(format(r.regRated, "@n10.2b") + "\n" + format(r.ovtRated, "@n10.2b") + "\n" +
                        format(r.premRated, "@n10.2b"));
    for (int d = 0; d < days; ++d)
        row.texts.push_back(cell(r.reg[d], r.ovt[d], r.prem[d]));
    row.values.assign(row.texts.begin(), row.texts.end());
    // One colour for each cell: the two leading columns plus the days, so 9 or 16.
    row.cellColours.assign(r.colours.begin(), r.colours.begin() + 2 + days);
    return row;
}

std::shared_ptr<TimesheetGrid> addGridTabs(TimesheetForm& f, const PRBATCH& batch, bool seesPay)
{
    auto g = std::make_shared<TimesheetGrid>(f);
    g->batchId = batch.BatchID;
    g->sortByDistribution = batch.DETAILSORTORDER == 1;
    g->reinsert = batch.REINSERT != 0;
    g->q.seesPay = seesPay;
    auto& m = timesheetModule(f.s);
    // The module's pointers are saved before they are replaced; the other way round, the
    // destructor would put back pointers into the grid being destroyed.
    g->outerGrid = m.grid;
    g->outerHeld = m.gridHeldLines;
    m.grid = &g->q;
    m.gridHeldLines = &g->q.held;
    const bool viewOnly = f.request == ViewRecord;
    buildList(*g, WeeklyTab, viewOnly);
    buildList(*g, BiWeeklyTab, viewOnly);
    setHeaders(*g);
    return g;
}

// Call when the header's period end changes, as the day names and dates are worked out from it.
// Without grid tabs it does nothing.
void refreshGridHeaders(TimesheetForm& f)
{
    if (f.grid)
        setHeaders(*f.grid);
}

bool writeBackGrid(TimesheetForm& f)
{
    TimesheetGrid& g = *f.grid;
    if (g.q.mode == 0)
        return true;
    // Taken before the queue is reset or written, since gridTab() may answer 0 afterwards and this
    // tab's list still has to be redrawn.
    const int tab = g.gridTab();
    // A viewed grid was not edited and its lines never left the file: it is dropped, not written.
    if (f.request == ViewRecord) {
        // Assigned in place, so the module's pointer to the queue stays valid; seesPay is carried
        // over because it belongs to the form, not to the rows.
        g.q = GridQueue{.seesPay = g.q.seesPay};
        showRows(g, tab);
        return true;
    }
    const bool written = MakePRTimDet(f.s, g.q, f.PRTH, g.batchId);
    // Refused for a line another user changed, the grid was built again: it shows what the file holds.
    showRows(g, tab);
    return written;
}

// Going from Weekly to Bi-Weekly writes the 7-day rows back first, then builds 14-day rows from
// the file, so hours entered on one tab appear on the other.
void gridTabShown(TimesheetForm& f)
{
    TimesheetGrid& g = *f.grid;
    const int tab = f.sheet->selected;
    if (g.shownTab == tab)
        return;
    // Leaving a grid gives its rows back to the file before another tab reads the lines.
    if (g.gridTab() != 0 && g.gridTab() != tab && !writeBackGrid(f)) {
        f.sheet->selected = g.shownTab;   // the grid is kept: stay on it
        return;
    }
    g.shownTab = tab;
    if (tab == WeeklyTab || tab == BiWeeklyTab) {
        // A queue still held for this tab is shown as it is; building it again would lose edits
        // not yet written back.
        if (g.gridTab() != tab)
            MakeTempQ(f.s, g.q, f.PRTH, tab == WeeklyTab ? 7 : 14, g.sortByDistribution);
        showRows(g, tab);
    }
}

// The pointer leads into the form's grid object, so use it only while the form is open.
GridQueue* openGrid(TimesheetForm& f)
{
    return f.grid && f.grid->q.mode != 0 ? &f.grid->q : nullptr;
}

void showGridRows(TimesheetForm& f)
{
    if (f.grid && f.grid->gridTab() != 0)
        showRows(*f.grid, f.grid->gridTab());
}

// Resetting shownTab gets past the same-tab check. The queue is read from the file again only if
// it is not still held for the selected tab.
void rebuildGrid(TimesheetForm& f)
{
    TimesheetGrid& g = *f.grid;
    g.shownTab = 0;
    gridTabShown(f);
}

// True lets the form close. With keep false, the rows are dropped without being written.
bool closeGrid(TimesheetForm& f, bool keep)
{
    TimesheetGrid& g = *f.grid;
    if (g.q.mode == 0)
        return true;
    if (!keep) {
        g.q = GridQueue{.seesPay = g.q.seesPay};
        return true;
    }
    // The lines must be in the file before the job timesheets are brought up to date, because
    // those are matched against the stored lines.
    if (!writeBackGrid(f))
        return false;
    Transaction t(*f.s.database());
    if (t.begin({schemaOf<PRTIMDET>().table, schemaOf<PRTIMHDJ>().table}) != err::None)
        return true;   // the lines are saved; the job timesheets catch up on the next save
    // An error undoes only the job timesheet changes; the lines written back before this
    // transaction stay, and the form still closes.
    if (UpdateJobTimesheets(f.s, f.PRTH) == err::None)
        t.commit();
    else
        t.rollback();
    return true;
}

} // namespace tespr
