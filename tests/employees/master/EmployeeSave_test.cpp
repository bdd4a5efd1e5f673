// OK on the employee form: the checks and questions before anything is written, the one transaction that
// writes or leaves every file, the values the record takes from the form, and the push into unposted
// timesheet lines.
#include "tests/employees/master/EmployeeFormTest.h"

#include "suite/tesdata/APBATCH.h"
#include "suite/tesdata/CMMASTER.h"
#include "suite/tesdata/IMAGES.h"
#include "suite/tesdata/JCCOST.h"
#include "suite/tesdata/PREMPD.h"
#include "suite/tesdata/PREMPHST.h"
#include "suite/tesdata/PREMPS.h"
#include "suite/tesdata/PRSTWC.h"
#include "suite/tesdata/PRWC.h"
#include "suite/tesdata/PRTIMDET.h"
#include "suite/tesdata/USERDEF.h"

namespace tespr {

namespace {

// Bars and double spaces are part of the text. The question comes up when a rate, the salary or
// the compensation code has changed and the employee has unposted lines. Answer 1 pushes the
// changes into them, answer 2 saves the employee alone.
const std::string pushQuestion = "Changes have been made that can affect existing |unposted timesheets.  Would you "
                                 "like to force the |changes into those timesheets at this time?";

// The caller supplies the state the form is expected to offer, which goes into the Tax State line.
// The answer is given apart from the text, in expectMessage: 1 accepts the state, 2 goes back to
// the form.
std::string taxStateQuestion(const std::string& state)
{
    return "You have neglected to enter this employee's |state of residence for tax withholding and |accrual "
           "calculation purposes.  If you choose not to |enter a state at this time, the following default "
           "|information will be used:||Tax State: " + state + "||Do you wish to accept the above state?";
}

// Fixture for pressing OK on the form. A test files its rows through c, calls load for a change,
// scripts the clerk's steps with ui.on and queues the expected messages with their answers;
// nothing is played until run. Afterwards it reads the files back through notes, lines, everything
// and employee. Script and messages therefore have to be in place before run, and a refused save
// needs a further press of Cancel to close the form that stays open.
struct EmployeeSave : EmployeeFormTest {
    EmployeeSave()
    {
        // The company notes every change in the employee's history, without asking.
        Alias<SYSTEMS> sys(s);
        // The walk is set to the start of the file so that next reads the company's row. The put
        // below rewrites the row just read, so the read has to come first; otherwise there is no
        // current row to carry the changed switch.
        setStored(On<SYSTEMS>(sys));
        // EXPECT and not ASSERT, because a fatal assertion returns from its function with a value
        // and so cannot be used in a constructor.
        EXPECT_EQ(next(sys), err::None);
        sys.LOGEMPLOYEECHANGES = 1;
        EXPECT_EQ(put(sys), err::None);
    }
    // Copies the history notes out in record order, so that a test can count and index them after
    // the walk has ended. notes()[0] is the oldest note, and an unchanged count after a second
    // save shows that no note was added.
    std::vector<PREMPHST> notes()
    {
        std::vector<PREMPHST> out;
        for (auto& h : walk<PREMPHST>(s, PREH::KEYRECORDID))
            out.push_back(h);
        return out;
    }
    // An employee on file with a state row for each of its states.
    void hire(const PREMP& e)
    {
        c.add(e);
        // One row, for the tax state, is enough for the employees made by hourly, since they have
        // CA as tax, compensation and unemployment state alike. A test that hires someone with
        // differing states has to add the further rows itself.
        c.add(PREMPS{.EmployeeID = e.EmployeeID, .StateID = e.TaxState});
    }
    // Copies the timesheet lines out in the order of their detail number, which is the order in
    // which the tests add them: l[0] is the first line added. Lines of other employees are
    // included, so a test can also show that those were left alone.
    std::vector<PRTIMDET> lines()
    {
        std::vector<PRTIMDET> out;
        for (auto& d : walk<PRTIMDET>(s, PRTD::KEYDETAILID))
            out.push_back(d);
        return out;
    }
    // The whole company as images, file by file, to show that a refused save changed nothing.
    std::string everything()
    {
        std::string all;
        // The record type is deduced from the key passed in, so one lambda serves files of
        // different types. The table's name in front of the image keeps equal images in two files
        // apart.
        auto dump = [&]<class R>(KeyRef<R> key) {
            for (auto& r : walk<R>(s, key))
                all += schemaOf<R>().table + ":" + toImage(r) + "\n";
        };
        // These are the files compared before and after a refused save. When the save begins to
        // write a further file, it has to be dumped here too, or a write that outlives the
        // rollback goes unnoticed. The walks follow a key, so the same contents give the same
        // string each time.
        dump(PRE::KEYEMPLOYEEID);
        dump(PRES::KEYRECORDID);
        dump(IMG::KEYRECORDID);
        dump(USD::KEYRECORDID);
        dump(CMM::KEYRECORDID);
        dump(PREH::KEYRECORDID);
        dump(PRTD::KEYDETAILID);
        dump(USL::KEYRECORDID);
        return all;
    }
};

// An employee complete enough for OK to raise no required field message, tax state question or
// FICA question. The rates are in the usual proportion, 30 regular, 45 (30 x 1.5) overtime and 60
// (30 x 2) premium, and the tests change single fields against these values.
PREMP hourly(UShort id)
{
    return PREMP{.EmployeeID = id, .FirstName = "Carl", .LastName = "Penter", .FullName = "Carl Penter",
                 .Status = 1, .TaxTable = 2, .Address1 = "1 Main St", .City = "Fresno", .State = "CA",
                 .FICA = 1, .WComp = "5403", .TaxState = "CA", .WCompState = "CA", .UnempState = "CA",
                 .PayPeriods = Decimal(52), .PayType = "Hourly", .RegularRate = 30, .OvertimeRate = 45,
                 .PremiumRate = 60};
}

// Runs the same entry twice. The tax state is left blank both times, so the outcome depends on the
// answer: 2 goes back to the form with the state still blank, 1 fills the states and saves.
TEST_F(EmployeeSave, NewEmployeeWithoutTaxStateIsOfferedTheDefaultState)
{
    // Change: nothing is saved and the states stay blank.
    ui.on("UpdatePREmp")
        .type("?PRE:EMPLOYEEID", "3")
        .type("?PRE:FIRSTNAME", "Ann")
        .type("?PRE:LASTNAME", "Lee")
        .press("?OK")
        .check([](Window& w) { EXPECT_EQ(w.control("?PRE:TAXSTATE").value.get(), ""); })
        .press("?Cancel");
    // Answer 2 ends this attempt to save but leaves the form open, which is why the script goes on
    // with a look at the state and then Cancel.
    ui.expectMessage("Change Tax State?",
                     "You have neglected to enter this employee's |state of residence for tax withholding and "
                     "|accrual calculation purposes.  If you choose not to |enter a state at this time, the "
                     "following default |information will be used:||Tax State: CA||Do you wish to accept the "
                     "above state?",
                     2);
    EXPECT_EQ(run(InsertRecord), RequestCancelled);
    // The count shows that the question is asked before the employee is written, not after.
    EXPECT_EQ(c.count<PREMP>(), 0);

    // Accept: the four states, and a state row with the state's first table (in Utah its first single or
    // married table).
    s.buffer<SYSTEMS>() = {};
    {
        Alias<SYSTEMS> sys(s);
        setStored(On<SYSTEMS>(sys));
        ASSERT_EQ(next(sys), err::None);
        // The offered state follows the company's default: the first question named CA, the one
        // after this change names UT.
        sys.DEFAULTSTATE = "UT";
        ASSERT_EQ(put(sys), err::None);
    }
    c.add(PRSTATE{.StateID = "UT", .StateName = "Utah"});
    // The table with the lower number is neither single nor married. A plain choice of the first
    // table would give 10, while the Utah rule passes over it and gives 11.
    c.add(PRTAXTBL{.TABLEID = 10, .StateID = "UT", .TableName = "Head of Household"});
    c.add(PRTAXTBL{.TABLEID = 11, .StateID = "UT", .TableName = "Married"});
    ui.on("UpdatePREmp")
        .type("?PRE:EMPLOYEEID", "3")
        .type("?PRE:FIRSTNAME", "Ann")
        .type("?PRE:LASTNAME", "Lee")
        .press("?OK");
    ui.expectMessage("Change Tax State?",
                     "You have neglected to enter this employee's |state of residence for tax withholding and "
                     "|accrual calculation purposes.  If you choose not to |enter a state at this time, the "
                     "following default |information will be used:||Tax State: UT||Do you wish to accept the "
                     "above state?",
                     1);
    EXPECT_EQ(run(InsertRecord), RequestCompleted);
    auto e = employee(3);
    EXPECT_EQ(e->TaxState, "UT");
    EXPECT_EQ(e->WCompState, "UT");
    EXPECT_EQ(e->UnempState, "UT");
    EXPECT_EQ(e->LBState, "UT");
    // Asserted before the loop, since a loop over no rows would pass without checking a table.
    ASSERT_EQ(c.count<PREMPS>(), 1);
    for (auto& r : walk<PREMPS>(s, PRES::KEYRECORDID))
        EXPECT_EQ(r.TaxTable, 11);
    // One activity line and one note after two runs: the cancelled entry left neither.
    EXPECT_EQ(log(), (Lines{"PR Employees: Added Employee (3) Ann Lee"}));
    ASSERT_EQ(notes().size(), 1u);
    EXPECT_EQ(notes()[0].Description, "New Employee entered by JQ");
}

// Walks through the checks by mending one fault at a time. OK stops at the first check that fails
// and puts the clerk on its field: number, first name, last name, pay periods, then the questions
// on FICA, social security number and driver license. The tax state is typed early so that its own
// question stays out of the sequence.
TEST_F(EmployeeSave, ChecksAndQuestionsStopTheSaveInTheirOrder)
{
    // The duplicates are looked up in this list held by the session, not in the employee file: Old
    // Timer has no record there, as the count of one at the end shows. The row holds social
    // security number, name and license number, and both numbers are typed again below to raise
    // the two questions.
    s.slot<EmployeeDupQueue>().rows = {{123456789, "Old Timer", "D123"}};
    ui.on("UpdatePREmp")
        .choose("?CURRENTTAB", "&Rates")
        .press("?OK")                                    // number 0: told, and taken to the number
        .expectFocus("?PRE:EMPLOYEEID")
        .check([](Window& w) { EXPECT_EQ(w.control("?CURRENTTAB").selected, 1); })
        .type("?PRE:EMPLOYEEID", "5")
        .choose("?CURRENTTAB", "&Rates")
        .type("?PRE:TAXSTATE", "CA")
        .press("?OK")
        .expectFocus("?PRE:FIRSTNAME")
        .choose("?CURRENTTAB", "&General")
        .type("?PRE:FIRSTNAME", "Ann")
        .press("?OK")
        .expectFocus("?PRE:LASTNAME")
        .type("?PRE:LASTNAME", "Lee")
        .choose("?CURRENTTAB", "&Rates")
        .type("?PRE:PAYPERIODS", "0")
        .press("?OK")
        .expectFocus("?PRE:PAYPERIODS")
        .type("?PRE:PAYPERIODS", "26")
        .type("?LOC:FICA", "0")
        .press("?OK")                                    // FICA off: No
        .expectFocus("?LOC:FICA")
        .choose("?CURRENTTAB", "&Personal")
        .type("?PRE:SSN", "123-45-6789")
        .type("?PRE:DRIVERLICENSE", "D123")
        .press("?OK")                                    // FICA yes, SSN yes, licence no
        .press("?OK");                                   // all yes
    ui.expectMessage("Required Field", "Please enter a value here; a new record cannot be saved without it.");
    ui.expectMessage("Required Field", "First Name is Required");
    ui.expectMessage("Required Field", "Last Name is Required");
    ui.expectMessage("Required Field", "Pay Periods Per Year is Required");
    const std::string fica = "You have turned off the FICA (Soc Sec & Medicare) calculation|for this employee. Are "
                             "you sure you want to save this change?";
    const std::string ssn = "Employee Old Timer has already been entered with |social security number 123-45-6789.  "
                            "||Are you sure you wish to add this employee?";
    const std::string licence = "Employee Old Timer has already been entered with |driver license number D123.  ||"
                                "Are you sure you wish to add this employee?";
    // Answers are not remembered from one OK to the next. The fifth OK asks about FICA and gets No
    // (2). The sixth gets Yes for FICA and the social security number but No for the license. The
    // seventh asks the three again and gets Yes each time, so FICA is asked three times, the other
    // two twice.
    ui.expectMessage("Confirm Turning Off FICA", fica, 2);
    ui.expectMessage("Confirm Turning Off FICA", fica, 1);
    ui.expectMessage("Duplicate Social Security Number Found", ssn, 1);
    ui.expectMessage("Duplicate Driver License Number Found", licence, 2);
    ui.expectMessage("Confirm Turning Off FICA", fica, 1);
    ui.expectMessage("Duplicate Social Security Number Found", ssn, 1);
    ui.expectMessage("Duplicate Driver License Number Found", licence, 1);
    EXPECT_EQ(run(InsertRecord), RequestCompleted);
    auto e = employee(5);
    ASSERT_TRUE(e);
    EXPECT_EQ(e->FICA, 0);
    // The number is typed with dashes and stored as a plain number; the question above shows it
    // with its dashes again.
    EXPECT_EQ(e->SSN, 123456789);
    // Seven presses of OK leave one employee, so the six that were stopped wrote none.
    EXPECT_EQ(c.count<PREMP>(), 1);
    // The new employee joins the list the next add is checked against.
    ASSERT_EQ(s.slot<EmployeeDupQueue>().rows.size(), 2u);
    EXPECT_EQ(s.slot<EmployeeDupQueue>().rows[1].name, "Ann Lee");
}

// A deduction is checked against the batches when it has both a vendor and a batch number. The
// first run holds deductions that pass for three different reasons, and the second adds a single
// one that fails, so the refusal can come from that one alone.
TEST_F(EmployeeSave, DeductionsThatInvoiceIntoAMissingBatchRefuseTheSave)
{
    hire(hourly(4));
    // Batch 3 is the one batch on file. Batch 9, named by deductions 1 and 4, does not exist.
    c.add(APBATCH{.BATCHID = 3});
    c.add(PREMPD{.EmployeeID = 4, .DedNumber = 1, .VENDORID = 0, .APBATCHID = 9});   // no vendor: not checked
    c.add(PREMPD{.EmployeeID = 4, .DedNumber = 2, .VENDORID = 12, .APBATCHID = 0});  // no batch: not checked
    c.add(PREMPD{.EmployeeID = 4, .DedNumber = 3, .VENDORID = 12, .APBATCHID = 3});
    load(4);
    ui.on("UpdatePREmp").press("?OK");
    // OK with no field changed still answers RequestCompleted, so the result shows whether the
    // deductions let the save through.
    EXPECT_EQ(run(ChangeRecord), RequestCompleted);

    // Vendor 12 and batch 9 are both filled and batch 9 is missing. Deduction 1 names the same
    // batch and passed above because its vendor is 0.
    c.add(PREMPD{.EmployeeID = 4, .DedNumber = 4, .VENDORID = 12, .APBATCHID = 9});
    load(4);
    ui.on("UpdatePREmp").press("?OK").press("?Cancel");
    ui.expectMessage("Unable to Save Employee Record",
                     "The system has determined that one or more employee standard deductions have been set up to "
                     "create AP Invoices in a batch that does not exist.  The employee record cannot be saved until "
                     "this situation is remedied.  Please double check the batch number on all this employee's "
                     "standard deductions.");
    EXPECT_EQ(run(ChangeRecord), RequestCancelled);
}

TEST_F(EmployeeSave, ARefusedSaveLeavesEveryFileAsItWas)
{
    // Employee 7 is on file with its contact, under a blank name so that the number passes its check on entry;
    // adding another 7 writes the state row, the photograph's row, the prompts and the contact before the
    // employee's own insert is refused.
    auto taken = hourly(7);
    taken.FullName = "";
    hire(taken);
    c.add(CMMASTER{.ENTITYTYPE = "E", .ENTITYID = 7, .ENTITYNAME = "Carl Penter", .DISPLAYNAME = "Carl Penter"});
    // The row for the user fields' prompts is on file beforehand, so its contents are part of the
    // picture taken below and a change to them would show.
    c.add(USERDEF{.File = "PREmp"});
    const std::string before = everything();   // with the new employee's note prepared, none is left behind
    ui.on("UpdatePREmp")
        .type("?PRE:EMPLOYEEID", "7")
        .type("?PRE:FIRSTNAME", "Ann")
        .type("?PRE:LASTNAME", "Lee")
        .type("?PRE:ADDRESS1", "9 Elm St")
        .choose("?CURRENTTAB", "&Personal")
        .type("?PHOTOFILE", "photos/ann.jpg")
        .press("?OK")
        .press("?Cancel");
    // Accepting the state lets the save go on to the state row, one of the writes that the failing
    // insert must take back with it.
    ui.expectMessage("Change Tax State?", taxStateQuestion("CA"), 1);
    // The refusal comes from the employee file's unique key, not from a check on the form. By then
    // other files have been written in the same transaction, which is what makes this a test of
    // the rollback.
    ui.expectMessage("PREMP", "Creates Duplicate Key");
    EXPECT_EQ(run(InsertRecord), RequestCancelled);
    bool duplicateTold = false;
    // The icon is looked for separately among the messages shown; one exclamation is enough.
    for (auto& m : ui.messages)
        duplicateTold |= m.icon == Icon::Exclamation;
    EXPECT_TRUE(duplicateTold);
    // Compared inside EXPECT_TRUE, so a mismatch reports false and does not print two images of
    // the whole company.
    EXPECT_TRUE(everything() == before);
}

// The save compares the employee on file with what the form read when it opened. A second session
// changes the phone between the two, so the save is refused although the clerk here touched the
// city, a different field.
TEST_F(EmployeeSave, ARowChangedByAnotherUserRollsBackTheContact)
{
    hire(hourly(7));
    c.add(CMMASTER{.ENTITYTYPE = "E", .ENTITYID = 7, .ENTITYNAME = "Carl Penter", .DISPLAYNAME = "Carl Penter"});
    load(7);
    const std::string before = everything();
    std::string afterOther;
    // A second session on the same folder. It has its own record buffers, so what it reads and
    // writes does not disturb the row the form is holding.
    TestCompany otherClerk(c.folder(), false);
    ui.on("UpdatePREmp")
        .type("?PRE:CITY", "Clovis")
        .call([&] {
            Alias<PREMP> other(otherClerk.session());
            other.EmployeeID = 7;
            // Reading the whole row first means that the put changes the phone and nothing else. A
            // failed ASSERT here leaves just the lambda, not the test; afterOther then stays empty
            // and the last comparison fails.
            ASSERT_EQ(get(other, PRE::KEYEMPLOYEEID), err::None);
            other.Phone = "555-0100";
            ASSERT_EQ(put(other), err::None);
            // Taken after the other clerk's write, because a refused save has to keep that write.
            // The picture taken before it would no longer match.
            afterOther = everything();
        })
        .press("?OK")
        .press("?Cancel");
    ui.expectMessage("Record Changed", "This record was changed by another user while you were changing it.  Its "
                                       "current contents are now shown; enter your changes again.");
    EXPECT_EQ(run(ChangeRecord), RequestCancelled);
    // Proves that the other clerk's change reached the file. Without it the next comparison could
    // succeed with no conflict having taken place.
    EXPECT_NE(afterOther, before);
    EXPECT_TRUE(everything() == afterOther);    // neither the contact nor a history note stayed
    EXPECT_TRUE(notes().empty());
}

// The user fields' prompts are one row every employee shares: a clerk who changed none leaves the row as
// another clerk saved it while this form was open.
TEST_F(EmployeeSave, APromptAnotherClerkSavedWhileTheFormWasOpenIsKept)
{
    hire(hourly(7));
    c.add(USERDEF{.File = "PREmp", .U1 = "Shoe size"});
    load(7);
    TestCompany otherClerk(c.folder(), false);
    ui.on("UpdatePREmp")
        .type("?PRE:CITY", "Clovis")
        .call([&] {
            Alias<USERDEF> other(otherClerk.session());
            other.File = "PREmp";
            ASSERT_EQ(get(other, USD::KEYFILE), err::None);
            // From here the file says Boot size while the open form still holds Shoe size. Writing
            // the prompts back without a change by this clerk would bring the old text back.
            other.U1 = "Boot size";
            ASSERT_EQ(put(other), err::None);
        })
        .press("?OK");
    EXPECT_EQ(run(ChangeRecord), RequestCompleted);
    // A fresh alias reads the row from the file again, so the check does not depend on what the
    // form left in a buffer.
    Alias<USERDEF> kept(s);
    kept.File = "PREmp";
    ASSERT_EQ(get(kept, USD::KEYFILE), err::None);
    EXPECT_EQ(kept.U1.str(), "Boot size");
    // The clerk's own change is saved all the same: the conflict rule for the employee's row does
    // not extend to the shared prompts.
    EXPECT_EQ(employee(7)->City.str(), "Clovis");
}

// One change of city has to show up in four places: the employee, the contact, a history note and
// the activity log. The second part presses OK without a change and expects the last two to stay
// as they were.
TEST_F(EmployeeSave, SavedChangeWritesContactHistoryAndActivityTogether)
{
    hire(hourly(7));
    c.add(CMMASTER{.ENTITYTYPE = "E", .ENTITYID = 7, .ENTITYNAME = "Carl Penter", .DISPLAYNAME = "Carl Penter",
                   .ADDRESS1 = "1 Main St", .CITY = "Fresno", .STATE = "CA"});
    load(7);
    ui.on("UpdatePREmp").type("?PRE:CITY", "Clovis").press("?OK");
    EXPECT_EQ(run(ChangeRecord), RequestCompleted);
    for (auto& m : walk<CMMASTER>(s, CMM::KEYRECORDID))
        EXPECT_EQ(m.CITY, "Clovis");
    // The whole record is compared and not just the city, so a field that the form alters by
    // loading and saving it is caught as well.
    EXPECT_EQ(toImage(*employee(7)), toImage([] { auto e = hourly(7); e.City = "Clovis"; return e; }()));
    ASSERT_EQ(notes().size(), 1u);
    EXPECT_EQ(notes()[0].Type, "Auto");
    // The note's text has to contain the new value; on failure the full memo is printed.
    EXPECT_NE(notes()[0].MEMO.str().find("Clovis"), std::string::npos) << notes()[0].MEMO.str();
    EXPECT_EQ(log(), (Lines{"PR Employees: Changed Employee (7) Carl Penter"}));

    // Nothing changed: no note and no activity line.
    load(7);
    ui.on("UpdatePREmp").press("?OK");
    run(ChangeRecord);
    // The counts include the note and the line of the first save, so 1 means that the second save
    // added none.
    EXPECT_EQ(notes().size(), 1u);
    EXPECT_EQ(log().size(), 1u);
}

// The lists show texts, but the record keeps codes: Craft Worker becomes 6, Hispanic or Latino
// becomes Hispanic, Married becomes 1. The photograph's file name is not kept in the employee at
// all but in an IMAGES row tied to the employee number. The form is opened three times, to add
// that row, to remove it and to show the picture used without it.
TEST_F(EmployeeSave, ChosenTextsAreStoredAsTheirCodesAndThePhotographGetsItsRow)
{
    hire(hourly(7));
    load(7);
    ui.on("UpdatePREmp")
        .choose("?CURRENTTAB", "&Personal")
        .choose("?LOC:EEOCATEGORY", "Craft Worker")
        .choose("?LOC:ETHNICCODE", "Hispanic or Latino")
        .choose("?MARITALSTATUS", "Married")
        .type("?PHOTOFILE", "photos/carl.jpg")
        .press("?OK");
    EXPECT_EQ(run(ChangeRecord), RequestCompleted);
    auto e = employee(7);
    EXPECT_EQ(e->EEOCategory, Decimal(6));
    EXPECT_EQ(e->EthnicCode, "Hispanic");
    EXPECT_EQ(e->MaritalStatus, 1);
    // Asserted before the loop so that a missing row fails here and does not skip the checks. It
    // also shows that one photograph makes one row.
    ASSERT_EQ(c.count<IMAGES>(), 1);
    for (auto& img : walk<IMAGES>(s, IMG::KEYRECORDID)) {
        EXPECT_EQ(img.Type, "Employee");
        EXPECT_EQ(img.NUMERICID, 7);
        EXPECT_EQ(img.CAPTION, "Employee Photograph");
        EXPECT_EQ(img.IMAGETYPE, "Bitmap");
        EXPECT_EQ(img.FILENAME, "photos/carl.jpg");
    }
    // The name blanked removes the row; the photograph shown is then the stand-in.
    load(7);
    ui.on("UpdatePREmp")
        .check([](Window& w) { EXPECT_EQ(w.control("?PHOTOFILE").value.get(), "photos/carl.jpg"); })
        .choose("?CURRENTTAB", "&Personal")
        .type("?PHOTOFILE", "")
        .press("?OK");
    EXPECT_EQ(run(ChangeRecord), RequestCompleted);
    EXPECT_EQ(c.count<IMAGES>(), 0);
    load(7);
    ui.on("UpdatePREmp")
        .check([](Window& w) { EXPECT_EQ(w.control("?IMAGE1").text, "~NoEmpPhoto.BMP"); })
        .press("?Cancel");
    run(ChangeRecord);
}

// An employee paid by salary gets rates from the yearly salary, the pay periods and the hours in a
// period: 52000 / 26 = 2000 a period, and 2000 / 80 = 25 an hour, with 37.5 overtime and 50
// premium.
TEST_F(EmployeeSave, SalaryGivesRatesFromTheYearlySalary)
{
    struct Case {
        const char* hours;
        double regular;
    };
    // With 0 hours there is nothing to divide by, and the three rates are expected to be 0. The
    // employee starts with a regular rate of 1, so a rate that was simply left alone would fail in
    // both cases.
    for (auto k : {Case{"80", 52000.0 / 26 / 80}, Case{"0", 0}}) {
        c.add(PREMP{.EmployeeID = 8, .FirstName = "Mae", .LastName = "Ng", .FullName = "Mae Ng", .FICA = 1,
                    .TaxState = "NV", .PayPeriods = Decimal(26), .PayType = "Salary", .RegularRate = 1});
        load(8);
        ui.on("UpdatePREmp")
            .choose("?CURRENTTAB", "&Rates")
            .type("?PRE:YEARLYSALARY", "52000")
            .type("?PRE:HOURSPERPAYPERIOD", k.hours)
            .press("?OK");
        EXPECT_EQ(run(ChangeRecord), RequestCompleted);
        auto e = employee(8);
        // Exact comparison of doubles works here because 25, 37.5 and 50, like 0, have exact
        // binary values. Other salaries or hours may need a tolerance.
        EXPECT_EQ(e->RegularRate, k.regular);
        EXPECT_EQ(e->OvertimeRate, k.regular * 1.5);
        EXPECT_EQ(e->PremiumRate, k.regular * 2.0);
        Alias<PREMP> a(s);
        a.EmployeeID = 8;
        get(a, PRE::KEYEMPLOYEEID);
        // Both cases add employee 8 anew, so the row of the first has to go before the second can
        // be added.
        del(a);
    }
}

// A period's salary is split over the employee's salary lines by their hours. 50000 / 26 gives
// 1923.08 to the cent, and over 40 + 40 hours that is 24.04 an hour. The first line gets 24.04 x
// 40 = 961.60. The same again would come to 1923.20 in total, so the last line takes what is left:
// 1923.08 - 961.60 = 961.48.
TEST_F(EmployeeSave, RaisedSalaryIsSharedOverTheSalaryLinesToTheCent)
{
    c.add(PREMP{.EmployeeID = 8, .FirstName = "Mae", .LastName = "Ng", .FullName = "Mae Ng", .FICA = 1,
                .TaxState = "NV", .PayPeriods = Decimal(26), .PayType = "Salary", .YearlySalary = Decimal(40000)});
    c.add(PRTIMDET{.EMPLOYEEID = 8, .RecordType = 6, .REGHOURS = Decimal(40)});
    c.add(PRTIMDET{.EMPLOYEEID = 8, .RecordType = 6, .REGHOURS = Decimal(40)});
    load(8);
    ui.on("UpdatePREmp")
        .choose("?CURRENTTAB", "&Rates")
        .type("?PRE:YEARLYSALARY", "50000")
        .press("?OK");
    ui.expectMessage("Confirm Changes to Timesheets",
                     "Changes have been made that can affect existing |unposted timesheets.  Would you like to force "
                     "the |changes into those timesheets at this time?",
                     1);
    ui.expectMessage("Changes Made", "Changes have been made to unposted timesheets for|Mae Ng. Make sure you print a "
                                     "timesheet proof |listing before posting these timesheets");
    EXPECT_EQ(run(ChangeRecord), RequestCompleted);
    auto l = lines();
    ASSERT_EQ(l.size(), 2u);
    EXPECT_EQ(l[0].REGRATE, 24.04);
    EXPECT_EQ(l[0].RegEarnings, *Decimal::parse("961.60"));
    EXPECT_EQ(l[1].RegEarnings, *Decimal::parse("961.48"));
    // The sum is the rule to keep: the amounts add up to the period's salary exactly, whatever the
    // rounding of the rate does to single lines.
    EXPECT_EQ(Decimal(l[0].AMOUNT) + Decimal(l[1].AMOUNT), *Decimal::parse("1923.08"));
}

// Raises the regular rate from 30 to 32.5 and changes the compensation code from 5403 to 8810,
// then looks at five lines that differ in whether the rate, the code, both or neither may reach
// them. The overtime rate is typed again with its old value, so it does not count as changed.
TEST_F(EmployeeSave, RaisedRatesReachUnpostedLinesUnlessTheLineIsHigherOrTheJobSetsItsOwn)
{
    hire(hourly(7));
    // The rates that belong to the new code in the line's state. A line that takes code 8810 has
    // to take 0.15 and 0.2 along with it.
    c.add(PRSTWC{.STATEID = "CA", .WCID = "8810", .EMPLOYERRATE = 0.15, .EMPLOYEERATE = 0.2});
    c.add(JCCOST{.JOBID = "J1", .COSTCODE = "100", .WCID = "5403"});
    // An hours line at the old rate, one at a prevailing rate above the new one, other pay tied to the
    // regular rate, and a job line whose cost code names its own compensation code.
    c.add(PRTIMDET{.EMPLOYEEID = 7, .RecordType = 1, .WCID = "5403", .WCState = "CA", .REGRATE = 30, .OVTRATE = 45,
                   .REGHOURS = Decimal(8), .OVTHOURS = Decimal(2)});
    c.add(PRTIMDET{.EMPLOYEEID = 7, .RecordType = 1, .WCID = "5403", .WCState = "CA", .REGRATE = 40,
                   .REGHOURS = Decimal(8)});
    c.add(PRTIMDET{.EMPLOYEEID = 7, .RecordType = 3, .AMOUNT = Decimal(240), .WCID = "5403", .WCState = "CA",
                   .REGRATE = 30, .RegEarnings = Decimal(240), .REGHOURS = Decimal(8)});
    c.add(PRTIMDET{.EMPLOYEEID = 7, .RecordType = 1, .DETAILTYPE = "Job", .JobID = "J1", .CostCode = "100",
                   .WCID = "5403", .WCState = "CA", .REGRATE = 30, .REGHOURS = Decimal(1)});
    // The same old rate under another employee's number, to show that lines are chosen by employee
    // and not by rate.
    c.add(PRTIMDET{.EMPLOYEEID = 9, .RecordType = 1, .REGRATE = 30, .REGHOURS = Decimal(1)});
    load(7);
    ui.on("UpdatePREmp")
        .choose("?CURRENTTAB", "&Rates")
        .type("?PRE:WCOMP", "8810")
        .type("?PRE:REGULARRATE", "32.5")
        .type("?PRE:OVERTIMERATE", "45")
        .press("?OK");
    // Added after the script is written but still in time, since the form does not open until run.
    // The code has to be on file for the clerk's entry of 8810.
    c.add(PRWC{.WCID = "8810"});
    ui.expectMessage("Confirm Changes to Timesheets", pushQuestion, 1);
    ui.expectMessage("Changes Made", "Changes have been made to unposted timesheets for|Carl Penter. Make sure you "
                                     "print a timesheet proof |listing before posting these timesheets");
    EXPECT_EQ(run(ChangeRecord), RequestCompleted);
    auto l = lines();
    ASSERT_EQ(l.size(), 5u);
    EXPECT_EQ(l[0].REGRATE, 32.5);
    // 32.5 x 8 regular hours. The earnings are worked out again together with the rate.
    EXPECT_EQ(l[0].RegEarnings, Decimal(260));
    EXPECT_EQ(l[0].OVTRATE, 45);                             // overtime rate unchanged: not touched
    EXPECT_EQ(l[0].WCID, "8810");
    EXPECT_EQ(l[0].WCEMPLRRATE, 0.15);
    EXPECT_EQ(l[0].WCEMPLERATE, 0.2);
    EXPECT_EQ(l[1].REGRATE, 40);                             // a prevailing rate is never lowered
    EXPECT_EQ(l[2].REGRATE, 32.5);
    // Other pay tied to the regular rate moves in its amount too: 240 was 30 x 8, and 260 is 32.5
    // x 8.
    EXPECT_EQ(l[2].AMOUNT, Decimal(260));
    EXPECT_EQ(l[3].WCID, "5403");                            // the job's cost code keeps its own
    // The job's cost code protects the compensation code alone; the new rate still reaches the
    // line.
    EXPECT_EQ(l[3].REGRATE, 32.5);
    EXPECT_EQ(l[4].REGRATE, 30);                             // another employee's line
}

// Two ways to save a new rate without touching a timesheet. Employee 7 has a line and the clerk
// answers No, employee 6 has no line and is not asked. In both cases the employee's own rate must
// be saved.
TEST_F(EmployeeSave, AnsweringNoOrHavingNoLinesSavesWithoutPushing)
{
    hire(hourly(7));
    hire(hourly(6));
    c.add(PRTIMDET{.EMPLOYEEID = 7, .RecordType = 1, .REGRATE = 30, .REGHOURS = Decimal(8)});
    load(7);
    ui.on("UpdatePREmp").choose("?CURRENTTAB", "&Rates").type("?PRE:REGULARRATE", "35").press("?OK");
    ui.expectMessage("Confirm Changes to Timesheets",
                     "Changes have been made that can affect existing |unposted timesheets.  Would you like to force "
                     "the |changes into those timesheets at this time?",
                     2);
    EXPECT_EQ(run(ChangeRecord), RequestCompleted);
    // The line keeps the old rate of 30 while the employee already has 35: answer 2 declines the
    // push, not the save.
    EXPECT_EQ(lines()[0].REGRATE, 30);
    EXPECT_EQ(employee(7)->RegularRate, 35);
    load(6);
    ui.on("UpdatePREmp").choose("?CURRENTTAB", "&Rates").type("?PRE:REGULARRATE", "35").press("?OK");
    EXPECT_EQ(run(ChangeRecord), RequestCompleted);   // no lines: no question
    EXPECT_EQ(employee(6)->RegularRate, 35);
}

} // namespace

} // namespace tespr
