// The state form: a new row's defaults and name, the rules of its check boxes, the batch check, the
// refresh of unposted timesheet lines after a change, and its log rows.
#include "setup/taxtables/StateTaxes.h"

#include <gtest/gtest.h>

#include <chrono>

#include "core/library/Library.h"
#include "platform/window/Browse.h"
#include "platform/window/ScriptUi.h"
#include "platform/window/FileSource.h"
#include "suite/tesdata/GLMASTER.h"
#include "suite/tesdata/PRLOCAL.h"
#include "suite/tesdata/PRSTATE.h"
#include "suite/tesdata/PRSTLIAB.h"
#include "suite/tesdata/PRSTWC.h"
#include "suite/tesdata/PRTAXTBL.h"
#include "suite/tesdata/PRTIMDET.h"
#include "suite/tesdata/SYSTEMS.h"
#include "suite/tesdata/PayrollGlobals.h"
#include "suite/tesdata/USERLOG.h"
#include "platform/session/testing/TestCompany.h"
#include "tests/setup/taxtables/TaxTablesTesting.h"

namespace tespr {

namespace {

// These tests drive the state form, UpdatePRState, over a company that has California on file with
// one compensation rate and one liability rate. A test loads the state into the session buffer
// when it changes or views it, queues the script for the form and the windows it opens, and calls
// run. The outcome is then read from the stored state, the timesheet lines and the log. The form
// edits the session buffer directly, so some tests write to that buffer to set up a case that
// typing would not reach.
struct StateForm : ::testing::Test {
    StateForm()
    {
        s.setUi(ui);
        payrollGlobals(s).LOGUSERACTIVITY = 2;
        c.add(GLMASTER{.Account = "2100"});
        c.add(PRSTATE{.StateID = "CA", .StateName = "California", .Tax = 1, .UnempEmployerRate = 3.4,
                      .UnempEmployeeRate = 0.1});
        c.add(PRSTWC{.STATEID = "CA", .WCID = "8810", .EMPLOYERRATE = 1.25, .EMPLOYEERATE = 0.5});
        c.add(PRSTLIAB{.STATEID = "CA", .LBID = "GL1", .EMPLOYERRATE = 2.5, .EMPLOYEERATE = 0.25});
    }
    // Reads the state into the session buffer, where the form expects the row for a change or a
    // view. It may come before or after the script is queued, but must come before run.
    void load(const char* id)
    {
        s.buffer<PRSTATE>().StateID = id;
        ASSERT_EQ(get(s, PRS::KEYSTATEID), err::None);
    }
    int run(int request)
    {
        s.GLOBALREQUEST = request;
        UpdatePRState(s);
        ui.done();
        return s.GLOBALRESPONSE;
    }
    // Reads through an alias, so the session buffer keeps its contents and the result is the
    // stored row. The optional is empty on any read error, and a test that is not sure of the row
    // must check it before using it.
    std::optional<PRSTATE> state(const char* id)
    {
        Alias<PRSTATE> a(s);
        a.StateID = id;
        if (get(a, PRS::KEYSTATEID))
            return std::nullopt;
        return static_cast<PRSTATE&>(a);
    }
    // Copies the lines in detail id order. The tests index the result by the order in which they
    // added the lines.
    std::vector<PRTIMDET> lines()
    {
        std::vector<PRTIMDET> out;
        for (auto& l : walk(s, PRTD::KEYDETAILID))
            out.push_back(l);
        return out;
    }
    std::vector<std::string> logged()
    {
        std::vector<std::string> out;
        for (auto& l : walk(s, USL::KEYRECORDID))
            out.push_back(l.Activity.str());
        return out;
    }
    // The session reference is taken from the company, so the company must be declared first.
    TestCompany c;
    Session& s = c.session();
    ScriptUi ui;
};

TEST_F(StateForm, NewRowHasItsDefaultsAndTheNameOfThePickedCode)
{
    ui.on("UpdatePRState")
        .check([](Window& w) { EXPECT_EQ(w.caption, "Adding a State  (New)"); })
        .choose("?PRS:StateID", "DC")
        .check([](Window& w) { EXPECT_EQ(w.control("?PRS:StateName").display(), "District of Columbia"); })
        .choose("?PRS:StateID", "OS")
        .press("&OK");
    // DC is picked before OS, and the name must follow the last code. DC leaves nothing behind: a
    // single row is logged, the one for OS.
    EXPECT_EQ(run(InsertRecord), RequestCompleted);
    auto os = state("OS");
    ASSERT_TRUE(os);
    EXPECT_EQ(os->StateName, "Overseas");
    EXPECT_EQ(os->Tax, 1);
    EXPECT_EQ(os->TaxBase, "G");
    EXPECT_EQ(os->StandardDed, "A");
    EXPECT_EQ(os->Exemptions, "G");
    EXPECT_EQ(os->Cumulative, 1);
    // No company tax row exists in this test, and the credit then takes its full value of 5.4.
    EXPECT_EQ(os->FUTACREDIT.toString(), "5.4");
    EXPECT_EQ(logged(), (std::vector<std::string>{"Added State (OS) Overseas"}));
}

// A new state's FUTA credit leaves the state the company's stored FUTA rate when that is already net of
// the credit, and takes the full credit off the gross rate.
TEST_F(StateForm, ANewStatesFutaCreditAgreesWithTheCompanysFutaRate)
{
    // A company rate of 0.600 is already net of the credit, so the new state gets 0. A rate of
    // 6.000 is gross and takes 5.4. The last case is the boundary: a rate equal to the credit
    // still takes it in full.
    for (auto [companyRate, credit] : {std::pair{"0.600", "0"}, std::pair{"6.000", "5.4"}, std::pair{"5.400", "5.4"}}) {
        Alias<SYSTEMS> company(s);
        setStored(On<SYSTEMS>(company));
        // The first pass finds no company row and adds one, and later passes change that row, so
        // there is one company rate to read. The read also makes the row current for the put
        // below.
        if (next(company) != err::None)
            c.add(SYSTEMS{.FEDUNEMPRATE = *Decimal::parse(companyRate)});
        else {
            company.FEDUNEMPRATE = *Decimal::parse(companyRate);
            ASSERT_EQ(put(company), err::None);
        }
        ui.on("UpdatePRState").choose("?PRS:StateID", "NV").press("&OK");
        EXPECT_EQ(run(InsertRecord), RequestCompleted);
        auto nv = state("NV");
        ASSERT_TRUE(nv);
        EXPECT_EQ(nv->FUTACREDIT.toString(), credit) << companyRate;
        Alias<PRSTATE> added(s);
        added.StateID = "NV";
        ASSERT_EQ(get(added, PRS::KEYSTATEID), err::None);
        // The next pass inserts NV again, so this one must be removed first.
        ASSERT_EQ(del(added), err::None);
    }
}

TEST_F(StateForm, CheckBoxesShowTheirControlsAndClearTheLimits)
{
    // A reference to the session buffer, so the load below fills it and the assignments after that
    // change the loaded row.
    auto& PRS = s.buffer<PRSTATE>();
    load("CA");
    PRS.DeductFederal = 1;
    PRS.AnnualFedLimit = 5000;
    PRS.LBBase = 3;
    // The limit of 5000 has to be on file before the form opens. Otherwise the 0 found at the end
    // would not prove that clearing the check box cleared it.
    ASSERT_EQ(put(On<PRSTATE>(s)), err::None);
    ui.on("UpdatePRState")
        .check([](Window& w) {
            EXPECT_EQ(w.caption, "Changing a State  (California)");
            EXPECT_TRUE(w.control("?PRS:StateID").disabled);
            EXPECT_FALSE(w.control("?PRS:AnnualFedLimit").hidden);
            EXPECT_TRUE(w.control("?PRS:FICADEDUCTLIMIT").hidden);
            // The same column is shown in two ways: the liability rate 2.5 as dollars, because
            // LBBase was set to 3 above, and the compensation rate 1.25 as a percentage.
            EXPECT_EQ(w.control("?LBRates").rows.at(0).at(1).text, "$2.50000");
            EXPECT_EQ(w.control("?WCRates").rows.at(0).at(1).text, "1.25000%");
        })
        .type("?PRS:DeductFederal", "0")
        .check([](Window& w) { EXPECT_TRUE(w.control("?PRS:AnnualFedLimit").hidden); })
        .choose("?Sheet", "Unemployment && Disability")
        .type("?PRS:SDIEMPLRRATE", "1.5", Key::Tab)
        .check([](Window& w) {
            // Tab on the last field of a tab must turn to the next tab and land on its first
            // field, not go round within the same one.
            EXPECT_EQ(w.control("?Sheet").selected, 3);
            EXPECT_EQ(w.focus(), "?PRS:WCEmployerAcct");
        })
        .choose("?Sheet", "Tax Tables")
        .type("?PRS:Tax", "0")
        .check([](Window& w) {
            // Turning the tax off must put both the withholding account and the table list's
            // insert button out of reach.
            EXPECT_FALSE(w.reachable(w.control("?PRS:WithholdingAccount")));
            EXPECT_FALSE(w.reachable(w.control("?TaxTables:Insert")));
        })
        .press("&OK");
    EXPECT_EQ(run(ChangeRecord), RequestCompleted);
    EXPECT_EQ(state("CA")->AnnualFedLimit, 0);
    EXPECT_EQ(state("CA")->Tax, 0);
    // Several fields changed, yet the form logs one line for the state and not one for each field.
    EXPECT_EQ(logged(), (std::vector<std::string>{"Changed State (CA) California"}));
}

TEST_F(StateForm, VendorWithoutBatchIsRefusedAndNothingIsSaved)
{
    struct Case {
        const char* vendor;
        const char* batch;
    };
    // Both vendor and batch pairs go through the same steps, so each check is shown to stop the
    // save by itself and to move the focus to its own batch field.
    for (auto k : {Case{"?PRS:TAXVENDORID", "?PRS:TAXBATCH"}, Case{"?PRS:SDIVENDORID", "?PRS:SDIBATCH"}}) {
        SCOPED_TRACE(k.vendor);
        // The line starts with an unemployment rate of 0, so any refresh would show. The second
        // pass adds another line, which is why all lines are checked below.
        c.add(PRTIMDET{.UnempState = "CA"});
        load("CA");
        ui.on("UpdatePRState")
            .choose("?Sheet", "Unemployment && Disability")
            .type("?PRS:UnempEmployerRate", "9")
            .call([&] {
                // A vendor on file; its lookup is not what is tested here.
                auto& PRS = s.buffer<PRSTATE>();
                (std::string(k.vendor) == "?PRS:TAXVENDORID" ? PRS.TAXVENDORID : PRS.SDIVENDORID) = 12;
            })
            .press("&OK")
            .expectFocus(k.batch)
            .press("Cancel");
        ui.expectMessage("Missing Batch Number", "Please supply a batch number.");
        EXPECT_EQ(run(ChangeRecord), RequestCancelled);
        // Neither the typed rate of 9 nor the vendor put into the buffer may reach the stored row.
        // The stored values are still 3.4 and 0.
        EXPECT_EQ(state("CA")->UnempEmployerRate, 3.4);
        EXPECT_EQ(state("CA")->TAXVENDORID, 0u);
        // A refresh would have put a rate other than 0 on these California lines, whether the
        // typed 9 or the stored 3.4.
        for (auto& l : lines())
            EXPECT_EQ(l.UnempEmplrRate, 0);
        EXPECT_EQ(c.count<USERLOG>(), 0);
    }
}

TEST_F(StateForm, ChangeCarriesTheRatesOntoTheStatesTimesheetLines)
{
    // Unemployment in CA only; compensation code with and without a CA rate; liability in CA; another state.
    c.add(PRTIMDET{.WCID = "8810", .WCState = "NV", .WCEMPLRRATE = 7, .LiabID = "GL1", .LBState = "NV",
                   .LBEMPLRRATE = 8, .UnempState = "CA", .UnempEmplrRate = 1});
    // This line and the next differ in their code alone: 8810 has a California rate and 5403 has
    // none.
    c.add(PRTIMDET{.WCID = "8810", .WCState = "CA", .WCEMPLRRATE = 7, .WCEMPLERATE = 7});
    c.add(PRTIMDET{.WCID = "5403", .WCState = "CA", .WCEMPLRRATE = 7, .WCEMPLERATE = 7});
    c.add(PRTIMDET{.LiabID = "GL1", .LBState = "CA", .UnempState = "NV", .UnempEmplrRate = 6});

    // The script changes just the unemployment rate. The compensation and liability rates must
    // still be carried over, since the refresh covers all the state's rates and not only the
    // edited one.
    ui.on("UpdatePRState")
        .choose("?Sheet", "Unemployment && Disability")
        .type("?PRS:UnempEmployerRate", "2.7")
        .press("&OK");
    load("CA");
    EXPECT_EQ(run(ChangeRecord), RequestCompleted);
    auto l = lines();
    ASSERT_EQ(l.size(), 4u);
    // The state is matched separately for each kind of rate. This line has California for
    // unemployment and takes 2.7 and 0.1, while its compensation and liability belong to NV and
    // keep 7 and 8.
    EXPECT_EQ(l[0].UnempEmplrRate, 2.7);
    EXPECT_EQ(l[0].UnempEmpleRate, 0.1);
    EXPECT_EQ(l[0].WCEMPLRRATE, 7);
    EXPECT_EQ(l[0].LBEMPLRRATE, 8);
    EXPECT_EQ(l[1].WCEMPLRRATE, 1.25);
    EXPECT_EQ(l[1].WCEMPLERATE, 0.5);
    EXPECT_EQ(l[2].WCEMPLRRATE, 7);            // no CA rate for its code
    EXPECT_EQ(l[3].LBEMPLRRATE, 2.5);
    EXPECT_EQ(l[3].LBEMPLERATE, 0.25);
    // The mirror case: the liability rates come from California, while the unemployment rate
    // belongs to NV and stays at 6.
    EXPECT_EQ(l[3].UnempEmplrRate, 6);

    // Insert and view leave the lines alone.
    ui.on("UpdatePRState").choose("?PRS:StateID", "NV").press("&OK");
    EXPECT_EQ(run(InsertRecord), RequestCompleted);
    // NV is the state just inserted and this line's unemployment state, so a refresh on insert
    // would have replaced the 6.
    EXPECT_EQ(lines()[3].UnempEmplrRate, 6);
}

TEST_F(StateForm, UnchangedRowIsNotLoggedAndLocalityDeleteIs)
{
    c.add(PRLOCAL{.LocalID = "LA1", .StateID = "CA", .LocalName = "Los Angeles"});
    c.add(PRLOCAL{.LocalID = "SF1", .StateID = "CA", .LocalName = "San Francisco"});
    load("CA");
    ui.on("UpdatePRState")
        .choose("?Sheet", "Local Taxes")
        .check([](Window& w) { EXPECT_EQ(w.control("?Localities").rows.size(), 2u); })
        .press("?Localities:Delete")
        .check([](Window& w) {
            ASSERT_EQ(w.control("?Localities").rows.size(), 1u);
            EXPECT_EQ(w.control("?Localities").rows[0][0].text, "SF1");
        })
        .press("&OK");
    // The delete asks for confirmation first, and the scripted message lets it proceed.
    ui.expectMessage("Confirm Delete", "Are you sure you want to delete the highlighted record?");
    EXPECT_EQ(run(ChangeRecord), RequestCompleted);
    EXPECT_EQ(c.count<PRLOCAL>(), 1);
    // The deletion is logged under the locality's code and name. No "Changed State" line joins it,
    // because the state row itself was not altered.
    EXPECT_EQ(logged(), (std::vector<std::string>{"Deleted Locality (LA1) Los Angeles from state of California"}));
}

TEST_F(StateForm, RefreshThatCannotBeginWritesNoLineAndSaysSoOnce)
{
    c.add(PRTIMDET{.UnempState = "CA", .UnempEmplrRate = 1});
    c.add(PRTIMDET{.UnempState = "CA", .UnempEmplrRate = 1});
    c.add(PRTIMDET{.WCID = "8810", .WCState = "CA", .WCEMPLRRATE = 7});
    // Another clerk is saving timesheet lines throughout.
    TestCompany other(c.folder(), false);
    // The transaction is held until the end of the test, so it covers the whole run of the form.
    // Locals are destroyed in reverse order, so it ends before the session it belongs to.
    Transaction held(*other.session().database());
    ASSERT_EQ(begin<PRTIMDET>(other.session(), held, std::chrono::milliseconds(0)), err::None);

    load("CA");
    ui.on("UpdatePRState")
        .choose("?Sheet", "Unemployment && Disability")
        .type("?PRS:UnempEmployerRate", "2.7")
        .press("&OK");
    ui.expectMessage("Timesheet Lines Not Updated",
                     "Another user is saving timesheet lines, so the unposted lines of California could not be "
                     "given its new rates.|Open the state again and press OK later to bring them up to date.");
    EXPECT_EQ(run(ChangeRecord), RequestCompleted);
    // Three lines were due for a refresh, but the clerk must be told once and not once for each
    // line.
    EXPECT_EQ(ui.messages.size(), 1u);
    EXPECT_EQ(state("CA")->UnempEmployerRate, 2.7);         // the state itself is saved
    // No line may be half updated: the first two would show 2.7 for unemployment and the third
    // 1.25 for compensation.
    for (auto& l : lines()) {
        EXPECT_NE(l.UnempEmplrRate, 2.7);
        EXPECT_NE(l.WCEMPLRRATE, 1.25);
    }
    // The change is logged even though the lines were not refreshed, because the state was saved.
    EXPECT_EQ(logged(), (std::vector<std::string>{"Changed State (CA) California"}));
}

TEST_F(StateForm, ViewWritesNothingAndOpensTheAdditionalCompensationToView)
{
    c.add(PRTAXTBL{.StateID = "CA", .TableName = "Single"});
    c.add(PRLOCAL{.LocalID = "LA1", .StateID = "CA", .LocalName = "Los Angeles"});
    load("CA");
    // Every button that could alter a row from one of the four lists. SendTo is left out because
    // it stays enabled in a view.
    const std::vector<const char*> writes = {
        "?TaxTables:Insert", "?TaxTables:Change", "?TaxTables:Delete", "?WCRates:Insert", "?WCRates:Change",
        "?WCRates:Delete", "?WCRates:Increase", "?LBRates:Insert", "?LBRates:Change", "?LBRates:Delete",
        "?LBRates:Increase", "?Localities:Insert", "?Localities:Change", "?Localities:Delete"};
    ui.on("UpdatePRState")
        .check([&](Window& w) {
            EXPECT_EQ(w.caption, "View Record");
            for (auto use : writes)
                EXPECT_TRUE(w.control(use).disabled) << use;
            EXPECT_FALSE(w.control("?WCRates:SendTo").disabled);
        })
        .choose("?Sheet", "Workers Compensation")
        // A forged press of the increase is refused; the increase window never opens.
        .send(UiEvent{.kind = EventKind::Accepted, .control = "?WCRates:Increase"})
        .press("?AddWC")
        .press("Cancel");
    // The view request must carry over to the window opened from the form: the same caption,
    // read-only fields and no OK button.
    ui.on("UpdatePRStateAddWC").check([](Window& w) {
        EXPECT_EQ(w.caption, "View Record");
        EXPECT_TRUE(w.control("?PRS:AddWCEmployerAcct").readOnly);
        EXPECT_TRUE(w.control("?PRS:AddWCEmployerRate").readOnly);
        EXPECT_TRUE(w.control("?OK").hidden);
    }).press("Cancel");
    EXPECT_EQ(run(ViewRecord), RequestCancelled);
    // The raw event is sent to the button although it is disabled. It must be recorded as the one
    // refusal, and the compensation rate read below must still be 1.25.
    ASSERT_EQ(ui.refusals.size(), 1u);
    EXPECT_EQ(ui.refusals[0].event.control, "?WCRates:Increase");
    EXPECT_EQ(allRows(s, PRSW::KEYSTATEID)[0].EMPLOYERRATE, 1.25);
    EXPECT_EQ(c.count<USERLOG>(), 0);
}

TEST_F(StateForm, FieldsShowTheirPicturesAndTabOnAListsDeleteGoesOn)
{
    auto& PRS = s.buffer<PRSTATE>();
    load("CA");
    PRS.FUTACREDIT = *Decimal::parse("5.4");
    PRS.UnempWageLimit = 7000;
    PRS.SDIRate = *Decimal::parse("1.1");
    PRS.WCWageLimit = 100000;
    PRS.WCPayPeriodLimit = *Decimal::parse("-12.5");
    // The values are saved first, so the form opens over a stored row that has them.
    ASSERT_EQ(put(On<PRSTATE>(s)), err::None);
    c.add(PRTAXTBL{.StateID = "CA", .TableName = "Single"});
    struct Shown {
        const char* use;
        const char* text;
    };
    ui.on("UpdatePRState")
        .check([](Window& w) {
            // Zero is shown differently from field to field: a limit may read 0, a rate 0.0000%,
            // and the liability pay period limit is left blank. The negative -12.5 keeps its sign
            // and gains a second decimal. Trimming makes the comparison independent of the
            // padding.
            for (auto [use, text] : {Shown{"?PRS:FUTACREDIT", "5.4%"}, Shown{"?PRS:UnempEmployerRate", "3.40000%"},
                                     Shown{"?PRS:UnempEmployeeRate", "0.10000%"}, Shown{"?PRS:UnempWageLimit", "7,000"},
                                     Shown{"?PRS:UNEMPWAGELIMITE", "0"}, Shown{"?PRS:SDIRate", "1.1000%"},
                                     Shown{"?PRS:SDIEMPLRRATE", "0.0000%"}, Shown{"?PRS:WCWageLimit", "100,000"},
                                     Shown{"?PRS:WCPayPeriodLimit", "-12.50"}, Shown{"?PRS:LBPayPeriodLimit", ""}})
                EXPECT_EQ(trimmed(w.control(use).display()), text) << use;
        })
        .focus("?TaxTables:Delete")
        .key(Key::Tab)
        .check([](Window& w) {
            // Tab on the Delete button under the list must go on to the next tab's first field and
            // not stay among the list's buttons.
            EXPECT_EQ(w.control("?Sheet").selected, 2);
            EXPECT_EQ(w.focus(), "?PRS:FUTACREDIT");
        })
        .choose("?Sheet", "Workers Compensation")
        .focus("?WCRates:Delete")
        .key(Key::Tab)
        .check([](Window& w) {
            // The same rule holds for a list on a later tab, here leading to the liability
            // account.
            EXPECT_EQ(w.control("?Sheet").selected, 4);
            EXPECT_EQ(w.focus(), "?PRS:LBEmployerAcct");
        })
        .press("Cancel");
    EXPECT_EQ(run(ChangeRecord), RequestCancelled);
}

TEST_F(StateForm, EveryListIsShadedAndSendsItsRowsUnderItsTitle)
{
    windowSettings(s).greenbar = 0xE0FFE0;
    // The fixture already has one compensation and one liability rate, so one more of each is
    // added, along with two tables and two localities. Each list then has exactly two rows, one
    // shaded and one plain.
    c.add(PRTAXTBL{.StateID = "CA", .TableName = "Single"});
    c.add(PRTAXTBL{.StateID = "CA", .TableName = "Married"});
    c.add(PRSTWC{.STATEID = "CA", .WCID = "9015", .EMPLOYERRATE = 3});
    c.add(PRSTLIAB{.STATEID = "CA", .LBID = "GL2", .EMPLOYERRATE = 1});
    c.add(PRLOCAL{.LocalID = "LA1", .StateID = "CA", .LocalName = "Los Angeles"});
    c.add(PRLOCAL{.LocalID = "SF1", .StateID = "CA", .LocalName = "San Francisco"});
    load("CA");
    struct List {
        const char* use;
        const char* tab;
        const char* title;
    };
    const List lists[] = {{"?TaxTables", "Tax Tables", "Tax Tables for California"},
                          {"?WCRates", "Workers Compensation", "Workers Comp Rates for California"},
                          {"?LBRates", "General Liability", "General Liability Rates for California"},
                          {"?Localities", "Local Taxes", "Local Tax Tables for California"}};
    // The loop keeps extending this one script, and nothing runs until all four lists are in it.
    // The checks hold references into the lists array, which lives until the end of the test.
    auto& v = ui.on("UpdatePRState");
    for (auto& l : lists) {
        v.choose("?Sheet", l.tab)
            .check([&l](Window& w) {
                auto& rows = w.control(l.use).rows;
                ASSERT_EQ(rows.size(), 2u) << l.use;
                EXPECT_EQ(rows[0][0].colours.background, 0xE0FFE0) << l.use;
                EXPECT_EQ(rows[1][0].colours.background, -1) << l.use;
            })
            .focus(l.use)
            .click(l.use, Key::MouseRight);
        // The answer counts entries without the separator, so SendTo is 4 even though it is the
        // fifth piece of the popup text. One answer and one SendTo window are queued for each
        // list, in the order the lists are visited.
        ui.answerPopup(4);                           // Add, Change, Delete, SendTo
        ui.on("SendTo_Window").check([&l](Window& w) {
            EXPECT_EQ(w.caption, "Send " + std::string(l.title) + " To");
        }).press("Cancel");
    }
    v.press("Cancel");
    EXPECT_EQ(run(ChangeRecord), RequestCancelled);
    for (auto& popup : ui.popups)
        EXPECT_EQ(popup, "&Add|&Change|&Delete|-|SendTo");
}

TEST_F(StateForm, MissingDisabilityAccountOpensTheLedgerOnOk)
{
    load("CA");
    // The unknown account goes straight into the buffer, so it is first noticed on OK. The first
    // OK opens the ledger, which is closed, and the form stays open. The second OK opens it again,
    // 2100 is picked, and the save goes through.
    ui.on("UpdatePRState").call([&] { s.buffer<PRSTATE>().SDIAccount = "9999"; }).press("&OK").press("&OK");
    ui.on("BROWSEGLMASTER").press("Close");
    ui.on("BROWSEGLMASTER").pick("2100").press("&Select");
    EXPECT_EQ(run(ChangeRecord), RequestCompleted);
    EXPECT_EQ(state("CA")->SDIAccount, "2100");
}

} // namespace
} // namespace tespr
