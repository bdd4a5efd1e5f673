// Annotations: notes, links to addresses and pages, lines. Each takes the style last set.
#include "platform/pdfkit/PdfKit.h"

#include <algorithm>
#include <cctype>
#include <cmath>

#include "platform/pdfkit/Detail.h"
#include "platform/pdfkit/DocumentImpl.h"

namespace tespr::pdf {

namespace {

// Three decimals at most are written, so 0.12345 becomes 0.123.
QPDFObjectHandle real(double v) { return QPDFObjectHandle::newReal(v, 3); }

QPDFObjectHandle rectArray(const Rect& r)
{
    // Corners may come in any order; the smaller coordinates go first. Left 100, top 700, right
    // 200, bottom 650 gives [100 650 200 700].
    return QPDFObjectHandle::newArray({real(std::min(r.left, r.right)), real(std::min(r.top, r.bottom)),
                                       real(std::max(r.left, r.right)), real(std::max(r.top, r.bottom))});
}

bool finite(const Rect& r)
{
    return std::isfinite(r.left) && std::isfinite(r.top) && std::isfinite(r.right) && std::isfinite(r.bottom);
}

void applyStyle(QPDFObjectHandle annot, const AnnotationStyle& st)
{
    // The values are copied into the annotation, so a later change of style leaves those already
    // added as they are.
    const auto c = detail::rgb(st.color);
    annot.replaceKey("/C", QPDFObjectHandle::newArray({real(c.r), real(c.g), real(c.b)}));
    annot.replaceKey("/CA", real(st.opacity));
    annot.replaceKey("/F", QPDFObjectHandle::newInteger(st.flags));
    // Indexed by BorderStyle, so the order must follow the enumeration; setAnnotationStyle refuses
    // values past Underline before they can reach this table.
    static const char* const styles[] = {"/S", "/D", "/B", "/I", "/U"};
    auto bs = QPDFObjectHandle::newDictionary();
    bs.replaceKey("/W", real(st.borderWidth));
    bs.replaceKey("/S", QPDFObjectHandle::newName(styles[static_cast<int>(st.border)]));
    // Without a dash list no /D is written, and a reader falls back on the format's default
    // pattern.
    if (st.border == BorderStyle::Dashed && !st.dashes.empty()) {
        auto d = QPDFObjectHandle::newArray();
        for (int v : st.dashes)
            d.appendItem(QPDFObjectHandle::newInteger(v));
        bs.replaceKey("/D", d);
    }
    annot.replaceKey("/BS", bs);
}

Status unsupported(const char* what) { return Status::fail(Error::Unsupported, what); }

} // namespace

Status PdfDocument::setAnnotationStyle(const AnnotationStyle& style)
{
    if (!impl_->pdf)
        return Status::fail(Error::NoDocument, "no document is open");
    // The opacity range is written as a negated test so that NaN, which fails both comparisons, is
    // refused too. The cast to unsigned turns a negative border value into a huge one, so one
    // comparison covers both ends. A refused style leaves the previous one in force.
    if (!(style.opacity >= 0 && style.opacity <= 1) || style.borderWidth < 0 ||
        static_cast<unsigned>(style.border) > static_cast<unsigned>(BorderStyle::Underline) ||
        std::any_of(style.dashes.begin(), style.dashes.end(), [](int d) { return d < 0; }))
        return Status::fail(Error::InvalidArgument, "annotation style out of range");
    impl_->style = style;
    return {};
}

namespace {

// Adds the annotation to the page's list; fills in the parts every annotation has.
Status addAnnotation(PdfDocument::Impl& doc, int page, const Rect& rect, const char* subtype,
                     const std::function<void(QPDFObjectHandle)>& fill)
{
    // Document, rectangle and page are checked before anything is created, so these failures leave
    // the document unchanged.
    if (!doc.pdf)
        return Status::fail(Error::NoDocument, "no document is open");
    if (!finite(rect))
        return Status::fail(Error::InvalidArgument, "annotation rectangle is not a number");
    // The helper has no empty state, so it starts on a null object and doc.page puts the wanted
    // page in it.
    QPDFPageObjectHelper p(QPDFObjectHandle::newNull());
    if (Status s = doc.page(page, p); !s.ok())
        return s;
    return detail::guarded("adding an annotation", [&] {
        // Made an indirect object so that the page's list holds a reference to it rather than a
        // copy of the dictionary.
        auto annot = doc.pdf->makeIndirectObject(QPDFObjectHandle::newDictionary());
        annot.replaceKey("/Type", QPDFObjectHandle::newName("/Annot"));
        annot.replaceKey("/Subtype", QPDFObjectHandle::newName(subtype));
        annot.replaceKey("/Rect", rectArray(rect));
        annot.replaceKey("/P", p.getObjectHandle());
        applyStyle(annot, doc.style);
        // Runs after the common keys and the style, so a subtype can replace any of them, and
        // before the annotation is listed, so an exception here leaves the page's /Annots
        // untouched.
        fill(annot);
        QPDFObjectHandle page = p.getObjectHandle();
        QPDFObjectHandle annots = page.getKey("/Annots");
        // A page without a list gets a new one; an existing list is extended, which keeps the
        // annotations already on the page.
        if (!annots.isArray()) {
            annots = QPDFObjectHandle::newArray();
            page.replaceKey("/Annots", annots);
        }
        annots.appendItem(annot);
    });
}

// Takes UTF-8 and lets QPDF choose the PDF string encoding, for text that a reader shows to
// people.
QPDFObjectHandle text(std::string_view s) { return QPDFObjectHandle::newUnicodeString(std::string(s)); }

} // namespace

Status PdfDocument::addTextAnnotation(int page, const Rect& rect, std::string_view title, std::string_view contents,
                                      TextIcon icon)
{
    static const char* const icons[] = {"/Comment", "/Key", "/Note", "/Help", "/NewParagraph", "/Paragraph",
                                        "/Insert"};
    // Checked here because the callback below indexes the table without a test; the table order
    // must match TextIcon.
    if (static_cast<unsigned>(icon) >= std::size(icons))
        return Status::fail(Error::InvalidArgument, "unknown note icon");
    return addAnnotation(*impl_, page, rect, "/Text", [&](QPDFObjectHandle a) {
        a.replaceKey("/T", text(title));
        a.replaceKey("/Contents", text(contents));
        a.replaceKey("/Name", QPDFObjectHandle::newName(icons[static_cast<int>(icon)]));
        a.replaceKey("/Open", QPDFObjectHandle::newBool(false));
    });
}

Status PdfDocument::addLink(int page, const Rect& rect, std::string_view url)
{
    std::string lower(url);
    std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return std::tolower(c); });
    const auto starts = [&](std::string_view scheme) { return lower.compare(0, scheme.size(), scheme) == 0; };
    const bool allowed = starts("http://") || starts("https://") || starts("mailto:") || starts("ftp://");
    // Control characters are refused anywhere in the address, line breaks and tabs included; bytes
    // from 0x80 up pass this test.
    const bool clean = std::none_of(url.begin(), url.end(), [](unsigned char c) { return c < 0x20 || c == 0x7F; });
    if (!allowed || !clean)
        return Status::fail(Error::InvalidArgument, "a link must be an http, https, mailto or ftp address");
    return addAnnotation(*impl_, page, rect, "/Link", [&](QPDFObjectHandle a) {
        auto action = QPDFObjectHandle::newDictionary();
        action.replaceKey("/S", QPDFObjectHandle::newName("/URI"));
        // Stored byte for byte with newString, unlike titles and contents, because a URI is not a
        // text string in PDF.
        action.replaceKey("/URI", QPDFObjectHandle::newString(std::string(url)));
        a.replaceKey("/A", action);
    });
}

Status PdfDocument::addGotoLink(int page, const Rect& rect, const Destination& dest)
{
    // Pages count from 1, so a document of 5 pages accepts 1 to 5. With no document open the test
    // is skipped, and addAnnotation reports NoDocument instead of a misleading page error.
    if (impl_->pdf && (dest.page < 1 || dest.page > pageCount()))
        return Status::fail(Error::PageRange, "link target page " + std::to_string(dest.page) +
                                                  " is outside the document");
    return addAnnotation(*impl_, page, rect, "/Link",
                         [&](QPDFObjectHandle a) { a.replaceKey("/Dest", impl_->destination(dest)); });
}

Status PdfDocument::addLineAnnotation(int page, const Rect& rect, std::string_view title, std::string_view contents,
                                      double startX, double startY, double endX, double endY)
{
    // The rectangle is not derived from the end points; the caller supplies both, in the page's
    // coordinates.
    return addAnnotation(*impl_, page, rect, "/Line", [&](QPDFObjectHandle a) {
        a.replaceKey("/T", text(title));
        a.replaceKey("/Contents", text(contents));
        a.replaceKey("/L", QPDFObjectHandle::newArray({real(startX), real(startY), real(endX), real(endY)}));
    });
}

// This and the two methods below ignore their arguments and answer Unsupported even when no
// document is open, so a caller gets a status to handle and the document stays unchanged.
Status PdfDocument::addLaunchAction(int, const Rect&, std::string_view, std::string_view)
{
    return unsupported("launch actions are not offered: a PDF that starts programs or opens files is refused "
                       "by readers");
}

Status PdfDocument::add3DAnnotation(int, const Rect&, const std::filesystem::path&)
{
    return unsupported("3D annotations are not offered");
}

Status PdfDocument::sign(const std::filesystem::path&, std::string_view)
{
    return unsupported("signing with a certificate is not offered");
}

} // namespace tespr::pdf
