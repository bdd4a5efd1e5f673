// The time-off accrual edit of the employee form: the three rules of the PRE buffer into the accrual list,
// the list window, and the rules back into the buffer when the list closes with OK.
#include "employees/subrecords/SubRecords.h"
#include "platform/data/Records.h"
#include "platform/data/Session.h"
#include "platform/runtime/Clock.h"
#include "suite/tesdata/PREMP.h"
#include "suite/tesdata/SYSTEMS.h"

namespace tespr {

namespace {

// The fields of one kind's block in the employee record; the frequency is held with fewer digits for sick
// time and pension.
template <class Frequency>
struct AccrualBlock {
    Str<1>& type;
    double& earned;
    Date& date;
    Frequency& frequency;
    Str<10>& interval;
    double& rate;
    Byte& reset;
    Dec<15, 4>& limit;
    Dec<15, 2>& annualMax;
    Byte& calcOn;
    double& accrued;
    Dec<15, 2>& carryOver;
    Dec<15, 2>& maxCarryOver;
    Byte& limitType;
    Dec<7, 2>& wtdHours;
    Dec<15, 2>& wtdDollars;
    Dec<9, 2>& mtdHours;
    Dec<15, 2>& mtdDollars;
};

AccrualBlock<Dec<15, 2>> vacationBlock(PREMP& e)
{
    return {e.VacType, e.VacEarned, e.VACDATE, e.VacFrequency, e.VacInterval, e.VacRate, e.VACRESET,
            e.VACLIMIT, e.VacAnnualMax, e.VacCalcOnVacHours, e.VacHoursAccrued, e.VacCarryOver, e.VacMaxCarryOver,
            e.VacLimitType, e.WTDVacHours, e.WTDVacDollars, e.MTDVacHours, e.MTDVacDollars};
}
AccrualBlock<Dec<7, 2>> sickBlock(PREMP& e)
{
    return {e.SickType, e.SickEarned, e.SICKDATE, e.SickFrequency, e.SickInterval, e.SickRate, e.SICKRESET,
            e.SICKLIMIT, e.SickAnnualMax, e.SickCalcOnSickHours, e.SickHoursAccrued, e.SickCarryOver,
            e.SickMaxCarryOver, e.SickLimitType, e.WTDSickHours, e.WTDSickDollars, e.MTDSickHours, e.MTDSickDollars};
}
AccrualBlock<Dec<7, 2>> pensionBlock(PREMP& e)
{
    return {e.PenType, e.PenEarned, e.PENDATE, e.PenFrequency, e.PenInterval, e.PenRate, e.PENRESET,
            e.PENLIMIT, e.PenAnnualMax, e.PenCalcOnPenHours, e.PenHoursAccrued, e.PenCarryOver, e.PenMaxCarryOver,
            e.PenLimitType, e.WTDPenHours, e.WTDPenDollars, e.MTDPenHours, e.MTDPenDollars};
}

template <class F>
AccrualRow rowOf(const AccrualBlock<F>& b, std::string title, std::string kind)
{
    AccrualRow r;
    r.AQTYPE = std::move(title);
    r.AQREALTYPE = std::move(kind);
    // Readers elsewhere take every type other than 'H' as dollars; the load does the same.
    r.AQBASE = b.type == "H" ? "Hour" : "Dollar";
    r.AQEARNED = b.earned;
    r.AQRATE = b.rate;
    r.AQFREQUENCY = b.frequency;
    r.AQINTERVAL = b.interval.str();
    r.AQDATE = b.date;
    r.AQWTDHOURS = b.wtdHours;
    r.AQWTDDOLLARS = b.wtdDollars;
    r.AQMTDHOURS = b.mtdHours;
    r.AQMTDDOLLARS = b.mtdDollars;
    r.AQRESET = b.reset;
    r.AQLIMIT = b.limit.value().round(2);
    r.AQHOURSACCRUED = b.accrued;
    r.AQCARRYOVER = b.carryOver;
    r.AQMAXCARRYOVER = b.maxCarryOver;
    r.AQLIMITTYPE = b.limitType;
    r.AQANNUALMAX = b.annualMax;
    r.AQCALCONCALC = b.calcOn;
    r.AQDESCRIPTION = DescribeAccrualMethod(r.AQRATE, r.AQBASE, r.AQFREQUENCY, r.AQINTERVAL);
    return r;
}

// Tracking, minimum and the record's own year-to-date fields are not the windows' and stay as they are.
template <class F>
void storeRow(const AccrualBlock<F>& b, const AccrualRow& r)
{
    b.type = r.AQBASE.substr(0, 1);
    b.earned = r.AQEARNED;
    b.rate = r.AQRATE;
    b.frequency = r.AQFREQUENCY;
    b.interval = r.AQINTERVAL;
    b.date = r.AQDATE;
    b.wtdHours = r.AQWTDHOURS;
    b.wtdDollars = r.AQWTDDOLLARS;
    b.mtdHours = r.AQMTDHOURS;
    b.mtdDollars = r.AQMTDDOLLARS;
    b.reset = r.AQRESET;
    b.limit = r.AQLIMIT.round(2);
    b.accrued = r.AQHOURSACCRUED;
    b.carryOver = r.AQCARRYOVER;
    b.maxCarryOver = r.AQMAXCARRYOVER;
    b.limitType = r.AQLIMITTYPE;
    b.annualMax = r.AQANNUALMAX;
    b.calcOn = r.AQCALCONCALC;
}

} // namespace

AccrualModule& accrualModule(Session& s) { return s.slot<AccrualModule>(); }

void loadAccruals(Session& s)
{
    auto& PRE = s.buffer<PREMP>();
    auto& SYS = s.buffer<SYSTEMS>();
    if (SYS.COMPANYNAME.view().empty()) {
        clear(On<SYSTEMS>(s));
        setStored(On<SYSTEMS>(s));
        next(On<SYSTEMS>(s));
    }
    auto& m = accrualModule(s);
    m.AccrualQueue = {rowOf(vacationBlock(PRE), SYS.VacationTitle.str(), "Vacation"),
                      rowOf(sickBlock(PRE), SYS.SickTitle.str(), "Sick"),
                      rowOf(pensionBlock(PRE), SYS.PensionTitle.str(), "Pension")};
    // The taken figures per year belong to the year figures file; until its rows are read here, the year
    // list holds the current year alone, at the figures the rows start with.
    m.AccrualYearQueue = {AccrualYearRow{.AYQYEAR = s.clock().today().year()}};
    m.current = 0;
    m.AccrualsAccepted = false;
}

void storeAccruals(Session& s)
{
    auto& PRE = s.buffer<PREMP>();
    auto& q = accrualModule(s).AccrualQueue;
    if (q.size() != 3)
        return;
    storeRow(vacationBlock(PRE), q[0]);
    storeRow(sickBlock(PRE), q[1]);
    storeRow(pensionBlock(PRE), q[2]);
}

void EditTimeOffAccruals(Session& s)
{
    loadAccruals(s);
    UpdateVacation(s);
    if (accrualModule(s).AccrualsAccepted)
        storeAccruals(s);
}

} // namespace tespr
