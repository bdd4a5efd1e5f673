// The clerk's Ui at a browser: the session thread waits here, other threads hand in actions and read the
// published state.
#include "app/serve/BrowserUi.h"

#include <sodium.h>

#include <algorithm>
#include <filesystem>

#include "app/serve/CompanyFiles.h"
#include "platform/runtime/Strings.h"
#include "platform/window/Window.h"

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
    // The window asks for the clerk's input again without its own lock held, so waking it here is safe.
    if (waiting_)
        waiting_->wake();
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
    if (waiting_)
        waiting_->wake();
}

std::optional<std::string> BrowserUi::previewPage(int question, int n) const
{
    std::lock_guard lock(mu_);
    if (!question_ || question_->id != question || question_->kind != Question::Kind::Preview || n < 1 ||
        n > static_cast<int>(question_->pages.size()))
        return std::nullopt;
    return question_->pages[static_cast<std::size_t>(n - 1)];
}

void BrowserUi::offerDownload(std::string path, std::string name)
{
    Download d{randomId(), std::move(name), std::move(path)};
    std::lock_guard lock(mu_);
    downloads_.push_back(std::move(d));
    while (downloads_.size() > maxDownloads) {
        std::error_code ec;
        std::filesystem::remove(downloads_.front().path, ec);
        downloads_.erase(downloads_.begin());
    }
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
    published_.windows = shown_;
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

void BrowserUi::refuseLocked(const std::string& why)
{
    refusal_ = Refusal{published_.number + 1, why};
    publishLocked();
}

std::vector<ShownWindow> BrowserUi::snapshots() const
{
    // Only the session thread changes the stack, so it reads it without the lock.
    std::vector<ShownWindow> out;
    out.reserve(stack_.size());
    for (auto& open : stack_) {
        ShownWindow shown{open.id, snapshot(*open.window), {}};
        for (auto& c : open.window->controls())
            if (c.type == ControlType::List)
                if (auto place = listPlace(c))
                    shown.lists[c.number] = *place;
        out.push_back(std::move(shown));
    }
    return out;
}

void BrowserUi::windowOpened(Window& w)
{
    std::lock_guard lock(mu_);
    stack_.push_back({++nextWindowId_, &w, 0});
}

void BrowserUi::windowClosed(Window& w)
{
    std::lock_guard lock(mu_);
    auto it = std::find_if(stack_.begin(), stack_.end(), [&](const Open& o) { return o.window == &w; });
    if (it == stack_.end())
        return;
    int id = it->id;
    stack_.erase(it);
    std::erase_if(shown_, [&](const ShownWindow& s) { return s.id == id; });
    if (waiting_ == &w)
        waiting_ = nullptr;
    // The last window of a procedure asks for nothing more, so the clerk learns here that it went.
    publishLocked();
}

UiEvent BrowserUi::nextEvent(Window& w, EventWait& wait)
{
    auto shots = snapshots();
    std::unique_lock lock(mu_);
    shown_ = std::move(shots);
    auto top = std::find_if(stack_.begin(), stack_.end(), [&](const Open& o) { return o.window == &w; });
    for (;;) {
        if (signedOut_) {
            if (top == stack_.end())
                throw SignedOut("signed out: window " + w.procedure() + " was never opened");
            int tries = top->closeTries++;
            if (tries >= closeTriesBeforeUnwind)
                throw SignedOut("signed out: window " + w.procedure() + " would not close");
            return UiEvent{.kind = tries % 2 == 0 ? EventKind::CloseDown : EventKind::CloseWindow};
        }
        while (!queue_.empty()) {
            auto q = std::move(queue_.front());
            queue_.pop_front();
            if (staleLocked(q))
                continue;
            auto* wa = std::get_if<WindowAction>(&q.action);
            if (!wa)
                continue;       // an answer to a question no longer open
            if (top == stack_.end() || std::next(top) != stack_.end() || wa->window != top->id) {
                refuseLocked("that window is not the one on top");
                continue;
            }
            return wa->event;
        }
        publishLocked();
        waiting_ = &w;
        lock.unlock();
        bool acted = wait.until([this] {
            std::lock_guard g(mu_);
            return !queue_.empty() || signedOut_;
        });
        lock.lock();
        waiting_ = nullptr;
        if (!acted)
            return {};
    }
}

void BrowserUi::refused(Window&, const UiEvent&, const std::string& why)
{
    auto shots = snapshots();
    std::lock_guard lock(mu_);
    shown_ = std::move(shots);
    refuseLocked(why);
}

std::optional<Answer> BrowserUi::ask(Question q, const std::function<bool(const Answer&)>& valid)
{
    auto shots = snapshots();
    std::unique_lock lock(mu_);
    shown_ = std::move(shots);
    if (signedOut_)
        return std::nullopt;
    q.id = ++nextQuestionId_;
    question_ = std::move(q);
    publishLocked();
    for (;;) {
        input_.wait(lock, [&] { return !queue_.empty() || signedOut_; });
        if (signedOut_)
            break;
        auto item = std::move(queue_.front());
        queue_.pop_front();
        if (staleLocked(item))
            continue;
        auto* a = std::get_if<Answer>(&item.action);
        if (!a) {
            refuseLocked("a question is open");
            continue;
        }
        if (a->question != question_->id)
            continue;
        if (!valid(*a)) {
            refuseLocked("that is not an answer to the question");
            continue;
        }
        auto answer = std::move(*a);
        question_.reset();
        publishLocked();
        return answer;
    }
    question_.reset();
    publishLocked();
    return std::nullopt;
}

int BrowserUi::message(const MessageBox& box)
{
    auto buttons = box.buttonList();
    auto a = ask({.kind = Question::Kind::Message, .title = box.caption, .text = box.text, .choices = buttons,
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
    helpFile_ = file;
    helpTopic_ = topic;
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
    std::lock_guard lock(mu_);
    filesWritten_.push_back(path);
    publishLocked();
}

} // namespace tespr::serve
