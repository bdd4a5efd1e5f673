// A reader of Florida's reemployment tax wage file, written from its public layout (the SSA's EFW2 records
// as the Florida Department of Revenue takes them for the quarterly wage report: 512 positions each, RA
// submitter, RE employer, RS state wage per employee, RT totals, every record ended by CR LF) and never from
// the writer. It splits a file into records and fields by position, and notes every structural fault:
// a record of another length or line end, a code out of order, a field meant blank that is not, a number
// field that holds anything but digits, a fixed value that differs.
#pragma once

#include <string>
#include <string_view>

#include "tests/reports/state_quarter_end/FixedRecordReader.h"

namespace tespr::testing::florida {

using fixed::Field;
using fixed::File;
using fixed::Kind;
using fixed::number;
using fixed::ofCode;
using fixed::Record;

inline constexpr std::size_t kRecordLength = 512;

// The positions of each record. The Florida Department of Revenue's own fields: RA 12 (the account kind,
// "E" an employer's reemployment tax account) and 13-19 (that account's number, seven digits); RT 481-491
// (the tax due) and 492-512 (the employees paid in each month of the quarter).
inline const std::map<std::string, std::vector<Field>>& layout()
{
    static const std::map<std::string, std::vector<Field>> records = {
        {"RA",
         {{"Record Identifier", 1, 2, Kind::Fixed, "RA"},
          {"Submitter EIN", 3, 11, Kind::Digits},
          {"Account Type", 12, 12, Kind::Fixed, "E"},
          {"Reemployment Tax Account Number", 13, 19, Kind::Text},
          {"Blank 20", 20, 37, Kind::Blank},
          {"Company Name", 38, 94, Kind::Text},
          {"Blank 95", 95, 395, Kind::Blank},
          {"Contact Name", 396, 422, Kind::Text},
          {"Contact Phone Number", 423, 437, Kind::Text},
          {"Contact Phone Extension", 438, 442, Kind::Text},
          {"Blank 443", 443, 445, Kind::Blank},
          {"Contact E-Mail", 446, 485, Kind::Text},
          {"Blank 486", 486, 488, Kind::Blank},
          {"Contact Fax", 489, 498, Kind::Text},
          {"Blank 499", 499, 512, Kind::Blank}}},
        {"RE",
         {{"Record Identifier", 1, 2, Kind::Fixed, "RE"},
          {"Blank 3", 3, 7, Kind::Blank},
          {"Employer EIN", 8, 16, Kind::Digits},
          {"Blank 17", 17, 39, Kind::Blank},
          {"Employer Name", 40, 96, Kind::Text},
          {"Blank 97", 97, 118, Kind::Blank},
          {"Delivery Address", 119, 140, Kind::Text},
          {"City", 141, 162, Kind::Text},
          {"State Abbreviation", 163, 164, Kind::Text},
          {"ZIP Code", 165, 169, Kind::Digits},
          {"ZIP Code Extension", 170, 173, Kind::Digits},
          {"Blank 174", 174, 512, Kind::Blank}}},
        {"RS",
         {{"Record Identifier", 1, 2, Kind::Fixed, "RS"},
          {"State Code", 3, 4, Kind::Fixed, "12"},
          {"Taxing Entity Code", 5, 9, Kind::Blank},
          {"Social Security Number", 10, 18, Kind::Digits},
          {"Employee First Name", 19, 33, Kind::Text},
          {"Employee Middle Name", 34, 48, Kind::Text},
          {"Employee Last Name", 49, 68, Kind::Text},
          {"Suffix", 69, 72, Kind::Text},
          {"Blank 73", 73, 196, Kind::Blank},
          {"Reporting Period", 197, 202, Kind::Digits},
          {"State Quarterly Unemployment Insurance Total Wages", 203, 213, Kind::Digits},
          {"State Quarterly Unemployment Insurance Taxable Wages", 214, 224, Kind::Digits},
          {"Blank 225", 225, 247, Kind::Blank},
          {"State Employer Account Number", 248, 267, Kind::Text},
          {"Blank 268", 268, 512, Kind::Blank}}},
        {"RT",
         {{"Record Identifier", 1, 2, Kind::Fixed, "RT"},
          {"Blank 3", 3, 9, Kind::Blank},
          {"Total Gross Wages", 10, 24, Kind::Digits},
          {"Blank 25", 25, 480, Kind::Blank},
          {"Tax Due", 481, 491, Kind::Digits},
          {"Employees Paid Month 1", 492, 498, Kind::Digits},
          {"Employees Paid Month 2", 499, 505, Kind::Digits},
          {"Employees Paid Month 3", 506, 512, Kind::Digits}}},
    };
    return records;
}

inline File read(std::string_view bytes)
{
    File f = fixed::readRecords(bytes, kRecordLength, 2, layout());
    std::vector<std::string> codes;
    for (const Record& r : f.records)
        codes.push_back(r.code);
    // One RA, one RE, the RS records, one RT: in that order.
    std::string order;
    for (std::size_t i = 0; i < codes.size(); ++i) {
        const std::string& c = codes[i];
        const bool fits = (i == 0 && c == "RA") || (i == 1 && c == "RE") ||
                          (i == codes.size() - 1 && i > 1 && c == "RT") || (i > 1 && i + 1 < codes.size() && c == "RS");
        if (!fits)
            f.faults.push_back("record " + std::to_string(i + 1) + " is " + c + " out of order");
    }
    if (codes.size() < 3)
        f.faults.push_back("the file has " + std::to_string(codes.size()) + " records");
    return f;
}

} // namespace tespr::testing::florida
