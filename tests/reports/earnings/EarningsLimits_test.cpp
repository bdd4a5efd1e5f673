// What the earnings family's definition fields mean to its reports: the payment filter, the state
// selections and the stored format.
#include <gtest/gtest.h>

#include "reports/earnings/EarningsLimits.h"

namespace tespr {
namespace {

TEST(EarningsLimits, PaymentFilterKeepsTheChecksItNames)
{
    struct Case {
        int paid, unpaid;
        bool keeps[3];   // checks with Paid 0 (posted), 1 (paid), 2 (stamped by the check run)
    } cases[] = {
        {1, 0, {false, true, false}},
        {0, 1, {true, false, true}},
        {1, 1, {true, true, true}},
        {0, 0, {true, true, true}},
    };
    for (const auto& k : cases) {
        PRLIMITS row{};
        row.PAIDEARNINGS = Byte(k.paid);
        row.UNPAIDEARNINGS = Byte(k.unpaid);
        const EarningsLimits d(row);
        for (int paid = 0; paid < 3; ++paid)
            EXPECT_EQ(d.paymentPasses(paid), k.keeps[paid]) << k.paid << k.unpaid << " Paid " << paid;
    }
}

TEST(EarningsLimits, AStateIsChosenByItsBoxAndACodeThatIsNotBlank)
{
    PRLIMITS row{};
    row.AccountFrom = "CA";
    row.AccountTo = "NV";
    row.Groups = "";
    EXPECT_FALSE(EarningsLimits(row).taxState());
    row.INCLUDEUNIONFRINGES = 1;
    row.INCLUDETAXDEFERRED = 1;
    row.INCLUDELOCALITYSUMMARY = 1;
    const EarningsLimits d(row);
    EXPECT_EQ(d.taxState(), "CA");
    EXPECT_EQ(d.unemploymentState(), "NV");
    EXPECT_FALSE(d.compensationState());
    EXPECT_TRUE(d.stateDetail());
    // The residence state is chosen by its box alone: a blank one keeps employees without a state.
    EXPECT_FALSE(d.residenceState());
    row.SELECTEDSTATE = 1;
    EXPECT_EQ(EarningsLimits(row).residenceState(), "");
}

TEST(EarningsLimits, RangesIncludeTheirBoundsOnlyWhenSelected)
{
    PRLIMITS row{};
    row.DATEFROM = Date(100);
    row.DATETO = Date(110);
    row.REFFROM = Decimal(3);
    row.REFTO = Decimal(5);
    EXPECT_TRUE(EarningsLimits(row).periodEndDates().contains(Date(50)));
    row.SELECTEDDATES = 1;
    row.SELECTEDREF = 1;
    const EarningsLimits d(row);
    EXPECT_TRUE(d.periodEndDates().contains(Date(100)));
    EXPECT_TRUE(d.periodEndDates().contains(Date(110)));
    EXPECT_FALSE(d.periodEndDates().contains(Date(111)));
    EXPECT_TRUE(d.periodsPaid().contains(Decimal(5)));
    EXPECT_FALSE(d.periodsPaid().contains(Decimal(6)));
}

} // namespace
} // namespace tespr
