// The services around a posting: leave to post from the other clerks, the check of the posted pay before a
// check run, and the backup offered before posting.
#include <gtest/gtest.h>

#include "platform/window/ScriptUi.h"
#include "suite/posting/Posting.h"
#include "suite/tesdata/NETUSER.h"
#include "suite/tesdata/PRTRANS.h"
#include "suite/tesdata/PayrollGlobals.h"
#include "suite/tesdata/USERFILE.h"
#include "tests/suite/posting/PayFixture.h"

namespace tespr {
namespace {

// Drives three steps around posting through scripted windows and messages, then reads the result
// from the posting globals. Each test gets a fresh company and session with ANN of TESS signed on.
// A test queues the window actions or message answers it expects before calling the service,
// because the service meets them while it runs.
struct PostingServices : ::testing::Test {
    PostingServices()
    {
        s.setUi(ui);
        s.USERID = "ANN";
        s.COMPANYID = "TESS";
    }
    void addClerk(const char* id, const char* company, int alerted, int replied)
    {
        NETUSER n{};
        n.UserID = id;
        n.CompanyID = company;
        n.AlertFlag = static_cast<Byte>(alerted);
        n.ReplyFlag = static_cast<Byte>(replied);
        c.add(n);
    }
    TestCompany c;
    // Must stay declared after `c`: members are initialised in declaration order, and this
    // reference is taken from the company.
    Session& s = c.session();
    ScriptUi ui;
};

TEST_F(PostingServices, LeaveToPostWaitsForEveryAlertedClerkOfTheCompany)
{
    USERFILE bob{};
    bob.USERID = "BOB";
    bob.FirstName = "Bob";
    bob.LastName = "Lee";
    c.add(bob);
    addClerk("ANN", "TESS", 1, 0);   // the poster's own row
    addClerk("BOB", "TESS", 1, 0);
    addClerk("CAL", "OTHER", 1, 0);  // another company's clerk
    addClerk("DEE", "TESS", 0, 0);   // not alerted

    ui.on("GETPOSTINGCLEARANCE")
        .check([](Window& w) {
            auto& list = w.control("?List");
            // Of the four rows only BOB's qualifies. The assertion leaves just this lambda on
            // failure, which keeps rows[0] from being read in an empty list.
            ASSERT_EQ(list.rows.size(), 1u);
            EXPECT_EQ(list.rows[0].at(1).text, "Bob Lee");
            EXPECT_EQ(list.rows[0].at(2).text, "Waiting");
            EXPECT_TRUE(w.control("?Proceed").disabled);
        })
        .call([&] {
            // Plays Bob's answer while the window is open. Both key fields are set before the get,
            // and the row is read before the put so that only the reply changes.
            Alias<NETUSER> n(s);
            n.UserID = "BOB";
            n.CompanyID = "TESS";
            get(n, NET::KEYUSERCOMPANY);
            n.ReplyFlag = 1;
            put(n);
        })
        .press("?Refresh")
        .check([](Window& w) {
            EXPECT_EQ(w.control("?List").rows.at(0).at(2).text, "Agreed");
            EXPECT_FALSE(w.control("?Proceed").disabled);
        })
        .press("?Proceed");
    GETPOSTINGCLEARANCE(s);
    EXPECT_EQ(postingGlobals(s).PERMISSIONGRANTED, 1);

    ui.on("GETPOSTINGCLEARANCE").press("?Cancel");
    GETPOSTINGCLEARANCE(s);
    // The first run left this at 1, so 0 shows that cancelling withdraws leave already granted.
    EXPECT_EQ(postingGlobals(s).PERMISSIONGRANTED, 0);
    ui.done();
}

TEST_F(PostingServices, TheDataCheckStopsACheckRunOverPayThatDoesNotAddUp)
{
    testing::seedWeek(c, 2, 2);
    postingGlobals(s).TAGQUE = {1};
    payrollGlobals(s).POSTTYPE = 1;
    POSTINGCONTROL(s);
    // 99 is what a completed posting leaves here; the check below needs its unpaid transactions.
    ASSERT_EQ(payrollGlobals(s).POSTTYPE, 99);

    DATAINTEGRITYPROGRESS(s);
    EXPECT_EQ(postingGlobals(s).CLOSEALL, 0);

    Alias<PRTRANS> t(s);
    t.TransID = 2;
    ASSERT_EQ(get(t, PRTR::KEYTRANSID), err::None);
    // Kept before the change, since the message quotes both values: a net of 500 raised to 501 is
    // reported as 501 against 500.
    const Decimal net = t.NetPay;
    t.NetPay = net + Decimal(1);
    put(t);
    ui.expectMessage("Payroll Data Check",
                     "The posted payroll waiting for checks has 1 fault(s), so the checks cannot be printed now:"
                     "|Transaction 2: its net pay " + (net + Decimal(1)).toString() +
                         " does not follow from its figures (" + net.toString() + ").");
    DATAINTEGRITYPROGRESS(s);
    // The same call left 0 while the pay added up; 9 marks the stopped run.
    EXPECT_EQ(postingGlobals(s).CLOSEALL, 9);
    ui.done();
}

TEST_F(PostingServices, TheBackupIsOfferedAndMadeOnlyWhenWanted)
{
    testing::seedWeek(c, 1, 1);
    ui.expectMessage("Backup Before Posting", "Would you like to back up the payroll and ledger files before posting?",
                     2);
    // Answer 2 declines, so no second message is scripted; answer 1 below is followed by the
    // confirmation.
    PREPOSTBACKUP(s);
    ui.expectMessage("Backup Before Posting", "Would you like to back up the payroll and ledger files before posting?",
                     1);
    ui.expectMessage("Backup Before Posting", "The payroll and ledger files were backed up.");
    PREPOSTBACKUP(s);
    ui.done();
}

} // namespace
} // namespace tespr
