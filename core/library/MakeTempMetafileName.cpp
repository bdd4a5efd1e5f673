// Page files of the report engine, in the process's private temporary folder.
#include "core/library/ReportTexts.h"

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <unistd.h>

#include "platform/runtime/Clock.h"
#include "platform/runtime/Paths.h"

namespace tespr {

std::string MakeTempMetafileName(const Clock& clock, int page)
{
    char digits[16];
    std::snprintf(digits, sizeof digits, "%08d", int(clock.clock().value()));
    char pageDigits[16];
    std::snprintf(pageDigits, sizeof pageDigits, "%04d", page);
    const std::string base = (processTempFolder() / (std::string(digits + 4, 4) + pageDigits)).string();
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

} // namespace tespr
