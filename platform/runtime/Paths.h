// Paths as the library's code writes them (backslashes, drive letters, ".\name") turned into paths of this
// machine, always against the session's own current folder: nothing here changes the process's folder.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace tespr {

// Drive letters name folders of this machine; an unmapped drive is the root ("C:\DATA" is /DATA).
void mapDrive(char letter, std::filesystem::path folder);

// A relative path resolves against currentFolder, "\name" against the current folder's drive (the root),
// "X:\..." through the drive map. Each part that exists on disk in another letter case is taken as it
// exists, as names were never case-sensitive where they came from. A trailing separator is kept.
std::filesystem::path toLocalPath(std::string_view windowsPath, const std::filesystem::path& currentFolder);

// A settings file by name: a blank name means "WIN.INI"; names resolve as toLocalPath does.
std::filesystem::path iniFilePath(std::string_view name, const std::filesystem::path& currentFolder);

// "C:\DATA\Co1\Checks.pdf" is drive "C:", directory "\DATA\Co1\", name "Checks", extension ".pdf".
struct PathParts {
    std::string drive;
    std::string directory;
    std::string name;
    std::string extension;
};
PathParts splitPath(std::string_view windowsPath);
// Puts the parts back, adding the separator a directory lacks and the point an extension lacks.
std::string joinPath(const PathParts& parts);

// A file name made from user data, safe to put in a folder: separators, drive colons, wildcard and control
// characters become '_', trailing blanks and points go, and "", "." and ".." become "_".
std::string cleanFileName(std::string_view name);

// This process's private temporary folder (mode 0700), created on first use (a forked child's anew) and
// removed at exit. Creating it sweeps the folders of this user's processes that died without removing theirs
// (pay PDFs in clear).
const std::filesystem::path& processTempFolder();
// From now on this process keeps its temporary files in `folder` (made 0700 if missing), which its parent
// owns and removes: a served clerk's session process, whose files must go with the clerk however the
// process ends. Call it before the process has a second thread.
void moveProcessTempFolder(const std::filesystem::path& folder);
// Removes from `root` the private temporary folders whose processes are gone.
void sweepDeadTempFolders(const std::filesystem::path& root);
// The same where this process keeps its own (TMPDIR, else the system's): a session at its start and a run
// that handles pay documents take away what killed processes left in clear.
void sweepDeadTempFolders();
// A new, empty file of this process's own (0600), made only if none is there: false when it was or cannot be
// (errno says which).
bool createNewFile(const std::filesystem::path& file);
// A new, empty file created exclusively in that folder: prefix + unique part + extension (".wmf" or "wmf").
std::filesystem::path uniqueTempFile(std::string_view prefix, std::string_view extension);
// A new, empty folder (mode 0700) created in that folder: prefix + unique part.
std::filesystem::path uniqueTempFolder(std::string_view prefix);

// Deletes the files, ignoring those already gone. Thousands of them are deleted on several threads at once.
void removeFiles(const std::vector<std::string>& files);

} // namespace tespr
