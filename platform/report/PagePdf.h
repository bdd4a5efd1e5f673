// A job's PDF from its page files, each page read as it is drawn: a long job's pages are never all in
// memory at once. Kept apart from Report.h so that its few users alone depend on it.
#pragma once

#include <atomic>
#include <functional>
#include <string>
#include <vector>

namespace tespr::report {

struct PageMetafile;

// One PDF page per page file, in order; the helpers and runs as writePdf of pages in memory. False when a
// page file cannot be read or the file cannot be written.
bool writePdf(const std::vector<std::string>& pageFiles, const std::string& path, int threads = 0);
// The same, each page drawn only once `fits` (called from several threads at once with the page's place
// in the list and the page read) answers true: false, and no file, at the first page it refuses, or once
// `stop` is set.
bool writePdf(const std::vector<std::string>& pageFiles, const std::string& path, int threads,
              const std::function<bool(std::size_t, const PageMetafile&)>& fits, const std::atomic<bool>& stop);

} // namespace tespr::report
