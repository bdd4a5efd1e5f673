// The form of one union transaction listing definition: the unions, the employees, a range of union
// fringe benefit tables, a range of period end dates and the page. Title, owner, lock, "Load Defaults" and
// "Save and &Print" are the definitions frame's.
#include "core/definitions/Definitions.h"
#include "platform/runtime/Strings.h"
#include "platform/session/Session.h"
#include "reports/unions/UnionListingFields.h"
#include "reports/unions/Unions.h"
#include "suite/tesdata/PREMP.h"
#include "suite/tesdata/PRLIMITS.h"
#include "suite/tesdata/PRUNTABL.h"

namespace tespr {

namespace untranlistform {

void run(Session& s)
{
    auto& PRLIM = s.buffer<PRLIMITS>();
    DefinitionForm f(s, unionTransactionListFamily());
    std::vector<std::string> unionControls, employeeControls, tableControls, dateControls;

    auto& unions = f.group("Unions", "?UnionGroup");
    f.window().inside(&unions);
    unionlistings::decimalUnionRange(f, PRLIM.REFFROM, PRLIM.REFTO, unionControls);
    f.selector("?PRLIM:SELECTEDREF", PRLIM.SELECTEDREF, "UnionID", unionControls, "Edit Union List");
    f.window().inside(nullptr);

    auto& employees = f.group("Employees", "?EmployeeGroup");
    f.window().inside(&employees);
    unionlistings::codeRange(f, "EMPLOYEE", PRLIM.EMPLOYEEFROM, PRLIM.EMPLOYEETO, &PREMP::EmployeeID, PRE::KEYEMPLOYEEID,
                             "BROWSEPREMP@F", "@n_5b", true, employeeControls);
    f.selector("?PRLIM:SELECTEDEMPLOYEES", PRLIM.SELECTEDEMPLOYEES, "EmployeeID", employeeControls, "Edit Employee List");
    f.window().inside(nullptr);

    auto& tables = f.group("Tables", "?TableGroup");
    f.window().inside(&tables);
    unionlistings::codeRange(f, "FP", PRLIM.FPFROM, PRLIM.FPTO, &PRUNTABL::TABLEID, PRUT::KEYTABLEID, "BROWSEPRUNTABL@F",
                             "@n_5b", true, tableControls);
    f.switchBox("?PRLIM:SELECTEDFP", "Select Tables:", PRLIM.SELECTEDFP, tableControls);
    f.window().inside(nullptr);

    auto& dates = f.group("Period End Dates", "?DateGroup");
    f.window().inside(&dates);
    unionlistings::dateRange(f, PRLIM.DATEFROM, PRLIM.DATETO, true, dateControls);
    f.switchBox("?PRLIM:SELECTEDDATES", "Select Dates:", PRLIM.SELECTEDDATES, dateControls);
    f.window().inside(nullptr);

    f.option("?PRLIM:ORIENTATION", "Orientation", PRLIM.ORIENTATION, {{"Portrait", "P"}, {"Landscape", "L"}});
    f.onApply([&] {
        if (clip(PRLIM.ORIENTATION.view()).empty())
            PRLIM.ORIENTATION = "P";
    });
    f.run();
}

} // namespace untranlistform

void UpdatePRUnTransListLimits(Session& s) { untranlistform::run(s); }

} // namespace tespr
