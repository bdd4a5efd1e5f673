// What an employee-list definition (a PRLIMITS row of the kind "Employee List") means: the family on the
// definitions frame, the fields its lists, labels and cards read under the names they have on the form,
// and which report the dispatcher runs for it.
//
//   const EmployeeListDefinition d(s.buffer<PRLIMITS>());
//   if (d.printLabels()) ... d.stock() ...
//   if (d.section(ListSection::Notes)) ...
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "core/definitions/Definitions.h"
#include "suite/tesdata/PRLIMITS.h"

namespace tespr {

class Session;

namespace employeelists {

inline constexpr std::string_view kReport = "Employee List";
inline constexpr std::string_view kNoStock = "4143";

// The family's list, form, print, favourites name and defaults.
const DefinitionFamily& employeeListFamily();
// The quarter of a month (1 to 12): 1 to 4.
int quarterOfMonth(int month);
// What a new definition and "Load Defaults" set besides the frame's own: the family's column of the form,
// with this year and the quarter of this month (year and month 0: none yet).
void setDefaults(PRLIMITS& d, int year, int month);

// The seventeen data boxes of the form, in the order the form shows them.
enum class ListSection {
    Phone,              // SELECTEDCERTID "Phone Number"
    Address,            // INCLUDEADDRESSINFO "Employee Address"
    PersonalData,       // INCLUDEPERSONALDATA
    EarningsAndTax,     // INCLUDEEARNINGSSUMMARY "Earnings && Tax Summary"
    Deductions,         // INCLUDEDEDUCTIONSUMMARY
    EarningsHistory,    // COLORCODING "Earnings History by Year"
    States,             // INCLUDESTATESSUMMARY
    Localities,         // INCLUDELOCALITYSUMMARY
    EmploymentHistory,  // INCLUDEEQUIPMENT
    Notes,              // WCREPORTTYPE
    Photograph,         // NONTAXDEDUCTIONS (also "Include Photo on Rotary Cards")
    UserFields,         // BURDEN
    TimeOff,            // INCLUDEOTHER "Vacation/Sick Pay/Pension"
    Tenure,             // DEFERREDCOMPENSATION
    Documents,          // STATEFEDERAL '1'
    Dependents,         // REPORTBASEDON '1' (the byte the ID cards keep their logo mode in)
    DirectDeposit,      // INCLUDEUNIONFRINGES
};
inline constexpr int kSections = 17;

// How the Social Security number prints (PRLIM:INCLUDEGL).
enum class SsnPrinting { Full = 0, None = 1, LastFour = 2 };

// The list or label procedure the dispatcher runs, as the procedure table names it.
struct Dispatch {
    std::string procedure;        // "PRINTEMPLOYEELIST@F"; blank: a stock no layout handles
    std::string pdfName;          // "Employee Listing.pdf"
    bool definitionInFilter = false;
};

// A typed view of one employee-list definition (the row is not copied: it reads the buffer it was given).
class EmployeeListDefinition {
public:
    explicit EmployeeListDefinition(const PRLIMITS& d) : d_(d) {}

    std::uint32_t id() const { return d_.LimitID; }
    std::string title() const;
    // 0 All, 1 Range, 2 List; any other stored value reads as All.
    int selection() const;
    bool byName() const;           // PRINTORDER 'A' (anything but 'N')
    bool printInactive() const { return d_.PRINTINACTIVE != 0; }
    bool printExecutives() const { return d_.OTHERINCOME != 0; }
    bool mailingListOnly() const { return d_.LOCALTAX == 1; }
    bool expiredDocumentsOnly() const { return d_.PAIDEARNINGS == 1; }
    bool legalName() const { return d_.GENERAL != 0; }
    bool section(ListSection s) const;
    int year() const { return d_.W2YEAR; }
    int quarter() const { return d_.QUARTER <= 4 ? d_.QUARTER : 0; }   // 0 all quarters
    SsnPrinting ssn() const;
    bool landscape() const;
    bool printLabels() const { return d_.PRIORYEAR != 0; }
    std::string stock() const;     // the clipped stock code
    // The ID card's options.
    bool cardAddress() const { return d_.LABOR != 0; }
    bool cardHireDate() const { return d_.MATERIAL != 0; }
    bool cardSsn() const { return d_.SUBCONTRACT != 0; }
    // The ID-card logo mode 'N', 'C' or 'L' held in the Dependents byte; blank when the byte holds the
    // Dependents box instead.
    char logoMode() const;

    // The report the dispatcher runs for this definition.
    Dispatch dispatch() const;

    const PRLIMITS& row() const { return d_; }

private:
    const PRLIMITS& d_;
};

// Ticks or clears one data box of a definition (the Dependents box keeps a logo mode when cleared).
void setSection(PRLIMITS& d, ListSection s, bool on);

// The Social Security number as the definition prints it: "123-45-6789", "***-**-6789", or blank.
std::string ssnText(long ssn, SsnPrinting how);

} // namespace employeelists
} // namespace tespr
