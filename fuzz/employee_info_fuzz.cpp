// Feeds arbitrary text to the employee information file's reader, line by line, and to the derivation of
// its file name.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "interfaces/imports/Imports.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view all(reinterpret_cast<const char*>(data), size);
    std::size_t at = 0;
    while (at < all.size()) {
        std::size_t end = all.find('\n', at);
        if (end == std::string_view::npos)
            end = all.size();
        std::string why;
        (void)tespr::readEmployeeInfoLine(all.substr(at, end - at), &why);
        at = end + 1;
    }
    (void)tespr::employeeInfoFileName(all.substr(0, 200));
    return 0;
}
