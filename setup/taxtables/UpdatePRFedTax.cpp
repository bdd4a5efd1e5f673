// One federal withholding table: its filing status and its two bracket schedules, each in its own list.
// Bracket rows are written by their own form at once; the table row is written by OK.
#include "platform/window/CodeTable.h"
#include "platform/window/Form.h"
#include "setup/taxtables/BracketRows.h"
#include "setup/taxtables/FederalTaxes.h"
#include "platform/data/FileSource.h"
#include "suite/tesdata/PRTAXITM.h"
#include "suite/tesdata/PRTAXTBL.h"
#include "platform/data/Session.h"

namespace tespr {

void UpdatePRFedTax(Session& s)
{
    auto& PRTT = s.buffer<PRTAXTBL>();
    auto& PRTI = s.buffer<PRTAXITM>();
    FormWindow w(s, "UpdatePRFedTax", "Federal Tax Table");
    w.record(PRTT).captions("Adding a Federal Tax Table", "Changing a Federal Tax Table");
    w.help("html/SU_PR_Federal_Tax_Tables.htm#su_spftt_insert_or_change_a_federal_tax_table_screen");
    w.keepsPlace();
    // A new table has its number at once, so bracket rows can be added before the table is saved.
    w.onPrime([&] { PRTT.StateID = "US"; });

    // Each schedule's list shows its own rows and gives a new row its schedule.
    const auto columns = [&] { return std::vector<BrowseColumn>{minimumColumn(PRTI), realColumn("Rate", PRTI.RATE, "@n9.4")}; };
    const bool change = s.GLOBALREQUEST == ChangeRecord;
    w.prompt("Table Name", "?PRTT:TableName:Prompt").disable(change);
    w.dropList("?PRTT:TableName", PRTT.TableName, {"Single", "Married", "Head of Household"}).disable(change);

    w.prompt("Standard Withholding Rate Schedule");
    RowLines standard(w, s, "?List:Standard", {.schedule = 0, .kind = std::nullopt}, columns(), UpdatePRFedTaxItem);
    w.button("?Insert", "&Add", [&] { standard.insert(); });
    w.button("?Change", "&Change", [&] { standard.change(); });
    w.button("?Delete", "&Delete", [&] { standard.remove(); });

    w.button("?OK", "OK");
    w.button("?Cancel", "Cancel");
    w.button("?Help", "Help", [&] { w.post(UiEvent{.kind = EventKind::AlertKey, .key = Key::F1}); });

    w.prompt("Alternate Withholding Rate Schedule");
    RowLines alternate(w, s, "?List:Alternate", {.schedule = 1, .kind = std::nullopt}, columns(), UpdatePRFedTaxItem);
    w.button("?Insert:2", "Add", [&] { alternate.insert(); });
    w.button("?Change:2", "Change", [&] { alternate.change(); });
    w.button("?Delete:2", "Delete", [&] { alternate.remove(); });

    if (s.GLOBALREQUEST == ViewRecord)
        for (auto use : {"?Insert", "?Change", "?Delete", "?Insert:2", "?Change:2", "?Delete:2"})
            w.window().control(use).disable();

    w.beforeSave([&] {
        if (PRTT.TableName.view().find_first_not_of(' ') != std::string_view::npos)
            return Proceed;
        message(s, "Please select a table name.", "No Table Name Selected", Icon::Information);
        w.window().select("?PRTT:TableName");
        return Refuse;
    });
    // A new table has no rows yet, and its number comes only when the form reserves it.
    if (s.GLOBALREQUEST != InsertRecord) {
        standard.fill();
        alternate.fill();
    }
    w.run();
}

} // namespace tespr
