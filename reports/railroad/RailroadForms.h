// The railroad form prints: the frame they run in (the progress window over the saved definitions, the form
// printed once at the end of that walk, the previewer or the printer, the PDF and its e-mail) and Form
// CT-1 with page 2 or Form 945-A, printed from the CT-1 setup's figures handed over as a value.
// Internal to reports/railroad.
#pragma once

#include <functional>
#include <optional>
#include <string>

#include "platform/report/Frame.h"
#include "platform/report/Report.h"
#include "reports/railroad/CT1Figures.h"
#include "suite/tesdata/SYSTEMS.h"

namespace tespr {

class Session;
struct PRLIMITS;

// A form of the frame: its job name and the PDF name it gives PDFFILENAME under DATAPATH at the end of
// the walk (the e-mail and PDF requests cleared there too, so only the previewer's buttons make one).
struct RailroadForm {
    std::string procedure;   // "PrintCT1"
    std::string pdfName;     // "Form CT-1.pdf"
    // The form's own text of the previewer's "Nothing to Print..." note, instead of the frame's.
    std::optional<std::string> emptyPreviewNote{};
    // The form as the clerk knows it, the previewer's caption and the print job's title; blank: the PDF's
    // name without its extension.
    std::string caption{};
};

// Runs one form print: the walk of PRLIMITS behind the progress window, then `print` once unless the walk
// was cancelled. GLOBALRESPONSE is 1 when pages went out and 2 otherwise (cancelled, nothing printed);
// GLO:PREVIEWZOOM is taken for this run and left as it was.
report::FrameResult printRailroadForm(Session& s, report::Report& report, const RailroadForm& form,
                                      const std::function<void(report::ReportFrame&)>& print);
// A Board form: the same walk, the form's work done on the one definition whose id REPORTFILTER holds,
// as the walk reaches it; PDFFILENAME is the form's own name under DATAPATH from the start, the e-mail and
// PDF requests as the caller left them. No such definition: nothing printed, and the frame says so.
report::FrameResult printRailroadBoardForm(Session& s, report::Report& report, const RailroadForm& form,
                                           const std::function<void(report::ReportFrame&, const PRLIMITS&)>& work);

// The company's record, whose name and address the Board's forms print; none when the company has none.
std::optional<SYSTEMS> companyOnFile(Session& s);

// The report area of the railroad forms: 7.5 by 10 inches, 0.75 inch from the left, 0.5 from the top.
inline constexpr report::Rect kRailroadFormArea{750, 500, 7500, 10000};

// Form CT-1 page 1; page 2, the monthly record of liability; Form 945-A January to June and July to
// December. Each copies what it prints from the figures before it prints.
report::FrameResult PrintCT1(Session& s, const CT1Figures& f);
report::FrameResult PrintCT1_2(Session& s, const CT1Figures& f);
report::FrameResult Print945A1(Session& s, const CT1Figures& f);
report::FrameResult Print945A2(Session& s, const CT1Figures& f);

// What the setup's Print runs: Form CT-1, then page 2 for a monthly depositor, else both halves of 945-A.
void printCT1Return(Session& s, const CT1Figures& f);

// Form DC-1 of the definition whose id REPORTFILTER holds, with its detail listing (PRINTFORMDC1@F).
void PrintFormDC1(Session& s);
// Form BA-3 of the definition whose id REPORTFILTER holds (PRINTFORMBA3@F).
void PrintFormBA3(Session& s);
// Form BA-11 of the definition whose id REPORTFILTER holds (PRINTFORMBA11@F).
void PrintFormBA11(Session& s);
// Form BA-6a of the definition whose id REPORTFILTER holds (PRINTFORMBA6A@F).
void PrintFormBA6a(Session& s);
// Form G-440 of the definition whose id REPORTFILTER holds, with the marks the dispatch set (PRINTFORMG440@F).
void PrintFormG440(Session& s);

} // namespace tespr
