// The frame every report procedure runs in: display texts, the preview question, progress and cancel,
// page files, and at the end the previewer, the printer, the PDF file, the e-mail of the PDF, the export
// of the report's text lines, or the note that there was nothing to print. A report's own code holds only
// its bands and its walk over the records.
#pragma once

#include <atomic>
#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/net/Net.h"
#include "platform/report/FrameTexts.h"
#include "platform/report/PdfEmailer.h"
#include "platform/report/Report.h"
#include "platform/window/Ui.h"

namespace tespr {
class Session;
class Shell;
}

namespace tespr::report {

// ---- Printing ----

struct PrintJob {
    std::string title;      // the job name the spooler shows
    int copies = 1;
    bool collate = true;    // whole sets one after the other rather than each page N times
};

class Printer {
public:
    virtual ~Printer() = default;
    // Sends the pages (page files in page order) to the printer; false when the job was refused.
    virtual bool print(const std::vector<std::string>& pageFiles, const PrintJob& job) = 0;
};

// The system's printing: the pages become one PDF that is handed to `lp` with an argument list.
class SystemPrinter : public Printer {
public:
    explicit SystemPrinter(Shell& shell) : shell_(shell) {}
    bool print(const std::vector<std::string>& pageFiles, const PrintJob& job) override;

private:
    Shell& shell_;
};

// For tests: keeps every job with the pages read back from their files.
class RecordingPrinter : public Printer {
public:
    struct Printed {
        PrintJob job;
        std::vector<PageMetafile> pages;
    };
    bool print(const std::vector<std::string>& pageFiles, const PrintJob& job) override;

    std::vector<Printed> jobs;
    bool accepts = true;
};

// The session's printer: the system's unless one was set.
Printer& printer(Session& s);
void setPrinter(Session& s, std::shared_ptr<Printer> p);

// ---- PDF files ----

// Where a PDF whose name gives no folder is written: a folder that outlives the process, never its
// private temporary folder.
enum class PdfFolder { Documents, Company };

// What a report sets of its PDF document beyond its title, where it differs from the generator's
// defaults (a designed report's compression, creator, file version, links and viewer preferences).
struct PdfDocumentSettings {
    int compress = 0, ascii = 0, text = 0;
    int jpegQuality = 50;
    std::string creator{};
    int version = 20;
    int enableLinks = 0;
    int viewerPreferences = 0;
};

struct PdfRequest {
    std::string fileName;   // as the user gave it; the writer completes the folder and ".pdf"
    std::string folder;     // the folder that completes a name without one
    std::string title;
    bool view = false;      // open the file in its viewer once written
    std::optional<PdfDocumentSettings> settings{};
};
// The PDF generator the library supplies to the frame: writes the pages (page files in page order) as one
// PDF, in its status window with Cancel, and answers the file written, or nothing (failed or cancelled).
using PdfWriter = std::function<std::optional<std::string>(Session&, const Report&,
                                                           const std::vector<std::string>& pageFiles,
                                                           const PdfRequest&)>;

// ---- The report text lines and the switches the previewer sets ----

struct ReportState {
    // Tab-separated text lines filled beside the printed report; written out on request.
    std::vector<std::string> RXQUEUE;
    // The parameter lines a dispatcher writes before the report runs (shown in the footer, exported).
    std::array<std::string, 12> LIMIT{};
    // The previewer's "Generate PDF File" button; asks for a PDF after the preview. Both flags belong to
    // one run of one session: every run starts with them cleared.
    bool PdfRequested = false;
    bool ViewPdfWhenDone = false;
    PdfFolder pdfFolder = PdfFolder::Documents;
    PdfWriter pdfWriter;    // none: the frame says that no PDF can be made
    // Why the writer made no PDF, in the words of the system or the PDF library ("the file cannot be written
    // there: Is a directory"); blank when it made one, or when nothing went wrong (the clerk cancelled, or
    // was told already). The writer sets it; the frame clears it before each PDF.
    std::string PdfFailure;
    // The file the writer meant to write, its name completed as it completes it; blank when it never got so far.
    std::string PdfFailureFile;
    // The rights a file a report writes for the session's clerk is recorded with, from those its window
    // declared (platform/session/ClerkFiles.h): those she holds and the report shows. Installed by the host
    // with the session's other window services; none: as declared.
    std::function<std::string(Session&, std::string_view declared)> fileRights;
};
ReportState& reportState(Session& s);
// The folder of the session's setting: the user's documents folder (XDG_DOCUMENTS_DIR, else ~/Documents
// when there is one, else the home folder), or the company's folder.
std::string pdfFolder(Session& s);

// Writes every line of RXQUEUE, in order, to a text file the user picks. False when the user cancelled
// or the file could not be written (the user was told).
bool ReportExport(Session& s);

// ---- The frame ----

// What the e-mail dialog proposes for a report's PDF when the report has texts of its own; without them
// it proposes MM:TOADDRESS, MM:TONAME, MM:SUBJECT and the clerk's e-mail signature.
struct MailTexts {
    std::string toAddress{};
    std::string toName{};
    std::string subject{};
    std::string message{};
};

// The optional pieces reports differ in are options here, not copies of the frame.
struct FrameOptions {
    std::string title{};               // the print job's name and the previewer's caption
    bool askPreview = true;            // ask "Do you wish to PREVIEW this Report?"; else preview as `preview`
    bool preview = true;
    std::string settingsFile = "CPCSRPTS.INI";
    std::string progressLine{};        // the free line of the progress window
    std::string previewTitle{};        // the progress window's title while previewing; blank: the site's
    long long records = 0;             // records the walk will read, for the percentage (runReport counts)
    int recordsPerTick = 25;           // the progress window is redrawn after this many records
    int copies = 1;
    bool collate = true;
    // Counts the report's primary file for the note when nothing printed ("Your Limits have excluded
    // all 7 records!"); without it the plain notes are shown.
    std::function<long long()> emptyCheck{};
    // The report's own note when nothing printed, instead of the texts above.
    std::optional<std::string> emptyNote{};
    int parameterLinesExported = 9;    // LIMIT lines in the export's "Report Parameters:" block
    // Lines exported instead of the parameter block (a report with a key instead of parameters).
    std::optional<std::vector<std::string>> exportTrailer{};
    std::optional<MailTexts> email{};  // the e-mail dialog's texts for this report's PDF
    // The previewer's toolbar beside Print: export, "Generate PDF File", "Email Report (pdf)".
    bool offerExport = true, offerPdf = true, offerEmail = true;
    bool printFromPreview = true;      // false: the previewer offers no Print and nothing is printed
    // How the previewer opens; unset, as the session's GLO:PREVIEWZOOM says (reportPreviewOpening, taken
    // when the run starts).
    std::optional<PreviewOpening> opening{};
    // False: the toolbar's buttons only set their switches (EXPORTME, PdfRequested, EMAILME) for the
    // caller, which makes its own PDF; the frame then writes no export, PDF or e-mail for them.
    bool toolbarOutputs = true;
    bool pdfDialog = true;             // a PDF asked from the previewer asks its name and "View PDF?"
    bool showEmptyNote = true;         // false: the note's texts are set for the caller, nothing is shown
    bool exportParameters = true;      // false: the export has no "Report Parameters:" block
    // Applied to every band's controls when the run starts. Unset, the session user's own report font is
    // applied (FrameServices::userFont) unless `keepDesignFont` says the report keeps its design font.
    std::optional<UserReportFont> userFont{};
    bool keepDesignFont = false;
    // Applied to the named header and footer controls; unset, the site's colours (FrameServices::colors).
    std::optional<ReportColors> colors{};
    std::string designFont = "Arial Narrow";
    double designSize = 8;
    std::optional<PdfDocumentSettings> pdfSettings{};
    // Runs when the report's window has closed (preview, print, PDF and e-mail done), before its text
    // export is written: the file a report writes after itself (a wage file) comes first.
    std::function<void()> beforeExport{};
};

// How a report's previewer opens from the session's GLO:PREVIEWZOOM: 0 at 100 %; 1 at the page's width;
// 2 the whole page at 100 %, the global itself becoming 100; any other value the whole page at that zoom
// (100 when it is not above 1).
PreviewOpening reportPreviewOpening(Session& s);

enum class FrameResult { Completed, Cancelled, Empty };

// The report's primary file as the frame walks it (platform/report/Walk.h makes one from a record type).
struct PrimaryFile {
    std::string name;                        // named when a read fails
    std::function<long long()> count;        // records in the file: the divisor of the percentage
    // Reads the next record into its buffer: 0, err::RecordNotAvailable at the end, or another error.
    std::function<int()> next;
    // The report's record test, if it has one: 0 in range, 1 past the range (the walk ends), 2 filtered.
    std::function<int()> test{};
    // An empty file still runs the work once, on the buffer this primes in memory (nothing is written).
    std::function<void()> blank{};
};

class ReportFrame;
// The work a report does for one primary record: detail reads, bands, text lines.
using RecordWork = std::function<void(ReportFrame&)>;

// A whole report run: the frame, the walk of the primary file in batches behind the progress window with
// its Cancel, the work for each record in range, and the end (preview or print, PDF, e-mail, export, or
// the note that nothing printed). The entry point for dispatchers ("run this report with these limits"):
// set the LIMIT lines, REPORTFILTER and PDFFILENAME, then call the report procedure, which calls this.
// `delivered`, when given, tells afterwards whether the clerk took the report (ReportFrame::delivered).
FrameResult runReport(Session& s, Report& report, FrameOptions options, const PrimaryFile& primary,
                      const RecordWork& work, bool* delivered = nullptr);

// The end of a run whose pages another layer laid out (a designed form's runtime), as a report's finish
// does it over its own pages: the previewer with the options' toolbar (or the printer straight away when
// `options.preview` is false), the printer, the PDF and its e-mail. No preview question, no progress
// window and no note: a caller without pages tells the user itself. The previewer's switches start
// cleared. Answers 1 when the pages went to the printer, 2 when they did not.
int deliverPages(Session& s, const Report& report, FrameOptions options, const std::vector<std::string>& pageFiles);

// What the library above this layer supplies to every frame: the session's texts for one report (the
// site's rewording read from the settings file) and a new, empty page file for each page, made in the
// folder the run keeps its pages in. Without them a frame shows the texts as built in and names its page
// files itself.
struct FrameServices {
    std::function<FrameTexts&(Session&, std::string_view previewText, std::string_view previewCaption,
                              std::string_view progressLine, std::string_view settingsFile)>
        loadTexts;
    std::function<std::string(Session&, int page, const std::string& folder)> pageFile;
    // The session user's report font and the site's report colours, for runs that do not set their own.
    std::function<std::optional<UserReportFont>(Session&)> userFont;
    std::function<std::optional<ReportColors>(Session&)> colors;
    // The site's footer message, printed in every report's ?REPORTFOOTERMESSAGE.
    std::function<std::string(Session&)> footerMessage;
    // The suite's mail server, the sender and the clerk's signature for the e-mail dialog.
    std::function<MailSetup(Session&)> mail;
};
// Records a file a report wrote for the clerk (ClerkFiles.h) with the rights ReportState::fileRights gives
// it; `shown`: and hands it to the clerk, as the frame hands a finished PDF.
void noteReportFile(Session& s, const std::string& path, bool shown);
// Process-wide; frames already running keep the services they started with.
void setFrameServices(FrameServices services);
FrameServices frameServices();

class ReportFrame {
public:
    ReportFrame(Session& s, Report& report, FrameOptions options);
    ~ReportFrame();
    ReportFrame(const ReportFrame&) = delete;
    ReportFrame& operator=(const ReportFrame&) = delete;

    // Prints a band; a detail band counts as printed output for the "nothing to print" test.
    void print(Band& band);
    void print(std::string_view bandName);
    void printAt(Band& band, int y);
    void newPage();
    ReportRun& run() { return run_; }

    // One record read: the percentage and the count move on; the progress window is redrawn every few.
    void record();
    // The bar rises again from nought over `records` more: the work of the one record a report was run
    // for (the employees of one definition), each unit counted by record(). With none expected it stays.
    void expect(long long records);
    // The progress window's Cancel button (or Esc); may come from another thread.
    void requestCancel() { cancelRequested_ = true; }
    // True once the user confirmed a cancel; the walk stops then. Asks the cancel questions.
    bool cancelled();

    // One tab-separated line of the report's text export.
    void exportLine(const std::vector<std::string>& cells);

    // Ends the run: preview, print, PDF, e-mail and export as asked, or the note that nothing printed.
    // Sets GLOBALRESPONSE (1 done, 2 not) and deletes the page files.
    FrameResult finish();

    bool previewMode() const { return preview_; }
    bool pdfMade() const { return pdfMade_; }
    // After finish(): whether the clerk took the report: printed, written as a PDF or exported. A preview
    // closed without any of these was only looked at.
    bool delivered() const { return delivered_; }
    int percent() const { return percent_; }
    long long recordsRead() const { return read_; }

private:
    void showProgress();
    void closeProgress();
    const std::string& progressTitle() const;
    void showEmptyNote();
    void outputPdfAndMail(const std::vector<std::string>& pages);
    void applyUserFont();
    void applyColors();
    bool sendMail(const std::string& pdf);
    bool exportText();
    void removePages();
    std::string newPageFile(int page);

    Session& s_;
    Report& report_;
    FrameOptions options_;
    FrameServices services_;
    FrameTexts ownTexts_;
    FrameTexts* texts_ = &ownTexts_;
    ReportRun run_;
    bool preview_ = true;
    bool progressOpen_ = false;
    std::atomic<bool> cancelRequested_{false};
    bool stopped_ = false, partial_ = false, finished_ = false, pdfMade_ = false, pagesRemoved_ = false;
    bool delivered_ = false;
    long long read_ = 0;
    int percent_ = 0, shownPercent_ = 0;
    int details_ = 0;
    std::vector<std::string> pageFiles_;
    // The run's own folder in the process's temporary folder, made with its first page and removed whole
    // with the pages.
    std::string pageFolder_;
    PreviewOpening opening_{};
};

} // namespace tespr::report
