// Whole-file operations built on the editor: joining files and cutting one into several.
#include "platform/pdfkit/PdfKit.h"

namespace tespr::pdf {

// Joins several files into one, or cuts one into parts, by driving PdfDocument and passing on the
// first Status that fails. A join saves its target only after each source has been read, so a bad
// source leaves the target as it was.
Status mergeFiles(const std::vector<MergeSource>& sources, const std::filesystem::path& target)
{
    if (sources.empty())
        return Status::fail(Error::InvalidArgument, "no files to join");
    PdfDocument out;
    if (Status s = out.create(); !s.ok())
        return s;
    for (const auto& src : sources) {
        PdfDocument in;
        if (Status s = in.open(src.file, src.password); !s.ok())
            return s;
        // A source without pages is skipped, not refused; the join fails below only if nothing was
        // gathered from the whole list.
        if (in.pageCount() == 0)
            continue;
        if (Status s = out.insertPages(in, -1, 1, -1); !s.ok())
            return s;
    }
    if (out.pageCount() == 0)
        return Status::fail(Error::InvalidArgument, "the files to join have no pages");
    return out.save(target);
}

Status splitFile(const std::filesystem::path& input, const std::optional<std::string>& password,
                 const std::vector<SplitPart>& parts)
{
    PdfDocument in;
    if (Status s = in.open(input, password); !s.ok())
        return s;
    const int count = in.pageCount();
    // Check every range first, so that a bad one writes no file at all.
    for (const auto& part : parts)
        if (part.pages.first < 1 || part.pages.last < part.pages.first || part.pages.last > count)
            return Status::fail(Error::PageRange, "pages " + std::to_string(part.pages.first) + " to " +
                                                      std::to_string(part.pages.last) + " are not in " +
                                                      input.string() + " (" + std::to_string(count) + " pages)");
    // Parts are written in order and the first failure stops the work, so parts written before it
    // stay on disk.
    for (const auto& part : parts)
        if (Status s = writePages(in, part.pages.first, part.pages.last, part.target, std::nullopt); !s.ok())
            return s;
    return {};
}

std::vector<SplitPart> perPage(int pageCount, const std::function<std::filesystem::path(int)>& name)
{
    std::vector<SplitPart> parts;
    // Page numbers start at 1: a count of 3 gives the ranges 1-1, 2-2 and 3-3, and a count of 0
    // gives an empty list.
    for (int p = 1; p <= pageCount; ++p)
        parts.push_back({{p, p}, name(p)});
    return parts;
}

} // namespace tespr::pdf
