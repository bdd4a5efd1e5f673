// The generator's settings: defaults, output name completion, paper and the Init/SetDefaults cycle.
#include <gtest/gtest.h>

#include "core/pdfreport/PdfReport.h"
#include "platform/report/Report.h"
#include "platform/runtime/Paths.h"

namespace tespr::test {
namespace {

TEST(PdfReportGenerator, OutputNameIsCompletedFromTheFolderUnlessItHasOne)
{
    struct Case {
        std::string folder, name, expected;
    };
    const std::string temp = processTempFolder().string();
    const Case cases[] = {
        {"", "Payroll Check Register", temp + "/Payroll Check Register.pdf"},
        {"C:\\Reports\\", "Register", "C:\\Reports\\Register.pdf"},
        {"C:\\Reports\\", "D:\\Data\\Register", "D:\\Data\\Register.pdf"},
        {"C:\\Reports\\", "D:\\Data\\Register.prn", "D:\\Data\\Register.prn"},
        {"C:\\Reports\\", ".\\Register", ".\\Register.pdf"},
        {"C:\\Reports\\", "  ", ""},
    };
    // A new generator is needed for each case, because a second Init on the same one would keep
    // the first name.
    for (const auto& c : cases) {
        PdfReportGenerator g;
        g.Construct();
        g.Init(nullptr, c.folder, c.name);
        EXPECT_EQ(g.FILENAME, c.expected) << c.name;
    }
}

TEST(PdfReportGenerator, SecondInitChangesNothingUntilSetDefaults)
{
    report::Report landscape(report::Paper::letter(), {0, 0, 8000, 10000}, true);
    PdfReportGenerator g;
    g.Construct();
    g.Init(&landscape, "C:\\A\\", "First");
    g.SetTitle("Kept");
    g.OUTFILENAMELIST->push_back("x.pdf");
    // DONEINIT is still set, so the name, title, orientation and list of the first round all
    // survive this call.
    g.Init(nullptr, "C:\\B\\", "Second");
    EXPECT_EQ(g.FILENAME, "C:\\A\\First.pdf");
    EXPECT_EQ(g.TITLE, "Kept");
    EXPECT_EQ(g.ORIENTATION, 1u);
    EXPECT_EQ(g.OutputNameCount(), 1);
    // Output names count from 1, and a number past the end gives an empty text.
    EXPECT_EQ(g.OutputName(1), "x.pdf");
    EXPECT_EQ(g.OutputName(2), "");

    g.SetDefaults();
    EXPECT_FALSE(g.DONEINIT);
    EXPECT_EQ(g.TITLE, "");
    EXPECT_EQ(g.BOOKMARKS, nullptr);
    // SetDefaults drops the lists, yet the count and name calls must still answer, with 0 and an
    // empty text.
    EXPECT_EQ(g.OutputNameCount(), 0);
    EXPECT_EQ(g.OutputName(1), "");
    EXPECT_EQ(g.FOLDERNAME, "C:\\A\\");   // kept until the next Init
    g.Init(nullptr, "C:\\B\\", "Second");
    EXPECT_EQ(g.FILENAME, "C:\\B\\Second.pdf");
    EXPECT_EQ(g.ORIENTATION, 0u);
    EXPECT_EQ(g.VJPGQUAL, 50);
    EXPECT_EQ(g.VVERSION, 20);
}

TEST(PdfReportGenerator, PaperCodesGiveSizesInPoints)
{
    PdfReportGenerator g;
    g.SetPaper(9, 0, std::nullopt, 0, 0);
    EXPECT_DOUBLE_EQ(g.PAPERWIDTH, 595.276);
    EXPECT_DOUBLE_EQ(g.PAPERHEIGHT, 841.89);
    EXPECT_EQ(g.ORIENTATION, 0u);

    // Code 256 takes the size from the arguments. It is stored upright whatever way round it came:
    // 297 by 210 mm becomes a width of 210 / 25.4 x 72 = 595.28 points, and the turn is kept in
    // ORIENTATION.
    g.SetPaper(256, UnitsMillimetres, 1, 297, 210);
    EXPECT_EQ(g.PAPERCODE, 256);
    EXPECT_NEAR(g.PAPERWIDTH, 595.28, 0.01);
    EXPECT_NEAR(g.PAPERHEIGHT, 841.89, 0.01);
    EXPECT_EQ(g.ORIENTATION, 1u);

    g.SetPaper(256, UnitsThousandths, std::nullopt, 11000, 8500);
    EXPECT_DOUBLE_EQ(g.PAPERWIDTH, 612);
    EXPECT_DOUBLE_EQ(g.PAPERHEIGHT, 792);

    // A size of 5 by 5 is refused and the code falls back to 0, but the earlier 612 by 792 stays,
    // as the next step shows.
    g.SetPaper(256, 0, std::nullopt, 5, 5);
    EXPECT_EQ(g.PAPERCODE, 0);

    g.SetPaper(50, 0, 1, 0, 0);            // no such paper: the size stays, the orientation applies
    EXPECT_EQ(g.PAPERCODE, 50);
    EXPECT_DOUBLE_EQ(g.PAPERWIDTH, 612);
    EXPECT_EQ(g.ORIENTATION, 1u);

    // Code 0 clears the size and ignores the orientation passed with it.
    g.SetPaper(0, 0, 1, 0, 0);
    EXPECT_EQ(g.PAPERWIDTH, 0);
    EXPECT_EQ(g.ORIENTATION, 0u);

    ASSERT_TRUE(paperSize(25));
    EXPECT_EQ(*paperSize(25), std::make_pair(720.0, 720.0));
    EXPECT_FALSE(paperSize(42));
}

TEST(PdfReportGenerator, TextsAreTrimmedAndCutToTheirMembers)
{
    PdfReportGenerator g;
    // The title is cut to 260 characters without an error.
    g.SetTitle(std::string(300, 'T'));
    EXPECT_EQ(g.TITLE.size(), 260u);
    g.SetTitle();
    EXPECT_EQ(g.TITLE, "");
    g.SetKeywords(" pay, tax ");
    EXPECT_EQ(g.KEYWORDS, "pay, tax");
    // With the flag false the program name is not kept.
    g.SetRunAfter(false, "viewer");
    EXPECT_EQ(g.RUNAPPNAME, "");
    g.SetRunAfter(true, " viewer ");
    EXPECT_TRUE(g.DORUN);
    EXPECT_EQ(g.RUNAPPNAME, "viewer");
}

} // namespace
} // namespace tespr::test
