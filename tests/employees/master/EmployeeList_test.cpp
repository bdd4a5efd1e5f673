// The employee list and picker: status filters and their memory, row texts and colours, rights, the
// delete rules with their one-transaction delete, the search hand-over and the e-mail hand-over.
#include "employees/master/EmployeeList.h"

#include "employees/master/EmployeeAudit.h"
#include "employees/master/EmployeeForm.h"
#include "employees/master/Employees.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <algorithm>

#include <nlohmann/json.hpp>

#include "core/library/Library.h"
#include "platform/runtime/IniFile.h"
#include "platform/secrets/CompanySecrets.h"
#include "platform/runtime/Strings.h"
#include "platform/window/Snapshot.h"
#include "platform/window/SnapshotJson.h"
#include "platform/window/ScriptUi.h"
#include "suite/tesdata/DROPLIST.h"
#include "suite/tesdata/IMAGES.h"
#include "suite/tesdata/PREMP.h"
#include "suite/tesdata/PREMPD.h"
#include "suite/tesdata/PRPRIOR.h"
#include "suite/tesdata/PRTAXTBL.h"
#include "suite/tesdata/PRTIMDET.h"
#include "suite/tesdata/PRTIMHD.h"
#include "suite/tesdata/PRTRANS.h"
#include "suite/tesdata/PayrollGlobals.h"
#include "suite/tesdata/USERFILE.h"
#include "suite/tesdata/USERLOG.h"
#include "platform/session/testing/TestCompany.h"
#include "suite/tesmisc/Tesmisc.h"

namespace tespr {

namespace {

using Rows = std::vector<std::string>;
const Date terminated = Date::fromYmd(2024, 6, 30);

// The fixture's three employees stand for the three states the list tells apart: 12 is active, 7
// is inactive, and 9 has a termination date. Each test adds what else it needs, queues its scripts
// and messages, and calls run.
struct EmployeeList : ::testing::Test {
    EmployeeList()
    {
        s.setUi(ui);
        s.USERID = "JQ";
        payrollGlobals(s).LOGUSERACTIVITY = 2;
        // The settings go to the company's own folder, so the filters a test leaves behind are
        // found by remembered() and by no other test's company.
        suiteSettings(s).INIPATH = c.folder().string();
        c.add(USERFILE{.USERID = "JQ", .EditEmployees = 1});
        employee({.EmployeeID = 12, .FirstName = "John", .LastName = "Smith", .Middle = "Quincy", .Suffix = "Jr",
                  .FullName = "John Q. Smith Jr", .Status = 1, .SSN = 123456789, .Email = "john@example.com"});
        employee({.EmployeeID = 7, .FirstName = "Ann", .LastName = "Brown", .PreferredName = "Annie",
                  .FullName = "Annie Brown", .Status = 0, .SSN = 987650001, .DirectDeposit = 1});
        employee({.EmployeeID = 9, .FirstName = "Carl", .LastName = "Young", .FullName = "Carl Young", .Status = 0,
                  .TerminationDate = terminated});
        // The export table is one for the whole process, while a fixture is built for every test.
        // The static local makes the registration happen once, with the first fixture.
        static const bool registered = [] {
            registerEmployeeExports(ExportTable::instance());
            return true;
        }();
        (void)registered;
    }
    // The employee form opened by the list, as it opens (its caption tells the request), then cancelled.
    void expectForm(std::string caption)
    {
        // The caption is captured by value, because the script plays long after this function has
        // returned.
        ui.on("UpdatePREmp")
            .check([this, caption](Window& w) {
                EXPECT_EQ(w.caption, caption);
                forms.push_back(w.caption);
                // The duplicate list has to be counted while the form is open, since the employee
                // list empties it on closing.
                dupsSeen = s.slot<EmployeeDupQueue>().rows.size();
            })
            .press("?Cancel");
    }
    void employee(PREMP e) { c.add(e); }
    static Rows names(Window& w)
    {
        Rows out;
        // Cell 1 holds the name, as cell 0 is the icon column.
        for (auto& r : w.control("?Browse:1").rows)
            out.push_back(r[1].text);
        return out;
    }
    // The reference points into the window's own rows, so it is good only inside the check that
    // asked for it. A name that is not listed throws, which ends the test with the missing name in
    // its message.
    static const ListRow& row(Window& w, const std::string& name)
    {
        for (auto& r : w.control("?Browse:1").rows)
            if (r[1].text == name)
                return r;
        throw std::runtime_error("no row " + name);
    }
    std::string remembered() { return IniFile(c.folder() / "Tessaro.ini").getString("Norvane Tessaro", "PREmployees"); }
    int run(int request = 0)
    {
        // The request is passed through the session and the answer comes back the same way.
        // BrowsePREmp returns only when the list has closed, so all scripts and messages must be
        // queued before this call.
        s.GLOBALREQUEST = request;
        BrowsePREmp(s);
        ui.done();
        return s.GLOBALRESPONSE;
    }
    // The namespace has to be written out, as the member of the same name would otherwise hide the
    // function it calls.
    bool exists(UShort id) { return tespr::exists(s, PRE::KEYEMPLOYEEID, id); }

    TestCompany c;
    // The session belongs to the company, so c must be declared before it: members are built in
    // the order of declaration.
    Session& s = c.session();
    ScriptUi ui;
    std::vector<std::string> forms;   // the employee forms opened, by caption
    std::size_t dupsSeen = 0;
};

// Each filter stands for one kind of employee, so switching one off removes exactly one of the
// three rows. The choice is written when the list closes and read when it next opens.
TEST_F(EmployeeList, StatusFiltersShowAndRememberTheirEmployees)
{
    ui.on("BrowsePREmp")
        .check([](Window& w) {
            EXPECT_EQ(w.caption, "Employees");
            // The rows are in order of last name. Employee 7 is listed under the preferred name,
            // and a middle name appears as an initial before the suffix.
            EXPECT_EQ(names(w), (Rows{"Brown, Annie", "Smith, John Q. Jr", "Young, Carl"}));
        })
        .type("?ShowInactive", "0")
        .check([](Window& w) { EXPECT_EQ(names(w), (Rows{"Smith, John Q. Jr", "Young, Carl"})); })
        .type("?ShowTerminated", "0")
        .check([](Window& w) { EXPECT_EQ(names(w), (Rows{"Smith, John Q. Jr"})); })
        .press("Close");
    EXPECT_EQ(run(), RequestCompleted);
    // The three characters stand for active, inactive and terminated, in that order.
    EXPECT_EQ(remembered(), "100");

    // One character: the missing ones count as off.
    IniFile(c.folder() / "Tessaro.ini").write("Norvane Tessaro", "PREmployees", "01");
    ui.on("BrowsePREmp")
        .check([](Window& w) {
            // "01" switches active off and inactive on. The absent third character keeps
            // terminated employees out, and closing the list writes all three characters again as
            // "010".
            EXPECT_EQ(names(w), (Rows{"Brown, Annie"}));
            EXPECT_EQ(w.control("?ShowActive").value.get(), "0");
        })
        .press("Close");
    run();
    EXPECT_EQ(remembered(), "010");
}

// A row's look comes from several sources at once: the employee's status, the shading of alternate
// rows and the colour of the classification. The test checks each one and which of them wins where
// two meet.
TEST_F(EmployeeList, RowsShowNamesMaskedNumbersPayTypeAndStatusColours)
{
    s.LISTBOXGREENBAR = 0xEEEEEE;
    employee({.EmployeeID = 20, .LastName = "Zeta", .FullName = "Zeta", .Status = 1, .Classification = "Foreman"});
    c.add(DROPLIST{.FIELDNAME = "PRE Classification", .STRINGVAL = "Foreman", .COLOR = 0x00FFFF});
    ui.on("BrowsePREmp")
        .check([](Window& w) {
            auto& smith = row(w, "Smith, John Q. Jr");
            // Only the last four digits of 123456789 are shown. For 987650001 these are 0001, so
            // the zeros must be kept.
            EXPECT_EQ(smith[7].text, "XXX-XX-6789");
            EXPECT_EQ(smith[8].text, "Check");
            EXPECT_EQ(smith[0].icon, "~checkoff.ico");
            // -1 means that the cell sets no colour of its own, as for an active employee.
            EXPECT_EQ(smith[1].colours.text, -1);
            auto& brown = row(w, "Brown, Annie");      // inactive: greens
            EXPECT_EQ(brown[7].text, "XXX-XX-0001");
            EXPECT_EQ(brown[8].text, "DD");
            // Colours are written blue, green, red from the highest byte down, so 0x0000FF further
            // below is red.
            EXPECT_EQ(brown[1].colours.text, 0x008000);
            EXPECT_EQ(brown[1].colours.selectedText, 0x00FF00);
            auto& young = row(w, "Young, Carl");       // terminated: reds
            // Employee 9 has no number, and the cell stays empty instead of showing a mask over
            // zeros.
            EXPECT_EQ(young[7].text, "");
            EXPECT_EQ(young[4].colours.text, 0x0000FF);
            EXPECT_EQ(young[4].colours.selectedText, 0x8080FF);
            // The first and third rows are shaded; the classification keeps its own colour over it.
            EXPECT_EQ(brown[2].colours.background, 0xEEEEEE);
            EXPECT_EQ(smith[2].colours.background, -1);
            // With no first name the comma after the last name remains, so such a row is looked up
            // as "Zeta,".
            auto& zeta = row(w, "Zeta,");
            EXPECT_EQ(zeta[3].colours.background, 0x00FFFF);
            // The list is sent as shown: never a whole number.
            for (auto& r : w.control("?Browse:1").rows)
                for (auto& cell : r)
                    EXPECT_EQ(cell.text.find("123456789"), std::string::npos);
        })
        .press("Close");
    run();
}

// Headers count from 1, while the cells of a row count from 0: header 2 sorts the names found in
// cell 1. Header 3 gives the order of the employee IDs, here 3, 7, 9, 12.
TEST_F(EmployeeList, HeadersSortByTheirColumnsAndTheNameByItsParts)
{
    // The lower-case last name tests the comparison. By character codes it would come after every
    // capitalised name, but it has to stand beside its namesake, where the first names decide.
    employee({.EmployeeID = 3, .FirstName = "Adam", .LastName = "smith", .FullName = "Adam Smith", .Status = 1});
    installWindowServices(s);
    ui.on("BrowsePREmp")
        .header(3)
        .check([](Window& w) { EXPECT_EQ(names(w), (Rows{"smith, Adam", "Brown, Annie", "Young, Carl", "Smith, John Q. Jr"})); })
        .header(2)
        .check([](Window& w) { EXPECT_EQ(names(w), (Rows{"Brown, Annie", "smith, Adam", "Smith, John Q. Jr", "Young, Carl"})); })
        .header(2)
        .check([](Window& w) { EXPECT_EQ(names(w), (Rows{"Young, Carl", "Smith, John Q. Jr", "smith, Adam", "Brown, Annie"})); })
        .press("Close");
    run();
}

// The cell shows a mask and four digits, so sorting the visible text would order the employees by
// their last four digits. The sort has to use the stored number behind the cell.
TEST_F(EmployeeList, TheSSNColumnSortsByTheNumberNotItsMaskedText)
{
    // Masked, 4321 comes before John's 6789; as numbers it comes after.
    employee({.EmployeeID = 3, .FirstName = "Adam", .LastName = "Ames", .FullName = "Adam Ames", .Status = 1,
              .SSN = 555554321});
    installWindowServices(s);
    ui.on("BrowsePREmp")
        .header(8)
        .check([](Window& w) {
            // The employee without a number counts as the lowest and comes first. The others
            // follow as 123456789, 555554321 and 987650001, and a second click on the header turns
            // the whole order round.
            EXPECT_EQ(names(w), (Rows{"Young, Carl", "Smith, John Q. Jr", "Ames, Adam", "Brown, Annie"}));
        })
        .header(8)
        .check([](Window& w) {
            EXPECT_EQ(names(w), (Rows{"Brown, Annie", "Ames, Adam", "Smith, John Q. Jr", "Young, Carl"}));
        })
        .press("Close");
    run();
}

// The rights are tried on one company in four steps, from the executive rule down to a user with
// no row at all. The number of forms opened is carried through: it rises to 1 in the only step
// that allows a change and must stay there.
TEST_F(EmployeeList, RightsAndExecutiveRecordsRefuseChanges)
{
    employee({.EmployeeID = 30, .LastName = "Boss", .FullName = "Big Boss", .Status = 1, .Executive = 1});
    // The executive rules: change and delete name the user.
    ui.on("BrowsePREmp").pick("Boss,").press("&Change").pick("Boss,").press("&Delete").press("Close");
    ui.expectMessage("Access Denied", "User JQ is not authorized to change this executive payroll record.");
    ui.expectMessage("Access Denied", "User JQ is not authorized to delete this executive payroll record.");
    run();
    EXPECT_TRUE(forms.empty());
    EXPECT_TRUE(exists(30));

    // With EXECPR the change opens the form.
    userRights(s).EXECPR = 1;
    ui.on("BrowsePREmp").pick("Boss,").press("&Change").press("Close");
    expectForm("Changing an Employee  (Big Boss)");
    run();
    EXPECT_EQ(forms.size(), 1u);

    // Without the employee right nothing changes, but searching still works.
    Alias<USERFILE> USR(s);
    USR.USERID = "JQ";
    // USR is both a variable and a namespace here. Before :: the language looks only for
    // namespaces and types, so USR::KEYUSERID still finds the key.
    ASSERT_EQ(get(USR, USR::KEYUSERID), err::None);
    USR.EditEmployees = 0;
    ASSERT_EQ(put(USR), err::None);
    const std::string rights = "Your user access level is insufficient to make changes to the Employee File.";
    // Add, Change and Delete each bring the refusal, which makes three messages. Search changes
    // nothing, so its window opens as usual.
    ui.on("BrowsePREmp").press("&Add").pick("Young, Carl").press("&Change").press("&Delete").press("Search").press("Close");
    ui.on("SearchPREmp").press("Cancel");
    for (int i = 0; i < 3; ++i)
        ui.expectMessage("Access Denied", rights);
    run();
    EXPECT_EQ(forms.size(), 1u);
    EXPECT_TRUE(exists(9));

    // A user whose row cannot be read has no right either.
    s.USERID = "ZZ";
    ui.on("BrowsePREmp").press("&Add").press("Close");
    // The failed read of the user's row is reported first, and the refusal follows. A missing row
    // thus counts as having no right, not as having no limits.
    ui.expectMessage("", err::text(err::RecordNotFound) + " Getting User Record");
    ui.expectMessage("Access Denied", rights);
    run();
    EXPECT_EQ(forms.size(), 1u);
}

// Two rules are met by three employees. Wages in the current year stop 12, posted checks stop 7
// and 9, and an active employee stopped by checks is offered the inactive status instead of the
// delete.
TEST_F(EmployeeList, DeleteRulesProtectWagesAndPostedChecks)
{
    c.add(PRPRIOR{.EmployeeID = 12, .EarningsYear = 2025, .YTDFedGrossUser = Decimal(100)});
    // This row has the right year but no wages, so it does not stop the delete. Employee 7 gets
    // past the wage rule and meets the one for posted checks.
    c.add(PRPRIOR{.EmployeeID = 7, .EarningsYear = 2025});
    c.add(PRTRANS{.TransID = 1, .EmployeeID = 7});
    c.add(PRTRANS{.TransID = 2, .EmployeeID = 9});
    // Employee 7 is active for the question.
    Alias<PREMP> e(s);
    e.EmployeeID = 7;
    ASSERT_EQ(get(e, PRE::KEYEMPLOYEEID), err::None);
    e.Status = 1;
    ASSERT_EQ(put(e), err::None);

    const std::string posted =
        "This employee cannot be deleted while posted payroll transactions exist in the Payroll Transaction file.  "
        "Once all posted transactions for this employee have been purged from the file, the employee can be "
        "deleted.";
    // The messages are expected in the order of the four deletes. Employee 9 is not active and
    // gets the plain refusal. Employee 7 is asked twice: answer 2 changes nothing, and answer 1
    // marks the employee inactive, which the open list shows at once in green.
    ui.on("BrowsePREmp")
        .pick("Smith, John Q. Jr").press("&Delete")
        .pick("Young, Carl").press("&Delete")
        .pick("Brown, Annie").press("&Delete")
        .pick("Brown, Annie").press("&Delete")
        .check([](Window& w) { EXPECT_EQ(row(w, "Brown, Annie")[1].colours.text, 0x008000); })
        .press("Close");
    ui.expectMessage("Cannot Delete Employee",
                     "This employee has been paid wages during the current calendar year.  The employee cannot be "
                     "deleted while these wages exist.  The employee can be marked 'Inactive' and deleted after "
                     "payroll year-end processing has been completed.");
    ui.expectMessage("Cannot Delete Employee", posted);
    ui.expectMessage("Mark Employee Inactive?", posted + "||Would you like to mark this employee INACTIVE at this time?", 2);
    ui.expectMessage("Mark Employee Inactive?", posted + "||Would you like to mark this employee INACTIVE at this time?", 1);
    run();
    // The list changed the row after the alias last wrote it, so it is read again. The alias still
    // holds ID 7 as its key.
    ASSERT_EQ(get(e, PRE::KEYEMPLOYEEID), err::None);
    EXPECT_EQ(e.Status, 0);
    for (UShort id : {12, 7, 9})
        EXPECT_TRUE(exists(id)) << id;
    EXPECT_TRUE(forms.empty());
    // The log is for deletes that took place. Neither a refusal nor the change to inactive may
    // write to it.
    EXPECT_EQ(c.count<USERLOG>(), 0);
}

// Employee 12 has a timesheet header and employee 7 only a detail line with no header to go with
// it. Either one alone must stop the delete, so looking through the headers would not be enough.
TEST_F(EmployeeList, AnEmployeeWithUnpostedTimesheetsOrChecksIsNotDeleted)
{
    c.add(PRTIMHD{.EmployeeID = 12, .BatchID = "4", .TimesheetID = 1, .TYPE = "T"});
    c.add(PRTIMDET{.TIMESHEETID = 2, .DetailID = 1, .EMPLOYEEID = 7});
    const std::string unposted = "This employee cannot be deleted while unposted timesheets or checks exist in a "
                                 "Timesheet Batch.  Once they have been posted or deleted, the employee can be "
                                 "deleted.";
    ui.on("BrowsePREmp")
        .pick("Smith, John Q. Jr").press("&Delete")
        .pick("Brown, Annie").press("&Delete")
        .press("Close");
    ui.expectMessage("Cannot Delete Employee", unposted);
    ui.expectMessage("Cannot Delete Employee", unposted);
    run();
    EXPECT_TRUE(exists(12));
    EXPECT_TRUE(exists(7));
    EXPECT_EQ(c.count<USERLOG>(), 0);
}

// The host, or another window, may open the employee form to delete without the list: the same rules hold.
TEST_F(EmployeeList, TheFormOpenedToDeleteKeepsTheListsRules)
{
    c.add(PRPRIOR{.EmployeeID = 12, .EarningsYear = 2025, .YTDFedGrossUser = Decimal(100)});
    c.add(PRTRANS{.TransID = 1, .EmployeeID = 7});
    c.add(PRTIMHD{.EmployeeID = 9, .BatchID = "4", .TimesheetID = 1, .TYPE = "H"});
    employee({.EmployeeID = 14, .LastName = "Dell", .FullName = "Ed Dell", .Status = 1});
    employee({.EmployeeID = 30, .LastName = "Boss", .FullName = "Big Boss", .Status = 1, .Executive = 1});
    c.add(IMAGES{.Type = "PREmp", .NUMERICID = 14, .CAPTION = "Licence"});
    const std::string posted =
        "This employee cannot be deleted while posted payroll transactions exist in the Payroll Transaction file.  "
        "Once all posted transactions for this employee have been purged from the file, the employee can be "
        "deleted.";
    // Each case names the message expected, the button that answers it and whether the employee is
    // gone afterwards. For a plain refusal the button has no effect on the result.
    struct Case {
        UShort id;
        const char* caption;
        std::string text;
        int answer;
        bool gone;
    };
    // The order matters for employee 14. The first round answers 2 and must leave the row for the
    // second round, which answers 1 and deletes it.
    for (const Case& k : {
             Case{12, "Cannot Delete Employee",
                  "This employee has been paid wages during the current calendar year.  The employee cannot be "
                  "deleted while these wages exist.  The employee can be marked 'Inactive' and deleted after "
                  "payroll year-end processing has been completed.", 1, false},
             Case{7, "Cannot Delete Employee", posted, 1, false},
             Case{9, "Cannot Delete Employee",
                  "This employee cannot be deleted while unposted timesheets or checks exist in a Timesheet Batch.  "
                  "Once they have been posted or deleted, the employee can be deleted.", 1, false},
             Case{30, "Access Denied", "User JQ is not authorized to delete this executive payroll record.", 1, false},
             Case{14, "Confirm Delete", "Are you sure you want to delete the highlighted employee?", 2, false},
             Case{14, "Confirm Delete", "Are you sure you want to delete the highlighted employee?", 1, true}}) {
        SCOPED_TRACE(k.id);
        // The caller's part is played here: it reads the employee into the session's buffer, sets
        // the request and calls the procedure by its exported name.
        s.buffer<PREMP>().EmployeeID = k.id;
        ASSERT_EQ(get(s, PRE::KEYEMPLOYEEID), err::None);
        ui.expectMessage(k.caption, k.text, k.answer);
        s.GLOBALREQUEST = DeleteRecord;
        callProcedure(s, "UPDATEPREMP@F");
        ui.done();
        EXPECT_EQ(s.GLOBALRESPONSE, k.gone ? RequestCompleted : RequestCancelled);
        EXPECT_EQ(exists(k.id), !k.gone);
    }
    // A delete request asks its question or gives its refusal without showing the form's window.
    EXPECT_TRUE(forms.empty());
    EXPECT_EQ(c.count<IMAGES>(), 0);
    // Six requests leave a single log entry, the one for the delete that went through.
    ASSERT_EQ(c.count<USERLOG>(), 1);
    auto& USL = s.buffer<USERLOG>();
    ASSERT_EQ(first(s, USL::KEYRECORDID), err::None);
    EXPECT_EQ(USL.Activity, "Deleted Employee (14) Ed Dell");
}

// A delete reaches into several files, the secret store and the disk. The rows added here mark its
// limits: some belong to the employee and must go, one belongs to another employee, and one holds
// an earlier year's figures.
TEST_F(EmployeeList, ConfirmedDeleteRemovesTheEmployeeItsRowsAndFilesThenLogs)
{
    c.add(PREMPD{.EmployeeID = 12, .DedNumber = 1, .PRIORITY = 1});
    c.add(PRPRIOR{.EmployeeID = 12, .EarningsYear = 2024, .YTDFedGrossUser = Decimal(5)});
    c.add(IMAGES{.Type = "PREmp", .NUMERICID = 12, .CAPTION = "Licence"});
    c.add(IMAGES{.Type = "PREmp", .NUMERICID = 12, .CAPTION = "Contract"});
    c.add(IMAGES{.Type = "Employee", .NUMERICID = 12, .CAPTION = "Employee Photograph"});
    c.add(IMAGES{.Type = "PREmp", .NUMERICID = 13, .CAPTION = "Someone else's"});
    // An Overview password kept as a hash in the secret store, as the employee form saves it.
    const std::string marker = ProtectOverviewPassword(s, "Tess#26");
    forgetReplacedOverviewPassword(s, "", marker);
    {
        Alias<PREMP> e(s);
        e.EmployeeID = 12;
        ASSERT_EQ(get(e, PRE::KEYEMPLOYEEID), err::None);
        e.Password = marker;
        ASSERT_EQ(put(e), err::None);
    }
    // The password has to be valid before the delete, or the failed check at the end would prove
    // nothing.
    ASSERT_TRUE(companySecrets(s).checkPassword(marker, "Tess#26"));
    std::vector<std::string> filesRemoved;
    // The procedure that removes an image's file is replaced by one that notes the caption. It
    // also looks for the row at that moment, which shows the order: first the rows, then the
    // files.
    overrideProcedure(s, "REMOVEIMAGEFILE@F", [&](Session& ss, const std::vector<ExportValue>&) {
        // The rows are gone before their files are.
        EXPECT_FALSE(tespr::exists(ss, IMG::KEYTYPENUMERICID, ss.buffer<IMAGES>().Type.str(), Long(12),
                                   ss.buffer<IMAGES>().CAPTION.str()));
        filesRemoved.push_back(ss.buffer<IMAGES>().CAPTION.str());
        return ExportValue{};
    });
    // The first delete is answered with 2 and must leave the employee, or the second pick would
    // find no row.
    ui.on("BrowsePREmp")
        .pick("Smith, John Q. Jr").press("&Delete")
        .pick("Smith, John Q. Jr").press("&Delete")
        .check([](Window& w) { EXPECT_EQ(names(w), (Rows{"Brown, Annie", "Young, Carl"})); })
        .press("Close");
    ui.expectMessage("Confirm Delete", "Are you sure you want to delete the highlighted employee?", 2);
    ui.expectMessage("Confirm Delete", "Are you sure you want to delete the highlighted employee?", 1);
    run();
    EXPECT_FALSE(exists(12));
    EXPECT_EQ(c.count<PREMPD>(), 0);
    EXPECT_EQ(c.count<PRPRIOR>(), 1);  // an earlier year's figures stay for its W-2
    // The one image left is that of employee 13.
    EXPECT_EQ(c.count<IMAGES>(), 1);
    // The attachments come in order of their captions, not in the order they were added, and the
    // photograph, kept under another type, comes last.
    EXPECT_EQ(filesRemoved, (Rows{"Contract", "Licence", "Employee Photograph"}));
    EXPECT_FALSE(companySecrets(s).checkPassword(marker, "Tess#26"));     // its hash left the store
    // This is a reference to the session's buffer, so it shows the log entry once first has read
    // it.
    auto& USL = s.buffer<USERLOG>();
    ASSERT_EQ(c.count<USERLOG>(), 1);
    ASSERT_EQ(first(s, USL::KEYRECORDID), err::None);
    EXPECT_EQ(USL.Area, "PR Employees");
    EXPECT_EQ(USL.Activity, "Deleted Employee (12) John Q. Smith Jr");
    EXPECT_TRUE(forms.empty());
}

// The delete needs all its files before it touches any of them. If one cannot be had, the user
// sees the error and every row stays as it was.
TEST_F(EmployeeList, DeleteThatCannotHaveItsFilesChangesNothing)
{
    c.add(IMAGES{.Type = "PREmp", .NUMERICID = 12, .CAPTION = "Licence"});
    Session other;
    ASSERT_EQ(other.openCompany(c.folder()), err::None);
    // A second session holds the attachments file in an open transaction for as long as the list
    // runs. The delete cannot get the file and reports that it is locked.
    Transaction held(*other.database());
    ASSERT_EQ(begin<IMAGES>(other, held), err::None);
    ui.on("BrowsePREmp").pick("Smith, John Q. Jr").press("&Delete").press("Close");
    ui.expectMessage("Confirm Delete", "Are you sure you want to delete the highlighted employee?", 1);
    ui.expectMessage("", err::text(err::FileLocked) + " Deleting PREmp Record");
    run();
    held.rollback();
    EXPECT_TRUE(exists(12));
    EXPECT_EQ(c.count<IMAGES>(), 1);
    EXPECT_EQ(c.count<USERLOG>(), 0);
}

// The delete is made to fail at the employee's own row. The attachment and the deduction belong to
// the same transaction, so both must still be there afterwards.
TEST_F(EmployeeList, AFailedDeleteBringsBackTheAttachmentsAndLogsNothing)
{
    c.add(IMAGES{.Type = "PREmp", .NUMERICID = 12, .CAPTION = "Licence"});
    c.add(PREMPD{.EmployeeID = 12, .DedNumber = 1, .PRIORITY = 1});
    sqlite3* db = nullptr;
    // The trigger is made through a plain SQLite connection of its own. It sits in the database,
    // so it also refuses the delete that the program's session sends, whatever checks that one has
    // passed.
    ASSERT_EQ(sqlite3_open((c.folder() / "company.db").c_str(), &db), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(db, "CREATE TRIGGER refuse BEFORE DELETE ON \"PREMP\" BEGIN SELECT RAISE(ABORT, 'refused'); END",
                           nullptr, nullptr, nullptr),
              SQLITE_OK);
    sqlite3_close(db);
    bool filesRemoved = false;
    overrideProcedure(s, "REMOVEIMAGEFILE@F", [&](Session&, const std::vector<ExportValue>&) {
        filesRemoved = true;
        return ExportValue{};
    });
    ui.on("BrowsePREmp").pick("Smith, John Q. Jr").press("&Delete").press("Close");
    ui.expectMessage("Confirm Delete", "Are you sure you want to delete the highlighted employee?", 1);
    ui.expectMessage("", err::text(err::FileSystemError) + " Deleting PREmp Record");
    run();
    EXPECT_TRUE(exists(12));
    EXPECT_EQ(c.count<IMAGES>(), 1);
    EXPECT_EQ(c.count<PREMPD>(), 1);
    // No rollback can bring back a file removed from disk, so the files may be touched only after
    // the transaction has succeeded.
    EXPECT_FALSE(filesRemoved);
    EXPECT_EQ(c.count<USERLOG>(), 0);
}

// A row with ID 0 would stand in the way of the new employee, whose record starts with no ID. Add
// therefore removes it first.
TEST_F(EmployeeList, AddClearsAStrayRowAndFillsTheDuplicateList)
{
    employee({.EmployeeID = 0, .LastName = "Stray", .FullName = "Stray", .Status = 1});
    ui.on("BrowsePREmp").press("&Add").press("Close");
    expectForm("Adding an Employee  (New)");
    run();
    EXPECT_EQ(forms.size(), 1u);
    EXPECT_FALSE(exists(0));
    // Three are the fixture's own employees; the stray row is no longer there to be counted.
    EXPECT_EQ(dupsSeen, 3u);
    // Emptied again when the list closes.
    EXPECT_TRUE(s.slot<EmployeeDupQueue>().rows.empty());
}

// Opened as a picker, the list gains a Select button and loses none of the editing ones. The
// employee chosen comes back to the caller in the session's buffer.
TEST_F(EmployeeList, PickerKeepsEditingAndAnswersTheChosenEmployee)
{
    // The caller's current employee is put in the buffer before the list opens, and the highlight
    // has to start there.
    s.buffer<PREMP>().EmployeeID = 9;
    ui.on("BrowsePREmp")
        .check([](Window& w) {
            EXPECT_FALSE(w.control("?Select").hidden);
            for (auto use : {"?Insert", "?Change", "?Delete"})
                EXPECT_FALSE(w.control(use).hidden) << use;
            // It opens on the employee the caller had.
            EXPECT_EQ(w.control("?Browse:1").rows.at(w.control("?Browse:1").selected - 1)[1].text, "Young, Carl");
        })
        .pick("Brown, Annie")
        .press("&Select");
    EXPECT_EQ(run(SelectRecord), RequestCompleted);
    EXPECT_EQ(s.buffer<PREMP>().EmployeeID, 7);

    ui.on("BrowsePREmp").press("Close");
    // Close counts as cancelled in a picker, because nothing was chosen. The same button ends the
    // ordinary list with RequestCompleted.
    EXPECT_EQ(run(SelectRecord), RequestCancelled);
}

// The entry only displays what is typed in the list. Typing "sm" finds the last name whatever its
// case, the focus goes straight back to the list when it is put on the entry, and picking another
// row empties the entry.
TEST_F(EmployeeList, TheLocatorEntryShowsWhatIsTypedAndGivesTheFocusBack)
{
    ui.on("BrowsePREmp")
        .locate("sm")
        .check([](Window& w) {
            EXPECT_EQ(w.control("?EmployeeLocator").value.get(), "sm");
            EXPECT_EQ(w.control("?Browse:1").rows.at(w.control("?Browse:1").selected - 1)[1].text, "Smith, John Q. Jr");
        })
        .focus("?EmployeeLocator")
        .expectFocus("?Browse:1")
        .pick("Young, Carl")
        .check([](Window& w) { EXPECT_EQ(w.control("?EmployeeLocator").value.get(), ""); })
        .press("Close");
    run();
}

// Both sessions have the same company open, so a right or path kept for the process or for the
// company would show up in the other one.
TEST_F(EmployeeList, TheExecutiveRightIsTheSessionsOwn)
{
    userRights(s).EXECPR = 1;
    Session other;
    ASSERT_EQ(other.openCompany(c.folder()), err::None);
    EXPECT_EQ(userRights(other).EXECPR, 0);
    suiteSettings(other).INIPATH = "elsewhere";
    EXPECT_EQ(suiteSettings(s).INIPATH, c.folder().string());
}

// The twenty employees added here push the one searched for to the last of 24 rows. The list
// therefore has to move to a row far from where it opened.
TEST_F(EmployeeList, SearchMovesTheListToTheChosenEmployee)
{
    for (UShort id = 40; id < 60; ++id) {
        const std::string number = std::to_string(id);
        employee({.EmployeeID = id, .LastName = Str<20>("M" + number), .FullName = "Filler", .Status = 1});
    }
    employee({.EmployeeID = 77, .LastName = "Zimmer", .FullName = "Zed Zimmer", .Status = 1, .City = "Reno"});
    ui.on("BrowsePREmp")
        .press("Search")
        .check([](Window& w) {
            auto& list = w.control("?Browse:1");
            EXPECT_EQ(list.rows.at(list.selected - 1)[1].text, "Zimmer,");
        })
        .press("Close");
    // The search text is found in the city, not in a name, and without regard to case.
    ui.on("SearchPREmp").type("?SearchText", "reno").press("OK");
    run();
}

// Four presses cover the cases. With two addresses the user chooses: answer 2 takes the second and
// answer 3 sends nothing. A single address is used without a question, and with none the user gets
// a message.
TEST_F(EmployeeList, EmailGoesToTheChosenUsableAddress)
{
    employee({.EmployeeID = 50, .LastName = "Two", .FullName = "Tess Two", .Status = 1, .Email = "a@x.com",
              .Email2 = "b@x.com"});
    std::vector<std::string> sent;
    // The recipient is handed to the e-mail procedure in the session's REPORTFILTER. The
    // replacement notes that text and sends nothing.
    overrideProcedure(s, "SENDEMAILMESSAGE@F", [&](Session& ss, const std::vector<ExportValue>&) {
        sent.push_back(ss.REPORTFILTER);
        return ExportValue{};
    });
    const std::string button = "Send an Email Message to Highlighted Employee";
    ui.on("BrowsePREmp")
        .pick("Two,").press(button)
        .pick("Two,").press(button)
        .pick("Smith, John Q. Jr").press(button)
        .pick("Young, Carl").press(button)
        .press("Close");
    ui.expectMessage("Send email to which address?", "1.   a@x.com|2.   b@x.com", 2);
    ui.expectMessage("Send email to which address?", "1.   a@x.com|2.   b@x.com", 3);
    ui.expectMessage("Unable to Send Email", "Please enter a valid email address.");
    run();
    // Only two of the four presses lead to a message being sent.
    EXPECT_EQ(sent, (Rows{"Email to Tess Two <b@x.com>", "Email to John Q. Smith Jr <john@example.com>"}));

    // The envelope takes the employee's key.
    overrideProcedure(s, "BROWSEENVELOPE@F", [&](Session& ss, const std::vector<ExportValue>&) {
        sent.push_back(ss.REPORTFILTER);
        return ExportValue{};
    });
    ui.on("BrowsePREmp").pick("Two,").press("Print Envelope/Label").press("Close");
    run();
    // The list still holds the two e-mail entries, so only its last element belongs to the
    // envelope.
    EXPECT_EQ(sent.back(), "PREmp     50");
}

TEST_F(EmployeeList, NamesInLettersOfSeveralBytesAreCutByCharactersInTheListAndThePicker)
{
    // Every part full: 54 characters, cut to the column's 50, with the middle initial a letter of two bytes.
    employee({.EmployeeID = 30, .FirstName = "Émilie-Françoise Ñúñ", .LastName = "Żółkiewska-Ōtsuka€ßą",
              .Middle = "Élodie", .Suffix = "Père-Fïl", .FullName = "Ö€€€€€€€€€€€€€€€€€€€€€€€€€€€€€€€€€€€€€€€€€€€€€€€€€",
              .Status = 1});
    // The last name takes 20 characters, the comma and blank 2, the first name 20, the initial
    // with its blank and full stop 3, and one more blank 1. That makes 46 and leaves room for 4 of
    // the suffix's 8.
    const std::string shown = "Żółkiewska-Ōtsuka€ßą, Émilie-Françoise Ñúñ É. Père";
    ASSERT_EQ(len(shown), 50u);
    for (int request : {0, int(SelectRecord)}) {
        SCOPED_TRACE(request);
        ui.on("BrowsePREmp")
            .check([&](Window& w) {
                auto all = names(w);
                EXPECT_NE(std::find(all.begin(), all.end(), shown), all.end());
                // The JSON parser rejects text that is not valid UTF-8, so a letter cut in the
                // middle of its bytes would fail here.
                EXPECT_TRUE(nlohmann::json::accept(toJson(snapshot(w))));
            })
            .press("Close");
        run(request);
    }

    // The duplicate list keeps the first 40 characters of the full name.
    std::vector<std::string> dupNames;
    // The names are copied while the form is open, because the duplicate list is emptied once the
    // employee list closes.
    ui.on("UpdatePREmp")
        .call([&] {
            for (auto& d : s.slot<EmployeeDupQueue>().rows)
                dupNames.push_back(d.name);
        })
        .press("?Cancel");
    ui.on("BrowsePREmp").press("&Add").press("Close");
    run();
    // The fixture's three employees and the one added here.
    ASSERT_EQ(dupNames.size(), 4u);
    EXPECT_NE(std::find(dupNames.begin(), dupNames.end(), "Ö€€€€€€€€€€€€€€€€€€€€€€€€€€€€€€€€€€€€€€€"), dupNames.end());
}

// A name another program wrote in bytes that are not UTF-8 still reaches the browser: the list shows the
// row, and its JSON carries U+FFFD for the bad bytes.
TEST_F(EmployeeList, ARowStoredInBytesThatAreNotUtf8StillGoesOutAsJson)
{
    // The bytes are written through a separate SQLite connection, as another program would do it.
    // CAST from a blob to TEXT takes them over unchanged.
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open((c.folder() / "company.db").c_str(), &db), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(db, "UPDATE \"PREMP\" SET \"LastName\" = CAST(X'536DC3' AS TEXT), "
                               "\"Middle\" = CAST(X'E9' AS TEXT) WHERE \"EmployeeID\" = 12",
                           nullptr, nullptr, nullptr),
              SQLITE_OK);
    sqlite3_close(db);
    ui.on("BrowsePREmp")
        .check([](Window& w) {
            std::string json;
            // The JSON library throws by default when it is given text that is not valid UTF-8.
            // The bad bytes must therefore be replaced before the text reaches it.
            ASSERT_NO_THROW(json = toJson(snapshot(w)));
            const auto j = nlohmann::json::parse(json);
            std::vector<std::string> shown;
            // Control numbers start at 1 and the JSON array at 0, so the list is found one place
            // lower.
            for (auto& r : j["controls"][static_cast<std::size_t>(w.control("?Browse:1").number - 1)]["rows"])
                shown.push_back(r[1]["text"]);
            // The last name ends in a byte that begins a letter but has nothing after it, and the
            // middle name consists of such a byte alone. Each becomes one U+FFFD, and the second
            // is still used as the initial.
            EXPECT_NE(std::find(shown.begin(), shown.end(), "Sm\uFFFD, John \uFFFD. Jr"), shown.end());
        })
        .press("Close");
    run();
}

// The repair changes the database, so it may run when the list is opened for work but not when it
// is opened only to view.
TEST_F(EmployeeList, UtahRepairRunsWhenListingNotWhenViewing)
{
    PRTAXTBL t = c.add(PRTAXTBL{.StateID = "UT", .TableName = "Single"});
    auto& PRTT = s.buffer<PRTAXTBL>();
    // The table is added first and then read by its new number, so that put can rewrite the same
    // row with number 0, the state the repair looks for.
    PRTT.TABLEID = t.TABLEID;
    ASSERT_EQ(get(s, PRTT::KEYTABLEID), err::None);
    PRTT.TABLEID = 0;
    ASSERT_EQ(put(On<PRTAXTBL>(s)), err::None);

    ui.on("BrowsePREmp").press("&Add").press("Close");
    run(ViewRecord);
    // Add has no effect when viewing: no form opens, and the row with number 0 is still there for
    // the second half of the test.
    EXPECT_TRUE(forms.empty());
    EXPECT_TRUE(tespr::exists(s, PRTT::KEYTABLEID, UShort(0)));

    ui.on("BrowsePREmp").press("Close");
    run();
    EXPECT_FALSE(tespr::exists(s, PRTT::KEYTABLEID, UShort(0)));
}

} // namespace

} // namespace tespr
