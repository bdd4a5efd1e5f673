// Another clerk on the same company, in this process or a child: a session of its own on the folder,
// driven by a script of its own.
#pragma once

#include <filesystem>
#include <string>

#include "platform/session/Session.h"
#include "platform/session/testing/TestCompany.h"
#include "platform/window/ScriptUi.h"

namespace tespr::testing {

struct ScriptedClerk {
    ScriptedClerk(const std::filesystem::path& folder, std::string user) : company(folder, false), s(company.session())
    {
        s.setUi(ui);
        s.USERID = std::move(user);
    }
    ScriptedClerk(const ScriptedClerk&) = delete;
    ScriptedClerk& operator=(const ScriptedClerk&) = delete;

    TestCompany company;
    ScriptUi ui;
    Session& s;
};

} // namespace tespr::testing
