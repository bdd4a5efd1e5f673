// The deduction definition form on the posted company: a new definition's defaults and what each choice
// shows, Cancel leaving nothing, the definition's deductions written again on every save and on "Save and
// &Print", the employee pickers, "Load Defaults", and another clerk's locked definition.
#include <gtest/gtest.h>

#include "platform/runtime/Clock.h"
#include "platform/session/Session.h"
#include "suite/tesdata/USERFILE.h"
#include "tests/reports/earnings/DeductionFixture.h"

namespace tespr::deductiontests {
namespace {

struct DeductionForm : ::testing::Test, DeductionCompany {
    void browse()
    {
        s.GLOBALREQUEST = 0;
        s.GLOBALREPORTLIMIT = "";
        BrowseDeductionReportLimits(s);
        ui.done();
    }
    void form(ULong id)
    {
        s.buffer<PRLIMITS>().LimitID = id;
        ASSERT_EQ(get(s, PRLIM::KEYLIMITID), err::None);
        s.GLOBALREQUEST = ChangeRecord;
        UpdateDeductionReportLimits(s);
        ui.done();
    }
    // The deduction picker, as the clerk picks one.
    void pickDeduction(const char* description) { ui.on("BrowsePRDed").pick(description).press("?Select"); }
};

bool shown(Window& w, const char* use) { return w.reachable(w.control(use)); }

TEST_F(DeductionForm, ANewDefinitionTakesTheFamilysDefaultsAndEachChoiceShowsItsControls)
{
    ui.on("BrowseDeductionReportLimits").press("?Insert").press("?Close");
    ui.on("UpdateDeductionReportLimits")
        .check([](Window& w) {
            EXPECT_EQ(w.caption, "Adding a Deduction Report  (New)");
            EXPECT_EQ(w.control("?PRLIM:W2YEAR").display(), "2025");
            for (const char* on : {"?PRLIM:INCLUDEEARNINGSSUMMARY", "?PRLIM:OTHERINCOME", "?PRLIM:PRINTINACTIVE"})
                EXPECT_EQ(w.control(on).value.get(), "1") << on;
            EXPECT_EQ(w.control("?PRLIM:QUARTER").value.get(), "0");
            EXPECT_EQ(w.control("?PRLIM:SELECTEDEMPLOYEES").value.get(), "0");
            EXPECT_EQ(w.control("?PRLIM:PRINTORDER").value.get(), "A");
            // A single deduction by the year: its field, no list, no 401(k) settings, no employee range.
            EXPECT_TRUE(shown(w, "?PRLIM:REFTO"));
            EXPECT_EQ(w.control("?DeductionPrompt").text, "Report for Deduction");
            for (const char* off : {"?DeductionList", "?AddDeduction", "?PRLIM:REFFROM", "?PRLIM:W2Filename",
                                    "?PRLIM:JobFrom", "?PRLIM:NameFrom", "?PRLIM:EMPLOYEEFROM", "?EditList:EmployeeID"})
                EXPECT_FALSE(shown(w, off)) << off;
            EXPECT_TRUE(w.control("?PRLIM:DATEFROM").disabled);
            EXPECT_FALSE(w.control("?PRLIM:W2YEAR").disabled);
        })
        .type("?PRLIM:ReportTitle", "Plan year")
        .choose("?PRLIM:INCLUDEOTHER", "2")
        .check([](Window& w) {
            EXPECT_EQ(w.control("?DeductionPrompt").text, "Loan Repayment Deduction");
            for (const char* on : {"?PRLIM:REFTO", "?PRLIM:REFFROM", "?PRLIM:W2Filename", "?PRLIM:JobFrom"})
                EXPECT_TRUE(shown(w, on)) << on;
            EXPECT_FALSE(shown(w, "?DeductionList"));
        })
        .choose("?PRLIM:INCLUDEOTHER", "1")
        .check([](Window& w) {
            EXPECT_TRUE(shown(w, "?DeductionList"));
            EXPECT_FALSE(shown(w, "?PRLIM:REFTO"));
        })
        .choose("?PRLIM:SELECTEDEMPLOYEES", "1")
        .check([](Window& w) {
            EXPECT_TRUE(shown(w, "?PRLIM:NameFrom"));
            EXPECT_FALSE(shown(w, "?PRLIM:EMPLOYEEFROM")) << "by name, the range is of names";
        })
        .choose("?PRLIM:PRINTORDER", "N")
        .choose("?PRLIM:QUARTER", "6")
        .check([](Window& w) {
            EXPECT_TRUE(shown(w, "?PRLIM:EMPLOYEEFROM"));
            EXPECT_FALSE(shown(w, "?PRLIM:NameFrom"));
            EXPECT_FALSE(w.control("?PRLIM:DATEFROM").disabled);
            EXPECT_TRUE(w.control("?PRLIM:W2YEAR").disabled);
        })
        .choose("?PRLIM:INCLUDEOTHER", "0")
        .type("?PRLIM:REFTO", "2")
        .check([](Window& w) { EXPECT_EQ(w.control("?DeductionDescription").display(), "401(k) Plan"); })
        .press("?OK");
    browse();
    const auto made = familyDefinitions();
    ASSERT_EQ(made.size(), 1u);
    const PRLIMITS d = *row(made.front());
    EXPECT_EQ(clip(d.ReportTitle.view()), "Plan year");
    EXPECT_EQ(clip(d.USERID.view()), clerkUser);
    EXPECT_EQ(d.MODIFYDATE, c.clock().today());
    EXPECT_EQ(d.QUARTER, CheckDateRange);
    EXPECT_EQ(d.BarColor, kLightGreenBars);
    EXPECT_EQ(listOf(d.LimitID, kDeductionList), std::vector<long>{plan401k});
}

TEST_F(DeductionForm, CancelLeavesNothing)
{
    const auto definitions = c.count<PRLIMITS>(), members = c.count<LIMLIST>();
    ui.on("BrowseDeductionReportLimits").press("?Insert").press("?Close");
    ui.on("UpdateDeductionReportLimits")
        .type("?PRLIM:ReportTitle", "Given up")
        .choose("?PRLIM:INCLUDEOTHER", "1")
        .press("?AddDeduction")
        .press("?Cancel");
    pickDeduction("Union Dues");
    browse();
    EXPECT_EQ(c.count<PRLIMITS>(), definitions);
    EXPECT_EQ(c.count<LIMLIST>(), members);
}

// Every save writes the definition's deductions again: the list of a combined report, the one of a single
// report; a combined report with an empty list, or a single one without its deduction, is not saved.
TEST_F(DeductionForm, TheDeductionListIsWrittenAgainWithTheDefinition)
{
    const ULong id = definition(CombinedDeductions, {charity, unionDues});
    ui.on("UpdateDeductionReportLimits")
        .check([](Window& w) {
            auto& list = w.control("?DeductionList");
            ASSERT_EQ(list.rows.size(), 2u);
            EXPECT_EQ(list.rows[0][1].text, "Union Dues") << "in number order";
            EXPECT_EQ(list.selected, 1);
        })
        .press("?AddDeduction")
        .press("?AddDeduction")
        .check([](Window& w) { EXPECT_EQ(w.control("?DeductionList").rows.size(), 3u) << "a deduction is listed once"; })
        .pick("Charity Pledge")
        .press("?DeleteDeduction")
        .press("?OK");
    pickDeduction("401(k) Plan");
    pickDeduction("Union Dues");
    form(id);
    EXPECT_EQ(listOf(id, kDeductionList), (std::vector<long>{unionDues, plan401k}));

    // Made a single report of the charity pledge: its one deduction is the list.
    ui.on("UpdateDeductionReportLimits").choose("?PRLIM:INCLUDEOTHER", "0").type("?PRLIM:REFTO", "3").press("?OK");
    form(id);
    EXPECT_EQ(listOf(id, kDeductionList), std::vector<long>{charity});

    // Back to a combined report, its list starts empty and OK is refused without a word until one is added.
    ui.on("UpdateDeductionReportLimits")
        .choose("?PRLIM:INCLUDEOTHER", "1")
        .press("?OK")
        .expectFocus("?DeductionList")
        .choose("?PRLIM:INCLUDEOTHER", "0")
        .type("?PRLIM:REFTO", "0")
        .press("?SaveAndPrint")
        .expectFocus("?PRLIM:REFTO")
        .press("?Cancel");
    form(id);
    EXPECT_EQ(listOf(id, kDeductionList), std::vector<long>{charity});
    EXPECT_EQ(row(id)->INCLUDEOTHER, SingleDeduction);
    EXPECT_TRUE(printer->jobs.empty());
}

// A 401(k) export with nothing filled in saves through "Save and &Print" and opens its rows; its one
// deduction row holds the (missing) loan deduction.
TEST_F(DeductionForm, SaveAndPrintWritesTheDefinitionAndItsDeductionBeforeItPrints)
{
    const ULong id = definition(SingleDeduction, {unionDues});
    ui.on("UpdateDeductionReportLimits")
        .choose("?PRLIM:INCLUDEOTHER", "2")
        .type("?PRLIM:REFTO", "0")
        .press("?SaveAndPrint")
        .press("?Cancel");
    ui.on("View401kExportFile").check([&](Window&) {
        EXPECT_EQ(row(id)->INCLUDEOTHER, Export401k);
        EXPECT_EQ(listOf(id, kDeductionList), std::vector<long>{0});
        EXPECT_EQ(row(id)->MODIFYDATE, c.clock().today());
    }).press("?Close");
    form(id);
    EXPECT_EQ(row(id)->INCLUDEOTHER, Export401k);
}

// The employee pickers: a number picked or typed names its employee in the range of names, a name picked
// sets the number; a picker closed without Select changes neither; an empty "To" takes the "From".
TEST_F(DeductionForm, ThePickersTakeAnEmployeeOnlyWhenOneWasSelected)
{
    const ULong id = definition(SingleDeduction, {unionDues}, [](PRLIMITS& d) { d.SELECTEDEMPLOYEES = 1; });
    ui.on("UpdateDeductionReportLimits")
        .press("?CALLLOOKUP:NameFrom")
        .press("?CALLLOOKUP:NameFrom")
        .focus("?PRLIM:NameTo")
        .check([](Window& w) {
            EXPECT_EQ(w.control("?PRLIM:NameFrom").display(), "Haddad, Omar");
            EXPECT_EQ(w.control("?PRLIM:NameTo").display(), "Haddad, Omar");
        })
        .choose("?PRLIM:PRINTORDER", "N")
        .type("?PRLIM:EMPLOYEETO", "102")
        .press("?OK");
    ui.on("BrowsePREmp").pick("Haddad, Omar").press("?Select");
    ui.on("BrowsePREmp").pick("Alvarez, Rosa").press("Close");
    form(id);
    const auto d = row(id);
    EXPECT_EQ(d->EMPLOYEEFROM, laborer);
    EXPECT_EQ(clip(d->NameFrom.view()), "Haddad, Omar");
    EXPECT_EQ(d->EMPLOYEETO, manager);
    EXPECT_EQ(clip(d->NameTo.view()), "Whitfield, Dana");
}

// "Load Defaults" sets the family's defaults (no year, no qualifying wages) and the lists go only with the
// definition's next save: Cancel keeps them.
TEST_F(DeductionForm, LoadDefaultsReplacesTheListsOnlyWhenSaved)
{
    const ULong id = definition(CombinedDeductions, {unionDues, plan401k}, [](PRLIMITS& d) {
        d.PRINTORDER = "N";
        d.OTHERINCOME = 0;
        d.QUARTER = 3;
    });
    member(id, "EmployeeID", carpenter);
    for (bool keep : {true, false}) {
        SCOPED_TRACE(keep);
        ui.expectMessage("Confirm Loading Default Limits",
                         "Are you sure you want to replace the displayed|limits with default limits?", 1);
        auto& v = ui.on("UpdateDeductionReportLimits")
                      .press("?LoadDefaults")
                      .check([](Window& w) {
                          EXPECT_EQ(w.control("?PRLIM:W2YEAR").value.get(), "0");
                          EXPECT_EQ(w.control("?PRLIM:INCLUDEEARNINGSSUMMARY").value.get(), "0");
                          EXPECT_EQ(w.control("?PRLIM:OTHERINCOME").value.get(), "1");
                          EXPECT_EQ(w.control("?PRLIM:PRINTORDER").value.get(), "A");
                          EXPECT_EQ(w.control("?PRLIM:QUARTER").value.get(), "0");
                          EXPECT_EQ(w.control("?PRLIM:ReportTitle").display(), "Plan deductions");
                      });
        if (keep)
            v.press("?Cancel");
        else
            v.type("?PRLIM:REFTO", "2").press("?OK");
        form(id);
        if (keep) {
            EXPECT_EQ(listOf(id, kDeductionList), (std::vector<long>{unionDues, plan401k}));
            EXPECT_EQ(listOf(id, "EmployeeID"), std::vector<long>{carpenter});
        } else {
            EXPECT_EQ(listOf(id, kDeductionList), std::vector<long>{plan401k});
            EXPECT_TRUE(listOf(id, "EmployeeID").empty());
            EXPECT_EQ(row(id)->W2YEAR, 0);
        }
    }
}

// Another clerk's locked definition is read, not changed: its controls and "Load Defaults" are off, and
// "Save and &Print" prints it without writing the definition or its deductions.
TEST_F(DeductionForm, AnotherClerksLockedDefinitionPrintsButIsNeverWritten)
{
    c.add(USERFILE{.USERID = "KB"});
    const ULong id = definition(CombinedDeductions, {unionDues, plan401k}, [](PRLIMITS& d) {
        d.USERID = "KB";
        d.LOCKED = 1;
    });
    const std::string stored = toImage(*row(id));
    ui.on("UpdateDeductionReportLimits")
        .check([](Window& w) {
            for (const char* off : {"?LoadDefaults", "?PRLIM:INCLUDEOTHER", "?AddDeduction", "?DeductionList",
                                    "?PRLIM:W2YEAR", "?PRLIM:ReportTitle"})
                EXPECT_TRUE(w.control(off).disabled) << off;
            EXPECT_FALSE(w.control("?SaveAndPrint").disabled);
        })
        .press("?SaveAndPrint")
        .press("?OK");
    ui.answerPreview(false);
    form(id);
    EXPECT_EQ(toImage(*row(id)), stored);
    EXPECT_EQ(listOf(id, kDeductionList), (std::vector<long>{unionDues, plan401k}));
    EXPECT_EQ(ui.previews.size(), 1u);
}

} // namespace
} // namespace tespr::deductiontests
