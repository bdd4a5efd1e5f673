// The baseline the check layouts are measured against: cairo and pango drawing the texts of one model page
// straight into a PDF, once per page, with nothing between (no report, no page files, no join).
#pragma once

#include <cairo-pdf.h>
#include <pango/pangocairo.h>

#include <filesystem>
#include <string>

#include "platform/report/Report.h"

namespace tespr::bench {

inline void drawPagesDirect(const report::PageMetafile& model, int pages, const std::filesystem::path& pdf)
{
    cairo_surface_t* surface = cairo_pdf_surface_create(pdf.c_str(), 612, 792);
    cairo_t* cr = cairo_create(surface);
    PangoLayout* layout = pango_cairo_create_layout(cr);
    PangoFontDescription* font = pango_font_description_from_string("Arial 10");
    for (int page = 0; page < pages; ++page) {
        cairo_save(cr);
        cairo_scale(cr, 0.072, 0.072);
        pango_cairo_update_layout(cr, layout);
        for (const report::TextItem* t : model.texts()) {
            pango_font_description_set_absolute_size(font, t->font.size * 1000.0 / 72.0 * PANGO_SCALE);
            pango_layout_set_font_description(layout, font);
            // Each page's texts differ, as each check's do, so no page is a copy of the one before.
            const std::string text = t->text + (page % 2 ? "" : " ");
            pango_layout_set_text(layout, text.c_str(), int(text.size()));
            cairo_move_to(cr, t->x, t->y);
            pango_cairo_show_layout(cr, layout);
        }
        cairo_restore(cr);
        cairo_show_page(cr);
    }
    pango_font_description_free(font);
    g_object_unref(layout);
    cairo_destroy(cr);
    cairo_surface_destroy(surface);
}

} // namespace tespr::bench
