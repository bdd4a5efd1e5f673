// Vouchers made again from a paycheck journal: the direct-deposit stubs reprinted into one PDF, cut into one
// locked voucher per employee and sent; the reprint's definition lives only while it runs.
#include "tests/checks/vouchers/VoucherFixture.h"

#include <fstream>

#include <pango/pangocairo.h>

#include "checks/stubs/Stubs.h"
#include "platform/runtime/Strings.h"
#include "suite/tesdata/PRLIMITS.h"
#include "suite/tesdata/PRTRANS.h"
#include "suite/tesmisc/Tesmisc.h"
#include "tests/support/ChildProcess.h"
#include "tests/support/net/MimeReader.h"

using namespace tespr;
using namespace tespr::vouchertest;
namespace fs = std::filesystem;

namespace {

constexpr long journal = 77;
const Date checkDate = Date::fromYmd(2025, 1, 15);

void postCheck(VoucherCompany& v, long id, std::uint16_t employee, const char* number, Date date = checkDate)
{
    v.c.add(PRTRANS{.TransID = Long(id), .EmployeeID = employee, .Paid = 1, .PeriodEndDate = Date::fromYmd(2025, 1, 11),
                    .CheckNo = number, .CheckDate = date, .PaidJournalNo = Long(journal),
                    .GrossPay = Decimal(1000 + id), .NetPay = Decimal(800 + id),
                    .DirectDeposit = Byte(employee != 3)});   // Cy's is the paper check
}

// Typed rather than posted: the posted company pays one employee by direct deposit in each run, once; cutting
// one reprint between employees, and an employee's stubs over two pages, needs two employees paid by deposit
// on one date and three checks of one of them.
// Ann is paid three times on the journal's date (her stubs take two pages), Bob once; Cy's paper check and
// Ann's check of another date are not vouchers of this journal.
void seedJournal(VoucherCompany& v)
{
    v.employee(1, "Ann", "Archer", "ann@example.com", "ann-secret");
    v.employee(2, "Bob", "Baker", "bob@builders.example");
    PREMP cy = v.employee(3, "Cy", "Cole", "cy@example.com");
    Alias<PREMP> e(v.s);
    e.EmployeeID = cy.EmployeeID;
    ASSERT_EQ(get(e, PRE::KEYEMPLOYEEID), err::None);
    e.DirectDeposit = 0;
    ASSERT_EQ(put(e), err::None);
    postCheck(v, 1, 1, "1001");
    postCheck(v, 2, 2, "1002");
    postCheck(v, 3, 1, "1003");
    postCheck(v, 4, 1, "1004");
    postCheck(v, 5, 3, "1005");
    postCheck(v, 6, 1, "0990", Date::fromYmd(2025, 1, 8));
}

std::size_t definitions(Session& s)
{
    std::size_t n = 0;
    for ([[maybe_unused]] auto& d : walk<PRLIMITS>(s, PRLIM::KEYLIMITID))
        ++n;
    return n;
}

fs::path stubsPdf(Session& s) { return toLocalPath(checkPdfName(s, "CheckStubs.pdf"), s.currentFolder); }

// The reprint draws with pango: its fonts go before the program's end releases cairo's caches.
struct RecreatedVouchers : ::testing::Test {
    void TearDown() override { pango_cairo_font_map_set_default(nullptr); }
};

TEST_F(RecreatedVouchers, EachEmployeeGetsOwnStubsLockedWithOwnPasswordAndTheDefinitionGoes)
{
    VoucherCompany v;
    seedJournal(v);
    v.s.REPORTFILTER = "Paychecks";
    v.s.DECIMALVARIABLE = Decimal(journal);
    std::vector<std::string> files;
    auto& window = v.ui.on("EmailVouchers")
        .choose("?LISTSOURCE", "1")
        .check([&](Window& w) {
            EXPECT_EQ(w.control("?LIST1").rows.size(), 2u);
            const auto& queue = checkModule(v.s).vouchers;
            ASSERT_EQ(queue.size(), 2u);
            EXPECT_EQ(queue[0].EQEMPLOYEENAME, "Ann Archer");
            EXPECT_EQ(queue[0].EQPASSWORD, 1);
            EXPECT_EQ(queue[0].EQEMAILMESSAGETEXT, "Ann,\r\n\r\nYour pay stub for the pay period ending 01/11/25 is "
                                                   "attached.\r\n\r\nRegards,\r\nTessaro Builders");
            EXPECT_EQ(queue[1].EQEMPLOYEENAME, "Bob Baker");
            for (auto& e : queue)
                files.push_back(toLocalPath(e.EQPDFFILENAME, v.s.currentFolder).string());
            // The reprint's definition and its PDF are gone as soon as the vouchers are cut.
            EXPECT_EQ(definitions(v.s), 0u);
            EXPECT_FALSE(fs::exists(stubsPdf(v.s)));
            EXPECT_EQ(v.s.REPORTFILTER, "Paychecks");
            EXPECT_EQ(stubModule(v.s).EmailStubsMode, "0");
        });
    v.sendAndRun(window, 2);

    ASSERT_EQ(v.ui.summaries, (std::vector<std::string>{"Email sending finished: sent 2, failed 0."}));
    const auto received = v.server->messages();
    ASSERT_EQ(received.size(), 2u);
    struct Expect {
        const char* to;
        const char* file;
        const char* password;
        int pages;
        std::vector<const char*> checks, notChecks;
    } expected[] = {{"ann@example.com", "Voucher #1001.pdf", "ann-secret", 2, {"1001", "1003", "1004"}, {"1002", "1005", "0990"}},
                    {"bob@builders.example", "Voucher #1002.pdf", "", 1, {"1002"}, {"1001", "1003", "1004", "1005"}}};
    for (std::size_t i = 0; i < 2; ++i) {
        SCOPED_TRACE(expected[i].to);
        ASSERT_EQ(received[i].recipients, std::vector<std::string>{expected[i].to});
        EXPECT_TRUE(received[i].overTls);
        const auto msg = testnet::parseMime(received[i].data);
        ASSERT_EQ(msg.parts.size(), 2u);
        EXPECT_EQ(msg.parts[1].type(), "application/pdf");
        EXPECT_EQ(msg.parts[1].param("Content-Disposition", "filename"), expected[i].file);
        const fs::path got = v.dir / ("got" + std::to_string(i) + ".pdf");
        std::ofstream(got, std::ios::binary) << msg.parts[1].body;
        EXPECT_EQ(pdf::test::npages(got, expected[i].password), expected[i].pages);
        const std::string text = pdf::test::pdfText(got, 0, 0, expected[i].password);
        for (const char* check : expected[i].checks)
            EXPECT_NE(text.find(check), std::string::npos) << check;
        // No other employee's pay rides along.
        for (const char* check : expected[i].notChecks)
            EXPECT_EQ(text.find(check), std::string::npos) << check;
        if (*expected[i].password) {
            EXPECT_EQ(pdf::test::pdfText(got).find("1001"), std::string::npos);
            EXPECT_EQ(pdf::test::pdfText(got, 0, 0, "wrong").find("1001"), std::string::npos);
        }
    }
    for (auto& f : files)
        EXPECT_FALSE(fs::exists(f)) << f;
}

// On the posted company: the first run's journal holds the carpenter's voucher and two paper checks; her
// second voucher is of another date. Her stubs of the run come back to her alone, locked with her password.
TEST_F(RecreatedVouchers, ThePostedRunsVoucherIsMadeAgainFromItsStubs)
{
    using namespace tespr::testing::posted;
    PostedVouchers v;
    const auto first = runVouchers(v.s, firstRunDay), second = runVouchers(v.s, secondRunDay);
    ASSERT_EQ(first.size(), 1u);
    ASSERT_EQ(second.size(), 1u);
    ASSERT_EQ(first[0].EmployeeID, carpenter);
    const std::string number = checkNumber(first[0]);
    const Long journal = first[0].PaidJournalNo;
    // Not hers to receive: the journal's paper checks, and her voucher of the other run.
    std::vector<std::string> others{checkNumber(second[0])};
    for (const PRTRANS& t : postedRows(v.s, [&](const PRTRANS& t) { return t.Paid == 1 && t.PaidJournalNo == journal; }))
        if (t.EmployeeID != carpenter)
            others.push_back(checkNumber(t));
    ASSERT_GE(others.size(), 3u);
    v.reachable(carpenter, "rosa@example.com", "rosa-secret");
    const std::size_t kept = definitions(v.s);   // the company's own report definitions
    v.s.REPORTFILTER = "Paychecks";
    v.s.DECIMALVARIABLE = Decimal(static_cast<long>(journal));
    auto& window = v.mail.on("EmailVouchers")
        .choose("?LISTSOURCE", "1")
        .check([&](Window& w) {
            EXPECT_EQ(w.control("?LIST1").rows.size(), 1u);
            const auto& queue = checkModule(v.s).vouchers;
            ASSERT_EQ(queue.size(), 1u);
            EXPECT_EQ(queue[0].EQEMPLOYEEID, carpenter);
            EXPECT_EQ(queue[0].EQPASSWORD, 1);
            EXPECT_EQ(queue[0].EQENDDATE, first[0].PeriodEndDate);
            EXPECT_EQ(definitions(v.s), kept);
            EXPECT_FALSE(fs::exists(stubsPdf(v.s)));
        });
    v.sendAndRun(window, 1);

    ASSERT_EQ(v.mail.summaries, (std::vector<std::string>{"Email sending finished: sent 1, failed 0."}));
    const auto received = v.server->messages();
    ASSERT_EQ(received.size(), 1u);
    EXPECT_EQ(received[0].recipients, std::vector<std::string>{"rosa@example.com"});
    const auto msg = testnet::parseMime(received[0].data);
    ASSERT_EQ(msg.parts.size(), 2u);
    EXPECT_EQ(msg.parts[1].param("Content-Disposition", "filename"), "Voucher #" + number + ".pdf");
    const fs::path got = v.dir / "got.pdf";
    std::ofstream(got, std::ios::binary) << msg.parts[1].body;
    const std::string text = pdf::test::pdfText(got, 0, 0, "rosa-secret");
    EXPECT_NE(text.find(number), std::string::npos) << text;
    for (auto& other : others)
        EXPECT_EQ(text.find(other), std::string::npos) << other;
    EXPECT_EQ(pdf::test::pdfText(got).find(number), std::string::npos);
}

// A stub PDF that cannot be written leaves an empty list, and still no definition; so does a journal
// without a paid paycheck.
TEST_F(RecreatedVouchers, AFailedReprintOrAnEmptyJournalLeavesNoDefinitionBehind)
{
    using namespace tespr::testing::posted;
    for (const bool failing : {true, false}) {
        SCOPED_TRACE(failing ? "stub PDF not written" : "journal without paychecks");
        PostedVouchers v;
        const auto vouchers = runVouchers(v.s, firstRunDay);
        ASSERT_FALSE(vouchers.empty());
        Long unused = 0;
        for (const PRTRANS& t : postedRows(v.s))
            unused = std::max(unused, Long(t.PaidJournalNo + 1));
        const std::size_t kept = definitions(v.s);
        v.s.REPORTFILTER = "Paychecks";
        v.s.DECIMALVARIABLE = Decimal(static_cast<long>(failing ? vouchers[0].PaidJournalNo : unused));
        if (failing) {
            // A folder where the PDF should go, with something in it: the file cannot take its place.
            fs::create_directories(stubsPdf(v.s) / "kept");
            v.mail.expectMessage("PDF Not Created", "The PDF file was not written:|" + stubsPdf(v.s).string());
        }
        v.mail.on("EmailVouchers")
            .choose("?LISTSOURCE", "1")
            .check([&](Window& w) {
                EXPECT_TRUE(w.control("?LIST1").rows.empty());
                EXPECT_EQ(definitions(v.s), kept);
                EXPECT_NE(stubModule(v.s).EmailStubsMode, "1");
            })
            .close();
        EmailVouchers(v.s);
        v.mail.done();
        EXPECT_TRUE(v.server->messages().empty());
    }
}

// A clerk whose program is killed while the stubs of a posted run are reprinted leaves no definition in
// anyone's list.
TEST_F(RecreatedVouchers, AKilledClerkLeavesNoDefinitionBehind)
{
    using namespace tespr::testing::posted;
    PostedVouchers v;
    const auto vouchers = runVouchers(v.s, firstRunDay);
    ASSERT_FALSE(vouchers.empty());
    const long journal = static_cast<long>(vouchers[0].PaidJournalNo);
    const std::size_t kept = definitions(v.s);
    fs::create_directories(stubsPdf(v.s) / "kept");   // the reprint stops at its "PDF Not Created" message

    struct DyingUi : ScriptUi {
        std::function<void()> ready;
        int message(const MessageBox& box) override
        {
            if (box.caption == "PDF Not Created")
                ready();
            return ScriptUi::message(box);
        }
    };
    const bool killed = tespr::testing::killedWhenReady([&](const std::function<void()>& ready) {
        TestCompany child(v.company.folder(), false);
        Session& s = child.session();
        DyingUi ui;
        ui.ready = [&] {
            EXPECT_EQ(definitions(s), kept + 1);   // the child's own view: the definition stands while it prints
            ready();
        };
        s.setUi(ui);
        s.USERID = clerkUser;
        s.currentFolder = v.s.currentFolder;
        suiteSettings(s).INIPATH = suiteSettings(v.s).INIPATH;
        checkModule(s).APPDATAFOLDER = checkModule(v.s).APPDATAFOLDER;   // the same clerk's folder
        s.REPORTFILTER = "Paychecks";
        s.DECIMALVARIABLE = Decimal(journal);
        ui.on("EmailVouchers").choose("?LISTSOURCE", "1").close();
        EmailVouchers(s);
        ::_exit(1);
    });
    ASSERT_TRUE(killed) << "the clerk was not killed while the stubs were reprinted";
    TestCompany after(v.company.folder(), false);
    EXPECT_EQ(definitions(after.session()), kept);
}

} // namespace
