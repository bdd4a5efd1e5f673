// Page files of the report engine, in the process's private temporary folder.
#include "core/library/ReportTexts.h"

#include <cerrno>
#include <charconv>

#include "platform/runtime/Clock.h"
#include "platform/runtime/Paths.h"

namespace tespr {

// Builds a page file name from the clock and the page number and creates the file at once, so a
// returned path is already taken; an empty string means that no file was created.
std::string MakeTempMetafileName(const Clock& clock, int page) { return MakeTempMetafileName(clock, page, processTempFolder().string()); }

std::string MakeTempMetafileName(const Clock& clock, int page, const std::string& folder)
{
    // Formed by hand: a long report names thousands of pages.
    char name[48];
    char* at = name;
    const unsigned tick = unsigned(clock.clock().value()) % 10000;
    for (unsigned div = 1000; div > 0; div /= 10)
        *at++ = char('0' + tick / div % 10);
    // Pages 0 to 999 are padded to four digits, others are written as they are. Clock value
    // 1234567 and page 7 give 45670007.wmf.
    if (page >= 0 && page < 1000)
        for (int pad = page < 10 ? 3 : page < 100 ? 2 : 1; pad > 0; --pad)
            *at++ = '0';
    at = std::to_chars(at, name + 32, page).ptr;
    std::string base = folder;
    base += '/';
    base.append(name, std::size_t(at - name));
    // The plain name is tried first, then -1 up to -9999.
    for (int n = 0; n < 10000; ++n) {
        std::string path = base;
        if (n > 0) {
            char suffix[16] = "-";
            path.append(suffix, std::size_t(std::to_chars(suffix + 1, suffix + 16, n).ptr - suffix));
        }
        path += ".wmf";
        if (createNewFile(path))
            return path;
        // Another suffix helps only against a taken name, so other errors end the search.
        if (errno != EEXIST)
            return {};
    }
    return {};
}

} // namespace tespr
