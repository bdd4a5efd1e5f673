// What the employee form writes behind its own save and the copies it shows: the unemployment wages after
// the deduction form (that field alone, another clerk's change kept), the photograph and the attachment
// preview from the attachment store (only the copies written out for them removed), and procedures the
// host did not install.
#include <filesystem>
#include <fstream>
#include <sqlite3.h>

#include "tests/employees/master/EmployeeFormTest.h"

#include "suite/tesdata/IMAGES.h"
#include "suite/tesdata/PREMPS.h"
#include "suite/tesdata/PRPRIORS.h"
#include "suite/tesmisc/Tesmisc.h"

#include "platform/runtime/ClerkPath.h"

namespace tespr {

namespace {

namespace fs = std::filesystem;

// A path that cannot be opened reads as an empty string, so comparing the result with known text
// also shows that the file is there.
std::string contents(const fs::path& p)
{
    std::ifstream in(p);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// Employee 7 with two state rows and yearly earnings, on top of the shared company. A test scripts
// `ui` first and calls change() afterwards, because the whole form runs inside that one call and
// the scripted checks look at it while it is open.
struct EmployeeFormFiles : EmployeeFormTest {
    EmployeeFormFiles()
    {
        PREMP e{.EmployeeID = 7, .FirstName = "Carl", .LastName = "Penter", .FullName = "Carl Penter",
                .Status = 1, .PayPeriods = Decimal(52), .PayType = "Hourly"};
        e.TaxState = "CA";
        c.add(e);
        c.add(PREMPS{.EmployeeID = 7, .StateID = "CA"});
        c.add(PREMPS{.EmployeeID = 7, .StateID = "NV"});
        // The clock's year counts; last year's figures do not.
        for (auto [state, year, amount] : {std::tuple{"CA", 2025, "1000.25"}, {"NV", 2025, "200.50"}, {"CA", 2024, "999"}}) {
            PRPRIORS y{};
            y.EmployeeID = 7;
            y.StateID = state;
            y.EarningsYear = UShort(year);
            y.YTDUnemploymentWagesUser = *Decimal::parse(amount);
            c.add(y);
        }
        // std::ofstream creates no folders, so this one has to exist before file() writes into it.
        fs::create_directories(incoming);
        s.currentFolder = c.folder();
    }
    // The deduction form: does `meanwhile`, then answers completed.
    void deductionForm(std::function<void()> meanwhile = {})
    {
        // The lambda keeps its own copy of `meanwhile`, since it runs after this call has
        // returned. Calling an empty std::function would throw, hence the test first.
        overrideProcedure(s, "UPDATEPREMPLOYEEDEDUCTION@F", [meanwhile](Session& ss, const std::vector<ExportValue>&) {
            if (meanwhile)
                meanwhile();
            ss.GLOBALRESPONSE = RequestCompleted;
            return ExportValue{};
        });
    }
    std::string file(const std::string& name, const std::string& text)
    {
        // The temporary stream closes at the end of this statement, so the text is on disk before
        // the path is handed out.
        std::ofstream(incoming / name) << text;
        return (incoming / name).string();
    }
    // An attachment row of the employee with its stored copy; the original removed when `keep` is false.
    IMAGES attach(IMAGES row, const std::string& text, bool keep)
    {
        // Just the name part of FILENAME is used: "face.jpg" becomes the full path of that name
        // under `incoming`, which the row then holds.
        row.FILENAME = file(fs::path(row.FILENAME.str()).filename().string(), text);
        auto& IMG = s.buffer<IMAGES>();
        IMG = row;
        EXPECT_EQ(add(On<IMAGES>(s)), err::None);
        // The row is added and its copy stored while the original still exists; the removal has to
        // come after both.
        EXPECT_TRUE(STOREIMAGEFILE(s));
        if (!keep)
            fs::remove(row.FILENAME.str());
        return IMG;
    }
    int change()
    {
        load(7);
        return run(ChangeRecord);
    }
    // The two 2025 rows together: 1000.25 + 200.50 = 1200.75. Counting the 2024 row as well would
    // give 2199.75, and leaving out NV 1000.25, so either slip shows.
    const Decimal wages = *Decimal::parse("1200.75");
    fs::path incoming = c.folder() / "in";
};

// The wages are written while the form is still open, so at OK the stored row already differs from
// the one first loaded. OK must complete all the same: the form's own write does not count as
// another clerk's change.
TEST_F(EmployeeFormFiles, TheDeductionFormUpdatesTheUnemploymentWagesAndTheFormSavesOverThem)
{
    deductionForm();
    ui.on("UpdatePREmp")
        .choose("?CURRENTTAB", "&Deductions/Fringes")
        .press("?INSERT:9")
        .call([this] {
            EXPECT_EQ(s.buffer<PREMP>().YTDSUTA, wages);
            EXPECT_EQ(employee(7)->YTDSUTA, wages);   // stored at once
        })
        .choose("?CURRENTTAB", "&General")
        .type("?PRE:MIDDLE", "Q")
        .press("?OK");
    EXPECT_EQ(change(), RequestCompleted);
    EXPECT_EQ(employee(7)->YTDSUTA, wages);
    EXPECT_EQ(employee(7)->Middle, "Q");
}

// The wages go into a row that is newer than the one the form loaded, and writing the whole buffer
// there would put the old phone back. At OK the form finds the phone changed, says so and stays
// open, so the script still needs the Cancel.
TEST_F(EmployeeFormFiles, AnotherClerksChangeMeanwhileIsKeptAndTheFormsOkRefused)
{
    // The other clerk changes the phone while the deduction form is open.
    deductionForm([this] {
        Session other;
        ASSERT_EQ(other.openCompany(c.folder()), err::None);
        Alias<PREMP> e(other);
        e.EmployeeID = 7;
        ASSERT_EQ(get(e, PRE::KEYEMPLOYEEID), err::None);
        e.Phone = "555-0100";
        ASSERT_EQ(put(e), err::None);
    });
    ui.on("UpdatePREmp")
        .choose("?CURRENTTAB", "&Deductions/Fringes")
        .press("?INSERT:9")
        .call([this] {
            EXPECT_EQ(employee(7)->YTDSUTA, wages);
            EXPECT_EQ(employee(7)->Phone, "555-0100");
        })
        .choose("?CURRENTTAB", "&General")
        .type("?PRE:MIDDLE", "Q")
        .press("?OK")
        .press("?Cancel");
    ui.expectMessage("Record Changed", "This record was changed by another user while you were changing it.  Its "
                                       "current contents are now shown; enter your changes again.");
    change();
    const auto e = employee(7);
    EXPECT_EQ(e->Phone, "555-0100");
    // Survives the refused OK and the Cancel because it was written apart from the form's save,
    // unlike the middle name.
    EXPECT_EQ(e->YTDSUTA, wages);
    EXPECT_EQ(e->Middle, "");
}

TEST_F(EmployeeFormFiles, AFailedWriteOfTheWagesIsToldAndTheFormGoesOn)
{
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open((c.folder() / "company.db").c_str(), &db), SQLITE_OK);
    // The trigger is kept in the database file, so it also stops writes made through the session.
    // It fires when the wages differ, here 0 against 1200.75, and ABORT undoes that statement,
    // which leaves the stored 0 checked at the end.
    ASSERT_EQ(sqlite3_exec(db, "CREATE TRIGGER refuse BEFORE UPDATE ON \"PREMP\" WHEN NEW.\"YTDSUTA\" <> OLD.\"YTDSUTA\" "
                               "BEGIN SELECT RAISE(ABORT, 'refused'); END",
                           nullptr, nullptr, nullptr),
              SQLITE_OK);
    sqlite3_close(db);
    deductionForm();
    // The buffer holds the new figure even though the file refused it.
    ui.on("UpdatePREmp")
        .choose("?CURRENTTAB", "&Deductions/Fringes")
        .press("?INSERT:9")
        .call([this] { EXPECT_EQ(s.buffer<PREMP>().YTDSUTA, wages); })
        .press("?Cancel");
    ui.expectMessage("", "Write ERROR(" + std::to_string(err::FileSystemError) +
                             ") during update of PRE:YTDSUTA at PUT(PREmp).");
    change();
    EXPECT_EQ(employee(7)->YTDSUTA, Decimal(0));
}

TEST_F(EmployeeFormFiles, AGonePhotographShowsTheStoredCopyWhichAloneGoesAtClose)
{
    // With the original gone, the form has to write out a copy to show. attach() leaves the row in
    // the session's buffer, and the other window's copy below is extracted from there.
    attach({.Type = "Employee", .NUMERICID = 7, .CAPTION = "Employee Photograph", .IMAGETYPE = "Bitmap",
            .FILENAME = "face.jpg"},
           "face", false);
    // A copy another window wrote out of the same row stays its own.
    const std::string others = EXTRACTIMAGEFILE(s);
    ASSERT_FALSE(others.empty());
    std::string shown;
    ui.on("UpdatePREmp").check([&](Window& w) { shown = w.control("?IMAGE1").text; }).press("?Cancel");
    change();
    EXPECT_NE(shown, others);
    EXPECT_EQ(fs::path(shown).extension(), ".jpg");
    EXPECT_FALSE(fs::exists(shown));
    EXPECT_EQ(contents(others), "face");
    fs::remove(others);
}

TEST_F(EmployeeFormFiles, ANewPhotographIsStoredWithItsRowAndARemovedOneLeavesTheStore)
{
    const std::string face = file("face.bmp", "new face");
    ui.on("UpdatePREmp").choose("?CURRENTTAB", "&Personal").type("?PHOTOFILE", face).press("?OK");
    ASSERT_EQ(change(), RequestCompleted);
    Alias<IMAGES> photo(s);
    photo.Type = "Employee";
    photo.NUMERICID = 7;
    photo.CAPTION = "Employee Photograph";
    ASSERT_EQ(get(photo, IMG::KEYTYPENUMERICID), err::None);
    // Kept for the second half, where the photograph is taken away and the store is asked for the
    // same number again.
    const ULong id = photo.RECORDID;
    EXPECT_EQ(contents(storedImageFile(s, id)), "new face");

    ui.on("UpdatePREmp").choose("?CURRENTTAB", "&Personal").type("?PHOTOFILE", "").press("?OK");
    ASSERT_EQ(change(), RequestCompleted);
    EXPECT_TRUE(storedImageFile(s, id).empty());
    EXPECT_TRUE(fs::exists(face));   // the original is the user's
}

// A photograph is copied into the attachment store, so a path to the company's key or out of the company
// folder is refused and nothing is stored.
TEST_F(EmployeeFormFiles, APhotographOutsideTheCompanyOrPrivateIsRefused)
{
    // The key file really exists, so the refusal comes from where it lies and not from a missing
    // file.
    fs::create_directories(c.folder() / "keys");
    std::ofstream(c.folder() / "keys" / "company.key") << "secret";
    for (const std::string& typed : {(c.folder() / "keys" / "company.key").string(), std::string("../elsewhere.bmp")}) {
        SCOPED_TRACE(typed);
        // Asking the resolver first gives the wording for each path, so the expected message
        // carries that path's own reason.
        const ClerkPath refused = resolveClerkPath(s, typed);
        ASSERT_FALSE(refused);
        ui.expectMessage("Photograph Not Stored", refused.refusal);
        ui.on("UpdatePREmp").choose("?CURRENTTAB", "&Personal").type("?PHOTOFILE", typed).press("?OK").press("?Cancel");
        change();
        ui.done();
        EXPECT_EQ(c.count<IMAGES>(), 0);
    }
}

// Records are numbered as they are added: scan 1, old 2, sheet 3, lost 4. The list goes by caption
// instead: lost, old, scan, sheet. So pick(1) selects record 4, which has nothing left to show,
// and pick(3) selects record 1.
TEST_F(EmployeeFormFiles, ThePreviewShowsAPictureItselfOrItsStoredCopyAndOtherKindsByKind)
{
    attach({.Type = "PREmp", .NUMERICID = 7, .CAPTION = "scan", .IMAGETYPE = "Bitmap", .FILENAME = "scan.jpg"},
           "scan", true);
    attach({.Type = "PREmp", .NUMERICID = 7, .CAPTION = "old", .IMAGETYPE = "Bitmap", .FILENAME = "old.gif"},
           "old", false);
    attach({.Type = "PREmp", .NUMERICID = 7, .CAPTION = "sheet", .IMAGETYPE = "XL", .FILENAME = "b.xls"}, "x", true);
    attach({.Type = "PREmp", .NUMERICID = 7, .CAPTION = "lost", .IMAGETYPE = "Bitmap", .FILENAME = "lost.bmp"},
           "lost", false);
    fs::remove_all(c.folder() / "Attachments" / "4");   // neither file nor stored copy
    std::string oldCopy;
    auto pick = [](int row) { return UiEvent{.kind = EventKind::NewSelection, .control = "?IMAGELIST", .row = row}; };
    auto shows = [](std::string expected) {
        return [expected](Window& w) {
            EXPECT_FALSE(w.control("?IMAGE").hidden);
            EXPECT_EQ(w.control("?IMAGE").text, expected);
        };
    };
    ui.on("UpdatePREmp")
        .choose("?CURRENTTAB", "&Attachments")   // listed by caption
        .send(pick(1))
        .check(shows("~nophoto.gif"))
        .send(pick(2))
        .check([&](Window& w) {
            oldCopy = w.control("?IMAGE").text;
            EXPECT_EQ(contents(oldCopy), "old");
        })
        .send(pick(3))
        .check(shows((incoming / "scan.jpg").string()))
        .check([&](Window&) { EXPECT_FALSE(fs::exists(oldCopy)); })   // the copy goes when the preview moves on
        .send(pick(4))
        .check(shows("~xldoc.gif"))
        .press("?Cancel");
    change();
    EXPECT_TRUE(fs::exists(incoming / "scan.jpg"));
    EXPECT_EQ(contents(storedImageFile(s, 2)), "old");
}

// The lack shows at the press, as a message naming the procedure, and the Cancel after it still
// finds the form open.
TEST_F(EmployeeFormFiles, AProcedureTheHostLacksIsToldAndTheFormStaysOpen)
{
    // Direct deposit belongs to a library this host does not link.
    ui.on("UpdatePREmp").choose("?CURRENTTAB", "&Rates").press("?DIRECTDEPOSIT").press("?Cancel");
    ui.expectMessage("Feature Not Available", "This feature is not available: UPDATEDIRECTDEPOSIT is not installed.");
    change();
}

} // namespace

} // namespace tespr
