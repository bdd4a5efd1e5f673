// The pay period's text from its end date and the pay periods a year, also through the procedure table.
#include "tests/checks/paychecks/PaperPromptsFixture.h"

namespace tespr {
namespace {

using PayPeriodText = PaperPromptsFixture;

TEST_F(PayPeriodText, StartFollowsThePayFrequency)
{
    struct Case {
        Date end;
        int periods;
        const char* text;
    } const cases[] = {
        // Monthly: the day after the same day of the month before, or the calendar month from the 28th on.
        {Date::fromYmd(2020, 3, 15), 12, "02/16/20 - 03/15/20"},
        {Date::fromYmd(2020, 3, 27), 12, "02/28/20 - 03/27/20"},
        {Date::fromYmd(2020, 3, 31), 12, "03/01/20 - 03/31/20"},
        {Date::fromYmd(2020, 2, 28), 12, "02/01/20 - 02/28/20"},
        {Date::fromYmd(2020, 2, 29), 12, "02/01/20 - 02/29/20"},
        {Date::fromYmd(2021, 1, 10), 12, "12/11/20 - 01/10/21"},
        // Semi-monthly halves: the 1st to the 15th, the 16th to the month's end.
        {Date::fromYmd(2020, 3, 15), 24, "03/01/20 - 03/15/20"},
        {Date::fromYmd(2020, 3, 31), 24, "03/16/20 - 03/31/20"},
        {Date::fromYmd(2024, 2, 29), 24, "02/16/24 - 02/29/24"},
        {Date::fromYmd(2023, 2, 28), 24, "02/16/23 - 02/28/23"},
        {Date::fromYmd(2025, 1, 1), 24, "01/01/25 - 01/01/25"},
        // Bi-weekly and weekly, across leap days and the year's end.
        {Date::fromYmd(2020, 3, 13), 26, "02/29/20 - 03/13/20"},
        {Date::fromYmd(2021, 3, 13), 26, "02/28/21 - 03/13/21"},
        {Date::fromYmd(2025, 1, 3), 26, "12/21/24 - 01/03/25"},
        {Date::fromYmd(2020, 3, 13), 52, "03/07/20 - 03/13/20"},
        {Date::fromYmd(2020, 3, 13), 0, "03/07/20 - 03/13/20"},
        {Date::fromYmd(2024, 3, 5), 52, "02/28/24 - 03/05/24"},
        {Date::fromYmd(2023, 3, 5), 4, "02/27/23 - 03/05/23"},
        {Date::fromYmd(2025, 1, 2), 255, "12/27/24 - 01/02/25"},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(::testing::Message() << k.text << " with " << k.periods);
        EXPECT_EQ(GETPAYPERIODDISPLAY(s, k.end, std::uint8_t(k.periods)), k.text);
    }
}

TEST_F(PayPeriodText, TheExportTakesADayNumberAndAByte)
{
    std::string why;
    const auto args = decodeArguments("GETPAYPERIODDISPLAY@FbdUc",
                                      {std::to_string(Date::fromYmd(2020, 3, 31).dayNumber()), "24"}, why);
    ASSERT_TRUE(args) << why;
    EXPECT_EQ(std::get<std::string>(callProcedure(s, "GETPAYPERIODDISPLAY@FbdUc", *args)), "03/16/20 - 03/31/20");
    EXPECT_FALSE(decodeArguments("GETPAYPERIODDISPLAY@FbdUc", {"80000", "256"}, why));
}

} // namespace
} // namespace tespr
