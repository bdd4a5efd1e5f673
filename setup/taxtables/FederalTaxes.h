// Federal taxes: the wage base table, the federal withholding tables and the federal setup windows.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/runtime/Date.h"
#include "platform/runtime/Decimal.h"

namespace tespr {

class Session;
class ExportTable;
class WindowManager;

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

// GNAME is the update's name in the failure message. `server`, when set, is where this session fetches the
// published federal values from ("http://host:port") in place of the company's setting (the demo's own
// server); blank leaves it to federalValuesServer().
struct FederalUpdateSettings {
    std::string server;
    std::string GNAME;
};

// The address the federal values are fetched from: the session's own when set, else the company's setting
// "FederalValuesServer" (section "Norvane Tessaro" of the suite settings file "ZWSetup.ini" in the settings
// folder, else in the company's folder). Blank when there is none: no address is made up. A setting left
// blank turns the fetch off: the company is then treated as one without a connection.
std::string federalValuesServer(Session& s);
// Whether an address was named at all (the session's own, or the setting, even blank); unset is told as such.
bool federalValuesServerNamed(Session& s);

// The schedules a window compares, rebuilds and exports: the federal tax setup keeps the standard
// schedules of "Single" and "Married"; the company payroll setup all six schedules of the three tables.
enum class FederalScope { SingleMarried, AllSchedules };

// One compared value: its label, the value in use and the published one, shown and as numbers.
struct FederalTaxRow {
    std::string FTQDESCRIPTION;
    std::string FTQCURRENT, FTQUPDATED;
    Decimal FTQCURRENTVALUE, FTQUPDATEDVALUE;
    bool changed = false;
};

// One window's comparison: the rows, the file's effective date, the proceed flag, and why the last
// fetched file was refused (blank when it was not).
struct FederalComparison {
    FederalScope scope = FederalScope::SingleMarried;
    std::vector<FederalTaxRow> queue;
    Date effective;
    int proceed = 0;
    std::string refused;
};

// Fetches the published values into a private folder, checks the whole file, and rebuilds the comparison
// against the company record in the SYSTEMS buffer and the federal tables. Answers whether an update is
// waiting. An unreachable server or a file that fails its checks leaves the comparison as it was.
bool checkFederalUpdate(Session& s, FederalComparison& c);

enum class FederalApply { Applied, NotStarted, Failed };
// Rebuilds the scope's bracket rows from the comparison and empties the federal tables of state "EI", in
// one transaction over the tax tables and their rows; then puts the changed company values into the
// SYSTEMS buffer and empties the comparison. NotStarted: the tables could not be locked; Failed: a write
// failed and everything was rolled back. Neither changes anything; errorText() tells the failure.
FederalApply applyFederalUpdate(Session& s, FederalComparison& c, std::string* failedWrite = nullptr);

// Writes the values in use (the SYSTEMS buffer and the scope's brackets) to "FedTax.ini" in the session's
// current folder, in the published file's form; answers the file, or nothing when it could not be written.
std::optional<std::string> exportFederalValues(Session& s, Date effective, FederalScope scope);

// The comparison window; sets the comparison's proceed flag when the user proceeds.
void UpdatePRFedBrowseDownload(Session& s, FederalComparison& c);
// The exported entry, with no caller's comparison: fetches one of all six schedules and shows it.
void UpdatePRFedBrowseDownload(Session& s);

// The update as a window offers it: its own comparison, effective date and update-available flag, the
// update button's caption and work, and the export. One per open window.
class FederalUpdateWindow {
public:
    // `button`: the update button's use; `tablesChanged`: called after an apply rebuilt the tables.
    FederalUpdateWindow(Session& s, WindowManager& w, FederalScope scope, std::string button,
                        std::function<void()> tablesChanged);
    // Fetches and compares, then sets the button's caption.
    void fetch();
    // The button: fetches when nothing is compared yet, shows the comparison and applies on Proceed.
    void update();
    // Asks, takes the effective date from the calendar, writes the file and opens it.
    void exportValues(Date& effective);

    FederalComparison comparison;
    bool waiting = false;

private:
    void showWaiting();
    Session& s_;
    WindowManager& w_;
    std::string button_;
    std::function<void()> tablesChanged_;
};

void registerFederalTaxExports(ExportTable& table);

} // namespace tespr
