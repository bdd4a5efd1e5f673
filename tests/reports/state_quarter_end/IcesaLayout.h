// A reader of the state unemployment wage files of the ICESA kind, written from the published layouts and
// never from the writers: the ICESA magnetic-media wage reporting standard (records of 275 positions, each
// ended by CR LF; A transmitter, B authorization, E employer, S employee, T total, F final; "UTAX" the
// taxing entity; numbers right-justified, zero-filled and unsigned, amounts in cents, texts left-justified
// and blank-filled) and the Massachusetts and Oklahoma quarterly wage files built on it. It splits a file
// into records and fields by position and notes every structural fault: a record of another length or line
// end, a record code out of its place, a position meant blank that is not, a number field with anything but
// digits, a fixed value that differs, a text not left-justified. Below the reader, the wage-file clerk
// who reads these files back.
#pragma once

#include <gtest/gtest.h>

#include <cstddef>
#include <filesystem>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "tests/reports/state_quarter_end/FixedRecordReader.h"
#include "tests/reports/state_quarter_end/WageFileClerk.h"
#include "tests/support/FileBytes.h"

namespace tespr::testing::icesa {

using fixed::Field;
using fixed::File;
using fixed::Kind;
using fixed::number;
using fixed::ofCode;
using fixed::only;
using fixed::Record;

inline constexpr std::size_t kRecordLength = 275;

// A file kind: its records' fields, and its order: the heading records once each, the employee records,
// the closing records once each.
struct Layout {
    const char* name;
    std::map<std::string, std::vector<Field>> records;
    std::vector<std::string> heading;
    std::string employee;
    std::vector<std::string> closing;
};

// ICESA, as the standard places its fields; the state's account number in the E and S records is nine
// positions here, followed by the employer's NAICS code. The total and final records carry four amounts in
// the standard's order (gross, total, excess, taxable wages), of which the file reports the total and the
// taxable wages and leaves the gross and the excess blank.
inline const Layout& icesaLayout()
{
    static const Layout l{
        "ICESA",
        {{"A",
          {{"Record Identifier", 1, 1, Kind::Fixed, "A"},
           {"Payment Year", 2, 5, Kind::Digits},
           {"Transmitter's Federal EIN", 6, 14, Kind::Digits},
           {"Taxing Entity Code", 15, 18, Kind::Fixed, "UTAX"},
           {"Blank 19", 19, 23, Kind::Blank},
           {"Transmitter Name", 24, 73, Kind::Text},
           {"Transmitter Street Address", 74, 113, Kind::Text},
           {"Transmitter City", 114, 138, Kind::Text},
           {"Transmitter State", 139, 140, Kind::Text},
           {"Blank 141", 141, 153, Kind::Blank},
           {"Transmitter ZIP Code", 154, 158, Kind::Digits},
           {"Transmitter ZIP Code Extension", 159, 163, Kind::Text},
           {"Transmitter Contact", 164, 193, Kind::Text},
           {"Transmitter Contact Telephone Number", 194, 203, Kind::Digits},
           {"Blank 204", 204, 213, Kind::Blank},
           {"C-3 Data", 214, 214, Kind::Fixed, "Y"},
           {"Blank 215", 215, 242, Kind::Blank},
           {"Date Created", 243, 250, Kind::Digits},
           {"Blank 251", 251, 275, Kind::Blank}}},
         {"B",
          {{"Record Identifier", 1, 1, Kind::Fixed, "B"},
           {"Payment Year", 2, 5, Kind::Digits},
           {"Transmitter's Federal EIN", 6, 14, Kind::Digits},
           {"Blank 15", 15, 34, Kind::Blank},
           {"Taxing Entity Code", 35, 38, Kind::Fixed, "UTAX"},
           {"Blank 39", 39, 146, Kind::Blank},
           {"Organization Name", 147, 186, Kind::Text},
           {"Blank 187", 187, 190, Kind::Blank},
           {"Street Address", 191, 225, Kind::Text},
           {"City", 226, 245, Kind::Text},
           {"State", 246, 247, Kind::Text},
           {"Blank 248", 248, 252, Kind::Blank},
           {"ZIP Code", 253, 257, Kind::Digits},
           {"ZIP Code Extension", 258, 262, Kind::Text},
           {"Blank 263", 263, 275, Kind::Blank}}},
         {"E",
          {{"Record Identifier", 1, 1, Kind::Fixed, "E"},
           {"Payment Year", 2, 5, Kind::Digits},
           {"Federal EIN", 6, 14, Kind::Digits},
           {"Blank 15", 15, 23, Kind::Blank},
           {"Employer Name", 24, 73, Kind::Text},
           {"Employer Street Address", 74, 113, Kind::Text},
           {"Employer City", 114, 138, Kind::Text},
           {"Employer State", 139, 140, Kind::Text},
           {"Blank 141", 141, 148, Kind::Blank},
           {"ZIP Code Extension", 149, 153, Kind::Text},
           {"ZIP Code", 154, 158, Kind::Digits},
           {"Blank 159", 159, 166, Kind::Blank},
           {"Taxing Entity Code", 167, 170, Kind::Fixed, "UTAX"},
           {"State Identifier Code", 171, 172, Kind::Text},
           {"State Unemployment Insurance Account Number", 173, 181, Kind::Text},
           {"NAICS Code", 182, 187, Kind::Text},
           {"Reporting Period", 188, 189, Kind::Digits},
           {"Number of Establishments", 190, 190, Kind::Fixed, "1"},
           {"Blank 191", 191, 275, Kind::Blank}}},
         {"S",
          {{"Record Identifier", 1, 1, Kind::Fixed, "S"},
           {"Social Security Number", 2, 10, Kind::Digits},
           {"Employee Last Name", 11, 30, Kind::Text},
           {"Employee First Name", 31, 42, Kind::Text},
           {"Employee Middle Initial", 43, 43, Kind::Text},
           {"State Code", 44, 45, Kind::Text},
           {"Blank 46", 46, 63, Kind::Blank},
           {"State Quarterly Total Gross Wages", 64, 77, Kind::Digits},
           {"Blank 78", 78, 91, Kind::Blank},
           {"State Quarterly Unemployment Insurance Taxable Wages", 92, 105, Kind::Digits},
           {"Blank 106", 106, 142, Kind::Blank},
           {"Taxing Entity Code", 143, 146, Kind::Fixed, "UTAX"},
           {"State Unemployment Insurance Account Number", 147, 155, Kind::Text},
           {"NAICS Code", 156, 161, Kind::Text},
           {"Blank 162", 162, 171, Kind::Blank},
           {"Unit Code", 172, 176, Kind::Fixed, "00000"},
           {"Blank 177", 177, 211, Kind::Blank},
           {"Month 1 Employment", 212, 212, Kind::Digits},
           {"Month 2 Employment", 213, 213, Kind::Digits},
           {"Month 3 Employment", 214, 214, Kind::Digits},
           {"Reporting Quarter Month", 215, 216, Kind::Digits},
           {"Reporting Year", 217, 220, Kind::Digits},
           {"Blank 221", 221, 275, Kind::Blank}}},
         {"T",
          {{"Record Identifier", 1, 1, Kind::Fixed, "T"},
           {"Total Number of Employees", 2, 8, Kind::Digits},
           {"Taxing Entity Code", 9, 12, Kind::Fixed, "UTAX"},
           {"State Quarterly Total Gross Wages", 13, 26, Kind::Blank},
           {"State Quarterly Unemployment Insurance Total Wages", 27, 40, Kind::Digits},
           {"State Quarterly Excess Wages", 41, 54, Kind::Blank},
           {"State Quarterly Unemployment Insurance Taxable Wages", 55, 68, Kind::Digits},
           {"Blank 69", 69, 81, Kind::Blank},
           {"Unemployment Insurance Employer Rate", 82, 87, Kind::Rate},
           {"Unemployment Insurance Tax Due", 88, 100, Kind::Digits},
           {"Blank 101", 101, 226, Kind::Blank},
           {"Month 1 Employment for Employer", 227, 233, Kind::Digits},
           {"Month 2 Employment for Employer", 234, 240, Kind::Digits},
           {"Month 3 Employment for Employer", 241, 247, Kind::Digits},
           {"County Code", 248, 250, Kind::Fixed, "201"},
           {"Outside County Employees", 251, 257, Kind::Fixed, "0000000"},
           {"Blank 258", 258, 275, Kind::Blank}}},
         {"F",
          {{"Record Identifier", 1, 1, Kind::Fixed, "F"},
           {"Total Number of Employees", 2, 11, Kind::Digits},
           {"Total Number of Employers", 12, 21, Kind::Fixed, "0000000001"},
           {"Taxing Entity Code", 22, 25, Kind::Fixed, "UTAX"},
           {"Total Gross Wages in File", 26, 40, Kind::Blank},
           {"Total Unemployment Insurance Total Wages in File", 41, 55, Kind::Digits},
           {"Total Excess Wages in File", 56, 70, Kind::Blank},
           {"Total Unemployment Insurance Taxable Wages in File", 71, 85, Kind::Digits},
           {"Blank 86", 86, 275, Kind::Blank}}}},
        {"A", "B", "E"},
        "S",
        {"T", "F"},
    };
    return l;
}

// Massachusetts: no B record; the employer's eight-character account in place of the EIN, the contact in
// the A record, the amended mark in the E record, the period and the hire and separation months in each S.
inline const Layout& massachusettsLayout()
{
    static const Layout l{
        "Massachusetts",
        {{"A",
          {{"Record Identifier", 1, 1, Kind::Fixed, "A"},
           {"Year", 2, 5, Kind::Digits},
           {"Employer Account Number", 6, 13, Kind::Text},
           {"Blank 14", 14, 14, Kind::Blank},
           {"Taxing Entity Code", 15, 18, Kind::Fixed, "UTAX"},
           {"Blank 19", 19, 23, Kind::Blank},
           {"Employer Name", 24, 73, Kind::Text},
           {"Street Address", 74, 113, Kind::Text},
           {"City", 114, 138, Kind::Text},
           {"State", 139, 140, Kind::Text},
           {"Blank 141", 141, 153, Kind::Blank},
           {"ZIP Code", 154, 158, Kind::Digits},
           {"ZIP Code Extension", 159, 163, Kind::Text},
           {"Contact Name", 164, 193, Kind::Text},
           {"Contact Phone", 194, 203, Kind::Text},
           {"Contact Extension", 204, 207, Kind::Text},
           {"Blank 208", 208, 275, Kind::Blank}}},
         {"E",
          {{"Record Identifier", 1, 1, Kind::Fixed, "E"},
           {"Year", 2, 5, Kind::Digits},
           {"Employer Account Number", 6, 13, Kind::Text},
           {"Blank 14", 14, 16, Kind::Blank},
           {"Amended", 17, 17, Kind::Text},
           {"Blank 18", 18, 23, Kind::Blank},
           {"Employer Name", 24, 73, Kind::Text},
           {"Street Address", 74, 113, Kind::Text},
           {"City", 114, 138, Kind::Text},
           {"State", 139, 140, Kind::Text},
           {"Blank 141", 141, 148, Kind::Blank},
           {"ZIP Code Extension", 149, 153, Kind::Text},
           {"ZIP Code", 154, 158, Kind::Digits},
           {"Blank 159", 159, 166, Kind::Blank},
           {"Taxing Entity Code", 167, 170, Kind::Fixed, "UTAX"},
           {"State Code", 171, 172, Kind::Fixed, "25"},
           {"Blank 173", 173, 187, Kind::Blank},
           {"Quarter Month", 188, 189, Kind::Digits},
           {"Blank 190", 190, 275, Kind::Blank}}},
         {"S",
          {{"Record Identifier", 1, 1, Kind::Fixed, "S"},
           {"Social Security Number", 2, 10, Kind::Digits},
           {"Employee Last Name", 11, 30, Kind::Text},
           {"Employee First Name", 31, 42, Kind::Text},
           {"Employee Middle Initial", 43, 43, Kind::Text},
           {"State Code", 44, 45, Kind::Fixed, "25"},
           {"Quarter Month", 46, 47, Kind::Digits},
           {"Quarter Year", 48, 49, Kind::Digits},
           {"Fixed 50", 50, 52, Kind::Fixed, "000"},
           {"Gross Wages", 53, 63, Kind::Digits},
           {"Blank 64", 64, 129, Kind::Blank},
           {"Fixed 130", 130, 131, Kind::Fixed, "00"},
           {"Blank 132", 132, 134, Kind::Blank},
           {"Hire Month and Year", 135, 138, Kind::Text},
           {"Separation Month and Year", 139, 142, Kind::Text},
           {"Taxing Entity Code", 143, 146, Kind::Fixed, "UTAX"},
           {"Blank 147", 147, 275, Kind::Blank}}},
         {"T",
          {{"Record Identifier", 1, 1, Kind::Fixed, "T"},
           {"Total Number of Employees", 2, 8, Kind::Digits},
           {"Taxing Entity Code", 9, 12, Kind::Fixed, "UTAX"},
           {"Total Gross Wages", 13, 26, Kind::Digits},
           {"Blank 27", 27, 275, Kind::Blank}}},
         {"F",
          {{"Record Identifier", 1, 1, Kind::Fixed, "F"},
           {"Total Number of Employees", 2, 11, Kind::Digits},
           {"Total Number of Employers", 12, 21, Kind::Fixed, "0000000001"},
           {"Taxing Entity Code", 22, 25, Kind::Fixed, "UTAX"},
           {"Total Gross Wages in File", 26, 40, Kind::Digits},
           {"Blank 41", 41, 275, Kind::Blank}}}},
        {"A", "E"},
        "S",
        {"T", "F"},
    };
    return l;
}

// Oklahoma: E, the S records and T; the state account in the E and S records, the tax due in cents.
inline const Layout& oklahomaLayout()
{
    static const Layout l{
        "Oklahoma",
        {{"E",
          {{"Record Identifier", 1, 1, Kind::Fixed, "E"},
           {"Year", 2, 5, Kind::Digits},
           {"Federal EIN", 6, 14, Kind::Text},
           {"Blank 15", 15, 23, Kind::Blank},
           {"Employer Name", 24, 63, Kind::Text},
           {"Blank 64", 64, 159, Kind::Blank},
           {"Wage Report Kind", 160, 160, Kind::Fixed, "R"},
           {"Blank 161", 161, 166, Kind::Blank},
           {"Taxing Entity Code", 167, 170, Kind::Fixed, "UTAX"},
           {"State Code", 171, 172, Kind::Fixed, "40"},
           {"State Account Number", 173, 187, Kind::Text},
           {"Quarter Month", 188, 189, Kind::Digits},
           {"Number of Establishments", 190, 190, Kind::Fixed, "1"},
           {"Blank 191", 191, 275, Kind::Blank}}},
         {"S",
          {{"Record Identifier", 1, 1, Kind::Fixed, "S"},
           {"Social Security Number", 2, 10, Kind::Digits},
           {"Employee Last Name", 11, 30, Kind::Text},
           {"Employee First Name", 31, 42, Kind::Text},
           {"Employee Middle Initial", 43, 43, Kind::Text},
           {"State Code", 44, 45, Kind::Fixed, "40"},
           {"Blank 46", 46, 63, Kind::Blank},
           {"Gross Wages", 64, 77, Kind::Digits},
           {"Blank 78", 78, 91, Kind::Blank},
           {"Unemployment Insurance Wages", 92, 105, Kind::Digits},
           {"Blank 106", 106, 142, Kind::Blank},
           {"Taxing Entity Code", 143, 146, Kind::Fixed, "UTAX"},
           {"State Account Number", 147, 161, Kind::Text},
           {"Blank 162", 162, 214, Kind::Blank},
           {"Quarter", 215, 216, Kind::Digits},
           {"Year", 217, 220, Kind::Digits},
           {"Blank 221", 221, 275, Kind::Blank}}},
         {"T",
          {{"Record Identifier", 1, 1, Kind::Fixed, "T"},
           {"Total Number of Employees", 2, 8, Kind::Digits},
           {"Taxing Entity Code", 9, 12, Kind::Fixed, "UTAX"},
           {"Blank 13", 13, 26, Kind::Blank},
           {"Total Gross Wages", 27, 40, Kind::Digits},
           {"Blank 41", 41, 54, Kind::Blank},
           {"Total Unemployment Insurance Wages", 55, 68, Kind::Digits},
           {"Blank 69", 69, 81, Kind::Blank},
           {"Rate", 82, 87, Kind::Digits},
           {"Tax Due", 88, 100, Kind::Digits},
           {"Blank 101", 101, 226, Kind::Blank},
           {"Month 1 Employment", 227, 233, Kind::Digits},
           {"Month 2 Employment", 234, 240, Kind::Digits},
           {"Month 3 Employment", 241, 247, Kind::Digits},
           {"Blank 248", 248, 275, Kind::Blank}}}},
        {"E"},
        "S",
        {"T"},
    };
    return l;
}

inline File read(std::string_view bytes, const Layout& layout)
{
    File f = fixed::readRecords(bytes, kRecordLength, 1, layout.records, std::string(layout.name) + " ");

    // The heading records once each, then employee records, then the closing records once each.
    std::vector<std::string> expected = layout.heading;
    const std::size_t once = layout.heading.size() + layout.closing.size();
    if (f.records.size() >= once)
        expected.insert(expected.end(), f.records.size() - once, layout.employee);
    expected.insert(expected.end(), layout.closing.begin(), layout.closing.end());
    std::vector<std::string> found;
    for (const Record& r : f.records)
        found.push_back(r.code);
    if (found != expected) {
        std::string order;
        for (auto& c : found)
            order += c;
        f.faults.push_back(std::string(layout.name) + " records in the order " + order);
    }
    return f;
}

// A text field without its trailing blanks.
inline std::string clipped(const std::string& value) { return value.substr(0, value.find_last_not_of(' ') + 1); }

// The clerk of these files' tests (WageFileClerk.h), who reads a file back by its layout.
using wagefile::amountText;
using wagefile::dayNumber;

struct WageFileClerk : wagefile::WageFileClerk {
    using wagefile::WageFileClerk::WageFileClerk;
    // The file as the reader finds it, each structural fault a failure of the test.
    File readBack(const std::filesystem::path& file, const Layout& layout)
    {
        File f = read(fileBytes(file), layout);
        for (auto& fault : f.faults)
            ADD_FAILURE() << fault;
        return f;
    }
};

} // namespace tespr::testing::icesa
