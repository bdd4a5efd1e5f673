// The report frame: the run around a report's own bands and walk, from the preview question to the
// deletion of the page files.
#include "platform/report/Frame.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cstring>
#include <cstdlib>
#include <filesystem>
#include <mutex>
#include <stdexcept>

#include "platform/runtime/ClerkPath.h"
#include "platform/runtime/Paths.h"
#include "platform/runtime/Shell.h"
#include "platform/runtime/Strings.h"
#include "platform/session/Session.h"
#include "platform/session/ClerkFiles.h"
#include "platform/window/Ui.h"
#include "platform/window/Messages.h"
#include "platform/data/Errors.h"

namespace tespr::report {

namespace {

std::string clipped(std::string_view t)
{
    auto end = t.find_last_not_of(' ');
    return end == std::string_view::npos ? std::string() : std::string(t.substr(0, end + 1));
}

std::mutex servicesMutex;
FrameServices installed;

FrameServices currentServices()
{
    std::lock_guard lock(servicesMutex);
    return installed;
}

// A new, empty page file in the run's folder, when the library supplies none.
std::string ownPageFile(const std::string& folder, int page)
{
    char name[32] = "page";
    char* at = std::to_chars(name + 4, name + 24, page).ptr;
    std::memcpy(at, ".wmf", 5);
    std::string path = folder;
    path += '/';
    path += name;
    return createNewFile(path) ? path : std::string();
}

// A new folder of this process's own for a PDF made only to be e-mailed; empty when none can be made.
std::filesystem::path ownMailFolder()
{
    try {
        return uniqueTempFolder("mail");
    } catch (const std::exception&) {
        return {};
    }
}

void note(Session& s, const std::string& caption, const std::string& text)
{
    s.ui().message({.text = text, .caption = caption, .icon = Icon::Exclamation, .buttons = "&OK"});
}

// What the end of a run does with finished pages: the previewer and the printer, then the PDF and its
// e-mail. The same for a report's own pages (ReportFrame::finish) and for pages laid out elsewhere
// (deliverPages).
struct Delivery {
    Session& s;
    const Report& report;
    const FrameOptions& options;
    const FrameServices& services;

    struct Shown {
        bool toPrinter = false;   // the previewer answered print, or there was none
        bool printed = false;     // and the printer took the job
    };

    Shown showAndPrint(const std::vector<std::string>& pages, bool preview, const PreviewOpening& opening) const
    {
        Shown out{.toPrinter = true};
        PrintJob job{options.title.empty() ? std::string("Report") : options.title, options.copies, options.collate};
        if (preview) {
            PreviewToolbar pressed;
            out.toPrinter = s.ui().preview(options.title, pages, opening,
                                           {.exportText = options.offerExport, .pdf = options.offerPdf,
                                            .email = options.offerEmail},
                                           pressed) &&
                            options.printFromPreview;
            if (pressed.exportText)
                s.EXPORTME = 1;
            if (pressed.pdf)
                reportState(s).PdfRequested = true;
            if (pressed.email)
                s.EMAILME = 1;
        }
        if (out.toPrinter) {
            out.printed = printer(s).print(pages, job);
            if (!out.printed)
                note(s, "Report Not Printed", "The report could not be sent to the printer.");
        }
        return out;
    }

    // True when the PDF was written.
    bool pdfAndMail(const std::vector<std::string>& files) const;
    bool sendMail(const std::string& pdf) const;
};

} // namespace

std::string pdfFolder(Session& s)
{
    // The company's folder is never traded for the server user's documents (a served session's setting).
    if (reportState(s).pdfFolder == PdfFolder::Company)
        return clipped(s.DATAPATH).empty() ? s.currentFolder.string() : clipped(s.DATAPATH);
    if (const char* xdg = std::getenv("XDG_DOCUMENTS_DIR"); xdg && *xdg)
        return xdg;
    const char* home = std::getenv("HOME");
    if (!home || !*home)
        return clipped(s.DATAPATH);
    std::error_code ec;
    const auto documents = std::filesystem::path(home) / "Documents";
    return std::filesystem::is_directory(documents, ec) ? documents.string() : std::string(home);
}

bool Delivery::pdfAndMail(const std::vector<std::string>& files) const
{
    auto& st = reportState(s);
    auto& ui = s.ui();
    st.ViewPdfWhenDone = false;
    if (s.EMAILME == 1) {
        st.PdfRequested = true;
    } else if (st.PdfRequested && options.pdfDialog) {
        auto chosen = chooseFile(s, {.title = "PDF File Name and Location", .fileName = s.PDFFILENAME,
                                      .filter = "PDF Files|*.pdf|All Files|*.*", .save = true, .keepFolder = true});
        if (chosen) {
            s.PDFFILENAME = *chosen;
            st.ViewPdfWhenDone =
                ui.message({.text = "Do you wish to view the PDF file when it is created?", .caption = "View PDF?",
                            .icon = Icon::Exclamation, .buttons = "&Yes|&No"}) == 1;
        } else {
            st.PdfRequested = false;
        }
    }
    if (!st.PdfRequested || files.empty())
        return false;
    std::string name = clipped(s.PDFFILENAME);
    // A report that names no PDF file is still e-mailed: the file takes the report's title, in a private
    // folder of its own that goes once the mail has.
    std::filesystem::path mailOnly;
    if (name.empty() && s.EMAILME == 1 && !(mailOnly = ownMailFolder()).empty())
        name = (mailOnly / (cleanFileName(options.title.empty() ? std::string("Report") : options.title) + ".pdf")).string();
    struct RemoveAfter {
        std::filesystem::path folder;
        ~RemoveAfter()
        {
            std::error_code ec;
            if (!folder.empty())
                std::filesystem::remove_all(folder, ec);
        }
    } removeAfter{mailOnly};
    if (name.empty()) {
        note(s, "PDF Not Created", "No name was given for the PDF file.");
        return false;
    }
    if (!st.pdfWriter) {
        note(s, "PDF Not Created", "No PDF generator is set up for this session.");
        return false;
    }
    st.PdfFailure.clear();
    st.PdfFailureFile.clear();
    auto written = st.pdfWriter(s, report, files,
                                {.fileName = name, .folder = pdfFolder(s), .title = options.title,
                                 .view = st.ViewPdfWhenDone, .settings = options.pdfSettings});
    if (!written) {
        // Named as the writer completed it (a writer that got no further: as asked), as the clerk knows it:
        // where it leads inside the company, else by its name alone.
        const std::string meant = st.PdfFailureFile.empty() ? name : st.PdfFailureFile;
        const ClerkPath where = resolveClerkPath(s, meant);
        std::string text = "The PDF file was not written:|" +
                           (where ? clerkShownName(s, where.path) : meant.substr(meant.find_last_of("/\\") + 1));
        if (std::string why = clipped(st.PdfFailure); !why.empty()) {
            why[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(why[0])));
            text += "|" + why + (why.ends_with('.') ? "" : ".");
        }
        note(s, "PDF Not Created", text);
        return false;
    }
    // Mail follows only a PDF that was written; it attaches the file under its own name on this machine.
    noteReportFile(s, *written, s.EMAILME != 1);
    if (s.EMAILME == 1)
        sendMail(toLocalPath(*written, s.currentFolder).string());
    return true;
}

bool Delivery::sendMail(const std::string& pdf) const
{
    // The report's own texts, else the session's e-mail globals with the clerk's signature as the message.
    const MailSetup setup = services.mail ? services.mail(s) : MailSetup{};
    MailTexts texts;
    if (options.email) {
        texts = *options.email;
    } else {
        const auto& g = mailGlobals(s);
        texts = {g.TOADDRESS, g.TONAME, g.SUBJECT, setup.signature};
    }
    return CPCSPDFEmailer(s, setup, pdf, clipped(texts.toAddress), clipped(texts.toName), clipped(texts.subject),
                          clipped(texts.message));
}

PreviewOpening reportPreviewOpening(Session& s)
{
    PreviewOpening o;
    if (s.PREVIEWZOOM == 1) {
        o.flags = PreviewOpening::kPageWidth;
    } else if (s.PREVIEWZOOM != 0) {
        if (s.PREVIEWZOOM == 2)
            s.PREVIEWZOOM = 100;
        o.flags = PreviewOpening::kWholePage;
    }
    o.zoom = s.PREVIEWZOOM > 1 ? s.PREVIEWZOOM : 100;
    return o;
}

void noteReportFile(Session& s, const std::string& path, bool shown)
{
    // What the clerk was shown, not what her window might have shown another: so she, and every clerk who
    // holds what she held, may have the file and write it again.
    const std::string declared = clerkFileRights(s).right;
    const auto& narrowed = reportState(s).fileRights;
    FileRightScope recorded(s, narrowed ? narrowed(s, declared) : declared);
    if (shown)
        clerkFileWritten(s, path);
    else
        noteClerkFile(s, path);
}

void setFrameServices(FrameServices services)
{
    std::lock_guard lock(servicesMutex);
    installed = std::move(services);
}

FrameServices frameServices() { return currentServices(); }

ReportFrame::ReportFrame(Session& s, Report& report, FrameOptions options)
    : s_(s), report_(report), options_(std::move(options)), services_(currentServices()),
      run_(report, [this](int page) { return newPageFile(page); })
{
    const char* previewText = "Do you wish to PREVIEW this Report?";
    const char* previewCaption = "Preview";
    if (services_.loadTexts) {
        texts_ = &services_.loadTexts(s, previewText, previewCaption, options_.progressLine, options_.settingsFile);
    } else {
        ownTexts_.AskPrvwDialogText = previewText;
        ownTexts_.AskPrvwDialogTitle = previewCaption;
        ownTexts_.ProgWinUsrText = options_.progressLine;
    }
    const auto& d = *texts_;
    // The switches belong to this run: what an earlier run (or its previewer) left never asks for a PDF,
    // an e-mail or an export here.
    auto& st = reportState(s);
    st.PdfRequested = false;
    st.ViewPdfWhenDone = false;
    st.RXQUEUE.clear();
    s.EMAILME = 0;
    s.EXPORTME = 0;
    if (!options_.userFont && !options_.keepDesignFont && services_.userFont)
        options_.userFont = services_.userFont(s);
    if (!options_.colors && services_.colors)
        options_.colors = services_.colors(s);
    applyUserFont();
    applyColors();
    if (services_.footerMessage)
        if (auto message = services_.footerMessage(s); !message.empty())
            for (Band* band : report_.bands())
                if (Control* c = band->control("?REPORTFOOTERMESSAGE"); c && !c->source)
                    c->text = std::move(message);
    opening_ = options_.opening ? *options_.opening : reportPreviewOpening(s);
    if (!options_.printFromPreview)
        opening_.flags |= PreviewOpening::kNoPrint;
    s.GLOBALREQUEST = 0;
    s.GLOBALRESPONSE = 0;
    preview_ = options_.preview;
    if (options_.askPreview)
        preview_ = s.ui().message({.text = d.AskPrvwDialogText, .caption = d.AskPrvwDialogTitle,
                                   .icon = Icon::Question, .buttons = d.ButtonYesNo, .defaultButton = 1}) == 1;
    if (options_.recordsPerTick < 1)
        options_.recordsPerTick = 1;
    progressOpen_ = true;
    showProgress();
}

ReportFrame::~ReportFrame()
{
    closeProgress();
    removePages();
}

std::string ReportFrame::newPageFile(int page)
{
    if (pageFolder_.empty()) {
        try {
            pageFolder_ = uniqueTempFolder("pages").string();
        } catch (const std::exception&) {
            return {};
        }
    }
    return services_.pageFile ? services_.pageFile(s_, page, pageFolder_) : ownPageFile(pageFolder_, page);
}

void ReportFrame::applyUserFont()
{
    if (!options_.userFont)
        return;
    const auto name = clipped(options_.userFont->name);
    const int size = options_.userFont->size;
    const bool newName = !name.empty() && name != options_.designFont;
    const bool newSize = size != 0 && size != options_.designSize;
    if (!newName && !newSize)
        return;
    for (Band* band : report_.bands())
        for (Control& c : band->controls()) {
            if (newName)
                c.font.family = name;
            if (newSize && c.font.size == options_.designSize)
                c.font.size = size;
        }
}

void ReportFrame::applyColors()
{
    if (!options_.colors)
        return;
    const auto& k = *options_.colors;
    auto colour = [](long ref) { return Color::fromRef(std::uint32_t(ref)); };
    auto each = [this](std::string_view name, auto&& f) {
        for (Band* band : report_.bands())
            if (Control* c = band->control(name))
                f(*c);
    };
    for (auto name : {"?COMPANYNAME", "?REPORTTITLE"})
        each(name, [&](Control& c) { c.font.color = colour(k.title); });
    each("?HEADERSHADING", [&](Control& c) {
        if (k.shading == -1) {
            c.hidden = true;
        } else {
            c.penColor = colour(k.shading);
            c.fill = colour(k.shading);
        }
    });
    for (auto name : {"?REPORTRUNDATE", "?REPORTRUNTIME", "?PAGEPROMPT", "?REPORTPAGENO", "?REPORTFOOTERMESSAGE"})
        each(name, [&](Control& c) { c.font.color = colour(k.footer); });
    for (int i = 1; i <= 12; ++i)
        each("?LIMIT" + std::to_string(i), [&](Control& c) { c.font.color = colour(k.footer); });
}

void ReportFrame::print(Band& band)
{
    // Headings alone are no report: only detail lines count against "nothing to print".
    if (band.kind() == BandKind::Detail)
        ++details_;
    run_.print(band);
}

void ReportFrame::print(std::string_view bandName) { print(report_[bandName]); }

void ReportFrame::printAt(Band& band, int y)
{
    if (band.kind() == BandKind::Detail)
        ++details_;
    run_.printAt(band, y);
}

void ReportFrame::newPage() { run_.newPage(); }

void ReportFrame::record()
{
    ++read_;
    int pct = percent_;
    if (options_.records > 0 && pct < 100)
        pct = int(std::min<long long>(100, read_ * 100 / options_.records));
    // The window is redrawn once per tick, as a timer would, not once per record.
    if (read_ % options_.recordsPerTick == 0 && pct != percent_) {
        percent_ = pct;
        showProgress();
    } else {
        percent_ = pct;
    }
}

void ReportFrame::expect(long long records)
{
    options_.records = records;
    read_ = 0;
    percent_ = 0;
    showProgress();
}

void ReportFrame::showProgress()
{
    if (!progressOpen_)
        return;
    const auto& d = *texts_;
    shownPercent_ = percent_;
    // Cancel only asks; the walk stops at its next record, after the user confirms.
    s_.ui().progress(ProgressView{.title = progressTitle(),
                                  .percent = percent_,
                                  .percentText = d.ProgWinPctText,
                                  .recordsText = d.ProgWinRecText,
                                  .records = read_,
                                  .line = d.ProgWinUsrText,
                                  .cancel = [this] { requestCancel(); }});
}

void ReportFrame::closeProgress()
{
    if (!progressOpen_)
        return;
    progressOpen_ = false;
    s_.ui().progress(progressTitle(), -1);
}

const std::string& ReportFrame::progressTitle() const
{
    if (preview_ && !options_.previewTitle.empty())
        return options_.previewTitle;
    return preview_ ? texts_->ProgWinTitlePrvw : texts_->ProgWinTitlePrnt;
}

bool ReportFrame::cancelled()
{
    if (stopped_)
        return true;
    if (!cancelRequested_.exchange(false))
        return false;
    const auto& d = *texts_;
    int sure = s_.ui().message({.text = d.CancelAreYouSureText, .caption = d.CancelAreYouSureTitle,
                                .icon = Icon::Exclamation, .buttons = d.ButtonYesNo, .defaultButton = 2});
    if (sure != 1)
        return false;
    if (preview_ && run_.page() > 0) {
        int partial = s_.ui().message({.text = d.CancelPrvwPartialText, .caption = d.CancelPrvwPartialTitle,
                                       .icon = Icon::Exclamation, .buttons = d.ButtonYesNoIgnore,
                                       .defaultButton = 2});
        if (partial == 3)
            return false;
        partial_ = partial == 1;
    }
    stopped_ = true;
    return true;
}

void ReportFrame::exportLine(const std::vector<std::string>& cells)
{
    std::string line;
    for (std::size_t i = 0; i < cells.size(); ++i) {
        if (i)
            line += '\t';
        line += cells[i];
    }
    reportState(s_).RXQUEUE.push_back(cutTo(line, 2000));
}

FrameResult ReportFrame::finish()
{
    if (finished_)
        throw std::logic_error("the report was already finished");
    finished_ = true;
    bool written = run_.finish();
    pageFiles_ = run_.pageFiles();
    // The last batch is seldom whole: the bar shows where the walk ended before it closes.
    if (percent_ != shownPercent_)
        showProgress();
    closeProgress();

    int response = 2;
    FrameResult result = FrameResult::Completed;
    if (stopped_ && !partial_) {
        // A confirmed cancel prints nothing, in print mode as well: the user asked for no report.
        result = FrameResult::Cancelled;
    } else if (details_ == 0 || pageFiles_.empty()) {
        showEmptyNote();
        result = FrameResult::Empty;
    } else if (!written) {
        note(s_, "Report", "The pages of the report could not be written to the temporary folder.");
    } else {
        const Delivery d{s_, report_, options_, services_};
        const auto shown = d.showAndPrint(pageFiles_, preview_, opening_);
        response = shown.toPrinter && !shown.printed ? 2 : 1;
        if (options_.toolbarOutputs)
            outputPdfAndMail(pageFiles_);
        delivered_ = !stopped_ && ((shown.toPrinter && shown.printed) || pdfMade_);
        if (stopped_) {
            // The pages made before the cancel were shown, but the report was not made: never success.
            result = FrameResult::Cancelled;
            response = 2;
        }
    }

    if (options_.beforeExport)
        options_.beforeExport();
    if (s_.EXPORTME == 1 && options_.toolbarOutputs && exportText() && result == FrameResult::Completed)
        delivered_ = true;
    s_.GLOBALRESPONSE = response;
    removePages();
    return result;
}

void ReportFrame::showEmptyNote()
{
    auto& d = *texts_;
    std::optional<std::string> text = options_.emptyNote;
    if (!text && options_.emptyCheck) {
        long long n = options_.emptyCheck();
        text = n == 0   ? "The primary file has no records!"
               : n == 1 ? "Your Limits have excluded the one record!"
               : n == 2 ? "Your Limits have excluded both records!"
                        : "Your Limits have excluded all " + std::to_string(n) + " records!";
    }
    if (text) {
        d.NothingToPrvwText = *text;
        d.NothingToPrvwTitle = "Nothing to Print...";
    }
    if (!options_.showEmptyNote)
        return;
    bool previewForm = preview_ || options_.emptyNote.has_value();
    s_.ui().message({.text = previewForm ? d.NothingToPrvwText : d.NothingToPrntText,
                     .caption = previewForm ? d.NothingToPrvwTitle : d.NothingToPrntTitle,
                     .icon = Icon::Information, .buttons = d.ButtonOk});
}

void ReportFrame::outputPdfAndMail(const std::vector<std::string>& files)
{
    if (Delivery{s_, report_, options_, services_}.pdfAndMail(files))
        pdfMade_ = true;
}

bool ReportFrame::sendMail(const std::string& pdf) { return Delivery{s_, report_, options_, services_}.sendMail(pdf); }

bool ReportFrame::exportText()
{
    auto& st = reportState(s_);
    if (!options_.exportParameters) {
        // the report's own lines only
    } else if (options_.exportTrailer) {
        st.RXQUEUE.insert(st.RXQUEUE.end(), options_.exportTrailer->begin(), options_.exportTrailer->end());
    } else {
        st.RXQUEUE.emplace_back();
        st.RXQUEUE.emplace_back("Report Parameters:");
        int n = std::clamp(options_.parameterLinesExported, 0, int(st.LIMIT.size()));
        for (int i = 0; i < n; ++i) {
            auto line = clipped(st.LIMIT[std::size_t(i)]);
            if (!line.empty())
                st.RXQUEUE.push_back(std::move(line));
        }
    }
    return ReportExport(s_);
}

void ReportFrame::removePages()
{
    // Once: the end of the run removes them, and the frame's end must not look for them again.
    if (pagesRemoved_)
        return;
    pagesRemoved_ = true;
    // The run's folder goes whole; a page file named elsewhere is deleted on its own.
    std::vector<std::string> elsewhere;
    for (const std::string& file : run_.pageFiles())
        if (!file.empty() && (pageFolder_.empty() || file.size() <= pageFolder_.size() ||
                              file.compare(0, pageFolder_.size(), pageFolder_) != 0 || file[pageFolder_.size()] != '/'))
            elsewhere.push_back(file);
    removeFiles(elsewhere);
    if (!pageFolder_.empty()) {
        std::error_code ec;
        std::filesystem::remove_all(pageFolder_, ec);
    }
    pageFiles_.clear();
}

int deliverPages(Session& s, const Report& report, FrameOptions options, const std::vector<std::string>& pageFiles)
{
    // The previewer's switches belong to this delivery, as to a report's run.
    auto& st = reportState(s);
    st.PdfRequested = false;
    st.ViewPdfWhenDone = false;
    s.EMAILME = 0;
    s.EXPORTME = 0;
    PreviewOpening opening = options.opening ? *options.opening : reportPreviewOpening(s);
    if (!options.printFromPreview)
        opening.flags |= PreviewOpening::kNoPrint;
    const FrameServices services = currentServices();
    const Delivery d{s, report, options, services};
    const auto shown = d.showAndPrint(pageFiles, options.preview, opening);
    if (options.toolbarOutputs)
        d.pdfAndMail(pageFiles);
    return shown.printed ? 1 : 2;
}

FrameResult runReport(Session& s, Report& report, FrameOptions options, const PrimaryFile& primary,
                      const RecordWork& work, bool* delivered)
{
    options.records = primary.count ? primary.count() : 0;
    const bool empty = options.records == 0;
    ReportFrame frame(s, report, std::move(options));
    // The next record in range into the primary buffer; false at the end or when a read fails (the pages
    // made so far are output as for a completed run).
    auto readInRange = [&]() -> bool {
        for (;;) {
            const int rc = primary.next();
            if (rc != 0) {
                if (rc != err::RecordNotAvailable)
                    s.ui().message({.text = "Record Retrieval Error|File: " + primary.name + "|" + err::text(rc),
                                    .caption = "File Error", .icon = Icon::Hand, .buttons = "&OK"});
                return false;
            }
            frame.record();
            const int status = primary.test ? primary.test() : 0;
            if (status == 1)
                return false;
            if (status == 0)
                return true;
        }
    };
    // An empty file is stood in for by a blank record in memory: the work runs once, nothing is written.
    const bool blank = empty && primary.blank;
    if (blank)
        primary.blank();
    for (bool have = blank || readInRange(); have; have = !blank && readInRange()) {
        if (frame.cancelled())
            break;
        work(frame);
        if (blank)
            break;
    }
    const FrameResult result = frame.finish();
    if (delivered)
        *delivered = frame.delivered();
    return result;
}

} // namespace tespr::report
