// The lines an import writes go through the line library's rules: a job line takes its cost code's craft
// and its job's state where the record names none; tips become lines of their own.
#include "tests/interfaces/imports/ImportFixture.h"

#include "suite/tesdata/JCCOST.h"
#include "suite/tesdata/JCHEADER.h"
#include "suite/tesdata/PROTHER.h"

namespace tespr {
namespace {

using ImportedLines = ImportFixture;

TEST_F(ImportedLines, JobLinesTakeTheCostCodeAndJobRulesAndTipsBecomeLines)
{
    c.add(JCHEADER{.JOBID = "100", .Active = 1, .TaxState = "NV"});
    c.add(JCCOST{.RECORDID = "100       0100      L", .JOBID = "100", .COSTCODE = "0100L", .WCID = "8810"});
    c.add(PROTHER{.Description = "Reported Tips", .TIMESHEETTYPE = 3, .Tips = 1});
    c.add(PROTHER{.Description = "Retained Tips", .TIMESHEETTYPE = 3, .Tips = 1});
    // Employee 7 on job 100, cost code 0100 (labour added); employee 8 with 5.00 reported and 3.00 retained tips.
    device("Jobs", 'C', "E00D00R00100200t00h00",
           writeFile("jobs.csv", "7,01/06/2025,8,100,0100,,\n8,01/06/2025,4,,,5.00,3.00\n"));
    ui.on("ImportTimeBrowse").pick("Jobs").press("&Preview").press("&Import");
    ui.on("GetPeriodEndDate").type("?MDATE", "01/11/25").press("OK");
    ImportTimeBrowse(s);
    ui.done();

    std::vector<PRTIMDET> written;
    eachRow<PRTIMDET>(s, PRTD::KEYDETAILID, [&](PRTIMDET& l) { written.push_back(l); });
    ASSERT_EQ(written.size(), 4u);
    const PRTIMDET& job = written[0];
    EXPECT_EQ(job.DETAILTYPE.str(), "Job");
    EXPECT_EQ(job.JobID.str(), "100");
    EXPECT_EQ(job.CostCode.str(), "0100L");
    EXPECT_EQ(job.WCID.str(), "8810");
    EXPECT_EQ(job.State.str(), "NV");
    EXPECT_EQ(job.RegEarnings.toString(), "200");
    // The record itself, then its reported and retained tips, each without hours.
    EXPECT_EQ(written[1].REGHOURS.toString(), "4");
    EXPECT_EQ(written[2].RecordType, 3);
    EXPECT_EQ(written[2].Description.str(), "Reported Tips");
    EXPECT_EQ(written[2].TIPS.toString(), "5");
    EXPECT_TRUE(written[2].REGHOURS.isZero());
    EXPECT_EQ(written[3].Description.str(), "Retained Tips");
    EXPECT_EQ(written[3].AMOUNT.toString(), "3");
}

} // namespace
} // namespace tespr
