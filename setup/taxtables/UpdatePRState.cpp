// The form on one state row: withholding setup and tax tables, unemployment and disability, workers'
// compensation and liability with their rates, the localities, and the payables vendors.
#include <charconv>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <deque>

#include "platform/window/Form.h"
#include "platform/window/Kits.h"
#include "setup/taxtables/PendingStates.h"
#include "setup/taxtables/StateTaxes.h"
#include "setup/taxtables/TaxTableForms.h"
#include "suite/tesdata/APBATCH.h"
#include "suite/tesdata/APVENDOR.h"
#include "suite/tesdata/FileSource.h"
#include "suite/tesdata/GLMASTER.h"
#include "suite/tesdata/PRLOCAL.h"
#include "suite/tesdata/PRSTATE.h"
#include "suite/tesdata/PRSTLIAB.h"
#include "suite/tesdata/PRSTWC.h"
#include "suite/tesdata/PRTAXTBL.h"
#include "suite/tesdata/PRTIMDET.h"

namespace tespr {

namespace {

constexpr const char* logArea = "Setup Payroll State & Local Taxes";
constexpr const char* helpPage = "html/SU_PR_Tax_Tables.htm";

const std::vector<std::string> stateCodes = {
    "AL", "AK", "AZ", "AR", "CA", "CO", "CT", "DE", "DC", "FL", "GA", "HI", "ID", "IL", "IN", "IA", "KS", "KY",
    "LA", "ME", "MD", "MA", "MI", "MN", "MS", "MO", "MT", "NE", "NV", "NH", "NJ", "NM", "NY", "NC", "ND", "OH",
    "OK", "OR", "PA", "PR", "RI", "SC", "SD", "TN", "TX", "UT", "VT", "VA", "WA", "WV", "WI", "WY", "OS"};

// REAL fields are doubles; the window binds them as their shortest exact text.
Binding realBinding(double& v)
{
    Binding b;
    b.get = [&v] {
        char buf[32];
        auto r = std::to_chars(buf, buf + sizeof buf, v);
        return std::string(buf, r.ptr);
    };
    b.set = [&v](std::string_view t) {
        t = clipView(t);
        while (!t.empty() && t.front() == ' ')
            t.remove_prefix(1);
        if (t.empty()) {
            v = 0;
            return true;
        }
        double d = 0;
        auto r = std::from_chars(t.data(), t.data() + t.size(), d);
        if (r.ec != std::errc() || r.ptr != t.data() + t.size() || !std::isfinite(d))
            return false;
        v = d;
        return true;
    };
    return b;
}

std::string rateText(double v, bool dollars)
{
    char buf[40];
    std::snprintf(buf, sizeof buf, dollars ? "$%.5f" : "%.5f%%", v);
    return buf;
}

// One list of the state's rows of another file on the form, with the buttons that open the row's form.
struct RowList {
    std::string name;                      // the list is "?<name>", its buttons "?<name>:Insert" and so on
    std::string sendToTitle;
    std::vector<std::string> headers;
    // The rows of the state as (key, column texts).
    std::function<std::vector<std::pair<std::string, std::vector<std::string>>>()> rows;
    std::function<bool(const std::string&)> load;            // the row with this key into its file's buffer
    Procedure form;
    std::vector<std::string> keys;
};

// Carries the state's unemployment rates and its current compensation and liability rate rows onto the
// unposted timesheet lines charged to it. Only lines whose rates change are written.
void refreshTimesheetRates(Session& s, const PRSTATE& st)
{
    s.ui().setCursor(Cursor::Wait);
    Transaction t(*s.database());
    const bool began = begin<PRTIMDET>(s, t, std::chrono::seconds(5)) == err::None;
    Alias<PRTIMDET> line(s);
    set(line, PRTD::KEYDETAILID);
    while (next(line) == err::None) {
        bool changed = false;
        auto take = [&](double& to, double from) {
            if (to != from) {
                to = from;
                changed = true;
            }
        };
        if (line.UnempState == st.StateID) {
            take(line.UnempEmplrRate, st.UnempEmployerRate);
            take(line.UnempEmpleRate, st.UnempEmployeeRate);
        }
        if (line.WCState == st.StateID) {
            Alias<PRSTWC> wc(s);
            wc.STATEID = st.StateID;
            wc.WCID = line.WCID;
            if (get(wc, PRSW::KEYSTATEWCID) == err::None) {
                take(line.WCEMPLRRATE, wc.EMPLOYERRATE);
                take(line.WCEMPLERATE, wc.EMPLOYEERATE);
            }
        }
        if (line.LBState == st.StateID) {
            Alias<PRSTLIAB> lb(s);
            lb.STATEID = st.StateID;
            lb.LBID = line.LiabID;
            if (get(lb, PRSL::KEYSTATELBID) == err::None) {
                take(line.LBEMPLRRATE, lb.EMPLOYERRATE);
                take(line.LBEMPLERATE, lb.EMPLOYEERATE);
            }
        }
        if (changed && put(line) != err::None)
            message(s, errorText(s) + " Saving PRTimDet", "");
    }
    if (began)
        t.commit();
    s.ui().setCursor(Cursor::Arrow);
}

enum Tabs { TaxTablesTab = 1, UnemploymentTab, WorkersCompTab, LiabilityTab, LocalTab, PaymentsTab };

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
    w.captions("Adding a State  (New)", "Changing a State  (" + PRS.StateName.str() + ")");
    w.help(std::string(helpPage) + tabAnchor(TaxTablesTab));
    w.keepsPlace();
    w.history(Key::CtrlQuote);
    w.remembers({"?PRS:StateName", "?PRS:TaxID", "?PRS:WithholdingAccount", "?PRS:UnempEmployerAcct",
                 "?PRS:UnemEmployeeAcct", "?PRS:SDIAccount", "?PRS:WCEmployerAcct", "?PRS:WCEmployeeAcct",
                 "?PRS:LBEmployerAcct", "?PRS:LBEmployeeAcct"});
    w.onPrime([&] {
        PRS.Tax = 1;
        PRS.TaxBase = "G";
        PRS.StandardDed = "A";
        PRS.Exemptions = "G";
        PRS.Cumulative = 1;
        PRS.FUTACREDIT = *Decimal::parse("5.40");
    });
    const std::string opened = toImage(PRS);
    Window& win = w.window();

    auto account = [&](std::string prompt, std::string use, Str<12>& field) {
        w.prompt(std::move(prompt));
        w.entry(use, field);
        w.button(use + ":Lookup", "...");
        w.lookup({.field = use,
                  .button = use + ":Lookup",
                  .picker = [&field](Session& s) { s.buffer<GLMASTER>().Account = field; BROWSEGLMASTER(s); },
                  .exists = [&s, &field] { return exists(s, GLM::KEYACCOUNT, field); },
                  .take = [&s, &field] { field = s.buffer<GLMASTER>().Account; }});
    };
    auto vendor = [&](std::string use, ULong& field) {
        w.entry(use, field, "@n6b");
        w.button(use + ":Lookup", "...");
        w.lookup({.field = use,
                  .button = use + ":Lookup",
                  .picker = [&field](Session& s) { s.buffer<APVENDOR>().VENDORID = field; BROWSEAPVENDOR(s); },
                  .exists = [&s, &field] { return field == 0 || exists(s, APV::KEYVENDORID, field); },
                  .take = [&s, &field] { field = s.buffer<APVENDOR>().VENDORID; }});
    };
    auto batch = [&](std::string use, UShort& field) {
        w.entry(use, field, "@n4b");
        w.button(use + ":Lookup", "...");
        w.lookup({.field = use,
                  .button = use + ":Lookup",
                  .picker = [&field](Session& s) { s.buffer<APBATCH>().BATCHID = field; SelectAPBatchPR(s); },
                  .exists = [&s, &field] { return field == 0 || exists(s, APB::KEYBATCHID, field); },
                  .take = [&s, &field] { field = s.buffer<APBATCH>().BATCHID; }});
    };

    std::deque<RowList> lists;
    auto fill = [&](RowList& l) {
        auto& c = win.control("?" + l.name);
        c.rows.clear();
        l.keys.clear();
        for (auto& [key, texts] : l.rows()) {
            ListRow row;
            for (auto& t : texts)
                row.push_back(Cell{.text = t});
            c.rows.push_back(std::move(row));
            l.keys.push_back(key);
        }
        if (c.selected > int(c.rows.size()) || c.selected == 0)
            c.selected = c.rows.empty() ? 0 : 1;
        for (const char* b : {":SendTo", ":Change", ":Delete"})
            win.control("?" + l.name + b).disable(c.rows.empty());
    };
    auto fillAll = [&] {
        for (auto& l : lists)
            fill(l);
    };
    auto loadSelected = [&](RowList& l) {
        int sel = win.control("?" + l.name).selected;
        return sel >= 1 && sel <= int(l.keys.size()) && l.load(l.keys[std::size_t(sel - 1)]);
    };
    auto addList = [&](RowList spec, std::function<void()> remove = {}) {
        RowList* l = &lists.emplace_back(std::move(spec));
        auto& c = w.add(ControlType::List, "?" + l->name);
        for (auto& h : l->headers)
            c.columns.push_back(ListColumn{.header = h});
        w.button("?" + l->name + ":SendTo", "Send List Contents To...", [&, l] {
            std::vector<std::vector<std::string>> rows;
            for (auto& row : win.control("?" + l->name).rows) {
                rows.emplace_back();
                for (auto& cell : row)
                    rows.back().push_back(cell.text);
            }
            sendTo(s, l->sendToTitle + PRS.StateName.str(), l->headers, rows);
        });
        w.button("?" + l->name + ":Insert", "&Add", [&, l] {
            w.run(l->form, InsertRecord);
            fill(*l);
        });
        w.button("?" + l->name + ":Change", "&Change", [&, l] {
            if (loadSelected(*l))
                w.run(l->form, ChangeRecord);
            fill(*l);
        });
        if (!remove)
            remove = [&, l] {
                if (loadSelected(*l))
                    w.run(l->form, DeleteRecord);
                fill(*l);
            };
        w.button("?" + l->name + ":Delete", "&Delete", std::move(remove));
        return l;
    };
    const auto rateRows = [&](auto key, auto idOf, bool dollars) {
        using R = std::remove_cvref_t<decltype(*walk(s, key).begin())>;
        std::vector<std::pair<std::string, std::vector<std::string>>> out;
        for (auto& r : walk(s, key).where(&R::STATEID, Condition::Eq, PRS.StateID))
            out.push_back({std::to_string(r.RECORDID),
                           {idOf(r), rateText(r.EMPLOYERRATE, dollars), rateText(r.EMPLOYEERATE, dollars)}});
        return out;
    };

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
    w.prompt("Annual Limit", "?FedLimitPrompt");
    w.entry("?PRS:AnnualFedLimit", PRS.AnnualFedLimit, "@n6b");
    w.check("?PRS:DeductFICA", "Deduct FICA before computing tax", PRS.DeductFICA);
    w.prompt("Annual Limit", "?FICALimitPrompt");
    w.entry("?PRS:FICADEDUCTLIMIT", PRS.FICADEDUCTLIMIT, "@n6b");
    w.check("?PRS:Cumulative", "Tax Tables are Cumulative", PRS.Cumulative);
    w.check("?PRS:Rounding", "Round withholding amounts to nearest dollar", PRS.Rounding);
    win.inside(&taxTab);
    auto& tablesGroup = w.group("Tax Calculation Tables", "?TablesGroup");
    win.inside(&tablesGroup);
    addList({.name = "TaxTables",
             .sendToTitle = "Tax Tables for ",
             .headers = {""},
             .rows = [&] {
                 std::vector<std::pair<std::string, std::vector<std::string>>> out;
                 for (auto& t : walk(s, PRTT::KEYSTATEID).where(&PRTAXTBL::StateID, Condition::Eq, PRS.StateID))
                     out.push_back({std::to_string(t.TABLEID), {t.TableName.str()}});
                 return out;
             },
             .load = [&](const std::string& key) {
                 s.buffer<PRTAXTBL>().TABLEID = UShort(std::stoul(key));
                 return get(s, PRTT::KEYTABLEID) == err::None;
             },
             .form = UpdatePRTaxTbl});

    // Unemployment and disability.
    auto& unempTab = w.tab(sheet, "Unemployment && Disability");
    win.inside(&unempTab);
    w.group("Unemployment Insurance");
    w.prompt("Federal Unemployment Credit");
    w.entry("?PRS:FUTACREDIT", PRS.FUTACREDIT);
    account("Employer Account", "?PRS:UnempEmployerAcct", PRS.UnempEmployerAcct);
    account("Employee Account", "?PRS:UnemEmployeeAcct", PRS.UnemEmployeeAcct);
    w.prompt("Employer Rate");
    w.add(ControlType::Entry, "?PRS:UnempEmployerRate").value = realBinding(PRS.UnempEmployerRate);
    w.prompt("Employee Rate");
    w.add(ControlType::Entry, "?PRS:UnempEmployeeRate").value = realBinding(PRS.UnempEmployeeRate);
    w.prompt("Employer Wage Limit ");
    w.entry("?PRS:UnempWageLimit", PRS.UnempWageLimit);
    w.prompt("Employee Wage Limit ");
    w.entry("?PRS:UNEMPWAGELIMITE", PRS.UNEMPWAGELIMITE);
    w.group("Disability Insurance");
    account("GL Account", "?PRS:SDIAccount", PRS.SDIAccount);
    w.prompt("Wage Limit");
    w.entry("?PRS:SDIWageLimit", PRS.SDIWageLimit);
    w.option("?PRS:SDITYPE", "Calculation Type", PRS.SDITYPE, {{"Percent of Gross", "0"}, {"Amount", "1"}});
    w.prompt("Employee Rate");
    w.entry("?PRS:SDIRate", PRS.SDIRate);
    w.prompt("Employer Rate");
    w.entry("?PRS:SDIEMPLRRATE", PRS.SDIEMPLRRATE);

    // Workers' compensation.
    auto& wcTab = w.tab(sheet, "Workers Compensation");
    win.inside(&wcTab);
    w.group("Accounts");
    account("Employer Account", "?PRS:WCEmployerAcct", PRS.WCEmployerAcct);
    account("Employee Account", "?PRS:WCEmployeeAcct", PRS.WCEmployeeAcct);
    w.prompt("Wage Limit");
    w.entry("?PRS:WCWageLimit", PRS.WCWageLimit);
    w.prompt("Limit per Pay Period");
    w.entry("?PRS:WCPayPeriodLimit", PRS.WCPayPeriodLimit);
    w.option("?PRS:WCBase", "Calculation Method", PRS.WCBase,
             {{"Apply Rate to Total Gross Wage", "0"}, {"Apply Rate to Total Hours X Regular Rate", "1"},
              {"Apply Rate to Regular Hours X Regular Rate", "2"}, {"Base Workers Comp on an Amount per Hour", "3"}});
    w.button("?AddWC", "Update Additional Hourly Workers Comp", [&] { UpdatePRStateAddWC(s); });
    w.group("Rates");
    RowList* wcList = addList({.name = "WCRates",
                               .sendToTitle = "Workers Comp Rates for ",
                               .headers = {"ID", "Employer", "Employee"},
                               .rows = [&] { return rateRows(PRSW::KEYSTATEID, [](const PRSTWC& r) { return r.WCID.str(); }, PRS.WCBase == 3); },
                               .load = [&](const std::string& key) {
                                   s.buffer<PRSTWC>().RECORDID = UShort(std::stoul(key));
                                   return get(s, PRSW::KEYRECORDID) == err::None;
                               },
                               .form = UpdatePRStWC});
    w.button("?WCRates:Increase", "Increase/Decrease All Rates", [&] {
        IncreaseStateWC(s);
        fill(*wcList);
    });

    // General liability.
    auto& lbTab = w.tab(sheet, "General Liability");
    win.inside(&lbTab);
    w.group("Accounts");
    account("Employer Account", "?PRS:LBEmployerAcct", PRS.LBEmployerAcct);
    account("Employee Account", "?PRS:LBEmployeeAcct", PRS.LBEmployeeAcct);
    w.prompt("Wage Limit");
    w.entry("?PRS:LBWageLimit", PRS.LBWageLimit);
    w.prompt("Limit per Pay Period");
    w.entry("?PRS:LBPayPeriodLimit", PRS.LBPayPeriodLimit);
    w.option("?PRS:LBBase", "Calculation Method", PRS.LBBase,
             {{"Apply Rate to Total Gross Wage", "0"}, {"Apply Rate to Total Hours X Regular Rate", "1"},
              {"Base Liability on an Amount per Hour", "3"}, {"Apply Rate to Regular Hours X Regular Rate", "2"}});
    w.group("Rates");
    RowList* lbList = addList({.name = "LBRates",
                               .sendToTitle = "General Liability Rates for ",
                               .headers = {"ID", "Employer", "Employee"},
                               .rows = [&] { return rateRows(PRSL::KEYSTATEID, [](const PRSTLIAB& r) { return r.LBID.str(); }, PRS.LBBase == 3); },
                               .load = [&](const std::string& key) {
                                   s.buffer<PRSTLIAB>().RECORDID = UShort(std::stoul(key));
                                   return get(s, PRSL::KEYRECORDID) == err::None;
                               },
                               .form = UpdatePRStLiab});
    w.button("?LBRates:Increase", "Increase/Decrease All Rates", [&] {
        IncreaseStateLB(s);
        fill(*lbList);
    });

    // Localities.
    auto& localTab = w.tab(sheet, "Local Taxes");
    win.inside(&localTab);
    RowList* localList = nullptr;
    localList = addList({.name = "Localities",
                         .sendToTitle = "Local Taxes Tables for ",
                         .headers = {"Local ID", "Locality Name"},
                         .rows = [&] {
                             std::vector<std::pair<std::string, std::vector<std::string>>> out;
                             for (auto& l : walk(s, PRLO::KEYSTATEID).where(&PRLOCAL::StateID, Condition::Eq, PRS.StateID))
                                 out.push_back({l.LocalID.str(), {l.LocalID.str(), l.LocalName.str()}});
                             return out;
                         },
                         .load = [&](const std::string& key) {
                             s.buffer<PRLOCAL>().LocalID = key;
                             return get(s, PRLO::KEYLOCALID) == err::None;
                         },
                         .form = UpdatePRLocal},
                        [&] {
                            if (!loadSelected(*localList))
                                return;
                            if (message(s, "Are you sure you want to delete the highlighted record?", "Confirm Delete",
                                        Icon::Question, "&Yes|&No") != 1)
                                return;
                            auto& PRLO = s.buffer<PRLOCAL>();
                            logActivity(s, logArea, "Deleted Locality (" + PRLO.LocalID.str() + ") " +
                                                        PRLO.LocalName.str() + " from state of " + PRS.StateName.str());
                            w.run(UpdatePRLocal, DeleteRecord);
                            fill(*localList);
                        });

    // Payments.
    auto& payTab = w.tab(sheet, "Payments");
    win.inside(&payTab);
    w.group("Vendors to be Paid");
    w.prompt("Vendor ID");
    w.prompt("Batch ID");
    struct Payment {
        const char* prompt;
        std::string vendorUse, batchUse, optionUse;
        ULong& vendor;
        UShort& batch;
        Byte& createNew;
    };
    std::vector<Payment> payments{
        {"State Tax Withheld", "?PRS:TAXVENDORID", "?PRS:TAXBATCH", "?PRS:TAXCREATENEW", PRS.TAXVENDORID, PRS.TAXBATCH, PRS.TAXCREATENEW},
        {"Workers Comp Withheld/Accrued", "?PRS:WCVENDORID", "?PRS:WCBATCH", "?PRS:WCCREATENEW", PRS.WCVENDORID, PRS.WCBATCH, PRS.WCCREATENEW},
        {"General Liability Withheld/Accrued", "?PRS:LBVENDORID", "?PRS:LBBATCH", "?PRS:LBCREATENEW", PRS.LBVENDORID, PRS.LBBATCH, PRS.LBCREATENEW},
        {"Unemployment Withheld/Accrued", "?PRS:UNEMPVENDORID", "?PRS:UNEMPBATCH", "?PRS:UNEMPCREATENEW", PRS.UNEMPVENDORID, PRS.UNEMPBATCH, PRS.UNEMPCREATENEW},
        {"Disability Withheld/Accrued", "?PRS:SDIVENDORID", "?PRS:SDIBATCH", "?PRS:SDICREATENEW", PRS.SDIVENDORID, PRS.SDIBATCH, PRS.SDICREATENEW}};
    for (auto& p : payments) {
        w.prompt(p.prompt);
        vendor(p.vendorUse, p.vendor);
        batch(p.batchUse, p.batch);
    }
    w.prompt("If invoice already exists in batch:");
    for (auto& p : payments)
        w.option(p.optionUse, p.prompt, p.createNew, {{"Add a Line Item", "0"}, {"Create a New Invoice", "1"}});
    w.prompt("Indicate the appropriate Vendor and AP Invoice Batch for each listed withholding or accrual. During "
             "each timesheet posting, if an invoice from the specified vendor does not exist in the specified batch, "
             "a new invoice will be created.");
    win.inside(nullptr);
    w.button("?Help", "Help", [&] {
        win.helpFile = std::string(helpPage) + tabAnchor(sheet.selected);
        s.ui().showHelp(windowSettings(s).helpName, win.helpFile);
    });

    // The rules of the form.
    auto showTaxControls = [&] {
        win.control("?DefaultsGroup").disable(PRS.Tax == 0);
        win.control("?TablesGroup").disable(PRS.Tax == 0);
    };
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
        if (w.request() == ChangeRecord)
            win.control("?PRS:StateID").disable();
        fillAll();
    });
    auto reacting = [&](std::function<void()> f) {
        return [f = std::move(f)](const UiEvent&) {
            f();
            return Proceed;
        };
    };
    w.after(EventKind::Accepted, "?PRS:Tax", reacting(showTaxControls));
    w.after(EventKind::Accepted, "?PRS:DeductFederal", reacting(showLimits));
    w.after(EventKind::Accepted, "?PRS:DeductFICA", reacting(showLimits));
    w.after(EventKind::Accepted, "?PRS:WCBase", reacting([&] { fill(*wcList); }));
    w.after(EventKind::Accepted, "?PRS:LBBase", reacting([&] { fill(*lbList); }));
    w.after(EventKind::Accepted, "?PRS:StateID", reacting([&] {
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
    for (auto& step : steps)
        w.after(EventKind::Accepted, step.control, [&](const UiEvent& e) {
            if (e.key == step.key && win.focus() != step.control) {
                sheet.selected = step.tab;
                win.select(step.focus);
            }
            return Proceed;
        });
    auto addOnTab = [&] {
        static constexpr std::pair<int, const char*> adds[] = {{TaxTablesTab, "?TaxTables:Insert"},
                                                               {WorkersCompTab, "?WCRates:Insert"},
                                                               {LiabilityTab, "?LBRates:Insert"},
                                                               {LocalTab, "?Localities:Insert"}};
        for (auto [tab, use] : adds)
            if (sheet.selected == tab && win.reachable(win.control(use)))
                w.press(use);
    };
    w.onKey(Key::Insert, addOnTab);
    w.onKey(Key::AltI, addOnTab);

    // A disability account not on file opens the ledger lookup even on OK.
    w.onAccepted("?PRS:SDIAccount", [&] {
        if (!w.inOkPass() || PRS.SDIAccount.str().empty() || exists(s, GLM::KEYACCOUNT, PRS.SDIAccount))
            return Proceed;
        s.buffer<GLMASTER>().Account = PRS.SDIAccount;
        if (w.run(BROWSEGLMASTER, SelectRecord) != RequestCompleted)
            return Refuse;
        PRS.SDIAccount = s.buffer<GLMASTER>().Account;
        return Proceed;
    });

    w.beforeSave([&] {
        for (auto& p : payments)
            if (p.vendor != 0 && p.batch == 0) {
                message(s, "Please supply a batch number.", "Missing Batch Number", Icon::Information);
                sheet.selected = PaymentsTab;
                win.select(p.batchUse);
                return Refuse;
            }
        return Proceed;
    });
    w.afterSave([&] {
        const std::string sentence = "State (" + PRS.StateID.str() + ") " + PRS.StateName.str();
        if (w.request() == InsertRecord) {
            logActivity(s, logArea, "Added " + sentence);
        } else if (w.request() == ChangeRecord) {
            // Saved first, so that lines never carry rates of a row that was refused.
            refreshTimesheetRates(s, PRS);
            if (toImage(PRS) != opened)
                logActivity(s, logArea, "Changed " + sentence);
        }
    });
    w.run();
}

} // namespace tespr
