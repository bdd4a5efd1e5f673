// The card design window: it shows the stored logo's name in every mode, so OK keeps the logo unless the
// clerk cleared that name; a new name adds or renames the one logo row; a picture that cannot be written
// out leaves the entry blank and OK touches nothing; the mode, boxes and fonts go to the buffer only.
#include <gtest/gtest.h>

#include <filesystem>

#include "platform/report/Report.h"
#include "platform/runtime/Strings.h"
#include "reports/employee_lists/EmployeeLists.h"
#include "reports/employee_lists/IdCardDesign.h"
#include "suite/tesdata/IMAGES.h"
#include "suite/tesmisc/Tesmisc.h"
#include "tests/reports/employee_lists/LabelSheets.h"

namespace tespr::testing::labels {
namespace {

struct DesignTest : LabelTest {
    std::string file(const std::string& name, int width = 2000, int height = 1000)
    {
        const auto path = (std::filesystem::path(c.folder()) / name).string();
        EXPECT_TRUE(report::writePng(report::PageMetafile{width, height, {}}, path, 96));
        return path;
    }
    std::vector<IMAGES> logos()
    {
        std::vector<IMAGES> rows;
        Alias<IMAGES> img(s);
        set(img, IMG::KEYRECORDID);
        while (next(img) == 0)
            if (clip(img.Type.view()) == "PRLimits" && img.NUMERICID == long(definition.LimitID))
                rows.push_back(img);
        return rows;
    }
    void storedLogo(const std::string& path)
    {
        IMAGES row{};
        row.Type = "PRLimits";
        row.NUMERICID = long(definition.LimitID);
        row.FILENAME = path;
        s.buffer<IMAGES>() = c.add(row);
        ASSERT_TRUE(STOREIMAGEFILE(s));
    }
    // Opens the window on the definition in the buffer, as the settings form does.
    void design()
    {
        s.buffer<PRLIMITS>() = definition;
        DesignIDCards(s);
        ui.done();
    }
};

TEST_F(DesignTest, ModeNShowsTheStoredLogoAndOkKeepsIt)
{
    const std::string logo = file("logo.png");
    storedLogo(logo);
    change([](PRLIMITS& d) { d.REPORTBASEDON = "N"; });
    std::string shown;
    ui.on("DesignIDCards").check([&](Window& w) { shown = w.control("?PhotoFile").display(); }).press("?OK");
    design();
    EXPECT_EQ(clip(shown), logo);
    ASSERT_EQ(logos().size(), 1u);
    EXPECT_FALSE(storedImageFile(s, logos()[0].RECORDID).empty());

    // Cleared by the clerk: the logo goes.
    ui.on("DesignIDCards").type("?PhotoFile", "").press("?OK");
    design();
    EXPECT_TRUE(logos().empty());
}

TEST_F(DesignTest, ANewNameAddsThenRenamesTheOneRow)
{
    const std::string first = file("first.png"), second = file("second.png");
    ui.on("DesignIDCards").type("?PhotoFile", first).press("?OK");
    design();
    ASSERT_EQ(logos().size(), 1u);
    const IMAGES added = logos()[0];
    EXPECT_EQ(clip(added.FILENAME.view()), first);
    ui.on("DesignIDCards").type("?PhotoFile", second).press("?OK");
    design();
    ASSERT_EQ(logos().size(), 1u);
    EXPECT_EQ(clip(logos()[0].FILENAME.view()), second);
    EXPECT_EQ(logos()[0].FILEDATE, added.FILEDATE);
    EXPECT_EQ(logos()[0].RECORDID, added.RECORDID);
}

TEST_F(DesignTest, AnUnreadableStoredLogoLeavesTheEntryBlankAndTheRowAlone)
{
    storedLogo(file("logo.png"));
    s.buffer<IMAGES>() = logos()[0];
    ASSERT_TRUE(REMOVEIMAGEFILE(s));   // the store lost its copy
    change([](PRLIMITS& d) { d.REPORTBASEDON = "C"; });
    std::string shown = "x";
    ui.on("DesignIDCards").check([&](Window& w) { shown = w.control("?PhotoFile").display(); }).press("?OK");
    design();
    EXPECT_EQ(clip(shown), "");
    EXPECT_EQ(logos().size(), 1u);
}

TEST_F(DesignTest, ModeBoxesAndFontsGoToTheBufferOnly)
{
    ui.answerFont(FontChoice{"Courier New", 9, 255, 700 | 0x1000});
    ui.on("DesignIDCards")
        .choose("?PRLIM:REPORTBASEDON", "L")
        .press("?PRLIM:MATERIAL")
        .press("?SetDataFont")
        .check([](Window& w) {
            EXPECT_TRUE(w.control("?CompanyName").hidden);
            EXPECT_FALSE(w.control("?Logo").hidden);
        })
        .press("?OK");
    design();
    const PRLIMITS& buffer = s.buffer<PRLIMITS>();
    EXPECT_EQ(clip(buffer.REPORTBASEDON.view()), "L");
    EXPECT_EQ(buffer.MATERIAL, 0);
    const auto font = employeelists::cardDesign(buffer).dataFont;
    EXPECT_EQ(font.typeface, "Courier New");
    EXPECT_EQ(font.size, 9);
    EXPECT_EQ(font.colour, 255);
    EXPECT_EQ(font.style, 700 | 0x1000);
    // The definition row itself is the settings form's to write.
    Alias<PRLIMITS> stored(s);
    stored.LimitID = definition.LimitID;
    ASSERT_EQ(get(stored, PRLIM::KEYLIMITID), 0);
    EXPECT_EQ(stored.MATERIAL, definition.MATERIAL);
    EXPECT_TRUE(clip(stored.FieldList.view()).empty());
}

} // namespace
} // namespace tespr::testing::labels
