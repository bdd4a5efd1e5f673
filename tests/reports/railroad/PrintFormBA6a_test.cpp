// Form BA-6a: the employees hired in the year (the year's first and last day, whatever their status now,
// never a rehire), the address cut to the Board's record widths, the date effective as MMDDYYYY, fifteen
// to a page without page numbers, and no hire said so.
#include <gtest/gtest.h>

#include <string>

#include "core/library/Library.h"
#include "platform/data/Records.h"
#include "platform/runtime/Strings.h"
#include "platform/session/Session.h"
#include "reports/railroad/RailroadForms.h"
#include "suite/tesdata/PREMP.h"
#include "tests/reports/railroad/BoardFormTest.h"

namespace tespr {
namespace ba6atest {

namespace forms = testing::forms;

// Typed rows: the posted companies hire nobody on the edges of a year and keep no long addresses.
struct BA6aCompany : forms::BoardFormTest {
    BA6aCompany()
    {
        definition([](PRLIMITS& d) {
            d.W2YEAR = 2025;
            d.JobFrom = "BA-77120";
        });
    }
};

TEST_F(BA6aCompany, TheYearsHiresWithTheirAddressesAtTheBoardsWidths)
{
    c.add(PREMP{.EmployeeID = 1, .FirstName = "Ann", .LastName = "Able", .SSN = 12345678,
                .Address1 = "1234567890123456789012345678901234567890ABCDE", .City = "Abcdefghijklmnopqrstuvwxy",
                .State = "MN", .Zip = "55802-1234", .HireDate = Date::fromYmd(2025, 1, 1)});
    c.add(PREMP{.EmployeeID = 2, .FirstName = "Bob", .LastName = "Baker", .Middle = "Lee", .Status = 2,
                .HireDate = Date::fromYmd(2025, 12, 31)});
    c.add(PREMP{.EmployeeID = 3, .FirstName = "Cy", .LastName = "Carter", .HireDate = Date::fromYmd(2024, 12, 31),
                .ReHireDate = Date::fromYmd(2025, 3, 1)});
    c.add(PREMP{.EmployeeID = 4, .FirstName = "Di", .LastName = "Dunn"});
    const auto words = printed([&] { PrintFormBA6a(s); }, 1);
    EXPECT_TRUE(forms::hasWord(words, 1, "012-34-5678"));
    EXPECT_TRUE(forms::hasWord(words, 1, "123456789012345678901234567890"));
    EXPECT_TRUE(forms::hasWord(words, 1, "Abcdefghijklmnopqrst"));
    EXPECT_TRUE(forms::hasWord(words, 1, "55802"));
    EXPECT_TRUE(forms::hasWord(words, 1, "01012025"));
    EXPECT_TRUE(forms::hasWord(words, 1, "12312025"));
    EXPECT_TRUE(forms::hasWord(words, 1, "Baker,"));
    EXPECT_TRUE(forms::hasWord(words, 1, "L"));
    EXPECT_FALSE(forms::hasWord(words, 1, "Carter,"));
    EXPECT_FALSE(forms::hasWord(words, 1, "Dunn,"));
    EXPECT_FALSE(forms::hasWord(words, 1, "55802-1234"));
    EXPECT_EQ(s.PDFFILENAME, (std::filesystem::path(clip(s.DATAPATH)) / "Form BA-6a.pdf").string());
}

TEST_F(BA6aCompany, SixteenHiresTakeTwoPagesAndNoHireIsSaidSo)
{
    definitionPrinting(s).PRINTPREVIEW = 1;
    ui.expectMessage("Nothing to Print...", "Your Limits have excluded the one record!");
    PrintFormBA6a(s);
    EXPECT_EQ(s.GLOBALRESPONSE, 2);
    ui.done();
    definitionPrinting(s).PRINTPREVIEW = 0;
    for (UShort id = 1; id <= 16; ++id)
        c.add(PREMP{.EmployeeID = id, .LastName = "Name" + std::string(1, char('A' + id)),
                    .HireDate = Date::fromYmd(2025, 6, id)});
    const auto words = printed([&] { PrintFormBA6a(s); }, 2);
    EXPECT_TRUE(forms::hasWord(words, 2, "NameQ,"));
    EXPECT_FALSE(forms::hasWord(words, 2, "NameB,"));
}

} // namespace ba6atest
} // namespace tespr
