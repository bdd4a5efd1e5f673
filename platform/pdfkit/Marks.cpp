// Watermarks and the pages of another document laid over or under a document's pages. A watermark is
// drawn with cairo on a page of the target page's size, and that page goes onto the target as a form.
#include "platform/pdfkit/PdfKit.h"

#include <cairo-pdf.h>
#include <cairo.h>
#include <cmath>
#include <map>
#include <sstream>

#include <qpdf/QPDFPageDocumentHelper.hh>

#include "platform/pdfkit/Detail.h"
#include "platform/pdfkit/DocumentImpl.h"

namespace tespr::pdf {

namespace {

// The centre of a box of bw x bh on a page of w x h (cairo coordinates, y down).
std::pair<double, double> centre(Align a, double w, double h, double bw, double bh, double dx, double dy)
{
    // The box is centred unless the alignment names an edge, and each switch settles one axis. A
    // 100 x 50 box at TopRight of a 600 x 800 page has its centre at (550, 25).
    double x = w / 2, y = h / 2;
    switch (a) {
    case Align::TopLeft: case Align::Left: case Align::BottomLeft: x = bw / 2; break;
    case Align::TopRight: case Align::Right: case Align::BottomRight: x = w - bw / 2; break;
    default: break;
    }
    switch (a) {
    case Align::TopLeft: case Align::Top: case Align::TopRight: y = bh / 2; break;
    case Align::BottomLeft: case Align::Bottom: case Align::BottomRight: y = h - bh / 2; break;
    default: break;
    }
    // A positive dy moves the box up the page, which is a smaller y here.
    return {x + dx, y - dy};
}

// Width and height of the box around a w x h box turned by angle degrees.
std::pair<double, double> turned(double w, double h, double angle)
{
    // Absolute values keep the box positive in any quadrant: 100 x 50 turned by 90 degrees gives
    // 50 x 100.
    const double r = angle * M_PI / 180, c = std::abs(std::cos(r)), s = std::abs(std::sin(r));
    return {w * c + h * s, w * s + h * c};
}

// A font name split into the three things cairo selects a font by.
struct FontFace {
    std::string family;
    cairo_font_slant_t slant = CAIRO_FONT_SLANT_NORMAL;
    cairo_font_weight_t weight = CAIRO_FONT_WEIGHT_NORMAL;
};

// Style words are taken off the end only, until another word is met. "Times New Roman Bold Italic"
// becomes the family "Times New Roman", bold and italic; a "Bold" followed by a family word stays
// in the family.
FontFace faceOf(const std::string& name)
{
    std::istringstream in(name);
    std::vector<std::string> words;
    for (std::string w; in >> w;)
        words.push_back(w);
    FontFace f;
    while (!words.empty()) {
        if (words.back() == "Bold")
            f.weight = CAIRO_FONT_WEIGHT_BOLD;
        else if (words.back() == "Italic" || words.back() == "Oblique")
            f.slant = CAIRO_FONT_SLANT_ITALIC;
        else
            break;
        words.pop_back();
    }
    for (auto& w : words)
        f.family += (f.family.empty() ? "" : " ") + w;
    // An empty name, or one made of style words alone, falls back to Arial.
    if (f.family.empty())
        f.family = "Arial";
    return f;
}

using Painter = std::function<void(cairo_t*, double w, double h)>;

// One page of w x h holding the mark, as a PDF in memory.
std::string renderMark(double w, double h, int opacity, const Painter& paint)
{
    // cairo writes into this string through appendToString until the surface is finished, so it
    // must outlive the surface.
    std::string bytes;
    cairo_surface_t* s = cairo_pdf_surface_create_for_stream(detail::appendToString, &bytes, w, h);
    cairo_t* cr = cairo_create(s);
    // The mark is painted into a group and the opacity applied once to the whole, so a fill and
    // the stroke overlapping it do not show through each other. Popping the group also restores
    // the state the painter changed, such as its rotation.
    cairo_push_group(cr);
    paint(cr, w, h);
    cairo_pop_group_to_source(cr);
    cairo_paint_with_alpha(cr, opacity / 100.0);
    cairo_show_page(cr);
    const cairo_status_t st = cairo_status(cr);
    cairo_destroy(cr);
    // Finishing writes out the rest of the PDF and can itself fail, so the surface's status is
    // read after it. The context's status had to be read before the context was destroyed.
    cairo_surface_finish(s);
    const cairo_status_t sst = cairo_surface_status(s);
    cairo_surface_destroy(s);
    // Thrown rather than returned, since this runs inside applyMark's guarded call, which makes a
    // Status of it.
    if (st != CAIRO_STATUS_SUCCESS || sst != CAIRO_STATUS_SUCCESS)
        throw std::runtime_error(std::string("drawing the watermark failed: ") +
                                 cairo_status_to_string(st != CAIRO_STATUS_SUCCESS ? st : sst));
    return bytes;
}

Status checkPlacement(const MarkPlacement& place, int pageCount, std::vector<bool>& chosen)
{
    if (place.opacity < 0 || place.opacity > 100)
        return Status::fail(Error::InvalidArgument, "opacity is a percentage from 0 to 100");
    // No ranges means every page. Otherwise the ranges switch on their pages, and may overlap: the
    // range 2-3 of a 5-page document sets entries 1 and 2, since entry 0 is page 1.
    chosen.assign(pageCount, place.pages.empty());
    for (const PageRange& r : place.pages) {
        if (r.first < 1 || r.last < r.first || r.last > pageCount)
            return Status::fail(Error::PageRange, "pages " + std::to_string(r.first) + " to " + std::to_string(r.last) +
                                                      " are not in the document (" + std::to_string(pageCount) +
                                                      " pages)");
        for (int p = r.first; p <= r.last; ++p)
            chosen[p - 1] = true;
    }
    return {};
}

} // namespace

void PdfDocument::Impl::placeForm(QPDFPageObjectHelper& page, QPDFObjectHandle form,
                                  QPDFObjectHandle::Rectangle rect, Layer layer)
{
    // With true, qpdf gives the page its own shallow copy of resources that are shared or
    // inherited, so replacing a key in them leaves other pages' dictionaries alone.
    QPDFObjectHandle resources = page.getAttribute("/Resources", true);
    if (!resources.isDictionary()) {
        resources = QPDFObjectHandle::newDictionary();
        page.getObjectHandle().replaceKey("/Resources", resources);
    }
    if (!resources.getKey("/XObject").isDictionary())
        resources.replaceKey("/XObject", QPDFObjectHandle::newDictionary());
    int suffix = 1;
    // A fresh name is needed because the page may already hold forms, also from an earlier mark.
    // The suffix is a variable as qpdf takes it by reference.
    const std::string name = resources.getUniqueResourceName("/Mk", suffix);
    resources.getKey("/XObject").replaceKey(name, form);
    // The flags make qpdf undo the page's own rotation and scaling, and let it shrink the form to
    // fit but not enlarge it. The call only returns drawing operators; nothing shows until they
    // are added to the contents.
    const std::string content = page.placeFormXObject(form, name, rect, true, true, false);
    if (layer == Layer::Under) {
        // Added as the first content, so the page's own drawing covers it.
        page.addPageContents(QPDFObjectHandle::newStream(pdf.get(), "q\n" + content + "Q\n"), true);
    } else {
        // The page's own content may leave the graphics state changed; fence it in first.
        page.addPageContents(QPDFObjectHandle::newStream(pdf.get(), "q\n"), true);
        // The leading Q closes the q put before the page's content, so the form is drawn in the
        // page's starting state. The line break ahead of it keeps the Q apart from the last
        // operator of the page.
        page.addPageContents(QPDFObjectHandle::newStream(pdf.get(), "\nQ\nq\n" + content + "Q\n"), false);
    }
}

namespace {

Status applyMark(PdfDocument::Impl& doc, const MarkPlacement& place, const Painter& paint)
{
    return detail::guarded("placing the watermark", [&] {
        auto pages = doc.pages();
        std::vector<bool> chosen;
        if (Status s = checkPlacement(place, int(pages.size()), chosen); !s.ok())
            throw std::invalid_argument(s.message);
        // The mark is drawn once per distinct page size and its form shared: 100 pages of one size
        // and 2 of another call the painter twice. A painter must therefore give a full drawing on
        // each call.
        std::map<std::pair<double, double>, QPDFObjectHandle> forms;
        for (std::size_t i = 0; i < pages.size(); ++i) {
            if (!chosen[i])
                continue;
            auto box = pages[i].getMediaBox().getArrayAsRectangle();
            // The size is taken from the corners because a media box need not start at 0,0; the
            // whole box is passed to placeForm, which puts the form where the page really lies.
            const double w = box.urx - box.llx, h = box.ury - box.lly;
            auto& form = forms[{w, h}];
            if (!form.isInitialized()) {
                auto mark = detail::openMemory("mark", renderMark(w, h, place.opacity, paint));
                auto markPage = QPDFPageDocumentHelper(*mark).getAllPages().at(0);
                form = doc.pdf->copyForeignObject(markPage.getFormXObjectForPage());
                // The form's stream data still comes from the mark's document, which has to stay
                // alive until this one is written.
                doc.sources.push_back(mark);
            }
            doc.placeForm(pages[i], form, box, place.layer);
        }
    });
}

} // namespace

Status PdfDocument::addTextWatermark(const TextWatermark& mark)
{
    if (!impl_->pdf)
        return Status::fail(Error::NoDocument, "no document is open");
    // Written as a negated comparison so that a font size that is not a number is refused as well.
    if (mark.text.empty() || !(mark.fontSize > 0) || mark.lineWidth < 0)
        return Status::fail(Error::InvalidArgument, "a text watermark needs a text and a font size above 0");
    std::vector<bool> chosen;
    // Checked ahead of applyMark, whose guarded call would report the same failure as Corrupt and
    // lose its own error code.
    if (Status s = checkPlacement(mark.place, pageCount(), chosen); !s.ok())
        return s;
    const FontFace face = faceOf(mark.fontName);
    return applyMark(*impl_, mark.place, [&](cairo_t* cr, double w, double h) {
        cairo_select_font_face(cr, face.family.c_str(), face.slant, face.weight);
        cairo_set_font_size(cr, mark.fontSize);
        cairo_text_extents_t ext;
        cairo_text_extents(cr, mark.text.c_str(), &ext);
        // Alignment uses the box around the turned text, so a slanted mark in a corner still keeps
        // its ink on the page when no offset is given.
        auto [bw, bh] = turned(ext.width, ext.height, mark.place.angle);
        auto [cx, cy] = centre(mark.place.align, w, h, bw, bh, mark.place.hOffset, mark.place.vOffset);
        cairo_translate(cr, cx, cy);
        // cairo's y axis points down and its positive angles turn clockwise; the minus sign makes
        // a positive angle turn the text anticlockwise.
        cairo_rotate(cr, -mark.place.angle * M_PI / 180);
        // Text starts at its origin, not at the edge of its ink. With a width of 100 and an x
        // bearing of 2 it starts at -52, so the ink runs from -50 to 50 around the centre.
        cairo_move_to(cr, -ext.width / 2 - ext.x_bearing, -ext.height / 2 - ext.y_bearing);
        const auto fill = detail::rgb(mark.fillColor), stroke = detail::rgb(mark.strokeColor);
        if (mark.mode == TextMode::Fill) {
            cairo_set_source_rgb(cr, fill.r, fill.g, fill.b);
            cairo_show_text(cr, mark.text.c_str());
            return;
        }
        cairo_text_path(cr, mark.text.c_str());
        if (mark.mode == TextMode::FillStroke) {
            cairo_set_source_rgb(cr, fill.r, fill.g, fill.b);
            // The path is kept for the stroke below, which is drawn over the fill.
            cairo_fill_preserve(cr);
        }
        cairo_set_source_rgb(cr, stroke.r, stroke.g, stroke.b);
        cairo_set_line_width(cr, mark.lineWidth);
        cairo_stroke(cr);
    });
}

Status PdfDocument::addImageWatermark(const ImageWatermark& mark)
{
    if (!impl_->pdf)
        return Status::fail(Error::NoDocument, "no document is open");
    if (mark.imagePage != 1)
        return Status::fail(Error::PageRange, "an image file holds one image");
    if (mark.width < 0 || mark.height < 0)
        return Status::fail(Error::InvalidArgument, "negative watermark size");
    std::vector<bool> chosen;
    if (Status s = checkPlacement(mark.place, pageCount(), chosen); !s.ok())
        return s;
    std::error_code ec;
    if (!std::filesystem::is_regular_file(mark.image, ec))
        return Status::fail(Error::FileNotFound, "no image file " + mark.image.string());
    // cairo reports an unreadable file through the surface's status, not a null pointer. The
    // surface lives until this method returns, which covers the painter's calls inside applyMark.
    std::unique_ptr<cairo_surface_t, void (*)(cairo_surface_t*)> image(
        cairo_image_surface_create_from_png(mark.image.c_str()), cairo_surface_destroy);
    if (cairo_surface_status(image.get()) != CAIRO_STATUS_SUCCESS)
        return Status::fail(Error::Corrupt, "not a readable PNG image: " + mark.image.string());
    const double iw = cairo_image_surface_get_width(image.get()), ih = cairo_image_surface_get_height(image.get());
    // A width or height of 0 means not given. For a 200 x 100 image with width 100 and no height,
    // sx is 0.5 and sy 1; keepAspect then makes both 0.5. With both given the smaller scale wins,
    // so the image fits inside the size asked for.
    double sx = mark.width > 0 ? mark.width / iw : 1, sy = mark.height > 0 ? mark.height / ih : 1;
    if (mark.keepAspect) {
        const double s = mark.width > 0 && mark.height > 0 ? std::min(sx, sy) : mark.width > 0 ? sx : sy;
        sx = sy = s;
    }
    return applyMark(*impl_, mark.place, [&](cairo_t* cr, double w, double h) {
        auto [bw, bh] = turned(iw * sx, ih * sy, mark.place.angle);
        auto [cx, cy] = centre(mark.place.align, w, h, bw, bh, mark.place.hOffset, mark.place.vOffset);
        cairo_translate(cr, cx, cy);
        cairo_rotate(cr, -mark.place.angle * M_PI / 180);
        cairo_scale(cr, sx, sy);
        // Scaling is already in force, so the offset is in the image's own pixels and puts its
        // middle on the point of rotation.
        cairo_set_source_surface(cr, image.get(), -iw / 2, -ih / 2);
        cairo_paint(cr);
    });
}

Status PdfDocument::placeContents(const PdfDocument& source, const std::vector<ContentPlacement>& placements,
                                  Layer layer)
{
    if (!impl_->pdf || !source.impl_->pdf)
        return Status::fail(Error::NoDocument, "no document is open");
    const int n = pageCount(), m = source.pageCount();
    // Each placement is checked before the first is drawn, so a wrong page number leaves the
    // document unchanged.
    for (const auto& p : placements)
        if (p.page < 1 || p.page > n || p.sourcePage < 1 || p.sourcePage > m)
            return Status::fail(Error::PageRange, "page " + std::to_string(p.page) + " or overlay page " +
                                                      std::to_string(p.sourcePage) + " is outside its document");
    return detail::guarded("laying pages over", [&] {
        auto pages = impl_->pages();
        auto from = source.impl_->pages();
        // A source page laid on several pages is turned into a form once and shared by them.
        std::map<int, QPDFObjectHandle> forms;
        for (const auto& p : placements) {
            auto& form = forms[p.sourcePage];
            if (!form.isInitialized()) {
                QPDFObjectHandle fo = from[p.sourcePage - 1].getFormXObjectForPage();
                // qpdf refuses to copy an object from a document into itself, so a document laid
                // over its own pages uses the form directly.
                form = source.impl_->pdf == impl_->pdf ? fo : impl_->pdf->copyForeignObject(fo);
            }
            auto box = pages[p.page - 1].getMediaBox().getArrayAsRectangle();
            auto sbox = from[p.sourcePage - 1].getMediaBox().getArrayAsRectangle();
            const double W = box.urx - box.llx, H = box.ury - box.lly;
            // The box is no larger than the target page on either side; placeForm shrinks a larger
            // source page into it.
            const double w = std::min(W, sbox.urx - sbox.llx), h = std::min(H, sbox.ury - sbox.lly);
            auto [cx, cy] = centre(p.align, W, H, w, h, 0, 0);   // y down from the top
            // centre counts y down from the top, PDF counts it up from the bottom. A 300 x 400
            // source at TopLeft of a 600 x 800 page has its centre at (150, 200), which gives the
            // rectangle from (0, 400) to (300, 800).
            QPDFObjectHandle::Rectangle rect(box.llx + cx - w / 2, box.ury - cy - h / 2, box.llx + cx + w / 2,
                                             box.ury - cy + h / 2);
            impl_->placeForm(pages[p.page - 1], form, rect, layer);
        }
        if (source.impl_->pdf != impl_->pdf)
            impl_->sources.push_back(source.impl_->pdf);
    });
}

} // namespace tespr::pdf
