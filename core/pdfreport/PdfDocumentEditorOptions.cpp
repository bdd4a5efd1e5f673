// The editor's finishing operations: outline, watermarks, annotations, overlay and signatures.
#include "core/pdfreport/PdfReport.h"

namespace tespr {

namespace {
// Unknown codes fall back to the centre instead of failing.
pdf::Align alignOf(int code)
{
    return code >= 0 && code <= int(pdf::Align::BottomRight) ? pdf::Align(code) : pdf::Align::Center;
}

pdf::MarkPlacement placementOf(const PdfWatermark& wm, int pages)
{
    pdf::MarkPlacement p;
    // Only single-page placement names a page; every other placement covers the document.
    if (wm.PLACETYPE == 5) {
        // With 12 pages, PAGENO -1 gives the range 12 to 12. For other placements the page list
        // stays empty.
        const int page = wm.PAGENO == -1 ? pages : wm.PAGENO;
        p.pages.push_back({page, page});
    }
    p.layer = wm.ORDERTYPE == 1 ? pdf::Layer::Under : pdf::Layer::Over;
    p.align = alignOf(wm.ALIGN);
    p.hOffset = wm.HOFFSET;
    p.vOffset = wm.VOFFSET;
    p.angle = wm.ANGLE;
    p.opacity = wm.OPACITY;
    return p;
}
} // namespace

int PdfDocumentEditor::ApplyBookmarks(const PdfBookmarkList& list)
{
    if (!doc_)
        return fail("no document");
    // An empty list is a success here, although PdfBookmarkList::Apply answers -1 for one before
    // it gets this far. Entries without a page are left out by tree(), so the outline can have
    // fewer entries than Count() says.
    if (list.Count() == 0)
        return 0;
    return done(doc_->setBookmarks(list.tree()));
}

int PdfDocumentEditor::SetAnnotationStyle(double opacity, std::uint32_t color, std::uint32_t flags,
                                          double borderWidth, int borderType, int dashCount, int dashArray)
{
    if (!doc_)
        return fail("no document");
    pdf::AnnotationStyle st;
    st.opacity = opacity;
    st.color = color;
    st.flags = flags;
    st.borderWidth = borderWidth;
    // An unknown border code is drawn as a solid border, not reported.
    st.border = borderType >= 0 && borderType <= int(pdf::BorderStyle::Underline) ? pdf::BorderStyle(borderType)
                                                                                   : pdf::BorderStyle::Solid;
    // The single dash length is repeated: a count of 3 with length 4 gives 4, 4, 4. At most 8
    // dashes are stored, and a count of 0 or less leaves the kit's default.
    if (dashCount > 0)
        st.dashes.assign(std::size_t(std::min(dashCount, 8)), dashArray);
    return done(doc_->setAnnotationStyle(st));
}

int PdfDocumentEditor::AddTextWatermark(const PdfWatermark& wm)
{
    if (!doc_)
        return fail("no document");
    pdf::TextWatermark m;
    m.text = wm.NAMETEXT;
    m.fontName = watermarkFontName(wm.FONTNAME);
    // A size of 0 or less falls back to 48.
    m.fontSize = wm.FONTSIZE > 0 ? wm.FONTSIZE : 48;
    // Codes other than 1 and 2 fill the letters.
    m.mode = wm.TEXTMODE == 1 ? pdf::TextMode::Stroke : wm.TEXTMODE == 2 ? pdf::TextMode::FillStroke : pdf::TextMode::Fill;
    m.lineWidth = wm.LINEWIDTH;
    m.fillColor = wm.COLOR;
    m.strokeColor = 0;
    // The page count is read at this moment to resolve a watermark meant for the last page, so
    // pages should be inserted before watermarks are added.
    m.place = placementOf(wm, doc_->pageCount());
    return done(doc_->addTextWatermark(m));
}

int PdfDocumentEditor::AddImageWatermark(const PdfWatermark& wm)
{
    if (!doc_)
        return fail("no document");
    pdf::ImageWatermark m;
    // For an image the same field holds a file name, so it has to go through the path layer.
    m.image = localPath(wm.NAMETEXT);
    m.imagePage = wm.IMAGEPAGE;
    m.width = wm.IMAGEWIDTH;
    m.height = wm.IMAGEHEIGHT;
    m.keepAspect = wm.KEEPASPECT;
    m.place = placementOf(wm, doc_->pageCount());
    return done(doc_->addImageWatermark(m));
}

int PdfDocumentEditor::AddTextAnnotation(int page, const pdf::Rect& r, const std::string& title,
                                         const std::string& text, int icon)
{
    if (!doc_)
        return fail("no document");
    // An icon code outside the kit's range becomes a note.
    auto ic = icon >= 0 && icon <= int(pdf::TextIcon::Insert) ? pdf::TextIcon(icon) : pdf::TextIcon::Note;
    return done(doc_->addTextAnnotation(page, r, title, text, ic));
}

int PdfDocumentEditor::AddLink(int page, const pdf::Rect& r, const std::string& url)
{
    if (!doc_)
        return fail("no document");
    return done(doc_->addLink(page, r, url));
}

int PdfDocumentEditor::AddGotoAction(int page, const pdf::Rect& r, int destPage, int mode, double v1, double v2,
                                     double v3, double v4)
{
    if (!doc_)
        return fail("no document");
    pdf::Destination d;
    d.page = destPage;
    d.fit = mode >= 0 && mode <= int(pdf::Fit::BoundsHeight) ? pdf::Fit(mode) : pdf::Fit::Page;
    // The order is left, top, right, bottom, unlike PdfBookmarkList::Reset, which takes right
    // before top.
    d.left = v1, d.top = v2, d.right = v3, d.bottom = v4;
    return done(doc_->addGotoLink(page, r, d));
}

int PdfDocumentEditor::AddLineAnnotation(int page, const pdf::Rect& r, const std::string& title,
                                         const std::string& text, double startX, double startY, double endX,
                                         double endY)
{
    if (!doc_)
        return fail("no document");
    return done(doc_->addLineAnnotation(page, r, title, text, startX, startY, endX, endY));
}

int PdfDocumentEditor::AddLaunchAction(int, const pdf::Rect&, const std::string&, const std::string&)
{
    // The refusal does not depend on an open document. In PdfAnnotationList::Apply it makes the
    // result -1, yet the other annotations are still written.
    return fail("launch actions are not written: a PDF must not start programs");
}

int PdfDocumentEditor::Add3DAnnotation(int, const pdf::Rect&, const std::string&)
{
    return fail("3D annotations are not supported");
}

int PdfDocumentEditor::SignWithCertificate()
{
    // Fails without looking at the document, so callers must treat a requested signature as not
    // made.
    return fail("signing with a certificate is not supported");
}

int PdfDocumentEditor::SignWithPfxFile(const std::string&, const std::string&)
{
    return fail("signing with a certificate file is not supported");
}

int PdfDocumentEditor::Overlay(const std::string& file, const std::string& password, int pattern, int alignment)
{
    if (!doc_)
        return fail("no document");
    // The source belongs to this call until the placement succeeds, so the early returns below
    // close it again.
    auto source = std::make_unique<pdf::PdfDocument>();
    std::optional<std::string> pw;
    // An empty password counts as none, because this method has no separate flag for an omitted
    // one.
    if (!password.empty())
        pw = password;
    if (done(source->open(localPath(file), pw)) != 0)
        return -1;
    const int pages = doc_->pageCount(), sourcePages = source->pageCount();
    if (pages < 1 || sourcePages < 1)
        return fail("the document and the overlay need a page each");
    if (pattern < 0 || pattern > 2)
        return fail("no overlay pattern " + std::to_string(pattern));
    // With at least as many overlay pages as document pages there is nothing to repeat, and the
    // patterns give the same result.
    if (sourcePages >= pages)
        pattern = 0;
    const int covered = pattern == 0 ? std::min(pages, sourcePages) : pages;
    std::vector<pdf::ContentPlacement> placements;
    for (int p = 1; p <= covered; ++p) {
        // With 5 pages and 2 overlay pages, pattern 0 covers pages 1 and 2 and leaves the rest
        // bare. Pattern 1 uses overlay pages 1, 2, 2, 2, 2 and pattern 2 uses 1, 2, 1, 2, 1.
        // Subtracting 1 before the remainder and adding it after keeps the numbers counting from
        // 1.
        const int sp = p <= sourcePages ? p : pattern == 1 ? sourcePages : (p - 1) % sourcePages + 1;
        placements.push_back({p, sp, alignOf(alignment)});
    }
    if (done(doc_->placeContents(*source, placements)) != 0)
        return -1;
    overlays_.push_back(std::move(source));   // read again when this document is saved
    return 0;
}

} // namespace tespr
