// The check run and the PDFs of its print jobs: filed on the ledger while the run stands, gone when it
// ends, however it ends.
#include <filesystem>

#include "platform/runtime/Paths.h"
#include "suite/tesdata/IMAGES.h"
#include "tests/checks/paychecks/CheckRunFixture.h"

namespace tespr {
namespace {

TEST_F(CheckRunTest, TheJobsPdfsAreGoneWhenTheRunEnds)
{
    struct Case {
        const char* name;
        bool posts;
        bool cancel;
        int filed;   // the filing found the check's PDF
    } cases[] = {{"posted", true, false, 1}, {"posting failed", false, false, 0}, {"cancelled", true, true, 0}};
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        RunCompany run;
        auto& [company, x, jane] = run;
        // The job's PDFs as the plain paper prompt finds them, once the checks printed.
        std::vector<std::filesystem::path> pdfs;
        bool allThere = true;
        jane.paper();
        jane.ui.on("SwapPaperWindow")
            .call([&] {
                for (const auto& f : checkModule(x).jobPdfs) {
                    pdfs.emplace_back(f);
                    allThere = allThere && std::filesystem::exists(f);
                }
                if (!k.posts) {
                    // The period closed from the ledger meanwhile: the posting refuses.
                    Alias<GLFISCAL> f(x);
                    f.FiscalPeriod = 1;
                    ASSERT_EQ(get(f, GLF::KEYFISCALPERIODUP), err::None);
                    f.Status = "C";
                    ASSERT_EQ(put(f), err::None);
                }
            })
            .press(k.cancel ? "?CANCEL" : "?CONTINUE");
        // The real filing, once the checks are posted: it files only PDFs it finds.
        if (k.filed)
            jane.ui.on("AttachPaycheckPDFs");
        jane.ui.expectMessage("Paycheck Printing", "Did all checks print properly?", 1);
        if (k.cancel)
            jane.ui.expectMessage("Confirm Cancel", "Are you sure you want to cancel this|check run?", 1);
        if (!k.posts) {
            jane.ui.expectMessage("Payroll Posting Not Completed",
                                  "Fiscal period 1 is closed to new transactions; the checks were not posted.");
            jane.ui.expectMessage("Checks Not Posted", "The checks were printed but not posted; the check run "
                                  "was undone.|Please destroy the printed checks and print them again.");
        }

        runChecks(x, CheckRunKind::Print);
        jane.ui.done();
        // Every check's PDF was there to be filed, with the batch's closing row.
        const int filed = company.count<IMAGES>() == weekEmployees + 1 ? 1 : 0;
        ASSERT_FALSE(pdfs.empty());
        EXPECT_TRUE(allThere);
        EXPECT_EQ(filed, k.filed);
        for (const auto& f : pdfs)
            EXPECT_FALSE(std::filesystem::exists(f)) << f;
        EXPECT_TRUE(checkModule(x).jobPdfs.empty());
    }
}

} // namespace
} // namespace tespr
