// A clerk's served session beyond one window: several procedures open at once on desks of their own, and
// nothing the desktop would open (a document, a web page, a program, a list sent to a file) run or left on
// the server: it reaches the browser as a new tab or a download.
#include <gtest/gtest.h>

#include <unistd.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <functional>
#include <thread>

#include "app/serve/BrowserUi.h"
#include "app/serve/CompanyFiles.h"
#include "platform/session/Session.h"
#include "tests/app/serve/PublishedState.h"
#include "core/library/Library.h"
#include "platform/report/Frame.h"
#include "platform/runtime/Paths.h"
#include "platform/runtime/Shell.h"
#include "platform/window/Kits.h"
#include "platform/window/Window.h"
#include "suite/tesmisc/Tesmisc.h"

namespace tespr::serve {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

// Creates a new, empty folder under the process's temporary folder. mkdtemp replaces the six X's
// inside the string's own buffer, so the path returned is the one really made, and two calls with
// the same name get different folders. The caller removes it.
fs::path freshFolder(const char* name)
{
    std::string pattern = (processTempFolder() / (std::string(name) + "-XXXXXX")).string();
    if (!::mkdtemp(pattern.data()))
        throw std::runtime_error("no temporary folder");
    return pattern;
}

using test::until;

// Finds the first shown window of a procedure, or null when it has none. The pointer leads into
// the state passed in, so it dies when that state is destroyed or assigned over; the tests copy
// the id out when they need it for longer.
const ShownWindow* windowOf(const BrowserState& st, const std::string& procedure)
{
    for (auto& w : st.windows)
        if (w.snapshot.procedure == procedure)
            return &w;
    return nullptr;
}

// Procedures run on threads of their own against one clerk's Ui, each with a session of its own, as the
// server's desks run them; the clerk signs out at the end.
class ClerkThreads {
public:
    explicit ClerkThreads(BrowserUi& ui) : ui_(ui) {}
    // Signing out has to come before the joins: a procedure still waiting in its window ends by
    // the SignedOut thrown into it, and without that the join would wait on an open window for
    // good.
    ~ClerkThreads()
    {
        ui_.signOut();
        for (auto& t : threads_)
            t.join();
    }
    // The session is made on the new thread and prepare runs there too, after the Ui is set and
    // before the procedure, so a test can fill in session fields without sharing the session
    // between threads. An empty prepare is skipped, since calling an empty std::function throws.
    void start(std::function<void(Session&)> procedure, std::function<void(Session&)> prepare = {})
    {
        threads_.emplace_back([this, procedure = std::move(procedure), prepare = std::move(prepare)] {
            Session s;
            s.setUi(ui_);
            if (prepare)
                prepare(s);
            // Signing out is an expected end for a procedure and is swallowed here. Another
            // exception would leave the thread's function and terminate the test program.
            try {
                procedure(s);
            } catch (const SignedOut&) {
            }
        });
    }

private:
    BrowserUi& ui_;
    std::vector<std::thread> threads_;
};

// Written by the desks' threads and read by the test's, hence atomic. An answer of -1 means none
// has come yet, which no tested choice (1 for Yes, 2 for No) can be mistaken for.
struct Counts {
    std::atomic<int> left{0}, right{0};
    std::atomic<int> leftAnswer{-1}, rightAnswer{-1};
};

// The name serves as procedure, window title and message caption, so the tests can find both the
// window and its question by it. The counters are held by reference and must outlive the window.
void CountingWindow(Session& s, const std::string& name, std::atomic<int>& count, std::atomic<int>& answer)
{
    WindowManager w(s, name, name);
    w.button("?Count", "Count", [&] { ++count; });
    w.button("?Ask", "Ask", [&] { answer = s.ui().message({.text = name + "?", .caption = name, .buttons = "&Yes|&No"}); });
    w.run();
}

TEST(ServedDesks, TwoProceduresStayOpenAtOnceAndTheClerkWorksInEitherAndSwitches)
{
    BrowserUi ui;
    // Declared before the ClerkThreads, so it is destroyed after them: the threads are joined
    // while the counters they write to still exist.
    Counts n;
    ClerkThreads clerk(ui);
    clerk.start([&](Session& s) { CountingWindow(s, "Left", n.left, n.leftAnswer); });
    // Left must be on show before Right starts; otherwise the two threads would race and either
    // window could end up in front.
    until(ui, [](const BrowserState& st) { return windowOf(st, "Left"); });
    clerk.start([&](Session& s) { CountingWindow(s, "Right", n.right, n.rightAnswer); });
    auto st = until(ui, [](const BrowserState& st) { return windowOf(st, "Left") && windowOf(st, "Right"); });
    // The ids are copied because st is assigned again below, which would leave pointers from
    // windowOf dangling.
    const int left = windowOf(st, "Left")->id, right = windowOf(st, "Right")->id;
    EXPECT_NE(windowOf(st, "Left")->desk, windowOf(st, "Right")->desk);
    EXPECT_EQ(st.windows.back().id, right) << "the window opened last is in front";

    // Each takes its own clerk's actions, the one behind as well as the one in front.
    ui.act(st.number, WindowAction{left, {.kind = EventKind::Accepted, .control = "?Count"}});
    ui.act(st.number, WindowAction{right, {.kind = EventKind::Accepted, .control = "?Count"}});
    ui.act(st.number, WindowAction{left, {.kind = EventKind::Accepted, .control = "?Count"}});
    // The condition looks at the counters and ignores the state, because a press shows its effect
    // there: two presses on the left and one on the right, with none lost or sent to the wrong
    // desk.
    st = until(ui, [&](const BrowserState&) { return n.left == 2 && n.right == 1; });
    EXPECT_FALSE(st.refusal);

    ASSERT_TRUE(ui.focus(left));
    st = until(ui, [&](const BrowserState& s) { return s.windows.back().id == left; });
    EXPECT_FALSE(ui.focus(9999)) << "no such window";

    // A question is the clerk's only one: the other desk's waits until it is answered.
    ui.act(st.number, WindowAction{left, {.kind = EventKind::Accepted, .control = "?Ask"}});
    auto asked = until(ui, [](const BrowserState& s) { return s.question.has_value(); });
    EXPECT_EQ(asked.question->title, "Left");
    // Sent while Left's question is still open, so Right's question has to queue behind it.
    ui.act(asked.number, WindowAction{right, {.kind = EventKind::Accepted, .control = "?Ask"}});
    ui.act(asked.number, Answer{.question = asked.question->id, .choice = 2});
    // Comparing ids matters here: waiting for just any question could be satisfied by Left's, if
    // it had not yet been taken down.
    auto second = until(ui, [&](const BrowserState& s) { return s.question && s.question->id != asked.question->id; });
    EXPECT_EQ(second.question->title, "Right");
    EXPECT_EQ(second.windows.back().id, right) << "the desk that asks comes to the front";
    ui.act(second.number, Answer{.question = second.question->id, .choice = 1});
    until(ui, [&](const BrowserState& s) { return !s.question && n.rightAnswer == 1; });
    EXPECT_EQ(n.leftAnswer, 2);

    // Closing the front desk's window brings the other to the front.
    auto now = ui.state();
    ui.act(now.number, WindowAction{right, {.kind = EventKind::CloseWindow}});
    st = until(ui, [&](const BrowserState& s) { return !windowOf(s, "Right"); });
    ASSERT_EQ(st.windows.size(), 1u);
    EXPECT_EQ(st.windows.back().id, left);
}

// A company folder, the clerk's own folder and a Ui confined to the company.
class ServedFiles : public ::testing::Test {
protected:
    // The letter is in place before the Ui is confined, so tests start with one company file that
    // may be offered. The own folder lies outside the company's.
    ServedFiles()
    {
        company = freshFolder("company");
        own = freshFolder("own");
        std::ofstream(company / "letter.txt") << "Dear clerk";
        files = std::make_shared<const CompanyFiles>(company);
        ui.confineFiles(files);
    }
    ~ServedFiles() override
    {
        // The error_code overloads keep a failed removal from throwing out of the destructor.
        std::error_code ec;
        fs::remove_all(company, ec);
        fs::remove_all(own, ec);
    }

    fs::path company, own;
    std::shared_ptr<const CompanyFiles> files;
    BrowserUi ui;
};

TEST_F(ServedFiles, TheOpenerHandsWebAddressesAndTheClerksFilesToTheBrowserAndRunsNothing)
{
    BrowserShell shell(ui, files, own);
    const fs::path marker = own / "ran";
    // One request to the shell, whether it should be accepted, and the link or download it should
    // add. An empty string means that none is expected.
    struct Case {
        std::function<bool()> ask;
        bool yes;
        std::string link, download;
    };
    const Case cases[] = {
        {[&] { return shell.open("https://forms.example/checks"); }, true, "https://forms.example/checks", ""},
        {[&] { return shell.open("mailto:payroll@example.com"); }, true, "mailto:payroll@example.com", ""},
        {[&] { return shell.open("javascript:alert(1)"); }, false, "", ""},
        {[&] { return shell.open((company / "letter.txt").string()); }, true, "", "letter.txt"},
        {[&] { return shell.open("file://" + (company / "letter.txt").string()); }, true, "", "letter.txt"},
        {[&] { return shell.open("/etc/passwd"); }, false, "", ""},
        {[&] { return shell.open(company.string()); }, false, "", ""},         // a folder
        {[&] { return shell.open((company / "missing.pdf").string()); }, false, "", ""},
        {[&] { return shell.run("viewer", {(company / "letter.txt").string()}, false).started; }, true, "", "letter.txt"},
        {[&] { return shell.run("touch", {marker.string()}, true).started; }, false, "", ""},
        {[&] { return shell.run("sh", {"-c", "touch " + marker.string()}, false).started; }, false, "", ""},
    };
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        const auto before = ui.state();
        EXPECT_EQ(cases[i].ask(), cases[i].yes) << "case " << i;
        const auto after = ui.state();
        // The Ui keeps its last link between cases, so a new one is told by its number. In the
        // javascript case the mailto link is still there under its old number, so it counts as no
        // link.
        const bool linked = after.link && (!before.link || after.link->number != before.link->number);
        EXPECT_EQ(linked ? after.link->url : "", cases[i].link) << "case " << i;
        // letter.txt is expected in three cases, and the list has to grow for each of them, so
        // offering the same file again adds another entry.
        const bool offered = after.downloads.size() > before.downloads.size();
        EXPECT_EQ(offered ? after.downloads.back().name : "", cases[i].download) << "case " << i;
        if (offered) {
            EXPECT_FALSE(after.downloads.back().owned) << "the company's own file is offered, not given away";
        }
    }
    EXPECT_FALSE(fs::exists(marker)) << "a program ran on the server";
    // Offered company files drop off the list without being deleted.
    for (std::size_t i = 0; i <= BrowserUi::maxDownloads; ++i)
        shell.open((company / "letter.txt").string());
    // The loop made maxDownloads + 1 offers on top of those from the cases, so entries for this
    // very file have been pushed off the list by now.
    EXPECT_TRUE(fs::exists(company / "letter.txt"));
}

TEST_F(ServedFiles, TrainingVideosAndTheCheckCatalogueOpenInANewTab)
{
    Session s;
    s.currentFolder = company;
    serveSession(s, ui, files, own);
    PLAYTRAINING(s, "SUTax");
    auto st = ui.state();
    ASSERT_TRUE(st.link);
    EXPECT_EQ(st.link->url, "https://training.tessaro-suite.example/payroll/SUTax");

    ShellOpenDocument(s, "https://forms.tessaro-suite.example/payroll-checks");
    st = ui.state();
    EXPECT_EQ(st.link->url, "https://forms.tessaro-suite.example/payroll-checks");

    // A site that keeps its videos elsewhere says so in its suite settings.
    std::ofstream(company / "ZWSetup.ini") << "[Norvane Tessaro]\nTrainingVideos=https://videos.example/\n";
    Session other;
    other.currentFolder = company;
    serveSession(other, ui, files, own);
    PLAYTRAINING(other, "SUUnion");
    EXPECT_EQ(ui.state().link->url, "https://videos.example/SUUnion");
}

// The server user's documents folder is no clerk's: a report's PDF or an export that names no folder goes to
// the company's, with or without a company open.
TEST_F(ServedFiles, ReportsThatNameNoFolderGoToTheCompanysFolder)
{
    const fs::path documents = freshFolder("documents");
    const char* before = std::getenv("XDG_DOCUMENTS_DIR");
    // Copied before setenv, which may invalidate the pointer getenv returned. After that, the
    // pointer is used only to tell whether the variable was set.
    const std::string kept = before ? before : "";
    ::setenv("XDG_DOCUMENTS_DIR", documents.c_str(), 1);
    Session desktop;
    desktop.DATAPATH = company.string();
    // A session that is not served shows that the variable takes effect, so the served results
    // below differ because of serveSession and not because the setting was ignored.
    EXPECT_EQ(report::pdfFolder(desktop), documents.string()) << "the desktop's own documents";
    for (const std::string& datapath : {company.string(), std::string()}) {
        Session s;
        s.currentFolder = company;
        s.DATAPATH = datapath;
        serveSession(s, ui, files, own);
        EXPECT_EQ(report::pdfFolder(s), company.string()) << datapath;
    }
    // The environment belongs to the whole process, so the old value is put back, or the variable
    // removed if there was none, before other tests run.
    before ? ::setenv("XDG_DOCUMENTS_DIR", kept.c_str(), 1) : ::unsetenv("XDG_DOCUMENTS_DIR");
    fs::remove_all(documents);
}

TEST_F(ServedFiles, SendToWritesInTheCompanyFolderOffersTheFileAndShowsNoServerPath)
{
    ClerkThreads clerk(ui);
    std::atomic<bool> sent{false};
    auto run = [&](Session& s) {
        s.currentFolder = company;
        sent = sendTo(s, "States", {"Code", "Name"}, {{"CA", "California"}});
    };
    clerk.start(run);
    auto st = until(ui, [](const BrowserState& s) { return windowOf(s, "SendTo_Window") && !s.question; });
    const auto* w = windowOf(st, "SendTo_Window");
    ASSERT_TRUE(w);
    // The suggested name is made from the list's title: "States" gives "States.csv".
    EXPECT_EQ(w->snapshot.find("?FileName")->shown, "States.csv");

    // A name leading out of the company folder is refused with the window kept open.
    ui.act(st.number, WindowAction{w->id, {.kind = EventKind::Accepted, .control = "?FileName", .text = "../../escape.csv"}});
    ui.act(st.number, WindowAction{w->id, {.kind = EventKind::Accepted, .control = "?OK"}});
    auto refused = until(ui, [](const BrowserState& s) { return s.question.has_value(); }, st.number);
    EXPECT_NE(refused.question->text.find("could not be written"), std::string::npos);
    ui.act(refused.number, Answer{.question = refused.question->id, .choice = 1});
    // Two levels up from the company folder is where "../../escape.csv" would have landed.
    EXPECT_FALSE(fs::exists(company.parent_path().parent_path() / "escape.csv"));

    st = until(ui, [](const BrowserState& s) { return windowOf(s, "SendTo_Window") && !s.question; }, refused.number);
    // Looked up again because the assignment to st above destroyed the window that w pointed to.
    w = windowOf(st, "SendTo_Window");
    ui.act(st.number, WindowAction{w->id, {.kind = EventKind::Accepted, .control = "?FileName", .text = "states.csv"}});
    ui.act(st.number, WindowAction{w->id, {.kind = EventKind::Accepted, .control = "?OK"}});
    st = until(ui, [](const BrowserState& s) { return !s.downloads.empty(); }, st.number);
    EXPECT_EQ(st.downloads.back().name, "states.csv");
    EXPECT_FALSE(st.downloads.back().owned);
    // The download can appear before sendTo returns. Waiting for its result means the file is read
    // after the procedure has finished with it.
    until(ui, [&](const BrowserState&) { return sent.load(); });
    std::ifstream in(company / "states.csv");
    std::string header;
    std::getline(in, header);
    // getline drops the newline but leaves the carriage return, which shows that lines end in CR
    // LF. The expected text has 10 characters and the cut takes 11, so one extra character in the
    // header would fail the check.
    EXPECT_EQ(header.substr(0, 11), "Code,Name\r");
}

TEST_F(ServedFiles, HelpIsForTheWindowItWasAskedInAndAWebHelpOpensInANewTab)
{
    ClerkThreads clerk(ui);
    // HELPNAME is read when the button is pressed, from the session that prepare filled in, so one
    // procedure serves both the desktop help file and the web address.
    auto helped = [](Session& s) {
        WindowManager w(s, "Helped", "Helped");
        w.button("?Help", "Help", [&] { s.ui().showHelp(s.HELPNAME, "Topic"); });
        w.run();
    };
    clerk.start(helped, [](Session& s) { s.HELPNAME = "TESPR.CHM"; });
    auto st = until(ui, [](const BrowserState& s) { return windowOf(s, "Helped"); });
    const int id = windowOf(st, "Helped")->id;
    ui.act(st.number, WindowAction{id, {.kind = EventKind::Accepted, .control = "?Help"}});
    st = until(ui, [](const BrowserState& s) { return !s.helpTopic.empty(); });
    EXPECT_EQ(st.helpWindow, id);
    EXPECT_FALSE(st.link) << "a desktop help file has no page to open";
    ui.act(st.number, WindowAction{id, {.kind = EventKind::CloseWindow}});
    st = until(ui, [](const BrowserState& s) { return s.windows.empty(); });
    EXPECT_EQ(st.helpTopic, "") << "help asked in a window goes with it";

    clerk.start(helped, [](Session& s) { s.HELPNAME = "https://help.example/payroll"; });
    st = until(ui, [](const BrowserState& s) { return windowOf(s, "Helped"); });
    ui.act(st.number, WindowAction{windowOf(st, "Helped")->id, {.kind = EventKind::Accepted, .control = "?Help"}});
    // No link has been set up to here, as checked above, so the first one to appear must come from
    // this help request. Its address is HELPNAME with the topic added after a "#".
    st = until(ui, [](const BrowserState& s) { return s.link.has_value(); });
    EXPECT_EQ(st.link->url, "https://help.example/payroll#Topic");
}

} // namespace
} // namespace tespr::serve
