// The form of one union transaction listing definition on the union families' frame: the unions (kept as
// decimals in this family), the employees, a range of union fringe benefit tables, a range of period end
// dates and the page.
#include "core/definitions/Definitions.h"
#include "platform/session/Session.h"
#include "reports/unions/UnionDefinitionForm.h"
#include "reports/unions/Unions.h"
#include "suite/tesdata/PRLIMITS.h"

namespace tespr {

void UpdatePRUnTransListLimits(Session& s)
{
    auto& PRLIM = s.buffer<PRLIMITS>();
    DefinitionForm f(s, unionFamily(UnionFamily::TransactionList));
    Window& w = f.window();
    unionForm(f);

    auto& unions = f.group("Unions", "?UnionGroup");
    w.inside(&unions);
    f.selector("?PRLIM:SELECTEDREF", PRLIM.SELECTEDREF, "UnionID", rangeUses("?PRLIM:REFFROM", "?PRLIM:REFTO"),
               "Edit Union List");
    numberRange(f, RangeFile::Unions, PRLIM.REFFROM, PRLIM.REFTO, {.from = "?PRLIM:REFFROM", .to = "?PRLIM:REFTO", .picture = "@n10_b"});

    auto& employees = f.group("Employees", "?EmployeeGroup");
    w.inside(&employees);
    f.selector("?PRLIM:SELECTEDEMPLOYEES", PRLIM.SELECTEDEMPLOYEES, "EmployeeID",
               rangeUses("?PRLIM:EMPLOYEEFROM", "?PRLIM:EMPLOYEETO"), "Edit Employee List");
    numberRange(f, RangeFile::Employees, PRLIM.EMPLOYEEFROM, PRLIM.EMPLOYEETO,
                {.from = "?PRLIM:EMPLOYEEFROM", .to = "?PRLIM:EMPLOYEETO", .picture = "@n_5b"});

    auto& tables = f.group("Tables", "?TableGroup");
    w.inside(&tables);
    f.switchBox("?PRLIM:SELECTEDFP", "Select Tables:", PRLIM.SELECTEDFP, rangeUses("?PRLIM:FPFROM", "?PRLIM:FPTO"));
    numberRange(f, RangeFile::Tables, PRLIM.FPFROM, PRLIM.FPTO, {.from = "?PRLIM:FPFROM", .to = "?PRLIM:FPTO", .picture = "@n_5b"});

    auto& dates = f.group("Period End Dates", "?DateGroup");
    w.inside(&dates);
    std::vector<std::string> dated;
    for (const std::string& use : rangeUses("?PRLIM:DATEFROM", "?PRLIM:DATETO"))
        dated.push_back(use.ends_with(":Lookup") ? use.substr(0, use.size() - 7) + ":Calendar" : use);
    f.switchBox("?PRLIM:SELECTEDDATES", "Select Dates:", PRLIM.SELECTEDDATES, dated);
    dateRange(f, PRLIM.DATEFROM, PRLIM.DATETO, "?PRLIM:DATEFROM", "?PRLIM:DATETO");
    w.inside(nullptr);
    orientationOption(f, PRLIM.ORIENTATION);
    f.run();
}

} // namespace tespr
