// The stub reprint of the paid week: the checks a definition chooses, their year-to-date figures summed
// from the posted checks, the limit lines, the page per employee, the rights it checks, and the stub
// e-mail mode's PDF.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "checks/stubs/StubPdf.h"
#include "core/pdfreport/PdfReport.h"
#include "platform/report/Frame.h"
#include "platform/runtime/Paths.h"
#include "platform/runtime/Picture.h"
#include "platform/runtime/Strings.h"
#include "suite/tesmisc/Tesmisc.h"
#include "tests/checks/paychecks/PrintCheckServerFixture.h"
#include "tests/checks/stubs/PaidWeekFixture.h"

namespace tespr {
namespace {

// The year's figures of a check summed independently from the posted checks: the employee's checks of
// the same year dated up to it.
struct YearSums {
    Decimal taxable, net, fed, fica, state, local, deductions, regular, overtime, premium;
};
YearSums yearOf(Session& s, const std::vector<PRTRANS>& checks, Date upTo)
{
    YearSums y;
    for (const auto& t : checks) {
        if (t.CheckDate.year() != upTo.year() || t.CheckDate > upTo)
            continue;
        const Decimal fica = Decimal(t.SSWithheld) + t.MCWithheld + t.T2WITHHELD;
        y.taxable += t.GrossPay, y.net += t.NetPay, y.fed += t.Federal, y.fica += fica;
        y.state += t.State, y.local += t.Local;
        y.regular += t.RegHours, y.overtime += t.OvtHours, y.premium += t.PremiumHours;
        y.deductions += Decimal(t.Federal) + fica + t.State + t.Local + t.WCWithheld + t.StateUnempWith +
                        t.LiabWithheld + t.SDIWithheld;
        for (auto& d : walk(s, PRTRD::KEYTRANSID).where(&PRTDED::TransID, Condition::Eq, t.TransID))
            y.deductions += d.AMOUNT;
    }
    return y;
}

TEST_F(PaidWeek, EveryPostedCheckReprintsWithTheYearSummedFromThePostedChecks)
{
    const auto id = definition();
    ui.answerPreview(true);
    print(id);
    ui.done();

    const auto stubs = records();
    ASSERT_EQ(stubs.size(), 5u);
    // In sort-name order: Diaz, Fox, then Lee's three checks.
    EXPECT_EQ(stubs[0].EmployeeID, 2);
    EXPECT_EQ(stubs[1].EmployeeID, 3);
    for (int i = 2; i < 5; ++i)
        EXPECT_EQ(stubs[std::size_t(i)].EmployeeID, 1);

    for (const auto& r : stubs) {
        SCOPED_TRACE(clip(r.CheckNumber.view()));
        const auto checks = checksOf(r.EmployeeID);
        const auto self = std::find_if(checks.begin(), checks.end(), [&](const PRTRANS& t) {
            return clip(t.CheckNo.view()) == clip(r.CheckNumber.view());
        });
        ASSERT_NE(self, checks.end());
        // This check's figures are the posted ones, to the cent.
        EXPECT_EQ(r.TaxableWTD, self->GrossPay.value());
        EXPECT_EQ(r.NetPayWTD, self->NetPay.value());
        EXPECT_EQ(r.FedTaxWTD, self->Federal.value());
        EXPECT_EQ(r.StateTaxWTD, self->State.value());
        EXPECT_EQ(r.CheckDate, self->CheckDate);
        // The year's are the sums of the posted checks up to this one.
        const YearSums y = yearOf(s, checks, r.CheckDate);
        EXPECT_EQ(r.TaxableYTD, y.taxable);
        EXPECT_EQ(r.NetPayYTD, y.net);
        EXPECT_EQ(r.FedTaxYTD, y.fed);
        EXPECT_EQ(r.FicaYTD, y.fica);
        EXPECT_EQ(r.StateTaxYTD, y.state);
        EXPECT_EQ(r.LocalTaxYTD, y.local);
        EXPECT_EQ(r.TotalDeductionsYTD, y.deductions);
        EXPECT_EQ(r.RegularHoursYTD, y.regular);
        // Premium hours are counted apart from overtime.
        EXPECT_EQ(r.OvertimeHoursYTD, y.overtime);
        EXPECT_EQ(r.PremiumHoursYTD, y.premium);
    }
    // Ann's check of 12 January counts the one of 5 January (two premium hours), not the one of December.
    const auto ann = std::find_if(stubs.begin(), stubs.end(), [](const PRCPRINT& r) {
        return r.EmployeeID == 1 && r.CheckDate == Date::fromYmd(2026, 1, 12);
    });
    ASSERT_NE(ann, stubs.end());
    EXPECT_EQ(ann->PremiumHoursYTD, Decimal(2));
    EXPECT_EQ(ann->PremiumHoursWTD, Decimal(0));
    EXPECT_EQ(ann->TaxableYTD.value(), Decimal(ann->TaxableWTD) + (Decimal(ann->TaxableWTD) * Decimal(std::string_view("0.5"))).round(2));
    // A paycheck of the run nets its pay less its deductions.
    EXPECT_EQ(Decimal(ann->TotalPayWTD) - ann->TotalDeductionsWTD, ann->NetPayWTD.value());

    // Printed from the previewer: the stubs on the report's pages, two stubs a page.
    ASSERT_EQ(jane.printer->jobs.size(), 1u);
    const auto& pages = jane.printer->jobs[0].pages;
    ASSERT_EQ(pages.size(), 3u);
    EXPECT_TRUE(pages[0].findText("Payroll Check Stub Reprint Report"));
    EXPECT_TRUE(pages[0].findText("Period Ending"));
    EXPECT_TRUE(pages[0].findText(clip(stubs[0].CheckNumber.view())));
    const std::string net = trim(format(stubs[0].NetPayWTD, "@n-18.2"));
    bool netShown = false;
    for (const auto* t : pages[0].texts())
        netShown = netShown || trim(t->text) == net;
    EXPECT_TRUE(netShown) << net;
    EXPECT_TRUE(pages[0].findText("Report Title: Stub reprint"));
}

TEST_F(PaidWeek, TheLimitLinesSayWhatWasChosen)
{
    struct Case {
        const char* name;
        std::function<void(PRLIMITS&)> edit;
        std::vector<std::string> lines;
        std::size_t stubs;
    };
    const std::vector<Case> cases{
        {"one day", [](PRLIMITS& d) {
             d.SELECTEDCHECKDATES = 1;
             d.CHECKDATEFROM = d.CHECKDATETO = Date::fromYmd(2026, 1, 12);
         }, {"Report Title: Stub reprint", "Checks Dated 01/12/26"}, 3},
         {"date range", [](PRLIMITS& d) {
             d.SELECTEDCHECKDATES = 1;
             d.CHECKDATEFROM = Date::fromYmd(2026, 1, 1);
             d.CHECKDATETO = Date::fromYmd(2026, 1, 6);
         }, {"Report Title: Stub reprint", "Check Dated from 01/01/26 to 01/06/26"}, 1},
        {"one number", [](PRLIMITS& d) {
             d.SELECTEDACCOUNTS = 1;
             d.AccountFrom = d.AccountTo = "1002";
         }, {"Report Title: Stub reprint", "Check Number 1002"}, 1},
        {"numbers as text", [](PRLIMITS& d) {
             d.SELECTEDACCOUNTS = 1;
             d.AccountFrom = "0980";
             d.AccountTo = "1001";
         }, {"Report Title: Stub reprint", "Check Numbers from 0980 to 1001"}, 3},
        {"one employee", [](PRLIMITS& d) {
             d.SELECTEDEMPLOYEES = 1;
             d.EMPLOYEEFROM = d.EMPLOYEETO = 2;
         }, {"Report Title: Stub reprint", "Employee: (2) Diaz, Bob"}, 1},
        {"employee range", [](PRLIMITS& d) {
             d.SELECTEDEMPLOYEES = 1;
             d.EMPLOYEEFROM = 1;
             d.EMPLOYEETO = 2;
         }, {"Report Title: Stub reprint", "Employees: (1) Lee, Ann TO (2) Diaz, Bob"}, 4},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.name);
        const auto id = definition(k.edit);
        ui.answerPreview(false);
        print(id);
        const auto& limits = report::reportState(s).LIMIT;
        for (std::size_t i = 0; i < 5; ++i)
            EXPECT_EQ(limits[i], i < k.lines.size() ? k.lines[i] : std::string()) << i;
        EXPECT_EQ(records().size(), k.stubs);
    }
    ui.done();
}

TEST_F(PaidWeek, AListOfEmployeesIsNamedAndALongListCutAtABlank)
{
    const auto one = definition([](PRLIMITS& d) { d.SELECTEDEMPLOYEES = 2; });
    listMember(one, 3);
    ui.answerPreview(false);
    print(one);
    EXPECT_EQ(report::reportState(s).LIMIT[1], "Employees: (3) Cal Fox");
    EXPECT_EQ(records().size(), 1u);

    // Thirty members, most of them no longer employees: the line stops before a blank near 100 characters.
    const auto many = definition([](PRLIMITS& d) { d.SELECTEDEMPLOYEES = 2; });
    for (long e = 1; e <= 30; ++e)
        listMember(many, e);
    ui.answerPreview(false);
    print(many);
    const std::string line = report::reportState(s).LIMIT[1];
    ASSERT_GE(line.size(), 4u);
    EXPECT_EQ(line.substr(line.size() - 3), "...");
    EXPECT_GE(line.size(), 92u);
    EXPECT_LE(line.size(), 102u);
    EXPECT_EQ(line.substr(0, 50), std::string("Employees: (1) Ann Lee (2) Bob Diaz (3) Cal Fox (4)").substr(0, 50));
    EXPECT_EQ(records().size(), 5u);
    ui.done();
}

TEST_F(PaidWeek, AClerkWithoutTheWageRightIsRefusedAndNothingPrints)
{
    CheckClerk karl(s, "KB");
    const auto id = definition();
    karl.ui.expectMessage("Insufficient Access", "User KB is not allowed to view employee wage information.");
    print(id);
    karl.ui.done();
    EXPECT_TRUE(records().empty());
    EXPECT_TRUE(karl.printer->jobs.empty());
    EXPECT_TRUE(checkModule(s).pay.empty());
}

TEST_F(PaidWeek, ExecutivesAreSkippedForAClerkWithoutTheRightAndEachEmployeeStartsAPage)
{
    Alias<PREMP> bob(s);
    bob.EmployeeID = 2;
    ASSERT_EQ(get(bob, PRE::KEYEMPLOYEEID), err::None);
    bob.Executive = 1;
    ASSERT_EQ(put(bob), err::None);
    userRights(s).EXECPR = 0;

    const auto id = definition([](PRLIMITS& d) { d.PRIORYEAR = 1; });
    ui.answerPreview(true);
    print(id);
    EXPECT_EQ(report::reportState(s).LIMIT[4],
              "One or more Executive Employees were skipped because User JQ has insufficient access.");
    const auto stubs = records();
    ASSERT_EQ(stubs.size(), 4u);
    // Cal alone on the first page; Ann's three stubs on the next two, with no break between her own.
    ASSERT_EQ(jane.printer->jobs.size(), 1u);
    EXPECT_EQ(jane.printer->jobs[0].pages.size(), 3u);

    // Without a page per employee the four stubs fill two pages.
    const auto packed = definition();
    ui.answerPreview(true);
    print(packed);
    ASSERT_EQ(jane.printer->jobs.size(), 2u);
    EXPECT_EQ(jane.printer->jobs[1].pages.size(), 2u);
    ui.done();
}

TEST_F(PaidWeek, ARangeOfPayDatesIsShownWhenTheDefinitionAsks)
{
    const auto id = definition([](PRLIMITS& d) {
        d.QUARTER = 1;
        d.SELECTEDACCOUNTS = 1;
        d.AccountFrom = d.AccountTo = "1002";
    });
    ui.answerPreview(true);
    print(id);
    ui.done();
    ASSERT_EQ(jane.printer->jobs.size(), 1u);
    const auto& page = jane.printer->jobs[0].pages.at(0);
    EXPECT_TRUE(page.findText("Pay Period"));
    EXPECT_TRUE(page.findText(GETPAYPERIODDISPLAY(s, records().at(0).PeriodEndDate, 52)));
}

TEST_F(PaidWeek, TheStubEmailModeWritesThePdfOfTheDirectDepositChecksWithoutShowingIt)
{
    const auto id = definition([](PRLIMITS& d) {
        d.SELECTEDCHECKDATES = 1;
        d.CHECKDATEFROM = d.CHECKDATETO = Date::fromYmd(2026, 1, 12);
        d.PRIORYEAR = 1;
    });
    stubModule(s).EmailStubsMode = "1";
    print(id);
    stubModule(s).EmailStubsMode = "0";
    ui.done();   // no preview, no PDF dialog

    // Only Cal is paid by direct deposit: his stub alone, listed once for the voucher e-mail.
    ASSERT_EQ(records().size(), 1u);
    const auto& mvq = stubModule(s).MVQ;
    ASSERT_EQ(mvq.size(), 1u);
    EXPECT_EQ(mvq[0].MVQEMPLOYEEID, 3u);
    EXPECT_EQ(mvq[0].MVQCHECKNUMBER, "DD7001");
    const auto pdf = toLocalPath(s.PDFFILENAME, s.currentFolder);
    EXPECT_EQ(pdf.filename(), "CheckStubs.pdf");
    EXPECT_EQ(pdfPages(pdf.string()), 1);
    EXPECT_NE(pdfText(pdf.string()).find("DD7001"), std::string::npos);
    EXPECT_TRUE(jane.printer->jobs.empty());

    // The next ordinary reprint previews again, asks for the PDF's name and leaves the voucher list alone.
    ui.answerPreview(false, {.pdf = true});
    ui.answerFile(std::nullopt);
    print(definition());
    ui.done();
    EXPECT_EQ(stubModule(s).MVQ.size(), 1u);
}

// The e-mail mode's PDF holds every page of its run or is not made: the vouchers are cut from it by the
// page each employee starts on, so a page left out would put the next employee's stubs in a voucher.
TEST_F(PaidWeek, AStubPageThatCannotBeReadMakesNoPdfRatherThanOneWithAPageMissing)
{
    s.PDFFILENAME = toLocalPath(checkPdfName(s, "CheckStubs.pdf"), s.currentFolder).string();
    const std::string notWritten = "The PDF file was not written:|" + s.PDFFILENAME;
    struct Case {
        const char* what;
        int damaged;   // index of the page file spoiled, or -1
        bool removed;  // the page file is gone rather than spoiled
    };
    for (const Case& k : {Case{"all pages read", -1, false}, Case{"the first page spoiled", 0, false},
                          Case{"the last page gone", 1, true}}) {
        SCOPED_TRACE(k.what);
        std::vector<std::string> files;
        for (const char* who : {"Bob Diaz DD7002", "Cal Fox DD7001"}) {
            report::PageMetafile page;
            page.items.push_back(report::TextItem{500, 344, who, report::Font{}, report::Align::Left, 0});
            files.push_back(uniqueTempFile("stub", ".wmf").string());
            ASSERT_TRUE(report::writeMetafile(page, files.back()));
        }
        if (k.removed)
            std::filesystem::remove(files[std::size_t(k.damaged)]);
        else if (k.damaged >= 0)
            std::ofstream(files[std::size_t(k.damaged)], std::ios::binary | std::ios::trunc) << "not a page";
        if (k.damaged >= 0)
            ui.expectMessage("PDF Not Created", notWritten, 1);

        writeStubPdf(s, files);
        ui.done();

        if (k.damaged < 0) {
            EXPECT_EQ(pdfPages(s.PDFFILENAME), 2);
            EXPECT_NE(pdfText(s.PDFFILENAME).find("DD7002"), std::string::npos);
        } else {
            EXPECT_FALSE(std::filesystem::exists(s.PDFFILENAME));
        }
        for (const auto& f : files)
            EXPECT_FALSE(std::filesystem::exists(f));
    }
}

// Keeps what would have been sent.
struct KeptMail : Mailer {
    std::vector<MailMessage> sent;
    std::vector<std::string> pdfPages;
    std::vector<SmtpSettings> servers;
    void sendAsync(const SmtpSettings& server, MailMessage m, std::function<void(const MailResult&)> done) override
    {
        servers.push_back(server);
        for (const auto& a : m.attachments)
            pdfPages.push_back(std::to_string(tespr::pdfPages(a.path.string())));
        sent.push_back(std::move(m));
        done({.ok = true});
    }
    std::size_t pending() const override { return 0; }
};

TEST_F(PaidWeek, TheStubsOfOneEmployeeAreEmailedToThatEmployeeFromThePreview)
{
    installPdfReports(s);
    auto mail = std::make_shared<KeptMail>();
    s.setMailer(mail);
    // The suite's mail settings, read by the one reader the library gives the e-mail dialog.
    report::setFrameServices({.mail = reportMailSetup});
    struct Reset {
        ~Reset() { report::setFrameServices({}); }
    } reset;
    ASSERT_TRUE(storeEmailSettings(s, {.server = "mail.tessaro.example", .port = 587, .user = "jq@tessaro.example"},
                                   std::string("smtp-secret")));
    {
        Alias<PREMP> ann(s);
        ann.EmployeeID = 1;
        ASSERT_EQ(get(ann, PRE::KEYEMPLOYEEID), err::None);
        ann.Email = "ann@example.com";
        ASSERT_EQ(put(ann), err::None);
        Alias<USERFILE> u(s);
        u.USERID = "JQ";
        ASSERT_EQ(get(u, USR::KEYUSERID), err::None);
        u.EmailSignature = "Jane Quill, Payroll";
        ASSERT_EQ(put(u), err::None);
    }
    const auto id = definition([](PRLIMITS& d) {
        d.SELECTEDEMPLOYEES = 1;
        d.EMPLOYEEFROM = d.EMPLOYEETO = 1;
    });
    ui.answerPreview(false, {.email = true});
    // The PDF generator's status window: two pages, then its finishing tick.
    auto& generating = ui.on("GeneratePDF");
    for (int i = 0; i < 3; ++i)
        generating.call([this] { c.clock().advance(std::chrono::milliseconds(100)); });
    ui.on("CPCSPDFEmailer")
        .check([](Window& w) {
            EXPECT_EQ(clip(w.control("?ToAddress").display()), "ann@example.com");
            EXPECT_EQ(clip(w.control("?ToName").display()), "Ann Lee");
            EXPECT_EQ(clip(w.control("?From").display()), "Jane Quill <jq@tessaro.example>");
        })
        .press("?Send");                                // the kept mail answers at once
    print(id);
    ui.done();

    ASSERT_EQ(mail->servers.size(), 1u);
    EXPECT_EQ(mail->servers[0].server, "mail.tessaro.example");
    EXPECT_EQ(mail->servers[0].security, SmtpSecurity::StartTls);
    EXPECT_EQ(mail->servers[0].password, "smtp-secret");

    ASSERT_EQ(mail->sent.size(), 1u);
    const auto& m = mail->sent[0];
    ASSERT_EQ(m.to.size(), 1u);
    EXPECT_EQ(m.to[0].address, "ann@example.com");
    EXPECT_EQ(m.to[0].name, "Ann Lee");
    EXPECT_EQ(m.subject, "Historical check stub information");
    EXPECT_EQ(m.text, "See the attached report\r\rJane Quill, Payroll");
    ASSERT_EQ(m.attachments.size(), 1u);
    EXPECT_EQ(m.attachments[0].path.filename(), "CheckStubs.pdf");
    EXPECT_EQ(mail->pdfPages, (std::vector<std::string>{"2"}));   // Ann's three stubs
}

TEST_F(PaidWeek, ADefinitionThatIsNotThereReprintsNothing)
{
    print(9999);
    ui.done();
    EXPECT_TRUE(records().empty());
    EXPECT_TRUE(jane.printer->jobs.empty());
    EXPECT_EQ(s.GLOBALRESPONSE, 1);
}

} // namespace
} // namespace tespr
