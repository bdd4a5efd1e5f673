// The form of one W-2 definition on the shared definitions frame: the employees and year, the state, the
// formats of the government copies, the employees' copies and the W-3, the printing options, and the
// electronic file with its contact. Title, owner, lock, "Load Defaults" and "Save and &Print" are the
// frame's.
#include <string>

#include "core/definitions/Definitions.h"
#include "core/library/Library.h"
#include "platform/data/Records.h"
#include "platform/runtime/ClerkPath.h"
#include "platform/runtime/Picture.h"
#include "platform/runtime/Strings.h"
#include "platform/session/Session.h"
#include "platform/window/Messages.h"
#include "reports/w2/W2Figures.h"
#include "reports/w2/W2Limits.h"
#include "suite/tesdata/PREMP.h"
#include "suite/tesdata/PRLIMITS.h"
#include "suite/tesdata/PRSTATE.h"

namespace tespr {

namespace w2form {

// An employee as a range end shows him: first, middle and last name.
std::string fullName(Session& s, UShort id)
{
    Alias<PREMP> e(s);
    e.EmployeeID = id;
    if (id == 0 || get(e, PRE::KEYEMPLOYEEID) != err::None)
        return {};
    std::string name = clip(e.FirstName.view());
    if (!clip(e.Middle.view()).empty())
        name += " " + clip(e.Middle.view());
    return clip(name + " " + clip(e.LastName.view()));
}

// The order the run walks employees in: last, first and middle names, each clipped, joined.
std::string sortName(Session& s, UShort id)
{
    Alias<PREMP> e(s);
    e.EmployeeID = id;
    if (get(e, PRE::KEYEMPLOYEEID) != err::None)
        return {};
    return upper(clip(e.LastName.view()) + clip(e.FirstName.view()) + clip(e.Middle.view()));
}

std::string defaultFileName(int year) { return "W2Report" + std::to_string(year) + ".txt"; }

std::string limitText(const Decimal& limit) { return "(Soc. Sec. Limit: " + trim(format(limit, "@n13.2")) + ")"; }

} // namespace w2form

void UpdateW2Limits(Session& s)
{
    using namespace w2form;
    auto& PRLIM = s.buffer<PRLIMITS>();
    auto& PRE = s.buffer<PREMP>();
    DefinitionForm f(s, w2Family());
    // A line or year typed that the field cannot read is told, naming it.
    f.tellUnreadableEntries();
    Window& w = f.window();
    f.history();
    f.remembers({"?PRLIM:ReportTitle"});

    // Form-only values.
    std::string folder, fileName, email, pin, selectedState = "All", fromName, toName, limitShown;
    Byte method = 0;
    auto& d = w2::w2Data(s);

    auto& tabs = f.sheet("?Sheet");
    auto& general = f.tab(tabs, "General");
    w.inside(&general);

    // ---- Employees ----
    f.selector("?PRLIM:SELECTEDEMPLOYEES", PRLIM.SELECTEDEMPLOYEES, "EmployeeID",
               {"?FromPrompt", "?LOC:FROMNAME", "?LOC:FROMNAME:Lookup", "?ToPrompt", "?LOC:TONAME",
                "?LOC:TONAME:Lookup"},
               "Edit List", true);
    auto rangeEnd = [&](const char* prompt, const char* promptUse, const std::string& use, std::string& name,
                        UShort& id, bool from) {
        f.prompt(prompt, promptUse);
        f.entry(use, name).readOnly = true;
        f.button(use + ":Lookup", "...", [&, from] {
            PRE.EmployeeID = id;
            if (!f.pick("BROWSEPREMP@F"))
                return;
            id = PRE.EmployeeID;
            name = fullName(s, id);
            // A first employee chosen while the last is empty ends the range there too.
            if (from && PRLIM.EMPLOYEETO == 0) {
                PRLIM.EMPLOYEETO = id;
                toName = name;
            }
        });
        f.onKey(Key::F2, [&w, &f, use] {
            if (w.focus() == use)
                f.press(use + ":Lookup");
        });
    };
    rangeEnd("From:", "?FromPrompt", "?LOC:FROMNAME", fromName, PRLIM.EMPLOYEEFROM, true);
    rangeEnd("To:", "?ToPrompt", "?LOC:TONAME", toName, PRLIM.EMPLOYEETO, false);
    f.userDefinedButton();

    // ---- Year and state ----
    f.prompt("Year:", "?YearPrompt");
    f.spin("?PRLIM:W2YEAR", PRLIM.W2YEAR, "@n_4");
    f.text("?MOD:SSLIMIT", limitShown);
    auto showLimit = [&] {
        // As the run takes it: the tax tables' base of the year, else the company's own.
        d.SSLIMIT = w2::socialSecurityBase(s, PRLIM.W2YEAR);
        limitShown = limitText(d.SSLIMIT);
    };
    f.before(EventKind::Selected, "?PRLIM:W2YEAR", [&](const UiEvent&) {
        if (PRLIM.W2YEAR == 0)
            PRLIM.W2YEAR = static_cast<UShort>(s.clock().today().year() - 1);
        return Proceed;
    });
    f.after(EventKind::Accepted, "?PRLIM:W2YEAR", [&](const UiEvent&) {
        showLimit();
        fileName = defaultFileName(PRLIM.W2YEAR);
        return Proceed;
    });
    std::vector<std::string> states{"All"};
    eachRow(s, PRS::KEYSTATEID, [&](const PRSTATE& st) { states.push_back(clip(st.StateID.view())); });
    f.prompt("State:");
    f.dropList("?SELECTEDSTATE", selectedState, states);

    // ---- Formats ----
    auto& formats = f.group("Formats", "?FormatsGroup");
    w.inside(&formats);
    f.option("?PRLIM:REPORTTYPE", "W-2s for Submission to IRS", PRLIM.REPORTTYPE,
             {{"Single Wide Preformatted (prints on blank paper)", "A"}, {"Single Wide Standard Form", "B"},
              {"Double Wide Standard Form", "C"}, {"Double Wide Self Mailer", "D"}, {"None", "N"}});
    f.option("?PRLIM:STATEFEDERAL", "W-2s for Distribution to Employees", PRLIM.STATEFEDERAL,
             {{"4-Up Condensed (prints on blank paper)", "A"}, {"4-Up Horizontal (prints on blank paper)", "B"},
              {"Single Wide Standard Form", "C"}, {"Double Wide Standard Form", "D"},
              {"Double Wide Self Mailer", "E"}, {"None", "N"}});
    f.option("?PRLIM:REPORTBASEDON", "W-3 for Submission to IRS", PRLIM.REPORTBASEDON,
             {{"Preformatted (prints on blank paper)", "A"}, {"Standard Form", "B"}, {"None", "N"}});
    w.inside(&general);

    // ---- Printing options ----
    auto& options = f.tab(tabs, "Options");
    w.inside(&options);
    auto& printing = f.group("Printing Options", "?PrintingOptionsGroup");
    w.inside(&printing);
    f.check("?PRLIM:PAIDEARNINGS", "Mask SSN (XXX-XX-1234)", PRLIM.PAIDEARNINGS);
    f.check("?PRLIM:NONTAXDEDUCTIONS", "Print Qualified Plan Deductions in Box 12", PRLIM.NONTAXDEDUCTIONS);
    f.check("?PRLIM:INCLUDEUNIONFRINGES", "Include Section 125 Deductions in Box 14", PRLIM.INCLUDEUNIONFRINGES);
    f.check("?PRLIM:OTHERINCOME", "Include Nontaxable Other Income in Box 1", PRLIM.OTHERINCOME);
    f.check("?PRLIM:LOCALTAX", "Print Local Tax Information", PRLIM.LOCALTAX);
    f.check("?PRLIM:INCLUDEADDRESS", "Deduct Non SS Other Pay from Box 3", PRLIM.INCLUDEADDRESS);
    f.check("?PRLIM:INCLUDEPERSONALDATA", "Deduct Non MC Other Pay from Box 5", PRLIM.INCLUDEPERSONALDATA);
    f.check("?PRLIM:INCLUDELOCALITYSUMMARY", "Report SDI Wages", PRLIM.INCLUDELOCALITYSUMMARY);
    f.check("?PRLIM:INCLUDEEQUIPMENT", "Omit Summary W-2s", PRLIM.INCLUDEEQUIPMENT);
    f.check("?PRLIM:PRINTINACTIVE", "Omit Totalling W-2", PRLIM.PRINTINACTIVE);
    f.check("?PRLIM:INCLUDEJOBS", "Third-party sick pay", PRLIM.INCLUDEJOBS);
    f.prompt("Print Height:");
    f.dropList("?PRLIM:JOBTO", PRLIM.JobTo, {"Highest", "Higher", "Normal", "Lower", "Lowest"});
    f.prompt("Establishment number:");
    f.entry("?PRLIM:REFFROM", PRLIM.REFFROM, "@n_11");
    f.option("?PRLIM:ORIENTATION", "Kind of Payer", PRLIM.ORIENTATION,
             {{"Regular (Form 941)", "R"}, {"Military (Form 941)", "M"}, {"Agriculture (Form 943)", "A"},
              {"Regular (Form 944)", "F"}, {"Railroad (CT-1)", "X"}, {"Household (Schedule H)", "H"},
              {"Medicare Qualified Government", "Q"}});
    f.option("?PRLIM:PRINTORDER", "Kind of Employer", PRLIM.PRINTORDER,
             {{"Tax Exempt Employer", "T"}, {"State and Local Government Employer", "S"},
              {"State and Local Nax Exempt Employer", "Y"}, {"Federal Government", "F"}, {"None Apply", "N"}});
    w.inside(&options);

    // ---- The electronic file ----
    auto& efile = f.tab(tabs, "Electronic Filing");
    w.inside(&efile);
    f.check("?PRLIM:INCLUDEGL", "Generate Disk File for Electronic Filing", PRLIM.INCLUDEGL);
    auto& efileGroup = f.group("", "?EFileGroup");
    w.inside(&efileGroup);
    f.prompt("File to be Exported: (example: c:\\Tessaro\\w2report.txt)", "?FilePrompt");
    f.entry("?LOC:FOLDERNAME", folder);
    f.button("?LOC:FOLDERNAME:Lookup", "...", [&] {
        if (auto chosen = s.ui().folderDialog("Select a Folder for the exported file", folder))
            folder = *chosen;
    });
    f.onKey(Key::F2, [&w, &f] {
        if (w.focus() == "?LOC:FOLDERNAME")
            f.press("?LOC:FOLDERNAME:Lookup");
    });
    f.entry("?LOC:FILENAME", fileName);
    f.check("?PRLIM:INCLUDEOTHER", "Include State Information", PRLIM.INCLUDEOTHER);
    f.prompt("Unemp Quarter:");
    f.spin("?PRLIM:QUARTER", PRLIM.QUARTER, "@n1").choices = {"1", "2", "3", "4"};
    f.prompt("User Identification Number:");
    f.entry("?PERSONALIDENTIFICATIONNUMBER", pin, "@s8");
    f.prompt("State ID Number (Optional):");
    f.entry("?PRLIM:NAMEFROM", PRLIM.NameFrom, "@s10");
    f.prompt("Contact person:");
    f.entry("?PRLIM:FILENAME", PRLIM.Filename, "@s30");
    f.prompt("Title:");
    f.entry("?PRLIM:NAMETO", PRLIM.NameTo, "@s30");
    f.prompt("E-mail address:");
    f.entry("?PRLIM:FIELDLIST", PRLIM.FieldList, "@s60");
    f.option("?PREFERREDMETHOD", "Notification method in case problems are found", method,
             {{"Email", "1"}, {"Postal Service", "2"}});
    // The notice's address has a caption of its own, so that the clerk tells it from the contact's above.
    f.prompt("Email address for the notice:", "?RETURNEMAIL:Prompt");
    f.entry("?RETURNEMAIL", email, "@s40");
    w.inside(nullptr);

    f.before(EventKind::AlertKey, {}, [&](const UiEvent& e) {
        if (e.key == Key::F1)
            w.helpFile = tabs.selected <= 1
                             ? "html/PR_W2_Forms_Year_End.htm#pr_w2_insert_or_change_a_w2_report"
                             : "html/PR_W2_Forms_Year_End.htm#pr_w2_forms_options_defined";
        return Proceed;
    });

    // ---- What the choices enable ----
    auto applyChoices = [&] {
        const bool efileOn = PRLIM.INCLUDEGL != 0 && !f.locked();
        for (const Control& c : w.controls())
            if (c.parent == efileGroup.number)
                w.control(c.use.empty() ? c.text : c.use).disable(!efileOn);
        efileGroup.disable(!efileOn);
        w.control("?RETURNEMAIL").disable(!efileOn || method != 1);
        // Another user's locked definition: its formats and printing options stay as they are.
        formats.disable(f.locked());
        printing.disable(f.locked());
    };
    f.onApply([&] {
        if (PRLIM.W2YEAR == 0)
            PRLIM.W2YEAR = static_cast<UShort>(s.clock().today().year());
        const auto stored = splitW2FileName(PRLIM.W2Filename.view());
        if (stored.folder.empty() && stored.name.empty()) {
            folder = s.currentFolder.string();
            fileName = defaultFileName(PRLIM.W2YEAR);
        } else {
            folder = keptFolderShown(s.DATAPATH, stored.folder);
            fileName = stored.name;
        }
        if (clip(PRLIM.JobTo.view()).empty())
            PRLIM.JobTo = "Normal";
        const std::string payer = clip(PRLIM.ORIENTATION.view());
        if (payer.size() != 1 || kKindsOfPayer.find(payer[0]) == std::string_view::npos)
            PRLIM.ORIENTATION = "R";
        if (clip(PRLIM.PRINTORDER.view()).empty())
            PRLIM.PRINTORDER = "N";
        fromName = fullName(s, PRLIM.EMPLOYEEFROM);
        toName = fullName(s, PRLIM.EMPLOYEETO);
        const W2Limits lim(PRLIM);
        email = lim.notificationEmail();
        method = static_cast<Byte>(lim.notificationMethod());
        pin = lim.userIdentificationNumber();
        selectedState = clip(PRLIM.StateID.view()).empty() ? "All" : clip(PRLIM.StateID.view());
        showLimit();
        applyChoices();
    });
    for (const char* choice : {"?PRLIM:INCLUDEGL", "?PREFERREDMETHOD", "?PREFERREDMETHOD:1", "?PREFERREDMETHOD:2"})
        f.after(EventKind::Accepted, choice, [&](const UiEvent&) {
            applyChoices();
            return Proceed;
        });

    f.beforeWrite([&] {
        if (PRLIM.INCLUDEGL != 0 && method == 1 && clip(email).empty()) {
            f.refuseAt("?RETURNEMAIL", "Please supply an Email address.", "NOTE", Icon::Exclamation);
            return Refuse;
        }
        const std::string f1 = clip(folder), f2 = clip(fileName);
        auto joined = [&](const std::string& kept) { return kept.empty() && f2.empty() ? kept : kept + "^" + f2; };
        // A folder inside the company is kept relative to it, so a company copied or moved keeps its files
        // and one kept deep in the disk still fits.
        const std::string stored = joined(f1.empty() ? f1 : keptFolder(s.DATAPATH, s.currentFolder, f1));
        // Cut short, the stored value would name another folder or file.
        if (len(stored) > PRLIM.W2Filename.capacity) {
            f.refuseAt("?LOC:FOLDERNAME",
                       "The folder and file name of the electronic file are too long to be kept (" +
                           std::to_string(PRLIM.W2Filename.capacity - 1) + " characters at most together).",
                       "NOTE", Icon::Exclamation);
            return Refuse;
        }
        // A range entered backwards is turned round.
        if (PRLIM.SELECTEDEMPLOYEES == 1 && sortName(s, PRLIM.EMPLOYEETO) < sortName(s, PRLIM.EMPLOYEEFROM)) {
            std::swap(PRLIM.EMPLOYEEFROM, PRLIM.EMPLOYEETO);
            std::swap(fromName, toName);
        }
        PRLIM.MODIFYDATE = s.clock().today();
        PRLIM.LABELFORMAT = pin;
        PRLIM.DEFERREDCOMPENSATION = method;
        PRLIM.StateID = selectedState == "All" ? std::string() : selectedState;
        PRLIM.Groups = left(email, 30);
        PRLIM.CostCodeTo = sub(email, 31, 10);
        PRLIM.W2Filename = stored;
        return Proceed;
    });
    f.run();
}

} // namespace tespr
