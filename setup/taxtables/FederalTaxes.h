// Federal taxes: the wage base table, the federal withholding tables and the federal setup windows.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/runtime/Date.h"
#include "platform/runtime/Decimal.h"

namespace tespr {

class Session;
class ExportTable;

// The Social Security wage base of a calendar year (2020, not 20); 0 for a year the table lacks.
std::int32_t GETSSLIMIT(std::uint16_t year);

// One federal withholding table with its standard and alternate schedules; answers in GLOBALRESPONSE.
void UpdatePRFedTax(Session& s);
// One bracket row of a federal table; the second name is a separate entry point to the same form.
void UpdatePRFedTaxItem(Session& s);
void UpdatePRFedTaxItem2(Session& s);

// The "Federal Tax Setup" window over the company record and the federal withholding tables.
void UpdatePRFed(Session& s);
// The same window for a Canadian company: CPP, EI and the brackets of the 'CF' table.
void UpdatePRFedCanada(Session& s);

// GLO:PAYROLLTYPE, kept in a session slot: 1 = railroad payroll; set by the federal setup's OK.
struct PayrollTypeGlobal {
    int PAYROLLTYPE = 0;
};

// Where the published federal values come from: the server's address ("http://host:port"), with no
// default; blank behaves as an unreachable server. GNAME is the update's name in the failure message.
struct FederalUpdateSettings {
    std::string server;
    std::string GNAME;
};

// One compared value: its label, the value in use and the published one, shown and as numbers.
struct FederalTaxRow {
    std::string FTQDESCRIPTION;
    std::string FTQCURRENT, FTQUPDATED;
    Decimal FTQCURRENTVALUE, FTQUPDATEDVALUE;
    bool changed = false;
};

// The comparison shared by the federal setup windows: the queue, the file's effective date, the proceed
// flag, and why the last fetched file was refused (blank when it was not).
struct FederalTaxUpdate {
    std::vector<FederalTaxRow> queue;
    Date effective;
    int proceed = 0;
    std::string refused;
};

// Fetches the published values and rebuilds the queue against the company record in the SYSTEMS buffer
// and the federal tables. Answers whether an update is waiting. An unreachable server or a file that
// fails its checks leaves the queue as it was.
bool checkFederalUpdate(Session& s);
// Puts the queue's values into the SYSTEMS buffer and rebuilds the Single and Married brackets; empties
// the queue.
void applyFederalUpdate(Session& s);
// Writes the values in use (the SYSTEMS buffer and the Single and Married brackets) to "FedTax.ini" in
// the session's current folder, in the published file's form; answers the file, or nothing on failure.
std::optional<std::string> exportFederalValues(Session& s, Date effective);
// The comparison window; sets the proceed flag when the user proceeds.
void UpdatePRFedBrowseDownload(Session& s);

void registerFederalTaxExports(ExportTable& table);

} // namespace tespr
