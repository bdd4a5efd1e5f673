// Timesheet imports: the import devices (saved descriptions of an outside text file), their translation
// tables, the reading of a timesheet file into checked preview records, the error list, and the window that
// writes the accepted records as timesheets of the open batch. The text layer (field lists, splitting and
// decoding a record, the employee information record) needs no session, so the fuzz targets reach it alone.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/runtime/Date.h"
#include "platform/runtime/Decimal.h"

namespace tespr {

class Session;
class ExportTable;

// ---- Field lists ----------------------------------------------------------------------------------------

// One item of a device's field list: the code of its contents and its length (fixed-position files).
struct FieldItem {
    char code = 'U';
    int length = 0;
    friend bool operator==(const FieldItem&, const FieldItem&) = default;
};
// The widths a timesheet device's list is kept in: 50 + 50 + 30 characters, at most 43 items.
inline constexpr std::size_t kTimesheetListWidth = 130;

// The items of a stored list (its slices joined at full width): three characters each, a partial last
// item dropped; an item "###" ends the list when `stopAtEnd`.
std::vector<FieldItem> decodeFieldList(std::string_view joined, bool stopAtEnd = false);
// The text of a list; nothing when it would not fit `width` characters or an item's length is outside 0-99.
std::optional<std::string> encodeFieldList(const std::vector<FieldItem>& items,
                                           std::size_t width = kTimesheetListWidth);
// The contents names of the timesheet code table, in the order the device form offers them.
const std::vector<std::string>& timesheetContentsNames();
// The name of a code ("Unused" for one outside the table), and the code of a name ('U' for none).
std::string contentsName(char code);
char contentsCode(std::string_view name);
// A field number's column letters as a spreadsheet names its columns: 1 "A", 27 "AA".
std::string columnName(int number);
// Start positions of the items of a fixed-position list: 1, then each start plus the length before.
std::vector<int> startPositions(const std::vector<FieldItem>& items);
// The thirteen date formats of a timesheet device, in the order offered.
const std::vector<std::string>& dateFormats();

// ---- Reading a timesheet file --------------------------------------------------------------------------

// What the reader needs of a device.
struct DeviceLayout {
    char format = 'C';              // 'C' comma, 'T' tab, 'F' fixed position
    std::string dateFormat = "MM/DD/YYYY";
    int decimalShift = 0;
    bool headerRecord = false;
    std::vector<FieldItem> items;
};

// One preview record (ImportQueue): the values a file record gave and the reader completed.
struct ImportRecord {
    std::uint16_t IQEMPLOYEEID = 0;
    std::string IQEMPLOYEENAME;
    Date IQDATE;
    Decimal IQREGHRS, IQOVTHRS, IQPREMHRS;
    Decimal IQREGEARN, IQOVTEARN, IQPREMEARN;
    Decimal IQREGRATE, IQOVTRATE, IQPREMRATE;
    Decimal IQSALARYAMOUNT;
    int startMinutes = -1, finishMinutes = -1;     // IQSTARTTIME, IQFINISHTIME; -1 = none
    std::string IQCOSTDISTRIBUTION, IQGLACCOUNT, IQJOBID, IQCOSTCODE, IQEQUIPMENT, IQCATEGORY, IQDESCRIPTION;
    std::string IQTTYPE;
    int IQDEDUCTIONNO = 0;
    std::string IQCERTID, IQWCID, IQWCSTATE, IQLBID, IQLBSTATE, IQSTATE, IQUNEMPSTATE, IQLOCAL1, IQLOCAL2;
    int IQFRINGETABLE = 0;
    Decimal IQFEDTAX, IQSTATETAX;
    std::uint32_t IQOTHERPAY = 0;
    std::string IQEXTERNALEMPLOYEEID;
    Decimal IQREPORTEDTIPS, IQRETAINEDTIPS;
    std::string IQRATETYPE;
    Decimal IQHOURS;
    std::string IQEQUIPMENTUSED;
    int IQDTYPE = 0;                // 1 job, 2 ledger account, 3 equipment
    std::uint32_t IQRECNO = 0;
};

// The records of a file's text: comma and tab files by the platform's reader (readDelimitedRecords), fixed
// files line by line. Blank records are left out; a header record is skipped when the layout says so. Each
// record comes with its number (from 1) and, when it cannot be read as a record, the reason with its line.
struct FileRecord {
    std::uint32_t number = 0;
    std::vector<std::string> fields;    // comma and tab files: the fields, quotes removed
    std::string text;                   // fixed files: the line
    std::string error;
};
std::vector<FileRecord> splitRecords(const DeviceLayout& layout, std::string_view fileText);

// Decodes one record by the device's items. Answers the error text of a record that cannot be taken (an
// unreadable or impossible date, an unknown date format, a value that is no number), blank when it reads.
std::string decodeRecord(const DeviceLayout& layout, const FileRecord& record, int costCodeLength, ImportRecord& out);

// Reads a date by one of the device date formats; nothing when the text, the format or the date is not valid.
std::optional<Date> readImportDate(std::string_view text, std::string_view format);
// A time of day as the files write it ("7:30", "3:30 PM", "12:00 AM"), in minutes; nothing when unreadable.
std::optional<int> readImportTime(std::string_view text);
// A cost code completed with its cost type for a cost-code length.
std::string completeImportCostCode(std::string_view code, int costCodeLength);
// Hours as written ("7.5", "7:30"), shifted by the implied decimals; nothing when not a number.
std::optional<Decimal> readImportHours(std::string_view text, int decimalShift);

// ---- The employee information file -----------------------------------------------------------------------

// One record of the outside payroll service's employee file (fixed positions).
struct EmployeeInfoRecord {
    std::string externalId, lastName, firstName, middle, address1, address2, city, state;
    std::string zip, phone, fullName;
    bool male = false, married = false, salaried = false, active = false;
    std::string ssn;
    Date birthDate, hireDate, terminationDate;
    std::string hireText, terminationText;    // the six characters as written
    Decimal rate;
};
// Nothing for a line that is passed over (a "B" line, a blank line); an error text in `error` for a line too
// short or with an impossible date.
std::optional<EmployeeInfoRecord> readEmployeeInfoLine(std::string_view line, std::string* error = nullptr);
// The employee file's name: the first "PXP" of the file name (not of its folder) made "PXE"; blank when none.
std::string employeeInfoFileName(std::string_view timesheetFile);

// ---- Procedures ------------------------------------------------------------------------------------------

// The import window the batch window opens on an empty batch (the batch in the PRBATCH buffer).
void ImportTimeBrowse(Session& s);
// The pay-period end date dialog; the date is left in importModule(s).MDATE, blank when cancelled.
void GetPeriodEndDate(Session& s);
// The error list of the last reading: Finish or Undo (ImportFinishChosen), and its report.
void BrowseErrQue(Session& s);
void PrintErrQ(Session& s);
// The timesheet import device form (PRLIMITS buffer, GLOBALREQUEST) and its item form.
void UpdateTimeImport(Session& s);
void UpdateTimeImportItem(Session& s);
// The handcheck import window the batch window opens on an empty batch (the batch in the PRBATCH buffer),
// the handcheck device form (PRLIMITS buffer, GLOBALREQUEST) and the item form of its detail list.
void ImportCheckBrowse(Session& s);
void UpdateCheckImport(Session& s);
void UpdateTimeImportItem2(Session& s);
// The translation entry form (PRTIMX buffer, the device in PRLIMITS, GLOBALREQUEST).
void UpdateTranslateTable(Session& s);
// The employee information file next to the device's timesheet file (the device in the PRLIMITS buffer).
void ImportEmployeeInfo(Session& s);

// The import error list (ErrQue) that the import runs fill and their error window shows: each record an
// import could not take, with its number in the file.
struct ImportError {
    std::uint16_t record = 0;
    std::string description;    // 50 characters at most
};
std::vector<ImportError> importErrors(Session& s);
void clearImportErrors(Session& s);
void noteImportError(Session& s, std::uint16_t record, std::string_view description);

// The import windows' shared values, per session: two clerks never share a list or a flag.
struct ImportModule {
    std::vector<ImportError> ErrQue;
    Date MDATE;                         // the pay-period end date dialog's answer
    bool ImportFinishChosen = false;
    int TranslateRepeatFlag = 0;
    std::vector<FieldItem> FieldQueue;  // the device form's items (a handcheck device's header items)
    std::vector<FieldItem> FieldQueue2; // a handcheck device's detail items
    // The contents a handcheck device's item forms offer (header, detail).
    std::vector<std::string> ContentsQueue, ContentsQueue2;
    int FieldSelected = 0;              // the item the item form works on (from 1), 0 = a new one
    char ItemAction = ' ';
    bool fixedDevice = false;           // the item form shows the length
};
ImportModule& importModule(Session& s);

void registerImportExports(ExportTable& table);

} // namespace tespr

// ---- Reading handcheck files -----------------------------------------------------------------------------
namespace tespr {

// What the handcheck reader needs of a device: one file holding header ('H') and detail lines, or a header
// file and a detail file joined on the record id.
struct HandcheckLayout {
    char format = 'C';              // 'C' comma, 'T' tab, 'F' fixed position
    std::string dateFormat;
    int decimalShift = 0;
    bool twoFiles = false;
    std::vector<FieldItem> headerItems, detailItems;
};

// One check (a header record) as read.
struct HandcheckHeader {
    char IQRECORDTYPE = ' ';
    std::uint32_t IQRECORDID = 0;
    std::uint16_t IQEMPLOYEEID = 0;
    std::string IQEMPLOYEENAME, IQCHECKNO;
    Date IQCHECKDATE, IQENDDATE;
    Decimal IQNETPAY, IQFEDTAX, IQSTATETAX, IQLOCALTAX, IQSOCIALSECURITY, IQMEDICARE, IQDISABILITY, IQGROSS;
    char IQFORCEFICAMATCH = ' ';    // '1' force the employer's FICA match
    std::string IQEXTERNALEMPLOYEEID;
    std::uint32_t IQRECNO = 0;
};

// One distribution ('T' or other) or deduction ('D') line of a check as read.
struct HandcheckDetail {
    char DQRECORDTYPE = ' ';
    std::uint32_t DQRECORDID = 0;
    char DQTYPE = ' ';
    Date DQDATE;
    Decimal DQREGHRS, DQOVTHRS, DQPREMHRS, DQAMOUNT, DQPIECEWORKUNITS;
    int startMinutes = -1, finishMinutes = -1;     // -1 = not given
    std::string DQCOSTDISTRIBUTION, DQGLACCOUNT, DQJOBID, DQCOSTCODE, DQEQUIPMENT, DQCATEGORY, DQDESCRIPTION;
    int DQTIMESHEETTYPE = 0, DQDEDUCTION = 0, DQFRINGETABLE = 0;
    std::string DQCERTID, DQWCID, DQWCSTATE, DQLBID, DQLBSTATE, DQSTATE, DQUNEMPSTATE, DQLOCAL;
    int DQDTYPE = 0;                // 1 job, 2 ledger account, 3 equipment
    std::uint32_t DQRECNO = 0;
    // Minutes worked from start to finish; a finish before the start runs past midnight. -1 when not given.
    int spanMinutes() const;
};

// The checks read, with their lines attached (a detail belongs to exactly one check), and the records refused.
struct HandcheckPreview {
    std::vector<HandcheckHeader> checks;                 // sorted by employee
    std::vector<std::vector<HandcheckDetail>> lines;     // lines[i] are the lines of checks[i], file order
    std::vector<ImportError> errors;                     // header file's rows first, then the detail file's
};

// Why a device cannot be previewed (a two-file device needs "Record ID" in both lists); blank when it can.
std::string handcheckLayoutProblem(const HandcheckLayout& layout);
// Decodes one record by a list; answers the error text of a record that cannot be taken, blank when it reads.
std::string decodeHandcheckHeader(const HandcheckLayout& layout, const FileRecord& record, HandcheckHeader& out);
std::string decodeHandcheckDetail(const HandcheckLayout& layout, const FileRecord& record, HandcheckDetail& out);
// Record checks against the company (employee, distribution): blank when the record passes, else the error
// text; they may complete the record (employee number and name, translated distribution).
struct HandcheckChecks {
    std::function<std::string(HandcheckHeader&)> header;
    std::function<std::string(HandcheckDetail&)> detail;
};
// Reads a one-file device's text, or a two-file device's header and detail texts, into a preview.
HandcheckPreview readHandcheckFiles(const HandcheckLayout& layout, std::string_view headerText,
                                    std::string_view detailText, const HandcheckChecks& checks = {});


struct PRLIMITS;
// What the reader takes of a handcheck device row, the company checks of its records (the employee of a
// check, the distribution of a line with its import code translated), and the reading of the device's file
// or files into a preview, refused records in the session's error list. False (the clerk told, nothing read)
// when the device cannot be read or a file cannot be opened.
HandcheckLayout handcheckLayout(const PRLIMITS& device);
HandcheckChecks handcheckChecks(Session& s, const PRLIMITS& device);
bool ReadHandcheckFiles(Session& s, const PRLIMITS& device, HandcheckPreview& preview);
// Writes the previewed checks into the batch as handwritten checks, all in one transaction: every check with
// its distribution and deduction lines, or nothing. False when nothing was written: the import error list
// then holds what could not be written (the transaction could not start: one entry with record 0).
bool WriteImportedHandchecks(Session& s, const HandcheckPreview& preview, std::uint16_t batch);

} // namespace tespr
