#include "tests/checks/vouchers/VoucherFixture.h"

#include <fstream>

#include "platform/runtime/Strings.h"
#include "suite/tesdata/EMAILLOG.h"
#include "suite/tesdata/GLTRANS.h"
#include "suite/tesdata/IMAGES.h"
#include "suite/tesdata/PRTRANS.h"
#include "suite/tesmisc/Tesmisc.h"
#include "tests/support/net/MimeReader.h"

using namespace tespr;
using namespace tespr::vouchertest;
namespace fs = std::filesystem;

namespace {

std::vector<EMAILLOG> logRows(Session& s)
{
    std::vector<EMAILLOG> rows;
    Alias<EMAILLOG> log(s);
    clear(log);
    set(log, EML::KEYRECORDID);
    while (next(log) == err::None)
        rows.push_back(log);
    return rows;
}

// The vouchers filed on a paycheck journal: a ledger row per voucher with its PDF in the attachment store,
// and the posted check behind it.
std::uint32_t fileVoucher(VoucherCompany& v, const PREMP& e, const std::string& check)
{
    auto t = v.c.add(GLTRANS{.JournalNo = Decimal(77), .Date_ = Date::fromYmd(2025, 1, 15), .CheckNo = check,
                             .Description = "Direct Deposit", .EmployeeID = e.EmployeeID});
    v.c.add(PRTRANS{.TransID = Long(e.EmployeeID), .EmployeeID = e.EmployeeID, .PeriodEndDate = Date::fromYmd(2025, 1, 11),
                    .CheckNo = check});
    const std::string pdf = v.voucherPdf(clip(e.FirstName.view()));
    EXPECT_TRUE(attachFile(v.s, "GLTrans", t.RecordID, pdf, "Voucher #" + check));
    fs::remove(pdf);   // only the store's copy is left
    return std::uint32_t(t.RecordID);
}

} // namespace

TEST(EmailVouchers, JournalVouchersReachTheServerOverStartTlsLockedWithTheEmployeesPassword)
{
    VoucherCompany v;
    auto ann = v.employee(1, "Ann", "Archer", "ann+pay@example.com", "ann-secret");
    auto bob = v.employee(2, "Bob", "Baker", "bob@builders.example");
    fileVoucher(v, ann, "1001");
    fileVoucher(v, bob, "1002");
    // Ledger rows of the posting that are not vouchers are left alone.
    v.c.add(GLTRANS{.JournalNo = Decimal(77), .CheckNo = "1001", .Description = "Cash", .EmployeeID = 0});

    v.s.REPORTFILTER = "Paychecks";
    v.s.DECIMALVARIABLE = Decimal(77);
    std::vector<std::string> files;
    auto& window = v.ui.on("EmailVouchers")
        .check([&](Window& w) {
            const auto& list = w.control("?LIST1");
            EXPECT_EQ(list.rows.size(), 2u);
            for (auto& e : checkModule(v.s).vouchers) {
                files.push_back(toLocalPath(e.EQPDFFILENAME, v.s.currentFolder).string());
                EXPECT_EQ(e.EQOK, 1);
            }
            EXPECT_EQ(checkModule(v.s).vouchers[0].EQEMAILMESSAGETEXT,
                      "Ann,\r\n\r\nYour direct deposit pay voucher for the pay period ending 01/11/25 is attached."
                      "\r\n\r\nRegards,\r\nTessaro Builders");
        });
    v.sendAndRun(window, 2);

    ASSERT_EQ(v.ui.summaries, (std::vector<std::string>{"Email sending finished: sent 2, failed 0."}));
    const auto received = v.server->messages();
    ASSERT_EQ(received.size(), 2u);
    for (auto& a : v.server->authentications()) {
        EXPECT_TRUE(a.overTls);
        EXPECT_EQ(a.password, "smtp-secret");
    }
    struct Expect {
        const char* to;
        const char* file;
        const char* password;
    } expected[] = {{"\"Ann Archer\" <ann+pay@example.com>", "Voucher #1001.pdf", "ann-secret"},
                    {"\"Bob Baker\" <bob@builders.example>", "Voucher #1002.pdf", ""}};
    for (std::size_t i = 0; i < 2; ++i) {
        SCOPED_TRACE(expected[i].to);
        EXPECT_TRUE(received[i].overTls);
        const auto msg = testnet::parseMime(received[i].data);
        EXPECT_EQ(msg.header("From"), "\"Pat Payroll\" <pat@tessaro.example>");
        EXPECT_EQ(msg.header("To"), expected[i].to);
        EXPECT_EQ(msg.header("Subject"), "Direct Deposit Pay Voucher from Tessaro Builders");
        ASSERT_EQ(msg.type(), "multipart/mixed");
        ASSERT_EQ(msg.parts.size(), 2u);
        EXPECT_EQ(msg.parts[0].body, "Your direct deposit pay voucher is attached ...");
        EXPECT_EQ(msg.parts[1].type(), "application/pdf");
        EXPECT_EQ(msg.parts[1].param("Content-Disposition", "filename"), expected[i].file);
        const fs::path got = v.dir / ("got" + std::to_string(i) + ".pdf");
        std::ofstream(got, std::ios::binary) << msg.parts[1].body;
        EXPECT_NE(pdf::test::pdfText(got, 0, 0, expected[i].password).find("Direct Deposit Voucher"), std::string::npos);
        if (*expected[i].password) {
            // Opened with the employee's password only.
            EXPECT_EQ(pdf::test::pdfText(got).find("Direct Deposit Voucher"), std::string::npos);
            EXPECT_EQ(pdf::test::pdfText(got, 0, 0, "wrong").find("Direct Deposit Voucher"), std::string::npos);
        }
    }

    const auto log = logRows(v.s);
    ASSERT_EQ(log.size(), 2u);
    EXPECT_EQ(clip(log[0].UserID.view()), "PAY");
    EXPECT_EQ(clip(log[0].EmailTo.view()), "Ann Archer <ann+pay@example.com>");
    EXPECT_EQ(clip(log[0].EmailFrom.view()), "Pat Payroll <pat@tessaro.example>");
    EXPECT_EQ(clip(log[0].Subject.view()), "Direct Deposit Pay Voucher from Tessaro Builders");
    EXPECT_EQ(log[0].SentDate, Date::fromYmd(2025, 1, 15));
    EXPECT_NE(clip(log[0].Attachments.view()).find("Voucher #1001.pdf"), std::string::npos);
    // The voucher went into the attachment store with its log row.
    Alias<IMAGES> img(v.s);
    img.Type = std::string("EmailLog");
    img.NUMERICID = log[0].RecordID;
    ASSERT_EQ(get(img, IMG::KEYTYPENUMERICID, 2), err::None);
    EXPECT_EQ(clip(img.CAPTION.view()), "Email Attachment");
    EXPECT_EQ(clip(img.IMAGETYPE.view()), "PDF");
    EXPECT_EQ(IniFile(suiteSettingsFile(v.s, "ZWSetup.ini")).getString("Email", "LastAddress"),
              "Bob Baker <bob@builders.example>");
    // Written out for the journal, removed with the window.
    EXPECT_EQ(files.size(), 2u);
    for (auto& f : files)
        EXPECT_FALSE(fs::exists(f)) << f;
    EXPECT_TRUE(v.s.DECIMALVARIABLE.isZero());
}

TEST(EmailVouchers, FailedAndRefusedMessagesStayTaggedAndASecondSendSendsOnlyThem)
{
    auto options = VoucherCompany::starttls();
    options.dropDuringData = {"bob@builders.example"};
    VoucherCompany v(options);
    auto ann = v.employee(1, "Ann", "Archer", "ann@example.com");
    auto bob = v.employee(2, "Bob", "Baker", "bob@builders.example");
    auto eve = v.employee(3, "Eve", "Evans", "eve@example.com");
    auto& queue = checkModule(v.s).vouchers;
    queue = {v.queued(ann, v.voucherPdf("Ann")), v.queued(bob, v.voucherPdf("Bob")), v.queued(eve, v.voucherPdf("Eve"))};
    // A name that would add a header of its own to the message.
    queue[2].EQEMPLOYEENAME = "Eve Evans\r\nBcc: thief@evil.example";

    v.s.REPORTFILTER = "Paychecks";
    v.s.DECIMALVARIABLE = Decimal(0);
    v.ui.on("EmailVouchers")
        .type("?EMAILFROM", "Pat Payroll <pat@tessaro.example>")
        .press("?EMAILSEND")
        .call([&] { ASSERT_TRUE(v.mailer->waitReported(2)); })
        .check([&](Window&) {
            EXPECT_EQ(queue[0].EQOK, 0);   // sent: untagged
            EXPECT_EQ(queue[1].EQOK, 1);
            EXPECT_EQ(queue[2].EQOK, 1);
        })
        .press("?EMAILSEND")
        .call([&] { ASSERT_TRUE(v.mailer->waitReported(3)); })
        .close();
    EmailVouchers(v.s);
    v.ui.done();

    ASSERT_EQ(v.ui.summaries.size(), 2u);
    EXPECT_EQ(v.ui.summaries[0].rfind("Email sending finished: sent 1, failed 2.", 0), 0u) << v.ui.summaries[0];
    EXPECT_NE(v.ui.summaries[0].find("bob@builders.example"), std::string::npos);
    EXPECT_EQ(v.ui.summaries[1].rfind("Email sending finished: sent 0, failed 2.", 0), 0u) << v.ui.summaries[1];
    // Ann once; Bob's message never arrived whole; nothing went to the hostile name's header.
    const auto received = v.server->messages();
    ASSERT_EQ(received.size(), 1u);
    EXPECT_EQ(received[0].recipients, std::vector<std::string>{"ann@example.com"});
    for (auto& c : v.server->commands())
        EXPECT_EQ(c.find("evil"), std::string::npos) << c;
    EXPECT_EQ(logRows(v.s).size(), 1u);
    // The check run's vouchers stay where the run keeps them.
    EXPECT_TRUE(fs::exists(queue[0].EQPDFFILENAME));
}

TEST(EmailVouchers, SendChecksTheSenderAndTheList)
{
    struct Case {
        const char* name;
        const char* from;
        bool validEntry;
        const char* caption;
        const char* text;
    } cases[] = {
        {"no address of the user", "Pat Payroll <email address here>", true, "Invalid FROM Address",
         "The 'From:' value must contain a valid email address."},
        {"comma", "Payroll, Pat <pat@tessaro.example>", true, "Invalid Field Contents",
         "The 'From' field cannot contain a comma(,)."},
        {"no valid entry", "pat@tessaro.example", false, "Unable to Email",
         "None of the listed employees has a valid email address."},
    };
    for (auto& k : cases) {
        SCOPED_TRACE(k.name);
        VoucherCompany v;
        auto ann = v.employee(1, "Ann", "Archer", k.validEntry ? "ann@example.com" : "ann at example");
        auto entry = v.queued(ann, v.voucherPdf("Ann"));
        if (!k.validEntry) {
            entry.EQPROBLEM = "Invalid";
            entry.EQOK = 0;
        }
        checkModule(v.s).vouchers = {entry};
        v.s.REPORTFILTER = "Paychecks";
        v.ui.on("EmailVouchers").type("?EMAILFROM", k.from).press("?EMAILSEND").close();
        v.ui.expectMessage(k.caption, k.text);
        EmailVouchers(v.s);
        v.ui.done();
        EXPECT_TRUE(v.server->messages().empty());
    }
}

TEST(EmailVouchers, ClerkWithoutTheWageRightGetsNoVouchers)
{
    VoucherCompany v;
    Alias<USERFILE> u(v.s);
    u.USERID = "PAY";
    ASSERT_EQ(get(u, USR::KEYUSERID), err::None);
    u.ViewPayAmounts = 0;
    ASSERT_EQ(put(u), err::None);
    const std::string refusal = "You do not have the right to view pay amounts, so vouchers cannot be listed or e-mailed.";
    v.s.DECIMALVARIABLE = Decimal(77);
    v.ui.expectMessage("Access Denied", refusal);
    EmailVouchers(v.s);
    // After a check run the vouchers are simply not offered to such a clerk.
    v.s.DECIMALVARIABLE = Decimal(0);
    EmailVouchers(v.s);
    dataArguments(v.s).JOBFIELD = "PR";
    v.ui.expectMessage("Access Denied", refusal);
    BrowseEmailVouchers(v.s);
    v.ui.done();
    EXPECT_TRUE(v.ui.windows.empty());
}

TEST(EmailVouchers, ExecutivesAreLeftOutWithoutTheExecutiveRight)
{
    VoucherCompany v;
    auto ann = v.employee(1, "Ann", "Archer", "ann@example.com");
    auto boss = v.employee(2, "Cy", "Chief", "cy@example.com", {}, 1);
    checkModule(v.s).vouchers = {v.queued(ann, v.voucherPdf("Ann")), v.queued(boss, v.voucherPdf("Cy"))};
    v.ui.on("EmailVouchers")
        .check([](Window& w) {
            ASSERT_EQ(w.control("?LIST1").rows.size(), 1u);
        })
        .close();
    EmailVouchers(v.s);
    v.ui.done();
}
