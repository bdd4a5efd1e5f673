// Hand-worked checks, to the cent, of gross to net over the company's stored tables (seeded with the
// published figures in PayFixture.h). Each case says the rule it follows and shows its arithmetic.
#include <gtest/gtest.h>

#include "suite/posting/CompanyTables.h"
#include "suite/tesdata/PREMP.h"
#include "tests/suite/posting/PayFixture.h"

namespace tespr {
namespace {

using namespace pay;
using testing::d;

struct GrossToNet : ::testing::Test {
    GrossToNet()
    {
        testing::seedPublishedTables(c);
        f = loadFederalValues(c.session());
    }
    // One salary line of `wages`.
    static PayInput salary(const char* wages, int periods)
    {
        PayInput in;
        in.periods = periods;
        PayLine l;
        l.kind = LineKind::Salary;
        l.amount = d(wages);
        in.lines.push_back(l);
        return in;
    }
    TestCompany c;
    FederalValues f;
};

TEST_F(GrossToNet, FederalPercentageMethodForEachFilingStatusAndW4Step)
{
    // Publication 15-T (2026), Worksheet 1A with the annual tables: 1c = wages x periods; 1i = 1c + 4(a)
    // - 4(b) - (12,900 married / 8,600 otherwise, 0 with the step 2 box); 2g = tax of the schedule; 3c =
    // (2g - step 3) / periods; 4b = 3c + extra; rounded to the cent.
    struct Case {
        const char* what;
        FilingStatus status;
        bool step2;
        int periods;
        const char* wages;
        const char *step3, *step4a, *step4b, *extra;
        bool extraPercent;
        const char* expected;
    };
    const Case cases[] = {
        // 52,000 - 8,600 = 43,400: 1,240 + 12% x 23,500 = 4,060 / 52 = 78.077
        {"single weekly", FilingStatus::Single, false, 52, "1000", "0", "0", "0", "0", false, "78.08"},
        // 52,000 on the checkbox schedule: 620 + 2,280 + 22% x 18,750 = 7,025 / 52 = 135.096
        {"single weekly, step 2", FilingStatus::Single, true, 52, "1000", "0", "0", "0", "0", false, "135.10"},
        // 78,000 - 12,900 = 65,100: 2,480 + 12% x 21,000 = 5,000 / 26 = 192.308
        {"married bi-weekly", FilingStatus::Married, false, 26, "3000", "0", "0", "0", "0", false, "192.31"},
        // 78,000 on the checkbox schedule: 1,240 + 4,560 + 22% x 11,500 = 8,330 / 26 = 320.385
        {"married bi-weekly, step 2", FilingStatus::Married, true, 26, "3000", "0", "0", "0", "0", false, "320.38"},
        // 52,000 - 8,600 = 43,400 -> 4,060; (4,060 - 2,000) / 26 = 79.231
        {"single bi-weekly, step 3", FilingStatus::Single, false, 26, "2000", "2000", "0", "0", "0", false, "79.23"},
        // 62,400 + 5,200 - 1,300 - 8,600 = 57,700: 1,770 + 12% x 24,450 = 4,704; (4,704 - 2,000) / 52 = 52.00;
        // + 10.00 extra
        {"head of household weekly, steps 3 and 4", FilingStatus::HeadOfHousehold, false, 52, "1200", "2000",
         "5200", "1300", "10", false, "62.00"},
        // 41,600 - 12,900 = 28,700: 10% x 9,400 = 940 / 52 = 18.077; + 2% of 800.00 = 16.00
        {"married weekly, extra percent of gross", FilingStatus::Married, false, 52, "800", "0", "0", "0", "2",
         true, "34.08"},
        // 15,600 - 8,600 = 7,000: below the first taxed bracket
        {"single weekly under the threshold", FilingStatus::Single, false, 52, "300", "0", "0", "0", "0", false,
         "0.00"},
        // step 3 larger than the tax: nothing, never a negative
        {"step 3 above the tax", FilingStatus::Single, false, 52, "400", "5000", "0", "0", "0", false, "0.00"},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.what);
        PayInput in = salary(k.wages, k.periods);
        in.w4.status = k.status;
        in.w4.step2 = k.step2;
        in.w4.step3 = d(k.step3);
        in.w4.step4a = d(k.step4a);
        in.w4.step4b = d(k.step4b);
        in.w4.extra = d(k.extra);
        in.w4.extraIsPercent = k.extraPercent;
        EXPECT_EQ(grossToNet(f, in).federal, d(k.expected)) << grossToNet(f, in).federal.toString();
    }
}

TEST_F(GrossToNet, WageBasesAreCrossedInsideOneCheck)
{
    // SSA 2026 base 184,500.00: 184,000.00 paid so far leaves 500.00 at 6.2 % = 31.00 each side.
    PayInput in = salary("1000", 52);
    in.ytd.ssWages = d("184000");
    in.ytd.mcWages = d("184000");
    auto r = grossToNet(f, in);
    EXPECT_EQ(r.ssWages, d("500"));
    EXPECT_EQ(r.ssWithheld, d("31.00"));
    EXPECT_EQ(r.ssAccrued, d("31.00"));
    EXPECT_EQ(r.mcWithheld, d("14.50"));

    // Additional Medicare (IRC 3101(b)(2)): 199,500.00 so far, 500.00 of this check above 200,000.00 at
    // 0.9 % = 4.50 more for the employee only; 1.45 % of 1,000.00 = 14.50 each side.
    in.ytd.ssWages = d("199500");
    in.ytd.mcWages = d("199500");
    r = grossToNet(f, in);
    EXPECT_EQ(r.ssWithheld, d("0"));
    EXPECT_EQ(r.mcWages, d("1000"));
    EXPECT_EQ(r.mcWithheld, d("19.00"));
    EXPECT_EQ(r.mcAccrued, d("14.50"));
    // Wholly above the threshold: 1.45 % + 0.9 % = 23.50
    in.ytd.mcWages = d("250000");
    EXPECT_EQ(grossToNet(f, in).mcWithheld, d("23.50"));

    // FUTA (IRC 3306(b)(1)): 6,800.00 so far leaves 200.00 of the 7,000.00 at 0.6 % = 1.20.
    in.ytd.futaWages = d("6800");
    r = grossToNet(f, in);
    EXPECT_EQ(r.futaWages, d("200"));
    EXPECT_EQ(r.futa, d("1.20"));
}

TEST_F(GrossToNet, ARailroadPayrollWithholdsTierIIToItsOwnWageBases)
{
    // Railroad Retirement Tax Act (IRC 3201(b), 3221(b)): Tier II at 4.9 % for the employee and 13.1 % for
    // the employer, each to the Tier II wage base (141,000.00 here, as the company stores it), beside
    // Tier I, which is Social Security and Medicare.
    f.railroad = true;
    f.tier2EmployeeRate = d("4.9");
    f.tier2EmployerRate = d("13.1");
    f.tier2EmployeeLimit = f.tier2EmployerLimit = d("141000");
    PayInput in = salary("2000", 52);
    in.ytd.ssWages = d("140000");          // 1,000.00 of this check is under the Tier II base
    auto r = grossToNet(f, in);
    EXPECT_EQ(r.tier2Withheld, d("49.00"));
    EXPECT_EQ(r.tier2Accrued, d("131.00"));
    EXPECT_EQ(r.ssWithheld, d("124.00"));  // Tier I: all 2,000.00 at 6.2 %
    const Decimal withoutTier2 = [&] {
        auto g = f;
        g.railroad = false;
        return grossToNet(g, in).net;
    }();
    EXPECT_EQ(r.net, withoutTier2 - d("49.00"));
    // Past the base: none; not a railroad payroll: none.
    in.ytd.ssWages = d("150000");
    EXPECT_EQ(grossToNet(f, in).tier2Withheld, Decimal());
    f.railroad = false;
    in.ytd.ssWages = Decimal();
    EXPECT_EQ(grossToNet(f, in).tier2Withheld, Decimal());
}

TEST_F(GrossToNet, CaliforniaWithholdingWithAllowancesAndItsPayrollTaxes)
{
    PREMP e{};
    e.EmployeeID = 1;
    e.StateExempt = 2;
    PayInput in = salary("1000", 52);
    in.state = loadStateTax(c.session(), "CA", e);
    in.ytd.suiWages = d("6500");
    auto r = grossToNet(f, in);
    // DE 44 Method B: 52,000 - 5,706 = 46,294; 1.1% x 11,079 + 2.2% x 15,185 + 4.4% x 15,188 + 6.6% x 4,842
    // = 121.869 + 334.070 + 668.272 + 319.572 = 1,443.783; less 2 x 158.40 = 1,126.983 / 52 = 21.673.
    EXPECT_EQ(r.state, d("21.67"));
    EXPECT_EQ(r.sdi, d("13.00"));               // 1.3 % of 1,000.00
    EXPECT_EQ(r.suiWages, d("500"));            // 7,000.00 - 6,500.00
    EXPECT_EQ(r.suiEmployer, d("17.00"));       // 3.4 % of 500.00

    // A state the company has not set up withholds nothing.
    EXPECT_FALSE(loadStateTax(c.session(), "NV", e).withholds);
}

TEST_F(GrossToNet, TheEmployersDisabilityIsPartedAmongTheTaxableLinesOnly)
{
    // 700.00 salary, 100.00 non-taxable other pay, 300.00 taxable other pay: 1,000.00 of disability wages at
    // the employer's 0.5 % = 5.00; 700/1,000 of it is 3.50, the non-taxable line none, the last 1.50.
    PayInput in = salary("700", 52);
    for (auto [kind, amount] : {std::pair{LineKind::NonTaxableOther, "100"}, {LineKind::TaxableOther, "300"}}) {
        PayLine l;
        l.kind = kind;
        l.amount = d(amount);
        in.lines.push_back(l);
    }
    in.state.sdiEmployerRate = d("0.5");
    const auto r = grossToNet(f, in);
    EXPECT_EQ(r.sdiWages, d("1000"));
    EXPECT_EQ(r.sdiEmployer, d("5.00"));
    EXPECT_EQ(r.sdi, Decimal());
    ASSERT_EQ(r.lines.size(), 3u);
    EXPECT_EQ(r.lines[0].sdiEmployer, d("3.50"));
    EXPECT_EQ(r.lines[1].sdiEmployer, Decimal());
    EXPECT_EQ(r.lines[2].sdiEmployer, d("1.50"));
    // The employer's share is no withholding: the net is that of a state without it.
    in.state.sdiEmployerRate = Decimal();
    EXPECT_EQ(grossToNet(f, in).net, r.net);
}

// An amount of the check parted among its lines by their weights adds up to it to the cent; the largest
// line (the last of equals) takes what the rounding leaves, and a line of no weight takes none.
TEST(PartOut, ThePartsAddUpToTheAmountAndFollowTheWeights)
{
    const struct {
        const char* amount;
        std::vector<const char*> weights, parts;
    } cases[] = {
        {"10.00", {"100", "100", "100"}, {"3.33", "3.33", "3.34"}},
        {"10.00", {"300", "100", "100"}, {"6.00", "2.00", "2.00"}},
        {"0.07", {"100", "0", "200", "100"}, {"0.02", "0", "0.03", "0.02"}},   // 0.0175, 0.035, 0.0175
        {"-3.50", {"200", "200", "200"}, {"-1.17", "-1.17", "-1.16"}},       // a reversal's, turned round
        {"1400.00", {"1000", "400"}, {"1000", "400"}},                      // uncapped wages: the pay itself
        {"5.00", {"-100", "600"}, {"-1.00", "6.00"}},                       // a negative line
        {"1.00", {"0.3", "0.125", "0.075"}, {"0.60", "0.25", "0.15"}},      // weights of more places
        {"12345678901234567.89", {"1", "2"}, {"4115226300411522.63", "8230452600823045.26"}},   // beyond cents
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.amount);
        std::vector<Decimal> parts(c.weights.size());
        ASSERT_TRUE(partOut(d(c.amount), parts.size(), [&](std::size_t i) { return d(c.weights[i]); },
                            [&](std::size_t i, const Decimal& p) { parts[i] += p; }));
        for (std::size_t i = 0; i < parts.size(); ++i)
            EXPECT_EQ(parts[i], d(c.parts[i])) << "item " << i;
    }
    // Nothing to part on: nothing is parted, and the caller is told.
    bool taken = false;
    const auto take = [&](std::size_t, const Decimal&) { taken = true; };
    EXPECT_FALSE(partOut(d("1.00"), 2, [](std::size_t) { return Decimal(); }, take));
    EXPECT_FALSE(partOut(d("1.00"), 2, [](std::size_t i) { return i ? d("-5") : d("5"); }, take));
    EXPECT_TRUE(partOut(Decimal(), 2, [](std::size_t) { return d("5"); }, take));
    EXPECT_FALSE(taken);
}

TEST_F(GrossToNet, PreTaxDeductionsLowerTheWagesOfTheTaxesTheyExempt)
{
    PayInput in = salary("1000", 52);
    Deduction k401;                              // elective deferral: income tax only (IRC 402(g))
    k401.number = 1;
    k401.kind = Deduction::Kind::PercentOfGross;
    k401.rate = d("5");
    k401.exemptFederal = k401.exemptState = true;
    k401.match = true;
    k401.matchPercent = d("50");
    Deduction s125;                              // cafeteria plan: every wage tax (IRC 125, 3121(a)(5)(G))
    s125.number = 2;
    s125.rate = d("25");
    s125.exemptFederal = s125.exemptSS = s125.exemptMC = s125.exemptFUTA = true;
    s125.exemptState = s125.exemptSUI = s125.exemptSDI = true;
    in.deductions = {k401, s125};
    auto r = grossToNet(f, in);
    ASSERT_EQ(r.deductions.size(), 2u);
    EXPECT_EQ(r.deductions[0].amount, d("50.00"));
    EXPECT_EQ(r.deductions[0].match, d("25.00"));
    EXPECT_EQ(r.fedWages, d("925"));
    EXPECT_EQ(r.ssWages, d("975"));
    // Pub. 15-T: 48,100 - 8,600 = 39,500: 1,240 + 12% x 19,600 = 3,592 / 52 = 69.077
    EXPECT_EQ(r.federal, d("69.08"));
    EXPECT_EQ(r.ssWithheld, d("60.45"));         // 6.2 % of 975.00
    EXPECT_EQ(r.mcWithheld, d("14.14"));         // 1.45 % of 975.00 = 14.1375
    EXPECT_EQ(r.net, d("781.33"));               // 1,000 - 69.08 - 60.45 - 14.14 - 50 - 25
}

TEST_F(GrossToNet, DeductionLimitsStopAtTheLimitReachedOrAbove)
{
    struct Case {
        const char* what;
        const char *limit, *ytd;
        bool balance, onGross;
        const char *ytdGross, *expected, *newLimit;
    } cases[] = {
        {"year limit leaves part", "1000", "950", false, false, "0", "50.00", "1000"},
        {"year limit reached", "1000", "1000", false, false, "0", "0", "1000"},
        {"year limit passed", "1000", "1200", false, false, "0", "0", "1000"},
        {"balance drawn down", "30", "0", true, false, "0", "30.00", "0"},
        {"balance above the amount", "500", "0", true, false, "0", "100.00", "400"},
        {"gross reached the limit", "20000", "0", false, true, "20000", "0", "20000"},
        {"gross under the limit", "20000", "0", false, true, "19999", "100.00", "20000"},
        {"no limit", "0", "5000", false, false, "0", "100.00", "0"},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.what);
        PayInput in = salary("1000", 52);
        in.ytd.gross = d(k.ytdGross);
        Deduction ded;
        ded.number = 3;
        ded.rate = d("100");
        ded.limit = d(k.limit);
        ded.yearToDate = d(k.ytd);
        ded.remainingBalance = k.balance;
        ded.limitOnGross = k.onGross;
        in.deductions = {ded};
        auto r = grossToNet(f, in);
        EXPECT_EQ(r.deductions.at(0).amount, d(k.expected));
        EXPECT_EQ(r.deductions.at(0).newLimit, d(k.newLimit));
    }
}

TEST_F(GrossToNet, SpecialPayIsWithheldAsSpecifiedOrAtItsProjectedRateAndCanStayOutOfDeductions)
{
    // A weekly salary of 1,000.00 with a 5,000.00 bonus line beside it; a flat 5 % state tax; 10 % of gross
    // deducted (not pre-tax).
    auto check = [&](char special, bool bonusKeptOut) {
        PayInput in = salary("1000", 52);
        in.state.withholds = true;
        in.state.brackets = {{Decimal(), d("5")}};
        PayLine bonus;
        bonus.kind = LineKind::TaxableOther;
        bonus.amount = d("5000");
        bonus.special = special;
        bonus.projectedAnnual = d("52000");
        bonus.federalAmount = d("1100");
        bonus.stateAmount = d("300");
        bonus.noDeductions = bonusKeptOut;
        in.lines.push_back(bonus);
        Deduction tenth;
        tenth.number = 3;
        tenth.kind = Deduction::Kind::PercentOfGross;
        tenth.rate = d("10");
        in.deductions = {tenth};
        return grossToNet(f, in);
    };
    const auto salaryOnly = grossToNet(f, salary("1000", 52));
    // Pub. 15-T 2026, single weekly 1,000.00: 52,000 - 8,600 = 43,400: 1,240 + 12 % x 23,500 = 4,060 / 52
    // = 78.08
    ASSERT_EQ(salaryOnly.federal, d("78.08"));

    const auto specified = check('S', false);
    EXPECT_EQ(specified.federal, d("78.08") + d("1100"));
    EXPECT_EQ(specified.state, d("50.00") + d("300"));      // 5 % of the salary, and the amount given
    EXPECT_EQ(specified.deductions.at(0).amount, d("600.00"));
    // The state tax of its own withholding stays with the bonus's line.
    EXPECT_EQ(specified.lines.at(1).specialState, d("300"));
    EXPECT_EQ(specified.lines.at(0).specialState, Decimal());

    // Projected 52,000.00 a year is 1,000.00 a week: the bonus bears the weekly salary's rate, 7.808 %.
    const auto projected = check('C', true);
    EXPECT_EQ(projected.federal, d("78.08") + d("390.40"));
    EXPECT_EQ(projected.state, d("50.00") + d("250.00"));
    EXPECT_EQ(projected.deductions.at(0).amount, d("100.00"));   // the bonus kept out of the deduction
    EXPECT_EQ(projected.lines.at(1).specialState, d("250.00"));

    // Without special withholding the bonus is annualised with the salary.
    EXPECT_GT(check('N', false).federal, d("78.08") + d("390.40"));
}

TEST_F(GrossToNet, EachFringeTypeEarnsByItsOwnRule)
{
    // Two lines of one pay: 40 regular at 25.00, 8 overtime at 37.50 and 4 double at 50.00; then 8 regular
    // at 30.00.
    struct Case {
        char type;
        const char *reg, *ovt, *prem;
        const char* expected;
    } cases[] = {
        {'W', "2", "3", "4", "136.00"},     // 40x2 + 8x3 + 4x4 = 120, + 8x2
        {'H', "1.5", "9", "9", "90.00"},    // 60 hours paid x 1.50; a class rate left from another type is ignored
        {'F', "25", "0", "0", "25.00"},     // once a pay, not once a line
        {'P', "10", "15", "20", "209.00"},  // 10% of 1,000 + 15% of 300 + 20% of 200 = 185, + 10% of 240
        {'R', "10", "0", "0", "154.00"},    // 52 hours x 2.50, + 8 hours x 3.00
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(std::string(1, k.type));
        PayInput in;
        in.periods = 52;
        PayLine a;
        a.regHours = d("40");
        a.regRate = d("25");
        a.ovtHours = d("8");
        a.ovtRate = d("37.50");
        a.premHours = d("4");
        a.premRate = d("50");
        PayLine b;
        b.regHours = d("8");
        b.regRate = d("30");
        for (PayLine* l : {&a, &b})
            l->fringes.push_back({.number = 3, .type = k.type, .regRate = d(k.reg), .ovtRate = d(k.ovt),
                                  .premRate = d(k.prem)});
        in.lines = {a, b};
        const auto r = grossToNet(f, in);
        ASSERT_EQ(r.fringes.size(), 1u);
        EXPECT_EQ(r.fringes[0].amount, d(k.expected));
        EXPECT_EQ(r.employerFringes, d(k.expected));
    }
}

TEST_F(GrossToNet, OvertimeDoubleTimeAndAUnionFringePerHour)
{
    PayInput in;
    in.periods = 52;
    PayLine l;
    l.regHours = d("40");
    l.regRate = d("25");
    l.ovtHours = d("8");
    l.ovtRate = d("37.50");                      // 1.5 x 25.00
    l.premHours = d("4");
    l.premRate = d("50");                        // 2 x 25.00
    l.fringes.push_back({.number = 4, .type = 'H', .regRate = d("5.25")});
    in.lines = {l};
    Deduction dues;                              // union dues per hour worked
    dues.number = 5;
    dues.kind = Deduction::Kind::PerHour;
    dues.rate = d("0.75");
    Deduction onNet;
    onNet.number = 6;
    onNet.kind = Deduction::Kind::PercentOfNet;
    onNet.rate = d("10");
    in.deductions = {dues, onNet};
    auto r = grossToNet(f, in);
    EXPECT_EQ(r.regEarnings, d("1000.00"));
    EXPECT_EQ(r.ovtEarnings, d("300.00"));
    EXPECT_EQ(r.premEarnings, d("200.00"));
    EXPECT_EQ(r.gross, d("1500.00"));
    // 52 hours x 5.25 to the union's fund: the employer's, outside net pay and the wages
    ASSERT_EQ(r.fringes.size(), 1u);
    EXPECT_EQ(r.fringes[0].amount, d("273.00"));
    EXPECT_EQ(r.employerFringes, d("273.00"));
    EXPECT_EQ(r.fedWages, d("1500"));
    // Pub. 15-T: 78,000 - 8,600 = 69,400: 1,240 + 4,560 + 22% x 11,500 = 8,330 / 52 = 160.192
    EXPECT_EQ(r.federal, d("160.19"));
    EXPECT_EQ(r.deductions.at(0).amount, d("39.00"));   // 52 x 0.75
    // 1,500 - 160.19 - 93.00 - 21.75 - 39.00 = 1,186.06; 10 % of it = 118.61
    EXPECT_EQ(r.deductions.at(1).amount, d("118.61"));
    EXPECT_EQ(r.net, d("1067.45"));
}

// Lines charged to two unemployment states: each state's unemployment on its own lines' wages, to its own
// base and at its own rates, and each line carries its state's.
TEST_F(GrossToNet, EachUnemploymentStateTaxesItsOwnLinesToItsOwnBase)
{
    PayInput in = salary("600", 52);
    PayLine second = in.lines[0];
    second.amount = d("400");
    second.unemployment = 1;
    in.lines.push_back(second);
    // California 3.4 % to 7,000.00 with 6,900.00 used; Oregon 2.4 % to 54,300.00, and the employee's
    // 0.1 % there.
    in.unemployment = {{"CA", d("3.4"), d("7000"), {}, {}, d("6900"), {}},
                       {"OR", d("2.4"), d("54300"), d("0.1"), {}, {}, {}}};
    const PayResult r = grossToNet(f, in);
    EXPECT_EQ(r.suiWages, d("500"));            // 100 of California's 600, Oregon's 400
    EXPECT_EQ(r.suiEmployer, d("13.00"));       // 3.40 + 9.60
    EXPECT_EQ(r.suiEmployee, d("0.40"));
    EXPECT_EQ(r.lines[0].suiWages, d("100"));
    EXPECT_EQ(r.lines[0].suiEmployer, d("3.40"));
    EXPECT_EQ(r.lines[0].suiEmployee, Decimal());
    EXPECT_EQ(r.lines[1].suiWages, d("400"));
    EXPECT_EQ(r.lines[1].suiEmployer, d("9.60"));
    EXPECT_EQ(r.lines[1].suiEmployee, d("0.40"));
}

} // namespace
} // namespace tespr
