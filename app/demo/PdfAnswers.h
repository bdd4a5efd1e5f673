// The demo clerk's answers when a report's preview is closed with "Generate PDF File".
#pragma once

#include <string>

#include "platform/window/ScriptUi.h"

namespace tespr {

// The file named `pdf`, the generator's status window let run (a tick per page, then its finishing tick)
// and No to viewing the PDF.
inline void answerPdfFromPreview(ScriptUi& ui, const std::string& pdf, int pages)
{
    ui.answerPreview(false, PreviewToolbar{.pdf = true});
    auto& status = ui.on("GeneratePDF");
    for (int tick = 0; tick <= pages; ++tick)
        status.idle();
    ui.answerFile(pdf);
    ui.expectMessage("View PDF?", "Do you wish to view the PDF file when it is created?", 2);
}

} // namespace tespr
