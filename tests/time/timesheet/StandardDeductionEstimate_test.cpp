// The standard deduction estimate: each row of the employee by its method, the gross standing for the net,
// rows of other employees and rows without a known method or definition left out.
#include <gtest/gtest.h>

#include "platform/data/testing/TestCompany.h"
#include "platform/runtime/Decimal.h"
#include "suite/tesdata/PRDED.h"
#include "suite/tesdata/PREMPD.h"
#include "time/timesheet/Timesheet.h"

namespace tespr {
namespace {

struct EstimateCase {
    const char* name;
    std::vector<std::pair<UShort, double>> rows;   // deduction number, rate
    double expected;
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
        {"no rows", {}, 0},
        {"flat + per hour + percent of gross", {{1, 25.00}, {2, 0.50}, {3, 10}}, 126.00},
        {"percent of net takes the gross", {{4, 5}}, 40.00},
        {"unknown method and missing definition count nothing", {{5, 99}, {9, 99}, {1, 10}}, 10.00},
        {"a rate of 0", {{1, 0}}, 0},
    };
    UShort employee = 100;
    for (const auto& k : cases) {
        ++employee;
        for (auto [number, rate] : k.rows)
            c.add(PREMPD{.EmployeeID = employee, .DedNumber = number, .RATE = rate});
        // Neighbours on both sides never count.
        c.add(PREMPD{.EmployeeID = UShort(employee + 500), .DedNumber = 1, .RATE = 1000});
        EXPECT_DOUBLE_EQ(StandardDeductionEstimate(c.session(), employee, Decimal("800.00"), Decimal(42)), k.expected)
            << k.name;
    }
}

} // namespace
} // namespace tespr
