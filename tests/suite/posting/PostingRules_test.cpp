// The posting's pay rules, each posted through POSTINGCONTROL and compared to figures worked by hand: a loan
// whose balance is repaid, regular hours above the company's weekly limit, a handwritten check, a pay that
// nets below nothing, a 2020 form's exempt worker, and the employer's state disability near its wage base.
//
// Every employee here is single and weekly on the published 2026 schedule (adjustment 8,600.00) with no
// state tax: federal = (annual - 8,600 over 7,500 at 10 %, over 19,900 at 12 %) / 52; Social Security
// 6.2 %, Medicare 1.45 %.
#include <map>

#include <gtest/gtest.h>

#include "platform/session/Session.h"
#include "platform/window/ScriptUi.h"
#include "suite/posting/Posting.h"
#include "suite/tesdata/GLBAL.h"
#include "suite/tesdata/GLFISCAL.h"
#include "suite/tesdata/GLTRANS.h"
#include "suite/tesdata/PRBATCH.h"
#include "suite/tesdata/PRCPRINT.h"
#include "suite/tesdata/PRDED.h"
#include "suite/tesdata/PRDETAIL.h"
#include "suite/tesdata/PREMP.h"
#include "suite/tesdata/PREMPD.h"
#include "suite/tesdata/PRHCKDET.h"
#include "suite/tesdata/PRPRIORS.h"
#include "suite/tesdata/PRSTATE.h"
#include "suite/tesdata/PRTDED.h"
#include "suite/tesdata/PRTIMDET.h"
#include "suite/tesdata/PRTIMHD.h"
#include "suite/tesdata/PRTRANS.h"
#include "suite/tesdata/PayrollGlobals.h"
#include "tests/suite/posting/PayFixture.h"

namespace tespr {
namespace {

using testing::d;

const Date weekEnd = Date::fromYmd(2026, 1, 10);

struct PostingRules : ::testing::Test {
    PostingRules()
    {
        s.setUi(ui);
        // The week is posted two days after it ends, in its own year.
        c.clock().set(Date::fromYmd(2026, 1, 12), Time::fromHms(9, 0, 0));
        testing::openJanuary(c, [](SYSTEMS& sys) { sys.PRChecking = "1000"; });
        for (unsigned b : {1u, 2u}) {
            PRBATCH batch{};
            batch.BatchID = static_cast<std::uint16_t>(b);
            c.add(batch);
        }
    }

    void addEmployee(unsigned id, const char* name, int w4Year = 2020, int allowances = 0)
    {
        PREMP e{};
        e.EmployeeID = static_cast<std::uint16_t>(id);
        e.FullName = name;
        e.Status = 1;
        e.TaxTable = 1;
        e.W4Year = w4Year;
        e.FedExempt = allowances;
        e.FICA = 1;
        e.PayPeriods = 52;
        e.DefaultAccount = "5000";
        c.add(e);
    }
    void addSheet(unsigned batch, unsigned employee, unsigned id, char type = 'T')
    {
        PRTIMHD h{};
        h.EmployeeID = static_cast<std::uint16_t>(employee);
        h.BatchID = std::to_string(batch);
        h.ENDDATE = weekEnd;
        h.TimesheetID = id;
        h.TYPE = std::string(1, type);
        c.add(h);
    }
    PRTIMDET line(unsigned sheet, unsigned employee, const char* reg, double rate, Date day = weekEnd)
    {
        PRTIMDET l{};
        l.TIMESHEETID = static_cast<Long>(sheet);
        l.EMPLOYEEID = static_cast<std::uint16_t>(employee);
        l.RecordType = 1;
        l.DETAILTYPE = "G/L Account";
        l.GLAccount = "5000";
        l.REGHOURS = d(reg);
        l.REGRATE = rate;
        l.Date_ = day;
        return l;
    }
    void addDeduction(unsigned number, const char* name, bool balance = false, bool accrual = false)
    {
        PRDED k{};
        k.DEDNUMBER = static_cast<std::uint16_t>(number);
        k.DESCRIPTION = name;
        k.GLACCOUNT = "2300";
        k.MATCHGLACCOUNT = "2310";
        k.TYPE = "Flat Amount";
        k.LIMITBASE = "Deduction";
        k.REDUCELIMIT = balance;
        k.ACCRUAL = accrual;
        c.add(k);
    }
    void addStanding(unsigned employee, unsigned number, double rate, const char* balance)
    {
        PREMPD ed{};
        ed.EmployeeID = static_cast<std::uint16_t>(employee);
        ed.DedNumber = static_cast<std::uint16_t>(number);
        ed.PRIORITY = employee * 100 + number;
        ed.RATE = rate;
        ed.LIMIT = d(balance);
        c.add(ed);
    }

    int post(std::vector<std::uint32_t> batches)
    {
        postingGlobals(s).TAGQUE = std::move(batches);
        payrollGlobals(s).POSTTYPE = 1;
        POSTINGCONTROL(s);
        return payrollGlobals(s).POSTTYPE;
    }
    std::vector<PRTRANS> transactionsOf(unsigned employee)
    {
        std::vector<PRTRANS> out;
        Alias<PRTRANS> t(s);
        set(t.fileBuffer(), PRTR::KEYTRANSID.index);
        while (next(t) == err::None)
            if (t.EmployeeID == employee)
                out.push_back(t);
        return out;
    }
    Decimal deducted(long trans, unsigned number, bool match = false)
    {
        Alias<PRTDED> r(s);
        r.TransID = static_cast<Long>(trans);
        r.DedNumber = static_cast<std::uint16_t>(number);
        if (get(r, PRTRD::KEYTRANSDED) != err::None)
            return Decimal();
        return match ? r.MatchAmount.value() : r.AMOUNT.value();
    }
    Decimal balanceOf(const char* account)
    {
        Alias<GLBAL> b(s);
        b.Account = account;
        b.FiscalPeriod = 1;
        return get(b, GLB::KEYACCOUNTFP) == err::None ? b.Balance.value() : Decimal();
    }
    Decimal ledgerSum()
    {
        Decimal sum;
        Alias<GLTRANS> g(s);
        set(g.fileBuffer(), -1);
        while (next(g) == err::None)
            sum += g.Amount;
        return sum;
    }

    // The check run's share for every unpaid transaction (stamped with a number and a date), then the
    // posting of the printed checks, which pays them into the year figures.
    int payAll(Date checkDate)
    {
        Transaction run(*s.database());
        if (run.begin(checkRunFiles()) != err::None)
            return -1;
        int check = 3001;
        for (unsigned employee = 1; employee < 10; ++employee)
            for (const PRTRANS& u : transactionsOf(employee)) {
                if (u.Paid != 0 || u.Voided != 0)
                    continue;
                Alias<PRTRANS> t(s);
                t.TransID = u.TransID;
                get(t, PRTR::KEYTRANSID);
                t.Paid = 2;
                t.CheckNo = std::to_string(check++);
                t.CheckDate = checkDate;
                put(t);
            }
        return testing::postStampedChecks(s, run);
    }

    TestCompany c;
    Session& s = c.session();
    ScriptUi ui;
};

TEST_F(PostingRules, ALoanWhoseBalanceIsRepaidDeductsNothingAndOneNearlyRepaidDeductsWhatIsLeft)
{
    addEmployee(1, "Lee Borrower");
    addDeduction(7, "Truck loan", true);
    addDeduction(8, "Tool loan", true);
    addStanding(1, 7, 50, "0");        // repaid
    addStanding(1, 8, 50, "30");       // 30.00 left
    addSheet(1, 1, 11);
    c.add(line(11, 1, "40", 25));
    ASSERT_EQ(post({1}), 99);

    const auto t = transactionsOf(1);
    ASSERT_EQ(t.size(), 1u);
    // 1,000.00 x 52 = 52,000 - 8,600 = 43,400: 1,240 + 12 % x 23,500 = 4,060 / 52 = 78.08
    EXPECT_EQ(t[0].GrossPay, d("1000.00"));
    EXPECT_EQ(t[0].Federal, d("78.08"));
    EXPECT_EQ(t[0].SSWithheld, d("62.00"));
    EXPECT_EQ(t[0].MCWithheld, d("14.50"));
    // 1,000.00 - 78.08 - 62.00 - 14.50 - 30.00 (the tool loan's last 30.00) = 815.42
    EXPECT_EQ(deducted(t[0].TransID, 7), Decimal());
    EXPECT_EQ(deducted(t[0].TransID, 8), d("30.00"));
    EXPECT_EQ(t[0].NetPay, d("815.42"));
    Alias<PREMPD> ed(s);
    ed.EmployeeID = 1;
    ed.DedNumber = 8;
    ASSERT_EQ(get(ed, PRED::KEYEMPLOYEEDED), err::None);
    EXPECT_EQ(ed.LIMIT, Decimal());    // repaid now
    ed.DedNumber = 7;
    ASSERT_EQ(get(ed, PRED::KEYEMPLOYEEDED), err::None);
    EXPECT_EQ(ed.LIMIT, Decimal());
    EXPECT_EQ(ledgerSum(), Decimal());
    ui.done();
}

TEST_F(PostingRules, RegularHoursAboveTheWeeklyLimitArePostedAsOvertimeOverTheWholePosting)
{
    Alias<SYSTEMS> sys(s);
    set(sys.fileBuffer(), -1);
    next(sys);
    sys.REGULARHOURLIMIT = 40;
    put(sys);

    // 45 regular hours in one timesheet: the last day's 5 become overtime, at the line's own 30.00 or,
    // where the line has none, at time and a half.
    addEmployee(1, "Ann Long");
    addSheet(1, 1, 11);
    PRTIMDET thursday = line(11, 1, "24", 20, weekEnd - 1);
    thursday.OVTRATE = 30;
    c.add(thursday);
    c.add(line(11, 1, "21", 20, weekEnd));
    // 30 hours in batch 1 and 20 in batch 2 of one posting: the second timesheet's last 10 are overtime.
    addEmployee(2, "Bo Twice");
    addSheet(1, 2, 21);
    c.add(line(21, 2, "30", 20));
    addSheet(2, 2, 22);
    c.add(line(22, 2, "20", 20));
    ASSERT_EQ(post({1, 2}), 99);

    const auto a = transactionsOf(1);
    ASSERT_EQ(a.size(), 1u);
    EXPECT_EQ(a[0].RegHours, d("40"));
    EXPECT_EQ(a[0].OvtHours, d("5"));
    // 40 x 20.00 + 5 x 30.00 = 950.00; 49,400 - 8,600 = 40,800: 1,240 + 12 % x 20,900 = 3,748 / 52 = 72.08;
    // Social Security 58.90, Medicare 13.775 = 13.78; net 950.00 - 72.08 - 58.90 - 13.78 = 805.24
    EXPECT_EQ(a[0].RegEarnings, d("800.00"));
    EXPECT_EQ(a[0].OvtEarnings, d("150.00"));
    EXPECT_EQ(a[0].GrossPay, d("950.00"));
    EXPECT_EQ(a[0].Federal, d("72.08"));
    EXPECT_EQ(a[0].NetPay, d("805.24"));
    // The posted lines say which hours were converted: the last day's.
    Alias<PRDETAIL> l(s);
    set(l.fileBuffer(), -1);
    int lines = 0;
    while (next(l) == err::None)
        if (l.TransID == a[0].TransID) {
            ++lines;
            EXPECT_EQ(l.OvtHours, l.Date_ == weekEnd ? d("5") : Decimal()) << l.Date_.dayNumber();
            EXPECT_EQ(l.RegHours, l.Date_ == weekEnd ? d("16") : d("24"));
        }
    EXPECT_EQ(lines, 2);

    const auto b = transactionsOf(2);
    ASSERT_EQ(b.size(), 2u);
    EXPECT_EQ(b[0].RegHours, d("30"));
    EXPECT_EQ(b[0].OvtHours, Decimal());
    EXPECT_EQ(b[1].RegHours, d("10"));
    EXPECT_EQ(b[1].OvtHours, d("10"));
    EXPECT_EQ(b[1].GrossPay, d("500.00"));   // 10 x 20.00 + 10 x 30.00
    ui.done();
}

TEST_F(PostingRules, AHandwrittenCheckPostsTheAmountsItWasWrittenAndPaidWith)
{
    addEmployee(1, "Cy Handcheck");
    addDeduction(5, "Union dues");
    addDeduction(6, "Pension accrual", false, true);
    addStanding(1, 5, 40, "0");              // a standard deduction the check did not take
    addSheet(1, 1, 11, 'H');
    Alias<PRTIMHD> h(s);
    h.TimesheetID = 11;
    ASSERT_EQ(get(h, PRTH::KEYTIMESHEETID), err::None);
    h.CheckNo = "5001";
    h.CHECKDATE = weekEnd;
    h.FEDERAL = d("100.00");
    h.SOCSEC = d("62.00");
    h.MEDICARE = d("14.50");
    // Recalc: 1,000.00 - 100.00 - 62.00 - 14.50 - 25.00 dues - 8.50 state unemployment = 790.00
    h.NETPAY = d("790.00");
    ASSERT_EQ(put(h), err::None);
    PRTIMDET dist = line(11, 1, "40", 25);
    dist.RecordType = 2;
    dist.AMOUNT = d("1000.00");
    dist.SUTAWITHHELD = d("8.50");
    c.add(dist);
    for (auto [number, amount] : {std::pair{5, "25.00"}, {6, "10.00"}}) {
        PRHCKDET r{};
        r.TIMESHEETID = 11;
        r.EmployeeID = 1;
        r.DEDNUMBER = static_cast<std::uint16_t>(number);
        r.AMOUNT = d(amount);
        c.add(r);
    }
    ASSERT_EQ(post({1}), 99);

    const auto t = transactionsOf(1);
    ASSERT_EQ(t.size(), 1u);
    EXPECT_EQ(t[0].Paid, 1);
    EXPECT_EQ(t[0].CheckNo.str(), "5001");
    EXPECT_EQ(t[0].GrossPay, d("1000.00"));
    EXPECT_EQ(t[0].RegHours, d("40"));
    EXPECT_EQ(t[0].Federal, d("100.00"));
    EXPECT_EQ(t[0].SSWithheld, d("62.00"));
    EXPECT_EQ(t[0].MCWithheld, d("14.50"));
    EXPECT_EQ(t[0].StateUnempWith, d("8.50"));
    EXPECT_EQ(deducted(t[0].TransID, 5), d("25.00"));
    EXPECT_EQ(deducted(t[0].TransID, 6), Decimal());
    EXPECT_EQ(deducted(t[0].TransID, 6, true), d("10.00"));
    EXPECT_EQ(t[0].NetPay, d("790.00"));
    // Paid as posted: the bank gave the check's 790.00, and wages payable owes nothing of it.
    EXPECT_EQ(ledgerSum(), Decimal());
    EXPECT_EQ(balanceOf("1000"), d("-790.00"));
    EXPECT_EQ(balanceOf("2100"), Decimal());
    EXPECT_EQ(balanceOf("2300"), d("-25.00"));
    ui.done();
}

TEST_F(PostingRules, AHandwrittenCheckWhoseFiguresDoNotMakeItsNetIsRefused)
{
    addEmployee(1, "Cy Handcheck");
    addSheet(1, 1, 11, 'H');
    Alias<PRTIMHD> h(s);
    h.TimesheetID = 11;
    ASSERT_EQ(get(h, PRTH::KEYTIMESHEETID), err::None);
    h.CheckNo = "5002";
    h.FEDERAL = d("100.00");
    h.NETPAY = d("950.00");
    ASSERT_EQ(put(h), err::None);
    PRTIMDET dist = line(11, 1, "40", 25);
    dist.RecordType = 2;
    dist.AMOUNT = d("1000.00");
    c.add(dist);
    ui.expectMessage("Payroll Posting Not Completed",
                     "Handcheck 5002 of employee 1 was written for 950.00, but its distribution less its withholdings "
                     "and deductions is 900.00; nothing was posted.");
    EXPECT_NE(post({1}), 99);
    EXPECT_EQ(c.count<PRTRANS>(), 0);
    EXPECT_EQ(c.count<PRTIMHD>(), 1);
    ui.done();
}

TEST_F(PostingRules, APayThatNetsBelowNothingIsRefusedAndNothingIsPosted)
{
    addEmployee(1, "Ann Long");
    addSheet(1, 1, 11);
    c.add(line(11, 1, "40", 25));
    addEmployee(4, "Dee Short");
    addDeduction(9, "Advance");
    addStanding(4, 9, 500, "0");
    addSheet(1, 4, 41);
    c.add(line(41, 4, "10", 20));
    // 200.00: no federal tax (10,400 - 8,600 is under 7,500); 200.00 - 12.40 - 2.90 - 500.00 = -315.30
    ui.expectMessage("Payroll Posting Not Completed",
                     "Batch 1: the pay of employee 4 (Dee Short) for the period ending 1/10/2026 nets -315.30; "
                     "nothing was posted.");
    EXPECT_NE(post({1}), 99);
    EXPECT_EQ(c.count<PRTRANS>(), 0);
    EXPECT_EQ(c.count<GLTRANS>(), 0);
    EXPECT_EQ(c.count<PRTIMHD>(), 2);
    ui.done();
}

TEST_F(PostingRules, AWorkerExemptOnEitherFormOfTheW4HasNoFederalTaxWithheld)
{
    struct Case {
        unsigned id;
        int year, allowances;
        const char* federal;
    } cases[] = {
        {1, 2020, 99, "0.00"},     // exempt on the 2020 form
        {2, 2019, 99, "0.00"},     // exempt on the old form
        {3, 2020, 0, "78.08"},     // 52,000 - 8,600 = 43,400 as above
        {4, 2019, 2, "78.08"},     // 52,000 - 2 allowances x 4,300 = 43,400
    };
    for (auto& k : cases) {
        addEmployee(k.id, "Worker", k.year, k.allowances);
        addSheet(1, k.id, 10 + k.id);
        c.add(line(10 + k.id, k.id, "40", 25));
    }
    ASSERT_EQ(post({1}), 99);
    for (auto& k : cases) {
        const auto t = transactionsOf(k.id);
        ASSERT_EQ(t.size(), 1u);
        EXPECT_EQ(t[0].Federal, d(k.federal)) << k.id;
        EXPECT_EQ(t[0].SSWithheld, d("62.00")) << k.id;    // exempt from income tax, not from FICA
    }
    ui.done();
}

TEST_F(PostingRules, AVoucherIsPostedAsADirectDepositFromTheDirectDepositCashAccount)
{
    Alias<SYSTEMS> sys(s);
    set(sys.fileBuffer(), -1);
    next(sys);
    sys.DDCashAccount = "1010";
    put(sys);
    addEmployee(1, "Ann Deposit");
    addSheet(1, 1, 11);
    c.add(line(11, 1, "40", 25));
    addEmployee(2, "Bo Paper");
    addSheet(1, 2, 21);
    c.add(line(21, 2, "40", 25));
    ASSERT_EQ(post({1}), 99);
    const Decimal net = d("845.42");     // 1,000.00 - 78.08 - 62.00 - 14.50, as above

    // The check run's share, as it leaves things for the posting: both transactions stamped, and its print
    // records, the first a voucher. (The run itself is the paycheck subsystem's; its tests drive it.)
    {
        Transaction run(*s.database());
        ASSERT_EQ(run.begin(checkRunFiles()), err::None);
        for (auto [employee, check] : {std::pair{1u, "2001"}, {2u, "2002"}}) {
            Alias<PRTRANS> t(s);
            t.TransID = transactionsOf(employee)[0].TransID;
            ASSERT_EQ(get(t, PRTR::KEYTRANSID), err::None);
            t.Paid = 2;
            t.CheckNo = check;
            t.CheckDate = weekEnd + 2;
            ASSERT_EQ(put(t), err::None);
            auto& p = s.buffer<PRCPRINT>();
            clear(On<PRCPRINT>(s));
            p.EmployeeID = static_cast<std::uint16_t>(employee);
            p.CheckNumber = check;
            p.Type = employee == 1 ? "D" : "P";
            ASSERT_EQ(addPrintRecord(s), err::None);
        }
        ASSERT_EQ(testing::postStampedChecks(s, run), 99);
    }
    EXPECT_EQ(transactionsOf(1)[0].DirectDeposit, 1);
    EXPECT_EQ(transactionsOf(2)[0].DirectDeposit, 0);
    EXPECT_EQ(transactionsOf(1)[0].CheckingAccount.str(), "1000");
    EXPECT_EQ(balanceOf("1010"), -net);
    EXPECT_EQ(balanceOf("1000"), -net);
    std::map<std::string, std::string> described;
    Alias<GLTRANS> g(s);
    set(g.fileBuffer(), -1);
    while (next(g) == err::None)
        if (g.EmployeeID != 0)
            described[clip(g.CheckNo.view())] = clip(g.Description.view());
    EXPECT_EQ(described["2001"], "Direct Deposit");
    EXPECT_EQ(described["2002"], "Payroll check");

    // Its void gives the deposit back to the account it left, and its pay waits for a check of either kind.
    PRTIMHD v{};
    v.EmployeeID = 1;
    v.BatchID = "2";
    v.ENDDATE = weekEnd;
    v.TimesheetID = 61;
    v.TYPE = "V";
    v.CheckNo = "2001";
    v.VOIDTYPE = "C";
    c.add(v);
    ASSERT_EQ(post({2}), 99);
    EXPECT_EQ(balanceOf("1010"), Decimal());
    EXPECT_EQ(balanceOf("1000"), -net);
    EXPECT_EQ(transactionsOf(1)[0].DirectDeposit, 0);
    EXPECT_EQ(ledgerSum(), Decimal());
    ui.done();
}

TEST_F(PostingRules, TheEmployersStateDisabilityIsPartedAmongTheLinesWithinTheWageBaseAndMovesTheYearFigures)
{
    // A state with an employer disability rate and no income tax: employee 0.23 %, employer 0.70 %, both on
    // the first 165,400.00 of the year; the worker has 164,900.00 of disability wages already.
    PRSTATE nj{};
    nj.StateID = "NJ";
    nj.SDIRate = d("0.23");
    nj.SDIEMPLRRATE = d("0.70");
    nj.SDIWageLimit = d("165400");
    c.add(nj);
    addEmployee(1, "Nia Jersey");
    {
        Alias<PREMP> e(s);
        e.EmployeeID = 1;
        ASSERT_EQ(get(e, PRE::KEYEMPLOYEEID), err::None);
        e.TaxState = "NJ";
        ASSERT_EQ(put(e), err::None);
    }
    PRPRIORS before{};
    before.EmployeeID = 1;
    before.StateID = "NJ";
    before.EarningsYear = 2026;
    before.YTDSDIWage = d("164900");
    c.add(before);
    addSheet(1, 1, 11);
    for (int day = 0; day < 3; ++day)
        c.add(line(11, 1, "8", 25, weekEnd - day));
    ASSERT_EQ(post({1}), 99);

    const auto t = transactionsOf(1);
    ASSERT_EQ(t.size(), 1u);
    // 600.00 of pay, 500.00 of it under the base: employee 0.23 % = 1.15, employer 0.70 % = 3.50, a third
    // of it to each 200.00 line (1.1666...: 1.17, 1.17), the last taking the cent left (1.16).
    EXPECT_EQ(t[0].GrossPay, d("600.00"));
    EXPECT_EQ(t[0].SDIWages, d("500.00"));
    EXPECT_EQ(t[0].SDIWithheld, d("1.15"));
    std::vector<Decimal> parts;
    Alias<PRDETAIL> l(s);
    eachRow(l, PRDET::KEYTRANSID, {std::int64_t(t[0].TransID)}, [&] {
        parts.push_back(l.SDIEmplr);
        return true;
    });
    EXPECT_EQ(parts, (std::vector<Decimal>{d("1.17"), d("1.17"), d("1.16")}));

    // Paid, the check's employer disability joins the state's year figures of its quarter.
    ASSERT_EQ(payAll(weekEnd + 2), 99);
    Alias<PRPRIORS> ps(s);
    ps.EmployeeID = 1;
    ps.StateID = "NJ";
    ps.EarningsYear = 2026;
    ASSERT_EQ(get(ps, PRPS::KEYEMPLOYEESTATEYEAR), err::None);
    EXPECT_EQ(ps.Q1SDIEmplr, d("3.50"));
    EXPECT_EQ(ps.YTDSDIEmplr, d("3.50"));
    EXPECT_EQ(ps.YTDSDIEmplrUser, d("3.50"));
    EXPECT_EQ(ps.Q2SDIEmplr, Decimal());
    EXPECT_EQ(ps.YTDDisability, d("1.15"));
    EXPECT_EQ(ps.YTDSDIWage, d("165400.00"));

    // Its void (the pay reversed, not placed again) takes it out again.
    PRTIMHD v{};
    v.EmployeeID = 1;
    v.BatchID = "2";
    v.ENDDATE = weekEnd;
    v.TimesheetID = 61;
    v.TYPE = "V";
    v.CheckNo = transactionsOf(1)[0].CheckNo.view();
    c.add(v);
    ASSERT_EQ(post({2}), 99);
    ASSERT_EQ(get(ps, PRPS::KEYEMPLOYEESTATEYEAR), err::None);
    EXPECT_EQ(ps.Q1SDIEmplr, Decimal());
    EXPECT_EQ(ps.YTDSDIEmplr, Decimal());
    EXPECT_EQ(ps.YTDSDIEmplrUser, Decimal());
    ui.done();
}

} // namespace
} // namespace tespr
