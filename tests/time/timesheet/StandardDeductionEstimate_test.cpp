// The standard deduction estimate: each row of the employee by its method, the gross standing for the net,
// rows of other employees and rows without a known method or definition left out.
#include <gtest/gtest.h>

#include "platform/session/testing/TestCompany.h"
#include "platform/runtime/Decimal.h"
#include "suite/tesdata/PRDED.h"
#include "suite/tesdata/PREMPD.h"
#include "time/timesheet/Timesheet.h"

namespace tespr {
namespace {

struct EstimateCase {
    const char* name;
    std::vector<std::pair<UShort, double>> rows;   // deduction number, rate
    const char* expected;   // exact, unrounded
    const char* gross = "800.00";
};

TEST(StandardDeductionEstimate, HandWorkedCases)
{
    TestCompany c;
    c.add(PRDED{.DEDNUMBER = 1, .TYPE = "Flat Amount"});
    c.add(PRDED{.DEDNUMBER = 2, .TYPE = "Amount per Hour"});
    c.add(PRDED{.DEDNUMBER = 3, .TYPE = "Percent of Gross"});
    c.add(PRDED{.DEDNUMBER = 4, .TYPE = "Percent of Net"});
    c.add(PRDED{.DEDNUMBER = 5, .TYPE = "Other Method"});
    // Number 9 has no definition.
    const EstimateCase cases[] = {
        {"no rows", {}, "0"},
        {"flat + per hour + percent of gross", {{1, 25.00}, {2, 0.50}, {3, 10}}, "126.00"},
        {"percent of net takes the gross", {{4, 5}}, "40.00"},
        {"unknown method and missing definition count nothing", {{5, 99}, {9, 99}, {1, 10}}, "10.00"},
        {"a rate of 0", {{1, 0}}, "0"},
        // REAL rates with no exact binary form: no stray digits from a double product, nothing rounded.
        {"per hour 0.1 x 42", {{2, 0.1}}, "4.2"},
        {"percent 7.65 of 333.33", {{3, 7.65}}, "25.499745", "333.33"},
    };
    UShort employee = 100;
    for (const auto& k : cases) {
        ++employee;
        for (auto [number, rate] : k.rows)
            c.add(PREMPD{.EmployeeID = employee, .DedNumber = number, .RATE = rate});
        // Neighbours on both sides never count.
        c.add(PREMPD{.EmployeeID = UShort(employee + 500), .DedNumber = 1, .RATE = 1000});
        EXPECT_EQ(StandardDeductionEstimate(c.session(), employee, Decimal(k.gross), Decimal(42)), Decimal(k.expected))
            << k.name;
    }
}

} // namespace
} // namespace tespr
