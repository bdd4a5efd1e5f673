// The stubs of the 9022 and 9024 stocks. The two stocks print the same rows; each pair below holds the
// 9022 place first and the 9024 place second. Figures stand right-aligned in their picture's width, texts
// and dates from their x.
#include <array>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "checks/layouts/SevenInchForm.h"
#include "checks/paychecks/Paychecks.h"
#include "platform/runtime/Picture.h"
#include "platform/runtime/Strings.h"

namespace tespr {

namespace {

struct Both {
    int at9022, at9024;
};

// A double rule: two lines 31 apart.
struct DoubleRule {
    Both y;
    std::vector<std::pair<Both, Both>> runs;   // x, length
};

// The rows of the standard stub and of the stub with premium hours.
struct StandardRows {
    bool premium;
    std::vector<DoubleRule> rules;
    Both coNameY, coNameX;
    Both headY, periodX, dateX, numberX;
    Both groupY, hoursX, payX, totalX;
    Both columnsY;
    std::vector<Both> columnX;    // REGULAR, OVERTIME, [PREMIUM], TAXABLE, NON-TAX., TOTAL, DEDUCTIONS, NET
    Both weekY, yearY, weekCapX, yearCapX;
    std::vector<Both> figureX;    // regular and overtime [and premium] hours, taxable, non-taxable, total, ded., net
    Both titlesY, withholdingX, standardX;
    Both names1Y, names4Y, federalX, ficaX;
    std::array<Both, 6> nameX;
    Both wk1Y, wk1CapX, yd1Y, yd1CapX;
    Both firstTaxX, secondTaxX;
    std::array<Both, 6> amountX;
    Both names7Y, stateX, localX, otherNameX;
    Both wk2Y, wk2CapX, yd2Y, yd2CapX, otherX;
    Both dateRowY, dateCapX, checkDateX, employeeCapX, employeeX, employeeWidth;
    Both messageY, messageCapX, messageWidth;
};

const StandardRows kStandard{
    .premium = false,
    .rules = {{{281, 531}, {{{740, 823}, {1450, 1406}}, {{2552, 2437}, {3413, 3198}}, {{6208, 5792}, {850, 900}}}},
              {{1073, 1406}, {{{740, 823}, {1450, 1406}}, {{2552, 2427}, {4450, 4225}}}}},
    .coNameY = {-208, -10}, .coNameX = {83, 198},
    .headY = {0, 313}, .periodX = {448, 448}, .dateX = {1927, 1927}, .numberX = {6635, 6365},
    .groupY = {219, 469}, .hoursX = {1240, 1344}, .payX = {4292, 3906}, .totalX = {6458, 6073},
    .columnsY = {385, 615},
    .columnX = {{740, 802}, {1594, 1646}, {2740, 2615}, {4125, 3906}, {5604, 5229}, {6250, 5875}, {7573, 7406}},
    .weekY = {594, 844}, .yearY = {792, 1073}, .weekCapX = {365, 448}, .yearCapX = {365, 448},
    .figureX = {{698, 760}, {1594, 1646}, {2500, 2375}, {3927, 3708}, {5229, 4854}, {6313, 5938}, {7063, 6896}},
    .titlesY = {1010, 1344}, .withholdingX = {917, 979}, .standardX = {4250, 3865},
    .names1Y = {1188, 1542}, .names4Y = {1198, 1552}, .federalX = {760, 813}, .ficaX = {1927, 1969},
    .nameX = {{{2656, 2563}, {3438, 3281}, {4219, 4000}, {5000, 4719}, {5781, 5438}, {6573, 6198}}},
    .wk1Y = {1396, 1771}, .wk1CapX = {365, 448}, .yd1Y = {1594, 2000}, .yd1CapX = {365, 458},
    .firstTaxX = {656, 708}, .secondTaxX = {1552, 1604},
    .amountX = {{{2458, 2365}, {3240, 3083}, {4021, 3802}, {4802, 4521}, {5583, 5240}, {6375, 6000}}},
    .names7Y = {1833, 2302}, .stateX = {917, 969}, .localX = {1813, 1865}, .otherNameX = {7490, 7271},
    .wk2Y = {2042, 2531}, .wk2CapX = {365, 448}, .yd2Y = {2240, 2760}, .yd2CapX = {365, 448},
    .otherX = {7229, 7010},
    .dateRowY = {2479, 3021}, .dateCapX = {594, 448}, .checkDateX = {969, 823}, .employeeCapX = {1823, 1740},
    .employeeX = {2521, 2479}, .employeeWidth = {4969, 4740},
    .messageY = {2677, 3177}, .messageCapX = {1823, 1740}, .messageWidth = {5375, 5490},
};

const StandardRows kPremium{
    .premium = true,
    .rules = {{{281, 521}, {{{740, 833}, {2400, 2175}}, {{3333, 3240}, {2650, 2375}}, {{6208, 5792}, {850, 900}}}},
              {{1073, 1437}, {{{740, 865}, {1450, 1344}}, {{2552, 2458}, {4450, 4167}}}}},
    .coNameY = {-219, -10}, .coNameX = {83, 198},
    .headY = {0, 271}, .periodX = {448, 448}, .dateX = {1927, 1927}, .numberX = {6635, 6365},
    .groupY = {219, 448}, .hoursX = {1688, 1740}, .payX = {4646, 4406}, .totalX = {6458, 6073},
    .columnsY = {385, 594},
    .columnX = {{740, 802}, {1594, 1573}, {2552, 2458}, {3573, 3479}, {4479, 4240}, {5604, 5229}, {6250, 5875},
                {7573, 7406}},
    .weekY = {594, 823}, .yearY = {792, 1052}, .weekCapX = {365, 448}, .yearCapX = {365, 448},
    .figureX = {{698, 760}, {1594, 1646}, {2448, 2406}, {3365, 3240}, {4312, 4042}, {5229, 4854}, {6313, 5937},
                {7063, 6896}},
    .titlesY = {1010, 1344}, .withholdingX = {906, 990}, .standardX = {4250, 3865},
    .names1Y = {1187, 1521}, .names4Y = {1198, 1531}, .federalX = {792, 812}, .ficaX = {1958, 1969},
    .nameX = {{{2646, 2562}, {3427, 3281}, {4208, 4000}, {4990, 4719}, {5771, 5437}, {6562, 6198}}},
    .wk1Y = {1396, 1750}, .wk1CapX = {396, 448}, .yd1Y = {1594, 1979}, .yd1CapX = {396, 458},
    .firstTaxX = {687, 708}, .secondTaxX = {1583, 1604},
    .amountX = {{{2448, 2365}, {3229, 3083}, {4010, 3802}, {4792, 4521}, {5573, 5240}, {6365, 6000}}},
    .names7Y = {1833, 2281}, .stateX = {948, 969}, .localX = {1844, 1865}, .otherNameX = {7479, 7271},
    .wk2Y = {2042, 2510}, .wk2CapX = {396, 448}, .yd2Y = {2240, 2740}, .yd2CapX = {396, 448},
    .otherX = {7219, 7010},
    .dateRowY = {2479, 3000}, .dateCapX = {594, 448}, .checkDateX = {969, 823}, .employeeCapX = {1823, 1740},
    .employeeX = {2521, 2479}, .employeeWidth = {4969, 4740},
    .messageY = {2667, 3156}, .messageCapX = {1823, 1740}, .messageWidth = {5375, 5490},
};

class Stubs9022 {
public:
    Stubs9022(SevenInchForm& f, bool for9024) : f_(f), w24_(for9024) {}

    void standard(const StandardRows& t);
    void multiRate();

private:
    int at(Both p) const { return w24_ ? p.at9024 : p.at9022; }
    Spot spot(Both x, Both y, int width = 0, int height = 0) const { return {at(x), at(y), width, height}; }
    void money(report::Band& b, const std::string& field, const char* picture, Both x, Both y)
    {
        f_.field(b, "PRCP:" + field, picture, spot(x, y), kRight);
    }
    void coName(report::Band& b, Both x, Both y)
    {
        f_.value(b, "?CONAME", [m = &f_.module()] { return clip(format(m->CONAME, "@s50")); }, "@s50", spot(x, y));
    }
    void doubleRule(report::Band& b, int x, int y, int length)
    {
        f_.rule(b, x, y, length);
        f_.rule(b, x, y + 31, length);
    }

    SevenInchForm& f_;
    bool w24_;
};

void Stubs9022::standard(const StandardRows& t)
{
    report::Band& b = f_.stub(t.premium ? "PREMIUMSTUB" : "STUB", w24_ ? 3333 : 3000);
    for (const DoubleRule& r : t.rules)
        for (auto [x, length] : r.runs)
            doubleRule(b, at(x), at(r.y), at(length));
    coName(b, t.coNameX, t.coNameY);
    f_.caption(b, "PERIOD ENDING:", spot(t.periodX, t.headY));
    f_.field(b, "PRCP:PeriodEndDate", "@d02", spot(t.dateX, t.headY));
    f_.field(b, "PRCP:CheckNumber", "@s15", spot(t.numberX, t.headY));
    f_.caption(b, "HOURS", spot(t.hoursX, t.groupY));
    f_.caption(b, "PAY", spot(t.payX, t.groupY));
    f_.caption(b, "TOTAL", spot(t.totalX, t.groupY));

    std::vector<const char*> columns{"REGULAR", "OVERTIME"};
    std::vector<std::pair<std::string, const char*>> figures{{"RegularHours", "@n9.2"}, {"OvertimeHours", "@n9.2"}};
    if (t.premium) {
        columns.push_back("PREMIUM");
        figures.push_back({"PremiumHours", "@n9.2"});
    }
    for (const char* c : {"TAXABLE", "NON-TAX.", "TOTAL", "DEDUCTIONS", "NET"})
        columns.push_back(c);
    for (auto f : std::vector<std::pair<std::string, const char*>>{
             {"Taxable", "@n12.2"}, {"NonTaxable", "@n12.2"}, {"TotalPay", "@n12.2"}, {"TotalDeductions", "@n-11.2"},
             {"NetPay", "@n12.2"}})
        figures.push_back(f);
    for (std::size_t i = 0; i < columns.size(); ++i)
        f_.caption(b, columns[i], spot(t.columnX[i], t.columnsY));
    f_.caption(b, "WK:", spot(t.weekCapX, t.weekY));
    f_.caption(b, "YD:", spot(t.yearCapX, t.yearY));
    for (std::size_t i = 0; i < figures.size(); ++i) {
        money(b, figures[i].first + "WTD", figures[i].second, t.figureX[i], t.weekY);
        money(b, figures[i].first + "YTD", figures[i].second, t.figureX[i], t.yearY);
    }

    f_.caption(b, "WITHOLDING TAXES", spot(t.withholdingX, t.titlesY));
    f_.caption(b, "STANDARD DEDUCTIONS", spot(t.standardX, t.titlesY));
    f_.caption(b, "FEDERAL", spot(t.federalX, t.names1Y));
    f_.caption(b, "FICA", spot(t.ficaX, t.names1Y));
    f_.caption(b, "STATE", spot(t.stateX, t.names7Y));
    f_.caption(b, "LOCAL", spot(t.localX, t.names7Y));
    for (int i = 0; i < 6; ++i) {
        f_.field(b, "PRCP:DeductionName" + std::to_string(i + 1), "@s6", spot(t.nameX[i], i < 3 ? t.names1Y : t.names4Y));
        f_.field(b, "PRCP:DeductionName" + std::to_string(i + 7), "@s6", spot(t.nameX[i], t.names7Y));
    }
    f_.field(b, "PRCP:DeductionNameOther", "@s5", spot(t.otherNameX, t.names7Y));
    for (auto [w, upper, upperCap, lower, lowerCap] :
         {std::tuple{"WTD", t.wk1Y, t.wk1CapX, t.wk2Y, t.wk2CapX}, {"YTD", t.yd1Y, t.yd1CapX, t.yd2Y, t.yd2CapX}}) {
        const std::string row = w;
        const char* cap = row == "WTD" ? "WK:" : "YD:";
        f_.caption(b, cap, spot(upperCap, upper));
        f_.caption(b, cap, spot(lowerCap, lower));
        money(b, "FedTax" + row, "@n-10.2", t.firstTaxX, upper);
        money(b, "Fica" + row, "@n-10.2", t.secondTaxX, upper);
        money(b, "StateTax" + row, "@n-10.2", t.firstTaxX, lower);
        money(b, "LocalTax" + row, "@n-10.2", t.secondTaxX, lower);
        for (int i = 0; i < 6; ++i) {
            money(b, "Deduction" + std::to_string(i + 1) + row, "@n-10.2", t.amountX[i], upper);
            money(b, "Deduction" + std::to_string(i + 7) + row, "@n-10.2", t.amountX[i], lower);
        }
        money(b, "OtherDeductions" + row, "@n-10.2", t.otherX, lower);
    }
    f_.caption(b, "DATE:", spot(t.dateCapX, t.dateRowY));
    f_.field(b, "PRCP:CheckDate", "@d02", spot(t.checkDateX, t.dateRowY));
    f_.caption(b, "EMPLOYEE:", spot(t.employeeCapX, t.dateRowY));
    f_.field(b, "PRCP:EmpNameNumberSSN", "@s70", spot(t.employeeX, t.dateRowY, at(t.employeeWidth)));
    f_.caption(b, "MESSAGES:", spot(t.messageCapX, t.messageY));
    f_.field(b, "PRCP:PaycheckMessage", "@s200", spot(t.employeeX, t.messageY, at(t.messageWidth), 188));
}

void Stubs9022::multiRate()
{
    report::Band& b = f_.stub("MULTIRATESTUB", w24_ ? 3333 : 3000);
    if (w24_) {
        doubleRule(b, 4792, 542, 833);
        doubleRule(b, 6823, 542, 833);
    } else {
        doubleRule(b, 5000, 250, 2917);
    }
    // The summary block on the left.
    coName(b, {83, 198}, {-219, -10});
    f_.field(b, "PRCP:EmpNameNumberSSN", "@s50", spot({417, 417}, {0, 333}, 3646));
    f_.caption(b, "CHECK #:", spot({4115, 4115}, {0, 333}));
    const Both headsY{188, 542};
    f_.caption(b, "GROSS", spot({1250, 1479}, headsY));
    f_.caption(b, "OTHER", spot({2177, 2323}, headsY));
    f_.caption(b, "TOTAL", spot({3135, 3198}, headsY));
    f_.caption(b, "NET", spot({4188, 4177}, headsY));
    const Both currentX{313, 448}, yearX{313, 510};
    const Both payX[4] = {{906, 1125}, {1833, 1969}, {2760, 2812}, {3677, 3656}};
    const char* pay[4] = {"Taxable", "NonTaxable", "TotalPay", "NetPay"};
    for (auto [w, y] : {std::pair{"WTD", Both{417, 740}}, {"YTD", Both{615, 937}}}) {
        const std::string row = w;
        f_.caption(b, row == "WTD" ? "Current:" : "Y-T-D:", spot(row == "WTD" ? currentX : yearX, y));
        for (int i = 0; i < 4; ++i)
            money(b, pay[i] + row, "@n12.2", payX[i], y);
    }
    const Both taxCapY{917, 1219};
    f_.caption(b, "FEDERAL", spot({1125, 1365}, taxCapY));
    f_.caption(b, "FICA", spot({2313, 2531}, taxCapY));
    f_.caption(b, "STATE", spot({3135, 3250}, taxCapY));
    f_.caption(b, "LOCAL", spot({4052, 4083}, taxCapY));
    const Both taxX[4] = {{1021, 1250}, {1948, 2094}, {2875, 2937}, {3792, 3781}};
    const char* taxes[4] = {"FedTax", "Fica", "StateTax", "LocalTax"};
    for (auto [w, y] : {std::pair{"WTD", Both{1135, 1427}}, {"YTD", Both{1344, 1635}}}) {
        const std::string row = w;
        f_.caption(b, row == "WTD" ? "Current:" : "Y-T-D:", spot(row == "WTD" ? currentX : yearX, y));
        for (int i = 0; i < 4; ++i)
            money(b, taxes[i] + row, "@n-10.2", taxX[i], y);
    }
    // Deductions 1 to 7 and the other deductions.
    const Both name1X[4] = {{1219, 1490}, {2156, 2333}, {3083, 3177}, {4000, 4052}};
    const Both ded1X[4] = {{1021, 1250}, {1958, 2094}, {2885, 2937}, {3802, 3802}};
    for (int i = 0; i < 4; ++i) {
        const std::string n = std::to_string(i + 1);
        f_.field(b, "PRCP:DeductionName" + n, "@s6", spot(name1X[i], {1667, 1948}));
        money(b, "Deduction" + n + "WTD", "@n-10.2", ded1X[i], {1865, 2156});
        money(b, "Deduction" + n + "YTD", "@n-10.2", ded1X[i], {2073, 2365});
    }
    f_.caption(b, "Current:", spot(currentX, {1865, 2156}));
    f_.caption(b, "Y-T-D:", spot(yearX, {2073, 2365}));
    const Both name5X[3] = {{1219, 1490}, {2167, 2333}, {3094, 3177}};
    for (int i = 0; i < 3; ++i)
        f_.field(b, "PRCP:DeductionName" + std::to_string(i + 5), "@s6", spot(name5X[i], {2385, 2656}));
    f_.field(b, "PRCP:DeductionNameOther", "@s5", spot({4073, 4115}, {2385, 2656}));
    f_.caption(b, "Current:", spot(currentX, {2594, 2833}));
    f_.caption(b, "Y-T-D:", spot(yearX, {2792, 3042}));
    const char* lower[4] = {"Deduction5", "Deduction6", "Deduction7", "OtherDeductions"};
    const Both lowerWeekX[4] = {{1021, 1333}, {1969, 2094}, {2896, 2937}, {3812, 3802}};
    const Both lowerYearX[4] = {{1021, 1333}, {1969, 2094}, {2896, 2948}, {3812, 3812}};
    for (int i = 0; i < 4; ++i) {
        money(b, std::string(lower[i]) + "WTD", "@n-10.2", lowerWeekX[i], {2594, 2833});
        money(b, std::string(lower[i]) + "YTD", "@n-10.2", lowerYearX[i], {2792, 3042});
    }

    // The rate breakdown on the right.
    f_.field(b, "PRCP:CheckNumber", "@s15", spot({4792, 4792}, {0, 333}));
    f_.caption(b, "PERIOD ENDING:", spot({6000, 6000}, {0, 333}));
    f_.field(b, "PRCP:PeriodEndDate", "@d02", spot({7156, 7188}, {0, 333}));
    f_.caption(b, "RATE BREAKDOWN", spot({5854, 5698}, {188, 469}));
    const Both titlesY{365, 604};
    f_.caption(b, "TYPE", spot({5000, 4792}, titlesY));
    f_.caption(b, "HOURS", spot({6021, 5677}, titlesY));
    f_.caption(b, "RATE", spot({6677, 6385}, titlesY));
    f_.caption(b, "PAY", spot({7458, 7240}, titlesY));
    const int rows9022[12] = {552, 719, 885, 1052, 1219, 1385, 1552, 1719, 1885, 2052, 2219, 2385};
    const int rows9024[12] = {750, 927, 1104, 1271, 1458, 1635, 1813, 1990, 2167, 2344, 2521, 2698};
    for (int i = 0; i < 12; ++i) {
        const std::string n = std::to_string(i + 1);
        const Both y{rows9022[i], rows9024[i]};
        f_.field(b, "PRCP:RateDefinition" + n, w24_ ? "@s54" : "@s100", spot({5000, 4792}, y, w24_ ? 2854 : 2927));
        money(b, "Hours" + n, "@n-9.2B", {5990, 5625}, y);
        money(b, "Rate" + n, "@n$9.3B", {6458, 6146}, y);
        money(b, "Pay" + n, "@n-12.2B", {7115, 6719}, y);
    }
    // The builder of these stubs is gone by the time they print: the values are taken by address.
    auto userMessage = [m = &f_.module(), picture = w24_ ? "@s40" : "@s200"] {
        return clip(format(m->USERMESSAGE, picture));
    };
    if (w24_) {
        f_.field(b, "PRCP:VacationSickMessage", "@s200", {4719, 2844});
        f_.field(b, "PRCP:FringeMessage", "@s40", {4719, 2979});
        f_.value(b, "?USERMESSAGE", userMessage, "@s40", {4719, 3115, 3000});
    } else {
        f_.field(b, "PRCP:FringeMessage", "@s40", {4812, 2552});
        f_.field(b, "PRCP:VacationSickMessage", "@s200", {4812, 2677});
        f_.value(b, "?USERMESSAGE", userMessage, "@s200", {4812, 2802, 3052});
    }
}

} // namespace

void addStubs9022And9024(SevenInchForm& f, bool for9024)
{
    Stubs9022 stubs(f, for9024);
    stubs.standard(kStandard);
    stubs.standard(kPremium);
    stubs.multiRate();
}

} // namespace tespr
