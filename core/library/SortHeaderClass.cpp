// Column-header sorting of lists, and the builders that give every window its navigator and every browse
// its header sorting.
#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <memory>

#include "core/library/Library.h"
#include "core/library/Windows.h"
#include "platform/session/Session.h"
#include "platform/report/Frame.h"
#include "platform/session/ClerkFiles.h"
#include "suite/tesmisc/Tesmisc.h"
#include "platform/runtime/IniFile.h"
#include "platform/runtime/Picture.h"
#include "platform/runtime/Str.h"
#include "platform/runtime/Strings.h"
#include "platform/window/Browse.h"
#include "platform/window/ListRows.h"

namespace tespr {

namespace {
bool numericPicture(const std::string& picture)
{
    const char kind = picture.empty() ? 's' : pictureKind(picture);
    return kind == 'n' || kind == 't' || kind == 'd' || kind == 'e';
}

} // namespace

void SortHeaderClass::Init(ListRows& rows)
{
    if (inited_)
        return;
    rows_ = &rows;
    Init(rows.control());
}

void SortHeaderClass::Init(Control& list, std::optional<View> view)
{
    if (inited_)
        return;
    list_ = &list;
    colourMarking = true;
    headerClick_ = false;
    clickMode_ = PlainClick;
    caseInsensitive = true;
    severalLevels = true;
    view_ = std::move(view);
    if (view_ && view_->caseSensitive)
        caseInsensitive = false;
    clickedColumn_ = sortColumn_ = 0;
    headers_.clear();
    order_.clear();
    for (std::size_t i = 0; i < list.columns.size(); ++i)
        headers_.emplace_back(list.columns[i].header, static_cast<int>(i + 1));
    inited_ = true;
    AfterInit(list);
    restoreRemembered();
}

bool SortHeaderClass::TakeEvent(const UiEvent& e)
{
    if (!inited_ || e.kind != EventKind::HeaderPressed || e.control != list_->use)
        return false;
    clickMode_ = e.modifiers.ctrl ? CtrlClick : e.modifiers.shift ? ShiftClick : PlainClick;
    TakeHeaderClick(e.column);
    return true;
}

void SortHeaderClass::TakeHeaderClick(int column)
{
    // A click beside the headers, or on one the list does not have, leaves the order as it is.
    if (column < 1 || column > static_cast<int>(list_->columns.size()))
        return;
    const auto label = ColumnFieldLabel(column);
    if (!IsSortable(label))
        return;
    if (std::abs(sortColumn_) == column && !AllowDescending(label))
        return;
    clickedColumn_ = column;
    headerClick_ = true;
    ApplyClickMode();
    ApplyOrder();
    if (std::abs(sortColumn_) != column)
        sortColumn_ = column;
    w_.post(UiEvent{.kind = EventKind::NewSelection, .control = list_->use, .row = list_->selected});
}

void SortHeaderClass::ApplyClickMode()
{
    switch (clickMode_) {
    case CtrlClick:
        if (severalLevels)
            AddSortColumn();
        else
            SetSortColumn();
        break;
    case ShiftClick:
        ResetToDefaultOrder();
        clickMode_ = PlainClick;
        break;
    default:
        SetSortColumn();
        break;
    }
}

void SortHeaderClass::SetSortColumn()
{
    if (clickedColumn_ == std::abs(sortColumn_) && headerClick_)
        sortColumn_ = -sortColumn_;
    else
        sortColumn_ = clickedColumn_;
    order_.assign(1, Level{clickedColumn_, sortColumn_});
}

void SortHeaderClass::AddSortColumn()
{
    for (auto& level : order_)
        if (level.column == clickedColumn_) {
            if (headerClick_)
                level.signedColumn = -level.signedColumn;
            return;
        }
    order_.push_back(Level{clickedColumn_, clickedColumn_});
}

void SortHeaderClass::ResetToDefaultOrder()
{
    ClearOrder();
    SetSortOrder({});
}

void SortHeaderClass::ClearOrder()
{
    if (!inited_)
        return;
    RestoreHeaderTexts();
    sortColumn_ = 0;
    SetHeaderColors(0);
    order_.clear();
}

void SortHeaderClass::RestoreHeaderTexts()
{
    for (auto& [text, field] : headers_)
        if (field >= 1 && field <= static_cast<int>(list_->columns.size()))
            list_->columns[static_cast<std::size_t>(field - 1)].header = text;
}

std::string SortHeaderClass::ColumnFieldLabel(int column) const
{
    if (!list_ || column < 1 || column > static_cast<int>(list_->columns.size()))
        return {};
    return upper(list_->columns[static_cast<std::size_t>(column - 1)].field);
}

std::string SortHeaderClass::ColumnHeaderText(int column) const
{
    if (column < 1 || column > static_cast<int>(headers_.size()))
        return {};
    return std::string(clipView(headers_[static_cast<std::size_t>(column - 1)].first));
}

void SortHeaderClass::ApplyOrder()
{
    if (clickedColumn_ == 0)
        return;
    if (clickedColumn_ > static_cast<int>(list_->columns.size())) {
        sortColumn_ = std::abs(sortColumn_);
        return;
    }
    RestoreHeaderTexts();
    std::string expression;
    const std::size_t n = order_.size();
    for (std::size_t i = 0; i < n; ++i) {
        const auto& level = order_[i];
        const char sign = level.signedColumn < 0 ? '-' : '+';
        auto& column = list_->columns[static_cast<std::size_t>(level.column - 1)];
        column.header = ColumnHeaderText(level.column) + "[" + sign + (n > 1 ? std::to_string(i + 1) : "") + "]";
        if (!expression.empty())
            expression += ',';
        expression += FormatOrderField(column.picture, column.field, sign);
    }
    SetHeaderColors(order_.empty() ? 0 : order_.back().signedColumn);
    SetSortOrder(expression);
    if (!view_ && rows_)
        rows_->sort(expression);
    headerClick_ = false;
}

std::string SortHeaderClass::FormatOrderField(const std::string& picture, const std::string& label, char sign)
{
    // A column labelled with several fields ("PRE:LastName,PRE:FirstName") sorts by each in turn.
    if (auto comma = label.find(','); comma != std::string::npos)
        return FormatOrderField(picture, label.substr(0, comma), sign) + "," +
               FormatOrderField(picture, label.substr(comma + 1), sign);
    if (numericPicture(picture) || !caseInsensitive)
        return sign + label;
    return std::string(1, sign) + "UPPER(" + label + ")";
}

bool SortHeaderClass::IsSortable(const std::string& label)
{
    if (label.empty())
        return false;
    if (!view_)
        return true;
    const auto wanted = upper(label);
    return std::any_of(view_->fields.begin(), view_->fields.end(),
                       [&](const std::string& f) { return upper(f) == wanted; });
}

void SortHeaderClass::SetHeaderColors(int signedColumn)
{
    if (colourMarking)
        markedColumn_ = signedColumn;
}

void SortHeaderClass::Kill()
{
    if (!inited_)
        return;
    remember();
    ClearOrder();
    RestoreHeaderTexts();
    headers_.clear();
    order_.clear();
    inited_ = false;
}

void SortHeaderClass::remember()
{
    if (memorySection_.empty())
        return;
    std::string stored;
    for (auto& level : order_)
        stored += (stored.empty() ? "" : ",") + std::to_string(level.column) + ":" + std::to_string(level.signedColumn);
    const auto key = "SortHeader_" + std::to_string(list_->number);
    currentIni(w_.session())->update(memorySection_, key, stored);
}

void SortHeaderClass::restoreRemembered()
{
    if (memorySection_.empty())
        return;
    const auto key = "SortHeader_" + std::to_string(list_->number);
    const auto stored = currentIni(w_.session())->fetch(memorySection_, key);
    std::vector<Level> levels;
    const int columns = static_cast<int>(list_->columns.size());
    // A stored order that no longer fits the list (columns removed, a hand-edited file) is ignored.
    for (std::size_t at = 0; at < stored.size();) {
        auto end = stored.find(',', at);
        if (end == std::string::npos)
            end = stored.size();
        auto item = stored.substr(at, end - at);
        at = end + 1;
        auto colon = item.find(':');
        if (colon == std::string::npos)
            return;
        char* stop = nullptr;
        long column = std::strtol(item.c_str(), &stop, 10);
        long signedColumn = std::strtol(item.c_str() + colon + 1, &stop, 10);
        if (column < 1 || column > columns || std::labs(signedColumn) != column ||
            !IsSortable(ColumnFieldLabel(static_cast<int>(column))))
            return;
        levels.push_back(Level{static_cast<int>(column), static_cast<int>(signedColumn)});
    }
    if (levels.empty())
        return;
    order_ = std::move(levels);
    clickedColumn_ = order_.back().column;
    sortColumn_ = order_.back().signedColumn;
    ApplyOrder();
}

namespace {
// The browse's own header sorting: the order re-reads the browse, and a switch to another of the browse's
// own orders forgets it.
class BrowseSortHeader : public SortHeaderClass, public WindowService {
public:
    explicit BrowseSortHeader(BrowseClass& list) : SortHeaderClass(list.window()), browse_(list)
    {
        // The view's fields are those the rows can be ordered by; a column computed from them is not one.
        std::vector<std::string> fields;
        for (auto& c : browse_.control().columns)
            if (!c.field.empty() && orderable(c.field))
                fields.push_back(c.field);
        Init(browse_.control(), View{std::move(fields)});
        // The sorted column is marked by its header text only.
        colourMarking = false;
        // The browse outlives this object: once the window has ended, its order switches reach nothing.
        browse_.onOrderChanged([this, alive = std::weak_ptr<bool>(alive_)] {
            if (!alive.expired())
                ClearOrder();
        });
    }
    void SetSortOrder(const std::string& expression) override
    {
        if (expression.empty()) {
            browse_.restoreSort();
        } else {
            browse_.replaceSort(expression);
            browse_.setLocatorFromSort();
        }
    }
    bool takeEvent(const UiEvent& e) override { return TakeEvent(e); }
    void kill() override { Kill(); }

private:
    bool orderable(const std::string& label) const
    {
        std::size_t from = 0;
        for (std::size_t comma; (comma = label.find(',', from)) != std::string::npos; from = comma + 1)
            if (!browse_.source().canOrderBy(label.substr(from, comma - from)))
                return false;
        return browse_.source().canOrderBy(label.substr(from));
    }

    BrowseClass& browse_;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

// A hand-filled list's header sorting: the rows themselves are sorted by value.
class RowsSortHeader : public SortHeaderClass, public WindowService {
public:
    RowsSortHeader(WindowManager& w, ListRows& rows) : SortHeaderClass(w)
    {
        Init(rows);
        colourMarking = false;
    }
    bool takeEvent(const UiEvent& e) override { return TakeEvent(e); }
    void kill() override { Kill(); }
};

class Navigator : public WindowService {
public:
    explicit Navigator(WindowManager& w) : nav_(w)
    {
        if (auto* ok = w.window().find(w.okButtonUse()); ok && ok->type == ControlType::Button)
            nav_.ExcludeControl(ok->number);
        nav_.Init();
    }
    // The navigator sees the window's keys through its own hook, ahead of the window's handling.
    bool takeEvent(const UiEvent&) override { return false; }

private:
    FieldNavigatorClass nav_;
};
} // namespace

void installWindowServices(Session& s)
{
    auto& settings = windowSettings(s);
    settings.navigator = [](WindowManager& w) -> std::unique_ptr<WindowService> { return std::make_unique<Navigator>(w); };
    settings.sortHeader = [](BrowseClass& list) -> std::unique_ptr<WindowService> {
        return std::make_unique<BrowseSortHeader>(list);
    };
    settings.sortRows = [](WindowManager& w, ListRows& rows) -> std::unique_ptr<WindowService> {
        return std::make_unique<RowsSortHeader>(w, rows);
    };
    settings.playTraining = [&s](const std::string& topic) { PLAYTRAINING(s, topic); };
    // No window replaces a file the clerk may not be given; a report's file needs what it showed her, an export's
    // what it holds.
    clerkFileRights(s).holds = holdsRight;
    clerkFileRights(s).exported = exportRightsShown;
    report::reportState(s).fileRights = fileRightsShown;
}

} // namespace tespr
