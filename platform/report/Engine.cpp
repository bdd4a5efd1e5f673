// Report structures and the band printer: bands go onto the page where the code prints them, pages end when
// a band does not fit, and each finished page is written as a metafile.
#include <algorithm>
#include <cmath>
#include <map>
#include <stdexcept>

#include "platform/report/Report.h"

namespace tespr::report {

// ---- Band ----

Control& Band::add(Control c)
{
    if (defaultFont_)
        c.font = *defaultFont_;
    controls_.push_back(std::move(c));
    return controls_.back();
}

Control& Band::text(std::string name, Rect r, std::string fixed, Align a)
{
    Control c;
    c.name = std::move(name), c.rect = r, c.text = std::move(fixed), c.align = a;
    return add(std::move(c));
}

Control& Band::text(std::string name, Rect r, std::function<std::string()> source, Align a)
{
    Control c;
    c.name = std::move(name), c.rect = r, c.source = std::move(source), c.align = a;
    return add(std::move(c));
}

Control& Band::pageText(std::string name, Rect r, std::function<std::string(int, int)> source, Align a)
{
    Control c;
    c.name = std::move(name), c.rect = r, c.pageSource = std::move(source), c.align = a;
    return add(std::move(c));
}

Control& Band::pageNumberText(std::string name, Rect r, std::function<std::string(int)> source, Align a)
{
    Control& c = pageText(std::move(name), r, [source = std::move(source)](int page, int) { return source(page); }, a);
    c.needsPageCount = false;
    return c;
}

Control& Band::multiLine(std::string name, Rect r, std::function<std::string()> source, Align a)
{
    Control c;
    c.kind = ControlKind::MultiLine;
    c.name = std::move(name), c.rect = r, c.source = std::move(source), c.align = a;
    return add(std::move(c));
}

Control& Band::rotated(std::string name, int x, int y, int angle, std::string fixed)
{
    Control c;
    c.name = std::move(name), c.rect = Rect{x, y, 0, 0}, c.angle = angle, c.text = std::move(fixed);
    return add(std::move(c));
}

Control& Band::line(int x1, int y1, int x2, int y2, int penWidth, Color color)
{
    Control c;
    c.kind = ControlKind::Line;
    c.rect = Rect{x1, y1, x2 - x1, y2 - y1}, c.penWidth = penWidth, c.penColor = color;
    return add(std::move(c));
}

Control& Band::box(Rect r, std::optional<Color> fill, bool outline, Color pen)
{
    Control c;
    c.kind = ControlKind::Box;
    c.rect = r, c.fill = fill, c.outline = outline, c.penColor = pen;
    return add(std::move(c));
}

Control& Band::image(std::string name, Rect r, std::string pngPath)
{
    Control c;
    c.kind = ControlKind::Image;
    c.name = std::move(name), c.rect = r, c.imagePath = std::move(pngPath);
    return add(std::move(c));
}

Control& Band::checkBox(std::string name, Rect r, std::function<bool()> source)
{
    Control c;
    c.kind = ControlKind::CheckBox;
    c.name = std::move(name), c.rect = r, c.checkedSource = std::move(source);
    return add(std::move(c));
}

Control& Band::barcode(std::string name, Rect r, std::function<std::string()> source)
{
    Control c;
    c.kind = ControlKind::Barcode;
    c.name = std::move(name), c.rect = r, c.source = std::move(source);
    return add(std::move(c));
}

Control* Band::control(std::string_view name)
{
    for (Control& c : controls_)
        if (c.name == name)
            return &c;
    return nullptr;
}

// ---- Report ----

Report::Report(Paper paper, Rect pageArea, bool landscape) : paper_(paper), area_(pageArea), landscape_(landscape)
{
    if (landscape && paper_.width < paper_.height)
        std::swap(paper_.width, paper_.height);
}

void Report::setLandscape(bool on)
{
    if (on == landscape_)
        return;
    landscape_ = on;
    std::swap(paper_.width, paper_.height);
    area_ = Rect{area_.y, area_.x, area_.height, area_.width};
}

Band& Report::addBand(std::string name, BandKind kind, int height)
{
    bands_.push_back(std::make_unique<Band>(std::move(name), kind, height));
    bands_.back()->defaultFont_ = &defaultFont;
    return *bands_.back();
}

Band* Report::band(std::string_view name)
{
    for (auto& b : bands_)
        if (b->name() == name)
            return b.get();
    return nullptr;
}

Band& Report::operator[](std::string_view name)
{
    if (Band* b = band(name))
        return *b;
    throw std::logic_error("report has no band " + std::string(name));
}

std::vector<Band*> Report::bands()
{
    std::vector<Band*> out;
    for (auto& b : bands_)
        out.push_back(b.get());
    return out;
}

Band* Report::firstOf(BandKind kind)
{
    for (auto& b : bands_)
        if (b->kind() == kind)
            return b.get();
    return nullptr;
}

// ---- ReportRun ----

struct ReportRun::Pending {
    std::size_t item;
    Control control;
    int x, y;
};

namespace {

// Where a text goes: the control's box, font and alignment, as a fitted or wrapped line changes them.
struct TextPlace {
    const Font& font;
    Rect rect;
    Align align;
    int angle;
};

// Where a text's reference point goes and how it aligns there.
struct TextAt {
    int x, y;
    Align align;
};

TextAt textAt(const TextPlace& c, int bx, int by, std::string_view text)
{
    const int left = bx + c.rect.x, y = by + c.rect.y;
    switch (c.align) {
    case Align::Left:
        break;
    case Align::Right:
        return {left + c.rect.width, y, Align::Right};
    case Align::Center:
        return {left + c.rect.width / 2, y, Align::Center};
    case Align::Decimal: {
        // Decimal points line up where a two-decimal amount, right-aligned, would have its point; a text
        // without a point ends there.
        const int point = left + c.rect.width - textWidth(c.font, ".00");
        const std::size_t dot = text.rfind('.');
        return {point + (dot == std::string_view::npos ? 0 : textWidth(c.font, text.substr(dot))), y, Align::Right};
    }
    }
    return {left, y, Align::Left};
}

// The text placed as a new item at the end of the page's list, built where it stays: a page holds
// hundreds of texts, and each one built apart and moved in, its font made and then copied over, cost
// more than placing it.
void placeText(std::vector<PageItem>& items, const TextPlace& c, int bx, int by, std::string text)
{
    const TextAt at = textAt(c, bx, by, text);
    items.emplace_back(std::in_place_type<TextItem>, at.x, at.y, std::move(text), c.font, at.align, c.angle);
}

TextPlace placeOf(const Control& c) { return TextPlace{c.font, c.rect, c.align, c.angle}; }

// A control that draws the same wherever its band prints: no text asked for when it prints, no image
// read, no check mark decided.
bool fixedControl(const Control& c)
{
    if (c.hidden)
        return true;
    switch (c.kind) {
    case ControlKind::Text:
    case ControlKind::MultiLine:
        return !c.source && !c.pageSource;
    case ControlKind::Line:
    case ControlKind::Box:
        return true;
    default:
        return false;
    }
}

// Whether two controls draw the same, the one placed before and the one now.
bool drawsSame(const Control& a, const Control& b)
{
    if (a.hidden != b.hidden || a.kind != b.kind)
        return false;
    if (a.hidden)
        return true;
    return a.rect == b.rect && a.font == b.font && a.align == b.align && a.angle == b.angle && a.fit == b.fit &&
           a.penColor == b.penColor && a.penWidth == b.penWidth && a.outline == b.outline && a.fill == b.fill &&
           a.text == b.text;
}

void moveBy(TextItem& t, int dx, int dy) { t.x += dx, t.y += dy; }
void moveBy(LineItem& l, int dx, int dy) { l.x1 += dx, l.y1 += dy, l.x2 += dx, l.y2 += dy; }
void moveBy(BoxItem& b, int dx, int dy) { b.rect.x += dx, b.rect.y += dy; }
void moveBy(ImageItem& im, int dx, int dy) { im.rect.x += dx, im.rect.y += dy; }

} // namespace

struct ReportRun::FixedBand {
    const Band* band = nullptr;
    int x = 0, y = 0, width = 0, height = 0;   // where it was placed, and its size
    std::optional<Color> background;
    std::vector<Control> controls;   // as they were, without sources (none of them has one that counts)
    std::vector<PageItem> items;
};

ReportRun::ReportRun(Report& report, PageNamer namer) : report_(report), namer_(std::move(namer)) {}

ReportRun::~ReportRun() = default;

int ReportRun::detailTop() const
{
    const Band* h = report_.firstOf(BandKind::PageHeader);
    return h ? h->height : 0;
}

int ReportRun::detailBottom() const
{
    const Band* f = report_.firstOf(BandKind::PageFooter);
    return report_.pageArea().height - (f ? f->height : 0);
}

int ReportRun::remaining() const
{
    return open_ ? detailBottom() - (curY_ + rowHeight_) : detailBottom() - detailTop();
}

void ReportRun::startPage()
{
    ++pageNo_;
    PageMetafile next{report_.paper().width, report_.paper().height, {}};
    // A page written out lends the next one its room: pages of a report hold much the same items, and a
    // page's list grown from nothing moved every item it held several times over.
    if (!pages_.empty() && pages_.back().items.empty())
        std::swap(next.items, pages_.back().items);
    pages_.push_back(std::move(next));
    pending_.emplace_back();
    files_.emplace_back();
    open_ = true;
    const Rect area = report_.pageArea();
    if (Band* form = report_.firstOf(BandKind::PageForm))
        place(*form, area.x, area.y, pages_.back());
    if (Band* header = report_.firstOf(BandKind::PageHeader))
        place(*header, area.x, area.y, pages_.back());
    curX_ = 0, curY_ = detailTop(), rowHeight_ = 0;
}

void ReportRun::endPage()
{
    const Rect area = report_.pageArea();
    if (Band* footer = report_.firstOf(BandKind::PageFooter))
        place(*footer, area.x, area.y + area.height - footer->height, pages_.back());
    open_ = false;
    // Pages waiting for the page count are written by finish().
    if (pending_.back().empty())
        writePage(pages_.size() - 1, 0);
}

void ReportRun::print(std::string_view bandName) { print(report_[bandName]); }

void ReportRun::print(Band& band)
{
    if (open_ && band.pageBefore && (curY_ > detailTop() || curX_ > 0))
        endPage();
    if (!open_)
        startPage();
    const Rect area = report_.pageArea();
    const int width = band.width > 0 ? std::min(band.width, area.width) : area.width;
    const bool beside = band.width > 0 && curX_ > 0 && curX_ + width <= area.width;
    if (!beside)
        curY_ += rowHeight_, curX_ = 0, rowHeight_ = 0;
    // A band taller than an empty page prints anyway rather than loop over empty pages.
    if (curY_ + band.height > detailBottom() && (curY_ > detailTop() || beside)) {
        endPage();
        startPage();
    }
    place(band, area.x + curX_, area.y + curY_, pages_.back());
    if (band.width > 0)
        curX_ += width, rowHeight_ = std::max(rowHeight_, band.height);
    else
        curY_ += band.height;
    if (band.pageAfter)
        endPage();
}

void ReportRun::printAt(Band& band, int y)
{
    if (!open_)
        startPage();
    curY_ += rowHeight_, curX_ = 0, rowHeight_ = 0;
    if (curY_ > y) {
        endPage();
        startPage();
    }
    const Rect area = report_.pageArea();
    place(band, area.x, area.y + y, pages_.back());
    curY_ = std::max(curY_, y + band.height);
}

void ReportRun::newPage()
{
    if (open_)
        endPage();
}

bool ReportRun::finish()
{
    if (finished_)
        return ok_;
    if (open_)
        endPage();
    const int total = int(pages_.size());
    for (std::size_t i = 0; i < pages_.size(); ++i)
        if (!pending_[i].empty())
            writePage(i, total);
    if (!pages_.empty() && pages_.back().items.empty())
        std::vector<PageItem>().swap(pages_.back().items);
    finished_ = true;
    return ok_;
}

bool ReportRun::writePage(std::size_t index, int total)
{
    PageMetafile& page = pages_[index];
    for (Pending& p : pending_[index]) {
        const TextPlace place = placeOf(p.control);
        std::string text = p.control.pageSource(int(index) + 1, total);
        const TextAt at = textAt(place, p.x, p.y, text);
        page.items[p.item] = TextItem{at.x, at.y, std::move(text), place.font, at.align, place.angle};
    }
    pending_[index].clear();
    const std::string path = namer_ ? namer_(int(index) + 1) : std::string();
    if (path.empty() || !writeMetafile(page, path)) {
        ok_ = false;
        return false;
    }
    files_[index] = path;
    // The file holds the page now; a long run of check pages with a logo must not pile up in memory. The
    // last page's room is kept for the next page, and given back when the run is finished.
    if (index + 1 != pages_.size())
        std::vector<PageItem>().swap(page.items);
    else
        page.items.clear();
    return true;
}

namespace {

using Wrapped = KeptMeasures<std::vector<std::string>>;
using Fits = KeptMeasures<std::pair<double, bool>>;

// A lookup key of a text in a font and width, built in a buffer of the thread's own: a page form's long
// texts are looked up on every page.
const std::string& textKey(const Font& font, std::string_view text, int width)
{
    thread_local std::string key;
    key.assign(font.family);
    key.push_back('\0');
    key.append(reinterpret_cast<const char*>(&font.size), sizeof font.size);
    key.push_back(char(font.bold | font.italic << 1 | font.underline << 2));
    key.append(reinterpret_cast<const char*>(&width), sizeof width);
    key.append(text);
    return key;
}

// The text's lines in the font and width, wrapped once a run.
const std::vector<std::string>& wrapOnce(Wrapped& wrapped, const Font& font, std::string_view text, int width)
{
    const std::string& key = textKey(font, text, width);
    if (const auto* lines = wrapped.find(key))
        return *lines;
    return wrapped.keep(key, wrapText(font, text, width));
}

// The size a fitted text is set in, and whether it then fits on one line, measured once a run: the same
// captions are fitted on every page.
std::pair<double, bool> fitOnce(Fits& fits, const Font& font, std::string_view text, int room)
{
    const std::string& key = textKey(font, text, room);
    if (const auto* fit = fits.find(key))
        return *fit;
    Font smaller = font;
    const int wide = textWidth(font, text);
    if (wide > room)
        smaller.size = std::max(kSmallestFit, std::floor(font.size * room / wide * 10) / 10);
    const std::pair<double, bool> fit{smaller.size, wide <= room || textWidth(smaller, text) <= room};
    fits.keep(key, fit);
    return fit;
}

// A text kept within its box and the band: smaller first, then wrapped onto the lines the box holds.
void placeFitted(const Control& c, int bx, int by, int bandWidth, std::string text, PageMetafile& page, Wrapped& wrapped,
                 Fits& fits)
{
    const int room = std::max(1, c.rect.width > 0 ? std::min(c.rect.width, bandWidth - c.rect.x) : bandWidth - c.rect.x);
    // Only the font, box and alignment change: the control itself (its sources) is not copied.
    Font font = c.font;
    TextPlace fitted{font, c.rect, c.align, c.angle};
    fitted.rect.width = room;
    const auto [size, oneLine] = fitOnce(fits, c.font, text, room);
    font.size = size;
    if (oneLine) {
        placeText(page.items, fitted, bx, by, std::move(text));
        return;
    }
    const int step = lineHeight(fitted.font);
    const int lines = std::max(1, c.rect.height / std::max(1, step));
    int n = 0;
    for (const std::string& s : wrapOnce(wrapped, fitted.font, text, room)) {
        if (n++ == lines)
            break;
        placeText(page.items, fitted, bx, by, s);
        fitted.rect.y += step;
    }
}

} // namespace

void ReportRun::place(Band& band, int bx, int by, PageMetafile& page)
{
    const int width = band.width > 0 ? band.width : report_.pageArea().width;
    // A band of fixed content, as it was when it was placed before, draws what it drew then, moved to
    // where it goes now; its controls are compared, not trusted, since a report may change them between
    // pages.
    const auto& controls = band.controls();
    const bool fixed = std::all_of(controls.begin(), controls.end(), fixedControl);
    FixedBand* kept = nullptr;
    if (fixed) {
        auto it = std::find_if(fixed_.begin(), fixed_.end(), [&](const FixedBand& f) { return f.band == &band; });
        if (it != fixed_.end()) {
            kept = &*it;
            if (kept->width == width && kept->height == band.height && kept->background == band.background &&
                kept->controls.size() == controls.size() &&
                std::equal(controls.begin(), controls.end(), kept->controls.begin(), drawsSame)) {
                const std::size_t first = page.items.size();
                page.items.insert(page.items.end(), kept->items.begin(), kept->items.end());
                if (const int dx = bx - kept->x, dy = by - kept->y; dx != 0 || dy != 0)
                    for (std::size_t i = first; i < page.items.size(); ++i)
                        std::visit([dx, dy](auto& item) { moveBy(item, dx, dy); }, page.items[i]);
                return;
            }
        } else {
            kept = &fixed_.emplace_back();
        }
    }
    const std::size_t first = page.items.size();
    placeControls(band, bx, by, width, page);
    if (!kept)
        return;
    kept->band = &band;
    kept->x = bx, kept->y = by, kept->width = width, kept->height = band.height;
    kept->background = band.background;
    kept->controls.assign(controls.begin(), controls.end());
    for (Control& c : kept->controls)
        c.source = nullptr, c.pageSource = nullptr, c.checkedSource = nullptr;
    kept->items.assign(page.items.begin() + std::ptrdiff_t(first), page.items.end());
}

void ReportRun::placeControls(Band& band, int bx, int by, int width, PageMetafile& page)
{
    if (band.background)
        page.items.push_back(BoxItem{Rect{bx, by, width, band.height}, std::nullopt, 0, band.background});
    for (const Control& c : band.controls()) {
        if (c.hidden)
            continue;
        switch (c.kind) {
        case ControlKind::Text:
            if (c.pageSource && !c.needsPageCount) {
                placeText(page.items, placeOf(c), bx, by, c.pageSource(pageNo_, 0));
            } else if (c.pageSource) {
                pending_.back().push_back(Pending{page.items.size(), c, bx, by});
                page.items.push_back(TextItem{});
            } else if (std::string s = c.currentText(); !s.empty()) {
                if (c.fit)
                    placeFitted(c, bx, by, width, std::move(s), page, wrapped_, fitted_);
                else
                    placeText(page.items, placeOf(c), bx, by, std::move(s));
            }
            break;
        case ControlKind::MultiLine: {
            const int step = lineHeight(c.font);
            TextPlace line{c.font, c.rect, c.align == Align::Decimal ? Align::Right : c.align, c.angle};
            for (const std::string& s : wrapOnce(wrapped_, c.font, c.currentText(), c.rect.width)) {
                if (c.rect.height > 0 && line.rect.y + step > c.rect.y + c.rect.height)
                    break;  // the box is full
                if (!s.empty())
                    placeText(page.items, line, bx, by, s);
                line.rect.y += step;
            }
            break;
        }
        case ControlKind::Line:
            page.items.push_back(LineItem{bx + c.rect.x, by + c.rect.y, bx + c.rect.x + c.rect.width,
                                          by + c.rect.y + c.rect.height, c.penWidth, c.penColor});
            break;
        case ControlKind::Box: {
            const Rect r{bx + c.rect.x, by + c.rect.y, c.rect.width, c.rect.height};
            if (c.outline || c.fill)
                page.items.push_back(BoxItem{r, c.outline ? std::optional<Color>(c.penColor) : std::nullopt, c.penWidth, c.fill});
            break;
        }
        case ControlKind::Image: {
            auto it = images_.find(c.imagePath);
            if (it == images_.end())
                it = images_.emplace(c.imagePath, loadPng(c.imagePath)).first;
            if (it->second) {
                ImageItem im = *it->second;
                im.rect = Rect{bx + c.rect.x, by + c.rect.y, c.rect.width, c.rect.height};
                page.items.push_back(std::move(im));
            }
            break;
        }
        case ControlKind::Barcode: {
            // Bars as filled boxes, the narrow bar a fraction of the width so the whole code fits.
            // A blank value draws no code at all, not a lone start and stop.
            const std::string text = c.currentText();
            const std::vector<int> units = text.empty() ? std::vector<int>{} : code39(text);
            int total = 0;
            for (int u : units)
                total += u;
            if (total == 0)
                break;
            double x = bx + c.rect.x;
            const double unit = double(c.rect.width) / total;
            for (std::size_t i = 0; i < units.size(); ++i) {
                const double w = units[i] * unit;
                if (i % 2 == 0)
                    page.items.push_back(BoxItem{Rect{int(x), by + c.rect.y, std::max(1, int(w)), c.rect.height},
                                                 std::nullopt, 0, Black});
                x += w;
            }
            break;
        }
        case ControlKind::CheckBox: {
            const Rect r{bx + c.rect.x, by + c.rect.y, c.rect.width, c.rect.height};
            page.items.push_back(BoxItem{r, c.penColor, c.penWidth, std::nullopt});
            if (c.checkedSource ? c.checkedSource() : c.checked) {
                const int ix = r.width / 5, iy = r.height / 5;
                page.items.push_back(LineItem{r.x + ix, r.y + iy, r.x + r.width - ix, r.y + r.height - iy, c.penWidth, c.penColor});
                page.items.push_back(LineItem{r.x + ix, r.y + r.height - iy, r.x + r.width - ix, r.y + iy, c.penWidth, c.penColor});
            }
            break;
        }
        }
    }
}

} // namespace tespr::report
