// The error list of the electronic-file writer that opened it: the faults in the order found, with a Print
// of the list. It changes nothing in the list.
#include "core/library/Library.h"
#include "platform/session/Session.h"
#include "platform/window/ListRows.h"
#include "platform/window/Window.h"
#include "reports/w2/W2.h"
#include "reports/w2/W2ErrorList.h"

namespace tespr {

std::string groupedNumber(std::string_view n)
{
    const std::string text(n);
    if (text.size() <= 3)
        return text;
    if (text.size() <= 5)
        return text.substr(0, 3) + "-" + text.substr(3);
    return text.substr(0, 3) + "-" + text.substr(3, 2) + "-" + text.substr(5);
}

void BrowseW2Errors(Session& s)
{
    const EFileErrorListing& listing = s.slot<EFileErrorListing>();
    WindowManager w(s, "BrowseW2Errors", "W-2 Errors");
    w.keepsPlace().help("html/PR_W2_Forms_Year_End.htm");
    ListRows list(w, "?List", {{.header = "Number", .picture = "@n13", .width = 52},
                               {.header = "SSN or EIN", .width = 50},
                               {.header = "Reference", .width = 200},
                               {.header = "User Entry", .width = 200}});
    auto fill = [&] {
        list.clear();
        for (const EFileError& e : listing.errors)
            list.add({.values = {std::int64_t(e.ERRNUM), groupedNumber(e.ERRORSSN.view()), e.REFERENCE.str(),
                                 e.USERENTRY.str()}});
        list.show();
        list.selectFirst();
    };
    fill();
    w.button("?Print", "&Print", [&] {
        PrintW2Errors(s);
        fill();
    }).showsOnly();
    w.button("?Close", "&Close", [&] { w.close(RequestCompleted); });
    s.GLOBALRESPONSE = w.run();
}

} // namespace tespr
