// The figures of Form CT-1, the employer's annual railroad retirement tax return: what the CT-1 setup
// window computes from the employees' year figures and the year's paid checks and the clerk corrects. They
// belong to one window and go to the prints as a value; what the clerk typed that outlives the window is
// kept per session. Internal to reports/railroad.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/data/Records.h"
#include "platform/runtime/Date.h"
#include "platform/runtime/Decimal.h"
#include "platform/runtime/Str.h"

namespace tespr {

class Session;

using RRAmount = Dec<15, 2>;

// One row of a quarter's month list or of a month's day list.
struct MonthLiability {
    std::string month;   // "January" .. "December"
    RRAmount amount;
};
struct DayLiability {
    std::uint8_t day = 0;   // 1 to 31
    RRAmount amount;
};

struct CT1Figures {
    // Header and footer.
    Str<40> companyName;
    Str<20> employerId;
    Str<50> address;
    Str<20> rrbNumber;
    Str<50> cityStateZip;
    std::uint16_t year = 0;
    std::uint8_t thirdParty = 0;   // 1 yes, 0 no
    Str<50> designeeName;
    Str<15> designeePhone;
    Str<5> designeePin;
    Str<50> signerName;
    Str<40> signerTitle;
    Date date;

    // The four rates of the company record (percent, three places) and its four wage limits.
    Dec<5, 3> ssRate, mcRate, t2EmployerRate, t2EmployeeRate;
    RRAmount ssLimit, mcLimit, t2EmployerLimit, t2EmployeeLimit;

    // Lines 1 to 10: compensation and tax.
    std::array<RRAmount, 10> comp{}, tax{};
    RRAmount line11;
    RRAmount line12Sick, line12Fractions, line12Other, line12Total;
    RRAmount line13;
    std::string line14Type = "S";   // "S" semiweekly, "M" monthly
    RRAmount totalLiability;        // line 14
    RRAmount line15, line16;
    std::string line16Apply, line16Refund;   // "X" chosen

    // The liabilities: four quarter lists of three months, twelve month lists of their days.
    std::array<std::vector<MonthLiability>, 4> quarters;
    std::array<std::vector<DayLiability>, 12> days;
    std::array<RRAmount, 4> quarterTotal{};
    std::array<RRAmount, 12> monthTotal{};
};

// The rate of line n (1 to 10) on the company record's rates.
const Dec<5, 3>& ct1LineRate(const CT1Figures& f, int line);
// The label of line n (1 to 10) as the window and the form show it.
const char* ct1LineLabel(int line);
// The name of month m (1 to 12).
const char* ct1MonthName(int month);
// The number of day rows of month m: February always has 29.
int ct1DaysInMonth(int month);

// The sixteen lists emptied and filled with their month names and day numbers, amounts 0.
void resetLiabilityLists(CT1Figures& f);
// The header from the company record and the definition in the PRLIMITS buffer; the rates and limits.
void ct1Header(Session& s, CT1Figures& f);
// Compensation of lines 1 to 10 from every employee's year figures and the liabilities of his paid checks
// of the year, by day, month and quarter. The line 12 adjustments, the check boxes and the header stay.
void CollectCT1Figures(Session& s, CT1Figures& f);
// One employee's year figures (federal gross W, sick pay S) added to lines 1 to 10.
void addEmployeeCompensation(CT1Figures& f, const Decimal& wages, const Decimal& sick);
// One paid check's liability on its date.
void addCT1Liability(CT1Figures& f, Date checkDate, const Decimal& liability);
// Month totals from the day rows and the total liability from them.
void TotalDayLiabilities(CT1Figures& f);
// Quarter totals from the month rows and the total liability from them.
void TotalMonthLiabilities(CT1Figures& f);
// Taxes of lines 1 to 10 and lines 11 to 16.
void ComputeCT1Lines(CT1Figures& f);

// The per-session values the clerk typed that outlive the window: RRB number, designee, the line 12
// adjustments and the overpayment boxes.
struct CT1Kept {
    CT1Figures last;
    bool opened = false;
    // The label and amount of the liability being edited (MODDAYMONTH, MODTAXAMOUNT).
    std::string dayMonth;
    RRAmount taxAmount;
};

// The CT-1 setup window (UPDATECT1LIMITS@F) on the definition in the PRLIMITS buffer.
void UpdateCT1Limits(Session& s);
// The editor of one liability (its label and amount); there is no cancel.
void EditDailyTaxCT1(Session& s, const std::string& label, RRAmount& amount);

// The overpayment question of the print: asked when line 16 is not 0 and neither box is chosen.
void ct1OverpaymentChoice(Session& s, CT1Figures& f);

} // namespace tespr
