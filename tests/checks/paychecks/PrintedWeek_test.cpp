// The posted week printed end to end from the paycheck window, every collaborator real: the check run,
// the paper prompts, the print job and its split, the laser layout on blank stock, the print-record
// builder and the posting of the printed checks. Only the filing of the PDFs, which belongs to a module not
// in this library, is a stand-in: it looks at the voucher files while they exist.
#include <gtest/gtest.h>

#include "employees/subrecords/SubRecords.h"
#include "platform/report/Frame.h"
#include "platform/report/Report.h"
#include "suite/tesdata/GLBANK.h"
#include "suite/tesdata/GLTRANS.h"
#include "suite/tesdata/PRCHIST.h"
#include "suite/tesdata/PRDDEP.h"
#include "tests/checks/paychecks/CheckRunFixture.h"
#include "tests/checks/paychecks/PrintCheckServerFixture.h"

namespace tespr {
namespace {

constexpr const char* routing = "121000358";   // 1*3 + 2*7 + 1*1 + 0 + 0 + 0 + 3*3 + 5*7 + 8*1 = 70

struct PrintedWeek : ::testing::Test {
    // The host's whole procedure table, as a clerk's session has it.
    bool registered = (registerExports(), true);
    RunCompany run;
    TestCompany& c = run.company;
    Session& s = run.x;
    ScriptUi& ui = run.jane.ui;
    std::shared_ptr<report::RecordingPrinter> printer = std::make_shared<report::RecordingPrinter>();
    std::vector<std::string> voucherChecks;   // what the filing stand-in found of each voucher PDF

    PrintedWeek()
    {
        // The print job, its paper prompts and the reprint window are the real ones.
        for (const char* name : {"PRINTCHECKSERVER@F", "SWAPPAPERWINDOW@F", "CHECKREPRINTWINDOW@F"})
            overrideProcedure(s, name, {});
        setPrinter(s, printer);
        Alias<SYSTEMS> sys(s);
        set(sys.fileBuffer(), -1);
        next(sys);
        sys.PRChecking = "1000";
        sys.DDCashAccount = "1010";
        sys.PRCheckFormat = "Magnetic";
        put(sys);
        for (const char* account : {"1000", "1010"}) {
            c.add(GLBANK{.Account = account, .BankName = "First Valley Bank", .BankAccountNumber = "0012345678",
                         .RoutingNumber = routing, .CheckFormat = "Default"});
            Alias<GLMASTER> gl(s);
            gl.Account = account;
            if (get(gl, GLM::KEYACCOUNT) != err::None) {
                clear(gl);
                gl.Account = account;
                add(gl);
            }
            gl.NextCheckNo = Decimal(1001);
            gl.NextDepositNo = Decimal(7001);
            put(gl);
        }
        const char* names[][2] = {{"Ann", "Lee"}, {"Bob", "Diaz"}, {"Cal", "Fox"}};
        for (int i = 1; i <= weekEmployees; ++i) {
            Alias<PREMP> e(s);
            e.EmployeeID = static_cast<UShort>(i);
            get(e, PRE::KEYEMPLOYEEID);
            e.FirstName = names[i - 1][0];
            e.LastName = names[i - 1][1];
            e.FullName = std::string(names[i - 1][1]) + ", " + names[i - 1][0];
            if (i == 3) {
                // Cal is paid in full by direct deposit, his voucher protected by his password.
                const auto bank = c.add(PRDDEP{.EMPLOYEEID = 3, .BankName = "Credit Union", .Routing = routing,
                                               .Account = "998877", .TYPE = "C"});
                e.DirectDeposit = e.DirectDepositFullAmt = 1;
                e.DirectDepAccountNumber = std::to_string(bank.RECORDID);
                e.Email = "cal@example.com";
                e.VoucherPassword = sealVoucherPassword(s, "sesame");
            }
            put(e);
        }
        // The filing of the PDFs: it runs once the checks are posted, while the job's files still exist.
        overrideProcedure(s, "ATTACHPAYCHECKPDFS@F", [this](Session& x, const std::vector<ExportValue>&) {
            for (const auto& v : checkModule(x).vouchers) {
                // The queue keeps the name as the suite writes it; the path layer finds it here.
                const std::string pdf = toLocalPath(v.EQPDFFILENAME, x.currentFolder).string();
                voucherChecks.push_back(std::to_string(pdfPages(pdf)) + "/" + std::to_string(pdfPages(pdf, "wrong")) +
                                        "/" + std::to_string(pdfPages(pdf, "sesame")));
            }
            return ExportValue{};
        });
        checkModule(s) = {};
    }

    // The pages of the printed jobs as one PDF's text.
    std::string printedText()
    {
        std::vector<report::PageMetafile> pages;
        for (const auto& job : printer->jobs)
            pages.insert(pages.end(), job.pages.begin(), job.pages.end());
        const auto pdf = uniqueTempFile("printed", ".pdf");
        EXPECT_TRUE(report::writePdf(pages, pdf.string()));
        const std::string text = runTool({"pdftotext", "-layout", pdf.string(), "-"}).out;
        std::filesystem::remove(pdf);
        return text;
    }
};

TEST_F(PrintedWeek, TheClerkPrintsAndPostsTheWeeksChecksAndVoucher)
{
    ui.on("PaycheckOptions").press("?PRINT");
    ui.on("SwapPaperWindow").press("?CONTINUE");
    ui.on("DDepPaperWindow").press("?CONTINUE");
    ui.expectMessage("Paycheck Printing", "Did all checks print properly?", 1);
    ui.on("SwapPaperWindow").press("?CONTINUE");
    PaycheckOptions(s);
    ui.done();

    // Every transaction paid, two paper checks numbered from the checking account's next number and the
    // voucher from the cash account's.
    std::map<int, PRTRANS> paid;
    for (auto& t : walk<PRTRANS>(s, PRTR::KEYTRANSID)) {
        EXPECT_EQ(t.Paid, 1) << t.EmployeeID;
        paid[t.EmployeeID] = t;
    }
    ASSERT_EQ(paid.size(), std::size_t(weekEmployees));
    EXPECT_EQ(clip(paid[2].CheckNo.view()), "1001");    // in the order of the names: Diaz, then Lee
    EXPECT_EQ(clip(paid[1].CheckNo.view()), "1002");
    EXPECT_EQ(clip(paid[3].CheckNo.view()), "DD7001");

    // One page a print record, in two jobs (checks, then the voucher), and a history copy of each record
    // whose figures are the posted ones.
    ASSERT_EQ(printer->jobs.size(), 2u);
    EXPECT_EQ(printer->jobs[0].pages.size(), 2u);
    EXPECT_EQ(printer->jobs[1].pages.size(), 1u);
    std::map<int, PRCHIST> history;
    for (auto& h : walk<PRCHIST>(s, PRCH::KEYRECORDID))
        history[h.EmployeeID] = h;
    ASSERT_EQ(history.size(), std::size_t(weekEmployees));
    const std::string text = printedText();
    for (auto& [id, h] : history) {
        SCOPED_TRACE(id);
        EXPECT_EQ(h.NetPayWTD, paid[id].NetPay.value());
        EXPECT_EQ(h.TaxableYTD, paid[id].GrossPay.value());    // the first pay of the year
        const std::string amount = format(paid[id].NetPay, "@n$15.2");
        EXPECT_NE(text.find(trim(amount)), std::string::npos) << amount;
        EXPECT_NE(text.find(clip(h.NetAmountInWords.view()).substr(0, 20)), std::string::npos)
            << clip(h.NetAmountInWords.view());
    }
    // The paper checks' MICR line: on-us with the check number, transit with the routing number, on-us with
    // the account.
    const std::string micr = clip(history[2].MICRLine.view());
    EXPECT_LT(micr.find("001001"), micr.find(routing)) << micr;
    EXPECT_LT(micr.find(routing), micr.find("0012345678")) << micr;
    EXPECT_EQ(micr.substr(0, 1), "C");

    // The voucher PDF opened with Cal's password only, and nothing of the job is left on disk.
    EXPECT_EQ(voucherChecks, (std::vector<std::string>{"-1/-1/1"}));
    for (const auto& v : checkModule(s).vouchers)
        EXPECT_FALSE(std::filesystem::exists(toLocalPath(v.EQPDFFILENAME, s.currentFolder)));
    // The ledger has the checks' payments.
    int checkRows = 0;
    for (auto& g : walk<GLTRANS>(s, GLT::KEYCHECKNO))
        checkRows += !clip(g.CheckNo.view()).empty();
    EXPECT_GT(checkRows, 0);
}

} // namespace
} // namespace tespr
