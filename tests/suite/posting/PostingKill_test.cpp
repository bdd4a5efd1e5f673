// A posting killed (SIGKILL) at any moment leaves all of it or none of it: the next session that opens the
// company finds either every employee posted and the batch emptied, or nothing posted and the batch whole,
// and in the second case posts the batch in full.
#include <gtest/gtest.h>

#include <random>

#include "suite/posting/Posting.h"
#include "suite/tesdata/GLBAL.h"
#include "suite/tesdata/GLTRANS.h"
#include "suite/tesdata/PRDETAIL.h"
#include "suite/tesdata/PRPRIOR.h"
#include "suite/tesdata/PRPRIORD.h"
#include "suite/tesdata/PRTDED.h"
#include "suite/tesdata/PRTRANS.h"
#include "tests/support/ChildProcess.h"
#include "tests/suite/posting/PayFixture.h"

namespace tespr {
namespace {

constexpr int employees = 6;
constexpr int lines = 3;

enum class Found { Nothing, Everything, Mixed };

Found whatIsThere(TestCompany& c)
{
    const auto trans = c.count<PRTRANS>();
    const bool nothing = trans == 0 && c.count<PRDETAIL>() == 0 && c.count<PRTDED>() == 0 &&
                         c.count<PRPRIOR>() == 0 && c.count<PRPRIORD>() == 0 && c.count<GLTRANS>() == 0 &&
                         c.count<GLBAL>() == 0 && c.count<PRTIMHD>() == employees &&
                         c.count<PRTIMDET>() == employees * lines;
    const bool everything = trans == employees && c.count<PRDETAIL>() == employees * lines &&
                            c.count<PRTDED>() == employees && c.count<PRPRIOR>() == employees &&
                            c.count<PRPRIORD>() == employees && c.count<GLTRANS>() > 0 &&
                            c.count<PRTIMHD>() == 0 && c.count<PRTIMDET>() == 0;
    return nothing ? Found::Nothing : everything ? Found::Everything : Found::Mixed;
}

TEST(PostingKilled, AtAnyMomentLeavesAllOrNothing)
{
    // The moments: after the n-th employee written (0 = as soon as the first is), and after the commit.
    std::mt19937 random(20260110);
    std::vector<int> moments = {1, employees, employees + 1};
    for (int i = 0; i < 3; ++i)
        moments.push_back(std::uniform_int_distribution<int>(1, employees)(random));

    for (int moment : moments) {
        SCOPED_TRACE("killed at moment " + std::to_string(moment));
        TestCompany c;
        testing::seedWeek(c, employees, lines);

        const auto said = testing::killedAfterSaying([&](const std::function<void(const std::string&)>& say) {
            TestCompany child(c.folder(), false);
            Session& s = child.session();
            auto& g = postingGlobals(s);
            g.TAGQUE = {1};
            g.progress = [&](int posted, bool kept) {
                if (kept ? moment > employees : posted == moment)
                    say(kept ? "kept" : "writing");
            };
            s.POSTTYPE = 1;
            POSTINGCONTROL(s);
            ::_exit(s.POSTTYPE == 99 ? 0 : 1);
        });
        ASSERT_TRUE(said.has_value()) << "the child was not killed where it was meant to be";

        TestCompany after(c.folder(), false);
        const Found found = whatIsThere(after);
        EXPECT_EQ(found, *said == "kept" ? Found::Everything : Found::Nothing);
        if (found != Found::Nothing)
            continue;
        // What the killed posting left behind stands in the way of nothing.
        Session& s = after.session();
        postingGlobals(s).TAGQUE = {1};
        s.POSTTYPE = 1;
        POSTINGCONTROL(s);
        EXPECT_EQ(s.POSTTYPE, 99);
        EXPECT_EQ(whatIsThere(after), Found::Everything);
    }
}

} // namespace
} // namespace tespr
