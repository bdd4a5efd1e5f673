#include "platform/report/LimitLines.h"

#include "platform/runtime/Picture.h"
#include "platform/runtime/Strings.h"

namespace tespr::report {

void setLimitLines(Session& s, const std::vector<std::string>& lines)
{
    auto& limit = reportState(s).LIMIT;
    for (std::size_t i = 0; i < limit.size(); ++i)
        limit[i] = i < lines.size() ? cutTo(lines[i], 100) : std::string();
}

Band& limitLinesFooter(Session& s, Report& r, int width, int limits, int line)
{
    const int rows = (limits + 2) / 3;
    auto& footer = r.addBand("FOOTER", BandKind::PageFooter, (rows + 2) * line + 40);
    footer.line(0, 20, width, 20);
    footer.text("?PAGEPROMPT", Rect{width - 1100, 40, 450, line}, std::string("Page:"), Align::Right);
    footer.pageNumberText("?REPORTPAGENO", Rect{width - 600, 40, 600, line},
                          [](int page) { return format(page, "@n4"); });
    const int column = width / 3;
    for (int i = 0; i < limits; ++i)
        footer.text("?LIMIT" + std::to_string(i + 1),
                    Rect{(i / rows) * column, 40 + line + (i % rows) * line, column - 40, line},
                    [&s, i] { return reportState(s).LIMIT[std::size_t(i)]; })
            .fit = true;
    footer.text("?REPORTFOOTERMESSAGE", Rect{0, 40 + (rows + 1) * line, width, line}, std::string(), Align::Center);
    return footer;
}

} // namespace tespr::report
