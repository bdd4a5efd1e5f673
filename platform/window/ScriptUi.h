// The Ui of tests: per window name, what the user does each time that window opens; the answers to every
// question in the order they are asked; and a record of everything shown. Anything the script did not
// foresee (a window, a question, a control that is not there, an action the window refuses) throws
// ScriptError; send() passes a raw event to the window's admission and records its refusal instead.
#pragma once

#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <stdexcept>

#include "platform/window/Ui.h"
#include "platform/window/Window.h"

namespace tespr {

class ScriptError : public std::logic_error {
public:
    using std::logic_error::logic_error;
};

// A previewer as it opened: its caption, how many pages, its zoom and flags, and the toolbar offered.
struct PreviewShown {
    std::string title;
    std::size_t pages = 0;
    PreviewOpening opening{};
    PreviewToolbar offered{};
};

// A window as it was when it opened.
struct WindowShown {
    std::string procedure;
    std::string caption;
    Rect at;
    std::vector<std::string> visible;     // use names (or texts) of the controls shown
};

class ScriptUi : public Ui {
public:
    // What the user does in one opening of a window.
    class Visit {
    public:
        Visit& press(std::string controlOrText);
        Visit& type(std::string control, std::string text, Key leaveBy = Key::Tab);
        Visit& pick(std::string text);                  // the list row showing this text becomes current
        Visit& pickRow(int row);
        Visit& choose(std::string control, std::string value);   // drop list, combo, option, sheet tab
        Visit& key(Key k, Modifiers m = {});
        Visit& focus(std::string control);              // the user moves into a control
        Visit& click(std::string control, Key button, Modifiers m = {});
        Visit& locate(std::string typed);               // typed into the list
        Visit& header(int column);
        Visit& header(int column, Modifiers m);         // with Ctrl or Shift held
        Visit& edit(std::string text, Key leaveBy = Key::Tab);   // a cell of the row edited in place
        Visit& drop(std::string control, std::string dragId, int row, std::vector<std::string> files = {});
        Visit& close();
        Visit& closeDown();
        Visit& expectFocus(std::string control);
        Visit& check(std::function<void(Window&)> f);
        // Runs code between two user actions (advance the clock, post from another thread).
        Visit& call(std::function<void()> f);
        // An event exactly as given, as a Ui could forge it: the window's check decides, and a refusal is
        // recorded in `refusals` rather than thrown.
        Visit& send(UiEvent e);
        // The user does nothing until something is posted to the window or its timer comes due.
        Visit& idle();
        // The same, unless `done` holds already (what the user waits for may have come, and been taken by
        // the window, before it asked again).
        Visit& idleUntil(std::function<bool()> done);

    private:
        friend class ScriptUi;
        enum class Mode { User, Raw, Idle };
        struct Action {
            std::function<UiEvent(Window&)> make;
            Mode mode = Mode::User;
            std::function<bool()> done{};   // of an idle step: waits while it answers false
        };
        Visit& add(std::function<UiEvent(Window&)> make, Mode mode = Mode::User);
        std::string procedure_;
        std::deque<Action> actions_;
    };

    Visit& on(const std::string& procedure);

    // Answers, in the order the questions come.
    void expectMessage(std::string caption, std::string text, int answer = 1);
    void answerPopup(int choice);
    void answerCalendar(std::optional<Date> d);
    void answerFile(std::optional<std::string> path);
    void answerFolder(std::optional<std::string> path);
    void answerColour(std::optional<long> colour);
    void answerFont(std::optional<FontChoice> font);
    void answerPrinterSetup(bool ok);
    void answerPreview(bool print);
    // The previewer closed with toolbar buttons pressed (only those the report offers count).
    void answerPreview(bool print, PreviewToolbar pressed);
    void answerCalculator(std::optional<std::string> typed);
    void answerSpelling(std::string word, std::optional<std::string> replacement);
    // The user presses Cancel on the progress window once it shows `percent` or more.
    void cancelProgressAt(int percent) { cancelAt_ = percent; }

    // Throws when a scripted window never opened, a visit was not used up, or an answer was not asked for.
    void done() const;

    // Events the windows refused, with why.
    struct Refusal {
        std::string procedure;
        UiEvent event;
        std::string reason;
    };
    std::vector<Refusal> refusals;
    std::vector<MessageBox> messages;
    std::vector<WindowShown> windows;
    std::vector<PreviewShown> previews;
    std::vector<std::string> log;           // everything shown, one line each
    std::vector<std::string> popups;
    std::vector<std::string> help;          // topics shown
    std::vector<std::pair<std::string, int>> progressShown;
    std::vector<std::string> progressLines;  // "45% Completed  Records Read 120  <free line>"
    std::vector<Cursor> cursors;
    std::vector<std::string> filesWritten;  // files written where the user chose
    std::string clipboard;
    int beeps = 0;

    void windowOpened(Window& w) override;
    void windowClosed(Window& w) override;
    UiEvent nextEvent(Window& w, EventWait& wait) override;
    void refused(Window& w, const UiEvent& e, const std::string& why) override;
    int message(const MessageBox& box) override;
    void beep() override { ++beeps; }
    int popup(const std::string& items) override;
    std::optional<Date> calendar(const std::string& caption, Date start) override;
    std::optional<std::string> fileDialog(const FileDialog& d) override;
    std::optional<std::string> folderDialog(const std::string& title, const std::string& start) override;
    std::optional<long> colourDialog(const std::string& title, long colour) override;
    std::optional<FontChoice> fontDialog(const std::string& title, const FontChoice& font) override;
    bool printerSetup(const std::string& title) override;
    void setCursor(Cursor c) override { cursors.push_back(c); }
    void progress(const std::string& title, int percent) override { progressShown.emplace_back(title, percent); }
    void progress(const ProgressView& view) override;
    bool preview(const std::string& title, const std::vector<std::string>& pages) override;
    bool preview(const std::string& title, const std::vector<std::string>& pages, const PreviewToolbar& offered,
                 PreviewToolbar& pressed) override;
    // Print answered to a previewer without Print is not taken: the user could not press it.
    bool preview(const std::string& title, const std::vector<std::string>& pages, const PreviewOpening& opening,
                 const PreviewToolbar& offered, PreviewToolbar& pressed) override;
    std::optional<std::string> calculator(const std::string& start) override;
    std::optional<std::string> misspelled(const std::string& word, const std::vector<std::string>& suggestions) override;
    void showHelp(const std::string& file, const std::string& topic) override;
    void setClipboard(const std::string& text) override { clipboard = text; }
    std::string clipboardText() override { return clipboard; }
    void fileWritten(const std::string& path) override;

private:
    struct Answer {
        std::string kind;
        std::string caption;
        std::string text;
        int number = 0;
        std::optional<std::string> value;
    };
    Answer take(const std::string& kind, const std::string& what);

    std::map<std::string, std::deque<std::unique_ptr<Visit>>> scripts_;
    std::map<const Window*, std::unique_ptr<Visit>> open_;
    std::deque<Answer> answers_;
    std::optional<int> cancelAt_;
    PreviewOpening opening_{};  // of the previewer being shown
    bool lastRaw_ = false;      // the event last given came from send()
};

} // namespace tespr
