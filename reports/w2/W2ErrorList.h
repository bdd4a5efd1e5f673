// The electronic-file error list window and its report, over the list the opening writer handed the
// session (EFileErrorListing, W2.h).
#pragma once

#include <string>
#include <string_view>

namespace tespr {

class Session;

// "W-2 Errors": the handed list, one line per error, with Print (PrintW2Errors) and Close.
void BrowseW2Errors(Session& s);
// "Magnetic Media Reporting Errors": the same list, grouped by the record in error, for the definition
// whose id REPORTFILTER holds.
void PrintW2Errors(Session& s);

// An SSN or EIN as the list shows it: 3, 2 and 4 characters joined by hyphens ("123-45-6789").
std::string groupedNumber(std::string_view ssnOrEin);

} // namespace tespr
