// Form G-440 after each Board form through the dispatch: the item-10 marks of the form just printed and
// no other, the empty-sample statement for the one sheet after an empty BA-11, the report medium and label
// as the definition form stores them, and the company's address and telephone as the sheet prints them.
#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <string>

#include "core/library/Library.h"
#include "platform/data/Records.h"
#include "platform/runtime/Strings.h"
#include "platform/session/Session.h"
#include "reports/railroad/RailroadDefinitions.h"
#include "reports/railroad/RailroadForms.h"
#include "suite/tesdata/PREMP.h"
#include "suite/tesdata/PRPRIOR.h"
#include "suite/tesdata/PRTRANS.h"
#include "tests/reports/railroad/BoardFormTest.h"

namespace tespr {
namespace g440test {

namespace forms = testing::forms;
using forms::Word;

// The rows (tops) of the marks, and the row of a word.
std::set<long> markRows(const std::vector<Word>& words)
{
    std::set<long> rows;
    for (const auto& w : words)
        if (w.text == "X")
            rows.insert(std::lround(w.top));
    return rows;
}
long rowOf(const std::vector<Word>& words, const std::string& text)
{
    for (const auto& w : words)
        if (w.text == text)
            return std::lround(w.top);
    ADD_FAILURE() << "no word " << text;
    return -1;
}

// Typed rows: the sheet reads the company record and the definition alone.
struct G440Company : forms::BoardFormTest {
    G440Company()
    {
        company([](SYSTEMS& sys) {
            forms::shortLine(sys);
            sys.PHONE = "218-555-0100x12345";
        });
        c.add(PREMP{.EmployeeID = 1, .LastName = "Able", .SSN = 123456789, .HireDate = Date::fromYmd(2025, 2, 3)});
        c.add(PRPRIOR{.EmployeeID = 1, .EarningsYear = 2025});
        c.add(PRTRANS{.TransID = 1, .EmployeeID = 1, .Paid = 1, .CheckDate = Date::fromYmd(2025, 2, 7),
                      .GrossPay = Decimal("1000.00")});
    }
    // Dispatches a definition of the type and reads back the sheet, the last job printed.
    std::vector<Word> sheetAfter(const char* type, std::uint8_t medium, std::uint8_t label)
    {
        s.buffer<PRLIMITS>() = definition([&](PRLIMITS& d) {
            d.Report = "Railroad";
            d.REPORTTYPE = type;
            d.W2YEAR = 2025;
            d.LABELFORMAT = "Annual";
            d.LOCALTAX = medium;
            d.INCLUDEOTHER = label;
            d.JobFrom = "BA-77120";
        });
        printer->jobs.clear();
        dispatchRailroadDefinition(s);
        EXPECT_FALSE(printer->jobs.empty());
        if (printer->jobs.empty())
            return {};
        EXPECT_EQ(printer->jobs.back().job.title, "Form G-440");
        const std::string pdf = uniqueTempFile("g440", ".pdf").string();
        files.push_back(pdf);
        EXPECT_TRUE(report::writePdf(printer->jobs.back().pages, pdf));
        return testing::forms::pdfWords(pdf);
    }
};

TEST_F(G440Company, EachSheetMarksTheFormJustPrintedItsMediumAndItsLabel)
{
    auto words = sheetAfter("BA3", 0, 0);
    EXPECT_EQ(markRows(words), (std::set<long>{rowOf(words, "BA-3)"), rowOf(words, "SERVICE"), rowOf(words, "EMAIL"),
                                               rowOf(words, "NONE")}));
    for (const char* w : {"Northern", "Suite", "Duluth,", "218-555-0100x1", "BA-77120"})
        EXPECT_TRUE(forms::hasWord(words, 1, w)) << w;
    EXPECT_FALSE(forms::hasWord(words, 1, "218-555-0100x12345"));

    // A BA-11 whose sample is empty: the statement and item 10 D, then paper and a standard label.
    Alias<PREMP> e(s);
    e.EmployeeID = 1;
    ASSERT_EQ(get(e, PRE::KEYEMPLOYEEID), err::None);
    e.SSN = 123456701;
    ASSERT_EQ(put(e), err::None);
    ui.expectMessage("NOTE...", "Nothing to Print.");
    words = sheetAfter("BA1", 4, 1);
    EXPECT_EQ(markRows(words), (std::set<long>{rowOf(words, "30."), rowOf(words, "BA-11)"), rowOf(words, "PAPER"),
                                               rowOf(words, "IBM")}));
    // The statement held for that one sheet: the address report's has only its own mark.
    words = sheetAfter("BA6", 3, 3);
    EXPECT_EQ(markRows(words), (std::set<long>{rowOf(words, "BA-6A)"), rowOf(words, "INTERCHANGE"), rowOf(words, "LEADING")}));
    EXPECT_TRUE(specSheetMarks(s).iam2.empty());
    ui.done();
}

} // namespace g440test
} // namespace tespr
