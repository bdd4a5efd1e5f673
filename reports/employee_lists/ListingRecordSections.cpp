// The record sections of the full employee listing (EmployeeListing.h).
#include "reports/employee_lists/EmployeeListing.h"

namespace tespr::employeelists {

void layoutListingRecordSections(ListingRun&) {}
void printListingUserFields(ListingRun&, const PREMP&) {}
void printListingEmploymentHistory(ListingRun&, const PREMP&) {}
void printListingNotes(ListingRun&, const PREMP&) {}
void printListingAccruals(ListingRun&, const PREMP&) {}
void printListingTenure(ListingRun&, const PREMP&) {}
void printListingDocuments(ListingRun&, const PREMP&) {}
void printListingDependants(ListingRun&, const PREMP&) {}
void printListingDirectDeposit(ListingRun&, const PREMP&) {}

} // namespace tespr::employeelists
