// The figures and columns of the utilization reports.
#include "reports/eeo/UtilizationColumns.h"

#include "platform/report/Frame.h"
#include "platform/runtime/Picture.h"
#include "platform/runtime/Strings.h"
#include "platform/session/Session.h"

namespace tespr::eeo {

using report::Align;
using report::Rect;

void Figures::addHours(const Classed& c, const Decimal& hours, bool veterans)
{
    if (c.sex == Sex::None)
        return;
    const std::size_t x = c.sex == Sex::Male ? 0 : 1;
    all[x] += hours;
    if (c.ethnic != Ethnic::None)
        group[std::size_t(int(c.ethnic) - 1)][x] += hours;
    if (veterans && c.veteran)
        veteran[x] += hours;
}

void Figures::countEmployee(const Classed& c)
{
    if (c.sex == Sex::None)
        return;
    const std::size_t x = c.sex == Sex::Male ? 0 : 1;
    ++employees[x];
    if (c.minority)
        ++minorities[x];
}

Decimal Figures::share(const Decimal& part, const Decimal& whole)
{
    if (whole == Decimal())
        return Decimal();
    return (part * Decimal(100) / whole).round(2);
}

void Figures::computeShares()
{
    Decimal minority;
    for (const auto& g : group)
        minority += g[0] + g[1];
    minorityShare = share(minority, all[0] + all[1]);
    femaleShare = share(all[1], all[0] + all[1]);
}

int UtilizationColumns::figureX(int i)
{
    // Hours 520 wide from 1800, shares 380, counts 300.
    if (i < 12)
        return 1800 + i * 520;
    if (i < 14)
        return 1800 + 12 * 520 + (i - 12) * 380;
    return 1800 + 12 * 520 + 2 * 380 + (i - 14) * 300;
}

int UtilizationColumns::figureWidth(int i) { return i < 12 ? 500 : i < 14 ? 370 : 290; }

void utilizationHeader(report::Report& r, const std::string& company, const std::string& title,
                       const std::array<std::string, 5>& headings, const Date& runDate, const Time& runTime,
                       bool veterans)
{
    using C = UtilizationColumns;
    const int L = C::kLine;
    auto& h = r.addBand("HEADER", report::BandKind::PageHeader, 560 + 4 * L);
    h.box(Rect{0, 0, 10000, 520}, std::nullopt, false).name = "?HEADERSHADING";
    h.text("?COMPANYNAME", Rect{0, 20, 6000, 250}, company).font.size = 12;
    h.text("?REPORTTITLE", Rect{0, 270, 6000, 250}, title).font.size = 12;
    h.text("?REPORTRUNDATE", Rect{8500, 20, 1500, L}, runDate, "@d1", Align::Right);
    h.text("?REPORTRUNTIME", Rect{8500, 20 + L, 1500, L}, runTime, "@t3", Align::Right);
    const int y0 = 560;
    h.text("Caption:Trade", Rect{0, y0, 1780, L}, std::string("Construction Trade"));
    h.text("Caption:Hours", Rect{C::figureX(0), y0, C::figureX(12) - C::figureX(0), L},
           std::string("Total Federal & Non-Federal Construction Work Hours"), Align::Center);
    h.text("Caption:Total1", Rect{C::figureX(14), y0, 580, L}, std::string("Total"), Align::Center);
    h.text("Caption:Total2", Rect{C::figureX(16), y0, 580, L}, std::string("Total"), Align::Center);
    const std::string groups[6] = {"All", headings[1], headings[2], headings[3], headings[4], veterans ? "Veteran" : ""};
    for (int g = 0; g < 6; ++g)
        h.text("Caption:Group" + std::to_string(g), Rect{C::figureX(2 * g), y0 + L, 1020, L}, groups[g], Align::Center)
            .fit = true;
    h.text("Caption:Minority", Rect{C::figureX(12), y0 + L, 370, L}, std::string("Minority"), Align::Center);
    h.text("Caption:Female", Rect{C::figureX(13), y0 + L, 370, L}, std::string("Female"), Align::Center);
    h.text("Caption:Employees", Rect{C::figureX(14), y0 + L, 580, L}, std::string("Employees"), Align::Center);
    h.text("Caption:Minorities", Rect{C::figureX(16), y0 + L, 580, L}, std::string("Minorities"), Align::Center);
    h.text("Caption:Code", Rect{C::kCode, y0 + 2 * L, 600, L}, std::string("Code"));
    h.text("Caption:Description", Rect{C::kDescription, y0 + 2 * L, 1150, L}, std::string("Description"));
    for (int i = 0; i < 18; ++i) {
        const std::string t = i == 12 || i == 13 ? "%" : (i % 2 == 0 ? "M" : "F");
        h.text("Caption:MF" + std::to_string(i), Rect{C::figureX(i), y0 + 2 * L, C::figureWidth(i), L}, t, Align::Right);
    }
    h.line(0, y0 + 3 * L + 20, 10000, y0 + 3 * L + 20);
}

void utilizationFooter(Session& s, report::Report& r)
{
    const int L = UtilizationColumns::kLine;
    auto& footer = r.addBand("FOOTER", report::BandKind::PageFooter, 5 * L + 60);
    footer.line(0, 20, 10000, 20);
    footer.text("?PAGEPROMPT", Rect{8800, 40, 450, L}, std::string("Page:"), Align::Right);
    footer.pageNumberText("?REPORTPAGENO", Rect{9300, 40, 700, L}, [](int page) { return format(page, "@n4"); });
    for (int i = 0; i < 12; ++i)
        footer.text("?LIMIT" + std::to_string(i + 1), Rect{(i / 4) * 2900, 40 + L + (i % 4) * L, 2850, L},
                    [&s, i] { return report::reportState(s).LIMIT[std::size_t(i)]; })
            .fit = true;
    footer.text("?REPORTFOOTERMESSAGE", Rect{0, 40 + 5 * L, 10000, L}, std::string(), Align::Center);
}

void figureControls(report::Band& band, const Figures& f, int y, bool totals, bool veteranBlankWhenZero)
{
    using C = UtilizationColumns;
    const std::string hours = totals ? "@n-15.2" : "@n-15.2b";
    auto at = [y](int i) { return Rect{C::figureX(i), y, C::figureWidth(i), C::kLine}; };
    const Decimal* cells[12] = {&f.all[0],      &f.all[1],      &f.group[0][0], &f.group[0][1],
                                &f.group[1][0], &f.group[1][1], &f.group[2][0], &f.group[2][1],
                                &f.group[3][0], &f.group[3][1], &f.veteran[0],  &f.veteran[1]};
    for (int i = 0; i < 12; ++i) {
        const bool vet = i >= 10;
        band.text("?FIG" + std::to_string(i), at(i), *cells[i], vet && veteranBlankWhenZero ? "@n-15.2b" : hours,
                  Align::Right)
            .fit = true;
    }
    band.text("?MINORITYSHARE", at(12), f.minorityShare, totals ? "@n6.2" : "@n6.2b", Align::Right);
    band.text("?FEMALESHARE", at(13), f.femaleShare, totals ? "@n6.2" : "@n6.2b", Align::Right);
    const long long* counts[4] = {&f.employees[0], &f.employees[1], &f.minorities[0], &f.minorities[1]};
    for (int i = 0; i < 4; ++i)
        band.text("?COUNT" + std::to_string(i), at(14 + i), *counts[i], totals ? "@n6" : "@n6b", Align::Right);
}

std::vector<std::vector<std::string>> exportHeadings(const std::string& company, const std::string& title,
                                                     const std::array<std::string, 5>& headings)
{
    std::vector<std::vector<std::string>> lines;
    lines.push_back({company});
    lines.push_back({title});
    lines.push_back({});
    std::vector<std::string> fourth{"Construction Trade", "", "Total Federal & Non-Federal Construction Work Hours"};
    fourth.resize(fourth.size() + 10 - 1);
    fourth.push_back("Total");
    fourth.resize(fourth.size() + 1);
    fourth.push_back("Total");
    lines.push_back(fourth);
    std::vector<std::string> fifth{"", "", "All", ""};
    for (int i = 1; i <= 4; ++i) {
        fifth.push_back(clip(headings[std::size_t(i)]));
        fifth.push_back("");
    }
    for (const char* t : {"Veteran", "", "Minority", "Female", "Employees", "", "Minorities"})
        fifth.emplace_back(t);
    lines.push_back(fifth);
    lines.push_back({"Code", "Description", "M", "F", "M", "F", "M", "F", "M", "F", "M", "F", "M", "F", "%", "%",
                     "M", "F", "M", "F"});
    return lines;
}

std::vector<std::string> exportFigures(const Figures& f)
{
    std::vector<std::string> cells;
    for (std::size_t x = 0; x < 2; ++x)
        cells.push_back(exportNumber(f.all[x]));
    for (const auto& g : f.group)
        for (std::size_t x = 0; x < 2; ++x)
            cells.push_back(exportNumber(g[x]));
    for (std::size_t x = 0; x < 2; ++x)
        cells.push_back(exportNumber(f.veteran[x]));
    cells.push_back(exportNumber(f.minorityShare) + "%");
    cells.push_back(exportNumber(f.femaleShare) + "%");
    for (long long v : {f.employees[0], f.employees[1], f.minorities[0], f.minorities[1]})
        cells.push_back(exportNumber(Decimal(v)));
    return cells;
}

} // namespace tespr::eeo
