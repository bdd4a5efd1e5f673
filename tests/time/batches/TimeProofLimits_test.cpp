// The proof listing's saved definitions on the definitions frame: the list of this family only, a new
// definition with the family's defaults, printing one straight to the printer, "Load Defaults" and the
// form's own rules.
#include <gtest/gtest.h>

#include "suite/tesdata/LIMLIST.h"
#include "tests/time/batches/ProofFixture.h"

namespace tespr {
namespace {

// Plays scripted clerks on the definitions list and its form, then compares the stored PRLIMITS
// and LIMLIST rows with what was entered. The window scripts, popup answers and expected messages
// are queued on ui first, and the procedure called afterwards uses them up. The form works on the
// definition in the session's buffer and on GLOBALREQUEST, so both are set before it opens.
struct TimeProofLimits : ProofFixture {
    static std::string shownIn(Window& w, const char* use) { return clip(left(w.control(use).display())); }
    TimeProofLimits()
    {
        // A fixture is constructed anew for each test, but the export table is shared by the whole
        // process; the static initializer registers the procedures there once.
        static const bool editors = (registerDefinitionProcedures(ExportTable::instance()), true);
        (void)editors;
        registerExports();      // the host's table: the real employee list is the picker
    }
    // Reads through an alias and returns a plain copy, or nullopt when no definition has that id.
    // The tests dereference the result directly, so they call it for definitions they have stored
    // themselves.
    std::optional<PRLIMITS> row(ULong id)
    {
        Alias<PRLIMITS> a(s);
        a.LimitID = id;
        if (get(a, PRLIM::KEYLIMITID) != err::None)
            return std::nullopt;
        return static_cast<PRLIMITS&>(a);
    }
    // Counts the list rows by definition id alone, whatever list they belong to.
    int members(ULong id)
    {
        int n = 0;
        for ([[maybe_unused]] auto& m : walk(s, LL::KEYNUMERIC).where(&LIMLIST::LimitID, Condition::Eq, id))
            ++n;
        return n;
    }
    // Loads the definition into the session's buffer, opens it for change and lets the script run
    // out. The script has to be queued before this call. A failed ASSERT here leaves this helper
    // but not the test that called it.
    void form(ULong id)
    {
        s.buffer<PRLIMITS>().LimitID = id;
        ASSERT_EQ(get(s, PRLIM::KEYLIMITID), err::None);
        s.GLOBALREQUEST = ChangeRecord;
        UpdateTimeProofLimits(s);
        ui.done();
    }
};

TEST_F(TimeProofLimits, TheListAddsWithTheFamilysDefaultsAndPrintsStraightToThePrinter)
{
    // A definition of another report, so that the row count of 1 below proves the list filters by
    // family.
    c.add(PRLIMITS{.USERID = "JQ", .Report = "Earnings Detail", .ReportTitle = "Other family"});
    ui.on("BrowseTimeProofLimits")
        .check([](Window& w) {
            EXPECT_EQ(w.caption, "Timesheet Proof Listing");
            EXPECT_EQ(w.control("?Browse:1").rows.size(), 1u) << "only this family's rows";
            EXPECT_TRUE(w.control("?Duplicate").hidden);
            EXPECT_TRUE(w.control("?Memorize").hidden);
        })
        .press("?Insert")
        .pick("Biweekly")
        .click("?Print", Key::MouseRight)
        .press("?Close");
    // This window opens from within the list when Insert is pressed, so its script must be ready
    // before the list is started.
    ui.on("UpdateTimeProofLimits")
        .check([](Window& w) {
            EXPECT_EQ(w.caption, "Adding a Timesheet Proof Listing  (New)");
            EXPECT_EQ(shownIn(w, "?PRLIM:INCLUDEGL"), "1");
            EXPECT_EQ(shownIn(w, "?PRLIM:INCLUDEJOBS"), "1");
            EXPECT_EQ(shownIn(w, "?PRLIM:INCLUDEEQUIPMENT"), "1");
            EXPECT_EQ(shownIn(w, "?PRLIM:PRINTORDER"), "E");
            EXPECT_TRUE(w.control("?PRLIM:EMPLOYEEFROM").disabled);
            EXPECT_TRUE(w.control("?PRLIM:JobFrom").disabled);
        })
        .type("?PRLIM:ReportTitle", "Biweekly")
        .press("?OK");
    // Answers the popup that the right click on Print brings up.
    ui.answerPopup(2);   // "Print Report Directly to Default Printer"
    BrowseTimeProofLimits(s);
    ui.done();

    // The id was given out during the insert and is not known here, so the new row is looked up by
    // report and title.
    Alias<PRLIMITS> a(s);
    a.Report = "Timesheet Proof";
    a.ReportTitle = "Biweekly";
    ASSERT_EQ(get(a, PRLIM::KEYREPORT), err::None);
    EXPECT_EQ(clip(a.USERID.view()), "JQ");
    EXPECT_EQ(a.INCLUDEGL, 1);
    EXPECT_EQ(a.INCLUDEJOBS, 1);
    EXPECT_EQ(a.INCLUDEEQUIPMENT, 1);
    EXPECT_EQ(clip(a.PRINTORDER.view()), "E");
    EXPECT_EQ(a.MODIFYDATE, c.clock().today());
    ASSERT_EQ(printer->jobs.size(), 1u) << "printed without a preview";
    EXPECT_EQ(s.REPORTFILTER, std::to_string(a.LimitID));
    EXPECT_EQ(definitionPrinting(s).PRINTPREVIEW, 1) << "the next print previews again";
}

// Cancel goes first because both rounds share one definition: it must leave the list member and
// the order J in place for the OK round to remove. In the other order the Cancel round would have
// nothing left to protect.
TEST_F(TimeProofLimits, LoadDefaultsDropsTheEmployeeListOnlyWhenTheDefinitionIsSaved)
{
    PRLIMITS d = everything();
    // Two means a list of chosen employees, which is why a LIMLIST row is stored with it and the
    // list button must be disabled once the defaults are loaded.
    d.SELECTEDEMPLOYEES = 2;
    d.PRINTORDER = "J";
    const ULong id = definition(d);
    c.add(LIMLIST{.LimitFile = "PRLimits", .LimitID = id, .ListName = "EmployeeID", .NumericValue = 7});

    for (const char* leave : {"?Cancel", "?OK"}) {
        ui.on("UpdateTimeProofLimits")
            .press("?LoadDefaults")
            .check([](Window& w) {
                EXPECT_EQ(shownIn(w, "?PRLIM:PRINTORDER"), "E");
                EXPECT_TRUE(w.control("?EditList:EmployeeID").disabled);
            })
            .press(leave);
        // The answer 1 confirms the replacement, so in the Cancel round it is the form that is
        // abandoned and not the loading.
        ui.expectMessage("Confirm Loading Default Limits", "Are you sure you want to replace the displayed|limits with default limits?", 1);
        form(id);
        const bool saved = std::string(leave) == "?OK";
        EXPECT_EQ(members(id), saved ? 0 : 1) << leave;
        EXPECT_EQ(clip(row(id)->PRINTORDER.view()), saved ? "E" : "J") << leave;
        EXPECT_EQ(clip(row(id)->ReportTitle.view()), "Weekly") << "Load Defaults keeps the title";
    }
}

TEST_F(TimeProofLimits, FormClearsExcludedRangesCopiesEmptyToFieldsAndFindsJobsByName)
{
    PRLIMITS d = everything();
    // A contradictory row on purpose: jobs are excluded, yet a job range from 100 to 100 is
    // stored. The form has to clear it when it opens, before anything is typed.
    d.INCLUDEJOBS = 0;
    d.SELECTEDJOBS = 1;
    d.JobFrom = "100";
    d.JobTo = "100";
    d.ReportTitle = "Jobs off";
    const ULong id = definition(d);
    // The order of the entries matters. Jobs must be included before a job selection can be made,
    // and that selection is what opens the range field. Leaving the second employee field empty
    // copies the 7 from the first, and typing part of a job's name puts its number in the field.
    ui.on("UpdateTimeProofLimits")
        .check([](Window& w) {
            EXPECT_EQ(w.caption, "Changing a Timesheet Proof Listing  (Jobs off)");
            EXPECT_EQ(shownIn(w, "?PRLIM:JobFrom"), "") << "a job range without jobs included is cleared";
            EXPECT_EQ(shownIn(w, "?PRLIM:SELECTEDJOBS"), "0");
            EXPECT_TRUE(w.control("?PRLIM:SELECTEDJOBS").disabled);
        })
        .choose("?PRLIM:SELECTEDEMPLOYEES", "1")
        .type("?PRLIM:EMPLOYEEFROM", "7")
        .type("?PRLIM:EMPLOYEETO", "")
        .check([](Window& w) { EXPECT_EQ(shownIn(w, "?PRLIM:EMPLOYEETO"), "7"); })
        .type("?PRLIM:INCLUDEJOBS", "1")
        .type("?PRLIM:SELECTEDJOBS", "1")
        .check([](Window& w) { EXPECT_FALSE(w.control("?PRLIM:JobFrom").disabled); })
        .type("?PRLIM:JobFrom", "street")
        .check([](Window& w) { EXPECT_EQ(shownIn(w, "?PRLIM:JobFrom"), "100"); })
        .press("?OK");
    form(id);
    const auto saved = *row(id);
    EXPECT_EQ(saved.EMPLOYEEFROM, 7);
    EXPECT_EQ(saved.EMPLOYEETO, 7);
    // This 100 comes from the lookup by name, not from the stored row, since the field was shown
    // empty when the form opened.
    EXPECT_EQ(clip(saved.JobFrom.view()), "100");
    EXPECT_EQ(saved.INCLUDEJOBS, 1);
}

} // namespace
} // namespace tespr
