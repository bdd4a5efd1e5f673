// The timesheet's notes: added, changed and deleted through the suite's note form on this timesheet, the
// tab's weight, tags, print and send-to, the employee's important notes on change and on insert, and a
// cancelled new timesheet leaving no note or attachment behind.
#include <filesystem>
#include <fstream>

#include "tests/time/timesheet/TimesheetFixture.h"

#include "suite/tesdata/IMAGES.h"
#include "suite/tesdata/NOTES.h"
#include "suite/tesmisc/Tesmisc.h"
#include "time/timesheet/TimesheetForm.h"

namespace tespr {

namespace {

namespace fs = std::filesystem;
using Lines = std::vector<std::string>;

// Reads the note list as the window holds it at that moment, so it is called from a check step
// while the form is open. Column 2 holds the heading; column 0 with icon set gives the checkbox
// picture.
Lines noteColumn(Window& w, std::size_t col, bool icon = false)
{
    Lines out;
    for (auto& r : w.control("?NOTELIST").rows)
        out.push_back(clip(icon ? r[col].icon : r[col].text));
    return out;
}

struct TimesheetNotes : TimesheetFixture {
    TimesheetNotes()
    {
        // Both timesheets and both notes belong to employee 7, so a list picked by employee alone
        // would wrongly show "Other sheet" on timesheet 5.
        c.add(PRTIMHD{.EmployeeID = 7, .BatchID = "1", .ENDDATE = Date::fromYmd(2025, 1, 11), .TimesheetID = 5, .TYPE = "T"});
        c.add(PRTIMHD{.EmployeeID = 7, .BatchID = "2", .TimesheetID = 6, .TYPE = "T"});
        c.add(NOTES{.RECORDID = 1, .Filename = "PRTimHd", .ENTITYID = "5", .EmployeeID = 7, .HEADING = "Left early"});
        c.add(NOTES{.RECORDID = 2, .Filename = "PRTimHd", .ENTITYID = "6", .EmployeeID = 7, .HEADING = "Other sheet"});
    }
    // Reads the stored notes, not the list on the window, in record number order, so notes come
    // out in the order they were added.
    Lines headings(const char* entity)
    {
        Lines out;
        for (auto& n : walk<NOTES>(s, NOTE::KEYRECORDID))
            if (n.Filename == "PRTimHd" && n.ENTITYID == entity)
                out.push_back(n.HEADING.str());
        return out;
    }
};

TEST_F(TimesheetNotes, AddChangeAndDeleteAThisTimesheetsNoteAndTheTabFollows)
{
    // The checks below must hold whatever value another form left here.
    dataArguments(s).JOBFIELD = "Employee";     // left over from elsewhere
    load(5);
    ui.on("UpdatePRTimHd")
        .choose("?CURRENTTAB", "&Notes")
        .check([](Window& w) {
            EXPECT_EQ(noteColumn(w, 2), Lines{"Left early"});
            // 700 is bold and marks a tab that has notes; once the last note is deleted the weight
            // is back at the normal 400.
            EXPECT_EQ(w.control("?TAB7").weight, 700);
            EXPECT_TRUE(w.control("?LIST").hidden);
        })
        .press("?INSERTNOTE")
        .check([](Window& w) { EXPECT_EQ(noteColumn(w, 2), (Lines{"Left early", "Rain delay"})); })
        .send(UiEvent{.kind = EventKind::NewSelection, .control = "?NOTELIST", .row = 1})
        .press("?CHANGENOTE")
        .check([](Window& w) { EXPECT_EQ(noteColumn(w, 2), (Lines{"Left late", "Rain delay"})); })
        .press("?DELETENOTE")
        .press("?DELETENOTE")
        .check([](Window& w) {
            EXPECT_TRUE(w.control("?NOTELIST").rows.empty());
            EXPECT_EQ(w.control("?TAB7").weight, 400);
        })
        .press("?Cancel");
    // These two scripts serve the note form in the order it opens: the first answers ?INSERTNOTE,
    // the second ?CHANGENOTE. They are queued before run, because the windows open inside it.
    ui.on("UpdateNotes").type("?NOTE:HEADING", "Rain delay").type("?NOTE:NOTE", "Two hours").press("OK");
    ui.on("UpdateNotes").type("?NOTE:HEADING", "Left late").press("OK");
    // One confirmation for each press of ?DELETENOTE; the answer 1 lets the deletion go ahead.
    ui.expectMessage("Confirm Delete", "Are you sure you want to delete the highlighted record?", 1);
    ui.expectMessage("Confirm Delete", "Are you sure you want to delete the highlighted record?", 1);
    run(ChangeRecord);
    // The timesheet form was left with Cancel, yet its notes stay deleted: on a stored timesheet,
    // note changes do not wait for OK.
    EXPECT_TRUE(headings("5").empty());
    EXPECT_EQ(headings("6"), Lines{"Other sheet"});
}

TEST_F(TimesheetNotes, InsertAltIAndDeleteKeysWorkTheNotesOfTheTab)
{
    load(5);
    ui.on("UpdatePRTimHd")
        .choose("?CURRENTTAB", "&Notes")
        .key(Key::Insert)
        .key(Key::AltI)
        .check([](Window& w) { EXPECT_EQ(noteColumn(w, 2), (Lines{"Left early", "Rain delay", "Sun"})); })
        .send(UiEvent{.kind = EventKind::NewSelection, .control = "?NOTELIST", .row = 1})
        .key(Key::Delete)
        .press("?Cancel");
    ui.on("UpdateNotes").type("?NOTE:HEADING", "Rain delay").press("OK");
    ui.on("UpdateNotes").type("?NOTE:HEADING", "Sun").press("OK");
    ui.expectMessage("Confirm Delete", "Are you sure you want to delete the highlighted record?", 1);
    run(ChangeRecord);
    EXPECT_EQ(headings("5"), (Lines{"Rain delay", "Sun"}));
}

TEST_F(TimesheetNotes, AddedNoteIsOnTheTimesheetAndItsEmployee)
{
    load(5);
    ui.on("UpdatePRTimHd").choose("?CURRENTTAB", "&Notes").press("?INSERTNOTE").press("?Cancel");
    ui.on("UpdateNotes").type("?NOTE:HEADING", "Rain delay").press("OK");
    run(ChangeRecord);
    // The alias reads through a record of its own. The note just added has the highest record
    // number, so the last one by that key is the one to examine.
    Alias<NOTES> added(s);
    ASSERT_EQ(last(added, NOTE::KEYRECORDID), err::None);
    EXPECT_EQ(added.HEADING, "Rain delay");
    EXPECT_EQ(added.Filename, "PRTimHd");
    // The note is tied to the timesheet by file name plus the timesheet number as text, and
    // separately to the employee taken from the header.
    EXPECT_EQ(added.ENTITYID, "5");
    EXPECT_EQ(added.EmployeeID, 7u);
    EXPECT_EQ(added.JobID, "");
}

TEST_F(TimesheetNotes, TagsPrintAndSendToWhileTheFormIsOpen)
{
    // Timesheet 5 now owns notes 1 and 3, with note 2 of timesheet 6 between them, so "tag all"
    // must pick by timesheet and not by a run of record numbers.
    c.add(NOTES{.RECORDID = 3, .Filename = "PRTimHd", .ENTITYID = "5", .EmployeeID = 7, .HEADING = "Rain"});
    using Ids = std::set<unsigned long>;
    // Returns a fresh copy of the session's tag set at each call, so each check sees the tags as
    // they are at that step.
    auto tagged = [this] { return tagQueues(s).TAGQUE2; };
    tagQueues(s).TAGQUE2 = {2};     // left by a form that did not clear it
    load(5);
    ui.on("UpdatePRTimHd")
        .choose("?CURRENTTAB", "&Notes")
        .check([&](Window& w) {
            EXPECT_EQ(tagged(), Ids{});
            EXPECT_FALSE(w.control("?SENDTO").disabled);
        })
        .send(UiEvent{.kind = EventKind::NewSelection, .control = "?NOTELIST", .row = 2})
        .press("?TAG")
        .check([&](Window& w) {
            // Row 2 of the list is record 3: the set holds record numbers, not row positions.
            EXPECT_EQ(tagged(), Ids{3});
            EXPECT_EQ(noteColumn(w, 0, true), (Lines{"~Checkoff.ico", "~Checkon.ico"}));
        })
        .press("?TAGALL")
        .check([&](Window&) { EXPECT_EQ(tagged(), (Ids{1, 3})); })   // this timesheet's notes only
        .press("?UNTAGALL")
        .check([&](Window&) { EXPECT_EQ(tagged(), Ids{}); })
        .press("?PRINTNOTES")
        .press("?Cancel");
    run(ChangeRecord);
    EXPECT_EQ(tagged(), Ids{});
    // The request carries 7, which is the employee's number here; the timesheet's is 5.
    EXPECT_EQ(miscRequests(s).asked, Lines{"LIMITPRINTNOTES PRTimHd 7"});
}

TEST_F(TimesheetNotes, TheEmployeesImportantNotesPopUpOnChangeAndWhenTheEmployeeIsAccepted)
{
    // Counting from 1, the blanks stand at 49 and 98. The search from 50 therefore passes over the
    // first and breaks at the second, 48 characters later.
    const std::string text = std::string(48, 'a') + " bb" + std::string(46, 'c') + " dd" + std::string(18, 'e');
    // This note was written for another file but still pops up, since it belongs to the employee
    // and has REMINDTYPE 1. The blanks after its heading are dropped in the message.
    c.add(NOTES{.RECORDID = 10, .Filename = "JCCost", .EmployeeID = 7, .HEADING = "Safety  ", .NOTE = text,
                .REMINDTYPE = 1});
    // REMINDTYPE 0 keeps this note quiet: no message is expected for it, although it belongs to
    // the same employee.
    c.add(NOTES{.RECORDID = 11, .EmployeeID = 7, .HEADING = "Quiet", .NOTE = "not shown", .REMINDTYPE = 0});
    hire(9, "Kim", "Al Kim");
    c.add(NOTES{.RECORDID = 12, .EmployeeID = 9, .HEADING = "Badge", .NOTE = "Renew", .REMINDTYPE = 1});
    const std::string wrapped = "Safety|" + std::string(48, 'a') + " bb" + std::string(46, 'c') + "|dd" +
                                std::string(18, 'e');
    // The blank at 49 stays: the search starts at 50 and breaks at the first blank from there.
    load(5);
    ui.on("UpdatePRTimHd").press("?Cancel");
    ui.expectMessage("Important Employee Note", wrapped, 1);
    run(ChangeRecord);

    // On a new timesheet the employee is not known at opening, so the message comes once 9 is
    // entered, and it is employee 9's note that shows.
    ui.on("UpdatePRTimHd").type("?ENTEREDEMPLOYEE", "9").press("?Cancel");
    ui.expectMessage("Important Employee Note", "Badge|Renew", 1);
    run(InsertRecord);
    // Calling back() on an empty list is undefined, so the test stops here if no message was
    // recorded.
    ASSERT_FALSE(ui.messages.empty());
    EXPECT_EQ(ui.messages.back().iconName, "~bell.ico");
}

TEST_F(TimesheetNotes, ImportantNoteTextBreaksAtTheFirstBlankFromEachFiftiethCharacter)
{
    // With 49 characters in front, the next blank is character 50, the earliest place where a
    // break can fall.
    const std::string a49(49, 'a');
    std::string words;      // 120 characters, a blank after every nine
    for (int i = 0; i < 12; ++i)
        words += "wwwwwwwww ";
    std::string wordsBroken = clip(words);
    // Characters 50 and 100 are blanks in this text and sit at indexes 49 and 99. The last blank,
    // character 120, was already removed by clip.
    wordsBroken[49] = wordsBroken[99] = '|';
    // Each pair is the text and its expected wrapping. In the third, character 50 is a letter, so
    // the break waits for the blank at 61.
    const std::pair<std::string, std::string> cases[] = {
        {"short note", "short note"},
        {a49 + " tail", a49 + "|tail"},
        {a49 + "x" + std::string(10, 'y') + " z", a49 + "x" + std::string(10, 'y') + "|z"},
        // After a break the search starts 50 further on: the blank at 99 stays.
        {a49 + " " + std::string(48, 'b') + " end  ", a49 + "|" + std::string(48, 'b') + " end"},
        {words, wordsBroken},
    };
    for (auto& [in, out] : cases)
        EXPECT_EQ(wrapImportantNote(in), out) << in;
}

TEST_F(TimesheetNotes, ACancelledNewTimesheetLeavesNoNoteAttachmentOrStoredCopy)
{
    s.currentFolder = c.folder();
    const fs::path file = c.folder() / "receipt.pdf";
    // The stream is a temporary that closes at the end of this statement, so the file is complete
    // on disk before it is dropped on the list.
    std::ofstream(file) << "pdf";
    hire(9, "Kim", "Al Kim");
    ui.on("UpdatePRTimHd")
        .type("?ENTEREDEMPLOYEE", "9")
        .choose("?CURRENTTAB", "&Notes")
        .press("?INSERTNOTE")
        .choose("?CURRENTTAB", "A&ttachments")
        .drop("?IMAGELIST", "~FILE", 0, {file.string()})
        .check([](Window& w) {
            // Both tabs are bold before Cancel, which proves that the note and the attachment
            // existed and that the empty counts below come from the clean-up.
            EXPECT_EQ(w.control("?TAB7").weight, 700);
            EXPECT_EQ(w.control("?TAB8").weight, 700);
        })
        .press("?Cancel");
    ui.on("UpdateNotes").type("?NOTE:HEADING", "Rain delay").press("OK");
    ui.expectMessage("Attach?", "Would you like to attach this file|to this timesheet?", 1);
    EXPECT_EQ(run(InsertRecord), RequestCancelled);
    EXPECT_EQ(headers().size(), 2u);    // the two stored ones
    EXPECT_EQ(c.count<NOTES>(), 2);     // the other timesheets' notes stay
    EXPECT_EQ(c.count<IMAGES>(), 0);
    const fs::path store = c.folder() / "Attachments";
    // is_empty throws on a path that does not exist, so exists is asked first. A folder that was
    // never made and one left empty are both accepted.
    EXPECT_TRUE(!fs::exists(store) || fs::is_empty(store));
    EXPECT_TRUE(fs::exists(file));      // the user's own file stays
}

} // namespace

} // namespace tespr
