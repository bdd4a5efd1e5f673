// The liability definition form: a new definition's values, "30 Day Version" and the period-end note only
// with the report by employee, "Non-Job Timesheets" clearing and disabling the job group, "Load Defaults"
// keeping the employee list, and the product without job cost losing the job reports and the job group.
#include "setup/paytables/PayTables.h"
#include "suite/tesdata/LIMLIST.h"
#include "tests/reports/liability/LiabilityFixture.h"

namespace tespr {
namespace {

struct LiabilityForm : LiabilityCompany {
    void form(ULong id, int request = ChangeRecord)
    {
        openDefinitionForm(s, id, request, UpdateLBAuditLimits);
        ui.done();
    }
    std::optional<PRLIMITS> titled(const std::string& title) { return definitionTitled(s, title); }
};

TEST_F(LiabilityForm, ANewDefinitionIsAnAuditByJobOfEveryCostType)
{
    ui.on("UpdateLBAuditLimits")
        .check([](Window& w) {
            EXPECT_EQ(w.caption, "Adding a General Liability Audit Report  (New)");
            EXPECT_TRUE(w.control("?PRLIM:INCLUDEEQUIPMENT").disabled);
            EXPECT_TRUE(w.control("?PeriodEndNote").hidden);
        })
        .choose("?PRLIM:WCREPORTTYPE", "2")
        .check([](Window& w) {
            EXPECT_FALSE(w.control("?PRLIM:INCLUDEEQUIPMENT").disabled);
            EXPECT_FALSE(w.control("?PeriodEndNote").hidden);
        })
        .choose("?PRLIM:WCREPORTTYPE", "1")
        .type("?PRLIM:ReportTitle", "Yearly liability")
        .press("?OK");
    form(0, InsertRecord);
    const auto d = titled("Yearly liability");
    ASSERT_TRUE(d);
    EXPECT_EQ(clip(d->Report.view()), "LB Audit");
    EXPECT_EQ(clip(d->USERID.view()), clerkUser);
    EXPECT_EQ(d->WCREPORTTYPE, 1);
    EXPECT_EQ(d->QUARTER, 1);
    EXPECT_EQ(clip(d->ORIENTATION.view()), "P");
    EXPECT_EQ(WcLimits(*d).costTypeLetters(), "LMSEGB");
    EXPECT_EQ(d->BarColor, 0);
}

TEST_F(LiabilityForm, NonJobTimesheetsClearTheJobSelectionsAndDisableTheGroup)
{
    const ULong id = definition([](PRLIMITS& d) {
        d.SELECTEDJOBS = 1;
        d.JobFrom = d.JobTo = "CIVIC";
        d.SELECTEDCOSTCODES = 1;
    });
    ui.on("UpdateLBAuditLimits")
        .check([](Window& w) { EXPECT_FALSE(w.control("?JobCostGroup").disabled); })
        .choose("?PRLIM:QUARTER", "3")
        .check([](Window& w) { EXPECT_TRUE(w.control("?JobCostGroup").disabled); })
        .press("?OK");
    form(id);
    const auto d = titled("Liability audit");
    ASSERT_TRUE(d);
    EXPECT_EQ(d->QUARTER, 3);
    EXPECT_EQ(d->SELECTEDJOBS, 0);
    EXPECT_EQ(d->SELECTEDCOSTCODES, 0);
    EXPECT_EQ(WcLimits(*d).costTypeLetters(), "");
}

TEST_F(LiabilityForm, LoadDefaultsKeepsTheEmployeeList)
{
    const ULong id = definition([](PRLIMITS& d) {
        d.SELECTEDEMPLOYEES = 2;
        d.WCREPORTTYPE = 3;
    });
    addListMember(c, id, "EmployeeID", 103, "");
    ui.expectMessage("Confirm Loading Default Limits", "Are you sure you want to replace the displayed|limits with "
                                                       "default limits?");
    ui.on("UpdateLBAuditLimits").press("?LoadDefaults").press("?OK");
    form(id);
    const auto d = titled("Liability audit");
    ASSERT_TRUE(d);
    EXPECT_EQ(d->WCREPORTTYPE, 1);
    EXPECT_EQ(d->SELECTEDEMPLOYEES, 0);
    std::int64_t members = 0;
    for (auto& l : walk<LIMLIST>(s, LL::KEYRECORDID))
        members += l.LimitID == id && clip(l.ListName.view()) == "EmployeeID";
    EXPECT_EQ(members, 1);
}

TEST_F(LiabilityForm, WithoutJobCostTheJobReportsAndTheJobGroupAreGone)
{
    s.slot<ProductVariant>().GENERIC = 1;
    ui.on("UpdateLBAuditLimits")
        .check([](Window& w) {
            EXPECT_TRUE(w.control("?JobCostGroup").hidden);
            EXPECT_TRUE(w.control("?PRLIM:QUARTER").hidden);
        })
        .press("?Cancel");
    form(definition([](PRLIMITS& d) { d.WCREPORTTYPE = 2; }));
}

} // namespace
} // namespace tespr
