// The demo's California withholding table, typed into the state tax table form with its brackets in the
// form's own list, as a clerk would from the state's setup.
#include <ostream>

#include "app/demo/Demo.h"
#include "platform/session/Session.h"
#include "platform/window/ScriptUi.h"
#include "setup/taxtables/TaxTables.h"
#include "platform/data/Records.h"
#include "suite/tesdata/PRSTATE.h"
#include "suite/tesdata/PRTAXTBL.h"

namespace tespr {

namespace {

struct DemoBracket {
    const char* minimum;
    const char* rate;
};

} // namespace

int demoStateTaxTable(Session& s, std::ostream& out, std::ostream& err)
{
    const char* const name = "Single";
    auto& PRS = s.buffer<PRSTATE>();
    clear(On<PRSTATE>(s));
    PRS.StateID = "CA";
    if (get(s, PRS::KEYSTATEID) != err::None) {
        err << "state tax table: the state CA is missing\n";
        return 1;
    }
    for (auto& t : walk(s, PRTT::KEYSTATEID).where(&PRTAXTBL::StateID, Condition::Eq, PRS.StateID))
        if (t.TableName == name) {
            out << "state tax table: CA " << name << " kept\n";
            return 0;
        }

    const DemoBracket brackets[] = {{"0", "1.1"}, {"10756", "2.2"}, {"25499", "4.4"}, {"40245", "6.6"}};
    ScriptedClerk clerk(s);
    auto& form = clerk.script().on("UpdatePRTaxTbl");
    form.type("?PRTT:TableName", name).type("?PRTT:STDEDAMT", "5540").type("?PRTT:EXEMPTION1", "154.00");
    form.choose("?Sheet", "Tax Calculation Table");
    for (auto& b : brackets)
        form.press("?Insert").edit(b.minimum, Key::Tab).edit(b.rate, Key::Enter);
    form.press("?OK");
    if (!clerk.run(UpdatePRTaxTbl, InsertRecord, RequestCompleted, "state tax table CA Single", err))
        return 1;
    out << "state tax table: CA " << name << " added with " << std::size(brackets) << " brackets\n";
    return 0;
}

} // namespace tespr
