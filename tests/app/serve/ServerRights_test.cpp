// The served company's files under the clerks' pay rights, requests refused from their head before their
// body is read, and the seats one user may take.
#include <gtest/gtest.h>

#include <httplib.h>

#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <condition_variable>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <thread>

#include <nlohmann/json.hpp>

#include "app/serve/Server.h"
#include "core/library/Library.h"
#include "platform/data/Records.h"
#include "platform/session/ClerkFiles.h"
#include "platform/session/testing/TestCompany.h"
#include "platform/runtime/Paths.h"
#include "platform/secrets/Secrets.h"
#include "suite/tesdata/USERFILE.h"
#include "tests/app/serve/ServeClients.h"
#include "tests/support/PostedCompany.h"

namespace tespr::serve::rightstest {
namespace {

namespace fs = std::filesystem;
using nlohmann::json;
using namespace std::chrono_literals;
using test::BrowserClerk;

constexpr const char* password = "right horse battery";

class ServerRightsTest : public ::testing::Test {
protected:
    explicit ServerRightsTest(fs::path folder = TestCompany::makeFolder()) : company(std::move(folder)) {}

    void SetUp() override
    {
        LoadOptions load;
        load.currentFolder = processTempFolder();
        loadLibrary(load);
        // NON has no pay right; PAY has them all; CHK prints checks and sees nothing else; AMT sees pay amounts
        // but no rates.
        company.add(USERFILE{.USERID = "NON", .FirstName = "Nora"});
        company.add(USERFILE{.USERID = "PAY", .FirstName = "Paul", .ViewWageRates = 1, .PrintChecks = 1,
                             .ViewPayAmounts = 1, .ViewExecutivePayroll = 1});
        company.add(USERFILE{.USERID = "CHK", .FirstName = "Chet", .PrintChecks = 1});
        company.add(USERFILE{.USERID = "AMT", .FirstName = "Amy", .ViewPayAmounts = 1});
        for (const char* user : {"NON", "PAY", "CHK", "AMT"})
            SecretStore::forCompany(company.folder()).keepUserPassword(user, password);
    }

    void start(const std::function<void(ServeOptions&)>& tweak = {})
    {
        ServeOptions o;
        o.folder = company.folder();
        o.port = 0;
        o.idleTimeout = 60s;
        o.failedSignInDelay = 5ms;
        if (tweak)
            tweak(o);
        port = served.start(std::move(o));
    }

    void TearDown() override { served.stop(); }

    BrowserClerk signedIn(const std::string& user)
    {
        BrowserClerk c(port);
        auto r = c.signIn(user, password);
        EXPECT_TRUE(r && r->status == 200) << user;
        return c;
    }

    bool logs(const std::string& text, int times = 1) { return served.logs(text, times); }

    static std::string query(const std::string& path, const std::string& key, const std::string& value)
    {
        return path + "?" + key + "=" + httplib::detail::encode_query_param(value);
    }

    // The names a folder lists for the clerk (none when it is refused).
    static std::vector<std::string> listed(const BrowserClerk& c, const std::string& dir)
    {
        std::vector<std::string> names;
        auto r = c.get(query("/api/files", "dir", dir));
        if (r && r->status == 200) {
            const json j = json::parse(r->body);
            for (auto& e : j.at("entries"))
                names.push_back(e.at("name"));
        }
        return names;
    }

    void write(const fs::path& relative, const std::string& body = "%PDF-1.4 pay")
    {
        fs::create_directories((company.folder() / relative).parent_path());
        std::ofstream(company.folder() / relative) << body;
    }

    TestCompany company;
    test::RunningServer served;
    int port = 0;
};

// The file API gives a file by the right recorded when a window wrote it for its clerk, whatever the file is
// called or moved to; a file of unrecorded origin only to clerks with the pay right.
TEST_F(ServerRightsTest, FilesGoOnlyToClerksWhoHoldTheRightOfTheWindowThatWroteThem)
{
    Session& s = company.session();
    // Through the platform's writer, as the exports write, under each window's right.
    const auto written = [&](const std::string& relative, std::string_view right) {
        fs::create_directories((company.folder() / relative).parent_path());
        FileRightScope scope(s, right);
        ASSERT_EQ(writeClerkTextFile(s, company.folder() / relative, {"pay 1234.56"}), 0) << relative;
    };
    written("reports/Earnings Detail.txt", viewPayAmountsRight);
    written("reports/typed name.txt", viewPayAmountsRight);
    written("checks/Paychecks.txt", printChecksRight);
    written("proof/listing.txt", viewWageRatesRight);
    written("notes/readme.txt", "");
    written("Printed/blank form.txt", "");
    written("notes/moved.txt", viewPayAmountsRight);
    written("notes/edited.txt", "");
    // A rename and a hard link keep the record; a rewrite in place by another writer loses it.
    fs::rename(company.folder() / "notes/moved.txt", company.folder() / "notes/harmless.txt");
    fs::create_hard_link(company.folder() / "reports/Earnings Detail.txt", company.folder() / "notes/link.txt");
    std::ofstream(company.folder() / "notes/edited.txt", std::ios::app) << "more pay";
    write("notes/unrecorded.txt", "pay 1234.56");
    write("notes/readme.pdf", "pay 1234.56");   // a harmless name of unrecorded origin

    struct Kind {
        const char* path;
        bool non, chk, amt, pay;   // who gets it: no right, checks only, pay amounts only, every right
    } kinds[] = {
        {"reports/Earnings Detail.txt", false, false, true, true},
        {"reports/typed name.txt", false, false, true, true},
        {"checks/Paychecks.txt", false, true, false, true},
        {"proof/listing.txt", false, false, false, true},
        {"notes/readme.txt", true, true, true, true},
        {"Printed/blank form.txt", false, false, true, true},   // a folder of pay documents alone
        {"notes/harmless.txt", false, false, true, true},
        {"notes/link.txt", false, false, true, true},
        {"notes/edited.txt", false, false, true, true},
        {"notes/unrecorded.txt", false, false, true, true},
        {"notes/readme.pdf", false, false, true, true},
    };
    start();
    std::map<std::string, BrowserClerk> clerks;
    for (const char* user : {"NON", "CHK", "AMT", "PAY"})
        clerks.emplace(user, signedIn(user));

    for (auto& k : kinds) {
        const fs::path path(k.path);
        const std::string dir = path.parent_path().generic_string(), name = path.filename().string();
        for (auto& [user, may] : {std::pair{"NON", k.non}, {"CHK", k.chk}, {"AMT", k.amt}, {"PAY", k.pay}}) {
            SCOPED_TRACE(std::string(user) + " " + k.path);
            const BrowserClerk& c = clerks.at(user);
            auto r = c.get(query("/api/files/download", "path", k.path));
            ASSERT_TRUE(r);
            EXPECT_EQ(r->status, may ? 200 : 404);   // refused as what is not there
            EXPECT_EQ(r->body.starts_with("pay 1234.56"), may);
            auto names = listed(c, dir);
            EXPECT_EQ(std::find(names.begin(), names.end(), name) != names.end(), may);
        }
    }
    // Folders of pay documents alone are neither listed nor opened for a clerk without the right.
    const BrowserClerk& non = clerks.at("NON");
    for (const char* folder : {"Printed"}) {
        auto top = listed(non, "");
        EXPECT_EQ(std::find(top.begin(), top.end(), folder), top.end()) << folder;
        EXPECT_EQ(non.get(query("/api/files", "dir", folder))->status, 404) << folder;
        EXPECT_EQ(clerks.at("PAY").get(query("/api/files", "dir", folder))->status, 200) << folder;
    }

    // Nor may such a clerk put a file in a pay document's place, under whatever name it lies.
    const auto upload = [&](const BrowserClerk& c, const std::string& dir, const std::string& name) {
        return c.client().Post(("/api/files/upload?dir=" + dir + "&name=" + httplib::detail::encode_query_param(name)).c_str(),
                               {{"Cookie", "tespr_session=" + c.cookie}, {"Origin", c.origin()},
                                {"X-CSRF-Token", c.csrf}},
                               "forged", "application/octet-stream");
    };
    for (const char* name : {"harmless.txt", "unrecorded.txt"}) {
        auto up = upload(non, "notes", name);
        ASSERT_TRUE(up);
        EXPECT_EQ(up->status, 403) << name;
        std::ifstream kept(company.folder() / "notes" / name);
        EXPECT_TRUE(std::string(std::istreambuf_iterator<char>(kept), {}).starts_with("pay 1234.56")) << name;
    }
    // Her own upload over a file every clerk may have, or under a new name, stays hers to open.
    for (const char* name : {"readme.txt", "mine.txt"}) {
        auto up = upload(non, "notes", name);
        ASSERT_TRUE(up);
        EXPECT_EQ(up->status, 201) << name;
        EXPECT_EQ(non.get(query("/api/files/download", "path", std::string("notes/") + name))->body, "forged") << name;
    }
}

// The pay documents the real windows wrote in the posted company: the proof listing, and the check and
// voucher PDFs the check runs filed on their checks.
class ServerPostedRightsTest : public ServerRightsTest {
protected:
    ServerPostedRightsTest() : ServerRightsTest(testing::posted::copyOfPostedCompany()) {}

    // Every file the clerk is shown, walking down from the folder's top.
    std::vector<std::string> walk(const BrowserClerk& c, const std::string& dir = "")
    {
        std::vector<std::string> out;
        auto r = c.get(query("/api/files", "dir", dir));
        if (!r || r->status != 200)
            return out;
        const json j = json::parse(r->body);
        for (auto& e : j.at("entries")) {
            const std::string path = (dir.empty() ? "" : dir + "/") + e.at("name").get<std::string>();
            if (e.at("dir") == true) {
                auto below = walk(c, path);
                out.insert(out.end(), below.begin(), below.end());
            } else {
                out.push_back(path);
            }
        }
        return out;
    }
};

TEST_F(ServerPostedRightsTest, NoPdfTheWindowsWroteGoesToAClerkWithoutPayRights)
{
    start();
    BrowserClerk pay = signedIn("PAY"), non = signedIn("NON");
    std::vector<std::string> pdfs;
    for (auto& path : walk(pay))
        if (path.ends_with(".pdf"))
            pdfs.push_back(path);
    ASSERT_NE(std::find(pdfs.begin(), pdfs.end(), "Timesheet Proof Listing.pdf"), pdfs.end());
    ASSERT_GE(std::count_if(pdfs.begin(), pdfs.end(), [](auto& p) { return p.starts_with("Attachments/"); }), 4)
        << "the checks and vouchers of both runs";
    for (auto& path : pdfs) {
        SCOPED_TRACE(path);
        auto mine = pay.get(query("/api/files/download", "path", path));
        ASSERT_TRUE(mine);
        EXPECT_EQ(mine->status, 200);
        EXPECT_TRUE(mine->body.starts_with("%PDF"));
        EXPECT_EQ(non.get(query("/api/files/download", "path", path))->status, 404);
    }
    for (auto& path : walk(non))
        EXPECT_FALSE(path.ends_with(".pdf")) << path;
}

TEST_F(ServerRightsTest, ARightTakenAwayHoldsAtTheNextRequest)
{
    write("Payroll Check Register.pdf");
    start();
    BrowserClerk amy = signedIn("AMT");
    const std::string register_ = query("/api/files/download", "path", "Payroll Check Register.pdf");
    ASSERT_EQ(amy.get(register_)->status, 200);
    Alias<USERFILE> user(company.session());
    user.USERID = "AMT";
    ASSERT_EQ(get(user, USR::KEYUSERID), err::None);
    user.ViewPayAmounts = 0;
    ASSERT_EQ(put(user), err::None);
    EXPECT_EQ(amy.get(register_)->status, 404);
}

// Bytes pushed at a connection until the server ends it; the server reads none of a refused body, so no
// more than what the sockets' buffers hold gets through.
std::size_t pushUntilRefused(int fd, std::size_t most)
{
    timeval guard{20, 0};   // against a hang, not a measure
    ::setsockopt(fd, SOL_SOCKET, SO_SNDTIMEO, &guard, sizeof guard);
    const std::string piece(1 << 20, 'x');
    std::size_t sent = 0;
    while (sent < most) {
        ssize_t n = ::send(fd, piece.data(), std::min(piece.size(), most - sent), MSG_NOSIGNAL);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            break;
        sent += static_cast<std::size_t>(n);
    }
    return sent;
}

TEST_F(ServerRightsTest, ABodyWithoutASessionAndItsTokenIsRefusedFromItsHeadUnread)
{
    // A short grace after the refusal, so the refused connections end soon.
    start([](ServeOptions& o) { o.headerTimeout = 300ms; });
    BrowserClerk non = signedIn("NON");
    fs::create_directories(company.folder() / "exports");
    constexpr std::size_t upload = 45u << 20;
    const std::string origin = "http://127.0.0.1:" + std::to_string(port);
    const auto head = [&](const std::string& target, const std::string& headers) {
        return "POST " + target + " HTTP/1.1\r\nHost: 127.0.0.1:" + std::to_string(port) + "\r\nOrigin: " + origin +
               "\r\nContent-Type: application/octet-stream\r\nContent-Length: " + std::to_string(upload) + "\r\n" +
               headers + "\r\n";
    };
    struct Case {
        const char* what;
        std::string head;
        int status;
    } cases[] = {
        {"no session", head("/api/files/upload?dir=exports&name=big.bin", ""), 401},
        {"a session that does not exist",
         head("/api/files/upload?dir=exports&name=big.bin",
              "Cookie: tespr_session=" + std::string(64, 'a') + "\r\nX-CSRF-Token: " + non.csrf + "\r\n"),
         401},
        {"the session without its token",
         head("/api/files/upload?dir=exports&name=big.bin", "Cookie: tespr_session=" + non.cookie + "\r\n"), 403},
        {"a clerk's upload over a pay document",
         head("/api/files/upload?dir=Printed&name=Check.pdf",
              "Cookie: tespr_session=" + non.cookie + "\r\nX-CSRF-Token: " + non.csrf + "\r\n"),
         403},
        {"an action without a session", head("/api/action", ""), 401},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.what);
        int fd = test::connectFrom("127.0.0.1", port);
        ASSERT_GE(fd, 0);
        ASSERT_TRUE(test::sendAll(fd, c.head));
        // The answer comes before any of the body is sent.
        EXPECT_EQ(test::statusOf(test::readUntil(fd, "\r\n\r\n")), c.status);
        const std::size_t pushed = pushUntilRefused(fd, upload);
        EXPECT_LT(pushed, upload / 3) << "the server went on reading the body";
        ::close(fd);
    }
    EXPECT_FALSE(fs::exists(company.folder() / "exports" / "big.bin"));
    // Signing in needs no session, and the clerk's own upload is read.
    EXPECT_EQ(BrowserClerk(port).signIn("PAY", password)->status, 200);
    auto up = non.client().Post("/api/files/upload?dir=exports&name=small.bin",
                                {{"Cookie", "tespr_session=" + non.cookie}, {"Origin", origin},
                                 {"X-CSRF-Token", non.csrf}},
                                std::string(3 << 20, 'y'), "application/octet-stream");
    ASSERT_TRUE(up);
    EXPECT_EQ(up->status, 201);
    EXPECT_EQ(fs::file_size(company.folder() / "exports" / "small.bin"), 3u << 20);
}

TEST_F(ServerRightsTest, OneUserTakesNoMoreSeatsThanAllowedAndSignOutFreesOneAtOnce)
{
    start([](ServeOptions& o) { o.maxPerUser = 2; });
    BrowserClerk first = signedIn("PAY"), second = signedIn("PAY");
    BrowserClerk third(port);
    auto refused = third.signIn("PAY", password);
    ASSERT_TRUE(refused);
    EXPECT_EQ(refused->status, 503);
    EXPECT_NE(refused->body.find("PAY is signed in as many times as one user may be (2)"), std::string::npos)
        << refused->body;
    EXPECT_FALSE(refused->has_header("Set-Cookie"));
    // Another user is not held back by PAY's seats.
    EXPECT_EQ(BrowserClerk(port).signIn("NON", password)->status, 200);
    // Signing out frees the seat at once.
    ASSERT_EQ(first.post("/api/signout", json::object())->status, 200);
    EXPECT_EQ(third.signIn("PAY", password)->status, 200);
    EXPECT_EQ(BrowserClerk(port).signIn("PAY", password)->status, 503);
    EXPECT_EQ(second.get("/api/session")->status, 200);
}

TEST_F(ServerRightsTest, IdleSessionsGiveBackTheirSeats)
{
    start([](ServeOptions& o) {
        o.maxPerUser = 1;
        o.idleTimeout = 200ms;
    });
    BrowserClerk first = signedIn("PAY");
    ASSERT_TRUE(logs("signed out after the idle time"));
    EXPECT_EQ(first.get("/api/session")->status, 401);
    EXPECT_EQ(BrowserClerk(port).signIn("PAY", password)->status, 200);
}

} // namespace
} // namespace tespr::serve::rightstest
