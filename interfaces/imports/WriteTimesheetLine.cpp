// One imported record written as a timesheet line: the record's values, the employee's rates and codes where
// the record gives none, other pay and tips, and then the line library's own rules for the cost code's
// defaults, prevailing rates, equipment use and state rates, as a line entered by hand gets them.
#include "interfaces/imports/ImportRun.h"

#include "platform/data/Records.h"
#include "platform/runtime/Strings.h"
#include "platform/session/Session.h"
#include "suite/tesdata/EQHEADER.h"
#include "suite/tesdata/JCCOST.h"
#include "suite/tesdata/JCHEADER.h"
#include "suite/tesdata/PREMP.h"
#include "suite/tesdata/PROTHER.h"
#include "suite/tesdata/PRTIMDET.h"
#include "suite/tesdata/PRTIMHD.h"
#include "suite/tesdata/SYSTEMS.h"
#include "time/lines/TimesheetLines.h"

namespace tespr {

namespace {

double rateOf(const Decimal& d) { return d.toDouble(); }

// The line library's state rates for the line's codes; a set of codes met before in the run takes the rates
// the library gave it then.
void stateRates(Session& s, PRTIMDET& line, ImportLineRun& run)
{
    double* rates[6] = {&line.WCEMPLRRATE, &line.WCEMPLERATE, &line.LBEMPLRRATE,
                        &line.LBEMPLERATE, &line.UnempEmplrRate, &line.UnempEmpleRate};
    std::string key;
    for (std::string_view code : {line.WCID.view(), line.WCState.view(), line.LiabID.view(), line.LBState.view(),
                                  line.UnempState.view()}) {
        key.append(code);
        key += '\n';
    }
    // The rates the line holds before go into the key: a code not on file leaves them as they were.
    for (const double* r : rates)
        key.append(reinterpret_cast<const char*>(r), sizeof(double));
    if (auto known = run.stateRates.find(key); known != run.stateRates.end()) {
        for (std::size_t i = 0; i < 6; ++i)
            *rates[i] = known->second[i];
        return;
    }
    LookupStateRates(s, line, lineVariant::daily());
    auto& found = run.stateRates[key];
    for (std::size_t i = 0; i < 6; ++i)
        found[i] = *rates[i];
}

} // namespace

int WriteTimesheetLine(Session& s, ImportRecord& q, const TimesheetPreview& preview, std::uint16_t batch,
                       ImportLineRun& run)
{
    const auto& PRE = s.buffer<PREMP>();
    const auto& PRTH = s.buffer<PRTIMHD>();
    const bool piecework = PRTH.Piecework == 1;
    auto& line = s.buffer<PRTIMDET>();
    clear(On<PRTIMDET>(s));
    line.TIMESHEETID = Long(PRTH.TimesheetID);
    line.EMPLOYEEID = q.IQEMPLOYEEID;
    line.BatchID = batch;
    line.REGHOURS = q.IQREGHRS;
    line.OVTHOURS = q.IQOVTHRS;
    line.PREMIUMHOURS = q.IQPREMHRS;
    const int type = int(val(clip(q.IQTTYPE)).toInt());
    line.RecordType = Byte(type == 0 ? 1 : type);
    if (!piecework) {
        line.REGRATE = q.IQREGRATE.isZero() ? PRE.RegularRate : rateOf(q.IQREGRATE);
        line.OVTRATE = q.IQOVTRATE.isZero() ? PRE.OvertimeRate : rateOf(q.IQOVTRATE);
        line.PREMIUMRATE = q.IQPREMRATE.isZero() ? PRE.PremiumRate : rateOf(q.IQPREMRATE);
    }
    // The employee's codes, then the record's where it names them.
    CopyEmployeeTaxCodes(PRE, line);
    line.CertID = PRE.Certified;
    auto recordCodes = [&] {
        if (!q.IQCERTID.empty()) line.CertID = q.IQCERTID;
        if (!q.IQWCID.empty()) line.WCID = cutTo(q.IQWCID, 8);
        if (!q.IQWCSTATE.empty()) line.WCState = q.IQWCSTATE;
        if (!q.IQLBID.empty()) line.LiabID = cutTo(q.IQLBID, 8);
        if (!q.IQLBSTATE.empty()) line.LBState = q.IQLBSTATE;
        if (q.IQFRINGETABLE != 0) line.FRTable = UShort(q.IQFRINGETABLE);
    };
    recordCodes();
    if (!q.IQSTATE.empty()) line.State = q.IQSTATE;
    if (!q.IQUNEMPSTATE.empty()) line.UnempState = q.IQUNEMPSTATE;
    if (!q.IQLOCAL1.empty()) line.Locality = q.IQLOCAL1;
    if (!q.IQLOCAL2.empty()) line.Locality2 = q.IQLOCAL2;

    auto earnings = [&](Decimal& earned, const Decimal& hours, double rate) {
        if (!hours.isZero() && earned.isZero())
            earned = lineMoney(hours, rate);
    };
    earnings(q.IQREGEARN, q.IQREGHRS, line.REGRATE);
    earnings(q.IQOVTEARN, q.IQOVTHRS, line.OVTRATE);
    earnings(q.IQPREMEARN, q.IQPREMHRS, line.PREMIUMRATE);
    line.RegEarnings = q.IQREGEARN;
    line.OvtEarnings = q.IQOVTEARN;
    line.PremiumEarnings = q.IQPREMEARN;
    line.AMOUNT = q.IQSALARYAMOUNT;
    line.FEDWITHHOLDINGAMOUNT = q.IQFEDTAX;
    line.STATEWITHHOLDINGAMOUNT = q.IQSTATETAX;

    auto takeKind = [&](const PROTHER& pro) {
        line.OtherPayID = pro.RECORDID;
        line.Description = cutTo(pro.Description.view(), 30);
        line.NOSTANDARDDEDUCTIONS = pro.NODEDUCTIONS;
        line.NOFRINGES = pro.NOFRINGES;
        line.NOVACATION = pro.NOVACATION;
        line.NOSICKPAY = pro.NOSICKPAY;
        line.NOPENSION = pro.NOPENSION;
        line.SPECIALTYPE = pro.SPECIALTYPE.empty() ? Byte(0) : Byte(pro.SPECIALTYPE.str()[0]);
    };
    if (q.IQOTHERPAY != 0) {
        Alias<PROTHER> pro(s);
        pro.RECORDID = q.IQOTHERPAY;
        if (get(pro, PRO::KEYRECORDID) == err::None)
            takeKind(pro);
    } else if (line.RecordType == 3 || line.RecordType == 4) {
        const char* name = line.RecordType == 3 ? "Taxable Other Pay" : "Non-Taxable Other Pay";
        Alias<PROTHER> pro(s);
        pro.Description = name;
        if (get(pro, PRO::KEYDESCRIPTION) == err::None) {
            takeKind(pro);
            line.SPECIALTYPE = Byte('N');
        } else {
            line.SPECIALTYPE = Byte('N');
        }
    }
    // Tip rows carry their kind's id; a record without other pay is never taken for one when a kind is missing.
    if (q.IQOTHERPAY != 0 && q.IQOTHERPAY == preview.reportedTipsID && !q.IQREPORTEDTIPS.isZero()) {
        line.TIPS = q.IQREPORTEDTIPS;
        line.RecordType = 3;
        line.Description = "Reported Tips";
    } else if (q.IQOTHERPAY != 0 && q.IQOTHERPAY == preview.retainedTipsID && !q.IQRETAINEDTIPS.isZero()) {
        line.AMOUNT = q.IQRETAINEDTIPS;
        line.RecordType = 3;
        line.Description = "Retained Tips";
    }

    switch (q.IQDTYPE) {
    case 1: {
        line.JobID = q.IQJOBID;
        line.CostCode = q.IQCOSTCODE;
        line.DETAILTYPE = "Job";
        // The line library's cost-code rules: the cost code's crafts and fringe table, the piece rate of a
        // piecework timesheet, the job's states and localities and the prevailing rates as a floor.
        if (!run.payRateDefault) {
            Alias<SYSTEMS> a(s);
            clear(a);
            setStored(On<SYSTEMS>(a));
            run.payRateDefault = next(a) == err::None ? int(a.PAYRATEDEFAULT) : 0;
        }
        timesheetModule(s).prevailingWageSource = *run.payRateDefault == 1 ? 'C' : 'J';
        const std::string localities[2] = {line.Locality.str(), line.Locality2.str()};
        const double rates[3] = {line.REGRATE, line.OVTRATE, line.PREMIUMRATE};
        if (ApplyCostCodeDefaults(s, line, lineVariant::daily())) {
            // What the record named stays: the cost code only fills the codes the record left open, and the
            // job's states replace the record's only where the job names one.
            recordCodes();
            if (!piecework) {
                line.REGRATE = rates[0];
                line.OVTRATE = rates[1];
                line.PREMIUMRATE = rates[2];
            }
            const auto& JCH = s.buffer<JCHEADER>();
            if (JCH.TaxState.empty() && !q.IQSTATE.empty()) line.State = q.IQSTATE;
            if (JCH.UnempState.empty() && !q.IQUNEMPSTATE.empty()) line.UnempState = q.IQUNEMPSTATE;
            if (JCH.WCState.empty() && !q.IQWCSTATE.empty()) line.WCState = q.IQWCSTATE;
            if (JCH.LBState.empty() && !q.IQLBSTATE.empty()) line.LBState = q.IQLBSTATE;
            if (PRE.NoLocalOverride == 1) {
                line.Locality = localities[0];
                line.Locality2 = localities[1];
            }
            if (!piecework && !line.CertID.empty())
                ApplyPrevailingRates(s, line, lineVariant::daily());
            if (!piecework) {
                if (!line.REGHOURS.isZero()) line.RegEarnings = lineMoney(line.REGHOURS, line.REGRATE);
                if (!line.OVTHOURS.isZero()) line.OvtEarnings = lineMoney(line.OVTHOURS, line.OVTRATE);
                if (!line.PREMIUMHOURS.isZero()) line.PremiumEarnings = lineMoney(line.PREMIUMHOURS, line.PREMIUMRATE);
            }
        }
        break;
    }
    case 3:
        line.EquipmentID = q.IQEQUIPMENT;
        line.CostCategory = q.IQCATEGORY;
        line.DETAILTYPE = "Equipment";
        break;
    default:
        line.GLAccount = q.IQGLACCOUNT;
        line.DETAILTYPE = "G/L Account";
        break;
    }

    if (!q.IQEQUIPMENTUSED.empty()) {
        Alias<EQHEADER> eq(s);
        eq.EquipmentID = q.IQEQUIPMENTUSED;
        if (get(eq, EQH::KEYEQUIPMENTID) == err::None) {
            line.EquipmentUsed = q.IQEQUIPMENTUSED;
            line.EQUIPMENTUNITS = line.REGHOURS.value() + line.OVTHOURS.value() + line.PREMIUMHOURS.value();
            line.EQUIPMENTRATE = eq.ChargeRate.value().toDouble();
            line.EQUIPMENTCHARGE = (line.EQUIPMENTUNITS.value() * eq.ChargeRate.value()).round(2);
            DefaultEquipmentDestination(s, line);
        }
    }
    stateRates(s, line, run);
    line.Date_ = q.IQDATE;
    return add(On<PRTIMDET>(s));
}

} // namespace tespr
