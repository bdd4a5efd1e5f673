// The FUTA over-limit list: the session's entries shown through the procedure table, nothing changed, and
// each session's list its own.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/library/Library.h"
#include "platform/runtime/Strings.h"
#include "platform/session/testing/TestCompany.h"
#include "platform/window/ScriptUi.h"
#include "reports/quarter_frame/QuarterEndFrame.h"

namespace tespr {
namespace {

using Texts = std::vector<std::vector<std::string>>;

struct FutaList : ::testing::Test {
    TestCompany company;
    Session& s = company.session();
    ScriptUi ui;
    FutaList()
    {
        static const bool registered = (registerExports(), true);
        (void)registered;
        s.setUi(ui);
    }

    // The list's rows as shown, and the window's answer.
    Texts shown()
    {
        Texts rows;
        ui.on("AdjustFUTA")
            .check([&rows](Window& w) {
                EXPECT_EQ(w.caption, "FUTA Wages Over the Limit");
                for (auto& r : w.control("?List").rows) {
                    auto& row = rows.emplace_back();
                    for (auto& cell : r)
                        row.push_back(trim(cell.text));
                }
            })
            .press("?Close");
        callProcedure(s, "ADJUSTFUTA@F");
        ui.done();
        return rows;
    }
};

TEST_F(FutaList, ShowsTheSessionsEntriesAndChangesNothing)
{
    auto& queue = quarterEndSession(s).futaOverLimit;
    queue = {{.employeeId = 201, .employeeName = "Lena Ortiz", .overLimit = Decimal::fromParts(152000, 2)},
             {.employeeId = 1204, .employeeName = std::string(70, 'x'), .overLimit = Decimal::fromParts(-5, 2)}};
    const auto before = queue.size();
    EXPECT_EQ(shown(), (Texts{{"201", "Lena Ortiz", "1,520.00"}, {"1204", std::string(60, 'x'), "-0.05"}}));
    EXPECT_EQ(s.GLOBALRESPONSE, 1);
    EXPECT_EQ(queue.size(), before);
}

TEST_F(FutaList, CalledWithAnEmptyListItShowsNoRows) { EXPECT_TRUE(shown().empty()); }

TEST_F(FutaList, EachSessionKeepsItsOwnList)
{
    TestCompany other;
    quarterEndSession(s).futaOverLimit.push_back({.employeeId = 7, .employeeName = "Kept here"});
    EXPECT_TRUE(quarterEndSession(other.session()).futaOverLimit.empty());
    EXPECT_EQ(shown(), (Texts{{"7", "Kept here", "0.00"}}));
}

} // namespace
} // namespace tespr
