// The provinces alone, for the host; rows are added, changed and deleted through the state form.
#include "core/library/Library.h"
#include "platform/window/Browse.h"
#include "setup/taxtables/StateTaxes.h"
#include "platform/window/FileSource.h"
#include "suite/tesdata/PREMPS.h"
#include "suite/tesdata/PRSTATE.h"

namespace tespr {

void BrowsePRProvince(Session& s)
{
    auto& PRS = s.buffer<PRSTATE>();
    BrowseWindow w(s, "BrowsePRProvince", "Province Setup");
    w.help("html/SU_PR_Tax_Tables.htm");
    w.keepsPlace();
    w.sendTo("States");
    auto& list = w.list(PRS, {{"ID", PRS.StateID}, {"Name", PRS.StateName}});
    list.order(PRS::KEYSTATEID).filter([&] { return isProvinceCode(PRS.StateID.view()); }).incrementalLocator();
    list.form(UpdatePRState);
    // The state form deletes without asking, so the list asks and logs as the state list does.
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
