// The figures of Form 944, the employer's annual return: what its setup window computes from the year's
// pay and the clerk corrects, handed to its print as a value and kept in section "944" of forms.ini.
// Internal to reports/federal_returns.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "reports/federal_returns/FederalReturnFigures.h"

namespace tespr {

struct Form944Figures {
    // Header.
    Str<40> Mod944CompanyName, Mod944TradeName;
    Str<50> Mod944Address, Mod944Address2;   // the suite or room is never saved
    std::uint16_t Mod944Year = 0;
    Str<20> Mod944EmployerID;
    Str<30> Mod944City;
    Str<2> Mod944State;
    Str<10> Mod944Zip;
    Str<5> Mod944StateCode;
    Str<1> Mod944DifferentAddress;
    Str<1> Mod944NoMoreReturns;   // line 14: "1" ticked, "0" cleared
    Date Mod944FinalWageDate;

    // Lines 1 to 12.
    Amount Mod944_1, Mod944_2;
    Str<1> Mod944_3;   // "X" no wages subject to social security or Medicare tax
    Amount Mod944_4a1, Mod944_4a2, Mod944_4b1, Mod944_4b2, Mod944_4c1, Mod944_4c2, Mod944_4d1, Mod944_4d2,
        Mod944_4e;
    Amount Mod944_5, Mod944_6, Mod944_7, Mod944_8, Mod944_9, Mod944_10, Mod944_11, Mod944_12;
    Str<1> Mod944_12Check;   // "A" apply to the next return, "S" refund, blank not chosen
    // Line 13: the liability of January (13a) to December (13l), and the year's total (13m).
    std::array<Amount, 12> Mod944_13;
    Amount Mod944_13m;
    Str<2> Mod944_14;
    Str<1> Mod944_14_1, Mod944_14_2;

    // Parts 4 and 5.
    Str<1> ThirdPartyYes;
    Str<50> DesigneeName;
    Str<14> DesigneePhone;
    Str<5> DesigneePIN;
    Str<100> PrintedName;
    Str<50> PrintedTitle;
    Date DateSigned;
    Str<14> SignerPhone;

    // Print marks the setup sets just before printing.
    std::array<char, 9> TAXID{' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' '};
    char MOD944_12APPLY = ' ', MOD944_12REFUND = ' ';
};

// The year's figures: every employee's year figures (PRPRIOR, a missing row read as zeros) less his
// deductions exempt from each tax, his Social Security wages capped at `wageBase`, and the liabilities of
// his paid checks of the year by month (13a to 13l). Lines 4d and 5 to 12 are left as they are.
void Form944YearFigures(Session& s, Form944Figures& f, const Decimal& wageBase);

// The dependent lines: the four taxes at their rates, their total, lines 5, 7 and 9, the balance due or
// the overpayment, and the year's liability total.
void Form944LineAmounts(Form944Figures& f);

// The one line the deposit rule reads: the tax after adjustments and credits (line 9). From 2,500.00 on
// the months must be entered and add up to it; below it the months are not reported.
const Amount& form944DepositLine(const Form944Figures& f);
bool form944MonthsRequired(const Form944Figures& f);

// Where Form 944 is mailed, by the employer's state and whether a payment goes with it.
IrsAddress IrsAddress944(std::string_view state, bool withPayment);

// The EIN's digits in order into the nine boxes; missing ones blank.
void form944EinDigits(Form944Figures& f);

// Section "944" of forms.ini: written whole in one rewrite under the file's lock, the designee PIN sealed
// in the company's secret store; false when it cannot be written (nothing of the save is then on file).
bool SaveForm944(Session& s, const Form944Figures& f);
// Reads section "944" back: a missing key reads blank, zero or no date; a PIN an earlier release saved in
// plain text is taken as it stands and sealed by the next save.
void RestoreForm944(Session& s, Form944Figures& f);

// Form 944 printed from the figures, or its voucher alone when REPORTFILTER holds "VoucherOnly". The print
// clears the designee in the figures when no designee is allowed, as the printed form shows it.
void Print944(Session& s, Form944Figures& f);
// PRINT944@F: the Form 944 last saved (forms.ini), printed as it was saved.
void Print944(Session& s);

// The "944 Form Setup" window (UPDATE944LIMITS@F).
void Update944Limits(Session& s);

} // namespace tespr
