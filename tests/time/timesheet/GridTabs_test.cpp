// The Weekly tab of the timesheet form: the grid shown with its day headers, Add, Change by double click,
// Delete from the popup, the totals and the hours panel skipping the lines the grid holds, and the lines
// written back when the tab is left; an empty grid greys Change and Delete.
#include "tests/time/timesheet/GridFixture.h"

#include "time/timesheet/TimesheetForm.h"

#include <map>

#include "platform/runtime/Picture.h"

namespace tespr {

namespace {

struct GridTabs : GridFixture {
    GridTabs()
    {
        // The weekly row form: a new row on account 6000 with 4 hours on Monday; a change adds an hour to
        // Monday of the current row.
        overrideProcedure(s, "UpdatePRTempQ", [this](Session& x, const std::vector<ExportValue>&) -> ExportValue {
            auto& m = timesheetModule(x);
            GridQueue& q = *m.grid;
            ++rowFormOpened;
            if (m.TempQAction == 'I') {
                q.buffer.line.DETAILTYPE = "G/L Account";
                q.buffer.line.GLAccount = "6000";
                q.buffer.line.REGRATE = 10;
                q.buffer.reg[1] = Decimal(4);
                q.buffer.colours[3].text = 0xFF;     // Monday's hours in red
                SetTempQTexts(x, q.buffer, true);
                q.rows.push_back(q.buffer);
            } else {
                // The hours panel of a row on Sunday: the line the grid holds there is the grid's own.
                auto& d = x.buffer<PRTIMDET>();
                d = q.buffer.line;
                d.Date_ = end - 6;
                ShowHoursAlreadyEntered(x);
                hoursPanelRows = m.hoursEntered.size();
                q.buffer.reg[1] += Decimal(1);
                q.rows[q.current] = q.buffer;
            }
            return {};
        });
    }
    int rowFormOpened = 0;
    std::size_t hoursPanelRows = 0;
};

TEST_F(GridTabs, WeekEditedOnTheGridAndWrittenBack)
{
    s.LISTBOXGREENBAR = 0xCCFFCC;
    store(line(end - 6, "8"));
    load(1);
    ui.answerPopup(3);
    ui.expectMessage("Confirm Delete", "Are you sure you wish to delete this record?", 1);
    ui.on("UpdatePRTimHd")
        .choose("?CURRENTTAB", "&Weekly")
        .check([](Window& w) {
            const Control& l = w.control("?LIST:2");
            ASSERT_EQ(l.rows.size(), 1u);
            EXPECT_EQ(l.columns[2].header, "Sun 1/5");
            EXPECT_EQ(l.columns[8].header, "Sat 1/11");
            EXPECT_EQ(l.rows[0][0].text, "GL Account 5000 ()\n\n");
            EXPECT_FALSE(w.control("?CHANGE:2").disabled);
            EXPECT_EQ(shown(w, "?GTREGHOURS"), "8.00");
        })
        .press("?ADD:2")
        .check([this](Window& w) {
            const auto& rows = w.control("?LIST:2").rows;
            ASSERT_EQ(rows.size(), 2u);
            // Greenbar on every cell of the first row; the second keeps its own red Monday.
            for (const Cell& c : rows[0])
                EXPECT_EQ(c.colours.background, 0xCCFFCC);
            EXPECT_EQ(rows[1][3].colours, (Colours{.text = 0xFF}));
            EXPECT_EQ(rows[1][2].colours, Colours{});
            EXPECT_EQ(shown(w, "?GTREGHOURS"), "12.00");   // the held line is not counted twice
            EXPECT_EQ(lines().size(), 1u);                   // nothing written while the grid is open
        })
        .pickRow(2)
        .click("?LIST:2", Key::MouseLeft2)
        .check([](Window& w) { EXPECT_EQ(shown(w, "?GTREGHOURS"), "13.00"); })
        .pickRow(1)
        .click("?LIST:2", Key::MouseRight)
        .check([](Window& w) {
            EXPECT_EQ(w.control("?LIST:2").rows.size(), 1u);
            EXPECT_EQ(shown(w, "?GTREGHOURS"), "5.00");
        })
        .choose("?CURRENTTAB", "&Single Day")
        .check([](Window& w) { EXPECT_EQ(w.control("?LIST").rows.size(), 1u); })
        .press("?OK");
    EXPECT_EQ(run(ChangeRecord), RequestCompleted);
    EXPECT_EQ(rowFormOpened, 2);
    EXPECT_EQ(hoursPanelRows, 1u);
    EXPECT_EQ(ui.popups, (std::vector<std::string>{"&Add|&Change|&Delete"}));
    auto ls = lines();
    ASSERT_EQ(ls.size(), 1u);
    EXPECT_EQ(ls[0].GLAccount, "6000");
    EXPECT_EQ(ls[0].Date_, end - 5);
    EXPECT_EQ(ls[0].REGHOURS, Decimal(5));
    EXPECT_EQ(ls[0].RegEarnings, Decimal(50));
    EXPECT_EQ(ls[0].InputOrder, 41);
    EXPECT_EQ(timesheetModule(s).grid, nullptr);
}

TEST_F(GridTabs, EmptyGridGreysChangeAndDeleteAndCancelGivesItsRowsUp)
{
    store(line(end + 3, "2"));   // after the period: never in the grid
    load(1);
    ui.answerPopup(0);
    ui.on("UpdatePRTimHd")
        .choose("?CURRENTTAB", "&Weekly")
        .check([](Window& w) {
            EXPECT_TRUE(w.control("?LIST:2").rows.empty());
            EXPECT_TRUE(w.control("?CHANGE:2").disabled);
            EXPECT_TRUE(w.control("?DELETE:2").disabled);
        })
        .click("?LIST:2", Key::MouseRight)
        .press("?ADD:2")
        .press("?Cancel");
    run(ChangeRecord);
    EXPECT_EQ(ui.popups, (std::vector<std::string>{"&Add|~&Change|~&Delete"}));
    // Given up with the form: the file keeps only what it had.
    EXPECT_EQ(lines().size(), 1u);
    EXPECT_TRUE(linesOn(end - 5).empty());
}

// Another clerk changes a line the grid holds: leaving the tab writes nothing over it, says so and shows the
// grid as the file now has it; leaving again writes that back.
TEST_F(GridTabs, LineChangedByAnotherClerkRebuildsTheGrid)
{
    const PRTIMDET sunday = store(line(end - 6, "8"));
    load(1);
    ui.expectMessage("Record Changed", "Another user changed this timesheet's hours while you were editing them.  "
                                       "Your grid changes were not saved; the grid is built again from the file.");
    int weekly = 0;
    ui.on("UpdatePRTimHd")
        .choose("?CURRENTTAB", "&Weekly")
        .check([&](Window& w) { weekly = w.control("?CURRENTTAB").selected; })
        .press("?ADD:2")
        .call([&] {
            Session other;
            ASSERT_EQ(other.openCompany(c.folder()), err::None);
            Alias<PRTIMDET> a(other);
            a.DetailID = sunday.DetailID;
            ASSERT_EQ(get(a, PRTD::KEYDETAILID), err::None);
            a.REGHOURS = Decimal(6);
            ASSERT_EQ(put(a), err::None);
            other.closeCompany();
        })
        .choose("?CURRENTTAB", "&Single Day")
        .check([&](Window& w) {
            EXPECT_EQ(w.control("?CURRENTTAB").selected, weekly);
            ASSERT_EQ(w.control("?LIST:2").rows.size(), 1u);   // the added row was not kept
            EXPECT_EQ(timesheetModule(s).grid->rows[0].reg[0], Decimal(6));
        })
        .choose("?CURRENTTAB", "&Single Day")
        .press("?OK");
    EXPECT_EQ(run(ChangeRecord), RequestCompleted);
    auto ls = lines();
    ASSERT_EQ(ls.size(), 1u);
    EXPECT_EQ(ls[0].Date_, end - 6);
    EXPECT_EQ(ls[0].REGHOURS, Decimal(6));
}

// "Distribute Salary" on a grid spreads the period's salary over the grid's hours: every row takes the one
// rate, and the lines written back add up to the salary to the cent.
TEST_F(GridTabs, DistributeSalarySpreadsOverTheGridsHours)
{
    s.buffer<PREMP>().EmployeeID = 7;
    ASSERT_EQ(get(s, PRE::KEYEMPLOYEEID), err::None);
    s.buffer<PREMP>().YearlySalary = Decimal(52000);
    s.buffer<PREMP>().PayPeriods = Decimal(52);
    ASSERT_EQ(put(On<PREMP>(s)), err::None);
    struct Case {
        const char *tab, *button;
    } const cases[] = {{"&Weekly", "?DISTRIBUTESALARYWEEKLY"}, {"&Bi-Weekly", "?DISTRIBUTESALARYBIWEEKLY"}};
    for (const auto& k : cases) {
        SCOPED_TRACE(k.tab);
        for (auto& l : lines()) {
            Alias<PRTIMDET> a(s);
            a.DetailID = l.DetailID;
            ASSERT_EQ(get(a, PRTD::KEYDETAILID), err::None);
            ASSERT_EQ(del(a), err::None);
        }
        store(line(end - 6, "4"));
        PRTIMDET monday = line(end - 5, "5");
        monday.GLAccount = "6100";
        store(monday);
        load(1);
        s.buffer<PRTIMHD>().TARGETSALARY = Decimal();
        ASSERT_EQ(put(On<PRTIMHD>(s)), err::None);
        ui.on("DistributeSalary")
            .check([](Window& w) { EXPECT_EQ(shown(w, "?ENTEREDHOURS"), "9.00"); })
            .press("?Distribute");
        ui.on("UpdatePRTimHd")
            .choose("?CURRENTTAB", k.tab)
            .press(k.button)
            .check([&k](Window& w) {
                const auto& rows = w.control(std::string(k.tab) == "&Weekly" ? "?LIST:2" : "?LIST:3").rows;
                ASSERT_EQ(rows.size(), 2u);
                for (const auto& r : rows)
                    EXPECT_EQ(clip(left(r[1].text.substr(0, r[1].text.find('\n')))), "111.11");
                EXPECT_EQ(shown(w, "?GTGROSSPAY"), "1,000.00");
            })
            .press("?OK");
        EXPECT_EQ(run(ChangeRecord), RequestCompleted);
        std::vector<Decimal> earned;
        for (auto& l : lines())
            earned.push_back(l.RegEarnings);
        EXPECT_EQ(earned, (std::vector<Decimal>{Decimal("444.44"), Decimal("555.56")}));
        EXPECT_EQ(headers().at(0).TARGETSALARY, Decimal(1000));
    }
}

// "Overtime Rate" with the grid open re-rates the grid's rows with the file's other lines, so that OK writes
// the grid back, edits and all, instead of finding its lines changed under it.
TEST_F(GridTabs, OvertimeRateCoversTheGridsRows)
{
    store(line(end - 6, "8"));          // one row: Sunday 8 and Monday 8 + 2 overtime, at 20 / 30
    store(line(end - 5, "8", "2"));
    c.add(PRTIMDET{.TIMESHEETID = 1, .EMPLOYEEID = 7, .BatchID = 1, .RecordType = 6, .AMOUNT = Decimal(80),
                   .RegEarnings = Decimal(80), .Date_ = end, .REGHOURS = Decimal(4), .OVTHOURS = Decimal(1)});
    load(1);
    ui.expectMessage("Confirm Recalculation of Overtime Rate",
                     "This process will reset the pay rate for all overtime hours|to be equal to the weighted "
                     "average of all the regular pay|line items. Do you wish to continue?",
                     1);
    // Regular: 160 + 160 on the grid, 40 on the row added (4 h at 10), 80 on the salary line: 440 for 24 h,
    // so overtime is 18.33 x 1.5 = 27.50.
    ui.on("UpdatePRTimHd")
        .choose("?CURRENTTAB", "&Weekly")
        .press("?ADD:2")
        .press("?OVERTIMERATE")
        .check([](Window& w) {
            const auto& rows = w.control("?LIST:2").rows;
            ASSERT_EQ(rows.size(), 2u);
            EXPECT_EQ(rows[0][1].text, format(20.0, "@n10.2b") + "\n" + format(27.5, "@n10.2b") + "\n" +
                                           format(40.0, "@n10.2b"));
            EXPECT_EQ(rows[1][1].text.substr(rows[1][1].text.find('\n') + 1, 10), format(0.0, "@n10.2b"));
        })
        .press("?OK");
    EXPECT_EQ(run(ChangeRecord), RequestCompleted);
    std::map<std::string, PRTIMDET> byDay;
    for (auto& l : lines())
        byDay[std::to_string(l.RecordType) + " " + l.GLAccount.str() + " " + std::to_string(end - l.Date_)] = l;
    ASSERT_EQ(byDay.size(), 4u);
    EXPECT_EQ(byDay["1 6000 5"].REGHOURS, Decimal(4));           // the grid's own edit was kept
    EXPECT_DOUBLE_EQ(byDay["1 6000 5"].OVTRATE, 0.0);
    EXPECT_DOUBLE_EQ(byDay["1 5000 6"].OVTRATE, 27.5);
    EXPECT_EQ(byDay["1 5000 5"].OvtEarnings, Decimal(55));
    EXPECT_EQ(byDay["6  0"].OvtEarnings, Decimal("27.5"));
    EXPECT_EQ(byDay["6  0"].AMOUNT, Decimal("107.5"));
}

} // namespace

} // namespace tespr
