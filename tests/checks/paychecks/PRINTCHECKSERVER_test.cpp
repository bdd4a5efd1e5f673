// The print job with its real collaborators: the print records built from the week the posting service
// posted (or from a handwritten check, or the alignment sample), the voucher paper prompt answered by the
// clerk, the laser layout printing to a recording printer. The passes and the prompt between them, the
// layout each format code reaches, the PDF of each check with its name kept inside the job's folder,
// vouchers protected with the employee's password and queued for e-mail, and no PDF left readable by
// others or left behind.
#include "platform/report/Report.h"
#include "suite/posting/Posting.h"
#include "suite/tesdata/GLBANK.h"
#include "suite/tesdata/PRDDEP.h"
#include "suite/tesdata/PRTIMHD.h"
#include "suite/tesmisc/Tesmisc.h"
#include "tests/checks/paychecks/CheckRunFixture.h"
#include "tests/checks/paychecks/PrintCheckServerFixture.h"

namespace tespr {

namespace {

namespace fs = std::filesystem;


struct PrintCheckServer : ::testing::Test {
    bool registered = (registerExports(), true);
    TestCompany c;
    Session& s = c.session();
    ScriptUi ui;
    std::shared_ptr<report::RecordingPrinter> printer = std::make_shared<report::RecordingPrinter>();
    CheckModule& m = checkModule(s);

    //   1 Ann Lee, "ann@example.com", voucher password "sesame", full-amount direct deposit
    //   2 Bob Diaz, no e-mail, paid by check
    //   3 Cal Fox, "cal.example.com" (no "@"), full-amount direct deposit without a password
    PrintCheckServer()
    {
        s.setUi(ui);
        s.USERID = "JQ";
        s.currentFolder = c.folder();
        suiteSettings(s).INIPATH = c.folder().string();
        seedPostedWeek(c);
        report::setPrinter(s, printer);
        setSystem([](SYSTEMS& sys) {
            sys.COMPANYNAME = "Sierra Builders";
            sys.PRCheckFormat = "Magnetic";
            sys.PRChecking = "1000";
            sys.DDCashAccount = "1000";
        });
        employee(1, "Ann", "Lee", "ann@example.com", "sesame", 1);
        employee(2, "Bob", "Diaz", "", "", 0);
        employee(3, "Cal", "Fox", "cal.example.com", "", 1);
        openWindow(s);
        m.CHECKFORMAT = "Magnetic";
        m.DDCASHACCOUNT = "1000";
        m.POSTINGYEAR = Decimal(2026);
        m.PAYPERIODEND = Date::fromYmd(2026, 1, 10);
        m.APPDATAFOLDER = (c.folder() / "appdata").string();
        postingGlobals(s).ACCOUNTFIELD = "1000";
        s.DECIMALVARIABLE = Decimal(0);
    }
    ~PrintCheckServer() override { removeCheckPdfs(s); }

    void setSystem(const std::function<void(SYSTEMS&)>& change)
    {
        Alias<SYSTEMS> sys(s);
        setStored(On<SYSTEMS>(sys));
        ASSERT_EQ(next(sys), err::None);
        change(sys);
        ASSERT_EQ(put(sys), err::None);
    }

    void employee(std::uint16_t id, const char* first, const char* last, const char* email, const char* password,
                  std::uint8_t directDeposit)
    {
        Alias<PREMP> e(s);
        e.EmployeeID = id;
        ASSERT_EQ(get(e, PRE::KEYEMPLOYEEID), err::None);
        e.FirstName = first;
        e.LastName = last;
        e.FullName = std::string(last) + ", " + first;
        e.Email = email;
        e.VoucherPassword = sealVoucherPassword(s, password);
        if (directDeposit) {
            const auto bank = c.add(PRDDEP{.EMPLOYEEID = id, .BankName = "Credit Union", .Routing = bankRouting,
                                           .Account = "998877", .TYPE = "C"});
            e.DirectDeposit = e.DirectDepositFullAmt = directDeposit;
            e.DirectDepAccountNumber = std::to_string(bank.RECORDID);
        }
        ASSERT_EQ(put(e), err::None);
    }

    void payRow(std::uint16_t id, std::uint8_t dd)
    {
        Alias<PREMP> e(s);
        e.EmployeeID = id;
        get(e, PRE::KEYEMPLOYEEID);
        PaycheckRow r;
        r.EMPID = id;
        r.DD = dd;
        r.FULLNAME = clip(e.FullName.view());
        r.SORTNAME = clip(e.LastName.view());
        m.pay.push_back(r);
    }

    // A handwritten check entered for Bob and not posted, the one the next job prints.
    void handwritten(const char* number)
    {
        const PRTIMHD h = c.add(PRTIMHD{.EmployeeID = 2, .ENDDATE = Date::fromYmd(2026, 1, 10), .CheckNo = number,
                                        .CHECKDATE = Date::fromYmd(2026, 1, 12), .NETPAY = Decimal(512),
                                        .TYPE = "H"});
        s.GLOBALREPORTLIMIT = std::to_string(h.TimesheetID);
        s.DECIMALVARIABLE = Decimal(3);
    }

    // What the employee's transactions were stamped with: paid status and check number.
    std::string stampOf(std::uint16_t id)
    {
        std::string out;
        eachRow(s, PRTR::KEYEMPLOYEEID, [&](const PRTRANS& t) {
            out += std::to_string(t.Paid) + ":" + clip(t.CheckNo.view()) + " ";
        }, id);
        return trim(out);
    }
    std::string netPay(std::uint16_t id)
    {
        Decimal net;
        eachRow(s, PRTR::KEYEMPLOYEEID, [&](const PRTRANS& t) { net += t.NetPay; }, id);
        return trim(format(net, "@n$15.2"));
    }

    // The text of one printed job's pages.
    std::string printedText(std::size_t job)
    {
        const auto pdf = uniqueTempFile("printed", ".pdf");
        EXPECT_TRUE(report::writePdf(printer->jobs.at(job).pages, pdf.string()));
        const std::string text = pdfText(pdf.string());
        fs::remove(pdf);
        return text;
    }

    // The job's folder and one of its files on this machine.
    fs::path folder() { return fs::path(m.APPDATAFOLDER) / "Norvane"; }
    std::string file(const std::string& name) { return (folder() / name).string(); }
};

TEST_F(PrintCheckServer, OnePassGivesOnePageAPrintRecordAndOneFileACheck)
{
    // Two uncollated copies of each check; Ann is paid by check this week.
    setSystem([](SYSTEMS& sys) { sys.PRCheckCopies = 2, sys.PRCHECKCOLLATE = 0; });
    {
        Alias<PREMP> e(s);
        e.EmployeeID = 1;
        ASSERT_EQ(get(e, PRE::KEYEMPLOYEEID), err::None);
        e.DirectDeposit = e.DirectDepositFullAmt = 0;
        ASSERT_EQ(put(e), err::None);
    }
    payRow(1, 0);
    payRow(2, 0);
    PRINTCHECKSERVER(s);
    ui.done();

    EXPECT_EQ(m.CHECKPASS, "All");
    EXPECT_EQ(s.REPORTFILTER, "1");
    // The definition row lent to the layout is gone again.
    EXPECT_EQ(c.count<PRLIMITS>(), 0);
    // Numbered in the order of the names: Diaz, then Lee.
    EXPECT_EQ(stampOf(2), "2:1001");
    EXPECT_EQ(stampOf(1), "2:1002");
    ASSERT_EQ(printer->jobs.size(), 1u);
    EXPECT_EQ(printer->jobs[0].pages.size(), 4u);
    EXPECT_EQ(pdfPages(file("Paychecks.pdf")), 4);
    EXPECT_FALSE(fs::exists(file("Vouchers.pdf")));
    ASSERT_EQ(pdfPages(file("Paycheck #1001.pdf")), 1);
    ASSERT_EQ(pdfPages(file("Paycheck #1002.pdf")), 1);
    const std::string ann = pdfText(file("Paycheck #1002.pdf"));
    EXPECT_NE(ann.find("Ann"), std::string::npos) << ann;
    EXPECT_NE(ann.find(netPay(1)), std::string::npos) << netPay(1) << "\n" << ann;
    EXPECT_EQ(ann.find("Diaz"), std::string::npos);
    const std::string bob = pdfText(file("Paycheck #1001.pdf"));
    EXPECT_NE(bob.find("Diaz"), std::string::npos) << bob;
    EXPECT_NE(bob.find(netPay(2)), std::string::npos) << netPay(2) << "\n" << bob;
    EXPECT_NE(bob.find("AUTHORIZED SIGNATURE"), std::string::npos);
    // Bob's check carries the MICR line, drawn in E-13B shapes rather than set as letters in a text face.
    EXPECT_EQ(bob.find(bankRouting), std::string::npos);
    EXPECT_TRUE(m.vouchers.empty());
    // Pay on disk is the clerk's alone.
    EXPECT_EQ(fileMode(folder()), 0700u);
    for (const char* name : {"Paychecks.pdf", "Paycheck #1001.pdf", "Paycheck #1002.pdf"})
        EXPECT_EQ(fileMode(file(name)), 0600u) << name;
}

TEST_F(PrintCheckServer, VouchersPrintAfterThePromptProtectedAndQueued)
{
    // Two collated copies: the vouchers go Fox, Lee, Fox, Lee.
    setSystem([](SYSTEMS& sys) { sys.PRCheckCopies = 2, sys.PRCHECKCOLLATE = 1; });
    payRow(2, 0);
    payRow(1, 1);
    payRow(3, 1);
    m.VOUCHERNUMBERPREFIX = "XX";
    ui.on("DDepPaperWindow")
        .check([&](Window&) {
            // The checks are printed and their files written before the clerk is asked for voucher paper.
            EXPECT_EQ(printer->jobs.size(), 1u);
            EXPECT_EQ(pdfPages(file("Paycheck #1001.pdf")), 1);
            EXPECT_EQ(stampOf(1), "0:");
        })
        .press("?CONTINUE");
    PRINTCHECKSERVER(s);
    ui.done();

    EXPECT_EQ(m.VOUCHERNUMBERPREFIX, "");
    EXPECT_EQ(m.VOUCHERCOMPANYADDRESS, 1);
    ASSERT_EQ(printer->jobs.size(), 2u);
    EXPECT_EQ(printer->jobs[1].pages.size(), 4u);
    EXPECT_NE(printedText(1).find("Non-Negotiable Direct Deposit Voucher For:"), std::string::npos);
    EXPECT_EQ(pdfPages(file("Paychecks.pdf")), 2);
    EXPECT_EQ(pdfPages(file("Vouchers.pdf")), 4);
    EXPECT_EQ(s.PDFFILENAME, m.APPDATAFOLDER + "\\Norvane\\Vouchers.pdf");
    // On check stock the vouchers number on after the checks.
    EXPECT_EQ(stampOf(3), "2:1002");
    EXPECT_EQ(stampOf(1), "2:1003");

    // Ann's voucher opens with her password only, under AES.
    const std::string ann = file("Voucher #1003.pdf");
    EXPECT_EQ(pdfPages(ann), -1);
    EXPECT_EQ(pdfPages(ann, "wrong"), -1);
    EXPECT_EQ(pdfPages(ann, "sesame"), 1);
    const std::string annText = pdfText(ann, "sesame");
    EXPECT_NE(annText.find("Non-Negotiable Direct Deposit Voucher For:"), std::string::npos);
    EXPECT_NE(annText.find(netPay(1)), std::string::npos) << netPay(1) << "\n" << annText;
    const auto encryption = runTool({"qpdf", "--password=sesame", "--show-encryption", ann}).out;
    EXPECT_NE(encryption.find("AES"), std::string::npos) << encryption;
    EXPECT_EQ(encryption.find("RC4"), std::string::npos) << encryption;
    // Cal has no password: his voucher stays open.
    EXPECT_EQ(pdfPages(file("Voucher #1002.pdf")), 1);

    // One queue row an employee, though Ann's voucher printed twice and not side by side.
    ASSERT_EQ(m.vouchers.size(), 2u);
    const VoucherEmail& cal = m.vouchers[0];
    EXPECT_EQ(cal.EQEMPLOYEEID, 3u);
    EXPECT_EQ(cal.EQPROBLEM, "Invalid");
    EXPECT_EQ(cal.EQOK, 0);
    EXPECT_EQ(cal.EQOK_FLAG, 1);
    EXPECT_EQ(cal.EQPASSWORD, 0);
    EXPECT_EQ(cal.EQPASSWORD_FLAG, 1u);
    const VoucherEmail& a = m.vouchers[1];
    EXPECT_EQ(a.EQEMPLOYEEID, 1u);
    EXPECT_EQ(a.EQEMPLOYEENAME, "Lee Ann");
    EXPECT_EQ(a.EQADDRESS, "ann@example.com");
    EXPECT_EQ(a.EQPROBLEM, "Valid");
    EXPECT_EQ(a.EQOK, 1);
    EXPECT_EQ(a.EQOK_FLAG, 2);
    EXPECT_EQ(a.EQPASSWORD, 1);
    EXPECT_EQ(a.EQPASSWORD_FLAG, 3u);
    EXPECT_EQ(a.EQPAGERANGE, "1");
    EXPECT_EQ(a.EQPDFFILENAME, m.APPDATAFOLDER + "\\Norvane\\Voucher #1003.pdf");
    EXPECT_EQ(a.EQFIRSTNAME, "Ann");
    EXPECT_EQ(a.EQLASTNAME, "Lee");
    EXPECT_EQ(a.EQENDDATE, Date::fromYmd(2026, 1, 10));
    for (const char* name : {"Vouchers.pdf", "Voucher #1002.pdf", "Voucher #1003.pdf"})
        EXPECT_EQ(fileMode(file(name)), 0600u) << name;

    // Once the run has used them, every PDF of the job goes.
    removeCheckPdfs(s);
    EXPECT_TRUE(fs::is_empty(folder()));
}

TEST_F(PrintCheckServer, CancelAtTheVoucherPromptEndsTheJob)
{
    payRow(2, 0);
    payRow(1, 1);
    ui.on("DDepPaperWindow").press("?CANCEL");
    PRINTCHECKSERVER(s);
    ui.done();

    EXPECT_EQ(m.CANCELCHECKRUN, 1);
    EXPECT_EQ(printer->jobs.size(), 1u);
    EXPECT_EQ(pdfPages(file("Paycheck #1001.pdf")), 1);
    EXPECT_FALSE(fs::exists(file("Vouchers.pdf")));
    EXPECT_FALSE(fs::exists(file("Voucher #1002.pdf")));
    // Ann's pay was never taken for a voucher.
    EXPECT_EQ(stampOf(1), "0:");
    EXPECT_EQ(c.count<PRLIMITS>(), 0);
}

TEST_F(PrintCheckServer, CheckNumbersTypedByAClerkStayInsideTheFolder)
{
    struct Case {
        const char* number;
        const char* file;
    } cases[] = {{"../x", "Paycheck #___x.pdf"},      {"a/b", "Paycheck #a_b.pdf"},
                 {"..\\..\\y", "Paycheck #______y.pdf"}, {"0012:A-7", "Paycheck #12:A-7.pdf"},
                 {"9 9*?", "Paycheck #9_9__.pdf"}};
    for (const Case& k : cases) {
        SCOPED_TRACE(k.number);
        handwritten(k.number);
        PRINTCHECKSERVER(s);
        EXPECT_EQ(pdfPages(file(k.file)), 1);
    }
    ui.done();
    EXPECT_EQ(printer->jobs.size(), std::size(cases));
    // Nothing was written beside or above the job's folder.
    std::vector<std::string> outside;
    for (auto& e : fs::recursive_directory_iterator(c.folder()))
        if (e.is_regular_file() && e.path().parent_path() != folder() && e.path().extension() == ".pdf")
            outside.push_back(e.path().string());
    EXPECT_TRUE(outside.empty()) << outside.front();
}

TEST_F(PrintCheckServer, EachSessionWritesInAFolderOnlyItsUserMayEnter)
{
    m.APPDATAFOLDER.clear();
    const std::string name = checkPdfName(s, "Paychecks.pdf");
    ASSERT_FALSE(m.APPDATAFOLDER.empty());
    EXPECT_EQ(name, m.APPDATAFOLDER + "\\Norvane\\Paychecks.pdf");
    EXPECT_EQ(fileMode(m.APPDATAFOLDER), 0700u);
    EXPECT_EQ(fileMode(folder()), 0700u);
    // Another clerk's session never shares the folder.
    Session other;
    EXPECT_NE(checkPdfName(other, "Paychecks.pdf"), name);
    // A folder found open to others is narrowed before anything is written in it.
    fs::permissions(folder(), fs::perms::all);
    EXPECT_EQ(checkPdfName(s, "Paychecks.pdf"), name);
    EXPECT_EQ(fileMode(folder()), 0700u);
}

TEST_F(PrintCheckServer, FormatCodesReachTheirLayoutOrAreRefused)
{
    payRow(2, 0);
    struct Case {
        const char* code;
        bool prints;
        const char* layout = nullptr;   // the job of the code's own layout, where it is known here
    } cases[] = {{"9004M", true},
                 {"9004", false},
                 {"", false},
                 {"Magnetic", true, "PrintPRLaser"},
                 {"9039M(b)", true, "PrintPR9039b"},
                 {"9085(b)", true, "PrintPR9085b"},
                 {"9099M(b)", true, "PrintPR9099b"},
                 {"Custom", true, "PrintPRCkCustom"},
                 {"magnetic", false},
                 {"9085(NGN)", true, "PrintPRCkNigeria"},
                 {"Quillon", false}};
    // The layout a code reaches, by the procedure the dispatcher calls.
    std::vector<std::string> called;
    for (const Case& k : cases)
        if (k.layout)
            spyProcedure(s, upper(k.layout) + "@F", [&called, name = std::string(k.layout)](Session&) {
                called.push_back(name);
            });
    for (const Case& k : cases) {
        SCOPED_TRACE(k.code);
        printer->jobs.clear();
        called.clear();
        m.CHECKFORMAT = k.code;
        m.FIRSTCHECK = Decimal(1001);
        if (std::string(k.code) == "Quillon") {
            m.CHECKFORMFILE = (c.folder() / "Forms" / "Missing.frm").string();
            ui.expectMessage("Check Format", "Quillon filename: " + m.CHECKFORMFILE + " does not exist.");
        } else if (!k.prints) {
            ui.expectMessage("Check Format", "Please select a check format in Payroll setup!");
        }
        PRINTCHECKSERVER(s);
        ui.done();
        // Every code with a layout prints Bob's check, on its own layout or on the laser one (the naira stock without the dollar sign).
        ASSERT_EQ(printer->jobs.size(), k.prints ? 1u : 0u);
        if (k.prints) {
            ASSERT_EQ(printer->jobs[0].pages.size(), 1u);
            EXPECT_NE(printedText(0).find(netPay(2).substr(1)), std::string::npos);
            if (k.layout) {
                EXPECT_EQ(called, std::vector<std::string>{k.layout});
            }
        }
    }
}

TEST_F(PrintCheckServer, AHandwrittenCheckPrintsWithItsAccountsFormat)
{
    {
        Alias<GLBANK> blank(s);
        blank.Account = "1010";
        ASSERT_EQ(get(blank, GLBK::KEYACCOUNT), err::None);
        blank.CheckFormat = "";
        ASSERT_EQ(put(blank), err::None);
    }
    const std::string gone = (c.folder() / "Forms" / "Gone.frm").string();
    c.add(GLBANK{.Account = "1020", .RoutingNumber = bankRouting, .CheckFormat = "Quillon", .CheckFormFile = gone});
    c.add(GLBANK{.Account = "1030", .RoutingNumber = bankRouting, .CheckFormat = "9039", .CheckFormFile = "form.frm"});
    payRow(1, 1);
    handwritten("555");

    // A blank format becomes "Default": the company's format prints, in one pass, and the pay list is gone.
    postingGlobals(s).ACCOUNTFIELD = "1010";
    PRINTCHECKSERVER(s);
    Alias<GLBANK> bank(s);
    bank.Account = "1010";
    ASSERT_EQ(get(bank, GLBK::KEYACCOUNT), err::None);
    EXPECT_EQ(clip(bank.CheckFormat.view()), "Default");
    EXPECT_TRUE(m.pay.empty());
    EXPECT_EQ(m.CHECKFORMAT, "Magnetic");
    EXPECT_EQ(m.CHECKPASS, "All");
    ASSERT_EQ(printer->jobs.size(), 1u);
    EXPECT_NE(printedText(0).find("$512.00"), std::string::npos);

    // The account's own format and form file: a designed form whose file is gone prints nothing.
    postingGlobals(s).ACCOUNTFIELD = "1020";
    ui.expectMessage("Check Format", "Quillon filename: " + gone + " does not exist.");
    PRINTCHECKSERVER(s);
    ui.done();
    EXPECT_EQ(printer->jobs.size(), 1u);

    postingGlobals(s).ACCOUNTFIELD = "1030";
    PRINTCHECKSERVER(s);
    EXPECT_EQ(m.CHECKFORMAT, "9039");
    EXPECT_EQ(m.CHECKFORMFILE, "form.frm");
    ASSERT_EQ(printer->jobs.size(), 2u);
    EXPECT_NE(printedText(1).find("$512.00"), std::string::npos);

    // The alignment test takes the company's format and keeps the form file.
    s.DECIMALVARIABLE = Decimal(1);
    m.CHECKFORMAT = "9085";
    PRINTCHECKSERVER(s);
    EXPECT_EQ(m.CHECKFORMAT, "Magnetic");
    EXPECT_EQ(m.CHECKFORMFILE, "form.frm");
    ASSERT_EQ(printer->jobs.size(), 3u);
    EXPECT_NE(printedText(2).find("Employee Name"), std::string::npos);
}

// A printer that takes the first job and is gone at the next.
struct GonePrinter : report::Printer {
    int taken = 0;
    bool print(const std::vector<std::string>&, const report::PrintJob&) override
    {
        if (taken++ == 0)
            return true;
        throw std::runtime_error("printer gone");
    }
};

TEST_F(PrintCheckServer, AJobThatBreaksOffLeavesNoPdf)
{
    report::setPrinter(s, std::make_shared<GonePrinter>());
    payRow(2, 0);
    payRow(1, 1);
    ui.on("DDepPaperWindow").press("?CONTINUE");
    EXPECT_THROW(PRINTCHECKSERVER(s), std::runtime_error);
    ui.done();
    EXPECT_TRUE(fs::is_empty(folder()));
    EXPECT_TRUE(m.jobPdfs.empty());
}

TEST_F(PrintCheckServer, APrinterThatRefusesTheJobIsReported)
{
    printer->accepts = false;
    payRow(2, 0);
    ui.expectMessage("Report Not Printed", "The report could not be sent to the printer.");
    PRINTCHECKSERVER(s);
    ui.done();
    EXPECT_TRUE(printer->jobs.empty());
}

TEST_F(PrintCheckServer, AVoucherWhosePasswordCannotBeReadIsNotWritten)
{
    Alias<PREMP> e(s);
    e.EmployeeID = 1;
    ASSERT_EQ(get(e, PRE::KEYEMPLOYEEID), err::None);
    // A marker whose sealed row is gone.
    e.VoucherPassword = std::string(e.VoucherPassword.view().substr(0, 2)) + "99999999";
    ASSERT_EQ(put(e), err::None);
    payRow(1, 1);
    ui.on("DDepPaperWindow").press("?CONTINUE");
    ui.expectMessage("Voucher Not Saved",
                     "The voucher password of employee 1 cannot be read, so voucher 1001 was not saved as a PDF file.");
    PRINTCHECKSERVER(s);
    ui.done();
    EXPECT_EQ(pdfPages(file("Vouchers.pdf")), 1);
    EXPECT_FALSE(fs::exists(file("Voucher #1001.pdf")));
    EXPECT_TRUE(m.vouchers.empty());
}

} // namespace

} // namespace tespr
