// Who may change the shared code dictionaries; looking, picking and sending the list stay open to all.
#include "setup/paytables/Codes.h"

#include <functional>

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
    if (auto refuse = refusal(s, right, std::move(sentence)))
        list.beforeInsert(refuse).beforeChange(refuse).beforeDelete(refuse);
}

void setupAccessCheck(Session& s, WindowManager& w, Byte USERFILE::*right, std::string sentence)
{
    if (auto refuse = refusal(s, right, std::move(sentence)))
        for (const char* button : {"?Insert", "?Change", "?Delete"})
            w.onAccepted(button, refuse, false);
}

} // namespace tespr
