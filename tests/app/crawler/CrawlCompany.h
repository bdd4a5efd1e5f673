// The company the crawler works on: the posted company (tests/support/PostedCompany.h), whose pay was
// entered, posted and paid by the real windows, so that every pay-run window has rows to show; copied whole
// for each window, so that no window sees what another did and nothing is built twice.
#pragma once

#include <filesystem>
#include <memory>

#include "platform/runtime/Clock.h"
#include "platform/data/Session.h"

namespace tespr::crawler {

// The folder of the template company, closed; made on first use when the test run has not made it yet.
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

// Opens a session on `folder` as the host does, as the posted company's clerk on the day of its last check run.
void openClerkSession(Session& s, const std::filesystem::path& folder);

// The day the company is crawled on: that of its second check run.
Date demoDay();

} // namespace tespr::crawler
