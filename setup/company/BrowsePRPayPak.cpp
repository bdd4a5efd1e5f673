// The pay packages; also the package picker of the employee form.
#include "platform/data/FileSource.h"
#include "platform/window/Browse.h"
#include "setup/company/PayTypes.h"
#include "suite/tesdata/PRPAYPAK.h"

namespace tespr {

void BrowsePRPayPak(Session& s)
{
    auto& PRPP = s.buffer<PRPAYPAK>();
    BrowseWindow w(s, "BrowsePRPayPak", "Pay Packages");
    w.help("html/PR_Pay_Packages.htm").keepsPlace();
    w.list(PRPP, {{"Package ID", PRPP.RECORDID, "@n_8"}, {"Description", PRPP.Description, "@s50"}})
        .order(PRPP::KEYRECORDID)
        .stepLocator()
        .form(UpdatePRPayPak);     // which asks before it deletes, and takes the package's items along
    w.window().control("?Close").text = "&Close";
    w.run();
}

} // namespace tespr
