// Where a path that a clerk types, or that a stored definition names, may lead: inside the company folder or
// a folder the company's set-up names, and never to the store's private files (the database and its
// journals, the keys, the secret store, the sessions folder, lock and settings files). Every window that
// takes such a path resolves it here before it reads or writes anything.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace tespr {

struct ClerkPath {
    std::filesystem::path path;   // where the path really leads (symlinks followed) when it is allowed
    std::string refusal;          // why it is not, as the clerk is told (naming the file relative to the
                                  // company folder, never by the server's absolute path); blank when allowed
    explicit operator bool() const { return refusal.empty(); }
};

// `typed` resolves as toLocalPath does against `currentFolder` (drive letters, backslashes, letter case);
// a symlink counts where it leads. `setupFolders` are further folders the company's set-up names.
ClerkPath resolveClerkPath(const std::filesystem::path& companyFolder, std::string_view typed,
                           const std::filesystem::path& currentFolder,
                           const std::vector<std::filesystem::path>& setupFolders = {});

// A file as its clerk knows it: relative to the company folder when it lies inside it (by where it leads),
// else by its name alone; never by the server's absolute path.
std::string clerkShownName(const std::filesystem::path& companyFolder, const std::filesystem::path& file);

// A session's form of this, against its company folder and current folder: platform/session/Session.h.

// A folder typed for a definition to keep in a short field: inside the company folder it is kept relative to
// that folder ("." for the folder itself), so that a company kept deep in the disk still fits; any other
// folder as typed. `keptFolderShown` gives such a kept folder back whole, as the clerk sees it and a run
// writes to it; a folder kept as typed comes back unchanged. Both resolve by resolveClerkPath, so a folder
// the company's rules refuse (outside, private) is never made relative nor shown as allowed.
std::string keptFolder(const std::filesystem::path& companyFolder, const std::filesystem::path& currentFolder,
                       std::string_view typed);
std::string keptFolderShown(const std::filesystem::path& companyFolder, std::string_view kept);

// A file or folder typed for a stored field of `width` characters, in the form the field keeps it (as
// keptFolder says: inside the company relative to it, else as typed), or refused, naming `field`, when the
// field cannot hold that form whole: a path cut short names another file. A blank path is kept blank.
struct KeptPath {
    std::string kept;
    std::string refusal;
    explicit operator bool() const { return refusal.empty(); }
};
KeptPath keptPath(const std::filesystem::path& companyFolder, const std::filesystem::path& currentFolder,
                  std::string_view typed, std::size_t width, std::string_view field);
// A stored path as a run takes it: a relative one against the company folder, any other as it stands (the
// absolute paths older companies hold keep working). Whole, never cut.
std::filesystem::path storedPath(const std::filesystem::path& companyFolder, std::string_view stored);
// A resolved file as a reader that resolves names as resolveClerkPath does (against the current folder, the
// company's when there is none) and keeps few characters finds it: relative to that folder when that is the
// shorter, else whole (a company deep in the disk still fits).
std::string pathFrom(const std::filesystem::path& companyFolder, const std::filesystem::path& currentFolder,
                     const std::filesystem::path& file);

// One part of a path inside the company folder that no clerk's path may name: hidden, lock and settings
// files anywhere, and at the top the store's own files. Compared without letter case.
bool companyPrivatePart(std::string_view part, bool top);

} // namespace tespr
