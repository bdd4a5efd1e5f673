// The library's own helpers every window of the library builds: the field navigator.
#pragma once

#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "platform/window/Window.h"

namespace tespr {

// Enter acts as Tab, Down and Right move to the next control, Up and Left to the previous one, each only
// on the control types where the key has no use of its own.
class FieldNavigatorClass {
public:
    explicit FieldNavigatorClass(WindowManager& w) : w_(w) {}
    // Controls the navigator leaves alone (a form's OK button).
    void ExcludeControl(int control);
    // Takes over the keys of every control not excluded, and sees every event of the window first.
    void Init();
    // True when the navigator handled the event (the window ends it there).
    bool TakeEvent(const UiEvent& e);
    // A key pressed for the window: it reaches the control that has the focus when it arrives, as a
    // keystroke does.
    void PressKey(Key k, Modifiers held = {});

private:
    WindowManager& w_;
    std::vector<int> excluded_;
    std::map<int, std::set<Key>> taken_;
    bool inited_ = false;
};

// The right-click menu of entry fields: Copy, Cut and Paste, each greyed when it cannot apply. -1 when the
// window should go on with the click (no focus, a click outside the field, nothing to offer, the menu
// dismissed), 0 when it was handled or swallowed (the focus is not on an entry, spin or combo).
// A window may add its own items after the three ("Spell Check|Calculator"); choosing one answers its
// number from 1, and the window carries it out.
int EntryEditPopup(WindowManager& w, int mouseX, int mouseY, std::string_view extraItems = {});

// Re-sorts a list by its column headers: a click sorts by the column (again: reversed), Ctrl+click adds it
// as a further level (or reverses it), Shift+click gives the list its own order back. The sorted columns are
// marked in their headers ("Name[-1]"); the order goes to SetSortOrder as an expression
// ("-UPPER(PRS:STATENAME),+UPPER(PRS:STATEID)").
class SortHeaderClass {
public:
    // The fields a list's view reads, by label; a column showing anything else is computed and not sortable.
    struct View {
        std::vector<std::string> fields;
        bool caseSensitive = false;     // the view's first file orders text as stored: no UPPER
    };
    enum ClickMode { PlainClick = 1, ShiftClick = 257, CtrlClick = 513 };

    explicit SortHeaderClass(WindowManager& w) : w_(w) {}
    virtual ~SortHeaderClass() = default;
    SortHeaderClass(const SortHeaderClass&) = delete;
    SortHeaderClass& operator=(const SortHeaderClass&) = delete;

    // Keeps the header order from one opening to the next in the settings file, under `section` and
    // "SortHeader_" with the list's control number. Call before Init; by default nothing is kept.
    void Remember(std::string section) { memorySection_ = std::move(section); }
    // Once per object. Without a view only SetSortOrder sees the order; over a hand-filled list (no view)
    // the list's rows are also sorted by value.
    void Init(Control& list, std::optional<View> view = std::nullopt);
    void Init(ListRows& rows);
    bool TakeEvent(const UiEvent& e);
    void SetAlerts() {}
    // Forgets the header order; the browse calls it when it switches to another of its own orders.
    void ClearOrder();
    void Kill();

    virtual std::string FormatOrderField(const std::string& picture, const std::string& label, char sign);
    // An empty expression means the browse's own order.
    virtual void SetSortOrder(const std::string& expression) { (void)expression; }
    virtual bool IsSortable(const std::string& label);
    virtual bool AllowDescending(const std::string& label) { (void)label; return true; }
    virtual void SetHeaderColors(int signedColumn);
    virtual void AfterInit(Control& list) { (void)list; }

    void TakeHeaderClick(int column);
    void ApplyClickMode();
    void SetSortColumn();
    void AddSortColumn();
    void ResetToDefaultOrder();
    void ApplyOrder();
    void RestoreHeaderTexts();
    std::string ColumnFieldLabel(int column) const;
    std::string ColumnHeaderText(int column) const;

    int sortColumn() const { return sortColumn_; }
    int markedColumn() const { return markedColumn_; }
    bool caseInsensitive = true;
    bool severalLevels = true;
    bool colourMarking = true;
    long ascendingText = 10526303, ascendingBackground = 15128749;
    long descendingText = 10526303, descendingBackground = 15128749;

protected:
    WindowManager& w_;
    Control* list_ = nullptr;
    ListRows* rows_ = nullptr;
    std::optional<View> view_;

private:
    struct Level {
        int column;         // list column
        int signedColumn;   // negative: descending
    };
    void restoreRemembered();
    void remember();

    std::vector<std::pair<std::string, int>> headers_;    // designed header text, field number
    std::vector<Level> order_;
    int clickedColumn_ = 0;
    int sortColumn_ = 0;
    int clickMode_ = PlainClick;
    int markedColumn_ = 0;
    bool headerClick_ = false;
    bool inited_ = false;
    std::string memorySection_;
};

} // namespace tespr
