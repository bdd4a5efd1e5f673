// The demo's states, written straight to their file.
#include <ostream>

#include "app/demo/Demo.h"
#include "platform/data/Records.h"
#include "platform/session/Session.h"
#include "suite/tesdata/PRSTATE.h"

namespace tespr {

namespace {

// The id is the key that decides whether a row is added; name and tax id are written only to new
// states.
struct DemoState {
    const char* id;
    const char* name;
    const char* taxId;
};

} // namespace

int demoStates(Session& s, std::ostream& out, std::ostream& err)
{
    const DemoState states[] = {{"CA", "California", "123-4567-8"}, {"NV", "Nevada", "NV-0099"},
                                {"OR", "Oregon", "OR-55-1"}};
    Alias<PRSTATE> row(s);
    int added = 0;
    for (auto& st : states) {
        clear(row);
        row.StateID = st.id;
        // A state already on file is passed over unchanged, even if its name or tax id differs
        // from the table.
        if (get(row, PRS::KEYSTATEID) == 0)
            continue;
        // Clears what the lookup left before the new record is filled.
        clear(row);
        row.StateID = st.id;
        row.StateName = st.name;
        row.TaxID = st.taxId;
        if (add(row) != 0) {
            err << "cannot add state " << st.id << ": " << errorText(s) << "\n";
            return 1;
        }
        ++added;
    }
    // The 3 is the number of rows in the table and must change with it: with one state added, two
    // are reported as kept.
    out << "states: " << added << " added, " << (3 - added) << " kept\n";
    return 0;
}

} // namespace tespr
