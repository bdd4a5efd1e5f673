// The check run and the PDFs of its print jobs: filed while the run stands, gone when it ends, however
// it ends.
#include <filesystem>
#include <fstream>

#include "platform/runtime/Paths.h"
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
        TestCompany company;
        Session& x = company.session();
        CheckClerk jane(x, "JQ");
        x.currentFolder = company.folder();
        suiteSettings(x).INIPATH = company.folder().string();
        seedPostedWeek(company);
        openWindow(x);
        std::filesystem::path pdf;
        jane.whilePrinting = [&] {
            pdf = toLocalPath(checkPdfName(x, "1001", false), x.currentFolder);
            std::ofstream(pdf) << "%PDF-1.4";
            keepCheckPdf(x, pdf.string());
        };
        int filed = 0;
        overrideProcedure(x, "ATTACHPAYCHECKPDFS@F", [&](Session&, const std::vector<ExportValue>&) {
            filed += std::filesystem::exists(pdf) ? 1 : 0;
            return ExportValue{};
        });
        if (!k.posts)
            overrideProcedure(x, "POSTINGCONTROL@F", [](Session& y, const std::vector<ExportValue>&) {
                postingGlobals(y).checkRun->rollback();
                y.POSTTYPE = 0;
                return ExportValue{};
            });
        if (k.cancel) {
            jane.cancelJobs = 1;
            jane.ui.expectMessage("Confirm Cancel", "Are you sure you want to cancel this|check run?", 1);
        } else {
            jane.ui.expectMessage("Paycheck Printing", "Did all checks print properly?", 1);
        }

        runChecks(x, CheckRunKind::Print);
        jane.ui.done();
        ASSERT_FALSE(pdf.empty());
        EXPECT_EQ(filed, k.filed);
        EXPECT_FALSE(std::filesystem::exists(pdf));
        EXPECT_TRUE(checkModule(x).jobPdfs.empty());
    }
}

} // namespace
} // namespace tespr
