// The picker of a billing craft among the crafts of one job's billing craft table.
#include "platform/runtime/Strings.h"
#include "platform/window/CodeTable.h"
#include "setup/paytables/Crafts.h"
#include "platform/window/FileSource.h"
#include "suite/tesdata/JCHEADER.h"
#include "suite/tesdata/PRCTABLE.h"
#include "suite/tesdata/PRCTDET.h"

namespace tespr {

// Offers the crafts of one billing craft table, chosen by the job and table IDs that the caller
// leaves in the session's JobCraftPick slot. The two heading lines are worked out first, and they
// explain an empty list when no job or no table is given. The list is then limited to the rows of
// that table, and nothing is edited here.
void BrowsePRCTDet(Session& s)
{
    auto& PRCTD = s.buffer<PRCTDET>();
    const auto& job = s.slot<JobCraftPick>();
    std::string jobLine, tableLine;

    // The table line is set in the other branch alone, so without a job it stays empty and the job
    // line carries the whole explanation.
    if (clipView(job.JOBFIELD).empty()) {
        jobLine = "No job has been assigned to this timesheet, no crafts are available.";
    } else {
        Alias<JCHEADER> JCH(s);
        JCH.JOBID = job.JOBFIELD;
        // A job or table not on file is named by its ID alone.
        jobLine = "Job: " + clip(job.JOBFIELD) + " - " +
                  (get(JCH, JCH::KEYJOBID) == err::None ? JCH.JOBNAME.str() : std::string());
        // A job without a table is still named in the line above; this line then tells the user
        // why there is nothing to pick.
        if (clipView(job.ACCOUNTFIELD).empty()) {
            tableLine = "No billing craft table has been set up for this job, so no crafts are available.";
        } else {
            Alias<PRCTABLE> PRCT(s);
            PRCT.TableID = job.ACCOUNTFIELD;
            tableLine = "Craft Table: " + clip(job.ACCOUNTFIELD) + " - " +
                        (get(PRCT, PRCT::KEYTABLEID) == err::None ? PRCT.Description.str() : std::string());
        }
    }

    // No record behind the list: it only picks.
    auto rows = makeFileSource(s, PRCTD);
    BrowseWindow w(s, "BrowsePRCTDet", "Select a Billing Craft");
    w.keepsPlace();
    w.window().helpTopic = "BrowsePRCTDet";
    w.text("?JobLine", jobLine);
    w.text("?TableLine", tableLine);
    // The order by table ID is what lets the range below select a single table's rows.
    auto& list = w.list(*rows, {{"Craft", PRCTD.Craft},
                                {"Description", PRCTD.Description},
                                {"Billing Rate", PRCTD.BILLRATE, "@n-9.2b"}})
                     .order(PRCTD::KEYTABLEID)
                     .stepLocator("Craft")
                     .pageSize(100000);
    // Without a table ID the filter turns down every row, so the list stays empty. Otherwise the
    // same ID serves as both ends of the range, which keeps the rows of that one table.
    const std::string table = clip(job.ACCOUNTFIELD);
    if (table.empty())
        list.filter([] { return false; });
    else
        list.range(table, table);
    w.window().control("?Close").text = "&Close";
    w.run();
}

} // namespace tespr
