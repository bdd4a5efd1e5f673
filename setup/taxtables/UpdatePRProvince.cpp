// The form on one province row: the state form without what a province does not use, plus the
// province's own bracket table, created as soon as the province's code is known.
#include <tuple>

#include "core/library/Library.h"
#include "platform/window/CodeTable.h"
#include "platform/window/DetailList.h"
#include "platform/window/Form.h"
#include "suite/pickers/Pickers.h"
#include "setup/taxtables/Localities.h"
#include "setup/taxtables/StateForm.h"
#include "setup/taxtables/StateTaxes.h"
#include "platform/window/FileSource.h"
#include "suite/tesdata/PRSTATE.h"
#include "suite/tesdata/PRTAXITM.h"
#include "suite/tesdata/PRTAXTBL.h"

namespace tespr {

namespace {

constexpr const char* provinceHelp = "html/SU_PR_Tax_Tables.htm";
const std::vector<std::string> provinceCodes = {"AB", "BC", "MB", "NB", "NL", "NT", "NS",
                                                "NU", "ON", "PE", "QC", "SK", "YT"};

enum ProvinceTabs { ProvinceTaxTab = 1, ProvinceWCTab, ProvinceLBTab, ProvincePaymentsTab };

const char* provinceAnchor(int tab)
{
    switch (tab) {
    case ProvinceWCTab:
    case ProvinceLBTab: return "#su_workers_comp_and_liability_tabs";
    case ProvincePaymentsTab: return "#PaymentsTab";
    default: return "#su_tax_table_tab";
    }
}

// The province's tax table: its first table row, made (named after the province) when it has none.
// The row is written at once and stays even if the form is cancelled. 0 when there is none (a form
// opened to view makes none) or it cannot be made.
UShort provinceTable(Session& s, const PRSTATE& province, bool make)
{
    Alias<PRTAXTBL> t(s);
    t.StateID = province.StateID;
    set(t, PRTT::KEYSTATEID);
    if (next(t) == err::None && t.StateID == province.StateID.view())
        return t.TABLEID;
    if (!make)
        return 0;
    clear(t);
    t.StateID = province.StateID;
    t.TableName = province.StateName;
    if (add(t) != err::None) {
        message(s, errorText(s) + " Inserting PRTaxTbl", "PRTAXTBL", Icon::Exclamation);
        return 0;
    }
    return t.TABLEID;
}

} // namespace

void UpdatePRProvince(Session& s)
{
    auto& PRS = s.buffer<PRSTATE>();

    FormWindow w(s, "UpdatePRProvince", "Update the PRState File");
    // A province and its brackets are stored once its code is chosen, and stay when the form is cancelled.
    w.storesAtOnce();
    w.record(PRS).confirmDelete(false);       // the list checked and logged already
    w.captions("Adding a Province  (New)", "Changing a Province  (" + PRS.StateName.str() + ")");
    w.help(std::string(provinceHelp) + provinceAnchor(ProvinceTaxTab));
    w.keepsPlace();
    w.history();
    w.remembers({"?PRS:TaxID", "?PRS:WithholdingAccount", "?PRS:WCEmployerAcct", "?PRS:WCEmployeeAcct",
                 "?PRS:LBEmployerAcct", "?PRS:LBEmployeeAcct"});
    w.onPrime([&] { primeState(s, PRS); });
    Window& win = w.window();
    UShort table = 0;

    StateLists lists(PRS);
    auto& sheet = w.sheet("?Sheet");

    // Tax Table.
    auto& taxTab = w.tab(sheet, "Tax Table");
    win.inside(&taxTab);
    w.group("General");
    w.prompt("Province ID");
    w.entry("?PRS:StateName", PRS.StateName);
    w.dropList("?PRS:StateID", PRS.StateID, provinceCodes).require();
    w.prompt("Tax Identification Number");
    w.entry("?PRS:TaxID", PRS.TaxID, "@s15");
    w.prompt("Withholding Account");
    w.lookup(ledgerAccount(PRS.WithholdingAccount).on("?PRS:WithholdingAccount"));
    w.group("Tax Calculation Table");
    // Until a code is chosen there is no table to add brackets to.
    // The province's table is made at once and stays, and so do the brackets given it.
    auto& PRTI = s.buffer<PRTAXITM>();
    DetailList brackets(w, PRTI, PRTI::KEYTABLEID,
                        {.name = "Brackets",
                         .keys = {parentKey(PRTI.TableID, table)},
                         .buttons = {{"Delete"}, {"Change"}, {"Insert"}},
                         .withParent = false},
                        {{"Minimum", PRTI.Minimum, "@n10"}, realColumn("Rate", PRTI.RATE, "@n6.2~%~")});

    addRateTabs(w, sheet, lists, PRS);

    // Payments.
    auto& payTab = w.tab(sheet, "Payments");
    win.inside(&payTab);
    w.group("Vendors to be Paid");
    w.prompt("Vendor ID");
    w.prompt("Batch ID");
    std::vector<StatePayment> payments{
        {"Provincial Tax Withheld", "?PRS:TAXVENDORID", "?PRS:TAXBATCH", "?PRS:TAXCREATENEW", PRS.TAXVENDORID, PRS.TAXBATCH, PRS.TAXCREATENEW},
        {"Workers Comp Withheld/Accrued", "?PRS:WCVENDORID", "?PRS:WCBATCH", "?PRS:WCCREATENEW", PRS.WCVENDORID, PRS.WCBATCH, PRS.WCCREATENEW},
        {"General Liability Withheld/Accrued", "?PRS:LBVENDORID", "?PRS:LBBATCH", "?PRS:LBCREATENEW", PRS.LBVENDORID, PRS.LBBATCH, PRS.LBCREATENEW}};
    addPayments(w, payments, "@n8b", "@n6b", tableProcedure("BROWSEAPBATCH@F"));
    win.inside(nullptr);
    w.button("?OK", "OK");
    w.button("?Cancel", "Cancel");
    helpByTab(w, sheet, provinceHelp, provinceAnchor);

    auto findTable = [&] {
        table = PRS.StateID.str().empty() ? 0 : provinceTable(s, PRS, w.request() != ViewRecord);
        brackets.refresh();
    };
    w.onPrivate(windowOpenedEvent, [&] {
        if (w.request() == ChangeRecord)
            win.control("?PRS:StateID").disable();
        if (w.request() == ChangeRecord || w.request() == ViewRecord)
            findTable();
        lists.fillAll();
    });
    w.after(EventKind::Accepted, "?PRS:StateID", [&](const UiEvent&) {
        if (auto name = stateNameOf(PRS.StateID.view()); !name.empty())
            PRS.StateName = name;
        findTable();
        lists.fillAll();
        return Proceed;
    });

    // Shift+Tab before a rate tab's first field goes back a tab; Tab on its list's Delete goes on.
    auto toTab = [&](int tab, const char* focus) {
        sheet.selected = tab;
        win.select(focus);
    };
    for (auto [field, tab, focus] : {std::tuple{"?PRS:WCEmployerAcct", ProvinceTaxTab, "?PRS:StateName"},
                                     std::tuple{"?PRS:LBEmployerAcct", ProvinceWCTab, "?PRS:WCEmployerAcct"}})
        w.after(EventKind::Accepted, field, [&, field, tab, focus](const UiEvent& e) {
            if (e.key == Key::ShiftTab && win.focus() != field)
                toTab(tab, focus);
            return Proceed;
        });
    tabHops(w, sheet, {{"?WCRates:Delete", ProvinceLBTab, "?PRS:LBEmployerAcct"},
                       {"?LBRates:Delete", ProvincePaymentsTab, "?PRS:TAXVENDORID"}});
    addKeysByTab(w, sheet, {{ProvinceTaxTab, "?Brackets:Insert"}, {ProvinceWCTab, "?WCRates:Insert"},
                            {ProvinceLBTab, "?LBRates:Insert"}});

    stateSaveRules(w, PRS, sheet, ProvincePaymentsTab, payments);
    w.run();
}

} // namespace tespr
