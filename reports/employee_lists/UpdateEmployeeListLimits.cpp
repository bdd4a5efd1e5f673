// The form of one employee-list definition on the definitions frame: which employees, which kinds of
// employee, the data boxes of the list (or labels and cards on a stock instead), the order, the year and
// quarter of the to-date figures, the SSN, the orientation and the legal name.
#include <string>
#include <vector>

#include "core/definitions/Definitions.h"
#include "core/library/Library.h"
#include "platform/data/Records.h"
#include "platform/runtime/Clock.h"
#include "platform/runtime/Strings.h"
#include "platform/session/Session.h"
#include "reports/employee_lists/EmployeeListDefinition.h"
#include "reports/employee_lists/EmployeeLists.h"
#include "suite/tesdata/PREMP.h"
#include "suite/tesdata/PRLIMITS.h"
#include "suite/tesdata/SYSTEMS.h"

namespace tespr {

namespace {

using namespace employeelists;

struct DataBox {
    const char* use;
    const char* text;
    ListSection section;
};

// The data boxes in the form's order, "Phone Number" first.
const std::vector<DataBox>& dataBoxes()
{
    static const std::vector<DataBox> boxes{
        {"?PRLIM:SELECTEDCERTID", "Phone Number", ListSection::Phone},
        {"?PRLIM:INCLUDEADDRESSINFO", "Employee Address", ListSection::Address},
        {"?PRLIM:INCLUDEPERSONALDATA", "Personal Data", ListSection::PersonalData},
        {"?PRLIM:INCLUDEEARNINGSSUMMARY", "Earnings && Tax Summary", ListSection::EarningsAndTax},
        {"?PRLIM:INCLUDEDEDUCTIONSUMMARY", "Deduction Summary", ListSection::Deductions},
        {"?PRLIM:COLORCODING", "Earnings History by Year", ListSection::EarningsHistory},
        {"?PRLIM:INCLUDESTATESSUMMARY", "Summary of States", ListSection::States},
        {"?PRLIM:INCLUDELOCALITYSUMMARY", "Summary of Localities", ListSection::Localities},
        {"?PRLIM:INCLUDEEQUIPMENT", "Employment History", ListSection::EmploymentHistory},
        {"?PRLIM:WCREPORTTYPE", "Notes", ListSection::Notes},
        {"?PRLIM:NONTAXDEDUCTIONS", "Photograph", ListSection::Photograph},
        {"?PRLIM:BURDEN", "User Defined Fields", ListSection::UserFields},
        {"?PRLIM:INCLUDEOTHER", "Vacation/Sick Pay/Pension", ListSection::TimeOff},
        {"?PRLIM:DEFERREDCOMPENSATION", "Tenure", ListSection::Tenure},
        {"?PRLIM:STATEFEDERAL", "Documents", ListSection::Documents},
        {"?PRLIM:REPORTBASEDON", "Dependents", ListSection::Dependents},
        {"?PRLIM:INCLUDEUNIONFRINGES", "Direct Deposit Settings", ListSection::DirectDeposit},
    };
    return boxes;
}

inline constexpr const char* kListPrompt = "(If all boxes are unchecked, a short list of names && numbers will print.)";

} // namespace

void UpdateEmployeeListLimits(Session& s)
{
    auto& PRLIM = s.buffer<PRLIMITS>();
    DefinitionForm f(s, employeeListFamily());
    Window& w = f.window();
    f.remembers({"?PRLIM:NameFrom", "?PRLIM:NameTo", "?PRLIM:ReportTitle"});
    // Ctrl+' puts back a field's value from the last definition saved through the form.
    f.history();

    // The boxes as the form ticks them; "Documents" and "Dependents" are stored as characters.
    std::vector<Byte> ticked(dataBoxes().size(), 0);
    auto loadBoxes = [&] {
        const EmployeeListDefinition d(PRLIM);
        for (std::size_t k = 0; k < ticked.size(); ++k)
            ticked[k] = d.section(dataBoxes()[k].section) ? 1 : 0;
    };
    auto storeBoxes = [&] {
        for (std::size_t k = 0; k < ticked.size(); ++k)
            setSection(PRLIM, dataBoxes()[k].section, ticked[k] != 0);
    };

    // Employees: all, a range by id or by name, or a list.
    auto& employees = f.group("Employees", "?EMPLOYEESELECT");
    w.inside(&employees);
    f.selector("?PRLIM:SELECTEDEMPLOYEES", PRLIM.SELECTEDEMPLOYEES, "EmployeeID", {}, "Edit Employee List", true);
    w.inside(nullptr);

    auto pickEmployee = [&s](long at) {
        auto& e = s.buffer<PREMP>();
        clear(On<PREMP>(s));
        e.EmployeeID = static_cast<UShort>(at > 0 && at <= 65535 ? at : 0);
        get(s, PRE::KEYEMPLOYEEID);
        s.GLOBALREQUEST = 4;
        callProcedure(s, "BROWSEPREMP@F");
    };
    auto& ids = f.group("Employees", "?IDRANGE");
    w.inside(&ids);
    for (UShort* field : {&PRLIM.EMPLOYEEFROM, &PRLIM.EMPLOYEETO}) {
        const bool from = field == &PRLIM.EMPLOYEEFROM;
        const std::string use = from ? "?PRLIM:EMPLOYEEFROM" : "?PRLIM:EMPLOYEETO";
        f.prompt(from ? "From" : "To", use + ":Prompt");
        f.entry(use, *field, "@n_5b");
        Lookup l;
        l.field = use;
        l.picker = [field, pickEmployee](Session&) { pickEmployee(*field); };
        l.exists = [field](Session& x) { return *field == 0 || exists(x, PRE::KEYEMPLOYEEID, *field); };
        l.take = [field](Session& x) { *field = x.buffer<PREMP>().EmployeeID; };
        f.lookup(std::move(l));
    }
    w.inside(nullptr);

    auto& names = f.group("Employee Names", "?NAMERANGE");
    w.inside(&names);
    for (Str<50>* field : {&PRLIM.NameFrom, &PRLIM.NameTo}) {
        const bool from = field == &PRLIM.NameFrom;
        const std::string use = from ? "?PRLIM:NameFrom" : "?PRLIM:NameTo";
        f.prompt(from ? "From" : "To", use + ":Prompt");
        f.entry(use, *field);
        f.button(use + ":Lookup", "...", [&, field, from] {
            pickEmployee(from ? PRLIM.EMPLOYEEFROM : PRLIM.EMPLOYEETO);
            if (s.GLOBALRESPONSE != 1)
                return;
            const auto& e = s.buffer<PREMP>();
            *field = clip(e.LastName.view()) + ", " + clip(e.FirstName.view()) + " " + std::string(e.Middle.view());
            (from ? PRLIM.EMPLOYEEFROM : PRLIM.EMPLOYEETO) = e.EmployeeID;
        });
    }
    w.inside(nullptr);
    // An empty "To" takes its "From" when the clerk comes to it.
    for (const char* use : {"?PRLIM:EMPLOYEETO", "?PRLIM:EMPLOYEETO:Lookup", "?PRLIM:NameTo", "?PRLIM:NameTo:Lookup"})
        f.before(EventKind::Selected, use, [&](const UiEvent&) {
            if (PRLIM.EMPLOYEETO == 0 || clip(PRLIM.NameTo.view()).empty()) {
                PRLIM.EMPLOYEETO = PRLIM.EMPLOYEEFROM;
                PRLIM.NameTo = PRLIM.NameFrom.view();
            }
            return Proceed;
        });

    f.check("?PRLIM:PRINTINACTIVE", "Print Inactive Employees", PRLIM.PRINTINACTIVE);
    f.check("?PRLIM:OTHERINCOME", "Print Executive Employees", PRLIM.OTHERINCOME);
    f.check("?PRLIM:LOCALTAX", "Only \"Mailing List\" Employees", PRLIM.LOCALTAX);
    f.check("?PRLIM:PAIDEARNINGS", "Only Employees with Expired Documents", PRLIM.PAIDEARNINGS);
    f.userDefinedButton("PREmpUD");
    f.option("?PRLIM:PRINTORDER", "Print Order", PRLIM.PRINTORDER, {{"By Employee Name", "A"}, {"By Employee ID", "N"}});

    // The data to include; "Print Labels" prints labels or cards on the stock instead.
    auto& data = f.group("Data to Include", "?DATAGROUP");
    w.inside(&data);
    for (std::size_t k = 0; k < dataBoxes().size(); ++k)
        f.check(dataBoxes()[k].use, dataBoxes()[k].text, ticked[k]);
    f.prompt(kListPrompt, "?ListPrompt");
    w.inside(nullptr);

    f.prompt("Year", "?PRLIM:W2YEAR:Prompt");
    f.entry("?PRLIM:W2YEAR", PRLIM.W2YEAR, "@n_4");
    f.option("?PRLIM:QUARTER", "Quarter and Year to Date Fields", PRLIM.QUARTER,
             {{"All Quarters", "0"}, {"Quarter 1 ", "1"}, {"Quarter 2", "2"}, {"Quarter 3", "3"}, {"Quarter 4", "4"}});
    f.check("?PRLIM:PRIORYEAR", "Print Labels", PRLIM.PRIORYEAR);
    f.button("?SelectLabelFormat", "Select Label Format");
    f.button("?DesignIDCards", "Design ID Cards");
    f.check("?PRLIM:NONTAXDEDUCTIONS:Rotary", "Include Photo on Rotary Cards", PRLIM.NONTAXDEDUCTIONS);
    f.option("?PRLIM:INCLUDEGL", "Social Security Number Printing", PRLIM.INCLUDEGL,
             {{"Include Full SSN", "0"}, {"Do Not Print SSN", "1"}, {"Last 4 Digits of SSN", "2"}});
    f.option("?PRLIM:ORIENTATION", "Orientation", PRLIM.ORIENTATION, {{"Portrait", "P"}, {"Landscape", "L"}});
    f.check("?PRLIM:GENERAL", "Use Legal Name Instead of Preferred Name", PRLIM.GENERAL);

    const bool adding = s.GLOBALREQUEST == 1;
    auto showRange = [&] {
        const EmployeeListDefinition d(PRLIM);
        w.control("?IDRANGE").hide(d.selection() != 1 || d.byName());
        w.control("?NAMERANGE").hide(d.selection() != 1 || !d.byName());
    };
    auto showStock = [&] {
        const std::string code = clip(PRLIM.LABELFORMAT.view());
        w.control("?SelectLabelFormat").text = code.empty() ? "Select Label Format" : "Select Label Format (" + code + ")";
        w.control("?PRLIM:NONTAXDEDUCTIONS:Rotary").hide(code != "5385");
        w.control("?DesignIDCards").hide(code != "8371");
    };
    auto labels = [&] {
        const bool on = PRLIM.PRIORYEAR != 0;
        if (on) {
            for (ListSection sec : {ListSection::Address, ListSection::PersonalData, ListSection::EarningsAndTax,
                                    ListSection::Deductions, ListSection::States, ListSection::Localities,
                                    ListSection::EmploymentHistory})
                setSection(PRLIM, sec, false);
            loadBoxes();
        }
        const bool locked = f.locked();
        w.control("?DATAGROUP").disable(on || locked);
        for (const DataBox& b : dataBoxes())
            w.control(b.use).disable(on || locked);
        w.control("?ListPrompt").disable(on);
        for (const char* use : {"?SelectLabelFormat", "?DesignIDCards", "?PRLIM:NONTAXDEDUCTIONS:Rotary"})
            w.control(use).disable(!on || locked);
    };
    // A new definition, when the form opens, and "Load Defaults" take this year and this quarter; a stored
    // year 0 or "All Quarters" stays, and what the clerk typed stays after a Save and Print or a restore.
    auto thisQuarter = [&] {
        const Date today = s.clock().today();
        PRLIM.W2YEAR = static_cast<UShort>(today.year());
        PRLIM.QUARTER = static_cast<Byte>(quarterOfMonth(today.month()));
    };
    f.onLoadDefaults(thisQuarter);
    bool opened = false;
    f.onApply([&] {
        if (adding && !opened)
            thisQuarter();
        opened = true;
        if (clip(PRLIM.LABELFORMAT.view()).empty())
            PRLIM.LABELFORMAT = std::string(kNoStock);
        if (clip(PRLIM.ORIENTATION.view()).empty())
            PRLIM.ORIENTATION = "P";
        // The time-off box bears the company's own names of the three.
        Alias<SYSTEMS> sys(s);
        setStored(On<SYSTEMS>(sys));
        if (next(sys) == err::None)
            w.control("?PRLIM:INCLUDEOTHER").text = clip(sys.VacationTitle.view()) + "/" + clip(sys.SickTitle.view()) + "/" +
                                                   clip(sys.PensionTitle.view());
        loadBoxes();
        labels();
        showRange();
        showStock();
    });
    for (const char* use : {"?PRLIM:SELECTEDEMPLOYEES", "?PRLIM:PRINTORDER"})
        f.after(EventKind::Accepted, use, [&](const UiEvent&) {
            showRange();
            return Proceed;
        });
    f.after(EventKind::Accepted, "?PRLIM:PRIORYEAR", [&](const UiEvent&) {
        labels();
        return Proceed;
    });
    for (const DataBox& b : dataBoxes())
        f.after(EventKind::Accepted, b.use, [&](const UiEvent&) {
            storeBoxes();
            return Proceed;
        });
    // The rotary cards' photo box edits the listing's Photograph field itself.
    f.after(EventKind::Accepted, "?PRLIM:NONTAXDEDUCTIONS:Rotary", [&](const UiEvent&) {
        loadBoxes();
        return Proceed;
    });
    f.onAccepted("?SelectLabelFormat", [&] {
        s.FULLNAME = "EL" + std::string(PRLIM.LABELFORMAT.padded());
        callProcedure(s, "SELECTCHECKFORMAT@F");
        const std::string code = clip(s.FULLNAME);
        if (code.empty())
            return Proceed;
        PRLIM.LABELFORMAT = code;
        showStock();
        return Proceed;
    }, false);
    f.onAccepted("?DesignIDCards", [&] {
        storeBoxes();
        if (procedureExists(s, "DESIGNIDCARDS"))
            callProcedure(s, "DESIGNIDCARDS");
        loadBoxes();
        return Proceed;
    }, false);
    // What the boxes say is what is stored, at OK and at "Save and Print" alike.
    f.beforeWrite([&] {
        storeBoxes();
        return Proceed;
    });
    f.run();
}

} // namespace tespr
