// The employee's sub-records and prior figures as the rest of the library reaches them: the period-figure
// editors and the readers of one year's figures (a year with no row reads as zeros); the deduction form and
// the time-off accrual windows; the state and local tax records and dependants; direct deposit, the bank
// lookup, the employment history with its OSHA cases and the documents. The employee form and the other
// subsystems open the windows through the procedure table.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/runtime/Date.h"
#include "platform/runtime/Decimal.h"

namespace tespr {

namespace report {
struct PageMetafile;
}
class ExportTable;
class Session;
struct PRPRIOR;
struct PRPRIORS;
struct PRPRIORL;
struct PRPRIORD;
struct PRPRIORF;

// Enters the period-figure editors in the procedure table.
void registerPriorFigureExports(ExportTable& table);

// The period-figure editors. Each reads GLOBALREQUEST (1 insert, 2 change, 3 delete: refused, 6 view), the
// employee in the PRE buffer and, to change or view, its row in its own buffer; it answers 1 (saved) or 2 in
// GLOBALRESPONSE. Changes need the employee right, and for an executive the executive right.
// The federal figures of a year (UPDATEPRPRIOR@F); saving raises the year's unemployment tax to its floor.
void UpdatePRPrior(Session& s);
// The state figures of a year (UPDATEPRPRIORS@F); a new row takes employee and state from the PRES buffer.
void UpdatePRPriorS(Session& s);
// The local figures of a year (UPDATEPRPRIORL@F); a new row is the PRE buffer's employee's in the PRLO
// buffer's locality, its calculated year figures the prior-year figures of the PREL buffer.
void UpdatePRPriorL(Session& s);
// A deduction's figures of a year (UPDATEPRPRIORD@F); a new row takes employee and deduction from the PRED
// buffer, and a save sets PRED:YEAR to the row's calculated year.
void UpdatePRPriorD(Session& s);
// A fringe's figures by year, read only (VIEWPRPRIORF@F): the fringe EmployeeModule::FringeID names, its
// description in the PRF buffer.
void ViewPRPriorF(Session& s);

// The year's unemployment tax figure raised, never lowered, to 0.6% of the year's gross user figure, at
// most 0.6% of the wage limit, rounded half away from zero to cents; nothing when the gross is zero.
void raiseFUTATax(PRPRIOR& PRP, const Decimal& wageLimit);

// One year's figures of the employee; a year with no row gives a row of zeros with its key fields set.
PRPRIOR priorFigures(Session& s, std::uint16_t employee, std::uint16_t year);
PRPRIORS priorStateFigures(Session& s, std::uint16_t employee, std::string_view state, std::uint16_t year);
PRPRIORL priorLocalFigures(Session& s, std::uint16_t employee, std::string_view locality, std::uint16_t year);
PRPRIORD priorDeductionFigures(Session& s, std::uint16_t employee, int dedNumber, std::uint16_t year);
PRPRIORF priorFringeFigures(Session& s, std::uint16_t employee, std::uint8_t fringe, std::uint16_t year);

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

// The form of one PREMPS row: GLOBALREQUEST 1 add, 2 change, 6 view, with the employee in the PRE buffer and
// the row in the PRES buffer (for an add, PRES:EmployeeID primed). Answers 1 when the row was saved.
void UpdatePREmployeeStateTax(Session& s);
// The form of one PREMPL row, the same way over the PREL buffer.
void UpdatePREmployeeLocalTax(Session& s);
// The form of one dependant (PREMPDEP, PREP buffer): 1 add, 2 change, 3 delete, 6 view.
void UpdatePREmpDep(Session& s);

// Whether the user may make a change of `request` to a row of the employee in the PRE buffer: the employee
// right, and for an executive the executive right, unless the employee is not on file yet (being added).
bool MayChangeEmployeeRow(Session& s, int request);

// The states of the employee's state rows, in key order: the states whose localities a local row may take.
std::vector<std::string> EmployeeTaxStates(Session& s, std::uint16_t employee);

// Health-coverage months (PREP:CoverageMonths, PRE:HealthCoverage): "X" alone = all twelve months, all blanks
// = none, otherwise a blank and one flag per month, January first.
enum class Coverage { None, AllYear, PartYear };
struct CoverageMonths {
    Coverage kind = Coverage::None;
    std::array<bool, 12> months{};
};
CoverageMonths readCoverage(std::string_view stored);
// The stored form: blanks, "X", or a blank and the twelve flags; part of a year without a month is none.
std::string storeCoverage(const CoverageMonths& c);

// Enters the forms in the procedure table under their names (they are not exported to the host).
void registerTaxRecordExports(ExportTable& table);

// Enters these procedures in the procedure table, by export name and by procedure name.
void registerDepositAndHistoryExports(ExportTable& table);

// Direct deposit. GLOBALREQUEST 6 views (no account changes); the settings change only the PRE buffer, which
// the employee form saves. Exported as UPDATEDIRECTDEPOSIT@F.
void UpdateDirectDeposit(Session& s);
// One account in the PRDD buffer: 1 add, 2 change, 3 delete, 6 view; saved at once. UPDATEPRDDEP@F.
void UpdatePRDDep(Session& s);
// Picks one of the banks in the session's bank list; LOOKUPBANK@F.
void LookupBank(Session& s);

// The banks already entered for any employee, one entry per (name, routing number), sorted by name; kept
// per session (per user). `current` is the lookup's answer: blank bank name = none chosen.
struct BankEntry {
    std::string bankName;
    std::string routing;
};
struct BankList {
    std::vector<BankEntry> entries;
    BankEntry current;
};
BankList& bankList(Session& s);
// Refills the bank list from every account on file.
void FillBankList(Session& s);

// The voucher PDF password: PRE:VoucherPassword holds only a marker that one is kept, sealed with the
// company key. These seal a typed password (blank = none: answers blank) and give it back for the voucher
// e-mail (nothing when none is kept or it cannot be opened).
std::string sealVoucherPassword(Session& s, std::string_view password);
std::optional<std::string> voucherPassword(Session& s, std::string_view stored);

// The employment history form over the PREH buffer: 1 add, 2 change, 3 delete, 6 view. UPDATEPREMPHST@F.
void UpdatePREmpHst(Session& s);
// The employee's documents over the EXP buffer: 1 add, 2 change, 3 delete, 6 view. UPDATEDOCUMENTS@F.
void UpdateDocuments(Session& s);

// What the history form hands the Form 301 print (PRINTOSHAFORM301@F) for the row on screen, for that one
// call: the row's id as it is, and the paper ('N' letter, 'W' legal). No report definition is stored for it.
struct OSHAForm301Hand {
    std::uint32_t historyRecord = 0;
    std::string orientation;
};
std::optional<OSHAForm301Hand>& oshaForm301Hand(Session& s);

// The W-2 view. registerW2ViewExports enters it as UPDATEPRPRIORW2@F, the name the employee form calls.
void registerW2ViewExports(ExportTable& table);

// One box 12 entry: `stored` when it came from the year's own box 12 fields, which alone are written back.
struct W2Box12Entry {
    std::string code;
    Decimal amount;
    bool stored = false;
};
// The computed boxes of a year's W-2. Box 12 has four slots; every stored entry keeps one and the computed
// entries fill the rest by code; the computed entries left over are `surplus`, never stored.
struct W2Figures {
    Decimal federalWages, ssWages, medicareWages;   // boxes 1, 3 and 5
    std::vector<W2Box12Entry> box12;                 // all entries, by code
    std::array<W2Box12Entry, 4> slots;               // a to d; blank code = empty
    std::vector<W2Box12Entry> surplus;
};
// Works out boxes 1, 3, 5 and 12 for the employee and year of the PRP buffer, and deals the stored box 12
// entries back into the buffer's four box 12 fields as their slots fall.
W2Figures workOutW2(Session& s, PRPRIOR& PRP);
// Our drawing of the form: one box per item (key "a", "1", "12a", ...; "15" holds boxes 15 to 20), placed in
// thousandths of an inch; the view puts its fields over the boxes.
struct W2FormBox {
    const char* key;
    const char* caption;
    struct {
        int x, y, width, height;
    } at;
};
const std::vector<W2FormBox>& w2FormBoxes();
// The drawing as a report page, and as a picture file for the window (blank when it cannot be written).
report::PageMetafile drawW2Form(int year);
std::string writeW2FormPicture(int year);
// The employee's W-2 for the year of the PRP buffer, the employee in the PRE buffer. Edits to boxes 8, 10,
// 11, 12 (stored entries), 13 and 14 stay in the PRP and PRE buffers for the caller to save.
void UpdatePRPriorW2(Session& s);

} // namespace tespr
