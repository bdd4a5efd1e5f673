// Paychecks on letter-size laser stock: one page per print record with the check face and two stubs.
// On pre-printed stock only the variable data prints; on blank stock ("Magnetic" codes) the page also
// carries the company and bank lines, the captions, the signature line and the MICR line.
#include <array>
#include <optional>
#include <string>

#include "checks/layouts/Layouts.h"
#include "checks/layouts/LaserLayout.h"
#include "checks/paychecks/Paychecks.h"
#include "core/library/Library.h"
#include "platform/report/Frame.h"
#include "platform/runtime/Picture.h"
#include "platform/runtime/Strings.h"
#include "suite/tesdata/PRCPRINT.h"
#include "suite/tesdata/PREMP.h"
#include "suite/tesdata/SYSTEMS.h"

namespace tespr {

using report::Align;
using report::Band;
using report::BandKind;
using report::Font;

namespace {

enum class Family { Top, Middle, Bottom };

struct FormatChoice {
    Family family = Family::Top;
    bool multiRate = false;
    bool blankStock = false;
    bool placement9209 = false;
    bool narrowMiddle = false;     // "9039L"
};

// The page a format code asks for. The codes of stock whose own layout is not written yet print as the
// check-on-top family with the standard stub.
FormatChoice choose(const std::string& code)
{
    FormatChoice c;
    struct Row {
        const char* code;
        Family family;
        bool multiRate;
    };
    static constexpr Row rows[] = {
        {"9085", Family::Top, false},        {"9085M", Family::Top, true},         {"9209", Family::Top, false},
        {"9209M", Family::Top, true},        {"Magnetic", Family::Top, false},     {"Magnetic-M", Family::Top, true},
        {"9039", Family::Middle, false},     {"9039L", Family::Middle, false},     {"9039M", Family::Middle, true},
        {"Magnetic-C", Family::Middle, false}, {"MagneticMC", Family::Middle, true}, {"9099", Family::Bottom, false},
        {"9099M", Family::Bottom, true},     {"Magnetic-B", Family::Bottom, false}, {"MagneticMB", Family::Bottom, true},
    };
    for (const Row& r : rows)
        if (code == r.code) {
            c.family = r.family;
            c.multiRate = r.multiRate;
        }
    c.blankStock = blankStockFormat(code);
    c.placement9209 = code.compare(0, 4, "9209") == 0;
    c.narrowMiddle = code == "9039L";
    return c;
}

// Where a family's check, void and voucher faces put their fields (thousandths of an inch in the band).
struct FaceGeometry {
    const char* suffix;
    int height;
    // check face
    report::Rect number, date, amount, words;
    Align amountAlign;
    int payeeX[4];
    int payeeY[4];
    // void and voucher faces
    report::Rect voidNumber, voidDate, voidAmount, voidText;
    report::Rect ddepDate;
    int blockX;
    int blockY[4];
    int coNameY, coLineY[4];
    report::Rect ddepCaption, nonNegotiable;
    // blank-stock group
    int groupY, groupH;
    int gCoName[2], gCoLineY[4], gBankY[4], gCheckY, gNumberY;
    int dateBox[2], dateCaption[2], amountBox[2], amountCaption[2];
    int payY[3];
    int signature[2], signatureCaption[2];
    int micr[2];
    int secondSignature[2];   // the second signature line, shown by the installation's setting
};

constexpr int kLine = 198;

const FaceGeometry kTop{
    "9085", 3333,
    {6573, 552, 1125, kLine}, {4729, 1198, 948, kLine}, {6042, 1198, 1500, kLine}, {687, 823, 4396, 260}, Align::Right,
    {687, 687, 687, 687}, {1562, 1708, 1854, 2000},
    {6573, 552, 1125, kLine}, {5083, 1198, 948, kLine}, {6042, 1198, 1500, kLine}, {688, 594, 7000, 600},
    {5052, 1198, 948, kLine},
    688, {1563, 1708, 1854, 2000},
    10, {208, 344, 479, 615},
    {688, 917, 5177, 240}, {4823, 1677, 2800, 240},
    -240, 1479,
    {0, -52}, {146, 281, 417, 552}, {-219, -73, 73, 219}, 187, 62,
    {4687, 979}, {4760, 1000}, {6229, 979}, {6260, 1000},
    {791, 1416, 1552},
    {4969, 2166}, {4979, 2208},
    {1437, 2781},
    {4969, 1843},
};

const FaceGeometry kMiddle{
    "9039", 3333,
    {6427, 656, 1125, kLine}, {5000, 1562, 1010, kLine}, {6479, 1562, 1333, kLine}, {677, 1729, 7396, 260}, Align::Center,
    {677, 677, 677, 677}, {2177, 2323, 2469, 2615},
    {6427, 656, 1125, kLine}, {5167, 1562, 1010, kLine}, {6146, 1563, 1500, kLine}, {604, 1667, 7000, 600},
    {5167, 1562, 1010, kLine},
    604, {2177, 2323, 2469, 2615},
    187, {385, 521, 656, 792},
    {604, 1708, 5177, 240}, {4979, 2167, 2800, 240},
    125, 1396,
    {10, 490}, {687, 823, 958, 1094}, {323, 469, 615, 760}, 729, 604,
    {5000, 1344}, {5073, 1365}, {6448, 1344}, {6479, 1365},
    {1677, 2031, 2167},
    {4958, 2521}, {4979, 2573},
    {1437, 3208},
    {4979, 2146},
};

const FaceGeometry kBottom{
    "9099", 2865,
    {6573, 552, 1125, kLine}, {4437, 1500, 875, kLine}, {5875, 1500, 1500, kLine}, {688, 1677, 7396, 260}, Align::Right,
    {687, 687, 687, 688}, {2115, 2260, 2406, 2552},
    {6573, 552, 1125, kLine}, {4531, 1500, 875, kLine}, {5875, 1500, 1500, kLine}, {688, 875, 7000, 600},
    {4521, 1500, 875, kLine},
    688, {2021, 2198, 2375, 2542},
    187, {385, 521, 656, 792},
    {688, 1677, 5177, 240}, {4750, 2333, 2800, 240},
    62, 1375,
    {10, 406}, {604, 739, 874, 1010}, {239, 385, 531, 677}, 645, 520,
    {4344, 1281}, {4417, 1302}, {6146, 1281}, {6177, 1302},
    {1635, 1979, 2114},
    {4958, 2458}, {4979, 2510},
    {1437, 2843},
    {4958, 2104},
};

const char* const kAmount = "@n$-19.2";
constexpr report::Color kGrey = report::Color::rgb(234, 234, 234);

class LaserLayout {
public:
    explicit LaserLayout(Session& s)
        : s_(s), m_(checkModule(s)), f_(s),
          r_(report::Paper::letter(), report::Rect{250, 344, 8000, 11000})
    {
        r_.defaultFont = Font{"Arial", 10};
        build();
    }

    void run()
    {
        runCheckLayout(s_, {.name = "PrintPRLaser", .report = r_, .beforeBuild = [this] { setUp(); },
                            .page = [this](report::ReportFrame& f) { page(f); }});
    }

private:
    void build();
    void checkFace(const FaceGeometry& g, const char* name, bool narrow);
    void voidFace(const FaceGeometry& g);
    void voucherFace(const FaceGeometry& g);
    void blankStockGroup(Band& b, const FaceGeometry& g);
    void payeeBlock(Band& b, int x, const int y[4], int width);
    void setUp();
    void place9209();
    void page(report::ReportFrame& f);

    Band& band(std::string_view name) { return r_[name]; }
    static void show(Band& b, std::string_view control, bool on)
    {
        for (auto& c : b.controls())
            if (c.name == control)
                c.hidden = !on;
    }

    Session& s_;
    CheckModule& m_;
    PrintRecordFields f_;
    report::Report r_;
    LaserPageValues v_;
    FormatChoice choice_;
    bool premium_ = false;
    bool secondSignature_ = false;
    bool detailStub_ = false;
};

void LaserLayout::build()
{
    for (const FaceGeometry* g : {&kTop, &kMiddle, &kBottom}) {
        checkFace(*g, g->suffix, false);
        voidFace(*g);
        voucherFace(*g);
    }
    checkFace(kMiddle, "9039L", true);
    addLaserStubs(r_, f_, v_);
    r_.addBand("SPACE", BandKind::Detail, report::lineHeight(r_.defaultFont));
    r_.addBand("SEPARATOR", BandKind::Detail, 500);
}

void LaserLayout::payeeBlock(Band& b, int x, const int y[4], int width)
{
    b.text("?PRCP:FullName", {x, y[0], width, kLine}, f_.text("FullName"));
    for (int i = 1; i <= 3; ++i) {
        const std::string n = std::to_string(i);
        b.text("?PRCP:Address" + n, {x, y[i], width, kLine}, f_.text("Address" + n));
    }
}

void LaserLayout::checkFace(const FaceGeometry& g, const char* name, bool narrow)
{
    Band& b = r_.addBand(std::string("CHECK") + name, BandKind::Detail, g.height);
    report::Rect number = g.number, date = g.date, amount = g.amount, words = g.words;
    Align amountAlign = g.amountAlign;
    int payeeX[4] = {g.payeeX[0], g.payeeX[1], g.payeeX[2], g.payeeX[3]};
    if (narrow) {
        number = {6427, 900, 1125, kLine};
        date = {5167, 1562, 1010, kLine};
        amount = {6135, 1563, 1500, kLine};
        amountAlign = Align::Right;
        words = {604, 1771, 7396, 260};
        payeeX[0] = payeeX[1] = 594;
        payeeX[2] = payeeX[3] = 604;
    } else {
        blankStockGroup(b, g);
    }
    b.text("?PRCP:CheckNumber", number, f_.text("CheckNumber"), Align::Right);
    b.text("?PRCP:CheckDate", date, f_.shown("CheckDate", "@d02"), Align::Center);
    b.text("?PRCP:NetPayWTD", amount, f_.shown("NetPayWTD", kAmount), amountAlign);
    b.text("?PRCP:NetAmountInWords", words, f_.text("NetAmountInWords")).fit = true;
    b.text("?PRCP:FullName", {payeeX[0], g.payeeY[0], 3750, kLine}, f_.text("FullName"));
    for (int i = 1; i <= 3; ++i) {
        const std::string n = std::to_string(i);
        b.text("?PRCP:Address" + n, {payeeX[i], g.payeeY[i], 3750, kLine}, f_.text("Address" + n));
    }
    if (std::string_view(name) == "9085")
        b.text("?SecondPayee", {948, 875, 2500, kLine}, f_.text("FullName")).hidden = true;
}

void LaserLayout::blankStockGroup(Band& b, const FaceGeometry& g)
{
    // Every element of the group carries the group's name, so that the group is shown or hidden at once.
    const std::string group = std::string("?GROUPMAGNETIC") + g.suffix;
    auto narrow = [](double size, bool bold = false) { return Font{"Arial Narrow", size, bold}; };
    auto add = [&](report::Control& c) -> report::Control& {
        c.name = group;
        c.hidden = true;
        return c;
    };
    add(b.text("", {g.gCoName[0], g.gCoName[1], 3844, 240}, [this] { return m_.CONAME; }, Align::Center)).font =
        narrow(12, true);
    const std::string* lines[4] = {&m_.COLINE1, &m_.COLINE2, &m_.COLINE3, &m_.COLINE4};
    for (int i = 0; i < 4; ++i)
        add(b.text("", {260, g.gCoLineY[i], 3333, 167}, [line = lines[i]] { return *line; }, Align::Center)).font =
            narrow(8);
    for (int i = 0; i < 4; ++i)
        add(b.text("", {3729, g.gBankY[i], 2281, 167}, f_.text("BankLine" + std::to_string(i + 1)), Align::Center))
            .font = narrow(8, i == 0);
    add(b.text("", {6125, g.gCheckY, 500, 167}, std::string("CHECK"))).font = narrow(9);
    add(b.text("", {6573, g.gNumberY, 1125, 292}, f_.text("CheckNumber"), Align::Right)).font = narrow(20);
    for (auto [box, caption, width, strip, text] :
         {std::tuple{g.dateBox, g.dateCaption, 1021, 180, "DATE"}, {g.amountBox, g.amountCaption, 1375, 177, "AMOUNT"}}) {
        add(b.box({box[0], box[1], width, strip}, kGrey, false));
        add(b.box({box[0], box[1], width, 406}, std::nullopt, true));
        add(b.text("", {caption[0], caption[1], width - 100, 167}, std::string(text), Align::Center)).font = narrow(8);
    }
    const char* captions[3] = {"PAY", "TO THE", "ORDER OF"};
    for (int i = 0; i < 3; ++i)
        add(b.text("", {73, g.payY[i], 600, 200}, std::string(captions[i]))).font = narrow(i == 0 ? 11 : 8);
    add(b.line(g.signature[0], g.signature[1], g.signature[0] + 2844, g.signature[1]));
    // Hidden under a name of its own: showing the group leaves it hidden unless the setting asks for it.
    auto& second = b.line(g.secondSignature[0], g.secondSignature[1], g.secondSignature[0] + 2844, g.secondSignature[1]);
    second.name = "?SecondSignature";
    second.hidden = true;
    add(b.text("", {g.signatureCaption[0], g.signatureCaption[1], 2854, 135}, std::string("AUTHORIZED SIGNATURE"),
               Align::Center))
        .font = narrow(6);
    add(b.text("", {g.micr[0], g.micr[1], 6396, 200}, f_.text("MICRLine"))).font =
        Font{std::string(report::MicrFace), 12};
}

void LaserLayout::voidFace(const FaceGeometry& g)
{
    Band& b = r_.addBand(std::string("VOIDCHECK") + g.suffix, BandKind::Detail, g.height);
    b.text("?PRCP:CheckNumber", g.voidNumber, f_.text("CheckNumber"), Align::Right);
    b.text("?PRCP:CheckDate", g.voidDate, f_.shown("CheckDate", "@d02"), Align::Center);
    b.text("?PRCP:NetPayWTD", g.voidAmount, f_.shown("NetPayWTD", kAmount), Align::Right);
    b.text("?VoidText", g.voidText, std::string("VOID**VOID**VOID**VOID**")).font = Font{"Arial", 36};
    payeeBlock(b, g.blockX, g.blockY, 3750);
}

void LaserLayout::voucherFace(const FaceGeometry& g)
{
    Band& b = r_.addBand(std::string("DDEPCHECK") + g.suffix, BandKind::Detail, g.height);
    const Font narrow8{"Arial Narrow", 8};
    b.text("?CONAME", {21, g.coNameY, 3844, 240}, [this] { return m_.CONAME; }).font = Font{"Arial Narrow", 12, true};
    const std::string* lines[4] = {&m_.COLINE1, &m_.COLINE2, &m_.COLINE3, &m_.COLINE4};
    for (int i = 0; i < 4; ++i)
        b.text("?COLINE" + std::to_string(i + 1), {271, g.coLineY[i], 3333, 167}, [line = lines[i]] { return *line; })
            .font = narrow8;
    b.text("?PRCP:CheckNumber", g.voidNumber, f_.text("CheckNumber"), Align::Right);
    b.text("?PRCP:CheckDate", g.ddepDate, f_.shown("CheckDate", "@d02"), Align::Center);
    b.text("?PRCP:NetPayWTD", g.voidAmount, f_.shown("NetPayWTD", kAmount), Align::Right);
    b.text("?VoucherCaption", g.ddepCaption, std::string("Non-Negotiable Direct Deposit Voucher For:")).font =
        Font{"Arial", 12};
    payeeBlock(b, g.blockX, g.blockY, 3750);
    b.text("?NonNegotiable", g.nonNegotiable, std::string("**** Non-Negotiable ****"));
    if (std::string_view(g.suffix) == "9085")
        b.text("?SecondPayee", {948, 875, 2500, kLine}, f_.text("FullName")).hidden = true;
}

void LaserLayout::setUp()
{
    Alias<SYSTEMS> sys(s_);
    setStored(On<SYSTEMS>(sys));
    if (next(sys) != err::None)
        clear(sys);
    choice_ = choose(clip(m_.CHECKFORMAT));
    const bool vouchers = m_.CHECKPASS == "Vouchers";
    const bool blankVouchers = vouchers && clip(m_.VOUCHERPAPER) == "Blank";

    for (const char* stub : {"STUB", "PREMIUMSTUB"})
        show(band(stub), "?Accruals", m_.INCLUDEACCRUALSINGROSS != 0);
    secondSignature_ = siteOption(s_, "SecondSignatureLine");
    if (sys.CurrencyFormat != 0) {
        const std::string amount = currencyPicture("n$19.2");
        for (Band* b : r_.bands())
            if (auto* c = b->control("?PRCP:NetPayWTD"); c && b->name().find("CHECK") != std::string::npos)
                c->source = f_.shown("NetPayWTD", amount);
        const std::string rate = currencyPicture("n$9.3B");
        for (int i = 1; i <= 12; ++i)
            band("MULTIRATESTUB").control("?PRCP:Rate" + std::to_string(i))->source =
                f_.shown("Rate" + std::to_string(i), rate);
    }
    if (sys.PRPRINTCHECKNUMBER == 0) {
        for (const char* face : {"CHECK9085", "VOIDCHECK9085", "CHECK9039", "CHECK9039L", "VOIDCHECK9039", "CHECK9099",
                                 "VOIDCHECK9099"})
            show(band(face), "?PRCP:CheckNumber", false);
        if (!blankVouchers)
            show(band("DDEPCHECK9085"), "?PRCP:CheckNumber", false);
    }
    if (blankVouchers)
        for (const char* stub : {"STUB", "PREMIUMSTUB", "MULTIRATESTUB"})
            show(band(stub), "?CONAME", true);
    if (sys.PAYROLLTYPE == 1)
        for (Band* b : r_.bands())
            for (auto& c : b->controls())
                if (!c.source && c.text == "FICA")
                    c.text = "RR Tax";
    if (choice_.placement9209)
        place9209();
    m_.PRINTHEIGHT = sys.LaserPrintHeight == 1 ? "Higher" : sys.LaserPrintHeight == 2 ? "Lower"
                     : sys.LaserPrintHeight == 3 ? "Lowest" : "Normal";
    if (choice_.blankStock) {
        for (const char* suffix : {"9085", "9039", "9099"}) {
            Band& face = band(std::string("CHECK") + suffix);
            show(face, std::string("?GROUPMAGNETIC") + suffix, true);
            show(face, "?SecondSignature", secondSignature_);
            show(face, "?PRCP:CheckNumber", false);
        }
        for (const char* stub : {"STUB", "PREMIUMSTUB", "MULTIRATESTUB"})
            show(band(stub), "?CONAME", true);
    }
    // The bottom family's stubs fill the page above the check.
    if (choice_.family == Family::Bottom)
        for (const char* stub : {"STUB", "PREMIUMSTUB", "MULTIRATESTUB"})
            band(stub).height = 3250;
    premium_ = sys.TRACKPREMIUM != 0;
    // The builder keeps the daily lines under the same setting that asks for their stub.
    detailStub_ = stubOptions(s_).stubDistributionLines;
    if (siteOption(s_, "JobRateTypeLabel"))
        band("MULTIRATESTUB").control("?RateTypeCaption")->text = "Job";
    s_.EMAILME = 0;
}

void LaserLayout::place9209()
{
    auto move = [](Band& b, std::string_view name, std::optional<int> x, std::optional<int> y) {
        for (auto& c : b.controls())
            if (c.name == name) {
                if (x)
                    c.rect.x = *x;
                if (y)
                    c.rect.y = *y;
            }
    };
    for (const char* face : {"CHECK9085", "VOIDCHECK9085", "DDEPCHECK9085"}) {
        Band& b = band(face);
        move(b, "?PRCP:CheckDate", 6854, 375);
        move(b, "?PRCP:CheckNumber", 5573, 30);
        move(b, "?PRCP:NetPayWTD", std::nullopt, 875);
        for (const char* field : {"?PRCP:FullName", "?PRCP:Address1", "?PRCP:Address2", "?PRCP:Address3"})
            move(b, field, 1000, std::nullopt);
        if (std::string_view(face) != "DDEPCHECK9085")
            if (auto* amount = b.control("?PRCP:NetPayWTD"))
                amount->source = f_.shown("NetPayWTD", "@n-21.2");
    }
    move(band("CHECK9085"), "?PRCP:NetAmountInWords", 396, 1198);
    move(band("VOIDCHECK9085"), "?VoidText", std::nullopt, 938);
    move(band("DDEPCHECK9085"), "?VoucherCaption", 1198, 1198);
    show(band("CHECK9085"), "?SecondPayee", true);
    show(band("DDEPCHECK9085"), "?SecondPayee", true);
}

void LaserLayout::page(report::ReportFrame& f)
{
    auto& PRCP = s_.buffer<PRCPRINT>();
    if (m_.PAYPERIODPRINTTYPE == 1) {
        v_.PAYPERIODTITLE = "Pay Period";
        v_.PAYPERIODDISPLAY = periodHeading(s_, PRCP.EmployeeID, PRCP.PeriodEndDate, "@d02").display;
    } else {
        v_.PAYPERIODTITLE = "Period Ending";
        v_.PAYPERIODDISPLAY = format(PRCP.PeriodEndDate, "@d02");
    }
    v_.NT_EIC_WK = PRCP.NonTaxableWTD.value() + PRCP.EICWTD.value();
    v_.NT_EIC_YD = PRCP.NonTaxableYTD.value() + PRCP.EICYTD.value();
    v_.CONAME = m_.CONAME;

    const FaceGeometry& g = choice_.family == Family::Top ? kTop : choice_.family == Family::Middle ? kMiddle : kBottom;
    std::string face = checkFaceOf(s_, PRCP.EmployeeID, PRCP.NetPayWTD.value());
    face += face == "CHECK" && choice_.narrowMiddle ? "9039L" : g.suffix;
    const std::string_view stub = choice_.multiRate ? "MULTIRATESTUB" : premium_ ? "PREMIUMSTUB" : "STUB";
    std::string_view second = stub;
    if (detailStub_) {
        fillDetailStub(v_, m_.stubDistribution, PRCP.EmployeeID);
        second = "DETAILSTUB";
    }

    // One print record, one page.
    const int spaces = spacesFor(m_.PRINTHEIGHT);
    switch (choice_.family) {
    case Family::Top:
        printCheckPage(f, r_, spaces, {face, stub, "SEPARATOR", second});
        break;
    case Family::Middle:
        printCheckPage(f, r_, spaces, {stub, face, "SEPARATOR", second});
        break;
    case Family::Bottom:
        printCheckPage(f, r_, spaces, {stub, "SEPARATOR", second, face});
        break;
    }
}

} // namespace

void PrintPRLaser(Session& s)
{
    LaserLayout layout(s);
    layout.run();
}

} // namespace tespr
