// The frame of the equipment usage windows: a line's own day and a grid row's week or fortnight differ only
// in their layout, how the units give the charge, and what Cancel and the close box keep.
#include <string>

#include "core/library/Library.h"
#include "platform/data/Records.h"
#include "platform/runtime/Strings.h"
#include "platform/session/Session.h"
#include "platform/window/CodeTable.h"
#include "platform/window/Form.h"
#include "suite/tesdata/EQHEADER.h"
#include "suite/tesdata/GLMASTER.h"
#include "suite/tesdata/JCCOST.h"
#include "suite/tesdata/JCHEADER.h"
#include "suite/tesdata/PRTIMDET.h"
#include "suite/tesmisc/Tesmisc.h"
#include "time/lines/TimesheetLines.h"

namespace tespr {

namespace {

// The line's equipment read into `eq`, which is blanked first; false when blank or not on file.
bool readUsedEquipment(const PRTIMDET& line, Alias<EQHEADER>& eq)
{
    clear(eq);
    eq.EquipmentID = line.EquipmentUsed;
    return !line.EquipmentUsed.empty() && get(eq, EQH::KEYEQUIPMENTID) == err::None;
}

std::string lookupOf(const char* field) { return std::string(field) + ":Lookup"; }

} // namespace

void RestoreEquipmentUsage(PRTIMDET& line, const PRTIMDET& opened)
{
    line.EquipmentUsed = opened.EquipmentUsed;
    line.EQUIPMENTUNITS = opened.EQUIPMENTUNITS;
    line.EQUIPMENTRATE = opened.EQUIPMENTRATE;
    line.EQUIPMENTCHARGE = opened.EQUIPMENTCHARGE;
    line.EQUIPMENTDETAILTYPE = opened.EQUIPMENTDETAILTYPE;
    line.EquipmentAccount = opened.EquipmentAccount;
    line.EquipmentJob = opened.EquipmentJob;
    line.EquipmentCostCode = opened.EquipmentCostCode;
    line.EquipmentLocation = opened.EquipmentLocation;
}

EquipmentUsageWindow::EquipmentUsageWindow(Session& s, FormWindow& w, PRTIMDET& line, const EquipmentUsageFrame& frame)
    : LineCheckWindow(s), w_(w), line_(line), frame_(frame)
{
}

void EquipmentUsageWindow::focus(const std::string& control) { w_.window().select(control); }

Control& EquipmentUsageWindow::codeEntry(Control& entry, void (EquipmentUsageWindow::*lookup)())
{
    w_.button(entry.use + ":Lookup", "...", [this, lookup] { (this->*lookup)(); }).linkTo(entry);
    return entry;
}

Control& EquipmentUsageWindow::equipmentEntry()
{
    return codeEntry(w_.entry(frame_.equipment, line_.EquipmentUsed, "@s10"), &EquipmentUsageWindow::lookupEquipment);
}
Control& EquipmentUsageWindow::jobEntry()
{
    return codeEntry(w_.entry(frame_.job, line_.EquipmentJob, "@s10"), &EquipmentUsageWindow::lookupJob);
}
Control& EquipmentUsageWindow::costCodeEntry()
{
    return codeEntry(w_.entry(frame_.costCode, line_.EquipmentCostCode, "@s14"), &EquipmentUsageWindow::lookupCostCode);
}
Control& EquipmentUsageWindow::accountEntry()
{
    return codeEntry(w_.entry(frame_.account, line_.EquipmentAccount, "@s10"), &EquipmentUsageWindow::lookupAccount);
}
Control& EquipmentUsageWindow::rateEntry() { return realEntry(w_, frame_.rate, line_.EQUIPMENTRATE, "@n8.2b"); }
Control& EquipmentUsageWindow::detailTypeList()
{
    return w_.dropList(frame_.detailType, line_.EQUIPMENTDETAILTYPE, {"G/L Account", "Job"});
}

// Reads of the window: each blanks what it shows first and says nothing when the record is missing.
void EquipmentUsageWindow::describeEquipment()
{
    Alias<EQHEADER> eq(s_);
    const bool found = readUsedEquipment(line_, eq);
    equipmentDescription = found ? eq.Description.str() : std::string();
    usageUnit = found ? eq.USAGEUNIT.str() : std::string();
}
void EquipmentUsageWindow::describeJob()
{
    accountJobDescription.clear();
    if (line_.EquipmentJob.empty())
        return;
    Alias<JCHEADER> job(s_);
    job.JOBID = line_.EquipmentJob;
    if (get(job, JCH::KEYJOBID) == err::None)
        accountJobDescription = cutTo(job.JOBNAME.view(), 40);
}
void EquipmentUsageWindow::describeCostCode()
{
    costCodeDescription.clear();
    if (line_.EquipmentCostCode.empty())
        return;
    Alias<JCCOST> cc(s_);
    clear(cc);
    cc.JOBID = line_.EquipmentJob;
    cc.COSTCODE = line_.EquipmentCostCode;
    if (get(cc, JCC::KEYJOBCODETYPE) == err::None)
        costCodeDescription = cutTo(cc.DESCRIPTION.view(), 40);
}
void EquipmentUsageWindow::describeAccount()
{
    accountJobDescription.clear();
    if (line_.EquipmentAccount.empty())
        return;
    Alias<GLMASTER> gl(s_);
    gl.Account = line_.EquipmentAccount;
    if (get(gl, GLM::KEYACCOUNT) == err::None)
        accountJobDescription = cutTo(gl.Description.view(), 40);
}
void EquipmentUsageWindow::describeDistribution()
{
    if (line_.EQUIPMENTDETAILTYPE == "G/L Account") {
        describeAccount();
        costCodeDescription.clear();
    } else if (line_.EQUIPMENTDETAILTYPE == "Job") {
        describeJob();
        describeCostCode();
    }
}
void EquipmentUsageWindow::showDistribution()
{
    const bool job = line_.EQUIPMENTDETAILTYPE == "Job", account = line_.EQUIPMENTDETAILTYPE == "G/L Account";
    const std::string jobLookup = lookupOf(frame_.job), costCodeLookup = lookupOf(frame_.costCode);
    for (const char* use : {"?JobPrompt", frame_.job, jobLookup.c_str(), "?CostCodePrompt", frame_.costCode,
                            costCodeLookup.c_str(), frame_.costCodeDescription})
        w_.window().control(use).hide(!job);
    const std::string accountLookup = lookupOf(frame_.account);
    for (const char* use : {"?AccountPrompt", frame_.account, accountLookup.c_str()})
        w_.window().control(use).hide(!account);
    w_.window().control(frame_.accountJobDescription).hide(!job && !account);
}

// The equipment's own rate and the charge it gives; an unknown equipment keeps what the line has.
void EquipmentUsageWindow::takeEquipment()
{
    Alias<EQHEADER> eq(s_);
    if (readUsedEquipment(line_, eq)) {
        line_.EQUIPMENTRATE = eq.ChargeRate.value().toDouble();
        recharge();
    }
    describeEquipment();
}
bool EquipmentUsageWindow::pickEquipment()
{
    s_.buffer<EQHEADER>().EquipmentID = line_.EquipmentUsed;
    if (w_.run(1, SelectRecord) != RequestCompleted)
        return false;
    line_.EquipmentUsed = s_.buffer<EQHEADER>().EquipmentID;
    return true;
}
void EquipmentUsageWindow::lookupEquipment()
{
    if (frame_.checkBeforeLookup && !line_.EquipmentUsed.empty() && !CheckLineEquipment(s_, line_, *this, true))
        return;
    if (pickEquipment())
        takeEquipment();
}

// The job: one not on file opens the picker; a closed job is refused and cleared, an inactive one kept only
// when the user says so.
bool EquipmentUsageWindow::checkJob()
{
    if (!CheckEquipmentUsageJob(s_, line_.EquipmentJob.view())) {
        line_.EquipmentJob.clear();
        describeJob();
        w_.window().select(frame_.job);
        return false;
    }
    dataArguments(s_).JOBFIELD = line_.EquipmentJob.str();
    describeJob();
    return true;
}
bool EquipmentUsageWindow::pickJob()
{
    s_.buffer<JCHEADER>().JOBID = line_.EquipmentJob;
    if (w_.run(2, SelectRecord) != RequestCompleted)
        return false;
    line_.EquipmentJob = s_.buffer<JCHEADER>().JOBID;
    return true;
}
void EquipmentUsageWindow::lookupJob()
{
    if (pickJob())
        checkJob();
}

// The cost code: the digits alone are an equipment code; one not on the job opens the job's codes.
bool EquipmentUsageWindow::pickCostCode()
{
    dataArguments(s_).JOBFIELD = line_.EquipmentJob.str();
    auto& JCC = s_.buffer<JCCOST>();
    JCC.JOBID = line_.EquipmentJob;
    JCC.COSTCODE = line_.EquipmentCostCode;
    if (w_.run(3, SelectRecord) != RequestCompleted)
        return false;
    line_.EquipmentCostCode = JCC.COSTCODE;
    return true;
}
void EquipmentUsageWindow::lookupCostCode()
{
    if (pickCostCode())
        describeCostCode();
}

// The ledger account: the equipment account holds ten characters of the twelve a ledger account has.
bool EquipmentUsageWindow::pickAccount()
{
    s_.buffer<GLMASTER>().Account = line_.EquipmentAccount;
    if (w_.run(4, SelectRecord) != RequestCompleted)
        return false;
    line_.EquipmentAccount = cutTo(s_.buffer<GLMASTER>().Account.view(), 10);
    return true;
}
void EquipmentUsageWindow::lookupAccount()
{
    if (pickAccount())
        describeAccount();
}

void EquipmentUsageWindow::wire()
{
    // F2 in a code field presses its lookup button.
    w_.onKey(Key::F2, [this] {
        const std::string focused = w_.window().focus();
        for (const char* use : {frame_.equipment, frame_.job, frame_.costCode, frame_.account})
            if (focused == use)
                w_.press(focused + ":Lookup");
    });
    w_.onAccepted(frame_.equipment, [this] {
        if (!CheckLineEquipment(s_, line_, *this, true))
            return Refuse;
        Alias<EQHEADER> eq(s_);
        if (!line_.EquipmentUsed.empty() && !readUsedEquipment(line_, eq) && !pickEquipment())
            return Refuse;
        takeEquipment();
        return Proceed;
    }, false);
    w_.onAccepted(frame_.rate, [this] {
        recharge();
        return Proceed;
    }, false);
    w_.onAccepted(frame_.detailType, [this] {
        if (frame_.anyDetailType || line_.EQUIPMENTDETAILTYPE == "G/L Account" || line_.EQUIPMENTDETAILTYPE == "Job") {
            showDistribution();
            describeDistribution();
        }
        return Proceed;
    }, false);
    w_.onAccepted(frame_.job, [this] {
        if (!line_.EquipmentJob.empty() && !exists(s_, JCH::KEYJOBID, line_.EquipmentJob) && !pickJob())
            return Refuse;
        return checkJob() ? Proceed : Refuse;
    }, false);
    w_.before(EventKind::Selected, frame_.costCode, [this](const UiEvent&) {
        dataArguments(s_).JOBFIELD = line_.EquipmentJob.str();
        return Proceed;
    });
    w_.onAccepted(frame_.costCode, [this] {
        if (!line_.EquipmentCostCode.empty() && !CompleteEquipmentCostCode(s_, line_) && !pickCostCode())
            return Refuse;
        describeCostCode();
        return Proceed;
    }, false);
    w_.onAccepted(frame_.account, [this] {
        if (!line_.EquipmentAccount.empty() && !exists(s_, GLM::KEYACCOUNT, line_.EquipmentAccount) && !pickAccount())
            return Refuse;
        describeAccount();
        return Proceed;
    }, false);
    // OK: a certified job's line operating certified equipment takes the equipment's craft and its rates.
    w_.beforeSave([this] {
        ApplyCertifiedEquipment(s_, line_);
        return Proceed;
    });
}

void EquipmentUsageWindow::open()
{
    DefaultEquipmentDestination(s_, line_);
    describeEquipment();
    describeDistribution();
    showDistribution();
}

} // namespace tespr
