// The check print records of two clerks at once, the history copy of a print record, and the second buffer
// on the posted transactions.
#include <gtest/gtest.h>

#include <string>

#include "platform/data/File.h"
#include "platform/session/testing/TestCompany.h"
#include "suite/tesdata/PRCHIST.h"
#include "suite/tesdata/PRCPRINT.h"
#include "suite/tesdata/PRTRANS.h"

using namespace tespr;

namespace {

void addCheck(Session& s, const std::string& number)
{
    auto& PRCP = s.buffer<PRCPRINT>();
    PRCP = PRCPRINT{};
    PRCP.CheckNumber = number;
    ASSERT_EQ(addPrintRecord(s), err::None) << number;
}

std::string job(Session& s)
{
    std::string out;
    for (auto& r : walkPrintJob(s))
        out += r.CheckNumber.str() + " ";
    return out;
}

} // namespace

TEST(PrintJob, EachClerkEmptiesAndWalksOnlyHisOwnRecordsInTheOrderAdded)
{
    TestCompany c;
    Session& run = c.session();
    Session instant;
    ASSERT_EQ(instant.openCompany(c.folder()), err::None);

    // Added in turns, in an order that is not the numbers' order.
    addCheck(run, "1003");
    addCheck(instant, "H77");
    addCheck(run, "1001");
    addCheck(run, "1002");
    addCheck(instant, "H12");
    EXPECT_EQ(job(run), "1003 1001 1002 ");
    EXPECT_EQ(job(instant), "H77 H12 ");

    // The instant check's next build starts from nothing and leaves the run's records alone.
    ASSERT_EQ(emptyPrintJob(instant), err::None);
    EXPECT_EQ(job(instant), "");
    addCheck(instant, "H78");
    EXPECT_EQ(job(instant), "H78 ");
    EXPECT_EQ(job(run), "1003 1001 1002 ");
    EXPECT_EQ(c.count<PRCPRINT>(), 4);

    ASSERT_EQ(emptyPrintJob(run), err::None);
    EXPECT_EQ(job(run), "");
    EXPECT_EQ(job(instant), "H78 ");
    EXPECT_EQ(c.count<PRCPRINT>(), 1);
}

TEST(PrintJob, TheRecordsOfASessionThatEndedGoWithTheNextBuildOfAnother)
{
    TestCompany c;
    Session& run = c.session();
    Session ended, live;
    ASSERT_EQ(ended.openCompany(c.folder()), err::None);
    ASSERT_EQ(live.openCompany(c.folder()), err::None);
    addCheck(ended, "E1");
    addCheck(live, "L1");
    addCheck(ended, "E2");
    addCheck(run, "R1");
    ended.closeCompany();

    ASSERT_EQ(emptyPrintJob(run), err::None);
    EXPECT_EQ(job(live), "L1 ");
    EXPECT_EQ(c.count<PRCPRINT>(), 1);
}

TEST(PrintJob, ABatchWritesItsRecordsInGroupsThatStandOutsideTheRunsTransaction)
{
    TestCompany c;
    Session& run = c.session();
    Session instant;
    ASSERT_EQ(instant.openCompany(c.folder()), err::None);
    Transaction t(*run.database());
    ASSERT_EQ(t.begin({schemaOf<PRTRANS>().table}), err::None);
    auto& PRTR = run.buffer<PRTRANS>();
    PRTR = PRTRANS{.TransID = 1, .EmployeeID = 12};
    ASSERT_EQ(add<PRTRANS>(run), err::None);

    std::string expected;
    auto addRun = [&](int from, int to) {
        for (int i = from; i <= to; ++i) {
            addCheck(run, std::to_string(i));
            expected += std::to_string(i) + " ";
        }
    };
    {
        PrintRecordBatch batch(run);
        // More than a group: the full group is stored, the rest waits; nothing is held between groups.
        addRun(1, 300);
        addCheck(instant, "H1");
        EXPECT_EQ(job(instant), "H1 ");
        // Walking the job stores what waits first.
        EXPECT_EQ(job(run), expected);
        addRun(301, 310);
        ASSERT_EQ(batch.close(), err::None);
    }
    EXPECT_EQ(c.count<PRCPRINT>(), 311);

    // Undoing the run's transaction leaves its print records, as records written one by one stay.
    ASSERT_EQ(t.rollback(), err::None);
    EXPECT_EQ(c.count<PRTRANS>(), 0);
    EXPECT_EQ(job(run), expected);
    EXPECT_EQ(job(instant), "H1 ");

    // A build that starts again inside a batch drops what waits with what is stored.
    PrintRecordBatch again(run);
    addCheck(run, "A1");
    ASSERT_EQ(emptyPrintJob(run), err::None);
    addCheck(run, "A2");
    ASSERT_EQ(again.close(), err::None);
    EXPECT_EQ(job(run), "A2 ");
    EXPECT_EQ(job(instant), "H1 ");
}

TEST(PrintJob, TheHistoryCopyAgreesWithItsPrintRecordInEveryFieldButTheRecordId)
{
    TestCompany c;
    Session& s = c.session();
    c.add(PRCHIST{.CheckNumber = "earlier"});
    addCheck(s, "1001");
    auto& PRCP = s.buffer<PRCPRINT>();
    PRCP.CheckDate = Date::fromYmd(2025, 1, 17);
    PRCP.EmployeeID = 12;
    PRCP.NetPayWTD = Decimal("812.40");
    PRCP.Deduction12YTD = Decimal("-3.05");
    PRCP.Hours12 = Decimal("999.99");
    PRCP.Rate1 = Decimal("9999.999");
    PRCP.RateDefinition12 = "Carpenter";
    PRCP.Fringe8YTD = Decimal("40.00");
    PRCP.PaycheckMessage = std::string(1000, 'm');
    ASSERT_EQ(put<PRCPRINT>(s), err::None);

    auto& PRCH = s.buffer<PRCHIST>();
    PRCH = historyOf(PRCP);
    ASSERT_EQ(add<PRCHIST>(s), err::None);
    const std::int32_t historyId = PRCH.RecordID;
    PRCH = PRCHIST{};
    PRCH.RecordID = historyId;
    ASSERT_EQ(get(s, PRCH::KEYRECORDID), err::None);

    EXPECT_NE(PRCH.RecordID, 0);
    EXPECT_NE(PRCH.RecordID, PRCP.RecordID);
    const std::string record = toImage(PRCP), copy = toImage(PRCH);
    ASSERT_EQ(record.size(), 3981u);
    EXPECT_EQ(copy.substr(4), record.substr(4));
    EXPECT_EQ(PRCH.PaycheckMessage.str(), std::string(1000, 'm'));
}

TEST(PostedTransactions, TheSecondBufferReadsAnotherTransactionWhileTheFirstHoldsItsOwn)
{
    TestCompany c;
    Session& s = c.session();
    c.add(PRTRANS{.TransID = 1, .EmployeeID = 12, .CheckNo = "1001"});
    c.add(PRTRANS{.TransID = 2, .EmployeeID = 12, .CheckDate = Date::fromYmd(2025, 1, 10)});
    auto& PRTR = s.buffer<PRTRANS>();
    PRTR.TransID = 1;
    ASSERT_EQ(get(s, PRTR::KEYTRANSID), err::None);
    PRTRANSALIAS PRTR1(s);
    PRTR1.TransID = 2;
    ASSERT_EQ(get(PRTR1, PRTR::KEYTRANSID), err::None);
    EXPECT_EQ(PRTR1.CheckDate, Date::fromYmd(2025, 1, 10));
    EXPECT_EQ(PRTR.TransID, 1);
    EXPECT_EQ(PRTR.CheckNo, "1001");
}
