// W-2 figures in the cases the W-2 company does not hold, on year records typed in: the posting cannot
// make a railroad payroll, a fourth state, a code typed beside a deduction's same code, five box-14 lines,
// or an employee whose only figure is dependent care, so these cases type the year records the W-2 reads.
#include "suite/tesdata/PRDED.h"
#include "suite/tesdata/PREMP.h"
#include "suite/tesdata/PREMPD.h"
#include "suite/tesdata/PREMPS.h"
#include "suite/tesdata/PRPRIOR.h"
#include "suite/tesdata/PRPRIORD.h"
#include "suite/tesdata/PRPRIORS.h"
#include "suite/tesdata/PRSTATE.h"
#include "suite/tesdata/SYSTEMS.h"
#include "tests/reports/w2/W2RunFixture.h"

namespace tespr {
namespace {

using w2::FormKind;
using w2::W2Entry;

struct TypedYear : ::testing::Test {
    TypedYear()
    {
        w.c.add(SYSTEMS{.COMPANYNAME = "Harbor Builders", .ADDRESS1 = "1 Pier Way", .CITY = "Oakland", .STATE = "CA",
                        .ZIP = "94607", .FedTaxID = "94-1234567", .SSLIMIT = Decimal(176100)});
        for (const char* st : {"CA", "OR", "WA", "NV"})
            w.c.add(PRSTATE{.StateID = st, .StateName = st, .TaxID = std::string(st) + "-ID"});
    }
    // An employee with his 2025 year record (`edit` fills it) and a year record in each state.
    void employee(UShort id, std::string last, std::vector<std::string> states = {"CA"},
                  const std::function<void(PRPRIOR&)>& edit = {})
    {
        w.c.add(PREMP{.EmployeeID = id, .FirstName = "Ann", .LastName = last, .SSN = 123450000 + id});
        PRPRIOR p{.EmployeeID = id, .EarningsYear = 2025};
        p.YTDFedGrossUser = Decimal(50000);
        p.YTDSSWAGEUSER = Decimal(50000);
        p.YTDMCWAGEUSER = Decimal(50000);
        if (edit)
            edit(p);
        w.c.add(p);
        for (const std::string& st : states) {
            w.c.add(PREMPS{.EmployeeID = id, .StateID = st});
            PRPRIORS ps{.EmployeeID = id, .EarningsYear = 2025, .StateID = st};
            ps.YTDStateGrossUser = Decimal(1000);
            ps.YTDStateTaxUser = Decimal(50);
            w.c.add(ps);
        }
    }
    void deduction(UShort employee, UShort number, const char* code, Decimal amount)
    {
        if (!exists(w.s, PRD::KEYDEDNUMBER, number))
            w.c.add(PRDED{.DEDNUMBER = number, .DESCRIPTION = "Plan " + std::to_string(number), .EXEMPTFEDTAX = 1,
                          .BOX12CODE = code});
        w.c.add(PREMPD{.EmployeeID = employee, .DedNumber = number});
        w.c.add(PRPRIORD{.EmployeeID = employee, .EARNINGSYEAR = 2025, .DedNumber = number, .YEARUSER = amount});
    }
    // The run with nothing printed.
    void run(const std::function<void(PRLIMITS&)>& edit = {})
    {
        id = w.definition([&](PRLIMITS& d) {
            d.REPORTTYPE = "N";
            if (edit)
                edit(d);
        });
        w.run(id);
    }
    std::vector<const W2Entry*> forms(FormKind kind)
    {
        std::vector<const W2Entry*> out;
        for (const W2Entry& f : w.data().W2Queue)
            if (f.kind == kind)
                out.push_back(&f);
        return out;
    }

    W2Session w;
    ULong id = 0;
};

TEST_F(TypedYear, ACodeTypedOnTheYearRecordJoinsTheDeductionsEntryOfThatCode)
{
    employee(7, "Adams", {"CA"}, [](PRPRIOR& p) {
        p.W212aCode = "D";
        p.W212AAMOUNT = Decimal(100);
        p.W212bCode = "c";
        p.W212BAMOUNT = Decimal(45);
    });
    deduction(7, 1, "D", Decimal(3000));
    deduction(7, 2, "d", Decimal(2000));
    run();
    const auto f = forms(FormKind::First);
    ASSERT_EQ(f.size(), 1u);
    EXPECT_EQ(f[0]->W2BOX12ACODE, "C");
    EXPECT_EQ(f[0]->W2BOX12AAMT, Decimal(45));
    EXPECT_EQ(f[0]->W2BOX12BCODE, "D");
    EXPECT_EQ(f[0]->W2BOX12BAMT, Decimal(5100));
    EXPECT_TRUE(f[0]->W2BOX12CCODE.empty());
    // The deductions exempt from federal tax leave box 1.
    EXPECT_EQ(f[0]->W2BOX1, Decimal(45000));
}

TEST_F(TypedYear, AnEmployeeWithOnlyDependentCareGetsAW2AndOneWithNothingDoesNot)
{
    employee(7, "Adams", {}, [](PRPRIOR& p) {
        p = PRPRIOR{.EmployeeID = 7, .EarningsYear = 2025};
        p.W210 = Decimal(2500);
    });
    employee(8, "Baker", {}, [](PRPRIOR& p) { p = PRPRIOR{.EmployeeID = 8, .EarningsYear = 2025}; });
    run();
    const auto f = forms(FormKind::First);
    ASSERT_EQ(f.size(), 1u);
    EXPECT_EQ(f[0]->W2EMPLOYEEID, 7u);
    EXPECT_EQ(f[0]->W2BOX10, Decimal(2500));
    EXPECT_EQ(w.data().COUNT, 1u);
}

TEST_F(TypedYear, ARailroadW2HasBoxes3To7EmptyAndItsTiersInBox14)
{
    Alias<SYSTEMS> sys(w.s);
    setStored(On<SYSTEMS>(sys));
    ASSERT_EQ(next(sys), err::None);
    sys.PAYROLLTYPE = 1;
    ASSERT_EQ(put(sys), err::None);
    employee(7, "Adams", {"CA"}, [](PRPRIOR& p) {
        p.YTDSocialSecurityUser = Decimal(3100);
        p.YTDTier2EmpleUser = Decimal(2450);
        p.YTDMedicareUser = Decimal(725);
        p.YTDSSTipsUser = Decimal(300);
    });
    run();
    const auto f = forms(FormKind::First);
    ASSERT_EQ(f.size(), 1u);
    for (int n = 3; n <= 7; ++n)
        EXPECT_TRUE(f[0]->box(n).isZero()) << "box " << n;
    EXPECT_TRUE(f[0]->W2BOX14ADESC.empty());
    EXPECT_EQ(f[0]->W2BOX14BDESC.str() + "=" + f[0]->W2BOX14BAMT.toString(), "RRTA1=3100");
    EXPECT_EQ(f[0]->W2BOX14CDESC.str() + "=" + f[0]->W2BOX14CAMT.toString(), "RRTA2=2450");
    EXPECT_EQ(f[0]->W2BOX14DDESC.str() + "=" + f[0]->W2BOX14DAMT.toString(), "RRTA1M=725");
    EXPECT_TRUE(forms(FormKind::Continuation).empty());
}

TEST_F(TypedYear, AFifthBox14LineGoesOnAContinuationW2)
{
    employee(7, "Adams", {"CA"}, [](PRPRIOR& p) {
        p.W214Desc = "Uniforms";
        p.W214Amount = Decimal(10);
        p.W214bDesc = "Tools";
        p.W214BAMOUNT = Decimal(20);
        p.W214cDesc = "Parking";
        p.W214CAMOUNT = Decimal(30);
        p.W214dDesc = "Union";
        p.W214DAMOUNT = Decimal(40);
    });
    Alias<PRPRIORS> ps(w.s);
    ps.EmployeeID = 7;
    ps.StateID = "CA";
    ps.EarningsYear = 2025;
    ASSERT_EQ(get(ps, PRPS::KEYEMPLOYEESTATEYEAR), err::None);
    ps.YTDDisabilityUser = Decimal(12);
    ASSERT_EQ(put(ps), err::None);
    run();
    const auto f = forms(FormKind::First);
    const auto more = forms(FormKind::Continuation);
    ASSERT_EQ(f.size(), 1u);
    ASSERT_EQ(more.size(), 1u);
    // The disability line ranks with the fourth typed line and was gathered before it.
    EXPECT_EQ(f[0]->W2BOX14CDESC, "Parking");
    EXPECT_EQ(f[0]->W2BOX14DDESC, "CA SDI");
    EXPECT_EQ(more[0]->W2BOX14ADESC, "Union");
    EXPECT_EQ(more[0]->W2BOX14AAMT, Decimal(40));
    EXPECT_TRUE(more[0]->W2BOX14BDESC.empty());
    EXPECT_EQ(w.data().COUNT, 2u);
}

TEST_F(TypedYear, StatesAfterTheSecondGetAdditionalW2sWhenTheClerkSaysYes)
{
    const std::string question = "Do you want to create additional W-2s for employees|that had withholding for more "
                                 "than two states or|localities during the year?";
    employee(7, "Adams", {"CA", "OR", "WA", "NV"});
    for (int answer : {1, 2}) {
        SCOPED_TRACE(answer == 1 ? "Yes" : "No");
        w.ui.expectMessage("W-2 Form Printing", question, answer);
        w.expectW3Notice(false);
        run([](PRLIMITS& d) { d.REPORTBASEDON = "B"; });
        const auto& q = w.data().W2Queue;
        std::string shown;
        for (const W2Entry& f : q)
            shown += f.W2BOX15STATE.str() + "/" + f.W2BOX15STATEB.str() + "=" + f.W2BOX1.toString() + " ";
        if (answer == 1) {
            // The federal boxes of the employee's W-2 on each, the totalling W-2 before them.
            EXPECT_EQ(shown, "CA/OR=50000 /=50000 WA/=50000 NV/=50000 ");
            EXPECT_EQ(w.data().COUNT, 3u);
            EXPECT_EQ(q[2].W2BOX16, Decimal(1000));
            EXPECT_EQ(w.data().W2StateTotals.size(), 4u);
            // The W-3 was taken before them: the employee's federal figures once.
            EXPECT_EQ(w.data().W3BOX1, Decimal(50000));
        } else {
            EXPECT_EQ(shown, "CA/OR=50000 /=50000 ");
            EXPECT_EQ(w.data().COUNT, 1u);
        }
    }
}

TEST(W2ControlNumber, TheCountWidensPastNineHundredNinetyNine)
{
    struct Case {
        std::uint32_t employee;
        int state;
        std::uint32_t count;
        const char* number;
    };
    for (const Case& k : {Case{42, 3, 7, "E000042-S3-007"}, Case{123, 0, 999, "E000123-S0-999"},
                          Case{123, 12, 1000, "E000123-S12-1000"}, Case{65535, 5, 1001, "E065535-S5-1001"}})
        EXPECT_EQ(w2::controlNumber(k.employee, k.state, k.count), k.number);
}

TEST_F(TypedYear, TheControlNumberTakesTheEmployeesOwnStateNotTheNextOnes)
{
    // Adams works in Oregon (second in the state table), Baker after him in California (first).
    employee(7, "Adams", {"OR"});
    employee(8, "Baker", {"CA"});
    run();
    const auto f = forms(FormKind::First);
    ASSERT_EQ(f.size(), 2u);
    EXPECT_EQ(f[0]->W2CONTROL, "E000007-S2-001");
    EXPECT_EQ(f[1]->W2CONTROL, "E000008-S1-002");
}

} // namespace
} // namespace tespr
