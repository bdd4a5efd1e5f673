// The other pay types list of the payroll setup window. The two taxable kinds every timesheet needs are
// never deleted here; the other built-in kinds come back the next time the window opens.
#include "setup/company/SetupWindow.h"

#include "core/library/Library.h"
#include "platform/window/FileSource.h"
#include "platform/runtime/Strings.h"

#if __has_include("suite/tesdata/PROTHER.h")
#include "suite/tesdata/PROTHER.h"
#endif

namespace tespr {

#if __has_include("suite/tesdata/PROTHER.h")

std::unique_ptr<DetailList> otherPayTypesList(FormWindow& w)
{
    Session& s = w.session();
    auto& PRO = s.buffer<PROTHER>();
    auto pending = std::make_shared<std::string>();
    auto list = std::make_unique<DetailList>(
        w, PRO, PRO::KEYDESCRIPTION,
        DetailSetup{.name = "LIST:OTHERPAYTYPES",
                    .form = loggedDeletes("UPDATEPROTHER@F", "Setup Payroll Other Pay Types", pending),
                    .buttons = {{"Insert", "?ADDOTHERPAY"}, {"Change", "?CHANGEOTHERPAY"}, {"Delete", "?DELETEOTHERPAY"},
                                {"SendTo", "?SENDTO:OTHERPAY"}},
                    .sendToTitle = [&w] { return w.window().caption; },
                    .withParent = false},
        std::vector<BrowseColumn>{BrowseColumn("Description", PRO.Description, "@s40")});
    list->list().beforeDelete([&s, &PRO, pending] {
        const std::string description = clip(PRO.Description.view());
        if (description == "Taxable Other Pay" || description == "Non-Taxable Other Pay") {
            message(s, "This Other Pay type cannot be deleted.", "Cannot Delete", Icon::Exclamation);
            return Refuse;
        }
        if (!ask(s, "Are you sure you want to delete the highlighted record?", "Confirm Delete"))
            return Refuse;
        *pending = "Deleted Other Pay Type: " + description;
        return Proceed;
    });
    return list;
}

#else

// Until the other pay types' file is in the tree the tab shows its list and buttons, empty and unusable.
std::unique_ptr<DetailList> otherPayTypesList(FormWindow& w)
{
    w.add(ControlType::List, "?LIST:OTHERPAYTYPES").columns = {{.header = "Description", .picture = "@s40"}};
    for (auto [use, text] : {std::pair{"?ADDOTHERPAY", "&Add"}, {"?CHANGEOTHERPAY", "&Change"},
                             {"?DELETEOTHERPAY", "&Delete"}, {"?SENDTO:OTHERPAY", "Send List Contents To..."}})
        w.button(use, text).disable();
    return nullptr;
}

#endif

} // namespace tespr
