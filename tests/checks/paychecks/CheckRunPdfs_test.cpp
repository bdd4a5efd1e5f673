// The check run and the PDFs of its print jobs: filed while the run stands, gone when it ends, however
// it ends. The print job, its paper prompts and the posting are the real ones; only the filing of the
// PDFs, which belongs to a module not in this library, is a stand-in that looks at the files it is given.
#include <filesystem>

#include "platform/report/Frame.h"
#include "platform/runtime/Paths.h"
#include "suite/tesdata/GLBANK.h"
#include "suite/tesdata/PRDDEP.h"
#include "suite/tesdata/SYSTEMS.h"
#include "tests/checks/paychecks/CheckRunFixture.h"

namespace tespr {
namespace {

// A company whose checking account can print checks and whose employee 3 is paid by direct deposit.
void readyToPrint(TestCompany& c)
{
    Session& s = c.session();
    Alias<SYSTEMS> sys(s);
    set(sys.fileBuffer(), -1);
    next(sys);
    sys.PRChecking = "1000";
    sys.DDCashAccount = "1010";
    sys.PRCheckFormat = "Magnetic";
    put(sys);
    for (const char* account : {"1000", "1010"})
        c.add(GLBANK{.Account = account, .BankName = "First Valley Bank", .BankAccountNumber = "0012345678",
                     .RoutingNumber = "121000358", .CheckFormat = "Default"});
    Alias<PREMP> e(s);
    e.EmployeeID = 3;
    get(e, PRE::KEYEMPLOYEEID);
    const auto bank = c.add(PRDDEP{.EMPLOYEEID = 3, .BankName = "Credit Union", .Routing = "121000358",
                                   .Account = "998877", .TYPE = "C"});
    e.DirectDeposit = e.DirectDepositFullAmt = 1;
    e.DirectDepAccountNumber = std::to_string(bank.RECORDID);
    put(e);
}

TEST(CheckRunPdfs, TheJobsPdfsAreGoneWhenTheRunEnds)
{
    registerExports();
    struct Case {
        const char* name;
        bool closePeriod;   // the posting period is closed before the checks are posted
        bool cancel;        // the clerk cancels at the voucher prompt
        bool filed;         // the filing found the job's PDFs
    } cases[] = {{"posted", false, false, true}, {"posting failed", true, false, false}, {"cancelled", false, true, false}};
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        TestCompany company;
        Session& x = company.session();
        CheckClerk jane(x, "JQ");
        for (const char* name : {"PRINTCHECKSERVER@F", "SWAPPAPERWINDOW@F", "CHECKREPRINTWINDOW@F"})
            overrideProcedure(x, name, {});
        auto printer = std::make_shared<report::RecordingPrinter>();
        report::setPrinter(x, printer);
        x.currentFolder = company.folder();
        suiteSettings(x).INIPATH = company.folder().string();
        seedPostedWeek(company);
        readyToPrint(company);
        openWindow(x);
        // As the window settles them from the company and the employees.
        checkModule(x).CHECKFORMAT = "Magnetic";
        for (auto& row : checkModule(x).unpaid)
            row.DD = row.EMPID == 3 ? 1 : 0;

        // The job's files as they stand once the checks are printed.
        std::vector<std::filesystem::path> written;
        auto snapshot = [&](Window&) {
            for (const auto& p : checkModule(x).jobPdfs)
                written.push_back(toLocalPath(p, x.currentFolder));
        };
        int filed = 0;
        overrideProcedure(x, "ATTACHPAYCHECKPDFS@F", [&](Session& y, const std::vector<ExportValue>&) {
            for (const auto& p : checkModule(y).jobPdfs)
                filed += std::filesystem::exists(toLocalPath(p, y.currentFolder)) ? 1 : 0;
            return ExportValue{};
        });

        jane.ui.on("SwapPaperWindow").press("?CONTINUE");
        if (k.cancel) {
            jane.ui.on("DDepPaperWindow").check(snapshot).type("?VOUCHERNUMBER", "7001").press("?CANCEL");
            jane.ui.expectMessage("Confirm Cancel", "Are you sure you want to cancel this|check run?", 1);
        } else {
            jane.ui.on("DDepPaperWindow").type("?VOUCHERNUMBER", "7001").press("?CONTINUE");
            jane.ui.expectMessage("Paycheck Printing", "Did all checks print properly?", 1);
            jane.ui.on("SwapPaperWindow").check(snapshot).check([&](Window&) {
                if (!k.closePeriod)
                    return;
                Alias<GLFISCAL> f(x);
                f.FiscalPeriod = 1;
                ASSERT_EQ(get(f, GLF::KEYFISCALPERIODUP), err::None);
                f.Status = "C";
                ASSERT_EQ(put(f), err::None);
            }).press("?CONTINUE");
            if (k.closePeriod)
                jane.ui.expectMessage("Payroll Posting Not Completed",
                                      "Fiscal period 1 is closed to new transactions; the checks were not posted.");
        }

        runChecks(x, CheckRunKind::Print);
        jane.ui.done();
        ASSERT_GE(written.size(), 2u);   // at least the pass PDF and one check's
        EXPECT_EQ(filed, k.filed ? int(written.size()) : 0);
        for (const auto& p : written)
            EXPECT_FALSE(std::filesystem::exists(p)) << p;
        EXPECT_TRUE(checkModule(x).jobPdfs.empty());
        EXPECT_EQ(stampsOf(x), k.filed ? allPaid : nothingStamped);
    }
}

} // namespace
} // namespace tespr
