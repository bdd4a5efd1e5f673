// Creation: pages drawn with cairo into one PDF held in memory, then written through qpdf, which sets the
// document information and the compression.
#include "platform/pdfkit/PdfKit.h"

#include <cairo-pdf.h>
#include <cairo.h>

#include <qpdf/QPDF.hh>
#include <qpdf/QPDFObjectHandle.hh>
#include <qpdf/QPDFPageDocumentHelper.hh>
#include <qpdf/QPDFWriter.hh>

#include "platform/pdfkit/Detail.h"

namespace tespr::pdf {

// Named, not anonymous: PageDocument::Impl, a type with linkage, holds a Surface.
namespace detail {
// Draws pages with cairo onto a single PDF surface whose output is appended to a string, then has
// qpdf reread that string, set the metadata and write the target. A drawing callback and a PNG
// image both go through addDrawn, which creates the surface for the first page and resizes it for
// later ones. A page whose drawing fails still takes a place in cairo's output, so a flag is kept
// per page and write removes the flagged ones. write finishes and releases the surface before the
// bytes are read, so it has to follow the last page.
struct SurfaceDeleter {
    void operator()(cairo_surface_t* s) const { cairo_surface_destroy(s); }
};
} // namespace detail

namespace {

using detail::SurfaceDeleter;
struct ContextDeleter {
    void operator()(cairo_t* c) const { cairo_destroy(c); }
};
using Surface = std::unique_ptr<cairo_surface_t, SurfaceDeleter>;
using Context = std::unique_ptr<cairo_t, ContextDeleter>;

// The tests are written so that NaN fails them as well. A page of 595 by 842 points passes; one of
// 0.5 by 842 is refused.
bool validSize(double w, double h)
{
    // The PDF format limits a page side to 14400 points.
    return w >= 1 && h >= 1 && w <= 14400 && h <= 14400;
}

} // namespace

struct PageDocument::Impl {
    CreateOptions options;
    // cairo appends here through the address given when the surface is created, so the string must
    // not move while the surface lives. Moving a PageDocument hands over the pointer to Impl and
    // leaves this string where it is.
    std::string bytes;
    // Declared after bytes, so it is destroyed first: destroying an unfinished surface can still
    // write to the string.
    Surface surface;
    // Counts the pages that were drawn without error, while dropped has an entry for the failed
    // ones too. Three pages of which the second fails give pages 2 and dropped {false, true,
    // false}.
    int pages = 0;
    // Pages that failed half way are already in cairo's output; they are dropped when the file is written.
    std::vector<bool> dropped;

    // Pages are drawn straight onto the PDF surface, so that whatever cairo offers a page (link and
    // destination tags included) reaches the file.
    Status addDrawn(double w, double h, const std::function<Status(cairo_t*)>& draw)
    {
        if (!validSize(w, h))
            return Status::fail(Error::InvalidArgument, "page size out of range");
        if (!surface)
            surface.reset(cairo_pdf_surface_create_for_stream(detail::appendToString, &bytes, w, h));
        else
            cairo_pdf_surface_set_size(surface.get(), w, h);
        // cairo reports a failed creation through an error surface rather than a null pointer, so
        // this one check covers both creating and resizing.
        if (cairo_surface_status(surface.get()) != CAIRO_STATUS_SUCCESS)
            return Status::fail(Error::Render, std::string("PDF output failed: ") +
                                                   cairo_status_to_string(cairo_surface_status(surface.get())));
        Status result;
        {
            Context cr(cairo_create(surface.get()));
            result = draw(cr.get());
            // A cairo context keeps its first error and ignores later drawing, so one look after
            // the callback catches a failure in any of its steps. An error the callback itself
            // returned is kept in preference.
            if (result.ok() && cairo_status(cr.get()) != CAIRO_STATUS_SUCCESS)
                result = Status::fail(Error::Render, std::string("page drawing failed: ") +
                                                         cairo_status_to_string(cairo_status(cr.get())));
        }
        // A fresh context ends the page even when the drawing one is in an error state.
        Context end(cairo_create(surface.get()));
        cairo_show_page(end.get());
        dropped.push_back(!result.ok());
        if (result.ok())
            ++pages;
        return result;
    }
};

PageDocument::PageDocument(CreateOptions options) : impl_(std::make_unique<Impl>())
{
    impl_->options = std::move(options);
}
PageDocument::~PageDocument() = default;
PageDocument::PageDocument(PageDocument&&) noexcept = default;
PageDocument& PageDocument::operator=(PageDocument&&) noexcept = default;

int PageDocument::pageCount() const { return impl_->pages; }

Status PageDocument::enableLinkAnalyzer(bool on)
{
    if (on)
        return Status::fail(Error::Unsupported, "finding links in page text is not offered; pages tag their links");
    return {};
}

// Exceptions are turned into a status inside the callback, so addDrawn still ends the page and
// records it as dropped. An empty draw function gives a blank page.
Status PageDocument::addPage(double widthPt, double heightPt, const DrawPage& draw)
{
    return impl_->addDrawn(widthPt, heightPt, [&](cairo_t* cr) -> Status {
        try {
            if (draw)
                draw(cr);
        } catch (const std::exception& e) {
            return Status::fail(Error::Render, std::string("page drawing failed: ") + e.what());
        }
        return {};
    });
}

Status PageDocument::addImagePage(const std::filesystem::path& png, double widthPt, double heightPt)
{
    std::error_code ec;
    if (!std::filesystem::is_regular_file(png, ec))
        return Status::fail(Error::FileNotFound, "no image file " + png.string());
    Surface image(cairo_image_surface_create_from_png(png.c_str()));
    if (cairo_surface_status(image.get()) != CAIRO_STATUS_SUCCESS)
        return Status::fail(Error::Corrupt, "not a readable PNG image: " + png.string());
    const int iw = cairo_image_surface_get_width(image.get());
    const int ih = cairo_image_surface_get_height(image.get());
    if (iw <= 0 || ih <= 0)
        return Status::fail(Error::Corrupt, "empty image: " + png.string());
    return impl_->addDrawn(widthPt, heightPt, [&](cairo_t* cr) -> Status {
        // The axes are scaled separately so that the image fills the page, whatever its
        // proportions. An image of 1200 by 600 pixels on a page of 600 by 600 points is scaled by
        // 0.5 across and 1 down.
        cairo_scale(cr, widthPt / iw, heightPt / ih);
        cairo_set_source_surface(cr, image.get(), 0, 0);
        cairo_paint(cr);
        return {};
    });
}

Status PageDocument::write(const std::filesystem::path& target)
{
    if (impl_->pages == 0)
        return Status::fail(Error::InvalidArgument, "the document has no pages");
    if (!impl_->surface)
        return Status::fail(Error::InvalidArgument, "the document was already written");
    // Finishing makes cairo put out the rest of the file, its cross-reference table included;
    // without it the bytes would not be a complete PDF. The status is read before the surface is
    // released.
    cairo_surface_finish(impl_->surface.get());
    const cairo_status_t st = cairo_surface_status(impl_->surface.get());
    impl_->surface.reset();
    if (st != CAIRO_STATUS_SUCCESS)
        return Status::fail(Error::Render, std::string("PDF output failed: ") + cairo_status_to_string(st));

    std::shared_ptr<QPDF> pdf;
    if (Status s = detail::guarded("reading the drawn pages",
                                   [&] { pdf = detail::openMemory("pages", std::move(impl_->bytes)); });
        !s.ok())
        return s;
    const DocumentInfo& di = impl_->options.info;
    return detail::writeAtomically(target, [&](const std::string& temp) {
        QPDFObjectHandle trailer = pdf->getTrailer();
        QPDFObjectHandle info = QPDFObjectHandle::newDictionary();
        // The information dictionary is built afresh: of cairo's entries the creation date alone
        // is carried over, and an empty option leaves its key out.
        QPDFObjectHandle old = trailer.getKey("/Info");
        if (old.isDictionary() && old.hasKey("/CreationDate"))
            info.replaceKey("/CreationDate", old.getKey("/CreationDate"));
        const std::pair<const char*, const std::string*> items[] = {
            {"/Title", &di.title},     {"/Author", &di.author},   {"/Subject", &di.subject},
            {"/Keywords", &di.keywords}, {"/Creator", &di.creator}, {"/Producer", &di.producer}};
        for (auto [key, value] : items)
            if (!value->empty())
                info.replaceKey(key, QPDFObjectHandle::newUnicodeString(*value));
        trailer.replaceKey("/Info", pdf->makeIndirectObject(info));

        QPDFPageDocumentHelper helper(*pdf);
        auto all = helper.getAllPages();
        // The list was taken before any removal, so index i keeps matching dropped[i] while pages
        // go.
        for (std::size_t i = 0; i < all.size() && i < impl_->dropped.size(); ++i)
            if (impl_->dropped[i])
                helper.removePage(all[i]);

        QPDFWriter w(*pdf, temp.c_str());
        if (impl_->options.compress) {
            w.setObjectStreamMode(qpdf_o_generate);
        } else {
            // Both settings are needed for plain streams: this one stops qpdf from deflating, the
            // next has it undo general filters such as Flate and leave image codecs such as JPEG
            // alone.
            w.setCompressStreams(false);
            w.setDecodeLevel(qpdf_dl_generalized);
        }
        w.write();
    });
}

} // namespace tespr::pdf
