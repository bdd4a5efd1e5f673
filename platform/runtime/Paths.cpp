#include "platform/runtime/Paths.h"

#include <algorithm>
#include <atomic>
#include <cctype>
#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <random>
#include <stdexcept>
#include <system_error>
#include <thread>
#include <vector>

#include <fcntl.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace tespr {

namespace fs = std::filesystem;

namespace {

bool isSeparator(char c) { return c == '\\' || c == '/'; }

char upperAscii(char c) { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c; }

bool sameIgnoringCase(std::string_view a, std::string_view b)
{
    if (a.size() != b.size())
        return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (upperAscii(a[i]) != upperAscii(b[i]))
            return false;
    return true;
}

struct DriveMap {
    std::mutex mutex;
    std::map<char, fs::path> folders;
};

DriveMap& drives()
{
    static DriveMap map;
    return map;
}

fs::path driveFolder(char letter)
{
    DriveMap& d = drives();
    std::lock_guard lock(d.mutex);
    auto it = d.folders.find(upperAscii(letter));
    return it == d.folders.end() ? fs::path("/") : it->second;
}

// The entry of `folder` named `part`, in the case it has on disk when only another case exists.
fs::path child(const fs::path& folder, const std::string& part)
{
    fs::path exact = folder / part;
    std::error_code ec;
    if (part == "." || part == ".." || fs::exists(exact, ec))
        return exact;
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec))
        if (sameIgnoringCase(it->path().filename().string(), part))
            return it->path();
    return exact;
}

} // namespace

void mapDrive(char letter, fs::path folder)
{
    DriveMap& d = drives();
    std::lock_guard lock(d.mutex);
    d.folders[upperAscii(letter)] = std::move(folder);
}

fs::path toLocalPath(std::string_view p, const fs::path& currentFolder)
{
    fs::path base = currentFolder;
    if (p.size() >= 2 && p[1] == ':' && std::isalpha(static_cast<unsigned char>(p[0]))) {
        base = driveFolder(p[0]);
        p.remove_prefix(2);  // "C:name" (no separator) counts from the drive's root as well
    } else if (!p.empty() && isSeparator(p[0])) {
        base = "/";
    }
    std::vector<std::string> parts;
    std::string part;
    bool trailing = !p.empty() && isSeparator(p.back());
    for (std::size_t i = 0; i <= p.size(); ++i) {
        if (i == p.size() || isSeparator(p[i])) {
            if (!part.empty() && part != ".")
                parts.push_back(std::move(part));
            part.clear();
        } else {
            part.push_back(p[i]);
        }
    }
    // Where the path (or its folder) is there in the case given, every folder on the way is too: one look
    // at it, not one at each of its folders, finds what the walk below would.
    fs::path out = base;
    std::error_code ec;
    fs::path folder = base;
    for (std::size_t i = 0; i + 1 < parts.size(); ++i)
        folder /= parts[i];
    if (!parts.empty() && fs::exists(folder / parts.back(), ec))
        out = folder / parts.back();
    else if (parts.size() > 1 && fs::is_directory(folder, ec))
        out = child(folder, parts.back());
    else
        for (const std::string& name : parts)
            out = child(out, name);
    out = out.lexically_normal();
    if (trailing && out.has_filename())
        out /= "";
    return out;
}

fs::path iniFilePath(std::string_view name, const fs::path& currentFolder)
{
    std::size_t b = name.find_first_not_of(' ');
    if (b == std::string_view::npos)
        return toLocalPath("WIN.INI", currentFolder);
    return toLocalPath(name.substr(b, name.find_last_not_of(' ') - b + 1), currentFolder);
}

PathParts splitPath(std::string_view p)
{
    PathParts parts;
    if (p.size() >= 2 && p[1] == ':') {
        parts.drive = std::string(p.substr(0, 2));
        p.remove_prefix(2);
    }
    std::size_t slash = p.find_last_of("\\/");
    if (slash != std::string_view::npos) {
        parts.directory = std::string(p.substr(0, slash + 1));
        p.remove_prefix(slash + 1);
    }
    std::size_t dot = p.find_last_of('.');
    if (dot != std::string_view::npos && dot > 0) {
        parts.extension = std::string(p.substr(dot));
        p = p.substr(0, dot);
    }
    parts.name = std::string(p);
    return parts;
}

std::string joinPath(const PathParts& parts)
{
    std::string out = parts.drive + parts.directory;
    if (!parts.directory.empty() && !isSeparator(parts.directory.back()))
        out += '\\';
    out += parts.name;
    if (!parts.extension.empty())
        out += (parts.extension[0] == '.' ? "" : ".") + parts.extension;
    return out;
}

std::string cleanFileName(std::string_view name)
{
    std::string out;
    for (char c : name) {
        unsigned char u = static_cast<unsigned char>(c);
        bool bad = u < 0x20 || u == 0x7F || std::string_view("\\/:*?\"<>|").find(c) != std::string_view::npos;
        out.push_back(bad ? '_' : c);
    }
    if (out.size() > 200) {
        out.resize(200);
        while (!out.empty() && (static_cast<unsigned char>(out.back()) & 0xC0) == 0x80)
            out.pop_back();  // never leave half a character
        if (!out.empty() && (static_cast<unsigned char>(out.back()) & 0x80))
            out.pop_back();
    }
    // After the cut, which may leave a blank or a point at the end.
    while (!out.empty() && (out.back() == ' ' || out.back() == '.'))
        out.pop_back();
    if (out.empty() || out == "." || out == "..")
        return "_";
    return out;
}

namespace {

constexpr const char* kAlive = ".alive";

// The pid in a folder name "tespr-<pid>-XXXXXX"; 0 for any other name.
pid_t folderOwner(const std::string& name)
{
    if (name.rfind("tespr-", 0) != 0)
        return 0;
    pid_t pid = 0;
    std::size_t i = 6;
    for (; i < name.size() && std::isdigit(static_cast<unsigned char>(name[i])); ++i)
        pid = pid * 10 + (name[i] - '0');
    return i > 6 && i < name.size() && name[i] == '-' ? pid : 0;
}

fs::path tempRoot()
{
    const char* env = std::getenv("TMPDIR");
    return env && *env ? fs::path(env) : fs::temp_directory_path();
}

struct TempFolder {
    fs::path path;
    pid_t owner = 0;
    int alive = -1;   // held locked while the process lives: a sweep that can lock it knows the owner died
    TempFolder()
    {
        const fs::path root = tempRoot();
        owner = ::getpid();
        std::string tmpl = (root / ("tespr-" + std::to_string(owner) + "-XXXXXX")).string();
        if (!::mkdtemp(tmpl.data()))  // mkdtemp makes it 0700
            throw std::system_error(errno, std::generic_category(), "cannot create the temporary folder");
        path = tmpl;
        // Locked under another name first, so that no sweep ever finds the lock file unlocked.
        const fs::path made = path / ".alive-new";
        alive = ::open(made.c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
        if (alive >= 0 && ::flock(alive, LOCK_EX) == 0)
            ::rename(made.c_str(), (path / kAlive).c_str());
        sweepDeadTempFolders(root);
    }
    ~TempFolder()
    {
        if (::getpid() != owner)
            return;  // a forked child leaves its parent's folder alone
        std::error_code ec;
        fs::remove_all(path, ec);
        if (alive >= 0)
            ::close(alive);
    }
};

} // namespace

void sweepDeadTempFolders(const fs::path& root)
{
    std::error_code ec;
    for (fs::directory_iterator it(root, ec), end; !ec && it != end; it.increment(ec)) {
        const std::string name = it->path().filename().string();
        const pid_t pid = folderOwner(name);
        struct stat st {};
        if (!pid || pid == ::getpid() || ::lstat(it->path().c_str(), &st) != 0 || !S_ISDIR(st.st_mode) ||
            st.st_uid != ::geteuid())
            continue;
        bool dead = false;
        const int fd = ::open((it->path() / kAlive).c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
        if (fd >= 0) {
            // A shared lock: the owner holds its lock alone while it lives, and another process sweeping at
            // the same moment holds a shared one, which does not make the owner look alive to this sweep.
            dead = ::flock(fd, LOCK_SH | LOCK_NB) == 0;
            ::close(fd);
        } else if (errno == ENOENT) {
            // Made before its lock, or by a process that could not lock: gone when its process is.
            dead = ::kill(pid, 0) != 0 && errno == ESRCH;
        }
        // Another sweep may take the same entries away meanwhile: what is left is taken again.
        for (int tries = 0; dead && tries < 3; ++tries) {
            std::error_code removed;
            fs::remove_all(it->path(), removed);
            dead = fs::exists(fs::symlink_status(it->path(), removed));
        }
    }
}

namespace {
fs::path& movedTempFolder()
{
    static fs::path moved;
    return moved;
}
} // namespace

void sweepDeadTempFolders() { sweepDeadTempFolders(tempRoot()); }

const fs::path& processTempFolder()
{
    if (const fs::path& moved = movedTempFolder(); !moved.empty())
        return moved;
    // One folder per process: a forked child makes its own on first use, so that what it leaves when it is
    // killed is swept as a dead process's. The parent's stays the parent's (its path is kept, never removed
    // here), and the process's own goes at exit.
    static struct Folders {
        std::mutex mu;
        std::unique_ptr<TempFolder> own;
        std::vector<std::unique_ptr<TempFolder>> parents;
    } folders;
    std::lock_guard lock(folders.mu);
    if (!folders.own || folders.own->owner != ::getpid()) {
        if (folders.own)
            folders.parents.push_back(std::move(folders.own));
        folders.own = std::make_unique<TempFolder>();
    }
    return folders.own->path;
}

void moveProcessTempFolder(const fs::path& folder)
{
    if (::mkdir(folder.c_str(), 0700) != 0 && errno != EEXIST)
        throw std::system_error(errno, std::generic_category(), "cannot create " + folder.string());
    movedTempFolder() = folder;
}

namespace {

// Tries names prefix + counter + random part + suffix in the process's folder until create (0, or the
// errno of its failure) makes one that did not exist.
fs::path uniqueTempName(std::string_view prefix, const std::string& suffix,
                        const std::function<int(const fs::path&)>& create, const char* what)
{
    static std::atomic<unsigned long> counter{0};
    thread_local std::mt19937_64 random{std::random_device{}()};
    const fs::path& folder = processTempFolder();
    std::string stem = prefix.empty() ? std::string() : cleanFileName(prefix);
    for (int attempt = 0; attempt < 100; ++attempt) {
        // The counter, then four hex digits of chance.
        char unique[32];
        char* at = std::to_chars(unique, unique + 24, counter.fetch_add(1) + 1).ptr;
        *at++ = '-';
        const unsigned chance = static_cast<unsigned>(random() & 0xFFFF);
        for (int shift = 12; shift >= 0; shift -= 4)
            *at++ = "0123456789abcdef"[(chance >> shift) & 0xF];
        fs::path candidate = folder / (stem + std::string(unique, std::size_t(at - unique)) + suffix);
        const int err = create(candidate);
        if (err == 0)
            return candidate;
        if (err != EEXIST)
            throw std::system_error(err, std::generic_category(), "cannot create " + candidate.string());
    }
    throw std::runtime_error(std::string("no free temporary ") + what + " name in " + folder.string());
}

} // namespace

bool createNewFile(const fs::path& file)
{
    const int fd = ::open(file.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (fd < 0)
        return false;
    ::close(fd);
    return true;
}

fs::path uniqueTempFile(std::string_view prefix, std::string_view extension)
{
    std::string ext(extension);
    if (!ext.empty() && ext[0] != '.')
        ext.insert(ext.begin(), '.');
    return uniqueTempName(prefix, ext.empty() ? std::string() : cleanFileName(ext), [](const fs::path& candidate) {
        return createNewFile(candidate) ? 0 : errno;
    }, "file");
}

fs::path uniqueTempFolder(std::string_view prefix)
{
    return uniqueTempName(prefix, {}, [](const fs::path& candidate) {
        return ::mkdir(candidate.c_str(), 0700) == 0 ? 0 : errno;
    }, "folder");
}

void removeFiles(const std::vector<std::string>& files)
{
    // Freeing a file's blocks waits on the disk (a discard on a mounted SSD), not on a core: a job's
    // thousands of files go away on several threads at once, however few cores there are.
    const std::size_t removers = std::min<std::size_t>(8, files.size() / 64);
    const std::size_t step = std::max<std::size_t>(removers, 1);
    auto remove = [&files, step](std::size_t first) {
        std::error_code ec;
        for (std::size_t i = first; i < files.size(); i += step)
            fs::remove(files[i], ec);
    };
    if (removers <= 1) {
        remove(0);
        return;
    }
    std::vector<std::thread> threads;
    threads.reserve(removers);
    for (std::size_t k = 0; k < removers; ++k)
        threads.emplace_back(remove, k);
    for (auto& t : threads)
        t.join();
}

} // namespace tespr
