// One federal withholding table: its filing status and its two bracket schedules, each in its own list.
// Bracket rows are written by their own form at once; the table row is written by OK. A new table that is
// cancelled takes the rows given it along, so that the next new table (which may get its number) starts
// empty.
#include "platform/session/Session.h"
#include "platform/window/CodeTable.h"
#include "platform/window/DetailList.h"
#include "platform/window/Form.h"
#include "setup/taxtables/BracketRows.h"
#include "setup/taxtables/FederalTaxes.h"
#include "platform/window/FileSource.h"
#include "suite/tesdata/PRTAXITM.h"
#include "suite/tesdata/PRTAXTBL.h"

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
    const auto columns = [&] {
        return std::vector<BrowseColumn>{trimmedColumn(minimumColumn(PRTI)),
                                         trimmedColumn(realColumn("Rate", PRTI.RATE, "@n9.4"))};
    };
    const auto schedule = [&](const char* number) {
        return std::vector<DetailKey>{parentKey(PRTI.TableID, PRTT.TABLEID), fixedKey(PRTI.SecondaryTable, number)};
    };
    const bool change = s.GLOBALREQUEST == ChangeRecord;
    w.prompt("Table Name", "?PRTT:TableName:Prompt").disable(change);
    w.dropList("?PRTT:TableName", PRTT.TableName, {"Single", "Married", "Head of Household"}).disable(change);

    w.prompt("Standard Withholding Rate Schedule");
    DetailList standard(w, PRTI, PRTI::KEYTABLEID,
                        {.name = "List:Standard",
                         .keys = schedule("0"),
                         .form = UpdatePRFedTaxItem,
                         .buttons = browseButtons()},
                        columns());

    w.button("?OK", "OK");
    w.button("?Cancel", "Cancel");
    w.button("?Help", "Help", [&] { w.post(UiEvent{.kind = EventKind::AlertKey, .key = Key::F1}); });

    w.prompt("Alternate Withholding Rate Schedule");
    DetailList alternate(w, PRTI, PRTI::KEYTABLEID,
                         {.name = "List:Alternate",
                          .keys = schedule("1"),
                          .form = UpdatePRFedTaxItem,
                          .buttons = {{"Insert", "?Insert:2", "Add"},
                                      {"Change", "?Change:2", "Change"},
                                      {"Delete", "?Delete:2", "Delete"}}},
                         columns());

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
    w.run();
}

} // namespace tespr
