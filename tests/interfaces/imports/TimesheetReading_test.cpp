// Reading a timesheet file into the preview: records come out by employee and date with ties in the order
// read, and a job, cost code, employee or import code met again later in the file is judged as it was the
// first time.
#include <random>

#include "tests/interfaces/imports/ImportFixture.h"

#include "suite/tesdata/JCCOST.h"
#include "suite/tesdata/JCHEADER.h"
#include "suite/tesdata/PRTIMX.h"

namespace tespr {
namespace {

using TimesheetReading = ImportFixture;

TEST_F(TimesheetReading, RepeatedCodesAreJudgedAlikeAndRecordsComeOutByEmployeeAndDate)
{
    c.add(JCHEADER{.JOBID = "100", .Active = 1});
    c.add(JCCOST{.RECORDID = "100       0100      L", .JOBID = "100", .COSTCODE = "0100L"});
    const PRLIMITS d = device("Mixed", 'C', "E00D00R00100200C00",
                              writeFile("mixed.csv", "8,01/07/2025,1,100,0100,\n"
                                                     "7,01/07/2025,2,,,OFFICE\n"
                                                     "8,01/06/2025,3,100,0200,\n"
                                                     "7,01/06/2025,4,100,0100,\n"
                                                     "9,01/06/2025,5,,,\n"
                                                     "7,01/07/2025,6,,,OFFICE\n"
                                                     "8,01/06/2025,7,100,0100,\n"
                                                     "8,01/06/2025,8,100,0200,\n"
                                                     "7,01/06/2025,9,,,NOPE\n"));
    c.add(PRTIMX{.PRLIMITID = d.LimitID, .ImportCode = "OFFICE", .TYPE = "G/L Account", .GLAccount = "5000"});

    TimesheetPreview preview;
    ASSERT_TRUE(ReadTimesheetFile(s, d, preview));
    std::vector<std::tuple<int, std::string, std::uint32_t, std::string, std::string>> read;
    for (const ImportRecord& q : preview.records)
        read.emplace_back(q.IQEMPLOYEEID, day(q.IQDATE), q.IQRECNO, q.IQGLACCOUNT, q.IQEMPLOYEENAME);
    EXPECT_EQ(read, (std::vector<std::tuple<int, std::string, std::uint32_t, std::string, std::string>>{
                        {7, "01/06/2025", 4, "", "Ann Lee"},
                        {7, "01/07/2025", 2, "5000", "Ann Lee"},
                        {7, "01/07/2025", 6, "5000", "Ann Lee"},
                        {8, "01/06/2025", 7, "", "Bo Moe"},
                        {8, "01/07/2025", 1, "", "Bo Moe"}}));
    EXPECT_EQ(errors(), (std::vector<std::pair<int, std::string>>{{3, "Cost Code 0200L not budgeted on Job 100"},
                                                                  {5, "Employee not found"},
                                                                  {8, "Cost Code 0200L not budgeted on Job 100"},
                                                                  {9, "Unknown Import Code:NOPE"}}));
}

// A spreadsheet's byte-order mark before the first field is read as none: the first record's employee is
// found like the others.
TEST_F(TimesheetReading, AByteOrderMarkIsReadAsNone)
{
    const PRLIMITS d = device("Marked", 'C', "E00D00R00", writeFile("marked.csv", "\xEF\xBB\xBF" "7,01/06/2025,8\r\n"
                                                                                   "8,01/06/2025,6\r\n"));
    TimesheetPreview preview;
    ASSERT_TRUE(ReadTimesheetFile(s, d, preview));
    ASSERT_EQ(preview.records.size(), 2u);
    EXPECT_EQ(preview.records[0].IQEMPLOYEEID, 7);
    EXPECT_EQ(preview.records[0].IQREGHRS, Decimal(8));
    EXPECT_TRUE(errors().empty());
}

TEST(PreviewOrder, AnyOrderReadComesOutSortedWithTiesAsRead)
{
    std::mt19937 random(40);
    for (int round = 0; round < 20; ++round) {
        std::vector<ImportRecord> records(std::size_t(1 + random() % 60));
        for (std::size_t i = 0; i < records.size(); ++i) {
            records[i].IQEMPLOYEEID = std::uint16_t(random() % 4);
            records[i].IQEXTERNALEMPLOYEEID = records[i].IQEMPLOYEEID == 0 ? std::string(1, char('A' + random() % 3)) : "";
            records[i].IQDATE = Date::fromYmd(2025, 1, int(1 + random() % 3));
            records[i].IQRECNO = std::uint32_t(i);
        }
        const std::size_t count = records.size();
        sortPreviewRecords(records);
        ASSERT_EQ(records.size(), count);
        for (std::size_t i = 1; i < records.size(); ++i) {
            const ImportRecord &a = records[i - 1], &b = records[i];
            const auto key = [](const ImportRecord& r) {
                return std::tuple(r.IQEMPLOYEEID, r.IQEXTERNALEMPLOYEEID, r.IQDATE.dayNumber(), r.IQRECNO);
            };
            EXPECT_LT(key(a), key(b)) << "round " << round << " at " << i;
        }
    }
}

} // namespace
} // namespace tespr
