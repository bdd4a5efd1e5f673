// The state's additional hourly workers' compensation: two accounts and two rates edited in the caller's
// state buffer, which the state form saves (or discards) itself.
#include "core/library/Library.h"
#include "platform/runtime/Strings.h"
#include "platform/session/Session.h"
#include "platform/window/Form.h"
#include "suite/pickers/Pickers.h"
#include "setup/taxtables/RateFields.h"
#include "setup/taxtables/StateRates.h"
#include "platform/data/Records.h"
#include "suite/tesdata/PRSTATE.h"

namespace tespr {

namespace {

// No Cancel: what is typed stays in the buffer, and the state form's own Cancel discards it. Opened to
// view, the window has no OK, and Cancel is the way out.
class AddWCWindow : public FormWindow {
public:
    using FormWindow::FormWindow;
    bool init() override
    {
        FormWindow::init();
        window().control("?Cancel").hide(request() != ViewRecord);
        return true;
    }
};

} // namespace

void UpdatePRStateAddWC(Session& s)
{
    auto& ST = s.buffer<PRSTATE>();
    const char* help = "html/SU_PR_Tax_Tables.htm#su_additional_hourly_workers_comp_button";
    // Whatever else the caller asked, this window edits the buffer and saves nothing; a state form opened
    // to view opens it to view.
    if (s.GLOBALREQUEST != ViewRecord)
        s.GLOBALREQUEST = 0;

    AddWCWindow w(s, "UpdatePRStateAddWC", "Additional Hourly Workers Comp");
    w.help(help);
    w.remembers({"?PRS:AddWCEmployeeAcct", "?PRS:AddWCEmployerAcct"});

    auto account = [&](const char* prompt, const char* use, const char* button, Str<12>* field) {
        w.prompt(prompt);
        w.lookup(ledgerAccount(*field).on(use, button));
    };
    account("Employer Account", "?PRS:AddWCEmployerAcct", "?LookupEmployerAcct", &ST.AddWCEmployerAcct);
    account("Employee Account", "?PRS:AddWCEmployeeAcct", "?LookupEmployeeAcct", &ST.AddWCEmployeeAcct);
    w.prompt("Employer Rate");
    realEntry(w, "?PRS:AddWCEmployerRate", ST.AddWCEmployerRate, "N8.3~%~b");
    w.prompt("Employee Rate");
    realEntry(w, "?PRS:AddWCEmployeeRate", ST.AddWCEmployeeRate, "N8.3~%~b");
    w.button("?Help", "Help", [&] { s.ui().showHelp(windowSettings(s).helpName, help); });
    w.button("?OK", "OK");
    w.run();
}

} // namespace tespr
