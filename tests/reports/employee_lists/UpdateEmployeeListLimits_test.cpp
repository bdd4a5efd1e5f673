// The employee-list form: a new definition's defaults, the range groups following the selection and the
// order, Print Labels closing the data boxes and clearing seven of them, the stock picker and the
// controls of its stock, and the byte the Dependents box shares with the ID cards' logo.
#include <gtest/gtest.h>

#include "platform/window/Snapshot.h"
#include "platform/window/Window.h"
#include "tests/reports/employee_lists/EmployeeListFixture.h"

namespace tespr::employeelisttests {
namespace {

struct Form : ::testing::Test, ListCompany {
    PRLIMITS added()
    {
        Alias<PRLIMITS> d(s);
        setStored(On<PRLIMITS>(d));
        PRLIMITS last{};
        while (next(d) == err::None)
            if (d.Report.view() == "Employee List")
                last = d;
        return last;
    }
};

TEST_F(Form, ANewDefinitionHasTheFamilysDefaultsAndTheRangeGroupsFollowTheChoices)
{
    ui.on("UpdateEmployeeListLimits")
        .check([](Window& w) {
            EXPECT_EQ(w.caption, "Adding an Employee Listing  (New)");
            EXPECT_EQ(w.control("?PRLIM:PRINTORDER").value.get(), "A");
            for (const char* on : {"?PRLIM:INCLUDEADDRESSINFO", "?PRLIM:INCLUDEPERSONALDATA", "?PRLIM:INCLUDEEARNINGSSUMMARY",
                                   "?PRLIM:OTHERINCOME"})
                EXPECT_EQ(w.control(on).value.get(), "1") << on;
            for (const char* off : {"?PRLIM:INCLUDEDEDUCTIONSUMMARY", "?PRLIM:REPORTBASEDON", "?PRLIM:STATEFEDERAL",
                                    "?PRLIM:PRINTINACTIVE"})
                EXPECT_EQ(w.control(off).value.get(), "0") << off;
            EXPECT_EQ(w.control("?PRLIM:W2YEAR").value.get(), "2025");
            // The year as the clerk sees it, without a thousands separator that would not fit.
            for (const auto& c : snapshot(w).controls)
                if (c.use == "?PRLIM:W2YEAR") {
                    EXPECT_EQ(c.shown, "2025");
                }
            EXPECT_EQ(w.control("?PRLIM:QUARTER").value.get(), "1");
            EXPECT_EQ(w.control("?SelectLabelFormat").text, "Select Label Format (4143)");
            EXPECT_EQ(w.control("?PRLIM:ORIENTATION").value.get(), "P");
            EXPECT_TRUE(w.control("?NAMERANGE").hidden);
            EXPECT_TRUE(w.control("?IDRANGE").hidden);
            EXPECT_TRUE(w.control("?DesignIDCards").hidden);
            EXPECT_TRUE(w.control("?PRLIM:NONTAXDEDUCTIONS:Rotary").hidden);
        })
        .type("?PRLIM:ReportTitle", "Crew")
        .choose("?PRLIM:SELECTEDEMPLOYEES", "1")
        .check([](Window& w) {
            EXPECT_FALSE(w.control("?NAMERANGE").hidden);
            EXPECT_TRUE(w.control("?IDRANGE").hidden);
        })
        .choose("?PRLIM:PRINTORDER", "N")
        .check([](Window& w) {
            EXPECT_TRUE(w.control("?NAMERANGE").hidden);
            EXPECT_FALSE(w.control("?IDRANGE").hidden);
        })
        .type("?PRLIM:EMPLOYEEFROM", "102")
        .focus("?PRLIM:EMPLOYEETO")
        .check([](Window& w) { EXPECT_EQ(w.control("?PRLIM:EMPLOYEETO").value.get(), "102"); })
        .press("?OK");
    s.GLOBALREQUEST = InsertRecord;
    UpdateEmployeeListLimits(s);
    ui.done();
    const PRLIMITS d = added();
    EXPECT_EQ(clip(d.ReportTitle.view()), "Crew");
    EXPECT_EQ(d.SELECTEDEMPLOYEES, 1);
    EXPECT_EQ(d.EMPLOYEEFROM, 102);
    EXPECT_EQ(d.EMPLOYEETO, 102);
    EXPECT_EQ(d.REPORTBASEDON.view(), "N") << "the cards' logo mode of a new definition";
    EXPECT_EQ(d.MODIFYDATE, c.clock().today());
}

TEST_F(Form, CtrlQuotePutsBackAFieldFromTheLastDefinitionSaved)
{
    ui.on("UpdateEmployeeListLimits").type("?PRLIM:ReportTitle", "Crew phones").choose("?PRLIM:PRINTINACTIVE", "1").press("?OK");
    s.GLOBALREQUEST = InsertRecord;
    UpdateEmployeeListLimits(s);
    ui.on("UpdateEmployeeListLimits")
        .focus("?PRLIM:PRINTINACTIVE")
        .key(Key::CtrlQuote)
        .check([](Window& w) {
            EXPECT_EQ(w.control("?PRLIM:PRINTINACTIVE").value.get(), "1");
            EXPECT_EQ(w.control("?PRLIM:ReportTitle").value.get(), "") << "only the focused field";
        })
        .press("?Cancel");
    s.GLOBALREQUEST = InsertRecord;
    UpdateEmployeeListLimits(s);
    ui.done();
}

TEST_F(Form, LoadDefaultsKeepsTheWholeTitleAndTakesThisQuarterAndTheListsGoWithTheSave)
{
    const std::string title(40, 'T');
    const ULong id = definition([&](PRLIMITS& d) {
        d.ReportTitle = title, d.SELECTEDEMPLOYEES = 2, d.INCLUDEDEDUCTIONSUMMARY = 1, d.W2YEAR = 2020, d.QUARTER = 4;
    });
    member(id, carpenter);
    c.clock().set(Date::fromYmd(2025, 5, 2));
    ui.expectMessage("Confirm Loading Default Limits",
                     "Are you sure you want to replace the displayed|limits with default limits?", 1);
    ui.on("UpdateEmployeeListLimits").press("?LoadDefaults").press("?OK");
    load(id);
    s.GLOBALREQUEST = ChangeRecord;
    UpdateEmployeeListLimits(s);
    ui.done();
    const PRLIMITS& d = load(id);
    EXPECT_EQ(std::string(d.ReportTitle.view()), title);
    EXPECT_EQ(d.SELECTEDEMPLOYEES, 0);
    EXPECT_EQ(d.INCLUDEDEDUCTIONSUMMARY, 0);
    EXPECT_EQ(d.INCLUDEPERSONALDATA, 1);
    EXPECT_EQ(d.W2YEAR, 2025);
    EXPECT_EQ(d.QUARTER, 2);
    EXPECT_EQ(sql("SELECT count(*) FROM LIMLIST WHERE LimitID = " + std::to_string(id)).at(0).at(0), "0");
}

TEST_F(Form, PrintLabelsClosesTheDataBoxesAndTheStockShowsItsOwnControls)
{
    const ULong id = definition([](PRLIMITS& d) { d.INCLUDEDEDUCTIONSUMMARY = 1, d.WCREPORTTYPE = 1; });
    ui.on("UpdateEmployeeListLimits")
        .choose("?PRLIM:PRIORYEAR", "1")
        .check([](Window& w) {
            EXPECT_EQ(w.control("?PRLIM:INCLUDEPERSONALDATA").value.get(), "0");
            EXPECT_EQ(w.control("?PRLIM:INCLUDEDEDUCTIONSUMMARY").value.get(), "0");
            EXPECT_EQ(w.control("?PRLIM:WCREPORTTYPE").value.get(), "1") << "Notes are not among the seven";
            EXPECT_TRUE(w.control("?PRLIM:INCLUDEPERSONALDATA").disabled);
            EXPECT_FALSE(w.control("?SelectLabelFormat").disabled);
        })
        .press("?SelectLabelFormat")
        .check([](Window& w) {
            EXPECT_EQ(w.control("?SelectLabelFormat").text, "Select Label Format (5385)");
            EXPECT_FALSE(w.control("?PRLIM:NONTAXDEDUCTIONS:Rotary").hidden);
            EXPECT_TRUE(w.control("?DesignIDCards").hidden);
        })
        .choose("?PRLIM:NONTAXDEDUCTIONS:Rotary", "1")
        .press("?OK");
    ui.on("SELECTCHECKFORMAT")
        .check([](Window& w) { EXPECT_EQ(w.control("?List").rows.size(), 5u) << "the label stocks only"; })
        .pick("5385")
        .press("?Select");
    load(id);
    s.GLOBALREQUEST = ChangeRecord;
    UpdateEmployeeListLimits(s);
    ui.done();
    const PRLIMITS& d = load(id);
    EXPECT_EQ(d.PRIORYEAR, 1);
    EXPECT_EQ(clip(d.LABELFORMAT.view()), "5385");
    EXPECT_EQ(d.INCLUDEPERSONALDATA, 0);
    EXPECT_EQ(d.INCLUDEDEDUCTIONSUMMARY, 0);
    EXPECT_EQ(d.NONTAXDEDUCTIONS, 1) << "the rotary cards' photo is the listing's Photograph";
}

TEST_F(Form, TheDependentsBoxAndTheLogoModeShareOneByteAndStayReadable)
{
    const ULong id = definition([](PRLIMITS& d) { d.REPORTBASEDON = "C"; });
    ui.on("UpdateEmployeeListLimits")
        .check([](Window& w) { EXPECT_EQ(w.control("?PRLIM:REPORTBASEDON").value.get(), "0"); })
        .choose("?PRLIM:REPORTBASEDON", "1")
        .press("?OK");
    load(id);
    s.GLOBALREQUEST = ChangeRecord;
    UpdateEmployeeListLimits(s);
    ui.done();
    EXPECT_EQ(load(id).REPORTBASEDON.view(), "1");

    ui.on("UpdateEmployeeListLimits").choose("?PRLIM:REPORTBASEDON", "0").press("?OK");
    s.GLOBALREQUEST = ChangeRecord;
    UpdateEmployeeListLimits(s);
    ui.done();
    EXPECT_EQ(load(id).REPORTBASEDON.view(), "N") << "cleared, the cards read no logo";
}

TEST_F(Form, OpeningAStoredDefinitionKeepsItsYearNoughtAndAllQuarters)
{
    const ULong id = definition([](PRLIMITS& d) { d.ReportTitle = "Every quarter", d.W2YEAR = 0, d.QUARTER = 0; });
    c.clock().set(Date::fromYmd(2025, 5, 2));
    ui.on("UpdateEmployeeListLimits")
        .check([](Window& w) {
            EXPECT_EQ(w.control("?PRLIM:W2YEAR").value.get(), "0");
            EXPECT_EQ(w.control("?PRLIM:QUARTER").value.get(), "0");
        })
        .press("?OK");
    load(id);
    s.GLOBALREQUEST = ChangeRecord;
    UpdateEmployeeListLimits(s);
    ui.done();
    const PRLIMITS& d = load(id);
    EXPECT_EQ(d.W2YEAR, 0);
    EXPECT_EQ(d.QUARTER, 0);
}

} // namespace
} // namespace tespr::employeelisttests
