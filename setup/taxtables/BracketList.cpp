// The in-place editing of a form's bracket list.
#include "setup/taxtables/BracketList.h"

#include <algorithm>
#include <limits>

#include "platform/window/CodeTable.h"
#include "platform/data/FileSource.h"
#include "platform/data/Session.h"

namespace tespr {

BracketList::BracketList(WindowManager& w, Setup setup, std::vector<std::string> buttons)
    : w_(w), setup_(std::move(setup)), list_(w.add(ControlType::List, setup_.use)), row_(w.session()),
      rows_(std::make_unique<FileSource<PRTAXITM>>(row_))
{
    list_.columns.push_back({"Minimum", 0, setup_.minimumPicture});
    list_.columns.push_back({"Rate", 0, setup_.ratePicture});
    rows_->setOrder(setup_.order);
    if (setup_.keep)
        rows_->setFilter([this] { return setup_.keep(row_); });
    for (auto& b : buttons) {
        const std::string use = setup_.use + ":" + b;
        if (b == "Insert")
            w.button(use, "&Add", [this] { add(); });
        else if (b == "Change")
            w.button(use, "&Change", [this] { change(); });
        else
            w.button(use, "&Delete", [this] { remove(); });
    }
    w.before(EventKind::EditCell, setup_.use, [this](const UiEvent& e) { return takeCell(e); });
    // Leaving the row for any other control writes it, as Tab out of its last cell does.
    auto leaving = [this](const UiEvent& e) {
        if (editing() && e.control != setup_.use)
            commit();
        return Proceed;
    };
    w.before(EventKind::Accepted, {}, leaving);
    w.before(EventKind::Selected, {}, leaving);
    // A double click (or Enter) on a row edits it.
    w.after(EventKind::Accepted, setup_.use, [this](const UiEvent&) {
        if (!editing())
            change();
        return Proceed;
    });
}

BracketList::~BracketList()
{
    if (editNew_)
        rows_->release();
}

void BracketList::fill()
{
    const std::string owner = setup_.owner();
    rows_->setRange(owner, owner);
    ids_ = rows_->fetch(std::nullopt, true, std::numeric_limits<std::size_t>::max());
    list_.rows.clear();
    for (auto id : ids_) {
        rows_->load(id);
        list_.rows.push_back({Cell{pictureConverter().format(row_.Minimum.toString(), setup_.minimumPicture)},
                              Cell{pictureConverter().format(bindReal(row_.RATE).get(), setup_.ratePicture)}});
    }
    list_.selected = ids_.empty() ? 0 : std::clamp(list_.selected, 1, static_cast<int>(ids_.size()));
    for (const char* b : {":Change", ":Delete"})
        if (auto* c = w_.window().find(setup_.use + b))
            c->disable(ids_.empty());
}

void BracketList::add()
{
    if (readOnly_ || editing())
        return;
    rows_->prime();
    if (!setup_.prime(row_))
        return;
    if (!rows_->reserve())
        return;
    list_.rows.push_back(ListRow(2));
    startEdit(static_cast<int>(list_.rows.size()), true);
}

void BracketList::change()
{
    if (readOnly_ || editing() || list_.selected < 1 || list_.selected > static_cast<int>(ids_.size()))
        return;
    if (!rows_->load(ids_[static_cast<std::size_t>(list_.selected - 1)]))
        return;
    rows_->watch();
    startEdit(list_.selected, false);
}

void BracketList::remove()
{
    if (readOnly_ || editing() || list_.selected < 1 || list_.selected > static_cast<int>(ids_.size()))
        return;
    if (rows_->load(ids_[static_cast<std::size_t>(list_.selected - 1)]))
        rows_->remove();
    fill();
}

void BracketList::startEdit(int row, bool isNew)
{
    editNew_ = isNew;
    editRow_ = row;
    editColumn_ = 1;
    list_.selected = row;
    w_.window().select(list_.use);
    showEdit();
}

void BracketList::showEdit()
{
    list_.editRow = editRow_;
    list_.editColumn = editRow_ ? editColumn_ : 0;
}

void BracketList::endEdit(std::optional<std::int64_t> show)
{
    if (editNew_)
        rows_->release();
    editNew_ = false;
    editRow_ = 0;
    showEdit();
    fill();
    if (show)
        if (auto at = std::find(ids_.begin(), ids_.end(), *show); at != ids_.end())
            list_.selected = static_cast<int>(at - ids_.begin()) + 1;
}

void BracketList::commit()
{
    if (!editing())
        return;
    if (saveRecord(w_.session(), *rows_, editNew_))
        editNew_ = false;
    endEdit(rows_->identity());
}

Reply BracketList::takeCell(const UiEvent& e)
{
    if (!editing())
        return Refuse;
    if (e.key == Key::Esc) {
        endEdit(editNew_ ? std::nullopt : rows_->identity());
        return Refuse;
    }
    if (e.text) {
        Control cell;
        if (editColumn_ == 1) {
            cell.value = bind(row_.Minimum);
            cell.picture = setup_.minimumPicture;
        } else {
            cell.value = bindReal(row_.RATE);
            cell.picture = setup_.ratePicture;
        }
        if (!cell.accept(*e.text)) {
            w_.session().ui().beep();
            return Refuse;
        }
    }
    if (e.key == Key::Tab && editColumn_ == 1) {
        editColumn_ = 2;
        showEdit();
    } else if (e.key == Key::ShiftTab && editColumn_ == 2) {
        editColumn_ = 1;
        showEdit();
    } else {
        commit();
    }
    return Refuse;
}

} // namespace tespr
