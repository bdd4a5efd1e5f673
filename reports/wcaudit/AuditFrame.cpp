// The audit report frame: the definition REPORTFILTER names is found by walking PRLIMITS on the platform's
// report frame; the departures of a report (preview decision, progress divisor, readability bars,
// landscape, colours and font, export) come in as options. What one run keeps lives in its AuditRun.

#include <charconv>
#include <string_view>

#include "core/definitions/Definitions.h"
#include "platform/data/Records.h"
#include "platform/report/ReadabilityBars.h"
#include "platform/report/Walk.h"
#include "platform/runtime/Clock.h"
#include "platform/runtime/NameReservation.h"
#include "platform/runtime/Picture.h"
#include "platform/runtime/Strings.h"
#include "platform/session/Session.h"
#include "reports/wcaudit/WcAudit.h"
#include "suite/tesdata/PRDETAIL.h"
#include "suite/tesdata/SYSTEMS.h"

namespace tespr {

AuditModule& wcAuditModule(Session& s) { return s.slot<AuditModule>(); }

std::string auditAmount(const Decimal& v)
{
    // Every cell of every export line passes here: an amount of up to twelve digits before the point is
    // written straight from its cents, as "@n-19.2" shows it trimmed; a longer one goes through the picture.
    constexpr Decimal::Mantissa kLargest = 100000000000000;   // 10^12 in cents
    const Decimal cents = v.rescale(2);
    const Decimal::Mantissa m = cents.mantissa();
    if (m == 0)
        return "0.00";   // most cells of a wide row
    if (m >= kLargest || m <= -kLargest)
        return trim(format(v, "@n-19.2"));
    char digits[24];
    const auto [end, ec] = std::to_chars(digits, digits + sizeof digits, static_cast<long long>(m < 0 ? -m : m));
    std::string_view all(digits, std::size_t(end - digits));
    std::string padded;
    if (all.size() < 3) {
        padded.assign(3 - all.size(), '0').append(all);
        all = padded;
    }
    const std::size_t whole = all.size() - 2;
    std::string out;
    out.reserve(all.size() + whole / 3 + 2);
    if (m < 0)
        out.push_back('-');
    for (std::size_t k = 0; k < whole; ++k) {
        if (k > 0 && (whole - k) % 3 == 0)
            out.push_back(',');
        out.push_back(all[k]);
    }
    return out.append(1, '.').append(all.substr(whole));
}

void AuditRun::print(report::Band& band)
{
    if (options_.readabilityBars) {
        band.background = std::nullopt;
        // Every band passes here: the definition is asked, never copied.
        if (WcLimits::readabilityBarsOf(definition))
            report::readabilityBar(band, ReadabilityBarCounter, definition.BarColor);
    }
    frame.print(band);
}

void AuditRun::print(report::Band& band, const std::vector<std::string>& cells)
{
    print(band);
    frame.exportLine(cells);
}

void AuditRun::generating(long long groups) { frame.expect(groups); }

report::FrameResult runAudit(Session& s, report::Report& r, const AuditFrameOptions& o, AuditModule& module,
                             const AuditWork& work)
{
    // The footer shows the dispatcher's first twelve lines; they are copied into this run's report state.
    auto& limits = report::reportState(s).LIMIT;
    for (std::size_t i = 0; i < limits.size(); ++i)
        limits[i] = o.exportAndParameters ? module.LimitLines[i] : std::string();
    module.lastTotals.clear();
    const std::uint32_t wanted = definitionIdOfFilter(s);
    // The previewer, the print job and the PDF carry the report's title as its header prints it.
    std::string caption = o.procedure;
    for (report::Band* band : r.bands())
        if (const report::Control* c = band->control("?REPORTTITLE"))
            if (std::string t = clip(c->currentText()); !t.empty())
                caption = t;
    report::FrameOptions fo{
        .title = caption,
        .askPreview = false,
        .preview = o.alwaysPreview || definitionPrinting(s).PRINTPREVIEW != 0,
        .previewTitle = "Calculating Totals",
        .emptyCheck = o.detailCount,
        .offerExport = o.exportAndParameters,
        .exportParameters = o.exportAndParameters,
        .keepDesignFont = !o.coloursAndFont,
    };
    if (!o.coloursAndFont)
        fo.colors = report::ReportColors{.title = 0, .shading = 0, .footer = 0};
    auto& PRLIM = s.buffer<PRLIMITS>();
    std::map<std::string, Decimal> totals;
    const auto result = report::runReport(
        s, r, fo,
        report::primaryFile<PRLIMITS>(s, PRLIM::KEYLIMITID, [&PRLIM, wanted] { return PRLIM.LimitID == wanted && wanted != 0 ? 0 : 2; }),
        [&](report::ReportFrame& f) {
            AuditRun run(s, o, module, f, PRLIM);
            if (o.landscapeOption && WcLimits(run.definition).landscape())
                report::turnToLandscape(r);
            if (o.detailCount)
                f.expect(o.detailCount());
            work(run);
            totals = std::move(run.totals);
        });
    module.lastTotals = std::move(totals);
    return result;
}

void walkLinesByDate(AuditRun& run, const WcLimits& d, const std::function<void(const PRDETAIL&)>& each)
{
    Alias<PRDETAIL> line(run.s);
    clear(line);
    if (d.datesSelected()) {
        line.Date_ = d.row.DATEFROM;
        setAt(line, PRDET::KEYDATEJOB);
    } else {
        set(line, PRDET::KEYDATEJOB);
    }
    while (next(line) == err::None) {
        run.record();
        if (run.cancelled())
            return;
        if (d.datesSelected() && line.Date_.dayNumber() > d.row.DATETO.dayNumber())
            return;
        each(line);
    }
}

AuditTitles auditTitles(Session& s, std::string title)
{
    AuditTitles t;
    Alias<SYSTEMS> sys(s);
    setStored(On<SYSTEMS>(sys));
    t.company = next(sys) == err::None ? cutTo(clip(sys.COMPANYNAME.view()), 40) : std::string();
    t.title = std::move(title);
    t.runDate = s.clock().today();
    t.runTime = s.clock().clock();
    return t;
}

report::Band& addAuditHeader(report::Report& r, const AuditTitles& t, int captionHeight, int width)
{
    using report::Align;
    using report::Rect;
    auto& header = r.addBand("HEADER", report::BandKind::PageHeader, kAuditCaptionTop + captionHeight + 40);
    header.box(Rect{0, kAuditCaptionTop - 20, width, captionHeight + 30}, std::nullopt, false).name = "?HEADERSHADING";
    header.text("?COMPANYNAME", Rect{0, 20, width - 1600, 250}, [&t] { return t.company; }).font.size = 12;
    header.text("?REPORTTITLE", Rect{0, 270, width - 1600, 250}, [&t] { return t.title; }).font.size = 12;
    header.text("?REPORTSUBTITLE", Rect{0, 520 - kAuditLine / 2, width - 1600, kAuditLine}, [&t] { return t.subtitle; });
    header.text("?REPORTRUNDATE", Rect{width - 1500, 20, 1500, kAuditLine}, t.runDate, "@d1", Align::Right);
    header.text("?REPORTRUNTIME", Rect{width - 1500, 20 + kAuditLine, 1500, kAuditLine}, t.runTime, "@t3", Align::Right);
    header.line(0, kAuditCaptionTop + captionHeight + 20, width, kAuditCaptionTop + captionHeight + 20);
    return header;
}

report::Band& addAuditFooter(Session& s, report::Report& r, int width)
{
    using report::Align;
    using report::Rect;
    auto& footer = r.addBand("FOOTER", report::BandKind::PageFooter, 6 * kAuditLine + 40);
    footer.line(0, 20, width, 20);
    footer.text("?PAGEPROMPT", Rect{width - 1100, 40, 450, kAuditLine}, std::string("Page:"), Align::Right);
    footer.pageNumberText("?REPORTPAGENO", Rect{width - 600, 40, 600, kAuditLine}, [](int page) { return format(page, "@n4"); });
    const int column = width / 3;
    for (int i = 0; i < 12; ++i)
        footer.text("?LIMIT" + std::to_string(i + 1),
                    Rect{(i / 4) * column, 40 + kAuditLine + (i % 4) * kAuditLine, column - 40, kAuditLine},
                    [&s, i] { return report::reportState(s).LIMIT[std::size_t(i)]; })
            .fit = true;
    footer.text("?REPORTFOOTERMESSAGE", Rect{0, 40 + 5 * kAuditLine, width, kAuditLine}, std::string(), Align::Center);
    return footer;
}

void releaseUnusedPdf(AuditModule& module)
{
    if (module.reservedPdf.empty())
        return;
    releaseFileName(module.reservedPdf);
    module.reservedPdf.clear();
}

std::string reservePdfName(Session& s, std::string_view base)
{
    // When no name can be taken (the folder is not writable) the clerk is asked for one when a PDF is made.
    return reserveFileName(report::pdfFolder(s), base).string();
}

} // namespace tespr
