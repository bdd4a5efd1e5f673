// Other pay and a one-time deduction on the crew's week, added to the timesheets already in batch 1 through
// the timesheet form, as a clerk would: the carpenter's per diem for the Saturday on the job, on the Other
// Pay tab, and a one-time 401(k) catch-up on the manager's timesheet, on the Deductions tab.
#include <ostream>
#include <string>

#include "app/demo/Demo.h"
#include "platform/runtime/Picture.h"
#include "platform/runtime/Strings.h"
#include "platform/session/Session.h"
#include "platform/window/ScriptUi.h"
#include "suite/tesdata/PRBATCH.h"
#include "suite/tesdata/PRDED.h"
#include "suite/tesdata/PROTHER.h"
#include "suite/tesdata/PRTIMDET.h"
#include "suite/tesdata/PRTIMHD.h"
#include "time/timesheet/Timesheet.h"

namespace tespr {

namespace {

constexpr UShort crewBatch = 1;
constexpr UShort crewCarpenter = 101, crewManager = 102;
constexpr const char* perDiemType = "Per Diem";
constexpr const char* perDiemText = "Saturday per diem";
constexpr const char* perDiemAmount = "45.00";
constexpr const char* perDiemJob = "CIVIC";
constexpr const char* perDiemCostTyped = "2000";
constexpr UShort catchUpDeduction = 2;   // the 401(k) plan
constexpr const char* catchUpText = "401(k) catch-up";
constexpr const char* catchUpAmount = "150.00";
constexpr const char* catchUpAccount = "2300";   // wages payable

// The crew member's timesheet in the crew's batch; 0 when there is none.
ULong crewTimesheet(Session& s, UShort employee)
{
    for (auto& h : walk<PRTIMHD>(s, PRTH::KEYBATCHEMPLOYEE))
        if (h.BatchID == std::string_view(std::to_string(crewBatch)) && h.EmployeeID == employee &&
            h.TYPE == std::string_view("T"))
            return h.TimesheetID;
    return 0;
}

bool hasLine(Session& s, ULong sheet, Byte recordType, const char* description)
{
    for (auto& l : walk<PRTIMDET>(s, PRTD::KEYTIMESHEETID))
        if (l.TIMESHEETID == Long(sheet) && l.RecordType == recordType && l.Description == std::string_view(description))
            return true;
    return false;
}

// Opens the stored timesheet from the batch to change it, as the batch's browse does.
bool changeTimesheet(ScriptedClerk& clerk, ULong sheet, const char* what, std::ostream& err)
{
    return clerk.run(
        [sheet](Session& x) {
            auto& PRB = x.buffer<PRBATCH>();
            PRB.BatchID = crewBatch;
            get(x, PRB::KEYBATCHID);
            auto& PRTH = x.buffer<PRTIMHD>();
            PRTH.TimesheetID = sheet;
            get(x, PRTH::KEYTIMESHEETID);
            UpdatePRTimHd(x);
        },
        ChangeRecord, RequestCompleted, what, err);
}

int addPerDiem(Session& s, ScriptedClerk& clerk, std::ostream& out, std::ostream& err)
{
    const ULong sheet = crewTimesheet(s, crewCarpenter);
    if (sheet == 0) {
        err << "per diem: employee " << crewCarpenter << " has no timesheet in batch " << crewBatch << "\n";
        return 1;
    }
    const std::string what = "per diem of employee " + std::to_string(crewCarpenter) + " in batch " +
                             std::to_string(crewBatch);
    if (hasLine(s, sheet, 4, perDiemText)) {
        out << what << ": kept\n";
        return 0;
    }
    auto& ui = clerk.script();
    // The pay type's own cost code is an office one, not budgeted on the job: the form says so and the
    // clerk types the job's labour code.
    ui.expectMessage("Cost Code not budgeted", "This Other Pay Type has a default cost code of|100L. This cost code "
                                               "has not been budgeted on|job " + std::string(perDiemJob) + ".");
    ui.on("UpdatePRTimHd").choose("?CURRENTTAB", "Other &Pay").press("?INSERT").press("?OK");
    ui.on("UpdatePRTimDetOther")
        .choose("?PRO:DESCRIPTION", perDiemType)
        .choose("?PRTD:DETAILTYPE", "Job")
        .type("?PRTD:JobID", perDiemJob)
        .type("?PRTD:CostCode", perDiemCostTyped)
        .type("?PRTD:Description", perDiemText)
        .type("?ENTERAMOUNT", "1")   // a flat amount, not hours at a rate
        .type("?PRTD:AMOUNT", perDiemAmount)
        .press("?OK");
    if (!changeTimesheet(clerk, sheet, "carpenter's per diem", err))
        return 1;
    out << what << ": added, " << perDiemAmount << " " << perDiemType << " for the Saturday on certified job "
        << perDiemJob << "\n";
    return 0;
}

int addCatchUp(Session& s, ScriptedClerk& clerk, std::ostream& out, std::ostream& err)
{
    const ULong sheet = crewTimesheet(s, crewManager);
    if (sheet == 0) {
        err << "one-time deduction: employee " << crewManager << " has no timesheet in batch " << crewBatch << "\n";
        return 1;
    }
    const std::string what = "one-time deduction of employee " + std::to_string(crewManager) + " in batch " +
                             std::to_string(crewBatch);
    if (hasLine(s, sheet, 5, catchUpText)) {
        out << what << ": kept\n";
        return 0;
    }
    auto& PRD = s.buffer<PRDED>();
    PRD.DEDNUMBER = catchUpDeduction;
    if (get(s, PRD::KEYDEDNUMBER) != err::None) {
        err << "one-time deduction: no deduction " << catchUpDeduction << "\n";
        return 1;
    }
    const std::string deduction = clip(PRD.DESCRIPTION.view());
    clerk.script().on("UpdatePRTimHd").choose("?CURRENTTAB", "Ded&uctions").press("?INSERT").press("?OK");
    clerk.script()
        .on("UpdatePRTimDetDeduct")
        .choose("?PRTD:DETAILTYPE", "G/L Account")
        .type("?PRTD:GLAccount", catchUpAccount)
        .type("?PRTD:DEDNUMBER", std::to_string(catchUpDeduction))
        .type("?PRTD:Description", catchUpText)
        .type("?PRTD:AMOUNT", catchUpAmount)
        .press("?OK");
    if (!changeTimesheet(clerk, sheet, "manager's one-time deduction", err))
        return 1;
    out << what << ": added, " << catchUpAmount << " of deduction " << catchUpDeduction << " " << deduction << " ("
        << catchUpText << ")\n";
    return 0;
}

} // namespace

int demoOtherPay(Session& s, std::ostream& out, std::ostream& err)
{
    ScriptedClerk clerk(s);
    if (addPerDiem(s, clerk, out, err))
        return 1;
    return addCatchUp(s, clerk, out, err);
}

} // namespace tespr
