// The clerk's Ui at a browser: the session thread waits here, other threads hand in actions and read the
// published state.
#include "app/serve/BrowserUi.h"

#include <sodium.h>

#include <algorithm>
#include <filesystem>

#include "app/serve/BrowserPrinter.h"
#include "app/serve/CompanyFiles.h"
#include "platform/report/Frame.h"
#include "platform/runtime/IniFile.h"
#include "platform/runtime/Paths.h"
#include "platform/runtime/Strings.h"
#include "platform/session/Session.h"
#include "platform/window/Window.h"
#include "suite/tesmisc/Tesmisc.h"

namespace tespr::serve {
namespace {

// A button text without its accelerator mark, in lower case ("&No" -> "no").
std::string plain(std::string_view text)
{
    std::string out = lower(text);
    std::erase(out, '&');
    return out;
}

std::vector<std::string> bars(const std::string& items) { return MessageBox{.buttons = items}.buttonList(); }

// After sign-out a window gets CloseDown, then CloseWindow (for one that cannot close now), and once more
// each; one that still stays open is unwound.
constexpr int closeTriesBeforeUnwind = 4;

// Where the training videos are published, the topic appended.
constexpr const char* trainingVideos = "https://training.tessaro-suite.example/payroll/";

std::string randomId()
{
    if (sodium_init() < 0)
        throw std::runtime_error("libsodium cannot start");
    unsigned char bytes[16];   // 128 bits
    randombytes_buf(bytes, sizeof bytes);
    char hex[sizeof bytes * 2 + 1];
    sodium_bin2hex(hex, sizeof hex, bytes, sizeof bytes);
    return hex;
}

} // namespace

int BrowserUi::cautiousButton(const MessageBox& box)
{
    auto buttons = box.buttonList();
    for (const char* name : {"cancel", "no"})
        for (std::size_t i = 0; i < buttons.size(); ++i)
            if (plain(buttons[i]) == name)
                return static_cast<int>(i + 1);
    return static_cast<int>(buttons.size());
}

BrowserState BrowserUi::state() const
{
    std::lock_guard lock(mu_);
    return published_;
}

BrowserState BrowserUi::waitNewer(std::uint64_t seen, std::chrono::milliseconds timeout) const
{
    std::unique_lock lock(mu_);
    changed_.wait_for(lock, timeout, [&] { return published_.number > seen; });
    return published_;
}

void BrowserUi::act(std::uint64_t seen, Action a)
{
    std::lock_guard lock(mu_);
    if (signedOut_)
        return;
    queue_.push_back({seen, std::move(a)});
    input_.notify_all();
    // The windows ask for the clerk's input again without their own lock held, so waking them here is safe;
    // each looks for what is its own.
    for (auto* w : waiting_)
        w->wake();
}

bool BrowserUi::focus(int window)
{
    std::lock_guard lock(mu_);
    auto it = std::find_if(stack_.begin(), stack_.end(), [&](const Open& o) { return o.id == window; });
    if (it == stack_.end())
        return false;
    if (focus_ != it->desk) {
        focus_ = it->desk;
        publishLocked();
    }
    return true;
}


bool BrowserUi::cancelProgress()
{
    std::lock_guard lock(mu_);
    if (!progress_ || !cancel_)
        return false;
    // The work only notes the request (it checks at its next record), so this thread may press it.
    cancel_();
    return true;
}

void BrowserUi::signOut()
{
    std::lock_guard lock(mu_);
    if (signedOut_)
        return;
    signedOut_ = true;
    queue_.clear();
    if (progress_ && cancel_)
        cancel_();
    publishLocked();
    input_.notify_all();
    for (auto* w : waiting_)
        w->wake();
}

std::optional<std::string> BrowserUi::previewPage(int question, int n) const
{
    std::lock_guard lock(mu_);
    if (!question_ || question_->id != question || question_->kind != Question::Kind::Preview || n < 1 ||
        n > static_cast<int>(question_->pages.size()))
        return std::nullopt;
    return question_->pages[static_cast<std::size_t>(n - 1)];
}

void BrowserUi::offerDownload(std::string path, std::string name, bool owned)
{
    std::lock_guard lock(mu_);
    // Each file offered keeps a name of its own ("Checks 01-12-2026.pdf", "Checks 01-12-2026 (2).pdf"), so that two
    // prints of one report can be told apart and saved side by side; the same file offered again keeps its name.
    const auto taken = [&](const std::string& n) {
        return std::any_of(downloads_.begin(), downloads_.end(),
                           [&](const Download& d) { return d.name == n && d.path != path; });
    };
    if (taken(name)) {
        const auto dot = name.rfind('.');
        const std::string stem = dot == std::string::npos || dot == 0 ? name : name.substr(0, dot);
        const std::string ext = stem.size() == name.size() ? "" : name.substr(dot);
        for (int k = 2; taken(name); ++k)
            name = stem + " (" + std::to_string(k) + ")" + ext;
    }
    Download d{randomId(), std::move(name), std::move(path), owned};
    downloads_.push_back(std::move(d));
    while (downloads_.size() > maxDownloads) {
        std::error_code ec;
        if (downloads_.front().owned)
            std::filesystem::remove(downloads_.front().path, ec);
        downloads_.erase(downloads_.begin());
    }
    publishLocked();
}

void BrowserUi::offerLink(std::string url)
{
    std::lock_guard lock(mu_);
    link_ = Link{link_ ? link_->number + 1 : 1, std::move(url)};
    publishLocked();
}

std::optional<Download> BrowserUi::download(const std::string& id) const
{
    std::lock_guard lock(mu_);
    for (auto& d : downloads_)
        if (d.id.size() == id.size() && sodium_memcmp(d.id.data(), id.data(), id.size()) == 0)
            return d;
    return std::nullopt;
}

std::string BrowserUi::shownPath(const std::string& path, bool folder) const
{
    if (!files_ || path.empty())
        return path;
    if (path.front() == '/') {
        if (auto rel = files_->relative(path))
            return *rel;
    } else if (path.find_first_of("\\:") == std::string::npos) {
        return path;    // already relative, to the company folder the session starts in
    }
    // Somewhere else, or a path of another system: a folder starts at the company's, a file keeps its name.
    if (folder)
        return {};
    return path.substr(path.find_last_of("/\\") + 1);
}

std::optional<std::string> BrowserUi::chosenPath(const std::string& answer, bool folder, bool save) const
{
    if (answer.empty())
        return std::nullopt;
    if (!files_)
        return answer;
    auto path = files_->resolve(answer);
    if (!path)
        return std::nullopt;
    namespace fs = std::filesystem;
    std::error_code ec;
    bool fits = folder ? fs::is_directory(*path, ec)
                : save ? fs::is_directory(path->parent_path(), ec) && !fs::is_directory(*path, ec)
                       : fs::is_regular_file(*path, ec);
    if (!fits)
        return std::nullopt;
    return path->string();
}

void BrowserUi::publishLocked()
{
    published_.number += 1;
    published_.taken = taken_;
    // Each desk's stack in its order, the desks in the order they opened, the focused one last.
    published_.windows.clear();
    std::vector<int> desks;
    for (auto& o : stack_)
        if (std::find(desks.begin(), desks.end(), o.desk) == desks.end() && o.desk != focus_)
            desks.push_back(o.desk);
    desks.push_back(focus_);
    for (int desk : desks)
        for (auto& o : stack_)
            if (o.desk == desk)
                if (auto shot = shown_.find(o.id); shot != shown_.end())
                    published_.windows.push_back({o.id, o.desk, shot->second.snapshot, shot->second.lists});
    published_.link = link_;
    published_.helpWindow = helpWindow_;
    published_.question = question_;
    published_.progress = progress_;
    published_.refusal = refusal_;
    published_.filesWritten = filesWritten_;
    published_.downloads = downloads_;
    published_.helpFile = helpFile_;
    published_.helpTopic = helpTopic_;
    published_.clipboard = clipboard_;
    published_.cursor = cursor_;
    published_.beeps = beeps_;
    published_.signedOut = signedOut_;
    changed_.notify_all();
}

void BrowserUi::refuseLocked(const std::string& why, const WindowAction* about)
{
    refusal_ = Refusal{published_.number + 1, why};
    if (about) {
        refusal_->window = about->window;
        refusal_->control = about->event.control;
        // What it carried goes back to the clerk, but never what was typed into a password.
        if (auto shot = shown_.find(about->window); shot != shown_.end())
            if (auto* c = shot->second.snapshot.find(about->event.control); c && !c->masked)
                refusal_->text = about->event.text;
        taken_ = std::max(taken_, about->sent);
    }
    publishLocked();
}

int BrowserUi::deskLocked()
{
    auto [it, added] = deskOf_.try_emplace(std::this_thread::get_id(), 0);
    if (added)
        it->second = ++nextDesk_;
    return it->second;
}

void BrowserUi::deskEnded()
{
    std::lock_guard lock(mu_);
    deskOf_.erase(std::this_thread::get_id());
}

void BrowserUi::snapshotDesk()
{
    // Only a desk's own thread opens and closes its windows, so they stay while it snapshots them unlocked;
    // another desk's windows are never touched from here.
    std::vector<std::pair<int, Window*>> mine;
    {
        std::lock_guard lock(mu_);
        int desk = deskLocked();
        for (auto& o : stack_)
            if (o.desk == desk)
                mine.emplace_back(o.id, o.window);
    }
    std::vector<std::pair<int, Shot>> shots;
    shots.reserve(mine.size());
    for (auto& [id, window] : mine) {
        Shot shot{snapshot(*window), {}};
        // Where each browse's page stands in its whole list, for the page's scroll bar.
        for (auto& c : window->controls())
            if (c.type == ControlType::List)
                if (auto place = listPlace(c))
                    shot.lists[c.number] = *place;
        shots.emplace_back(id, std::move(shot));
    }
    std::lock_guard lock(mu_);
    for (auto& [id, shot] : shots)
        shown_[id] = std::move(shot);
}

BrowserUi::Fit BrowserUi::fitLocked(const Queued& q, int desk) const
{
    if (auto* a = std::get_if<Answer>(&q.action))
        return question_ && a->question == question_->id ? Fit::Others : Fit::Dead;
    auto* wa = std::get_if<WindowAction>(&q.action);
    auto it = std::find_if(stack_.begin(), stack_.end(), [&](const Open& o) { return o.id == wa->window; });
    if (it == stack_.end())
        return Fit::Dead;
    return it->desk == desk ? Fit::Mine : Fit::Others;
}

bool BrowserUi::inputForLocked(int desk, bool asking) const
{
    if (signedOut_)
        return true;
    for (auto& q : queue_) {
        Fit fit = fitLocked(q, desk);
        if (fit == Fit::Mine || fit == Fit::Dead)
            return true;
        if (asking && std::holds_alternative<Answer>(q.action))
            return true;
    }
    return false;
}

void BrowserUi::windowOpened(Window& w)
{
    std::lock_guard lock(mu_);
    int desk = deskLocked();
    stack_.push_back({++nextWindowId_, &w, 0, desk});
    // A window opening comes to the front: the clerk opened it, or the window the clerk works in did.
    focus_ = desk;
}

void BrowserUi::windowClosed(Window& w)
{
    std::lock_guard lock(mu_);
    auto it = std::find_if(stack_.begin(), stack_.end(), [&](const Open& o) { return o.window == &w; });
    if (it == stack_.end())
        return;
    int id = it->id;
    int desk = it->desk;
    stack_.erase(it);
    shown_.erase(id);
    std::erase(waiting_, &w);
    // The desk's last window went: the clerk is shown the desk that opened last of the others.
    if (focus_ == desk && std::none_of(stack_.begin(), stack_.end(), [&](const Open& o) { return o.desk == desk; }))
        focus_ = stack_.empty() ? 0 : stack_.back().desk;
    // Help asked in that window was for it alone.
    if (helpWindow_ == id) {
        helpFile_.clear();
        helpTopic_.clear();
        helpWindow_ = 0;
    }
    // The last window of a procedure asks for nothing more, so the clerk learns here that it went.
    publishLocked();
}

UiEvent BrowserUi::nextEvent(Window& w, EventWait& wait)
{
    snapshotDesk();
    std::unique_lock lock(mu_);
    const int desk = deskLocked();
    auto topOf = [&] {
        Open* top = nullptr;
        for (auto& o : stack_)
            if (o.desk == desk)
                top = &o;
        return top && top->window == &w ? top : nullptr;
    };
    for (;;) {
        if (signedOut_) {
            auto it = std::find_if(stack_.begin(), stack_.end(), [&](const Open& o) { return o.window == &w; });
            if (it == stack_.end())
                throw SignedOut("signed out: window " + w.procedure() + " was never opened");
            int tries = it->closeTries++;
            if (tries >= closeTriesBeforeUnwind)
                throw SignedOut("signed out: window " + w.procedure() + " would not close");
            return UiEvent{.kind = tries % 2 == 0 ? EventKind::CloseDown : EventKind::CloseWindow};
        }
        // What is this desk's, in the order given; what is another desk's stays for it.
        for (auto it = queue_.begin(); it != queue_.end();) {
            Fit fit = fitLocked(*it, desk);
            if (fit == Fit::Others) {
                ++it;
                continue;
            }
            auto q = std::move(*it);
            it = queue_.erase(it);
            auto* wa = std::get_if<WindowAction>(&q.action);
            Open* top = fit == Fit::Dead ? nullptr : topOf();
            if (!top || wa->window != top->id) {
                if (wa)
                    refuseLocked("that window is not the one on top", wa);
                it = queue_.begin();
                continue;
            }
            taken_ = std::max(taken_, wa->sent);
            return wa->event;
        }
        publishLocked();
        waiting_.push_back(&w);
        lock.unlock();
        bool acted = wait.until([this, desk] {
            std::lock_guard g(mu_);
            return inputForLocked(desk, false);
        });
        lock.lock();
        std::erase(waiting_, &w);
        if (!acted)
            return {};
    }
}

void BrowserUi::refused(Window& w, const UiEvent& e, const std::string& why)
{
    snapshotDesk();
    std::lock_guard lock(mu_);
    auto it = std::find_if(stack_.begin(), stack_.end(), [&](const Open& o) { return o.window == &w; });
    const WindowAction about{it == stack_.end() ? 0 : it->id, e};
    refuseLocked(why, &about);
}

std::optional<Answer> BrowserUi::ask(Question q, const std::function<bool(const Answer&)>& valid)
{
    snapshotDesk();
    std::unique_lock lock(mu_);
    const int desk = deskLocked();
    // One question at a time: another desk's is answered first.
    input_.wait(lock, [&] { return !question_ || signedOut_; });
    if (signedOut_)
        return std::nullopt;
    q.id = ++nextQuestionId_;
    question_ = std::move(q);
    focus_ = desk;
    publishLocked();
    std::optional<Answer> answer;
    while (!answer) {
        input_.wait(lock, [&] { return inputForLocked(desk, true); });
        if (signedOut_)
            break;
        for (auto it = queue_.begin(); it != queue_.end();) {
            Fit fit = fitLocked(*it, desk);
            if (fit == Fit::Others && !std::holds_alternative<Answer>(it->action)) {
                ++it;
                continue;
            }
            auto item = std::move(*it);
            it = queue_.erase(it);
            auto* a = std::get_if<Answer>(&item.action);
            if (fit == Fit::Dead)
                continue;
            if (!a) {
                refuseLocked("a question is open", std::get_if<WindowAction>(&item.action));
                it = queue_.begin();
                continue;
            }
            if (!valid(*a)) {
                refuseLocked("that is not an answer to the question");
                it = queue_.begin();
                continue;
            }
            answer = std::move(*a);
            break;
        }
    }
    question_.reset();
    publishLocked();
    // A desk waiting to ask may now.
    input_.notify_all();
    return answer;
}

std::string BrowserUi::shownText(std::string text) const
{
    if (!files_)
        return text;
    // A file named by the server's path is named as the clerk finds it: inside the company folder.
    const std::string root = files_->root().string() + "/";
    for (std::size_t at; (at = text.find(root)) != std::string::npos;)
        text.erase(at, root.size());
    return text;
}

int BrowserUi::message(const MessageBox& box)
{
    auto buttons = box.buttonList();
    auto a = ask({.kind = Question::Kind::Message, .title = box.caption, .text = shownText(box.text), .choices = buttons,
                  .defaultChoice = box.defaultButton, .icon = box.icon, .iconName = box.iconName},
                 [&](const Answer& a) { return a.choice >= 1 && a.choice <= static_cast<int>(buttons.size()); });
    return a ? a->choice : cautiousButton(box);
}

void BrowserUi::beep()
{
    std::lock_guard lock(mu_);
    ++beeps_;
}

int BrowserUi::popup(const std::string& items)
{
    auto list = bars(items);
    auto a = ask({.kind = Question::Kind::Popup, .choices = list}, [&](const Answer& a) {
        return a.choice == 0 ||
               (a.choice >= 1 && a.choice <= static_cast<int>(list.size()) && list[static_cast<std::size_t>(a.choice - 1)] != "-");
    });
    return a ? a->choice : 0;
}

std::optional<Date> BrowserUi::calendar(const std::string& caption, Date start)
{
    auto a = ask({.kind = Question::Kind::Calendar, .title = caption, .date = start}, [](const Answer&) { return true; });
    return a ? a->date : std::nullopt;
}

std::optional<std::string> BrowserUi::fileDialog(const FileDialog& d)
{
    FileDialog shown = d;
    shown.fileName = shownPath(d.fileName, false);
    auto a = ask({.kind = Question::Kind::File, .title = d.title, .file = shown}, [](const Answer&) { return true; });
    if (!a || !a->text)
        return std::nullopt;
    return chosenPath(*a->text, false, d.save);
}

std::optional<std::string> BrowserUi::folderDialog(const std::string& title, const std::string& start)
{
    auto a = ask({.kind = Question::Kind::Folder, .title = title, .text = shownPath(start, true)},
                 [](const Answer&) { return true; });
    if (!a || !a->text)
        return std::nullopt;
    return chosenPath(*a->text, true, false);
}

std::optional<long> BrowserUi::colourDialog(const std::string& title, long colour)
{
    auto a = ask({.kind = Question::Kind::Colour, .title = title, .colour = colour}, [](const Answer&) { return true; });
    return a ? a->colour : std::nullopt;
}

std::optional<FontChoice> BrowserUi::fontDialog(const std::string& title, const FontChoice& font)
{
    auto a = ask({.kind = Question::Kind::Font, .title = title, .font = font}, [](const Answer&) { return true; });
    return a ? a->font : std::nullopt;
}

bool BrowserUi::printerSetup(const std::string& title)
{
    auto a = ask({.kind = Question::Kind::PrinterSetup, .title = title}, [](const Answer&) { return true; });
    return a && a->choice == 1;
}

void BrowserUi::setCursor(Cursor c)
{
    std::lock_guard lock(mu_);
    cursor_ = c;
}

void BrowserUi::progress(const std::string& title, int percent)
{
    progress(ProgressView{.title = title, .percent = percent});
}

void BrowserUi::progress(const ProgressView& view)
{
    std::lock_guard lock(mu_);
    if (view.percent < 0) {
        progress_.reset();
        cancel_ = {};
    } else {
        progress_ = ShownProgress{view.title, view.percent, view.percentText, view.recordsText, view.records,
                                  view.line, static_cast<bool>(view.cancel)};
        cancel_ = view.cancel;
        // Work started after sign-out is asked to stop at once.
        if (signedOut_ && cancel_)
            cancel_();
    }
    publishLocked();
}

bool BrowserUi::preview(const std::string& title, const std::vector<std::string>& pages)
{
    auto a = ask({.kind = Question::Kind::Preview, .title = title, .pages = pages}, [](const Answer&) { return true; });
    return a && a->choice == 1;
}

bool BrowserUi::preview(const std::string& title, const std::vector<std::string>& pages, const PreviewToolbar& offered,
                        PreviewToolbar& pressed)
{
    return preview(title, pages, PreviewOpening{}, offered, pressed);
}

bool BrowserUi::preview(const std::string& title, const std::vector<std::string>& pages, const PreviewOpening& opening,
                        const PreviewToolbar& offered, PreviewToolbar& pressed)
{
    // The toolbar's buttons come after Print (1) and Close (0): choice 2 is the first one offered.
    std::vector<std::string> tools, icons;
    if (offered.exportText) {
        tools.emplace_back("Export This Report");
        icons.emplace_back("export.ico");
    }
    if (offered.pdf) {
        tools.emplace_back("Generate PDF File");
        icons.emplace_back("pdf.ico");
    }
    if (offered.email) {
        tools.emplace_back("Email Report (pdf)");
        icons.emplace_back("eml.ico");
    }
    // A previewer without Print refuses a forged Print.
    const bool printable = !(opening.flags & PreviewOpening::kNoPrint);
    auto a = ask({.kind = Question::Kind::Preview, .title = title, .choices = tools, .pages = pages,
                  .opening = opening, .icons = icons},
                 [&](const Answer& a) {
                     return a.choice >= 0 && a.choice <= 1 + static_cast<int>(tools.size()) &&
                            (printable || a.choice != 1);
                 });
    pressed = {};
    if (a && a->choice >= 2 && std::size_t(a->choice - 2) < tools.size()) {
        const auto& tool = tools[std::size_t(a->choice - 2)];
        pressed.exportText = tool == "Export This Report";
        pressed.pdf = tool == "Generate PDF File";
        pressed.email = tool == "Email Report (pdf)";
    }
    return a && a->choice == 1 && printable;
}

std::optional<std::string> BrowserUi::calculator(const std::string& start)
{
    auto a = ask({.kind = Question::Kind::Calculator, .text = start}, [](const Answer&) { return true; });
    return a ? a->text : std::nullopt;
}

std::optional<std::string> BrowserUi::misspelled(const std::string& word, const std::vector<std::string>& suggestions)
{
    auto a = ask({.kind = Question::Kind::Spelling, .text = word, .choices = suggestions}, [](const Answer&) { return true; });
    return a ? a->text : std::nullopt;
}

void BrowserUi::showHelp(const std::string& file, const std::string& topic)
{
    std::lock_guard lock(mu_);
    const int desk = deskLocked();
    helpFile_ = file;
    helpTopic_ = topic;
    helpWindow_ = 0;
    for (auto& o : stack_)
        if (o.desk == desk)
            helpWindow_ = o.id;
    // Help kept as a web address opens in a new tab at its topic; help files of the desktop's kind have no
    // page a browser can show, so the page names the topic instead.
    if (file.starts_with("https://") || file.starts_with("http://"))
        link_ = Link{link_ ? link_->number + 1 : 1, topic.empty() ? file : file + "#" + topic};
    publishLocked();
}

void BrowserUi::setClipboard(const std::string& text)
{
    std::lock_guard lock(mu_);
    clipboard_ = text;
}

std::string BrowserUi::clipboardText()
{
    std::lock_guard lock(mu_);
    return clipboard_;
}

void BrowserUi::fileWritten(const std::string& path)
{
    {
        std::lock_guard lock(mu_);
        filesWritten_.push_back(files_ ? shownPath(path, false) : path);
    }
    // The file is where the clerk put it, on the server: the browser is offered a copy to take.
    std::error_code ec;
    if (std::filesystem::is_regular_file(path, ec))
        offerDownload(path, std::filesystem::path(path).filename().string(), false);
    else {
        std::lock_guard lock(mu_);
        publishLocked();
    }
}

std::optional<std::string> BrowserUi::placeFile(const std::string& path)
{
    if (!files_)
        return path;
    // Only inside the company folder, and never over the store's own files.
    const std::filesystem::path p(path);
    auto rel = p.is_absolute() ? files_->relative(p) : std::optional<std::string>(path);
    if (!rel)
        return std::nullopt;
    return chosenPath(*rel, false, true);
}

bool BrowserShell::offerFile(const std::string& path)
{
    namespace fs = std::filesystem;
    std::error_code ec;
    fs::path p = fs::weakly_canonical(path, ec);
    if (ec || !fs::is_regular_file(p, ec))
        return false;
    auto within = [&](const fs::path& root) {
        std::error_code e;
        fs::path r = fs::weakly_canonical(root, e);
        if (e || r.empty())
            return false;
        auto rel = p.lexically_relative(r);
        return !rel.empty() && *rel.begin() != ".." && rel.is_relative();
    };
    bool mayTake = within(own_) || within(processTempFolder());
    if (!mayTake && files_)
        if (auto rel = files_->relative(p))
            mayTake = files_->resolve(*rel).has_value();
    if (!mayTake)
        return false;
    ui_.offerDownload(p.string(), p.filename().string(), false);
    return true;
}

bool BrowserShell::open(std::string_view pathOrUrl)
{
    std::string target(pathOrUrl);
    std::string scheme = lower(target.substr(0, target.find(':') == std::string::npos ? 0 : target.find(':') + 1));
    if (scheme == "http:" || scheme == "https:" || scheme == "mailto:") {
        ui_.offerLink(target);
        return true;
    }
    if (scheme == "file:")
        target = target.substr(target.starts_with("file://") ? 7 : 5);
    else if (scheme.size() > 2)
        return false;       // another program's address: nothing here may start it
    return offerFile(target);
}

RunResult BrowserShell::run(const std::string&, const std::vector<std::string>& args, bool)
{
    for (auto& a : args)
        if (offerFile(a))
            return {true, std::nullopt};
    return {};
}

void serveSession(Session& s, BrowserUi& ui, std::shared_ptr<const CompanyFiles> files, const std::filesystem::path& own)
{
    s.setUi(ui);
    report::setPrinter(s, std::make_shared<BrowserPrinter>(ui, own));
    // The server user's documents folder is no clerk's: reports and exports that name no folder go to the
    // company's.
    report::reportState(s).pdfFolder = report::PdfFolder::Company;
    s.setShell(std::make_shared<BrowserShell>(ui, std::move(files), own));
    // The training videos are published on the web; the company's suite settings file may name another
    // place ("TrainingVideos" in its "Norvane Tessaro" section).
    const IniFile setup(std::filesystem::path(s.DATAPATH.empty() ? s.currentFolder.string() : s.DATAPATH) /
                        "ZWSetup.ini");
    auto& training = s.slot<TrainingRequests>();
    if (training.location.empty()) {
        auto setting = setup.find("Norvane Tessaro", "TrainingVideos");
        training.location = setting ? clip(*setting) : std::string(trainingVideos);
    }
    // The suite's previewer zoom (GLO:PREVIEWZOOM) as the company's suite settings give it: 1 page width,
    // 2 whole page, above 2 a percentage; none (or anything else) 0.
    s.PREVIEWZOOM = int(std::clamp(setup.getInt("Norvane Tessaro", "PreviewZoom", 0), 0LL, 400LL));
}

} // namespace tespr::serve
