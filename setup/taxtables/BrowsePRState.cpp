// The company's states, or its provinces for a Canadian company; also the state picker.
#include "core/library/Library.h"
#include "platform/window/Browse.h"
#include "setup/taxtables/Localities.h"
#include "setup/taxtables/StateTaxes.h"
#include "platform/window/FileSource.h"
#include "suite/tesdata/PREMPS.h"
#include "suite/tesdata/PRSTATE.h"
#include "suite/tesdata/PayrollGlobals.h"

namespace tespr {

void BrowsePRState(Session& s)
{
    auto& PRS = s.buffer<PRSTATE>();
    const bool canada = clipView(payrollGlobals(s).COUNTRY) == "Canada";

    BrowseWindow w(s, "BrowsePRState", canada ? "Province Setup" : "State Setup");
    w.help("html/SU_PR_Tax_Tables.htm");
    w.keepsPlace();
    w.sendTo("States");

    auto& list = w.list(PRS, {{canada ? "Province" : "State", PRS.StateID}, {"Name", PRS.StateName}});
    if (canada)
        list.storedOrder().filter([&] { return isProvinceCode(PRS.StateID.view()); });
    else
        list.order(PRS::KEYSTATEID).filter([&] { return !isProvinceCode(PRS.StateID.view()); }).incrementalLocator();
    list.form(canada ? Procedure(UpdatePRProvince) : Procedure(UpdatePRState));
    w.training("SUPRTax", "?Training", "Play training video");

    list.beforeDelete([&] {
        if (exists(s, PRES::KEYSTATEID, PRS.StateID)) {
            message(s, "Employees are currently set up with taxes in this state.  It cannot be deleted at this time.",
                    "Cannot Delete", Icon::Exclamation);
            return Refuse;
        }
        if (!ask(s, "Are you sure you want to delete the highlighted record?", "Confirm Delete"))
            return Refuse;
        logActivity(s, "Setup Payroll State & Local Taxes",
                    "Deleted State (" + PRS.StateID.str() + ") " + PRS.StateName.str());
        return Proceed;
    });
    w.run();
}

} // namespace tespr
