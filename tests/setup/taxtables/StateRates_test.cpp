// The state rates a timesheet line takes: found rows copied, missing ones kept or zeroed as the caller asks,
// and the files' buffers left on the row read only when the caller reads through them.
#include "setup/taxtables/TaxTables.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/session/testing/TestCompany.h"
#include "suite/tesdata/PRSTATE.h"
#include "suite/tesdata/PRSTLIAB.h"
#include "suite/tesdata/PRSTWC.h"
#include "suite/tesdata/PRTIMDET.h"

namespace tespr {
namespace {

enum class Kind { Compensation, Liability, Unemployment };

struct Case {
    const char* name;
    Kind kind;
    const char* state;   // the line's state of that kind (for unemployment: the state asked for)
    StateRateRead how;
    bool found;
    double employer, employee;   // the line's pair afterwards; it starts at 9 and 9
};

TEST(StateRates, ReadCopyKeepOrZeroAndLeaveTheBuffersAsAsked)
{
    TestCompany c;
    Session& s = c.session();
    c.add(PRSTWC{.STATEID = "OH", .WCID = "5403", .EMPLOYERRATE = 2.5, .EMPLOYEERATE = 0.5});
    c.add(PRSTWC{.STATEID = "PA", .WCID = "5403", .EMPLOYERRATE = 7, .EMPLOYEERATE = 3});
    c.add(PRSTLIAB{.STATEID = "OH", .LBID = "GL1", .EMPLOYERRATE = 1.25, .EMPLOYEERATE = 0.25});
    c.add(PRSTATE{.StateID = "OH", .StateName = "Ohio", .UnempEmployerRate = 2.7, .UnempEmployeeRate = 0.1});

    const StateRateRead priv{}, privZero{.zeroWhenMissing = true};
    const StateRateRead file{.fileBuffer = true}, fileZero{.fileBuffer = true, .zeroWhenMissing = true};
    const Case cases[] = {
        {"comp found", Kind::Compensation, "OH", priv, true, 2.5, 0.5},
        {"comp found, other state's row", Kind::Compensation, "PA", file, true, 7, 3},
        {"comp missing kept", Kind::Compensation, "TX", file, false, 9, 9},
        {"comp missing zeroed", Kind::Compensation, "TX", privZero, false, 0, 0},
        {"liab found", Kind::Liability, "OH", file, true, 1.25, 0.25},
        {"liab missing kept", Kind::Liability, "TX", priv, false, 9, 9},
        {"liab missing zeroed", Kind::Liability, "TX", fileZero, false, 0, 0},
        {"unemp found", Kind::Unemployment, "OH", fileZero, true, 2.7, 0.1},
        {"unemp missing kept", Kind::Unemployment, "TX", file, false, 9, 9},
        {"unemp missing zeroed", Kind::Unemployment, "TX", privZero, false, 0, 0},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        // Markers in the files' buffers, to see whether a read moved them.
        s.buffer<PRSTWC>() = PRSTWC{.STATEID = "ZZ", .WCID = "MARK", .EMPLOYERRATE = -1};
        s.buffer<PRSTLIAB>() = PRSTLIAB{.STATEID = "ZZ", .LBID = "MARK", .EMPLOYERRATE = -1};
        s.buffer<PRSTATE>() = PRSTATE{.StateID = "ZZ", .UnempEmployerRate = -1};

        // The line's unemployment state differs from the state asked for: the caller's state is the one read.
        PRTIMDET line{.WCID = "5403", .WCState = k.state, .WCEMPLRRATE = 9, .WCEMPLERATE = 9, .LiabID = "GL1",
                      .LBState = k.state, .LBEMPLRRATE = 9, .LBEMPLERATE = 9, .UnempState = "NV",
                      .UnempEmplrRate = 9, .UnempEmpleRate = 9};
        StateRateResult r;
        double *employer = nullptr, *employee = nullptr, bufferRate = 0;
        switch (k.kind) {
        case Kind::Compensation:
            r = readCompensationRates(s, line, k.how);
            employer = &line.WCEMPLRRATE, employee = &line.WCEMPLERATE;
            bufferRate = s.buffer<PRSTWC>().EMPLOYERRATE;
            break;
        case Kind::Liability:
            r = readLiabilityRates(s, line, k.how);
            employer = &line.LBEMPLRRATE, employee = &line.LBEMPLERATE;
            bufferRate = s.buffer<PRSTLIAB>().EMPLOYERRATE;
            break;
        case Kind::Unemployment:
            r = readUnemploymentRates(s, line, k.state, k.how);
            employer = &line.UnempEmplrRate, employee = &line.UnempEmpleRate;
            bufferRate = s.buffer<PRSTATE>().UnempEmployerRate;
            break;
        }
        EXPECT_EQ(r.found, k.found);
        EXPECT_EQ(r.changed, k.employer != 9 || k.employee != 9);
        EXPECT_EQ(*employer, k.employer);
        EXPECT_EQ(*employee, k.employee);
        // Only the pair of the kind read moves.
        const double others[] = {line.WCEMPLRRATE, line.LBEMPLRRATE, line.UnempEmplrRate};
        EXPECT_EQ(others[int(k.kind)], k.employer);
        for (int i = 0; i < 3; ++i)
            if (i != int(k.kind)) {
                EXPECT_EQ(others[i], 9);
            }
        // Through the file buffer a found row stays in it; a private read leaves the marker.
        if (!k.how.fileBuffer) {
            EXPECT_EQ(bufferRate, -1);
        } else if (k.found) {
            EXPECT_EQ(bufferRate, k.employer);
        }
    }
}

TEST(StateRates, ARowTheLineAlreadyCarriesIsFoundButNotAChange)
{
    TestCompany c;
    Session& s = c.session();
    c.add(PRSTWC{.STATEID = "OH", .WCID = "5403", .EMPLOYERRATE = 2.5, .EMPLOYEERATE = 0.5});
    PRTIMDET line{.WCID = "5403", .WCState = "OH", .WCEMPLRRATE = 2.5, .WCEMPLERATE = 0.5};
    const StateRateResult same = readCompensationRates(s, line);
    EXPECT_TRUE(same.found);
    EXPECT_FALSE(same.changed);
    line.WCEMPLERATE = 0.4;   // one of the pair differs
    EXPECT_TRUE(readCompensationRates(s, line).changed);
    EXPECT_EQ(line.WCEMPLERATE, 0.5);
}

} // namespace
} // namespace tespr
