// "Edit Daily Tax Liability": one day of Schedule B, its amount changed in place. There is no cancel:
// what the amount holds when the window closes is the day's.
#include "reports/federal_returns/TaxLiabilities.h"

#include "core/library/Windows.h"
#include "platform/session/Session.h"
#include "platform/window/Window.h"

namespace tespr {

void EditDailyTax(Session& s, FederalReturnFigures& f)
{
    WindowManager w(s, "EditDailyTax", "Edit Daily Tax Liability");
    FieldNavigatorClass nav(w);
    w.prompt("Day of the Month:");
    w.entry("?MODDAY", f.ModDay).readonly();
    w.prompt("Tax Liability:");
    w.entry("?MODTAXAMOUNT", f.ModTaxAmount, "@n-15.2");
    auto& ok = w.button("?OK", "OK", [&] { w.close(RequestCompleted); });
    nav.ExcludeControl(ok.number);
    nav.Init();
    w.run();
}

} // namespace tespr
