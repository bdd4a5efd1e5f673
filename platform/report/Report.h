// Report engine: report structures built in code, bands printed into pages, each page kept as a placeable
// Windows metafile, and one renderer (cairo + pango) for PDF and PNG.
//
// Units are thousandths of an inch throughout; page coordinates run from the paper's top-left corner,
// control coordinates from their band's top-left corner.
#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <unordered_map>
#include <variant>
#include <vector>

#include "platform/report/KeptMeasures.h"
#include "platform/runtime/Picture.h"

typedef struct _cairo cairo_t;

namespace tespr {
class Clock;
}

namespace tespr::report {

struct Color {
    std::uint8_t r = 0, g = 0, b = 0;
    static constexpr Color rgb(std::uint8_t r, std::uint8_t g, std::uint8_t b) { return {r, g, b}; }
    // A Windows COLORREF (0x00BBGGRR), the form colours are stored in.
    static constexpr Color fromRef(std::uint32_t ref) { return {std::uint8_t(ref), std::uint8_t(ref >> 8), std::uint8_t(ref >> 16)}; }
    constexpr std::uint32_t ref() const { return r | (g << 8) | (std::uint32_t(b) << 16); }
    friend constexpr bool operator==(Color, Color) = default;
};
inline constexpr Color Black{0, 0, 0};
inline constexpr Color White{255, 255, 255};

// The face that draws the E-13B digits and symbols; "C" on-us, "A" transit, "B" amount, "D" dash.
inline constexpr std::string_view MicrFace = "Norvane MICR";

struct Font {
    std::string family = "Arial";
    double size = 8;          // points
    bool bold = false, italic = false, underline = false;
    Color color = Black;
    friend bool operator==(const Font&, const Font&) = default;
};

struct Rect {
    int x = 0, y = 0, width = 0, height = 0;
    friend constexpr bool operator==(Rect, Rect) = default;
};

struct Paper {
    int width = 8500, height = 11000;
    static constexpr Paper letter() { return {8500, 11000}; }
    static constexpr Paper legal() { return {8500, 14000}; }
    static constexpr Paper a4() { return {8268, 11693}; }
    friend constexpr bool operator==(Paper, Paper) = default;
};

enum class Align { Left, Right, Center, Decimal };

// ---- What a finished page holds: the items of a page metafile, in drawing order ----

struct TextItem {
    int x = 0, y = 0;                 // reference point: top-left, top-right or top-centre by align
    std::string text;                 // UTF-8
    Font font;
    Align align = Align::Left;        // Left, Right or Center (decimal is resolved when placed)
    int angle = 0;                    // degrees, counter-clockwise, about the reference point
    friend bool operator==(const TextItem&, const TextItem&) = default;
};
struct LineItem {
    int x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    int width = 0;                    // 0 = thinnest
    Color color = Black;
    friend bool operator==(const LineItem&, const LineItem&) = default;
};
struct BoxItem {
    Rect rect;
    std::optional<Color> pen;         // none = no outline
    int penWidth = 0;
    std::optional<Color> fill;        // none = hollow
    friend bool operator==(const BoxItem&, const BoxItem&) = default;
};
struct ImageItem {
    Rect rect;
    int pixelWidth = 0, pixelHeight = 0;
    std::vector<std::uint8_t> rgb;    // top-down rows, 3 bytes a pixel
    friend bool operator==(const ImageItem&, const ImageItem&) = default;
};
using PageItem = std::variant<TextItem, LineItem, BoxItem, ImageItem>;

struct PageMetafile {
    int width = 8500, height = 11000; // paper, thousandths of an inch (landscape: width > height)
    std::vector<PageItem> items;

    std::vector<const TextItem*> texts() const;
    // The first text item equal to the given text, or null.
    const TextItem* findText(std::string_view text) const;
};

// Writes the page as a placeable metafile into an existing (empty) file. False when it cannot be written.
bool writeMetafile(const PageMetafile& page, const std::string& path);
std::vector<std::uint8_t> encodeMetafile(const PageMetafile& page);
// Reads back a page written by writeMetafile; none when the file is no placeable metafile or is damaged.
std::optional<PageMetafile> readMetafile(const std::string& path);
// Reads many page files at once, on the cores the process may use; nothing when one cannot be read.
std::optional<std::vector<PageMetafile>> readMetafiles(const std::vector<std::string>& paths);
std::optional<PageMetafile> decodeMetafile(const std::uint8_t* data, std::size_t size);

// Draws the page on a cairo context whose user space is points with the origin at the page's top-left.
void renderPage(const PageMetafile& page, cairo_t* cr);
// One PDF page per metafile, each of its own size. With `threads` above 1, that many helpers each write a
// run of the pages and the runs are joined (0, the default: one per core this process may use for a long
// report, one thread for a short one). False when the file cannot be written.
bool writePdf(const std::vector<PageMetafile>& pages, const std::string& path, int threads = 0);
// The cores this process may run on.
int renderThreads();
bool writePng(const PageMetafile& page, const std::string& path, int dpi);

// Width of a single line of text as the renderer lays it out, in thousandths of an inch.
int textWidth(const Font& font, std::string_view text);
// Height of one line of the font (the line spacing of multi-line text), in thousandths of an inch.
int lineHeight(const Font& font);
// The smallest size a fitted text is set in (Control::fit).
inline constexpr double kSmallestFit = 6;

// Breaks text into the lines that fit the width (word wrap; "\n" breaks too).
std::vector<std::string> wrapText(const Font& font, std::string_view text, int width);

// Code 39 as narrow (1) and wide (3) bar and space widths, start and stop included; empty when the text
// holds a character Code 39 has not.
std::vector<int> code39(std::string_view text);

// A PNG file as an image item (the rect left empty); none when it cannot be read.
std::optional<ImageItem> loadPng(const std::string& path);


// ---- Report structures ----

enum class ControlKind { Text, MultiLine, Line, Box, Image, CheckBox, Barcode };

struct Control {
    std::string name;
    ControlKind kind = ControlKind::Text;
    Rect rect;
    Font font;
    Align align = Align::Left;
    bool hidden = false;

    // Text, MultiLine: the fixed text, or the source asked when the band prints.
    std::string text;
    std::function<std::string()> source;
    // Texts that need the page number and page count ("Page 3 of 7"); asked when the page is written,
    // with the count once the last page is known.
    std::function<std::string(int page, int pages)> pageSource;
    // False for a page number alone: the page is then written as soon as it ends instead of being held
    // until the count is known.
    bool needsPageCount = true;
    int angle = 0;                    // Text: degrees counter-clockwise
    // Text: a text wider than its box (or than the band) is set smaller, down to kSmallestFit points,
    // and then wrapped onto the lines the box holds, so that it never runs off the paper it is printed on.
    bool fit = false;

    // Line (from the rect's top-left to its bottom-right corner), Box, CheckBox.
    Color penColor = Black;
    int penWidth = 0;
    bool outline = true;              // Box: draw the border
    std::optional<Color> fill;        // Box: fill colour (shading)

    std::string imagePath;            // Image: a PNG file
    bool checked = false;             // CheckBox
    std::function<bool()> checkedSource;

    std::string currentText() const { return source ? source() : text; }
};

enum class BandKind { Detail, PageHeader, PageFooter, PageForm, GroupHeader, GroupFooter };

class Band {
public:
    Band(std::string name, BandKind kind, int height) : height(height), name_(std::move(name)), kind_(kind) {}

    const std::string& name() const { return name_; }
    BandKind kind() const { return kind_; }

    int height;
    int width = 0;                    // 0 = the page area's width; narrower bands print side by side
    std::optional<Color> background;
    // Group bands that start or end a page of their own.
    bool pageBefore = false, pageAfter = false;

    Control& text(std::string name, Rect r, std::string fixed, Align a = Align::Left);
    Control& text(std::string name, Rect r, std::function<std::string()> source, Align a = Align::Left);
    // A field or value formatted with a display picture each time the band prints. The value is bound by
    // reference, so it must outlive the report's run; a picture the formatter does not know throws here,
    // not in the middle of a run.
    template <class T>
    Control& text(std::string name, Rect r, const T& value, std::string picture, Align a = Align::Left)
    {
        (void)tespr::pictureWidth(picture);
        if constexpr (std::is_same_v<T, Decimal>)
            return text(std::move(name), r, std::function<std::string()>([&value, f = FigureText(std::move(picture))] {
                            return f(value);
                        }), a);
        else
            return text(std::move(name), r, std::function<std::string()>([&value, p = std::move(picture)] {
                            return tespr::format(value, p);
                        }), a);
    }
    // A temporary would be gone by the time the band prints.
    template <class T>
    Control& text(std::string name, Rect r, const T&& value, std::string picture, Align a = Align::Left) = delete;
    Control& pageText(std::string name, Rect r, std::function<std::string(int, int)> source, Align a = Align::Left);
    // A text of the page number alone; it does not hold the page back until the count is known.
    Control& pageNumberText(std::string name, Rect r, std::function<std::string(int)> source, Align a = Align::Left);
    Control& multiLine(std::string name, Rect r, std::function<std::string()> source, Align a = Align::Left);
    Control& rotated(std::string name, int x, int y, int angle, std::string fixed);
    Control& line(int x1, int y1, int x2, int y2, int penWidth = 0, Color c = Black);
    Control& box(Rect r, std::optional<Color> fill = std::nullopt, bool outline = true, Color pen = Black);
    Control& image(std::string name, Rect r, std::string pngPath);
    Control& checkBox(std::string name, Rect r, std::function<bool()> source);
    // Code 39 of the source's text as it is when the band prints, bars scaled to the width.
    Control& barcode(std::string name, Rect r, std::function<std::string()> source);

    // The band's controls, in drawing order (a user's font is applied by walking these). Adding a
    // control leaves references to the others valid.
    std::deque<Control>& controls() { return controls_; }
    const std::deque<Control>& controls() const { return controls_; }
    Control* control(std::string_view name);

private:
    friend class Report;
    Control& add(Control c);

    std::string name_;
    BandKind kind_;
    std::deque<Control> controls_;
    const Font* defaultFont_ = nullptr;
};

class Report {
public:
    // The page area is where bands print, on the paper as oriented.
    Report(Paper paper, Rect pageArea, bool landscape = false);
    Report(const Report&) = delete;
    Report& operator=(const Report&) = delete;

    Paper paper() const { return paper_; }
    Rect pageArea() const { return area_; }
    bool landscape() const { return landscape_; }
    // Turns the paper and the page area a quarter turn (the page area's margins move with the paper).
    void setLandscape(bool on);
    void setPageArea(Rect area) { area_ = area; }

    // The font new controls take.
    Font defaultFont;

    Band& addBand(std::string name, BandKind kind, int height);
    Band* band(std::string_view name);
    Band& operator[](std::string_view name);
    std::vector<Band*> bands();
    Band* firstOf(BandKind kind);

private:
    Paper paper_;
    Rect area_;
    bool landscape_ = false;
    std::vector<std::unique_ptr<Band>> bands_;
};

// The turn of a report laid out for portrait paper to landscape, before its first page, as the reports of saved
// definitions make it: the paper turned, the page area keeping its top-left corner and growing as much wider
// as it grows shorter (the difference of the paper's sides), and every control placed 1.3 times further
// right, those wider than 10 also made 1.3 times wider. A report already in landscape is left as it is.
void turnToLandscape(Report& r);

// Names and creates the file of one page; returns its path, or empty when no file could be made.
using PageNamer = std::function<std::string(int page)>;

// One printing of a report: the code prints bands in its own order; pages are finished and written as
// metafiles, their file names kept in page order.
class ReportRun {
public:
    ReportRun(Report& report, PageNamer namer);
    ~ReportRun();
    ReportRun(const ReportRun&) = delete;
    ReportRun& operator=(const ReportRun&) = delete;

    // Places the band below the last one (beside it when both are narrower than the page area), starting
    // a new page when it does not fit.
    void print(Band& band);
    void print(std::string_view bandName);
    // Places the band at a fixed distance from the page area's top (e.g. near the foot); when the page
    // is already filled past that place, on a new page.
    void printAt(Band& band, int y);
    // Ends the current page; the next band starts a new one.
    void newPage();
    // Ends the last page and writes every page not yet written. Answers false when a page file could not
    // be made or written.
    bool finish();

    int page() const { return pageNo_; }
    // Space left for detail bands on the current page.
    int remaining() const;
    // The page files in page order; read them back with readMetafile.
    const std::vector<std::string>& pageFiles() const { return files_; }

private:
    struct Pending;
    void startPage();
    void endPage();
    void place(Band& band, int x, int y, PageMetafile& page);
    void placeControls(Band& band, int x, int y, int width, PageMetafile& page);
    bool writePage(std::size_t index, int total);
    int detailTop() const;
    int detailBottom() const;

    Report& report_;
    PageNamer namer_;
    std::vector<PageMetafile> pages_;
    std::vector<std::string> files_;
    std::vector<std::vector<Pending>> pending_;
    bool open_ = false;
    bool finished_ = false;
    bool ok_ = true;
    int pageNo_ = 0;
    int curX_ = 0, curY_ = 0, rowHeight_ = 0;
    std::map<std::string, std::optional<ImageItem>> images_;
    // The lines of the texts this run wrapped, by font, width and text: a report wraps the same captions
    // on every page and the same names and addresses on many rows, each a full shaping. Dropped with
    // the run, so that no page's text outlives it.
    KeptMeasures<std::vector<std::string>> wrapped_;
    // And of the texts it fitted, the size each was set in and whether it then fitted on one line.
    KeptMeasures<std::pair<double, bool>> fitted_;
    // The items of the bands of fixed content placed last, with the controls they were placed from: a
    // page form draws the same on every page.
    struct FixedBand;
    std::vector<FixedBand> fixed_;
};


} // namespace tespr::report
