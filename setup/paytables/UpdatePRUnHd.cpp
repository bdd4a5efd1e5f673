// The form of one union with the list of its fringe benefit tables.
#include "core/library/Library.h"
#include "platform/runtime/Strings.h"
#include "platform/window/CodeTable.h"
#include "platform/window/DetailList.h"
#include "platform/window/FieldCase.h"
#include "setup/paytables/Codes.h"
#include "setup/paytables/Crafts.h"
#include "setup/paytables/FiledRows.h"
#include "setup/paytables/Fringes.h"
#include "setup/paytables/Deductions.h"
#include "platform/window/FileSource.h"
#include "suite/tesdata/PRUNHD.h"
#include "suite/tesdata/PRUNTABL.h"
#include "suite/tesdata/USERFILE.h"

namespace tespr {

namespace {

constexpr const char* unionArea = "Setup Payroll Unions";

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
    const int request = s.GLOBALREQUEST;
    // The union right is the fringe right; tested here as well as in the list, since the payroll setup
    // window opens this form too.
    if ((request == InsertRecord || request == ChangeRecord || request == DeleteRecord) &&
        !setupAccessAllowed(s, &USERFILE::ChangeFringes,
                            "Your user access level is insufficient to make changes to the Union file.")) {
        s.GLOBALRESPONSE = RequestCancelled;
        return;
    }
    auto& PRUH = s.buffer<PRUNHD>();
    auto& PRUT = s.buffer<PRUNTABL>();
    const PRUNHD opened = PRUH;
    const bool viewing = request == ViewRecord;
    // The number the union's tables are filed under: a stored union's own until it is saved under a new
    // one, a new union's first number typed that no union holds. The tables follow the number the union
    // is saved with.
    UShort filed = request == InsertRecord ? 0 : PRUH.UNIONID;
    const std::int64_t own = request == InsertRecord ? 0 : position(On<PRUNHD>(s));
    std::function<std::string()> filedText = [&filed] { return filed ? codeText(filed) : std::string(); };
    CarryingRecord unionRow(s, makeFileSource(s, PRUH),
                            {.file = "PRUNHD",
                             .begin = [&s](Transaction& t) { return begin<PRUNHD, PRUNTABL>(s, t); },
                             .filedUnder = filedText,
                             .code = [&PRUH] { return codeText(PRUH.UNIONID); },
                             .move = [&s](const std::string& from, const std::string& to) {
                                 return refile(s, PRUT::KEYUNIONID, &PRUNTABL::UNIONID, from, to);
                             }});
    FormWindow w(s, "UpdatePRUnHd", "Update the PRUnHd File");
    w.record(unionRow).confirmDelete(false);   // the list has asked already
    w.captions("Adding a Union", "Changing a Union");
    w.help("html/SU_Unions.htm#su_insert_or_change_a_union_screen").keepsPlace();
    w.history();
    w.remembers({"?PRUH:Address1", "?PRUH:Address2", "?PRUH:City", "?PRUH:Contact", "?PRUH:Description",
                 "?PRUH:Fax", "?PRUH:Phone", "?PRUH:State", "?PRUH:Zip"});

    w.group("Union Information");
    w.prompt("Union ID");
    w.entry("?PRUH:UNIONID", PRUH.UNIONID, "@n3b");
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
    // A union's tables carry its number as left-aligned text. The table form sees the union under that
    // number, and a table's delete is logged once the table is gone.
    DetailList tables(w, PRUT, PRUT::KEYUNIONID,
                      {.name = "Tables",
                       .keys = {parentKey(PRUT.UNIONID, filedText)},
                       .form = withFiledCode<UShort>(
                           deleteLogged(UpdatePRUnTabl, unionArea,
                                        [&PRUH, &PRUT](Session&) {
                                            return "Deleted Table (" + std::to_string(PRUT.TABLEID) + ") " +
                                                   PRUT.Description.str() + " from " + unionName(PRUH);
                                        }),
                           PRUH.UNIONID, filed),
                       .buttons = {{"SendTo", "?SendToTables"},
                                   {"Change", "?ChangeTable"},
                                   {"Insert", "?InsertTable"},
                                   {"Delete", "?DeleteTable"}},
                       .sendToTitle = [&PRUH] { return "Fringe Benefit Tables for " + unionName(PRUH); }},
                      {{"Table ID", PRUT.TABLEID, "@n_6"}, {"Description", PRUT.Description}});
    tables.list().stepLocator("TABLEID");
    // A table added before the union has its number would belong to no union.
    tables.list().beforeInsert([&] {
        if (filed != 0)
            return Proceed;
        message(s, "Please enter the Union ID first: the union's tables are filed under its number.",
                "Missing Union ID", Icon::Information);
        w.window().select("?PRUH:UNIONID");
        return Refuse;
    });
    tables.list().beforeDelete([&] {
        return ask(s, "Are you sure you want to delete the highlighted record?", "Confirm Delete") ? Proceed : Refuse;
    });
    // A number another union holds is refused at once: the list would show that union's tables, and
    // tables added, changed or deleted would be that union's.
    claimsCode(w, "?PRUH:UNIONID", PRUH, PRUH::KEYUNIONID, &PRUNHD::UNIONID, filed, own, "PRUNHD", tables);
    for (auto use : {"?ChangeTable", "?InsertTable", "?DeleteTable"})
        w.window().control(use).hide(viewing);
    if (!viewing)       // the Insert key and Alt+I add a table, as the list's Add does
        for (Key k : {Key::Insert, Key::AltI})
            w.onKey(k, [&] { w.press("?InsertTable"); });
    w.button("?Help", "Help", [&w] { w.takeWindowEvent(UiEvent{.kind = EventKind::AlertKey, .key = Key::F1}); });

    // Logged once the row is stored, so that a refused save leaves no trace in the log.
    w.afterSave([&] {
        if (w.request() == InsertRecord)
            logActivity(s, unionArea, "Added " + unionName(PRUH));
        else if (w.request() == ChangeRecord && !sameUnion(opened, PRUH))
            logActivity(s, unionArea, "Changed " + unionName(PRUH));
    });
    w.run();
}

} // namespace tespr
