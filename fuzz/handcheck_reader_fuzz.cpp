// Feeds arbitrary text to the handcheck import's reader: one file and two files in each format, with lists
// taken from the input's first line. Every record must be taken or listed as an error.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "interfaces/imports/Imports.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view all(reinterpret_cast<const char*>(data), size);
    // First line: header list and detail list (100 characters each at most); then the header file, and after
    // a form feed the detail file.
    const std::size_t nl = all.find('\n');
    const std::string_view lists = nl == std::string_view::npos ? std::string_view() : all.substr(0, nl);
    const std::string_view files = nl == std::string_view::npos ? all : all.substr(nl + 1);
    const std::size_t ff = files.find('\f');
    const std::string_view header = files.substr(0, ff);
    const std::string_view detail = ff == std::string_view::npos ? std::string_view() : files.substr(ff + 1);
    const std::size_t bar = lists.find('|');
    auto headerItems = tespr::decodeFieldList(lists.substr(0, std::min<std::size_t>(bar, 100)));
    auto detailItems = bar == std::string_view::npos ? std::vector<tespr::FieldItem>()
                                                     : tespr::decodeFieldList(lists.substr(bar + 1, 100));
    if (headerItems.empty())
        headerItems = tespr::decodeFieldList("*01I05E05X10C10K10P10$10F10S10G10H01");
    if (detailItems.empty())
        detailItems = tespr::decodeFieldList("*01I05@01D10R05A09S05F05C10123051067");
    for (char format : {'C', 'T', 'F'})
        for (bool two : {false, true}) {
            const tespr::HandcheckLayout layout{.format = format, .dateFormat = size % 2 ? "DDMMYY" : "MM/DD/YYYY",
                                                .decimalShift = int(size % 3), .twoFiles = two,
                                                .headerItems = headerItems, .detailItems = detailItems};
            const auto p = tespr::readHandcheckFiles(layout, header, detail);
            if (p.lines.size() != p.checks.size())
                __builtin_trap();
        }
    return 0;
}
