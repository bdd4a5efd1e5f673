// What the library hands to every report frame: the texts of the progress window and of the report
// questions, and a fresh page file for each page.
#pragma once

#include <optional>

#include <string>
#include <string_view>

#include "platform/report/FrameTexts.h"

namespace tespr {

class Clock;
class Session;

// The texts of the report progress window and of the report questions, read from a settings section so
// that a site can reword them. Kept per session, so two reports on two threads never mix their texts.
using DisplayStrings = report::FrameTexts;

// Fills the session's display strings from section "DISPLAY STRINGS 2.0" of the settings file (a blank
// name means "WIN.INI"), with the defaults for missing keys.
void LoadDisplayStrings(Session& s, std::string_view previewText, std::string_view previewCaption,
                        std::string_view progressLine, std::string_view settingsFile);
// The same with the four texts named, for callers that list them in another order.
struct DisplayStringsRequest {
    std::string_view settingsFile;
    std::string_view progressLine;
    std::string_view previewCaption;
    std::string_view previewText;
};
void LoadDisplayStrings(Session& s, const DisplayStringsRequest& request);
DisplayStrings& displayStrings(Session& s);

// A new, empty page file for the report engine: the private temporary folder, the last four digits of
// the clock value, the page number in four digits, ".wmf". Created exclusively; a taken name gets a
// suffix rather than being truncated, so two reports at once never share a page file.
std::string MakeTempMetafileName(const Clock& clock, int page);
// The same in the given folder (a report run's own).
std::string MakeTempMetafileName(const Clock& clock, int page, const std::string& folder);

// The site's report colours (REPORTTITLECOLOR, REPORTSHADINGCOLOR, REPORTFOOTERCOLOR) and footer message
// (REPORTFOOTERMESSAGE), set by the host for the session; unset, reports keep their design colours and
// print no message.
struct ReportLook {
    std::optional<report::ReportColors> colors;
    std::string footerMessage;
};
ReportLook& reportLook(Session& s);

// The report font of the session user's USERFILE row, none when the user has no row.
std::optional<report::UserReportFont> userReportFont(Session& s);

// Hands the above to every report frame; the library's load calls it.
void installReportServices();

} // namespace tespr
