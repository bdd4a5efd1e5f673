// The employee list: the payroll menu's list of employees and the employee picker of the whole library,
// with its status filter, search, e-mail and envelope hand-overs; deleting an employee goes through the
// employee form, whose rules any caller gets.
#include "employees/master/EmployeeList.h"

#include "employees/master/EmployeeForm.h"
#include "employees/master/Employees.h"

#include <algorithm>

#include "core/library/Library.h"
#include "platform/window/FileSource.h"
#include "platform/runtime/IniFile.h"
#include "platform/runtime/Strings.h"
#include "platform/window/Browse.h"
#include "suite/tesdata/DROPLIST.h"
#include "suite/tesdata/PREMP.h"
#include "suite/tesdata/USERFILE.h"
#include "suite/tesmisc/Tesmisc.h"

namespace tespr {

namespace {

constexpr long inactiveText = 0x008000, inactiveSelected = 0x00FF00;
constexpr long terminatedText = 0x0000FF, terminatedSelected = 0x8080FF;
const char* const accessDenied = "Access Denied";

std::filesystem::path suiteIni(Session& s)
{
    const std::string& folder = suiteSettings(s).INIPATH;
    return (folder.empty() ? s.currentFolder : std::filesystem::path(folder)) / "Tessaro.ini";
}

// "Smith, John Q. Jr", or "Smith, Jack Jr" with a preferred name; the column holds 50 characters.
std::string employeeName(const PREMP& e)
{
    std::string name = e.LastName.str() + ", ";
    if (!e.PreferredName.str().empty()) {
        name += e.PreferredName.str();
    } else {
        name += e.FirstName.str();
        const std::string middle = trim(e.Middle.str());
        if (!middle.empty())
            name += " " + sub(middle, 1, 1) + ".";
    }
    return clip(cutTo(clip(name) + " " + e.Suffix.str(), 50));
}

// An address counts when it has an "@" and nothing that could break the recipient line.
bool usableAddress(const Str<60>& a) { return a.view().find('@') != std::string_view::npos && !hasControlCharacters(a.view()); }

class EmployeeBrowse : public BrowseWindow {
public:
    EmployeeBrowse(Session& s, std::optional<std::int64_t> startAt)
        : BrowseWindow(s, "BrowsePREmp", "Employees"), startAt_(startAt) {}

    bool init() override
    {
        BrowseWindow::init();
        // Add, Change and Delete stay in the picker.
        if (request() == SelectRecord)
            for (const char* use : {"?Insert", "?Change", "?Delete"})
                window().control(use).hide(false);
        if (startAt_)
            browse().resetTo(*startAt_);
        return true;
    }

private:
    std::optional<std::int64_t> startAt_;
};

// Whether the user may change employees, read once when the list opens.
bool mayChangeEmployees(Session& s)
{
    Alias<USERFILE> USR(s);
    USR.USERID = s.USERID;
    if (get(USR, USR::KEYUSERID) != err::None) {
        message(s, clip(errorText(s)) + " Getting User Record", "", Icon::Exclamation);
        return false;   // a user we cannot read gets no right
    }
    return USR.EditEmployees != 0;
}

Reply refuseRights(Session& s)
{
    message(s, "Your user access level is insufficient to make changes to the Employee File.", accessDenied,
            Icon::Exclamation);
    return Refuse;
}

} // namespace

void BrowsePREmp(Session& s)
{
    auto& PRE = s.buffer<PREMP>();
    auto& state = employeeListState(s);
    const int request = s.GLOBALREQUEST;

    IniFile ini(suiteIni(s));
    Byte ShowActive = 1, ShowInactive = 1, ShowTerminated = 1;
    if (const std::string flags = ini.getString("Norvane Tessaro", "PREmployees"); !flags.empty()) {
        auto digit = [&](std::size_t i) { return Byte(i < flags.size() && flags[i] >= '0' && flags[i] <= '9' ? flags[i] - '0' : 0); };
        ShowActive = digit(0);
        ShowInactive = digit(1);
        ShowTerminated = digit(2);
    }

    // The picker starts on the employee in the buffer, except employee 1 when the caller's range is not
    // by name (a fresh range starts at the top).
    std::optional<std::int64_t> startAt;
    if (request == SelectRecord && PRE.EmployeeID != 0 && !(PRE.EmployeeID == 1 && state.EmployeeRangeByName == 0)) {
        Alias<PREMP> at(s);
        at.EmployeeID = PRE.EmployeeID;
        if (get(at, PRE::KEYEMPLOYEEID) == err::None)
            startAt = at.fileBuffer().current();
    }

    EmployeeBrowse w(s, startAt);
    w.help("html/PR_Employees.htm");
    w.keepsPlace();
    w.sendTo("Employees");

    auto status = [&] { return PRE.Status != 0 ? 1 : PRE.TerminationDate.dayNumber() == 0 ? 0 : 2; };
    auto rowColours = [&] {
        switch (status()) {
        case 0: return Colours{.text = inactiveText, .selectedText = inactiveSelected};
        case 2: return Colours{.text = terminatedText, .selectedText = terminatedSelected};
        default: return Colours{};
        }
    };
    auto classificationColours = [&] {
        Colours c = rowColours();
        if (!PRE.Classification.str().empty()) {
            Alias<DROPLIST> DPL(s);
            DPL.FIELDNAME = "PRE Classification";
            DPL.STRINGVAL = PRE.Classification.str();
            if (get(DPL, DPL::KEYFIELDNAME) == err::None && DPL.COLOR != 0)
                c.background = DPL.COLOR;
        }
        return c;
    };

    std::vector<BrowseColumn> columns;
    columns.push_back(BrowseColumn::computed("", [] { return std::string(); }));
    columns.back().icon = [&] { return PRE.ATTACHMENTS == 1 ? std::string("~attach.ico") : std::string("~checkoff.ico"); };
    columns.push_back(BrowseColumn::computed("Employee Name", [&] { return employeeName(PRE); })
                          .as("PRE:LastName,PRE:FirstName,PRE:Middle"));
    columns.push_back(BrowseColumn("ID", PRE.EmployeeID, "@n_6").as("PRE:EmployeeID"));
    columns.push_back(BrowseColumn("Classification", PRE.Classification).as("PRE:Classification"));
    columns.back().colours = classificationColours;
    columns.push_back(BrowseColumn("External ID", PRE.ExternalID).as("PRE:ExternalID"));
    columns.push_back(BrowseColumn("Mobile Phone", PRE.Phone2).as("PRE:Phone2"));
    columns.push_back(BrowseColumn("Email", PRE.Email).as("PRE:Email"));
    // Never the whole number: the list is sent and printed as shown. It sorts by the number itself.
    columns.push_back(BrowseColumn::computed("SSN", [&] { return maskedSSN(PRE.SSN); }).as("PRE:SSN"));
    columns.push_back(BrowseColumn::computed("Pay Type", [&] { return std::string(PRE.DirectDeposit ? "DD" : "Check"); }));
    for (auto& c : columns)
        if (!c.colours)
            c.colours = rowColours;

    auto& list = w.list(PRE, std::move(columns));
    list.order(PRE::KEYEMPLOYEENAME).incrementalLocator();
    list.filter([&] {
        switch (status()) {
        case 1: return ShowActive == 1;
        case 0: return ShowInactive == 1;
        default: return ShowTerminated == 1;
        }
    });
    list.form(guardedProcedure("UPDATEPREMP@F"));

    list.locatorEntry("?EmployeeLocator");

    for (auto [use, text, var] : {std::tuple{"?ShowActive", "Show Active Employees", &ShowActive},
                                  {"?ShowInactive", "Show Inactive Employees", &ShowInactive},
                                  {"?ShowTerminated", "Show Terminated Employees", &ShowTerminated}}) {
        w.check(use, text, *var);
        w.onAccepted(use, [&] { list.reset(); return Proceed; }, false);
    }

    // Rights and executive records.
    const bool mayChange = mayChangeEmployees(s);
    auto rights = [&] { return mayChange ? Proceed : refuseRights(s); };
    auto executive = [&](const char* verb) {
        if (userRights(s).EXECPR || PRE.Executive != 1)
            return Proceed;
        message(s, "User " + s.USERID + " is not authorized to " + verb + " this executive payroll record.",
                accessDenied, Icon::Exclamation);
        return Refuse;
    };
    list.beforeInsert(rights);
    list.prepareInsert([&] {
        // A row numbered 0 is a stray left by an interrupted add.
        Alias<PREMP> stray(s);
        stray.EmployeeID = 0;
        if (get(stray, PRE::KEYEMPLOYEEID) == err::None)
            del(stray);
        if (auto& dups = s.slot<EmployeeDupQueue>().rows; dups.empty()) {
            s.ui().setCursor(Cursor::Wait);
            Alias<PREMP> e(s);
            set(e, PRE::KEYEMPLOYEEID);
            while (next(e) == err::None)
                dups.push_back({e.SSN, cutTo(e.FullName.view(), 40), e.DriverLicense.str()});
            s.ui().setCursor(Cursor::Arrow);
        }
        return Proceed;
    });
    list.beforeChange(rights);
    list.beforeChange([&] { return executive("change"); });
    list.beforeDelete(rights);
    list.beforeDelete([&] { return executive("delete"); });
    // The rest of the delete rules, and the delete, are the employee form's: any caller of the form gets them.

    // The search hands the chosen employee back through the session's list state.
    auto search = [&] {
        state.SearchEmployeeID = 0;
        state.SearchShowActive = ShowActive;
        state.SearchShowInactive = ShowInactive;
        SearchPREmp(s);
        if (state.SearchEmployeeID == 0)
            return;
        Alias<PREMP> e(s);
        e.EmployeeID = UShort(state.SearchEmployeeID);
        if (get(e, PRE::KEYEMPLOYEEID) == err::None)
            list.resetTo(e.fileBuffer().current());
    };
    w.button("?Search", "Search", search);
    w.onKey(Key::F2, search);

    w.button("?PrintEnvelope", "Print Envelope/Label", [&] {
        if (!list.selectedRow() || !haveProcedure(s, "BROWSEENVELOPE@F"))
            return;
        std::string key = "PREmp";
        key.resize(10, ' ');
        s.REPORTFILTER = key + std::to_string(PRE.EmployeeID);
        callProcedure(s, "BROWSEENVELOPE@F");
    });
    w.button("?Email", "Send an Email Message to Highlighted Employee", [&] {
        if (!list.selectedRow() || !haveProcedure(s, "SENDEMAILMESSAGE@F"))
            return;
        const bool first = usableAddress(PRE.Email), second = usableAddress(PRE.Email2);
        std::string address;
        if (first && second) {
            const int which = message(s, "1.   " + PRE.Email.str() + "|2.   " + PRE.Email2.str(),
                                      "Send email to which address?", Icon::Question, "Email &1|Email &2|&Cancel");
            if (which == 3)
                return;
            address = which == 1 ? PRE.Email.str() : PRE.Email2.str();
        } else if (first || second) {
            address = first ? PRE.Email.str() : PRE.Email2.str();
        } else {
            message(s, "Please enter a valid email address.", "Unable to Send Email", Icon::Information);
            return;
        }
        if (hasControlCharacters(PRE.FullName.view()))
            return;
        s.REPORTFILTER = "Email to " + PRE.FullName.str() + " <" + address + ">";
        callProcedure(s, "SENDEMAILMESSAGE@F");
    });
    w.training("PREmpEnt", "?Training", "Play training video");

    // Opening: the Utah repair (never while only viewing), then an empty duplicate list.
    if (request != ViewRecord)
        RepairUtahTaxTables(s);
    s.slot<EmployeeDupQueue>().rows.clear();

    w.run();

    ini.write("Norvane Tessaro", "PREmployees",
              std::to_string(ShowActive) + std::to_string(ShowInactive) + std::to_string(ShowTerminated));
    s.slot<EmployeeDupQueue>().rows.clear();
}

} // namespace tespr
