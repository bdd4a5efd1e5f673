// A session on a fresh company database in a temporary folder, removed again at the end of the test. Its
// downloads reach this machine only: a window that fetches from a company's default address never goes out.
//   TestCompany c;  c.add(PRSTATE{.StateID = "CA"});  EXPECT_EQ(c.count<PRSTATE>(), 1);
#pragma once

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>

#include "platform/net/Net.h"
#include "platform/runtime/Clock.h"
#include "platform/runtime/Shell.h"
#include "platform/data/Records.h"
#include "platform/session/Session.h"

namespace tespr {

class TestCompany {
public:
    TestCompany() : TestCompany(makeFolder()) {}
    explicit TestCompany(std::filesystem::path folder, bool removeAtEnd = true)
        : folder_(std::move(folder)), remove_(removeAtEnd)
    {
        session_.setClock(clock_);
        // Documents and addresses a window opens are noted, never handed to this machine's desktop opener,
        // and HTTP reaches only this machine.
        session_.setShell(shell_);
        session_.setHttp(makeLoopbackHttp());
        if (int rc = session_.openCompany(folder_))
            throw std::runtime_error("cannot open test company: " + err::text(rc));
    }
    ~TestCompany()
    {
        session_.closeCompany();
        if (remove_) {
            std::error_code ec;
            std::filesystem::remove_all(folder_, ec);
        }
    }
    TestCompany(const TestCompany&) = delete;
    TestCompany& operator=(const TestCompany&) = delete;

    Session& session() { return session_; }
    // The session's clock: 15 January 2025, 9:00, until a test moves it.
    FixedClock& clock() { return *clock_; }
    const std::filesystem::path& folder() const { return folder_; }
    // What the session asked the desktop to open or run, unless the test gave it another shell.
    RecordingShell& shell() { return *shell_; }

    // Adds a row through an alias, so the session's buffers stay as the test left them.
    template <class R>
    R add(const R& r)
    {
        Alias<R> a(session_);
        a = r;
        if (int rc = tespr::add(a))
            throw std::runtime_error("cannot add to " + schemaOf<R>().table + ": " + err::text(rc));
        return static_cast<R&>(a);
    }
    template <class R>
    std::int64_t count() { return records<R>(session_); }

    static std::filesystem::path makeFolder()
    {
        std::string pattern = (std::filesystem::temp_directory_path() / "tespr-company-XXXXXX").string();
        if (!::mkdtemp(pattern.data()))
            throw std::runtime_error("cannot make a temporary folder");
        return pattern;
    }

private:
    std::filesystem::path folder_;
    bool remove_;
    std::shared_ptr<FixedClock> clock_ = std::make_shared<FixedClock>(Date::fromYmd(2025, 1, 15));
    std::shared_ptr<RecordingShell> shell_ = std::make_shared<RecordingShell>();
    Session session_;
};

} // namespace tespr
