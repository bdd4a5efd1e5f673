// The employee deduction form over a test company: the lay-out a deduction's definition gives, the OK
// checks (number, duplicates from any caller, batch), what the save stores and in which order, and the
// rights of the user.
#include <gtest/gtest.h>

#include "core/library/Library.h"
#include "employees/master/Employees.h"
#include "employees/subrecords/SubRecords.h"
#include "platform/window/FileSource.h"
#include "platform/session/testing/TestCompany.h"
#include "platform/window/ScriptUi.h"
#include "setup/paytables/PayTables.h"
#include "suite/tesdata/APBATCH.h"
#include "suite/tesdata/APVENDOR.h"
#include "suite/tesdata/PRDDEP.h"
#include "suite/tesdata/PRDED.h"
#include "suite/tesdata/PREMP.h"
#include "suite/tesdata/PREMPD.h"
#include "suite/tesdata/PRPRIORD.h"
#include "suite/tesdata/SYSTEMS.h"
#include "suite/tesdata/USERFILE.h"

namespace tespr {

namespace {

// Runs the employee deduction form against a small test company and checks how the chosen
// deduction number arranges the window, which entries or missing rights stop the user, and what
// ends up in the employee's deduction rows. The constructor files six deduction definitions that
// the tests pick by number. run() loads the buffers, plays the script and answers the response;
// results are then read from the file with rowsOf() and from the employee module, which records
// whether a deduction was saved. The form also changes the PRE buffer and the module's year and
// month, so a test that depends on those sets them itself.
struct EmployeeDeductionForm : ::testing::Test {
    EmployeeDeductionForm()
    {
        // The export table is shared, while the fixture is built anew for each test; the static
        // makes the registration happen once.
        static const bool registered = [] {
            registerPayTableExports(ExportTable::instance());
            registerPriorFigureExports(ExportTable::instance());
            return true;
        }();
        (void)registered;
        s.setUi(ui);
        s.USERID = "JQ";
        c.add(SYSTEMS{.COMPANYNAME = "Demo"});
        c.add(USERFILE{.USERID = "JQ", .EditEmployees = 1});
        // Vendor 12 is the one definition 1 names; 14 is on file for tests to type in.
        c.add(APVENDOR{.VENDORID = 12});
        c.add(APVENDOR{.VENDORID = 14});
        c.add(APBATCH{.BATCHID = 3, .DESCRIPTION = "Payroll"});
        // Each definition covers one layout: 1 is a percent of gross with match, vendor and batch,
        // 2 a flat amount whose limit is reduced, 3 a percent of net, 4 an accrual, 5 a direct
        // deposit and 6 an amount per hour. The tests rely on these numbers, so a change here
        // shifts the prompts and defaults they expect.
        c.add(PRDED{.DEDNUMBER = 1, .DESCRIPTION = "401(k)", .TYPE = "Percent of Gross", .LIMIT = Decimal(23000),
                    .LIMITBASE = "Gross", .EMPLOYERMATCH = 1, .VENDORID = 12, .APBATCHID = 3});
        c.add(PRDED{.DEDNUMBER = 2, .DESCRIPTION = "Union Dues", .TYPE = "Flat Amount", .LIMIT = Decimal(600),
                    .LIMITBASE = "Deduction", .REDUCELIMIT = 1});
        c.add(PRDED{.DEDNUMBER = 3, .DESCRIPTION = "Garnishment", .TYPE = "Percent of Net", .LIMITBASE = "Deduction"});
        c.add(PRDED{.DEDNUMBER = 4, .DESCRIPTION = "Health Accrual", .TYPE = "Flat Amount", .ACCRUAL = 1});
        c.add(PRDED{.DEDNUMBER = 5, .DESCRIPTION = "Savings Deposit", .TYPE = "Flat Amount", .DIRECTDEPOSIT = 1});
        c.add(PRDED{.DEDNUMBER = 6, .DESCRIPTION = "Hourly Fund", .TYPE = "Amount per Hour", .LIMITBASE = "Deduction"});
        c.add(PREMP{.EmployeeID = 7, .FullName = "Ann Lee"});
        c.add(PREMP{.EmployeeID = 8, .FullName = "Bo Park"});
        // Another employee's row holds the highest priority of the file.
        c.add(PREMPD{.EmployeeID = 8, .DedNumber = 2, .PRIORITY = 40});
    }
    // Opens the form for employee 7 as the employee form does: the employee in the PRE buffer, a new row
    // primed with its number, or the stored row.
    int run(int request, std::optional<ULong> row = std::nullopt)
    {
        // PRE is read again from the file on each run, so an employee change that a test makes
        // only in the buffer does not reach the form.
        auto& PRE = s.buffer<PREMP>();
        PRE.EmployeeID = 7;
        get(s, PRE::KEYEMPLOYEEID);
        auto& PRED = s.buffer<PREMPD>();
        if (row) {
            PRED.RECORDID = *row;
            EXPECT_EQ(get(s, PRED::KEYRECORDID), err::None);
        } else {
            // Assigning a whole new record wipes what the last run left in the buffer; setting
            // just the employee number would carry old values into the new row.
            PRED = PREMPD{.EmployeeID = 7};
        }
        s.GLOBALREQUEST = request;
        UpdatePREmployeeDeduction(s);
        ui.done();
        return s.GLOBALRESPONSE;
    }
    std::vector<PREMPD> rowsOf(UShort employee)
    {
        // The rows come in record-id order, that is, in the order they were added, and tests use
        // this to know which index is which.
        std::vector<PREMPD> out;
        for (auto& d : walk(s, PRED::KEYRECORDID))
            if (d.EmployeeID == employee)
                out.push_back(d);
        return out;
    }

    TestCompany c;
    // c has to be declared before s, which is bound to its session during construction.
    Session& s = c.session();
    ScriptUi ui;
};

TEST_F(EmployeeDeductionForm, NewDeductionTakesTheDefinitionsLayoutDefaultsAndTheNextPriority)
{
    ui.on("UpdatePREmployeeDeduction")
        .check([](Window& w) {
            EXPECT_EQ(w.caption, "Adding an Employee Deduction  (New)");
            // Before a number is entered there is no definition to follow, so the match group is
            // off and the pay-period limit hidden.
            EXPECT_TRUE(w.control("?MatchPaymentGroup").disabled);
            EXPECT_TRUE(w.control("?PRED:NOTTOEXCEED").hidden);
        })
        .type("?PRED:DedNumber", "1")
        .check([](Window& w) {
            // Entering the number is what pulls in the definition: from here on the prompts, the
            // picture and the hidden fields follow definition 1.
            EXPECT_EQ(w.control("?PRED:DEDDESCRIPTION").display(), "401(k)");
            EXPECT_EQ(w.control("?PRED:RATE:PROMPT").text, "Percent of Gross Pay");
            EXPECT_EQ(w.control("?PRED:LIMIT:PROMPT").text, "Annual Gross Limit");
            EXPECT_EQ(w.control("?PRED:RATE").picture, "@n-21.5~%~b");
            EXPECT_FALSE(w.control("?PRED:NOTTOEXCEED").hidden);
            EXPECT_TRUE(w.control("?PRED:NETLIMIT").hidden);
            EXPECT_FALSE(w.control("?MatchPaymentGroup").disabled);
            EXPECT_TRUE(w.control("?AccrualTab").hidden);
        })
        .type("?PRED:RATE", "6")
        .type("?PRED:NOTTOEXCEED", "250")
        .press("?OK");
    EXPECT_EQ(run(InsertRecord), RequestCompleted);

    auto rows = rowsOf(7);
    ASSERT_EQ(rows.size(), 1u);
    const PREMPD& d = rows[0];
    EXPECT_EQ(d.DedNumber, 1);
    EXPECT_EQ(d.DEDDESCRIPTION, "401(k)");
    EXPECT_EQ(d.RATE, 6.0);
    // Never typed: the limit comes from the definition, as do the vendor and batch below.
    EXPECT_EQ(d.LIMIT, Decimal(23000));
    EXPECT_EQ(d.NOTTOEXCEED, Decimal(250));
    EXPECT_EQ(d.VENDORID, 12u);
    EXPECT_EQ(d.APBATCHID, 3);
    // One more than the highest priority in the whole file, the 40 on employee 8's row, although
    // employee 7 had no rows yet.
    EXPECT_EQ(d.PRIORITY, 41u);
    // No step touches these five flags, so the 1 is what a new row starts with.
    for (Byte flag : {d.filler9, d.filler10, d.filler11, d.filler12, d.filler13})
        EXPECT_EQ(flag, 1);
    EXPECT_EQ(employeeModule(s).DeductionSaved, 1);
}

TEST_F(EmployeeDeductionForm, PromptsFollowTheDefinition)
{
    struct Case {
        const char* number;
        const char* rate;
        const char* limit;
        bool netFields;
    };
    // Definition 2 reads "Remaining Balance" because it reduces its limit; 3 and 6 do not, and
    // read "Deduction Limit". Of the three, the percent-of-net definition alone brings up the two
    // net fields.
    for (const Case& k : {Case{"2", "Rate per Pay Period", "Remaining Balance", false},
                          Case{"3", "Percent of Net Pay", "Deduction Limit", true},
                          Case{"6", "Rate per Hour", "Deduction Limit", false}}) {
        SCOPED_TRACE(k.number);
        ui.on("UpdatePREmployeeDeduction")
            .type("?PRED:DedNumber", k.number)
            .check([&](Window& w) {
                EXPECT_EQ(w.control("?PRED:RATE:PROMPT").text, k.rate);
                EXPECT_EQ(w.control("?PRED:LIMIT:PROMPT").text, k.limit);
                EXPECT_EQ(!w.control("?PRED:NETLIMIT").hidden, k.netFields);
                EXPECT_EQ(!w.control("?PRED:PERCENTOFCURRENTNET").hidden, k.netFields);
            })
            .press("?Cancel");
        // Cancelling keeps the employee without rows, so each pass starts from the same new form.
        EXPECT_EQ(run(InsertRecord), RequestCancelled);
    }
    EXPECT_TRUE(rowsOf(7).empty());
    EXPECT_EQ(employeeModule(s).DeductionSaved, 0);
}

TEST_F(EmployeeDeductionForm, DuplicateNumbersAreRefusedFromTheEmployeesOwnRows)
{
    const ULong dues = c.add(PREMPD{.EmployeeID = 7, .DedNumber = 2, .PRIORITY = 1}).RECORDID;
    const ULong fund = c.add(PREMPD{.EmployeeID = 7, .DedNumber = 6, .PRIORITY = 2}).RECORDID;
    // No caller filled the list of the employee's numbers (the timesheet's popup): the form finds them.
    employeeModule(s).EmployeeDedNumbers.clear();
    const std::string duplicate =
        "This deduction number has already been set up for this employee, please select a different deduction number";

    // A new row with a number the employee has.
    ui.on("UpdatePREmployeeDeduction").type("?PRED:DedNumber", "2").press("?OK").press("?Cancel");
    // The number is refused at OK, not when it is typed, and the window stays open, so the script
    // needs its Cancel to get out.
    ui.expectMessage("Duplicate Deduction", duplicate);
    EXPECT_EQ(run(InsertRecord), RequestCancelled);

    // A row changed to another row's number.
    ui.on("UpdatePREmployeeDeduction").type("?PRED:DedNumber", "2").press("?OK").press("?Cancel");
    ui.expectMessage("Duplicate Deduction", duplicate);
    // This row starts with number 6 and is typed over with 2, which the other row holds.
    EXPECT_EQ(run(ChangeRecord, fund), RequestCancelled);

    // The timesheet's popup: another employee in the PRE buffer; the form reads the row's employee itself.
    s.buffer<PREMP>() = PREMP{.EmployeeID = 8};
    s.buffer<PREMPD>() = PREMPD{.EmployeeID = 7};
    s.GLOBALREQUEST = InsertRecord;
    ui.on("UpdatePREmployeeDeduction").type("?PRED:DedNumber", "6").press("?OK").press("?Cancel");
    ui.expectMessage("Duplicate Deduction", duplicate);
    // Called directly, because run() would load employee 7 into PRE and hide the mismatch being
    // tested.
    UpdatePREmployeeDeduction(s);
    ui.done();
    EXPECT_EQ(s.GLOBALRESPONSE, RequestCancelled);
    // The record assigned to PRE above had no name, so the name shows that the form loaded
    // employee 7 over employee 8.
    EXPECT_EQ(s.buffer<PREMP>().FullName, "Ann Lee");
    EXPECT_EQ(employeeModule(s).DeductionSaved, 0);

    // A row keeping its own number passes; so does another employee's number.
    ui.on("UpdatePREmployeeDeduction").type("?PRED:RATE", "15").press("?OK");
    EXPECT_EQ(run(ChangeRecord, dues), RequestCompleted);

    auto rows = rowsOf(7);
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0].RATE, 15.0);
    EXPECT_EQ(rows[1].DedNumber, 6);
    EXPECT_EQ(employeeModule(s).DeductionSaved, 1);
}

TEST_F(EmployeeDeductionForm, TheDeductionsVendorNeedsABatchTheMatchVendorDoesNot)
{
    // Definition 2 brings neither vendor nor batch, so typing vendor 14 alone leaves a vendor
    // without a batch, and the focus goes to the missing field.
    ui.on("UpdatePREmployeeDeduction")
        .type("?PRED:DedNumber", "2")
        .type("?PRED:VENDORID", "14")
        .press("?OK")
        .expectFocus("?PRED:APBATCHID")
        .press("?Cancel");
    ui.expectMessage("Missing Batch Number", "Please supply a batch number.");
    EXPECT_EQ(run(InsertRecord), RequestCancelled);
    EXPECT_TRUE(rowsOf(7).empty());

    // Definition 1 fills vendor 12 and batch 3 for the deduction itself. Only the match side is
    // left with a vendor and no batch, and it is stored that way, with batch 0.
    ui.on("UpdatePREmployeeDeduction")
        .type("?PRED:DedNumber", "1")
        .type("?PRED:MATCHVENDORID", "14")
        .press("?OK");
    EXPECT_EQ(run(InsertRecord), RequestCompleted);
    auto rows = rowsOf(7);
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].MATCHVENDORID, 14u);
    EXPECT_EQ(rows[0].MATCHAPBATCHID, 0);
}

TEST_F(EmployeeDeductionForm, SavingClearsAHiddenPayPeriodLimitAndGivesDirectDepositAType)
{
    // The limit of 1234 is unlike definition 1's 23000, so the checks can tell the row's own value
    // from a default.
    const ULong k401 = c.add(PREMPD{.EmployeeID = 7, .DedNumber = 1, .PRIORITY = 1, .RATE = 5,
                                    .LIMIT = Decimal(1234), .NOTTOEXCEED = Decimal(300)}).RECORDID;
    // A percent row keeps its pay-period limit.
    ui.on("UpdatePREmployeeDeduction")
        .check([](Window& w) {
            EXPECT_EQ(w.caption, "Changing an Employee Deduction  (Ann Lee)");
            EXPECT_FALSE(w.control("?PRED:NOTTOEXCEED").hidden);
        })
        .press("?OK");
    EXPECT_EQ(run(ChangeRecord, k401), RequestCompleted);
    EXPECT_EQ(rowsOf(7)[0].NOTTOEXCEED, Decimal(300));

    // Switched to a flat amount it loses the limit per pay period, and keeps the row's own limit.
    ui.on("UpdatePREmployeeDeduction").type("?PRED:DedNumber", "5").press("?OK");
    EXPECT_EQ(run(ChangeRecord, k401), RequestCompleted);
    const PREMPD d = rowsOf(7)[0];
    EXPECT_EQ(d.DedNumber, 5);
    // Definition 5 is a flat amount, whose layout hides this field; without the clearing, the 300
    // would stay on file where the user no longer sees it.
    EXPECT_TRUE(d.NOTTOEXCEED.isZero());
    EXPECT_EQ(d.LIMIT, Decimal(1234));
    // The row was added without an account type; saving it as a direct-deposit deduction fills in
    // "C".
    EXPECT_EQ(d.DirectDepAccountType, "C");
    // A changed row keeps its priority: 1, and not the 41 that a new row would get.
    EXPECT_EQ(d.PRIORITY, 1u);
}

TEST_F(EmployeeDeductionForm, AnAccrualShowsItsOwnPageWhoseInvoiceChoiceStoresOneAndTwo)
{
    // An accrual swaps the ordinary tab for its own, so after the number the script fills the
    // ?Accr: controls instead of the ?PRED: ones.
    ui.on("UpdatePREmployeeDeduction")
        .type("?PRED:DedNumber", "4")
        .check([](Window& w) {
            EXPECT_TRUE(w.control("?DeductionTab").hidden);
            EXPECT_FALSE(w.control("?AccrualTab").hidden);
        })
        .type("?Accr:RATE", "42.125")
        .type("?Accr:MATCHVENDORID", "12")
        .type("?Accr:MATCHAPBATCHID", "3")
        .choose("?Accr:MATCHAPCREATENEW", "2")
        .press("?OK");
    EXPECT_EQ(run(InsertRecord), RequestCompleted);
    const PREMPD d = rowsOf(7).at(0);
    // 42.125 is 42 and an eighth, which binary floating point holds exactly, so an equality check
    // works.
    EXPECT_EQ(d.RATE, 42.125);
    // The accrual page stores into the ordinary record fields: its vendor, batch and invoice
    // choice land in the MATCH fields, and the choice of 2 is kept as 2.
    EXPECT_EQ(d.MATCHVENDORID, 12u);
    EXPECT_EQ(d.MATCHAPBATCHID, 3);
    EXPECT_EQ(d.MATCHAPCREATENEW, 2);
}

TEST_F(EmployeeDeductionForm, YearsPanelShowsTheSelectedYearAndTheCurrentMonthToDate)
{
    // February 2025, without a fiscal period: the form finds the year and month without the employee form.
    c.clock().set(Date::fromYmd(2025, 2, 10));
    // A fresh module drops any year and month set before, so the 2025 and 2 checked after the run
    // have to come from the form, which works them out from the clock.
    employeeModule(s) = EmployeeModule{};
    const ULong k401 = c.add(PREMPD{.EmployeeID = 7, .DedNumber = 1, .PRIORITY = 1}).RECORDID;
    // 2024 gets year totals and 2025 a quarter and months, so the figures shown tell which year is
    // selected.
    c.add(PRPRIORD{.EmployeeID = 7, .EARNINGSYEAR = 2024, .DedNumber = 1, .YEARUSER = Decimal(900),
                   .MATCHYEARUSER = Decimal(450)});
    // January and February differ, so 22.75 in the month field proves that the clock's month was
    // taken and not the first one.
    c.add(PRPRIORD{.EmployeeID = 7, .EARNINGSYEAR = 2025, .DedNumber = 1, .QUARTER1USER = Decimal("1234.50"),
                   .JAN = Decimal(11), .FEB = Decimal("22.75")});
    c.add(PRPRIORD{.EmployeeID = 7, .EARNINGSYEAR = 2023, .DedNumber = 2});   // another deduction's year
    c.add(PRPRIORD{.EmployeeID = 8, .EARNINGSYEAR = 2022, .DedNumber = 1});   // another employee's
    auto shown = [](Window& w, const char* use) {
        std::string text = w.control(use).display();
        // Cuts the padding on the left. The text must hold at least one non-blank character, since
        // otherwise find_first_not_of gives npos and substr throws.
        return text.substr(text.find_first_not_of(' '));
    };
    ui.on("UpdatePREmployeeDeduction")
        .check([&](Window& w) {
            // The form opens on the first year, 2024. The month group belongs to the current year,
            // so it appears when row 2 is picked and goes again on row 1.
            const Control& list = w.control("?Years");
            // An assertion, so that a wrong count ends the check before the rows are indexed.
            ASSERT_EQ(list.rows.size(), 2u);
            EXPECT_EQ(list.rows[0][0].text, "2024");
            EXPECT_EQ(list.rows[1][0].text, "2025");
            EXPECT_EQ(shown(w, "?PRPD:YEARUSER"), "900.00");
            EXPECT_EQ(shown(w, "?PRPD:MATCHYEARUSER"), "450.00");
            EXPECT_TRUE(w.control("?MonthGroup").hidden);
            EXPECT_EQ(w.control("?MatchColumn").text, "Employer Match");
            EXPECT_FALSE(w.control("?AddYear").hidden);
        })
        .pickRow(2)
        .check([&](Window& w) {
            EXPECT_EQ(shown(w, "?PRPD:QUARTER1USER"), "1,234.50");
            EXPECT_FALSE(w.control("?MonthGroup").hidden);
            EXPECT_EQ(shown(w, "?LOC:Month"), "22.75");
        })
        .pickRow(1)
        .check([](Window& w) { EXPECT_TRUE(w.control("?MonthGroup").hidden); })
        .press("?Cancel");
    EXPECT_EQ(run(ChangeRecord, k401), RequestCancelled);
    EXPECT_EQ(employeeModule(s).CURRENTYEAR, 2025);
    EXPECT_EQ(employeeModule(s).currentMonth, 2);

    // "Add New Year" adds a year of this deduction through the year form; viewing offers no buttons.
    ui.on("UpdatePREmployeeDeduction")
        .press("?AddYear")
        .check([](Window& w) { EXPECT_EQ(w.control("?Years").rows.size(), 3u); })
        .press("?Cancel");
    // This visit plays in the middle of the one above, when ?AddYear is pressed, and its OK takes
    // the list from two years to three.
    ui.on("UpdatePRPriorD").type("?EarningsYear", "2023").press("OK");
    // The deduction form is cancelled, yet the new year is found on file below, since the year
    // form saved it by itself.
    EXPECT_EQ(run(ChangeRecord, k401), RequestCancelled);
    Alias<PRPRIORD> added(s);
    added.EmployeeID = 7;
    added.DedNumber = 1;
    added.EARNINGSYEAR = 2023;
    EXPECT_EQ(get(added, PRPD::KEYEMPLOYEEDEDYEAR), err::None);

    ui.on("UpdatePREmployeeDeduction")
        .check([](Window& w) {
            // Looks through the window's controls instead of asking for one by name: in a view the
            // two buttons are absent, not merely hidden.
            for (const Control& c : w.controls())
                EXPECT_TRUE(c.use != "?AddYear" && c.use != "?EditYear") << c.use;
            EXPECT_EQ(w.control("?Years").rows.size(), 3u);
        })
        .press("?Cancel");
    run(ViewRecord, k401);
}

TEST_F(EmployeeDeductionForm, AnAccrualsYearsShowTheAccruedAmountOnly)
{
    const ULong accrual = c.add(PREMPD{.EmployeeID = 7, .DedNumber = 4, .PRIORITY = 1}).RECORDID;
    ui.on("UpdatePREmployeeDeduction")
        .check([](Window& w) {
            // For an accrual the employee column goes away together with its figures, and the
            // match column stays under another heading.
            EXPECT_EQ(w.control("?MatchColumn").text, "Accrued Amount");
            EXPECT_TRUE(w.control("?EmployeeColumn").hidden);
            EXPECT_TRUE(w.control("?PRPD:YEARUSER").hidden);
            EXPECT_FALSE(w.control("?PRPD:MATCHYEARUSER").hidden);
        })
        .press("?Cancel");
    run(ChangeRecord, accrual);
}

TEST_F(EmployeeDeductionForm, TheDepositAccountListShowsTheEmployeesAccountsMaskedAndStoresTheChosenId)
{
    // Added first but owned by employee 8, so a list that ignored the owner would start with this
    // account.
    c.add(PRDDEP{.EMPLOYEEID = 8, .BankName = "Other Bank", .Account = "555555555", .TYPE = "C"});
    c.add(PRDDEP{.EMPLOYEEID = 7, .BankName = "First Bank", .Account = "123456789", .TYPE = "C"});
    const ULong savings =
        c.add(PRDDEP{.EMPLOYEEID = 7, .BankName = "Coast Credit", .Account = "99887766", .TYPE = "S"}).RECORDID;
    ui.on("UpdatePREmployeeDeduction")
        .check([](Window& w) {
            // The accounts stand in the order they were added, not by bank name, as Coast follows
            // First. Nine digits show five X's and eight show four.
            EXPECT_EQ(w.control("?PRED:DirectDepAccountID").choices,
                      (std::vector<std::string>{"First Bank  XXXXX6789  C", "Coast Credit  XXXX7766  S"}));
        })
        .type("?PRED:DedNumber", "5")
        .choose("?PRED:DirectDepAccountID", "Coast Credit  XXXX7766  S")
        .press("?OK");
    EXPECT_EQ(run(InsertRecord), RequestCompleted);
    const PREMPD d = rowsOf(7).at(0);
    // The text in the list serves only for choosing; the row keeps the account's record id.
    EXPECT_EQ(d.DirectDepAccountID, savings);

    // Opening the row again shows the stored account.
    ui.on("UpdatePREmployeeDeduction")
        .check([](Window& w) { EXPECT_EQ(w.control("?PRED:DirectDepAccountID").display(), "Coast Credit  XXXX7766  S"); })
        .press("?Cancel");
    run(ChangeRecord, d.RECORDID);
}

TEST_F(EmployeeDeductionForm, TheDepositAccountOpensOnlyForADirectDepositDeduction)
{
    c.add(PRDDEP{.EMPLOYEEID = 7, .BankName = "First Bank", .Account = "123456789", .TYPE = "C"});
    const ULong savings = c.add(PREMPD{.EmployeeID = 7, .DedNumber = 5, .PRIORITY = 1}).RECORDID;
    auto open = [](Window& w) { return w.reachable(w.control("?PRED:DirectDepAccountID")); };
    // The numbers go 2, 5, 1 so that the control is seen opening and then closing again as the
    // definition changes.
    ui.on("UpdatePREmployeeDeduction")
        .check([&](Window& w) { EXPECT_FALSE(open(w)); })
        .type("?PRED:DedNumber", "2")
        .check([&](Window& w) { EXPECT_FALSE(open(w)); })
        .type("?PRED:DedNumber", "5")
        .check([&](Window& w) { EXPECT_TRUE(open(w)); })
        .type("?PRED:DedNumber", "1")
        .check([&](Window& w) { EXPECT_FALSE(open(w)); })
        .send(UiEvent{.kind = EventKind::Accepted, .control = "?PRED:DirectDepAccountID",
                      .text = std::string("First Bank  XXXXX6789  C")})
        .press("?Cancel");
    run(InsertRecord);
    // The Accepted event was sent straight to the control while definition 1 kept it closed; it is
    // refused and recorded, not taken as a choice.
    EXPECT_EQ(ui.refusals.size(), 1u);

    // A stored direct-deposit deduction opens with its account choice open.
    ui.on("UpdatePREmployeeDeduction").check([&](Window& w) { EXPECT_TRUE(open(w)); }).press("?Cancel");
    run(ChangeRecord, savings);
}

TEST_F(EmployeeDeductionForm, ChangesNeedTheEmployeeRightAndExecutivesTheExecutiveRight)
{
    // The executive right is off by default.
    {
        // The flag is written to the file, because run() reads the employee again and would lose a
        // change made only in PRE.
        Alias<PREMP> e(s);
        e.EmployeeID = 7;
        get(e, PRE::KEYEMPLOYEEID);
        e.Executive = 1;
        put(e);
    }
    // JQ still has the employee right at this point, so this refusal comes from the executive
    // right alone.
    ui.expectMessage("Access Denied", "User JQ is not authorized to change this executive payroll record.");
    EXPECT_EQ(run(InsertRecord), RequestCancelled);

    {
        Alias<USERFILE> u(s);
        u.USERID = "JQ";
        get(u, USR::KEYUSERID);
        u.EditEmployees = 0;
        put(u);
    }
    // The employee is still an executive, so both rights are missing now; the general one is
    // reported, which shows that it is checked first.
    ui.expectMessage("Access Denied", "Your user access level is insufficient to make changes to the Employee File.");
    EXPECT_EQ(run(InsertRecord), RequestCancelled);

    // Looking needs no right.
    const ULong dues = c.add(PREMPD{.EmployeeID = 7, .DedNumber = 2}).RECORDID;
    ui.on("UpdatePREmployeeDeduction").check([](Window& w) { EXPECT_EQ(w.caption, "View Record"); }).press("?Cancel");
    // Both rights are still missing, yet the view opens; the response is that of the scripted
    // Cancel, not of a refusal.
    EXPECT_EQ(run(ViewRecord, dues), RequestCancelled);
    EXPECT_TRUE(rowsOf(7).size() == 1);
}

} // namespace

} // namespace tespr
