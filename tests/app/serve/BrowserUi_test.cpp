// The browser Ui without a browser: a session thread runs a small window while the test, as the web
// server would, reads the published state and hands in the clerk's actions.
#include <gtest/gtest.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <thread>

#include <nlohmann/json.hpp>

#include "app/serve/BrowserUi.h"
#include "platform/session/Session.h"
#include "tests/app/serve/PublishedState.h"
#include "app/serve/CompanyFiles.h"
#include "app/serve/StateJson.h"
#include "platform/runtime/Clock.h"
#include "platform/window/Window.h"

namespace tespr::serve {
namespace {

using namespace std::chrono_literals;

// What the clerk's window did, read by the test after the session thread ended (or under the Ui's own
// ordering: the test only reads it once a published state shows the work done).
struct Desk {
    std::string name = "Ann";
    std::string state = "NV";
    std::string pay = "W";
    // Bound to a masked and disabled entry, so it must still be empty when a test ends.
    std::string pin;
    std::atomic<int> hiddenPressed{0};
    std::atomic<int> counted{0};
    // Buttons are numbered from 1 in the order of the box's text: with "&Yes|&No|&Cancel" a 2 is
    // No.
    std::vector<int> answers;           // message buttons the window was given
    std::atomic<bool> cancelSeen{false};
    std::vector<int> responses;         // of every window, as it closed
    std::vector<int> previews;          // 1 print, 0 not, then 10 + the tools pressed (1 export, 2 PDF, 4 e-mail)
};

// Opened from a button of Clerk and run on the same thread, so Clerk's handler stands still until
// this window closes, and this response is recorded before Clerk's.
void Nested(Session& s, Desk& d)
{
    WindowManager w(s, "Nested", "Nested");
    w.button("?Ask", "Ask", [&] {
        d.answers.push_back(s.ui().message({.text = "Delete everything?", .caption = "Delete", .buttons = "&Yes|&No"}));
    });
    d.responses.push_back(w.run());
}

// The window most tests drive. Its controls each give the Ui something to refuse or accept: a
// hidden button, a disabled password, a field on the second tab, an option with two radios, a list
// of two rows. The handlers run inside run() and leave their traces in the Desk.
void Clerk(Session& s, Desk& d)
{
    WindowManager w(s, "Clerk", "Clerk");
    w.prompt("&Name:");
    w.entry("?Name", d.name);
    w.button("?Hidden", "Hidden", [&] { ++d.hiddenPressed; }).hide();
    w.entry("?Pin", d.pin).mask().disable();
    w.button("?Count", "Count", [&] { ++d.counted; });
    auto& sheet = w.sheet("?Sheet");
    w.tab(sheet, "General");
    auto& taxes = w.tab(sheet, "Taxes");
    // What is added from here on belongs to the Taxes tab, until the call with nullptr puts the
    // following controls back on the window itself, where no choice of tab hides them.
    w.window().inside(&taxes);
    w.entry("?State", d.state);
    w.window().inside(nullptr);
    w.option("?Pay", "Pay", d.pay, {{"&Weekly", "W"}, {"&Monthly", "M"}});
    auto& list = w.add(ControlType::List, "?Rows");
    list.columns = {{"Code", 20}};
    list.rows = {{Cell{"CA"}}, {Cell{"NV"}}};
    list.selected = 1;
    w.button("?Save", "Save", [&] {
        d.answers.push_back(s.ui().message({.text = "Save changes?", .caption = "Save", .buttons = "&Yes|&No|&Cancel"}));
    });
    w.button("?Nested", "Nested", [&] {
        Nested(s, d);
        // Asked after Nested has returned. When a sign-out closed Nested, this question comes up
        // with the session already ending and still has to get an answer.
        d.answers.push_back(s.ui().message({.text = "Open another?", .caption = "Again", .buttons = "&Yes|&No|&Cancel"}));
    });
    w.button("?Preview", "Preview", [&] {
        PreviewToolbar pressed;
        const bool print = s.ui().preview(
            "Checks", {"page1.wmf"},
            PreviewOpening{.zoom = 150, .flags = PreviewOpening::kWholePage | PreviewOpening::kNoPrint},
            {.exportText = true, .email = true}, pressed);
        d.previews.push_back(print ? 1 : 0);
        // The tools are packed into one number beside the print flag: e-mail alone gives 10 + 4 =
        // 14, no tool at all gives 10.
        d.previews.push_back(10 + (pressed.exportText ? 1 : 0) + (pressed.pdf ? 2 : 0) + (pressed.email ? 4 : 0));
    });
    w.button("?Run", "Run", [&] {
        // The flag is shared with the callback, which another thread may call; the callback's own
        // share keeps the flag alive however long the Ui holds on to it.
        auto cancelled = std::make_shared<std::atomic<bool>>(false);
        // The time limit ends the loop if no cancel arrives. cancelSeen is then false and the test
        // fails instead of hanging.
        auto until = std::chrono::steady_clock::now() + 10s;
        for (int i = 0; !*cancelled && std::chrono::steady_clock::now() < until; ++i) {
            // The remainder keeps the percentage between 0 and 99 however long the loop runs: at i
            // = 250 it shows 50 percent and 250 records.
            s.ui().progress(ProgressView{.title = "Working", .percent = i % 100, .records = i,
                                         .cancel = [cancelled] { *cancelled = true; }});
            std::this_thread::sleep_for(1ms);
        }
        d.cancelSeen = cancelled->load();
        // A percentage of -1 takes the progress down; until then waiting() does not hold.
        s.ui().progress("Working", -1);
    });
    d.responses.push_back(w.run());
}

// A clerk signed in: the session thread runs Clerk until it closes or the clerk signs out.
class BrowserUiTest : public ::testing::Test {
protected:
    BrowserUiTest()
    {
        s.setClock(std::make_shared<FixedClock>(Date::fromYmd(2026, 3, 2)));
        s.setUi(ui);
        // Started after the clock and the Ui are set, so the window finds both from its first
        // moment.
        session = std::thread([this] {
            try {
                Clerk(s, desk);
            } catch (...) {
                // An exception that left the thread's function would end the whole program. It is
                // kept here, and signOutAndJoin() throws it again on the test's thread.
                failure = std::current_exception();
            }
        });
    }
    ~BrowserUiTest() override
    {
        // Needed when a test stops at a failed ASSERT: the window would wait on for the clerk, and
        // destroying a thread that has not been joined ends the program. After signOutAndJoin()
        // there is nothing left to join.
        ui.signOut();
        if (session.joinable())
            session.join();
    }

    // The first state newer than `after` that `holds`; fails the test after a few seconds.
    BrowserState until(const std::function<bool(const BrowserState&)>& holds, std::uint64_t after = 0)
    {
        return test::until(ui, holds, after);
    }
    // The clerk's window waiting, no question open.
    BrowserState waiting(std::uint64_t after = 0)
    {
        // Give the number of the state an action was made on as `after`; otherwise the state from
        // before the action, which also shows a waiting window, may be taken for its outcome.
        return until([](const BrowserState& st) { return !st.windows.empty() && !st.question && !st.progress; }, after);
    }
    // The first state with a refusal made after state `after`.
    BrowserState refusedAfter(std::uint64_t after)
    {
        // A refusal can still stand in later states, so its own number is compared: one made at
        // state 7 does not satisfy refusedAfter(7).
        return until([&](const BrowserState& st) { return st.refusal && st.refusal->state > after; }, after);
    }
    // Addressed as the page would do it: to the window on top in the state that was seen, with
    // that state's number.
    void send(const BrowserState& seen, UiEvent e) { ui.act(seen.number, WindowAction{seen.windows.back().id, std::move(e)}); }
    static std::string shown(const BrowserState& st, const std::string& use)
    {
        auto* c = st.windows.back().snapshot.find(use);
        return c ? c->shown : "(none)";
    }
    void signOutAndJoin()
    {
        ui.signOut();
        // The join comes first: after it the session thread no longer writes to the Desk or to
        // failure, and the test may read both freely.
        session.join();
        if (failure)
            std::rethrow_exception(failure);
    }

    Session s;
    BrowserUi ui;
    Desk desk;
    // Empty at first and given its work in the constructor's body, by which time the members it
    // uses are built, failure included, though that one is declared after it.
    std::thread session;
    std::exception_ptr failure;
};

TEST_F(BrowserUiTest, ForgedActionsAreRefusedAndTheRefusalIsPublished)
{
    struct Case {
        const char* what;
        UiEvent event;
        const char* because;
    };
    // The last column is a piece of the reason the clerk is told, so a case refused on some other
    // ground fails too.
    const Case cases[] = {
        {"a hidden button", {.kind = EventKind::Accepted, .control = "?Hidden"}, "hidden"},
        {"a field on the tab not shown", {.kind = EventKind::Accepted, .control = "?State", .text = "CA"}, "tab not shown"},
        {"a radio the option lacks", {.kind = EventKind::Accepted, .control = "?Pay", .text = "Y"}, "no radio"},
        {"a list row out of range", {.kind = EventKind::NewSelection, .control = "?Rows", .row = 3}, "no row 3"},
        {"a window event", {.kind = EventKind::Timer}, "window's own"},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.what);
        auto before = waiting();
        send(before, c.event);
        auto after = refusedAfter(before.number);
        ASSERT_TRUE(after.refusal);
        EXPECT_NE(after.refusal->why.find(c.because), std::string::npos) << after.refusal->why;
        // Refused whole: the window kept what it had.
        EXPECT_EQ(shown(after, "?State"), "NV");
        EXPECT_EQ(shown(after, "?Pay"), "W");
        // The list had row 1 selected when the window opened, and the forged row 3 must not have
        // moved it.
        EXPECT_EQ(after.windows.back().snapshot.find("?Rows")->selected, 1);
    }
    EXPECT_EQ(desk.hiddenPressed, 0);

    // An action for a window id that is not on top is refused too, and an event made on the current state
    // still goes through.
    auto now = waiting();
    // ?Count itself could be pressed, so the window's id, one beyond the real one, is the single
    // ground for refusing this.
    ui.act(now.number, WindowAction{now.windows.back().id + 1, {.kind = EventKind::Accepted, .control = "?Count"}});
    auto refusedOther = refusedAfter(now.number);
    EXPECT_NE(refusedOther.refusal->why.find("not the one on top"), std::string::npos) << refusedOther.refusal->why;
    // Made on a state that still carries a refusal, which must not stand in the way of a good
    // event.
    send(refusedOther, {.kind = EventKind::Accepted, .control = "?Name", .text = "Bo"});
    // Waits for the name to show before signing out; otherwise the sign-out could overtake the
    // event.
    until([&](const BrowserState& st) { return shown(st, "?Name") == "Bo"; });
    signOutAndJoin();
    EXPECT_EQ(desk.counted, 0);
}

TEST_F(BrowserUiTest, ARefusedEventIsRefusedAloneAndWhatCameAfterItIsTakenInOrder)
{
    // The page ran ahead of the window: a value for the field on the tab the clerk just left, then a press
    // and typing into fields that are still there, all made on one state.
    auto first = waiting();
    // The events carry the same state number, as from a page that has not yet heard back, and are
    // told apart by their own numbers, 1 to 4.
    auto sent = [&](UiEvent e, std::uint64_t n) {
        ui.act(first.number, WindowAction{first.windows.back().id, std::move(e), n});
    };
    // Row 1 is the first tab, General, so ?State on the Taxes tab is out of reach for the event
    // that follows.
    sent({.kind = EventKind::NewSelection, .control = "?Sheet", .row = 1}, 1);
    sent({.kind = EventKind::Accepted, .control = "?State", .text = "CA"}, 2);
    sent({.kind = EventKind::Accepted, .control = "?Count"}, 3);
    sent({.kind = EventKind::Accepted, .control = "?Name", .text = "Cy"}, 4);
    // `taken` counts the refused event as well: it gets to 4 although number 2 was turned down, so
    // the page knows how far its events have been dealt with.
    auto done = until([](const BrowserState& st) { return st.taken == 4 && shown(st, "?Name") == "Cy"; });
    ASSERT_TRUE(done.refusal);
    EXPECT_NE(done.refusal->why.find("tab not shown"), std::string::npos) << done.refusal->why;
    EXPECT_EQ(done.refusal->window, first.windows.back().id);
    EXPECT_EQ(done.refusal->control, "?State");
    // What was typed comes back with the refusal, together with its window and control.
    EXPECT_EQ(done.refusal->text, "CA");
    EXPECT_EQ(shown(done, "?State"), "NV");
    const auto j = nlohmann::json::parse(stateJson(done));
    EXPECT_EQ(j["taken"], 4);
    EXPECT_EQ(j["refusal"]["control"], "?State");
    EXPECT_EQ(j["refusal"]["text"], "CA");

    // A password refused is told without what was typed.
    ui.act(done.number, WindowAction{done.windows.back().id, {.kind = EventKind::Accepted, .control = "?Pin", .text = "s3cret"}, 5});
    // Refused, and still number 5 counts as taken.
    auto pin = until([](const BrowserState& st) { return st.taken == 5; }, done.number);
    ASSERT_TRUE(pin.refusal);
    EXPECT_EQ(pin.refusal->control, "?Pin");
    EXPECT_FALSE(pin.refusal->text);
    // Searches the whole text sent to the page and not the refusal alone, so the password may not
    // turn up anywhere else in it either.
    EXPECT_EQ(stateJson(pin).find("s3cret"), std::string::npos);
    signOutAndJoin();
    // Press number 3 went through although number 2 before it was refused.
    EXPECT_EQ(desk.counted, 1);
    EXPECT_EQ(desk.name, "Cy");
    EXPECT_EQ(desk.state, "NV");
    EXPECT_EQ(desk.pin, "");
}

TEST_F(BrowserUiTest, AnAnswerToAQuestionNoLongerOpenIsIgnored)
{
    auto st = waiting();
    send(st, {.kind = EventKind::Accepted, .control = "?Save"});
    auto first = until([](const BrowserState& st) { return st.question.has_value(); });
    EXPECT_EQ(first.question->kind, Question::Kind::Message);
    EXPECT_EQ(first.question->text, "Save changes?");
    EXPECT_EQ(first.question->choices, (std::vector<std::string>{"&Yes", "&No", "&Cancel"}));
    // Choice 2 is No, counted from 1 as in the Desk's answers.
    ui.act(first.number, Answer{.question = first.question->id, .choice = 2});
    auto back = waiting(first.number);

    send(back, {.kind = EventKind::Accepted, .control = "?Save"});
    auto second = until([](const BrowserState& st) { return st.question.has_value(); }, back.number);
    // The id is what tells a late answer from a current one. Were the two equal, the Yes sent next
    // would close the second question.
    ASSERT_NE(second.question->id, first.question->id);
    // Yes to the first question, sent again late: ignored, the second stays open.
    ui.act(second.number, Answer{.question = first.question->id, .choice = 1});
    // A button the box does not have, and a click on the window under the question: refused.
    ui.act(second.number, Answer{.question = second.question->id, .choice = 4});
    // The box has three buttons, so choice 4 is refused. The ignored late Yes leaves no refusal to
    // wait for, which is why the test waits on this one.
    auto refused = refusedAfter(second.number);
    ASSERT_TRUE(refused.question);
    EXPECT_EQ(refused.question->id, second.question->id);
    send(refused, {.kind = EventKind::Accepted, .control = "?Count"});
    auto refusedClick = refusedAfter(refused.number);
    EXPECT_NE(refusedClick.refusal->why.find("question is open"), std::string::npos);
    ui.act(refusedClick.number, Answer{.question = second.question->id, .choice = 3});
    waiting(refusedClick.number);
    signOutAndJoin();
    // No to the first question and Cancel to the second; the late Yes would have shown up as a 1.
    EXPECT_EQ(desk.answers, (std::vector<int>{2, 3}));
    EXPECT_EQ(desk.counted, 0);
}

// The previewer goes to the page with its zoom, its fit and its toolbar with the icons; without Print a
// forged Print is refused and the toolbar's buttons still answer.
TEST_F(BrowserUiTest, PreviewerCarriesItsZoomAndToolbarAndRefusesAMissingPrint)
{
    auto st = waiting();
    send(st, {.kind = EventKind::Accepted, .control = "?Preview"});
    auto asked = until([](const BrowserState& st) { return st.question.has_value(); });
    const auto q = nlohmann::json::parse(stateJson(asked))["question"];
    EXPECT_EQ(q["kind"], "Preview");
    EXPECT_EQ(q["zoom"], 150);
    EXPECT_EQ(q["fit"], "page");
    EXPECT_EQ(q["printable"], false);
    // The window asked for export and e-mail but not for PDF, so two buttons appear, and the icons
    // follow in the same order.
    EXPECT_EQ(q["choices"], nlohmann::json({"Export This Report", "Email Report (pdf)"}));
    EXPECT_EQ(q["icons"], nlohmann::json({"export.ico", "eml.ico"}));
    // Choice 1 is Print, which kNoPrint took away. The toolbar's buttons follow from 2, so choice
    // 3 further down is e-mail, the second of them.
    ui.act(asked.number, Answer{.question = asked.question->id, .choice = 1});
    auto refused = refusedAfter(asked.number);
    ASSERT_TRUE(refused.question);
    ui.act(refused.number, Answer{.question = asked.question->id, .choice = 3});
    waiting(refused.number);
    signOutAndJoin();
    // 0 for not printed, then 10 + 4 for e-mail.
    EXPECT_EQ(desk.previews, (std::vector<int>{0, 14}));
}

TEST_F(BrowserUiTest, ProgressIsCancelledFromAnotherThread)
{
    // With no progress showing there is nothing to cancel, and the call says so.
    EXPECT_FALSE(ui.cancelProgress());
    auto st = waiting();
    send(st, {.kind = EventKind::Accepted, .control = "?Run"});
    // More than two records means the loop has gone round several times, so the cancel meets work
    // that is really under way.
    auto running = until([](const BrowserState& st) { return st.progress && st.progress->records > 2; });
    EXPECT_EQ(running.progress->title, "Working");
    EXPECT_TRUE(running.progress->cancellable);
    // Called from a thread that is neither the session's nor the one reading the states. The
    // session thread is busy in its loop and is not waiting for an event, so the cancel takes this
    // way of its own.
    std::thread clerk([this] { EXPECT_TRUE(ui.cancelProgress()); });
    clerk.join();
    auto done = waiting(running.number);
    EXPECT_FALSE(done.progress);
    signOutAndJoin();
    // True when the callback set the flag; a loop that ran into its ten seconds would leave it
    // false.
    EXPECT_TRUE(desk.cancelSeen);
}

TEST_F(BrowserUiTest, SignOutClosesNestedWindowsAndAnswersNothingYes)
{
    auto st = waiting();
    send(st, {.kind = EventKind::Accepted, .control = "?Nested"});
    // Windows are listed from the bottom up: front() is Clerk, back() is Nested.
    auto nested = until([](const BrowserState& st) { return st.windows.size() == 2; });
    EXPECT_EQ(nested.windows.back().snapshot.procedure, "Nested");
    // An event for the window now underneath is refused.
    ui.act(nested.number, WindowAction{nested.windows.front().id, {.kind = EventKind::Accepted, .control = "?Count"}});
    auto refused = refusedAfter(nested.number);
    send(refused, {.kind = EventKind::Accepted, .control = "?Ask"});
    auto asked = until([](const BrowserState& st) { return st.question.has_value(); }, refused.number);
    EXPECT_EQ(asked.question->text, "Delete everything?");

    // Signs out with a question open above two windows. The session thread has to get out of the
    // question, then Nested, then Clerk, or the join would not return.
    signOutAndJoin();
    // No to the open question, Cancel to the one asked while closing, and both windows cancelled.
    EXPECT_EQ(desk.answers, (std::vector<int>{2, 3}));
    EXPECT_EQ(desk.responses, (std::vector<int>{RequestCancelled, RequestCancelled}));
    EXPECT_EQ(desk.counted, 0);
    auto last = ui.state();
    EXPECT_TRUE(last.signedOut);
    EXPECT_FALSE(last.question);
    // Actions after sign-out go nowhere.
    ui.act(last.number, Answer{.question = asked.question->id, .choice = 1});
    // An unchanged number shows that the late answer published no new state.
    EXPECT_EQ(ui.state().number, last.number);
}

TEST(BrowserUiCaution, TheCautiousButtonIsCancelOrNoOrTheLast)
{
    struct Case {
        const char* buttons;
        int cautious;
    };
    // Positions count from 1. Cancel wins wherever it stands ("&Cancel|&OK" gives 1), then No
    // ("&No|&Yes" gives 1), and with neither the last button is taken ("&Retry|&Ignore" gives 2).
    for (auto c : {Case{"&Yes|&No|&Cancel", 3}, Case{"&Yes|&No", 2}, Case{"&No|&Yes", 1}, Case{"&OK", 1},
                   Case{"&Retry|&Ignore", 2}, Case{"&Cancel|&OK", 1}}) {
        SCOPED_TRACE(c.buttons);
        EXPECT_EQ(BrowserUi::cautiousButton({.buttons = c.buttons}), c.cautious);
    }
}

namespace fs = std::filesystem;

// A company folder of a few files, a link leading out and the store's keys; removed at the end.
struct FilesFolder {
    FilesFolder()
    {
        // mkdtemp writes the name it chose over the X's, so it needs a string it can change.
        std::string pattern = (fs::temp_directory_path() / "tespr-files-XXXXXX").string();
        if (!::mkdtemp(pattern.data()))
            throw std::runtime_error("no temporary folder");
        // The temporary folder may itself be reached through a link. With the links resolved,
        // paths built from root can be compared as text with the paths the Ui hands out.
        root = fs::canonical(pattern);
        fs::create_directories(root / "exports");
        fs::create_directories(root / "keys");
        std::ofstream(root / "exports" / "old.txt") << "old";
        std::ofstream(root / "company.db") << "db";
        fs::create_directory_symlink(fs::temp_directory_path(), root / "out");
    }
    ~FilesFolder()
    {
        std::error_code ec;
        // The form with an error code does not throw, as a destructor must not. The link `out` is
        // removed as a link, and the folder it points to is left alone.
        fs::remove_all(root, ec);
    }
    fs::path root;
};

// A message that names a file by the server's path names it as the clerk finds it, inside the company folder.
TEST(BrowserUiFiles, AMessageNamesAFileAsTheClerkKnowsIt)
{
    FilesFolder folder;
    const fs::path& root = folder.root;
    Session s;
    BrowserUi ui;
    ui.confineFiles(std::make_shared<CompanyFiles>(root));
    s.setUi(ui);
    // The file is not created: the message merely names it, and the name is shortened all the
    // same.
    const std::string file = (fs::canonical(root) / "exports" / "W2Report2025.txt").string();
    // On a thread of its own, because message() does not return until the question is answered.
    std::thread session([&] {
        s.ui().message({.text = "Electronic file was saved as: " + file + ".|This file can now be uploaded.", .caption = "Reminder"});
    });
    auto st = ui.state();
    for (auto deadline = std::chrono::steady_clock::now() + 10s; !st.question;) {
        ASSERT_LT(std::chrono::steady_clock::now(), deadline) << "no question came";
        // Waits in slices of 100 ms, so that the deadline is looked at even when no new state
        // comes.
        st = ui.waitNewer(st.number, 100ms);
    }
    EXPECT_EQ(st.question->text, "Electronic file was saved as: exports/W2Report2025.txt.|This file can now be uploaded.");
    ui.act(st.number, Answer{.question = st.question->id, .choice = 1});
    session.join();
}

TEST(BrowserUiFiles, AFileAnsweredRelativeReachesTheWindowAsThePathInsideTheCompanyFolder)
{
    FilesFolder folder;
    const fs::path& root = folder.root;
    Session s;
    BrowserUi ui;
    ui.confineFiles(std::make_shared<CompanyFiles>(root));
    s.setUi(ui);
    std::vector<std::optional<std::string>> got;   // read once the window has closed
    std::thread session([&] {
        WindowManager w(s, "Files", "Files");
        w.button("?Save", "Save", [&] {
            // The three buttons suggest a path inside the company folder, a path from another
            // machine and a folder outside, to see what the clerk is shown of each.
            got.push_back(s.ui().fileDialog({.title = "Save the Export", .fileName = (root / "exports" / "w2.txt").string(),
                                              .filter = "Text|*.txt", .save = true}));
        });
        w.button("?Open", "Open", [&] {
            got.push_back(s.ui().fileDialog({.title = "Import", .fileName = "C:\\Import\\w2.txt"}));
        });
        w.button("?Folder", "Folder", [&] { got.push_back(s.ui().folderDialog("Backups", "/var/backups")); });
        w.run();
    });
    auto until = [&](const std::function<bool(const BrowserState&)>& holds, std::uint64_t after) {
        auto st = ui.state();
        // The number must be beyond `after` as well: a state from before the last action could
        // meet the condition too.
        for (auto deadline = std::chrono::steady_clock::now() + 10s; !(st.number > after && holds(st));) {
            if (std::chrono::steady_clock::now() > deadline)
                throw std::runtime_error("the state never came");
            st = ui.waitNewer(st.number, 100ms);
        }
        return st;
    };
    struct Case {
        const char* button;
        const char* answer;
        std::optional<fs::path> reaches;
    };
    // An answer that is turned down reaches the window as no file at all. Saving may name a new
    // file, but in a folder that exists, and not the database, the keys or a folder; opening needs
    // a file that is there. "exports/../../w2.txt" starts inside and ends one level above the
    // root, and "out/w2.txt" leaves through the link.
    const Case cases[] = {
        {"?Save", "exports/w2.txt", root / "exports" / "w2.txt"},
        {"?Save", "./new.txt", root / "new.txt"},
        {"?Save", "../w2.txt", std::nullopt},
        {"?Save", "exports/../../w2.txt", std::nullopt},
        {"?Save", "/tmp/w2.txt", std::nullopt},
        {"?Save", "out/w2.txt", std::nullopt},
        {"?Save", "keys/w2.txt", std::nullopt},
        {"?Save", "company.db", std::nullopt},
        {"?Save", "nowhere/w2.txt", std::nullopt},
        {"?Save", "exports", std::nullopt},
        {"?Open", "exports/old.txt", root / "exports" / "old.txt"},
        {"?Open", "exports/missing.txt", std::nullopt},
        {"?Folder", "exports", root / "exports"},
        {"?Folder", "exports/old.txt", std::nullopt},
        {"?Folder", "out", std::nullopt},
    };
    std::uint64_t seen = 0;
    for (auto& c : cases) {
        SCOPED_TRACE(std::string(c.button) + " " + c.answer);
        auto st = until([](const BrowserState& st) { return !st.windows.empty() && !st.question; }, seen);
        ui.act(st.number, WindowAction{st.windows.back().id, {.kind = EventKind::Accepted, .control = c.button}});
        auto asked = until([](const BrowserState& st) { return st.question.has_value(); }, st.number);
        // The clerk is shown paths inside the folder only, relative to it.
        EXPECT_EQ(stateJson(asked).find(root.string()), std::string::npos);
        // A path inside the folder is shown relative to it, a foreign one is cut to its file name,
        // and a folder outside is not shown at all.
        if (std::string(c.button) == "?Save")
            EXPECT_EQ(asked.question->file.fileName, "exports/w2.txt");
        else if (std::string(c.button) == "?Open")
            EXPECT_EQ(asked.question->file.fileName, "w2.txt");
        else
            EXPECT_EQ(asked.question->text, "");
        ui.act(asked.number, Answer{.question = asked.question->id, .text = c.answer});
        // The next round needs a state newer than this question, one in which the window has its
        // answer and waits again.
        seen = asked.number;
    }
    auto last = until([](const BrowserState& st) { return !st.windows.empty() && !st.question; }, seen);
    // Closing the window lets run() return and the thread end; after the join `got` can be read
    // without a lock.
    ui.act(last.number, WindowAction{last.windows.back().id, {.kind = EventKind::CloseWindow}});
    session.join();
    // One entry for each case, also where the answer was turned down; the loop below relies on the
    // two lists being equally long.
    ASSERT_EQ(got.size(), std::size(cases));
    for (std::size_t i = 0; i < got.size(); ++i) {
        SCOPED_TRACE(cases[i].answer);
        EXPECT_EQ(got[i], cases[i].reaches ? std::optional(cases[i].reaches->string()) : std::nullopt);
    }
}

TEST(BrowserUiDownloads, TheLastTenAreKeptAndTheOlderFilesRemoved)
{
    FilesFolder folder;
    BrowserUi ui;
    std::vector<fs::path> files;
    // Two more than are kept: reports 1 and 2 drop out with their files, and the list runs from 3
    // to 12.
    for (int i = 1; i <= 12; ++i) {
        files.push_back(folder.root / ("print-" + std::to_string(i) + ".pdf"));
        std::ofstream(files.back()) << "%PDF-";
        ui.offerDownload(files.back().string(), "Report " + std::to_string(i) + ".pdf");
    }
    auto st = ui.state();
    ASSERT_EQ(st.downloads.size(), BrowserUi::maxDownloads);
    EXPECT_EQ(st.downloads.front().name, "Report 3.pdf");
    EXPECT_EQ(st.downloads.back().name, "Report 12.pdf");
    EXPECT_FALSE(fs::exists(files[0]));
    EXPECT_FALSE(fs::exists(files[1]));
    EXPECT_TRUE(fs::exists(files[2]));
    EXPECT_NE(st.downloads[0].id, st.downloads[1].id);
    // The list now starts at report 3, so entry 4 is report 7, whose file is files[6].
    EXPECT_EQ(ui.download(st.downloads[4].id)->path, files[6].string());
    EXPECT_FALSE(ui.download(std::string(32, '0')));
    // The page is told the id and the name, never where the file is.
    const std::string shown = stateJson(st);
    EXPECT_NE(shown.find(st.downloads.back().id), std::string::npos);
    EXPECT_EQ(shown.find(folder.root.string()), std::string::npos);
}

TEST(BrowserUiDownloads, EachFileOfferedHasANameOfItsOwn)
{
    FilesFolder folder;
    BrowserUi ui;
    // The name offered, then the name the clerk should see. The number goes before the extension,
    // or at the end where there is none, and counts for each name apart.
    const std::pair<const char*, const char*> cases[] = {
        {"PrintPRLaser.pdf", "PrintPRLaser.pdf"},     {"PrintPRLaser.pdf", "PrintPRLaser (2).pdf"},
        {"PrintPRLaser.pdf", "PrintPRLaser (3).pdf"}, {"Register.pdf", "Register.pdf"},
        {"Notes", "Notes"},                           {"Notes", "Notes (2)"},
    };
    for (int i = 0; i < static_cast<int>(std::size(cases)); ++i) {
        // The files on disk have different names already, so it is the offered names alone that
        // clash.
        const auto file = folder.root / ("print-" + std::to_string(i) + ".pdf");
        std::ofstream(file) << "%PDF-";
        ui.offerDownload(file.string(), cases[i].first);
    }
    auto st = ui.state();
    ASSERT_EQ(st.downloads.size(), std::size(cases));
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        EXPECT_EQ(st.downloads[i].name, cases[i].second);
        // A new name for the clerk leaves the file where it was: the id still leads to the path
        // that was offered.
        EXPECT_EQ(ui.download(st.downloads[i].id)->path, (folder.root / ("print-" + std::to_string(i) + ".pdf")).string());
    }
}

// A stored text that is not UTF-8 (a row another program wrote, a file name, a failure text) must not end
// the clerk's event stream: its bad bytes go out as U+FFFD, in the whole state and in a change alike.
TEST(BrowserUiJson, TextsThatAreNotUtf8GoOutWithTheirBadBytesReplaced)
{
    const std::string bad = "Sm\xC3";   // the first byte of a character cut off
    auto window = [&](const std::string& row) {
        // Both states show window 3 with the same list, and the first row stays the same, so the
        // change between them lies in the second row.
        ControlSnapshot list{.number = 1, .type = ControlType::List, .use = "?Browse:1"};
        list.rows = {{Cell{"Brown, Annie"}}, {Cell{row}}};
        return ShownWindow{.id = 3, .snapshot = WindowSnapshot{.procedure = "BrowsePREmp", .caption = "Employees",
                                                               .controls = {list}}};
    };
    BrowserState before{.number = 1, .windows = {window("Smith, John")}};
    BrowserState after{.number = 2, .windows = {window(bad + ", John")}};
    // The question, the download and the clipboard are missing from `before`, so they have to
    // appear in the change as well as in the whole state.
    after.question = Question{.id = 4, .title = "Confirm Delete", .text = "Delete " + bad + "?", .choices = {"&Yes", "&No"}};
    after.downloads = {{.id = "ab", .name = bad + ".pdf", .path = "/x"}};
    // A byte that does not occur in UTF-8 at all, unlike the cut-off character above.
    after.clipboard = "\xFF";

    std::string whole, change;
    // The JSON library throws by default when it writes out a string that is not UTF-8, so these
    // two calls are where a bad byte would strike.
    ASSERT_NO_THROW(whole = stateJson(after));
    ASSERT_NO_THROW(change = changeJson(before, after));
    const std::string replaced = "Sm\uFFFD";
    for (const auto& text : {whole, change}) {
        auto j = nlohmann::json::parse(text);
        auto& w = j["windows"][0];
        // The whole state lists its controls under the snapshot, a change lists those that differ
        // under "diff"; this picks the rows from either, so that the same checks serve both.
        auto& rows = (w.contains("diff") ? w["diff"]["changed"][0] : w["snapshot"]["controls"][0])["rows"];
        EXPECT_EQ(rows[0][0]["text"], "Brown, Annie");
        EXPECT_EQ(rows[1][0]["text"], replaced + ", John");
        EXPECT_EQ(j["question"]["text"], "Delete " + replaced + "?");
        EXPECT_EQ(j["downloads"][0]["name"], replaced + ".pdf");
        EXPECT_EQ(j["clipboard"], "\uFFFD");
    }
}

} // namespace
} // namespace tespr::serve
