// The employee form: one employee over ten tabs, added, changed, viewed or deleted. This file builds the
// window and prepares it; the field events, the descriptions and the save live beside it.
#include <filesystem>
#include <utility>

#include "core/library/Library.h"
#include "employees/master/EmployeeAudit.h"
#include "employees/master/EmployeeForm.h"
#include "platform/session/Session.h"
#include "setup/paytables/PayTables.h"
#include "employees/master/Employees.h"
#include "platform/window/FileSource.h"
#include "platform/runtime/IniFile.h"
#include "platform/runtime/Strings.h"
#include "platform/secrets/Secrets.h"
#include "platform/window/CodeLookup.h"
#include "platform/window/CodeTable.h"
#include "platform/window/DetailList.h"
#include "platform/window/FieldCase.h"
#include "suite/pickers/Pickers.h"
#include "suite/tesdata/DROPLIST.h"
#include "suite/tesdata/GLFISCAL.h"
#include "suite/tesdata/IMAGES.h"
#include "suite/tesdata/JCHEADER.h"
#include "suite/tesdata/PRBCRAFT.h"
#include "suite/tesdata/PRCERT.h"
#include "suite/tesdata/PREMPD.h"
#include "suite/tesdata/PREMPS.h"
#include "suite/tesdata/PRLIAB.h"
#include "suite/tesdata/PRLOCAL.h"
#include "suite/tesdata/PRPRIORS.h"
#include "suite/tesdata/PRPAYPAK.h"
#include "suite/tesdata/PRSHIFT.h"
#include "suite/tesdata/PRSTATE.h"
#include "suite/tesdata/PRTAXTBL.h"
#include "suite/tesdata/PRUNTABL.h"
#include "suite/tesdata/PRWC.h"
#include "suite/tesdata/PayrollGlobals.h"
#include "suite/tesdata/SYSTEMS.h"
#include "suite/tesdata/USERDEF.h"
#include "suite/tesdata/USERFILE.h"
#include "suite/tesmisc/Tesmisc.h"

namespace tespr {

// The values live in a session slot, so each session has its own set, and the form binds its year
// texts straight to CURRENTYEAR in it.
EmployeeModule& employeeModule(Session& s) { return s.slot<EmployeeModule>(); }
EmployeeSettings& employeeSettings(Session& s) { return s.slot<EmployeeSettings>(); }

// Asks whether a procedure can be called and tells the clerk when it can't, so a caller only has
// to stop on false. Use procedureExists directly where a missing procedure should pass in silence,
// as the FillBankList call in UpdatePREmp does.
bool haveProcedure(Session& s, std::string_view name)
{
    if (procedureExists(s, name))
        return true;
    // The lookup above uses the whole name; only the message drops the part from "@" on.
    // "UPDATEDIRECTDEPOSIT@F" is told as "UPDATEDIRECTDEPOSIT", and a name without "@" is shown as
    // it is.
    std::string shown(name);
    if (auto at = shown.find('@'); at != std::string::npos)
        shown.erase(at);
    message(s, "This feature is not available: " + shown + " is not installed.", "Feature Not Available",
            Icon::Exclamation);
    return false;
}

// Wraps a procedure name so that it is looked up at the moment of the call, not when the window is
// built. A form can therefore offer a button or picker for a procedure that isn't installed:
// pressing it gives the message of haveProcedure and calls nothing.
Procedure guardedProcedure(std::string name)
{
    // The name is moved into the closure, so the returned Procedure doesn't depend on the caller's
    // string staying alive.
    return [name = std::move(name)](Session& s) {
        if (haveProcedure(s, name))
            callProcedure(s, name);
    };
}

// Adds up this year's unemployment wages over the states of the employee and puts the total both
// in the form's buffer and in the stored row. With 7000.00 in one state and 1500.50 in another,
// YTDSUTA becomes 8500.50. An employee without state rows gets zero.
void recalculateYtdSuta(EmployeeForm& f)
{
    Session& s = f.s;
    // This is the calendar year of today's date, not the module's CURRENTYEAR, which follows the
    // fiscal period. When the clerk works in a period of another year, the lists and this total
    // refer to different years.
    const int year = s.clock().today().year();
    Decimal sum;
    forEachRow(s, PRES::KEYEMPLOYEEID, f.PRE.EmployeeID, [&](const PREMPS& state) {
        Alias<PRPRIORS> y(s);
        y.EmployeeID = state.EmployeeID;
        y.StateID = state.StateID;
        y.EarningsYear = UShort(year);
        // A state with no row for the year adds nothing; the walk goes on with the next state.
        if (get(y, PRPS::KEYEMPLOYEESTATEYEAR) == err::None)
            sum = sum + y.YTDUnemploymentWagesUser;
    });
    // The open buffer gets the total first, so that a later OK writes the same figure rather than
    // the one loaded when the form opened. Without a record source the work ends here and nothing
    // is stored.
    f.PRE.YTDSUTA = sum;
    if (!f.record)
        return;
    // Only the unemployment wages of the stored row, behind the open form.
    if (const int rc = f.record->storeBehind([&sum](PREMP& row) { row.YTDSUTA = sum; }, std::chrono::seconds(1));
        rc != err::None)
        message(s, "Write ERROR(" + std::to_string(rc) + ") during update of PRE:YTDSUTA at PUT(PREmp).", "",
                Icon::Exclamation);
}

namespace {

// The position in this list is the tab's number everywhere: the window builder fills f.tabs by it,
// the layouts hide and rename tabs by it, and the user's EmployeeTabs rights are read by it.
// Moving an entry means changing all of those. The "&" marks the shortcut letter, at most one to a
// caption, as the stripping of tabNames removes only the first.
constexpr const char* tabCaptions[tabCount] = {
    "&General", "&Personal", "&Rates", "&Deductions/Fringes", "&Federal", "&State/Local", "&Documents/User",
    "&Notes/Dependents", "&History", "&Attachments"};

// The drop list works on these texts through LOC_EEOCATEGORY, while the record keeps EEOCategory.
// The opening step turns the stored value into text with eeoCategoryText, so a change of wording
// here has to be matched there.
const std::vector<std::string> eeoChoices = {
    "None", "Executive/Senior Level Official or Manager", "First/Mid-Level Official or Manager", "Professional",
    "Technician", "Sales Worker", "Administrative Support Worker", "Craft Worker", "Operative", "Laborer or Helper",
    "Service Worker"};
// As with the EEO list, the field behind the drop list is a working text, LOC_ETHNICCODE, filled
// on opening by ethnicityText from the record's EthnicCode.
const std::vector<std::string> ethnicChoices = {
    "American Indian or Alaska Native", "Asian", "Black or African American",
    "Native Hawaiian or Other Pacific Islander", "White", "Hispanic or Latino", "Two or More Races", "Other"};

// The entries whose letter case the user chooses, with the keys their choice is kept under.
const std::pair<const char*, const char*> casedEntries[] = {
    {"?PRE:EXTERNALID", "PRE:ExternalID"}, {"?PRE:FIRSTNAME", "PRE:FirstName"}, {"?PRE:MIDDLE", "PRE:Middle"},
    {"?PRE:LASTNAME", "PRE:LastName"}, {"?PRE:PREFERREDNAME", "PreferredName"}, {"?PRE:ADDRESS1", "PRE:Address1"},
    {"?PRE:ADDRESS2", "PRE:Address2"}, {"?PRE:CITY", "PRE:City"}, {"?PRE:CLASSIFICATION", "PRE:Classification"}};

// Finds the settings file in the folder named by INIPATH, or in the session's current folder when
// that is empty. The form reads the wizard's state through it on opening and writes it back on
// closing, so both must go through this one function.
std::filesystem::path suiteSettingsFile(Session& s)
{
    const std::string& folder = suiteSettings(s).INIPATH;
    return (folder.empty() ? s.currentFolder : std::filesystem::path(folder)) / "ZWSetup.ini";
}

// A lookup of a code field through a picker in the procedure table, whose row is found by `key`.
template <class R, class F>
Lookup tableLookup(F& field, F R::*code, KeyRef<R> key, const char* picker, std::string describeInto = {},
                   std::function<std::string()> describe = {})
{
    // The picker is guarded, so a missing one gives a message instead of a failed call. Only the
    // shift and pay package lookups pass a description target and a function to fill it; for the
    // others both stay empty.
    return codeLookup(field, code, key, guardedProcedure(picker),
                      {.describeInto = std::move(describeInto), .describe = std::move(describe)});
}

// A form window whose OK goes through the employee save. It exists to put saveEmployee around the
// ordinary completion of FormWindow.
class EmployeeWindow : public FormWindow {
public:
    using FormWindow::FormWindow;
    // Not owned. EmployeeForm needs the window to be built first, so the pointer is set just after
    // both exist; complete() uses it unchecked, and it must be set before the window runs.
    EmployeeForm* form = nullptr;

protected:
    bool complete() override
    {
        // Requests that write no employee keep the ordinary completion.
        if (request_ != InsertRecord && request_ != ChangeRecord)
            return FormWindow::complete();
        // The ordinary completion is handed over as a function, which leaves it to saveEmployee
        // whether and when the record is really written and the window finished.
        return saveEmployee(*form, [this] { return FormWindow::complete(); });
    }
};

// Fills the defaults of a new employee. It is hooked to the window's priming, which comes before
// the opening step, so the working texts derived there (marital status, FICA tick, wage rows)
// already see these values.
void primeEmployee(Session& s, PREMP& PRE)
{
    // 52 pay periods a year means weekly pay; the clerk can change it on the Rates tab.
    PRE.PayPeriods = Decimal(52);
    PRE.FICA = 1;
    PRE.PayType = "Hourly";
    PRE.Status = 1;
    PRE.MAILINGLABEL = 1;
    PRE.EXPIRATIONWARNINGS = 1;
    PRE.MaritalStatus = 0;
    PRE.W4Year = Decimal(2019);
    Alias<PRTAXTBL> t(s);
    set(t.fileBuffer(), -1);
    // The first federal table named "Single" wins and ends the scan. If there is none, TaxTable is
    // left as it was, and the W-4 table name falls back to the word "Single" when the window
    // opens.
    while (next(t) == err::None)
        if (t.StateID == "US" && t.TableName == "Single") {
            PRE.TaxTable = t.TABLEID;
            break;
        }
}

// The USERDEF row of the employee's user fields, made when missing (not while viewing: a view writes nothing).
void ensureUserFieldPrompts(Session& s, bool view)
{
    // The row found by the file name "PREmp" holds the captions of the fifteen user fields. The
    // buffer is cleared before the key is set, so captions left by another file's row can't show
    // here when the read finds nothing.
    auto& USD = s.buffer<USERDEF>();
    clear(On<USERDEF>(s));
    USD.File = "PREmp";
    const int rc = get(s, USD::KEYFILE);
    if (rc == err::None || view)
        return;
    // Only a plain "not found" leads to adding a row. After another error the row may well exist,
    // so the error is told and nothing is written.
    if (rc != err::RecordNotFound) {
        message(s, errorText(s) + " Getting UserDef.", "", Icon::Exclamation);
        return;
    }
    // The buffer is emptied again after the failed read, so the new row starts with blank captions
    // and only its key.
    clear(On<USERDEF>(s));
    USD.File = "PREmp";
    if (add(On<USERDEF>(s)) != err::None)
        message(s, "Error Adding UserDef", "Error", Icon::Exclamation);
}

// Chooses between three pictures: the placeholder when no image row is on file, the file itself
// when it is still where the row says, and otherwise a copy taken from the attachment store. The
// image control's text holds the path to show.
void showPhotograph(EmployeeForm& f)
{
    Session& s = f.s;
    Alias<IMAGES> img(s);
    img.Type = "Employee";
    img.NUMERICID = f.PRE.EmployeeID;
    img.CAPTION = "Employee Photograph";
    auto& picture = f.w.window().control("?IMAGE1");
    // With no row the function returns before the fitting at the end, so the placeholder keeps the
    // size the window gave the control. The noPhoto flag and the emptied PhotoFile record that
    // there is nothing on file.
    if (get(img, IMG::KEYTYPENUMERICID) != err::None) {
        picture.text = "~NoEmpPhoto.BMP";
        f.noPhoto = true;
        f.PhotoFile.clear();
        return;
    }
    // PhotoFile keeps the name on file even when the file itself is gone, so the entry beside the
    // picture still shows the recorded path and not that of the extracted copy.
    f.PhotoFile = img.FILENAME.str();
    // With an error code, exists() answers false instead of throwing for a path that can't be
    // reached, such as a disconnected drive; the stored copy is then used.
    std::error_code ec;
    if (std::filesystem::exists(f.PhotoFile, ec)) {
        picture.text = f.PhotoFile;
    } else {
        // The file is gone: the copy the attachment store kept is written out and shown.
        s.buffer<IMAGES>() = img;
        // EXTRACTIMAGEFILE is given only the session, which is why the row found through the alias
        // is copied into the session's IMAGES buffer first.
        f.photoCopy.reset(EXTRACTIMAGEFILE(s));
        // An empty path means no copy could be written out, and a placeholder is shown instead.
        picture.text = f.photoCopy.path().empty() ? std::string("~noempphoto.gif") : f.photoCopy.path();
    }
    picture.at = FitEmployeePhoto(picture.at.width, picture.at.height);
}

// The rows of "Wage Information" shown for the pay type; the whole group hidden without the wage right.
void showWageRows(EmployeeForm& f)
{
    // Called on opening and again after each accepted pay type. hide() takes a condition here, so
    // the same calls also bring rows back when the type changes.
    Window& win = f.w.window();
    win.control("?GROUP3").hide(!f.wageRight);
    // "Hourly" shows the three rates, "Salary" the yearly salary and the hours per pay period.
    // "Piecework" matches neither, so both sets are hidden and the commission fields remain.
    const bool hourly = f.PRE.PayType == "Hourly", salary = f.PRE.PayType == "Salary";
    for (const char* use : {"?PRE:REGULARRATE", "?PRE:OVERTIMERATE", "?PRE:PREMIUMRATE"}) {
        // The caption is hidden with its entry under the name the prompt helper of UpdatePREmp
        // gives it, the entry's own plus ":PROMPT".
        win.control(use).hide(!hourly);
        win.control(std::string(use) + ":PROMPT").hide(!hourly);
    }
    for (const char* use : {"?PRE:YEARLYSALARY", "?PRE:HOURSPERPAYPERIOD"}) {
        win.control(use).hide(!salary);
        win.control(std::string(use) + ":PROMPT").hide(!salary);
    }
}

// Each user field has two controls on the same caption: "?USD:U3" to type in and "?USD:U3:2" to
// read. Exactly one of the two shows, depending on the "Edit Prompts" tick.
void showUserFieldPrompts(EmployeeForm& f)
{
    Window& win = f.w.window();
    for (int i = 1; i <= 15; ++i) {
        const std::string n = std::to_string(i);
        win.control("?USD:U" + n).hide(!f.EDITUSERDEFINED);
        win.control("?USD:U" + n + ":2").hide(f.EDITUSERDEFINED);
    }
}

// Turns the finished window into its Canadian form by changing captions and hiding fields that
// don't apply. Hiding leaves the fields of the record untouched, so values already on file stay
// there.
void canadianLayout(EmployeeForm& f)
{
    Window& win = f.w.window();
    win.control("?PRE:CITY:PROMPT").text = "City";
    win.control("?PRE:SSN:PROMPT").text = "Social Insurance #";
    win.control("?PRE:SSN").picture = "@p###-###-###pb";
    win.control("?PRE:TAXSTATE:PROMPT").text = "Tax Province";
    f.tabs[5]->text = "Pr&ovince";
    for (const char* use : {"?LOC:ETHNICCODE", "?PRE:WCOMPSTATE", "?PRE:LBSTATE", "?PRE:UNEMPSTATE",
                            "?PRE:DEFAULTLOCALITY1", "?PRE:DEFAULTLOCALITY2", "?PRE:STATEEXEMPT", "?PRE:WCOMP",
                            "?PRE:LIABILITY"}) {
        // The field itself must exist, so it is fetched with control(). Its prompt and lookup
        // button may not: the ethnicity list, for one, has no lookup. Those go through find(),
        // whose null answer is skipped.
        win.control(use).hide();
        if (auto* p = win.find(std::string(use) + ":PROMPT"))
            p->hide();
        if (auto* b = win.find(std::string(use) + ":Lookup"))
            b->hide();
    }
    // These controls have no prompt or lookup to hide with them. The locality override pair may
    // just have been shown by jobCostLayout, so this layout has to run after that one.
    for (const char* use : {"?PRE:NOLOCALOVERRIDE", "?PRE:NOLOCALOVERRIDE:2", "?W4BUTTON", "?LOC:FICA", "?PRE:WCEXEMPT"})
        win.control(use).hide();
    f.tabs[6]->hide();
    win.control("?CANADAGROUP").show();
}

// The job cost fields are built hidden, and this is where they are shown. The generic variant
// leaves them hidden and also loses "Piecework" from the pay types.
void jobCostLayout(EmployeeForm& f)
{
    Window& win = f.w.window();
    if (genericVariant(f.s)) {
        win.control("?PRE:PAYTYPE").choices = {"Hourly", "Salary"};
        return;
    }
    // Each entry is listed with its prompt and lookup because they were hidden one by one. A new
    // job cost field needs all its controls named here, or part of it stays out of sight.
    for (const char* use : {"?MANAGERGROUP", "?PRE:CERTIFIED", "?PRE:CERTIFIED:PROMPT", "?PRE:CERTIFIED:Lookup",
                            "?PRE:NOLOCALOVERRIDE", "?PRE:NOLOCALOVERRIDE:2", "?PRE:DEFAULTJOB",
                            "?PRE:DEFAULTJOB:PROMPT", "?PRE:DEFAULTJOB:Lookup", "?PRE:DEFAULTCOSTCODE",
                            "?PRE:DEFAULTCOSTCODE:PROMPT", "?CALLLOOKUP:DEFAULTCOSTCODE"})
        win.control(use).show();
}

} // namespace

// The year and month the lists show: those of the current fiscal period's first date, else today's.
void setCurrentYear(Session& s)
{
    // Starts from today and replaces that date only if a current period is set, its row is found
    // and its start date is filled in. A period starting on 1 July 2024 gives year 2024 and month
    // 7, whatever today is.
    auto& m = employeeModule(s);
    Date d = s.clock().today();
    Alias<GLFISCAL> g(s);
    g.FiscalPeriod = static_cast<UShort>(employeeSettings(s).CURRENTFISCALPERIOD);
    if (employeeSettings(s).CURRENTFISCALPERIOD != 0 && get(g, GLF::KEYFISCALPERIODDOWN) == err::None &&
        g.StartDate.dayNumber() != 0)
        d = g.StartDate;
    m.CURRENTYEAR = d.year();
    m.currentMonth = d.month();
}

// Changes of employees need the employee right, and of executives the executive right too.
bool mayChangeEmployee(Session& s, int request, bool newEmployee)
{
    // A view, or no request at all, passes before the user's row is even read.
    if (request != InsertRecord && request != ChangeRecord && request != DeleteRecord)
        return true;
    Alias<USERFILE> user(s);
    user.USERID = s.USERID;
    // A user with no row on file is refused just like one without the employee right.
    const bool userFound = get(user, USR::KEYUSERID) == err::None;
    if (!userFound || user.EditEmployees == 0) {
        if (s.AUDIBLEBEEPS)
            s.ui().beep();
        message(s, "Your user access level is insufficient to make changes to the Employee File.", "Access Denied",
                Icon::Exclamation);
        return false;
    }
    // The executive flag is read from the PRE buffer, so the caller must have the right employee
    // loaded there. For a new employee the buffer may still hold the one shown before, which is
    // why that case skips the test.
    if (!newEmployee && s.buffer<PREMP>().Executive && !userRights(s).EXECPR) {
        if (s.AUDIBLEBEEPS)
            s.ui().beep();
        message(s, "User " + s.USERID + " is not authorized to change this executive payroll record.",
                "Access Denied", Icon::Exclamation);
        return false;
    }
    return true;
}

// Runs in a fixed order: deletes are handed over, rights are checked, the controls are built, the
// state read before opening is prepared, and then the window runs. The session's PRE and USD
// buffers are bound directly to the controls, so they hold what the clerk types while the window
// is open.
void UpdatePREmp(Session& s)
{
    // A delete shows no form: the list's rules decide, whoever asks.
    if (s.GLOBALREQUEST == DeleteRecord) {
        // The request is cleared before the delete runs, so nothing called from there finds a
        // delete still waiting in GLOBALREQUEST. The true or false of DeleteEmployee becomes the
        // caller's answer.
        s.GLOBALREQUEST = 0;
        s.GLOBALRESPONSE = DeleteEmployee(s) ? RequestCompleted : RequestCancelled;
        return;
    }
    auto& PRE = s.buffer<PREMP>();
    auto& USD = s.buffer<USERDEF>();
    auto& module = employeeModule(s);
    const auto& settings = employeeSettings(s);

    // The company record and the user's rights.
    auto& SYS = s.buffer<SYSTEMS>();
    // Brings the first SYSTEMS row into the buffer. It has to come before the controls are built,
    // since PAYROLLTYPE chooses a caption there; TRACKPREMIUM is tested on opening.
    clear(On<SYSTEMS>(s));
    setStored(On<SYSTEMS>(s));
    next(On<SYSTEMS>(s));
    Alias<USERFILE> user(s);
    user.USERID = s.USERID;
    const bool userFound = get(user, USR::KEYUSERID) == err::None;
    // A refusal ends here, before a window exists, and is answered as cancelled; the message has
    // already been given.
    if (!mayChangeEmployee(s, s.GLOBALREQUEST, s.GLOBALREQUEST == InsertRecord)) {
        s.GLOBALRESPONSE = RequestCancelled;
        return;
    }
    // A clerk without the employee right only ever views, whatever else the caller asked for.
    if (!userFound || user.EditEmployees == 0)
        s.GLOBALREQUEST = ViewRecord;
    // From here on the code tests this copy, as GLOBALREQUEST is shared by the whole session and
    // the forms opened from this one use it too.
    const int request = s.GLOBALREQUEST;
    if (request != ViewRecord) {
        try {
            forgetKilledClerksOverviewPasswords(s);
        } catch (const SecretStoreError&) {
            // The store's own trouble is told where a password is set or checked; the form goes on.
        }
    }

    EmployeeWindow w(s, "UpdatePREmp", "Update the PREmployee File");
    const auto record = makeFileSource(s, PRE);
    // The handlers below capture f, w and other locals by reference. That holds because they are
    // used while w.run() is on, inside this function; none of them may be kept for longer.
    EmployeeForm f{s, w, PRE, request, record.get()};
    w.form = &f;
    Window& win = w.window();
    f.canada = payrollGlobals(s).COUNTRY == "Canada";
    // Without a user row there is no wage right, and showWageRows then hides the whole wage group.
    f.wageRight = userFound && user.ViewWageRates != 0;
    w.record(*record);
    w.help("html/PR_Employees.htm#pr_insert_or_change_an_employee_record").keepsPlace();
    w.history();
    w.onPrime([&] { primeEmployee(s, PRE); });

    // Names each caption after its field plus ":PROMPT". The layout functions rely on that pattern
    // to hide a field together with its caption, so a prompt made another way has to be handled by
    // name.
    auto prompt = [&](const char* text, const std::string& field) { w.prompt(text, field + ":PROMPT"); };
    // Creates a group inside the given tab and leaves it as the place where the next controls go.
    // A control meant for the bare tab needs another win.inside() first.
    auto group = [&](Control& inside, const char* caption, std::string use = {}) -> Control& {
        win.inside(&inside);
        auto& g = w.group(caption, std::move(use));
        win.inside(&g);
        return g;
    };

    f.sheet = &w.sheet("?CURRENTTAB");
    // The tabs count from 0 in f.tabs but from 1 in their names: f.tabs[6] is "?TAB7".
    for (int i = 0; i < tabCount; ++i)
        f.tabs[i] = &w.tab(*f.sheet, tabCaptions[i], "?TAB" + std::to_string(i + 1));

    // General.
    win.inside(f.tabs[0]);
    prompt("Employee ID", "?PRE:EMPLOYEEID");
    w.entry("?PRE:EMPLOYEEID", PRE.EmployeeID, "@n_5b");
    prompt("External ID", "?PRE:EXTERNALID");
    w.entry("?PRE:EXTERNALID", PRE.ExternalID);
    prompt("First Name", "?PRE:FIRSTNAME");
    w.entry("?PRE:FIRSTNAME", PRE.FirstName);
    w.prompt("*", "?REQUIREDFIELD1");
    prompt("Middle Name", "?PRE:MIDDLE");
    w.entry("?PRE:MIDDLE", PRE.Middle);
    prompt("Last Name", "?PRE:LASTNAME");
    w.entry("?PRE:LASTNAME", PRE.LastName);
    w.prompt("*", "?REQUIREDFIELD2");
    prompt("Suffix", "?PRE:SUFFIX");
    w.entry("?PRE:SUFFIX", PRE.Suffix);
    prompt("Preferred Name", "?PRE:PREFERREDNAME");
    w.entry("?PRE:PREFERREDNAME", PRE.PreferredName);
    prompt("Display Name:", "?PRE:FULLNAME");
    w.text("?PRE:FULLNAME", PRE.FullName);
    prompt("Address", "?PRE:ADDRESS1");
    w.entry("?PRE:ADDRESS1", PRE.Address1);
    w.entry("?PRE:ADDRESS2", PRE.Address2);
    prompt("City, St, Zip", "?PRE:CITY");
    w.entry("?PRE:CITY", PRE.City);
    w.entry("?PRE:STATE", PRE.State).upper();
    w.entry("?PRE:ZIP", PRE.Zip);
    w.button("?MAPADDRESS", "View Map of Address", [&f] { showAddressMap(f); });
    prompt("Province / Country", "?PRE:PROVINCE");
    w.entry("?PRE:PROVINCE", PRE.Province);
    w.entry("?PRE:COUNTRY", PRE.Country);
    prompt("Mobile Phone", "?PRE:PHONE2");
    w.entry("?PRE:PHONE2", PRE.Phone2);
    prompt("Home Phone", "?PRE:PHONE");
    w.entry("?PRE:PHONE", PRE.Phone);
    prompt("Email 1", "?PRE:EMAIL");
    w.entry("?PRE:EMAIL", PRE.Email);
    prompt("Email 2", "?PRE:EMAIL2");
    w.entry("?PRE:EMAIL2", PRE.Email2);
    w.button("?SENDEMAIL", "Send an Email Message", [&f] { sendEmployeeEmail(f); });
    w.button("?PRINTENVELOPE", "Print Envelope/Label", [&f] { printEmployeeEnvelope(f); });

    // Personal.
    group(*f.tabs[1], "Miscellaneous");
    w.check("?PRE:STATUS", "Employee is Currently Active", PRE.Status);
    prompt("Marital Status", "?MARITALSTATUS");
    // Bound to a working text, not to PRE.MaritalStatus. The text is set from the record when the
    // window opens, "Married" for 1 and "Single" for anything else.
    w.dropList("?MARITALSTATUS", f.MARITALSTATUS, {"Single", "Married"});
    prompt("Ethnicity", "?LOC:ETHNICCODE");
    w.dropList("?LOC:ETHNICCODE", f.LOC_ETHNICCODE, ethnicChoices);
    prompt("Gender", "?PRE:SEX");
    w.dropList("?PRE:SEX", PRE.Sex, {"Male", "Female"});
    prompt("Social Security", "?PRE:SSN");
    w.entry("?PRE:SSN", PRE.SSN, "@p###-##-####pb");
    prompt("Drivers License", "?PRE:DRIVERLICENSE");
    w.entry("?PRE:DRIVERLICENSE", PRE.DriverLicense);
    prompt("Classification", "?PRE:CLASSIFICATION");
    {
        // The choices come from the drop list rows kept for "PRE Classification" and are read
        // once, while the window is being built.
        std::vector<std::string> classes;
        forEachRow(s, DPL::KEYFIELDNAME, "PRE Classification",
                   [&](const DROPLIST& d) { classes.push_back(d.STRINGVAL.str()); });
        w.dropList("?PRE:CLASSIFICATION", PRE.Classification, std::move(classes), true);
    }
    w.button("?CLASSCOLOR", "Select Browse Color for This Classification", [&f] { chooseClassificationColour(f); });
    // Each date with its calendar button; F2 in the date presses it.
    std::vector<std::pair<std::string, std::string>> dateButtons;
    auto date = [&](const char* caption, const std::string& use, Date& field) {
        prompt(caption, use);
        w.entry(use, field, "@d2b");
        // Cuts the five characters "?PRE:" off, so "?PRE:HIREDATE" gets the button
        // "?CALENDAR:HIREDATE". A date whose name has a prefix of another length would get a wrong
        // button name.
        const std::string button = "?CALENDAR:" + use.substr(5);
        w.button(button, "...", [&s, &field] {
            // Leaving the calendar without a choice gives no date, and the field keeps its value.
            if (auto d = s.ui().calendar("Select a Date", field))
                field = *d;
        });
        dateButtons.emplace_back(use, button);
    };
    date("Birth Date", "?PRE:BIRTHDATE", PRE.BirthDate);
    date("Hire Date", "?PRE:HIREDATE", PRE.HireDate);
    date("Termination Date", "?PRE:TERMINATIONDATE", PRE.TerminationDate);
    prompt("Termination Reason", "?PRE:TERMINATIONREASON");
    w.entry("?PRE:TERMINATIONREASON", PRE.TerminationReason);
    date("Re-Hire Date", "?PRE:REHIREDATE", PRE.ReHireDate);
    date("Last Date Worked", "?PRE:LASTDATEWORKED", PRE.LASTDATEWORKED);
    // Looks for the focused control among the date fields and presses its button; with the focus
    // anywhere else F2 does nothing here. The list is complete by the time a key can arrive, since
    // the window isn't running yet.
    w.onKey(Key::F2, [&w, &dateButtons] {
        for (auto& [field, button] : dateButtons)
            if (w.window().focus() == field)
                w.press(button);
    });
    w.check("?PRE:EXECUTIVE", "Executive Employee", PRE.Executive);
    w.check("?PRE:MAILINGLABEL", "Mailing List", PRE.MAILINGLABEL);
    w.check("?PRE:DISABLED", "Disabled", PRE.DISABLED);
    w.check("?PRE:VETERAN", "Veteran", PRE.VETERAN);
    w.check("?PRE:NONRESIDENTALIEN", "Nonresident Alien", PRE.NONRESIDENTALIEN);
    prompt("Job Category for EEO Survey", "?LOC:EEOCATEGORY");
    w.dropList("?LOC:EEOCATEGORY", f.LOC_EEOCATEGORY, eeoChoices);
    w.button("?HEALTHCOVERAGE", "Health Coverage", [&f] { editHealthCoverage(f); });
    group(*f.tabs[1], "Emergency Contact");
    prompt("Name", "?PRE:EMERGENCYCONT");
    w.entry("?PRE:EMERGENCYCONT", PRE.EmergencyCont);
    prompt("Relationship", "?PRE:EMERGENCYCONTRELATIONSHIP");
    w.entry("?PRE:EMERGENCYCONTRELATIONSHIP", PRE.EmergencyContRelationship);
    prompt("Phone 1", "?PRE:EMERGENCYCONTPHONE");
    w.entry("?PRE:EMERGENCYCONTPHONE", PRE.EmergencyContPhone);
    prompt("Phone 2", "?PRE:EMERGENCYCONTMOBILE");
    w.entry("?PRE:EMERGENCYCONTMOBILE", PRE.EmergencyContMobile);
    // Starts hidden; jobCostLayout shows it unless this is the generic variant.
    group(*f.tabs[1], "Job Manager Status", "?MANAGERGROUP").hide();
    w.check("?PRE:PROJECTMANAGER", settings.PROJECTMANAGERTITLE, PRE.ProjectManager);
    w.check("?PRE:SUPERINTENDENT", settings.SUPERINTENDENTTITLE, PRE.Superintendent);
    w.button("?PASSWORDBUTTON", "Overview Password", [&w, &s, &PRE] {
        // The value is compared before and after the password form, so leaving that form without a
        // change touches no secret. If B and then C are set in one sitting, the second press drops
        // B, and C is dropped only if the employee form is abandoned.
        const std::string before = clip(PRE.Password.view());
        w.run(EditOVPassword, NoRequest);
        const std::string after = clip(PRE.Password.view());
        if (after == before)
            return;
        // The secret of a password set earlier in this form and never saved goes at once; the stored one
        // goes with the save that replaces it. A new one goes again when the form ends without OK.
        forgetUnsavedOverviewPassword(s, before);
        // The clean-up captures the new value by copy, because PRE.Password may hold something
        // else by the time the form is abandoned. A value that isn't a marker has no secret in the
        // store to drop.
        if (SecretStore::isMarker(after))
            w.whenAbandoned([&s, after] { forgetUnsavedOverviewPassword(s, after); });
    });
    group(*f.tabs[1], "Photograph");
    w.image("?IMAGE1", "").move({325, 49, 134, 156});
    prompt("Photo Filename", "?PHOTOFILE");
    w.entry("?PHOTOFILE", f.PhotoFile);
    w.button("?LOOKUPFILE", "...", [&f] { choosePhotoFile(f); });

    // Rates.
    group(*f.tabs[2], "Information for Payroll Calculation");
    // Shown only by canadianLayout.
    auto& canadaGroup = w.group("", "?CANADAGROUP");
    canadaGroup.hide();
    win.inside(&canadaGroup);
    prompt("Total Federal Claim Amount (Line 13 from TD1 Form)", "?PRE:RATE4");
    realEntry(w, "?PRE:RATE4", PRE.RATE4, "@n-14.2");
    group(*f.tabs[2], "Payroll Calculation Options");
    w.button("?W4BUTTON", "Enter Form W-4 Information", [&w] { w.run(UpdatePREmpW4, NoRequest); });
    // The caption is fixed while the window is built, from the company row read above. The doubled
    // "&&" shows as a single "&" instead of marking a shortcut letter.
    w.check("?LOC:FICA", SYS.PAYROLLTYPE == 1 ? "Pay RUIA" : "Calculate FICA (Soc Sec && Medicare)", f.LOC_FICA);
    w.check("?PRE:POSTINGSTHISMONTH", "DO NOT withhold Social Security", PRE.PostingsThisMonth);
    prompt("Pay Periods per Year", "?PRE:PAYPERIODS");
    w.entry("?PRE:PAYPERIODS", PRE.PayPeriods, "@n3");
    auto state = [&](const char* caption, const char* use, Str<2>& field) {
        prompt(caption, use);
        w.entry(use, field).upper();
        w.lookup(tableLookup(field, &PRSTATE::StateID, PRS::KEYSTATEID, "BROWSEPRSTATE@F").on(use));
    };
    auto locality = [&](const char* caption, const char* use, Str<5>& field) {
        prompt(caption, use);
        w.entry(use, field).upper();
        w.lookup(tableLookup(field, &PRLOCAL::LocalID, PRLO::KEYLOCALID, "BROWSEPRLOCAL@F").on(use));
    };
    state("Withholding State", "?PRE:TAXSTATE", PRE.TaxState);
    prompt("State Exemptions", "?PRE:STATEEXEMPT");
    w.entry("?PRE:STATEEXEMPT", PRE.StateExempt, "@n3");
    state("Workers Comp State", "?PRE:WCOMPSTATE", PRE.WCompState);
    state("Liability State", "?PRE:LBSTATE", PRE.LBState);
    state("Unemployment State", "?PRE:UNEMPSTATE", PRE.UnempState);
    locality("Locality 1", "?PRE:DEFAULTLOCALITY1", PRE.DefaultLocality1);
    locality("Locality 2", "?PRE:DEFAULTLOCALITY2", PRE.DefaultLocality2);
    w.check("?PRE:NOLOCALOVERRIDE", "Do Not Override Locality During", PRE.NoLocalOverride).hide();
    w.prompt("Timesheet Entry", "?PRE:NOLOCALOVERRIDE:2").hide();
    w.check("?PRE:PAYMENTFLAG", "Outstanding amounts Paid", PRE.PaymentFlag);
    // The bank list the deposit form offers is rebuilt from every account on file first.
    w.button("?DIRECTDEPOSIT", "Direct Deposit Information", [&w, &s] {
        // The refill is left out silently when it isn't installed. The deposit form after it is
        // guarded and tells the clerk itself if it is missing.
        if (procedureExists(s, "FillBankList"))
            callProcedure(s, "FillBankList");
        w.run(guardedProcedure("UPDATEDIRECTDEPOSIT@F"), NoRequest);
    });
    w.button("?EDITVACATION", "Time Off Accruals",
             [&w] { w.run(guardedProcedure("EDITTIMEOFFACCRUALS@F"), NoRequest); });
    group(*f.tabs[2], "Charge Rates for Billing Employee Time");
    prompt("Rate 1 (Regular)", "?PRE:CHARGERATE");
    w.entry("?PRE:CHARGERATE", PRE.CHARGERATE, "@n-10.2");
    prompt("Rate 2 (Overtime)", "?PRE:CHARGERATE2");
    w.entry("?PRE:CHARGERATE2", PRE.CHARGERATE2, "@n-10.2");
    prompt("Rate 3 (Premium Time)", "?PRE:CHARGERATE3");
    w.entry("?PRE:CHARGERATE3", PRE.CHARGERATE3, "@n-10.2");
    prompt("Billing Craft", "?PRE:BILLINGCRAFTCODE");
    w.entry("?PRE:BILLINGCRAFTCODE", PRE.BillingCraftCode).upper();
    w.text("?BILLINGCRAFTNAME", f.BILLINGCRAFTNAME);
    w.lookup(tableLookup(PRE.BillingCraftCode, &PRBCRAFT::CRAFT, PRBC::KEYCRAFT, "BROWSEPRBCRAFT@F")
                 .on("?PRE:BILLINGCRAFTCODE"));
    group(*f.tabs[2], "Check Stub Options");
    w.option("?PRE:SSONCHECK", "Social Security Number Printing", PRE.SSONCHECK,
             {{"System Default", "0"}, {"Full Number", "1"}, {"Last 4 Digits", "2"}, {"None", "3"}});
    prompt("Check Stub Message", "?PRE:PAYCHECKMESSAGE");
    w.entry("?PRE:PAYCHECKMESSAGE", PRE.PaycheckMessage);
    group(*f.tabs[2], "Defaults for Timesheet Entry");
    w.check("?PRE:WCEXEMPT", "Force WC Code Match", PRE.WCExempt);
    // Returns the entry, so that a call can go on with .upper() or .hide(). Those reach the entry
    // only: a hidden field's prompt and lookup button have to be hidden separately, as for the
    // certified code below.
    auto code = [&](const char* caption, const char* use, auto& field, const char* picture = "") -> Control& {
        prompt(caption, use);
        auto& c = w.entry(use, field, picture);
        return c;
    };
    code("GL Account", "?PRE:DEFAULTACCOUNT", PRE.DefaultAccount);
    w.text("?GLACCOUNTDESC", f.GLACCOUNTDESC);
    w.lookup(ledgerAccount(PRE.DefaultAccount).on("?PRE:DEFAULTACCOUNT"));
    code("Work Comp Code", "?PRE:WCOMP", PRE.WComp).upper();
    w.text("?WCDESCRIPTION", f.WCDESCRIPTION);
    w.lookup(tableLookup(PRE.WComp, &PRWC::WCID, PRWC_::KEYWCID, "BROWSEPRWC@F").on("?PRE:WCOMP"));
    code("Liability Code", "?PRE:LIABILITY", PRE.Liability).upper();
    w.text("?LBDESCRIPTION", f.LBDESCRIPTION);
    w.lookup(tableLookup(PRE.Liability, &PRLIAB::LBID, PRL::KEYLBID, "BROWSEPRLIAB@F").on("?PRE:LIABILITY"));
    code("Certified Code", "?PRE:CERTIFIED", PRE.Certified).upper().hide();
    win.control("?PRE:CERTIFIED:PROMPT").hide();
    w.text("?CERTDESCRIPTION", f.CERTDESCRIPTION);
    w.lookup(tableLookup(PRE.Certified, &PRCERT::CertifiedID, PRC::KEYCERTIFIEDID, "BROWSEPRCERT@F")
                 .on("?PRE:CERTIFIED"));
    win.control("?PRE:CERTIFIED:Lookup").hide();
    code("Fringe Table", "?PRE:DEFAULTUNION", PRE.DefaultUnion, "@n5b");
    w.text("?FRINGEDESCRIPTION", f.FRINGEDESCRIPTION);
    w.lookup(tableLookup(PRE.DefaultUnion, &PRUNTABL::TABLEID, PRUT::KEYTABLEID, "BROWSEPRUNTABL@F")
                 .on("?PRE:DEFAULTUNION"));
    code("Shift", "?PRE:SHIFT", PRE.Shift).upper();
    w.text("?SHIFTDESCRIPTION", f.SHIFTDESCRIPTION);
    // The function recomputes all the default descriptions and hands back the one for the shift,
    // so the text shown after a pick comes from the same place as the one shown on opening.
    w.lookup(tableLookup(PRE.Shift, &PRSHIFT::ShiftID, PRSH::KEYSHIFTID, "BROWSEPRSHIFT@F", "?SHIFTDESCRIPTION",
                         [&f] { showDefaultDescriptions(f); return f.SHIFTDESCRIPTION; })
                 .on("?PRE:SHIFT"));
    code("Job", "?PRE:DEFAULTJOB", PRE.DefaultJob).upper().hide();
    win.control("?PRE:DEFAULTJOB:PROMPT").hide();
    w.text("?JOBNAME", f.JOBNAME);
    w.lookup(tableLookup(PRE.DefaultJob, &JCHEADER::JOBID, JCH::KEYJOBID, "BROWSEJCHEADER@F").on("?PRE:DEFAULTJOB"));
    win.control("?PRE:DEFAULTJOB:Lookup").hide();
    code("Cost Code", "?PRE:DEFAULTCOSTCODE", PRE.DefaultCostCode).upper().hide();
    win.control("?PRE:DEFAULTCOSTCODE:PROMPT").hide();
    w.text("?COSTCODEDESCRIPTION", f.COSTCODEDESCRIPTION);
    // The cost code has its own button rather than a table lookup, so its name doesn't follow the
    // ":Lookup" pattern and jobCostLayout lists it separately.
    w.button("?CALLLOOKUP:DEFAULTCOSTCODE", "...", [&f] { lookUpCostCode(f); }).hide();
    code("Pay Package", "?PRE:DEFAULTPAYPAK", PRE.DEFAULTPAYPAK, "@n10b");
    w.text("?PAYPACKAGEDESCRIPTION", f.PAYPACKAGEDESCRIPTION);
    w.lookup(tableLookup(PRE.DEFAULTPAYPAK, &PRPAYPAK::RECORDID, PRPP::KEYRECORDID, "BROWSEPRPAYPAK@F",
                         "?PAYPACKAGEDESCRIPTION", [&f] { showDefaultDescriptions(f); return f.PAYPACKAGEDESCRIPTION; })
                 .on("?PRE:DEFAULTPAYPAK"));
    // "?GROUP3" is the group showWageRows hides from users without the wage right, so a new wage
    // field belongs inside it.
    group(*f.tabs[2], "Wage Information", "?GROUP3");
    prompt("Pay Type", "?PRE:PAYTYPE");
    w.dropList("?PRE:PAYTYPE", PRE.PayType, {"Hourly", "Salary", "Piecework"});
    prompt("Yearly Salary", "?PRE:YEARLYSALARY");
    w.entry("?PRE:YEARLYSALARY", PRE.YearlySalary, "@n-14.2");
    prompt("Regular Rate", "?PRE:REGULARRATE");
    realEntry(w, "?PRE:REGULARRATE", PRE.RegularRate, "@n-10.4");
    prompt("Overtime Rate", "?PRE:OVERTIMERATE");
    realEntry(w, "?PRE:OVERTIMERATE", PRE.OvertimeRate, "@n-10.4");
    prompt("Premium Rate", "?PRE:PREMIUMRATE");
    realEntry(w, "?PRE:PREMIUMRATE", PRE.PremiumRate, "@n-10.4");
    prompt("Hours Per Pay Period", "?PRE:HOURSPERPAYPERIOD");
    w.entry("?PRE:HOURSPERPAYPERIOD", PRE.HoursPerPayPeriod, "@n6.2");
    w.check("?PRE:COMMISSION", "Commission", PRE.Commission);
    prompt("Rate", "?PRE:COMMISSIONRATE");
    realEntry(w, "?PRE:COMMISSIONRATE", PRE.CommissionRate, "@n-7.2");

    // The year of the figures on the list tabs; the lists themselves come later.
    win.inside(f.tabs[3]);
    w.text("?CURRENTYEAR:3", module.CURRENTYEAR);
    buildDeductionsList(f);
    // The deduction form may change the state figures: the unemployment wages follow whatever it answers.
    // A deduction it stored takes the last priority, below any "Percent of Net" one, which goes back to
    // the bottom before the list shows the order again.
    for (auto& list : f.lists)
        if (list->control().use == "?LIST:5")
            list->list().form([&f, form = guardedProcedure("UPDATEPREMPLOYEEDEDUCTION@F")](Session& s) {
                // Lowered before the form runs, so a flag left raised by an earlier use isn't
                // taken for a save of this one.
                employeeModule(s).DeductionSaved = 0;
                form(s);
                // The form's answer is put aside because the reordering may use GLOBALRESPONSE for
                // its own work, and the list must see what the deduction form answered.
                const int answer = s.GLOBALRESPONSE;
                recalculateYtdSuta(f);
                // Reads the flag and lowers it in one step; the reordering is done only when a
                // deduction was really stored.
                if (std::exchange(employeeModule(s).DeductionSaved, 0))
                    KeepPercentOfNetLast(s);
                s.GLOBALRESPONSE = answer;
            });
    win.inside(f.tabs[4]);
    buildFederalYears(f);
    win.inside(f.tabs[5]);
    w.text("?CURRENTYEAR", module.CURRENTYEAR);
    w.text("?CURRENTYEAR:2", module.CURRENTYEAR);
    buildStateLists(f);

    // Documents/User.
    win.inside(f.tabs[6]);
    w.check("?PRE:EXPIRATIONWARNINGS", "Warn of expired documents during timesheet entry", PRE.EXPIRATIONWARNINGS);
    group(*f.tabs[6], "User Defined", "?UDGROUP");
    // The two arrays run in parallel: position i is the caption U(i+1) and the value UD(i+1).
    // Position 2, for example, gives "?USD:U3", "?USD:U3:2" and "?PRE:UD3".
    Str<40>* prompts[] = {&USD.U1, &USD.U2, &USD.U3, &USD.U4, &USD.U5, &USD.U6, &USD.U7, &USD.U8,
                          &USD.U9, &USD.U10, &USD.U11, &USD.U12, &USD.U13, &USD.U14, &USD.U15};
    Str<40>* values[] = {&PRE.UD1, &PRE.UD2, &PRE.UD3, &PRE.UD4, &PRE.UD5, &PRE.UD6, &PRE.UD7, &PRE.UD8,
                         &PRE.UD9, &PRE.UD10, &PRE.UD11, &PRE.UD12, &PRE.UD13, &PRE.UD14, &PRE.UD15};
    for (int i = 0; i < 15; ++i) {
        const std::string n = std::to_string(i + 1);
        w.text("?USD:U" + n + ":2", *prompts[i]);
        w.entry("?USD:U" + n, *prompts[i]);
        w.entry("?PRE:UD" + n, *values[i]);
    }
    w.check("?EDITUSERDEFINED", "Edit Prompts", f.EDITUSERDEFINED);
    win.inside(f.tabs[6]);
    buildDocumentsList(f);
    win.inside(f.tabs[7]);
    w.button("?PRINTNOTES", "Print");
    buildDependantsList(f);
    w.button("?PRINTDEPENDENTS", "Print");
    win.inside(f.tabs[8]);
    buildHistoryList(f);
    w.button("?PRINTHISTORY", "Print");
    win.inside(f.tabs[9]);
    buildAttachmentsTab(f);

    // Outside the tabs: the wizard's title and paging, and the form's buttons.
    win.inside(nullptr);
    // win.inside(nullptr) above ended the last tab, so these controls stay visible whichever tab
    // is open.
    w.group("", "?TABTITLEPANEL");
    w.text("?TABTITLE", f.TABTITLE);
    w.check("?ENTRYWIZARD", "Wizard", f.ENTRYWIZARD);
    w.prompt("* Required Entry", "?REQUIREDFIELDLEGEND");
    w.button("?BACK", "< &Back", [&f] { wizardStep(f, -1); });
    w.button("?NEXT", "&Next >>", [&f] { wizardStep(f, +1); });
    w.button("?OK", "&OK");
    w.button("?Cancel", "&Cancel");
    w.button("?HELP", "&Help", [&f] { showTabHelp(f); });
    // What only shows, prints or pages stays live in a form opened to view; every other button is off then.
    for (auto use : {"?MAPADDRESS", "?PRINTNOTES", "?PRINTDEPENDENTS", "?PRINTHISTORY", "?SENDTO", "?SENDTO:DOCUMENTS",
                     "?SENDTO:2", "?SENDTO:3", "?SENDTO:4", "?BACK", "?NEXT", "?HELP"})
        win.control(use).showsOnly();

    w.remembers({"?PRE:ADDRESS1", "?PRE:ADDRESS2", "?PRE:BILLINGCRAFTCODE", "?PRE:CERTIFIED", "?PRE:CITY",
                 "?PRE:COUNTRY", "?PRE:DEFAULTACCOUNT", "?PRE:DEFAULTCOSTCODE", "?PRE:DEFAULTJOB",
                 "?PRE:DEFAULTLOCALITY1", "?PRE:DEFAULTLOCALITY2", "?PRE:DRIVERLICENSE", "?PRE:EMAIL", "?PRE:EMAIL2",
                 "?PRE:EMERGENCYCONT", "?PRE:EMERGENCYCONTMOBILE", "?PRE:EMERGENCYCONTPHONE",
                 "?PRE:EMERGENCYCONTRELATIONSHIP", "?PRE:EXTERNALID", "?PRE:FIRSTNAME", "?PRE:LBSTATE",
                 "?PRE:LASTNAME", "?PRE:LIABILITY", "?PRE:MIDDLE", "?PRE:PAYCHECKMESSAGE", "?PRE:PHONE",
                 "?PRE:PHONE2", "?PRE:PREFERREDNAME", "?PRE:PROVINCE", "?PRE:SHIFT", "?PRE:STATE", "?PRE:SUFFIX",
                 "?PRE:TAXSTATE", "?PRE:UNEMPSTATE", "?PRE:WCOMP", "?PRE:WCOMPSTATE", "?PRE:ZIP", "?PHOTOFILE"});
    // The second name is the key the clerk's choice is kept under, and it doesn't always follow
    // the entry's name: the preferred name uses "PreferredName" without "PRE:". A changed key
    // would lose the choice already made.
    for (auto& [use, key] : casedEntries)
        FieldCasePopup(w, use, key);
    for (int i = 1; i <= 15; ++i)
        FieldCasePopup(w, "?PRE:UD" + std::to_string(i), "PRE:UD" + std::to_string(i));

    addFieldEvents(f);
    addCommandEvents(f);
    addListTabCommands(f);
    // Hooked after acceptance, so PRE.PayType already holds the new choice when the rows are
    // chosen.
    w.after(EventKind::Accepted, "?PRE:PAYTYPE", [&f](const UiEvent&) { showWageRows(f); return Proceed; });
    w.after(EventKind::Accepted, "?EDITUSERDEFINED", [&f](const UiEvent&) { showUserFieldPrompts(f); return Proceed; });

    // Prepared once the record is primed or loaded.
    w.onPrivate(windowOpenedEvent, [&] {
        if (request == ChangeRecord) {
            // The employee's state rows and photograph are found by this ID, so it can't be
            // changed once the employee is on file.
            win.control("?PRE:EMPLOYEEID").disable();
            // A snapshot of the record before the clerk touches it. It is taken for a change and,
            // below, for an insert with its defaults filled in, but not for a view.
            f.openedImage = toImage(PRE);
        }
        if (request == InsertRecord)
            f.openedImage = toImage(PRE);
        Alias<PRTAXTBL> t(s);
        t.TABLEID = PRE.TaxTable;
        // The W-4 dialog's table name is the first 17 characters of the table's name, or "Single"
        // when the employee's table isn't on file.
        s.slot<EmployeeW4Module>().FEDTAXTABLE = get(t, PRTT::KEYTABLEID) == err::None ? std::string(utf8Left(t.TableName.str(), 17))
                                                                   : std::string("Single");
        f.MARITALSTATUS = PRE.MaritalStatus == 1 ? "Married" : "Single";
        f.LOC_FICA = PRE.FICA != 0;
        // A tick box can tell only 0 from the rest, so the value 2 is remembered apart: 0 gives no
        // tick, 1 a tick, and 2 a tick with ficaVariant set.
        f.ficaVariant = PRE.FICA == 2;
        f.LOC_EEOCATEGORY = eeoCategoryText(PRE.EEOCategory);
        f.LOC_ETHNICCODE = ethnicityText(PRE.EthnicCode.view());
        // Takes the EEO text as well as the record, so it must come after LOC_EEOCATEGORY has been
        // filled.
        if (request == ChangeRecord)
            f.opening = takeEmployeeOpening(s, PRE, f.LOC_EEOCATEGORY);
        showWageRows(f);
        // Greys the premium rate when the company doesn't track it. Whether it shows at all is a
        // separate matter, decided by the pay type in showWageRows.
        win.control("?PRE:PREMIUMRATE").disable(SYS.TRACKPREMIUM != 1);
        win.control("?PRE:PREMIUMRATE:PROMPT").disable(SYS.TRACKPREMIUM != 1);
        if (!PRE.Classification.view().empty())
            ShowClassificationColour(f);
        showDefaultDescriptions(f);
        showPhotograph(f);
        reloadAttachments(f);
        // The rate can be typed only while commission is ticked; this sets the state for the
        // record as loaded.
        win.control("?PRE:COMMISSIONRATE").disable(PRE.Commission == 0);
        win.control("?PRE:COMMISSIONRATE:PROMPT").disable(PRE.Commission == 0);
        // The order matters: this may show the locality override, which the Canadian layout then
        // hides again.
        jobCostLayout(f);
        if (f.canada)
            canadianLayout(f);
        // One character per tab, in tab order, with "0" hiding it: "1111011111" hides the fifth
        // tab, Federal. A string that is too short, or a user without a row, leaves the remaining
        // tabs as they are. The loop only hides, so a tab the Canadian layout removed stays
        // hidden.
        const std::string rights = userFound ? user.EmployeeTabs.str() : std::string();
        for (int i = 0; i < tabCount; ++i)
            if (i < static_cast<int>(rights.size()) && rights[i] == '0')
                f.tabs[i]->hide();
        if (request == InsertRecord)
            win.caption = "Adding an Employee  (New)";
        else if (request == ChangeRecord)
            win.caption = "Changing an Employee  (" + PRE.FullName.str() + ")";
        else if (request == ViewRecord)
            win.caption = "Viewing an Employee";
        showUserFieldPrompts(f);
        // The wizard and the caption weighing come last, when the tabs have their final captions
        // and it is settled which of them are hidden.
        SetEntryWizardMode(f);
        weighTabCaptions(f);
        // The shared value is set only for the time the window is open and goes back to zero after
        // w.run().
        s.DECIMALVARIABLE = Decimal::parse("33.3").value_or(Decimal());
    });

    // Comes before the window runs, since the year texts on the list tabs are bound to
    // CURRENTYEAR.
    setCurrentYear(s);
    for (int i = 0; i < tabCount; ++i)
        f.tabNames[i] = tabCaptions[i];
    // Plain names without the shortcut mark: "&Deductions/Fringes" becomes "Deductions/Fringes".
    for (auto& name : f.tabNames)
        if (auto amp = name.find('&'); amp != std::string::npos)
            name.erase(amp, 1);
    {
        IniFile ini(suiteSettingsFile(s));
        // Only a stored "1" turns the wizard on; a missing entry reads as "0".
        f.ENTRYWIZARD = ini.getString("Norvane Tessaro", "PREmpEntryWizard", "0") == "1";
    }
    // Must come before promptsOpened is taken, which records the captions as they stand in the
    // buffer this call has just filled.
    ensureUserFieldPrompts(s, request == ViewRecord);
    f.promptsOpened = userFieldPrompts(USD);
    // A deduction added elsewhere (the timesheet's deductions popup) may sit below a "Percent of Net" one:
    // the order is put right before the list shows it.
    if (request == ChangeRecord)
        KeepPercentOfNetLast(s);

    w.run();

    // Closing: the wizard's state is remembered for the next opening, the shared value put back.
    s.DECIMALVARIABLE = Decimal();
    if (request != DeleteRecord) {
        // Reached after a view or a cancel as well, because the wizard's state is the clerk's
        // setting and not part of the employee.
        IniFile ini(suiteSettingsFile(s));
        ini.write("Norvane Tessaro", "PREmpEntryWizard", f.ENTRYWIZARD ? "1" : "0");
    }
    // A view counts as cancelled however its window was closed, so the caller doesn't take it for
    // a change.
    if (request == ViewRecord)
        s.GLOBALRESPONSE = RequestCancelled;
}

} // namespace tespr
