// The demo's California withholding table, typed into the state tax table form with its brackets in the
// form's own list, as a clerk would from the state's setup; then California set to withhold by it in the
// state form, since a table alone withholds nothing.
#include <ostream>

#include "app/demo/Demo.h"
#include "core/library/Library.h"
#include "platform/session/Session.h"
#include "platform/window/ScriptUi.h"
#include "setup/taxtables/TaxTables.h"
#include "platform/data/Records.h"
#include "suite/tesdata/PRSTATE.h"
#include "suite/tesdata/PRTAXTBL.h"

namespace tespr {

namespace {

// Both values are kept as text because they are typed into the list's cells, not calculated with.
struct DemoBracket {
    const char* minimum;
    const char* rate;
};

} // namespace

// The table and the state's switch have separate checks, so a run that failed after the table was
// added goes straight on to the state the next time.
int demoStateTaxTable(Session& s, std::ostream& out, std::ostream& err)
{
    const char* const name = "Single";
    auto& PRS = s.buffer<PRSTATE>();
    clear(On<PRSTATE>(s));
    PRS.StateID = "CA";
    // The read also leaves California in the session's buffer, whose StateID the walk below uses
    // as its filter.
    if (get(s, PRS::KEYSTATEID) != err::None) {
        err << "state tax table: the state CA is missing\n";
        return 1;
    }
    bool kept = false;
    // Only California's tables are walked, and one named "Single" is enough; once found, later
    // tables with other names do not reset the result.
    for (auto& t : walk(s, PRTT::KEYSTATEID).where(&PRTAXTBL::StateID, Condition::Eq, PRS.StateID))
        kept = kept || t.TableName == name;
    ScriptedClerk clerk(s);
    if (kept) {
        out << "state tax table: CA " << name << " kept\n";
    } else {
        const DemoBracket brackets[] = {{"0", "1.1"}, {"10756", "2.2"}, {"25499", "4.4"}, {"40245", "6.6"}};
        auto& form = clerk.script().on("UpdatePRTaxTbl");
        form.type("?PRTT:TableName", name).type("?PRTT:STDEDAMT", "5540").type("?PRTT:EXEMPTION1", "154.00");
        // The page with the brackets is turned to before the first ?Insert. Each bracket then
        // takes one press, with Tab between minimum and rate and Enter to end the row.
        form.choose("?Sheet", "Tax Calculation Table");
        for (auto& b : brackets)
            form.press("?Insert").edit(b.minimum, Key::Tab).edit(b.rate, Key::Enter);
        form.press("?OK");
        if (!clerk.run(UpdatePRTaxTbl, InsertRecord, RequestCompleted, "state tax table CA Single", err))
            return 1;
        out << "state tax table: CA " << name << " added with " << std::size(brackets) << " brackets\n";
    }

    // Read afresh, because the table form may have run in between and the buffer is shared. Any
    // Tax value other than 0 counts as withholding and ends the work here.
    clear(On<PRSTATE>(s));
    PRS.StateID = "CA";
    if (get(s, PRS::KEYSTATEID) == err::None && PRS.Tax != 0) {
        out << "state CA: kept withholding\n";
        return 0;
    }
    // The list's Change opens the state form, whose answers are the visit scripted next; Close is
    // pressed once the form is done.
    clerk.script().on("BrowsePRState").pick("CA").press("&Change").press("Close");
    clerk.script().on("UpdatePRState").choose("?PRS:Tax", "1").press("&OK");
    if (!clerk.run([](Session& x) { callProcedure(x, "BROWSEPRSTATE@F"); }, 0, RequestCompleted,
                   "California's withholding", err))
        return 1;
    // A completed run does not prove that the option was saved, so the state is read back from the
    // file and its Tax checked.
    clear(On<PRSTATE>(s));
    PRS.StateID = "CA";
    if (get(s, PRS::KEYSTATEID) != err::None || PRS.Tax == 0) {
        err << "state CA: the state form did not keep its withholding\n";
        return 1;
    }
    out << "state CA: withholding by its tax tables\n";
    return 0;
}

} // namespace tespr
