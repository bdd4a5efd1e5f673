// The frame shared by the small code tables: a list that doubles as a picker and the form of one code.
// The windows add only their columns, fields and rules. Header only: small enough to inline.
#pragma once

#include <algorithm>
#include <cctype>
#include <limits>
#include <string>
#include <string_view>
#include <vector>

#include "platform/runtime/Decimal.h"
#include "platform/runtime/Str.h"
#include "platform/window/Browse.h"
#include "platform/window/Kits.h"

namespace tespr {

// "Adding a Code  (New)" and "Changing a Code  (Carpenter)": two spaces before the bracket.
inline std::string newCaption(std::string_view action)
{
    return std::string(action) + "  (New)";
}
inline std::string changeCaption(std::string_view action, std::string_view detail)
{
    return std::string(action) + "  (" + std::string(clipView(detail)) + ")";
}

// A code list: its help page, its remembered place and the send-to button.
inline void codeList(BrowseWindow& w, std::string help, std::string sendToTitle)
{
    w.help(std::move(help)).keepsPlace();
    w.sendTo(std::move(sendToTitle));
}

struct CodeForm {
    std::string addAction;            // "Adding a Certified Code"
    std::string changeAction;
    std::string detail;               // what the change caption names, as the record holds it now
    std::string help;
    std::vector<std::string> remembered;   // auto-entry fields
};
// A code form: captions, help, remembered place, field history and auto-entry.
inline void codeForm(FormWindow& w, CodeForm f)
{
    w.captions(newCaption(f.addAction), changeCaption(f.changeAction, f.detail));
    w.help(std::move(f.help)).keepsPlace();
    w.history();
    w.remembers(std::move(f.remembered));
}

// A REAL field seen as text; the picture of its control does the rounding (ten places are well past
// what any picture shows and hide the binary noise of the double).
inline Binding bindReal(double& v)
{
    Binding b;
    b.get = [&v] { return Decimal::fromDouble(v, 10).toString(); };
    b.set = [&v](std::string_view t) {
        auto d = Decimal::parse(t.empty() ? "0" : t);
        if (!d)
            return false;
        v = d->toDouble();
        return true;
    };
    return b;
}

// The list of a form's detail rows (the crafts of a table, the tables of a union): every row of the range
// at once, reloaded after each request the form passes on.
class FormLines {
public:
    FormLines(WindowManager& w, std::string use, BrowseSource& rows, std::vector<BrowseColumn> columns)
        : w_(w), list_(w.add(ControlType::List, std::move(use))), rows_(rows), columns_(std::move(columns))
    {
        for (auto& c : columns_)
            list_.columns.push_back({c.header, c.width, c.picture});
    }
    FormLines& order(const std::string& key) { rows_.setOrder(key); return *this; }
    // A character typed into the list moves to the next row whose first column begins with it.
    FormLines& stepLocator(WindowManager& w)
    {
        w.before(EventKind::Typed, list_.use, [this](const UiEvent& e) {
            if (e.text && !e.text->empty())
                step((*e.text)[0]);
            return Refuse;
        });
        return *this;
    }
    FormLines& range(std::string value) { rows_.setRange(value, value); return *this; }
    Control& control() { return list_; }

    void fill()
    {
        const int selected = list_.selected;
        ids_ = rows_.fetch(std::nullopt, true, std::numeric_limits<std::size_t>::max());
        list_.rows.clear();
        // Rows 1, 3, 5 ... take the shading of the browses.
        const long greenbar = windowSettings(w_.session()).greenbar;
        for (RowId id : ids_) {
            rows_.load(id);
            ListRow row;
            Colours shade;
            if (list_.rows.size() % 2 == 0)
                shade.background = greenbar;
            for (auto& c : columns_) {
                std::string v = c.value.get();
                row.push_back(Cell{c.picture.empty() ? v : pictureConverter().format(v, c.picture), shade});
            }
            list_.rows.push_back(std::move(row));
        }
        list_.selected = ids_.empty() ? 0 : std::clamp(selected, 1, static_cast<int>(ids_.size()));
    }
    // The highlighted row into the buffer; false when there is none.
    bool loadSelected()
    {
        if (list_.selected < 1 || list_.selected > static_cast<int>(ids_.size()))
            return false;
        return rows_.load(ids_[static_cast<std::size_t>(list_.selected - 1)]);
    }
    bool empty() const { return ids_.empty(); }
    // The rows as shown, under their headers, to the send-to window.
    void sendTo(Session& s, const std::string& title) const
    {
        std::vector<std::string> headers;
        for (auto& c : list_.columns)
            headers.push_back(c.header);
        std::vector<std::vector<std::string>> cells;
        for (auto& r : list_.rows) {
            cells.emplace_back();
            for (auto& c : r)
                cells.back().push_back(c.text);
        }
        tespr::sendTo(s, title, headers, cells);
    }

    void step(char typed)
    {
        const int n = static_cast<int>(list_.rows.size());
        const auto lower = [](char c) { return static_cast<char>(std::tolower(static_cast<unsigned char>(c))); };
        for (int k = 1; k <= n; ++k) {
            const int row = (list_.selected - 1 + k) % n + 1;     // wraps past the last row
            const std::string& text = list_.rows[static_cast<std::size_t>(row - 1)][0].text;
            const auto first = text.find_first_not_of(' ');
            if (first != std::string::npos && lower(text[first]) == lower(typed)) {
                list_.selected = row;
                return;
            }
        }
    }

private:
    WindowManager& w_;
    Control& list_;
    BrowseSource& rows_;
    std::vector<BrowseColumn> columns_;
    std::vector<RowId> ids_;
};

// A list column and a form entry over a REAL field.
inline BrowseColumn realColumn(std::string header, double& v, std::string picture)
{
    std::string unused;
    BrowseColumn c(std::move(header), unused, std::move(picture));
    c.value = bindReal(v);
    c.address = &v;
    return c;
}
inline Control& realEntry(WindowManager& w, std::string use, double& v, std::string picture)
{
    std::string unused;
    auto& c = w.entry(std::move(use), unused, std::move(picture));
    c.value = bindReal(v);
    return c;
}

} // namespace tespr
