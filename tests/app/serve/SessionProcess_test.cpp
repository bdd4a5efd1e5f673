// Each clerk's session is a process of its own: a window that crashes it, or runs into its limits, ends that
// clerk's session alone; the clerk is told, what it left pending is undone, and the other clerks work on.
// The faults are procedures this test puts in the export table before the server starts, so that the
// session processes (forked from the server's starter) run them from the menu.
#include <gtest/gtest.h>

#include <sys/mman.h>
#include <sys/resource.h>
#include <sys/wait.h>

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <unistd.h>
#include <filesystem>
#include <fstream>
#include <future>
#include <latch>
#include <map>
#include <sstream>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/serve/Server.h"
#include "core/library/Library.h"
#include "platform/data/Database.h"
#include "platform/session/testing/TestCompany.h"
#include "platform/report/Designer.h"
#include "platform/runtime/Paths.h"
#include "platform/secrets/Secrets.h"
#include "platform/window/Ui.h"
#include "platform/window/Window.h"
#include "suite/tesdata/PRSTATE.h"
#include "suite/tesdata/SYSTEMS.h"
#include "suite/tesdata/USERFILE.h"
#include "tests/app/serve/ServeClients.h"

namespace tespr::serve {
namespace {

using nlohmann::json;
using test::BrowserClerk;
using namespace std::chrono_literals;

constexpr const char* password = "right horse battery";
constexpr int sessionEndedQuestion = 1 << 30;

volatile bool deeper = true;

// Recurses until the stack runs out.
int recurse(volatile char* above)
{
    volatile char frame[512];
    frame[0] = above ? char(above[0] + 1) : 0;
    return deeper ? recurse(frame) + frame[511] : 0;
}

class SessionProcessTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        LoadOptions load;
        load.currentFolder = processTempFolder();
        loadLibrary(load);
        registerExports();
        for (const char* user : {"ANN", "BOB", "CAT"}) {
            company.add(USERFILE{.USERID = user, .FirstName = user});
            SecretStore::forCompany(company.folder()).keepUserPassword(user, password);
        }
    }

    void TearDown() override
    {
        stop();
        for (auto& [name, proc] : planted)
            ExportTable::instance().add(name, proc);
    }

    // Puts `fault` in the export table under a menu item's export until the test ends.
    void plant(const std::string& name, std::function<void(Session&)> fault)
    {
        planted.emplace_back(name, *ExportTable::instance().find(name));
        ExportTable::instance().add(name, noArguments(std::move(fault)));
    }

    void start(const std::function<void(ServeOptions&)>& tweak = {})
    {
        ServeOptions o;
        o.folder = company.folder();
        o.port = 0;
        o.failedSignInDelay = 5ms;
        o.log = [this](const std::string& line) {
            std::lock_guard lock(logMu);
            log += line + "\n";
        };
        if (tweak)
            tweak(o);
        server = std::make_unique<Server>(o);
        port = server->bind();
        running = std::thread([this] { server->run(); });
    }

    void stop()
    {
        if (!server)
            return;
        server->stop();
        running.join();
        server.reset();
    }

    BrowserClerk signedIn(const std::string& user)
    {
        BrowserClerk c(port);
        auto r = c.signIn(user, password);
        EXPECT_TRUE(r && r->status == 200) << user;
        return c;
    }

    // Follows the clerk's page until the server says the session ended; the message, or empty.
    std::string sessionEnded(BrowserClerk& clerk, const std::function<void(const json& question, std::uint64_t seen)>& asked = {})
    {
        std::string told;
        clerk.follow([&](const json& e) {
            const json& q = e["question"];
            if (q.is_object() && q["id"] == sessionEndedQuestion) {
                EXPECT_TRUE(e["order"].empty());
                told = q["text"].get<std::string>();
                return false;
            }
            if (q.is_object() && asked)
                asked(q, e["number"].get<std::uint64_t>());
            return true;
        });
        return told;
    }

    std::string logged()
    {
        std::lock_guard lock(logMu);
        return log;
    }

    TestCompany company;
    std::vector<std::pair<std::string, ExportProc>> planted;
    std::unique_ptr<Server> server;
    std::thread running;
    int port = 0;
    std::mutex logMu;
    std::string log;
};

TEST_F(SessionProcessTest, ACrashEndsThatClerksSessionAloneAndUndoesItsPendingWork)
{
    // A row written before its OK, as a form's provisional work, and a page file, then a stack overflow
    // once the clerk answers the question in between (which names the file).
    plant("BROWSEPRCERT@F", [](Session& s) {
        Database& db = *s.database();
        db.openScope(Database::ScopeKind::Pending);
        Alias<PRSTATE> row(s);
        row = PRSTATE{.StateID = "ZZ"};
        add(row);
        s.ui().message(MessageBox{.text = uniqueTempFile("page", ".wmf").string(), .caption = "Fault"});
        recurse(nullptr);
    });
    start();
    BrowserClerk ann = signedIn("ANN"), bob = signedIn("BOB"), cat = signedIn("CAT");

    // Bob and Cat have each typed a state into the state form when Ann's session dies; they save after.
    std::latch typed(2);
    std::promise<void> crashed;
    std::shared_future<void> afterCrash = crashed.get_future().share();
    std::string bobWhy, catWhy;
    std::thread b([&] { bobWhy = bob.addState("TX", [&] { typed.count_down(); afterCrash.wait(); }); });
    std::thread c([&] { catWhy = cat.addState("NV", [&] { typed.count_down(); afterCrash.wait(); }); });
    typed.wait();

    auto opened = ann.post("/api/open", {{"export", "BROWSEPRCERT@F"}});
    ASSERT_TRUE(opened);
    ASSERT_EQ(opened->status, 202);
    std::filesystem::path pageFile;
    const std::string told = sessionEnded(ann, [&](const json& q, std::uint64_t seen) {
        if (q["title"] != "Fault")
            return;
        EXPECT_EQ(company.count<PRSTATE>(), 1);     // the pending row stands while the session lives
        pageFile = q["text"].get<std::string>();
        EXPECT_TRUE(std::filesystem::exists(pageFile)) << pageFile;
        ann.post("/api/action", {{"seen", seen}, {"answer", {{"question", q["id"]}, {"choice", 1}}}});
    });
    EXPECT_TRUE(told.starts_with("Your session ended: it failed (")) << told;
    EXPECT_NE(told.find("undone"), std::string::npos) << told;
    EXPECT_EQ(company.count<PRSTATE>(), 0);         // undone by the recovery the server ran at once
    crashed.set_value();
    b.join();
    c.join();
    EXPECT_EQ(bobWhy, "");
    EXPECT_EQ(catWhy, "");
    EXPECT_EQ(company.count<PRSTATE>(), 2);
    for (BrowserClerk* other : {&bob, &cat}) {
        auto r = other->get("/api/session");
        ASSERT_TRUE(r);
        EXPECT_EQ(r->status, 200);
        EXPECT_EQ(json::parse(r->body)["failure"], "");
    }

    // Ann's page keeps saying why until she answers; then she is signed out, and a new sign-in works.
    auto session = ann.get("/api/session");
    ASSERT_TRUE(session && session->status == 200);
    EXPECT_EQ(json::parse(session->body)["failure"], told);
    auto refused = ann.post("/api/open", {{"export", "BROWSEPRSTATE@F"}});
    ASSERT_TRUE(refused);
    EXPECT_EQ(refused->status, 410);
    EXPECT_EQ(refused->body, told);
    bool signedOut = false;
    ann.follow([&](const json& e) {
        if (e["question"].is_object() && e["question"]["id"] == sessionEndedQuestion)
            ann.post("/api/action", {{"seen", e["number"]}, {"answer", {{"question", sessionEndedQuestion}, {"choice", 1}}}});
        signedOut = e["signedOut"] == true;
        return !signedOut;
    });
    EXPECT_TRUE(signedOut);
    // The dead session's files went with its clerk, while the server goes on.
    EXPECT_FALSE(pageFile.empty());
    EXPECT_FALSE(std::filesystem::exists(pageFile)) << pageFile;
    EXPECT_EQ(ann.get("/api/session")->status, 401);
    ASSERT_EQ(ann.signIn("ANN", password)->status, 200);
    EXPECT_EQ(ann.addState("UT"), "");
    EXPECT_NE(logged().find("clerk ANN: the session process ended: it failed"), std::string::npos) << logged();

    // Stopping the server ends the sessions still signed in and the starter: no process is left.
    stop();
    errno = 0;
    EXPECT_EQ(::waitpid(-1, nullptr, WNOHANG), -1);
    EXPECT_EQ(errno, ECHILD);
}

// A window that runs away with the processor, with memory or with threads is stopped at its session's
// limit; the clerk is told which, and the server and the other clerks go on.
TEST_F(SessionProcessTest, AHostileWindowIsStoppedAtItsSessionsLimitAndTheOthersGoOn)
{
    plant("BROWSEPRSHIFT@F", [](Session&) {
        for (volatile unsigned long spin = 0;;)
            spin = spin + 1;
    });
    plant("BROWSEPRPAYPAK@F", [](Session&) {
        std::vector<std::unique_ptr<char[]>> hoard;
        for (;;) {
            hoard.emplace_back(new char[32 << 20]);
            std::memset(hoard.back().get(), 1, 32 << 20);
        }
    });
    plant("BROWSEPRCTABLE@F", [](Session&) {
        // Threads that never end, far more than the session may run.
        static std::promise<void> never;
        static std::shared_future<void> forever = never.get_future().share();
        for (int i = 0; i < 200; ++i)
            std::thread([] { forever.wait(); }).detach();
        forever.wait();
    });
    struct Case {
        const char* exportName;
        std::function<void(ServeOptions&)> limits;
        const char* told;
    };
    const Case cases[] = {
        {"BROWSEPRSHIFT@F", [](ServeOptions& o) { o.sessionCpuSeconds = 3; },
         "Your session ended: it used more processor time than a session may (3 seconds)."},
        {"BROWSEPRPAYPAK@F", [](ServeOptions& o) { o.sessionMemoryMb = 512; },
         "Your session ended: it used more memory than a session may (512 MB)."},
        {"BROWSEPRCTABLE@F", [](ServeOptions& o) { o.sessionThreads = 40; },
         "Your session ended: it ran more threads than a session may (40)."},
    };
    int n = 0;
    for (const Case& k : cases) {
        SCOPED_TRACE(k.exportName);
        stop();
        start(k.limits);
        BrowserClerk bob = signedIn("BOB"), ann = signedIn("ANN");
        ASSERT_EQ(ann.post("/api/open", {{"export", k.exportName}})->status, 202);
        const std::string told = sessionEnded(ann);
        EXPECT_TRUE(told.starts_with(k.told)) << told;
        EXPECT_EQ(bob.addState(std::vector<const char*>{"TX", "CA", "NV"}[n++]), "");
        EXPECT_EQ(ann.post("/api/signout", json::object())->status, 200);
    }
    EXPECT_EQ(company.count<PRSTATE>(), 3);
}

// A session's limits are on what it holds, not on what it reserves: a window whose threads and arenas
// reserve far more address space than the memory limit, while little of it is ever touched, works on.
TEST_F(SessionProcessTest, ASessionMayReserveFarMoreThanItsMemoryLimit)
{
    plant("BROWSEPRSHIFT@F", [](Session& s) {
        constexpr std::size_t reserved = std::size_t(3) << 30;
        void* space = ::mmap(nullptr, reserved, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS | MAP_NORESERVE, -1, 0);
        std::latch done(1);
        std::vector<std::thread> helpers;
        for (int i = 0; i < 24; ++i)
            helpers.emplace_back([&] { done.wait(); });
        s.ui().message(MessageBox{.text = space == MAP_FAILED ? "refused" : "reserved", .caption = "Space"});
        done.count_down();
        for (auto& t : helpers)
            t.join();
        if (space != MAP_FAILED)
            ::munmap(space, reserved);
    });
    start([](ServeOptions& o) { o.sessionMemoryMb = 1024; });
    BrowserClerk ann = signedIn("ANN");
    ASSERT_EQ(ann.post("/api/open", {{"export", "BROWSEPRSHIFT@F"}})->status, 202);
    std::string shown;
    ann.follow([&](const json& e) {
        const json& q = e["question"];
        if (q.is_object() && q["id"] == sessionEndedQuestion) {
            shown = q["text"].get<std::string>();
            return false;
        }
        if (q.is_object() && q["title"] == "Space") {
            if (shown.empty())
                ann.post("/api/action", {{"seen", e["number"]}, {"answer", {{"question", q["id"]}, {"choice", 1}}}});
            shown = q["text"].get<std::string>();
            return true;
        }
        return shown.empty();   // until the answer took the question away
    });
    EXPECT_EQ(shown, "reserved");
    auto session = ann.get("/api/session");
    ASSERT_TRUE(session);
    EXPECT_EQ(session->status, 200);
    EXPECT_EQ(json::parse(session->body)["failure"], "");
    EXPECT_EQ(ann.post("/api/open", {{"export", "BROWSEPRSTATE@F"}})->status, 202);
}

// A check form within every bound a form is held to (under 1 MB, one object, a text of 4000 characters,
// fewer pages than a run may print) that still costs far more processor time than a small session may: a
// page for each of 9000 detail bands, each page under the header's five long texts wrapped a word a line.
std::vector<int> childrenOf(int parent);

// Lowers a running process's processor limit to `more` whole seconds beyond what it has used (the part of a
// second begun counted whole): it gets SIGXCPU there, as at the limit its server set.
bool limitProcessorTime(int pid, long more)
{
    std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
    std::string line;
    std::getline(stat, line);
    const auto close = line.rfind(')');
    if (close == std::string::npos)
        return false;
    // After the command: state, then fields 4 to 13, then utime and stime (14 and 15) in clock ticks.
    std::istringstream rest(line.substr(close + 2));
    std::string field;
    unsigned long long user = 0, system = 0;
    for (int i = 3; i <= 13 && rest >> field; ++i) {
    }
    if (!(rest >> user >> system))
        return false;
    const long ticks = ::sysconf(_SC_CLK_TCK);
    rlimit r{};
    if (::prlimit(pid, RLIMIT_CPU, nullptr, &r) != 0)
        return false;
    r.rlim_cur = static_cast<rlim_t>((user + system) / static_cast<unsigned long long>(ticks) + 1 + more);
    return ::prlimit(pid, RLIMIT_CPU, &r, nullptr) == 0;
}

void writeCostlyForm(const std::filesystem::path& file)
{
    std::string words;
    while (words.size() + 5 <= 4000)
        words += "wall ";
    std::ofstream out(file, std::ios::binary);
    out << "TESPR-FORM 1\n"
        << "form type=\"PrintPRCheckQL\" name=\"Costly\" width=8500 height=11000 landscape=0\n"
        << "area x=250 y=250 width=8000 height=10500\n"
        << "band kind=header height=10000 newpage=0\n";
    for (int x = 0; x < 5000; x += 1000)
        out << "  text x=" << x << " y=0 width=150 height=10000 font=\"Arial\" size=8 value=\"" << words << "\"\n";
    for (int band = 0; band < 20000; ++band)
        out << "band kind=detail height=10 newpage=1\n";
}

// A designed form comes from a file anyone who can write it may have made. One that keeps within the form
// limits but costs more than the session may, previewed in the form designer, is stopped at the session's
// processor limit and its clerk told; another clerk, typing in a form meanwhile, saves.
TEST_F(SessionProcessTest, ACostlyDesignedFormIsStoppedAtItsSessionsLimitWhileAnotherClerkSaves)
{
    const std::filesystem::path file = company.folder() / "Costly.frm";
    writeCostlyForm(file);
    const report::FormLoad load = report::readFormFile(file);
    ASSERT_TRUE(load.form) << load.error;
    ASSERT_LT(std::filesystem::file_size(file), 1u << 20);
    company.add(SYSTEMS{.PRCheckFilename = file.string()});
    start();
    BrowserClerk ann = signedIn("ANN");
    const auto starters = childrenOf(::getpid());
    ASSERT_EQ(starters.size(), 1u);
    const auto sessions = childrenOf(starters[0]);
    ASSERT_EQ(sessions.size(), 1u);
    const int annSession = sessions[0];
    BrowserClerk bob = signedIn("BOB");

    // Bob has typed a state into the state form when Ann previews the form; he saves once she is told.
    std::latch typed(1);
    std::promise<void> stopped;
    std::shared_future<void> afterStop = stopped.get_future().share();
    std::string bobWhy;
    std::thread b([&] { bobWhy = bob.addState("TX", [&] { typed.count_down(); afterStop.wait(); }); });
    typed.wait();

    ASSERT_EQ(ann.post("/api/open", {{"export", "DESIGNCHECKFORM"}})->status, 202);
    std::map<int, std::string> procedures;
    bool previewed = false;
    std::string told, asked;
    ann.follow([&](const json& e) {
        for (auto& w : e["windows"])
            if (w.contains("snapshot"))
                procedures[w["id"].get<int>()] = w["snapshot"]["procedure"].get<std::string>();
        const json& q = e["question"];
        if (q.is_object() && q["id"] == sessionEndedQuestion) {
            told = q["text"].get<std::string>();
            return false;
        }
        if (q.is_object()) {
            asked = q.dump();   // a preview shown, or a refusal: the form did not stop the session
            return false;
        }
        const auto order = e["order"].get<std::vector<int>>();
        if (!previewed && !order.empty() && procedures[order.back()] == "FormDesigner") {
            // The session's processor limit, a second beyond what it has spent so far: what starting the
            // session and opening the designer cost (more than a second under the sanitizers on a loaded
            // machine) does not count; an optimised build takes twice that and more to lay the pages out.
            previewed = true;
            EXPECT_TRUE(limitProcessorTime(annSession, 1));
            ann.post("/api/action", {{"seen", e["number"]}, {"window", order.back()},
                                     {"event", {{"kind", "Accepted"}, {"control", "?Preview"}}}});
        }
        return true;
    });
    EXPECT_EQ(asked, "");
    EXPECT_TRUE(previewed);
    EXPECT_TRUE(told.starts_with("Your session ended: it used more processor time than a session may (")) << told;
    stopped.set_value();
    b.join();
    EXPECT_EQ(bobWhy, "");
    EXPECT_EQ(company.count<PRSTATE>(), 1);
    EXPECT_NE(logged().find("clerk ANN: the session process ended: it used more processor time"), std::string::npos)
        << logged();
}

// Sign-out asks the session to close its windows; one that will not (a procedure that never returns to
// its window) is killed after the grace, and the sign-out still ends the session.
TEST_F(SessionProcessTest, ASessionThatWillNotCloseIsKilledAfterTheGraceAtSignOut)
{
    plant("BROWSEPRSHIFT@F", [](Session&) {
        for (volatile unsigned long spin = 0;;)
            spin = spin + 1;
    });
    start([](ServeOptions& o) { o.sessionGrace = 200ms; });
    BrowserClerk ann = signedIn("ANN");
    ASSERT_EQ(ann.post("/api/open", {{"export", "BROWSEPRSHIFT@F"}})->status, 202);
    auto out = ann.post("/api/signout", json::object());
    ASSERT_TRUE(out);
    EXPECT_EQ(out->status, 200);
    EXPECT_EQ(ann.get("/api/session")->status, 401);
    const std::string log = logged();
    EXPECT_NE(log.find("clerk ANN: the session process ended: it was killed"), std::string::npos) << log;
    EXPECT_NE(log.find("clerk ANN signed out"), std::string::npos) << log;
    ASSERT_EQ(ann.signIn("ANN", password)->status, 200);
    EXPECT_EQ(ann.addState("TX"), "");
}

// The processes whose parent is `parent`, from /proc.
std::vector<int> childrenOf(int parent)
{
    std::vector<int> out;
    for (const auto& entry : std::filesystem::directory_iterator("/proc")) {
        const std::string name = entry.path().filename().string();
        if (name.find_first_not_of("0123456789") != std::string::npos)
            continue;
        std::ifstream stat(entry.path() / "stat");
        std::string line;
        std::getline(stat, line);
        // "pid (command) state ppid ...": the command may hold blanks, so read after its closing bracket.
        const auto close = line.rfind(')');
        if (close == std::string::npos)
            continue;
        char state = 0;
        int ppid = 0;
        if (std::sscanf(line.c_str() + close + 1, " %c %d", &state, &ppid) == 2 && ppid == parent)
            out.push_back(std::stoi(name));
    }
    return out;
}

// A process's address space and resident memory in MB, from /proc/PID/statm.
std::pair<long long, long long> memoryMb(int pid)
{
    std::ifstream statm("/proc/" + std::to_string(pid) + "/statm");
    long long size = 0, resident = 0;
    statm >> size >> resident;
    const long long page = ::sysconf(_SC_PAGESIZE);
    return {size * page >> 20, resident * page >> 20};
}

// A clerk's working day of windows opened and closed, each on the thread the menu starts for it: the
// session's memory stays where it was and the session lives on.
TEST_F(SessionProcessTest, TwoThousandWindowsOpenedAndClosedLeaveTheSessionsMemoryFlat)
{
    plant("BROWSEPRSHIFT@F", [](Session& s) {
        WindowManager w(s, "Brief", "Brief");
        w.button("?Cancel", "Cancel");
        w.run();
    });
    start();
    BrowserClerk ann = signedIn("ANN");
    const auto starters = childrenOf(::getpid());
    ASSERT_EQ(starters.size(), 1u);
    const auto sessions = childrenOf(starters[0]);
    ASSERT_EQ(sessions.size(), 1u);
    const int session = sessions[0];

    // Measured from half-way, once the session has settled: the sanitizers hold freed memory back for a
    // while (ASan's quarantine, 256 MB) before they reuse it.
    constexpr int windows = 2000, settled = windows / 2;
    int opened = 0, closing = 0;
    std::pair<long long, long long> atStart;
    std::string why;
    auto open = [&] {
        if (opened == settled)
            atStart = memoryMb(session);
        auto r = ann.post("/api/open", {{"export", "BROWSEPRSHIFT@F"}});
        if (!r || r->status != 202)
            why = "window " + std::to_string(opened + 1) + " did not open: " + (r ? r->body : "no answer");
        ++opened;
        return why.empty();
    };
    ASSERT_TRUE(open()) << why;
    ann.follow([&](const json& e) {
        if (e["question"].is_object()) {
            why = "asked: " + e["question"].dump();
            return false;
        }
        const auto order = e["order"].get<std::vector<int>>();
        if (!order.empty()) {
            if (order.back() == closing)
                return true;
            closing = order.back();
            auto r = ann.post("/api/action", {{"seen", e["number"]}, {"window", closing},
                                              {"event", {{"kind", "Accepted"}, {"control", "?Cancel"}}}});
            if (!r || r->status != 202)
                why = "window " + std::to_string(opened) + " was not closed";
            return why.empty();
        }
        return opened < windows && open();
    });
    ASSERT_EQ(why, "") << "after " << opened << " windows";
    EXPECT_EQ(opened, windows);
    const auto atEnd = memoryMb(session);
    // Generous bounds: a thread left behind by each window costs its stack's address space (8 MB) and more.
    EXPECT_LT(atEnd.first - atStart.first, 256) << "address space " << atStart.first << " MB, then " << atEnd.first;
    EXPECT_LT(atEnd.second - atStart.second, 64) << "resident " << atStart.second << " MB, then " << atEnd.second;
    // Alive: the same process still takes windows, and no failure was told.
    EXPECT_EQ(childrenOf(starters[0]), std::vector<int>{session});
    EXPECT_EQ(ann.addState("TX"), "");
    auto r = ann.get("/api/session");
    ASSERT_TRUE(r && r->status == 200);
    EXPECT_EQ(json::parse(r->body)["failure"], "");
    EXPECT_EQ(company.count<PRSTATE>(), 1);
}

} // namespace
} // namespace tespr::serve
