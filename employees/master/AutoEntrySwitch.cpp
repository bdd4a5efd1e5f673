// The suite's auto-entry switch applied to the library's windows: on, they offer and keep earlier values in
// a store in the data folder; off, they neither offer nor keep any.
#include "employees/master/EmployeeList.h"

#include "platform/session/Session.h"
#include "platform/window/Kits.h"
#include "platform/window/Window.h"

namespace tespr {

namespace {

class SwitchedOff : public AutoEntryStore {
public:
    std::vector<std::string> values(const std::string&, const std::string&) override { return {}; }
    void remember(const std::string&, const std::string&, const std::string&) override {}
};

} // namespace

void TOGGLEEASYAUTOENTRYPR(Session& s)
{
    auto& settings = windowSettings(s);
    if (s.EasyAutoEntry != 0)
        settings.autoEntry = std::make_shared<FileAutoEntryStore>(
            s.DATAPATH.empty() ? s.currentFolder : std::filesystem::path(s.DATAPATH));
    else
        settings.autoEntry = std::make_shared<SwitchedOff>();
}

} // namespace tespr
