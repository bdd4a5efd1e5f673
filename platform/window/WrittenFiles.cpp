#include "platform/session/ClerkFiles.h"
#include "platform/session/Session.h"
#include "platform/window/Messages.h"
#include "platform/window/Ui.h"

namespace tespr {

void clerkFileWritten(Session& s, const std::string& path)
{
    noteClerkFile(s, path);
    s.ui().fileWritten(path);
}

bool mayReplaceFile(Session& s, const std::filesystem::path& path)
{
    const std::string refusal = replaceRefusal(s, path);
    if (refusal.empty())
        return true;
    message(s, refusal, "File Not Allowed", Icon::Exclamation);
    return false;
}

} // namespace tespr
