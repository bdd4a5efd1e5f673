// The surface a person sees: what the user does next in a window, and every question, dialog and
// progress display a window puts up. A test script, or later a browser front end, implements it; no window
// knows which one drives it.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/runtime/Date.h"

namespace tespr {

class Window;

enum class Key {
    None, Tab, ShiftTab, Enter, Esc, Up, Down, Left, Right, PageUp, PageDown, Home, End, Delete,
    Insert, AltI, F1, F2, F3, F4, F5, F6, F7, F8, F9, F10, F11, F12, CtrlQuote, CtrlH, Shift,
    MouseLeft, MouseRight, MouseLeft2,
    // The numeric keypad's keys, apart from the main keyboard's characters they also type.
    KeypadPlus, KeypadMinus, KeypadDecimal, Keypad0, Keypad1, Keypad2, Keypad3, Keypad4, Keypad5, Keypad6,
    Keypad7, Keypad8, Keypad9,
    // A printable character (blank to '~') as a key of its own: charKey(c), keyChar(k).
    FirstChar = 0x100,
    LastChar = FirstChar + 0x7E
};

// A window can listen for a typed character as for any other key ("T" on a date field).
constexpr Key charKey(char c)
{
    return c >= ' ' && c <= '~' ? static_cast<Key>(static_cast<int>(Key::FirstChar) + c) : Key::None;
}
// The character of a printable key; '\0' for any other key.
constexpr char keyChar(Key k)
{
    const int n = static_cast<int>(k) - static_cast<int>(Key::FirstChar);
    return n >= ' ' && n <= '~' ? static_cast<char>(n) : '\0';
}

struct Modifiers {
    bool shift = false;
    bool ctrl = false;
    bool alt = false;
};

enum class EventKind {
    Nothing,       // the Ui had nothing to report (the loop looks at posted events and timers again)
    Accepted,      // a control's value was entered or a button pressed
    Selected,      // a control got the focus
    NewSelection,  // a list moved to another row, a sheet to another tab, a drop list to another choice
    AlertKey,      // a key the window listens for (or a mouse button) was pressed
    Typed,         // characters typed into a list (its locator)
    EditCell,      // text typed into a cell of a list being edited in place, left by `key`
    HeaderPressed, // a click on a list's column header
    Drop,          // something dragged from another list, or files from outside, was dropped
    Timer,
    OpenWindow,
    CloseWindow,   // the user closed the window (Esc, the system menu)
    CloseDown,     // the host closes every window
    Private        // an event the window posted to itself
};

struct UiEvent {
    EventKind kind = EventKind::Nothing;
    std::string control{};               // use name of the control; empty for window events
    std::optional<std::string> text{};   // what was typed (or chosen) before the event
    Key key = Key::None;                 // the alert key, or the key that moved the focus
    Modifiers modifiers{};               // held at a click or key
    int row = 0;                         // list row (1-based in the page) or tab number
    int column = 0;                      // list column (1-based)
    int x = 0, y = 0;                    // the mouse at a click, in the window's units
    int privateId = 0;
    std::string dragId{};                // Drop: the drag id of the source, "~FILE" for files from outside
    std::vector<std::string> files{};    // Drop of files from outside
};

enum class Icon { None, Information, Question, Exclamation, Hand, Asterisk };

// A message box as the window asked for it. `text` uses "|" for line breaks and `buttons` lists the
// button texts separated by "|" ("&Yes|&No"); both reach the Ui exactly as given.
struct MessageBox {
    std::string text{};
    std::string caption{};
    Icon icon = Icon::None;
    std::string buttons = "&OK";
    int defaultButton = 1;
    bool beep = false;
    std::string iconName{};     // a named icon ("~bell.ico") shown in place of `icon`
    std::vector<std::string> buttonList() const;
};

struct FileDialog {
    std::string title{};
    std::string fileName{};     // the proposed name
    std::string filter{};       // "Reports|*.rpt|All Files|*.*"
    bool save = false;
    bool keepFolder = false;    // do not move the session's current folder to the chosen one
    // Several files may be chosen: one comes back as its path, several as the folder followed by the
    // names, each after a "|".
    bool multiple = false;
};

struct FontChoice {
    std::string name{};
    int size = 0;
    long colour = 0;
    int style = 400;
};

enum class Cursor { Arrow, Wait, Drag, NoDrop };

// The buttons of the previewer's toolbar beside Print that a report offers: export of its text lines, a
// PDF of its pages, the PDF sent by e-mail. Pressing one closes the previewer with it set.
struct PreviewToolbar {
    bool exportText = false;
    bool pdf = false;
    bool email = false;
};

// How the previewer opens (the report's zoom setting): fitted to the page's width, the whole page, or else
// at `zoom` percent; kNoPrint takes its Print away.
struct PreviewOpening {
    static constexpr long kWholePage = 0x08;
    static constexpr long kPageWidth = 0x10;
    static constexpr long kNoPrint = 0x40;
    int zoom = 100;
    long flags = 0;
};

// What a progress window shows: the bar with "45% Completed", the count of records read, the caller's
// free line, and what its Cancel button (or Esc) does: it only asks the running work to stop, which
// checks at its next record.
struct ProgressView {
    std::string title;
    int percent = 0;                            // a negative percent closes the window
    std::string percentText = "% Completed";
    std::string recordsText = "Records Read";
    long long records = 0;
    std::string line;
    std::function<void()> cancel;
};

// The one wait of a window's event loop, handed to the Ui with each nextEvent. A Ui that waits for a person
// blocks here, so that an event posted to the window (from any thread) or its timer coming due on the
// session's clock ends the wait just as the user acting does.
class EventWait {
public:
    // Blocks until `userActed()` answers true, something is posted to the window or its timer is due,
    // whichever comes first; answers whether the user acted. `userActed` is asked again whenever
    // Window::wake() is called, so the Ui's input arriving on another thread calls that.
    virtual bool until(const std::function<bool()>& userActed) = 0;

protected:
    ~EventWait() = default;
};

class Ui {
public:
    virtual ~Ui() = default;

    virtual void windowOpened(Window& w) = 0;
    virtual void windowClosed(Window& w) = 0;
    // What the user does next in the window. A Ui with nothing from the user yet waits in `wait` and
    // answers EventKind::Nothing when the wait ends without the user, so the loop takes the posted event
    // or the timer first.
    virtual UiEvent nextEvent(Window& w, EventWait& wait) = 0;
    // The window refused an event the Ui sent (a control the user cannot reach, a row or value out of
    // range); nothing of it was handled. `why` says what was wrong.
    virtual void refused(Window& w, const UiEvent& e, const std::string& why) = 0;

    // The number of the button pressed, counted from 1.
    virtual int message(const MessageBox& box) = 0;
    virtual void beep() = 0;
    // A popup menu of "|"-separated items ("-" a separator); the number of the item chosen, 0 for none.
    virtual int popup(const std::string& items) = 0;
    virtual std::optional<Date> calendar(const std::string& caption, Date start) = 0;
    virtual std::optional<std::string> fileDialog(const FileDialog& d) = 0;
    virtual std::optional<std::string> folderDialog(const std::string& title, const std::string& start) = 0;
    virtual std::optional<long> colourDialog(const std::string& title, long colour) = 0;
    virtual std::optional<FontChoice> fontDialog(const std::string& title, const FontChoice& font) = 0;
    virtual bool printerSetup(const std::string& title) = 0;
    virtual void setCursor(Cursor c) = 0;
    // A progress window: percent 0..100; a negative percent closes it.
    virtual void progress(const std::string& title, int percent) = 0;
    // The full progress window; a Ui that shows only the bar draws it through the form above.
    virtual void progress(const ProgressView& view) { progress(view.title, view.percent); }
    // The previewer over page files; true when the user asks to print them.
    virtual bool preview(const std::string& title, const std::vector<std::string>& pages) = 0;
    // The same with the report's toolbar: `offered` says which buttons show; those the user pressed come
    // back set in `pressed`. A Ui without them previews as above.
    virtual bool preview(const std::string& title, const std::vector<std::string>& pages,
                         const PreviewToolbar& offered, PreviewToolbar& pressed)
    {
        (void)offered;
        pressed = {};
        return preview(title, pages);
    }
    // The same, opened as `opening` says. A Ui without zoom shows the pages as above; without Print it
    // never answers print.
    virtual bool preview(const std::string& title, const std::vector<std::string>& pages,
                         const PreviewOpening& opening, const PreviewToolbar& offered, PreviewToolbar& pressed)
    {
        const bool print = preview(title, pages, offered, pressed);
        return print && !(opening.flags & PreviewOpening::kNoPrint);
    }
    // The calculator shown with the control's contents; what the user entered, or nothing.
    virtual std::optional<std::string> calculator(const std::string& start) = 0;
    // A misspelled word with its suggestions; the replacement, or nothing to leave it as it is.
    virtual std::optional<std::string> misspelled(const std::string& word,
                                                  const std::vector<std::string>& suggestions) = 0;
    virtual void showHelp(const std::string& file, const std::string& topic) = 0;
    virtual void setClipboard(const std::string& text) = 0;
    virtual std::string clipboardText() { return {}; }
    // A file the user chose in a file dialog was written (a report's PDF, an export): a Ui that shows the
    // session from afar offers it to the user; one on the same machine has nothing to do.
    virtual void fileWritten(const std::string& path) { (void)path; }
    // Where a file the user named by typing (not through a file dialog) is written; none: nowhere. A Ui
    // that shows the session from afar keeps it to what the user may see there.
    virtual std::optional<std::string> placeFile(const std::string& path) { return path; }
};

} // namespace tespr
