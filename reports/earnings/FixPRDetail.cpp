// The window of the earnings detail repair: one posted check as the walk left it in the PRTRANS buffer,
// and the new amount of its line, typed into the PRDETAIL buffer. It writes nothing; "Next" tells the walk
// to go on.
#include "platform/data/Records.h"
#include "platform/runtime/Strings.h"
#include "platform/session/Session.h"
#include "platform/window/Window.h"
#include "reports/earnings/EarningsDefinitions.h"
#include "suite/tesdata/PRDETAIL.h"
#include "suite/tesdata/PREMP.h"
#include "suite/tesdata/PRTRANS.h"

namespace tespr {

RepairWalk& repairWalk(Session& s) { return s.slot<RepairWalk>(); }

void FixPRDetail(Session& s)
{
    auto& PRTR = s.buffer<PRTRANS>();
    auto& PRDET = s.buffer<PRDETAIL>();
    Alias<PREMP> employee(s);
    employee.EmployeeID = PRTR.EmployeeID;
    std::string name = get(employee, PRE::KEYEMPLOYEEID) == err::None ? cutTo(employee.FullName.view(), 35) : "";

    WindowManager w(s, "FixPRDetail", "Earnings Detail Repair Utility");
    w.prompt("Employee:");
    w.text("?PRTR:EmployeeID", PRTR.EmployeeID).withPicture("@n_5");
    w.text("?EmployeeName", name);
    w.prompt("Pay Period End Date:");
    w.text("?PRTR:PeriodEndDate", PRTR.PeriodEndDate).withPicture("@d1");
    w.prompt("Check Number:");
    w.text("?PRTR:CheckNo", PRTR.CheckNo);
    w.prompt("New Amount:");
    w.entry("?PRDET:Amount", PRDET.Amount, "@n-13.2").withTip("Amount of Pay");
    w.button("?Cancel", "Cancel", [&w] { w.close(RequestCancelled); });
    w.button("?Next", "Next", [&s, &w] {
        repairWalk(s).RepairWalkStopped = 0;
        w.close(RequestCompleted);
    });
    w.run();
}

} // namespace tespr
