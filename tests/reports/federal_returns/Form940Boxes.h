// The words of a PDF with their places, as `pdftotext -bbox` reads them, and what stands inside a box of
// a form page: the words whose middle lies in it, in reading order, each wholly inside.
#pragma once

#include <cstdlib>
#include <regex>
#include <string>
#include <vector>

#include "tests/checks/paychecks/PrintCheckServerFixture.h"

namespace tespr::testing {

struct PdfWord {
    int page = 0;   // from 1
    double xMin = 0, yMin = 0, xMax = 0, yMax = 0;   // points from the page's top left corner
    std::string text;
};

inline std::string unescapeHtml(std::string t)
{
    const std::pair<const char*, const char*> entities[] = {{"&lt;", "<"}, {"&gt;", ">"}, {"&quot;", "\""},
                                                            {"&apos;", "'"}, {"&#39;", "'"}, {"&amp;", "&"}};
    for (auto& [from, to] : entities)
        for (std::size_t at; (at = t.find(from)) != std::string::npos;)
            t.replace(at, std::string(from).size(), to);
    return t;
}

inline std::vector<PdfWord> pdfWords(const std::string& pdf)
{
    const std::string html = runTool({"pdftotext", "-bbox", "-q", pdf, "-"}).out;
    std::vector<PdfWord> words;
    static const std::regex word(R"re(<word xMin="([\d.]+)" yMin="([\d.]+)" xMax="([\d.]+)" yMax="([\d.]+)">([^<]*)</word>)re");
    int page = 0;
    std::size_t from = 0;
    for (;;) {
        const std::size_t nextPage = html.find("<page ", from);
        const std::size_t end = nextPage == std::string::npos ? html.size() : nextPage;
        for (std::sregex_iterator i(html.begin() + std::ptrdiff_t(from), html.begin() + std::ptrdiff_t(end), word), e;
             i != e; ++i)
            words.push_back({page, std::stod((*i)[1]), std::stod((*i)[2]), std::stod((*i)[3]), std::stod((*i)[4]),
                             unescapeHtml((*i)[5])});
        if (nextPage == std::string::npos)
            break;
        ++page;
        from = nextPage + 1;
    }
    return words;
}

// A box on a page in thousandths of an inch from the top left corner.
struct FormBox {
    int x = 0, y = 0, width = 0, height = 0;
};

struct BoxReading {
    std::string text;        // the words inside, joined by blanks
    bool wholly = true;      // every one of them within the box's lines
};

inline BoxReading readBox(const std::vector<PdfWord>& words, int page, FormBox b)
{
    const double x0 = b.x * 0.072, y0 = b.y * 0.072, x1 = (b.x + b.width) * 0.072, y1 = (b.y + b.height) * 0.072;
    BoxReading r;
    for (auto& w : words) {
        const double cx = (w.xMin + w.xMax) / 2, cy = (w.yMin + w.yMax) / 2;
        if (w.page != page || cx < x0 || cx > x1 || cy < y0 || cy > y1)
            continue;
        r.text += (r.text.empty() ? "" : " ") + w.text;
        const double slack = 0.5;
        r.wholly = r.wholly && w.xMin >= x0 - slack && w.xMax <= x1 + slack && w.yMin >= y0 - slack && w.yMax <= y1 + slack;
    }
    return r;
}

} // namespace tespr::testing
