// The form of one EEO definition on the shared definitions frame: the report type and what it shows, the
// dates, fiscal periods, jobs and codes, the orientation and SSN choice, the alternate headings, the craft
// class field, the CC-257 goals and areas and the EEO-1 filing information. Title, owner, lock,
// "Load Defaults" and "Save and &Print" are the frame's.
#include <array>

#include "core/definitions/Definitions.h"
#include "core/library/Library.h"
#include "platform/data/Records.h"
#include "platform/runtime/Strings.h"
#include "platform/session/Session.h"
#include "platform/window/CalendarButton.h"
#include "platform/window/CodeLookup.h"
#include "platform/window/FieldCase.h"
#include "platform/window/Messages.h"
#include "reports/eeo/Eeo.h"
#include "suite/tesdata/GLFISCAL.h"
#include "suite/tesdata/JCHEADER.h"
#include "suite/tesdata/PRCERT.h"
#include "suite/tesdata/PRLIMITS.h"
#include "suite/tesdata/PRWC.h"
#include "suite/tesdata/USERDEF.h"
#include "time/lines/TimesheetLines.h"

namespace tespr {

namespace eeoform {

struct Selection {
    std::string option, from, to, listName, button;
    std::vector<std::string> range() const { return {from, from + ":Lookup", to, to + ":Lookup"}; }
};
const Selection kJobs{"?PRLIM:SELECTEDJOBS", "?PRLIM:JobFrom", "?PRLIM:JobTo", "JobID", "Edit Job List"};
const Selection kWc{"?PRLIM:SELECTEDWCID", "?PRLIM:WCIDFrom", "?PRLIM:WCIDTo", "WorkCompCode", "Edit Work Comp Code List"};
const Selection kCert{"?PRLIM:SELECTEDCERTID", "?PRLIM:CertIDFrom", "?PRLIM:CertIDTo", "CertifiedCraft",
                      "Edit Certified Code List"};

// The groups each report type shows or hides.
const char* const kUtilizationGroups[] = {"?SSNGroup", "?PRLIM:INCLUDEPERSONALDATA", "?FPGroup", "?PRLIM:SELECTEDFP",
                                          "?PRLIM:FPFROM", "?PRLIM:FPTO", "?FPFROMDESC", "?FPTODESC",
                                          "?PRLIM:FPFROM:Lookup", "?PRLIM:FPTO:Lookup", "?GoalsGroup",
                                          "?PRLIM:REFFROM", "?PRLIM:REFTO", "?MiscGroup", "?CoveredArea",
                                          "?FundingAgency"};
const char* const kJobCostGroups[] = {"?PRLIM:REPORTBASEDON"};
const char* const kEeo1Controls[] = {"?EEO1Group",         "?PRLIM:INCLUDEADDRESS",   "?PRLIM:INCLUDEEARNINGSSUMMARY",
                                     "?PRLIM:INCLUDEDEDUCTIONSUMMARY", "?PRLIM:INCLUDESTATESSUMMARY",
                                     "?DunsNumber",        "?PRLIM:Groups",           "?PRLIM:Filename",
                                     "?OfficialName",      "?OfficialTitle",          "?ContactName",
                                     "?ContactTitle",      "?PRLIM:W2Filename",       "?PRLIM:INCLUDEOTHER",
                                     "?CountyName"};
const char* const kHeadingUses[5] = {"?AlternateWhite", "?AlternateBlack", "?AlternateHispanic", "?AlternateAsian",
                                     "?AlternateAmericanIndian"};

std::string periodDescription(Session& s, UShort period)
{
    Alias<GLFISCAL> f(s);
    f.FiscalPeriod = period;
    return get(f, GLF::KEYFISCALPERIODDOWN) == err::None ? clip(f.Description.view()) : std::string();
}

// The classification choices: "None", "Classification", then the prompts of the employee user fields.
std::vector<std::string> classificationChoices(Session& s, std::array<std::string, 15>& prompts)
{
    for (auto& u : walk(s, USD::KEYFILE).where(&USERDEF::File, Condition::Eq, std::string("PREmp"))) {
        const Str<40>* p[] = {&u.U1, &u.U2, &u.U3, &u.U4, &u.U5, &u.U6, &u.U7, &u.U8,
                              &u.U9, &u.U10, &u.U11, &u.U12, &u.U13, &u.U14, &u.U15};
        for (std::size_t i = 0; i < prompts.size(); ++i)
            prompts[i] = clip(p[i]->view());
        break;
    }
    std::vector<std::string> choices{"None", "Classification"};
    for (const std::string& p : prompts)
        choices.push_back(p);
    return choices;
}

} // namespace eeoform

void UpdateEEOLimits(Session& s)
{
    using namespace eeoform;
    auto& PRLIM = s.buffer<PRLIMITS>();
    DefinitionForm f(s, eeoFamily());
    Window& w = f.window();
    f.keepsPlace();
    f.remembers({"?PRLIM:ReportTitle", kHeadingUses[0], kHeadingUses[1], kHeadingUses[2], kHeadingUses[3],
                 kHeadingUses[4], "?OfficialName", "?OfficialTitle", "?ContactName", "?ContactTitle", "?CountyName",
                 "?CoveredArea", "?FundingAgency", "?PRLIM:JobFrom", "?PRLIM:JobTo", "?PRLIM:WCIDFrom",
                 "?PRLIM:WCIDTo", "?PRLIM:CertIDFrom", "?PRLIM:CertIDTo", "?DunsNumber", "?PRLIM:Groups",
                 "?PRLIM:Filename", "?PRLIM:W2Filename"});
    FieldCasePopup(f, "?PRLIM:ReportTitle", "ReportTitle");
    f.before(EventKind::AlertKey, {}, [&f](const UiEvent& e) {
        if (e.key != Key::MouseRight)
            return Proceed;
        return EntryEditPopup(f, e.x, e.y, "") >= 0 ? Refuse : Proceed;
    });
    auto show = [&w](const std::string& use, bool on) {
        if (w.find(use))
            w.control(use).hide(!on);
    };
    auto enable = [&w, &f](const std::string& use, bool on) {
        if (w.find(use))
            w.control(use).disable(!on || f.locked());
    };

    // The window's own fields, kept in wider fields of the row.
    std::array<std::string, 5> headings;
    EeoPackedFields packed;
    std::string classification, fpFromDesc, fpToDesc;
    std::array<std::string, 15> prompts;
    bool opened = false;

    f.onPrime([&] {
        PRLIM.REPORTTYPE = "C";
        PRLIM.REPORTBASEDON = "C";
    });

    // ---- Report type and the classification field ----
    f.option("?PRLIM:REPORTTYPE", "Report Type", PRLIM.REPORTTYPE,
             {{"Combined Report (Regular and Overtime)", "C"}, {"Separate Overtime from Regular Hours", "S"},
              {"Employee Detail", "E"}, {"USDL Form CC-257", "U"}, {"EEO\u20131", "1"}});
    f.prompt("Employee Field to use for Classification", "?ClassificationPrompt");
    f.dropList("?LOC:CLASSIFICATION", classification, classificationChoices(s, prompts));

    // ---- Dates ----
    f.group("Timesheet Dates", "?DatesGroup");
    f.switchBox("?PRLIM:SELECTEDDATES", "Select Dates:", PRLIM.SELECTEDDATES,
                {"?PRLIM:DATEFROM", "?PRLIM:DATEFROM:Calendar", "?PRLIM:DATETO", "?PRLIM:DATETO:Calendar"});
    for (auto [prompt, use, date] : {std::tuple{"From", "?PRLIM:DATEFROM", &PRLIM.DATEFROM},
                                     std::tuple{"To", "?PRLIM:DATETO", &PRLIM.DATETO}}) {
        f.prompt(prompt);
        f.entry(use, *date, "@d1b");
        calendarButton(f, use);
        lineDateKeys(f, use, *date);
    }
    f.before(EventKind::Selected, "?PRLIM:DATETO", [&](const UiEvent&) {
        if (PRLIM.DATETO.dayNumber() == 0)
            PRLIM.DATETO = PRLIM.DATEFROM;
        return Proceed;
    });

    // ---- Orientation, headings ----
    f.option("?PRLIM:ORIENTATION", "Orientation", PRLIM.ORIENTATION, {{"Portrait", "P"}, {"Landscape", "L"}});
    f.group("Alternate Column Headings", "?HeadingsGroup");
    const char* headingPrompts[5] = {"Caucasian", "African American", "Hispanic", "Asian", "Native American"};
    for (int i : {2, 0, 1, 3, 4}) {
        f.prompt(headingPrompts[i]);
        f.entry(kHeadingUses[i], headings[std::size_t(i)], "@s20");
    }

    // ---- EEO-1 filing information ----
    f.group("EEO\u20131 Printing Information", "?EEO1Group");
    f.check("?PRLIM:INCLUDEADDRESS", "An EEO\u20131 report was filed last year", PRLIM.INCLUDEADDRESS);
    f.check("?PRLIM:INCLUDEEARNINGSSUMMARY", "At least 100 employees in this Pay Period", PRLIM.INCLUDEEARNINGSSUMMARY);
    f.check("?PRLIM:INCLUDEDEDUCTIONSUMMARY", "Included in enterprise with at least 100 employees",
            PRLIM.INCLUDEDEDUCTIONSUMMARY);
    f.check("?PRLIM:INCLUDESTATESSUMMARY", "Has Dun && Bradstreet ID Number", PRLIM.INCLUDESTATESSUMMARY);
    f.entry("?DunsNumber", PRLIM.CostCodeTo, "@s10");
    f.prompt("Major Activity");
    f.entry("?PRLIM:Groups", PRLIM.Groups, "@s30");
    f.prompt("Remarks");
    f.entry("?PRLIM:Filename", PRLIM.Filename, "@s100");
    f.prompt("Certifying Official Name:");
    f.entry("?OfficialName", packed.officialName, "@s25");
    f.prompt("Certifying Official Title:");
    f.entry("?OfficialTitle", packed.officialTitle, "@s25");
    f.prompt("Contact Name");
    f.entry("?ContactName", packed.contactName, "@s25");
    f.prompt("Contact Title");
    f.entry("?ContactTitle", packed.contactTitle, "@s25");
    f.prompt("Contact Email");
    f.entry("?PRLIM:W2Filename", PRLIM.W2Filename, "@s60");
    f.check("?PRLIM:INCLUDEOTHER", "Export Text File", PRLIM.INCLUDEOTHER);
    f.prompt("County Name:");
    f.entry("?CountyName", packed.county, "@s18");

    // ---- Selections ----
    auto toTakesFrom = [&f]<class T>(const std::string& to, T& toField, T& fromField) {
        f.before(EventKind::Selected, to, [&toField, &fromField](const UiEvent&) {
            if (clip(toField.view()).empty())
                toField = fromField;
            return Proceed;
        });
    };
    auto selection = [&](const char* title, const Selection& sel, std::uint8_t& var) {
        f.group(title, sel.option + ":Group");
        f.selector(sel.option, var, sel.listName, sel.range(), sel.button, true);
    };

    selection("Workers Comp Codes", kWc, PRLIM.SELECTEDWCID);
    f.rangeEnd("From", kWc.from, PRLIM.WCIDFrom, &PRWC::WCID, PRWC_::KEYWCID, "BROWSEPRWC@F");
    f.rangeEnd("To", kWc.to, PRLIM.WCIDTo, &PRWC::WCID, PRWC_::KEYWCID, "BROWSEPRWC@F");
    toTakesFrom(kWc.to, PRLIM.WCIDTo, PRLIM.WCIDFrom);

    f.group("Fiscal Periods", "?FPGroup");
    f.switchBox("?PRLIM:SELECTEDFP", "Select Fiscal Periods:", PRLIM.SELECTEDFP,
                {"?PRLIM:FPFROM", "?PRLIM:FPTO", "?PRLIM:FPFROM:Lookup", "?PRLIM:FPTO:Lookup"});
    for (auto [prompt, use, period, desc, descUse] :
         {std::tuple{"From", std::string("?PRLIM:FPFROM"), &PRLIM.FPFROM, &fpFromDesc, "?FPFROMDESC"},
          std::tuple{"To", std::string("?PRLIM:FPTO"), &PRLIM.FPTO, &fpToDesc, "?FPTODESC"}}) {
        f.prompt(prompt);
        f.spin(use, *period, "@n5");
        f.button(use + ":Lookup", "...", [&s, &f, period, desc] {
            s.buffer<GLFISCAL>().FiscalPeriod = *period;
            if (!f.pick("BROWSEGLFISCAL@F"))
                return;
            *period = s.buffer<GLFISCAL>().FiscalPeriod;
            *desc = periodDescription(s, *period);
        });
        f.text(descUse, *desc);
        f.onAccepted(use, [&s, period, desc] {
            *desc = periodDescription(s, *period);
            return Proceed;
        }, false);
        f.onKey(Key::F2, [&f, use] {
            if (f.window().focus() == use)
                f.press(use + ":Lookup");
        });
    }
    f.before(EventKind::Selected, "?PRLIM:FPTO", [&](const UiEvent&) {
        if (PRLIM.FPTO == 0) {
            PRLIM.FPTO = PRLIM.FPFROM;
            fpToDesc = periodDescription(s, PRLIM.FPTO);
        }
        return Proceed;
    });

    f.group("Social Security Numbers", "?SSNGroup");
    f.option("?PRLIM:INCLUDEPERSONALDATA", "Social Security Numbers", PRLIM.INCLUDEPERSONALDATA,
             {{"Include Full SSN", "0"}, {"Mask SSN", "1"}, {"Last 4 Digits", "2"}});

    selection("Jobs", kJobs, PRLIM.SELECTEDJOBS);
    f.rangeEnd("From", kJobs.from, PRLIM.JobFrom, &JCHEADER::JOBID, JCH::KEYJOBID, "BROWSEJCHEADER@F");
    f.rangeEnd("To", kJobs.to, PRLIM.JobTo, &JCHEADER::JOBID, JCH::KEYJOBID, "BROWSEJCHEADER@F");
    toTakesFrom(kJobs.to, PRLIM.JobTo, PRLIM.JobFrom);

    f.option("?PRLIM:REPORTBASEDON", "Base Report On...", PRLIM.REPORTBASEDON,
             {{"Certified Codes", "C"}, {"Workers Comp Codes", "W"}});

    selection("Certified Codes", kCert, PRLIM.SELECTEDCERTID);
    f.rangeEnd("From", kCert.from, PRLIM.CertIDFrom, &PRCERT::CertifiedID, PRC::KEYCERTIFIEDID, "BROWSEPRCERT@F");
    f.rangeEnd("To", kCert.to, PRLIM.CertIDTo, &PRCERT::CertifiedID, PRC::KEYCERTIFIEDID, "BROWSEPRCERT@F");
    toTakesFrom(kCert.to, PRLIM.CertIDTo, PRLIM.CertIDFrom);

    f.group("Current Goals", "?GoalsGroup");
    f.prompt("Minority");
    f.entry("?PRLIM:REFFROM", PRLIM.REFFROM, "@n6.2~%~b");
    f.prompt("Female");
    f.entry("?PRLIM:REFTO", PRLIM.REFTO, "@n6.2~%~b");
    f.group("Miscellaneous", "?MiscGroup");
    f.prompt("Covered Area");
    f.entry("?CoveredArea", packed.coveredArea, "@s24");
    f.prompt("Funding Agency");
    f.entry("?FundingAgency", packed.fundingAgency, "@s20");

    // ---- What the type and the base show ----
    auto selectionControls = [](const Selection& sel) {
        std::vector<std::string> c{sel.option, sel.option + ":Group", sel.from, sel.to, sel.from + ":Lookup",
                                   sel.to + ":Lookup", "?EditList:" + sel.listName};
        for (const char* v : {":0", ":1", ":2"})
            c.push_back(sel.option + v);
        return c;
    };
    auto applyBase = [&] {
        const bool wc = clip(PRLIM.REPORTBASEDON.view()) == "W";
        for (const std::string& c : selectionControls(kWc))
            enable(c, wc);
        for (const std::string& c : selectionControls(kCert))
            enable(c, !wc);
    };
    auto applyType = [&](bool clicked) {
        const std::string type = clip(PRLIM.REPORTTYPE.view());
        const bool eeo1 = type == "1";
        for (const char* c : kUtilizationGroups)
            show(c, !eeo1);
        for (const std::string& c : selectionControls(kWc))
            show(c, !eeo1);
        for (const auto* sel : {&kJobs, &kCert})
            for (const std::string& c : selectionControls(*sel))
                show(c, !eeo1);
        for (const char* c : kJobCostGroups)
            show(c, !eeo1);
        for (const char* c : kEeo1Controls)
            show(c, eeo1);
        for (const char* c : kHeadingUses)
            enable(c, !eeo1);
        enable("?PRLIM:ORIENTATION", clicked ? type == "E" : !eeo1);
        enable("?PRLIM:INCLUDEPERSONALDATA", type == "E");
        if (clicked && type != "E")
            PRLIM.ORIENTATION = "L";
        show("?ClassificationPrompt", type == "U");
        show("?LOC:CLASSIFICATION", type == "U");
        // The selector shows or hides its own range controls by its value.
        for (const auto* sel : {&kJobs, &kWc, &kCert}) {
            const int v = sel == &kJobs ? PRLIM.SELECTEDJOBS : sel == &kWc ? PRLIM.SELECTEDWCID : PRLIM.SELECTEDCERTID;
            const bool visible = !w.control(sel->option).hidden;
            for (const std::string& c : sel->range())
                show(c, visible && v == 1);
            show("?EditList:" + sel->listName, visible && v == 2);
        }
        applyBase();
    };
    f.onApply([&] {
        if (clip(PRLIM.REPORTTYPE.view()).empty())
            PRLIM.REPORTTYPE = "C";
        if (clip(PRLIM.ORIENTATION.view()).empty())
            PRLIM.ORIENTATION = clip(PRLIM.REPORTTYPE.view()) == "E" ? "P" : "L";
        if (!opened) {
            headings = storedHeadings(PRLIM);
            packed = unpackEeoFields(PRLIM);
            classification = PRLIM.QUARTER == 0                         ? "None"
                           : PRLIM.QUARTER == 16                        ? "Classification"
                           : PRLIM.QUARTER <= 15                        ? prompts[PRLIM.QUARTER - 1]
                                                                        : std::string();
            opened = true;
        }
        applyType(false);
    });
    f.after(EventKind::Accepted, "?PRLIM:REPORTTYPE", [&](const UiEvent&) {
        applyType(true);
        return Proceed;
    });
    f.after(EventKind::Accepted, "?PRLIM:REPORTBASEDON", [&](const UiEvent&) {
        if (clip(PRLIM.REPORTBASEDON.view()) == "W") {
            PRLIM.SELECTEDCERTID = 0;
            PRLIM.CertIDFrom = "";
            PRLIM.CertIDTo = "";
        } else {
            PRLIM.SELECTEDWCID = 0;
            PRLIM.WCIDFrom = "";
            PRLIM.WCIDTo = "";
        }
        applyType(false);
        return Proceed;
    });
    for (const auto* sel : {&kJobs, &kWc, &kCert})
        f.after(EventKind::Accepted, sel->option, [&](const UiEvent&) {
            applyType(false);
            return Proceed;
        });

    // ---- OK and "Save and Print" ----
    f.beforeWrite([&] {
        const bool eeo1 = clip(PRLIM.REPORTTYPE.view()) == "1";
        if (eeo1 && (PRLIM.SELECTEDDATES != 1 || PRLIM.DATEFROM.dayNumber() == 0 || PRLIM.DATETO.dayNumber() == 0)) {
            message(s, "You must set a date range for this report.", "Please Set Date Range", Icon::Exclamation);
            return Refuse;
        }
        if (classification == "None")
            PRLIM.QUARTER = 0;
        else {
            bool found = false;
            for (std::size_t i = 0; i < prompts.size() && !found; ++i)
                if (!prompts[i].empty() && prompts[i] == classification) {
                    PRLIM.QUARTER = Byte(i + 1);
                    found = true;
                }
            if (!found && classification == "Classification")
                PRLIM.QUARTER = 16;
        }
        packHeadings(PRLIM, headings);
        packEeoFields(PRLIM, packed, eeo1);
        return Proceed;
    });
    f.run();
}

} // namespace tespr
