// The amount in words on every check layout that prints it from the print record: the longest words the
// record holds are set smaller, or wrapped, so that they stay within their box and on the check.
#include "tests/checks/layouts/LayoutFixture.h"

namespace tespr {

namespace {

struct AmountInWords : LayoutFixture {};

TEST_F(AmountInWords, LongWordsStayWithinTheirBoxOnEveryLayout)
{
    const std::string words = "Nine Hundred Ninety Nine Thousand Nine Hundred Ninety Nine and 99/100 Dollars "
                              "Nine Hundred Ninety Nine Thousand Dollars";
    afterBuild(s, [&](PRCPRINT& r) { r.NetAmountInWords = words; });
    struct Case {
        void (*layout)(Session&);
        const char* code;
        int right;   // the box's right edge on the paper: its own width, or the band's where that ends first
    } cases[] = {
        {PrintPRLaser, "9085", 250 + 687 + 4396},
        {PrintPRLaser, "9039", 250 + 8000},
        {PrintPRCkCustom, "Custom", 500 + 7500},
        {PrintPR9085b, "9085b", 500 + 7700},
        {PrintPR9000, "9000", 8500},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.code);
        m.CHECKFORMAT = k.code;
        clerk.printer->jobs.clear();
        k.layout(s);
        ASSERT_FALSE(clerk.printer->jobs.empty());
        const auto& page = clerk.printer->jobs.back().pages.at(0);
        std::string seen;
        for (const report::TextItem* t : page.texts())
            // Every line of the words has words of its own: nothing else on the page reads like them.
            if (t->text.find(' ') != std::string::npos && words.find(t->text) != std::string::npos) {
                seen += (seen.empty() ? "" : " ") + t->text;
                EXPECT_LE(t->x + report::textWidth(t->font, t->text), k.right) << t->text;
                EXPECT_GE(t->font.size, report::kSmallestFit);
            }
        EXPECT_EQ(seen, words);
    }
}

} // namespace

} // namespace tespr
