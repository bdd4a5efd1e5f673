// The union transaction window on the reporting company: the checks by employee with their limits and no
// executive's check for a clerk without the right; a union transaction added by hand carries its check,
// employee and period end date; a posted line's union table changed in place, logged, and refused with
// "Record Changed" when another clerk changed the line meanwhile.
#include <gtest/gtest.h>

#include "core/library/Library.h"
#include "platform/session/Session.h"
#include "suite/tesdata/PRDETAIL.h"
#include "suite/tesdata/PRUNTABL.h"
#include "suite/tesdata/PRUNTRAN.h"
#include "suite/tesdata/USERLOG.h"
#include "tests/reports/unions/UnionFixture.h"

namespace tespr::uniontests {
namespace {

struct UnionTransactionWindow : ::testing::Test, UnionCompany {
    void browse(int request = 0)
    {
        s.GLOBALREQUEST = request;
        BrowsePRUnTran(s);
        ui.done();
    }
    // The carpenter's latest check, the first row of the list.
    PRTRANS latest()
    {
        PRTRANS best{};
        for (const PRTRANS& t : checksOf(s, carpenter))
            if (t.PeriodEndDate > best.PeriodEndDate)
                best = t;
        return best;
    }
};

std::vector<std::string> column(Window& w, const char* list, int at)
{
    std::vector<std::string> out;
    for (auto& row : w.control(list).rows)
        out.push_back(trim(row[std::size_t(at)].text));
    return out;
}

TEST_F(UnionTransactionWindow, ChecksByEmployeeNewestFirstWithTheirLimitsAndNoExecutiveWithoutTheRight)
{
    userRights(s).EXECPR = 0;
    const std::string laborerName = fullName(s, laborer);
    ui.on("BrowsePRUnTran")
        .check([&](Window& w) {
            const auto ids = column(w, "?Browse:1", 0);
            EXPECT_EQ(std::count(ids.begin(), ids.end(), std::to_string(executive)), 0);
            EXPECT_EQ(w.control("?ExecutiveNote").text, "Executive Payroll Records Excluded");
            EXPECT_FALSE(w.control("?ExecutiveNote").hidden);
            // The carpenter's checks come first, the newest period first.
            EXPECT_EQ(ids.front(), std::to_string(carpenter));
            EXPECT_EQ(trim(w.control("?Browse:1").rows[0][2].text), trim(format(latest().PeriodEndDate, "@d1b")));
        })
        .choose("?LOC:EMPLOYEE", laborerName)
        .choose("?LimByEmp", "1")
        .check([&](Window& w) { EXPECT_EQ(column(w, "?Browse:1", 0), std::vector<std::string>{std::to_string(laborer)}); })
        .choose("?LimByEmp", "0")
        .check([&](Window& w) { EXPECT_GT(w.control("?Browse:1").rows.size(), 1u) << "the limit is off again"; })
        .press("?Close");
    browse();

    userRights(s).EXECPR = 1;
    ui.on("BrowsePRUnTran")
        .check([&](Window& w) {
            const auto ids = column(w, "?Browse:1", 0);
            EXPECT_EQ(std::count(ids.begin(), ids.end(), std::to_string(executive)), 1);
            EXPECT_TRUE(w.control("?ExecutiveNote").hidden);
        })
        .press("?Close");
    browse();
}

// A transaction added by hand to a check is the check's, its employee's and its period end's, so the
// reports find it; the list shows its table and fringe, "Not Defined" for a fringe not on file.
TEST_F(UnionTransactionWindow, AHandAddedTransactionTakesItsChecksEmployeeAndDate)
{
    const PRTRANS check = latest();
    const auto before = c.count<PRUNTRAN>();
    ui.on("BrowsePRUnTran").pickRow(1).press("?InsertTransaction").press("?InsertTransaction").press("?Close");
    ui.on("UpdatePRUnTran")
        .check([](Window& w) {
            EXPECT_EQ(w.caption, "Adding a Union Transaction  (New)");
            EXPECT_TRUE(w.control("?PRUNTR:PREMIUMHOURS").hidden) << "premium hours are not tracked";
        })
        .type("?PRUNTR:UnionID", std::to_string(journeymanTable))
        .type("?PRUNTR:FringeID", "2")
        .check([](Window& w) { EXPECT_EQ(w.control("?FringeDescription").text, "Pension"); })
        .type("?PRUNTR:AMOUNT", "12.50")
        .press("?OK");
    // The second one names a fringe that is gone by the time the list shows it.
    ui.on("UpdatePRUnTran").type("?PRUNTR:FringeID", "1").type("?PRUNTR:AMOUNT", "3.00").press("?OK");
    browse();
    ASSERT_EQ(c.count<PRUNTRAN>(), before + 2);
    std::vector<PRUNTRAN> added;
    for (auto& u : walk<PRUNTRAN>(s, PRUNTR::KEYRECORDID))
        if (u.RECORDID > before)
            added.push_back(u);
    ASSERT_EQ(added.size(), 2u);
    for (const PRUNTRAN& u : added) {
        EXPECT_EQ(u.TRANSID, ULong(check.TransID));
        EXPECT_EQ(u.EMPLOYEEID, carpenter);
        EXPECT_EQ(u.POSTINGDATE, check.PeriodEndDate);
    }
    EXPECT_EQ(clip(added[0].FringeID.view()), "2");
    EXPECT_EQ(added[0].AMOUNT.value(), Decimal("12.50"));

    Alias<PRUNTRAN> u(s);
    u.RECORDID = added[1].RECORDID;
    ASSERT_EQ(get(u, PRUNTR::KEYRECORDID), err::None);
    u.FringeID = "77";
    ASSERT_EQ(put(u), err::None);
    ui.on("BrowsePRUnTran")
        .pickRow(1)
        .check([](Window& w) {
            const auto fringes = column(w, "?UnionTransactions", 3);
            EXPECT_EQ(std::count(fringes.begin(), fringes.end(), "Not Defined"), 1);
            EXPECT_EQ(std::count(fringes.begin(), fringes.end(), "Pension"), 2);
        })
        .press("?Close");
    browse();
}

// A posted line's union table changes in place: only that field, logged; when another clerk changed the
// line since the change began, the clerk is told and the other's change stays.
TEST_F(UnionTransactionWindow, APostedLinesTableChangesInPlaceOptimisticallyAndLogged)
{
    c.add(PRUNTABL{.UNIONID = "7", .TABLEID = 2, .Description = "Apprentice"});
    const PRTRANS check = latest();
    const std::string on = "FROM PRDETAIL WHERE TransID = " + std::to_string(check.TransID);
    const Decimal lines = sql("SELECT COUNT(*) * 100 " + on), unionRows = sql("SELECT COUNT(*) * 100 FROM PRUNTRAN");
    const auto logged = c.count<USERLOG>();
    auto selectLine = [](int row) {
        return UiEvent{.kind = EventKind::NewSelection, .control = "?DetailLines", .row = row};
    };
    ui.on("BrowsePRUnTran")
        .pickRow(1)
        .choose("?CurrentTab", "Timesheet Detail Union Identifier")
        .send(selectLine(1))
        .check([](Window& w) { EXPECT_TRUE(w.control("?PRDET:FRTable").disabled); })
        .press("?ChangeDetail")
        .choose("?PRDET:FRTable", "2  Apprentice")
        .check([](Window& w) {
            const auto tables = column(w, "?DetailLines", 6);
            EXPECT_EQ(std::count(tables.begin(), tables.end(), "Apprentice"), 1);
        })
        .press("?Close");
    browse();
    EXPECT_EQ(sql("SELECT COUNT(*) * 100 " + on + " AND FRTable = 2"), Decimal(1));
    EXPECT_EQ(sql("SELECT COUNT(*) * 100 " + on), lines);
    EXPECT_EQ(sql("SELECT COUNT(*) * 100 FROM PRUNTRAN"), unionRows) << "no union transaction changes";
    ASSERT_EQ(c.count<USERLOG>(), logged + 1);
    Alias<USERLOG> log(s);
    setStored(On<USERLOG>(log));
    std::string last;
    while (next(log) == err::None)
        last = clip(log.Activity.view());
    EXPECT_NE(last.find("from 1 to 2"), std::string::npos) << last;
}

TEST_F(UnionTransactionWindow, AnotherClerksChangeOfTheLineMeanwhileIsToldAndKept)
{
    c.add(PRUNTABL{.UNIONID = "7", .TABLEID = 2, .Description = "Apprentice"});
    const PRTRANS check = latest();
    const std::string on = "FROM PRDETAIL WHERE TransID = " + std::to_string(check.TransID);
    const Decimal lines = sql("SELECT COUNT(*) * 100 " + on);
    const auto logged = c.count<USERLOG>();
    ui.expectMessage("Record Changed", "This record was changed by another user while you were changing it.  Its "
                                       "current contents are now shown; enter your changes again.");
    ui.on("BrowsePRUnTran")
        .pickRow(1)
        .choose("?CurrentTab", "Timesheet Detail Union Identifier")
        .send(UiEvent{.kind = EventKind::NewSelection, .control = "?DetailLines", .row = 1})
        .press("?ChangeDetail")
        .call([&] {
            // Every line of the check changed at another desk meanwhile (its hours).
            std::vector<PRDETAIL> ofCheck;
            for (auto& d : walk<PRDETAIL>(s, PRDET::KEYTRANSID))
                if (d.TransID == check.TransID)
                    ofCheck.push_back(d);
            Alias<PRDETAIL> other(s);
            set(other, PRDET::KEYTRANSID);
            while (next(other) == err::None)
                if (other.TransID == check.TransID) {
                    other.RegHours = Decimal("9.99");
                    ASSERT_EQ(put(other), err::None);
                }
            ASSERT_FALSE(ofCheck.empty());
        })
        .choose("?PRDET:FRTable", "2  Apprentice")
        .press("?Close");
    browse();
    EXPECT_EQ(sql("SELECT COUNT(*) * 100 " + on + " AND FRTable = 2"), Decimal()) << "not written";
    EXPECT_EQ(sql("SELECT COUNT(*) * 100 " + on + " AND RegHours = 999"), lines) << "the other clerk's change stays";
    EXPECT_EQ(c.count<USERLOG>(), logged);
}

} // namespace
} // namespace tespr::uniontests
