// The stub's texts and slots: time off remaining, the stub message, the folding of the lower deduction
// slots on M layouts, and two clerks building print jobs at once.
#include <gtest/gtest.h>

#include "checks/paychecks/Paychecks.h"
#include "suite/tesdata/PRFRINGE.h"
#include "suite/tesdata/PRUNDET.h"
#include "tests/checks/paychecks/PrintRecordFixture.h"

namespace tespr {
namespace {

using testing::d;
using testing::PrintRecordFixture;

TEST_F(PrintRecordFixture, TimeOffRemainingAndTheMessagesMakeTheStubText)
{
    postWeek(1, weekEnd, false);
    Alias<PREMP> e(s);
    e.EmployeeID = 1;
    get(e, PRE::KEYEMPLOYEEID);
    e.VacEarned = 5;
    e.WTDVacHours = d("8");
    e.SickEarned = 12.5;
    put(e);
    auto& m = checkModule(s);
    m.USERMESSAGE = "Safety first";
    m.TAGGEDPAYCHECKMESSAGE = "Bonus week";

    struct Case {
        int showZero;
        const char* vacationSick;
    } cases[] = {
        {0, "Sick Hours Remaining: 12.5"},   // 5 earned less 8 taken: nothing to show
        {1, "Vacation Hours Remaining: -3   Sick Hours Remaining: 12.5"},
    };
    for (const auto& k : cases) {
        company([&](SYSTEMS& sys) {
            sys.PRVACATIONONSTUB = 1;
            sys.PRSICKPAYONSTUB = 1;
            sys.SHOWZEROVACATIONONSTUB = static_cast<Byte>(k.showZero);
        });
        payEveryone();
        m.pay[0].TAGGED = 1;
        m.pay[0].MESSAGE = "Call HR";
        m.FIRSTCHECK = Decimal(1001);
        build();
        const auto r = records();
        ASSERT_EQ(r.size(), 1u);
        EXPECT_EQ(r[0].VacationSickMessage.str(), k.vacationSick);
        EXPECT_EQ(r[0].PaycheckMessage.str(),
                  std::string("Safety first     ") + k.vacationSick + "  Bonus week  Call HR");
    }
    ui.done();
}

TEST_F(PrintRecordFixture, UnionFringesFillTheFringeSlotsAndMarkTheirStubDeductions)
{
    // The carpenter's union table: health and welfare paid to the fund, training paid as taxable pay.
    struct Fringe {
        unsigned id;
        const char* description;
        const char* abbreviation;
        double perHour;
        Byte taxable;
    } fringes[] = {{4, "Health & Welfare", "H&W", 5.25, 0}, {6, "Training", "TRN", 1, 1}};
    for (const auto& f : fringes) {
        PRFRINGE setup{};
        setup.FRINGEID = f.id;
        setup.Description = f.description;
        setup.Abbreviation = f.abbreviation;
        setup.PAIDBY = "Employer";
        setup.CHECKSTUB = 1;
        setup.Account = "2400";
        c.add(setup);
        PRUNDET rate{};
        rate.TABLEID = 7;
        rate.FRINGEID = static_cast<Byte>(f.id);
        rate.TYPE = "H";
        rate.RATE = rate.OVERTIMERATE = rate.PREMIUMRATE = f.perHour;
        rate.TAXABLE = f.taxable;
        c.add(rate);
    }
    unionTable = 7;
    postWeek(1, weekEnd, false);
    payEveryone();
    build();
    ui.done();

    const auto r = records();
    ASSERT_EQ(r.size(), 1u);
    const PRCPRINT& p = r[0];
    EXPECT_EQ(p.Fringe1Name.str(), "Health & Welfare");
    EXPECT_EQ(p.Fringe1WTD, d("236.25"));   // 45 hours
    EXPECT_EQ(p.Fringe2Name.str(), "Training");
    EXPECT_EQ(p.Fringe2WTD, d("45"));
    EXPECT_EQ(p.Fringe3Name.str(), "");
    // After the state item and the two deductions: the non-taxable fringe, then the taxable one.
    EXPECT_EQ(p.DeductionName4.str(), "^H&W");
    EXPECT_EQ(p.Deduction4WTD, d("236.25"));
    EXPECT_EQ(p.DeductionName5.str(), "*TRN");
    EXPECT_EQ(p.Deduction5WTD, d("45"));
    EXPECT_EQ(p.FringeMessage.str(), "*Taxable Fringe ^Non-Taxable Fringe");
}

TEST_F(PrintRecordFixture, StubLinesByJobShowEachJobsRegularAndOvertime)
{
    setting("StubLinesByJob", "1");
    postWeek(1, weekEnd, false);
    payEveryone();
    build();
    ui.done();

    const auto r = records();
    ASSERT_EQ(r.size(), 1u);
    EXPECT_EQ(r[0].RateDefinition1.str(), "J-100");
    EXPECT_EQ(r[0].Hours1, d("40"));
    EXPECT_EQ(r[0].Pay1, d("1200"));
    EXPECT_EQ(r[0].RateDefinition2.str(), "J-100 (Ovt)");
    EXPECT_EQ(r[0].Rate2, d("45"));
    EXPECT_EQ(r[0].RateDefinition3.str(), "------------------------TOTALS------------------------");
    EXPECT_EQ(r[0].Hours4, d("45"));
    EXPECT_EQ(r[0].Pay4, d("1425"));
}

TEST_F(PrintRecordFixture, MLayoutsFoldTheLowerDeductionSlotsIntoTheOtherSlot)
{
    struct Case {
        const char* format;
        const char* formFile;
        const char* other;
        const char* otherWTD;
    } cases[] = {
        {"9039", "", "", "0"},
        {"9039M", "", "MORE.", "499.95"},
        {"9004m", "", "MORE.", "499.95"},
        {"MagneticMC", "", "MORE.", "499.95"},
        {"Magnetic", "", "", "0"},
        {"Quillon", "C:\\Forms\\9085M Check.frm", "MORE.", "499.95"},
    };
    for (const auto& k : cases) {
        auto& m = checkModule(s);
        m.CHECKFORMAT = k.format;
        m.CHECKFORMFILE = k.formFile;
        build(1);
        const auto r = records();
        ASSERT_EQ(r.size(), 1u);
        EXPECT_EQ(r[0].DeductionNameOther.str(), k.other) << k.format;
        EXPECT_EQ(r[0].OtherDeductionsWTD, d(k.otherWTD)) << k.format;
        // The slots themselves keep their amounts.
        EXPECT_EQ(r[0].Deduction12WTD, d("99.99")) << k.format;
    }
    ui.done();
}

TEST_F(PrintRecordFixture, TwoClerksBuildingAtOnceKeepTheirOwnPrintRecords)
{
    postWeek(1, weekEnd);
    payEveryone();
    build();
    ASSERT_EQ(records().size(), 2u);

    // A second clerk prints an alignment check meanwhile.
    TestCompany other(c.folder(), false);
    ScriptUi otherUi;
    other.session().setUi(otherUi);
    other.session().DECIMALVARIABLE = Decimal(1);
    CREATEPRCPRINT(other.session());

    int mine = 0, theirs = 0;
    for (auto& r : walkPrintJob(s))
        mine += r.EmployeeID == 1 || r.EmployeeID == 2;
    for (auto& r : walkPrintJob(other.session()))
        theirs += clip(r.CheckNumber.view()) == "99999";
    EXPECT_EQ(mine, 2);
    EXPECT_EQ(theirs, 1);
    EXPECT_EQ(records().size(), 3u);
    ui.done();
    otherUi.done();
}

} // namespace
} // namespace tespr
