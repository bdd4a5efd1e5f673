// What every family's browse, form, dispatcher and reports share beside the windows: the owner lock, the
// hand-over to the printing procedure, the dispatcher's common steps, the tests of a selector and the keys
// of a form setup's print button and date fields.
#include <filesystem>

#include "core/library/Library.h"
#include "platform/runtime/Strings.h"
#include "core/definitions/DefinitionRows.h"
#include "platform/session/Session.h"
#include "platform/window/Window.h"
#include "suite/tesdata/LIMLIST.h"
#include "suite/tesmisc/Tesmisc.h"

namespace tespr {

// Decides whether another user's lock bars a change, hands a definition's id to its printing
// procedure, and tests values against a definition's selectors. Work that depends on the file goes
// through onFile, which passes the record type to a generic lambda. The preview switch is shared
// through a session slot: a right click may set it to 0, and printDefinition sets it back to 1
// once the printing procedure returns, so a direct print holds for one run. The definition must be
// in its file's buffer before printDefinition is called.
DefinitionPrinting& definitionPrinting(Session& s) { return s.slot<DefinitionPrinting>(); }

QuarterOfYear lastEndedQuarter(Date today)
{
    // Whole division counts the quarters already over this year: May gives (5 - 1) / 3 = 1, the
    // first quarter. February gives 0, which becomes quarter 4 of the year before.
    const int quarter = (today.month() - 1) / 3;
    if (quarter == 0)
        return {today.year() - 1, 4};
    return {today.year(), quarter};
}

void printChoiceOnRightClick(WindowManager& w, const std::string& button, std::function<void()> print)
{
    w.window().control(button).alert({Key::MouseRight});
    Session& s = w.session();
    w.before(EventKind::AlertKey, button, [&s, print = std::move(print)](const UiEvent& e) {
        if (e.key != Key::MouseRight)
            return Proceed;
        switch (s.ui().popup("&Preview the Report to Screen|Print Report Directly to Default Printer|Cancel")) {
        case 1: print(); break;
        case 2:
            // Must be set before print runs, since the procedure it leads to reads the switch.
            definitionPrinting(s).PRINTPREVIEW = 0;
            print();
            break;
        default: break;
        }
        // The click counts as handled whatever was chosen, Cancel included.
        return Refuse;
    });
}

void dateKeys(WindowManager& w, const std::string& use, Date& date)
{
    static constexpr char keys[] = {';', '[', ']', '\'', '=', '-', '+', '_', 'D', 'H', 'K', 'M', 'T', 'W', 'Y'};
    auto& field = w.window().control(use);
    field.alert({Key::KeypadPlus, Key::KeypadMinus});
    for (char k : keys)
        field.alerts.insert(charKey(k));
    Session& s = w.session();
    // The handler keeps a reference to the date, so the date must live as long as the window can
    // send keys.
    w.before(EventKind::AlertKey, use, [&s, &date](const UiEvent& e) {
        char key = keyChar(e.key);
        // The keypad keys are turned into the plain characters, so EDITDATE gets the same code
        // from either part of the keyboard.
        if (e.key == Key::KeypadPlus)
            key = '+';
        else if (e.key == Key::KeypadMinus)
            key = '-';
        if (!key)
            return Proceed;
        date = EDITDATE(s, date, key);
        return Refuse;
    });
}

std::string_view ownerKind(DefinitionFile file)
{
    return definitions::onFile(file, []<class R>(std::type_identity<R>) { return definitions::FileOf<R>::owner; });
}

namespace {

template <class R>
bool lockedByOtherIn(Session& s, const R& definition)
{
    const std::string owner = clip(definition.USERID.view());
    // A locked row without an owner bars nobody, and letter case is ignored: owner "ANN" does not
    // bar user "ann".
    return definition.LOCKED == 1 && !owner.empty() && !equalNoCase(owner, clip(s.USERID));
}

} // namespace

bool lockedByOther(Session& s, const PRLIMITS& definition) { return lockedByOtherIn(s, definition); }
bool lockedByOther(Session& s, const GLLIMITS& definition) { return lockedByOtherIn(s, definition); }

bool storedLockedByOther(Session& s, DefinitionFile file, std::uint32_t limitId, std::string* owner)
{
    return definitions::onFile(file, [&]<class R>(std::type_identity<R>) {
        // Read through an alias, so the edits a form holds in the file's own buffer are not
        // overwritten.
        Alias<R> stored(s);
        stored.LimitID = limitId;
        // A row that cannot be read counts as not locked, and `owner` is then left untouched.
        if (get(stored, definitions::FileOf<R>::byId) != err::None)
            return false;
        // Filled in for an unlocked row too, so the name says who holds a lock only when the
        // answer is true.
        if (owner)
            *owner = clip(stored.USERID.view());
        return lockedByOtherIn<R>(s, stored);
    });
}

void printDefinition(Session& s, const DefinitionFamily& family)
{
    // Both files call the field LimitID, so one lambda serves either buffer.
    const std::uint32_t id =
        definitions::onFile(family.file, [&s]<class R>(std::type_identity<R>) { return s.buffer<R>().LimitID; });
    if (family.handOver == DefinitionFamily::HandOver::DecimalVariable)
        s.DECIMALVARIABLE = Decimal(static_cast<long long>(id));
    else
        s.REPORTFILTER = std::to_string(id);
    callProcedure(s, family.print);
    auto& printing = definitionPrinting(s);
    if (printing.PRINTPREVIEW == 0)
        printing.PRINTPREVIEW = 1;
}

void prepareDispatch(Session& s, std::string_view pdfName)
{
    s.PDFFILENAME = (std::filesystem::path(clip(s.DATAPATH)) / std::string(pdfName)).string();
    s.EMAILME = 0;
}

bool inDefinitionList(Session& s, std::uint32_t limitId, std::string_view listName, long number)
{
    // The owner kind is fixed, so `limitId` must be the id of a PRLIMITS row; a GLLIMITS id would
    // be looked up among the payroll lists.
    return exists(s, LL::KEYNUMERIC, std::string(kLimitFile), limitId, std::string(listName),
                  static_cast<std::int32_t>(number));
}

bool inDefinitionList(Session& s, std::uint32_t limitId, std::string_view listName, std::string_view text)
{
    return exists(s, LL::KEYSTRING, std::string(kLimitFile), limitId, std::string(listName), std::string(text));
}

bool selectorPasses(Session& s, std::uint32_t limitId, int selector, std::string_view listName, long value,
                    long from, long to)
{
    switch (selector) {
    // With 10 to 20, both 10 and 20 pass; when `from` is above `to`, nothing does.
    case 1: return value >= from && value <= to;
    case 2: return inDefinitionList(s, limitId, listName, value);
    default: return true;
    }
}

bool selectorPasses(Session& s, std::uint32_t limitId, int selector, std::string_view listName,
                    std::string_view value, std::string_view from, std::string_view to)
{
    switch (selector) {
    case 1: {
        const std::string v = clip(value);
        // This compares text, not numbers: in a range "1" to "20" the value "3" fails, because "3"
        // sorts after "2". An empty `to` lets only a blank value through.
        return v >= clip(from) && v <= clip(to);
    }
    case 2: return inDefinitionList(s, limitId, listName, clip(value));
    default: return true;
    }
}

} // namespace tespr
