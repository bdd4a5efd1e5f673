// The blank weekly timecard: one page with its rules and fixed texts wherever many or no definitions are
// saved, no date or figure on it, and nothing at all after Cancel at the preview question.
#include <gtest/gtest.h>

#include "reports/employee_lists/EmployeeLists.h"
#include "tests/reports/employee_lists/LabelSheets.h"

namespace tespr::testing::labels {
namespace {

struct TimecardTest : ::testing::Test {
    TestCompany c;
    Session& s = c.session();
    ScriptUi ui;
    std::shared_ptr<report::RecordingPrinter> printer = std::make_shared<report::RecordingPrinter>();
    TimecardTest()
    {
        s.setUi(ui);
        report::setPrinter(s, printer);
    }
};

TEST_F(TimecardTest, OnePageWhateverTheDefinitions)
{
    for (int definitions : {0, 3}) {
        for (int i = 0; i < definitions; ++i)
            c.add(PRLIMITS{});
        printer->jobs.clear();
        ui.expectMessage("Preview", "Do you wish to PREVIEW this Report?", 2);   // No: to the printer
        PrintTimecard(s);
        ASSERT_EQ(printer->jobs.size(), 1u) << definitions << " definitions";
        const auto& pages = printer->jobs[0].pages;
        ASSERT_EQ(pages.size(), 1u);
        const auto& page = pages[0];
        for (const char* text : {"JOB ID", "COST CODE", "DESCRIPTION", "TOTAL", "RATE", "AMOUNT", "FOREMAN", "INITIAL",
                                 "TOTALS", "SIGNED", "I certify that the above is correct and due me and when paid",
                                 "in full will be in full payment of all monies due me to date."})
            EXPECT_TRUE(page.findText(text)) << text;
        // Measured from the page area's corner (0.5 in, 0.5 in): the first rule of the table at 2 in, the
        // totals row's foot at 6 in, the signature rule 2.927 in long at 7.385 in.
        int rules = 0;
        bool signature = false;
        for (const auto& item : page.items)
            if (const auto* l = std::get_if<report::LineItem>(&item)) {
                rules += l->y1 == l->y2 && l->x1 == 510 && l->x2 == 7989 && l->y1 >= 2500 && l->y1 <= 6500;
                signature |= l->y1 == 7885 && l->x1 == 594 && l->x2 == 594 + 2927;
            }
        EXPECT_EQ(rules, 17);   // heading row, fourteen entry rows and the totals row
        EXPECT_TRUE(signature);
        EXPECT_EQ(page.findText("TOTALS")->font.bold, true);
        for (const auto* t : page.texts())
            EXPECT_EQ(t->text.find_first_of("0123456789/"), std::string::npos) << t->text;
    }
}

TEST_F(TimecardTest, CancelAtThePreviewQuestionPrintsNothing)
{
    ui.expectMessage("Preview", "Do you wish to PREVIEW this Report?", 3);
    PrintTimecard(s);
    EXPECT_TRUE(printer->jobs.empty());
    EXPECT_EQ(ui.messages.size(), 1u);
    EXPECT_EQ(s.GLOBALRESPONSE, 2);
}

} // namespace
} // namespace tespr::testing::labels
