// The form of one saved definition, shared by every family of both files: caption, owner and lock, the
// selectors with their list editors, "Load Defaults", OK and "Save and &Print". A definition another user
// has locked opens with its selections disabled (and they stay so) and is never written by this form;
// lists that "Load Defaults" replaces go only once the definition is saved, so a Cancel keeps them.
#include "core/library/Library.h"
#include "platform/data/File.h"
#include "platform/window/FileSource.h"
#include "platform/runtime/Strings.h"
#include "platform/window/FieldCase.h"
#include "core/definitions/DefinitionRows.h"
#include "suite/tesdata/LIMLIST.h"
#include "suite/tesdata/USERFILE.h"
#include "suite/tesjc/Tesjc.h"
#include "suite/tesmisc/Tesmisc.h"

namespace tespr {

namespace {

std::vector<std::string> userIds(Session& s)
{
    std::vector<std::string> ids;
    Alias<USERFILE> user(s);
    clear(user, ClearTo::Lowest);
    set(user, USR::KEYUSERID);
    while (next(user) == err::None)
        ids.push_back(clip(user.USERID.view()));
    return ids;
}

void tellLocked(Session& s, const std::string& owner)
{
    message(s, "This report is locked and can only be modified or deleted by user " + owner + ".",
            "Report Cannot Be Changed", Icon::Exclamation);
}

} // namespace

struct DefinitionForm::Row {
    virtual ~Row() = default;
    virtual FormRecord& record() = 0;
    virtual Str<40>& title() = 0;
    virtual Str<10>& owner() = 0;
    virtual Byte& lock() = 0;
    virtual std::uint32_t id() = 0;
    // A new definition: the session's user and the family's defaults. The family text comes with the first
    // save: the row reserved behind the form is in no family's list until then, so no other clerk sees or
    // deletes the maker's work in progress.
    virtual void prime() = 0;
    // "Load Defaults": the same on a cleared row that keeps the title and id.
    virtual void loadDefaults() = 0;
    // At OK: the family text and the modify date.
    virtual void stampModified() = 0;
    virtual bool lockedByOther() = 0;
    // A new definition's buffer written over its reserved row, which is then the clerk's saved row (no
    // longer removed when the form is given up); false, the clerk told, when it cannot be written.
    virtual bool storeNew() = 0;
    // The stored row with this id into the buffer, watched again.
    virtual void reread(std::uint32_t id) = 0;
};

namespace {

template <class R>
class RowOf : public DefinitionForm::Row {
public:
    RowOf(Session& s, const DefinitionFamily& family)
        : s_(s), family_(family), buffer_(s.buffer<R>()), record_(makeFileSource(s, buffer_))
    {
    }
    FormRecord& record() override { return *record_; }
    Str<40>& title() override { return buffer_.ReportTitle; }
    Str<10>& owner() override { return buffer_.USERID; }
    Byte& lock() override { return buffer_.LOCKED; }
    std::uint32_t id() override { return buffer_.LimitID; }
    void prime() override
    {
        buffer_.USERID = s_.USERID;
        definitions::applyDefaults(family_, buffer_);
    }
    void loadDefaults() override
    {
        R fresh{};
        fresh.LimitID = buffer_.LimitID;
        fresh.ReportTitle = buffer_.ReportTitle.view();
        fresh.Report = family_.report;
        fresh.USERID = s_.USERID;
        definitions::applyDefaults(family_, fresh);
        buffer_ = fresh;
    }
    void stampModified() override
    {
        buffer_.Report = family_.report;
        definitions::stampModified(buffer_, s_.clock().today());
    }
    bool lockedByOther() override { return tespr::lockedByOther(s_, buffer_); }
    bool storeNew() override
    {
        buffer_.Report = family_.report;
        return record_->insert() == SaveResult::Saved;
    }
    void reread(std::uint32_t id) override
    {
        buffer_.LimitID = id;
        if (get(s_, definitions::FileOf<R>::byId) == err::None)
            record_->watch();
    }

private:
    Session& s_;
    const DefinitionFamily& family_;
    R& buffer_;
    std::unique_ptr<FileSource<R>> record_;
};

} // namespace

DefinitionForm::DefinitionForm(Session& s, const DefinitionFamily& family)
    : FormWindow(s, family.formProcedure, family.formCaption), family_(family),
      row_(definitions::onFile(family.file, [&]<class R>(std::type_identity<R>) -> std::unique_ptr<Row> {
          return std::make_unique<RowOf<R>>(s, family);
      }))
{
    const auto& uses = family.uses;
    record(row_->record());
    help(family.formHelp);
    confirmDelete(true);

    onPrime([this] { row_->prime(); });

    prompt("Report Title:");
    entry(uses.title, row_->title());
    FieldCasePopup(*this, uses.title, "ReportTitle");
    prompt("User:");
    dropList(uses.owner, row_->owner(), userIds(s));
    check(uses.lock, "Lock", row_->lock());

    // OK: another user's lock holds also when it was set after this form opened.
    beforeSave([this] { return checkLock(); });
    beforeSave([this] {
        row_->stampModified();
        for (auto& h : completions_)
            h();
        for (auto& h : beforeWrite_)
            if (h() == Refuse)
                return Refuse;
        return Proceed;
    });
    afterSave([this] {
        deleteReplacedLists();
        for (auto& h : afterWrite_)
            h();
    });
    afterReload([this] { applyAll(); });
    button(uses.loadDefaults, "Load Defaults", [this] { loadDefaults(); }).hide(!family.formLoadDefaults);
    button(uses.saveAndPrint, "Save and &Print", [this] { saveAndPrint(); }).showsOnly().hide(!family.formSaveAndPrint);
    button("?Help", "&Help", [this] { takeWindowEvent(UiEvent{.kind = EventKind::AlertKey, .key = Key::F1}); });
}

DefinitionForm::~DefinitionForm() = default;

bool DefinitionForm::init()
{
    if (!FormWindow::init())
        return false;
    if (request_ == DeleteRecord)
        return true;
    if (request_ == InsertRecord)
        w_.caption = family_.adding + "  (New)";
    else if (request_ == ChangeRecord)
        w_.caption = family_.changing + "  (" + clip(row_->title().view()) + ")";
    else if (request_ == ViewRecord)
        w_.caption = "View Record";
    if (request_ != ViewRecord && clip(row_->owner().view()).empty())
        row_->owner() = s_.USERID;
    applyAll();
    lockedAtOpen_ = request_ == ChangeRecord && row_->lockedByOther();
    if (lockedAtOpen_) {
        // Viewed and printed, never edited: OK only closes.
        for (auto& c : w_.controls()) {
            const bool keep = c.use == okButton || c.use == cancelButton || c.use == "?Help" ||
                              c.use == family_.uses.saveAndPrint;
            if (!keep && c.type != ControlType::Prompt && c.type != ControlType::Group &&
                c.type != ControlType::Sheet && c.type != ControlType::Tab)
                c.disable();
        }
        actions_[okButton] = [this] { close(RequestCancelled); };
    }
    return true;
}

Control& DefinitionForm::selector(std::string use, std::uint8_t& var, std::string listName,
                                  std::vector<std::string> rangeControls, std::string editListText, bool hides)
{
    auto& opt = option(use, "", var, {{"All", "0"}, {"Range", "1"}, {"List", "2"}});
    const std::string listButton = "?EditList:" + listName;
    button(listButton, std::move(editListText), [this, listName] { editList(listName); });
    auto apply = [this, &var, rangeControls = std::move(rangeControls), listButton, hides] {
        for (auto& u : rangeControls)
            hides ? w_.control(u).hide(var != 1) : w_.control(u).disable(var != 1 || lockedAtOpen_);
        hides ? w_.control(listButton).hide(var != 2) : w_.control(listButton).disable(var != 2 || lockedAtOpen_);
    };
    applies_.push_back(apply);
    after(EventKind::Accepted, use, [apply](const UiEvent&) {
        apply();
        return Proceed;
    });
    return opt;
}

Control& DefinitionForm::switchBox(std::string use, std::string text, std::uint8_t& var,
                                   std::vector<std::string> controls)
{
    auto& box = check(use, std::move(text), var);
    // A locked definition's controls stay disabled, also when its values are shown again.
    auto apply = [this, &var, controls = std::move(controls)] {
        for (auto& u : controls)
            w_.control(u).disable(var != 1 || lockedAtOpen_);
    };
    applies_.push_back(apply);
    after(EventKind::Accepted, use, [apply](const UiEvent&) {
        apply();
        return Proceed;
    });
    return box;
}

Control& DefinitionForm::listButton(std::string use, std::string text, std::string listName)
{
    return button(std::move(use), std::move(text), [this, listName = std::move(listName)] { editList(listName); });
}

Control& DefinitionForm::userDefinedButton(std::string kind)
{
    return button("?UserDefined:" + kind, "User Defined", [this, kind] { editUserDefined(kind); });
}

bool DefinitionForm::pick(const std::string& picker)
{
    return run(tableProcedure(picker), SelectRecord) == RequestCompleted;
}

bool DefinitionForm::jobFromName(const std::string& use, std::string_view typed, std::string& job)
{
    const std::string text = clip(typed);
    if (text.empty())
        return true;
    Window& win = window();
    const auto& c = win.control(use);
    // The picker of several matching jobs opens just below the field.
    job = JOBFROMNAME(s_, text, (win.at.x + c.at.x + 5) + (win.at.y + c.at.y + 30) / 1000.0);
    if (job.empty()) {
        win.select(use);
        return false;
    }
    return true;
}

void DefinitionForm::applyAll()
{
    for (auto& h : applies_)
        h();
}

Reply DefinitionForm::checkLock()
{
    if (request_ != ChangeRecord || lockedAtOpen_)
        return Proceed;
    std::string owner;
    if (!storedLockedByOther(s_, family_.file, row_->id(), &owner))
        return Proceed;
    tellLocked(s_, owner);
    return Refuse;
}

void DefinitionForm::loadDefaults()
{
    if (lockedAtOpen_ || request_ == ViewRecord)
        return;
    if (message(s_, "Are you sure you want to replace the displayed|limits with default limits?",
                "Confirm Loading Default Limits", family_.confirms, "&Yes|&No") != 1)
        return;
    row_->loadDefaults();
    for (auto& h : loadsDefaults_)
        h();
    if (family_.defaultsKeepLists) {
        applyAll();
        return;
    }
    // The lists shown so far go when the definition is saved; lists edited from now on stay.
    for (auto& row : walk(s_, LL::KEYLIMIT)
                         .where(&LIMLIST::LimitFile, Condition::Eq, std::string(ownerKind(family_.file)))
                         .where(&LIMLIST::LimitID, Condition::Eq, row_->id()))
        listsToDelete_.insert(row.RecordID);
    applyAll();
}

void DefinitionForm::deleteReplacedLists()
{
    if (listsToDelete_.empty())
        return;
    Transaction t(*s_.database());
    if (t.begin({schemaOf<LIMLIST>().table}) != err::None) {
        FileErrorMessage(s_, " Deleting LimList");
        return;
    }
    Alias<LIMLIST> member(s_);
    for (std::int32_t id : listsToDelete_) {
        member.RecordID = id;
        if (get(member, LL::KEYRECORDID) != err::None)
            continue;
        if (del(member) != err::None) {
            FileErrorMessage(s_, " Deleting LimList");
            return;
        }
    }
    if (t.commit() != err::None) {
        FileErrorMessage(s_, " Deleting LimList");
        return;
    }
    listsToDelete_.clear();
}

void DefinitionForm::saveAndPrint()
{
    if (!lockedAtOpen_ && request_ != ViewRecord) {
        std::string owner;
        if (request_ == ChangeRecord && storedLockedByOther(s_, family_.file, row_->id(), &owner)) {
            tellLocked(s_, owner);
            return;
        }
        for (auto& h : beforeWrite_)
            if (h() == Refuse)
                return;
        // The values the form holds, without the OK completions; a new definition over its own reserved row.
        if (request_ == InsertRecord) {
            if (!row_->storeNew())
                return;
            // Saved: from here the form changes the row the clerk saved, so that Cancel keeps it and undoes
            // only what was not saved, and OK writes the same row again.
            request_ = ChangeRecord;
        } else if (!saveRecord(s_, row_->record(), false)) {
            applyAll();
            return;
        }
        deleteReplacedLists();
        for (auto& h : afterWrite_)
            h();
        // What was saved is the clerk's: a later Cancel undoes only what comes after.
        keepWorkSoFar();
    }
    const std::uint32_t id = row_->id();
    printDefinition(s_, family_);
    // The report reads the definitions file itself: the form takes its row again.
    row_->reread(id);
    applyAll();
}

void DefinitionForm::editList(const std::string& listName)
{
    if (!procedureExists(s_, "UPDATELIMLIST@F")) {
        message(s_, "The list editor is not installed.", "Edit List", Icon::Exclamation);
        return;
    }
    dataArguments(s_).JOBFIELD = std::string(ownerKind(family_.file));
    s_.REPORTFILTER = listName;
    run(tableProcedure("UPDATELIMLIST@F"), ChangeRecord);
}

void DefinitionForm::editUserDefined(const std::string& kind)
{
    if (!procedureExists(s_, "BROWSELIMLISTUD@F")) {
        message(s_, "The list editor is not installed.", "User Defined", Icon::Exclamation);
        return;
    }
    dataArguments(s_).JOBFIELD = std::string(ownerKind(family_.file));
    s_.DECIMALVARIABLE = Decimal(static_cast<long long>(row_->id()));
    s_.REPORTFILTER = kind;
    run(tableProcedure("BROWSELIMLISTUD@F"), ChangeRecord);
}

std::function<void()> barColourBox(DefinitionForm& f, Long& barColour)
{
    Session& s = f.session();
    auto& swatch = f.add(ControlType::Text, "?COLORBOX");
    auto show = [&swatch, &barColour] { swatch.colours.background = barColour > 0 ? barColour : -1; };
    f.button("?COLORREGION", "Bar Color...", [&s, &barColour, show] {
        if (auto chosen = s.ui().colourDialog("Readability Bar Color", barColour))
            barColour = static_cast<Long>(*chosen);
        show();
    });
    return show;
}

} // namespace tespr
