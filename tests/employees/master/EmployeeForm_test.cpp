// The employee form's window: a new employee's defaults, the display name and caption, rights, the
// wizard past hidden tabs, the Canadian layout, the refusal repeated when the focus moves on, and the
// Overview password's secret undone with a form that ends without OK.
#include "tests/employees/master/EmployeeFormTest.h"

#include <signal.h>

#include <fstream>
#include <iterator>
#include <set>

#include "tests/support/ChildProcess.h"
#include "setup/paytables/PayTables.h"
#include "tests/support/ScriptedClerk.h"

#include "employees/master/EmployeeForm.h"
#include "platform/runtime/IniFile.h"
#include "platform/runtime/Strings.h"
#include "platform/secrets/CompanySecrets.h"
#include "platform/window/FieldCase.h"
#include "suite/tesdata/DROPLIST.h"
#include "suite/tesdata/GLFISCAL.h"
#include "suite/tesdata/PayrollGlobals.h"
#include "suite/tesdata/USERDEF.h"
#include "suite/tesdata/EXPIRE.h"
#include "suite/tesdata/PREMPDEP.h"
#include "suite/tesdata/PREMPHST.h"
#include "suite/tesdata/PREMPL.h"
#include "suite/tesdata/PRLOCAL.h"
#include "suite/tesdata/PREMPS.h"

namespace tespr {

namespace {

using EmployeeFormWindow = EmployeeFormTest;

// The script is queued first and run then opens the form, so each check looks at the window while
// it is open. Nothing is typed before the check, which means that every value it reads is one the
// form filled in by itself.
TEST_F(EmployeeFormWindow, NewEmployeeOpensOnGeneralWithItsDefaults)
{
    ui.on("UpdatePREmp")
        .check([](Window& w) {
            EXPECT_EQ(w.caption, "Adding an Employee  (New)");
            EXPECT_EQ(w.control("?CURRENTTAB").selected, 1);
            EXPECT_EQ(w.control("?PRE:PAYPERIODS").value.get(), "52");
            EXPECT_EQ(w.control("?LOC:FICA").value.get(), "1");
            EXPECT_EQ(w.control("?PRE:PAYTYPE").value.get(), "Hourly");
            EXPECT_EQ(w.control("?PRE:STATUS").value.get(), "1");
            EXPECT_EQ(w.control("?PRE:MAILINGLABEL").value.get(), "1");
            EXPECT_EQ(w.control("?PRE:EXPIRATIONWARNINGS").value.get(), "1");
            EXPECT_EQ(w.control("?MARITALSTATUS").value.get(), "Single");
            EXPECT_EQ(w.control("?OK").text, "&OK");
            EXPECT_TRUE(w.control("?BACK").hidden);
            // Hourly shows the rates and not the salary.
            EXPECT_FALSE(w.control("?PRE:REGULARRATE").hidden);
            EXPECT_TRUE(w.control("?PRE:YEARLYSALARY").hidden);
            // No fiscal period is set here, and the year shown is 2025.
            // RememberedLetterCaseAndFiscalYearApplyAtOpen sets one and gets the year of that
            // period's start date instead.
            EXPECT_EQ(w.control("?CURRENTYEAR").value.get(), "2025");
        })
        .press("?Cancel");
    EXPECT_EQ(run(InsertRecord), RequestCancelled);
    // The table's text lives in a slot of the session, not in the window, so it can still be read
    // after the form has closed. Cancelling must leave no employee row, although the form had
    // filled in a whole record.
    EXPECT_EQ(s.slot<EmployeeW4Module>().FEDTAXTABLE, "Single");
    EXPECT_EQ(c.count<PREMP>(), 0);
}

// Only the ID, the names and the tax state are typed. Everything else in the saved row comes from
// the defaults, so this shows that they reach the database and not just the screen.
TEST_F(EmployeeFormWindow, NewEmployeeTakesTheFirstFederalSingleTable)
{
    ui.on("UpdatePREmp")
        .type("?PRE:EMPLOYEEID", "7")
        .type("?PRE:FIRSTNAME", "Ann")
        .type("?PRE:LASTNAME", "Lee")
        .choose("?CURRENTTAB", "&Rates")
        .type("?PRE:TAXSTATE", "CA")
        .press("?OK");
    EXPECT_EQ(run(InsertRecord), RequestCompleted);
    auto e = employee(7);
    ASSERT_TRUE(e);
    // Table 2 is there before the test begins, as part of the company the fixture provides. The
    // next test deletes it, and the same entries then save 0.
    EXPECT_EQ(e->TaxTable, 2);
    EXPECT_EQ(e->W4Year, Decimal(2019));
    EXPECT_EQ(e->FICA, 1);
    // The full name is typed nowhere: the form composes it from the first and last names and
    // stores it with the row.
    EXPECT_EQ(e->FullName, "Ann Lee");
}

TEST_F(EmployeeFormWindow, WithoutAFederalSingleTableTheTableStaysNoneAndItsTextReadsSingle)
{
    {
        // The row is read by its key before it is deleted, because del names no key and works on
        // the record the alias holds. The inner block ends the alias before the form opens.
        Alias<PRTAXTBL> t(s);
        t.TABLEID = 2;
        ASSERT_EQ(get(t, PRTT::KEYTABLEID), err::None);
        ASSERT_EQ(del(t), err::None);
    }
    ui.on("UpdatePREmp")
        .type("?PRE:EMPLOYEEID", "7")
        .type("?PRE:FIRSTNAME", "Ann")
        .type("?PRE:LASTNAME", "Lee")
        .choose("?CURRENTTAB", "&Personal")
        .focus("?PRE:HIREDATE")
        .key(Key::F2)                                  // the date's calendar
        .choose("?CURRENTTAB", "&Rates")
        .type("?PRE:TAXSTATE", "CA")
        .press("?OK");
    // The calendar's answer has to be waiting before run, since F2 in the hire date asks for it in
    // the middle of the script. The date comes back through the field into HireDate.
    ui.answerCalendar(Date::fromYmd(2024, 3, 1));
    EXPECT_EQ(run(InsertRecord), RequestCompleted);
    EXPECT_EQ(s.slot<EmployeeW4Module>().FEDTAXTABLE, "Single");
    // The text and the number part company here: the form still reads Single, but with no such
    // federal table the row keeps 0, meaning none. Code that needs the table must go by the
    // number.
    EXPECT_EQ(employee(7)->TaxTable, 0);
    EXPECT_EQ(employee(7)->HireDate, Date::fromYmd(2024, 3, 1));
}

// Three windows take part. The form's script presses the two buttons, and each button opens a
// dialog that plays the script queued under its own window name. What the dialogs set must survive
// until the form's OK, which is what writes the row.
TEST_F(EmployeeFormWindow, TheW4AndPasswordDialogsFillTheEmployeeSaved)
{
    // A further federal table makes the choice in the W-4 dialog a real one: Married has to lead
    // to table 1 by its text, not to the default 2 or to the table added last.
    c.add(PRTAXTBL{.TABLEID = 4, .StateID = "US", .TableName = "Head of Household"});
    ui.on("UpdatePREmp")
        .type("?PRE:EMPLOYEEID", "7")
        .type("?PRE:FIRSTNAME", "Ann")
        .type("?PRE:LASTNAME", "Lee")
        .choose("?CURRENTTAB", "&Personal")
        .press("?PASSWORDBUTTON")
        .choose("?CURRENTTAB", "&Rates")
        .type("?PRE:TAXSTATE", "CA")
        .press("?W4BUTTON")
        .press("?OK");
    ui.on("EditOVPassword").type("?NEWPASSWORD", "Ruby7").press("OK");
    ui.on("UpdatePREmpW4").choose("?FEDTAXTABLE", "Married").press("&OK");
    EXPECT_EQ(run(InsertRecord), RequestCompleted);
    auto e = employee(7);
    EXPECT_EQ(e->TaxTable, 1);                      // the federal Married table
    // The row holds a protected form of the password, so it cannot be compared with the text
    // typed. It is checked through the verifier, and the next line makes sure that the text itself
    // was not stored.
    EXPECT_TRUE(VerifyOverviewPassword(s, "Ruby7", e->Password.view()));
    EXPECT_NE(e->Password, "Ruby7");
}

// A password an older company kept in the clear, replaced: it is left in neither of the database's files,
// the write-ahead log that held the row's earlier image included.
TEST_F(EmployeeFormWindow, AReplacedClearTextPasswordIsNotLeftInTheDatabaseFiles)
{
    // The search below goes through raw bytes, so the old password must be a string that turns up
    // nowhere else in the company's data. A common word could be found in some other row and fail
    // the test for no reason.
    const std::string old = "Zq7Plainx";
    c.add(PREMP{.EmployeeID = 4, .FirstName = "Joe", .LastName = "Ray", .FullName = "Joe Ray", .Password = old,
                .PayPeriods = Decimal(26)});
    // A change works on the record already in the session's buffer, so the employee is loaded
    // before run asks for ChangeRecord.
    load(4);
    ui.on("UpdatePREmp").choose("?CURRENTTAB", "&Personal").press("?PASSWORDBUTTON").press("?OK");
    ui.on("EditOVPassword").type("?CURRENTPASSWORD", old).type("?NEWPASSWORD", "Ruby7").press("OK");
    EXPECT_EQ(run(ChangeRecord), RequestCompleted);
    EXPECT_TRUE(VerifyOverviewPassword(s, "Ruby7", employee(4)->Password.view()));
    // Both files are read while the test's company is still open. Closing the last connection
    // would let SQLite fold the log into the database and delete it, and the log could no longer
    // be examined. A log that does not exist reads as empty and so holds nothing.
    for (const char* name : {"company.db", "company.db-wal"}) {
        std::ifstream in(c.folder() / name, std::ios::binary);
        const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        EXPECT_EQ(bytes.find(old), std::string::npos) << name;
    }
}

TEST_F(EmployeeFormWindow, APasswordSetInAFormThatEndsWithoutOkLeavesNoSecretBehind)
{
    // The row starts with a protected password, so it holds a marker, and the secret store keeps
    // what is needed to check Old1 against that marker.
    const std::string old = ProtectOverviewPassword(s, "Old1");
    c.add(PREMP{.EmployeeID = 4, .FirstName = "Joe", .LastName = "Ray", .FullName = "Joe Ray", .Password = old,
                .PayPeriods = Decimal(26)});
    std::vector<std::string> kept;
    // The password set twice in the form, Ruby7 then Jade8, the form then ended with `close`.
    auto setTwice = [&](const char* close) {
        // The list is emptied at the start of each round. Both rounds can therefore expect exactly
        // two markers: kept[0] for Ruby7 and kept[1] for Jade8.
        kept.clear();
        auto marker = [&](Window&) { kept.push_back(clip(s.buffer<PREMP>().Password.view())); };
        load(4);
        ui.on("UpdatePREmp")
            .choose("?CURRENTTAB", "&Personal")
            .press("?PASSWORDBUTTON")
            .check(marker)
            .press("?PASSWORDBUTTON")
            .check(marker)
            .press(close);
        // The two dialog scripts are used in the order they are queued, one for each press of the
        // password button.
        ui.on("EditOVPassword").type("?CURRENTPASSWORD", "Old1").type("?NEWPASSWORD", "Ruby7").press("OK");
        // The second dialog has to be given Ruby7 as the current password, although the row in the
        // database still holds the marker for Old1. The form thus checks against the password in
        // its own buffer, saved or not.
        ui.on("EditOVPassword").type("?CURRENTPASSWORD", "Ruby7").type("?NEWPASSWORD", "Jade8").press("OK");
        return run(ChangeRecord);
    };
    // After Cancel both secrets made in the form must be gone from the store. The row must keep
    // its old marker, and the old secret must still answer to it, or the employee would be locked
    // out by a form that changed nothing.
    EXPECT_EQ(setTwice("?Cancel"), RequestCancelled);
    ASSERT_EQ(kept.size(), 2u);
    EXPECT_FALSE(companySecrets(s).checkPassword(kept[0], "Ruby7")) << "no row left in the store";
    EXPECT_FALSE(companySecrets(s).checkPassword(kept[1], "Jade8"));
    EXPECT_EQ(employee(4)->Password.str(), old);
    EXPECT_TRUE(companySecrets(s).checkPassword(old, "Old1"));

    // Changed twice and saved: only the password saved is left.
    EXPECT_EQ(setTwice("?OK"), RequestCompleted);
    ASSERT_EQ(kept.size(), 2u);
    // Ruby7 was replaced inside the form and never reached the row, so no saved row names its
    // marker. Its secret has to go as well, along with the one for Old1 that the save replaced.
    EXPECT_FALSE(companySecrets(s).checkPassword(kept[0], "Ruby7"));
    EXPECT_FALSE(companySecrets(s).checkPassword(old, "Old1"));
    EXPECT_EQ(clip(employee(4)->Password.view()), kept[1]);
    // A second session on the same folder checks the saved password. It shares no memory with the
    // first, so the answer must come from what is stored in the company.
    TestCompany other(c.folder(), false);
    EXPECT_TRUE(VerifyOverviewPassword(other.session(), "Jade8", employee(4)->Password.view()));
}

// A secret is written to the store before its form is saved, so a process that dies in between
// leaves one that no row names. The test makes such an orphan in a child process, shows that it
// opens nothing, and then shows which secrets the next form to open removes and which it spares.
TEST_F(EmployeeFormWindow, ASecretLeftByAKilledClerkOpensNothingAndGoesWhenAnEmployeeFormNextOpens)
{
    c.add(PREMP{.EmployeeID = 4, .FirstName = "Joe", .LastName = "Ray", .FullName = "Joe Ray"});
    // The lambda is the child's whole life. It passes the marker back through say, and the parent
    // receives that text in said once the child has been killed.
    const auto said = testing::killedAfterSaying([&](const auto& say) {
        testing::ScriptedClerk clerk(c.folder(), "JQ");
        Session& cs = clerk.s;
        ScriptUi& cui = clerk.ui;
        cs.buffer<PREMP>().EmployeeID = 4;
        // _exit ends the child at once, without the exit handlers or destructors it shares with
        // the parent. It also leaves before say, so the failure shows up in the parent as an empty
        // said.
        if (get(cs, PRE::KEYEMPLOYEEID) != err::None)
            ::_exit(10);
        cui.on("UpdatePREmp")
            .choose("?CURRENTTAB", "&Personal")
            .press("?PASSWORDBUTTON")
            .check([&](Window&) {
                // The password is kept in the store, its form still open: then the clerk's process dies.
                say(cs.buffer<PREMP>().Password.str());
            });
        // This employee has no password yet, so the dialog is given only the new one. Tests that
        // replace a password type the current one as well.
        cui.on("EditOVPassword").type("?NEWPASSWORD", "Ruby7").press("OK");
        cs.GLOBALREQUEST = ChangeRecord;
        UpdatePREmp(cs);
    });
    ASSERT_TRUE(said);
    const std::string orphan = *said;
    // What the child reported must be a marker and not the password itself. The row still has an
    // empty password, because the form never reached its OK.
    ASSERT_TRUE(SecretStore::isMarker(orphan));
    EXPECT_EQ(employee(4)->Password, "");
    EXPECT_FALSE(VerifyOverviewPassword(s, "Ruby7", orphan)) << "no stored row names it";
    TestCompany fresh(c.folder(), false);
    EXPECT_FALSE(VerifyOverviewPassword(fresh.session(), "Ruby7", orphan));

    // This session's own unsaved password stays; the dead clerk's goes as a form opens to change.
    const std::string mine = ProtectOverviewPassword(s, "Jade8");
    // Only the markers are collected and their holders left out. A set makes the comparison
    // independent of the order in which the store lists them.
    auto held = [&] {
        std::set<std::string> markers;
        for (auto& [marker, holder] : companySecrets(s).heldMarkers())
            markers.insert(marker);
        return markers;
    };
    // Both unsaved secrets are still in the store at this point: neither the clerk's death nor
    // opening another session has removed the orphan.
    EXPECT_EQ(held(), (std::set<std::string>{orphan, mine}));
    load(4);
    ui.on("UpdatePREmp").press("?Cancel");
    // The form is cancelled, so the orphan's removal does not depend on a save. The secret of the
    // session still running must stay, because its form could yet write that marker to a row.
    EXPECT_EQ(run(ChangeRecord), RequestCancelled);
    EXPECT_EQ(held(), (std::set<std::string>{mine}));
    EXPECT_TRUE(VerifyOverviewPassword(s, "Jade8", mine));
}

// The rule is tried twice: directly on a bare record for each combination of name parts, then
// through the form to see that typing alone refreshes the caption and the full name.
TEST_F(EmployeeFormWindow, DisplayNameIsBuiltFromTheNamePartsAndNamesTheCaption)
{
    struct Case {
        const char *first, *middle, *last, *suffix, *preferred, *expected;
    };
    // A preferred name takes the place of both the first name and the middle initial. Without one,
    // the middle name shrinks to its first letter and a full stop. A suffix follows a comma, and
    // an empty part leaves neither a blank nor a comma behind.
    const Case cases[] = {
        {"Robert", "James", "Stone", "Jr", "", "Robert J. Stone, Jr"},
        {"Robert", "James", "Stone", "Jr", "Bob", "Bob Stone, Jr"},
        {"Robert", "", "Stone", "", "", "Robert Stone"},
        {"Zoë", "Élodie", "Ångström", "", "", "Zoë É. Ångström"},   // an initial of two bytes is one letter
    };
    for (auto& k : cases) {
        PREMP e{};
        e.FirstName = k.first;
        e.Middle = k.middle;
        e.LastName = k.last;
        e.Suffix = k.suffix;
        e.PreferredName = k.preferred;
        EXPECT_EQ(BuildDisplayName(e), k.expected);
    }
    ui.on("UpdatePREmp")
        .type("?PRE:FIRSTNAME", "Robert")
        .type("?PRE:MIDDLE", "James")
        .type("?PRE:LASTNAME", "Stone")
        .check([](Window& w) {
            // The caption no longer says (New): it follows the name parts as they are entered,
            // before anything is saved.
            EXPECT_EQ(w.caption, "Adding an Employee  (Robert J. Stone)");
            EXPECT_EQ(w.control("?PRE:FULLNAME").display(), "Robert J. Stone");
        })
        .press("?Cancel");
    run(InsertRecord);
}

// Every part full in letters of several bytes: the name holds its 50 characters, whole, and so does the caption.
TEST_F(EmployeeFormWindow, AFullDisplayNameInLettersOfSeveralBytesIsCutByCharacters)
{
    // The first name is 20 characters, the initial with its full stop and two blanks 4, the last
    // name 20, and the comma with its blank 2. That makes 46, so 4 of the suffix's 8 characters
    // fit and "-Fïl" is dropped. Counted in bytes the limit would come sooner and could split a
    // letter in two.
    const std::string name = "Émilie-Françoise Ñúñ É. Żółkiewska-Ōtsuka€ßą, Père";
    ASSERT_EQ(len(name), 50u);
    ui.on("UpdatePREmp")
        .type("?PRE:FIRSTNAME", "Émilie-Françoise Ñúñ")
        .type("?PRE:MIDDLE", "Élodie")
        .type("?PRE:LASTNAME", "Żółkiewska-Ōtsuka€ßą")
        .type("?PRE:SUFFIX", "Père-Fïl")
        .check([&](Window& w) {
            EXPECT_EQ(w.control("?PRE:FULLNAME").display(), name);
            EXPECT_EQ(w.caption, "Adding an Employee  (" + name + ")");
        })
        .press("?Cancel");
    run(InsertRecord);
}

// Several stored codes have no exact counterpart on the form. Opening must show a readable text
// for each of them, and a save that touches none of those fields must not rewrite the ethnic code
// or the FICA variant with what the screen shows.
TEST_F(EmployeeFormWindow, ChangingOpensWithStoredCodesShownAsTexts)
{
    c.add(PREMP{.EmployeeID = 4, .FirstName = "Joe", .LastName = "Ray", .FullName = "Joe Ray", .Status = 1,
                .MaritalStatus = 1, .TaxTable = 99, .FICA = 2, .PayPeriods = Decimal(26), .PayType = "Piecework", .EthnicCode = "Caucasian",
                .EEOCategory = *Decimal::parse("1.3")});
    load(4);
    ui.on("UpdatePREmp")
        .check([](Window& w) {
            EXPECT_EQ(w.caption, "Changing an Employee  (Joe Ray)");
            // The ID can be typed for a new employee only. Rows in other files refer to the
            // employee by it, so it is locked once the employee exists.
            EXPECT_TRUE(w.control("?PRE:EMPLOYEEID").disabled);
            EXPECT_EQ(w.control("?MARITALSTATUS").value.get(), "Married");
            // The check box knows only 0 and 1, so the stored 2 shows as 1. The save has to bring
            // the 2 back, as the check on the saved row requires.
            EXPECT_EQ(w.control("?LOC:FICA").value.get(), "1");
            EXPECT_EQ(w.control("?LOC:ETHNICCODE").value.get(), "White");
            EXPECT_EQ(w.control("?LOC:EEOCATEGORY").value.get(), "None");
            // Piecework shows neither rates nor salary.
            EXPECT_FALSE(w.control("?GROUP3").hidden);
            EXPECT_TRUE(w.control("?PRE:REGULARRATE").hidden);
            EXPECT_TRUE(w.control("?PRE:YEARLYSALARY").hidden);
        })
        .press("?OK");
    EXPECT_EQ(run(ChangeRecord), RequestCompleted);
    // Stored table 99 opens as the text Single. Unlike the ethnic code, this is not carried
    // through the save: the row is given 2, the number of the table the text names.
    EXPECT_EQ(s.slot<EmployeeW4Module>().FEDTAXTABLE, "Single");
    auto e = employee(4);
    EXPECT_EQ(e->FICA, 2);                            // the stored variant survives a save with FICA checked
    EXPECT_EQ(e->EthnicCode, "Caucasian");
    EXPECT_EQ(e->TaxTable, 2);                        // the table shown is the table saved
}

// Three requests meet three different rights. Each round queues a form script only where the
// window may open, so a refused request has to end with its message and RequestCancelled alone.
TEST_F(EmployeeFormWindow, RightsDecideWhetherTheFormOpensAndWhatItShows)
{
    c.add(PREMP{.EmployeeID = 9, .FirstName = "Vi", .LastName = "Boss", .FullName = "Vi Boss", .Executive = 1});
    // Without the employee right nothing opens.
    {
        // The alias has a record buffer of its own, so editing the user's row leaves the session's
        // current records as they are.
        Alias<USERFILE> u(s);
        u.USERID = "JQ";
        ASSERT_EQ(get(u, USR::KEYUSERID), err::None);
        u.EditEmployees = 0;
        ASSERT_EQ(put(u), err::None);
    }
    ui.expectMessage("Access Denied", "Your user access level is insufficient to make changes to the Employee File.");
    EXPECT_EQ(run(InsertRecord), RequestCancelled);
    {
        Alias<USERFILE> u(s);
        u.USERID = "JQ";
        get(u, USR::KEYUSERID);
        // The employee right is given back here, so the refusal of the change that follows can
        // only come from the executive rule.
        u.EditEmployees = 1;
        u.ViewWageRates = 0;
        // One character stands for each tab, counted from the left, and 0 hides it. The first and
        // ninth are 0, so ?TAB1 and ?TAB9 are hidden, while the tenth is 1 and ?TAB10 stays.
        u.EmployeeTabs = "0111111101";
        put(u);
    }
    // An executive needs the executive right.
    load(9);
    ui.expectMessage("Access Denied", "User JQ is not authorized to change this executive payroll record.");
    EXPECT_EQ(run(ChangeRecord), RequestCancelled);
    // Viewing needs no right; the tab rights hide tabs and the wage right the wage group.
    load(9);
    ui.on("UpdatePREmp")
        .check([](Window& w) {
            EXPECT_EQ(w.caption, "Viewing an Employee");
            EXPECT_TRUE(w.control("?TAB1").hidden);
            EXPECT_TRUE(w.control("?TAB9").hidden);
            EXPECT_FALSE(w.control("?TAB10").hidden);
            // The wage group is hidden by ViewWageRates, not by the tab rights.
            EXPECT_TRUE(w.control("?GROUP3").hidden);
        })
        .press("?Cancel");
    EXPECT_EQ(run(ViewRecord), RequestCancelled);
    EXPECT_EQ(c.count<USERDEF>(), 0);   // a form opened to view makes no "PREmp" row
}

// Tabs vanish here for two independent reasons, the country and the user's rights, and the wizard
// has to step over both kinds. The script also checks that the wizard cannot be left by choosing a
// tab directly.
TEST_F(EmployeeFormWindow, WizardWalksPastHiddenTabsAndFinishesOnTheLast)
{
    // The switch is read when the form opens, so it is written to the settings file beforehand.
    // The end of the test reads the same entry again.
    IniFile(c.folder() / "ZWSetup.ini").write("Norvane Tessaro", "PREmpEntryWizard", "1");
    payrollGlobals(s).COUNTRY = "Canada";      // hides the Documents/User tab
    {
        Alias<USERFILE> u(s);
        u.USERID = "JQ";
        get(u, USR::KEYUSERID);
        u.EmployeeTabs = "1111111110";   // and the rights hide Attachments
        put(u);
    }
    // The script is kept by reference so that the loop below can add its steps to the same visit.
    auto& visit = ui.on("UpdatePREmp");
    visit.check([](Window& w) {
        EXPECT_TRUE(w.control("?CURRENTTAB").wizard);
        EXPECT_EQ(w.control("?OK").text, "&Finish");
        EXPECT_TRUE(w.control("?OK").disabled);
        EXPECT_TRUE(w.control("?BACK").disabled);
        EXPECT_EQ(w.control("?TABTITLE").value.get(), "General");
        EXPECT_EQ(w.control("?TAB6").text, "Pr&ovince");
        EXPECT_FALSE(w.control("?CANADAGROUP").hidden);
        EXPECT_TRUE(w.control("?PRE:WCOMPSTATE").hidden);
    });
    // Five steps lead from tab 1 to tab 6, none of them hidden.
    for (int i = 0; i < 5; ++i)
        visit.press("?NEXT");
    // The selection event is sent by hand, as a client could send it even with no tab headers to
    // click. The form must ignore the request for tab 3 and stay on 6.
    visit.check([](Window& w) { EXPECT_EQ(w.control("?CURRENTTAB").selected, 6); })
        .send(UiEvent{.kind = EventKind::NewSelection, .control = "?CURRENTTAB", .row = 3})   // no tab headers
        .check([](Window& w) { EXPECT_EQ(w.control("?CURRENTTAB").selected, 6); })
        .press("?NEXT")        // past Documents/User
        .check([](Window& w) {
            // The step from 6 lands on 8, since 7 is the tab the country hides. The title has to
            // follow the tab actually reached.
            EXPECT_EQ(w.control("?CURRENTTAB").selected, 8);
            EXPECT_EQ(w.control("?TABTITLE").value.get(), "Notes/Dependents");
        })
        .press("?NEXT")
        .press("?NEXT")        // Attachments is hidden: Next goes nowhere and is disabled
        .check([](Window& w) {
            EXPECT_EQ(w.control("?CURRENTTAB").selected, 9);
            EXPECT_TRUE(w.control("?NEXT").disabled);
            EXPECT_TRUE(w.control("?OK").disabled);
        })
        .press("?BACK")
        .check([](Window& w) { EXPECT_EQ(w.control("?CURRENTTAB").selected, 8); })
        .type("?ENTRYWIZARD", "0")
        .check([](Window& w) {
            // Switching the wizard off in the open form restores the ordinary one at once: OK gets
            // its usual text back and is enabled, and the form returns to its first tab.
            EXPECT_FALSE(w.control("?CURRENTTAB").wizard);
            EXPECT_EQ(w.control("?OK").text, "&OK");
            EXPECT_FALSE(w.control("?OK").disabled);
            EXPECT_EQ(w.control("?CURRENTTAB").selected, 1);
        })
        .press("?Cancel");
    run(InsertRecord);
    EXPECT_EQ(ui.refusals.size(), 1u);
    // The last state of the switch is kept for the next opening.
    EXPECT_EQ(IniFile(c.folder() / "ZWSetup.ini").getString("Norvane Tessaro", "PREmpEntryWizard"), "0");
}

// A refused state must not be escaped by simply leaving the field. Typing NV brings the message
// and keeps the focus, moving on brings it again and pulls the focus back, and only after CA is
// entered does the focus reach the next field.
TEST_F(EmployeeFormWindow, StateNotSetUpIsRefusedAndRepeatedWhenTheFocusMovesOn)
{
    c.add(PREMP{.EmployeeID = 4, .FirstName = "Joe", .LastName = "Ray", .FullName = "Joe Ray", .TaxState = "CA",
                .WCompState = "CA", .PayPeriods = Decimal(26)});
    // This row is what sets a state up for the employee. CA is the only one, so CA passes and NV
    // is refused.
    c.add(PREMPS{.EmployeeID = 4, .StateID = "CA"});
    load(4);
    const std::string text = "The state entered (NV) has not been set up for this employee.  To use this state, "
                             "you must first add the state to the State Tab for this employee.";
    ui.on("UpdatePREmp")
        .choose("?CURRENTTAB", "&Rates")
        .type("?PRE:WCOMPSTATE", "NV")
        .expectFocus("?PRE:WCOMPSTATE")
        .focus("?PRE:LBSTATE")
        .expectFocus("?PRE:WCOMPSTATE")
        .type("?PRE:WCOMPSTATE", "CA")
        .focus("?PRE:LBSTATE")
        .expectFocus("?PRE:LBSTATE")
        .press("?OK");
    // The same message is expected twice, once for the entry and once for the attempt to move on.
    ui.expectMessage("Invalid State ID", text);
    ui.expectMessage("Invalid State ID", text);
    EXPECT_EQ(run(ChangeRecord), RequestCompleted);
    EXPECT_EQ(employee(4)->WCompState, "CA");
}

// The form is opened to view only. The colour and the tab weights are therefore worked out as it
// opens, without any entry by the user.
TEST_F(EmployeeFormWindow, ClassificationTakesTheColourOfItsDropListRowAndHistoryBoldensItsTab)
{
    // The field name ties both rows to the classification list. The field takes colour 255 from
    // the row whose text equals the employee's classification, and the choices are the texts of
    // both rows.
    c.add(DROPLIST{.FIELDNAME = "PRE Classification", .STRINGVAL = "Foreman", .COLOR = 255});
    c.add(DROPLIST{.FIELDNAME = "PRE Classification", .STRINGVAL = "Laborer", .COLOR = 0});
    c.add(PREMP{.EmployeeID = 4, .FirstName = "Joe", .LastName = "Ray", .Classification = "Foreman"});
    // One history row for the employee is enough to turn ?TAB9 bold at weight 700. ?TAB10 has no
    // rows and keeps the normal 400.
    c.add(PREMPHST{.EMPLOYEEID = 4});
    load(4);
    ui.on("UpdatePREmp")
        .check([](Window& w) {
            EXPECT_EQ(w.control("?PRE:CLASSIFICATION").colours.background, 255);
            EXPECT_EQ(w.control("?TAB9").weight, 700);
            EXPECT_EQ(w.control("?TAB10").weight, 400);
            EXPECT_EQ(w.control("?PRE:CLASSIFICATION").choices, (std::vector<std::string>{"Foreman", "Laborer"}));
        })
        .press("?Cancel");
    run(ViewRecord);
}

// The locality follows the same course as the state: refused on entry, refused again when the
// focus moves on, and accepted once it is one of the employee's own.
TEST_F(EmployeeFormWindow, LocalityNotSetUpIsRefusedAndRepeatedWhenTheFocusMovesOn)
{
    c.add(PREMP{.EmployeeID = 4, .FirstName = "Joe", .LastName = "Ray", .FullName = "Joe Ray", .TaxState = "CA",
                .PayPeriods = Decimal(26)});
    c.add(PREMP{.EmployeeID = 5, .FirstName = "Ann", .LastName = "Lee", .FullName = "Ann Lee"});
    c.add(PREMPS{.EmployeeID = 4, .StateID = "CA"});
    // Both localities exist in the company, so the refusal cannot be about an unknown code. What
    // decides is whether a PREMPL row joins the locality to this employee.
    c.add(PRLOCAL{.LocalID = "RENO"});
    c.add(PRLOCAL{.LocalID = "CARS"});
    c.add(PREMPL{.EmployeeID = 4, .LocalityID = "CARS"});
    c.add(PREMPL{.EmployeeID = 5, .LocalityID = "RENO"});   // another employee's row does not count
    load(4);
    ui.on("UpdatePREmp")
        .choose("?CURRENTTAB", "&Rates")
        .type("?PRE:DEFAULTLOCALITY1", "RENO")
        .expectFocus("?PRE:DEFAULTLOCALITY1")
        .focus("?PRE:DEFAULTLOCALITY2")
        .expectFocus("?PRE:DEFAULTLOCALITY1")
        .type("?PRE:DEFAULTLOCALITY1", "CARS")
        .focus("?PRE:DEFAULTLOCALITY2")
        .expectFocus("?PRE:DEFAULTLOCALITY2")
        .press("?OK");
    ui.expectMessage("Invalid Locality ID",
                     "The locality entered (RENO) has not been set up for this employee.  To use this locality, you "
                     "must first add the locality to the Locality Tab for this employee.");
    // Moving on repeats it in the shorter words of the repeat.
    ui.expectMessage("Invalid State ID", localityNotSetUpText("RENO"));
    EXPECT_EQ(run(ChangeRecord), RequestCompleted);
    EXPECT_EQ(employee(4)->DefaultLocality1, "CARS");
}

TEST_F(EmployeeFormWindow, DocumentsAndNotesTabsAreBoldWhileTheEmployeeHasTheirRows)
{
    c.add(PREMP{.EmployeeID = 4, .FirstName = "Joe", .LastName = "Ray"});
    c.add(PREMP{.EmployeeID = 5, .FirstName = "Ann", .LastName = "Lee"});
    // Another employee's rows weigh nothing on this one's tabs.
    c.add(EXPIRE{.EXPIREID = 1, .EMPLOYEEID = 5, .Document = "License"});
    c.add(PREMPDEP{.EMPLOYEEID = 5});
    // Each call opens the form afresh and returns the weights of ?TAB7 and ?TAB8, so rows added
    // between two calls show up in the next result. run finishes before seen is returned, which
    // makes it right for the check to hold it by reference.
    auto weights = [this] {
        std::pair<int, int> seen;
        load(4);
        ui.on("UpdatePREmp")
            .check([&seen](Window& w) { seen = {w.control("?TAB7").weight, w.control("?TAB8").weight}; })
            .press("?Cancel");
        run(ViewRecord);
        return seen;
    };
    EXPECT_EQ(weights(), (std::pair{400, 400}));
    c.add(EXPIRE{.EXPIREID = 2, .EMPLOYEEID = 4, .Document = "Medical Card"});
    // The EXPIRE row alone makes only the first weight 700. The PREMPDEP row added next raises the
    // second, so each tab answers to its own file.
    EXPECT_EQ(weights(), (std::pair{700, 400}));
    c.add(PREMPDEP{.EMPLOYEEID = 4});
    EXPECT_EQ(weights(), (std::pair{700, 700}));
}

// All three settings change together from the first case to the second. A failure therefore shows
// which control is wrong, but not by itself which setting led to it.
TEST_F(EmployeeFormWindow, ProductCompanyAndSiteSettingsShapeTheRatesTab)
{
    struct Case {
        int generic, trackPremium, payrollType;
        bool managersShown;
        std::vector<std::string> payTypes;
        bool premiumDisabled;
        const char* ficaText;
    };
    // The doubled ampersand stands for one printed ampersand, because a single one in a control's
    // text marks the shortcut letter.
    const Case cases[] = {
        {0, 1, 0, true, {"Hourly", "Salary", "Piecework"}, false, "Calculate FICA (Soc Sec && Medicare)"},
        {1, 0, 1, false, {"Hourly", "Salary"}, true, "Pay RUIA"},
    };
    for (auto& k : cases) {
        genericVariant(s) = k.generic;
        Alias<SYSTEMS> sys(s);
        // Without a key to look up, the read is set to the start of the file and next takes its
        // first row. put then writes the changed settings back to that row before the form opens.
        setStored(On<SYSTEMS>(sys));
        ASSERT_EQ(next(sys), err::None);
        sys.TRACKPREMIUM = Byte(k.trackPremium);
        sys.PAYROLLTYPE = Byte(k.payrollType);
        ASSERT_EQ(put(sys), err::None);
        ui.on("UpdatePREmp")
            .check([&](Window& w) {
                EXPECT_EQ(!w.control("?MANAGERGROUP").hidden, k.managersShown);
                EXPECT_EQ(!w.control("?PRE:CERTIFIED").hidden, k.managersShown);
                EXPECT_EQ(!w.control("?PRE:DEFAULTJOB").hidden, k.managersShown);
                EXPECT_EQ(w.control("?PRE:PAYTYPE").choices, k.payTypes);
                EXPECT_EQ(w.control("?PRE:PREMIUMRATE").disabled, k.premiumDisabled);
                EXPECT_EQ(w.control("?LOC:FICA").text, k.ficaText);
            })
            .press("?Cancel");
        run(InsertRecord);
    }
}

TEST_F(EmployeeFormWindow, RememberedLetterCaseAndFiscalYearApplyAtOpen)
{
    // The remembered letter cases live in this settings file, so it has to be in place before
    // rememberCase writes the first of them.
    windowSettings(s).ini = std::make_shared<IniManager>(c.folder() / "tespr.INI");
    rememberCase(s, "PreferredName", "UPR");
    rememberCase(s, "PRE:UD3", "CAP");
    // The period starts on 1 July 2024, so the form takes 2024 as its year and 7 as its month.
    c.add(GLFISCAL{.FiscalPeriod = 12, .StartDate = Date::fromYmd(2024, 7, 1)});
    employeeSettings(s).CURRENTFISCALPERIOD = 12;
    ui.on("UpdatePREmp")
        .check([](Window& w) {
            EXPECT_EQ(w.control("?PRE:PREFERREDNAME").textCase, Case::Upper);
            EXPECT_EQ(w.control("?PRE:UD3").textCase, Case::Capitalise);
            // Nothing was remembered for the first name, so its text is left as typed.
            EXPECT_EQ(w.control("?PRE:FIRSTNAME").textCase, Case::AsTyped);
            EXPECT_EQ(w.control("?CURRENTYEAR").value.get(), "2024");
        })
        .press("?Cancel");
    run(InsertRecord);
    EXPECT_EQ(employeeModule(s).currentMonth, 7);
}

// The prompts belong to the company and the values to the employee. One OK has to save both: the
// new prompt goes to the USERDEF row and the entry beneath it to the employee.
TEST_F(EmployeeFormWindow, UserFieldPromptsAreEditedInPlaceAndKeptOnOk)
{
    // The row exists beforehand, so the save must change it and not add a second. The count of 1
    // after the run checks this.
    c.add(USERDEF{.File = "PREmp", .U1 = "Shoe Size"});
    ui.on("UpdatePREmp")
        .choose("?CURRENTTAB", "&Documents/User")
        .check([](Window& w) {
            // Each prompt has two controls in the same place, an entry field and a plain text. The
            // edit switch hides one and shows the other, so only one of them is visible at a time.
            EXPECT_TRUE(w.control("?USD:U1").hidden);
            EXPECT_EQ(w.control("?USD:U1:2").display(), "Shoe Size");
        })
        .type("?EDITUSERDEFINED", "1")
        .check([](Window& w) {
            EXPECT_FALSE(w.control("?USD:U1").hidden);
            EXPECT_TRUE(w.control("?USD:U1:2").hidden);
        })
        .type("?USD:U2", "Locker")
        .type("?PRE:UD2", "14B")
        .choose("?CURRENTTAB", "&General")
        .type("?PRE:EMPLOYEEID", "7")
        .type("?PRE:FIRSTNAME", "Ann")
        .type("?PRE:LASTNAME", "Lee")
        .choose("?CURRENTTAB", "&Rates")
        .type("?PRE:TAXSTATE", "CA")
        .press("?OK");
    EXPECT_EQ(run(InsertRecord), RequestCompleted);
    EXPECT_EQ(c.count<USERDEF>(), 1);
    for (auto& u : walk<USERDEF>(s, USD::KEYFILE))
        EXPECT_EQ(u.U2, "Locker");
    EXPECT_EQ(employee(7)->UD2, "14B");
}

TEST(EmployeePhoto, FitsInsideTheFrameKeepingItsProportions)
{
    // The photo is centred on 392, 127 and may take 134 by 156. At 300 by 100 the width is the
    // limit: 134 / 300 of 100 is 44.7, rounded to 45, and the halves 67 and 22 give the upper left
    // corner.
    EXPECT_EQ(FitEmployeePhoto(300, 100), (Rect{392 - 67, 127 - 22, 134, 45}));
    // Here the height is the limit: 156 / 300 of 100 gives a width of 52.
    EXPECT_EQ(FitEmployeePhoto(100, 300), (Rect{392 - 26, 127 - 78, 52, 156}));
    // A photo smaller than the frame is centred at its own size and not enlarged. Filling the
    // width would have made it 134 by 134.
    EXPECT_EQ(FitEmployeePhoto(100, 100), (Rect{342, 77, 100, 100}));
}

} // namespace

} // namespace tespr
