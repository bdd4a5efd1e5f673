// The Ui of one clerk at a browser. The clerk's session thread runs the windows and blocks in this Ui
// whenever a window or a question waits for the clerk; other threads (the web server's) never touch the
// session or a window: they read the state this Ui publishes and hand it the clerk's actions, each tagged
// with the number of the state the clerk saw when acting.
//
// Actions are taken one at a time in the order given. The window's own admission check decides each
// event on its own: the page runs ahead of the windows, so an event may name a field that the window's
// answer to the event before it hid or moved; that event alone is refused, the refusal published with
// the window and the control it named, and what the clerk did after it goes on in order. An answer to a
// question that is no longer open is ignored. Sign-out closes every window as the host's close-all does and gives
// each question its cautious answer, never Yes.
//
// A clerk may run several procedures at once, each on a thread of its own with a Session of its own (a
// desk): each desk has its own stack of windows and only the top of each takes input; the clerk works at
// one desk at a time (the focused one, published last) and switches with focus(). Questions are modal for
// the whole clerk: a desk that asks while another's question is open waits its turn.
#pragma once

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <thread>
#include <variant>
#include <vector>

#include "platform/runtime/Shell.h"
#include "platform/window/ListPlace.h"
#include "platform/window/Snapshot.h"
#include "platform/window/Ui.h"

namespace tespr {
class Session;
}

namespace tespr::serve {

class CompanyFiles;

// A question the session thread waits on, as the clerk is shown it.
struct Question {
    enum class Kind {
        Message, Popup, Calendar, File, Folder, Colour, Font, PrinterSetup, Preview, Calculator, Spelling
    };
    int id = 0;
    Kind kind = Kind::Message;
    std::string title;                  // caption or dialog title
    std::string text;                   // the message; the calculator's start; the misspelled word; a folder's start
    std::vector<std::string> choices;   // message buttons, popup items ("-" a separator), spelling suggestions
    int defaultChoice = 0;              // message: the default button, from 1
    Icon icon = Icon::None;
    std::string iconName;               // message: a named icon ("~bell.ico") in place of `icon`
    std::optional<Date> date;           // calendar: where it starts
    FileDialog file;
    long colour = 0;
    FontChoice font;
    std::vector<std::string> pages;     // preview: the page files (they stay on the server)
    PreviewOpening opening;             // preview: its zoom and flags
    std::vector<std::string> icons;     // preview: the icon of each toolbar button in `choices`
};

// The clerk's answer to question `question`. What each kind reads: Message and Popup `choice` (from 1;
// a popup 0 = none); PrinterSetup and Preview `choice` 1 = OK / print; File, Folder, Calculator and
// Spelling `text`; Calendar `date`; Colour `colour`; Font `font`. Nothing set means nothing chosen.
struct Answer {
    int question = 0;
    int choice = 0;
    std::optional<std::string> text;
    std::optional<Date> date;
    std::optional<long> colour;
    std::optional<FontChoice> font;
};

// An event for the window on top, named by the id the state gave it.
struct WindowAction {
    int window = 0;
    UiEvent event;
    std::uint64_t sent = 0;             // the page's own count of its actions; published as `taken` once taken
};

using Action = std::variant<WindowAction, Answer>;

struct ShownProgress {
    std::string title;
    int percent = 0;
    std::string percentText, recordsText;
    long long records = 0;
    std::string line;
    bool cancellable = false;
};

struct ShownWindow {
    int id = 0;                         // unique within the session, so that an action for a closed window cannot reach its successor
    int desk = 0;                       // the procedure thread it runs on
    WindowSnapshot snapshot;
    std::map<int, ListPlace> lists;     // by control number: where each browse's page stands in its whole list
};

// A file offered to the clerk to take, such as a printed report's PDF, or a document or export the desktop
// would have opened.
struct Download {
    std::string id;                     // random (128 bits, hex): what the browser asks for it by
    std::string name;                   // what the browser saves it as
    std::string path;                   // where it is; stays on the server
    bool owned = false;                 // made for the clerk alone: deleted when it drops off the list
};

// A web address the desktop would have opened (a help page, a training video, a catalogue): the browser
// opens it in a new tab.
struct Link {
    int number = 0;                     // grows with each one offered
    std::string url;
};

struct Refusal {
    std::uint64_t state = 0;            // the state published with it
    std::string why;
    int window = 0;                     // the window the refused event was for (0: none, as for an answer)
    std::string control;                // the control it named
    std::optional<std::string> text;    // what it carried, so that the clerk is told what was not taken
};

// What the clerk sees. `number` grows with every publication.
struct BrowserState {
    std::uint64_t number = 0;
    std::uint64_t taken = 0;            // `sent` of the last window action taken: the page knows what is answered
    std::vector<ShownWindow> windows;   // the stack, the window on top last
    std::optional<Question> question;
    std::optional<ShownProgress> progress;
    std::optional<Refusal> refusal;     // the last one
    std::vector<std::string> filesWritten;  // files written where the clerk chose, oldest first
    std::vector<Download> downloads;    // newest last, at most BrowserUi::maxDownloads
    std::optional<Link> link;           // the last one offered
    std::string helpFile, helpTopic;    // the help last asked for
    int helpWindow = 0;                 // the window it was asked in
    std::string clipboard;
    Cursor cursor = Cursor::Arrow;
    int beeps = 0;
    bool signedOut = false;
};

// Thrown on the session thread when, after sign-out, a window still will not close; it unwinds the
// clerk's procedures as any failure does.
class SignedOut : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class BrowserUi : public Ui {
public:
    // Any thread.
    BrowserState state() const;
    // Blocks until a state newer than `seen` is published, or `timeout` passes; answers the state then.
    BrowserState waitNewer(std::uint64_t seen, std::chrono::milliseconds timeout) const;
    // An action made on state `seen`; queued and taken by the session thread in order.
    void act(std::uint64_t seen, Action a);
    // The Cancel of the progress window shown now; false when none is shown or it has no Cancel.
    bool cancelProgress();
    void signOut();
    // The page file of page `n` (from 1) of preview question `question` while that question is open.
    std::optional<std::string> previewPage(int question, int n) const;
    // Offers a file to the clerk; the oldest beyond maxDownloads drops off the list, and is deleted when
    // `owned` (made for the clerk alone).
    void offerDownload(std::string path, std::string name, bool owned = true);
    std::optional<Download> download(const std::string& id) const;
    static constexpr std::size_t maxDownloads = 10;
    // Offers a web address to open in a new tab.
    void offerLink(std::string url);
    // The clerk turns to the desk of window `window`; false when no open window has that id.
    bool focus(int window);

    // Before the session thread starts: file and folder dialogs show paths relative to the company folder
    // and take the clerk's answer as one; an answer leading out of it, to the store's own files or to
    // nothing fitting (an open dialog's missing file, a folder that is none) is taken as nothing chosen.
    void confineFiles(std::shared_ptr<const CompanyFiles> files) { files_ = std::move(files); }

    // The session thread.
    // Its desk's procedure has returned: a thread started later (which may be given the same id) is a
    // desk of its own.
    void deskEnded();
    void windowOpened(Window& w) override;
    void windowClosed(Window& w) override;
    UiEvent nextEvent(Window& w, EventWait& wait) override;
    void refused(Window& w, const UiEvent& e, const std::string& why) override;
    int message(const MessageBox& box) override;
    void beep() override;
    int popup(const std::string& items) override;
    std::optional<Date> calendar(const std::string& caption, Date start) override;
    std::optional<std::string> fileDialog(const FileDialog& d) override;
    std::optional<std::string> folderDialog(const std::string& title, const std::string& start) override;
    std::optional<long> colourDialog(const std::string& title, long colour) override;
    std::optional<FontChoice> fontDialog(const std::string& title, const FontChoice& font) override;
    bool printerSetup(const std::string& title) override;
    void setCursor(Cursor c) override;
    void progress(const std::string& title, int percent) override;
    void progress(const ProgressView& view) override;
    bool preview(const std::string& title, const std::vector<std::string>& pages) override;
    bool preview(const std::string& title, const std::vector<std::string>& pages, const PreviewToolbar& offered,
                 PreviewToolbar& pressed) override;
    bool preview(const std::string& title, const std::vector<std::string>& pages, const PreviewOpening& opening,
                 const PreviewToolbar& offered, PreviewToolbar& pressed) override;
    std::optional<std::string> calculator(const std::string& start) override;
    std::optional<std::string> misspelled(const std::string& word, const std::vector<std::string>& suggestions) override;
    void showHelp(const std::string& file, const std::string& topic) override;
    void setClipboard(const std::string& text) override;
    std::string clipboardText() override;
    void fileWritten(const std::string& path) override;
    std::optional<std::string> placeFile(const std::string& path) override;

    // The button a question's cautious answer presses: Cancel, else No, else the last button.
    static int cautiousButton(const MessageBox& box);

private:
    struct Queued {
        std::uint64_t seen = 0;
        Action action;
    };
    struct Open {
        int id = 0;
        Window* window = nullptr;
        int closeTries = 0;             // after sign-out: the closes sent to it so far
        int desk = 0;
    };
    // What a queued action is to the desk looking at it.
    enum class Fit { Mine, Others, Dead };

    // All below run with mu_ held.
    void publishLocked();
    void refuseLocked(const std::string& why, const WindowAction* about = nullptr);
    int deskLocked();                               // the calling thread's desk
    Fit fitLocked(const Queued& q, int desk) const;
    bool inputForLocked(int desk, bool asking) const;
    // Waits for the clerk's answer to `q`; nothing when signed out (the caller answers cautiously).
    std::optional<Answer> ask(Question q, const std::function<bool(const Answer&)>& valid);
    // The calling desk's windows snapshotted (without mu_), then kept (with it).
    void snapshotDesk();
    // A path as the clerk is shown it, and the clerk's answer as the window takes it.
    std::string shownPath(const std::string& path, bool folder) const;
    // A message's text with the paths inside the company folder as the clerk knows them.
    std::string shownText(std::string text) const;
    std::optional<std::string> chosenPath(const std::string& answer, bool folder, bool save) const;

    mutable std::mutex mu_;
    mutable std::condition_variable changed_;   // a new state was published
    std::condition_variable input_;             // an action or sign-out arrived (questions wait on it)
    std::deque<Queued> queue_;
    std::vector<Open> stack_;                   // every desk's windows, each desk's in its own order
    std::map<std::thread::id, int> deskOf_;
    std::vector<Window*> waiting_;              // the windows waiting in nextEvent, to wake
    int nextWindowId_ = 0;
    int nextDesk_ = 0;
    int focus_ = 0;                             // the desk the clerk works at
    int nextQuestionId_ = 0;
    bool signedOut_ = false;
    std::optional<Refusal> refusal_;
    std::uint64_t taken_ = 0;
    std::optional<Question> question_;
    std::optional<ShownProgress> progress_;
    std::function<void()> cancel_;
    BrowserState published_;
    std::vector<std::string> filesWritten_;
    std::vector<Download> downloads_;
    std::optional<Link> link_;
    std::shared_ptr<const CompanyFiles> files_;
    std::string helpFile_, helpTopic_, clipboard_;
    int helpWindow_ = 0;
    Cursor cursor_ = Cursor::Arrow;
    int beeps_ = 0;
    struct Shot {
        WindowSnapshot snapshot;
        std::map<int, ListPlace> lists;
    };
    std::map<int, Shot> shown_;                 // the windows as last snapshotted, by id
};

// The desktop opener of a served session: nothing runs on the server. A web address goes to the browser
// as a new tab; a file the clerk may see (in the company folder or written for the clerk) is offered as a
// download; anything else, a folder or a program, is refused, as a desktop without a program for it would.
class BrowserShell : public Shell {
public:
    // `own`: the clerk's private folder; files written in the process's temporary folder count as the
    // clerk's too (reports and exports are written there).
    BrowserShell(BrowserUi& ui, std::shared_ptr<const CompanyFiles> files, std::filesystem::path own)
        : ui_(ui), files_(std::move(files)), own_(std::move(own)) {}
    bool open(std::string_view pathOrUrl) override;
    // Never starts anything; a file named among the arguments (the document a viewer would show) is
    // offered instead, and then the program counts as started.
    RunResult run(const std::string& program, const std::vector<std::string>& args, bool wait) override;

private:
    bool offerFile(const std::string& path);
    BrowserUi& ui_;
    std::shared_ptr<const CompanyFiles> files_;
    std::filesystem::path own_;
};

// Makes `s` a served session of the clerk at `ui`: its windows shown there, its printer and opener the
// browser's, its training videos from the suite settings' address.
void serveSession(Session& s, BrowserUi& ui, std::shared_ptr<const CompanyFiles> files,
                  const std::filesystem::path& own);

} // namespace tespr::serve
