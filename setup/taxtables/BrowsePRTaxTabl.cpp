// The tax tables of one state, for another module to pick one. The state comes in REPORTFILTER; its value
// is compared with each table's state, never read as part of an expression.
#include "platform/runtime/Strings.h"
#include "platform/session/Session.h"
#include "setup/taxtables/TaxTableForms.h"
#include "platform/window/FileSource.h"
#include "suite/tesdata/PRTAXTBL.h"

namespace tespr {

namespace {

// A picker only: the list's add, change and delete buttons stay hidden whatever the request.
class TablePicker : public BrowseWindow {
public:
    using BrowseWindow::BrowseWindow;
    bool init() override
    {
        BrowseWindow::init();
        for (auto use : {"?Insert", "?Change", "?Delete", "?Help"})
            w_.control(use).hide();
        return true;
    }
};

} // namespace

void BrowsePRTaxTabl(Session& s)
{
    auto& PRTT = s.buffer<PRTAXTBL>();
    const std::string state = clip(s.REPORTFILTER);

    TablePicker w(s, "BrowsePRTaxTabl", "Select Tax Table");
    w.help("BrowsePRTaxTabl").keepsPlace();
    // In the order the tables were made.
    w.list(PRTT, {{"Table Name", PRTT.TableName, "", 30}})
        .order(PRTT::KEYTABLEID)
        .filter([&PRTT, &state] { return clip(PRTT.StateID.view()) == state; });
    w.sendTo("Tax Tables");
    w.run();
}

} // namespace tespr
