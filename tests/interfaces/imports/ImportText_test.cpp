// The import text layer: field lists in their slices, records of comma, tab and fixed files, and the
// decoding of dates, times, hours and cost codes.
#include <filesystem>
#include <fstream>
#include <sstream>

#include <gtest/gtest.h>

#include "interfaces/imports/Imports.h"

namespace tespr {
namespace {

std::vector<FieldItem> items(std::string_view codes, int length = 0)
{
    std::vector<FieldItem> v;
    for (char c : codes)
        v.push_back({c, length});
    return v;
}

TEST(FieldList, EncodesAndDecodesAcrossItsSlices)
{
    EXPECT_TRUE(decodeFieldList("").empty());
    // 17 items: the 17th item's code and first digit end the first 50-character slice.
    auto seventeen = items("EDROPG123456789wL");
    auto text = encodeFieldList(seventeen);
    ASSERT_TRUE(text);
    ASSERT_EQ(text->size(), 51u);
    EXPECT_EQ(text->substr(48, 2), "L0");
    const std::string joined = text->substr(0, 50) + (text->substr(50) + std::string(49, ' ')) + std::string(30, ' ');
    EXPECT_EQ(decodeFieldList(joined), seventeen);
    // A partial last item is dropped; a code outside the table is "Unused" with its digits.
    auto partial = decodeFieldList("E06D08R0");
    ASSERT_EQ(partial.size(), 2u);
    EXPECT_EQ(partial[1].length, 8);
    EXPECT_EQ(contentsName('Q'), "Unused");
    EXPECT_EQ(contentsName(' '), "Unused");
    EXPECT_EQ(contentsName('w'), "Workers Comp State");
    EXPECT_EQ(contentsName('L'), "Gen Liability Craft");
    EXPECT_EQ(contentsCode("Fringe Table"), '#');
    EXPECT_EQ(timesheetContentsNames().size(), 44u);
    // A list that does not fit its stored width, or a length over 99, is refused.
    EXPECT_FALSE(encodeFieldList(items(std::string(44, 'E'))));
    EXPECT_TRUE(encodeFieldList(items(std::string(43, 'E'))));
    EXPECT_FALSE(encodeFieldList({{'E', 100}}));
}

TEST(FieldList, ColumnsAndStartPositions)
{
    EXPECT_EQ(columnName(1), "A");
    EXPECT_EQ(columnName(26), "Z");
    EXPECT_EQ(columnName(27), "AA");
    EXPECT_EQ(columnName(52), "AZ");
    EXPECT_EQ(startPositions({{'E', 6}, {'D', 8}, {'R', 5}}), (std::vector<int>{1, 7, 15}));
    // Positions past 255 are not cut to a byte.
    std::vector<FieldItem> wide(4, FieldItem{'5', 99});
    EXPECT_EQ(startPositions(wide).back(), 298);
}

TEST(ImportDates, EveryFormatAndTheImpossibleOnes)
{
    struct Case {
        const char* text;
        const char* format;
        std::optional<Date> expected;
    };
    const Date march15 = Date::fromYmd(2024, 3, 15);
    const Case cases[] = {
        {"03/15/2024", "MM/DD/YYYY", march15}, {"3/15/24", "MM/DD/YY", march15},
        {"03-15-2024", "MM-DD-YYYY", march15}, {"15/03/2024", "DD/MM/YYYY", march15},
        {"15-3-24", "DD-MM-YY", march15},     {"031524", "MMDDYY", march15},
        {"03152024", "MMDDYYYY", march15},    {"150324", "DDMMYY", march15},
        {"15032024", "DDMMYYYY", march15},    {"20240315", "YYYYMMDD", march15},
        {"1/5/24", "MM/DD/YY", Date::fromYmd(2024, 1, 5)},
        {"02/30/2024", "MM/DD/YYYY", std::nullopt}, {"13/01/2024", "MM/DD/YYYY", std::nullopt},
        {"02/29/2023", "MM/DD/YYYY", std::nullopt}, {"ab/cd/efgh", "MM/DD/YYYY", std::nullopt},
        {"03/15/2024", "YYYY.MM.DD", std::nullopt}, {"", "MM/DD/YYYY", std::nullopt},
        {"2024031", "YYYYMMDD", std::nullopt},
    };
    for (const Case& c : cases)
        EXPECT_EQ(readImportDate(c.text, c.format), c.expected) << c.text << " " << c.format;
}

TEST(ImportTimes, HoursAndTimesOfDay)
{
    EXPECT_EQ(readImportHours("7:30", 0), Decimal::fromParts(750, 2));
    EXPECT_EQ(readImportHours("7:20", 0), Decimal::fromParts(733, 2));
    EXPECT_EQ(readImportHours("00850", 2), Decimal::fromParts(850, 2));
    EXPECT_FALSE(readImportHours("eight", 0));
    EXPECT_EQ(readImportTime("7:00 AM"), 7 * 60);
    EXPECT_EQ(readImportTime("3:30 PM"), 15 * 60 + 30);
    EXPECT_EQ(readImportTime("12:00 AM"), 0);
    EXPECT_EQ(readImportTime("12:30 PM"), 12 * 60 + 30);
    EXPECT_EQ(readImportTime(""), 0);
    EXPECT_FALSE(readImportTime("25:00"));
    EXPECT_EQ(completeImportCostCode("123", 6), "000123L");
    EXPECT_EQ(completeImportCostCode("1234L", 6), "001234L");
    EXPECT_EQ(completeImportCostCode("0100", 4), "0100L");
    EXPECT_EQ(completeImportCostCode("0100M", 4), "0100M");
}

TEST(ImportRecords, CommaFilesFollowRfc4180)
{
    DeviceLayout layout{.format = 'C', .items = items("E5R")};
    const std::string file = "1001,\"Sample, Alex\",8\r\n\r\n1002,\"He said \"\"go\"\"\nnow\",7.5\n1003,plain,1";
    const auto records = splitRecords(layout, file);
    ASSERT_EQ(records.size(), 3u);
    ImportRecord q;
    EXPECT_EQ(decodeRecord(layout, records[0], 10, q), "");
    EXPECT_EQ(q.IQEMPLOYEEID, 1001);
    EXPECT_EQ(q.IQDESCRIPTION, "Sample, Alex");
    EXPECT_EQ(q.IQREGHRS, Decimal(8));
    EXPECT_EQ(decodeRecord(layout, records[1], 10, q), "");
    EXPECT_EQ(q.IQDESCRIPTION, "He said \"go\"\nnow");
    EXPECT_EQ(records[1].number, 2u);
    EXPECT_EQ(records[2].number, 3u);
    // A quote never closed refuses that line alone; the next line is still read.
    const auto broken = splitRecords(layout, "1001,\"open,8\n1002,x,4\n");
    ASSERT_EQ(broken.size(), 2u);
    EXPECT_NE(decodeRecord(layout, broken[0], 10, q), "");
    EXPECT_EQ(decodeRecord(layout, broken[1], 10, q), "");
    EXPECT_EQ(q.IQEMPLOYEEID, 1002);
    // Text after a closing quote is told with the line it stands on, never read as some other field.
    const auto after = splitRecords(layout, "1001,\"two\nlines\",1\n1002,\"Sample\" Alex,8\n1003,x,2\n");
    ASSERT_EQ(after.size(), 3u);
    EXPECT_EQ(decodeRecord(layout, after[1], 10, q), "Text follows a closing quote (line 3)");
    EXPECT_EQ(after[1].number, 2u);
    EXPECT_EQ(decodeRecord(layout, after[2], 10, q), "");
    EXPECT_EQ(q.IQEMPLOYEEID, 1003);
    // A header record is skipped and numbering starts after it.
    layout.headerRecord = true;
    EXPECT_TRUE(splitRecords(layout, "Emp,Desc,Hours\n").empty());
    EXPECT_EQ(splitRecords(layout, "Emp,Desc,Hours\n1001,a,1\n").front().number, 1u);
}

TEST(ImportRecords, TabAndFixedFiles)
{
    DeviceLayout tab{.format = 'T', .items = items("EDvy")};
    const auto t = splitRecords(tab, "1001\t03/15/2024\t10\tOT\n");
    ImportRecord q;
    ASSERT_EQ(t.size(), 1u);
    EXPECT_EQ(decodeRecord(tab, t[0], 10, q), "");
    EXPECT_EQ(q.IQOVTHRS, Decimal(10));
    EXPECT_TRUE(q.IQREGHRS.isZero());
    // The rate type before the hours finds no hours yet.
    DeviceLayout early{.format = 'T', .items = items("EDyv")};
    EXPECT_EQ(decodeRecord(early, splitRecords(early, "1001\t03/15/2024\tOT\t10\n")[0], 10, q), "");
    EXPECT_TRUE(q.IQOVTHRS.isZero());

    DeviceLayout fixed{.format = 'F', .dateFormat = "MMDDYYYY", .decimalShift = 2, .items = {{'E', 5}, {'D', 8}, {'R', 5}}};
    const auto f = splitRecords(fixed, "010010315202400850\n");
    ASSERT_EQ(f.size(), 1u);
    EXPECT_EQ(decodeRecord(fixed, f[0], 10, q), "");
    EXPECT_EQ(q.IQEMPLOYEEID, 1001);
    EXPECT_EQ(q.IQDATE, Date::fromYmd(2024, 3, 15));
    EXPECT_EQ(q.IQREGHRS, Decimal::fromParts(850, 2));
}

TEST(ImportRecords, TimesCostCodesAndBadValues)
{
    DeviceLayout layout{.format = 'C', .items = items("EDSF2CC")};
    ImportRecord q;
    auto read = [&](const std::string& line) { return decodeRecord(layout, splitRecords(layout, line)[0], 6, q); };
    EXPECT_EQ(read("1,03/15/2024,7:00 AM,3:30 PM,123,OFFICE,N"), "");
    EXPECT_EQ(q.IQREGHRS, Decimal::fromParts(850, 2));
    EXPECT_EQ(q.IQCOSTCODE, "000123L");
    EXPECT_EQ(q.IQCOSTDISTRIBUTION, "OFFICE N");
    // A shift past midnight counts 24 hours on.
    EXPECT_EQ(read("1,03/15/2024,10:00 PM,6:00 AM,,,"), "");
    EXPECT_EQ(q.IQREGHRS, Decimal(8));
    EXPECT_EQ(read("1,03/15/2024,12:00 AM,12:30 PM,,,"), "");
    EXPECT_EQ(q.IQREGHRS, Decimal::fromParts(1250, 2));
    // Bad values are errors of the record, never values of another record.
    EXPECT_EQ(read("1,02/30/2024,,,,,"), "Date is not valid: 02/30/2024");
    EXPECT_EQ(read("1,,,,,,"), "Date missing");
    EXPECT_EQ(read("x,03/15/2024,,,,,"), "Employee ID is not valid: x");
    EXPECT_EQ(read("70000,03/15/2024,,,,,"), "Employee ID is not valid: 70000");
}

TEST(EmployeeInfo, FixedRecordsAndTheFileName)
{
    EXPECT_EQ(employeeInfoFileName("/data/pxp/acmePXP01.txt"), "/data/pxp/acmePXE01.txt");
    EXPECT_EQ(employeeInfoFileName("/data/PXP/acme01.txt"), "");
    std::string line(252, ' ');
    auto put = [&](std::size_t at, std::string_view v) { line.replace(at - 1, v.size(), v); };
    put(1, "E");
    put(7, "X100");
    put(22, "Sample");
    put(37, "Alex");
    put(51, "Q");
    put(112, "Springfield");
    put(128, "CA");
    put(130, "123456789");
    put(139, "5551234567");
    put(149, "m");
    put(150, "123456789");
    put(159, "010280");
    put(175, "M");
    put(181, "00025");
    put(186, "50");
    put(236, "H");
    put(237, "031524");
    put(243, "000000");
    put(252, "A");
    std::string why;
    auto r = readEmployeeInfoLine(line, &why);
    ASSERT_TRUE(r) << why;
    EXPECT_EQ(r->fullName, "Alex Q. Sample");
    EXPECT_EQ(r->zip, "12345-6789");
    EXPECT_EQ(r->phone, "(555) 123-4567");
    EXPECT_TRUE(r->male && r->married && r->active && !r->salaried);
    EXPECT_EQ(r->rate, Decimal::fromParts(2550, 2));
    EXPECT_EQ(r->birthDate, Date::fromYmd(1980, 1, 2));
    EXPECT_FALSE(r->terminationDate);
    put(130, "000012345");
    put(139, "0001234567");
    put(51, " ");
    r = readEmployeeInfoLine(line);
    ASSERT_TRUE(r);
    EXPECT_EQ(r->zip, "12345");
    EXPECT_EQ(r->phone, "123-4567");
    EXPECT_EQ(r->fullName, "Alex Sample");
    put(237, "023024");
    EXPECT_FALSE(readEmployeeInfoLine(line, &why));
    EXPECT_EQ(why, "Hire date is not valid");
    EXPECT_FALSE(readEmployeeInfoLine("B" + line.substr(1)));
}

// The fuzz targets' corpus read by the same code as the fuzzers: each input decodes or is refused, never more.
TEST(ImportFuzzCorpus, EveryInputIsReadOrRefused)
{
    for (const char* target : {"timesheet_reader", "employee_info"}) {
        const std::filesystem::path folder = std::filesystem::path(TESPR_FUZZ_CORPUS) / target;
        ASSERT_TRUE(std::filesystem::is_directory(folder)) << folder;
        int files = 0;
        for (const auto& entry : std::filesystem::directory_iterator(folder)) {
            std::ifstream in(entry.path(), std::ios::binary);
            std::stringstream text;
            text << in.rdbuf();
            const std::string data = text.str();
            ++files;
            if (std::string_view(target) == "employee_info") {
                std::size_t at = 0;
                while (at < data.size()) {
                    std::size_t end = data.find('\n', at);
                    if (end == std::string::npos) end = data.size();
                    (void)readEmployeeInfoLine(std::string_view(data).substr(at, end - at));
                    at = end + 1;
                }
            } else {
                for (char format : {'C', 'T', 'F'}) {
                    DeviceLayout layout{.format = format, .items = decodeFieldList("E05D10R05C03S07F07v03y02b06")};
                    for (const auto& r : splitRecords(layout, data)) {
                        ImportRecord q;
                        (void)decodeRecord(layout, r, 6, q);
                    }
                }
            }
        }
        EXPECT_GT(files, 0) << target;
    }
}

} // namespace
} // namespace tespr
