// The shift differentials; also the shift picker of the employee and timesheet forms.
#include <optional>
#include <string>

#include "core/library/Library.h"
#include "platform/window/FileSource.h"
#include "platform/runtime/Strings.h"
#include "platform/window/Browse.h"
#include "setup/company/CompanySetup.h"
#include "setup/company/SetupWindow.h"
#include "suite/tesdata/PRSHIFT.h"

namespace tespr {

void BrowsePRShift(Session& s)
{
    auto& PRSH = s.buffer<PRSHIFT>();
    const bool picking = s.GLOBALREQUEST == SelectRecord;
    BrowseWindow w(s, "BrowsePRShift", "Shift Differentials");
    w.keepsPlace();
    w.window().helpTopic = "BrowseShift";

    // The shift of a delete the list passed on, logged once the form has carried it out.
    std::optional<std::string> deleting;
    auto form = [&deleting](Session& s) {
        UpdatePRShift(s);
        if (deleting && s.GLOBALRESPONSE == RequestCompleted)
            logActivity(s, "Setup Payroll Postings & Paychecks", *deleting);
        deleting.reset();
    };
    auto& list = w.list(PRSH, {{"Shift ID", PRSH.ShiftID, "@s5"}, {"Description", PRSH.Description, "@s50"}})
                     .order(PRSH::KEYSHIFTID)
                     .stepLocator()
                     .form(form);
    w.window().control("?Close").text = "&Close";
    list.beforeDelete([&] {
        if (message(s, "Are you sure you want to delete the highlighted record?", "Confirm Delete",
                    Icon::Exclamation, "&Yes|&No") != 1)
            return Refuse;
        deleting = "Deleted Shift (" + clip(PRSH.ShiftID.view()) + ") " + PRSH.Description.str();
        return Proceed;
    });
    // The list opens on the shift the caller's buffer names (the employee's or the line's).
    Alias<PRSHIFT> named(s);
    named.ShiftID = PRSH.ShiftID;
    const bool onNamed = !clipView(PRSH.ShiftID.view()).empty() && get(named, PRSH::KEYSHIFTID) == err::None;
    const RowId namedRow = onNamed ? position(On<PRSHIFT>(named)) : 0;
    w.before(EventKind::OpenWindow, {}, [&](const UiEvent&) {
        if (onNamed)
            list.resetTo(namedRow);
        if (picking)
            w.window().select("?Select");
        return Proceed;
    });
    w.window().control("?Help").hide();     // F1 still shows the list's help
    entryEditMenu(w);
    w.run();
}

} // namespace tespr
