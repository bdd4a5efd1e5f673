// The browse: one page of rows in the list control, moved by keys, locators and forms, with the standard
// buttons wired to the list and in-place editing of rows.
#include "platform/window/Browse.h"

#include <algorithm>
#include <mutex>
#include <unordered_map>

#include "platform/runtime/Str.h"
#include "platform/session/Session.h"
#include "platform/window/Kits.h"
#include "platform/window/ListPlace.h"

namespace tespr {

namespace {
// The lists kept by browses, for listPlace(): every session's, so under a lock; each list's place is
// worked out and read on its own session's thread.
struct Placed {
    BrowseClass* browse = nullptr;
    std::optional<ListPlace> place;     // nothing: not worked out since the page was last read
};
std::mutex placedMutex;
std::unordered_map<const Control*, Placed>& placed()
{
    // Keyed by the control's address, so a browse must take its entry out before the control goes;
    // the destructor does this.
    static std::unordered_map<const Control*, Placed> lists;
    return lists;
}

// How many rows lie beyond `from` in one direction, read a chunk at a time.
std::size_t rowsBeyond(BrowseSource& source, RowId from, bool forward)
{
    // A chunk shorter than 500 is the end. With 1200 rows beyond, the reads give 500, 500 and 200;
    // with exactly 1000, the third read is empty and returns before back() is called on it.
    constexpr std::size_t chunk = 500;
    std::size_t n = 0;
    std::optional<RowId> at = from;
    for (;;) {
        auto ids = source.fetch(at, forward, chunk);
        n += ids.size();
        if (ids.size() < chunk)
            return n;
        at = ids.back();
    }
}
} // namespace

std::optional<ListPlace> listPlace(const Control& list)
{
    BrowseClass* browse = nullptr;
    {
        std::lock_guard lock(placedMutex);
        auto it = placed().find(&list);
        // Nothing is counted for a control without a browse, or for a browse that has no page yet.
        if (it == placed().end() || !it->second.browse->filled())
            return std::nullopt;
        if (it->second.place)
            return it->second.place;
        // Taken out of the map so that the lock is released before the source is walked. Counting
        // a long list can take a while, and other sessions' lists share this lock.
        browse = it->second.browse;
    }
    // The source's walks keep the record buffer as it was, so a form open over the same file keeps its edits.
    ListPlace p;
    const auto& page = browse->page();
    if (!page.empty()) {
        // With 40 rows before a page of 10 and 50 after it, first becomes 41 and count 100. An
        // empty page keeps the defaults of ListPlace.
        const std::size_t before = rowsBeyond(browse->source(), page.front(), false);
        p.first = static_cast<int>(before + 1);
        p.count = static_cast<int>(before + page.size() + rowsBeyond(browse->source(), page.back(), true));
    }
    std::lock_guard lock(placedMutex);
    // Kept until fill() puts in a new page and clears it, so repeated calls for the same page
    // don't count again.
    placed()[&list].place = p;
    return p;
}

BrowseClass::BrowseClass(WindowManager& w, Control& list, BrowseSource& source, std::vector<BrowseColumn> columns)
    : w_(w), list_(list), source_(source), columns_(std::move(columns))
{
    // A column bound to a variable but given no field name asks the source for the label at that
    // address. The list control's columns are added in the same order, so one column number serves
    // both.
    for (auto& c : columns_) {
        if (c.field.empty() && c.address)
            c.field = source_.fieldLabel(c.address);
        list_.columns.push_back(ListColumn{c.header, c.width, c.picture, c.coloured, static_cast<bool>(c.icon), c.field});
    }
    route();
    std::lock_guard lock(placedMutex);
    placed()[&list_] = Placed{this, std::nullopt};
}

BrowseClass::~BrowseClass()
{
    {
        std::lock_guard lock(placedMutex);
        auto it = placed().find(&list_);
        // A later browse on the same control replaces the entry, and then this one must leave it
        // alone.
        if (it != placed().end() && it->second.browse == this)
            placed().erase(it);
    }
    if (sorter_)
        sorter_->kill();
}

BrowseColumn BrowseColumn::computed(std::string header, std::function<std::string()> text, std::string picture)
{
    // The setter turns down whatever is typed, and the null address means the source is not asked
    // for a field label.
    return bound(std::move(header), Binding{.get = std::move(text), .set = [](std::string_view) { return false; }},
                 nullptr, std::move(picture));
}

BrowseColumn BrowseColumn::bound(std::string header, Binding value, const void* var, std::string picture)
{
    BrowseColumn c;
    c.header = std::move(header);
    c.value = std::move(value);
    c.address = var;
    c.picture = std::move(picture);
    return c;
}

BrowseClass& BrowseClass::order(std::string order)
{
    // Compared before ownOrder_ is overwritten. The hooks run only on a real change, and after the
    // source has the new order. No page is read here: the new order shows at the next reset().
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
    // Leaves ownOrder_ as it was, so that restoreSort() can go back to it, and does not run the
    // orderChanged_ hooks.
    source_.setOrder(expression);
    reset();
}

void BrowseClass::restoreSort()
{
    source_.setOrder(ownOrder_);
    if (ownLocatorColumn_) {
        locatorColumn_ = std::move(ownLocatorColumn_);
        // Moving the value out leaves the optional still holding something. Without this reset(),
        // the next setLocatorFromSort() would think a column was already put aside and would not
        // save the real one.
        ownLocatorColumn_.reset();
        locatorText_.clear();
    }
    reset();
}

void BrowseClass::setLocatorFromSort()
{
    if (!locatorColumn_)
        return;
    // Saved on the first call only. When a second sort follows the first, locatorColumn_ is
    // already blank, and saving it again would lose the browse's own column.
    if (!ownLocatorColumn_)
        ownLocatorColumn_ = locatorColumn_;
    locatorColumn_ = std::string();        // blank: the order's first column
    locatorText_.clear();
}

BrowseClass& BrowseClass::range(std::optional<std::string> from, std::optional<std::string> to)
{
    // Passed straight to the source, as the filter is. The page on show is not read again until
    // something fills it.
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
    // A step locator looks for the last character typed alone, while an incremental one adds to
    // the text typed so far; locate() makes the difference.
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
    // Once set, insert() and change() edit in the list and remove() deletes without the form, even
    // if there is one. Only the address is kept, so the record must live as long as the browse
    // uses it.
    editRecord_ = &r;
    editColumns_ = std::move(columns);
    return *this;
}

std::optional<RowId> BrowseClass::selectedRow() const
{
    // The selection counts from 1, with 0 for none. A new row being edited in place stands past
    // the end of page_, so it has no id here: with a page of 10, row 11 gives nothing.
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
    // Reads through the column's binding, so the row must be in the record buffer before this is
    // called.
    std::string v = c.value.get();
    return c.picture.empty() ? v : pictureConverter().format(v, c.picture);
}
} // namespace

void BrowseClass::fill(std::vector<RowId> ids, int selected)
{
    // The ids come in by value because navigate() passes page_ itself; the copy is made before
    // page_ is replaced.
    page_ = std::move(ids);
    {
        std::lock_guard lock(placedMutex);
        if (auto it = placed().find(&list_); it != placed().end() && it->second.browse == this)
            it->second.place.reset();
    }
    list_.rows.clear();
    const long greenbar = windowSettings(w_.session()).greenbar;
    for (std::size_t i = 0; i < page_.size(); ++i) {
        // Brings the row into the record buffer, which the weight, text, colours and icon of its
        // cells are then worked out from.
        source_.load(page_[i]);
        ListRow row;
        const int weight = rowWeight_ ? rowWeight_() : 0;
        for (auto& c : columns_) {
            Cell cell{cellText(c), c.colours ? c.colours() : Colours{}, c.icon ? c.icon() : std::string(), weight};
            // Odd rows (the first, the third, ...) are shaded.
            if (greenbar != -1 && i % 2 == 0 && c.coloured && cell.colours.background == -1)
                cell.colours.background = greenbar;
            row.push_back(std::move(cell));
        }
        list_.rows.push_back(std::move(row));
    }
    // An empty page has selection 0; otherwise the selection is brought into the page, so 12 on a
    // page of 8 rows becomes 8.
    list_.selected = page_.empty() ? 0 : std::clamp(selected, 1, static_cast<int>(page_.size()));
    // The loop left the last row of the page in the record buffer. The selected one must be back
    // there before the hooks below, or a form, use it.
    loadSelected();
    filledOnce_ = true;
    if (!buttons_.sendTo.empty())
        if (auto* b = w_.window().find(buttons_.sendTo))
            b->disable(page_.empty());
    // Run last, when the page, the selection and the record buffer agree.
    for (auto& h : filled_)
        h();
}

void BrowseClass::loadSelected()
{
    if (auto id = selectedRow())
        source_.load(*id);
}

void BrowseClass::reset() { fill(source_.fetch(std::nullopt, true, pageSize_), 1); }

void BrowseClass::resetTo(RowId id)
{
    // A row that can't be loaded, deleted by someone else perhaps, sends the list back to its
    // start.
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
    // The answer tells whether the key is one the list handles, not whether anything moved: Down
    // on the very last row still gives true.
    switch (k) {
    case Key::Down:
        if (sel < n) {
            list_.selected = sel + 1;
            loadSelected();
        } else if (n > 0) {
            // On the bottom line the page slides by one: rows 5 to 14 become 6 to 15, with the
            // selection still at the bottom.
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
                // A page that is not yet full grows by the row put in on top; only a full one
                // loses its last row.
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
            // With nothing further down, the page stays and the selection goes to its last row.
            if (ids.empty()) {
                fill(page_, n);
            } else {
                // Too few rows are left for a whole page, so earlier ones fill it. From rows 1 to
                // 10 of 13, the read gives 11 to 13 and 7 more come from before row 11, which
                // makes the page 4 to 13.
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
        // With no starting row, a backward read begins at the end of the list; it is turned round
        // to show in list order.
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
    // After "Sm", typing "i" makes an incremental locator look for "Smi"; a step locator keeps
    // only the "i". If no row is found the page stays, but the text is kept.
    locatorText_ = incremental_ ? locatorText_ + typed : typed.substr(typed.empty() ? 0 : typed.size() - 1);
    if (auto id = source_.locate(*locatorColumn_, locatorText_))
        resetTo(*id);
}

Control& BrowseClass::locatorEntry(std::string use)
{
    // The entry is bound to locatorText_, so it shows what has been typed in the list. The handler
    // sends the focus back to the list, as the typing is taken there. The name is copied here
    // because the next call moves it away.
    auto& c = w_.entry(use, locatorText_);
    w_.before(EventKind::Selected, std::move(use), [this](const UiEvent&) {
        w_.window().select(list_.use);
        return Refuse;
    });
    return c;
}

void BrowseClass::runForm(int request)
{
    if (!form_)
        return;
    // Noted before the form runs, as the form can leave another record in the buffer. An insert
    // goes ahead even with no row selected.
    std::optional<RowId> at = selectedRow();
    if (request != InsertRecord) {
        if (!at)
            return;
        source_.load(*at);
    }
    int answer = w_.run(form_, request);
    // Back from the form, by OK or Cancel, the clerk goes on in the list, not on the button that opened it.
    if (list_.usable())
        w_.window().select(list_.use);
    if (answer == RequestCompleted && request != DeleteRecord) {
        // After a completed insert or change, the list goes to the row the source now stands on.
        // The added_ hooks run before the page is read again.
        if (auto id = source_.current()) {
            if (request == InsertRecord)
                added(*id);
            resetTo(*id);
            return;
        }
    }
    keepPlace(at);
}

// Keep the place: the row itself, or after a delete the row that took its place, or the one before it when
// the last row went.
void BrowseClass::keepPlace(std::optional<RowId> at)
{
    // If the row still loads, the form was cancelled or the delete did not go through, and the
    // list returns to it.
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
    // The first refusal ends the round, so later checks don't run; with no checks the action is
    // allowed.
    for (auto& h : checks)
        if (h() == Refuse)
            return false;
    return true;
}
} // namespace

void BrowseClass::added(RowId id)
{
    for (auto& h : added_)
        h(id);
}

bool BrowseClass::viewing() { return w_.request() == ViewRecord; }

void BrowseClass::insert()
{
    // prepareInsert_ is called last, so it does no work for an insert that a check has refused.
    if (editing() || !allow(beforeInsert_) || (prepareInsert_ && prepareInsert_() == Refuse))
        return;
    if (editRecord_)
        startEdit(0, true, 0);
    else
        runForm(InsertRecord);
}

void BrowseClass::change()
{
    if (editing() || !allow(beforeChange_))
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
    if (!at || editing())
        return;
    // The checks read the record buffer, so the selected row is loaded for them, and loaded again
    // afterwards in case one of them read another record.
    source_.load(*at);
    if (!allow(beforeDelete_))
        return;
    source_.load(*at);
    if (form_ && !editRecord_) {
        runForm(DeleteRecord);
        return;
    }
    // Without a form, or with in-place editing, the record is removed directly. Should it still
    // exist afterwards, keepPlace() finds it and stays on it.
    FormRecord* r = editRecord_ ? editRecord_ : record_;
    if (!r)
        return;
    r->remove();
    keepPlace(at);
}

void BrowseClass::select()
{
    if (!selectedRow())
        return;
    // The caller takes the chosen record from the buffer, so it is loaded just before the window
    // closes.
    loadSelected();
    w_.close(RequestCompleted);
}

Control& BrowseClass::selectButton(std::string use, std::string text)
{
    // Kept before the move below empties it: the popup menu and a double click on a row press the
    // button by this name.
    buttons_.select = use;
    return w_.button(std::move(use), std::move(text), [this] { select(); });
}

Control& BrowseClass::insertButton(std::string use, std::string text)
{
    buttons_.insert = use;
    return w_.button(std::move(use), std::move(text), [this] {
        // Checked when the button is pressed, so a click, the popup menu and Enter on a row are
        // all held back alike while viewing.
        if (!viewing())
            insert();
    });
}

Control& BrowseClass::changeButton(std::string use, std::string text)
{
    buttons_.change = use;
    return w_.button(std::move(use), std::move(text), [this] {
        if (!viewing())
            change();
    });
}

Control& BrowseClass::deleteButton(std::string use, std::string text)
{
    buttons_.remove = use;
    return w_.button(std::move(use), std::move(text), [this] {
        if (!viewing())
            remove();
    });
}

Control& BrowseClass::sendToButton(std::string use, std::function<std::string()> title, std::string text)
{
    buttons_.sendTo = use;
    sendToTitle_ = std::move(title);
    // The title is worked out at the press, so it can follow what the window shows by then.
    return w_.button(std::move(use), std::move(text), [this] { sendRows(sendToTitle_()); });
}

void BrowseClass::sendRows(const std::string& title)
{
    tespr::sendTo(w_.session(), title, headers(), allRows());
}

std::vector<std::vector<std::string>> BrowseClass::allRows()
{
    std::vector<std::vector<std::string>> out;
    std::optional<RowId> from;
    for (;;) {
        // Goes through the whole list 500 rows at a time, not just the page. The size in the test
        // below must match this one: a shorter read is the end, and an empty one stops before
        // back().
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
    // The reads above went through the record buffer, so the selected row is put back.
    loadSelected();
    return out;
}

void BrowseClass::popupMenu()
{
    std::vector<std::function<void()>> actions;
    std::string items;
    // Separators get no action, so the number from popup() must not count them either: in
    // "Insert|Change|-|SendTo", 3 is SendTo.
    auto item = [&](const std::string& text, std::function<void()> a) {
        items += (items.empty() ? "" : "|") + text;
        if (text != "-")
            actions.push_back(std::move(a));
    };
    // A button that is hidden or disabled is left out of the menu. The name is copied into the
    // action, since the loop's pointer moves on.
    for (const std::string* use : {&buttons_.select, &buttons_.insert, &buttons_.change, &buttons_.remove})
        if (auto* b = use->empty() ? nullptr : w_.window().find(*use); b && b->usable())
            item(b->text, [this, use = *use] { w_.press(use); });
    for (auto& [text, h] : popupItems_)
        item(text, h);
    if (!buttons_.sendTo.empty()) {
        item("-", {});
        auto* b = w_.window().find(buttons_.sendTo);
        if (b && b->usable())
            item("SendTo", [this] { w_.press(buttons_.sendTo); });
        else
            item("~SendTo", [] {});
    }
    int n = w_.session().ui().popup(items);
    // A number outside the actions, such as 0, does nothing.
    if (n >= 1 && n <= static_cast<int>(actions.size()))
        actions[static_cast<std::size_t>(n - 1)]();
}

// In-place editing: the row's cells are typed into the record buffer; leaving the row saves it. A new row
// is stored at once only where an auto-number key gives it its own number; otherwise it is added when its
// editing is saved, so that a blank row never holds a key another user may want.

void BrowseClass::startEdit(int row, bool isNew, int column)
{
    if (editColumns_.empty() || viewing())
        return;
    editNew_ = isNew;
    editReserved_ = false;
    editColumn_ = column;
    if (isNew) {
        editRecord_->prime();
        // If the numbered row can't be stored, editing does not begin and the list stays as it
        // was. Otherwise editReserved_ records that the row must be released if it is given up.
        if (editRecord_->numbered()) {
            if (!editRecord_->reserve()) {
                editNew_ = false;
                return;
            }
            editReserved_ = true;
        }
        // The blank line goes into the control's rows but not into page_. Until it is saved it
        // therefore has no id, and abandonEdit() can tell it from a stored row by the difference
        // in size.
        list_.rows.push_back(ListRow(columns_.size()));
        editRow_ = static_cast<int>(list_.rows.size());
        list_.selected = editRow_;
    } else {
        list_.selected = row;
        loadSelected();
        // Called with the row just loaded and nothing typed yet, so it meets the record as it was
        // stored.
        editRecord_->watch();
        editRow_ = row;
    }
    w_.window().select(list_.use);
    showEdit();
}

void BrowseClass::showEdit()
{
    list_.editRow = editRow_;
    // editColumn_ is an index from 0 into editColumns_, whose entries give list columns counted
    // from 1. With editors on columns 2 and 5, index 1 puts 5 in the control. Admission compares
    // an EditCell event with these two values.
    list_.editColumn = editRow_ ? editColumns_[static_cast<std::size_t>(editColumn_)].column : 0;
    // An editor with a picture of its own shows the value its way over the cell.
    if (editRow_ && editRow_ <= static_cast<int>(list_.rows.size()))
        if (auto& ec = editColumns_[static_cast<std::size_t>(editColumn_)]; !ec.picture.empty())
            list_.rows[static_cast<std::size_t>(editRow_ - 1)].at(static_cast<std::size_t>(ec.column - 1)).text =
                pictureConverter().format(columns_[static_cast<std::size_t>(ec.column - 1)].value.get(), ec.picture);
}

bool BrowseClass::saveEdit()
{
    // A failed save leaves the flags and the row alone, so the user can correct the cell and try
    // again.
    if (!saveRecord(w_.session(), *editRecord_, editNew_))
        return false;
    if (editNew_)
        if (auto id = editRecord_->identity())
            added(*id);
    // The row is now stored for good. With the flags cleared, a later endEdit() won't release it
    // and another save won't add it again.
    editNew_ = false;
    editReserved_ = false;
    return true;
}

void BrowseClass::endEdit()
{
    // A row stored early for its number is taken back. This must come before the flags that show
    // it are cleared.
    if (editNew_ && editReserved_)
        editRecord_->release();
    editNew_ = false;
    editReserved_ = false;
    editRow_ = 0;
    editColumn_ = 0;
    showEdit();
}

bool BrowseClass::commitEdit()
{
    // With nothing being edited there is nothing to save, and the caller may go on.
    if (!editing())
        return true;
    if (!saveEdit())
        return false;
    // Taken before the page is read again, because fill() loads other rows into the same buffer.
    // Editing is ended first too, so the filled_ hooks don't run in the middle of it.
    auto saved = editRecord_->identity();
    editRow_ = 0;
    showEdit();
    if (saved)
        resetTo(*saved);
    else
        reset();
    return true;
}

void BrowseClass::abandonEdit()
{
    if (!editing())
        return;
    const bool wasNew = editNew_;
    endEdit();
    if (wasNew && list_.rows.size() > page_.size())
        list_.rows.pop_back();
    list_.selected = page_.empty() ? 0 : std::clamp(list_.selected, 1, static_cast<int>(page_.size()));
}

void BrowseClass::takeCell(const UiEvent& e)
{
    if (!editing())
        return;
    auto& ec = editColumns_[static_cast<std::size_t>(editColumn_)];
    auto& col = columns_[static_cast<std::size_t>(ec.column - 1)];
    if (e.key == Key::Esc) {
        // Worked out before endEdit(), which clears editNew_. A new row has no place to return to,
        // so the list starts from the top.
        auto id = editNew_ ? std::nullopt : selectedRow();
        endEdit();
        if (id)
            resetTo(*id);
        else
            reset();
        return;
    }
    if (e.text) {
        // A control made for the moment, with the column's binding and the editor's picture and
        // case, so the text passes the same accept() as in an entry control. If that fails, the
        // cell stays open.
        Control cell;
        cell.value = col.value;
        cell.picture = ec.picture.empty() ? col.picture : ec.picture;
        cell.textCase = ec.textCase;
        if (!cell.accept(*e.text)) {
            w_.session().ui().beep();
            return;
        }
    }
    // Remembered as the cell is left, whether or not the row is saved later.
    if (!ec.autoEntryName.empty())
        autoEntry(w_.session()).remember(w_.window().procedure(), ec.autoEntryName,
                                         std::string(clipView(col.value.get())));
    // A cell whose editor showed it another way, left for another cell of the row, shows the column's way again.
    auto leave = [&] {
        if (!ec.picture.empty())
            list_.rows[static_cast<std::size_t>(editRow_ - 1)].at(static_cast<std::size_t>(ec.column - 1)).text =
                cellText(col);
    };
    // Moving between cells saves nothing. Tab in the last cell and Shift+Tab in the first find no
    // cell to go to and drop through to saving the row.
    if ((e.key == Key::Tab) && editColumn_ + 1 < static_cast<int>(editColumns_.size())) {
        leave();
        ++editColumn_;
        showEdit();
        return;
    }
    if (e.key == Key::ShiftTab && editColumn_ > 0) {
        leave();
        --editColumn_;
        showEdit();
        return;
    }
    const int column = editColumn_;
    // If the row can't be saved, editing stays on this cell and the key moves nothing.
    if (!saveEdit())
        return;
    auto saved = editRecord_->identity();
    editRow_ = 0;
    showEdit();
    if (saved)
        resetTo(*saved);
    Key move = e.key;
    // Where editing goes on from row to row, Enter or Tab out of the row acts as Down.
    if (editGoesOn_ && (e.key == Key::Enter || e.key == Key::Tab))
        move = Key::Down;
    // navigate() is also true at the end of the list, so the ids are compared to see whether the
    // row really changed. A turned Enter or Tab begins the next row at its first editor, while the
    // arrows stay in the same column.
    if ((move == Key::Down || move == Key::Up) && saved && navigate(move) && selectedRow() != saved)
        startEdit(list_.selected, false, editGoesOn_ && move != e.key ? 0 : column);
}

// The list's own events, taken ahead of the window's standard handling.
void BrowseClass::route()
{
    const std::string use = list_.use;
    // Refuse here means that the list has dealt with the event and the window's standard handling
    // is skipped, even when the locator found nothing.
    w_.before(EventKind::Typed, use, [this](const UiEvent& e) {
        if (e.text)
            locate(*e.text);
        return Refuse;
    });
    w_.before(EventKind::HeaderPressed, use, [this](const UiEvent& e) {
        // The sorter has the first say; onHeader_ hears only of presses it did not take.
        if (sorter_ && sorter_->takeEvent(e))
            return Refuse;
        if (onHeader_)
            onHeader_(e.column);
        return Refuse;
    });
    w_.before(EventKind::EditCell, use, [this](const UiEvent& e) {
        takeCell(e);
        return Refuse;
    });
    // A double click or Enter on a row: select it when picking, otherwise change it (or press the list's own button).
    w_.before(EventKind::Accepted, use, [this](const UiEvent&) {
        if (editing())
            return Refuse;
        // The button is pressed rather than its action called, so the conditions in its own
        // handler still hold, such as no change while viewing.
        const std::string& button = w_.request() == SelectRecord && !buttons_.select.empty() ? buttons_.select
                                    : !acceptButton_.empty()                                   ? acceptButton_
                                                                                               : buttons_.change;
        if (!button.empty())
            w_.press(button);
        return Refuse;
    });
    // Leaving a row edited in place for another control saves it, as Tab out of its last cell does;
    // Cancel and Close (or closing the window) leave it unsaved, and a new row is released.
    auto leaving = [this, use](const UiEvent& e) {
        if (!editing() || e.control == use)
            return Proceed;
        if (e.control == "?Cancel" || e.control == "?Close") {
            abandonEdit();
            return Proceed;
        }
        // A row that can't be saved holds the user in the list: the other control's event is
        // refused.
        return commitEdit() ? Proceed : Refuse;
    };
    // Registered without a control's name, so that events of other controls arrive here; those of
    // the list itself are let through at once.
    w_.before(EventKind::Accepted, {}, leaving);
    w_.before(EventKind::Selected, {}, leaving);
    w_.before(EventKind::CloseWindow, {}, [this](const UiEvent&) {
        abandonEdit();
        return Proceed;
    });
    w_.before(EventKind::NewSelection, use, [this](const UiEvent& e) {
        if (editing())
            return Refuse;
        // The row is a line of the page, not of the whole list. The locator starts afresh, as its
        // text belonged to the old place, and Proceed lets the window handle the event as well.
        list_.selected = std::clamp(e.row, 0, static_cast<int>(page_.size()));
        loadSelected();
        locatorText_.clear();
        return Proceed;
    });
    w_.before(EventKind::AlertKey, {}, [this, use](const UiEvent& e) {
        // A key counts as the list's if the list has the focus or the event names it. During
        // in-place editing keys are left alone, or they would move the page under the open cell.
        const bool inList = w_.window().focus() == use || e.control == use;
        if (!inList || editing())
            return Proceed;
        if (e.key == Key::MouseRight) {
            popupMenu();
            return Refuse;
        }
        // Home naming a row: the page that starts at that row of the whole list (a scroll bar dragged), the
        // selection keeping its line on the page. A front end that sizes the list to its window names in
        // `column` the rows it has room for, and the list pages by that many from then on.
        if (e.key == Key::Home && e.row >= 1) {
            // At most 200 rows, however many the front end asks for, as every fill() loads each
            // row of the page.
            if (e.column > 0)
                pageSize_ = static_cast<std::size_t>(std::min(e.column, 200));
            const auto skip = static_cast<std::size_t>(e.row - 1);
            // For row 41 with a page of 10, 50 rows are read and the first 40 dropped, which
            // leaves 41 to 50. If only 45 exist, the last full page is shown instead, 36 to 45.
            auto ids = source_.fetch(std::nullopt, true, skip + pageSize_);
            if (ids.size() >= skip + pageSize_)
                ids.erase(ids.begin(), ids.begin() + static_cast<std::ptrdiff_t>(skip));
            else
                ids = [&] {
                    auto last = source_.fetch(std::nullopt, false, pageSize_);
                    return std::vector<RowId>(last.rbegin(), last.rend());
                }();
            // The selection is 0 if the page was empty until now, so it is raised to the first
            // line.
            fill(std::move(ids), std::max(list_.selected, 1));
            locatorText_.clear();
            return Refuse;
        }
        if (navigate(e.key)) {
            locatorText_.clear();
            return Refuse;
        }
        return Proceed;
    });
    // A list in a window that does not build its services builds its own header sorting once open.
    w_.before(EventKind::OpenWindow, {}, [this](const UiEvent&) {
        buildSorter();
        return Proceed;
    });
}

void BrowseClass::buildSorter()
{
    // Does nothing if the window builds the sorter itself, if header sorting is off or if there is
    // one already, so opening again does not add a second.
    if (!ownSorter_ || !sortsByHeader_ || sorter_)
        return;
    if (auto& make = windowSettings(w_.session()).sortHeader)
        sorter_ = make(*this);
}

BrowseWindow::BrowseWindow(Session& s, std::string procedure, std::string caption)
    : WindowManager(s, std::move(procedure), std::move(caption))
{
}

BrowseClass& BrowseWindow::list(BrowseSource& source, std::vector<BrowseColumn> columns)
{
    auto& list = w_.add(ControlType::List, "?Browse:1");
    browse_ = std::make_unique<BrowseClass>(*this, list, source, std::move(columns));
    browse_->ownSorter_ = false;        // built among the window's services
    browse_->selectButton("?Select");
    browse_->insertButton("?Insert");
    browse_->changeButton("?Change");
    browse_->deleteButton("?Delete");
    // sendTo() may be called before or after list(); whichever comes second gives the browse the
    // button's name.
    if (!sendToTitle_.empty())
        browse_->buttons_.sendTo = "?SendTo";
    button("?Close", "Close");
    // Sends the F1 key through the window, so the button and the key take the same path.
    button("?Help", "&Help", [this] { takeWindowEvent(UiEvent{.kind = EventKind::AlertKey, .key = Key::F1}); });
    return *browse_;
}

BrowseWindow& BrowseWindow::sendTo(std::string title)
{
    sendToTitle_ = std::move(title);
    button("?SendTo", "Send List Contents To...", [this] {
        if (browse_)
            browse_->sendRows(sendToTitle_);
    });
    if (browse_)
        browse_->buttons_.sendTo = "?SendTo";
    return *this;
}

bool BrowseWindow::init()
{
    WindowManager::init();
    const bool selecting = request_ == SelectRecord;
    // When picking, leaving by Close must not look like a choice, so it answers cancelled. Set
    // before the test for a list, so it holds in a window without one.
    actions_["?Close"] = [this, selecting] { close(selecting ? RequestCancelled : RequestCompleted); };
    if (!browse_)
        return true;
    auto& b = *browse_;
    w_.control("?Select").hide(!selecting);
    for (const char* use : {"?Insert", "?Change", "?Delete"})
        w_.control(use).hide(selecting || picksOnly_);
    if (picksOnly_)
        w_.control("?Help").hide();
    // The first page is read only now, so an order, range or filter set up before init() is
    // already in force.
    b.reset();
    return true;
}

void BrowseWindow::initServices()
{
    // The window's services own this sorter, which is why list() switches off the browse's own. It
    // is added before the base class sets up the services.
    if (browse_ && browse_->sortsByHeader_)
        if (auto& make = windowSettings(s_).sortHeader)
            if (auto sorter = make(*browse_))
                services_.push_back(std::move(sorter));
    WindowManager::initServices();
}

} // namespace tespr
