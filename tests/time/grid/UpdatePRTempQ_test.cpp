// The weekly and bi-weekly line forms over the grid of timesheet 1 (employee 7, week ending Saturday
// 11 January 2025): a row added and changed, the checks of OK, the overtime derivation, the codes and
// equipment windows they open, and a row edited on the timesheet form's tab and written back.
#include <algorithm>

#include <gtest/gtest.h>

#include "core/library/Library.h"
#include "platform/window/FieldKeys.h"
#include "suite/tesdata/ARCUST.h"
#include "suite/tesdata/EQHEADER.h"
#include "suite/tesdata/GLMASTER.h"
#include "suite/tesdata/JCCOST.h"
#include "suite/tesdata/JCHEADER.h"
#include "suite/tesdata/JCWAGE.h"
#include "suite/tesdata/PRCERT.h"
#include "suite/tesdata/PRSHIFT.h"
#include "suite/tesdata/PRSTWC.h"
#include "suite/tesdata/PayrollGlobals.h"
#include "tests/time/timesheet/GridFixture.h"
#include "time/grid/GridLines.h"

namespace tespr {

namespace {

constexpr int Yes = 1, No = 2;
const char* const duplicateText = "The distribution of this timesheet matches another timesheet already entered for this employee.  You must either change the distribution of this timesheet or edit the existing timesheet.";
const char* const vacationText = "This employee has only 6 hours of Vacation accrued.  Are you sure|you want to save this timesheet with 8 hours of Vacation?";

struct GridLineForms : GridFixture {
    GridLineForms()
    {
        c.add(GLMASTER{.Account = "5000", .Description = "Shop Labor"});
        c.add(GLMASTER{.Account = "6000", .Description = "Yard Labor"});
        c.add(GLMASTER{.Account = "7100", .Description = "Vacation"});
        Alias<SYSTEMS> sys(s);
        clear(sys);
        setStored(On<SYSTEMS>(sys));
        EXPECT_EQ(next(sys), err::None);
        sys.VacationPay = "7100";
        sys.VacationTitle = "Vacation";
        EXPECT_EQ(put(sys), err::None);
        Alias<PREMP> e(s);
        e.EmployeeID = 7;
        EXPECT_EQ(get(e, PRE::KEYEMPLOYEEID), err::None);
        e.RegularRate = 20;
        e.OvertimeRate = 30;
        e.PremiumRate = 40;
        e.TaxState = "CA";
        e.VacType = "H";
        e.VacEarned = 6;
        EXPECT_EQ(put(e), err::None);
        Alias<PRBATCH> b(s);
        b.BatchID = 1;
        EXPECT_EQ(get(b, PRB::KEYBATCHID), err::None);
        b.DEFAULTDETAILTYPE = "G/L Account";
        b.REINSERT = 1;
        EXPECT_EQ(put(b), err::None);
        batch = static_cast<PRBATCH&>(b);
        // The codes and equipment windows the forms open by name are this subsystem's own.
        static const bool registered = (registerGridLineExports(ExportTable::instance()), true);
        (void)registered;
        c.add(PRCERT{.CertifiedID = "CARP"});
        c.add(EQHEADER{.EquipmentID = "EQ1", .Active = 1, .ChargeRate = Decimal(10)});
        tm.allowOvertime = 2;
    }
    // Opens a grid form as the timesheet form does: 'I' on a new row, 'C' on row `current`.
    void open(void (*form)(Session&), char action, std::size_t current = 0)
    {
        s.buffer<PRTIMHD>() = header;
        s.buffer<PRBATCH>() = batch;
        q.mode = form == UpdatePRTempQ ? 1 : 2;
        tm.grid = &q;
        tm.TempQAction = action;
        q.current = action == 'I' ? q.rows.size() : current;
        if (action == 'C')
            q.buffer = q.rows[current];
        form(s);
        ui.done();
        tm.grid = nullptr;
    }
    // A row of the grid on ledger account `account` at 20 / 35 / 50 (prevailing overtime and premium).
    GridRow row(const char* account, int day, const char* hours)
    {
        GridRow r;
        r.line = line(end, "0");
        r.line.GLAccount = account;
        r.line.OVTRATE = 35;
        r.line.PREMIUMRATE = 50;
        r.line.State = "CA";
        r.reg[day - 1] = Decimal(hours);
        return r;
    }

    GridQueue q;
    TimesheetModule& tm = timesheetModule(s);
};

TEST_F(GridLineForms, WeeklyInsertPrimesACleanRowAndAppendsIt)
{
    // What the previous row left in the buffer never reaches the new one.
    q.buffer.line.METER = 99;
    q.buffer.line.Shift = "NITE";
    q.buffer.line.AMOUNT = Decimal(5);
    q.buffer.units[6] = Decimal(3);
    std::string caption, firstDay, lastDay;
    ui.on("UpdatePRTempQ")
        .check([&](Window& w) {
            caption = w.caption;
            firstDay = shown(w, "?DAY1NAME") + " " + shown(w, "?DAY1DATE");
            lastDay = shown(w, "?DAY7NAME") + " " + shown(w, "?DAY7DATE");
            EXPECT_FALSE(w.find("?QREGHOURS8"));
        })
        .type("?QGLACCOUNT", "5000")
        .check([](Window& w) { EXPECT_EQ(shown(w, "?DISTRIBUTION1"), "Shop Labor"); })
        .type("?QREGHOURS2", "8")
        .type("?QOVTHOURS2", "1.5")
        .type("?QREGHOURS7", "4")
        .check([](Window& w) { EXPECT_EQ(shown(w, "?LOC:TOTALREG"), "12.00"); })
        .press("?OK");
    open(UpdatePRTempQ, 'I');
    EXPECT_EQ(caption, "Weekly Timesheet Line Item (Ann Lee)");
    EXPECT_EQ(firstDay, "Sun 1/5");
    EXPECT_EQ(lastDay, "Sat 1/11");
    ASSERT_EQ(q.rows.size(), 1u);
    const GridRow& r = q.rows[0];
    EXPECT_EQ(r.line.GLAccount, "5000");
    EXPECT_EQ(r.line.EMPLOYEEID, 7);
    EXPECT_EQ(r.line.TIMESHEETID, 1);
    EXPECT_EQ(r.line.BatchID, 1);
    EXPECT_EQ(r.line.State, "CA");
    EXPECT_DOUBLE_EQ(r.line.PREMIUMRATE, 40);
    EXPECT_EQ(r.reg[1], Decimal(8));
    EXPECT_EQ(r.ovt[1], Decimal("1.5"));
    EXPECT_EQ(r.line.RegEarnings, Decimal(240));   // 12 hours x 20.00
    EXPECT_EQ(r.line.OvtEarnings, Decimal(45));
    EXPECT_EQ(r.line.METER, 0u);
    EXPECT_TRUE(r.line.Shift.empty());
    EXPECT_TRUE(r.line.AMOUNT.isZero());
    EXPECT_TRUE(r.units[6].isZero());
    EXPECT_EQ(r.date[0], end - 6);
    EXPECT_EQ(r.distribution, "GL Account 5000 (Shop Labor)");
    EXPECT_TRUE(tm.AddAgainFlag);   // the batch adds again
    EXPECT_TRUE(tm.RecalcTotalsPending);

    // Cancel leaves the queue alone and ends the series of adds.
    ui.on("UpdatePRTempQ").type("?QGLACCOUNT", "6000").type("?QREGHOURS1", "2").press("?Cancel");
    open(UpdatePRTempQ, 'I');
    EXPECT_EQ(q.rows.size(), 1u);
    EXPECT_FALSE(tm.AddAgainFlag);
}

// The form's keys: the keypad's 5, 6 and point pick the kind in its list, and its 9, 6 and point do when they
// brought the focus there; F2 in a named field opens its picker; Up in an hours cell goes back a field; Enter
// moves on from the equipment button, to OK from the codes button when Enter moves between fields, and
// presses OK; Esc cancels.
TEST_F(GridLineForms, KeysOfTheForm)
{
    ARCUST customer{};
    customer.CUSTOMERID = 12;
    c.add(customer);
    // The real customer picker, where the clerk picks the one customer.
    ui.on("BROWSEARCUST").pickRow(1).press("&Select");
    auto pickerOpened = [&] {
        return int(std::count_if(ui.windows.begin(), ui.windows.end(),
                                 [](const auto& w) { return w.procedure == "BROWSEARCUST"; }));
    };
    enterTab(s) = 1;
    std::vector<std::string> kinds;
    std::string afterUp, afterEquipment, withoutEnterTab;
    int pickedByF2 = 0;
    auto kind = [&](Window& w) { kinds.push_back(w.control("?QDETAILTYPE").display()); };
    ui.on("UpdatePRTempQ")
        .focus("?QDETAILTYPE").key(Key::Keypad5).check(kind)
        .focus("?QDETAILTYPE").key(Key::KeypadDecimal).check(kind)
        .type("?QREGHOURS3", "1", Key::Keypad9)
        .focus("?QDETAILTYPE").check(kind)
        .focus("?QDETAILTYPE").key(Key::Keypad6).check(kind)
        .type("?QGLACCOUNT", "5000")
        .focus("?QBILLTOCUST").key(Key::F2).check([&](Window&) { pickedByF2 = pickerOpened(); })
        .focus("?QOVTHOURS1").key(Key::Up).check([&](Window& w) { afterUp = w.focus(); })
        .focus("?EQUIPMENT").key(Key::Enter).check([&](Window& w) { afterEquipment = w.focus(); })
        .focus("?CHANGETAXBUTTON").key(Key::Enter).expectFocus("?OK")
        .key(Key::Enter);
    open(UpdatePRTempQ, 'I');
    EXPECT_EQ(kinds, (std::vector<std::string>{"Job", "Equipment", "Job", "G/L Account"}));
    EXPECT_EQ(pickedByF2, 1);
    EXPECT_EQ(afterUp, "?QREGHOURS1");
    EXPECT_NE(afterEquipment, "?EQUIPMENT");
    ASSERT_EQ(q.rows.size(), 1u);
    EXPECT_EQ(q.rows[0].line.BILLTOCUST, 12u);
    EXPECT_TRUE(q.rows[0].line.EquipmentUsed.empty());   // Enter did not open the equipment window
    EXPECT_EQ(q.rows[0].reg[2], Decimal(1));

    ui.on("UpdatePRTempQ").type("?QREGHOURS1", "2").key(Key::Esc);
    open(UpdatePRTempQ, 'I');
    EXPECT_EQ(q.rows.size(), 1u);
    // Without ENTERTAB, Enter on the codes button does not go to OK.
    enterTab(s) = 0;
    ui.on("UpdatePRTempQ")
        .focus("?CHANGETAXBUTTON").key(Key::Enter).check([&](Window& w) { withoutEnterTab = w.focus(); })
        .press("?Cancel");
    open(UpdatePRTempQ, 'I');
    EXPECT_NE(withoutEnterTab, "?OK");
}

TEST_F(GridLineForms, OkRefusesOrAsksAsTheChecksSay)
{
    q.rows.push_back(row("5000", 1, "8"));
    q.rows[0].line.OVTRATE = 30;   // the employee's rates, as a new row gets them
    q.rows[0].line.PREMIUMRATE = 40;
    struct Case {
        const char* name;
        const char* account;
        const char* caption;   // the message shown; null for a silent refusal
        const char* text;
        int answer;
        bool added;
    };
    for (const Case& k : {
             Case{"blank account", "", nullptr, "", 0, false},
             Case{"account not on file", "5999", "Invalid GL Account Entered", "Please enter a valid GL Account Number.", 1, false},
             Case{"the same distribution", "5000", "Duplicate Timesheet Found", duplicateText, 1, false},
             Case{"vacation over the balance, No", "7100", "Confirm Vacation Overcharge", vacationText, No, false},
             Case{"vacation over the balance, Yes", "7100", "Confirm Vacation Overcharge", vacationText, Yes, true},
         }) {
        SCOPED_TRACE(k.name);
        const std::size_t before = q.rows.size();
        if (k.caption)
            ui.expectMessage(k.caption, k.text, k.answer);
        std::string focus;
        auto& v = ui.on("UpdatePRTempQ");
        // Put straight into the row: typed, an account not on file would open its picker.
        v.call([&] { s.buffer<PRTIMDET>().GLAccount = k.account; });
        v.type("?QREGHOURS1", "8").press("?OK");
        if (!k.added)
            v.check([&](Window& w) { focus = w.focus(); }).press("?Cancel");
        open(UpdatePRTempQ, 'I');
        EXPECT_EQ(q.rows.size(), before + (k.added ? 1 : 0));
        if (std::string(k.name) == "blank account") {
            EXPECT_EQ(focus, "?QGLACCOUNT");
        }
    }
}

TEST_F(GridLineForms, DuplicatesAreTheRowsTheWriteBackWouldMerge)
{
    // A row read from the file with its own tax state is a distribution of its own, and saved unchanged it
    // is not a duplicate of itself.
    q.rows.push_back(row("5000", 1, "8"));
    q.rows.push_back(row("5000", 2, "8"));
    q.rows[1].line.State = "NV";
    ui.on("UpdatePRTempQ").type("?QREGHOURS3", "2").press("?OK");
    open(UpdatePRTempQ, 'C', 1);
    EXPECT_EQ(q.rows[1].reg[2], Decimal(2));
    EXPECT_EQ(q.rows[1].line.State, "NV");
    // Made the same as the other row, it is refused.
    ui.expectMessage("Duplicate Timesheet Found", duplicateText);
    ui.on("UpdatePRTempQ")
        .type("?QREGHOURS4", "5")
        .call([this] { s.buffer<PRTIMDET>().State = "CA"; })
        .press("?OK")
        .press("?Cancel");
    open(UpdatePRTempQ, 'C', 1);
    EXPECT_TRUE(q.rows[1].reg[3].isZero());
    EXPECT_EQ(q.rows[1].line.State, "NV");
}

TEST_F(GridLineForms, TheRegularRateDerivesOvertimeOnlyWhenTheUserChangedIt)
{
    q.rows.push_back(row("5000", 1, "8"));
    // OK alone, and the regular rate typed as it was: the prevailing overtime and premium rates stay.
    ui.on("UpdatePRTempQ").type("?QREGRATE", "20").press("?OK");
    open(UpdatePRTempQ, 'C');
    EXPECT_DOUBLE_EQ(q.rows[0].line.OVTRATE, 35);
    EXPECT_DOUBLE_EQ(q.rows[0].line.PREMIUMRATE, 50);
    // Changed: time and a half and double time of the new rate, and the earnings follow.
    ui.on("UpdatePRTempQ").type("?QREGRATE", "22").press("?OK");
    open(UpdatePRTempQ, 'C');
    EXPECT_DOUBLE_EQ(q.rows[0].line.REGRATE, 22);
    EXPECT_DOUBLE_EQ(q.rows[0].line.OVTRATE, 33);
    EXPECT_DOUBLE_EQ(q.rows[0].line.PREMIUMRATE, 44);
    EXPECT_EQ(q.rows[0].line.RegEarnings, Decimal(176));
}

TEST_F(GridLineForms, BiWeeklyCoversFourteenDaysWithCodesAndEquipment)
{
    std::string day1, day14;
    int weekendBoxes = 0;
    ui.on("UpdatePRTempQ14")
        .check([&](Window& w) {
            day1 = shown(w, "?DAY1NAME") + " " + shown(w, "?DAY1DATE");
            day14 = shown(w, "?DAY14NAME") + " " + shown(w, "?DAY14DATE");
            for (int k = 1; k <= 4; ++k)
                weekendBoxes += !w.control("?WEEKENDBOX" + std::to_string(k)).hidden;
        })
        .type("?QGLACCOUNT", "6000")
        .type("?QREGHOURS1", "3")
        .type("?QREGHOURS14", "7")
        .type("?QPREMIUMHOURS14", "1")
        .press("?CHANGETAXBUTTON")
        .press("?EQUIPMENT")
        .check([](Window& w) { EXPECT_EQ(shown(w, "?EQUIPMENTUSEDSTRING"), "Equipment Used: EQ1 -"); })
        .press("?OK");
    ui.on("UpdatePRTempQ2").type("?PRTD:CertID", "CARP").close();
    ui.on("WeeklyEquipment").type("?QEQUIPMENTUSED", "EQ1").press("?OK");
    open(UpdatePRTempQ14, 'I');
    EXPECT_EQ(day1, "Sun 12/29");
    EXPECT_EQ(day14, "Sat 1/11");
    EXPECT_EQ(weekendBoxes, 4);
    ASSERT_EQ(q.rows.size(), 1u);
    const GridRow& r = q.rows[0];
    EXPECT_EQ(r.line.CertID, "CARP");
    EXPECT_EQ(r.line.EquipmentUsed, "EQ1");
    // The equipment ran for the worker's hours on every one of the fourteen days.
    EXPECT_EQ(r.units[0], Decimal(3));
    EXPECT_EQ(r.units[13], Decimal(8));
    EXPECT_EQ(r.line.RegEarnings, Decimal(200));
    EXPECT_EQ(r.line.PremiumEarnings, Decimal(40));
    EXPECT_EQ(r.date[0], end - 13);
}

// A shift given to a row on a certified job's cost code brings its differential on the employee's rates,
// and the prevailing wage stays a floor under it; the earnings follow the rates kept.
TEST_F(GridLineForms, AShiftOnACertifiedRowKeepsThePrevailingWage)
{
    payrollGlobals(s).COSTCODELEN = 4;
    c.add(PRSHIFT{.ShiftID = "ADD", .TYPE = 0, .REGULARAMOUNT = Decimal("1.00"), .OVERTIMEAMOUNT = Decimal("1.50")});
    c.add(PRSHIFT{.ShiftID = "FLAT", .TYPE = 2, .REGULARAMOUNT = Decimal("35.00"),
                  .OVERTIMEAMOUNT = Decimal("52.50"), .PREMIUMAMOUNT = Decimal("70.00")});
    c.add(JCHEADER{.JOBID = "J300", .JOBNAME = "Courthouse", .Active = 1, .CertifiedJob = 1});
    c.add(JCCOST{.RECORDID = "J300      3000      L   ", .JOBID = "J300", .COSTCODE = "3000L", .DESCRIPTION = "Framing",
                 .CERTID = "CARP"});
    c.add(JCWAGE{.JOBID = "J300", .CERTID = "CARP", .REGULARRATE = 31, .OVERTIMERATE = 46.5, .PREMIUMRATE = 62});
    struct Case {
        const char* shift;
        double reg, ovt, prem;
        const char* earnings;
    };
    for (auto k : {Case{"ADD", 31, 46.5, 62, "248"}, Case{"FLAT", 35, 52.5, 70, "280"}}) {
        SCOPED_TRACE(k.shift);
        q.rows.clear();
        ui.on("UpdatePRTempQ")
            .choose("?QDETAILTYPE", "Job")
            .type("?QJOBID", "J300")
            .type("?QCOSTCODE", "3000")
            .type("?QSHIFT", k.shift)
            .type("?QREGHOURS2", "8")
            .press("?OK");
        open(UpdatePRTempQ, 'I');
        ASSERT_EQ(q.rows.size(), 1u);
        const PRTIMDET& l = q.rows[0].line;
        EXPECT_EQ(l.CertID, "CARP");
        EXPECT_EQ(l.Shift, k.shift);
        EXPECT_DOUBLE_EQ(l.REGRATE, k.reg);
        EXPECT_DOUBLE_EQ(l.OVTRATE, k.ovt);
        EXPECT_DOUBLE_EQ(l.PREMIUMRATE, k.prem);
        EXPECT_EQ(Decimal(l.RegEarnings), Decimal(k.earnings));
    }
}

// A job typed and left goes on to the cost code, never onto its lookup button; a job not on file opens the
// picker only as the field is left, and a cancelled pick keeps what was typed, in the field.
TEST_F(GridLineForms, ATypedJobStaysAndTheFocusGoesOn)
{
    c.add(JCHEADER{.JOBID = "J300", .JOBNAME = "Courthouse", .Active = 1});
    int pickerOpened = 0;
    for (Key leave : {Key::Tab, Key::Enter}) {
        pickerOpened = 0;
        // The job picker itself, closed without a pick.
        ui.on("BROWSEJCHEADER").check([&](Window&) { ++pickerOpened; }).press("Close");
        ui.on("UpdatePRTempQ")
            .choose("?QDETAILTYPE", "Job")
            .focus("?QJOBID")
            .check([&](Window&) { EXPECT_EQ(pickerOpened, 0); })
            .type("?QJOBID", "J300", leave)
            .expectFocus("?QCOSTCODE")
            .check([](Window& w) { EXPECT_EQ(w.control("?QJOBID").value.get(), "J300"); })
            .type("?QJOBID", "J999", leave)
            .expectFocus("?QJOBID")
            .check([](Window& w) { EXPECT_EQ(w.control("?QJOBID").value.get(), "J999"); })
            .press("?Cancel");
        open(UpdatePRTempQ, 'I');
        EXPECT_EQ(pickerOpened, 1);
    }
}

// Units typed per day for the equipment are the row's own: OK keeps them as typed, and the equipment window
// opened again on the row shows them so.
TEST_F(GridLineForms, EquipmentUnitsTypedPerDayStayAsTyped)
{
    ui.on("UpdatePRTempQ")
        .type("?QGLACCOUNT", "5000")
        .type("?QREGHOURS2", "8")
        .press("?EQUIPMENT")
        .press("?OK");
    ui.on("WeeklyEquipment")
        .type("?QEQUIPMENTUSED", "EQ1")
        .choose("?TRACKDAYS", "1")
        .type("?QLOGHOURS2", "3")
        .press("?OK");
    open(UpdatePRTempQ, 'I');
    ASSERT_EQ(q.rows.size(), 1u);
    EXPECT_EQ(q.rows[0].units[1], Decimal(3));
    EXPECT_EQ(q.rows[0].line.EQUIPMENTCHARGE, Decimal(30));

    ui.on("UpdatePRTempQ").press("?EQUIPMENT").press("?OK");
    ui.on("WeeklyEquipment")
        .check([](Window& w) {
            EXPECT_EQ(w.control("?TRACKDAYS").value.get(), "1");
            EXPECT_EQ(shown(w, "?QLOGHOURS2"), "3.00");
        })
        .press("?OK");
    open(UpdatePRTempQ, 'C', 0);
    EXPECT_EQ(q.rows[0].units[1], Decimal(3));
    EXPECT_EQ(q.rows[0].line.EQUIPMENTCHARGE, Decimal(30));
}

// The panel's list: the row being edited first, the grid's other rows, then the lines of other timesheets,
// each day under its date; the first row follows the hours typed, the day totals too (red above 8).
TEST_F(GridLineForms, ThePanelListsTheHoursOfTheGridsDays)
{
    q.rows.push_back(row("6000", 1, "7"));
    PRTIMDET elsewhere = line(end - 6, "1");
    elsewhere.TIMESHEETID = 2;
    store(elsewhere);
    using Texts = std::vector<std::string>;
    auto rowTexts = [](Window& w, std::size_t r) {
        Texts out;
        for (const Cell& c : w.control("?DUPELIST").rows.at(r))
            out.push_back(c.text);
        return out;
    };
    ui.on("UpdatePRTempQ")
        .type("?QGLACCOUNT", "5000")
        .type("?QREGHOURS1", "2")
        .press("?EXPAND")
        .check([&](Window& w) {
            const Control& l = w.control("?DUPELIST");
            EXPECT_FALSE(l.hidden);
            ASSERT_EQ(l.columns.size(), 9u);
            EXPECT_EQ(l.columns[0].header, "Description of Entered Time");
            EXPECT_EQ(l.columns[1].header, "1/5");
            EXPECT_EQ(l.columns[7].header, "1/11");
            ASSERT_EQ(l.rows.size(), 3u);
            EXPECT_EQ(rowTexts(w, 0)[0], "Current Timesheet (Account 5000)");
            EXPECT_EQ(rowTexts(w, 0)[1], "   2.00");
            EXPECT_EQ(rowTexts(w, 1)[0], "Unposted Timesheet (Account 6000)");
            EXPECT_EQ(rowTexts(w, 1)[1], "   7.00");
            EXPECT_EQ(rowTexts(w, 2)[0], "Unposted Timesheet (Account 5000)");
            EXPECT_EQ(rowTexts(w, 2)[1], "   1.00");
            EXPECT_EQ(rowTexts(w, 2)[8], "");
            EXPECT_EQ(shown(w, "?TOTALDUPE1"), "10.00");
            EXPECT_EQ(w.control("?TOTALDUPE1").colours.text, 0x0000FF);
            EXPECT_EQ(w.control("?TOTALDUPE2").colours.text, -1);
        })
        .type("?QREGHOURS1", "0")
        .check([&](Window& w) {
            EXPECT_EQ(rowTexts(w, 0)[1], "   0.00");
            EXPECT_EQ(shown(w, "?TOTALDUPE1"), "8.00");
            EXPECT_EQ(w.control("?TOTALDUPE1").colours.text, -1);
        })
        .press("?Cancel");
    open(UpdatePRTempQ, 'I');
}

TEST_F(GridLineForms, ARowEditedOnTheWeeklyTabIsWrittenBack)
{
    // The timesheet form opens the form by the name it is registered under (the fixture registers it).
    store(line(end - 6, "8"));
    load(1);
    ui.on("UpdatePRTimHd")
        .choose("?CURRENTTAB", "&Weekly")
        .pickRow(1)
        .press("?CHANGE:2")
        .press("?OK");
    ui.on("UpdatePRTempQ").type("?QREGHOURS1", "6").type("?QREGHOURS3", "2").press("?OK");
    EXPECT_EQ(run(ChangeRecord), RequestCompleted);
    ASSERT_EQ(linesOn(end - 6).size(), 1u);
    EXPECT_EQ(linesOn(end - 6)[0].REGHOURS, Decimal(6));
    EXPECT_EQ(linesOn(end - 6)[0].RegEarnings, Decimal(120));
    ASSERT_EQ(linesOn(end - 4).size(), 1u);
    EXPECT_EQ(linesOn(end - 4)[0].REGHOURS, Decimal(2));
    EXPECT_EQ(lines().size(), 2u);
}

// Units typed per day on a row of the timesheet's Weekly tab reach the file as typed, and come back as
// typed when the timesheet is opened again and the row's equipment window with it.
TEST_F(GridLineForms, EquipmentUnitsTypedOnTheWeeklyTabAreChargedAsTyped)
{
    const Date monday = end - 5;
    store(line(monday, "8"));
    store(line(monday + 1, "8"));
    auto charged = [&] {
        std::vector<std::string> out;
        for (const PRTIMDET& l : lines())
            out.push_back(l.EquipmentUsed.str() + " " + Decimal(l.EQUIPMENTUNITS).toString() + " " +
                          Decimal(l.EQUIPMENTCHARGE).toString());
        return out;
    };
    load(1);
    ui.on("UpdatePRTimHd").choose("?CURRENTTAB", "&Weekly").pickRow(1).press("?CHANGE:2").press("?OK");
    ui.on("UpdatePRTempQ").press("?EQUIPMENT").press("?OK");
    ui.on("WeeklyEquipment")
        .type("?QEQUIPMENTUSED", "EQ1")
        .choose("?TRACKDAYS", "1")
        .type("?QLOGHOURS2", "3")
        .type("?QLOGHOURS3", "8")
        .press("?OK");
    EXPECT_EQ(run(ChangeRecord), RequestCompleted);
    EXPECT_EQ(charged(), (std::vector<std::string>{"EQ1 3 30", "EQ1 8 80"}));

    load(1);
    std::string option, monUnits;
    ui.on("UpdatePRTimHd").choose("?CURRENTTAB", "&Weekly").pickRow(1).press("?CHANGE:2").press("?OK");
    ui.on("UpdatePRTempQ").type("?QREGHOURS2", "9").press("?EQUIPMENT").press("?OK");
    ui.on("WeeklyEquipment")
        .check([&](Window& w) {
            option = w.control("?TRACKDAYS").value.get();
            monUnits = shown(w, "?QLOGHOURS2");
        })
        .press("?OK");
    EXPECT_EQ(run(ChangeRecord), RequestCompleted);
    EXPECT_EQ(option, "1");
    EXPECT_EQ(monUnits, "3.00");
    EXPECT_EQ(charged(), (std::vector<std::string>{"EQ1 3 30", "EQ1 8 80"}));
}

TEST_F(GridLineForms, AGridRowsBlankCodeReadsNoStateRates)
{
    c.add(PRSTWC{.STATEID = "CA", .EMPLOYERRATE = 5});   // a rate row without a code
    PRTIMDET l{};
    l.WCState = "CA";
    l.WCEMPLRRATE = 2;
    LookupCompensationRates(s, l, lineVariant::grid());
    EXPECT_DOUBLE_EQ(l.WCEMPLRRATE, 2);
    LookupCompensationRates(s, l, lineVariant::daily());
    EXPECT_DOUBLE_EQ(l.WCEMPLRRATE, 5);
}

} // namespace

} // namespace tespr
