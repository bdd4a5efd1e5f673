// The two rules of every printed page, checked on the PDF the pages make, read back with pdftotext -bbox:
// every word stands at least a quarter inch inside the paper's edges, and no word overprints another.
// A form whose own design sets two texts over each other names them, and only those pass.
#pragma once

#include <algorithm>
#include <filesystem>
#include <regex>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "core/library/Library.h"
#include "platform/report/Frame.h"
#include "platform/report/Report.h"
#include "platform/runtime/Paths.h"
#include "tests/reports/federal_returns/FormBoxes.h"

namespace tespr::testing::pages {

inline constexpr double kMargin = 250;   // thousandths of an inch from each edge

struct PdfWord {
    int page = 0;   // from 1
    double left = 0, top = 0, right = 0, bottom = 0;
    std::string text;
};
struct PdfPage {
    double width = 0, height = 0;
};
struct PdfText {
    std::vector<PdfPage> pages;
    std::vector<PdfWord> words;
};

inline PdfText readPdf(const std::string& pdf)
{
    const std::string xml = forms::runToolOutput({"pdftotext", "-bbox", "-q", pdf, "-"});
    static const std::regex item(
        R"re(<page width="([0-9.]+)" height="([0-9.]+)">|<word xMin="([0-9.]+)" yMin="([0-9.]+)" xMax="([0-9.]+)" yMax="([0-9.]+)">([^<]*)</word>)re");
    auto unescape = [](std::string t) {
        for (auto [from, to] : {std::pair{"&quot;", "\""}, {"&apos;", "'"}, {"&lt;", "<"}, {"&gt;", ">"}, {"&amp;", "&"}})
            for (auto at = t.find(from); at != std::string::npos; at = t.find(from, at + 1))
                t.replace(at, std::string(from).size(), to);
        return t;
    };
    PdfText out;
    for (auto it = std::sregex_iterator(xml.begin(), xml.end(), item); it != std::sregex_iterator(); ++it) {
        auto at = [&](int n) { return std::stod((*it)[n]) * 1000 / 72; };
        if ((*it)[1].matched)
            out.pages.push_back({at(1), at(2)});
        else
            out.words.push_back({int(out.pages.size()), at(3), at(4), at(5), at(6), unescape((*it)[7])});
    }
    return out;
}

// Two texts a form sets over each other by design, by their words.
using Overlap = std::pair<std::string, std::string>;

// What breaks the rules on the pages, one line each: a word outside the printable area, two words over
// each other. pdftotext's box of a word is its font's whole height, so two boxes meet only when they share
// more than a fifth of the lower one's height and more than a point of width.
inline std::vector<std::string> pageFaults(const PdfText& t, const std::vector<Overlap>& designed = {})
{
    std::vector<std::string> faults;
    auto where = [](const PdfWord& w) {
        return "page " + std::to_string(w.page) + " \"" + w.text + "\" (" + std::to_string(int(w.left)) + "," +
               std::to_string(int(w.top)) + ")-(" + std::to_string(int(w.right)) + "," + std::to_string(int(w.bottom)) + ")";
    };
    for (const PdfWord& w : t.words) {
        const PdfPage& p = t.pages.at(std::size_t(w.page - 1));
        if (w.left < kMargin - 2 || w.top < kMargin - 2 || w.right > p.width - kMargin + 2 ||
            w.bottom > p.height - kMargin + 2)
            faults.push_back(where(w) + " lies outside the printable area");
    }
    for (std::size_t i = 0; i < t.words.size(); ++i)
        for (std::size_t j = i + 1; j < t.words.size(); ++j) {
            const PdfWord &a = t.words[i], &b = t.words[j];
            if (a.page != b.page)
                continue;
            const double dx = std::min(a.right, b.right) - std::max(a.left, b.left);
            const double dy = std::min(a.bottom, b.bottom) - std::max(a.top, b.top);
            const double h = std::min(a.bottom - a.top, b.bottom - b.top);
            if (dx <= 14 || dy <= h / 5)
                continue;
            if (std::find(designed.begin(), designed.end(), Overlap{a.text, b.text}) != designed.end() ||
                std::find(designed.begin(), designed.end(), Overlap{b.text, a.text}) != designed.end())
                continue;
            faults.push_back(where(a) + " overprints " + where(b));
        }
    return faults;
}

// Texts a box could cut, each of which must print whole: its words one after another on the pages.
inline std::vector<std::string> cutTexts(const PdfText& t, const std::vector<std::string>& whole)
{
    std::vector<std::string> faults;
    for (const std::string& text : whole) {
        std::vector<std::string> words;
        for (std::size_t at = 0; at < text.size();) {
            const std::size_t end = std::min(text.find(' ', at), text.size());
            if (end > at)
                words.push_back(text.substr(at, end - at));
            at = end + 1;
        }
        bool found = false;
        for (std::size_t i = 0; !found && i + words.size() <= t.words.size(); ++i)
            found = std::equal(words.begin(), words.end(), t.words.begin() + std::ptrdiff_t(i),
                               [](const std::string& w, const PdfWord& p) { return w == p.text; });
        if (!found)
            faults.push_back("\"" + text + "\" is not printed whole");
    }
    return faults;
}

// A print job, and with it the previewer and the PDF, is titled by the report as the clerk knows it ("Form CT-1",
// "Time Off Report"), never by the procedure that prints it ("PrintCT1", "PRINTTIMECARD@F"): a title of one
// word whose case changes inside it or that holds an underscore or an @, or one the procedure table knows.
inline std::vector<std::string> titleFaults(const std::string& title)
{
    static const std::regex procedure(R"re([A-Za-z0-9_@]*([a-z][A-Z0-9]|_|@)[A-Za-z0-9_@]*)re");
    if (title.empty())
        return {"the print job has no title"};
    if (std::regex_match(title, procedure) || ExportTable::instance().findProcedure(title) ||
        !ExportTable::instance().exportFor(title).empty())
        return {"the print job is titled \"" + title + "\", a procedure's name, not the report's"};
    return {};
}

// The faults of printed pages, made into one PDF.
inline std::vector<std::string> pageFaults(const std::vector<report::PageMetafile>& printed,
                                           const std::vector<Overlap>& designed = {},
                                           const std::vector<std::string>& whole = {})
{
    const auto pdf = uniqueTempFile("pages", ".pdf");
    if (!report::writePdf(printed, pdf.string()))
        return {"the pages make no PDF"};
    const PdfText t = readPdf(pdf.string());
    std::filesystem::remove(pdf);
    if (t.pages.size() != printed.size())
        return {"the PDF has " + std::to_string(t.pages.size()) + " pages of " + std::to_string(printed.size())};
    auto faults = pageFaults(t, designed);
    for (std::string& f : cutTexts(t, whole))
        faults.push_back(std::move(f));
    return faults;
}

// The faults of the pages a recording printer got, every job of it, and of the jobs' titles.
inline std::vector<std::string> printedFaults(const report::RecordingPrinter& printer, const std::vector<Overlap>& designed = {},
                                       const std::vector<std::string>& whole = {})
{
    std::vector<report::PageMetafile> pages;
    std::vector<std::string> titles;
    for (auto& job : printer.jobs) {
        pages.insert(pages.end(), job.pages.begin(), job.pages.end());
        for (std::string& f : titleFaults(job.job.title))
            if (std::find(titles.begin(), titles.end(), f) == titles.end())
                titles.push_back(std::move(f));
    }
    if (pages.empty())
        return {"nothing printed"};
    auto faults = pageFaults(pages, designed, whole);
    faults.insert(faults.end(), titles.begin(), titles.end());
    return faults;
}

// The faults of the last job a recording printer got, its title's too; a printer that got none is a fault.
inline std::vector<std::string> lastJobFaults(const report::RecordingPrinter& printer)
{
    if (printer.jobs.empty() || printer.jobs.back().pages.empty())
        return {"nothing printed"};
    auto faults = pageFaults(printer.jobs.back().pages);
    for (std::string& f : titleFaults(printer.jobs.back().job.title))
        faults.push_back(std::move(f));
    return faults;
}

} // namespace tespr::testing::pages
