// Feeds arbitrary file text to the timesheet import's reader: records split in each format and decoded by a
// field list taken from the input's first bytes. Every record must decode or be refused.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "interfaces/imports/Imports.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view all(reinterpret_cast<const char*>(data), size);
    // The first line is the field list (at most 130 characters), the rest the file.
    const std::size_t nl = all.find('\n');
    const std::string_view list = nl == std::string_view::npos ? std::string_view() : all.substr(0, std::min<std::size_t>(nl, 130));
    const std::string_view file = nl == std::string_view::npos ? all : all.substr(nl + 1);
    for (char format : {'C', 'T', 'F'}) {
        tespr::DeviceLayout layout{.format = format, .dateFormat = "MM/DD/YY", .decimalShift = int(size % 4),
                                   .items = tespr::decodeFieldList(list)};
        if (layout.items.empty())
            layout.items = tespr::decodeFieldList("E05D10R05C03S07F07v03y02b06");
        for (const auto& record : tespr::splitRecords(layout, file)) {
            tespr::ImportRecord q;
            (void)tespr::decodeRecord(layout, record, 6, q);
        }
    }
    (void)tespr::readImportDate(file.substr(0, 12), "YYYYMMDD");
    (void)tespr::readImportTime(file.substr(0, 12));
    return 0;
}
