// The run of an OSHA form. A stored definition is found on the audit frame by the id in REPORTFILTER; the
// values the caller holds for it (a locked definition's form is never written) are the ones printed. A
// definition the caller never stored (Form 301 for one history row) runs once on the same frame options.

#include <filesystem>

#include "core/definitions/Definitions.h"
#include "platform/data/Records.h"
#include "platform/report/Walk.h"
#include "platform/runtime/Picture.h"
#include "platform/runtime/Strings.h"
#include "platform/session/Session.h"
#include "reports/osha/OshaLayout.h"
#include "reports/osha/OshaRun.h"
#include "reports/wcaudit/WcAudit.h"

namespace tespr::osha {

namespace {

// The OSHA family's own audit module (per session): only the PDF name it reserved for a run.
struct OshaModule {
    AuditModule audit;
};

} // namespace

report::FrameResult runForm(Session& s, report::Report& r, const std::string& procedure, std::string_view pdfName,
                            const FormWork& work)
{
    // The caller's request belongs to this run alone.
    const OshaPrintRequest request = oshaPrintRequest(s).value_or(OshaPrintRequest{});
    oshaPrintRequest(s).reset();
    auto& module = s.slot<OshaModule>().audit;
    module.reservedPdf = reservePdfName(s, pdfName);
    s.PDFFILENAME = module.reservedPdf;
    auto userDefined = [&](const PRLIMITS& d) {
        return request.definition ? request.userDefined : hasUserDefinedSelections(s, d.LimitID);
    };
    auto histories = [&s] { return static_cast<long long>(records<PREMPHST>(s)); };
    // The previewer, the print job and the PDF carry the form as its PDF is named ("OSHA Form 300").
    const std::string caption = pdfName.empty() ? procedure : std::filesystem::path(pdfName).stem().string();

    if (request.definition && request.definition->LimitID == 0) {
        const PRLIMITS held = *request.definition;
        report::FrameOptions fo{
            .title = caption,
            .askPreview = false,
            .preview = definitionPrinting(s).PRINTPREVIEW != 0,
            .previewTitle = "Calculating Totals",
            .emptyCheck = histories,
            .offerExport = false,
            .exportParameters = false,
            .keepDesignFont = true,
        };
        fo.colors = report::ReportColors{.title = 0, .shading = 0, .footer = 0};
        report::PrimaryFile once{
            .name = "PRLimits",
            .count = [] { return 0ll; },   // no stored definition: the work runs once, on the held one
            .next = [] { return int(err::RecordNotAvailable); },
            .blank = [] {},
        };
        const auto result = report::runReport(s, r, fo, once, [&](report::ReportFrame& f) {
            work(f, OshaLimits(held), false, request);
        });
        releaseUnusedPdf(module);
        return result;
    }

    AuditFrameOptions o{
        .procedure = caption,
        .alwaysPreview = false,
        .detailCount = histories,
        .readabilityBars = false,
        .landscapeOption = false,
        .coloursAndFont = false,
        .exportAndParameters = false,
    };
    const auto result = runAudit(s, r, o, module, [&](AuditRun& run) {
        const PRLIMITS& d =
            request.definition && request.definition->LimitID == run.definition.LimitID ? *request.definition : run.definition;
        if (!equalNoCase(clip(d.Report.view()), kOshaFamily))
            return;
        work(run.frame, OshaLimits(d), userDefined(d), request);
    });
    releaseUnusedPdf(module);
    return result;
}

std::optional<PRLIMITS> pendingDefinition(Session& s)
{
    if (const auto& request = oshaPrintRequest(s); request && request->definition)
        return request->definition;
    if (auto d = readWcDefinition(s, definitionIdOfFilter(s), kOshaFamily))
        return d->row;
    return std::nullopt;
}

report::Control& field(report::Band& b, std::string name, report::Rect r, std::function<std::string()> source,
                       report::Align a)
{
    auto& c = b.text(std::move(name), r, std::move(source), a);
    c.fit = true;
    return c;
}

void captionBox(report::Band& b, report::Rect r, std::string caption)
{
    b.box(r);
    auto& c = b.text("", report::Rect{r.x + 30, r.y + 10, r.width - 60, 120}, std::move(caption));
    c.font.size = 6;
}

void formHeading(report::Band& b, int width, const std::string& form, const std::string& title, bool revision)
{
    using report::Align;
    using report::Rect;
    drawMark(b, Rect{0, 0, 500, 400});
    b.text("", Rect{600, 0, 5000, 260}, "OSHA\u2019s Form " + form).font = report::Font{.family = "Arial", .size = 11, .bold = true};
    b.text("", Rect{600, 260, 7000, 300}, title).font = report::Font{.family = "Arial", .size = 12, .bold = true};
    if (revision)
        b.text("", Rect{600, 560, 2000, 160}, std::string("(Rev. 01/2004)"));
    const char* agency[] = {"U.S. Department of Labor", "Occupational Safety and Health Administration",
                            "Form approved OMB no. 1218-0176"};
    for (int i = 0; i < 3; ++i)
        b.text("", Rect{width - 3800, i * 160, 3800, 160}, std::string(agency[i]), Align::Right);
}

void smallPrint(report::Band& b, report::Rect r, std::string text, double size)
{
    b.multiLine("", r, [t = std::move(text)] { return t; }).font.size = size;
}

report::Control& tick(report::Band& b, std::string name, report::Rect r, std::function<bool()> on)
{
    const int side = std::min({r.width, r.height, 160});
    return b.checkBox(std::move(name), {r.x + (r.width - side) / 2, r.y + (r.height - side) / 2, side, side}, std::move(on));
}

std::string formDate(const Date& d) { return d.dayNumber() == 0 ? std::string() : trim(format(d, "@d1b")); }
std::string formTime(const Time& t) { return t.value() == 0 ? std::string() : trim(format(t, "@t3b")); }

} // namespace tespr::osha
