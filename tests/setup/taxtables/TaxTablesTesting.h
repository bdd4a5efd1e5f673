// Small readers the tax table tests share: a file's rows in a key's order, list cells as shown without
// their padding, and the activity log; and a settings file of the test's own.
#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "platform/runtime/IniFile.h"
#include "platform/runtime/Str.h"
#include "platform/session/Session.h"
#include "platform/window/Window.h"
#include "platform/data/Records.h"
#include "suite/tesdata/USERLOG.h"

namespace tespr {

template <class R>
std::vector<R> allRows(Session& s, KeyRef<R> key)
{
    std::vector<R> out;
    for (auto& r : walk(s, key))
        out.push_back(r);
    return out;
}

// A list cell's text without the blanks its picture pads it with.
inline std::string trimmed(const std::string& text)
{
    const auto from = text.find_first_not_of(' ');
    return from == std::string::npos ? std::string() : std::string(clipView(text.substr(from)));
}

inline std::vector<std::string> loggedActivities(Session& s)
{
    std::vector<std::string> out;
    for (auto& l : walk(s, USL::KEYRECORDID))
        out.push_back(l.Activity.str());
    return out;
}

// The window settings (places, remembered letter cases) in the test company's folder, not in the folder
// the tests run in.
inline void ownSettings(Session& s, const std::filesystem::path& folder)
{
    windowSettings(s).ini = std::make_shared<IniManager>(folder / "tespr.INI");
}

} // namespace tespr
