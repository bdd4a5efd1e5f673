// The form of one month-end union definition on the union families' frame: the unions, the union tables,
// the employees and the dates it selects, the report format with its grouping, the employee order, the
// taxable fringes line and the page. Summary has no grouping by fringe.
#include "core/definitions/Definitions.h"
#include "platform/runtime/Strings.h"
#include "platform/session/Session.h"
#include "reports/unions/UnionDefinitionForm.h"
#include "reports/unions/Unions.h"
#include "suite/tesdata/PRLIMITS.h"

namespace tespr {

void UpdatePRUnionReportLimits(Session& s)
{
    auto& PRLIM = s.buffer<PRLIMITS>();
    DefinitionForm f(s, unionFamily(UnionFamily::MonthEnd));
    Window& w = f.window();
    unionForm(f);
    f.remembers({"?PRLIM:REPORTTITLE"});

    auto& unions = f.group("Unions", "?GROUP4");
    w.inside(&unions);
    f.selector("?PRLIM:SELECTEDFP", PRLIM.SELECTEDFP, "UnionID", rangeUses("?PRLIM:FPFROM", "?PRLIM:FPTO"),
               "Edit Union List");
    numberRange(f, RangeFile::Unions, PRLIM.FPFROM, PRLIM.FPTO, {.from = "?PRLIM:FPFROM", .to = "?PRLIM:FPTO"});

    auto& tables = f.group("Fringe Benefit Tables", "?GROUP3");
    w.inside(&tables);
    f.switchBox("?PRLIM:SELECTEDREF", "Select Tables:", PRLIM.SELECTEDREF, rangeUses("?PRLIM:REFFROM", "?PRLIM:REFTO"));
    numberRange(f, RangeFile::Tables, PRLIM.REFFROM, PRLIM.REFTO,
                {.from = "?PRLIM:REFFROM", .to = "?PRLIM:REFTO", .picture = "@n_11b"});

    auto& employees = f.group("Employees", "?EMPLOYEEGROUP");
    w.inside(&employees);
    f.selector("?PRLIM:SELECTEDEMPLOYEES", PRLIM.SELECTEDEMPLOYEES, "EmployeeID",
               rangeUses("?PRLIM:EMPLOYEEFROM", "?PRLIM:EMPLOYEETO"), "Edit Employee List");
    numberRange(f, RangeFile::Employees, PRLIM.EMPLOYEEFROM, PRLIM.EMPLOYEETO,
                {.from = "?PRLIM:EMPLOYEEFROM", .to = "?PRLIM:EMPLOYEETO", .picture = "@n_5b"});

    auto& dates = f.group("Period End Dates", "?GROUP1");
    w.inside(&dates);
    std::vector<std::string> dated{"?PRLIM:GROUPS", "?PRLIM:GROUPS:Period End Date", "?PRLIM:GROUPS:Check Date"};
    for (const std::string& use : rangeUses("?PRLIM:DATEFROM", "?PRLIM:DATETO"))
        dated.push_back(use.ends_with(":Lookup") ? use.substr(0, use.size() - 7) + ":Calendar" : use);
    f.switchBox("?PRLIM:SELECTEDDATES", "Select Dates:", PRLIM.SELECTEDDATES, dated);
    f.option("?PRLIM:GROUPS", "", PRLIM.Groups, {{"Period End Date", "Period End Date"}, {"Check Date", "Check Date"}});
    dateRange(f, PRLIM.DATEFROM, PRLIM.DATETO, "?PRLIM:DATEFROM", "?PRLIM:DATETO");
    w.inside(nullptr);

    f.option("?PRLIM:REPORTTYPE", "Report Format", PRLIM.REPORTTYPE, {{"Summary", "S"}, {"Detail", "D"}});
    f.option("?PRLIM:PRINTORDER", "Grouping", PRLIM.PRINTORDER, {{"By Employee", "E"}, {"By Fringe", "F"}});
    f.option("?PRLIM:REPORTBASEDON", "Employee Sort", PRLIM.REPORTBASEDON, {{"By Employee ID", "N"}, {"By Name", "A"}});
    auto& fringes = f.group("Taxable Fringes", "?GROUP6");
    w.inside(&fringes);
    f.check("?PRLIM:INCLUDEFRINGES", "Include Taxable Fringes", PRLIM.INCLUDEFRINGES);
    w.inside(nullptr);
    orientationOption(f, PRLIM.ORIENTATION);

    // The summary groups by employee only: choosing it sets the grouping, and "By Fringe" is off with it.
    auto grouping = [&](bool chosen) {
        const bool summary = clip(PRLIM.REPORTTYPE.view()) == "S";
        if (summary && chosen)
            PRLIM.PRINTORDER = "E";
        w.control("?PRLIM:PRINTORDER:F").disable(summary || f.locked());
    };
    f.onApply([&] {
        if (clip(PRLIM.Groups.view()).empty())
            PRLIM.Groups = "Period End Date";
        grouping(false);
    });
    for (const char* choice : {"?PRLIM:REPORTTYPE", "?PRLIM:PRINTORDER"})
        f.after(EventKind::Accepted, choice, [&](const UiEvent&) {
            grouping(true);
            return Proceed;
        });
    f.run();
}

} // namespace tespr
