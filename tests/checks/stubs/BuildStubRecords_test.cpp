// The reprint's print records from posted checks seeded row by row: the deduction slots and their
// overflow, the stub layout a check format chooses, the rate breakdown, and the names and legends of
// accruals and union fringes. These checks are typed, not taken from the posted company: their shapes
// (thirteen deductions on one check, ten other-pay lines, an accrual and fringes of each kind) are the
// limits of the stub's slots, which no payroll the real posting makes for a few employees reaches; each
// case types only the rows its rule reads. The reprint of real posted checks is PrintPayStubs_test.
#include <gtest/gtest.h>

#include "checks/paychecks/Paychecks.h"
#include "checks/stubs/Stubs.h"
#include "platform/session/testing/TestCompany.h"
#include "platform/runtime/Strings.h"
#include "suite/tesdata/PRCPRINT.h"
#include "suite/tesdata/PRDED.h"
#include "suite/tesdata/PRDETAIL.h"
#include "suite/tesdata/PREMP.h"
#include "suite/tesdata/PRFRINGE.h"
#include "suite/tesdata/PRTDED.h"
#include "suite/tesdata/PRTRANS.h"
#include "suite/tesdata/PRUNTRAN.h"
#include "suite/tesdata/SYSTEMS.h"

namespace tespr {
namespace {

const Date kCheckDate = Date::fromYmd(2026, 3, 6);

struct SeededChecks : ::testing::Test {
    TestCompany c;
    Session& s = c.session();

    SeededChecks()
    {
        s.USERID = "JQ";
        c.add(PREMP{.EmployeeID = 7, .FirstName = "Dana", .LastName = "Ross", .FullName = "Ross, Dana"});
    }
    void company(const std::function<void(SYSTEMS&)>& edit)
    {
        Alias<SYSTEMS> sys(s);
        set(sys.fileBuffer(), -1);
        if (next(sys) != err::None) {
            clear(On<SYSTEMS>(sys));
            edit(sys);
            ASSERT_EQ(add(sys), err::None);
            return;
        }
        edit(sys);
        ASSERT_EQ(put(sys), err::None);
    }
    // A posted check of employee 7; `gross` is also its net pay.
    PRTRANS check(long id, const char* number, Date date, const char* gross)
    {
        return c.add(PRTRANS{.TransID = static_cast<Long>(id), .EmployeeID = 7, .Paid = 1, .PeriodEndDate = date - 2,
                             .CheckNo = number, .CheckDate = date, .GrossPay = Decimal(std::string_view(gross)),
                             .NetPay = Decimal(std::string_view(gross))});
    }
    void deduction(long trans, int number, const char* amount, const char* employer = "0")
    {
        c.add(PRTDED{.TransID = static_cast<Long>(trans), .DedNumber = static_cast<UShort>(number),
                     .AMOUNT = Decimal(std::string_view(amount)), .MatchAmount = Decimal(std::string_view(employer))});
    }
    // The pay list as the report leaves it: the one check to reprint.
    std::vector<PRCPRINT> build(const char* number = "5001", Date date = kCheckDate)
    {
        auto& m = checkModule(s);
        m.pay.clear();
        PaycheckRow row;
        row.EMPID = 7;
        row.CHECKNO = number;
        row.CHECKDATE = date;
        row.ENDDATE = date - 2;
        row.SORTNAME = "RossDana";
        m.pay.push_back(row);
        EXPECT_EQ(BuildStubRecords(s), 0);
        std::vector<PRCPRINT> out;
        for (auto& r : walkPrintJob(s))
            out.push_back(r);
        return out;
    }
};

std::vector<std::string> names(const PRCPRINT& r)
{
    const Str<6>* n[] = {&r.DeductionName1, &r.DeductionName2, &r.DeductionName3, &r.DeductionName4,
                         &r.DeductionName5, &r.DeductionName6, &r.DeductionName7, &r.DeductionName8,
                         &r.DeductionName9, &r.DeductionName10, &r.DeductionName11, &r.DeductionName12};
    std::vector<std::string> out;
    for (auto* p : n)
        out.push_back(clip(p->view()));
    return out;
}

TEST_F(SeededChecks, ThirteenDeductionsFillTwelveSlotsAndTheRestIsMore)
{
    for (int d = 1; d <= 14; ++d)
        c.add(PRDED{.DEDNUMBER = static_cast<UShort>(d), .ABBREVIATION = "D" + std::to_string(d)});
    check(1, "4001", Date::fromYmd(2026, 2, 27), "900.00");
    deduction(1, 14, "3.00");   // a deduction of an earlier check only: a year, no current amount
    deduction(1, 13, "2.00");
    check(2, "5001", kCheckDate, "1000.00");
    for (int d = 1; d <= 13; ++d)
        deduction(2, d, "1.50");

    const auto stubs = build();
    ASSERT_EQ(stubs.size(), 1u);
    const auto& r = stubs[0];
    std::vector<std::string> expected;
    for (int d = 1; d <= 12; ++d)
        expected.push_back("D" + std::to_string(d));
    EXPECT_EQ(names(r), expected);
    EXPECT_EQ(clip(r.DeductionNameOther.view()), "MORE.");
    EXPECT_EQ(r.OtherDeductionsWTD, Decimal(std::string_view("1.50")));
    EXPECT_EQ(r.OtherDeductionsYTD, Decimal(std::string_view("3.50")));
    EXPECT_EQ(r.Deduction1YTD, Decimal(std::string_view("1.50")));
    // Every deduction of both checks is in the year's total deductions.
    EXPECT_EQ(r.TotalDeductionsWTD, Decimal(std::string_view("19.50")));
    EXPECT_EQ(r.TotalDeductionsYTD, Decimal(std::string_view("24.50")));
    EXPECT_EQ(r.TaxableYTD, Decimal(1900));
    EXPECT_FALSE(stubModule(s).UseMultiRateStub);
}

TEST_F(SeededChecks, TheLayoutFollowsTheRunsFormatOrElseTheFormatTheNextRunWouldUse)
{
    struct Case {
        const char* runFormat;
        const char* companyFormat;
        bool multiRate;
    };
    const Case cases[] = {
        {"", "9000M", true},          // no check run yet: the company's format
        {"", "Magnetic", false},
        {"9000M", "Magnetic", true},  // a run's format holds
        {"9022", "9000M", false},
    };
    check(2, "5001", kCheckDate, "1000.00");
    for (const auto& k : cases) {
        SCOPED_TRACE(std::string(k.runFormat) + "/" + k.companyFormat);
        company([&](SYSTEMS& sys) { sys.PRCheckFormat = k.companyFormat; });
        checkModule(s).CHECKFORMAT = k.runFormat;
        build();
        EXPECT_EQ(stubModule(s).UseMultiRateStub, k.multiRate);
    }
}

TEST_F(SeededChecks, OnTheMultiRateStubTheEighthSlotOnFoldsIntoMore)
{
    for (int d = 1; d <= 9; ++d)
        c.add(PRDED{.DEDNUMBER = static_cast<UShort>(d), .ABBREVIATION = "D" + std::to_string(d)});
    company([](SYSTEMS& sys) { sys.PRCheckFormat = "9000M"; });
    check(2, "5001", kCheckDate, "1000.00");
    for (int d = 1; d <= 9; ++d)
        deduction(2, d, "2.00");
    const auto r = build().at(0);
    EXPECT_EQ(clip(r.DeductionNameOther.view()), "MORE.");
    EXPECT_EQ(r.OtherDeductionsWTD, Decimal(4));   // slots 8 and 9
}

TEST_F(SeededChecks, TheRateBreakdownKeepsNineLinesCutsLongTextsAndShowsTheRestAsOtherPay)
{
    // Ten other-pay lines of i hours paying 88 + 2i; the gross is all ten.
    check(2, "5001", kCheckDate, "990.00");
    for (int i = 1; i <= 10; ++i)
        c.add(PRDETAIL{.TransID = 2, .EmployeeID = 7, .RecordType = 3, .RegHours = Decimal(i),
                       .Description = (i == 1 ? "Per diem allowance long" : "Other pay " + std::to_string(i)),
                       .Amount = Decimal(88 + i * 2)});
    const auto r = build().at(0);
    // The first nine lines stay, most hours first; the tenth is in "Other Pay:".
    EXPECT_EQ(clip(r.RateDefinition1.view()), "Other pay 9");
    EXPECT_EQ(r.Hours1, Decimal(9));
    EXPECT_EQ(r.Pay1, Decimal(106));
    EXPECT_EQ(r.Rate1, Decimal(std::string_view("11.778")));
    EXPECT_EQ(clip(r.RateDefinition9.view()), "Per diem all...");
    EXPECT_EQ(clip(r.RateDefinition10.view()), std::string(18, ' ') + "Other Pay:");
    EXPECT_EQ(r.Pay10, Decimal(108));
    EXPECT_EQ(clip(r.RateDefinition11.view()), "------------------------TOTALS------------------------");
    EXPECT_EQ(r.Hours12, Decimal(45));
    EXPECT_EQ(r.Pay12, Decimal(990));

    // A long text on a line with a rate keeps its first twelve characters.
    check(3, "5002", kCheckDate, "50.00");
    c.add(PRDETAIL{.TransID = 3, .EmployeeID = 7, .RecordType = 3, .RegHours = Decimal(2),
                   .Description = "Per diem allowance long", .Amount = Decimal(50)});
    const auto cut = build("5002").at(0);
    EXPECT_EQ(clip(cut.RateDefinition1.view()), "Per diem all...");
    EXPECT_EQ(clip(cut.RateDefinition2.view()), "------------------------TOTALS------------------------");
    EXPECT_EQ(cut.Pay3, Decimal(50));
}

TEST_F(SeededChecks, AccrualsAndUnionFringesAreNamedAndTheirLegendIsInTheMessage)
{
    c.add(PRDED{.DEDNUMBER = 1, .ABBREVIATION = "401K"});
    c.add(PRDED{.DEDNUMBER = 2, .ABBREVIATION = "MATCH", .SECTION125 = 1, .ACCRUAL = 1});
    c.add(PRDED{.DEDNUMBER = 3, .ABBREVIATION = "HIDDEN", .ACCRUAL = 1});
    c.add(PRFRINGE{.FRINGEID = 5, .PAIDBY = "Employer", .Description = "Health", .Abbreviation = "HW"});
    c.add(PRFRINGE{.FRINGEID = 6, .PAIDBY = "Employer", .Description = "Pension", .CHECKSTUB = 1, .Abbreviation = "PEN"});
    company([](SYSTEMS& sys) {
        sys.PRVACATIONONSTUB = 1;
        sys.VacationTitle = "Vacation";
    });
    {
        Alias<PREMP> e(s);
        e.EmployeeID = 7;
        get(e, PRE::KEYEMPLOYEEID);
        e.VacEarned = 40;
        e.WTDVacHours = Decimal(8);
        put(e);
    }
    // The accrual first appears on the earliest check of the year.
    check(1, "4001", Date::fromYmd(2026, 1, 2), "800.00");
    deduction(1, 2, "0", "7.00");
    check(2, "5001", kCheckDate, "1000.00");
    deduction(2, 1, "50.00");
    deduction(2, 2, "0", "25.00");
    deduction(2, 3, "0", "9.00");
    c.add(PRUNTRAN{.TRANSID = 2, .EMPLOYEEID = 7, .FringeID = "5", .AMOUNT = Decimal(12), .PAIDBY = "Employer", .Taxable = 1});
    c.add(PRUNTRAN{.TRANSID = 2, .EMPLOYEEID = 7, .FringeID = "6", .AMOUNT = Decimal(4), .PAIDBY = "Employer"});

    const auto r = build().at(0);
    EXPECT_EQ(names(r), (std::vector<std::string>{"401K", "\u2020MATCH", "*HW", "^PEN", "", "", "", "", "", "", "", ""}));
    EXPECT_EQ(r.Deduction2WTD, Decimal(25));
    EXPECT_EQ(r.Deduction2YTD, Decimal(32));
    EXPECT_EQ(clip(r.Fringe1Name.view()), "Health");
    EXPECT_EQ(clip(r.Fringe2Name.view()), "Pension");
    // The record's legend field holds 40 characters; the message below carries the whole legend.
    EXPECT_EQ(clip(r.FringeMessage.view()), "*Taxable Fringe ^Non-Taxable Fringe \u2020Emp");
    // No check run since the library started: the message begins with the time-off text.
    EXPECT_EQ(clip(r.PaycheckMessage.view()),
              "Vacation Hrs Remaining: 32     *Taxable Fringe ^Non-Taxable Fringe \u2020Employer Accrual");
    // Only the deductions withheld count toward the check's total deductions.
    EXPECT_EQ(r.TotalDeductionsWTD, Decimal(50));
    EXPECT_EQ(clip(r.Type.view()), "P");
}

} // namespace
} // namespace tespr
