// The federal tax setup of a Canadian company: CPP and EI values in the company record, and the federal
// brackets as rows of the one 'CF' table, edited in place in the list and written as each edit ends.
#include "core/library/Library.h"
#include "platform/runtime/Decimal.h"
#include "platform/session/Session.h"
#include "platform/window/CodeTable.h"
#include "platform/window/Kits.h"
#include "platform/window/DetailList.h"
#include "setup/taxtables/BracketRows.h"
#include "setup/taxtables/FederalTaxes.h"
#include "platform/window/FileSource.h"
#include "suite/tesdata/GLMASTER.h"
#include "suite/tesdata/PRTAXITM.h"
#include "suite/tesdata/PRTAXTBL.h"
#include "suite/tesdata/SYSTEMS.h"

namespace tespr {

namespace {

// The 'CF' table's number, the table created when it is missing (not by a window opened to view: 0).
UShort canadaTable(Session& s, bool make)
{
    Alias<PRTAXTBL> t(s);
    set(t, PRTT::KEYSTATEID);
    while (next(t) == err::None)
        if (t.StateID == "CF")
            return t.TABLEID;
    if (!make)
        return 0;
    clear(t);
    t.StateID = "CF";
    t.TableName = "Canada Federal";
    if (add(t) != err::None) {
        message(s, errorText(s) + " Inserting PRTaxTbl", "PRTAXTBL", Icon::Exclamation);
        return 0;
    }
    return t.TABLEID;
}

} // namespace

void UpdatePRFedCanada(Session& s)
{
    auto& SYS = s.buffer<SYSTEMS>();
    auto& GLM = s.buffer<GLMASTER>();
    auto& PRTI = s.buffer<PRTAXITM>();
    const bool view = s.GLOBALREQUEST == ViewRecord;
    // Whatever the request, the window edits the one company record; its list edits brackets.
    s.GLOBALREQUEST = view ? ViewRecord : ChangeRecord;
    setStored(On<SYSTEMS>(s));
    next(On<SYSTEMS>(s));
    auto company = makeFileSource(s, SYS);
    company->watch();

    UShort table = canadaTable(s, !view);
    if (SYS.CANEMPCREDIT.isZero())
        SYS.CANEMPCREDIT = Decimal(1161);

    WindowManager w(s, "UpdatePRFedCanada", "Federal Tax Setup");
    w.help("html/SU_PR_Federal_Tax_Tables.htm");
    w.keepsPlace();
    auto& win = w.window();

    auto account = [&](std::string use, auto& field) {
        w.entry(use, field).upper();
        std::string button = "?Lookup" + use.substr(1);
        w.button(button, "...", [&w, &field, &GLM, use] {
            if (w.run(tableProcedure("BROWSEGLMASTER@F"), SelectRecord) == RequestCompleted)
                field = GLM.Account.view();
        });
        w.onAccepted(use, [&s, &w, &field, &GLM] {
            if (field.view().find_first_not_of(' ') == std::string_view::npos || exists(s, GLM::KEYACCOUNT, field))
                return Proceed;
            if (w.run(tableProcedure("BROWSEGLMASTER@F"), SelectRecord) != RequestCompleted)
                return Refuse;
            field = GLM.Account.view();
            return Proceed;
        }, false);
        w.onKey(Key::F2, [&w, &win, use, button] {
            if (win.focus() == use)
                w.press(button);
        });
    };

    // Typed values offered again next time.
    const std::vector<std::string> remembered = {"?SYS:FedTaxID", "?SYS:FederalTax", "?SYS:SSDeduct",
                                                 "?SYS:SSAccrual", "?SYS:MCDeduct", "?SYS:MCAccrual"};

    w.group("General Information");
    w.prompt("Federal ID");
    w.entry("?SYS:FedTaxID", SYS.FedTaxID);
    w.prompt("GL Withholding Account");
    account("?SYS:FederalTax", SYS.FederalTax);
    w.prompt("Canada employment amount (maximum)");
    w.entry("?SYS:CANEMPCREDIT", SYS.CANEMPCREDIT, "@n9.2");

    w.group("Federal Tax Withholding Table");
    // Every schedule's rows together.
    DetailList brackets(w, PRTI, PRTI::KEYTABLEID,
                        {.name = "Browse:1",
                         .keys = {parentKey(PRTI.TableID, table)},
                         .buttons = browseButtons()},
                        {minimumColumn(PRTI), realColumn("Rate", PRTI.RATE, "@n7.2")});

    w.group("Canada Pension Plan");
    w.prompt("CPP Deducted Account");
    account("?SYS:SSDeduct", SYS.SSDeduct);
    w.prompt("CPP Accrued Account");
    account("?SYS:SSAccrual", SYS.SSAccrual);
    w.prompt("Contribution Rate");
    w.entry("?SYS:SSRATE", SYS.SSRATE, "@n6.3");
    w.prompt("Maximum Earnings");
    w.entry("?SYS:SSLIMIT", SYS.SSLIMIT, "@n11.2");
    w.prompt("Annual Basic Exemption");
    w.entry("?SYS:CPPBASICEXEMPTION", SYS.CPPBASICEXEMPTION, "@n9.2");

    w.group("Employment Insurance");
    w.prompt("EI Deducted Account");
    account("?SYS:MCDeduct", SYS.MCDeduct);
    w.prompt("EI Accrued Account");
    account("?SYS:MCAccrual", SYS.MCAccrual);
    w.prompt("Premium Rate");
    w.entry("?SYS:MCRATE", SYS.MCRATE, "@n6.3");
    w.prompt("Maximum Insurable Earnings");
    w.entry("?SYS:MCLIMIT", SYS.MCLIMIT, "@n11.2");
    w.prompt("Employer Rate Multiplier");
    w.entry("?SYS:EIEMPLOYERRATE", SYS.EIEMPLOYERRATE, "@n4.1");

    w.button("?Help", "&Help");
    w.button("?OK", "&OK", [&] {
        if (view) {
            w.close(RequestCancelled);
            return;
        }
        if (!saveRecord(s, *company, false))
            return;
        for (auto& use : remembered)
            autoEntry(s).remember("UpdatePRFedCanada", use, std::string(clipView(win.control(use).value.get())));
        w.close(RequestCompleted);
    });
    w.button("?Cancel", "&Cancel", [&] { w.close(RequestCancelled); });
    if (view) {
        for (auto& c : win.controls())
            if (c.type == ControlType::Entry)
                c.readonly();
        for (auto use : {"?Insert", "?Change", "?Delete"})
            win.control(use).disable();
        // The list turns Change and Delete back on when it fills with rows.
        brackets.list().onFilled([&win] {
            for (auto use : {"?Change", "?Delete"})
                win.control(use).disable();
        });
    }
    w.onKey(Key::F10, [&] { w.press("?OK"); });
    w.onKey(Key::Insert, [&] { w.press("?Insert"); });
    w.run();
}

} // namespace tespr
