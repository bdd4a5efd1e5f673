// The posting journals of the last year whose direct-deposit vouchers can be e-mailed again: one row per
// journal of paid checks of employees paid in full by direct deposit, counting its checks. Proceed opens
// the voucher e-mail window on the highlighted journal.
#include <map>

#include "checks/register/Register.h"
#include "core/library/Library.h"
#include "platform/data/Records.h"
#include "platform/runtime/Clock.h"
#include "platform/runtime/Picture.h"
#include "platform/runtime/Strings.h"
#include "platform/window/ListRows.h"
#include "platform/window/Window.h"
#include "suite/tesdata/PREMP.h"
#include "suite/tesdata/PRTRANS.h"
#include "suite/tesmisc/Tesmisc.h"

namespace tespr {

namespace {

struct Journal {
    Date checkDate, periodEnd;
    unsigned checks = 0;
};

} // namespace

void BrowseEmailVouchers(Session& s)
{
    WindowManager w(s, "BrowseEmailVouchers", "Email Pay Vouchers");
    w.help("html/PR_Email_Vouchers.htm");
    ListRows list(w, "?POSTINGLIST",
                  {{.header = "Journal", .picture = "@n_13"}, {.header = "Description", .picture = "@s100"},
                   {.header = "# of Payments", .picture = "@n6"}});
    std::vector<std::uint32_t> journals;    // VQJOURNALID of each row

    // Newest check first, back to checks a year old; a voucher is the check of an employee paid in full
    // by direct deposit.
    const std::int32_t oldest = s.clock().today().dayNumber() - 365;
    std::map<std::uint32_t, Journal, std::greater<>> found;
    std::map<std::uint16_t, bool> voucherEmployee;
    Alias<PRTRANS> t(s);
    clear(t, ClearTo::Highest);
    set(t, PRTR::KEYTRANSID);
    while (previous(t) == err::None) {
        if (t.Paid != 1 || t.PaidJournalNo <= 0 || t.CheckDate.dayNumber() < oldest)
            continue;
        auto dd = voucherEmployee.find(t.EmployeeID);
        if (dd == voucherEmployee.end()) {
            Alias<PREMP> e(s);
            e.EmployeeID = t.EmployeeID;
            const bool voucher =
                get(e, PRE::KEYEMPLOYEEID) == err::None && e.DirectDeposit == 1 && e.DirectDepositFullAmt == 1;
            dd = voucherEmployee.emplace(t.EmployeeID, voucher).first;
        }
        if (!dd->second)
            continue;
        auto& j = found[static_cast<std::uint32_t>(t.PaidJournalNo)];
        if (j.checks++ == 0) {
            j.checkDate = t.CheckDate;
            j.periodEnd = t.PeriodEndDate;
        }
    }
    for (auto& [id, j] : found) {
        journals.push_back(id);
        list.add({.values = {std::int64_t(id),
                             "Check date: " + trim(format(j.checkDate, "@d01b")) +
                                 "   Period End date: " + trim(format(j.periodEnd, "@d01b")),
                             std::int64_t(j.checks)}});
    }
    list.show();
    if (!list.empty())
        list.select(0);

    w.button("?PROCEED", "&Proceed", [&] {
        const auto at = list.selected();
        if (!at)
            return;
        s.REPORTFILTER = "Paychecks";
        s.DECIMALVARIABLE = Decimal(static_cast<long long>(journals.at(*at)));
        if (procedureExists(s, "EMAILVOUCHERS@F"))
            callProcedure(s, "EMAILVOUCHERS@F");
        else
            message(s, "The voucher e-mail is not installed.", "Email Pay Vouchers", Icon::Exclamation);
    });
    w.button("?CANCEL", "&Close", [&w] { w.close(RequestCancelled); });
    w.button("?HELP", "&Help", [&w] { w.takeWindowEvent(UiEvent{.kind = EventKind::AlertKey, .key = Key::F1}); });
    s.GLOBALRESPONSE = w.run();
}

} // namespace tespr
