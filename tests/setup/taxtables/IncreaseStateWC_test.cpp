// The rate increase: computed from the current rates each time, written only after a calculation, only
// to the state's rows that were listed.
#include "setup/taxtables/StateRates.h"

#include <gtest/gtest.h>

#include "platform/window/ScriptUi.h"
#include "suite/tesdata/PRSTATE.h"
#include "suite/tesdata/PRSTLIAB.h"
#include "suite/tesdata/PRSTWC.h"
#include "platform/session/testing/TestCompany.h"

namespace tespr {
namespace {

// Checks the two rate-change windows by running them against a small test company and reading the
// rates back from the files afterwards. The windows take their state from the PRSTATE buffer,
// which the constructor sets to "OH". A test queues the steps of a window on ui, then calls run,
// which plays them while the procedure executes; queuing after run would leave the window without
// a script. The company, session and scripted Ui are shared between the helpers and rebuilt for
// each test.
struct RateIncrease : ::testing::Test {
    RateIncrease()
    {
        s.setUi(ui);
        windowSettings(s).greenbar = 0xE0FFE0;
        // Code 8810 exists for both OH and PA, so a write that matched on the code alone would
        // show up in the PA row.
        c.add(PRSTWC{.STATEID = "OH", .WCID = "8810", .EMPLOYERRATE = 2.5, .EMPLOYEERATE = 0});
        c.add(PRSTWC{.STATEID = "OH", .WCID = "5403", .EMPLOYERRATE = 4, .EMPLOYEERATE = 1});
        c.add(PRSTWC{.STATEID = "PA", .WCID = "8810", .EMPLOYERRATE = 3, .EMPLOYEERATE = 1});
        c.add(PRSTLIAB{.STATEID = "OH", .LBID = "GL1", .EMPLOYERRATE = 2.5, .EMPLOYEERATE = 0.5});
        s.buffer<PRSTATE>().StateID = "OH";
    }
    // Reads by the state and code key through its own Alias. A missing row fails the expectation
    // but does not stop the test, so the returned pair is then meaningless.
    std::pair<double, double> wc(const std::string& state, const std::string& code)
    {
        Alias<PRSTWC> a(s);
        a.STATEID = state;
        a.WCID = code;
        EXPECT_EQ(get(a, PRSW::KEYSTATEWCID), err::None);
        return {a.EMPLOYERRATE, a.EMPLOYEERATE};
    }
    int run(void (*procedure)(Session&))
    {
        procedure(s);
        ui.done();
        return s.GLOBALRESPONSE;
    }

    // Must stay ahead of s, which is initialised from it; members are built in the order they are
    // declared.
    TestCompany c;
    Session& s = c.session();
    ScriptUi ui;
};

TEST_F(RateIncrease, OpenedToViewItShowsTheRatesAndWritesNothing)
{
    s.GLOBALREQUEST = ViewRecord;
    ui.on("IncreaseStateWC")
        .check([](Window& w) {
            EXPECT_EQ(w.control("?List").rows.size(), 2u);
            EXPECT_TRUE(w.control("?Calculate").disabled);
            EXPECT_TRUE(w.control("?OK").hidden);
        })
        .send({.kind = EventKind::Accepted, .control = "?Percent", .text = "10"})
        .send({.kind = EventKind::Accepted, .control = "?Calculate"})
        .send({.kind = EventKind::Accepted, .control = "?OK"})
        .press("?Cancel");
    run(IncreaseStateWC);
    // One refusal for each of the three events sent straight to a disabled or hidden control.
    EXPECT_EQ(ui.refusals.size(), 3u);
    EXPECT_EQ(wc("OH", "8810"), std::make_pair(2.5, 0.0));
}

TEST_F(RateIncrease, RecalculatingReplacesAndOkWritesTheStatesRows)
{
    ui.on("IncreaseStateWC")
        .check([](Window& w) {
            EXPECT_EQ(w.caption, "Modify Workers Comp Rates");
            auto& list = w.control("?List");
            ASSERT_EQ(list.rows.size(), 2u);
            EXPECT_EQ(list.columns[0].header, "WC Craft");
            EXPECT_EQ(list.rows[0][0].colours.background, 0xE0FFE0);
            EXPECT_EQ(list.rows[1][0].colours.background, -1);
        })
        .type("?Percent", "10")
        .press("?Calculate")
        .type("?Percent", "20")
        .press("?Calculate")
        .press("?OK");
    run(IncreaseStateWC);
    // 20 percent on the current rates, not 10 then 20 compounded; the order of rows is the key's.
    EXPECT_DOUBLE_EQ(wc("OH", "8810").first, 3.0);
    // A percentage of nothing is nothing: 0 * 1.2 stays 0.
    EXPECT_DOUBLE_EQ(wc("OH", "8810").second, 0);
    // 4 * 1.2 = 4.8; compounding would have given 4 * 1.1 * 1.2 = 5.28.
    EXPECT_DOUBLE_EQ(wc("OH", "5403").first, 4.8);
    EXPECT_DOUBLE_EQ(wc("OH", "5403").second, 1.2);
    // Had the PA row been raised as well, it would now hold 3.6.
    EXPECT_DOUBLE_EQ(wc("PA", "8810").first, 3.0);
}

TEST_F(RateIncrease, NothingIsWrittenWithoutACalculation)
{
    struct Case {
        const char* percent;
        const char* finish;
    };
    // Three ways to end without new rates: OK with no percentage and no calculation, OK after
    // calculating with 0, and Cancel after a real calculation.
    for (auto k : {Case{"", "?OK"}, Case{"0", "?OK"}, Case{"10", "?Cancel"}}) {
        SCOPED_TRACE(std::string(k.percent) + k.finish);
        auto& v = ui.on("IncreaseStateWC").type("?Percent", k.percent);
        // The conversion to std::string makes this compare text; two char pointers would be
        // compared by address.
        if (std::string(k.percent) != "")
            v.press("?Calculate");
        v.press(k.finish);
        run(IncreaseStateWC);
        EXPECT_DOUBLE_EQ(wc("OH", "8810").first, 2.5);
        EXPECT_DOUBLE_EQ(wc("OH", "5403").second, 1);
    }
}

TEST_F(RateIncrease, DecreaseOfLiabilityAndRowsAddedMeanwhileLeftAlone)
{
    ui.on("IncreaseStateLB")
        .check([](Window& w) {
            EXPECT_EQ(w.caption, "Modify General Liability Rates");
            EXPECT_EQ(w.control("?List").columns[0].header, "Liab Craft");
        })
        .choose("?Operation", "Decrease")
        .type("?Percent", "10")
        .press("?Calculate")
        .call([this] { c.add(PRSTLIAB{.STATEID = "OH", .LBID = "NEW", .EMPLOYERRATE = 7}); })
        .press("?OK");
    run(IncreaseStateLB);
    Alias<PRSTLIAB> a(s);
    a.STATEID = "OH";
    a.LBID = "GL1";
    ASSERT_EQ(get(a, PRSL::KEYSTATELBID), err::None);
    // 2.5 less 10 percent is 2.25, and 0.5 becomes 0.45.
    EXPECT_DOUBLE_EQ(a.EMPLOYERRATE, 2.25);
    EXPECT_DOUBLE_EQ(a.EMPLOYEERATE, 0.45);
    a.LBID = "NEW";
    ASSERT_EQ(get(a, PRSL::KEYSTATELBID), err::None);
    // The row was added between ?Calculate and ?OK. It keeps 7, where a decrease applied to it
    // would have left 6.3.
    EXPECT_DOUBLE_EQ(a.EMPLOYERRATE, 7);
}

TEST_F(RateIncrease, StateWithoutRowsShowsAnEmptyList)
{
    // No rate rows exist for TX, so calculating and saving must both cope with an empty list and
    // touch no other state.
    s.buffer<PRSTATE>().StateID = "TX";
    ui.on("IncreaseStateWC")
        .check([](Window& w) { EXPECT_TRUE(w.control("?List").rows.empty()); })
        .type("?Percent", "10")
        .press("?Calculate")
        .press("?OK");
    run(IncreaseStateWC);
    EXPECT_DOUBLE_EQ(wc("PA", "8810").first, 3.0);
}

} // namespace
} // namespace tespr
