// The frame the federal form prints run in (Forms 941, 944, 940, 940-EZ and the health-coverage forms):
// the form drawn by the report engine on blank paper, the progress window over the saved definitions, the
// previewer or the printer as GLO:PRINTPREVIEW says, the PDF under DATAPATH and its e-mail, "VoucherOnly".
// It is a frame on the platform's report frame (platform/report/Frame.h): a form print's file holds only
// its bands and its print step.
//
//   void Print944(Session& s, FederalReturnFigures& f)
//   {
//       Form944Report r(f);                      // the report's own struct: its Report and bands
//       printFederalForm(s, r.report, {.procedure = "Print944", .pdfName = "Form 944.pdf",
//                                      .voucherPdfName = "Form 944-V.pdf"},
//                        [&](FederalFormRun& run) {
//                            if (run.voucherOnly) { run.print("VOUCHER"); return; }
//                            run.print("PAGE1"); ...
//                        });
//   }
//
// The step runs once, after the walk of PRLIMITS (which only moves the progress window), whatever that
// walk met: an empty file or a read error still prints the form; a cancel prints nothing. PDFFILENAME is
// DATAPATH's folder + the form's PDF name when the step runs, EMAILME and the PDF request cleared, so only
// the previewer's buttons make a PDF or send it. GLOBALRESPONSE is 1 when pages went out, 2 otherwise
// (cancelled, nothing printed, or the printer refused): a run that printed nothing never answers success.
// The figures are the caller's value, handed to the band sources by reference; nothing here is shared
// between sessions.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "platform/report/Frame.h"
#include "platform/report/Report.h"

namespace tespr {

class Session;

struct FederalForm {
    std::string procedure;          // "Print941_2020"
    // The form as the clerk knows it ("Form 941"): the previewer's caption and the print job's and the PDF's
    // title; blank: the procedure's name.
    std::string caption{};
    std::string pdfName;            // "Form 941.pdf", under DATAPATH
    std::string voucherPdfName{};   // "Form 941-V.pdf"; blank: the form has no voucher alone
    // The health-coverage prints: the walk is theirs (`walk`, the step run for every record in range
    // instead of once at the end), always previewed, without the PDF, e-mail and export buttons, and
    // "Nothing to Preview." when no page was made.
    bool coverage = false;
    std::optional<report::PrimaryFile> walk{};
};

// One run of a form print; nothing of it outlives the run.
struct FederalFormRun {
    Session& s;
    report::Report& report;
    report::ReportFrame& frame;
    bool voucherOnly = false;       // REPORTFILTER said "VoucherOnly" (the frame has cleared it)
    bool preview = true;            // GLO:PRINTPREVIEW was not 0

    void print(std::string_view band) { frame.print(band); }
};
using FederalFormStep = std::function<void(FederalFormRun&)>;

// Runs the form print; the result says whether pages went out, were cancelled or were none.
report::FrameResult printFederalForm(Session& s, report::Report& report, const FederalForm& form,
                                     const FederalFormStep& step);

// The forms' paper: letter, the form drawn 8 by 10.5 inches from a quarter inch in at the top and left, so
// that nothing lies nearer the edges than a printer prints.
inline constexpr report::Rect kFederalFormArea{250, 250, 8000, 10500};

} // namespace tespr
