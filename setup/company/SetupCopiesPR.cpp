// "Payroll Check Copies": how many copies of each paycheck and each voucher the paycheck run prints, and
// whether they are collated. Both counts live in one byte of the company record, one digit each, so the
// window works on the caller's buffer and the setup window stores it.
#include <algorithm>

#include "platform/session/Session.h"
#include "platform/window/Window.h"
#include "setup/company/CompanySetup.h"
#include "suite/tesdata/SYSTEMS.h"

namespace tespr {

void SetupCopiesPR(Session& s)
{
    auto& SYS = s.buffer<SYSTEMS>();
    // Units digit: check copies; tens digit: voucher copies, 0 meaning as many as the checks.
    int checks = SYS.PRCheckCopies % 10;
    int vouchers = SYS.PRCheckCopies / 10 % 10;
    if (vouchers == 0)
        vouchers = checks;

    WindowManager w(s, "SetupCopiesPR", "Payroll Check Copies");
    w.prompt("Number of Check Copies to Print");
    w.spin("?CheckCopies", checks, "@n3");
    w.prompt("Number of Voucher Copies to Print");
    w.spin("?VoucherCopies", vouchers, "@n3");
    w.check("?SYS:PRCHECKCOLLATE", "Collate", SYS.PRCHECKCOLLATE);
    auto& collated = w.image("?CollatedImage", "Collated.ico");
    auto& uncollated = w.image("?UncollatedImage", "Uncollated.ico");
    auto showPicture = [&] {
        collated.hide(SYS.PRCHECKCOLLATE != 1);
        uncollated.hide(SYS.PRCHECKCOLLATE == 1);
    };
    showPicture();
    w.after(EventKind::Accepted, "?SYS:PRCHECKCOLLATE", [&](const UiEvent&) {
        showPicture();
        return Proceed;
    });
    // Each count is one digit of the stored byte: the spin boxes run from 0 to 9.
    for (int* count : {&checks, &vouchers})
        w.after(EventKind::Accepted, count == &checks ? "?CheckCopies" : "?VoucherCopies", [count](const UiEvent&) {
            *count = std::clamp(*count, 0, 9);
            return Proceed;
        });
    w.button("?OK", "OK", [&] { w.close(RequestCompleted); });
    w.run();
    // Closed by OK or by its close box alike, the counts are kept.
    SYS.PRCheckCopies = static_cast<Byte>(std::clamp(vouchers, 0, 9) * 10 + std::clamp(checks, 0, 9));
}

} // namespace tespr
