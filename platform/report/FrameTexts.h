// The texts of the report progress window and of the report questions, as shown unless a site rewords them.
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

} // namespace tespr::report
