// The mailing labels and rotary cards: every printed word stands on the label the makers' published sheet
// has for it (across, then down, then the next sheet), the lines close up as the labels want, and a clerk
// without the executive right gets no executive's label.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>

#include "platform/report/Report.h"
#include "reports/employee_lists/EmployeeLists.h"
#include "reports/employee_lists/LabelLines.h"
#include "suite/tesdata/IMAGES.h"
#include "suite/tesmisc/Tesmisc.h"
#include "tests/reports/employee_lists/LabelSheets.h"

namespace tespr::testing::labels {
namespace {

struct StockCase {
    const char* name;
    void (*print)(Session&);
    Sheet sheet;
    bool address;
};

class LabelSheetTest : public LabelTest, public ::testing::WithParamInterface<StockCase> {};

// One more employee than a sheet holds: the last one opens the second sheet at its top-left label.
TEST_P(LabelSheetTest, EveryWordStandsOnItsOwnLabel)
{
    const StockCase& stock = GetParam();
    const int n = stock.sheet.perSheet() + 1;
    for (int i = 1; i <= n; ++i)
        c.add(employee(i));
    const auto words = printed(stock.print, 2);
    ASSERT_FALSE(words.empty());
    std::set<int> labelled;
    for (const auto& w : words) {
        const auto label = stock.sheet.labelOf(w);
        ASSERT_TRUE(label) << w.text << " at " << w.left << "," << w.top << "-" << w.right << "," << w.bottom
                           << " page " << w.page << " stands on no label";
        if (const auto k = numberIn(w.text)) {
            EXPECT_EQ(*label, *k - 1) << w.text;
            labelled.insert(*k);
        }
        if (!stock.address) {
            EXPECT_EQ(w.text.find("Street"), std::string::npos) << "file-folder labels print no address";
        }
    }
    EXPECT_EQ(int(labelled.size()), n);
    for (const std::string word : {"Name01", "Last01"})
        EXPECT_TRUE(hasWord(words, 1, word));
    if (stock.address) {
        for (const std::string word : {"Street01", "Suite01", "City01,", "Prov01", "Land01"})
            EXPECT_TRUE(hasWord(words, 1, word)) << word;
    }
    EXPECT_TRUE(hasWord(words, 2, (n < 10 ? "Name0" : "Name") + std::to_string(n)));
}

INSTANTIATE_TEST_SUITE_P(Sheets, LabelSheetTest,
                         ::testing::Values(StockCase{"5160", PRAvery5160, k5160, true}, StockCase{"5161", PRAvery5161, k5161, true},
                                           StockCase{"5366", PRAvery5366, k5366, false}, StockCase{"4143", PRAvery4143, k4143, true},
                                           StockCase{"5385", PRAvery5385, k5385, true}),
                         [](const auto& info) { return std::string("Avery") + info.param.name; });

// Blank lines close up below the name; with room to spare the lines keep their design places.
TEST_F(LabelTest, BlankAddressLinesCloseUp)
{
    PREMP e = employee(1);
    e.Address1 = "";
    e.City = "";
    e.Province = "";
    e.Country = "";
    c.add(e);
    change([](PRLIMITS& d) { d.ReportTitle = "Holiday cards"; });
    printer->jobs.clear();
    PRAvery5160(s);
    ASSERT_EQ(printer->jobs.size(), 1u);
    EXPECT_EQ(printer->jobs[0].job.title, "Holiday cards");   // the definition's title, not the procedure's
    const auto& page = printer->jobs[0].pages.at(0);
    const auto* second = page.findText("Suite01");
    const auto* town = page.findText("TX Z01");
    ASSERT_TRUE(second && town);
    EXPECT_EQ(second->y, 500 + 406);
    EXPECT_EQ(town->y, 500 + 573);
    EXPECT_EQ(page.findText("Name01 Last01")->y, 500 + 240);
}

TEST(LabelLines, AddressLinesAndNames)
{
    PREMP e{};
    e.State = "TX";
    e.Zip = "75001";
    EXPECT_EQ(employeelists::labelAddressLines(e)[0], "TX 75001");
    e = PREMP{};
    e.City = "Plano";
    EXPECT_EQ(employeelists::labelAddressLines(e)[0], "Plano,");
    e = PREMP{};
    EXPECT_EQ(employeelists::labelAddressLines(e)[0], "");
    e.FirstName = "";
    e.Middle = "  Quinn";
    e.LastName = "Doe";
    e.Suffix = "Jr";
    e.FullName = "Shown Name";
    EXPECT_EQ(employeelists::labelName(e, true), " Q. Doe");
    EXPECT_EQ(employeelists::labelName(e, false), "Shown Name");
}

// Without the executive right no executive gets a label, even when the definition prints executives; no
// label carries a Social Security number.
TEST_F(LabelTest, NoExecutiveWithoutTheRightAndNoNumbers)
{
    c.add(employee(1));
    PREMP boss = employee(2);
    boss.Executive = 1;
    c.add(boss);
    userRights(s).EXECPR = 0;
    for (auto print : {PRAvery5160, PRAvery5161, PRAvery5366, PRAvery5385}) {
        const auto words = printed(print, 1);
        EXPECT_TRUE(hasWord(words, 1, "Name01"));
        for (const auto& w : words) {
            EXPECT_EQ(numberIn(w.text).value_or(0) == 2, false) << w.text;
            EXPECT_EQ(w.text.find("1234567"), std::string::npos);
        }
    }
    userRights(s).EXECPR = 1;
    EXPECT_TRUE(hasWord(printed(PRAvery5160, 1), 1, "Name02"));
}

// A definition no row carries prints nothing and says so.
TEST_F(LabelTest, UnknownDefinitionPrintsNothing)
{
    c.add(employee(1));
    s.REPORTFILTER = "999";
    ui.expectMessage("NOTE...", "Nothing to Print.");
    PRAvery5160(s);
    EXPECT_TRUE(printer->jobs.empty());
    EXPECT_EQ(s.GLOBALRESPONSE, 2);
}

// The rotary card's contact lines and photograph: a 3 by 2 in picture prints 1.5 by 1 in ending 3.667 in
// from the card's left edge; an unreadable picture prints the stand-in; with photos off no frame prints;
// the pictures written out for the run are gone after it, and the PDF name is the dispatcher's.
TEST_F(LabelTest, RotaryCardContactAndPhoto)
{
    change([](PRLIMITS& d) { d.NONTAXDEDUCTIONS = 1; });
    PREMP e = employee(1);
    e.Phone2 = "214-555-0101 ext 999";
    e.Phone = "972-555-0102";
    e.Email = "one@example.com";
    e.EmergencyCont = "Kin01";
    e.EmergencyContPhone = "469-555-0103 x12345";
    c.add(e);
    c.add(employee(2));
    // The photographs: a real picture for the first, a file no engine can draw for the second.
    const auto dir = std::filesystem::path(c.folder()) / "pictures";
    std::filesystem::create_directories(dir);
    report::PageMetafile picture{3000, 2000, {}};
    ASSERT_TRUE(report::writePng(picture, (dir / "one.png").string(), 96));
    {
        std::ofstream((dir / "two.png").string()) << "not a picture";
    }
    for (int id : {1, 2}) {
        IMAGES row{};
        row.Type = "Employee";
        row.NUMERICID = id;
        row.CAPTION = "Employee Photograph";
        row.FILENAME = (dir / (id == 1 ? "one.png" : "two.png")).string();
        s.buffer<IMAGES>() = c.add(row);
        ASSERT_TRUE(STOREIMAGEFILE(s));
    }
    // The copies are counted in a temporary folder of this test's own: tests running beside it extract too.
    const auto tmp = std::filesystem::path(c.folder()) / "tmp";
    std::filesystem::create_directories(tmp);
    struct TmpDir {
        std::string was;
        bool had;
        explicit TmpDir(const std::string& to) : had(std::getenv("TMPDIR") != nullptr)
        {
            if (had)
                was = std::getenv("TMPDIR");
            ::setenv("TMPDIR", to.c_str(), 1);
        }
        ~TmpDir() { had ? (void)::setenv("TMPDIR", was.c_str(), 1) : (void)::unsetenv("TMPDIR"); }
    } privateTmp(tmp.string());
    auto extracted = [] {
        int n = 0;
        for (auto& f : std::filesystem::directory_iterator(std::filesystem::temp_directory_path()))
            n += f.path().filename().string().rfind("tespr-image-", 0) == 0;
        return n;
    };
    const int before = extracted();
    s.PDFFILENAME = "/data/Employee Labels.pdf";
    printer->jobs.clear();
    PRAvery5385(s);
    EXPECT_EQ(s.PDFFILENAME, "/data/Employee Labels.pdf");
    EXPECT_EQ(extracted(), before);
    ASSERT_EQ(printer->jobs.size(), 1u);
    const auto& page = printer->jobs[0].pages.at(0);
    EXPECT_TRUE(page.findText("Mobile: 214-555-0101 e"));
    EXPECT_TRUE(page.findText("Home: 972-555-0102"));
    EXPECT_TRUE(page.findText("Email: one@example.com"));
    EXPECT_TRUE(page.findText("469-555-0103 x"));
    std::vector<report::Rect> images;
    for (const auto& item : page.items)
        if (const auto* img = std::get_if<report::ImageItem>(&item))
            images.push_back(img->rect);
    ASSERT_EQ(images.size(), 1u);
    EXPECT_EQ(images[0].x + images[0].width, 250 + 3667);
    EXPECT_EQ(images[0].width, 1500);
    EXPECT_EQ(images[0].height, 1000);
    EXPECT_EQ(images[0].y, 1167 + 385);
    EXPECT_TRUE(page.findText("No Photo"));   // the second card's picture could not be shown

    change([](PRLIMITS& d) { d.NONTAXDEDUCTIONS = 0; });
    printer->jobs.clear();
    PRAvery5385(s);
    ASSERT_EQ(printer->jobs.size(), 1u);
    const auto& off = printer->jobs[0].pages.at(0);
    EXPECT_FALSE(off.findText("No Photo"));
    for (const auto& item : off.items)
        EXPECT_FALSE(std::holds_alternative<report::ImageItem>(item));
}

} // namespace
} // namespace tespr::testing::labels
