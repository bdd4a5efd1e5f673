// What the handwritten check tests share: a company whose payroll checking account is 1000, a user "JQ"
// who prints checks, batch 1 "Week 1" in the PRBATCH buffer, employee 7 Ann M. Lee, deduction 99 "Union dues",
// a fixed day, and the host's whole procedure table: the form's line windows, the employee picker, the
// paper prompts and the paycheck printing are the real ones, printing to a printer that keeps the jobs.
#pragma once

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "checks/paychecks/Paychecks.h"
#include "core/library/Library.h"
#include "platform/session/testing/TestCompany.h"
#include "platform/report/Frame.h"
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
        static const bool registered = (registerExports(), true);
        (void)registered;
        s.setClock(clock);
        s.setUi(ui);
        s.USERID = "JQ";
        c.add(SYSTEMS{.COMPANYNAME = "Demo", .PRChecking = "1000", .PRCheckFormat = "9085"});
        c.add(USERFILE{.USERID = "JQ", .PrintChecks = 1});
        c.add(GLMASTER{.Account = "1000", .Description = "Payroll Checking"});
        batch = c.add(PRBATCH{.BatchID = 1, .Description = "Week 1"});
        c.add(PRDED{.DEDNUMBER = 99, .DESCRIPTION = "Union dues"});
        hire(7, "Lee", "Ann Lee", "Ann", "M");
        printTo(s, ui);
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
    // The printer of the clerks' jobs: each job notes how many paper prompts its clerk had seen before it.
    struct Printer : report::RecordingPrinter {
        ScriptUi* ui = nullptr;
        std::vector<std::size_t> promptsBefore;
        bool print(const std::vector<std::string>& pageFiles, const report::PrintJob& job) override
        {
            promptsBefore.push_back(paperPrompts(*ui).size());
            return RecordingPrinter::print(pageFiles, job);
        }
    };
    std::shared_ptr<Printer> printer = std::make_shared<Printer>();
    void printTo(Session& x, ScriptUi& u)
    {
        printer->ui = &u;
        setPrinter(x, printer);
    }
    // The paper prompts a clerk saw, by the paper each asked for: "C" check stock, "P" plain paper.
    static std::vector<std::string> paperPrompts(const ScriptUi& u)
    {
        std::vector<std::string> out;
        for (const auto& w : u.windows)
            if (w.procedure == "SwapPaperWindow")
                out.push_back(w.caption.find("Check Stock") != std::string::npos ? "C" : "P");
        return out;
    }
    // The paper prompts and the print jobs in the order the clerk met them: "SwapPaperWindowC",
    // "SwapPaperWindowP" and "job".
    std::vector<std::string> printSteps() const
    {
        const auto prompts = paperPrompts(ui);
        std::vector<std::string> out;
        std::size_t job = 0;
        for (std::size_t i = 0; i <= prompts.size(); ++i) {
            for (; job < printer->promptsBefore.size() && printer->promptsBefore[job] == i; ++job)
                out.push_back("job");
            if (i < prompts.size())
                out.push_back("SwapPaperWindow" + prompts[i]);
        }
        return out;
    }
    // The texts of a job's pages, in the order placed.
    std::vector<std::string> jobTexts(std::size_t job) const
    {
        std::vector<std::string> out;
        for (const auto& page : printer->jobs.at(job).pages)
            for (const auto* item : page.texts())
                out.push_back(clip(item->text));
        return out;
    }
    bool jobShows(std::size_t job, const std::string& text) const
    {
        const auto texts = jobTexts(job);
        return std::find(texts.begin(), texts.end(), text) != texts.end();
    }
    // The clerk's answer to the employee picker: close it without a choice.
    int pickerOpened() const
    {
        return int(std::count_if(ui.windows.begin(), ui.windows.end(),
                                 [](const auto& w) { return w.procedure == "BrowsePREmp"; }));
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
};

} // namespace tespr
