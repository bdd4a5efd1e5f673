// The shift field the daily, job and grid line forms share: each value a clerk may type, what the line's
// rates become, when the shift picker opens, and that the field shows only while a shift is on file.
#include <gtest/gtest.h>

#include "core/library/Library.h"
#include "platform/session/testing/TestCompany.h"
#include "platform/window/Form.h"
#include "platform/window/ScriptUi.h"
#include "setup/company/CompanySetup.h"
#include "suite/tesdata/PREMP.h"
#include "suite/tesdata/PRSHIFT.h"
#include "suite/tesdata/PRTIMDET.h"
#include "time/lines/TimesheetLines.h"

namespace tespr {
namespace {

struct ShiftField : ::testing::Test {
    ShiftField()
    {
        static const bool registered = (registerPayTypeExports(ExportTable::instance()), true);
        (void)registered;
        s.setUi(ui);
        PREMP& e = s.buffer<PREMP>();
        e.EmployeeID = 7;
        e.RegularRate = 20;
        e.OvertimeRate = 30;
    }
    void addShifts()
    {
        c.add(PRSHIFT{.ShiftID = "ADD", .Description = "Evening", .TYPE = 0, .REGULARAMOUNT = Decimal("1.00"),
                      .OVERTIMEAMOUNT = Decimal("1.50")});
        c.add(PRSHIFT{.ShiftID = "FLAT", .Description = "Night", .TYPE = 2, .REGULARAMOUNT = Decimal("35.00"),
                      .OVERTIMEAMOUNT = Decimal("52.50")});
    }
    // A line form of the shift field alone, the line's rates starting away from the employee's.
    int run()
    {
        line = PRTIMDET{};
        line.REGRATE = 25;
        line.OVTRATE = 37.5;
        FormWindow w(s, "Line", "Line");
        w.prompt("Shift", "?ShiftPrompt");
        w.entry("?Shift", line.Shift, "@s5");
        lineShiftField(s, w, line, "?Shift", "?ShiftPrompt", {}, [] { return false; });
        s.GLOBALREQUEST = ChangeRecord;
        const int answer = w.run();
        ui.done();
        return answer;
    }

    TestCompany c;
    Session& s = c.session();
    ScriptUi ui;
    PRTIMDET line;
};

TEST_F(ShiftField, EachTypedShiftGivesItsRatesAndOneNotOnFileOpensThePicker)
{
    addShifts();
    struct Case {
        const char* typed;
        const char* picked;   // the picker opens and this shift is picked; null: it does not open
        const char* saved;
        double reg, ovt;
    };
    const Case cases[] = {
        {"ADD", nullptr, "ADD", 21, 31.5},
        {"FLAT", nullptr, "FLAT", 35, 52.5},
        {"add", nullptr, "add", 21, 31.5},          // the shift's code is found whatever its case
        {"", nullptr, "", 20, 30},                  // none: the employee's own rates
        {"NITE", "Evening", "ADD", 21, 31.5},       // not on file: the shift picked gives its own
        {"NITE", "Night", "FLAT", 35, 52.5},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(std::string("\"") + k.typed + "\"");
        ui.on("Line").type("?Shift", k.typed).press("&OK");
        if (k.picked)
            ui.on("BrowsePRShift").pick(k.picked).press("&Select");
        EXPECT_EQ(run(), RequestCompleted);
        EXPECT_EQ(line.Shift, k.saved);
        EXPECT_DOUBLE_EQ(line.REGRATE, k.reg);
        EXPECT_DOUBLE_EQ(line.OVTRATE, k.ovt);
    }
}

// A cancelled pick refuses the shift: the focus stays in the field, which holds the employee's rates until
// the clerk types one that is on file.
TEST_F(ShiftField, ACancelledPickKeepsTheFocusOnTheShift)
{
    addShifts();
    ui.on("Line")
        .type("?Shift", "NITE")
        .expectFocus("?Shift")
        .check([this](Window&) { EXPECT_DOUBLE_EQ(line.REGRATE, 20); })
        .type("?Shift", "ADD")
        .press("&OK");
    ui.on("BrowsePRShift").press("&Close");
    EXPECT_EQ(run(), RequestCompleted);
    EXPECT_EQ(line.Shift, "ADD");
    EXPECT_DOUBLE_EQ(line.REGRATE, 21);
}

TEST_F(ShiftField, ShownOnlyWhileAShiftIsOnFile)
{
    for (const bool shifts : {false, true}) {
        SCOPED_TRACE(shifts ? "shifts on file" : "no shift on file");
        if (shifts)
            addShifts();
        ui.on("Line")
            .check([shifts](Window& w) {
                for (const char* use : {"?ShiftPrompt", "?Shift", "?Shift:Lookup"})
                    EXPECT_EQ(w.control(use).hidden, !shifts) << use;
            })
            .press("&OK");
        EXPECT_EQ(run(), RequestCompleted);
    }
}

} // namespace
} // namespace tespr
