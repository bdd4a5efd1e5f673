// The print job: the passes and the voucher prompt, the layout each format code reaches, the PDF of each
// check with its name kept inside the job's folder, vouchers protected with the employee's password and
// queued for e-mail, and no PDF left readable by others or left behind.
#include "tests/checks/paychecks/PrintCheckServerFixture.h"

#include "suite/posting/Posting.h"
#include "suite/tesdata/GLBANK.h"

namespace tespr {

namespace {

namespace fs = std::filesystem;
using PrintCheckServer = PrintCheckServerFixture;

TEST_F(PrintCheckServer, OnePassGivesOnePageAPrintRecordAndOneFileACheck)
{
    payRow(7, 0);
    payRow(8, 0);
    // Two uncollated copies of check 007, then Bob's check.
    records["All"] = {printRecord(7, "007", "P", "750.25", "Ann Lee"), printRecord(7, "007", "P", "750.25", "Ann Lee"),
                      printRecord(8, "1002", "P", "512.00", "Bob Diaz")};
    PRINTCHECKSERVER(s);

    EXPECT_EQ(calls, (std::vector<std::string>{"CREATEPRCPRINT All"}));
    EXPECT_EQ(m.CHECKPASS, "All");
    EXPECT_EQ(s.REPORTFILTER, "1");
    // The definition row lent to the layout is gone again.
    EXPECT_EQ(c.count<PRLIMITS>(), 0);
    EXPECT_EQ(pdfPages(file("Paychecks.pdf")), 3);
    EXPECT_FALSE(fs::exists(file("Vouchers.pdf")));
    ASSERT_EQ(pdfPages(file("Paycheck #7.pdf")), 1);
    ASSERT_EQ(pdfPages(file("Paycheck #1002.pdf")), 1);
    const std::string ann = pdfText(file("Paycheck #7.pdf"));
    EXPECT_NE(ann.find("Ann Lee"), std::string::npos);
    EXPECT_NE(ann.find("$750.25"), std::string::npos);
    EXPECT_EQ(ann.find("Bob Diaz"), std::string::npos);
    const std::string bob = pdfText(file("Paycheck #1002.pdf"));
    EXPECT_NE(bob.find("Bob Diaz"), std::string::npos);
    EXPECT_NE(bob.find("AUTHORIZED SIGNATURE"), std::string::npos);
    // Bob's check carries the MICR line, drawn in E-13B shapes rather than set as letters in a text face.
    EXPECT_EQ(bob.find("121000358"), std::string::npos);
    EXPECT_TRUE(m.vouchers.empty());
    // Pay on disk is the clerk's alone.
    EXPECT_EQ(fileMode(folder()), 0700u);
    for (const char* name : {"Paychecks.pdf", "Paycheck #7.pdf", "Paycheck #1002.pdf"})
        EXPECT_EQ(fileMode(file(name)), 0600u) << name;
    ASSERT_EQ(printer->jobs.size(), 1u);
    EXPECT_EQ(printer->jobs[0].pages.size(), 3u);
}

TEST_F(PrintCheckServer, VouchersPrintAfterThePromptProtectedAndQueued)
{
    payRow(8, 0);
    payRow(7, 1);
    payRow(9, 1);
    records["Checks"] = {printRecord(8, "1002", "P", "512.00", "Bob Diaz")};
    // Ann's voucher twice, not side by side: one queue row.
    records["Vouchers"] = {printRecord(7, "DD12", "D", "750.25", "Ann Lee"), printRecord(9, "DD13", "D", "300.00", "Cal Fox"),
                           printRecord(7, "DD12", "D", "750.25", "Ann Lee")};
    m.VOUCHERNUMBERPREFIX = "XX";
    PRINTCHECKSERVER(s);

    EXPECT_EQ(calls, (std::vector<std::string>{"CREATEPRCPRINT Checks", "DDepPaperWindow Check", "CREATEPRCPRINT Vouchers"}));
    EXPECT_EQ(m.VOUCHERNUMBERPREFIX, "");
    EXPECT_EQ(m.VOUCHERCOMPANYADDRESS, 1);
    EXPECT_EQ(pdfPages(file("Paychecks.pdf")), 1);
    EXPECT_EQ(pdfPages(file("Paycheck #1002.pdf")), 1);
    EXPECT_EQ(pdfPages(file("Vouchers.pdf")), 3);
    EXPECT_EQ(s.PDFFILENAME, m.APPDATAFOLDER + "\\Norvane\\Vouchers.pdf");

    // Ann's voucher opens with her password only, under AES.
    const std::string ann = file("Voucher #DD12.pdf");
    EXPECT_EQ(pdfPages(ann), -1);
    EXPECT_EQ(pdfPages(ann, "wrong"), -1);
    EXPECT_EQ(pdfPages(ann, "sesame"), 1);
    EXPECT_NE(pdfText(ann, "sesame").find("Non-Negotiable Direct Deposit Voucher For:"), std::string::npos);
    const auto encryption = runTool({"qpdf", "--password=sesame", "--show-encryption", ann}).out;
    EXPECT_NE(encryption.find("AES"), std::string::npos) << encryption;
    EXPECT_EQ(encryption.find("RC4"), std::string::npos) << encryption;
    // Cal has no password: his voucher stays open.
    EXPECT_EQ(pdfPages(file("Voucher #DD13.pdf")), 1);

    ASSERT_EQ(m.vouchers.size(), 2u);
    const VoucherEmail& a = m.vouchers[0];
    EXPECT_EQ(a.EQEMPLOYEEID, 7u);
    EXPECT_EQ(a.EQEMPLOYEENAME, "Lee Ann");
    EXPECT_EQ(a.EQADDRESS, "ann@example.com");
    EXPECT_EQ(a.EQPROBLEM, "Valid");
    EXPECT_EQ(a.EQOK, 1);
    EXPECT_EQ(a.EQOK_FLAG, 2);
    EXPECT_EQ(a.EQPASSWORD, 1);
    EXPECT_EQ(a.EQPASSWORD_FLAG, 3u);
    EXPECT_EQ(a.EQPAGERANGE, "1");
    EXPECT_EQ(a.EQPDFFILENAME, m.APPDATAFOLDER + "\\Norvane\\Voucher #DD12.pdf");
    EXPECT_EQ(a.EQFIRSTNAME, "Ann");
    EXPECT_EQ(a.EQLASTNAME, "Lee");
    EXPECT_EQ(a.EQENDDATE, Date::fromYmd(2025, 1, 12));
    const VoucherEmail& b = m.vouchers[1];
    EXPECT_EQ(b.EQEMPLOYEEID, 9u);
    EXPECT_EQ(b.EQPROBLEM, "Invalid");
    EXPECT_EQ(b.EQOK, 0);
    EXPECT_EQ(b.EQOK_FLAG, 1);
    EXPECT_EQ(b.EQPASSWORD, 0);
    EXPECT_EQ(b.EQPASSWORD_FLAG, 1u);
    for (const char* name : {"Vouchers.pdf", "Voucher #DD12.pdf", "Voucher #DD13.pdf"})
        EXPECT_EQ(fileMode(file(name)), 0600u) << name;

    // Once the run has used them, every PDF of the job goes.
    removeCheckPdfs(s);
    EXPECT_TRUE(fs::is_empty(folder()));
}

TEST_F(PrintCheckServer, CancelAtTheVoucherPromptEndsTheJob)
{
    payRow(7, 1);
    records["Checks"] = {printRecord(8, "1002", "P", "512.00", "Bob Diaz")};
    records["Vouchers"] = {printRecord(7, "DD12", "D", "750.25", "Ann Lee")};
    cancelAtVoucherPrompt = 1;
    PRINTCHECKSERVER(s);

    EXPECT_EQ(calls, (std::vector<std::string>{"CREATEPRCPRINT Checks", "DDepPaperWindow Check"}));
    EXPECT_EQ(m.CANCELCHECKRUN, 1);
    EXPECT_FALSE(fs::exists(file("Vouchers.pdf")));
    EXPECT_FALSE(fs::exists(file("Voucher #DD12.pdf")));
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
        records["All"] = {printRecord(8, k.number, "P", "512.00", "Bob Diaz")};
        PRINTCHECKSERVER(s);
        EXPECT_EQ(pdfPages(file(k.file)), 1);
    }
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
    std::vector<std::string> printed;
    overrideProcedure(s, "PRINTPRLASER@F", noArguments([&](Session&) { printed.push_back(m.CHECKFORMAT); }));
    struct Case {
        const char* code;
        bool prints;
    } cases[] = {{"9004M", true}, {"9004", false}, {"", false},       {"Magnetic", true}, {"9039M(b)", true},
                 {"Custom", true}, {"magnetic", false}, {"9085(NGN)", true}, {"Quillon", false}};
    for (const Case& k : cases) {
        SCOPED_TRACE(k.code);
        printed.clear();
        ui.messages.clear();
        m.CHECKFORMAT = k.code;
        if (std::string(k.code) == "Quillon") {
            m.CHECKFORMFILE = "C:\\Forms\\Missing.frm";
            ui.expectMessage("Check Format", "Quillon filename: C:\\Forms\\Missing.frm does not exist.");
        } else if (!k.prints) {
            ui.expectMessage("Check Format", "Please select a check format in Payroll setup!");
        }
        PRINTCHECKSERVER(s);
        EXPECT_EQ(printed.size(), k.prints ? 1u : 0u);
    }
}

TEST_F(PrintCheckServer, AHandwrittenCheckPrintsWithItsAccountsFormat)
{
    std::vector<std::string> printed;
    overrideProcedure(s, "PRINTPRLASER@F", noArguments([&](Session&) {
                          printed.push_back(m.CHECKFORMAT + "|" + m.CHECKFORMFILE + "|" + m.CHECKPASS);
                      }));
    c.add(GLBANK{.Account = "1000", .CheckFormat = ""});
    c.add(GLBANK{.Account = "1010", .CheckFormat = "9039", .CheckFormFile = "form.frm"});
    payRow(7, 1);
    s.DECIMALVARIABLE = Decimal(3);

    postingGlobals(s).ACCOUNTFIELD = "1000";
    PRINTCHECKSERVER(s);
    // A blank format becomes "Default": the company's format prints, in one pass, and the pay list is gone.
    Alias<GLBANK> bank(s);
    bank.Account = "1000";
    ASSERT_EQ(get(bank, GLBK::KEYACCOUNT), err::None);
    EXPECT_EQ(clip(bank.CheckFormat.view()), "Default");
    EXPECT_TRUE(m.pay.empty());

    postingGlobals(s).ACCOUNTFIELD = "1010";
    PRINTCHECKSERVER(s);
    EXPECT_EQ(printed, (std::vector<std::string>{"Magnetic||All", "9039|form.frm|All"}));

    // The alignment test takes the company's format and keeps the form file.
    s.DECIMALVARIABLE = Decimal(1);
    m.CHECKFORMAT = "9085";
    PRINTCHECKSERVER(s);
    EXPECT_EQ(printed.back(), "Magnetic|form.frm|All");
}

TEST_F(PrintCheckServer, AJobThatBreaksOffLeavesNoPdf)
{
    payRow(7, 1);
    records["Checks"] = {printRecord(8, "1002", "P", "512.00", "Bob Diaz")};
    overrideProcedure(s, "DDEPPAPERWINDOW@F", noArguments([](Session&) { throw std::runtime_error("printer gone"); }));
    EXPECT_THROW(PRINTCHECKSERVER(s), std::runtime_error);
    EXPECT_TRUE(fs::is_empty(folder()));
    EXPECT_TRUE(m.jobPdfs.empty());
}

TEST_F(PrintCheckServer, AVoucherWhosePasswordCannotBeReadIsNotWritten)
{
    Alias<PREMP> e(s);
    e.EmployeeID = 7;
    ASSERT_EQ(get(e, PRE::KEYEMPLOYEEID), err::None);
    // A marker whose sealed row is gone.
    e.VoucherPassword = std::string(e.VoucherPassword.view().substr(0, 2)) + "99999999";
    ASSERT_EQ(put(e), err::None);
    payRow(7, 1);
    records["Vouchers"] = {printRecord(7, "DD12", "D", "750.25", "Ann Lee")};
    ui.expectMessage("Voucher Not Saved",
                     "The voucher password of employee 7 cannot be read, so voucher DD12 was not saved as a PDF file.");
    PRINTCHECKSERVER(s);
    EXPECT_FALSE(fs::exists(file("Voucher #DD12.pdf")));
    EXPECT_TRUE(m.vouchers.empty());
}

} // namespace

} // namespace tespr
