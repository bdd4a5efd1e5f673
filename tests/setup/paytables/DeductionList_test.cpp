// The deduction list over a test company: its columns, picking, the in-use check before a delete, the
// delete question and the activity log.
#include <gtest/gtest.h>

#include "platform/window/ScriptUi.h"
#include "setup/paytables/Deductions.h"
#include "platform/window/FileSource.h"
#include "suite/tesdata/PRDED.h"
#include "suite/tesdata/PREMP.h"
#include "suite/tesdata/PREMPD.h"
#include "suite/tesdata/PayrollGlobals.h"
#include "suite/tesdata/SYSTEMS.h"
#include "suite/tesdata/USERLOG.h"
#include "platform/session/testing/TestCompany.h"

namespace tespr {
namespace {

using Lines = std::vector<std::string>;

// Drives the deduction list, its form and its in-use window through a scripted user interface,
// then checks what was shown, what stayed on file and what was logged. The fixture seeds three
// deductions in a test company. Each test queues window scripts and message answers first and only
// then calls run, since the procedure meets them while it is open. Scripts queued for the same
// window are used in the order they were added.
struct DeductionList : ::testing::Test {
    DeductionList()
    {
        s.setUi(ui);
        s.USERID = "JQ";
        payrollGlobals(s).LOGUSERACTIVITY = 2;
        s.LISTBOXGREENBAR = 0xE0FFE0;
        c.add(SYSTEMS{.COMPANYNAME = "Demo"});
        // The gaps between 7, 9 and 12 matter: a deduction added as 10 must land between Loan and
        // Pension.
        c.add(PRDED{.DEDNUMBER = 7, .DESCRIPTION = "Union Dues", .ABBREVIATION = "DUES", .GLACCOUNT = "2400"});
        c.add(PRDED{.DEDNUMBER = 9, .DESCRIPTION = "Loan", .ABBREVIATION = "LOAN", .GLACCOUNT = "2410"});
        // The only accrual in the set. It has both accounts filled, so the list test can tell
        // which one is shown, and no abbreviation, so an empty cell is covered too.
        c.add(PRDED{.DEDNUMBER = 12, .DESCRIPTION = "Pension", .GLACCOUNT = "2400",
                    .MATCHGLACCOUNT = "6100-00-0001", .ACCRUAL = 1});
    }
    // The request goes in through the session before the call and the response comes back the same
    // way, so a test can compare the result directly. Request 0 is the plain opening, neither
    // picking nor viewing.
    int run(void (*procedure)(Session&), int request = 0)
    {
        s.GLOBALREQUEST = request;
        procedure(s);
        ui.done();
        return s.GLOBALRESPONSE;
    }
    // Walks the log in record id order and joins each entry as "Area: Activity", so a whole log
    // compares with one list of lines.
    Lines log()
    {
        Lines out;
        for (auto& r : walk<USERLOG>(s, USL::KEYRECORDID))
            out.push_back(r.Area.str() + ": " + r.Activity.str());
        return out;
    }
    // Keeps the cell texts and drops the colours, which the green bar checks read from the row
    // itself.
    static Lines texts(const ListRow& row)
    {
        Lines out;
        for (auto& cell : row)
            out.push_back(cell.text);
        return out;
    }

    // Declared before s, because members are initialised in this order and s refers to the session
    // inside c.
    TestCompany c;
    Session& s = c.session();
    ScriptUi ui;
};

TEST_F(DeductionList, ShowsKindAndTheAccountOfEachKind)
{
    ui.on("BrowsePRDed")
        .check([](Window& w) {
            EXPECT_EQ(w.caption, "Standard Deductions / Employer Accruals");
            auto& list = w.control("?Browse:1");
            Lines headers;
            for (auto& col : list.columns)
                headers.push_back(col.header);
            EXPECT_EQ(headers, (Lines{"#", "Type", "Description", "Abbrev", "GL Account"}));
            // Fatal, because the lines below index the rows. It leaves the lambda only, not the
            // test.
            ASSERT_EQ(list.rows.size(), 3u);
            EXPECT_EQ(texts(list.rows[0]), (Lines{"  7", "Standard Deduction", "Union Dues", "DUES", "2400"}));
            // Pension holds 2400 and 6100-00-0001. As an accrual it shows the second, cut to its
            // first ten characters, and its number is padded to three places.
            EXPECT_EQ(texts(list.rows[2]), (Lines{" 12", "Employer Accrual", "Pension", "", "6100-00-00"}));
            // The list was opened without SelectRecord, so there is nothing to pick for.
            EXPECT_TRUE(w.control("?Select").hidden);
        })
        .press("Close");
    EXPECT_EQ(run(BrowsePRDed), RequestCompleted);
}

TEST_F(DeductionList, PickerLeavesTheChosenRowOrAnswersCancelled)
{
    ui.on("BrowsePRDed").locate("9").press("&Select");
    EXPECT_EQ(run(BrowsePRDed, SelectRecord), RequestCompleted);
    // The caller gets its pick through the shared PRDED buffer; the response only says whether
    // there was one.
    EXPECT_EQ(s.buffer<PRDED>().DESCRIPTION, "Loan");
    // Picking mode hides the three edit buttons. The Insert key is sent as well, with no form
    // script queued, to show that the shortcut does not get round the hidden button.
    ui.on("BrowsePRDed")
        .check([](Window& w) {
            EXPECT_FALSE(w.control("?Select").hidden);
            for (auto use : {"?Insert", "?Change", "?Delete"})
                EXPECT_TRUE(w.control(use).hidden) << use;
        })
        .key(Key::Insert)                        // no Add to press
        .press("Close");
    EXPECT_EQ(run(BrowsePRDed, SelectRecord), RequestCancelled);
}

TEST_F(DeductionList, DeductionCarriedByEmployeesIsListedNotDeleted)
{
    // Turned on so that the refusal can be counted as one beep below.
    s.AUDIBLEBEEPS = 1;
    // Employees go in highest number first and 20 gets no PREMP record, so the window has to sort
    // by number and cope with a missing name.
    c.add(PREMP{.EmployeeID = 30, .FullName = "Carla Diaz"});
    c.add(PREMP{.EmployeeID = 10, .FullName = "Al Brown"});
    for (UShort id : {30, 20, 10})
        c.add(PREMPD{.EmployeeID = id, .DedNumber = 7});
    // Carries another deduction, so employee 40 must stay out of the list for 7.
    c.add(PREMPD{.EmployeeID = 40, .DedNumber = 9});
    const long greenbar = s.LISTBOXGREENBAR;
    ui.on("BrowsePRDed").pick("Union Dues").press("&Delete").press("Close");
    ui.on("DisplayEmpQ")
        .check([greenbar](Window& w) {
            EXPECT_EQ(w.caption, "Cannot Delete Deduction");
            auto& list = w.control("?EmployeeList");
            ASSERT_EQ(list.rows.size(), 3u);
            EXPECT_EQ(texts(list.rows[0]), (Lines{"    10", "Al Brown"}));
            EXPECT_EQ(texts(list.rows[1]), (Lines{"    20", "Employee Not Found"}));
            EXPECT_EQ(texts(list.rows[2]), (Lines{"    30", "Carla Diaz"}));
            // Rows 0 and 2 take the session's green bar colour, while row 1 keeps -1.
            EXPECT_EQ(list.rows[0][1].colours.background, greenbar);
            EXPECT_EQ(list.rows[1][0].colours.background, -1);
            EXPECT_EQ(list.rows[2][0].colours.background, greenbar);
        })
        .press("OK");
    run(BrowsePRDed);
    EXPECT_EQ(c.count<PRDED>(), 3);
    EXPECT_EQ(ui.beeps, 1);
    // The in-use check comes before the delete question, so a carried deduction never gets as far
    // as asking.
    EXPECT_TRUE(ui.messages.empty());
    EXPECT_TRUE(log().empty());
}

TEST_F(DeductionList, TheFormAskedToDeleteADeductionEmployeesCarryShowsThemAndKeepsIt)
{
    // The form opened to delete by a caller that did not check first, as a host may call it.
    c.add(PREMPD{.EmployeeID = 40, .DedNumber = 7});
    // Reads the record into the PRDED buffer first, because the form is given no number and works
    // on the record found there.
    auto deleting = [&](UShort number) {
        auto& PRD = s.buffer<PRDED>();
        PRD.DEDNUMBER = number;
        EXPECT_EQ(get(On<PRDED>(s), PRD::KEYDEDNUMBER), err::None);
        return run(UpdatePRDed, DeleteRecord);
    };
    ui.on("DisplayEmpQ")
        .check([](Window& w) { EXPECT_EQ(w.control("?EmployeeList").rows.size(), 1u); })
        .press("OK");
    // Employee 40 carries 7, so the form lists that one employee and answers cancelled, with both
    // the deduction and the employee's line kept.
    EXPECT_EQ(deleting(7), RequestCancelled);
    EXPECT_TRUE(exists(s, PRD::KEYDEDNUMBER, UShort(7)));
    EXPECT_EQ(c.count<PREMPD>(), 1);
    // Nobody carries 9, so the same call goes through, and no window script is queued for it.
    EXPECT_EQ(deleting(9), RequestCompleted);
    EXPECT_FALSE(exists(s, PRD::KEYDEDNUMBER, UShort(9)));
}

TEST_F(DeductionList, UnusedDeductionIsDeletedOnlyAfterYes)
{
    // Deduction 7 is in use while 9 is not, so the check has to look at the picked number and not
    // at whether PREMPD holds anything.
    c.add(PREMPD{.EmployeeID = 40, .DedNumber = 7});
    ui.on("BrowsePRDed").pick("Loan").press("&Delete").pick("Loan").press("&Delete").press("Close");
    // Answers are taken in order: 2 leaves Loan on file, then 1 deletes it. That takes the count
    // from 3 to 2 and writes a single log line for two presses.
    ui.expectMessage("Confirm Delete", "Are you sure you want to delete the highlighted record?", 2);
    ui.expectMessage("Confirm Delete", "Are you sure you want to delete the highlighted record?", 1);
    run(BrowsePRDed);
    EXPECT_EQ(c.count<PRDED>(), 2);
    EXPECT_FALSE(exists(s, PRD::KEYDEDNUMBER, UShort(9)));
    EXPECT_EQ(log(), (Lines{"Setup Payroll Standard Deductions: Deleted Deduction (9) Loan"}));
}

TEST_F(DeductionList, AddAndChangeGoThroughTheForm)
{
    // The form scripts below run inside this one: Add opens the first, the check sees the list
    // after it closes, and Change opens the second.
    ui.on("BrowsePRDed")
        .press("&Add")
        .check([](Window& w) {
            ASSERT_EQ(w.control("?Browse:1").rows.size(), 4u);
            // Number 10 sorts after 7 and 9, giving row index 2; cell 2 is the description, behind
            // number and type.
            EXPECT_EQ(texts(w.control("?Browse:1").rows[2])[2], "Garnishment");
        })
        .pick("Garnishment")
        .press("&Change")
        .press("Close");
    ui.on("UpdatePRDed").type("?PRD:DEDNUMBER", "10").type("?PRD:DESCRIPTION", "Garnishment").press("&OK");
    ui.on("UpdatePRDed")
        .check([](Window& w) { EXPECT_EQ(w.caption, "Changing a Standard Deduction  (Garnishment)"); })
        .press("Cancel");
    run(BrowsePRDed);
    // The second form was cancelled, so only the addition is logged.
    EXPECT_EQ(log(), (Lines{"Setup Payroll Standard Deductions: Added Deduction (10) Garnishment"}));
}

TEST_F(DeductionList, ViewedListOpensNoForm)
{
    // No form script is queued, so Change must do nothing while the list is only being viewed.
    ui.on("BrowsePRDed").pick("Loan").press("&Change").press("Close");
    EXPECT_EQ(run(BrowsePRDed, ViewRecord), RequestCompleted);
}

} // namespace
} // namespace tespr

