// The W-2 definitions: a new one's defaults, the stored electronic-file value opened as folder and file,
// the e-mail address the electronic file's notice needs, a range entered backwards, another clerk's lock
// on the formats, and Print handing the definition to the W-2 run.
#include <algorithm>

#include "core/library/Library.h"
#include "platform/window/Snapshot.h"
#include "suite/tesdata/PREMP.h"
#include "suite/tesdata/PRSTATE.h"
#include "suite/tesdata/SYSTEMS.h"
#include "tests/reports/w2/W2RunFixture.h"

namespace tespr {
namespace {

struct W2Definitions : ::testing::Test {
    W2Definitions()
    {
        w.c.add(USERFILE{.USERID = "XYZ"});
        w.c.add(PRSTATE{.StateID = "CA", .StateName = "California"});
        w.c.add(SYSTEMS{.COMPANYNAME = "Harbor Builders", .FedTaxID = "93-1234567", .SSLIMIT = Decimal(176100)});
        // The run itself is the W-2 run's own tests'; here its hand-over is seen.
        spyProcedure(w.s, "PRINTW2SERVER@F", [this](Session& x) {
            runs.push_back(x.REPORTFILTER + " " + clip(x.buffer<PRLIMITS>().ReportTitle.view()));
        });
    }
    void form(ULong id, int request = ChangeRecord)
    {
        w.s.buffer<PRLIMITS>().LimitID = id;
        ASSERT_EQ(get(w.s, PRLIM::KEYLIMITID), err::None);
        w.s.GLOBALREQUEST = request;
        UpdateW2Limits(w.s);
        w.ui.done();
    }
    void browse()
    {
        w.s.GLOBALREQUEST = 0;
        BrowseW2Limits(w.s);
        w.ui.done();
    }
    PRLIMITS lastRow()
    {
        Alias<PRLIMITS> a(w.s);
        EXPECT_EQ(last(a, PRLIM::KEYLIMITID), err::None);
        return a;
    }

    W2Session w;
    std::vector<std::string> runs;
};

TEST_F(W2Definitions, ANewDefinitionPrintsPreformattedIrsCopiesOfThisYearWithQualifiedPlans)
{
    w.ui.on("BrowseW2Limits").check([](Window& x) { EXPECT_EQ(x.caption, "W-2 Printing"); }).press("?Insert").press("?Close");
    w.ui.on("UpdateW2Limits")
        .check([](Window& x) {
            EXPECT_EQ(x.caption, "Adding a W-2 Report  (New)");
            EXPECT_EQ(x.control("?MOD:SSLIMIT").display(), "(Soc. Sec. Limit: 176,100.00)");
        })
        .type("?PRLIM:ReportTitle", "Year end")
        .press("?OK");
    w.c.clock().set(Date::fromYmd(2025, 12, 30));
    browse();
    const PRLIMITS d = lastRow();
    EXPECT_EQ(clip(d.Report.view()), "W2");
    EXPECT_EQ(clip(d.REPORTTYPE.view()), "A");
    EXPECT_EQ(clip(d.STATEFEDERAL.view()), "N");
    EXPECT_EQ(clip(d.REPORTBASEDON.view()), "N");
    EXPECT_EQ(d.INCLUDEGL, 0);
    EXPECT_EQ(d.NONTAXDEDUCTIONS, 1);
    EXPECT_EQ(d.W2YEAR, 2025);
    EXPECT_EQ(clip(d.ORIENTATION.view()), "R");
    EXPECT_EQ(clip(d.PRINTORDER.view()), "N");
    EXPECT_EQ(clip(d.JobTo.view()), "Normal");
    EXPECT_EQ(d.StateID, "");
    EXPECT_EQ(d.W2Filename.str(), w.s.currentFolder.string() + "^W2Report2025.txt");
}

TEST_F(W2Definitions, ChangingTheYearRenamesTheFileAndShowsThatYearsWageBase)
{
    const ULong id = w.definition([](PRLIMITS& d) { d.W2Filename = "c:\\data^old.txt"; });
    w.ui.on("UpdateW2Limits")
        .type("?PRLIM:W2YEAR", "2019")
        .check([](Window& x) { EXPECT_EQ(x.control("?MOD:SSLIMIT").display(), "(Soc. Sec. Limit: 132,900.00)"); })
        .press("?OK");
    form(id);
    const auto d = w.stored(id);
    ASSERT_TRUE(d);
    EXPECT_EQ(d->W2YEAR, 2019);
    EXPECT_EQ(d->W2Filename.str(), "c:\\data^W2Report2019.txt");
}

TEST(W2FileName, AStoredValueOpensAsFolderAndFile)
{
    struct Case {
        const char* stored;
        const char* folder;
        const char* file;
    };
    for (const Case& k : {Case{"c:\\data^w2report.txt", "c:\\data", "w2report.txt"},
                          Case{"c:\\data\\w2report.txt", "c:\\data", "w2report.txt"},
                          Case{"c:\\data", "c:\\data", ""}, Case{"", "", ""}, Case{"w2.txt", "", "w2.txt"}}) {
        SCOPED_TRACE(k.stored);
        const auto f = splitW2FileName(k.stored);
        EXPECT_EQ(f.folder, k.folder);
        EXPECT_EQ(f.name, k.file);
    }
}

// A year the field cannot read is told, naming the field, and the focus stays on it: the F10 typed after it
// saves nothing the clerk was not shown.
TEST_F(W2Definitions, AYearThatIsNoNumberIsToldAndTheFocusStaysOnIt)
{
    const ULong id = w.definition([](PRLIMITS& d) { d.W2YEAR = 2025; });
    w.ui.on("UpdateW2Limits")
        .type("?PRLIM:W2YEAR", "20x6")
        .expectFocus("?PRLIM:W2YEAR")
        .type("?PRLIM:W2YEAR", "2026")
        .key(Key::F10);
    w.ui.expectMessage("Invalid Entry", "Year: \"20x6\" is not a number this field can hold.|It keeps 2025.");
    form(id);
    EXPECT_EQ(w.stored(id)->W2YEAR, 2026);
}

TEST_F(W2Definitions, TheElectronicFilesEmailNoticeNeedsAnAddressAndTheAddressIsStoredInTwoParts)
{
    const ULong id = w.definition();
    w.ui.on("UpdateW2Limits")
        .choose("?Sheet", "Electronic Filing")
        .choose("?PRLIM:INCLUDEGL", "1")
        .choose("?PREFERREDMETHOD", "1")
        .choose("?Sheet", "General")
        .press("?OK")
        .expectFocus("?RETURNEMAIL")
        .check([](Window& w) {
            // The refused field's tab comes forward, so the clerk sees the field the message asks for.
            EXPECT_EQ(w.control("?Sheet").selected, 3);
            // The field the message names is captioned as it names it, apart from the contact's address.
            const WindowSnapshot shot = snapshot(w);
            const auto& box = *std::find_if(shot.controls.begin(), shot.controls.end(),
                                            [](const ControlSnapshot& c) { return c.use == "?RETURNEMAIL"; });
            const auto caption = std::find_if(shot.controls.begin(), shot.controls.end(), [&](const ControlSnapshot& c) {
                return c.type == ControlType::Prompt && c.linkedTo == box.number;
            });
            ASSERT_NE(caption, shot.controls.end());
            EXPECT_NE(caption->text.find("Email address"), std::string::npos) << caption->text;
            EXPECT_FALSE(caption->hidden);
        })
        .type("?RETURNEMAIL", "payroll.department@harbor-builders-example.com")
        .type("?PERSONALIDENTIFICATIONNUMBER", "AB12CD34")
        .press("?OK");
    w.ui.expectMessage("NOTE", "Please supply an Email address.");
    form(id);
    const auto d = w.stored(id);
    ASSERT_TRUE(d);
    EXPECT_EQ(d->Groups.str(), "payroll.department@harbor-buil");
    EXPECT_EQ(d->CostCodeTo.str(), "ders-examp");
    EXPECT_EQ(d->DEFERREDCOMPENSATION, 1);
    EXPECT_EQ(d->LABELFORMAT.str(), "AB12CD34");
    EXPECT_EQ(W2Limits(*d).notificationEmail(), "payroll.department@harbor-builders-examp");
}

TEST_F(W2Definitions, ARangeEnteredBackwardsIsSavedTurnedRound)
{
    w.c.add(PREMP{.EmployeeID = 7, .FirstName = "Ann", .LastName = "Young"});
    w.c.add(PREMP{.EmployeeID = 8, .FirstName = "Bob", .LastName = "Adams"});
    const ULong id = w.definition([](PRLIMITS& d) {
        d.SELECTEDEMPLOYEES = 1;
        d.EMPLOYEEFROM = 7;
        d.EMPLOYEETO = 8;
    });
    w.ui.on("UpdateW2Limits")
        .check([](Window& x) {
            EXPECT_EQ(x.control("?LOC:FROMNAME").display(), "Ann Young");
            EXPECT_FALSE(x.control("?LOC:FROMNAME").hidden);
        })
        .press("?OK");
    form(id);
    const auto d = w.stored(id);
    ASSERT_TRUE(d);
    EXPECT_EQ(d->EMPLOYEEFROM, 8);
    EXPECT_EQ(d->EMPLOYEETO, 7);
}

TEST_F(W2Definitions, AnotherClerksLockKeepsTheFormatsAndOptionsAsTheyAre)
{
    const ULong id = w.definition([](PRLIMITS& d) {
        d.USERID = "XYZ";
        d.LOCKED = 1;
    });
    w.ui.on("UpdateW2Limits")
        .check([](Window& x) {
            EXPECT_FALSE(x.reachable(x.control("?PRLIM:REPORTTYPE")));
            EXPECT_FALSE(x.reachable(x.control("?PRLIM:STATEFEDERAL")));
            x.control("?Sheet").selected = 2;
            EXPECT_FALSE(x.reachable(x.control("?PRLIM:NONTAXDEDUCTIONS")));
        })
        .press("?Cancel");
    form(id);
    w.ui.on("BrowseW2Limits").press("?Delete").press("?Close");
    w.ui.expectMessage("Report Cannot Be Deleted",
                       "This report is locked and can only be modified or deleted by user XYZ.");
    browse();
    EXPECT_TRUE(w.stored(id));
}

TEST_F(W2Definitions, PrintAndSaveAndPrintHandTheDefinitionToTheRun)
{
    const ULong id = w.definition();
    // Each print runs the W-2 run to its end: its window and notice, then its layout, which finds no employee
    // on file and says so.
    auto runsToItsEnd = [&](const char* caption, const char* nothing) {
        w.ui.on("PrintW2Server");
        w.ui.expectMessage("W-2 Printing for IRS", "W-2 forms for distribution to the IRS will now|be printed for all  "
                                                   "employees.|Please load the printer with blank paper.");
        w.ui.expectMessage(caption, nothing);
    };
    w.ui.on("BrowseW2Limits").press("?Print").press("?Close");
    runsToItsEnd("NOTE...", "Nothing to Print.");
    browse();
    w.ui.on("UpdateW2Limits").type("?PRLIM:ReportTitle", "Second copy").press("?SaveAndPrint").press("?Cancel");
    runsToItsEnd("Nothing to Print...", "The primary file has no records!");
    form(id);
    EXPECT_EQ(runs, (std::vector<std::string>{std::to_string(id) + " Year End", std::to_string(id) + " Second copy"}));
    EXPECT_EQ(w.called(), (std::vector<std::string>{"PRINTW2@F", "PRINTW2@F"}));
    EXPECT_EQ(definitionPrinting(w.s).PRINTPREVIEW, 1);
}

} // namespace
} // namespace tespr
