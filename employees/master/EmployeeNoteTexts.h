// The words of the employee change history: the sentences of a change note, in the order the values are
// tested, and the summary of a new employee. The audit (EmployeeAudit.cpp) decides when a note is made.
#pragma once

#include <array>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "suite/tesdata/PREMP.h"
#include "suite/tesdata/PREMPD.h"

namespace tespr {

inline constexpr std::string_view noteCRLF = "\r\n";

// A memo of a fixed width: every append clips what is there, adds the text and cuts at the width.
struct NoteMemo {
    std::string text;
    std::size_t width = 1000;
    void append(std::string_view more);
};

// What the sentences need beyond the two records.
struct NoteWords {
    std::function<std::string(UShort)> taxTableName;    // "None" when there is no such table
    bool ratesAsChanges = false;                         // SYS:LogRatesAsChanges
    std::array<std::string, 3> timeOffTitles;            // vacation, sick, pension
    std::string eeoBefore, eeoNow;
    std::array<std::string, 15> userFieldLabels;
};

// The sentences of the employee fields that differ, each noteCRLF + sentence, in the tested order.
std::string employeeFieldChanges(const PREMP& old, const PREMP& now, const NoteWords& words);
// The time-off classes that differ: each a heading and its items.
std::string timeOffChanges(const PREMP& old, const PREMP& now, const NoteWords& words);

// One accrual method in words: "8 Hours every 2 Months", "No Accrual Defined".
std::string methodText(std::string_view unitType, double rate, const Decimal& frequency, std::string_view interval);

// A deduction or accrual line: "Deduction" or "Accrual" and "matched" or "accrued".
struct LineKind {
    std::string word = "Deduction";
    std::string matchWord = "matched";
};
std::string addedLineGroup(const PREMPD& line, const LineKind& kind);
// Empty when nothing compared differs.
std::string changedLineGroup(const PREMPD& old, const PREMPD& now, const LineKind& kind);
std::string removedLineText(const PREMPD& old, const LineKind& kind);

// The memo of a new employee's note; `lines` are its PREMPD lines in key order.
std::string newEmployeeSummary(const PREMP& e, const std::vector<PREMPD>& lines, const NoteWords& words);

// An account number with every digit but the last four shown as X.
std::string maskedAccount(std::string_view digits);

} // namespace tespr
