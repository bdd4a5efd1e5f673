// The "Earnings Detail" family's saved definition as its reports read it: each option slot of the PRLIMITS
// row under the name it has in this family. A copy of the row, so that a report may change it in memory
// (the names a range by number shows) without touching the session's buffer.
#pragma once

#include <optional>
#include <string>

#include "platform/runtime/Date.h"
#include "platform/runtime/Decimal.h"
#include "suite/tesdata/PRLIMITS.h"

namespace tespr {

struct EarningsLimits {
    PRLIMITS row;

    explicit EarningsLimits(const PRLIMITS& r) : row(r) {}

    // The report of the definition: 'D' detail, 'S' summary, 'T' grand totals, 'A' transaction
    // distribution, 'M' payroll summary by hour class; blank when none is stored.
    char format() const { return first(row.LABELFORMAT.view()); }
    static constexpr bool knownFormat(char f) { return f == 'D' || f == 'S' || f == 'T' || f == 'A' || f == 'M'; }

    // Employees: 0 all, 1 a range, 2 the "EmployeeID" list; a range and the walk go by number with print
    // order 'N', by name otherwise.
    int employeeSelector() const { return row.SELECTEDEMPLOYEES; }
    bool byNumber() const { return first(row.PRINTORDER.view()) == 'N'; }
    bool byName() const { return first(row.PRINTORDER.view()) == 'A'; }
    bool printInactive() const { return row.PRINTINACTIVE != 0; }

    // Checks by payment: paid only keeps the paid checks (Paid 1); unpaid only the posted and the stamped
    // ones (0 and 2); both or neither keep every check.
    bool paidEarnings() const { return row.PAIDEARNINGS != 0; }
    bool unpaidEarnings() const { return row.UNPAIDEARNINGS != 0; }
    bool paymentPasses(int paid) const
    {
        if (paidEarnings() && !unpaidEarnings())
            return paid == 1;
        if (unpaidEarnings() && !paidEarnings())
            return paid != 1;
        return true;
    }

    // The check ranges, bounds included, as stored.
    struct Dates {
        bool selected = false;
        Date from, to;
        bool contains(Date d) const { return !selected || (d >= from && d <= to); }
    };
    struct Periods {
        bool selected = false;
        Decimal from, to;
        bool contains(const Decimal& p) const { return !selected || (p >= from && p <= to); }
    };
    Dates periodEndDates() const { return {row.SELECTEDDATES == 1, row.DATEFROM, row.DATETO}; }
    Dates checkDates() const { return {row.SELECTEDCHECKDATES == 1, row.CHECKDATEFROM, row.CHECKDATETO}; }
    // "Fiscal Period Posted" (PRTR:FPPosted) and "Fiscal Period Paid" (PRTR:FPPaid, stored as decimals).
    Periods periodsPosted() const
    {
        return {row.SELECTEDFP == 1, Decimal(static_cast<long long>(row.FPFROM)), Decimal(static_cast<long long>(row.FPTO))};
    }
    Periods periodsPaid() const { return {row.SELECTEDREF == 1, row.REFFROM.value(), row.REFTO.value()}; }

    // The state selections: the employees' state of residence (PRE:TaxState; a blank state selected keeps
    // the employees without one), and the detail lines' tax, unemployment and workers' compensation states
    // (a state is chosen when its box is on and the state is not blank).
    std::optional<std::string> residenceState() const
    {
        if (row.SELECTEDSTATE != 1)
            return std::nullopt;
        return std::string(row.StateID.view());
    }
    std::optional<std::string> taxState() const { return state(row.INCLUDEUNIONFRINGES, row.AccountFrom.view()); }
    std::optional<std::string> unemploymentState() const { return state(row.INCLUDETAXDEFERRED, row.AccountTo.view()); }
    std::optional<std::string> compensationState() const { return state(row.INCLUDELOCALITYSUMMARY, row.Groups.view()); }
    bool stateDetail() const { return taxState() || unemploymentState() || compensationState(); }

    // Layout.
    bool oldestFirst() const { return row.W2YEAR == 1; }          // "Oldest to Newest"
    bool newPagePerEmployee() const { return row.LOCALTAX != 0; }
    bool landscape() const { return first(row.ORIENTATION.view()) == 'L'; }
    bool simplified() const { return row.NONTAXDEDUCTIONS != 0; }

    // "Data to Include".
    bool address() const { return row.INCLUDEADDRESSINFO != 0; }
    bool fringes() const { return row.INCLUDEFRINGES != 0; }
    bool otherAccruals() const { return row.INCLUDEOTHER != 0; }
    bool payrollDetail() const { return row.DEFERREDCOMPENSATION != 0; }
    bool deductions() const { return row.INCLUDEDEDUCTIONSUMMARY != 0; }
    bool nonTaxableInGross() const { return row.PRIORYEAR != 0; }
    bool socialSecurityNumber() const { return row.OTHERINCOME != 0; }
    bool timeOffAccruals() const { return row.BURDEN != 0; }
    bool employeeCount() const { return row.SELECTEDWCID != 0; }

    // The transaction distribution's "Report Settings": jobs and equipment (0 all, 1 range, 2 list), the
    // job classification and equipment class code ("All" or blank: any), the ledger lines, and a new page
    // for each job or piece of equipment.
    int jobSelector() const { return row.SELECTEDJOBS; }
    int equipmentSelector() const { return row.SELECTEDEQUIPMENT; }
    std::string classification() const { return anyWhenAll(row.W2Filename.view()); }
    std::string classCode() const { return anyWhenAll(row.FieldList.view()); }
    bool ledgerLines() const { return row.WCREPORTTYPE == 1; }
    bool newPagePerJob() const { return row.INCLUDEPERSONALDATA != 0; }

    // The payroll summary's notes: 290 characters kept in four fields at their full widths.
    std::string notes() const
    {
        return row.FieldList.padded() + row.Filename.padded() + row.W2Filename.padded() + row.Groups.padded();
    }

private:
    static char first(std::string_view text) { return text.empty() ? ' ' : text.front(); }
    static std::optional<std::string> state(int box, std::string_view field)
    {
        const std::string code(field.substr(0, 2));
        if (box == 0 || code.find_first_not_of(' ') == std::string::npos)
            return std::nullopt;
        return code;
    }
    static std::string anyWhenAll(std::string_view text)
    {
        while (!text.empty() && text.back() == ' ')
            text.remove_suffix(1);
        return text == "All" ? std::string() : std::string(text);
    }
};

} // namespace tespr
