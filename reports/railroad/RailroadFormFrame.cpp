// The railroad form frame: the walk of the saved definitions behind the progress window, the form printed
// once at its end, and the report frame's preview, print, PDF and e-mail.
#include <filesystem>

#include "core/definitions/Definitions.h"
#include "platform/data/Errors.h"
#include "platform/data/Records.h"
#include "platform/runtime/Strings.h"
#include "platform/session/Session.h"
#include "platform/window/Messages.h"
#include "reports/railroad/RailroadForms.h"
#include "suite/tesdata/PRLIMITS.h"
#include "suite/tesdata/SYSTEMS.h"

namespace tespr {

namespace {

// The walk of the saved definitions behind the progress window; `row` sees each definition read.
report::FrameResult walkDefinitions(Session& s, report::Report& report, const RailroadForm& form,
                                    const std::function<void(report::ReportFrame&, const PRLIMITS&)>& row,
                                    const std::function<void(report::ReportFrame&)>& atEnd)
{
    // The previewer's zoom of a stored 2 is 100 for this run; the clerk's setting stays as it is.
    const auto zoom = s.PREVIEWZOOM;
    const PreviewOpening opening = report::reportPreviewOpening(s);
    s.PREVIEWZOOM = zoom;

    Alias<PRLIMITS> definitions(s);
    set(definitions, PRLIM::KEYLIMITID);
    report::FrameOptions options{
        .title = form.caption.empty() ? std::filesystem::path(form.pdfName).stem().string() : form.caption,
        .askPreview = false,
        .preview = definitionPrinting(s).PRINTPREVIEW != 0,
        .records = static_cast<long long>(records<PRLIMITS>(s)),
        .emptyCheck = [&s] { return static_cast<long long>(records<SYSTEMS>(s)); },
        .keepDesignFont = true,
        .designFont = "Arial",
    };
    options.offerExport = false;   // the forms write no text export
    options.opening = opening;
    if (form.emptyPreviewNote && options.preview)
        options.emptyNote = form.emptyPreviewNote;
    report::ReportFrame frame(s, report, std::move(options));

    bool cancelled = false;
    for (;;) {
        if (frame.cancelled()) {
            cancelled = true;
            break;
        }
        const int rc = next(definitions);
        if (rc != err::None) {
            // A read error ends the walk as its end does.
            if (rc != err::RecordNotAvailable)
                message(s, "Error: (" + errorText(s) + ") attempting to access a record from the PRLimits file.  "
                               "Returning to previous window.",
                        "Record Retrieval Error", Icon::Exclamation);
            break;
        }
        frame.record();
        if (row)
            row(frame, definitions);
    }
    if (!cancelled && atEnd)
        atEnd(frame);
    return frame.finish();
}

} // namespace

report::FrameResult printRailroadForm(Session& s, report::Report& report, const RailroadForm& form,
                                      const std::function<void(report::ReportFrame&)>& print)
{
    return walkDefinitions(s, report, form, {}, [&](report::ReportFrame& frame) {
        s.PDFFILENAME = (std::filesystem::path(clip(s.DATAPATH)) / form.pdfName).string();
        s.EMAILME = 0;
        report::reportState(s).PdfRequested = false;
        print(frame);
    });
}

report::FrameResult printRailroadBoardForm(Session& s, report::Report& report, const RailroadForm& form,
                                           const std::function<void(report::ReportFrame&, const PRLIMITS&)>& work)
{
    // Each Board form's PDF carries its own name, never the one an earlier print left.
    s.PDFFILENAME = (std::filesystem::path(clip(s.DATAPATH)) / form.pdfName).string();
    const std::string wanted = clip(s.REPORTFILTER);
    return walkDefinitions(
        s, report, form,
        [&](report::ReportFrame& frame, const PRLIMITS& d) {
            if (std::to_string(d.LimitID) == wanted)
                work(frame, d);
        },
        {});
}

std::optional<SYSTEMS> companyOnFile(Session& s)
{
    Alias<SYSTEMS> sys(s);
    setStored(On<SYSTEMS>(sys));
    if (next(sys) != err::None)
        return std::nullopt;
    return static_cast<SYSTEMS&>(sys);
}

} // namespace tespr
