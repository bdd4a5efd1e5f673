// The five lists of saved union and time-off definitions: each shows its family and prints through its
// family's procedure; a copy takes "Copy of", the clerk, today and copies of every list row; two clerks
// duplicating one definition at once get a copy each with its own rows; a delete takes the definition's
// list rows and favourites with it in one transaction; Duplicate, Favourites and Print on an empty list;
// favourites once per clerk; another clerk's lock.
#include <gtest/gtest.h>

#include <barrier>
#include <thread>

#include "core/library/Library.h"
#include "platform/data/File.h"
#include "platform/session/Session.h"
#include "suite/tesdata/USERFILE.h"
#include "tests/reports/unions/UnionFixture.h"

namespace tespr::uniontests {
namespace {

struct ListCase {
    UnionFamily family;
    void (*browse)(Session&);
    const char* procedure;
    const char* caption;
    const char* print;
    const char* favourite;
};
const ListCase kLists[] = {
    {UnionFamily::MonthEnd, BrowsePRUnionReportLimits, "BrowsePRUnionReportLimits", "Month-End Union Report",
     "PRINTPRUNIONSERVER@F", "P/R Month End Union Report"},
    {UnionFamily::Weekly, BrowsePRWeeklyUnionReportLimits, "BrowsePRWeeklyUnionReportLimits", "Weekly Union Report",
     "PRINTPRWEEKLYUNIONSUMMARY@F", "P/R Weekly Union Report"},
    {UnionFamily::TransactionList, BrowsePRUnTransListLimits, "BrowsePRUnTransListLimits", "Union Transaction Listing",
     "PRINTPRUNTRAN@F", "P/R Union Transaction Listing"},
    {UnionFamily::FringeListing, BrowseFringeBenefitListingLimits, "BrowseFringeBenefitListingLimits",
     "Fringe Benefit Listings", "PRINTPRFRINGE@F", "P/R Fringe Benefit Listing"},
    {UnionFamily::TimeOff, BrowseVacationReportLimits, "BrowseVacationReportLimits", "Time Off Report",
     "PRINTVACATIONREPORT@F", "P/R Vacation Report"},
};

struct DefinitionLists : ::testing::Test, UnionCompany {
    std::vector<std::string> printed;   // procedure and REPORTFILTER of each print
    DefinitionLists()
    {
        for (const ListCase& k : kLists)
            overrideProcedure(s, k.print, noArguments([this, name = std::string(k.print)](Session& x) {
                                  printed.push_back(name + " " + x.REPORTFILTER);
                                  EXPECT_EQ(definitionPrinting(x).PRINTPREVIEW, 1);
                              }));
    }
    void browse(const ListCase& k)
    {
        s.GLOBALREQUEST = 0;
        s.GLOBALREPORTLIMIT = "";
        k.browse(s);
        ui.done();
    }
};

TEST_F(DefinitionLists, EachListShowsItsFamilyAndPrintsThroughItsProcedure)
{
    for (const ListCase& k : kLists)
        definition(k.family, std::string("Of ") + k.caption);
    for (const ListCase& k : kLists) {
        SCOPED_TRACE(k.procedure);
        printed.clear();
        const ULong id = familyDefinitions(k.family).front();
        ui.on(k.procedure)
            .check([&](Window& w) {
                EXPECT_EQ(w.caption, k.caption);
                ASSERT_EQ(w.control("?Browse:1").rows.size(), 1u);
                EXPECT_EQ(clip(w.control("?Browse:1").rows[0][0].text), std::string("Of ") + k.caption);
            })
            .press("?PRINT")
            .press("?MEMORIZE")
            .press("?Close");
        ui.expectMessage("Report Added", "This report has now been added to your Favorite Report list");
        browse(k);
        EXPECT_EQ(printed, std::vector<std::string>{std::string(k.print) + " " + std::to_string(id)});
        bool named = false;
        for (auto& m : walk<MEMLIMIT>(s, ML::KEYLIMIT))
            named |= m.LimitID == id && clip(m.ReportName.view()) == k.favourite;
        EXPECT_TRUE(named) << k.favourite;
    }
}

// Duplicate, favourites and print do nothing to an empty list but print's notice.
TEST_F(DefinitionLists, AnEmptyListDuplicatesAndRemembersNothing)
{
    const auto definitions = c.count<PRLIMITS>(), members = c.count<LIMLIST>(), favourites = c.count<MEMLIMIT>();
    // A definition of another family in the buffer, as another window may have left it.
    s.buffer<PRLIMITS>() = *row(definition(UnionFamily::Weekly, "Weekly one"));
    ui.on("BrowsePRUnionReportLimits").press("?DUPLICATE").press("?MEMORIZE").press("?PRINT").press("?Close");
    ui.expectMessage("No Report Format Selected",
                     "This report cannot be printed without first creating |a 'Report Format' with the desired "
                     "report limits.|Press the Insert button to create a report format.");
    browse(kLists[0]);
    EXPECT_EQ(c.count<PRLIMITS>(), definitions + 1);
    EXPECT_EQ(c.count<LIMLIST>(), members);
    EXPECT_EQ(c.count<MEMLIMIT>(), favourites);
    EXPECT_TRUE(printed.empty());
}

TEST_F(DefinitionLists, ACopyIsTheClerksUnlockedDefinitionOfTodayWithCopiesOfItsLists)
{
    addClerk("KLB", true);
    const std::string title = "A title of forty characters, every one.!";
    ASSERT_EQ(title.size(), 40u);
    const ULong id = definition(UnionFamily::MonthEnd, title, [](PRLIMITS& d) {
        d.USERID = "KLB";
        d.LOCKED = 1;
        d.SELECTEDFP = 2;
        d.SELECTEDEMPLOYEES = 2;
    });
    member(id, "UnionID", localUnion);
    member(id, "EmployeeID", carpenter);
    member(id, "EmployeeID", laborer);
    ui.on("BrowsePRUnionReportLimits").press("?DUPLICATE").press("?Close");
    browse(kLists[0]);
    const auto all = familyDefinitions(UnionFamily::MonthEnd);
    ASSERT_EQ(all.size(), 2u);
    const PRLIMITS copy = *row(all.back());
    EXPECT_EQ(clip(copy.ReportTitle.view()), "Copy of " + title.substr(0, 32));
    EXPECT_EQ(clip(copy.USERID.view()), clerkUser);
    EXPECT_EQ(copy.MODIFYDATE, c.clock().today());
    EXPECT_EQ(copy.LOCKED, 0);
    EXPECT_EQ(copy.SELECTEDEMPLOYEES, 2);
    EXPECT_EQ(listOf(copy.LimitID), listOf(id));
    EXPECT_EQ(listOf(id).size(), 3u) << "the source keeps its rows";
}

// Two clerks at two desks press Duplicate on one definition at the same moment: two copies, each with its
// own id and its own copies of the list rows.
TEST_F(DefinitionLists, TwoClerksDuplicatingOneDefinitionAtOnceGetACopyEach)
{
    const ULong id = definition(UnionFamily::MonthEnd, "Shared", [](PRLIMITS& d) { d.SELECTEDEMPLOYEES = 2; });
    member(id, "EmployeeID", carpenter);
    member(id, "EmployeeID", laborer);
    addClerk("KLB", true);
    TestCompany other(c.folder(), false);
    Session& s2 = other.session();
    ScriptUi ui2;
    s2.setUi(ui2);
    s2.USERID = "KLB";
    s2.currentFolder = c.folder();

    std::barrier together(2);
    auto script = [&together](ScriptUi& u) {
        u.on("BrowsePRUnionReportLimits").call([&together] { together.arrive_and_wait(); }).press("?DUPLICATE").press("?Close");
    };
    script(ui);
    script(ui2);
    s.GLOBALREQUEST = 0;
    s2.GLOBALREQUEST = 0;
    std::thread second([&] { BrowsePRUnionReportLimits(s2); });
    BrowsePRUnionReportLimits(s);
    second.join();
    ui.done();
    ui2.done();

    const auto all = familyDefinitions(UnionFamily::MonthEnd);
    ASSERT_EQ(all.size(), 3u);
    std::set<std::string> owners;
    for (ULong copy : {all[1], all[2]}) {
        EXPECT_EQ(clip(row(copy)->ReportTitle.view()), "Copy of Shared");
        owners.insert(clip(row(copy)->USERID.view()));
        EXPECT_EQ(listOf(copy, "EmployeeID"), (std::vector<long>{carpenter, laborer})) << copy;
    }
    EXPECT_EQ(owners, (std::set<std::string>{clerkUser, "KLB"}));
    EXPECT_EQ(c.count<LIMLIST>(), 6);
}

// Deleting a definition takes its list rows and every clerk's favourites of it, all or nothing: while another
// clerk holds the favourites the delete is refused and nothing of the definition goes.
TEST_F(DefinitionLists, ADeleteTakesTheListsAndFavouritesInOneTransaction)
{
    const ULong kept = definition(UnionFamily::MonthEnd, "B kept");
    member(kept, "EmployeeID", carpenter);
    const ULong id = definition(UnionFamily::MonthEnd, "A gone");
    member(id, "UnionID", localUnion);
    member(id, "EmployeeID", laborer);
    c.add(MEMLIMIT{.LimitID = id, .UserID = clerkUser, .LimitFile = "PRLimits", .ReportName = "P/R Month End Union Report"});
    c.add(MEMLIMIT{.LimitID = id, .UserID = "KLB", .LimitFile = "PRLimits", .ReportName = "P/R Month End Union Report"});

    // Another clerk's transaction over the favourites, then over the lists: whichever the delete meets
    // last, what it took before comes back.
    TestCompany other(c.folder(), false);
    for (const std::string& held : {schemaOf<MEMLIMIT>().table, schemaOf<LIMLIST>().table}) {
        SCOPED_TRACE(held);
        Transaction hold(*other.session().database());
        ASSERT_EQ(hold.begin({held}), err::None);
        s.database()->setLockWait(std::chrono::milliseconds(0));
        ui.on("BrowsePRUnionReportLimits").pick("A gone").press("?Delete").press("?Close");
        ui.expectMessage("Confirm Delete", "Are you sure you want to delete the highlighted record?", 1);
        ui.expectMessage("PRLIMITS", "File Is Already Locked");
        browse(kLists[0]);
        EXPECT_TRUE(row(id));
        EXPECT_EQ(listOf(id).size(), 2u);
        EXPECT_EQ(favouritesOf(id), 2);
    }
    s.database()->setLockWait(std::chrono::seconds(5));
    ui.on("BrowsePRUnionReportLimits").pick("A gone").press("?Delete").press("?Close");
    ui.expectMessage("Confirm Delete", "Are you sure you want to delete the highlighted record?", 1);
    browse(kLists[0]);
    EXPECT_FALSE(row(id));
    EXPECT_TRUE(listOf(id).empty());
    EXPECT_EQ(favouritesOf(id), 0);
    EXPECT_EQ(listOf(kept), std::vector<long>{carpenter});
}

// A clerk's favourite once; another clerk's of his own. Another clerk's lock refuses the delete while he is a
// user.
TEST_F(DefinitionLists, FavouritesPerClerkAndTheLockOnDeletes)
{
    addClerk("KLB", true);
    const ULong id = definition(UnionFamily::Weekly, "Karl's week", [](PRLIMITS& d) {
        d.USERID = "KLB";
        d.LOCKED = 1;
    });
    ui.on("BrowsePRWeeklyUnionReportLimits").press("?MEMORIZE").press("?MEMORIZE").press("?Delete").press("?Close");
    ui.expectMessage("Report Added", "This report has now been added to your Favorite Report list");
    ui.expectMessage("Report Already Added", "This report has already been added to your Favorite Report list.");
    ui.expectMessage("Report Cannot Be Deleted", "This report is locked and can only be modified or deleted by user KLB.");
    browse(kLists[1]);
    EXPECT_TRUE(row(id));
    s.USERID = "KLB";
    ui.on("BrowsePRWeeklyUnionReportLimits").press("?MEMORIZE").press("?Close");
    ui.expectMessage("Report Added", "This report has now been added to your Favorite Report list");
    browse(kLists[1]);
    EXPECT_EQ(favouritesOf(id), 2);
}

} // namespace
} // namespace tespr::uniontests
