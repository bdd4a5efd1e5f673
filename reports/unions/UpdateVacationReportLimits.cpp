// The form of one time-off report definition: the employees, inactive employees and those without time off,
// the page, the readability bars and their colour, the accrual settings, the timesheet dates and the three
// kinds reported, titled as the company names them. Title, owner, lock, "Load Defaults" and
// "Save and &Print" are the definitions frame's.
#include "core/definitions/Definitions.h"
#include "core/library/Library.h"
#include "platform/runtime/Strings.h"
#include "platform/session/Session.h"
#include "reports/unions/UnionListingFields.h"
#include "reports/unions/UnionListingLines.h"
#include "reports/unions/Unions.h"
#include "suite/tesdata/PREMP.h"
#include "suite/tesdata/PRLIMITS.h"
#include "suite/tesdata/SYSTEMS.h"

namespace tespr {

namespace timeoffform {

inline constexpr Long kLightGreen = 14155735;

void run(Session& s)
{
    auto& PRLIM = s.buffer<PRLIMITS>();
    DefinitionForm f(s, vacationReportFamily());
    std::vector<std::string> employeeControls, dateControls;

    f.selector("?PRLIM:SELECTEDEMPLOYEES", PRLIM.SELECTEDEMPLOYEES, "EmployeeID", employeeControls, "Edit Employee List", true);
    auto& employees = f.group("Employees", "?EMPLOYEEGROUP");
    f.window().inside(&employees);
    unionlistings::codeRange(f, "EMPLOYEE", PRLIM.EMPLOYEEFROM, PRLIM.EMPLOYEETO, &PREMP::EmployeeID, PRE::KEYEMPLOYEEID,
                             "BROWSEPREMP@F", "@n_5b", true, employeeControls);
    f.window().inside(nullptr);
    f.check("?PRLIM:INCLUDEPERSONALDATA", "Include Employees with", PRLIM.INCLUDEPERSONALDATA);
    f.add(ControlType::Text, "?NoTimeOffText", "no Time Off taken");
    f.check("?PRLIM:PRINTINACTIVE", "Include Inactive Employees", PRLIM.PRINTINACTIVE);
    f.option("?PRLIM:ORIENTATION", "Orientation", PRLIM.ORIENTATION, {{"Portrait", "P"}, {"Landscape", "L"}});

    auto& options = f.group("Options", "?GROUP1");
    f.window().inside(&options);
    f.check("?PRLIM:COLORBARS", "Readability Bars", PRLIM.COLORBARS);
    auto& swatch = f.add(ControlType::Text, "?COLORBOX");
    auto showColour = [&] { swatch.colours.background = PRLIM.BarColor > 0 ? PRLIM.BarColor : -1; };
    // The colour travels to the suite's colour chooser and back in DECIMALVARIABLE.
    f.button("?COLORREGION", "Bar Color...", [&] {
        s.DECIMALVARIABLE = Decimal(static_cast<long long>(PRLIM.BarColor));
        callProcedure(s, "READABILITYBARS@F");
        PRLIM.BarColor = static_cast<Long>(s.DECIMALVARIABLE.toInt());
        showColour();
    });
    f.check("?PRLIM:INCLUDEUNIONFRINGES", "Include Accrual Settings", PRLIM.INCLUDEUNIONFRINGES);
    f.window().inside(nullptr);

    auto& dates = f.group("Timesheet Dates", "?GROUP2");
    f.window().inside(&dates);
    unionlistings::dateRange(f, PRLIM.DATEFROM, PRLIM.DATETO, false, dateControls);
    f.window().inside(nullptr);

    // The kinds, titled as the company names them.
    const SYSTEMS sys = unionlistings::companyRecord(s);
    auto titled = [](const Str<20>& title, const char* builtIn) {
        const std::string t = clip(title.view());
        return t.empty() ? std::string(builtIn) : t;
    };
    auto& kinds = f.group("Data to Include", "?GROUP3");
    f.window().inside(&kinds);
    f.check("?PRLIM:INCLUDEFRINGES", titled(sys.VacationTitle, "Vacation"), PRLIM.INCLUDEFRINGES);
    f.check("?PRLIM:INCLUDEOTHER", titled(sys.SickTitle, "Sick Pay"), PRLIM.INCLUDEOTHER);
    f.check("?PRLIM:INCLUDETAXDEFERRED", titled(sys.PensionTitle, "Pension"), PRLIM.INCLUDETAXDEFERRED);
    f.window().inside(nullptr);

    f.onApply([&] {
        if (clip(PRLIM.ORIENTATION.view()).empty())
            PRLIM.ORIENTATION = "P";
        if (PRLIM.BarColor == 0)
            PRLIM.BarColor = kLightGreen;
        showColour();
    });
    f.run();
}

} // namespace timeoffform

void UpdateVacationReportLimits(Session& s) { timeoffform::run(s); }

} // namespace tespr
