// Why a deduction cannot be deleted: the employees who carry it, as the delete check found them.
#include <algorithm>

#include "platform/session/Session.h"
#include "platform/window/ListRows.h"
#include "setup/paytables/Deductions.h"
#include "platform/data/Records.h"
#include "suite/tesdata/PREMP.h"
#include "suite/tesdata/PREMPD.h"

namespace tespr {

// Gathers the employees who carry a deduction and shows them as the reason why it stays.
// findEmployeesWithDeduction refills the session's EmployeeQueue rows and answers whether there
// are any. refuseDeductionInUse runs it first and, on true, opens DisplayEmpQ, which reads the
// rows as they stand, so they must be filled before it opens.
bool findEmployeesWithDeduction(Session& s, UShort dedNumber)
{
    auto& queue = s.slot<EmployeeQueue>().rows;
    queue.clear();
    for (auto& d : walk(s, PRED::KEYDEDNUMBER).where(&PREMPD::DedNumber, Condition::Eq, dedNumber)) {
        Alias<PREMP> e(s);
        e.EmployeeID = d.EmployeeID;
        EmployeeQueueRow row{.EQEMPLOYEEID = d.EmployeeID};
        // A deduction line whose employee is not on file still gets a row, so it blocks the delete
        // as well.
        row.EQEMPLOYEENAME = get(e, PRE::KEYEMPLOYEEID) == err::None ? e.FullName.str() : "Employee Not Found";
        queue.push_back(row);
    }
    // Stable, so rows with the same employee number keep the order in which the walk found them.
    std::stable_sort(queue.begin(), queue.end(),
                     [](auto& a, auto& b) { return a.EQEMPLOYEEID < b.EQEMPLOYEEID; });
    for (std::size_t i = 0; i < queue.size(); ++i) {
        const long background = i % 2 == 0 ? s.LISTBOXGREENBAR : -1;
        queue[i].idColours = queue[i].nameColours = Colours{.background = background};
    }
    return !queue.empty();
}

bool refuseDeductionInUse(Session& s, UShort dedNumber)
{
    // False lets the caller go on with the delete; true means the user has already been told why
    // not.
    if (!findEmployeesWithDeduction(s, dedNumber))
        return false;
    if (s.AUDIBLEBEEPS)
        s.ui().beep();
    DisplayEmpQ(s);
    return true;
}

void DisplayEmpQ(Session& s)
{
    WindowManager w(s, "DisplayEmpQ", "Cannot Delete Deduction");
    w.prompt("This deduction cannot be deleted because the following employees have the deduction set up in "
             "their employee record:");
    // Shaded by the list itself, so that the stripes stay in step when a header sorts the rows.
    ListRows list(w, "?EmployeeList", {{.header = "Employee", .picture = "@n6"}, {.header = "Name"}});
    for (auto& r : s.slot<EmployeeQueue>().rows)
        list.add({.values = {std::int64_t(r.EQEMPLOYEEID), r.EQEMPLOYEENAME.str()}});
    list.show();
    list.selectFirst();
    w.button("?OK", "OK", [&w] { w.close(RequestCompleted); });
    w.run();
}

} // namespace tespr
