// The year figures are the checks: pay posted, paid by the check run, voided after a wage base and paid
// again through POSTINGCONTROL leaves every stored year figure what the year's checks add up to; and the
// faults that rule mends, each checked against SQL sums over the posted rows: non-taxable pay kept out of
// federal gross and in other pay, a section 125 plan's wages exempt from FUTA only when marked so, a void
// after the Social Security base leaving the year's tax what its wages carry, a void in a new year capping
// with its check's year's base, a batch's void taken out of the year before its new pay is figured, unpaid
// pay counted towards the bases of its figured year and its own state, and the deductions' running
// quarters by check date.
//
// The company is the published 2026 set-up of PayFixture.h: Social Security 6.2 % each side to 184,500.00,
// Medicare 1.45 % and 0.9 % above 200,000.00, FUTA 0.6 % on 7,000.00; California where a test taxes there.
#include <gtest/gtest.h>

#include "platform/session/Session.h"
#include "platform/window/ScriptUi.h"
#include "suite/posting/Posting.h"
#include "suite/posting/YearFigures.h"
#include "suite/tesdata/PRBATCH.h"
#include "suite/tesdata/PRDED.h"
#include "suite/tesdata/PREMP.h"
#include "suite/tesdata/PREMPD.h"
#include "suite/tesdata/PRSTATE.h"
#include "suite/tesdata/PRTIMDET.h"
#include "suite/tesdata/PRTIMHD.h"
#include "suite/tesdata/PRTRANS.h"
#include "suite/tesdata/PayrollGlobals.h"
#include "tests/suite/posting/PayFixture.h"
#include "tests/support/CompanyDatabase.h"

namespace tespr {
namespace {

using testing::d;

struct YearFiguresPosting : ::testing::Test {
    YearFiguresPosting()
    {
        s.setUi(ui);
        // The pay is posted in its own year, whose bases it is figured with.
        c.clock().set(Date::fromYmd(2026, 1, 12), Time::fromHms(9, 0, 0));
        testing::openJanuary(c, [](SYSTEMS& sys) { sys.PRChecking = "1000"; });
        addEmployee(1);
    }

    void addEmployee(unsigned id) { testing::addWeeklyWorker(c, static_cast<std::uint16_t>(id)); }
    void addBatch(unsigned id)
    {
        PRBATCH b{};
        b.BatchID = static_cast<std::uint16_t>(id);
        c.add(b);
    }
    // A timesheet of one line of `hours` at `rate` (or a line of another kind of `amount`) in `batch`.
    void addSheet(unsigned batch, unsigned id, Date end, const char* hours, double rate,
                  std::vector<std::pair<Byte, const char*>> others = {})
    {
        const PRTIMDET l = testing::addOneLineSheet(c, batch, id, end, hours, rate);
        for (auto [type, amount] : others) {
            PRTIMDET o = l;
            o.RecordType = type;
            o.REGHOURS = Decimal();
            o.REGRATE = 0;
            o.AMOUNT = d(amount);
            o.NONTAXABLE = type == 4;
            o.Description = "Per diem";
            c.add(o);
        }
    }
    void addVoid(unsigned batch, unsigned id, const std::string& check, Date end, const char* option = "")
    {
        PRTIMHD v{};
        v.EmployeeID = 1;
        v.BatchID = std::to_string(batch);
        v.ENDDATE = end;
        v.TimesheetID = id;
        v.TYPE = "V";
        v.CheckNo = check;
        v.VOIDTYPE = option;
        c.add(v);
    }
    // A deduction of the employee's; a section 125 plan is marked exempt from FUTA unless `futa` says not.
    void addDeduction(unsigned number, const char* type, double rate, bool section125, bool futa = true)
    {
        testing::addEmployeeDeduction(c, number, type, rate, section125, futa);
    }

    // Employee `id` withholds in California (the fixture's published state set-up).
    void taxInCalifornia(unsigned id)
    {
        Alias<PREMP> e(s);
        e.EmployeeID = static_cast<std::uint16_t>(id);
        ASSERT_EQ(get(e, PRE::KEYEMPLOYEEID), err::None);
        e.TaxState = "CA";
        ASSERT_EQ(put(e), err::None);
    }
    // Batch `batch` of one timesheet of employee `id`: one California line of `hours` at `rate`, its
    // unemployment charged to `unemployment` (blank: California).
    void addStateSheet(unsigned batch, unsigned id, Date end, const char* hours, double rate,
                       const char* unemployment = "")
    {
        addBatch(batch);
        PRTIMHD h{};
        h.EmployeeID = static_cast<std::uint16_t>(id);
        h.BatchID = std::to_string(batch);
        h.ENDDATE = end;
        h.TimesheetID = batch * 10;
        h.TYPE = "T";
        c.add(h);
        PRTIMDET l{};
        l.TIMESHEETID = static_cast<Long>(h.TimesheetID);
        l.EMPLOYEEID = h.EmployeeID;
        l.RecordType = 1;
        l.DETAILTYPE = "G/L Account";
        l.GLAccount = "5000";
        l.REGHOURS = d(hours);
        l.REGRATE = rate;
        l.Date_ = end;
        l.State = "CA";
        l.UnempState = unemployment;
        c.add(l);
    }

    int post(std::vector<std::uint32_t> batches)
    {
        postingGlobals(s).TAGQUE = std::move(batches);
        payrollGlobals(s).POSTTYPE = 1;
        POSTINGCONTROL(s);
        return payrollGlobals(s).POSTTYPE;
    }
    // The check run's share for every unpaid transaction, numbered from `check`, then its posting.
    int payAll(Date checkDate, int& check)
    {
        Transaction run(*s.database());
        if (run.begin(checkRunFiles()) != err::None)
            return -1;
        std::vector<Long> unpaid;
        for (auto& t : walk<PRTRANS>(s, PRTR::KEYTRANSID))
            if (t.Paid == 0 && t.Voided == 0)
                unpaid.push_back(t.TransID);
        for (Long id : unpaid) {
            Alias<PRTRANS> t(s);
            t.TransID = id;
            get(t, PRTR::KEYTRANSID);
            t.Paid = 2;
            t.CheckNo = std::to_string(check++);
            t.CheckDate = checkDate;
            put(t);
        }
        return testing::postStampedChecks(s, run);
    }

    // What the year figures of 2026 and the checks disagree on, the clerk's typing apart.
    std::string faults(int year = 2026)
    {
        std::string out;
        for (const auto& f : compareYearFigures(s, 1, year))
            if (!f.clerks)
                out += describe(f) + "\n";
        return out;
    }
    // One whole number (cents) from SQL over the company as it stands.
    long long sql(const std::string& query)
    {
        testing::CompanyDatabase db(c.folder(), false);
        return db.numbers(query)[0][0];
    }

    TestCompany c;
    Session& s = c.session();
    ScriptUi ui;
};

const Date week1 = Date::fromYmd(2026, 1, 10), week2 = Date::fromYmd(2026, 1, 17), week3 = Date::fromYmd(2026, 1, 24);

// An executive paid 150,000.00 and then 50,000.00 passes the Social Security base on the second check;
// the first is voided, the pay posted again and paid. After every step the stored figures are the checks'.
TEST_F(YearFiguresPosting, PostingAVoidAfterTheBaseAndACheckRunKeepTheYearFiguresTheChecks)
{
    int check = 3001;
    addBatch(1);
    addSheet(1, 11, week1, "1", 150000);
    ASSERT_EQ(post({1}), 99);
    EXPECT_EQ(faults(), "");
    ASSERT_EQ(payAll(week1, check), 99);
    EXPECT_EQ(faults(), "");
    addBatch(2);
    addSheet(2, 21, week2, "1", 50000);
    ASSERT_EQ(post({2}), 99);
    ASSERT_EQ(payAll(week2, check), 99);
    EXPECT_EQ(faults(), "");
    // The second check carried only what the base left.
    EXPECT_EQ(sql("SELECT SSWages FROM PRTRANS WHERE CheckNo = '3002'"), 3450000);

    addBatch(3);
    addVoid(3, 31, "3001", week3);
    addSheet(3, 32, week3, "1", 150000);
    ASSERT_EQ(post({3}), 99);
    EXPECT_EQ(faults(), "");
    ASSERT_EQ(payAll(week3, check), 99);
    EXPECT_EQ(faults(), "");
    EXPECT_EQ(sql("SELECT COUNT(*) FROM PRTRANS WHERE Paid = 1"), 4);
}

// A void after the base: the year's Social Security wages fall back to the gross left (50,000.00), and
// the employee's and the employer's tax to what those wages carry, on the checks (what the year-end forms
// and the liability days read) and in the year figures (box 3 x 6.2 % = box 4).
TEST_F(YearFiguresPosting, AVoidAfterTheBaseLeavesTheYearsTaxWhatItsWagesCarry)
{
    int check = 3001;
    addBatch(1);
    addSheet(1, 11, week1, "1", 150000);
    ASSERT_EQ(post({1}), 99);
    ASSERT_EQ(payAll(week1, check), 99);
    addBatch(2);
    addSheet(2, 21, week2, "1", 50000);
    ASSERT_EQ(post({2}), 99);
    ASSERT_EQ(payAll(week2, check), 99);
    addBatch(3);
    addVoid(3, 31, "3001", week3);
    ASSERT_EQ(post({3}), 99);

    const std::string paid = " FROM PRTRANS WHERE EmployeeID = 1 AND Paid = 1";
    EXPECT_EQ(sql("SELECT SUM(SSWages)" + paid), 5000000);
    EXPECT_EQ(sql("SELECT SUM(SSWithheld)" + paid), 310000);
    EXPECT_EQ(sql("SELECT SUM(SSAccrued)" + paid), 310000);
    // The reversal's lines carry its employer's tax, as every check's do.
    EXPECT_EQ(sql("SELECT SUM(d.SSAccrual) FROM PRDETAIL d JOIN PRTRANS t ON t.TransID = d.TransID"
                  " WHERE t.Paid = 1"),
              310000);
    EXPECT_EQ(sql("SELECT YTDSSWAGEUSER FROM PRPRIOR WHERE EmployeeID = 1 AND EarningsYear = 2026"), 5000000);
    EXPECT_EQ(sql("SELECT YTDSocialSecurityUser FROM PRPRIOR WHERE EmployeeID = 1 AND EarningsYear = 2026"), 310000);
}

// On a railroad payroll the same void leaves the year's Tier II taxes, the employee's and the employer's,
// what the year's compensation left (50,000.00) carries: 4.9 % and 13.1 % to a base of 137,700.00.
TEST_F(YearFiguresPosting, ARailroadVoidAfterTheTierTwoBaseLeavesItsTaxesWhatTheCompensationLeftCarries)
{
    {
        Alias<SYSTEMS> sys(s);
        set(sys.fileBuffer(), -1);
        ASSERT_EQ(next(sys), err::None);
        sys.PAYROLLTYPE = 1;
        sys.T2EMPLERATE = d("4.9");
        sys.T2EMPLRRATE = d("13.1");
        sys.T2EMPLELIMIT = d("137700");
        sys.T2EMPLRLIMIT = d("137700");
        ASSERT_EQ(put(sys), err::None);
    }
    int check = 3001;
    addBatch(1);
    addSheet(1, 11, week1, "1", 150000);
    ASSERT_EQ(post({1}), 99);
    ASSERT_EQ(payAll(week1, check), 99);
    addBatch(2);
    addSheet(2, 21, week2, "1", 50000);
    ASSERT_EQ(post({2}), 99);
    ASSERT_EQ(payAll(week2, check), 99);
    ASSERT_EQ(sql("SELECT T2WITHHELD FROM PRTRANS WHERE CheckNo = '3001'"), 674730);
    ASSERT_EQ(sql("SELECT T2WITHHELD FROM PRTRANS WHERE CheckNo = '3002'"), 0);
    addBatch(3);
    addVoid(3, 31, "3001", week3);
    ASSERT_EQ(post({3}), 99);

    const std::string paid = " FROM PRTRANS WHERE EmployeeID = 1 AND Paid = 1";
    EXPECT_EQ(sql("SELECT SUM(T2WITHHELD)" + paid), 245000);
    EXPECT_EQ(sql("SELECT SUM(T2ACCRUED)" + paid), 655000);
    EXPECT_EQ(sql("SELECT YTDTier2EmpleUser FROM PRPRIOR WHERE EmployeeID = 1 AND EarningsYear = 2026"), 245000);
    EXPECT_EQ(faults(), "");
}

// A new check and a void of an earlier one in the same batch, the void entered after it: the new pay is
// figured on the year without the voided check, so no Additional Medicare is withheld below 200,000.00.
TEST_F(YearFiguresPosting, ABatchsVoidLeavesTheYearBeforeItsNewPayIsFigured)
{
    int check = 3001;
    addBatch(1);
    addSheet(1, 11, week1, "1", 210000);
    ASSERT_EQ(post({1}), 99);
    ASSERT_EQ(payAll(week1, check), 99);
    // The first check withheld 0.9 % on the 10,000.00 above the threshold.
    EXPECT_EQ(sql("SELECT MCWithheld - MCAccrued FROM PRTRANS WHERE CheckNo = '3001'"), 9000);

    addBatch(2);
    addSheet(2, 21, week2, "1", 40000);
    addVoid(2, 22, "3001", week2);
    ASSERT_EQ(post({2}), 99);
    EXPECT_EQ(sql("SELECT MCWithheld - MCAccrued FROM PRTRANS WHERE EmployeeID = 1 AND Paid = 0"), 0);
    ASSERT_EQ(payAll(week2, check), 99);
    EXPECT_EQ(sql("SELECT SUM(MCWithheld - MCAccrued) FROM PRTRANS WHERE Paid = 1"), 0);
    EXPECT_EQ(faults(), "");
}

// Non-taxable pay is no federal gross: the year keeps it as other pay; a section 125 plan exempt from
// FUTA is in the year's wages exempt from it; and the deductions' running quarters go by the check date
// (a week ending in March paid in April is the second quarter's).
TEST_F(YearFiguresPosting, NonTaxablePayAndExemptWagesAreKeptApartAndQuartersGoByCheckDate)
{
    addDeduction(2, "Flat Amount", 25, true);
    addBatch(1);
    const Date march = Date::fromYmd(2026, 3, 28), april = Date::fromYmd(2026, 4, 3);
    addSheet(1, 11, march, "40", 25, {{4, "75.00"}});
    ASSERT_EQ(post({1}), 99);
    int check = 3001;
    ASSERT_EQ(payAll(april, check), 99);

    const std::string year = " FROM PRPRIOR WHERE EmployeeID = 1 AND EarningsYear = 2026";
    const std::string paid = " FROM PRTRANS WHERE EmployeeID = 1 AND Paid = 1";
    ASSERT_EQ(sql("SELECT SUM(NonTaxPay)" + paid), 7500);
    EXPECT_EQ(sql("SELECT YTDFedGrossUser" + year), sql("SELECT SUM(GrossPay - NonTaxPay)" + paid));
    EXPECT_EQ(sql("SELECT Q2FedGrossUser" + year), 100000);
    EXPECT_EQ(sql("SELECT YTDOtherPayUser" + year), 7500);
    EXPECT_EQ(sql("SELECT Q2OtherPayUser" + year), 7500);
    const std::string taken = "SELECT SUM(AMOUNT) FROM PRTDED WHERE DedNumber = 2";
    ASSERT_EQ(sql(taken), 2500);
    EXPECT_EQ(sql("SELECT YTDNonFUTAUser" + year), 2500);
    EXPECT_EQ(sql("SELECT QUARTER1 FROM PREMPD WHERE EmployeeID = 1 AND DedNumber = 2"), 0);
    EXPECT_EQ(sql("SELECT QUARTER2 FROM PREMPD WHERE EmployeeID = 1 AND DedNumber = 2"), 2500);
    EXPECT_EQ(faults(), "");
}

// Wages exempt from FUTA are what the deductions marked exempt from it take, a section 125 plan's too: one
// plan marked so lowers the check's FUTA wages and is in the year's exempt wages, one not marked does
// neither, though both stay out of the wages the employee is taxed on.
TEST_F(YearFiguresPosting, ASection125PlanIsExemptFromFutaOnlyWhenMarkedSo)
{
    addDeduction(2, "Flat Amount", 25, true);
    addDeduction(3, "Flat Amount", 40, true, false);
    addBatch(1);
    addSheet(1, 11, week1, "40", 25);
    ASSERT_EQ(post({1}), 99);
    int check = 3001;
    ASSERT_EQ(payAll(week1, check), 99);

    const std::string paid = " FROM PRTRANS WHERE EmployeeID = 1 AND Paid = 1";
    const std::string marked = "(SELECT SUM(AMOUNT) FROM PRTDED WHERE DedNumber = 2)";
    ASSERT_EQ(sql("SELECT " + marked), 2500);
    ASSERT_EQ(sql("SELECT SUM(AMOUNT) FROM PRTDED WHERE DedNumber = 3"), 4000);
    EXPECT_EQ(sql("SELECT SUM(FUTAWages)" + paid), sql("SELECT SUM(GrossPay) - " + marked + paid));
    EXPECT_EQ(sql("SELECT SUM(FUTAWages)" + paid), 97500);
    EXPECT_EQ(sql("SELECT SUM(d.FUTAWages) FROM PRDETAIL d JOIN PRTRANS t ON t.TransID = d.TransID WHERE t.Paid = 1"),
              97500);
    // Both plans stay out of Social Security wages.
    EXPECT_EQ(sql("SELECT SUM(SSWages)" + paid), 93500);
    EXPECT_EQ(sql("SELECT YTDNonFUTAUser FROM PRPRIOR WHERE EmployeeID = 1 AND EarningsYear = 2026"),
              sql("SELECT " + marked));
    EXPECT_EQ(faults(), "");
}

// The wage bases are measured against the pay of the year it was figured for: pay posted and not yet paid
// counts in the year its check will be dated in (a week ending in December posted in January is January's),
// and in a state by the wages its lines charged to that state. California's unemployment base is 7,000.00.
TEST_F(YearFiguresPosting, UnpaidPayCountsTowardsTheBasesOfItsFiguredYearAndItsOwnState)
{
    PRSTATE oregon{};
    oregon.StateID = "OR";
    oregon.StateName = "Oregon";
    oregon.UnempEmployerRate = 2.4;
    oregon.UnempWageLimit = d("54300");
    c.add(oregon);
    const std::string california = "SELECT SUM(d.SUTAWages) FROM PRDETAIL d JOIN PRTRANS t ON t.TransID = d.TransID "
                                   "WHERE d.UnempState = 'CA' AND t.BatchID = ";
    struct Case {
        const char* name;
        Date firstEnd;
        const char* firstUnemployment;   // the first week's unemployment state; blank: its own
        long long secondCalifornia, secondFuta;
    };
    const Case cases[] = {
        // Two unpaid weeks in California: the second is taxed on what the base leaves.
        {"one state", week1, "", 200000, 200000},
        // The first week's unemployment went to Oregon: California's base is whole for the second.
        {"first charged to Oregon", week1, "OR", 500000, 200000},
        // The first week ended in December, posted in January with January's bases: it is January's pay.
        {"first ending in December", Date::fromYmd(2025, 12, 27), "", 200000, 200000},
    };
    unsigned employee = 1, batch = 1;
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        // Each case an employee of its own, with nothing paid yet.
        if (employee > 1)
            addEmployee(employee);
        taxInCalifornia(employee);
        const unsigned first = batch++, second = batch++;
        addStateSheet(first, employee, k.firstEnd, "1", 5000, k.firstUnemployment);
        ASSERT_EQ(post({first}), 99);
        const std::string ofFirst = "'" + std::to_string(first) + "'", ofSecond = "'" + std::to_string(second) + "'";
        ASSERT_EQ(sql("SELECT SUM(FUTAWages) FROM PRTRANS WHERE BatchID = " + ofFirst), 500000);
        addStateSheet(second, employee, week2, "1", 5000);
        ASSERT_EQ(post({second}), 99);
        EXPECT_EQ(sql(california + ofSecond), k.secondCalifornia);
        EXPECT_EQ(sql("SELECT SUTAWages FROM PRTRANS WHERE BatchID = " + ofSecond), k.secondCalifornia);
        EXPECT_EQ(sql("SELECT FUTAWages FROM PRTRANS WHERE BatchID = " + ofSecond), k.secondFuta);
        ++employee;
    }
}

// A void caps with the bases of the voided check's year, not today's set-up: California's unemployment
// base of 10,000.00 in 2025 is 7,000.00 when a check of December is voided in January, and the year's
// unemployment wages after the void are what the 2025 base leaves of its other check, all 8,000.00.
TEST_F(YearFiguresPosting, AVoidInANewYearCapsWithTheBasesOfTheVoidedChecksYear)
{
    taxInCalifornia(1);
    const auto californiaBase = [&](const char* base) {
        Alias<PRSTATE> ca(s);
        ca.StateID = "CA";
        ASSERT_EQ(get(ca, PRS::KEYSTATEID), err::None);
        ca.UnempWageLimit = d(base);
        ASSERT_EQ(put(ca), err::None);
    };
    californiaBase("10000");
    int check = 3001;
    for (unsigned week = 1; week <= 2; ++week) {
        const Date end = Date::fromYmd(2025, 11, 29) + 7 * int(week), paidOn = end + 4;
        c.clock().set(paidOn, Time::fromHms(9, 0, 0));
        addStateSheet(week, 1, end, "1", 8000);
        ASSERT_EQ(post({week}), 99);
        ASSERT_EQ(payAll(paidOn, check), 99);
    }
    const std::string paid = " FROM PRTRANS WHERE EmployeeID = 1 AND Paid = 1";
    ASSERT_EQ(sql("SELECT SUTAWages FROM PRTRANS WHERE CheckNo = '3002'"), 200000);

    californiaBase("7000");
    c.clock().set(Date::fromYmd(2026, 1, 12), Time::fromHms(9, 0, 0));
    addBatch(3);
    addVoid(3, 31, "3001", Date::fromYmd(2025, 12, 6));
    ASSERT_EQ(post({3}), 99);
    EXPECT_EQ(sql("SELECT SUM(SUTAWages)" + paid), 800000);
    EXPECT_EQ(sql("SELECT SUM(StateUnempAccr)" + paid), 27200);   // 3.4 % of 8,000.00
    EXPECT_EQ(sql("SELECT YTDUnemploymentWagesUser FROM PRPRIORS WHERE EmployeeID = 1 AND StateID = 'CA' AND "
                  "EarningsYear = 2025"),
              800000);
    EXPECT_EQ(faults(2025), "");
}

// A check voided alone leaves its pay posted and unpaid again: its deductions' running quarters go back
// to the quarter its period ended in, where the next check run takes them from.
TEST_F(YearFiguresPosting, ACheckVoidedAloneTakesItsDeductionsBackToItsPeriodEndsQuarter)
{
    addDeduction(2, "Flat Amount", 25, true);
    addBatch(1);
    const Date march = Date::fromYmd(2026, 3, 28), april = Date::fromYmd(2026, 4, 3);
    addSheet(1, 11, march, "40", 25);
    ASSERT_EQ(post({1}), 99);
    int check = 3001;
    ASSERT_EQ(payAll(april, check), 99);
    addBatch(2);
    addVoid(2, 21, "3001", march, "C");
    ASSERT_EQ(post({2}), 99);

    ASSERT_EQ(sql("SELECT COUNT(*) FROM PRTRANS WHERE EmployeeID = 1 AND Paid = 0"), 1);
    EXPECT_EQ(sql("SELECT QUARTER1 FROM PREMPD WHERE EmployeeID = 1 AND DedNumber = 2"), 2500);
    EXPECT_EQ(sql("SELECT QUARTER2 FROM PREMPD WHERE EmployeeID = 1 AND DedNumber = 2"), 0);
    EXPECT_EQ(faults(), "");
    // Paid again in April, they are the second quarter's once more.
    ASSERT_EQ(payAll(april, check), 99);
    EXPECT_EQ(sql("SELECT QUARTER1 FROM PREMPD WHERE EmployeeID = 1 AND DedNumber = 2"), 0);
    EXPECT_EQ(sql("SELECT QUARTER2 FROM PREMPD WHERE EmployeeID = 1 AND DedNumber = 2"), 2500);
    EXPECT_EQ(faults(), "");
}

} // namespace
} // namespace tespr
