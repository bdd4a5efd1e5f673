// Two clerks adding states to one company at the same time both succeed, and an add whose process was
// killed with its form open does not block the next one. The state form is driven by its controls' names
// alone.
#include <csignal>
#include <functional>
#include <string>

#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include "tests/support/ChildProcess.h"

#include "platform/window/ScriptUi.h"
#include "setup/taxtables/StateTaxes.h"
#include "suite/tesdata/PRSTATE.h"
#include "platform/session/testing/TestCompany.h"

namespace tespr {
namespace {

// One clerk's session on the company.
struct StateClerk {
    explicit StateClerk(const std::filesystem::path& folder) : company(folder, false) { s.setUi(ui); }
    int add(const std::string& state, std::function<void()> whileOpen = {})
    {
        auto& v = ui.on("UpdatePRState");
        if (whileOpen)
            v.call(whileOpen);
        v.choose("?PRS:StateID", state).press("&OK");
        s.GLOBALREQUEST = InsertRecord;
        UpdatePRState(s);
        ui.done();
        return s.GLOBALRESPONSE;
    }
    bool has(const std::string& state)
    {
        Alias<PRSTATE> a(s);
        a.StateID = state;
        return get(a, PRS::KEYSTATEID) == err::None;
    }
    TestCompany company;
    Session& s = company.session();
    ScriptUi ui;
};

TEST(ConcurrentStateAdds, TwoClerksAddingAtOnceBothSucceed)
{
    TestCompany c;
    StateClerk first(c.folder()), second(c.folder());
    EXPECT_EQ(first.add("NV", [&] { EXPECT_EQ(second.add("OR"), RequestCompleted); }), RequestCompleted);
    EXPECT_TRUE(first.ui.messages.empty());
    EXPECT_TRUE(second.ui.messages.empty());
    EXPECT_EQ(c.count<PRSTATE>(), 2);
    EXPECT_TRUE(first.has("NV"));
    EXPECT_TRUE(first.has("OR"));
}

TEST(ConcurrentStateAdds, AnAddKilledWithItsFormOpenDoesNotBlockTheNext)
{
    TestCompany c;
    // The killed clerk: a session of its own, the add form open, then nothing until the kill.
    ASSERT_TRUE(testing::killedWhenReady([&](const std::function<void()>& ready) {
        StateClerk doomed(c.folder());
        doomed.add("NV", ready);
    }));

    StateClerk next(c.folder());
    EXPECT_EQ(next.add("UT"), RequestCompleted);
    EXPECT_TRUE(next.ui.messages.empty());
    EXPECT_EQ(c.count<PRSTATE>(), 1);
    EXPECT_TRUE(next.has("UT"));
}

} // namespace
} // namespace tespr
