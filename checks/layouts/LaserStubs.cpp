// The pay stubs of the laser layout: this check's and the year's hours, pay, taxes and deductions, the
// employee line and the paycheck message, in three forms: standard, with premium hours, and with the
// twelve-line rate breakdown.
#include <array>
#include <string>
#include <tuple>

#include "checks/layouts/LaserLayout.h"
#include "checks/paychecks/Paychecks.h"
#include "platform/runtime/Picture.h"
#include "platform/runtime/Strings.h"

namespace tespr {

using report::Align;
using report::Band;
using report::Color;

namespace {

std::string twoDigits(int n) { return std::string(1, char('0' + n / 10 % 10)) + char('0' + n % 10); }

constexpr Color kStubGrey = Color::rgb(234, 234, 234);
constexpr int kStubLine = 167;
const char* const kStubMoney = "@n-15.2";

class StubBuilder {
public:
    StubBuilder(Band& band, const PrintRecordFields& fields) : b_(band), f_(fields) {}

    void caption(int x, int y, std::string text, int width = 0, Align a = Align::Left)
    {
        b_.text("", {x, y, width ? width : textWidthGuess(text), kStubLine}, std::move(text), a).font.size = 8;
    }
    report::Control& field(std::string name, int x, int y, int width, std::function<std::string()> source,
                           Align a = Align::Right)
    {
        return b_.text("?" + name, {x, y, width, kStubLine}, std::move(source), a);
    }
    // A figure right-aligned in its column.
    void money(std::string_view name, int x, int y, int width = 700, const char* picture = kStubMoney)
    {
        field("PRCP:" + std::string(name), x, y, width, f_.shown(name, picture));
    }
    void box(int x, int y, int w, int h) { b_.box({x, y, w, h}); }
    void grey(int x, int y, int w, int h) { b_.box({x, y, w, h}, kStubGrey, false); }

private:
    static int textWidthGuess(const std::string& t) { return int(t.size()) * 70 + 100; }
    Band& b_;
    const PrintRecordFields& f_;
};

void headingRow(StubBuilder& k, const PrintRecordFields& f, const LaserPageValues& v, int y,
                std::array<int, 6> x, int displayWidth, int dateWidth)
{
    k.field("PAYPERIODTITLE", x[0], y, 917, [&v] { return v.PAYPERIODTITLE; }, Align::Left);
    k.field("PAYPERIODDISPLAY", x[1], y, displayWidth, [&v] { return v.PAYPERIODDISPLAY; }, Align::Center);
    k.caption(x[2], y, "Check Date", 780, Align::Right);
    k.field("PRCP:CheckDate", x[3], y, dateWidth, f.shown("CheckDate", "@d02"), Align::Center);
    k.caption(x[4], y, "Check Number", 980, Align::Right);
    k.field("PRCP:CheckNumber", x[5], y, 1200, f.text("CheckNumber"), Align::Left);
}

// The non-taxable other pay, this check's (row "WTD") or the year's.
void nonTaxablePay(StubBuilder& k, const LaserPageValues& v, const std::string& row, int x, int y, int width)
{
    const bool current = row == "WTD";
    k.field(current ? "NT_EIC_WK" : "NT_EIC_YD", x, y, width,
            [&v, current] { return trim(format(current ? v.NT_EIC_WK : v.NT_EIC_YD, "@n-18.2")); });
}

void employeeRows(StubBuilder& k, const PrintRecordFields& f, int x, int employeeY, int messageY, int messageHeight,
                  Band& b)
{
    k.caption(448, employeeY, "Employee");
    k.field("PRCP:EmpNameNumberSSN", x, employeeY, 6125, f.text("EmpNameNumberSSN"), Align::Left);
    k.caption(448, messageY, "Messages");
    b.multiLine("?PRCP:PaycheckMessage", {x, messageY, 6094, messageHeight}, f.text("PaycheckMessage"));
}

void standardStub(report::Report& r, const PrintRecordFields& f, const LaserPageValues& v)
{
    Band& b = r.addBand("STUB", report::BandKind::Detail, 3083);
    StubBuilder k(b, f);
    b.text("?CONAME", {365, -21, 4333, 208}, [&v] { return v.CONAME; }).hidden = true;
    // heading row
    k.box(365, 146, 2404, 229), k.grey(365, 146, 1050, 229);
    k.box(2842, 146, 1804, 229), k.grey(2842, 146, 917, 229);
    k.box(4719, 146, 2104, 229), k.grey(4719, 146, 1052, 229);
    headingRow(k, f, v, 187, {448, 1406, 2948, 3740, 4792, 5844}, 1385, 896);
    // pay boxes
    k.box(365, 417, 2104, 719), k.grey(948, 417, 1518, 344), k.grey(365, 417, 594, 719);
    k.box(2542, 417, 3042, 719), k.grey(2542, 417, 3042, 344);
    k.box(5656, 417, 969, 719), k.grey(5656, 417, 969, 344);
    k.box(6698, 417, 969, 719), k.grey(6698, 417, 969, 344);
    k.caption(969, 417, "Hours", 1458, Align::Center);
    k.caption(1156, 583, "Regular");
    k.caption(1812, 583, "Overtime");
    k.caption(2677, 437, "Gross Wages", 896);
    b.text("?Accruals", {2677, 583, 896, kStubLine}, std::string(" & Accruals")).hidden = true;
    k.caption(3583, 437, "Non-Taxable", 1042);
    k.caption(3583, 583, "Other Pay", 1042);
    k.caption(4687, 448, "Taxable", 729);
    k.caption(4687, 583, "Wages", 729);
    k.caption(5969, 437, "Total");
    k.caption(5781, 583, "Deductions");
    k.caption(6760, 510, "Net Pay");
    k.caption(448, 781, "Current");
    k.caption(448, 937, "YTD");
    for (auto [row, y] : {std::pair{"WTD", 781}, {"YTD", 937}}) {
        const std::string w = row;
        k.money("RegularHours" + w, 937, y, 600, "@n9.2");
        k.money("OvertimeHours" + w, 1646, y, 600, "@n9.2");
        k.money("Taxable" + w, 2792, y, 729, "@n-18.2");
        nonTaxablePay(k, v, w, 3740, y, 729);
        k.money("TotalPay" + w, 4687, y, 729, "@n-18.2");
        k.money("TotalDeductions" + w, 5698, y, 885);
        k.money("NetPay" + w, 6750, y, 875, "@n-18.2");
    }
    // withholding
    k.box(365, 1177, 2104, 1313), k.grey(948, 1177, 1518, 344), k.grey(365, 1177, 594, 1313);
    k.grey(365, 1917, 2104, 188);
    k.caption(969, 1198, "Withholding Taxes", 1458, Align::Center);
    k.caption(1146, 1344, "Federal");
    k.caption(2000, 1344, "FICA");
    k.caption(1208, 1937, "State");
    k.caption(1958, 1937, "Local");
    for (auto [row, up, down] : {std::tuple{"WTD", 1542, 2135}, {"YTD", 1698, 2292}}) {
        const std::string w = row;
        k.money("FedTax" + w, 594, up, 1150);
        k.money("Fica" + w, 1302, up, 1150);
        k.money("StateTax" + w, 594, down, 1150);
        k.money("LocalTax" + w, 1302, down, 1150);
        k.caption(448, up, w == "WTD" ? "Current" : "YTD");
        k.caption(448, down, w == "WTD" ? "Current" : "YTD");
    }
    // other deductions: names over their amounts, slots 1 to 6 and 7 to 12
    k.box(2542, 1177, 5125, 1313), k.grey(2542, 1177, 5125, 344), k.grey(2542, 1917, 5125, 188);
    k.caption(2583, 1198, "Other Deductions", 5052, Align::Center);
    const int nameX[6] = {2760, 3479, 4198, 4917, 5635, 6354};
    const int amountX[6] = {2198, 2917, 3635, 4354, 5073, 5792};
    for (int i = 0; i < 12; ++i) {
        const int col = i % 6;
        const bool lower = i >= 6;
        const std::string n = std::to_string(i + 1);
        k.field("PRCP:DeductionName" + n, nameX[col], lower ? 1937 : (i >= 4 ? 1354 : 1344), 600,
                f.text("DeductionName" + n), Align::Left);
        k.money("Deduction" + n + "WTD", amountX[col], lower ? 2135 : 1542, 1150, "@n-15.2b");
        k.money("Deduction" + n + "YTD", amountX[col], lower ? 2292 : 1698, 1150, "@n-15.2b");
    }
    k.field("PRCP:DeductionNameOther", 7115, 1937, 550, f.text("DeductionNameOther"), Align::Left);
    k.money("OtherDeductionsWTD", 6479, 2135, 1150, "@n-15.2b");
    k.money("OtherDeductionsYTD", 6479, 2292, 1150, "@n-15.2b");
    // employee and message
    k.box(365, 2531, 7302, 531), k.grey(365, 2531, 1052, 531);
    employeeRows(k, f, 1500, 2552, 2719, 344, b);
}

void premiumStub(report::Report& r, const PrintRecordFields& f, const LaserPageValues& v)
{
    Band& b = r.addBand("PREMIUMSTUB", report::BandKind::Detail, 3083);
    StubBuilder k(b, f);
    b.text("?CONAME", {365, -21, 4333, 208}, [&v] { return v.CONAME; }).hidden = true;
    k.box(365, 126, 7302, 229);
    headingRow(k, f, v, 167, {406, 1385, 2979, 3833, 4958, 6010}, 1406, 990);
    k.box(365, 397, 7302, 719), k.grey(365, 397, 7302, 344);
    k.caption(750, 397, "Hours", 1800, Align::Center);
    k.caption(1000, 562, "Regular");
    k.caption(1562, 562, "Overtime");
    k.caption(2177, 562, "Premium");
    k.caption(3031, 417, "Gross Wages");
    b.text("?Accruals", {3031, 562, 896, kStubLine}, std::string(" & Accruals")).hidden = true;
    k.caption(3906, 417, "Non-Taxable");
    k.caption(3906, 562, "Other Pay");
    k.caption(4917, 417, "Taxable");
    k.caption(4917, 562, "Wages");
    k.caption(6052, 417, "Total");
    k.caption(5865, 562, "Deductions");
    k.caption(6802, 490, "Net Pay");
    k.caption(385, 760, "Current");
    k.caption(385, 917, "YTD");
    for (auto [row, y] : {std::pair{"WTD", 760}, {"YTD", 917}}) {
        const std::string w = row;
        k.money("RegularHours" + w, 750, y, 600, "@n9.2");
        k.money("OvertimeHours" + w, 1385, y, 600, "@n9.2");
        k.money("PremiumHours" + w, 2010, y, 600, "@n9.2");
        k.money("Taxable" + w, 2479, y, 729, "@n-18.2");
        nonTaxablePay(k, v, w, 3385, y, 729);
        k.money("TotalPay" + w, 4281, y, 729, "@n-18.2");
        k.money("TotalDeductions" + w, 5531, y, 885);
        k.money("NetPay" + w, 6333, y, 875, "@n-18.2");
    }
    k.box(365, 1156, 2500, 1313), k.grey(365, 1156, 2500, 344);
    k.caption(937, 1177, "Withholding Taxes");
    k.caption(1208, 1323, "Federal");
    k.caption(2208, 1323, "FICA");
    k.caption(1281, 1917, "State");
    k.caption(2177, 1917, "Local");
    for (auto [row, up, down] : {std::tuple{"WTD", 1521, 2115}, {"YTD", 1677, 2271}}) {
        const std::string w = row;
        k.money("FedTax" + w, 635, up, 1100);
        k.money("Fica" + w, 1531, up, 1100);
        k.money("StateTax" + w, 635, down, 1100);
        k.money("LocalTax" + w, 1531, down, 1100);
    }
    k.box(2948, 1156, 4719, 1313), k.grey(2948, 1156, 4719, 344);
    k.caption(2948, 1177, "Standard Deductions", 4708, Align::Center);
    const int nameX[6] = {3156, 3812, 4469, 5125, 5781, 6437};
    const int amountX[6] = {2594, 3250, 3906, 4562, 5219, 5875};
    for (int i = 0; i < 12; ++i) {
        const int col = i % 6;
        const bool lower = i >= 6;
        const std::string n = std::to_string(i + 1);
        k.field("PRCP:DeductionName" + n, nameX[col], lower ? 1917 : 1323, 600, f.text("DeductionName" + n),
                Align::Left);
        k.money("Deduction" + n + "WTD", amountX[col], lower ? 2115 : 1521, 1100, "@n-15.2b");
        k.money("Deduction" + n + "YTD", amountX[col], lower ? 2271 : 1677, 1100, "@n-15.2b");
    }
    k.field("PRCP:DeductionNameOther", 7167, 1917, 500, f.text("DeductionNameOther"), Align::Left);
    k.money("OtherDeductionsWTD", 6531, 2115, 1100, "@n-15.2b");
    k.money("OtherDeductionsYTD", 6531, 2271, 1100, "@n-15.2b");
    employeeRows(k, f, 1500, 2531, 2708, 323, b);
}

void multiRateStub(report::Report& r, const PrintRecordFields& f, const LaserPageValues& v)
{
    Band& b = r.addBand("MULTIRATESTUB", report::BandKind::Detail, 3083);
    StubBuilder k(b, f);
    b.text("?CONAME", {365, -42, 4510, 208}, [&v] { return v.CONAME; }).hidden = true;
    headingRow(k, f, v, 156, {448, 1427, 2906, 3740, 4802, 5865}, 1292, 896);
    k.caption(1625, 406, "Wages");
    k.caption(2125, 417, "Non-Taxable");
    k.caption(3323, 406, "Taxable");
    k.caption(4083, 406, "Net Pay");
    for (auto [row, y] : {std::pair{"WTD", 573}, {"YTD", 729}}) {
        const std::string w = row;
        k.caption(448, y, w == "WTD" ? "Current" : "YTD");
        k.money("Taxable" + w, 750, y, 1100, "@n-18.2");
        nonTaxablePay(k, v, w, 1594, y, 1100);
        k.money("TotalPay" + w, 2437, y, 1100, "@n-18.2");
        k.money("NetPay" + w, 3281, y, 1100, "@n-18.2");
    }
    k.caption(1542, 948, "Federal");
    k.caption(2531, 948, "FICA");
    k.caption(3354, 948, "State");
    k.caption(4198, 948, "Local");
    for (auto [row, y] : {std::pair{"WTD", 1115}, {"YTD", 1271}}) {
        const std::string w = row;
        k.caption(448, y, w == "WTD" ? "Current" : "YTD");
        k.money("FedTax" + w, 958, y, 1100);
        k.money("Fica" + w, 1802, y, 1100);
        k.money("StateTax" + w, 2646, y, 1100);
        k.money("LocalTax" + w, 3490, y, 1100);
    }
    // deductions 1 to 7 and the other slot; 8 to 12 are not on this stub
    const int nameX[4] = {1490, 2333, 3177, 4021};
    const int amountX[4] = {958, 1802, 2646, 3490};
    for (int i = 0; i < 7; ++i) {
        const int col = i % 4;
        const bool lower = i >= 4;
        const std::string n = std::to_string(i + 1);
        k.field("PRCP:DeductionName" + n, nameX[col], lower ? 2031 : 1490, 600, f.text("DeductionName" + n),
                Align::Left);
        k.money("Deduction" + n + "WTD", amountX[col], lower ? 2198 : 1656, 1100, "@n-15.2b");
        k.money("Deduction" + n + "YTD", amountX[col], lower ? 2354 : 1812, 1100, "@n-15.2b");
    }
    k.field("PRCP:DeductionNameOther", 4094, 2031, 600, f.text("DeductionNameOther"), Align::Left);
    k.money("OtherDeductionsWTD", 3490, 2198, 1100, "@n-15.2b");
    k.money("OtherDeductionsYTD", 3490, 2354, 1100, "@n-15.2b");
    for (int y : {1656, 2198})
        k.caption(448, y, "Current");
    for (int y : {1812, 2354})
        k.caption(448, y, "YTD");
    // rate breakdown
    k.caption(4781, 406, "Rate Breakdown", 2875, Align::Center);
    b.text("?RateTypeCaption", {4844, 562, 900, kStubLine}, std::string("Type")).font.size = 8;
    k.caption(6000, 562, "Quantity");
    k.caption(6698, 562, "Rate");
    k.caption(7344, 562, "Pay");
    const int rowY[12] = {750, 896, 1042, 1187, 1333, 1479, 1625, 1771, 1917, 2062, 2208, 2354};
    for (int i = 0; i < 12; ++i) {
        const std::string n = std::to_string(i + 1);
        k.field("PRCP:RateDefinition" + n, 4844, rowY[i], 1000, f.text("RateDefinition" + n), Align::Left);
        k.money("Hours" + n, 5812, rowY[i], 450, "@n-9.2B");
        k.money("Rate" + n, 6302, rowY[i], 450, "@n9.2B");
        k.money("Pay" + n, 6719, rowY[i], 900, "@n-12.2B");
    }
    employeeRows(k, f, 1479, 2573, 2740, 323, b);
}

// The payee's days, one row each: no employee line, no totals, no company line.
void detailStub(report::Report& r, const LaserPageValues& v)
{
    Band& b = r.addBand("DETAILSTUB", report::BandKind::Detail, 3083);
    b.box({354, 115, 7396, 417}, kStubGrey, false);
    b.box({354, 115, 7396, 2906});
    auto caption = [&](int x, int y, const char* text) { b.text("", {x, y, 700, kStubLine}, std::string(text)).font.size = 8; };
    caption(490, 323, "Day");
    caption(1281, 323, "Location Worked");
    for (auto [x, heading] : {std::pair{4021, "Regular"}, {4958, "Overtime"}, {5885, "Premium"}}) {
        caption(x, 156, heading);
        caption(x, 323, "Hours");
        caption(x + 448, 323, "Rate");
    }
    caption(6844, 156, "Total");
    caption(6844, 323, "Amount");
    const int rowY[15] = {594, 740, 896, 1042, 1198, 1344, 1490, 1646, 1792, 1948, 2094, 2240, 2396, 2542, 2698};
    for (std::size_t i = 0; i < 15; ++i) {
        const DetailStubRow& row = v.detail[i];
        const int y = rowY[i];
        const std::string n = std::to_string(i + 1);
        b.text("?DetailDay" + n, {490, y, 302, 198}, [&row] { return row.day; });
        b.text("?DetailDate" + n, {854, y, 406, 198}, [&row] { return row.date; });
        b.text("?DetailLocation" + n, {1281, y, 2687, 200}, [&row] { return clip(row.location); });
        const std::pair<int, const Decimal DetailStubRow::*> figures[] = {
            {4021, &DetailStubRow::regularHours}, {4469, &DetailStubRow::regularRate},
            {4958, &DetailStubRow::overtimeHours}, {5406, &DetailStubRow::overtimeRate},
            {5885, &DetailStubRow::premiumHours}, {6333, &DetailStubRow::premiumRate}};
        for (auto [x, member] : figures)
            b.text("", {x, y, 417, 198}, [&row, member] { return trim(format(row.*member, "@n6.2b")); }, Align::Right);
        b.text("", {6844, y, 729, 198}, [&row] { return trim(format(row.amount, "@n10.2b")); }, Align::Right);
    }
}

} // namespace

void fillDetailStub(LaserPageValues& values, const std::vector<StubDistributionLine>& lines, std::uint16_t employee)
{
    static constexpr const char* days[7] = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
    std::size_t filled = 0;
    for (const StubDistributionLine& line : lines) {
        if (filled == values.detail.size())
            break;
        if (line.EMPLOYEEID != employee)
            continue;
        DetailStubRow& row = values.detail[filled++];
        row.day = days[line.DATE.weekday()];
        row.date = line.DATE.isNull() ? std::string()
                                          : twoDigits(line.DATE.month()) + "/" + twoDigits(line.DATE.day());
        row.location = cutTo(line.DISTRIBUTION, 60);
        row.regularHours = line.REGHOURS;
        row.regularRate = line.REGRATE;
        row.overtimeHours = line.OVTHOURS;
        row.overtimeRate = line.OVTRATE;
        row.premiumHours = line.PREMHOURS;
        row.premiumRate = line.PREMRATE;
        row.amount = line.AMOUNT;
    }
    for (std::size_t i = filled; i < values.detail.size(); ++i)
        values.detail[i] = DetailStubRow{};
}

void addLaserStubs(report::Report& r, const PrintRecordFields& fields, const LaserPageValues& values)
{
    standardStub(r, fields, values);
    premiumStub(r, fields, values);
    multiRateStub(r, fields, values);
    detailStub(r, values);
}

} // namespace tespr
