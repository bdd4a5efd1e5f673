// Which right a clerk needs to be given a file that a window wrote for the clerk: kept per company in a
// private file of its folder. A file is known by its device and inode, so a rename or a hard link keeps its
// record, and by its size and modification time, so a file another writer rewrote in place, or a new file
// on a reused inode, counts as one whose origin is not recorded.
#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

namespace tespr {

// Records that `file` needs `right` (a name without blanks; blank: any clerk). A record that cannot be kept
// leaves the file unrecorded, which only narrows who is given it. Answers whether it was kept.
bool recordFileOrigin(const std::filesystem::path& companyFolder, const std::filesystem::path& file,
                      std::string_view right);

// The records as they stand, read once for a listing's many look-ups.
class FileOrigins {
public:
    static FileOrigins read(const std::filesystem::path& companyFolder);
    // The right recorded for `file` as it is now; none when its origin is not recorded (or it is no file).
    std::optional<std::string> of(const std::filesystem::path& file) const;

private:
    struct Seen {
        std::uint64_t size = 0;
        std::int64_t mtime = 0;   // nanoseconds
        std::string right;
    };
    std::map<std::pair<std::uint64_t, std::uint64_t>, Seen> byInode_;
};

inline std::optional<std::string> fileOrigin(const std::filesystem::path& companyFolder,
                                             const std::filesystem::path& file)
{
    return FileOrigins::read(companyFolder).of(file);
}

} // namespace tespr
