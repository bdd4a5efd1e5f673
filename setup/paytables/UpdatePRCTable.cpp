// The form of one billing craft table with the list of its crafts; each craft row has its own form.
#include "core/library/Library.h"
#include "platform/runtime/Strings.h"
#include "platform/window/CodeTable.h"
#include "platform/window/DetailList.h"
#include "setup/paytables/Crafts.h"
#include "setup/paytables/FiledRows.h"
#include "platform/window/FileSource.h"
#include "suite/tesdata/PRCTABLE.h"
#include "suite/tesdata/PRCTDET.h"

namespace tespr {

namespace {

bool sameTable(const PRCTABLE& a, const PRCTABLE& b)
{
    return a.TableID == b.TableID.view() && a.Description == b.Description.view();
}

} // namespace

void UpdatePRCTable(Session& s)
{
    auto& PRCT = s.buffer<PRCTABLE>();
    auto& PRCTD = s.buffer<PRCTDET>();
    const PRCTABLE opened = PRCT;
    const int request = s.GLOBALREQUEST;
    // The ID the table's crafts are filed under: a stored table's own until it is saved under a new one,
    // a new table's first ID typed that no table holds. The crafts follow the ID the table is saved with.
    Str<5> filed = request == InsertRecord ? Str<5>() : PRCT.TableID;
    const std::int64_t own = request == InsertRecord ? 0 : position(On<PRCTABLE>(s));
    CarryingRecord table(s, makeFileSource(s, PRCT),
                         {.file = "PRCTABLE",
                          .begin = [&s](Transaction& t) { return begin<PRCTABLE, PRCTDET>(s, t); },
                          .filedUnder = [&filed] { return codeText(filed); },
                          .code = [&PRCT] { return codeText(PRCT.TableID); },
                          .move = [&s](const std::string& from, const std::string& to) {
                              return refile(s, PRCTD::KEYTABLEID, &PRCTDET::TABLEID, from, to);
                          }});
    FormWindow w(s, "UpdatePRCTable", "Update the PRCTable File");
    w.record(table);
    codeForm(w, {.addAction = "Adding a Billing Craft Table",
                 .changeAction = "Changing a Billing Craft Table",
                 .detail = PRCT.Description.str(),
                 .help = "html/PR_Certified_Payroll_Codes.htm#pr_insert_or_change_a_certified_payroll_code",
                 .remembered = {"?PRCT:Description", "?PRCT:TableID"}});

    w.prompt("Table ID:");
    w.entry("?PRCT:TableID", PRCT.TableID);
    w.prompt("Description:");
    w.entry("?PRCT:Description", PRCT.Description);

    DetailList lines(w, PRCTD, PRCTD::KEYTABLEID,
                     {.name = "Lines",
                      .keys = {parentKey(PRCTD.TABLEID, filed)},
                      .form = withFiledCode<Str<5>>(UpdatePRCTDet, PRCT.TableID, filed),
                      .buttons = {{"Insert", "?InsertLine"}, {"Change", "?ChangeLine"}, {"Delete", "?DeleteLine"}}},
                     {{"Craft", PRCTD.Craft}, {"Description", PRCTD.Description}, {"Bill Rate", PRCTD.BILLRATE, "@n-21.2b"}});
    lines.list().stepLocator("Craft");
    // An ID another table holds is refused at once: the list would show that table's crafts, and crafts
    // added would join them.
    claimsCode(w, "?PRCT:TableID", PRCT, PRCT::KEYTABLEID, &PRCTABLE::TableID, filed, own, "PRCTABLE", lines);
    const bool viewing = request == ViewRecord;
    for (auto use : {"?InsertLine", "?ChangeLine", "?DeleteLine"})
        w.window().control(use).hide(viewing);
    w.button("?Help", "Help", [&w] { w.takeWindowEvent(UiEvent{.kind = EventKind::AlertKey, .key = Key::F1}); });

    w.beforeSave([&] {
        if (PRCT.TableID.view().empty()) {
            message(s, "Please enter a Table ID.", "Missing Table ID", Icon::Information);
            w.window().select("?PRCT:TableID");
            return Refuse;
        }
        if (PRCT.Description.view().empty()) {
            message(s, "Please enter a description.", "Missing Description", Icon::Information);
            w.window().select("?PRCT:Description");
            return Refuse;
        }
        return Proceed;
    });
    // Logged once the row is stored, so that a refused save leaves no trace in the log.
    w.afterSave([&] {
        const std::string what = "Billing Craft Table (" + clip(PRCT.TableID.view()) + ") " + PRCT.Description.str();
        if (w.request() == InsertRecord)
            logActivity(s, "PR Billing Craft Table", "Added " + what);
        else if (w.request() == ChangeRecord && !sameTable(opened, PRCT))
            logActivity(s, "PR Billing Craft Table", "Changed " + what);
    });
    w.run();
}

} // namespace tespr
