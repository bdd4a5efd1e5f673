// "Distribute Salary": the period's salary and the hours it will be spread over, for the go-ahead. The
// caller saves the header whatever the answer, so a salary edited and then cancelled goes back to what it
// was: otherwise the next grid build would spread a salary nobody confirmed.
#include "time/timesheet/Timesheet.h"
#include "time/timesheet/SalaryDistribution.h"

#include "platform/session/Session.h"
#include "platform/window/Window.h"
#include "suite/tesdata/PREMP.h"
#include "suite/tesdata/PRTIMHD.h"

namespace tespr {

void DistributeSalary(Session& s)
{
    auto& PRE = s.buffer<PREMP>();
    auto& PRTH = s.buffer<PRTIMHD>();
    auto& MOD = salaryDistribution(s);
    const Decimal before = PRTH.TARGETSALARY.value();

    WindowManager w(s, "DistributeSalary", "Distribute Salary");
    w.prompt("Employee:");
    w.text("?PRE:FullName", PRE.FullName);
    w.prompt(MOD.SALARYPROMPT, "?SALARYPROMPT");
    w.entry("?PRTH:TARGETSALARY", PRTH.TARGETSALARY, "@n-21.2");
    w.prompt("Total Entered Hours:");
    w.text("?ENTEREDHOURS", MOD.ENTEREDHOURS).picture = "@n-10.2b";
    w.button("?Distribute", "Distribute", [&] {
        MOD.DistributeSalaryAnswer = 1;
        w.close(RequestCompleted);
    });
    w.button("?Cancel", "Cancel", [&] { w.close(RequestCancelled); });
    w.whenAbandoned([&] { PRTH.TARGETSALARY = before; });
    w.run();
}

} // namespace tespr
