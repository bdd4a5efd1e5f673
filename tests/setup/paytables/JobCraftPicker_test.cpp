// The billing craft picker of a job: the heading lines and the rows it offers for each kind of line.
#include <gtest/gtest.h>

#include "platform/window/ScriptUi.h"
#include "setup/paytables/Crafts.h"
#include "platform/window/FileSource.h"
#include "suite/tesdata/JCHEADER.h"
#include "suite/tesdata/PRCTABLE.h"
#include "suite/tesdata/PRCTDET.h"
#include "platform/session/testing/TestCompany.h"

namespace tespr {
namespace {

// Job 1001 exists, table CITY has two crafts and EMPTY has none, which covers the headings with
// and without rows. The ELEC craft belongs to STATE and must not show up under CITY.
struct JobCraftPicker : ::testing::Test {
    JobCraftPicker()
    {
        s.setUi(ui);
        c.add(JCHEADER{.JOBID = "1001", .JOBNAME = "Main Street Bridge"});
        c.add(PRCTABLE{.TableID = "CITY", .Description = "City contracts"});
        c.add(PRCTABLE{.TableID = "EMPTY", .Description = "Nothing yet"});
        // Added before CARP although the list shows CARP first, so the rows are seen to follow the
        // craft code and not the order of adding.
        c.add(PRCTDET{.Craft = "LAB", .TABLEID = "CITY", .Description = "Laborer"});
        c.add(PRCTDET{.Craft = "CARP", .TABLEID = "CITY", .Description = "Carpenter"});
        c.add(PRCTDET{.Craft = "ELEC", .TABLEID = "STATE", .Description = "Electrician"});
    }
    // The picker reads job and table from the session slot when it opens, so the slot is filled
    // before the call. An empty job or table is a valid input and leads to its own heading line.
    int pick(std::string job, std::string table)
    {
        s.slot<JobCraftPick>() = {std::move(job), std::move(table)};
        s.GLOBALREQUEST = SelectRecord;
        BrowsePRCTDet(s);
        ui.done();
        return s.GLOBALRESPONSE;
    }
    // The two heading lines always come first, then the first cell of each row. A result of
    // exactly two entries therefore means an empty list, which the test of the headings relies on.
    static std::vector<std::string> shown(Window& w)
    {
        std::vector<std::string> out{w.control("?JobLine").display(), w.control("?TableLine").display()};
        for (auto& r : w.control("?Browse:1").rows)
            out.push_back(r[0].text);
        return out;
    }

    TestCompany c;
    Session& s = c.session();
    ScriptUi ui;
};

using Shown = std::vector<std::string>;

TEST_F(JobCraftPicker, HeadingAndRowsFollowTheJobAndItsTable)
{
    struct Case {
        const char* job;
        const char* table;
        Shown shown;
    };
    const Case cases[] = {
        {"", "", {"No job has been assigned to this timesheet, no crafts are available.", ""}},
        {"1001", "", {"Job: 1001 - Main Street Bridge",
                      "No billing craft table has been set up for this job, so no crafts are available."}},
        {"1001", "EMPTY", {"Job: 1001 - Main Street Bridge", "Craft Table: EMPTY - Nothing yet"}},
        {"1001", "CITY", {"Job: 1001 - Main Street Bridge", "Craft Table: CITY - City contracts", "CARP", "LAB"}},
    };
    for (auto& k : cases) {
        // Select picks only where there are rows; otherwise the window stays until Close.
        const bool rows = k.shown.size() > 2;
        // The check refers to k and runs inside pick() below, while k is still alive.
        auto& visit = ui.on("BrowsePRCTDet")
                          .check([&](Window& w) { EXPECT_EQ(shown(w), k.shown) << k.job << "/" << k.table; })
                          .press("&Select");
        if (!rows)
            visit.press("&Close");
        // A press of Select on an empty list leaves the window open, so those cases end through
        // Close and report a cancelled request.
        EXPECT_EQ(pick(k.job, k.table), rows ? RequestCompleted : RequestCancelled) << k.job << "/" << k.table;
    }
}

TEST_F(JobCraftPicker, SelectLeavesTheChosenRowInTheBuffer)
{
    // LAB is the second row, so a picker that returned the first row would be caught.
    ui.on("BrowsePRCTDet").pick("LAB").press("&Select");
    EXPECT_EQ(pick("1001", "CITY"), RequestCompleted);
    // The caller finds the chosen record in the session's shared PRCTDET buffer; the response says
    // only that a choice was made.
    EXPECT_EQ(s.buffer<PRCTDET>().Description, "Laborer");
}

} // namespace
} // namespace tespr
