// Reading an exported file back as an outside program does: Python's csv module.
#pragma once

#include <cstdio>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace tespr {

namespace fs = std::filesystem;
using Rows = std::vector<std::vector<std::string>>;

// Rows of a CSV file as Python's csv module reads them.
inline Rows pythonCsv(const fs::path& file)
{
    const std::string command =
        "python3 -c \"import csv,sys\nfor r in csv.reader(open(sys.argv[1], newline='')): "
        "sys.stdout.write(chr(31).join(r) + chr(30))\" '" + file.string() + "'";
    Rows rows;
    FILE* p = ::popen(command.c_str(), "r");
    if (!p)
        return rows;
    std::string out;
    char buf[4096];
    while (std::size_t n = std::fread(buf, 1, sizeof buf, p))
        out.append(buf, n);
    EXPECT_EQ(::pclose(p), 0);
    std::stringstream records(out);
    for (std::string record; std::getline(records, record, '\x1e');) {
        std::vector<std::string> row;
        std::stringstream cells(record);
        for (std::string cell; std::getline(cells, cell, '\x1f');)
            row.push_back(cell);
        if (!record.empty() && record.back() == '\x1f')
            row.emplace_back();
        rows.push_back(row);
    }
    return rows;
}

} // namespace tespr
