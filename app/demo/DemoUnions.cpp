// The demo's union: two fringe benefits in the dictionary, then a union with one fringe table whose lines
// use both, each made through its own form as a clerk would.
#include <ostream>

#include "app/demo/Demo.h"
#include "platform/session/Session.h"
#include "platform/window/ScriptUi.h"
#include "setup/paytables/PayTables.h"
#include "suite/tesdata/PRFRINGE.h"
#include "suite/tesdata/PRUNDET.h"
#include "suite/tesdata/PRUNHD.h"
#include "suite/tesdata/PRUNTABL.h"

namespace tespr {

namespace {

// Brings the demo's union data up to what it should be, so it can run again over a company that
// already has some of it: records are looked up by fixed ids, and just the missing ones are
// entered. Fringes come first, one run of the clerk for each missing one, because the table lines
// refer to them by id. The union, its table and the table's lines then share one run of the union
// form, with the answers for the nested forms queued before it starts. A failed step returns 1;
// having nothing to do counts as success.
struct DemoFringe {
    ULong id;
    const char* description;
    const char* type;     // of its line in the demo table
    const char* rate;
};
constexpr DemoFringe fringes[] = {{1, "Health & Welfare", "W", "4.25"}, {2, "Pension", "H", "3.1"}};
constexpr UShort unionId = 7;
constexpr const char* unionName = "Local 7 Carpenters";
constexpr UShort tableId = 1;
constexpr const char* tableName = "Journeyman";

bool tableHasFringe(Session& s, ULong fringe)
{
    // The lookup narrows the fringe id to a Byte, so ids in the array above must stay at 255 or
    // below; 257 would be looked up as 1.
    return exists(s, PRUD::KEYTABLEID, tableId, Byte(fringe));
}

// The clerk's work in the table form: a new table's fields, then an Add per missing line.
void scriptTable(Session& s, ScriptUi& ui, bool isNew, std::ostream& out)
{
    auto& table = ui.on("UpdatePRUnTabl");
    // A table already on file keeps its description and rates; it gains missing lines only.
    if (isNew)
        table.type("?PRUT:TABLEID", std::to_string(tableId))
            .type("?PRUT:Description", tableName)
            .type("?PRUT:REGULARRATE", "38.50")
            .type("?PRUT:OVERTIMERATE", "57.75");
    for (auto& f : fringes) {
        // With fringe 1 already on the table, this skips it and queues a single Add, answered with
        // 2, H and 3.1. A new table gets both lines without a lookup.
        if (!isNew && tableHasFringe(s, f.id)) {
            out << "fringe line " << f.description << ": kept\n";
            continue;
        }
        table.press("&Add");
        ui.on("UpdatePRUnDet")
            .type("?PRUD:FRINGEID", std::to_string(f.id))
            .choose("?PRUD:TYPE", f.type)
            .type("?PRUD:RATE", f.rate)
            .press("&OK");
        out << "fringe line " << f.description << ": added\n";
    }
    table.press("&OK");
}

} // namespace

int demoUnions(Session& s, std::ostream& out, std::ostream& err)
{
    ScriptedClerk clerk(s);
    for (auto& f : fringes) {
        if (exists(s, PRF::KEYFRINGEID, f.id)) {
            out << "fringe " << f.description << ": kept\n";
            continue;
        }
        clerk.script()
            .on("UpdatePRFringe")
            .type("?PRF:FRINGEID", std::to_string(f.id))
            .type("?PRF:Description", f.description)
            .press("&OK");
        if (!clerk.run(UpdatePRFringe, InsertRecord, RequestCompleted, "fringe benefit", err))
            return 1;
        out << "fringe " << f.description << ": added\n";
    }

    const bool unionIsNew = !exists(s, PRUH::KEYUNIONID, unionId);
    const bool tableIsNew = !exists(s, PRUT::KEYTABLEID, tableId);
    // Both array entries are tested by index, so a third fringe needs its own test here, or its
    // line is never added once the rest exists.
    if (!unionIsNew && !tableIsNew && tableHasFringe(s, fringes[0].id) && tableHasFringe(s, fringes[1].id)) {
        out << "union " << unionName << ": kept\nfringe table " << tableName << ": kept\n";
        return 0;
    }
    auto& PRUH = s.buffer<PRUNHD>();
    auto& form = clerk.script().on("UpdatePRUnHd");
    if (unionIsNew) {
        form.type("?PRUH:UNIONID", std::to_string(unionId)).type("?PRUH:Description", unionName);
    } else {
        // The form is run to change a record, so the union has to be in the buffer before the
        // clerk starts.
        PRUH.UNIONID = unionId;
        if (get(s, PRUH::KEYUNIONID) != err::None) {
            err << "union " << unionName << ": " << errorText(s) << "\n";
            return 1;
        }
    }
    out << "union " << unionName << (unionIsNew ? ": added\n" : ": kept\n");
    if (tableIsNew)
        form.press("?InsertTable");
    else
        form.pick(tableName).press("?ChangeTable");
    out << "fringe table " << tableName << (tableIsNew ? ": added\n" : ": kept\n");
    form.press("&OK");
    // These answers belong to the table and line forms, which open from the button queued above,
    // before the union form's OK is pressed.
    scriptTable(s, clerk.script(), tableIsNew, out);
    return clerk.run(UpdatePRUnHd, unionIsNew ? InsertRecord : ChangeRecord, RequestCompleted, "union", err) ? 0 : 1;
}

} // namespace tespr
