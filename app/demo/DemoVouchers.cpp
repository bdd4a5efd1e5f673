// The end of the crew's week: the check register of the checking account printed to a PDF in the company
// folder, and the voucherEmployee, paid in full by direct deposit from now on, sent her voucher made again from
// the check run's journal, through a mail server the demo runs on this machine (STARTTLS with a
// certificate made for it). Each message the server took is kept as a file in the company's "Mail" folder.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <ostream>
#include <iterator>
#include <optional>
#include <string>
#include <utility>

#include "app/demo/Demo.h"
#include "app/demo/PdfAnswers.h"
#include "checks/register/Register.h"
#include "checks/vouchers/Vouchers.h"
#include "employees/master/Employees.h"
#include "platform/data/Records.h"
#include "platform/net/Net.h"
#include "platform/net/testing/LoopbackServers.h"
#include "platform/net/testing/TrustingMailer.h"
#include "platform/runtime/ClerkPath.h"
#include "platform/runtime/Strings.h"
#include "platform/session/Session.h"
#include "platform/window/ScriptUi.h"
#include "core/definitions/Definitions.h"
#include "suite/tesmisc/Tesmisc.h"
#include "suite/tesdata/EMAILLOG.h"
#include "suite/tesdata/GLLIMITS.h"
#include "suite/tesdata/PRDDEP.h"
#include "suite/tesdata/PREMP.h"
#include "suite/tesdata/PRTRANS.h"

namespace tespr {

namespace {

namespace fs = std::filesystem;

constexpr UShort voucherEmployee = 101;
const char* const carpenterAddress = "rosa.alvarez@example.com";
const char* const registerTitle = "Crew week register";
const char* const mailUser = "payroll";
const char* const mailPassword = "demo-mail";

// The demo's mail server keeps one certificate in the company's keys folder (owner-only), so that the
// served company's clerks trust the same server the demo set up; that certificate marks a company the demo
// made.
fs::path mailCertificateFile(const fs::path& company) { return company / "keys" / "demo-mail.crt"; }
fs::path mailKeyFile(const fs::path& company) { return company / "keys" / "demo-mail.key"; }

std::optional<testnet::LoopbackIdentity> keptIdentity(const fs::path& company)
{
    std::ifstream cert(mailCertificateFile(company), std::ios::binary), key(mailKeyFile(company), std::ios::binary);
    if (!cert || !key)
        return std::nullopt;
    testnet::LoopbackIdentity id;
    id.certificatePem.assign(std::istreambuf_iterator<char>(cert), {});
    id.keyPem.assign(std::istreambuf_iterator<char>(key), {});
    if (id.certificatePem.empty() || id.keyPem.empty())
        return std::nullopt;
    return id;
}

bool keepIdentity(const fs::path& company, const testnet::LoopbackIdentity& id)
{
    const fs::path keys = company / "keys";
    std::error_code ec;
    fs::create_directories(keys, ec);
    ::chmod(keys.c_str(), 0700);
    for (const auto& [file, pem] : {std::pair{mailCertificateFile(company), &id.certificatePem},
                                    std::pair{mailKeyFile(company), &id.keyPem}}) {
        const int fd = ::open(file.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_NOFOLLOW | O_CLOEXEC, 0600);
        if (fd < 0)
            return false;
        const bool ok = ::write(fd, pem->data(), pem->size()) == ssize_t(pem->size());
        ::close(fd);
        if (!ok)
            return false;
    }
    return true;
}

// A message the demo's mail server took, kept as file `number` of the company's "Mail" folder.
// The recipient comes from the mail client: it names a file only through the company's own path rule. Empty
// when that refuses it.
fs::path keepMail(const fs::path& company, const testnet::SmtpTestServer::Message& m, std::size_t number)
{
    std::error_code ec;
    fs::create_directories(company / "Mail", ec);
    std::string to = m.recipients.empty() ? std::string("nobody") : m.recipients.front();
    for (char& c : to)
        if (c == '/' || c == '\\' || static_cast<unsigned char>(c) < 0x20)
            c = '_';
    const ClerkPath file =
        resolveClerkPath(company, "Mail/voucher " + std::to_string(number) + " to " + to + ".eml", company);
    if (!file)
        return {};
    std::ofstream(file.path, std::ios::binary) << m.data;
    return file.path;
}

// Sends through the real SMTP client; mail to this machine trusts the demo's mail server's certificate.
class DemoSessionMailer final : public Mailer {
public:
    DemoSessionMailer(std::shared_ptr<const Clock> clock, fs::path certificate)
        : certificate_(std::move(certificate)), inner_(makeSmtpMailer(std::move(clock)))
    {
    }
    void sendAsync(const SmtpSettings& settings, MailMessage message,
                   std::function<void(const MailResult&)> done) override
    {
        SmtpSettings s = settings;
        if (s.server == "127.0.0.1")
            s.trustedCertificates = certificate_;
        inner_->sendAsync(s, std::move(message), std::move(done));
    }
    std::size_t pending() const override { return inner_->pending(); }

private:
    fs::path certificate_;
    std::unique_ptr<Mailer> inner_;
};

} // namespace

struct DemoMailServer::Server {
    explicit Server(testnet::SmtpTestServer::Options options) : smtp(std::move(options)) {}
    testnet::SmtpTestServer smtp;
};

DemoMailServer::DemoMailServer(const fs::path& company, int port, const std::string& user,
                               const std::string& password, const testnet::LoopbackIdentity& identity)
    : company_(company)
{
    testnet::SmtpTestServer::Options options;
    options.offerStartTls = true;
    options.advertiseAuth = true;
    options.user = user;
    options.password = password;
    options.port = port;
    options.identity = identity;
    options.received = [this](const testnet::SmtpTestServer::Message& m) {
        std::lock_guard lock(mu_);
        // The next number the folder does not hold yet: what the demo and earlier servings kept stays.
        std::size_t number = 1;
        std::error_code ec;
        for (const auto& f : fs::directory_iterator(company_ / "Mail", ec))
            if (f.path().filename().string().starts_with("voucher "))
                ++number;
        keepMail(company_, m, number);
        ++kept_;
        keptCv_.notify_all();
    };
    server_ = std::make_unique<Server>(std::move(options));
}

DemoMailServer::~DemoMailServer() = default;

int DemoMailServer::port() const { return server_->smtp.port(); }

bool DemoMailServer::waitKept(std::size_t n, std::chrono::seconds guard)
{
    std::unique_lock lock(mu_);
    return keptCv_.wait_for(lock, guard, [&] { return kept_ >= n; });
}

void DemoMailServer::serve(Session& s) const { sendThroughDemoMail(s, company_); }

bool keepsDemoMail(const fs::path& company)
{
    std::error_code ec;
    return fs::is_regular_file(mailCertificateFile(company), ec);
}

void sendThroughDemoMail(Session& s, const fs::path& company)
{
    s.setMailer(std::make_shared<DemoSessionMailer>(s.sharedClock(), mailCertificateFile(company)));
}

std::unique_ptr<DemoMailServer> startDemoMailServer(const fs::path& company)
{
    const auto identity = keptIdentity(company);
    if (!identity)
        return nullptr;
    Session s;
    if (s.openCompany(company) != 0)
        throw std::runtime_error("the company cannot be opened");
    s.currentFolder = company;
    const EmailSettings e = loadEmailSettings(s);
    if (e.server != "127.0.0.1" || e.port <= 0 || e.port > 65535)
        return nullptr;
    return std::make_unique<DemoMailServer>(company, int(e.port), e.user, e.password.value_or(""), *identity);
}

// The voucherEmployee paid in full by direct deposit into her account, without pre-notification, and given her
// address: through the employee form and its Direct Deposit window.
int demoDirectDeposit(Session& s, std::ostream& out, std::ostream& err)
{
    auto& PRE = s.buffer<PREMP>();
    PRE.EmployeeID = voucherEmployee;
    if (get(s, PRE::KEYEMPLOYEEID) != err::None) {
        err << "the carpenter's direct deposit: employee " << voucherEmployee << " is not on file\n";
        return 1;
    }
    if (PRE.DirectDeposit == 1 && PRE.DirectDepositFullAmt == 1 && clip(PRE.Email.view()) == carpenterAddress) {
        out << "employee " << voucherEmployee << ": kept, paid in full by direct deposit\n";
        return 0;
    }
    std::string account;
    for (auto& d : walk<PRDDEP>(s, PRDD::KEYEMPLOYEEID))
        if (d.EMPLOYEEID == voucherEmployee && account.empty())
            account = clip(d.BankName.view()) + "  " + maskedAccount(d.Account.view()) + "  " + clip(d.TYPE.view());
    if (account.empty()) {
        err << "the carpenter's direct deposit: she has no deposit account\n";
        return 1;
    }
    ScriptedClerk clerk(s);
    auto& ui = clerk.script();
    ui.on("UpdateDirectDeposit")
        .choose("?PreNotification", "0")
        .choose("?PRE:DirectDepositFullAmt", "1")
        .choose("?UseThisAccount", account)
        .press("?Close");
    ui.on("UpdatePREmp")
        .type("?PRE:EMAIL", carpenterAddress)
        .choose("?CURRENTTAB", "&Rates")
        .press("?DIRECTDEPOSIT")
        .press("?OK");
    if (!clerk.run(UpdatePREmp, ChangeRecord, RequestCompleted, "the carpenter's direct deposit", err))
        return 1;
    out << "employee " << voucherEmployee << ": paid in full by direct deposit from now on, e-mail " << carpenterAddress
        << "\n";
    return 0;
}

int demoRegister(Session& s, std::ostream& out, std::ostream& err)
{
    // The definition as the register's list keeps it: the checking account the demo's checks are drawn on.
    ULong id = 0;
    for (auto& d : walk<GLLIMITS>(s, GLL::KEYLIMITID))
        if (clip(d.Report.view()) == checkRegisterFamily().report && clip(d.ReportTitle.view()) == registerTitle)
            id = d.LimitID;
    if (id == 0) {
        Alias<GLLIMITS> d(s);
        clear(On<GLLIMITS>(d));
        d.Report = checkRegisterFamily().report;
        d.ReportTitle = registerTitle;
        d.USERID = clip(s.USERID);
        d.AccountFrom = "1010";
        if (add(On<GLLIMITS>(d)) != err::None) {
            err << "check register: the definition could not be added: " << errorText(s) << "\n";
            return 1;
        }
        id = d.LimitID;
    }
    const fs::path pdf = s.currentFolder / "Payroll Check Register.pdf";
    std::error_code ec;
    fs::remove(pdf, ec);
    ScriptedClerk clerk(s);
    auto& ui = clerk.script();
    answerPdfFromPreview(ui, pdf.string(), 1);
    s.REPORTFILTER = std::to_string(id);
    if (!clerk.run(PrintPRCkRegister, 0, 1, "check register", err))
        return 1;
    if (!fs::exists(pdf)) {
        err << "check register: no PDF was made\n";
        return 1;
    }
    out << "check register of account 1010: " << pdf.string() << "\n";
    return 0;
}

int demoVouchers(Session& s, std::ostream& out, std::ostream& err)
{
    // The journal the carpenter's voucher was paid in.
    Long journal = 0;
    for (auto& t : walk<PRTRANS>(s, PRTR::KEYTRANSID))
        if (t.EmployeeID == voucherEmployee && t.Paid == 1)
            journal = t.PaidJournalNo;
    if (journal == 0) {
        err << "vouchers: the voucherEmployee has no paid check\n";
        return 1;
    }
    // A run before sent it: the voucher window lists a voucher the mail log holds as sent untagged, so that
    // it is not sent twice.
    for (auto& row : walk<EMAILLOG>(s, EML::KEYRECORDID))
        if (row.SentDate.dayNumber() != 0 && std::string(row.EmailTo.view()).find(carpenterAddress) != std::string::npos) {
            out << "the carpenter's voucher: kept, e-mailed by an earlier run\n";
            return 0;
        }

    const fs::path company = s.currentFolder;
    auto identity = keptIdentity(company);
    if (!identity) {
        identity = testnet::makeLoopbackIdentity(825);
        if (!keepIdentity(company, *identity)) {
            err << "vouchers: the mail server's certificate could not be kept in " << (company / "keys").string() << "\n";
            return 1;
        }
    }
    testnet::SmtpTestServer::Options options;
    options.offerStartTls = true;
    options.advertiseAuth = true;
    options.user = mailUser;
    options.password = mailPassword;
    options.identity = *identity;
    testnet::SmtpTestServer server(options);
    // The session's SMTP client trusts the demo server's certificate; the window is told within 90 seconds.
    using namespace std::chrono_literals;
    auto mailer = std::make_shared<testnet::TrustingMailer>(s.sharedClock(), testnet::TrustingMailer::Timeouts{10s, 60s, 90s},
                                                            mailCertificateFile(company));
    s.setMailer(mailer);

    ScriptedClerk clerk(s);
    clerk.script()
        .on("SETUPEMAILMESSAGE")
        .type("?Server", "127.0.0.1")
        .type("?Port", std::to_string(server.port()))
        .type("?AuthUser", options.user)
        .type("?AuthPassword", options.password)
        .choose("?SSL", "0")
        .choose("?TLS", "1")
        .press("?OK");
    if (!clerk.run(SETUPEMAILMESSAGE, 0, RequestCompleted, "the mail server settings", err))
        return 1;

    // From the journals of direct-deposit pay, the carpenter's voucher made again and sent.
    auto& ui = clerk.script();   // each run of the clerk starts a fresh script
    ui.on("BrowseEmailVouchers").press("?PROCEED").press("?CLOSE");
    ui.on("EmailVouchers")
        .choose("?LISTSOURCE", "1")
        .type("?EMAILFROM", "Demo Clerk <payroll@tessaro.example>")
        .press("?EMAILSEND")
        .call([&] { mailer->waitReported(1); })
        .close();
    ui.expectMessage("Email Sending", "Email sending finished: sent 1, failed 0.");
    dataArguments(s).JOBFIELD = "PR";
    if (!clerk.run(BrowseEmailVouchers, 0, RequestCompleted, "the carpenter's voucher", err))
        return 1;

    const auto received = server.messages();
    if (received.empty()) {
        err << "vouchers: the mail server received nothing\n";
        return 1;
    }
    for (std::size_t i = 0; i < received.size(); ++i) {
        const auto& m = received[i];
        const std::string to = m.recipients.empty() ? std::string("nobody") : m.recipients.front();
        const fs::path file = keepMail(company, m, i + 1);
        if (file.empty()) {
            err << "vouchers: the message to " << to << " cannot be kept in the Mail folder\n";
            return 1;
        }
        out << "voucher of journal " << journal << " e-mailed to " << to << " through the mail server on 127.0.0.1:"
            << server.port() << (m.overTls ? " over STARTTLS" : "") << ": " << file.string() << "\n";
    }
    return 0;
}

} // namespace tespr
