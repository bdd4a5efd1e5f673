// Paychecks on the custom stock: the check face on top, an upper and a lower stub with the same contents
// under it, three bands that fill the page. No print-height spacing, no company lines, no paycheck message
// and no log row of the PDF.
#include <string>
#include <tuple>

#include "checks/layouts/BandTable.h"
#include "checks/layouts/CheckLayoutRun.h"
#include "checks/layouts/Layouts.h"
#include "checks/paychecks/Paychecks.h"
#include "platform/report/Frame.h"
#include "platform/runtime/Picture.h"
#include "platform/runtime/Strings.h"
#include "suite/tesdata/PRCPRINT.h"
#include "suite/tesdata/SYSTEMS.h"

namespace tespr {

using report::Align;
using report::Band;
using report::BandKind;
using report::Font;

namespace {

// Where one stub band puts its columns; the lower stubs are the upper ones moved down (and the plain one
// a little right), with fixed widths for the figures.
struct StubColumns {
    int hours, pay, total;                              // group headings
    int rules[3][2];                                    // double rules: from, length
    int regular, overtime, premium, taxable, nonTax, totalPay, deductions;   // captions
    int regularX, overtimeX, premiumX, taxableX, nonTaxX, totalPayX, deductionsX;   // figures
    int wkY, taxableWkY, ydY;
    int federal, fica, state, local, taxCaptionY[2];
    int fedX, ficaX, taxY[4];
    int dedRuleLength;
    int nameX[6], otherNameX, amountX[6], otherX, nameY[2];
    int dateCaption, dateX, employeeCaption, employeeX, lastY;
};

constexpr int kNumberWidth = 1125, kAmountWidth = 1250;

constexpr StubColumns kPlain{
    1135, 3813, 5781, {{562, 1625}, {2365, 3000}, {5531, 948}},
    542, 1417, 0, 2354, 3646, 4969, 5563,
    490, 1417, 0, 2344, 3354, 4479, 5604,
    698, 729, 896,
    563, 1813, 760, 1677, {1292, 1938},
    448, 1375, {1500, 1698, 2146, 2344},
    4115,
    {2344, 3063, 3781, 4500, 5219, 5979}, 7063, {2104, 2823, 3542, 4260, 4979, 5740}, 6750, {1292, 1938},
    1031, 1365, 2323, 3281, 2604,
};

constexpr StubColumns kPremium{
    1365, 4271, 5969, {{562, 2200}, {2917, 2700}, {5708, 948}},
    542, 1260, 2104, 2927, 4104, 5198, 5750,
    490, 1260, 2042, 2927, 3813, 4708, 5792,
    698, 729, 896,
    583, 1833, 781, 1698, {1302, 1948},
    469, 1396, {1510, 1708, 2156, 2354},
    4225,
    {2365, 3083, 3802, 4521, 5240, 6000}, 7083, {2125, 2844, 3562, 4281, 5000, 5760}, 6771, {1302, 1948},
    1052, 1417, 2344, 3302, 2615,
};

class CustomLayout {
public:
    explicit CustomLayout(Session& s)
        : s_(s), m_(checkModule(s)), f_(s), r_(report::Paper::letter(), report::Rect{500, 354, 7500, 10000})
    {
        r_.defaultFont = Font{"Arial", 10};
        for (const char* face : {"CHECK", "VOIDCHECK", "DDEPCHECK"})
            checkFace(face);
        stub("STUB", kPlain, 3333, 0, 0, false);
        stub("BOTTOMSTUB", kPlain, 3302, 21, 156, true);
        stub("PREMIUMSTUB", kPremium, 3333, 0, 0, false);
        stub("PREMIUMBOTTOMSTUB", kPremium, 3302, 0, 177, false);
    }

    void run()
    {
        runCheckLayout(s_, {.name = "PrintPRCkCustom", .report = r_, .beforeBuild = [this] { setUp(); },
                            .page = [this](report::ReportFrame& f) { page(f); }, .logPdf = false,
                            .noteWhenEmpty = true});
    }

private:
    void checkFace(const std::string& face);
    void stub(const char* name, const StubColumns& c, int height, int dx, int dy, bool fixedWidths);
    void setUp();
    void page(report::ReportFrame& f);

    Session& s_;
    CheckModule& m_;
    PrintRecordFields f_;
    report::Report r_;
    std::string PAYPERIODTITLE, PAYPERIODDISPLAY;
    std::string amountPicture_ = "@n$-13.2";
    bool premium_ = false;
};

void CustomLayout::checkFace(const std::string& face)
{
    Band& b = r_.addBand(face, BandKind::Detail, 3333);
    BandTable t(b, f_);
    // Amounts and check numbers stand right-aligned in boxes of their own.
    t.field("CheckNumber", "s15", 5646, 240, kNumberWidth, BandTable::kLine, Align::Right);
    t.field("CheckDate", "d02", 4688, 1104);
    t.value("PRCP:NetPayWTD", 6125, 1104, [this] { return trim(format(f_.decimal("NetPayWTD"), amountPicture_)); },
            kAmountWidth, Align::Right);
    if (face == "CHECK")
        t.field("NetAmountInWords", "s120", 438, 813, 7396, 260).fit = true;
    else if (face == "DDEPCHECK")
        t.text(438, 813, "Non-Negotiable Direct Deposit Voucher For:", 7396);
    else
        t.text(438, 448, "VOID**VOID**VOID**VOID**").font = Font{"Arial", 36};
    t.field("FullName", "s40", 438, 1656, 3750, 260);
    t.field("Address1", "s40", 438, 1833, 3750, 260);
    t.field("Address2", "s40", 438, 2010, 3750, 260);
    t.field("Address3", "s40", 438, 2177, 3802, 260);
    if (face == "DDEPCHECK")
        t.text(4115, 2469, "**** Non-Negotiable ****");
}

void CustomLayout::stub(const char* name, const StubColumns& c, int height, int dx, int dy, bool fixedWidths)
{
    Band& b = r_.addBand(name, BandKind::Detail, height);
    BandTable t(b, f_);
    const bool premium = c.premium != 0;
    // Every figure right-aligned in a box of its column's width.
    auto figure = [&](std::string_view field, const char* picture, int x, int y, int width) {
        t.field(field, picture, x + dx, y + dy, width, BandTable::kLine, Align::Right);
    };
    auto caption = [&](int x, int y, const char* text) { t.text(x + dx, y + dy, text); };

    t.value("PAYPERIODTITLE", 188 + dx, 156 + dy, [this] { return PAYPERIODTITLE; });
    t.value("PAYPERIODDISPLAY", 1667 + dx, 156 + dy, [this] { return PAYPERIODDISPLAY; }, 1677);
    t.field("CheckNumber", "s15", 6104 + dx, 156 + dy, kNumberWidth, BandTable::kLine, Align::Right);

    caption(c.hours, 344, "HOURS");
    caption(c.pay, 344, "PAY");
    caption(c.total, 344, "TOTAL");
    for (const auto& r : c.rules)
        t.rules(r[0] + dx, r[1], 417 + dy, 448 + dy);
    caption(542, 490, "REGULAR");
    caption(c.overtime, 490, "OVERTIME");
    if (premium)
        caption(c.premium, 490, "PREMIUM");
    caption(c.taxable, 490, "TAXABLE");
    caption(c.nonTax, 490, "NON-TAX.");
    caption(c.totalPay, 490, "TOTAL");
    caption(c.deductions, 490, "DEDUCTIONS");
    caption(7229, 490, "NET");
    for (auto [row, label, y] : {std::tuple{"WTD", "WK:", c.wkY}, {"YTD", "YD:", c.ydY}}) {
        const std::string r = row;
        caption(188, y, label);
        figure("RegularHours" + r, "n9.2", c.regularX, y, 760);
        figure("OvertimeHours" + r, "n9.2", c.overtimeX, y, 760);
        if (premium)
            figure("PremiumHours" + r, "N9.2", c.premiumX, y, 760);
        figure("Taxable" + r, "n12.2", c.taxableX, r == "WTD" ? c.taxableWkY : y, 969);
        figure("NonTaxable" + r, "n12.2", c.nonTaxX, y, 969);
        figure("TotalPay" + r, "n12.2", c.totalPayX, y, 969);
        figure("TotalDeductions" + r, "n-11.2", c.deductionsX, y, 969);
        figure("NetPay" + r, "n12.2", 6583, y, 969);
    }

    caption(729, 1135, "WITHOLDING TAXES");
    caption(c.federal, c.taxCaptionY[0], "FEDERAL");
    caption(c.fica, c.taxCaptionY[0], "FICA");
    caption(c.state, c.taxCaptionY[1], "STATE");
    caption(c.local, c.taxCaptionY[1], "LOCAL");
    caption(3604, 1135, "STANDARD DEDUCTIONS");
    t.rules(2365 + dx, c.dedRuleLength, 1198 + dy, 1229 + dy);
    for (int i = 0; i < 6; ++i)
        for (int half = 0; half < 2; ++half) {
            const std::string n = std::to_string(i + 1 + 6 * half);
            if (fixedWidths)
                t.field("DeductionName" + n, "s6", c.nameX[i] + dx, c.nameY[half] + dy, 583);
            else
                t.field("DeductionName" + n, "s6", c.nameX[i] + dx, c.nameY[half] + dy);
        }
    t.field("DeductionNameOther", "s5", c.otherNameX + dx, c.nameY[1] + dy);
    for (int k = 0; k < 4; ++k) {
        const std::string r = k % 2 == 0 ? "WTD" : "YTD";
        const int y = c.taxY[k];
        caption(188, y, k % 2 == 0 ? "WK:" : "YD:");
        figure((k < 2 ? "FedTax" : "StateTax") + r, "n-10.2", c.fedX, y, 812);
        figure((k < 2 ? "Fica" : "LocalTax") + r, "n-10.2", c.ficaX, y, 812);
        for (int i = 0; i < 6; ++i)
            figure("Deduction" + std::to_string(i + 1 + (k < 2 ? 0 : 6)) + r, "n-10.2", c.amountX[i], y, 812);
        if (k >= 2)
            figure("OtherDeductions" + r, "n-10.2", c.otherX, y, 812);
    }

    caption(c.dateCaption, c.lastY, "DATE:");
    t.field("CheckDate", "d02", c.dateX + dx, c.lastY + dy);
    caption(c.employeeCaption, c.lastY, "EMPLOYEE:");
    t.field("EmpNameNumberSSN", "s50", c.employeeX + dx, c.lastY + dy, 3646, 208);
}

void CustomLayout::setUp()
{
    Alias<SYSTEMS> sys(s_);
    setStored(On<SYSTEMS>(sys));
    if (next(sys) != err::None)
        clear(sys);
    if (sys.CurrencyFormat != 0)
        amountPicture_ = currencyPicture("@n$17.2");
    if (sys.PRPRINTCHECKNUMBER == 0)
        for (const char* face : {"CHECK", "VOIDCHECK"})
            r_[face].control("?PRCP:CheckNumber")->hidden = true;
    premium_ = sys.TRACKPREMIUM != 0;
}

void CustomLayout::page(report::ReportFrame& f)
{
    auto& PRCP = s_.buffer<PRCPRINT>();
    const PeriodHeading heading = periodHeading(s_, PRCP.EmployeeID, PRCP.PeriodEndDate, "@d1");
    PAYPERIODTITLE = heading.title;
    PAYPERIODDISPLAY = heading.display;
    const std::string face = checkFaceOf(s_, PRCP.EmployeeID, PRCP.NetPayWTD.value());
    if (premium_)
        printCheckPage(f, r_, 0, {face, "PREMIUMSTUB", "PREMIUMBOTTOMSTUB"});
    else
        printCheckPage(f, r_, 0, {face, "STUB", "BOTTOMSTUB"});
}

} // namespace

void PrintPRCkCustom(Session& s)
{
    CustomLayout layout(s);
    layout.run();
}

} // namespace tespr
