// What the employee list offers the rest of the library (the employee master's public header includes it): the list and picker, the search, the
// superintendent picker, the auto-entry switch, the order of an employee's deductions and the repair of
// Utah withholding tables stored without a table id.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace tespr {

class ExportTable;
class Session;

// Utah withholding tables stored with table id 0 get ids from the table file's numbering ("Single" the
// next free id, "Married" the one after), in one transaction, and only when such a table exists; the
// answer also names the federal and Utah Single and Married tables for a caller that matches an
// employee's Utah table to its federal one. Callers opened only to view do not call it.
struct UtahTables {
    std::uint16_t federalSingle = 0, federalMarried = 0;
    std::uint16_t utahSingle = 0, utahMarried = 0;
    int written = 0;          // tables given an id
    bool failed = false;      // reported; nothing was changed
};
UtahTables RepairUtahTaxTables(Session& s);

} // namespace tespr
