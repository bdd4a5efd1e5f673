// The employee form's attachments: dropped and chosen files become rows with stored copies, paths stay
// whole, the current folder stays where it was, and a delete takes row and copy; the list tabs' print
// buttons and help by tab.
#include <filesystem>
#include <fstream>

#include "tests/employees/master/EmployeeFormTest.h"

#include "platform/runtime/IniFile.h"
#include "suite/tesdata/IMAGES.h"
#include "suite/tesmisc/Tesmisc.h"

namespace tespr {

namespace {

namespace fs = std::filesystem;

// Employee 7 is the one record these tests open in the form. The files to attach lie in a folder
// inside the company's own, so a stored name comes out relative, as in "in/a.xlsx".
struct EmployeeAttachments : EmployeeFormTest {
    EmployeeAttachments()
    {
        // The number and the full name both show up in the caption test, as "Employee (7) Carl
        // Penter".
        c.add(PREMP{.EmployeeID = 7, .FirstName = "Carl", .LastName = "Penter", .FullName = "Carl Penter",
                    .Status = 1, .PayPeriods = Decimal(52), .PayType = "Hourly"});
        fs::create_directories(incoming);
        // A known starting folder, so that a test can tell whether the form moved it.
        s.currentFolder = c.folder();
    }
    // Returns the full path of a new small file. The stream is a temporary that closes at the end
    // of its statement, so the text is on disk before the path is handed out.
    std::string file(const std::string& name, const std::string& text = "x")
    {
        std::ofstream(incoming / name) << text;
        return (incoming / name).string();
    }
    // Walks by record number, so r[0] is the row attached first, and hands back copies that stay
    // valid after later reads.
    std::vector<IMAGES> rows()
    {
        std::vector<IMAGES> out;
        for (auto& r : walk<IMAGES>(s, IMG::KEYRECORDID))
            out.push_back(r);
        return out;
    }
    int change()
    {
        load(7);
        return run(ChangeRecord);
    }
    // Initialised before the constructor's body runs, which creates this folder; the company
    // behind it belongs to the base and is built earlier still.
    fs::path incoming = c.folder() / "in";
};

TEST_F(EmployeeAttachments, DroppedFilesAreAttachedWholeWithTheirTypesAndStoredCopies)
{
    // The comma would split a list that is parted by commas, and the second name has two dots, of
    // which only the last begins the extension.
    const std::string a = file("a, with comma.pdf", "pdf"), b = file("report.final.doc", "doc");
    ui.on("UpdatePREmp")
        .choose("?CURRENTTAB", "&Attachments")
        .drop("?IMAGELIST", "~FILE", 0, {a, b})
        .check([](Window& w) {
            EXPECT_EQ(w.control("?IMAGELIST").rows.size(), 2u);
            EXPECT_EQ(w.control("?IMAGELIST").selected, 2);
            EXPECT_EQ(w.control("?TAB10").weight, 700);
        })
        .press("?Cancel");
    // Two files are dropped but one question is asked, in the plural; the single-file tests expect
    // "this file".
    ui.expectMessage("Attach?", "Would you like to attach these files|to this employee?", 1);
    change();
    // Written at once: the form's Cancel keeps them.
    auto r = rows();
    ASSERT_EQ(r.size(), 2u);
    EXPECT_EQ(r[0].FILENAME.str(), "in/a, with comma.pdf");   // relative to the company
    EXPECT_EQ(r[0].CAPTION, "a, with comma.pdf");
    EXPECT_EQ(r[0].IMAGETYPE, "PDF");
    // Type and NUMERICID together tie the row to its employee: the table's name and the number 7.
    EXPECT_EQ(r[0].Type, "PREmp");
    EXPECT_EQ(r[0].NUMERICID, 7);
    EXPECT_EQ(r[1].IMAGETYPE, "DOC");
    EXPECT_NE(r[1].FILEDATE.dayNumber(), 0);   // the file's own date
    for (auto& row : r) {
        // The copy is found by the row's record number and must still bear the original's file
        // name.
        const std::string stored = storedImageFile(s, row.RECORDID);
        ASSERT_FALSE(stored.empty());
        EXPECT_EQ(fs::path(stored).filename(), fs::path(row.FILENAME.str()).filename());
    }
}

TEST_F(EmployeeAttachments, NoToTheQuestionOrACancelledDialogAttachesNothingAndTheFolderStays)
{
    const fs::path folder = s.currentFolder;
    const std::string a = file("a.pdf");
    ui.on("UpdatePREmp")
        .choose("?CURRENTTAB", "&Attachments")
        .drop("?IMAGELIST", "~FILE", 0, {a})
        .press("?INSERTIMAGE")
        .press("?Cancel");
    // Answer 2 is No and turns down the dropped file. The button's dialog is cancelled below and
    // so leads to no question of its own.
    ui.expectMessage("Attach?", "Would you like to attach this file|to this employee?", 2);
    ui.answerFile(std::nullopt);
    change();
    EXPECT_TRUE(rows().empty());
    EXPECT_EQ(s.currentFolder, folder);
}

TEST_F(EmployeeAttachments, SeveralChosenFilesComeAsTheFolderAndTheirNamesAndCaptionTheEmployeeWhenSetTo)
{
    // Must be in the file before the form runs, since the setting decides how the captions are
    // worded.
    IniFile(c.folder() / "ZWSetup.ini").write("Norvane Tessaro", "AttachmentCaption", "E");
    file("a.xlsx");
    file("b");
    const fs::path folder = s.currentFolder;
    ui.on("UpdatePREmp").choose("?CURRENTTAB", "&Attachments").press("?INSERTIMAGE").press("?Cancel");
    // Several chosen files arrive as one text parted by bars, the folder first:
    // "<incoming>|a.xlsx|b" means a.xlsx and b, both in incoming.
    ui.answerFile(incoming.string() + "|a.xlsx|b");
    change();
    auto r = rows();
    ASSERT_EQ(r.size(), 2u);
    EXPECT_EQ(r[0].FILENAME.str(), "in/a.xlsx");
    EXPECT_EQ(r[0].IMAGETYPE, "XL");
    // The name "b" has no extension, which gives the type Other.
    EXPECT_EQ(r[1].IMAGETYPE, "Other");
    EXPECT_EQ(r[1].CAPTION, "Employee (7) Carl Penter");
    EXPECT_EQ(s.currentFolder, folder);
}

TEST_F(EmployeeAttachments, AFileThatIsGoneIsDatedNowAndItsRowKeptWithoutACopy)
{
    ui.on("UpdatePREmp").choose("?CURRENTTAB", "&Attachments").press("?INSERTIMAGE").press("?Cancel");
    // The path is never written to disk, so there is neither a file date to read nor anything to
    // copy.
    ui.answerFile((incoming / "gone.pdf").string());
    change();
    auto r = rows();
    ASSERT_EQ(r.size(), 1u);
    // Date and time come from the test company's clock, so they can be compared exactly.
    EXPECT_EQ(r[0].FILEDATE, c.clock().today());
    EXPECT_EQ(r[0].FILETIME, c.clock().clock());
    EXPECT_TRUE(storedImageFile(s, r[0].RECORDID).empty());
}

TEST_F(EmployeeAttachments, DeleteAsksThenTakesTheRowAndItsStoredCopy)
{
    const std::string a = file("a.pdf");
    // Delete is pressed three times: the first is answered No and keeps the row, the second is
    // answered Yes, and the third finds the list empty.
    ui.on("UpdatePREmp")
        .choose("?CURRENTTAB", "&Attachments")
        .drop("?IMAGELIST", "~FILE", 0, {a})
        .press("?DELETEIMAGE")
        .check([this](Window&) { EXPECT_EQ(rows().size(), 1u); })
        .press("?DELETEIMAGE")
        .check([](Window& w) { EXPECT_TRUE(w.control("?IMAGELIST").rows.empty()); })
        .press("?DELETEIMAGE")   // an empty list: nothing is asked
        .press("?Cancel");
    // The answers are used in this order: attach, keep, delete. Only two confirmations are
    // scripted for the three presses.
    ui.expectMessage("Attach?", "Would you like to attach this file|to this employee?", 1);
    ui.expectMessage("Confirm Delete", "Are you sure you want to delete the highlighted attachment?", 2);
    ui.expectMessage("Confirm Delete", "Are you sure you want to delete the highlighted attachment?", 1);
    change();
    EXPECT_TRUE(rows().empty());
    EXPECT_FALSE(fs::exists(c.folder() / "Attachments" / "1"));
    EXPECT_TRUE(fs::exists(a));   // the original is the user's
}

TEST_F(EmployeeAttachments, AnAttachmentsTypeFollowsTheFirstTwoLettersOfItsExtension)
{
    // Two letters suffice, so docx counts as DOC and jpeg as Bitmap, in either case of letters.
    // One letter is too few ("a.p"), and a dot in a folder's name ("dir.v2/README") is no
    // extension.
    const std::pair<const char*, const char*> cases[] = {
        {"C:\\x\\report.final.pdf", "PDF"}, {"scan.TIF", "Bitmap"}, {"p.jpeg", "Bitmap"}, {"p.gif", "Bitmap"},
        {"p.bmp", "Bitmap"},  {"letter.docx", "DOC"}, {"deck.pptx", "PPT"}, {"notes.txt", "TXT"},
        {"sheet.xls", "XL"}, {"page.html", "WebPage"}, {"README", "Other"}, {"dir.v2/README", "Other"},
        {"a.p", "Other"}};
    for (auto [path, type] : cases)
        EXPECT_EQ(attachmentType(path), type) << path;
}

TEST_F(EmployeeAttachments, PrintsAreHandedTheirKindAndHelpFollowsTheTab)
{
    ui.on("UpdatePREmp")
        .choose("?CURRENTTAB", "&Notes/Dependents")
        .press("?PRINTDEPENDENTS")
        .choose("?CURRENTTAB", "&History")
        .press("?PRINTHISTORY")
        .choose("?CURRENTTAB", "&Documents/User")
        .press("?HELP")
        .press("?Cancel");
    change();
    // Both buttons ask for the same print; the letter after "Employee", D or H, tells dependents
    // from history, and the employee's number follows.
    EXPECT_EQ(miscRequests(s).asked, (Lines{"LIMITPRINTNOTES EmployeeD 7", "LIMITPRINTNOTES EmployeeH 7"}));
    EXPECT_EQ(ui.help, (Lines{"html/PR_Employees.htm#pr_local_tab"}));
}

} // namespace

} // namespace tespr
