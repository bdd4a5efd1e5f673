// The handwritten check form through its window: a new check with its lines, the gross pay and Recalc,
// the employee entry's refusals, change and view, Cancel, and a timesheet converted and put back.
#include "tests/time/handchecks/HandCheckFixture.h"

#include "suite/tesdata/PRDED.h"
#include "suite/tesdata/PRTRANS.h"

namespace tespr {

namespace {

using HandCheckWindow = HandCheckFixture;

// The two enter calls script the child forms before the check form's own script is written; those
// scripts are used only when ?INSERT:2 and ?INSERT are pressed. The figures are chosen so that
// gross pay comes out equal to the one distribution line of 1000.00, which OK requires.
TEST_F(HandCheckWindow, NewCheckWithLinesGrossPayAndRecalc)
{
    c.add(PRDED{.DEDNUMBER = 3, .DESCRIPTION = "Union dues"});
    // An accrual stands beside the ordinary deduction in the file, so the deduction total has to
    // come from the line entered and not from what is set up.
    c.add(PRDED{.DEDNUMBER = 9, .DESCRIPTION = "Employer pension", .ACCRUAL = 1});
    enterDistribution({"1000", 0, "40", "8.50"});
    enterDeduction("25");
    ui.on("UpdatePRHCheckHd")
        .check([](Window& w) { EXPECT_EQ(w.caption, "Adding a Handcheck in Batch (1) Week 1"); })
        .type("?ENTEREDEMPLOYEE", "00007")
        .check([](Window& w) {
            EXPECT_EQ(w.control("?PRE:FULLNAME").value.get(), "Ann Lee");
            // The entry is rewritten as the plain number: the typed 00007 is shown as 7 once the
            // employee is found.
            EXPECT_EQ(w.control("?ENTEREDEMPLOYEE").value.get(), "7");
        })
        .type("?PRTH:CHECKNO", "1234")
        .focus("?PRTH:CHECKDATE")
        .focus("?PRTH:ENDDATE")
        .check([](Window& w) {
            // No date is typed in this script. Passing the focus through the two fields is enough
            // to leave both filled with the same day.
            EXPECT_EQ(shown(w, "?PRTH:CHECKDATE"), "1/13/25");
            EXPECT_EQ(shown(w, "?PRTH:ENDDATE"), "1/13/25");
        })
        .press("?INSERT:2")
        .press("?INSERT")
        .type("?PRTH:NETPAY", "700")
        .type("?PRTH:FEDERAL", "150")
        .type("?PRTH:SOCSEC", "62")
        .type("?PRTH:MEDICARE", "14.50")
        .type("?PRTH:STATE", "40")
        // The hand-worked gross: 700 + 150 + 62 + 14.50 + 40 + deductions 25 + unemployment 8.50.
        .check([](Window& w) {
            EXPECT_EQ(shown(w, "?GROSSPAY"), "1,000.00");
            EXPECT_EQ(shown(w, "?DEDTOTAL"), "25.00");
            EXPECT_EQ(shown(w, "?DISTTOTAL"), "1,000.00");
            EXPECT_EQ(shown(w, "?EMPLOYEEPAIDSUTA"), "8.50");
            EXPECT_EQ(w.control("?BROWSE:6").rows.size(), 1u);
        })
        .type("?PRTH:NETPAY", "650")
        .press("?RECALC")
        .check([](Window& w) { EXPECT_EQ(shown(w, "?PRTH:NETPAY"), "700.00"); })
        .press("?OK");
    // Recalc has replaced the typed 650 by working back from the distribution: 1000.00 less 266.50
    // of taxes, 25.00 of deductions and 8.50 of unemployment gives 700.00. With 650 left in place
    // the gross would be 950.00 and OK would be refused.
    EXPECT_EQ(run(InsertRecord), RequestCompleted);
    auto h = headers();
    ASSERT_EQ(h.size(), 1u);
    EXPECT_EQ(h[0].TYPE, "H");
    EXPECT_EQ(h[0].BatchID, "1");
    // The employer match is on for this employee; the employee without FICA in
    // EmployeeEntryRefusals shows the other case.
    EXPECT_EQ(h[0].FICAMATCH, 1);
    EXPECT_EQ(h[0].NETPAY, Decimal("700"));
    EXPECT_EQ(h[0].CheckNo, "1234");
    // Saving raises this flag, while ViewingWritesNothing expects it to stay down.
    EXPECT_TRUE(timesheetModule(s).BatchListRefresh);
    auto ded = checkDeductions();
    ASSERT_EQ(ded.size(), 1u);
    // The deduction was entered while the header was still unsaved, so its link to the header's
    // final id is checked here.
    EXPECT_EQ(ded[0].TIMESHEETID, Long(h[0].TimesheetID));
    EXPECT_EQ(ded[0].EmployeeID, 7);
}

// The accrual row is stored directly, without the deduction form, so only the check form's own
// totals are under test.
TEST_F(HandCheckWindow, AnEmployerAccrualIsListedButNotWithheld)
{
    c.add(PRDED{.DEDNUMBER = 9, .DESCRIPTION = "Employer pension", .ACCRUAL = 1});
    const ULong id = storedCheck("100");
    c.add(PRHCKDET{.TIMESHEETID = Long(id), .EmployeeID = 7, .DESCRIPTION = "Employer pension", .AMOUNT = Decimal(12),
                   .DEDNUMBER = 9});
    load(id);
    ui.on("UpdatePRHCheckHd")
        .check([](Window& w) {
            EXPECT_EQ(w.control("?BROWSE:2").rows.size(), 1u);
            EXPECT_EQ(shown(w, "?DEDTOTAL"), "0.00");
            // Gross stays at the net pay of 100.00. If the accrual of 12.00 counted as withheld,
            // gross would be 112.00, would no longer match the distribution, and the OK below
            // would be refused.
            EXPECT_EQ(shown(w, "?GROSSPAY"), "100.00");
            // On a stored check the employee is shown but can't be replaced; only a new check
            // takes an entry here.
            EXPECT_TRUE(w.control("?ENTEREDEMPLOYEE").disabled);
            EXPECT_EQ(w.control("?ENTEREDEMPLOYEE").value.get(), "7");
            EXPECT_EQ(w.caption, "Changing a Handcheck in Batch (1) Week 1");
        })
        .press("?OK");
    EXPECT_EQ(run(ChangeRecord), RequestCompleted);
}

TEST_F(HandCheckWindow, EmployeeEntryRefusals)
{
    // 70000 would wrap onto 4464 in 16 bits: it is nobody, and the picker opens.
    hire(4464, "Wrap", "Al Wrap");
    // Employee 4464 exists on purpose: without him a wrapped number would find nobody either, and
    // the test could not tell the two apart.
    ui.on("UpdatePRHCheckHd")
        .type("?ENTEREDEMPLOYEE", "70000")
        .check([](Window& w) { EXPECT_NE(shown(w, "?PRTH:EMPLOYEEID"), "4464"); })
        .press("?Cancel");
    // The picker opens inside the check form, so its script has to be in place before run starts,
    // though it is written after the check form's.
    ui.on("BrowsePREmp").press("Close");
    run(InsertRecord);
    EXPECT_EQ(pickerOpened(), 1);

    // A voided check of the employee in this batch refuses him; a timesheet does not.
    c.add(PRTIMHD{.EmployeeID = 7, .BatchID = "1", .TYPE = "T"});
    hire(8, "Moe", "Bo Moe");
    // Employees 7 and 8 differ only in the header type, T against V, so the type alone decides who
    // is refused.
    c.add(PRTIMHD{.EmployeeID = 8, .BatchID = "1", .TYPE = "V"});
    // The refusal also empties the entry, which leaves the same window ready to accept employee 7
    // next.
    ui.expectMessage("Duplicate Employee",
                     "A handcheck for Employee 8 has already been entered|in this batch. Please enter another employee.");
    ui.on("UpdatePRHCheckHd")
        .type("?ENTEREDEMPLOYEE", "8")
        .check([](Window& w) { EXPECT_EQ(w.control("?ENTEREDEMPLOYEE").value.get(), ""); })
        .type("?ENTEREDEMPLOYEE", "7")
        .check([](Window& w) { EXPECT_EQ(w.control("?PRE:FULLNAME").value.get(), "Ann Lee"); })
        .press("?Cancel");
    run(InsertRecord);

    // An employee without FICA has the FICA fields off and no match.
    hire(9, "Nofica", "Cy Nofica", "", "", 1, 0);
    ui.on("UpdatePRHCheckHd")
        .type("?ENTEREDEMPLOYEE", "nof")
        .check([](Window& w) {
            // Lower-case letters find the last name Nofica, so the match ignores case.
            EXPECT_EQ(shown(w, "?PRTH:EMPLOYEEID"), "9");
            EXPECT_TRUE(w.control("?PRTH:SOCSEC").disabled);
            EXPECT_EQ(w.control("?PRTH:FICAMATCH").value.get(), "0");
        })
        .press("?Cancel");
    run(InsertRecord);
}

// The letters smi begin both Smith and Smithers. The first match is taken at once, and the focus
// moves to the name list so that the user can change it.
TEST_F(HandCheckWindow, ANameMatchedSeveralTimesLeavesThePickToTheNameList)
{
    hire(8, "Smith", "Bo Smith");
    hire(9, "Smithers", "Cy Smithers");
    ui.on("UpdatePRHCheckHd")
        .type("?ENTEREDEMPLOYEE", "smi")
        .expectFocus("?PRE:FULLNAME")
        .check([](Window& w) {
            EXPECT_EQ(shown(w, "?PRTH:EMPLOYEEID"), "8");
            EXPECT_EQ(w.control("?PRE:FULLNAME").value.get(), "Bo Smith");
        })
        .choose("?PRE:FULLNAME", "Cy Smithers")
        .check([](Window& w) {
            EXPECT_EQ(shown(w, "?PRTH:EMPLOYEEID"), "9");
            // The link works in both directions: a pick in the name list writes the employee's
            // number back into the entry field.
            EXPECT_EQ(w.control("?ENTEREDEMPLOYEE").value.get(), "9");
        })
        .press("?Cancel");
    run(InsertRecord);
    EXPECT_TRUE(headers().empty());
}

// Each field moves by its own keys: 1/13 plus two days less one is 1/14, and 1/11 less one is
// 1/10. A key goes to the control holding the focus, hence the focus step before the keys.
TEST_F(HandCheckWindow, DateKeysMoveBothDatesAndEscCancelsANewCheck)
{
    ui.on("UpdatePRHCheckHd")
        .type("?ENTEREDEMPLOYEE", "7")
        .type("?PRTH:CHECKDATE", "1/13/25")
        .focus("?PRTH:CHECKDATE")
        .key(charKey('+'))
        .key(charKey('+'))
        .key(Key::KeypadMinus)
        .type("?PRTH:ENDDATE", "1/11/25")
        .focus("?PRTH:ENDDATE")
        .key(Key::KeypadMinus)
        .check([](Window& w) {
            EXPECT_EQ(shown(w, "?PRTH:CHECKDATE"), "1/14/25");
            EXPECT_EQ(shown(w, "?PRTH:ENDDATE"), "1/10/25");
        })
        .key(Key::Esc);
    // Esc counts as Cancel for a new check. A converted timesheet behaves differently, see
    // TimesheetConvertedThenPutBackOrKept.
    EXPECT_EQ(run(InsertRecord), RequestCancelled);
    EXPECT_TRUE(headers().empty());
}

TEST_F(HandCheckWindow, CancelOfNewCheckLeavesNothing)
{
    enterDistribution({"500"});
    enterDeduction("10");
    ui.on("UpdatePRHCheckHd").type("?ENTEREDEMPLOYEE", "7").press("?INSERT:2").press("?INSERT").press("?Cancel");
    // Both child forms have been completed by the time Cancel is pressed, so the distribution and
    // deduction rows must go along with the header; a row left behind would belong to no check.
    EXPECT_EQ(run(InsertRecord), RequestCancelled);
    EXPECT_TRUE(headers().empty());
    EXPECT_TRUE(lines().empty());
    EXPECT_TRUE(checkDeductions().empty());
}

TEST_F(HandCheckWindow, ViewingWritesNothing)
{
    const ULong id = storedCheck("250");
    const auto before = headers();
    load(id);
    ui.on("UpdatePRHCheckHd")
        .check([](Window& w) {
            EXPECT_EQ(w.caption, "View Record in Batch (1) Week 1");
            EXPECT_EQ(shown(w, "?DISTTOTAL"), "250.00");
            EXPECT_FALSE(w.find("?PRINT"));
        })
        .press("?OK");
    // OK on a view reports a cancelled request, since nothing was saved.
    EXPECT_EQ(run(ViewRecord), RequestCancelled);
    ASSERT_EQ(headers().size(), 1u);
    // Whole record images are compared, so a change in a field this test does not name would show
    // as well.
    EXPECT_EQ(toImage(headers()[0]), toImage(before[0]));
    EXPECT_EQ(lines().size(), 1u);
    EXPECT_FALSE(timesheetModule(s).BatchListRefresh);
}

TEST_F(HandCheckWindow, OkRefusals)
{
    // The empty second argument leaves the check without a number, which the second refusal needs.
    const ULong id = storedCheck("300", "");
    // Gross differs from the distribution; then the required check number; then taxes on non-taxable pay.
    load(id);
    // A net pay of 200 against a distribution of 300 stops at the gross comparison. Once 300 is
    // typed the gross agrees and the missing number is reached, so the messages come in this
    // order.
    ui.expectMessage("Entry Error!", "The Total Gross Pay figure must match the |Total of all Pay Distributions.");
    ui.expectMessage("Cannot Save Check", "Please enter a Check Number.");
    ui.on("UpdatePRHCheckHd")
        .type("?PRTH:NETPAY", "200")
        .press("?OK")
        .type("?PRTH:NETPAY", "300")
        .press("?OK")
        .press("?Cancel");
    EXPECT_EQ(run(ChangeRecord), RequestCancelled);

    // A check number used by an unvoided posted check not yet paid, and by a handcheck in another batch.
    c.add(PRTRANS{.EmployeeID = 7, .Paid = 0, .CheckNo = "555"});
    c.add(PRTIMHD{.EmployeeID = 8, .BatchID = "2", .CheckNo = "556", .TYPE = "H"});
    load(id);
    // The last argument is the button answered: 2 is No and empties the number, 1 is Yes and keeps
    // it.
    ui.expectMessage("Duplicate Check Number Warning",
                     "Check Number 555 has already been posted.  |Are you sure you want to use this check number?", 2);
    // The question about 556 is expected twice, once when the number is typed and again when OK
    // checks the whole form.
    ui.expectMessage("Duplicate Check Number Warning",
                     "Check Number 556 has already been entered on the handcheck of|Employee 8 in batch 2.  |Are you "
                     "sure you want to use this check number?",
                     1);
    ui.expectMessage("Duplicate Check Number Warning",
                     "Check Number 556 has already been entered on the handcheck of|Employee 8 in batch 2.  |Are you "
                     "sure you want to use this check number?",
                     1);
    ui.on("UpdatePRHCheckHd")
        .type("?PRTH:CHECKNO", "555")
        .check([](Window& w) { EXPECT_EQ(w.control("?PRTH:CHECKNO").value.get(), ""); })
        .type("?PRTH:CHECKNO", "556")
        .press("?OK");
    EXPECT_EQ(run(ChangeRecord), RequestCompleted);

    // Federal withholding with only non-taxable lines is refused.
    load(id);
    // The added line has a zero amount, so the distribution total stays at 300.00 while there is
    // more than one line to look through.
    c.add(PRTIMDET{.TIMESHEETID = Long(id), .EMPLOYEEID = 7, .BatchID = 1, .RecordType = 2,
                   .DETAILTYPE = "G/L Account", .AMOUNT = Decimal(0), .GLAccount = "1000"});
    // Each line is read by its key before it is written back, so that put changes that very row
    // and keeps its other fields.
    for (auto& l : lines()) {
        Alias<PRTIMDET> d(s);
        d.DetailID = l.DetailID;
        ASSERT_EQ(get(d, PRTD::KEYDETAILID), err::None);
        d.NONTAXABLE = 1;
        ASSERT_EQ(put(d), err::None);
    }
    ui.expectMessage("No Taxable Pay Distribution Line Items",
                     "You have entered tax amounts but none of the entered|pay distribution line items are designated "
                     "as'Taxable'.  |Please correct the situation.");
    // Asked once although OK is pressed twice: the OK refused for its taxes does not get as far as
    // this question.
    ui.expectMessage("Duplicate Check Number Warning",
                     "Check Number 556 has already been entered on the handcheck of|Employee 8 in batch 2.  |Are you "
                     "sure you want to use this check number?",
                     1);
    // Net 280 plus 20 of tax keeps gross at 300.00, so the gross comparison passes and the taxable
    // check is reached. The same 20 moved from federal to SDI is accepted.
    ui.on("UpdatePRHCheckHd")
        .type("?PRTH:FEDERAL", "20")
        .type("?PRTH:NETPAY", "280")
        .press("?OK")
        .type("?PRTH:FEDERAL", "0")
        .type("?PRTH:SDI", "20")
        .press("?OK");
    EXPECT_EQ(run(ChangeRecord), RequestCompleted);
}

TEST_F(HandCheckWindow, TimesheetConvertedThenPutBackOrKept)
{
    const Long id = convertibleTimesheet();
    // Pay of another record type is added so that the conversion has to handle more than the hours
    // line; both must end as type 2.
    PRTIMDET other{.TIMESHEETID = id, .EMPLOYEEID = 7, .BatchID = 1, .RecordType = 4, .DETAILTYPE = "G/L Account",
                   .AMOUNT = Decimal(15), .GLAccount = "1000"};
    other = c.add(other);
    const auto before = lines();

    // Closing the window puts the timesheet back as it was, ids and all.
    load(ULong(id));
    ui.on("UpdatePRHCheckHd")
        .check([](Window& w) {
            // Cancel is off while a timesheet is being converted, so closing the window is the way
            // back.
            EXPECT_TRUE(w.control("?Cancel").disabled);
            EXPECT_EQ(w.control("?BROWSE:6").rows.size(), 2u);
            EXPECT_EQ(w.control("?BROWSE:2").rows.size(), 1u);
            EXPECT_EQ(shown(w, "?DISTTOTAL"), "215.00");
        })
        // Esc neither cancels nor puts the timesheet back: the window stays open, converted.
        .focus("?PRTH:CHECKNO")
        .key(Key::Esc)
        .check([](Window& w) { EXPECT_EQ(w.control("?BROWSE:6").rows.size(), 2u); })
        .close();
    EXPECT_EQ(run(ChangeRecord), RequestCancelled);
    const auto after = lines();
    // The sizes are asserted first because the loop below indexes both lists by position.
    ASSERT_EQ(after.size(), before.size());
    for (std::size_t i = 0; i < after.size(); ++i)
        EXPECT_EQ(toImage(after[i]), toImage(before[i]));
    EXPECT_TRUE(checkDeductions().empty());
    // The header has to return to a timesheet too, or it would be a handcheck holding timesheet
    // lines.
    EXPECT_EQ(headers()[0].TYPE, "T");

    // OK keeps the conversion: one hours line of 200.00 and the other pay, non-taxable; one deduction row.
    load(ULong(id));
    ui.on("UpdatePRHCheckHd")
        .type("?PRTH:CHECKNO", "77")
        .type("?PRTH:CHECKDATE", "1/13/25")
        .press("?RECALC")
        .press("?OK");
    EXPECT_EQ(run(ChangeRecord), RequestCompleted);
    auto kept = lines();
    ASSERT_EQ(kept.size(), 2u);
    EXPECT_EQ(kept[0].RecordType, 2);
    EXPECT_EQ(kept[0].AMOUNT, Decimal(200));
    EXPECT_EQ(kept[0].RegEarnings, Decimal(200));
    EXPECT_EQ(kept[1].RecordType, 2);
    EXPECT_EQ(kept[1].NONTAXABLE, 1);
    auto ded = checkDeductions();
    ASSERT_EQ(ded.size(), 1u);
    // The timesheet's deduction becomes a row of the check's own deduction file, with the check's
    // employee on it.
    EXPECT_EQ(ded[0].AMOUNT, Decimal(40));
    EXPECT_EQ(ded[0].DEDNUMBER, 4);
    EXPECT_EQ(ded[0].EmployeeID, 7);
    EXPECT_EQ(headers()[0].TYPE, "H");
    // Recalc supplies the net pay that was not typed: 200.00 of hours and 15.00 of other pay, less
    // the deduction of 40.00, is 175.00.
    EXPECT_EQ(headers()[0].NETPAY, Decimal("175"));
}

} // namespace

} // namespace tespr
