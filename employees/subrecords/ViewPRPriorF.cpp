// One fringe's figures of the employee, a row per year; nothing here is changed.
#include "employees/master/Employees.h"
#include "employees/subrecords/SubRecords.h"
#include "platform/session/Session.h"
#include "platform/window/FileSource.h"
#include "platform/window/Browse.h"
#include "suite/tesdata/PREMP.h"
#include "suite/tesdata/PRFRINGE.h"
#include "suite/tesdata/PRPRIORF.h"

namespace tespr {

// Lists one row per year for the employee and fringe already in the session's buffers; nothing
// here loads those records, so the caller must have them in place and FringeID set before the
// call.
void ViewPRPriorF(Session& s)
{
    auto& PRPF = s.buffer<PRPRIORF>();
    auto& PRE = s.buffer<PREMP>();
    auto& PRF = s.buffer<PRFRINGE>();
    const Byte fringe = employeeModule(s).FringeID;

    BrowseWindow w(s, "ViewPRPriorF", "Viewing Prior Years Fringes");
    w.picksOnly().keepsPlace();
    w.window().helpTopic = "ViewPRPriorF";
    w.prompt("Employee:");
    w.text("?PRE:FullName", PRE.FullName);
    w.prompt("Fringe Benefit:");
    w.text("?PRF:Description", PRF.Description);
    const std::string employee = std::to_string(PRE.EmployeeID);
    // Two steps narrow the list: the key range, with the same employee number as both ends, keeps
    // to that employee, and the filter then passes only records whose FringeID equals the one
    // copied at the start. Without the filter the years of the employee's other fringes would be
    // mixed in.
    w.list(PRPF, {{"Year", PRPF.EARNINGSYEAR, "@n_4"},
                  {"Quarter 1", PRPF.QUARTER1USER, "@n-15.2"},
                  {"Quarter 2", PRPF.QUARTER2USER, "@n-15.2"},
                  {"Quarter 3", PRPF.QUARTER3USER, "@n-15.2"},
                  {"Quarter 4", PRPF.QUARTER4USER, "@n-15.2"},
                  {"Year to Date", PRPF.YEARUSER, "@n-15.2"}})
        .order(PRPF::KEYEMPLOYEEID)
        .range(employee, employee)
        .filter([&PRPF, fringe] { return PRPF.FringeID == fringe; });
    w.window().control("?Close").text = "&Close";
    // Only Close and Help: the list changes nothing.
    w.before(EventKind::OpenWindow, {}, [&w](const UiEvent&) {
        w.window().control("?Help").show();
        return Proceed;
    });
    w.run();
}

} // namespace tespr
