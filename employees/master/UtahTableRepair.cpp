// The repair of Utah withholding tables that an old conversion left without a table id, shared by the
// employee list and the employee state form.
#include "employees/master/EmployeeList.h"

#include "platform/session/Session.h"
#include "platform/window/Messages.h"
#include "platform/runtime/Strings.h"
#include "suite/tesdata/PRTAXTBL.h"

namespace tespr {

namespace {

// Calls `row` for each table of the state, in name order, with the table in the alias.
template <class F>
void eachTable(Alias<PRTAXTBL>& PRTT, const char* state, F row)
{
    clear(PRTT);
    PRTT.StateID = state;
    setAt(PRTT, PRTT::KEYSTATEID);
    while (next(PRTT) == err::None && PRTT.StateID == state)
        row();
}

bool named(const PRTAXTBL& t, std::string_view name) { return t.TableName == name; }

} // namespace

UtahTables RepairUtahTaxTables(Session& s)
{
    UtahTables out;
    Alias<PRTAXTBL> PRTT(s);
    eachTable(PRTT, "US", [&] {
        if (named(PRTT, "Single"))
            out.federalSingle = PRTT.TABLEID;
        else if (named(PRTT, "Married"))
            out.federalMarried = PRTT.TABLEID;
    });
    bool needed = false;
    eachTable(PRTT, "UT", [&] {
        if (PRTT.TABLEID == 0)
            needed = needed || named(PRTT, "Single") || named(PRTT, "Married");
        else if (named(PRTT, "Single"))
            out.utahSingle = PRTT.TABLEID;
        else if (named(PRTT, "Married"))
            out.utahMarried = PRTT.TABLEID;
    });
    if (!needed)
        return out;

    // Numbered and written under the file's lock, so that no other user takes the same numbers.
    Transaction t(*s.database());
    if (const int rc = begin<PRTAXTBL>(s, t, std::chrono::seconds(1)); rc != err::None) {
        message(s, err::text(rc) + " Saving PRTaxTbl", "", Icon::Exclamation);
        out.failed = true;
        return out;
    }
    Alias<PRTAXTBL> top(s);
    const UShort free = last(top, PRTT::KEYTABLEID) == err::None ? UShort(top.TABLEID + 1) : UShort(1);
    const UtahTables before = out;
    struct Given {
        std::int64_t row;
        bool single;
        UShort id;
    };
    std::vector<Given> given;
    eachTable(PRTT, "UT", [&] {
        if (PRTT.TABLEID == 0 && named(PRTT, "Single"))
            given.push_back({PRTT.fileBuffer().current(), true, free});
        else if (PRTT.TABLEID == 0 && named(PRTT, "Married"))
            given.push_back({PRTT.fileBuffer().current(), false, UShort(free + 1)});
    });
    for (auto& [row, single, id] : given) {
        int rc = reget(On<PRTAXTBL>(PRTT), row);
        if (rc == err::None) {
            PRTT.TABLEID = id;
            rc = put(PRTT);
        }
        if (rc != err::None) {
            const std::string text = clip(errorText(s)) + " Saving PRTaxTbl";
            t.rollback();   // before the message: no lock waits on the user
            message(s, text, "", Icon::Exclamation);
            out = before;
            out.failed = true;
            return out;
        }
        (single ? out.utahSingle : out.utahMarried) = id;
        ++out.written;
    }
    if (const int rc = t.commit(); rc != err::None) {
        t.rollback();
        message(s, err::text(rc) + " Saving PRTaxTbl", "", Icon::Exclamation);
        out = before;
        out.failed = true;
    }
    return out;
}

} // namespace tespr
