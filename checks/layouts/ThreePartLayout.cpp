// The bands the three-part layouts share, built from one layout's coordinates, and the page of one print
// record: the print height's spacing, two stubs and the face in the layout's order, the closing line.
#include "checks/layouts/ThreePartLayout.h"

#include <functional>
#include <string>
#include <tuple>

#include "checks/layouts/BandTable.h"
#include "checks/layouts/CheckLayoutRun.h"
#include "checks/paychecks/Paychecks.h"
#include "platform/report/Frame.h"
#include "platform/runtime/Picture.h"
#include "platform/runtime/Strings.h"
#include "suite/tesdata/PRCPRINT.h"
#include "suite/tesdata/SYSTEMS.h"

namespace tespr {

using report::Band;
using report::BandKind;
using report::Font;

namespace {

const Font kCompanyName{"Arial Narrow", 12, true};
const Font kCompanyLine{"Arial Narrow", 8};

class ThreePartLayout {
public:
    ThreePartLayout(Session& s, const ThreePartForm& g)
        : s_(s), g_(g), m_(checkModule(s)), f_(s), r_(report::Paper::letter(), report::Rect{500, 344, 7700, 10500})
    {
        r_.defaultFont = Font{"Arial", 10};
        stub("STUB", false);
        stub("PREMIUMSTUB", true);
        multiRateStub();
        for (const char* face : {"CHECK", "VOIDCHECK", "DDEPCHECK"})
            checkFace(face);
        r_.addBand("SPACE", BandKind::Detail, report::lineHeight(r_.defaultFont)).text("", {0, 0, 0, 0},
                                                                                          std::string(30, ' '));
        r_.addBand("SEPARATOR", BandKind::Detail, 500).text("", {0, 0, 3646, 208}, std::string(5, ' '));
        r_.addBand("PAGEBREAK", BandKind::Detail, report::lineHeight(r_.defaultFont)).text("", {0, 0, 0, 0},
                                                                                              std::string(".      "));
    }

    void run()
    {
        runCheckLayout(s_, {.name = g_.name, .report = r_, .beforeBuild = [this] { setUp(); },
                            .page = [this](report::ReportFrame& f) { page(f); }});
    }

private:
    void stub(const char* name, bool premium);
    void multiRateStub();
    void checkFace(const std::string& face);
    void payee(BandTable& t, ThreePartForm::At at, const std::array<int, 3>& y, bool widths);
    void setUp();
    void page(report::ReportFrame& f);

    BandTable table(Band& b) { return BandTable(b, f_); }
    std::function<std::string()> value(const std::string& v) const
    {
        return [&v] { return v; };
    }
    std::function<std::string()> amount(const Decimal& v, const char* picture) const
    {
        return [&v, picture] { return trim(format(v, picture)); };
    }

    Session& s_;
    const ThreePartForm& g_;
    CheckModule& m_;
    PrintRecordFields f_;
    report::Report r_;
    // Values the bands show beside the print record, set per page.
    std::string PAYPERIODTITLE, PAYPERIODDISPLAY, NT_EIC_LABEL;
    Decimal NT_EIC_WK, NT_EIC_YD;
    std::string amountPicture_ = "@n$-17.2", ratePicture_ = "@n9.2B";
    bool multiRate_ = false, premium_ = false;
};

const int kDeductionX[6] = {2104, 2823, 3542, 4260, 4979, 5740};
const int kDeductionNameX[6] = {2344, 3063, 3781, 4500, 5219, 5979};

void ThreePartLayout::stub(const char* name, bool premium)
{
    Band& b = r_.addBand(name, BandKind::Detail, 3083);
    BandTable t = table(b);
    t.value("CONAME", 31, -177, value(m_.CONAME), 3844).font = kCompanyName;
    t.value("PAYPERIODTITLE", 188, 42, value(PAYPERIODTITLE), premium ? g_.premiumTitleWidth : g_.stubTitleWidth);
    t.value("PAYPERIODDISPLAY", 1667, 42, value(PAYPERIODDISPLAY), g_.stubDisplayWidth);
    t.field("CheckNumber", "s15", 6104, 42);

    t.text(premium ? 1365 : 1135, 219, "HOURS");
    t.text(premium ? 4000 : 3813, 219, "PAY");
    t.text(5781, 219, "TOTAL");
    if (premium) {
        t.rules(562, 2219, 281, 312);
        t.rules(2937, 2542, 281, 312);
    } else {
        t.rules(562, 1625, 281, 312);
        t.rules(2365, 3000, 281, 312);
    }
    t.rules(5531, 948, 281, 312);

    const int overtimeX = premium ? 1260 : 1385;
    const int taxableX = premium ? 2698 : 2042, ntX = premium ? 3656 : 3354, totalX = premium ? 4562 : 4479;
    t.text(542, 365, "REGULAR");
    t.text(overtimeX, 365, "OVERTIME");
    t.text(premium ? 3010 : g_.stubWagesX, 365, "WAGES");
    t.value("NT_EIC_LABEL", premium ? 3479 : 3177, 365, value(NT_EIC_LABEL));
    t.text(premium ? g_.premiumTaxableX : g_.stubTaxableX, 365, "TAXABLE");
    t.text(5563, 365, "DEDUCTIONS");
    t.text(7229, 365, "NET");
    if (premium)
        t.text(2031, 365, "PREMIUM");
    for (auto [row, y, label] : {std::tuple{"WTD", 583, "WK:"}, {"YTD", 802, "YD:"}}) {
        const std::string r = row;
        t.text(188, y, label);
        t.field("RegularHours" + r, "N9.2", 490, y);
        t.field("OvertimeHours" + r, "n9.2", overtimeX, y);
        if (premium)
            t.field("PremiumHours" + r, r == "WTD" ? "n9.2" : "N9.2", 2031, y, 760);
        t.field("Taxable" + r, "n12.2", taxableX, y);
        t.value(r == "WTD" ? "NT_EIC_WK" : "NT_EIC_YD", ntX, y,
                amount(r == "WTD" ? NT_EIC_WK : NT_EIC_YD, "@n12.2"));
        t.field("TotalPay" + r, "n12.2", totalX, y);
        t.field("TotalDeductions" + r, "n-11.2", 5604, y);
        t.field("NetPay" + r, "n12.2", 6583, y);
    }

    t.text(698, 1063, "WITHOLDING TAXES");
    t.text(3604, 1063, "STANDARD DEDUCTIONS");
    t.rules(521, 1625, 1135, 1167);
    t.rules(2365, 4115, 1135, 1167);
    t.text(563, 1208, "FEDERAL");
    t.text(1781, 1208, "FICA");
    t.text(760, 1875, "STATE");
    t.text(1646, 1875, "LOCAL");
    for (int i = 0; i < 6; ++i) {
        t.field("DeductionName" + std::to_string(i + 1), "s6", kDeductionNameX[i], i < 3 ? 1208 : 1219);
        t.field("DeductionName" + std::to_string(i + 7), "s6", kDeductionNameX[i], 1875);
    }
    t.field("DeductionNameOther", "s5", 7063, 1875);
    for (auto [row, y1, y2, label] : {std::tuple{"WTD", 1427, 2094, "WK:"}, {"YTD", 1646, 2313, "YD:"}}) {
        const std::string r = row;
        t.text(188, y1, label);
        t.text(188, y2, label);
        t.field("FedTax" + r, "n-10.2", 448, y1);
        t.field("Fica" + r, "n-10.2", 1344, y1);
        t.field("StateTax" + r, "n-10.2", 448, y2);
        t.field("LocalTax" + r, "n-10.2", 1344, y2);
        for (int i = 0; i < 6; ++i) {
            t.field("Deduction" + std::to_string(i + 1) + r, "n-10.2", kDeductionX[i], y1);
            t.field("Deduction" + std::to_string(i + 7) + r, "n-10.2", kDeductionX[i], y2);
        }
        t.field("OtherDeductions" + r, "n-10.2", 6750, y2);
    }

    t.text(188, 2552, "DATE:");
    t.field("CheckDate", "d02", g_.stubDateX, 2552, g_.stubDateWidth);
    t.text(1479, 2552, "EMPLOYEE:");
    t.field("EmpNameNumberSSN", "s70", 2313, 2552, 5031, 208);
    t.text(1479, 2771, "MESSAGES:");
    if (!premium)
        t.message(2312, 2771, g_.stubMessageWidth, g_.stubMessageHeight);
    else if (g_.premiumMessage)
        t.message(2312, 2771, g_.premiumMessageWidth, g_.premiumMessageHeight);
}

void ThreePartLayout::multiRateStub()
{
    // 7,698 wide on the form: printed as a full-width band, so that nothing is ever placed beside it.
    Band& b = r_.addBand("MULTIRATESTUB", BandKind::Detail, 3083);
    BandTable t = table(b);
    t.value("CONAME", 31, -177, value(m_.CONAME), 3844).font = kCompanyName;
    t.field("EmpNameNumberSSN", "s70", 156, 52, g_.rateNameWidth);
    t.text(g_.rateCheckCaptionX, 52, "CHECK #:");
    t.field("CheckNumber", "s15", g_.rateCheckNumberX, 52, 854);
    t.value("PAYPERIODTITLE", g_.rateTitleX, 52, value(PAYPERIODTITLE), 1125);
    t.value("PAYPERIODDISPLAY", g_.rateDisplayX, 52, value(PAYPERIODDISPLAY));

    t.text(g_.rateWagesX, 260, "WAGES");
    t.value("NT_EIC_LABEL", 1781, 260, value(NT_EIC_LABEL), 927);
    t.text(g_.rateTaxableX, 260, "TAXABLE");
    t.text(4000, 260, "NET");
    t.text(5365, 260, "RATE BREAKDOWN");
    t.rules(4531, 2865, 333, 365);
    t.text(4583, 438, "TYPE");
    t.text(g_.rateQtyX, 437, "QTY");
    t.text(g_.rateRateX, 437, "RATE");
    t.text(g_.ratePayX, 437, "PAY");

    for (auto [row, y, label, x] : {std::tuple{"WTD", 458, "Current:", 156}, {"YTD", 656, "Y-T-D:", 250}}) {
        const std::string r = row;
        t.text(x, y, label);
        t.field("Taxable" + r, r == "WTD" ? "n12.2" : "N12.2", 833, y, 969);
        t.value(r == "WTD" ? "NT_EIC_WK" : "NT_EIC_YD", 1677, y,
                amount(r == "WTD" ? NT_EIC_WK : NT_EIC_YD, "@n12.2"), 969);
        t.field("TotalPay" + r, "n12.2", 2521, y, 969);
        t.field("NetPay" + r, "n12.2", 3365, y, 969);
    }
    t.text(1104, 948, "FEDERAL");
    t.text(2271, 948, "FICA");
    t.text(2990, 948, "STATE");
    t.text(3823, 948, "LOCAL");
    const int x4[4] = {990, 1833, 2677, 3521};
    const int names[4] = {1219, 2062, 2906, 3750};
    for (int i = 0; i < 4; ++i)
        t.field("DeductionName" + std::to_string(i + 1), "s6", names[i], i < 3 ? 1615 : 1625, 583);
    for (int i = 0; i < 3; ++i)
        t.field("DeductionName" + std::to_string(i + 5), "s6", names[i], 2365, 583);
    t.field("DeductionNameOther", "s5", 3823, 2365, 510);
    for (auto [row, label, x, taxY, firstY, secondY] :
         {std::tuple{"WTD", "Current:", 156, 1156, 1865, 2542}, {"YTD", "Y-T-D:", 250, 1365, 2073, 2750}}) {
        const std::string r = row;
        for (int y : {taxY, firstY, secondY})
            t.text(x, y, label);
        const char* taxes[4] = {"FedTax", "Fica", "StateTax", "LocalTax"};
        for (int i = 0; i < 4; ++i) {
            t.field(taxes[i] + r, "n-10.2", x4[i], taxY, 812);
            t.field("Deduction" + std::to_string(i + 1) + r, "n-10.2", x4[i], firstY, 812);
        }
        for (int i = 0; i < 3; ++i)
            t.field("Deduction" + std::to_string(i + 5) + r, "n-10.2", x4[i], secondY, 812);
        t.field("OtherDeductions" + r, "n-10.2", x4[3], secondY, 812);
    }
    for (int n = 1; n <= 12; ++n) {
        static const int ys[12] = {604, 771, 937, 1104, 1271, 1437, 1604, 1771, 1937, 2104, 2271, 2437};
        const int y = ys[n - 1];
        const std::string k = std::to_string(n);
        t.field("RateDefinition" + k, "s54", 4583, y, g_.rateDescriptionWidth);
        t.field("Hours" + k, "n-9.2B", g_.rateHoursX, y, 725);
        const Decimal rate = f_.decimal("Rate" + k);   // checks the name while the band is built
        (void)rate;
        t.value("PRCP:Rate" + k, 6042, y,
                [this, k] { return trim(format(f_.decimal("Rate" + k), ratePicture_)); }, 761);
        t.field("Pay" + k, "n-12.2B", 6458, y, 976);
    }
    t.message(4583, g_.rateMessageY, g_.rateMessageWidth, g_.rateMessageHeight);
}

void ThreePartLayout::payee(BandTable& t, ThreePartForm::At at, const std::array<int, 3>& y, bool widths)
{
    t.field("FullName", "s40", at.x, at.y, widths ? 3750 : 0);
    for (int i = 0; i < 3; ++i)
        t.field("Address" + std::to_string(i + 1), "s40", at.x, y[i], widths ? (i == 2 ? 3802 : 3750) : 0);
}

void ThreePartLayout::checkFace(const std::string& face)
{
    Band& b = r_.addBand(face, BandKind::Detail, g_.checkHeight);
    BandTable t = table(b);
    if (face == "DDEPCHECK") {
        t.value("CONAME", g_.coName.x, g_.coName.y, value(m_.CONAME), 3844).font = kCompanyName;
        const std::string* lines[4] = {&m_.COLINE1, &m_.COLINE2, &m_.COLINE3, &m_.COLINE4};
        for (int i = 0; i < 4; ++i)
            t.value("COLINE" + std::to_string(i + 1), g_.coLineX, g_.coLineY[i], value(*lines[i]), 3333).font =
                kCompanyLine;
    }
    t.field("CheckNumber", "s15", g_.number.x, g_.number.y);
    t.field("CheckDate", "d02", g_.date.x, g_.date.y);
    t.value("PRCP:NetPayWTD", g_.amount.x, g_.amount.y,
            [this] { return trim(format(f_.decimal("NetPayWTD"), amountPicture_)); });
    if (face == "CHECK") {
        t.field("NetAmountInWords", "s120", g_.words.x, g_.words.y, 7396, 260).fit = true;
        payee(t, g_.payee, g_.addressY, false);
    } else if (face == "VOIDCHECK") {
        t.text(g_.voidText.x, g_.voidText.y, "VOID**VOID**VOID**VOID**").font = Font{"Arial", 36};
        payee(t, g_.voidPayee, g_.voidAddressY, true);
    } else {
        t.text(g_.voucherCaption.x, g_.voucherCaption.y, "Non-Negotiable Direct Deposit Voucher For:").font =
            Font{"Arial", 12};
        payee(t, g_.payee, g_.addressY, false);
        t.text(g_.nonNegotiable.x, g_.nonNegotiable.y, "**** Non-Negotiable ****");
    }
}

void ThreePartLayout::setUp()
{
    Alias<SYSTEMS> sys(s_);
    setStored(On<SYSTEMS>(sys));
    if (next(sys) != err::None)
        clear(sys);
    if (sys.PRPRINTCHECKNUMBER == 0)
        for (const char* face : {"CHECK", "VOIDCHECK"})
            r_[face].control("?PRCP:CheckNumber")->hidden = true;
    if (sys.CurrencyFormat != 0) {
        amountPicture_ = currencyPicture("@n$-17.2");
        ratePicture_ = currencyPicture("@n$9.3B");
    }
    if (sys.PAYROLLTYPE == 1)
        for (const char* stub : {"STUB", "PREMIUMSTUB", "MULTIRATESTUB"})
            for (auto& c : r_[stub].controls())
                if (!c.source && c.text == "FICA")
                    c.text = "RR Tax";
    multiRate_ = clip(m_.CHECKFORMAT) == g_.multiRateCode;
    premium_ = sys.TRACKPREMIUM != 0;
}

void ThreePartLayout::page(report::ReportFrame& f)
{
    auto& PRCP = s_.buffer<PRCPRINT>();
    const PeriodHeading heading = periodHeading(s_, PRCP.EmployeeID, PRCP.PeriodEndDate, "@d02");
    PAYPERIODTITLE = heading.title;
    PAYPERIODDISPLAY = heading.display;
    NT_EIC_WK = PRCP.NonTaxableWTD.value() + PRCP.EICWTD.value();
    NT_EIC_YD = PRCP.NonTaxableYTD.value() + PRCP.EICYTD.value();
    const bool eic = !PRCP.EICWTD.value().isZero();
    NT_EIC_LABEL = !eic ? "NON-TAX" : PRCP.NonTaxableWTD.value().isZero() ? "EIC PMTS" : "NON-TAX/EIC";

    const std::string face = checkFaceOf(s_, PRCP.EmployeeID, PRCP.NetPayWTD.value());
    const std::string_view stub = multiRate_ ? "MULTIRATESTUB" : premium_ ? "PREMIUMSTUB" : "STUB";
    const int spaces = spacesFor(m_.PRINTHEIGHT);
    switch (g_.order) {
    case ThreePartForm::Order::StubCheckStub:
        printCheckPage(f, r_, spaces, {stub, face, "SEPARATOR", stub}, "PAGEBREAK");
        break;
    case ThreePartForm::Order::CheckStubStub:
        printCheckPage(f, r_, spaces, {face, stub, "SEPARATOR", stub}, "PAGEBREAK");
        break;
    case ThreePartForm::Order::StubStubCheck:
        printCheckPage(f, r_, spaces, {stub, "SEPARATOR", stub, face}, "PAGEBREAK");
        break;
    }
}

} // namespace

void printThreePart(Session& s, const ThreePartForm& form)
{
    ThreePartLayout layout(s, form);
    layout.run();
}

} // namespace tespr
