// What a site and its users change in every report: the texts of the progress window and of the report
// questions (as shown unless a site rewords them), the user's report font and the site's report colours.
#pragma once

#include <string>

namespace tespr::report {

struct FrameTexts {
    std::string ProgWinTitlePrvw = "Generating Report";
    std::string ProgWinTitlePrnt = "Printing Report";
    std::string ProgWinPctText = "% Completed";
    std::string ProgWinRecText = "Records Read";
    std::string ProgWinUsrText;
    std::string PrinterDlgTitle = "Report Destination";
    std::string AskPrvwDialogTitle;
    std::string AskPrvwDialogText;
    std::string CancelAreYouSureTitle = "Question";
    std::string CancelAreYouSureText = "Are you sure you want to CANCEL this Report?";
    std::string CancelPrvwPartialTitle = "Question";
    std::string CancelPrvwPartialText = "Report Cancellation Requested!||Preview Report generated so far?";
    std::string NoDfltPrtrTitle = "WARNING!";
    std::string NoDfltPrtrText = "No default printer driver was found.";
    std::string NothingToPrvwTitle = "NOTE...";
    std::string NothingToPrvwText = "Nothing to Preview.";
    std::string NothingToPrntTitle = "NOTE...";
    std::string NothingToPrntText = "Nothing to Print.";
    std::string AsciiOutTitle = "Save to what Filename?";
    std::string AsciiOutMasks = "Text|*.TXT|All Files|*.*";
    std::string DynLblErrTitle = "Problem!";
    std::string DynLblErrText1 = "Sorry!||";
    std::string DynLblErrText2 = "||Does not support paper type:";
    std::string ButtonYesNoCancel = "&Yes|&No|&Cancel";
    std::string ButtonYesNo = "&Yes|&No";
    std::string ButtonYes = "&Yes";
    std::string ButtonYesNoIgnore = "&Yes|&No|&Ignore";
    std::string ButtonOk = "&Ok";
};

// The user's report font: a name other than the design font's replaces every control's font name; a size
// other than 0 and the design size replaces the size of every control at the design size.
struct UserReportFont {
    std::string name{};
    int size = 0;
};
// The site's report colours (Windows COLORREF values; shading -1 = no header shading box).
struct ReportColors {
    long title = 0;
    long shading = -1;
    long footer = 0;
};

} // namespace tespr::report
