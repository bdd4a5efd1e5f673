// One bracket row of a federal withholding table: its minimum and rate. Any values are taken as typed;
// the posting service reads the brackets in key order.
#include "platform/session/Session.h"
#include "platform/window/CodeTable.h"
#include "platform/window/Form.h"
#include "setup/taxtables/FederalTaxes.h"
#include "platform/window/FileSource.h"
#include "suite/tesdata/PRTAXITM.h"

namespace tespr {

namespace {

void runItemForm(Session& s)
{
    auto& PRTI = s.buffer<PRTAXITM>();
    // The list hands over a new row's table and schedule in the buffer; priming would clear them.
    const auto table = PRTI.TableID;
    const auto schedule = PRTI.SecondaryTable;
    FormWindow w(s, "UpdatePRFedTaxItem", "Record Will Be Added");
    w.record(PRTI).captions("Record Will Be Added", "Record Will Be Changed");
    w.help("UpdatePRFedTaxItem");
    w.onPrime([&] {
        PRTI.TableID = table;
        PRTI.SecondaryTable = schedule;
    });
    w.keepsPlace(true);
    w.button("?OK", "&OK");
    w.button("?Cancel", "&Cancel");
    w.prompt("Minimum");
    w.entry("?PRTI:Minimum", PRTI.Minimum, "@n-11");
    w.prompt("Rate");
    realEntry(w, "?PRTI:RATE", PRTI.RATE, "@n7.2");
    w.run();
}

} // namespace

void UpdatePRFedTaxItem(Session& s) { runItemForm(s); }

// A second entry point the host may open beside the first; same window, same saved place.
void UpdatePRFedTaxItem2(Session& s) { runItemForm(s); }

} // namespace tespr
