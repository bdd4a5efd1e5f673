// The employee form's General, Personal and Rates commands: the rates and their factors, the pay-period
// warning, the new number's check, the tax states that follow the address, the cost code's type, the e-mail
// address question, the classification's colour and the services handed their arguments as values.
#include "tests/employees/master/EmployeeFormTest.h"

#include "suite/tesdata/DROPLIST.h"
#include "suite/tesdata/JCCODE.h"
#include "suite/tesdata/JCHEADER.h"
#include "suite/tesdata/PREMPS.h"
#include "suite/tesdata/PayrollGlobals.h"
#include "suite/tesmisc/Tesmisc.h"

#include <stdexcept>

namespace tespr {

namespace {

// Adds to the employee form's fixture a state with three tax tables, a company that tracks the
// premium rate, and helpers for the employee's state rows, which the form writes and takes back by
// itself.
struct EmployeeCommands : EmployeeFormTest {
    EmployeeCommands()
    {
        // Reads the settings row that is already there and changes one field in it, so the other
        // settings stay as the base made them.
        Alias<SYSTEMS> sys(s);
        set(sys.fileBuffer(), -1);
        next(sys);
        sys.TRACKPREMIUM = 1;
        put(sys);
        c.add(PRSTATE{.StateID = "UT", .StateName = "Utah"});
        // The order matters: the first table of the state is 10, Head of Household, while Married
        // is 11, so a test can tell the default choice from the one made by marital status.
        c.add(PRTAXTBL{.TABLEID = 10, .StateID = "UT", .TableName = "Head of Household"});
        c.add(PRTAXTBL{.TABLEID = 11, .StateID = "UT", .TableName = "Married"});
        c.add(PRTAXTBL{.TABLEID = 12, .StateID = "UT", .TableName = "Single"});
    }
    // Stores an employee whose states are all the same, along with the state row that goes with
    // them. Its tax table is 0, which sets it apart from a row the form made for Utah.
    void hire(UShort id, std::string state = "CA")
    {
        c.add(PREMP{.EmployeeID = id, .FirstName = "Carl", .LastName = "Penter", .FullName = "Carl Penter",
                    .Status = 1, .TaxTable = 2, .State = Str<2>(state), .FICA = 1, .LBState = Str<2>(state),
                    .TaxState = Str<2>(state), .WCompState = Str<2>(state), .UnempState = Str<2>(state),
                    .PayPeriods = Decimal(52), .PayType = "Hourly", .RegularRate = 30, .OvertimeRate = 45});
        c.add(PREMPS{.EmployeeID = id, .StateID = Str<2>(state)});
    }
    // Lists the employee's states with their tax tables in key order, so CA comes before NV in the
    // expected lists.
    std::vector<std::pair<std::string, UShort>> stateRows(UShort id)
    {
        std::vector<std::pair<std::string, UShort>> out;
        for (auto& r : walk<PREMPS>(s, PRES::KEYEMPLOYEESTATE))
            if (r.EmployeeID == id)
                out.emplace_back(r.StateID.str(), r.TaxTable);
        return out;
    }
    // What the control shows, which can differ from the record's field, as with a formatted zip or
    // phone number.
    std::string value(Window& w, const char* use) { return w.control(use).value.get(); }
    template <class R>
    void removeAll()
    {
        Alias<R> a(s);
        set(a.fileBuffer(), -1);
        // Each pass deletes the row that was just read, and the loop ends when there is no next
        // one.
        while (next(a) == err::None)
            ASSERT_EQ(del(a), err::None);
    }
};

TEST_F(EmployeeCommands, RegularRateSetsOvertimeAndPremiumAndSmallRatesAreFactors)
{
    hire(7);
    load(7);
    // With a regular rate of 20, overtime becomes 1.5 times that, 30, and premium twice that, 40.
    ui.on("UpdatePREmp")
        .choose("?CURRENTTAB", "&Rates")
        .type("?PRE:REGULARRATE", "20")
        .check([this](Window&) {
            EXPECT_DOUBLE_EQ(s.buffer<PREMP>().OvertimeRate, 30);
            EXPECT_DOUBLE_EQ(s.buffer<PREMP>().PremiumRate, 40);
        })
        .type("?PRE:OVERTIMERATE", "0.15")
        .type("?PRE:PREMIUMRATE", "0.2")
        .check([this](Window&) {
            // The typed 0.15 and 0.2 must not stay as rates: the record again holds 30 and 40.
            EXPECT_DOUBLE_EQ(s.buffer<PREMP>().OvertimeRate, 30);
            EXPECT_DOUBLE_EQ(s.buffer<PREMP>().PremiumRate, 40);
        })
        // At the edges the rate is taken as typed.
        .type("?PRE:OVERTIMERATE", "0.01")
        .type("?PRE:PREMIUMRATE", "1")
        .check([this](Window& w) {
            // 0.01 and 1 lie just outside the range that is read as a factor, so they stand as
            // rates.
            EXPECT_DOUBLE_EQ(s.buffer<PREMP>().OvertimeRate, 0.01);
            EXPECT_DOUBLE_EQ(s.buffer<PREMP>().PremiumRate, 1);
            EXPECT_TRUE(w.control("?PRE:COMMISSIONRATE").disabled);
        })
        .choose("?PRE:COMMISSION", "1")   // the commission's rate opens with its check box
        .check([](Window& w) { EXPECT_FALSE(w.control("?PRE:COMMISSIONRATE").disabled); })
        .press("?Cancel");
    run(ChangeRecord);
}

TEST_F(EmployeeCommands, OnlyNonStandardPayPeriodsAboveTwoWarn)
{
    hire(7);
    // 13 and 365 warn. 52, 26, 24, 12 and 4 count as standard, and 2, 1 and 0 are too low to be
    // warned about.
    const std::pair<const char*, bool> cases[] = {{"13", true}, {"365", true}, {"52", false}, {"26", false},
                                                  {"24", false}, {"12", false}, {"4", false},  {"2", false},
                                                  {"1", false},  {"0", false}};
    for (auto [periods, warns] : cases) {
        SCOPED_TRACE(periods);
        // The list of messages grows over all passes, so each pass counts only what it added
        // itself.
        const auto before = ui.messages.size();
        load(7);
        ui.on("UpdatePREmp").choose("?CURRENTTAB", "&Rates").type("?PRE:PAYPERIODS", periods).press("?Cancel");
        if (warns)
            ui.expectMessage("Non-Standard Pay Periods...",
                             "You have entered a non-standard |number of pay periods per year.|This will disable "
                             "the Standard |Deduction Frequency feature.");
        run(ChangeRecord);
        EXPECT_EQ(ui.messages.size() - before, warns ? 1u : 0u);
    }
}

TEST_F(EmployeeCommands, ATakenNumberIsRefusedAndSetBackButANamelessRowDoesNotCount)
{
    hire(7);
    // A row with a number but no name; typing 8 below must be accepted although this row exists.
    c.add(PREMP{.EmployeeID = 8});
    // The refused 7 falls back to 0 and the focus stays on the number, so the next entry goes into
    // the same field.
    ui.on("UpdatePREmp")
        .type("?PRE:EMPLOYEEID", "7")
        .expectFocus("?PRE:EMPLOYEEID")
        .check([this](Window& w) { EXPECT_EQ(value(w, "?PRE:EMPLOYEEID"), "0"); })
        .type("?PRE:EMPLOYEEID", "8")
        .type("?PRE:FIRSTNAME", "Ann")
        .check([this](Window& w) { EXPECT_EQ(value(w, "?PRE:EMPLOYEEID"), "8"); })
        .press("?Cancel");
    // Only one message is scripted, the one for 7, and it names the employee who holds the number.
    ui.expectMessage("Employee Already Exists",
                     "Employee number 7, Carl Penter already exists.|Please enter another employee number.");
    run(InsertRecord);
}

TEST_F(EmployeeCommands, TheAddressStateOfANewEmployeeBecomesEveryTaxStateWithItsStateRow)
{
    // No question is scripted here: for a new employee the tax states follow the address without
    // asking, unlike for an existing one.
    ui.on("UpdatePREmp")
        .type("?PRE:EMPLOYEEID", "3")
        .type("?PRE:STATE", "UT")
        .check([this](Window&) {
            // The session's record buffer, which the open form edits; nothing has been saved at
            // this point.
            auto& PRE = s.buffer<PREMP>();
            EXPECT_EQ(PRE.TaxState, "UT");
            EXPECT_EQ(PRE.WCompState, "UT");
            EXPECT_EQ(PRE.LBState, "UT");
            EXPECT_EQ(PRE.UnempState, "UT");
            // The row is written at once; its table is the state's first.
            EXPECT_EQ(stateRows(3), (std::vector<std::pair<std::string, UShort>>{{"UT", 10}}));
        })
        .press("?Cancel");
    run(InsertRecord);
    // Cancelling the new employee leaves no row behind.
    EXPECT_TRUE(stateRows(3).empty());
}

TEST_F(EmployeeCommands, AMarriedEmployeesWithholdingStateTakesTheTableForMarried)
{
    // The marital status has to be set before the tax state, because the state's row gets its
    // table as soon as the state is typed.
    ui.on("UpdatePREmp")
        .type("?PRE:EMPLOYEEID", "3")
        .choose("?CURRENTTAB", "&Personal")
        .choose("?MARITALSTATUS", "Married")
        .choose("?CURRENTTAB", "&Rates")
        .type("?PRE:TAXSTATE", "UT")
        .check([this](Window&) {
            // On a new employee the work comp state follows the tax state.
            EXPECT_EQ(s.buffer<PREMP>().WCompState, "UT");
            EXPECT_EQ(stateRows(3), (std::vector<std::pair<std::string, UShort>>{{"UT", 11}}));
        })
        .press("?Cancel");
    run(InsertRecord);
    // As with the address state, cancelling takes the row away again.
    EXPECT_TRUE(stateRows(3).empty());
}

TEST_F(EmployeeCommands, ChangingTheAddressStateAsksBeforeTheTaxStatesFollow)
{
    // Answer, the button that ends the form, the state rows left: a row this opening made stays only when
    // the change is saved; the row the employee had stays whatever happens.
    struct Case {
        int answer;
        const char* button;
        std::vector<std::pair<std::string, UShort>> rows;
    };
    // No with OK adds nothing, Yes with Cancel takes the NV row back, and only Yes with OK leaves
    // it, with table 0.
    for (const Case& k : {Case{2, "?OK", {{"CA", 0}}}, Case{1, "?Cancel", {{"CA", 0}}},
                          Case{1, "?OK", {{"CA", 0}, {"NV", 0}}}}) {
        SCOPED_TRACE(std::to_string(k.answer) + k.button);
        // Every pass stores employee 7 anew, so the rows of the pass before must go first.
        removeAll<PREMP>();
        removeAll<PREMPS>();
        hire(7);
        load(7);
        ui.on("UpdatePREmp").type("?PRE:STATE", "NV").press(k.button);
        ui.expectMessage("Change Tax State?", "Do you want to change the employee's |Tax State to NV?", k.answer);
        run(ChangeRecord);
        EXPECT_EQ(s.GLOBALRESPONSE, std::string_view(k.button) == "?OK" ? RequestCompleted : RequestCancelled);
        // Read from the stored employee: the state changes only when the question was answered Yes
        // and the form was saved.
        EXPECT_EQ(employee(7)->UnempState, k.answer == 1 && std::string_view(k.button) == "?OK" ? "NV" : "CA");
        EXPECT_EQ(stateRows(7), k.rows);
    }
}

TEST_F(EmployeeCommands, AFormEndedByAnExceptionRemovesTheStateRowsItMade)
{
    hire(7);
    load(7);
    // Stands in for a procedure that fails while the form is open, so the form is left by an
    // exception and not by one of its buttons.
    overrideProcedure(s, "UPDATEHEALTHCOVERAGEDETAIL@F", [](Session&, const std::vector<ExportValue>&) -> ExportValue {
        throw std::runtime_error("not available");
    });
    // The new state comes first, so that a second row exists, and is checked, before the button
    // that throws.
    ui.on("UpdatePREmp")
        .choose("?CURRENTTAB", "&Rates")
        .type("?PRE:TAXSTATE", "UT")
        .check([this](Window&) { EXPECT_EQ(stateRows(7).size(), 2u); })
        .choose("?CURRENTTAB", "&Personal")
        .press("?HEALTHCOVERAGE");
    // The form is called directly with its request set by hand, so that the exception arrives at
    // the check below.
    s.GLOBALREQUEST = ChangeRecord;
    EXPECT_THROW(UpdatePREmp(s), std::runtime_error);
    // The UT row is gone although neither OK nor Cancel ran, and the row the employee already had
    // is still there.
    EXPECT_EQ(stateRows(7), (std::vector<std::pair<std::string, UShort>>{{"CA", 0}}));
}

TEST_F(EmployeeCommands, TheCostCodeKeepsTheTypeItsLookupFound)
{
    // Five characters make the code and the sixth is its type, so "12345M" is code 12345 with type
    // M.
    payrollGlobals(s).COSTCODELEN = 5;
    c.add(JCCODE{.COSTCODE = "12345"});
    c.add(JCCODE{.COSTCODE = "67890", .DESCRIPTION = "Framing"});
    c.add(JCCODE{.COSTCODE = "11111"});
    c.add(JCHEADER{.JOBID = "J1"});
    hire(7);
    load(7);
    // With no type known yet, the plain code gets an L.
    ui.on("UpdatePREmp")
        .choose("?CURRENTTAB", "&Rates")
        .type("?PRE:DEFAULTCOSTCODE", "12345")
        .check([this](Window& w) { EXPECT_EQ(value(w, "?PRE:DEFAULTCOSTCODE"), "12345L"); })
        .press("?Cancel");
    run(ChangeRecord);

    // A code with a type: its look-up keeps the type for every later code of the form.
    load(7);
    // Stores a default code that already has the type M, then loads the employee again so that the
    // form opens on it.
    s.buffer<PREMP>().DefaultJob = "J1";
    s.buffer<PREMP>().DefaultCostCode = "12345M";
    ASSERT_EQ(put(On<PREMP>(s)), err::None);
    load(7);
    // Plays the user picking another code. It checks that the job is handed over and that the code
    // arrives without its type letter, then leaves 67890 in the record and reports success.
    overrideProcedure(s, "BROWSEJCCODE@F", [](Session& s, const std::vector<ExportValue>&) {
        EXPECT_EQ(dataArguments(s).JOBFIELD, "J1");
        EXPECT_EQ(s.buffer<JCCODE>().COSTCODE, "12345");
        s.buffer<JCCODE>().COSTCODE = "67890";
        s.GLOBALRESPONSE = RequestCompleted;
        return ExportValue{};
    });
    // The picked code comes back with the old type, as 67890M, and a code typed afterwards gets M
    // too, no longer L.
    ui.on("UpdatePREmp")
        .choose("?CURRENTTAB", "&Rates")
        .press("?CALLLOOKUP:DEFAULTCOSTCODE")
        .check([this](Window& w) {
            EXPECT_EQ(value(w, "?PRE:DEFAULTCOSTCODE"), "67890M");
            EXPECT_EQ(w.control("?COSTCODEDESCRIPTION").value.get(), "Framing");
        })
        .type("?PRE:DEFAULTCOSTCODE", "11111")
        .check([this](Window& w) { EXPECT_EQ(value(w, "?PRE:DEFAULTCOSTCODE"), "11111M"); })
        .press("?Cancel");
    run(ChangeRecord);
}

TEST_F(EmployeeCommands, EmailGoesToTheChosenValidAddressAndRefusesLineBreaks)
{
    struct Case {
        const char* email1;
        const char* email2;
        const char* name;
        int answer;           // to "Send email to which address?"; 0 when not asked
        const char* refusal;  // the refusal's text; blank when none
        const char* sent;
    };
    // Two valid addresses bring the question, where 2 takes the second and 3 sends nothing. With
    // one valid address it is used without asking, and with none the form refuses. A line break in
    // the name would start a new header line in a mail, so the last row is refused despite its
    // valid address.
    const Case cases[] = {
        {"ann@example.com", "lee@example.com", "Ann Lee", 2, "", "Email to Ann Lee <lee@example.com>"},
        {"ann@example.com", "lee@example.com", "Ann Lee", 3, "", ""},
        {"not-an-address", "lee@example.com", "Ann Lee", 0, "", "Email to Ann Lee <lee@example.com>"},
        {"", "nothing", "Ann Lee", 0, "Please enter a valid email address.", ""},
        {"ann@example.com", "", "Ann\r\nBcc: x@evil.test", 0,
         "The name or the email address holds a character that cannot be sent.", ""},
    };
    for (auto& k : cases) {
        SCOPED_TRACE(k.email2 + std::string(" ") + std::to_string(k.answer));
        // Each pass stores employee 7 again under another name and other addresses.
        removeAll<PREMP>();
        c.add(PREMP{.EmployeeID = 7, .FullName = Str<50>(k.name), .Email = Str<60>(k.email1),
                    .Email2 = Str<60>(k.email2), .PayPeriods = Decimal(52), .PayType = "Hourly"});
        load(7);
        // Requests pile up over the passes, so the list is emptied to compare one case at a time.
        miscRequests(s).asked.clear();
        ui.on("UpdatePREmp").press("?SENDEMAIL").press("?Cancel");
        if (k.answer)
            ui.expectMessage("Send email to which address?", "1.   ann@example.com|2.   lee@example.com", k.answer);
        if (*k.refusal)
            ui.expectMessage("Unable to Send Email", k.refusal);
        run(ChangeRecord);
        // Either exactly one request, with the name and the chosen address, or none at all.
        EXPECT_EQ(miscRequests(s).asked,
                  *k.sent ? Lines{std::string("SENDEMAILMESSAGE ") + k.sent} : Lines{});
    }
}

TEST_F(EmployeeCommands, ServicesAreHandedTheEmployeeAsValues)
{
    hire(7);
    c.add(PREMP{.EmployeeID = 9, .FullName = "Dee Rowe", .PayPeriods = Decimal(52)});
    auto& PRE = s.buffer<PREMP>();
    load(7);
    // The address is written to the table and loaded again, so the form starts from a stored
    // record.
    PRE.Address1 = "12 Main St";
    PRE.City = "Reno";
    put(On<PREMP>(s));
    load(7);
    // The coverage window shares one text with the form both ways. It receives 63 characters with
    // the full name from position 13, counted from zero, and leaves its answer, XX, in the same
    // place.
    overrideProcedure(s, "UPDATEHEALTHCOVERAGEDETAIL@F", [](Session& s, const std::vector<ExportValue>&) {
        EXPECT_EQ(s.REPORTFILTER.size(), 63u);
        EXPECT_EQ(s.REPORTFILTER.substr(13, 11), "Carl Penter");
        s.REPORTFILTER = "XX";
        return ExportValue{};
    });
    // The map is asked for before the zip is typed, so its address below ends after the state,
    // with a blank.
    ui.on("UpdatePREmp")
        .press("?MAPADDRESS")
        .expectFocus("?PRE:ADDRESS1")
        .press("?PRINTENVELOPE")
        .type("?PRE:ZIP", "895011234")
        .type("?PRE:PHONE", "7755550100")
        .check([this](Window& w) {
            // The digits are shown in their usual form: nine of them as a zip with its four-digit
            // extension, ten as a phone number.
            EXPECT_EQ(value(w, "?PRE:ZIP"), "89501-1234");
            EXPECT_EQ(value(w, "?PRE:PHONE"), "(775) 555-0100");
        })
        .choose("?CURRENTTAB", "&Personal")
        .press("?HEALTHCOVERAGE")
        .check([this](Window&) { EXPECT_EQ(s.buffer<PREMP>().HealthCoverage, "XX"); })
        .choose("?CURRENTTAB", "&Rates")
        .type("?PRE:TAXSTATE", "CA")
        .focus("?PRE:DEFAULTLOCALITY2")
        .check([this](Window&) { EXPECT_EQ(s.REPORTFILTER, "CA"); })
        .press("?Cancel");
    run(ChangeRecord);
    // Each service gets a finished text and no record: the map the address, the envelope the
    // table's name and the employee's number, set off by blanks.
    EXPECT_EQ(miscRequests(s).asked,
              (Lines{"DISPLAYMAP Employee 12 Main St, Reno CA ", "BROWSEENVELOPE PREmp     7"}));
}

// The coverage detail window is the health-coverage forms' (tested there through this button); a table
// without it says so and leaves the coverage.
TEST_F(EmployeeCommands, HealthCoverageWithoutTheCoverageWindowSaysSoAndLeavesTheCoverage)
{
    hire(7);
    load(7);
    // The stored value starts with a blank, which must survive as well when the window cannot be
    // opened.
    s.buffer<PREMP>().HealthCoverage = " X";
    put(On<PREMP>(s));
    load(7);
    ui.on("UpdatePREmp")
        .choose("?CURRENTTAB", "&Personal")
        .press("?HEALTHCOVERAGE")
        .check([this](Window&) { EXPECT_EQ(s.buffer<PREMP>().HealthCoverage, " X"); })
        .press("?Cancel");
    ui.expectMessage("Feature Not Available", "This feature is not available: UPDATEHEALTHCOVERAGEDETAIL is not installed.");
    run(ChangeRecord);
    EXPECT_TRUE(miscRequests(s).asked.empty());
}

TEST_F(EmployeeCommands, TheBankListIsRebuiltBeforeDirectDepositOpens)
{
    hire(7);
    load(7);
    // Filled by both replaced procedures through a reference, so it has to outlive the run of the
    // form.
    Lines calls;
    overrideProcedure(s, "FillBankList", [&calls](Session&, const std::vector<ExportValue>&) {
        calls.push_back("FillBankList");
        return ExportValue{};
    });
    overrideProcedure(s, "UPDATEDIRECTDEPOSIT@F", [&calls](Session&, const std::vector<ExportValue>&) {
        calls.emplace_back("UpdateDirectDeposit");
        return ExportValue{};
    });
    ui.on("UpdatePREmp").choose("?CURRENTTAB", "&Rates").press("?DIRECTDEPOSIT").press("?Cancel");
    run(ChangeRecord);
    // Compares the order as well as the calls: the list comes first, then the window, each once.
    EXPECT_EQ(calls, (Lines{"FillBankList", "UpdateDirectDeposit"}));
}

TEST_F(EmployeeCommands, AClassificationsColourIsKeptInItsDropListRow)
{
    hire(7);
    load(7);
    // The colour button is pressed three times: without a classification it is refused, then its
    // dialog is cancelled, then a colour is chosen.
    ui.on("UpdatePREmp")
        .choose("?CURRENTTAB", "&Personal")
        .press("?CLASSCOLOR")
        .type("?PRE:CLASSIFICATION", "Carpenter")
        .press("?CLASSCOLOR")
        .press("?CLASSCOLOR")
        .check([](Window& w) { EXPECT_EQ(w.control("?PRE:CLASSIFICATION").colours.background, 0xFF00); })
        .press("?Cancel");
    ui.expectMessage("No Classification", "Please enter a classification first.");
    ui.answerColour(std::nullopt);   // cancelled: the new row stays, without a colour
    ui.answerColour(0xFF00);
    run(ChangeRecord);
    std::vector<DROPLIST> rows;
    for (auto& r : walk<DROPLIST>(s, DPL::KEYRECORDID))
        rows.push_back(r);
    // One row after two tries shows that the second found the row the cancelled one had left.
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].STRINGVAL, "Carpenter");
    // The row keeps the same number that the control shows as its background.
    EXPECT_EQ(rows[0].COLOR, 0xFF00);
}

} // namespace

} // namespace tespr
