// The parts of the state and province forms that both carry.
#include "setup/taxtables/StateForm.h"

#include "suite/pickers/Pickers.h"

#include <chrono>
#include <cstdio>
#include <type_traits>

#include "core/library/Library.h"
#include "platform/window/Kits.h"
#include "setup/taxtables/StateRates.h"
#include "setup/taxtables/StateTaxes.h"
#include "platform/data/FileSource.h"
#include "suite/tesdata/PRSTATE.h"
#include "suite/tesdata/PRSTLIAB.h"
#include "suite/tesdata/PRSTWC.h"
#include "suite/tesdata/PRTIMDET.h"

namespace tespr {

namespace {

std::string rateText(double v, bool dollars)
{
    char buf[40];
    std::snprintf(buf, sizeof buf, dollars ? "$%.5f" : "%.5f%%", v);
    return buf;
}

} // namespace

void primeState(PRSTATE& st)
{
    st.Tax = 1;
    st.TaxBase = "G";
    st.StandardDed = "A";
    st.Exemptions = "G";
    st.Cumulative = 1;
    st.FUTACREDIT = *Decimal::parse("5.40");
}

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

void StateRowLists::fill(List& l)
{
    Window& win = w_.window();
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
}

void StateRowLists::fillAll()
{
    for (auto& l : lists_)
        fill(l);
}

bool StateRowLists::loadSelected(List& l)
{
    int sel = w_.window().control("?" + l.name).selected;
    return sel >= 1 && sel <= int(l.keys.size()) && l.load(l.keys[std::size_t(sel - 1)]);
}

StateRowLists::List* StateRowLists::add(List spec, std::function<void()> remove)
{
    List* l = &lists_.emplace_back(std::move(spec));
    auto& c = w_.add(ControlType::List, "?" + l->name);
    for (auto& h : l->headers)
        c.columns.push_back(ListColumn{.header = h});
    w_.button("?" + l->name + ":SendTo", "Send List Contents To...", [this, l] {
        std::vector<std::vector<std::string>> rows;
        for (auto& row : w_.window().control("?" + l->name).rows) {
            rows.emplace_back();
            for (auto& cell : row)
                rows.back().push_back(cell.text);
        }
        sendTo(w_.session(), l->sendToTitle + st_.StateName.str(), l->headers, rows);
    });
    w_.button("?" + l->name + ":Insert", "&Add", [this, l] {
        w_.run(l->form, InsertRecord);
        fill(*l);
    });
    w_.button("?" + l->name + ":Change", "&Change", [this, l] {
        if (loadSelected(*l))
            w_.run(l->form, ChangeRecord);
        fill(*l);
    });
    if (!remove)
        remove = [this, l] {
            if (loadSelected(*l))
                w_.run(l->form, DeleteRecord);
            fill(*l);
        };
    w_.button("?" + l->name + ":Delete", "&Delete", std::move(remove));
    return l;
}

RateTabs addRateTabs(FormWindow& w, Control& sheet, StateRowLists& lists, PRSTATE& PRS)
{
    Session& s = w.session();
    Window& win = w.window();
    const auto rateRows = [&s, &PRS](auto key, auto idOf, bool dollars) {
        using R = std::remove_cvref_t<decltype(*walk(s, key).begin())>;
        StateRowLists::Rows out;
        for (auto& r : walk(s, key).where(&R::STATEID, Condition::Eq, PRS.StateID))
            out.push_back({std::to_string(r.RECORDID),
                           {idOf(r), rateText(r.EMPLOYERRATE, dollars), rateText(r.EMPLOYEERATE, dollars)}});
        return out;
    };
    auto account = [&w](std::string prompt, const std::string& use, Str<12>& field) {
        w.prompt(std::move(prompt));
        w.lookup(ledgerAccount(field).on(use));
    };
    RateTabs tabs;

    // Workers' compensation.
    auto& wcTab = w.tab(sheet, "Workers Compensation");
    tabs.workersComp = &wcTab;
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
    w.button("?AddWC", "Update Additional Hourly Workers Comp", [&s] { UpdatePRStateAddWC(s); });
    w.group("Rates");
    auto* wcList = lists.add({.name = "WCRates",
                              .sendToTitle = "Workers Comp Rates for ",
                              .headers = {"ID", "Employer", "Employee"},
                              .rows = [rateRows, &PRS] {
                                  return rateRows(PRSW::KEYSTATEID, [](const PRSTWC& r) { return r.WCID.str(); },
                                                  PRS.WCBase == 3);
                              },
                              .load = [&s](const std::string& key) {
                                  s.buffer<PRSTWC>().RECORDID = UShort(std::stoul(key));
                                  return get(s, PRSW::KEYRECORDID) == err::None;
                              },
                              .form = UpdatePRStWC});
    w.button("?WCRates:Increase", "Increase/Decrease All Rates", [&s, &lists, wcList] {
        IncreaseStateWC(s);
        lists.fill(*wcList);
    });

    // General liability.
    auto& lbTab = w.tab(sheet, "General Liability");
    tabs.liability = &lbTab;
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
    auto* lbList = lists.add({.name = "LBRates",
                              .sendToTitle = "General Liability Rates for ",
                              .headers = {"ID", "Employer", "Employee"},
                              .rows = [rateRows, &PRS] {
                                  return rateRows(PRSL::KEYSTATEID, [](const PRSTLIAB& r) { return r.LBID.str(); },
                                                  PRS.LBBase == 3);
                              },
                              .load = [&s](const std::string& key) {
                                  s.buffer<PRSTLIAB>().RECORDID = UShort(std::stoul(key));
                                  return get(s, PRSL::KEYRECORDID) == err::None;
                              },
                              .form = UpdatePRStLiab});
    w.button("?LBRates:Increase", "Increase/Decrease All Rates", [&s, &lists, lbList] {
        IncreaseStateLB(s);
        lists.fill(*lbList);
    });

    auto refill = [&lists](StateRowLists::List* l) {
        return [&lists, l](const UiEvent&) {
            lists.fill(*l);
            return Proceed;
        };
    };
    w.after(EventKind::Accepted, "?PRS:WCBase", refill(wcList));
    w.after(EventKind::Accepted, "?PRS:LBBase", refill(lbList));
    return tabs;
}

void addKeysByTab(FormWindow& w, Control& sheet, std::vector<std::pair<int, std::string>> adds)
{
    auto press = [&w, &sheet, adds = std::move(adds)] {
        for (auto& [tab, use] : adds)
            if (sheet.selected == tab && w.window().reachable(w.window().control(use)))
                w.press(use);
    };
    w.onKey(Key::Insert, press);
    w.onKey(Key::AltI, press);
}

void helpByTab(FormWindow& w, Control& sheet, std::string page, const char* (*anchor)(int tab))
{
    w.button("?Help", "Help", [&w, &sheet, page = std::move(page), anchor] {
        Window& win = w.window();
        win.helpFile = page + anchor(sheet.selected);
        w.session().ui().showHelp(windowSettings(w.session()).helpName, win.helpFile);
    });
}

void addPayments(FormWindow& w, std::vector<StatePayment>& rows, const std::string& vendorPicture,
                 const std::string& batchPicture, Procedure batchPicker)
{
    for (auto& p : rows) {
        w.prompt(p.prompt);
        w.lookup(payablesVendor(p.vendor, vendorPicture).on(p.vendorUse));
        w.lookup(payablesBatch(p.batch, batchPicture, batchPicker).on(p.batchUse));
    }
    w.prompt("If invoice already exists in batch:");
    for (auto& p : rows)
        w.option(p.optionUse, p.prompt, p.createNew, {{"Add a Line Item", "0"}, {"Create a New Invoice", "1"}});
}

void stateSaveRules(FormWindow& w, PRSTATE& st, Control& sheet, int paymentsTab,
                    const std::vector<StatePayment>& payments)
{
    w.beforeSave([&w, &sheet, paymentsTab, &payments] {
        for (auto& p : payments)
            if (p.vendor != 0 && p.batch == 0) {
                message(w.session(), "Please supply a batch number.", "Missing Batch Number", Icon::Information);
                sheet.selected = paymentsTab;
                w.window().select(p.batchUse);
                return Refuse;
            }
        return Proceed;
    });
    w.afterSave([&w, &st, opened = toImage(st)] {
        Session& s = w.session();
        const std::string sentence = "State (" + st.StateID.str() + ") " + st.StateName.str();
        if (w.request() == InsertRecord) {
            logActivity(s, stateLogArea, "Added " + sentence);
        } else if (w.request() == ChangeRecord) {
            // Saved first, so that lines never carry rates of a row that was refused.
            refreshTimesheetRates(s, st);
            if (toImage(st) != opened)
                logActivity(s, stateLogArea, "Changed " + sentence);
        }
    });
}

} // namespace tespr
