// The folder a clerk types for the exported voucher PDFs is confined like every typed path.
#include "tests/checks/vouchers/VoucherFixture.h"

#include "platform/runtime/ClerkPath.h"
#include "platform/runtime/Shell.h"

#include <unistd.h>

namespace tespr {
namespace {

namespace fs = std::filesystem;

TEST(VoucherExportFolder, CopiesGoOnlyWhereATypedPathMayLead)
{
    const fs::path outside = fs::temp_directory_path() / ("tespr-vouchers-out-" + std::to_string(::getpid()));
    fs::remove_all(outside);
    fs::create_directories(outside);
    struct Case { std::string typed; bool allowed; } cases[] = {
        {"exported", true},
        {outside.string(), false},
        {"keys", false},
        {"..", false},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.typed);
        VoucherCompany v;
        fs::create_directories(v.c.folder() / "exported");
        auto shell = std::make_shared<RecordingShell>();
        v.s.setShell(shell);
        checkModule(v.s).vouchers = {v.queued(v.employee(1, "Ann", "Archer", "ann@example.com"), v.voucherPdf("Ann"))};
        v.s.REPORTFILTER = "Paychecks";
        v.ui.answerFolder(k.typed);
        if (!k.allowed)
            v.ui.expectMessage("Folder Not Allowed", resolveClerkPath(v.s, k.typed).refusal);
        v.ui.on("EmailVouchers").press("?EXPORT").close();
        EmailVouchers(v.s);
        v.ui.done();
        const auto copied = std::distance(fs::directory_iterator(v.c.folder() / "exported"), {});
        EXPECT_EQ(copied, k.allowed ? 1 : 0);
        EXPECT_EQ(shell->opened.size(), k.allowed ? 1u : 0u);
        EXPECT_TRUE(fs::is_empty(outside));
    }
    fs::remove_all(outside);
}

} // namespace
} // namespace tespr
