// The design of the employee ID cards kept in an employee-list definition: the fonts of the company name
// and of the employee data (their colour and style numbers stored in date fields, read back as day
// numbers), shared by the designer window and the printed cards.
#pragma once

#include <string>

#include "platform/report/Report.h"

namespace tespr {
struct PRLIMITS;
}

namespace tespr::employeelists {

struct StoredFont {
    std::string typeface;
    int size = 0;
    long colour = 0;
    long style = 0;   // weight in the low bits (700 bold), 0x1000 italic, 0x2000 underline
};

struct CardDesign {
    StoredFont companyFont, dataFont;
};
CardDesign cardDesign(const PRLIMITS& d);
void storeCompanyFont(PRLIMITS& d, const StoredFont& f);
void storeDataFont(PRLIMITS& d, const StoredFont& f);

// Puts the stored parts of a font over a control's; a blank typeface or a zero size or style keeps the
// design's part (a new definition stores none).
void applyFont(report::Control& c, const StoredFont& f);

} // namespace tespr::employeelists
