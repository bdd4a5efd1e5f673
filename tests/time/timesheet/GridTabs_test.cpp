// The Weekly tab of the timesheet form: the grid shown with its day headers, Add, Change by double click,
// Delete from the popup, the totals and the hours panel skipping the lines the grid holds, and the lines
// written back when the tab is left; an empty grid greys Change and Delete.
#include "tests/time/timesheet/GridFixture.h"

#include "time/timesheet/TimesheetForm.h"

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

} // namespace

} // namespace tespr
