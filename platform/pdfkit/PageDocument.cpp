// Creation: pages drawn with cairo into one PDF held in memory, then written through qpdf, which sets the
// document information and the compression.
#include "platform/pdfkit/PdfKit.h"

#include <cairo-pdf.h>
#include <cairo.h>

#include <qpdf/QPDF.hh>
#include <qpdf/QPDFObjectHandle.hh>
#include <qpdf/QPDFWriter.hh>

#include "platform/pdfkit/Detail.h"

namespace tespr::pdf {

namespace {

cairo_status_t appendToString(void* closure, const unsigned char* data, unsigned int length)
{
    static_cast<std::string*>(closure)->append(reinterpret_cast<const char*>(data), length);
    return CAIRO_STATUS_SUCCESS;
}

struct SurfaceDeleter {
    void operator()(cairo_surface_t* s) const { cairo_surface_destroy(s); }
};
struct ContextDeleter {
    void operator()(cairo_t* c) const { cairo_destroy(c); }
};
using Surface = std::unique_ptr<cairo_surface_t, SurfaceDeleter>;
using Context = std::unique_ptr<cairo_t, ContextDeleter>;

bool validSize(double w, double h)
{
    // The PDF format limits a page side to 14400 points.
    return w >= 1 && h >= 1 && w <= 14400 && h <= 14400;
}

} // namespace

struct PageDocument::Impl {
    CreateOptions options;
    std::string bytes;
    Surface surface;
    int pages = 0;

    // Pages are first drawn into a recording, so that a page that fails to draw leaves no trace.
    Status addRecorded(double w, double h, const std::function<Status(cairo_t*)>& draw)
    {
        if (!validSize(w, h))
            return Status::fail(Error::InvalidArgument, "page size out of range");
        cairo_rectangle_t extents{0, 0, w, h};
        Surface rec(cairo_recording_surface_create(CAIRO_CONTENT_COLOR_ALPHA, &extents));
        {
            Context cr(cairo_create(rec.get()));
            if (Status s = draw(cr.get()); !s.ok())
                return s;
            if (cairo_status(cr.get()) != CAIRO_STATUS_SUCCESS)
                return Status::fail(Error::Render, std::string("page drawing failed: ") +
                                                       cairo_status_to_string(cairo_status(cr.get())));
        }
        if (!surface) {
            surface.reset(cairo_pdf_surface_create_for_stream(appendToString, &bytes, w, h));
        } else {
            cairo_pdf_surface_set_size(surface.get(), w, h);
        }
        Context cr(cairo_create(surface.get()));
        cairo_set_source_surface(cr.get(), rec.get(), 0, 0);
        cairo_paint(cr.get());
        cairo_show_page(cr.get());
        if (cairo_status(cr.get()) != CAIRO_STATUS_SUCCESS)
            return Status::fail(Error::Render, std::string("page output failed: ") +
                                                   cairo_status_to_string(cairo_status(cr.get())));
        ++pages;
        return {};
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

Status PageDocument::addPage(double widthPt, double heightPt, const DrawPage& draw)
{
    return impl_->addRecorded(widthPt, heightPt, [&](cairo_t* cr) -> Status {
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
    return impl_->addRecorded(widthPt, heightPt, [&](cairo_t* cr) -> Status {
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

        QPDFWriter w(*pdf, temp.c_str());
        if (impl_->options.compress) {
            w.setObjectStreamMode(qpdf_o_generate);
        } else {
            w.setCompressStreams(false);
            w.setDecodeLevel(qpdf_dl_generalized);
        }
        w.write();
    });
}

} // namespace tespr::pdf
