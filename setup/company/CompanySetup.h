// Company payroll setup and pay packages: what the rest of the library and the host reach directly. Other
// subsystems open these windows through the procedure table (core/library/Library.h) by their export names
// ("UPDATEPRSETUP@F").
#pragma once

namespace tespr {

class Session;
class ExportTable;

// Enters the payroll setup window's exports in the table.
void registerCompanySetupExports(ExportTable& table);

// "Payroll Setup Options": the company record's payroll settings on seven tabs, and the lists of the
// payroll code tables. Whatever the request, it changes the one company record.
void UpdatePRSetup(Session& s);

// Reads the company record, the first and only row of SYSTEMS, into the session's buffer; false when the
// file has none (the buffer is then cleared).
bool readCompanyRecord(Session& s);

} // namespace tespr
