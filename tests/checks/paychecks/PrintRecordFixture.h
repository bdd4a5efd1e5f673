// A small company whose week is posted by the real posting service, ready for the print-record builder:
// the published tax tables, an open January, the payroll bank account with its bank lines, a union
// carpenter paid by the hour with a 401(k) (matched) and a section 125 plan, and a salaried office manager
// paid by direct deposit. Clerk "JQ"; checks from number 1001, dated 16 January 2026.
#pragma once

#include <algorithm>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "checks/paychecks/Paychecks.h"
#include "core/library/Library.h"
#include "platform/session/testing/TestCompany.h"
#include "platform/runtime/IniFile.h"
#include "platform/runtime/Strings.h"
#include "platform/window/ScriptUi.h"
#include "suite/posting/Posting.h"
#include "suite/tesdata/GLBANK.h"
#include "suite/tesdata/GLFISCAL.h"
#include "suite/tesdata/PRBATCH.h"
#include "suite/tesdata/PRCHIST.h"
#include "suite/tesdata/PRCPRINT.h"
#include "suite/tesdata/PRDED.h"
#include "suite/tesdata/PREMP.h"
#include "suite/tesdata/PREMPD.h"
#include "suite/tesdata/PREMPS.h"
#include "suite/tesdata/PRTDED.h"
#include "suite/tesdata/PRTIMDET.h"
#include "suite/tesdata/PRTIMHD.h"
#include "suite/tesdata/PRTRANS.h"
#include "suite/tesdata/PayrollGlobals.h"
#include "suite/tesmisc/Tesmisc.h"
#include "tests/suite/posting/PayFixture.h"

namespace tespr::testing {

struct PrintRecordCompany {
    TestCompany c;
    Session& s = c.session();
    ScriptUi ui;
    const Date weekEnd = Date::fromYmd(2026, 1, 10);
    const Date checkDate = Date::fromYmd(2026, 1, 16);
    std::uint16_t unionTable = 0;   // the fringe table of the carpenter's lines

    PrintRecordCompany()
    {
        c.clock().set(Date::fromYmd(2026, 1, 12));
        s.setUi(ui);
        s.USERID = "JQ";
        s.currentFolder = c.folder();
        suiteSettings(s).INIPATH = c.folder().string();
        seedPublishedTables(c);
        company([](SYSTEMS& sys) {
            sys.COMPANYNAME = "Granite Ridge Builders";
            sys.CurrentFP = 1;
            sys.CurrentFPLabel = "JAN26";
            sys.WagesPayable = "2100";
            sys.MissingAccounts = "9999";
            sys.PRChecking = "1000";
            sys.SSONCHECK = 1;
            sys.VacationTitle = "Vacation";
            sys.SickTitle = "Sick";
        });
        GLFISCAL f{};
        f.FiscalPeriod = 1;
        f.Label = "JAN26";
        f.Status = "O";
        c.add(f);
        GLBANK bank{};
        bank.Account = "1000";
        bank.BankName = "First Mountain Bank";
        bank.BankAddress1 = "1 Summit Plaza";
        bank.BankCity = "Denver";
        bank.BankState = "CO";
        bank.BankZip = "80202";
        bank.RoutingNumber = "121000358";
        bank.BankAccountNumber = "55501234";
        c.add(bank);

        PREMP carpenter{};
        carpenter.EmployeeID = 1;
        carpenter.FirstName = "Ada";
        carpenter.LastName = "Carpenter";
        carpenter.FullName = "Ada Carpenter";
        carpenter.SSN = 123456789;
        carpenter.Address1 = "12 Quarry Road";
        carpenter.City = "Fresno";
        carpenter.State = "CA";
        carpenter.Zip = "93701";
        carpenter.Status = 1;
        carpenter.TaxTable = 1;
        carpenter.W4Year = 2024;
        carpenter.StateExempt = 1;
        carpenter.TaxState = "CA";
        carpenter.FICA = 1;
        carpenter.PayPeriods = 52;
        carpenter.DefaultAccount = "5000";
        c.add(carpenter);
        PREMPS carpenterState{};
        carpenterState.EmployeeID = 1;
        carpenterState.StateID = "CA";
        c.add(carpenterState);
        PREMP manager{};
        manager.EmployeeID = 2;
        manager.FirstName = "Ben";
        manager.LastName = "Office";
        manager.FullName = "Ben Office";
        manager.Status = 1;
        manager.TaxTable = 2;
        manager.MaritalStatus = 1;
        manager.W4Year = 2024;
        manager.FICA = 1;
        manager.PayPeriods = 26;
        manager.DefaultAccount = "5100";
        manager.DirectDeposit = 1;
        manager.DirectDepositFullAmt = 1;
        c.add(manager);

        testing::seedWeekDeductions(c, 1);

        auto& m = checkModule(s);
        m.FIRSTCHECK = Decimal(1001);
        m.CHECKDATE = checkDate;
        m.PAYPERIODEND = weekEnd;
        m.POSTINGYEAR = Decimal(2026);
        m.CHECKPASS = "All";
        m.CHECKFORMAT = "9039";
        postingGlobals(s).ACCOUNTFIELD = "1000";
    }

    template <class F>
    void company(F change)
    {
        Alias<SYSTEMS> sys(s);
        set(sys.fileBuffer(), -1);
        next(sys);
        change(static_cast<SYSTEMS&>(sys));
        put(sys);
    }

    // A batch of the carpenter's week (40 regular at 30.00, 5 overtime at 45.00) and, when asked, the
    // manager's salary, posted gross to net by the posting service.
    // With `perDiem`, the carpenter's week also pays that much of non-taxable other pay.
    void postWeek(unsigned batch, Date end, bool withManager = true, const char* regHours = "40", double regRate = 30,
                  const char* perDiem = nullptr)
    {
        PRBATCH b{};
        b.BatchID = static_cast<std::uint16_t>(batch);
        c.add(b);
        PRTIMHD h{};
        h.EmployeeID = 1;
        h.BatchID = std::to_string(batch);
        h.ENDDATE = end;
        h.TYPE = "T";
        const auto sheet = c.add(h).TimesheetID;
        PRTIMDET l{};
        l.TIMESHEETID = static_cast<Long>(sheet);
        l.EMPLOYEEID = 1;
        l.RecordType = 1;
        l.DETAILTYPE = "Job";
        l.JobID = "J-100";
        l.REGHOURS = d(regHours);
        l.REGRATE = regRate;
        l.OVTHOURS = d("5");
        l.OVTRATE = 45;
        l.State = "CA";
        l.FRTable = unionTable;
        l.Date_ = end;
        c.add(l);
        if (perDiem) {
            PRTIMDET other{};
            other.TIMESHEETID = static_cast<Long>(sheet);
            other.EMPLOYEEID = 1;
            other.RecordType = 4;
            other.DETAILTYPE = "G/L Account";
            other.GLAccount = "5100";
            other.AMOUNT = d(perDiem);
            other.State = "CA";
            other.Date_ = end;
            c.add(other);
        }
        if (withManager) {
            PRTIMHD m{};
            m.EmployeeID = 2;
            m.BatchID = std::to_string(batch);
            m.ENDDATE = end;
            m.TYPE = "T";
            const auto salarySheet = c.add(m).TimesheetID;
            PRTIMDET salary{};
            salary.TIMESHEETID = static_cast<Long>(salarySheet);
            salary.EMPLOYEEID = 2;
            salary.RecordType = 6;
            salary.DETAILTYPE = "G/L Account";
            salary.GLAccount = "5100";
            salary.AMOUNT = d("3000");
            salary.Date_ = end;
            c.add(salary);
        }
        postingGlobals(s).TAGQUE = {batch};
        payrollGlobals(s).POSTTYPE = 1;
        POSTINGCONTROL(s);
        ASSERT_EQ(payrollGlobals(s).POSTTYPE, 99) << "the week was not posted";
    }

    // The pay list of every employee with unpaid transactions, as the paycheck window fills it.
    void payEveryone()
    {
        auto& pay = checkModule(s).pay;
        pay.clear();
        std::vector<unsigned> seen;
        for (const auto& t : rows<PRTRANS>()) {
            if ((t.Paid != 0 && t.Paid != 2) ||
                std::find(seen.begin(), seen.end(), t.EmployeeID) != seen.end())
                continue;
            seen.push_back(t.EmployeeID);
            Alias<PREMP> e(s);
            e.EmployeeID = t.EmployeeID;
            get(e, PRE::KEYEMPLOYEEID);
            PaycheckRow row;
            row.EMPID = t.EmployeeID;
            row.SORTNAME = clip(e.LastName.view()) + " " + clip(e.FirstName.view());
            row.DD = e.DirectDeposit == 1 && e.DirectDepositFullAmt == 1;
            pay.push_back(row);
        }
    }

    void build(int mode = 0)
    {
        s.DECIMALVARIABLE = Decimal(mode);
        CREATEPRCPRINT(s);
    }

    // The marks a run's check posting leaves: the stamped transactions become paid.
    void postChecks()
    {
        auto& g = postingGlobals(s);
        g.SELECTEDFISCALPERIOD = 1;
        g.OFFSETDATE = checkDate;
        g.GLOBALDATE = checkDate;
        s.DECIMALVARIABLE = Decimal(0);
        payrollGlobals(s).POSTTYPE = 7;
        POSTINGCONTROL(s);
        ASSERT_EQ(payrollGlobals(s).POSTTYPE, 99) << "the checks were not posted";
    }

    template <class R>
    std::vector<R> rows()
    {
        std::vector<R> out;
        Alias<R> a(s);
        set(a.fileBuffer(), -1);
        while (next(a) == err::None)
            out.push_back(a);
        return out;
    }
    std::vector<PRCPRINT> records() { return rows<PRCPRINT>(); }

    PRTRANS transactionOf(unsigned employee)
    {
        for (auto& t : rows<PRTRANS>())
            if (t.EmployeeID == employee)
                return t;
        ADD_FAILURE() << "no transaction of employee " << employee;
        return {};
    }

    void setting(const char* key, const char* value)
    {
        IniFile(c.folder() / "ZWSetup.ini").write("Norvane Tessaro", key, value);
    }
};

struct PrintRecordFixture : PrintRecordCompany, ::testing::Test {};

} // namespace tespr::testing
