// The railroad definitions: a new one's defaults, the Form G-440 group by report type, a DC-1
// without its quarter refused by OK, Save and Print and the list's Print alike, and the dispatch by report
// type with the sheet's marks set between a Board form and its sheet; a CT-1 opens its setup.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/definitions/Definitions.h"
#include "core/library/Library.h"
#include "platform/data/Records.h"
#include "platform/runtime/Strings.h"
#include "platform/session/Session.h"
#include "platform/session/testing/TestCompany.h"
#include "platform/window/ScriptUi.h"
#include "reports/railroad/CT1Figures.h"
#include "reports/railroad/Railroad.h"
#include "reports/railroad/RailroadDefinitions.h"
#include "suite/tesdata/PRLIMITS.h"
#include "suite/tesdata/SYSTEMS.h"

namespace tespr {
namespace rrdefinitions {

// Scripts the railroad definition windows against a small test company and checks both the rows
// they store and the form procedures they run. Each test queues window actions and expected
// messages on the scripted UI, opens the window, calls ui.done(), then reads the definitions back
// through stored() or compares the log in calls. The constructor wraps the four Board forms and
// their sheet in spies that write that log, so an empty log means that none of them ran. Scripts
// must be queued before the window is opened, because the call returns only once its script has
// closed it.
struct RailroadDefinitions : ::testing::Test {
    TestCompany c;
    Session& s = c.session();
    ScriptUi ui;
    std::vector<std::string> calls;   // the form procedures run, with the sheet's marks at each

    RailroadDefinitions()
    {
        // The fixture is built anew for each test, but a function-local static is initialized once
        // per process, so the exports are registered a single time however many tests run.
        static const bool registered = (registerExports(), true);
        (void)registered;
        s.setUi(ui);
        s.USERID = "DEM";
        // The fixed day gives the defaults tests known values: year 2025 and starting date March
        // 14, 2025.
        c.clock().set(Date::fromYmd(2025, 3, 14));
        c.add(SYSTEMS{});
        for (const char* p : {"PRINTFORMBA11@F", "PRINTFORMBA3@F", "PRINTFORMBA6A@F", "PRINTFORMDC1@F",
                              "PRINTFORMG440@F"})
            spyProcedure(s, p, [this, p](Session& x) {
                std::string marks;
                // One character per box keeps the positions readable: an empty box becomes a dot,
                // so marks in the first two of ten boxes give "XX........".
                for (auto& b : specSheetMarks(x).box)
                    marks += b.empty() ? "." : b;
                // The entry is logged as the procedure starts, so it shows the marks and report
                // filter that the dispatch had left by that moment.
                calls.push_back(std::string(p) + " " + marks + " " + clip(x.REPORTFILTER));
                // The real form runs: Form G-440 and DC-1 print the employer's data to their previews; this
                // company holds no employees for the other Board forms.
                const std::string_view form = p;
                // The answer or message is queued here, just before the form needs it, so a form
                // that never runs leaves no expectation behind.
                if (form == "PRINTFORMG440@F" || form == "PRINTFORMDC1@F")
                    ui.answerPreview(false);
                else if (form == "PRINTFORMBA11@F")
                    ui.expectMessage("Nothing to Print...", "No employees were found with a SSN ending in '30'");
                else
                    ui.expectMessage("Nothing to Print...", "Your Limits have excluded the one record!");
            });
    }
    // Returns the row count as the new row's LimitID. That holds while ids are numbered from 1 in
    // the order added and no definition is deleted, so the third call gives 3.
    ULong definition(const char* type, std::uint8_t quarter = 0, const char* title = "Board report")
    {
        PRLIMITS d{.USERID = "DEM", .Report = kRailroadFamily, .ReportTitle = title};
        d.REPORTTYPE = type;
        d.QUARTER = quarter;
        // Deliberately not the clock's year, so a test can tell a value kept from the definition
        // (2024) from a default taken from today (2025).
        d.W2YEAR = 2024;
        d.NameFrom = "Pat Lane";
        d.NameTo = "Payroll Manager";
        c.add(d);
        return static_cast<ULong>(c.count<PRLIMITS>());
    }
    std::vector<PRLIMITS> stored()
    {
        std::vector<PRLIMITS> out;
        Alias<PRLIMITS> d(s);
        setStored(On<PRLIMITS>(d));
        while (next(d) == err::None)
            out.push_back(d);
        return out;
    }
};

TEST_F(RailroadDefinitions, ANewDefinitionIsAnAnnualBa11OfThisYearAndTheSheetGroupFollowsTheType)
{
    ui.on("BrowseRRLimits").press("?Insert").press("?Close");
    ui.on("UpdateRRLimits")
        .check([](Window& w) {
            EXPECT_EQ(w.caption, "Adding a Railroad Report  (New)");
            EXPECT_FALSE(w.control("?G440Group").disabled);
        })
        .type("?PRLIM:ReportTitle", "Gross earnings")
        .choose("?PRLIM:REPORTTYPE", "CT1")
        .check([](Window& w) { EXPECT_TRUE(w.control("?G440Group").disabled); })
        .choose("?PRLIM:REPORTTYPE", "BA3")
        .check([](Window& w) { EXPECT_FALSE(w.control("?G440Group").disabled); })
        .choose("?PRLIM:REPORTTYPE", "BA1")
        .press("?OK");
    BrowseRRLimits(s);
    ui.done();
    // The type passes through CT1 and BA3 before ending on BA1, so the stored row shows the last
    // choice, while the year, date and label format were never entered and come from the defaults.
    const auto rows = stored();
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(clip(rows[0].Report.view()), "Railroad");
    EXPECT_EQ(clip(rows[0].REPORTTYPE.view()), "BA1");
    EXPECT_EQ(clip(rows[0].LABELFORMAT.view()), "Annual");
    EXPECT_EQ(rows[0].W2YEAR, 2025);
    EXPECT_EQ(rows[0].DATEFROM, Date::fromYmd(2025, 3, 14));
    EXPECT_EQ(clip(rows[0].USERID.view()), "DEM");
}

TEST_F(RailroadDefinitions, LoadDefaultsGivesTheNewDefinitionsTypeYearAndDateAndKeepsTheTitle)
{
    // Starts from a type, quarter, year and signer that all differ from the defaults, so each
    // field the button replaces shows a change.
    const ULong id = definition("DC1", 3, "Second quarter");
    ui.expectMessage("Confirm Loading Default Limits",
                     "Are you sure you want to replace the displayed|limits with default limits?");
    ui.on("BrowseRRLimits").pick("Second quarter").press("?Change").press("?Close");
    ui.on("UpdateRRLimits").press("?LoadDefaults").press("?OK");
    BrowseRRLimits(s);
    ui.done();
    const PRLIMITS d = stored()[0];
    // The same id shows that the defaults were written into the existing row.
    EXPECT_EQ(d.LimitID, id);
    EXPECT_EQ(clip(d.ReportTitle.view()), "Second quarter");
    EXPECT_EQ(clip(d.REPORTTYPE.view()), "BA1");
    EXPECT_EQ(clip(d.LABELFORMAT.view()), "Annual");
    EXPECT_EQ(d.QUARTER, 0);
    EXPECT_EQ(clip(d.NameFrom.view()), "");
    EXPECT_EQ(d.W2YEAR, 2025);
    EXPECT_EQ(d.DATEFROM, Date::fromYmd(2025, 3, 14));
}

TEST_F(RailroadDefinitions, ADc1WithoutItsQuarterIsNeitherKeptNorPrinted)
{
    const ULong id = definition("BA1");
    // OK stays on the quarter without a message; Save and Print writes and prints nothing.
    ui.on("BrowseRRLimits").pick("Board report").press("?Change").press("?Close");
    // The script reaches Cancel only if the window stays open after both OK and Save and Print;
    // cancelling then leaves the stored type at BA1.
    ui.on("UpdateRRLimits")
        .choose("?PRLIM:REPORTTYPE", "DC1")
        .press("?OK")
        .expectFocus("?PRLIM:QUARTER")
        .press("?SaveAndPrint")
        .press("?Cancel");
    BrowseRRLimits(s);
    ui.done();
    EXPECT_EQ(clip(stored()[0].REPORTTYPE.view()), "BA1");
    EXPECT_TRUE(calls.empty());

    // A DC-1 stored without a quarter (an earlier release kept them) is refused by the list's Print.
    Alias<PRLIMITS> d(s);
    // The key field is set first, the get loads the whole row by it, and only then is the type
    // changed, so the put rewrites that row without passing through the window's own check.
    d.LimitID = id;
    ASSERT_EQ(get(d, PRLIM::KEYLIMITID), err::None);
    d.REPORTTYPE = "DC1";
    ASSERT_EQ(put(d), err::None);
    ui.on("BrowseRRLimits").pick("Board report").press("?Print").press("?Close");
    ui.expectMessage("Railroad Reports", "Choose the quarter of the DC-1 report before printing it.");
    BrowseRRLimits(s);
    ui.done();
    EXPECT_TRUE(calls.empty());
}

TEST_F(RailroadDefinitions, EachTypePrintsItsFormAndEachBoardFormItsSheetWithItsOwnMarks)
{
    const ULong ba3 = definition("BA3", 0, "A annual");
    const ULong ba6 = definition("BA6", 0, "B address");
    const ULong ba1 = definition("BA1", 0, "C gross");
    const ULong dc1 = definition("DC1", 2, "D quarterly");
    // A type the dispatch does not know adds nothing to the log, which ends with the DC-1.
    definition("XX", 0, "E unknown");
    ui.on("BrowseRRLimits")
        .pick("A annual").press("?Print")
        .pick("B address").press("?Print")
        .pick("C gross").press("?Print")
        .pick("D quarterly").press("?Print")
        .pick("E unknown").press("?Print")
        .press("?Close");
    BrowseRRLimits(s);
    ui.done();
    auto id = [](ULong n) { return std::to_string(n); };
    // Marks change only between a Board form and its sheet. BA-3 starts with none and its sheet
    // gets the first two; BA-6a still sees those two, and its sheet has the tenth alone. DC-1 runs
    // with the ninth left by the BA-11 sheet and has no sheet of its own. The number at the end is
    // the chosen definition's id, taken from the report filter.
    EXPECT_EQ(calls, (std::vector<std::string>{
                         "PRINTFORMBA3@F .......... " + id(ba3),
                         "PRINTFORMG440@F XX........ " + id(ba3),
                         "PRINTFORMBA6A@F XX........ " + id(ba6),
                         "PRINTFORMG440@F .........X " + id(ba6),
                         "PRINTFORMBA11@F .........X " + id(ba1),
                         "PRINTFORMG440@F ........X. " + id(ba1),
                         "PRINTFORMDC1@F ........X. " + id(dc1),
                     }));
    EXPECT_EQ(definitionPrinting(s).PRINTPREVIEW, 1);
}

TEST_F(RailroadDefinitions, ACt1OpensItsSetupOnTheDefinitionsYearAndSigner)
{
    definition("CT1", 0, "Annual return");
    ui.on("BrowseRRLimits").pick("Annual return").press("?Print").press("?Close");
    ui.on("UpdateCT1Limits")
        .check([](Window& w) {
            EXPECT_EQ(w.caption, "CT-1 Form Setup");
            // 2024 is the definition's year; the clock's would be 2025.
            EXPECT_EQ(trim(w.control("?MODYEAR").value.get()), "2024");
            EXPECT_EQ(trim(w.control("?MODCT1NAME").value.get()), "Pat Lane");
            EXPECT_EQ(trim(w.control("?MODCT1TITLE").value.get()), "Payroll Manager");
            // A semiweekly depositor: the day tabs, not the months.
            EXPECT_TRUE(w.control("?TABMONTH").hidden);
            EXPECT_FALSE(w.control("?TABDAY1").hidden);
        })
        .choose("?Sheet1", "Line Items")
        .choose("?MODCT1LINE14TYPE", "M")
        .check([](Window& w) {
            EXPECT_FALSE(w.control("?TABMONTH").hidden);
            EXPECT_TRUE(w.control("?TABDAY2").hidden);
        })
        .press("?CLOSE");
    BrowseRRLimits(s);
    ui.done();
    // Printing a CT-1 definition opens the setup window and runs neither a Board form nor the
    // sheet.
    EXPECT_TRUE(calls.empty());
}

TEST_F(RailroadDefinitions, TheHostsLiabilityEditorChangesTheSessionsAmount)
{
    // The editor is called by name without arguments, so the month and amount travel through this
    // session slot in both directions. The reference is held across the call to read the edited
    // amount back.
    auto& kept = s.slot<CT1Kept>();
    kept.dayMonth = "March";
    kept.taxAmount = Decimal("5.00");
    ui.on("EditDailyTaxCT1")
        .check([](Window& w) {
            EXPECT_EQ(w.caption, "Edit Tax Liability");
            EXPECT_EQ(trim(w.control("?MODDAYMONTH").display()), "March");
        })
        .type("?MODTAXAMOUNT", "7.25")
        .press("?OK");
    callProcedure(s, "EDITDAILYTAXCT1@F");
    ui.done();
    EXPECT_EQ(kept.taxAmount, Decimal("7.25"));
}

} // namespace rrdefinitions
} // namespace tespr
