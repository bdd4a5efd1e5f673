// The job timesheet headers kept in line with the job lines, and the jobs' last payroll dates after a
// posting.
#include <gtest/gtest.h>

#include "suite/tesdata/JCHEADER.h"
#include "suite/tesdata/PRDETAIL.h"
#include "suite/tesdata/PRTIMHDJ.h"
#include "suite/tesdata/PRTRANS.h"
#include "tests/time/batches/PostingFixture.h"

namespace tespr {
namespace {

// Headers come in JOBTIMESHEETID order, so one created later stands after the older ones; the test
// below relies on that when it takes them by position. Reading ends at the first result other than
// None.
std::vector<PRTIMHDJ> jobHeaders(Session& s)
{
    std::vector<PRTIMHDJ> out;
    Alias<PRTIMHDJ> j(s);
    set(j, PRTHJ::KEYJOBTIMESHEETID);
    while (next(j) == err::None)
        out.push_back(j);
    return out;
}

// Reads the line afresh, because the copy that c.add returned does not show what a rebuild has
// written since. EXPECT is used because ASSERT cannot stand in a function that returns a value.
PRTIMDET line(Session& s, std::uint32_t detail)
{
    Alias<PRTIMDET> l(s);
    l.DetailID = detail;
    EXPECT_EQ(get(l, PRTD::KEYDETAILID), err::None);
    return l;
}

TEST_F(PostingFixture, JobLinesGetOneNewHeaderAndUnusedHeadersOfTheBatchGo)
{
    const Long id = Long(entry.TimesheetID);
    // Two lines for the same job must share one header. The G/L Account line has no job and must
    // keep a header number of 0.
    const auto first = c.add(PRTIMDET{.TIMESHEETID = id, .EMPLOYEEID = 7, .DETAILTYPE = "Job", .JobID = "J-200"});
    const auto second = c.add(PRTIMDET{.TIMESHEETID = id, .EMPLOYEEID = 7, .DETAILTYPE = "Job", .JobID = "J-200"});
    const auto ledger = c.add(PRTIMDET{.TIMESHEETID = id, .EMPLOYEEID = 7, .DETAILTYPE = "G/L Account"});
    c.add(PRTIMHDJ{.JobID = "J-100", .BATCHID = "1"});                   // no line left: goes
    const auto other = c.add(PRTIMHDJ{.JobID = "J-100", .BATCHID = "2"});   // another batch's: stays
    // A number given once is never given again, even after its header went.
    Alias<PRTIMHDJ> dropped(s);
    // A header is added and deleted again only to learn the highest number given so far.
    dropped.JOBTIMESHEETID = c.add(PRTIMHDJ{.JobID = "J-300", .BATCHID = "3"}).JOBTIMESHEETID;
    ASSERT_EQ(get(dropped, PRTHJ::KEYJOBTIMESHEETID), err::None);
    const auto highest = dropped.JOBTIMESHEETID;
    ASSERT_EQ(del(dropped), err::None);
    // The rebuild takes its batch from the entry in the session's PRTIMHD buffer.
    s.buffer<PRTIMHD>() = entry;

    RebuildJobTimesheetHeaders(s);

    const auto headers = jobHeaders(s);
    // What remains is batch 2's header and the new one for J-200; those for J-100 in batch 1 and
    // for J-300 are gone.
    ASSERT_EQ(headers.size(), 2u);
    EXPECT_EQ(headers[0].JOBTIMESHEETID, other.JOBTIMESHEETID);
    const PRTIMHDJ& made = headers[1];
    EXPECT_EQ(clip(made.JobID.view()), "J-200");
    EXPECT_EQ(clip(made.BATCHID.view()), "1");
    EXPECT_EQ(made.ENDDATE, entry.ENDDATE);
    EXPECT_GT(made.JOBTIMESHEETID, highest);
    EXPECT_EQ(line(s, first.DetailID).JOBTIMESHEETID, made.JOBTIMESHEETID);
    EXPECT_EQ(line(s, second.DetailID).JOBTIMESHEETID, made.JOBTIMESHEETID);
    EXPECT_EQ(line(s, ledger.DetailID).JOBTIMESHEETID, 0u);

    // Run again: nothing new.
    RebuildJobTimesheetHeaders(s);
    EXPECT_EQ(jobHeaders(s).size(), 2u);
}

// One posted job line, tied to its transaction by trans. The type defaults to "Job", so only a
// line of another kind has to state one.
struct PostedLine {
    Long trans;
    const char* job;
    Date date;
    const char* type = "Job";
};

TEST_F(PostingFixture, JobsTakeTheLatestDateOfThePostingJustKept)
{
    // A, C and D start from the same date, so a change in either direction shows.
    const Date march1 = Date::fromYmd(2025, 3, 1);
    c.add(JCHEADER{.JOBID = "A", .LASTPAYROLLDATE = march1});
    c.add(JCHEADER{.JOBID = "B", .LASTPAYROLLDATE = Date::fromYmd(2025, 3, 20)});   // later already
    c.add(JCHEADER{.JOBID = "C", .LASTPAYROLLDATE = march1});
    c.add(JCHEADER{.JOBID = "D", .LASTPAYROLLDATE = march1});
    // The posting just kept is journal 50; a later row of another journal is not part of it.
    c.add(PRTRANS{.TransID = 1, .PeriodEndDate = Date::fromYmd(2025, 3, 8), .PostedJournalNo = 50});
    // Voided within journal 50 itself, so its job cannot simply keep the later date and has to be
    // worked out from what is left.
    c.add(PRTRANS{.TransID = 2, .PeriodEndDate = Date::fromYmd(2025, 3, 8), .PostedJournalNo = 50, .Voided = 1});
    c.add(PRTRANS{.TransID = 3, .PeriodEndDate = Date::fromYmd(2025, 2, 22), .PostedJournalNo = 40});
    c.add(PRTRANS{.TransID = 4, .PeriodEndDate = Date::fromYmd(2025, 3, 15), .PostedJournalNo = 41, .Voided = 9});
    c.add(PRTRANS{.TransID = 5, .PeriodEndDate = Date::fromYmd(2025, 4, 30), .PostedJournalNo = 60});
    const PostedLine lines[] = {
        {1, "A", Date::fromYmd(2025, 3, 5)},
        {1, "A", Date()},                               // no date: the period end, 8 March
        {1, "A", Date::fromYmd(2025, 5, 1), "G/L Account"},
        {1, "B", Date::fromYmd(2025, 3, 7)},
        {1, "D", Date::fromYmd(2025, 3, 6)},
        {2, "C", Date::fromYmd(2025, 3, 7)},            // voided in this posting: C is worked out again
        {3, "C", Date::fromYmd(2025, 2, 20)},
        {4, "C", Date::fromYmd(2025, 3, 10)},           // voided earlier
        {5, "A", Date::fromYmd(2025, 4, 30)},
    };
    for (const PostedLine& l : lines)
        c.add(PRDETAIL{.TransID = l.trans, .Date_ = l.date, .DetailType = l.type, .JobID = l.job});
    // This number selects the transactions that count as the posting just kept.
    postingGlobals(s).postedJournal = 50;

    UpdateJobLastPayrollDates(s);

    // A takes 8 March, the later of 5 March and the period end; the 1 May line is no job line and
    // 30 April is in journal 60. B keeps 20 March, as 7 March is earlier. C goes back from 1 March
    // to 20 February, because transactions 2 and 4 are voided and only 3 is left. D moves on to 6
    // March.
    const std::pair<const char*, Date> expected[] = {{"A", Date::fromYmd(2025, 3, 8)},
                                                     {"B", Date::fromYmd(2025, 3, 20)},
                                                     {"C", Date::fromYmd(2025, 2, 20)},
                                                     {"D", Date::fromYmd(2025, 3, 6)}};
    for (auto& [id, date] : expected) {
        Alias<JCHEADER> j(s);
        j.JOBID = id;
        ASSERT_EQ(get(j, JCH::KEYJOBID), err::None);
        EXPECT_EQ(j.LASTPAYROLLDATE, date) << id;
    }
}

} // namespace
} // namespace tespr
