// What the employee's row forms share: who may change an employee's rows, and the employee's tax states.
#include "employees/master/Employees.h"
#include "employees/subrecords/SubRecords.h"
#include "platform/runtime/Strings.h"
#include "platform/session/Session.h"
#include "suite/tesdata/PREMP.h"
#include "suite/tesdata/PREMPS.h"

namespace tespr {

bool MayChangeEmployeeRow(Session& s, int request)
{
    const auto& PRE = s.buffer<PREMP>();
    // An employee not yet on file is being added by a user the employee form already let in.
    return mayChangeEmployee(s, request, !exists(s, PRE::KEYEMPLOYEEID, PRE.EmployeeID));
}

std::vector<std::string> EmployeeTaxStates(Session& s, std::uint16_t employee)
{
    std::vector<std::string> states;
    Alias<PREMPS> row(s);
    row.fileBuffer().prefix = {std::int64_t(employee)};
    set(row.fileBuffer(), PRES::KEYEMPLOYEEID.index);
    while (next(row) == err::None)
        states.push_back(clip(row.StateID.view()));
    return states;
}

} // namespace tespr
