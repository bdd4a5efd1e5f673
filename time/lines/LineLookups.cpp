// The descriptions beside a line's distribution, the defaults of a new job line and the cost-code completion.
#include "core/library/Library.h"
#include "platform/data/Records.h"
#include "platform/runtime/Strings.h"
#include "platform/session/Session.h"
#include "platform/window/Window.h"
#include "suite/tesdata/ARCUST.h"
#include "suite/tesdata/EQCODE.h"
#include "suite/tesdata/EQCOST.h"
#include "suite/tesdata/EQHEADER.h"
#include "suite/tesdata/GLMASTER.h"
#include "suite/tesdata/JCCOD.h"
#include "suite/tesdata/JCCOH.h"
#include "suite/tesdata/JCCOST.h"
#include "suite/tesdata/JCHEADER.h"
#include "suite/tesdata/PRBATCH.h"
#include "suite/tesdata/PREMP.h"
#include "suite/tesdata/PRTIMDET.h"
#include "suite/tesdata/PayrollGlobals.h"
#include "suite/tesjc/Tesjc.h"
#include "suite/tesmisc/Tesmisc.h"
#include "time/lines/TimesheetLines.h"

namespace tespr {

namespace {

std::string cut40(std::string_view text) { return cutTo(text, 40); }

} // namespace

// The job is read into the session's own JCHEADER buffer rather than an Alias, so that buffer is
// left on the line's job for whatever reads it next.
void LookupLineJob(Session& s, LineDescriptions& d, const LineLookupVariant& v)
{
    auto& PRTD = s.buffer<PRTIMDET>();
    auto& JCH = s.buffer<JCHEADER>();
    JCH.JOBID = PRTD.JobID;
    if (get(s, JCH::KEYJOBID) != err::None) {
        if (v.tellMissing)
            message(s, clip(errorText(s)) + " Getting JCHeader Record", "", Icon::Exclamation);
        d.distribution.clear();  // never the name of a job read before
    } else {
        d.distribution = cut40(JCH.JOBNAME.view());
    }
    // Both the caller's variant and the batch must ask for this. The job kept here is the one
    // DefaultLineJobAndCostCode offers to a later line that has none.
    if (v.rememberJob && s.buffer<PRBATCH>().REMEMBERJOBID)
        timesheetModule(s).lastJob = PRTD.JobID.str();
}

// Reading through an Alias leaves the shared JCCOST buffer where it is; the rate rules take their
// cost code row from that buffer.
void LookupLineCostCode(Session& s, LineDescriptions& d)
{
    auto& PRTD = s.buffer<PRTIMDET>();
    Alias<JCCOST> JCC(s);
    JCC.JOBID = PRTD.JobID;
    JCC.COSTCODE = PRTD.CostCode;
    if (get(JCC, JCC::KEYJOBCODETYPE) == err::None)
        d.detail = cut40(JCC.DESCRIPTION.view());
}

// Goes from the line's CODID to the change order item, then by the item's COID to the order. If
// either is not found, the description stays blank and the line keeps its codes.
LineFollowUps LookupLineChangeOrder(Session& s, LineDescriptions& d)
{
    auto& PRTD = s.buffer<PRTIMDET>();
    LineFollowUps follow;
    d.changeOrder.clear();
    Alias<JCCOD> item(s);
    item.CODID = static_cast<std::int32_t>(PRTD.CODID);
    if (get(item, COD::KEYCODID) != err::None)
        return follow;
    Alias<JCCOH> order(s);
    order.COID = item.COID;
    if (get(order, COH::KEYCOID) != err::None)
        return follow;
    d.changeOrder = cut40(order.Description.view());
    // A number already on the line is kept; only a blank one is filled in from the order.
    if (PRTD.ChangeOrder.empty())
        PRTD.ChangeOrder = order.ChangeOrder;
    // The item's cost code wins over the line's. The flag is raised only when the code really
    // changed, so the caller can tell a new code from one already accepted.
    if (!(PRTD.CostCode == item.CostCode)) {
        PRTD.CostCode = item.CostCode;
        follow.acceptCostCode = true;
    }
    return follow;
}

void LookupLineEquipment(Session& s, LineDescriptions& d)
{
    auto& PRTD = s.buffer<PRTIMDET>();
    Alias<EQHEADER> EQH(s);
    EQH.EquipmentID = PRTD.EquipmentID;
    d.distribution = get(EQH, EQH::KEYEQUIPMENTID) == err::None ? cut40(EQH.Description.view()) : "";
}

void LookupEquipmentCategory(Session& s, LineDescriptions& d)
{
    auto& PRTD = s.buffer<PRTIMDET>();
    Alias<EQCODE> EQD(s);
    EQD.CategoryID = PRTD.CostCategory;
    d.detail = get(EQD, EQD::KEYCATEGORYID) == err::None ? cut40(EQD.Description.view()) : "";
    Alias<EQCOST> EQC(s);
    // The key is the equipment ID padded to 10 characters with the category straight after it, so
    // an ID left at its own length would not match.
    EQC.RecordID = padTo(PRTD.EquipmentID.str(), 10) + PRTD.CostCategory.str();
    // The meter shows only for these two charge kinds; a pair without an EQCOST row hides it.
    d.meterShown = get(EQC, EQC::KEYRECORDID) == err::None && (EQC.ChargeKind == "M" || EQC.ChargeKind == "B");
}

void LookupLineAccount(Session& s, LineDescriptions& d, const LineLookupVariant& v)
{
    auto& PRTD = s.buffer<PRTIMDET>();
    auto& GLM = s.buffer<GLMASTER>();
    GLM.Account = PRTD.GLAccount;
    setAt(s, GLM::KEYACCOUNT);
    if (next<GLMASTER>(s) != err::None) {
        if (v.tellMissing)
            message(s, clip(errorText(s)) + " Getting GLMaster Record", "", Icon::Exclamation);
        d.distribution.clear();
        return;
    }
    d.distribution = cut40(GLM.Description.view());
}

void DescribeLineDistribution(Session& s, LineDescriptions& d)
{
    const auto& PRTD = s.buffer<PRTIMDET>();
    // Everything is reset first because each lookup sets only its own fields; without this, a line
    // changed from Equipment to Job could keep the old meter setting.
    d = {};
    if (PRTD.DETAILTYPE == "G/L Account" && !PRTD.GLAccount.empty())
        LookupLineAccount(s, d);
    if (PRTD.DETAILTYPE == "Job") {
        if (!PRTD.JobID.empty())
            LookupLineJob(s, d);
        if (!PRTD.CostCode.empty())
            LookupLineCostCode(s, d);
    }
    if (PRTD.DETAILTYPE == "Equipment") {
        if (!PRTD.EquipmentID.empty())
            LookupLineEquipment(s, d);
        if (!PRTD.CostCategory.empty())
            LookupEquipmentCategory(s, d);
    }
}

std::string LineCustomerName(Session& s, const PRTIMDET& line)
{
    if (line.BILLTOCUST == 0)
        return {};
    Alias<ARCUST> c(s);
    c.CUSTOMERID = line.BILLTOCUST;
    return get(c, ARC::KEYCUSTOMERID) == err::None ? clip(c.CUSTOMERNAME.view()) : "";
}

// Fills the job first, because the remembered cost code below is compared with it. The result
// tells the form which fields it must still accept or focus.
LineFollowUps DefaultLineJobAndCostCode(Session& s)
{
    auto& PRTD = s.buffer<PRTIMDET>();
    auto& PRE = s.buffer<PREMP>();
    TimesheetModule& m = timesheetModule(s);
    LineFollowUps follow;
    if (PRTD.JobID.empty()) {
        // The skip holds for one line: it is used up here, and the next line without a job gets
        // the default again.
        if (m.skipNextJobDefault) {
            m.skipNextJobDefault = false;
        } else if (!clipView(m.lastJob).empty()) {
            PRTD.JobID = m.lastJob;
            follow.acceptJob = true;
        }
    }
    // A default cost code without a default job is only half an entry, so the user is sent to the
    // job field. It also takes precedence over the remembered pair.
    if (!PRE.DefaultCostCode.empty() && PRE.DefaultJob.empty()) {
        PRTD.CostCode = PRE.DefaultCostCode;
        follow.focusJob = true;
    } else if (!clipView(m.lastJobAndCostCode).empty()) {
        // Characters 1 to 10 hold the job and the next 14 the cost code, 24 in all. The cost code
        // is taken only if the line is on that same job.
        const std::string both = padTo(m.lastJobAndCostCode, 24);
        if (const std::string job = sub(both, 1, 10); PRTD.JobID == std::string_view(job)) {
            PRTD.CostCode = sub(both, 11, 14);
            follow.acceptCostCode = true;
        }
    }
    return follow;
}

// With 4 digits, "12" becomes "1200L", "1234" becomes "1234L" and "12342" becomes "1234M". A blank
// entry, or one more than a character too long, comes back without completion.
std::string CompleteCostCode(std::string_view typed, int digits)
{
    const std::string code(clipView(typed));
    const auto n = static_cast<std::size_t>(digits);
    const std::size_t length = code.size();
    if (length == 0 || length > n + 1)
        return code;
    if (length == n)
        return code + "L";
    if (length < n)
        return code + std::string(n - length, '0') + "L";
    static constexpr std::pair<char, char> kTypeKeys[] = {{'1', 'L'}, {'2', 'M'}, {'3', 'S'},
                                                          {'.', 'E'}, {'6', 'G'}, {'9', 'B'}};
    // Only a code of exactly one character more than the digits gets here. Its last character is
    // swapped for a type letter, or the code is returned as typed when no key matches, as with
    // "12345".
    for (auto [key, letter] : kTypeKeys)
        if (code[n] == key)
            return code.substr(0, n) + letter;
    return code;
}

void CompleteCostCodeEntry(Session& s)
{
    auto& PRTD = s.buffer<PRTIMDET>();
    dataArguments(s).JOBFIELD = PRTD.JobID.str();
    PRTD.CostCode = CompleteCostCode(PRTD.CostCode.view(), payrollGlobals(s).COSTCODELEN);
}

// Returns false only when something was typed and no job came of it. A result shorter than
// JOBIDLEN is filled with zeros on the right: at length 6, "123" becomes "123000".
bool CompleteJobEntry(Session& s, double pickerAt)
{
    auto& PRTD = s.buffer<PRTIMDET>();
    const std::string typed = clip(PRTD.JobID.view());
    std::string job = JOBFROMNAME(s, typed, pickerAt);
    if (!typed.empty() && job.empty()) {
        PRTD.JobID.clear();
        return false;
    }
    // The name search comes first, so a short number found in a job's name is taken as that job.
    if (!job.empty() && payrollGlobals(s).JOBIDLEN > 0 && job.size() < std::size_t(payrollGlobals(s).JOBIDLEN))
        job.append(std::size_t(payrollGlobals(s).JOBIDLEN) - job.size(), '0');
    PRTD.JobID = job;
    dataArguments(s).JOBFIELD = job;
    return true;
}

// Fills on the right, so "4010" at length 6 becomes "401000". A blank account stays blank, and a
// length of 0 turns the filling off.
std::string CompleteAccountNumber(std::string_view typed, int length)
{
    std::string account = clip(typed);
    if (!account.empty() && length > 0 && account.size() < std::size_t(length))
        account.append(std::size_t(length) - account.size(), '0');
    return account;
}

void CompleteAccountEntry(Session& s)
{
    auto& PRTD = s.buffer<PRTIMDET>();
    PRTD.GLAccount = CompleteAccountNumber(PRTD.GLAccount.view(), 0);
}

// Turns the typed number into a CODID by searching the job's change orders for an item with the
// line's cost code. That is why it needs a job first, and a cost code before it can search.
LineFollowUps CompleteChangeOrderEntry(Session& s, LineDescriptions& d)
{
    auto& PRTD = s.buffer<PRTIMDET>();
    if (PRTD.ChangeOrder.empty()) {
        PRTD.CODID = 0;
        d.changeOrder.clear();
        return {};
    }
    if (PRTD.JobID.empty()) {
        message(s, "Please select a job before entering a change order.", "No Job Selected", Icon::Exclamation);
        return {};
    }
    // Without a cost code the number alone cannot settle on an item, so the user picks one and the
    // pick sets the line's codes itself.
    if (PRTD.CostCode.empty()) {
        PickLineChangeOrder(s, d);
        return {};
    }
    std::uint32_t found = 0;
    Alias<JCCOH> order(s);
    order.JobID = PRTD.JobID;
    setAt(order, COH::KEYJOBID);
    // Reading starts at the job's first order and must stop when the job changes, since the next
    // rows belong to other jobs. The inner loop does the same with COID.
    while (next(order) == err::None && order.JobID == PRTD.JobID) {
        if (!(order.ChangeOrder == PRTD.ChangeOrder))
            continue;
        Alias<JCCOD> item(s);
        item.COID = order.COID;
        setAt(item, COD::KEYCOID);
        while (next(item) == err::None && item.COID == order.COID)
            if (item.CostCode == PRTD.CostCode) {
                found = static_cast<std::uint32_t>(item.CODID);  // a later change order of that number wins
                break;
            }
    }
    if (found == 0) {
        message(s, "No change orders were found for cost code " + PRTD.CostCode.str() + ".", "Not Found",
                Icon::Exclamation);
        PRTD.ChangeOrder.clear();
        PRTD.CODID = 0;
        return {};
    }
    PRTD.CODID = found;
    return LookupLineChangeOrder(s, d);
}

// Returns true only when a change order was picked; otherwise the line is left as it was.
bool PickLineChangeOrder(Session& s, LineDescriptions& d)
{
    auto& PRTD = s.buffer<PRTIMDET>();
    if (PRTD.JobID.empty()) {
        message(s, "Please select a job before entering a change order.", "No Job Selected", Icon::Exclamation);
        return false;
    }
    DataArguments& args = dataArguments(s);
    // The shared arguments work both ways: TEST takes the current CODID in and brings the picked
    // one back, 0 meaning no pick, while JOBFIELD takes the job in and brings back the change
    // order number.
    args.TEST = static_cast<long>(PRTD.CODID);
    args.JOBFIELD = PRTD.JobID.str();
    s.GLOBALREQUEST = SelectRecord;
    callProcedure(s, "LOOKUPCHANGEORDER@F");
    if (args.TEST == 0)
        return false;
    PRTD.CODID = static_cast<std::uint32_t>(args.TEST);
    PRTD.ChangeOrder = args.JOBFIELD;
    PRTD.CostCode = s.REPORTFILTER;
    // Both lookups read the codes just stored in the line, so they have to follow the assignments.
    LookupLineCostCode(s, d);
    LookupLineChangeOrder(s, d);
    return true;
}

// Settles the change order again once the cost code is known. A CODID waiting in TEST is kept only
// if its item has the line's cost code; otherwise the line ends with CODID 0.
LineFollowUps ChangeOrderAfterCostCode(Session& s, LineDescriptions& d)
{
    auto& PRTD = s.buffer<PRTIMDET>();
    DataArguments& args = dataArguments(s);
    std::uint32_t picked = 0;
    if (args.TEST != 0) {
        Alias<JCCOD> item(s);
        item.CODID = static_cast<std::int32_t>(args.TEST);
        if (get(item, COD::KEYCODID) == err::None && item.CostCode == PRTD.CostCode)
            picked = static_cast<std::uint32_t>(args.TEST);
        // Cleared whether or not it matched, so that one pick cannot be applied to a later line.
        args.TEST = 0;
    }
    PRTD.CODID = picked;
    // Blanked so that the lookup fills in the number belonging to the new CODID instead of keeping
    // the old one.
    PRTD.ChangeOrder.clear();
    return LookupLineChangeOrder(s, d);
}

} // namespace tespr
