#include "core/pdfreport/PdfReport.h"
#include "platform/runtime/Strings.h"

#include <cstdlib>

namespace tespr {

namespace {
pdf::Fit fitOf(int type)
{
    // The kit's fit codes follow the order of the PDF destination kinds.
    return type >= 0 && type <= int(pdf::Fit::BoundsHeight) ? pdf::Fit(type) : pdf::Fit::Page;
}
} // namespace

void PdfBookmarkList::Reset(int fitType, double left, double right, double top, double bottom, double zoom)
{
    BOOKMARKSQ.clear();
    FITTYPE = fitType;
    LEFT = left, RIGHT = right, TOP = top, BOTTOM = bottom, ZOOM = zoom;
}

void PdfBookmarkList::Add(const std::string& title, int level, int page)
{
    Entry e;
    e.TITLE = trim(title, 512);
    e.TREELEVEL = level;
    e.PAGENUMBER = page;
    e.DESTTYPE = FITTYPE;
    e.LEFT = LEFT, e.TOP = TOP, e.RIGHT = RIGHT, e.BOTTOM = BOTTOM, e.ZOOM = ZOOM;
    BOOKMARKSQ.push_back(std::move(e));
}

void PdfBookmarkList::Place(int n, int page, bool keepTitle, const std::string& title)
{
    if (n < 1 || n > Count())
        return;
    Entry e = BOOKMARKSQ[std::size_t(n - 1)];
    if (!keepTitle)
        e.TITLE = trim(title, 512);
    e.PAGENUMBER = page;
    // A bookmark already placed stays where it is; a second placement is a bookmark of its own.
    if (BOOKMARKSQ[std::size_t(n - 1)].PAGENUMBER != 0)
        BOOKMARKSQ.push_back(std::move(e));
    else
        BOOKMARKSQ[std::size_t(n - 1)] = std::move(e);
}

std::vector<pdf::Bookmark> PdfBookmarkList::tree() const
{
    std::vector<pdf::Bookmark> roots;
    // The open chain of last entries per level: an entry nests under the nearest one of a lower level.
    std::vector<std::pair<int, std::vector<pdf::Bookmark>*>> chain;
    for (const auto& e : BOOKMARKSQ) {
        if (e.PAGENUMBER < 1)
            continue;   // never placed on a page
        pdf::Bookmark b;
        b.title = e.TITLE;
        b.open = e.BOPEN;
        b.italic = e.STYLE & 1;
        b.bold = e.STYLE & 2;
        b.color = e.COLOR;
        b.dest = {e.PAGENUMBER, fitOf(e.DESTTYPE), e.LEFT, e.TOP, e.RIGHT, e.BOTTOM, e.ZOOM};
        const int level = std::abs(e.TREELEVEL);
        while (!chain.empty() && chain.back().first >= level)
            chain.pop_back();
        auto* into = chain.empty() ? &roots : chain.back().second;
        into->push_back(std::move(b));
        chain.emplace_back(level, &into->back().children);
    }
    return roots;
}

int PdfBookmarkList::Apply(PdfDocumentEditor& editor) const
{
    if (BOOKMARKSQ.empty())
        return -1;
    return editor.ApplyBookmarks(*this);
}

} // namespace tespr
