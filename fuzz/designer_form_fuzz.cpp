// Designed form files, which clerks edit: any bytes are either refused with a message or give a form; that
// form written and read back is the same form in everything the file holds, and writing it again gives the
// same text.
#include <cstdint>
#include <string_view>

#include "platform/report/Designer.h"

using namespace tespr::report;

namespace {

// What a form file keeps of an object: a font only where text is drawn, a pen only on boxes and lines.
bool sameAsWritten(const FormObject& a, const FormObject& b)
{
    const bool text = a.kind == FormObjectKind::Text || a.kind == FormObjectKind::Field ||
                      a.kind == FormObjectKind::Barcode;
    const bool pen = a.kind == FormObjectKind::Box || a.kind == FormObjectKind::Line;
    return a.kind == b.kind && a.rect == b.rect && a.value == b.value && a.picture == b.picture && a.fill == b.fill &&
           (!text || (a.font == b.font && a.align == b.align)) && (!pen || a.penWidth == b.penWidth);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const FormLoad first = parseForm(std::string_view(reinterpret_cast<const char*>(data), size));
    if (!first.form) {
        if (first.error.empty())
            __builtin_trap();
        return 0;
    }
    const DesignedForm& f = *first.form;
    const std::string text = formText(f);
    const FormLoad again = parseForm(text);
    if (!again.form)
        __builtin_trap();
    const DesignedForm& g = *again.form;
    if (g.reportType != f.reportType || g.name != f.name || g.filter != f.filter || g.order != f.order ||
        !(g.paper.width == f.paper.width && g.paper.height == f.paper.height) || g.landscape != f.landscape ||
        !(g.pageArea == f.pageArea) || g.bands.size() != f.bands.size())
        __builtin_trap();
    for (std::size_t b = 0; b < f.bands.size(); ++b) {
        const FormBand &x = f.bands[b], &y = g.bands[b];
        if (x.kind != y.kind || x.height != y.height || x.pageAfter != y.pageAfter || x.objects.size() != y.objects.size())
            __builtin_trap();
        for (std::size_t o = 0; o < x.objects.size(); ++o)
            if (!sameAsWritten(x.objects[o], y.objects[o]))
                __builtin_trap();
    }
    if (formText(g) != text)
        __builtin_trap();
    return 0;
}
