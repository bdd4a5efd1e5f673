// The railroad family of saved definitions on the shared definitions frame: its list, its form with the
// report type, the Board-form fields and the Form G-440 group, and the dispatch that runs
// each report type's form (a CT-1 opens its setup; each Board form is followed by its Form G-440).
#include "reports/railroad/RailroadDefinitions.h"

#include "core/definitions/Definitions.h"
#include "core/library/Library.h"
#include "platform/runtime/Clock.h"
#include "platform/runtime/Strings.h"
#include "platform/session/Session.h"
#include "platform/window/CalendarButton.h"
#include "platform/window/Messages.h"
#include "reports/railroad/CT1Figures.h"
#include "reports/railroad/Railroad.h"
#include "suite/tesdata/PRLIMITS.h"
#include "time/lines/TimesheetLines.h"

namespace tespr {

namespace railroadfamily {

// Describes the railroad definitions to the shared list and form, and turns a saved definition
// into printed forms. The list and the form both take their captions, procedure names and defaults
// from railroadFamily. The form edits the session's PRLIMITS buffer directly, and the dispatch
// reads the report type from that same buffer to choose what to run. For a Board form the dispatch
// also leaves marks in the session, which PrintFormG440 picks up. A new definition starts as a
// BA-11 of the Annual kind.
void defaults(PRLIMITS& d)
{
    d.REPORTTYPE = "BA1";
    d.LABELFORMAT = "Annual";
}

// True for the types that the dispatch follows with a Form G-440, so the two must change together.
// BA1 is the stored code of Form BA-11. The comparison is exact, which is why the caller clips the
// field first.
bool boardForm(std::string_view type) { return type == "BA3" || type == "BA6" || type == "BA1"; }

void runForm(Session& s, const char* procedure) { callProcedure(s, procedure); }

} // namespace railroadfamily

// Returns a reference into the session, so marks set by the dispatch are still there when
// PrintFormG440 runs as a separate procedure.
SpecSheetMarks& specSheetMarks(Session& s) { return s.slot<SpecSheetMarks>(); }

const DefinitionFamily& railroadFamily()
{
    // Built on the first call and kept until the program ends, so the returned reference stays
    // valid.
    static const DefinitionFamily f = [] {
        DefinitionFamily d;
        d.report = kRailroadFamily;
        d.favouritesName = "P/R Railroad Reports";
        d.browseProcedure = "BrowseRRLimits";
        d.browseCaption = "Railroad Reports";
        d.help = "html/PR_Employment_Utilization.htm";
        d.formProcedure = "UpdateRRLimits";
        d.formCaption = "Railroad Reporting";
        d.adding = "Adding a Railroad Report";
        d.changing = "Changing a Railroad Report";
        d.formHelp = "html/PR_Employment_Utilization.htm#pr_inserting_or_changing_a_utilization_report_screen";
        d.handOver = DefinitionFamily::HandOver::ReportFilter;
        // Must match the name under which registerRailroadExports enters
        // dispatchRailroadDefinition.
        d.print = "PRINTRAILROADDEFINITION";
        d.form = UpdateRRLimits;
        d.defaults = std::function<void(PRLIMITS&)>(railroadfamily::defaults);
        // The family keeps no lists.
        d.duplicatesLists = false;
        return d;
    }();
    return f;
}

void BrowseRRLimits(Session& s) { BrowseDefinitions(s, railroadFamily()); }

// Runs the form for the definition in the buffer. A type that matches no branch prints nothing and
// gives no message.
void dispatchRailroadDefinition(Session& s)
{
    using namespace railroadfamily;
    const PRLIMITS& d = s.buffer<PRLIMITS>();
    const std::string type = clip(d.REPORTTYPE.view());
    auto& marks = specSheetMarks(s);
    if (type == "BA1") {
        runForm(s, "PRINTFORMBA11@F");
        // Set after the BA-11 has run and before its sheet is printed. The call resets the item 10
        // boxes but leaves iam2 alone, so the BA-11's empty-sample statement still reaches the
        // sheet.
        marks.only({SpecSheetMarks::D});
        runForm(s, "PRINTFORMG440@F");
    } else if (type == "BA3") {
        runForm(s, "PRINTFORMBA3@F");
        marks.only({SpecSheetMarks::A, SpecSheetMarks::A1});
        runForm(s, "PRINTFORMG440@F");
    } else if (type == "BA6") {
        runForm(s, "PRINTFORMBA6A@F");
        marks.only({SpecSheetMarks::E});
        runForm(s, "PRINTFORMG440@F");
    } else if (type == "CT1") {
        UpdateCT1Limits(s);
    } else if (type == "DC1") {
        // A quarterly report needs its quarter, from the list's Print as from the form.
        if (d.QUARTER < 1 || d.QUARTER > 4) {
            // Ends the dispatch before any form runs. Only the DC-1 is held to a quarter from 1 to
            // 4; the other types ignore the field.
            message(s, "Choose the quarter of the DC-1 report before printing it.", "Railroad Reports",
                    Icon::Exclamation);
            return;
        }
        runForm(s, "PRINTFORMDC1@F");
    }
}

// Controls are bound to the session's buffer, and the handlers capture local variables by
// reference. All of them are therefore wired before run, which is called last while those locals
// are still alive.
void UpdateRRLimits(Session& s)
{
    using namespace railroadfamily;
    auto& PRLIM = s.buffer<PRLIMITS>();
    DefinitionForm f(s, railroadFamily());
    Window& w = f.window();
    f.remembers({"?PRLIM:ReportTitle", "?PRLIM:JobFrom", "?PRLIM:NameFrom", "?PRLIM:NameTo", "?PRLIM:FieldList",
                 "?PRLIM:W2Filename"});
    // A new definition and "Load Defaults" alike: a report of today for this year.
    const auto thisYearToday = [&] {
        PRLIM.DATEFROM = s.clock().today();
        PRLIM.W2YEAR = static_cast<UShort>(s.clock().today().year());
    };
    f.onPrime(thisYearToday);
    f.onLoadDefaults(thisYearToday);

    f.option("?PRLIM:REPORTTYPE", "Report Type", PRLIM.REPORTTYPE,
             {{"Employer's Annual Railroad Retirement Tax Return (CT-1)", "CT1"},
              {"Employer's Quarterly Report of Contributions (DC-1)", "DC1"},
              {"Annual Report of Creditable Compensation (Form BA-3)", "BA3"},
              {"Address Report (Form BA-6a)", "BA6"},
              {"Gross Earnings Report (Form BA-11)", "BA1"}});
    f.option("?PRLIM:QUARTER", "Quarter", PRLIM.QUARTER,
             {{"Quarter 1", "1"}, {"Quarter 2", "2"}, {"Quarter 3", "3"}, {"Quarter 4", "4"}});
    f.prompt("Report for Earnings Year");
    f.entry("?PRLIM:W2YEAR", PRLIM.W2YEAR, "@N_4");
    f.prompt("Report Date");
    f.entry("?PRLIM:DATEFROM", PRLIM.DATEFROM, "@d1b");
    calendarButton(f, "?PRLIM:DATEFROM", "?CALENDAR");
    lineDateKeys(f, "?PRLIM:DATEFROM", PRLIM.DATEFROM);
    f.prompt("Payroll Number");
    f.entry("?PRLIM:FPTO", PRLIM.FPTO, "@n_6");
    f.prompt("Creditable Amount Monthly Limit");
    f.entry("?PRLIM:REFFROM", PRLIM.REFFROM, "@n11");
    f.prompt("Max Benefit Amount Monthly Limit");
    f.entry("?PRLIM:REFTO", PRLIM.REFTO, "@n11");
    f.prompt("Daily Pay Rate Limit");
    f.entry("?PRLIM:FPFROM", PRLIM.FPFROM, "@n_6");
    f.prompt("Employer BA Number");
    // The prompts, not the column names, tell what this family keeps. JobFrom is the BA number,
    // NameFrom the contact, NameTo the title and FieldList the e-mail address, printed as items 4,
    // 5, 6 and 9 of Form G-440.
    f.entry("?PRLIM:JobFrom", PRLIM.JobFrom);
    f.prompt("Contact");
    f.entry("?PRLIM:NameFrom", PRLIM.NameFrom);
    f.prompt("Title");
    f.entry("?PRLIM:NameTo", PRLIM.NameTo);
    f.prompt("Email");
    f.entry("?PRLIM:FieldList", PRLIM.FieldList);
    f.prompt("Type of BA-11 Report");
    // The choice is stored as its text, so the "Annual" set by defaults must stay one of these
    // words.
    f.dropList("?PRLIM:LABELFORMAT", PRLIM.LABELFORMAT, {"Monthly", "Quarterly", "Annual"});

    // Form G-440: only the Board forms have one.
    auto& sheet = f.group("Form G-440 Report Specifications Sheet", "?G440Group");
    w.inside(&sheet);
    // The codes do not follow the order of the choices: Secure Email is 0. PrintFormG440
    // translates them through its mediumBox table, so a code changed here must change there too.
    f.option("?PRLIM:LOCALTAX", "11. Report Medium", PRLIM.LOCALTAX,
             {{"Magnetic Tape Cartridge", "1"}, {"CD-ROM or 3 1/2-inch diskette", "2"}, {"FTP Interchange", "3"},
              {"Secure Email", "0"}, {"Paper", "4"}});
    f.option("?PRLIM:INCLUDEOTHER", "12. Data File Specs", PRLIM.INCLUDEOTHER,
             {{"None", "0"}, {"Standard IBM", "1"}, {"Non-Standard", "2"}, {"Leading Tape Mark", "3"}});
    f.prompt("Filename");
    f.entry("?PRLIM:W2Filename", PRLIM.W2Filename);
    f.button("?CALLLOOKUP:W2Filename", "...", [&] {
        // Leaving the dialog without a choice keeps the file name already entered.
        if (auto chosen = chooseFile(s, {.title = "Select a File", .fileName = clip(PRLIM.W2Filename.view()),
                                         .filter = "Text Files|*.txt|All Files|*.*"})) {
            // A name that is too long is refused whole, not shortened, and the earlier one stays.
            // The length is counted in characters, so accented letters count once although they
            // take more bytes.
            if (utf8Length(*chosen) > PRLIM.W2Filename.capacity) {
                message(s, "The file name " + *chosen + " is longer than the 60 characters the definition keeps.",
                        "Select a File", Icon::Exclamation);
                return;
            }
            PRLIM.W2Filename = *chosen;
        }
    });
    w.inside(nullptr);
    f.onKey(Key::F2, [&w, &f] {
        if (w.focus() == "?PRLIM:W2Filename")
            f.press("?CALLLOOKUP:W2Filename");
    });

    // The group is open only for a Board form on an unlocked form: BA3 enables it, while CT1 or a
    // locked form disables it.
    auto sheetShown = [&] { w.control("?G440Group").disable(!boardForm(clip(PRLIM.REPORTTYPE.view())) || f.locked()); };
    f.onApply(sheetShown);
    f.onAccepted("?PRLIM:REPORTTYPE", [&] {
        // Repeated here because a new report type can turn the group on or off while the form is
        // open.
        sheetShown();
        return Proceed;
    });
    // A DC-1 without its quarter is not kept: the focus goes to the quarter.
    f.beforeWrite([&] {
        // The same limits as in dispatchRailroadDefinition, which checks again because the list
        // can print a definition without opening this form.
        if (clip(PRLIM.REPORTTYPE.view()) == "DC1" && (PRLIM.QUARTER < 1 || PRLIM.QUARTER > 4)) {
            w.select("?PRLIM:QUARTER");
            return Refuse;
        }
        return Proceed;
    });
    f.run();
}

} // namespace tespr
