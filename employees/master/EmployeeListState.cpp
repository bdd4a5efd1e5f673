// What the employee list shares with the search and the employee form, kept per session so that two
// clerks in one process never see each other's duplicates or search answers.
#include "employees/master/EmployeeList.h"

#include <cstdio>
#include <cstdlib>

#include "platform/session/Session.h"

namespace tespr {

EmployeeListState& employeeListState(Session& s) { return s.slot<EmployeeListState>(); }

std::string maskedSSN(std::int32_t ssn)
{
    if (ssn == 0)
        return {};
    char last4[8];
    std::snprintf(last4, sizeof last4, "%04d", int(std::abs(ssn) % 10000));
    return std::string("XXX-XX-") + last4;
}

} // namespace tespr
