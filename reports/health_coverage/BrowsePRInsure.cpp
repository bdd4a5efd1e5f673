// The coverage providers named on Form 1095-B; also the provider picker of the reporting window. The
// employer's own transmittal row (record 1) is never one of them.
#include "core/library/Library.h"
#include "platform/window/Browse.h"
#include "platform/window/FileSource.h"
#include "reports/health_coverage/CoverageData.h"
#include "suite/tesdata/PRINSURE.h"

namespace tespr {

void BrowsePRInsure(Session& s)
{
    auto& PRIN = s.buffer<PRINSURE>();
    const bool picking = s.GLOBALREQUEST == SelectRecord;
    BrowseWindow w(s, "BrowsePRInsure", "Insurance Providers");
    w.keepsPlace();
    w.window().helpTopic = "BrowsePRInsure";
    auto& list = w.list(PRIN, {{"Provider Name", PRIN.ProviderName, "@s50"}})
                     .order(PRIN::KEYRECORDID)
                     .filter([&PRIN] { return PRIN.RecordID != baseRecordId; })
                     .stepLocator()
                     .form(UpdatePRInsure);
    (void)list;
    w.window().control("?Close").text = "&Close";
    w.before(EventKind::OpenWindow, {}, [&](const UiEvent&) {
        // A provider missing from the list can be added while picking, and picked at once.
        if (picking) {
            for (auto use : {"?Insert", "?Change", "?Delete"})
                w.window().control(use).hide(false);
            w.window().select("?Select");
        }
        return Proceed;
    });
    coverageEntryMenu(w);
    w.run();
}

} // namespace tespr
