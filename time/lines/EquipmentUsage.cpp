// What the daily and the weekly equipment usage windows share: the destination defaulted from the line, the
// equipment cost code, the usage job's checks and the certified equipment rule of OK.
#include <algorithm>
#include <string>

#include "platform/data/Records.h"
#include "platform/runtime/Strings.h"
#include "platform/session/Session.h"
#include "platform/window/CodeTable.h"
#include "suite/tesdata/EQHEADER.h"
#include "suite/tesdata/JCCOST.h"
#include "suite/tesdata/JCHEADER.h"
#include "suite/tesdata/PRTIMDET.h"
#include "suite/tesdata/PayrollGlobals.h"
#include "time/lines/TimesheetLines.h"

namespace tespr {

void DefaultEquipmentDestination(Session& s, PRTIMDET& line)
{
    if (!line.EQUIPMENTDETAILTYPE.empty())
        return;
    if (line.DETAILTYPE == "G/L Account") {
        line.EQUIPMENTDETAILTYPE = "G/L Account";
        line.EquipmentAccount = cutTo(line.GLAccount.view(), 10);
    } else if (line.DETAILTYPE == "Job") {
        line.EQUIPMENTDETAILTYPE = "Job";
        line.EquipmentJob = line.JobID;
        const std::string cc = line.CostCode.str();
        const auto n = std::size_t(std::max(payrollGlobals(s).COSTCODELEN, 0));
        const std::string equipmentCode =
            cutTo(cc, n) + "E" + sub(cc, long(n) + 2, 3);
        // Only a code the cost code file has, read in its entry-mask order from the code built.
        Alias<JCCOST> after(s);
        clear(after);
        after.COSTCODE = equipmentCode;
        setAt(after, JCC::KEYENTRYMASK);
        const bool found = next(after) == err::None && after.COSTCODE == std::string_view(equipmentCode);
        line.EquipmentCostCode = found ? equipmentCode : std::string();
    }
}

bool CompleteEquipmentCostCode(Session& s, PRTIMDET& line)
{
    const auto n = std::size_t(std::max(payrollGlobals(s).COSTCODELEN, 0));
    const std::string code = clip(line.EquipmentCostCode.view());
    if (n > 0 && utf8Length(code) == n)
        line.EquipmentCostCode = code + "E";
    const std::string cc = line.EquipmentCostCode.str();
    Alias<JCCOST> found(s);
    clear(found);
    found.RECORDID = line.EquipmentJob.padded() + padTo(cutTo(cc, n), 10) + sub(cc, long(n) + 1, 4);
    return get(found, JCC::KEYRECORDID) == err::None;
}

bool CheckEquipmentUsageJob(Session& s, std::string_view job)
{
    Alias<JCHEADER> found(s);
    found.JOBID = job;
    if (job.empty() || get(found, JCH::KEYJOBID) != err::None)
        return true;
    const std::string id(job);
    if (found.Closed == 1) {
        message(s, "Job " + id + " is closed to new transactions, please select a different " + "Job ID.",
                "Job is Closed", Icon::Exclamation);
        return false;
    }
    if (found.Active == 0)
        return ask(s, "Job " + id + " has been marked 'Inactive', are you sure you want to " +
                          "assign this equipment usage to this job",
                   "Assign to Inactive Job?");
    return true;
}

void ApplyCertifiedEquipment(Session& s, PRTIMDET& line)
{
    Alias<EQHEADER> eq(s);
    clear(eq);
    eq.EquipmentID = line.EquipmentUsed;
    if (line.EquipmentUsed.empty() || get(eq, EQH::KEYEQUIPMENTID) != err::None || eq.CertID.empty() ||
        !(line.DETAILTYPE == "Job"))
        return;
    Alias<JCHEADER> job(s);
    job.JOBID = line.JobID;
    if (line.JobID.empty() || get(job, JCH::KEYJOBID) != err::None || job.CertifiedJob != 1)
        return;
    ApplyEquipmentCraftRates(s, line, eq.CertID.str());
}

} // namespace tespr
