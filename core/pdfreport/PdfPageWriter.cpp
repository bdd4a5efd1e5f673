/*
 * Builds a new PDF by drawing page files onto pages of a chosen size. After CreateDocument, a page
 * takes AddImage, SetPage with AddPage (or NewPage for both), PlaceImage and EndPage, and Write
 * stores the result. Placements gather in placed_ until EndPage passes them to the kit inside a
 * drawing callback. Several option methods check their arguments and change nothing.
 */
#include "core/pdfreport/PdfReport.h"
#include "platform/runtime/Strings.h"

#include <cairo.h>

#include "platform/report/Report.h"

namespace tespr {

namespace {
// There are 72 points to an inch: 8500 thousandths give 612 points and 210 millimetres about
// 595.28. Other codes return the value as it is.
double toPoints(int units, double v)
{
    switch (units) {
    case UnitsThousandths: return v * 72 / 1000;
    case UnitsMillimetres: return v * 72 / 25.4;
    default: return v;
    }
}
} // namespace

void PdfPageWriter::release()
{
    doc_.reset();
    images_.clear();
    IMAGECOUNT = 0;
    PAGEINIT = false;
    pageOpen_ = false;
    placed_.clear();
    Reset();
}

int PdfPageWriter::CreateDocument(bool noName, const std::string& name, int /*flags*/)
{
    if (doc_)
        return fail("a document is already open");
    doc_ = std::make_unique<pdf::PageDocument>();
    FILENAME = noName ? std::string() : trim(name, 519);
    images_.clear();
    IMAGECOUNT = 0;
    LASTERRORCODE = 0;
    return 0;
}

int PdfPageWriter::SetAnnotationStyle(int opacity, std::uint32_t, std::uint32_t, int, int, int, int)
{
    // The page writer makes no annotations of its own; the style only has to be valid.
    if (!doc_)
        return fail("no document");
    if (opacity < 0 || opacity > 255)
        return fail("opacity outside 0 to 255");
    return 0;
}

int PdfPageWriter::SetCompression(int, int, int, int, int, int, int)
{
    // The kit always deflates its streams and stores images losslessly, so the codes choose nothing here.
    return doc_ ? 0 : fail("no document");
}

int PdfPageWriter::EnableLinkAnalyzer(int on)
{
    // Switching off succeeds even without a document and does not reach the kit, so it cannot undo
    // an earlier switching on.
    if (!on)
        return 0;
    if (!doc_)
        return fail("no document");
    return done(doc_->enableLinkAnalyzer(true));
}

int PdfPageWriter::SetEmbeddingOptions(int allow, int force, int third)
{
    if (!doc_)
        return fail("no document");
    for (int v : {allow, force, third})
        if (v != 0 && v != 1)
            return fail("embedding switches must be 0 or 1");
    return 0;   // every font is embedded anyway
}

int PdfPageWriter::ClearNoEmbedList()
{
    return doc_ ? 0 : fail("no document");
}

int PdfPageWriter::SetFontEmbedding(const std::string& fontName, int type)
{
    if (!doc_)
        return fail("no document");
    if (trim(fontName, 127).empty() || (type != 1 && type != 2))
        return fail("a font name and an embedding type of 1 or 2 are needed");
    return 0;
}

int PdfPageWriter::AddImage(const std::string& fileName)
{
    // The old image goes before the checks, so after a failure there is none to place. After a
    // success the only valid image number is 1.
    IMAGECOUNT = 0;
    images_.clear();
    if (!doc_)
        return fail("no document");
    std::string name = trim(fileName, 260);
    auto page = report::readMetafile(localPath(name).string());
    if (!page)
        return fail("not a readable page file: " + name);
    images_.push_back(std::make_shared<const report::PageMetafile>(std::move(*page)));
    IMAGECOUNT = 1;
    LASTERRORCODE = 0;
    return 0;
}

int PdfPageWriter::SetPage(int landscape, int units, double width, double height, double sideMargin,
                           double topMargin)
{
    if (!doc_)
        return fail("no document");
    if ((landscape != 0 && landscape != 1) || width <= 0 || height <= 0 || sideMargin < 0 || topMargin < 0)
        return fail("invalid page setting");
    PAGEORIENTATION = landscape;
    // An unknown unit code leaves the earlier sizes and margins in place.
    if (units == UnitsThousandths || units == UnitsMillimetres || units == UnitsPoints) {
        PAGEWIDTH = toPoints(units, width);
        PAGEHEIGHT = toPoints(units, height);
        PAGELRMARGIN = toPoints(units, sideMargin);
        PAGETBMARGIN = toPoints(units, topMargin);
    }
    PAGEINIT = true;
    return 0;
}

int PdfPageWriter::AddPage()
{
    if (!doc_ || !PAGEINIT)
        return fail("no page size set");
    // Landscape swaps the sides: 612 by 792 becomes a page 792 wide and 612 high. The stored
    // settings stay unswapped for the next page.
    pageW_ = PAGEORIENTATION == 1 ? PAGEHEIGHT : PAGEWIDTH;
    pageH_ = PAGEORIENTATION == 1 ? PAGEWIDTH : PAGEHEIGHT;
    pageOpen_ = true;
    // Placements of a page that was not ended are dropped. The kit learns of a page in EndPage, so
    // such a page does not reach the file either.
    placed_.clear();
    ++LASTPAGEID;
    return 0;
}

int PdfPageWriter::NewPage(int landscape, int units, double width, double height, double sideMargin,
                           double topMargin)
{
    int r = SetPage(landscape, units, width, height, sideMargin, topMargin);
    return r == 0 ? AddPage() : r;
}

int PdfPageWriter::PlaceImage(int n, double h, double w, double topOffset, double leftOffset)
{
    if (!doc_ || !pageOpen_)
        return fail("no current page");
    if (topOffset < 0 || leftOffset < 0)
        return fail("negative offset");
    if (n < 1 || n > IMAGECOUNT)
        return fail("no image " + std::to_string(n));
    // The height comes before the width, as in Placement. What is stored is the image's number,
    // looked up in EndPage, so the next AddImage has to wait until the page is ended.
    placed_.push_back({n, h, w, topOffset, leftOffset});
    return 0;
}

int PdfPageWriter::EndPage()
{
    if (!doc_ || !PAGEINIT || !pageOpen_)
        return fail("no current page");
    // The page is closed before the kit is called, so if adding it fails, AddPage is needed before
    // another try.
    pageOpen_ = false;
    auto placed = std::move(placed_);
    // A moved-from vector has no guaranteed content, so it is cleared explicitly.
    placed_.clear();
    // The callback keeps its images: the next AddImage replaces the writer's list.
    std::vector<std::pair<Placement, std::shared_ptr<const report::PageMetafile>>> content;
    for (auto& p : placed)
        content.emplace_back(p, images_[p.image - 1]);
    auto draw = [content = std::move(content)](cairo_t* cr) {
        for (auto& [p, image] : content) {
            const auto& page = *image;
            double natW = page.width * 72.0 / 1000, natH = page.height * 72.0 / 1000;
            // An image without a size is skipped, as the scale below would divide by zero.
            if (natW <= 0 || natH <= 0)
                continue;
            cairo_save(cr);
            // Moving before scaling keeps the offsets in points. A page file 8500 wide is
            // naturally 612 points, so a placed width of 306 gives a scale of 0.5. Saving and
            // restoring around it lets the next image start from the page's own coordinates.
            cairo_translate(cr, p.left, p.top);
            cairo_scale(cr, p.w / natW, p.h / natH);
            report::renderPage(page, cr);
            cairo_restore(cr);
        }
    };
    return done(doc_->addPage(pageW_, pageH_, draw));
}

int PdfPageWriter::Write(bool useOwnName, const std::string& name, int /*flags*/)
{
    if (!doc_)
        return fail("no document");
    std::string target = trim(useOwnName ? FILENAME : name, 259);
    if (target.empty())
        return fail("no file name");
    // Writing does not release the document; that is left to Release or Kill.
    return done(doc_->write(localPath(target)));
}

} // namespace tespr
