// The library's process-wide objects and the four moments of its life: load, TESPR:INIT, TESPR:KILL,
// unload. Everything else a procedure keeps lives in its Session.
#pragma once

#include <filesystem>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "platform/runtime/IniFile.h"
#include "platform/runtime/Queue.h"
#include "platform/runtime/Str.h"

namespace tespr {

class AutoEntryStore;
class Session;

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

// The names of the data files whose managers TESPR:INIT wires to the current error manager.
const std::vector<std::string>& fileManagerNames();

// Whether a command line asks for the network trace ("/netnolog" wins over the others).
bool wantsNetTrace(std::string_view commandLine);

// The values and queues procedures hand to each other through the library: a one-character value the
// paycheck procedures read, a one-character code and a text that setup windows take from an account
// field, the batch numbers of the batch browse, and the import error list (ErrQue) of the import devices.
// Kept per session, so two users never see each other's; each load and unload leaves them blank and empty.
struct BatchNumberEntry {
    std::uint16_t QBATCHNO = 0;
};
struct ImportErrorEntry {
    std::uint16_t EQRECORD = 0;
    Str<50> EQDESCRIPTION;
};
// The texts start blank (a Str holds blanks as nothing).
struct LibraryValues {
    Str<1> PaycheckValue;
    Str<1> AccountCode;
    Str<20> AccountText;
    Queue<BatchNumberEntry> BatchQueue;
    Queue<ImportErrorEntry> ErrQue;
};
LibraryValues& libraryValues(Session& s);

// Load and unload: the host's loader calls these once each. Loading again without an unload does nothing.
void loadLibrary(const LoadOptions& options = {});
void unloadLibrary();
bool libraryLoaded();
// The loaded library; loads it with the defaults when the host's loader has not.
Library& library();

// The exported start and stop entries; null arguments leave the current managers as they are.
void TESPR_INIT(ErrorClass* errors, IniManager* ini);
void TESPR_KILL();

} // namespace tespr
