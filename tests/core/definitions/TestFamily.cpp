#include "tests/core/definitions/TestFamily.h"

#include <mutex>

#include "core/library/Library.h"
#include "platform/runtime/Strings.h"
#include "platform/session/Session.h"
#include "suite/tesdata/PREMP.h"
#include "suite/tesdata/PRLIMITS.h"

namespace tespr::testfamily {

// Family text "Test Report"; fields: the employee selector and range, the pay-period date switch and
// range, the format code in LABELFORMAT ("D" detail, "A" another report) and SKIPNOEARNINGS, set at OK.
const DefinitionFamily& family()
{
    static const DefinitionFamily f = [] {
        DefinitionFamily d;
        d.report = "Test Report";
        d.favouritesName = "P/R Test Report";
        d.browseProcedure = "BrowseTestLimits";
        d.browseCaption = "Test Report";
        d.help = "html/PR_Test_Report.htm";
        d.formProcedure = "UpdateTestLimits";
        d.formCaption = "Update Limits for the Test Report";
        d.adding = "Adding a Test Report";
        d.changing = "Changing a Test Report";
        d.formHelp = "html/PR_Test_Report.htm#form";
        d.handOver = DefinitionFamily::HandOver::DecimalVariable;
        d.print = "PRINTTESTSERVER@F";
        d.form = UpdateTestLimits;
        d.defaults = [](PRLIMITS& r) {
            r.PAIDEARNINGS = 1;
            r.PRINTORDER = "A";
            r.LABELFORMAT = "D";
        };
        return d;
    }();
    return f;
}

void BrowseTestLimits(Session& s) { BrowseDefinitions(s, family()); }

void UpdateTestLimits(Session& s)
{
    auto& PRLIM = s.buffer<PRLIMITS>();
    DefinitionForm f(s, family());
    f.group("Employees");
    f.selector("?PRLIM:SELECTEDEMPLOYEES", PRLIM.SELECTEDEMPLOYEES, "EmployeeID",
               {"?PRLIM:EMPLOYEEFROM", "?PRLIM:EMPLOYEETO"});
    f.prompt("From:");
    f.entry("?PRLIM:EMPLOYEEFROM", PRLIM.EMPLOYEEFROM, "@n_5b");
    f.prompt("To:");
    f.entry("?PRLIM:EMPLOYEETO", PRLIM.EMPLOYEETO, "@n_5b");
    f.button("?PickFrom", "...", [&] {
        if (f.pick("BROWSEPREMP@F"))
            PRLIM.EMPLOYEEFROM = s.buffer<PREMP>().EmployeeID;
    });
    f.userDefinedButton();
    f.group("Pay Period Ending Dates");
    f.switchBox("?PRLIM:SELECTEDDATES", "Select Dates:", PRLIM.SELECTEDDATES, {"?PRLIM:DATEFROM", "?PRLIM:DATETO"});
    f.entry("?PRLIM:DATEFROM", PRLIM.DATEFROM, "@d1");
    f.entry("?PRLIM:DATETO", PRLIM.DATETO, "@d1");
    f.option("?PRLIM:LABELFORMAT", "Format", PRLIM.LABELFORMAT, {{"Detail", "D"}, {"Other", "A"}});
    f.completions([&PRLIM] { PRLIM.SKIPNOEARNINGS = 1; });
    f.run();
}

void PRINTTESTSERVER(Session& s)
{
    const auto& chosen = s.buffer<PRLIMITS>();
    prepareDispatch(s, "Test Report.pdf");
    printed(s).runs.push_back(clip(chosen.LABELFORMAT.view()) + " " + s.DECIMALVARIABLE.toString() + " " +
                              std::to_string(definitionPrinting(s).PRINTPREVIEW) + " " + s.PDFFILENAME);
    // As the reports do, the definitions file is read through, leaving the buffer elsewhere.
    for ([[maybe_unused]] auto& row : walk(s, PRLIM::KEYLIMITID)) {
    }
}

Printed& printed(Session& s) { return s.slot<Printed>(); }

constexpr const char* browseExport = "BROWSETESTLIMITS@F";
constexpr const char* printExport = "PRINTTESTSERVER@F";

void registerTestFamilyExports(ExportTable& table)
{
    static std::once_flag once;
    std::call_once(once, [&table] {
        table.add(browseExport, noArguments(BrowseTestLimits));
        table.add(printExport, noArguments(PRINTTESTSERVER));
    });
}

bool isTestFamilyExport(std::string_view exportName) { return exportName == browseExport || exportName == printExport; }

} // namespace tespr::testfamily
