// The crew's week carried to posted pay through the payroll processing window, as a clerk would: the week's
// batch tagged, its proof listing saved as a PDF through a definition made for it, and the batch posted by
// the posting service, which leaves the batch empty and the week's pay as posted transactions.
#include <filesystem>
#include <ostream>
#include <string>

#include "app/demo/Demo.h"
#include "app/demo/PdfAnswers.h"
#include "platform/data/Records.h"
#include "platform/session/Session.h"
#include "platform/window/ScriptUi.h"
#include "suite/tesdata/PRBATCH.h"
#include "suite/tesdata/PRTIMHD.h"
#include "suite/tesdata/PRTRANS.h"
#include "time/batches/Batches.h"

namespace tespr {

namespace {

constexpr const char* weekBatch = "Crew week";
constexpr UShort weekBatchId = 1;
constexpr const char* proofTitle = "Crew week proof";

int entriesOf(Session& s, UShort batch)
{
    int n = 0;
    for (auto& h : walk<PRTIMHD>(s, PRTH::KEYBATCHID).where(&PRTIMHD::BatchID, Condition::Eq, std::to_string(batch)))
        ++n, (void)h;
    return n;
}

} // namespace

int demoPosting(Session& s, std::ostream& out, std::ostream& err)
{
    const std::string what = "posting of batch " + std::to_string(weekBatchId) + " (" + weekBatch + ")";
    if (entriesOf(s, weekBatchId) == 0 && records<PRTRANS>(s) > 0) {
        out << what << ": kept\n";
        return 0;
    }
    const int entries = entriesOf(s, weekBatchId);
    const std::string pdf = (std::filesystem::path(s.DATAPATH) / "Timesheet Proof Listing.pdf").string();

    ScriptedClerk clerk(s);
    auto& ui = clerk.script();
    ui.on("BrowsePRBatch").pick(weekBatch).press("?DASTAG").press("?PROOFLIST").press("?POST").press("?CLOSE");
    ui.on("BrowseTimeProofLimits").press("?Insert").pick(proofTitle).press("?Print").press("?Close");
    ui.on("UpdateTimeProofLimits").type("?PRLIM:ReportTitle", proofTitle).press("?OK");
    answerPdfFromPreview(ui, pdf, 3);
    const std::string batch = "batch " + std::to_string(weekBatchId);
    ui.expectMessage("Post Tagged Batches", "The timesheets of " + batch + " will be posted.|Do you wish to post them now?");
    ui.expectMessage("Posting Complete", "The timesheets of " + batch + " have been posted.");
    if (!clerk.run(BrowsePRBatch, 0, RequestCompleted, "payroll processing window", err))
        return 1;
    if (!std::filesystem::exists(pdf)) {
        err << what << ": the proof listing was not written to " << pdf << "\n";
        return 1;
    }
    if (entriesOf(s, weekBatchId) != 0) {
        err << what << ": the batch still holds its entries after the posting\n";
        return 1;
    }
    out << what << ": proof listing " << pdf << ", " << entries << " entries posted as " << records<PRTRANS>(s)
        << " pay transactions\n";
    return 0;
}

} // namespace tespr
