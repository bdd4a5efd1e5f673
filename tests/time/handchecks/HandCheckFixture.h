// What the handwritten check tests share: a company whose payroll checking account is 1000, a user "JQ"
// who prints checks, batch 1 "Week 1" in the PRBATCH buffer, employee 7 Ann M. Lee, deduction 99 "Union dues",
// a fixed day, the form's own line windows as the procedure table holds them (with what a clerk types into
// them), and the employee picker as a stand-in.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "checks/paychecks/Paychecks.h"
#include "core/library/Library.h"
#include "platform/data/testing/TestCompany.h"
#include "platform/runtime/Clock.h"
#include "platform/runtime/Strings.h"
#include "platform/window/ScriptUi.h"
#include "suite/posting/Posting.h"
#include "suite/tesdata/GLMASTER.h"
#include "suite/tesdata/PRBATCH.h"
#include "suite/tesdata/PRDED.h"
#include "suite/tesdata/PREMP.h"
#include "suite/tesdata/PRHCKDET.h"
#include "suite/tesdata/PRTIMDET.h"
#include "suite/tesdata/PRTIMHD.h"
#include "suite/tesdata/SYSTEMS.h"
#include "suite/tesdata/USERFILE.h"
#include "time/handchecks/HandChecks.h"
#include "time/lines/TimesheetLines.h"

namespace tespr {

inline std::string shown(Window& w, const char* use)
{
    return clip(left(w.control(use).display()));
}

struct QueuedDistribution {
    const char* amount = "0";
    Byte nonTaxable = 0;
    const char* hours = "0";
    const char* suta = "0";
};

struct HandCheckFixture : ::testing::Test {
    HandCheckFixture()
    {
        static const bool registered = (registerHandCheckExports(ExportTable::instance()), true);
        (void)registered;
        s.setClock(clock);
        s.setUi(ui);
        s.USERID = "JQ";
        c.add(SYSTEMS{.COMPANYNAME = "Demo", .PRChecking = "1000"});
        c.add(USERFILE{.USERID = "JQ", .PrintChecks = 1});
        c.add(GLMASTER{.Account = "1000", .Description = "Payroll Checking"});
        batch = c.add(PRBATCH{.BatchID = 1, .Description = "Week 1"});
        c.add(PRDED{.DEDNUMBER = 99, .DESCRIPTION = "Union dues"});
        hire(7, "Lee", "Ann Lee", "Ann", "M");
        standIns(s);
    }
    PREMP hire(UShort id, const char* last, const char* full, const char* first = "", const char* middle = "",
               Byte status = 1, Byte fica = 1)
    {
        return c.add(PREMP{.EmployeeID = id, .FirstName = first, .LastName = last, .Middle = middle, .FullName = full,
                           .Status = status, .FICA = fica});
    }
    // A timesheet of the batch for employee 7 that a check can be made from: 8 hours at 25.00 and a
    // deduction line "Loan" of 40.00.
    Long convertibleTimesheet()
    {
        const PRTIMHD ts = c.add(PRTIMHD{.EmployeeID = 7, .BatchID = "1", .ENDDATE = Date::fromYmd(2025, 1, 11), .TYPE = "T"});
        const Long id = Long(ts.TimesheetID);
        PRTIMDET hours{.TIMESHEETID = id, .EMPLOYEEID = 7, .BatchID = 1, .RecordType = 1, .DETAILTYPE = "G/L Account",
                       .GLAccount = "1000"};
        hours.REGHOURS = Decimal(8);
        hours.REGRATE = 25.0;
        c.add(hours);
        c.add(PRTIMDET{.TIMESHEETID = id, .EMPLOYEEID = 7, .BatchID = 1, .RecordType = 5, .Description = "Loan",
                       .AMOUNT = Decimal(40), .DEDNUMBER = 4});
        return id;
    }
    // The paper prompts and the alignment test are the paycheck module's own; the print job notes what it
    // was called with, as each paper prompt does before it opens.
    struct PrintCall {
        std::string procedure;      // "SwapPaperWindow" or "PRINTCHECKSERVER"
        std::string decimalVariable;
        std::string reportLimit;
        std::string account;
        std::string paper;
        std::string step() const { return procedure + paper; }
    };
    std::vector<PrintCall> printCalls;
    std::vector<std::string> printSteps() const
    {
        std::vector<std::string> out;
        for (auto& c : printCalls)
            out.push_back(c.step());
        return out;
    }
    void standIns(Session& ss)
    {
        overrideProcedure(ss, "SWAPPAPERWINDOW@F", [this](Session& x, const std::vector<ExportValue>&) -> ExportValue {
            printCalls.push_back({"SwapPaperWindow", x.DECIMALVARIABLE.toString(), x.GLOBALREPORTLIMIT,
                                  postingGlobals(x).ACCOUNTFIELD, checkModule(x).PAPERTOLOAD});
            SwapPaperWindow(x);
            return {};
        });
        overrideProcedure(ss, "PRINTALIGNMENTPRCHECK@F", [](Session& x, const std::vector<ExportValue>&) -> ExportValue {
            PRINTALIGNMENTPRCHECK(x);
            return {};
        });
        overrideProcedure(ss, "PRINTCHECKSERVER@F", [this](Session& x, const std::vector<ExportValue>&) -> ExportValue {
            printCalls.push_back({"PRINTCHECKSERVER", x.DECIMALVARIABLE.toString(), x.GLOBALREPORTLIMIT,
                                  postingGlobals(x).ACCOUNTFIELD, ""});
            return {};
        });
        // The real prompt, as the table holds it in a host.
        overrideProcedure(ss, "GETTOTALHOURS@F", [](Session& x, const std::vector<ExportValue>&) -> ExportValue {
            GetTotalHours(x);
            return {};
        });
        overrideProcedure(ss, "BROWSEPREMP@F", [this](Session& x, const std::vector<ExportValue>&) -> ExportValue {
            ++pickerOpened;
            x.GLOBALRESPONSE = picked ? 1 : 2;
            if (picked)
                x.buffer<PREMP>().EmployeeID = *picked;
            return {};
        });
    }
    // A distribution line the clerk enters on the ledger account 1000 in the check's distribution form.
    void enterDistribution(QueuedDistribution q, ScriptUi* in = nullptr)
    {
        ScriptUi& u = in ? *in : ui;
        auto& line = u.on("UpdateHCheckDist")
                         .choose("?PRTD:DETAILTYPE", "G/L Account")
                         .type("?PRTD:GLAccount", "1000")
                         .type("?PRTD:REGHOURS", q.hours);
        if (q.nonTaxable)
            line.type("?PRTD:NONTAXABLE", "1");
        else if (Decimal(q.suta) != Decimal())
            line.press("?CHANGETAXBUTTON");
        line.type("?PRTD:AMOUNT", q.amount).press("?OK");
        if (!q.nonTaxable && Decimal(q.suta) != Decimal())
            u.on("UpdateHCheckDist2").type("?PRTD:SUTAWITHHELD", q.suta).press("?OK");
    }
    // A deduction line of "Union dues" the clerk enters in the check's deduction form.
    void enterDeduction(const char* amount, ScriptUi* in = nullptr)
    {
        (in ? *in : ui).on("UpdatePRHCkDet").choose("?PRD:DESCRIPTION", "Union dues").type("?PRHCD:AMOUNT", amount).press("?OK");
    }
    int run(int request, Session* in = nullptr, ScriptUi* u = nullptr)
    {
        Session& x = in ? *in : s;
        x.buffer<PRBATCH>() = batch;
        x.GLOBALREQUEST = request;
        UpdatePRHCheckHd(x);
        (u ? *u : ui).done();
        return x.GLOBALRESPONSE;
    }
    void load(ULong id, Session* in = nullptr)
    {
        Session& x = in ? *in : s;
        x.buffer<PRTIMHD>().TimesheetID = id;
        ASSERT_EQ(get(x, PRTH::KEYTIMESHEETID), err::None);
    }
    template <class R, class K>
    std::vector<R> rows(K key)
    {
        std::vector<R> out;
        for (auto& r : walk<R>(s, key))
            out.push_back(r);
        return out;
    }
    std::vector<PRTIMHD> headers() { return rows<PRTIMHD>(PRTH::KEYTIMESHEETID); }
    std::vector<PRTIMDET> lines() { return rows<PRTIMDET>(PRTD::KEYDETAILID); }
    std::vector<PRHCKDET> checkDeductions() { return rows<PRHCKDET>(PRHCD::KEYRECORDID); }
    // A saved check of employee 7 with one distribution line of `amount` and that net pay.
    ULong storedCheck(const char* amount, const char* checkNo = "1234")
    {
        const PRTIMHD h = c.add(PRTIMHD{.EmployeeID = 7, .BatchID = "1", .ENDDATE = Date::fromYmd(2025, 1, 11),
                                        .CheckNo = checkNo, .CHECKDATE = Date::fromYmd(2025, 1, 13),
                                        .NETPAY = Decimal(amount), .TYPE = "H", .FICAMATCH = 1});
        c.add(PRTIMDET{.TIMESHEETID = Long(h.TimesheetID), .EMPLOYEEID = 7, .BatchID = 1, .RecordType = 2,
                       .DETAILTYPE = "G/L Account", .AMOUNT = Decimal(amount), .GLAccount = "1000"});
        return h.TimesheetID;
    }

    std::shared_ptr<FixedClock> clock = std::make_shared<FixedClock>(Date::fromYmd(2025, 1, 13), Time::fromHms(10, 30));
    TestCompany c;
    Session& s = c.session();
    ScriptUi ui;
    PRBATCH batch;
    std::optional<UShort> picked;
    int pickerOpened = 0;
};

} // namespace tespr
