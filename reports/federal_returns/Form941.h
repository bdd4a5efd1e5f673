// Form 941 in the layout of April 2020: the quarter computed from payroll, the setup window that edits it,
// and the print of its pages, Schedule B and the 941-V voucher. Internal to reports/federal_returns.
#pragma once

#include <functional>
#include <span>
#include <string>

#include "reports/federal_returns/FederalReturnFigures.h"

namespace tespr {

class Session;

// The quarter ModQuarter of year ModYear from payroll: line 1, wages, income tax, the Social Security,
// Medicare and Additional Medicare wages with their caps, the months and days of the liabilities, line 13a
// and the line amounts. The year's wage base is a value of this computation alone: the company record,
// in memory or on file, is never changed. `includeTaxDeferred` is the definition's "Include Tax Deferred
// Deductions in Gross"; `progress` is told the percentage after each employee.
void Form941QuarterComputation(Session& s, FederalReturnFigures& f, bool includeTaxDeferred,
                               const std::function<void(int percent)>& progress = {});

// The rate caption of lines 5a and 5b: "x .104 =" for 2010 to 2012, "x .124 =" otherwise.
std::string socialSecurityRateCaption(int year);

// Lines 19 to 25 (Part 3 of the form): their wording and the figures they hold, as the window and the
// form show them.
struct Form941Line {
    const char* caption;
    const char* use;
    Amount FederalReturnFigures::*value;
};
std::span<const Form941Line> form941Lines19To25();

// The setup window "941 Form Setup" of the current PRLIMITS definition (UPDATE941LIMITS_2020@F).
void Update941Limits_2020(Session& s);

// Prints Form 941 (2020 layout) from the figures: pages 1 to 4, Schedule B for a semiweekly depositor with
// liabilities, the 941-V voucher; the voucher alone when REPORTFILTER says "VoucherOnly". The print marks
// its boxes in the figures (line 4, line 16's months for a schedule other than monthly or semiweekly, the
// designee cleared without "Yes"), as the setup then shows them.
void Print941_2020(Session& s, FederalReturnFigures& f);
// PRINT941_2020@F: the figures of the last Form 941 printed (forms.ini), printed as they were saved.
void Print941_2020(Session& s);

} // namespace tespr
