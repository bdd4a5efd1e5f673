// The stub reprint of the posted company: the checks a definition chooses, their year-to-date figures
// summed here from the posted checks, the limit lines, the page per employee, the rights it checks, and the
// stub e-mail mode's PDF.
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
        // The posted gross holds the non-taxable pay; the taxable pay is the rest.
        y.taxable += Decimal(t.GrossPay) - t.NonTaxPay, y.net += t.NetPay, y.fed += t.Federal, y.fica += fica;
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
    ASSERT_EQ(stubs.size(), countOf([](const PRTRANS&) { return true; }));
    // In sort-name order: Alvarez's three checks, Haddad, Whitfield.
    std::vector<int> order;
    for (const auto& r : stubs)
        order.push_back(r.EmployeeID);
    EXPECT_EQ(order, (std::vector<int>{carpenter, carpenter, carpenter, laborer, manager}));

    for (const auto& r : stubs) {
        SCOPED_TRACE(clip(r.CheckNumber.view()));
        const auto checks = checksOf(r.EmployeeID);
        const auto self = std::find_if(checks.begin(), checks.end(), [&](const PRTRANS& t) {
            return clip(t.CheckNo.view()) == clip(r.CheckNumber.view());
        });
        ASSERT_NE(self, checks.end());
        // This check's figures are the posted ones, to the cent; its total pay counts the non-taxable pay once.
        EXPECT_EQ(r.TaxableWTD, self->GrossPay.value() - self->NonTaxPay.value());
        EXPECT_EQ(r.NonTaxableWTD, self->NonTaxPay.value());
        EXPECT_EQ(r.TotalPayWTD, self->GrossPay.value() + self->EICPaid.value());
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
    // The carpenter's second voucher counts her first (with its two overtime hours), not last December's
    // handwritten check.
    const auto vouchers = postedRows(s, [](const PRTRANS& t) { return t.EmployeeID == carpenter && isVoucher(t); });
    ASSERT_EQ(vouchers.size(), 2u);
    const auto rosa = std::find_if(stubs.begin(), stubs.end(), [&](const PRCPRINT& r) {
        return clip(r.CheckNumber.view()) == checkNumber(vouchers[1]);
    });
    ASSERT_NE(rosa, stubs.end());
    EXPECT_EQ(rosa->TaxableYTD.value(), Decimal(vouchers[0].GrossPay) - vouchers[0].NonTaxPay + vouchers[1].GrossPay -
                                            vouchers[1].NonTaxPay);
    EXPECT_EQ(rosa->OvertimeHoursYTD.value(), Decimal(vouchers[0].OvtHours) + vouchers[1].OvtHours);
    EXPECT_FALSE(rosa->OvertimeHoursYTD.value().isZero());
    // A paycheck of the run nets its pay less its deductions, her first voucher with its per diem too.
    EXPECT_EQ(Decimal(rosa->TotalPayWTD) - rosa->TotalDeductionsWTD, rosa->NetPayWTD.value());
    const auto perDiem = std::find_if(stubs.begin(), stubs.end(), [&](const PRCPRINT& r) {
        return clip(r.CheckNumber.view()) == checkNumber(vouchers[0]);
    });
    ASSERT_NE(perDiem, stubs.end());
    EXPECT_GT(vouchers[0].NonTaxPay.value(), Decimal(0));
    EXPECT_EQ(Decimal(perDiem->TotalPayWTD) - perDiem->TotalDeductionsWTD, perDiem->NetPayWTD.value());

    // Printed from the previewer: the stubs on the report's pages, two stubs a page.
    ASSERT_EQ(printer->jobs.size(), 1u);
    const auto& pages = printer->jobs[0].pages;
    ASSERT_EQ(pages.size(), (stubs.size() + 1) / 2);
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
    const Date firstRun = Date::fromYmd(firstRunYear, firstRunMonth, firstRunDay);
    const std::string managersCheck = checkOf(manager);
    auto dated = [](Date d) { return format(d, "@d01"); };
    struct Case {
        const char* name;
        std::function<void(PRLIMITS&)> edit;
        std::vector<std::string> lines;
        std::function<bool(const PRTRANS&)> chosen;   // the checks it reprints, by the posted rows
    };
    const std::vector<Case> cases{
        {"one day", [&](PRLIMITS& d) {
             d.SELECTEDCHECKDATES = 1;
             d.CHECKDATEFROM = d.CHECKDATETO = firstRun;
         }, {"Report Title: Stub reprint", "Checks Dated " + dated(firstRun)},
         [&](const PRTRANS& t) { return t.CheckDate == firstRun; }},
        {"date range", [&](PRLIMITS& d) {
             d.SELECTEDCHECKDATES = 1;
             d.CHECKDATEFROM = lastDecember - 5;
             d.CHECKDATETO = firstRun - 1;
         }, {"Report Title: Stub reprint", "Check Dated from " + dated(lastDecember - 5) + " to " + dated(firstRun - 1)},
         [&](const PRTRANS& t) { return t.CheckDate >= lastDecember - 5 && t.CheckDate <= firstRun - 1; }},
        {"one number", [&](PRLIMITS& d) {
             d.SELECTEDACCOUNTS = 1;
             d.AccountFrom = d.AccountTo = managersCheck;
         }, {"Report Title: Stub reprint", "Check Number " + managersCheck},
         [&](const PRTRANS& t) { return checkNumber(t) == managersCheck; }},
        // As text, the run's numbers and the vouchers lie after the handwritten check's "1001".
        {"numbers as text", [&](PRLIMITS& d) {
             d.SELECTEDACCOUNTS = 1;
             d.AccountFrom = "1000";
             d.AccountTo = managersCheck;
         }, {"Report Title: Stub reprint", "Check Numbers from 1000 to " + managersCheck},
         [&](const PRTRANS& t) { return checkNumber(t) >= "1000" && checkNumber(t) <= managersCheck; }},
        {"one employee", [](PRLIMITS& d) {
             d.SELECTEDEMPLOYEES = 1;
             d.EMPLOYEEFROM = d.EMPLOYEETO = manager;
         }, {"Report Title: Stub reprint", "Employee: (102) " + fullName(s, manager)},
         [](const PRTRANS& t) { return t.EmployeeID == manager; }},
        {"employee range", [](PRLIMITS& d) {
             d.SELECTEDEMPLOYEES = 1;
             d.EMPLOYEEFROM = carpenter;
             d.EMPLOYEETO = manager;
         }, {"Report Title: Stub reprint", "Employees: (101) " + fullName(s, carpenter) + " TO (102) " + fullName(s, manager)},
         [](const PRTRANS& t) { return t.EmployeeID == carpenter || t.EmployeeID == manager; }},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.name);
        const std::size_t expected = countOf(k.chosen);
        ASSERT_GT(expected, 0u);
        ASSERT_LT(expected, countOf([](const PRTRANS&) { return true; }));
        const auto id = definition(k.edit);
        ui.answerPreview(false);
        print(id);
        const auto& limits = report::reportState(s).LIMIT;
        for (std::size_t i = 0; i < 5; ++i)
            EXPECT_EQ(limits[i], i < k.lines.size() ? k.lines[i] : std::string()) << i;
        EXPECT_EQ(records().size(), expected);
    }
    ui.done();
}

TEST_F(PaidWeek, AListOfEmployeesIsNamedAndALongListCutAtABlank)
{
    auto named = [&](std::uint16_t id) {
        const PREMP e = employeeRow(s, id);
        return "(" + std::to_string(id) + ") " + clip(e.FirstName.view()) + " " + clip(e.LastName.view());
    };
    const auto one = definition([](PRLIMITS& d) { d.SELECTEDEMPLOYEES = 2; });
    listMember(one, laborer);
    ui.answerPreview(false);
    print(one);
    EXPECT_EQ(report::reportState(s).LIMIT[1], "Employees: " + named(laborer));
    EXPECT_EQ(records().size(), checksOf(laborer).size());

    // Thirty members, most of them no longer employees: the line stops before a blank near 100 characters.
    const auto many = definition([](PRLIMITS& d) { d.SELECTEDEMPLOYEES = 2; });
    for (long e = carpenter; e < carpenter + 30; ++e)
        listMember(many, e);
    ui.answerPreview(false);
    print(many);
    const std::string line = report::reportState(s).LIMIT[1];
    ASSERT_GE(line.size(), 4u);
    EXPECT_EQ(line.substr(line.size() - 3), "...");
    EXPECT_GE(line.size(), 92u);
    EXPECT_LE(line.size(), 102u);
    EXPECT_EQ(line.substr(0, 50), ("Employees: " + named(carpenter) + " " + named(manager) + " " + named(laborer)).substr(0, 50));
    EXPECT_EQ(records().size(), countOf([](const PRTRANS&) { return true; }));
    ui.done();
}

TEST_F(PaidWeek, AClerkWithoutTheWageRightIsRefusedAndNothingPrints)
{
    const auto id = definition();
    s.USERID = "KB";
    ui.expectMessage("Insufficient Access", "User KB is not allowed to view employee wage information.");
    print(id);
    ui.done();
    EXPECT_TRUE(records().empty());
    EXPECT_TRUE(printer->jobs.empty());
    EXPECT_TRUE(checkModule(s).pay.empty());
}

TEST_F(PaidWeek, ExecutivesAreSkippedForAClerkWithoutTheRightAndEachEmployeeStartsAPage)
{
    Alias<PREMP> dana(s);
    dana.EmployeeID = manager;
    ASSERT_EQ(get(dana, PRE::KEYEMPLOYEEID), err::None);
    dana.Executive = 1;
    ASSERT_EQ(put(dana), err::None);
    userRights(s).EXECPR = 0;

    const auto id = definition([](PRLIMITS& d) { d.PRIORYEAR = 1; });
    ui.answerPreview(true);
    print(id);
    EXPECT_EQ(report::reportState(s).LIMIT[4],
              "One or more Executive Employees were skipped because User DEM has insufficient access.");
    const auto stubs = records();
    ASSERT_EQ(stubs.size(), checksOf(carpenter).size() + checksOf(laborer).size());
    ASSERT_EQ(stubs.size(), 4u);
    // Rosa's three stubs on the first two pages, with no break between her own; Omar alone on the third.
    ASSERT_EQ(printer->jobs.size(), 1u);
    EXPECT_EQ(printer->jobs[0].pages.size(), 3u);

    // Without a page per employee the four stubs fill two pages.
    const auto packed = definition();
    ui.answerPreview(true);
    print(packed);
    ASSERT_EQ(printer->jobs.size(), 2u);
    EXPECT_EQ(printer->jobs[1].pages.size(), 2u);
    ui.done();
}

TEST_F(PaidWeek, ARangeOfPayDatesIsShownWhenTheDefinitionAsks)
{
    const std::string managersCheck = checkOf(manager);
    const auto id = definition([&](PRLIMITS& d) {
        d.QUARTER = 1;
        d.SELECTEDACCOUNTS = 1;
        d.AccountFrom = d.AccountTo = managersCheck;
    });
    ui.answerPreview(true);
    print(id);
    ui.done();
    ASSERT_EQ(printer->jobs.size(), 1u);
    const auto& page = printer->jobs[0].pages.at(0);
    EXPECT_TRUE(page.findText("Pay Period"));
    // The manager is paid every other week: the period is his.
    const auto periods = std::uint8_t(Decimal(employeeRow(s, manager).PayPeriods).toInt());
    ASSERT_EQ(periods, 26);
    EXPECT_TRUE(page.findText(GETPAYPERIODDISPLAY(s, records().at(0).PeriodEndDate, periods)));
}

TEST_F(PaidWeek, TheStubEmailModeWritesThePdfOfTheDirectDepositChecksWithoutShowingIt)
{
    const Date firstRun = Date::fromYmd(firstRunYear, firstRunMonth, firstRunDay);
    const auto id = definition([&](PRLIMITS& d) {
        d.SELECTEDCHECKDATES = 1;
        d.CHECKDATEFROM = d.CHECKDATETO = firstRun;
        d.PRIORYEAR = 1;
    });
    const auto vouchers = postedRows(s, [&](const PRTRANS& t) { return t.CheckDate == firstRun && isVoucher(t); });
    ASSERT_EQ(vouchers.size(), 1u);
    stubModule(s).EmailStubsMode = "1";
    print(id);
    stubModule(s).EmailStubsMode = "0";
    ui.done();   // no preview, no PDF dialog

    // Only Rosa is paid by direct deposit: the run's voucher alone, listed once for the voucher e-mail.
    ASSERT_EQ(records().size(), 1u);
    const auto& mvq = stubModule(s).MVQ;
    ASSERT_EQ(mvq.size(), 1u);
    EXPECT_EQ(mvq[0].MVQEMPLOYEEID, carpenter);
    EXPECT_EQ(mvq[0].MVQCHECKNUMBER, checkNumber(vouchers[0]));
    const auto pdf = toLocalPath(s.PDFFILENAME, s.currentFolder);
    EXPECT_EQ(pdf.filename(), "CheckStubs.pdf");
    EXPECT_EQ(pdfPages(pdf.string()), 1);
    EXPECT_NE(pdfText(pdf.string()).find(checkNumber(vouchers[0])), std::string::npos);
    EXPECT_TRUE(printer->jobs.empty());

    // The next ordinary reprint previews again, asks for the PDF's name and leaves the voucher list alone.
    ui.answerPreview(false, {.pdf = true});
    ui.answerFile(std::nullopt);
    print(definition());
    ui.done();
    EXPECT_EQ(stubModule(s).MVQ.size(), 1u);
}

// The e-mail mode takes the checks their posting paid by direct deposit: Rosa's handwritten check, paid on
// paper before she moved to direct deposit, is not reprinted among her vouchers.
TEST_F(PaidWeek, TheStubEmailModeLeavesOutAPaperCheckOfAnEmployeeNowPaidByDeposit)
{
    const auto id = definition([](PRLIMITS& d) {
        d.SELECTEDEMPLOYEES = 1;
        d.EMPLOYEEFROM = d.EMPLOYEETO = carpenter;
    });
    stubModule(s).EmailStubsMode = "1";
    print(id);
    stubModule(s).EmailStubsMode = "0";
    ui.done();
    std::vector<std::string> reprinted, vouchers;
    for (const auto& r : records())
        reprinted.push_back(clip(r.CheckNumber.view()));
    for (const PRTRANS& t : checksOf(carpenter))
        if (isVoucher(t))
            vouchers.push_back(checkNumber(t));
    std::sort(reprinted.begin(), reprinted.end());
    EXPECT_EQ(reprinted, vouchers);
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
    const PREMP rosa = employeeRow(s, carpenter);
    const std::string address = clip(rosa.Email.view());
    ASSERT_FALSE(address.empty());
    {
        Alias<USERFILE> u(s);
        u.USERID = clerkUser;
        ASSERT_EQ(get(u, USR::KEYUSERID), err::None);
        u.EmailSignature = "Jane Quill, Payroll";
        ASSERT_EQ(put(u), err::None);
    }
    const auto id = definition([](PRLIMITS& d) {
        d.SELECTEDEMPLOYEES = 1;
        d.EMPLOYEEFROM = d.EMPLOYEETO = carpenter;
    });
    ui.answerPreview(false, {.email = true});
    // The PDF generator's status window: two pages, then its finishing tick.
    auto& generating = ui.on("GeneratePDF");
    for (int i = 0; i < 3; ++i)
        generating.call([this] { c.clock().advance(std::chrono::milliseconds(100)); });
    ui.on("CPCSPDFEmailer")
        .check([&](Window& w) {
            EXPECT_EQ(clip(w.control("?ToAddress").display()), address);
            EXPECT_EQ(clip(w.control("?ToName").display()), "Rosa Alvarez");
            EXPECT_EQ(clip(w.control("?From").display()), "Demo Clerk <jq@tessaro.example>");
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
    EXPECT_EQ(m.to[0].address, address);
    EXPECT_EQ(m.to[0].name, "Rosa Alvarez");
    EXPECT_EQ(m.subject, "Historical check stub information");
    EXPECT_EQ(m.text, "See the attached report\r\rJane Quill, Payroll");
    ASSERT_EQ(m.attachments.size(), 1u);
    EXPECT_EQ(m.attachments[0].path.filename(), "CheckStubs.pdf");
    EXPECT_EQ(mail->pdfPages, (std::vector<std::string>{"2"}));   // Rosa's three stubs
}

TEST_F(PaidWeek, ADefinitionThatIsNotThereReprintsNothing)
{
    print(9999);
    ui.done();
    EXPECT_TRUE(records().empty());
    EXPECT_TRUE(printer->jobs.empty());
    EXPECT_EQ(s.GLOBALRESPONSE, 1);
}

} // namespace
} // namespace tespr
