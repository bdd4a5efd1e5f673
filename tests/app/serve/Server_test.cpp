// The web server over loopback: a real httplib client signs in, opens a window from the menu, follows the
// event stream and acts on the window, as a browser would.
#include <gtest/gtest.h>

#include <httplib.h>

#include <sys/socket.h>
#include <unistd.h>

#include <condition_variable>
#include <filesystem>
#include <fstream>
#include <map>
#include <mutex>
#include <regex>
#include <thread>

#include <nlohmann/json.hpp>

#include "app/serve/Menu.h"
#include "app/serve/Server.h"
#include "core/library/Library.h"
#include "platform/runtime/FileOrigins.h"
#include "platform/session/testing/TestCompany.h"
#include "platform/runtime/Paths.h"
#include "platform/secrets/Secrets.h"
#include "suite/tesdata/PRSTATE.h"
#include "suite/tesdata/USERFILE.h"
#include "tests/app/serve/ServeClients.h"
#include "tests/platform/report/TestFiles.h"

namespace tespr::serve {
namespace {

namespace fs = std::filesystem;
using nlohmann::json;
using namespace std::chrono_literals;

constexpr const char* password = "right horse battery";

class ServerTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        LoadOptions load;
        load.currentFolder = processTempFolder();
        loadLibrary(load);
        company.add(USERFILE{.USERID = "ANN", .FirstName = "Ann"});
        SecretStore::forCompany(company.folder()).keepUserPassword("ANN", password);
    }

    void start(std::chrono::milliseconds idle = 60s, const std::function<void(ServeOptions&)>& tweak = {})
    {
        ServeOptions o;
        o.folder = company.folder();
        o.web = TESPR_WEB_DIR;
        o.port = 0;
        o.idleTimeout = idle;
        o.failedSignInDelay = 5ms;
        if (tweak)
            tweak(o);
        port = served.start(std::move(o));
    }

    void TearDown() override { served.stop(); }

    std::string origin() const { return "http://127.0.0.1:" + std::to_string(port); }

    httplib::Client client() const
    {
        httplib::Client c("127.0.0.1", port);
        c.set_read_timeout(5s);
        return c;
    }

    httplib::Result signIn(const std::string& user, const std::string& pw)
    {
        return client().Post("/api/signin", {{"Origin", origin()}},
                             json{{"user", user}, {"password", pw}}.dump(), "application/json");
    }

    // Signs ANN in; keeps the cookie and the token.
    void signInAnn()
    {
        auto r = signIn("ANN", password);
        ASSERT_TRUE(r);
        ASSERT_EQ(r->status, 200);
        std::smatch m;
        const std::string setCookie = r->get_header_value("Set-Cookie");
        ASSERT_TRUE(std::regex_search(setCookie, m, std::regex("^tespr_session=([0-9a-f]{64});")));
        sessionId = m[1];
        csrf = json::parse(r->body).at("csrf").get<std::string>();
    }

    httplib::Headers asClerk() const
    {
        return {{"Cookie", "tespr_session=" + sessionId}, {"Origin", origin()}, {"X-CSRF-Token", csrf}};
    }

    httplib::Result post(const std::string& path, const json& body)
    {
        return client().Post(path.c_str(), asClerk(), body.dump(), "application/json");
    }

    httplib::Result get(const std::string& path) const
    {
        return client().Get(path.c_str(), {{"Cookie", "tespr_session=" + sessionId}});
    }

    httplib::Result answer(const json& e, const json& fields)
    {
        json a = fields;
        a["question"] = e["question"]["id"];
        return post("/api/action", {{"seen", e["number"]}, {"answer", a}});
    }

    // Follows the event stream; `onState` gets each state as the browser would hold it (whole windows
    // kept, diffs only noted) and returns false to stop.
    void follow(const std::function<bool(const json& event, const json& order)>& onState)
    {
        std::string buffer;
        auto c = client();
        c.Get("/api/events", {{"Cookie", "tespr_session=" + sessionId}}, [&](const char* data, std::size_t n) {
            buffer.append(data, n);
            for (std::size_t end; (end = buffer.find("\n\n")) != std::string::npos;) {
                std::string block = buffer.substr(0, end);
                buffer.erase(0, end + 2);
                auto at = block.find("data: ");
                if (at == std::string::npos)
                    continue;
                json e = json::parse(block.substr(at + 6));
                if (!onState(e, e.at("order")))
                    return false;
            }
            return true;
        });
    }

    TestCompany company;
    test::RunningServer served;
    int port = 0;
    std::string sessionId, csrf;
};

TEST_F(ServerTest, AWrongPasswordOrUserIsRefusedAndStartsNoSession)
{
    start();
    for (auto [user, pw] : {std::pair{"ANN", "wrong horse"}, {"BOB", password}, {"ANN", ""}}) {
        auto r = signIn(user, pw);
        ASSERT_TRUE(r);
        EXPECT_EQ(r->status, 401) << user;
        EXPECT_FALSE(r->has_header("Set-Cookie")) << user;
    }
    auto r = client().Get("/api/session");
    ASSERT_TRUE(r);
    EXPECT_EQ(r->status, 401);
}

TEST_F(ServerTest, TheRightPasswordGivesAStrictHttpOnlyCookieAndThePageAStrictPolicy)
{
    start();
    signInAnn();
    auto first = signIn("ANN", password);
    ASSERT_TRUE(first);
    const std::string setCookie = first->get_header_value("Set-Cookie");
    EXPECT_NE(setCookie.find("; HttpOnly"), std::string::npos);
    EXPECT_NE(setCookie.find("; SameSite=Strict"), std::string::npos);
    EXPECT_EQ(setCookie.find("Secure"), std::string::npos) << "no TLS here";
    EXPECT_EQ(setCookie.find(sessionId), std::string::npos) << "each sign-in gets a session of its own";

    auto r = client().Get("/api/session", {{"Cookie", "tespr_session=" + sessionId}});
    ASSERT_TRUE(r);
    ASSERT_EQ(r->status, 200);
    EXPECT_EQ(json::parse(r->body).at("user"), "ANN");
    EXPECT_EQ(json::parse(r->body).at("csrf"), csrf);

    auto page = client().Get("/");
    ASSERT_TRUE(page);
    ASSERT_EQ(page->status, 200);
    const std::string csp = page->get_header_value("Content-Security-Policy");
    EXPECT_NE(csp.find("script-src 'self'"), std::string::npos);
    EXPECT_NE(csp.find("frame-ancestors 'none'"), std::string::npos);
    EXPECT_EQ(csp.find("unsafe-inline"), std::string::npos);
    EXPECT_EQ(page->body.find("<script>"), std::string::npos) << "the page has no inline script";
}

TEST_F(ServerTest, APostNeedsTheSessionTokenAndTheSameOrigin)
{
    start();
    signInAnn();
    struct Case {
        const char* what;
        std::optional<std::string> token, from;
        int status;
    } cases[] = {
        {"all right (nothing to cancel)", csrf, origin(), 409},
        {"no token", std::nullopt, origin(), 403},
        {"another session's token", std::string(64, '0'), origin(), 403},
        {"another origin", csrf, std::string("http://evil.example"), 403},
        {"no origin", csrf, std::nullopt, 403},
    };
    for (auto& c : cases) {
        httplib::Headers h = {{"Cookie", "tespr_session=" + sessionId}};
        if (c.token)
            h.emplace("X-CSRF-Token", *c.token);
        if (c.from)
            h.emplace("Origin", *c.from);
        auto r = client().Post("/api/cancel", h, "{}", "application/json");
        ASSERT_TRUE(r);
        EXPECT_EQ(r->status, c.status) << c.what;
    }
    // A sign-in from another origin is refused too, before the password is looked at.
    auto r = client().Post("/api/signin", {{"Origin", "http://evil.example"}},
                           json{{"user", "ANN"}, {"password", password}}.dump(), "application/json");
    ASSERT_TRUE(r);
    EXPECT_EQ(r->status, 403);
}

TEST_F(ServerTest, AHostThatIsNotTheServedNameIsRefused)
{
    start();
    const std::string p = ":" + std::to_string(port);
    for (auto [host, status] : {std::pair{"127.0.0.1" + p, 200}, {"localhost" + p, 200}, {"evil.example" + p, 421},
                                {"127.0.0.1:1", 421}, {std::string("127.0.0.1"), 421}}) {
        auto r = client().Get("/", {{"Host", host}});
        ASSERT_TRUE(r);
        EXPECT_EQ(r->status, status) << host;
    }
}

TEST(ServerOptions, AnAddressOffLoopbackNeedsTls)
{
    for (const char* host : {"0.0.0.0", "192.168.1.10", "::"}) {
        ServeOptions o;
        o.folder = processTempFolder();
        o.host = host;
        EXPECT_THROW(Server{o}, std::invalid_argument) << host;
    }
    std::string host;
    int port = 0;
    EXPECT_TRUE(parseListen("[::1]:8443", host, port));
    EXPECT_EQ(host, "::1");
    EXPECT_EQ(port, 8443);
    EXPECT_TRUE(isLoopback(host));
    EXPECT_TRUE(isLoopback("127.0.0.2"));
    EXPECT_FALSE(isLoopback("128.0.0.1"));
    for (const char* bad : {"127.0.0.1", "127.0.0.1:", ":80", "127.0.0.1:99999", "::1:80"})
        EXPECT_FALSE(parseListen(bad, host, port)) << bad;
}

TEST_F(ServerTest, AClerkOpensTwoWindowsFromTheMenuSwitchesBetweenThemAndClosesThemThroughNumberedActions)
{
    start();
    signInAnn();
    auto menu = client().Get("/api/menu", {{"Cookie", "tespr_session=" + sessionId}});
    ASSERT_TRUE(menu);
    ASSERT_EQ(menu->status, 200);
    for (const char* item : {"BROWSEPRSTATE@F", "BROWSEPREMP@F", "BROWSEPRBATCH@F"})
        EXPECT_NE(menu->body.find(item), std::string::npos) << item;
    EXPECT_NE(menu->body.find(R"("group":"Reports")"), std::string::npos) << "the menu has no Reports heading";
    auto notOnMenu = post("/api/open", {{"export", "TESPR:KILL@F"}});
    ASSERT_TRUE(notOnMenu);
    EXPECT_EQ(notOnMenu->status, 404);

    auto open = post("/api/open", {{"export", "BROWSEPRSTATE@F"}});
    ASSERT_TRUE(open);
    ASSERT_EQ(open->status, 202);

    bool whole = false, secondOpened = false, focused = false, closed = false;
    std::map<int, int> deskOf;      // window -> desk, as the page keeps them
    int first = 0;
    follow([&](const json& e, const json& order) {
        if (e["kind"] == "state")
            whole = true;
        for (auto& w : e["windows"])
            if (w.contains("snapshot") && w["snapshot"]["procedure"] == "BrowsePRState") {
                EXPECT_EQ(w["snapshot"]["caption"], "State Setup");
                deskOf[w["id"].get<int>()] = w["desk"].get<int>();
            }
        if (!secondOpened && deskOf.size() == 1) {
            // The first stays open while the clerk opens another beside it.
            secondOpened = true;
            first = deskOf.begin()->first;
            auto again = post("/api/open", {{"export", "BROWSEPRSTATE@F"}});
            EXPECT_EQ(again ? again->status : 0, 202) << "several windows at once";
            return true;
        }
        if (!focused && order.size() == 2) {
            EXPECT_EQ(deskOf.size(), 2u);
            EXPECT_NE(deskOf.begin()->second, deskOf.rbegin()->second) << "each on a desk of its own";
            EXPECT_NE(order.back().get<int>(), first) << "the window opened last is in front";
            focused = true;
            auto r = post("/api/focus", {{"window", first}});
            EXPECT_EQ(r ? r->status : 0, 202);
            return true;
        }
        if (focused && order.size() == 2 && order.back().get<int>() == first) {
            // The one in front now is closed first, then the other.
            for (int id : {first, order.front().get<int>()}) {
                auto r = post("/api/action", {{"seen", e["number"]},
                                              {"window", id},
                                              {"event", {{"kind", "Accepted"}, {"control", "?Close"}}}});
                EXPECT_EQ(r ? r->status : 0, 202);
            }
            return true;
        }
        closed = focused && order.empty();
        return !closed;
    });
    EXPECT_TRUE(whole);
    EXPECT_TRUE(focused);
    EXPECT_TRUE(closed);
    auto missing = post("/api/focus", {{"window", first}});
    EXPECT_EQ(missing ? missing->status : 0, 404);
    auto bad = post("/api/action", {{"seen", 1}, {"window", 1}, {"event", {{"kind", "Sideways"}}}});
    ASSERT_TRUE(bad);
    EXPECT_EQ(bad->status, 400);
}

// A page opened during a sign-in (each addState follows a stream of its own, as a page reloaded does) starts
// from the state as it is, never from the windows and questions of before it came, whose ids are no longer
// answered: the list and its form opened a second time save as they did the first time.
TEST_F(ServerTest, AWindowOpenedAgainInOneSignInOnAPageOpenedSinceWorksAsTheFirstTime)
{
    start();
    test::BrowserClerk clerk(port);
    ASSERT_EQ(clerk.signIn("ANN", password)->status, 200);
    ASSERT_EQ(clerk.addState("TX"), "");
    ASSERT_EQ(company.count<PRSTATE>(), 1);
    json first;
    clerk.follow([&](const json& e) {
        first = e;
        return false;
    });
    EXPECT_EQ(first["kind"], "state");
    EXPECT_GT(first["number"].get<std::uint64_t>(), 0u) << "the session's first state, with what followed it to come";
    EXPECT_TRUE(first["windows"].empty());
    EXPECT_EQ(clerk.addState("NV"), "");
    EXPECT_EQ(company.count<PRSTATE>(), 2) << "the second list's form did not save";
}

TEST_F(ServerTest, AClerkWithoutAPasswordIsRefusedAndTheLogSaysWhatToDo)
{
    company.add(USERFILE{.USERID = "DEM", .FirstName = "Demo"});
    start();
    auto r = signIn("DEM", "anything");
    ASSERT_TRUE(r);
    EXPECT_EQ(r->status, 401);
    auto wrong = signIn("ANN", "wrong");
    ASSERT_TRUE(wrong);
    EXPECT_EQ(wrong->status, 401);
    EXPECT_EQ(r->body, wrong->body) << "the page does not learn who has a password";
    const std::string log = served.log();
    EXPECT_NE(log.find("DEM has no password yet (tespr passwd DEM in the company folder sets one)"), std::string::npos) << log;
    EXPECT_EQ(log.find("ANN has no password"), std::string::npos);
}

TEST_F(ServerTest, SignOutClosesTheWindowsAndEndsTheSessionWithoutSecretsInTheLog)
{
    start();
    signIn("ANN", "wrong horse");
    signInAnn();
    ASSERT_EQ(post("/api/open", {{"export", "BROWSEPRSTATE@F"}})->status, 202);
    bool shown = false, signedOut = false;
    follow([&](const json& e, const json& order) {
        if (!shown && !order.empty()) {
            shown = true;
            auto r = post("/api/signout", json::object());
            EXPECT_EQ(r ? r->status : 0, 200);
            EXPECT_NE(r->get_header_value("Set-Cookie").find("Max-Age=0"), std::string::npos);
        }
        signedOut = e["signedOut"] == true && order.empty();
        return !signedOut;
    });
    EXPECT_TRUE(shown);
    EXPECT_TRUE(signedOut);
    auto r = client().Get("/api/session", {{"Cookie", "tespr_session=" + sessionId}});
    ASSERT_TRUE(r);
    EXPECT_EQ(r->status, 401);

    const std::string log = served.log();
    EXPECT_NE(log.find("clerk ANN signed in"), std::string::npos) << log;
    EXPECT_NE(log.find("clerk ANN signed out"), std::string::npos) << log;
    for (const std::string& secret : {std::string(password), std::string("wrong horse"), sessionId, csrf})
        EXPECT_EQ(log.find(secret), std::string::npos) << secret;
}

TEST_F(ServerTest, AnIdleSessionEnds)
{
    start(300ms);
    signInAnn();
    // Waits for the sweep that ends it, however late a loaded machine runs it.
    EXPECT_TRUE(served.logs("signed out after the idle time")) << served.log();
    auto r = client().Get("/api/session", {{"Cookie", "tespr_session=" + sessionId}});
    ASSERT_TRUE(r);
    EXPECT_EQ(r->status, 401);
}

} // namespace
} // namespace tespr::serve

namespace tespr::serve {
namespace {

// The clerk folders the server made in this process's private folder.
int clerkFolders()
{
    int n = 0;
    for (auto& e : fs::directory_iterator(processTempFolder()))
        n += e.path().filename().string().starts_with("clerk-");
    return n;
}

std::uint32_t bigEndian(const std::string& b, std::size_t at)
{
    return std::uint32_t(std::uint8_t(b[at])) << 24 | std::uint32_t(std::uint8_t(b[at + 1])) << 16 |
           std::uint32_t(std::uint8_t(b[at + 2])) << 8 | std::uint8_t(b[at + 3]);
}

TEST_F(ServerTest, ThePreviewersPdfButtonOffersThePdfToItsClerkAlone)
{
    company.add(PRSTATE{.StateID = "CA", .StateName = "California"});
    start();
    signInAnn();
    ASSERT_EQ(post("/api/open", {{"export", "STATELISTING"}})->status, 202);

    json download;
    std::vector<std::string> asked;
    follow([&](const json& e, const json&) {
        const json& q = e["question"];
        if (q.is_object() && (asked.empty() || asked.back() != q["kind"].get<std::string>() + std::to_string(q["id"].get<int>()))) {
            asked.push_back(q["kind"].get<std::string>() + std::to_string(q["id"].get<int>()));
            if (q["kind"] == "Preview") {
                EXPECT_EQ(q["choices"], json({"Export This Report", "Generate PDF File", "Email Report (pdf)"}));
                EXPECT_EQ(answer(e, {{"choice", 3}})->status, 202);
            } else if (q["kind"] == "File") {
                EXPECT_EQ(q["title"], "PDF File Name and Location");
                EXPECT_EQ(answer(e, {{"text", "States.pdf"}})->status, 202);
            } else if (q["kind"] == "Message") {
                EXPECT_EQ(answer(e, {{"choice", q["text"] == "Do you wish to PREVIEW this Report?" ? 1 : 2}})->status, 202);
            }
        }
        if (!e["downloads"].empty()) {
            download = e["downloads"].back();
            return false;
        }
        return true;
    });
    ASSERT_TRUE(download.is_object());
    EXPECT_EQ(download["name"], "States.pdf");
    const std::string id = download["id"];
    auto pdf = get("/api/download/" + id);
    ASSERT_TRUE(pdf);
    ASSERT_EQ(pdf->status, 200);
    report::test::ScratchDir scratch;
    std::ofstream(scratch.file("got.pdf"), std::ios::binary) << pdf->body;
    EXPECT_NE(report::test::run({"pdftotext", scratch.file("got.pdf"), "-"}).out.find("California"), std::string::npos);
    // The file the clerk chose is in the company folder, and stays there whatever becomes of the download.
    EXPECT_TRUE(fs::exists(company.folder() / "States.pdf"));
    signInAnn();
    EXPECT_EQ(get("/api/download/" + id)->status, 404) << "another session does not get it";
}

TEST_F(ServerTest, TheStateListingIsPreviewedAsPngPagesAndPrintedAsAPdfOnlyItsClerkTakes)
{
    company.add(PRSTATE{.StateID = "CA", .StateName = "California"});
    company.add(PRSTATE{.StateID = "NV", .StateName = "Nevada"});
    start();
    signInAnn();
    ASSERT_EQ(post("/api/open", {{"export", "STATELISTING"}})->status, 202);

    bool asked = false;
    int previewId = 0;
    json download;
    follow([&](const json& e, const json&) {
        // Whatever the state carries, no path of the server's is in it.
        const std::string dumped = e.dump();
        EXPECT_EQ(dumped.find(processTempFolder().string()), std::string::npos) << dumped;
        EXPECT_EQ(dumped.find(company.folder().string()), std::string::npos) << dumped;
        const json& q = e["question"];
        if (q.is_object() && q["kind"] == "Message" && !asked) {
            asked = true;
            EXPECT_EQ(q["text"], "Do you wish to PREVIEW this Report?");
            EXPECT_EQ(answer(e, {{"choice", 1}})->status, 202);
        } else if (q.is_object() && q["kind"] == "Preview" && previewId == 0) {
            previewId = q["id"].get<int>();
            EXPECT_EQ(q["pageCount"], 1);
            const std::string page = "/api/preview/" + std::to_string(previewId) + "/";
            auto png = get(page + "1");
            EXPECT_EQ(png ? png->status : 0, 200);
            if (png && png->status == 200) {
                EXPECT_EQ(png->get_header_value("Content-Type"), "image/png");
                EXPECT_EQ(png->body.substr(0, 8), "\x89PNG\r\n\x1a\n");
                // A letter page at 96 dots an inch.
                EXPECT_EQ(png->body.size() > 24 ? bigEndian(png->body, 16) : 0, 816u);
                EXPECT_EQ(png->body.size() > 24 ? bigEndian(png->body, 20) : 0, 1056u);
            }
            for (const std::string& missing : {page + "0", page + "2", "/api/preview/" + std::to_string(previewId + 1) + "/1"})
                EXPECT_EQ(get(missing)->status, 404) << missing;
            EXPECT_EQ(client().Get(page + "1")->status, 401) << "not without the session";
            EXPECT_EQ(answer(e, {{"choice", 1}})->status, 202);
        }
        if (!e["downloads"].empty()) {
            download = e["downloads"].back();
            return false;
        }
        return true;
    });
    ASSERT_TRUE(asked);
    ASSERT_NE(previewId, 0);
    ASSERT_TRUE(download.is_object());
    EXPECT_EQ(download["name"], "State Tax Setup.pdf");
    const std::string id = download["id"];
    EXPECT_TRUE(std::regex_match(id, std::regex("[0-9a-f]{32}"))) << id;
    EXPECT_EQ(get("/api/preview/" + std::to_string(previewId) + "/1")->status, 404) << "the preview is closed";

    auto pdf = get("/api/download/" + id);
    ASSERT_TRUE(pdf);
    ASSERT_EQ(pdf->status, 200);
    EXPECT_EQ(pdf->get_header_value("Content-Type"), "application/pdf");
    EXPECT_EQ(pdf->get_header_value("Content-Disposition").rfind("attachment; filename=\"State Tax Setup.pdf\"", 0), 0u);
    EXPECT_EQ(pdf->body.substr(0, 5), "%PDF-");
    report::test::ScratchDir scratch;
    std::ofstream(scratch.file("got.pdf"), std::ios::binary) << pdf->body;
    auto text = report::test::run({"pdftotext", "-layout", scratch.file("got.pdf"), "-"});
    EXPECT_NE(text.out.find("California"), std::string::npos) << text.out;
    EXPECT_NE(text.out.find("Nevada"), std::string::npos) << text.out;

    // Another session, of the same clerk even, does not get it; nor does a request without one.
    const std::string mine = sessionId, token = csrf;
    signInAnn();
    EXPECT_EQ(get("/api/download/" + id)->status, 404);
    EXPECT_EQ(client().Get("/api/download/" + id)->status, 401);
    sessionId = mine;
    csrf = token;
    EXPECT_EQ(clerkFolders(), 2);
    ASSERT_EQ(post("/api/signout", json::object())->status, 200);
    EXPECT_EQ(get("/api/download/" + id)->status, 401);
    EXPECT_EQ(clerkFolders(), 1) << "the signed-out clerk's files are gone";
    const std::string log = served.log();
    EXPECT_EQ(log.find(id), std::string::npos) << log;
}

class ServerFilesTest : public ServerTest {
protected:
    void SetUp() override
    {
        ServerTest::SetUp();
        root = company.folder();
        fs::create_directories(root / "exports" / "old");
        std::ofstream(root / "exports" / "w2.txt") << "wages";
        std::ofstream(root / "readme.txt") << "hello";
        // Written as by a window whose files every clerk may have; a file of unrecorded origin needs the pay right.
        for (const char* file : {"exports/w2.txt", "readme.txt"})
            ASSERT_TRUE(recordFileOrigin(root, root / file, ""));
        fs::create_directory_symlink("/etc", root / "etc");
        fs::create_symlink("/etc/hostname", root / "host");
        fs::create_directory_symlink(root / "keys", root / "vault");
        fs::create_symlink(root / "company.db", root / "data.db");
        ASSERT_TRUE(fs::exists(root / "keys"));
        ASSERT_TRUE(fs::exists(root / "secrets.db"));
        start();
        signInAnn();
    }

    httplib::Result upload(const std::string& dir, const std::string& name, const std::string& body,
                           const httplib::Headers& headers)
    {
        return client().Post(("/api/files/upload?dir=" + httplib::detail::encode_query_param(dir) +
                              "&name=" + httplib::detail::encode_query_param(name)).c_str(),
                             headers, body, "application/octet-stream");
    }

    std::string query(const std::string& path, const std::string& key, const std::string& value)
    {
        return path + "?" + key + "=" + httplib::detail::encode_query_param(value);
    }

    fs::path root;
};

TEST_F(ServerFilesTest, TheCompanyFolderIsListedWithoutTheStoresFilesOrLinksLeadingOut)
{
    auto r = get("/api/files");
    ASSERT_TRUE(r);
    ASSERT_EQ(r->status, 200);
    json j = json::parse(r->body);
    EXPECT_EQ(j["dir"], "");
    std::vector<std::string> names;
    for (auto& e : j["entries"])
        names.push_back(e["name"].get<std::string>() + (e["dir"] == true ? "/" : ""));
    // Folders first; the store's files, hidden files and links leading out or to them are not listed.
    ASSERT_FALSE(names.empty());
    EXPECT_EQ(names[0], "exports/") << r->body;
    EXPECT_NE(std::find(names.begin(), names.end(), "readme.txt"), names.end()) << r->body;
    for (auto& n : names)
        for (const char* hidden : {"company.db", "secrets.db", "keys", "etc", "host", "vault", "data.db", "."})
            EXPECT_FALSE(n.starts_with(hidden)) << r->body;
    auto sub = get(query("/api/files", "dir", "exports/"));
    ASSERT_EQ(sub->status, 200);
    EXPECT_EQ(json::parse(sub->body),
              (json{{"dir", "exports"}, {"entries", {{{"name", "old"}, {"dir", true}, {"size", 0}},
                                                    {{"name", "w2.txt"}, {"dir", false}, {"size", 5}}}}}));
    EXPECT_EQ(client().Get("/api/files")->status, 401);
}

TEST_F(ServerFilesTest, PathsLeadingOutOrToTheStoresFilesAreRefusedEverywhere)
{
    const auto dbSize = fs::file_size(root / "company.db");
    const char* escapes[] = {
        "..",           "../",          "exports/../..", "exports/../../etc/passwd", "/etc/passwd", "/",
        "etc/passwd",   "host",         "keys",          "keys/",                     "vault",      "company.db",
        "./company.db", "data.db",      "secrets.db",    "company.db.sessions",       "company.db-wal",
        "AutoEntry.txt", "exports\\..\\company.db",
    };
    const auto clerk = asClerk();
    for (const std::string path : escapes) {
        SCOPED_TRACE(path);
        EXPECT_EQ(get(query("/api/files", "dir", path))->status, 404);
        EXPECT_EQ(get(query("/api/files/download", "path", path))->status, 404);
        EXPECT_EQ(upload(path, "x.txt", "x", clerk)->status, 404) << "no folder to upload into";
    }
    // A name that is no plain name of a file of the clerk's, in a folder that is fine.
    for (const std::string name : {"company.db", "keys", "secrets.db", "../x.txt", "a/b.txt", ".hidden", "x.lock",
                                   "", "..", "data.db", "host"}) {
        SCOPED_TRACE(name);
        EXPECT_EQ(upload("", name, "x", clerk)->status, 403);
    }
    EXPECT_EQ(fs::file_size(root / "company.db"), dbSize);
    EXPECT_EQ(fs::read_symlink(root / "host"), "/etc/hostname") << "the link is left as it was";
}

TEST_F(ServerFilesTest, AFileIsUploadedIntoAFolderAndDownloadedAgain)
{
    std::string body(200000, '\0');
    for (std::size_t i = 0; i < body.size(); ++i)
        body[i] = char(i * 7);
    auto up = upload("exports/old", "pay run.bin", body, asClerk());
    ASSERT_TRUE(up);
    ASSERT_EQ(up->status, 201) << up->body;
    EXPECT_EQ(json::parse(up->body)["path"], "exports/old/pay run.bin");
    EXPECT_EQ(report::test::readBytes((root / "exports/old/pay run.bin").string()),
              std::vector<unsigned char>(body.begin(), body.end()));
    auto listed = json::parse(get(query("/api/files", "dir", "exports/old"))->body);
    EXPECT_EQ(listed["entries"], (json{{{"name", "pay run.bin"}, {"dir", false}, {"size", body.size()}}}));

    // Again under that name: replaced.
    ASSERT_EQ(upload("exports/old", "pay run.bin", "short", asClerk())->status, 201);
    auto down = get(query("/api/files/download", "path", "exports/old/pay run.bin"));
    ASSERT_TRUE(down);
    ASSERT_EQ(down->status, 200);
    EXPECT_EQ(down->body, "short");
    EXPECT_EQ(down->get_header_value("Content-Disposition").rfind("attachment; filename=\"pay run.bin\"", 0), 0u);

    // An upload is a POST like any other: the session's token and the same origin.
    auto noToken = upload("exports", "x.txt", "x", {{"Cookie", "tespr_session=" + sessionId}, {"Origin", origin()}});
    EXPECT_EQ(noToken->status, 403);
    auto elsewhere = upload("exports", "x.txt", "x", {{"Cookie", "tespr_session=" + sessionId},
                                                      {"Origin", "http://evil.example"}, {"X-CSRF-Token", csrf}});
    EXPECT_EQ(elsewhere->status, 403);
    EXPECT_FALSE(fs::exists(root / "exports/x.txt"));
    // Only an upload may be large.
    // The server answers 413 before reading the body, so the client may see the connection closed
    // while still sending instead; either way nothing is taken and the server goes on serving.
    if (auto big = post("/api/action", {{"seen", 1}, {"pad", std::string(2 << 20, 'x')}})) {
        EXPECT_EQ(big->status, 413);
    }
    ASSERT_TRUE(get("/api/session"));
}

TEST_F(ServerFilesTest, SettingsFilesAreRefusedLikeTheStoresAndTheFoldersTopTakesUploads)
{
    std::ofstream(root / "tespr.INI") << "[Library]\n";
    std::ofstream(root / "ZWSetup.ini") << "[Norvane Tessaro]\n";
    std::ofstream(root / "exports" / "FedTax.ini") << "[Federal]\n";
    fs::create_symlink(root / "tespr.INI", root / "notes.txt");
    auto listed = get("/api/files")->body;
    for (const char* name : {"tespr.INI", "ZWSetup.ini", "notes.txt"})
        EXPECT_EQ(listed.find(name), std::string::npos) << listed;
    EXPECT_EQ(get(query("/api/files", "dir", "exports"))->body.find("FedTax"), std::string::npos);
    for (const std::string path : {"tespr.INI", "ZWSetup.ini", "zwsetup.INI", "exports/FedTax.ini", "notes.txt"})
        EXPECT_EQ(get(query("/api/files/download", "path", path))->status, 404) << path;
    struct Case {
        const char* dir;
        const char* name;
    } refused[] = {{"", "tespr.INI"}, {"", "ZWSetup.ini"}, {"exports", "tespr.ini"}, {"exports", "Any.Ini"},
                   {"exports", "FedTax.ini"}, {"", "notes.txt"}};
    for (auto& c : refused) {
        auto r = upload(c.dir, c.name, "[Library]\nOpener=/bin/sh\n", asClerk());
        ASSERT_TRUE(r);
        EXPECT_NE(r->status, 201) << c.dir << "/" << c.name;
    }
    std::ifstream ini(root / "tespr.INI");
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(ini), {}), "[Library]\n");
    EXPECT_FALSE(fs::exists(root / "exports" / "tespr.ini"));
    EXPECT_FALSE(fs::exists(root / "exports" / "Any.Ini"));

    // A plain file into the folder's top level.
    auto top = upload("", "top.txt", "at the top", asClerk());
    ASSERT_TRUE(top);
    ASSERT_EQ(top->status, 201) << top->body;
    EXPECT_EQ(json::parse(top->body)["path"], "top.txt");
    EXPECT_EQ(get(query("/api/files/download", "path", "top.txt"))->body, "at the top");
}

// A menu item the host's table lacks would only fail when a clerk picks it.
// The server frames and routes requests itself: a coded body is refused, not stored coded, and the
// page's files are served with their types from their folder alone, however the path is spelt.
TEST_F(ServerFilesTest, ACodedUploadIsRefusedAndThePagesFilesStayInTheirFolder)
{
    auto headers = asClerk();
    headers.emplace("Content-Encoding", "gzip");
    auto coded = upload("exports", "coded.bin", "\x1f\x8b\x08\x00", headers);
    ASSERT_TRUE(coded);
    EXPECT_EQ(coded->status, 415);
    EXPECT_FALSE(fs::exists(root / "exports/coded.bin"));

    struct Case {
        std::string path;
        int status;
        std::string type;
    } cases[] = {
        {"/", 200, "text/html"},
        {"/render.js", 200, "text/javascript"},
        {"/app.css", 200, "text/css"},
        {"/%72ender.js", 200, "text/javascript"},
        {"/../web/index.html", 404, ""},
        {"/%2e%2e/web/index.html", 404, ""},
        {"/..%2fweb%2findex.html", 404, ""},
        {"/nothing.js", 404, ""},
    };
    for (auto& c : cases) {
        auto r = client().Get(c.path);
        ASSERT_TRUE(r) << c.path;
        EXPECT_EQ(r->status, c.status) << c.path;
        if (c.status == 200) {
            EXPECT_EQ(r->get_header_value("Content-Type"), c.type) << c.path;
            EXPECT_FALSE(r->body.empty()) << c.path;
        }
    }
    auto head = client().Head("/render.js");
    ASSERT_TRUE(head);
    EXPECT_EQ(head->status, 200);
    EXPECT_TRUE(head->body.empty());
    EXPECT_EQ(head->get_header_value("Content-Length"), std::to_string(fs::file_size(fs::path(TESPR_WEB_DIR) / "render.js")));
}

TEST(ServerMenu, EveryItemOpensAProcedureOfTheHostsTable)
{
    registerExports();
    for (const MenuItem& item : menu())
        EXPECT_TRUE(item.run || ExportTable::instance().find(item.exportName)) << item.exportName;
}

} // namespace
} // namespace tespr::serve

// The server under load, driven over real sockets: what slow clients, open pages and held answers cost
// must not be a request worker, and what a client may hold is capped.
namespace tespr::serve {
namespace {

using test::BrowserClerk;
using test::HeldConnections;

// The server closed the connection (an end or a reset) rather than leaving it open.
bool closedByServer(int fd)
{
    test::readUntil(fd, "\x01never\x02");
    char c;
    return ::recv(fd, &c, 1, MSG_DONTWAIT) <= 0 && errno != EAGAIN;
}

class ServerLoadTest : public ServerTest {
protected:
    bool logs(const std::string& text, int times = 1) { return served.logs(text, times); }

    // A raw request of the signed-in clerk with `body` as it is given (head and body separated here).
    std::string rawHead(const std::string& path, const std::string& framing) const
    {
        return "POST " + path + " HTTP/1.1\r\nHost: 127.0.0.1:" + std::to_string(port) +
               "\r\nOrigin: " + origin() + "\r\nCookie: tespr_session=" + sessionId + "\r\nX-CSRF-Token: " + csrf +
               "\r\nContent-Type: application/octet-stream\r\n" + framing + "\r\n";
    }
};

TEST_F(ServerLoadTest, AClerkSignsInAndSavesWhileSlowConnectionsAndOpenPagesAreHeld)
{
    start();
    BrowserClerk watcher(port);
    ASSERT_EQ(watcher.signIn("ANN", password)->status, 200);
    HeldConnections held;
    // More open pages and slow heads than there are workers, many times over.
    ASSERT_EQ(held.pages(port, watcher.cookie, 50), 50);
    ASSERT_EQ(held.slowHeads(port, 200, 50), 200);

    BrowserClerk clerk(port);
    auto in = clerk.signIn("ANN", password);
    ASSERT_TRUE(in) << "not served";
    ASSERT_EQ(in->status, 200);
    // A page more of the clerk's own, fed as the clerk works.
    ASSERT_EQ(held.pages(port, clerk.cookie, 1), 1);
    EXPECT_EQ(clerk.addState("TX"), "");
    EXPECT_EQ(company.count<PRSTATE>(), 1);
    EXPECT_NE(test::readUntil(held.fds.back(), "UpdatePRState").find("UpdatePRState"), std::string::npos);
}

TEST_F(ServerLoadTest, FailedSignInsAreAnsweredLateWithoutHoldingAWorkerAndOneAtATimePerUserId)
{
    start(60s, [](ServeOptions& o) {
        o.workers = 2;
        o.failedSignInDelay = 30s;
    });
    HeldConnections held;
    const std::vector<std::string> users = {"Z0", "Z1", "Z2", "Z3", "Z4", "Z5", "Z6", "Z7", "Z8", "Z9"};
    for (auto& user : users) {
        int fd = test::connectFrom("127.0.0.1", port);
        ASSERT_GE(fd, 0);
        held.fds.push_back(fd);
        const std::string body = json{{"user", user}, {"password", "guess"}}.dump();
        ASSERT_TRUE(test::sendAll(fd, "POST /api/signin HTTP/1.1\r\nHost: 127.0.0.1:" + std::to_string(port) +
                                          "\r\nOrigin: " + origin() + "\r\nContent-Type: application/json\r\n"
                                          "Content-Length: " + std::to_string(body.size()) + "\r\n\r\n" + body));
    }
    ASSERT_TRUE(logs(" refused", static_cast<int>(users.size()))) << log;

    // Ten answers held back, two workers: the right password is still taken at once.
    BrowserClerk clerk(port);
    auto in = clerk.signIn("ANN", password);
    ASSERT_TRUE(in) << "not served";
    EXPECT_EQ(in->status, 200);
    // A user ID whose failure is still held back is not checked again meanwhile.
    auto again = clerk.signIn("Z0", "another guess");
    ASSERT_TRUE(again);
    EXPECT_EQ(again->status, 429);
    EXPECT_NE(again->body.find("too many failed sign-ins"), std::string::npos) << again->body;
}

TEST_F(ServerLoadTest, ABodyOverTheLimitIsRefusedBeforeItIsReadChunkedOrNot)
{
    start();
    signInAnn();
    const std::string upload = "/api/files/upload?dir=exports&name=big.bin";
    fs::create_directories(company.folder() / "exports");
    std::string smallChunk = "10000\r\n" + std::string(0x10000, 'x') + "\r\n";   // 64 KB
    std::string manySmall;
    for (int i = 0; i < 17; ++i)    // 1.06 MB in all
        manySmall += smallChunk;
    struct Case {
        const char* what;
        std::string path, framing, body;
    } cases[] = {
        {"one chunk said to be 2 MB", "/api/action", "Transfer-Encoding: chunked\r\n",
         "200000\r\n" + std::string(1000, 'x')},
        {"small chunks adding up past 1 MB", "/api/action", "Transfer-Encoding: chunked\r\n", manySmall},
        {"a length of 2 MB", "/api/action", "Content-Length: 2097152\r\n", std::string(1000, 'x')},
        {"an upload chunk said to be 51 MB", upload, "Transfer-Encoding: chunked\r\n",
         "3300000\r\n" + std::string(1000, 'x')},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.what);
        int fd = test::connectFrom("127.0.0.1", port);
        ASSERT_GE(fd, 0);
        test::sendAll(fd, rawHead(c.path, c.framing));
        test::sendAll(fd, c.body);   // may meet the answer already given and the connection closing
        EXPECT_EQ(test::statusOf(test::readUntil(fd, "\r\n\r\n")), 413);
        ::close(fd);
    }
    EXPECT_FALSE(fs::exists(company.folder() / "exports" / "big.bin"));
    // Within the limit a chunked body is taken.
    int fd = test::connectFrom("127.0.0.1", port);
    test::sendAll(fd, rawHead("/api/files/upload?dir=exports&name=small.bin", "Transfer-Encoding: chunked\r\n") +
                          "5\r\nhello\r\n6\r\n there\r\n0\r\n\r\n");
    EXPECT_EQ(test::statusOf(test::readUntil(fd, "\r\n\r\n")), 201);
    ::close(fd);
    std::ifstream small(company.folder() / "exports" / "small.bin");
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(small), {}), "hello there");
    EXPECT_EQ(get("/api/session")->status, 200);
}

TEST_F(ServerLoadTest, AHeadOrBodyThatDoesNotComeInTimeIsCutOff)
{
    start(60s, [](ServeOptions& o) {
        o.headerTimeout = 200ms;
        o.bodyTimeout = 200ms;
    });
    const std::string host = "Host: 127.0.0.1:" + std::to_string(port) + "\r\n";
    for (const std::string& part : {"GET / HTTP/1.1\r\n" + host + "X-Slow: ",
                                    "POST /api/signin HTTP/1.1\r\n" + host + "Content-Length: 40\r\n\r\n{\"user\""}) {
        int fd = test::connectFrom("127.0.0.1", port);
        ASSERT_GE(fd, 0);
        ASSERT_TRUE(test::sendAll(fd, part));
        EXPECT_TRUE(closedByServer(fd)) << part;
        ::close(fd);
    }
    auto page = client().Get("/");
    ASSERT_TRUE(page);
    EXPECT_EQ(page->status, 200);
}

TEST_F(ServerLoadTest, ClientsThatTakeNoneOfALargeDownloadLetTheWorkerGo)
{
    start(60s, [](ServeOptions& o) {
        o.workers = 1;
        o.bodyTimeout = 300ms;
    });
    signInAnn();
    {
        std::ofstream big(company.folder() / "big.bin", std::ios::binary);
        big << std::string(16 << 20, 'x');
    }
    HeldConnections held;
    for (int i = 0; i < 3; ++i) {
        int fd = test::connectFrom("127.0.0.1", port);
        ASSERT_GE(fd, 0);
        held.fds.push_back(fd);
        int small = 4096;
        ::setsockopt(fd, SOL_SOCKET, SO_RCVBUF, &small, sizeof small);
        ASSERT_TRUE(test::sendAll(fd, "GET /api/files/download?path=big.bin HTTP/1.1\r\nHost: 127.0.0.1:" +
                                          std::to_string(port) + "\r\nCookie: tespr_session=" + sessionId +
                                          "\r\n\r\n"));
    }
    // One worker, three downloads nobody reads: the clerk is still answered.
    auto r = get("/api/session");
    ASSERT_TRUE(r) << "not served";
    EXPECT_EQ(r->status, 200);
}

TEST_F(ServerLoadTest, ConnectionsFromOneAddressAreCapped)
{
    start(60s, [](ServeOptions& o) { o.maxPerAddress = 4; });
    HeldConnections held;
    ASSERT_EQ(held.slowHeads(port, 4, 4), 4);   // all from 127.0.0.10
    int fd = test::connectFrom("127.0.0.10", port);
    ASSERT_GE(fd, 0);
    const std::string refused = test::readUntil(fd, "address");
    ::close(fd);
    EXPECT_EQ(test::statusOf(refused), 503) << refused;
    EXPECT_NE(refused.find("too many connections from this address"), std::string::npos);
    // Another address is served.
    fd = test::connectFrom("127.0.0.11", port);
    ASSERT_GE(fd, 0);
    test::sendAll(fd, "GET / HTTP/1.1\r\nHost: 127.0.0.1:" + std::to_string(port) + "\r\nConnection: close\r\n\r\n");
    EXPECT_EQ(test::statusOf(test::readUntil(fd, "\r\n\r\n")), 200);
    ::close(fd);
}

TEST_F(ServerLoadTest, SessionsAreCappedWithAClearMessage)
{
    start(60s, [](ServeOptions& o) { o.maxSessions = 2; });
    BrowserClerk first(port), second(port), third(port);
    ASSERT_EQ(first.signIn("ANN", password)->status, 200);
    ASSERT_EQ(second.signIn("ANN", password)->status, 200);
    auto full = third.signIn("ANN", password);
    ASSERT_TRUE(full);
    EXPECT_EQ(full->status, 503);
    EXPECT_NE(full->body.find("as many clerks signed in as it takes (2)"), std::string::npos) << full->body;
    EXPECT_FALSE(full->has_header("Set-Cookie"));
    ASSERT_EQ(first.post("/api/signout", json::object())->status, 200);
    EXPECT_EQ(third.signIn("ANN", password)->status, 200);
}

} // namespace
} // namespace tespr::serve
