// Two clerks opening an other-pay line at the same moment both find built-in pay types missing: each type
// is still added once, and neither clerk is told of a duplicate.
#include <atomic>
#include <barrier>
#include <string>
#include <thread>

#include <gtest/gtest.h>

#include "platform/session/testing/TestCompany.h"
#include "platform/window/ScriptUi.h"
#include "setup/company/CompanySetup.h"
#include "suite/tesdata/PROTHER.h"

namespace tespr {
namespace {

TEST(EnsureBuiltInOtherPayTypes, TwoClerksAtOnceAddEachTypeOnce)
{
    TestCompany c;
    TestCompany first(c.folder(), false), second(c.folder(), false);
    ScriptUi firstUi, secondUi;
    first.session().setUi(firstUi);
    second.session().setUi(secondUi);
    std::atomic<int> messages = 0;
    for (int round = 0; round < 20; ++round) {
        SCOPED_TRACE(round);
        for (auto& row : walk<PROTHER>(c.session(), PRO::KEYRECORDID)) {
            c.session().buffer<PROTHER>() = row;
            ASSERT_EQ(del(On<PROTHER>(c.session())), err::None);
        }
        std::barrier start(2);
        auto clerk = [&](TestCompany& company) {
            start.arrive_and_wait();
            try {
                EnsureBuiltInOtherPayTypes(company.session());
            } catch (const ScriptError&) {
                ++messages;     // a duplicate-key or lock message reached the clerk
            }
        };
        std::thread a(clerk, std::ref(first)), b(clerk, std::ref(second));
        a.join();
        b.join();
        EXPECT_EQ(messages.load(), 0);
        EXPECT_EQ(c.count<PROTHER>(), 5u);
    }
}

} // namespace
} // namespace tespr
