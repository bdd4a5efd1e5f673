// One bracket row of a federal withholding table: its minimum and rate. Any values are taken as typed;
// the posting service reads the brackets in key order.
#include "platform/runtime/Decimal.h"
#include "platform/window/Form.h"
#include "setup/taxtables/FederalTaxes.h"
#include "suite/tesdata/FileSource.h"
#include "suite/tesdata/PRTAXITM.h"
#include "suite/tesdata/Session.h"

namespace tespr {

namespace {

// The rate is a REAL field: shown and taken through a decimal so that typed text round-trips.
Binding bindReal(Real& rate)
{
    return Binding{
        .get = [&rate] { return Decimal::fromDouble(rate, 4).toString(); },
        .set =
            [&rate](std::string_view t) {
                auto d = Decimal::parse(t.empty() ? "0" : t);
                if (!d)
                    return false;
                rate = d->toDouble();
                return true;
            },
    };
}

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
    auto& rate = w.add(ControlType::Entry, "?PRTI:RATE");
    rate.value = bindReal(PRTI.RATE);
    rate.picture = "@n7.2";
    w.run();
}

} // namespace

void UpdatePRFedTaxItem(Session& s) { runItemForm(s); }

// A second entry point the host may open beside the first; same window, same saved place.
void UpdatePRFedTaxItem2(Session& s) { runItemForm(s); }

} // namespace tespr
