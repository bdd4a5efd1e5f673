// The company folder as a clerk at a browser sees it: paths relative to the folder, nothing outside it, and
// none of the store's own files (the database and its journals, the sessions folder, the keys and the
// secret store, lock files, the auto-entry store) nor the settings files (*.ini). A symlink counts where it
// leads.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tespr::serve {

class CompanyFiles {
public:
    explicit CompanyFiles(const std::filesystem::path& folder);

    const std::filesystem::path& root() const { return root_; }

    // The path inside the folder that a relative path from the browser names ("" and "." are the folder
    // itself); none for an absolute path, "..", a backslash, a private part, or a symlink leading out or
    // to a private part. The path need not exist.
    std::optional<std::filesystem::path> resolve(std::string_view relative) const;
    // A path of this machine as the browser is shown it: relative to the folder; none when outside it.
    std::optional<std::string> relative(const std::filesystem::path& path) const;

    struct Entry {
        std::string name;
        bool dir = false;
        std::uintmax_t size = 0;
    };
    // A folder's entries, folders first, each group by name; the private ones and those leading out are
    // left out. None when `relative` is no folder the clerk may see.
    std::optional<std::vector<Entry>> list(std::string_view relative) const;

    // A name the clerk may give a new file: one plain part, not hidden, not one of the store's.
    static bool allowedName(std::string_view name);

private:
    bool inside(const std::filesystem::path& canonical) const;

    std::filesystem::path root_;    // canonical
};

} // namespace tespr::serve
