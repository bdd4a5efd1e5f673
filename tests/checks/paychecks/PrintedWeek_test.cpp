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

constexpr const char* routing = bankRouting;

struct PrintedWeek : ::testing::Test {
    RunCompany run;
    TestCompany& c = run.company;
    Session& s = run.x;
    ScriptUi& ui = run.jane.ui;
    std::shared_ptr<report::RecordingPrinter> printer = run.jane.printer;
    std::vector<std::string> voucherChecks;   // what the filing stand-in found of each voucher PDF

    PrintedWeek()
    {
        // Cal is paid in full by direct deposit, his voucher protected by his password.
        payByDirectDeposit(c, 3);
        Alias<PREMP> e(s);
        e.EmployeeID = 3;
        get(e, PRE::KEYEMPLOYEEID);
        e.Email = "cal@example.com";
        e.VoucherPassword = sealVoucherPassword(s, "sesame");
        put(e);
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
    // The next run numbers on from them.
    for (auto [account, voucher, next] : {std::tuple{"1000", false, 1003}, {"1010", true, 7002}}) {
        Alias<GLMASTER> gl(s);
        gl.Account = account;
        ASSERT_EQ(get(gl, GLM::KEYACCOUNT), err::None);
        EXPECT_EQ(voucher ? gl.NextDepositNo.value() : gl.NextCheckNo.value(), Decimal(next)) << account;
    }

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
