// The comparison of the published federal values with those in use; Proceed asks first when the values
// are not yet in effect.
#include "platform/runtime/Picture.h"
#include "platform/runtime/Shell.h"
#include "platform/runtime/Strings.h"
#include "platform/session/Session.h"
#include "platform/window/Kits.h"
#include "platform/window/ListRows.h"
#include "platform/window/Window.h"
#include "setup/taxtables/FederalTaxes.h"

namespace tespr {

namespace {

constexpr const char* publication15 = "https://www.irs.gov/pub/irs-pdf/p15.pdf";

} // namespace

void UpdatePRFedBrowseDownload(Session& s)
{
    FederalComparison c;
    c.scope = FederalScope::AllSchedules;
    checkFederalUpdate(s, c);
    UpdatePRFedBrowseDownload(s, c);
}

void UpdatePRFedBrowseDownload(Session& s, FederalComparison& u)
{
    WindowManager w(s, "UpdatePRFedBrowseDownload", "Update Federal Tax Calculation Values");
    const std::string effective = u.effective.dayNumber() ? trim(format(u.effective, "@d4")) : std::string();

    w.prompt("The list box shows Federal Tax calculation values. The values in the left hand column are the "
             "values stored in your data files. The values on the right are the current updated values.");
    w.prompt("Values displayed in red have changed and will be updated if you click the Proceed button.");
    ListRows list(w, "?List", {{.header = "Value Type"}, {.header = "Current Value"}, {.header = "Updated Value"}});
    for (auto& r : u.queue) {
        Colours c;
        if (r.changed) {
            c.text = 255;
            c.selectedText = 13158655;
        }
        // Shown as the values were put, sorted by their amounts.
        list.add({.values = {r.FTQDESCRIPTION, r.FTQCURRENTVALUE, r.FTQUPDATEDVALUE},
                  .texts = {r.FTQDESCRIPTION, r.FTQCURRENT, r.FTQUPDATED},
                  .colours = c});
    }
    list.show();
    list.selectFirst();
    w.button("?Proceed", "Proceed", [&] {
        if (u.effective.dayNumber() && s.clock().today() < u.effective &&
            !ask(s, "The updated tax tables will not be effective until " + effective + ".|Are you sure you want "
                    "to update your tax tables at this time?", "Updated Tables Not Yet Effective"))
            return;
        u.proceed = 1;
        w.close(RequestCompleted);
    });
    w.button("?Cancel", "Cancel", [&] { w.close(RequestCancelled); });
    w.prompt(effective.empty() ? std::string()
                               : "The effective date for the updated tax tables is " + effective + ".",
             "?EffectiveDate");
    w.button("?SendTo", "Send List Contents To ...", [&] {
        std::vector<std::vector<std::string>> rows;
        for (auto& r : u.queue)
            rows.push_back({r.FTQDESCRIPTION, r.FTQCURRENT, r.FTQUPDATED});
        sendTo(s, w.window().caption, {"Value Type", "Current Value", "Updated Value"}, rows);
    });
    w.prompt("These figures have been taken from");
    w.button("?Publication15", "Publication 15", [&] { s.shell().open(publication15); });
    w.prompt("found on the IRS website.");
    w.window().select("?List");
    w.run();
}

} // namespace tespr
