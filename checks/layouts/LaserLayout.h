// What the laser layout's check faces and its stubs share: the values set per page beside the print
// record, and the stub bands.
#pragma once

#include <string>

#include "checks/layouts/CheckLayoutRun.h"
#include "platform/runtime/Decimal.h"

namespace tespr {

// The values a laser page prints that are not fields of the print record.
struct LaserPageValues {
    std::string PAYPERIODTITLE;       // "Pay Period" or "Period Ending"
    std::string PAYPERIODDISPLAY;
    Decimal NT_EIC_WK, NT_EIC_YD;     // non-taxable pay with the earned income credit, check and year
    std::string CONAME;               // the company line of the stubs, shown on blank stock
};

// The stub bands STUB, PREMIUMSTUB and MULTIRATESTUB (3083 high); the company name and the accruals
// caption are built hidden ("?CONAME", "?Accruals").
void addLaserStubs(report::Report& r, const PrintRecordFields& fields, const LaserPageValues& values);

} // namespace tespr
