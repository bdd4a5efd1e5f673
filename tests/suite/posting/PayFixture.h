// A company whose tax setup holds the published figures, stored as the tax table windows store them: the
// company record's federal values, the three federal tables with both schedules, and California.
#pragma once

#include <initializer_list>
#include <utility>

#include "platform/session/testing/TestCompany.h"
#include "suite/tesdata/PRSTATE.h"
#include "suite/tesdata/PRTAXITM.h"
#include "suite/tesdata/PRTAXTBL.h"
#include "suite/tesdata/SYSTEMS.h"

namespace tespr::testing {

inline Decimal d(const char* text) { return Decimal(std::string_view(text)); }

inline void addTable(TestCompany& c, unsigned id, const char* state, const char* name,
                     std::initializer_list<std::pair<long, const char*>> standard,
                     std::initializer_list<std::pair<long, const char*>> alternate = {})
{
    PRTAXTBL t{};
    t.TABLEID = static_cast<std::uint16_t>(id);
    t.StateID = state;
    t.TableName = name;
    c.add(t);
    auto rows = [&](auto& list, int schedule) {
        for (auto& [minimum, percent] : list) {
            PRTAXITM i{};
            i.TableID = static_cast<std::uint16_t>(id);
            i.Minimum = Decimal(minimum);
            i.RATE = std::stod(percent);
            i.SecondaryTable = static_cast<std::uint8_t>(schedule);
            c.add(i);
        }
    };
    rows(standard, 0);
    rows(alternate, 1);
}

// Table ids: 1 Single, 2 Married, 3 Head of Household (federal), 10 California single.
inline void seedPublishedTables(TestCompany& c)
{
    // Company record: Social Security 6.2 % each side to the 2026 wage base of 184,500.00 (SSA, "2026
    // Social Security Changes"); Medicare 1.45 % each side, no base, plus the employee's 0.9 % above
    // 200,000.00 (IRC 3101(b)(2)); FUTA 0.6 % net rate on the first 7,000.00 (IRC 3306(b)(1), full 5.4 %
    // credit); the step 1(g) adjustments 12,900.00 married and 8,600.00 otherwise (Publication 15-T 2026,
    // Worksheet 1A); 4,300.00 per allowance for forms from before 2020 (Worksheet 1A, line 1k).
    SYSTEMS sys{};
    sys.SSRATE = d("6.2");
    sys.SSRATE2 = d("6.2");
    sys.SSLIMIT = d("184500");
    sys.MCRATE = d("1.45");
    sys.MCADDITIONALRATE = d("0.9");
    sys.MCADDITIONALTHRESHOLD = 200000;
    sys.FEDUNEMPRATE = d("0.6");
    sys.FEDUNEMPLIMIT = d("7000");
    sys.SINGLESTDDEDUCTION = d("8600");
    sys.MARRIEDSTDDEDUCTION = d("12900");
    sys.EXEMPTIONAMT = d("4300");
    c.add(sys);

    // Publication 15-T (2026), Percentage Method Tables for Automated Payroll Systems, annual: the
    // "STANDARD Withholding Rate Schedules" (standard) and the "Form W-4, Step 2, Checkbox" schedules
    // (alternate); column A is the minimum, column D the percent (column C follows from them).
    addTable(c, 1, "US", "Single",
             {{0, "0"}, {7500, "10"}, {19900, "12"}, {57900, "22"}, {113200, "24"}, {209275, "32"},
              {263725, "35"}, {648100, "37"}},
             {{0, "0"}, {8050, "10"}, {14250, "12"}, {33250, "22"}, {60900, "24"}, {108938, "32"},
              {136163, "35"}, {328350, "37"}});
    addTable(c, 2, "US", "Married",
             {{0, "0"}, {19300, "10"}, {44100, "12"}, {120100, "22"}, {230700, "24"}, {422850, "32"},
              {531750, "35"}, {788000, "37"}},
             {{0, "0"}, {16100, "10"}, {28500, "12"}, {66500, "22"}, {121800, "24"}, {217875, "32"},
              {272325, "35"}, {400450, "37"}});
    addTable(c, 3, "US", "Head of Household",
             {{0, "0"}, {15550, "10"}, {33250, "12"}, {83000, "22"}, {121250, "24"}, {217300, "32"},
              {271750, "35"}, {656150, "37"}},
             {{0, "0"}, {12075, "10"}, {20925, "12"}, {45800, "22"}, {64925, "24"}, {112950, "32"},
              {140175, "35"}, {332375, "37"}});

    // California, Employer's Guide DE 44, Method B (exact calculation): standard deduction 5,706.00 for a
    // single filer, the exemption allowance credit 158.40 per allowance taken from the tax, the single
    // rate brackets; SDI 1.3 % with no wage base (EDD, 2026 rates); UI 3.4 % new-employer rate on 7,000.00.
    PRSTATE ca{};
    ca.StateID = "CA";
    ca.StateName = "California";
    ca.Tax = 1;
    ca.TaxBase = "G";
    ca.Cumulative = 1;
    ca.StandardDed = "A";
    ca.Exemptions = "T";
    ca.SDIRate = d("1.3");
    ca.UnempEmployerRate = 3.4;
    ca.UnempWageLimit = d("7000");
    c.add(ca);
    addTable(c, 10, "CA", "Single",
             {{0, "1.1"}, {11079, "2.2"}, {26264, "4.4"}, {41452, "6.6"}, {57542, "8.8"}, {72724, "10.23"},
              {371479, "11.33"}, {445771, "12.43"}, {742953, "13.53"}, {1000000, "14.63"}});
    Alias<PRTAXTBL> t(c.session());
    t.TABLEID = 10;
    get(t, PRTT::KEYTABLEID);
    t.STDEDAMT = d("5706");
    t.EXEMPTION1 = t.EXEMPTION2 = t.EXEMPTION3 = d("158.40");
    put(t);
}

} // namespace tespr::testing

#include "platform/data/File.h"
#include "suite/tesdata/GLFISCAL.h"
#include "suite/posting/Posting.h"
#include "suite/tesdata/PRBATCH.h"
#include "suite/tesdata/PRDED.h"
#include "suite/tesdata/PREMP.h"
#include "suite/tesdata/PREMPD.h"
#include "suite/tesdata/PRTIMDET.h"
#include "suite/tesdata/PRTIMHD.h"
#include "suite/tesdata/PayrollGlobals.h"

namespace tespr::testing {

// The week's two deductions of employee `employee`: a 401(k) of 5 % of gross, exempt from income taxes,
// matched 50 % by the employer, and a 25.00 section 125 medical plan.
inline void seedWeekDeductions(TestCompany& c, std::uint16_t employee)
{
    PRDED k401{};
    k401.DEDNUMBER = 1;
    k401.DESCRIPTION = "401(k)";
    k401.ABBREVIATION = "401K";
    k401.GLACCOUNT = "2300";
    k401.TYPE = "Percent of Gross";
    k401.EXEMPTFEDTAX = k401.EXEMPTSTATETAX = 1;
    k401.EMPLOYERMATCH = 1;
    k401.MATCHPERCENT = d("50");
    k401.MATCHGLACCOUNT = "2310";
    c.add(k401);
    PRDED s125{};
    s125.DEDNUMBER = 2;
    s125.DESCRIPTION = "Medical (125)";
    s125.ABBREVIATION = "MED";
    s125.GLACCOUNT = "2320";
    s125.TYPE = "Flat Amount";
    s125.SECTION125 = 1;
    c.add(s125);
    for (auto [number, rate] : {std::pair{1, 5.0}, {2, 25.0}}) {
        PREMPD ed{};
        ed.EmployeeID = employee;
        ed.DedNumber = static_cast<std::uint16_t>(number);
        ed.PRIORITY = static_cast<std::uint32_t>(number);
        ed.RATE = rate;
        c.add(ed);
    }
}

// The posting set-up every posting test starts from: the published tables, January 2026 open as the current
// period 1 ("JAN26", and February as 2 when `periods` is 2), wages payable 2100 and the "Missing Accounts"
// account 9999; `more` sets the company's further fields.
template <class More>
void openJanuary(TestCompany& c, More more, int periods = 1)
{
    seedPublishedTables(c);
    Session& s = c.session();
    Alias<SYSTEMS> sys(s);
    set(sys.fileBuffer(), -1);
    next(sys);
    sys.CurrentFP = 1;
    sys.CurrentFPLabel = "JAN26";
    sys.WagesPayable = "2100";
    sys.MissingAccounts = "9999";
    more(static_cast<SYSTEMS&>(sys));
    put(sys);
    for (int p = 1; p <= periods; ++p) {
        GLFISCAL f{};
        f.FiscalPeriod = static_cast<std::uint16_t>(p);
        f.Label = p == 1 ? "JAN26" : "FEB26";
        f.Status = "O";
        c.add(f);
    }
}
inline void openJanuary(TestCompany& c) { openJanuary(c, [](SYSTEMS&) {}); }

// A company of `employees` hourly workers in California (single, weekly), each with a timesheet of `lines`
// eight-hour days at 25.00 in batch 1 and a 5 % 401(k): the published tables, an open January, accounts.
inline void seedWeek(TestCompany& c, int employees, int lines)
{
    Session& s = c.session();
    Batch writes(*s.database());
    openJanuary(c);
    PRDED k401{};
    k401.DEDNUMBER = 1;
    k401.TYPE = "Percent of Gross";
    k401.EXEMPTFEDTAX = k401.EXEMPTSTATETAX = 1;
    c.add(k401);
    PRBATCH b{};
    b.BatchID = 1;
    c.add(b);
    const Date end = Date::fromYmd(2026, 1, 10);
    for (int i = 1; i <= employees; ++i) {
        PREMP e{};
        e.EmployeeID = static_cast<std::uint16_t>(i);
        e.Status = 1;
        e.TaxTable = 1;
        e.W4Year = 2024;
        e.TaxState = "CA";
        e.FICA = 1;
        e.PayPeriods = 52;
        e.DefaultAccount = "5000";
        c.add(e);
        PREMPD ed{};
        ed.EmployeeID = e.EmployeeID;
        ed.DedNumber = 1;
        ed.PRIORITY = 1;
        ed.RATE = 5;
        c.add(ed);
        PRTIMHD h{};
        h.EmployeeID = e.EmployeeID;
        h.BatchID = "1";
        h.ENDDATE = end;
        h.TimesheetID = static_cast<std::uint32_t>(i);
        h.TYPE = "T";
        c.add(h);
        for (int l = 0; l < lines; ++l) {
            PRTIMDET d{};
            d.TIMESHEETID = i;
            d.EMPLOYEEID = e.EmployeeID;
            d.RecordType = 1;
            d.DETAILTYPE = "Job";
            d.JobID = "J-100";
            d.REGHOURS = Decimal(8);
            d.REGRATE = 25;
            d.State = "CA";
            d.Date_ = Date(end.dayNumber() - l);
            c.add(d);
        }
    }
}

// A weekly worker taxed federally only, paid on account "5000".
inline void addWeeklyWorker(TestCompany& c, std::uint16_t id)
{
    PREMP e{};
    e.EmployeeID = id;
    e.FullName = "Worker " + std::to_string(id);
    e.Status = 1;
    e.TaxTable = 1;
    e.W4Year = 2020;
    e.FICA = 1;
    e.PayPeriods = 52;
    e.DefaultAccount = "5000";
    c.add(e);
}

// Timesheet `id` of employee 1 in `batch`, ending `end`: one line of `hours` at `rate` on account "5000",
// which is handed back for lines of other kinds to copy.
inline PRTIMDET addOneLineSheet(TestCompany& c, unsigned batch, unsigned id, Date end, const char* hours, double rate)
{
    PRTIMHD h{};
    h.EmployeeID = 1;
    h.BatchID = std::to_string(batch);
    h.ENDDATE = end;
    h.TimesheetID = id;
    h.TYPE = "T";
    c.add(h);
    PRTIMDET l{};
    l.TIMESHEETID = static_cast<Long>(id);
    l.EMPLOYEEID = 1;
    l.RecordType = 1;
    l.DETAILTYPE = "G/L Account";
    l.GLAccount = "5000";
    l.REGHOURS = d(hours);
    l.REGRATE = rate;
    l.Date_ = end;
    c.add(l);
    return l;
}

// Deduction `number` of `type` at `rate`, taken from employee 1; a section 125 plan is marked exempt from
// FUTA unless `futa` says not.
inline void addEmployeeDeduction(TestCompany& c, unsigned number, const char* type, double rate, bool section125,
                                 bool futa = true)
{
    PRDED k{};
    k.DEDNUMBER = static_cast<std::uint16_t>(number);
    k.DESCRIPTION = section125 ? "Medical (125)" : "Dues";
    k.GLACCOUNT = "2320";
    k.TYPE = type;
    k.SECTION125 = section125;
    k.EXEMPTFEDUNEMP = section125 && futa;
    c.add(k);
    PREMPD ed{};
    ed.EmployeeID = 1;
    ed.DedNumber = static_cast<std::uint16_t>(number);
    ed.PRIORITY = number;
    ed.RATE = rate;
    c.add(ed);
}

// The check run's posting (type 7) of the checks `run` stamped, paid from account "1000" in `period` (the
// posting and check dates as the caller set them); the posting's answer, 99 when kept.
inline int postStampedChecks(Session& s, Transaction& run, std::uint16_t period = 1)
{
    auto& g = postingGlobals(s);
    g.checkRun = &run;
    g.SELECTEDFISCALPERIOD = period;
    g.ACCOUNTFIELD = "1000";
    s.DECIMALVARIABLE = 0;
    payrollGlobals(s).POSTTYPE = 7;
    POSTINGCONTROL(s);
    g.checkRun = nullptr;
    return payrollGlobals(s).POSTTYPE;
}

} // namespace tespr::testing
