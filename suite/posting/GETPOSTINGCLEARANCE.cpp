// The wait for leave to post: the other clerks of the company who were alerted to the posting answer on
// their own stations (their user row's reply flag); this window lists them with their answers and lets
// the poster go on once every one has agreed. PERMISSIONGRANTED is 1 only then.
#include "suite/posting/Posting.h"

#include "platform/data/Records.h"
#include "platform/runtime/Strings.h"
#include "platform/session/Session.h"
#include "platform/window/ListRows.h"
#include "platform/window/Window.h"
#include "suite/tesdata/NETUSER.h"
#include "suite/tesdata/USERFILE.h"

namespace tespr {

void GETPOSTINGCLEARANCE(Session& s)
{
    auto& g = postingGlobals(s);
    g.PERMISSIONGRANTED = 0;

    WindowManager w(s, "GETPOSTINGCLEARANCE", "Waiting for Posting Clearance");
    w.prompt("These users were asked to finish their payroll work before the posting:");
    ListRows list(w, "?List", {{.header = "User", .sortable = false},
                               {.header = "Name", .sortable = false},
                               {.header = "Answer", .sortable = false}});
    int waiting = 0;
    const auto reload = [&] {
        list.clear();
        waiting = 0;
        Alias<NETUSER> net(s);
        set(net.fileBuffer(), -1);
        while (next(net) == err::None) {
            if (!net.AlertFlag || equalNoCase(clip(net.UserID.view()), clip(s.USERID)) ||
                !equalNoCase(clip(net.CompanyID.view()), clip(s.COMPANYID)))
                continue;
            Alias<USERFILE> user(s);
            user.USERID = clip(net.UserID.view());
            std::string name;
            if (get(user, USR::KEYUSERID) == err::None)
                name = clip(user.FirstName.view()) + " " + clip(user.LastName.view());
            const bool agreed = net.ReplyFlag != 0;
            waiting += agreed ? 0 : 1;
            list.add({.values = {clip(net.UserID.view()), name, std::string(agreed ? "Agreed" : "Waiting")}});
        }
        list.show();
        if (waiting)
            w.window().control("?Proceed").disable();
        else
            w.window().control("?Proceed").enable();
    };
    w.button("?Refresh", "&Check Again", reload);
    w.button("?Proceed", "&Proceed", [&] {
        reload();
        if (waiting)
            return;
        g.PERMISSIONGRANTED = 1;
        w.close(RequestCompleted);
    });
    w.button("?Cancel", "Cancel", [&] { w.close(RequestCancelled); });
    reload();
    w.run();
}

} // namespace tespr
