// One renderer for screen, PDF and PNG: pango lays out text in the same units the engine measures with,
// so what the engine placed is what the page shows.
#include <cairo-pdf.h>
#include <cairo.h>
#include <malloc.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <climits>
#include <condition_variable>
#include <functional>
#include <iterator>
#include <cmath>
#include <memory>
#include <cstring>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <hb.h>
#include <pango/pangocairo.h>
#include <strings.h>

#include "platform/pdfkit/PartJoin.h"
#include "platform/pdfkit/PdfKit.h"
#include "platform/report/Helpers.h"
#include "platform/report/PagePdf.h"
#include "platform/report/Report.h"

namespace tespr::report {

namespace {

constexpr double PointsPerUnit = 72.0 / 1000.0;

struct GObjectUnref {
    void operator()(void* p) const { g_object_unref(p); }
};
template <class T>
using GPtr = std::unique_ptr<T, GObjectUnref>;
struct FontDescFree {
    void operator()(PangoFontDescription* d) const { pango_font_description_free(d); }
};

bool isMicr(const Font& f)
{
    return f.family.size() == MicrFace.size() && strncasecmp(f.family.c_str(), MicrFace.data(), MicrFace.size()) == 0;
}

// ---- E-13B outlines ----

// Each glyph is drawn from blocks on a grid of 0.013 in (at 12 points): 7 columns, 9 rows, so a glyph is
// at most 0.091 in wide and exactly 0.117 in high, on a pitch of 0.125 in.
struct Block {
    std::int8_t x, y, w, h;
};
struct Glyph {
    char c;
    std::vector<Block> blocks;
};
const std::vector<Glyph>& micrGlyphs()
{
    static const std::vector<Glyph> glyphs = {
        {'0', {{1, 0, 5, 1}, {1, 8, 5, 1}, {1, 0, 1, 9}, {5, 0, 2, 9}}},
        {'1', {{2, 0, 2, 1}, {3, 0, 1, 5}, {3, 5, 2, 4}}},
        {'2', {{1, 0, 5, 1}, {5, 0, 1, 4}, {1, 4, 5, 1}, {1, 4, 2, 5}, {1, 8, 6, 1}}},
        {'3', {{1, 0, 5, 1}, {5, 0, 1, 4}, {2, 4, 4, 1}, {4, 4, 3, 5}, {1, 8, 6, 1}}},
        {'4', {{1, 0, 1, 5}, {1, 4, 6, 1}, {4, 2, 2, 7}}},
        {'5', {{1, 0, 5, 1}, {1, 0, 1, 4}, {1, 4, 5, 1}, {4, 4, 3, 5}, {1, 8, 6, 1}}},
        {'6', {{1, 0, 4, 1}, {1, 0, 2, 9}, {1, 4, 6, 1}, {5, 4, 2, 5}, {1, 8, 6, 1}}},
        {'7', {{1, 0, 6, 1}, {5, 0, 1, 4}, {4, 4, 2, 5}}},
        {'8', {{2, 0, 4, 1}, {2, 0, 1, 4}, {5, 0, 1, 4}, {1, 4, 6, 1}, {1, 4, 2, 5}, {5, 4, 2, 5}, {1, 8, 6, 1}}},
        {'9', {{1, 0, 6, 1}, {1, 0, 1, 5}, {1, 4, 6, 1}, {5, 0, 2, 9}}},
        {'A', {{1, 0, 1, 9}, {3, 1, 3, 2}, {3, 6, 3, 2}}},               // transit
        {'B', {{0, 1, 2, 2}, {3, 0, 1, 9}, {5, 6, 2, 2}}},               // amount
        {'C', {{0, 0, 2, 6}, {3, 0, 2, 6}, {5, 7, 2, 2}}},               // on-us
        {'D', {{0, 2, 2, 5}, {3, 3, 1, 3}, {5, 2, 2, 5}}},               // dash
    };
    return glyphs;
}

double micrScale(const Font& f) { return f.size / 12.0; }
double micrAdvance(const Font& f) { return 125.0 * micrScale(f); }

// The pitch of the E-13B glyphs in their grid's units (0.125 in against 0.013 in).
constexpr double MicrGridAdvance = 125.0 / 13.0;

// The E-13B glyphs as a font of their own, one glyph a character of the table, in grid units. A vector
// surface keeps each glyph's outline once and the line as a text run: drawn as blocks, the MICR line was
// more than half of a check page's content, every corner a number to format and compress.
cairo_status_t micrGlyph(cairo_scaled_font_t*, unsigned long glyph, cairo_t* cr, cairo_text_extents_t* extents)
{
    // The glyph stands on its baseline, nine rows high.
    const auto& glyphs = micrGlyphs();
    if (glyph < glyphs.size()) {
        for (const Block& b : glyphs[glyph].blocks)
            cairo_rectangle(cr, b.x, b.y - 9, b.w, b.h);
        cairo_fill(cr);
    }
    extents->x_advance = MicrGridAdvance;
    return CAIRO_STATUS_SUCCESS;
}

cairo_status_t micrExtents(cairo_scaled_font_t*, cairo_t*, cairo_font_extents_t* extents)
{
    extents->ascent = 9;
    extents->descent = 0;
    extents->height = 9;
    extents->max_x_advance = MicrGridAdvance;
    extents->max_y_advance = 0;
    return CAIRO_STATUS_SUCCESS;
}

cairo_font_face_t* micrFontFace()
{
    static cairo_font_face_t* const face = [] {
        cairo_font_face_t* f = cairo_user_font_face_create();
        cairo_user_font_face_set_init_func(f, micrExtents);
        cairo_user_font_face_set_render_glyph_func(f, micrGlyph);
        return f;
    }();
    return face;
}

void drawMicr(cairo_t* cr, const TextItem& t)
{
    const double s = micrScale(t.font);
    const double advance = micrAdvance(t.font);
    const double width = advance * double(t.text.size());
    double x0 = t.align == Align::Right ? -width : t.align == Align::Center ? -width / 2 : 0;
    // The glyphs sit in the middle of the line the font's size gives.
    const double top = (t.font.size * 1000.0 / 72.0 - 117.0 * s) / 2;
    const double unit = 13.0 * s;
    const auto& table = micrGlyphs();
    std::vector<cairo_glyph_t> glyphs;
    glyphs.reserve(t.text.size());
    for (char ch : t.text) {
        const char c = char(std::toupper(static_cast<unsigned char>(ch)));
        for (std::size_t g = 0; g < table.size(); ++g)
            if (table[g].c == c)
                glyphs.push_back({g, x0 + (advance - 7 * unit) / 2, top + 9 * unit});
        x0 += advance;
    }
    if (glyphs.empty())
        return;
    cairo_save(cr);
    cairo_translate(cr, t.x, t.y);
    if (t.angle)
        cairo_rotate(cr, -t.angle * M_PI / 180.0);
    cairo_set_source_rgb(cr, t.font.color.r / 255.0, t.font.color.g / 255.0, t.font.color.b / 255.0);
    cairo_set_font_face(cr, micrFontFace());
    const cairo_matrix_t grid{unit, 0, 0, unit, 0, 0};
    cairo_set_font_matrix(cr, &grid);
    // The shapes stand for no text: a reader of the PDF takes nothing out of them, as of the blocks before.
    const cairo_text_cluster_t none{0, int(glyphs.size())};
    if (cairo_surface_has_show_text_glyphs(cairo_get_target(cr)))
        cairo_show_text_glyphs(cr, "", 0, glyphs.data(), int(glyphs.size()), &none, 1, cairo_text_cluster_flags_t(0));
    else
        cairo_show_glyphs(cr, glyphs.data(), int(glyphs.size()));
    cairo_restore(cr);
}

// ---- text ----

std::unique_ptr<PangoFontDescription, FontDescFree> describe(const Font& f)
{
    std::unique_ptr<PangoFontDescription, FontDescFree> d(pango_font_description_new());
    pango_font_description_set_family(d.get(), f.family.c_str());
    pango_font_description_set_weight(d.get(), f.bold ? PANGO_WEIGHT_BOLD : PANGO_WEIGHT_NORMAL);
    pango_font_description_set_style(d.get(), f.italic ? PANGO_STYLE_ITALIC : PANGO_STYLE_NORMAL);
    // Sizes are in the user space's units: thousandths of an inch.
    pango_font_description_set_absolute_size(d.get(), f.size * 1000.0 / 72.0 * PANGO_SCALE);
    return d;
}

void prepareContext(PangoContext* ctx)
{
    // Unhinted metrics: the same layout at every scale, so measured widths hold on PDF and PNG alike.
    cairo_font_options_t* opts = cairo_font_options_create();
    cairo_font_options_set_hint_metrics(opts, CAIRO_HINT_METRICS_OFF);
    cairo_font_options_set_hint_style(opts, CAIRO_HINT_STYLE_NONE);
    pango_cairo_context_set_font_options(ctx, opts);
    cairo_font_options_destroy(opts);
    pango_context_set_round_glyph_positions(ctx, FALSE);
}

// cairo keeps one scaled font, with its glyph cache and its lock, per face, size and font options for
// the whole process: threads drawing PDF pages in the same font queued on that lock for every text. The
// antialias and subpixel settings only steer rasterising, which a vector page never does, so a thread
// drawing PDF pages takes a combination of its own and with it scaled fonts of its own. (Variations
// would give more, but cairo leaks their copies.)
void ownPdfFonts(PangoContext* ctx)
{
    static constexpr cairo_antialias_t Antialias[] = {CAIRO_ANTIALIAS_DEFAULT, CAIRO_ANTIALIAS_GRAY,
                                                      CAIRO_ANTIALIAS_FAST, CAIRO_ANTIALIAS_GOOD};
    static constexpr cairo_subpixel_order_t Order[] = {CAIRO_SUBPIXEL_ORDER_DEFAULT, CAIRO_SUBPIXEL_ORDER_RGB,
                                                       CAIRO_SUBPIXEL_ORDER_BGR, CAIRO_SUBPIXEL_ORDER_VRGB,
                                                       CAIRO_SUBPIXEL_ORDER_VBGR};
    static std::atomic<unsigned> threadsSeen{0};
    thread_local const unsigned own = threadsSeen++ % (std::size(Antialias) * std::size(Order));
    cairo_font_options_t* opts = cairo_font_options_copy(pango_cairo_context_get_font_options(ctx));
    cairo_font_options_set_antialias(opts, Antialias[own / std::size(Order)]);
    cairo_font_options_set_subpixel_order(opts, Order[own % std::size(Order)]);
    pango_cairo_context_set_font_options(ctx, opts);
    cairo_font_options_destroy(opts);
}

void setLayoutText(PangoLayout* layout, const Font& f, std::string_view text)
{
    auto desc = describe(f);
    pango_layout_set_font_description(layout, desc.get());
    pango_layout_set_text(layout, text.data(), int(text.size()));
}

void setColor(cairo_t* cr, Color c) { cairo_set_source_rgb(cr, c.r / 255.0, c.g / 255.0, c.b / 255.0); }

// Texts that follow each other in one font and colour go to cairo as one glyph run. Every drawing
// operation costs a vector surface its own clip copies and records, taken from pools cairo shares across
// the process: drawn one text at a time, pages on several threads spent more time passing those pools'
// cache lines between cores than drawing, and one core drew more slowly too. The glyphs keep their
// positions and their text, so the page shows and reads back the same.
class GlyphBatch {
public:
    GlyphBatch(cairo_t* cr, bool withText) : cr_(cr), withText_(withText) {}
    GlyphBatch(const GlyphBatch&) = delete;
    GlyphBatch& operator=(const GlyphBatch&) = delete;
    ~GlyphBatch() { release(); }
    bool withText() const { return withText_; }

    // Starts a run in this font, colour and direction, drawing what was gathered before when any differs.
    void begin(cairo_scaled_font_t* font, Color color, bool backward)
    {
        if (font == font_ && color == color_ && backward == backward_)
            return;
        flush();
        release();
        font_ = cairo_scaled_font_reference(font);
        color_ = color;
        backward_ = backward;
    }
    std::vector<cairo_glyph_t>& glyphs() { return glyphs_; }
    std::vector<cairo_text_cluster_t>& clusters() { return clusters_; }
    std::string& text() { return text_; }

    // Draws what was gathered; before anything else is drawn, so that the page keeps its order.
    void flush()
    {
        if (glyphs_.empty())
            return;
        setColor(cr_, color_);
        if (cairo_get_scaled_font(cr_) != font_)
            cairo_set_scaled_font(cr_, font_);
        if (withText_)
            cairo_show_text_glyphs(cr_, text_.data(), int(text_.size()), glyphs_.data(), int(glyphs_.size()),
                                   clusters_.data(), int(clusters_.size()),
                                   backward_ ? CAIRO_TEXT_CLUSTER_FLAG_BACKWARD : cairo_text_cluster_flags_t(0));
        else
            cairo_show_glyphs(cr_, glyphs_.data(), int(glyphs_.size()));
        glyphs_.clear();
        clusters_.clear();
        text_.clear();
    }

private:
    void release()
    {
        if (font_)
            cairo_scaled_font_destroy(font_);
        font_ = nullptr;
    }

    cairo_t* cr_;
    bool withText_;
    cairo_scaled_font_t* font_ = nullptr;
    Color color_{};
    bool backward_ = false;
    std::vector<cairo_glyph_t> glyphs_;
    std::vector<cairo_text_cluster_t> clusters_;
    std::string text_;
};

// Printable ASCII, which pango takes as one item in one font when the font has every glyph of it.
bool plainAscii(std::string_view text)
{
    return !text.empty() && std::all_of(text.begin(), text.end(), [](char c) { return c >= 0x20 && c <= 0x7E; });
}

// A hash of text the kept shapes are looked up by without a string made for each look.
struct TextHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view text) const { return std::hash<std::string_view>{}(text); }
};

struct HbBufferFree {
    void operator()(hb_buffer_t* b) const { hb_buffer_destroy(b); }
};

// A text's glyphs and its logical width, both in pango units, as shaped in this thread's buffer.
struct Shaped {
    unsigned count = 0;
    const hb_glyph_info_t* info = nullptr;
    const hb_glyph_position_t* position = nullptr;
    int width = 0;
};

// Most texts of a report page are short runs of ASCII in one of a few fonts. pango lays each one out
// whole (itemizing, line breaking, a new HarfBuzz buffer and font for every text, each taking references
// on objects the whole process shares), and pages drawn on several threads spent much of their time
// passing those objects' cache lines between cores. The first text of each font and script (of a page, or
// of a PDF's run of pages drawn on one surface) goes through pango, which names the font, script, language
// and features; the text is shaped again here with HarfBuzz straight from them, and only if both shapings
// agree glyph for glyph do the later texts of that kind take this thread's own buffer and font, with no
// pango layout.
class DirectShaper {
public:
    // The kind of `text` in `font`: learnt from `layout`, already holding the text, when new.
    // Null when the text is not plain ASCII or its kind is left to pango.
    struct Kind {
        Font font;
        bool letters = false;
        bool direct = false;
        GPtr<PangoFont> pangoFont;
        hb_font_t* hb = nullptr;
        cairo_scaled_font_t* scaled = nullptr;
        hb_script_t script = HB_SCRIPT_COMMON;
        hb_language_t language = nullptr;
        std::vector<hb_feature_t> features;
        int baseline = 0;
        // Texts shaped in this kind, by their letters (the labels and words each page of a run repeats).
        struct Glyphs {
            bool ok = false;
            std::vector<hb_glyph_info_t> info;
            std::vector<hb_glyph_position_t> position;
            int width = 0;
        };
        std::unordered_map<std::string, Glyphs, TextHash, std::equal_to<>> shaped;
    };

    // Whether `text` in `font` has a kind already learnt (then `kind` is it, direct or not).
    Kind* known(const Font& font, std::string_view text)
    {
        const bool letters = hasLetters(text);
        for (Kind& k : kinds_)
            if (k.letters == letters && k.font.size == font.size && k.font.bold == font.bold &&
                k.font.italic == font.italic && k.font.family == font.family)
                return &k;
        return nullptr;
    }

    // Learns the kind of `text` from `layout`, pango's layout of that text.
    void learn(const Font& font, std::string_view text, PangoLayout* layout)
    {
        Kind& k = kinds_.emplace_back();
        k.font = font;
        k.letters = hasLetters(text);
        if (pango_layout_get_line_count(layout) != 1)
            return;
        PangoLayoutLine* line = pango_layout_get_line_readonly(layout, 0);
        if (!line->runs || line->runs->next)
            return;
        const auto* run = static_cast<const PangoGlyphItem*>(line->runs->data);
        const PangoAnalysis& a = run->item->analysis;
        if ((a.level & 1) || a.gravity != PANGO_GRAVITY_SOUTH || a.extra_attrs || run->item->offset != 0 ||
            run->item->length != int(text.size()) || !PANGO_IS_CAIRO_FONT(a.font))
            return;
        k.pangoFont.reset(PANGO_FONT(g_object_ref(a.font)));
        k.hb = pango_font_get_hb_font(a.font);
        k.scaled = pango_cairo_font_get_scaled_font(PANGO_CAIRO_FONT(a.font));
        if (!k.hb || !k.scaled)
            return;
        k.script = hb_script_t(g_unicode_script_to_iso15924(GUnicodeScript(a.script)));
        k.language = hb_language_from_string(pango_language_to_string(a.language), -1);
        hb_feature_t features[32];
        guint count = 0;
        pango_font_get_features(a.font, features, G_N_ELEMENTS(features), &count);
        k.features.assign(features, features + count);
        Shaped shaped;
        if (!shape(k, text, shaped))
            return;
        const PangoGlyphString* gs = run->glyphs;
        if (int(shaped.count) != gs->num_glyphs)
            return;
        for (unsigned i = 0; i < shaped.count; ++i) {
            const PangoGlyphInfo& g = gs->glyphs[i];
            if (g.glyph != shaped.info[i].codepoint || g.geometry.width != shaped.position[i].x_advance ||
                g.geometry.x_offset != shaped.position[i].x_offset || g.geometry.y_offset != -shaped.position[i].y_offset ||
                gs->log_clusters[i] != int(shaped.info[i].cluster))
                return;
        }
        PangoRectangle logical;
        pango_layout_get_extents(layout, nullptr, &logical);
        if (logical.x != 0 || logical.width != shaped.width)
            return;
        k.baseline = pango_layout_get_baseline(layout);
        k.direct = true;
    }

    // Shapes `text` in the kind's font; false when the font lacks one of its glyphs (pango would take
    // another font for it).
    static bool shape(const Kind& k, std::string_view text, Shaped& out)
    {
        thread_local std::unique_ptr<hb_buffer_t, HbBufferFree> own(hb_buffer_create());
        hb_buffer_t* b = own.get();
        hb_buffer_clear_contents(b);
        hb_buffer_set_direction(b, HB_DIRECTION_LTR);
        hb_buffer_set_script(b, k.script);
        hb_buffer_set_language(b, k.language);
        hb_buffer_set_cluster_level(b, HB_BUFFER_CLUSTER_LEVEL_MONOTONE_CHARACTERS);
        hb_buffer_set_flags(b, hb_buffer_flags_t(HB_BUFFER_FLAG_BOT | HB_BUFFER_FLAG_EOT));
        hb_buffer_set_invisible_glyph(b, PANGO_GLYPH_EMPTY);
        hb_buffer_add_utf8(b, text.data(), int(text.size()), 0, int(text.size()));
        hb_shape(k.hb, b, k.features.data(), unsigned(k.features.size()));
        out.info = hb_buffer_get_glyph_infos(b, &out.count);
        out.position = hb_buffer_get_glyph_positions(b, nullptr);
        out.width = 0;
        for (unsigned i = 0; i < out.count; ++i) {
            if (out.info[i].codepoint == 0)
                return false;
            out.width += out.position[i].x_advance;
        }
        return out.position != nullptr;
    }

    // shape() with the kind's texts kept: a text shaped before is its glyphs as they came then. A run's
    // first pages fill the store (their labels first); once full, later texts are shaped each time.
    static bool shapeKept(Kind& k, std::string_view text, Shaped& out)
    {
        constexpr std::size_t mostKept = 2048;
        auto it = k.shaped.find(text);
        if (it == k.shaped.end()) {
            if (k.shaped.size() >= mostKept)
                return shape(k, text, out);
            Kind::Glyphs g;
            Shaped fresh;
            g.ok = shape(k, text, fresh);
            if (g.ok) {
                g.info.assign(fresh.info, fresh.info + fresh.count);
                g.position.assign(fresh.position, fresh.position + fresh.count);
                g.width = fresh.width;
            }
            it = k.shaped.emplace(std::string(text), std::move(g)).first;
        }
        const Kind::Glyphs& g = it->second;
        if (!g.ok)
            return false;
        out.count = unsigned(g.info.size());
        out.info = g.info.data();
        out.position = g.position.data();
        out.width = g.width;
        return true;
    }

private:
    static bool hasLetters(std::string_view text)
    {
        return std::any_of(text.begin(), text.end(), [](char c) { return (c | 0x20) >= 'a' && (c | 0x20) <= 'z'; });
    }

    std::vector<Kind> kinds_;
};

// The drawing layout of one page: the font is set only when it changes from the item before, since most
// of a page's texts share a few fonts and building a description costs as much as the shaping.
class PageLayout {
public:
    PageLayout(PangoLayout* layout, GlyphBatch& batch, DirectShaper& direct)
        : layout_(layout), batch_(batch), direct_(direct)
    {
    }
    PangoLayout* get() const { return layout_; }
    GlyphBatch& batch() const { return batch_; }
    void set(const Font& f, std::string_view text)
    {
        if (!font_ || f.family != font_->family || f.size != font_->size || f.bold != font_->bold ||
            f.italic != font_->italic) {
            auto desc = describe(f);
            pango_layout_set_font_description(layout_, desc.get());
        }
        font_ = f;
        pango_layout_set_text(layout_, text.data(), int(text.size()));
    }

    // The kind of a plain text whose later texts HarfBuzz shapes directly, with the text shaped; null
    // (the layout then set to the text) for a text pango lays out.
    const DirectShaper::Kind* shapeDirect(const TextItem& t, Shaped& shaped)
    {
        if (t.angle || !plainAscii(t.text)) {
            set(t.font, t.text);
            return nullptr;
        }
        DirectShaper::Kind* k = direct_.known(t.font, t.text);
        if (!k) {
            set(t.font, t.text);
            direct_.learn(t.font, t.text, layout_);
            return nullptr;
        }
        if (k->direct && DirectShaper::shapeKept(*k, t.text, shaped))
            return k;
        set(t.font, t.text);
        return nullptr;
    }

private:
    PangoLayout* layout_;
    GlyphBatch& batch_;
    std::optional<Font> font_;
    DirectShaper& direct_;
};

// The measuring layout of this thread (pango's objects are not shared between threads).
PangoLayout* measuringLayout()
{
    thread_local GPtr<PangoContext> ctx;
    thread_local GPtr<PangoLayout> layout;
    if (!layout) {
        ctx.reset(pango_font_map_create_context(pango_cairo_font_map_get_default()));
        prepareContext(ctx.get());
        layout.reset(pango_layout_new(ctx.get()));
    }
    pango_layout_set_width(layout.get(), -1);
    return layout.get();
}

// Adds a one-line layout's glyphs, with the layout's own shaping, at (x, y) its top-left, to the page's
// batch. pango's own drawing saves and restores the context and installs the font around every run, and
// each of those drops and looks up the font in cairo's process-wide font cache under one lock: pages
// drawn on several threads queued there. False, having added nothing, for what only pango draws (several
// lines, a glyph the font lacks).
bool showGlyphs(GlyphBatch& batch, PangoLayout* layout, double x, double y, Color color)
{
    if (pango_layout_get_line_count(layout) != 1)
        return false;
    PangoLayoutLine* line = pango_layout_get_line_readonly(layout, 0);
    for (GSList* l = line->runs; l; l = l->next) {
        const auto* run = static_cast<const PangoGlyphItem*>(l->data);
        if (!PANGO_IS_CAIRO_FONT(run->item->analysis.font) ||
            !pango_cairo_font_get_scaled_font(PANGO_CAIRO_FONT(run->item->analysis.font)))
            return false;
        for (int i = 0; i < run->glyphs->num_glyphs; ++i)
            if (run->glyphs->glyphs[i].glyph != PANGO_GLYPH_EMPTY &&
                (run->glyphs->glyphs[i].glyph & PANGO_GLYPH_UNKNOWN_FLAG))
                return false;
    }
    const char* text = pango_layout_get_text(layout);
    const double baseline = y + double(pango_layout_get_baseline(layout)) / PANGO_SCALE;
    thread_local std::vector<double> left;
    int penX = 0;
    for (GSList* l = line->runs; l; l = l->next) {
        auto* run = static_cast<PangoGlyphItem*>(l->data);
        const PangoGlyphString* gs = run->glyphs;
        // Glyph strings are in visual order; the pen position of each glyph first.
        left.resize(std::size_t(gs->num_glyphs));
        for (int i = 0; i < gs->num_glyphs; ++i) {
            left[std::size_t(i)] = x + double(penX + gs->glyphs[i].geometry.x_offset) / PANGO_SCALE;
            penX += gs->glyphs[i].geometry.width;
        }
        const bool backward = run->item->analysis.level & 1;
        batch.begin(pango_cairo_font_get_scaled_font(PANGO_CAIRO_FONT(run->item->analysis.font)), color, backward);
        std::vector<cairo_glyph_t>& glyphs = batch.glyphs();
        auto add = [&](int i) {
            const PangoGlyphInfo& g = gs->glyphs[i];
            if (g.glyph == PANGO_GLYPH_EMPTY)
                return 0;
            glyphs.push_back({g.glyph, left[std::size_t(i)], baseline + double(g.geometry.y_offset) / PANGO_SCALE});
            return 1;
        };
        if (batch.withText()) {
            // A run's clusters cover its text whole, so runs' texts and clusters are simply laid end to end.
            std::vector<cairo_text_cluster_t>& clusters = batch.clusters();
            batch.text().append(text + run->item->offset, std::size_t(run->item->length));
            PangoGlyphItemIter it;
            for (gboolean more = pango_glyph_item_iter_init_start(&it, run, text); more;
                 more = pango_glyph_item_iter_next_cluster(&it)) {
                int count = 0;
                if (backward)
                    for (int i = it.start_glyph; i > it.end_glyph; --i)
                        count += add(i);
                else
                    for (int i = it.start_glyph; i < it.end_glyph; ++i)
                        count += add(i);
                clusters.push_back({it.end_index - it.start_index, count});
            }
        } else {
            for (int i = 0; i < gs->num_glyphs; ++i)
                add(i);
        }
    }
    return true;
}

// Adds a text HarfBuzz shaped directly, at (x, y) its top-left, to the page's batch: the glyphs, pen
// positions and clusters showGlyphs takes from pango's layout of the same text.
void showShaped(GlyphBatch& batch, const DirectShaper::Kind& k, std::string_view text, const Shaped& s, double x,
                double y, Color color)
{
    const double baseline = y + double(k.baseline) / PANGO_SCALE;
    batch.begin(k.scaled, color, false);
    std::vector<cairo_glyph_t>& glyphs = batch.glyphs();
    std::vector<cairo_text_cluster_t>& clusters = batch.clusters();
    if (batch.withText())
        batch.text().append(text);
    int penX = 0;
    for (unsigned i = 0; i < s.count;) {
        const unsigned cluster = s.info[i].cluster;
        int count = 0;
        for (; i < s.count && s.info[i].cluster == cluster; ++i) {
            if (s.info[i].codepoint != PANGO_GLYPH_EMPTY) {
                glyphs.push_back({s.info[i].codepoint, x + double(penX + s.position[i].x_offset) / PANGO_SCALE,
                                  baseline - double(s.position[i].y_offset) / PANGO_SCALE});
                ++count;
            }
            penX += s.position[i].x_advance;
        }
        if (batch.withText()) {
            const unsigned end = i < s.count ? s.info[i].cluster : unsigned(text.size());
            clusters.push_back({int(end - cluster), count});
        }
    }
}

void drawText(cairo_t* cr, PageLayout& layout, const TextItem& t)
{
    if (isMicr(t.font)) {
        layout.batch().flush();
        drawMicr(cr, t);
        return;
    }
    Shaped shaped;
    const DirectShaper::Kind* direct = layout.shapeDirect(t, shaped);
    PangoRectangle logical;
    double w = 0;
    if (direct) {
        w = double(shaped.width) / PANGO_SCALE;
    } else if (t.align != Align::Left || t.font.underline) {
        pango_layout_get_extents(layout.get(), nullptr, &logical);
        w = double(logical.width) / PANGO_SCALE;
    }
    const double x = t.align == Align::Right ? -w : t.align == Align::Center ? -w / 2 : 0;
    // The rule is drawn here rather than by pango, whose underline under the page's scaling came out
    // several times too thick: a tenth of an em below the baseline, 7 % of an em thick.
    auto underline = [&](double left, double top) {
        if (!t.font.underline)
            return;
        layout.batch().flush();
        setColor(cr, t.font.color);
        const double em = t.font.size * 1000.0 / 72.0;
        const double baseline =
            double(direct ? direct->baseline : pango_layout_get_baseline(layout.get())) / PANGO_SCALE;
        cairo_rectangle(cr, left, top + baseline + 0.1 * em - 0.035 * em, w, 0.07 * em);
        cairo_fill(cr);
    };
    if (direct) {
        showShaped(layout.batch(), *direct, t.text, shaped, t.x + x, t.y, t.font.color);
        underline(t.x + x, t.y);
        return;
    }
    if (!t.angle) {
        // Unrotated text keeps the page's transformation, so the layout's context needs no update.
        if (!showGlyphs(layout.batch(), layout.get(), t.x + x, t.y, t.font.color)) {
            layout.batch().flush();
            setColor(cr, t.font.color);
            cairo_move_to(cr, t.x + x, t.y);
            pango_cairo_show_layout(cr, layout.get());
        }
        underline(t.x + x, t.y);
        return;
    }
    layout.batch().flush();
    setColor(cr, t.font.color);
    cairo_save(cr);
    cairo_translate(cr, t.x, t.y);
    cairo_rotate(cr, -t.angle * M_PI / 180.0);
    pango_cairo_update_layout(cr, layout.get());
    cairo_move_to(cr, x, 0);
    pango_cairo_show_layout(cr, layout.get());
    underline(x, 0);
    cairo_restore(cr);
    pango_cairo_update_layout(cr, layout.get());
}

// The thinnest pen is drawn half a point wide.
double penWidth(int w) { return std::max(w, 7); }

void drawImage(cairo_t* cr, const ImageItem& im)
{
    if (im.pixelWidth <= 0 || im.pixelHeight <= 0 || im.rect.width == 0 || im.rect.height == 0)
        return;
    cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_RGB24, im.pixelWidth, im.pixelHeight);
    if (cairo_surface_status(s) != CAIRO_STATUS_SUCCESS) {
        cairo_surface_destroy(s);
        return;
    }
    cairo_surface_flush(s);
    unsigned char* data = cairo_image_surface_get_data(s);
    const int stride = cairo_image_surface_get_stride(s);
    for (int y = 0; y < im.pixelHeight; ++y) {
        auto* row = reinterpret_cast<std::uint32_t*>(data + std::ptrdiff_t(y) * stride);
        const std::uint8_t* p = &im.rgb[std::size_t(y) * std::size_t(im.pixelWidth) * 3];
        for (int x = 0; x < im.pixelWidth; ++x, p += 3)
            row[x] = 0xFF000000u | (std::uint32_t(p[0]) << 16) | (std::uint32_t(p[1]) << 8) | p[2];
    }
    cairo_surface_mark_dirty(s);
    cairo_save(cr);
    cairo_translate(cr, im.rect.x, im.rect.y);
    cairo_scale(cr, double(im.rect.width) / im.pixelWidth, double(im.rect.height) / im.pixelHeight);
    cairo_set_source_surface(cr, s, 0, 0);
    cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_GOOD);
    cairo_paint(cr);
    cairo_restore(cr);
    cairo_surface_destroy(s);
}

// cairo compresses every page's content through a fresh deflate state of some 300 KB. With malloc's
// default trim threshold each free of it hands the memory back to the kernel, and on a thread's arena
// that is an madvise whose TLB shootdown interrupts every core the process runs on: pages rendered in
// parallel ended up slower than one after the other. Keeping up to 4 MB free at the top of each arena
// stops that at a bounded cost (the arenas are at most eight per core); the mmap threshold is pinned too,
// since setting the one turns off malloc's own tuning of the other.
void keepRenderMemory()
{
    static std::once_flag once;
    std::call_once(once, [] {
        mallopt(M_MMAP_THRESHOLD, 1 << 20);
        mallopt(M_TRIM_THRESHOLD, 4 << 20);
    });
}

// The key of a text measured in a font: what the measuring layout is given (the colour plays no part).
void measureKey(std::string& key, const Font& font, std::string_view text)
{
    key.assign(font.family);
    key.push_back('\0');
    key.append(reinterpret_cast<const char*>(&font.size), sizeof font.size);
    key.push_back(char(font.bold | font.italic << 1));
    key.append(text);
}

// The logical extents of `text` laid out by pango in `font`, in pango units; `glyphs` the glyphs it took.
PangoRectangle measured(const Font& font, std::string_view text, int* glyphs = nullptr)
{
    PangoLayout* layout = measuringLayout();
    setLayoutText(layout, font, text);
    PangoRectangle logical;
    pango_layout_get_extents(layout, nullptr, &logical);
    if (glyphs) {
        *glyphs = 0;
        if (pango_layout_get_line_count(layout) == 1)
            for (GSList* l = pango_layout_get_line_readonly(layout, 0)->runs; l; l = l->next)
                *glyphs += static_cast<const PangoGlyphItem*>(l->data)->glyphs->num_glyphs;
    }
    return logical;
}

// Rounded half away from zero, as lround of the quotient would.
int unitsToThousandths(long pangoUnits)
{
    return pangoUnits >= 0 ? int((pangoUnits + PANGO_SCALE / 2) / PANGO_SCALE)
                           : -int((PANGO_SCALE / 2 - pangoUnits) / PANGO_SCALE);
}

// What this thread knows of one font's widths. Nearly every text a page measures is a short run of
// printable ASCII (amounts above all, each of a fitted cell measured once or twice), and such a run is as
// wide as its characters' advances plus the kerning of each pair of neighbours: both are learnt from
// pango the first time they come up, so a text costs a table read a character instead of a key built
// and hashed, and widths are pango's to the unit. A pair that pango does not lay out as two glyphs (a
// ligature) leaves its texts to pango whole.
class FontWidths {
public:
    explicit FontWidths(const Font& f) : font_{f.family, f.size, f.bold, f.italic}, micr_(isMicr(f)) {}

    bool is(const Font& f) const
    {
        return f.size == font_.size && f.bold == font_.bold && f.italic == font_.italic && f.family == font_.family;
    }
    bool micr() const { return micr_; }
    const Font& font() const { return font_; }

    // The text's width in pango units; none when it is not plain ASCII, holds a pair pango joins, or
    // holds letters whose pairs are not all known yet.
    std::optional<long> width(std::string_view text)
    {
        if (steps_.empty())
            steps_.assign(std::size_t(Count) * Count, Unknown);
        long sum = 0;
        unsigned before = Count;  // none yet
        for (char ch : text) {
            const unsigned c = unsigned(static_cast<unsigned char>(ch)) - First;
            if (c >= Count)
                return std::nullopt;
            const int step = before == Count ? advance_[c] : steps_[before * Count + c];
            if (step == Unknown)
                return learning(text);
            if (step == Joined)
                return std::nullopt;
            sum += step;
            before = c;
        }
        return sum;
    }

    int lineHeight()
    {
        if (lineHeight_ < 0)
            lineHeight_ = unitsToThousandths(measured(font_, "Ag").height);
        return lineHeight_;
    }

private:
    static constexpr unsigned First = 0x20, Count = 0x7F - First;
    static constexpr int Unknown = INT_MIN, Joined = INT_MIN + 1;

    // A text with something not learnt yet. Pairs are learnt from texts without letters (amounts, dates,
    // numbers: few characters, so few pairs, met over and over); a text of words has many pairs, each
    // shaped on its own costs more than the text shaped whole, and the same words recur whole.
    std::optional<long> learning(std::string_view text)
    {
        if (std::any_of(text.begin(), text.end(), [](char c) { return (c | 0x20) >= 'a' && (c | 0x20) <= 'z'; }))
            return std::nullopt;
        long sum = 0;
        unsigned before = Count;
        for (char ch : text) {
            const unsigned c = unsigned(static_cast<unsigned char>(ch)) - First;
            if (c >= Count)
                return std::nullopt;
            const int step = before == Count ? advance(c) : after(before, c);
            if (step == Joined)
                return std::nullopt;
            sum += step;
            before = c;
        }
        return sum;
    }

    int advance(unsigned c)
    {
        int& a = advance_[c];
        if (a == Unknown) {
            const char one = char(First + c);
            int glyphs = 0;
            const int w = measured(font_, std::string_view(&one, 1), &glyphs).width;
            a = glyphs == 1 ? w : Joined;
        }
        return a;
    }
    // What `second` adds after `first`: its advance and the pair's kerning.
    int after(unsigned first, unsigned second)
    {
        int& step = steps_[first * Count + second];
        if (step == Unknown) {
            const char two[2] = {char(First + first), char(First + second)};
            int glyphs = 0;
            const int w = measured(font_, std::string_view(two, 2), &glyphs).width;
            const int a = advance(first), b = advance(second);
            step = glyphs == 2 && a != Joined && b != Joined ? w - a : Joined;
        }
        return step;
    }

    Font font_;
    bool micr_;
    int lineHeight_ = -1;
    std::array<int, Count> advance_ = [] {
        std::array<int, Count> a;
        a.fill(Unknown);
        return a;
    }();
    std::vector<int> steps_;
};

// This thread's fonts (the measuring layout is the thread's too); the one asked last first, since a
// band's texts mostly share one.
FontWidths& widthsOf(const Font& font)
{
    thread_local std::vector<std::unique_ptr<FontWidths>> fonts;
    thread_local FontWidths* last = nullptr;
    if (last && last->is(font))
        return *last;
    for (auto& f : fonts)
        if (f->is(font))
            return *(last = f.get());
    // Fitted texts shrink in tenths of a point: a long run may meet many sizes, each a table of its own.
    if (fonts.size() >= 64)
        fonts.clear();
    return *(last = fonts.emplace_back(std::make_unique<FontWidths>(font)).get());
}

} // namespace

int textWidth(const Font& font, std::string_view text)
{
    FontWidths& widths = widthsOf(font);
    if (widths.micr())
        return int(std::lround(micrAdvance(font) * double(text.size())));
    if (const std::optional<long> units = widths.width(text))
        return unitsToThousandths(*units);
    // Other texts are shaped whole; the widths are kept per thread, as the layouts are.
    thread_local KeptMeasures<int> known;
    thread_local std::string key;
    measureKey(key, font, text);
    if (const int* width = known.find(key))
        return *width;
    return known.keep(key, unitsToThousandths(measured(font, text).width));
}

int lineHeight(const Font& font)
{
    if (isMicr(font))
        return int(std::lround(font.size * 1000.0 / 72.0));
    // Every multi-line box of every printed band asks again, in a handful of fonts.
    return widthsOf(font).lineHeight();
}

std::vector<std::string> wrapText(const Font& font, std::string_view text, int width)
{
    std::vector<std::string> lines;
    if (text.empty())
        return lines;
    PangoLayout* layout = measuringLayout();
    setLayoutText(layout, font, text);
    pango_layout_set_width(layout, width > 0 ? width * PANGO_SCALE : -1);
    pango_layout_set_wrap(layout, PANGO_WRAP_WORD_CHAR);
    const char* base = pango_layout_get_text(layout);
    for (GSList* l = pango_layout_get_lines_readonly(layout); l; l = l->next) {
        auto* line = static_cast<PangoLayoutLine*>(l->data);
        std::string s(base + line->start_index, std::size_t(line->length));
        while (!s.empty() && (s.back() == ' ' || s.back() == '\n' || s.back() == '\r'))
            s.pop_back();
        lines.push_back(std::move(s));
    }
    pango_layout_set_width(layout, -1);
    return lines;
}

namespace {

// A page drawn with the kinds of text `shaper` learnt on the pages drawn before it with the same context
// (a job's pages learn them once, not each page again through pango).
void drawPage(const PageMetafile& page, cairo_t* cr, DirectShaper& shaper)
{
    keepRenderMemory();
    cairo_save(cr);
    cairo_scale(cr, PointsPerUnit, PointsPerUnit);
    GPtr<PangoLayout> own(pango_cairo_create_layout(cr));
    prepareContext(pango_layout_get_context(own.get()));
    if (cairo_surface_get_type(cairo_get_target(cr)) == CAIRO_SURFACE_TYPE_PDF)
        ownPdfFonts(pango_layout_get_context(own.get()));
    pango_layout_context_changed(own.get());
    // Whether the target keeps the text beside the glyphs (PDF: searchable, copyable).
    GlyphBatch batch(cr, cairo_surface_has_show_text_glyphs(cairo_get_target(cr)));
    PageLayout layout(own.get(), batch, shaper);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_SQUARE);
    // Rules and outlines that follow each other in one pen go out as one path stroked once: the same
    // marks, with one drawing operation where a stub's grid had fifty (each one costs the PDF surface
    // more than the path it strokes).
    auto outline = [](const PageItem& i) -> const BoxItem* {
        auto* b = std::get_if<BoxItem>(&i);
        return b && b->pen && !b->fill ? b : nullptr;
    };
    const auto& items = page.items;
    for (std::size_t at = 0; at < items.size(); ++at) {
        const PageItem& item = items[at];
        if (auto* t = std::get_if<TextItem>(&item)) {
            drawText(cr, layout, *t);
            continue;
        }
        batch.flush();
        if (auto* l = std::get_if<LineItem>(&item)) {
            setColor(cr, l->color);
            cairo_set_line_width(cr, penWidth(l->width));
            cairo_move_to(cr, l->x1, l->y1);
            cairo_line_to(cr, l->x2, l->y2);
            for (const LineItem* n; at + 1 < items.size() && (n = std::get_if<LineItem>(&items[at + 1])) &&
                                    n->color == l->color && penWidth(n->width) == penWidth(l->width);
                 ++at) {
                cairo_move_to(cr, n->x1, n->y1);
                cairo_line_to(cr, n->x2, n->y2);
            }
            cairo_stroke(cr);
        } else if (const BoxItem* o = outline(item)) {
            setColor(cr, *o->pen);
            cairo_set_line_width(cr, penWidth(o->penWidth));
            cairo_rectangle(cr, o->rect.x, o->rect.y, o->rect.width, o->rect.height);
            for (const BoxItem* n; at + 1 < items.size() && (n = outline(items[at + 1])) && *n->pen == *o->pen &&
                                   penWidth(n->penWidth) == penWidth(o->penWidth);
                 ++at)
                cairo_rectangle(cr, n->rect.x, n->rect.y, n->rect.width, n->rect.height);
            cairo_stroke(cr);
        } else if (auto* b = std::get_if<BoxItem>(&item)) {
            cairo_rectangle(cr, b->rect.x, b->rect.y, b->rect.width, b->rect.height);
            if (b->fill) {
                setColor(cr, *b->fill);
                b->pen ? cairo_fill_preserve(cr) : cairo_fill(cr);
            }
            if (b->pen) {
                setColor(cr, *b->pen);
                cairo_set_line_width(cr, penWidth(b->penWidth));
                cairo_stroke(cr);
            }
            cairo_new_path(cr);
        } else if (auto* im = std::get_if<ImageItem>(&item)) {
            drawImage(cr, *im);
        }
    }
    batch.flush();
    cairo_restore(cr);
}

} // namespace

void renderPage(const PageMetafile& page, cairo_t* cr)
{
    DirectShaper shaper;
    drawPage(page, cr, shaper);
}

namespace {

// A run's pages one at a time, by their place in the job: a page given stays valid until the next is asked
// for, so a source may read each from its file and hold no more than one.
using PageAt = std::function<const PageMetafile*(std::size_t)>;

bool drawPdf(std::size_t from, std::size_t to, const PageAt& pageAt, cairo_surface_t* surface)
{
    cairo_t* cr = cairo_create(surface);
    DirectShaper shaper;
    bool read = true;
    for (std::size_t i = from; i < to && read; ++i) {
        const PageMetafile* p = pageAt(i);
        if (!(read = p != nullptr))
            break;
        cairo_pdf_surface_set_size(surface, p->width * PointsPerUnit, p->height * PointsPerUnit);
        drawPage(*p, cr, shaper);
        cairo_show_page(cr);
    }
    cairo_destroy(cr);
    cairo_surface_finish(surface);
    const bool ok = read && cairo_surface_status(surface) == CAIRO_STATUS_SUCCESS;
    cairo_surface_destroy(surface);
    return ok;
}

// The surface takes its first size from the job's first page; each page then sets its own.
bool writePdfHere(std::size_t count, const PageAt& pageAt, const std::string& path)
{
    const PageMetafile* first = pageAt(0);
    if (!first)
        return false;
    return drawPdf(0, count, pageAt,
                   cairo_pdf_surface_create(path.c_str(), first->width * PointsPerUnit, first->height * PointsPerUnit));
}

// A run of pages as PDF bytes in memory: a helper's part is parsed where it was drawn, with no file
// written, read back and removed.
// `reuse`, when given, is an earlier run's buffer: its room is written over, not allocated and faulted in
// again (and a large block let go costs every core of the process a flush of its address cache).
std::shared_ptr<std::string> pdfBytes(std::size_t from, std::size_t to, const PageAt& pageAt,
                                      std::shared_ptr<std::string> reuse = nullptr)
{
    const PageMetafile* first = pageAt(from);
    if (!first)
        return nullptr;
    auto bytes = reuse ? std::move(reuse) : std::make_shared<std::string>();
    bytes->clear();
    auto append = [](void* closure, const unsigned char* data, unsigned int length) {
        static_cast<std::string*>(closure)->append(reinterpret_cast<const char*>(data), length);
        return CAIRO_STATUS_SUCCESS;
    };
    if (!drawPdf(from, to, pageAt,
                 cairo_pdf_surface_create_for_stream(append, bytes.get(), first->width * PointsPerUnit,
                                                     first->height * PointsPerUnit)))
        return nullptr;
    return bytes;
}

// The longest run a helper draws: a helper holds its run's PDF bytes (and, from page files, one page) until
// the run is joined, so the runs stay short enough for a long job's memory not to grow with its length.
constexpr std::size_t kLongestRun = 512;

// `source(from, to)` gives a helper the pages of its run, as it alone uses them.
bool writePdfRuns(std::size_t n, const std::function<PageAt()>& source, const std::string& path, int threads)
{
    if (n == 0)
        return false;
    keepRenderMemory();
    // Unasked, a few pages are not worth the join, and more than three helpers are not worth the processor:
    // a job of 10,000 checks with its posting ended no sooner with thirteen than with six, nor with six than
    // with three, and took more processor time with each step up, the pages costing each helper more as
    // more ran at once (cairo takes the clips of every drawing operation from one pool the whole process
    // shares, and formats every number after asking the C library for its locale's decimal point, which it
    // writes into one shared record). A server's other clerks keep the rest of the machine.
    constexpr std::size_t mostHelpers = 3;
    if (threads <= 0)
        threads = int(std::min({std::size_t(renderThreads()), n / 8, mostHelpers}));
    threads = int(std::min<std::size_t>(std::size_t(std::max(threads, 1)), n));
    if (threads <= 1)
        return writePdfHere(n, source(), path);
    // The helpers take the pages in runs, each the next pages in order, shorter as fewer are left: the
    // first runs are long (each run is a file of its own, with its own fonts), the last ones short, so
    // that a helper on a core other work holds up, or that shares a core, is not waited for at the end.
    // This thread joins the runs in order as they come, while the helpers draw the rest, so that only the
    // last run's join and the saving are left once the drawing ends. A helper draws no run further ahead
    // of the join than twice the helpers: the runs drawn and not yet joined are a bounded queue. The join
    // copies cairo's objects under new numbers (PartJoin); a run it cannot read has all the runs joined
    // through the PDF kit's document model instead, which parses and writes every object again.
    const std::size_t shortest = std::min(kLongestRun, std::max<std::size_t>(4, n / (std::size_t(threads) * 16)));
    const std::size_t ahead = std::size_t(threads) * 2;
    struct Run {
        std::size_t from = 0, to = 0;
        bool finished = false;
        std::shared_ptr<std::string> bytes;
    };
    // The buffers of runs joined, for the next runs to draw into.
    std::vector<std::shared_ptr<std::string>> spare;
    std::vector<Run> runs(n + 1);  // more than there can be: never reallocated while helpers write into it
    std::size_t claimed = 0, nextPage = 0, joinedRuns = 0;
    std::mutex mutex;
    std::condition_variable ready, room;
    bool failed = false;
    pdf::PartJoin joined;
    bool done = true, copied = true;
    std::size_t count = 0;
    {
        auto batch = Helpers::shared().start(threads, [&] {
            const PageAt pageAt = source();
            for (;;) {
                std::size_t k;
                std::shared_ptr<std::string> buffer;
                {
                    std::unique_lock lock(mutex);
                    room.wait(lock, [&] { return nextPage >= n || failed || claimed < joinedRuns + ahead; });
                    if (nextPage >= n || failed)
                        return;
                    const std::size_t size =
                        std::min(kLongestRun, std::max(shortest, (n - nextPage) / (std::size_t(threads) * 2)));
                    k = claimed++;
                    runs[k].from = nextPage;
                    runs[k].to = nextPage = std::min(n, nextPage + size);
                    if (!spare.empty()) {
                        buffer = std::move(spare.back());
                        spare.pop_back();
                    }
                }
                auto bytes = pdfBytes(runs[k].from, runs[k].to, pageAt, std::move(buffer));
                {
                    std::lock_guard lock(mutex);
                    failed = failed || !bytes;
                    runs[k].bytes = std::move(bytes);
                    runs[k].finished = true;
                }
                ready.notify_all();
                room.notify_all();
            }
        });
        for (std::size_t k = 0; done; ++k) {
            std::shared_ptr<std::string> bytes;
            {
                std::unique_lock lock(mutex);
                ready.wait(lock, [&] { return runs[k].finished || (k >= claimed && (nextPage >= n || failed)); });
                if (!runs[k].finished)
                    break;
                done = runs[k].bytes != nullptr;
                bytes = runs[k].bytes;
            }
            copied = copied && done && joined.append(*bytes);
            {
                std::lock_guard lock(mutex);
                // A joined run's bytes are no longer needed, unless the document model must join them all.
                if (copied) {
                    runs[k].bytes.reset();
                    spare.push_back(std::move(bytes));
                }
                joinedRuns = k + 1;
            }
            room.notify_all();
            count = k + 1;
        }
        // A run that failed leaves the rest undrawn.
        {
            std::lock_guard lock(mutex);
            if (!done)
                failed = true;
            // The helpers wait for room no more: the join has ended.
            joinedRuns = n + 1;
        }
        room.notify_all();
    }
    if (!done)
        return false;
    if (copied)
        return joined.save(path).ok();
    pdf::PdfDocument document;
    if (!document.create().ok())
        return false;
    // The runs the join copied before it met one it could not read were let go: draw them again.
    for (std::size_t k = 0; k < count; ++k) {
        auto bytes = runs[k].bytes ? runs[k].bytes : pdfBytes(runs[k].from, runs[k].to, source());
        pdf::PdfDocument part;
        if (!bytes || !part.open(bytes, "part " + std::to_string(k + 1) + " of " + path).ok() ||
            !document.insertPages(part, -1, 1, -1).ok())
            return false;
    }
    return document.save(path).ok();
}

} // namespace

bool writePdf(const std::vector<PageMetafile>& pages, const std::string& path, int threads)
{
    return writePdfRuns(
        pages.size(), [&pages] { return PageAt([&pages](std::size_t i) { return &pages[i]; }); }, path, threads);
}

bool writePdf(const std::vector<std::string>& pageFiles, const std::string& path, int threads)
{
    static const std::atomic<bool> never{false};
    return writePdf(pageFiles, path, threads, [](std::size_t, const PageMetafile&) { return true; }, never);
}

bool writePdf(const std::vector<std::string>& pageFiles, const std::string& path, int threads,
              const std::function<bool(std::size_t, const PageMetafile&)>& fits, const std::atomic<bool>& stop)
{
    return writePdfRuns(
        pageFiles.size(),
        [&pageFiles, &fits, &stop] {
            // Each user of the source holds the one page it reads last.
            auto page = std::make_shared<std::optional<PageMetafile>>();
            return PageAt([&pageFiles, &fits, &stop, page](std::size_t i) -> const PageMetafile* {
                if (stop.load(std::memory_order_relaxed))
                    return nullptr;
                *page = readMetafile(pageFiles[i]);
                return *page && fits(i, **page) ? &**page : nullptr;
            });
        },
        path, threads);
}

bool writePng(const PageMetafile& page, const std::string& path, int dpi)
{
    if (dpi <= 0)
        return false;
    const int w = int(std::lround(page.width * dpi / 1000.0));
    const int h = int(std::lround(page.height * dpi / 1000.0));
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_RGB24, w, h);
    cairo_t* cr = cairo_create(surface);
    cairo_set_source_rgb(cr, 1, 1, 1);
    cairo_paint(cr);
    cairo_scale(cr, dpi / 72.0, dpi / 72.0);
    renderPage(page, cr);
    cairo_destroy(cr);
    const bool ok = cairo_surface_status(surface) == CAIRO_STATUS_SUCCESS &&
                    cairo_surface_write_to_png(surface, path.c_str()) == CAIRO_STATUS_SUCCESS;
    cairo_surface_destroy(surface);
    return ok;
}

} // namespace tespr::report

namespace tespr::report {

std::optional<ImageItem> loadPng(const std::string& path)
{
    cairo_surface_t* s = cairo_image_surface_create_from_png(path.c_str());
    if (cairo_surface_status(s) != CAIRO_STATUS_SUCCESS) {
        cairo_surface_destroy(s);
        return std::nullopt;
    }
    cairo_surface_flush(s);
    const cairo_format_t format = cairo_image_surface_get_format(s);
    ImageItem im;
    im.pixelWidth = cairo_image_surface_get_width(s);
    im.pixelHeight = cairo_image_surface_get_height(s);
    const int stride = cairo_image_surface_get_stride(s);
    const unsigned char* data = cairo_image_surface_get_data(s);
    im.rgb.reserve(std::size_t(im.pixelWidth) * std::size_t(im.pixelHeight) * 3);
    for (int y = 0; y < im.pixelHeight; ++y) {
        const unsigned char* row = data + std::ptrdiff_t(y) * stride;
        for (int x = 0; x < im.pixelWidth; ++x) {
            std::uint32_t px = 0;
            std::uint32_t alpha = 255;
            if (format == CAIRO_FORMAT_ARGB32 || format == CAIRO_FORMAT_RGB24) {
                std::memcpy(&px, row + x * 4, 4);
                if (format == CAIRO_FORMAT_ARGB32)
                    alpha = px >> 24;
            } else if (format == CAIRO_FORMAT_A8) {
                alpha = row[x];
            }
            // Transparent parts show the paper: composite the premultiplied colour over white.
            const auto over = [&](std::uint32_t premul) { return std::uint8_t(std::min<std::uint32_t>(255, premul + 255 - alpha)); };
            im.rgb.push_back(over((px >> 16) & 0xFF));
            im.rgb.push_back(over((px >> 8) & 0xFF));
            im.rgb.push_back(over(px & 0xFF));
        }
    }
    cairo_surface_destroy(s);
    return im;
}

} // namespace tespr::report

#if defined(__SANITIZE_ADDRESS__)
// fontconfig keeps its configuration and font cache until the process ends; that is not our leak.
extern "C" const char* __lsan_default_suppressions()
{
    return "leak:libfontconfig.so\nleak:libpangoft2\n";
}
#endif
