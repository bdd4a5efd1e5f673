// The rows of the "Owned" table of docs/relations.md as the declared delete rules give them, and the
// rows the document holds, both as (parent, child, links) so that the two can be compared.
#pragma once

#include <algorithm>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <tuple>
#include <vector>

#include "platform/data/Relations.h"

namespace tespr::relations_table {

struct Entry {
    std::string parent, child;
    std::set<std::string> links;
    auto operator<=>(const Entry&) const = default;
};

inline Entry entryOf(const Ownership& o)
{
    return {o.parent->table, o.child->table, {o.links.begin(), o.links.end()}};
}

// One row of the table, its description column left for the writer.
inline std::string rowOf(const Ownership& o)
{
    std::string links;
    for (const std::string& l : o.links)
        links += (links.empty() ? "`" : ", `") + l + "`";
    return "| `" + o.parent->table + "` | `" + o.child->table + "` | " + links + " | |";
}

// The texts between backticks in a cell.
inline std::vector<std::string> backticked(const std::string& cell)
{
    std::vector<std::string> out;
    for (std::size_t at = cell.find('`'); at != std::string::npos; at = cell.find('`', at)) {
        const std::size_t end = cell.find('`', at + 1);
        if (end == std::string::npos)
            break;
        out.push_back(cell.substr(at + 1, end - at - 1));
        at = end + 1;
    }
    return out;
}

// The rows of the "## Owned" section: parent and child are the first quoted name of their cells, the
// links every quoted text of the third. A row it cannot read comes back with what it could read.
inline std::vector<Entry> documented(const std::string& path)
{
    std::ifstream in(path);
    std::vector<Entry> rows;
    bool inOwned = false;
    int tableLine = 0;
    for (std::string line; std::getline(in, line);) {
        if (line.rfind("## ", 0) == 0) {
            inOwned = line.rfind("## Owned", 0) == 0;
            tableLine = 0;
            continue;
        }
        if (!inOwned || line.empty() || line[0] != '|')
            continue;
        if (++tableLine <= 2)   // heading and rule
            continue;
        std::vector<std::string> cells;
        std::stringstream ss(line.substr(1));
        for (std::string cell; std::getline(ss, cell, '|');)
            cells.push_back(cell);
        Entry e;
        if (cells.size() > 0 && !backticked(cells[0]).empty())
            e.parent = backticked(cells[0]).front();
        if (cells.size() > 1 && !backticked(cells[1]).empty())
            e.child = backticked(cells[1]).front();
        if (cells.size() > 2)
            for (const std::string& l : backticked(cells[2]))
                e.links.insert(l);
        rows.push_back(std::move(e));
    }
    return rows;
}

} // namespace tespr::relations_table
