// Tagging invoice commissions to timesheet lines: every change re-reads the row, so a commission that a
// second clerk has taken meanwhile is never taken again.
#include <gtest/gtest.h>

#include "platform/session/testing/TestCompany.h"
#include "platform/window/ScriptUi.h"
#include "suite/tesdata/ARINVC.h"
#include "suite/tesdata/PRTIMDET.h"
#include "suite/tesdata/PRTIMHD.h"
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
        // The timesheets and lines the tags name are on file: a tag naming none would count as no tag.
        for (ULong sheet : {100u, 200u}) {
            c.add(PRTIMHD{.EmployeeID = 7, .BatchID = "1", .TimesheetID = sheet, .TYPE = "T"});
            for (ULong line : {sheet / 10 + 1, sheet / 10 + 2})
                c.add(PRTIMDET{.TIMESHEETID = Long(sheet), .DetailID = line, .RecordType = 3});
        }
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

TEST_F(CommissionTags, ATagLeftByALineThatIsNoLongerOnFileIsFree)
{
    // A line, or a timesheet, deleted without releasing its tags: neither is on file.
    auto h = c.add(PRTIMHD{.EmployeeID = 7, .BatchID = "1", .TYPE = "T"});
    auto live = c.add(PRTIMDET{.TIMESHEETID = Long(h.TimesheetID), .RecordType = 3});
    ASSERT_EQ(tagCommission(s, 1, h.TimesheetID, 999), CommissionTag::Done);          // line 999 never saved
    ASSERT_EQ(tagCommission(s, 2, h.TimesheetID, live.DetailID), CommissionTag::Done);
    EXPECT_EQ(tagCommission(s, 1, 300, 31), CommissionTag::Done);
    EXPECT_EQ(row(1).TIMHDID, 300u);
    EXPECT_EQ(tagCommission(s, 2, 300, 31), CommissionTag::TakenElsewhere);   // its line is on file

    Alias<ARINVC> a(s);
    a = ARINVC{.CommissionID = 5, .EMPLOYEEID = 7, .COMMISSIONAMOUNT = Decimal(9), .TIMHDID = 4242};
    ASSERT_EQ(add(a), err::None);   // held by no line of a timesheet that is gone
    ARINVC r = row(5);
    dropStaleTag(s, r);
    EXPECT_EQ(r.TIMHDID, 0u);
}

TEST_F(CommissionTags, ATagNamingALineOfAnotherTimesheetIsNoTag)
{
    ASSERT_EQ(tagCommission(s, 2, 100, 11), CommissionTag::Done);
    ARINVC r = row(2);
    dropStaleTag(s, r);
    EXPECT_EQ(r.TIMHDID, 100u);
    r.TIMHDID = 200;
    dropStaleTag(s, r);
    EXPECT_EQ(r.TIMHDID, 0u);
}

} // namespace
