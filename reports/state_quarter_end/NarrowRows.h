// Narrow walks the state quarter-end reports and wage files share: rows read with only the columns a
// caller uses, and a file's rows of many employees read in one forward walk of a key led by the employee.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/data/File.h"
#include "platform/data/Records.h"
#include "platform/runtime/Strings.h"
#include "suite/tesdata/PRPRIORS.h"

namespace tespr::statequarter {

// Calls `f` with each row whose key begins with `values`, read into a buffer of its own with only the
// columns given (and the key's), so that a walk over wide records moves the few fields it uses. The rows
// of one key value are asked for in one read (an employee's checks, their lines); a range longer than
// one read is walked again page by page.
template <class R, class F, class... V>
void eachNarrowRow(Session& s, KeyRef<R> key, const std::vector<int>& columns, F f, const V&... values)
{
    constexpr int oneRead = 512;
    Alias<R> a(s);
    FileBuffer& b = a.fileBuffer();
    b.columns = columns;
    b.prefix = {View<R>::fieldValue(values)...};
    set(b, key.index);
    expectRows(b, oneRead);
    if (next(a) != err::None)
        return;
    const RowPage page = takePage(b);
    if (page.size() < std::size_t(oneRead)) {
        for (std::size_t i = 0; i < page.size(); ++i) {
            loadRow(b, page, i);
            f(static_cast<const R&>(a));
        }
        return;
    }
    set(b, key.index);
    while (next(a) == err::None)
        f(static_cast<const R&>(a));
}

// Rows of a key led by the employee number, read in one forward walk while the employees are asked for
// in ascending order, so that a state's employees cost a read per page of rows rather than one per
// employee; an employee asked for out of order is read by his key alone. When the walk passes over many
// rows of employees nobody asks for (those of other states, with a year of checks each), every employee
// from then on is read by his key: the rows passed over would cost more than a read each.
template <class R>
class EmployeeRows {
public:
    EmployeeRows(Session& s, KeyRef<R> key, std::vector<int> columns) : s_(s), key_(key), columns_(std::move(columns)), a_(s)
    {
        a_.fileBuffer().columns = columns_;
    }
    const std::vector<R>& of(std::uint16_t employee)
    {
        rows_.clear();
        each(employee, [&](const R& r) { rows_.push_back(r); });
        return rows_;
    }
    // Calls `f` with each of the employee's rows, in the buffer they were read into.
    template <class F>
    void each(std::uint16_t employee, F f)
    {
        if (keyed_ || (started_ && employee <= last_)) {
            eachNarrowRow(s_, key_, columns_, f, employee);
            return;
        }
        if (!started_) {
            clear(a_);
            a_.EmployeeID = employee;
            setAt(a_, key_);
            more_ = next(a_) == err::None;
            started_ = true;
        }
        last_ = employee;
        while (more_ && a_.EmployeeID < employee) {
            more_ = next(a_) == err::None;
            ++passedOver_;
        }
        while (more_ && a_.EmployeeID == employee) {
            f(static_cast<const R&>(a_));
            more_ = next(a_) == err::None;
        }
        keyed_ = passedOver_ > kRowsWorthARead * ++asked_;
    }

private:
    Session& s_;
    KeyRef<R> key_;
    std::vector<int> columns_;
    Alias<R> a_;
    std::vector<R> rows_;
    // Rows passed over per employee asked for, on average, beyond which a read by key is the cheaper.
    static constexpr long long kRowsWorthARead = 8;
    bool started_ = false, more_ = false, keyed_ = false;
    std::uint16_t last_ = 0;
    long long passedOver_ = 0, asked_ = 0;
};

// The employees with year figures of `state` for `year`, in employee order: the posting writes a state's
// year row for every state a check was worked in, whether or not the employee has a state row set up.
inline std::vector<std::uint16_t> stateYearEmployees(Session& s, std::string_view state, int year)
{
    std::vector<std::uint16_t> ids;
    const std::string wanted = upper(clip(state));
    eachNarrowRow(s, PRPS::KEYEMPLOYEESTATEYEAR,
                  columnsOf(&PRPRIORS::EmployeeID, &PRPRIORS::StateID, &PRPRIORS::EarningsYear),
                  [&](const PRPRIORS& p) {
                      if (p.EarningsYear == year && upper(clip(p.StateID.view())) == wanted &&
                          (ids.empty() || ids.back() != p.EmployeeID))
                          ids.push_back(p.EmployeeID);
                  });
    return ids;
}

} // namespace tespr::statequarter
