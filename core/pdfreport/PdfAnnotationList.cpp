/*
 * Queues annotations as plain records and writes them to an open PDF later, in one pass. The Add
 * methods append to ANNOTQ without checking their arguments, and Place notes in OUTPUTQ the number
 * of a queued entry with the page and position of a marker. Apply turns both queues into editor
 * calls, first the entries that have a page of their own, then the placed copies. OUTPUTQ refers
 * to entries by position, so ANNOTQ must not shrink or change order between Place and Apply.
 */
#include "core/pdfreport/PdfReport.h"

namespace tespr {

void PdfAnnotationList::SetStyle(int opacity, std::uint32_t color, std::uint32_t flags, int borderWidth,
                                 int borderType, int dashCount, int dashArray)
{
    // Turns a byte into a fraction: 255 gives 1.0 and 51 gives 0.2. The divisor is a double, so
    // the division keeps its fraction.
    M_OPACITY = opacity / 255.0;
    M_COLOR = color;
    M_FLAGS = flags;
    M_WIDTH = borderWidth;
    M_TYPE = borderType;
    M_DASHCOUNT = dashCount;
    M_DASHARRAY = dashArray;
}

namespace {
// Fills the part that the annotation types share. The type's own fields keep their defaults until
// the calling Add method sets them, and Apply reads just the fields that belong to the type.
PdfAnnotationList::Entry entry(int type, int page, const pdf::Rect& r, const PdfAnnotationList::Style& st)
{
    PdfAnnotationList::Entry e;
    e.ANNOTYPE = type;
    e.PAGENO = page;
    e.rect = r;
    e.style = st;
    return e;
}
} // namespace

int PdfAnnotationList::Add3DAnnotation(int page, const pdf::Rect& r, const Style& st, const std::string& model)
{
    // Queuing answers 0, but the editor refuses this type, so Apply answers -1 once it tries to
    // write such an entry.
    auto e = entry(ThreeD, page, r, st);
    e.file = model;
    ANNOTQ.push_back(std::move(e));
    return 0;
}

int PdfAnnotationList::AddGotoAction(int page, const pdf::Rect& r, const Style& st, int destPage, int mode,
                                     double v1, double v2, double v3, double v4)
{
    auto e = entry(GotoAction, page, r, st);
    e.destPage = destPage;
    e.mode = mode;
    // The editor reads these four as left, top, right and bottom of the destination.
    e.v[0] = v1, e.v[1] = v2, e.v[2] = v3, e.v[3] = v4;
    ANNOTQ.push_back(std::move(e));
    return 0;
}

int PdfAnnotationList::AddLaunchAction(int page, const pdf::Rect& r, const Style& st, const std::string& file,
                                       const std::string& params)
{
    auto e = entry(LaunchAction, page, r, st);
    e.file = file;
    e.params = params;
    ANNOTQ.push_back(std::move(e));
    return 0;
}

int PdfAnnotationList::AddLineAnnotation(int page, const pdf::Rect& r, const Style& st, const std::string& title,
                                         const std::string& text, double sx, double sy, double ex, double ey)
{
    auto e = entry(Line, page, r, st);
    e.PSZTITLE = title;
    e.PSZANNOT = text;
    e.startX = sx, e.startY = sy, e.endX = ex, e.endY = ey;
    ANNOTQ.push_back(std::move(e));
    return 0;
}

int PdfAnnotationList::AddLink(int page, const pdf::Rect& r, const Style& st, const std::string& url)
{
    auto e = entry(Link, page, r, st);
    e.url = url;
    ANNOTQ.push_back(std::move(e));
    return 0;
}

int PdfAnnotationList::AddTextAnnotation(int page, const pdf::Rect& r, const Style& st, const std::string& title,
                                         const std::string& text, int icon)
{
    auto e = entry(Text, page, r, st);
    e.PSZTITLE = title;
    e.PSZANNOT = text;
    e.icon = icon;
    ANNOTQ.push_back(std::move(e));
    return 0;
}

void PdfAnnotationList::Place(int n, int page, double x, double y)
{
    // A number without an entry or a page below 1 is ignored silently, which keeps the indexing in
    // Apply within ANNOTQ.
    if (n < 1 || n > Count() || page <= 0)
        return;
    Placed p;
    p.PINDEX = n;
    p.PAGENO = page;
    // A coordinate that is not above 0 stays 0, which Apply takes as a request for the entry's own
    // left or top.
    if (x > 0)
        p.PLEFT = x;
    if (y > 0)
        p.PTOP = y;
    OUTPUTQ.push_back(p);
}

int PdfAnnotationList::Apply(PdfDocumentEditor& editor) const
{
    // The editor is not touched for an empty list, so its lastMessage() does not explain this -1.
    if (ANNOTQ.empty())
        return -1;
    const int pages = editor.GetPageCount();
    editor.SetAnnotationStyle(M_OPACITY, M_COLOR, M_FLAGS, M_WIDTH, M_TYPE, M_DASHCOUNT, M_DASHARRAY);
    auto add = [&](const Entry& e, int page, const pdf::Rect& r) {
        const auto& st = e.style;
        // The add calls below carry no style, so the entry's style has to be set just before its
        // annotation. If that fails, the annotation is skipped.
        if (editor.SetAnnotationStyle(st.opacity / 255.0, std::uint32_t(st.color), std::uint32_t(st.flags),
                                      st.borderWidth, st.borderType, st.dashCount, st.dashArray) != 0)
            return -1;
        switch (e.ANNOTYPE) {
        case Text: return editor.AddTextAnnotation(page, r, e.PSZTITLE, e.PSZANNOT, e.icon);
        case Link: return editor.AddLink(page, r, e.url);
        case GotoAction: return editor.AddGotoAction(page, r, e.destPage, e.mode, e.v[0], e.v[1], e.v[2], e.v[3]);
        case Line: return editor.AddLineAnnotation(page, r, e.PSZTITLE, e.PSZANNOT, e.startX, e.startY, e.endX, e.endY);
        case LaunchAction: return editor.AddLaunchAction(page, r, e.file, e.params);
        case ThreeD: return editor.Add3DAnnotation(page, r, e.file);
        default: return -1;
        }
    };
    int result = 0;
    for (const auto& e : ANNOTQ) {
        if (e.PAGENO == 0)
            continue;   // only where markers place it
        // Page -1 becomes the last page, so in a document of 12 pages it is 12. A failure is
        // remembered in the result while the remaining entries are still written.
        if (add(e, e.PAGENO == -1 ? pages : e.PAGENO, e.rect) != 0)
            result = -1;
    }
    // At a marker the annotation's right and bottom act as its width and height.
    for (const auto& p : OUTPUTQ) {
        const Entry& e = ANNOTQ[std::size_t(p.PINDEX - 1)];
        pdf::Rect r;
        // An entry with left 50, top 700, right 200 and bottom 30, placed at 100, 500, gets left
        // 100, top 500, right 300 and bottom 470. The height is subtracted because y grows upwards
        // here.
        r.left = p.PLEFT > 0 ? p.PLEFT : e.rect.left;
        r.top = p.PTOP > 0 ? p.PTOP : e.rect.top;
        r.right = r.left + e.rect.right;
        r.bottom = r.top - e.rect.bottom;
        if (add(e, p.PAGENO, r) != 0)
            result = -1;
    }
    return result;
}

} // namespace tespr
