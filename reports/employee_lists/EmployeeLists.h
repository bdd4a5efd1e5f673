// The employee lists, labels and ID cards of saved employee-list definitions, as the procedure table
// enters them: other subsystems reach them through the table.
#pragma once

namespace tespr {

class ExportTable;
class Session;

// Every procedure of the folder, entered under its export name (the definition form as an internal one).
void registerEmployeeListExports(ExportTable& table);

// ---- Definitions, their dispatch and the lists ----

// The list of saved employee-list definitions, its form and the dispatcher that runs one of them.
void BrowseEmployeeListLimits(Session& s);
void UpdateEmployeeListLimits(Session& s);
void PRINTEMPLOYEELISTSERVER(Session& s);
// The lists print the definition whose id REPORTFILTER holds, which the PRLIMITS buffer also holds.
void PrintEmployeeListNameandNumber(Session& s);
void PrintEmployeeListPhone(Session& s);
void PrintEmployeeListAddressOnly(Session& s);

// ---- Labels, ID cards, the blank timecard and the designed list ----

} // namespace tespr
