// The benefit programs of the certified definition in the PRLIMITS buffer (rows of the payables module's
// definition file), added, changed and deleted through their form.
#include "platform/runtime/Strings.h"
#include "platform/session/Session.h"
#include "platform/window/Browse.h"
#include "platform/window/FileSource.h"
#include "reports/certified/Certified.h"
#include "suite/tesdata/APLIMITS.h"

namespace tespr {

void BrowseBenefitPrograms(Session& s)
{
    auto& APL = s.buffer<APLIMITS>();
    const Long definition = static_cast<Long>(s.buffer<PRLIMITS>().LimitID);
    BrowseWindow w(s, "BrowseBenefitPrograms", "Payroll Benefit Programs");
    w.keepsPlace();
    auto& list = w.list(APL, {BrowseColumn::computed("Name", [&APL] { return cutTo(APL.LienCPFilename.view(), 40); }),
                              {"Contact", APL.NameFrom},
                              {"Phone", APL.NameTo}})
                     .order(APL::KEYREPORT)
                     .range(std::string(kBenefitProgramReport), std::string(kBenefitProgramReport))
                     .filter([&APL, definition] { return APL.VendorFrom == definition; })
                     .form(UpdateBenefitProgram);
    (void)list;
    Window& win = w.window();
    win.control("?Browse:1").tip = "Browsing the APLimits file";
    win.control("?Insert").withTip("Insert a Record");
    win.control("?Change").withTip("Change the Record");
    win.control("?Delete").withTip("Delete the Record");
    win.control("?Close").text = "&Close";
    win.control("?Close").withTip("Close Window");
    win.control("?Help").withTip("See Help Window");
    w.run();
}

} // namespace tespr
