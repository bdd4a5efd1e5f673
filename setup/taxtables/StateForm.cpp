// The parts of the state and province forms that both carry.
#include "setup/taxtables/StateForm.h"

#include "suite/pickers/Pickers.h"

#include <chrono>
#include <cstdio>
#include <type_traits>

#include "core/library/Library.h"
#include "platform/session/Session.h"
#include "platform/window/Kits.h"
#include "setup/taxtables/StateRates.h"
#include "setup/taxtables/StateTaxes.h"
#include "platform/window/FileSource.h"
#include "suite/tesdata/PRSTATE.h"
#include "suite/tesdata/PRSTLIAB.h"
#include "suite/tesdata/PRSTWC.h"
#include "suite/tesdata/PRTIMDET.h"
#include "suite/tesdata/SYSTEMS.h"

namespace tespr {

namespace {

std::string rateText(double v, bool dollars)
{
    char buf[40];
    std::snprintf(buf, sizeof buf, dollars ? "$%.5f" : "%.5f%%", v);
    return buf;
}

} // namespace

void primeState(Session& s, PRSTATE& st)
{
    st.Tax = 1;
    st.TaxBase = "G";
    st.StandardDed = "A";
    st.Exemptions = "G";
    st.Cumulative = 1;
    // The state's FUTA rate is the company's less this credit: a company that stores the net rate (0.6)
    // would otherwise get a negative rate for every state it adds.
    const Decimal fullCredit = *Decimal::parse("5.40");
    Alias<SYSTEMS> company(s);
    setStored(On<SYSTEMS>(company));
    const bool found = next(company) == err::None;
    st.FUTACREDIT = !found || company.FEDUNEMPRATE.value() >= fullCredit ? fullCredit : Decimal();
}

void refreshTimesheetRates(Session& s, const PRSTATE& st)
{
    s.ui().setCursor(Cursor::Wait);
    Transaction t(*s.database());
    // Without the transaction each line would wait out the other user's lock and fail on its own.
    if (begin<PRTIMDET>(s, t, std::chrono::seconds(5)) != err::None) {
        s.ui().setCursor(Cursor::Arrow);
        message(s, "Another user is saving timesheet lines, so the unposted lines of " + st.StateName.str() +
                       " could not be given its new rates.|Open the state again and press OK later to bring them "
                       "up to date.", "Timesheet Lines Not Updated", Icon::Exclamation);
        return;
    }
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
        // The form's rate lists stand on the files' buffers, so the rows are read through private ones.
        if (line.WCState == st.StateID && readCompensationRates(s, line).changed)
            changed = true;
        if (line.LBState == st.StateID && readLiabilityRates(s, line).changed)
            changed = true;
        if (changed && put(line) != err::None)
            message(s, errorText(s) + " Saving PRTimDet", "");
    }
    t.commit();
    s.ui().setCursor(Cursor::Arrow);
}

DetailList& StateLists::add(std::unique_ptr<DetailList> l)
{
    return *lists_.emplace_back(std::move(l));
}

DetailSetup StateLists::setup(std::string name, std::string sendToTitle, DetailKey stateField, Procedure form)
{
    return DetailSetup{.name = std::move(name),
                       .keys = {std::move(stateField)},
                       .form = std::move(form),
                       .buttons = {{"SendTo"}, {"Insert"}, {"Change"}, {"Delete"}},
                       .sendToTitle = [this, title = std::move(sendToTitle)] { return title + st_.StateName.str(); }};
}

void StateLists::fillAll()
{
    for (auto& l : lists_)
        l->refresh();
}

namespace {

// Opens a window of the state's that this form does not run through a request (it edits the buffer or
// the state's rate rows directly); a form opened to view passes its request on.
void callFor(FormWindow& w, void (*procedure)(Session&))
{
    Session& s = w.session();
    s.GLOBALREQUEST = w.request() == ViewRecord ? ViewRecord : 0;
    procedure(s);
}

// The rate rows of the state, with their rates in dollars while `dollars` says so; each column shows its
// field, so a header click sorts by the rate itself.
template <class R, class Code>
std::vector<BrowseColumn> rateColumns(R& rate, Code& code, std::function<bool()> dollars)
{
    const auto shown = [dollars](double& v) {
        return Binding{.get = [&v, dollars] { return rateText(v, dollars()); }, .set = [](std::string_view) { return false; }};
    };
    return {BrowseColumn("ID", code),
            BrowseColumn::bound("Employer", shown(rate.EMPLOYERRATE), &rate.EMPLOYERRATE),
            BrowseColumn::bound("Employee", shown(rate.EMPLOYEERATE), &rate.EMPLOYEERATE)};
}

} // namespace

RateTabs addRateTabs(FormWindow& w, Control& sheet, StateLists& lists, PRSTATE& PRS)
{
    Session& s = w.session();
    Window& win = w.window();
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
    w.entry("?PRS:WCWageLimit", PRS.WCWageLimit, wholeDollarPicture);
    w.prompt("Limit per Pay Period");
    w.entry("?PRS:WCPayPeriodLimit", PRS.WCPayPeriodLimit, "@n-14.2b");
    w.option("?PRS:WCBase", "Calculation Method", PRS.WCBase,
             {{"Apply Rate to Total Gross Wage", "0"}, {"Apply Rate to Total Hours X Regular Rate", "1"},
              {"Apply Rate to Regular Hours X Regular Rate", "2"}, {"Base Workers Comp on an Amount per Hour", "3"}});
    // Opened to view with the state, it only shows the additional rates.
    w.button("?AddWC", "Update Additional Hourly Workers Comp", [&w] { callFor(w, UpdatePRStateAddWC); }).showsOnly();
    w.group("Rates");
    auto& wc = s.buffer<PRSTWC>();
    auto& wcList = lists.add(std::make_unique<DetailList>(
        w, wc, PRSW::KEYSTATEID,
        lists.setup("WCRates", "Workers Comp Rates for ", parentKey(wc.STATEID, PRS.StateID), UpdatePRStWC),
        rateColumns(wc, wc.WCID, [&PRS] { return PRS.WCBase == 3; })));
    w.button("?WCRates:Increase", "Increase/Decrease All Rates", [&w, &wcList] {
        callFor(w, IncreaseStateWC);
        wcList.refresh();
    });

    // General liability.
    auto& lbTab = w.tab(sheet, "General Liability");
    tabs.liability = &lbTab;
    win.inside(&lbTab);
    w.group("Accounts");
    account("Employer Account", "?PRS:LBEmployerAcct", PRS.LBEmployerAcct);
    account("Employee Account", "?PRS:LBEmployeeAcct", PRS.LBEmployeeAcct);
    w.prompt("Wage Limit");
    w.entry("?PRS:LBWageLimit", PRS.LBWageLimit, wholeDollarPicture);
    w.prompt("Limit per Pay Period");
    w.entry("?PRS:LBPayPeriodLimit", PRS.LBPayPeriodLimit, "@n-10.2b");
    w.option("?PRS:LBBase", "Calculation Method", PRS.LBBase,
             {{"Apply Rate to Total Gross Wage", "0"}, {"Apply Rate to Total Hours X Regular Rate", "1"},
              {"Base Liability on an Amount per Hour", "3"}, {"Apply Rate to Regular Hours X Regular Rate", "2"}});
    w.group("Rates");
    auto& lb = s.buffer<PRSTLIAB>();
    auto& lbList = lists.add(std::make_unique<DetailList>(
        w, lb, PRSL::KEYSTATEID,
        lists.setup("LBRates", "General Liability Rates for ", parentKey(lb.STATEID, PRS.StateID), UpdatePRStLiab),
        rateColumns(lb, lb.LBID, [&PRS] { return PRS.LBBase == 3; })));
    w.button("?LBRates:Increase", "Increase/Decrease All Rates", [&w, &lbList] {
        callFor(w, IncreaseStateLB);
        lbList.refresh();
    });
    // The increases write the rate rows at once, so a form opened to view offers neither.
    w.onPrivate(windowOpenedEvent, [&w] {
        if (w.request() == ViewRecord)
            for (auto use : {"?WCRates:Increase", "?LBRates:Increase"})
                w.window().control(use).disable();
    });

    auto refill = [](DetailList& l) {
        return [&l](const UiEvent&) {
            l.refresh();
            return Proceed;
        };
    };
    w.after(EventKind::Accepted, "?PRS:WCBase", refill(wcList));
    w.after(EventKind::Accepted, "?PRS:LBBase", refill(lbList));
    return tabs;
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
