// The form of one billing craft table with the list of its crafts; each craft row has its own form.
#include "core/library/Library.h"
#include "platform/runtime/Strings.h"
#include "platform/window/CodeTable.h"
#include "platform/window/DetailList.h"
#include "setup/paytables/Crafts.h"
#include "platform/data/FileSource.h"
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
    const PRCTABLE opened = PRCT;
    const int request = s.GLOBALREQUEST;
    FormWindow w(s, "UpdatePRCTable", "Update the PRCTable File");
    w.record(PRCT);
    codeForm(w, {.addAction = "Adding a Billing Craft Table",
                 .changeAction = "Changing a Billing Craft Table",
                 .detail = PRCT.Description.str(),
                 .help = "html/PR_Certified_Payroll_Codes.htm#pr_insert_or_change_a_certified_payroll_code",
                 .remembered = {"?PRCT:Description", "?PRCT:TableID"}});

    w.prompt("Table ID:");
    w.entry("?PRCT:TableID", PRCT.TableID);
    w.prompt("Description:");
    w.entry("?PRCT:Description", PRCT.Description);

    // The rows of the table as its ID stands at each reading, also for a new table whose ID was typed after
    // opening.
    auto& PRCTD = s.buffer<PRCTDET>();
    DetailList lines(w, PRCTD, PRCTD::KEYTABLEID,
                     {.name = "Lines",
                      .keys = {parentKey(PRCTD.TABLEID, PRCT.TableID)},
                      .form = UpdatePRCTDet,
                      .buttons = {{"Insert", "?InsertLine"}, {"Change", "?ChangeLine"}, {"Delete", "?DeleteLine"}}},
                     {{"Craft", PRCTD.Craft}, {"Description", PRCTD.Description}, {"Bill Rate", PRCTD.BILLRATE, "@n-21.2b"}});
    lines.list().stepLocator("Craft");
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
