// The records of the SSA's electronic W-2 file (EFW2) and the optional state records, each 512 characters:
// the blocks they share, the placing of text, money and count fields, and the faults a value can have that
// its field cannot show (a negative amount, one too wide), which the writer lists instead of writing a
// malformed record.
#pragma once

#include <algorithm>
#include <array>
#include <cstdint>
#include <limits>
#include <string>
#include <string_view>
#include <vector>

#include "platform/runtime/Decimal.h"

namespace tespr::efw2 {

inline constexpr std::size_t kRecordLength = 512;

// A value that did not fit its field: the field was written as zeros.
struct FieldFault {
    std::string field;   // "Wages, Tips and Other Compensation [Position 188 through 198]"
    std::string value;   // the amount in cents, as a plain number
    std::string description;
};

// One record being built: 512 blanks with the record identifier first; fields placed by their published
// positions (from 1, both ends included).
class Record {
public:
    explicit Record(std::string_view identifier);
    // Left-justified, blank-filled, cut to the field.
    Record& text(int from, int to, std::string_view value);
    // A block of this file's text already folded for one record (EmployeeBlock::text), copied as it is.
    Record& block(int from, std::string_view folded);
    Record& zeros(int from, int to)
    {
        std::fill_n(text_.data() + (from - 1), to - from + 1, '0');
        return *this;
    }
    // Whole cents, right-justified and zero-filled; a negative amount or one wider than the field is a
    // fault of the record (`name` names the field in it) and the field is zeros.
    Record& money(int from, int to, long long cents, std::string_view name);
    // As money(); the cents the field holds (0 when refused), for the totals.
    long long put(int from, int to, long long cents, std::string_view name)
    {
        // Most of a record's amounts are none.
        return cents == 0 ? (zeros(from, to), 0) : putAmount(from, to, cents, name);
    }
    Record& count(int from, int to, long long n);
    std::string_view str() const { return {text_.data(), text_.size()}; }
    const std::vector<FieldFault>& faults() const { return faults_; }

private:
    long long putAmount(int from, int to, long long cents, std::string_view name);
    std::array<char, kRecordLength> text_;   // in place: a file makes several records an employee
    std::vector<FieldFault> faults_;
};

// A two-decimal amount in cents, rounded half away from zero (centsOf: any amount; toCents first takes
// the amounts that need no work).
long long centsOf(const Decimal& amount);
inline long long toCents(const Decimal& amount)
{
    // An amount at two places (every stored one) is its mantissa.
    constexpr Decimal::Mantissa most = std::numeric_limits<long long>::max();
    if (amount.isZero())
        return 0;
    if (amount.places() == 2 && amount.mantissa() <= most && amount.mantissa() >= -most)
        return static_cast<long long>(amount.mantissa());
    return centsOf(amount);
}

// The values the text rules make: upper case, trailing blanks gone; a name without commas (`everyComma`)
// or without its first one; a deformatted value without separators and blanks.
// Both work on the text they are given, in place.
std::string upperText(std::string text);
inline std::string upperText(std::string_view text) { return upperText(std::string(text)); }
std::string nameText(std::string text, bool everyComma = true);
std::string deformatted(std::string_view text);

// The company block of the submitter and employer records (and Maryland's state total).
struct CompanyBlock {
    std::string ein;         // 9
    std::string name;        // 57
    std::string location;    // 22: the second address line, or "." when it is blank
    std::string delivery;    // 22
    std::string city, state, zip, zipExtension;
    std::string phone, phoneExtension, fax;
    std::string contactName; // 27
};

// The employee block of the RW and RS records (185 characters).
struct EmployeeBlock {
    std::string ssn;         // nine digits
    std::string first, middle, last, suffix;
    std::string location, delivery, city, state, zip, zipExtension;
    std::string text() const;
};

// An address as the file's two fields hold it, each of 22 characters: the delivery address (street or box)
// and the location address (suite, apartment). A delivery address too long for its field, with no location
// address, goes on there from its last ", " after which both parts fit ("1200 SW MAIN ST, APT #4" is "1200 SW
// MAIN ST" and "APT #4"); anything still too long is the caller's to list.
std::pair<std::string, std::string> addressFields(std::string delivery, std::string location);

// A ZIP code split as the file writes it: the first five characters of the deformatted text, and the
// sixth to ninth when there are more than five.
std::pair<std::string, std::string> splitZip(std::string_view zip);
// Whether a ZIP passes the file's check: blank, or at least five characters whose first five are digits.
bool zipPasses(std::string_view zip);

// The two-digit FIPS 5-2 code of a state's postal code (the 50 states and DC); blank for any other code.
std::string_view stateCode(std::string_view postalCode);

} // namespace tespr::efw2

namespace tespr::efw2 {

// Where the file carries the amounts of a box-12 code, as the publication places them: a money field of
// the RW record or of the RO record, and the field of the RT or RU record that totals it.
struct CodeField {
    std::string_view code;
    char record;            // 'W' the RW record, 'O' the RO record
    int from, to;           // its positions there
    int totalFrom, totalTo; // the total's positions in RT (for 'W') or RU (for 'O')
    std::string_view name;
};
// The field of a code ("D", "AA"; letter case and blanks ignored); nullptr for a code the file has no
// field for (J, K, L, P, the suite's "N" = none and "14" = box 14).
const CodeField* codeField(std::string_view code);
const std::vector<CodeField>& codeFields();

} // namespace tespr::efw2
