// The editor's state, shared by the files that implement its operations.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <qpdf/QPDF.hh>
#include <qpdf/QPDFPageObjectHelper.hh>

#include "platform/pdfkit/PdfKit.h"

namespace tespr::pdf {

struct PdfDocument::Impl {
    std::shared_ptr<QPDF> pdf;
    // Documents whose pages were copied in: qpdf reads their streams only when this one is written.
    std::vector<std::shared_ptr<const void>> sources;
    std::optional<Encryption> encryption;
    std::string minVersion;
    bool compressStreams = false;
    AnnotationStyle style;

    std::vector<QPDFPageObjectHelper> pages() const;
    // qpdf's own cached page list: no copy, so a document of many pages is not walked per call.
    const std::vector<QPDFObjectHandle>& pageObjects() const;
    // The page object of a page number, or an error Status when it is outside the document.
    Status page(int number, QPDFPageObjectHelper& out) const;
    // An explicit destination array; throws detail::PageRangeError for a page outside the document.
    QPDFObjectHandle destination(const Destination& d) const;
    // Adds a form XObject to the page's resources and draws it over or under the page's content, fitted
    // into rect.
    void placeForm(QPDFPageObjectHelper& page, QPDFObjectHandle form, QPDFObjectHandle::Rectangle rect,
                   Layer layer);
};

} // namespace tespr::pdf
