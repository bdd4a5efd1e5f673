#include "platform/runtime/FileOrigins.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <charconv>
#include <fstream>
#include <iterator>
#include <set>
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
// A record is added at the store's end; past this size the store is made again with each file's last
// record alone, the newest keptRecords of them (some 70 bytes a record).
constexpr off_t compactBytes = off_t(keptRecords) * 100;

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

std::string lineOf(const OriginLine& l)
{
    return std::to_string(l.id.dev) + ' ' + std::to_string(l.id.ino) + ' ' + std::to_string(l.id.size) + ' ' +
           std::to_string(l.id.mtime) + (l.right.empty() ? "" : " " + l.right);
}

// One record's line: four numbers and the right, if any; false for a line that does not read so.
bool readLine(std::string_view line, OriginLine& out)
{
    const char* at = line.data();
    const char* end = at + line.size();
    auto number = [&](auto& v) {
        while (at < end && *at == ' ')
            ++at;
        const auto [next, ec] = std::from_chars(at, end, v);
        if (ec != std::errc() || (next < end && *next != ' '))
            return false;
        at = next;
        return true;
    };
    if (!number(out.id.dev) || !number(out.id.ino) || !number(out.id.size) || !number(out.id.mtime))
        return false;
    while (at < end && *at == ' ')
        ++at;
    const char* rightEnd = std::find(at, end, ' ');
    out.right.assign(at, rightEnd);
    return true;
}

// The records in the order they were added (a file's last one holds). A line without its end, which a
// write cut short leaves, is none.
std::vector<OriginLine> readOriginStore(const fs::path& store)
{
    std::vector<OriginLine> lines;
    std::ifstream in(store, std::ios::binary);
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::size_t from = 0;
    for (std::size_t nl; (nl = text.find('\n', from)) != std::string::npos; from = nl + 1) {
        std::string_view line(text.data() + from, nl - from);
        if (!line.empty() && line.back() == '\r')
            line.remove_suffix(1);
        if (OriginLine l; readLine(line, l))
            lines.push_back(std::move(l));
    }
    return lines;
}

// The store made again from `lines` and `added`: each file's last record alone, the newest kept.
bool rewriteStore(const fs::path& store, std::vector<OriginLine> lines, OriginLine added)
{
    lines.push_back(std::move(added));
    std::set<std::pair<std::uint64_t, std::uint64_t>> seen;
    std::vector<const OriginLine*> kept;   // newest first
    for (auto l = lines.rbegin(); l != lines.rend() && kept.size() < keptRecords; ++l)
        if (seen.insert({l->id.dev, l->id.ino}).second)
            kept.push_back(&*l);
    std::vector<std::string> out;
    out.reserve(kept.size());
    for (auto l = kept.rbegin(); l != kept.rend(); ++l)
        out.push_back(lineOf(**l));
    return writeTextFile(store, out) == 0;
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
    OriginLine added{*id, std::string(right)};
    const int fd = ::open(store.c_str(), O_RDWR | O_APPEND | O_CREAT | O_CLOEXEC, 0600);
    if (fd < 0)
        return false;
    struct stat st {};
    if (::fstat(fd, &st) != 0) {
        ::close(fd);
        return false;
    }
    if (st.st_size > compactBytes) {
        ::close(fd);
        return rewriteStore(store, readOriginStore(store), std::move(added));
    }
    // Added at the end, one write: no store is made again for each file written. A line a crash cut short
    // is ended first, so the record never runs into it.
    char last = '\n';
    std::string line = lineOf(added) + "\r\n";
    if (st.st_size > 0 && ::pread(fd, &last, 1, st.st_size - 1) == 1 && last != '\n')
        line.insert(0, "\r\n");
    const bool written = writeAll(fd, line.data(), line.size());
    return ::close(fd) == 0 && written;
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
