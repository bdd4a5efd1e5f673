// What the laser layout's check faces and its stubs share: the values set per page beside the print
// record, and the stub bands.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "checks/layouts/CheckLayoutRun.h"
#include "platform/runtime/Decimal.h"

namespace tespr {

struct StubDistributionLine;

// One row of the daily detail stub: a day's line of the payee's pay.
struct DetailStubRow {
    std::string day;                  // 3: "Sun" to "Sat"
    std::string date;                 // 5: "mm/dd"
    std::string location;             // 100
    Decimal regularHours, regularRate, overtimeHours, overtimeRate, premiumHours, premiumRate, amount;
};

// The values a laser page prints that are not fields of the print record.
struct LaserPageValues {
    std::string PAYPERIODTITLE;       // "Pay Period" or "Period Ending"
    std::string PAYPERIODDISPLAY;
    Decimal NT_EIC_WK, NT_EIC_YD;     // non-taxable pay with the earned income credit, check and year
    std::string CONAME;               // the company line of the stubs, shown on blank stock
    std::array<DetailStubRow, 15> detail;   // the daily detail stub's rows
};

// The detail stub's rows for one payee: the first fifteen of the employee's daily lines in queue order,
// the rest of the rows blank.
void fillDetailStub(LaserPageValues& values, const std::vector<StubDistributionLine>& lines, std::uint16_t employee);

// The stub bands STUB, PREMIUMSTUB, MULTIRATESTUB and DETAILSTUB (3083 high); the company name and the accruals
// caption are built hidden ("?CONAME", "?Accruals").
void addLaserStubs(report::Report& r, const PrintRecordFields& fields, const LaserPageValues& values);

} // namespace tespr
