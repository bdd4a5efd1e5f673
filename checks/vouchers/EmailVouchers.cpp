// The e-mail window: direct-deposit vouchers to employees, one message per tagged recipient with its PDF,
// sent through the session's SMTP client off the window's thread and logged in EMAILLOG as each goes out.
#include "checks/paychecks/Paychecks.h"
#include "checks/register/Register.h"
#include "checks/stubs/Stubs.h"
#include "checks/vouchers/VoucherWork.h"
#include "checks/vouchers/Vouchers.h"

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <deque>
#include <filesystem>
#include <mutex>
#include <set>

#include "core/library/Library.h"
#include "employees/subrecords/SubRecords.h"
#include "platform/data/File.h"
#include "platform/data/Records.h"
#include "platform/pdfkit/PdfKit.h"
#include "platform/runtime/ClerkPath.h"
#include "platform/runtime/IniFile.h"
#include "platform/runtime/Paths.h"
#include "platform/runtime/Shell.h"
#include "platform/runtime/Picture.h"
#include "platform/runtime/Strings.h"
#include "platform/session/Session.h"
#include "platform/window/Kits.h"
#include "platform/window/ListRows.h"
#include "platform/window/Window.h"
#include "platform/window/Messages.h"
#include "suite/tesdata/EMAILLOG.h"
#include "suite/tesdata/GLTRANS.h"
#include "suite/tesdata/IMAGES.h"
#include "suite/tesdata/PREMP.h"
#include "suite/tesdata/PRLIMITS.h"
#include "suite/tesdata/PRTRANS.h"
#include "suite/tesdata/USERFILE.h"
#include "suite/tesmisc/Tesmisc.h"

namespace tespr {

namespace fs = std::filesystem;

namespace {

constexpr int MailReported = 455;   // private event: the SMTP client reported messages
constexpr std::size_t MaxWaiting = 50;

// What the SMTP client reported of one message, handed from its thread to the window's.
struct Report {
    std::uint32_t recipient = 0;
    Long logId = 0;   // the EMAILLOG row written before the message went
    std::string to, from, subject, text;
    std::vector<std::string> files;
    MailResult result;
};

// Shared with the client's callbacks, which may outlive the window: they post only while it is open.
struct Inbox {
    std::mutex mutex;
    std::condition_variable arrived;
    std::deque<Report> reports;
    Window* window = nullptr;
};

struct Attachment {
    std::string path;
    std::uint32_t recipient = 0;
    std::uint32_t recordId = 0;
};

const char* const lineBreak = "\r\n";

// Replaces the typographic quotes (Windows-1252 145 to 148) by plain ones.
std::string plainQuotes(std::string text)
{
    const std::pair<const char*, const char*> quotes[] = {
        {"\xE2\x80\x98", "'"}, {"\xE2\x80\x99", "'"}, {"\xE2\x80\x9C", "\""}, {"\xE2\x80\x9D", "\""},
        {"\x91", "'"},         {"\x92", "'"},         {"\x93", "\""},         {"\x94", "\""}};
    for (auto& [from, to] : quotes)
        for (auto at = text.find(from); at != std::string::npos; at = text.find(from, at + 1))
            text.replace(at, std::string_view(from).size(), to);
    return text;
}

std::string joined(const std::vector<std::string>& parts, const char* separator)
{
    std::string out;
    for (auto& p : parts)
        out += (out.empty() ? "" : separator) + p;
    return out;
}

// The voucher PDF a queue entry names, as a file on this machine: the run made it in the session's private
// folder, so it is the window's own file, never a path a clerk typed. Blank when the entry has none.
std::string voucherFile(Session& s, std::string_view stored)
{
    const std::string named = clip(stored);
    return named.empty() ? named : toLocalPath(named, s.currentFolder).string();
}

// A message as the log knows it from one run to the next: its To text and the names of its files (the
// folder they were written in is the clerk's session's own; the list names it the suite's way, with "\").
// Dates the log row of a message that went and files its voucher (the first of its files) on the row, as one
// write: a process killed between the two leaves the row undated, which the next run asks about, never a
// row logged as sent without the voucher it carried.
bool logSent(Session& s, Alias<EMAILLOG>& log, const std::string& voucher)
{
    Transaction t(*s.database());
    if (t.begin({schemaOf<EMAILLOG>().table, schemaOf<IMAGES>().table}) != err::None)
        return false;
    log.SentDate = s.clock().today();
    log.SentTime = s.clock().clock();
    if (put(log) != err::None ||
        (!voucher.empty() && !attachFile(s, "EmailLog", long(log.RecordID), voucher, "Email Attachment"))) {
        t.rollback();
        return false;
    }
    return t.commit() == err::None;
}

std::string messageIdentity(const std::string& to, const std::string& attachments)
{
    std::string out = clip(to);
    std::size_t from = 0;
    const std::string files = clip(attachments);
    while (from < files.size()) {
        const auto bar = std::min(files.find('|', from), files.size());
        const std::string file = files.substr(from, bar - from);
        const auto slash = file.find_last_of("/\\");
        out += "\n" + (slash == std::string::npos ? file : file.substr(slash + 1));
        from = bar + 1;
    }
    return out;
}

class VoucherWindow {
public:
    explicit VoucherWindow(Session& s)
        : s(s), m(checkModule(s)), mod(voucherModule(s)), queue(m.vouchers),
          w(s, "EmailVouchers", "Email Direct Deposit Vouchers to Employees"),
          list(w, "?LIST1",
               {{.header = "", .sortable = false, .icon = true},
                {.header = "", .sortable = false, .icon = true},
                {.header = "", .sortable = false, .icon = true},
                {.header = "Employee", .picture = "@n_7"},
                {.header = "Name", .picture = "@s60"},
                {.header = "Email Address", .picture = "@s100"},
                {.header = "Status", .picture = "@s30"}}),
          attachmentList(w, "?LIST2", {{.header = "Additional Attachments for Highlighted Employee", .picture = "@s200"}})
    {
    }

    void run();

private:
    bool fromJournal() const { return !s.DECIMALVARIABLE.isZero(); }
    void build();
    void listJournal();
    void recreateVouchers();
    bool printJournalStubs(Date checkDate);
    VoucherEmail employeeEntry(const PREMP& emp, const std::string& file) const;
    void dropListedFiles();
    void rewriteRunMessages();
    void show();
    void showAttachments();
    void showMessageType();
    VoucherEmail* highlighted();
    void storeOwnText();
    void tag(std::size_t n, bool on, bool quiet);
    void change();
    void viewPdf();
    void addAttachments(std::vector<std::string> files);
    void deleteAttachment();
    void exportPdfs();
    void send();
    std::string identity(const VoucherEmail& e) const;
    void untagSent();
    bool confirmUnfinished();
    void handOver();
    void takeReports();
    void logReport(const Report& r);
    bool closing();
    void settleAfterClose();
    std::string voucherMessage(const std::string& firstName, Date periodEnd, const char* what) const;
    struct Target {
        std::string name;
        fs::path path;
        std::optional<std::string> password;
    };
    std::optional<Target> voucherTarget(const std::string& checkNo, const PREMP& emp);
    std::string protectedVoucher(const std::string& extracted, const std::string& checkNo, const PREMP& emp);
    std::string voucherFromStubs(const pdf::PdfDocument& stubs, int first, int last, const std::string& checkNo,
                                 const PREMP& emp);

    Session& s;
    CheckModule& m;
    VoucherModule& mod;
    std::vector<VoucherEmail>& queue;
    WindowManager w;
    ListRows list;
    ListRows attachmentList;
    std::string company;

    std::string EmailFrom, EmailSubject, EMAILMESSAGETEXT, ownText;
    std::uint8_t LISTSOURCE = 0;
    double PERCENTCOMPLETE = 0;
    EmailSettings settings;
    std::vector<Attachment> AAQ;
    std::vector<std::uint32_t> shownAttachments;   // AAQ record ids of ?LIST2's rows
    std::optional<std::size_t> current;            // the entry whose own text is shown

    // The send run.
    std::shared_ptr<Inbox> inbox = std::make_shared<Inbox>();
    std::shared_ptr<std::atomic<bool>> withdrawn;   // the run's messages not yet begun are taken back
    bool SendingNow = false;
    std::vector<std::size_t> toSend;
    std::size_t SendIndex = 0;
    std::size_t outstanding = 0;
    double ProgressStep = 0;
    int sent = 0, failed = 0;
    std::vector<std::string> failures;
};

std::string VoucherWindow::voucherMessage(const std::string& firstName, Date periodEnd, const char* what) const
{
    return clip(firstName) + "," + lineBreak + lineBreak + what + clip(format(periodEnd, "@d01")) + " is attached." +
           lineBreak + lineBreak + "Regards," + lineBreak + company;
}

VoucherEmail* VoucherWindow::highlighted()
{
    auto n = list.selected();
    return n && *n < queue.size() ? &queue[*n] : nullptr;
}

void VoucherWindow::show()
{
    const auto kept = list.selected();
    list.clear();
    for (auto& e : queue) {
        e.EQOK_FLAG = e.EQOK == 1 ? 2 : 1;
        list.add({.values = {std::int64_t(e.EQOK), std::int64_t(e.EQPASSWORD), std::int64_t(e.EQATTACHMENT),
                             std::int64_t(e.EQEMPLOYEEID), e.EQEMPLOYEENAME, e.EQADDRESS, e.EQPROBLEM},
                  .icons = {voucherIcon(e.EQOK_FLAG), voucherIcon(e.EQPASSWORD_FLAG),
                            voucherIcon(e.EQATTACHMENT ? 5 : 1)}});
    }
    list.show();
    if (kept && *kept < list.size())
        list.select(*kept);
    else
        list.selectFirst();
}

void VoucherWindow::showAttachments()
{
    attachmentList.clear();
    shownAttachments.clear();
    if (auto* e = highlighted()) {
        for (auto& a : AAQ)
            if (a.recipient == e->EQEMPLOYEEID) {
                attachmentList.add({.values = {a.path}});
                shownAttachments.push_back(a.recordId);
            }
        e->EQATTACHMENT = shownAttachments.empty() ? 0 : 1;
    }
    attachmentList.show();
    attachmentList.selectFirst();
}

void VoucherWindow::storeOwnText()
{
    if (current && *current < queue.size())
        queue[*current].EQEMAILMESSAGETEXT = cutTo(ownText, 3000);
}

void VoucherWindow::showMessageType()
{
    storeOwnText();
    current = list.selected();
    ownText = highlighted() ? highlighted()->EQEMAILMESSAGETEXT : std::string();
    w.window().control("?EQEMAILMESSAGETEXT").hide(mod.MESSAGETYPE != 1);
    w.window().control("?EMAILMESSAGETEXT").hide(mod.MESSAGETYPE == 1);
    w.window().control("?FAKELIST").withText(mod.MESSAGETYPE == 1 ? "Message for highlighted Employee"
                                                                  : "Message for all Employees");
}

// Where the voucher of a check goes (a file left there before is removed) and the employee's voucher password
// for it. Nothing when no name can be made, or when a kept password cannot be unsealed: no voucher rather than
// an open one.
std::optional<VoucherWindow::Target> VoucherWindow::voucherTarget(const std::string& checkNo, const PREMP& emp)
{
    Target target;
    target.name = checkPdfName(s, checkNo, true);
    if (target.name.empty())
        return std::nullopt;
    target.path = toLocalPath(target.name, s.currentFolder);
    std::error_code ec;
    fs::remove(target.path, ec);
    if (!clip(emp.VoucherPassword.view()).empty()) {
        target.password = voucherPassword(s, emp.VoucherPassword.view());
        if (!target.password)
            return std::nullopt;
    }
    return target;
}

// Writes an extracted voucher under its check's name, protected with the employee's voucher password when one
// is kept. The file is the clerk's own (0600); the extracted copy goes in any case.
std::string VoucherWindow::protectedVoucher(const std::string& extracted, const std::string& checkNo, const PREMP& emp)
{
    const auto target = voucherTarget(checkNo, emp);
    bool written = false;
    std::error_code ec;
    if (target && target->password) {
        pdf::PdfDocument source;
        // The stored copy may already be protected with the same password.
        if (source.open(extracted, target->password).ok() || source.open(extracted).ok())
            written = pdf::writePages(source, 1, -1, target->path, target->password).ok();
    } else if (target) {
        fs::copy_file(extracted, target->path, fs::copy_options::overwrite_existing, ec);
        written = !ec;
    }
    fs::remove(extracted, ec);
    if (!written)
        return {};
    keepCheckPdf(s, target->path.string());
    return target->name;
}

// The vouchers of the journal in DECIMALVARIABLE, as they were filed when the checks were posted.
void VoucherWindow::listJournal()
{
    s.ui().setCursor(Cursor::Wait);
    queue.clear();
    Alias<GLTRANS> t(s);
    const Decimal journal = s.DECIMALVARIABLE;
    clear(t);
    t.JournalNo = journal;
    // From the journal on: the company's earlier journals come first in the key.
    setAt(t, GLT::KEYJOURNALNO);
    while (next(t) == err::None && t.JournalNo.value() == journal) {
        if (t.EmployeeID == 0)
            continue;
        // The first attachment filed on the ledger row. The check run's posting writes every check's ledger
        // rows alike; its filing names a voucher in the caption. Rows described "Direct Deposit" are vouchers
        // filed by the earlier program.
        Alias<IMAGES> img(s);
        clear(img);
        img.Type = std::string("GLTrans");
        img.NUMERICID = t.RecordID;
        if (get(img, IMG::KEYTYPENUMERICID, 2) != err::None)
            continue;
        if (clip(t.Description.view()) != "Direct Deposit" &&
            !std::string_view(img.CAPTION.view()).starts_with(filedVoucherCaption))
            continue;
        Alias<PREMP> emp(s);
        emp.EmployeeID = std::uint16_t(t.EmployeeID);
        if (get(emp, PRE::KEYEMPLOYEEID) != err::None)
            clear(emp);
        if (!userSeesEmployee(s, emp))
            continue;
        s.buffer<IMAGES>() = img;
        const std::string extracted = EXTRACTIMAGEFILE(s);
        if (extracted.empty())
            continue;
        const std::string checkNo = clip(t.CheckNo.view());
        const std::string file = protectedVoucher(extracted, checkNo, emp);

        VoucherEmail e = employeeEntry(emp, file);
        e.EQEMPLOYEEID = std::uint32_t(t.EmployeeID);
        e.EQGLTRANSID = std::uint32_t(t.RecordID);
        e.EQENDDATE = t.Date_;
        Alias<PRTRANS> tr(s);
        tr.CheckNo = checkNo;
        const Date periodEnd = get(tr, PRTR::KEYCHECKNO) == err::None ? tr.PeriodEndDate : Date();
        e.EQEMAILMESSAGETEXT = cutTo(voucherMessage(e.EQFIRSTNAME, periodEnd,
                                                    "Your direct deposit pay voucher for the pay period ending "),
                                     3000);
        queue.push_back(std::move(e));
    }
    s.ui().setCursor(Cursor::Arrow);
}

// A recipient of the employee mode, with the voucher file written for it (blank when none could be).
VoucherEmail VoucherWindow::employeeEntry(const PREMP& emp, const std::string& file) const
{
    VoucherEmail e;
    e.EQEMPLOYEEID = emp.EmployeeID;
    std::string name = clip(emp.FullName.view());
    std::erase(name, ',');
    e.EQEMPLOYEENAME = cutTo(name, 60);
    e.EQFIRSTNAME = clip(emp.PreferredName.view()).empty() ? clip(emp.FirstName.view()) : clip(emp.PreferredName.view());
    e.EQLASTNAME = clip(emp.LastName.view());
    e.EQADDRESS = cutTo(clip(emp.Email.view()), 100);
    const bool valid = practicalMailAddress(e.EQADDRESS);
    e.EQPROBLEM = valid ? "Valid" : "Invalid";
    e.EQOK = valid ? 1 : 0;
    const bool locked = !clip(emp.VoucherPassword.view()).empty();
    e.EQPASSWORD = locked ? 1 : 0;
    e.EQPASSWORD_FLAG = locked ? 3 : 1;
    e.EQPDFFILENAME = cutTo(file, 1000);
    e.EQPAGERANGE = file.empty() ? "0" : "1";
    e.EQATTACHMENT = std::any_of(AAQ.begin(), AAQ.end(), [&](auto& a) { return a.recipient == e.EQEMPLOYEEID; });
    return e;
}

// The voucher files written for the list in hand go before the list is built again, and with the window.
void VoucherWindow::dropListedFiles()
{
    if (!fromJournal())
        return;
    std::vector<std::string> files;
    for (auto& e : queue)
        if (!clip(e.EQPDFFILENAME).empty())
            files.push_back(voucherFile(s, e.EQPDFFILENAME));
    removeFiles(files);
}

// Pages first..last of the stub reprint's PDF as one employee's voucher, under the name of the employee's
// first check, locked as a filed voucher is.
std::string VoucherWindow::voucherFromStubs(const pdf::PdfDocument& stubs, int first, int last,
                                            const std::string& checkNo, const PREMP& emp)
{
    const auto target = voucherTarget(checkNo, emp);
    if (!target)
        return {};
    if (!pdf::writePages(stubs, first, last, target->path, target->password).ok()) {
        std::error_code ec;
        fs::remove(target->path, ec);
        return {};
    }
    keepCheckPdf(s, target->path.string());
    return target->name;
}

// Prints the direct-deposit stubs dated checkDate into CheckStubs.pdf through the stub reprint's e-mail
// mode. Its definition lives only for that run: reserved, so that a program that dies meanwhile leaves no
// definition in the clerks' lists, and removed again however the run ends. False when none could be added.
bool VoucherWindow::printJournalStubs(Date checkDate)
{
    Alias<PRLIMITS> d(s);
    clear(On<PRLIMITS>(d));
    d.USERID = clip(s.USERID);
    d.Report = "Print Pay Stubs";
    d.ReportTitle = "***EmailVouchers***";
    d.SELECTEDCHECKDATES = 1;
    d.CHECKDATEFROM = checkDate;
    d.CHECKDATETO = checkDate;
    d.PRIORYEAR = 1;   // each employee starts a page
    if (reserve(On<PRLIMITS>(d)) != err::None)
        return false;
    struct Restore {
        Session& s;
        Alias<PRLIMITS>& d;
        ~Restore()
        {
            stubModule(s).EmailStubsMode = "0";
            unreserve(On<PRLIMITS>(d));
            s.REPORTFILTER = "Paychecks";
        }
    } restore{s, d};
    s.REPORTFILTER = std::to_string(d.LimitID);
    stubModule(s).EmailStubsMode = "1";
    PrintPayStubs(s);
    return true;
}

// The vouchers of the journal made again from its direct-deposit checks: their stubs reprinted into one
// PDF, cut into one locked file per employee.
void VoucherWindow::recreateVouchers()
{
    s.ui().setCursor(Cursor::Wait);
    queue.clear();
    std::optional<PRTRANS> first;
    if (fromJournal()) {
        const auto journal = Long(s.DECIMALVARIABLE.toInt());
        for (auto& t : walk(s, PRTR::KEYPAIDJOURNALNO).where(&PRTRANS::PaidJournalNo, Condition::Eq, journal))
            if (t.Paid == 1) {
                first = t;
                break;
            }
    }
    auto& mvq = stubModule(s).MVQ;
    mvq.clear();
    if (first && printJournalStubs(first->CheckDate)) {
        const fs::path stubs = toLocalPath(checkPdfName(s, "CheckStubs.pdf"), s.currentFolder);
        pdf::PdfDocument source;
        if (!mvq.empty() && source.open(stubs).ok()) {
            const int pages = source.pageCount();
            for (std::size_t i = 0; i < mvq.size(); ++i) {
                // An employee's stubs run from the page it starts on to the page before the next one's.
                const int from = mvq[i].MVQPAGE;
                const int to = i + 1 < mvq.size() ? mvq[i + 1].MVQPAGE - 1 : pages;
                Alias<PREMP> emp(s);
                emp.EmployeeID = std::uint16_t(mvq[i].MVQEMPLOYEEID);
                if (get(emp, PRE::KEYEMPLOYEEID) != err::None || !userSeesEmployee(s, emp))
                    continue;
                if (std::any_of(queue.begin(), queue.end(),
                                [&](const VoucherEmail& e) { return e.EQEMPLOYEEID == mvq[i].MVQEMPLOYEEID; }))
                    continue;
                const std::string file = from >= 1 && to >= from && to <= pages
                                             ? voucherFromStubs(source, from, to, clip(mvq[i].MVQCHECKNUMBER), emp)
                                             : std::string();
                VoucherEmail e = employeeEntry(emp, file);
                e.EQENDDATE = first->PeriodEndDate;
                e.EQEMAILMESSAGETEXT = cutTo(
                    voucherMessage(e.EQFIRSTNAME, first->PeriodEndDate, "Your pay stub for the pay period ending "),
                    3000);
                queue.push_back(std::move(e));
            }
        }
        source.close();
        std::error_code ec;
        fs::remove(stubs, ec);
    }
    s.ui().setCursor(Cursor::Arrow);
}

// Opened by the check run: its list stands; each message names the period of the voucher.
void VoucherWindow::rewriteRunMessages()
{
    std::erase_if(queue, [&](const VoucherEmail& e) {
        Alias<PREMP> emp(s);
        emp.EmployeeID = std::uint16_t(e.EQEMPLOYEEID);
        return get(emp, PRE::KEYEMPLOYEEID) == err::None && !userSeesEmployee(s, emp);
    });
    for (auto& e : queue) {
        // The run marks an address valid by its "@"; one that cannot carry a message is not.
        if (e.EQPROBLEM == "Valid" && !practicalMailAddress(clip(e.EQADDRESS))) {
            e.EQPROBLEM = "Invalid";
            e.EQOK = 0;
        }
        e.EQEMAILMESSAGETEXT = cutTo(
            voucherMessage(e.EQFIRSTNAME, e.EQENDDATE, "Your direct deposit pay voucher for the pay period ending "), 3000);
    }
}

void VoucherWindow::build()
{
    if (LISTSOURCE == 1)
        recreateVouchers();
    else if (fromJournal())
        listJournal();
    else
        rewriteRunMessages();
    untagSent();
    std::stable_sort(queue.begin(), queue.end(), [](const VoucherEmail& a, const VoucherEmail& b) {
        const auto ka = upper(a.EQLASTNAME) + '\t' + upper(a.EQFIRSTNAME);
        const auto kb = upper(b.EQLASTNAME) + '\t' + upper(b.EQFIRSTNAME);
        return ka < kb;
    });
    current.reset();
    show();
    list.selectFirst();
    showAttachments();
    showMessageType();
}

void VoucherWindow::tag(std::size_t n, bool on, bool quiet)
{
    if (n >= queue.size())
        return;
    auto& e = queue[n];
    if (on && (clip(e.EQADDRESS).empty() || e.EQPROBLEM == "Invalid")) {
        if (!quiet)
            message(s, "You cannot select to email unless a valid email address is listed.", "Invalid Email Address",
                    Icon::Exclamation);
        return;
    }
    e.EQOK = on ? 1 : 0;
}

void VoucherWindow::change()
{
    auto n = list.selected();
    if (!n || *n >= queue.size())
        return;
    storeOwnText();
    if (mod.MESSAGETYPE == 0)
        mod.EMAILMESSAGETEXT = cutTo(EMAILMESSAGETEXT, 500);
    UpdatePREmailQ(s, queue[*n], false);
    ownText = queue[*n].EQEMAILMESSAGETEXT;
    show();
}

void VoucherWindow::viewPdf()
{
    auto* e = highlighted();
    if (!e || clip(e->EQPDFFILENAME).empty())
        return;
    // The password is shown only to a clerk who may see pay, and this window is open only to such a clerk.
    if (e->EQPASSWORD == 1 && mayViewPayAmounts(s)) {
        Alias<PREMP> emp(s);
        emp.EmployeeID = std::uint16_t(e->EQEMPLOYEEID);
        std::optional<std::string> password;
        if (get(emp, PRE::KEYEMPLOYEEID) == err::None)
            password = voucherPassword(s, emp.VoucherPassword.view());
        message(s,
                "The password for opening this PDF voucher is '" + clip(password.value_or("")) + "'.||" +
                    "Please be aware that not all PDF readers honor the password |" +
                    "protection technology. This means that depending on the pdf |" +
                    "reader used by the recipient of the email, it may or may not |" +
                    "require the password to view the file.",
                "Important Password Information", Icon::Information);
    }
    ShellOpenDocument(s, clip(e->EQPDFFILENAME));
}

void VoucherWindow::addAttachments(std::vector<std::string> files)
{
    if (files.empty())
        files = chooseAttachmentFiles(s);
    if (files.empty())
        return;
    const int answer = message(s, "Do you want to add this attachment to the|HIGHLIGHTED employee or to ALL employees?",
                               "Add to which employees?", Icon::Question, "&Highlighted|&All|&Cancel");
    if (answer == 3)
        return;
    auto* h = highlighted();
    if (answer == 1 && !h)
        return;
    for (auto& f : files) {
        for (auto& e : queue) {
            if (answer == 1 && &e != h)
                continue;
            std::uint32_t id = 0;
            for (auto& a : AAQ)
                id = std::max(id, a.recordId);
            AAQ.push_back({cutTo(f, 200), e.EQEMPLOYEEID, id + 1});
            e.EQATTACHMENT = 1;
        }
    }
    show();
    showAttachments();
}

void VoucherWindow::deleteAttachment()
{
    auto* e = highlighted();
    if (!e || shownAttachments.empty())
        return;
    auto n = attachmentList.selected().value_or(0);
    if (n >= shownAttachments.size())
        n = 0;
    if (!ask(s, "Are you sure you want to delete|the highlighted attachment?", "Confirm Delete"))
        return;
    const auto id = shownAttachments[n];
    std::erase_if(AAQ, [&](const Attachment& a) { return a.recordId == id; });
    showAttachments();
    show();
}

void VoucherWindow::exportPdfs()
{
    if (!mayViewPayAmounts(s))
        return;
    IniFile ini(suiteSettingsFile(s, "ZWSetup.ini"));
    const std::string start = ini.getString("Norvane Tessaro", "VoucherFolder", s.DATAPATH);
    auto folder = s.ui().folderDialog("Select a Folder for the exported voucher PDFs", start);
    if (!folder || clip(*folder).empty())
        return;
    // The folder is a clerk's typed path: the copies go only where such a path may lead.
    const ClerkPath confined = resolveClerkPath(s, clip(*folder));
    if (!confined) {
        message(s, confined.refusal, "Folder Not Allowed", Icon::Exclamation);
        return;
    }
    const fs::path target = confined.path;
    for (auto& e : queue) {
        if (clip(e.EQPDFFILENAME).empty())
            continue;
        std::string name = clip(format(e.EQENDDATE, "@d01-")) + " " + std::to_string(e.EQEMPLOYEEID) + " " +
                           clip(e.EQLASTNAME) + " " + left(clip(e.EQFIRSTNAME), 1) + ".pdf";
        // The name is built from the employee's own fields: no separators or ".." may lead elsewhere.
        for (auto& c : name)
            if (c == '/' || c == '\\' || static_cast<unsigned char>(c) < 0x20)
                c = '_';
        if (!mayReplaceFile(s, target / name))
            continue;
        std::error_code ec;
        fs::copy_file(voucherFile(s, e.EQPDFFILENAME), target / name,
                      fs::copy_options::overwrite_existing, ec);
        if (!ec)
            clerkFileWritten(s, (target / name).string());
    }
    ini.write("Norvane Tessaro", "VoucherFolder", clip(*folder));
    // The folder is opened by the desktop opener with the path as its one argument, never a command line.
    s.shell().open(target.string());
}

void VoucherWindow::send()
{
    const std::string address = upper(fromAddressPart(EmailFrom));
    if (!practicalMailAddress(address) || !headerSafe(EmailFrom)) {
        message(s, "The 'From:' value must contain a valid email address.", "Invalid FROM Address", Icon::Exclamation);
        w.window().select("?EMAILFROM");
        return;
    }
    if (EmailFrom.find(',') != std::string::npos) {
        message(s, "The 'From' field cannot contain a comma(,).", "Invalid Field Contents", Icon::Exclamation);
        return;
    }
    if (!headerSafe(EmailSubject)) {
        message(s, "The 'Subject' field cannot hold line breaks.", "Invalid Field Contents", Icon::Exclamation);
        w.window().select("?EMAILSUBJECT");
        return;
    }
    if (SendingNow)
        return;
    storeOwnText();
    EMAILMESSAGETEXT = plainQuotes(EMAILMESSAGETEXT);
    if (std::none_of(queue.begin(), queue.end(), [](auto& e) { return e.EQPROBLEM == "Valid"; })) {
        message(s, "None of the listed employees has a valid email address.", "Unable to Email", Icon::Exclamation);
        return;
    }
    if (!confirmUnfinished())
        return;
    toSend.clear();
    for (std::size_t i = 0; i < queue.size(); ++i)
        if (queue[i].EQOK == 1 && queue[i].EQPROBLEM == "Valid")
            toSend.push_back(i);
    if (toSend.empty())
        return;
    settings = loadEmailSettings(s);
    withdrawn = std::make_shared<std::atomic<bool>>(false);
    ProgressStep = 100.0 / double(toSend.size());
    PERCENTCOMPLETE = 0;
    SendIndex = 0;
    outstanding = 0;
    sent = failed = 0;
    failures.clear();
    w.window().control("?PERCENTCOMPLETE").show();
    w.window().control("?SENDINGPROMPT").show();
    std::error_code ec;
    fs::remove(suiteSettingsFile(s, "EMailSent.ini"), ec);
    SendingNow = true;
    handOver();
}

// Hands recipients to the SMTP client while fewer than 50 of its messages wait; each report hands on more.
void VoucherWindow::handOver()
{
    const std::string fromAddress = fromAddressPart(EmailFrom);
    const auto lt = EmailFrom.find('<');
    const std::string fromName = lt == std::string::npos ? std::string() : clip(EmailFrom.substr(0, lt));
    while (SendingNow && SendIndex < toSend.size() && s.mailer().pending() < MaxWaiting) {
        auto& e = queue[toSend[SendIndex++]];
        PERCENTCOMPLETE += ProgressStep;
        const std::string name = clip(e.EQEMPLOYEENAME), address = clip(e.EQADDRESS);
        const std::string toText = name + " <" + address + ">";
        if (!headerSafe(name) || !headerSafe(address) || !practicalMailAddress(address)) {
            ++failed;
            failures.push_back(std::to_string(e.EQEMPLOYEEID) + " " + name.substr(0, name.find_first_of("\r\n")) +
                               ": the name or address cannot be used in a message");
            continue;
        }
        // A journal's voucher that could not be written for the list (its filed copy no longer opens with the
        // employee's voucher password, say) is not sent as a message without its voucher.
        if (fromJournal() && clip(e.EQPDFFILENAME).empty()) {
            ++failed;
            failures.push_back(toText + ": the voucher could not be written, so it was not sent");
            continue;
        }
        MailMessage msg;
        msg.from = {fromName, fromAddress};
        msg.to = {{name, address}};
        msg.subject = clip(EmailSubject);
        msg.text = clip(mod.MESSAGETYPE == 1 ? e.EQEMAILMESSAGETEXT : EMAILMESSAGETEXT);
        std::vector<std::string> files;
        if (!clip(e.EQPDFFILENAME).empty())
            files.push_back(voucherFile(s, e.EQPDFFILENAME));
        for (auto& a : AAQ)
            if (a.recipient == e.EQEMPLOYEEID)
                files.push_back(toLocalPath(clip(a.path), s.currentFolder).string());
        for (auto& f : files)
            msg.attachments.push_back({f, {}, {}});
        Report r{e.EQEMPLOYEEID, 0, toText, clip(EmailFrom), msg.subject, msg.text, files, {}};
        // Logged before it goes, without a date until it went: a program that dies in between leaves a row
        // that the next run asks about, rather than a message sent twice unasked.
        Alias<EMAILLOG> log(s);
        clear(log);
        log.UserID = clip(s.USERID);
        log.EmailFrom = r.from;
        log.EmailTo = r.to;
        log.Subject = r.subject;
        log.Attachments = joined(r.files, "|");
        log.MessageText = r.text;
        if (add(log) != err::None) {
            ++failed;
            failures.push_back(toText + ": the message could not be logged, so it was not sent");
            continue;
        }
        r.logId = log.RecordID;
        ++outstanding;
        auto box = inbox;
        SmtpSettings server = smtpSettings(settings);
        server.withdrawn = withdrawn;
        s.mailer().sendAsync(server, std::move(msg), [box, r](const MailResult& result) mutable {
            r.result = result;
            std::lock_guard lock(box->mutex);
            box->reports.push_back(std::move(r));
            box->arrived.notify_all();
            if (box->window)
                box->window->post(UiEvent{.kind = EventKind::Private, .privateId = MailReported});
        });
    }
    if (SendingNow && SendIndex >= toSend.size() && outstanding == 0)
        takeReports();
}

// Logs each message the client delivered and untags its recipient, so a second Send does not send it
// again; failures stay tagged. The run ends with one summary.
void VoucherWindow::takeReports()
{
    std::deque<Report> reports;
    {
        std::lock_guard lock(inbox->mutex);
        reports.swap(inbox->reports);
    }
    for (auto& r : reports)
        logReport(r);
    if (!reports.empty())
        show();
    if (SendingNow && SendIndex < toSend.size())
        handOver();
    if (!SendingNow || SendIndex < toSend.size() || outstanding != 0)
        return;
    SendingNow = false;
    w.window().control("?PERCENTCOMPLETE").hide();
    w.window().control("?SENDINGPROMPT").hide();
    s.ui().setCursor(Cursor::Arrow);
    std::string text = "Email sending finished: sent " + std::to_string(sent) + ", failed " + std::to_string(failed) + ".";
    for (std::size_t i = 0; i < failures.size() && i < 10; ++i)
        text += "|" + failures[i];
    message(s, text, "Email Sending", failed ? Icon::Exclamation : Icon::Information);
}

// The log row of a message the client reported: dated when it went (and its recipient untagged, so a second
// Send does not send it again), removed when it did not go. Failures stay tagged.
void VoucherWindow::logReport(const Report& r)
{
    --outstanding;
    Alias<EMAILLOG> log(s);
    log.RecordID = r.logId;
    const bool logged = get(log, EML::KEYRECORDID) == err::None;
    if (!r.result.ok) {
        ++failed;
        failures.push_back(r.to + ": " + r.result.error);
        if (logged)
            del(log);
        return;
    }
    ++sent;
    IniFile(suiteSettingsFile(s, "ZWSetup.ini")).write("Email", "LastAddress", r.to);
    if (logged)
        logSent(s, log, r.files.empty() ? std::string() : r.files.front());
    for (auto& e : queue)
        if (e.EQEMPLOYEEID == r.recipient)
            e.EQOK = 0;
}

// The entry's message as the log knows it: its To text and the files it would carry.
std::string VoucherWindow::identity(const VoucherEmail& e) const
{
    std::vector<std::string> files;
    if (!clip(e.EQPDFFILENAME).empty())
        files.push_back(clip(e.EQPDFFILENAME));
    for (auto& a : AAQ)
        if (a.recipient == e.EQEMPLOYEEID)
            files.push_back(a.path);
    return messageIdentity(clip(e.EQEMPLOYEENAME) + " <" + clip(e.EQADDRESS) + ">", joined(files, "|"));
}

// A voucher whose message the log holds as sent is listed untagged, so that sending the journal again (after
// a window closed while it sent, say) does not send it twice; the clerk may still tag it.
void VoucherWindow::untagSent()
{
    std::set<std::string> sentBefore;
    for (auto& row : walk(s, EML::KEYRECORDID))
        if (row.SentDate.dayNumber() != 0)
            sentBefore.insert(messageIdentity(std::string(row.EmailTo.view()), std::string(row.Attachments.view())));
    if (sentBefore.empty())
        return;
    for (auto& e : queue)
        if (e.EQOK == 1 && !clip(e.EQPDFFILENAME).empty() && sentBefore.contains(identity(e)))
            e.EQOK = 0;
}

// Messages of the tagged recipients that a run logged as going but never saw go (the program stopped in
// between, or another clerk's run is still sending them) may have reached the recipient: the clerk decides whether each goes again. One not sent again is
// logged as sent now and untagged. False when the clerk cancels the send.
bool VoucherWindow::confirmUnfinished()
{
    std::vector<EMAILLOG> unfinished;
    for (auto& row : walk(s, EML::KEYRECORDID).where(&EMAILLOG::SentDate, Condition::Eq, Date()))
        unfinished.push_back(row);
    if (unfinished.empty())
        return true;
    for (auto& e : queue) {
        if (e.EQOK != 1 || e.EQPROBLEM != "Valid")
            continue;
        const std::string to = clip(e.EQEMPLOYEENAME) + " <" + clip(e.EQADDRESS) + ">";
        const std::string mine = identity(e);
        for (auto& row : unfinished) {
            if (messageIdentity(std::string(row.EmailTo.view()), std::string(row.Attachments.view())) != mine)
                continue;
            const int answer = message(s,
                                       "The message to " + to +
                                           " was logged as going out but never as sent: it may have gone out.|"
                                           "Do you want to send it again?",
                                       "Email May Have Been Sent", Icon::Question, "&Yes|&No|&Cancel");
            if (answer == 3)
                return false;
            Alias<EMAILLOG> log(s);
            log.RecordID = row.RecordID;
            if (get(log, EML::KEYRECORDID) != err::None)
                break;
            if (answer == 1) {
                del(log);
            } else {
                // The voucher it carried: this entry's, which the log's files were matched against.
                logSent(s, log, voucherFile(s, e.EQPDFFILENAME));
                e.EQOK = 0;
            }
            break;
        }
    }
    show();
    return true;
}

// Closed while messages were on their way: those not yet begun are taken back and stay tagged; the ones
// that go meanwhile are waited for and logged, so a later Send never sends them again and the check run
// removes no voucher before its message went.
void VoucherWindow::settleAfterClose()
{
    if (outstanding == 0)
        return;
    SendingNow = false;
    if (withdrawn)
        withdrawn->store(true);
    while (outstanding > 0) {
        std::deque<Report> reports;
        {
            std::unique_lock lock(inbox->mutex);
            inbox->arrived.wait(lock, [&] { return !inbox->reports.empty(); });
            reports.swap(inbox->reports);
        }
        for (auto& r : reports)
            logReport(r);
    }
    s.ui().setCursor(Cursor::Arrow);
}

bool VoucherWindow::closing()
{
    if (outstanding > 0 &&
        message(s, "The email is still being sent.|Are you sure you want to quit?", "Email Sending", Icon::Question,
                "&Yes|&No") != 1)
        return false;
    return true;
}

void VoucherWindow::run()
{
    company = companyName(s);
    // The payables files here hold no vendor names or addresses yet, so there is no one to notify.
    if (s.REPORTFILTER == "APChecks") {
        message(s, "Payment notices to vendors cannot be e-mailed from payroll: the vendors' addresses are not "
                   "available here.",
                "Email Payment Notification to Vendors", Icon::Exclamation);
        s.GLOBALRESPONSE = RequestCancelled;
        return;
    }
    // Vouchers show pay: a clerk without the wage-view right gets no list of them.
    if (!mayViewPayAmounts(s)) {
        // After a check run the list is only offered: a clerk who may print checks but not see pay is not
        // offered it, and the vouchers stay on the journal for a clerk who may.
        s.GLOBALRESPONSE = RequestCancelled;
        if (!fromJournal())
            return;
        message(s, "You do not have the right to view pay amounts, so vouchers cannot be listed or e-mailed.",
                "Access Denied", Icon::Exclamation);
        s.GLOBALRESPONSE = RequestCancelled;
        return;
    }
    settings = loadEmailSettings(s);

    Alias<USERFILE> user(s);
    user.USERID = s.USERID;
    if (get(user, USR::KEYUSERID) != err::None)
        clear(user);
    EmailFrom = clip(user.FirstName.view()) + " " + clip(user.LastName.view()) + " <email address here>";
    EmailSubject = "Direct Deposit Pay Voucher from " + company;
    EMAILMESSAGETEXT = "Your direct deposit pay voucher is attached ...";

    w.keepsPlace();
    w.help(dataArguments(s).JOBFIELD == "PR" ? "html/PR_Email_Vouchers.htm" : "html/AP_Email_Payment_Notifications.htm");
    w.group("Email Properties", "?GROUP1");
    w.prompt("From", "?EMAILFROM:Prompt");
    w.entry("?EMAILFROM", EmailFrom, "@s255");
    w.prompt("Subject", "?EMAILSUBJECT:Prompt");
    w.entry("?EMAILSUBJECT", EmailSubject, "@s255");
    w.text("?EQEMAILMESSAGETEXT", ownText);
    w.button("?EMAILSEND", "&Send Email", [this] { send(); }).withTip("Send Email Now");
    w.prompt("Tagged vouchers will be emailed to employees. Only employees with valid email addresses may be tagged.",
             "?TAGPROMPT");
    list.onIconClick([this](std::size_t n) {
        if (n < queue.size())
            tag(n, queue[n].EQOK == 0, false);
        show();
    });
    w.button("?TAG", "&Tag / Untag", [this] {
        if (auto n = list.selected(); n && *n < queue.size())
            tag(*n, queue[*n].EQOK == 0, false);
        show();
    });
    w.button("?CHANGE", "&Change", [this] { change(); }).withTip("Change Highlighted Record");
    w.button("?VIEW", "&View PDF", [this] { viewPdf(); });
    w.button("?TAGALL", "Tag &All", [this] {
        for (std::size_t i = 0; i < queue.size(); ++i)
            tag(i, true, true);
        show();
    });
    w.button("?UNTAGALL", "&Untag All", [this] {
        for (std::size_t i = 0; i < queue.size(); ++i)
            tag(i, false, true);
        show();
    });
    w.option("?LISTSOURCE", "Source for Employee List", LISTSOURCE,
             {{"Voucher Images Created During Check Posting", "0"}, {"Re-Created Vouchers", "1"}});
    // Opened by the check run, the list is the run's own vouchers: there is no journal to make them again from.
    if (!fromJournal())
        w.window().control("?LISTSOURCE:1").disable();
    w.button("?PASSWORDREGION", "", [this] {
        message(s,
                "If this option is selected, the voucher pdf will be distributed |with password protection. Please be "
                "aware that not all PDF  |readers honor the password protection technology. This means |that "
                "depending on the pdf reader used by the recipient of the |email, it may or may not require the "
                "password to view the file.",
                "Important Password Information", Icon::Information);
    });
    w.prompt("PDF voucher emailed to employee will be password protected", "?PASSWORDPROMPT");
    w.image("?TAGIMAGE", "checkon.ico");
    w.image("?PASSWORDIMAGE", "lock4.ico");
    w.prompt("Message for all Employees", "?FAKELIST");
    w.option("?MOD:MESSAGETYPE", "", mod.MESSAGETYPE,
             {{"Use standard message for all Employees", "0"}, {"Customize message for each Employee", "1"}});
    w.text("?EMAILMESSAGETEXT", EMAILMESSAGETEXT);
    w.button("?ADDATTACHMENT", "Add", [this] { addAttachments({}); });
    w.button("?DELETEATTACHMENT", "Delete", [this] { deleteAttachment(); });
    w.button("?EXPORT", "E&xport PDFs", [this] { exportPdfs(); });
    w.progress("?PERCENTCOMPLETE").hide();
    w.prompt("Sending email, please wait...", "?SENDINGPROMPT").hide();
    w.button("?CLOSE", "&Close", [this] {
        if (closing())
            w.close(RequestCompleted);
    });
    w.button("?SETUPEMAILSERVER", "Setup Email Server", [this] {
        SETUPEMAILMESSAGE(s);
        settings = loadEmailSettings(s);
    });

    for (const char* use : {"?MOD:MESSAGETYPE", "?MOD:MESSAGETYPE:0", "?MOD:MESSAGETYPE:1"})
        w.after(EventKind::Accepted, use, [this](const UiEvent&) {
            showMessageType();
            return Proceed;
        });
    for (const char* use : {"?LISTSOURCE", "?LISTSOURCE:0", "?LISTSOURCE:1"})
        w.after(EventKind::Accepted, use, [this](const UiEvent&) {
            if (!SendingNow) {
                dropListedFiles();
                build();
            }
            return Proceed;
        });
    w.after(EventKind::Accepted, "?EQEMAILMESSAGETEXT", [this](const UiEvent&) {
        storeOwnText();
        return Proceed;
    });
    w.after(EventKind::NewSelection, "?LIST1", [this](const UiEvent&) {
        showAttachments();
        showMessageType();
        return Proceed;
    });
    w.onDrop("?LIST1", [this](const UiEvent& e) {
        if (!e.files.empty())
            addAttachments(e.files);
    });
    w.onPrivate(MailReported, [this] { takeReports(); });
    w.before(EventKind::CloseWindow, "", [this](const UiEvent&) { return closing() ? Proceed : Refuse; });

    {
        std::lock_guard lock(inbox->mutex);
        inbox->window = &w.window();
    }
    if (settings.plainPassword)
        message(s, "The e-mail server password is stored in plain text in the settings file and is not used.|"
                   "Please enter it again under Setup Email Server.",
                "Email Settings", Icon::Exclamation);
    build();
    offerRemembered(s, w.window(), {"?EMAILFROM", "?EMAILSUBJECT"});
    w.run();
    {
        std::lock_guard lock(inbox->mutex);
        inbox->window = nullptr;
    }
    settleAfterClose();
    rememberEntries(s, w.window(), {"?EMAILFROM", "?EMAILSUBJECT"});
    storeOwnText();
    // Opened for a journal: the vouchers written out for it go with the window.
    if (fromJournal()) {
        dropListedFiles();
        s.DECIMALVARIABLE = Decimal(0);
    }
}

} // namespace

void EmailVouchers(Session& s)
{
    s.GLOBALRESPONSE = 0;
    VoucherWindow window(s);
    window.run();
}

} // namespace tespr
