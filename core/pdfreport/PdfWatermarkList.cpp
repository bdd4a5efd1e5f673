/*
 * Collects watermarks and hands them to a PDF editor. Add stores an entry, Place makes a copy of
 * it for a given page, and Apply writes the stored entries first and the placed copies after them.
 */
#include "core/pdfreport/PdfReport.h"

#include <cstdlib>

namespace tespr {

std::string watermarkFontName(const std::string& fontName)
{
    // The order matters: number 1 is the first face and 13 the last.
    static const char* const faces[] = {"Courier New Bold", "Courier New Italic", "Courier New Bold Italic",
                                        "Helvetica", "Helvetica Bold", "Helvetica Italic", "Helvetica Bold Italic",
                                        "Times New Roman", "Times New Roman Bold", "Times New Roman Italic",
                                        "Times New Roman Bold Italic", "Symbol", "Zapf Dingbats"};
    auto b = fontName.find_first_not_of(' ');
    if (b == std::string::npos)
        return "Arial";
    std::string name = fontName.substr(b, fontName.find_last_not_of(' ') - b + 1);
    char* end = nullptr;
    long n = std::strtol(name.c_str(), &end, 10);
    // Text that is not wholly a number is taken as a font name. "4" gives "Helvetica", while 0 or
    // 14 gives "Arial".
    if (end == name.c_str() || *end != '\0')
        return name;
    return n >= 1 && n <= 13 ? faces[n - 1] : "Arial";
}

int PdfWatermarkList::Add(const PdfWatermark& wm)
{
    WMQ.push_back(wm);
    return Count();
}

void PdfWatermarkList::Place(int n, int page)
{
    if (n < 1 || n > Count() || WMQ[std::size_t(n - 1)].PLACETYPE != 5)
        return;
    // Copying leaves the stored entry without this page, so one entry can be placed on several
    // pages.
    PdfWatermark copy = WMQ[std::size_t(n - 1)];
    copy.PAGENO = page;
    OUTPUTQ.push_back(std::move(copy));
}

int PdfWatermarkList::Apply(PdfDocumentEditor& editor) const
{
    // An empty list returns the same -1 as a failed watermark. After a failure the remaining ones
    // are still tried.
    if (WMQ.empty())
        return -1;
    auto apply = [&](const PdfWatermark& wm) {
        return wm.WMKTYPE == 1 ? editor.AddImageWatermark(wm) : editor.AddTextWatermark(wm);
    };
    // A single-page watermark without a page goes only where markers place it.
    int r = 0;
    for (const auto& wm : WMQ)
        if (!(wm.PLACETYPE == 5 && wm.PAGENO == 0) && apply(wm) != 0)
            r = -1;
    for (const auto& wm : OUTPUTQ)
        if (apply(wm) != 0)
            r = -1;
    return r;
}

} // namespace tespr
