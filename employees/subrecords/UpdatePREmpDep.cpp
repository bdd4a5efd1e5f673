// The form of one dependant or other covered individual of an employee, with the months of health coverage
// the health-coverage forms print.
#include <array>

#include "core/library/Library.h"
#include "employees/subrecords/SubRecords.h"
#include "platform/window/FileSource.h"
#include "platform/runtime/Strings.h"
#include "platform/window/FieldCase.h"
#include "platform/window/Form.h"
#include "suite/tesdata/PREMP.h"
#include "suite/tesdata/PREMPDEP.h"

namespace tespr {

CoverageMonths readCoverage(std::string_view stored)
{
    CoverageMonths c;
    const std::string_view flags = clipView(stored);
    if (flags.empty())
        return c;
    if (flags == "X") {
        c.kind = Coverage::AllYear;
        return c;
    }
    c.kind = Coverage::PartYear;
    for (std::size_t m = 0; m < 12 && m + 1 < flags.size(); ++m)
        c.months[m] = flags[m + 1] == 'X';
    return c;
}

std::string storeCoverage(const CoverageMonths& c)
{
    if (c.kind == Coverage::AllYear)
        return "X";
    std::string flags(13, ' ');
    if (c.kind == Coverage::PartYear)
        for (std::size_t m = 0; m < 12; ++m)
            flags[m + 1] = c.months[m] ? 'X' : ' ';
    return flags;
}

namespace {

constexpr const char* monthNames[12] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                        "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};

std::string coverageValue(Coverage k) { return std::to_string(static_cast<int>(k)); }

} // namespace

void UpdatePREmpDep(Session& s)
{
    auto& PRE = s.buffer<PREMP>();
    auto& PREP = s.buffer<PREMPDEP>();
    if (!MayChangeEmployeeRow(s, s.GLOBALREQUEST)) {
        s.GLOBALREQUEST = 0;
        s.GLOBALRESPONSE = RequestCancelled;
        return;
    }

    FormWindow w(s, "UpdatePREmpDep", "Update the PREmpDep File");
    w.record(PREP).okClosesView();
    w.captions("Adding a Dependent", "Changing a Dependent");
    w.help("html/PR_Employees.htm#pr_insert_or_change_a_dependent_");
    w.keepsPlace();
    w.history();
    w.remembers({"?PREP:FirstName", "?PREP:LastName", "?PREP:MiddleInitial", "?PREP:Relationship"});
    w.onPrime([&] { PREP.EMPLOYEEID = PRE.EmployeeID; });

    CoverageMonths coverage;
    std::string choice;

    w.prompt("First Name");
    w.entry("?PREP:FirstName", PREP.FirstName);
    FieldCasePopup(w, "?PREP:FirstName", "PREP:FirstName");
    w.prompt("Middle");
    w.entry("?PREP:MiddleInitial", PREP.MiddleInitial).upper();
    w.prompt("Last Name");
    w.entry("?PREP:LastName", PREP.LastName);
    FieldCasePopup(w, "?PREP:LastName", "PREP:LastName");
    w.prompt("Relationship");
    w.entry("?PREP:Relationship", PREP.Relationship);
    FieldCasePopup(w, "?PREP:Relationship", "PREP:Relationship");
    w.prompt("Birth Date");
    w.entry("?PREP:BIRTHDATE", PREP.BIRTHDATE, "@d2b");
    w.button("?CALENDAR:BIRTHDATE", "...", [&] {
        if (auto d = s.ui().calendar("Select a Date", PREP.BIRTHDATE))
            PREP.BIRTHDATE = *d;
    });
    w.onKey(Key::F2, [&w] {
        if (w.window().focus() == "?PREP:BIRTHDATE")
            w.press("?CALENDAR:BIRTHDATE");
    });
    w.prompt("SSN");
    w.entry("?PREP:SSN", PREP.SSN, "@p###-##-####pb");
    w.prompt("Comments");
    w.text("?PREP:COMMENTS", PREP.COMMENTS);

    w.option("?Coverage", "Health Care Coverage", choice,
             {{"No coverage", coverageValue(Coverage::None)},
              {"Covered all 12 months", coverageValue(Coverage::AllYear)},
              {"Covered part of year", coverageValue(Coverage::PartYear)}});
    auto& monthGroup = w.group("Months Covered", "?MonthGroup");
    w.window().inside(&monthGroup);
    for (std::size_t m = 0; m < 12; ++m)
        w.check(std::string("?Month:") + monthNames[m], monthNames[m], coverage.months[m]);
    w.window().inside(nullptr);
    w.button("?OK", "OK");
    w.button("?Cancel", "Cancel");
    w.button("?Help", "Help");

    // The month boxes keep their ticks while hidden; only part of a year stores them.
    auto showMonths = [&] { monthGroup.hide(choice != coverageValue(Coverage::PartYear)); };
    w.onPrime([&] { PREP.CoverageMonths = storeCoverage({}); });
    w.onPrivate(windowOpenedEvent, [&] {
        coverage = readCoverage(PREP.CoverageMonths.view());
        choice = coverageValue(coverage.kind);
        showMonths();
    });
    w.after(EventKind::Accepted, "?Coverage", [&](const UiEvent&) {
        showMonths();
        return Proceed;
    });
    w.beforeSave([&] {
        coverage.kind = static_cast<Coverage>(std::stoi(choice.empty() ? "0" : choice));
        PREP.CoverageMonths = storeCoverage(coverage);
        return Proceed;
    });
    w.run();
}

} // namespace tespr
