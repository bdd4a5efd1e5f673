// The seven-inch check forms (9000, 9000M, 9001, 9002, 9020, 9004M, 9022, 9022M, 9025, 9024, 9024M) printing
// the print records the real builder makes of a posted week: one page per record, the texts of each band
// where the form wants them (read back from the PDF with pdftotext -bbox), the check, void and voucher
// faces, a stub with twelve deductions and the other slot, the multi-rate and premium stubs.
#include <cmath>
#include <regex>

#include "tests/checks/paychecks/PrintCheckServerFixture.h"
#include "tests/checks/paychecks/PrintRecordFixture.h"

#include "platform/runtime/Picture.h"
#include "suite/tesdata/PRDED.h"
#include "suite/tesdata/PREMPD.h"
#include "suite/tesdata/USERLOG.h"

namespace tespr {

// Named rather than anonymous: the other layout tests share one translation unit with this file, and
// their helpers must not meet these.
namespace seven_inch_forms {

namespace fs = std::filesystem;
using report::Align;
using report::Font;

// One word of a PDF page as pdftotext -bbox places it, in thousandths of an inch from the page's corner.
struct Word {
    std::string text;
    // The right edge is kept because figures are right-aligned and can only be checked by where
    // they end.
    double left, top, right;
};

// pdftotext escapes markup characters in its -bbox output, so a name with an ampersand has to be
// turned back before it can be compared with a record's text.
std::string unescape(std::string t)
{
    for (auto [from, to] : {std::pair{"&amp;", "&"}, {"&lt;", "<"}, {"&gt;", ">"}, {"&quot;", "\""}, {"&#39;", "'"}}) {
        for (std::size_t at = t.find(from); at != std::string::npos; at = t.find(from, at + 1))
            t.replace(at, std::string_view(from).size(), to);
    }
    return t;
}

std::vector<std::vector<Word>> pdfWords(const std::string& pdf)
{
    // Read line by line, as -bbox puts each page tag and each word on a line of its own. A page
    // tag opens a new entry even if no word follows, so the index of a page stays the index of its
    // print record.
    const std::string out = runTool({"pdftotext", "-bbox", "-q", pdf, "-"}).out;
    std::vector<std::vector<Word>> pages;
    static const std::regex word(R"re(<word xMin="([0-9.]+)" yMin="([0-9.]+)" xMax="([0-9.]+)" yMax="[0-9.]+">([^<]*)</word>)re");
    std::istringstream in(out);
    for (std::string line; std::getline(in, line);) {
        if (line.find("<page ") != std::string::npos)
            pages.emplace_back();
        std::smatch m;
        // Words are taken only once a page is open; pages.back() on an empty vector would be
        // undefined.
        if (!pages.empty() && std::regex_search(line, m, word)) {
            // The tool gives points, 72 to the inch, so 36 points become 500 thousandths.
            auto thou = [&](int i) { return std::stod(m[i].str()) * 1000.0 / 72.0; };
            pages.back().push_back({unescape(m[4].str()), thou(1), thou(2), thou(3)});
        }
    }
    return pages;
}

// A text the page should show: its left edge at x, or with `picture` its right edge where a figure
// right-aligned in that picture's width (or in `width`) ends, its top at y; both on the page.
struct Expect {
    std::string text;
    int x = 0, y = 0;
    Align align = Align::Left;
    // Read only for right-aligned texts, which must end at x + width.
    int width = 0;
};

constexpr int kTolerance = 10;   // a hundredth of an inch

// Where the phrase's words stand on the page, for each place it is shown.
std::vector<Word> phrases(const std::vector<Word>& page, const std::string& text)
{
    std::vector<std::string> parts;
    std::istringstream in(text);
    for (std::string w; in >> w;)
        parts.push_back(w);
    std::vector<Word> found;
    // A phrase matches where all its words follow each other in the tool's order. Left and top
    // come from its first word and the right edge from its last. The text needs at least one word,
    // since parts.size() - 1 would wrap on none; expectOnPage returns early for blank texts.
    // Adding on the left side of the test keeps a page shorter than the phrase from wrapping as
    // well.
    for (std::size_t i = 0; i + parts.size() <= page.size(); ++i) {
        bool same = true;
        for (std::size_t k = 0; k < parts.size() && same; ++k)
            same = page[i + k].text == parts[k];
        if (same)
            found.push_back({text, page[i].left, page[i].top, page[i + parts.size() - 1].right});
    }
    return found;
}

// Passes when at least one occurrence of the text is in place, because a check number or a name
// may stand on the face and on the stub. The failure message lists where each occurrence was
// found, which tells a moved control from a missing one.
void expectOnPage(const std::vector<Word>& page, const Expect& e)
{
    if (trim(e.text).empty())
        return;   // a blank field shows nothing to find
    const auto found = phrases(page, e.text);
    const double x = e.align == Align::Right ? e.x + e.width : e.x;
    bool placed = false;
    std::string seen;
    for (const Word& w : found) {
        const double at = e.align == Align::Right ? w.right : w.left;
        placed = placed || (std::abs(at - x) <= kTolerance && std::abs(w.top - e.y) <= kTolerance);
        seen += " (" + std::to_string(int(std::lround(at))) + ", " + std::to_string(int(std::lround(w.top))) + ")";
    }
    EXPECT_TRUE(placed) << "\"" << e.text << "\" expected at (" << x << ", " << e.y << "), found at" << seen;
}

// These have to be the faces and sizes the forms print with: figure() derives expected right edges
// from their digit width, so another size would move the expectation and not just the look.
const Font kStub{"Arial Narrow", 10};
const Font kFace{"Arial Narrow", 12};

// A figure right-aligned in the width of its picture.
Expect figure(std::string text, int x, int y, std::string_view picture, const Font& font = kStub)
{
    // The field is as wide as its picture in zeros of the font, and the figure must end at x plus
    // that width. A shorter number in the same field therefore starts further right but ends at
    // the same place.
    return {std::move(text), x, y, Align::Right, pictureWidth(picture) * report::textWidth(font, "0")};
}

// Trimmed because a picture pads its figure to full width. A picture ending in b turns zero into
// blanks, which leaves an empty text here that expectOnPage then skips.
std::string shown(const Dec<15, 2>& v, const char* picture) { return trim(format(v.value(), picture)); }
std::string text(const auto& field) { return clip(field.view()); }

const char* const kVoidText = "VOID**VOID**VOID**VOID**";
const char* const kVoucherCaption = "Non-Negotiable Direct Deposit Voucher For:";
const char* const kNonNegotiableText = "**** Non-Negotiable ****";

enum class Face { Check, Void, Voucher };

// Where one stock's faces put the number, date, words line, amount and payee (page coordinates follow
// from the face band's top).
struct FaceSpots {
    // Each pair is x, then y from the top of the face band. The words spot is shared by the amount
    // in words, the void text and the voucher caption.
    int number[2], date[2], words[2], amount[2], payee[2];
    // Zero means the width of the picture "@s15" in the face font.
    int numberWidth = 0;
    bool dateRight = false;
    // Zero means the width of the picture "@d02". It counts only when dateRight is set; otherwise
    // the date starts at its x.
    int dateWidth = 0;
    // Read for vouchers only, so the check and void entries leave it out.
    int nonNegotiable[2] = {};
};

std::vector<Expect> faceTexts(const PRCPRINT& r, Face face, const FaceSpots& p, int top)
{
    std::vector<Expect> out;
    // The number is right-aligned on each stock; only its width differs. On the 9001 check it has
    // to end at 6750 + 1271 = 8021, on the others at the end of a fifteen-character field.
    auto number = p.numberWidth ? Expect{text(r.CheckNumber), p.number[0], top + p.number[1], Align::Right, p.numberWidth}
                                : figure(text(r.CheckNumber), p.number[0], top + p.number[1], "@s15", kFace);
    out.push_back(number);
    const std::string date = format(r.CheckDate, "@d02");
    const int dateWidth = p.dateWidth ? p.dateWidth : pictureWidth("@d02") * report::textWidth(kFace, "0");
    out.push_back(p.dateRight ? Expect{date, p.date[0], top + p.date[1], Align::Right, dateWidth}
                              : Expect{date, p.date[0], top + p.date[1]});
    out.push_back(figure(shown(r.NetPayWTD, "@n$-17.2"), p.amount[0], top + p.amount[1], "@n$-17.2", kFace));
    out.push_back({text(r.FullName), p.payee[0], top + p.payee[1]});
    // Number, date, amount and payee are expected on each face. What differs is the text in the
    // words spot, and a voucher has the non-negotiable mark in addition.
    if (face == Face::Check)
        out.push_back({text(r.NetAmountInWords), p.words[0], top + p.words[1]});
    else if (face == Face::Void)
        out.push_back({kVoidText, p.words[0], top + p.words[1]});
    else {
        out.push_back({kVoucherCaption, p.words[0], top + p.words[1]});
        out.push_back({kNonNegotiableText, p.nonNegotiable[0], top + p.nonNegotiable[1]});
    }
    return out;
}

// What a stock prints where: the faces of each kind and the stub texts of a record, with the tops of the
// bands on the page.
struct Stock {
    const char* code;
    const char* exportName;
    // Page positions of the two bands. The band printed first has 0: the stub on 9000, the face on
    // 9002, whose stub starts at 3917.
    int stubTop, faceTop;
    FaceSpots check, voids, voucher;
    std::function<std::vector<Expect>(const PRCPRINT&, int top)> stub;
};

std::vector<Expect> stub9000(const PRCPRINT& r, int top, bool multiRate)
{
    std::vector<Expect> e{
        figure(text(r.CheckNumber), 6833, top, "@s15"),
        figure(shown(r.FicaWTD, "@n-10.2"), 365, top + 1698, "@n-10.2"),
        figure(shown(r.Deduction1WTD, "@n-10.2"), 3313, top + 1698, "@n-10.2"),
        figure(shown(r.Deduction4WTD, "@n-10.2"), 4333, top + 1719, "@n-10.2"),
        figure(shown(r.Deduction12WTD, "@n-10.2"), 6375, top + 2073, "@n-10.2"),
        {"Ded. 10-12", 6458, top + 1510},
        {"Year-to-Date", 1344, top + 2073},
        {text(r.EmpNameNumberSSN), 573, top + 2844},
        {"Local W/H:", 3542, top + 2844},
        figure(shown(r.NetPayWTD, "@n12.2"), 7083, top + 2844, "@n12.2"),
        figure(shown(r.TotalPayWTD, "@n12.2"), 7083, top + 1042, "@n12.2"),
    };
    // The two variants differ in the pay columns: the multi-rate stub has the "Taxable:" caption,
    // ending at 4177 + 781 = 4958, where the standard one shows the taxable amount and the regular
    // hours. The period end date ends at 8104 on both, 7167 + 937 or 7250 + 854.
    if (multiRate) {
        e.push_back({"Taxable:", 4177, top + 531, Align::Right, 781});
        e.push_back(figure(shown(r.TotalPayYTD, "@n12.2"), 7083, top + 1177, "@n12.2"));
        e.push_back({format(r.PeriodEndDate, "@d02"), 7167, top + 531, Align::Right, 937});
    } else {
        e.push_back(figure(shown(r.TaxableWTD, "@n-10.2"), 6375, top + 531, "@n-10.2"));
        e.push_back({"YTD:", 4938, top + 708});
        e.push_back({format(r.PeriodEndDate, "@d02"), 7250, top + 531, Align::Right, 854});
        e.push_back(figure(shown(r.RegularHoursWTD, "@n9.2b"), 52, top + 531, "@N9.2b"));
    }
    return e;
}

std::vector<Expect> stub9020(const PRCPRINT& r, int top, bool premium)
{
    // Captions are compared letter for letter, "WITHOLDING TAXES" included, so their spelling here
    // has to stay the one the form prints.
    std::vector<Expect> e{
        {"PERIOD ENDING:", 448, top + 427},
        {format(r.PeriodEndDate, "@d02"), 1927, top + 427},
        {"WITHOLDING TAXES", 1156, top + 1333},
        figure(shown(r.TotalPayYTD, "@n12.2"), 5313, top + 1135, "@n12.2"),
        figure(shown(r.NetPayWTD, "@n12.2"), 7208, top + 938, "@n12.2"),
        figure(shown(r.Deduction1WTD, "@n-10.2"), 2594, top + 1698, "@n-10.2"),
        figure(text(r.DeductionName12), 6646, top + 2063, "@s6"),
        figure(shown(r.Deduction12YTD, "@n-10.2"), 6448, top + 2417, "@n-10.2"),
        figure(text(r.DeductionNameOther), 7583, top + 2063, "@s5"),
        figure(shown(r.OtherDeductionsWTD, "@n-10.2"), 7323, top + 2250, "@n-10.2"),
        {"EMPLOYEE:", 3792, top + 2771},
        {text(r.EmpNameNumberSSN), 4646, top + 2771},
    };
    if (premium) {
        e.push_back({"PREMIUM", 2688, top + 729});
        e.push_back(figure(shown(r.TaxableWTD, "@n12.2"), 3365, top + 938, "@n12.2"));
    } else {
        e.push_back(figure(shown(r.TaxableWTD, "@n12.2"), 2760, top + 938, "@n12.2"));
    }
    return e;
}

std::vector<Expect> stub9004M(const PRCPRINT& r, int top)
{
    // Name, deduction caption and figures alike go through figure(), so they are checked by their
    // right edge; the name, for example, has to end where a forty-character field from 260 ends.
    // Only the date, the rate definition and "FEDERAL" are checked by their left edge.
    return {
        figure(text(r.FullName), 260, top + 52, "@s40"),
        {format(r.PeriodEndDate, "@d02"), 5479, top + 52},
        {text(r.RateDefinition1), 260, top + 563},
        figure(shown(r.Pay1, "@n-12.2B"), 2521, top + 563, "@n-12.2B"),
        figure(trim(format(r.Rate1.value(), "@n$9.3B")), 1073, top + 552, "@n$9.3B"),
        {"FEDERAL", 5417, top + 563},
        figure(shown(r.FicaYTD, "@n-10.2"), 7615, top + 1125, "@n-10.2"),
        figure(text(r.DeductionName8), 5510, top + 2635, "@s6"),
        figure(shown(r.Deduction1WTD, "@n-10.2B"), 6427, top + 1323, "@n-10.2B"),
        figure(shown(r.NetPayYTD, "@n12.2"), 7500, top + 2885, "@n12.2"),
    };
}

// The standard and premium stubs of 9022 and 9024 at the two stocks' places.
std::vector<Expect> stub9022(const PRCPRINT& r, int top, bool for9024, bool multiRate)
{
    // Picks the first value for the 9022 and 9025 stocks and the second for 9024, so one list
    // serves both sets of places: "RATE BREAKDOWN" is expected at 5854, 188 on 9022M and at 5698,
    // 469 on 9024M.
    auto at = [&](int a, int b) { return for9024 ? b : a; };
    if (multiRate)
        return {
            {"RATE BREAKDOWN", at(5854, 5698), top + at(188, 469)},
            {text(r.RateDefinition2), at(5000, 4792), top + at(719, 927)},
            figure(shown(r.Pay2, "@n-12.2B"), at(7115, 6719), top + at(719, 927), "@n-12.2B"),
            {"CHECK #:", 4115, top + at(0, 333)},
            {text(r.CheckNumber), 4792, top + at(0, 333)},
            {text(r.DeductionNameOther), at(4073, 4115), top + at(2385, 2656)},
            figure(shown(r.OtherDeductionsWTD, "@n-10.2"), at(3812, 3802), top + at(2594, 2833), "@n-10.2"),
            figure(shown(r.NetPayYTD, "@n12.2"), at(3677, 3656), top + at(615, 937), "@n12.2"),
        };
    return {
        {"PERIOD ENDING:", 448, top + at(0, 313)},
        {"WITHOLDING TAXES", at(917, 979), top + at(1010, 1344)},
        figure(shown(r.NetPayWTD, "@n12.2"), at(7063, 6896), top + at(594, 844), "@n12.2"),
        {text(r.DeductionName12), at(6573, 6198), top + at(1833, 2302)},
        {text(r.DeductionNameOther), at(7490, 7271), top + at(1833, 2302)},
        figure(shown(r.Deduction12WTD, "@n-10.2"), at(6375, 6000), top + at(2042, 2531), "@n-10.2"),
        figure(shown(r.OtherDeductionsYTD, "@n-10.2"), at(7229, 7010), top + at(2240, 2760), "@n-10.2"),
        {"EMPLOYEE:", at(1823, 1740), top + at(2479, 3021)},
        {text(r.EmpNameNumberSSN), at(2521, 2479), top + at(2479, 3021)},
    };
}

// Filled by position: number, date, words, amount, payee, then numberWidth, dateRight, dateWidth
// and nonNegotiable. The voucher entries spell out 0, false, 0 only to reach the last pair, so a
// field added to FaceSpots in between would shift their values.
const FaceSpots k9000Check{{6458, 635}, {4365, 1469}, {1292, 1063}, {6552, 1469}, {1281, 1854}};
const FaceSpots k9000Void{{6458, 635}, {4365, 1469}, {1281, 823}, {6552, 1469}, {1281, 1854}};
const FaceSpots k9000Voucher{{6458, 635}, {4365, 1469}, {1281, 1063}, {6552, 1469}, {1281, 1854}, 0, false, 0, {5333, 1875}};
const FaceSpots k9002{{3823, 1031}, {6125, 1031}, {1167, 2354}, {5698, 2073}, {1167, 1542}};
const FaceSpots k9002Voucher{{3823, 1031}, {6125, 1031}, {1229, 2354}, {5698, 2073}, {1229, 1542}, 0, false, 0, {4844, 2438}};
const FaceSpots k9020{{6427, 792}, {4292, 1583}, {958, 1229}, {6323, 1583}, {958, 1927}};
const FaceSpots k9020Void{{6427, 792}, {4292, 1583}, {958, 865}, {6323, 1583}, {958, 1927}};
const FaceSpots k9020Voucher{{6427, 792}, {4292, 1583}, {958, 1229}, {6323, 1583}, {958, 1927}, 0, false, 0, {5396, 2073}};
const FaceSpots k9022{{6479, 458}, {5073, 1458}, {1021, 1271}, {6479, 1458}, {1010, 1781}};
const FaceSpots k9022Void{{6479, 458}, {5063, 875}, {1010, 1031}, {6469, 875}, {1010, 1781}};
const FaceSpots k9022Voucher{{6479, 458}, {5063, 875}, {1010, 1031}, {6469, 875}, {1010, 1781}, 0, false, 0, {5594, 1781}};
const FaceSpots k9025{{6167, 563}, {5000, 1354}, {750, 1063}, {6156, 1354}, {750, 1625}};
const FaceSpots k9025Void{{6167, 563}, {5000, 1354}, {750, 708}, {6156, 1354}, {750, 1625}};
const FaceSpots k9025Voucher{{6167, 563}, {5000, 1354}, {750, 1063}, {6156, 1354}, {750, 1625}, 0, false, 0, {5333, 1781}};
const FaceSpots k9024{{6427, 656}, {5156, 1448}, {750, 1188}, {6375, 1448}, {750, 1875}};
const FaceSpots k9024Void{{6427, 656}, {5156, 1448}, {750, 833}, {6375, 1448}, {750, 1875}};
const FaceSpots k9024Voucher{{6427, 656}, {5156, 1448}, {750, 1188}, {6375, 1448}, {750, 1875}, 0, false, 0, {5469, 2010}};

// Built once and shared by the tests. Several codes name the same export: 9022, 9022M and 9025 all
// run PRINTPR9022@F, and CHECKFORMAT decides which form comes out. 9025 even shares the stub of
// 9022 and differs only in its faces.
const std::vector<Stock>& stocks()
{
    static const std::vector<Stock> all{
        {"9000", "PRINTPR9000@F", 0, 3500, k9000Check, k9000Void, k9000Voucher,
         [](const PRCPRINT& r, int top) { return stub9000(r, top, false); }},
        {"9000M", "PRINTPR9000@F", 0, 3500, k9000Check, k9000Void, k9000Voucher,
         [](const PRCPRINT& r, int top) { return stub9000(r, top, true); }},
        {"9001", "PRINTPR9001@F", 0, 3333,
         {{6750, 1156}, {6625, 490}, {1042, 1677}, {5260, 1531}, {1031, 2125}, 1271, true, 1271},
         {{6427, 906}, {6896, 437}, {1031, 1625}, {5292, 1531}, {1031, 2125}},
         {{6427, 906}, {6896, 396}, {1031, 1677}, {5292, 1531}, {1031, 2125}, 0, false, 0, {5146, 2646}},
         [](const PRCPRINT& r, int top) {
             // The deduction name is centred in a field 625 wide at 6500, so its left edge depends
             // on its length: a name 225 wide would start at 6500 + (625 - 225) / 2 = 6700. The
             // other texts have fixed edges.
             return std::vector<Expect>{
                 {"RATES", 3844, top + 344},
                 figure(shown(r.TotalPayWTD, "@n12.2b"), 7313, top + 1000, "@n12.2b"),
                 Expect{text(r.DeductionName9), 6500 + (625 - report::textWidth(kStub, text(r.DeductionName9))) / 2,
                        top + 1885},
                 figure(shown(r.Deduction9WTD, "@n-10.2b"), 6500, top + 2021, "@n-10.2b"),
                 figure(shown(r.NetPayWTD, "@n12.2b"), 7302, top + 2667, "@n12.2b"),
             };
         }},
        {"9002", "PRINTPR9002@F", 3917, 0, k9002, k9002, k9002Voucher,
         [](const PRCPRINT& r, int top) {
             // "Taxable Gross" is right-aligned and has to end at 1323 + 1198 = 2521; "Total Ded"
             // and the name are checked by their left edge.
             return std::vector<Expect>{
                 {text(r.FullName), 4844, top + 146},
                 {"Taxable Gross", 1323, top + 646, Align::Right, 1198},
                 figure(shown(r.Deduction3WTD, "@n-10.2"), 6646, top + 2156, "@n-10.2"),
                 {"Total Ded", 6927, top + 2500},
                 figure(shown(r.TotalDeductionsWTD, "@n-11.2"), 6729, top + 2833, "@n-11.2"),
             };
         }},
        {"9020", "PRINTPR9020@F", 0, 3333, k9020, k9020Void, k9020Voucher,
         [](const PRCPRINT& r, int top) { return stub9020(r, top, false); }},
        {"9004M", "PRINTPR9004M@F", 0, 3333,
         {{6427, 333}, {5719, 854}, {1375, 1271}, {6625, 854}, {1365, 1865}, 0, true},
         {{6427, 333}, {5708, 854}, {1365, 1177}, {6625, 854}, {1365, 1865}, 0, true},
         {{6427, 333}, {5708, 854}, {1365, 1177}, {6625, 854}, {1365, 1865}, 0, true, 0, {5479, 2417}}, stub9004M},
        {"9022", "PRINTPR9022@F", 3698, 0, k9022, k9022Void, k9022Voucher,
         [](const PRCPRINT& r, int top) { return stub9022(r, top, false, false); }},
        {"9022M", "PRINTPR9022@F", 3698, 0, k9022, k9022Void, k9022Voucher,
         [](const PRCPRINT& r, int top) { return stub9022(r, top, false, true); }},
        {"9025", "PRINTPR9022@F", 3698, 0, k9025, k9025Void, k9025Voucher,
         [](const PRCPRINT& r, int top) { return stub9022(r, top, false, false); }},
        {"9024", "PRINTPR9024@F", 0, 3333, k9024, k9024Void, k9024Voucher,
         [](const PRCPRINT& r, int top) { return stub9022(r, top, true, false); }},
        {"9024M", "PRINTPR9024@F", 0, 3333, k9024, k9024Void, k9024Voucher,
         [](const PRCPRINT& r, int top) { return stub9022(r, top, true, true); }},
    };
    return all;
}

// The posted week of the template company (a carpenter paid by check with fifteen deductions, an office
// manager paid in full by direct deposit), its print records built by the real builder. A run may add a
// copy of the carpenter's check whose net pay is nothing, for the void face, or change the records the
// way a case needs.
struct SevenInchLayouts : testing::PrintRecordCompany, ::testing::Test {
    // A reference to the session's own module data, so settings changed through m are those the
    // layouts read. The base class that owns s is built before this member.
    CheckModule& m = checkModule(s);
    std::shared_ptr<report::RecordingPrinter> printer = std::make_shared<report::RecordingPrinter>();
    // On by default, which gives three records: the carpenter, the manager and the void copy.
    // Tests that need only the two real ones switch it off before they print.
    bool addVoid = true;
    int printMode = 0;   // the run mode the layout prints in; the records are built in a check run
    std::function<void(PRCPRINT&, int)> change;   // applied to each record the builder made

    SevenInchLayouts()
    {
        // The fixture is built anew for each test, but the exports are registered once for the
        // whole process; the static's initialiser runs only the first time.
        static const bool once = (registerExports(), true);
        (void)once;
        report::setPrinter(s, printer);
        m.APPDATAFOLDER = (c.folder() / "appdata").string();
        // Thirteen more deductions for the carpenter: twelve slots and the other slot fill.
        for (std::uint16_t n = 3; n <= 15; ++n) {
            // Number n gets priority n and a flat amount of n, so each deduction has its own
            // figure and a value printed in the wrong slot does not match. With the two the
            // carpenter already has there are fifteen: twelve in slots of their own and three
            // summed in the other slot.
            PRDED d{};
            d.DEDNUMBER = n;
            const std::string number = std::to_string(n);
            d.DESCRIPTION = "Deduction " + number;
            d.ABBREVIATION = "D" + number;
            d.GLACCOUNT = "2330";
            d.TYPE = "Flat Amount";
            c.add(d);
            PREMPD ed{};
            ed.EmployeeID = 1;
            ed.DedNumber = n;
            ed.PRIORITY = n;
            ed.RATE = double(n);
            c.add(ed);
        }
        // Comes after the deductions, as the posted week has to take them in, and before the
        // payment, which needs the posted week.
        postWeek(1, weekEnd);
        payEveryone();
        company([](SYSTEMS& y) { y.PRPRINTCHECKNUMBER = 1; });
    }
    ~SevenInchLayouts() override { removeCheckPdfs(s); }

    std::string pdf(const char* name = "Paychecks.pdf")
    {
        return (fs::path(m.APPDATAFOLDER) / "Norvane" / name).string();
    }

    // The run's records come from the real builder; only a test that reshapes them (another run mode, a
    // record changed, a void copy added) has them rebuilt around it, for the one print it asks for.
    bool reshapes() const { return change || addVoid || printMode != 0; }
    // Puts a wrapper in place of the record builder that the layout calls. The wrapper captures
    // this fixture, so it must be taken out again before the fixture goes; runLayout does that
    // after its one call.
    void reshapeBuilder()
    {
        overrideProcedure(s, "CREATEPRCPRINT@F", noArguments([this](Session& ss) {
            // The real builder is called directly, which does not lead back into this wrapper. It
            // sees mode 0, so the records are made as in a check run, and only then does the
            // session get the mode in which the layout is to print.
            ss.DECIMALVARIABLE = Decimal(0);
            CREATEPRCPRINT(ss);
            ss.DECIMALVARIABLE = Decimal(printMode);
            std::vector<PRCPRINT> built = records();
            emptyPrintJob(ss);
            int index = 0;
            // r is a copy, so change affects only what goes back into the job. built keeps what
            // the builder made, and the void copy taken from it further down does not carry the
            // change.
            for (PRCPRINT r : built) {
                if (change)
                    change(r, index++);
                ss.buffer<PRCPRINT>() = r;
                addPrintRecord(ss);
            }
            // Same payee and deductions as the first record, but a net of zero and the number
            // 9999. It is added last, so the real records keep their positions 0 and 1.
            if (addVoid && !built.empty()) {
                PRCPRINT copy = built.front();
                copy.CheckNumber = "9999";
                copy.NetPayWTD = Decimal();
                ss.buffer<PRCPRINT>() = copy;
                addPrintRecord(ss);
            }
        }));
    }

    // Prints the run on the stock; the pages of its PDF.
    std::vector<std::vector<Word>> print(const Stock& stock)
    {
        // Has to be set before the run: codes that share an export are told apart by it alone.
        m.CHECKFORMAT = stock.code;
        runLayout(stock.exportName);
        return pdfWords(pdf());
    }

    void runLayout(const char* exportName)
    {
        // Without a reason to reshape, the layout runs with the builder as it stands. The mode is
        // set here because a run before may have left another one in the session.
        if (!reshapes()) {
            s.DECIMALVARIABLE = Decimal(0);   // a check run
            callProcedure(s, exportName);
            return;
        }
        reshapeBuilder();
        callProcedure(s, exportName);
        restoreProcedure(s, "CREATEPRCPRINT@F");
    }

    void setSystem(std::function<void(SYSTEMS&)> edit) { company(std::move(edit)); }

    // The pages the printer got from one run on the code, as the report engine placed them.
    std::vector<report::PageMetafile> printed(const char* code, const char* exportName)
    {
        // Cleared so that an empty result means this run printed nothing, which the preview tests
        // depend on.
        printer->jobs.clear();
        m.CHECKFORMAT = code;
        runLayout(exportName);
        return printer->jobs.empty() ? std::vector<report::PageMetafile>{} : printer->jobs.back().pages;
    }
    // Edits employee 1, the carpenter, and keeps the other fields by reading the record first. The
    // parameter change hides the fixture's member of that name, which edits print records instead.
    // The edit stays for the rest of the test.
    void employee(std::function<void(PREMP&)> change)
    {
        Alias<PREMP> e(s);
        e.EmployeeID = 1;
        ASSERT_EQ(get(e, PRE::KEYEMPLOYEEID), err::None);
        change(e);
        ASSERT_EQ(put(e), err::None);
    }
};

// The texts of a page at a reference point (a right-aligned text's is its right edge).
std::vector<std::string> textsAt(const report::PageMetafile& p, int x, int y)
{
    // Positions must match exactly, with no tolerance, since these are the engine's own
    // coordinates and not ones read back from a PDF. An empty result means nothing was printed at
    // that point.
    std::vector<std::string> out;
    for (const report::TextItem* t : p.texts())
        if (t->x == x && t->y == y)
            out.push_back(t->text);
    return out;
}
bool shows(const report::PageMetafile& p, std::string_view text) { return p.findText(text) != nullptr; }
std::size_t count(const report::PageMetafile& p, std::string_view text)
{
    std::size_t n = 0;
    for (const report::TextItem* t : p.texts())
        n += t->text == text;
    return n;
}

TEST_F(SevenInchLayouts, EveryStockPrintsOnePagePerRecordWithItsBandsInPlace)
{
    for (const Stock& stock : stocks()) {
        SCOPED_TRACE(stock.code);
        const auto pages = print(stock);
        // Read after the print, because each run builds its records anew and the expected texts
        // have to come from the same ones.
        const auto recs = records();
        ASSERT_EQ(recs.size(), 3u);
        ASSERT_EQ(pdfPages(pdf()), 3);
        ASSERT_EQ(pages.size(), 3u);
        for (std::size_t i = 0; i < recs.size(); ++i) {
            const PRCPRINT& r = recs[i];
            SCOPED_TRACE(text(r.FullName) + " " + text(r.CheckNumber));
            // Employee 2 is the manager, paid in full by direct deposit. The voucher is decided
            // before the zero net, as in the layouts: a deposit of nothing is still a voucher.
            const bool voucher = r.EmployeeID == 2;
            const bool voided = r.NetPayWTD.value().isZero();
            const Face face = voucher ? Face::Voucher : voided ? Face::Void : Face::Check;
            const FaceSpots& places = voucher ? stock.voucher : voided ? stock.voids : stock.check;
            std::vector<Expect> expected = faceTexts(r, face, places, stock.faceTop);
            for (const Expect& e : stock.stub(r, stock.stubTop))
                expected.push_back(e);
            for (const Expect& e : expected)
                expectOnPage(pages[i], e);
            // Only the face the record gets.
            EXPECT_EQ(phrases(pages[i], kVoidText).size(), face == Face::Void ? 1u : 0u);
            EXPECT_EQ(phrases(pages[i], kNonNegotiableText).size(), face == Face::Voucher ? 1u : 0u);
        }
    }
    // These forms leave no log row of their PDF.
    EXPECT_EQ(tespr::records<USERLOG>(s), 0);
}

// Seven pay lines test the rule by name and position. The stubs have to take "Regular" and
// "Overtime" from the first six lines only, and leave out other pay, a lower-case name and the
// seventh line.
TEST_F(SevenInchLayouts, NineThousandSumsOnlyRegularAndOvertimePayLinesAndLeavesHoursAndRatesEmpty)
{
    addVoid = false;
    change = [](PRCPRINT& r, int index) {
        const char* definitions[7] = {"Regular", "Overtime", "Other Pay: Bonus", "regular", "Regular", "Overtime",
                                      "Regular"};
        const char* pay[7] = {"100.00", "50.00", "17.17", "19.19", "20.00", "5.00", "1000.00"};
        Str<54>* text[7] = {&r.RateDefinition1, &r.RateDefinition2, &r.RateDefinition3, &r.RateDefinition4,
                            &r.RateDefinition5, &r.RateDefinition6, &r.RateDefinition7};
        Dec<15, 2>* amount[7] = {&r.Pay1, &r.Pay2, &r.Pay3, &r.Pay4, &r.Pay5, &r.Pay6, &r.Pay7};
        for (int i = 0; i < 7; ++i) {
            *text[i] = definitions[i];
            *amount[i] = *Decimal::parse(pay[i]);
        }
        // The first check has hours to divide by and the second has none. That shows both the
        // average rate and that it is not carried over to the next page.
        r.RegularHoursWTD = Decimal(index == 0 ? 40 : 0);   // the second check has no regular hours
        r.OvertimeHoursWTD = Decimal(index == 0 ? 5 : 0);
    };
    // A right-aligned text is stored with its right edge as x, so the field's left edge and
    // picture have to be turned into that edge before textsAt can find it.
    auto right = [](int x, const char* picture) { return x + pictureWidth(picture) * report::textWidth(kStub, "0"); };

    const auto multi = printed("9000M", "PRINTPR9000@F");
    ASSERT_EQ(multi.size(), 2u);
    const int rows[5] = {531, 688, 854, 1021, 1188};
    const char* regular[5] = {"100.00", "", "", "", "20.00"};
    const char* overtime[5] = {"", "50.00", "", "", ""};
    for (int r = 0; r < 5; ++r) {
        SCOPED_TRACE(r + 1);
        EXPECT_EQ(textsAt(multi[0], right(2063, "@n-13.2B"), rows[r]),
                  regular[r][0] ? std::vector<std::string>{regular[r]} : std::vector<std::string>{});
        EXPECT_EQ(textsAt(multi[0], right(2990, "@n-13.2B"), rows[r]),
                  overtime[r][0] ? std::vector<std::string>{overtime[r]} : std::vector<std::string>{});
        // No hours and no rate on any row.
        for (int x : {right(52, "@n-9.2B"), right(r == 0 ? 760 : 740, "@n-9.2B"), right(r == 0 ? 1438 : 1427, "@n9.2B")})
            EXPECT_TRUE(textsAt(multi[0], x, rows[r]).empty()) << x;
    }
    // Neither "Other Pay:" nor a lower-case "reg" line nor the seventh line counts.
    for (const char* never : {"17.17", "19.19", "1,000.00"})
        EXPECT_FALSE(shows(multi[0], never)) << never;

    const auto standard = printed("9000", "PRINTPR9000@F");
    ASSERT_EQ(standard.size(), 2u);
    // Regular is 100.00 + 20.00 = 120.00 and overtime 50.00 + 5.00 = 55.00. The 5.00 is the sixth
    // line, which counts in this sum although the rows checked on 9000M end at five.
    EXPECT_EQ(textsAt(standard[0], right(2063, "@n12.2b"), 531), std::vector<std::string>{"120.00"});
    EXPECT_EQ(textsAt(standard[0], 3042, 708), std::vector<std::string>{"55.00"});
    EXPECT_EQ(textsAt(standard[0], right(1427, "@n9.2b"), 531), std::vector<std::string>{"3.00"});    // 120 / 40
    EXPECT_EQ(textsAt(standard[0], right(1427, "@n9.2b"), 708), std::vector<std::string>{"11.00"});   // 55 / 5
    // Regular pay without regular hours: no average rate, though the check before had one.
    EXPECT_EQ(textsAt(standard[1], right(2063, "@n12.2b"), 531), std::vector<std::string>{"120.00"});
    EXPECT_TRUE(textsAt(standard[1], right(1427, "@n9.2b"), 531).empty());
    EXPECT_TRUE(textsAt(standard[1], right(1427, "@n9.2b"), 708).empty());
}

// Pairs each setting with both payees. With a zero net the manager still gets a voucher, but a
// void check once paper is forced. In modes 1 and 3 both get the plain check face, even with
// nothing to pay.
TEST_F(SevenInchLayouts, FaceFollowsDirectDepositNetPayAndMode)
{
    addVoid = false;
    struct Case {
        const char* name;
        int mode;
        std::uint8_t force;
        bool zeroNet;
        const char* carpenter;   // the face of the carpenter's check and of the manager's voucher
        const char* manager;
    } cases[] = {
        {"check run", 0, 0, false, "check", "voucher"},
        {"full deposit, nothing to pay", 0, 0, true, "void", "voucher"},
        {"paper checks forced", 0, 1, false, "check", "check"},
        {"forced, nothing to pay", 0, 1, true, "void", "void"},
        {"alignment test", 1, 0, true, "check", "check"},
        {"handwritten check", 3, 0, true, "check", "check"},
    };
    auto faceOf = [](const report::PageMetafile& p) {
        return shows(p, kVoidText) ? "void" : shows(p, kNonNegotiableText) ? "voucher" : "check";
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        // The hook stays set from one case to the next, so it is taken out before a case decides
        // whether it needs a zero net.
        change = nullptr;
        if (k.zeroNet)
            change = [](PRCPRINT& r, int) { r.NetPayWTD = Decimal(); };
        m.FORCEPAYCHECKS = k.force;
        printMode = k.mode;
        const auto pages = printed("9020", "PRINTPR9020@F");
        const auto recs = records();
        ASSERT_EQ(pages.size(), recs.size());
        // Records and pages are in the same order, so the payee of a page is known from its
        // record. The strings are compared by content, as the two literals need not share an
        // address.
        for (std::size_t i = 0; i < recs.size(); ++i)
            EXPECT_STREQ(faceOf(pages[i]), recs[i].EmployeeID == 1 ? k.carpenter : k.manager) << i;
    }
}

TEST_F(SevenInchLayouts, CompanyAndEmployeeSettingsChangeWhatTheFormsShow)
{
    addVoid = false;
    struct Case {
        const char* name;
        const char* code;
        const char* exportName;
        std::function<void(SYSTEMS&)> company;
        std::function<void(PREMP&)> carpenter;
        const char* present;      // on the carpenter's page
        const char* absent;
    } cases[] = {
        {"SSN on 9001", "9001", "PRINTPR9001@F", [](SYSTEMS& y) { y.SSONCHECK = 1; }, nullptr, "123-45-6789", "Premium"},
        {"no SSN on 9001", "9001", "PRINTPR9001@F", [](SYSTEMS& y) { y.SSONCHECK = 0; }, nullptr, "RATES",
         "123-45-6789"},
        {"premium rate", "9001", "PRINTPR9001@F", nullptr, [](PREMP& e) { e.PremiumRate = 0.01; }, "Premium", ""},
        {"9002 SSN whatever the setting", "9002", "PRINTPR9002@F", [](SYSTEMS& y) { y.SSONCHECK = 0; }, nullptr,
         "123-45-6789", ""},
        {"9004M SSN", "9004M", "PRINTPR9004M@F", nullptr, nullptr, "123-45-6789", ""},
        {"9020 premium column", "9020", "PRINTPR9020@F", [](SYSTEMS& y) { y.TRACKPREMIUM = 1; }, nullptr, "PREMIUM", ""},
        {"9020 without", "9020", "PRINTPR9020@F", [](SYSTEMS& y) { y.TRACKPREMIUM = 0; }, nullptr, "REGULAR", "PREMIUM"},
        {"9024 premium stub", "9024", "PRINTPR9024@F", [](SYSTEMS& y) { y.TRACKPREMIUM = 1; }, nullptr, "PREMIUM", ""},
        {"9024M over premium", "9024M", "PRINTPR9024@F", [](SYSTEMS& y) { y.TRACKPREMIUM = 1; }, nullptr,
         "RATE BREAKDOWN", "PREMIUM"},
        {"9022M over premium", "9022M", "PRINTPR9022@F", [](SYSTEMS& y) { y.TRACKPREMIUM = 1; }, nullptr,
         "RATE BREAKDOWN", "PREMIUM"},
        {"9024 railroad", "9024", "PRINTPR9024@F", [](SYSTEMS& y) { y.PAYROLLTYPE = 1; }, nullptr, "RR Tax", "FICA"},
        {"9024M railroad", "9024M", "PRINTPR9024@F", [](SYSTEMS& y) { y.PAYROLLTYPE = 1; }, nullptr, "RR Tax", "FICA"},
        {"9022 railroad", "9022", "PRINTPR9022@F", [](SYSTEMS& y) { y.PAYROLLTYPE = 1; }, nullptr, "FICA", "RR Tax"},
    };
    // Settings are not undone between cases, so the order matters. The first case expects no
    // "Premium" and must come before the one that gives the carpenter a premium rate. The 9004M
    // case runs with SSONCHECK still at 0 from the case before it and shows the number all the
    // same.
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        if (k.company)
            setSystem(k.company);
        if (k.carpenter)
            employee(k.carpenter);
        const auto pages = printed(k.code, k.exportName);
        ASSERT_EQ(pages.size(), 2u);
        EXPECT_TRUE(shows(pages[0], k.present));
        if (*k.absent) {
            EXPECT_FALSE(shows(pages[0], k.absent));
        }
    }
}

TEST_F(SevenInchLayouts, CheckNumberSettingAndOwnCurrencyReachEveryFace)
{
    addVoid = true;
    for (const Stock& stock : stocks()) {
        SCOPED_TRACE(stock.code);
        // Both settings are put back for each stock, since the stock before left them at 0 and 1.
        setSystem([](SYSTEMS& y) { y.PRPRINTCHECKNUMBER = 1, y.CurrencyFormat = 0; });
        const auto before = printed(stock.code, stock.exportName);
        // Has to be read before the second run, which replaces the records and their check
        // numbers.
        const auto numbersBefore = records();
        setSystem([](SYSTEMS& y) { y.PRPRINTCHECKNUMBER = 0, y.CurrencyFormat = 1; });
        const auto after = printed(stock.code, stock.exportName);
        const auto recs = records();
        ASSERT_EQ(after.size(), 3u);
        ASSERT_EQ(numbersBefore.size(), 3u);
        for (std::size_t i = 0; i < recs.size(); ++i) {
            // Each run numbers its checks anew.
            const std::string number = text(recs[i].CheckNumber);
            const std::string numberBefore = text(numbersBefore[i].CheckNumber);
            // The check and void faces lose their number; a voucher and the stubs keep theirs.
            const std::size_t hidden = recs[i].EmployeeID == 2 ? 0 : 1;
            // Compares how often the number appears, not where. If a number stands on the face and
            // once on the stub, a check goes from 2 to 1 and 1 + 1 = 2 holds; a voucher stays at 2
            // with nothing hidden.
            EXPECT_EQ(count(after[i], number) + hidden, count(before[i], numberBefore)) << number;
            const std::string dollars = shown(recs[i].NetPayWTD, "@n$-17.2");
            EXPECT_TRUE(shows(before[i], dollars)) << dollars;
            EXPECT_FALSE(shows(after[i], dollars)) << dollars;
            EXPECT_TRUE(shows(after[i], shown(recs[i].NetPayWTD, "@n-17.2")));
        }
    }
}

TEST_F(SevenInchLayouts, OwnCurrencyReachesTheRatesOf9024And9004MButNot9022)
{
    addVoid = false;
    setSystem([](SYSTEMS& y) { y.CurrencyFormat = 1; });
    struct Case {
        const char* code;
        const char* exportName;
        // Whether the rate keeps its dollar sign under the company's own currency. Only 9022M
        // does; the other two have to show the bare figure.
        bool dollars;
    } cases[] = {{"9024M", "PRINTPR9024@F", false}, {"9004M", "PRINTPR9004M@F", false}, {"9022M", "PRINTPR9022@F", true}};
    for (const Case& k : cases) {
        SCOPED_TRACE(k.code);
        const auto pages = printed(k.code, k.exportName);
        const auto recs = records();
        ASSERT_EQ(pages.size(), 2u);
        // A zero rate comes out blank in these pictures and would leave no text to look for.
        ASSERT_FALSE(recs[0].Rate1.value().isZero());
        EXPECT_EQ(shows(pages[0], trim(format(recs[0].Rate1.value(), "@n$9.3B"))), k.dollars);
        EXPECT_EQ(shows(pages[0], trim(format(recs[0].Rate1.value(), "@n9.3B"))), !k.dollars);
    }
}

TEST_F(SevenInchLayouts, APayeeWhoCannotBeReadGetsAPaperFaceAndNoOneElsesFigures)
{
    addVoid = false;
    setSystem([](SYSTEMS& y) { y.SSONCHECK = 1; });
    // The manager's record names an employee that is not on file; the carpenter's page comes first.
    change = [](PRCPRINT& r, int index) {
        if (index == 1)
            r.EmployeeID = 77;
    };
    // The carpenter's page is printed just before, so an employee still held from it would put
    // that social security number on the second page. The missing employee also gets no voucher,
    // although the record was built for a direct deposit payee.
    for (auto [code, exportName] : {std::pair{"9004M", "PRINTPR9004M@F"}, {"9001", "PRINTPR9001@F"}}) {
        SCOPED_TRACE(code);
        const auto pages = printed(code, exportName);
        ASSERT_EQ(pages.size(), 2u);
        EXPECT_TRUE(shows(pages[0], "123-45-6789"));
        EXPECT_FALSE(shows(pages[1], "123-45-6789"));
        EXPECT_FALSE(shows(pages[1], kNonNegotiableText));
    }
}

TEST_F(SevenInchLayouts, AlignmentStubsPrintFromAnEmptyEmployee)
{
    addVoid = false;
    setSystem([](SYSTEMS& y) { y.SSONCHECK = 1; });
    // Gives the carpenter figures that are easy to spot, so their absence from the alignment stub
    // means the employee was not used, not that there was nothing to show.
    employee([](PREMP& e) { e.RegularRate = 30, e.PremiumRate = 2; });
    printMode = 1;
    const auto p9001 = printed("9001", "PRINTPR9001@F");
    const auto p9004 = printed("9004M", "PRINTPR9004M@F");
    // Back to a check run before the last print, which has to show the same figures the alignment
    // stubs left out.
    printMode = 0;
    ASSERT_EQ(p9001.size(), 2u);
    ASSERT_EQ(p9004.size(), 2u);
    EXPECT_TRUE(shows(p9001[0], "999"));
    for (const char* gone : {"30.00", "Premium", "123-45-6789"})
        EXPECT_FALSE(shows(p9001[0], gone)) << gone;
    EXPECT_FALSE(shows(p9004[0], "123-45-6789"));
    // In a check run the stub shows the payee's own figures.
    const auto run = printed("9001", "PRINTPR9001@F");
    EXPECT_TRUE(shows(run[0], "30.00"));
    EXPECT_TRUE(shows(run[0], "Premium"));
    EXPECT_TRUE(shows(run[0], "123-45-6789"));
}

// The clerk's zoom setting opens a check job's previewer at the page's width, the whole page (2 kept as
// 100) or the percentage; of these forms only 9004M's previewer adds export, PDF and e-mail, from 2 up.
TEST_F(SevenInchLayouts, PreviewOpensAtTheZoomSettingAndOnly9004MOffersItsToolbarFromTwoUp)
{
    addVoid = false;
    m.PREVIEWCHECKS = 1;
    constexpr long width = PreviewOpening::kPageWidth, whole = PreviewOpening::kWholePage;
    struct Case {
        const char* code;
        const char* exportName;
        int setting;
        long flags;
        int zoom, after;
        bool toolbar;
    } cases[] = {
        {"9004M", "PRINTPR9004M@F", 0, 0, 100, 0, false},      {"9004M", "PRINTPR9004M@F", 1, width, 100, 1, false},
        {"9004M", "PRINTPR9004M@F", 2, whole, 100, 100, true}, {"9004M", "PRINTPR9004M@F", 150, whole, 150, 150, true},
        {"9020", "PRINTPR9020@F", 0, 0, 100, 0, false},        {"9020", "PRINTPR9020@F", 1, width, 100, 1, false},
        {"9020", "PRINTPR9020@F", 2, whole, 100, 100, false},  {"9020", "PRINTPR9020@F", 150, whole, 150, 150, false},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(std::string(k.code) + " at " + std::to_string(k.setting));
        // Set for each case because the run itself may rewrite it: a setting of 2 comes back as
        // 100, while 0, 1 and 150 stay as they are.
        s.PREVIEWZOOM = k.setting;
        // Refuses to print, so printed() has to come back empty and the case is about the
        // previewer alone.
        ui.answerPreview(false);
        // Leaves only this case's preview in the list, which makes front() the right one.
        ui.previews.clear();
        EXPECT_TRUE(printed(k.code, k.exportName).empty());
        ASSERT_EQ(ui.previews.size(), 1u);
        const PreviewShown& shown = ui.previews.front();
        EXPECT_EQ(shown.opening.flags, k.flags);
        EXPECT_EQ(shown.opening.zoom, k.zoom);
        EXPECT_EQ(s.PREVIEWZOOM, k.after);
        EXPECT_EQ(shown.offered.exportText, k.toolbar);
        EXPECT_EQ(shown.offered.pdf, k.toolbar);
        EXPECT_EQ(shown.offered.email, k.toolbar);
    }
    ui.done();
}

// The buttons only set their switches: no export file, no PDF dialog, no e-mail, and the job's own PDF is
// made all the same. Without printing from the preview there is no Print to press.
TEST_F(SevenInchLayouts, NineThousandFourMToolbarSetsItsSwitchesAndTheJobKeepsItsPdf)
{
    addVoid = false;
    m.PREVIEWCHECKS = 1;
    m.DISABLEPRINTFROMPREVIEW = 1;
    s.PREVIEWZOOM = 150;
    // Presses the three buttons and asks to print as well. Printing from the preview is switched
    // off, so the printer must still get nothing.
    ui.answerPreview(true, PreviewToolbar{.exportText = true, .pdf = true, .email = true});
    EXPECT_TRUE(printed("9004M", "PRINTPR9004M@F").empty());
    ui.done();
    ASSERT_EQ(ui.previews.size(), 1u);
    // A zoom of 150 opens on the whole page, and the disabled printing adds its own flag to that.
    EXPECT_EQ(ui.previews.front().opening.flags, PreviewOpening::kWholePage | PreviewOpening::kNoPrint);
    EXPECT_EQ(s.EXPORTME, 1);
    EXPECT_EQ(s.EMAILME, 1);
    EXPECT_TRUE(ui.filesWritten.empty());
    // At least one page can be read back, so the job wrote its PDF although nothing was printed
    // and the toolbar's own PDF button was pressed.
    EXPECT_FALSE(pdfWords(pdf()).empty());
}

} // namespace seven_inch_forms

} // namespace tespr
