// The other pay types; also the picker of a type. The built-in types are made again whenever it opens.
#include <optional>
#include <string>

#include "core/library/Library.h"
#include "platform/window/FileSource.h"
#include "platform/window/Browse.h"
#include "setup/company/CompanySetup.h"
#include "suite/tesdata/PROTHER.h"

namespace tespr {

void BrowsePROther(Session& s)
{
    auto& PRO = s.buffer<PROTHER>();
    EnsureBuiltInOtherPayTypes(s);

    BrowseWindow w(s, "BrowsePROther", "Other Pay Types");
    w.help("html/SU_PR_Other_Pay_Types.htm").keepsPlace();
    w.sendTo("Other Pay Types");

    // The name of a delete the list passed on, logged once the form has carried it out.
    std::optional<std::string> deleting;
    auto form = [&deleting](Session& s) {
        UpdatePROther(s);
        if (deleting && s.GLOBALRESPONSE == RequestCompleted)
            logActivity(s, "Setup Payroll Other Pay Types", *deleting);
        deleting.reset();
    };
    auto& list = w.list(PRO, {{"Other Pay Description", PRO.Description, "@s40"}})
                     .order(PRO::KEYDESCRIPTION)
                     .stepLocator()
                     .form(form);
    list.beforeDelete([&] {
        if (PRO.Description == "Taxable Other Pay" || PRO.Description == "Non-Taxable Other Pay") {
            if (s.AUDIBLEBEEPS)
                s.ui().beep();
            message(s, "This Other Pay type cannot be deleted.", "Cannot Delete", Icon::Exclamation);
            return Refuse;
        }
        if (!ask(s, "Are you sure you want to delete the highlighted record?", "Confirm Delete"))
            return Refuse;
        deleting = "Deleted Other Pay Type: " + PRO.Description.str();
        return Proceed;
    });
    w.training("SUPR", "?PlayTraining", "Play training video");
    w.run();
}

} // namespace tespr
