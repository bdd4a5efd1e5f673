// A check run printed from a browser whose clerk leaves at its paper prompts, through the real server: the
// clerk's threads end, the run is undone, and the server still stops when asked.
#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <map>
#include <memory>
#include <string>
#include <thread>

#include <nlohmann/json.hpp>

#include "app/serve/Server.h"
#include "core/library/Library.h"
#include "platform/runtime/Paths.h"
#include "platform/secrets/Secrets.h"
#include "platform/session/Session.h"
#include "tests/app/serve/ServeClients.h"
#include "tests/checks/paychecks/CheckRunFixture.h"

namespace tespr::serve {
namespace {

using nlohmann::json;
using namespace std::chrono_literals;

constexpr const char* password = "paper prompt";

// The posted week waiting for checks, Bob paid by direct deposit (his voucher prints behind its own paper
// prompt), the period running through today, as the server's sessions date the run.
struct ServedWeek {
    TestCompany company{copyOfPostedWeek()};

    ServedWeek()
    {
        Session& s = company.session();
        payByDirectDeposit(company, 2);
        const auto today = std::chrono::floor<std::chrono::days>(std::chrono::system_clock::now());
        const std::chrono::year_month_day ymd{today};
        Alias<GLFISCAL> f(s);
        f.FiscalPeriod = 1;
        if (get(f, GLF::KEYFISCALPERIODUP) != err::None)
            throw std::runtime_error("no fiscal period 1");
        f.StartDate = Date::fromYmd(int(ymd.year()), 1, 1);
        f.EndDate = Date::fromYmd(int(ymd.year()), 12, 31);
        put(f);
        SecretStore::forCompany(company.folder()).keepUserPassword("JQ", password);
    }
};

// The real server on the week's company, a clerk at a browser, and the server's log.
struct ServedCompany {
    ServedWeek week;
    std::unique_ptr<Server> server;
    std::thread running;
    test::BrowserClerk clerk{0};
    std::mutex mu;
    std::condition_variable logged;
    std::string log;

    explicit ServedCompany(std::chrono::milliseconds idle)
    {
        LoadOptions load;
        load.currentFolder = processTempFolder();
        loadLibrary(load);
        ServeOptions o;
        o.folder = week.company.folder();
        o.web = TESPR_WEB_DIR;
        o.port = 0;
        o.idleTimeout = idle;
        o.log = [this](const std::string& line) {
            {
                std::lock_guard lock(mu);
                log += line + "\n";
            }
            logged.notify_all();
        };
        server = std::make_unique<Server>(o);
        clerk = test::BrowserClerk(server->bind());
        running = std::thread([this] { server->run(); });
    }
    ~ServedCompany()
    {
        if (running.joinable()) {
            server->stop();
            running.join();
        }
    }

    // Waits for a line of the log (a guard against a hang, not a measure).
    bool logSays(const std::string& text)
    {
        std::unique_lock lock(mu);
        return logged.wait_for(lock, 120s, [&] { return log.find(text) != std::string::npos; });
    }

    // Signs the clerk in, opens the paycheck window, prints checks and answers the prompts until the
    // `occurrence`th window of procedure `leaveAt` shows; then `leave` runs, and the stream is followed
    // on while it answers true. Empty when that went so, else what went wrong.
    std::string printUntil(const std::string& leaveAt, int occurrence, const std::function<bool()>& leave)
    {
        auto in = clerk.signIn("JQ", password);
        if (!in || in->status != 200)
            return "JQ could not sign in";
        auto open = clerk.post("/api/open", {{"export", "PAYCHECKOPTIONS@F"}});
        if (!open || open->status != 202)
            return "the paycheck window did not open";
        std::map<int, std::string> procedures;
        std::map<int, int> steps;   // per window, the actions sent
        std::map<std::string, int> seen;
        std::uint64_t acted = 0, answered = 0;
        bool left = false, following = true;
        std::string why;
        auto act = [&](std::uint64_t number, int window, json event) {
            acted = number;
            ++steps[window];
            auto r = clerk.post("/api/action", {{"seen", number}, {"window", window}, {"event", std::move(event)}});
            if (!r || r->status != 202)
                why = "an action was not taken";
            return why.empty();
        };
        clerk.follow([&](const json& e) {
            for (auto& w : e["windows"])
                if (w.contains("snapshot") && !procedures.contains(w["id"].get<int>())) {
                    procedures[w["id"].get<int>()] = w["snapshot"]["procedure"].get<std::string>();
                    ++seen[procedures[w["id"].get<int>()]];
                }
            if (e.value("signedOut", false))
                return false;
            const auto number = e["number"].get<std::uint64_t>();
            if (left)
                return following;
            if (e["question"].is_object()) {
                // The run's own questions are answered Yes (the check date, the checks printed properly).
                const auto id = e["question"]["id"].get<std::uint64_t>();
                if (id != answered) {
                    answered = id;
                    clerk.post("/api/action", {{"seen", number}, {"answer", {{"question", id}, {"choice", 1}}}});
                }
                return true;
            }
            const auto order = e["order"].get<std::vector<int>>();
            if (order.empty() || number <= acted)
                return true;
            const int top = order.back();
            const std::string procedure = procedures[top];
            if (procedure == leaveAt && seen[procedure] == occurrence) {
                left = true;
                following = leave();
                return following;
            }
            const int step = steps[top];
            if (procedure == "PaycheckOptions" && step == 0)
                return act(number, top, {{"kind", "Accepted"}, {"control", "?PRINT"}});
            if (procedure == "SwapPaperWindow" && step == 0)
                return act(number, top, {{"kind", "Accepted"}, {"control", "?CONTINUE"}});
            if (procedure == "DDepPaperWindow" && step == 0)
                return act(number, top, {{"kind", "Accepted"}, {"control", "?VOUCHERNUMBER"}, {"text", "7001"}});
            if (procedure == "DDepPaperWindow" && step == 1)
                return act(number, top, {{"kind", "Accepted"}, {"control", "?CONTINUE"}});
            if (step == 0) {
                why = "an unexpected window: " + procedure;
                return false;
            }
            return true;
        });
        if (why.empty() && !left)
            why = "the stream ended before " + leaveAt + " showed";
        return why;
    }
};

// The clerk leaves at a paper prompt of the run each way a clerk leaves a served session: she signs out at
// the voucher prompt, closes the page at the check stock prompt (its stream gone, the session ends when
// idle), or the server is stopped at the plain paper prompt. The clerk's threads end (sign-out and the
// server's stop wait for them), the run is undone, and the server stops when asked.
TEST(ServedCheckRun, LeavingAtAPaperPromptUndoesTheRunAndTheServerStillStops)
{
    struct Case {
        const char* way;
        const char* at;
        int occurrence;
    };
    for (const Case& k : {Case{"signs out", "DDepPaperWindow", 1}, Case{"closes the page", "SwapPaperWindow", 1},
                          Case{"server stops", "SwapPaperWindow", 2}}) {
        const std::string way = k.way;
        SCOPED_TRACE(way);
        // The idle time is long enough for the run to reach its prompt on a loaded machine.
        ServedCompany served(way == "closes the page" ? 15s : 10min);
        int signOut = 0;
        ASSERT_EQ(served.printUntil(k.at, k.occurrence, [&] {
                      if (way == "signs out") {
                          // Answered once the clerk's threads have ended.
                          auto r = served.clerk.post("/api/signout", json::object());
                          signOut = r ? r->status : -1;
                          return true;
                      }
                      if (way == "server stops") {
                          served.server->stop();
                          return true;
                      }
                      return false;   // the page closes its stream
                  }),
                  "");
        if (way == "signs out") {
            EXPECT_EQ(signOut, 200);
        }
        if (way == "closes the page") {
            EXPECT_TRUE(served.logSays("clerk JQ signed out after the idle time")) << served.log;
        }
        served.server->stop();
        served.running.join();

        Session& s = served.week.company.session();
        EXPECT_EQ(stampsOf(s), nothingStamped);
        EXPECT_EQ(nextNumber(s, "1000"), Decimal(1001));
        EXPECT_EQ(nextNumber(s, "1010", true), Decimal(7001));
        EXPECT_EQ(activityOf(s, "JQ"), "");
    }
}

} // namespace
} // namespace tespr::serve
