// Writing export files whole: each to a private temporary beside its target, then renamed into place.
#include "interfaces/exports/Exports.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/runtime/TextRecords.h"

namespace tespr {

namespace fs = std::filesystem;

std::string csvField(std::string_view value)
{
    const std::string text = recordText(value);
    if (text.find_first_of(",\"") == std::string_view::npos)
        return text;
    std::string out = "\"";
    for (char c : text) {
        if (c == '"')
            out += '"';
        out += c;
    }
    out += '"';
    return out;
}

StagedExport stageExportFile(const fs::path& target, std::string_view text)
{
    const fs::path folder = target.has_parent_path() ? target.parent_path() : fs::path(".");
    std::string temp = (folder / ("." + target.filename().native() + ".XXXXXX")).string();
    // mkstemp creates the file exclusively and owner-only: nobody else reads it half written.
    const int fd = ::mkstemp(temp.data());
    if (fd < 0)
        return {.error = errno};
    int failed = 0;
    std::size_t done = 0;
    while (done < text.size() && !failed) {
        const ssize_t n = ::write(fd, text.data() + done, text.size() - done);
        if (n >= 0)
            done += static_cast<std::size_t>(n);
        else if (errno != EINTR)
            failed = errno;
    }
    // The finished file gets the usual permissions of a file the clerk hands on.
    if (!failed) {
        const mode_t mask = ::umask(0);
        ::umask(mask);
        if (::fchmod(fd, 0666 & ~mask) != 0 || ::fsync(fd) != 0)
            failed = errno;
    }
    if (::close(fd) != 0 && !failed)
        failed = errno;
    if (!failed)
        return {.temp = temp};
    ::unlink(temp.c_str());
    return {.error = failed, .created = true};
}

std::string writeExportFile(const fs::path& target, std::string_view text)
{
    const StagedExport staged = stageExportFile(target, text);
    if (staged.temp.empty()) {
        const fs::path folder = target.has_parent_path() ? target.parent_path() : fs::path(".");
        return staged.created ? std::string("cannot write the file: ") + std::strerror(staged.error)
                              : std::string("cannot create a file in ") + folder.string() + ": " +
                                    std::strerror(staged.error);
    }
    if (::rename(staged.temp.c_str(), target.c_str()) != 0)
        return std::string("cannot replace ") + target.string() + ": " + std::strerror(errno) +
               "|The exported lines are kept in " + staged.temp + ".";
    return {};
}

namespace {

std::string reason(int code) { return std::strerror(code); }

// One of the files written together: its target, the private temporary it is written to first, and once it is
// in place, the name that holds the file it replaced (blank when there was none).
struct Staged {
    fs::path target;
    std::string temp, earlier;
    bool placed = false;
};

// Writes `text` to the file's temporary. Blank when written, else the reason.
std::string stage(Staged& f, std::string_view text)
{
    const std::string name = f.target.filename().string();
    const StagedExport staged = stageExportFile(f.target, text);
    f.temp = staged.temp;
    if (!staged.temp.empty())
        return {};
    return staged.created ? name + " could not be written (" + reason(staged.error) + ")"
                          : name + " could not be created in the folder (" + reason(staged.error) + ")";
}

// Puts a written temporary in place of its target; the target's earlier file, if any, stays under another
// name until the whole set is in place.
std::string place(Staged& f)
{
    const std::string name = f.target.filename().string();
    struct stat st {};
    const bool exists = ::lstat(f.target.c_str(), &st) == 0;
    if (exists && !S_ISDIR(st.st_mode)) {
        // Swapped in one step: the earlier file then lies under the temporary's name.
        if (::renameat2(AT_FDCWD, f.temp.c_str(), AT_FDCWD, f.target.c_str(), RENAME_EXCHANGE) == 0) {
            f.earlier = f.temp;
            f.placed = true;
            return {};
        }
        if (errno != EINVAL && errno != ENOSYS && errno != ENOTSUP)
            return name + " could not be replaced (" + reason(errno) + ")";
        // A folder that cannot swap: the earlier file is moved aside first.
        std::string aside = (f.target.parent_path() / ("." + name + ".old.XXXXXX")).string();
        const int fd = ::mkstemp(aside.data());
        if (fd < 0)
            return name + " could not be replaced (" + reason(errno) + ")";
        ::close(fd);
        if (::rename(f.target.c_str(), aside.c_str()) != 0) {
            const int code = errno;
            ::unlink(aside.c_str());
            return name + " could not be replaced (" + reason(code) + ")";
        }
        if (::rename(f.temp.c_str(), f.target.c_str()) != 0) {
            const int code = errno;
            ::rename(aside.c_str(), f.target.c_str());
            return name + " could not be replaced (" + reason(code) + ")";
        }
        f.earlier = aside;
        f.placed = true;
        return {};
    }
    if (::rename(f.temp.c_str(), f.target.c_str()) != 0)
        return name + " could not be put in place (" + reason(errno) + ")";
    f.placed = true;
    return {};
}

} // namespace

WrittenTogether writeExportFilesTogether(const fs::path& folder,
                                         const std::vector<std::pair<std::string, const std::string*>>& files)
{
    std::vector<Staged> set;
    for (const auto& [name, text] : files)
        set.push_back(Staged{.target = folder / name});
    WrittenTogether out;
    for (std::size_t i = 0; i < set.size() && out.failed.empty(); ++i)
        out.failed = stage(set[i], *files[i].second);
    for (std::size_t i = 0; i < set.size() && out.failed.empty(); ++i)
        out.failed = place(set[i]);
    if (out.failed.empty()) {
        for (const Staged& f : set)
            if (!f.earlier.empty())
                ::unlink(f.earlier.c_str());
        return out;
    }
    for (auto f = set.rbegin(); f != set.rend(); ++f) {
        if (!f->placed) {
            if (!f->temp.empty())
                ::unlink(f->temp.c_str());
        } else if (f->earlier.empty()) {
            ::unlink(f->target.c_str());
        } else if (::rename(f->earlier.c_str(), f->target.c_str()) != 0) {
            out.notRestored.append("|").append(f->target.filename().string());
            out.notRestored.append(" could not be put back; its earlier file is ").append(f->earlier).append(".");
        }
    }
    return out;
}

} // namespace tespr
