// The detail list: a list scoped to its parent's key, its new rows primed from the parent, and the rows a
// new parent was given undone with it.
#include "platform/window/DetailList.h"

#include <stdexcept>

#include "platform/runtime/Str.h"
#include "platform/runtime/Strings.h"

namespace tespr {

std::vector<DetailButton> browseButtons()
{
    return {{"Insert", "?Insert"}, {"Change", "?Change"}, {"Delete", "?Delete"}};
}

namespace {

bool sameText(std::string_view a, std::string_view b)
{
    return equalNoCase(clipView(a), clipView(b));
}

bool blankValue(std::string_view v)
{
    v = clipView(v);
    return v.empty() || v == "0";
}

} // namespace

// The file's rows seen through the scope: every read is ranged by the parent's value of the first key part
// and filtered by the rest, and a new row takes the keys.
struct DetailList::Rows : BrowseSource, FormRecord {
    Rows(DetailList& owner, BrowseSource& source, FormRecord& record) : d(owner), source(source), record(record) {}

    void scope()
    {
        // The range holds only in the list's own order, whose first column is the first key part; in any
        // other (a header sort) the filter alone keeps the scope.
        if (d.setup_.keys.empty() || order != own) {
            source.setRange(std::nullopt, std::nullopt);
        } else {
            const std::string first = d.setup_.keys.front().value();
            source.setRange(first, first);
        }
        source.setFilter([this] { return d.inScope() && (!d.keep_ || d.keep_()); });
    }

    // BrowseSource
    void setOrder(const std::string& o) override
    {
        source.setOrder(o);
        order = o;
    }
    void setRange(std::optional<std::string>, std::optional<std::string>) override {}   // the scope is the range
    void setFilter(std::function<bool()> keep) override { d.keep_ = std::move(keep); }
    std::vector<RowId> fetch(std::optional<RowId> from, bool forward, std::size_t count) override
    {
        if (!d.hasParent())
            return {};
        scope();
        return source.fetch(from, forward, count);
    }
    std::optional<RowId> locate(const std::string& column, const std::string& prefix) override
    {
        if (!d.hasParent())
            return std::nullopt;
        scope();
        return source.locate(column, prefix);
    }
    bool load(RowId id) override { return source.load(id); }
    std::optional<RowId> current() const override { return source.current(); }
    // The file's own labels and orders, so that the list's headers sort as a browse's do.
    std::string fieldLabel(const void* address) const override { return source.fieldLabel(address); }
    bool canOrderBy(const std::string& label) const override { return source.canOrderBy(label); }

    // FormRecord
    void prime() override { d.prime(); }
    bool reserve() override { return d.hasParent() && record.reserve(); }
    void release() override { record.release(); }
    SaveResult insert() override { return d.hasParent() ? record.insert() : SaveResult::Refused; }
    SaveResult update() override { return record.update(); }
    bool remove() override { return record.remove(); }
    void watch() override { record.watch(); }
    std::optional<RowId> identity() const override { return record.identity(); }
    bool numbered() const override { return record.numbered(); }

    DetailList& d;
    BrowseSource& source;
    FormRecord& record;
    std::string own, order;
};

DetailList::DetailList(WindowManager& w, Owned file, std::string order, DetailSetup setup,
                       std::vector<BrowseColumn> columns)
    : w_(w), setup_(std::move(setup)), file_(std::move(file.source))
{
    rows_ = std::make_unique<Rows>(*this, *file_, *file.record);
    if (setup_.use.empty())
        setup_.use = "?" + setup_.name;
    auto& control = w.add(ControlType::List, setup_.use);
    list_ = std::make_unique<BrowseClass>(w, control, *rows_, std::move(columns));
    if (!setup_.order.empty())
        order = setup_.order;
    rows_->own = order;
    list_->order(order).pageSize(100).records(*rows_);
    if (setup_.form) {
        list_->form(setup_.form);
        // A form opened to add finds the parent's keys in the buffer.
        list_->prepareInsert([this] {
            if (!hasParent())
                return Refuse;
            prime();
            return Proceed;
        });
    } else {
        std::vector<BrowseClass::EditColumn> edited;
        for (int c = 1; c <= static_cast<int>(control.columns.size()); ++c)
            edited.push_back({c});
        list_->editInPlace(*rows_, std::move(edited));
        list_->prepareInsert([this] { return hasParent() ? Proceed : Refuse; });
    }

    for (auto& b : setup_.buttons) {
        const std::string use = b.use.empty() ? setup_.use + ":" + b.role : b.use;
        if (b.role == "Insert")
            list_->insertButton(use, b.text.empty() ? "&Add" : b.text);
        else if (b.role == "Change")
            list_->changeButton(use, b.text.empty() ? "&Change" : b.text);
        else if (b.role == "Delete")
            list_->deleteButton(use, b.text.empty() ? "&Delete" : b.text);
        else if (b.role == "SendTo")
            list_->sendToButton(use, setup_.sendToTitle ? setup_.sendToTitle : [] { return std::string(); },
                                b.text.empty() ? "Send List Contents To..." : b.text);
        else
            throw std::logic_error(setup_.use + ": no list button " + b.role);
    }
    // Change and Delete have nothing to act on in an empty list; a button the window disabled itself
    // stays so. In a window opened to view, Add, Change and Delete stay off whatever the rows.
    list_->onFilled([this] {
        if (w_.request() == ViewRecord) {
            for (const std::string* use : {&list_->buttons().insert, &list_->buttons().change, &list_->buttons().remove})
                if (!use->empty())
                    w_.window().control(*use).disable();
            return;
        }
        const bool empty = list_->page().empty();
        for (const std::string* use : {&list_->buttons().change, &list_->buttons().remove}) {
            if (use->empty())
                continue;
            auto& b = w_.window().control(*use);
            if (empty && !b.disabled) {
                b.disable();
                emptied_.insert(*use);
            } else if (!empty && emptied_.erase(*use)) {
                b.enable();
            }
        }
    });

    // A new parent's rows go with it; the frame reads the request when the row is added, as the window
    // knows its own request only once it opens.
    list_->onAdded([this](RowId id) {
        if (!setup_.withParent || w_.request() != InsertRecord)
            return;
        w_.whenAbandoned([this, id] {
            if (file_->load(id))
                rows_->record.remove();
        });
    });
    w_.whenAbandoned([this] { list_->abandonEdit(); });
    // The parent's values are known once the window has opened (a new parent is primed, maybe numbered).
    w_.before(EventKind::OpenWindow, {}, [this](const UiEvent&) {
        refresh();
        return Proceed;
    });
}

DetailList::~DetailList() = default;

bool DetailList::hasParent() const
{
    for (auto& k : setup_.keys)
        if (!k.fixed && blankValue(k.value()))
            return false;
    return true;
}

bool DetailList::inScope() const
{
    for (auto& k : setup_.keys)
        if (!sameText(k.child.get(), k.value()))
            return false;
    return true;
}

void DetailList::prime()
{
    rows_->record.prime();
    for (auto& k : setup_.keys)
        k.child.set(k.value());
    for (auto& h : primeHooks_)
        h();
}

void DetailList::refresh()
{
    if (list_->editing())
        return;
    // The highlighted row again, if it still belongs to the parent.
    if (auto id = list_->selectedRow(); id && hasParent() && file_->load(*id) && inScope())
        list_->resetTo(*id);
    else
        list_->reset();
}

} // namespace tespr
