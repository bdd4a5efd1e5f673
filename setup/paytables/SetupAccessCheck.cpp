// Who may change the shared code dictionaries; looking, picking and sending the list stay open to all.
// Also the activity sentence of a list's delete, written once the delete is done.
#include "setup/paytables/Codes.h"

#include <functional>

#include "core/library/Library.h"
#include "platform/session/Session.h"
#include "platform/window/Browse.h"
#include "platform/window/Ui.h"
#include "suite/tesdata/USERFILE.h"

namespace tespr {

namespace {

// Reads the user's right now; answers the refusal to hang on the window's actions, or nothing.
std::function<Reply()> refusal(Session& s, Byte USERFILE::*right, std::string sentence)
{
    bool refused = false;
    Alias<USERFILE> USR(s);
    USR.USERID = s.USERID;
    if (get(USR, USR::KEYUSERID) != 0) {
        message(s, errorText(s) + " Getting User Record", "");
        refused = true;
    } else if (USR.*right == 0) {
        refused = true;
    }
    if (!refused)
        return {};
    return [&s, sentence = std::move(sentence)] {
        // The message box sounds the beep itself when beeps are on.
        message(s, sentence, "Access Denied", Icon::Exclamation);
        return Refuse;
    };
}

} // namespace

void setupAccessCheck(Session& s, BrowseClass& list, Byte USERFILE::*right, std::string sentence)
{
    auto refuse = refusal(s, right, std::move(sentence));
    if (!refuse)
        return;
    list.beforeInsert(refuse).beforeChange(refuse).beforeDelete(refuse);
    // The buttons themselves too: in a list opened to view they start nothing, and would say nothing.
    const ListButtons& b = list.buttons();
    for (const std::string* use : {&b.insert, &b.change, &b.remove})
        if (!use->empty())
            list.window().onAccepted(*use, refuse, false);
}

void setupAccessCheck(Session& s, WindowManager& w, Byte USERFILE::*right, std::string sentence)
{
    if (auto refuse = refusal(s, right, std::move(sentence)))
        for (const char* button : {"?Insert", "?Change", "?Delete"})
            w.onAccepted(button, refuse, false);
}

bool setupAccessAllowed(Session& s, Byte USERFILE::*right, const std::string& sentence)
{
    auto refuse = refusal(s, right, sentence);
    if (refuse)
        refuse();
    return !refuse;
}

Procedure deleteLogged(Procedure form, std::string area, std::function<std::string(Session&)> sentence)
{
    return [form = std::move(form), area = std::move(area), sentence = std::move(sentence)](Session& s) {
        if (s.GLOBALREQUEST != DeleteRecord) {
            form(s);
            return;
        }
        // Worded now: the row is gone from the buffer's file once the form is done.
        const std::string said = sentence(s);
        form(s);
        if (s.GLOBALRESPONSE == RequestCompleted)
            logActivity(s, area, said);
    };
}

} // namespace tespr
