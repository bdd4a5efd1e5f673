// The form life cycle written once: a form opened to insert primes its row and reserves it when an
// auto-number key gives it a number of its own (else the row is stored at OK), one opened to change watches the stored row so that a save over someone else's change is refused, one opened to delete
// never shows itself, one opened to view saves nothing; the answer goes back in GLOBALRESPONSE.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <type_traits>

#include "platform/window/Window.h"

namespace tespr {

using RowId = std::int64_t;

enum class SaveResult { Saved, ChangedByOther, Refused };

// The row a form edits, held in the file's record buffer.
class FormRecord {
public:
    virtual ~FormRecord() = default;
    virtual void prime() = 0;                       // the buffer cleared to a new row's defaults
    virtual bool reserve() = 0;                     // store the primed row now, so that it has its identity
    virtual void release() = 0;                     // remove the reserved row again
    virtual SaveResult insert() = 0;                // the buffer over the reserved row
    // The buffer over its stored row; ChangedByOther when the stored row is no longer as it was when the
    // change began (watch()).
    virtual SaveResult update() = 0;
    virtual bool remove() = 0;                      // the row in the buffer
    virtual bool load(RowId id) = 0;                // the stored row into the buffer
    virtual void watch() = 0;                       // a change of the row in the buffer begins
    virtual std::optional<RowId> identity() const = 0;
    // Whether an auto-number key gives a new row its own number, so that reserving it at once cannot
    // collide with another user's new row.
    virtual bool numbered() const { return false; }
    // The key field a new row in the buffer still lacks ("PRD:DEDNUMBER"): a unique key's number or code
    // that no auto-number fills. Such a row is refused before it is stored.
    virtual std::optional<std::string> missingKey() const { return std::nullopt; }
};

// A record that adds a rule to another one: everything goes to the inner record unless overridden.
class WrappedFormRecord : public FormRecord {
public:
    explicit WrappedFormRecord(std::unique_ptr<FormRecord> inner) : inner_(std::move(inner)) {}
    void prime() override { inner_->prime(); }
    bool reserve() override { return inner_->reserve(); }
    void release() override { inner_->release(); }
    SaveResult insert() override { return inner_->insert(); }
    SaveResult update() override { return inner_->update(); }
    bool remove() override { return inner_->remove(); }
    bool load(RowId id) override { return inner_->load(id); }
    void watch() override { inner_->watch(); }
    std::optional<RowId> identity() const override { return inner_->identity(); }
    bool numbered() const override { return inner_->numbered(); }
    std::optional<std::string> missingKey() const override { return inner_->missingKey(); }

protected:
    FormRecord& inner() { return *inner_; }

private:
    std::unique_ptr<FormRecord> inner_;
};

// Saves the row in the record's buffer: a new one (over its reservation), or a changed one unless another
// user changed it meanwhile; then "Record Changed" is said and the stored row is loaded and watched again
// (`reloaded` tells it). Answers whether it was saved. Every form and list saves through it.
bool saveRecord(Session& s, FormRecord& r, bool isNew, bool* reloaded = nullptr);

// A code field that names a row of another file, with its lookup button and the description shown after.
// The pickers build them over a variable (`ledgerAccount(PRS.WithholdingAccount)`); the window says which
// control it is (`.on(use)`), or it is the entry added last.
struct Lookup {
    std::string field;                        // the entry's use; blank = the control added last
    std::string button;                       // blank = field + ":Lookup", made when missing
    Procedure picker;
    std::function<bool(Session&)> exists;     // the field's code is on file
    std::function<void(Session&)> take;       // copy the picked code from the picker's buffer into the field
    std::string description;                  // the control that shows the description, if any
    std::function<std::string()> describe;
    Binding value;                            // the variable, for an entry made by the lookup itself
    std::string picture;

    Lookup&& on(std::string use, std::string lookupButton = {}) &&
    {
        field = std::move(use);
        button = std::move(lookupButton);
        return std::move(*this);
    }
};

class FormWindow : public WindowManager {
public:
    FormWindow(Session& s, std::string procedure, std::string caption);

    FormWindow& record(FormRecord& r) { record_ = &r; return *this; }
    // A form straight over a file's record buffer (`f.record(PRS)`); makeFileSource() comes with the
    // file's row source.
    template <class R>
        requires(!std::is_base_of_v<FormRecord, R>)
    FormWindow& record(R& buffer)
    {
        owned_ = makeFileSource(s_, buffer);
        record_ = owned_.get();
        return *this;
    }
    FormWindow& captions(std::string insert, std::string change);
    // Whether a delete asks "Confirm Delete" first; forms whose list already asked do not.
    FormWindow& confirmDelete(bool ask = true) { confirmDelete_ = ask; return *this; }
    // A delete request is refused: the form says deleting is not allowed here and closes, touching nothing.
    FormWindow& refuseDelete();
    // Opened to view, OK stays and only closes the form (it is hidden otherwise).
    FormWindow& okClosesView() { okClosesView_ = true; return *this; }
    // Cancel (or closing the window) after a change asks "Confirm Cancel" first; No keeps the form open.
    // `changed` tells of a change the form's bound fields do not show (a choice in a hand-filled list).
    FormWindow& confirmCancel(std::function<bool()> changed = {})
    {
        confirmCancel_ = true;
        otherChange_ = std::move(changed);
        return *this;
    }
    // The field history (ditto): the key restores the focused field from the last saved row.
    FormWindow& history(Key k = Key::CtrlQuote);
    // Free-text fields whose typed values are remembered and offered again.
    FormWindow& remembers(std::vector<std::string> fields) { remembered_ = std::move(fields); return *this; }
    // Wires a code field to its picker: the lookup button opens it on the field's code, F2 in the field
    // presses the button, and leaving the field with a code not on file opens it. The entry (bound to the
    // lookup's variable) and the "..." button are made when the window has none yet. Answers the entry.
    Control& lookup(Lookup l);

    void onPrime(std::function<void()> h) { primeHooks_.push_back(std::move(h)); }
    void beforeSave(std::function<Reply()> h) { saveChecks_.push_back(std::move(h)); }
    // A delete request the form itself refuses (the hook tells the user why); runs before "Confirm Delete".
    void beforeDelete(std::function<Reply()> h) { deleteChecks_.push_back(std::move(h)); }
    void afterSave(std::function<void()> h) { afterSave_.push_back(std::move(h)); }
    // After "Record Changed" the buffer holds the row as stored now, and the form starts over from it: what
    // it compares a change against is taken again, and these hooks take again what the window keeps beside
    // the buffer (its copy for a change log, choices shown apart from their fields).
    void afterReload(std::function<void()> h) { afterReload_.push_back(std::move(h)); }

    bool init() override;
    void primeFields() override;

protected:
    bool complete() override;
    void cancel() override;

private:
    // False (the user told, the field focused) when a new row lacks its key's number or code.
    bool keyGiven();
    void describe(const Lookup& l);
    std::map<std::string, std::string>& historyRow();
    // Every bound control's value, by use: what a change is told by.
    std::map<std::string, std::string> boundValues();

    FormRecord* record_ = nullptr;
    std::unique_ptr<FormRecord> owned_;
    std::string insertCaption_, changeCaption_;
    bool confirmDelete_ = true;
    bool okClosesView_ = false;
    bool confirmCancel_ = false;
    std::function<bool()> otherChange_;
    std::map<std::string, std::string> openedValues_;
    bool reserved_ = false;
    std::optional<Key> historyKey_;
    std::vector<std::string> remembered_;
    std::vector<Lookup> lookups_;
    std::vector<std::function<void()>> primeHooks_, afterSave_, afterReload_;
    std::vector<std::function<Reply()>> saveChecks_, deleteChecks_;
};

} // namespace tespr
