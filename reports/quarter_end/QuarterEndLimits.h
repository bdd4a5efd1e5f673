// The "Quarter End" family of saved definitions: each option slot of the PRLIMITS row under the name it has
// in this family, the family's defaults and its dispatch, and what a session keeps between the list's
// opening and the reports it prints (the copy of the state settings, the last employee-count heading).
#pragma once

#include <chrono>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/runtime/Date.h"
#include "platform/runtime/Decimal.h"
#include "suite/tesdata/PRLIMITS.h"
#include "suite/tesdata/PRSTATE.h"

namespace tespr {

class Session;
struct DefinitionFamily;

inline constexpr std::string_view kQuarterEndFamily = "Quarter End";
// The colour of the readability bars of a definition that names none (red 215, green 255, blue 215).
inline constexpr long kQuarterEndBarColour = 14155735;
// The annual limit a new health insurance contribution report starts with.
inline constexpr int kHealthAnnualLimit = 14000;

const DefinitionFamily& quarterEndFamily();

struct QuarterEndLimits {
    PRLIMITS row;

    explicit QuarterEndLimits(const PRLIMITS& r) : row(r) {}

    // What the definition runs: 'F' the federal report, '1' Form 941, '4' Form 944, '0' Form 940, 'S' a
    // state report, 'L' the local report; blank when none is stored.
    char kind() const { return first(row.STATEFEDERAL.view()); }
    // The state report's format, 1 to 5; 0 when the stored text is not a number.
    int stateFormat() const;
    // The state of a state or local report.
    std::string state() const;
    // The local report's localities; none = every locality.
    std::vector<std::string> localities() const;

    // The period: 1 to 4 the calendar quarter of year(), 5 the current month to date, 6 the fiscal periods
    // from fiscalFrom() to fiscalTo().
    int period() const { return row.QUARTER; }
    int year() const { return row.W2YEAR; }
    int fiscalFrom() const { return row.FPFROM; }
    int fiscalTo() const { return row.FPTO; }

    // Employees: 0 all, 1 the range of names nameFrom() to nameTo() (ids employeeFrom(), employeeTo()), 2
    // the "EmployeeID" list; sorted by 'N' name, 'I' employee id or 'S' SSN.
    int employeeSelector() const { return row.SELECTEDEMPLOYEES; }
    std::string nameFrom() const;
    std::string nameTo() const;
    int employeeFrom() const { return row.EMPLOYEEFROM; }
    int employeeTo() const { return row.EMPLOYEETO; }
    bool printInactive() const { return row.PRINTINACTIVE != 0; }
    char sortOrder() const { return first(row.PRINTORDER.view()); }

    // Options.
    bool taxDeferredInGross() const { return row.INCLUDETAXDEFERRED != 0; }
    bool yearToDateIsCurrent() const { return row.LABOR != 0; }
    bool employeeCounts() const { return row.OTHERINCOME != 0; }
    int countDay() const { return row.NONTAXDEDUCTIONS; }
    bool calculateFicaWages() const { return row.MATERIAL != 0; }
    bool warnSocialSecurityVariance() const { return row.INCLUDEOTHER != 0; }
    bool wagesForAllStates() const { return row.INCLUDEGL != 0; }
    bool include401kInStateGross() const { return row.BURDEN != 0; }
    bool excludeSection125() const { return row.WCREPORTTYPE != 0; }
    bool includeHours() const { return row.INCLUDEADDRESS != 0; }
    Decimal healthAnnualLimit() const { return row.REFFROM.value(); }
    bool writeIcesaFile() const { return row.PRIORYEAR != 0; }
    std::string wageFile() const;

    // Layout.
    bool landscape() const { return first(row.ORIENTATION.view()) == 'L'; }
    // The readability bars' colour; none when bars are off or no colour is chosen.
    std::optional<long> barColour() const
    {
        if (row.COLORBARS == 0 || row.BarColor < 1)
            return std::nullopt;
        return row.BarColor;
    }

private:
    static char first(std::string_view text) { return text.empty() ? ' ' : text.front(); }
};

// What the quarter-end definitions keep in a session: the state settings as the list found them when it
// last opened (a report run afterwards is checked against them).
struct QuarterEndDefinitions {
    std::vector<PRSTATE> StateSettingsSnapshot;
    // How long the repair of the state settings waits for another user's hold on PRSTATE.
    std::chrono::milliseconds stateRepairWait = std::chrono::seconds(5);
};
QuarterEndDefinitions& quarterEndDefinitions(Session& s);

// Copies every PRSTATE row, in file order, into the session's snapshot.
void takeStateSettingsSnapshot(Session& s);
// The list's and the form's print: the definition in the PRLIMITS buffer (its id in REPORTFILTER) through
// the dispatcher, then the FUTA over-limit list when the report left entries in it.
void printQuarterEndDefinition(Session& s);

// The procedures of the family.
void BrowseQuarterEndLimits(Session& s);
void UpdateQuarterEndLimits(Session& s);
void PRINTENDOFQUARTERSERVER(Session& s);

} // namespace tespr
