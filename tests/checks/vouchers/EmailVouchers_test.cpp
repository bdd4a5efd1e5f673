#include "tests/checks/vouchers/VoucherFixture.h"

#include <algorithm>
#include <cstdio>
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

// The ledger rows of journal `journal` of the employees `who`, that carry a filed PDF.
std::size_t filedRows(Session& s, Decimal journal, std::initializer_list<std::uint16_t> who)
{
    std::size_t n = 0;
    for (auto& g : walk<GLTRANS>(s, GLT::KEYJOURNALNO)) {
        if (g.JournalNo.value() != journal || std::find(who.begin(), who.end(), g.EmployeeID) == who.end())
            continue;
        Alias<IMAGES> img(s);
        clear(img);
        img.Type = std::string("GLTrans");
        img.NUMERICID = g.RecordID;
        n += get(img, IMG::KEYTYPENUMERICID, 2) == err::None;
    }
    return n;
}

std::string mmddyy(Date d)
{
    char text[16];
    std::snprintf(text, sizeof text, "%02d/%02d/%02d", d.month(), d.day(), d.year() % 100);
    return text;
}

} // namespace

// The first check run filed the carpenter's voucher and the paper checks of the manager and the laborer on
// the run's ledger rows; the journal's list holds the voucher alone, sent locked with her password.
TEST(EmailVouchers, JournalVouchersReachTheServerOverStartTlsLockedWithTheEmployeesPassword)
{
    using namespace tespr::testing::posted;
    PostedVouchers v;
    const auto vouchers = runVouchers(v.s, firstRunDay);
    ASSERT_EQ(vouchers.size(), 1u);
    const PRTRANS& voucher = vouchers[0];
    ASSERT_EQ(voucher.EmployeeID, carpenter);
    const std::string number = checkNumber(voucher);
    const Decimal journal(static_cast<long>(voucher.PaidJournalNo));
    // The paper checks of the journal are filed on its ledger too: the list must leave them out.
    ASSERT_GT(filedRows(v.s, journal, {manager, laborer}), 0u);
    ASSERT_GT(filedRows(v.s, journal, {carpenter}), 0u);
    // Her voucher password is the one her set-up gave and the run locked the filed voucher with.
    v.reachable(carpenter, "rosa+pay@example.com");
    const PREMP rosa = employeeRow(v.s, carpenter);
    const auto password = voucherPassword(v.s, rosa.VoucherPassword.view());
    ASSERT_TRUE(password && !password->empty());
    const std::string name = fullName(v.s, carpenter);
    std::vector<std::string> others;
    for (const PRTRANS& t : postedRows(v.s, [](const PRTRANS& t) { return t.Paid == 1; }))
        if (checkNumber(t) != number)
            others.push_back(checkNumber(t));
    ASSERT_FALSE(others.empty());

    v.s.REPORTFILTER = "Paychecks";
    v.s.DECIMALVARIABLE = journal;
    std::vector<std::string> files;
    auto& window = v.mail.on("EmailVouchers")
        .check([&](Window& w) {
            EXPECT_EQ(w.control("?LIST1").rows.size(), 1u);
            const auto& queue = checkModule(v.s).vouchers;
            ASSERT_EQ(queue.size(), 1u);
            EXPECT_EQ(queue[0].EQEMPLOYEEID, carpenter);
            EXPECT_EQ(queue[0].EQOK, 1);
            EXPECT_EQ(queue[0].EQPASSWORD, 1);
            // The period is the one the posted check paid.
            EXPECT_EQ(queue[0].EQEMAILMESSAGETEXT.rfind(clip(rosa.FirstName.view()) +
                                                            ",\r\n\r\nYour direct deposit pay voucher for the pay "
                                                            "period ending " + mmddyy(voucher.PeriodEndDate) +
                                                            " is attached.\r\n\r\nRegards,\r\n",
                                                        0),
                      0u)
                << queue[0].EQEMAILMESSAGETEXT;
            ASSERT_FALSE(queue[0].EQPDFFILENAME.empty());
            files.push_back(toLocalPath(queue[0].EQPDFFILENAME, v.s.currentFolder).string());
            EXPECT_TRUE(fs::exists(files[0])) << files[0];
        });
    v.sendAndRun(window, 1);

    ASSERT_EQ(v.mail.summaries, (std::vector<std::string>{"Email sending finished: sent 1, failed 0."}));
    const auto received = v.server->messages();
    ASSERT_EQ(received.size(), 1u);
    for (auto& a : v.server->authentications()) {
        EXPECT_TRUE(a.overTls);
        EXPECT_EQ(a.password, "smtp-secret");
    }
    EXPECT_TRUE(received[0].overTls);
    const auto msg = testnet::parseMime(received[0].data);
    EXPECT_EQ(msg.header("From"), "\"Pat Payroll\" <pat@tessaro.example>");
    EXPECT_EQ(msg.header("To"), "\"" + name + "\" <rosa+pay@example.com>");
    EXPECT_EQ(msg.header("Subject").rfind("Direct Deposit Pay Voucher from ", 0), 0u) << msg.header("Subject");
    EXPECT_EQ(msg.type(), "multipart/mixed") << received[0].data.substr(0, 300);
    ASSERT_EQ(msg.parts.size(), 2u);
    EXPECT_EQ(msg.parts[0].body, "Your direct deposit pay voucher is attached ...");
    EXPECT_EQ(msg.parts[1].type(), "application/pdf");
    EXPECT_EQ(msg.parts[1].param("Content-Disposition", "filename"), "Voucher #" + number + ".pdf");
    const fs::path got = v.dir / "got.pdf";
    std::ofstream(got, std::ios::binary) << msg.parts[1].body;
    // The run's own voucher: her check, no one else's; opened with her password only.
    const std::string text = pdf::test::pdfText(got, 0, 0, *password);
    EXPECT_NE(text.find(number), std::string::npos) << text;
    for (auto& other : others)
        EXPECT_EQ(text.find(other), std::string::npos) << other;
    EXPECT_EQ(pdf::test::pdfText(got).find(number), std::string::npos);
    EXPECT_EQ(pdf::test::pdfText(got, 0, 0, "wrong").find(number), std::string::npos);

    const auto log = logRows(v.s);
    ASSERT_EQ(log.size(), 1u);
    EXPECT_EQ(clip(log[0].UserID.view()), clerkUser);
    EXPECT_EQ(clip(log[0].EmailTo.view()), name + " <rosa+pay@example.com>");
    EXPECT_EQ(clip(log[0].EmailFrom.view()), "Pat Payroll <pat@tessaro.example>");
    EXPECT_EQ(clip(log[0].Subject.view()), msg.header("Subject"));
    EXPECT_EQ(log[0].SentDate, Date::fromYmd(firstRunYear, firstRunMonth, secondRunDay));
    EXPECT_NE(clip(log[0].Attachments.view()).find("Voucher #" + number + ".pdf"), std::string::npos);
    // The voucher went into the attachment store with its log row.
    Alias<IMAGES> img(v.s);
    img.Type = std::string("EmailLog");
    img.NUMERICID = log[0].RecordID;
    ASSERT_EQ(get(img, IMG::KEYTYPENUMERICID, 2), err::None);
    EXPECT_EQ(clip(img.CAPTION.view()), "Email Attachment");
    EXPECT_EQ(clip(img.IMAGETYPE.view()), "PDF");
    EXPECT_EQ(IniFile(suiteSettingsFile(v.s, "ZWSetup.ini")).getString("Email", "LastAddress"),
              name + " <rosa+pay@example.com>");
    // Written out for the journal, removed with the window.
    ASSERT_EQ(files.size(), 1u);
    EXPECT_FALSE(fs::exists(files[0])) << files[0];
    EXPECT_TRUE(v.s.DECIMALVARIABLE.isZero());
}

// A filed voucher that no longer opens with the employee's voucher password (changed since the run) is
// not mailed without its voucher: the send fails for her and tells why.
TEST(EmailVouchers, AJournalVoucherThatCannotBeWrittenIsNotSentWithoutIt)
{
    using namespace tespr::testing::posted;
    PostedVouchers v;
    const auto vouchers = runVouchers(v.s, firstRunDay);
    ASSERT_EQ(vouchers.size(), 1u);
    v.reachable(carpenter, "rosa+pay@example.com", "a-new-password");
    const std::string name = fullName(v.s, carpenter);
    v.s.REPORTFILTER = "Paychecks";
    v.s.DECIMALVARIABLE = Decimal(static_cast<long>(vouchers[0].PaidJournalNo));
    auto& window = v.mail.on("EmailVouchers").check([&](Window&) {
        const auto& queue = checkModule(v.s).vouchers;
        ASSERT_EQ(queue.size(), 1u);
        EXPECT_TRUE(queue[0].EQPDFFILENAME.empty());
    });
    v.sendAndRun(window, 0);

    EXPECT_EQ(v.mail.summaries, (std::vector<std::string>{"Email sending finished: sent 0, failed 1.|" + name +
                                                          " <rosa+pay@example.com>: the voucher could not be "
                                                          "written, so it was not sent"}));
    EXPECT_TRUE(v.server->messages().empty());
    EXPECT_TRUE(logRows(v.s).empty());
}

// The remaining cases start from the list a check run leaves in memory (the run's own sending is
// VoucherSending_test's): they read no posted rows.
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
