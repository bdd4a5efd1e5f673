// One direct-deposit account of the employee, saved at once. An account a deduction or the full-amount
// setting names is not deleted: the deposits would go nowhere.
#include <algorithm>

#include "employees/master/Employees.h"
#include "employees/subrecords/SubRecords.h"
#include "platform/window/FileSource.h"
#include "platform/runtime/Strings.h"
#include "platform/window/FieldCase.h"
#include "platform/window/Form.h"
#include "suite/tesdata/PRDDEP.h"
#include "suite/tesdata/PREMP.h"
#include "suite/tesdata/PREMPD.h"

namespace tespr {

namespace account_form {

bool routingNumber(std::string_view text)
{
    const std::string digits = clip(text);
    return digits.empty() ||
           (digits.size() == 9 && std::all_of(digits.begin(), digits.end(), [](char c) { return c >= '0' && c <= '9'; }));
}

// What uses the account, as the refusal names it; blank when nothing does.
std::string accountUse(Session& s, const PRDDEP& account)
{
    Alias<PREMPD> d(s);
    d.fileBuffer().prefix = {View<PREMPD>::fieldValue(account.EMPLOYEEID)};
    set(d, PRED::KEYEMPLOYEEID);
    while (next(d) == err::None)
        if (d.DirectDepAccountID == account.RECORDID)
            return "the deduction " + clip(d.DEDDESCRIPTION.view());
    // The employee being edited names it in its buffer; another one as stored.
    const std::string number = std::to_string(account.RECORDID);
    const auto& PRE = s.buffer<PREMP>();
    if (PRE.EmployeeID == account.EMPLOYEEID)
        return clip(PRE.DirectDepAccountNumber.view()) == number ? "the direct deposit of the full payment amount"
                                                                 : std::string();
    Alias<PREMP> e(s);
    e.EmployeeID = account.EMPLOYEEID;
    if (get(e, PRE::KEYEMPLOYEEID) == err::None && clip(e.DirectDepAccountNumber.view()) == number)
        return "the direct deposit of the full payment amount";
    return {};
}

} // namespace account_form

void UpdatePRDDep(Session& s)
{
    auto& PRDD = s.buffer<PRDDEP>();
    const int request = s.GLOBALREQUEST;
    if (request != ViewRecord && !mayChangeEmployee(s, request)) {
        s.GLOBALRESPONSE = RequestCancelled;
        return;
    }

    FormWindow w(s, "UpdatePRDDep", "Update the PRDDep File");
    w.record(PRDD);
    w.captions("Adding", "Changing").okClosesView();
    w.help("UpdatePRDDep");
    w.history();
    w.remembers({"?PRDD:BankName", "?PRDD:Routing", "?PRDD:Account"});
    // The account list primes the employee; opened alone, the employee is the one in the PRE buffer.
    w.onPrime([&, employee = PRDD.EMPLOYEEID] {
        PRDD.EMPLOYEEID = employee ? employee : s.buffer<PREMP>().EmployeeID;
        PRDD.TYPE = "C";
    });

    auto& general = w.group("General Information");
    w.window().inside(&general);
    w.prompt("Bank Name");
    w.entry("?PRDD:BankName", PRDD.BankName);
    FieldCasePopup(w, "?PRDD:BankName", "PRDD:BankName");
    w.prompt("ABA Routing");
    w.entry("?PRDD:Routing", PRDD.Routing);
    w.prompt("Account Number");
    w.entry("?PRDD:Account", PRDD.Account);
    auto& lookup = w.button("?LookupBank", "...", [&] {
        LookupBank(s);
        const auto& chosen = bankList(s).current;
        if (chosen.bankName.empty())
            return;
        PRDD.BankName = chosen.bankName;
        PRDD.Routing = chosen.routing;
    });
    lookup.linkTo(w.window().control("?PRDD:BankName")).disable(request == ViewRecord);
    w.option("?PRDD:TYPE", "Account Type", PRDD.TYPE, {{"Checking", "C"}, {"Savings", "S"}});
    w.window().inside(nullptr);
    auto& totals = w.group("Deposit Totals");
    w.window().inside(&totals);
    w.prompt("Year to Date");
    w.entry("?PRDD:YTD", PRDD.YTD, "@n-15.2").readonly();
    w.prompt("Last Check Run");
    w.entry("?PRDD:CURRENT", PRDD.CURRENT, "@n-15.2").readonly();
    w.window().inside(nullptr);
    w.button("?OK", "OK");
    w.button("?Cancel", "Cancel");

    w.onKey(Key::F2, [&] {
        if (w.window().focus() == "?PRDD:BankName")
            w.press("?LookupBank");
    });
    w.onAccepted("?PRDD:Routing", [&] {
        if (account_form::routingNumber(PRDD.Routing.view()))
            return Proceed;
        message(s, "The Routing Number must be 9 numeric digits in length", "Invalid Number", Icon::Information);
        return Refuse;
    });
    // A missing part moves the focus to it, without a message.
    w.beforeSave([&] {
        for (auto [use, value] : {std::pair{"?PRDD:BankName", PRDD.BankName.view()},
                                  std::pair{"?PRDD:Routing", PRDD.Routing.view()},
                                  std::pair{"?PRDD:Account", PRDD.Account.view()}})
            if (clip(value).empty()) {
                w.window().select(use);
                return Refuse;
            }
        return Proceed;
    });
    w.beforeDelete([&] {
        const std::string use = account_form::accountUse(s, PRDD);
        if (use.empty())
            return Proceed;
        message(s, "This account is used by " + use + ".  It cannot be deleted.", "Account In Use",
                Icon::Exclamation);
        return Refuse;
    });
    w.run();
}

} // namespace tespr
