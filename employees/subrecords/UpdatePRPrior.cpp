// The federal figures of one employee and year: the user figures of every pair by quarter and year, the
// edited ones green. Saving keeps the year's unemployment tax figure at least at its floor.
#include "employees/subrecords/FigurePairs.h"
#include "employees/subrecords/SubRecords.h"
#include "platform/session/Session.h"
#include "platform/window/FileSource.h"
#include "suite/tesdata/PREMP.h"
#include "suite/tesdata/PRPRIOR.h"
#include "suite/tesdata/PayrollGlobals.h"
#include "suite/tesdata/SYSTEMS.h"

namespace tespr {

void raiseFUTATax(PRPRIOR& PRP, const Decimal& wageLimit)
{
    const Decimal gross = PRP.YTDFedGrossUser;
    if (gross.isZero())
        return;
    const Decimal rate("0.006");
    const Decimal floor = rate * wageLimit;
    if (PRP.YTDFUTATax >= floor)
        return;
    const Decimal due = std::min(gross * rate, floor).round(2);
    if (PRP.YTDFUTATax < due)
        PRP.YTDFUTATax = due;
}

void UpdatePRPrior(Session& s)
{
    auto& PRP = s.buffer<PRPRIOR>();
    auto& PRE = s.buffer<PREMP>();
    const int request = s.GLOBALREQUEST;

    FormWindow w(s, "UpdatePRPrior", "Prior Year Information");
    if (!openFigureEditor(w, request))
        return;
    w.record(PRP).history(Key::CtrlQuote);
    w.onPrime([&] { PRP.EmployeeID = PRE.EmployeeID; });

    // The company record: the railroad payroll and the unemployment wage limit.
    Alias<SYSTEMS> company(s);
    clear(company);
    setStored(On<SYSTEMS>(company));
    if (next(company) != err::None)
        clear(company);
    const bool railroad = company.PAYROLLTYPE == 1;
    const bool canada = !railroad && payrollGlobals(s).COUNTRY == "Canada";

    w.prompt("Employee Name:");
    w.text("?PRE:FullName", PRE.FullName).weight = 700;
    w.prompt("Earnings Year:");
    yearField(w, request, PRP.EarningsYear).weight = 700;
    editedFiguresNoteText(w);

    FigureGrid grid(w, PRP);
    for (const char* column : {"First Quarter", "Second Quarter", "Third Quarter", "Fourth Quarter", "Year to-Date"})
        w.prompt(column);
    grid.row("Regular Hours", "RegHours");
    grid.row("Overtime Hours", "OvertimeHours");
    grid.row("Premium Hours", "PremiumHours");
    grid.row("Gross Pay", "FedGross");
    grid.row("Tips", "Tips");
    grid.row(railroad ? "Taxable Tips" : canada ? "CPP Tips" : "Social Security Tips", "SSTips");
    grid.row("Non-Taxable", "OtherPay");
    grid.row("Federal Tax", "FedTax");
    grid.row(railroad ? "Tier I" : canada ? "Canada Pension Plan (CPP)" : "Social Security", "SocialSecurity");
    grid.row(canada ? "Employment Insurance (EI)" : "Medicare", "Medicare");
    grid.row("Social Security Wages", "SSWAGE");
    grid.cell("YTDSSWAGEUSER").picture = "@n-21.2";
    grid.row("Medicare Wages", "MCWAGE");
    grid.yearRow(canada ? "Non-CPP Wages" : "Non-Social Security Wages", "YTDNonSS");
    grid.yearRow(canada ? "Non-EI Wages" : "Non-Medicare Wages", "YTDNonMC");
    auto& railroadGroup = w.group("Railroad", "?RailroadGroup");
    w.window().inside(&railroadGroup);
    grid.row("Tier II Employee Portion", "Tier2Emple");
    grid.row("Tier II Employer Portion", "Tier2Emplr");
    w.window().inside(nullptr);
    railroadGroup.hide(!railroad);
    // The earned-income-credit figures are not shown, but Restore All puts them back too.
    grid.restoresAlso("EIC");

    grid.restoreAllButton().disable(request == ViewRecord);
    w.button("?OK", "OK");
    w.button("?Cancel", "Cancel");

    w.beforeSave([&] {
        if (request == InsertRecord && refuseSecondYear(w, exists(s, PRP::KEYEMPLOYEEYEAR, PRP.EmployeeID, PRP.EarningsYear),
                                                        PRP.EarningsYear) == Refuse)
            return Refuse;
        raiseFUTATax(PRP, company.FEDUNEMPLIMIT);
        PRP.YTDSocialSecurityAtSave = PRP.YTDSocialSecurityUser;
        return Proceed;
    });
    w.run();
}

} // namespace tespr
