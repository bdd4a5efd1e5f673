// The note form of the suite: one dated note with its heading, text and reminder, added on the row the
// caller names, changed or deleted as the caller's list asks.
#include "suite/tesmisc/Tesmisc.h"

#include "platform/session/Session.h"
#include "platform/window/FileSource.h"
#include "platform/runtime/Clock.h"
#include "platform/runtime/Strings.h"
#include "platform/window/CalendarButton.h"
#include "platform/window/Form.h"
#include "suite/tesdata/NOTES.h"

namespace tespr {

TagQueues& tagQueues(Session& s) { return s.slot<TagQueues>(); }

void UPDATENOTES(Session& s)
{
    auto& N = s.buffer<NOTES>();
    // What the caller put in the buffer before a new note is primed: the employee and job it belongs to.
    const ULong employee = N.EmployeeID;
    const std::string job = N.JobID.str();
    const std::string kind = clip(dataArguments(s).JOBFIELD);
    const std::string entity = clip(s.REPORTFILTER);

    FormWindow w(s, "UpdateNotes", "Update the Notes File");
    w.record(N).okClosesView();
    w.captions("Adding a Note  (New)", "Changing a Note");
    w.confirmCancel();
    w.onPrime([&, employee, job, kind, entity] {
        N.EmployeeID = employee;
        N.JobID = job;
        // A number names a row only together with the kind of row it is.
        if (!kind.empty()) {
            N.Filename = kind;
            N.ENTITYID = entity;
        }
        N.DATE = s.clock().today();
    });

    w.prompt("Date");
    w.entry("?NOTE:DATE", N.DATE, "@d2");
    calendarButton(w, "?NOTE:DATE");
    w.prompt("Subject");
    w.entry("?NOTE:HEADING", N.HEADING);
    w.prompt("Note");
    w.entry("?NOTE:NOTE", N.NOTE);
    w.check("?NOTE:REMINDTYPE", "Pop up as an important note", N.REMINDTYPE);
    w.button("?OK", "OK");
    w.button("?Cancel", "Cancel");
    w.run();
}

} // namespace tespr
