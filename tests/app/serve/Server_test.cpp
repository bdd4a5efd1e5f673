// The web server over loopback: a real httplib client signs in, opens a window from the menu, follows the
// event stream and acts on the window, as a browser would.
#include <gtest/gtest.h>

#include <httplib.h>

#include <mutex>
#include <regex>
#include <thread>

#include <nlohmann/json.hpp>

#include "app/serve/Server.h"
#include "core/library/Library.h"
#include "platform/data/testing/TestCompany.h"
#include "platform/runtime/Paths.h"
#include "platform/secrets/Secrets.h"
#include "suite/tesdata/USERFILE.h"

namespace tespr::serve {
namespace {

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

    void start(std::chrono::milliseconds idle = 60s)
    {
        ServeOptions o;
        o.folder = company.folder();
        o.web = TESPR_WEB_DIR;
        o.port = 0;
        o.idleTimeout = idle;
        o.failedSignInDelay = 5ms;
        o.log = [this](const std::string& line) {
            std::lock_guard lock(logMu);
            log += line + "\n";
        };
        server = std::make_unique<Server>(o);
        port = server->bind();
        running = std::thread([this] { server->run(); });
    }

    void TearDown() override
    {
        if (server) {
            server->stop();
            running.join();
        }
    }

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
    std::unique_ptr<Server> server;
    std::thread running;
    int port = 0;
    std::string sessionId, csrf;
    std::mutex logMu;
    std::string log;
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

TEST_F(ServerTest, AClerkOpensTheStateListFromTheMenuAndClosesItThroughANumberedAction)
{
    start();
    signInAnn();
    auto menu = client().Get("/api/menu", {{"Cookie", "tespr_session=" + sessionId}});
    ASSERT_TRUE(menu);
    ASSERT_EQ(menu->status, 200);
    EXPECT_NE(menu->body.find("BROWSEPRSTATE@F"), std::string::npos);
    auto notOnMenu = post("/api/open", {{"export", "TESPR:KILL@F"}});
    ASSERT_TRUE(notOnMenu);
    EXPECT_EQ(notOnMenu->status, 404);

    auto open = post("/api/open", {{"export", "BROWSEPRSTATE@F"}});
    ASSERT_TRUE(open);
    ASSERT_EQ(open->status, 202);

    bool whole = false, shown = false, closed = false;
    follow([&](const json& e, const json& order) {
        if (e["kind"] == "state")
            whole = true;
        if (!shown) {
            for (auto& w : e["windows"])
                if (w.contains("snapshot") && w["snapshot"]["procedure"] == "BrowsePRState") {
                    shown = true;
                    EXPECT_EQ(w["snapshot"]["caption"], "State Setup");
                    auto again = post("/api/open", {{"export", "BROWSEPRSTATE@F"}});
                    EXPECT_EQ(again ? again->status : 0, 409) << "one procedure at a time";
                    auto r = post("/api/action", {{"seen", e["number"]},
                                                  {"window", w["id"]},
                                                  {"event", {{"kind", "Accepted"}, {"control", "?Close"}}}});
                    EXPECT_EQ(r ? r->status : 0, 202);
                }
            return true;
        }
        closed = order.empty();
        return !closed;
    });
    EXPECT_TRUE(whole);
    EXPECT_TRUE(shown);
    EXPECT_TRUE(closed);
    auto bad = post("/api/action", {{"seen", 1}, {"window", 1}, {"event", {{"kind", "Sideways"}}}});
    ASSERT_TRUE(bad);
    EXPECT_EQ(bad->status, 400);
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

    std::lock_guard lock(logMu);
    EXPECT_NE(log.find("clerk ANN signed in"), std::string::npos) << log;
    EXPECT_NE(log.find("clerk ANN signed out"), std::string::npos) << log;
    for (const std::string& secret : {std::string(password), std::string("wrong horse"), sessionId, csrf})
        EXPECT_EQ(log.find(secret), std::string::npos) << secret;
}

TEST_F(ServerTest, AnIdleSessionEnds)
{
    start(300ms);
    signInAnn();
    std::this_thread::sleep_for(700ms);
    auto r = client().Get("/api/session", {{"Cookie", "tespr_session=" + sessionId}});
    ASSERT_TRUE(r);
    EXPECT_EQ(r->status, 401);
    std::lock_guard lock(logMu);
    EXPECT_NE(log.find("signed out after the idle time"), std::string::npos) << log;
}

} // namespace
} // namespace tespr::serve
