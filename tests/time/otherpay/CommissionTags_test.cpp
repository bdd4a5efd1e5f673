// Tagging invoice commissions to timesheet lines: every change re-reads the row, so a commission that a
// second clerk has taken meanwhile is never taken again.
#include <gtest/gtest.h>

#include "platform/data/testing/TestCompany.h"
#include "platform/window/ScriptUi.h"
#include "suite/tesdata/ARINVC.h"
#include "time/otherpay/OtherPayLines.h"

using namespace tespr;

namespace {

struct CommissionTags : ::testing::Test {
    TestCompany c;
    Session& s = c.session();
    ScriptUi ui;

    CommissionTags()
    {
        s.setUi(ui);
        c.add(ARINVC{.CommissionID = 1, .EMPLOYEEID = 7, .COMMISSIONAMOUNT = Decimal("500.00"),
                     .RECONCILEDAMOUNT = Decimal("200.00")});
        c.add(ARINVC{.CommissionID = 2, .EMPLOYEEID = 7, .COMMISSIONAMOUNT = Decimal("80.00")});
        c.add(ARINVC{.CommissionID = 3, .EMPLOYEEID = 7, .COMMISSIONAMOUNT = Decimal("40.00"), .Paid = 1});
    }
    ARINVC row(std::uint32_t id)
    {
        Alias<ARINVC> a(s);
        a.CommissionID = id;
        EXPECT_EQ(get(a, ARIC::KEYCOMMISSIONID), err::None);
        return a;
    }
};

TEST_F(CommissionTags, TagTakesTheOpenCommissionAndUntagClearsAllThree)
{
    EXPECT_EQ(tagCommission(s, 1, 100, 11), CommissionTag::Done);
    EXPECT_EQ(row(1).TIMHDID, 100u);
    EXPECT_EQ(row(1).TIMDETID, 11u);
    EXPECT_EQ(Decimal(row(1).AMOUNTTOPAY), Decimal("300.00"));
    EXPECT_EQ(lineCommissionAmount(s, 100, 11), Decimal("300.00"));

    EXPECT_EQ(tagCommission(s, 2, 100, 11, Decimal("25.00")), CommissionTag::Done);
    EXPECT_EQ(lineCommissionAmount(s, 100, 11), Decimal("325.00"));

    EXPECT_EQ(untagCommission(s, 1, 100), CommissionTag::Done);
    EXPECT_EQ(row(1).TIMHDID, 0u);
    EXPECT_EQ(row(1).TIMDETID, 0u);
    EXPECT_EQ(Decimal(row(1).AMOUNTTOPAY), Decimal());
    EXPECT_EQ(untagCommission(s, 1, 100), CommissionTag::Unchanged);
}

TEST_F(CommissionTags, PaidRowsAndOtherTimesheetsRowsAreLeftAlone)
{
    EXPECT_EQ(tagCommission(s, 3, 100, 11), CommissionTag::Paid);
    EXPECT_EQ(row(3).TIMHDID, 0u);
    EXPECT_EQ(tagCommission(s, 9, 100, 11), CommissionTag::Missing);

    ASSERT_EQ(tagCommission(s, 1, 200, 21), CommissionTag::Done);
    EXPECT_EQ(tagCommission(s, 1, 100, 11), CommissionTag::TakenElsewhere);
    EXPECT_EQ(untagCommission(s, 1, 100), CommissionTag::TakenElsewhere);
    EXPECT_EQ(tagCommission(s, 1, 200, 22), CommissionTag::TakenElsewhere);   // another line of that timesheet
    EXPECT_EQ(row(1).TIMHDID, 200u);
    EXPECT_EQ(row(1).TIMDETID, 21u);
}

TEST_F(CommissionTags, TwoClerksTaggingOneCommissionOneWins)
{
    Session other;
    ScriptUi otherUi;
    other.setUi(otherUi);
    ASSERT_EQ(other.openCompany(c.folder()), err::None);

    // Both clerks see the row untagged in their lists; the second to act finds it taken.
    EXPECT_EQ(tagCommission(s, 2, 100, 11), CommissionTag::Done);
    EXPECT_EQ(tagCommission(other, 2, 200, 21), CommissionTag::TakenElsewhere);
    EXPECT_EQ(row(2).TIMHDID, 100u);
    EXPECT_EQ(lineCommissionAmount(other, 200, 21), Decimal());
    other.closeCompany();
}

TEST_F(CommissionTags, ReleaseFreesOnlyTheLinesRowsAndOnRequestTheUnlinkedOnes)
{
    tagCommission(s, 1, 100, 11);
    tagCommission(s, 2, 100, 12);
    {   // a row of the timesheet held by no line
        Alias<ARINVC> a(s);
        a = ARINVC{.CommissionID = 4, .EMPLOYEEID = 7, .COMMISSIONAMOUNT = Decimal("10.00"), .TIMHDID = 100,
                   .AMOUNTTOPAY = Decimal("10.00")};
        ASSERT_EQ(add(a), err::None);
    }
    EXPECT_EQ(releaseLineCommissions(s, 100, 11, false), 1);
    EXPECT_EQ(row(1).TIMHDID, 0u);
    EXPECT_EQ(row(2).TIMHDID, 100u);   // another line's row stays
    EXPECT_EQ(row(4).TIMHDID, 100u);

    tagCommission(s, 1, 100, 11);
    EXPECT_EQ(releaseLineCommissions(s, 100, 11, true), 2);
    EXPECT_EQ(row(1).TIMHDID, 0u);
    EXPECT_EQ(row(4).TIMHDID, 0u);
    EXPECT_EQ(row(2).TIMHDID, 100u);
}

TEST_F(CommissionTags, CancelPutsTheLinesTagsBackAsTheyWereAtOpening)
{
    tagCommission(s, 1, 100, 11, Decimal("120.00"));
    const LineCommissions atOpen = heldCommissions(s, 100, 11);
    ASSERT_EQ(atOpen.size(), 1u);

    // In the form: row 1 released, row 2 tagged.
    releaseLineCommissions(s, 100, 11, false);
    tagCommission(s, 2, 100, 11);
    EXPECT_EQ(lineCommissionAmount(s, 100, 11), Decimal("80.00"));

    ASSERT_TRUE(restoreLineCommissions(s, 100, 11, atOpen));
    EXPECT_EQ(lineCommissionAmount(s, 100, 11), Decimal("120.00"));
    EXPECT_EQ(row(2).TIMHDID, 0u);

    // A row another clerk took after it was released stays theirs.
    releaseLineCommissions(s, 100, 11, false);
    tagCommission(s, 1, 200, 21);
    ASSERT_TRUE(restoreLineCommissions(s, 100, 11, atOpen));
    EXPECT_EQ(row(1).TIMHDID, 200u);
    EXPECT_EQ(lineCommissionAmount(s, 100, 11), Decimal());
}

} // namespace
