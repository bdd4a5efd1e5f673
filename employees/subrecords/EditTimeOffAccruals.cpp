// The time-off accrual edit of the employee form: the three rules of the PRE buffer into the accrual list,
// the list window, and the rules back into the buffer when the list closes with OK. The taken figures per
// year live in the employee's year figures rows, which the load reads and the store rewrites at once.
#include <algorithm>

#include "employees/subrecords/SubRecords.h"
#include "platform/data/Records.h"
#include "platform/runtime/Strings.h"
#include "platform/session/Session.h"
#include "platform/window/Window.h"
#include "platform/runtime/Clock.h"
#include "suite/tesdata/PREMP.h"
#include "suite/tesdata/PRPRIOR.h"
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

// The user-side taken figures of one kind in a year figures row and in a year list row.
struct TakenFields {
    Dec<15, 2> PRPRIOR::*hours;
    Dec<15, 2> PRPRIOR::*dollars;
    Decimal AccrualYearRow::*yearHours;
    Decimal AccrualYearRow::*yearDollars;
};
constexpr TakenFields takenFields[3] = {
    {&PRPRIOR::YTDVacHoursUser, &PRPRIOR::YTDVacDollarsUser, &AccrualYearRow::AYQVACATIONHOURS,
     &AccrualYearRow::AYQVACATIONDOLLARS},
    {&PRPRIOR::YTDSickHoursUser, &PRPRIOR::YTDSickDollarsUser, &AccrualYearRow::AYQSICKHOURS,
     &AccrualYearRow::AYQSICKDOLLARS},
    {&PRPRIOR::YTDPenHoursUser, &PRPRIOR::YTDPenDollarsUser, &AccrualYearRow::AYQPENSIONHOURS,
     &AccrualYearRow::AYQPENSIONDOLLARS},
};

void reportFileError(Session& s, const char* step)
{
    message(s, clip(errorText(s)) + step, "", Icon::Exclamation);
}

// The employee's figures row of the current year, added with zero figures when missing. It stays whatever
// the user does with the list; a failure is reported and the load goes on.
void ensureCurrentYearRow(Session& s, UShort employee, UShort year)
{
    Alias<PRPRIOR> p(s);
    p.EmployeeID = employee;
    p.EarningsYear = year;
    if (get(p, PRP::KEYEMPLOYEEYEAR) == err::None)
        return;
    p = PRPRIOR{};
    p.EmployeeID = employee;
    p.EarningsYear = year;
    if (add(p) != err::None)
        reportFileError(s, " Inserting PRPrior");
}

std::vector<AccrualYearRow> yearRowsOf(Session& s, UShort employee)
{
    std::vector<AccrualYearRow> years;
    Alias<PRPRIOR> p(s);
    p.EmployeeID = employee;
    set(p, PRP::KEYEMPLOYEEID);
    while (next(p) == err::None && p.EmployeeID == employee) {
        AccrualYearRow y{.AYQYEAR = p.EarningsYear};
        for (const TakenFields& f : takenFields) {
            y.*f.yearHours = (p.*f.hours).value();
            y.*f.yearDollars = (p.*f.dollars).value();
        }
        years.push_back(y);
    }
    std::stable_sort(years.begin(), years.end(), [](const auto& a, const auto& b) { return a.AYQYEAR > b.AYQYEAR; });
    return years;
}

// Rewrites the years whose taken figures of one kind differ from the list; unchanged rows are not written.
void storeTakenFigures(Session& s, UShort employee, const std::vector<AccrualYearRow>& years, const TakenFields& f)
{
    for (const AccrualYearRow& y : years) {
        Alias<PRPRIOR> p(s);
        p.EmployeeID = employee;
        p.EarningsYear = static_cast<UShort>(y.AYQYEAR);
        if (get(p, PRP::KEYEMPLOYEEYEAR) != err::None)
            continue;
        if ((p.*f.hours).value() == y.*f.yearHours && (p.*f.dollars).value() == y.*f.yearDollars)
            continue;
        p.*f.hours = y.*f.yearHours;
        p.*f.dollars = y.*f.yearDollars;
        if (put(p) != err::None)
            reportFileError(s, " Saving PRPrior");
    }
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
    const UShort year = static_cast<UShort>(s.clock().today().year());
    // Opened to view, the accruals are shown as they are: nothing is added.
    if (s.GLOBALREQUEST != ViewRecord)
        ensureCurrentYearRow(s, PRE.EmployeeID, year);
    auto& m = accrualModule(s);
    m.AccrualQueue = {rowOf(vacationBlock(PRE), SYS.VacationTitle.str(), "Vacation"),
                      rowOf(sickBlock(PRE), SYS.SickTitle.str(), "Sick"),
                      rowOf(pensionBlock(PRE), SYS.PensionTitle.str(), "Pension")};
    const PRPRIOR current = priorFigures(s, PRE.EmployeeID, year);
    for (std::size_t i = 0; i < 3; ++i) {
        m.AccrualQueue[i].AQYTDHOURS = (current.*takenFields[i].hours).value();
        m.AccrualQueue[i].AQYTDDOLLARS = (current.*takenFields[i].dollars).value();
    }
    m.AccrualYearQueue = yearRowsOf(s, PRE.EmployeeID);
    m.current = 0;
    m.AccrualsAccepted = false;
}

void storeAccruals(Session& s)
{
    auto& PRE = s.buffer<PREMP>();
    auto& m = accrualModule(s);
    auto& q = m.AccrualQueue;
    if (q.size() != 3)
        return;
    storeRow(vacationBlock(PRE), q[0]);
    storeTakenFigures(s, PRE.EmployeeID, m.AccrualYearQueue, takenFields[0]);
    storeRow(sickBlock(PRE), q[1]);
    storeTakenFigures(s, PRE.EmployeeID, m.AccrualYearQueue, takenFields[1]);
    storeRow(pensionBlock(PRE), q[2]);
    storeTakenFigures(s, PRE.EmployeeID, m.AccrualYearQueue, takenFields[2]);
}

void EditTimeOffAccruals(Session& s)
{
    loadAccruals(s);
    UpdateVacation(s);
    if (accrualModule(s).AccrualsAccepted)
        storeAccruals(s);
}

} // namespace tespr
