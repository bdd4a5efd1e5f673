// The shared browse, form and dispatcher of saved definitions, driven through a family of the tests' own:
// add, change, delete under the owner lock, duplicate, favourites, print, "Load Defaults" and two clerks
// on one definition.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <memory>

#include "core/library/Library.h"
#include "platform/session/testing/TestCompany.h"
#include "platform/runtime/Strings.h"
#include "platform/window/ScriptUi.h"
#include "core/definitions/Definitions.h"
#include "suite/tesdata/LIMLIST.h"
#include "suite/tesdata/MEMLIMIT.h"
#include "suite/tesdata/PREMP.h"
#include "suite/tesdata/PRLIMITS.h"
#include "suite/tesdata/USERDEF.h"
#include "suite/tesdata/USERFILE.h"
#include "suite/tesmisc/Tesmisc.h"
#include "tests/core/definitions/TestFamily.h"

namespace tespr {
namespace {

using testfamily::printed;

const std::string kLocked = "This report is locked and can only be modified or deleted by user XYZ.";

// The list editor, as a clerk uses it: one member typed into the list the form opened it on.
void addMember(ScriptUi& ui, long value)
{
    ui.on("UPDATELIMLIST").press("?Insert").edit(std::to_string(value), Key::Enter).press("?Close");
}

// One company with one clerk, ABC, whose window input comes from a script. A test stores its rows,
// writes the script and the expected messages, then calls browse() or form(), and at the end reads
// the stored rows back. Steps that must look at the data halfway are put into the script as check
// or call.
struct Definitions : ::testing::Test {
    Definitions()
    {
        testfamily::registerTestFamilyExports(ExportTable::instance());
        // The export table is shared by the whole process while this constructor runs for each
        // test; the static lets the editors be registered once.
        static const bool editors = (registerDefinitionProcedures(ExportTable::instance()), true);
        (void)editors;
        s.setUi(ui);
        s.USERID = "ABC";
        c.add(USERFILE{.USERID = "ABC"});
        // XYZ must be a known user for that clerk's locks to hold. The lock test uses the owner
        // OLD, who is not added here, for the opposite case.
        c.add(USERFILE{.USERID = "XYZ"});
    }
    // Stores a definition and returns the number it was given. EMPLOYEEFROM is set to 4 so that
    // later checks can tell a kept or copied value (4) from a default (0) or a picked one.
    ULong definition(std::string title, std::string owner = "ABC", Byte locked = 0,
                     std::string report = "Test Report")
    {
        return c.add(PRLIMITS{.USERID = owner, .Report = report, .ReportTitle = title, .EMPLOYEEFROM = 4,
                              .LOCKED = locked}).LimitID;
    }
    // Adds one list member. Number lists pass just the number; text lists pass 0 and the text.
    void member(ULong id, std::string list, long number, std::string text = {})
    {
        c.add(LIMLIST{.LimitFile = "PRLimits", .LimitID = id, .ListName = list, .StringValue = text,
                      .NumericValue = static_cast<Long>(number)});
    }
    // Reads a definition through its own alias and returns a copy, or nothing when the number is
    // not stored, so tests can use it to ask whether a row still exists.
    std::optional<PRLIMITS> row(ULong id)
    {
        Alias<PRLIMITS> a(s);
        a.LimitID = id;
        if (get(a, PRLIM::KEYLIMITID))
            return std::nullopt;
        return static_cast<PRLIMITS&>(a);
    }
    // The record as its stored bytes, for checks that nothing at all has changed. The definition
    // must exist, as the result of row() is used without a test.
    std::string image(ULong id) { return toImage(*row(id)); }
    // "<list>:<number><text>" of each member of the definition, in key order.
    std::vector<std::string> lists(ULong id)
    {
        // A text member carries the number 0, so J-1 in the list JobID reads "JobID:0J-1", while
        // employee 7 reads "EmployeeID:7".
        std::vector<std::string> out;
        for (auto& m : walk(s, LL::KEYNUMERIC).where(&LIMLIST::LimitFile, Condition::Eq, std::string("PRLimits"))
                           .where(&LIMLIST::LimitID, Condition::Eq, id))
            out.push_back(clip(m.ListName.view()) + ":" + std::to_string(m.NumericValue) + clip(m.StringValue.view()));
        return out;
    }
    // Runs the browse to its close and then settles the current script, so the script and its
    // messages must be complete before this call.
    void browse()
    {
        testfamily::BrowseTestLimits(s);
        script->done();
    }
    // A fresh script for the next round of a table of cases.
    ScriptUi& fresh()
    {
        // Earlier scripts are kept until the test ends, and each has its own allocation, so
        // references to them stay good when the vector grows.
        rounds.push_back(std::make_unique<ScriptUi>());
        script = rounds.back().get();
        s.setUi(*script);
        return *script;
    }
    // The form opened from outside the browse, on the definition with this id.
    void form(ULong id, int request = ChangeRecord)
    {
        // The form works on the record in the session's buffer and takes its mode from
        // GLOBALREQUEST, so both are set before it is called. A failed read leaves this helper but
        // not the test that called it.
        s.buffer<PRLIMITS>().LimitID = id;
        ASSERT_EQ(get(s, PRLIM::KEYLIMITID), err::None);
        s.GLOBALREQUEST = request;
        testfamily::UpdateTestLimits(s);
        script->done();
    }

    TestCompany c;
    // Bound to the session inside c, which is why c has to be declared first.
    Session& s = c.session();
    ScriptUi ui;
    // The script that browse() and form() settle; fresh() moves it to a newer one.
    ScriptUi* script = &ui;
    std::vector<std::unique_ptr<ScriptUi>> rounds;
};

TEST_F(Definitions, AddChangeAndDeleteGoThroughTheFamilysForm)
{
    definition("Weekly", "ABC", 0, "Earnings Detail");     // another family's row of the same title
    // The row as the change left it, read before the delete takes it.
    std::optional<PRLIMITS> changed;
    // The two form scripts below are used in the order they were laid down: the first answers
    // Insert, the second answers Change.
    ui.on("BrowseTestLimits")
        .check([](Window& w) { EXPECT_TRUE(w.control("?Browse:1").rows.empty()); })
        .press("?Insert")
        .pick("Weekly")
        .press("?Change")
        .call([&] {
            // Runs between the change and the delete, the one moment when the finished row can be
            // read. It starts before the lowest key and walks the whole file, passing over the
            // other family's row.
            Alias<PRLIMITS> a(s);
            clear(a, ClearTo::Lowest);
            set(a, PRLIM::KEYREPORT);
            while (next(a) == err::None)
                if (clip(a.Report.view()) == "Test Report")
                    changed = static_cast<PRLIMITS&>(a);
        })
        .press("?Delete")
        .check([](Window& w) { EXPECT_TRUE(w.control("?Browse:1").rows.empty()); })
        .press("?Close");
    ui.on("UpdateTestLimits")
        .check([](Window& w) {
            // No selection is chosen yet, so the range fields, the list button and the dates are
            // all closed to input.
            EXPECT_EQ(w.caption, "Adding a Test Report  (New)");
            EXPECT_TRUE(w.control("?PRLIM:EMPLOYEEFROM").disabled);
            EXPECT_TRUE(w.control("?EditList:EmployeeID").disabled);
            EXPECT_TRUE(w.control("?PRLIM:DATEFROM").disabled);
        })
        .type("?PRLIM:ReportTitle", "Weekly")
        .press("?OK");
    ui.on("UpdateTestLimits")
        .check([](Window& w) { EXPECT_EQ(w.caption, "Changing a Test Report  (Weekly)"); })
        .choose("?PRLIM:SELECTEDEMPLOYEES", "1")
        .check([](Window& w) {
            // Choice 1 selects by range: From opens and the list button stays closed. The list
            // needs choice 2.
            EXPECT_FALSE(w.control("?PRLIM:EMPLOYEEFROM").disabled);
            EXPECT_TRUE(w.control("?EditList:EmployeeID").disabled);
        })
        .type("?PRLIM:EMPLOYEEFROM", "3")
        .press("?OK");
    ui.expectMessage("Confirm Delete", "Are you sure you want to delete the highlighted record?", 1);
    browse();

    ASSERT_TRUE(changed);
    EXPECT_EQ(clip(changed->Report.view()), "Test Report");
    EXPECT_EQ(clip(changed->USERID.view()), "ABC");
    EXPECT_EQ(changed->MODIFYDATE, c.clock().today());
    EXPECT_EQ(changed->PAIDEARNINGS, 1);              // the family's defaults
    EXPECT_EQ(clip(changed->LABELFORMAT.view()), "D");
    EXPECT_EQ(changed->SKIPNOEARNINGS, 1);            // the family's completion at OK
    EXPECT_EQ(changed->SELECTEDEMPLOYEES, 1);
    EXPECT_EQ(changed->EMPLOYEEFROM, 3);
    EXPECT_EQ(c.count<PRLIMITS>(), 1);                // only the other family's row is left
    EXPECT_EQ(s.GLOBALRESPONSE, RequestCancelled);   // Close answers "cancelled"
}

TEST_F(Definitions, AnotherUsersLockHoldsWhileTheOwnerIsStillAUser)
{
    struct Case {
        const char* owner;
        Byte locked;
        bool refused;
    };
    // XYZ's lock is refused because XYZ is a user. OLD's lock lapses because no such user is
    // listed, XYZ's row without a lock is free, and ABC's own lock does not stop ABC.
    for (const Case& k : {Case{"XYZ", 1, true}, Case{"OLD", 1, false}, Case{"XYZ", 0, false}, Case{"ABC", 1, false}}) {
        SCOPED_TRACE(k.owner + std::string(k.locked ? " locked" : ""));
        const ULong id = definition("Locked", k.owner, k.locked);
        member(id, "EmployeeID", 7);
        auto& u = fresh();
        u.on("BrowseTestLimits").press("?Delete").press("?Close");
        if (k.refused) {
            u.expectMessage("Report Cannot Be Deleted",
                             "This report is locked and can only be modified or deleted by user XYZ.");
        } else {
            u.expectMessage("Confirm Delete", "Are you sure you want to delete the highlighted record?", 1);
        }
        browse();
        EXPECT_EQ(row(id).has_value(), k.refused);
        // A refused delete must leave the list member too, and one that went through must take it
        // along.
        EXPECT_EQ(lists(id).size(), k.refused ? 1u : 0u);
        // The refused row is taken out so that the next round's browse again has a single
        // definition to highlight.
        if (row(id))
            del<PRLIMITS>(s);
    }
}

TEST_F(Definitions, DuplicateCopiesTheDefinitionAndAllItsLists)
{
    // The title fills the whole field, so the prefix of the copy has to push something out. "Copy
    // of " takes 8 characters, which leaves room for the first 32 and ends the new title in "field
    // cr".
    const std::string title = "Monthly earnings of the field crews 2025";   // 40 characters
    ASSERT_EQ(title.size(), 40u);
    // Owned and locked by another user: copying is still allowed, and the copy comes out unlocked
    // and owned by the clerk who made it.
    const ULong id = definition(title, "XYZ", 1);
    for (long e : {3, 5, 8})
        member(id, "EmployeeID", e);
    member(id, "JobID", 0, "J-100");
    member(id, "JobID", 0, "J-200");
    const auto before = lists(id);
    const std::string stored = image(id);

    ui.on("BrowseTestLimits")
        .press("?Duplicate")
        .check([](Window& w) {
            auto& l = w.control("?Browse:1");
            ASSERT_EQ(l.rows.size(), 2u);
            // The selected row counts from 1 and the vector from 0. The copy must be the
            // highlighted row once the browse has been refilled.
            EXPECT_EQ(l.rows[static_cast<std::size_t>(l.selected - 1)][0].text,
                      "Copy of Monthly earnings of the field cr");
        })
        .press("?Close");
    browse();

    // Numbers are given in sequence, so the copy follows its original directly.
    const ULong copy = id + 1;
    auto r = row(copy);
    ASSERT_TRUE(r);
    EXPECT_EQ(clip(r->ReportTitle.view()), "Copy of Monthly earnings of the field cr");
    EXPECT_EQ(clip(r->USERID.view()), "ABC");
    EXPECT_EQ(r->LOCKED, 0);
    EXPECT_EQ(r->MODIFYDATE, c.clock().today());
    EXPECT_EQ(r->EMPLOYEEFROM, 4);
    // Compared as a whole, in key order, so a lost, doubled or altered member shows up.
    EXPECT_EQ(lists(copy), before);
    EXPECT_EQ(lists(id), before);
    EXPECT_EQ(image(id), stored);
    // Five members of the original and five of the copy.
    EXPECT_EQ(c.count<LIMLIST>(), 10);
}

// Answers every message with its first button, keeping them, for a message whose text is the database's.
struct AnsweringUi : ScriptUi {
    int message(const MessageBox& box) override
    {
        messages.push_back(box);
        return 1;
    }
};

// Makes the database itself refuse the new row and checks that the copying stops there. Members
// written all the same would belong to a definition that does not exist.
TEST_F(Definitions, DuplicateCopiesNoListWhenTheCopyCannotBeAdded)
{
    const ULong id = definition("Weekly");
    member(id, "EmployeeID", 3);
    member(id, "JobID", 0, "J-1");
    {
        // A connection of the test's own puts a trigger on PRLIMITS that aborts each insert. It is
        // closed before the duplicate is tried, and the trigger stays in the database file.
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open((c.folder() / "company.db").c_str(), &db), SQLITE_OK);
        char* why = nullptr;
        const int rc = sqlite3_exec(db, "CREATE TRIGGER refuse_definitions BEFORE INSERT ON PRLIMITS "
                                        "BEGIN SELECT RAISE(ABORT, 'refused'); END;", nullptr, nullptr, &why);
        // Does not stop the test, so the message is freed and the connection closed below even
        // when the trigger could not be made.
        EXPECT_EQ(rc, SQLITE_OK) << (why ? why : "");
        sqlite3_free(why);
        sqlite3_close(db);
    }
    AnsweringUi quiet;
    s.setUi(quiet);
    // Zero is the answer for no copy made; a stored definition has a number above it.
    EXPECT_EQ(duplicateDefinition(s, id), 0u);
    ASSERT_EQ(quiet.messages.size(), 1u);
    // The start of the text comes from the database, so just the ending, which names the failed
    // step, is compared.
    EXPECT_TRUE(quiet.messages[0].text.ends_with(" Inserting PRLimits")) << quiet.messages[0].text;
    EXPECT_EQ(c.count<PRLIMITS>(), 1);
    EXPECT_EQ(c.count<LIMLIST>(), 2);
}

TEST_F(Definitions, AFavouriteIsAddedOncePerUser)
{
    const ULong id = definition("Weekly");
    // The second press finds the favourite of the first and answers with the other message instead
    // of adding a row.
    ui.on("BrowseTestLimits").press("?Memorize").press("?Memorize").press("?Close");
    ui.expectMessage("Report Added", "This report has now been added to your Favorite Report list");
    ui.expectMessage("Report Already Added", "This report has already been added to your Favorite Report list.");
    browse();

    // The same definition again for another user: the check for an existing favourite takes the
    // user into account, so this one is added.
    s.USERID = "XYZ";
    ui.on("BrowseTestLimits").press("?Memorize").press("?Close");
    ui.expectMessage("Report Added", "This report has now been added to your Favorite Report list");
    browse();

    ASSERT_EQ(c.count<MEMLIMIT>(), 2);
    Alias<MEMLIMIT> f(s);
    f.RecordID = 1;
    ASSERT_EQ(get(f, ML::KEYRECORDID), err::None);
    EXPECT_EQ(f.LimitID, id);
    EXPECT_EQ(clip(f.UserID.view()), "ABC");
    EXPECT_EQ(clip(f.LimitFile.view()), "PRLimits");
    // The favourite keeps the report's name with "P/R " put before it, and not the bare name of
    // the definition.
    EXPECT_EQ(clip(f.ReportName.view()), "P/R Test Report");
    EXPECT_EQ(clip(f.ReportTitle.view()), "Weekly");
}

TEST_F(Definitions, PrintHandsTheHighlightedDefinitionToTheDispatcher)
{
    // With no definition to highlight, the button explains what is missing and the dispatcher is
    // not called.
    ui.on("BrowseTestLimits").press("?Print").press("?Close");
    ui.expectMessage("No Report Format Selected",
                     "This report cannot be printed without first creating |a 'Report Format' with the desired "
                     "report limits.|Press the Insert button to create a report format.");
    browse();
    EXPECT_TRUE(printed(s).runs.empty());

    const ULong id = c.add(PRLIMITS{.Report = "Test Report", .ReportTitle = "Beta", .LABELFORMAT = "A"}).LimitID;
    definition("Gamma");       // read last by the report
    // Set beforehand to show that it is back at 0 after printing.
    s.EMAILME = 1;
    // The right button opens a popup, and the two answers below serve the two clicks in turn: 2
    // prints without preview, 3 cancels. Together with the plain press that makes three clicks but
    // two runs.
    ui.on("BrowseTestLimits")
        .pick("Beta")
        .click("?Print", Key::MouseRight)      // Print Report Directly to Default Printer
        .click("?Print", Key::MouseRight)      // Cancel
        .press("?Print")
        .press("?Close");
    ui.answerPopup(2);
    ui.answerPopup(3);
    browse();

    const std::string pdf = (c.folder() / "Test Report.pdf").string();
    // A recorded run reads label format, definition number, preview flag and output file. The
    // direct print has flag 0 and the ordinary one 1, both for Beta although Gamma was read after
    // it.
    const std::string beta = "A " + std::to_string(id) + " ";
    EXPECT_EQ(printed(s).runs, (std::vector<std::string>{beta + "0 " + pdf, beta + "1 " + pdf}));
    EXPECT_EQ(definitionPrinting(s).PRINTPREVIEW, 1);
    EXPECT_EQ(s.EMAILME, 0);
}

TEST_F(Definitions, OneDefinitionAloneWhenTheHostAsksForIt)
{
    definition("Alpha");
    const ULong id = definition("Beta");
    // The number is handed over as text. While it is set the browse lists that definition alone
    // and hides the buttons that would add, delete or memorize, but keeps Change and Print.
    s.GLOBALREPORTLIMIT = std::to_string(id);
    ui.on("BrowseTestLimits")
        .check([](Window& w) {
            auto& l = w.control("?Browse:1");
            ASSERT_EQ(l.rows.size(), 1u);
            EXPECT_EQ(l.rows[0][0].text, "Beta");
            for (const char* hidden : {"?Insert", "?Delete", "?Memorize"})
                EXPECT_TRUE(w.control(hidden).hidden) << hidden;
            EXPECT_FALSE(w.control("?Change").hidden);
            EXPECT_FALSE(w.control("?Print").hidden);
        })
        .press("?Close");
    browse();
}

// Plays the form three times on one definition: defaults loaded then cancelled, loaded then saved,
// and declined at the question. The deletion of the old lists has to wait for the save, or Cancel
// could not bring them back.
TEST_F(Definitions, LoadDefaultsReplacesTheListsOnlyWhenTheDefinitionIsSaved)
{
    // Starts with values that differ from the defaults, such as choice 2 and label format A, so
    // that each replaced field can be seen.
    const ULong id = c.add(PRLIMITS{.USERID = "ABC", .Report = "Test Report", .ReportTitle = "Weekly",
                                    .SELECTEDEMPLOYEES = 2, .EMPLOYEEFROM = 4, .LABELFORMAT = "A"}).LimitID;
    member(id, "EmployeeID", 3);
    member(id, "JobID", 0, "J-1");
    const std::string stored = image(id);
    const auto before = lists(id);
    const std::string question = "Are you sure you want to replace the displayed|limits with default limits?";

    // Cancel: the row and its lists stay as they were.
    ui.on("UpdateTestLimits")
        .press("?LoadDefaults")
        .check([](Window& w) {
            // The default selection has closed the list button again, while the title is not a
            // limit and stays.
            EXPECT_TRUE(w.control("?EditList:EmployeeID").disabled);
            EXPECT_EQ(w.control("?PRLIM:ReportTitle").display(), "Weekly");
        })
        .press("?Cancel");
    ui.expectMessage("Confirm Loading Default Limits", question, 1);
    form(id);
    EXPECT_EQ(image(id), stored);
    EXPECT_EQ(lists(id), before);

    // OK: the lists shown before go; one edited after Load Defaults stays.
    ui.on("UpdateTestLimits")
        .press("?LoadDefaults")
        .choose("?PRLIM:SELECTEDEMPLOYEES", "2")
        .press("?EditList:EmployeeID")
        .press("?OK");
    addMember(ui, 9);
    ui.expectMessage("Confirm Loading Default Limits", question, 1);
    form(id);
    // Employee 3 and job J-1 were there before the defaults were loaded and go with the save;
    // employee 9 was added after it and stays.
    EXPECT_EQ(lists(id), std::vector<std::string>{"EmployeeID:9"});
    auto r = row(id);
    EXPECT_EQ(clip(r->ReportTitle.view()), "Weekly");
    EXPECT_EQ(r->LimitID, id);
    EXPECT_EQ(clip(r->LABELFORMAT.view()), "D");
    // The range start of 4 gives way to the default of 0, and label format A to D above; title and
    // number are kept.
    EXPECT_EQ(r->EMPLOYEEFROM, 0);
    EXPECT_EQ(r->PAIDEARNINGS, 1);

    // No: nothing changes.
    ui.on("UpdateTestLimits").press("?LoadDefaults").press("?OK");
    // Answer 2 declines, so the OK that follows saves the form with its limits and list as they
    // were.
    ui.expectMessage("Confirm Loading Default Limits", question, 2);
    form(id);
    EXPECT_EQ(lists(id), std::vector<std::string>{"EmployeeID:9"});
}

TEST_F(Definitions, AnotherUsersLockedDefinitionIsViewedAndPrintedButNeverWritten)
{
    const ULong id = definition("Crew", "XYZ", 1);
    member(id, "EmployeeID", 3);
    const std::string stored = image(id);
    // The fields and the buttons that change something are closed, but Save and Print and OK can
    // still be pressed.
    ui.on("UpdateTestLimits")
        .check([](Window& w) {
            for (const char* off : {"?PRLIM:ReportTitle", "?PRLIM:SELECTEDEMPLOYEES", "?PRLIM:USERID",
                                    "?PRLIM:LOCKED", "?LoadDefaults", "?EditList:EmployeeID", "?PRLIM:LABELFORMAT"})
                EXPECT_TRUE(w.control(off).disabled) << off;
            EXPECT_FALSE(w.control("?SaveAndPrint").disabled);
            EXPECT_FALSE(w.control("?OK").disabled);
        })
        .press("?SaveAndPrint")
        .press("?OK");
    form(id);
    EXPECT_EQ(printed(s).runs.size(), 1u);
    // Save and Print printed without its save, and OK wrote nothing: not even the change date
    // differs in the stored bytes.
    EXPECT_EQ(image(id), stored);
    EXPECT_EQ(lists(id), std::vector<std::string>{"EmployeeID:3"});
    // OK on a form that may not write answers like Cancel, so the caller does not take the record
    // for changed.
    EXPECT_EQ(s.GLOBALRESPONSE, RequestCancelled);
}

TEST_F(Definitions, SaveAndPrintWritesTheFormsValuesAndTheFormStaysOpen)
{
    const ULong id = definition("Crew");
    ui.on("UpdateTestLimits")
        .type("?PRLIM:ReportTitle", "Crew 2")
        .press("?SaveAndPrint")
        .check([&](Window&) {
            // Reads the stored row while the form is still open: the typed title is there before
            // OK. The change date and the completion of SKIPNOEARNINGS are not, as they belong to
            // OK.
            auto r = row(id);
            EXPECT_EQ(clip(r->ReportTitle.view()), "Crew 2");
            EXPECT_EQ(r->MODIFYDATE, Date());      // without the OK completions
            EXPECT_EQ(r->SKIPNOEARNINGS, 0);
        })
        .choose("?PRLIM:SELECTEDEMPLOYEES", "1")
        .type("?PRLIM:EMPLOYEETO", "9")
        .press("?OK");
    form(id);
    // The run starts with a blank because definition() stores no label format; the form fills in
    // defaults for new definitions, not for changed ones.
    EXPECT_EQ(printed(s).runs, std::vector<std::string>{" " + std::to_string(id) + " 1 " +
                                                        (c.folder() / "Test Report.pdf").string()});
    // Typed after printing, so the form was still open for changes and its OK wrote a second time.
    EXPECT_EQ(row(id)->EMPLOYEETO, 9);
    EXPECT_EQ(row(id)->SKIPNOEARNINGS, 1);
}

TEST_F(Definitions, SaveAndPrintOfANewDefinitionThenOkStoresItOnce)
{
    ui.on("BrowseTestLimits").press("?Insert").press("?Close");
    ui.on("UpdateTestLimits").type("?PRLIM:ReportTitle", "Fresh").press("?SaveAndPrint").press("?OK");
    browse();
    // Save and Print has already added the row, so OK must change that row and not add another.
    ASSERT_EQ(c.count<PRLIMITS>(), 1);
    auto r = row(1);
    ASSERT_TRUE(r);
    EXPECT_EQ(clip(r->ReportTitle.view()), "Fresh");
    EXPECT_EQ(r->SKIPNOEARNINGS, 1);
    // Label format D is the family's default, followed by number 1 and preview flag 1: a new
    // definition is printed with its defaults filled in and its number given.
    EXPECT_EQ(printed(s).runs, std::vector<std::string>{"D 1 1 " + (c.folder() / "Test Report.pdf").string()});

    // Cancel after printing keeps what was saved and undoes only what changed after it.
    ui.on("BrowseTestLimits").press("?Insert").press("?Close");
    ui.on("UpdateTestLimits")
        .type("?PRLIM:ReportTitle", "Printed")
        .press("?SaveAndPrint")
        .type("?PRLIM:ReportTitle", "Changed after")
        .press("?Cancel");
    browse();
    ASSERT_EQ(c.count<PRLIMITS>(), 2);
    // The title typed after printing is dropped, but the printed definition is not taken back as
    // an unsaved insert would be.
    EXPECT_EQ(clip(row(2)->ReportTitle.view()), "Printed");
    EXPECT_EQ(row(2)->Report, row(1)->Report);      // in the family's list, as OK would have put it
}

// Two clerks on one definition: the owner locks it and edits its list while the other has it open; the
// other's OK and "Save and Print" are refused and lose neither the row nor either clerk's list members.
TEST_F(Definitions, TwoClerksOnOneDefinition)
{
    const ULong id = definition("Shared");
    member(id, "EmployeeID", 1);
    member(id, "EmployeeID", 2);

    // A second session on the same folder, so both clerks work on the same stored rows, each with
    // buffers and a script of their own.
    TestCompany owner(c.folder(), false);
    Session& a = owner.session();
    ScriptUi aUi;
    a.setUi(aUi);
    a.USERID = "ABC";
    // Laid down now but played later, from within the other clerk's script.
    aUi.on("UpdateTestLimits")
        .choose("?PRLIM:LOCKED", "1")
        .choose("?PRLIM:SELECTEDEMPLOYEES", "2")
        .press("?EditList:EmployeeID")
        .press("?OK");
    addMember(aUi, 3);

    s.USERID = "XYZ";
    ui.on("UpdateTestLimits")
        .check([](Window& w) { EXPECT_FALSE(w.control("?PRLIM:SELECTEDEMPLOYEES").disabled); })
        .press("?LoadDefaults")
        .choose("?PRLIM:SELECTEDEMPLOYEES", "2")
        .press("?EditList:EmployeeID")
        .type("?PRLIM:ReportTitle", "Mine now")
        .call([&] {
            a.buffer<PRLIMITS>().LimitID = id;
            ASSERT_EQ(get(a, PRLIM::KEYLIMITID), err::None);
            a.GLOBALREQUEST = ChangeRecord;
            testfamily::UpdateTestLimits(a);
            aUi.done();
        })
        .press("?OK")
        .press("?SaveAndPrint")
        .press("?Cancel");
    // The list editor stores its members at once, before the owner's lock, so this one is not part
    // of the save that is refused later.
    addMember(ui, 4);
    ui.expectMessage("Confirm Loading Default Limits",
                     "Are you sure you want to replace the displayed|limits with default limits?", 1);
    // Expected twice, once for OK and once for Save and Print. The form stays open after each
    // refusal until Cancel.
    ui.expectMessage("Report Cannot Be Changed",
                     "This report is locked and can only be modified or deleted by user ABC.");
    ui.expectMessage("Report Cannot Be Changed",
                     "This report is locked and can only be modified or deleted by user ABC.");
    form(id);

    auto r = row(id);
    EXPECT_EQ(clip(r->ReportTitle.view()), "Shared");
    EXPECT_EQ(r->LOCKED, 1);
    EXPECT_EQ(clip(r->USERID.view()), "ABC");
    EXPECT_EQ(r->SELECTEDEMPLOYEES, 2);
    // Members 1 and 2 were to go with Load Defaults, but that waits for a save which never
    // succeeded. Member 3 came from the owner and 4 from the other clerk.
    EXPECT_EQ(lists(id),
              (std::vector<std::string>{"EmployeeID:1", "EmployeeID:2", "EmployeeID:3", "EmployeeID:4"}));
    // A refused save also stops the printing that would have followed it.
    EXPECT_TRUE(printed(s).runs.empty());
}

TEST_F(Definitions, APickersAnswerIsTakenOnlyWhenARowWasPicked)
{
    registerExports();      // the host's table: the real employee list is the picker
    // The employee offered by the picker. Its number, 42, differs from the stored range start of
    // 4, which tells the two outcomes apart.
    c.add(PREMP{.EmployeeID = 42, .FirstName = "Ann", .LastName = "Lee", .FullName = "Ann Lee"});
    for (bool picked : {true, false}) {
        SCOPED_TRACE(picked);
        const ULong id = definition("Crew");
        auto& u = fresh();
        u.on("UpdateTestLimits").choose("?PRLIM:SELECTEDEMPLOYEES", "1").press("?PickFrom").press("?OK");
        // Closed after a row was highlighted, the picker's buffer still holds that employee.
        auto& picker = u.on("BrowsePREmp").pick("Lee, Ann");
        if (picked)
            picker.press("&Select");
        else
            picker.press("Close");
        form(id);
        // Select takes over employee 42. After Close the field keeps its 4, so the form must go by
        // the picker's answer and not by what is left in the employee buffer.
        EXPECT_EQ(row(id)->EMPLOYEEFROM, picked ? 42 : 4);
    }
}

TEST_F(Definitions, TheListEditorKeepsTheMembersOfOneListOfOneDefinition)
{
    const ULong id = definition("Crew");
    const ULong other = definition("Other");
    // Two neighbours of the list being edited: the same list of another definition, and another
    // list of the same definition. Neither may be shown or changed.
    member(other, "EmployeeID", 5);
    member(id, "JobID", 0, "J-1");
    ui.on("UpdateTestLimits").choose("?PRLIM:SELECTEDEMPLOYEES", "2").press("?EditList:EmployeeID").press("?OK");
    ui.on("UPDATELIMLIST")
        .check([](Window& w) { EXPECT_TRUE(w.control("?Browse:1").rows.empty()); })
        .press("?Insert")
        .edit("12", Key::Enter)
        .check([](Window& w) { EXPECT_EQ(w.control("?Browse:1").rows.size(), 1u); })
        .press("?Close");
    form(id);
    // The new member got the list name and number of the definition the editor was opened for,
    // without the clerk typing either.
    EXPECT_EQ(lists(id), (std::vector<std::string>{"EmployeeID:12", "JobID:0J-1"}));
    EXPECT_EQ(lists(other), std::vector<std::string>{"EmployeeID:5"});
}

TEST_F(Definitions, SelectorsPassAllARangeOrTheListsMembers)
{
    const ULong id = definition("Crew");
    member(id, "EmployeeID", 7);
    member(id, "JobID", 0, "J-1");
    struct Case {
        int selector;
        long number;
        const char* text;
        bool passes;
    };
    // Choice 0 passes everything, even 99. Choice 1 takes the range with both ends, so 5 and 10
    // pass while 4 and 11 do not. Choice 2 ignores the range and asks for a list member: 7 passes,
    // but 8 fails although it lies between 5 and 10.
    for (const Case& k : {Case{0, 99, "X", true}, Case{1, 5, "J-0", true}, Case{1, 10, "J-1", true},
                          Case{1, 11, "J-2", false}, Case{1, 4, "I-9", false}, Case{2, 7, "J-1", true},
                          Case{2, 8, "J-2", false}}) {
        // Choice and number in one figure: 2007 is choice 2 with number 7.
        SCOPED_TRACE(k.selector * 1000 + k.number);
        EXPECT_EQ(selectorPasses(s, id, k.selector, "EmployeeID", k.number, 5, 10), k.passes);
        // The same case for text values, with J-0 to J-1 as the range and J-1 as the one list
        // member.
        EXPECT_EQ(selectorPasses(s, id, k.selector, "JobID", std::string_view(k.text), "J-0", "J-1"), k.passes);
    }
    // Employee 7 is in the list EmployeeID of this definition; the list name is part of the
    // lookup.
    EXPECT_FALSE(inDefinitionList(s, id, "JobID", 7L)) << "a member of one list is no member of another";
}

TEST_F(Definitions, UserDefinedSelectionsPassARecordOnEveryFieldTheyName)
{
    // Field 2 may be North or South, field 5 must be Crew A.
    const ULong id = definition("Crew");
    // The number says which user-defined field is meant and the text which value it may have.
    // Several values for one field are alternatives, while different fields must all be met.
    member(id, "PREmpUD", 2, "North");
    member(id, "PREmpUD", 2, "south");
    member(id, "PREmpUD", 5, "Crew A");
    const ULong none = definition("All");
    member(none, "JobID", 0, "J-1");
    const ULong beyond = definition("Beyond");
    // Number 16 names no field of the record.
    member(beyond, "PREmpUD", 16, "x");
    struct Case {
        const char* ud2;
        const char* ud5;
        bool passes;
    };
    // SOUTH and crew a pass because capitals do not matter. East fails on field 2, North with Crew
    // B fails on field 5, and blank fields do not match a named value.
    for (const Case& k : {Case{"North", "Crew A", true}, Case{"SOUTH", "crew a", true}, Case{"East", "Crew A", false},
                          Case{"North", "Crew B", false}, Case{"", "", false}}) {
        SCOPED_TRACE(std::string(k.ud2) + "/" + k.ud5);
        auto& PRE = s.buffer<PREMP>();
        // The test reads the employee from the session's buffer, so the values of the round before
        // are cleared first.
        PRE = PREMP{};
        PRE.UD2 = k.ud2;
        PRE.UD5 = k.ud5;
        EXPECT_EQ(USERDEFTEST(s, "PREmpUD", id), k.passes);
        // A definition without such selections lets each record through, whatever its fields hold.
        EXPECT_TRUE(USERDEFTEST(s, "PREmpUD", none));
        EXPECT_FALSE(USERDEFTEST(s, "PREmpUD", beyond)) << "a field the record has not is never met";
    }
    EXPECT_TRUE(hasUserDefinedSelections(s, id));
    // Its JobID member does not count, as it is in another list.
    EXPECT_FALSE(hasUserDefinedSelections(s, none));

    // The parameter lines name each selection by its field's prompt.
    c.add(USERDEF{.File = "PREmp", .U2 = "Yard", .U5 = "Crew"});
    // One line for each selection, with the value as it was typed: "south" stays in small letters
    // here, though it is compared without regard to them.
    EXPECT_EQ(userDefinedLimitLines(s, id), (std::vector<std::string>{"Employee User Defined: Yard = North",
                                                                      "Employee User Defined: Yard = south",
                                                                      "Employee User Defined: Crew = Crew A"}));
    // There is no prompt for field 16, so the line ends after the heading, without the value.
    EXPECT_EQ(userDefinedLimitLines(s, beyond), std::vector<std::string>{"Employee User Defined:"});
}

} // namespace
} // namespace tespr
