// The pay packages; also the package picker of the employee form.
#include "platform/window/FileSource.h"
#include "platform/window/Browse.h"
#include "setup/company/CompanySetup.h"
#include "setup/company/SetupWindow.h"
#include "suite/tesdata/PRPAYPAK.h"

namespace tespr {

void BrowsePRPayPak(Session& s)
{
    auto& PRPP = s.buffer<PRPAYPAK>();
    BrowseWindow w(s, "BrowsePRPayPak", "Pay Packages");
    w.help("html/PR_Pay_Packages.htm").keepsPlace();
    auto& list = w.list(PRPP, {{"Package ID", PRPP.RECORDID, "@n_8"}, {"Description", PRPP.Description, "@s50"}})
        .order(PRPP::KEYRECORDID)
        .stepLocator()
        .form(UpdatePRPayPak);     // which asks before it deletes, and takes the package's items along
    w.window().control("?Close").text = "&Close";
    // The list opens on the package the caller's buffer names (the employee's).
    Alias<PRPAYPAK> named(s);
    named.RECORDID = PRPP.RECORDID;
    const bool onNamed = PRPP.RECORDID != 0 && get(named, PRPP::KEYRECORDID) == err::None;
    const RowId namedRow = onNamed ? position(On<PRPAYPAK>(named)) : 0;
    w.before(EventKind::OpenWindow, {}, [&](const UiEvent&) {
        if (onNamed)
            list.resetTo(namedRow);
        return Proceed;
    });
    entryEditMenu(w);
    w.run();
}

} // namespace tespr
