// Saved report definitions: the one browse, form and dispatcher frame that every report family's
// definitions (rows of PRLIMITS or of GLLIMITS, their lists in LIMLIST, favourites in MEMLIMIT) run on. A
// family's own file holds only its family text, the file it lives in, the fields it uses and what they
// mean there, its defaults and its dispatch.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <type_traits>
#include <variant>
#include <vector>

#include "core/library/Library.h"
#include "platform/data/Records.h"
#include "platform/report/Frame.h"
#include "platform/runtime/Str.h"
#include "platform/runtime/Strings.h"
#include "platform/window/CodeLookup.h"
#include "platform/window/Form.h"
#include "suite/tesdata/JCHEADER.h"

namespace tespr {

struct PRLIMITS;
struct GLLIMITS;
struct PREMP;
struct PRTRANS;

// The files saved definitions live in: the payroll reports' PRLIMITS, and the ledger's GLLIMITS, where
// the check register keeps its definitions.
enum class DefinitionFile { PRLimits, GLLimits };
// The owner kind of a file's definitions in LIMLIST and MEMLIMIT: "PRLimits" or "GLLimits".
std::string_view ownerKind(DefinitionFile file);

// One family of saved definitions, as its own file declares it.
struct DefinitionFamily {
    DefinitionFile file = DefinitionFile::PRLimits;
    std::string report;             // PRLIM:Report: the rows the family's browse shows ("Earnings Detail")
    // Further kinds the family's browse lists beside `report`, all in title order (PRLIMITS families
    // only); the family's form then picks the window by the row's kind.
    std::vector<std::string> alsoLists;
    std::string favouritesName;     // ML:ReportName of its favourites ("P/R Earnings Detail Report")
    std::string browseProcedure;    // "BrowseEarningsDetailLimits"
    std::string browseCaption;      // "Earnings Detail Report"
    std::string help;               // the browse's help page
    std::string formProcedure;      // "UpdateEarningsDetailLimits"
    std::string formCaption;        // the form's window caption
    std::string adding, changing;   // "Adding an Earnings Detail Report", "Changing an Earnings Detail Report"
    std::string formHelp;
    // How the chosen definition's id goes to the printing procedure: in DECIMALVARIABLE (the earnings
    // family), or as text in REPORTFILTER (the others).
    enum class HandOver { DecimalVariable, ReportFilter } handOver = HandOver::ReportFilter;
    // The procedure-table name of the family's dispatcher, or of its report when it has none.
    std::string print;
    // The family's form, run by the browse with the request in GLOBALREQUEST.
    Procedure form;
    // The family's defaults on a new definition and on "Load Defaults": set on a cleared row of the
    // family's file that already carries the family text, the owner and (for Load Defaults) the title and id.
    std::variant<std::function<void(PRLIMITS&)>, std::function<void(GLLIMITS&)>> defaults;
    // The browse's "Duplicate" and "Add to Favorite Reports" buttons; a family without them hides them.
    bool duplicates = true;
    bool favourites = true;
    // The form's "Load Defaults" and "Save and Print"; a family without them hides them.
    bool formLoadDefaults = true;
    bool formSaveAndPrint = true;
    // A duplicate gets copies of the definition's lists; without, it starts with none.
    bool duplicatesLists = true;
    // "Load Defaults" leaves the definition's lists as they are (a family whose lists are not limits).
    bool defaultsKeepLists = false;
    // The browse's Close answers "completed" unless the browse was opened to pick; else always "cancelled".
    bool closeCompletes = false;
    // With OPENMAX set, a browse whose list holds more than 16 rows opens at the height MAXHEIGHT.
    bool fullHeight = false;
    // The icons of the windows' notices (locked, already a favourite, nothing to print) and of the
    // "Load Defaults" question.
    Icon notices = Icon::Exclamation;
    Icon confirms = Icon::Question;
    // The uses of the frame's own controls in the family's windows.
    struct Uses {
        std::string title = "?PRLIM:ReportTitle", owner = "?PRLIM:USERID", lock = "?PRLIM:LOCKED";
        std::string loadDefaults = "?LoadDefaults", saveAndPrint = "?SaveAndPrint";
        std::string locator = "?Locator", favourite = "?Memorize", duplicate = "?Duplicate", print = "?Print";
    } uses;
    // A family whose adding and changing need something outside the library asks here first; false (after
    // telling the user) refuses the action.
    std::function<bool(Session&)> mayEdit;
    // Further buttons of the family's browse; the list is refreshed after each.
    struct Button {
        std::string use, text;
        Procedure action;
    };
    std::vector<Button> buttons;
    // Key chords of the family's browse that run a procedure of the family's (Shift+F6: a repair walk)
    // while the browse waits; the browse goes on unchanged afterwards.
    struct Chord {
        Key key;
        Modifiers modifiers;
        Procedure action;
    };
    std::vector<Chord> chords;
};

// The quarter that ended last before `today` (January to March: the fourth quarter of the year before): the
// quarter a new quarter-end definition reports, and the year a federal return opened on no definition files.
struct QuarterOfYear {
    int year = 0;
    int quarter = 0;
};
QuarterOfYear lastEndedQuarter(Date today);

// The print-preview switch of the data library (GLO:PRINTPREVIEW): 0 sends the next report straight to
// the printer; the browse and form set it back to 1 after each print.
struct DefinitionPrinting {
    int PRINTPREVIEW = 1;
};
DefinitionPrinting& definitionPrinting(Session& s);
// A right click on a print button offers "&Preview the Report to Screen" (prints as PRINTPREVIEW says),
// "Print Report Directly to Default Printer" (this print goes straight to the printer) and Cancel.
void printChoiceOnRightClick(WindowManager& w, const std::string& button, std::function<void()> print);
// The suite's date keys in a date field of a form setup: each edits the date in place through EDITDATE (a day
// on, back, this week's start ...); F2 stays the calendar button's.
void dateKeys(WindowManager& w, const std::string& use, Date& date);

// The owner kind of every PRLIMITS definition's lists and favourites.
inline constexpr std::string_view kLimitFile = "PRLimits";

// Whether the definition is locked by a user other than the session's: only its owner may change it.
bool lockedByOther(Session& s, const PRLIMITS& definition);
bool lockedByOther(Session& s, const GLLIMITS& definition);
// The same, as the stored row of the file with this id is now (another clerk may have locked it since it
// was read).
bool storedLockedByOther(Session& s, DefinitionFile file, std::uint32_t limitId, std::string* owner = nullptr);

// The family's browse of definitions: add, change, delete (refused for another user's lock), duplicate,
// favourites and print; GLOBALREPORTLIMIT (not 0) shows one definition alone.
void BrowseDefinitions(Session& s, const DefinitionFamily& family);

// The list editors of saved definitions (entered in the procedure table as the suite's "UPDATELIMLIST@F"
// and "BROWSELIMLISTUD@F"): one list of the definition in the PRLIMITS buffer (owner kind JOBFIELD, list
// kind REPORTFILTER), and its selections on user-defined fields (definition id DECIMALVARIABLE, kind
// REPORTFILTER).
void UPDATELIMLIST(Session& s);
void BROWSELIMLISTUD(Session& s);
class ExportTable;
void registerDefinitionProcedures(ExportTable& table);

// Hands the definition in the buffer of the family's file to the family's printing procedure and runs
// it; the print-preview switch is 1 again afterwards.
void printDefinition(Session& s, const DefinitionFamily& family);

// A dispatcher's common steps: PDFFILENAME = DATAPATH's folder + `pdfName`, the e-mail request cleared.
void prepareDispatch(Session& s, std::string_view pdfName);

// A copy of the definition of the file with this id: a new id, "Copy of " + title, the session's user as
// owner, today, unlocked, and (with `lists`) copies of all its lists. Nothing is copied when the new row
// could not be added (the user is told). Answers the new id, or 0.
std::uint32_t duplicateDefinition(Session& s, std::uint32_t limitId, DefinitionFile file = DefinitionFile::PRLimits,
                                  bool lists = true);
// Adds the definition in the buffer of the family's file to the session user's favourites, unless it is
// there already.
void addFavourite(Session& s, const DefinitionFamily& family);

// What the reports test against a definition's "List" selections.
bool inDefinitionList(Session& s, std::uint32_t limitId, std::string_view listName, long number);
bool inDefinitionList(Session& s, std::uint32_t limitId, std::string_view listName, std::string_view text);
// Whether a value passes a selector: 0 All, 1 Range (both ends included), 2 List.
bool selectorPasses(Session& s, std::uint32_t limitId, int selector, std::string_view listName, long value,
                    long from, long to);
bool selectorPasses(Session& s, std::uint32_t limitId, int selector, std::string_view listName,
                    std::string_view value, std::string_view from, std::string_view to);

// Executive payroll in the reports of saved definitions: a user without EXECPR gets no executive's rows,
// and the reports that print parameter lines then carry this line among them.
inline constexpr std::string_view kExecutivesExcluded = "Executive Payroll Records Excluded";
bool executivesExcluded(Session& s);

// The suite's USERDEFTEST: whether the record in the buffer of the kind's file (the employee in PREMP for
// "PREmpUD", the job in JCHEADER for "JCHeaderUD") passes the definition's selections on its user-defined
// fields: for every field the definition selects, the record's field equals one of the values selected
// for it, letter case and trailing blanks aside. A definition without such selections passes every record.
bool USERDEFTEST(Session& s, std::string_view kind, std::uint32_t limitId, std::string_view ownerKind = kLimitFile);
// Whether a PRLIMITS definition has selections on user-defined fields of the kind.
bool hasUserDefinedSelections(Session& s, std::uint32_t limitId, std::string_view kind = "PREmpUD");
// The parameter lines of a PRLIMITS definition's selections on employee fields, one per selection in list
// order: "Employee User Defined: " + the field's prompt (USERDEF of "PREmp") + " = " + the value; a field
// number outside 1 to 15 leaves the bare "Employee User Defined:".
std::vector<std::string> userDefinedLimitLines(Session& s, std::uint32_t limitId);

// The form of one definition, on the buffer of the family's file. The family's form file builds its
// controls on it between construction and run(): the title, owner and lock, the buttons "Load Defaults"
// and "Save and &Print" and the selector logic are the frame's.
class DefinitionForm : public FormWindow {
public:
    DefinitionForm(Session& s, const DefinitionFamily& family);
    ~DefinitionForm() override;

    // A selector of three radios, All (0), Range (1) and List (2): Range enables `rangeControls`, List
    // the "Edit List" button (which edits the list `listName` of the definition); All disables both. A
    // family whose selector hides rather than disables says so with `hides`.
    Control& selector(std::string use, std::uint8_t& var, std::string listName, std::vector<std::string> rangeControls,
                      std::string editListText = "Edit List", bool hides = false);
    // A switch check box ("Select Dates:") that enables or disables its controls.
    Control& switchBox(std::string use, std::string text, std::uint8_t& var, std::vector<std::string> controls);
    // A button that edits the list `listName` of the definition.
    Control& listButton(std::string use, std::string text, std::string listName);
    // The "User Defined" button: the definition's selections on user-defined fields of `kind` ("PREmpUD").
    Control& userDefinedButton(std::string kind = "PREmpUD");
    // The family's own work at OK, after the definition's MODIFYDATE = today.
    void completions(std::function<void()> h) { completions_.push_back(std::move(h)); }
    // The family's own checks and work before its definition is written, at OK and by "Save and &Print"
    // alike: Refuse leaves the definition unwritten (and unprinted). Never run on another user's lock.
    void beforeWrite(std::function<Reply()> h) { beforeWrite_.push_back(std::move(h)); }
    // The family's own rows, written once its definition is: after OK's save, and after "Save and &Print"
    // wrote the definition, before it prints.
    void afterWrite(std::function<void()> h) { afterWrite_.push_back(std::move(h)); }
    // Shows, enables or hides controls after the stored values (at opening, after Load Defaults).
    void onApply(std::function<void()> h) { applies_.push_back(std::move(h)); }
    // The family's own defaults that need the session (today's date), set after "Load Defaults" cleared
    // the row and before the controls are shown again.
    void onLoadDefaults(std::function<void()> h) { loadsDefaults_.push_back(std::move(h)); }
    // Runs a picker of the procedure table to pick a row; true only when a row was picked (its buffer is
    // not read after a Cancel, whatever it still holds).
    bool pick(const std::string& picker);
    // A range end (prompt and entry) looked up in its file by `key`: a blank end is accepted, one not on
    // file opens the picker at the typed code and takes the code picked. A job end may also be typed by
    // part of the job's name: once accepted, a text that is no job's id becomes the id of the job the
    // name search finds (a picker when several match); a search that finds none, or a picker left
    // without a choice, keeps the cursor in the field.
    template <class R, std::size_t N>
    void rangeEnd(const char* promptText, const std::string& use, Str<N>& field, Str<N> R::*code, KeyRef<R> key,
                  const char* picker)
    {
        prompt(promptText);
        entry(use, field, "@s" + std::to_string(N));
        if constexpr (std::is_same_v<R, JCHEADER>)
            onAccepted(use, [this, use, &field] {
                std::string job;
                if (!jobFromName(use, field.view(), job))
                    return Refuse;
                if (!job.empty())
                    field = job;
                return Proceed;
            }, false);
        lookup(pickerLookup(
            use,
            [&field, code, picker](Session& x) {
                x.buffer<R>().*code = field;
                callProcedure(x, picker);
            },
            [&field, key](Session& x) { return clip(field.view()).empty() || exists(x, key, field); },
            [&field, code](Session& x) { field = x.buffer<R>().*code; }));
    }

    // The LIMLIST rows "Load Defaults" replaced, deleted once the definition is saved.
    const std::set<std::int32_t>& listsToDelete() const { return listsToDelete_; }
    bool locked() const { return lockedAtOpen_; }

    bool init() override;

    // What the form does with a row of the family's file.
    struct Row;

private:
    void applyAll();
    void loadDefaults();
    void saveAndPrint();
    void editList(const std::string& listName);
    void editUserDefined(const std::string& kind);
    Reply checkLock();
    // False when the typed job's name found no job; `job` is the id to take, empty for a blank text.
    bool jobFromName(const std::string& use, std::string_view typed, std::string& job);
    void deleteReplacedLists();

    const DefinitionFamily& family_;
    std::unique_ptr<Row> row_;
    std::vector<std::function<void()>> completions_, applies_, afterWrite_, loadsDefaults_;
    std::vector<std::function<Reply()>> beforeWrite_;
    std::set<std::int32_t> listsToDelete_;
    bool lockedAtOpen_ = false;
};

// ---- The reports of one saved definition ----

// The id of the PRLIMITS definition to print, as REPORTFILTER holds it (0 when it holds no number).
std::uint32_t wantedDefinition(Session& s);
// A report's run on the frame for the definition REPORTFILTER names: the frame reads the saved definitions
// in id order and `work` runs once, with that definition in the PRLIMITS buffer.
report::FrameResult runDefinition(Session& s, report::Report& r, report::FrameOptions options,
                                  const std::function<void(report::ReportFrame&)>& work);
// A list parameter line that reaches 100 characters ends before the first blank at positions 90 to 100,
// followed by "..."; without such a blank it stays as it is (`keepWhole`) or is cut at 100 characters.
std::string cutListLine(std::string line, bool keepWhole);

// ---- What every family's reports apply to the posted pay they select ----

// The executive right and the user-defined selections: executivesExcluded and USERDEFTEST above.

// The posted check whose fields a report's selections test for `t`: for the reversal of a void, the
// voided check it turns round, so that a selection keeps or leaves out both and together they add nothing
// to a total; for every other check `t` itself.
PRTRANS selectionCheck(Session& s, const PRTRANS& t);

// An employee as a form's range of names shows him: last name, ", ", first name, " ", middle name.
std::string employeeRangeName(const PREMP& e);

// A form's employee range, by number (PRLIMITS EMPLOYEEFROM/TO) and by name (NameFrom/NameTo), each in a
// group of its own that the print order shows ("N", by number), the ends only for a range.
class EmployeeRange {
public:
    EmployeeRange(DefinitionForm& f, PRLIMITS& limits) : f_(f), limits_(limits) {}
    // The "Employees" group: each end's number and its picker. With `showsName` a number taken sets the
    // end's name too, so that the report's parameter line names the employees the range holds.
    void numbers(bool showsName);
    // The "Employee Names" group: a name's picker ("..." or F2) opens on the employee of its end's
    // number, and an employee picked sets both. An empty "To" entered (by number or name, or its picker)
    // takes the "From" employee.
    void names();
    // Shows the groups and the ends after the stored values; both groups made.
    void apply();

private:
    DefinitionForm& f_;
    PRLIMITS& limits_;
    Control* numbers_ = nullptr;
    Control* names_ = nullptr;
};

// The colour box beside a form's "Readability Bars" (?COLORBOX) and its region (?COLORREGION): a click asks
// the colour dialog; a colour below 1 shows no fill. Answers the box's repaint, for the form's opening.
std::function<void()> barColourBox(DefinitionForm& f, Long& barColour);

} // namespace tespr
