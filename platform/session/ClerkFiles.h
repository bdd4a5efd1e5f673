// Files a window writes for the session's clerk: each is recorded with the right a clerk needs to be given
// it (platform/runtime/FileOrigins.h), the right of the window that wrote it, and none replaces a file the
// clerk lacks the right to. Rights are names the host gives meaning to ("ViewPayAmounts", the pay right,
// unless a window says otherwise); the host installs the test of whether the session's clerk holds one.
#pragma once

#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace tespr {

class Session;

// The right every file needs whose writer says nothing else, and every file of unrecorded origin.
inline constexpr std::string_view payRight = "ViewPayAmounts";

struct ClerkFileRights {
    std::string right{payRight};   // what a file written now needs; blank: any clerk
    // Whether the session's clerk holds a right; none installed: a host without users' rights, where
    // every clerk holds every right.
    std::function<bool(Session&, std::string_view right)> holds;
    // What a file writeClerkTextFile wrote is recorded with, from the right its window declared: the host adds
    // the executive right where the clerk's exports hold executives' pay. None installed: the declared right.
    std::function<std::string(Session&, std::string_view declared)> exported;
};
ClerkFileRights& clerkFileRights(Session& s);

// For a window's life, the files it writes need `right` rather than what they needed before.
class FileRightScope {
public:
    FileRightScope(Session& s, std::string_view right);
    ~FileRightScope();
    FileRightScope(const FileRightScope&) = delete;
    FileRightScope& operator=(const FileRightScope&) = delete;

private:
    Session& s_;
    std::string before_;
};

// The right a clerk needs to be given the file at `path` as it stands; the pay right when its origin is not
// recorded. Blank for a file outside the company folder, an empty file or none (nothing of the company's to keep).
std::string rightOfFile(Session& s, const std::filesystem::path& path);
// Why the session's clerk may not replace the file at `path` (a file she lacks the right to); blank when she
// may, or when nothing is there.
std::string replaceRefusal(Session& s, const std::filesystem::path& path);
// Records a file just written for the clerk with the right of the window that wrote it; a file outside the
// company folder is not recorded.
void noteClerkFile(Session& s, const std::filesystem::path& path);

// The session's forms of keptPath and storedPath (platform/runtime/ClerkPath.h): a path the clerk typed
// for a stored field, against the current folder, and a stored one, against the company folder (DATAPATH).
struct KeptPath;
KeptPath keptPath(Session& s, std::string_view typed, std::size_t width, std::string_view field);
std::filesystem::path storedPath(Session& s, std::string_view stored);
// A stored path resolved as a clerk's typed one (resolveClerkPath): where it leads, or why no window may go there.
struct ClerkPath;
ClerkPath resolveStoredPath(Session& s, std::string_view stored);
// A stored path whole, as the clerk sees it in a window and retypes it: a stored relative path does not
// depend on the folder a file dialog left current.
std::string storedPathShown(Session& s, std::string_view stored);

// writeTextFile (platform/runtime/TextRecords.h) for a file written for the clerk: refused with EACCES when it
// would replace a file the clerk lacks the right to, recorded once written with what `exported` gives.
int writeClerkTextFile(Session& s, const std::filesystem::path& path, const std::vector<std::string>& lines);

} // namespace tespr
