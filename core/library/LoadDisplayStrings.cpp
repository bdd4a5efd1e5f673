// The report texts a site may reword, read key by key in their fixed order with their defaults.
#include "core/library/Library.h"

#include "platform/runtime/IniFile.h"
#include "platform/runtime/Paths.h"
#include "platform/runtime/Str.h"
#include "suite/tesdata/Session.h"

namespace tespr {

DisplayStrings& displayStrings(Session& s) { return s.slot<DisplayStrings>(); }

void LoadDisplayStrings(Session& s, std::string_view previewText, std::string_view previewCaption,
                        std::string_view progressLine, std::string_view settingsFile)
{
    std::string name(clipView(settingsFile));
    if (name.empty())
        name = "WIN.INI";
    name = std::string(utf8Left(name, 63));
    IniFile ini(iniFilePath(name, s.currentFolder));

    DisplayStrings& d = displayStrings(s);
    auto read = [&](std::string& into, std::string_view key, std::string_view fallback, std::size_t length = 64) {
        into = std::string(utf8Left(ini.getString("DISPLAY STRINGS 2.0", key, fallback), length));
    };
    read(d.ProgWinTitlePrvw, "ProgWinTitlePrvw", "Generating Report");
    read(d.ProgWinTitlePrnt, "ProgWinTitlePrnt", "Printing Report");
    read(d.ProgWinPctText, "ProgWinPctText", "% Completed");
    read(d.ProgWinRecText, "ProgWinRecText", "Records Read");
    read(d.ProgWinUsrText, "ProgWinUsrText", progressLine);
    read(d.AskPrvwDialogTitle, "AskPrvwDialogTitle", previewCaption);
    read(d.AskPrvwDialogText, "AskPrvwDialogText", previewText);
    read(d.CancelAreYouSureTitle, "CancelAreYouSureTitle", "Question");
    read(d.CancelAreYouSureText, "CancelAreYouSureText", "Are you sure you want to CANCEL this Report?");
    read(d.CancelPrvwPartialTitle, "CancelPrvwPartialTitle", "Question");
    read(d.CancelPrvwPartialText, "CancelPrvwPartialText",
         "Report Cancellation Requested!||Preview Report generated so far?", 128);
    read(d.NothingToPrvwTitle, "NothingToPrvwTitle", "NOTE...");
    read(d.NothingToPrvwText, "NothingToPrvwText", "Nothing to Preview.");
    read(d.NothingToPrntTitle, "NothingToPrntTitle", "NOTE...");
    read(d.NothingToPrntText, "NothingToPrntText", "Nothing to Print.");
    read(d.ButtonYesNoCancel, "ButtonYesNoCancel", "&Yes|&No|&Cancel");
    read(d.ButtonYesNo, "ButtonYesNo", "&Yes|&No");
    read(d.ButtonYesNoIgnore, "ButtonYesNoIgnore", "&Yes|&No|&Ignore");
    read(d.ButtonOk, "ButtonOk", "&Ok");
}

} // namespace tespr
