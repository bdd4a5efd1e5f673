// Site options: the installation's own switches, read where the suite keeps its settings.
#include "core/library/Library.h"
#include "platform/runtime/IniFile.h"
#include "platform/session/Session.h"
#include "suite/tesmisc/Tesmisc.h"

namespace tespr {

bool siteOption(Session& s, std::string_view name)
{
    const std::string& folder = suiteSettings(s).INIPATH;
    const IniFile ini((folder.empty() ? s.currentFolder : std::filesystem::path(folder)) / "ZWSetup.ini");
    return ini.getInt("Site Options", name, 0) == 1;
}

} // namespace tespr
