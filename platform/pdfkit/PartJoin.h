// One PDF file made of the runs of pages that cairo wrote apart, joined as they come.
#pragma once

#include <cstddef>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/pdfkit/PdfKit.h"

namespace tespr::pdf {

// Lays the pages of files that cairo wrote (a flat page tree, a cross-reference table) end to end: each
// part's objects are copied with their numbers moved on and their streams untouched, with no document
// model built and written out again, so that joining a long report's parts costs little more than
// copying their bytes. A part of any other shape is refused; the caller then joins through PdfDocument.
// What is joined goes out to an unnamed temporary file as it grows, so a long job is not held in memory.
class PartJoin {
public:
    // Appends the part's pages after those before; false, having appended nothing, for a part it cannot
    // read.
    bool append(std::string_view part);
    std::size_t pages() const { return kids_.size(); }
    // Writes the joined file to `target` (atomically); fails when nothing was appended.
    Status save(const std::filesystem::path& target);

private:
    // Moves what is joined so far out of memory once it passes a few megabytes.
    bool spill();

    std::string out_;                          // the objects joined and not yet spilled
    std::unique_ptr<std::FILE, int (*)(std::FILE*)> spilled_{nullptr, &std::fclose};   // an unnamed file
    std::size_t spilledBytes_ = 0;
    bool spillFailed_ = false;
    std::vector<std::size_t> offsets_;  // by object number, from 1 (1 and 2 are the catalogue and page tree)
    std::vector<long> kids_;
    long info_ = 0;
    std::string version_ = "1.0";
};

} // namespace tespr::pdf
