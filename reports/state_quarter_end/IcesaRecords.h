// The fixed-position records of the ICESA kind (275 characters) that the ICESA, Massachusetts and Oklahoma
// wage files are made of, and what their writers share: the walk of a state's employees, their quarter figures,
// and the refusals no such file may be written past (a quarter that is no calendar quarter, an amount below
// zero, which no digit field can carry).
#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/runtime/Decimal.h"
#include "platform/runtime/TextRecords.h"
#include "reports/state_quarter_end/StateQuarterEnd.h"
#include "suite/tesdata/PRPRIORS.h"

namespace tespr {

class Session;
struct PREMP;

// One record, put together field by field in ascending positions (1-based, inclusive, counted in
// characters); the positions no field fills are blanks.
class IcesaRecord {
public:
    static constexpr std::size_t length = 275;

    explicit IcesaRecord(std::string_view code) : text_(length, ' ') { text(1, int(code.size()), code); }

    // Left-justified, cut or blank-filled to the field, in upper-case ASCII (asciiCapitals): a character
    // with no such letter is blank and noted in unfolded(). A field before one already put is the writer's
    // fault (std::logic_error).
    IcesaRecord& text(int from, int to, std::string_view value);
    // Right-aligned with leading zeros; a number with more digits than the field keeps its last ones.
    IcesaRecord& number(int from, int to, long long value);
    // An amount as whole cents, right-aligned with leading zeros. Amounts below zero are refused before
    // any record is made (refusedNegative); one here is the writer's fault (std::logic_error).
    IcesaRecord& cents(int from, int to, const Decimal& amount);

    // The record, blank-filled to its length.
    const std::string& str() const { return text_; }
    // The fields whose values held characters that could not be folded, for the file's error list.
    const std::vector<UnfoldedField>& unfolded() const { return unfolded_; }

private:
    // The field's place in the record, checked to follow the fields already put.
    char* field(int from, int to);

    std::string text_;
    std::size_t characters_ = 0;
    std::vector<UnfoldedField> unfolded_;
};

// The digits of a text in their order ("12-3456789" is "123456789").
std::string digitsOf(std::string_view text);

// Each employee with figures of `state` for the year: those with a state row of it in the state rows' order,
// then those paid in the state without one. `f` gets the year row, and stops the walk by answering false.
void eachStateEmployee(Session& s, std::string_view state, int year, const std::function<bool(const PRPRIORS&)>& f);

// An employee's reported figures of quarter 1 to 4 of the year row.
Decimal quarterStateGross(const PRPRIORS& year, int quarter);
Decimal quarterUnemploymentWages(const PRPRIORS& year, int quarter);

// The gross of a quarter charged to the year row's state's unemployment: its state gross with the moves.
Decimal unemploymentGross(const PRPRIORS& year, int quarter, const UnemploymentMoves& moves);

// A wage file reports a calendar quarter (1 to 4); any other is refused with a message. True when refused.
bool refusedQuarter(Session& s, int quarter);
// An amount of an employee's below zero is refused with a message naming the employee, the figure and the
// amount, before anything is written. True when refused.
bool refusedNegative(Session& s, const PREMP& employee, std::string_view figure, const Decimal& amount);

} // namespace tespr
