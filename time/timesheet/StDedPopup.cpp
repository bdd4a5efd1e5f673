// "Standard Deductions": the current employee's deduction rows with their rates and what was deducted this
// month and year. Adding and changing go through the employee deduction form, for users who may change
// employees, see pay and (for an executive) see executive payroll, and never in a popup opened to view.
#include "time/timesheet/Timesheet.h"

#include "core/library/Library.h"
#include "platform/session/Session.h"
#include "platform/window/FileSource.h"
#include "platform/runtime/Dates.h"
#include "platform/runtime/Picture.h"
#include "platform/runtime/Strings.h"
#include "platform/window/DetailList.h"
#include "suite/tesdata/PRDED.h"
#include "suite/tesdata/PREMP.h"
#include "suite/tesdata/PREMPD.h"
#include "suite/tesdata/PRPRIORD.h"
#include "suite/tesdata/USERFILE.h"

namespace tespr {

namespace {

bool mayEditDeductions(Session& s, const PREMP& employee)
{
    Alias<USERFILE> user(s);
    user.USERID = s.USERID;
    if (get(user, USR::KEYUSERID) != err::None)
        return false;
    return user.EditEmployees == 1 && user.ViewPayAmounts == 1 &&
           (user.ViewExecutivePayroll == 1 || employee.Executive == 0);
}

// This month's and this year's amounts of the row's deduction; zeros without a figures row.
std::pair<Decimal, Decimal> deductedSoFar(Session& s, const PREMPD& row)
{
    const Date today = s.clock().today();
    Alias<PRPRIORD> figures(s);
    figures.EmployeeID = row.EmployeeID;
    figures.DedNumber = Decimal(unsigned(row.DedNumber));
    figures.EARNINGSYEAR = UShort(today.year());
    if (get(figures, PRPD::KEYEMPLOYEEDEDYEAR) != err::None)
        return {};
    const Decimal* months[] = {&figures.JAN.value(), &figures.FEB.value(), &figures.MAR.value(),
                               &figures.APR.value(), &figures.MAY.value(), &figures.JUN.value(),
                               &figures.JUL.value(), &figures.AUG.value(), &figures.SEP.value(),
                               &figures.OCT.value(), &figures.NOV.value(), &figures.DEC.value()};
    return {*months[today.month() - 1], figures.YEARUSER.value()};
}

std::string rateText(Session& s, const PREMPD& row)
{
    Alias<PRDED> definition(s);
    definition.DEDNUMBER = row.DedNumber;
    const bool percent = get(definition, PRD::KEYDEDNUMBER) == err::None && ratesAsPercent(deductionMethod(definition));
    const Decimal rate = Decimal::fromDouble(row.RATE, 2);
    if (percent)
        return format(rate, "@n14.2") + "%";
    return clip(left(format(rate, "@n$-15.2")));
}

} // namespace

void StDedPopup(Session& s)
{
    auto& PRE = s.buffer<PREMP>();
    auto& PRED = s.buffer<PREMPD>();
    WindowManager w(s, "StDedPopup", "Standard Deductions");
    w.help("html/PR_Timesheets_By_Employees.htm#pr_view_standard_deductions_button").keepsPlace();
    w.window().at.x = s.STARTX + 5;   // over the timesheet form, below its header
    w.window().at.y = s.STARTY + 44;

    DetailList deductions(
        w, PRED, PRED::KEYEMPLOYEEDED,
        DetailSetup{.name = "List", .keys = {parentKey(PRED.EmployeeID, PRE.EmployeeID)},
                    .form = tableProcedure("UPDATEPREMPLOYEEDEDUCTION@F"),
                    .buttons = {{"Insert", "?INSERT", "&Add"}, {"Change", "?CHANGE", "&Change"}}},
        std::vector<BrowseColumn>{
            {"#", PRED.DedNumber, "@n2"},
            {"Description", PRED.DEDDESCRIPTION},
            BrowseColumn::computed("Rate", [&] { return rateText(s, PRED); }),
            BrowseColumn::computed("Month to Date", [&] { return format(deductedSoFar(s, PRED).first, "@n12.2"); }),
            BrowseColumn::computed("Year to Date", [&] { return format(deductedSoFar(s, PRED).second, "@n12.2"); })});
    if (w.request() == ViewRecord || !mayEditDeductions(s, PRE)) {
        w.window().control("?INSERT").hidden = true;
        w.window().control("?CHANGE").hidden = true;
    }
    w.button("?CLOSE", "Close", [&] { w.close(RequestCompleted); });
    w.run();
}

} // namespace tespr
