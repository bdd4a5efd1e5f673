// The demo company the crawler works on: made once per test program by the demo's own steps (through the
// windows, as `tespr demo` does) and kept next to the program, then copied whole for each window, so that
// no window sees what another did and nothing is built twice.
#pragma once

#include <filesystem>
#include <memory>

#include "platform/runtime/Clock.h"
#include "platform/data/Session.h"

namespace tespr::crawler {

// The folder of the template company, closed; built on first use (under a lock, as the crawler's test
// cases run side by side) and reused by later runs of the same program.
const std::filesystem::path& templateCompany();

// A copy of the template in a fresh temporary folder, removed at the end; its session is opened as a host
// opens one (window services, auto-entry), working as the demo's clerk on the demo's fixed day.
class CompanyCopy {
public:
    CompanyCopy();
    ~CompanyCopy();
    CompanyCopy(const CompanyCopy&) = delete;
    CompanyCopy& operator=(const CompanyCopy&) = delete;

    const std::filesystem::path& folder() const { return folder_; }
    Session& session() { return *session_; }
    // Another session on the same company, as a second clerk (or the same clerk elsewhere) has it.
    std::unique_ptr<Session> openAnother();
    // Puts the template back in place of what the windows left (closing and reopening the session).
    void reset();

private:
    void open();
    std::filesystem::path folder_;
    std::unique_ptr<Session> session_;
};

// Opens a session on `folder` as the host does, as the demo's clerk on the demo's day.
void openClerkSession(Session& s, const std::filesystem::path& folder);

// The day the demo company is made on and crawled on.
Date demoDay();

} // namespace tespr::crawler
