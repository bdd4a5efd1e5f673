#include "platform/runtime/FileOrigins.h"

#include <sys/stat.h>

#include <fstream>
#include <sstream>
#include <vector>

#include "platform/runtime/FileLock.h"
#include "platform/runtime/TextRecords.h"

namespace tespr {

namespace fs = std::filesystem;

namespace {

// Hidden, so no clerk's path and no served listing reaches it.
constexpr const char* storeName = ".file-origins";
constexpr const char* lockName = ".file-origins.lock";
// The oldest records go first past this many: a file that loses its record is only given to fewer clerks.
constexpr std::size_t keptRecords = 20000;

struct FileIdentity {
    std::uint64_t dev = 0, ino = 0, size = 0;
    std::int64_t mtime = 0;
};

std::optional<FileIdentity> fileIdentityOf(const fs::path& file)
{
    struct stat st {};
    if (::stat(file.c_str(), &st) != 0 || !S_ISREG(st.st_mode))
        return std::nullopt;
    return FileIdentity{static_cast<std::uint64_t>(st.st_dev), static_cast<std::uint64_t>(st.st_ino),
                    static_cast<std::uint64_t>(st.st_size),
                    static_cast<std::int64_t>(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec};
}

struct OriginLine {
    FileIdentity id;
    std::string right;
};

std::vector<OriginLine> readOriginStore(const fs::path& store)
{
    std::vector<OriginLine> lines;
    std::ifstream in(store, std::ios::binary);
    std::string text;
    while (std::getline(in, text)) {
        if (!text.empty() && text.back() == '\r')
            text.pop_back();
        std::istringstream fields(text);
        OriginLine l;
        if (fields >> l.id.dev >> l.id.ino >> l.id.size >> l.id.mtime) {
            fields >> l.right;
            lines.push_back(std::move(l));
        }
    }
    return lines;
}

} // namespace

bool recordFileOrigin(const fs::path& companyFolder, const fs::path& file, std::string_view right)
{
    if (right.find_first_of(" \t\r\n") != std::string_view::npos)
        return false;
    const auto id = fileIdentityOf(file);
    if (!id)
        return false;
    FileLock lock(companyFolder / lockName, 0600);
    if (!lock.held())
        return false;
    const fs::path store = companyFolder / storeName;
    std::vector<OriginLine> lines = readOriginStore(store);
    std::erase_if(lines, [&](const OriginLine& l) { return l.id.dev == id->dev && l.id.ino == id->ino; });
    lines.push_back({*id, std::string(right)});
    if (lines.size() > keptRecords)
        lines.erase(lines.begin(), lines.begin() + static_cast<std::ptrdiff_t>(lines.size() - keptRecords));
    std::vector<std::string> out;
    out.reserve(lines.size());
    for (const OriginLine& l : lines)
        out.push_back(std::to_string(l.id.dev) + ' ' + std::to_string(l.id.ino) + ' ' + std::to_string(l.id.size) +
                      ' ' + std::to_string(l.id.mtime) + (l.right.empty() ? "" : " " + l.right));
    return writeTextFile(store, out) == 0;
}

FileOrigins FileOrigins::read(const fs::path& companyFolder)
{
    FileOrigins o;
    for (OriginLine& l : readOriginStore(companyFolder / storeName))
        o.byInode_[{l.id.dev, l.id.ino}] = {l.id.size, l.id.mtime, std::move(l.right)};
    return o;
}

std::optional<std::string> FileOrigins::of(const fs::path& file) const
{
    const auto id = fileIdentityOf(file);
    if (!id)
        return std::nullopt;
    auto it = byInode_.find({id->dev, id->ino});
    if (it == byInode_.end() || it->second.size != id->size || it->second.mtime != id->mtime)
        return std::nullopt;
    return it->second.right;
}

} // namespace tespr
