// The browser menu's way into a payroll batch until the payroll processing window comes: the batches,
// and on the highlighted one the forms that enter its work (a timesheet, a job timesheet, a handwritten
// check, a void), each opened to add, as the processing window opens them.
#include "app/serve/Menu.h"
#include "platform/data/FileSource.h"
#include "platform/data/Records.h"
#include "platform/window/Browse.h"
#include "suite/tesdata/PRBATCH.h"
#include "suite/tesdata/PRTIMHD.h"
#include "time/handchecks/HandChecks.h"
#include "time/lines/TimesheetLines.h"
#include "time/timesheet/Timesheet.h"

namespace tespr::serve {

void PayrollBatches(Session& s)
{
    auto& PRB = s.buffer<PRBATCH>();
    BrowseWindow w(s, "PayrollBatches", "Payroll Batches");
    w.picksOnly();      // batches are opened and posted by the processing window
    auto& list = w.list(PRB, {{"Batch", PRB.BatchID, "@n5"},
                              {"Description", PRB.Description, "@s25"},
                              {"User", PRB.UserID, "@s3"}})
                     .order(PRB::KEYBATCHID)
                     .stepLocator();

    // The form runs on the highlighted batch; nothing happens without one.
    auto inBatch = [&](void (*form)(Session&)) {
        return [&s, &list, form] {
            auto row = list.selectedRow();
            if (!row || !list.source().load(*row))
                return;
            clear(On<PRTIMHD>(s));
            s.GLOBALREQUEST = InsertRecord;
            form(s);
        };
    };
    w.button("?Timesheet", "&Timesheet", inBatch(UpdatePRTimHd));
    w.button("?JobTimesheet", "&Job Timesheet", inBatch(UpdatePRTimHdJob));
    w.button("?HandCheck", "&Handwritten Check", inBatch(UpdatePRHCheckHd));
    w.button("?Void", "&Void", inBatch([](Session& x) {
        timesheetModule(x).ChosenEntryType = ' ';
        SelectVoidType(x);
        switch (timesheetModule(x).ChosenEntryType) {
        case 'V':
            x.GLOBALREQUEST = InsertRecord;
            UpdateVoidCheck(x);
            break;
        case 'S':
            SelectTimesheetToVoid(x);
            break;
        default:
            break;
        }
    }));
    list.acceptsWith("?Timesheet");
    w.run();
}

} // namespace tespr::serve
