// The library core as the rest of the library and the host reach it: the procedure table through which one
// subsystem calls another (and the host calls the exports), the user activity log, path names, and the
// library's process-wide life: load, TESPR:INIT, TESPR:KILL, unload.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <thread>
#include <variant>
#include <vector>

#include "platform/runtime/IniFile.h"

namespace tespr {

class AutoEntryStore;
class Control;
class FormWindow;
class Session;
class WindowManager;
template <std::size_t N>
class Str;

// ---- The procedure table ----------------------------------------------------------------------------------

// One argument or result: a whole number, a date (day number), or text.
using ExportValue = std::variant<std::monostate, long long, std::string>;

enum class ArgCode { Byte, Short, UShort, Long, ULong, Date, Text, Reference };

using ExportProc = std::function<ExportValue(Session&, const std::vector<ExportValue>&)>;

// The argument codes of an export name ("GETSSLIMIT@FUs"); nullopt when a code is not one we know.
std::optional<std::vector<ArgCode>> argumentCodes(std::string_view exportName);

// The process-wide table of procedures by name. The exports ("BROWSEPRSTATE@F") are what the host calls;
// internal entries are procedures the library's subsystems call in one another (or in the sibling
// libraries) that the host may not call.
class ExportTable {
public:
    // The process-wide table, filled once by registerExports().
    static ExportTable& instance();

    void add(std::string exportName, ExportProc proc);
    void addInternal(std::string name, ExportProc proc);
    // An export, as the host may call it; internal entries are not found.
    const ExportProc* find(std::string_view exportName) const;
    // The export the host means by `name`: the name itself, or for a bare name without argument codes
    // ("PRINTPRUNIONREPORT") its export without arguments ("PRINTPRUNIONREPORT@F"); empty when neither is
    // exported.
    std::string exportFor(std::string_view name) const;
    // An export or an internal entry.
    const ExportProc* findProcedure(std::string_view name) const;
    // The export names, internal entries left out.
    std::vector<std::string> names() const;

private:
    struct Entry {
        std::string name;
        ExportProc proc;
        bool exported;
    };
    const Entry* entry(std::string_view name) const;
    void enter(std::string name, ExportProc proc, bool exported);
    std::vector<Entry> entries_;
};

// Decodes text arguments by the export name's codes. On a bad argument, returns nullopt and says why.
std::optional<std::vector<ExportValue>> decodeArguments(std::string_view exportName,
                                                        const std::vector<std::string>& args, std::string& why);

// A procedure that takes no arguments and answers nothing, as most windows are entered ("...@F").
ExportProc noArguments(std::function<void(Session&)> procedure);

// Runs the procedure entered under `name`: the session's own entry when one was put there, else the
// process-wide table's. A name in neither throws std::logic_error (the host did not register it).
ExportValue callProcedure(Session& s, std::string_view name, const std::vector<ExportValue>& args = {});
// Whether callProcedure() would find `name`: a sibling library's hand-over that this host lacks is skipped.
bool procedureExists(Session& s, std::string_view name);
// The same as a window's Procedure, for lookups, lists and buttons that open another subsystem's window.
std::function<void(Session&)> tableProcedure(std::string name);
// Puts `proc` in place of the table's entry for this session only (a test's fake); an empty proc takes
// the session's entry away again.
void overrideProcedure(Session& s, std::string name, ExportProc proc);
// Takes this session's override of `name` away: the table's own procedure runs again.
inline void restoreProcedure(Session& s, std::string name) { overrideProcedure(s, std::move(name), {}); }
// Lets `note` see each call of `name` in this session before the table's own procedure runs it as before
// (a test's look at what a caller hands the real collaborator). A name the table lacks throws
// std::logic_error.
void spyProcedure(Session& s, std::string name, std::function<void(Session&)> note);

// The message after a failed save, insert, delete or auto-increment: the runtime's error text, clipped,
// followed by the caller's action text (" Saving PRBatch"); the caller goes on.
void FileErrorMessage(Session& s, std::string_view action);

// Fetches url into the local file while the "Please Wait, Downloading..." window is shown, and returns
// the local path as given. Reports nothing: the file is there, whole, only when the download worked.
std::string DownloadUrlToFile(Session& s, std::string_view localFile, std::string_view url);
// The same for callers that name the address first: DownloadUrlToFile(s, WebAddress{url}, localFile).
struct WebAddress {
    std::string_view text;
};
inline std::string DownloadUrlToFile(Session& s, WebAddress url, std::string_view localFile)
{
    return DownloadUrlToFile(s, localFile, url.text);
}

// The library core's exports (TESPR:INIT, TESPR:KILL).
void registerCoreExports(ExportTable& table);
// Fills the process-wide table with every subsystem's entries; the host boundary defines it, as it is
// what knows them all. Safe to call more than once.
void registerExports();

// ---- The user activity log --------------------------------------------------------------------------------

// One row of the user activity log (USERLOG) when the company logs user activity (LOGUSERACTIVITY = 2):
// the user, today, now, the area and the sentence. A failing insert is reported and the action goes on.
// With `always`, the row is written whatever the company's setting: a repair of posted pay is always on record.
void logActivity(Session& s, std::string_view area, std::string_view activity, bool always = false);

// ---- Window helpers ---------------------------------------------------------------------------------------

// The right-click menu of entry fields (Copy, Cut, Paste, then the caller's own items, "" for none). -1: the
// window goes on with the click; 0: handled or swallowed; above 0: the caller's item chosen, from 1.
int EntryEditPopup(WindowManager& w, int mouseX, int mouseY, std::string_view extraItems);
// Opens a document, web address or program with the desktop's program; a failure is explained in a box.
void ShellOpenDocument(Session& s, std::string_view document);

// ---- Path names -------------------------------------------------------------------------------------------

// One Windows file path taken apart into drive, folder, name and extension.
class PathNameClass {
public:
    enum : std::uint16_t { Wildcards = 1, HasExt = 2, HasName = 4, HasDir = 8, HasDrv = 16 };

    std::uint16_t Split(std::string_view path, bool isFolder = false);
    std::string Merge() const;
    std::uint8_t SetDrive(std::string_view text);
    std::uint8_t SetDirectory(std::string_view text);
    std::uint8_t SetName(std::string_view text);
    std::uint8_t SetExtension(std::string_view text);
    const std::string& GetDrive() const { return DRIVE; }
    const std::string& GetDirectory() const { return DIRECTORY; }
    const std::string& GetName() const { return NAME; }
    const std::string& GetExtension() const { return EXT; }
    bool HasDrive() const { return !DRIVE.empty(); }
    bool HasDirectory() const { return !DIRECTORY.empty(); }
    bool HasExtension() const { return !EXT.empty(); }
    void Clear();

    std::uint16_t FLAGS = 0;
    std::string DRIVE;
    std::string DIRECTORY;
    std::string NAME;
    std::string EXT;

private:
    void setFlag(std::uint16_t bit, bool on) { FLAGS = on ? (FLAGS | bit) : (FLAGS & ~bit); }
};

// ---- The library's life -----------------------------------------------------------------------------------

// Where procedures report: the names of the procedures running (a stack per thread, so two users'
// procedures never pop each other's names) and the text of the last error reported.
class ErrorClass {
public:
    void setProcedureName(std::string name);
    void removeProcedureName();
    // The innermost procedure of the calling thread; empty when none named itself.
    std::string procedureName() const;
    void setErrorText(std::string text);
    std::string errorText() const;

private:
    mutable std::mutex mutex_;
    std::map<std::thread::id, std::vector<std::string>> procedures_;
    std::string errorText_;
};

// A data file's manager as the sibling data library exports it: its name and whom it reports to.
struct FileManager {
    std::string name;
    ErrorClass* errors = nullptr;
};

struct FuzzySettings {
    bool ignoreCase = false;
    bool wordOnly = false;
};

// What the host's loader hands to the load: its command line (network trace switches), the process's
// current folder, and where trace lines go.
struct LoadOptions {
    std::string commandLine;
    std::filesystem::path currentFolder = std::filesystem::current_path();
    std::function<void(const std::string&)> trace;  // empty = standard error
};

class Library {
public:
    explicit Library(const LoadOptions& options);
    ~Library();
    Library(const Library&) = delete;
    Library& operator=(const Library&) = delete;

    ErrorClass& libraryErrors() { return libraryErrors_; }
    IniManager& libraryIni() { return libraryIni_; }
    // The managers procedures use now: the library's own until TESPR:INIT hands over the host's.
    ErrorClass* currentErrors() const { return currentErrors_; }
    IniManager* currentIni() const { return currentIni_; }

    // The data files' managers by name ("PRSTATE").
    FileManager* fileManager(std::string_view name);
    const std::vector<FileManager>& fileManagers() const { return fileManagers_; }

    const FuzzySettings& fuzzy() const { return fuzzy_; }
    const std::string& autoEntryStorePath() const { return autoEntryStorePath_; }
    std::shared_ptr<AutoEntryStore> autoEntry() const { return autoEntry_; }
    const std::string& spellProgramPath() const { return spellProgramPath_; }
    const std::string& spellSettingsFile() const { return spellSettingsFile_; }
    const std::string& spellLanguage() const { return spellLanguage_; }
    bool netTrace() const { return netTrace_; }

    void init(ErrorClass* errors, IniManager* ini);
    void kill();
    bool initDone() const { return initDone_; }
    bool killDone() const { return killDone_; }

private:
    void trace(const std::string& line) const;

    ErrorClass libraryErrors_;
    IniManager libraryIni_;
    ErrorClass* currentErrors_ = nullptr;
    IniManager* currentIni_ = nullptr;
    std::vector<FileManager> fileManagers_;
    FuzzySettings fuzzy_;
    std::shared_ptr<AutoEntryStore> autoEntry_;
    std::string autoEntryStorePath_;
    std::string spellProgramPath_;
    std::string spellSettingsFile_;
    std::string spellLanguage_;
    bool netTrace_ = false;
    std::function<void(const std::string&)> trace_;
    bool initDone_ = false;
    bool killDone_ = false;
};

// Load and unload: the host's loader calls these once each. Loading again without an unload does nothing.
void loadLibrary(const LoadOptions& options = {});
void unloadLibrary();
bool libraryLoaded();
// The loaded library; loads it with the defaults when the host's loader has not.
Library& library();

// The exported start and stop entries; null arguments leave the current managers as they are.
void TESPR_INIT(ErrorClass* errors, IniManager* ini);
void TESPR_KILL();

// Fills the session's window builders: every window's field navigator (forms leave their OK button to
// the user) and the header sorting of every browse's list.
void installWindowServices(Session& s);

// ---- The session user's rights -----------------------------------------------------------------------------

// The rights the host sets for the session's user at sign-on, beside USERID: one value each, read by every
// subsystem that checks it.
struct UserRights {
    int EXECPR = 0;   // the user may see and change executives' payroll: their records and timesheets
};
UserRights& userRights(Session& s);
// Whether the session's user may see pay amounts, taxes and Social Security numbers (USR:ViewPayAmounts not 0).
bool mayViewPayAmounts(Session& s);
// Whether the session's user may see employees' pay rates (USR:ViewWageRates not 0); a missing user may not.
bool mayViewWageRates(Session& s);
// Whether the session's user may print paychecks (USR:PrintChecks not 0); a missing user may not.
bool mayPrintChecks(Session& s);
// The rights by the names files written for the clerk are recorded with (platform/session/ClerkFiles.h).
inline constexpr std::string_view viewPayAmountsRight = "ViewPayAmounts";
inline constexpr std::string_view viewWageRatesRight = "ViewWageRates";
inline constexpr std::string_view printChecksRight = "PrintChecks";
inline constexpr std::string_view executivesRight = "ViewExecutivePayroll";   // EXECPR
// Whether the session's user holds the right of that name, or every right of a set joined by '+' (a file that
// needs several); blank: every user does; an unknown name: none.
bool holdsRight(Session& s, std::string_view right);
// What a report that shows rates beside pay amounts declares (FileRightScope, platform/session/ClerkFiles.h);
// one that declares nothing shows pay amounts alone.
inline constexpr std::string_view payAndRatesRights = "ViewPayAmounts+ViewWageRates";
// The rights a report's file written now needs, from what its window declared (`declared`: one right or a '+'
// set): the declared rights the clerk holds (the report leaves out what she may not see), and the executive
// right when she holds it and the company pays executives (her files then show theirs).
std::string fileRightsShown(Session& s, std::string_view declared);
// The same for an export, which holds what it declares whoever writes it: the declared rights, and the
// executive right as for a report.
std::string exportRightsShown(Session& s, std::string_view declared);
// Whether the session's user is a payroll administrator (USR:PayrollAdministrator not 0), who may repair
// posted pay; a missing user is not.
bool mayAdministerPayroll(Session& s);

// A behaviour one installation needs, named and off by default: on when the suite settings file
// (ZWSetup.ini in INIPATH, else in the company folder) says 1 under [Site Options].
bool siteOption(Session& s, std::string_view name);

// ---- The employer identification number ---------------------------------------------------------------------

// Whether an EIN as typed ("12-3456789", hyphens and blanks aside) has the nine digits a government form or
// file needs.
bool isFilingEin(std::string_view ein);
// Why `ein` cannot be filed, empty when it can: `what` is what cannot be filed without it ("A return"),
// `fix` tells where to set it ("Enter the company's nine-digit EIN before printing.").
std::string einRefusal(std::string_view ein, std::string_view what, std::string_view fix);
// The company's EIN (SYS:FedTaxID of its settings row) checked before a W-2 or a wage file is built: true
// when it is refused, the clerk told why and where to set it (the Federal ID of Federal Tax Setup). `what`
// cannot be filed without it ("W-2s"); `doing` is what waits for it ("printing").
bool companyEinRefused(Session& s, std::string_view what, std::string_view doing);

// A check amount in English words, as the paychecks show it ("... and 56/100 Dollars").
std::string AmountToWords(const Decimal& amount, bool withDollars);

} // namespace tespr
