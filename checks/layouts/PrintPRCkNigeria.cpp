// Paychecks on the naira stock ("9085(NGN)"): one page per check, the face on top, then a stub, a gap
// and the same stub again. The stub builder makes, stamps and prints each check itself.
#include <string>

#include "checks/layouts/CheckLayoutRun.h"
#include "checks/layouts/Layouts.h"
#include "checks/layouts/StubBuilder.h"
#include "checks/paychecks/Paychecks.h"
#include "platform/data/Records.h"
#include "platform/report/Frame.h"
#include "platform/runtime/Picture.h"
#include "platform/runtime/Strings.h"
#include "suite/tesdata/SYSTEMS.h"
#include "suite/tesmisc/Tesmisc.h"

namespace tespr {

using report::Align;
using report::Band;
using report::BandKind;
using report::Font;

namespace {

constexpr int kNairaSlotY[12] = {521, 677, 833, 990, 1146, 1302, 1458, 1615, 1771, 1927, 2083, 2240};
constexpr int kNairaLine = 198;

class NairaLayout : public StubCheckBuilder {
public:
    NairaLayout(Session& s, const SYSTEMS& company)
        : StubCheckBuilder(s, company), r_(report::Paper::letter(), report::Rect{500, 344, 7700, 10500})
    {
        r_.defaultFont = Font{"Arial", 10};
        buildStub();
        for (Face face : {Face::Check, Face::Void, Face::Voucher})
            buildFace(face);
        r_.addBand("SPACE", BandKind::Detail, report::lineHeight(r_.defaultFont));
        r_.addBand("SEPARATOR", BandKind::Detail, 500);
    }

    void run()
    {
        runCheckLayout(s_, {.name = "PrintPRCkNigeria", .report = r_, .beforeBuild = [this] { setUp(); },
                            .buildAndPrint = [this](report::ReportFrame& f) {
                                frame_ = &f;
                                build();
                                frame_ = nullptr;
                            }});
    }

private:
    void buildStub();
    void buildFace(Face face);
    void payee(Band& b);
    void setUp();
    void FillVoucherCompanyLines();
    void ApplyCurrencyPictures();
    void printCheck(Face face) override;
    static std::function<std::string()> amount(const Decimal& v, std::string picture)
    {
        (void)pictureWidth(picture);
        return [&v, picture] { return trim(format(v, picture)); };
    }
    // A net amount, in the picture the company's currency may change before the checks print.
    static std::function<std::string()> net(const Decimal& v, const std::string& picture)
    {
        return [&v, &picture] { return trim(format(v, picture)); };
    }
    std::function<std::string()> date(const Date& d) const
    {
        return [&d] { return trim(format(d, "@d1")); };
    }

    report::Report r_;
    report::ReportFrame* frame_ = nullptr;
    // The net amounts' pictures: the check, the stub, the void check, the voucher.
    std::string checkNet_ = "@n-21.2", stubNet_ = "@n-21.2", voidNet_ = "@n$-17.2", voucherNet_ = "@n$-17.2";
};

void NairaLayout::buildStub()
{
    Band& b = r_.addBand("STUB", BandKind::Detail, 3083);
    b.text("", {188, 42, 1400, kNairaLine}, std::string("PERIOD ENDING:"));
    b.text("?PERIODENDDATE", {1667, 42, 1000, kNairaLine}, date(PERIODENDDATE));
    b.text("?CHECKNO", {6104, 42, 1500, kNairaLine}, [this] { return CHECKNO; });
    const struct {
        int x, width;
        const char* text;
    } heads[] = {{1031, 740, "Pay Type"}, {3125, 646, "Amount"}, {4323, 802, "Deduction"}, {5427, 604, "Amount"},
                 {6844, 687, "Net Pay"}};
    for (const auto& h : heads)
        b.text("", {h.x, 323, h.width, kNairaLine}, std::string(h.text));
    for (int y : {354, 385})
        for (auto [x, width] : {std::pair{375, 3750}, {4260, 2100}, {6510, 1400}})
            b.line(x, y, x + width, y);
    for (int i = 0; i < 12; ++i) {
        const std::string n = std::to_string(i + 1);
        b.text("?PTQDESC" + n, {458, kNairaSlotY[i], 1950, kNairaLine}, [this, i] { return PTQDESC[i]; });
        b.text("?PTQAMOUNT" + n, {2448, kNairaSlotY[i], 1323, kNairaLine}, amount(PTQAMOUNT[i], "@n-21.2b"), Align::Right);
        b.text("?DEDNAME" + n, {4333, kNairaSlotY[i], 560, kNairaLine}, [this, i] { return DEDNAME[i]; });
        b.text("?DEDWK" + n, {4906, kNairaSlotY[i], 1125, kNairaLine}, amount(DEDWK[i], "@n-18.2b"), Align::Right);
    }
    b.text("?NETWK", {6354, 583, 1635, kNairaLine}, net(NETWK, stubNet_), Align::Right);
    b.text("", {188, 2552, 450, kNairaLine}, std::string("DATE:"));
    b.text("?CHECKDATE", {646, 2552, 800, kNairaLine}, date(CHECKDATE));
    b.text("", {1479, 2552, 820, kNairaLine}, std::string("EMPLOYEE:"));
    b.text("?NAMENUMBERSSN", {2313, 2552, 3646, 208}, [this] { return NAMENUMBERSSN; });
    b.text("", {1479, 2771, 840, kNairaLine}, std::string("MESSAGES:"));
    b.text("?VACATIONSICKMESSAGE", {2333, 2771, 2615, 208}, [this] { return VACATIONSICKMESSAGE; });
    b.text("?FRINGEMESSAGE", {4979, 2771, 2700, kNairaLine}, [this] { return FRINGEMESSAGE; });
}

void NairaLayout::payee(Band& b)
{
    const std::string* lines[4] = {&THEFULLNAME, &ADDRESS1, &ADDRESS2, &ADDRESS3};
    const char* names[4] = {"?THEFULLNAME", "?ADDRESS1", "?ADDRESS2", "?ADDRESS3"};
    const int y[4] = {1563, 1708, 1854, 2000};
    for (int i = 0; i < 4; ++i)
        b.text(names[i], {688, y[i], 3750, kNairaLine}, [line = lines[i]] { return *line; });
}

void NairaLayout::buildFace(Face face)
{
    const char* name = face == Face::Check ? "CHECK" : face == Face::Void ? "VOIDCHECK" : "DDEPCHECK";
    Band& b = r_.addBand(name, BandKind::Detail, 3333);
    if (face == Face::Voucher) {
        auto& m = m_;
        b.text("?CONAME", {0, 0, 3844, 240}, [&m] { return m.CONAME; }).font = Font{"Arial Narrow", 12, true};
        const std::string* lines[4] = {&m.COLINE1, &m.COLINE2, &m.COLINE3, &m.COLINE4};
        const int y[4] = {198, 333, 469, 604};
        for (int i = 0; i < 4; ++i)
            b.text("?COLINE" + std::to_string(i + 1), {271, y[i], 3333, 167}, [line = lines[i]] { return *line; })
                .font = Font{"Arial Narrow", 8};
    }
    b.text("?CHECKNO", {6573, 552, 1125, kNairaLine}, [this] { return CHECKNO; });
    b.text("?CHECKDATE", {4938, 1198, 900, kNairaLine}, date(CHECKDATE));
    switch (face) {
    case Face::Check:
        b.text("?NETWK", {5885, 1198, 1800, kNairaLine}, net(NETWK, checkNet_), Align::Right);
        b.text("?CheckWords", {688, 917, 7396, 260}, [this] { return CheckWords; }).fit = true;
        break;
    case Face::Void:
        b.text("?NETWK", {6167, 1198, 1500, kNairaLine}, net(NETWK, voidNet_), Align::Right);
        b.text("", {688, 594, 7000, 600}, std::string("VOID**VOID**VOID**VOID**")).font = Font{"Arial", 36};
        break;
    case Face::Voucher:
        b.text("?NETWK", {6167, 1198, 1500, kNairaLine}, net(NETWK, voucherNet_), Align::Right);
        b.text("", {688, 917, 5177, 240}, std::string("Non-Negotiable Direct Deposit Voucher For:")).font =
            Font{"Arial", 12};
        b.text("", {4823, 1677, 2800, kNairaLine}, std::string("**** Non-Negotiable ****"));
        break;
    }
    payee(b);
}

void NairaLayout::setUp()
{
    if (sys_.CurrencyFormat)
        ApplyCurrencyPictures();
    if (sys_.PRPRINTCHECKNUMBER == 0)
        for (const char* face : {"CHECK", "VOIDCHECK"})
            r_[face].control("?CHECKNO")->hidden = true;
    m_.CONAME = m_.COLINE1 = m_.COLINE2 = m_.COLINE3 = m_.COLINE4 = "";
    if (m_.CHECKPASS == "Vouchers" && m_.VOUCHERCOMPANYADDRESS == 1)
        FillVoucherCompanyLines();
}

void NairaLayout::FillVoucherCompanyLines()
{
    m_.CONAME = cutTo(clip(sys_.COMPANYNAME.view()), 50);
    std::vector<std::string> lines{clip(sys_.ADDRESS1.view())};
    if (!clip(sys_.Address2.view()).empty())
        lines.push_back(clip(sys_.Address2.view()));
    lines.push_back(clip(sys_.CITY.view()) + ", " + clip(sys_.STATE.view()) + "  " + clip(sys_.ZIP.view()));
    lines.push_back("PHONE  " + cutTo(sys_.PHONE.view(), 14));
    std::string* out[4] = {&m_.COLINE1, &m_.COLINE2, &m_.COLINE3, &m_.COLINE4};
    for (std::size_t i = 0; i < lines.size(); ++i)
        *out[i] = cutTo(lines[i], 60);
}

void NairaLayout::ApplyCurrencyPictures()
{
    std::string picture = currencyPicture("n$21.2");
    if (!picture.starts_with("@"))
        picture = "@" + picture;
    // An answer the formatter cannot read keeps the designed pictures.
    try {
        (void)pictureWidth(picture);
    } catch (const PictureError&) {
        return;
    }
    checkNet_ = stubNet_ = voidNet_ = voucherNet_ = picture;
}

void NairaLayout::printCheck(Face face)
{
    fillSlots();
    MakeCheckWords();
    report::ReportFrame& f = *frame_;
    for (int i = spacesFor(m_.PRINTHEIGHT); i > 0; --i)
        f.print("SPACE");
    f.print(face == Face::Check ? "CHECK" : face == Face::Void ? "VOIDCHECK" : "DDEPCHECK");
    f.print("STUB");
    f.print("SEPARATOR");
    f.print("STUB");
    // One check, one page.
    f.newPage();
}

} // namespace

void PrintPRCkNigeria(Session& s)
{
    // The company record as the dispatch left it.
    Alias<SYSTEMS> sys(s);
    setStored(On<SYSTEMS>(sys));
    if (next(sys) != err::None)
        clear(sys);
    const SYSTEMS company = sys;
    NairaLayout layout(s, company);
    layout.run();
}

} // namespace tespr
