// The form of one employee locality row: the locality, additional local withholding and the locality's
// year figures. The locality picker is limited to the employee's tax states, handed over as a list.
#include <vector>

#include "core/library/Library.h"
#include "employees/subrecords/SubRecords.h"
#include "platform/window/FileSource.h"
#include "platform/runtime/Strings.h"
#include "employees/master/Employees.h"
#include "employees/subrecords/TaxYearFigures.h"
#include "platform/window/DetailList.h"
#include "platform/window/Form.h"
#include "setup/taxtables/TaxTables.h"
#include "suite/tesdata/PREMP.h"
#include "suite/tesdata/PREMPL.h"
#include "suite/tesdata/PRLOCAL.h"
#include "suite/tesdata/PRPRIORL.h"

namespace tespr {

void UpdatePREmployeeLocalTax(Session& s)
{
    auto& PRE = s.buffer<PREMP>();
    auto& PREL = s.buffer<PREMPL>();
    auto& PRLO = s.buffer<PRLOCAL>();
    if (!MayChangeEmployeeRow(s, s.GLOBALREQUEST)) {
        s.GLOBALREQUEST = 0;
        s.GLOBALRESPONSE = RequestCancelled;
        return;
    }
    // The locality of a saved row cannot change.
    const bool changing = s.GLOBALREQUEST == ChangeRecord;
    const UShort employee = PREL.EmployeeID != 0 ? PREL.EmployeeID : PRE.EmployeeID;
    const std::vector<std::string> states = EmployeeTaxStates(s, employee);

    FormWindow w(s, "UpdatePREmployeeLocalTax", "Update the PREmployeeLocalTax File");
    w.record(PREL).okClosesView();
    w.captions("Adding an Employee Local Tax Record", "Changing an Employee Local Tax Record");
    w.help("html/PR_Employees.htm#pr_insert_or_change_an_employee_local_tax_record");
    w.keepsPlace();
    w.history();
    w.remembers({"?PREL:LocalityID"});
    w.onPrime([&] { PREL.EmployeeID = employee; });
    const Procedure localityPicker = [&, picker = tableProcedure("BROWSEPRLOCAL@F")](Session& s) {
        PRLO.LocalID = PREL.LocalityID;
        localityPickerStates(s) = states;
        picker(s);
        localityPickerStates(s).clear();
    };
    w.calls({localityPicker});
    DetailList* years = nullptr;

    w.group("General Information");
    w.prompt("Employee:");
    w.text("?PRE:FullName", PRE.FullName);
    w.prompt("Locality ID");
    w.entry("?PREL:LocalityID", PREL.LocalityID, "@s5").upper();
    w.prompt("", "?LocalityName");
    Lookup locality;
    locality.field = "?PREL:LocalityID";
    locality.picker = localityPicker;
    locality.exists = [&](Session& s) { return exists(s, PRLO::KEYLOCALID, PREL.LocalityID); };
    locality.take = [&](Session&) { PREL.LocalityID = PRLO.LocalID; };
    locality.description = "?LocalityName";
    locality.describe = [&] {
        if (years)
            years->refresh();
        Alias<PRLOCAL> l(s);
        l.LocalID = PREL.LocalityID;
        return get(l, PRLO::KEYLOCALID) == err::None ? clip(l.LocalName.view()) : std::string();
    };
    w.lookup(std::move(locality));
    w.window().control("?PREL:LocalityID").disable(changing);
    w.window().control("?PREL:LocalityID:Lookup").disable(changing);

    w.group("Additional Local Tax");
    w.option("?PREL:AdditionalLocalType", "", PREL.AdditionalLocalType, {{"Amount", "0"}, {"Percent of Gross", "1"}});
    w.entry("?PREL:AdditionalLocal", PREL.AdditionalLocal, "@n-10.2b");
    w.group("Period Totals");
    auto& PRPL = s.buffer<PRPRIORL>();
    DetailList yearList(w, PRPL, PRPL::KEYEMPLOYEELOCALITYYEAR,
                        {.name = "Years",
                         .keys = {parentKey(PRPL.EmployeeID, PREL.EmployeeID), parentKey(PRPL.LocalityID, PREL.LocalityID)},
                         // The year's form names and keys its row by the locality in the PRLO buffer.
                         .form = [&PRLO, &PREL, yearForm = tableProcedure("UPDATEPRPRIORL@F")](Session& s) {
                             Alias<PRLOCAL> l(s);
                             l.LocalID = PREL.LocalityID;
                             if (get(l, PRLO::KEYLOCALID) == err::None)
                                 PRLO = l;
                             else
                                 PRLO.LocalID = PREL.LocalityID;
                             yearForm(s);
                         },
                         .buttons = {{"Insert", "?AddYear", "&Add New Year"}, {"Change", "?EditYear", "&Edit Values"}},
                         .withParent = false},
                        {{"Earnings Year", PRPL.EarningsYear, "@n_4"}});
    years = &yearList;
    YearFigureGrid grid(w);
    auto showYear = [&] {
        std::vector<YearFigureRow> rows;
        const auto id = yearList.list().selectedRow();
        if (id && yearList.list().source().load(*id)) {
            auto& P = PRPL;
            rows = {
                {"Gross Pay", shownFigures(P.Q1LocalGrossUser, P.Q2LocalGrossUser, P.Q3LocalGrossUser,
                                           P.Q4LocalGrossUser, P.YTDLocalGrossUser), shownFigure(PREL.MTDLocalGross)},
                {"Local Tax", shownFigures(P.Q1LocalTaxUser, P.Q2LocalTaxUser, P.Q3LocalTaxUser, P.Q4LocalTaxUser,
                                           P.YTDLocalTaxUser), shownFigure(PREL.MTDLocalTax)},
                {"Other Pay", shownFigures(P.Q1LocalOtherPayUser, P.Q2LocalOtherPayUser, P.Q3LocalOtherPayUser,
                                           P.Q4LocalOtherPayUser, P.YTDLocalOtherPayUser),
                 shownFigure(PREL.MTDLocalOtherPay)},
                {"Non-Tax Deds", shownFigures(P.Q1LocalNonTaxableDedUser, P.Q2LocalNonTaxableDedUser,
                                              P.Q3LocalNonTaxableDedUser, P.Q4LocalNonTaxableDedUser,
                                              P.YTDLocalNonTaxableDedUser), shownFigure(PREL.MTDLocalNonTaxableDed)},
            };
        }
        grid.show(rows, !rows.empty() && PRPL.EarningsYear == employeeModule(s).CURRENTYEAR);
    };
    grid.follow(w, yearList, showYear);
    w.button("?OK", "OK");
    w.button("?Cancel", "Cancel");
    w.button("?Help", "Help");

    w.run();
}

} // namespace tespr
