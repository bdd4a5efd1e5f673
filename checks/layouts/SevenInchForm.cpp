// The sheet, elements, faces, settings and run the seven-inch check forms share.
#include "checks/layouts/SevenInchForm.h"

#include <stdexcept>

#include "checks/paychecks/Paychecks.h"
#include "platform/report/Frame.h"
#include "platform/runtime/Picture.h"
#include "platform/runtime/Strings.h"
#include "suite/tesdata/PRCPRINT.h"
#include "suite/tesdata/PREMP.h"
#include "suite/tesdata/SYSTEMS.h"
#include "suite/tesmisc/Tesmisc.h"

namespace tespr {

using report::Align;
using report::Band;
using report::Font;

namespace {

const Font kSevenStubFont{"Arial Narrow", 10};
const Font kSevenFaceFont{"Arial Narrow", 12};

// The width a picture takes in a font: its characters at the width of a digit.
int sevenExtent(const Font& f, std::string_view picture)
{
    return pictureWidth(picture) * report::textWidth(f, "0");
}

bool isBand(std::string_view s, std::string_view p) { return s.substr(0, p.size()) == p; }

} // namespace

SevenInchForm::SevenInchForm(Session& s, std::string name)
    : s_(s), m_(checkModule(s)), name_(std::move(name)), r_(report::Paper{8500, 7000}, report::Rect{0, 0, 8500, 7000})
{
    r_.defaultFont = kSevenStubFont;
}

Band& SevenInchForm::stub(std::string name, int height)
{
    r_.defaultFont = kSevenStubFont;
    return r_.addBand(std::move(name), report::BandKind::Detail, height);
}

Band& SevenInchForm::face(std::string name, int height)
{
    r_.defaultFont = kSevenFaceFont;
    return r_.addBand(std::move(name), report::BandKind::Detail, height);
}

std::function<std::string()> SevenInchForm::source(std::string_view name, const std::string& picture) const
{
    auto found = findField(s_, name);
    if (!found)
        throw std::logic_error("no field " + std::string(name));
    const FieldDescriptor f = *found;
    switch (pictureKind(picture)) {
    case 's':
        return [f, picture] { return clip(format(f.text(), picture)); };
    case 'p':
        return [f, picture] { return trim(format(static_cast<long long>(f.integer()), picture)); };
    case 'd':
        return [f, picture] { return trim(format(Date(int(f.integer())), picture)); };
    default:
        // The picture's padding goes: the control's width and alignment place the figure.
        return [f, picture] { return trim(format(f.decimal(), picture)); };
    }
}

report::Control& SevenInchForm::field(Band& b, std::string_view name, std::string picture, Spot at, Align a)
{
    auto src = source(name, picture);
    return value(b, "?" + std::string(name), std::move(src), picture, at, a);
}

report::Control& SevenInchForm::value(Band& b, std::string name, std::function<std::string()> src, std::string_view picture,
                              Spot at, Align a)
{
    (void)pictureWidth(picture);
    report::Control& c = b.text(std::move(name), {at.x, at.y, 0, 0}, std::move(src), a);
    c.rect.width = at.width ? at.width : sevenExtent(c.font, picture);
    c.rect.height = at.height ? at.height : report::lineHeight(c.font);
    return c;
}

report::Control& SevenInchForm::caption(Band& b, std::string text, Spot at, Align a)
{
    report::Control& c = b.text("", {at.x, at.y, 0, 0}, std::move(text), a);
    c.rect.width = at.width ? at.width : report::textWidth(c.font, c.text);
    c.rect.height = at.height ? at.height : report::lineHeight(c.font);
    return c;
}

void SevenInchForm::rule(Band& b, int x, int y, int length) { b.line(x, y, x + length, y); }

void SevenInchForm::repicture(Band& b, std::string_view name, std::string picture)
{
    for (report::Control& c : b.controls())
        if (c.name.size() == name.size() + 1 && c.name.substr(1) == name)
            c.source = source(name, picture);
}

void SevenInchForm::show(Band& b, std::string_view control, bool on)
{
    for (report::Control& c : b.controls())
        if (c.name == control)
            c.hidden = !on;
}

void SevenInchForm::faces(const FaceTable& t)
{
    auto payee = [&](Band& b, const FacePlaces& p) {
        const char* names[4] = {"PRCP:FullName", "PRCP:Address1", "PRCP:Address2", "PRCP:Address3"};
        for (int i = 0; i < 4; ++i)
            field(b, names[i], i == 0 ? t.payeePicture : "@s40", {p.payeeX[i], p.payeeY[i], i == 2 ? 3802 : 3750, 260});
    };
    auto common = [&](Band& b, const FacePlaces& p) {
        field(b, "PRCP:CheckNumber", "@s15", p.number, Align::Right);
        field(b, "PRCP:CheckDate", "@d02", p.date, p.dateAlign);
        field(b, "PRCP:NetPayWTD", "@n$-17.2", p.amount, Align::Right);
        payee(b, p);
    };
    const std::string suffix = t.suffix;

    Band& check = face("CHECK" + suffix, t.height);
    common(check, t.check);
    Spot words = t.check.words;
    if (!words.width)
        words.width = 7396, words.height = 260;
    field(check, "PRCP:NetAmountInWords", "@s120", words).fit = true;

    Band& voids = face("VOIDCHECK" + suffix, t.height);
    common(voids, t.voids);
    caption(voids, "VOID**VOID**VOID**VOID**", {t.voids.words.x, t.voids.words.y}).font =
        Font{"Arial Narrow", 36};

    Band& voucher = face("DDEPCHECK" + suffix, t.height);
    value(voucher, "?CONAME", [this] { return clip(format(m_.CONAME, "@s50")); }, "@s50",
          {t.coName.x, t.coName.y, 3844, 240}, Align::Center)
        .font = Font{"Arial Narrow", 12, true};
    const std::string* lines[4] = {&m_.COLINE1, &m_.COLINE2, &m_.COLINE3, &m_.COLINE4};
    for (int i = 0; i < 4; ++i)
        value(voucher, "?COLINE" + std::to_string(i + 1), [line = lines[i]] { return clip(format(*line, "@s60")); },
              "@s60", {t.coLineX, t.coLineY[i], 3333, 167}, Align::Center)
            .font = Font{"Arial Narrow", 8};
    common(voucher, t.voucher);
    caption(voucher, "Non-Negotiable Direct Deposit Voucher For:", {t.voucher.words.x, t.voucher.words.y});
    caption(voucher, "**** Non-Negotiable ****", t.nonNegotiable);
}

void SevenInchForm::run(std::function<void()> setUp, std::function<void(report::ReportFrame&)> page, bool zoomToolbar)
{
    auto common = [this, setUp] {
        Alias<SYSTEMS> sys(s_);
        setStored(On<SYSTEMS>(sys));
        if (next(sys) != err::None)
            clear(sys);
        settings_ = {.printCheckNumber = sys.PRPRINTCHECKNUMBER != 0, .currency = sys.CurrencyFormat != 0,
                     .ssnOnCheck = sys.SSONCHECK != 0, .trackPremium = sys.TRACKPREMIUM != 0,
                     .payrollType = int(sys.PAYROLLTYPE)};
        // A voucher keeps its number; so does every stub.
        if (!settings_.printCheckNumber)
            for (Band* b : r_.bands())
                if (isBand(b->name(), "CHECK") || isBand(b->name(), "VOIDCHECK"))
                    show(*b, "?PRCP:CheckNumber", false);
        if (settings_.currency) {
            const std::string picture = currencyPicture("n$17.2");
            for (Band* b : r_.bands())
                if (isBand(b->name(), "CHECK") || isBand(b->name(), "VOIDCHECK") ||
                    isBand(b->name(), "DDEPCHECK"))
                    repicture(*b, "PRCP:NetPayWTD", picture);
        }
        if (setUp)
            setUp();
    };
    runCheckLayout(s_, {.name = name_, .report = r_, .beforeBuild = common, .page = std::move(page),
                        .logPdf = false, .zoomToolbar = zoomToolbar});
}

std::string SevenInchForm::faceFor(std::string_view suffix)
{
    auto& PRCP = s_.buffer<PRCPRINT>();
    // The stubs print from the payee in the session's buffer; one who cannot be read is a cleared buffer.
    if (s_.DECIMALVARIABLE.isZero()) {
        auto& payee = s_.buffer<PREMP>();
        payee.EmployeeID = PRCP.EmployeeID;
        if (get(s_, PRE::KEYEMPLOYEEID) != err::None)
            emptyPayee(PRCP.EmployeeID);
    }
    return checkFaceOf(s_, PRCP.EmployeeID, PRCP.NetPayWTD.value()) + std::string(suffix);
}

void SevenInchForm::emptyPayee(int employeeId)
{
    auto& payee = s_.buffer<PREMP>();
    payee = PREMP{};
    payee.EmployeeID = std::uint16_t(employeeId);
}

} // namespace tespr
