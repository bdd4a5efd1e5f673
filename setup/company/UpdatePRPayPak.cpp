// The form of one pay package with the list of its pay items. A new package is numbered when the form
// opens, so that its items can be added before OK; cancelling it takes them away again.
#include <string>

#include "platform/window/FileSource.h"
#include "platform/runtime/Picture.h"
#include "platform/runtime/Strings.h"
#include "platform/window/DetailList.h"
#include "platform/window/Form.h"
#include "setup/company/CompanySetup.h"
#include "setup/company/SetupWindow.h"
#include "suite/tesdata/PRPAYITM.h"
#include "suite/tesdata/PRPAYPAK.h"

namespace tespr {

namespace {

// "25.000 per Hour", "None" for no rate; cut to the column's 20 characters.
std::string rateText(const PRPAYITM& item)
{
    if (item.RATE == 0)
        return "None";
    std::string text = clip(format(item.RATE, "@n18.3"));
    text.erase(0, text.find_first_not_of(' '));
    for (const char* unit : {"Hour", "Day", "Week", "Mile"})
        if (item.UNITNAME == unit)
            text += std::string(" per ") + unit;
    return text.substr(0, 20);
}

} // namespace

void UpdatePRPayPak(Session& s)
{
    auto& PRPP = s.buffer<PRPAYPAK>();
    auto& PRPI = s.buffer<PRPAYITM>();
    const bool viewing = s.GLOBALREQUEST == ViewRecord;

    FormWindow w(s, "UpdatePRPayPak", "Update the PRPayPak File");
    w.record(PRPP).okClosesView();
    w.captions("Adding a Pay Package", "Changing a Pay Package");
    w.help("html/PR_Pay_Packages.htm").keepsPlace();
    w.history(Key::CtrlH);
    w.remembers({"?PRPP:Description"});

    w.prompt("Pay Package Description");
    w.entry("?PRPP:Description", PRPP.Description, "@s50");
    DetailList items(w, PRPI, PRPI::KEYPAYPAKID,
                     {.name = "Items", .keys = {parentKey(PRPI.PAYPAKID, PRPP.RECORDID)}, .form = UpdatePRPayItm},
                     {{"Pay Item Description", PRPI.Description, "@s50"},
                      BrowseColumn::computed("Rate", [&PRPI] { return rateText(PRPI); }, "@s20")});
    if (viewing)
        for (auto use : {"?Items:Insert", "?Items:Change", "?Items:Delete"})
            w.window().control(use).disable();
    w.button("?Help", "&Help", [&w] { w.takeWindowEvent(UiEvent{.kind = EventKind::AlertKey, .key = Key::F1}); });
    entryEditMenu(w);
    w.run();
}

} // namespace tespr
