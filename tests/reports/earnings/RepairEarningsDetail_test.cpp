// The earnings detail repair on a copy of the reporting company, started as the clerk starts it (Shift+F6 in
// the earnings definitions' list): each zero taxable other-pay line shown in turn, an amount entered going
// into the line and its check's gross pay together, checked with SQL; a line whose check is gone, or is a
// voided check or its reversal, skipped; Cancel ending the walk; a clerk who is no payroll administrator
// refused.
//
// The posting never leaves a taxable other-pay line without its amount, so the lines the repair is for are
// typed here onto the real posted checks (and one onto a check that does not exist).
#include <gtest/gtest.h>

#include "core/library/Library.h"
#include "reports/earnings/EarningsDefinitions.h"
#include "suite/tesdata/PRDETAIL.h"
#include "suite/tesdata/USERLOG.h"
#include "tests/reports/earnings/SqlSums.h"
#include "tests/support/PostedClerk.h"
#include "tests/support/ReportingCompany.h"

namespace tespr {
namespace {

using namespace testing::posted;

struct Repair : ::testing::Test, PostedClerk {
    Repair() : PostedClerk(testing::reporting::copyOfReportingCompany()) { administrator(true); }

    void administrator(bool on)
    {
        Alias<USERFILE> u(s);
        u.USERID = clerkUser;
        ASSERT_EQ(get(u, USR::KEYUSERID), err::None);
        u.PayrollAdministrator = on ? 1 : 0;
        ASSERT_EQ(put(u), err::None);
    }
    // A taxable other-pay line of the check with this transaction id, with the amount it was posted with.
    void line(long transId, const char* amount = "0", Byte recordType = 3)
    {
        company.add(PRDETAIL{.TransID = static_cast<Long>(transId), .RecordType = recordType,
                             .DetailType = "G/L Account", .Amount = Decimal(amount)});
    }
    Decimal gross(long transId)
    {
        return sqlAmount(company.folder(), "SELECT GrossPay FROM PRTRANS WHERE TransID = " + std::to_string(transId));
    }
    std::vector<std::string> amounts()
    {
        std::vector<std::string> out;
        for (auto& r : sqlRows(company.folder(), "SELECT TransID, Amount FROM PRDETAIL WHERE RecordType = 3 ORDER BY _rid"))
            out.push_back(r[0] + ":" + r[1]);
        return out;
    }
    // The transaction ids of the posted checks, in order: those of no void, or the voided one and its reversal.
    std::vector<long> checks(bool voided = false)
    {
        std::vector<long> out;
        for (auto& r : sqlRows(company.folder(), std::string("SELECT TransID FROM PRTRANS WHERE Voided ") +
                                                     (voided ? "<> 0" : "= 0") + " ORDER BY TransID"))
            out.push_back(std::stol(r[0]));
        return out;
    }
    // Shift+F6 in the list, then the list closed.
    void walk()
    {
        ui.on("BrowseEarningsDetailLimits").key(Key::F6, {.shift = true}).press("?Close");
        s.GLOBALREQUEST = 0;
        BrowseEarningsDetailLimits(s);
        ui.done();
    }
    int shown() const
    {
        return int(std::count_if(ui.windows.begin(), ui.windows.end(),
                                 [](const WindowShown& w) { return w.procedure == "FixPRDetail"; }));
    }
};

TEST_F(Repair, EachZeroLineIsShownAndAnAmountEnteredGoesIntoItsCheck)
{
    const auto ids = checks();
    ASSERT_GE(ids.size(), 3u);
    const long first = ids[0], second = ids[1], third = ids[2];
    line(first);
    line(second);
    line(999999);              // its check is gone: never shown, its amount never lands on another check
    line(third);
    for (long pair : checks(true))
        line(pair);            // a void and its reversal must go on adding to nothing: not shown
    line(third, "40.00");      // repaired before: not shown
    line(first, "0", 4);       // non-taxable other pay, hours and the rest are never offered
    const Decimal total = sqlAmount(company.folder(), "SELECT SUM(GrossPay) FROM PRTRANS");
    const Decimal firstGross = gross(first), secondGross = gross(second), thirdGross = gross(third);
    const std::size_t logged = sqlRows(company.folder(), "SELECT RecordID FROM USERLOG").size();

    ui.on("FixPRDetail")
        .check([&](Window& w) {
            EXPECT_EQ(w.caption, "Earnings Detail Repair Utility");
            EXPECT_EQ(w.control("?PRTR:CheckNo").display(),
                      sqlRows(company.folder(), "SELECT CheckNo FROM PRTRANS WHERE TransID = " + std::to_string(first))[0][0]);
        })
        .type("?PRDET:Amount", "125.50")
        .press("?Next");
    ui.on("FixPRDetail").press("?Next");   // left at zero: nothing written
    ui.on("FixPRDetail").type("?PRDET:Amount", "10").press("?Next");
    walk();

    EXPECT_EQ(shown(), 3);
    const auto pair = checks(true);
    ASSERT_EQ(pair.size(), 2u);
    EXPECT_EQ(amounts(), (std::vector<std::string>{std::to_string(first) + ":12550", std::to_string(second) + ":0",
                                                   "999999:0", std::to_string(third) + ":1000",
                                                   std::to_string(pair[0]) + ":0", std::to_string(pair[1]) + ":0",
                                                   std::to_string(third) + ":4000"}));
    EXPECT_EQ(gross(first), firstGross + Decimal("125.50"));
    EXPECT_EQ(gross(third), thirdGross + Decimal("10"));
    EXPECT_EQ(sqlAmount(company.folder(), "SELECT SUM(GrossPay) FROM PRTRANS"), total + Decimal("135.50"));
    // Each repair is on the clerk's log, whatever the company's logging setting.
    const auto log = sqlRows(company.folder(), "SELECT UserID, Area, Activity FROM USERLOG ORDER BY RecordID");
    ASSERT_EQ(log.size(), logged + 2);
    EXPECT_EQ(log[logged][0], clerkUser);
    EXPECT_EQ(log[logged][1], "Earnings Detail Repair Utility");
    EXPECT_NE(log[logged][2].find("125.50"), std::string::npos) << log[logged][2];

    // The line left at zero is offered again by the next run; Cancel there writes nothing.
    ui.on("FixPRDetail").type("?PRDET:Amount", "5").press("?Cancel");
    walk();
    EXPECT_EQ(shown(), 4);
    EXPECT_EQ(gross(second), secondGross);
    EXPECT_EQ(amounts()[1], std::to_string(second) + ":0");
}

TEST_F(Repair, CancelEndsTheWalkAndKeepsWhatWasRepaired)
{
    const auto ids = checks();
    for (long id : ids)
        line(id);
    const Decimal total = sqlAmount(company.folder(), "SELECT SUM(GrossPay) FROM PRTRANS");
    ui.on("FixPRDetail").type("?PRDET:Amount", "1").press("?Next");
    ui.on("FixPRDetail").type("?PRDET:Amount", "2").press("?Next");
    ui.on("FixPRDetail").type("?PRDET:Amount", "3").press("?Cancel");
    walk();
    EXPECT_EQ(shown(), 3);
    EXPECT_EQ(sqlAmount(company.folder(), "SELECT SUM(Amount) FROM PRDETAIL WHERE RecordType = 3"), Decimal(3));
    EXPECT_EQ(sqlAmount(company.folder(), "SELECT SUM(GrossPay) FROM PRTRANS"), total + Decimal(3));
}

TEST_F(Repair, TheCheckAndItsLineAreWrittenTogether)
{
    const long first = checks()[0];
    line(first);
    const Decimal before = gross(first);
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open((company.folder() / "company.db").c_str(), &db), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(db, "CREATE TRIGGER refuse BEFORE UPDATE ON \"PRDETAIL\" BEGIN SELECT RAISE(ABORT, 'refused'); END",
                           nullptr, nullptr, nullptr),
              SQLITE_OK);
    sqlite3_close(db);
    ui.on("FixPRDetail").type("?PRDET:Amount", "50").press("?Next");
    ui.expectMessage("", "File System Error Repairing PRDetail");
    walk();
    EXPECT_EQ(gross(first), before);
    EXPECT_EQ(amounts(), std::vector<std::string>{std::to_string(first) + ":0"});
}

TEST_F(Repair, OnlyAPayrollAdministratorMayRepair)
{
    line(checks()[0]);
    administrator(false);
    const auto logged = company.count<USERLOG>();
    ui.expectMessage("Earnings Detail Repair Utility", "Only a payroll administrator may repair posted pay.");
    walk();
    EXPECT_EQ(shown(), 0);
    EXPECT_EQ(amounts(), std::vector<std::string>{std::to_string(checks()[0]) + ":0"});
    EXPECT_EQ(company.count<USERLOG>(), logged);
}

} // namespace
} // namespace tespr
