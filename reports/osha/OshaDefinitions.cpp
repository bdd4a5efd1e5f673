// The "OSHA" definitions on the shared definitions frame: the list, the form, and their print, which runs
// the form procedures itself (there is no dispatcher). Print hands the forms the definition as the window
// holds it: a definition locked by another user is never written, yet prints with what its form shows.
#include "core/definitions/Definitions.h"
#include "core/library/Library.h"
#include "platform/data/Records.h"
#include "platform/runtime/Clock.h"
#include "platform/runtime/Strings.h"
#include "platform/session/Session.h"
#include "platform/window/CalendarButton.h"
#include "platform/window/CodeLookup.h"
#include "reports/osha/Osha.h"
#include "suite/tesdata/PREMP.h"
#include "suite/tesdata/PRLIMITS.h"

namespace tespr {

namespace oshadefinitions {

// The print the family's frame calls with the definition in the PRLIMITS buffer.
void PrintOshaDefinition(Session& s) { printOshaDefinition(s, s.buffer<PRLIMITS>()); }

std::string employeeName(Session& s, UShort id)
{
    Alias<PREMP> e(s);
    e.EmployeeID = id;
    return id != 0 && get(e, PRE::KEYEMPLOYEEID) == err::None ? cutTo(clip(e.FullName.view()), 30) : std::string();
}

// The definition form; another user's lock leaves the two print switches usable.
class OshaForm : public DefinitionForm {
public:
    using DefinitionForm::DefinitionForm;
    bool init() override
    {
        if (!DefinitionForm::init())
            return false;
        if (locked())
            for (const char* use : {"?PRLIM:PRINTSTATEMENTOFCOMPLIANCE", "?PRLIM:PRIORYEAR"})
                window().control(use).disable(false);
        return true;
    }
};

} // namespace oshadefinitions

void printOshaDefinition(Session& s, const PRLIMITS& held)
{
    const OshaLimits d(held);
    s.REPORTFILTER = std::to_string(d.id());
    const bool userDefined = hasUserDefinedSelections(s, d.id());
    auto call = [&](const char* procedure, std::uint32_t record = 0) {
        oshaPrintRequest(s) = OshaPrintRequest{.definition = held, .userDefined = userDefined, .historyRecord = record};
        callProcedure(s, procedure);
        oshaPrintRequest(s).reset();
    };
    if (d.reportType() == "300") {
        call(d.legal() ? "PRINTOSHAFORM300@F" : "PRINTOSHAFORM300LETTER@F");
        if (d.withSummary())
            call("PRINTOSHAFORM300A@F");
    } else if (d.reportType() == "301") {
        s.DECIMALVARIABLE = Decimal(0);
        call("PRINTOSHAFORM301@F");
    }
    auto& printing = definitionPrinting(s);
    if (printing.PRINTPREVIEW == 0)
        printing.PRINTPREVIEW = 1;
}

const DefinitionFamily& oshaFamily()
{
    static const DefinitionFamily f = [] {
        DefinitionFamily d;
        d.report = std::string(kOshaFamily);
        d.favouritesName = "P/R OSHA Report";
        d.browseProcedure = "BrowseOSHALimits";
        d.browseCaption = "OSHA Reporting";
        d.help = "html/PR_OSHA_Reports.htm";
        d.formProcedure = "UpdateOshaLimits";
        d.formCaption = "OSHA Report";
        d.adding = "Adding an OSHA Report";
        d.changing = "Changing an OSHA Report";
        d.formHelp = "html/PR_OSHA_Reports.htm#add_change";
        d.handOver = DefinitionFamily::HandOver::ReportFilter;
        d.print = "PRINTOSHADEFINITION@F";
        d.form = UpdateOshaLimits;
        d.defaults = std::function<void(PRLIMITS&)>([](PRLIMITS& r) { r.REPORTTYPE = "300"; });
        return d;
    }();
    return f;
}

void BrowseOSHALimits(Session& s) { BrowseDefinitions(s, oshaFamily()); }

void UpdateOshaLimits(Session& s)
{
    using namespace oshadefinitions;
    auto& PRLIM = s.buffer<PRLIMITS>();
    const bool adding = s.GLOBALREQUEST == InsertRecord;
    OshaForm f(s, oshaFamily());
    Window& w = f.window();
    f.keepsPlace();
    std::string fromName, toName;

    f.option("?PRLIM:REPORTTYPE", "Report Type", PRLIM.REPORTTYPE,
             {{"Form 300 - Log of Work-Related Injuries and Illnesses", "300"},
              {"Form 301 - Injury and Illness Incident Report", "301"}});

    auto& dates = f.group("Dates", "?DatesGroup");
    dates.parent = 0;
    w.inside(&dates);
    f.switchBox("?PRLIM:SELECTEDDATES", "Select Dates:", PRLIM.SELECTEDDATES,
                {"?PRLIM:DATEFROM", "?PRLIM:DATEFROM:Calendar", "?PRLIM:DATETO", "?PRLIM:DATETO:Calendar"});
    for (auto [prompt, use, date] : {std::tuple{"From", "?PRLIM:DATEFROM", &PRLIM.DATEFROM},
                                     std::tuple{"To", "?PRLIM:DATETO", &PRLIM.DATETO}}) {
        f.prompt(prompt);
        f.entry(use, *date, "@d1b");
        calendarButton(f, use);
    }
    f.before(EventKind::Selected, "?PRLIM:DATETO", [&PRLIM](const UiEvent&) {
        if (PRLIM.DATETO.dayNumber() == 0)
            PRLIM.DATETO = PRLIM.DATEFROM;
        return Proceed;
    });
    f.prompt("Reporting Year", "?YearPrompt");
    f.entry("?PRLIM:W2YEAR", PRLIM.W2YEAR, "@n4b");

    auto& employees = f.group("Employees", "?EmployeesGroup");
    employees.parent = 0;
    w.inside(&employees);
    f.selector("?PRLIM:SELECTEDEMPLOYEES", PRLIM.SELECTEDEMPLOYEES, "EmployeeID",
               {"?PRLIM:EMPLOYEEFROM", "?PRLIM:EMPLOYEEFROM:Lookup", "?PRLIM:EMPLOYEETO", "?PRLIM:EMPLOYEETO:Lookup"},
               "Edit List", true);
    for (auto [prompt, use, field, name] : {std::tuple{"From", "?PRLIM:EMPLOYEEFROM", &PRLIM.EMPLOYEEFROM, &fromName},
                                            std::tuple{"To", "?PRLIM:EMPLOYEETO", &PRLIM.EMPLOYEETO, &toName}}) {
        f.prompt(prompt);
        f.entry(use, *field, "@n_7b");
        f.lookup(codeLookup(*field, &PREMP::EmployeeID, PRE::KEYEMPLOYEEID, tableProcedure("BROWSEPREMP@F")).on(use));
        f.text(std::string(use) + ":Name", *name);
    }
    f.userDefinedButton("PREmpUD");
    w.inside(nullptr);
    f.option("?PRLIM:ORIENTATION", "Paper Size", PRLIM.ORIENTATION,
             {{"Letter 8\u00bd x 11", "N"}, {"Legal 8\u00bd x 14", "W"}});
    f.check("?PRLIM:PRINTSTATEMENTOFCOMPLIANCE", "Include Form 300A Summary", PRLIM.PRINTSTATEMENTOFCOMPLIANCE);
    f.check("?PRLIM:PRIORYEAR", "Blank Form", PRLIM.PRIORYEAR);

    auto applyType = [&] {
        const bool log = clip(PRLIM.REPORTTYPE.view()) == "300";
        for (const char* use : {"?PRLIM:SELECTEDDATES", "?PRLIM:DATEFROM", "?PRLIM:DATEFROM:Calendar", "?PRLIM:DATETO",
                                "?PRLIM:DATETO:Calendar"})
            w.control(use).hide(log);
        w.control("?YearPrompt").hide(!log);
        w.control("?PRLIM:W2YEAR").hide(!log);
    };
    auto names = [&] {
        fromName = employeeName(s, PRLIM.EMPLOYEEFROM);
        toName = employeeName(s, PRLIM.EMPLOYEETO);
    };
    bool opening = true;
    f.onApply([&] {
        // A new definition is for this year's log on letter paper; "Load Defaults" leaves both empty.
        if (opening && adding) {
            if (PRLIM.W2YEAR == 0)
                PRLIM.W2YEAR = static_cast<UShort>(s.clock().today().year());
            if (clip(PRLIM.ORIENTATION.view()).empty())
                PRLIM.ORIENTATION = "N";
        }
        opening = false;
        if (clip(PRLIM.REPORTTYPE.view()).empty())
            PRLIM.REPORTTYPE = "300";
        applyType();
        names();
    });
    f.after(EventKind::Accepted, "?PRLIM:REPORTTYPE", [&](const UiEvent&) {
        applyType();
        return Proceed;
    });
    for (const char* use : {"?PRLIM:EMPLOYEEFROM", "?PRLIM:EMPLOYEETO"})
        f.after(EventKind::Accepted, use, [&](const UiEvent&) {
            names();
            return Proceed;
        });
    f.run();
}

void registerOshaDefinitionExports(ExportTable& table)
{
    table.add("BROWSEOSHALIMITS@F", noArguments(BrowseOSHALimits));
    table.addInternal("UPDATEOSHALIMITS@F", noArguments(UpdateOshaLimits));
    table.addInternal("PRINTOSHADEFINITION@F", noArguments(oshadefinitions::PrintOshaDefinition));
}

} // namespace tespr
