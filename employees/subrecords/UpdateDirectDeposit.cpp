// The employee's direct-deposit settings and accounts. The settings change only the PRE buffer, which the
// employee form saves; accounts are saved at once by their own form. Lists show only the last four
// characters of an account number; the voucher password is kept sealed, with a marker in the record.
#include <functional>

#include "employees/master/Employees.h"
#include "employees/subrecords/SubRecords.h"
#include "platform/window/FileSource.h"
#include "platform/runtime/Strings.h"
#include "platform/secrets/Secrets.h"
#include "platform/window/DetailList.h"
#include "suite/tesdata/PRDDEP.h"
#include "suite/tesdata/PREMP.h"

namespace tespr {

namespace direct_deposit {

struct FullAmountEntry {
    std::string text;
    ULong recordId = 0;
};

// The window asks before it closes: the full amount needs an account.
class DepositWindow : public WindowManager {
public:
    using WindowManager::WindowManager;
    std::function<bool()> mayClose;

protected:
    void cancel() override
    {
        if (!mayClose || mayClose())
            WindowManager::cancel();
    }
};

} // namespace direct_deposit

void UpdateDirectDeposit(Session& s)
{
    using direct_deposit::FullAmountEntry;
    auto& PRE = s.buffer<PREMP>();
    auto& PRDD = s.buffer<PRDDEP>();
    const bool viewing = s.GLOBALREQUEST == ViewRecord;
    if (!viewing && !mayChangeEmployee(s, ChangeRecord)) {
        s.GLOBALREQUEST = 0;
        s.GLOBALRESPONSE = RequestCancelled;
        return;
    }
    FillBankList(s);

    bool useDeposit = PRE.DirectDeposit != 0;
    bool preNotification = PRE.DirectDeposit != 1;
    std::string chosenAccount;
    const std::string storedPassword = clip(PRE.VoucherPassword.view());
    std::string password = storedPassword;
    std::vector<FullAmountEntry> fullAmount;

    direct_deposit::DepositWindow w(s, "UpdateDirectDeposit", "Direct Deposit Info for " + clip(PRE.FullName.view()));
    Window& win = w.window();
    w.help("html/PR_Employees.htm#pr_direct_deposit_information__button_");
    w.check("?UseDirectDeposit", "Use Direct Deposit for This Employee", useDeposit);
    auto& group = w.group("", "?DepositGroup");
    win.inside(&group);
    w.check("?PreNotification", "Pre-Notification", preNotification);
    DetailList accounts(w, PRDD, PRDD::KEYEMPLOYEEID,
                        {.name = "Accounts",
                         .keys = {parentKey(PRDD.EMPLOYEEID, PRE.EmployeeID)},
                         .form = UpdatePRDDep,
                         .buttons = browseButtons(),
                         .withParent = false},
                        {{"Description", PRDD.BankName},
                         {"Routing", PRDD.Routing},
                         BrowseColumn::computed("Account", [&] { return maskedAccount(PRDD.Account.view()); }),
                         {"Type", PRDD.TYPE}});
    w.onKey(Key::Insert, [&] { w.press("?Insert"); });
    w.check("?PRE:DirectDepositFullAmt", "Direct Deposit Full Amount", PRE.DirectDepositFullAmt);
    w.prompt("Use This Account:");
    auto& accountList = w.dropList("?UseThisAccount", chosenAccount, {});
    w.prompt("Password for emailed voucher pdf");
    w.entry("?PRE:VoucherPassword", password).mask();
    win.inside(nullptr);

    // The full-amount choices: the employee's accounts, the one the record names shown.
    auto fillFullAmount = [&] {
        fullAmount.clear();
        Alias<PRDDEP> r(s);
        r.fileBuffer().prefix = {View<PRDDEP>::fieldValue(PRE.EmployeeID)};
        set(r, PRDD::KEYEMPLOYEEID);
        while (next(r) == err::None)
            fullAmount.push_back({clip(r.BankName.view()) + "  " + maskedAccount(r.Account.view()) + "  " +
                                      clip(r.TYPE.view()),
                                  r.RECORDID});
        accountList.choices.clear();
        chosenAccount.clear();
        const std::string named = clip(PRE.DirectDepAccountNumber.view());
        for (auto& e : fullAmount) {
            accountList.choices.push_back(e.text);
            if (!named.empty() && std::to_string(e.recordId) == named)
                chosenAccount = e.text;
        }
    };
    fillFullAmount();
    accounts.list().onFilled(fillFullAmount);
    // Opens on the full-amount account when the record names one that exists.
    w.before(EventKind::OpenWindow, {}, [&](const UiEvent&) {
        const std::string named = clip(PRE.DirectDepAccountNumber.view());
        Alias<PRDDEP> a(s);
        auto id = wholeNumber(named);
        if (named.empty() || !id || *id < 0)
            return Proceed;
        a.RECORDID = ULong(*id);
        if (get(a, PRDD::KEYRECORDID) == err::None && a.EMPLOYEEID == PRE.EmployeeID)
            accounts.list().resetTo(position(On<PRDDEP>(a)));
        return Proceed;
    });

    group.disable(!useDeposit);
    w.after(EventKind::Accepted, "?UseDirectDeposit", [&](const UiEvent&) {
        group.disable(!useDeposit);
        return Proceed;
    });
    w.after(EventKind::Accepted, "?UseThisAccount", [&](const UiEvent&) {
        for (auto& e : fullAmount)
            if (e.text == chosenAccount)
                PRE.DirectDepAccountNumber = std::to_string(e.recordId);
        return Proceed;
    });
    if (viewing)
        for (auto& c : win.controls())
            if (c.value)
                c.readonly();

    auto supplyAccount = [&](const char* text) {
        message(s, text, "Please Supply Account", Icon::Information);
        win.select("?UseThisAccount");
    };
    w.mayClose = [&] {
        if (viewing)
            return true;
        if (PRE.DirectDepositFullAmt && chosenAccount.empty()) {
            supplyAccount("Select an account for the direct deposit of the full payment amount.");
            return false;
        }
        PRE.DirectDeposit = !useDeposit ? 0 : preNotification ? 2 : 1;
        if (password != storedPassword) {
            try {
                PRE.VoucherPassword = sealVoucherPassword(s, password);
            } catch (const SecretStoreError& e) {
                message(s, std::string("The voucher password could not be kept: ") + e.what(), "Voucher Password",
                        Icon::Exclamation);
                return false;
            }
        }
        return true;
    };
    w.button("?Close", "Close", [&] {
        if (!viewing && PRE.DirectDepositFullAmt && clip(PRE.DirectDepAccountNumber.view()).empty()) {
            supplyAccount("Select an account for the direct deposit |of the full payment amount.");
            return;
        }
        w.post(UiEvent{.kind = EventKind::CloseWindow});
    });
    w.button("?Help", "Help");
    w.run();
}

} // namespace tespr
