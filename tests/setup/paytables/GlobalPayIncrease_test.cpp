// Raising a union table's employees by a percent: the right to change wages, tagging, what is written and
// what is reported.
#include <gtest/gtest.h>

#include "platform/runtime/Strings.h"
#include "platform/window/ScriptUi.h"
#include "setup/paytables/Codes.h"
#include "suite/tesdata/PREMP.h"
#include "suite/tesdata/PREMPHST.h"
#include "suite/tesdata/PRUNHD.h"
#include "suite/tesdata/PRUNTABL.h"
#include "suite/tesdata/USERFILE.h"
#include "platform/session/testing/TestCompany.h"

namespace tespr {
namespace {

using Rows = std::vector<std::string>;

// The user moves a list other than the window's first to a row.
auto selectRow(std::string list, int row)
{
    // The list name and row are captured by copy because the script runs this step later, inside
    // the open window, when the parameters of this call are gone. Rows count from 1 here, while
    // the rows vector counts from 0: row 3 is rows[2].
    return [list, row](Window& w) { w.post(UiEvent{.kind = EventKind::NewSelection, .control = list, .row = row}); };
}

// Gives one column as plain text, top to bottom, so that a whole list can be compared in one
// expectation. col counts from 0 and must exist in every row, since the index is not checked; cell
// 0 of the employee list carries the tag icon.
Rows column(Window& w, const char* list, std::size_t col)
{
    Rows out;
    for (auto& r : w.control(list).rows)
        out.push_back(trim(r[col].text));   // numbers are shown right-aligned
    return out;
}

// Table 7 starts with four employees, table 8 with none, and Evans sits on table 9, which has no
// table record until a test adds one. The wage right is left open: a test calls user() before
// run().
struct PayIncrease : ::testing::Test {
    PayIncrease()
    {
        s.setUi(ui);
        // Matches the key of the record that user() adds, and comes back in the history record as
        // its USERID and in its description.
        s.USERID = "JD";
        c.add(PRUNHD{.UNIONID = 1, .Description = "Carpenters Local 1"});
        c.add(PRUNTABL{.UNIONID = "1", .TABLEID = 7, .Description = "Journeyman"});
        c.add(PRUNTABL{.UNIONID = "1", .TABLEID = 8, .Description = "Apprentice"});
        employee(1, "Adams, Ann", 7, 25.125, 37.5);        // a certified rate with a third decimal
        employee(2, "Baker, Bob", 7, 20, 30);
        employee(3, "Clark, Cy", 7, 18, 27);
        employee(4, "Dunn, Di", 7, 0, 0);                  // nothing to raise
        employee(5, "Evans, Ed", 9, 30, 45);               // another table
    }
    // The same text goes into both name fields. The premium rate keeps its default, so a raise of
    // these employees reports the regular and overtime rates alone.
    void employee(UShort id, const char* name, UShort table, double reg, double ovt)
    {
        c.add(PREMP{.EmployeeID = id, .LastName = name, .FullName = name, .DefaultUnion = table,
                    .RegularRate = reg, .OvertimeRate = ovt});
    }
    // wageRight decides whether the window opens: 0 is refused, 1 is let in. The first and last
    // name are needed too, because the refusal message spells them out as Jo Doe.
    void user(Byte wageRight)
    {
        c.add(USERFILE{.USERID = "JD", .FirstName = "Jo", .LastName = "Doe", .ViewWageRates = wageRight});
    }
    // Reads the employee back from the file by number, so the expectations see what was stored and
    // not what the window showed. A missing number fails the test but does not stop it; the caller
    // then gets whatever the buffer holds.
    PREMP emp(UShort id)
    {
        Alias<PREMP> a(s);
        a.EmployeeID = id;
        EXPECT_EQ(get(a, PRE::KEYEMPLOYEEID), err::None);
        return a;
    }
    // The window script must be complete before this call, as the procedure returns after its
    // window has closed. The response is read last, once the procedure has left its answer in the
    // session.
    int run()
    {
        s.GLOBALREQUEST = 0;
        GlobalPayIncrease(s);
        ui.done();
        return s.GLOBALRESPONSE;
    }

    // The company comes first because s is bound to its session as the members are built in this
    // order.
    TestCompany c;
    Session& s = c.session();
    ScriptUi ui;
};

TEST_F(PayIncrease, WithoutTheWageRightNothingOpens)
{
    user(0);
    ui.expectMessage("Insufficient Access Level",
                     "User Jo Doe is not allowed to view or modify|employee wage rate information.");
    EXPECT_EQ(run(), RequestCancelled);
    // The refusal comes before any window is opened, which is why no script is set up here.
    EXPECT_TRUE(ui.windows.empty());
}

TEST_F(PayIncrease, AppliesToTaggedRowsReportsWhatItWroteAndLocksTheTable)
{
    user(1);
    ui.on("GlobalPayIncrease")
        .check([](Window& w) {
            EXPECT_EQ(w.caption, "Global Pay Increase by Union Table");
            EXPECT_EQ(column(w, "?Tables", 1), (Rows{"Journeyman", "Apprentice"}));
            EXPECT_EQ(column(w, "?Employees", 2), (Rows{"Adams, Ann", "Baker, Bob", "Clark, Cy", "Dunn, Di"}));
            // Rows come up tagged, so a user who tags nothing by hand still raises the whole
            // table.
            EXPECT_EQ(w.control("?Employees").rows[0][0].icon, "~Checkon.ico");
        })
        .type("?Percent", "10")
        .check([](Window& w) {
            // The new rates follow the percent at once: 25.125 plus 10 percent is 27.6375, shown
            // as 27.64, and a rate of 0 stays 0.
            EXPECT_EQ(column(w, "?Employees", 6), (Rows{"27.64", "22.00", "19.80", "0.00"}));
            EXPECT_EQ(column(w, "?Employees", 7), (Rows{"41.25", "33.00", "29.70", "0.00"}));
        })
        .check(selectRow("?Employees", 3))
        .press("Tag / Untag")
        .check([](Window& w) { EXPECT_EQ(w.control("?Employees").rows[2][0].icon, "~Checkoff.ico"); })
        .press("Apply Pay Increase to Tagged Employees")
        .check([](Window& w) {
            // Column 3 is the current rate and now holds what was written. Clark stays at 18.00
            // because his row was untagged before Apply.
            EXPECT_EQ(column(w, "?Employees", 3), (Rows{"27.64", "22.00", "18.00", "0.00"}));
            EXPECT_EQ(column(w, "?Employees", 6), (Rows{"0.00", "0.00", "0.00", "0.00"}));
            // With Apply and the percent disabled, a second press cannot compound the raise, which
            // would take 27.64 to 30.40.
            EXPECT_TRUE(w.control("?Apply").disabled);
            EXPECT_TRUE(w.control("?Percent").disabled);
            EXPECT_EQ(w.control("?EmployeesPrompt").text,
                      "Pay Increases have already been applied to employees whose Fringe Benefit Table matches "
                      "the highlighted table:");
        })
        .press("&Close");
    // Three rows were still tagged, but Dunn's rates are 0 and do not change, so 2 are counted.
    ui.expectMessage("Process Complete", "The system changed the pay rates of 2 employees.");
    EXPECT_EQ(run(), RequestCompleted);

    // The stored rate is the rounded 27.64 and not 27.6375, so the file agrees with the list.
    EXPECT_DOUBLE_EQ(emp(1).RegularRate, 27.64);
    EXPECT_DOUBLE_EQ(emp(1).OvertimeRate, 41.25);
    EXPECT_DOUBLE_EQ(emp(3).RegularRate, 18);                    // untagged
    EXPECT_DOUBLE_EQ(emp(5).RegularRate, 30);                    // another table
    // One history record for each employee whose rates changed, here Adams and Baker.
    ASSERT_EQ(c.count<PREMPHST>(), 2);
    Alias<PREMPHST> h(s);
    h.EMPLOYEEID = 1;
    ASSERT_EQ(get(h, PREH::KEYEMPLOYEEID), err::None);
    EXPECT_EQ(h.Type, "Auto");
    EXPECT_EQ(h.USERID, "JD");
    EXPECT_EQ(h.Date_, s.clock().today());
    // Built from text so that the expected amount is exact and does not pass through a binary
    // fraction.
    EXPECT_EQ(h.NEWWAGE, Decimal(std::string_view("27.64")));
    EXPECT_EQ(h.Description, "Changes to Employee Pay Rates through Union Setup (by JD)");
    // The old rate is written with two decimals, so the stored 25.125 reads 25.13. The premium
    // rate did not change and gets no line.
    EXPECT_EQ(h.MEMO, "List of Changes:\r\nRegular Rate changed from 25.13 to 27.64.\r\n"
                      "Overtime Rate changed from 37.50 to 41.25.");
}

TEST_F(PayIncrease, KeyboardTagsMovingDownFindsAUnionByNumberAndShowsThePercentSign)
{
    user(1);
    // Table 9 gets its record here, which brings Evans into the employee list once union 5 is
    // chosen.
    c.add(PRUNHD{.UNIONID = 5, .Description = "Laborers Local 5"});
    c.add(PRUNTABL{.UNIONID = "5", .TABLEID = 9, .Description = "Laborer"});
    // No union number starts with 2, so Mason can appear only if the digits 1 and 2 are taken
    // together.
    c.add(PRUNHD{.UNIONID = 12, .Description = "Masons Local 12"});
    c.add(PRUNTABL{.UNIONID = "12", .TABLEID = 20, .Description = "Mason"});
    auto space = [] { return UiEvent{.kind = EventKind::Typed, .control = "?Employees", .text = " "}; };
    ui.on("GlobalPayIncrease")
        .type("?Percent", "10")
        .check([](Window& w) { EXPECT_EQ(trim(w.control("?Percent").display()), "10.00%"); })
        .send(space())
        .send(space())
        .check([](Window& w) {
            auto& list = w.control("?Employees");
            Rows icons;
            for (auto& r : list.rows)
                icons.push_back(r[0].icon);
            // A space turns the tag of the current row over and moves one row down: the first
            // changes row 1, the second row 2, and the selection ends on row 3.
            EXPECT_EQ(icons, (Rows{"~Checkoff.ico", "~Checkoff.ico", "~Checkon.ico", "~Checkon.ico"}));
            EXPECT_EQ(list.selected, 3);
        })
        .locate("5")
        .check([](Window& w) {
            // The unions stand in the order 1, 5, 12, so union 5 is row 2. Moving there refills
            // the tables, and these in turn the employees.
            EXPECT_EQ(w.control("?Unions").selected, 2);
            EXPECT_EQ(column(w, "?Tables", 1), (Rows{"Laborer"}));
            EXPECT_EQ(column(w, "?Employees", 2), (Rows{"Evans, Ed"}));
        })
        .check(selectRow("?Unions", 1))
        .locate("1").locate("2")                     // the digits make 12
        .check([](Window& w) { EXPECT_EQ(column(w, "?Tables", 1), (Rows{"Mason"})); })
        .press("&Close");
    EXPECT_EQ(run(), RequestCompleted);
    EXPECT_TRUE(ui.refusals.empty());
}

TEST_F(PayIncrease, UnchangedRatesKeepTheirPrecision)
{
    user(1);
    // 31.875 has a third decimal on purpose: rounded to cents it would be 31.88, a difference that
    // must not count as a raise.
    c.add(PREMP{.EmployeeID = 6, .LastName = "Ford", .FullName = "Ford, Flo", .DefaultUnion = 8,
                .RegularRate = 0, .OvertimeRate = 31.875, .PremiumRate = 0});
    Alias<PREMP> e(s);
    e.EmployeeID = 6;
    ASSERT_EQ(get(e, PRE::KEYEMPLOYEEID), err::None);
    // Row 2 of the tables is table 8, where this employee is the only one.
    ui.on("GlobalPayIncrease")
        .check(selectRow("?Tables", 2))
        .press("Apply Pay Increase to Tagged Employees")      // percent 0: nothing differs
        .press("&Close");
    ui.expectMessage("Process Complete", "The system changed the pay rates of 0 employees.");
    run();
    // Were the rounded rate written back although nothing was raised, this would read 31.88.
    EXPECT_DOUBLE_EQ(emp(6).OvertimeRate, 31.875);
    EXPECT_EQ(c.count<PREMPHST>(), 0);
}

TEST_F(PayIncrease, ApplyNeedsRowsAndTags)
{
    user(1);
    ui.on("GlobalPayIncrease")
        .press("Untag All")
        .press("Apply Pay Increase to Tagged Employees")
        .press("Tag All")
        .check([](Window& w) { EXPECT_EQ(w.control("?Employees").rows[3][0].icon, "~Checkon.ico"); })
        .check(selectRow("?Tables", 2))
        .press("Apply Pay Increase to Tagged Employees")
        .press("&Close");
    // The messages are listed in the order of the two presses: first with table 7 untagged, then
    // with the empty table 8.
    ui.expectMessage("No Employees Tagged",
                     "There are no tagged employees in the employee list. Please|tag one or more employees and retry.");
    ui.expectMessage("No Records",
                     "There are no employees in the employee list. Please|select an appropriate Wage Rate Table.");
    run();
    // Neither refused press may leave a history record behind.
    EXPECT_EQ(c.count<PREMPHST>(), 0);
}

} // namespace
} // namespace tespr
