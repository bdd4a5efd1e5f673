// The browse: one page of rows in the list control, moved by keys, locators and forms, with the standard
// buttons wired to the list and in-place editing of rows.
#include "platform/window/Browse.h"

#include <algorithm>

#include "platform/runtime/Str.h"
#include "platform/window/Kits.h"
#include "platform/data/Session.h"

namespace tespr {

BrowseClass::BrowseClass(BrowseWindow& w, Control& list, BrowseSource& source, std::vector<BrowseColumn> columns)
    : w_(w), list_(list), source_(source), columns_(std::move(columns))
{
    for (auto& c : columns_) {
        if (c.field.empty() && c.address)
            c.field = source_.fieldLabel(c.address);
        list_.columns.push_back(ListColumn{c.header, c.width, c.picture, c.coloured, static_cast<bool>(c.icon), c.field});
    }
}

BrowseClass& BrowseClass::order(std::string order)
{
    const bool changed = order != ownOrder_;
    ownOrder_ = order;
    source_.setOrder(order);
    if (changed)
        for (auto& h : orderChanged_)
            h();
    return *this;
}

void BrowseClass::replaceSort(const std::string& expression)
{
    source_.setOrder(expression);
    reset();
}

void BrowseClass::restoreSort()
{
    source_.setOrder(ownOrder_);
    if (ownLocatorColumn_) {
        locatorColumn_ = std::move(ownLocatorColumn_);
        ownLocatorColumn_.reset();
        locatorText_.clear();
    }
    reset();
}

void BrowseClass::setLocatorFromSort()
{
    if (!locatorColumn_)
        return;
    if (!ownLocatorColumn_)
        ownLocatorColumn_ = locatorColumn_;
    locatorColumn_ = std::string();        // blank: the order's first column
    locatorText_.clear();
}

BrowseClass& BrowseClass::range(std::optional<std::string> from, std::optional<std::string> to)
{
    source_.setRange(std::move(from), std::move(to));
    return *this;
}

BrowseClass& BrowseClass::filter(std::function<bool()> keep)
{
    source_.setFilter(std::move(keep));
    return *this;
}

BrowseClass& BrowseClass::stepLocator(std::string column)
{
    locatorColumn_ = std::move(column);
    incremental_ = false;
    return *this;
}

BrowseClass& BrowseClass::incrementalLocator(std::string column)
{
    locatorColumn_ = std::move(column);
    incremental_ = true;
    return *this;
}

BrowseClass& BrowseClass::popupItem(std::string text, std::function<void()> h)
{
    popupItems_.emplace_back(std::move(text), std::move(h));
    return *this;
}

BrowseClass& BrowseClass::editInPlace(FormRecord& r, std::vector<EditColumn> columns)
{
    editRecord_ = &r;
    editColumns_ = std::move(columns);
    return *this;
}

WindowManager& BrowseClass::window() { return w_; }

std::optional<RowId> BrowseClass::selectedRow() const
{
    if (list_.selected < 1 || list_.selected > static_cast<int>(page_.size()))
        return std::nullopt;
    return page_[static_cast<std::size_t>(list_.selected - 1)];
}

std::vector<std::string> BrowseClass::headers() const
{
    std::vector<std::string> out;
    for (auto& c : columns_)
        out.push_back(c.header);
    return out;
}

namespace {
std::string cellText(const BrowseColumn& c)
{
    std::string v = c.value.get();
    return c.picture.empty() ? v : pictureConverter().format(v, c.picture);
}
} // namespace

void BrowseClass::fill(std::vector<RowId> ids, int selected)
{
    page_ = std::move(ids);
    list_.rows.clear();
    const long greenbar = windowSettings(w_.session()).greenbar;
    for (std::size_t i = 0; i < page_.size(); ++i) {
        source_.load(page_[i]);
        ListRow row;
        for (auto& c : columns_) {
            Cell cell{cellText(c), c.colours ? c.colours() : Colours{}, c.icon ? c.icon() : std::string()};
            // Odd rows (the first, the third, ...) are shaded.
            if (greenbar != -1 && i % 2 == 0 && c.coloured && cell.colours.background == -1)
                cell.colours.background = greenbar;
            row.push_back(std::move(cell));
        }
        list_.rows.push_back(std::move(row));
    }
    list_.selected = page_.empty() ? 0 : std::clamp(selected, 1, static_cast<int>(page_.size()));
    loadSelected();
}

void BrowseClass::loadSelected()
{
    if (auto id = selectedRow())
        source_.load(*id);
}

void BrowseClass::reset() { fill(source_.fetch(std::nullopt, true, pageSize_), 1); }

void BrowseClass::resetTo(RowId id)
{
    if (!source_.load(id)) {
        reset();
        return;
    }
    std::vector<RowId> ids{id};
    auto after = source_.fetch(id, true, pageSize_ - 1);
    ids.insert(ids.end(), after.begin(), after.end());
    int at = 1;
    if (ids.size() < pageSize_) {
        auto before = source_.fetch(id, false, pageSize_ - ids.size());
        at += static_cast<int>(before.size());
        ids.insert(ids.begin(), before.rbegin(), before.rend());
    }
    fill(std::move(ids), at);
}

bool BrowseClass::navigate(Key k)
{
    const int n = static_cast<int>(page_.size());
    int sel = list_.selected;
    switch (k) {
    case Key::Down:
        if (sel < n) {
            list_.selected = sel + 1;
            loadSelected();
        } else if (n > 0) {
            auto more = source_.fetch(page_.back(), true, 1);
            if (!more.empty()) {
                auto ids = page_;
                ids.erase(ids.begin());
                ids.push_back(more.front());
                fill(std::move(ids), n);
            }
        }
        return true;
    case Key::Up:
        if (sel > 1) {
            list_.selected = sel - 1;
            loadSelected();
        } else if (n > 0) {
            auto more = source_.fetch(page_.front(), false, 1);
            if (!more.empty()) {
                auto ids = page_;
                if (ids.size() >= pageSize_)
                    ids.pop_back();
                ids.insert(ids.begin(), more.front());
                fill(std::move(ids), 1);
            }
        }
        return true;
    case Key::PageDown:
        if (n > 0) {
            auto ids = source_.fetch(page_.back(), true, pageSize_);
            if (ids.empty()) {
                fill(page_, n);
            } else {
                if (ids.size() < pageSize_) {
                    auto back = source_.fetch(ids.front(), false, pageSize_ - ids.size());
                    ids.insert(ids.begin(), back.rbegin(), back.rend());
                }
                fill(std::move(ids), sel);
            }
        }
        return true;
    case Key::PageUp:
        if (n > 0) {
            auto more = source_.fetch(page_.front(), false, pageSize_);
            if (more.empty())
                fill(page_, 1);
            else
                fill(std::vector<RowId>(more.rbegin(), more.rend()), 1);
        }
        return true;
    case Key::Home:
        reset();
        return true;
    case Key::End: {
        auto last = source_.fetch(std::nullopt, false, pageSize_);
        fill(std::vector<RowId>(last.rbegin(), last.rend()), static_cast<int>(last.size()));
        return true;
    }
    default:
        return false;
    }
}

void BrowseClass::locate(const std::string& typed)
{
    if (!locatorColumn_)
        return;
    locatorText_ = incremental_ ? locatorText_ + typed : typed.substr(typed.empty() ? 0 : typed.size() - 1);
    if (auto id = source_.locate(*locatorColumn_, locatorText_))
        resetTo(*id);
}

void BrowseClass::runForm(int request)
{
    if (!form_)
        return;
    std::optional<RowId> at = selectedRow();
    if (request != InsertRecord) {
        if (!at)
            return;
        source_.load(*at);
    }
    int answer = w_.run(form_, request);
    if (answer == RequestCompleted && request != DeleteRecord) {
        if (auto id = source_.current()) {
            resetTo(*id);
            return;
        }
    }
    // Keep the place: the row itself, or after a delete the row that took its place, or the one before it
    // when the last row went.
    if (at && source_.load(*at)) {
        resetTo(*at);
        return;
    }
    const int sel = list_.selected;
    std::optional<RowId> before;
    if (sel > 1 && static_cast<std::size_t>(sel - 1) <= page_.size())
        before = page_[static_cast<std::size_t>(sel - 2)];
    auto after = source_.fetch(before, true, 1);
    if (!after.empty())
        resetTo(after.front());
    else if (before)
        resetTo(*before);
    else
        reset();
}

namespace {
bool allow(const std::vector<std::function<Reply()>>& checks)
{
    for (auto& h : checks)
        if (h() == Refuse)
            return false;
    return true;
}
} // namespace

void BrowseClass::insert()
{
    if (!allow(beforeInsert_))
        return;
    if (editRecord_)
        startEdit(0, true, 0);
    else
        runForm(InsertRecord);
}

void BrowseClass::change()
{
    if (!allow(beforeChange_))
        return;
    if (editRecord_) {
        if (selectedRow())
            startEdit(list_.selected, false, 0);
    } else {
        runForm(ChangeRecord);
    }
}

void BrowseClass::remove()
{
    auto at = selectedRow();
    if (!at)
        return;
    source_.load(*at);
    if (!allow(beforeDelete_))
        return;
    source_.load(*at);
    if (form_ && !editRecord_) {
        runForm(DeleteRecord);
        return;
    }
    FormRecord* r = editRecord_ ? editRecord_ : record_;
    if (!r)
        return;
    int sel = list_.selected;
    r->remove();
    std::optional<RowId> before = sel > 1 ? std::optional<RowId>(page_[static_cast<std::size_t>(sel - 2)]) : std::nullopt;
    auto ids = source_.fetch(before, true, pageSize_);
    fill(ids, before ? 2 : 1);
}

void BrowseClass::select()
{
    if (!selectedRow())
        return;
    loadSelected();
    w_.close(RequestCompleted);
}

std::vector<std::vector<std::string>> BrowseClass::allRows()
{
    std::vector<std::vector<std::string>> out;
    std::optional<RowId> from;
    for (;;) {
        auto ids = source_.fetch(from, true, 500);
        for (auto id : ids) {
            source_.load(id);
            std::vector<std::string> row;
            for (auto& c : columns_)
                row.push_back(std::string(clipView(cellText(c))));
            out.push_back(std::move(row));
        }
        if (ids.size() < 500)
            break;
        from = ids.back();
    }
    loadSelected();
    return out;
}

void BrowseClass::popupMenu()
{
    std::vector<std::function<void()>> actions;
    std::string items;
    auto item = [&](const std::string& text, std::function<void()> a) {
        items += (items.empty() ? "" : "|") + text;
        if (text != "-")
            actions.push_back(std::move(a));
    };
    for (const char* use : {"?Select", "?Insert", "?Change", "?Delete"})
        if (auto* b = w_.window().find(use); b && b->usable())
            item(b->text, [this, use = std::string(use)] { w_.press(use); });
    for (auto& [text, h] : popupItems_)
        item(text, h);
    if (!w_.sendToTitle_.empty()) {
        item("-", {});
        auto* b = w_.window().find("?SendTo");
        if (b && b->usable())
            item("SendTo", [this] { w_.press("?SendTo"); });
        else
            item("~SendTo", [] {});
    }
    int n = w_.session().ui().popup(items);
    if (n >= 1 && n <= static_cast<int>(actions.size()))
        actions[static_cast<std::size_t>(n - 1)]();
}

// In-place editing: the row's cells are typed into the record buffer; leaving the row saves it.

void BrowseClass::startEdit(int row, bool isNew, int column)
{
    if (editColumns_.empty())
        return;
    editNew_ = isNew;
    editColumn_ = column;
    if (isNew) {
        editRecord_->prime();
        if (!editRecord_->reserve())
            return;
        list_.rows.push_back(ListRow(columns_.size()));
        editRow_ = static_cast<int>(list_.rows.size());
    } else {
        list_.selected = row;
        loadSelected();
        editRecord_->watch();
        editRow_ = row;
    }
    showEdit();
}

void BrowseClass::showEdit()
{
    list_.editRow = editRow_;
    list_.editColumn = editRow_ ? editColumns_[static_cast<std::size_t>(editColumn_)].column : 0;
}

bool BrowseClass::saveEdit()
{
    if (!saveRecord(w_.session(), *editRecord_, editNew_))
        return false;
    editNew_ = false;
    return true;
}

void BrowseClass::endEdit()
{
    if (editNew_)
        editRecord_->release();
    editNew_ = false;
    editRow_ = 0;
    editColumn_ = 0;
    showEdit();
}

void BrowseClass::takeCell(const UiEvent& e)
{
    if (!editing())
        return;
    auto& ec = editColumns_[static_cast<std::size_t>(editColumn_)];
    auto& col = columns_[static_cast<std::size_t>(ec.column - 1)];
    if (e.key == Key::Esc) {
        auto id = editNew_ ? std::nullopt : selectedRow();
        endEdit();
        if (id)
            resetTo(*id);
        else
            reset();
        return;
    }
    if (e.text) {
        Control cell;
        cell.value = col.value;
        cell.picture = col.picture;
        cell.textCase = ec.textCase;
        if (!cell.accept(*e.text)) {
            w_.session().ui().beep();
            return;
        }
    }
    if (!ec.autoEntryName.empty())
        autoEntry(w_.session()).remember(w_.window().procedure(), ec.autoEntryName,
                                         std::string(clipView(col.value.get())));
    if ((e.key == Key::Tab) && editColumn_ + 1 < static_cast<int>(editColumns_.size())) {
        ++editColumn_;
        showEdit();
        return;
    }
    if (e.key == Key::ShiftTab && editColumn_ > 0) {
        --editColumn_;
        showEdit();
        return;
    }
    const int column = editColumn_;
    if (!saveEdit())
        return;
    auto saved = editRecord_->identity();
    editRow_ = 0;
    showEdit();
    if (saved)
        resetTo(*saved);
    Key move = e.key;
    if (editGoesOn_ && (e.key == Key::Enter || e.key == Key::Tab))
        move = Key::Down;
    if ((move == Key::Down || move == Key::Up) && saved && navigate(move) && selectedRow() != saved)
        startEdit(list_.selected, false, editGoesOn_ && move != e.key ? 0 : column);
}

BrowseWindow::BrowseWindow(Session& s, std::string procedure, std::string caption)
    : WindowManager(s, std::move(procedure), std::move(caption))
{
}

BrowseClass& BrowseWindow::list(BrowseSource& source, std::vector<BrowseColumn> columns)
{
    auto& list = w_.add(ControlType::List, "?Browse:1");
    browse_ = std::make_unique<BrowseClass>(*this, list, source, std::move(columns));
    button("?Select", "&Select");
    button("?Insert", "&Add");
    button("?Change", "&Change");
    button("?Delete", "&Delete");
    button("?Close", "Close");
    button("?Help", "&Help", [this] { takeWindowEvent(UiEvent{.kind = EventKind::AlertKey, .key = Key::F1}); });
    return *browse_;
}

BrowseWindow& BrowseWindow::sendTo(std::string title)
{
    sendToTitle_ = std::move(title);
    button("?SendTo", "Send List Contents To...", [this] {
        tespr::sendTo(s_, sendToTitle_, browse_->headers(), browse_->allRows());
    });
    return *this;
}

bool BrowseWindow::init()
{
    WindowManager::init();
    const bool selecting = request_ == SelectRecord;
    actions_["?Close"] = [this, selecting] { close(selecting ? RequestCancelled : RequestCompleted); };
    if (!browse_)
        return true;
    auto& b = *browse_;
    w_.control("?Select").hide(!selecting);
    actions_["?Select"] = [&b] { b.select(); };
    for (const char* use : {"?Insert", "?Change", "?Delete"})
        w_.control(use).hide(selecting);
    // A browse opened to view offers its buttons but they start nothing.
    if (request_ != ViewRecord) {
        actions_["?Insert"] = [&b] { b.insert(); };
        actions_["?Change"] = [&b] { b.change(); };
        actions_["?Delete"] = [&b] { b.remove(); };
    }
    b.reset();
    return true;
}

void BrowseWindow::initServices()
{
    if (browse_)
        if (auto& make = windowSettings(s_).sortHeader)
            if (auto sorter = make(*browse_))
                services_.push_back(std::move(sorter));
    WindowManager::initServices();
}

Reply BrowseWindow::takeEvent(const UiEvent& e)
{
    Reply r = WindowManager::takeEvent(e);
    if (browse_ && !sendToTitle_.empty())
        w_.control("?SendTo").disable(browse_->page().empty());
    return r;
}

Reply BrowseWindow::takeFieldEvent(const UiEvent& e)
{
    if (browse_ && e.control == browse_->control().use) {
        auto& b = *browse_;
        switch (e.kind) {
        case EventKind::Typed:
            if (e.text)
                b.locate(*e.text);
            return Proceed;
        case EventKind::HeaderPressed:
            if (b.onHeader_)
                b.onHeader_(e.column);
            return Proceed;
        case EventKind::EditCell:
            b.takeCell(e);
            return Proceed;
        case EventKind::Accepted:
            // A double click or Enter on a row: select it when picking, otherwise change it.
            press(request_ == SelectRecord ? "?Select" : "?Change");
            return Proceed;
        default:
            break;
        }
    }
    return WindowManager::takeFieldEvent(e);
}

Reply BrowseWindow::takeNewSelection(const UiEvent& e)
{
    if (browse_ && e.control == browse_->control().use) {
        browse_->list_.selected = std::clamp(e.row, 0, static_cast<int>(browse_->page().size()));
        browse_->loadSelected();
        browse_->locatorText_.clear();
        return Proceed;
    }
    return WindowManager::takeNewSelection(e);
}

Reply BrowseWindow::takeWindowEvent(const UiEvent& e)
{
    if (browse_ && e.kind == EventKind::AlertKey) {
        auto& b = *browse_;
        const bool inList = w_.focus() == b.control().use || e.control == b.control().use;
        if (inList && e.key == Key::MouseRight) {
            b.popupMenu();
            return Proceed;
        }
        if (inList && b.navigate(e.key)) {
            b.locatorText_.clear();
            return Proceed;
        }
    }
    return WindowManager::takeWindowEvent(e);
}

} // namespace tespr
