// Controls as data: what a window is built of and the Ui reads, each with the variable it is bound to
// and the picture it shows it under. A unit that only builds or reads controls needs no more than this;
// platform/window/Window.h adds windows and their event loop.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <limits>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "platform/runtime/Date.h"
#include "platform/runtime/Decimal.h"
#include "platform/runtime/Str.h"
#include "platform/window/Colours.h"
#include "platform/window/Ui.h"

namespace tespr {

// A bound variable seen as plain text ("12.50", "CA", a day number); set() answers false when the text
// does not convert or does not fit the field (more characters than a text field holds, more digits before
// the point than a decimal field has), and the variable keeps its value.
struct Binding {
    std::function<std::string()> get;
    std::function<bool(std::string_view)> set;
    std::size_t width = 0;      // the characters a text field holds; 0 = no limit known
    explicit operator bool() const { return static_cast<bool>(get); }
};

// Whether a value fits a decimal field of `digits` digits, `places` of them after the point, once rounded
// to its places as storing it does.
bool fitsDecimalField(const Decimal& d, int digits, int places);

// A whole number as typed ("12", "-3", " 7 ", "" for zero); nothing for anything else or out of range.
std::optional<long long> wholeNumber(std::string_view text);

template <class T>
Binding bind(T& v)
{
    Binding b;
    if constexpr (std::is_same_v<T, std::string>) {
        b.get = [&v] { return v; };
        b.set = [&v](std::string_view t) { v = std::string(t); return true; };
    } else if constexpr (requires { v.view(); v = std::string_view(); }) {           // Str<N>
        b.get = [&v] { return std::string(v.view()); };
        if constexpr (requires { T::capacity; }) {
            // Trailing blanks mean nothing to the field; any other character past its width is refused.
            b.set = [&v](std::string_view t) {
                if (utf8Length(clipView(t)) > T::capacity)
                    return false;
                v = t;
                return true;
            };
            b.width = T::capacity;
        } else {
            b.set = [&v](std::string_view t) { v = t; return true; };
        }
    } else if constexpr (std::is_same_v<T, bool>) {
        b.get = [&v] { return std::string(v ? "1" : "0"); };
        b.set = [&v](std::string_view t) { v = !(t.empty() || t == "0"); return true; };
    } else if constexpr (std::is_same_v<T, Time>) {                                   // hundredths + 1
        b.get = [&v] { return std::to_string(v.value()); };
        b.set = [&v](std::string_view t) {
            auto n = wholeNumber(t);
            if (!n || *n < 0 || *n > Time::perDay)
                return false;
            v = Time(static_cast<std::int32_t>(*n));
            return true;
        };
    } else if constexpr (std::is_integral_v<T> || std::is_same_v<T, Date>) {
        b.get = [&v] {
            if constexpr (std::is_same_v<T, Date>)
                return std::to_string(v.dayNumber());
            else
                return std::to_string(v);
        };
        b.set = [&v](std::string_view t) {
            auto n = wholeNumber(t);
            using Held = std::conditional_t<std::is_same_v<T, Date>, std::int32_t, T>;
            if (!n || *n < std::numeric_limits<Held>::min() || *n > std::numeric_limits<Held>::max())
                return false;
            v = T(static_cast<Held>(*n));
            return true;
        };
    } else {                                                                           // Decimal, Dec<D,P>
        b.get = [&v] { return v.toString(); };
        b.set = [&v](std::string_view t) {
            auto d = Decimal::parse(t.empty() ? "0" : t);
            if (!d) return false;
            if constexpr (requires { T::digits; T::places; })
                if (!fitsDecimalField(*d, T::digits, T::places))
                    return false;
            v = *d;
            return true;
        };
    }
    return b;
}

// Converts between a bound value and what a control shows under its picture. The default shows the value
// as it is; the picture formatter is connected here.
struct PictureConverter {
    std::function<std::string(std::string_view value, std::string_view picture)> format;
    std::function<std::optional<std::string>(std::string_view text, std::string_view picture)> deformat;
};
void setPictureConverter(PictureConverter c);
const PictureConverter& pictureConverter();

enum class ControlType {
    Prompt, Entry, Spin, Text, Check, Option, Radio, List, DropList, Combo, Sheet, Tab, Group, Button,
    Image, Progress
};
enum class Case { AsTyped, Upper, Capitalise };

struct Rect {
    int x = 0, y = 0, width = 0, height = 0;
    friend bool operator==(const Rect&, const Rect&) = default;
};

struct ListColumn {
    std::string header;
    int width = 0;
    std::string picture;
    bool coloured = true;
    bool icon = false;
    std::string field;      // the label of the field shown ("PRS:STATENAME"); blank for computed values
};

struct Cell {
    std::string text;
    Colours colours;
    std::string icon;
    int weight = 0;         // font weight (400 regular, 700 bold); 0 = the list's own
    int level = 0;          // a tree's line: how far it is indented
    int box = 0;            // a tree's line: 0 no box, 1 closed (+), 2 open (-)
};
using ListRow = std::vector<Cell>;

class Control {
public:
    int number = 0;                 // counted from 1 in the order the window was built
    ControlType type = ControlType::Prompt;
    std::string use;                // "?PRS:StateID"
    std::string text;               // prompt, button or tab text; the image file of an image
    std::string tip;                // the tool tip shown while the pointer rests on it; blank = none
    std::string picture;
    Binding value;
    bool hidden = false, disabled = false, readOnly = false, required = false;
    // A password entry: shown as asterisks, and never repeated by ditto, offered by auto-entry or spell-checked.
    bool masked = false;
    Case textCase = Case::AsTyped;
    Rect at;
    Colours colours;
    int parent = 0;                 // the sheet, tab or group the control sits in
    // The field this control belongs to (its number): a prompt's field when it is not the one built right
    // after it, a lookup button's field. 0 = none.
    int linkedTo = 0;
    // A button that only shows or closes (a lookup of details, help, print preview): it stays live in a
    // window opened to view, where every other button is disabled.
    bool viewable = false;
    std::string onValue = "1";      // what a check or a radio puts into the variable
    std::string offValue = "0";     // what a check puts into the variable when cleared
    std::vector<std::string> choices;   // drop list and combo entries
    // Keys only this control listens for while it has the focus (the date keys of a date field), so that
    // the same characters still type into every other field.
    std::set<Key> alerts;
    // Lists.
    std::vector<ListColumn> columns;
    std::vector<ListRow> rows;
    int selected = 0;               // list row or tab, from 1; 0 = none
    int weight = 400;               // a tab caption's font weight: 700 shows it bold
    bool wizard = false;            // a sheet shown page by page, its tab headers hidden
    int textRows = 1;               // text lines per list row
    int editRow = 0, editColumn = 0;    // the cell being edited in place; 0 = none
    std::string dragId, dropId;
    int progressValue = 0;
    // Entry fields: the caret (from 1) and the last selected character; selEnd 0 = no selection.
    int selStart = 1, selEnd = 0;

    // What the control shows: its bound value under its picture, or its own text.
    std::string display() const;
    // Takes what the user typed: applies the case rule and the picture; false when it does not convert.
    bool accept(std::string_view typed);
    bool usable() const { return !hidden && !disabled; }
    bool editable() const;

    Control& hide(bool on = true) { hidden = on; return *this; }
    Control& show() { hidden = false; return *this; }
    Control& disable(bool on = true) { disabled = on; return *this; }
    Control& enable() { disabled = false; return *this; }
    Control& readonly(bool on = true) { readOnly = on; return *this; }
    Control& require(bool on = true) { required = on; return *this; }
    Control& mask() { masked = true; return *this; }
    Control& showsOnly() { viewable = true; return *this; }
    Control& upper() { textCase = Case::Upper; return *this; }
    Control& capitalise() { textCase = Case::Capitalise; return *this; }
    Control& withPicture(std::string p) { picture = std::move(p); return *this; }
    Control& withText(std::string t) { text = std::move(t); return *this; }
    Control& withTip(std::string t) { tip = std::move(t); return *this; }
    Control& move(Rect r) { at = r; return *this; }
    Control& colour(Colours c) { colours = c; return *this; }
    Control& linkTo(const Control& field) { linkedTo = field.number; return *this; }
    Control& alert(std::initializer_list<Key> keys) { alerts.insert(keys); return *this; }
};

} // namespace tespr
