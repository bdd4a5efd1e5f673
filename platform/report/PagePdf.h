// A job's PDF from its page files, each page read as it is drawn: a long job's pages are never all in
// memory at once. Kept apart from Report.h so that its few users alone depend on it.
#pragma once

#include <string>
#include <vector>

namespace tespr::report {

// One PDF page per page file, in order; the helpers and runs as writePdf of pages in memory. False when a
// page file cannot be read or the file cannot be written.
bool writePdf(const std::vector<std::string>& pageFiles, const std::string& path, int threads = 0);

} // namespace tespr::report
