// The landscape turn of a portrait report: the page and its controls spread over the wider paper.
#include "platform/report/Report.h"

namespace tespr::report {

void turnToLandscape(Report& r)
{
    if (r.landscape())
        return;
    const Rect area = r.pageArea();
    const Paper portrait = r.paper();
    const int gain = portrait.height - portrait.width;
    r.setLandscape(true);
    r.setPageArea({area.x, area.y, area.width + gain, area.height - gain});
    auto wider = [](int v) { return v * 13 / 10; };
    for (Band* band : r.bands()) {
        if (band->width > 0)
            band->width = wider(band->width);
        for (Control& c : band->controls()) {
            c.rect.x = wider(c.rect.x);
            if (c.rect.width > 10)
                c.rect.width = wider(c.rect.width);
        }
    }
}

} // namespace tespr::report
