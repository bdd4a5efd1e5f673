// The timesheet's notes: the Notes tab's list with its tags, send-to and print, the tab's weight, the
// employee's important notes and the notes of an abandoned timesheet.
#include "core/library/Library.h"
#include "platform/session/Session.h"
#include "platform/window/FileSource.h"
#include "platform/runtime/Strings.h"
#include "platform/window/DetailList.h"
#include "platform/window/ListTags.h"
#include "suite/tesdata/NOTES.h"
#include "suite/tesmisc/Tesmisc.h"
#include "time/timesheet/TimesheetForm.h"

namespace tespr {

namespace {

// Ties notes to a timesheet by a pair of fields, Filename with this fixed kind and ENTITYID with
// the timesheet number as text, and builds the tab that lists, tags, sends and prints them. The
// list, its tagging, the tab's weight and the removal go by that pair and so agree on which notes
// belong to a timesheet; the important notes go by employee instead. Tags sit in the session's
// TAGQUE2, which the tab object empties both when it is made and when it goes.
constexpr const char* timesheetNoteKind = "PRTimHd";

std::string timesheetEntity(const PRTIMHD& h) { return std::to_string(h.TimesheetID); }

// The note ids of one timesheet, in key order.
std::vector<unsigned long> timesheetNoteIds(Session& s, const std::string& entity)
{
    // Only ids are gathered, so that the removal can delete the records after the walk is over.
    std::vector<unsigned long> ids;
    for (auto& n : walk<NOTES>(s, NOTE::KEYENTITYID)
                       .where(&NOTES::Filename, Condition::Eq, std::string(timesheetNoteKind))
                       .where(&NOTES::ENTITYID, Condition::Eq, entity))
        ids.push_back(n.RECORDID);
    return ids;
}

} // namespace

struct TimesheetNotesTab {
    explicit TimesheetNotesTab(Session& s) : s(s) { tagQueues(s).TAGQUE2.clear(); }
    // The tags live while the form is open.
    ~TimesheetNotesTab() { tagQueues(s).TAGQUE2.clear(); }
    Session& s;
    // Null until buildTimesheetNotesTab has set up the list, which happens after construction.
    std::shared_ptr<DetailList> list;
};

void buildTimesheetNotesTab(TimesheetForm& f)
{
    Session& s = f.s;
    Window& win = f.w.window();
    auto& N = s.buffer<NOTES>();
    auto& tags = tagQueues(s).TAGQUE2;
    // Made before the list, because its constructor empties the tag queue that the list's first
    // column reads.
    f.notes = std::make_shared<TimesheetNotesTab>(s);
    // Tab numbers start at 1 but f.tabs at 0. Controls made from here on belong to the Notes tab,
    // until inside(nullptr) at the end.
    win.inside(f.tabs[NotesTab - 1]);

    auto tagColumn = BrowseColumn::computed("", [&tags, &N] { return std::string(tags.count(N.RECORDID) ? "*" : ""); });
    tagColumn.icon = [&tags, &N] { return std::string(tags.count(N.RECORDID) ? "~Checkon.ico" : "~Checkoff.ico"); };
    std::vector<DetailButton> buttons;
    // A timesheet opened for viewing gets no buttons that alter notes; SendTo is there in both
    // cases.
    if (f.request != ViewRecord)
        buttons = {{"Insert", "?INSERTNOTE"}, {"Change", "?CHANGENOTE"}, {"Delete", "?DELETENOTE"}};
    buttons.push_back({"SendTo", "?SENDTO"});
    PRTIMHD& PRTH = f.PRTH;
    // The timesheet number is handed over as a function reading the header, not as a value fixed
    // while the form is built.
    f.notes->list = std::make_shared<DetailList>(
        f.w, N, NOTE::KEYENTITYID,
        DetailSetup{.name = "NOTELIST",
                    .keys = {fixedKey(N.Filename, timesheetNoteKind),
                             parentKey(N.ENTITYID, [&PRTH] { return timesheetEntity(PRTH); })},
                    .form = tableProcedure("UPDATENOTES@F"),
                    .buttons = std::move(buttons),
                    .sendToTitle = [&s, &PRTH] {
                        return "Notes for Unposted Timsheets for Employee (" + std::to_string(PRTH.EmployeeID) + ") " +
                               clip(s.buffer<PREMP>().FullName.view());
                    }},
        std::vector<BrowseColumn>{std::move(tagColumn),
                                  {"Date", N.DATE, "@d1"},
                                  {"Heading", N.HEADING},
                                  {"Note", N.NOTE, {}, 255}});
    DetailList& notes = *f.notes->list;
    // A note added here is the timesheet's, kept under its employee and no job.
    notes.onPrime([&N, &PRTH] {
        N.EmployeeID = PRTH.EmployeeID;
        N.JobID = "";
    });
    // JOBFIELD and REPORTFILTER are shared by the whole session, and Print below puts the employee
    // number in REPORTFILTER. They are therefore set again before each insert.
    notes.list().beforeInsert([&s, &PRTH] {
        dataArguments(s).JOBFIELD = timesheetNoteKind;
        s.REPORTFILTER = timesheetEntity(PRTH);
        return Proceed;
    });
    // The save writes its log entry when this mark is set, even if the header is just as it was
    // opened.
    notes.list().onAdded([&f](RowId) { f.changedMark = true; });
    notes.list().onFilled([&f] { weighNotesTab(f); });
    addTagging(f.w, notes, tags, [&N] { return static_cast<unsigned long>(N.RECORDID); },
               [&s, &PRTH] { return timesheetNoteIds(s, timesheetEntity(PRTH)); },
               {"?TAG", "?TAGALL", "?UNTAGALL", "tag &All"});
    f.w.button("?PRINTNOTES", "Print", [&s, &PRTH] {
        dataArguments(s).JOBFIELD = timesheetNoteKind;
        s.REPORTFILTER = std::to_string(PRTH.EmployeeID);
        // Without this procedure in the session the button does nothing beyond setting the two
        // fields.
        if (procedureExists(s, "LIMITPRINTNOTES@F"))
            callProcedure(s, "LIMITPRINTNOTES@F");
    });
    win.inside(nullptr);
}

void weighNotesTab(TimesheetForm& f)
{
    Alias<NOTES> n(f.s);
    n.Filename = timesheetNoteKind;
    n.ENTITYID = timesheetEntity(f.PRTH);
    // One matching note is enough: the caption is then bold (700), otherwise normal (400).
    f.tabs[NotesTab - 1]->weight = get(n, NOTE::KEYENTITYID) == err::None ? 700 : 400;
}

void showImportantNotes(Session& s, ULong employeeId)
{
    if (employeeId == 0)
        return;
    // Copied out first, so that the walk is finished before a message waits for the user.
    std::vector<NOTES> important;
    for (auto& n : walk<NOTES>(s, NOTE::KEYEMPLOYEEID).where(&NOTES::EmployeeID, Condition::Eq, employeeId))
        if (n.REMINDTYPE == 1)
            important.push_back(n);
    for (auto& n : important)
        message(s, clip(n.HEADING.view()) + "|" + wrapImportantNote(n.NOTE.view()), "Important Employee Note",
                std::string("~bell.ico"));
}

void removeTimesheetNotes(Session& s, Long timesheetId)
{
    if (timesheetId == 0)
        return;
    Transaction t(*s.database());
    if (t.begin({schemaOf<NOTES>().table}) != err::None) {
        message(s, errorText(s) + " Deleting Notes", "", Icon::Hand);
        return;
    }
    // A note that cannot be deleted is reported and passed over; the loop goes on with the rest.
    for (unsigned long id : timesheetNoteIds(s, std::to_string(timesheetId))) {
        Alias<NOTES> n(s);
        n.RECORDID = id;
        if (get(n, NOTE::KEYRECORDID) != err::None || del(n) != err::None)
            message(s, errorText(s) + " Deleting Notes", "", Icon::Hand);
    }
    t.commit();
}

} // namespace tespr
