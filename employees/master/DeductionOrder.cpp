// The calculation order of an employee's deductions: four moves and the repair that keeps "Percent of
// Net" deductions last. Priorities are unique over the whole file, so rows change places through a free
// number (one above the highest) and never share one, even for a moment.
#include "employees/master/EmployeeList.h"

#include <chrono>
#include <optional>

#include "platform/session/Session.h"
#include "platform/window/Messages.h"
#include "platform/runtime/Strings.h"
#include "suite/tesdata/PRDED.h"
#include "suite/tesdata/PREMP.h"
#include "suite/tesdata/PREMPD.h"

namespace tespr {

namespace {

constexpr ULong afterLast = 99999999;

// One row of the employee's order (MQ): record id, priority, neighbours' priorities, kind.
struct OrderRow {
    ULong id = 0;
    ULong priority = 0;
    ULong previous = 0;
    ULong next = afterLast;
    bool percentOfNet = false;
};

bool isPercentOfNet(Session& s, UShort dedNumber)
{
    Alias<PRDED> PRD(s);
    PRD.DEDNUMBER = dedNumber;
    return get(PRD, PRD::KEYDEDNUMBER) == err::None && deductionMethod(PRD) == DeductionMethod::PercentOfNet;
}

// BuildDeductionOrder: the employee's rows by priority with their neighbours.
std::vector<OrderRow> buildDeductionOrder(Session& s, UShort employee)
{
    std::vector<OrderRow> rows;
    Alias<PREMPD> PRED(s);
    PRED.EmployeeID = employee;
    PRED.PRIORITY = 0;
    setAt(PRED, PRED::KEYEMPLOYEEPRIORITY);
    while (next(PRED) == err::None && PRED.EmployeeID == employee)
        rows.push_back({PRED.RECORDID, PRED.PRIORITY, 0, afterLast, isPercentOfNet(s, PRED.DedNumber)});
    for (std::size_t i = 0; i < rows.size(); ++i) {
        rows[i].previous = i ? rows[i - 1].priority : 0;
        rows[i].next = i + 1 < rows.size() ? rows[i + 1].priority : afterLast;
    }
    return rows;
}

// The writes of one move, inside one transaction on the deduction file.
class Exchange {
public:
    explicit Exchange(Session& s) : s_(s), t_(*s.database()) {}

    // False (after saying why) when another user holds the file past the wait.
    bool begin()
    {
        const int rc = tespr::begin<PREMPD>(s_, t_, std::chrono::seconds(1));
        if (rc == err::None)
            return true;
        message(s_, err::text(rc) + " Saving PREmpD", "", Icon::Exclamation);
        return false;
    }
    // One above the highest priority of the whole file, read once the file is ours.
    ULong freeNumber()
    {
        Alias<PREMPD> PRED(s_);
        return last(PRED, PRED::KEYPRIORITY) == err::None ? PRED.PRIORITY + 1 : 1;
    }
    // False after reporting the failure and undoing every write of the move.
    bool write(ULong recordId, ULong priority, const std::string& context = " Saving PREmpD")
    {
        Alias<PREMPD> PRED(s_);
        PRED.RECORDID = recordId;
        int rc = get(PRED, PRED::KEYRECORDID);
        if (rc == err::None) {
            PRED.PRIORITY = priority;
            rc = put(PRED);
        }
        if (rc == err::None)
            return true;
        fail(clip(errorText(s_)) + context);
        return false;
    }
    bool commit()
    {
        if (t_.commit() == err::None)
            return true;
        fail(clip(errorText(s_)) + " Saving PREmpD");
        return false;
    }

private:
    // Undone before the message, so that no lock waits on the user.
    void fail(const std::string& text)
    {
        t_.rollback();
        message(s_, text, "", Icon::Exclamation);
    }

    Session& s_;
    Transaction t_;
};

void refuse(Session& s, const std::string& text, const std::string& caption)
{
    message(s, text, caption, Icon::Information);
}

// The highlighted deduction as a row of the order; nothing when it is not the employee's.
std::optional<OrderRow> selected(Session& s, const std::vector<OrderRow>& rows)
{
    const ULong id = s.buffer<PREMPD>().RECORDID;
    for (auto& r : rows)
        if (r.id == id)
            return r;
    return std::nullopt;
}

// Up and Down: the row and its neighbour swap priorities.
bool swapWith(Session& s, const OrderRow& sel, const OrderRow& other, bool numbered)
{
    Exchange x(s);
    if (!x.begin())
        return false;
    const ULong spare = x.freeNumber();
    auto context = [&](int n) { return std::string(" Saving PREmpD") + (numbered ? " " + std::to_string(n) : ""); };
    return x.write(sel.id, spare, context(1)) && x.write(other.id, sel.priority, context(2)) &&
           x.write(sel.id, other.priority, context(3)) && x.commit();
}

// Bottom: every row below the moving one moves up one place, the moving row takes `last`.
bool moveToBottom(Session& s, const std::vector<OrderRow>& rows, const OrderRow& sel, ULong last)
{
    Exchange x(s);
    if (!x.begin())
        return false;
    if (!x.write(sel.id, x.freeNumber()))
        return false;
    for (auto& r : rows)
        if (r.priority > sel.priority && !x.write(r.id, r.previous))
            return false;
    return x.write(sel.id, last) && x.commit();
}

} // namespace

bool MoveDeductionUp(Session& s)
{
    auto rows = buildDeductionOrder(s, s.buffer<PREMP>().EmployeeID);
    auto sel = selected(s, rows);
    if (!sel || sel->previous == 0)
        return false;
    const OrderRow& above = *std::find_if(rows.begin(), rows.end(), [&](auto& r) { return r.priority == sel->previous; });
    if (sel->percentOfNet && !above.percentOfNet) {
        refuse(s, "This deduction could not be moved up further |because it is a 'Percent of Net' deduction, and "
                  "|must be calculated after other deductions have |been subtracted from the net pay.",
               "Cannot Move Up Further");
        return false;
    }
    return swapWith(s, *sel, above, true);
}

bool MoveDeductionDown(Session& s)
{
    auto rows = buildDeductionOrder(s, s.buffer<PREMP>().EmployeeID);
    auto sel = selected(s, rows);
    if (!sel || sel->next == afterLast)
        return false;
    const OrderRow& below = *std::find_if(rows.begin(), rows.end(), [&](auto& r) { return r.priority == sel->next; });
    if (!sel->percentOfNet && below.percentOfNet) {
        refuse(s, "This deduction could not be moved down further |because the next deduction is a 'Percent of "
                  "Net' |deduction, and must be calculated after other |deductions have been subtracted from the "
                  "net pay.",
               "Cannot Move Down Further");
        return false;
    }
    return swapWith(s, *sel, below, false);
}

bool MoveDeductionToTop(Session& s)
{
    auto rows = buildDeductionOrder(s, s.buffer<PREMP>().EmployeeID);
    auto sel = selected(s, rows);
    if (!sel)
        return false;
    const OrderRow& top = rows.front();
    if (sel->percentOfNet && !top.percentOfNet) {
        refuse(s, "This deduction could not be moved to the top |because it is a 'Percent of Net' deduction, and "
                  "|must be calculated after other deductions have |been subtracted from the net pay.",
               "Cannot Move To Top");
        return false;
    }
    if (top.priority == sel->priority)
        return false;
    Exchange x(s);
    if (!x.begin() || !x.write(sel->id, x.freeNumber()))
        return false;
    for (auto r = rows.rbegin(); r != rows.rend(); ++r)
        if (r->priority < sel->priority && !x.write(r->id, r->next))
            return false;
    return x.write(sel->id, top.priority) && x.commit();
}

bool MoveDeductionToBottom(Session& s)
{
    auto rows = buildDeductionOrder(s, s.buffer<PREMP>().EmployeeID);
    auto sel = selected(s, rows);
    if (!sel)
        return false;
    // A Percent of Net deduction stays where it is: it is already below every other kind.
    if (sel->percentOfNet)
        return false;
    for (auto& r : rows)
        if (r.percentOfNet) {
            refuse(s, "This deduction could not be moved to the bottom |because the last deduction is a 'Percent of "
                      "Net' |deduction, and must be calculated after other |deductions have been subtracted from "
                      "the net pay.",
                   "Cannot Move To Bottom");
            return false;
        }
    const ULong last = rows.back().priority;
    return last != sel->priority && moveToBottom(s, rows, *sel, last);
}

bool KeepPercentOfNetLast(Session& s)
{
    const UShort employee = s.buffer<PREMP>().EmployeeID;
    bool moved = false;
    // Each pass settles one deduction; the bound only guards against a file changing under us.
    for (std::size_t pass = 0;; ++pass) {
        auto rows = buildDeductionOrder(s, employee);
        if (pass > rows.size())
            break;
        auto pon = std::find_if(rows.begin(), rows.end(), [](auto& r) { return r.percentOfNet; });
        if (pon == rows.end() || std::none_of(pon, rows.end(), [](auto& r) { return !r.percentOfNet; }))
            break;
        const ULong last = rows.back().priority;
        if (last == pon->priority || !moveToBottom(s, rows, *pon, last))
            break;
        moved = true;
    }
    return moved;
}

} // namespace tespr
