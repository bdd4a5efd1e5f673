// The columns and cells of the payroll list the report benches print: one text per row and column, each
// different so no measure cache shortcuts a page.
#pragma once

#include <filesystem>
#include <string>

#include "platform/runtime/Paths.h"

namespace tespr::bench {

inline constexpr const char* ListingColumns[] = {"Employee", "Name", "Hours", "Gross", "Net"};
inline constexpr int ListingColumnX[] = {0, 900, 4200, 5400, 6600};

inline std::string listingCell(int row, int col)
{
    switch (col) {
    case 0: return std::to_string(10000 + row);
    case 1: return "EMPLOYEE NUMBER " + std::to_string(row) + ", CARPENTER";
    case 2: return std::to_string(40 + row % 9) + ".00";
    case 3: return std::to_string(1200 + row * 17) + "." + std::to_string(10 + row % 80);
    default: return std::to_string(900 + row * 13) + "." + std::to_string(10 + row % 70);
    }
}

// The page file of the list's page `page` in `folder`, made as the report frame makes its own; one a
// previous round made is written over.
inline std::string listingPageFile(const std::filesystem::path& folder, int page)
{
    std::string name = "p";
    name += std::to_string(page);
    name += ".wmf";
    const std::filesystem::path path = folder / name;
    createNewFile(path);
    return path.string();
}

} // namespace tespr::bench
