// Form BA-11: the Board's sample (SSNs ending in 30, leading zeros too), the annual and quarterly amounts
// of the year figures, two pages for sixteen, a monthly report refused with a message, and an empty sample
// said so and marked on Form G-440.
#include <gtest/gtest.h>

#include <string>

#include "core/library/Library.h"
#include "platform/data/Records.h"
#include "platform/runtime/Strings.h"
#include "platform/session/Session.h"
#include "reports/railroad/RailroadDefinitions.h"
#include "reports/railroad/RailroadForms.h"
#include "suite/tesdata/PREMP.h"
#include "suite/tesdata/PRPRIOR.h"
#include "tests/reports/railroad/BoardFormTest.h"

namespace tespr {
namespace ba11test {

namespace forms = testing::forms;

// Typed rows: the posted companies' SSNs are not chosen to fall in the Board's sample, and their year
// figures are the posting's, so they cannot show a negative quarter or a sampled employee without figures.
struct BA11Company : forms::BoardFormTest {
    BA11Company()
    {
        definition([](PRLIMITS& d) {
            d.W2YEAR = 2025;
            d.JobFrom = "BA-77120";
            d.LABELFORMAT = "Annual";
        });
    }
    void employee(UShort id, const char* last, Long ssn, bool figures = true)
    {
        c.add(PREMP{.EmployeeID = id, .FirstName = "Ann", .LastName = last, .SSN = ssn});
        if (figures)
            c.add(PRPRIOR{.EmployeeID = id, .EarningsYear = 2025, .Q1FedGrossUser = Decimal("1000.00"),
                          .Q2FedGrossUser = Decimal("-20.00"), .Q4FedGrossUser = Decimal("3000.00"),
                          .YTDFedGrossUser = Decimal("4980.00")});
    }
    void type(const char* t)
    {
        definition([t](PRLIMITS& d) { d.LABELFORMAT = t; });
    }
};

TEST_F(BA11Company, TheSampleAndItsAmountsByTypeOfReport)
{
    employee(1, "Able", 12345630);      // 012-34-5630: in the sample
    employee(2, "Baker", 123456703);    // ends in 03
    employee(3, "Carter", 123456731);   // ends in 31
    employee(4, "Dunn", 987654330, false);   // no figures for the year
    auto words = printed([&] { PrintFormBA11(s); }, 1);
    EXPECT_TRUE(forms::hasWord(words, 1, "012-34-5630"));
    EXPECT_TRUE(forms::hasWord(words, 1, "Able,"));
    EXPECT_FALSE(forms::hasWord(words, 1, "Baker,"));
    EXPECT_FALSE(forms::hasWord(words, 1, "Carter,"));
    EXPECT_FALSE(forms::hasWord(words, 1, "Dunn,"));
    EXPECT_TRUE(forms::hasWord(words, 1, "4,980.00"));
    EXPECT_FALSE(forms::hasWord(words, 1, "1,000.00"));
    EXPECT_TRUE(forms::hasWord(words, 1, "Annual"));
    type("Quarterly");
    words = printed([&] { PrintFormBA11(s); }, 1);
    EXPECT_TRUE(forms::hasWord(words, 1, "1,000.00"));
    EXPECT_TRUE(forms::hasWord(words, 1, "-20.00"));
    EXPECT_TRUE(forms::hasWord(words, 1, "3,000.00"));
    EXPECT_FALSE(forms::hasWord(words, 1, "4,980.00"));
    EXPECT_EQ(s.PDFFILENAME, (std::filesystem::path(clip(s.DATAPATH)) / "Form BA-11.pdf").string());
    EXPECT_TRUE(specSheetMarks(s).iam2.empty());
}

TEST_F(BA11Company, SixteenSampledEmployeesTakeTwoNumberedPages)
{
    for (UShort id = 1; id <= 16; ++id)
        employee(id, ("Name" + std::string(1, char('A' + id))).c_str(), 100000030 + 100 * id);
    const auto words = printed([&] { PrintFormBA11(s); }, 2);
    EXPECT_TRUE(forms::hasWord(words, 2, "NameQ,"));
    EXPECT_FALSE(forms::hasWord(words, 2, "NameB,"));
    // "1 of 2" and "2 of 2" in box 3.
    auto pageText = [&](int page) {
        std::string text;
        for (const auto& w : words)
            if (w.page == page)
                text += " " + w.text;
        return text + " ";
    };
    EXPECT_NE(pageText(1).find(" 1 of 2 "), std::string::npos);
    EXPECT_NE(pageText(2).find(" 2 of 2 "), std::string::npos);
}

TEST_F(BA11Company, AMonthlyReportIsRefusedAndAnEmptySampleMarksTheSheet)
{
    employee(1, "Able", 123456730);
    type("Monthly");
    ui.expectMessage("Form BA-11", "Form BA-11 can be reported by quarter or for the year only: the year figures hold "
                                   "no monthly earnings.  Choose \"Quarterly\" or \"Annual\" as the type of the report.");
    PrintFormBA11(s);
    EXPECT_TRUE(printer->jobs.empty());
    EXPECT_EQ(s.GLOBALRESPONSE, 2);

    type("Annual");
    c.add(PREMP{.EmployeeID = 9, .LastName = "Out", .SSN = 123456731});
    Alias<PREMP> e(s);
    e.EmployeeID = 1;
    ASSERT_EQ(get(e, PRE::KEYEMPLOYEEID), err::None);
    e.SSN = 123456701;
    ASSERT_EQ(put(e), err::None);
    definitionPrinting(s).PRINTPREVIEW = 1;
    ui.expectMessage("Nothing to Print...", "No employees were found with a SSN ending in '30'");
    PrintFormBA11(s);
    EXPECT_EQ(specSheetMarks(s).iam2, "X");
    EXPECT_EQ(s.GLOBALRESPONSE, 2);
    ui.done();
}

} // namespace ba11test
} // namespace tespr
