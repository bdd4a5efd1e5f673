// The federal tax setup: the federal values of the company record and the list of federal withholding
// tables. The record is written by OK only; the tables by their own form at once.
#include <functional>
#include <vector>

#include "core/library/Library.h"
#include "platform/runtime/Strings.h"
#include "platform/session/Session.h"
#include "platform/window/Form.h"
#include "platform/window/ListRows.h"
#include "suite/pickers/Pickers.h"
#include "setup/taxtables/FederalTaxes.h"
#include "setup/taxtables/StateTaxes.h"
#include "platform/window/FileSource.h"
#include "suite/tesdata/GLMASTER.h"
#include "suite/tesdata/PRTAXTBL.h"
#include "suite/tesdata/PayrollGlobals.h"
#include "suite/tesdata/SYSTEMS.h"

namespace tespr {

namespace {

constexpr int normalHeight = 254;
constexpr int railroadHeight = 322;

// One logged value: how it reads now, in the form its sentence writes it.
struct Logged {
    std::function<std::string()> read;
    std::function<std::string(const std::string& old, const std::string& now)> sentence;
};

std::string wholeDollars(const Decimal& d) { return d.truncate(0).toString(); }

std::vector<Logged> loggedValues(SYSTEMS& SYS)
{
    auto text = [](auto& f) { return [&f] { return clip(f.view()); }; };
    auto amount = [](auto& f) { return [&f] { return wholeDollars(f.value()); }; };
    auto rate = [](auto& f) { return [&f] { return f.toString(); }; };
    auto changed = [](std::string what) {
        return [what](const std::string& old, const std::string& now) {
            return "Changed " + what + " from " + old + " to " + now;
        };
    };
    return {
        {text(SYS.FedTaxID), changed("Federal Tax ID")},
        {text(SYS.FederalTax), changed("Federal Tax Withholding Account")},
        {amount(SYS.EXEMPTIONAMT), changed("Federal Personal Exemption Amount")},
        {text(SYS.SSDeduct), changed("Social Security Withheld Account")},
        {text(SYS.SSAccrual), changed("Social Security Accrued Account")},
        {rate(SYS.SSRATE2), changed("Social Security Withholding Rate (Employee)")},
        {rate(SYS.SSRATE), changed("Social Security Accrual Rate (Employer)")},
        {amount(SYS.SSLIMIT), changed("Social Security Wage Limit")},
        {text(SYS.MCDeduct), changed("Medicare Deducted Account")},
        {text(SYS.MCAccrual), changed("Medicare Accrued Account")},
        {rate(SYS.MCRATE), changed("Medicare Rate")},
        {amount(SYS.MCLIMIT), changed("Medicare Wage Limit")},
        {text(SYS.T2Deduct), changed("Tier II Deducted Account")},
        {rate(SYS.T2EMPLERATE), changed("Tier II Deduction Rate")},
        {amount(SYS.T2EMPLELIMIT), changed("Tier II Deduction Wage Limit")},
        {text(SYS.T2Accrual), changed("Tier II Accrual Account")},
        {rate(SYS.T2EMPLRRATE), changed("Tier II Accrual Rate")},
        {amount(SYS.T2EMPLRLIMIT), changed("Tier II Accrual Wage Limit")},
        {text(SYS.FedUnempAcct), changed("Unemployment Account")},
        {rate(SYS.FEDUNEMPRATE), changed("Unemployment Rate")},
        {amount(SYS.FEDUNEMPLIMIT), changed("Unemployment Wage Limit")},
        {[&SYS] { return std::to_string(SYS.ROUNDFEDERALTAX); },
         [](const std::string&, const std::string& now) {
             return std::string(now == "1" ? "Turned on" : "Turned off") +
                    " 'Round Federal Tax to the Nearest Dollar'";
         }},
        {amount(SYS.SINGLESTDDEDUCTION), changed("Single Standard Deduction")},
        {amount(SYS.MARRIEDSTDDEDUCTION), changed("Married Standard Deduction")},
        {amount(SYS.NONRESIDENTALIENAMOUNT), changed("Nonresident Alien Adjustment")},
    };
}

// The federal tables (StateID 'US') by name.
class TableList {
public:
    TableList(FormWindow& w, Session& s)
        : w_(w), s_(s), source_(makeFileSource(s, s.buffer<PRTAXTBL>())),
          list_(w, "?List", {{.header = "Tax Withholding Tables"}})
    {
        source_->setOrder(keyName(PRTT::KEYSTATEID));
        auto& PRTT = s.buffer<PRTAXTBL>();
        source_->setFilter([&PRTT] { return PRTT.StateID == "US"; });
    }

    void fill()
    {
        auto& PRTT = s_.buffer<PRTAXTBL>();
        PRTAXTBL keep = PRTT;
        ids_ = source_->fetch(std::nullopt, true, 1000);
        list_.clear();
        for (RowId id : ids_) {
            source_->load(id);
            list_.add({.values = {clip(PRTT.TableName.view())}});
        }
        PRTT = keep;
        list_.show();
        if (list_.control().selected == 0)
            list_.selectFirst();
    }

    std::size_t size() const { return ids_.size(); }

    void open(int request)
    {
        if (request != InsertRecord) {
            auto row = list_.selected();
            if (!row || *row >= ids_.size() || !source_->load(ids_[*row]))
                return;
        }
        w_.run(Procedure(UpdatePRFedTax), request);
        fill();
    }

private:
    FormWindow& w_;
    Session& s_;
    std::unique_ptr<FileSource<PRTAXTBL>> source_;
    ListRows list_;
    std::vector<RowId> ids_;            // the file's row of each list row, by the row's number
};

} // namespace

void UpdatePRFed(Session& s)
{
    auto& SYS = s.buffer<SYSTEMS>();
    // Whatever the request, the window edits the one company record.
    if (s.GLOBALREQUEST != ViewRecord)
        s.GLOBALREQUEST = ChangeRecord;
    setStored(On<SYSTEMS>(s));
    next(On<SYSTEMS>(s));

    FormWindow w(s, "UpdatePRFed", "Federal Tax Setup");
    w.record(SYS).captions("Federal Tax Setup", "Federal Tax Setup");
    w.help("html/SU_PR_Federal_Tax_Tables.htm");
    w.keepsPlace();
    w.remembers({"?SYS:FedTaxID", "?SYS:FederalTax", "?SYS:SSDeduct", "?SYS:SSAccrual", "?SYS:MCDeduct",
                 "?SYS:MCAccrual", "?SYS:T2Deduct", "?SYS:T2Accrual", "?SYS:FedUnempAcct"});
    auto& win = w.window();
    win.at.height = normalHeight;

    auto account = [&](std::string use, auto& field) {
        w.entry(use, field).upper();
        w.lookup(ledgerAccount(field).on(use, "?Lookup" + use.substr(1)));
    };

    w.group("General Information");
    w.prompt("Federal ID");
    w.entry("?SYS:FedTaxID", SYS.FedTaxID);
    w.prompt("GL Withholding Account");
    account("?SYS:FederalTax", SYS.FederalTax);
    w.prompt("Personal Exemption Amount (Withholding Allowance)");
    w.entry("?SYS:EXEMPTIONAMT", SYS.EXEMPTIONAMT, "@n9");

    w.group("Social Security", "?GroupSS");
    w.prompt("Social Security Withheld", "?SYS:SSDeduct:Prompt");
    account("?SYS:SSDeduct", SYS.SSDeduct);
    w.prompt("Social Security Accrued", "?SYS:SSAccrual:Prompt");
    account("?SYS:SSAccrual", SYS.SSAccrual);
    w.prompt("Accrual Rate (Employer)", "?SYS:SSRATE:Prompt");
    w.entry("?SYS:SSRATE", SYS.SSRATE, "@n6.3");
    w.prompt("Wage Limit");
    w.entry("?SYS:SSLIMIT", SYS.SSLIMIT, "@n9");
    w.prompt("Withholding Rate (Employee)");
    w.entry("?SYS:SSRATE2", SYS.SSRATE2, "@n6.3");

    w.group("Medicare");
    w.prompt("Medicare Deducted");
    account("?SYS:MCDeduct", SYS.MCDeduct);
    w.prompt("Medicare Accrued");
    account("?SYS:MCAccrual", SYS.MCAccrual);
    w.prompt("Medicare Rate");
    w.entry("?SYS:MCRATE", SYS.MCRATE, "@n6.3");
    w.prompt("Wage Limit");
    w.entry("?SYS:MCLIMIT", SYS.MCLIMIT, "@n9");
    w.prompt("Additional MC Rate");
    w.entry("?SYS:MCADDITIONALRATE", SYS.MCADDITIONALRATE, "@n5.1");
    w.prompt("Wage Min. for Additional MC");
    w.entry("?SYS:MCADDITIONALTHRESHOLD", SYS.MCADDITIONALTHRESHOLD, "@n9");

    auto& tier2 = w.group("Tier II", "?GroupTier2");
    win.inside(&tier2);
    w.prompt("Employee (Deducted)");
    w.prompt("Employer (Accrued)");
    w.prompt("GL Account");
    account("?SYS:T2Deduct", SYS.T2Deduct);
    account("?SYS:T2Accrual", SYS.T2Accrual);
    w.prompt("Tier II Rate");
    w.entry("?SYS:T2EMPLERATE", SYS.T2EMPLERATE, "@n6.3");
    w.entry("?SYS:T2EMPLRRATE", SYS.T2EMPLRRATE, "@n6.3");
    w.prompt("Wage Limit");
    w.entry("?SYS:T2EMPLELIMIT", SYS.T2EMPLELIMIT, "@n9");
    w.entry("?SYS:T2EMPLRLIMIT", SYS.T2EMPLRLIMIT, "@n9");
    win.inside(nullptr);

    w.group("Unemployment", "?GroupUnemployment");
    w.prompt("Unemployment Account");
    account("?SYS:FedUnempAcct", SYS.FedUnempAcct);
    w.prompt("Unemployment Rate");
    w.entry("?SYS:FEDUNEMPRATE", SYS.FEDUNEMPRATE, "@n6.3");
    w.prompt("Wage Limit", "?SYS:FEDUNEMPLIMIT:Prompt");
    w.entry("?SYS:FEDUNEMPLIMIT", SYS.FEDUNEMPLIMIT, "@n9");
    w.check("?SYS:PAYROLLTYPE", "Railroad Payroll", SYS.PAYROLLTYPE);

    w.group("Income Tax Withholding");
    TableList tables(w, s);
    w.button("?Insert", "&Add", [&] {
        if (tables.size() == 2) {
            message(s, "Only two tax tables, Single and Married, are necessary|for calculating federal tax "
                       "withholdings.", "Cannot Add Tax Table", Icon::Information);
            return;
        }
        tables.open(InsertRecord);
    });
    w.button("?Change", "&Change", [&] { tables.open(ChangeRecord); });
    w.button("?Delete", "&Delete", [&] { tables.open(DeleteRecord); });
    w.check("?SYS:ROUNDFEDERALTAX", "Round Federal Tax to the Nearest Dollar", SYS.ROUNDFEDERALTAX);
    w.prompt("Single Standard Deduction");
    w.entry("?SYS:SINGLESTDDEDUCTION", SYS.SINGLESTDDEDUCTION, "@n9");
    w.prompt("Married Standard Deduction");
    w.entry("?SYS:MARRIEDSTDDEDUCTION", SYS.MARRIEDSTDDEDUCTION, "@n9");
    w.prompt("Nonresident Alien Adjustment");
    w.entry("?SYS:NONRESIDENTALIENAMOUNT", SYS.NONRESIDENTALIENAMOUNT, "@n9");

    FederalUpdateWindow update(s, w, FederalScope::SingleMarried, "?AutoUpdate", [&] { tables.fill(); });
    w.button("?AutoUpdate", "Automatic Update", [&] { update.update(); });
    w.button("?Training", "Play training video", [&] {
        callProcedure(s, "PLAYTRAINING@F*c", {std::string("SUTax")});
        w.post(UiEvent{.kind = EventKind::AlertKey, .key = Key::Tab});
    });
    w.button("?OK", "OK");
    w.button("?Cancel", "Cancel");
    w.button("?Help", "Help", [&] { w.post(UiEvent{.kind = EventKind::AlertKey, .key = Key::F1}); });
    w.onKey(Key::F10, [&] { w.press("?OK"); });
    w.onKey(Key::Insert, [&] { w.press("?Insert"); });
    w.onKey(Key::AltI, [&] { w.press("?Insert"); });
    // Shift+F11 writes the values in use in the published file's form.
    Date effective;
    w.onKey(Key::F11, [&] {
        if (win.lastModifiers().shift)
            update.exportValues(effective);
    });

    // Opened to view, nothing that writes: the tables' buttons and the update are off.
    w.onPrivate(windowOpenedEvent, [&] {
        if (w.request() == ViewRecord)
            for (auto use : {"?Insert", "?Change", "?Delete", "?AutoUpdate"})
                win.control(use).disable();
    });

    auto railroadMode = [&] {
        const bool rr = SYS.PAYROLLTYPE == 1;
        win.control("?GroupSS").text = rr ? "Tier I" : "Social Security";
        win.control("?SYS:SSDeduct:Prompt").text = rr ? "Tier I Deducted" : "Social Security Withheld";
        win.control("?SYS:SSAccrual:Prompt").text = rr ? "Tier I Accrued" : "Social Security Accrued";
        win.control("?SYS:SSRATE:Prompt").text = rr ? "Tier I Rate" : "Accrual Rate (Employer)";
        win.control("?GroupUnemployment").text = rr ? "Railroad Unemployment (RUIA)" : "Unemployment";
        win.control("?SYS:FEDUNEMPLIMIT:Prompt").text = rr ? "Monthly Wage Limit" : "Wage Limit";
        win.control("?GroupTier2").hide(!rr);
        win.at.height = rr ? railroadHeight : normalHeight;
        for (auto use : {"?Training", "?OK", "?Cancel", "?Help"})
            win.control(use).at.y = win.at.height - 20;
    };
    w.onAccepted("?SYS:PAYROLLTYPE", [&] {
        railroadMode();
        return Proceed;
    }, false);

    railroadMode();
    // A six-digit limit that lost its leading digit.
    if (SYS.SSLIMIT.value() > Decimal(0) && SYS.SSLIMIT.value() < Decimal(50000))
        SYS.SSLIMIT += Decimal(100000);
    const Date today = s.clock().today();
    if (today > Date::fromYmd(2011, 6, 30) && today < Date::fromYmd(2011, 12, 31) &&
        SYS.FEDUNEMPRATE.value() != *Decimal::parse("6.0"))
        SYS.FEDUNEMPRATE = *Decimal::parse("6.0");
    tables.fill();
    update.fetch();

    auto logged = loggedValues(SYS);
    std::vector<std::string> before;
    for (auto& v : logged)
        before.push_back(v.read());

    w.afterSave([&] {
        s.slot<PayrollTypeGlobal>().PAYROLLTYPE = SYS.PAYROLLTYPE;
        if (payrollGlobals(s).LOGUSERACTIVITY != 2)
            return;
        for (std::size_t i = 0; i < logged.size(); ++i)
            if (auto now = logged[i].read(); now != before[i])
                logActivity(s, "Setup Payroll Federal Taxes", logged[i].sentence(before[i], now));
    });
    w.run();
}

} // namespace tespr
