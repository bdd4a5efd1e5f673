// What the state wage-file export window hands a layout's writer, the list of faults the writers collect,
// and the one way every state wage file reaches the clerk: its records held by the run, written whole into a
// private temporary file (never the company folder: the file holds SSNs), the faults shown and the clerk
// asked, then written whole to the file the clerk named, a file already there replaced only when the clerk
// says so. The folder is shown through the session's shell with an argument list (a served session offers
// the file to the browser instead).
#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/runtime/TextRecords.h"
#include "reports/w2/W2.h"
#include "suite/tesdata/PRLIMITS.h"

namespace tespr {

class Session;
struct PREMP;
struct SYSTEMS;

// The window's values for one run of a writer. The year, quarter and file come from the definition
// (PRLIM:W2YEAR, PRLIM:QUARTER, PRLIM:Filename), as the window left them in it; the rest are as typed, each
// at most its field's width.
struct WageFileRequest {
    PRLIMITS definition{};
    // The file to write, whole as the clerk gave it; blank: the one the definition keeps.
    std::string file{};
    std::string stateAccount;       // "State Account Number", 15
    std::string contactName;        // 27, proposed in capitals
    std::string contactPhone;       // 15, separators as typed: a layout strips what it does not want
    std::string contactExtension;   // 5
    std::string contactEmail;       // 40
    std::string contactFax;         // 15
    char amended = ' ';             // 'Y' ticked, 'N' unticked, ' ' never touched
};

// How a writer's run ended: the file delivered; not delivered (told why; the window stays for a new try);
// halted by the clerk after seeing the faults (the window closes).
enum class WageFileOutcome { Written, NotWritten, Halted };

// The faults a writer finds while it writes (the window's WageFileErrorList). Each writer empties it first.
class WageFileErrorList {
public:
    static constexpr std::string_view kMustNotBeBlank =
        "Must NOT be blank.  This is a mandatory field and must contain valid data.";

    void clear() { entries_.clear(); }
    // A fault of `field` (its name and positions: "City [Position 141 through 162]") in the record of
    // `code` that belongs to `ssnOrEin`: `value` is the field as found (shown in square brackets),
    // `recordsWritten` the records already in the file.
    void add(std::string_view ssnOrEin, std::string_view field, std::string_view value, std::string_view code,
             std::size_t recordsWritten, std::string_view description = kMustNotBeBlank);
    const std::vector<EFileError>& entries() const { return entries_; }
    bool empty() const { return entries_.empty(); }
    std::size_t size() const { return entries_.size(); }

private:
    std::vector<EFileError> entries_;
};

// One wage file being made. A writer adds its records in file order, then delivers.
class WageFile {
public:
    struct Layout {
        std::size_t recordLength = 0;   // characters of every record, before its CR LF
        // The message that tells the file was delivered, when not "File Export is now complete.".
        std::string doneCaption;
        std::function<std::string(const std::filesystem::path&)> doneText;
    };
    WageFile(Session& s, const WageFileRequest& request, WageFileErrorList& errors, Layout layout);

    // One record, exactly the layout's length in characters (a record of another length is the writer's
    // fault and throws std::logic_error). Its fields that held characters no upper-case ASCII letter writes
    // become entries of the error list under `ssnOrEin` (the employee's SSN, the employer's EIN).
    void add(std::string_view record, const std::vector<UnfoldedField>& unfolded = {}, std::string_view ssnOrEin = {});
    // The records so far: a fault found now belongs to the next one.
    std::size_t records() const { return records_.size(); }

    // Ends the run, as the export window's Part says: the work file written ("... Creating File" when it
    // cannot be); the faults, if any, announced, listed (BROWSEW2ERRORS@F) and the clerk asked
    // whether to go on; the definition's file checked as a clerk's path and, when there is one, replaced
    // only on the clerk's yes; the copy ("... Copying File"); the work file removed; "File Export is now
    // complete."; the file offered and its folder shown.
    WageFileOutcome deliver();

private:
    Session& s_;
    const WageFileRequest& request_;
    WageFileErrorList& errors_;
    Layout layout_;
    std::vector<std::string> records_;
};

// The "Electronic Export" window on the definition in the PRLIMITS buffer (EXPORTSTATEEOQ@F, opened by the
// definition form's Export button).
void ExportStateEOQ(Session& s);

// The writers of the three layouts the export window offers (each in a file of its own name). Each empties
// `errors` first, writes through a WageFile and answers how its delivery ended.
WageFileOutcome WriteFloridaWageFile(Session& s, const WageFileRequest& request, WageFileErrorList& errors);
WageFileOutcome WriteMassachusettsWageFile(Session& s, const WageFileRequest& request, WageFileErrorList& errors);
WageFileOutcome WriteOklahomaWageFile(Session& s, const WageFileRequest& request, WageFileErrorList& errors);

// What refuses a wage file before anything of it is built, each with a message: a clerk who may not see
// pay amounts, and a file the definition names outside the folders a clerk may write. True when refused.
bool refusedWageFile(Session& s, const WageFileRequest& request, std::string_view caption);

// The employee as an error list names him: "Last, First".
std::string wageFileName(const PREMP& e);

// A zero or missing Social Security number, an entry of the error list (the file goes only on the clerk's
// word): `field` names the field and its positions, `name` the employee.
void checkSsn(WageFileErrorList& errors, long long ssn, std::string_view name, std::string_view field,
              std::string_view code, std::size_t recordsWritten);

// The rule of every government file for a user without EXECPR: such a file cannot leave an executive out,
// so when any of `employees` is an executive the run is refused with a message, before anything is
// written. True when refused.
bool refusedForExecutives(Session& s, const std::vector<std::uint16_t>& employees);

// The quarter a file reports: the definition's quarter (1 to 4) of the definition's year, whatever today
// is. The period is the quarter's last month and the year, "MMYYYY".
struct WageFileQuarter {
    int year = 0;
    int quarter = 0;
    std::string period;
    int firstMonth() const { return 3 * quarter - 2; }
};
WageFileQuarter wageFileQuarter(const PRLIMITS& definition);

// The company settings record (its only row), blank when there is none.
SYSTEMS wageFileCompany(Session& s);

// The text with only its letters and digits: a phone, ZIP, EIN or state account number without the
// separators it is written with ("(503) 555-0100" is "5035550100").
std::string withoutSeparators(std::string_view text);

} // namespace tespr
