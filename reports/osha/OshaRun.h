// What the three OSHA form procedures share: the run of a form on the audit report frame for the
// definition REPORTFILTER names (or for the definition a caller holds and never stored), and the placing
// of fields in the form's boxes.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "platform/report/Frame.h"
#include "platform/report/Report.h"
#include "reports/osha/Osha.h"

namespace tespr::osha {

using FormWork = std::function<void(report::ReportFrame&, const OshaLimits&, bool userDefined,
                                    const OshaPrintRequest& request)>;

// Runs one form: PDFFILENAME is a name of this run's own in the clerk's PDF folder; the preview follows
// GLO:PRINTPREVIEW; no readability bars, landscape turn, site colours, user font, export or parameter lines.
report::FrameResult runForm(Session& s, report::Report& r, const std::string& procedure, std::string_view pdfName,
                            const FormWork& work);

// The definition the next run prints: the one the caller hands over, else the stored "OSHA" row whose id
// REPORTFILTER holds (its paper decides the layout before the run starts).
std::optional<PRLIMITS> pendingDefinition(Session& s);

// A field's text fitted into its box.
report::Control& field(report::Band& b, std::string name, report::Rect r, std::function<std::string()> source,
                       report::Align a = report::Align::Left);
// A caption in small print at the top-left of a box, the box drawn round it.
void captionBox(report::Band& b, report::Rect r, std::string caption);
// The form's heading: the agency's mark, "OSHA's Form <form>" over its title, and the agency's lines at the
// right of a page `width` wide; the log and the summary name their revision below the title.
void formHeading(report::Band& b, int width, const std::string& form, const std::string& title, bool revision);
// A block of the form's fixed small print.
void smallPrint(report::Band& b, report::Rect r, std::string text, double size);
// A check box of the form, drawn centred in `r`.
report::Control& tick(report::Band& b, std::string name, report::Rect r, std::function<bool()> on);

// A date as month/day/two-digit year, blank when empty; a time as hours and minutes with AM or PM.
std::string formDate(const Date& d);
std::string formTime(const Time& t);

} // namespace tespr::osha
