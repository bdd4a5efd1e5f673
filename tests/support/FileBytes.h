// A file's whole contents, for tests that compare what was written.
#pragma once

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace tespr::testing {

// Empty when the file cannot be read.
inline std::string fileBytes(const std::filesystem::path& file)
{
    std::ifstream in(file, std::ios::binary);
    std::stringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

// How often `text` stands in the files under `folder`. A secret typed in a test is looked for against the
// count before it was typed: a company's files may hold the same digits in values of their own (a time, an
// amount of a copied posted company).
inline std::size_t occurrencesInFolder(const std::filesystem::path& folder, const std::string& text)
{
    std::size_t n = 0;
    for (const auto& e : std::filesystem::recursive_directory_iterator(folder)) {
        if (!e.is_regular_file())
            continue;
        const std::string bytes = fileBytes(e.path());
        for (auto at = bytes.find(text); at != std::string::npos; at = bytes.find(text, at + 1))
            ++n;
    }
    return n;
}

} // namespace tespr::testing
