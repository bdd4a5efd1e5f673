// The ID cards: ten to a sheet of business cards, every word on the card the published sheet has for it;
// the Social Security number as the definition chooses (whole, last four, none) and never whole for a
// clerk who may not see numbers; the logo beside or instead of the company name.
#include <gtest/gtest.h>

#include <filesystem>

#include "platform/report/Report.h"
#include "reports/employee_lists/EmployeeLists.h"
#include "suite/tesdata/IMAGES.h"
#include "suite/tesdata/SYSTEMS.h"
#include "suite/tesdata/USERFILE.h"
#include "suite/tesmisc/Tesmisc.h"
#include "tests/reports/employee_lists/LabelSheets.h"

namespace tespr::testing::labels {
namespace {

struct IdCardTest : LabelTest {
    IdCardTest()
    {
        SYSTEMS company{};
        company.COMPANYNAME = "Tessaro Builders";
        c.add(company);
        USERFILE clerk{};
        clerk.USERID = "CLK";
        clerk.ViewPayAmounts = 1;
        c.add(clerk);
        s.USERID = "CLK";
        change([](PRLIMITS& d) {
            d.LABELFORMAT = "8371";
            d.REPORTBASEDON = "N";
            d.LABOR = 1;
            d.MATERIAL = 1;
            d.SUBCONTRACT = 1;
        });
    }
    void picture(const std::string& type, long id, const std::string& caption, int width, int height)
    {
        const auto file = std::filesystem::path(c.folder()) / (type + std::to_string(id) + ".png");
        ASSERT_TRUE(report::writePng(report::PageMetafile{width, height, {}}, file.string(), 96));
        IMAGES row{};
        row.Type = type;
        row.NUMERICID = id;
        row.CAPTION = caption;
        row.FILENAME = file.string();
        s.buffer<IMAGES>() = c.add(row);
        ASSERT_TRUE(STOREIMAGEFILE(s));
    }
};

TEST_F(IdCardTest, TenToASheetEveryWordOnItsCard)
{
    for (int i = 1; i <= 11; ++i)
        c.add(employee(i));
    const auto words = printed(PrintIDCards, 2);
    ASSERT_FALSE(words.empty());
    for (const auto& w : words) {
        const auto card = k8371.labelOf(w);
        ASSERT_TRUE(card) << w.text << " at " << w.left << "," << w.top << "-" << w.right << "," << w.bottom << " page "
                          << w.page;
        if (const auto k = numberIn(w.text); k && w.text.find("-") == std::string::npos) {
            EXPECT_EQ(*card, *k - 1) << w.text;
        }
    }
    EXPECT_TRUE(hasWord(words, 1, "Tessaro"));
    EXPECT_TRUE(hasWord(words, 1, "Hired:"));
    EXPECT_TRUE(hasWord(words, 1, "123-45-6701"));
    EXPECT_TRUE(hasWord(words, 2, "Name11"));
}

TEST_F(IdCardTest, SocialSecurityNumberAsChosen)
{
    c.add(employee(1));
    struct Case {
        int choice;          // PRLIM:INCLUDEGL: 0 whole, 1 none, 2 last four
        bool include;        // "Include Social Security #"
        bool mayView;        // the clerk may see numbers
        const char* shown;   // what the card shows; null: nothing of it
    };
    const Case cases[] = {{0, true, true, "123-45-6701"}, {2, true, true, "***-**-6701"}, {1, true, true, nullptr},
                          {0, false, true, nullptr},      {0, true, false, "***-**-6701"}, {2, true, false, "***-**-6701"}};
    for (const Case& k : cases) {
        change([&](PRLIMITS& d) {
            d.INCLUDEGL = static_cast<Byte>(k.choice);
            d.SUBCONTRACT = k.include ? 1 : 0;
        });
        Alias<USERFILE> u(s);
        u.USERID = "CLK";
        ASSERT_EQ(get(u, USR::KEYUSERID), 0);
        u.ViewPayAmounts = k.mayView ? 1 : 0;
        ASSERT_EQ(putOver(u), 0);
        const auto words = printed(PrintIDCards, 1);
        std::string all;
        for (const auto& w : words)
            all += w.text + " ";
        EXPECT_EQ(all.find("12345"), std::string::npos) << all;
        EXPECT_EQ(all.find("123-45"), k.shown && std::string(k.shown) == "123-45-6701" ? all.find("123-45") : std::string::npos);
        if (k.shown)
            EXPECT_NE(all.find(k.shown), std::string::npos) << k.choice << k.include << k.mayView << ": " << all;
        else
            EXPECT_EQ(all.find("6701"), std::string::npos) << all;
    }
}

// Mode 'C' with a logo 1.45 in wide: the company name starts 1.635 in from the card's left edge and is
// 1.815 in wide. Mode 'L': no company name, the photo's top at 0.146 in. A photo of 3 by 2 in prints 1.5
// by 1 in ending 3.4 in from the card's left; an employee without a photo gets the stand-in.
TEST_F(IdCardTest, LogoModesAndPhotos)
{
    c.add(employee(1));
    c.add(employee(2));
    picture("PRLimits", long(definition.LimitID), "", 2900, 650);
    picture("Employee", 1, "Employee Photograph", 3000, 2000);
    change([](PRLIMITS& d) { d.REPORTBASEDON = "C"; });
    printer->jobs.clear();
    PrintIDCards(s);
    ASSERT_EQ(printer->jobs.size(), 1u);
    const auto& page = printer->jobs[0].pages.at(0);
    const auto* name = page.findText("Tessaro Builders");
    ASSERT_TRUE(name);
    EXPECT_EQ(name->x, 750 + 1635);
    std::vector<report::Rect> images;
    for (const auto& item : page.items)
        if (const auto* img = std::get_if<report::ImageItem>(&item))
            images.push_back(img->rect);
    ASSERT_EQ(images.size(), 3u);   // the logo on both cards and the first card's photo
    bool photo = false;
    for (const auto& r : images)
        if (r.width == 1500 && r.height == 1000) {
            photo = true;
            EXPECT_EQ(r.x, 750 + 3400 - 1500);
            EXPECT_EQ(r.y, 500 + 450);
        }
    EXPECT_TRUE(photo);
    EXPECT_TRUE(page.findText("No Photo"));

    change([](PRLIMITS& d) { d.REPORTBASEDON = "L"; });
    printer->jobs.clear();
    PrintIDCards(s);
    ASSERT_EQ(printer->jobs.size(), 1u);
    const auto& logoOnly = printer->jobs[0].pages.at(0);
    EXPECT_FALSE(logoOnly.findText("Tessaro Builders"));
    for (const auto& item : logoOnly.items)
        if (const auto* img = std::get_if<report::ImageItem>(&item); img && img->rect.width == 1500) {
            EXPECT_EQ(img->rect.y, 500 + 146);
        }
}

} // namespace
} // namespace tespr::testing::labels
