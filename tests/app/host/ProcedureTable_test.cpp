// The host registers both setup subsystems, and the tax tables' rate form opens the pay tables' code list
// through the procedure table: a session may put its own list in its place, and no other session sees it.
#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

#include "core/library/Library.h"
#include "platform/window/ScriptUi.h"
#include "setup/taxtables/TaxTables.h"
#include "suite/tesdata/PRSTATE.h"
#include "suite/tesdata/PRSTWC.h"
#include "suite/tesdata/PRWC.h"
#include "suite/tesdata/USERFILE.h"
#include "platform/session/testing/TestCompany.h"

namespace tespr {
namespace {

struct User {
    User()
    {
        s.setUi(ui);
        s.USERID = "JQ";
        c.add(USERFILE{.USERID = "JQ"});    // the code list reads the user's rights as it opens
        c.add(PRWC{.WCID = "5403", .Description = "Carpentry"});
        auto& ST = s.buffer<PRSTATE>();
        ST.StateID = "OH";
        ST.StateName = "Ohio";
        s.buffer<PRSTWC>() = PRSTWC{.STATEID = "OH"};
    }
    // Types an unknown code into a new rate: the form opens the code list and takes the code it leaves.
    std::string lookUpUnknownCode()
    {
        ui.on("UpdatePRStWC").type("?PRSW:WCID", "9999").press("OK");
        s.GLOBALREQUEST = InsertRecord;
        UpdatePRStWC(s);
        Alias<PRSTWC> rate(s);
        rate.STATEID = "OH";
        rate.WCID = "5403";
        return get(rate, PRSW::KEYSTATEWCID) == err::None ? rate.WCID.str() : std::string();
    }
    std::vector<std::string> windows() const
    {
        std::vector<std::string> out;
        for (auto& w : ui.windows)
            out.push_back(w.procedure);
        return out;
    }
    TestCompany c;
    Session& s = c.session();
    ScriptUi ui;
};

TEST(ProcedureTable, ASessionsFakeOpensInPlaceOfTheOtherSubsystemsListOnThatSessionOnly)
{
    registerExports();
    User withFake, plain;
    std::vector<std::string> fakeCalls;
    overrideProcedure(withFake.s, "BROWSEPRWC@F", noArguments([&](Session& s) {
        fakeCalls.push_back(std::to_string(s.GLOBALREQUEST));
        s.buffer<PRWC>().WCID = "5403";
        s.GLOBALRESPONSE = RequestCompleted;
    }));

    EXPECT_EQ(withFake.lookUpUnknownCode(), "5403");
    withFake.ui.done();
    EXPECT_EQ(fakeCalls, (std::vector<std::string>{std::to_string(SelectRecord)}));
    EXPECT_EQ(withFake.windows(), (std::vector<std::string>{"UpdatePRStWC"}));      // the real list never opened

    plain.ui.on("BrowsePRWC").pick("5403").press("&Select");
    EXPECT_EQ(plain.lookUpUnknownCode(), "5403");
    plain.ui.done();
    EXPECT_EQ(fakeCalls.size(), 1u);
    EXPECT_EQ(plain.windows(), (std::vector<std::string>{"UpdatePRStWC", "BrowsePRWC"}));
}

// Two clerks at the same form at once, one of them with a fake: each call finds its own session's entry.
TEST(ProcedureTable, TwoClerksAtOnceEachReachTheirOwnSessionsEntry)
{
    registerExports();
    User withFake, plain;
    int fakeCalls = 0;
    overrideProcedure(withFake.s, "BROWSEPRWC@F", noArguments([&](Session& s) {
        ++fakeCalls;
        s.buffer<PRWC>().WCID = "5403";
        s.GLOBALRESPONSE = RequestCompleted;
    }));
    plain.ui.on("BrowsePRWC").pick("5403").press("&Select");

    std::string fromFake, fromPlain;
    std::thread first([&] { fromFake = withFake.lookUpUnknownCode(); });
    std::thread second([&] { fromPlain = plain.lookUpUnknownCode(); });
    first.join();
    second.join();

    EXPECT_EQ(fromFake, "5403");
    EXPECT_EQ(fromPlain, "5403");
    EXPECT_EQ(fakeCalls, 1);
    withFake.ui.done();
    plain.ui.done();
    EXPECT_EQ(withFake.windows(), (std::vector<std::string>{"UpdatePRStWC"}));
    EXPECT_EQ(plain.windows(), (std::vector<std::string>{"UpdatePRStWC", "BrowsePRWC"}));
}

} // namespace
} // namespace tespr
