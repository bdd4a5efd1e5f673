// The lookups of every state's rates: their order, their step locator, their read-only buttons and send-to.
#include "setup/taxtables/StateRates.h"

#include <gtest/gtest.h>

#include "core/library/Library.h"
#include "platform/window/ScriptUi.h"
#include "suite/tesdata/PRSTLIAB.h"
#include "suite/tesdata/PRSTWC.h"
#include "platform/session/testing/TestCompany.h"

namespace tespr {
namespace {

// selected counts from 1, so the second row is read at index 1, while column counts from 0. With
// nothing selected the index wraps to a huge value and at() throws, so a failed locate cannot pass
// as a wrong cell.
std::string selectedCell(Window& w, int column)
{
    auto& list = w.control("?Browse:1");
    return list.rows.at(std::size_t(list.selected - 1)).at(std::size_t(column)).text;
}

struct RateLookups : ::testing::Test {
    RateLookups() { s.setUi(ui); }
    int run(void (*procedure)(Session&), int request = 0)
    {
        // The window's steps have to be queued on ui before this call, because the procedure plays
        // them before it returns.
        s.GLOBALREQUEST = request;
        procedure(s);
        ui.done();
        return s.GLOBALRESPONSE;
    }
    TestCompany c;
    Session& s = c.session();
    ScriptUi ui;
};

TEST_F(RateLookups, StepLocatorFollowsEachListsOrder)
{
    // By code the rows run AAA, CARP, CLER, ROOF; by state they run AZ, CA, NV, OH. Locating "c"
    // therefore tells the two orders apart: CARP in a list ordered by code, CA in one ordered by
    // state.
    for (auto [state, code] : {std::pair{"AZ", "CARP"}, {"CA", "ROOF"}, {"OH", "CLER"}, {"NV", "AAA"}}) {
        c.add(PRSTWC{.STATEID = state, .WCID = code, .EMPLOYERRATE = 1.25});
        c.add(PRSTLIAB{.STATEID = state, .LBID = code});
    }
    ui.on("BrowsePRWCState")
        .check([](Window& w) {
            EXPECT_EQ(w.caption, "Lookup State Workers Comp Rates");
            EXPECT_EQ(w.control("?Browse:1").columns[3].picture, "n9.3");
            for (const char* b : {"?Select", "?Insert", "?Change", "?Delete"})
                EXPECT_TRUE(w.control(b).hidden) << b;
            EXPECT_FALSE(w.control("?SendTo").disabled);
        })
        .locate("c")
        .check([](Window& w) { EXPECT_EQ(selectedCell(w, 1), "CARP"); })
        .locate("a")                                   // a new search, not "ca"
        .check([](Window& w) { EXPECT_EQ(selectedCell(w, 1), "AAA"); })
        .press("Close");
    EXPECT_EQ(run(BrowsePRWCState), RequestCompleted);

    ui.on("BrowsePRLBState")
        .check([](Window& w) {
            EXPECT_EQ(w.caption, "Lookup State General Liability Rates");
            EXPECT_EQ(w.control("?Browse:1").columns[1].header, "GL Code");
            EXPECT_EQ(w.control("?Browse:1").columns[2].header, "State Liability Code");
        })
        .locate("C")
        .check([](Window& w) { EXPECT_EQ(selectedCell(w, 0), "CA"); })
        .press("Close");
    // Closing without a choice answers RequestCancelled when a record was asked for; the plain
    // visit above, with request 0, answers RequestCompleted.
    EXPECT_EQ(run(BrowsePRLBState, SelectRecord), RequestCancelled);
}

TEST_F(RateLookups, EmptyFileDisablesSendToAndBothAreExported)
{
    ui.on("BrowsePRLBState")
        .check([](Window& w) { EXPECT_TRUE(w.control("?SendTo").disabled); })
        .press("Close");
    ExportTable table;
    registerStateRateExports(table);
    auto* proc = table.find("BROWSEPRLBSTATE@F");
    // A fatal check, since the pointer is dereferenced on the next line.
    ASSERT_TRUE(proc);
    (*proc)(s, {});
    ui.done();
    EXPECT_TRUE(table.find("BROWSEPRWCSTATE@F"));
}

} // namespace
} // namespace tespr
