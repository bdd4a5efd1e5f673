// The employee lists, labels and ID cards of saved employee-list definitions, as the procedure table
// enters them: other subsystems reach them through the table.
#pragma once

namespace tespr {

class ExportTable;
class Session;

// Every procedure of the folder, entered under its export name (the definition form as an internal one).
void registerEmployeeListReportExports(ExportTable& table);

// ---- Definitions, their dispatch and the lists ----

// The list of saved employee-list definitions, its form and the dispatcher that runs one of them.
void BrowseEmployeeListLimits(Session& s);
void UpdateEmployeeListLimits(Session& s);
void PRINTEMPLOYEELISTSERVER(Session& s);
// The lists print the definition whose id REPORTFILTER holds, which the PRLIMITS buffer also holds.
void PrintEmployeeListNameandNumber(Session& s);
void PrintEmployeeListPhone(Session& s);
void PrintEmployeeListAddressOnly(Session& s);
// The full listing: name lines or photo blocks, personal data and the sections the definition switches on.
void PrintEmployeeList(Session& s);

// ---- Labels, ID cards, the blank timecard and the designed list ----

// Mailing labels of the definition whose id is in REPORTFILTER, on sheets 5160, 5161, 5366 (name only) and 4143.
void PRAvery5160(Session& s);
void PRAvery5161(Session& s);
void PRAvery5366(Session& s);
void PRAvery4143(Session& s);
// Rotary cards with contact data and the photograph on sheet 5385.
void PRAvery5385(Session& s);
// An empty weekly timecard to fill in by hand.
void PrintTimecard(Session& s);
// ID cards on sheet 8371 as the definition's card design lays them out, and that design's window, which
// edits the PRLIMITS buffer and stores the logo on OK.
void PrintIDCards(Session& s);
void DesignIDCards(Session& s);
// The employees with their notes through the form the clerk designed ("PrintEmployeeListQL" forms), or that
// form opened in the designer, as the designer settings of the session say.
void PrintEmployeeListQL(Session& s);
// The designed list as the menu opens it: the company's "Employee List.frm" printed, or, while the company
// has none, the form designer on a new one.
void OpenDesignedEmployeeList(Session& s);

} // namespace tespr
