// The timesheet's attachments: dropped files (paths whole, asked once) only while the tab is shown, chosen
// files with the session's folder kept, the caption setting, the picture of the highlighted row, change
// through the suite's attachment editor, and delete with the stored copy.
#include <filesystem>
#include <fstream>

#include "tests/time/timesheet/TimesheetFixture.h"

#include "platform/runtime/IniFile.h"
#include "suite/tesdata/IMAGES.h"
#include "suite/tesdata/NOTES.h"
#include "suite/tesmisc/Tesmisc.h"
#include "time/timesheet/TimesheetForm.h"

namespace tespr {

namespace {

namespace fs = std::filesystem;
using Lines = std::vector<std::string>;

// Timesheet 5 of employee 8 is the one most tests open. The dropped and chosen files lie in a
// folder below the company's, so that their stored names can be checked as relative paths.
struct TimesheetAttachments : TimesheetFixture {
    TimesheetAttachments()
    {
        c.add(PREMP{.EmployeeID = 8, .FirstName = "Bo", .LastName = "Smith", .FullName = "Bo Smith", .Status = 1,
                    .PayType = "Hourly"});
        c.add(PRTIMHD{.EmployeeID = 8, .BatchID = "1", .TimesheetID = 5, .TYPE = "T"});
        fs::create_directories(incoming);
        s.currentFolder = c.folder();
    }
    // The unnamed stream is closed at the end of its statement, so the file is complete on disk
    // before its path is handed out.
    std::string file(const std::string& name, const std::string& text = "x")
    {
        std::ofstream(incoming / name) << text;
        return (incoming / name).string();
    }
    // Returns copies in record number order, which is the order of attaching and not that of the
    // list on the tab. It takes in the attachments of every timesheet, not just number 5.
    std::vector<IMAGES> rows()
    {
        std::vector<IMAGES> out;
        for (auto& r : walk<IMAGES>(s, IMG::KEYRECORDID))
            out.push_back(r);
        return out;
    }
    // The form runs to its end inside this call, so window scripts, file answers and expected
    // messages have to be queued first.
    int change()
    {
        load(5);
        return run(ChangeRecord);
    }
    fs::path incoming = c.folder() / "in";
};

TEST_F(TimesheetAttachments, DroppedFilesAreAttachedWholeOnlyWhileTheTabIsShown)
{
    // The comma in the first name would break a file list that was joined and split on commas.
    const std::string a = file("a, with comma.pdf"), b = file("scan.jpeg"), d = file("data.csv");
    ui.on("UpdatePRTimHd")
        .check([](Window& w) { EXPECT_EQ(w.control("?TAB8").weight, 400); })
        .send(UiEvent{.kind = EventKind::Drop, .control = "?IMAGELIST", .dragId = "~FILE", .files = {a}})
        .choose("?CURRENTTAB", "A&ttachments")
        .drop("?IMAGELIST", "~FILE", 0, {a, b, d})
        .check([&](Window& w) {
            EXPECT_EQ(w.control("?IMAGELIST").rows.size(), 3u);
            // Listed by caption; the last row is highlighted and, a picture, shown from its file.
            EXPECT_EQ(w.control("?IMAGELIST").selected, 3);
            // By caption the rows run "a, with comma.pdf", "data.csv", "scan.jpeg", so the third
            // is b although it was dropped second.
            EXPECT_EQ(w.control("?IMAGE").text, b);
            EXPECT_EQ(w.control("?TAB8").weight, 700);
        })
        .press("?Cancel");
    // One message is queued for three files, and its wording is the plural one; a single file is
    // asked about with "this file".
    ui.expectMessage("Attach?", "Would you like to attach these files|to this timesheet?", 1);
    change();
    EXPECT_EQ(ui.refusals.size(), 1u);      // dropped on the Single Day tab: not taken
    auto r = rows();
    ASSERT_EQ(r.size(), 3u);
    // In the order of the drop, since rows() goes by record number. A .jpeg is kept as "Bitmap",
    // and .csv falls to "Other".
    const std::pair<const char*, const char*> kinds[] = {{"PDF", "a, with comma.pdf"}, {"Bitmap", "scan.jpeg"},
                                                         {"Other", "data.csv"}};
    for (std::size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(r[i].Type, "PRTimHd");
        EXPECT_EQ(r[i].NUMERICID, 5);
        EXPECT_EQ(r[i].IMAGETYPE, kinds[i].first);
        EXPECT_EQ(r[i].CAPTION, kinds[i].second);     // no setting: the file's name
        EXPECT_EQ(r[i].FILENAME.str(), std::string("in/") + kinds[i].second);   // relative to the company
        EXPECT_FALSE(storedImageFile(s, r[i].RECORDID).empty());
    }
}

TEST_F(TimesheetAttachments, ChosenFilesKeepTheFolderAndAreCaptionedByTheEmployeeWhenSetTo)
{
    // The setting is written before the form opens. With "E" the caption is built from the
    // employee: number 8, the initial of "Bo" and the last name give "Timesheet for Emp. (8) B.
    // Smith".
    IniFile(c.folder() / "ZWSetup.ini").write("Norvane Tessaro", "AttachmentCaption", "E");
    file("a.xlsx");
    file("b.txt");
    const fs::path folder = s.currentFolder;
    ui.on("UpdatePRTimHd")
        .choose("?CURRENTTAB", "A&ttachments")
        .press("?INSERTIMAGE")      // cancelled: nothing
        .press("?INSERTIMAGE")
        .press("?Cancel");
    // Answers are used in the order queued: the first press gets the cancel, the second the files.
    // Several files come as one string, the folder first and then the bare names, parted by bars.
    ui.answerFile(std::nullopt);
    ui.answerFile(incoming.string() + "|a.xlsx|b.txt");
    change();
    auto r = rows();
    ASSERT_EQ(r.size(), 2u);
    EXPECT_EQ(r[0].FILENAME.str(), "in/a.xlsx");
    EXPECT_EQ(r[0].IMAGETYPE, "XL");
    EXPECT_EQ(r[1].IMAGETYPE, "TXT");
    EXPECT_EQ(r[1].CAPTION, "Timesheet for Emp. (8) B. Smith");
    // Choosing files in another folder must leave the session's current folder as it was, because
    // other relative paths may depend on it.
    EXPECT_EQ(s.currentFolder, folder);
}

TEST_F(TimesheetAttachments, APictureIsShownFromItsFileThenItsStoredCopyThenNone)
{
    const std::string pic = file("site.gif", "gif");
    ui.on("UpdatePRTimHd")
        .choose("?CURRENTTAB", "A&ttachments")
        .drop("?IMAGELIST", "~FILE", 0, {pic})
        .check([&](Window& w) { EXPECT_EQ(w.control("?IMAGE").text, pic); })
        .press("?Cancel");
    ui.expectMessage("Attach?", "Would you like to attach this file|to this timesheet?", 1);
    change();
    // With the source file gone, the next visit can show the picture only from the stored copy.
    fs::remove(pic);
    std::string shown;
    ui.on("UpdatePRTimHd")
        .choose("?CURRENTTAB", "A&ttachments")
        .send(UiEvent{.kind = EventKind::NewSelection, .control = "?IMAGELIST", .row = 1})
        .check([&](Window& w) {
            shown = w.control("?IMAGE").text;
            // The path is kept in a variable outside the script so that it can be checked again
            // once the form has closed.
            EXPECT_NE(shown, pic);
            EXPECT_TRUE(fs::exists(shown));     // the store's copy, written out
        })
        .press("?Cancel");
    change();
    EXPECT_FALSE(fs::exists(shown));            // removed with the form
    // REMOVEIMAGEFILE takes no record argument, so the row is put in the IMAGES buffer first. The
    // row itself stays, which leaves an attachment with neither source nor stored copy.
    s.buffer<IMAGES>() = rows().at(0);
    REMOVEIMAGEFILE(s);
    ui.on("UpdatePRTimHd")
        .choose("?CURRENTTAB", "A&ttachments")
        .send(UiEvent{.kind = EventKind::NewSelection, .control = "?IMAGELIST", .row = 1})
        .check([](Window& w) { EXPECT_EQ(w.control("?IMAGE").text, "~nophoto.gif"); })
        .press("?Cancel");
    change();
}

TEST_F(TimesheetAttachments, ChangeGoesToTheEditorAndDeleteAsksThenTakesRowAndCopy)
{
    const std::string a = file("a.pdf");
    ui.on("UpdatePRTimHd")
        .choose("?CURRENTTAB", "A&ttachments")
        .drop("?IMAGELIST", "~FILE", 0, {a})
        .press("?CHANGEIMAGE")
        .check([](Window& w) { EXPECT_EQ(clip(w.control("?IMAGELIST").rows.at(0)[0].text), "Renamed"); })
        .press("?DELETEIMAGE")
        .check([this](Window&) { EXPECT_EQ(rows().size(), 1u); })
        .press("?DELETEIMAGE")
        .check([](Window& w) {
            EXPECT_TRUE(w.control("?IMAGELIST").rows.empty());
            EXPECT_EQ(w.control("?TAB8").weight, 400);
        })
        .press("?DELETEIMAGE")   // an empty list: nothing is asked
        .press("?Cancel");
    ui.expectMessage("Attach?", "Would you like to attach this file|to this timesheet?", 1);
    // Scripts are found by window name, so the editor's visit may be queued after that of the form
    // that opens it.
    ui.on("UpdateImages")
        .check([](Window& w) { EXPECT_EQ(w.caption, "Changing an Attachment"); })
        .type("?IMG:CAPTION", "Renamed")
        .press("OK");
    // The first answer, 2, declines and the row stays; the second, 1, deletes it. The third press
    // finds an empty list and has no answer queued.
    ui.expectMessage("Confirm Delete", "Are you sure you want to delete the highlighted attachment?", 2);
    ui.expectMessage("Confirm Delete", "Are you sure you want to delete the highlighted attachment?", 1);
    change();
    EXPECT_TRUE(rows().empty());
    // The first attachment in a new company gets record number 1, so this looks up the copy of the
    // row just deleted.
    EXPECT_TRUE(storedImageFile(s, 1).empty());
    // Deleting takes the row and the stored copy, but never the user's own file.
    EXPECT_TRUE(fs::exists(a));
}

// A deleted timesheet's attachments go with its row by the files' delete rule; their stored copies go after
// the commit, and another timesheet's stay.
TEST_F(TimesheetAttachments, DeletingTheTimesheetTakesItsAttachmentsWithTheirStoredCopies)
{
    c.add(PRTIMHD{.EmployeeID = 7, .BatchID = "1", .TimesheetID = 6, .TYPE = "T"});
    // Attached directly without the form, in this order, so timesheet 5 owns record 1 and
    // timesheet 6 owns record 2. The checks on the stored copies rely on those numbers.
    ASSERT_TRUE(attachFile(s, "PRTimHd", 5, file("a.pdf"), "a"));
    ASSERT_TRUE(attachFile(s, "PRTimHd", 6, file("b.pdf"), "b"));
    // The note is tied to the timesheet by file name and by its number as text, and must go with
    // it as the attachments do.
    c.add(NOTES{.Filename = "PRTimHd", .ENTITYID = "5", .EmployeeID = 8});
    ASSERT_FALSE(storedImageFile(s, 1).empty());

    load(5);
    EXPECT_EQ(run(DeleteRecord), RequestCompleted);
    ASSERT_EQ(rows().size(), 1u);
    EXPECT_EQ(rows()[0].NUMERICID, 6);
    EXPECT_TRUE(storedImageFile(s, 1).empty());
    EXPECT_FALSE(storedImageFile(s, 2).empty());
    EXPECT_EQ(c.count<NOTES>(), 0);
}

TEST_F(TimesheetAttachments, KeysAddAndDeleteAndFilesDroppedAnywhereAreTakenWhileTheTabIsShown)
{
    const std::string a = file("a.pdf"), b = file("b.txt");
    ui.on("UpdatePRTimHd")
        .send(UiEvent{.kind = EventKind::Drop, .control = "?GTREGHOURS", .dragId = "~FILE", .files = {a}})
        .choose("?CURRENTTAB", "A&ttachments")
        .key(Key::Insert)           // the file dialog, cancelled
        .key(Key::AltI)             // the file dialog: b
        .drop("?GTREGHOURS", "~FILE", 0, {a})
        .check([](Window& w) { EXPECT_EQ(w.control("?IMAGELIST").rows.size(), 2u); })
        .key(Key::Delete)
        .check([](Window& w) { EXPECT_EQ(w.control("?IMAGELIST").rows.size(), 1u); })
        .choose("?CURRENTTAB", "&Notes")
        .send(UiEvent{.kind = EventKind::Drop, .control = "?NOTELIST", .dragId = "~FILE", .files = {b}})
        .press("?Cancel");
    ui.answerFile(std::nullopt);
    ui.answerFile(b);
    // One question is enough: the drops before and after the tab is shown are refused without
    // asking, and files chosen in the dialog are attached unasked.
    ui.expectMessage("Attach?", "Would you like to attach this file|to this timesheet?", 1);
    ui.expectMessage("Confirm Delete", "Are you sure you want to delete the highlighted attachment?", 1);
    change();
    EXPECT_EQ(ui.refusals.size(), 2u);   // dropped while another tab was shown
    EXPECT_EQ(rows().size(), 1u);
}

} // namespace

} // namespace tespr
