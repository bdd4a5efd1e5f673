#include <gtest/gtest.h>

#include <string>

#include "platform/report/KeptMeasures.h"

namespace tespr::report {
namespace {

// A caption met on every page stays measured however many names pass between its pages, and the store
// never holds more than two generations.
TEST(KeptMeasures, KeepsWhatComesBackWhileOneOffTextsPassAndStaysBounded)
{
    KeptMeasures<int> kept(8);
    kept.keep("caption", 7);
    for (int name = 0; name < 1000; ++name) {
        kept.keep("name " + std::to_string(name), name);
        EXPECT_LE(kept.size(), 16u);
        if (name % 5 == 0) {
            const int* caption = kept.find("caption");
            ASSERT_NE(caption, nullptr) << "after name " << name;
            EXPECT_EQ(*caption, 7);
        }
    }
    // A name met once is let go once two generations of others have come.
    EXPECT_EQ(kept.find("name 0"), nullptr);
    ASSERT_NE(kept.find("name 999"), nullptr);
    EXPECT_EQ(*kept.find("name 999"), 999);
}

} // namespace
} // namespace tespr::report
