// The rate and default rules of a timesheet line, written once for every line form; a form's own copy of a
// rule is a LineRuleVariant flag, not a second routine.
#include <algorithm>

#include "platform/data/Records.h"
#include "platform/session/Session.h"
#include "setup/taxtables/TaxTables.h"
#include "suite/tesdata/JCCOST.h"
#include "suite/tesdata/JCHEADER.h"
#include "suite/tesdata/JCPIECE.h"
#include "suite/tesdata/JCWAGE.h"
#include "suite/tesdata/PRCERT.h"
#include "suite/tesdata/PREMP.h"
#include "suite/tesdata/PROTHER.h"
#include "suite/tesdata/PRSHIFT.h"
#include "suite/tesdata/PRTIMDET.h"
#include "suite/tesdata/PRTIMHD.h"
#include "suite/tesdata/PRUNTABL.h"
#include "suite/tesdata/SYSTEMS.h"
#include "time/lines/TimesheetLines.h"

namespace tespr {

namespace lineVariant {
// The starting point: the other variants name only the flags in which they depart from these
// defaults.
LineRuleVariant daily() { return {}; }
// With readCostCode off, ApplyCostCodeDefaults works from whatever row the JCCOST buffer holds, so
// the caller must have read the line's cost code beforehand. The same goes for job().
LineRuleVariant salary()
{
    LineRuleVariant v;
    v.applyShift = false;
    v.readCostCode = false;
    v.piecework = false;
    return v;
}
LineRuleVariant job()
{
    LineRuleVariant v;
    v.setEmployeeId = false;
    v.setCertified = false;
    v.zeroMissingStateRates = false;
    // The employee's unemployment state is then copied and its rates read even when the line
    // already has that state.
    v.unempOnlyWhenChanged = false;
    v.readCostCode = false;
    v.piecework = false;
    v.skipBlankStateLookups = true;
    v.regularRateFactor = false;
    return v;
}
// Here blanking the craft puts the employee's rates and fringe table back. The premium floor is
// off only for job wages; craft rates may still raise the premium.
LineRuleVariant taxCodes()
{
    LineRuleVariant v;
    v.costCodeFringe = false;
    v.prevailingPremium = false;
    v.blankCraftRestores = true;
    v.skipBlankStateLookups = true;
    return v;
}
// The prevailing floor still raises the rates, but the line's fringe table is left alone.
LineRuleVariant equipment()
{
    LineRuleVariant v;
    v.costCodeFringe = false;
    v.setFringeTable = false;
    return v;
}
LineRuleVariant grid()
{
    LineRuleVariant v;
    v.setEmployeeId = false;
    v.copyPremiumRate = true;
    // Applies the fringe table's rates after the employee's defaults, and again if the cost code
    // or the wage rate changed the table.
    v.fringeAroundDefaults = true;
    v.skipBlankStateLookups = true;   // a grid row's blank code or state reads nothing
    return v;
}
LineRuleVariant otherPay()
{
    LineRuleVariant v;
    v.applyShift = false;
    v.setCertified = false;
    v.piecework = false;
    // Codes named by the line's pay type stay in place of the employee's, and the pay type's
    // exemptions are applied.
    v.payTypeCodesWin = true;
    return v;
}
LineRuleVariant handCheck()
{
    LineRuleVariant v;
    // Employee defaults then copy the codes without their rates; the rates come only from a later
    // LookupStateRates.
    v.readStateRates = false;
    v.copyBillingCraft = false;
    v.costCodeDefaultsOnChange = false;
    return v;
}
} // namespace lineVariant

namespace {

bool pieceworkTimesheet(Session& s) { return s.buffer<PRTIMHD>().Piecework == 1; }

// The job buffer on the line's job; cleared when the job is not found, so that its flags read as off.
JCHEADER& lineJob(Session& s, const PRTIMDET& line)
{
    auto& JCH = s.buffer<JCHEADER>();
    if (!(JCH.JOBID == line.JobID.view()) || line.JobID.empty()) {
        clear(On<JCHEADER>(s));
        JCH.JOBID = line.JobID;
        if (line.JobID.empty() || get(s, JCH::KEYJOBID) != err::None) {
            clear(On<JCHEADER>(s));
            // The job goes back in after the clear, so the next call for the same missing job
            // finds a match and does not read the file again.
            JCH.JOBID = line.JobID;
        }
    }
    return JCH;
}

// The other-pay line's pay type; false when the line names none or one since removed.
bool linePayType(Session& s, const PRTIMDET& line, PROTHER& out)
{
    if (line.OtherPayID == 0)
        return false;
    Alias<PROTHER> p(s);
    clear(p);
    p.RECORDID = line.OtherPayID;
    if (get(p, PRO::KEYRECORDID) != err::None)
        return false;
    // Written only on success, so a caller that starts with an empty record still has one when
    // there is no pay type.
    out = p;
    return true;
}

// The pay-type form stores its "None" state as "No".
bool stateNamed(const Str<2>& state) { return !state.empty() && !(state == "No"); }

// The line routines read the state rates through the files' buffers, leaving them on the rows read.
constexpr StateRateRead routineRates{.fileBuffer = true};
constexpr StateRateRead routineRatesZeroed{.fileBuffer = true, .zeroWhenMissing = true};

// A prevailing rate is a floor under the line's rate: it raises the rate and never lowers it. The regular
// rate of a piecework timesheet is a rate per unit, which an hourly rate must not replace.
struct Floor {
    PRTIMDET& line;
    bool piecework;
    bool premiumAllowed;
    // Against a line rate of 18.50, a prevailing 22.00 gives 22.00 and a prevailing 15.00 leaves
    // 18.50. Applying the same floor twice changes nothing more.
    void apply(double regular, double overtime, double premium) const
    {
        if (!piecework)
            line.REGRATE = std::max<double>(line.REGRATE, regular);
        line.OVTRATE = std::max<double>(line.OVTRATE, overtime);
        if (premiumAllowed)
            line.PREMIUMRATE = std::max<double>(line.PREMIUMRATE, premium);
    }
};

// On success the PRUNTABL buffer stays on the row found, and the caller takes the table's number
// or rates from there. readUnionTable works the same way.
bool readUnionTableOfJobCraft(Session& s, const PRTIMDET& line)
{
    auto& UT = s.buffer<PRUNTABL>();
    clear(On<PRUNTABL>(s));
    UT.JobID = line.JobID;
    UT.CertID = line.CertID;
    return get(s, PRUT::KEYJOBCERT) == err::None;
}

bool readUnionTable(Session& s, UShort id)
{
    auto& UT = s.buffer<PRUNTABL>();
    UT.TABLEID = id;
    return get(s, PRUT::KEYTABLEID) == err::None;
}

// Source 'J' takes the floor from the job's wage rate for the craft and then from the cost code's
// fringe table; 'C' takes it from the craft itself. Returns true only when the wage rate's own
// fringe table was put on the line, not when the table came from the cost code.
bool prevailing(Session& s, PRTIMDET& line, const LineRuleVariant& v, char source)
{
    const auto& PRE = s.buffer<PREMP>();
    const auto& JCH = lineJob(s, line);
    // The job's NoPremium blocks the premium floor for either source; the variant can block it
    // only for job wages.
    const Floor floor{line, pieceworkTimesheet(s), (v.prevailingPremium || source != 'J') && JCH.NoPremium == 0};
    bool fringeSet = false;
    if (source == 'J') {
        if (!line.CertID.empty()) {
            auto& W = s.buffer<JCWAGE>();
            W.JOBID = line.JobID;
            W.CERTID = line.CertID;
            if (get(s, JCW::KEYJOBCERT) == err::None) {
                floor.apply(W.REGULARRATE, W.OVERTIMERATE, W.PREMIUMRATE);
                // Whether the wage rate names the fringe table is asked even when the table is left as it
                // is, since then the cost code's table does not apply either.
                if (v.setFringeTable || v.costCodeFringe) {
                    // "J" means the table is the one kept for this job and craft; otherwise the
                    // wage rate gives the table number directly, and 0 names none.
                    if (W.FRINGESOURCE == "J") {
                        if (readUnionTableOfJobCraft(s, line)) {
                            if (v.setFringeTable)
                                line.FRTable = s.buffer<PRUNTABL>().TABLEID;
                            fringeSet = true;
                        }
                    } else if (W.FRINGETABLE != 0) {
                        if (v.setFringeTable)
                            line.FRTable = UShort(W.FRINGETABLE);
                        fringeSet = true;
                    }
                }
            }
        } else if (v.blankCraftRestores) {
            // These are plain assignments that may lower a rate, so they come before the cost
            // code's floor, which can then raise the result.
            line.REGRATE = PRE.RegularRate;
            line.OVTRATE = PRE.OvertimeRate;
            line.FRTable = PRE.DefaultUnion;
        }
        const auto& JCC = s.buffer<JCCOST>();
        // The JCCOST buffer may still be on another line's cost code, whose floor must not reach
        // this line, so both job and code are compared.
        const bool lineCostCode = !line.CostCode.empty() && JCC.JOBID == line.JobID.view() &&
                                  JCC.COSTCODE == line.CostCode.view();
        if (v.costCodeFringe && !fringeSet && lineCostCode && JCC.FRINGETABLE != 0 &&
            readUnionTable(s, UShort(JCC.FRINGETABLE))) {
            const auto& UT = s.buffer<PRUNTABL>();
            if (v.setFringeTable)
                line.FRTable = UT.TABLEID;
            floor.apply(UT.REGULARRATE, UT.OVERTIMERATE, UT.PremiumRate);
        }
    } else if (source == 'C' && !line.CertID.empty()) {
        auto& C = s.buffer<PRCERT>();
        C.CertifiedID = line.CertID;
        if (get(s, PRC::KEYCERTIFIEDID) == err::None)
            floor.apply(C.REGULARRATE, C.OVERTIMERATE, C.PREMIUMRATE);
    }
    return fringeSet && v.setFringeTable;
}

} // namespace

void LookupCompensationRates(Session& s, PRTIMDET& line, const LineRuleVariant& v)
{
    // Code and state are needed together. If either is blank the line's present rates stay, so a
    // caller that blanks a code must zero its rates itself.
    if (v.skipBlankStateLookups && (line.WCID.empty() || line.WCState.empty()))
        return;
    readCompensationRates(s, line, routineRates);
}

void LookupLiabilityRates(Session& s, PRTIMDET& line, const LineRuleVariant& v)
{
    if (v.skipBlankStateLookups && (line.LiabID.empty() || line.LBState.empty()))
        return;
    readLiabilityRates(s, line, routineRates);
}

void LookupUnemploymentRates(Session& s, PRTIMDET& line, const LineRuleVariant& v)
{
    if (v.skipBlankStateLookups && line.UnempState.empty())
        return;
    readUnemploymentRates(s, line, line.UnempState, routineRates);
}

void LookupStateRates(Session& s, PRTIMDET& line, const LineRuleVariant& v)
{
    LookupCompensationRates(s, line, v);
    LookupLiabilityRates(s, line, v);
    LookupUnemploymentRates(s, line, v);
}

// A type 4 pay type clears both pairs of codes, while the two exemption flags clear one pair each.
// Only codes and states are blanked here, not the rates on the line.
void ApplyPayTypeExemptions(PRTIMDET& line, const PROTHER& pro)
{
    const bool nonTaxable = pro.TIMESHEETTYPE == 4;
    if (nonTaxable || pro.EXEMPTWCOMP == 1) {
        line.WCID.clear();
        line.WCState.clear();
    }
    if (nonTaxable || pro.EXEMPTLIABILITY == 1) {
        line.LiabID.clear();
        line.LBState.clear();
    }
}

// Copies codes only; the rates belonging to them need a LookupStateRates afterwards.
void CopyEmployeeTaxCodes(const PREMP& e, PRTIMDET& line)
{
    line.WCID = e.WComp;
    line.WCState = e.WCompState;
    line.LiabID = e.Liability;
    line.LBState = e.LBState;
    line.UnempState = e.UnempState;
    line.State = e.TaxState;
    line.Locality = e.DefaultLocality1;
    line.Locality2 = e.DefaultLocality2;
    line.FRTable = e.DefaultUnion;
}

// Puts the employee's codes and rates on the line from the PREMP buffer, which must already be on
// the line's employee. Rates are replaced, not floored, so any prevailing wage has to be applied
// after this.
void ApplyEmployeeLineDefaults(Session& s, PRTIMDET& line, const LineRuleVariant& v)
{
    const auto& PRE = s.buffer<PREMP>();
    const StateRateRead missing = v.zeroMissingStateRates ? routineRatesZeroed : routineRates;
    // Where the other-pay line's pay type names a code, the employee's does not replace it.
    PROTHER pro{};
    const bool payType = v.payTypeCodesWin && linePayType(s, line, pro);
    // True when the employee's value should be used: there is no pay type to respect, or it leaves
    // that code blank.
    auto mine = [&](bool payTypeHasIt) { return !payType || !payTypeHasIt; };
    if (mine(!pro.WCompCode.empty()))
        line.WCID = PRE.WComp;
    if (mine(stateNamed(pro.WCSTATE)))
        line.WCState = PRE.WCompState;
    // Read after both the code and the state are settled, whether they came from the employee or
    // the pay type.
    if (v.readStateRates)
        readCompensationRates(s, line, missing);
    if (mine(!pro.LiabCode.empty()))
        line.LiabID = PRE.Liability;
    if (mine(stateNamed(pro.LBSTATE)))
        line.LBState = PRE.LBState;
    if (v.readStateRates)
        readLiabilityRates(s, line, missing);
    if (mine(stateNamed(pro.UNEMPSTATE)) &&
        (!v.unempOnlyWhenChanged || !(line.UnempState == PRE.UnempState.view()))) {
        line.UnempState = PRE.UnempState;
        if (v.readStateRates)
            readUnemploymentRates(s, line, line.UnempState, missing);
    }
    if (mine(stateNamed(pro.TAXSTATE)))
        line.State = PRE.TaxState;
    if (mine(!pro.Locality1.empty()))
        line.Locality = PRE.DefaultLocality1;
    if (mine(!pro.Locality2.empty()))
        line.Locality2 = PRE.DefaultLocality2;
    if (mine(pro.FRINGETABLE != 0))
        line.FRTable = PRE.DefaultUnion;
    line.REGRATE = PRE.RegularRate;
    line.OVTRATE = PRE.OvertimeRate;
    if (v.copyPremiumRate)
        line.PREMIUMRATE = PRE.PremiumRate;
    if (v.setEmployeeId)
        line.EMPLOYEEID = PRE.EmployeeID;
    if (v.copyBillingCraft)
        line.BillingCraftCode = PRE.BillingCraftCode;
    if (v.setCertified && !timesheetModule(s).ignoreDefaultCertified)
        line.CertID = PRE.Certified;
    // Comes after the rates above because it overwrites them, the premium rate included, even
    // where copyPremiumRate is off.
    if (v.applyShift && records<PRSHIFT>(s) > 0) {
        line.Shift = PRE.Shift;
        ApplyShiftDifferential(s, line);
    }
    // Runs last, since the employee's codes copied above would otherwise fill in what the pay type
    // exempts.
    if (payType)
        ApplyPayTypeExemptions(line, pro);
}

// Type 0 adds an amount, type 1 adds a percentage and type 2 gives the rates themselves. A blank
// or unknown shift brings back the employee's plain rates, so removing a shift undoes it.
void ApplyShiftDifferential(Session& s, PRTIMDET& line)
{
    const auto& PRE = s.buffer<PREMP>();
    auto& SH = s.buffer<PRSHIFT>();
    SH.ShiftID = line.Shift;
    if (line.Shift.empty() || get(s, PRSH::KEYSHIFTID) != err::None) {
        line.REGRATE = PRE.RegularRate;
        line.OVTRATE = PRE.OvertimeRate;
        line.PREMIUMRATE = PRE.PremiumRate;
        return;
    }
    // Always from the employee's rates, so that a shift applied twice gives what it gives once.
    auto shifted = [&](double employeeRate, Real& lineRate, const Decimal& amount) {
        // An employee without such a rate gets no differential on it, and the line keeps the rate
        // it had.
        if (employeeRate == 0)
            return;
        // From an employee rate of 20.00, an amount of 1.50 gives 21.50 and a PERCENT of 10 gives
        // 20.00 * 110 / 100 = 22.00.
        lineRate = SH.TYPE == 0 ? employeeRate + amount.toDouble() : employeeRate * (SH.PERCENT + 100) / 100;
    };
    switch (SH.TYPE) {
    case 0:
    case 1:
        shifted(PRE.RegularRate, line.REGRATE, SH.REGULARAMOUNT);
        shifted(PRE.OvertimeRate, line.OVTRATE, SH.OVERTIMEAMOUNT);
        shifted(PRE.PremiumRate, line.PREMIUMRATE, SH.PREMIUMAMOUNT);
        break;
    case 2:
        line.REGRATE = SH.REGULARAMOUNT.value().toDouble();
        line.OVTRATE = SH.OVERTIMEAMOUNT.value().toDouble();
        line.PREMIUMRATE = SH.PREMIUMAMOUNT.value().toDouble();
        break;
    default:
        break;
    }
}

bool ApplyPrevailingRates(Session& s, PRTIMDET& line, const LineRuleVariant& v)
{
    return prevailing(s, line, v, timesheetModule(s).prevailingWageSource);
}

void ApplyLineShift(Session& s, PRTIMDET& line, const LineRuleVariant& v, bool piecework)
{
    // Saved because the shift replaces REGRATE with an hourly rate; on piecework the rate per unit
    // is put back at the end.
    const Real unitRate = line.REGRATE;
    ApplyShiftDifferential(s, line);
    // The differential starts from the employee's rates, which may be under the prevailing wage of the
    // line's job and craft: the floor the cost code gave the line holds after the shift too.
    auto& JCC = s.buffer<JCCOST>();
    // The floor ignores a JCCOST row that is not the line's, so the buffer is first brought to the
    // line's cost code.
    if (!line.CostCode.empty() && !(JCC.JOBID == line.JobID.view() && JCC.COSTCODE == line.CostCode.view())) {
        clear(On<JCCOST>(s));
        JCC.JOBID = line.JobID;
        JCC.COSTCODE = line.CostCode;
        get(s, JCC::KEYJOBCODETYPE);
    }
    // Only the rates may move here: the line keeps its fringe table, and a blank craft must not
    // put the employee's rates back over the shifted ones.
    LineRuleVariant floorOnly = v;
    floorOnly.setFringeTable = false;
    floorOnly.blankCraftRestores = false;
    prevailing(s, line, floorOnly, timesheetModule(s).prevailingWageSource);
    if (piecework)
        line.REGRATE = unitRate;
}

void ApplyEquipmentCraftRates(Session& s, PRTIMDET& line, const std::string& craft)
{
    // Stored before the rates are looked up, because the craft is read from the line.
    line.CertID = craft;
    // The equipment rule reads the company's source itself, as the equipment windows open without the
    // timesheet form's copy.
    Alias<SYSTEMS> sys(s);
    clear(sys);
    setStored(On<SYSTEMS>(sys));
    // Only a setting of 1 selects craft rates; another value, or no SYSTEMS row, falls back to job
    // wages.
    const char source = next(sys) == err::None && sys.PAYRATEDEFAULT == 1 ? 'C' : 'J';
    prevailing(s, line, lineVariant::equipment(), source);
}

// Acts only when the table's regular rate is higher. A line at 20.00 and 30.00 with a table at
// 22.00 and 28.00 becomes 22.00 and 30.00; with a table at 20.00 and 33.00 nothing changes,
// overtime included.
void ApplyFringeTableRates(Session& s, PRTIMDET& line)
{
    if (line.FRTable == 0 || !readUnionTable(s, line.FRTable))
        return;
    const auto& UT = s.buffer<PRUNTABL>();
    if (pieceworkTimesheet(s) || !(UT.REGULARRATE > line.REGRATE))
        return;
    line.REGRATE = UT.REGULARRATE;
    // The table's overtime rate comes with its regular rate but never lowers the line's.
    line.OVTRATE = std::max<double>(line.OVTRATE, UT.OVERTIMERATE);
}

// Needs the JCCOST and PREMP buffers on the line's cost code and employee. The employee's own
// piece rate for that cost code comes first, then the cost code's general one; with neither,
// REGRATE stays.
void LookupPieceworkRate(Session& s, PRTIMDET& line, std::string* unitText)
{
    const auto& JCC = s.buffer<JCCOST>();
    if (unitText)
        *unitText = JCC.UNITOFMEASURE.str();
    auto& P = s.buffer<JCPIECE>();
    P.JOBCOSTID = JCC.RECORDID;
    P.EMPLOYEEID = s.buffer<PREMP>().EmployeeID;
    if (get(s, JCPW::KEYJOBEMPLOYEE) == err::None)
        line.REGRATE = P.PIECERATE;
    else if (!JCC.PIECERATE.isZero())
        line.REGRATE = JCC.PIECERATE.value().toDouble();
}

// Builds the line in layers: employee defaults, then the cost code, the prevailing floor, and the
// job's states and localities. Each layer may replace the one before, so the order matters. A cost
// code not found returns false with the line untouched.
bool ApplyCostCodeDefaults(Session& s, PRTIMDET& line, const LineRuleVariant& v, std::string* unitText)
{
    auto& JCC = s.buffer<JCCOST>();
    if (v.readCostCode) {
        clear(On<JCCOST>(s));
        JCC.JOBID = line.JobID;
        JCC.COSTCODE = line.CostCode;
        if (get(s, JCC::KEYJOBCODETYPE) != err::None)
            return false;
    }
    const auto& PRE = s.buffer<PREMP>();
    // Taken before the employee defaults reset the table, so the later comparison is with the
    // table the line came in with.
    const UShort fringeBefore = line.FRTable;
    ApplyEmployeeLineDefaults(s, line, v);
    if (v.fringeAroundDefaults)
        ApplyFringeTableRates(s, line);
    const auto& JCH = lineJob(s, line);
    if (JCH.NoWorkComp == 1) {
        line.WCID.clear();
        line.WCState.clear();
        line.LiabID.clear();
        line.LBState.clear();
        // Zeroed here because the lookups at the end may skip a blank code, which would leave the
        // old rates on the line.
        line.WCEMPLRRATE = line.WCEMPLERATE = line.LBEMPLRRATE = line.LBEMPLERATE = 0;
    } else {
        // An employee exempt from workers' compensation keeps their own code, and further down
        // their own state too; liability has no such exception.
        if (!JCC.WCID.empty() && PRE.WCExempt == 0)
            line.WCID = JCC.WCID;
        if (!JCC.LIABID.empty())
            line.LiabID = JCC.LIABID;
    }
    if (v.piecework && pieceworkTimesheet(s))
        LookupPieceworkRate(s, line, unitText);
    // Must come before the prevailing rates, which are found by the line's craft. On a job that is
    // not certified the craft stays as the defaults left it.
    if (JCH.CertifiedJob == 1)
        line.CertID = JCC.CERTID.empty() ? PRE.Certified.view() : JCC.CERTID.view();
    // Set ahead of the prevailing rates so that a table named by the wage rate can still replace
    // it.
    if (JCC.FRINGETABLE != 0)
        line.FRTable = UShort(JCC.FRINGETABLE);
    ApplyPrevailingRates(s, line, v);
    if (v.fringeAroundDefaults && line.FRTable != fringeBefore)
        ApplyFringeTableRates(s, line);
    // For these fields the job's value wins and the employee's fills in for a blank one.
    // NoLocalOverride keeps the localities the defaults chose.
    line.State = JCH.TaxState.empty() ? PRE.TaxState.view() : JCH.TaxState.view();
    line.UnempState = JCH.UnempState.empty() ? PRE.UnempState.view() : JCH.UnempState.view();
    line.WCState = !JCH.WCState.empty() && PRE.WCExempt == 0 ? JCH.WCState.view() : PRE.WCompState.view();
    line.LBState = JCH.LBState.empty() ? PRE.LBState.view() : JCH.LBState.view();
    if (PRE.NoLocalOverride == 0) {
        line.Locality = JCH.Locality1.empty() ? PRE.DefaultLocality1.view() : JCH.Locality1.view();
        line.Locality2 = JCH.Locality2.empty() ? PRE.DefaultLocality2.view() : JCH.Locality2.view();
    }
    PROTHER pro{};
    // Applied a second time because the cost code and job have just refilled codes and states, and
    // before the lookup so that exempt codes are already blank.
    if (v.payTypeCodesWin && linePayType(s, line, pro))
        ApplyPayTypeExemptions(line, pro);
    LookupStateRates(s, line, v);
    return true;
}

// Each kind is rounded to the cent by itself: 7.5 hours at 13.333 is 99.9975 and becomes 100.00.
// Run it again after a change of hours or rates, as nothing here tracks them.
void ComputeLineEarnings(PRTIMDET& line)
{
    line.RegEarnings = lineMoney(line.REGHOURS, line.REGRATE);
    line.OvtEarnings = lineMoney(line.OVTHOURS, line.OVTRATE);
    line.PremiumEarnings = lineMoney(line.PREMIUMHOURS, line.PREMIUMRATE);
}

} // namespace tespr

namespace tespr {

namespace {

Decimal fieldValue(const PRTIMDET& line, LineField f)
{
    switch (f) {
    case LineField::RegularRate: return Decimal::fromDouble(line.REGRATE, 2);
    case LineField::OvertimeRate: return Decimal::fromDouble(line.OVTRATE, 2);
    case LineField::PremiumRate: return Decimal::fromDouble(line.PREMIUMRATE, 2);
    case LineField::RegularHours: return line.REGHOURS;
    case LineField::OvertimeHours: return line.OVTHOURS;
    case LineField::PremiumHours: return line.PREMIUMHOURS;
    }
    return Decimal(0);
}

} // namespace

// First half of a pair: the old value has to be taken before the user types, so that
// AdjustTimesheetTotals can take out exactly what was counted.
void SelectTimesheetTotalsField(Session& s, const PRTIMDET& line, LineField f)
{
    auto& m = timesheetModule(s);
    m.valueAtSelection = fieldValue(line, f);
    m.fieldSelected = true;
}

void AdjustTimesheetTotals(Session& s, const PRTIMDET& line, LineField f)
{
    auto& m = timesheetModule(s);
    // Without a selection there is no old value to take out. The selection is used up below, so a
    // second call for the same edit does not count it twice.
    if (!m.fieldSelected)
        return;
    m.fieldSelected = false;
    if (!m.totals)
        return;
    TimesheetTotals& t = *m.totals;
    const Decimal old = m.valueAtSelection;
    // Swaps the old share for the new one instead of adding up all lines again. Going from 8 to 10
    // hours at 20.00 adds 2 hours and changes gross pay by -160.00 + 200.00.
    auto hours = [&](Decimal& total, const Decimal& now, double rate) {
        total = total - old + now;
        t.GTGROSSPAY = t.GTGROSSPAY - lineMoney(old, rate) + lineMoney(now, rate);
    };
    // A rate moves gross pay only: 8 hours going from 20.00 to 22.00 add 176.00 - 160.00 = 16.00,
    // and the hour totals stay.
    auto rate = [&](const Decimal& h, double now) {
        t.GTGROSSPAY = t.GTGROSSPAY - lineMoney(h, old.toDouble()) + lineMoney(h, now);
    };
    switch (f) {
    case LineField::RegularHours: hours(t.GTREGHOURS, line.REGHOURS, line.REGRATE); break;
    case LineField::OvertimeHours: hours(t.GTOVTHOURS, line.OVTHOURS, line.OVTRATE); break;
    case LineField::PremiumHours: hours(t.GTPREMIUMHOURS, line.PREMIUMHOURS, line.PREMIUMRATE); break;
    case LineField::RegularRate: rate(line.REGHOURS, line.REGRATE); break;
    case LineField::OvertimeRate: rate(line.OVTHOURS, line.OVTRATE); break;
    case LineField::PremiumRate: rate(line.PREMIUMHOURS, line.PREMIUMRATE); break;
    }
}

} // namespace tespr
