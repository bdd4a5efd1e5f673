// What the "Distribute Salary" buttons hand the salary distribution window and what it answers; per
// session. PRTH:TARGETSALARY in the header buffer is the amount the window edits.
#pragma once

#include <string>

#include "platform/runtime/Decimal.h"

namespace tespr {

class Session;

struct SalaryDistribution {
    std::string SALARYPROMPT;          // 20: "Weekly Salary:", "Bi-Weekly Salary:", ...
    Decimal ENTEREDHOURS;              // hours of the list as last shown
    int DistributeSalaryAnswer = 0;    // 1 = "Distribute" pressed
};
SalaryDistribution& salaryDistribution(Session& s);

} // namespace tespr
