// The Oklahoma settings of a state tax table. They are fields of the table in the PRTAXTBL buffer: this
// window writes no file, and the table form's OK or Cancel keeps or drops what was typed here.
#include "platform/session/Session.h"
#include "platform/window/Window.h"
#include "setup/taxtables/TaxTableForms.h"
#include "suite/tesdata/PRTAXTBL.h"

namespace tespr {

void UpdateOKSpecial(Session& s)
{
    auto& PRTT = s.buffer<PRTAXTBL>();
    WindowManager w(s, "UpdateOKSpecial", "Oklahoma Additional Tax");
    w.prompt("Use Standard Deduction Amount for which federal marital status?");
    w.option("?PRTT:FEDERALMARITALSTATUS", "Federal Marital Status", PRTT.FEDERALMARITALSTATUS,
             {{"Single", "S"}, {"Married", "M"}});
    w.prompt("Tax Table Cutoff Amount");
    w.entry("?PRTT:ADDTABLEMAXIMUM", PRTT.ADDTABLEMAXIMUM, "@n-15.2");
    w.prompt("Percentage for Wages Over Cutoff");
    w.entry("?PRTT:ADDPERCENTOVERMAX", PRTT.ADDPERCENTOVERMAX, "@n-7.2~%~");
    w.button("?OK", "OK");
    w.run();
}

} // namespace tespr
