// Fixed-position records of 275 characters and the rules the ICESA-kind wage files share.
#include "reports/state_quarter_end/IcesaRecords.h"

#include <algorithm>
#include <cctype>
#include <limits>
#include <set>
#include <stdexcept>
#include <utility>
#include <vector>

#include "platform/data/File.h"
#include "platform/data/Records.h"
#include "platform/runtime/Date.h"
#include "platform/runtime/Picture.h"
#include "platform/runtime/Str.h"
#include "platform/runtime/Strings.h"
#include "platform/session/Session.h"
#include "platform/window/Messages.h"
#include "reports/state_quarter_end/NarrowRows.h"
#include "suite/posting/Posting.h"
#include "suite/tesdata/PRDETAIL.h"
#include "suite/tesdata/PREMP.h"
#include "suite/tesdata/PREMPS.h"
#include "suite/tesdata/PRTRANS.h"

namespace tespr {

// Writes fixed-position fields into a record and supplies the employees, quarter wages and
// refusals that go with them. The text, number and cents setters claim their positions through
// field, which only moves forward, so a record has to be filled from left to right.
// eachStateEmployee hands year rows to a callback; quarterStateGross reads a quarter from such a
// row, and unemploymentGross corrects it by the moves gathered once in UnemploymentMoves. The two
// refusal functions tell the clerk why no file is written and return true when the caller has to
// stop.
char* IcesaRecord::field(int from, int to)
{
    // Positions count from 1 and include both ends. After a field at 1-10 the next may start at 11
    // or later; one at 10-15 throws, so an overlap in a layout shows up at once.
    if (from < 1 || to < from || std::size_t(to) > length || std::size_t(from) <= characters_)
        throw std::logic_error("an ICESA field at " + std::to_string(from) + "-" + std::to_string(to) +
                               " after position " + std::to_string(characters_));
    // Moves to the field's end whatever the length of the value. Positions skipped between two
    // fields keep what the text already held.
    characters_ = std::size_t(to);
    return text_.data() + (from - 1);
}

IcesaRecord& IcesaRecord::text(int from, int to, std::string_view value)
{
    // Every byte put is ASCII: the record's characters are its bytes.
    std::string unfolded = putAscii(field(from, to), std::size_t(to - from + 1), value);
    // The field is written either way; what putAscii could not fold is noted with its positions
    // and the value as given.
    if (!unfolded.empty())
        unfolded_.push_back({from, to, trim(value), std::move(unfolded)});
    return *this;
}

IcesaRecord& IcesaRecord::number(int from, int to, long long value)
{
    // Checked before field is called, so a rejected value claims no positions. A valid one is
    // filled with zeros: 42 at positions 5-9 becomes 00042.
    if (value < 0)
        throw std::logic_error("a number below zero in an ICESA digit field");
    putZeroFilled(field(from, to), std::size_t(to - from + 1), static_cast<unsigned long long>(value));
    return *this;
}

IcesaRecord& IcesaRecord::cents(int from, int to, const Decimal& amount)
{
    // Has to come before the cast below, which would turn a negative mantissa into a huge unsigned
    // number.
    if (amount.sign() < 0)
        throw std::logic_error("an amount below zero in an ICESA digit field");
    // At two decimals the mantissa is the amount in cents: 123.45 gives 12345, written into eight
    // positions as 00012345.
    const auto cents = static_cast<unsigned __int128>(amount.rescale(2).mantissa());
    const std::size_t width = std::size_t(to - from + 1);
    // Called once and the pointer kept, since claiming the same positions a second time would
    // throw.
    char* at = field(from, to);
    if (cents <= std::numeric_limits<unsigned long long>::max()) {
        putZeroFilled(at, width, static_cast<unsigned long long>(cents));
        return *this;
    }
    // Beyond 64 bits: the field keeps the last digits, as of any number too wide for it.
    std::string digits;
    appendDigits(digits, cents);
    // Copies the rightmost digits to the right end of the field, and the next line fills what is
    // left in front. With 21 digits, a field of 10 keeps the last 10 and gets no zeros; a field of
    // 25 gets four.
    std::copy(digits.end() - std::ptrdiff_t(std::min(width, digits.size())), digits.end(),
              at + (width - std::min(width, digits.size())));
    std::fill(at, at + (width - std::min(width, digits.size())), '0');
    return *this;
}

std::string digitsOf(std::string_view text)
{
    std::string out;
    // Keeps the digits in their order, so "12-3456789" gives "123456789" and text without digits
    // gives an empty string. The cast is needed because isdigit is undefined for negative char
    // values.
    for (char c : text)
        if (std::isdigit(static_cast<unsigned char>(c)))
            out += c;
    return out;
}

void eachStateEmployee(Session& s, std::string_view state, int year, const std::function<bool(const PRPRIORS&)>& f)
{
    // The state rows' employees first, in their order, then those paid in the state without one.
    std::vector<UShort> ids;
    // An employee with several rows for the state is listed once, at the first of them, and the
    // second source below skips anyone already found here.
    std::set<UShort> withRow;
    eachRow(s, PRES::KEYSTATEID, [&](const PREMPS& row) {
        if (withRow.insert(row.EmployeeID).second)
            ids.push_back(row.EmployeeID);
    }, Str<2>(state));
    for (UShort id : statequarter::stateYearEmployees(s, state, year))
        if (!withRow.count(id))
            ids.push_back(id);
    // The callback runs only after both sources have been read, so it never works in the middle of
    // the walk over the state rows.
    for (UShort id : ids) {
        Alias<PRPRIORS> figures(s);
        figures.EmployeeID = id;
        figures.StateID = state;
        figures.EarningsYear = static_cast<UShort>(year);
        // An employee without figures for that state and year is passed over silently. A callback
        // that returns false ends the whole walk, not just its own employee.
        if (get(figures, PRPS::KEYEMPLOYEESTATEYEAR) == err::None && !f(figures))
            return;
    }
}

Decimal quarterStateGross(const PRPRIORS& year, int quarter)
{
    // A quarter outside 1 to 4 yields zero without a word; refusedQuarter is what tells the clerk.
    switch (quarter) {
    case 1: return year.Q1StateGrossUser;
    case 2: return year.Q2StateGrossUser;
    case 3: return year.Q3StateGrossUser;
    case 4: return year.Q4StateGrossUser;
    }
    return Decimal();
}

Decimal quarterUnemploymentWages(const PRPRIORS& year, int quarter)
{
    switch (quarter) {
    case 1: return year.Q1UnemploymentWagesUser;
    case 2: return year.Q2UnemploymentWagesUser;
    case 3: return year.Q3UnemploymentWagesUser;
    case 4: return year.Q4UnemploymentWagesUser;
    }
    return Decimal();
}

UnemploymentMoves::UnemploymentMoves(Session& s, std::string_view state, int year)
{
    // A blank state leaves the table empty, so of answers zero for everyone.
    const std::string wanted = upper(clip(state));
    if (wanted.empty())
        return;
    // The lines charged to the state and those worked in it, each walk of a column the table's rows are
    // filtered on; a line worked and charged in one state moves nothing.
    std::unordered_map<Long, std::vector<std::pair<UShort, Decimal>>> byCheck;
    static const std::vector<int> columns = columnsOf(&PRDETAIL::TransID, &PRDETAIL::EmployeeID, &PRDETAIL::State,
                                                      &PRDETAIL::UnempState, &PRDETAIL::StateWages);
    // Each pass books one side of a move. With 500 worked in GA and charged to FL, the table for
    // FL gains 500 in the first pass, and the table for GA loses 500 in the second.
    for (const int column : {columnOf(&PRDETAIL::UnempState), columnOf(&PRDETAIL::State)}) {
        Alias<PRDETAIL> line(s);
        FileBuffer& b = line.fileBuffer();
        b.columns = columns;
        b.where = {Condition{column, Condition::Eq, View<PRDETAIL>::fieldValue(Str<2>(wanted)), {}, true}};
        set(b, PRDET::KEYTRANSID.index);
        expectRows(b, 512);
        while (next(line) == err::None) {
            const std::string worked = upper(clip(line.State.view()));
            const std::string charged = upper(chargedState(line));
            if (charged == worked)
                continue;
            // The pass is tested along with the state, so that a line is booked only by the walk
            // meant for its side.
            if (column == columnOf(&PRDETAIL::UnempState) && charged == wanted)
                byCheck[line.TransID].emplace_back(line.EmployeeID, line.StateWages.value());
            else if (column == columnOf(&PRDETAIL::State) && worked == wanted)
                byCheck[line.TransID].emplace_back(line.EmployeeID, -line.StateWages.value());
        }
    }
    // Paid pay only, in the quarter of its check date, as the year rows take it.
    for (const auto& [trans, lines] : byCheck) {
        // Lines are grouped by check so that each check is looked up once. Lines whose check is
        // not found or not paid count for nothing.
        Alias<PRTRANS> t(s);
        t.TransID = trans;
        if (get(t, PRTR::KEYTRANSID) != err::None || t.Paid != 1)
            continue;
        const Date paid = payDate(t);
        if (paid.year() != year)
            continue;
        // Months become quarter indexes from 0: May gives (5 - 1) / 3 = 1, the second quarter,
        // which of reads back as quarter - 1. Several lines of one employee add up.
        for (const auto& [employee, wages] : lines)
            moved_[employee][std::size_t((paid.month() - 1) / 3)] += wages;
    }
}

Decimal UnemploymentMoves::of(std::uint16_t employee, int quarter) const
{
    // Uses find, so asking about an employee without moves adds no entry; the answer is zero.
    const auto at = moved_.find(employee);
    if (at == moved_.end() || quarter < 1 || quarter > 4)
        return Decimal();
    return at->second[std::size_t(quarter - 1)];
}

Decimal unemploymentGross(const PRPRIORS& year, int quarter, const UnemploymentMoves& moves)
{
    // A quarter gross of 8,000 with 500 of it charged to another state comes out as 7,500. Since
    // moves can be negative, the result can fall below zero, which the record's digit fields
    // reject by throwing.
    return quarterStateGross(year, quarter) + moves.of(year.EmployeeID, quarter);
}

bool refusedQuarter(Session& s, int quarter)
{
    // False means the quarter is usable and nothing was shown.
    if (quarter >= 1 && quarter <= 4)
        return false;
    message(s, "A state wage file reports one calendar quarter: choose the First, Second, Third or Fourth Quarter "
               "in the definition.|No file was written.",
            "Wage File", Icon::Exclamation);
    return true;
}

bool refusedNegative(Session& s, const PREMP& employee, std::string_view figure, const Decimal& amount)
{
    // Zero passes; only an amount below zero is refused. Asking this before writing the amount
    // gives the clerk a name and a figure instead of the exception from cents.
    if (amount.sign() >= 0)
        return false;
    const std::string name = clip(employee.LastName.view()) + ", " + clip(employee.FirstName.view());
    message(s, name + " (employee " + std::to_string(employee.EmployeeID) + ") has " + std::string(figure) + " of " +
                   trim(format(amount, "@n-15.2")) + " in the quarter, below zero: the wage file has no place for a sign.|"
                   "Correct the employee's state figures; no file was written.",
            "Negative Wages", Icon::Exclamation);
    return true;
}

} // namespace tespr
