// An employee's deductions and employer accruals, and the employee's three time-off accrual rules: the
// deduction form, the accrual windows with the lists the employee form hands them, and the accrual text.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/runtime/Date.h"
#include "platform/runtime/Decimal.h"

namespace tespr {

class ExportTable;
class Session;

// Enters the deduction form and the accrual windows in the procedure table.
void registerEmployeeDeductionExports(ExportTable& table);

// The form of one PREMPD row: GLOBALREQUEST 1 insert (the buffer primed with PRED:EmployeeID), 2 change,
// 3 delete, 6 view; answers 1 saved or 2 in GLOBALRESPONSE. It finds the employee's other deductions and
// the current year and month itself, so that the timesheet's popup opens it as the employee form does; a new
// row takes the employee's next calculation priority; DeductionSaved is raised once the row is stored.
// Exported as UPDATEPREMPLOYEEDEDUCTION.
void UpdatePREmployeeDeduction(Session& s);

// "8 Hours every 2 Months": the accrual method of a rule; "No Accrual Defined" for rate 0; 40 characters.
std::string DescribeAccrualMethod(double rate, std::string_view base, const Decimal& frequency,
                                  std::string_view interval);

// One of the three accrual rules as the accrual windows edit it (vacation, sick, pension).
struct AccrualRow {
    std::string AQTYPE;          // the kind's title
    std::string AQDESCRIPTION;   // the accrual method text
    double AQEARNED = 0;         // remaining to be used
    Decimal AQYTDHOURS, AQYTDDOLLARS;
    std::string AQREALTYPE;      // "Vacation", "Sick" or "Pension"
    std::string AQBASE;          // "Hour" or "Dollar"
    double AQRATE = 0;
    Decimal AQFREQUENCY;
    std::string AQINTERVAL;
    Date AQDATE;
    Decimal AQWTDHOURS, AQWTDDOLLARS, AQMTDHOURS, AQMTDDOLLARS;
    std::uint8_t AQRESET = 0;
    Decimal AQLIMIT;
    double AQHOURSACCRUED = 0;
    Decimal AQCARRYOVER, AQMAXCARRYOVER;
    std::uint8_t AQLIMITTYPE = 0;
    Decimal AQANNUALMAX;
    std::uint8_t AQCALCONCALC = 0;
};

// The user-side taken figures of one earnings year.
struct AccrualYearRow {
    int AYQYEAR = 0;
    Decimal AYQVACATIONHOURS, AYQVACATIONDOLLARS, AYQSICKHOURS, AYQSICKDOLLARS, AYQPENSIONHOURS,
        AYQPENSIONDOLLARS;
};

// The lists of one accrual edit, per session: built by the load, changed by the two windows, read by the
// store. `current` is the row the list window hands the detail window.
struct AccrualModule {
    std::vector<AccrualRow> AccrualQueue;
    std::vector<AccrualYearRow> AccrualYearQueue;   // latest year first
    bool AccrualsAccepted = false;
    std::size_t current = 0;
};
AccrualModule& accrualModule(Session& s);

// The time-off accrual edit on the employee in the PRE buffer: loads the three rules, opens UpdateVacation
// and, when it closes with OK, stores them back into the PRE buffer (written when the employee form saves).
// Exported as EDITTIMEOFFACCRUALS.
void EditTimeOffAccruals(Session& s);
// The load and the store of that edit.
void loadAccruals(Session& s);
void storeAccruals(Session& s);
// The accrual list window over AccrualQueue; sets AccrualsAccepted on OK.
void UpdateVacation(Session& s);
// The detail window on AccrualQueue[current], with AccrualYearQueue for the taken figures per year.
void UpdateVacationDetail(Session& s);

} // namespace tespr
