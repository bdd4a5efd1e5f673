// The print-record builder's working values: what it gathers for one check from the posted payroll (or a
// handwritten check, or the alignment sample) and what the stub step turns into one PRCPRINT record.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/runtime/Date.h"
#include "platform/runtime/Decimal.h"
#include "checks/paychecks/Paychecks.h"
#include "suite/tesdata/PREMP.h"
#include "suite/tesdata/SYSTEMS.h"

namespace tespr {

class Session;
struct PaycheckRow;

inline bool blankText(std::string_view text) { return text.find_first_not_of(' ') == std::string_view::npos; }
struct PRCPRINT;
struct PRPRIOR;

// What a build is: a check run, the alignment sample or one handwritten check.
enum class BuildMode { CheckRun, Alignment, Handwritten };
BuildMode buildModeOf(const Decimal& decimalVariable);

// One stub deduction candidate (DQ): 'P' state items, 'T' deductions, 'Z' union fringes.
struct StubDeduction {
    char DEDUCTIONTYPE = ' ';
    int DEDUCTIONID = 0;
    std::string DEDUCTIONNAME;       // 6
    Decimal DEDUCTIONWTD, DEDUCTIONYTD;   // YTD: the year before this check
    std::uint8_t ACCRUAL = 0;
    std::uint8_t TAXEXEMPT = 0;
};

// One fringe of the fringe slots (FQ), in the order first met.
struct StubFringe {
    std::string DESCRIPTION; // 20
    Decimal FRINGEWTD, FRINGEYTD;
};

// One earnings line (RQ).
struct RateEntry {
    Decimal HOURS, RATE, PAY;   // RATE to three places
    std::uint8_t TOTALFLAG = 0;
    std::string TYPE;           // 40
    std::string JOBID;          // 10
    std::uint8_t MATCH = 0;
};

// One of the twelve stub lines the record carries.
struct StubLine {
    Decimal hours, rate, pay;
    std::string text;           // 54
};

// Everything one check's record is made from.
struct CheckWork {
    // Figures, named after the record fields they fill.
    Decimal RegularHoursWTD, RegularHoursYTD, OvertimeHoursWTD, OvertimeHoursYTD, PremiumHoursWTD,
        PremiumHoursYTD, TaxableWTD, TaxableYTD, NonTaxableWTD, NonTaxableYTD, EICWTD, EICYTD, TotalPayWTD,
        TotalPayYTD, TotalDeductionsWTD, TotalDeductionsYTD, NetPayWTD, NetPayYTD, FedTaxWTD, FedTaxYTD, FicaWTD,
        FicaYTD, StateTaxWTD, StateTaxYTD, LocalTaxWTD, LocalTaxYTD;
    Decimal VacationWTD, SickWTD, PensionWTD, VacationHrsWTD, SickHrsWTD, PensionHrsWTD;
    Decimal accrualsWTD, accrualsYTD;
    Decimal ytdVacHours, ytdVacDollars, ytdSickHours, ytdSickDollars;
    Decimal totalHours, totalLinePay;   // over every earnings line, shown or not
    Date periodEnd;
    bool taxableFringe = false, nonTaxableFringe = false;

    // Texts.
    std::string name;                   // 30
    std::string address1, address2, address3;   // 40 each
    std::string nameLine;               // 50
    std::string checkNumber;            // 15
    std::string words;                  // 120

    std::vector<StubDeduction> DQ;
    std::vector<StubFringe> FQ;
    std::vector<RateEntry> RQ;

    // Filled by the stub step.
    std::array<std::string, 12> deductionName;
    std::array<Decimal, 12> deductionWTD, deductionYTD;
    std::string otherName;
    Decimal otherWTD, otherYTD;
    std::array<std::string, 8> fringeName;
    std::array<Decimal, 8> fringeWTD, fringeYTD;
    std::array<StubLine, 12> lines;

    // The employee and company in hand.
    PREMP employee{};
    SYSTEMS company{};
};

// The build's run state the stub step reads besides the check's own values.
struct StubContext {
    BuildMode mode = BuildMode::CheckRun;
    StubOptions options;
    const PaycheckRow* payRow = nullptr;   // the pay-queue row of a check run
};

// The entry of DQ of this type and number, made when missing (kept sorted by type then number).
StubDeduction& deductionEntry(CheckWork& w, char type, int id, bool* made = nullptr);
StubDeduction* findDeduction(CheckWork& w, char type, int id);
// The year's figures before this check from the employee's prior-earnings row of `year` (none: zero) that
// every kind of check shows alike, added to this check's; the row is returned for the rest.
PRPRIOR priorYearFigures(Session& s, CheckWork& w, int year);
// The stub's tax deductions, this check's and the year's, once the tax figures are complete.
void taxTotals(CheckWork& w);
// Adds `amount` to one figure of the state payroll item `id` (1 WCDed, 2 Unemp, 3 LiabR, 4 SDI), made and
// named when first needed; an amount of zero makes no entry.
void addStateItem(CheckWork& w, int id, const Decimal& amount, Decimal StubDeduction::*figure);
StubFringe& fringeEntry(CheckWork& w, std::string_view description, bool* made = nullptr);

// Name, address, SSN and check-number texts of a check-run check from the employee in w.employee.
void fillEmployeeTexts(Session& s, CheckWork& w);

// Steps of the stub: each check (and copy) goes through BuildCheckStub, which answers 0, or 1 when the
// check cannot be printed (the clerk has been told) and the build must end.
int BuildCheckStub(Session& s, CheckWork& w, const StubContext& c);
void FillStubRateLines(CheckWork& w, const StubOptions& o);
void FillAmountInWords(Session& s, CheckWork& w, const StubContext& c);
int WritePrintRecord(Session& s, CheckWork& w, const StubContext& c);
void FillBankLines(Session& s, PRCPRINT& r, BuildMode mode);

// The MICR line: on-us with the check number, transit with the routing number, on-us after the account,
// in the letters of the E-13B font ("C" on-us, "A" transit).
std::string micrLine(std::string_view longCheckNumber, std::string_view routing, std::string_view account);
// Whether a routing number is nine digits whose ABA check digit (weights 3, 7, 1) is right.
bool routingNumberValid(std::string_view routing);

// The two single-record modes.
int buildHandwrittenCheck(Session& s, CheckWork& w, const StubContext& c);
int buildAlignmentCheck(Session& s, CheckWork& w, const StubContext& c);

// Earlier figures of a check's employee for a year: states, localities, deductions (and, for the check
// run, fringes). `handwritten` uses that mode's simpler deduction rule.
void gatherEarlierFigures(Session& s, CheckWork& w, int year, const StubOptions& o, bool handwritten);

// Empties this session's print job (the start of every build).
void emptyPrintRecords(Session& s);

// The whole build, shared by CREATEPRCPRINT and CREATEPRCPRINTSAVED.
void buildPrintRecords(Session& s, bool distributionLines);

} // namespace tespr
