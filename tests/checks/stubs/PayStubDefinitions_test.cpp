// The reprint's saved definitions: the list of this family, a new definition through the form and its
// enabling rules, printing through the report (which always previews), the modify date, "Load Defaults"
// and the owner's lock.
#include <gtest/gtest.h>

#include "tests/checks/stubs/PaidWeekFixture.h"

namespace tespr {
namespace {

struct PayStubDefinitions : PaidWeek {
    static std::string shown(Window& w, const char* use) { return clip(left(w.control(use).display())); }
    std::optional<PRLIMITS> row(ULong id)
    {
        Alias<PRLIMITS> a(s);
        a.LimitID = id;
        if (get(a, PRLIM::KEYLIMITID) != err::None)
            return std::nullopt;
        return static_cast<PRLIMITS&>(a);
    }
};

TEST_F(PayStubDefinitions, AClerkAddsADefinitionAndPrintsItThroughThePreview)
{
    c.add(PRLIMITS{.USERID = clerkUser, .Report = "Timesheet Proof", .ReportTitle = "Other family"});
    const std::string managersCheck = checkOf(manager);
    ui.on("BrowsePrintPayStubs")
        .check([](Window& w) {
            EXPECT_EQ(w.caption, "Reprint Paycheck Stubs");
            EXPECT_EQ(w.control("?Browse:1").rows.size(), 0u) << "only this family's rows";
        })
        .press("?Insert")
        .pick("Dana's stubs")
        .press("?Print")
        .pick("Dana's stubs")
        .click("?Print", Key::MouseRight)
        .press("?Close");
    ui.on("UpdatePrintPayStubs")
        .check([](Window& w) {
            EXPECT_EQ(w.caption, "Adding a Check Stub Reprint Report  (New)");
            EXPECT_TRUE(w.control("?PRLIM:EMPLOYEEFROM").disabled);
            EXPECT_TRUE(w.control("?EditList:EmployeeID").disabled);
            EXPECT_TRUE(w.control("?PRLIM:AccountFrom").disabled);
            EXPECT_TRUE(w.control("?PRLIM:CHECKDATEFROM").disabled);
        })
        .type("?PRLIM:ReportTitle", "Dana's stubs")
        .choose("?PRLIM:SELECTEDEMPLOYEES", "1")
        .check([](Window& w) {
            EXPECT_FALSE(w.control("?PRLIM:EMPLOYEEFROM").disabled);
            EXPECT_FALSE(w.control("?CALLLOOKUP:EMPLOYEETO").disabled);
            EXPECT_TRUE(w.control("?EditList:EmployeeID").disabled);
        })
        .type("?PRLIM:EMPLOYEEFROM", std::to_string(manager))
        .focus("?PRLIM:EMPLOYEETO")
        .check([](Window& w) { EXPECT_EQ(shown(w, "?PRLIM:EMPLOYEETO"), std::to_string(manager)) << "an empty To takes its From"; })
        .type("?PRLIM:SELECTEDACCOUNTS", "1")
        .check([](Window& w) { EXPECT_FALSE(w.control("?PRLIM:AccountFrom").disabled); })
        .type("?PRLIM:AccountFrom", managersCheck)
        .focus("?PRLIM:AccountTo")
        .press("?OK");
    // Print previews; so does "Print Report Directly to Default Printer": this report always previews.
    ui.answerPreview(false);
    ui.answerPopup(2);
    ui.answerPreview(false);
    BrowsePrintPayStubs(s);
    ui.done();

    Alias<PRLIMITS> a(s);
    a.Report = "Print Pay Stubs";
    a.ReportTitle = "Dana's stubs";
    ASSERT_EQ(get(a, PRLIM::KEYREPORT), err::None);
    EXPECT_EQ(clip(a.USERID.view()), clerkUser);
    EXPECT_EQ(a.SELECTEDEMPLOYEES, 1);
    EXPECT_EQ(a.EMPLOYEEFROM, manager);
    EXPECT_EQ(a.EMPLOYEETO, manager);
    EXPECT_EQ(clip(a.AccountTo.view()), managersCheck);
    EXPECT_EQ(a.MODIFYDATE.dayNumber(), 0) << "the period-text choice was not touched";
    EXPECT_EQ(std::count(ui.log.begin(), ui.log.end(), "preview Pay Stubs (1 pages)"), 2);
    EXPECT_EQ(definitionPrinting(s).PRINTPREVIEW, 1);
    EXPECT_EQ(s.REPORTFILTER, std::to_string(a.LimitID));
}

TEST_F(PayStubDefinitions, ThePeriodTextChoiceDatesTheDefinitionAndLoadDefaultsKeepsTitleAndList)
{
    const std::string title(40, 'T');
    const auto id = definition([&](PRLIMITS& d) {
        d.ReportTitle = title;
        d.SELECTEDEMPLOYEES = 2;
        d.PRIORYEAR = 1;
        d.MODIFYDATE = Date::fromYmd(2026, 1, 2);
    });
    listMember(id, laborer);
    auto change = [&] {
        s.buffer<PRLIMITS>().LimitID = id;
        ASSERT_EQ(get(s, PRLIM::KEYLIMITID), err::None);
        s.GLOBALREQUEST = ChangeRecord;
        UpdatePrintPayStubs(s);
        ui.done();
    };

    // Saved untouched: the date stays.
    ui.on("UpdatePrintPayStubs").press("?OK");
    change();
    EXPECT_EQ(row(id)->MODIFYDATE, Date::fromYmd(2026, 1, 2));

    // The suite's date keys move a check date: "T" today, "+" the day after.
    ui.on("UpdatePrintPayStubs")
        .type("?PRLIM:SELECTEDCHECKDATES", "1")
        .focus("?PRLIM:CHECKDATEFROM")
        .key(charKey('T'))
        .key(Key::KeypadPlus)
        .choose("?PRLIM:QUARTER", "1")
        .press("?OK");
    change();
    EXPECT_EQ(row(id)->QUARTER, 1);
    EXPECT_EQ(row(id)->CHECKDATEFROM, c.clock().today() + 1);
    EXPECT_EQ(row(id)->MODIFYDATE, c.clock().today());

    ui.on("UpdatePrintPayStubs")
        .press("?LoadDefaults")
        .check([](Window& w) { EXPECT_EQ(w.control("?PRLIM:SELECTEDEMPLOYEES").display(), "0"); })
        .press("?OK");
    ui.expectMessage("Confirm Loading Default Limits",
                     "Are you sure you want to replace the displayed|limits with default limits?", 1);
    change();
    const auto after = row(id);
    ASSERT_TRUE(after);
    EXPECT_EQ(after->ReportTitle.str(), title);
    EXPECT_EQ(after->SELECTEDEMPLOYEES, 0);
    EXPECT_EQ(after->PRIORYEAR, 0);
    EXPECT_EQ(clip(after->Report.view()), "Print Pay Stubs");
    EXPECT_TRUE(inDefinitionList(s, id, "EmployeeID", long(laborer))) << "the employee list is not touched";
}

TEST_F(PayStubDefinitions, AnUnknownEmployeeOpensThePickerAndACancelKeepsWhatWasTyped)
{
    const auto id = definition([](PRLIMITS& d) { d.SELECTEDEMPLOYEES = 1; });
    ui.on("UpdatePrintPayStubs")
        .type("?PRLIM:EMPLOYEEFROM", "99")
        .expectFocus("?PRLIM:EMPLOYEEFROM")
        .check([](Window& w) { EXPECT_EQ(shown(w, "?PRLIM:EMPLOYEEFROM"), "99"); })
        .press("?Cancel");
    ui.on("BrowsePREmp").press("?Close");
    s.buffer<PRLIMITS>().LimitID = id;
    ASSERT_EQ(get(s, PRLIM::KEYLIMITID), err::None);
    s.GLOBALREQUEST = ChangeRecord;
    UpdatePrintPayStubs(s);
    ui.done();
    EXPECT_EQ(row(id)->EMPLOYEEFROM, 0);
}

TEST_F(PayStubDefinitions, ALockedDefinitionIsDeletedOnlyByItsOwnerWhileTheOwnerIsAUser)
{
    const auto karls = definition([](PRLIMITS& d) {
        d.ReportTitle = "Karl's";
        d.USERID = "KB";
        d.LOCKED = 1;
    });
    const auto orphan = definition([](PRLIMITS& d) {
        d.ReportTitle = "Left behind";
        d.USERID = "ZZ";
        d.LOCKED = 1;
    });
    ui.on("BrowsePrintPayStubs").pick("Karl's").press("?Delete").pick("Left behind").press("?Delete").press("?Close");
    ui.expectMessage("Report Cannot Be Deleted",
                     "This report is locked and can only be modified or deleted by user KB.");
    ui.expectMessage("Confirm Delete", "Are you sure you want to delete the highlighted record?", 1);
    BrowsePrintPayStubs(s);
    ui.done();
    EXPECT_TRUE(row(karls));
    EXPECT_FALSE(row(orphan));
}

} // namespace
} // namespace tespr
