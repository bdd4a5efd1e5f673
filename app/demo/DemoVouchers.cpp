// The end of the crew's week: the check register of the checking account printed to a PDF in the company
// folder, and the voucherEmployee, paid in full by direct deposit from now on, sent her voucher made again from
// the check run's journal, through a mail server the demo runs on this machine (STARTTLS with a
// certificate made for it). Each message the server took is kept as a file in the company's "Mail" folder.
#include <chrono>
#include <filesystem>
#include <fstream>
#include <ostream>
#include <string>

#include "app/demo/Demo.h"
#include "app/demo/PdfAnswers.h"
#include "checks/register/Register.h"
#include "checks/vouchers/Vouchers.h"
#include "employees/master/Employees.h"
#include "platform/data/Records.h"
#include "platform/data/Session.h"
#include "platform/net/testing/LoopbackServers.h"
#include "platform/net/testing/TrustingMailer.h"
#include "platform/runtime/Strings.h"
#include "platform/window/ScriptUi.h"
#include "reports/definitions/Definitions.h"
#include "suite/tesmisc/Tesmisc.h"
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

} // namespace

// The carpenter paid in full by direct deposit into her account, without pre-notification, and given her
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
    if (demoDirectDeposit(s, out, err) != 0)
        return 1;
    // The journal the carpenter's check was paid in.
    Long journal = 0;
    for (auto& t : walk<PRTRANS>(s, PRTR::KEYTRANSID))
        if (t.EmployeeID == voucherEmployee && t.Paid == 1)
            journal = t.PaidJournalNo;
    if (journal == 0) {
        err << "vouchers: the voucherEmployee has no paid check\n";
        return 1;
    }

    testnet::SmtpTestServer::Options options;
    options.offerStartTls = true;
    options.advertiseAuth = true;
    options.user = "payroll";
    options.password = "demo-mail";
    testnet::SmtpTestServer server(options);
    // The session's SMTP client trusts the demo server's certificate; the window is told within 90 seconds.
    using namespace std::chrono_literals;
    auto mailer = std::make_shared<testnet::TrustingMailer>(s.sharedClock(), testnet::TrustingMailer::Timeouts{10s, 60s, 90s});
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
    const fs::path folder = s.currentFolder / "Mail";
    fs::create_directories(folder);
    for (std::size_t i = 0; i < received.size(); ++i) {
        const auto& m = received[i];
        const std::string to = m.recipients.empty() ? std::string("nobody") : m.recipients.front();
        const fs::path file = folder / ("voucher " + std::to_string(i + 1) + " to " + to + ".eml");
        std::ofstream(file, std::ios::binary) << m.data;
        out << "voucher of journal " << journal << " e-mailed to " << to << " through the mail server on 127.0.0.1:"
            << server.port() << (m.overTls ? " over STARTTLS" : "") << ": " << file.string() << "\n";
    }
    return 0;
}

} // namespace tespr
