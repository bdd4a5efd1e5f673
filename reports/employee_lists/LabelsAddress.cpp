// Mailing labels of the employees a definition chooses, on the standard label sheets 5160 (three across,
// ten down), 5161 (two across, ten down) and 5366 (file-folder labels, name only, two across, fifteen down),
// and on 4143, the stock a new definition starts with (4 by 15/16 in, two across, ten to a page).
#include <array>
#include <string>

#include "core/definitions/Definitions.h"
#include "platform/data/Records.h"
#include "platform/report/Frame.h"
#include "platform/runtime/Strings.h"
#include "platform/session/Session.h"
#include "reports/employee_lists/LabelLines.h"
#include "reports/employee_lists/EmployeeLists.h"
#include "suite/tesdata/PREMP.h"
#include "suite/tesdata/PRLIMITS.h"

namespace tespr {

namespace employeelists {

namespace {

using report::Rect;

// One label sheet: where its labels start, their size, and the places of the lines inside one label.
struct AddressStock {
    const char* caption;    // the run's title when its definition has none
    Rect area;
    int width, height;
    int left, nameTop;
    std::array<int, 5> lineTops;
    int textWidth;          // the lines keep inside the label's right edge
    bool address;
};

// The 5366 sheet's labels start 0.531 in from the paper's left edge; its area starts there less the 0.031 in
// the name keeps from the label's edge, so the names stand on the labels.
constexpr AddressStock kStocks[] = {
    {"Mailing Labels 5160", {250, 500, 8500, 10000}, 2750, 1000, 406, 240, {406, 573, 750, 930, 1110}, 2100, true},
    {"Mailing Labels 5161", {250, 500, 8500, 10104}, 3750, 1000, 615 + 21, 177, {333, 500, 656, 800, 950}, 3200, true},
    {"File Folder Labels 5366", {500, 500, 8000, 10104}, 4000, 666, 62, 208, {}, 3375, false},
    {"Mailing Labels 4143", {250, 500, 8000, 10000}, 4000, 1000, 156, 30, {177, 323, 469, 615, 761}, 3600, true},
};

void printAddressLabels(Session& s, const AddressStock& stock)
{
    report::Report r(report::Paper::letter(), stock.area);
    report::Band& band = labelBand(r, stock.width, stock.height);
    std::string FULLNAME;
    std::array<std::string, 5> ALINE;
    auto& name = labelText(band, "?MOD:FULLNAME", Rect{stock.left, stock.nameTop, stock.textWidth, 170}, &FULLNAME);
    std::array<report::Control*, 5> lines{};
    if (stock.address)
        for (std::size_t i = 0; i < 5; ++i)
            lines[i] = &labelText(band, "?ALINE" + std::to_string(i + 1), Rect{stock.left, stock.lineTops[i], stock.textWidth, 170},
                                  &ALINE[i]);
    const int lineHeight = report::lineHeight(r.defaultFont);

    auto& PRLIM = s.buffer<PRLIMITS>();
    runCards(s, r, stock.caption,
        [&](report::ReportFrame& f) {
            const PRLIMITS d = PRLIM;
            eachLabelEmployee(s, f, d, false, [&](const PREMP& e) {
                FULLNAME = labelName(e, d.GENERAL != 0);
                ALINE = labelAddressLines(e);
                int filled = 0;
                while (stock.address && filled < 5 && !ALINE[std::size_t(filled)].empty())
                    ++filled;
                const auto tops = fittedTops(stock.nameTop, stock.lineTops, filled, stock.height, lineHeight);
                name.rect.y = tops[0];
                if (stock.address)
                    for (std::size_t i = 0; i < 5; ++i)
                        lines[i]->rect.y = i + 1 < tops.size() ? tops[i + 1] : stock.lineTops[i];
                f.print(band);
            });
        });
}

} // namespace

} // namespace employeelists

void PRAvery5160(Session& s) { employeelists::printAddressLabels(s, employeelists::kStocks[0]); }
void PRAvery5161(Session& s) { employeelists::printAddressLabels(s, employeelists::kStocks[1]); }
void PRAvery5366(Session& s) { employeelists::printAddressLabels(s, employeelists::kStocks[2]); }
void PRAvery4143(Session& s) { employeelists::printAddressLabels(s, employeelists::kStocks[3]); }

} // namespace tespr
