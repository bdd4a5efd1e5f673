// The form of one union with the list of its fringe benefit tables.
#include "core/library/Library.h"
#include "platform/runtime/Strings.h"
#include "platform/window/CodeTable.h"
#include "platform/window/DetailList.h"
#include "platform/window/FieldCase.h"
#include "setup/paytables/Crafts.h"
#include "setup/paytables/Fringes.h"
#include "setup/paytables/Deductions.h"
#include "platform/data/FileSource.h"
#include "suite/tesdata/PRUNHD.h"
#include "suite/tesdata/PRUNTABL.h"

namespace tespr {

namespace {

bool sameUnion(const PRUNHD& a, const PRUNHD& b)
{
    return a.UNIONID == b.UNIONID && a.Description == b.Description.view() && a.Address1 == b.Address1.view() &&
           a.Address2 == b.Address2.view() && a.City == b.City.view() && a.State == b.State.view() &&
           a.Zip == b.Zip.view() && a.Phone == b.Phone.view() && a.Fax == b.Fax.view() &&
           a.Contact == b.Contact.view();
}

std::string unionName(const PRUNHD& u)
{
    return "Union (" + std::to_string(u.UNIONID) + ") " + u.Description.str();
}

} // namespace

void UpdatePRUnHd(Session& s)
{
    auto& PRUH = s.buffer<PRUNHD>();
    auto& PRUT = s.buffer<PRUNTABL>();
    const PRUNHD opened = PRUH;
    const bool viewing = s.GLOBALREQUEST == ViewRecord;
    FormWindow w(s, "UpdatePRUnHd", "Update the PRUnHd File");
    w.record(PRUH).confirmDelete(false);   // the list has asked already
    w.captions("Adding a Union", "Changing a Union");
    w.help("html/SU_Unions.htm#su_insert_or_change_a_union_screen").keepsPlace();
    w.history();
    w.remembers({"?PRUH:Address1", "?PRUH:Address2", "?PRUH:City", "?PRUH:Contact", "?PRUH:Description",
                 "?PRUH:Fax", "?PRUH:Phone", "?PRUH:State", "?PRUH:Zip"});

    w.group("Union Information");
    w.prompt("Union ID");
    // The tables name their union by its number, so a stored union keeps it.
    w.entry("?PRUH:UNIONID", PRUH.UNIONID, "@n3b").disable(s.GLOBALREQUEST == ChangeRecord);
    w.prompt("Union Name");
    w.entry("?PRUH:Description", PRUH.Description);
    FieldCasePopup(w, "?PRUH:Description", "PRUH:Description");
    w.prompt("Address 1");
    w.entry("?PRUH:Address1", PRUH.Address1);
    FieldCasePopup(w, "?PRUH:Address1", "PRUH:Address1");
    w.prompt("Address 2");
    w.entry("?PRUH:Address2", PRUH.Address2);
    FieldCasePopup(w, "?PRUH:Address2", "PRUH:Address2");
    w.prompt("City, St, Zip");
    w.entry("?PRUH:City", PRUH.City);
    FieldCasePopup(w, "?PRUH:City", "PRUH:City");
    w.entry("?PRUH:State", PRUH.State);
    w.entry("?PRUH:Zip", PRUH.Zip);
    w.prompt("Phone");
    w.entry("?PRUH:Phone", PRUH.Phone, "@s14");
    w.prompt("Fax");
    w.entry("?PRUH:Fax", PRUH.Fax, "@s14");
    w.prompt("Contact");
    w.entry("?PRUH:Contact", PRUH.Contact);
    FieldCasePopup(w, "?PRUH:Contact", "PRUH:Contact");

    w.group("Fringe Benefit Tables");
    // A union's tables carry its number as left-aligned text.
    DetailList tables(w, PRUT, PRUT::KEYUNIONID,
                      {.name = "Tables",
                       .keys = {parentKey(PRUT.UNIONID, [&PRUH] { return std::to_string(PRUH.UNIONID); })},
                       .form = UpdatePRUnTabl,
                       .buttons = {{"SendTo", "?SendToTables"},
                                   {"Change", "?ChangeTable"},
                                   {"Insert", "?InsertTable"},
                                   {"Delete", "?DeleteTable"}},
                       .sendToTitle = [&PRUH] { return "Fringe Benefit Tables for " + unionName(PRUH); }},
                      {{"Table ID", PRUT.TABLEID, "@n_6"}, {"Description", PRUT.Description}});
    tables.list().stepLocator("TABLEID");
    tables.list().beforeDelete([&] {
        if (!ask(s, "Are you sure you want to delete the highlighted record?", "Confirm Delete"))
            return Refuse;
        logActivity(s, "Setup Payroll Unions", "Deleted Table (" + std::to_string(PRUT.TABLEID) + ") " +
                                                   PRUT.Description.str() + " from " + unionName(PRUH));
        return Proceed;
    });
    for (auto use : {"?ChangeTable", "?InsertTable", "?DeleteTable"})
        w.window().control(use).hide(viewing);
    if (!viewing)       // the Insert key and Alt+I add a table, as the list's Add does
        for (Key k : {Key::Insert, Key::AltI})
            w.onKey(k, [&] { w.press("?InsertTable"); });
    w.button("?Help", "Help", [&w] { w.takeWindowEvent(UiEvent{.kind = EventKind::AlertKey, .key = Key::F1}); });

    // Logged once the row is stored, so that a refused save leaves no trace in the log.
    w.afterSave([&] {
        if (w.request() == InsertRecord)
            logActivity(s, "Setup Payroll Unions", "Added " + unionName(PRUH));
        else if (w.request() == ChangeRecord && !sameUnion(opened, PRUH))
            logActivity(s, "Setup Payroll Unions", "Changed " + unionName(PRUH));
    });
    w.run();
}

} // namespace tespr
