// The vouchers a real check run filed, e-mailed from their journal: listed from what the run wrote, never
// sent twice when the window closes while it sends or when the program dies between a message going and
// its log, and a mail server that does not answer is given up after the set time.
#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <map>

#include "checks/vouchers/VoucherWork.h"
#include "checks/vouchers/Vouchers.h"
#include "platform/net/testing/TrustingMailer.h"
#include "platform/runtime/IniFile.h"
#include "platform/runtime/Paths.h"
#include "suite/tesdata/EMAILLOG.h"
#include "suite/tesdata/IMAGES.h"
#include "suite/tesmisc/Tesmisc.h"
#include "tests/checks/paychecks/CheckRunFixture.h"
#include "tests/support/ChildProcess.h"
#include "tests/support/net/LoopbackServers.h"

namespace tespr {
namespace {

namespace fs = std::filesystem;

// The clerk's screen while she e-mails: every "Email Sending" box is kept (and a close while sending is
// confirmed), and the question about a message that may have gone out gets `again`.
struct SendingUi : ScriptUi {
    int again = 2;
    std::vector<std::string> summaries, askedAgain;
    int message(const MessageBox& box) override
    {
        if (box.caption == "Email Sending") {
            if (box.text.rfind("The email is still being sent.", 0) != 0)
                summaries.push_back(box.text);
            return 1;
        }
        if (box.caption == "Email May Have Been Sent") {
            askedAgain.push_back(box.text);
            return again;
        }
        return ScriptUi::message(box);
    }
};

// A listener on 127.0.0.1 that takes connections (the system completes them) and never says a word.
struct SilentServer {
    int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    int port = 0;
    SilentServer()
    {
        sockaddr_in a{};
        a.sin_family = AF_INET;
        a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t n = sizeof a;
        if (::bind(fd, reinterpret_cast<sockaddr*>(&a), n) != 0 || ::listen(fd, 8) != 0 ||
            ::getsockname(fd, reinterpret_cast<sockaddr*>(&a), &n) != 0)
            throw std::runtime_error("no silent listener");
        port = ntohs(a.sin_port);
    }
    ~SilentServer() { ::close(fd); }
};

std::shared_ptr<testnet::TrustingMailer> mailerFor(Session& s)
{
    // The whole transfer may take long: only the server's silence ends a message early.
    return std::make_shared<testnet::TrustingMailer>(
        s.sharedClock(), testnet::TrustingMailer::Timeouts{std::chrono::seconds(60), std::chrono::seconds(300),
                                                           std::chrono::seconds(40)});
}

// The posted week, checks run for real: Ann (1) and Cal (3) paid in full by direct deposit, so the run files
// their vouchers on the journal; Bob's paper check is filed too. Jane may see pay; the run offers her the
// e-mail, which she closes. The suite's SMTP settings name a loopback server speaking STARTTLS.
struct SentVouchers : CheckRunTest {
    std::unique_ptr<testnet::SmtpTestServer> server;
    ULong journal = 0;

    SentVouchers()
    {
        for (UShort id : {1, 3}) {
            payByDirectDeposit(c, id);
            Alias<PREMP> e(s);
            e.EmployeeID = id;
            get(e, PRE::KEYEMPLOYEEID);
            e.Email = id == 1 ? "ann@example.com" : "cal@example.com";
            put(e);
            checkModule(s).unpaid[id - 1].DD = 1;
        }
        Alias<USERFILE> u(s);
        u.USERID = std::string("JQ");
        get(u, USR::KEYUSERID);
        u.ViewPayAmounts = 1;
        put(u);

        clerk.ui.on("EmailVouchers").close();
        clerk.ui.on("DDepPaperWindow").type("?VOUCHERNUMBER", "7001").press("?CONTINUE");
        clerk.paper();
        clerk.paper();
        clerk.ui.expectMessage("Paycheck Printing", "Did all checks print properly?", 1);
        if (runChecks(s, CheckRunKind::Print) != AfterCheckRun::Close)
            throw std::runtime_error("the check run did not finish");
        clerk.ui.done();
        Alias<SYSTEMS> sys(s);
        set(sys.fileBuffer(), -1);
        next(sys);
        journal = sys.PaycheckJournal;

        testnet::SmtpTestServer::Options o;
        o.offerStartTls = true;
        o.advertiseAuth = true;
        o.user = "payroll";
        o.password = "smtp-secret";
        server = std::make_unique<testnet::SmtpTestServer>(o);
        useServer(server->port());
    }
    void useServer(int port)
    {
        EmailSettings e;
        e.server = "127.0.0.1";
        e.port = port;
        e.user = "payroll";
        e.tls = 1;
        storeEmailSettings(s, e, std::string("smtp-secret"));
    }
    // The e-mail window opened on the run's journal, as the journal browse opens it.
    void openJournal(Session& session)
    {
        session.REPORTFILTER = "Paychecks";
        session.DECIMALVARIABLE = Decimal(static_cast<long long>(journal));
        EmailVouchers(session);
    }
    std::vector<EMAILLOG> log()
    {
        std::vector<EMAILLOG> rows;
        for (auto& r : walk(s, EML::KEYRECORDID))
            rows.push_back(r);
        return rows;
    }
    // How many messages each address received.
    std::map<std::string, int> received()
    {
        std::map<std::string, int> out;
        for (auto& m : server->messages())
            for (auto& r : m.recipients)
                ++out[r];
        return out;
    }
};

TEST_F(SentVouchers, TheJournalListsTheVouchersTheRunFiledAndSendsThemWithTheirPdfs)
{
    SendingUi ui;
    s.setUi(ui);
    auto mailer = mailerFor(s);
    s.setMailer(mailer);
    ui.on("EmailVouchers")
        .check([&](Window& w) {
            const auto& list = checkModule(s).vouchers;
            ASSERT_EQ(w.control("?LIST1").rows.size(), 2u);
            std::map<UShort, std::string> files;
            for (auto& e : list) {
                EXPECT_EQ(e.EQOK, 1);
                EXPECT_EQ(e.EQPROBLEM, "Valid");
                EXPECT_NE(e.EQGLTRANSID, 0u);
                EXPECT_TRUE(fs::exists(toLocalPath(e.EQPDFFILENAME, s.currentFolder))) << e.EQPDFFILENAME;
                files[UShort(e.EQEMPLOYEEID)] = toLocalPath(e.EQPDFFILENAME, s.currentFolder).filename().string();
            }
            // Bob's paper check is no voucher.
            EXPECT_EQ(files.size(), 2u);
            EXPECT_EQ(files.count(1) + files.count(3), 2u);
            for (auto& [id, name] : files)
                EXPECT_EQ(name.rfind("Voucher #", 0), 0u) << name;
        })
        .type("?EMAILFROM", "Jane Quill <jane@tessaro.example>")
        .press("?EMAILSEND")
        .call([&] { ASSERT_TRUE(mailer->waitReported(2)); })
        .close();
    openJournal(s);
    ui.done();

    EXPECT_EQ(ui.summaries, std::vector<std::string>{"Email sending finished: sent 2, failed 0."});
    EXPECT_EQ(received(), (std::map<std::string, int>{{"ann@example.com", 1}, {"cal@example.com", 1}}));
    for (auto& m : server->messages())
        EXPECT_NE(m.data.find("application/pdf"), std::string::npos);
    const auto rows = log();
    ASSERT_EQ(rows.size(), 2u);
    for (auto& r : rows) {
        EXPECT_NE(r.SentDate.dayNumber(), 0);
        // Logged as sent with the voucher it carried filed on it.
        int filed = 0;
        for (auto& img : walk(s, IMG::KEYRECORDID))
            filed += clip(img.Type.view()) == "EmailLog" && long(img.NUMERICID) == long(r.RecordID);
        EXPECT_EQ(filed, 1) << clip(r.EmailTo.view());
    }
}

// Closing while the messages go: whatever went is logged before the window lets go, so sending the journal
// again sends only what did not go, and every voucher reaches its employee once.
TEST_F(SentVouchers, ClosingWhileSendingLogsWhatWentAndARetrySendsOnlyTheRest)
{
    SendingUi ui;
    s.setUi(ui);
    auto mailer = mailerFor(s);
    s.setMailer(mailer);
    ui.on("EmailVouchers").type("?EMAILFROM", "Jane Quill <jane@tessaro.example>").press("?EMAILSEND").close();
    openJournal(s);
    ui.done();

    const auto first = received();
    int dated = 0;
    for (auto& r : log()) {
        EXPECT_NE(r.SentDate.dayNumber(), 0) << "a row left undated: " << clip(r.EmailTo.view());
        dated += r.SentDate.dayNumber() != 0;
    }
    EXPECT_EQ(std::size_t(dated), server->messages().size());

    // Again from the journal: what went is listed untagged.
    ui.on("EmailVouchers")
        .check([&](Window&) {
            for (auto& e : checkModule(s).vouchers)
                EXPECT_EQ(e.EQOK, first.count(clip(e.EQADDRESS)) ? 0 : 1) << e.EQADDRESS;
        })
        .type("?EMAILFROM", "Jane Quill <jane@tessaro.example>")
        .press("?EMAILSEND")
        .call([&] { ASSERT_TRUE(mailer->waitReported(2 + int(2 - first.size()))); })
        .close();
    openJournal(s);
    ui.done();

    EXPECT_EQ(received(), (std::map<std::string, int>{{"ann@example.com", 1}, {"cal@example.com", 1}}));
    EXPECT_EQ(log().size(), 2u);
}

// A server that takes the connection and never answers is given up after the set time, and the clerk is
// told; the vouchers stay tagged and nothing is logged.
TEST_F(SentVouchers, AServerThatDoesNotAnswerIsGivenUpAfterTheSetTimeAndTheClerkIsTold)
{
    SilentServer silent;
    useServer(silent.port);
    IniFile(suiteSettingsFile(s, "ZWSetup.ini")).write("Email", "Timeout", "1");
    SendingUi ui;
    s.setUi(ui);
    auto mailer = mailerFor(s);
    s.setMailer(mailer);
    ui.on("EmailVouchers")
        .type("?EMAILFROM", "Jane Quill <jane@tessaro.example>")
        .press("?EMAILSEND")
        .call([&] { ASSERT_TRUE(mailer->waitReported(2)) << "the silent server was not given up"; })
        .check([&](Window&) {
            for (auto& e : checkModule(s).vouchers)
                EXPECT_EQ(e.EQOK, 1) << e.EQADDRESS;
        })
        .close();
    openJournal(s);
    ui.done();

    ASSERT_EQ(ui.summaries.size(), 1u);
    EXPECT_EQ(ui.summaries[0].rfind("Email sending finished: sent 0, failed 2.", 0), 0u) << ui.summaries[0];
    EXPECT_NE(ui.summaries[0].find("did not answer in time"), std::string::npos) << ui.summaries[0];
    EXPECT_TRUE(log().empty());
}

// The program killed after the messages went and before the window logged them: the next run asks about
// each before sending it again, and a voucher the clerk says went is not sent twice.
TEST_F(SentVouchers, AfterAKillBetweenTheSendAndTheLogTheNextRunAsksBeforeSendingAgain)
{
    const bool killed = tespr::testing::killedWhenReady([&](const std::function<void()>& ready) {
        TestCompany child(c.folder(), false);
        Session& cs = child.session();
        SendingUi ui;
        cs.setUi(ui);
        cs.USERID = "JQ";
        cs.COMPANYID = "DEMO";
        cs.currentFolder = s.currentFolder;
        suiteSettings(cs).INIPATH = suiteSettings(s).INIPATH;
        child.clock().set(Date::fromYmd(2026, 1, 12));
        auto mailer = mailerFor(cs);
        cs.setMailer(mailer);
        ui.on("EmailVouchers")
            .type("?EMAILFROM", "Jane Quill <jane@tessaro.example>")
            .press("?EMAILSEND")
            .call([&] {
                if (mailer->waitReported(2))
                    ready();   // both went; the window has not taken the reports yet
            });
        openJournal(cs);
        ::_exit(1);
    });
    ASSERT_TRUE(killed) << "the clerk was not killed between the send and the log";
    ASSERT_EQ(server->messages().size(), 2u);

    SendingUi ui;
    s.setUi(ui);
    auto mailer = mailerFor(s);
    s.setMailer(mailer);
    ui.again = 2;   // No: it went
    ui.on("EmailVouchers").type("?EMAILFROM", "Jane Quill <jane@tessaro.example>").press("?EMAILSEND").close();
    openJournal(s);
    ui.done();

    EXPECT_EQ(ui.askedAgain.size(), 2u);
    for (auto& q : ui.askedAgain)
        EXPECT_NE(q.find("may have gone out"), std::string::npos) << q;
    EXPECT_EQ(received(), (std::map<std::string, int>{{"ann@example.com", 1}, {"cal@example.com", 1}}));
    const auto rows = log();
    ASSERT_EQ(rows.size(), 2u);
    for (auto& r : rows) {
        EXPECT_NE(r.SentDate.dayNumber(), 0);
        // Logged as sent with the voucher it carried filed on it.
        int filed = 0;
        for (auto& img : walk(s, IMG::KEYRECORDID))
            filed += clip(img.Type.view()) == "EmailLog" && long(img.NUMERICID) == long(r.RecordID);
        EXPECT_EQ(filed, 1) << clip(r.EmailTo.view());
    }
}

// The program killed while the voucher run holds a voucher it took out of the stored files (as it does for
// each voucher it protects and sends): the copy lies in the killed process's own temporary folder, which the
// next sweep takes away, never loose in the shared one.
TEST_F(SentVouchers, AVoucherRunKilledEarlyLeavesNoVoucherCopyInTheTemporaryFolder)
{
    const fs::path tmp = c.folder() / "tmp";
    fs::create_directories(tmp);
    const auto copies = [&](bool below) {
        int n = 0;
        std::error_code ec;
        for (auto it = fs::recursive_directory_iterator(tmp, ec); it != fs::recursive_directory_iterator();
             it.increment(ec))
            n += (below || it.depth() == 0) && it->path().filename().string().starts_with("tespr-image-");
        return n;
    };
    const bool killed = tespr::testing::killedWhenReady([&](const std::function<void()>& ready) {
        ::setenv("TMPDIR", tmp.c_str(), 1);
        TestCompany child(c.folder(), false);
        Session& cs = child.session();
        cs.USERID = "JQ";
        // The first voucher the run filed on the journal, taken out as the voucher window takes it.
        for (auto& img : walk(cs, IMG::KEYRECORDID))
            if (clip(img.Type.view()) == "GLTrans") {
                cs.buffer<IMAGES>() = img;
                break;
            }
        if (!EXTRACTIMAGEFILE(cs).empty() && copies(true) == 1)
            ready();
        ::_exit(1);
    });
    ASSERT_TRUE(killed) << "the clerk was not killed with the vouchers taken out";
    EXPECT_EQ(copies(false), 0);
    sweepDeadTempFolders(tmp);
    EXPECT_EQ(copies(true), 0);
    EXPECT_TRUE(server->messages().empty());
}

} // namespace
} // namespace tespr
