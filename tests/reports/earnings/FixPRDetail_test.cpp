// The repair's window on its own: it shows the check in the buffers, takes the amount into the line's
// buffer, writes nothing, and tells the walk by RepairWalkStopped whether to go on.
#include <gtest/gtest.h>

#include "core/library/Library.h"
#include "platform/runtime/Strings.h"
#include "platform/session/testing/TestCompany.h"
#include "platform/window/ScriptUi.h"
#include "reports/earnings/EarningsDefinitions.h"
#include "suite/tesdata/PRDETAIL.h"
#include "suite/tesdata/PREMP.h"
#include "suite/tesdata/PRTRANS.h"

namespace tespr {
namespace {

TEST(FixPRDetail, ShowsTheCheckTakesTheAmountAndTellsTheWalk)
{
    struct Case {
        bool employeeOnFile;
        const char* button;
        std::uint8_t stopped;
    };
    for (const Case& k : {Case{true, "?Next", 0}, Case{false, "?Cancel", 1}}) {
        SCOPED_TRACE(k.button);
        TestCompany c;
        Session& s = c.session();
        ScriptUi ui;
        s.setUi(ui);
        const std::string longName = "Maximiliana Konstantinopoulou-Vanderbilt";   // over 35 characters
        if (k.employeeOnFile)
            c.add(PREMP{.EmployeeID = 7, .FullName = longName});
        auto& PRTR = s.buffer<PRTRANS>();
        PRTR.EmployeeID = 7;
        PRTR.CheckNo = "1042";
        PRTR.PeriodEndDate = Date::fromYmd(2025, 1, 12);
        ui.on("FixPRDetail")
            .check([&](Window& w) {
                EXPECT_EQ(w.control("?EmployeeName").display(), k.employeeOnFile ? longName.substr(0, 35) : "");
                EXPECT_EQ(w.control("?PRTR:CheckNo").display(), "1042");
                EXPECT_EQ(trim(w.control("?PRTR:PeriodEndDate").display()), "1/12/25");
                EXPECT_EQ(w.control("?PRDET:Amount").tip, "Amount of Pay");
            })
            .type("?PRDET:Amount", "125.50")
            .press(k.button);
        repairWalk(s).RepairWalkStopped = 1;
        FixPRDetail(s);
        ui.done();
        EXPECT_EQ(repairWalk(s).RepairWalkStopped, k.stopped);
        EXPECT_EQ(s.buffer<PRDETAIL>().Amount, Decimal("125.50"));
        EXPECT_EQ(c.count<PRDETAIL>(), 0);
        EXPECT_EQ(c.count<PRTRANS>(), 0);
    }
}

} // namespace
} // namespace tespr
