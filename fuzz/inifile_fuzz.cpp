// Settings files as users and other programs leave them: any bytes are read without failing, and a write
// changes only its own line: the value written reads back, every other value reads as before.
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/runtime/IniFile.h"

using namespace tespr;
namespace fs = std::filesystem;

namespace {

bool isWrittenSection(std::string s)
{
    s.erase(0, s.find_first_not_of(" \t\r"));
    s.erase(s.find_last_not_of(" \t\r") + 1);
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return char(std::tolower(c)); });
    return s == "fuzz written";
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static const fs::path file = fs::temp_directory_path() / ("tespr-fuzz-" + std::to_string(::getpid()) + ".ini");
    {
        std::ofstream out(file, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    }
    IniFile ini(file);
    std::vector<std::pair<std::pair<std::string, std::string>, std::optional<std::string>>> before;
    for (auto& section : ini.sections()) {
        for (auto& key : ini.keys(section)) {
            (void)ini.getInt(section, key, -1);
            (void)ini.getDecimal(section, key, Decimal(-1));
            if (!isWrittenSection(section))
                before.push_back({{section, key}, ini.find(section, key)});
        }
    }
    if (ini.write("Fuzz Written", "Key", "value 1")) {
        if (ini.getString("Fuzz Written", "Key") != "value 1")
            __builtin_trap();
        for (auto& [name, value] : before)
            if (ini.find(name.first, name.second) != value)
                __builtin_trap();
    }
    fs::remove(file);
    return 0;
}
