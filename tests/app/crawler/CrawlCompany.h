// The companies the crawler works on, copied whole for each window so that no window sees what another did
// and nothing is built twice: the posted company (tests/support/PostedCompany.h), whose pay was entered,
// posted and paid by the real windows, so that every pay-run window has rows to show; and the demo
// company, made once per test program by the demo's own steps, for tests that want it as the demo leaves it.
#pragma once

#include <filesystem>
#include <memory>

#include "platform/runtime/Clock.h"
#include "platform/session/Session.h"

namespace tespr::crawler {

enum class CompanyTemplate { Posted, Demo };
// The day a company is crawled on: the demo's, or the posted company's second check run.
Date dayOf(CompanyTemplate from);
// The folder of a template company, closed; made on first use (the demo's under a lock, as the crawler's
// test cases run side by side) when the test run has not made it yet.
const std::filesystem::path& templateCompany(CompanyTemplate from);

// A copy of the template in a fresh temporary folder, removed at the end; its session is opened as a host
// opens one (window services, auto-entry), working as the demo's clerk on the demo's fixed day.
class CompanyCopy {
public:
    // The demo company by default: the crawler's own tests take the posted one.
    explicit CompanyCopy(CompanyTemplate from = CompanyTemplate::Demo);
    ~CompanyCopy();
    CompanyCopy(const CompanyCopy&) = delete;
    CompanyCopy& operator=(const CompanyCopy&) = delete;

    const std::filesystem::path& folder() const { return folder_; }
    Date day() const { return dayOf(from_); }
    Session& session() { return *session_; }
    // Another session on the same company, as a second clerk (or the same clerk elsewhere) has it.
    std::unique_ptr<Session> openAnother();
    // Puts the template back in place of what the windows left (closing and reopening the session), or
    // the company as kept().
    void reset();
    // The company as it is now is what reset() puts back, until forget().
    void keep();
    void forget();

private:
    void open();
    const std::filesystem::path& base() const;
    CompanyTemplate from_;
    std::filesystem::path folder_;
    std::filesystem::path kept_;
    std::unique_ptr<Session> session_;
};

// Opens a session on `folder` as the host does, as the demo's clerk on `day`.
void openClerkSession(Session& s, const std::filesystem::path& folder, Date day);

} // namespace tespr::crawler
