// Helpers shared by the kit's files; not part of what the kit offers.
#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>

#include <cairo.h>

#include "platform/pdfkit/PdfKit.h"

class QPDF;

namespace tespr::pdf::detail {

// Writes through a temporary file beside the target and renames it into place, so that a failed write
// never leaves a partial file under the target name.
Status writeAtomically(const std::filesystem::path& target,
                       const std::function<void(const std::string& tempPath)>& write);

// The same for bytes already made: a new file is written unnamed in the target's folder and then given its
// name, one change to the folder instead of a made file and a rename; a name already taken (a file
// replaced), or a file system without unnamed files, goes through writeAtomically.
Status writeBytesAtomically(const std::filesystem::path& target, std::string_view bytes);

// Thrown by the kit's own code for a page outside the document; guarded() answers it as PageRange.
struct PageRangeError : std::out_of_range {
    using std::out_of_range::out_of_range;
};

// Runs a piece of qpdf work and turns whatever it throws into a Status.
Status guarded(const char* what, const std::function<void()>& work);

// Opens a PDF held in memory (the output of cairo).
std::shared_ptr<QPDF> openMemory(const std::string& name, std::string&& data);

// Colour value 0x00BBGGRR as 0..1 components.
struct Rgb {
    double r, g, b;
};
Rgb rgb(std::uint32_t colorRef);

// A cairo write callback that appends what cairo writes to the std::string it is given.
cairo_status_t appendToString(void* closure, const unsigned char* data, unsigned int length);

} // namespace tespr::pdf::detail
