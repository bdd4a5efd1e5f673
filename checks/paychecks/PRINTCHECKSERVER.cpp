// One print job of paychecks: the check format in force, one pass for all checks or a check pass and a
// voucher pass with the voucher paper prompt between them, the layout of the format for each pass, and
// the pass PDF cut into one PDF per check, each voucher protected with its employee's password and queued
// for e-mail. No window of its own.
#include <malloc.h>
#include <sys/stat.h>

#include <algorithm>
#include <array>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <random>
#include <string_view>
#include <thread>
#include <vector>

#include "checks/paychecks/PaycheckWork.h"
#include "checks/paychecks/Paychecks.h"
#include "core/library/Library.h"
#include "employees/subrecords/SubRecords.h"
#include "platform/data/Records.h"
#include "platform/pdfkit/PdfKit.h"
#include "platform/report/Report.h"
#include "platform/report/Designer.h"
#include "platform/runtime/ClerkPath.h"
#include "platform/runtime/Paths.h"
#include "platform/runtime/Strings.h"
#include "platform/session/ClerkFiles.h"
#include "platform/session/Session.h"
#include "platform/window/Messages.h"
#include "suite/posting/Posting.h"
#include "suite/tesdata/GLBANK.h"
#include "suite/tesdata/PRCPRINT.h"
#include "suite/tesdata/PREMP.h"
#include "suite/tesdata/PRLIMITS.h"
#include "suite/tesdata/SYSTEMS.h"

namespace tespr {

namespace fs = std::filesystem;

namespace {

// The layout of each check format code.
struct FormatLayout {
    std::string_view code;
    std::string_view layout;
};
constexpr std::array<FormatLayout, 32> kLayouts = {{
    {"9000", "PRINTPR9000@F"}, {"9000M", "PRINTPR9000@F"}, {"9001", "PRINTPR9001@F"}, {"9002", "PRINTPR9002@F"},
    {"9004M", "PRINTPR9004M@F"}, {"9020", "PRINTPR9020@F"}, {"9022", "PRINTPR9022@F"}, {"9022M", "PRINTPR9022@F"},
    {"9025", "PRINTPR9022@F"}, {"9025M", "PRINTPR9022@F"}, {"9024", "PRINTPR9024@F"}, {"9024M", "PRINTPR9024@F"},
    {"9039(b)", "PRINTPR9039B@F"}, {"9039M(b)", "PRINTPR9039B@F"}, {"9085(b)", "PRINTPR9085B@F"},
    {"9085M(b)", "PRINTPR9085B@F"}, {"9099(b)", "PRINTPR9099B@F"}, {"9099M(b)", "PRINTPR9099B@F"},
    {"9039", "PRINTPRLASER@F"}, {"9039L", "PRINTPRLASER@F"}, {"9039M", "PRINTPRLASER@F"}, {"9085", "PRINTPRLASER@F"},
    {"9085M", "PRINTPRLASER@F"}, {"9099", "PRINTPRLASER@F"}, {"9099M", "PRINTPRLASER@F"}, {"9209", "PRINTPRLASER@F"},
    {"9209M", "PRINTPRLASER@F"}, {"Magnetic", "PRINTPRLASER@F"}, {"Magnetic-M", "PRINTPRLASER@F"},
    {"Magnetic-C", "PRINTPRLASER@F"}, {"MagneticMC", "PRINTPRLASER@F"}, {"Magnetic-B", "PRINTPRLASER@F"},
}};

// The layout procedure of a code; empty for a code no stock has.
std::string layoutOf(Session& s, const std::string& code)
{
    std::string layout;
    if (code == "MagneticMB")
        layout = "PRINTPRLASER@F";
    else if (code == "9085(NGN)")
        layout = "PRINTPRCKNIGERIA@F";
    else if (code == "Custom")
        layout = siteOption(s, "SiteCustomCheckLayout") ? "PRINTPRCKCUSTOMVK@F" : "PRINTPRCKCUSTOM@F";
    else if (code == "Quillon")
        layout = "PRINTPRCHECKQL@F";
    else
        for (const FormatLayout& f : kLayouts)
            if (f.code == code)
                layout = f.layout;
    // A stock whose own layout is not in this build prints on the laser layout.
    if (!layout.empty() && !procedureExists(s, layout))
        layout = "PRINTPRLASER@F";
    return layout;
}

class CheckServer {
public:
    explicit CheckServer(Session& s) : s_(s), m_(checkModule(s)) {}
    void run();

private:
    void settleFormat(const SYSTEMS& sys);
    void printPass(const std::string& pass, bool second);
    void split();
    struct CheckFile;
    void queueVoucher(const CheckFile& check);

    Session& s_;
    CheckModule& m_;
};

void CheckServer::run()
{
    m_.VOUCHERNUMBERPREFIX.clear();

    // The layouts print on a report definition row; a company without one gets it for the job's length.
    bool placeholder = false;
    if (records<PRLIMITS>(s_) == 0) {
        Alias<PRLIMITS> row(s_);
        clear(row);
        row.LimitID = 1;
        placeholder = add(row) == err::None;
    }
    struct RemovePlaceholder {
        Session& s;
        bool on;
        ~RemovePlaceholder()
        {
            if (!on)
                return;
            Alias<PRLIMITS> row(s);
            row.LimitID = 1;
            if (get(row, PRLIM::KEYLIMITID) == err::None)
                del(row);
        }
    } removeAtEnd{s_, placeholder};
    {
        Alias<PRLIMITS> first(s_);
        setStored(On<PRLIMITS>(first));
        const bool found = next(first) == err::None;
        s_.REPORTFILTER = found && first.LimitID != 0 ? std::to_string(first.LimitID) : "1";
    }

    Alias<SYSTEMS> sys(s_);
    setStored(On<SYSTEMS>(sys));
    if (next(sys) != err::None)
        clear(sys);
    settleFormat(sys);

    const bool vouchers = std::any_of(m_.pay.begin(), m_.pay.end(), [](const PaycheckRow& r) { return r.DD == 1; });
    if (!vouchers) {
        printPass("All", false);
        return;
    }
    printPass("Checks", false);
    m_.VOUCHERPAPER = "Check";
    m_.VOUCHERCOMPANYADDRESS = 1;
    m_.CHECKPASS = "Vouchers";
    callProcedure(s_, "DDEPPAPERWINDOW@F");
    if (m_.CANCELCHECKRUN == 1 || hostClosesRun(s_))
        return;
    printPass("Vouchers", true);
}

void CheckServer::settleFormat(const SYSTEMS& sys)
{
    const Decimal& mode = s_.DECIMALVARIABLE;
    if (mode == Decimal(1)) {
        m_.CHECKFORMAT = clip(sys.PRCheckFormat.view());
        return;
    }
    if (mode.isZero())
        return;
    // One handwritten check: its bank account's format, or the company's.
    m_.pay.clear();
    m_.CHECKFORMAT = clip(sys.PRCheckFormat.view());
    m_.CHECKFORMFILE = clip(sys.PRCheckFilename.view());
    Alias<GLBANK> bank(s_);
    bank.Account = clip(postingGlobals(s_).ACCOUNTFIELD);
    if (get(bank, GLBK::KEYACCOUNT) != err::None)
        return;
    if (clip(bank.CheckFormat.view()).empty()) {
        bank.CheckFormat = "Default";
        if (put(bank) != err::None)
            FileErrorMessage(s_, " Saving GLBank");
    }
    if (clip(bank.CheckFormat.view()) != "Default") {
        m_.CHECKFORMAT = clip(bank.CheckFormat.view());
        m_.CHECKFORMFILE = clip(bank.CheckFormFile.view());
    }
}

void CheckServer::printPass(const std::string& pass, bool second)
{
    m_.CHECKPASS = pass;
    const std::string format = clip(m_.CHECKFORMAT);
    const std::string layout = layoutOf(s_, format);
    if (format == "Quillon") {
        const std::string form = clip(m_.CHECKFORMFILE);
        // The form file is a path the setup names: a stored name against the company folder, and only where a
        // clerk's typed path may lead.
        const ClerkPath where = form.empty() ? ClerkPath{} : resolveStoredPath(s_, form);
        std::error_code ec;
        if (!form.empty() && !where)
            message(s_, where.refusal, "Check Format", Icon::Exclamation);
        else if (form.empty() || !fs::is_regular_file(where.path, ec))
            message(s_, "Quillon filename: " + form + " does not exist.", "Check Format", Icon::Exclamation);
        else {
            // The form as the form printing finds it from the current folder, in the few characters it keeps.
            auto& designer = report::designerSettings(s_);
            designer.REPORTSEARCHPATH.clear();
            designer.REPORTFILENAME = pathFrom(s_.DATAPATH, s_.currentFolder, where.path);
            designer.REPORTEDITACTION = 0;
            callProcedure(s_, layout);
        }
    } else if (!layout.empty()) {
        callProcedure(s_, layout);
    } else {
        message(s_, "Please select a check format in Payroll setup!", "Check Format", Icon::Exclamation);
    }
    m_.vouchers.clear();
    s_.PDFFILENAME = checkPdfName(s_, second ? "Vouchers.pdf" : "Paychecks.pdf");
    std::error_code ec;
    if (!s_.PDFFILENAME.empty() && fs::exists(toLocalPath(s_.PDFFILENAME, s_.currentFolder), ec))
        split();
}

// One check's file of the split: what the file and the voucher e-mail need of the print record, not the
// record itself (a long run holds one of these per check).
struct CheckServer::CheckFile {
    std::uint16_t employee = 0;
    bool voucher = false;
    std::uint32_t ledgerRow = 0;
    Date periodEnd;
    int page = 0;
    std::string name;
    fs::path target;
    std::optional<std::string> password;
    bool written = false;
};

void CheckServer::split()
{
    const fs::path passFile = toLocalPath(s_.PDFFILENAME, s_.currentFolder);
    keepCheckPdf(s_, passFile.string());
    // Each writer reads the pass file from disk as it needs it: a long run's file is not held in memory.
    int pages = 0;
    {
        pdf::PageCutter job;
        if (!job.open(passFile).ok())
            return;
        pages = job.pageCount();
    }

    // What each check's file is, read in the session's order; the files are then written in parallel, and
    // what the session keeps of them is done after, in print order.
    std::vector<CheckFile> parts;
    int page = 0;
    std::optional<std::uint16_t> lastTaken;
    for (const PRCPRINT& r : walkPrintJob(s_)) {
        ++page;
        // The copies of one check follow each other: the first gives the file.
        if (lastTaken && *lastTaken == r.EmployeeID)
            continue;
        lastTaken = r.EmployeeID;

        const bool voucher = clip(r.Type.view()) == "D";
        std::string name = checkPdfName(s_, r.CheckNumber.view(), voucher);
        if (name.empty() || page > pages)
            continue;
        CheckFile part{.employee = r.EmployeeID, .voucher = voucher, .ledgerRow = std::uint32_t(r.Reserved),
                       .periodEnd = r.PeriodEndDate, .page = page, .name = name,
                       .target = toLocalPath(name, s_.currentFolder)};
        // A voucher is protected before it is first written, so its pay is never on disk in the clear.
        if (voucher) {
            Alias<PREMP> emp(s_);
            emp.EmployeeID = r.EmployeeID;
            if (get(emp, PRE::KEYEMPLOYEEID) == err::None && !clip(emp.VoucherPassword.view()).empty()) {
                part.password = voucherPassword(s_, emp.VoucherPassword.view());
                if (!part.password) {
                    message(s_, "The voucher password of employee " + std::to_string(r.EmployeeID) +
                                    " cannot be read, so voucher " + clip(r.CheckNumber.view()) +
                                    " was not saved as a PDF file.",
                            "Voucher Not Saved", Icon::Exclamation);
                    continue;
                }
            }
        }
        parts.push_back(std::move(part));
    }

    // Each writer cuts from a reader of its own: a qpdf document is not shared between threads. A reader
    // holds the file's cross-reference table and page references (under a kilobyte a page of the whole
    // file) and keeps what it read of each page it cut (some kilobytes), so it is opened again after a
    // number of checks, and a long run has fewer writers: what they hold at once stays within a bound. A
    // writer takes one stretch of the pages.
    constexpr std::size_t checksPerOpening = 1024;
    constexpr std::size_t bytesPerPageOfFile = 700, bytesPerPageCut = 8 * 1024;
    constexpr std::size_t writersMemory = std::size_t(96) << 20;
    const std::size_t eachWriter = std::size_t(std::max(pages, 1)) * bytesPerPageOfFile + checksPerOpening * bytesPerPageCut;
    // Every file is made and renamed in the one folder, whose lock the writers take in turn: beyond a few,
    // more writers only wait on it, spinning.
    constexpr std::size_t mostWriters = 3;
    const int writers = int(std::min({std::size_t(report::renderThreads()), (parts.size() + 7) / 8,
                                      std::max<std::size_t>(1, writersMemory / eachWriter), mostWriters}));
    auto write = [&](int writer) {
        pdf::PageCutter source;
        const std::size_t each = (parts.size() + std::size_t(std::max(writers, 1)) - 1) / std::size_t(std::max(writers, 1));
        const std::size_t from = std::size_t(writer) * each, to = std::min(parts.size(), from + each);
        for (std::size_t i = from; i < to; ++i) {
            if ((i - from) % checksPerOpening == 0 && !source.open(passFile).ok())
                return;
            CheckFile& part = parts[i];
            // A file is replaced whole; one that could not be written leaves no earlier run's file behind.
            part.written = source.writePage(part.page, part.target, part.password).ok();
            std::error_code ec;
            if (!part.written)
                fs::remove(part.target, ec);
        }
    };
    if (writers <= 1)
        write(0);
    else {
        std::vector<std::thread> threads;
        for (int w = 0; w < writers; ++w)
            threads.emplace_back(write, w);
        for (std::thread& t : threads)
            t.join();
    }
    // What the writers' readers held is free again, but in the writers' own allocation arenas, where the
    // rest of the run (the posting, the filing, the register) cannot reuse it: it goes back to the system.
    ::malloc_trim(0);

    std::vector<std::string> written;
    for (const CheckFile& part : parts)
        if (part.written)
            written.push_back(part.target.string());
    keepCheckPdfs(s_, written);
    for (const CheckFile& part : parts)
        if (part.written && part.voucher)
            queueVoucher(part);
}

void CheckServer::queueVoucher(const CheckFile& check)
{
    auto& queue = m_.vouchers;
    if (std::any_of(queue.begin(), queue.end(), [&](const VoucherEmail& v) { return v.EQEMPLOYEEID == check.employee; }))
        return;
    Alias<PREMP> emp(s_);
    emp.EmployeeID = check.employee;
    if (get(emp, PRE::KEYEMPLOYEEID) != err::None)
        clear(emp);
    VoucherEmail v;
    const std::string address = clip(emp.Email.view());
    const bool valid = address.find('@') != std::string::npos;
    const bool password = !clip(emp.VoucherPassword.view()).empty();
    v.EQOK = valid ? 1 : 0;
    v.EQOK_FLAG = valid ? 2 : 1;
    v.EQPASSWORD = password ? 1 : 0;
    v.EQPASSWORD_FLAG = password ? 3 : 1;
    v.EQEMPLOYEEID = check.employee;
    std::string name = clip(emp.FullName.view());
    name.erase(std::remove(name.begin(), name.end(), ','), name.end());
    v.EQEMPLOYEENAME = cutTo(name, 60);
    v.EQADDRESS = cutTo(address, 100);
    v.EQPROBLEM = valid ? "Valid" : "Invalid";
    v.EQPDFFILENAME = cutTo(check.name, 1000);
    v.EQPAGERANGE = "1";
    v.EQFIRSTNAME = clip(emp.FirstName.view());
    v.EQLASTNAME = clip(emp.LastName.view());
    v.EQGLTRANSID = check.ledgerRow;
    v.EQENDDATE = check.periodEnd;
    queue.push_back(std::move(v));
}

} // namespace

void PRINTCHECKSERVER(Session& s)
{
    CheckServer server(s);
    try {
        server.run();
    } catch (...) {
        // A job that breaks off leaves no pay readable on disk.
        removeCheckPdfs(s);
        throw;
    }
}

} // namespace tespr
