// The "W2" family of saved definitions: each option slot of the PRLIMITS row under the name it has in this
// family, the family's defaults and its procedures.
#pragma once

#include <string>
#include <string_view>

#include "platform/runtime/Decimal.h"
#include "suite/tesdata/PRLIMITS.h"

namespace tespr {

class Session;
struct DefinitionFamily;

inline constexpr std::string_view kW2Family = "W2";
// The letters a stored kind of payer may hold; anything else is repaired to 'R'.
inline constexpr std::string_view kKindsOfPayer = "RMAFXHQ";

const DefinitionFamily& w2Family();

struct W2Limits {
    PRLIMITS row;

    explicit W2Limits(const PRLIMITS& r) : row(r) {}

    int year() const { return row.W2YEAR; }
    // Employees: 0 all, 1 the range employeeFrom() to employeeTo() (by name), 2 the "EmployeeID" list.
    int employeeSelector() const { return row.SELECTEDEMPLOYEES; }
    int employeeFrom() const { return row.EMPLOYEEFROM; }
    int employeeTo() const { return row.EMPLOYEETO; }
    // Only this state's figures; empty = every state.
    std::string state() const { return row.StateID.str(); }

    // Formats. Government copies: 'A' single wide preformatted, 'B' single wide standard, 'C' double wide
    // standard, 'D' double wide self mailer, 'N' none.
    char governmentCopies() const { return first(row.REPORTTYPE.view(), 'N'); }
    // Employee copies: 'A' 4-up condensed, 'B' 4-up horizontal, 'C' single wide standard, 'D' double wide
    // standard, 'E' double wide self mailer, 'N' none.
    char employeeCopies() const { return first(row.STATEFEDERAL.view(), 'N'); }
    // W-3: 'A' preformatted, 'B' standard form, 'N' none.
    char w3() const { return first(row.REPORTBASEDON.view(), 'N'); }
    bool electronicFile() const { return row.INCLUDEGL != 0; }

    // Options.
    bool maskSsn() const { return row.PAIDEARNINGS != 0; }                      // employee copies
    bool thirdPartySickPay() const { return row.INCLUDEJOBS != 0; }             // W-3
    bool omitSummaryW2s() const { return row.INCLUDEEQUIPMENT != 0; }           // stored, not read by a run
    std::string printHeight() const;                                            // "Normal" when empty
    bool deductNonSsFromBox3() const { return row.INCLUDEADDRESS != 0; }
    bool deductNonMcFromBox5() const { return row.INCLUDEPERSONALDATA != 0; }
    bool reportSdiWages() const { return row.INCLUDELOCALITYSUMMARY != 0; }     // stored, not read by a run
    bool stateInformationInFile() const { return row.INCLUDEOTHER != 0; }
    bool section125InBox14() const { return row.INCLUDEUNIONFRINGES != 0; }
    Decimal establishmentNumber() const { return row.REFFROM.value(); }
    char kindOfEmployer() const { return first(row.PRINTORDER.view(), ' '); }  // T S Y F N
    bool omitTotallingW2() const { return row.PRINTINACTIVE != 0; }
    int unemploymentQuarter() const { return row.QUARTER; }
    bool localTax() const { return row.LOCALTAX != 0; }
    bool qualifiedPlansInBox12() const { return row.NONTAXDEDUCTIONS != 0; }
    bool nontaxableOtherIncomeInBox1() const { return row.OTHERINCOME != 0; }
    char kindOfPayer() const { return first(row.ORIENTATION.view(), ' '); }     // R M A F X H Q

    // The electronic file and its contact.
    std::string notificationEmail() const { return row.Groups.str() + row.CostCodeTo.str(); }
    int notificationMethod() const { return row.DEFERREDCOMPENSATION; }          // 1 e-mail, 2 post, 0 none
    std::string userIdentificationNumber() const { return row.LABELFORMAT.str(); }
    std::string stateIdNumber() const { return row.NameFrom.str(); }
    std::string contactTitle() const { return row.NameTo.str(); }
    std::string contactEmail() const { return row.FieldList.str(); }
    std::string contactPerson() const { return row.Filename.str(); }
    // The stored file value split into its folder and file name (folder "^" name; an older value without
    // "^" is a path or a folder alone). An empty value gives an empty folder and file.
    struct FileName {
        std::string folder, name;
    };
    FileName file() const;

private:
    static char first(std::string_view text, char none) { return text.empty() ? none : text.front(); }
};

// Splits a stored electronic-file value (see W2Limits::file).
W2Limits::FileName splitW2FileName(std::string_view stored);

// The procedures of the family.
void BrowseW2Limits(Session& s);
void UpdateW2Limits(Session& s);
void PrintW2Server(Session& s);

} // namespace tespr
