// The salary distribution dialog: what it shows, "Distribute" answering 1 with the salary as edited, and
// Cancel or a close leaving the salary the caller set, so that the header saved after it spreads nothing new.
#include <gtest/gtest.h>

#include "core/library/Library.h"
#include "platform/session/testing/TestCompany.h"
#include "platform/window/ScriptUi.h"
#include "suite/tesdata/PREMP.h"
#include "suite/tesdata/PRTIMHD.h"
#include "time/timesheet/SalaryDistribution.h"
#include "time/timesheet/Timesheet.h"

namespace tespr {
namespace {

// Seeds one session with a name, a salary of 1000.00, 40.00 hours and an answer of 0. A test
// scripts the window on ui first, then runs the procedure, and reads the outcome back from the
// same session.
struct SalaryDialog : ::testing::Test {
    SalaryDialog()
    {
        // The constructor runs for every test, but a static local is initialised once per process,
        // so the exports are registered a single time; the comma expression supplies the true.
        static const bool registered = (registerTimesheetExports(ExportTable::instance()), true);
        (void)registered;
        s.setUi(ui);
        s.buffer<PREMP>().FullName = "Ada Byron";
        s.buffer<PRTIMHD>().TARGETSALARY = Decimal("1000.00");
        auto& MOD = salaryDistribution(s);
        MOD.SALARYPROMPT = "Weekly Salary:";
        MOD.ENTEREDHOURS = Decimal("40.00");
        MOD.DistributeSalaryAnswer = 0;
    }
    Decimal target() { return s.buffer<PRTIMHD>().TARGETSALARY.value(); }

    TestCompany c;
    // Refers into c, so c has to stay declared above it.
    Session& s = c.session();
    ScriptUi ui;
};

TEST_F(SalaryDialog, DistributeSpreadsTheEditedSalary)
{
    ui.on("DistributeSalary")
        .check([](Window& w) {
            EXPECT_EQ(w.caption, "Distribute Salary");
            EXPECT_EQ(w.control("?PRE:FullName").display(), "Ada Byron");
            EXPECT_EQ(w.control("?SALARYPROMPT").text, "Weekly Salary:");
            // Five leading spaces pad the five characters of 40.00 to a width of ten.
            EXPECT_EQ(w.control("?ENTEREDHOURS").display(), "     40.00");
        })
        .type("?PRTH:TARGETSALARY", "1200.00")
        .press("Distribute");
    // Called by its exported name, which relies on the registration in the constructor; the cancel
    // test calls the function directly.
    callProcedure(s, "DISTRIBUTESALARY@F");
    ui.done();
    EXPECT_EQ(salaryDistribution(s).DistributeSalaryAnswer, 1);
    EXPECT_EQ(target(), Decimal("1200.00"));
}

TEST_F(SalaryDialog, CancelOrCloseKeepsTheOldSalary)
{
    // Both passes share one session without reseeding, so the second also depends on the first
    // having left 1000.00 and 0 behind.
    for (bool close : {false, true}) {
        auto& visit = ui.on("DistributeSalary").type("?PRTH:TARGETSALARY", "1500.00");
        if (close)
            visit.close();
        else
            visit.press("Cancel");
        DistributeSalary(s);
        ui.done();
        EXPECT_EQ(salaryDistribution(s).DistributeSalaryAnswer, 0) << close;
        EXPECT_EQ(target(), Decimal("1000.00")) << close;
    }
}

} // namespace
} // namespace tespr
