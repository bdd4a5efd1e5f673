// The report texts a site may reword, read key by key in their fixed order with their defaults.
#include "core/library/ReportTexts.h"

#include "platform/report/Frame.h"
#include "platform/runtime/IniFile.h"
#include "platform/runtime/Paths.h"
#include "platform/runtime/Str.h"
#include "platform/session/Session.h"
#include "platform/window/FileSource.h"
#include "platform/runtime/Strings.h"
#include "suite/tesdata/USERFILE.h"
#include "suite/tesmisc/Tesmisc.h"

namespace tespr {

// Loads a session's report wording from a settings file and gives report frames the callbacks
// through which they fetch texts, page files, font, colours, footer and mail setup. The texts and
// the look live in per-session slots, and the accessors return references into them, so a change
// made through one is seen by later readers of that session. LoadDisplayStrings fills the text
// slot, and the loadTexts callback runs it and returns that same slot. installReportServices has
// to run before frames can reach these callbacks.
DisplayStrings& displayStrings(Session& s) { return s.slot<DisplayStrings>(); }

void LoadDisplayStrings(Session& s, std::string_view previewText, std::string_view previewCaption,
                        std::string_view progressLine, std::string_view settingsFile)
{
    std::string name(clipView(settingsFile));
    // The default goes in before the length cut and the path lookup, so a blank name takes the
    // same route as a given one.
    if (name.empty())
        name = "WIN.INI";
    name = std::string(utf8Left(name, 63));
    IniFile ini(iniFilePath(name, s.currentFolder));

    // A fresh object, not the session's slot, supplies the fallbacks, so a key missing now does
    // not keep the text of an earlier load.
    const DisplayStrings defaults;
    DisplayStrings& d = displayStrings(s);
    // The length limit applies to the fallback as well as to text from the file. It is 64 unless
    // the call names another, as two of the longer messages do with 128 and 255.
    auto read = [&](std::string& into, std::string_view key, std::string_view fallback, std::size_t length = 64) {
        into = std::string(utf8Left(ini.getString("DISPLAY STRINGS 2.0", key, fallback), length));
    };
    read(d.ProgWinTitlePrvw, "ProgWinTitlePrvw", defaults.ProgWinTitlePrvw);
    read(d.ProgWinTitlePrnt, "ProgWinTitlePrnt", defaults.ProgWinTitlePrnt);
    read(d.ProgWinPctText, "ProgWinPctText", defaults.ProgWinPctText);
    read(d.ProgWinRecText, "ProgWinRecText", defaults.ProgWinRecText);
    // The fallback here is the caller's own line, so the file's wording wins over what the report
    // passed in; the two AskPrvw texts work the same way.
    read(d.ProgWinUsrText, "ProgWinUsrText", progressLine);
    read(d.PrinterDlgTitle, "PrinterDlgTitle", defaults.PrinterDlgTitle);
    read(d.AskPrvwDialogTitle, "AskPrvwDialogTitle", previewCaption);
    read(d.AskPrvwDialogText, "AskPrvwDialogText", previewText);
    read(d.CancelAreYouSureTitle, "CancelAreYouSureTitle", defaults.CancelAreYouSureTitle);
    read(d.CancelAreYouSureText, "CancelAreYouSureText", defaults.CancelAreYouSureText);
    read(d.CancelPrvwPartialTitle, "CancelPrvwPartialTitle", defaults.CancelPrvwPartialTitle);
    read(d.CancelPrvwPartialText, "CancelPrvwPartialText", defaults.CancelPrvwPartialText, 128);
    read(d.NoDfltPrtrTitle, "NoDfltPrtrTitle", defaults.NoDfltPrtrTitle);
    read(d.NoDfltPrtrText, "NoDfltPrtrText", defaults.NoDfltPrtrText, 255);
    read(d.NothingToPrvwTitle, "NothingToPrvwTitle", defaults.NothingToPrvwTitle);
    read(d.NothingToPrvwText, "NothingToPrvwText", defaults.NothingToPrvwText);
    read(d.NothingToPrntTitle, "NothingToPrntTitle", defaults.NothingToPrntTitle);
    read(d.NothingToPrntText, "NothingToPrntText", defaults.NothingToPrntText);
    read(d.AsciiOutTitle, "AsciiOutTitle", defaults.AsciiOutTitle);
    read(d.AsciiOutMasks, "AsciiOutMasks", defaults.AsciiOutMasks);
    read(d.DynLblErrTitle, "DynLblErrTitle", defaults.DynLblErrTitle);
    read(d.DynLblErrText1, "DynLblErrText1", defaults.DynLblErrText1);
    read(d.DynLblErrText2, "DynLblErrText2", defaults.DynLblErrText2);
    read(d.ButtonYesNoCancel, "ButtonYesNoCancel", defaults.ButtonYesNoCancel);
    read(d.ButtonYesNo, "ButtonYesNo", defaults.ButtonYesNo);
    read(d.ButtonYes, "ButtonYes", defaults.ButtonYes);
    read(d.ButtonYesNoIgnore, "ButtonYesNoIgnore", defaults.ButtonYesNoIgnore);
    read(d.ButtonOk, "ButtonOk", defaults.ButtonOk);
}

void LoadDisplayStrings(Session& s, const DisplayStringsRequest& request)
{
    // The request lists its fields in the reverse of this parameter order. All four are string
    // views, so the compiler would accept a swapped pair.
    LoadDisplayStrings(s, request.previewText, request.previewCaption, request.progressLine, request.settingsFile);
}

ReportLook& reportLook(Session& s) { return s.slot<ReportLook>(); }

std::optional<report::UserReportFont> userReportFont(Session& s)
{
    // Tested before the USERFILE alias is made, so a session without a database simply has no user
    // font.
    if (!s.database())
        return std::nullopt;
    Alias<USERFILE> USR(s);
    USR.USERID = s.USERID;
    // Any result but None gives no font, a failed read as well as a missing row.
    if (get(USR, USR::KEYUSERID) != err::None)
        return std::nullopt;
    return report::UserReportFont{.name = clip(USR.ReportFontName), .size = int(USR.ReportFontSize)};
}

void installReportServices()
{
    // The callbacks capture nothing and get the session at each call, so one registration serves
    // all sessions.
    report::setFrameServices(
        {.loadTexts = [](Session& s, std::string_view previewText, std::string_view previewCaption,
                         std::string_view progressLine, std::string_view settingsFile) -> DisplayStrings& {
             LoadDisplayStrings(s, previewText, previewCaption, progressLine, settingsFile);
             return displayStrings(s);
         },
         .pageFile = [](Session& s, int page, const std::string& folder) { return MakeTempMetafileName(s.clock(), page, folder); },
         .userFont = userReportFont,
         .colors = [](Session& s) { return reportLook(s).colors; },
         .footerMessage = [](Session& s) { return reportLook(s).footerMessage; },
         .mail = reportMailSetup});
}

} // namespace tespr
