// What the EEO-1 report gathers and hands to its export file: the company and filing values of the
// definition and the counts by job category, race or ethnicity and sex.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "reports/eeo/Eeo.h"

namespace tespr::eeo {

struct Eeo1Values {
    std::string companyName, address1, address2, city, state, zip, phone, naics;
    std::string ein;                         // the nine digits of SYS:FedTaxID without "-"
    std::array<bool, 4> answers{};           // filed last year, C1, C2, C3
    std::string duns;                        // 9
    std::string county;                      // 18
    std::string periodDigits;                // MMDDYYYYMMDDYYYY
    std::string officialName, officialTitle, contactName, contactTitle, contactEmail;
    bool exportFile = false;
    Eeo1Counts counts;
};

// The fixed-width record of the EEO-1 data file: 1,319 characters.
std::string eeo1Record(const Eeo1Values& v);

// Writes the record to the known folder as "File1<year>0000001.txt" (the year of `today`) and opens it in
// the text viewer. A file that cannot be made is told and nothing is opened. Answers the file written, or
// blank.
std::string WriteEEO1ExportFile(Session& s, const Eeo1Values& v);

} // namespace tespr::eeo
