// The report frame's PDF files, made by the generator as every report makes them.
#include "core/pdfreport/PdfReport.h"

#include <new>
#include <system_error>

#include "platform/report/Frame.h"
#include "platform/report/Report.h"
#include "platform/runtime/Paths.h"
#include "platform/session/Session.h"
#include "platform/window/Messages.h"

namespace tespr {

void installPdfReports(Session& s)
{
    report::reportState(s).pdfWriter = [](Session& s, const report::Report& r, const std::vector<std::string>& pages,
                                          const report::PdfRequest& want) -> std::optional<std::string> {
        PdfReportGenerator g;
        g.Construct();
        g.currentFolder = s.currentFolder;
        g.Init(&r, want.folder, want.fileName);
        // The report's own sheet, in thousandths of an inch; the generator turns it for landscape.
        const report::Paper paper = r.paper();
        if (r.landscape())
            g.SetPaper(256, UnitsThousandths, 1, paper.width, paper.height);
        else
            g.SetPaper(256, UnitsThousandths, 0, paper.height, paper.width);
        g.SetAuthor();
        g.SetTitle(want.title);
        g.SetSubject();
        g.SetKeywords();
        if (const auto& d = want.settings) {
            g.SetCompression(d->compress, d->text, d->ascii, 65535, d->jpegQuality, 65535, 65535);
            g.SetCreator(d->creator);
            g.SetEnableLinks(d->enableLinks);
            g.SetVersion(d->version);
            g.SetViewer(d->viewerPreferences);
        } else {
            g.SetCreator();
        }
        g.SetRunAfter(want.view);
        // A typed name over a filed document the clerk has no right to is refused before a page is written.
        if (!mayReplaceFile(s, g.FILENAME)) {
            report::reportState(s).PdfFailureFile = g.FILENAME;
            g.SetDefaults();
            g.Destruct();
            return std::nullopt;
        }
        bool made = false;
        try {
            made = g.Generate(s, pages, true, 0, 0) == 1;
        } catch (const std::bad_alloc&) {
            // A session's memory limit stops the PDF as surely as a full disk: it is told, not a crash.
            g.failure = "there was not enough memory to make it";
        } catch (const std::system_error& e) {
            g.failure = e.code().message();
        }
        const std::string file = g.FILENAME;
        report::reportState(s).PdfFailure = made ? std::string() : g.failure;
        report::reportState(s).PdfFailureFile = made ? std::string() : file;
        g.SetDefaults();
        g.Destruct();
        if (!made)
            return std::nullopt;
        return file;
    };
}

} // namespace tespr
