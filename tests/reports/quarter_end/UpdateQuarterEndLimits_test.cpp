// The quarter-end definition form: what each kind and format enables, the period a local report may use,
// OK's refusals, "Load Defaults", the pickers (each taking a value only from a pick), a typed employee
// number, "Save and &Print" handing the id to the dispatcher, and the wage-file export offered only where
// an employee works in a state that has one.
#include <map>

#include "suite/tesdata/GLFISCAL.h"
#include "suite/tesdata/PREMP.h"
#include "suite/tesdata/PREMPS.h"
#include "suite/tesdata/PRLOCAL.h"
#include "suite/tesdata/PRPRIORS.h"
#include "suite/tesdata/PRSTATE.h"
#include "tests/reports/quarter_end/QuarterEndDefinitionsFixture.h"

namespace tespr {
namespace {

// The tests script the form before it runs: ui.on() queues steps for a window by name,
// expectMessage() queues the expected message, and form(id) then opens the definition and plays
// the steps. Checks and captured locals are therefore filled in during form(id), and assertions on
// the stored row come after it. The two map helpers describe the same controls, one as found on
// the window and one as expected, so that a whole enable state is compared at once.
struct QuarterForm : QuarterDefinitions {
    // The controls the kind and format rules switch, as reachable on the form now.
    static std::map<std::string, bool> switched(Window& w)
    {
        std::map<std::string, bool> on;
        // This list has to match the one in only(). The maps are compared whole, so a control
        // added to just one of them makes each comparison fail, whatever its state.
        for (const char* use : {"?PRLIM:StateID", "?PRLIM:REPORTTYPE", "?PRLIM:INCLUDEGL", "?PRLIM:REFFROM",
                                "?PRLIM:BURDEN", "?PRLIM:INCLUDEADDRESS", "?PRLIM:PRIORYEAR", "?PRLIM:WCREPORTTYPE", "?PRLIM:W2Filename",
                                "?PRLIM:QUARTER:5", "?PRLIM:QUARTER:6", "?PRLIM:FPFROM", "?PRLIM:OTHERINCOME",
                                "?PRLIM:SELECTEDEMPLOYEES", "?PRLIM:MATERIAL", "?PRLIM:INCLUDEOTHER"})
            on[use] = w.reachable(w.control(use));
        return on;
    }
    static std::map<std::string, bool> only(std::initializer_list<const char*> enabled)
    {
        // Every control starts as false and the named ones are then turned on, so an expectation
        // also states what must be off. A name misspelt in the argument adds an extra key, and the
        // map can then never equal the one read from the window.
        std::map<std::string, bool> on;
        for (const char* use : {"?PRLIM:StateID", "?PRLIM:REPORTTYPE", "?PRLIM:INCLUDEGL", "?PRLIM:REFFROM",
                                "?PRLIM:BURDEN", "?PRLIM:INCLUDEADDRESS", "?PRLIM:PRIORYEAR", "?PRLIM:WCREPORTTYPE", "?PRLIM:W2Filename",
                                "?PRLIM:QUARTER:5", "?PRLIM:QUARTER:6", "?PRLIM:FPFROM", "?PRLIM:OTHERINCOME",
                                "?PRLIM:SELECTEDEMPLOYEES", "?PRLIM:MATERIAL", "?PRLIM:INCLUDEOTHER"})
            on[use] = false;
        for (const char* use : enabled)
            on[use] = true;
        return on;
    }
    void employee(UShort id, std::string last, std::string first, std::string middle = {})
    {
        // FullName is first name then last name, "Ann Lee", while the employee picker and the form
        // show "Lee, Ann M". Tests pick and compare in that second order.
        c.add(PREMP{.EmployeeID = id, .FirstName = first, .LastName = last, .Middle = middle,
                    .FullName = first + " " + last, .Status = 1});
    }
};

TEST_F(QuarterForm, TheKindAndTheFormatEnableWhatTheyUse)
{
    // With auto this is a std::initializer_list, whose array lives as long as the variable, so it
    // can be passed to only() for both kinds that share it.
    const auto notLocal = {"?PRLIM:QUARTER:5", "?PRLIM:QUARTER:6", "?PRLIM:FPFROM"};
    struct Case {
        const char* kind;
        const char* format;
        std::map<std::string, bool> on;
    };
    // The format counts for a state report: format 3 adds burden, address and prior year, and
    // format 5 adds REFFROM. The first row stores format 5 on kind F and expects REFFROM to stay
    // off. Kind L is the one without quarters 5 and 6 and the fiscal periods.
    const std::vector<Case> cases{
        {"F", "5", only({"?PRLIM:QUARTER:5", "?PRLIM:QUARTER:6", "?PRLIM:FPFROM", "?PRLIM:OTHERINCOME",
                         "?PRLIM:SELECTEDEMPLOYEES", "?PRLIM:MATERIAL", "?PRLIM:INCLUDEOTHER"})},
        {"1", "1", only(notLocal)},
        {"0", "1", only(notLocal)},
        {"4", "1", only({"?PRLIM:QUARTER:5", "?PRLIM:QUARTER:6", "?PRLIM:FPFROM", "?PRLIM:OTHERINCOME",
                         "?PRLIM:SELECTEDEMPLOYEES"})},
        {"S", "1", only({"?PRLIM:StateID", "?PRLIM:REPORTTYPE", "?PRLIM:INCLUDEGL", "?PRLIM:WCREPORTTYPE",
                         "?PRLIM:QUARTER:5", "?PRLIM:QUARTER:6", "?PRLIM:FPFROM", "?PRLIM:OTHERINCOME",
                         "?PRLIM:SELECTEDEMPLOYEES"})},
        {"S", "3", only({"?PRLIM:StateID", "?PRLIM:REPORTTYPE", "?PRLIM:INCLUDEGL", "?PRLIM:WCREPORTTYPE",
                         "?PRLIM:BURDEN", "?PRLIM:INCLUDEADDRESS", "?PRLIM:PRIORYEAR", "?PRLIM:QUARTER:5", "?PRLIM:QUARTER:6",
                         "?PRLIM:FPFROM", "?PRLIM:OTHERINCOME", "?PRLIM:SELECTEDEMPLOYEES"})},
        {"S", "5", only({"?PRLIM:StateID", "?PRLIM:REPORTTYPE", "?PRLIM:INCLUDEGL", "?PRLIM:WCREPORTTYPE",
                         "?PRLIM:REFFROM", "?PRLIM:QUARTER:5", "?PRLIM:QUARTER:6", "?PRLIM:FPFROM",
                         "?PRLIM:OTHERINCOME", "?PRLIM:SELECTEDEMPLOYEES"})},
        {"L", "1", only({"?PRLIM:StateID", "?PRLIM:REPORTTYPE", "?PRLIM:INCLUDEGL", "?PRLIM:W2Filename",
                         "?PRLIM:OTHERINCOME", "?PRLIM:SELECTEDEMPLOYEES"})},
    };
    c.add(PRSTATE{.StateID = "CA", .StateName = "California"});
    // As stored at opening, and as chosen on a form opened on another kind.
    for (const Case& k : cases) {
        SCOPED_TRACE(std::string(k.kind) + " format " + k.format);
        const ULong id = definition("Kind", k.kind, "ABC", 0, [&](PRLIMITS& d) { d.REPORTTYPE = k.format; });
        // Cancel closes the form, so this pass looks only at the state set up from the stored row,
        // before anything is chosen.
        ui.on("UpdateQuarterEndLimits").check([&](Window& w) { EXPECT_EQ(switched(w), k.on); }).press("?Cancel");
        form(id);
        const bool stateOrLocal = *k.kind == 'S' || *k.kind == 'L';
        // The second definition starts on a different kind, so choosing k.kind is a real change.
        // It already holds a state because the S case with format 5 could not be closed with OK
        // without one.
        const ULong other = definition("Other kind", stateOrLocal ? "F" : "S", "ABC", 0,
                                       [](PRLIMITS& d) { d.StateID = "CA"; });
        // The script is kept by reference so the format step can be added only for S and L, the
        // kinds that enable the format control.
        auto& v = ui.on("UpdateQuarterEndLimits").choose("?PRLIM:STATEFEDERAL", k.kind);
        if (stateOrLocal)
            v.choose("?PRLIM:REPORTTYPE", k.format);
        v.check([&](Window& w) {
             auto on = k.on;
             // The format is left as stored where the kind does not use it.
             if (!stateOrLocal)
                 on["?PRLIM:REFFROM"] = on["?PRLIM:BURDEN"] = on["?PRLIM:INCLUDEADDRESS"] = on["?PRLIM:PRIORYEAR"] = false;
             EXPECT_EQ(switched(w), on);
         }).press("?OK");
        form(other);
        // The stored kind shows that OK went through, not just that the controls switched.
        EXPECT_EQ(clip(row(other)->STATEFEDERAL.view()), k.kind);
    }
}

TEST_F(QuarterForm, ALocalReportRunsByCalendarQuarterAndFormatsStoreTheirOwnCode)
{
    c.add(PRSTATE{.StateID = "CA", .StateName = "California"});
    // Quarter 5 is one of the two choices a local report does not offer, so switching to L has to
    // replace it.
    const ULong id = definition("Month to date", "S", "ABC", 0, [](PRLIMITS& d) {
        d.QUARTER = 5;
        d.StateID = "CA";
    });
    ui.on("UpdateQuarterEndLimits")
        .check([](Window& w) { EXPECT_TRUE(w.control("?PRLIM:W2YEAR").hidden); })
        .choose("?PRLIM:STATEFEDERAL", "L")
        .check([](Window& w) {
            // The switch to L turns 5 into 1. Going back to S keeps the 1 and does not bring the 5
            // back, and that 1 is what OK stores.
            EXPECT_EQ(w.control("?PRLIM:QUARTER").display(), "1");
            EXPECT_FALSE(w.control("?PRLIM:W2YEAR").hidden);
        })
        .choose("?PRLIM:STATEFEDERAL", "S")
        .check([](Window& w) { EXPECT_EQ(w.control("?PRLIM:QUARTER").display(), "1"); })
        .choose("?PRLIM:REPORTTYPE", "4")
        .press("?OK");
    form(id);
    EXPECT_EQ(row(id)->QUARTER, 1);
    EXPECT_EQ(clip(row(id)->REPORTTYPE.view()), "4");

    // Reopening the same row tests a second format code, going from 4 to 5. OK accepts format 5
    // here because the row already holds state CA.
    ui.on("UpdateQuarterEndLimits").choose("?PRLIM:REPORTTYPE", "5").press("?OK");
    form(id);
    EXPECT_EQ(clip(row(id)->REPORTTYPE.view()), "5");
}

TEST_F(QuarterForm, OkRefusesAHealthReportWithoutStateAndARangeWithoutItsEnds)
{
    c.add(PRSTATE{.StateID = "CA", .StateName = "California"});
    // Format 5 without a state: the focus goes to the state, nothing is written, nothing is said.
    const ULong health = definition("Health", "S", "ABC", 0, [](PRLIMITS& d) { d.REPORTTYPE = "5"; });
    std::string focus;
    // The first OK is refused and leaves the form open, which is why the later steps can run. Save
    // and Print is pressed while the state is still empty and must be refused as well, hence the
    // empty calls. Only after CA is typed does the last OK close the form.
    ui.on("UpdateQuarterEndLimits")
        .press("?OK")
        .check([&](Window& w) { focus = w.focus(); })
        .press("?SaveAndPrint")
        .type("?PRLIM:StateID", "CA")
        .press("?OK");
    form(health);
    EXPECT_EQ(focus, "?PRLIM:StateID");
    EXPECT_TRUE(calls.empty());
    EXPECT_EQ(clip(row(health)->StateID.view()), "CA");
    EXPECT_TRUE(ui.messages.empty());

    // Format 1 needs no state.
    const ULong standard = definition("Standard", "S");
    ui.on("UpdateQuarterEndLimits").press("?OK");
    form(standard);
    // OK stamps the modify date, so today's date proves that the definition was accepted and
    // written.
    EXPECT_EQ(row(standard)->MODIFYDATE, c.clock().today());

    // A fiscal period range needs both ends.
    c.add(GLFISCAL{.FiscalPeriod = 7, .Description = "July 2025"});
    const ULong range = definition("Range", "F", "ABC", 0, [](PRLIMITS& d) { d.QUARTER = 6; });
    ui.on("UpdateQuarterEndLimits")
        .type("?PRLIM:FPFROM", "9")                 // not one of the ledger's periods
        .type("?PRLIM:FPFROM", "7")
        .press("?OK")
        .check([&](Window& w) {
            focus = w.focus();
            EXPECT_EQ(w.control("?PRLIM:FPFROM:Description").display(), "July 2025");
        })
        .type("?PRLIM:FPTO", "7")
        .press("?OK");
    ui.expectMessage("Fiscal Period", "The fiscal period must lie between 7 and 7.");
    form(range);
    EXPECT_EQ(focus, "?PRLIM:FPTO");
    EXPECT_EQ(row(range)->FPTO, 7);
}

TEST_F(QuarterForm, LoadDefaultsKeepsTheTitleAndIdAndReplacesTheListsAtOk)
{
    // Forty characters fill the title field completely, so comparing the padded value shows a
    // title that was cut or altered.
    const std::string title(40, 'T');
    // These values differ from the defaults expected below, for example year 2019 against 2024 and
    // format 3 against 1, so a field that was not replaced shows up.
    const ULong id = definition(title, "S", "ABC", 0, [](PRLIMITS& d) {
        d.REPORTTYPE = "3";
        d.SELECTEDEMPLOYEES = 2;
        d.StateID = "CA";
        d.PRINTINACTIVE = 0;
        d.BarColor = 255;
        d.W2YEAR = 2019;
    });
    member(id, "EmployeeID", 7);
    const std::string question = "Are you sure you want to replace the displayed|limits with default limits?";
    ui.on("UpdateQuarterEndLimits").press("?LoadDefaults").press("?OK");
    // The answer 1 agrees to the question, and the replacement goes ahead.
    ui.expectMessage("Confirm Loading Default Limits", question, 1);
    form(id);
    auto r = row(id);
    EXPECT_EQ(r->LimitID, id);
    EXPECT_EQ(r->ReportTitle.padded(), title);
    EXPECT_EQ(clip(r->STATEFEDERAL.view()), "F");
    EXPECT_EQ(clip(r->REPORTTYPE.view()), "1");
    EXPECT_EQ(clip(r->StateID.view()), "");
    EXPECT_EQ(r->SELECTEDEMPLOYEES, 0);
    EXPECT_EQ(r->PRINTINACTIVE, 1);
    EXPECT_EQ(r->BarColor, 14155735);
    EXPECT_EQ(r->REFFROM, 14000);
    EXPECT_EQ(r->QUARTER, 4);
    EXPECT_EQ(r->W2YEAR, 2024);
    // The employee added through member() must be gone too, or the reset definition would still
    // carry its old selection.
    EXPECT_EQ(c.count<LIMLIST>(), 0);
}

TEST_F(QuarterForm, PickersGiveValuesOnlyWhenSomethingWasPicked)
{
    c.add(PRSTATE{.StateID = "CA", .StateName = "California"});
    c.add(PRSTATE{.StateID = "OR", .StateName = "Oregon"});
    c.add(PRLOCAL{.LocalID = "PDX", .StateID = "OR", .LocalName = "Portland"});
    c.add(PRLOCAL{.LocalID = "MULT", .StateID = "OR", .LocalName = "Multnomah"});
    c.add(GLFISCAL{.FiscalPeriod = 4, .Description = "April 2025"});
    employee(30, "Lee", "Ann", "M");
    employee(120, "Diaz", "Bob");
    const ULong id = definition("Local", "L", "ABC", 0, [](PRLIMITS& d) {
        d.StateID = "CA";
        d.SELECTEDEMPLOYEES = 1;
        d.FPFROM = 4;
    });
    // The state goes from CA, through the rejected XX, to OR. The locals build up as "PDX", then
    // "PDX, MULT", and the closed third picker leaves that text alone. Employee 30 is picked for
    // From and copied to To when the focus gets there.
    ui.on("UpdateQuarterEndLimits")
        .press("?PRLIM:StateID:Lookup")             // closed: CA stays
        .type("?PRLIM:StateID", "XX")               // unknown: the picker, OR picked
        .press("?PRLIM:W2Filename:Lookup")
        .press("?PRLIM:W2Filename:Lookup")
        .press("?PRLIM:W2Filename:Lookup")          // closed: the two stay
        .press("?PRLIM:NameFrom:Lookup")
        .focus("?PRLIM:NameTo")                     // an empty To takes the From
        .choose("?PRLIM:STATEFEDERAL", "S")         // the local report has no fiscal periods
        .press("?PRLIM:FPFROM:Lookup")              // closed: 4 stays
        .press("?OK");
    // Scripts for the same window are used in the order they are queued, so they must follow the
    // order of the lookups above: the first state picker is closed and the second one picks OR.
    ui.on("BrowsePRState").press("Close");
    ui.on("BrowsePRState").pick("OR").press("&Select");
    ui.on("BrowsePRLocal").pick("PDX").press("&Select");
    ui.on("BrowsePRLocal").pick("MULT").press("&Select");
    ui.on("BrowsePRLocal").press("Close");
    ui.on("BrowsePREmp").pick("Lee, Ann M.").press("&Select");
    ui.on("BROWSEGLFISCAL").press("Close");
    form(id);
    auto r = row(id);
    EXPECT_EQ(clip(r->StateID.view()), "OR");
    EXPECT_EQ(clip(r->W2Filename.view()), "PDX, MULT");
    // The picker row reads "Lee, Ann M." with a full stop, while the name kept in the definition
    // has none. The number is stored beside the name, and both ends must agree on both.
    EXPECT_EQ(clip(r->NameFrom.view()), "Lee, Ann M");
    EXPECT_EQ(r->EMPLOYEEFROM, 30);
    EXPECT_EQ(clip(r->NameTo.view()), "Lee, Ann M");
    EXPECT_EQ(r->EMPLOYEETO, 30);
    EXPECT_EQ(r->FPFROM, 4);

    // A typed employee number becomes the employee's name; an unknown one clears the end.
    ui.on("UpdateQuarterEndLimits").type("?PRLIM:NameTo", "120").type("?PRLIM:NameFrom", "999").press("?OK");
    form(id);
    r = row(id);
    EXPECT_EQ(clip(r->NameTo.view()), "Diaz, Bob");
    EXPECT_EQ(r->EMPLOYEETO, 120);
    EXPECT_EQ(clip(r->NameFrom.view()), "");
    EXPECT_EQ(r->EMPLOYEEFROM, 0);
}

TEST_F(QuarterForm, SaveAndPrintWritesTheFormsValuesAndHandsTheIdToTheDispatcher)
{
    const ULong id = definition("Federal", "F");
    // The stored kind is F, so a printed local report proves that the value on the form was saved
    // first. The form stays open afterwards, which lets the check read the row before Cancel.
    ui.on("UpdateQuarterEndLimits")
        .choose("?PRLIM:STATEFEDERAL", "L")
        .press("?SaveAndPrint")
        .check([&](Window& w) {
            // A failed ASSERT inside a lambda leaves only the lambda, so the count is asserted
            // again after form(id) before calls[0] is read.
            ASSERT_EQ(calls.size(), 1u);
            EXPECT_EQ(clip(row(id)->STATEFEDERAL.view()), "L");
            EXPECT_EQ(row(id)->MODIFYDATE, Date());     // written without the OK completions
            EXPECT_EQ(w.control("?PRLIM:STATEFEDERAL").display(), "L");
        })
        .press("?Cancel");
    form(id);
    ASSERT_EQ(calls.size(), 1u);
    // The kind selects the procedure and the PDF name, and the definition's id travels as text in
    // the filter.
    EXPECT_EQ(calls[0].procedure, "PRINTLOCALENDOFQUARTER@F");
    EXPECT_EQ(calls[0].filter, std::to_string(id));
    EXPECT_EQ(calls[0].pdf, pdf("Local Quarter End Report.pdf"));
}

TEST_F(QuarterForm, TheExportIsOfferedWhereAnEmployeeWorksInAStateWithAWageFile)
{
    const ULong id = definition("Wage file", "S");
    // An employee in CA alone does not bring up the export. Adding one in MA below does, on the
    // next opening of the same definition.
    c.add(PREMPS{.EmployeeID = 5, .StateID = "CA"});
    ui.on("UpdateQuarterEndLimits").check([](Window& w) { EXPECT_TRUE(w.control("?Export").hidden); }).press("?Cancel");
    form(id);

    c.add(PREMPS{.EmployeeID = 6, .StateID = "MA"});
    ULong exported = 0;
    // The replacement procedure shares the session's PRLIMITS buffer with the form. It reads the
    // id from there, to show which definition was current, and changes Filename there, so OK has
    // to save what the buffer holds on return.
    overrideProcedure(s, "EXPORTSTATEEOQ@F", noArguments([&](Session& x) {
        exported = x.buffer<PRLIMITS>().LimitID;
        x.buffer<PRLIMITS>().Filename = "wages.txt";
    }));
    ui.on("UpdateQuarterEndLimits")
        .check([](Window& w) { EXPECT_TRUE(w.reachable(w.control("?Export"))); })
        .press("?Export")
        .press("?OK");
    form(id);
    EXPECT_EQ(exported, id);
    // What the export window edited is saved with the definition.
    EXPECT_EQ(clip(row(id)->Filename.view()), "wages.txt");
}

// Pay filed in a state with a wage file, by an employee with no state row of it (the posting writes the
// year figures of every state a check was worked in), offers the export too.
TEST_F(QuarterForm, TheExportIsOfferedWherePayWasFiledInAStateWithAWageFile)
{
    const ULong id = definition("Wage file", "S");
    c.add(PREMPS{.EmployeeID = 5, .StateID = "CA"});
    // OK is a state code here, not the button. The CA row alone offers nothing, as the test before
    // shows, so this year row is what makes the export reachable.
    c.add(PRPRIORS{.EmployeeID = 5, .EarningsYear = 2025, .StateID = "OK"});
    ui.on("UpdateQuarterEndLimits").check([](Window& w) { EXPECT_TRUE(w.reachable(w.control("?Export"))); }).press("?Cancel");
    form(id);
}

} // namespace
} // namespace tespr
