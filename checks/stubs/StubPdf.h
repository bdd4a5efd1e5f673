// The stub e-mail mode's PDF, made from the page files of its own run.
#pragma once

#include <string>
#include <vector>

namespace tespr {

class Session;

// Writes the page files into the PDF PDFFILENAME names and removes them. Every page or no PDF: the vouchers
// cut from it find each employee's stubs by page number, so a page left out would hand one employee the
// next one's stubs. A page that cannot be read or a PDF that cannot be written is told to the clerk.
void writeStubPdf(Session& s, const std::vector<std::string>& pageFiles);

} // namespace tespr
