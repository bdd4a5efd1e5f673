// The WC audit definition form and list: a new definition's defaults, the options each report type shows,
// "Non-Job Timesheets" clearing and greying the job and cost-code selections, OK refusing job timesheets
// without a cost type.
#include "tests/reports/wcaudit/WcAuditFixture.h"

namespace tespr::wcaudittests {
namespace {

struct Definitions : ::testing::Test, AuditCompany {
    void form(ULong id, int request = ChangeRecord)
    {
        openDefinitionForm(s, id, request, UpdateWCAuditLimits);
        ui.done();
    }
    std::optional<PRLIMITS> titled(const char* title) { return definitionTitled(s, title); }
};

TEST_F(Definitions, ANewDefinitionIsAnAuditByJobOfEveryLineAndCostType)
{
    ui.on("UpdateWCAuditLimits")
        .check([](Window& w) {
            EXPECT_EQ(w.caption, "Adding a WC Audit Report  (New)");
            EXPECT_TRUE(w.control("?PRLIM:INCLUDEEQUIPMENT").hidden);
            EXPECT_TRUE(w.control("?PRLIM:PRINTINACTIVE").hidden);
        })
        .type("?PRLIM:ReportTitle", "Yearly audit")
        .press("?OK");
    form(0, InsertRecord);
    const auto d = titled("Yearly audit");
    ASSERT_TRUE(d);
    EXPECT_EQ(clip(d->Report.view()), "WC Audit");
    EXPECT_EQ(d->WCREPORTTYPE, 1);
    EXPECT_EQ(d->QUARTER, 1);
    EXPECT_EQ(WcLimits(*d).costTypeLetters(), "LMSEGB");
    EXPECT_EQ(d->BarColor, 14155735);
    EXPECT_EQ(clip(d->ORIENTATION.view()), "P");
}

TEST_F(Definitions, TheReportTypeShowsItsOptionsAndNonJobLinesClearTheJobSelections)
{
    const ULong id = definition(1, [](PRLIMITS& d) {
        d.SELECTEDJOBS = 1;
        d.JobFrom = "CIVIC";
        d.JobTo = "CIVIC";
    });
    ui.on("UpdateWCAuditLimits")
        .choose("?PRLIM:WCREPORTTYPE", "2")
        .check([](Window& w) {
            EXPECT_FALSE(w.control("?PRLIM:INCLUDEEQUIPMENT").hidden);
            EXPECT_FALSE(w.control("?PRLIM:PRIORYEAR").hidden);
            EXPECT_TRUE(w.control("?PRLIM:PRINTINACTIVE").hidden);
            EXPECT_EQ(w.control("?DatesGroup").text, "Period End Dates");
        })
        .choose("?PRLIM:QUARTER", "3")
        .check([](Window& w) { EXPECT_TRUE(w.control("?JobsGroup").disabled); })
        .press("?OK");
    form(id);
    const auto d = readWcDefinition(s, id);
    ASSERT_TRUE(d);
    EXPECT_EQ(d->type(), 2);
    EXPECT_EQ(d->jobSelector(), 0);
    EXPECT_EQ(d->costTypeLetters(), "");
    EXPECT_EQ(wcParameterLines(s, *d).back(), "Include: Non-Job Timesheets Only");
}

TEST_F(Definitions, OkRefusesJobTimesheetsWithoutACostType)
{
    const ULong id = definition(1, [](PRLIMITS& d) {
        d.QUARTER = 2;
        d.LABOR = d.MATERIAL = d.SUBCONTRACT = d.EQUIPMENT = d.GENERAL = d.BURDEN = 0;
    });
    ui.on("UpdateWCAuditLimits").press("?OK").press("?Cancel");
    ui.expectMessage("NOTE...", "If you want to print job timesheets only, you must select some cost types");
    form(id);
    EXPECT_EQ(readWcDefinition(s, id)->row.MODIFYDATE.dayNumber(), 0) << "nothing was saved";
}

// A state or date limit ticked with nothing chosen is asked for at its field; nothing is saved meanwhile.
TEST_F(Definitions, OkAsksForTheStateOrDatesALimitTickedWithNothingChosenNeeds)
{
    const ULong id = definition(1);
    ui.on("UpdateWCAuditLimits")
        .type("?PRLIM:SELECTEDSTATE", "1")
        .press("?OK")
        .expectFocus("?PRLIM:StateID")
        .type("?PRLIM:SELECTEDSTATE", "0")
        .type("?PRLIM:SELECTEDDATES", "1")
        .press("?OK")
        .expectFocus("?PRLIM:DATEFROM")
        .press("?Cancel");
    ui.expectMessage("Workers Compensation Audit",
                     "Select State is ticked but no state is chosen.|Enter a State ID, or clear Select State.");
    ui.expectMessage("Workers Compensation Audit", "Select Dates is ticked but the dates are not both entered.|Enter "
                                                   "the From and To dates, or clear Select Dates.");
    form(id);
    EXPECT_EQ(readWcDefinition(s, id)->row.MODIFYDATE.dayNumber(), 0) << "nothing was saved";
}

} // namespace
} // namespace tespr::wcaudittests
