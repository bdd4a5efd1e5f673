// A company with a clerk who may see pay, two employees paid by direct deposit, an SMTP server on this
// machine speaking STARTTLS with a certificate made for the test, and the session's SMTP client trusting it;
// and the same mail set-up on a copy of the posted company (PostedVouchers), for the cases that read what
// the real posting and check runs wrote.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <optional>

#include "checks/paychecks/Paychecks.h"
#include "checks/vouchers/VoucherWork.h"
#include "checks/vouchers/Vouchers.h"
#include "core/library/Library.h"
#include "employees/subrecords/SubRecords.h"
#include "platform/session/Session.h"
#include "platform/session/testing/TestCompany.h"
#include "platform/net/Net.h"
#include "platform/runtime/IniFile.h"
#include "platform/runtime/Paths.h"
#include "platform/runtime/Strings.h"
#include "platform/window/ScriptUi.h"
#include "suite/tesdata/PREMP.h"
#include "suite/tesdata/SYSTEMS.h"
#include "suite/tesdata/USERFILE.h"
#include "suite/tesmisc/Tesmisc.h"
#include "tests/platform/pdfkit/Tools.h"
#include "platform/net/testing/TrustingMailer.h"
#include "tests/support/PostedClerk.h"
#include "tests/support/net/LoopbackServers.h"

namespace tespr::vouchertest {

// The test Ui, which takes the run's summary whatever the server said and keeps it.
class MailUi : public ScriptUi {
public:
    int message(const MessageBox& box) override
    {
        if (box.caption == "Email Sending") {
            summaries.push_back(box.text);
            return 1;
        }
        return ScriptUi::message(box);
    }
    std::vector<std::string> summaries;
};

// The clerk sends the list from Pat's address and closes the window once `reports` messages in all have been
// told to it; the window is run and the script used up.
template <class Mailer>
void sendAndRun(Session& s, ScriptUi& ui, Mailer& mailer, ScriptUi::Visit& window, int reports)
{
    window.type("?EMAILFROM", "Pat Payroll <pat@tessaro.example>")
        .press("?EMAILSEND")
        .call([&mailer, reports] { ASSERT_TRUE(mailer.waitReported(reports)); })
        .close();
    EmailVouchers(s);
    ui.done();
}

inline void storeTestMailSettings(Session& s, int port)
{
    EmailSettings e;
    e.server = "127.0.0.1";
    e.port = port;
    e.user = "payroll";
    e.tls = 1;
    storeEmailSettings(s, e, std::string("smtp-secret"));
}

struct VoucherCompany {
    VoucherCompany(testnet::SmtpTestServer::Options o = starttls())
        : server(std::make_unique<testnet::SmtpTestServer>(o))
    {
        s.setUi(ui);
        s.USERID = "PAY";
        s.setMailer(mailer);
        c.add(USERFILE{.USERID = "PAY", .FirstName = "Pat", .LastName = "Payroll", .ViewPayAmounts = 1});
        c.add(SYSTEMS{.COMPANYNAME = "Tessaro Builders"});
        storeTestMailSettings(s, server->port());
    }
    static testnet::SmtpTestServer::Options starttls()
    {
        testnet::SmtpTestServer::Options o;
        o.offerStartTls = true;
        o.advertiseAuth = true;
        o.user = "payroll";
        o.password = "smtp-secret";
        return o;
    }
    PREMP employee(std::uint16_t id, const std::string& first, const std::string& last, const std::string& email,
                   const std::string& password = {}, std::uint8_t executive = 0)
    {
        PREMP e{};
        e.EmployeeID = id;
        e.FirstName = first;
        e.LastName = last;
        e.FullName = first + " " + last;
        e.Email = email;
        e.DirectDeposit = 1;
        e.DirectDepositFullAmt = 1;
        e.VoucherPassword = sealVoucherPassword(s, password);
        e.Executive = executive;
        return c.add(e);
    }
    // A voucher PDF of one page naming the employee, in the test's own folder.
    std::string voucherPdf(const std::string& name)
    {
        return pdf::test::makeTextPdf(dir / (name + ".pdf"), {"Direct Deposit Voucher " + name}).string();
    }
    // The entry the check run leaves in the e-mail list for a voucher.
    VoucherEmail queued(const PREMP& e, const std::string& pdf)
    {
        VoucherEmail v;
        v.EQOK = 1;
        v.EQEMPLOYEEID = e.EmployeeID;
        v.EQEMPLOYEENAME = clip(e.FullName.view());
        v.EQADDRESS = clip(e.Email.view());
        v.EQPROBLEM = "Valid";
        v.EQPDFFILENAME = pdf;
        v.EQPAGERANGE = "1";
        v.EQFIRSTNAME = clip(e.FirstName.view());
        v.EQLASTNAME = clip(e.LastName.view());
        v.EQENDDATE = Date::fromYmd(2025, 1, 11);
        return v;
    }
    // The clerk sends the list from Pat's address and closes the window once `reports` messages in all have been
    // told to it; the window is run and the script used up.
    void sendAndRun(ScriptUi::Visit& window, int reports) { vouchertest::sendAndRun(s, ui, *mailer, window, reports); }
    std::string settingsText() { return IniFile(suiteSettingsFile(s, "ZWSetup.ini")).getString("Email", "AuthPassword"); }

    TestCompany c;
    Session& s = c.session();
    MailUi ui;
    pdf::test::TempDir dir;
    std::shared_ptr<testnet::TrustingMailer> mailer = std::make_shared<testnet::TrustingMailer>(
        s.sharedClock(), testnet::TrustingMailer::Timeouts{std::chrono::seconds(5), std::chrono::seconds(20),
                                                           std::chrono::seconds(60)});
    std::unique_ptr<testnet::SmtpTestServer> server;
};

// A copy of the posted company (tests/support/PostedCompany.h), clerk DEM at the screen, with the test's
// SMTP server and settings; the clock stands on the day of the second check run.
struct PostedVouchers : testing::posted::PostedClerk {
    PostedVouchers() : server(std::make_unique<testnet::SmtpTestServer>(VoucherCompany::starttls()))
    {
        s.setUi(mail);
        s.setMailer(mailer);
        storeTestMailSettings(s, server->port());
    }
    // An employee's address and voucher password: the employee's set-up, not posted pay.
    void reachable(std::uint16_t id, const std::string& email, std::optional<std::string> password = {})
    {
        Alias<PREMP> e(s);
        e.EmployeeID = id;
        ASSERT_EQ(get(e, PRE::KEYEMPLOYEEID), err::None);
        e.Email = email;
        if (password)
            e.VoucherPassword = sealVoucherPassword(s, *password);
        ASSERT_EQ(put(e), err::None);
    }
    void sendAndRun(ScriptUi::Visit& window, int reports) { vouchertest::sendAndRun(s, mail, *mailer, window, reports); }

    MailUi mail;
    pdf::test::TempDir dir;
    std::shared_ptr<testnet::TrustingMailer> mailer = std::make_shared<testnet::TrustingMailer>(
        s.sharedClock(), testnet::TrustingMailer::Timeouts{std::chrono::seconds(5), std::chrono::seconds(20),
                                                           std::chrono::seconds(60)});
    std::unique_ptr<testnet::SmtpTestServer> server;
};

// The posted checks of the check run dated `day` (of the first run's month) that paid by direct deposit, as
// the run's posting marked them.
inline std::vector<PRTRANS> runVouchers(Session& s, int day)
{
    using namespace tespr::testing::posted;
    const Date date = Date::fromYmd(firstRunYear, firstRunMonth, day);
    return postedRows(s, [&](const PRTRANS& t) { return t.Paid == 1 && t.DirectDeposit == 1 && t.CheckDate == date; });
}

} // namespace tespr::vouchertest
