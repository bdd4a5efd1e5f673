// The form of one employee state row: the state, the employee's withholding table there, additional
// withholding and the wage limits that differ from the state's, and the state's year figures.
#include <vector>

#include "core/library/Library.h"
#include "employees/master/Employees.h"
#include "employees/subrecords/SubRecords.h"
#include "platform/window/FileSource.h"
#include "platform/runtime/Strings.h"
#include "platform/window/DetailList.h"
#include "platform/window/Form.h"
#include "employees/subrecords/TaxYearFigures.h"
#include "suite/tesdata/PREMP.h"
#include "suite/tesdata/PREMPS.h"
#include "suite/tesdata/PRPRIORS.h"
#include "suite/tesdata/PRSTATE.h"
#include "suite/tesdata/PRTAXTBL.h"
#include "suite/tesdata/PayrollGlobals.h"

namespace tespr {

namespace {

struct StateTable {
    std::string name;
    UShort id = 0;
};

// The state's withholding tables, in the file's own order.
std::vector<StateTable> withholdingTables(Session& s, std::string_view state)
{
    std::vector<StateTable> tables;
    Alias<PRTAXTBL> t(s);
    set(t.fileBuffer(), -1);
    while (next(t) == err::None)
        if (equalNoCase(clipView(t.StateID.view()), clipView(state)))
            tables.push_back({clip(t.TableName.view()), t.TABLEID});
    return tables;
}

std::string tableName(Session& s, UShort id)
{
    Alias<PRTAXTBL> t(s);
    t.TABLEID = id;
    return get(t, PRTT::KEYTABLEID) == err::None ? clip(t.TableName.view()) : std::string();
}

// A Utah row follows the employee's federal filing table, unless it already names a Utah Single or Married
// table. The tables' ids are repaired first (only by a form that may write).
void matchUtahTable(Session& s, PREMPS& PRES, const PREMP& PRE)
{
    const UtahTables ut = RepairUtahTaxTables(s);
    if (PRES.TaxTable != 0 && (PRES.TaxTable == ut.utahSingle || PRES.TaxTable == ut.utahMarried))
        return;
    if (ut.federalSingle != 0 && PRE.TaxTable == ut.federalSingle && ut.utahSingle != 0)
        PRES.TaxTable = ut.utahSingle;
    else if (ut.federalMarried != 0 && PRE.TaxTable == ut.federalMarried && ut.utahMarried != 0)
        PRES.TaxTable = ut.utahMarried;
}

class StateTaxWindow : public FormWindow {
public:
    using FormWindow::FormWindow;
    std::function<void()> opening;

protected:
    void primeFields() override
    {
        FormWindow::primeFields();
        if (opening)
            opening();
    }
};

} // namespace

void UpdatePREmployeeStateTax(Session& s)
{
    auto& PRE = s.buffer<PREMP>();
    auto& PRES = s.buffer<PREMPS>();
    auto& PRS = s.buffer<PRSTATE>();
    if (!MayChangeEmployeeRow(s, s.GLOBALREQUEST)) {
        s.GLOBALREQUEST = 0;
        s.GLOBALRESPONSE = RequestCancelled;
        return;
    }
    const bool canada = payrollGlobals(s).COUNTRY == "Canada";
    // The state of a saved row cannot change.
    const bool changing = s.GLOBALREQUEST == ChangeRecord;
    const UShort employee = PRES.EmployeeID != 0 ? PRES.EmployeeID : PRE.EmployeeID;

    StateTaxWindow w(s, "UpdatePREmployeeStateTax", "View/Modify State Tax Information");
    w.record(PRES).okClosesView();
    w.captions("Adding an Employee State Tax Record", "Changing an Employee State Tax Record");
    w.help("html/PR_Employees.htm#pr_insert_or_change_an_employee_state_tax_record__screen");
    w.keepsPlace();
    w.history();
    w.remembers({"?PRES:StateID"});
    w.onPrime([&] { PRES.EmployeeID = employee; });
    const Procedure statePicker = [&PRS, &PRES, picker = tableProcedure("BROWSEPRSTATE@F")](Session& s) {
        PRS.StateID = PRES.StateID;
        picker(s);
    };
    w.calls({statePicker});

    std::string shownTable;
    std::vector<StateTable> tables;
    std::string shownState;       // the state the table list was filled for
    DetailList* years = nullptr;

    w.group("General Information");
    w.prompt("Employee:");
    w.text("?PRE:FullName", PRE.FullName);
    w.prompt(canada ? "Province" : "State", "?PRES:StateID:Prompt");
    w.entry("?PRES:StateID", PRES.StateID, "@s2").upper();
    w.prompt("", "?PRS:StateName");
    w.prompt("Tax Table", "?TaxTable:Prompt").hide(canada);
    auto& tableList = w.dropList("?TaxTable", shownTable, {});
    tableList.hide(canada);

    // Every reset fetches the state's name and its tables; a new state drops a table of the state before.
    auto reset = [&] {
        PRS.StateID = PRES.StateID;
        get(s, PRS::KEYSTATEID);
        tables = withholdingTables(s, PRES.StateID.view());
        tableList.choices.clear();
        for (auto& t : tables)
            tableList.choices.push_back(t.name);
        const std::string state = clip(PRES.StateID.view());
        if (state != shownState) {
            shownState = state;
            bool ofState = false;
            for (auto& t : tables)
                ofState = ofState || t.id == PRES.TaxTable;
            if (!ofState) {
                PRES.TaxTable = 0;
                shownTable.clear();
            }
        }
        if (years)
            years->refresh();
        return clip(PRS.StateName.view());
    };
    Lookup state;
    state.field = "?PRES:StateID";
    state.picker = statePicker;
    state.exists = [&](Session& s) { return exists(s, PRS::KEYSTATEID, PRES.StateID); };
    state.take = [&](Session&) { PRES.StateID = PRS.StateID; };
    state.description = "?PRS:StateName";
    state.describe = reset;
    w.lookup(std::move(state));
    w.window().control("?PRES:StateID").disable(changing);
    w.window().control("?PRES:StateID:Lookup").disable(changing);

    w.onAccepted("?TaxTable", [&] {
        for (auto& t : tables)
            if (t.name == shownTable) {
                PRES.TaxTable = t.id;
                break;
            }
        return Proceed;
    }, false);
    w.before(EventKind::Selected, "?TaxTable", [&](const UiEvent&) {
        if (!clipView(PRES.StateID.view()).empty())
            return Proceed;
        w.window().select("?PRES:StateID");
        return Refuse;
    });

    w.group(canada ? "Additional Taxes" : "Additional State Taxes", "?AdditionalTaxes");
    w.option("?PRES:AdditionalStateType", "", PRES.AdditionalStateType,
             {{"Amount per Posting", "0"}, {"Percent of Gross", "1"}});
    w.entry("?PRES:AdditionalState", PRES.AdditionalState, "@n-10.2b");
    w.group("Insurance Limit Override");
    w.prompt("Indicate limits only if they differ from limits stored in State Setup");
    w.prompt("Workers Comp");
    w.entry("?PRES:WCWAGELIMIT", PRES.WCWAGELIMIT, "@n13b");
    w.prompt("General Liability");
    w.entry("?PRES:LBWAGELIMIT", PRES.LBWAGELIMIT, "@n13b");
    w.group("Period Totals");
    auto& PRPS = s.buffer<PRPRIORS>();
    DetailList yearList(w, PRPS, PRPS::KEYEMPLOYEESTATEYEAR,
                        {.name = "Years",
                         .keys = {parentKey(PRPS.EmployeeID, PRES.EmployeeID), parentKey(PRPS.StateID, PRES.StateID)},
                         .form = tableProcedure("UPDATEPRPRIORS@F"),
                         .buttons = {{"Insert", "?AddYear", "&Add New Year"}, {"Change", "?EditYear", "&Edit Figures"}},
                         .withParent = false},
                        {{"Earnings Year", PRPS.EarningsYear, "@n_4"}});
    years = &yearList;
    YearFigureGrid grid(w);
    auto showYear = [&] {
        std::vector<YearFigureRow> rows;
        const auto id = yearList.list().selectedRow();
        if (id && yearList.list().source().load(*id)) {
            auto& P = PRPS;
            rows = {
                {"Gross Pay", shownFigures(P.Q1StateGrossUser, P.Q2StateGrossUser, P.Q3StateGrossUser,
                                           P.Q4StateGrossUser, P.YTDStateGrossUser), shownFigure(PRES.MTDStateGross)},
                {canada ? "Provincial Tax" : "State Tax",
                 shownFigures(P.Q1StateTaxUser, P.Q2StateTaxUser, P.Q3StateTaxUser, P.Q4StateTaxUser, P.YTDStateTaxUser),
                 shownFigure(PRES.MTDStateTax)},
                {"Other Pay", shownFigures(P.Q1StateOtherPayUser, P.Q2StateOtherPayUser, P.Q3StateOtherPayUser,
                                           P.Q4StateOtherPayUser, P.YTDStateOtherPayUser),
                 shownFigure(PRES.MTDStateOtherPay)},
                {"Tax Exempt", shownFigures(P.Q1StateNonTaxableDedUser, P.Q2StateNonTaxableDedUser,
                                            P.Q3StateNonTaxableDedUser, P.Q4StateNonTaxableDedUser,
                                            P.YTDStateNonTaxableDedUser), shownFigure(PRES.MTDStateNonTaxableDed)},
                {"Unemp. Wages", shownFigures(P.Q1UnemploymentWagesUser, P.Q2UnemploymentWagesUser,
                                              P.Q3UnemploymentWagesUser, P.Q4UnemploymentWagesUser,
                                              P.YTDUnemploymentWagesUser), ""},
                {"Unemp. Tax", shownFigures(P.Q1UnempEmployeeUser, P.Q2UnempEmployeeUser, P.Q3UnempEmployeeUser,
                                            P.Q4UnempEmployeeUser, P.YTDUnempEmployeeUser),
                 shownFigure(PRES.MTDUnempEmployee)},
                {"State Disability", shownFigures(P.Q1DisabilityUser, P.Q2DisabilityUser, P.Q3DisabilityUser,
                                                  P.Q4DisabilityUser, P.YTDDisabilityUser), shownFigure(PRES.MTDDisability)},
                {"SDI Wages", {"", "", "", "", shownFigure(P.YTDSDIWage)}, ""},
                {"Workers Comp", shownFigures(P.Q1WCEmployeeUser, P.Q2WCEmployeeUser, P.Q3WCEmployeeUser,
                                              P.Q4WCEmployeeUser, P.YTDWCEmployeeUser), shownFigure(PRES.MTDWCEmployee)},
                {"Additional WC", shownFigures(P.Q1AddWCEmployeeUser, P.Q2AddWCEmployeeUser, P.Q3AddWCEmployeeUser,
                                               P.Q4AddWCEmployeeUser, P.YTDAddWCEmployeeUser),
                 shownFigure(PRES.MTDAddWCEmployee)},
                {"General Liability", shownFigures(P.Q1LiabEmployeeUser, P.Q2LiabEmployeeUser, P.Q3LiabEmployeeUser,
                                                   P.Q4LiabEmployeeUser, P.YTDLiabEmployeeUser),
                 shownFigure(PRES.MTDLiabEmployee)},
            };
        }
        grid.show(rows, !rows.empty() && PRPS.EarningsYear == employeeModule(s).CURRENTYEAR);
    };
    grid.follow(w, yearList, showYear);
    w.button("?OK", "OK");
    w.button("?Cancel", "Cancel");
    w.button("?Help", "Help");
    w.prompt("Total Exempt Amount", "?PRES:TOTALEXEMPTAMOUNT:Prompt").hide(!canada);
    w.entry("?PRES:TOTALEXEMPTAMOUNT", PRES.TOTALEXEMPTAMOUNT, "@n13b").hide(!canada);

    w.opening = [&] {
        shownState = clip(PRES.StateID.view());
        // A form opened to view writes nothing, so it leaves the Utah tables as they are.
        if (shownState == "UT" && w.request() != ViewRecord)
            matchUtahTable(s, PRES, PRE);
        shownTable = tableName(s, PRES.TaxTable);
    };

    w.beforeSave([&] {
        if (canada)
            return Proceed;
        PRS.StateID = PRES.StateID;
        if (get(s, PRS::KEYSTATEID) == err::None && PRES.TaxTable == 0 && PRS.Tax == 1) {
            message(s, "You must select a tax table from the drop-down list box.", "Required Field Missing",
                    Icon::Exclamation);
            w.window().select("?TaxTable");
            return Refuse;
        }
        return Proceed;
    });
    w.run();
}

} // namespace tespr
