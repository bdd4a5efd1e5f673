// The form life cycle, lookups, the field history and auto-entry of forms.
#include "platform/window/Form.h"

#include <cctype>
#include <stdexcept>

#include "platform/runtime/Str.h"
#include "platform/runtime/Strings.h"
#include "platform/session/Session.h"
#include "platform/window/Kits.h"

namespace tespr {
namespace {
// The last saved row of each form, per session: field use name -> value.
struct FieldHistory {
    std::map<std::string, std::map<std::string, std::string>> rows;
};
} // namespace

bool saveRecord(Session& s, FormRecord& r, bool isNew, bool* reloaded)
{
    const SaveResult saved = isNew ? r.insert() : r.update();
    if (reloaded)
        *reloaded = saved == SaveResult::ChangedByOther;
    if (saved == SaveResult::ChangedByOther) {
        message(s, "This record was changed by another user while you were changing it.  Its current contents "
                   "are now shown; enter your changes again.", "Record Changed", Icon::Exclamation);
        if (auto id = r.identity())
            r.load(*id);
        r.watch();
    }
    return saved == SaveResult::Saved;
}

FormWindow::FormWindow(Session& s, std::string procedure, std::string caption)
    : WindowManager(s, std::move(procedure), std::move(caption))
{
}

FormWindow& FormWindow::captions(std::string insert, std::string change)
{
    insertCaption_ = std::move(insert);
    changeCaption_ = std::move(change);
    return *this;
}

FormWindow& FormWindow::history(Key k)
{
    historyKey_ = k;
    onKey(k, [this] {
        auto& row = historyRow();
        auto it = row.find(w_.focus());
        if (auto* c = w_.find(w_.focus()); c && c->editable() && it != row.end())
            c->value.set(it->second);
    });
    return *this;
}

std::map<std::string, std::string>& FormWindow::historyRow()
{
    return s_.slot<FieldHistory>().rows[w_.procedure()];
}

Control& FormWindow::lookup(Lookup l)
{
    if (l.field.empty()) {
        if (w_.controls().empty())
            throw std::logic_error(w_.procedure() + ": a lookup needs its field");
        l.field = w_.controls().back().use;
    }
    Control* entry = w_.find(l.field);
    if (!entry) {
        if (!l.value)
            throw std::logic_error(w_.procedure() + ": no field " + l.field + " for its lookup");
        entry = &w_.add(ControlType::Entry, l.field);
        entry->value = l.value;
        entry->picture = l.picture;
    }
    if (l.button.empty())
        l.button = l.field + ":Lookup";
    if (!w_.find(l.button))
        button(l.button, "...");
    w_.control(l.button).linkTo(*entry);
    if (lookups_.empty())
        onKey(Key::F2, [this] {
            for (auto& k : lookups_)
                if (k.field == w_.focus())
                    press(k.button);
        });
    actions_[l.button] = [this, i = lookups_.size()] {
        auto& k = lookups_[i];
        if (run(k.picker, SelectRecord) == RequestCompleted) {
            k.take(s_);
            describe(k);
        }
    };
    // Leaving the field with a code that is not on file opens the picker; cancelling it keeps the focus.
    onAccepted(l.field, [this, i = lookups_.size()] {
        auto& k = lookups_[i];
        auto& c = w_.control(k.field);
        if (clipView(c.value.get()).empty() && !c.required) {
            describe(k);
            return Proceed;
        }
        if (!k.exists(s_)) {
            if (run(k.picker, SelectRecord) != RequestCompleted)
                return Refuse;
            k.take(s_);
        }
        describe(k);
        return Proceed;
    }, false);
    lookups_.push_back(std::move(l));
    return *entry;
}

void FormWindow::describe(const Lookup& l)
{
    if (!l.description.empty() && l.describe)
        w_.control(l.description).text = l.describe();
}

FormWindow& FormWindow::refuseDelete()
{
    beforeDelete([this] {
        message(s_, "Deleting records is not allowed from this form.", "Delete Not Allowed", Icon::Exclamation);
        return Refuse;
    });
    return *this;
}

bool FormWindow::init()
{
    if (!w_.find(okButton))
        button(okButton, "&OK");
    if (!w_.find(cancelButton))
        button(cancelButton, "Cancel");
    WindowManager::init();
    if (request_ != ViewRecord)
        offerRemembered(s_, w_, remembered_);
    switch (request_) {
    case DeleteRecord:
        // A delete never shows the form.
        for (auto& h : deleteChecks_)
            if (h() == Refuse) {
                close(RequestCancelled);
                return true;
            }
        if (record_ && (!confirmDelete_ ||
                        ask(s_, "Are you sure you want to delete the highlighted record?", "Confirm Delete"))
            && record_->remove())
            close(RequestCompleted);
        else
            close(RequestCancelled);
        return true;
    case InsertRecord:
        if (record_) {
            record_->prime();
            for (auto& h : primeHooks_)
                h();
            // Only a row numbered by the file can be stored blank without colliding with another user's
            // new row or with a blank row a crash left behind; any other is stored at OK.
            if (record_->numbered()) {
                if (!record_->reserve()) {
                    close(RequestCancelled);
                    return false;
                }
                reserved_ = true;
                // Also when an exception unwinds the window.
                whenAbandoned([this] {
                    if (reserved_) {
                        reserved_ = false;
                        record_->release();
                    }
                });
            }
        }
        if (!insertCaption_.empty())
            w_.caption = insertCaption_;
        break;
    case ChangeRecord:
        if (record_)
            record_->watch();
        if (!changeCaption_.empty())
            w_.caption = changeCaption_;
        break;
    case ViewRecord:
        w_.caption = "View Record";
        if (okClosesView_)
            actions_[okButton] = [this] { close(RequestCancelled); };
        else
            w_.control(okButton).hide();
        w_.makeReadOnly();
        // Buttons that would write are off; the data layer refuses the session's writes meanwhile too.
        w_.viewOnly = true;
        for (auto& c : w_.controls())
            if (c.type == ControlType::Button) {
                if (c.use == okButton || c.use == cancelButton || c.use == "?Close" || c.use == "?Help" || c.use == "?Training")
                    c.viewable = true;
                else if (!c.viewable)
                    c.disable();
            }
        break;
    default:
        break;
    }
    primeFields();
    openedValues_ = boundValues();
    return true;
}

std::map<std::string, std::string> FormWindow::boundValues()
{
    std::map<std::string, std::string> values;
    for (auto& c : w_.controls())
        if (c.value)
            values[c.use] = c.value.get();
    return values;
}

void FormWindow::cancel()
{
    const bool changing = request_ == InsertRecord || request_ == ChangeRecord;
    if (confirmCancel_ && changing && (boundValues() != openedValues_ || (otherChange_ && otherChange_())) &&
        !ask(s_, "Are you sure you want to cancel and lose your changes?", "Confirm Cancel", 2))
        return;
    WindowManager::cancel();
}

void FormWindow::primeFields()
{
    for (auto& l : lookups_)
        describe(l);
}

bool FormWindow::complete()
{
    if (request_ == ViewRecord)
        return false;
    for (auto& h : saveChecks_)
        if (h() == Refuse)
            return false;
    if (record_ && request_ == InsertRecord && !reserved_ && !keyGiven())
        return false;
    if (record_ && (request_ == InsertRecord || request_ == ChangeRecord)) {
        bool reloaded = false;
        if (!saveRecord(s_, *record_, request_ == InsertRecord, &reloaded)) {
            if (reloaded) {
                for (auto& h : afterReload_)
                    h();
                openedValues_ = boundValues();
            }
            return false;
        }
        reserved_ = false;
    }
    historyRow() = w_.editableValues();
    rememberEntries(s_, w_, remembered_);
    for (auto& h : afterSave_)
        h();
    return true;
}

bool FormWindow::keyGiven()
{
    const auto missing = record_->missingKey();
    if (!missing)
        return true;
    // The field is the control over the key's column, on whichever page shows it.
    const std::string column = missing->substr(missing->find(':') + 1);
    auto endsWithColumn = [&](const std::string& use) {
        return use.size() > column.size() && use[use.size() - column.size() - 1] == ':' &&
               equalNoCase(std::string_view(use).substr(use.size() - column.size()), column);
    };
    // The page showing now first, else the first page that has it.
    Control* field = nullptr;
    for (bool shownTab : {true, false})
        for (auto& c : w_.controls())
            if (!field && c.editable() && w_.reachable(c, shownTab) && endsWithColumn(c.use))
                field = &c;
    refuseRequired(field ? field->use : std::string());
    return false;
}

} // namespace tespr
