// Repeating batches moving on to their next pay period after a posting: every frequency against worked
// dates (month ends, leap years, the turn of the year), what is left alone, and the handwritten check that
// is paid once.
#include <gtest/gtest.h>

#include "tests/time/batches/PostingFixture.h"
#include "suite/tesdata/PRTIMHDJ.h"

namespace tespr {
namespace {

// Runs RollForwardRepeatingBatches over batches, timesheets, detail lines and job timesheets
// stored through the fixture, then reads the rows back and compares their dates. The tests store
// their rows, tag batch numbers and then make the call, because an untagged batch is left alone.
// Copies of the rows from before the call are kept, so that their ids find them again and their
// old dates give the expected ones.
Date ymd(int y, int m, int d) { return Date::fromYmd(y, m, d); }

// One batch setup with its period end before and after a single roll. The frequency is a count of
// days and is filled in for type 0 alone; the rows of types 1, 2 and 7 leave it 0 and go by the
// calendar.
struct Period {
    const char* name;
    Byte type;
    int frequency;
    Date from, to;
};

// Type 1 is more than adding 15 days: the 10th goes to the 25th, but the 14th goes to the month's
// last day and not to the 29th. Type 2 keeps the 27th, while the 28th of March already counts as a
// month end and goes to April 30.
const Period periods[] = {
    {"weekly", 0, 7, ymd(2025, 1, 4), ymd(2025, 1, 11)},
    {"weekly over the year's end", 0, 7, ymd(2024, 12, 28), ymd(2025, 1, 4)},
    {"every 14 days", 0, 14, ymd(2025, 1, 7), ymd(2025, 1, 21)},
    {"every 14 days over a leap day", 0, 14, ymd(2024, 2, 20), ymd(2024, 3, 5)},
    {"twice a month, the 15th", 1, 0, ymd(2025, 1, 15), ymd(2025, 1, 31)},
    {"twice a month, the 14th", 1, 0, ymd(2025, 1, 14), ymd(2025, 1, 31)},
    {"twice a month, January's end", 1, 0, ymd(2025, 1, 31), ymd(2025, 2, 15)},
    {"twice a month, the 30th of January", 1, 0, ymd(2025, 1, 30), ymd(2025, 2, 15)},
    {"twice a month, the 20th", 1, 0, ymd(2025, 1, 20), ymd(2025, 2, 5)},
    {"twice a month, the 10th", 1, 0, ymd(2025, 1, 10), ymd(2025, 1, 25)},
    {"twice a month, mid December", 1, 0, ymd(2024, 12, 15), ymd(2024, 12, 31)},
    {"twice a month, the year's end", 1, 0, ymd(2024, 12, 31), ymd(2025, 1, 15)},
    {"twice a month, February 15 of a leap year", 1, 0, ymd(2024, 2, 15), ymd(2024, 2, 29)},
    {"twice a month, February 15", 1, 0, ymd(2025, 2, 15), ymd(2025, 2, 28)},
    {"twice a month, February's end", 1, 0, ymd(2025, 2, 28), ymd(2025, 3, 15)},
    {"monthly, the 27th", 2, 0, ymd(2025, 1, 27), ymd(2025, 2, 27)},
    {"monthly, January's end in a leap year", 2, 0, ymd(2024, 1, 31), ymd(2024, 2, 29)},
    {"monthly, January's end", 2, 0, ymd(2025, 1, 31), ymd(2025, 2, 28)},
    {"monthly, the 28th of March", 2, 0, ymd(2025, 3, 28), ymd(2025, 4, 30)},
    {"monthly, the 30th of December", 2, 0, ymd(2024, 12, 30), ymd(2025, 1, 31)},
    {"monthly, a leap day", 2, 0, ymd(2024, 2, 29), ymd(2024, 3, 31)},
    {"an unknown frequency type is monthly", 7, 0, ymd(2025, 5, 31), ymd(2025, 6, 30)},
};

// Copies the row into an alias so that the fields the key needs are filled, then reads the stored
// row over it. A failed read is recorded with EXPECT, since ASSERT cannot be used in a function
// that returns a value.
template <class R, class Key>
R reread(Session& s, Key key, const R& r)
{
    Alias<R> a(s);
    static_cast<R&>(a) = r;
    EXPECT_EQ(get(a, key), err::None);
    return a;
}

TEST_F(PostingFixture, RepeatingBatchesMoveToTheirNextPeriod)
{
    struct Entry {
        PRTIMHD header;
        PRTIMDET dated, undated;
        PRTIMHDJ job;
    };
    std::vector<Entry> entries;
    std::vector<std::uint32_t> tags;
    for (std::size_t i = 0; i < std::size(periods); ++i) {
        const Period& p = periods[i];
        // The 22 periods get batches 10 to 31, one each, so a single call rolls them all and a
        // date carried over from one batch to the next would show.
        const UShort batch = UShort(10 + i);
        PRBATCH b{.BatchID = batch, .REPEATING = 1, .FREQUENCYTYPE = p.type};
        b.FREQUENCY = p.frequency;
        c.add(b);
        tags.push_back(batch);
        Entry e;
        e.header = timesheet(batch, 7, p.from);
        const Long id = Long(e.header.TimesheetID);
        // Dated two days before the period's end, to show that a line keeps its distance from the
        // end instead of taking the new end date.
        e.dated = c.add(PRTIMDET{.TIMESHEETID = id, .EMPLOYEEID = 7, .Date_ = p.from - 2});
        e.undated = c.add(PRTIMDET{.TIMESHEETID = id, .EMPLOYEEID = 7});
        e.job = c.add(PRTIMHDJ{.JobID = "J-1", .BATCHID = std::to_string(batch), .ENDDATE = p.from,
                               .LastTimesheetDate = p.from - 1});
        entries.push_back(e);
    }
    tag(tags);

    RollForwardRepeatingBatches(s);

    for (std::size_t i = 0; i < std::size(periods); ++i) {
        const Period& p = periods[i];
        SCOPED_TRACE(p.name);
        // The days between the two ends apply to the other dates as well. From January 14 to 31
        // the shift is 17, so the line of January 12 moves to the 29th and the job's last
        // timesheet date from the 13th to the 30th.
        const int shift = p.to - p.from;
        EXPECT_EQ(reread(s, PRTH::KEYTIMESHEETID, entries[i].header).ENDDATE, p.to);
        EXPECT_EQ(reread(s, PRTD::KEYDETAILID, entries[i].dated).Date_, p.from - 2 + shift);
        // A line without a date has nothing to shift and must stay null.
        EXPECT_TRUE(reread(s, PRTD::KEYDETAILID, entries[i].undated).Date_.isNull());
        const PRTIMHDJ job = reread(s, PRTHJ::KEYJOBTIMESHEETID, entries[i].job);
        EXPECT_EQ(job.ENDDATE, p.to);
        EXPECT_EQ(job.LastTimesheetDate, p.from - 1 + shift);
    }
    EXPECT_TRUE(ui.messages.empty());
}

// Batch 2 is tagged but has no day count, batch 3 has one but is not tagged, and number 44 must be
// passed over without disturbing the rest.
TEST_F(PostingFixture, OtherBatchesStayAsTheyWere)
{
    const Date end = ymd(2025, 3, 8);
    c.add(PRBATCH{.BatchID = 2, .REPEATING = 1, .FREQUENCYTYPE = 0});   // every 0 days: never moves
    PRBATCH untagged{.BatchID = 3, .REPEATING = 1, .FREQUENCYTYPE = 0};
    untagged.FREQUENCY = 7;
    c.add(untagged);
    const PRTIMHD plain = entry;
    const PRTIMHD zero = timesheet(2, 7, end);
    const PRTIMHD notTagged = timesheet(3, 7, end);
    tag({1, 2, 44});   // 44 is no batch

    RollForwardRepeatingBatches(s);

    for (const PRTIMHD& h : {plain, zero, notTagged})
        EXPECT_EQ(reread(s, PRTH::KEYTIMESHEETID, h).ENDDATE, h.ENDDATE);
}

TEST_F(PostingFixture, AHandwrittenCheckOfARepeatingBatchIsPaidOnceAndLeavesIt)
{
    PRBATCH b{.BatchID = 2, .REPEATING = 1, .FREQUENCYTYPE = 0};
    b.FREQUENCY = 7;
    c.add(b);
    const Date end = ymd(2025, 3, 8);
    const PRTIMHD weekly = timesheet(2, 7, end);
    // Same employee, batch and end date as the weekly timesheet, so the type H alone accounts for
    // the different outcome.
    const PRTIMHD check = timesheet(2, 7, end, "H");
    // Gives the check a detail line, so that a line left behind without its timesheet would be
    // noticed below.
    c.add(PRTIMDET{.TIMESHEETID = Long(check.TimesheetID), .EMPLOYEEID = 7, .Date_ = end});
    tag({2});
    ui.expectMessage("Repeating Batch",
                     "A repeating batch posts its timesheets again each period, but a handwritten check or void|is "
                     "paid once. These were posted now and have been taken out of their batch:||Batch 2: the "
                     "handwritten check of employee 7 (Ann Lee)");

    RollForwardRepeatingBatches(s);

    // The ordinary timesheet of the same batch still rolls, from March 8 to March 15.
    EXPECT_EQ(reread(s, PRTH::KEYTIMESHEETID, weekly).ENDDATE, end + 7);
    Alias<PRTIMHD> gone(s);
    gone.TimesheetID = check.TimesheetID;
    EXPECT_EQ(get(gone, PRTH::KEYTIMESHEETID), err::RecordNotFound);
    Alias<PRTIMDET> line(s);
    line.TIMESHEETID = Long(check.TimesheetID);
    EXPECT_EQ(get(line, PRTD::KEYTIMESHEETID), err::RecordNotFound);
    EXPECT_NO_THROW(ui.done());
}

} // namespace
} // namespace tespr
