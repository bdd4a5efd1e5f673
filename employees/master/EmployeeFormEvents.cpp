// The employee form's event layer: the wizard mode and its pages, the display name and caption, the
// classification colour, the photograph's place, the tab captions' weight, and what happens when the focus
// moves on from a state that is not set up for the employee.
#include <cmath>
#include <tuple>

#include "employees/master/EmployeeForm.h"
#include "employees/master/Employees.h"
#include "platform/runtime/Strings.h"
#include "platform/session/Session.h"
#include "suite/tesdata/DROPLIST.h"
#include "suite/tesdata/EXPIRE.h"
#include "suite/tesdata/NOTES.h"
#include "suite/tesdata/IMAGES.h"
#include "suite/tesdata/PREMPDEP.h"
#include "suite/tesdata/PREMPHST.h"
#include "suite/tesdata/PREMPL.h"
#include "suite/tesdata/PREMPS.h"

namespace tespr {

namespace {

// Turns what the user does on the employee form into changes of its fields, controls and pages.
// addFieldEvents binds the handlers, which mostly call the small functions above it, and all of
// them work on the one shared EmployeeForm. State and locality checks take two steps: accepting an
// entry looks its code up and notes the outcome in f.rejected, and the handler of the entry that
// follows reads that flag and sends the focus back. For the wizard, a page is selected first and
// the buttons are then set from f.currentPage, so that order matters.
bool tabShown(const EmployeeForm& f, int page) { return !f.tabs[page - 1]->hidden; }

// The sheet shows the page, while currentPage is what pageButtons and wizardStep count from.
// Moving only one of them would set title and buttons for a page that is not on view.
void selectTab(EmployeeForm& f, int page)
{
    f.sheet->selected = page;
    f.currentPage = page;
}

// After a move to a page: its title, and which of Back, Next and Finish the page allows.
void pageButtons(EmployeeForm& f)
{
    // Reads currentPage, so selectTab must have run before. Pages count from 1 and tabNames from
    // 0, hence the - 1 below.
    Window& win = f.w.window();
    f.TABTITLE = f.tabNames[f.currentPage - 1];
    win.control("?OK").disable(f.currentPage != tabCount);
    win.control("?BACK").disable(f.currentPage == 1);
    win.control("?NEXT").disable(f.currentPage == tabCount);
}

// The state entries whose code must be set up on the State tab, each with the entry the focus reaches
// after it.
struct SetUpCheck {
    CodeEntry entry;
    // The control whose acceptance is checked. The control that the focus enters next is not held
    // here but in `repeats`.
    const char* use;
    Str<2> PREMP::*state;
};
const SetUpCheck stateChecks[] = {
    {WCompStateEntry, "?PRE:WCOMPSTATE", &PREMP::WCompState},
    {LBStateEntry, "?PRE:LBSTATE", &PREMP::LBState},
    {UnempStateEntry, "?PRE:UNEMPSTATE", &PREMP::UnempState},
};

// Entering the control `entering` while `flagged` is marked as rejected sends the focus back to
// `flaggedUse`. The two `flagged` fields must name the same entry, or the message and the focus
// would disagree.
struct Repeat {
    const char* entering;
    CodeEntry flagged;
    const char* flaggedUse;
};
const Repeat repeats[] = {
    {"?PRE:LBSTATE", WCompStateEntry, "?PRE:WCOMPSTATE"},
    {"?PRE:UNEMPSTATE", LBStateEntry, "?PRE:LBSTATE"},
    {"?PRE:DEFAULTLOCALITY1", UnempStateEntry, "?PRE:UNEMPSTATE"},
    {"?PRE:DEFAULTLOCALITY2", Locality1Entry, "?PRE:DEFAULTLOCALITY1"},
    {"?PRE:RATE4", Locality2Entry, "?PRE:DEFAULTLOCALITY2"},
};

// Reads the code from the record when the refusal is repeated, so the message names what the field
// holds at that moment.
std::string flaggedCode(const PREMP& PRE, CodeEntry e)
{
    switch (e) {
    case WCompStateEntry: return PRE.WCompState.str();
    case LBStateEntry: return PRE.LBState.str();
    case UnempStateEntry: return PRE.UnempState.str();
    case Locality1Entry: return PRE.DefaultLocality1.str();
    case Locality2Entry: return PRE.DefaultLocality2.str();
    default: return PRE.TaxState.str();
    }
}

} // namespace

std::string stateNotSetUpText(std::string_view state)
{
    return "The state entered (" + std::string(state) + ") has not been set up for this employee.  To use this "
           "state, you must first add the state to the State Tab for this employee.";
}

std::string localityNotSetUpText(std::string_view locality)
{
    return "The locality entered (" + clip(locality) + ") has not been set up for this employee.  To use this "
           "state, you must first add the state to the State Tab for this employee.";
}

// Switching either way goes back to page 1, which is why Back can be disabled and Next enabled
// without looking at the page. With the wizard on, Finish starts disabled and pageButtons opens it
// on the last page; with it off, OK is enabled at once.
void SetEntryWizardMode(EmployeeForm& f)
{
    Window& win = f.w.window();
    const bool on = f.ENTRYWIZARD != 0;
    selectTab(f, 1);
    f.sheet->wizard = on;
    for (const char* use : {"?TABTITLEPANEL", "?TABTITLE", "?BACK", "?NEXT", "?REQUIREDFIELDLEGEND",
                            "?REQUIREDFIELD1", "?REQUIREDFIELD2"})
        win.control(use).hide(!on);
    auto& ok = win.control("?OK");
    ok.text = on ? "&Finish" : "&OK";
    ok.disable(on);
    f.TABTITLE = on ? f.tabNames[0] : std::string();
    win.control("?BACK").disable(on);
    win.control("?NEXT").enable();
}

// The direction must be 1 or -1; with 0 the loop would never leave a hidden page. From page 3 with
// page 4 hidden, a step of 1 tries 4, skips it and lands on 5.
void wizardStep(EmployeeForm& f, int direction)
{
    int page = f.currentPage + direction;
    while (page >= 1 && page <= tabCount && !tabShown(f, page))
        page += direction;
    // No shown page is left that way. The form stays where it is and only the button pressed is
    // disabled, which covers hidden pages at either end that pageButtons does not look at.
    if (page < 1 || page > tabCount) {
        f.w.window().control(direction < 0 ? "?BACK" : "?NEXT").disable();
        return;
    }
    selectTab(f, page);
    pageButtons(f);
}

void showWizardPage(EmployeeForm& f, int page)
{
    // Outside the wizard only the sheet moves. Title, buttons and currentPage belong to the
    // wizard, and SetEntryWizardMode sets them afresh when it is turned on.
    if (!f.ENTRYWIZARD) {
        f.sheet->selected = page;
        return;
    }
    selectTab(f, page);
    pageButtons(f);
}

// A preferred name replaces both first name and middle initial. First "Robert", middle "Lee", last
// "Smith" and suffix "Jr" give "Robert L. Smith, Jr"; with "Bob" as preferred name the result is
// "Bob Smith, Jr".
std::string BuildDisplayName(const PREMP& e)
{
    std::string name;
    if (!e.PreferredName.view().empty())
        name = e.PreferredName.str() + " " + e.LastName.str();
    else if (auto m = e.Middle.view(); !m.empty())
        name = e.FirstName.str() + " " + sub(trim(m), 1, 1) + ". " + e.LastName.str();
    else
        name = e.FirstName.str() + " " + e.LastName.str();
    if (!e.Suffix.view().empty())
        name += ", " + e.Suffix.str();
    return name;
}

void RebuildDisplayName(EmployeeForm& f)
{
    // FullName is set first because the caption is built from the field, not from the string just
    // made.
    f.PRE.FullName = BuildDisplayName(f.PRE);
    f.w.window().caption = std::string(f.request == ChangeRecord ? "Changing an Employee  (" : "Adding an Employee  (") +
                           f.PRE.FullName.str() + ")";
}

void ShowClassificationColour(EmployeeForm& f)
{
    auto& c = f.w.window().control("?PRE:CLASSIFICATION");
    forEachRow(f.s, DPL::KEYFIELDNAME, "PRE Classification", [&](const DROPLIST& d) {
        // Colour 0 counts as no colour, so a matching row without one never sets the background.
        if (d.STRINGVAL == f.PRE.Classification.view() && d.COLOR != 0)
            c.colours.background = d.COLOR;
    });
}

// Shrinks a picture to fit 134 by 156 with its proportions kept, and centres it on the point (392,
// 127). Smaller pictures are not enlarged. An 800 by 600 picture first becomes 208 by 156, then
// 134 by 100.5, rounded to 134 by 101, and is placed at (325, 77).
Rect FitEmployeePhoto(int width, int height)
{
    double w = width, h = height;
    if (h > 156) {
        w = w * 156 / h;
        h = 156;
    }
    // Must test the width as already scaled by the height step. Both divisions run only for a size
    // above its limit, so a zero size never divides.
    if (w > 134) {
        h = h * 134 / w;
        w = 134;
    }
    const int iw = static_cast<int>(std::lround(w)), ih = static_cast<int>(std::lround(h));
    return {392 - iw / 2, 127 - ih / 2, iw, ih};
}

void weighTabCaptions(EmployeeForm& f)
{
    // Number 0 means that there is no employee number yet, so the lookups are skipped and the
    // captions stay at normal weight. The tabs count from 0 here: tabs[6] is page 7.
    const UShort id = f.PRE.EmployeeID;
    f.tabs[6]->weight = id != 0 && exists(f.s, EXP::KEYEMPLOYEEID, id) ? 700 : 400;
    f.tabs[7]->weight =
        id != 0 && (exists(f.s, NOTE::KEYEMPLOYEEID, ULong(id)) || exists(f.s, PREP::KEYEMPLOYEEID, id)) ? 700 : 400;
    f.tabs[8]->weight = id != 0 && exists(f.s, PREH::KEYEMPLOYEEID, id) ? 700 : 400;
    f.tabs[9]->weight = id != 0 && exists(f.s, IMG::KEYTYPENUMERICID, "PREmp", Long(id)) ? 700 : 400;
}

void addFieldEvents(EmployeeForm& f)
{
    FormWindow& w = f.w;
    Session& s = f.s;
    for (const char* use : {"?PRE:FIRSTNAME", "?PRE:MIDDLE", "?PRE:LASTNAME", "?PRE:SUFFIX", "?PRE:PREFERREDNAME"})
        w.after(EventKind::Accepted, use, [&f](const UiEvent&) {
            RebuildDisplayName(f);
            return Proceed;
        });
    // Bound to two events, so that the stored status follows the list as soon as the selection
    // moves. Any text but "Married" stores 0.
    auto marital = [&f](const UiEvent&) {
        f.PRE.MaritalStatus = f.MARITALSTATUS == "Married" ? 1 : 0;
        return Proceed;
    };
    w.after(EventKind::Accepted, "?MARITALSTATUS", marital);
    w.after(EventKind::NewSelection, "?MARITALSTATUS", marital);
    w.after(EventKind::Accepted, "?ENTRYWIZARD", [&f](const UiEvent&) {
        SetEntryWizardMode(f);
        return Proceed;
    });
    w.after(EventKind::Accepted, "?PRE:CLASSIFICATION", [&f](const UiEvent&) {
        ShowClassificationColour(f);
        return Proceed;
    });
    w.after(EventKind::Accepted, "?PHOTOFILE", [&f](const UiEvent&) {
        f.photoChanged = true;
        return Proceed;
    });

    // A state that the employee has no state row for is refused, also on OK, so that it is never saved.
    for (auto& c : stateChecks)
        w.onAccepted(c.use, [&f, &c] {
            const auto& code = f.PRE.*c.state;
            if (code.view().empty())
                return Proceed;
            // The row is looked up under this employee's number and the code together, so a state
            // set up for someone else does not count.
            if (exists(f.s, PRES::KEYEMPLOYEESTATE, f.PRE.EmployeeID, code)) {
                f.rejected[c.entry] = false;
                return Proceed;
            }
            if (f.s.AUDIBLEBEEPS)
                f.s.ui().beep();
            const std::string text = c.entry == UnempStateEntry
                ? "The State Entered (" + code.str() + ") has not been set up for this employee.  To use this state, "
                  "you must first add the state to the State Tab for this employee."
                : stateNotSetUpText(code.str());
            message(f.s, text, "Invalid State ID", Icon::Exclamation);
            // Read by the `repeats` handlers when the focus reaches the next entry; a later
            // accepted code that is found clears it again.
            f.rejected[c.entry] = true;
            return Refuse;
        });

    // Likewise a locality the employee has no locality row for.
    for (auto [entry, use, field] : {std::tuple{Locality1Entry, "?PRE:DEFAULTLOCALITY1", &PREMP::DefaultLocality1},
                                     std::tuple{Locality2Entry, "?PRE:DEFAULTLOCALITY2", &PREMP::DefaultLocality2}})
        w.onAccepted(use, [&f, entry, field] {
            const auto& code = f.PRE.*field;
            if (code.view().empty())
                return Proceed;
            if (exists(f.s, PREL::KEYEMPLOYEELOCALITY, f.PRE.EmployeeID, code)) {
                f.rejected[entry] = false;
                return Proceed;
            }
            if (f.s.AUDIBLEBEEPS)
                f.s.ui().beep();
            message(f.s,
                    "The locality entered (" + clip(code.view()) + ") has not been set up for this employee.  To use "
                    "this locality, you must first add the locality to the Locality Tab for this employee.",
                    "Invalid Locality ID", Icon::Exclamation);
            f.rejected[entry] = true;
            return Refuse;
        });

    // Moving on from a refused entry repeats its refusal and goes back to it.
    for (auto& r : repeats)
        w.before(EventKind::Selected, r.entering, [&f, &r, &s](const UiEvent&) {
            // The locality picker is handed the withholding state as a value, never as a filter to run.
            if (std::string_view(r.entering) == "?PRE:DEFAULTLOCALITY2")
                s.REPORTFILTER = hasControlCharacters(f.PRE.TaxState.view()) ? std::string() : f.PRE.TaxState.str();
            if (!f.rejected[r.flagged])
                return Proceed;
            if (s.AUDIBLEBEEPS)
                s.ui().beep();
            const std::string code = flaggedCode(f.PRE, r.flagged);
            const bool locality = r.flagged == Locality1Entry || r.flagged == Locality2Entry;
            message(s, locality ? localityNotSetUpText(code) : stateNotSetUpText(code), "Invalid State ID",
                    Icon::None);
            f.w.window().select(r.flaggedUse);
            return Refuse;
        });
    // Tab captions follow the records the tabs hold, at every reset but during the OK pass.
    w.after(EventKind::Accepted, "", [&f](const UiEvent&) {
        if (!f.w.inOkPass())
            weighTabCaptions(f);
        return Proceed;
    });
    // The same field name that ShowClassificationColour searches by, so list and colour come from
    // the same set of rows.
    w.before(EventKind::Selected, "?PRE:CLASSIFICATION", [&s](const UiEvent&) {
        s.REPORTFILTER = "PRE Classification";
        return Proceed;
    });
}

} // namespace tespr
