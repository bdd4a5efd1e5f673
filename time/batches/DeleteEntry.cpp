// The Delete buttons of the processing window's entry lists. Each checks the executive right, asks in its
// own words and removes what hangs on the entry (commission links, notes, attachments) in one transaction,
// then lets the window delete the entry itself.
#include "core/library/Library.h"
#include "platform/runtime/Strings.h"
#include "platform/session/Session.h"
#include "platform/window/Window.h"
#include "suite/tesdata/ARINVC.h"
#include "suite/tesdata/IMAGES.h"
#include "suite/tesdata/NOTES.h"
#include "suite/tesdata/PRBATCH.h"
#include "suite/tesdata/PREMP.h"
#include "suite/tesdata/PRTIMDET.h"
#include "suite/tesdata/PRTIMHD.h"
#include "suite/tesdata/PRTIMHDJ.h"
#include "time/batches/BatchMarks.h"
#include "time/batches/BatchWork.h"
#include "time/batches/EntryRemoval.h"
#include "time/batches/ExecutiveEntries.h"
#include "time/lines/TimesheetLines.h"

namespace tespr {

namespace {

constexpr const char* entryDeleteInUseText =
    "This batch is flagged as being in use by |another user.  If you are certain there |are no other users "
    "entering or posting in |this batch, you may select Proceed.";

// The highlighted entry read again; false when another clerk deleted it meanwhile.
bool rereadHighlightedEntry(Session& s)
{
    return get(s, PRTH::KEYTIMESHEETID) == err::None;
}

// Commission links, notes and attachments of the header in the PRTIMHD buffer, all or none.
void removeWhatHangsOn(Session& s, bool notesToo)
{
    const PRTIMHD h = s.buffer<PRTIMHD>();
    const std::uint32_t id = h.TimesheetID;
    Transaction t(*s.database());
    const bool began = t.begin({schemaOf<ARINVC>().table, schemaOf<NOTES>().table, schemaOf<IMAGES>().table}) == err::None;
    std::vector<std::uint32_t> images;
    if (notesToo)
        images = removeNotesAndAttachmentRows(s, id);
    for (const PRTIMDET& line : timesheetLinesOf(s, id))
        releaseLineCommissions(s, line);
    // The stored copies go once their rows are surely gone.
    if (!began || t.commit() == err::None)
        removeAttachmentFiles(s, images);
    logDeletedHeader(s, h);
}

DeleteStep deleteTimesheet(Session& s, const BatchWindowLink& window)
{
    auto& PRB = s.buffer<PRBATCH>();
    auto& PRTH = s.buffer<PRTIMHD>();
    readBatch(s, PRB.BatchID);
    if (!goOnDespiteMark(s))
        return DeleteStep::Stop;
    if (executiveRefused(s, PRTH.EmployeeID, "delete this executive timesheet"))
        return DeleteStep::Stop;
    if (!rereadHighlightedEntry(s)) {
        if (window.refreshAll)
            window.refreshAll();
        return DeleteStep::Stop;
    }
    bool plain = false;
    if (!confirmEntryDelete(s, &plain))
        return DeleteStep::Stop;
    if (plain)
        timesheetModule(s).BatchListRefresh = true;
    removeWhatHangsOn(s, true);
    return DeleteStep::StandardDelete;
}

DeleteStep deleteCheckOrVoid(Session& s, EntryTab tab, const BatchWindowLink& window)
{
    auto& PRB = s.buffer<PRBATCH>();
    auto& PRTH = s.buffer<PRTIMHD>();
    readBatch(s, PRB.BatchID);
    if (!goOnDespiteMark(s, entryDeleteInUseText))
        return DeleteStep::Stop;
    timesheetModule(s).BatchListRefresh = true;
    if (!rereadHighlightedEntry(s)) {
        if (window.refreshAll)
            window.refreshAll();
        return DeleteStep::Stop;
    }
    if (executiveRefused(s, PRTH.EmployeeID,
                         tab == EntryTab::Handchecks ? "delete this executive handcheck."
                                                     : "delete this executive void record."))
        return DeleteStep::Stop;
    if (!confirmEntryDelete(s))
        return DeleteStep::Stop;
    // A check or void has notes and attachments as a timesheet has; they go with it.
    removeWhatHangsOn(s, true);
    return DeleteStep::StandardDelete;
}

DeleteStep deleteJobTimesheet(Session& s)
{
    auto& PRTHJ = s.buffer<PRTIMHDJ>();
    std::vector<PRTIMDET> lines;
    if (get(s, PRTHJ::KEYJOBTIMESHEETID) == err::None && PRTHJ.JOBTIMESHEETID != 0)
        for (auto& l : walk<PRTIMDET>(s, PRTD::KEYJOBTIMESHEETID)
                           .where(&PRTIMDET::JOBTIMESHEETID, Condition::Eq, std::int64_t(PRTHJ.JOBTIMESHEETID)))
            lines.push_back(l);
    if (!userRights(s).EXECPR) {
        for (const PRTIMDET& l : lines)
            if (executiveRefused(s, l.EMPLOYEEID, "delete this|executive timesheet"))
                return DeleteStep::Stop;
    }
    timesheetModule(s).BatchListRefresh = true;
    Transaction t(*s.database());
    const bool began = t.begin({schemaOf<ARINVC>().table}) == err::None;
    for (const PRTIMDET& l : lines)
        releaseLineCommissions(s, l);
    if (began)
        t.commit();
    return DeleteStep::StandardDelete;
}

} // namespace

DeleteStep DeleteEntry(Session& s, EntryTab tab, const BatchWindowLink& window)
{
    switch (tab) {
    case EntryTab::Employee:
        return deleteTimesheet(s, window);
    case EntryTab::Handchecks:
    case EntryTab::Voids:
        return deleteCheckOrVoid(s, tab, window);
    case EntryTab::Job:
        return deleteJobTimesheet(s);
    }
    return DeleteStep::Stop;
}

} // namespace tespr
