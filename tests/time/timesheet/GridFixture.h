// What the grid tests share: the timesheet fixture with one stored timesheet of employee 7 for the week
// ending Saturday 11 January 2025 in batch 1, whose input-order counter stands at 40, and a way to store
// its lines.
#pragma once

#include "tests/time/timesheet/TimesheetFixture.h"
#include "time/timesheet/GridQueue.h"

namespace tespr {

struct GridFixture : TimesheetFixture {
    GridFixture()
    {
        Alias<PRBATCH> b(s);
        b.BatchID = 1;
        EXPECT_EQ(get(b, PRB::KEYBATCHID), err::None);
        b.GRIDLINECOUNTER = 40;
        EXPECT_EQ(put(b), err::None);
        batch = static_cast<PRBATCH&>(b);
        PRTIMHD h{};
        h.TimesheetID = 1;
        h.BatchID = "1";
        h.EmployeeID = 7;
        h.ENDDATE = end;
        h.TYPE = "T";
        header = c.add(h);
    }
    // An hours line on the timesheet, charged to ledger account 5000 at 20 / 30 unless the test says more.
    PRTIMDET line(Date d, const char* reg, const char* ovt = "0")
    {
        PRTIMDET l{};
        l.TIMESHEETID = 1;
        l.EMPLOYEEID = 7;
        l.BatchID = 1;
        l.RecordType = 1;
        l.DETAILTYPE = "G/L Account";
        l.GLAccount = "5000";
        l.REGRATE = 20;
        l.OVTRATE = 30;
        l.PREMIUMRATE = 40;
        l.Date_ = d;
        l.REGHOURS = Decimal(reg);
        l.OVTHOURS = Decimal(ovt);
        return l;
    }
    PRTIMDET store(PRTIMDET l) { return c.add(l); }
    std::vector<PRTIMDET> linesOn(Date d)
    {
        std::vector<PRTIMDET> out;
        for (auto& l : lines())
            if (l.Date_ == d && l.RecordType == 1)
                out.push_back(l);
        return out;
    }
    Short counter()
    {
        Alias<PRBATCH> b(s);
        b.BatchID = 1;
        EXPECT_EQ(get(b, PRB::KEYBATCHID), err::None);
        return b.GRIDLINECOUNTER;
    }

    const Date end = Date::fromYmd(2025, 1, 11);   // a Saturday
    PRTIMHD header;
};

} // namespace tespr
