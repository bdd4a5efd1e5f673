// The employee's Form W-4: the old form (allowances) or the 2020 form (Step 2(c), 3 and 4), the federal
// filing status and extra withholding. It edits the PRE: buffer and the form's filing-status name only: the
// employee form stores them with the employee, or drops them on Cancel.
#include "employees/master/EmployeeAudit.h"
#include "platform/session/Session.h"
#include "platform/window/Window.h"
#include "suite/tesdata/PREMP.h"
#include "suite/tesdata/PRTAXTBL.h"

namespace tespr {

namespace employee_w4 {

const char* extraPicture(Byte type, const char* designed)
{
    // Type 0 is a dollar amount and type 1 a percentage, so 5 in the same field means $5.00 or 5%
    // depending on the type; a value such as 2 falls through to the designed picture.
    return type == 0 ? "@n$-13.2" : type == 1 ? "@n13.2~%~" : designed;
}

// Ties a table name as stored in PRTAXTBL to the radio button that selects it. The name must also
// equal the value given to the ?FEDTAXTABLE option below, "Married" and not its label "Married
// filing jointly", because the radio is looked up by that value.
struct FederalTable {
    const char* name;
    const char* radio;
};
constexpr FederalTable federalTables[] = {
    {"Single", "?FEDTAXTABLE:Single"},
    {"Married", "?FEDTAXTABLE:Married"},
    {"Head of Household", "?FEDTAXTABLE:Head of Household"},
};

// Disables the filing statuses the company has no federal table for; true when one was missing.
bool disableMissingTables(Session& s, Window& w)
{
    // Starts with nothing found, so a company without a single US row gets all three radios
    // disabled and a result of true.
    bool found[3] = {};
    Alias<PRTAXTBL> t(s);
    t.StateID = "US";
    // The blank name positions the read ahead of the state's first table; the loop then stops at
    // the first row of another state.
    t.TableName = "";
    setAt(t, PRTT::KEYSTATEID);
    while (next(t) == err::None && t.StateID == "US")
        for (int i = 0; i < 3; ++i)
            if (t.TableName == federalTables[i].name)
                found[i] = true;
    bool missing = false;
    for (int i = 0; i < 3; ++i)
        if (!found[i]) {
            // Only the radio changes here. FEDTAXTABLE keeps its value, even when that status has
            // no table.
            w.control(federalTables[i].radio).disable();
            missing = true;
        }
    return missing;
}

} // namespace employee_w4

void UpdatePREmpW4(Session& s)
{
    namespace w4 = employee_w4;
    auto& PRE = s.buffer<PREMP>();
    auto& FEDTAXTABLE = s.slot<EmployeeW4Module>().FEDTAXTABLE;
    // A year of 0 counts as the old form: 0 and 2019 give type 0, 2020 and 2023 give type 1. This
    // is a local copy, and W4Year itself changes only on OK.
    Byte W4TYPE = PRE.W4Year < 2020 ? 0 : 1;

    WindowManager w(s, "UpdatePREmpW4", "W-4 Information Entry");
    w.option("?LOC:W4Type", "Form W-4 Settings", W4TYPE,
             {{"Use Old W-4 (2019 or older)", "0"}, {"Use New W-4 (2020 or newer)", "1"}});
    auto& oldForm = w.group("", "?OldW4");
    // Controls added until inside(nullptr) belong to this group, which lets followForm switch them
    // together.
    w.window().inside(&oldForm);
    w.prompt("Number of allowances claimed");
    w.entry("?PRE:FedExempt", PRE.FedExempt, "@n2");
    w.window().inside(nullptr);
    auto& newForm = w.group("", "?NewW4");
    w.window().inside(&newForm);
    w.check("?PRE:W4STEP2CHECKBOX", "Use alternate withholding table - Step 2c", PRE.W4STEP2CHECKBOX);
    w.prompt("Amount claimed - Step 3");
    w.entry("?PRE:FEDEXEMPTAMOUNT", PRE.FEDEXEMPTAMOUNT, "@n$13.2");
    w.prompt("Other income - Step 4(a)");
    w.entry("?PRE:FEDOTHERINCOME", PRE.FEDOTHERINCOME, "@n$13.2");
    w.prompt("Deductions - Step 4(b)");
    w.entry("?PRE:FEDTOTALDEDUCTIONS", PRE.FEDTOTALDEDUCTIONS, "@n$13.2");
    w.window().inside(nullptr);
    w.option("?FEDTAXTABLE", "Federal Tax Withholding Table", FEDTAXTABLE,
             {{"Single or Married filing separately", "Single"},
              {"Married filing jointly", "Married"},
              {"Head of household", "Head of Household"}});
    auto& extraGroup = w.group("Extra Federal Withholding");
    w.window().inside(&extraGroup);
    w.option("?PRE:AdditionalFederalType", "", PRE.AdditionalFederalType, {{"Amount", "0"}, {"% of Gross", "1"}});
    w.prompt("Extra withholding");
    const char* designed = "@n$-13.2";
    auto& extra = w.entry("?PRE:AdditionalFederal", PRE.AdditionalFederal, designed);
    w.window().inside(nullptr);
    w.button("?OK", "&OK", [&] {
        // Only the side of 2020 is kept: a W4Year of 2023 opens as type 1 and is stored as 2020.
        PRE.W4Year = W4TYPE == 1 ? 2020 : 2019;
        w.close(RequestCompleted);
    });

    // The other form's values stay in the buffer while its group is disabled.
    auto followForm = [&] {
        oldForm.disable(W4TYPE == 1);
        newForm.disable(W4TYPE != 1);
    };
    auto followExtraType = [&] { extra.picture = w4::extraPicture(PRE.AdditionalFederalType, designed); };
    // The handlers below run only when the user accepts a choice, so both states are set once here
    // to match the loaded employee.
    followForm();
    followExtraType();
    w.after(EventKind::Accepted, "?LOC:W4Type", [&](const UiEvent&) { followForm(); return Proceed; });
    w.after(EventKind::Accepted, "?PRE:AdditionalFederalType", [&](const UiEvent&) { followExtraType(); return Proceed; });
    w.onPrivate(windowOpenedEvent, [&] {
        if (w4::disableMissingTables(s, w.window()))
            message(s,
                    "One or more tax tables are missing from |Federal Tax Setup.|Please select the Federal Taxes tab "
                    "found |under Setup > Accounting Options > Payroll |and click the Tax Table Update button.",
                    "Missing Tax Withholding Table", Icon::Information);
    });
    // The handlers capture this function's locals by reference, so they depend on run() finishing
    // before it returns.
    w.run();
}

} // namespace tespr
