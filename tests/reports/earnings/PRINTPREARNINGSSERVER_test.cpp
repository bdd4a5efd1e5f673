// The earnings dispatcher, reached as the clerk reaches it, from the list's Print: each format goes to its
// report with the definition's id, the earnings PDF name and no e-mail asked for.
#include "tests/reports/earnings/EarningsDefinitionsFixture.h"

namespace tespr {
namespace {

TEST_F(EarningsDefinitions, EachFormatPrintsThroughItsReport)
{
    struct Case {
        const char* format;
        const char* report;
    };
    for (const Case& k : {Case{"D", "PRINTPREARNINGS@F"}, Case{"S", "PRINTPREARNINGS@F"}, Case{"T", "PRINTPREARNINGS@F"},
                          Case{"", "PRINTPREARNINGS@F"}, Case{"X", "PRINTPREARNINGS@F"},
                          Case{"A", "PRINTTRANSDISTRIBUTION@F"}, Case{"M", "PRINTQVLEARNINGS@F"}}) {
        SCOPED_TRACE(std::string("format \"") + k.format + "\"");
        // One definition in the list at a time, so the highlighted row is the one printed.
        Alias<PRLIMITS> old(s);
        setStored(On<PRLIMITS>(old));
        while (next(old) == err::None)
            ASSERT_EQ(del(old), err::None);
        const ULong id = definition(std::string("Format ") + k.format, k.format);
        calls.clear();
        s.EMAILME = 1;
        s.PDFFILENAME = "elsewhere.pdf";
        ui.on("BrowseEarningsDetailLimits").press("?Print").press("?Close");
        browse();
        ASSERT_EQ(calls.size(), 1u);
        EXPECT_EQ(calls[0].report, k.report);
        EXPECT_EQ(calls[0].id, id);
        EXPECT_EQ(calls[0].format, k.format);
        EXPECT_EQ(calls[0].pdf, pdf());
        EXPECT_EQ(calls[0].emailMe, 0);
    }
}

TEST_F(EarningsDefinitions, PrintingStraightToThePrinterLeavesPreviewOnAgain)
{
    definition("Weekly");
    ui.on("BrowseEarningsDetailLimits").click("?Print", Key::MouseRight).press("?Close");
    ui.answerPopup(2);
    browse();
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].preview, 0);
    EXPECT_EQ(definitionPrinting(s).PRINTPREVIEW, 1);
}

} // namespace
} // namespace tespr
