// The report's text lines (RXQUEUE) and their export to a text file the user picks.
#include <fstream>

#include "platform/report/Frame.h"
#include "platform/runtime/ClerkPath.h"
#include "platform/runtime/Paths.h"
#include "platform/session/ClerkFiles.h"
#include "platform/session/Session.h"
#include "platform/window/Messages.h"
#include "platform/window/Ui.h"

namespace tespr::report {

ReportState& reportState(Session& s) { return s.slot<ReportState>(); }

bool ReportExport(Session& s)
{
    auto& ui = s.ui();
    auto chosen = chooseFile(s, {.title = "Save to what Filename?", .fileName = "Report.txt",
                                 .filter = "Text|*.TXT|All Files|*.*", .save = true, .keepFolder = true});
    if (!chosen)
        return false;
    const ClerkPath confined = resolveClerkPath(s, *chosen);
    if (!confined)
        return false;
    // Where the name really leads, so the file renamed into place is the one that was allowed.
    auto path = confined.path;
    if (!mayReplaceFile(s, path))
        return false;
    // Written beside the target and renamed, so a failed export never leaves half a file in its place.
    auto part = path;
    part += ".part";
    bool ok = false;
    {
        std::ofstream out(part, std::ios::binary | std::ios::trunc);
        for (const auto& line : reportState(s).RXQUEUE)
            out << line << "\r\n";
        out.close();
        ok = bool(out);
    }
    std::error_code ec;
    if (ok)
        std::filesystem::rename(part, path, ec);
    if (!ok || ec) {
        std::filesystem::remove(part, ec);
        ui.message({.text = "The report could not be exported to|" + path.string(), .caption = "Export",
                    .icon = Icon::Exclamation, .buttons = "&OK"});
        return false;
    }
    noteReportFile(s, path.string(), false);
    return true;
}

} // namespace tespr::report
