// The remembered letter cases of text fields, kept in the library's settings file for the whole
// installation (the current INI manager when one is set), one key per field.
#include <filesystem>

#include "platform/runtime/IniFile.h"
#include "platform/window/Window.h"
#include "suite/tesmisc/FieldCase.h"
#include "platform/data/Session.h"

namespace tespr {

namespace {
constexpr std::string_view section = "Field Case";
} // namespace

std::string GETCASE(Session& s, std::string_view request)
{
    if (request.size() < 3)
        return {};
    const std::string_view code = request.substr(0, 3);
    const std::string_view key = request.substr(3);
    if (key.empty())
        return {};
    auto& settings = windowSettings(s);
    IniManager own(s.currentFolder / "tespr.INI");
    IniManager& ini = settings.ini ? *settings.ini : own;
    if (code == "000") {
        std::string style = ini.fetch(section, key);
        return style == "DEF" || style == "CAP" || style == "UPR" ? style : std::string();
    }
    if (code == "DEF" || code == "CAP" || code == "UPR")
        ini.update(section, key, code);
    return {};
}

} // namespace tespr
