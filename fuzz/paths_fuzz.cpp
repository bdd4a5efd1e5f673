// Paths typed by users or stored in records: splitting and joining give back the path, a cleaned file
// name is always one safe name in a folder, and resolving never fails.
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

#include "platform/runtime/Paths.h"

using namespace tespr;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    std::string_view text(reinterpret_cast<const char*>(data), size);
    PathParts parts = splitPath(text);
    if (joinPath(parts) != text)
        __builtin_trap();

    std::string clean = cleanFileName(text);
    if (clean.empty() || clean == "." || clean == ".." || clean.find('/') != std::string::npos ||
        clean.find('\0') != std::string::npos || cleanFileName(clean) != clean)
        __builtin_trap();

    static const std::filesystem::path current = std::filesystem::temp_directory_path() / "tespr-fuzz-current";
    (void)toLocalPath(text, current);
    (void)iniFilePath(text, current);
    return 0;
}
