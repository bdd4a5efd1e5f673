// Page files live in a folder of this process's own (mode 0700), each created exclusively, so another user
// cannot plant or read them and two reports never write into one file.
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <mutex>
#include <unistd.h>

#include "platform/report/Report.h"
#include "platform/runtime/Clock.h"

namespace tespr::report {

namespace {
std::string tempFolder;

void removeTempFolder()
{
    // Only an empty folder goes: the reports delete their own page files.
    if (!tempFolder.empty())
        ::rmdir(tempFolder.c_str());
}
} // namespace

std::string privateTempFolder()
{
    static std::once_flag once;
    std::call_once(once, [] {
        const char* base = std::getenv("TMPDIR");
        std::string pattern = std::string(base && *base ? base : "/tmp") + "/tespr-XXXXXX";
        if (::mkdtemp(pattern.data())) {
            tempFolder = pattern;
            std::atexit(removeTempFolder);
        }
    });
    return tempFolder;
}

std::string makeTempMetafileName(int page, const Clock& clock)
{
    const std::string folder = privateTempFolder();
    if (folder.empty())
        return {};
    char stem[32];
    std::snprintf(stem, sizeof stem, "%08d", int(clock.clock().value()));
    std::string base = folder + "/" + std::string(stem + 4, 4);
    std::snprintf(stem, sizeof stem, "%04d", page);
    base += stem;
    for (int n = 0; n < 10000; ++n) {
        const std::string path = n == 0 ? base + ".wmf" : base + "-" + std::to_string(n) + ".wmf";
        const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
        if (fd >= 0) {
            ::close(fd);
            return path;
        }
        if (errno != EEXIST)
            return {};
    }
    return {};
}

} // namespace tespr::report
