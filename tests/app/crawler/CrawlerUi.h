// A Ui that drives whatever window opens: it reads the window's controls as they are at each turn and does,
// once each, what a user could do there (press the buttons, choose the tabs, rows, check boxes, radios and
// drop list choices, type a table of hostile values into every entry), within a number of events per
// window, then cancels it, answering every question so that nothing is kept. Windows a press opens are
// crawled too, to a small depth, and then cancelled. A driver may script the first steps of a window (pick
// a row, press Change) and name the window they open as the subject of the run.
#pragma once

#include <deque>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "platform/window/QuietUi.h"
#include "platform/window/Window.h"

namespace tespr {
class Session;
}

namespace tespr::crawler {

// A window that would not close: Cancel, closing and closing down all left it open.
class CrawlStuck : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// What was crawled, over every run of a Ui.
struct CrawlStats {
    std::set<std::string> windows;                    // procedures crawled
    std::set<std::pair<std::string, int>> modes;      // procedure and the request it opened with
    std::set<std::string> controls;                   // "procedure|request|control" acted on
    long events = 0;
    std::map<std::string, int> questions;             // caption: "answer" -> times
    std::vector<std::string> refusals;                // what admission refused of ours (a few)
    std::set<std::string> cut;                        // subjects whose crawl the event limit ended
    void merge(const CrawlStats& o);
};

// The values typed into every entry, a round each.
const std::vector<std::string>& hostileValues();

// The data file a form edits: the one most of its editable bound fields belong to ("?PRS:StateName" is
// PRSTATE's), by its table name; blank when its fields belong to no file (a dialog of its own values).
std::string fileOfForm(Window& w);
// Buttons that complete the work of a window, as its OK does (Proceed, Save and Print): what they write is
// the window's purpose, pressed in runs of their own.
bool completesWork(const Control& c);

struct CrawlLimits {
    int maxDepth = 2;          // windows opened deeper than this are cancelled at once
    int subjectEvents = 4000;  // for the window a run is about: every round of the biggest forms
    int nestedEvents = 40;     // for each window it opens
    bool completions = true;   // WindowCrawl also presses OK, confirms Delete and presses Proceed
    bool checkEveryRound = false;   // a check box toggled in every round, not in the first two only
};

class CrawlerUi : public QuietUi {
public:
    // A step the driver scripts for a window: the event to send, or nothing to go on to the next step.
    using Step = std::function<std::optional<UiEvent>(Window&)>;

    CrawlerUi(Session& s, CrawlLimits limits = {});

    // Scripts the next run: `steps` for the window opened first (depth 0), then crawled when `crawlTop`.
    // When `subjectRequest` is given, the window those steps open is the subject of the run (crawled with
    // the subject's events), opened with that request; otherwise the first window is, with `topRequest`.
    void plan(int topRequest, std::vector<Step> steps = {}, bool crawlTop = true,
              std::optional<int> subjectRequest = std::nullopt, std::vector<Step> subjectSteps = {},
              bool crawlSubject = true);

    // Buttons the crawl never presses in a window at the top of a run ("?Insert" of a list whose modes are
    // runs of their own), on top of the window's own OK, Cancel, Close and Select.
    std::set<std::string> topExclusions;
    // The answer to a question, where the standard answers (Cancel, No, Yes to losing changes) will not do.
    std::function<std::optional<int>(const MessageBox&)> answerHook;
    // Told of each event before it goes to the window, with the window's depth.
    std::function<void(Window&, int depth, const UiEvent&)> onEvent;
    // Asked before each event whether the company was written since the last; the action before is noted
    // in `writes` when it was.
    std::function<bool()> wroteSince;
    std::vector<std::string> writes;
    // The windows (procedures) whose last action, opening or closing came before a write, every one.
    std::set<std::string> writers;
    // The procedure of the window the last action, opening or closing was of.
    std::string lastProcedure;
    // Told when the subject window has used each control once more (`round` rounds done).
    std::function<void(Window&, int round)> onRoundEnd;
    // Told when the subject window starts to close (its crawl done).
    std::function<void(Window&)> onSubjectClosing;
    // Adds rows under a new parent: the subject presses its detail lists' Insert first and the window that
    // opens presses its OK.
    bool addChildRows = false;
    // Detail forms closed by their own OK (a row added under the subject), in this run.
    int childRowsSaved = 0;
    // The subject is still adding its rows.
    bool addingChildRows = false;
    // Windows of this run that closed on their OK, by procedure.
    std::vector<std::string> okClosed;

    // The procedures opened by the top window's presses of a button, in the order they opened (Insert,
    // Change: the list's form).
    std::map<std::string, std::string> openedBy;      // button use -> procedure
    bool topWasListWindow = false;
    bool topHadOk = false;
    std::set<std::string> topButtons;                 // buttons the top window offered as it opened
    std::string topProcedure;
    std::string topFile;                              // the table of the top window's form (fileOfForm)
    // Buttons of the subject window, as it opened, that complete its work beside its OK (completesWork).
    std::set<std::string> subjectCompletions;
    std::vector<MessageBox> messages;                 // every question asked in this run
    // The last actions of the run, to say where a failure came.
    std::deque<std::string> trail;
    std::string trailText() const;

    CrawlStats stats;

    // Ui
    void windowOpened(Window& w) override;
    void windowClosed(Window& w) override;
    UiEvent nextEvent(Window& w, EventWait& wait) override;
    void refused(Window& w, const UiEvent& e, const std::string& why) override;
    int message(const MessageBox& box) override;
    void setClipboard(const std::string& text) override { clipboard_ = text; }
    std::string clipboardText() override { return clipboard_; }

private:
    struct Frame {
        Window* w = nullptr;
        int depth = 0;
        int request = 0;
        bool subject = false;
        int budget = 0;
        int events = 0;
        std::deque<Step> steps;
        bool crawl = true;
        int round = 0;
        std::set<std::string> done;
        std::map<std::string, int> tabTries;
        int closeAttempts = 0;
        bool closing = false;
        bool listWindow = false;        // its writes are the user's own (a list's Close, not a form's Cancel)
        bool childInsertsDone = false;
        int cellsTyped = 0;
        std::string lastPress;
    };
    Frame* frameOf(Window& w);
    std::optional<UiEvent> crawlStep(Frame& f);
    std::optional<UiEvent> candidateFor(Frame& f, Control& c, int round);
    std::optional<UiEvent> bringForward(Frame& f, Control& c);
    UiEvent closeStep(Frame& f);
    UiEvent send(Frame& f, UiEvent e, const std::string& what, bool control);
    bool excluded(const Frame& f, const Control& c) const;
    void note(std::string line);

    CrawlLimits limits_;
    std::deque<Frame> stack_;     // references stay valid as windows above open and close
    // The run's plan.
    int topRequest_ = 0;
    std::vector<Step> topSteps_;
    bool crawlTop_ = true;
    std::optional<int> subjectRequest_;
    std::vector<Step> subjectSteps_;
    bool crawlSubject_ = true;
    bool subjectOpened_ = false;
    // The request the next window opens with, as the last press implies it.
    int pendingRequest_ = 0;
    std::string pendingPress_;
    std::set<std::pair<std::string, int>> crawledThisRun_;
    std::string clipboard_;
};

} // namespace tespr::crawler
