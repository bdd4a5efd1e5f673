/*
 * Runs the states step twice and checks that three states are added once and then kept.
 */
#include <sstream>

#include <gtest/gtest.h>

#include "app/demo/Demo.h"
#include "suite/tesdata/PRSTATE.h"
#include "platform/session/testing/TestCompany.h"

namespace tespr {
namespace {

TEST(DemoStates, AddsThreeStatesOnceAndKeepsThemOnASecondRun)
{
    TestCompany c;
    std::ostringstream out, err;
    ASSERT_EQ(demoStates(c.session(), out, err), 0) << err.str();
    EXPECT_EQ(out.str(), "states: 3 added, 0 kept\n");
    ASSERT_EQ(demoStates(c.session(), out, err), 0) << err.str();
    EXPECT_EQ(c.count<PRSTATE>(), 3);
    // The stream still holds the first run's text, so the second line is searched for.
    EXPECT_NE(out.str().find("states: 0 added, 3 kept\n"), std::string::npos);
}

} // namespace
} // namespace tespr
