// The form on one state row: withholding setup and tax tables, unemployment and disability, workers'
// compensation and liability with their rates, the localities, and the payables vendors.
#include "core/library/Library.h"
#include "platform/window/CodeTable.h"
#include "platform/window/Form.h"
#include "platform/window/Kits.h"
#include "suite/pickers/Pickers.h"
#include "setup/taxtables/Localities.h"
#include "setup/taxtables/StateForm.h"
#include "setup/taxtables/StateRates.h"
#include "setup/taxtables/StateTaxes.h"
#include "setup/taxtables/TaxTableForms.h"
#include "platform/window/FileSource.h"
#include "suite/tesdata/GLMASTER.h"
#include "suite/tesdata/PRLOCAL.h"
#include "suite/tesdata/PRSTATE.h"
#include "suite/tesdata/PRTAXTBL.h"

namespace tespr {

namespace {

// Builds and runs the form that edits one state row directly in the session's PRSTATE buffer.
// Controls are made tab by tab, each bound to a field of that buffer; the handlers are then
// attached by control name, and the form is run last. The child lists are gathered in one
// StateLists and keyed by the state's code, so they are filled when the window opens and again
// when the code is accepted. Switches such as Tax and DeductFederal decide which other controls
// can be used or seen.
constexpr const char* helpPage = "html/SU_PR_Tax_Tables.htm";

// Ordered by state name rather than by code, so AK follows AL and IA follows IN. DC and PR stand
// among the states and OS comes last.
const std::vector<std::string> stateCodes = {
    "AL", "AK", "AZ", "AR", "CA", "CO", "CT", "DE", "DC", "FL", "GA", "HI", "ID", "IL", "IN", "IA", "KS", "KY",
    "LA", "ME", "MD", "MA", "MI", "MN", "MS", "MO", "MT", "NE", "NV", "NH", "NJ", "NM", "NY", "NC", "ND", "OH",
    "OK", "OR", "PA", "PR", "RI", "SC", "SD", "TN", "TX", "UT", "VT", "VA", "WA", "WV", "WI", "WY", "OS"};

// These are tab positions counted from 1 and are assigned to sheet.selected, so they must follow
// the order in which the tabs are created below. The third and fourth are made by addRateTabs.
enum Tabs { TaxTablesTab = 1, UnemploymentTab, WorkersCompTab, LiabilityTab, LocalTab, PaymentsTab };

// TaxTablesTab has no case of its own and takes the default, as does a number outside the enum.
const char* tabAnchor(int tab)
{
    switch (tab) {
    case UnemploymentTab: return "#su_unemployment_and_disability_tab";
    case WorkersCompTab:
    case LiabilityTab: return "#su_workers_comp_and_liability_tabs";
    case LocalTab: return "#su_local_taxes_tab_screen";
    case PaymentsTab: return "#PaymentsTab";
    default: return "#su_tax_table_tab";
    }
}

} // namespace

void UpdatePRState(Session& s)
{
    auto& PRS = s.buffer<PRSTATE>();

    FormWindow w(s, "UpdatePRState", "Update the PRState File");
    w.record(PRS).confirmDelete(false);       // the list asked and logged already
    // The name is copied into the caption here, so typing another name later leaves the caption as
    // it was.
    w.captions("Adding a State  (New)", "Changing a State  (" + PRS.StateName.str() + ")");
    w.help(std::string(helpPage) + tabAnchor(TaxTablesTab));
    w.keepsPlace();
    w.history(Key::CtrlQuote);
    w.remembers({"?PRS:StateName", "?PRS:TaxID", "?PRS:WithholdingAccount", "?PRS:UnempEmployerAcct",
                 "?PRS:UnemEmployeeAcct", "?PRS:SDIAccount", "?PRS:WCEmployerAcct", "?PRS:WCEmployeeAcct",
                 "?PRS:LBEmployerAcct", "?PRS:LBEmployeeAcct"});
    w.onPrime([&] { primeState(s, PRS); });
    Window& win = w.window();

    // The field is taken by reference, so the lookup is set up on the row's own account in the
    // buffer and not on a copy.
    auto account = [&](std::string prompt, const std::string& use, Str<12>& field) {
        w.prompt(std::move(prompt));
        w.lookup(ledgerAccount(field).on(use));
    };
    // Gathers the lists made here and those addRateTabs makes, so that one fillAll covers them
    // together. A list left out of it would not follow a change of state.
    StateLists lists(PRS);
    auto fillAll = [&] { lists.fillAll(); };

    auto& sheet = w.sheet("?Sheet");

    // Tax Tables.
    auto& taxTab = w.tab(sheet, "Tax Tables");
    win.inside(&taxTab);
    w.prompt("State ID");
    w.dropList("?PRS:StateID", PRS.StateID, stateCodes).require();
    w.prompt("Name");
    w.entry("?PRS:StateName", PRS.StateName);
    w.prompt("Tax Identification Number");
    w.entry("?PRS:TaxID", PRS.TaxID);
    // Stands outside both groups below: showTaxControls disables them when this is clear, and the
    // box must stay usable to turn them on again.
    w.check("?PRS:Tax", "Calculate Withholding Tax", PRS.Tax);
    auto& defaults = w.group("Tax Calculation Defaults", "?DefaultsGroup");
    win.inside(&defaults);
    account("Withholding Account", "?PRS:WithholdingAccount", PRS.WithholdingAccount);
    w.option("?PRS:TaxBase", "Tax Base", PRS.TaxBase, {{"Gross Wage", "G"}, {"Federal Tax", "T"}});
    w.option("?PRS:StandardDed", "Standard Deductions", PRS.StandardDed,
             {{"Flat Dollar Amount", "A"}, {"Percent of Gross", "P"}});
    w.option("?PRS:Exemptions", "Subtract Exemptions From", PRS.Exemptions,
             {{"Gross Amount", "G"}, {"Tax Amount", "T"}});
    w.check("?PRS:DeductFederal", "Deduct Federal before computing tax", PRS.DeductFederal);
    // Named, unlike most prompts here, because showLimits hides the prompt together with its
    // field.
    w.prompt("Annual Limit", "?FedLimitPrompt");
    w.entry("?PRS:AnnualFedLimit", PRS.AnnualFedLimit, "@n6b");
    w.check("?PRS:DeductFICA", "Deduct FICA before computing tax", PRS.DeductFICA);
    w.prompt("Annual Limit", "?FICALimitPrompt");
    w.entry("?PRS:FICADEDUCTLIMIT", PRS.FICADEDUCTLIMIT, "@n6b");
    w.check("?PRS:Cumulative", "Tax Tables are Cumulative", PRS.Cumulative);
    w.check("?PRS:Rounding", "Round withholding amounts to nearest dollar", PRS.Rounding);
    // Steps back out to the tab, or the tables group would be created inside the defaults group.
    win.inside(&taxTab);
    auto& tablesGroup = w.group("Tax Calculation Tables", "?TablesGroup");
    win.inside(&tablesGroup);
    auto& PRTT = s.buffer<PRTAXTBL>();
    // UpdatePRTaxTbl reads the state and its deduction kind from this same PRS buffer. With
    // StandardDed at "P" it shows the percent deduction group, with "A" the flat one, except for
    // UT, which shows neither.
    lists.add(std::make_unique<DetailList>(
        w, PRTT, PRTT::KEYSTATEID,
        lists.setup("TaxTables", "Tax Tables for ", parentKey(PRTT.StateID, PRS.StateID), UpdatePRTaxTbl),
        std::vector<BrowseColumn>{{"", PRTT.TableName}}));

    // Unemployment and disability.
    auto& unempTab = w.tab(sheet, "Unemployment && Disability");
    win.inside(&unempTab);
    w.group("Unemployment Insurance");
    w.prompt("Federal Unemployment Credit");
    w.entry("?PRS:FUTACREDIT", PRS.FUTACREDIT, "@n5.1~%~");
    account("Employer Account", "?PRS:UnempEmployerAcct", PRS.UnempEmployerAcct);
    account("Employee Account", "?PRS:UnemEmployeeAcct", PRS.UnemEmployeeAcct);
    w.prompt("Employer Rate");
    realEntry(w, "?PRS:UnempEmployerRate", PRS.UnempEmployerRate, "@n11.5~%~");
    w.prompt("Employee Rate");
    realEntry(w, "?PRS:UnempEmployeeRate", PRS.UnempEmployeeRate, "@n11.5~%~");
    w.prompt("Employer Wage Limit ");
    w.entry("?PRS:UnempWageLimit", PRS.UnempWageLimit, wholeDollarPicture);
    w.prompt("Employee Wage Limit ");
    w.entry("?PRS:UNEMPWAGELIMITE", PRS.UNEMPWAGELIMITE, wholeDollarPicture);
    w.group("Disability Insurance");
    account("GL Account", "?PRS:SDIAccount", PRS.SDIAccount);
    w.prompt("Wage Limit");
    w.entry("?PRS:SDIWageLimit", PRS.SDIWageLimit, wholeDollarPicture);
    w.option("?PRS:SDITYPE", "Calculation Type", PRS.SDITYPE, {{"Percent of Gross", "0"}, {"Amount", "1"}});
    w.prompt("Employee Rate");
    w.entry("?PRS:SDIRate", PRS.SDIRate, "@n8.4~%~");
    w.prompt("Employer Rate");
    w.entry("?PRS:SDIEMPLRRATE", PRS.SDIEMPLRRATE, "@n8.4~%~");

    // The call has to stand between the unemployment and local tabs to keep the numbers in Tabs
    // right. It also makes the WC and LB controls that the tab steps below refer to.
    addRateTabs(w, sheet, lists, PRS);

    // Localities.
    auto& localTab = w.tab(sheet, "Local Taxes");
    win.inside(&localTab);
    auto& PRLO = s.buffer<PRLOCAL>();
    auto& localList = lists.add(std::make_unique<DetailList>(
        w, PRLO, PRLO::KEYSTATEID,
        lists.setup("Localities", "Local Tax Tables for ", parentKey(PRLO.StateID, PRS.StateID), UpdatePRLocal),
        std::vector<BrowseColumn>{{"Local ID", PRLO.LocalID}, {"Locality Name", PRLO.LocalName}}));
    // An answer other than Yes, button 1, refuses the delete. The log line is written before the
    // row goes, while PRLO still holds its ID and name.
    localList.list().beforeDelete([&] {
        if (message(s, "Are you sure you want to delete the highlighted record?", "Confirm Delete", Icon::Question,
                    "&Yes|&No") != 1)
            return Refuse;
        logActivity(s, stateLogArea, "Deleted Locality (" + PRLO.LocalID.str() + ") " + PRLO.LocalName.str() +
                                         " from state of " + PRS.StateName.str());
        return Proceed;
    });

    // Payments.
    auto& payTab = w.tab(sheet, "Payments");
    win.inside(&payTab);
    w.group("Vendors to be Paid");
    w.prompt("Vendor ID");
    w.prompt("Batch ID");
    // The same rows go to addPayments and to stateSaveRules, so a payment added here reaches both.
    std::vector<StatePayment> payments{
        {"State Tax Withheld", "?PRS:TAXVENDORID", "?PRS:TAXBATCH", "?PRS:TAXCREATENEW", PRS.TAXVENDORID, PRS.TAXBATCH, PRS.TAXCREATENEW},
        {"Workers Comp Withheld/Accrued", "?PRS:WCVENDORID", "?PRS:WCBATCH", "?PRS:WCCREATENEW", PRS.WCVENDORID, PRS.WCBATCH, PRS.WCCREATENEW},
        {"General Liability Withheld/Accrued", "?PRS:LBVENDORID", "?PRS:LBBATCH", "?PRS:LBCREATENEW", PRS.LBVENDORID, PRS.LBBATCH, PRS.LBCREATENEW},
        {"Unemployment Withheld/Accrued", "?PRS:UNEMPVENDORID", "?PRS:UNEMPBATCH", "?PRS:UNEMPCREATENEW", PRS.UNEMPVENDORID, PRS.UNEMPBATCH, PRS.UNEMPCREATENEW},
        {"Disability Withheld/Accrued", "?PRS:SDIVENDORID", "?PRS:SDIBATCH", "?PRS:SDICREATENEW", PRS.SDIVENDORID, PRS.SDIBATCH, PRS.SDICREATENEW}};
    addPayments(w, payments, "@n6b", "@n4b", tableProcedure("SELECTAPBATCHPR@F"));
    w.prompt("Indicate the appropriate Vendor and AP Invoice Batch for each listed withholding or accrual. During "
             "each timesheet posting, if an invoice from the specified vendor does not exist in the specified batch, "
             "a new invoice will be created.");
    win.inside(nullptr);
    helpByTab(w, sheet, helpPage, tabAnchor);

    // The rules of the form.
    auto showTaxControls = [&] {
        // Only disables the groups; unlike the limits below, their values stay in the buffer when
        // Tax is cleared.
        win.control("?DefaultsGroup").disable(PRS.Tax == 0);
        win.control("?TablesGroup").disable(PRS.Tax == 0);
    };
    // Clears a limit as well as hiding it, so no unseen amount is left behind. With DeductFederal
    // cleared, a limit of 500 becomes 0, and ticking the box again does not bring it back. This
    // also happens at opening, before anything is typed.
    auto showLimits = [&] {
        if (PRS.DeductFederal == 0)
            PRS.AnnualFedLimit = 0;
        if (PRS.DeductFICA == 0)
            PRS.FICADEDUCTLIMIT = 0;
        for (auto use : {"?FedLimitPrompt", "?PRS:AnnualFedLimit"})
            win.control(use).hide(PRS.DeductFederal == 0);
        for (auto use : {"?FICALimitPrompt", "?PRS:FICADEDUCTLIMIT"})
            win.control(use).hide(PRS.DeductFICA == 0);
    };
    w.onPrivate(windowOpenedEvent, [&] {
        showTaxControls();
        showLimits();
        // The child rows carry the state's code in their own StateID, so after a change of code
        // the lists would look for rows under the new one.
        if (w.request() == ChangeRecord)
            win.control("?PRS:StateID").disable();
        fillAll();
    });
    // Turns a plain action into an event handler that ignores the event and lets it proceed. The
    // action is moved into the handler, but what it captured by reference still belongs to this
    // function.
    auto reacting = [&](std::function<void()> f) {
        return [f = std::move(f)](const UiEvent&) {
            f();
            return Proceed;
        };
    };
    w.after(EventKind::Accepted, "?PRS:Tax", reacting(showTaxControls));
    w.after(EventKind::Accepted, "?PRS:DeductFederal", reacting(showLimits));
    w.after(EventKind::Accepted, "?PRS:DeductFICA", reacting(showLimits));
    w.after(EventKind::Accepted, "?PRS:StateID", reacting([&] {
        // A known code replaces whatever name was typed; for a code without a name, the typed one
        // stays. The lists are refilled either way.
        if (auto name = stateNameOf(PRS.StateID.view()); !name.empty())
            PRS.StateName = name;
        fillAll();
    }));
    // Tab past a tab's last field and Shift+Tab before its first go on to the next or previous tab.
    struct TabStep {
        const char* control;
        Key key;
        int tab;
        const char* focus;
    };
    static constexpr TabStep steps[] = {{"?PRS:SDIEMPLRRATE", Key::Tab, WorkersCompTab, "?PRS:WCEmployerAcct"},
                                        {"?PRS:UnempEmployerAcct", Key::ShiftTab, TaxTablesTab, "?PRS:StateName"},
                                        {"?PRS:WCEmployerAcct", Key::ShiftTab, UnemploymentTab, "?PRS:FUTACREDIT"},
                                        {"?PRS:LBEmployerAcct", Key::ShiftTab, WorkersCompTab, "?PRS:WCEmployerAcct"}};
    // Each handler captures step by reference, which is sound because it refers to an element of
    // the static array. A copy made per turn of the loop would be gone by the time the event came.
    for (auto& step : steps)
        w.after(EventKind::Accepted, step.control, [&](const UiEvent& e) {
            // Hops only when the expected key was used and focus has really left the field. Tab on
            // ?PRS:SDIEMPLRRATE, for example, selects tab 3 and then focuses ?PRS:WCEmployerAcct.
            if (e.key == step.key && win.focus() != step.control) {
                sheet.selected = step.tab;
                win.select(step.focus);
            }
            return Proceed;
        });
    // The button names start with the list names, as in "TaxTables" given to lists.setup, so
    // renaming a list means changing them here and in the insert keys below.
    tabHops(w, sheet, {{"?TaxTables:Delete", UnemploymentTab, "?PRS:FUTACREDIT"},
                       {"?WCRates:Delete", LiabilityTab, "?PRS:LBEmployerAcct"}});
    addKeysByTab(w, sheet, {{TaxTablesTab, "?TaxTables:Insert"}, {WorkersCompTab, "?WCRates:Insert"},
                            {LiabilityTab, "?LBRates:Insert"}, {LocalTab, "?Localities:Insert"}});

    // A disability account not on file opens the ledger lookup even on OK.
    w.onAccepted("?PRS:SDIAccount", [&] {
        // Outside the OK pass, or when the account is empty or on file, this handler steps aside;
        // a blank account is therefore accepted here.
        if (!w.inOkPass() || PRS.SDIAccount.str().empty() || exists(s, GLM::KEYACCOUNT, PRS.SDIAccount))
            return Proceed;
        // The GLMASTER buffer carries the account both ways: the typed one goes in before the
        // browse, the chosen one comes back after it. If nothing is chosen, the OK is refused and
        // the typed account stays.
        s.buffer<GLMASTER>().Account = PRS.SDIAccount;
        if (w.run(tableProcedure("BROWSEGLMASTER@F"), SelectRecord) != RequestCompleted)
            return Refuse;
        PRS.SDIAccount = s.buffer<GLMASTER>().Account;
        return Proceed;
    });

    // The handlers refer to locals of this function such as sheet and lists, so they must all be
    // attached before run, and those locals must live until it returns.
    stateSaveRules(w, PRS, sheet, PaymentsTab, payments);
    w.run();
}

} // namespace tespr
