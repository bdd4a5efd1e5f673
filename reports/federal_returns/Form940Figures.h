// The figures of Form 940, the employer's annual FUTA return, with its Schedule A states: what the setup
// window computes from the posted pay, the clerk corrects, forms.ini keeps in section "940", and the print
// receives as a value. Internal to reports/federal_returns.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "platform/runtime/Date.h"
#include "platform/runtime/Decimal.h"
#include "platform/runtime/Str.h"
#include "reports/federal_returns/CreditReduction.h"
#include "reports/federal_returns/FederalReturnFigures.h"

namespace tespr {

class Session;

struct Form940Figures {
    // Header.
    Str<20> ModEmployerID;   // as typed, dashes and all
    Str<40> ModCompanyName, ModTradeName;
    Str<50> ModAddress;
    Str<30> ModCity;
    Str<2> ModState;
    Str<10> ModZip;
    std::uint16_t NumericCalendarYear = 0;
    // Type of return and Part 1: "X" ticked, blank not.
    Str<1> AmendedReturn, ModSuccessorEmployer, ModNoPayments, ModFinal;
    Str<2> Part1State;
    Str<1> Part1b, Part1_2;

    // Parts 2 to 4: lines 3 to 15.
    Amount TotalPayments, ExemptPayments;
    Str<1> Part2_4a, Part2_4b, Part2_4c, Part2_4d, Part2_4e;
    Amount PaymentsOver7000, TotalExempt, TotalTaxable, GrossFUTA;
    Amount TotalTaxableB, TotalTaxableC, TotalTaxableD, TotalTaxableE;   // taxable wages of quarters 1+2, 3+4
    Amount Part3_9, Part3_10, Part3_11, TotalFUTATax, TotalFUTADeposited, BalanceDue, Overpayment;
    Str<1> Apply_Refund;   // 'A' apply to the next return, 'R' refund

    // Part 5: lines 16a to 17.
    Amount Q1Liability, Q2Liability, Q3Liability, Q4Liability, TotalLiability;

    // Parts 6 and 7.
    Str<1> ThirdPartyYes;   // "X" yes, blank no
    Str<50> DesigneeName;
    Str<14> DesigneePhone;
    Str<5> DesigneePIN;
    Str<40> Part7_Name;   // never saved
    Str<30> Part7_Title;
    Date Part7_Date;
    Str<20> Part7_Phone;

    // Schedule A.
    CreditReductionRows states = creditReductionRows();
    Amount TotalCreditReduction;

    // The year the print writes into the form's year texts; blank until the setup prints.
    Str<4> yearText;
};

// The figures of the calendar year from the posted pay: lines 3, 4, 5 and 13, the states' FUTA wages and
// credit reductions, lines 16a to 17, then the dependent lines. `wageBase` is the company's FUTA wage base.
void ComputeFutaFigures(Session& s, Form940Figures& f, const Decimal& wageBase);
// Lines 6, 7, 8, 11, 12, 14, 15 and 17 again from the others. True when line 15 holds an overpayment, so
// that its apply-or-refund choice can be made.
bool RecomputeForm940Lines(Form940Figures& f);

// When line 12 is above 500 the quarterly liabilities of lines 16a to 16d must add up to it: the warning
// for a line 17 that does not, or nothing.
std::optional<std::string> form940LiabilityWarning(const Form940Figures& f);

// Where Form 940 is mailed, by the employer's state and whether a payment goes with it.
IrsAddress Form940IrsAddress(std::string_view state, bool withPayment);

// Section "940" of forms.ini: every saved figure in one rewrite under the file's lock, the designee PIN
// sealed in the company's secret store, then one key per Schedule A state. False when nothing was written.
bool SaveForm940Figures(Session& s, const Form940Figures& f);
// The figures back from section "940" (the company name from section "941" when "940" has none). A key
// that is missing leaves its figure; a key saved empty clears it. Line 11 is the restored states' total.
void RestoreForm940Figures(Session& s, Form940Figures& f);

// The Form 940 figures the session's setup left at its last print or close: what the chooser's blank
// form prints. Blank when no setup ran in this session.
Form940Figures& lastForm940Figures(Session& s);

// Form 940 with page 2, Schedule A when line 1b or line 2 is ticked, and the 940-V voucher page.
void Print940(Session& s, const Form940Figures& f);
// The blank Form 940-EZ of the 2007 layout with its voucher.
void Print940EZ(Session& s);
// The "940 Form Setup" window.
void Update940Limits(Session& s);
// "Select a 940 Form": the two prints without the setup.
void Temp940Menu(Session& s);

} // namespace tespr
