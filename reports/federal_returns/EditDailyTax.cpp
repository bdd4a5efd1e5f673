// "Edit Daily Tax Liability": one day of Schedule B, its amount changed in place (Enter moves on as Tab
// does, but on OK: the navigator every window of the library has). There is no cancel:
// what the amount holds when the window closes is the day's.
#include "reports/federal_returns/TaxLiabilities.h"

#include "platform/session/Session.h"
#include "platform/window/Window.h"

namespace tespr {

void EditDailyTax(Session& s, FederalReturnFigures& f)
{
    WindowManager w(s, "EditDailyTax", "Edit Daily Tax Liability");
    w.prompt("Day of the Month:");
    w.entry("?MODDAY", f.ModDay).readonly();
    w.prompt("Tax Liability:");
    w.entry("?MODTAXAMOUNT", f.ModTaxAmount, "@n-15.2");
    w.button("?OK", "OK", [&] { w.close(RequestCompleted); });
    w.run();
}

} // namespace tespr
