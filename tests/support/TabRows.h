// The lines of a report's text export split at its tabs, as written (no quoting is read: a cell holds
// what stood between two tabs), for the tests that compare exported figures cell by cell.
#pragma once

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace tespr::testing {

using TabRows = std::vector<std::vector<std::string>>;

// One line's cells.
inline std::vector<std::string> tabCells(const std::string& line)
{
    std::vector<std::string> cells;
    for (std::size_t at = 0;;) {
        const auto tab = line.find('\t', at);
        cells.push_back(line.substr(at, tab - at));
        if (tab == std::string::npos)
            return cells;
        at = tab + 1;
    }
}

// Every line of the file, its CR LF ending dropped; an empty line is one empty cell. None when the file
// cannot be read.
inline TabRows tabRows(const std::filesystem::path& file)
{
    TabRows rows;
    std::ifstream in(file, std::ios::binary);
    for (std::string line; std::getline(in, line);) {
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        rows.push_back(tabCells(line));
    }
    return rows;
}

// The lines after the export's "Report Parameters:" line, each its first cell.
inline std::vector<std::string> reportParameters(const TabRows& rows)
{
    std::vector<std::string> out;
    bool on = false;
    for (const auto& r : rows) {
        if (on)
            out.push_back(r.at(0));
        on = on || (r.size() == 1 && r[0] == "Report Parameters:");
    }
    return out;
}

} // namespace tespr::testing
