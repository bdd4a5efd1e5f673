// Settings files of sections and "key=value" lines. Section and key names compare without case; values
// are read without surrounding blanks or one pair of surrounding quotes. Every write rereads the file,
// changes only its own line and replaces the file atomically (a temporary file in the same folder, then a
// rename) under an advisory lock, so several users' processes can write one file without losing lines.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/runtime/Decimal.h"

namespace tespr {

class IniFile {
public:
    explicit IniFile(std::filesystem::path path) : path_(std::move(path)) {}
    const std::filesystem::path& path() const { return path_; }

    std::optional<std::string> find(std::string_view section, std::string_view key) const;
    std::string getString(std::string_view section, std::string_view key, std::string_view fallback = {}) const;
    // A missing key reads as the fallback; a value that does not start with a number reads as 0.
    long long getInt(std::string_view section, std::string_view key, long long fallback) const;
    // The same rule for decimal values ("12.5", "." the point).
    Decimal getDecimal(std::string_view section, std::string_view key, const Decimal& fallback) const;
    std::vector<std::string> sections() const;
    std::vector<std::string> keys(std::string_view section) const;
    // A section's key lines as one read of the file saw them, in file order (empty when it is missing):
    // what one save wrote, never part of one save and part of another.
    std::vector<std::pair<std::string, std::string>> section(std::string_view section) const;

    // Writes fail (false) only when the file or its folder cannot be written.
    bool write(std::string_view section, std::string_view key, std::string_view value);
    // Writes all `entries` of a section in one rewrite under the lock, so that no reader and no other
    // writer ever meets some of them without the others; the section's other keys stay. False, with the
    // file untouched, when a key or value cannot stand on a line of its own or the file cannot be written.
    bool writeSection(std::string_view section, const std::vector<std::pair<std::string, std::string>>& entries);
    bool removeKey(std::string_view section, std::string_view key);
    bool removeSection(std::string_view section);

private:
    template <class Edit>
    bool rewrite(Edit edit);
    std::filesystem::path path_;
};

// A window's place as the window manager keeps it per procedure.
struct WindowPosition {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
    bool maximized = false;
};

// The library's settings object over one file.
class IniManager {
public:
    explicit IniManager(std::filesystem::path path) : file_(std::move(path)) {}
    std::string fetch(std::string_view section, std::string_view key, std::string_view fallback = {}) const
    {
        return file_.getString(section, key, fallback);
    }
    bool update(std::string_view section, std::string_view key, std::string_view value)
    {
        return file_.write(section, key, value);
    }
    // Positions live in a section named after the procedure; nullopt when none was saved.
    std::optional<WindowPosition> fetchPosition(std::string_view procedure) const;
    bool updatePosition(std::string_view procedure, const WindowPosition& position);
    IniFile& file() { return file_; }

private:
    IniFile file_;
};

} // namespace tespr
