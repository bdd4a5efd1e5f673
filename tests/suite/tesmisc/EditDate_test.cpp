// The date keys of date fields, from Monday 31 March 2025 (today is 15 January 2025).
#include <gtest/gtest.h>

#include "platform/session/testing/TestCompany.h"
#include "suite/tesmisc/Tesmisc.h"

namespace tespr {
namespace {

TEST(EditDate, EachKeyFromOneDate)
{
    TestCompany c;
    const Date from = Date::fromYmd(2025, 3, 31);
    struct Case {
        char key;
        Date expected;
    };
    // From the 31st, ']' and '[' stop at the last day of a shorter month: 30 April and 28
    // February. 'W' and 'K' give the ends of a week that runs from Sunday to Saturday. 'H' is the
    // month's end, which this date already is. The unknown key 'x' changes nothing.
    const Case cases[] = {
        {'+', Date::fromYmd(2025, 4, 1)},  {'=', Date::fromYmd(2025, 4, 1)},  {'-', Date::fromYmd(2025, 3, 30)},
        {'_', Date::fromYmd(2025, 3, 30)}, {'\'', Date::fromYmd(2025, 4, 7)}, {';', Date::fromYmd(2025, 3, 24)},
        {']', Date::fromYmd(2025, 4, 30)}, {'[', Date::fromYmd(2025, 2, 28)}, {'W', Date::fromYmd(2025, 3, 30)},
        {'K', Date::fromYmd(2025, 4, 5)},  {'M', Date::fromYmd(2025, 3, 1)},  {'H', Date::fromYmd(2025, 3, 31)},
        {'Y', Date::fromYmd(2025, 1, 1)},  {'D', Date::fromYmd(2025, 12, 31)}, {'T', Date::fromYmd(2025, 1, 15)},
        {'t', Date::fromYmd(2025, 1, 15)}, {'x', from},
    };
    for (const Case& k : cases)
        EXPECT_EQ(EDITDATE(c.session(), from, k.key), k.expected) << "key " << k.key;
    // An empty date counts from today, so '+' gives the 16th.
    EXPECT_EQ(EDITDATE(c.session(), Date(), '+'), Date::fromYmd(2025, 1, 16));
    // An unknown key leaves it empty.
    EXPECT_EQ(EDITDATE(c.session(), Date(), 'x'), Date());
}

} // namespace
} // namespace tespr
