// Who may change the shared code dictionaries; looking, picking and sending the list stay open to all.
#include "setup/paytables/Codes.h"

#include "platform/window/Browse.h"
#include "platform/window/Ui.h"
#include "suite/tesdata/USERFILE.h"

namespace tespr {

void setupAccessCheck(Session& s, BrowseClass& list, Byte USERFILE::*right, std::string sentence)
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
        return;
    auto refuse = [&s, sentence = std::move(sentence)] {
        if (windowSettings(s).audibleBeeps)
            s.ui().beep();
        message(s, sentence, "Access Denied", Icon::Exclamation);
        return Refuse;
    };
    list.beforeInsert(refuse).beforeChange(refuse).beforeDelete(refuse);
}

} // namespace tespr
