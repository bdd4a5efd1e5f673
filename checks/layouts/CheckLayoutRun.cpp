// The run every check layout shares, from the report over the definitions to the log row of the PDF.
#include "checks/layouts/CheckLayoutRun.h"

#include <algorithm>
#include <filesystem>
#include <stdexcept>

#include "checks/paychecks/Paychecks.h"
#include "core/library/Library.h"
#include "platform/report/Frame.h"
#include "platform/report/PagePdf.h"
#include "platform/report/Walk.h"
#include "platform/runtime/Paths.h"
#include "platform/runtime/Picture.h"
#include "platform/runtime/Strings.h"
#include "platform/window/Control.h"
#include "platform/window/Messages.h"
#include "suite/tesdata/PRCPRINT.h"
#include "suite/tesdata/PREMP.h"
#include "suite/tesdata/PRLIMITS.h"
#include "suite/tesmisc/Tesmisc.h"
#include "suite/tesdata/USERLOG.h"

namespace tespr {

namespace fs = std::filesystem;

FieldDescriptor PrintRecordFields::field(std::string_view name) const
{
    auto f = findField(s_, "PRCP:" + std::string(name));
    if (!f)
        throw std::logic_error("the print record has no field " + std::string(name));
    return *f;
}

std::function<std::string()> PrintRecordFields::text(std::string_view name) const
{
    return [f = field(name)] { return clip(f.text()); };
}

std::function<std::string()> PrintRecordFields::shown(std::string_view name, std::string picture) const
{
    (void)pictureWidth(picture);
    const FieldDescriptor f = field(name);
    if (f.type() == FieldType::Date)
        return [f, picture] { return trim(format(Date(int(f.integer())), picture)); };
    // The picture's padding goes: the control's alignment places the figure.
    return [f, picture] { return trim(format(f.decimal(), picture)); };
}

Decimal PrintRecordFields::decimal(std::string_view name) const { return field(name).decimal(); }
std::string PrintRecordFields::value(std::string_view name) const { return clip(field(name).text()); }

void printCheckPage(report::ReportFrame& f, report::Report& r, int spaces, std::initializer_list<std::string_view> bands,
                    std::string_view closing)
{
    int used = 0;
    for (std::string_view b : bands)
        used += r[b].height;
    // The print height moves the page down, never a record's bands onto a second page.
    if (spaces > 0) {
        const int line = r["SPACE"].height;
        spaces = std::max(0, std::min(spaces, line > 0 ? (f.run().remaining() - used) / line : spaces));
    }
    for (int i = 0; i < spaces; ++i)
        f.print("SPACE");
    for (std::string_view b : bands)
        f.print(b);
    if (!closing.empty() && r[closing].height <= f.run().remaining())
        f.print(closing);
    f.newPage();
}

std::string checkFaceOf(Session& s, std::uint16_t employee, const Decimal& netPay)
{
    if (!s.DECIMALVARIABLE.isZero())
        return "CHECK";
    static const std::vector<int> paidBy = columnsOf(&PREMP::DirectDeposit, &PREMP::DirectDepositFullAmt);
    Alias<PREMP> e(s);
    e.fileBuffer().columns = paidBy;
    e.EmployeeID = employee;
    if (get(e, PRE::KEYEMPLOYEEID) != err::None)
        clear(e);
    if (e.DirectDeposit == 1 && e.DirectDepositFullAmt == 1 && checkModule(s).FORCEPAYCHECKS == 0)
        return "DDEPCHECK";
    return netPay > Decimal() ? "CHECK" : "VOIDCHECK";
}

std::string currencyPicture(std::string_view picture)
{
    return EDITCURRENCY(Decimal(), "Token", picture);
}

PeriodHeading periodHeading(Session& s, std::uint16_t employee, Date periodEnd, std::string_view datePicture)
{
    if (checkModule(s).PAYPERIODPRINTTYPE != 1)
        return {"PERIOD ENDING:", trim(format(periodEnd, std::string(datePicture)))};
    static const std::vector<int> period = columnsOf(&PREMP::PayPeriods);
    Alias<PREMP> e(s);
    e.fileBuffer().columns = period;
    e.EmployeeID = employee;
    if (get(e, PRE::KEYEMPLOYEEID) != err::None)
        clear(e);
    return {"PAY PERIOD:", GETPAYPERIODDISPLAY(s, periodEnd, std::uint8_t(e.PayPeriods.value().toInt()))};
}

int spacesFor(std::string_view printHeight)
{
    if (printHeight == "Normal")
        return 1;
    if (printHeight == "Lower")
        return 2;
    if (printHeight == "Lowest")
        return 3;
    return 0;
}

namespace {

// The job's PDF from the page files. It is written here, in the walk's own progress window, rather than
// through the generator's status window: a check run has its one Cancel, and a PDF the clerk could stop
// half way would leave checks printed without their files.
// Each page is read from its file as it is drawn, so a run of many thousand checks never holds them all.
bool makeRunPdf(const fs::path& target, const std::vector<std::string>& pageFiles, int& errorCode)
{
    if (report::writePdf(pageFiles, target.string()))
        return true;
    std::error_code ec;
    const bool pagesThere = std::all_of(pageFiles.begin(), pageFiles.end(),
                                        [&](const std::string& f) { return fs::is_regular_file(f, ec); });
    errorCode = pagesThere ? 5 : 2;   // 2: a page file that cannot be read back; 5: the PDF cannot be written
    return false;
}

void logPdf(Session& s, bool gotIn, bool success, int errorCode, bool bypass)
{
    const std::string name = clip(s.PDFFILENAME);
    const bool vouchers = name.size() >= 12 && name.compare(name.size() - 12, 12, "Vouchers.pdf") == 0;
    auto n = [](long v) { return std::to_string(v); };
    Alias<USERLOG> USL(s);
    clear(USL);
    USL.UserID = s.USERID;
    USL.Date_ = s.clock().today();
    USL.Time_ = s.clock().clock();
    USL.Area = "Print Paychecks PDF Creation";
    USL.Activity = std::string("Type=") + (vouchers ? "Vouchers" : "Paychecks") + " GotIn=" + n(gotIn) +
                   " Success=" + n(success) + " Errorcode=" + n(errorCode) + " LocalResponse=1 PDFMe=1" +
                   " CPCSPDFByPass=" + n(bypass);
    if (add(USL) != err::None)
        message(s, errorText(s), "USERLOG", Icon::Exclamation);
}

} // namespace

namespace {

void runOwnBuild(Session& s, const CheckLayout& layout)
{
    auto& m = checkModule(s);
    // No PDF of this pass: one an earlier job left must not be cut into this job's checks and vouchers.
    if (const std::string pdf = checkPdfName(s, m.CHECKPASS == "Vouchers" ? "Vouchers.pdf" : "Paychecks.pdf");
        !pdf.empty()) {
        std::error_code ec;
        fs::remove(toLocalPath(pdf, s.currentFolder), ec);
    }
    const std::uint32_t wanted = std::uint32_t(wholeNumber(clip(s.REPORTFILTER)).value_or(0));
    auto& PRLIM = s.buffer<PRLIMITS>();
    const bool preview = m.PREVIEWCHECKS != 0;
    bool printed = false;
    report::runReport(
        s, layout.report,
        {.title = checkJobTitle(s), .askPreview = false, .preview = preview, .recordsPerTick = 25,
         .emptyNote = preview ? std::optional<std::string>("The primary file has no records!") : std::nullopt,
         .offerExport = false, .offerPdf = false, .offerEmail = false,
         .printFromPreview = m.DISABLEPRINTFROMPREVIEW != 1, .keepDesignFont = true},
        report::primaryFile<PRLIMITS>(s, PRLIM::KEYLIMITID,
                                      [&PRLIM, wanted] { return PRLIM.LimitID == wanted ? 0 : 2; }, true),
        [&](report::ReportFrame& f) {
            if (printed)
                return;
            printed = true;
            if (layout.beforeBuild)
                layout.beforeBuild();
            layout.buildAndPrint(f);
        });
}

} // namespace

void runCheckLayout(Session& s, const CheckLayout& layout)
{
    if (layout.buildAndPrint) {
        runOwnBuild(s, layout);
        return;
    }
    const bool toolbar = layout.zoomToolbar && s.PREVIEWZOOM >= 2;
    auto& m = checkModule(s);
    s.PDFFILENAME = checkPdfName(s, m.CHECKPASS == "Vouchers" ? "Vouchers.pdf" : "Paychecks.pdf");
    const std::uint32_t wanted = std::uint32_t(wholeNumber(clip(s.REPORTFILTER)).value_or(0));
    auto& PRLIM = s.buffer<PRLIMITS>();
    // The PDF of the pages (none: only an earlier file goes) and its log row, on every run.
    auto pdfStep = [&](const std::vector<std::string>& pages) {
        const fs::path pdf = toLocalPath(s.PDFFILENAME, s.currentFolder);
        std::error_code ec;
        if (!s.PDFFILENAME.empty())
            fs::remove(pdf, ec);
        int errorCode = 0;
        const bool bypass = pages.empty() || s.PDFFILENAME.empty();
        const bool made = !bypass && makeRunPdf(pdf, pages, errorCode);
        if (made)
            keepCheckPdf(s, pdf.string());
        const bool success = made && fs::exists(pdf, ec);
        // The run still answers 1 (its callers go on to split what exists), but the clerk learns that these
        // checks will have no PDF to file or to e-mail.
        if (!bypass && !success)
            message(s,
                    "The PDF file of these checks could not be written:|" + pdf.string() +
                        "||The checks were printed, but they will not be filed or e-mailed as PDF files.",
                    "PDF Not Created", Icon::Exclamation);
        if (layout.logPdf)
            logPdf(s, !bypass, success, errorCode, bypass);
    };
    bool printed = false;
    // A job that prints nothing has, for the note, a primary file without records.
    report::FrameOptions options{
        .title = checkJobTitle(s), .askPreview = false, .preview = m.PREVIEWCHECKS != 0, .recordsPerTick = 25,
        .emptyCheck = [] { return 0LL; }, .offerExport = toolbar, .offerPdf = toolbar, .offerEmail = toolbar,
        .printFromPreview = m.DISABLEPRINTFROMPREVIEW != 1, .toolbarOutputs = false,
        .showEmptyNote = layout.noteWhenEmpty, .keepDesignFont = true};
    report::runReport(
        s, layout.report, std::move(options),
        // With no definition at all (another clerk's job took its placeholder away meanwhile) the job
        // still prints, once.
        report::primaryFile<PRLIMITS>(s, PRLIM::KEYLIMITID,
                                      [&PRLIM, wanted] { return PRLIM.LimitID == wanted ? 0 : 2; }, true),
        [&](report::ReportFrame& f) {
            if (printed)
                return;
            printed = true;
            if (layout.beforeBuild)
                layout.beforeBuild();
            callProcedure(s, "CREATEPRCPRINT@F");
            for ([[maybe_unused]] auto& r : walkPrintJob(s))
                layout.page(f);
            // The pages are whole now: the PDF is made from them before the preview or the printer.
            f.run().finish();
            pdfStep(f.run().pageFiles());
        });
    if (!printed)
        pdfStep({});
    s.GLOBALRESPONSE = 1;
}

} // namespace tespr
