// What the timesheet import's own files share: the device row's meanings, the reading of a device's file
// into preview records, the overtime conversion and the writing of one line.
#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "interfaces/imports/Imports.h"

namespace tespr {

struct PRLIMITS;
struct PREMP;

// The timesheet import devices: PRLIMITS rows of this family, their list slices and the default devices.
inline constexpr const char* kTimesheetDevice = "Timesheet Import";
inline constexpr const char* kSuiteDevice = "*Timesheets Exported from Tessaro";
inline constexpr const char* kHoralinkDevice = "*Timesheets Exported from Horalink";
std::string deviceFieldList(const PRLIMITS& device);
// Stores the list in its three slices; false (the row unchanged) when it does not fit.
bool setDeviceFieldList(PRLIMITS& device, const std::vector<FieldItem>& items);
DeviceLayout deviceLayout(const PRLIMITS& device);
bool isDefaultDevice(std::string_view name);
// Makes the missing default devices and brings the suite device's list up to date.
void MakeDefaultDevices(Session& s);

// The preview of one reading: accepted records (tip rows included), sorted by employee and date, and the
// ids of the two tip kinds of other pay.
struct TimesheetPreview {
    std::vector<ImportRecord> records;
    std::uint32_t reportedTipsID = 0, retainedTipsID = 0;
};
// Reads the device's file; rejected records go to the error list. False (and the clerk told) when the file
// cannot be read.
bool ReadTimesheetFile(Session& s, const PRLIMITS& device, TimesheetPreview& preview,
                       const std::map<std::string, std::string>& pending = {});
// Reads a file's text into the preview, as ReadTimesheetFile does once it has the text.
// Records of outside numbers in `pending` (employees the information file will add) are kept with no
// employee number yet.
void readTimesheetText(Session& s, const PRLIMITS& device, std::string_view text, TimesheetPreview& preview,
                       const std::map<std::string, std::string>& pending = {});
// Sorts preview records by employee (outside number for those not yet numbered), then date; records of one
// employee and day keep the order they were read in.
void sortPreviewRecords(std::vector<ImportRecord>& records);
// The whole text of the file a device names, at most `limit` bytes, read only where a clerk's path may lead
// (resolveClerkPath); nothing when it is refused or cannot be read, with the reason in `problem`.
std::optional<std::string> readImportFile(Session& s, std::string_view typed, std::string& problem,
                                          std::size_t limit = 64u << 20);
// Whether the file a device names exists where an import may read it; a path leading where no clerk's path
// may lead is told in `problem` (blank for a file that is only missing).
bool importFileFound(Session& s, std::string_view typed, std::string& problem);

// The employee information file of the device in the PRLIMITS buffer: its text (nothing when the device
// names none, or it cannot be read: told when `tell`), the outside numbers it would add (upper case) with
// their names, and its application inside the caller's transaction (false: `problems` says why).
std::optional<std::string> employeeInfoText(Session& s, bool tell);
std::map<std::string, std::string> pendingEmployees(std::string_view text);
bool applyEmployeeInfo(Session& s, std::string_view text, std::vector<std::string>& problems);
void tellEmployeeInfoProblems(Session& s, const std::vector<std::string>& problems);

// The distribution rows one reading has looked up already: a file names the same jobs, cost codes, equipment
// and accounts record after record, and nothing writes them while it is read. Each answers whether its row is
// on file.
class DistributionLookups {
public:
    bool job(Session& s, const std::string& job);
    bool costCode(Session& s, const std::string& job, const std::string& code);
    bool equipment(Session& s, const std::string& equipment);
    bool category(Session& s, const std::string& recordId);    // the equipment cost row's record id
    bool account(Session& s, const std::string& account);

private:
    std::unordered_map<std::string, bool> jobs_, costCodes_, equipment_, categories_, accounts_;
};

// Adds an entry to the session's import error list.
void addImportError(Session& s, std::uint32_t record, const std::string& text);

// Daily (over 8 a day) and weekly (over 40 a week ending `periodEnd`) conversion of regular hours.
void ConvertOvertime(std::vector<ImportRecord>& records, bool daily, bool weekly, Date periodEnd);

// What the lines of one Import share: the company's prevailing-wage setting, read once, and the state rates
// the line library gave each set of state codes (the rate files are not written while the run holds them).
struct ImportLineRun {
    std::optional<int> payRateDefault;
    std::map<std::string, std::array<double, 6>> stateRates;
};
// Builds and inserts the line of one record into the timesheet; the employee is in the PREMP buffer, the
// header in PRTIMHD. Answers the runtime's code of the insert.
int WriteTimesheetLine(Session& s, ImportRecord& q, const TimesheetPreview& preview, std::uint16_t batch,
                       ImportLineRun& run);

// Writes the previewed records into the batch in one transaction; false (the clerk told, nothing written)
// when the transaction cannot start or be committed, or the employee information file cannot be applied.
// Records whose lines could not be written are left in the error list.
bool WriteImportedTimesheets(Session& s, const PRLIMITS& device, TimesheetPreview& preview, std::uint16_t batch,
                             Date periodEnd);

} // namespace tespr
