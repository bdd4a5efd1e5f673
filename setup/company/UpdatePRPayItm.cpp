// The form of one pay item: its text, unit and rate, the kind of timesheet line it becomes (salary or an
// other pay type) and where that line is charged by default.
#include <cstdint>
#include <string>
#include <vector>

#include "core/library/Library.h"
#include "platform/window/FileSource.h"
#include "platform/runtime/Strings.h"
#include "platform/window/CodeTable.h"
#include "platform/window/Form.h"
#include "platform/window/ListRows.h"
#include "setup/company/CompanySetup.h"
#include "setup/company/SetupWindow.h"
#include "setup/paytables/PayTables.h"
#include "suite/pickers/Pickers.h"
#include "suite/tesdata/GLMASTER.h"
#include "suite/tesdata/JCHEADER.h"
#include "suite/tesdata/PROTHER.h"
#include "suite/tesdata/PRPAYITM.h"
#include "suite/tesdata/PayrollGlobals.h"
#include "suite/tesjc/Tesjc.h"

namespace tespr {

namespace {

// The form's "Pay Type" choices (PAYTYPELIST): salary, then each other pay type.
struct PayTypeChoice {
    std::string PTQDESCRIPTION;
    std::uint32_t PTQOTHERPAYID = 0;
};

class ItemForm : public FormWindow {
public:
    using FormWindow::FormWindow;
    void primeFields() override
    {
        FormWindow::primeFields();
        if (request() == ViewRecord)
            window().caption = "Viewing a Pay Item";
    }
};

} // namespace

void UpdatePRPayItm(Session& s)
{
    auto& PRPI = s.buffer<PRPAYITM>();
    const bool generic = s.slot<ProductVariant>().GENERIC != 0;

    ItemForm w(s, "UpdatePRPayItm", "Update the PRPayItm File");
    w.record(PRPI).okClosesView();
    w.captions("Adding a Pay Item", "Changing a Pay Item");
    w.help("html/PR_Pay_Packages.htm").keepsPlace();
    w.history(Key::CtrlH);
    w.remembers({"?PRPI:Description", "?PRPI:GLAccount", "?PRPI:JobID", "?PRPI:CostCode"});
    // A new item belongs to the package its list primed the buffer with.
    w.onPrime([&PRPI, package = PRPI.PAYPAKID] {
        PRPI.PAYPAKID = package;
        PRPI.UNITNAME = "Hour";
    });

    w.prompt("Description");
    w.entry("?PRPI:Description", PRPI.Description, "@s50");
    w.prompt("Unit Name");
    w.dropList("?PRPI:UNITNAME", PRPI.UNITNAME, {"Hour", "Day", "Week", "Mile"});
    w.prompt("", "?RatePrompt");
    realEntry(w, "?PRPI:RATE", PRPI.RATE, "@n10.3b");
    w.prompt("Pay Type");
    ListRows payTypes(w, "?PayType", {{.header = "Pay Type", .picture = "@s60", .sortable = false}});
    std::vector<PayTypeChoice> PAYTYPELIST{{"Salary", 0}};
    for (auto& type : walk(s, PRO::KEYRECORDID))
        PAYTYPELIST.push_back({clip(type.Description.view()) + " (Other Pay Type " + std::to_string(type.RECORDID) + ")",
                               type.RECORDID});
    std::size_t highlighted = 0;
    for (std::size_t i = 0; i < PAYTYPELIST.size(); ++i) {
        payTypes.add({.values = {PAYTYPELIST[i].PTQDESCRIPTION}});
        if (PAYTYPELIST[i].PTQOTHERPAYID == PRPI.PAYTYPE && s.GLOBALREQUEST != InsertRecord)
            highlighted = i;
    }
    payTypes.show();
    payTypes.select(highlighted);
    // Unlike the package and shift forms, dropping an item's changes is asked about first.
    w.confirmCancel([&payTypes, highlighted] { return payTypes.selected() != highlighted; });

    w.prompt("Default Detail Type", "?DetailTypePrompt");
    w.dropList("?PRPI:DETAILTYPE", PRPI.DETAILTYPE, {"G/L Account", "Job"});
    w.prompt("Default Account", "?GLAccountPrompt");
    w.entry("?PRPI:GLAccount", PRPI.GLAccount, "@s12");
    w.lookup(ledgerAccount(PRPI.GLAccount).on("?PRPI:GLAccount"));
    w.prompt("Default Job", "?JobPrompt");
    w.entry("?PRPI:JobID", PRPI.JobID, "@s10");
    w.button("?PRPI:JobID:Lookup", "...", [&] {
        auto& JCH = s.buffer<JCHEADER>();
        JCH.JOBID = PRPI.JobID;
        if (w.run(tableProcedure("BROWSEJCHEADER@F"), SelectRecord) == RequestCompleted)
            PRPI.JobID = JCH.JOBID;
    }).linkTo(w.window().control("?PRPI:JobID"));
    w.prompt("Default Cost Code", "?CostCodePrompt");
    w.entry("?PRPI:CostCode", PRPI.CostCode, "@s14");
    // The distribution picker offers only job cost codes here, and answers the code with its cost type.
    w.button("?PRPI:CostCode:Lookup", "...", [&] {
        const auto picked = callProcedure(s, "OfficeLookupPR", {std::string("p"), PRPI.CostCode.str()});
        if (const auto* value = std::get_if<std::string>(&picked))
            PRPI.CostCode = *value;
        w.window().select("?PRPI:CostCode");
    }).linkTo(w.window().control("?PRPI:CostCode"));
    w.onKey(Key::F2, [&] {
        if (w.window().focus() == "?PRPI:JobID")
            w.press("?PRPI:JobID:Lookup");
        else if (w.window().focus() == "?PRPI:CostCode")
            w.press("?PRPI:CostCode:Lookup");
    });
    w.button("?Help", "&Help", [&w] { w.takeWindowEvent(UiEvent{.kind = EventKind::AlertKey, .key = Key::F1}); });

    auto& win = w.window();
    auto unitPrompt = [&] { win.control("?RatePrompt").text = "Rate per " + PRPI.UNITNAME.str(); };
    // A new item shows the account until a detail type is chosen.
    auto layout = [&] {
        if (generic) {
            PRPI.DETAILTYPE = "G/L Account";
            for (auto use : {"?DetailTypePrompt", "?PRPI:DETAILTYPE"})
                win.control(use).hide();
        }
        const bool job = PRPI.DETAILTYPE == "Job";
        for (auto use : {"?GLAccountPrompt", "?PRPI:GLAccount", "?PRPI:GLAccount:Lookup"})
            win.control(use).hide(job);
        for (auto use : {"?JobPrompt", "?PRPI:JobID", "?PRPI:JobID:Lookup", "?CostCodePrompt", "?PRPI:CostCode",
                         "?PRPI:CostCode:Lookup"})
            win.control(use).hide(!job);
    };
    w.onPrime([&] { unitPrompt(); layout(); });
    unitPrompt();
    layout();
    w.after(EventKind::Accepted, "?PRPI:UNITNAME", [&](const UiEvent&) { unitPrompt(); return Proceed; });
    w.after(EventKind::Accepted, "?PRPI:DETAILTYPE", [&](const UiEvent&) { layout(); return Proceed; });
    if (s.GLOBALREQUEST == ViewRecord)
        for (auto use : {"?PayType", "?PRPI:GLAccount:Lookup", "?PRPI:JobID:Lookup", "?PRPI:CostCode:Lookup"})
            win.control(use).disable();

    // Leaving the job (not the OK pass): a name search, the id filled out to the job-id length, then the
    // job picker for an id no job has.
    w.onAccepted("?PRPI:JobID", [&] {
        const auto& field = win.control("?PRPI:JobID");
        const double pickerAt = (win.at.x + field.at.x + 5) + (win.at.y + field.at.y + 30) / 1000.0;
        std::string job = JOBFROMNAME(s, clip(PRPI.JobID.view()), pickerAt);
        if (clipView(PRPI.JobID.view()).empty())
            return Proceed;
        if (job.empty())
            return Refuse;
        if (payrollGlobals(s).JOBIDLEN > 0 && job.size() < std::size_t(payrollGlobals(s).JOBIDLEN))
            job.append(std::size_t(payrollGlobals(s).JOBIDLEN) - job.size(), '0');
        PRPI.JobID = job;
        if (!exists(s, JCH::KEYJOBID, PRPI.JobID)) {
            auto& JCH = s.buffer<JCHEADER>();
            JCH.JOBID = PRPI.JobID;
            if (w.run(tableProcedure("BROWSEJCHEADER@F"), SelectRecord) != RequestCompleted)
                return Refuse;
            PRPI.JobID = JCH.JOBID;
        }
        return Proceed;
    }, false);

    // The account is tested again at OK, so that no item is saved with an account missing from the ledger.
    w.onAccepted("?PRPI:GLAccount", [&] {
        if (!w.inOkPass() || clipView(PRPI.GLAccount.view()).empty() ||
            exists(s, GLM::KEYACCOUNT, PRPI.GLAccount))
            return Proceed;
        auto& GLM = s.buffer<GLMASTER>();
        GLM.Account = PRPI.GLAccount;
        if (w.run(tableProcedure("BROWSEGLMASTER@F"), SelectRecord) != RequestCompleted)
            return Refuse;
        PRPI.GLAccount = GLM.Account;
        return Proceed;
    });

    w.beforeSave([&] {
        const auto row = payTypes.selected();
        PRPI.PAYTYPE = row ? PAYTYPELIST[*row].PTQOTHERPAYID : 0;
        return Proceed;
    });
    entryEditMenu(w);
    w.run();
}

} // namespace tespr
