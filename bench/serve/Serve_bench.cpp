// A clerk signs in, opens the state list, adds a state through its form and closes the list (then signs
// out, untimed), over real sockets, while the server holds 200 connections that sent half a request head (50 from each of
// four addresses) and 50 open pages (event streams of another session). Target: each round under 2 s
// (the `worst_s` counter).
//
// A new session's first window: the sign-in (the password's Argon2id check, then the clerk's session
// process started), then the state list opened from the menu until the page's stream shows it. Target:
// a started session answers its first window under 300 ms (`first_window_ms`, the worst); `signin_ms` is
// the worst sign-in, the password's check included.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <stdexcept>
#include <thread>

#include "app/serve/Server.h"
#include "core/library/Library.h"
#include "platform/session/testing/TestCompany.h"
#include "platform/runtime/Paths.h"
#include "platform/secrets/Secrets.h"
#include "suite/tesdata/PRSTATE.h"
#include "suite/tesdata/USERFILE.h"
#include "tests/app/serve/ServeClients.h"

using namespace tespr;
using namespace tespr::serve;
using namespace std::chrono_literals;

namespace {

bool smoke() { return std::getenv("TESPR_BENCH_SMOKE") != nullptr; }
constexpr const char* password = "right horse battery";

// The server under its load, made once.
struct Loaded {
    std::unique_ptr<TestCompany> company;
    std::unique_ptr<Server> server;
    std::thread running;
    int port = 0;
    test::HeldConnections held;

    Loaded()
    {
        LoadOptions load;
        load.currentFolder = processTempFolder();
        loadLibrary(load);
        company = std::make_unique<TestCompany>();
        company->add(USERFILE{.USERID = "ANN", .FirstName = "Ann"});
        SecretStore::forCompany(company->folder()).keepUserPassword("ANN", password);
        ServeOptions o;
        o.folder = company->folder();
        o.web = TESPR_WEB_DIR;
        o.port = 0;
        o.headerTimeout = 10min;    // the slow heads stay held for the whole run
        o.log = [](const std::string&) {};
        server = std::make_unique<Server>(o);
        port = server->bind();
        running = std::thread([this] { server->run(); });
        test::BrowserClerk watcher(port);
        auto in = watcher.signIn("ANN", password);
        const int pages = smoke() ? 5 : 50, slow = smoke() ? 20 : 200;
        if (!in || in->status != 200 || held.pages(port, watcher.cookie, pages) != pages ||
            held.slowHeads(port, slow, 50) != slow)
            throw std::runtime_error("the load could not be set up");
    }

    ~Loaded()
    {
        server->stop();
        running.join();
    }
};

// One server for both: it is made before any thread of its own, as its session starter needs.
Loaded& loadedServer()
{
    static Loaded loaded;
    return loaded;
}

void BM_ClerkSignsInAndSavesUnderLoad(benchmark::State& state)
{
    Loaded& loaded = loadedServer();
    static const char* codes[] = {"TX", "CA", "NV", "AZ", "OR", "WA", "UT", "NM", "CO", "ID"};
    std::size_t next = 0;
    double worst = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        test::BrowserClerk clerk(loaded.port);
        auto in = clerk.signIn("ANN", password);
        if (!in || in->status != 200) {
            state.SkipWithError("the clerk was not signed in");
            break;
        }
        const std::string why = clerk.addState(codes[next++ % std::size(codes)]);
        if (!why.empty()) {
            state.SkipWithError(why.c_str());
            break;
        }
        worst = std::max(worst, std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
        state.PauseTiming();
        clerk.post("/api/signout", nlohmann::json::object());
        state.ResumeTiming();
    }
    state.counters["worst_s"] = worst;
}
BENCHMARK(BM_ClerkSignsInAndSavesUnderLoad)->Iterations(10)->UseRealTime()->Unit(benchmark::kMillisecond);

void BM_NewSessionAnswersItsFirstWindow(benchmark::State& state)
{
    Loaded& loaded = loadedServer();
    double worstSignIn = 0, worstWindow = 0;
    auto since = [](std::chrono::steady_clock::time_point t) {
        return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t).count();
    };
    for (auto _ : state) {
        auto start = std::chrono::steady_clock::now();
        test::BrowserClerk clerk(loaded.port);
        auto in = clerk.signIn("ANN", password);
        if (!in || in->status != 200) {
            state.SkipWithError("the clerk was not signed in");
            break;
        }
        worstSignIn = std::max(worstSignIn, since(start));
        start = std::chrono::steady_clock::now();
        auto open = clerk.post("/api/open", {{"export", "BROWSEPRSTATE@F"}});
        if (!open || open->status != 202) {
            state.SkipWithError("the state list was not opened");
            break;
        }
        bool shown = false;
        clerk.follow([&](const nlohmann::json& e) {
            shown = !e["order"].empty();
            return !shown;
        });
        if (!shown) {
            state.SkipWithError("the state list was not shown");
            break;
        }
        worstWindow = std::max(worstWindow, since(start));
        state.PauseTiming();
        clerk.post("/api/signout", nlohmann::json::object());
        state.ResumeTiming();
    }
    state.counters["signin_ms"] = worstSignIn;
    state.counters["first_window_ms"] = worstWindow;
}
BENCHMARK(BM_NewSessionAnswersItsFirstWindow)->Iterations(10)->UseRealTime()->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
