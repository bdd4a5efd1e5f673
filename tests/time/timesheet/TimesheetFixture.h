// What the timesheet tests share: a company with a user "JQ" who sees pay amounts, batch 1 "Week 1" in the
// PRBATCH buffer, a few employees, the form's own subsystem's windows as the procedure table holds them, and
// stand-ins for the windows of other subsystems it opens by name: the employee picker and the daily, salary
// and deduction line forms (each writes the line the test queued and asks for the totals again).
#pragma once

#include <deque>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/library/Library.h"
#include "platform/session/testing/TestCompany.h"
#include "platform/runtime/Strings.h"
#include "platform/window/ScriptUi.h"
#include "suite/tesdata/PRBATCH.h"
#include "suite/tesdata/PREMP.h"
#include "suite/tesdata/PRTIMDET.h"
#include "suite/tesdata/PRTIMHD.h"
#include "suite/tesdata/PayrollGlobals.h"
#include "suite/tesdata/SYSTEMS.h"
#include "suite/tesdata/USERFILE.h"
#include "suite/tesdata/USERLOG.h"
#include "time/lines/TimesheetLines.h"
#include "time/timesheet/SalaryDistribution.h"
#include "time/timesheet/Timesheet.h"

namespace tespr {

// What a control shows, without the blanks its picture pads it with.
inline std::string shown(Window& w, const char* use)
{
    return clip(left(w.control(use).display()));
}

// The line a stand-in line form writes: its kind, hours and money.
struct QueuedLine {
    Byte type = 1;
    const char* hours = "0";
    const char* earnings = "0";      // regular earnings of an hours line, else the amount
    const char* detailType = "G/L Account";
    const char* job = "";
};

struct TimesheetFixture : ::testing::Test {
    TimesheetFixture()
    {
        static const bool registered = (registerTimesheetExports(ExportTable::instance()), true);
        (void)registered;
        s.setUi(ui);
        s.USERID = "JQ";
        payrollGlobals(s).LOGUSERACTIVITY = 2;
        c.add(SYSTEMS{.COMPANYNAME = "Demo", .TRACKPREMIUM = 1});
        c.add(USERFILE{.USERID = "JQ", .ViewPayAmounts = 1});
        batch = c.add(PRBATCH{.BatchID = 1, .Description = "Week 1", .ALLOWOVERTIME = 1});
        c.add(PRBATCH{.BatchID = 2, .Description = "Week 0"});
        hire(7, "Lee", "Ann Lee");
        timesheetModule(s).PERIODENDDATE = Date::fromYmd(2025, 1, 11);
        standIns(s, ui);
    }
    PREMP hire(UShort id, const char* last, const char* full, Byte status = 1)
    {
        return c.add(PREMP{.EmployeeID = id, .LastName = last, .FullName = full, .Status = status, .PayType = "Hourly"});
    }
    // The stand-ins of the windows the form opens, for a session and its Ui.
    void standIns(Session& ss, ScriptUi&)
    {
        auto lineForm = [this](Session& x, const std::vector<ExportValue>&) -> ExportValue {
            if (x.GLOBALREQUEST != 1 || queued.empty()) {
                x.GLOBALRESPONSE = 2;
                return {};
            }
            auto& d = x.buffer<PRTIMDET>();
            const QueuedLine q = queued.front();
            queued.pop_front();
            d.RecordType = q.type;
            d.DETAILTYPE = q.detailType;
            d.JobID = q.job;
            d.REGHOURS = Decimal(q.hours);
            if (q.type == 1)
                d.RegEarnings = Decimal(q.earnings);
            else
                d.AMOUNT = Decimal(q.earnings);
            EXPECT_EQ(add(On<PRTIMDET>(x)), err::None);
            timesheetModule(x).RecalcTotalsPending = true;
            x.GLOBALRESPONSE = 1;
            return {};
        };
        for (const char* name : {"UpdatePRTimDetDaily", "UpdatePRTimDetSalary", "UpdatePRTimDetOther",
                                 "UpdatePRTimDetDeduct"})
            overrideProcedure(ss, name, lineForm);
        overrideProcedure(ss, "BROWSEPREMP@F", [this](Session& x, const std::vector<ExportValue>&) -> ExportValue {
            ++pickerOpened;
            x.GLOBALRESPONSE = picked ? 1 : 2;
            if (picked)
                x.buffer<PREMP>().EmployeeID = *picked;
            return {};
        });
    }
    int run(int request, Session* in = nullptr, ScriptUi* u = nullptr)
    {
        Session& x = in ? *in : s;
        x.buffer<PRBATCH>() = batch;
        x.GLOBALREQUEST = request;
        UpdatePRTimHd(x);
        (u ? *u : ui).done();
        return x.GLOBALRESPONSE;
    }
    // A stored timesheet into the header buffer, for a change, view or delete.
    void load(ULong id)
    {
        s.buffer<PRTIMHD>().TimesheetID = id;
        ASSERT_EQ(get(s, PRTH::KEYTIMESHEETID), err::None);
    }
    std::vector<PRTIMHD> headers()
    {
        std::vector<PRTIMHD> out;
        for (auto& h : walk<PRTIMHD>(s, PRTH::KEYTIMESHEETID))
            out.push_back(h);
        return out;
    }
    std::vector<PRTIMDET> lines()
    {
        std::vector<PRTIMDET> out;
        for (auto& l : walk<PRTIMDET>(s, PRTD::KEYDETAILID))
            out.push_back(l);
        return out;
    }

    TestCompany c;
    Session& s = c.session();
    ScriptUi ui;
    PRBATCH batch;
    std::deque<QueuedLine> queued;
    std::optional<UShort> picked;
    int pickerOpened = 0;
};

} // namespace tespr
