// Deduction, fringe, union, workers' compensation, liability and certified tables: what the rest of the
// library and the host reach directly. Other subsystems open these windows through the procedure table
// (core/library/Library.h) by their export names ("BROWSEPRWC@F").
#pragma once

#include <cstdint>
#include <string>

namespace tespr {

class Session;
class ExportTable;

// The product variant without job cost (GENERIC of the data library: non-zero = no job cost), the
// session's `s.slot<ProductVariant>()`.
struct ProductVariant {
    int GENERIC = 0;
};

// What the billing craft picker of a job is given in `s.slot<JobCraftPick>()` (JOBFIELD and ACCOUNTFIELD of
// the data library): the line's job ID and the ID of the job's billing craft table, each blank when none.
struct JobCraftPick {
    std::string JOBFIELD;
    std::string ACCOUNTFIELD;
};

// Enters the pay tables' exported procedures in the table.
void registerPayTableExports(ExportTable& table);

// Workers' compensation and general-liability codes, edited in the list; also their pickers
// (GLOBALREQUEST = SelectRecord leaves the chosen row in the PRWC or PRLIAB buffer).
void BrowsePRWC(Session& s);
void BrowsePRLiab(Session& s);
// The form of one deduction or accrual (PRDED buffer; insert, change, delete, view).
void UpdatePRDed(Session& s);
// The form of one certified payroll code.
void UpdatePRCert(Session& s);
// The form of one fringe of the dictionary; it checks the user's fringe right itself.
void UpdatePRFringe(Session& s);
// The form of one union with its fringe tables.
void UpdatePRUnHd(Session& s);

// Globals of the data library kept for the session: GENERIC (non-zero = the product without job cost) and
// TRACKPREMIUM (1 = premium hours are tracked).
int& genericVariant(Session& s);
int& premiumTracking(Session& s);
// Fills the list DisplayEmpQ shows ("DISPLAYEMPQ@F") with the employees who carry deduction `dedNumber`;
// true when there is any.
bool findEmployeesWithDeduction(Session& s, std::uint16_t dedNumber);

} // namespace tespr
