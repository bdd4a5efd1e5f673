// The form that changes one recipient of the e-mail list: name, address, own message and the tag.
#include "checks/paychecks/Paychecks.h"
#include "checks/vouchers/VoucherWork.h"
#include "checks/vouchers/Vouchers.h"

#include "platform/runtime/Strings.h"
#include "platform/session/Session.h"
#include "platform/window/Kits.h"
#include "platform/window/Window.h"

namespace tespr {

const char* voucherIcon(int number)
{
    static const char* const icons[] = {"", "~Checkoff.ico", "~Checkon.ico", "~lock4.ico", "~eft.ico", "~attach.ico"};
    return number >= 1 && number <= 5 ? icons[number] : "";
}

int UpdatePREmailQ(Session& s, VoucherEmail& entry, bool vendor)
{
    auto& mod = voucherModule(s);
    VoucherEmail e = entry;
    std::string standard = mod.EMAILMESSAGETEXT;
    s.GLOBALRESPONSE = RequestCancelled;

    WindowManager w(s, "UpdatePREmailQ", "Change Email Address");
    w.keepsPlace();
    w.prompt(vendor ? "Vendor Name" : "Employee Name", "?EQEMPLOYEENAME:Prompt");
    w.entry("?EQEMPLOYEENAME", e.EQEMPLOYEENAME, "@s60");
    w.prompt("Email Address", "?EQADDRESS:Prompt");
    w.entry("?EQADDRESS", e.EQADDRESS, "@s100");
    w.prompt("Email Message", "?EQEMAILMESSAGETEXT:Prompt");
    auto& own = w.text("?EQEMAILMESSAGETEXT", e.EQEMAILMESSAGETEXT);
    auto& box = w.check("?EQOK", "Email voucher to this employee", e.EQOK);
    auto& shared = w.text("?MOD:EMAILMESSAGETEXT", standard).readonly();
    own.hide(mod.MESSAGETYPE != 1);
    shared.hide(mod.MESSAGETYPE == 1);
    box.hide(vendor);
    offerRemembered(s, w.window(), {"?EQEMPLOYEENAME", "?EQADDRESS"});

    w.button("?OK", "&OK", [&] {
        const std::string address = clip(e.EQADDRESS);
        if (!address.empty()) {
            if (!practicalMailAddress(address) || !headerSafe(address)) {
                e.EQPROBLEM = "Invalid";
                message(s, "Please enter a valid email address.", "Invalid Email Address", Icon::Exclamation);
                w.window().select("?EQADDRESS");
                return;
            }
            e.EQPROBLEM = "Valid";
        }
        // A name with a line break would split the message's To header.
        if (!headerSafe(e.EQEMPLOYEENAME)) {
            message(s, "The name cannot hold line breaks.", "Invalid Field Contents", Icon::Exclamation);
            w.window().select("?EQEMPLOYEENAME");
            return;
        }
        if (e.EQOK == 1 && (address.empty() || e.EQPROBLEM == "Invalid")) {
            message(s, "Email cannot be sent without a valid email address.", "Cannot sent email", Icon::Exclamation);
            w.window().select("?EQADDRESS");
            return;
        }
        std::string name = e.EQEMPLOYEENAME;
        std::erase(name, ',');
        e.EQEMPLOYEENAME = cutTo(clip(name), 60);
        e.EQADDRESS = cutTo(address, 100);
        e.EQOK_FLAG = e.EQOK == 1 ? 2 : 1;
        rememberEntries(s, w.window(), {"?EQEMPLOYEENAME", "?EQADDRESS"});
        entry = e;
        s.GLOBALRESPONSE = RequestCompleted;
        w.close(RequestCompleted);
    });
    w.button("?CANCEL", "&Cancel", [&] { w.close(RequestCancelled); });
    w.run();
    return s.GLOBALRESPONSE;
}

} // namespace tespr
