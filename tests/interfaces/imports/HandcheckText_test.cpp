// The handcheck reader's text layer: one file and two files, the join of lines to checks, quoting, fixed
// positions, dates and the refusal of a two-file device that cannot be joined.
#include <filesystem>
#include <fstream>
#include <sstream>

#include <gtest/gtest.h>

#include "interfaces/imports/Imports.h"

namespace tespr {
namespace {

HandcheckLayout layout(char format, std::string_view header, std::string_view detail, bool twoFiles = false)
{
    return {.format = format, .dateFormat = "MM/DD/YYYY", .decimalShift = 0, .twoFiles = twoFiles,
            .headerItems = decodeFieldList(header), .detailItems = decodeFieldList(detail)};
}

TEST(HandcheckText, OneFileJoinsLinesToTheCheckAboveAndSortsByEmployee)
{
    // Header: type, employee, check number, check date, net, federal; detail: type, kind, date, hours, amount,
    // description.
    const auto l = layout('C', "*01E05C10K10$10F10", "*01@01D10R05A09505");
    const std::string file = "H,8,1001,01/09/2026,500.00,50.00\n"
                             "D,T,01/05/2026,8,200.00,\"Framing, east \"\"wing\"\"\"\n"
                             "\n"
                             "H,7,1002,01/09/2026,400.00,40.00,\n"
                             "D,T,01/06/2026,4,100.00,Deck\n"
                             "D,D,,,25.00,\n";
    const auto p = readHandcheckFiles(l, file, {});
    EXPECT_TRUE(p.errors.empty());
    ASSERT_EQ(p.checks.size(), 2u);
    EXPECT_EQ(p.checks[0].IQEMPLOYEEID, 7);
    EXPECT_EQ(p.checks[0].IQCHECKNO, "1002");
    EXPECT_EQ(p.checks[0].IQRECNO, 3u);    // blank lines are not counted
    EXPECT_EQ(p.checks[0].IQGROSS.toString(), "440");
    ASSERT_EQ(p.lines[0].size(), 2u);
    EXPECT_EQ(p.lines[0][1].DQTYPE, 'D');
    EXPECT_EQ(p.lines[0][1].DQAMOUNT.toString(), "25");
    ASSERT_EQ(p.lines[1].size(), 1u);
    // A quoted field keeps its comma and its quotes.
    EXPECT_EQ(p.lines[1][0].DQDESCRIPTION, "Framing, east \"wing\"");
    EXPECT_EQ(p.lines[1][0].DQDATE, Date::fromMdy(1, 5, 2026));
    EXPECT_EQ(p.lines[1][0].DQDTYPE, 2);
}

TEST(HandcheckText, TwoFilesJoinOnRecordIdAndListLinesThatMatchNoneOrSeveral)
{
    const auto l = layout('T', "I05E05C10$10", "I05@01R05A09", true);
    const std::string header = "1\t7\t2001\t100\n2\t8\t2002\t200\n3\t8\t2003\t300\n3\t7\t2004\t50\n";
    const std::string detail = "2\tT\t8\t200\n9\tT\t1\t5\n3\tT\t2\t7\n1\tD\t\t3.5\n";
    const auto p = readHandcheckFiles(l, header, detail);
    ASSERT_EQ(p.checks.size(), 4u);
    ASSERT_EQ(p.errors.size(), 2u);
    EXPECT_EQ(p.errors[0].record, 2);
    EXPECT_EQ(p.errors[0].description, "No check for Record ID 9");
    EXPECT_EQ(p.errors[1].record, 3);
    EXPECT_EQ(p.errors[1].description, "Several checks for Record ID 3");
    std::size_t lines = 0;
    for (std::size_t i = 0; i < p.checks.size(); ++i) {
        for (const auto& d : p.lines[i])
            EXPECT_EQ(d.DQRECORDID, p.checks[i].IQRECORDID);
        lines += p.lines[i].size();
    }
    EXPECT_EQ(lines, 2u);
}

TEST(HandcheckText, TwoFileDeviceWithoutRecordIdIsRefused)
{
    for (const auto& [header, detail] : {std::pair{"E05C10", "I05A09"}, std::pair{"I05E05", "A09R05"}}) {
        const auto l = layout('C', header, detail, true);
        EXPECT_FALSE(handcheckLayoutProblem(l).empty());
        const auto p = readHandcheckFiles(l, "1,7\n", "1,5\n");
        EXPECT_TRUE(p.checks.empty());
        ASSERT_EQ(p.errors.size(), 1u);
    }
    EXPECT_TRUE(handcheckLayoutProblem(layout('C', "E05C10", "A09R05")).empty());
}

TEST(HandcheckText, BadRecordsAreErrorEntriesNeverAnotherRecordsValue)
{
    auto l = layout('C', "*01E05K10", "*01D10S05F05R05");
    const std::string file = "H,7,02/30/2026\n"       // impossible date
                             "D,01/05/2026,,,8\n"       // its line has no check now
                             "H,8,01/09/2026\n"
                             "D,13/01/2026,,,8\n"       // unreadable date: not the line before's
                             "D,,22:00,6:00,8\n"        // overnight
                             "\"H,70000\n";             // a quote never closed
    auto p = readHandcheckFiles(l, file, {});
    ASSERT_EQ(p.checks.size(), 1u);
    ASSERT_EQ(p.lines[0].size(), 1u);
    EXPECT_EQ(p.lines[0][0].spanMinutes(), 8 * 60);
    ASSERT_EQ(p.errors.size(), 4u);
    EXPECT_EQ(p.errors[0].record, 1);
    EXPECT_EQ(p.errors[0].description, "Check Date is not valid: 02/30/2026");
    EXPECT_EQ(p.errors[1].description, "Detail line without a check");
    EXPECT_EQ(p.errors[2].description, "Date is not valid: 13/01/2026");
    EXPECT_EQ(p.errors[3].record, 6);
    // An unknown date format is an error entry, not a blank date.
    l.dateFormat = "YY.MM.DD";
    p = readHandcheckFiles(l, "H,8,01/09/2026\n", {});
    ASSERT_EQ(p.errors.size(), 1u);
    EXPECT_EQ(p.errors[0].description, "Unknown date format: YY.MM.DD");
}

TEST(HandcheckText, FixedPositionsShiftAndFicaFlag)
{
    auto l = layout('F', "*01E03$08F06H03", "*01R04A07");
    l.decimalShift = 2;
    l.dateFormat = "MMDDYY";
    // Net 1234.50, federal 100.00, FICA flag "yes"; a short detail line leaves its amount 0.
    const auto p = readHandcheckFiles(l, "H  7  123450010000yes\nD0800\nh  8  00000100\n", {});
    ASSERT_TRUE(p.errors.empty());
    ASSERT_EQ(p.checks.size(), 2u);
    EXPECT_EQ(p.checks[0].IQNETPAY.toString(), "1234.5");
    EXPECT_EQ(p.checks[0].IQFORCEFICAMATCH, '1');
    EXPECT_EQ(p.checks[0].IQGROSS.toString(), "1334.5");
    EXPECT_EQ(p.checks[1].IQFORCEFICAMATCH, ' ');
    ASSERT_EQ(p.lines[0].size(), 1u);
    EXPECT_EQ(p.lines[0][0].DQREGHRS.toString(), "8");
    EXPECT_TRUE(p.lines[0][0].DQAMOUNT.isZero());
}

// The fuzz corpus replayed under the sanitizers: first line the two lists, then the header file and, after
// a form feed, the detail file.
TEST(HandcheckText, FuzzCorpusReads)
{
    int files = 0;
    for (const auto& entry : std::filesystem::directory_iterator(std::filesystem::path(TESPR_FUZZ_CORPUS) / "handcheck_reader")) {
        std::ifstream in(entry.path(), std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        const std::string data = text.str();
        const std::size_t nl = data.find('\n'), bar = data.find('|');
        ASSERT_LT(bar, nl) << entry.path();
        const std::string files_ = data.substr(nl + 1);
        const std::size_t ff = files_.find('\f');
        // Every non-blank header line gives a check or an error row, whatever the format.
        for (char format : {'C', 'T', 'F'})
        for (bool two : {false, true}) {
            const auto l = layout(format, data.substr(0, bar), data.substr(bar + 1, nl - bar - 1), two);
            const auto p = readHandcheckFiles(l, files_.substr(0, ff),
                                              ff == std::string::npos ? std::string() : files_.substr(ff + 1));
            EXPECT_EQ(p.lines.size(), p.checks.size());
            EXPECT_FALSE(p.checks.empty() && p.errors.empty()) << entry.path();
        }
        ++files;
    }
    EXPECT_GE(files, 3);
}

} // namespace
} // namespace tespr
