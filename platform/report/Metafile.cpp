// Pages as placeable Windows metafiles: the writer emits the few records our pages need, the reader takes
// back what it wrote (and tolerates other writers' files as far as these records go).
#include <algorithm>
#include <atomic>
#include <thread>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <cstdint>
#include <span>
#include <fcntl.h>
#include <sched.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/report/Helpers.h"
#include "platform/report/Report.h"
#include "platform/runtime/Cp1252.h"

namespace tespr::report {

namespace {

constexpr std::uint32_t PlaceableKey = 0x9AC6CDD7;
constexpr int Twips = 1440;  // metafile units per inch: half points are whole units

enum : std::uint16_t {
    META_EOF = 0x0000,
    META_SETBKMODE = 0x0102,
    META_SETMAPMODE = 0x0103,
    META_SETTEXTCOLOR = 0x0209,
    META_SETWINDOWORG = 0x020B,
    META_SETWINDOWEXT = 0x020C,
    META_LINETO = 0x0213,
    META_MOVETO = 0x0214,
    META_SELECTOBJECT = 0x012D,
    META_SETTEXTALIGN = 0x012E,
    META_DELETEOBJECT = 0x01F0,
    META_CREATEPENINDIRECT = 0x02FA,
    META_CREATEFONTINDIRECT = 0x02FB,
    META_CREATEBRUSHINDIRECT = 0x02FC,
    META_RECTANGLE = 0x041B,
    META_TEXTOUT = 0x0521,
    META_EXTTEXTOUT = 0x0A32,
    META_STRETCHDIB = 0x0F43,
};
enum : std::uint16_t { TA_LEFT = 0, TA_RIGHT = 2, TA_CENTER = 6, TA_HMASK = 6 };
enum : std::uint16_t { PS_SOLID = 0, PS_NULL = 5, BS_SOLID = 0, BS_NULL = 1 };
constexpr std::uint16_t ETO_OPAQUE = 2, ETO_CLIPPED = 4;

std::int16_t tw(int thousandths)
{
    // 1.44 twips a thousandth, rounded half away from zero; in whole numbers, since 144 x / 100 never
    // ends in exactly a half.
    const long long hundredths = 144LL * thousandths;
    const long long v = hundredths >= 0 ? (hundredths + 50) / 100 : -((50 - hundredths) / 100);
    return std::int16_t(std::clamp(v, -32768LL, 32767LL));
}

// The extent from `from` over `length`, in twips; what reaches past the page's range is cut, not wrapped.
std::int16_t span(int from, int length)
{
    return std::int16_t(std::clamp(tw(from + length) - tw(from), -32768, 32767));
}


// ---- writer ----

// Appends a page's records to one buffer: a report writes hundreds of pages, and each record of each page
// built as vectors of its own cost more than the bytes.
class Writer {
public:
    Writer(const PageMetafile& page, std::vector<std::uint8_t>& out) : page_(page), out_(out) {}

    // The page's size in bytes: its first bytes in the buffer. The buffer keeps the size of the largest page
    // it held, and records are written over what is there, every byte of them.
    std::size_t run()
    {
        if (out_.size() < HeaderBytes)
            out_.resize(HeaderBytes);
        end_ = HeaderBytes;  // the header is filled in once the body's size is known
        record(META_SETMAPMODE, {8});  // anisotropic: the window maps onto the placeable box
        record(META_SETWINDOWORG, {0, 0});
        record(META_SETWINDOWEXT, {u(tw(page_.height)), u(tw(page_.width))});
        record(META_SETBKMODE, {1});   // transparent
        for (const PageItem& item : page_.items)
            std::visit([this](const auto& i) { draw(i); }, item);
        for (int slot : {font_, pen_, brush_})
            if (slot >= 0)
                record(META_DELETEOBJECT, {std::uint16_t(slot)});
        record(META_EOF, {});
        finish();
        return end_;
    }

private:
    static constexpr std::size_t HeaderBytes = 22 + 18;

    static std::uint16_t u(std::int16_t v) { return std::uint16_t(v); }

    // A record's size, function and parameters written at `p`, `tailBytes` to follow; where they end.
    std::uint8_t* header(std::uint8_t* p, std::uint16_t function, std::initializer_list<std::uint16_t> params,
                         std::size_t tailBytes)
    {
        const std::size_t words = 3 + params.size() + (tailBytes + 1) / 2;
        p = le32(p, std::uint32_t(words));
        p = le16(p, function);
        for (std::uint16_t v : params)
            p = le16(p, v);
        maxRecord_ = std::max<std::uint32_t>(maxRecord_, std::uint32_t(words));
        return p;
    }
    // A record's header; `tailBytes` more follow, written by the caller.
    void begin(std::uint16_t function, std::initializer_list<std::uint16_t> params, std::size_t tailBytes)
    {
        header(grow(6 + 2 * params.size()), function, params, tailBytes);
    }
    void record(std::uint16_t function, std::initializer_list<std::uint16_t> params)
    {
        begin(function, params, 0);
    }
    void record(std::uint16_t function, std::initializer_list<std::uint16_t> params, const std::uint8_t* tail,
                std::size_t size)
    {
        // Header and tail in one piece: the text record, a page's most frequent, has one.
        std::uint8_t* p = header(grow(6 + 2 * params.size() + size + size % 2), function, params, size);
        std::memcpy(p, tail, size);
        if (size % 2)
            p[size] = 0;  // the pad byte of an odd tail
    }
    // The next `n` bytes of the page, to be written whole; a page is some thousand records, each a few
    // bytes, and the buffer grows seldom.
    std::uint8_t* grow(std::size_t n)
    {
        if (out_.size() - end_ < n) [[unlikely]]
            enlarge(n);
        std::uint8_t* p = out_.data() + end_;
        end_ += n;
        return p;
    }
    // Only the bytes written are made: room reserved and not used costs no memory.
    [[gnu::noinline]] void enlarge(std::size_t n)
    {
        if (out_.capacity() < end_ + n)
            out_.reserve(std::max(out_.capacity() * 2, end_ + n));
        out_.resize(end_ + n);
    }
    static std::uint8_t* le16(std::uint8_t* p, std::uint16_t v)
    {
        p[0] = std::uint8_t(v);
        p[1] = std::uint8_t(v >> 8);
        return p + 2;
    }
    static std::uint8_t* le32(std::uint8_t* p, std::uint32_t v) { return le16(le16(p, std::uint16_t(v)), std::uint16_t(v >> 16)); }
    void put16(std::uint16_t v) { le16(grow(2), v); }
    void put32(std::uint32_t v) { le32(grow(4), v); }
    void set16(std::size_t at, std::uint16_t v)
    {
        out_[at] = std::uint8_t(v);
        out_[at + 1] = std::uint8_t(v >> 8);
    }
    void set32(std::size_t at, std::uint32_t v)
    {
        set16(at, std::uint16_t(v));
        set16(at + 2, std::uint16_t(v >> 16));
    }

    // Objects take the lowest free slot, as a reader's object table does.
    int take()
    {
        for (std::size_t i = 0; i < slots_.size(); ++i)
            if (!slots_[i]) {
                slots_[i] = true;
                return int(i);
            }
        slots_.push_back(true);
        return int(slots_.size() - 1);
    }
    void replace(int& current, int fresh)
    {
        record(META_SELECTOBJECT, {std::uint16_t(fresh)});
        if (current >= 0) {
            record(META_DELETEOBJECT, {std::uint16_t(current)});
            slots_[std::size_t(current)] = false;
        }
        current = fresh;
    }

    // Whether the text is plain ASCII, eight bytes at a time: a page's texts run to thousands of bytes.
    static bool ascii(std::string_view text)
    {
        std::uint64_t high = 0;
        std::size_t i = 0;
        for (; i + 8 <= text.size(); i += 8) {
            std::uint64_t word;
            std::memcpy(&word, text.data() + i, 8);
            high |= word;
        }
        if (i < text.size()) {
            std::uint64_t rest = 0;
            std::memcpy(&rest, text.data() + i, text.size() - i);
            high |= rest;
        }
        return (high & 0x8080808080808080ULL) == 0;
    }

    // The text's bytes in Windows-1252; most texts are plain ASCII and are taken as they are.
    std::string_view windows1252(std::string_view utf8)
    {
        if (ascii(utf8))
            return utf8;
        converted_ = toWindows1252(utf8);
        return converted_;
    }

    void selectFont(const Font& f, int angle)
    {
        if (font_ >= 0 && angle == curAngle_ && f.size == curFont_.size && f.bold == curFont_.bold &&
            f.italic == curFont_.italic && f.underline == curFont_.underline && f.family == curFont_.family)
            return;
        std::uint8_t lf[18 + 32] = {};
        auto at16 = [&lf](std::size_t at, std::uint16_t v) {
            lf[at] = std::uint8_t(v);
            lf[at + 1] = std::uint8_t(v >> 8);
        };
        at16(0, u(std::int16_t(-std::lround(f.size * 20))));
        at16(4, u(std::int16_t(angle * 10)));  // escapement
        at16(6, u(std::int16_t(angle * 10)));  // orientation
        at16(8, f.bold ? 700 : 400);
        lf[10] = f.italic;
        lf[11] = f.underline;
        // strike-out, ANSI character set and the rest stay 0
        const std::string_view face = windows1252(f.family).substr(0, 31);
        std::memcpy(lf + 18, face.data(), face.size());
        const int slot = take();
        record(META_CREATEFONTINDIRECT, {}, lf, sizeof lf);
        replace(font_, slot);
        curFont_ = f;
        curAngle_ = angle;
    }
    void selectPen(std::optional<Color> c, int width)
    {
        const std::uint16_t style = c ? PS_SOLID : PS_NULL;
        const std::uint32_t ref = c ? c->ref() : 0;
        const std::int16_t w = tw(width);
        if (pen_ >= 0 && style == penStyle_ && ref == penRef_ && w == penWidth_)
            return;
        const int slot = take();
        record(META_CREATEPENINDIRECT, {style, u(w), 0, std::uint16_t(ref), std::uint16_t(ref >> 16)});
        replace(pen_, slot);
        penStyle_ = style, penRef_ = ref, penWidth_ = w;
    }
    void selectBrush(std::optional<Color> c)
    {
        const std::uint16_t style = c ? BS_SOLID : BS_NULL;
        const std::uint32_t ref = c ? c->ref() : 0;
        if (brush_ >= 0 && style == brushStyle_ && ref == brushRef_)
            return;
        const int slot = take();
        record(META_CREATEBRUSHINDIRECT, {style, std::uint16_t(ref), std::uint16_t(ref >> 16), 0});
        replace(brush_, slot);
        brushStyle_ = style, brushRef_ = ref;
    }

    void draw(const TextItem& t)
    {
        selectFont(t.font, t.angle);
        if (!textColorSet_ || t.font.color != textColor_) {
            const std::uint32_t ref = t.font.color.ref();
            record(META_SETTEXTCOLOR, {std::uint16_t(ref), std::uint16_t(ref >> 16)});
            textColor_ = t.font.color;
            textColorSet_ = true;
        }
        const std::uint16_t align = t.align == Align::Right ? TA_RIGHT : t.align == Align::Center ? TA_CENTER : TA_LEFT;
        if (align != align_) {
            record(META_SETTEXTALIGN, {align});
            align_ = align;
        }
        std::string_view s = windows1252(t.text);
        if (s.size() > 8000)
            s = s.substr(0, 8000);
        record(META_EXTTEXTOUT, {u(tw(t.y)), u(tw(t.x)), std::uint16_t(s.size()), 0},
               reinterpret_cast<const std::uint8_t*>(s.data()), s.size());
    }
    void draw(const LineItem& l)
    {
        selectPen(l.color, l.width);
        record(META_MOVETO, {u(tw(l.y1)), u(tw(l.x1))});
        record(META_LINETO, {u(tw(l.y2)), u(tw(l.x2))});
    }
    void draw(const BoxItem& b)
    {
        selectPen(b.pen, b.penWidth);
        selectBrush(b.fill);
        record(META_RECTANGLE, {u(tw(b.rect.y + b.rect.height)), u(tw(b.rect.x + b.rect.width)), u(tw(b.rect.y)), u(tw(b.rect.x))});
    }
    void draw(const ImageItem& im)
    {
        if (im.pixelWidth <= 0 || im.pixelHeight <= 0 || im.pixelWidth > 32767 || im.pixelHeight > 32767 ||
            im.rgb.size() != std::size_t(im.pixelWidth) * std::size_t(im.pixelHeight) * 3)
            return;
        const std::size_t stride = (std::size_t(im.pixelWidth) * 3 + 3) / 4 * 4;
        const std::size_t dibBytes = 40 + stride * std::size_t(im.pixelHeight);
        const std::uint32_t srcCopy = 0x00CC0020;
        begin(META_STRETCHDIB,
              {std::uint16_t(srcCopy), std::uint16_t(srcCopy >> 16), 0, std::uint16_t(im.pixelHeight), std::uint16_t(im.pixelWidth),
               0, 0, u(span(im.rect.y, im.rect.height)), u(span(im.rect.x, im.rect.width)), u(tw(im.rect.y)),
               u(tw(im.rect.x))},
              dibBytes);
        put32(40);
        put32(std::uint32_t(im.pixelWidth));
        put32(std::uint32_t(im.pixelHeight));  // positive: rows run bottom-up
        put16(1);
        put16(24);
        put32(0);
        put32(std::uint32_t(stride * std::size_t(im.pixelHeight)));
        put32(0);
        put32(0);
        put32(0);
        put32(0);
        for (int row = im.pixelHeight - 1; row >= 0; --row) {
            const std::uint8_t* p = &im.rgb[std::size_t(row) * std::size_t(im.pixelWidth) * 3];
            std::uint8_t* q = grow(stride);
            for (int x = 0; x < im.pixelWidth; ++x, p += 3, q += 3) {
                q[0] = p[2];
                q[1] = p[1];
                q[2] = p[0];
            }
            std::memset(q, 0, stride - std::size_t(im.pixelWidth) * 3);  // the row's padding
        }
    }

    void finish()
    {
        set32(0, PlaceableKey);
        set16(4, 0);
        set16(6, 0);
        set16(8, 0);
        set16(10, u(tw(page_.width)));
        set16(12, u(tw(page_.height)));
        set16(14, Twips);
        set32(16, 0);
        std::uint16_t sum = 0;
        for (std::size_t i = 0; i < 20; i += 2)
            sum ^= std::uint16_t(out_[i] | (out_[i + 1] << 8));
        set16(20, sum);
        const std::uint32_t totalWords = std::uint32_t(9 + (end_ - HeaderBytes) / 2);
        set16(22, 1);
        set16(24, 9);
        set16(26, 0x0300);
        set32(28, totalWords);
        set16(32, std::uint16_t(slots_.size()));
        set32(34, maxRecord_);
        set16(38, 0);
    }

    const PageMetafile& page_;
    std::vector<std::uint8_t>& out_;
    std::size_t end_ = 0;  // where the page's bytes end in out_
    std::string converted_;
    std::uint32_t maxRecord_ = 0;
    std::vector<bool> slots_;
    int font_ = -1, pen_ = -1, brush_ = -1;
    Font curFont_;
    int curAngle_ = 0;
    std::uint16_t penStyle_ = 0, brushStyle_ = 0;
    std::uint32_t penRef_ = 0, brushRef_ = 0;
    std::int16_t penWidth_ = 0;
    Color textColor_;
    bool textColorSet_ = false;
    std::uint16_t align_ = TA_LEFT;
};

// ---- reader ----

struct FontObj {
    Font font;
    int angle = 0;
};
struct PenObj {
    std::optional<Color> color;
    int width = 0;  // logical units
};
struct BrushObj {
    std::optional<Color> color;
};
using Obj = std::variant<FontObj, PenObj, BrushObj, std::monostate>;

class Reader {
public:
    Reader(const std::uint8_t* d, std::size_t n) : d_(d), n_(n) {}

    std::optional<PageMetafile> run()
    {
        if (n_ < 22 + 18 || get32(0) != PlaceableKey)
            return std::nullopt;
        std::uint16_t sum = 0;
        for (std::size_t i = 0; i < 20; i += 2)
            sum ^= get16(i);
        if (sum != get16(20))
            return std::nullopt;
        const int left = s16(6), top = s16(8), right = s16(10), bottom = s16(12);
        const int inch = get16(14);
        if (inch == 0 || right <= left || bottom <= top)
            return std::nullopt;
        PageMetafile page;
        page.width = int(std::lround((right - left) * 1000.0 / inch));
        page.height = int(std::lround((bottom - top) * 1000.0 / inch));
        orgX_ = left, orgY_ = top, extX_ = right - left, extY_ = bottom - top;
        // The exact size, not the rounded one: scaling by a rounded width moves every point a little.
        pageW_ = (right - left) * 1000.0 / inch, pageH_ = (bottom - top) * 1000.0 / inch;
        // About one item per 24 bytes of a page of ours: one reservation rather than the items moved at
        // every growth of the list.
        page.items.reserve(std::min<std::size_t>(n_ / 24, 1 << 16));
        const std::size_t headerWords = get16(22 + 2);
        std::size_t pos = 22 + headerWords * 2;
        if (headerWords < 9)
            return std::nullopt;
        while (pos + 6 <= n_) {
            const std::uint32_t words = get32(pos);
            const std::uint16_t fn = get16(pos + 4);
            if (fn == META_EOF)
                return page;
            if (words < 3 || words > (n_ - pos) / 2)
                return std::nullopt;
            p_ = pos + 6;
            np_ = (std::size_t(words) - 3);  // parameter words
            if (!apply(fn, page))
                return std::nullopt;
            pos += std::size_t(words) * 2;
        }
        return std::nullopt;  // no end record: a cut file
    }

private:
    std::uint16_t get16(std::size_t at) const { return std::uint16_t(d_[at] | (d_[at + 1] << 8)); }
    std::uint32_t get32(std::size_t at) const { return get16(at) | (std::uint32_t(get16(at + 2)) << 16); }
    std::int16_t s16(std::size_t at) const { return std::int16_t(get16(at)); }
    std::uint16_t w(std::size_t i) const { return get16(p_ + i * 2); }
    std::int16_t sw(std::size_t i) const { return std::int16_t(w(i)); }

    // A damaged mapping can scale a point far off any page; held to a range whose differences still fit.
    static int place(double v) { return int(std::lround(std::clamp(v, -1e8, 1e8))); }
    int x(int v) const { return place((v - orgX_) * pageW_ / extX_); }
    int y(int v) const { return place((v - orgY_) * pageH_ / extY_); }
    int len(int v) const { return place(v * pageW_ / extX_); }

    void create(Obj o)
    {
        for (auto& slot : objects_)
            if (std::holds_alternative<std::monostate>(slot)) {
                slot = std::move(o);
                return;
            }
        objects_.push_back(std::move(o));
    }

    bool apply(std::uint16_t fn, PageMetafile& page)
    {
        switch (fn) {
        case META_SETWINDOWORG:
            if (np_ < 2)
                return false;
            orgY_ = sw(0), orgX_ = sw(1);
            return true;
        case META_SETWINDOWEXT:
            if (np_ < 2)
                return false;
            if (sw(0) < 0 || sw(1) < 0)
                return false;  // a flipped page, which no page of ours is: negative font sizes and boxes
            if (sw(0) != 0 && sw(1) != 0)
                extY_ = sw(0), extX_ = sw(1);
            return true;
        case META_SETTEXTCOLOR:
            if (np_ < 2)
                return false;
            textColor_ = Color::fromRef(w(0) | (std::uint32_t(w(1)) << 16));
            return true;
        case META_SETTEXTALIGN:
            if (np_ < 1)
                return false;
            align_ = w(0) & TA_HMASK;
            return true;
        case META_CREATEFONTINDIRECT: {
            if (np_ < 9)
                return false;
            FontObj f;
            const int h = std::abs(sw(0));
            const double pts = h * pageH_ / extY_ * 0.072;
            f.font.size = std::round(pts * 100) / 100;
            f.angle = sw(2) / 10;
            f.font.bold = sw(4) >= 600;
            const std::uint8_t* b = d_ + p_ + 10;
            f.font.italic = b[0] != 0;
            f.font.underline = b[1] != 0;
            const std::size_t faceMax = np_ * 2 - 18;
            std::string face(reinterpret_cast<const char*>(d_ + p_ + 18), std::min<std::size_t>(faceMax, 32));
            face.resize(std::strlen(face.c_str()));
            f.font.family = fromWindows1252(face);
            create(std::move(f));
            return true;
        }
        case META_CREATEPENINDIRECT: {
            if (np_ < 5)
                return false;
            PenObj p;
            if ((w(0) & 0xF) != PS_NULL)
                p.color = Color::fromRef(w(3) | (std::uint32_t(w(4)) << 16));
            p.width = sw(1);
            if (p.width < 0)
                return false;  // damaged: no pen is narrower than nothing
            create(p);
            return true;
        }
        case META_CREATEBRUSHINDIRECT: {
            if (np_ < 3)
                return false;
            BrushObj b;
            if (w(0) != BS_NULL)
                b.color = Color::fromRef(w(1) | (std::uint32_t(w(2)) << 16));
            create(b);
            return true;
        }
        case META_SELECTOBJECT: {
            if (np_ < 1 || w(0) >= objects_.size())
                return false;
            const Obj& o = objects_[w(0)];
            if (auto* f = std::get_if<FontObj>(&o))
                font_ = *f;
            else if (auto* p = std::get_if<PenObj>(&o))
                pen_ = *p;
            else if (auto* b = std::get_if<BrushObj>(&o))
                brush_ = *b;
            else
                return false;
            return true;
        }
        case META_DELETEOBJECT:
            if (np_ < 1 || w(0) >= objects_.size())
                return false;
            objects_[w(0)] = std::monostate{};
            return true;
        case META_MOVETO:
            if (np_ < 2)
                return false;
            curY_ = sw(0), curX_ = sw(1);
            return true;
        case META_LINETO: {
            if (np_ < 2)
                return false;
            if (pen_.color)
                page.items.push_back(LineItem{x(curX_), y(curY_), x(sw(1)), y(sw(0)), len(pen_.width), *pen_.color});
            curY_ = sw(0), curX_ = sw(1);
            return true;
        }
        case META_RECTANGLE: {
            if (np_ < 4)
                return false;
            const int l = x(sw(3)), t = y(sw(2));
            BoxItem b{Rect{l, t, x(sw(1)) - l, y(sw(0)) - t}, pen_.color, len(pen_.width), brush_.color};
            if (b.pen || b.fill)
                page.items.push_back(b);
            return true;
        }
        case META_EXTTEXTOUT: {
            if (np_ < 4)
                return false;
            const std::size_t count = w(2);
            std::size_t at = 4;
            if (w(3) & (ETO_OPAQUE | ETO_CLIPPED))
                at += 4;
            if (at * 2 + count > np_ * 2)
                return false;
            text(page, sw(1), sw(0), std::string(reinterpret_cast<const char*>(d_ + p_ + at * 2), count));
            return true;
        }
        case META_TEXTOUT: {
            if (np_ < 1)
                return false;
            const std::size_t count = w(0);
            const std::size_t strWords = (count + 1) / 2;
            if (np_ < 1 + strWords + 2)
                return false;
            text(page, sw(1 + strWords + 1), sw(1 + strWords), std::string(reinterpret_cast<const char*>(d_ + p_ + 2), count));
            return true;
        }
        case META_STRETCHDIB:
            return image(page);
        default:
            return true;  // records that do not change what we draw
        }
    }

    void text(PageMetafile& page, int lx, int ly, const std::string& raw)
    {
        TextItem t;
        t.x = x(lx);
        t.y = y(ly);
        t.text = fromWindows1252(raw);
        t.font = font_.font;
        t.font.color = textColor_;
        t.angle = font_.angle;
        t.align = align_ == TA_RIGHT ? Align::Right : align_ == TA_CENTER ? Align::Center : Align::Left;
        page.items.push_back(std::move(t));
    }

    bool image(PageMetafile& page)
    {
        if (np_ < 11 + 20)
            return false;
        const std::size_t dib = p_ + 22;
        const std::size_t dibBytes = np_ * 2 - 22;
        const std::uint32_t hdr = get32(dib);
        const std::int32_t pw = std::int32_t(get32(dib + 4));
        const std::int32_t ph = std::int32_t(get32(dib + 8));
        const std::uint16_t bits = get16(dib + 14);
        const std::uint32_t compression = get32(dib + 16);
        if (hdr < 40 || hdr > dibBytes || bits != 24 || compression != 0 || pw <= 0 || pw > 32767 || ph == 0 ||
            std::abs(ph) > 32767)
            return true;  // a kind of bitmap we do not write: not drawn
        const std::size_t width = std::size_t(pw), height = std::size_t(std::abs(ph));
        const std::size_t stride = (width * 3 + 3) / 4 * 4;
        if (stride * height > dibBytes - hdr)
            return false;
        ImageItem im;
        im.pixelWidth = pw;
        im.pixelHeight = int(height);
        im.rgb.resize(width * height * 3);
        for (std::size_t row = 0; row < height; ++row) {
            const std::size_t srcRow = ph > 0 ? height - 1 - row : row;
            const std::uint8_t* s = d_ + dib + hdr + srcRow * stride;
            std::uint8_t* o = &im.rgb[row * width * 3];
            for (std::size_t i = 0; i < width; ++i, s += 3, o += 3) {
                o[0] = s[2];
                o[1] = s[1];
                o[2] = s[0];
            }
        }
        const int dh = sw(7), dw = sw(8), dy = sw(9), dx = sw(10);
        if (dh < 0 || dw < 0)
            return false;  // a mirrored image, which no page of ours places
        const int l = x(dx), t = y(dy);
        im.rect = Rect{l, t, x(dx + dw) - l, y(dy + dh) - t};
        page.items.push_back(std::move(im));
        return true;
    }

    const std::uint8_t* d_;
    std::size_t n_;
    std::size_t p_ = 0, np_ = 0;
    int orgX_ = 0, orgY_ = 0, extX_ = 1, extY_ = 1;
    double pageW_ = 0, pageH_ = 0;
    int curX_ = 0, curY_ = 0;
    std::vector<Obj> objects_;
    FontObj font_;
    PenObj pen_{Black, 0};
    BrushObj brush_{White};
    Color textColor_ = Black;
    std::uint16_t align_ = TA_LEFT;
};

} // namespace


std::vector<std::uint8_t> encodeMetafile(const PageMetafile& page)
{
    std::vector<std::uint8_t> out;
    out.resize(Writer(page, out).run());
    return out;
}

bool writeMetafile(const PageMetafile& page, const std::string& path)
{
    // One buffer per thread, grown to the largest page it has written, and one write of it.
    thread_local std::vector<std::uint8_t> buffer;
    const std::size_t size = Writer(page, buffer).run();
    const std::span<const std::uint8_t> bytes(buffer.data(), size);
    // No O_TRUNC: truncating to nothing marks the file on ext4 for a flush to disk when it is closed, which
    // cost every page a write-back started in the kernel. What is left of a longer old content is cut after.
    const int fd = ::open(path.c_str(), O_WRONLY | O_CLOEXEC | O_NOFOLLOW);
    if (fd < 0)
        return false;
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n <= 0) {
            ::close(fd);
            return false;
        }
        done += std::size_t(n);
    }
    struct stat st {};
    if (::fstat(fd, &st) != 0 || (std::uintmax_t(st.st_size) > bytes.size() && ::ftruncate(fd, off_t(bytes.size())) != 0)) {
        ::close(fd);
        return false;
    }
    return ::close(fd) == 0;
}

std::optional<PageMetafile> decodeMetafile(const std::uint8_t* data, std::size_t size)
{
    return Reader(data, size).run();
}

std::optional<PageMetafile> readMetafile(const std::string& path)
{
    std::FILE* f = std::fopen(path.c_str(), "rb");
    if (!f)
        return std::nullopt;
    std::vector<std::uint8_t> bytes;
    std::uint8_t buf[65536];
    std::size_t n;
    while ((n = std::fread(buf, 1, sizeof buf, f)) > 0)
        bytes.insert(bytes.end(), buf, buf + n);
    std::fclose(f);
    return decodeMetafile(bytes.data(), bytes.size());
}

int renderThreads()
{
    cpu_set_t set;
    CPU_ZERO(&set);
    if (sched_getaffinity(0, sizeof set, &set) == 0)
        return std::max(1, CPU_COUNT(&set));
    return int(std::max(1u, std::thread::hardware_concurrency()));
}

std::optional<std::vector<PageMetafile>> readMetafiles(const std::vector<std::string>& paths)
{
    std::vector<std::optional<PageMetafile>> read(paths.size());
    const std::size_t readers = std::min<std::size_t>(std::size_t(renderThreads()), paths.size() / 64);
    std::atomic<std::size_t> next{0};
    auto work = [&] {
        for (std::size_t i; (i = next++) < paths.size();)
            read[i] = readMetafile(paths[i]);
    };
    if (readers <= 1)
        work();
    else
        Helpers::shared().start(int(readers), work);   // the batch waits for every reader as it goes
    std::vector<PageMetafile> pages;
    pages.reserve(paths.size());
    for (auto& page : read) {
        if (!page)
            return std::nullopt;
        pages.push_back(std::move(*page));
    }
    return pages;
}

std::vector<const TextItem*> PageMetafile::texts() const
{
    std::vector<const TextItem*> out;
    for (const PageItem& i : items)
        if (auto* t = std::get_if<TextItem>(&i))
            out.push_back(t);
    return out;
}

const TextItem* PageMetafile::findText(std::string_view text) const
{
    for (const PageItem& i : items)
        if (auto* t = std::get_if<TextItem>(&i); t && t->text == text)
            return t;
    return nullptr;
}

} // namespace tespr::report
