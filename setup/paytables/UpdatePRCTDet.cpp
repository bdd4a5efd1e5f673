// The form of one craft row of a billing craft table: the craft comes from the billing craft dictionary,
// whose description and rate the row copies and may then change.
#include "platform/window/CodeTable.h"
#include "setup/paytables/Crafts.h"
#include "platform/window/FileSource.h"
#include "platform/runtime/Strings.h"
#include "suite/tesdata/PRBCRAFT.h"
#include "suite/tesdata/PRCTABLE.h"
#include "suite/tesdata/PRCTDET.h"

namespace tespr {

void UpdatePRCTDet(Session& s)
{
    auto& PRCTD = s.buffer<PRCTDET>();
    auto& PRBC = s.buffer<PRBCRAFT>();
    FormWindow w(s, "UpdatePRCTDet", "Update the PRCTDet File");
    w.record(PRCTD);
    codeForm(w, {.addAction = "Adding a Table Line Item",
                 .changeAction = "Changing a Table Line Item",
                 .detail = PRCTD.Description.str(),
                 .help = "html/PR_Certified_Payroll_Codes.htm#pr_insert_or_change_a_certified_payroll_code",
                 .remembered = {"?PRCTD:Craft", "?PRCTD:Description"}});
    // A new row belongs to the table whose form opened it.
    w.onPrime([&] { PRCTD.TABLEID = s.buffer<PRCTABLE>().TableID; });

    auto takeCraft = [&] {
        PRCTD.Craft = PRBC.CRAFT;
        PRCTD.Description = PRBC.DESCRIPTION;
        PRCTD.BILLRATE = PRBC.BILLRATE;
    };

    // Each craft typed copies the dictionary's description and rate again; an unknown one opens the picker,
    // and leaving it without a choice clears them and keeps the typed craft. Checked ahead of the lookup's
    // own test, which then finds the craft on file.
    w.onAccepted("?PRCTD:Craft", [&] {
        if (PRCTD.Craft.view().empty() && !w.window().control("?PRCTD:Craft").required)
            return Proceed;
        Alias<PRBCRAFT> craft(s);
        craft.CRAFT = PRCTD.Craft;
        if (get(craft, PRBC::KEYCRAFT) == err::None) {
            PRBC = craft;
            takeCraft();
            return Proceed;
        }
        PRBC.CRAFT = PRCTD.Craft;
        if (w.run(BrowsePRBCraft, SelectRecord) == RequestCompleted) {
            takeCraft();
            return Proceed;
        }
        PRCTD.Description = "";
        PRCTD.BILLRATE = {};
        return Refuse;
    }, false);
    w.prompt("Craft ID:");
    w.entry("?PRCTD:Craft", PRCTD.Craft);
    // The lookup button and F2 open the picker on the craft typed; a craft chosen replaces the row's.
    w.lookup({.field = "?PRCTD:Craft",
              .button = "?LookupCraft",
              .picker = [&](Session& s) {
                  PRBC.CRAFT = PRCTD.Craft;
                  BrowsePRBCraft(s);
              },
              .exists = [&PRCTD](Session& s) { return exists(s, PRBC::KEYCRAFT, PRCTD.Craft); },
              .take = [&](Session&) { takeCraft(); }});
    w.prompt("Description:");
    // The entry holds 30 of the field's 40 characters; only an edit shortens what was copied.
    auto& description = w.entry("?PRCTD:Description", PRCTD.Description);
    description.value.get = [&PRCTD] { return cutTo(PRCTD.Description.view(), 30); };
    description.value.set = [&PRCTD](std::string_view t) {
        if (t != utf8Left(PRCTD.Description.view(), 30))
            PRCTD.Description = utf8Left(t, 30);
        return true;
    };
    w.prompt("Bill Rate:");
    w.entry("?PRCTD:BILLRATE", PRCTD.BILLRATE, "@n-21.2b");
    w.button("?Help", "Help", [&w] { w.takeWindowEvent(UiEvent{.kind = EventKind::AlertKey, .key = Key::F1}); });

    w.run();
}

} // namespace tespr
