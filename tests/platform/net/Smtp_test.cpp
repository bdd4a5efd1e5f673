/*
 * Sends mail through the SMTP mailer to a server inside the test process and compares both ends:
 * the result given to the callback, and the envelopes, data, commands and logins the server
 * recorded. Most tests go through sendAndWait, which turns the asynchronous send into a blocking
 * one. Those about the queue call sendAsync directly, since they depend on when and on which
 * thread reports arrive. The settings start as plain loopback, and tests that need TLS or a login
 * change them.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <future>
#include <thread>
#include <unistd.h>

#include "platform/net/Net.h"
#include "platform/runtime/Clock.h"
#include "tests/support/net/LoopbackServers.h"
#include "tests/support/net/MimeReader.h"

namespace fs = std::filesystem;
using tespr::MailMessage;
using tespr::MailResult;
using tespr::SmtpSecurity;
using tespr::SmtpSettings;
using tespr::testnet::SmtpTestServer;

namespace {

// Stands still at 09:30:00, which the exact Date header in the first test relies on.
std::shared_ptr<const tespr::Clock> clock()
{
    return std::make_shared<tespr::FixedClock>(tespr::Date::fromYmd(2026, 12, 16), tespr::Time::fromHms(9, 30));
}

// Even added together, the 5 and 20 seconds stay below the 30 that sendAndWait allows, so a hung
// connection should be reported by the mailer itself and not as a test timeout.
SmtpSettings loopback(const SmtpTestServer& server)
{
    SmtpSettings s;
    s.server = "127.0.0.1";
    s.port = server.port();
    s.security = SmtpSecurity::PlainLoopback;
    s.connectTimeout = std::chrono::seconds(5);
    s.timeout = std::chrono::seconds(20);
    return s;
}

MailMessage voucherMail()
{
    MailMessage m;
    m.from = {"Payroll", "payroll@example.com"};
    m.to = {{"Ann Smith", "ann@example.com"}};
    m.subject = "Direct deposit voucher";
    m.text = "Your voucher is attached.";
    return m;
}

// Sends one message and waits (bounded) for its report.
MailResult sendAndWait(tespr::Mailer& mailer, const SmtpSettings& settings, MailMessage m)
{
    // Shared with the callback because the wait below can give up first. A late report then still
    // finds a live promise, where a reference to a local one would dangle.
    auto done = std::make_shared<std::promise<MailResult>>();
    auto result = done->get_future();
    mailer.sendAsync(settings, std::move(m), [done](const MailResult& r) { done->set_value(r); });
    if (result.wait_for(std::chrono::seconds(30)) != std::future_status::ready)
        return {false, "test timed out"};
    return result.get();
}

TEST(SmtpMailer, HtmlMessageWithPdfArrivesWhole)
{
    const fs::path pdf = fs::temp_directory_path() / ("tespr_smtp_voucher_" + std::to_string(::getpid()) + ".pdf");
    std::string pdfBytes = "%PDF-1.4\n";
    // Since 31 is odd, the low byte runs through all 256 values. With the 9-byte header the file
    // has 5009 bytes, two more than a multiple of three, so its base64 also needs padding.
    for (int i = 0; i < 5000; ++i)
        pdfBytes += char(i * 31 & 0xff);
    { std::ofstream(pdf, std::ios::binary) << pdfBytes; }

    SmtpTestServer server;
    auto mailer = tespr::makeSmtpMailer(clock());
    MailMessage m = voucherMail();
    m.cc = {{"", "hr@example.com"}};
    m.bcc = {{"", "audit@example.com"}};
    m.subject = "Voucher — Dezember";
    // A line of just "." and lines starting with one would end or corrupt DATA without dot-stuffing.
    m.text = "Hello Ann,\n.\n..two dots\nNet pay 1.234,56 €\n";
    m.html = "<p>Hello Ann,</p>\n.<p>Net pay <b>1.234,56 €</b></p>";
    m.attachments.push_back({pdf, "Voucher 1042.pdf", ""});

    const MailResult r = sendAndWait(*mailer, loopback(server), m);
    ASSERT_TRUE(r.ok) << r.error;

    const auto received = server.messages();
    ASSERT_EQ(received.size(), 1u);
    EXPECT_EQ(received[0].mailFrom, "payroll@example.com");
    // The envelope lists To, Cc and Bcc together, in that order. This is the only place the Bcc
    // address shows, as the header check below expects none.
    EXPECT_EQ(received[0].recipients,
              (std::vector<std::string>{"ann@example.com", "hr@example.com", "audit@example.com"}));

    const auto msg = tespr::testnet::parseMime(received[0].data);
    EXPECT_EQ(msg.header("Date"), "Wed, 16 Dec 2026 09:30:00 +0000");
    EXPECT_EQ(tespr::testnet::decodeHeader(msg.header("Subject")), "Voucher — Dezember");
    EXPECT_TRUE(msg.header("Bcc").empty());
    // The expected tree is mixed(alternative(plain, html), pdf): the attachment belongs to the
    // message as a whole, not to one of its two renderings.
    ASSERT_EQ(msg.type(), "multipart/mixed");
    ASSERT_EQ(msg.parts.size(), 2u);

    // Plain text comes first because mail readers prefer the last alternative they can show, here
    // the HTML.
    const auto& alternative = msg.parts[0];
    ASSERT_EQ(alternative.type(), "multipart/alternative");
    ASSERT_EQ(alternative.parts.size(), 2u);
    EXPECT_EQ(alternative.parts[0].type(), "text/plain");
    EXPECT_EQ(alternative.parts[0].body, "Hello Ann,\r\n.\r\n..two dots\r\nNet pay 1.234,56 €\r\n");
    EXPECT_EQ(alternative.parts[1].type(), "text/html");
    // The HTML had no final line break and gets none: the CRLF before the next boundary belongs to
    // the boundary, not to the part.
    EXPECT_EQ(alternative.parts[1].body, "<p>Hello Ann,</p>\r\n.<p>Net pay <b>1.234,56 €</b></p>");

    const auto& attachment = msg.parts[1];
    EXPECT_EQ(attachment.type(), "application/pdf");
    EXPECT_EQ(attachment.header("Content-Transfer-Encoding"), "base64");
    EXPECT_EQ(attachment.param("Content-Disposition", "filename"), "Voucher 1042.pdf");
    EXPECT_EQ(attachment.body, pdfBytes);
    fs::remove(pdf);
}

TEST(SmtpMailer, RefusedRecipientIsReportedWithTheServersText)
{
    SmtpTestServer::Options o;
    o.refusedRecipients = {"nobody@example.com"};
    SmtpTestServer server(o);
    auto mailer = tespr::makeSmtpMailer(clock());
    MailMessage m = voucherMail();
    // Ann's address is accepted, so this shows that one refused recipient stops the message for
    // everybody instead of sending it to the rest.
    m.to.push_back({"", "nobody@example.com"});

    const MailResult r = sendAndWait(*mailer, loopback(server), m);
    EXPECT_FALSE(r.ok);
    EXPECT_NE(r.error.find("Recipient address rejected"), std::string::npos) << r.error;
    EXPECT_TRUE(server.messages().empty());
}

TEST(SmtpMailer, PasswordIsNeverSentWithoutTls)
{
    SmtpTestServer::Options o;
    o.advertiseAuth = true;
    SmtpTestServer server(o);

    // Plain connection with credentials: refused before connecting.
    SmtpSettings plain = loopback(server);
    plain.user = "payroll";
    plain.password = "secret";
    auto mailer = tespr::makeSmtpMailer(clock());
    MailResult r = sendAndWait(*mailer, plain, voucherMail());
    EXPECT_FALSE(r.ok);
    EXPECT_NE(r.error.find("TLS"), std::string::npos) << r.error;
    // Not even a greeting reached the server, so the refusal came from looking at the settings
    // alone.
    EXPECT_TRUE(server.commands().empty());

    // STARTTLS asked of a server that does not offer it: no fall-back to plain text, no AUTH, no mail.
    SmtpSettings startTls = plain;
    startTls.security = SmtpSecurity::StartTls;
    r = sendAndWait(*mailer, startTls, voucherMail());
    EXPECT_FALSE(r.ok);
    for (const auto& command : server.commands()) {
        // This also covers a password sent in encoded form, which the search for the plain word
        // below would not match.
        EXPECT_NE(command.substr(0, 4), "AUTH");
        EXPECT_NE(command.substr(0, 4), "MAIL");
        EXPECT_EQ(command.find("secret"), std::string::npos);
    }
    EXPECT_TRUE(server.messages().empty());
}

TEST(SmtpMailer, TlsIsVerifiedAndCarriesTheLogin)
{
    struct Case {
        const char* name;
        SmtpSecurity security;
        bool implicitTls;
        bool trusted;
        const char* host;
        const char* serverPassword;
        bool sent;
        const char* errorPart;
    };
    const Case cases[] = {
        {"STARTTLS", SmtpSecurity::StartTls, false, true, "127.0.0.1", "secret", true, ""},
        {"implicit TLS", SmtpSecurity::ImplicitTls, true, true, "127.0.0.1", "secret", true, ""},
        {"untrusted certificate", SmtpSecurity::StartTls, false, false, "127.0.0.1", "secret", false, "certificate"},
        {"certificate of another host", SmtpSecurity::StartTls, false, true, "localhost", "secret", false, ""},
        {"wrong password", SmtpSecurity::StartTls, false, true, "127.0.0.1", "other", false, "535"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        SmtpTestServer::Options o;
        o.advertiseAuth = true;
        // A server here either speaks TLS from the first byte or offers the upgrade, never both,
        // so a case cannot pass by the other route.
        o.offerStartTls = !c.implicitTls;
        o.implicitTls = c.implicitTls;
        o.user = "payroll";
        o.password = c.serverPassword;
        SmtpTestServer server(o);

        SmtpSettings s = loopback(server);
        s.server = c.host;
        s.security = c.security;
        s.user = "payroll";
        s.password = "secret";
        if (c.trusted)
            s.trustedCertificates = tespr::testnet::testCertificateFile();
        auto mailer = tespr::makeSmtpMailer(clock());
        const MailResult r = sendAndWait(*mailer, s, voucherMail());

        EXPECT_EQ(r.ok, c.sent) << r.error;
        EXPECT_NE(r.error.find(c.errorPart), std::string::npos) << r.error;
        EXPECT_EQ(server.messages().size(), c.sent ? 1u : 0u);
        for (const auto& m : server.messages())
            EXPECT_TRUE(m.overTls);
        // The password goes out only inside TLS, and only to a server whose certificate checked out.
        for (const auto& a : server.authentications())
            EXPECT_TRUE(a.overTls);
        // A wrong password still counts as one login, because it is sent once the certificate has
        // been accepted. By case the counts are 1, 1, 0, 0 and 1: the untrusted certificate and
        // the wrong host end before the login.
        EXPECT_EQ(server.authentications().size(), c.trusted && std::string(c.host) == "127.0.0.1" ? 1u : 0u);
    }
}

// The server and the counter are declared outside the inner block and so outlive the mailer, whose
// destruction may still run callbacks that use the counter. Whether the messages were sent is left
// open; only the number of reports matters.
TEST(SmtpMailer, DestroyingTheMailerReportsEveryQueuedMessage)
{
    SmtpTestServer server;
    std::atomic<int> reported{0};
    {
        auto mailer = tespr::makeSmtpMailer(clock());
        for (int i = 0; i < 5; ++i)
            mailer->sendAsync(loopback(server), voucherMail(), [&](const MailResult&) { ++reported; });
    }
    // Read without waiting: all five reports must have been made by the time the destructor
    // returned.
    EXPECT_EQ(reported.load(), 5);
}

TEST(SmtpMailer, PlainModeOnlyReachesThisMachine)
{
    SmtpSettings s;
    s.server = "192.0.2.1"; // would need a network; must be refused before any connection
    s.port = 25;
    s.security = SmtpSecurity::PlainLoopback;
    auto mailer = tespr::makeSmtpMailer(clock());
    const MailResult r = sendAndWait(*mailer, s, voucherMail());
    EXPECT_FALSE(r.ok);
    EXPECT_NE(r.error.find("STARTTLS or TLS"), std::string::npos) << r.error;
}

TEST(SmtpMailer, QueuedMessagesAreReportedInOrderOffTheCallersThread)
{
    SmtpTestServer server;
    auto mailer = tespr::makeSmtpMailer(clock());
    const auto caller = std::this_thread::get_id();

    // Guards the two vectors, which the callbacks fill off this thread. They are read without it
    // further down, after allDone has signalled that the last entry is in.
    std::mutex m;
    std::vector<std::string> reports;
    std::vector<std::size_t> pendingSeen;
    std::promise<void> allDone;
    constexpr int count = 3;
    for (int i = 0; i < count; ++i) {
        MailMessage msg = voucherMail();
        msg.subject = "Message " + std::to_string(i);
        if (i == 1)
            msg.attachments.push_back({"/nonexistent/voucher.pdf", "", ""}); // fails, the others go on
        // i is captured by value because it changes, and goes out of scope, before the callbacks
        // have run; the shared vectors and the promise are captured by reference.
        mailer->sendAsync(loopback(server), std::move(msg), [&, i, caller](const MailResult& r) {
            std::lock_guard lock(m);
            EXPECT_NE(std::this_thread::get_id(), caller);
            reports.push_back(std::to_string(i) + (r.ok ? " sent" : " failed"));
            pendingSeen.push_back(mailer->pending());
            // Checked while the lock is held, so exactly one callback sees the count reach three.
            // A second set_value would throw.
            if (reports.size() == count)
                allDone.set_value();
        });
    }
    ASSERT_EQ(allDone.get_future().wait_for(std::chrono::seconds(30)), std::future_status::ready);
    EXPECT_EQ(reports, (std::vector<std::string>{"0 sent", "1 failed", "2 sent"}));
    // The message being reported still counts, so the last report sees exactly one.
    EXPECT_EQ(pendingSeen.back(), 1u);

    const auto received = server.messages();
    // Message 1 failed over its attachment and never reached the server, so Message 2 directly
    // follows Message 0.
    ASSERT_EQ(received.size(), 2u);
    EXPECT_EQ(tespr::testnet::parseMime(received[0].data).header("Subject"), "Message 0");
    EXPECT_EQ(tespr::testnet::parseMime(received[1].data).header("Subject"), "Message 2");
}

} // namespace
