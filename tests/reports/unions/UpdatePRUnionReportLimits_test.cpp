// The month-end union definition form on the frame of the union families: a new definition's defaults and
// the summary's grouping, the lookups of unions, tables and employees with the "To" fields, "Load Defaults"
// deleting the lists only with the save, "Save and &Print" printing only what it could save, and another
// clerk's lock.
#include <gtest/gtest.h>

#include "core/library/Library.h"
#include "platform/session/Session.h"
#include "suite/tesdata/USERFILE.h"
#include "tests/reports/unions/UnionFixture.h"

namespace tespr::uniontests {
namespace {

struct MonthEndForm : ::testing::Test, UnionCompany {
    std::vector<std::string> printed;   // REPORTFILTER of each report the dispatcher ran

    MonthEndForm()
    {
        for (const char* report : {"PRINTPRUNIONSUMMARY@F", "PRINTPRUNIONREPORT@F"})
            overrideProcedure(s, report, noArguments([this, report](Session& x) {
                                  printed.push_back(std::string(report) + " " + x.REPORTFILTER);
                              }));
    }
    void add()
    {
        s.GLOBALREQUEST = InsertRecord;
        UpdatePRUnionReportLimits(s);
        ui.done();
    }
    void change(ULong id)
    {
        s.buffer<PRLIMITS>().LimitID = id;
        ASSERT_EQ(get(s, PRLIM::KEYLIMITID), err::None);
        s.GLOBALREQUEST = ChangeRecord;
        UpdatePRUnionReportLimits(s);
        ui.done();
    }
    // Another clerk's change to the stored row while the form shows it.
    void changedElsewhere(ULong id)
    {
        Alias<PRLIMITS> other(s);
        other.LimitID = id;
        ASSERT_EQ(get(other, PRLIM::KEYLIMITID), err::None);
        other.ReportTitle = "Changed at the other desk";
        ASSERT_EQ(put(other), err::None);
    }
};

TEST_F(MonthEndForm, ANewDefinitionIsASummaryByEmployeeAndTheSummaryHasNoGroupingByFringe)
{
    ui.on("UpdatePRUnionReportLimits")
        .check([](Window& w) {
            EXPECT_EQ(w.caption, "Adding a Union Report  (New)");
            EXPECT_EQ(w.control("?PRLIM:REPORTTYPE").value.get(), "S");
            EXPECT_EQ(w.control("?PRLIM:PRINTORDER").value.get(), "E");
            EXPECT_EQ(w.control("?PRLIM:REPORTBASEDON").value.get(), "N");
            EXPECT_EQ(w.control("?PRLIM:GROUPS").value.get(), "Period End Date");
            EXPECT_EQ(w.control("?PRLIM:ORIENTATION").value.get(), "P");
            EXPECT_TRUE(w.control("?PRLIM:PRINTORDER:F").disabled);
            // All and unchecked: no range, list or date control is open.
            for (const char* off : {"?PRLIM:FPFROM", "?PRLIM:FPTO:Lookup", "?EditList:UnionID", "?PRLIM:REFFROM",
                                    "?PRLIM:EMPLOYEETO", "?EditList:EmployeeID", "?PRLIM:DATEFROM",
                                    "?PRLIM:DATETO:Calendar", "?PRLIM:GROUPS"})
                EXPECT_TRUE(w.control(off).disabled) << off;
        })
        .type("?PRLIM:REPORTTITLE", "Month of January")
        .choose("?PRLIM:REPORTTYPE", "D")
        .check([](Window& w) { EXPECT_FALSE(w.control("?PRLIM:PRINTORDER:F").disabled); })
        .choose("?PRLIM:PRINTORDER", "F")
        .choose("?PRLIM:REPORTTYPE", "S")
        .check([](Window& w) {
            EXPECT_EQ(w.control("?PRLIM:PRINTORDER").value.get(), "E") << "the summary groups by employee";
            EXPECT_TRUE(w.control("?PRLIM:PRINTORDER:F").disabled);
        })
        .choose("?PRLIM:REPORTTYPE", "D")
        .check([](Window& w) {
            EXPECT_FALSE(w.control("?PRLIM:PRINTORDER:F").disabled);
            EXPECT_EQ(w.control("?PRLIM:PRINTORDER").value.get(), "E") << "Detail leaves the grouping as it is";
        })
        .choose("?PRLIM:SELECTEDDATES", "1")
        .check([](Window& w) {
            for (const char* on : {"?PRLIM:DATEFROM", "?PRLIM:DATETO:Calendar", "?PRLIM:GROUPS"})
                EXPECT_FALSE(w.control(on).disabled) << on;
        })
        .press("?OK");
    add();
    const auto made = familyDefinitions(UnionFamily::MonthEnd);
    ASSERT_EQ(made.size(), 1u);
    const PRLIMITS d = *row(made.front());
    EXPECT_EQ(clip(d.ReportTitle.view()), "Month of January");
    EXPECT_EQ(clip(d.USERID.view()), clerkUser);
    EXPECT_EQ(d.MODIFYDATE, c.clock().today());
    EXPECT_EQ(clip(d.REPORTTYPE.view()), "D");
    EXPECT_EQ(d.SELECTEDDATES, 1);
}

// A definition stored with a blank date basis and orientation opens with their first choices, and one
// stored as a summary by fringe opens with "By Fringe" off.
TEST_F(MonthEndForm, BlankChoicesOpenAsTheirFirstRadio)
{
    const ULong id = definition(UnionFamily::MonthEnd, "Old", [](PRLIMITS& d) {
        d.Groups = "";
        d.ORIENTATION = "";
        d.PRINTORDER = "F";
    });
    ui.on("UpdatePRUnionReportLimits")
        .check([](Window& w) {
            EXPECT_EQ(w.caption, "Changing a Union Report  (Old)");
            EXPECT_EQ(w.control("?PRLIM:GROUPS").value.get(), "Period End Date");
            EXPECT_EQ(w.control("?PRLIM:ORIENTATION").value.get(), "P");
            EXPECT_TRUE(w.control("?PRLIM:PRINTORDER:F").disabled);
        })
        .press("?Cancel");
    change(id);
}

// A union not on file opens the union picker, whose Cancel keeps the typed number and the focus; one on
// file is taken as typed. An empty "To" takes its "From" when entered, for unions, tables, employees and
// dates alike; the table and employee pickers open from their buttons.
TEST_F(MonthEndForm, LookupsAndToFields)
{
    const Date day = Date::fromYmd(2025, 1, 18);
    ui.on("UpdatePRUnionReportLimits")
        .choose("?PRLIM:SELECTEDFP", "1")
        .type("?PRLIM:FPFROM", "99")
        .expectFocus("?PRLIM:FPFROM")
        .check([](Window& w) { EXPECT_EQ(trim(w.control("?PRLIM:FPFROM").display()), "99"); })
        .type("?PRLIM:FPFROM", std::to_string(localUnion))
        .focus("?PRLIM:FPTO")
        .check([](Window& w) { EXPECT_EQ(trim(w.control("?PRLIM:FPTO").display()), "7"); })
        .choose("?PRLIM:SELECTEDREF", "1")
        .press("?PRLIM:REFFROM:Lookup")
        .focus("?PRLIM:REFTO")
        .choose("?PRLIM:SELECTEDEMPLOYEES", "1")
        .type("?PRLIM:EMPLOYEEFROM", std::to_string(carpenter))
        .focus("?PRLIM:EMPLOYEETO")
        .choose("?PRLIM:SELECTEDDATES", "1")
        .press("?PRLIM:DATEFROM:Calendar")
        .focus("?PRLIM:DATETO")
        .press("?OK");
    ui.on("BrowsePRUnHd").press("?Close");
    ui.on("BrowsePRUnTabl").pick("Journeyman").press("?Select");
    ui.answerCalendar(day);
    add();
    const PRLIMITS d = *row(familyDefinitions(UnionFamily::MonthEnd).front());
    EXPECT_EQ(d.FPFROM, localUnion);
    EXPECT_EQ(d.FPTO, localUnion);
    EXPECT_EQ(d.REFFROM.value(), Decimal(journeymanTable));
    EXPECT_EQ(d.REFTO.value(), Decimal(journeymanTable));
    EXPECT_EQ(d.EMPLOYEEFROM, carpenter);
    EXPECT_EQ(d.EMPLOYEETO, carpenter);
    EXPECT_EQ(d.DATEFROM, day);
    EXPECT_EQ(d.DATETO, day);
}

// At OK the union numbers are looked up again: a union that no row carries opens the picker before the
// definition is saved, and its Cancel leaves the form open and the definition unsaved.
TEST_F(MonthEndForm, OkLooksTheUnionsUpAgain)
{
    const ULong id = definition(UnionFamily::MonthEnd, "Gone union", [](PRLIMITS& d) {
        d.SELECTEDFP = 1;
        d.FPFROM = 55;
        d.FPTO = 55;
    });
    ui.on("UpdatePRUnionReportLimits").press("?OK").press("?Cancel");
    ui.on("BrowsePRUnHd").press("?Close");
    change(id);
    EXPECT_EQ(row(id)->MODIFYDATE, Date()) << "not saved";
}

// "Load Defaults" keeps the id and the title, makes the clerk the owner, unlocks, and takes every list of
// the definition, but only when the definition is saved: a Cancel afterwards keeps the lists.
TEST_F(MonthEndForm, LoadDefaultsDeletesTheListsOnlyWithTheSave)
{
    addClerk("KLB", true);
    const ULong id = definition(UnionFamily::MonthEnd, "Listed", [](PRLIMITS& d) {
        d.USERID = "KLB";
        d.SELECTEDFP = 2;
        d.SELECTEDEMPLOYEES = 2;
        d.REPORTTYPE = "D";
        d.PRINTORDER = "F";
        d.ORIENTATION = "L";
    });
    member(id, "UnionID", localUnion);
    member(id, "EmployeeID", carpenter);
    member(id, "JobID", 0);
    const std::vector<long> lists = listOf(id);

    ui.expectMessage("Confirm Loading Default Limits",
                     "Are you sure you want to replace the displayed|limits with default limits?", 1);
    ui.on("UpdatePRUnionReportLimits").press("?DEFAULTS").press("?Cancel");
    change(id);
    EXPECT_EQ(listOf(id), lists) << "Cancel keeps the lists";
    EXPECT_EQ(clip(row(id)->REPORTTYPE.view()), "D");

    ui.expectMessage("Confirm Loading Default Limits",
                     "Are you sure you want to replace the displayed|limits with default limits?", 1);
    ui.on("UpdatePRUnionReportLimits")
        .press("?DEFAULTS")
        .check([](Window& w) {
            EXPECT_EQ(w.control("?PRLIM:REPORTTITLE").display(), "Listed");
            EXPECT_EQ(w.control("?PRLIM:SELECTEDFP").value.get(), "0");
            EXPECT_EQ(w.control("?PRLIM:REPORTTYPE").value.get(), "S");
            EXPECT_EQ(w.control("?PRLIM:ORIENTATION").value.get(), "P");
            EXPECT_TRUE(w.control("?PRLIM:PRINTORDER:F").disabled);
        })
        .press("?OK");
    change(id);
    const PRLIMITS d = *row(id);
    EXPECT_EQ(clip(d.ReportTitle.view()), "Listed");
    EXPECT_EQ(clip(d.USERID.view()), clerkUser);
    EXPECT_EQ(d.LOCKED, 0);
    EXPECT_EQ(clip(d.PRINTORDER.view()), "E");
    EXPECT_TRUE(listOf(id).empty());
}

// "Save and &Print" writes the shown values and prints the definition through the dispatcher, staying open;
// when the write fails (the row was changed at another desk) the clerk is told and nothing is printed.
TEST_F(MonthEndForm, SaveAndPrintPrintsOnlyWhatItSaved)
{
    const ULong id = definition(UnionFamily::MonthEnd, "Printed", [](PRLIMITS& d) { d.REPORTTYPE = "D"; });
    ui.on("UpdatePRUnionReportLimits")
        .type("?PRLIM:REPORTTITLE", "Printed again")
        .press("?PRINT")
        .check([&](Window& w) {
            EXPECT_EQ(clip(row(id)->ReportTitle.view()), "Printed again");
            EXPECT_EQ(w.control("?PRLIM:REPORTTITLE").display(), "Printed again");
        })
        .call([&] { changedElsewhere(id); })
        .type("?PRLIM:REPORTTITLE", "Lost title")
        .press("?PRINT")
        .press("?Cancel");
    ui.expectMessage("Record Changed", "This record was changed by another user while you were changing it.  Its "
                                       "current contents are now shown; enter your changes again.");
    change(id);
    EXPECT_EQ(printed, std::vector<std::string>{"PRINTPRUNIONREPORT@F " + std::to_string(id)});
    EXPECT_EQ(clip(row(id)->ReportTitle.view()), "Changed at the other desk");
}

// Another clerk's locked definition opens with every entry off and is never written; its owner changes it.
TEST_F(MonthEndForm, AnotherClerksLockedDefinitionOpensDisabled)
{
    addClerk("KLB", true);
    const ULong id = definition(UnionFamily::MonthEnd, "Karl's", [](PRLIMITS& d) {
        d.USERID = "KLB";
        d.LOCKED = 1;
    });
    ui.on("UpdatePRUnionReportLimits")
        .check([](Window& w) {
            for (const char* off : {"?PRLIM:REPORTTITLE", "?PRLIM:SELECTEDFP", "?PRLIM:REPORTTYPE", "?DEFAULTS",
                                    "?PRLIM:INCLUDEFRINGES", "?PRLIM:PRINTORDER:F", "?PRLIM:PRINTORDER:E"})
                EXPECT_TRUE(w.control(off).disabled) << off;
        })
        .press("?OK");
    change(id);
    EXPECT_EQ(row(id)->MODIFYDATE, Date());

    s.USERID = "KLB";
    ui.on("UpdatePRUnionReportLimits").type("?PRLIM:REPORTTITLE", "Karl's own").press("?OK");
    change(id);
    EXPECT_EQ(clip(row(id)->ReportTitle.view()), "Karl's own");
}

} // namespace
} // namespace tespr::uniontests
