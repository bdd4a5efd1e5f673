// The timesheet opened to view writes nothing: every file of the company stays as it was, byte for byte,
// after every tab was shown and the keys and a drop were tried.
#include "tests/time/timesheet/GridFixture.h"

#include <filesystem>
#include <fstream>
#include <iterator>
#include <functional>
#include <map>

#include "suite/tesdata/IMAGES.h"
#include "suite/tesdata/NOTES.h"

namespace tespr {

namespace {

namespace fs = std::filesystem;

using TimesheetView = GridFixture;

// Each file of the folder by name, with its size and a hash of its bytes (a difference names the file).
std::map<std::string, std::pair<std::size_t, std::size_t>> contents(const fs::path& folder)
{
    std::map<std::string, std::pair<std::size_t, std::size_t>> out;
    for (const auto& e : fs::recursive_directory_iterator(folder))
        if (e.is_regular_file()) {
            std::ifstream in(e.path(), std::ios::binary);
            const std::string bytes(std::istreambuf_iterator<char>(in), {});
            out[fs::relative(e.path(), folder).string()] = {bytes.size(), std::hash<std::string>{}(bytes)};
        }
    return out;
}

TEST_F(TimesheetView, LeavesEveryFileAsItWas)
{
    store(line(end - 6, "8"));
    store(line(end - 5, "2", "1"));
    c.add(NOTES{.RECORDID = 3, .Filename = "PRTimHd", .ENTITYID = "1", .EmployeeID = 7, .HEADING = "Late"});
    // An attachment with its stored copy, added the way a clerk adds one.
    const fs::path picture = c.folder() / "in" / "scan.bmp";
    fs::create_directories(picture.parent_path());
    std::ofstream(picture) << "BM";
    load(1);
    ui.expectMessage("Attach?", "Would you like to attach this file|to this timesheet?", 1);
    ui.on("UpdatePRTimHd")
        .choose("?CURRENTTAB", "A&ttachments")
        .drop("?IMAGELIST", "~FILE", 0, {picture.string()})
        .press("?OK");
    ASSERT_EQ(run(ChangeRecord), RequestCompleted);
    ASSERT_TRUE(exists(s, IMG::KEYTYPENUMERICID, "PRTimHd", Long(1)));

    const auto before = contents(c.folder());
    load(1);
    ui.on("UpdatePRTimHd")
        .choose("?CURRENTTAB", "&Weekly")
        .focus("?LIST:2")
        .key(Key::Insert)
        .key(Key::Delete)
        .choose("?CURRENTTAB", "&Bi-Weekly")
        .choose("?CURRENTTAB", "&Notes")
        .focus("?NOTELIST")
        .key(Key::Insert)
        .key(Key::Delete)
        .choose("?CURRENTTAB", "A&ttachments")
        .focus("?IMAGELIST")
        .key(Key::AltI)
        .send(UiEvent{.kind = EventKind::NewSelection, .control = "?IMAGELIST", .row = 1})
        .choose("?CURRENTTAB", "Sa&lary")
        .choose("?CURRENTTAB", "&Single Day")
        .focus("?LIST")
        .key(Key::Insert)
        .press("?Cancel");
    EXPECT_EQ(run(ViewRecord), RequestCancelled);
    EXPECT_EQ(contents(c.folder()), before);
}

} // namespace

} // namespace tespr
