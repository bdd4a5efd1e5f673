// The employee form's notes list: only this employee's notes with their tag and reminder icons, notes
// added through the suite's note form on no job, the tags kept while the form is open, the tab's bold
// caption, and the notes going with the employee's delete.
#include "tests/employees/master/EmployeeFormTest.h"

#include "suite/tesdata/IMAGES.h"
#include "suite/tesdata/NOTES.h"
#include "suite/tesmisc/Tesmisc.h"

namespace tespr {

namespace {

// Drives the employee form through scripted steps and compares what its notes list draws with what
// is stored. The fixture stores notes for two employees and one timesheet, so a list that missed
// its employee filter would show extra rows. The scripts are queued first and play when the form
// runs; their checks read the cells of the open window, while the stored notes are read back
// through the session afterwards.
Lines noteCells(Window& w, int col)
{
    Lines out;
    // A negative col asks for an icon instead of text: -1 is the icon of column 0 and -2 that of
    // column 1, since the index is -col - 1.
    for (auto& r : w.control("?LIST:4").rows)
        out.push_back(clip(col < 0 ? r[std::size_t(-col - 1)].icon : r[std::size_t(col)].text));
    return out;
}

struct EmployeeNotesList : EmployeeFormTest {
    EmployeeNotesList()
    {
        c.add(PREMP{.EmployeeID = 4, .FirstName = "Joe", .LastName = "Ray", .FullName = "Joe Ray", .Status = 1,
                    .TaxState = "CA", .PayPeriods = Decimal(26)});
        c.add(PREMP{.EmployeeID = 5, .FirstName = "Ann", .LastName = "Lee", .FullName = "Ann Lee"});
        c.add(NOTES{.RECORDID = 1, .EmployeeID = 4, .HEADING = "Raise asked", .REMINDTYPE = 1});
        c.add(NOTES{.RECORDID = 2, .EmployeeID = 5, .HEADING = "Other's"});
        c.add(NOTES{.RECORDID = 3, .EmployeeID = 4, .HEADING = "Late twice"});
        // Belongs to no employee, but matches the file name and entity that the first test leaves
        // in the session.
        c.add(NOTES{.RECORDID = 4, .Filename = "PRTimHd", .ENTITYID = "8", .HEADING = "A timesheet's"});
    }
    Lines headings(ULong employee)
    {
        // Walks the stored notes in record order, so it also sees notes that the list on screen
        // has not drawn.
        Lines out;
        for (auto& n : walk<NOTES>(s, NOTE::KEYRECORDID))
            if (n.EmployeeID == employee)
                out.push_back(n.HEADING.str());
        return out;
    }
};

TEST_F(EmployeeNotesList, ShowsTheEmployeesNotesAndAddsThroughTheNoteFormOnNoJob)
{
    load(4);
    dataArguments(s).JOBFIELD = "PRTimHd";     // left over from elsewhere
    s.REPORTFILTER = "8";
    ui.on("UpdatePREmp")
        .choose("?CURRENTTAB", "&Notes/Dependents")
        .check([](Window& w) {
            EXPECT_EQ(noteCells(w, 3), (Lines{"Raise asked", "Late twice"}));
            EXPECT_EQ(noteCells(w, -2), (Lines{"~bell.ico", "~checkoff.ico"}));   // the reminder
            EXPECT_EQ(w.control("?LIST:4").columns[4].width, 255);
            EXPECT_EQ(w.control("?TAB8").weight, 700);
        })
        .press("?INSERT:6")
        .check([](Window& w) { EXPECT_EQ(noteCells(w, 3), (Lines{"Raise asked", "Late twice", "Called in"})); })
        .press("?OK");
    // Answers the note form that ?INSERT:6 opens, so it has to be queued before the run below.
    ui.on("UpdateNotes").type("?NOTE:HEADING", "Called in").type("?NOTE:NOTE", "Sick today").press("OK");
    EXPECT_EQ(run(ChangeRecord), RequestCompleted);
    EXPECT_EQ(headings(4), (Lines{"Raise asked", "Late twice", "Called in"}));
    Alias<NOTES> added(s);
    // The new note has the highest record number, so the last row by that key is the one just
    // added. Blank fields in it show that the leftover "PRTimHd" and "8" were not taken over.
    ASSERT_EQ(last(added, NOTE::KEYRECORDID), err::None);
    EXPECT_EQ(added.Filename, "");
    EXPECT_EQ(added.ENTITYID, "");
}

TEST_F(EmployeeNotesList, TagsFollowTheButtonsAndTheFirstColumnWhileTheFormIsOpen)
{
    load(4);
    auto tagged = [this] { return tagQueues(s).TAGQUE2; };
    using Ids = std::set<unsigned long>;
    tagQueues(s).TAGQUE2 = {2};     // a form closed without clearing: emptied at open
    ui.on("UpdatePREmp")
        .choose("?CURRENTTAB", "&Notes/Dependents")
        .check([&](Window&) { EXPECT_EQ(tagged(), Ids{}); })
        .send(UiEvent{.kind = EventKind::NewSelection, .control = "?LIST:4", .row = 2})
        .press("?DASTAG:2")
        .check([&](Window& w) {
            // Tags hold record numbers, not row numbers: row 2 is note 3. The tag button toggles
            // the highlighted row, so after the click on row 1 the next press takes 1 out again
            // and leaves 3.
            EXPECT_EQ(tagged(), Ids{3});
            EXPECT_EQ(noteCells(w, 0), (Lines{"", "*"}));
            EXPECT_EQ(noteCells(w, -1), (Lines{"~checkoff.ico", "~checkon.ico"}));
            EXPECT_EQ(w.control("?LIST:4").selected, 2);
        })
        .send(UiEvent{.kind = EventKind::AlertKey, .control = "?LIST:4", .key = Key::MouseLeft, .row = 1, .column = 1})
        .check([&](Window&) { EXPECT_EQ(tagged(), (Ids{1, 3})); })
        .press("?DASTAG:2")
        .check([&](Window&) { EXPECT_EQ(tagged(), Ids{3}); })
        .press("?DASUNTAGALL:2")
        .check([&](Window& w) {
            EXPECT_EQ(tagged(), Ids{});
            EXPECT_EQ(noteCells(w, 0), (Lines{"", ""}));
        })
        .press("?DASTAGALL:2")
        .check([&](Window& w) {
            EXPECT_EQ(tagged(), (Ids{1, 3}));
            EXPECT_EQ(noteCells(w, 0), (Lines{"*", "*"}));
        })
        .press("?Cancel");
    run(ChangeRecord);
    // Select-all had left 1 and 3 tagged, so closing the form, even by Cancel, has to empty the
    // set.
    EXPECT_EQ(tagged(), Ids{});
}

TEST_F(EmployeeNotesList, TheEmployeesNotesGoWithItsDelete)
{
    ui.on("BrowsePREmp").pick("Ray, Joe").press("&Delete").press("Close");
    ui.expectMessage("Confirm Delete", "Are you sure you want to delete the highlighted employee?", 1);
    s.GLOBALREQUEST = 0;
    BrowsePREmp(s);
    ui.done();
    EXPECT_FALSE(employee(4));
    EXPECT_TRUE(headings(4).empty());
    EXPECT_EQ(headings(5), Lines{"Other's"});
    // Four notes were stored and two were employee 4's, which leaves 2.
    EXPECT_EQ(c.count<NOTES>(), 2);     // the timesheet's note stays
}

} // namespace

} // namespace tespr
