// The selections every family's reports share: an employee's user-defined selections and the void whose
// reversal is selected by the voided check.
#include <gtest/gtest.h>

#include "core/definitions/Definitions.h"
#include "core/library/Library.h"
#include "platform/session/testing/TestCompany.h"
#include "suite/tesdata/LIMLIST.h"
#include "suite/tesdata/PREMP.h"
#include "suite/tesdata/PRTRANS.h"

namespace tespr {
namespace {

TEST(ReportSelections, UserDefinedSelectionsAskEachFieldForOneOfItsValues)
{
    struct Case {
        const char* name;
        std::vector<std::pair<long, const char*>> selections;   // field number, value
        bool passes;
    } cases[] = {
        {"no selections", {}, true},
        {"one value of the field, in other letters", {{3, "night shift"}}, true},
        {"either value of one field", {{3, "Day"}, {3, "Night Shift"}}, true},
        {"a value the field does not hold", {{3, "Day"}}, false},
        {"every field selected must agree", {{3, "Night Shift"}, {7, "Crane"}}, false},
        {"both fields agree", {{3, "Night Shift"}, {7, "Welder"}}, true},
        {"a field that does not exist", {{16, ""}}, false},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.name);
        TestCompany c;
        Session& s = c.session();
        for (auto [field, value] : k.selections)
            c.add(LIMLIST{.LimitFile = "PRLimits", .LimitID = 9, .ListName = "PREmpUD", .StringValue = value,
                          .NumericValue = Long(field)});
        // Another definition's and another kind's rows are not this definition's selections.
        c.add(LIMLIST{.LimitFile = "PRLimits", .LimitID = 8, .ListName = "PREmpUD", .StringValue = "x", .NumericValue = 3});
        c.add(LIMLIST{.LimitFile = "PRLimits", .LimitID = 9, .ListName = "EmployeeID", .NumericValue = 3});
        auto& PRE = s.buffer<PREMP>();
        PRE.UD3 = "Night Shift";
        PRE.UD7 = "Welder";
        EXPECT_EQ(USERDEFTEST(s, "PREmpUD", 9, "PRLimits"), k.passes);
    }
}

// The posting marks a void and its reversal with each other's transaction (a pair is typed here: what is
// tested is the link, not posted figures).
TEST(ReportSelections, AReversalIsSelectedByTheCheckItVoids)
{
    TestCompany c;
    Session& s = c.session();
    PRTRANS voided{.TransID = 10, .EmployeeID = 1, .FPPosted = 1};
    voided.Voided = 12;
    PRTRANS reversal{.TransID = 12, .EmployeeID = 1, .FPPosted = 3};
    reversal.Voided = 10;
    PRTRANS plain{.TransID = 11, .EmployeeID = 1, .FPPosted = 2};
    c.add(voided);
    c.add(reversal);
    c.add(plain);
    EXPECT_EQ(selectionCheck(s, reversal).TransID, 10);
    EXPECT_EQ(selectionCheck(s, reversal).FPPosted, 1);
    EXPECT_EQ(selectionCheck(s, voided).TransID, 10);
    EXPECT_EQ(selectionCheck(s, plain).TransID, 11);
    // A reversal whose check is gone, or names another, is selected by its own fields.
    PRTRANS stray{.TransID = 14, .EmployeeID = 1, .FPPosted = 4};
    stray.Voided = 11;
    EXPECT_EQ(selectionCheck(s, stray).TransID, 14);
    userRights(s).EXECPR = 0;
    EXPECT_TRUE(executivesExcluded(s));
    userRights(s).EXECPR = 1;
    EXPECT_FALSE(executivesExcluded(s));
}

} // namespace
} // namespace tespr
