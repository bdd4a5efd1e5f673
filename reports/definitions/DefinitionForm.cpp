// The form of one saved definition, shared by every family: caption, owner and lock, the selectors with
// their list editors, "Load Defaults", OK and "Save and &Print". A definition another user has locked
// opens with its selections disabled and is never written by this form; lists that "Load Defaults"
// replaces go only once the definition is saved, so a Cancel keeps them.
#include "core/library/Library.h"
#include "platform/data/File.h"
#include "platform/data/FileSource.h"
#include "platform/runtime/Strings.h"
#include "platform/window/FieldCase.h"
#include "reports/definitions/Definitions.h"
#include "suite/tesdata/LIMLIST.h"
#include "suite/tesdata/PRLIMITS.h"
#include "suite/tesdata/USERFILE.h"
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

DefinitionForm::DefinitionForm(Session& s, const DefinitionFamily& family)
    : FormWindow(s, family.formProcedure, family.formCaption), family_(family),
      record_(makeFileSource(s, s.buffer<PRLIMITS>()))
{
    auto& PRLIM = s.buffer<PRLIMITS>();
    record(*record_);
    help(family.formHelp);
    confirmDelete(true);

    onPrime([this, &PRLIM] {
        PRLIM.Report = family_.report;
        PRLIM.USERID = s_.USERID;
        if (family_.defaults)
            family_.defaults(PRLIM);
    });

    prompt("Report Title:");
    entry("?PRLIM:ReportTitle", PRLIM.ReportTitle);
    FieldCasePopup(*this, "?PRLIM:ReportTitle", "ReportTitle");
    prompt("User:");
    dropList("?PRLIM:USERID", PRLIM.USERID, userIds(s));
    check("?PRLIM:LOCKED", "Lock", PRLIM.LOCKED);

    // OK: another user's lock holds also when it was set after this form opened.
    beforeSave([this] { return checkLock(); });
    beforeSave([this, &PRLIM] {
        PRLIM.MODIFYDATE = s_.clock().today();
        for (auto& h : completions_)
            h();
        return Proceed;
    });
    afterSave([this] { deleteReplacedLists(); });
    afterReload([this] { applyAll(); });
    button("?LoadDefaults", "Load Defaults", [this] { loadDefaults(); });
    button("?SaveAndPrint", "Save and &Print", [this] { saveAndPrint(); }).showsOnly();
    button("?Help", "&Help", [this] { takeWindowEvent(UiEvent{.kind = EventKind::AlertKey, .key = Key::F1}); });
}

DefinitionForm::~DefinitionForm() = default;

bool DefinitionForm::init()
{
    auto& PRLIM = s_.buffer<PRLIMITS>();
    if (!FormWindow::init())
        return false;
    if (request_ == DeleteRecord)
        return true;
    if (request_ == InsertRecord)
        w_.caption = family_.adding + "  (New)";
    else if (request_ == ChangeRecord)
        w_.caption = family_.changing + "  (" + clip(PRLIM.ReportTitle.view()) + ")";
    if (request_ != ViewRecord && clip(PRLIM.USERID.view()).empty())
        PRLIM.USERID = s_.USERID;
    applyAll();
    lockedAtOpen_ = request_ == ChangeRecord && lockedByOther(s_, PRLIM);
    if (lockedAtOpen_) {
        // Viewed and printed, never edited: OK only closes.
        for (auto& c : w_.controls()) {
            const bool keep = c.use == okButton || c.use == cancelButton || c.use == "?Help" ||
                              c.use == "?SaveAndPrint";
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
            hides ? w_.control(u).hide(var != 1) : w_.control(u).disable(var != 1);
        hides ? w_.control(listButton).hide(var != 2) : w_.control(listButton).disable(var != 2);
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
    auto apply = [this, &var, controls = std::move(controls)] {
        for (auto& u : controls)
            w_.control(u).disable(var != 1);
    };
    applies_.push_back(apply);
    after(EventKind::Accepted, use, [apply](const UiEvent&) {
        apply();
        return Proceed;
    });
    return box;
}

Control& DefinitionForm::userDefinedButton(std::string kind)
{
    return button("?UserDefined:" + kind, "User Defined", [this, kind] { editUserDefined(kind); });
}

bool DefinitionForm::pick(const std::string& picker)
{
    return run(tableProcedure(picker), SelectRecord) == RequestCompleted;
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
    if (!storedLockedByOther(s_, s_.buffer<PRLIMITS>().LimitID, &owner))
        return Proceed;
    tellLocked(s_, owner);
    return Refuse;
}

void DefinitionForm::loadDefaults()
{
    if (lockedAtOpen_ || request_ == ViewRecord)
        return;
    if (message(s_, "Are you sure you want to replace the displayed|limits with default limits?",
                "Confirm Loading Default Limits", Icon::Question, "&Yes|&No") != 1)
        return;
    auto& PRLIM = s_.buffer<PRLIMITS>();
    PRLIMITS fresh{};
    fresh.LimitID = PRLIM.LimitID;
    fresh.ReportTitle = PRLIM.ReportTitle.view();
    fresh.Report = family_.report;
    fresh.USERID = s_.USERID;
    if (family_.defaults)
        family_.defaults(fresh);
    PRLIM = fresh;
    if (family_.defaultsKeepLists) {
        applyAll();
        return;
    }
    // The lists shown so far go when the definition is saved; lists edited from now on stay.
    for (auto& row : walk(s_, LL::KEYLIMIT)
                         .where(&LIMLIST::LimitFile, Condition::Eq, std::string(kLimitFile))
                         .where(&LIMLIST::LimitID, Condition::Eq, PRLIM.LimitID))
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
    auto& PRLIM = s_.buffer<PRLIMITS>();
    if (!lockedAtOpen_ && request_ != ViewRecord) {
        std::string owner;
        if (request_ == ChangeRecord && storedLockedByOther(s_, PRLIM.LimitID, &owner)) {
            tellLocked(s_, owner);
            return;
        }
        // The values the form holds, without the OK completions; a new definition over its own reserved row.
        if (request_ == InsertRecord) {
            const PRLIMITS held = PRLIM;
            if (record_->storeBehind([&held](PRLIMITS& r) { r = held; }) != err::None) {
                FileErrorMessage(s_, " Saving PRLimits");
                return;
            }
        } else if (!saveRecord(s_, *record_, false)) {
            applyAll();
            return;
        }
        deleteReplacedLists();
    }
    const std::uint32_t id = PRLIM.LimitID;
    printDefinition(s_, family_);
    // The report reads the definitions file itself: the form takes its row again.
    PRLIM.LimitID = id;
    if (get(s_, PRLIM::KEYLIMITID) == err::None)
        record_->watch();
    applyAll();
}

void DefinitionForm::editList(const std::string& listName)
{
    if (!procedureExists(s_, "UPDATELIMLIST@F")) {
        message(s_, "The list editor is not installed.", "Edit List", Icon::Exclamation);
        return;
    }
    dataArguments(s_).JOBFIELD = std::string(kLimitFile);
    s_.REPORTFILTER = listName;
    run(tableProcedure("UPDATELIMLIST@F"), ChangeRecord);
}

void DefinitionForm::editUserDefined(const std::string& kind)
{
    if (!procedureExists(s_, "BROWSELIMLISTUD@F")) {
        message(s_, "The list editor is not installed.", "User Defined", Icon::Exclamation);
        return;
    }
    dataArguments(s_).JOBFIELD = std::string(kLimitFile);
    s_.DECIMALVARIABLE = Decimal(static_cast<long long>(s_.buffer<PRLIMITS>().LimitID));
    s_.REPORTFILTER = kind;
    run(tableProcedure("BROWSELIMLISTUD@F"), ChangeRecord);
}

} // namespace tespr
