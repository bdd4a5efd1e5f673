// The payroll processing window: every timesheet batch in the order the clerks gave them, and below the
// entries of the highlighted batch on four tabs. Every list holds all its rows at once; batches that hold
// entries show in bold, tagged batches with a ticked box. Between events the window takes the timesheet
// form's request for another timesheet, reloads the batch list when a form asks, and releases the in-use
// mark a command set for the form or import it started.
#include <algorithm>
#include <array>

#include "core/library/Library.h"
#include "platform/data/Records.h"
#include "platform/runtime/Strings.h"
#include "platform/session/Session.h"
#include "platform/window/Kits.h"
#include "suite/posting/Posting.h"
#include "suite/tesdata/JCHEADER.h"
#include "suite/tesdata/PREMP.h"
#include "suite/tesdata/PRTIMDET.h"
#include "suite/tesdata/USERFILE.h"
#include "setup/paytables/PayTables.h"
#include "time/batches/BatchMarks.h"
#include "time/batches/Batches.h"
#include "time/batches/ProcessingWindow.h"
#include "time/lines/TimesheetLines.h"

namespace tespr {

namespace {

constexpr const char* tagOffIcon = "~checkoff.ico";
constexpr const char* tagOnIcon = "~checkon.ico";
constexpr const char* attachIcon = "~attach.ico";
constexpr int regular = 400, bold = 700;
// Nothing below tests for this number. Its arrival is what counts, because takeEvent runs the
// betweenEvents hook before passing it on, so requests left by a form are taken without waiting
// for the clerk to touch the window.
constexpr int formReturnedEvent = 1501;

// Index k here is the tab number less one. The drag names and the change buttons set up in
// BrowsePRBatch are matched to these lists by the same index, so the three arrays must keep one
// order.
const char* const listUses[] = {"?LIST", "?LIST:2", "?LIST:3", "?LIST:4"};

// A type code outside these four gives empty text, so the row is still listed, with a blank Type
// column.
std::string entryKind(const PRTIMHD& h)
{
    const std::string t = h.TYPE.str();
    if (t == "V") return "Voided Check";
    if (t == "S") return "Voided Timesheet";
    if (t == "H") return "Handcheck";
    if (t == "T") return "Timesheet";
    return {};
}

// Reads through its own alias so that the session's employee buffer is not used for a mere lookup.
// An employee number with no record gives an empty name rather than an error.
std::string fullName(Session& s, UShort employee)
{
    Alias<PREMP> e(s);
    e.EmployeeID = employee;
    return get(e, PRE::KEYEMPLOYEEID) == err::None ? clip(e.FullName.str()) : std::string();
}

// The batch key of the timesheet headers is searched as text, so the number is converted first:
// batch 12 is looked up as "12". fillBatches uses the answer to choose the bold weight.
bool batchHasEntries(Session& s, UShort batch)
{
    return exists(s, PRTH::KEYBATCHID, std::to_string(batch));
}

// The lines' kinds behind the three flags: taxable other pay, non-taxable other pay, deductions.
std::array<bool, 3> lineKinds(Session& s, ULong timesheet)
{
    // Record types 3, 4 and 5 land at index 0, 1 and 2, and other types are passed over. A
    // timesheet with lines of types 1, 3 and 5 gives true, false, true, which fillEntries turns
    // into "T D".
    std::array<bool, 3> flags{};
    Alias<PRTIMDET> line(s);
    // The prefix limits the reading loop to the lines of this one timesheet; the loop itself has
    // no test for leaving it.
    line.fileBuffer().prefix = {std::int64_t(timesheet)};
    set(line, PRTD::KEYTIMESHEETID);
    while (next(line) == err::None)
        if (line.RecordType >= 3 && line.RecordType <= 5)
            flags[std::size_t(line.RecordType - 3)] = true;
    return flags;
}

// Adds one hook to the standard window: work to be done between events, before the event itself is
// handled. The hook is set late in BrowsePRBatch because it needs the lists and the shared values
// to exist.
class ProcessingManager : public WindowManager {
public:
    ProcessingManager(Session& s) : WindowManager(s, "BrowsePRBatch", "Payroll Processing") {}
    std::function<void()> betweenEvents;
    Reply takeEvent(const UiEvent& e) override
    {
        // Empty events are passed straight on, and so is everything that arrives before the window
        // is open, so the hook does not touch the lists while the window is still starting.
        if (e.kind != EventKind::Nothing && betweenEvents && opened_)
            betweenEvents();
        return WindowManager::takeEvent(e);
    }
    void closeWindow() { close(RequestCompleted); }
};

} // namespace

// The column order is a contract with fillBatches and fillEntryList, which supply cell values by
// position: a column added or moved here needs the same change there. Sorting is off for the whole
// batch list because its order is the clerks' own, read by KeySortID and changed with the move
// buttons.
ProcessingWindow::ProcessingWindow(Session& session, WindowManager& window)
    : s(session),
      w(window),
      batches(w, "?BROWSE:1",
              {{.header = "", .width = 10, .sortable = false, .coloured = true, .icon = true},
               {.header = "Batch", .picture = "@n6", .sortable = false},
               {.header = "", .width = 1, .sortable = false},
               {.header = "Description", .picture = "@s25", .sortable = false}}),
      employees(w, "?LIST",
                {{.header = "", .width = 10, .sortable = false, .icon = true},
                 {.header = "Ref", .picture = "@n08"},
                 {.header = "Emp ID", .picture = "@n05"},
                 {.header = "Name", .picture = "@s30"},
                 {.header = "Flags", .width = 1, .sortable = false},
                 {.header = "", .width = 1, .sortable = false},
                 {.header = "", .width = 1, .sortable = false},
                 {.header = "Period End", .picture = "@d1b"},
                 {.header = "Type", .picture = "@s20"}}),
      jobs(w, "?LIST:2", {{.header = "Job ID", .picture = "@s10"}, {.header = "Job Name", .picture = "@s30"}}),
      handchecks(w, "?LIST:3",
                 {{.header = "Ref", .picture = "@n08"},
                  {.header = "Emp ID", .picture = "@n05"},
                  {.header = "Name", .picture = "@s50"},
                  {.header = "Check No", .picture = "@s10"},
                  {.header = "Type", .picture = "@s20"}}),
      voids(w, "?LIST:4",
            {{.header = "Ref", .picture = "@n08"},
             {.header = "Emp ID", .picture = "@n05"},
             {.header = "Name", .picture = "@s50"},
             {.header = "Check No", .picture = "@s15"},
             {.header = "Type", .picture = "@s20"}})
{
}

ProcessingWindow::~ProcessingWindow() = default;

// A sheet selection outside 1 to 4 counts as the Employee tab, so the result can be used as an
// index after subtracting one, as the Insert key does.
EntryTab ProcessingWindow::tabInView()
{
    const int tab = w.window().control("?SHEET1").selected;
    return tab >= 1 && tab <= 4 ? EntryTab(tab) : EntryTab::Employee;
}

ListRows& ProcessingWindow::list(EntryTab tab)
{
    switch (tab) {
    case EntryTab::Job: return jobs;
    case EntryTab::Handchecks: return handchecks;
    case EntryTab::Voids: return voids;
    default: return employees;
    }
}

// Null for the job tab, which has no tagging, and for the others until BrowsePRBatch has created
// their kits. A caller that may be handed the job tab has to test the result.
MultiTag* ProcessingWindow::tags(EntryTab tab)
{
    switch (tab) {
    case EntryTab::Employee: return employeeTags.get();
    case EntryTab::Handchecks: return handcheckTags.get();
    case EntryTab::Voids: return voidTags.get();
    default: return nullptr;
    }
}

// Puts the highlighted batch into the PRBATCH buffer, freshly read from the file, which is what
// the batch commands work on. With no row highlighted the buffer is cleared, so a command cannot
// act on the batch highlighted before. False also means that the row is still listed but its
// record could not be read.
bool ProcessingWindow::refreshBatch()
{
    auto& PRB = s.buffer<PRBATCH>();
    const auto n = batches.selected();
    if (!n || *n >= batchRows.size()) {
        clear(On<PRBATCH>(s));
        return false;
    }
    PRB.BatchID = batchRows[*n].BatchID;
    return get(s, PRB::KEYBATCHID) == err::None;
}

// The counterpart of refreshBatch for entries: fills PRTIMHDJ for the job tab and PRTIMHD for the
// other three. Unlike refreshBatch it leaves the buffer alone when no row is highlighted, so
// callers must heed a false result.
bool ProcessingWindow::refreshEntry(EntryTab tab)
{
    const auto n = list(tab).selected();
    if (tab == EntryTab::Job) {
        if (!n || *n >= jobRows.size())
            return false;
        s.buffer<PRTIMHDJ>().JOBTIMESHEETID = jobRows[*n].JOBTIMESHEETID;
        return get(s, PRTHJ::KEYJOBTIMESHEETID) == err::None;
    }
    // An entry list may show fewer rows than the batch holds, so its row number is first
    // translated through listed. If listed[1] holds {4, 7} and row 1 of the handchecks is
    // highlighted, the entry is entryRows[7]. The index into listed is 0, 1 or 2 and not the tab
    // number.
    const auto& rows = listed[tab == EntryTab::Employee ? 0 : tab == EntryTab::Handchecks ? 1 : 2];
    if (!n || *n >= rows.size())
        return false;
    s.buffer<PRTIMHD>().TimesheetID = entryRows[rows[*n]].TimesheetID;
    return get(s, PRTH::KEYTIMESHEETID) == err::None;
}

// Rebuilds the batch list from the file, then everything that depends on the highlighted batch.
// The highlight follows the batch number and not the row position: if batch 12 moves from row 0 to
// row 3, row 3 is highlighted afterwards.
void ProcessingWindow::fillBatches()
{
    auto& PRB = s.buffer<PRBATCH>();
    // The walk below reads through the session's PRBATCH buffer, and batchListed judges whatever
    // batch is in it, so the caller's record is set aside here and put back after the loop.
    const PRBATCH kept = PRB;
    const auto at = batches.selected();
    // When no row is highlighted yet, the batch in the buffer is the one looked for.
    const UShort highlighted = at && *at < batchRows.size() ? batchRows[*at].BatchID : kept.BatchID;
    const auto& tagged = postingGlobals(s).TAGQUE;
    batchRows.clear();
    batches.clear();
    std::optional<std::size_t> select;
    for (auto& b : walk(s, PRB::KeySortID)) {
        if (!batchListed(s))
            continue;
        // A binary search needs TAGQUE in ascending order. Code that adds to the queue has to keep
        // it so, or a tagged batch can show an empty box.
        const bool isTagged = std::binary_search(tagged.begin(), tagged.end(), std::uint32_t(b.BatchID));
        const int weight = batchHasEntries(s, b.BatchID) ? bold : regular;
        if (b.BatchID == highlighted)
            select = batchRows.size();
        batchRows.push_back(b);
        batches.add({.values = {std::string(isTagged ? "*" : ""), std::int64_t(b.BatchID),
                                std::string(b.REPEATING == 1 ? "R" : ""), clip(b.Description.str())},
                     .icons = {isTagged ? tagOnIcon : tagOffIcon},
                     .cellWeights = {regular, weight, weight, weight}});
    }
    PRB = kept;
    batches.show();
    // The highlighted batch may have been deleted or filtered out by the tag mode; the first row
    // then takes its place.
    if (select)
        batches.select(*select);
    else
        batches.selectFirst();
    // The buffer must hold the batch now highlighted before the next two calls, since both the
    // security caption and the entry lists are worked out from it.
    refreshBatch();
    ShowBatchSecurity(s, w);
    fillEntries();
}

// Reads the entries of the batch in the PRBATCH buffer, not of the highlighted row, so a caller
// that has changed the highlight must call refreshBatch first. A batch number of 0 empties the
// lists.
void ProcessingWindow::fillEntries()
{
    const UShort batch = s.buffer<PRBATCH>().BatchID;
    // Entry tags belong to one batch. They survive a reload of the same batch but are dropped when
    // another is shown, otherwise entries no longer in view would stay tagged.
    if (batch != shownBatch) {
        for (MultiTag* kit : {employeeTags.get(), handcheckTags.get(), voidTags.get()})
            if (kit)
                kit->untagAll();
        shownBatch = batch;
    }
    entryRows.clear();
    entryNames.clear();
    entryFlags.clear();
    jobRows.clear();
    if (batch != 0) {
        const std::string text = std::to_string(batch);
        Alias<PRTIMHD> h(s);
        h.fileBuffer().prefix = {text};
        set(h, PRTH::KEYBATCHTIMESHEETID);
        while (next(h) == err::None)
            entryRows.push_back(h);
        entryNames.clear();
        entryFlags.clear();
        // Names and flags are gathered once, in step with entryRows, so that entryNames[i] and
        // entryFlags[i] belong to entryRows[i]. Three lists share them, and refilling one after a
        // tag change needs no further reading of employees or lines.
        for (const PRTIMHD& e : entryRows) {
            entryNames.push_back(fullName(s, e.EmployeeID));
            const auto flags = lineKinds(s, e.TimesheetID);
            // The text is three characters long in every case, a space standing for an absent
            // kind, because fillEntryList cuts it by position into three columns.
            entryFlags.push_back(std::string(flags[0] ? "T" : " ") + (flags[1] ? "N" : " ") + (flags[2] ? "D" : " "));
        }
        Alias<PRTIMHDJ> j(s);
        j.fileBuffer().prefix = {text};
        set(j, PRTHJ::KEYBATCHID);
        while (next(j) == err::None)
            jobRows.push_back(j);
    }
    // The four lists are filled together, whichever tab is showing, so they agree on the batch
    // they belong to.
    for (EntryTab tab : {EntryTab::Employee, EntryTab::Job, EntryTab::Handchecks, EntryTab::Voids})
        fillEntryList(tab);
    if (auto* b = w.window().find("?SENDTO"))
        b->disable(employees.empty());
    if (auto* b = w.window().find("?SENDTO:2"))
        b->disable(jobs.empty());
}

// Rebuilds one list from the rows fillEntries has read; the timesheet file is not read again,
// which is why the tag kits can use this as their refill.
void ProcessingWindow::fillEntryList(EntryTab tab)
{
    ListRows& l = list(tab);
    // The highlight is kept by row index here, not by entry number. After deleting row 2 of five,
    // the entry that followed it becomes row 2 and is highlighted; after deleting the last row,
    // the index no longer fits and the first row is taken.
    const auto at = l.selected();
    l.clear();
    if (tab == EntryTab::Job) {
        for (auto& j : jobRows) {
            Alias<JCHEADER> job(s);
            job.JOBID = j.JobID.str();
            const std::string name = get(job, JCH::KEYJOBID) == err::None ? clip(job.JOBNAME.str()) : std::string();
            l.add({.values = {clip(j.JobID.str()), name}});
        }
    } else {
        MultiTag* kit = tags(tab);
        auto& rows = listed[tab == EntryTab::Employee ? 0 : tab == EntryTab::Handchecks ? 1 : 2];
        rows.clear();
        for (std::size_t i = 0; i < entryRows.size(); ++i) {
            const PRTIMHD& h = entryRows[i];
            // The kit decides which entries its list shows under its own tag filter. A skipped
            // entry must stay out of listed as well as out of the list.
            if (kit && !kit->keeps(h.TimesheetID))
                continue;
            const std::string& name = entryNames[i];
            ListRows::Row row;
            if (tab == EntryTab::Employee) {
                const std::string& flags = entryFlags[i];
                row.values = {std::string(h.ATTACHMENTS ? std::to_string(h.ATTACHMENTS) : ""), std::int64_t(h.TimesheetID),
                              std::int64_t(h.EmployeeID), name, clip(flags.substr(0, 1)), clip(flags.substr(1, 1)),
                              clip(flags.substr(2, 1)),
                              std::int64_t(h.ENDDATE.dayNumber()), entryKind(h)};
                row.icons = {h.ATTACHMENTS == 1 ? attachIcon : tagOffIcon};
            } else {
                row.values = {std::int64_t(h.TimesheetID), std::int64_t(h.EmployeeID), name, clip(h.CheckNo.str()),
                              entryKind(h)};
            }
            if (kit)
                kit->mark(row, h.TimesheetID);
            // The index goes into listed in the same pass as the row goes into the list.
            // refreshEntry and the kits find the entry of row n at listed[n], so adding to one
            // without the other would open or tag the wrong timesheet.
            rows.push_back(i);
            l.add(std::move(row));
        }
    }
    l.show();
    if (at && *at < l.size())
        l.select(*at);
    else
        l.selectFirst();
}

void ProcessingWindow::refreshAll()
{
    fillBatches();
}

// Clears the buffer of the file the form works on, so that the new record does not start with the
// values of the highlighted one. The two job and batch forms have their own files; the remaining
// forms share PRTIMHD.
void ProcessingWindow::standardAdd(ProcessingForm form)
{
    if (form == BatchForm)
        clear(On<PRBATCH>(s));
    else if (form == JobTimesheetForm)
        clear(On<PRTIMHDJ>(s));
    else
        clear(On<PRTIMHD>(s));
    w.run(form, InsertRecord);
    afterForm();
}

// The record is read again just before the form opens. If it cannot be read, perhaps because
// another user deleted it, no form is started.
void ProcessingWindow::standardChange(ProcessingForm form, EntryTab tab)
{
    if (!refreshEntry(tab))
        return;
    w.run(form, ChangeRecord);
    afterForm();
}

void ProcessingWindow::standardChangeBatch()
{
    if (!refreshBatch())
        return;
    // The numbers the batch may not be renumbered to.
    auto& others = batchModule(s).OtherBatchIDs;
    others.clear();
    // Copied before the scan, so the comparison does not depend on what the PRBATCH buffer holds
    // while the file is being read.
    const UShort highlighted = s.buffer<PRBATCH>().BatchID;
    eachRow(s, PRB::KEYBATCHID, [&](const PRBATCH& b) {
        if (b.BatchID != highlighted)
            others.push_back(b.BatchID);
    });
    w.run(BatchForm, ChangeRecord);
    afterForm();
}

// The lists are reloaded before the event is posted. If the form asked for another employee's
// timesheet, the search in betweenEvents then runs over the rows as the form left them.
void ProcessingWindow::afterForm()
{
    refreshAll();
    // The window's next event, at which it takes what the form asked of it and releases the batch's mark.
    w.postPrivate(formReturnedEvent);
}

// Holds a single copy: a second keepTags before restoreTags replaces the first. The pair covers
// the tag queue alone and does not touch the in-use marks stored on the batches.
void ProcessingWindow::keepTags()
{
    tagCopy = postingGlobals(s).TAGQUE;
}

void ProcessingWindow::restoreTags()
{
    postingGlobals(s).TAGQUE = tagCopy;
}

void ProcessingWindow::beepIfSet()
{
    if (s.AUDIBLEBEEPS)
        s.ui().beep();
}

// Prepares the data, builds the window with its handlers, fills the lists and runs the window
// until it closes. Most handlers first load the highlighted row into its buffer, then act, then
// reload the lists. They hold references to locals of this function, which is sound because run
// returns before those locals go.
void BrowsePRBatch(Session& s)
{
    // This variable carries requests from the timesheet form. A value left over from earlier use
    // would be taken as a request at the first event.
    s.DECIMALVARIABLE = Decimal(0);
    auto& module = batchModule(s);
    auto& tagQueue = postingGlobals(s).TAGQUE;
    StartProcessingWindow(s);

    ProcessingManager w(s);
    w.help("html/PR_Timesheets.htm").keepsPlace();
    w.calls({UpdatePRBatch, tableProcedure("UPDATEPRTIMHD@F"), tableProcedure("UpdatePRTimHdJob"),
             tableProcedure("UPDATEVOIDCHECK@F"), tableProcedure("UpdatePRHCheckHd")});

    // The entries of the highlighted batch, on four tabs.
    auto& group = w.group("Entries Included in Highlighted Batch", "?TIMESHEETGROUP");
    w.window().inside(&group);
    auto& sheet = w.sheet("?SHEET1");
    w.window().inside(&sheet);
    auto& tab1 = w.tab(sheet, "Time by &Employee", "?TAB1");
    auto& tab2 = w.tab(sheet, "Time by &Job", "?TAB2");
    auto& tab3 = w.tab(sheet, "&Handchecks", "?TAB3");
    auto& tab4 = w.tab(sheet, "&Voids", "?TAB4");
    w.window().inside(nullptr);

    ProcessingWindow pw(s, w);
    pw.link.refreshAll = [&pw] { pw.refreshAll(); };
    pw.link.refreshBatches = [&pw] { pw.fillBatches(); };
    pw.link.pressLater = [&w](const std::string& use) { w.press(use); };
    pw.link.clerkAsked = true;

    // The lists were created with the window's parent set to none, so each is attached here to the
    // tab that shows it.
    pw.employees.control().parent = tab1.number;
    pw.jobs.control().parent = tab2.number;
    pw.handchecks.control().parent = tab3.number;
    pw.voids.control().parent = tab4.number;

    auto loadEntry = [&s](std::uint64_t id) {
        s.buffer<PRTIMHD>().TimesheetID = ULong(id);
        return get(s, PRTH::KEYTIMESHEETID) == err::None;
    };
    // Here k is the index into listed (0 employees, 1 handchecks, 2 voids) and has to match the
    // tab given with it. The kit identifies a row by timesheet number, so its tags stay with the
    // entries when rows shift.
    auto kit = [&](ListRows& l, int k, EntryTab tab) {
        return std::make_unique<MultiTag>(
            w, l,
            MultiTag::Hooks{.id = [&pw, k](std::size_t n) { return std::uint64_t(pw.entryRows[pw.listed[k][n]].TimesheetID); },
                            .load = loadEntry,
                            .refill = [&pw, tab] { pw.fillEntryList(tab); }});
    };
    pw.employeeTags = kit(pw.employees, 0, EntryTab::Employee);
    pw.handcheckTags = kit(pw.handchecks, 1, EntryTab::Handchecks);
    pw.voidTags = kit(pw.voids, 2, EntryTab::Voids);

    // The buttons of each tab.
    w.window().inside(&tab1);
    w.button("?SENDTO", "Send List Contents To...", [&] {
        pw.refreshBatch();
        auto& PRB = s.buffer<PRBATCH>();
        // Rows and headers as the list shows them.
        std::vector<std::string> headers;
        for (auto& c : pw.employees.control().columns)
            headers.push_back(c.header);
        std::vector<std::vector<std::string>> rows;
        for (auto& r : pw.employees.control().rows) {
            rows.emplace_back();
            for (auto& cell : r)
                rows.back().push_back(cell.text);
        }
        sendTo(s, "Timesheets in Batch (" + std::to_string(PRB.BatchID) + ") " + clip(PRB.Description.str()), headers,
               rows);
    });
    w.button("?IMPORT", "I&mport", [&] { ImportEntries(pw, false); });
    w.button("?EXPORT", "E&xport", [&] { ExportEntries(pw); });
    w.button("?INSERT", "&Add", [&] { InsertTimesheet(pw); });
    w.button("?CHANGE", "&Change", [&] { ChangeTimesheet(pw); });
    w.button("?DELETE", "&Delete", [&] { DeleteFromList(pw, EntryTab::Employee); });
    w.prompt("Flags: Timesheet includes 'T'axable other pay, 'N'on-taxable other pay, 'D'eductions", "?PROMPT2");
    w.window().inside(&tab2);
    w.button("?SENDTO:2", "Send List Contents To...", [&] {
        pw.refreshBatch();
        auto& PRB = s.buffer<PRBATCH>();
        std::vector<std::vector<std::string>> rows;
        for (auto& r : pw.jobs.control().rows)
            rows.push_back({r.at(0).text, r.at(1).text});
        sendTo(s, "Timesheets in Batch (" + std::to_string(PRB.BatchID) + ") " + clip(PRB.Description.str()),
               {"Job ID", "Job Name"}, rows);
    });
    w.button("?INSERT:2", "&Add", [&] { pw.standardAdd(JobTimesheetForm); });
    w.button("?CHANGE:2", "&Change", [&] { ChangeJobTimesheet(pw); });
    w.button("?DELETE:2", "&Delete", [&] { DeleteFromList(pw, EntryTab::Job); });
    w.window().inside(&tab3);
    w.button("?IMPORTHANDCHECKS", "I&mport", [&] { ImportEntries(pw, true); });
    w.button("?INSERT:5", "&Add", [&] { InsertHandcheck(pw); });
    w.button("?CHANGE:5", "&Change", [&] { ChangeHandcheck(pw); });
    w.button("?DELETE:5", "&Delete", [&] { DeleteFromList(pw, EntryTab::Handchecks); });
    w.window().inside(&tab4);
    w.button("?INSERT:4", "&Add", [&] { InsertVoid(pw); });
    w.button("?CHANGE:4", "&Change", [&] { ChangeVoid(pw); });
    w.button("?DELETE:4", "&Delete", [&] { DeleteFromList(pw, EntryTab::Voids); });

    // The batches.
    w.window().inside(nullptr);
    auto& batchGroup = w.group("Batch Information", "?GROUP1");
    pw.batches.control().parent = batchGroup.number;
    w.window().inside(&batchGroup);
    w.button("?INSERT:3", "Add", [&] { pw.standardAdd(BatchForm); });
    w.button("?CHANGE:3", "Change", [&] { pw.standardChangeBatch(); });
    w.button("?DELETE:3", "Delete", [&] { DeleteBatchRow(pw); });
    w.window().inside(nullptr);
    w.button("?DASTAG", "&Tag", [&] { TagHighlightedBatch(pw); });
    // The commands work on the PRBATCH buffer, so it is loaded first. The list is rebuilt
    // afterwards because its tick boxes are set from the tag queue only when fillBatches runs.
    w.button("?DASTAGALL", "Tag &All", [&] { pw.refreshBatch(); TagAllBatches(s, pw.link); pw.fillBatches(); });
    w.button("?DASUNTAGALL", "&Untag All", [&] { pw.refreshBatch(); UntagAllBatches(s, pw.link); pw.fillBatches(); });
    w.button("?DASREVTAG", "Rev tags", [&] { pw.refreshBatch(); ReverseBatchTags(s, pw.link); pw.fillBatches(); });
    w.button("?POST", "&Post Tagged Batches", [&] { pw.refreshBatch(); PostTaggedBatches(s, pw.link); pw.fillBatches(); });
    w.button("?CHANGEDATES", "Change Dates in Tagged Batches", [&] { ChangeDatesInTaggedBatches(pw); });
    w.button("?PROOFLIST", "Proof List Tagged Batches", [&] { ProofListTaggedBatches(pw); });
    // Makes one handler for each direction. The direction is copied into the handler, which
    // outlives this call. Since fillBatches keeps the highlight on the same batch number, pressing
    // a button repeatedly carries one batch further up or down.
    auto order = [&](BatchMove m) {
        return [&pw, &s, m] {
            pw.refreshBatch();
            SwapBatchOrder(s, m, pw.link);
            pw.fillBatches();
        };
    };
    w.button("?MOVEUP", "", order(BatchMove::UpOne)).withTip("Move batch up one");
    w.button("?MOVEBEGIN", "", order(BatchMove::ToTop)).withTip("Move batch to the top");
    w.button("?MOVEDOWN", "", order(BatchMove::DownOne)).withTip("Move batch down one");
    w.button("?MOVEEND", "", order(BatchMove::ToBottom)).withTip("Move batch to the bottom");
    w.training("PRTimEnt", "?TRAINING", "").withTip("Play training video");
    w.button("?COPYSELECTED", "Copy", [&] { CopyOrMoveSelected(pw, "Copy"); });
    w.button("?MOVESELECTED", "Move", [&] { CopyOrMoveSelected(pw, "Move"); });
    w.button("?PASTEITEMS", "Paste", [&] { PasteEntries(pw); pw.refreshAll(); });
    w.button("?CLOSE", "Close", [&] { w.closeWindow(); });
    w.button("?HELP", "Help", [&] { w.post(UiEvent{.kind = EventKind::AlertKey, .key = Key::F1}); }).showsOnly();
    w.button("?DASSHOWTAG", "Show All", [&] {
        pw.refreshBatch();
        w.window().control("?DASSHOWTAG").text = CycleShowTags(s, pw.link);
        pw.fillBatches();
    });

    // Lists: a new batch highlighted reloads the entries; a click on a batch's box tags it.
    w.after(EventKind::NewSelection, "?BROWSE:1", [&](const UiEvent&) {
        // The order matters: the buffer is loaded first because the caption and the entries are
        // both taken from it.
        pw.refreshBatch();
        ShowBatchSecurity(s, w);
        pw.fillEntries();
        return Proceed;
    });
    pw.batches.onIconClick([&](std::size_t) {
        pw.refreshBatch();
        ShowBatchSecurity(s, w);
        pw.fillEntries();
        // The tag button acts on the highlighted batch. The clicked row is therefore loaded and
        // its entries shown before the press.
        w.press("?DASTAG");
    });
    w.after(EventKind::Accepted, "?BROWSE:1", [&](const UiEvent&) {
        pw.refreshBatch();
        ShowBatchSecurity(s, w);
        return Proceed;
    });
    w.after(EventKind::NewSelection, "?SHEET1", [&](const UiEvent&) {
        pw.fillEntries();
        return Proceed;
    });
    // Enter or a double click on a row changes it.
    const char* const changeUses[] = {"?CHANGE", "?CHANGE:2", "?CHANGE:5", "?CHANGE:4"};
    // The button numbers do not follow the list numbers: "?LIST:3" goes with "?CHANGE:5" and
    // "?LIST:4" with "?CHANGE:4".
    for (int k = 0; k < 4; ++k)
        w.after(EventKind::Accepted, listUses[k], [&w, use = std::string(changeUses[k])](const UiEvent&) {
            w.press(use);
            return Proceed;
        });

    // Up and Down move the highlight of the list with the focus, as a click on the row does.
    w.before(EventKind::AlertKey, {}, [&](const UiEvent& e) {
        if (e.key != Key::Up && e.key != Key::Down)
            return Proceed;
        const std::string use = e.control.empty() ? w.window().focus() : e.control;
        for (ListRows* l : {&pw.batches, &pw.employees, &pw.jobs, &pw.handchecks, &pw.voids}) {
            if (l->control().use != use)
                continue;
            // The control counts rows from 1. With five rows and the fifth highlighted, Down gives
            // 6 and no event is posted. In range, the posted event is the one a click produces, so
            // moving through the batches by key reloads the entries as well.
            const int row = l->control().selected + (e.key == Key::Down ? 1 : -1);
            if (row >= 1 && row <= int(l->control().rows.size()))
                w.post(UiEvent{.kind = EventKind::NewSelection, .control = use, .row = row});
            // The key is used up even at the first or last row, so it does not also reach the
            // window's standard handling.
            return Refuse;
        }
        return Proceed;
    });

    // Space tags the highlighted batch, from the batch list and the entry lists alike.
    for (const char* use : {"?BROWSE:1", "?LIST", "?LIST:2", "?LIST:3", "?LIST:4"})
        w.window().control(use).alert({charKey(' '), Key::MouseRight});
    w.onKey(charKey(' '), [&] {
        // The prefix covers the four entry lists. With the focus on any other control, the space
        // bar does not tag.
        const std::string focus = w.window().focus();
        if (focus == "?BROWSE:1" || focus.rfind("?LIST", 0) == 0)
            w.press("?DASTAG");
    });
    // Insert adds on the tab in view.
    auto addOnTab = [&] {
        static const char* const uses[] = {"?INSERT", "?INSERT:2", "?INSERT:5", "?INSERT:4"};
        // The tab number less one picks the button: the handchecks tab is 3, so index 2 gives
        // "?INSERT:5".
        w.press(uses[int(pw.tabInView()) - 1]);
    };
    w.onKey(Key::Insert, addOnTab);
    w.onKey(Key::AltI, addOnTab);

    // The lists' menus.
    auto entryMenu = [&](EntryTab tab) {
        // The menu is built anew at each click because which buttons are usable depends on the
        // batch and the clerk. Its add, change, delete, move and copy items press the window's
        // buttons, so they take the same path as the buttons do.
        std::vector<MenuItem> items;
        const char* change = tab == EntryTab::Employee ? "?CHANGE" : tab == EntryTab::Handchecks ? "?CHANGE:5" : "?CHANGE:4";
        const char* add = tab == EntryTab::Employee ? "?INSERT" : tab == EntryTab::Handchecks ? "?INSERT:5" : "?INSERT:4";
        const char* del = tab == EntryTab::Employee ? "?DELETE" : tab == EntryTab::Handchecks ? "?DELETE:5" : "?DELETE:4";
        for (const char* use : {add, change, del})
            if (auto& b = w.window().control(use); b.usable() && !w.window().viewOnly)
                items.push_back({use, b.text, [&w, use] { w.press(use); }});
        items.push_back({"Move", "Move Selected\tDrag+Drop", [&w] { w.press("?MOVESELECTED"); }});
        items.push_back({"Copy", "Copy Selected\tDrag+Ctrl+Drop", [&w] { w.press("?COPYSELECTED"); }});
        items.push_back({});
        // The kit is used without a test, so this menu must not be asked for on the job tab; the
        // right-click handler builds that one separately.
        for (auto& item : pw.tags(tab)->menuItems())
            items.push_back(std::move(item));
        if (tab == EntryTab::Employee) {
            items.push_back({});
            items.push_back({"SendTo", "SendTo", [&w] { w.press("?SENDTO"); },
                             w.window().control("?SENDTO").usable()});
        }
        popupMenu(s, items);
    };
    w.before(EventKind::AlertKey, {}, [&](const UiEvent& e) {
        // A second handler for the same event: the arrow key handler lets other keys proceed, and
        // they arrive here.
        if (e.key != Key::MouseRight)
            return Proceed;
        const std::string use = e.control.empty() ? w.window().focus() : e.control;
        if (use == "?BROWSE:1") {
            popupMenu(s, {{"Paste", "Paste", [&w] { w.press("?PASTEITEMS"); }}});
        } else if (use == "?LIST") {
            entryMenu(EntryTab::Employee);
        } else if (use == "?LIST:3") {
            entryMenu(EntryTab::Handchecks);
        } else if (use == "?LIST:4") {
            entryMenu(EntryTab::Voids);
        } else if (use == "?LIST:2") {
            std::vector<MenuItem> items;
            for (const char* b : {"?INSERT:2", "?CHANGE:2", "?DELETE:2"})
                if (auto& c = w.window().control(b); c.usable() && !w.window().viewOnly)
                    items.push_back({b, c.text, [&w, b] { w.press(b); }});
            items.push_back({});
            items.push_back({"SendTo", "SendTo", [&w] { w.press("?SENDTO:2"); }, w.window().control("?SENDTO:2").usable()});
            popupMenu(s, items);
        } else {
            return Proceed;
        }
        return Refuse;
    });

    // Entries dragged onto a batch are moved there, or copied with Ctrl held.
    const char* const dragIds[] = {"FromList1", "FromList2", "FromList3", "FromList4"};
    for (int k = 0; k < 4; ++k)
        w.window().control(listUses[k]).dragId = dragIds[k];
    // The job list is accepted as a source although its entries cannot be moved, so that the drop
    // reaches the handler and the clerk is told why.
    pw.batches.control().dropId = "FromList1,FromList2,FromList3,FromList4";
    w.onDrop("?BROWSE:1", [&](const UiEvent& e) {
        if (e.dragId == "FromList2") {
            message(s, "Job timesheets cannot be moved or |copied to another batch.", "Unable to Move", Icon::Information);
            return;
        }
        const auto& shown = pw.batches.shown();
        if (e.row < 1 || std::size_t(e.row) > shown.size())
            return;
        // The drop gives a displayed row counted from 1, and shown() translates it to the loaded
        // row: a drop on row 3 uses batchRows[shown[2]]. The check before it turns away drops
        // outside the rows.
        const UShort target = pw.batchRows[shown[std::size_t(e.row) - 1]].BatchID;
        // The highlighted batch is the source. A drop onto that same batch does nothing, which
        // also keeps a copy from doubling entries by a slip of the mouse.
        if (!pw.refreshBatch() || target == s.buffer<PRBATCH>().BatchID)
            return;
        // MoveOrCopyEntries works from the module's move queue, so the selection has to be queued
        // before it is called.
        CopyOrMoveSelected(pw, e.modifiers.ctrl ? "Copy" : "Move");
        MoveOrCopyEntries(s, target, pw.link);
        pw.refreshAll();
    });

    // Between events: a new timesheet or a change the timesheet form asked for, a batch list a form asked
    // to reload, and the in-use mark of the form or import that has returned.
    w.betweenEvents = [&] {
        // Zero means no request, 0.5 asks for a new timesheet, and another value is the number of
        // the employee whose timesheet is wanted. Employee numbers are whole, so 0.5 cannot be
        // mistaken for one.
        if (s.DECIMALVARIABLE != Decimal(0)) {
            if (s.DECIMALVARIABLE == Decimal("0.5")) {
                // Reset before the button is pressed; this code runs again at the next event and
                // would otherwise repeat the request.
                s.DECIMALVARIABLE = Decimal(0);
                w.press("?INSERT");
            } else {
                const auto employee = s.DECIMALVARIABLE;
                s.DECIMALVARIABLE = Decimal(0);
                // Only rows shown on the employee tab are searched, and the first match wins when
                // an employee has several timesheets in the batch.
                const auto& rows = pw.listed[0];
                for (std::size_t n = 0; n < rows.size(); ++n)
                    if (Decimal(std::int64_t(pw.entryRows[rows[n]].EmployeeID)) == employee) {
                        pw.employees.select(n);
                        break;
                    }
                w.press("?CHANGE");
                w.press("?INSERT");
            }
        }
        // The flag is lowered before the reload, so one request from a form causes one reload.
        if (timesheetModule(s).BatchListRefresh) {
            timesheetModule(s).BatchListRefresh = false;
            pw.fillBatches();
        }
        if (module.PendingInUseBatch != 0) {
            Alias<PRBATCH> b(s);
            b.BatchID = module.PendingInUseBatch;
            // If the batch has been deleted meanwhile there is no mark to take off, and the
            // request is simply dropped.
            if (get(b, PRB::KEYBATCHID) == err::None) {
                b.INUSE = "";
                // The hold is given up only once the blank mark is saved. A failed save is
                // reported once, since the pending number is cleared below in either case.
                if (put(b) != err::None)
                    FileErrorMessage(s, " Saving PRBatch (5)");
                else
                    holdBatchMark(s, b.BatchID, false);
            }
            module.PendingInUseBatch = 0;
            // The mark was changed through the alias, so the session's buffer is read again;
            // saving its older copy later could put the mark back.
            pw.refreshBatch();
        }
    };

    // Opening: the tabs the clerk's rights allow, no batch tagged, and the tab the menu asked for.
    {
        Alias<USERFILE> u(s);
        u.USERID = s.USERID;
        // A user without a record gets neither the handchecks nor the voids tab, the same as one
        // without the rights.
        const bool found = get(u, USR::KEYUSERID) == err::None;
        tab3.disable(!found || u.EnterHandchecks == 0);
        tab4.disable(!found || u.EnterVoids == 0);
    }
    tab2.hide(s.slot<ProductVariant>().GENERIC != 0);
    // The tag queue and the tag mode belong to the session and outlast the window. They are reset
    // before the first fill, which reads both, and so agree with the "Show All" text the button
    // starts with.
    tagQueue.clear();
    module.ShowTagsMode = 0;
    // A tab the clerk may not use is not opened by the menu's request; the sheet then stays on its
    // starting tab.
    if (module.MENUPASS == 2 && !tab3.disabled)
        sheet.selected = 3;
    else if (module.MENUPASS == 3 && !tab4.disabled)
        sheet.selected = 4;
    pw.fillBatches();

    // Closing: the marks of the tagged batches released and what opening prepared undone, however it ends.
    struct CloseDown {
        Session& s;
        ~CloseDown()
        {
            // The marks are released first because the queue names the batches that carry them;
            // clearing it earlier would leave those batches marked in use. As a destructor this
            // also runs when an exception leaves the window's run.
            ReleaseTaggedBatches(s);
            CloseProcessingWindow(s);
            postingGlobals(s).TAGQUE.clear();
            batchModule(s).PendingInUseBatch = 0;
        }
    } closeDown{s};
    w.run();
}

} // namespace tespr
