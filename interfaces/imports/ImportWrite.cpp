// Writing a previewed import into the batch: the employee information file when the site uses it, the
// overtime conversion, then one header per employee and one line per record, all in one transaction.
#include <map>
#include <optional>
#include <unordered_map>

#include "core/library/Library.h"
#include "interfaces/imports/ImportRun.h"
#include "platform/data/Records.h"
#include "platform/runtime/Strings.h"
#include "platform/session/Session.h"
#include "platform/window/Messages.h"
#include "suite/tesdata/PREMP.h"
#include "suite/tesdata/PREMPHST.h"
#include "suite/tesdata/PREMPS.h"
#include "suite/tesdata/PRLIMITS.h"
#include "suite/tesdata/PRTIMDET.h"
#include "suite/tesdata/PRTIMHD.h"

namespace tespr {

namespace {

// The first timesheet (not a handwritten check) of the employee in the batch, or a new one.
int findOrCreateHeader(Session& s, std::uint16_t batch, std::uint16_t employee, Date periodEnd)
{
    auto& PRTH = s.buffer<PRTIMHD>();
    bool found = false;
    eachRow<PRTIMHD>(s, PRTH::KEYBATCHEMPLOYEE, [&](PRTIMHD& h) {
        if (!found && !(h.TYPE == std::string_view("H"))) {
            PRTH = h;
            found = true;
        }
    }, std::to_string(batch), employee);
    if (found)
        return err::None;
    clear(On<PRTIMHD>(s));
    PRTH.EmployeeID = employee;
    PRTH.BatchID = std::to_string(batch);
    PRTH.ENDDATE = periodEnd;
    PRTH.TYPE = "T";
    PRTH.Piecework = clip(s.buffer<PREMP>().PayType.view()) == "Piecework" ? 1 : 0;
    return add(On<PRTIMHD>(s));
}

} // namespace

bool WriteImportedTimesheets(Session& s, const PRLIMITS& device, TimesheetPreview& preview, std::uint16_t batch,
                             Date periodEnd)
{
    Transaction t(*s.database());
    if (begin<PREMP, PREMPS, PREMPHST, PRTIMHD, PRTIMDET>(s, t) != err::None) {
        message(s, "The timesheets could not be written: another user is writing timesheets.  Nothing was "
                   "imported; try again in a moment.", "Timesheets Not Imported", Icon::Exclamation);
        return false;
    }
    auto& PRE = s.buffer<PREMP>();
    if (siteOption(s, "EmployeeInfoImport")) {
        s.buffer<PRLIMITS>() = device;
        if (auto text = employeeInfoText(s, false)) {
            std::vector<std::string> problems;
            if (!applyEmployeeInfo(s, *text, problems)) {
                t.rollback();
                tellEmployeeInfoProblems(s, problems);
                return false;
            }
        }
        // Records found by their outside number take the employee as the file left it.
        for (ImportRecord& q : preview.records) {
            if (clip(q.IQEXTERNALEMPLOYEEID).empty())
                continue;
            clear(On<PREMP>(s));
            PRE.ExternalID = clip(q.IQEXTERNALEMPLOYEEID);
            if (get(s, PRE::KEYEXTERNALID) == err::None)
                q.IQEMPLOYEEID = PRE.EmployeeID;
        }
        sortPreviewRecords(preview.records);
    }
    ConvertOvertime(preview.records, device.LABOR != 0, device.MATERIAL != 0, periodEnd);
    clearImportErrors(s);
    // Each employee is read, and its header looked for (or made), once per run: a file holds many records
    // of each, and nothing else writes them while the run holds them.
    std::unordered_map<std::uint16_t, std::optional<PREMP>> employees;
    std::map<std::uint16_t, PRTIMHD> headers;
    ImportLineRun lines;
    for (ImportRecord& q : preview.records) {
        auto [employee, added] = employees.try_emplace(q.IQEMPLOYEEID);
        if (added) {
            clear(On<PREMP>(s));
            PRE.EmployeeID = q.IQEMPLOYEEID;
            if (get(s, PRE::KEYEMPLOYEEID) == err::None)
                employee->second = PRE;
        }
        if (!employee->second) {
            addImportError(s, q.IQRECNO, "Employee not found");
            continue;
        }
        PRE = *employee->second;
        if (auto h = headers.find(q.IQEMPLOYEEID); h != headers.end()) {
            s.buffer<PRTIMHD>() = h->second;
        } else if (int rc = findOrCreateHeader(s, batch, q.IQEMPLOYEEID, periodEnd); rc != err::None) {
            addImportError(s, q.IQRECNO, "PRTimHd Write Error" + std::to_string(rc));
            continue;
        } else {
            headers[q.IQEMPLOYEEID] = s.buffer<PRTIMHD>();
        }
        if (int rc = WriteTimesheetLine(s, q, preview, batch, lines); rc != err::None)
            addImportError(s, q.IQRECNO, "PRTimDet Write Error" + std::to_string(rc));
    }
    if (t.commit() != err::None) {
        t.rollback();
        message(s, "The timesheets could not be saved.  Nothing was imported.", "Timesheets Not Imported",
                Icon::Exclamation);
        return false;
    }
    return true;
}

} // namespace tespr
