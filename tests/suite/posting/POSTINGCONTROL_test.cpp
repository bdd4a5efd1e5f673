// The posting service as the batch window and the check run call it: a small company's week posted gross to
// net with its lines, deductions, fringes, year figures and ledger; a batch never posted twice; a voided
// timesheet reversing its posting; printed checks posted paid, and a preview keeping nothing.
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "platform/runtime/Strings.h"
#include "platform/session/Session.h"
#include "platform/window/ScriptUi.h"
#include "suite/posting/Posting.h"
#include "suite/tesdata/GLBAL.h"
#include "suite/tesdata/GLFISCAL.h"
#include "suite/tesdata/GLTRANS.h"
#include "suite/tesdata/JCCOST.h"
#include "suite/tesdata/PRBATCH.h"
#include "suite/tesdata/PRDED.h"
#include "suite/tesdata/PRDETAIL.h"
#include "suite/tesdata/PREMP.h"
#include "suite/tesdata/PREMPD.h"
#include "suite/tesdata/PRLOCAL.h"
#include "suite/tesdata/PRPRIORL.h"
#include "suite/tesdata/PRFRINGE.h"
#include "suite/tesdata/PRPRIOR.h"
#include "suite/tesdata/PRPRIORD.h"
#include "suite/tesdata/PRPRIORS.h"
#include "suite/tesdata/PRSTATE.h"
#include "suite/tesdata/PRTDED.h"
#include "suite/tesdata/PRTFRNG.h"
#include "suite/tesdata/PRTIMDET.h"
#include "suite/tesdata/PRTIMHD.h"
#include "suite/tesdata/PRTRANS.h"
#include "suite/tesdata/PRUNDET.h"
#include "suite/tesdata/PRUNTRAN.h"
#include "suite/tesdata/PayrollGlobals.h"
#include "tests/suite/posting/PayFixture.h"

namespace tespr {
namespace {

using testing::d;

const Date periodEnd = Date::fromYmd(2026, 1, 10);

// Two employees' week: a union carpenter in California paid by the hour with a 401(k) and a section 125
// plan, and a salaried office manager paid every two weeks.
struct PostingWeek : ::testing::Test {
    PostingWeek()
    {
        s.setUi(ui);
        // The week is posted two days after it ends, in its own year.
        c.clock().set(Date::fromYmd(2026, 1, 12), Time::fromHms(9, 0, 0));
        testing::openJanuary(
            c,
            [](SYSTEMS& sys) {
                sys.FederalTax = "2200";
                sys.SSDeduct = "2210";
                sys.SSAccrual = "2211";
                sys.MCDeduct = "2220";
                sys.MCAccrual = "2221";
                sys.FedUnempAcct = "2230";
                sys.PRChecking = "1000";
            },
            2);

        PREMP carpenter{};
        carpenter.EmployeeID = 1;
        carpenter.FullName = "Ada Carpenter";
        carpenter.Status = 1;
        carpenter.TaxTable = 1;
        carpenter.W4Year = 2024;
        carpenter.StateExempt = 1;
        carpenter.TaxState = "CA";
        carpenter.FICA = 1;
        carpenter.PayPeriods = 52;
        carpenter.DefaultAccount = "5000";
        c.add(carpenter);
        PREMP manager{};
        manager.EmployeeID = 2;
        manager.FullName = "Ben Office";
        manager.Status = 1;
        manager.TaxTable = 2;
        manager.MaritalStatus = 1;
        manager.W4Year = 2024;
        manager.FICA = 1;
        manager.PayPeriods = 26;
        manager.DefaultAccount = "5100";
        c.add(manager);

        testing::seedWeekDeductions(c, 1);
        PRFRINGE health{};
        health.FRINGEID = 4;
        health.Description = "Health & Welfare";
        health.Account = "2400";
        c.add(health);
        PRUNDET perHour{};
        perHour.TABLEID = 7;
        perHour.FRINGEID = 4;
        perHour.TYPE = "H";
        perHour.RATE = perHour.OVERTIMERATE = perHour.PREMIUMRATE = 5.25;
        c.add(perHour);

        addBatch(1);
        addTimesheet(1, 1, 11, 'T');
        addLine(11, 1, 1, "40", 30.0, "5", 45.0, 7, "CA");
        addLine(11, 1, 1, "0", 30.0, "0", 45.0, 7, "CA");   // an empty line of the week stays empty
        addTimesheet(1, 2, 12, 'T');
        addSalary(12, 2, "3000");
    }

    void addBatch(unsigned id, bool repeating = false)
    {
        PRBATCH b{};
        b.BatchID = static_cast<std::uint16_t>(id);
        b.Description = "Week";
        b.REPEATING = repeating;
        c.add(b);
    }
    void addTimesheet(unsigned batch, unsigned employee, unsigned id, char type)
    {
        PRTIMHD h{};
        h.EmployeeID = static_cast<std::uint16_t>(employee);
        h.BatchID = std::to_string(batch);
        h.ENDDATE = periodEnd;
        h.TimesheetID = id;
        h.TYPE = std::string(1, type);
        c.add(h);
    }
    void addLine(unsigned sheet, unsigned employee, int type, const char* reg, double regRate, const char* ovt,
                 double ovtRate, unsigned fringes, const char* state)
    {
        PRTIMDET l{};
        l.TIMESHEETID = static_cast<Long>(sheet);
        l.EMPLOYEEID = static_cast<std::uint16_t>(employee);
        l.RecordType = static_cast<Byte>(type);
        l.DETAILTYPE = "Job";
        l.JobID = "J-100";
        l.REGHOURS = d(reg);
        l.REGRATE = regRate;
        l.OVTHOURS = d(ovt);
        l.OVTRATE = ovtRate;
        l.FRTable = static_cast<std::uint16_t>(fringes);
        l.State = state;
        l.Date_ = periodEnd;
        c.add(l);
    }
    void addSalary(unsigned sheet, unsigned employee, const char* amount)
    {
        PRTIMDET l{};
        l.TIMESHEETID = static_cast<Long>(sheet);
        l.EMPLOYEEID = static_cast<std::uint16_t>(employee);
        l.RecordType = 6;
        l.DETAILTYPE = "G/L Account";
        l.GLAccount = "5100";
        l.AMOUNT = d(amount);
        l.Date_ = periodEnd;
        c.add(l);
    }

    int post(std::vector<std::uint32_t> batches)
    {
        postingGlobals(s).TAGQUE = std::move(batches);
        payrollGlobals(s).POSTTYPE = 1;
        POSTINGCONTROL(s);
        return payrollGlobals(s).POSTTYPE;
    }
    // Prints and posts a check for every unpaid transaction, as a check run does: the year figures take
    // the pay only then.
    int payChecks(Date checkDate = periodEnd + 2, int check = 1001)
    {
        Transaction run(*s.database());
        if (run.begin(checkRunFiles()) != err::None)
            return -1;
        std::vector<PRTRANS> unpaid;
        Alias<PRTRANS> t(s);
        set(t.fileBuffer(), PRTR::KEYTRANSID.index);
        while (next(t) == err::None)
            if (t.Paid == 0 && t.Voided == 0)
                unpaid.push_back(t);
        for (auto& u : unpaid) {
            t.TransID = u.TransID;
            get(t, PRTR::KEYTRANSID);
            t.Paid = 2;
            t.CheckNo = std::to_string(check++);
            t.CheckDate = checkDate;
            put(t);
        }
        auto& g = postingGlobals(s);
        g.OFFSETDATE = checkDate;
        g.GLOBALDATE = checkDate;
        return testing::postStampedChecks(s, run);
    }
    // In batch `batch`, a void that reverses the employee's posted pay and puts the timesheet back in
    // batch `back` (the void of a closed period allowed).
    void addPayVoid(unsigned employee, unsigned batch, unsigned back)
    {
        addBatch(batch);
        if (back != batch)
            addBatch(back);
        PRTIMHD v{};
        v.EmployeeID = static_cast<std::uint16_t>(employee);
        v.BatchID = std::to_string(batch);
        v.ENDDATE = periodEnd;
        v.TimesheetID = 41;
        v.TYPE = "S";
        v.VOIDTYPE = "S";
        v.VOIDBATCH = static_cast<std::uint16_t>(back);
        v.VoidTransID = static_cast<ULong>(transactionOf(employee).TransID);
        c.add(v);
        postingGlobals(s).BADTYPE = "!";
    }
    // In batch `batch`, a void of the employee's posted check `check` and its pay.
    void addCheckVoid(unsigned employee, const char* check, unsigned batch, unsigned id)
    {
        addBatch(batch);
        PRTIMHD v{};
        v.EmployeeID = static_cast<std::uint16_t>(employee);
        v.BatchID = std::to_string(batch);
        v.ENDDATE = periodEnd;
        v.TimesheetID = id;
        v.TYPE = "V";
        v.CheckNo = check;
        v.VOIDTYPE = "B";
        c.add(v);
    }
    PRPRIOR yearRow(unsigned employee, int year)
    {
        Alias<PRPRIOR> p(s);
        p.EmployeeID = static_cast<std::uint16_t>(employee);
        p.EarningsYear = static_cast<std::uint16_t>(year);
        if (get(p, PRP::KEYEMPLOYEEYEAR) != err::None)
            clear(p);
        return p;
    }
    PRTRANS transactionOf(unsigned employee, bool reversal = false)
    {
        Alias<PRTRANS> t(s);
        set(t.fileBuffer(), PRTR::KEYTRANSID.index);
        while (next(t) == err::None)
            if (t.EmployeeID == employee && (t.NetPay.value().sign() < 0) == reversal)
                return t;
        ADD_FAILURE() << "no transaction of employee " << employee;
        return {};
    }
    // Debits and credits of every journal row: a balanced ledger sums to nothing.
    Decimal ledgerSum()
    {
        Decimal sum;
        Alias<GLTRANS> g(s);
        set(g.fileBuffer(), -1);
        while (next(g) == err::None)
            sum += g.Amount;
        return sum;
    }

    TestCompany c;
    Session& s = c.session();
    ScriptUi ui;
};

TEST_F(PostingWeek, AWeekIsPostedGrossToNetWithItsLinesDeductionsFringesYearFiguresAndLedger)
{
    ASSERT_EQ(post({1}), 99);

    const PRTRANS a = transactionOf(1);
    // 40 x 30.00 + 5 x 45.00 = 1,425.00; 401(k) 5 % = 71.25 (income taxes), section 125 25.00 (all).
    EXPECT_EQ(a.GrossPay, d("1425.00"));
    EXPECT_EQ(a.FedWages, d("1328.75"));
    EXPECT_EQ(a.SSWages, d("1400.00"));
    // Pub. 15-T 2026: 69,095 - 8,600 = 60,495: 1,240 + 4,560 + 22% x 2,595 = 6,370.90 / 52 = 122.517
    EXPECT_EQ(a.Federal, d("122.52"));
    EXPECT_EQ(a.SSWithheld, d("86.80"));
    EXPECT_EQ(a.MCWithheld, d("20.30"));
    // DE 44 Method B: 69,095 - 5,706 = 63,389: 121.869 + 334.07 + 668.272 + 1,061.94 + 8.8% x 5,847 =
    // 2,700.687; less 158.40 = 2,542.287 / 52 = 48.890
    EXPECT_EQ(a.State, d("48.89"));
    EXPECT_EQ(a.SDIWithheld, d("18.20"));
    EXPECT_EQ(a.FREmplrTotal, d("236.25"));    // 45 hours x 5.25 to the fund
    EXPECT_EQ(a.NetPay, d("1032.04"));
    EXPECT_EQ(a.Paid, 0);
    EXPECT_EQ(a.FPPosted, 1);
    EXPECT_EQ(a.BatchID.str(), "1");

    const PRTRANS b = transactionOf(2);
    // Married bi-weekly 3,000.00: 78,000 - 12,900 = 65,100: 2,480 + 12% x 21,000 = 5,000 / 26 = 192.31
    EXPECT_EQ(b.Federal, d("192.31"));
    EXPECT_EQ(b.NetPay, d("3000") - d("192.31") - d("186.00") - d("43.50"));

    EXPECT_EQ(c.count<PRTRANS>(), 2);
    EXPECT_EQ(c.count<PRDETAIL>(), 3);
    EXPECT_EQ(c.count<PRTDED>(), 2);
    EXPECT_EQ(c.count<PRTFRNG>(), 1);
    EXPECT_EQ(c.count<PRUNTRAN>(), 1);
    // The posted entries have left the batch.
    EXPECT_EQ(c.count<PRTIMHD>(), 0);
    EXPECT_EQ(c.count<PRTIMDET>(), 0);

    Alias<PRTDED> ded(s);
    ded.TransID = a.TransID;
    ded.DedNumber = 1;
    ASSERT_EQ(get(ded, PRTRD::KEYTRANSDED), err::None);
    EXPECT_EQ(ded.AMOUNT, d("71.25"));
    EXPECT_EQ(ded.MatchAmount, d("35.63"));   // 50 % match, rounded half up

    // The ledger balances, wages payable holds the two nets, and the accounts' balances moved with it.
    EXPECT_EQ(ledgerSum(), Decimal());
    Alias<GLBAL> payable(s);
    payable.Account = "2100";
    payable.FiscalPeriod = 1;
    ASSERT_EQ(get(payable, GLB::KEYACCOUNTFP), err::None);
    EXPECT_EQ(payable.Balance, -(a.NetPay.value() + b.NetPay.value()));

    // The year figures hold paid pay: they take the week when its checks are posted.
    Alias<PRPRIOR> year(s);
    year.EmployeeID = 1;
    year.EarningsYear = 2026;
    EXPECT_NE(get(year, PRP::KEYEMPLOYEEYEAR), err::None);
    ASSERT_EQ(payChecks(), 99);
    ASSERT_EQ(get(year, PRP::KEYEMPLOYEEYEAR), err::None);
    EXPECT_EQ(year.YTDFedGross, d("1425"));
    EXPECT_EQ(year.Q1FedGross, d("1425"));
    EXPECT_EQ(year.YTDFedTax, d("122.52"));
    EXPECT_EQ(year.YTDSSWAGE, d("1400"));
    EXPECT_EQ(year.YTDRegHours, d("40"));
    Alias<PRPRIORS> stateYear(s);
    stateYear.EmployeeID = 1;
    stateYear.StateID = "CA";
    stateYear.EarningsYear = 2026;
    ASSERT_EQ(get(stateYear, PRPS::KEYEMPLOYEESTATEYEAR), err::None);
    EXPECT_EQ(stateYear.YTDStateTax, d("48.89"));
    // The reported members the quarter-end reports read move with the calculated ones.
    EXPECT_EQ(stateYear.Q1StateTaxUser, d("48.89"));
    EXPECT_EQ(stateYear.Q1StateGrossUser, stateYear.Q1StateGross);
    EXPECT_EQ(stateYear.YTDStateGrossUser, stateYear.YTDStateGross);
    EXPECT_EQ(stateYear.Q1UnemploymentWagesUser, stateYear.Q1UnemploymentWages);
    EXPECT_FALSE(stateYear.Q1StateGrossUser.isZero());
    Alias<PRPRIORD> dedYear(s);
    dedYear.EmployeeID = 1;
    dedYear.DedNumber = 2;
    dedYear.EARNINGSYEAR = 2026;
    ASSERT_EQ(get(dedYear, PRPD::KEYEMPLOYEEDEDYEAR), err::None);
    EXPECT_EQ(dedYear.YEAR, d("25"));
    EXPECT_EQ(dedYear.JAN, d("25"));

    ui.done();
}

// The check's taxes, accruals and match are parted among its lines by what each is figured on, and the
// lines add up to the check to the cent: here beside the week's line (non-taxable fringe table 7) and its
// empty line, a line of 16 hours with a taxable fringe, a non-taxable other pay of 100.00 and a bonus of
// 500.00 with its own withholding (33.33 of state tax), the employee paying 1 % to California's
// unemployment.
TEST_F(PostingWeek, TheChecksTaxesAccrualsAndMatchArePartedAmongItsLinesByWhatEachIsFiguredOn)
{
    {
        Alias<PRSTATE> ca(s);
        ca.StateID = "CA";
        ASSERT_EQ(get(ca, PRS::KEYSTATEID), err::None);
        ca.UnempEmployeeRate = 1.0;
        ASSERT_EQ(put(ca), err::None);
    }
    PRUNDET taxed{};
    taxed.TABLEID = 8;
    taxed.FRINGEID = 4;
    taxed.TYPE = "H";
    taxed.RATE = taxed.OVERTIMERATE = taxed.PREMIUMRATE = 2.0;
    taxed.TAXABLE = 1;
    c.add(taxed);
    addLine(11, 1, 1, "16", 30.0, "0", 45.0, 8, "CA");
    PRTIMDET other{};
    other.TIMESHEETID = 11;
    other.EMPLOYEEID = 1;
    other.DETAILTYPE = "G/L Account";
    other.GLAccount = "5000";
    other.State = "CA";
    other.Date_ = periodEnd;
    PRTIMDET nonTaxable = other;
    nonTaxable.RecordType = 4;
    nonTaxable.AMOUNT = d("100");
    c.add(nonTaxable);
    PRTIMDET bonus = other;
    bonus.RecordType = 3;
    bonus.AMOUNT = d("500");
    bonus.SPECIALTYPE = 'S';
    bonus.FEDWITHHOLDINGAMOUNT = d("110");
    bonus.STATEWITHHOLDINGAMOUNT = d("33.33");
    c.add(bonus);
    ASSERT_EQ(post({1}), 99);

    const PRTRANS t = transactionOf(1);
    std::vector<PRDETAIL> lines;
    eachRow(s, PRDET::KEYTRANSID, [&](const PRDETAIL& x) { lines.push_back(x); }, t.TransID);
    ASSERT_EQ(lines.size(), 5u);
    const auto pay = [](const PRDETAIL& x) {
        return x.RegEarnings.value() + x.OvtEarnings.value() + x.PremiumEarnings.value() + x.Amount.value();
    };
    const PRDETAIL *week = nullptr, *empty = nullptr, *sixteen = nullptr, *free = nullptr, *extra = nullptr;
    for (const auto& x : lines)
        (x.RecordType == 4 ? free : x.RecordType == 3 ? extra : x.RegHours == d("16") ? sixteen
                                                              : x.RegHours == d("40") ? week : empty) = &x;
    ASSERT_TRUE(week && empty && sixteen && free && extra);
    ASSERT_EQ(pay(*sixteen), d("480.00"));

    using Figure = Dec<15, 2> PRDETAIL::*;
    struct Parted {
        const char* name;
        Figure line;
        Decimal check;
        Figure figuredOn;   // what a line's part is in proportion to; null for the wages themselves
    };
    const Decimal match = [&] {
        Alias<PRTDED> ded(s);
        ded.TransID = t.TransID;
        ded.DedNumber = 1;
        return get(ded, PRTRD::KEYTRANSDED) == err::None ? ded.MatchAmount.value() : Decimal();
    }();
    const Parted parted[] = {
        {"SSWages", &PRDETAIL::SSWages, t.SSWages, nullptr},
        {"MCWages", &PRDETAIL::MCWages, t.MCWages, nullptr},
        {"FedWages", &PRDETAIL::FedWages, t.FedWages, nullptr},
        {"FUTAWages", &PRDETAIL::FUTAWages, t.FUTAWages, nullptr},
        {"StateWages", &PRDETAIL::StateWages, t.StateWages, nullptr},
        {"SUTAWages", &PRDETAIL::SUTAWages, t.SUTAWages, nullptr},
        {"StateUnempWages", &PRDETAIL::StateUnempWages, t.SUTAWages, nullptr},
        {"SSAccrual", &PRDETAIL::SSAccrual, t.SSAccrued, &PRDETAIL::SSWages},
        {"MCAccrual", &PRDETAIL::MCAccrual, t.MCAccrued, &PRDETAIL::MCWages},
        {"FedUnempAccr", &PRDETAIL::FedUnempAccr, t.FedUnemp, &PRDETAIL::FUTAWages},
        {"StateUnempAccr", &PRDETAIL::StateUnempAccr, t.StateUnempAccr, &PRDETAIL::SUTAWages},
        {"StateUnempWith", &PRDETAIL::StateUnempWith, t.StateUnempWith, &PRDETAIL::SUTAWages},
        {"SDIWithheld", &PRDETAIL::SDIWithheld, t.SDIWithheld, &PRDETAIL::SDIGross},
        {"StateWith", &PRDETAIL::StateWith, t.State, nullptr},
        {"TaxableFRTotal", &PRDETAIL::TaxableFRTotal, t.TXFringes, nullptr},
        {"MatchAmount", &PRDETAIL::MatchAmount, match, nullptr},
    };
    for (const Parted& p : parted) {
        SCOPED_TRACE(p.name);
        EXPECT_GT(p.check, Decimal());
        Decimal sum;
        for (const auto& x : lines)
            sum += x.*p.line;
        EXPECT_EQ(sum, p.check);
        // Pay that is not taxed and a line that earned nothing carry no tax.
        if (p.line != &PRDETAIL::MatchAmount) {
            EXPECT_EQ((free->*p.line).value(), Decimal());
        }
        EXPECT_EQ((empty->*p.line).value(), Decimal());
        // Each taxed line's part is its share of what the check's figure rests on, give or take the cents
        // of rounding.
        if (!p.figuredOn)
            continue;
        Decimal on;
        for (const auto& x : lines)
            on += x.*p.figuredOn;
        for (const PRDETAIL* x : {week, sixteen, extra})
            EXPECT_LE(((x->*p.line).value() - p.check * (x->*p.figuredOn).value() / on).abs(), d("0.02"));
    }
    // The taxable wages of a taxed line are its share of its pay; the bonus keeps its own state tax and the
    // hours lines share the rest by their state wages.
    EXPECT_EQ(t.SSWages, t.GrossPay.value() - d("100") - d("25") + t.TXFringes.value());
    EXPECT_EQ(extra->StateWith, d("33.33"));
    EXPECT_LE((sixteen->StateWith.value() - (t.State.value() - d("33.33")) * sixteen->StateWages.value() /
                                                (week->StateWages.value() + sixteen->StateWages.value()))
                  .abs(),
              d("0.01"));
    // The taxable fringe is the 16 hours' at 2.00; the week's fringe is not taxed.
    EXPECT_EQ(sixteen->TaxableFRTotal, d("32.00"));
    EXPECT_EQ(week->TaxableFRTotal, Decimal());
    // The match rests on the 401(k)'s base, the pay of every line, the non-taxable one's too.
    EXPECT_LE((free->MatchAmount.value() - match * d("100") / t.GrossPay.value()).abs(), d("0.01"));
    ui.done();
}

// The posting reads and saves the employee's row and deduction rows for a few of their fields: every other
// field stays as it was, and the few it moves take their new values.
TEST_F(PostingWeek, TheEmployeesRowsKeepEveryFieldThePostingDoesNotMove)
{
    const auto employee = [&](unsigned id) {
        Alias<PREMP> e(s);
        e.EmployeeID = static_cast<std::uint16_t>(id);
        EXPECT_EQ(get(e, PRE::KEYEMPLOYEEID), err::None);
        return PREMP(e);
    };
    const auto deduction = [&](unsigned number) {
        Alias<PREMPD> ed(s);
        ed.EmployeeID = 1;
        ed.DedNumber = static_cast<std::uint16_t>(number);
        EXPECT_EQ(get(ed, PRED::KEYEMPLOYEEDED), err::None);
        return PREMPD(ed);
    };
    {
        Alias<PREMP> e(s);
        e.EmployeeID = 1;
        ASSERT_EQ(get(e, PRE::KEYEMPLOYEEID), err::None);
        e.FirstName = "Ada";
        e.SSN = 123456789;
        e.City = "Fresno";
        e.HireDate = Date::fromYmd(2019, 4, 1);
        e.Phone = "559 555 0100";
        ASSERT_EQ(put(e), err::None);
    }
    PREMP before = employee(1);
    PREMPD k401 = deduction(1), medical = deduction(2);

    ASSERT_EQ(post({1}), 99);

    before.LastFPPosted = 1;
    EXPECT_EQ(toImage(employee(1)), toImage(before));
    EXPECT_EQ(employee(1).City.str(), "Fresno");
    for (auto [was, number, taken] : {std::tuple{&k401, 1u, "71.25"}, std::tuple{&medical, 2u, "25.00"}}) {
        SCOPED_TRACE(number);
        was->QUARTER1 = d(taken);
        was->YEAR = d(taken);
        EXPECT_EQ(toImage(deduction(number)), toImage(*was));
    }
    ui.done();
}

struct PayPostedBefore : PostingWeek, ::testing::WithParamInterface<bool> {};

// The second week is posted after the first, or in the same batch with it: there its timesheet follows
// the first in one posting, and the year figures it is taxed against include what the posting holds.
TEST_P(PayPostedBefore, CountsTowardsTheYearsWageBasesAndLimits)
{
    const bool together = GetParam();
    // 183,000.00 of Social Security wages paid this year, and a year limit of 40.00 on the 25.00 deduction.
    PRPRIOR paid{};
    paid.EmployeeID = 1;
    paid.EarningsYear = 2026;
    paid.YTDSSWAGE = paid.YTDSSWAGEUSER = d("183000");
    paid.YTDMCWAGE = paid.YTDMCWAGEUSER = d("183000");
    paid.YTDFedGross = paid.YTDFedGrossUser = d("183000");
    c.add(paid);
    Alias<PREMPD> limited(s);
    limited.EmployeeID = 1;
    limited.DedNumber = 2;
    ASSERT_EQ(get(limited, PRED::KEYEMPLOYEEDED), err::None);
    limited.LIMIT = d("40");
    ASSERT_EQ(put(limited), err::None);

    if (!together) {
        ASSERT_EQ(post({1}), 99);
        EXPECT_EQ(transactionOf(1).SSWages, d("1400"));
    }
    // A second week posted before the first is paid: 100.00 is left under the 184,500.00 base, and 15.00
    // under the deduction's limit.
    const unsigned batch = together ? 1 : 3;
    if (!together)
        addBatch(batch);
    addTimesheet(batch, 1, 31, 'T');
    addLine(31, 1, 1, "40", 30.0, "5", 45.0, 7, "CA");
    ASSERT_EQ(post({batch}), 99);
    Alias<PRTRANS> second(s);
    ASSERT_EQ(last(second, PRTR::KEYTRANSID), err::None);
    ASSERT_EQ(second.EmployeeID, 1);
    EXPECT_EQ(second.SSWages, d("100"));
    EXPECT_EQ(second.SSWithheld, d("6.20"));
    Alias<PRTDED> ded(s);
    ded.TransID = second.TransID;
    ded.DedNumber = 2;
    ASSERT_EQ(get(ded, PRTRD::KEYTRANSDED), err::None);
    EXPECT_EQ(ded.AMOUNT, d("15"));
    ui.done();
}

INSTANTIATE_TEST_SUITE_P(PostingWeek, PayPostedBefore, ::testing::Values(false, true),
                         [](const auto& info) { return info.param ? "InTheSamePosting" : "InAnEarlierPosting"; });

TEST_F(PostingWeek, JobLinesAddTheirEarningsToTheCostCodesCostToDateAndAVoidTakesThemOff)
{
    JCCOST code{};
    code.RECORDID = "J-100";
    code.JOBID = "J-100";                        // the week's job lines carry no cost code
    code.BUDGET = d("5000");
    code.COSTTODATE = d("100");
    c.add(code);
    auto costToDate = [&] {
        Alias<JCCOST> jc(s);
        jc.JOBID = "J-100";
        EXPECT_EQ(get(jc, JCC::KEYJOBCODETYPE), err::None);
        return jc.COSTTODATE.value();
    };
    ASSERT_EQ(post({1}), 99);
    EXPECT_EQ(costToDate(), d("1525.00"));       // 100.00 + 40 x 30.00 + 5 x 45.00; the salary is on no job

    addPayVoid(1, 4, 5);
    ASSERT_EQ(post({4}), 99);
    EXPECT_EQ(costToDate(), d("100.00"));
    ui.done();
}

TEST_F(PostingWeek, ALineKeptOutOfAnAccrualEarnsNoneOfIt)
{
    Alias<PREMP> e(s);
    e.EmployeeID = 1;
    ASSERT_EQ(get(e, PRE::KEYEMPLOYEEID), err::None);
    e.VacType = e.SickType = "H";
    e.VacInterval = e.SickInterval = "Hour";
    e.VacRate = e.SickRate = 0.05;
    ASSERT_EQ(put(e), err::None);
    // Ten more hours that earn sick leave but no vacation.
    PRTIMDET extra{};
    extra.TIMESHEETID = 11;
    extra.EMPLOYEEID = 1;
    extra.RecordType = 1;
    extra.DETAILTYPE = "G/L Account";
    extra.GLAccount = "5100";
    extra.REGHOURS = d("10");
    extra.REGRATE = 30;
    extra.NOVACATION = 1;
    extra.Date_ = periodEnd;
    c.add(extra);
    ASSERT_EQ(post({1}), 99);
    EXPECT_EQ(transactionOf(1).VacationAccrued, d("2.25"));   // 45 hours x 0.05
    EXPECT_EQ(transactionOf(1).SickAccrued, d("2.75"));       // 55 hours x 0.05
    ui.done();
}

TEST_F(PostingWeek, TimeOffIsTakenAndAccruedAndKeptOnTheEmployee)
{
    Alias<SYSTEMS> sys(s);
    set(sys.fileBuffer(), -1);
    next(sys);
    sys.VacationPay = "5900";
    put(sys);
    Alias<PREMP> e(s);
    e.EmployeeID = 1;
    get(e, PRE::KEYEMPLOYEEID);
    e.VacType = "H";
    e.VacInterval = "Hour";
    e.VacRate = 0.05;
    e.VacEarned = 10;
    put(e);
    // Eight hours of vacation on the vacation account, beside the week's 45 hours worked.
    PRTIMDET vac{};
    vac.TIMESHEETID = 11;
    vac.EMPLOYEEID = 1;
    vac.RecordType = 1;
    vac.DETAILTYPE = "G/L Account";
    vac.GLAccount = "5900";
    vac.REGHOURS = d("8");
    vac.REGRATE = 30;
    vac.Date_ = periodEnd;
    c.add(vac);
    ASSERT_EQ(post({1}), 99);

    const PRTRANS a = transactionOf(1);
    EXPECT_EQ(a.VacationHours, d("8"));
    EXPECT_EQ(a.VacationPay, d("240"));
    EXPECT_EQ(a.VacationAccrued, d("2.25"));    // 45 hours worked x 0.05; the vacation hours earn none
    get(e, PRE::KEYEMPLOYEEID);
    EXPECT_DOUBLE_EQ(e.VacEarned, 4.25);         // 10 + 2.25 - 8
    EXPECT_DOUBLE_EQ(e.VacHoursAccrued, 2.25);
    EXPECT_EQ(e.YTDVacHours, d("8"));
    ASSERT_EQ(payChecks(), 99);
    Alias<PRPRIOR> year(s);
    year.EmployeeID = 1;
    year.EarningsYear = 2026;
    ASSERT_EQ(get(year, PRP::KEYEMPLOYEEYEAR), err::None);
    EXPECT_EQ(year.YTDVacHours, d("8"));
    EXPECT_EQ(year.YTDVacDollars, d("240"));
    EXPECT_EQ(ledgerSum(), Decimal());
    ui.done();
}

TEST_F(PostingWeek, ARailroadPayrollPostsTierIIToTheTransactionTheYearAndTheLedger)
{
    Alias<SYSTEMS> sys(s);
    set(sys.fileBuffer(), -1);
    next(sys);
    sys.PAYROLLTYPE = 1;
    sys.T2EMPLERATE = d("4.9");
    sys.T2EMPLRRATE = d("13.1");
    sys.T2EMPLELIMIT = sys.T2EMPLRLIMIT = d("141000");
    sys.T2Deduct = "2241";
    sys.T2Accrual = "2242";
    put(sys);
    ASSERT_EQ(post({1}), 99);

    const PRTRANS a = transactionOf(1);
    const Decimal wages = a.SSWages.value();
    ASSERT_GT(wages.sign(), 0);
    EXPECT_EQ(a.T2WITHHELD, pay::cents(wages * d("0.049")));
    EXPECT_EQ(a.T2ACCRUED, pay::cents(wages * d("0.131")));
    ASSERT_EQ(payChecks(), 99);
    Alias<PRPRIOR> year(s);
    year.EmployeeID = 1;
    year.EarningsYear = 2026;
    ASSERT_EQ(get(year, PRP::KEYEMPLOYEEYEAR), err::None);
    EXPECT_EQ(year.YTDTier2Emple, a.T2WITHHELD.value());
    EXPECT_EQ(year.Q1Tier2Emplr, a.T2ACCRUED.value());
    EXPECT_EQ(ledgerSum(), Decimal());
    for (auto [account, amount] : {std::pair{"2241", a.T2WITHHELD.value()}, {"2242", a.T2ACCRUED.value()}}) {
        Alias<GLBAL> owed(s);
        owed.Account = account;
        owed.FiscalPeriod = 1;
        ASSERT_EQ(get(owed, GLB::KEYACCOUNTFP), err::None) << account;
        EXPECT_EQ(owed.Balance, -(amount + (account == std::string("2241") ? transactionOf(2).T2WITHHELD.value()
                                                                             : transactionOf(2).T2ACCRUED.value())));
    }
    ui.done();
}

TEST_F(PostingWeek, ALocalityTaxesTheWagesWorkedThereFromItsOwnBrackets)
{
    // A city income tax of 1.5 % on wages, kept as one bracket from 0.
    PRLOCAL city{};
    city.LocalID = "CITY";
    city.StateID = "CA";
    city.WithholdingAccount = "2500";
    city.TaxBase = "G";
    city.Cumulative = 1;
    c.add(city);
    PRTAXITM bracket{};
    bracket.LOCALID = "CITY";
    bracket.RATE = 1.5;
    c.add(bracket);
    Alias<PREMP> e(s);
    e.EmployeeID = 2;
    get(e, PRE::KEYEMPLOYEEID);
    e.DefaultLocality1 = "CITY";
    put(e);
    ASSERT_EQ(post({1}), 99);

    const PRTRANS b = transactionOf(2);
    EXPECT_EQ(b.Local, d("45.00"));              // 78,000 x 1.5 % = 1,170 / 26
    EXPECT_EQ(b.LocWages, d("3000"));
    EXPECT_EQ(b.NetPay, d("3000") - d("192.31") - d("186.00") - d("43.50") - d("45.00"));
    EXPECT_EQ(transactionOf(1).Local, Decimal());   // worked nowhere taxed
    ASSERT_EQ(payChecks(), 99);
    Alias<PRPRIORL> year(s);
    year.EmployeeID = 2;
    year.LocalityID = "CITY";
    year.EarningsYear = 2026;
    ASSERT_EQ(get(year, PRPL::KEYEMPLOYEELOCALITYYEAR), err::None);
    EXPECT_EQ(year.YTDLocalTax, d("45"));
    EXPECT_EQ(year.YTDLocalGross, d("3000"));
    Alias<GLBAL> owed(s);
    owed.Account = "2500";
    owed.FiscalPeriod = 1;
    ASSERT_EQ(get(owed, GLB::KEYACCOUNTFP), err::None);
    EXPECT_EQ(owed.Balance, d("-45"));
    EXPECT_EQ(ledgerSum(), Decimal());
    ui.done();
}

TEST_F(PostingWeek, ABatchIsNeverPostedTwice)
{
    ASSERT_EQ(post({1}), 99);
    const auto before = c.count<GLTRANS>();
    ui.expectMessage("Payroll Posting Not Completed",
                     "Batch 1 holds nothing to post; it may have been posted already.");
    EXPECT_NE(post({1}), 99);
    EXPECT_EQ(c.count<PRTRANS>(), 2);
    EXPECT_EQ(c.count<GLTRANS>(), before);

    // A repeating batch keeps its entries, and refuses its period the second time.
    addBatch(2, true);
    addTimesheet(2, 2, 21, 'T');
    addSalary(21, 2, "3000");
    ASSERT_EQ(post({2}), 99);
    EXPECT_EQ(c.count<PRTIMHD>(), 1);
    ui.expectMessage("Payroll Posting Not Completed",
                     "Batch 2 was already posted for the period ending 1/10/2026; nothing was posted.");
    EXPECT_NE(post({2}), 99);
    EXPECT_EQ(c.count<PRTRANS>(), 3);
    ui.done();
}

TEST_F(PostingWeek, ARefusalInAnyBatchPostsNothingOfAnyBatch)
{
    addBatch(3);
    addTimesheet(3, 9, 31, 'T');   // an employee who is not on file
    addSalary(31, 9, "100");
    ui.expectMessage("Payroll Posting Not Completed",
                     "Batch 3 has a timesheet of employee 9, who is not on file; nothing was posted.");
    EXPECT_NE(post({1, 3}), 99);
    EXPECT_EQ(c.count<PRTRANS>(), 0);
    EXPECT_EQ(c.count<PRPRIOR>(), 0);
    EXPECT_EQ(c.count<GLTRANS>(), 0);
    EXPECT_EQ(c.count<PRTIMHD>(), 3);
    ui.done();
}

TEST_F(PostingWeek, AVoidedTimesheetReversesItsPostingAndItsYearFigures)
{
    ASSERT_EQ(post({1}), 99);
    const PRTRANS b = transactionOf(2);
    addPayVoid(2, 4, 5);                         // and put the timesheet back, in batch 5
    ASSERT_EQ(post({4}), 99);

    const PRTRANS was = transactionOf(2);
    const PRTRANS reversal = transactionOf(2, true);
    EXPECT_EQ(was.Voided, static_cast<ULong>(reversal.TransID));
    EXPECT_EQ(reversal.Voided, static_cast<ULong>(b.TransID));
    EXPECT_EQ(reversal.NetPay, -b.NetPay.value());
    EXPECT_EQ(reversal.Federal, d("-192.31"));
    EXPECT_NE(was.Paid, 0);                      // never printed now
    // Never paid, so never in the year figures: the void leaves them alone.
    Alias<PRPRIOR> year(s);
    year.EmployeeID = 2;
    year.EarningsYear = 2026;
    EXPECT_NE(get(year, PRP::KEYEMPLOYEEYEAR), err::None);
    EXPECT_EQ(ledgerSum(), Decimal());
    Alias<GLBAL> payable(s);
    payable.Account = "2100";
    payable.FiscalPeriod = 1;
    ASSERT_EQ(get(payable, GLB::KEYACCOUNTFP), err::None);
    EXPECT_EQ(payable.Balance, -transactionOf(1).NetPay.value());

    // The timesheet is back in batch 5, unposted, and posts again to the same pay.
    ASSERT_EQ(c.count<PRTIMHD>(), 1);
    ASSERT_EQ(c.count<PRTIMDET>(), 1);
    ASSERT_EQ(post({5}), 99);
    Alias<PRTRANS> again(s);
    ASSERT_EQ(last(again, PRTR::KEYTRANSID), err::None);
    EXPECT_EQ(again.EmployeeID, 2);
    EXPECT_EQ(again.NetPay, b.NetPay.value());
    EXPECT_EQ(again.Voided, 0u);
    ui.done();
}

// The posted entries leave their batch with their lines; a timesheet the void puts back in the batch
// being posted was not among them, and stays there unposted with its line.
TEST_F(PostingWeek, ATimesheetAVoidPutsBackInItsOwnBatchStaysThere)
{
    ASSERT_EQ(post({1}), 99);
    addPayVoid(2, 4, 4);
    ASSERT_EQ(post({4}), 99);
    ASSERT_EQ(c.count<PRTIMHD>(), 1);
    Alias<PRTIMHD> back(s);
    ASSERT_EQ(first(back, PRTH::KEYTIMESHEETID), err::None);
    EXPECT_EQ(back.BatchID.str(), "4");
    EXPECT_EQ(back.EmployeeID, 2);
    EXPECT_NE(back.TimesheetID, 41u);
    Alias<PRTIMDET> line(s);
    line.TIMESHEETID = Long(back.TimesheetID);
    EXPECT_EQ(get(line, PRTD::KEYTIMESHEETID), err::None);
    EXPECT_EQ(c.count<PRTIMDET>(), 1);
    ui.done();
}

TEST_F(PostingWeek, AVoidedCheckReversesItsPayOrOnlyItsPayment)
{
    ASSERT_EQ(post({1}), 99);
    // Both checks printed and posted from the checking account.
    {
        Transaction run(*s.database());
        ASSERT_EQ(run.begin(checkRunFiles()), err::None);
        for (auto [employee, check] : {std::pair{1u, "1001"}, {2u, "1002"}}) {
            Alias<PRTRANS> t(s);
            t.TransID = transactionOf(employee).TransID;
            get(t, PRTR::KEYTRANSID);
            t.Paid = 2;
            t.CheckNo = check;
            put(t);
        }
        ASSERT_EQ(testing::postStampedChecks(s, run), 99);
    }
    const PRTRANS a = transactionOf(1), b = transactionOf(2);
    addBatch(6);
    auto voidOf = [&](unsigned employee, const char* check, const char* option, unsigned id) {
        PRTIMHD v{};
        v.EmployeeID = static_cast<std::uint16_t>(employee);
        v.BatchID = "6";
        v.ENDDATE = periodEnd;
        v.TimesheetID = id;
        v.TYPE = "V";
        v.CheckNo = check;
        v.VOIDTYPE = option;
        c.add(v);
    };
    voidOf(1, "1001", "B", 61);   // the check and its pay
    voidOf(2, "1002", "C", 62);   // the check only
    ASSERT_EQ(post({6}), 99);

    const PRTRANS reversal = transactionOf(1, true);
    EXPECT_EQ(reversal.NetPay, -a.NetPay.value());
    EXPECT_EQ(reversal.GrossPay, d("-1425.00"));
    EXPECT_EQ(transactionOf(1).Voided, static_cast<ULong>(reversal.TransID));
    const PRTRANS unpaid = transactionOf(2);
    EXPECT_EQ(unpaid.Paid, 0);                   // waits for a new check
    EXPECT_EQ(unpaid.CheckNo.str(), "");
    EXPECT_EQ(unpaid.Voided, 0u);
    EXPECT_EQ(unpaid.NetPay, b.NetPay.value());

    // The bank has both checks back; wages payable owes the second check's pay again.
    EXPECT_EQ(ledgerSum(), Decimal());
    Alias<GLBAL> bal(s);
    bal.Account = "1000";
    bal.FiscalPeriod = 1;
    ASSERT_EQ(get(bal, GLB::KEYACCOUNTFP), err::None);
    EXPECT_EQ(bal.Balance, Decimal());
    bal.Account = "2100";
    ASSERT_EQ(get(bal, GLB::KEYACCOUNTFP), err::None);
    EXPECT_EQ(bal.Balance, -b.NetPay.value());

    // A check that was never posted cannot be voided; nothing of the batch is posted.
    addBatch(7);
    PRTIMHD v{};
    v.EmployeeID = 1;
    v.BatchID = "7";
    v.ENDDATE = periodEnd;
    v.TimesheetID = 71;
    v.TYPE = "V";
    v.CheckNo = "9999";
    c.add(v);
    ui.expectMessage("Payroll Posting Not Completed",
                     "Check 9999 of employee 1 is not among the posted checks; its void cannot be posted and nothing "
                     "was posted.");
    EXPECT_NE(post({7}), 99);
    ui.done();
}

TEST_F(PostingWeek, PrintedChecksArePostedPaidAndAPreviewKeepsNothing)
{
    ASSERT_EQ(post({1}), 99);
    auto& g = postingGlobals(s);
    auto stamp = [&](unsigned employee, const char* check) {
        Alias<PRTRANS> t(s);
        t.TransID = transactionOf(employee).TransID;
        get(t, PRTR::KEYTRANSID);
        t.Paid = 2;
        t.CheckNo = check;
        t.CheckDate = Date::fromYmd(2026, 1, 12);
        put(t);
    };

    // A preview: the run's transaction is ended keeping nothing.
    {
        Transaction run(*s.database());
        ASSERT_EQ(run.begin(checkRunFiles()), err::None);
        stamp(1, "1001");
        g.checkRun = &run;
        s.DECIMALVARIABLE = 1;
        payrollGlobals(s).POSTTYPE = 7;
        POSTINGCONTROL(s);
        EXPECT_NE(payrollGlobals(s).POSTTYPE, 99);
        EXPECT_FALSE(run.active());
    }
    EXPECT_EQ(transactionOf(1).Paid, 0);
    EXPECT_EQ(transactionOf(1).CheckNo.str(), "");

    // The check run: stamped, then posted paid from the checking account to February.
    const auto employee = [&](unsigned id) {
        Alias<PREMP> e(s);
        e.EmployeeID = static_cast<std::uint16_t>(id);
        EXPECT_EQ(get(e, PRE::KEYEMPLOYEEID), err::None);
        return PREMP(e);
    };
    PREMP paid = employee(1);
    const PREMP unpaid = employee(2);
    const auto ledgerRows = c.count<GLTRANS>();
    Transaction run(*s.database());
    ASSERT_EQ(run.begin(checkRunFiles()), err::None);
    stamp(1, "1001");
    g.checkRun = &run;
    g.SELECTEDFISCALPERIOD = 2;
    g.OFFSETDATE = Date::fromYmd(2026, 2, 2);
    g.GLOBALDATE = Date::fromYmd(2026, 1, 12);
    g.ACCOUNTFIELD = "1000";
    s.DECIMALVARIABLE = 0;
    payrollGlobals(s).POSTTYPE = 7;
    POSTINGCONTROL(s);
    EXPECT_EQ(payrollGlobals(s).POSTTYPE, 99);
    EXPECT_FALSE(run.active());
    const PRTRANS a = transactionOf(1);
    EXPECT_EQ(a.Paid, 1);
    EXPECT_EQ(a.FPPaid, 2);
    EXPECT_EQ(a.CheckingAccount.str(), "1000");
    EXPECT_EQ(transactionOf(2).Paid, 0);
    // The paid employee's record takes the period of its last posted paycheck, and nothing else moves.
    paid.FPLastPaycheckPosted = 2;
    EXPECT_EQ(toImage(employee(1)), toImage(paid));
    EXPECT_EQ(toImage(employee(2)), toImage(unpaid));
    EXPECT_EQ(c.count<GLTRANS>(), ledgerRows + 2);
    Alias<GLBAL> bank(s);
    bank.Account = "1000";
    bank.FiscalPeriod = 2;
    ASSERT_EQ(get(bank, GLB::KEYACCOUNTFP), err::None);
    EXPECT_EQ(bank.Balance, -a.NetPay.value());
    EXPECT_EQ(ledgerSum(), Decimal());

    // Nothing stamped any more: nothing to post, said so.
    ui.expectMessage("Payroll Posting Not Completed", "No printed checks are waiting to be posted.");
    payrollGlobals(s).POSTTYPE = 7;
    POSTINGCONTROL(s);
    EXPECT_NE(payrollGlobals(s).POSTTYPE, 99);
    ui.done();
}

TEST_F(PostingWeek, CalendarAccrualsFallDueByTheirNextDateAndAVoidTakesThemBack)
{
    struct Accrual {
        unsigned employee;
        const char* interval;
        int every;
        Date next;
        double rate;
        bool reset;
        double earned;
        const char* accrued;      // on the transaction
        Date nextAfter;
        double earnedAfter;
    };
    // The week ends 1/10/2026.
    const Accrual vacation[] = {
        {1, "Month", 1, Date::fromYmd(2026, 1, 1), 8, false, 2, "8", Date::fromYmd(2026, 2, 1), 10},
        {2, "Year", 2, Date::fromYmd(2025, 12, 15), 16, true, 5, "16", Date::fromYmd(2027, 12, 15), 16},
    };
    const Accrual sick[] = {
        // Three months behind: each one falls due, and a month end stays a month end.
        {1, "Month", 1, Date::fromYmd(2025, 10, 31), 1.5, false, 0, "4.5", Date::fromYmd(2026, 1, 31), 4.5},
        // Not due before February.
        {2, "Month", 1, Date::fromYmd(2026, 2, 1), 4, true, 3, "0", Date::fromYmd(2026, 2, 1), 3},
    };
    for (auto& a : vacation) {
        Alias<PREMP> e(s);
        e.EmployeeID = a.employee;
        ASSERT_EQ(get(e, PRE::KEYEMPLOYEEID), err::None);
        e.VacType = "H";
        e.VacInterval = a.interval;
        e.VacFrequency = Decimal(a.every);
        e.VACDATE = a.next;
        e.VacRate = a.rate;
        e.VACRESET = a.reset;
        e.VacEarned = a.earned;
        const Accrual& k = sick[a.employee - 1];
        e.SickType = "H";
        e.SickInterval = k.interval;
        e.SickFrequency = Decimal(k.every);
        e.SICKDATE = k.next;
        e.SickRate = k.rate;
        e.SICKRESET = k.reset;
        e.SickEarned = k.earned;
        ASSERT_EQ(put(e), err::None);
    }
    ASSERT_EQ(post({1}), 99);

    for (auto& a : vacation) {
        SCOPED_TRACE(a.employee);
        EXPECT_EQ(transactionOf(a.employee).VacationAccrued, d(a.accrued));
        Alias<PREMP> e(s);
        e.EmployeeID = a.employee;
        ASSERT_EQ(get(e, PRE::KEYEMPLOYEEID), err::None);
        EXPECT_EQ(e.VACDATE, a.nextAfter);
        EXPECT_DOUBLE_EQ(e.VacEarned, a.earnedAfter);
    }
    for (auto& a : sick) {
        SCOPED_TRACE(a.employee);
        EXPECT_EQ(transactionOf(a.employee).SickAccrued, d(a.accrued));
        Alias<PREMP> e(s);
        e.EmployeeID = a.employee;
        ASSERT_EQ(get(e, PRE::KEYEMPLOYEEID), err::None);
        EXPECT_EQ(e.SICKDATE, a.nextAfter);
        EXPECT_DOUBLE_EQ(e.SickEarned, a.earnedAfter);
    }
    Alias<PREMP> one(s);
    one.EmployeeID = 1;

    // Voiding employee 1's pay takes the accruals back and their dates with them.
    addPayVoid(1, 4, 5);
    ASSERT_EQ(post({4}), 99);
    ASSERT_EQ(get(one, PRE::KEYEMPLOYEEID), err::None);
    EXPECT_EQ(one.VACDATE, vacation[0].next);
    EXPECT_DOUBLE_EQ(one.VacEarned, vacation[0].earned);
    EXPECT_EQ(one.SICKDATE, sick[0].next);
    EXPECT_DOUBLE_EQ(one.SickEarned, 0);
    ui.done();
}


TEST_F(PostingWeek, ARailroadCheckPassesTheCheckRunsDataCheck)
{
    Alias<SYSTEMS> sys(s);
    set(sys.fileBuffer(), -1);
    next(sys);
    sys.PAYROLLTYPE = 1;
    sys.T2EMPLERATE = d("4.9");
    sys.T2EMPLRRATE = d("13.1");
    sys.T2EMPLELIMIT = sys.T2EMPLRLIMIT = d("141000");
    put(sys);
    ASSERT_EQ(post({1}), 99);
    ASSERT_GT(transactionOf(1).T2WITHHELD.value().sign(), 0);
    DATAINTEGRITYPROGRESS(s);
    EXPECT_EQ(postingGlobals(s).CLOSEALL, 0);
    ui.done();
}

// A week ending in December paid in January is the new year's pay, in its first quarter and January; its
// void in January takes it back there and leaves December's year alone.
TEST_F(PostingWeek, PayBelongsToTheYearAndQuarterOfItsCheckDateAndSoDoesItsVoid)
{
    const Date december = Date::fromYmd(2025, 12, 27), january = Date::fromYmd(2026, 1, 2);
    for (auto& h : walk<PRTIMHD>(s, PRTH::KEYTIMESHEETID)) {
        Alias<PRTIMHD> a(s);
        a.TimesheetID = h.TimesheetID;
        ASSERT_EQ(get(a, PRTH::KEYTIMESHEETID), err::None);
        a.ENDDATE = december;
        ASSERT_EQ(put(a), err::None);
    }
    ASSERT_EQ(post({1}), 99);
    ASSERT_EQ(payChecks(january), 99);
    const PRTRANS a = transactionOf(1);
    ASSERT_EQ(a.PeriodEndDate, december);
    ASSERT_EQ(a.CheckDate, january);

    EXPECT_EQ(yearRow(1, 2025).EmployeeID, 0) << "December's year holds the January check";
    const PRPRIOR y = yearRow(1, 2026);
    EXPECT_EQ(y.Q1FedGross, a.GrossPay.value());
    EXPECT_EQ(y.YTDFedGross, a.GrossPay.value());
    EXPECT_EQ(y.Q4FedGross, Decimal());
    EXPECT_EQ(y.Q1SSWAGE, a.SSWages.value());
    Alias<PRPRIORS> st(s);
    st.EmployeeID = 1;
    st.StateID = "CA";
    st.EarningsYear = 2026;
    ASSERT_EQ(get(st, PRPS::KEYEMPLOYEESTATEYEAR), err::None);
    EXPECT_EQ(st.Q1StateGross, a.StateWages.value());
    Alias<PRPRIORD> ded(s);
    ded.EmployeeID = 1;
    ded.DedNumber = Decimal(1);
    ded.EARNINGSYEAR = 2026;
    ASSERT_EQ(get(ded, PRPD::KEYEMPLOYEEDEDYEAR), err::None);
    EXPECT_GT(ded.JAN.value().sign(), 0);
    EXPECT_EQ(ded.DEC, Decimal());

    // The void in January reverses the January figures: the year's pay is back to none.
    addCheckVoid(1, "1001", 6, 61);
    ASSERT_EQ(post({6}), 99);
    const PRTRANS reversal = transactionOf(1, true);
    EXPECT_EQ(reversal.CheckDate, january);
    const PRPRIOR after = yearRow(1, 2026);
    EXPECT_EQ(after.Q1FedGross, Decimal());
    EXPECT_EQ(after.YTDSSWAGE, Decimal());
    EXPECT_EQ(yearRow(1, 2025).EmployeeID, 0);
    ASSERT_EQ(get(st, PRPS::KEYEMPLOYEESTATEYEAR), err::None);
    EXPECT_EQ(st.YTDStateGross, Decimal());
    ui.done();
}

// A week ending in December posted and paid in January starts the new year's wage bases: the manager passed
// the 7,000.00 FUTA base in December, and the late week's check still pays FUTA wages.
TEST_F(PostingWeek, AWeekEndingInDecemberPostedInJanuaryStartsTheNewYearsWageBases)
{
    const auto endAll = [&](Date end) {
        for (auto& h : walk<PRTIMHD>(s, PRTH::KEYTIMESHEETID)) {
            Alias<PRTIMHD> a(s);
            a.TimesheetID = h.TimesheetID;
            ASSERT_EQ(get(a, PRTH::KEYTIMESHEETID), err::None);
            a.ENDDATE = end;
            ASSERT_EQ(put(a), err::None);
        }
    };
    c.clock().set(Date::fromYmd(2025, 12, 10), Time::fromHms(9, 0, 0));
    endAll(Date::fromYmd(2025, 12, 6));
    ASSERT_EQ(post({1}), 99);
    ASSERT_EQ(payChecks(Date::fromYmd(2025, 12, 10), 1001), 99);
    for (unsigned week = 2; week <= 3; ++week) {
        addBatch(week);
        addTimesheet(week, 2, 10 + 10 * week, 'T');
        addSalary(10 + 10 * week, 2, "3000");
        endAll(Date::fromYmd(2025, 12, 6 + 7 * int(week - 1)));
        ASSERT_EQ(post({week}), 99);
        ASSERT_EQ(payChecks(Date::fromYmd(2025, 12, 10 + 7 * int(week - 1)), int(1000 + 10 * week)), 99);
    }
    Decimal futa2025;
    for (auto& t : walk<PRTRANS>(s, PRTR::KEYTRANSID))
        if (t.EmployeeID == 2)
            futa2025 += t.FUTAWages;
    ASSERT_EQ(futa2025, d("7000"));

    c.clock().set(Date::fromYmd(2026, 1, 2), Time::fromHms(9, 0, 0));
    addBatch(4);
    addTimesheet(4, 2, 50, 'T');
    addSalary(50, 2, "3000");
    endAll(Date::fromYmd(2025, 12, 27));
    ASSERT_EQ(post({4}), 99);
    Alias<PRTRANS> late(s);
    ASSERT_EQ(last(late, PRTR::KEYTRANSID), err::None);
    EXPECT_EQ(late.PeriodEndDate, Date::fromYmd(2025, 12, 27));
    EXPECT_EQ(late.FUTAWages, d("3000"));
    ASSERT_EQ(payChecks(Date::fromYmd(2026, 1, 2), 1050), 99);
    EXPECT_EQ(yearRow(2, 2026).YTDFedGross, d("3000"));
    EXPECT_EQ(yearRow(2, 2025).YTDFedGross, d("9000"));
    ui.done();
}

// A void of the check alone takes its pay out of the year figures until a new check pays it, in the new
// check's year.
TEST_F(PostingWeek, AVoidOfTheCheckAloneTakesItsPayOutOfTheYearUntilItIsPaidAgain)
{
    ASSERT_EQ(post({1}), 99);
    ASSERT_EQ(payChecks(), 99);
    const Decimal gross = transactionOf(2).GrossPay.value();
    ASSERT_EQ(yearRow(2, 2026).YTDFedGross, gross);
    addBatch(6);
    PRTIMHD v{};
    v.EmployeeID = 2;
    v.BatchID = "6";
    v.ENDDATE = periodEnd;
    v.TimesheetID = 61;
    v.TYPE = "V";
    v.CheckNo = "1002";
    v.VOIDTYPE = "C";
    c.add(v);
    ASSERT_EQ(post({6}), 99);
    EXPECT_EQ(yearRow(2, 2026).YTDFedGross, Decimal());
    EXPECT_EQ(yearRow(2, 2026).Q1SSWAGE, Decimal());
    ASSERT_EQ(payChecks(periodEnd + 5, 1101), 99);
    EXPECT_EQ(yearRow(2, 2026).YTDFedGross, gross);
    EXPECT_EQ(yearRow(2, 2026).Q1FedGrossUser, gross);
    ui.done();
}

// The wages of lines worked in other states go to those states' year rows, each with its own share of the
// check's state tax; together they are the check's.
TEST_F(PostingWeek, EachStatesPayOfACheckGoesToThatStatesYearRow)
{
    addLine(11, 1, 1, "16", 30.0, "0", 45.0, 7, "MD");
    addLine(11, 1, 1, "8", 30.0, "0", 45.0, 7, "OK");
    ASSERT_EQ(post({1}), 99);
    ASSERT_EQ(payChecks(), 99);
    const PRTRANS a = transactionOf(1);
    std::map<std::string, std::pair<Decimal, Decimal>> byState;
    for (auto& line : walk<PRDETAIL>(s, PRDET::KEYTRANSID))
        if (line.TransID == a.TransID) {
            auto& [wages, tax] = byState[clip(line.State.view())];
            wages += line.StateWages;
            tax += line.StateWith;
        }
    ASSERT_EQ(byState.size(), 3u);
    Decimal wages, tax;
    for (auto& [state, figures] : byState) {
        SCOPED_TRACE(state);
        Alias<PRPRIORS> st(s);
        st.EmployeeID = 1;
        st.StateID = state;
        st.EarningsYear = 2026;
        ASSERT_EQ(get(st, PRPS::KEYEMPLOYEESTATEYEAR), err::None);
        EXPECT_GT(figures.first.sign(), 0);
        EXPECT_EQ(st.YTDStateGross, figures.first);
        EXPECT_EQ(st.Q1StateGrossUser, figures.first);
        EXPECT_EQ(st.YTDStateTaxUser, figures.second);
        wages += st.YTDStateGross;
        tax += st.YTDStateTax;
    }
    EXPECT_EQ(wages, a.StateWages.value());
    EXPECT_EQ(tax, a.State.value());
    ui.done();
}

// FUTA's base is 7,000.00: the manager's 3,000.00 checks pass it on the third. A void after that takes back
// only what leaves the year's FUTA wages at the base or the year's gross, whichever is less.
TEST_F(PostingWeek, AVoidAfterTheBaseWasPassedLeavesTheYearAtTheBaseOrItsGross)
{
    const auto futaOfYear = [&] {
        Decimal futa;
        for (auto& t : walk<PRTRANS>(s, PRTR::KEYTRANSID))
            if (t.EmployeeID == 2)
                futa += t.FUTAWages;
        return futa;
    };
    ASSERT_EQ(post({1}), 99);
    ASSERT_EQ(payChecks(periodEnd + 2, 1001), 99);
    for (unsigned week = 2; week <= 4; ++week) {
        addBatch(week);
        addTimesheet(week, 2, 10 + 10 * week, 'T');
        addSalary(10 + 10 * week, 2, "3000");
        ASSERT_EQ(post({week}), 99);
        ASSERT_EQ(payChecks(periodEnd + 2, int(1000 + 10 * week)), 99);
    }
    ASSERT_EQ(futaOfYear(), d("7000"));
    const PRTRANS first = transactionOf(2);
    ASSERT_EQ(first.FUTAWages, d("3000"));

    // 12,000.00 of gross: without the first check 9,000.00, still above the base.
    addCheckVoid(2, "1002", 6, 61);
    ASSERT_EQ(post({6}), 99);
    EXPECT_EQ(futaOfYear(), d("7000"));
    EXPECT_EQ(transactionOf(2, true).FUTAWages, Decimal());
    // Then 6,000.00 of gross: the year's FUTA wages are its gross.
    addCheckVoid(2, "1020", 7, 71);
    ASSERT_EQ(post({7}), 99);
    EXPECT_EQ(futaOfYear(), d("6000"));
    // The reversal's lines carry what it takes back.
    Decimal onLines;
    for (auto& line : walk<PRDETAIL>(s, PRDET::KEYTRANSID))
        if (line.EmployeeID == 2 && line.FUTAWages.value().sign() < 0)
            onLines += line.FUTAWages;
    EXPECT_EQ(onLines, d("-1000"));
    EXPECT_EQ(ledgerSum(), Decimal());
    ui.done();
}


// A pay package's travel item is other pay whose hours field holds its units (miles, days): a fringe by the
// hour is not charged on them, and the union transactions count the hours worked only.
TEST_F(PostingWeek, OtherPaysUnitsAreNotHoursForFringesOrUnionTransactions)
{
    PRTIMDET travel{};
    travel.TIMESHEETID = 11;
    travel.EMPLOYEEID = 1;
    travel.RecordType = 3;
    travel.DETAILTYPE = "Job";
    travel.JobID = "J-100";
    travel.REGHOURS = d("2");
    travel.AMOUNT = d("60");
    travel.FRTable = 7;
    travel.State = "CA";
    travel.Date_ = periodEnd;
    c.add(travel);
    ASSERT_EQ(post({1}), 99);

    const PRTRANS a = transactionOf(1);
    EXPECT_EQ(a.GrossPay, d("1485.00"));
    EXPECT_EQ(a.RegHours, d("40"));
    EXPECT_EQ(a.FREmplrTotal, d("236.25"));    // 45 hours worked x 5.25, none on the 2 units
    std::vector<PRUNTRAN> units;
    for (auto& u : walk<PRUNTRAN>(s, PRUNTR::KEYRECORDID))
        units.push_back(u);
    ASSERT_EQ(units.size(), 1u);
    EXPECT_EQ(units[0].REGULARHOURS, d("40"));
    EXPECT_EQ(units[0].OVERTIMEHOURS, d("5"));
    EXPECT_EQ(units[0].AMOUNT, d("236.25"));
    ui.done();
}

// Under a railroad payroll the unemployment wage limit is the month's: a check of each month pays up to it,
// however much the year's earlier months paid.
TEST_F(PostingWeek, ARailroadPayrollsUnemploymentLimitHoldsForEachMonth)
{
    Alias<SYSTEMS> sys(s);
    set(sys.fileBuffer(), -1);
    next(sys);
    sys.PAYROLLTYPE = 1;
    sys.FEDUNEMPLIMIT = d("1000");
    put(sys);
    ASSERT_EQ(post({1}), 99);
    ASSERT_EQ(payChecks(), 99);
    EXPECT_EQ(transactionOf(1).FUTAWages, d("1000"));
    // A second check in January has the month's limit used up.
    addBatch(2);
    addTimesheet(2, 1, 21, 'T');
    addLine(21, 1, 1, "8", 30.0, "0", 45.0, 0, "CA");
    ASSERT_EQ(post({2}), 99);
    ASSERT_EQ(payChecks(periodEnd + 5, 1101), 99);
    // February's check starts the month's limit again.
    c.clock().set(Date::fromYmd(2026, 2, 6), Time::fromHms(9, 0, 0));
    addBatch(3);
    addTimesheet(3, 1, 31, 'T');
    addLine(31, 1, 1, "40", 30.0, "0", 45.0, 0, "CA");
    ASSERT_EQ(post({3}), 99);
    std::vector<PRTRANS> checks;
    for (auto& t : walk<PRTRANS>(s, PRTR::KEYTRANSID))
        if (t.EmployeeID == 1)
            checks.push_back(t);
    ASSERT_EQ(checks.size(), 3u);
    EXPECT_EQ(checks[1].FUTAWages, Decimal());
    EXPECT_EQ(checks[2].FUTAWages, d("1000"));
    EXPECT_EQ(checks[2].FedUnemp, d("6.00"));
    ui.done();
}

} // namespace
} // namespace tespr
