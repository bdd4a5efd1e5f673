// Writing an export file whole: a private temporary beside the target, renamed into place.
#include "interfaces/exports/Exports.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace tespr {

namespace fs = std::filesystem;

std::string csvField(std::string_view text)
{
    if (text.find_first_of(",\"\r\n") == std::string_view::npos)
        return std::string(text);
    std::string out = "\"";
    for (char c : text) {
        if (c == '"')
            out += '"';
        out += c;
    }
    out += '"';
    return out;
}

std::string writeExportFile(const fs::path& target, std::string_view text)
{
    const fs::path folder = target.has_parent_path() ? target.parent_path() : fs::path(".");
    std::string temp = (folder / ("." + target.filename().string() + ".XXXXXX")).string();
    // mkstemp creates the file exclusively and owner-only: nobody else reads it half written.
    const int fd = ::mkstemp(temp.data());
    if (fd < 0)
        return std::string("cannot create a file in ") + folder.string() + ": " + std::strerror(errno);
    auto fail = [&](const char* what) {
        const std::string reason = std::string(what) + ": " + std::strerror(errno);
        ::close(fd);
        ::unlink(temp.c_str());
        return reason;
    };
    std::size_t done = 0;
    while (done < text.size()) {
        const ssize_t n = ::write(fd, text.data() + done, text.size() - done);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            return fail("cannot write the file");
        }
        done += static_cast<std::size_t>(n);
    }
    // The finished file gets the usual permissions of a file the clerk hands on.
    const mode_t mask = ::umask(0);
    ::umask(mask);
    if (::fchmod(fd, 0666 & ~mask) != 0 || ::fsync(fd) != 0)
        return fail("cannot write the file");
    if (::close(fd) != 0) {
        const std::string reason = std::string("cannot write the file: ") + std::strerror(errno);
        ::unlink(temp.c_str());
        return reason;
    }
    if (::rename(temp.c_str(), target.c_str()) != 0)
        return std::string("cannot replace ") + target.string() + ": " + std::strerror(errno) +
               "|The exported lines are kept in " + temp + ".";
    return {};
}

} // namespace tespr
