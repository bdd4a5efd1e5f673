// The definition forms of the weekly union report, the union transaction listing, the fringe benefit
// listing and the time-off report, on the union families' frame: each form's own rules (what it shows,
// hides and fills in, where it keeps its choices) and its "Save and &Print" running its own report.
#include <gtest/gtest.h>

#include "core/library/Library.h"
#include "platform/session/Session.h"
#include "setup/paytables/PayTables.h"
#include "suite/tesdata/PayrollGlobals.h"
#include "tests/reports/unions/UnionListingFixture.h"

namespace tespr::unionlistingtests {
namespace {

struct FormTest : ::testing::Test, ListingCompany {
    std::vector<std::string> printed;   // the report each "Save and &Print" ran, with REPORTFILTER

    FormTest()
    {
        for (const char* report : {"PRINTPRWEEKLYUNIONSUMMARY@F", "PRINTPRUNTRAN@F", "PRINTPRFRINGE@F", "PRINTVACATIONREPORT@F"})
            overrideProcedure(s, report, noArguments([this, report](Session& x) {
                                  printed.push_back(std::string(report) + " " + x.REPORTFILTER);
                              }));
        setUp("INSERT INTO PRUNHD (RECORDID, UNIONID, Description) VALUES (2, 30, 'Local 30 Laborers')");
    }
    void add(void (*form)(Session&))
    {
        s.GLOBALREQUEST = InsertRecord;
        form(s);
        ui.done();
    }
    void change(void (*form)(Session&), ULong id)
    {
        s.buffer<PRLIMITS>().LimitID = id;
        ASSERT_EQ(get(s, PRLIM::KEYLIMITID), err::None);
        s.GLOBALREQUEST = ChangeRecord;
        form(s);
        ui.done();
    }
    PRLIMITS only(UnionFamily family)
    {
        const auto made = familyDefinitions(family);
        EXPECT_EQ(made.size(), 1u);
        return made.empty() ? PRLIMITS{} : *row(made.front());
    }
};

TEST_F(FormTest, WeeklyFormHidesItsEmployeeRangeAndTakesTheFromUnionIntoTheTo)
{
    const std::vector<std::string> range{"?PRLIM:EMPLOYEEFROM", "?PRLIM:EMPLOYEETO:Lookup", "?PRLIM:EMPLOYEEFROM:Prompt"};
    ui.on("UpdatePRWeeklyUnionReportLimits")
        .check([&](Window& w) {
            EXPECT_EQ(w.caption, "Adding a Union Report  (New)");
            EXPECT_EQ(w.control("?PRLIM:ORIENTATION").value.get(), "P");
            for (const auto& u : range)
                EXPECT_TRUE(w.control(u).hidden) << u;
            EXPECT_TRUE(w.control("?EditList:EmployeeID").hidden);
            EXPECT_FALSE(w.control("?UserDefined:PREmpUD").hidden);
        })
        .choose("?PRLIM:SELECTEDEMPLOYEES", "1")
        .check([&](Window& w) {
            for (const auto& u : range)
                EXPECT_FALSE(w.control(u).hidden) << u;
            EXPECT_TRUE(w.control("?EditList:EmployeeID").hidden);
        })
        .choose("?PRLIM:SELECTEDEMPLOYEES", "2")
        .check([&](Window& w) {
            EXPECT_TRUE(w.control("?PRLIM:EMPLOYEEFROM").hidden);
            EXPECT_FALSE(w.control("?EditList:EmployeeID").hidden);
        })
        .choose("?PRLIM:SELECTEDFP", "1")
        .type("?PRLIM:FPTO", "30")
        .type("?PRLIM:FPFROM", "7")
        .check([](Window& w) {
            EXPECT_EQ(trim(w.control("?PRLIM:FPTO").display()), "7");
            EXPECT_EQ(w.control("?FromUnionName").display(), "Local 7 Carpenters");
            EXPECT_EQ(w.control("?ToUnionName").display(), "Local 7 Carpenters");
        })
        .type("?PRLIM:DATEFROM", "1/18/25")
        .choose("?PRLIM:INCLUDEOTHER", "1")
        .press("?PRINT")
        .press("?OK");
    add(UpdatePRWeeklyUnionReportLimits);
    const PRLIMITS d = only(UnionFamily::Weekly);
    EXPECT_EQ(clip(d.PRINTORDER.view()), "E");
    EXPECT_EQ(d.SELECTEDFP, 1);
    EXPECT_EQ(d.FPFROM, 7);
    EXPECT_EQ(d.FPTO, 7);
    EXPECT_EQ(d.DATEFROM, Date::fromYmd(2025, 1, 18));
    EXPECT_EQ(d.INCLUDEOTHER, 1);
    EXPECT_EQ(printed, std::vector<std::string>{"PRINTPRWEEKLYUNIONSUMMARY@F " + std::to_string(d.LimitID)});
}

TEST_F(FormTest, ListingFormKeepsUnionsAndTablesInItsOwnFields)
{
    ui.on("UpdatePRUnTransListLimits")
        .check([](Window& w) {
            EXPECT_EQ(w.caption, "Adding a Union Transaction Listing  (New)");
            for (const char* off : {"?PRLIM:REFFROM", "?PRLIM:FPFROM", "?PRLIM:DATEFROM", "?PRLIM:DATETO:Calendar"})
                EXPECT_TRUE(w.control(off).disabled) << off;
        })
        .choose("?PRLIM:SELECTEDREF", "1")
        .type("?PRLIM:REFFROM", "7")
        .focus("?PRLIM:REFTO")
        .choose("?PRLIM:SELECTEDFP", "1")
        .check([](Window& w) { EXPECT_FALSE(w.control("?PRLIM:FPFROM").disabled); })
        .type("?PRLIM:FPFROM", "1")
        .focus("?PRLIM:FPTO")
        .choose("?PRLIM:SELECTEDDATES", "1")
        .type("?PRLIM:DATEFROM", "1/1/25")
        .focus("?PRLIM:DATETO")
        .press("?PRINT")
        .press("?OK");
    add(UpdatePRUnTransListLimits);
    const PRLIMITS d = only(UnionFamily::TransactionList);
    EXPECT_EQ(d.SELECTEDREF, 1);
    EXPECT_EQ(d.REFFROM.value(), Decimal(7));
    EXPECT_EQ(d.REFTO.value(), Decimal(7)) << "the To union takes the From when entered at 0";
    EXPECT_EQ(d.SELECTEDFP, 1);
    EXPECT_EQ(d.FPTO, 1);
    EXPECT_EQ(d.DATETO, Date::fromYmd(2025, 1, 1));
    EXPECT_EQ(printed, std::vector<std::string>{"PRINTPRUNTRAN@F " + std::to_string(d.LimitID)});
}

TEST_F(FormTest, FringeFormFillsShortJobIdsAndHidesJobsWithoutJobCost)
{
    payrollGlobals(s).JOBIDLEN = 6;
    ui.on("UpdateFringeBenefitListingLimits")
        .check([](Window& w) { EXPECT_FALSE(w.control("?JobGroup").hidden); })
        .choose("?PRLIM:INCLUDEOTHER", "1")
        .choose("?PRLIM:SELECTEDJOBS", "1")
        .type("?PRLIM:JobFrom", "12")
        .press("?OK");
    // "120000" is no job: the job picker opens on it, and its Close keeps the filled-out id.
    ui.on("BROWSEJCHEADER").press("?Close");
    add(UpdateFringeBenefitListingLimits);
    const PRLIMITS d = only(UnionFamily::FringeListing);
    EXPECT_EQ(clip(d.JobFrom.view()), "120000");
    EXPECT_EQ(d.INCLUDEOTHER, 1);

    s.slot<ProductVariant>().GENERIC = 1;
    ui.on("UpdateFringeBenefitListingLimits").check([](Window& w) { EXPECT_TRUE(w.control("?JobGroup").hidden); }).press("?Cancel");
    change(UpdateFringeBenefitListingLimits, d.LimitID);
}

TEST_F(FormTest, TimeOffFormStartsWithTheThreeKindsTitledAsTheCompanyTitlesThem)
{
    ui.on("UpdateVacationReportLimits")
        .check([](Window& w) {
            EXPECT_EQ(w.caption, "Adding a Time Off Report  (New)");
            EXPECT_EQ(w.control("?PRLIM:INCLUDEOTHER").text, "Sick Leave");
            EXPECT_EQ(w.control("?PRLIM:INCLUDETAXDEFERRED").text, "Personal Time");
            EXPECT_EQ(w.control("?PRLIM:INCLUDEFRINGES").text, "Vacation");
            for (const char* on : {"?PRLIM:INCLUDEFRINGES", "?PRLIM:INCLUDEOTHER", "?PRLIM:INCLUDETAXDEFERRED"})
                EXPECT_EQ(w.control(on).value.get(), "1") << on;
            EXPECT_EQ(w.control("?COLORBOX").colours.background, 14155735);
            EXPECT_TRUE(w.control("?PRLIM:EMPLOYEEFROM").hidden);
            EXPECT_TRUE(w.control("?EditList:EmployeeID").hidden);
        })
        .choose("?PRLIM:SELECTEDEMPLOYEES", "2")
        .check([](Window& w) {
            EXPECT_TRUE(w.control("?PRLIM:EMPLOYEEFROM").hidden);
            EXPECT_FALSE(w.control("?EditList:EmployeeID").hidden);
        })
        .type("?PRLIM:DATEFROM", "1/1/25")
        .focus("?PRLIM:DATETO")
        .press("?PRINT")
        .press("?OK");
    add(UpdateVacationReportLimits);
    const PRLIMITS d = only(UnionFamily::TimeOff);
    EXPECT_EQ(d.DATETO, Date()) << "the To date stays open";
    EXPECT_EQ(d.BarColor, 14155735);
    EXPECT_EQ(printed, std::vector<std::string>{"PRINTVACATIONREPORT@F " + std::to_string(d.LimitID)});
}

} // namespace
} // namespace tespr::unionlistingtests
