// The codes window of a handwritten check's distribution line: the line's codes window with its two rates
// (a small overtime rate is a multiplier) and the employee-paid amounts; unemployment state and craft bring
// no rates here, while compensation codes still read theirs.
#include <string>

#include <gtest/gtest.h>

#include "core/library/Library.h"
#include "platform/session/testing/TestCompany.h"
#include "platform/window/ScriptUi.h"
#include "suite/tesdata/PRCERT.h"
#include "suite/tesdata/PREMP.h"
#include "suite/tesdata/PRSTATE.h"
#include "suite/tesdata/PRSTWC.h"
#include "suite/tesdata/PRTIMDET.h"
#include "suite/tesdata/PRWC.h"
#include "time/handchecks/HandChecks.h"
#include "time/lines/TimesheetLines.h"

namespace tespr {

namespace {

// Runs the codes window of one distribution line from scripted input and checks which rates it may
// change. The NV and craft records carry rates unlike those already on the line, so a rate copied
// from them would show. A test queues its input on `ui`, then `open()` runs the window on the
// session's line buffer, and the results are read from that same buffer through `line`.
struct HandCheckCodes : ::testing::Test {
    TestCompany c;
    Session& s = c.session();
    ScriptUi ui;
    PRTIMDET& line = s.buffer<PRTIMDET>();

    HandCheckCodes()
    {
        s.setUi(ui);
        s.buffer<PREMP>() = PREMP{.EmployeeID = 7, .FullName = "Ann Lee"};
        c.add(PRSTATE{.StateID = "CA", .UnempEmployerRate = 3.4, .UnempEmployeeRate = 0.1});
        c.add(PRSTATE{.StateID = "NV", .UnempEmployerRate = 2.95, .UnempEmployeeRate = 0});
        c.add(PRSTWC{.STATEID = "CA", .WCID = "8810", .EMPLOYERRATE = 1.5, .EMPLOYEERATE = 0.2});
        c.add(PRWC{.WCID = "8810"});
        c.add(PRCERT{.CertifiedID = "CARP", .REGULARRATE = 35, .OVERTIMERATE = 52.5, .PREMIUMRATE = 70});
        line = PRTIMDET{.RecordType = 2, .WCState = "CA", .State = "CA", .UnempState = "CA"};
        line.REGRATE = 18;
        line.OVTRATE = 27;
        line.UnempEmplrRate = 3.4;
        line.UnempEmpleRate = 0.1;
        timesheetModule(s).prevailingWageSource = 'C';
    }
    void open()
    {
        s.GLOBALREQUEST = 0;   // the line form sets none of its own for a line it edits
        UpdateHCheckDist2(s);
        ui.done();
    }
};

TEST_F(HandCheckCodes, ASmallOvertimeRateIsTenthsOfAMultiplierOfTheRegularRate)
{
    struct Case {
        const char* typed;
        double overtime;
    };
    // A typed 0.5 means 5 times the regular rate: 0.5 * 10 * 18 = 90. The other cases are kept as
    // typed and bound the rule: 1.0 is already too large for it, 0.01 too small.
    for (auto k : {Case{"0.5", 90}, Case{"1.0", 1}, Case{"0.01", 0.01}, Case{"27", 27}}) {
        SCOPED_TRACE(k.typed);
        // The line outlives each round, so without this the next case would start from the
        // previous result, such as 90.
        line.OVTRATE = 27;
        ui.on("UpdateHCheckDist2").type("?PRTD:OVTRATE", k.typed).press("?OK");
        open();
        EXPECT_DOUBLE_EQ(line.OVTRATE, k.overtime);
        EXPECT_DOUBLE_EQ(line.REGRATE, 18);
    }
}

TEST_F(HandCheckCodes, UnemploymentStateAndCraftBringNoRatesButTheCompensationCodeDoes)
{
    ui.on("UpdateHCheckDist2")
        .check([](Window& w) {
            EXPECT_TRUE(w.control("?PRTD:WCEMPLERATE").hidden);
            EXPECT_TRUE(w.control("?PRTD:LBEMPLERATE").hidden);
            EXPECT_FALSE(w.control("?PRTD:LBWITHHELD").hidden);
        })
        .type("?PRTD:UnempState", "NV")
        .type("?PRTD:CertID", "CARP")
        .type("?PRTD:WCID", "8810")
        .type("?PRTD:WCWITHHELD", "4.10")
        .type("?PRTD:LBWITHHELD", "-1.00")
        .press("?OK");
    open();
    EXPECT_EQ(line.UnempState, "NV");
    // NV's own rates are 2.95 and 0; still finding 3.4 and 0.1 shows that the new state was stored
    // without them.
    EXPECT_DOUBLE_EQ(line.UnempEmplrRate, 3.4);
    EXPECT_DOUBLE_EQ(line.UnempEmpleRate, 0.1);
    EXPECT_EQ(line.CertID, "CARP");
    EXPECT_DOUBLE_EQ(line.REGRATE, 18);
    EXPECT_DOUBLE_EQ(line.OVTRATE, 27);
    // These two were neither set on the line nor typed: they come from the PRSTWC record for the
    // line's WCState, CA, and code 8810.
    EXPECT_DOUBLE_EQ(line.WCEMPLRRATE, 1.5);
    EXPECT_DOUBLE_EQ(line.WCEMPLERATE, 0.2);
    EXPECT_EQ(Decimal(line.WCWITHHELD), Decimal("4.10"));
    EXPECT_EQ(Decimal(line.LBWITHHELD), Decimal("-1.00"));
}

} // namespace

} // namespace tespr
