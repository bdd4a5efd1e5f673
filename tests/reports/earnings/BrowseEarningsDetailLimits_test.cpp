// The list of earnings definitions as a clerk uses it: a definition added and changed through the form with
// the family's defaults, a Cancel that leaves nothing, another clerk's locked definition printed but never
// written, "Save and &Print" handing the id to the report, "Load Defaults" and the full-height opening.
#include "tests/reports/earnings/EarningsDefinitionsFixture.h"

namespace tespr {
namespace {

TEST_F(EarningsDefinitions, AddedDefinitionsCarryTheFamilyAndItsDefaultsAndCancelLeavesNothing)
{
    ui.on("BrowseEarningsDetailLimits").press("?Insert").press("?Insert").press("?Close");
    ui.on("UpdateEarningsDetailLimits")
        .check([](Window& w) { EXPECT_EQ(w.caption, "Adding an Earnings Detail Report  (New)"); })
        .type("?PRLIM:ReportTitle", "Weekly crew")
        .press("?OK");
    ui.on("UpdateEarningsDetailLimits").type("?PRLIM:ReportTitle", "Given up").press("?Cancel");
    browse();

    ASSERT_EQ(c.count<PRLIMITS>(), 1);
    Alias<PRLIMITS> a(s);
    setStored(On<PRLIMITS>(a));
    ASSERT_EQ(next(a), err::None);
    EXPECT_EQ(clip(a.ReportTitle.view()), "Weekly crew");
    EXPECT_EQ(clip(a.Report.view()), "Earnings Detail");
    EXPECT_EQ(clip(a.USERID.view()), "ABC");
    EXPECT_EQ(a.MODIFYDATE, c.clock().today());
    for (Byte on : {a.PAIDEARNINGS, a.UNPAIDEARNINGS, a.SKIPNOEARNINGS, a.PRINTINACTIVE, a.WCREPORTTYPE})
        EXPECT_EQ(on, 1);
    EXPECT_EQ(clip(a.PRINTORDER.view()), "A");
    EXPECT_EQ(clip(a.LABELFORMAT.view()), "D");
    EXPECT_EQ(clip(a.ORIENTATION.view()), "P");
    // A detail definition keeps no classification: the "All" of a new one is cleared at OK.
    EXPECT_EQ(clip(a.W2Filename.view()), "");

    const ULong id = a.LimitID;
    ui.on("BrowseEarningsDetailLimits").press("?Change").press("?Close");
    ui.on("UpdateEarningsDetailLimits")
        .check([](Window& w) { EXPECT_EQ(w.caption, "Changing an Earnings Detail Report  (Weekly crew)"); })
        .choose("?PRLIM:LABELFORMAT", "S")
        .press("?OK");
    browse();
    EXPECT_EQ(clip(row(id)->LABELFORMAT.view()), "S");
    EXPECT_EQ(s.GLOBALRESPONSE, RequestCancelled);   // Close answers "cancelled"
}

TEST_F(EarningsDefinitions, AnotherClerksLockedDefinitionIsPrintedButNeverWritten)
{
    const ULong id = definition("Crew of XYZ", "A", "XYZ", 1);
    member(id, "EmployeeID", 7);
    const std::string stored = toImage(*row(id));
    ui.on("BrowseEarningsDetailLimits").press("?Change").press("?Delete").press("?Close");
    ui.on("UpdateEarningsDetailLimits")
        .check([](Window& w) {
            for (const char* off : {"?PRLIM:ReportTitle", "?PRLIM:LOCKED", "?LoadDefaults", "?PRLIM:LABELFORMAT",
                                    "?PRLIM:SELECTEDEMPLOYEES", "?PRLIM:PRINTORDER"})
                EXPECT_FALSE(w.reachable(w.control(off))) << off;
            EXPECT_TRUE(w.reachable(w.control("?SaveAndPrint")));
        })
        .press("?SaveAndPrint")
        .press("?OK");
    ui.expectMessage("Report Cannot Be Deleted", "This report is locked and can only be modified or deleted by user XYZ.");
    browse();

    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].report, "PRINTTRANSDISTRIBUTION@F");
    EXPECT_EQ(calls[0].id, id);
    EXPECT_EQ(toImage(*row(id)), stored);
    EXPECT_EQ(c.count<LIMLIST>(), 1);
}

TEST_F(EarningsDefinitions, SaveAndPrintWritesTheFormsValuesAndHandsTheIdToTheReport)
{
    const ULong id = definition("Summary by class", "D");
    ui.on("UpdateEarningsDetailLimits")
        .choose("?PRLIM:LABELFORMAT", "A")
        .press("?SaveAndPrint")
        .check([&](Window&) {
            ASSERT_EQ(calls.size(), 1u);
            EXPECT_EQ(clip(row(id)->LABELFORMAT.view()), "A");
            EXPECT_EQ(row(id)->MODIFYDATE, Date());   // written without the OK completions
        })
        .press("?Cancel");
    form(id);
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].report, "PRINTTRANSDISTRIBUTION@F");
    EXPECT_EQ(calls[0].id, id);
    EXPECT_EQ(calls[0].pdf, pdf());
    EXPECT_EQ(calls[0].emailMe, 0);
    EXPECT_EQ(definitionPrinting(s).PRINTPREVIEW, 1);
}

TEST_F(EarningsDefinitions, LoadDefaultsReplacesTheLimitsAndTheListsOnlyAtOk)
{
    const ULong id = definition("Crew list", "A");
    change(id, [](PRLIMITS& d) {
        d.SELECTEDEMPLOYEES = 2;
        d.PRINTINACTIVE = 0;
        d.SELECTEDDATES = 1;
        d.DATEFROM = Date::fromYmd(2025, 1, 1);
    });
    member(id, "EmployeeID", 101);
    member(id, "JobID", 0);
    const std::string question = "Are you sure you want to replace the displayed|limits with default limits?";

    ui.on("UpdateEarningsDetailLimits").press("?LoadDefaults").press("?Cancel");
    ui.expectMessage("Confirm Loading Default Limits", question, 1);
    form(id);
    EXPECT_EQ(c.count<LIMLIST>(), 2);
    EXPECT_EQ(row(id)->SELECTEDEMPLOYEES, 2);

    ui.on("UpdateEarningsDetailLimits")
        .press("?LoadDefaults")
        .check([](Window& w) {
            // The detail format is back, with its groups.
            EXPECT_FALSE(w.control("?DataGroup").hidden);
            EXPECT_TRUE(w.control("?ReportSettingsGroup").hidden);
            EXPECT_EQ(w.control("?PRLIM:ReportTitle").display(), "Crew list");
        })
        .press("?OK");
    ui.expectMessage("Confirm Loading Default Limits", question, 1);
    form(id);
    EXPECT_EQ(c.count<LIMLIST>(), 0);
    auto r = row(id);
    EXPECT_EQ(r->LimitID, id);
    EXPECT_EQ(clip(r->ReportTitle.view()), "Crew list");
    EXPECT_EQ(clip(r->LABELFORMAT.view()), "D");
    EXPECT_EQ(r->SELECTEDEMPLOYEES, 0);
    EXPECT_EQ(r->SELECTEDDATES, 0);
    EXPECT_EQ(r->PRINTINACTIVE, 1);
    EXPECT_EQ(r->SKIPNOEARNINGS, 1);
}

TEST_F(EarningsDefinitions, TheListOpensAtFullHeightOnlyOverSixteenDefinitions)
{
    s.OPENMAX = 1;
    s.MAXHEIGHT = 412;
    // Another family's rows do not count.
    c.add(PRLIMITS{.Report = "Deduction Report", .ReportTitle = "Not ours"});
    int made = 0;
    for (int rows : {16, 17}) {
        SCOPED_TRACE(rows);
        for (; made < rows; ++made)
            definition("Definition " + std::to_string(made));
        int height = -1;
        ui.on("BrowseEarningsDetailLimits").check([&](Window& w) { height = w.at.height; }).press("?Close");
        browse();
        EXPECT_EQ(height == 412, rows == 17);
    }
}

} // namespace
} // namespace tespr
