// The federal form print frame: the walk of the saved definitions behind the progress window, the form's
// print step once at its end, and the report frame's preview, print, PDF and e-mail.
#include "reports/federal_returns/FederalFormFrame.h"

#include <filesystem>

#include "core/definitions/Definitions.h"
#include "platform/window/Messages.h"
#include "platform/data/Errors.h"
#include "platform/data/Records.h"
#include "platform/runtime/Strings.h"
#include "platform/session/Session.h"
#include "suite/tesdata/PRLIMITS.h"
#include "suite/tesdata/SYSTEMS.h"

namespace tespr {

report::FrameResult printFederalForm(Session& s, report::Report& report, const FederalForm& form,
                                     const FederalFormStep& step)
{
    auto& printing = definitionPrinting(s);
    const bool preview = form.coverage || printing.PRINTPREVIEW != 0;
    // The voucher alone is a request for this run only.
    const bool voucherOnly = !form.voucherPdfName.empty() && clip(s.REPORTFILTER) == "VoucherOnly";
    if (voucherOnly)
        s.REPORTFILTER.clear();

    // The walk is the definitions' own; the definition current in the session's buffer stays current.
    Alias<PRLIMITS> definitions(s);
    bool started = false;
    report::PrimaryFile walk = form.walk ? *form.walk
                                         : report::PrimaryFile{
                                               .name = "PRLimits",
                                               .count = [&s] { return static_cast<long long>(records<PRLIMITS>(s)); },
                                               .next = [&] {
                                                   if (!started) {
                                                       started = true;
                                                       set(definitions, PRLIM::KEYLIMITID);
                                                   }
                                                   return next(definitions);
                                               },
                                           };

    report::FrameOptions options{
        .title = form.caption.empty() ? form.procedure : form.caption,
        .askPreview = false,
        .preview = preview,
        .records = walk.count ? walk.count() : 0,
        .emptyCheck = [&s] { return static_cast<long long>(records<SYSTEMS>(s)); },
        .keepDesignFont = true,
        .designFont = "Arial",
    };
    options.offerExport = false;   // the forms collect no text lines
    if (form.coverage) {
        options.offerPdf = options.offerEmail = false;
        options.emptyCheck = {};
        options.emptyNote = std::string("Nothing to Preview.");
    }
    report::ReportFrame frame(s, report, std::move(options));
    FederalFormRun run{s, report, frame, voucherOnly, preview};

    auto printStep = [&] {
        if (!form.coverage) {
            s.PDFFILENAME = (std::filesystem::path(clip(s.DATAPATH)) /
                             (voucherOnly ? form.voucherPdfName : form.pdfName)).string();
            s.EMAILME = 0;
            report::reportState(s).PdfRequested = false;
        }
        step(run);
    };

    bool cancelled = false;
    for (;;) {
        if (frame.cancelled()) {
            cancelled = true;
            break;
        }
        const int rc = walk.next();
        if (rc != err::None) {
            // A read error ends the walk as its end does: the form is still printed.
            if (rc != err::RecordNotAvailable)
                message(s, "Error: (" + errorText(s) + ") attempting to access a record from the " + walk.name +
                               " file.  Returning to previous window.",
                        "Record Retrieval Error", Icon::Exclamation);
            break;
        }
        frame.record();
        const int status = walk.test ? walk.test() : 0;
        if (status == 1)
            break;
        if (status == 0 && form.coverage)
            printStep();
    }
    // The form prints once whatever the walk held; a cancel prints nothing.
    if (!cancelled && !form.coverage)
        printStep();
    return frame.finish();
}

} // namespace tespr
