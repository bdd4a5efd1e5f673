// The list of quarter-end definitions as a clerk uses it: only the family's rows, a definition added with the
// family's defaults, copies and favourites under the family's names, another clerk's lock, the print with
// its refusal on an empty list and its one-time direct print, one definition alone for the host, the
// federal return keys, and the copy of the state settings each opening takes.
#include <map>

#include "suite/tesdata/MEMLIMIT.h"
#include "suite/tesdata/PRSTATE.h"
#include "tests/reports/quarter_end/QuarterEndDefinitionsFixture.h"

namespace tespr {
namespace {

TEST_F(QuarterDefinitions, AnAddedDefinitionCarriesTheFamilyAndItsDefaults)
{
    c.add(PRLIMITS{.Report = "Earnings Detail", .ReportTitle = "Not ours"});
    const ULong old = definition("Older one");
    ui.on("BrowseQuarterEndLimits")
        .check([](Window& w) {
            EXPECT_EQ(w.caption, "Quarter End Reports");
            ASSERT_EQ(w.control("?Browse:1").rows.size(), 1u);
            EXPECT_EQ(clip(w.control("?Browse:1").rows[0][0].text), "Older one");
        })
        .press("?Insert")
        .press("?Close");
    ui.on("UpdateQuarterEndLimits")
        .check([](Window& w) { EXPECT_EQ(w.caption, "Adding a Quarter End Report  (New)"); })
        .type("?PRLIM:ReportTitle", "First quarter 941 figures")
        .press("?OK");
    browse();

    ASSERT_EQ(c.count<PRLIMITS>(), 3);
    Alias<PRLIMITS> a(s);
    ASSERT_EQ(last(a, PRLIM::KEYLIMITID), err::None);    // the row added last
    ASSERT_GT(a.LimitID, old);
    EXPECT_EQ(clip(a.ReportTitle.view()), "First quarter 941 figures");
    EXPECT_EQ(clip(a.Report.view()), "Quarter End");
    EXPECT_EQ(clip(a.USERID.view()), "ABC");
    EXPECT_EQ(a.MODIFYDATE, c.clock().today());
    EXPECT_EQ(clip(a.STATEFEDERAL.view()), "F");
    EXPECT_EQ(clip(a.REPORTTYPE.view()), "1");
    EXPECT_EQ(a.PRINTINACTIVE, 1);
    EXPECT_EQ(clip(a.PRINTORDER.view()), "N");
    EXPECT_EQ(clip(a.ORIENTATION.view()), "P");
    EXPECT_EQ(a.NONTAXDEDUCTIONS, 12);
    EXPECT_EQ(a.BarColor, 14155735);
    EXPECT_EQ(a.REFFROM, 14000);
    // Made on 15 January 2025: the quarter that ended last, the fourth of 2024.
    EXPECT_EQ(a.QUARTER, 4);
    EXPECT_EQ(a.W2YEAR, 2024);
}

TEST(QuarterEndDefaults, ANewDefinitionReportsTheQuarterThatEndedLast)
{
    struct Case {
        int month, day, year, quarter;
    };
    for (const Case& k : {Case{1, 1, 2024, 4}, Case{2, 14, 2024, 4}, Case{3, 31, 2024, 4}, Case{4, 1, 2025, 1},
                          Case{6, 30, 2025, 1}, Case{7, 1, 2025, 2}, Case{9, 30, 2025, 2}, Case{10, 1, 2025, 3},
                          Case{12, 31, 2025, 3}}) {
        SCOPED_TRACE(std::to_string(k.month) + "/" + std::to_string(k.day));
        const QuarterOfYear q = lastEndedQuarter(Date::fromYmd(2025, k.month, k.day));
        EXPECT_EQ(q.year, k.year);
        EXPECT_EQ(q.quarter, k.quarter);
    }
}

TEST_F(QuarterDefinitions, ACopyTakesTheListsAndAFavouriteTheFamilysName)
{
    const std::string title = "Forty characters of title for the quarter";     // 41: the field keeps 40
    const ULong id = definition(title);
    member(id, "EmployeeID", 7);
    member(id, "PREmpUD", 3);
    const ULong bare = definition("Without lists", "S");
    ui.on("BrowseQuarterEndLimits")
        .pick(title.substr(0, 40))
        .press("?Duplicate")
        .pick("Without lists")
        .press("?Duplicate")
        .pick("Without lists")
        .press("?Memorize")
        .press("?Memorize")
        .press("?Close");
    ui.expectMessage("Report Added", "This report has now been added to your Favorite Report list");
    ui.expectMessage("Report Already Added", "This report has already been added to your Favorite Report list.");
    browse();

    std::vector<PRLIMITS> copies;
    Alias<PRLIMITS> a(s);
    setStored(On<PRLIMITS>(a));
    while (next(a) == err::None)
        if (a.LimitID != id && a.LimitID != bare)
            copies.push_back(a);
    ASSERT_EQ(copies.size(), 2u);
    EXPECT_EQ(clip(copies[0].ReportTitle.view()), "Copy of " + title.substr(0, 32));
    EXPECT_EQ(clip(copies[0].Report.view()), "Quarter End");
    EXPECT_EQ(clip(copies[1].STATEFEDERAL.view()), "S");
    std::map<ULong, int> members;
    Alias<LIMLIST> m(s);
    setStored(On<LIMLIST>(m));
    while (next(m) == err::None)
        ++members[m.LimitID];
    EXPECT_EQ(members, (std::map<ULong, int>{{id, 2}, {copies[0].LimitID, 2}}));

    ASSERT_EQ(c.count<MEMLIMIT>(), 1);
    Alias<MEMLIMIT> fav(s);
    setStored(On<MEMLIMIT>(fav));
    ASSERT_EQ(next(fav), err::None);
    EXPECT_EQ(clip(fav.ReportName.view()), "P/R End of Quarter Report");
    EXPECT_EQ(fav.LimitID, bare);
}

TEST_F(QuarterDefinitions, AnotherClerksLockHoldsWhileTheOwnerIsAUser)
{
    const ULong id = definition("Locked by XYZ", "F", "XYZ", 1);
    const std::string stored = toImage(*row(id));
    ui.on("BrowseQuarterEndLimits").press("?Change").press("?Delete").press("?Close");
    ui.on("UpdateQuarterEndLimits")
        .check([](Window& w) {
            for (const char* off : {"?PRLIM:ReportTitle", "?PRLIM:STATEFEDERAL", "?PRLIM:QUARTER", "?LoadDefaults",
                                    "?PRLIM:SELECTEDEMPLOYEES", "?PRLIM:W2YEAR"})
                EXPECT_FALSE(w.reachable(w.control(off))) << off;
        })
        .press("?OK");
    ui.expectMessage("Report Cannot Be Deleted", "This report is locked and can only be modified or deleted by user XYZ.");
    browse();
    EXPECT_EQ(toImage(*row(id)), stored);

    // Its owner gone, anyone may delete it.
    Alias<USERFILE> u(s);
    u.USERID = "XYZ";
    ASSERT_EQ(get(u, USR::KEYUSERID), err::None);
    ASSERT_EQ(del(u), err::None);
    ui.on("BrowseQuarterEndLimits").press("?Delete").press("?Close");
    ui.expectMessage("Confirm Delete", "Are you sure you want to delete the highlighted record?", 1);
    browse();
    EXPECT_FALSE(row(id));
}

TEST_F(QuarterDefinitions, PrintRefusesAnEmptyListAndPrintsStraightToThePrinterOnce)
{
    ui.on("BrowseQuarterEndLimits").press("?Print").press("?Close");
    ui.expectMessage("No Report Format Selected",
                     "This report cannot be printed without first creating |a 'Report Format' with the desired "
                     "report limits.|Press the Insert button to create a report format.");
    browse();
    EXPECT_TRUE(calls.empty());

    const ULong id = definition("Local", "L");
    ui.on("BrowseQuarterEndLimits").click("?Print", Key::MouseRight).press("?Print").press("?Close");
    ui.answerPopup(2);
    browse();
    ASSERT_EQ(calls.size(), 2u);
    for (const auto& call : calls) {
        EXPECT_EQ(call.procedure, "PRINTLOCALENDOFQUARTER@F");
        EXPECT_EQ(call.filter, std::to_string(id));
    }
    EXPECT_EQ(calls[0].preview, 0);
    EXPECT_EQ(calls[1].preview, 1);
    EXPECT_EQ(definitionPrinting(s).PRINTPREVIEW, 1);
}

TEST_F(QuarterDefinitions, TheFutaOverLimitListOpensAfterAPrintThatLeftEntries)
{
    // The list itself opens after each print that left entries, showing them.
    std::vector<std::size_t> shown;
    for (int i = 0; i < 2; ++i)
        ui.on("AdjustFUTA")
            .check([&](Window& w) { shown.push_back(w.control("?List").rows.size()); })
            .press("?Close");
    definition("Federal");
    auto leaving = [this](std::size_t entries) {
        during = [entries](Session& x) {
            quarterEndSession(x).futaOverLimit.assign(entries, FutaOverLimitEntry{.employeeId = 7, .overLimit = 120});
        };
    };
    leaving(0);
    ui.on("BrowseQuarterEndLimits")
        .press("?Print")
        .call([&] { leaving(2); })
        .press("?Print")
        .press("?Change")
        .press("?Close");
    ui.on("UpdateQuarterEndLimits").call([&] { leaving(1); }).press("?SaveAndPrint").press("?Cancel");
    browse();
    EXPECT_EQ(calls.size(), 3u);
    EXPECT_EQ(shown, (std::vector<std::size_t>{2, 1}));
}

// A new definition saved and printed by "Save and Print" stands when the clerk then presses Cancel: Cancel
// undoes only the change made after it.
TEST_F(QuarterDefinitions, ANewDefinitionSavedAndPrintedStandsAfterCancel)
{
    ui.on("BrowseQuarterEndLimits").press("?Insert").press("?Close");
    ui.on("UpdateQuarterEndLimits")
        .type("?PRLIM:ReportTitle", "Printed at once")
        .press("?SaveAndPrint")
        .type("?PRLIM:ReportTitle", "Typed after")
        .press("?Cancel");
    browse();
    ASSERT_EQ(calls.size(), 1u);
    ASSERT_EQ(c.count<PRLIMITS>(), 1);
    Alias<PRLIMITS> a(s);
    ASSERT_EQ(last(a, PRLIM::KEYLIMITID), err::None);
    EXPECT_EQ(clip(a.ReportTitle.view()), "Printed at once");
    EXPECT_EQ(clip(a.Report.view()), "Quarter End");
    EXPECT_EQ(calls[0].filter, std::to_string(a.LimitID));
}

TEST_F(QuarterDefinitions, TheHostMayShowOneDefinitionAlone)
{
    definition("Other");
    const ULong id = definition("The one");
    s.GLOBALREPORTLIMIT = std::to_string(id);
    ui.on("BrowseQuarterEndLimits")
        .check([](Window& w) {
            ASSERT_EQ(w.control("?Browse:1").rows.size(), 1u);
            EXPECT_EQ(clip(w.control("?Browse:1").rows[0][0].text), "The one");
            for (const char* gone : {"?Insert", "?Delete", "?Memorize"})
                EXPECT_TRUE(w.control(gone).hidden) << gone;
        })
        .press("?Close");
    browse();
}

TEST_F(QuarterDefinitions, TheFederalReturnKeysOpenTheirWindows)
{
    definition("Any");
    for (const char* r : {"UPDATE941LIMITS@F", "PRINT940@F", "PRINT940EZ@F"})
        standIn(r);
    ui.on("BrowseQuarterEndLimits")
        .key(Key::F5, {.shift = true})
        .key(Key::F8, {.shift = true})
        .key(Key::F12, {.shift = true})
        .press("?Close");
    browse();
    ASSERT_EQ(calls.size(), 3u);
    EXPECT_EQ(calls[0].procedure, "UPDATE941LIMITS@F");
    EXPECT_EQ(calls[1].procedure, "PRINT940@F");
    EXPECT_EQ(calls[2].procedure, "PRINT940EZ@F");
}

TEST_F(QuarterDefinitions, EachOpeningOfTheListTakesTheStateSettingsAgain)
{
    c.add(PRSTATE{.StateID = "CA", .StateName = "California"});
    ui.on("BrowseQuarterEndLimits").press("?Close");
    browse();
    c.add(PRSTATE{.StateID = "OR", .StateName = "Oregon"});
    EXPECT_EQ(quarterEndDefinitions(s).StateSettingsSnapshot.size(), 1u);
    ui.on("BrowseQuarterEndLimits").press("?Close");
    browse();
    const auto& snapshot = quarterEndDefinitions(s).StateSettingsSnapshot;
    ASSERT_EQ(snapshot.size(), 2u);
    EXPECT_EQ(clip(snapshot[1].StateName.view()), "Oregon");
}

} // namespace
} // namespace tespr
