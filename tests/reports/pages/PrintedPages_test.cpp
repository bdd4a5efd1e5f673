// Every form and report kind the library prints, each printed once and read back from its PDF: no word
// outside a quarter inch from the paper's edges, no word over another (but the few a form's own design
// sets so, named with their form). The forms print figures as wide as their fields are filled in practice;
// the reports print pages of the posted companies.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/definitions/Definitions.h"
#include "core/library/Library.h"
#include "platform/data/Records.h"
#include "platform/report/Frame.h"
#include "platform/session/Session.h"
#include "platform/session/testing/TestCompany.h"
#include "platform/window/ScriptUi.h"
#include "checks/layouts/LaserLayout.h"
#include "reports/eeo/Eeo.h"
#include "reports/employee_lists/EmployeeLists.h"
#include "reports/federal_returns/Form940Figures.h"
#include "reports/federal_returns/Form941.h"
#include "reports/federal_returns/Form941Earlier.h"
#include "reports/federal_returns/Form944Figures.h"
#include "reports/health_coverage/CoverageData.h"
#include "reports/osha/Osha.h"
#include "reports/quarter_end/FederalQuarterEndFigures.h"
#include "reports/quarter_end/QuarterEnd.h"
#include "reports/railroad/RailroadForms.h"
#include "reports/state_quarter_end/StateFamily.h"
#include "reports/state_quarter_end/StateFormats.h"
#include "reports/unions/Unions.h"
#include "reports/w2/W2.h"
#include "reports/w2/W2Figures.h"
#include "suite/tesdata/GLFISCAL.h"
#include "suite/tesdata/PREMP.h"
#include "suite/tesdata/PRLIMITS.h"
#include "suite/tesdata/PRPRIOR.h"
#include "suite/tesdata/PRTRANS.h"
#include "suite/tesdata/SYSTEMS.h"
#include "tests/checks/layouts/LayoutFixture.h"
#include "tests/checks/register/RegisterFixture.h"
#include "tests/checks/stubs/PaidWeekFixture.h"
#include "tests/reports/certified/CertifiedRun.h"
#include "tests/reports/commission/CommissionReportFixture.h"
#include "tests/reports/earnings/DeductionFixture.h"
#include "tests/reports/earnings/DistributionFixture.h"
#include "tests/reports/earnings/EarningsFixture.h"
#include "tests/reports/employee_lists/LabelSheets.h"
#include "tests/reports/eeo/EeoFixture.h"
#include "tests/reports/employee_lists/EmployeeListFixture.h"
#include "tests/reports/federal_returns/Form941Fields.h"
#include "tests/reports/liability/LiabilityFixture.h"
#include "tests/reports/osha/OshaCompany.h"
#include "tests/reports/pages/PageRules.h"
#include "tests/reports/state_quarter_end/StateQuarterCompany.h"
#include "tests/reports/unions/UnionListingFixture.h"
#include "tests/reports/w2/W2RunFixture.h"
#include "tests/reports/wcaudit/WcAuditFixture.h"
#include "tests/support/PostedClerk.h"
#include "tests/support/QuarterCompany.h"
#include "tests/support/W2Company.h"

namespace tespr {
namespace printedpagestest {

using testing::pages::Overlap;
using testing::pages::lastJobFaults;
using testing::pages::pageFaults;
using testing::pages::printedFaults;

// A company printing straight to a recording printer: every print's pages are kept, job by job.
struct Printing : ::testing::Test {
    // The company is declared before the session reference because members initialize in
    // declaration order, and the reference binds to c.session(). Swapping the two lines would call
    // a member of an object that does not exist yet.
    TestCompany c;
    Session& s = c.session();
    ScriptUi ui;
    // The printer is shared with the session through report::setPrinter, so the jobs recorded
    // during a print can be read back here afterwards.
    std::shared_ptr<report::RecordingPrinter> printer = std::make_shared<report::RecordingPrinter>();

    // Makes a fresh folder and hands it to the constructor below, so the set-up of session,
    // printer and preview flag is written once.
    Printing() : Printing(TestCompany::makeFolder()) {}
    explicit Printing(std::filesystem::path folder) : c(std::move(folder))
    {
        // A static local is initialized once per process, so the exports are registered by the
        // first fixture built through this constructor and not again, although googletest builds a
        // new fixture for each test. W2Pages depends on this, as it calls its layouts by export
        // name.
        static const bool registered = (registerExports(), true);
        (void)registered;
        s.setUi(ui);
        report::setPrinter(s, printer);
        definitionPrinting(s).PRINTPREVIEW = 0;
    }
    // The faults of what `print` printed, every job of it; a print of nothing is a fault too.
    std::vector<std::string> faults(const std::function<void()>& print, const std::vector<Overlap>& designed = {},
                                    const std::vector<std::string>& whole = {})
    {
        // Dropping the jobs of earlier prints keeps their pages out of this result. Without it a
        // print that does nothing would be judged on the previous form's pages and pass, where now
        // the empty job list comes back as "nothing printed".
        printer->jobs.clear();
        print();
        return printedFaults(*printer, designed, whole);
    }
};

// Each form's faults, listed under its name.
using Forms = std::vector<std::pair<std::string, std::function<std::vector<std::string>()>>>;
// Runs the entries in list order, one after another. The functions print at this point and not
// when the list is built, so whatever an entry changes in the fixture's session or records is
// still in place for the entries after it.
void expectClean(const Forms& forms)
{
    for (auto& [name, faults] : forms) {
        const auto found = faults();
        std::string text;
        for (auto& f : found)
            text += "\n  " + f;
        // EXPECT rather than ASSERT lets the remaining forms run after one has failed. A failing
        // form reports its name, a colon and then its faults, each on a line of its own.
        EXPECT_TRUE(found.empty()) << name << ":" << text;
    }
}

// ---- The federal returns, with amounts of seven figures in every line ----

struct FederalForms : Printing {
    // These two records are in the company before a return is printed. The figures themselves come
    // from the functions below and are passed to the prints by hand, except for the 940-EZ, which
    // takes nothing but the session.
    FederalForms()
    {
        c.add(SYSTEMS{.COMPANYNAME = "Tessaro Builders", .STATE = "OR"});
        c.add(PRLIMITS{});
    }
};

// The Schedule B days and totals of a return, each as wide as its field is filled in practice.
void wideDays(FederalReturnFigures& f)
{
    // The day number is the index, so an entry of f.days must reach index 31, and index 0 is left
    // alone. The step of three fills days 1, 4, 7 and so on to 31, which makes eleven amounts in a
    // month.
    for (auto& month : f.days)
        for (int d = 1; d <= 31; d += 3)
            month[d].amount = Decimal("1234567.89");
    // Eleven days of 1234567.89 come to 13580246.79, so the month totals agree with the days
    // filled above. A change to the step or to the amount means working these out again.
    f.ModATotal = f.ModBTotal = f.ModCTotal = Decimal("13580246.79");
    // Three months of 13580246.79 make 40740740.37.
    f.ModABCTotal = Decimal("40740740.37");
}

// Passes the helper the addresses of the amounts it is to fill, so the values land directly in the
// local figures that are returned. An amount line added to the form gets no value from this list
// until its address is added here.
FederalReturnFigures every941Field()
{
    FederalReturnFigures f;
    testing::forms::fillEvery941Field(
        f, 2, 2021,
        {&f.Mod941_2,   &f.Mod941_3,    &f.Mod941_5a1,   &f.Mod941_5a2,  &f.Mod941_5ai1, &f.Mod941_5ai2,
         &f.Mod941_5aii1, &f.Mod941_5aii2, &f.Mod941_5b1, &f.Mod941_5b2, &f.Mod941_5c1,  &f.Mod941_5c2,
         &f.Mod941_5d1, &f.Mod941_5d2,  &f.Mod941_5e,    &f.Mod941_5f,   &f.Mod941_6,    &f.Mod941_8,
         &f.Mod941_9,   &f.Mod941_10,   &f.Mod941_11a,   &f.Mod941_11b,  &f.Mod941_11c,  &f.Mod941_11d,
         &f.Mod941_12,  &f.Mod941_13a,  &f.Mod941_13b,   &f.Mod941_13c,  &f.Mod941_13d,  &f.Mod941_13e,
         &f.Mod941_13f, &f.Mod941_13g,  &f.Mod941_14,    &f.Mod941_15,   &f.Mod941_19,   &f.Mod941_20,
         &f.Mod941_21,  &f.Mod941_22,   &f.Mod941_23,    &f.Mod941_24,   &f.Mod941_25},
        Date::fromYmd(2021, 6, 25), Date::fromYmd(2021, 7, 20));
    // Runs after the helper, so these day amounts and totals are the ones that stand, whatever the
    // helper may have put in the same fields.
    wideDays(f);
    return f;
}

Form941EarlierFigures every941EarlierField()
{
    Form941EarlierFigures e;
    // This has to be a reference. With a copy, the filled amounts and the wide days would be lost
    // when e is returned.
    auto& f = e.f;
    testing::forms::fillEvery941Field(
        f, 3, 2019,
        {&f.Mod941_2, &f.Mod941_3, &f.Mod941_5a1, &f.Mod941_5a2, &f.Mod941_5b1, &f.Mod941_5b2, &f.Mod941_5c1,
         &f.Mod941_5c2, &f.Mod941_5d1, &f.Mod941_5d2, &f.Mod941_5e, &f.Mod941_5f, &f.Mod941_6, &f.Mod941_8,
         &f.Mod941_9, &f.Mod941_10, &e.Mod941_11, &f.Mod941_12, &e.Mod941_13, &f.Mod941_14, &f.Mod941_15},
        Date::fromYmd(2019, 9, 27), Date::fromYmd(2019, 10, 20));
    wideDays(f);
    return e;
}

// Fills the return by hand, without the helper the 941 functions use. The marks, names, dates and
// phone are set along with the amounts, so those texts are printed and measured too.
Form944Figures every944Field()
{
    Form944Figures f;
    f.Mod944CompanyName = "Tessaro Builders";
    f.Mod944TradeName = "TB Framing";
    f.Mod944Address = "100 Main St";
    f.Mod944Address2 = "Suite 4";
    f.Mod944City = "Salem";
    f.Mod944State = "OR";
    f.Mod944Zip = "97301";
    f.Mod944Year = 2024;
    f.Mod944EmployerID = "93-1234567";
    form944EinDigits(f);
    f.Mod944_3 = "X";
    int n = 0;
    for (Amount* a : {&f.Mod944_1, &f.Mod944_2, &f.Mod944_4a1, &f.Mod944_4a2, &f.Mod944_4b1, &f.Mod944_4b2,
                      &f.Mod944_4c1, &f.Mod944_4c2, &f.Mod944_4d1, &f.Mod944_4d2, &f.Mod944_4e, &f.Mod944_5,
                      &f.Mod944_6, &f.Mod944_7, &f.Mod944_8, &f.Mod944_9, &f.Mod944_10, &f.Mod944_11, &f.Mod944_12})
    {
        // The counter gives each line its own amount: the first gets 1000000 + 1111 + 0.01 =
        // 1001111.01 and the nineteenth 1000000 + 21109 + 0.19 = 1021109.19. Since a fault quotes
        // the printed word, a different value per line shows which line it came from.
        ++n;
        *a = Decimal(1000000 + 1111 * n) + Decimal("0.01") * Decimal(n);
    }
    for (auto& m : f.Mod944_13)
        m = Decimal("1234567.89");
    // Twelve times the 1234567.89 set for the months above.
    f.Mod944_13m = Decimal("14814814.68");
    f.MOD944_12REFUND = 'X';
    f.Mod944NoMoreReturns = "1";
    f.Mod944FinalWageDate = Date::fromYmd(2024, 11, 29);
    f.ThirdPartyYes = "X";
    f.DesigneeName = "Ann Lee";
    f.DesigneePIN = "48213";
    f.PrintedName = "Grace Hale";
    f.PrintedTitle = "Owner";
    f.DateSigned = Date::fromYmd(2025, 1, 20);
    f.SignerPhone = "503-555-0199";
    return f;
}

// Sets the inputs first and leaves the last step to RecomputeForm940Lines. A field assigned after
// that call would not be part of what it worked on.
Form940Figures every940Field()
{
    Form940Figures f;
    f.ModEmployerID = "12-3456789";
    f.ModCompanyName = "Tessaro Builders";
    f.ModTradeName = "TB Crews";
    f.ModAddress = "100 Main";
    f.ModCity = "Salem";
    f.ModState = "OR";
    f.ModZip = "97301";
    f.AmendedReturn = "X";
    f.Part1State = "OR";
    f.Part1b = "X";
    // The widest amount in this function, with eight figures before the point.
    f.TotalPayments = Decimal("12345678.90");
    f.ExemptPayments = Decimal("1234567.89");
    f.Part2_4c = "X";
    f.PaymentsOver7000 = Decimal("9876543.21");
    // A negative amount, so that the minus sign's width is measured as well.
    f.Part3_10 = Decimal("-1234.50");
    f.TotalCreditReduction = Decimal("12345.67");
    f.TotalFUTADeposited = Decimal("123456.78");
    f.Q1Liability = Decimal("123456.78");
    f.Q2Liability = Decimal("123456.78");
    f.Q3Liability = Decimal("123456.78");
    f.Q4Liability = Decimal("123456.78");
    f.Apply_Refund = "R";
    f.ThirdPartyYes = "X";
    f.DesigneeName = "Ann Lee";
    f.DesigneePhone = "503-555-0100";
    f.DesigneePIN = "48213";
    f.Part7_Name = "Dan Moss";
    f.Part7_Title = "Owner";
    f.Part7_Date = Date::fromYmd(2026, 1, 20);
    f.Part7_Phone = "503-555-0199";
    // Every state row is tagged and given both amounts, so the state part is tested with its rows
    // full and not with the few states a real employer would have.
    for (auto& st : f.states) {
        st.RQTAGGED = 1;
        st.RQTAXABLEWAGES = Decimal("1234567.89");
        st.RQREDUCTIONAMOUNT = Decimal("12345.67");
    }
    f.yearText = "2025";
    // Comes after the payments, the quarters' liabilities and the state rows because it works on
    // the figures as they are at the time of the call.
    RecomputeForm940Lines(f);
    return f;
}

// The end of the 941's long line 1 caption, which a box of one line cuts.
constexpr const char* kLine1Ending = "Sept. 12 (Quarter 3), or Dec. 12 (Quarter 4)";

// Each return with figures builds its own inside its entry, so nothing a print does to them can
// reach the next form. The session and the printer are shared by all five entries.
TEST_F(FederalForms, EveryReturnKeepsItsTextsInsideThePrintableAreaAndApart)
{
    expectClean({
        {"Form 941 (2020)", [&] {
             // The caption's ending is passed as a text that must print whole. cutTexts splits it
             // at the spaces into nine words, from "Sept." to "4)", and looks for them one
             // directly after another, so a caption cut at the box's edge is reported even though
             // the words that did print break no margin.
             FederalReturnFigures f = every941Field();
             return faults([&] { Print941_2020(s, f); }, {}, {kLine1Ending});
         }},
        {"Form 941 (earlier)", [&] {
             Form941EarlierFigures e = every941EarlierField();
             return faults([&] { Print941(s, e); }, {}, {kLine1Ending});
         }},
        {"Form 944", [&] {
             Form944Figures f = every944Field();
             return faults([&] { Print944(s, f); });
         }},
        {"Form 940", [&] {
             const Form940Figures f = every940Field();
             return faults([&] { Print940(s, f); });
         }},
        {"Form 940-EZ", [&] { return faults([&] { Print940EZ(s); }); }},
    });
}

// ---- The railroad forms ----

// A short line with one employee of long names in the Board's sample, paid in the year.
struct RailroadForms : Printing {
    // Gives the forms a company record, a first-quarter fiscal period, and three employees with a
    // year of earnings and checks. The long names and addresses are there to strain the width of
    // the boxes.
    RailroadForms()
    {
        c.add(SYSTEMS{.COMPANYNAME = "Northern Short Line Railway Company", .ADDRESS1 = "1200 Harbor Front Road",
                      .Address2 = "Suite 400", .CITY = "Duluth", .STATE = "MN", .ZIP = "55802-1234",
                      .PHONE = "218-555-0100", .FedTaxID = "91-2345678", .SSLIMIT = Decimal("176100.00"),
                      .FEDUNEMPRATE = Decimal("2.150")});
        c.add(GLFISCAL{.FiscalPeriod = 1, .StartDate = Date::fromYmd(2025, 1, 1), .EndDate = Date::fromYmd(2025, 3, 31),
                       .Quarter = 1});
        for (UShort id = 1; id <= 3; ++id) {
            // The numbers run 12445630, 12545630 and 12645630. They have eight digits, so writing
            // them as nine-digit numbers takes a leading zero.
            c.add(PREMP{.EmployeeID = id, .FirstName = "Alexandrina", .LastName = "Vandenberghe-Whitcombe",
                        .Middle = "Quinn", .SSN = Long(12345630 + id * 100000), .Address1 = "12345 Northwestern Boulevard",
                        .City = "International Falls", .State = "MN", .Zip = "56649-1234",
                        .HireDate = Date::fromYmd(2025, 2, 3), .RegularRate = 48.75});
            // The year's figure is the sum of the quarters: 4 x 123456.78 = 493827.12. The checks
            // added below come to the same total, so prior earnings and transactions agree.
            c.add(PRPRIOR{.EmployeeID = id, .EarningsYear = 2025, .Q1FedGrossUser = Decimal("123456.78"),
                          .Q2FedGrossUser = Decimal("123456.78"), .Q3FedGrossUser = Decimal("123456.78"),
                          .Q4FedGrossUser = Decimal("123456.78"), .YTDFedGrossUser = Decimal("493827.12")});
            // Twelve checks of 41152.26 make 493827.12. The transaction numbers are 101 to 112 for
            // the first employee, 201 to 212 for the second and 301 to 312 for the third, so they
            // do not collide as long as an employee has fewer than a hundred.
            for (int m = 1; m <= 12; ++m)
                c.add(PRTRANS{.TransID = Long(id * 100 + m), .EmployeeID = id, .Paid = 1, .FPPaid = 1,
                              .CheckDate = Date::fromYmd(2025, m, 15), .GrossPay = Decimal("41152.26"),
                              .FUTAWages = Decimal("41152.26")});
        }
    }
    // The company's definition of the year, as the definition form stores it, named in REPORTFILTER.
    void definition(const char* type)
    {
        // Adds a new record at each call, so a test that goes through several forms leaves several
        // definitions behind. The one in force is the last one added, because both the buffer and
        // REPORTFILTER are overwritten.
        PRLIMITS d{};
        d.Report = "Railroad";
        d.REPORTTYPE = type;
        d.W2YEAR = 2025;
        d.QUARTER = 1;
        d.JobFrom = "BA-77120";
        d.NameFrom = "Patricia Lane-Okonkwo";
        d.LABELFORMAT = "Annual";
        d.REFFROM = Decimal("1500.00");
        // The record that comes back from the add is used from here on, since it is its LimitID
        // that goes into REPORTFILTER. The buffer gets the same record, so the two ways of finding
        // the definition agree.
        const PRLIMITS added = c.add(d);
        s.buffer<PRLIMITS>() = added;
        s.REPORTFILTER = std::to_string(added.LimitID);
    }
};

// Builds the figures in the order their functions need: the lists are reset, the liabilities are
// added, the days are totalled, and the lines are computed last.
CT1Figures wideCT1()
{
    CT1Figures f;
    // Has to come before the first addCT1Liability, or the reset would take in liabilities already
    // added.
    resetLiabilityLists(f);
    f.year = 2025;
    f.companyName = "Northern Short Line Railway Company";
    f.employerId = "91-2345678";
    f.rrbNumber = "RRB-4410";
    f.ssRate = Decimal("6.200");
    f.mcRate = Decimal("1.450");
    f.t2EmployerRate = Decimal("13.100");
    f.t2EmployeeRate = Decimal("4.900");
    for (auto& c : f.comp)
        c = Decimal("12345678.90");
    f.thirdParty = 1;
    f.designeeName = "Kim Ray";
    f.signerName = "Patricia Lane-Okonkwo";
    f.signerTitle = "Chief Financial Officer";
    f.designeePin = "12345";
    // Days 1, 4, 7 and so on to 28 give ten liabilities in each month, 10 x 1234567.89 =
    // 12345678.90. Stopping at 28 keeps each date valid in February too.
    for (int m = 1; m <= 12; ++m)
        for (int d = 1; d <= 28; d += 3)
            addCT1Liability(f, Date::fromYmd(2025, m, d), Decimal("1234567.89"));
    // Totals the days once the last liability is in. A liability added below this line would be
    // missing from the totals.
    TotalDayLiabilities(f);
    ComputeCT1Lines(f);
    return f;
}

TEST_F(RailroadForms, EveryFormKeepsItsTextsInsideThePrintableAreaAndApart)
{
    // One set of figures serves the CT-1, its second page and the 945-A. It is const, so none of
    // these prints can change what the next one gets.
    const CT1Figures ct1 = wideCT1();
    expectClean({
        {"Form CT-1", [&] { return faults([&] { PrintCT1(s, ct1); }, {}, {"paid in 2025 (for tips, see instructions)"}); }},
        {"Form CT-1 page 2", [&] { return faults([&] { PrintCT1_2(s, ct1); }); }},
        {"Form 945-A", [&] {
             // Both parts are printed inside one call of faults, which clears the jobs just once,
             // at its start. The pages of both are then judged together, while a separate call for
             // each would give two results to combine.
             return faults([&] {
                 Print945A1(s, ct1);
                 Print945A2(s, ct1);
             });
         }},
        {"Form BA-3", [&] {
             // The print function gets nothing but the session, so the definition must be placed
             // there first. The same holds for the four forms below, each of which replaces the
             // definition of the one before it.
             definition("BA3");
             return faults([&] { PrintFormBA3(s); });
         }},
        {"Form BA-6a", [&] {
             definition("BA6A");
             return faults([&] { PrintFormBA6a(s); });
         }},
        {"Form BA-11", [&] {
             definition("BA11");
             return faults([&] { PrintFormBA11(s); });
         }},
        {"Form DC-1", [&] {
             definition("DC1");
             return faults([&] { PrintFormDC1(s); });
         }},
        {"Form G-440", [&] {
             definition("G440");
             return faults([&] { PrintFormG440(s); });
         }},
    });
}

// ---- The health-coverage forms, for two employees of the quarter company given their coverage ----

struct CoveragePages : ::testing::Test, testing::posted::PostedClerk {
    // Works on a copy of the quarter company, because the loop below writes to its employee
    // records.
    CoveragePages() : PostedClerk(testing::quarter::copyOfQuarterCompany())
    {
        // A fixed date in the January after the report year keeps today's date out of the printed
        // forms.
        company.clock().set(Date::fromYmd(2026, 1, 15));
        for (std::uint16_t id : {testing::quarter::hourlyOregon, testing::quarter::salariedCalifornia}) {
            Alias<PREMP> e(s);
            e.EmployeeID = id;
            // The record is read by its key before it is changed, so the put below keeps the
            // fields not set here. The check is an EXPECT because googletest's ASSERT macros
            // return from the function they stand in, which a constructor does not allow.
            EXPECT_EQ(get(e, PRE::KEYEMPLOYEEID), err::None);
            e.SSN = 123456789;
            e.Address2 = "Apartment 1204, North Tower";
            e.SELFINSUREDCOVERAGE = 1;
            e.HealthCoverage = "X";
            e.CoverageSeries1 = "1E";
            e.CoverageSeries2 = "2C";
            e.LOWPREMIUMALL = Decimal("1234.56");
            e.POLICYORIGIN = "B";
            EXPECT_EQ(put(e), err::None);
            // Queues the employee for the print by hand, as the PREMP record alone does not put
            // anyone in the queue that is passed on in the module.
            m.CoverageEmployeeQueue.push_back({.mark = 1, .icon = 2, .employeeId = id});
        }
        m.REPORTYEAR = 2025;
    }
    // The constructor's body above already fills this member. That works because members are
    // initialized before the body runs, wherever in the struct they are declared.
    CoverageModule m;
};

TEST_F(CoveragePages, EveryFormKeepsItsTextsInsideThePrintableAreaAndApart)
{
    expectClean({
        {"Forms 1095-C and 1094-C", [&] {
             // This fixture is not built on Printing and has no faults() to clear the jobs, so
             // each entry does it itself. The second entry would otherwise be judged on the pages
             // of the first as well.
             printer->jobs.clear();
             // The answer is laid in before the print because the print runs to its end in a
             // single call, leaving no later moment to give it.
             ui.answerPreview(true);
             PrintCoverageC(s, m);
             ui.done();
             return printedFaults(*printer);
         }},
        {"Forms 1095-B and 1094-B", [&] {
             printer->jobs.clear();
             ui.answerPreview(true);
             PrintCoverageB(s, m);
             ui.done();
             return printedFaults(*printer);
         }},
    });
}

// ---- The EEO-1 and the utilization reports of the EEO company ----

struct EeoPages : eeotests::EeoCompany {};

TEST_F(EeoPages, TheEeo1AndAUtilizationReportKeepTheirTextsInsideThePrintableAreaAndApart)
{
    expectClean({
        {"EEO-1", [&] {
             printer->jobs.clear();
             // The definition's number is kept, since print is told by that number what to print.
             // The function passed in adjusts the fields in which this case differs from the
             // fixture's definition.
             const ULong id = definition("1", [](PRLIMITS& d) { d.INCLUDEOTHER = 0; });
             ui.answerPreview(true);
             print(id);
             return printedFaults(*printer);
         }},
        {"Employment utilization", [&] {
             printer->jobs.clear();
             const ULong id = definition("U", [](PRLIMITS& d) { d.QUARTER = 16; });
             // Here the preview flag is turned off and no answer is laid in, while the EEO-1 entry
             // above answers the preview. The two ways should not be mixed within one entry.
             definitionPrinting(s).PRINTPREVIEW = 0;
             print(id);
             return printedFaults(*printer);
         }},
    });
}

// ---- The certified payrolls of the job company ----

struct CertifiedPages : certifiedtests::CertifiedRun {};

TEST_F(CertifiedPages, TheWh347TheContractorReportAndTheStatementsKeepTheirTextsInsideThePrintableAreaAndApart)
{
    using certifiedtests::day;
    expectClean({
        {"WH-347", [&] {
             printer->jobs.clear();
             run(definition("W", day(2, 1), day(2, 8)));
             ui.done();
             return printedFaults(*printer);
         }},
        {"Certified payroll (contractor), with its fringes", [&] {
             printer->jobs.clear();
             run(definition("C", day(2, 1), day(2, 8), [](PRLIMITS& d) { d.INCLUDEFRINGES = 1; }));
             ui.done();
             // cutTexts takes the heading as three words: a run of dashes, FRINGES, and another
             // run of dashes. Words are compared exactly, so a run clipped by even one dash is
             // reported.
             return printedFaults(*printer, {},
                                  {"-------------------------------- FRINGES ---------------------------------"});
         }},
        {"Statements of compliance (traditional, DD 879, WH-347, Florida)", [&] {
             std::vector<std::string> found;
             // Prints the payroll anew for each of the four statement forms, chosen through
             // GENERAL, and collects the faults of all four before returning.
             for (const Byte form : {Byte(0), Byte(1), Byte(2), Byte(3)}) {
                 printer->jobs.clear();
                 run(definition("C", day(2, 8), day(2, 8), [&](PRLIMITS& d) {
                         // Asks for the statement, which is expected as a second job after the
                         // payroll itself.
                         d.PRINTSTATEMENTOFCOMPLIANCE = 1;
                         d.GENERAL = form;
                         d.PRINTINACTIVE = 0;
                     }),
                     1);
                 ui.done();
                 // Checked before jobs[1] is read, as the index would run past the end if no
                 // statement was printed. Exactly two jobs are required, so an extra job fails
                 // here too.
                 if (printer->jobs.size() != 2)
                     return std::vector<std::string>{"no statement printed"};
                 // The traditional form marks its contractor or subcontractor line with an X on the blank.
                 auto faults = pageFaults(printer->jobs[1].pages, {{"___", "X"}});
                 // The overload of pageFaults that takes pages knows nothing of the job, so the
                 // title is checked separately. printedFaults would do both, but it would also
                 // judge the payroll in job 0, where the overlap allowed for the statement has no
                 // place.
                 for (auto& f : testing::pages::titleFaults(printer->jobs[1].job.title))
                     faults.push_back(f);
                 // Puts the form's number in front of its faults, as in "form 2: page 1 ...",
                 // because the four forms share one entry in the list.
                 for (auto& f : faults)
                     found.push_back("form " + std::to_string(form) + ": " + f);
             }
             return found;
         }},
    });
}

// ---- The federal quarter-end report of the quarter company ----

struct QuarterPages : ::testing::Test, testing::posted::PostedClerk {
    // The right is given on the session before the test's body runs, so it is in place when the
    // report is printed.
    QuarterPages() : PostedClerk(testing::quarter::copyOfQuarterCompany()) { userRights(s).EXECPR = 1; }
};

TEST_F(QuarterPages, TheFederalQuarterEndReportKeepsItsTextsInsideThePrintableAreaAndApart)
{
    PRLIMITS d{};
    d.Report = "Quarter End";
    d.STATEFEDERAL = "F";
    d.PRINTORDER = "I";
    d.W2YEAR = testing::quarter::year;
    d.QUARTER = testing::quarter::quarterOfYear;
    d.FPFROM = 1;
    d.FPTO = 3;
    // The fields above are what the loading works from. The title, the user and INCLUDEOTHER are
    // set after it so that their values are the ones stored, whatever the loading returns for
    // them.
    d = federalquarter::loadedDefinition(d);
    d.ReportTitle = "Federal first quarter";
    d.USERID = testing::quarter::clerkUser;
    d.INCLUDEOTHER = 1;
    // The definition is stored only now, when it is complete. REPORTFILTER holds its number as
    // text, and a change to d after this line would not reach the stored record.
    s.REPORTFILTER = std::to_string(company.add(d).LimitID);
    definitionPrinting(s).PRINTPREVIEW = 0;
    PrintFedEndOfQuarter(s);
    ui.done();
    // The report has already been printed above, so the entry does no more than judge the recorded
    // jobs. The pages of all jobs are taken together and the title of each job is checked.
    expectClean({{"Federal quarter-end report", [&] { return printedFaults(*printer); }}});
}

// ---- The earnings, liability and employee-list reports of the reporting and audit companies ----

struct EarningsPages : ReportingTest {};

TEST_F(EarningsPages, TheEarningsDetailReportKeepsItsTextsInsideThePrintableAreaAndApart)
{
    // The definition's number travels in DECIMALVARIABLE here, where the liability audit below
    // uses REPORTFILTER. Putting it in the other variable would leave this one without the number.
    s.DECIMALVARIABLE = Decimal(static_cast<long long>(definition()));
    askedToPreview();
    ui.answerPreview(true);
    PrintPREarnings(s);
    ui.done();
    expectClean({{"Earnings detail", [&] { return printedFaults(*printer); }}});
}

struct LiabilityPages : LiabilityCompany {};

TEST_F(LiabilityPages, TheLiabilityAuditKeepsItsTextsInsideThePrintableAreaAndApart)
{
    s.REPORTFILTER = std::to_string(definition());
    definitionPrinting(s).PRINTPREVIEW = 0;
    PRINTLBSERVER(s);
    ui.done();
    expectClean({{"Liability audit", [&] { return printedFaults(*printer); }}});
}

struct ListPages : ::testing::Test, employeelisttests::ListCompany {};

TEST_F(ListPages, TheEmployeeListKeepsItsTextsInsideThePrintableAreaAndApart)
{
    // The pages that come back are not needed, because printedFaults finds them in the printer
    // along with the job titles.
    printed(definition(), PrintEmployeeList);
    expectClean({{"Employee list", [&] { return printedFaults(*printer); }}});
}

// ---- The state quarter-end reports of the quarter company, each format ----

struct StatePages : ::testing::Test, statetests::StateQuarterCompany {};

TEST_F(StatePages, EveryStateFormatKeepsItsTextsInsideThePrintableAreaAndApart)
{
    // Pairs a format's number with the function that prints it. The number goes into the
    // definition and into the name shown on a failure, so the two halves of a pair have to stay
    // matched.
    const std::pair<int, void (*)(Session&)> formats[] = {{1, PrintStateEndofQuarter}, {2, PrintStateEndofQuarter2},
                                                           {3, PrintStateEndofQuarter3}, {4, PrintStateEndofQuarter4},
                                                           {5, PrintStateEndofQuarter5}};
    Forms all;
    // The lambda takes format and print by value because it runs in expectClean, after this loop
    // has ended. References to the loop's variables would be dangling by then.
    for (auto [format, print] : formats)
        all.push_back({"State quarter-end format " + std::to_string(format), [this, format, print] {
                           // Formats 2 to 5 are one state's.
                           const auto pages = printed(print, definition(format, [format](PRLIMITS& d) {
                                                          // For format 1 the StateID stays as the fixture's
                                                          // definition has it.
                                                          if (format > 1)
                                                              d.StateID = "OR";
                                                      }).LimitID);
                           // An empty result is caught first because lastJobFaults looks at the
                           // printer's last job, and that job could belong to an earlier format if
                           // this one printed nothing.
                           if (pages.empty())
                               return std::vector<std::string>{"nothing printed"};
                           return lastJobFaults(*printer);
                       }});
    expectClean(all);
}

// ---- The workers' compensation audits of the audit company, each kind ----

struct WcAuditPages : ::testing::Test, wcaudittests::AuditCompany {};

TEST_F(WcAuditPages, EveryAuditKindKeepsItsTextsInsideThePrintableAreaAndApart)
{
    Forms all;
    // The kind is captured by value, since the entries run after the loop is over. By reference
    // they would read a variable that no longer exists.
    for (int type = 1; type <= 4; ++type)
        all.push_back({"Workers' compensation audit, kind " + std::to_string(type), [this, type] {
                           printer->jobs.clear();
                           run(definition(type));
                           return printedFaults(*printer);
                       }});
    expectClean(all);
}

// ---- The OSHA log, its summary and the incident report, of the cases entered through the history form ----

struct OshaPages : ::testing::Test, testing::osha::OshaCompany {};

TEST_F(OshaPages, TheLogTheSummaryAndTheIncidentReportKeepTheirTextsInsideThePrintableAreaAndApart)
{
    expectClean({
        {"OSHA 300 and 300A", [&] {
             const auto d = definition("300", 'W', 2025, true);
             // The jobs are cleared after the definition is made and directly before the print, so
             // the result covers this print alone.
             printer->jobs.clear();
             definitionPrinting(s).PRINTPREVIEW = 0;
             printOshaDefinition(s, d);
             return printedFaults(*printer);
         }},
        {"OSHA 301", [&] {
             const auto d = definition("301", 'W');
             printer->jobs.clear();
             definitionPrinting(s).PRINTPREVIEW = 0;
             printOshaDefinition(s, d);
             return printedFaults(*printer);
         }},
    });
}

// ---- The commission report of the reporting company ----

struct CommissionPages : ::testing::Test, commissiontests::CommissionCompany {};

TEST_F(CommissionPages, TheCommissionReportKeepsItsTextsInsideThePrintableAreaAndApart)
{
    // The report is printed here, once, and the entry below judges it. The returned pages tell
    // whether anything was printed, and the printer's last job supplies the pages and the title to
    // check.
    const auto pages = printed(definition(), PrintCommissionReport);
    expectClean({{"Commission report", [&] {
                      return pages.empty() ? std::vector<std::string>{"nothing printed"} : lastJobFaults(*printer);
                  }}});
}

// ---- Form W-3 of the W-2 company's year ----

struct W3Pages : ::testing::Test {
    // The session is a member here and not a base, so the printer and the run are reached through
    // it. It opens a copy of the W-2 company, and the definition added by the test stays in that
    // copy.
    W2Session w{testing::w2co::copyOfW2Company()};
};

TEST_F(W3Pages, TheW3KeepsItsTextsInsideThePrintableAreaAndApart)
{
    const ULong id = w.definition([](PRLIMITS& d) {
        d.REPORTTYPE = "N";
        d.REPORTBASEDON = "B";
    });
    // What is expected of the notice is stated before the run, since the run goes through to its
    // end without coming back to the test.
    w.expectW3Notice(false);
    w.printer->jobs.clear();
    w.run(id);
    expectClean({{"W-3", [&] { return printedFaults(*w.printer); }}});
}

// ---- The W-2 layouts and the W-3, with every box filled as wide as it is in practice ----

struct W2Pages : Printing {
    // Set in the constructor and read by height(), which finds the record to change by this
    // number.
    ULong definition = 0;

    // Fills the W-2 data by hand, so the layouts can be called directly without a run that gathers
    // it from payroll records. The stored employee and definition are there for the layouts to
    // refer to.
    W2Pages()
    {
        c.add(SYSTEMS{.COMPANYNAME = "Tessaro Builders", .STATE = "OR"});
        c.add(PREMP{.EmployeeID = 42});
        definition = c.add(PRLIMITS{.Report = "W2", .JobTo = "Normal"}).LimitID;
        s.REPORTFILTER = std::to_string(definition);
        auto& d = w2::w2Data(s);
        // The run is started first and the data filled afterwards, so the values below are set on
        // a run that has already begun.
        d.startRun();
        d.TAXYEAR = "2025";
        d.COPYKIND = "Emp";
        d.W2Queue = {wide(0), wide(1), wide(2)};
        // Has to match the number of entries queued above. The state's QCOUNT below gives the same
        // three.
        d.COUNT = 3;
        for (int n = 1; n <= 12; ++n)
            d.w3Box(n) = Decimal("12345678.90");
        d.W3CONTROL = "Summary-Total";
        d.W2StateTotals.push_back({.QSTATE = "OR", .QSTATEID = "OR-0099887766554433", .QBOX16 = Decimal("12345678.90"),
                                   .QBOX17 = Decimal("1234567.89"), .QBOX18 = Decimal("12345678.90"),
                                   .QBOX19 = Decimal("1234567.89"), .QCOUNT = 3});
    }
    // The argument makes the entries differ: wide(1) has control number E000041-S3-007 and social
    // security number 123-45-6781. It must be a single digit, since wide(10) would give
    // 123-45-67810, one digit too long.
    static w2::W2Entry wide(int n)
    {
        w2::W2Entry e;
        e.W2CONTROL = "E00004" + std::to_string(n) + "-S3-007";
        e.W2FEDTAXID = "12-3456789";
        e.W2COMPANYNAME = "TESSARO DEMO BUILDERS OF THE GREATER RIVER VALLEY";
        e.W2COMPANYONE = "1200 INDUSTRIAL PARKWAY NORTH";
        e.W2COMPANYTWO = "SUITE 400";
        e.W2COMPANYTHREE = "SPRINGFIELD, OR 97477";
        // The masked number is set to the full one, so a layout that prints either has the same
        // width to fit.
        e.W2SSN = e.W2SSNMASKED = "123-45-678" + std::to_string(n);
        e.W2FIRSTMIDDLE = "MARGARET A.";
        e.W2LASTNAME = e.W2LASTNOSUFFIX = "WETHERINGTON-SMYTHE";
        e.W2SUFFIX = "III";
        e.W2FULLNAME = "MARGARET A. WETHERINGTON-SMYTHE III";
        e.W2LINEONE = "4417 NORTHWEST CANYON VIEW DRIVE";
        e.W2LINETWO = "APARTMENT 12";
        e.W2LINETHREE = "EUGENE, OR 97401";
        // These boxes count from 1, while box 12 and box 14 below are reached by an index from 0
        // to 3.
        for (int b = 1; b <= 11; ++b)
            e.box(b) = Decimal("1234567.89");
        for (int i = 0; i < 4; ++i) {
            e.box12Code(i) = "DD";
            e.box12Amount(i) = Decimal("123456.78");
            e.box14Desc(i) = "UNION DUES LOCAL";
            e.box14Amount(i) = Decimal("123456.78");
        }
        e.W2BOX13A = e.W2BOX13B = e.W2BOX13C = "X";
        // The fields ending in B repeat the first state's values, so both state rows are filled
        // and neighbouring rows are tested against each other.
        e.W2BOX15STATE = e.W2BOX15STATEB = "OR";
        e.W2BOX15ID = e.W2BOX15IDB = "OR-9988776655443";
        e.W2BOX16 = e.W2BOX18 = e.W2BOX16B = e.W2BOX18B = Decimal("1234567.89");
        e.W2BOX17 = e.W2BOX19 = e.W2BOX17B = e.W2BOX19B = Decimal("123456.78");
        e.W2BOX20 = e.W2BOX20B = "EUGENE TRANSIT";
        // The same number as the PREMP record added in the constructor.
        e.W2EMPLOYEEID = 42;
        return e;
    }
    // The definition's print height, which moves the stock's forms.
    void height(const char* h)
    {
        Alias<PRLIMITS> d(s);
        d.LimitID = definition;
        // ASSERT leaves this function but not the caller. If the definition cannot be read, the
        // layout is still printed at its former height, and the test is marked as failed.
        ASSERT_EQ(get(d, PRLIM::KEYLIMITID), err::None);
        d.JobTo = h;
        ASSERT_EQ(put(d), err::None);
    }
    // Sets both the paper kind and the copy kind at each call, so nothing is left over from the
    // layout before it. In the list below a preformatted value of 1 goes with blank paper. The
    // layout is called by its export name, and faults() clears the jobs and judges the result.
    std::vector<std::string> layout(const char* exportName, std::uint8_t preformatted, const char* copyKind = "Emp")
    {
        auto& d = w2::w2Data(s);
        d.PREFORMATTED = preformatted;
        d.COPYKIND = copyKind;
        return faults([&] { callProcedure(s, exportName); });
    }
};

TEST_F(W2Pages, EveryLayoutAndTheW3KeepTheirTextsInsideThePrintableAreaAndApart)
{
    expectClean({
        {"W-2 single wide", [&] { return layout("PRINTW2@F", 0); }},
        {"W-2 Copy A on blank paper", [&] { return layout("PRINTW2@F", 1, "Fed"); }},
        {"W-2 4-up condensed", [&] { return layout("PRINTW24UPC@F", 0); }},
        {"W-2 4-up horizontal", [&] { return layout("PRINTW24UP@F", 0); }},
        // The double-wide stocks' first row lies at the paper's top edge unless the forms are printed lower.
        {"W-2 double wide, lower", [&] {
             // The changed height is stored in the definition and stays there. The layouts meant
             // for the normal height therefore come earlier in the list, and an entry added after
             // this one starts from "Lower" unless it sets the height itself.
             height("Lower");
             return layout("PRINTW2DOUBLEWIDE@F", 0);
         }},
        {"W-2 self-mailer, lower", [&] {
             height("Lower");
             return layout("PRINTW2SELFMAILER@F", 0);
         }},
        {"W-3 on blank paper", [&] {
             // The expected message is set inside the entry, directly before its own print. Set
             // outside the list, it would already be waiting while the W-2 layouts are printed.
             ui.expectMessage("About to Print W-3 Form", "The Form W-3 will now be printed.  Please insert a|blank "
                                                         "sheet of paper into the printer before proceeding.");
             return layout("PRINTW3@F", 1, "Fed");
         }},
        {"W-3 on its form", [&] {
             // Expects the same words as the entry above, although the preformatted value differs.
             ui.expectMessage("About to Print W-3 Form", "The Form W-3 will now be printed.  Please insert a|blank "
                                                         "sheet of paper into the printer before proceeding.");
             return layout("PRINTW3@F", 0, "Fed");
         }},
    });
}

// ---- The mailing labels, rotary cards and ID cards, each stock a sheet and a label over ----

struct LabelPages : testing::labels::LabelTest {
    LabelPages()
    {
        c.add(SYSTEMS{.COMPANYNAME = "Tessaro Builders"});
        // Thirty-one employees are one more than the 30 labels on a 5160 sheet, so a second sheet
        // is begun and the step from one page to the next is tested too.
        for (int i = 1; i <= 31; ++i)
            c.add(employee(i));
    }
};

TEST_F(LabelPages, EveryStockKeepsItsTextsInsideThePrintableAreaAndApart)
{
    // Fits the stocks whose print function needs nothing but the session. The jobs are cleared
    // first, so a stock that prints nothing is reported and not judged on the sheets of the one
    // before.
    auto faultsOf = [this](void (*print)(Session&)) {
        printer->jobs.clear();
        print(s);
        return printedFaults(*printer);
    };
    expectClean({
        {"Labels 5160", [&] { return faultsOf(PRAvery5160); }},
        {"Labels 5161", [&] { return faultsOf(PRAvery5161); }},
        {"File-folder labels 5366", [&] { return faultsOf(PRAvery5366); }},
        {"Rotary cards 5385", [&] { return faultsOf(PRAvery5385); }},
        {"ID cards 8371", [&] {
             // The ID cards need a different label format and three more flags in the definition.
             // This entry stands last, so the stocks above are printed from the definition as the
             // fixture made it.
             change([](PRLIMITS& d) {
                 d.LABELFORMAT = "8371";
                 d.LABOR = d.MATERIAL = d.SUBCONTRACT = 1;
             });
             return faultsOf(PrintIDCards);
         }},
    });
}

// ---- The laser checks with their stubs, and the direct-deposit vouchers ----

struct CheckPages : LayoutFixture {
    CheckPages()
    {
        // LayoutFixture is a different base from Printing, so the exports are registered here as
        // well, once for all tests built on this fixture.
        static const bool registered = (registerExports(), true);
        (void)registered;
        m.CHECKFORMAT = "Magnetic";
        manyDeductions(2);
        payByDirectDeposit(c, 1);
        // Assigns the flag in every row, true for employee 1 and false for the others, so the rows
        // in the module agree with the employee given to payByDirectDeposit above.
        for (auto& row : m.pay)
            row.DD = row.EMPID == 1;
    }
    // Judges the PDF file that the pass writes, as there is no recorded job here. The title check
    // and the comparison of page counts, which work on recorded pages, do not apply on this path.
    std::vector<std::string> pass(const char* which, const char* pdf)
    {
        m.CHECKPASS = which;
        print(PrintPRLaser);
        // A missing file has to be caught here. A PDF from which no words are read has no word to
        // find fault with, so it would come out of pageFaults as clean.
        if (!std::filesystem::is_regular_file(file(pdf)))
            return {"nothing printed"};
        return testing::pages::pageFaults(testing::pages::readPdf(file(pdf)));
    }
};

TEST_F(CheckPages, TheChecksAndTheVouchersKeepTheirTextsInsideThePrintableAreaAndApart)
{
    expectClean({
        {"Laser checks", [&] { return pass("Checks", "Paychecks.pdf"); }},
        {"Direct-deposit vouchers", [&] { return pass("Vouchers", "Vouchers.pdf"); }},
    });
}

// ---- The check register of the posted company ----

struct RegisterPages : RegisterTest {};

TEST_F(RegisterPages, TheCheckRegisterKeepsItsTextsInsideThePrintableAreaAndApart)
{
    // Makes the register and stops the test if it comes out empty, because the lines below read
    // the file it leaves in the company's folder and would have nothing meaningful to judge.
    ASSERT_FALSE(pdf(definition()).empty());
    const auto file = c.folder() / "Payroll Check Register.pdf";
    expectClean({{"Check register", [&] { return testing::pages::pageFaults(testing::pages::readPdf(file.string())); }}});
}

// ---- The stub reprint of the posted company's paid checks ----

struct StubPages : PaidWeek {};

TEST_F(StubPages, TheStubReprintKeepsItsTextsInsideThePrintableAreaAndApart)
{
    // The definition is made before the jobs are cleared, so the printer holds just the stub print
    // when the result is read.
    const auto id = definition();
    printer->jobs.clear();
    ui.answerPreview(true);
    print(id);
    ui.done();
    expectClean({{"Pay stubs", [&] { return printedFaults(*printer); }}});
}

// ---- The deduction report and the time-off report of the reporting company ----

struct DeductionPages : ::testing::Test, deductiontests::DeductionCompany {};

TEST_F(DeductionPages, TheCombinedDeductionReportKeepsItsTextsInsideThePrintableAreaAndApart)
{
    s.REPORTFILTER = std::to_string(definition(CombinedDeductions, {deductiontests::unionDues, deductiontests::plan401k, deductiontests::charity},
                                               [](PRLIMITS& d) {
        // QUARTER holds the kind of date range here and not a quarter's number. With the
        // check-date range chosen, the two dates below set the period, the whole of 2025.
        d.QUARTER = static_cast<Byte>(CheckDateRange);
        d.DATEFROM = Date::fromYmd(2025, 1, 1);
        d.DATETO = Date::fromYmd(2025, 12, 31);
    }));
    printer->jobs.clear();
    ui.answerPreview(true);
    PrintDeductionReport(s);
    ui.done();
    expectClean({{"Deduction report", [&] { return printedFaults(*printer); }}});
}

struct TimeOffPages : ::testing::Test, unionlistingtests::ListingCompany {};

TEST_F(TimeOffPages, TheTimeOffReportKeepsItsTextsInsideThePrintableAreaAndApart)
{
    // The statement has no WHERE clause, so it changes every SYSTEMS row. It has to run before the
    // report is printed for the titles and pay codes to be in the company's record.
    setUp("UPDATE SYSTEMS SET VacationPay = '6000', VacationPay2 = '5100', SickPay = '5100', "
          "PensionPayCostCode = '2000000000L', VacationTitle = 'Vacation', SickTitle = 'Sick Leave'");
    const auto pages = printed(definition(UnionFamily::TimeOff,
                                          [](PRLIMITS& d) { d.INCLUDEFRINGES = d.INCLUDEOTHER = d.INCLUDETAXDEFERRED = 1; }),
                               PrintVacationReport);
    expectClean({{"Time-off report", [&] {
                      return pages.empty() ? std::vector<std::string>{"nothing printed"} : lastJobFaults(*printer);
                  }}});
}

// ---- The union reports of the job company ----

struct UnionPages : ::testing::Test, unionlistingtests::Listing<unionlistingtests::JobUnionCompany> {};

TEST_F(UnionPages, TheWeeklyAndMonthEndReportsAndTheFringeListingKeepTheirTextsInsideThePrintableAreaAndApart)
{
    // The report is printed while the argument is being evaluated, so the printer already holds
    // its job when the body runs. The pages serve to tell an empty print, which might otherwise be
    // judged on an earlier report's job.
    auto faultsOf = [this](const std::vector<report::PageMetafile>& pages) {
        return pages.empty() ? std::vector<std::string>{"nothing printed"} : lastJobFaults(*printer);
    };
    expectClean({
        {"Weekly union summary", [&] {
             return faultsOf(printed(definition(UnionFamily::Weekly,
                                                [](PRLIMITS& d) { d.DATEFROM = Date::fromYmd(2025, 2, 8); }),
                                     PrintPRWeeklyUnionSummary));
         }},
        {"Union fringe listing", [&] {
             return faultsOf(printed(definition(UnionFamily::FringeListing), PrintPRFringe));
         }},
        {"Union detail report, portrait and landscape, with and without premium hours", [&] {
             std::vector<std::string> found;
             // Prints the report four times, portrait and landscape without premium hours and then
             // both with them. The last value saved is 1, so the labor summary in the entry after
             // this one runs with TRACKPREMIUM on.
             for (const Byte premium : {Byte(0), Byte(1)})
             for (const char* orientation : {"P", "L"}) {
                 // The premium hours' columns, as the company's set-up turns them on.
                 Alias<SYSTEMS> sys(s);
                 // Positions on the start of the file in stored order, so the next call reads the
                 // first company record. That read must succeed before the put, which writes back
                 // the record just read with one field changed.
                 setStored(On<SYSTEMS>(sys));
                 if (next(sys) != err::None)
                     return std::vector<std::string>{"no company record"};
                 sys.TRACKPREMIUM = premium;
                 if (put(sys) != err::None)
                     return std::vector<std::string>{"the company record was not saved"};
                 // A new definition is made for each pass, because the orientation is part of it.
                 // The faults carry the combination in front, as in "premium L: ..." or "P: ...",
                 // since the four prints share one entry.
                 for (auto& f : faultsOf(printed(definition(UnionFamily::MonthEnd, [&](PRLIMITS& d) {
                                                     d.REPORTTYPE = "D";
                                                     d.ORIENTATION = orientation;
                                                 }),
                                                 PrintPRUnionReport)))
                     found.push_back(std::string(premium ? "premium " : "") + orientation + ": " + f);
             }
             return found;
         }},
        {"Union labor summary", [&] {
             return faultsOf(printed(definition(UnionFamily::MonthEnd, [](PRLIMITS& d) { d.REPORTTYPE = "S"; }),
                                     PrintPRUnionSummary));
         }},
    });
}

// ---- The transaction distribution of the posted company ----

struct DistributionPages : DistributionTest {};

TEST_F(DistributionPages, TheDistributionKeepsItsTextsInsideThePrintableAreaAndApart)
{
    // Printed once before the list is built. The entry's lambda refers to these pages, which live
    // until the end of the test and so outlast the expectClean call.
    const auto pages = printed(definition());
    expectClean({{"Transaction distribution", [&] {
                      return pages.empty() ? std::vector<std::string>{"nothing printed"} : lastJobFaults(*printer);
                  }}});
}

} // namespace printedpagestest
} // namespace tespr
