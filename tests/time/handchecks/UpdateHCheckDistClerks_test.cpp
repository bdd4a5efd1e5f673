// Several clerks on one handwritten check: two adding distribution lines at once each get their own line
// and their own commissions, and a clerk killed with a new line open leaves no line behind.
#include <functional>
#include <vector>

#include <gtest/gtest.h>

#include "tests/support/ChildProcess.h"

#include "core/library/Library.h"
#include "platform/session/testing/TestCompany.h"
#include "platform/window/ScriptUi.h"
#include "suite/tesdata/ARINVC.h"
#include "suite/tesdata/GLMASTER.h"
#include "suite/tesdata/PRBATCH.h"
#include "suite/tesdata/PREMP.h"
#include "suite/tesdata/PRTIMDET.h"
#include "suite/tesdata/PRTIMHD.h"
#include "suite/tesdata/SYSTEMS.h"
#include "suite/tesdata/USERFILE.h"
#include "time/handchecks/HandChecks.h"
#include "time/lines/TimesheetLines.h"
#include "time/otherpay/OtherPayLines.h"

namespace tespr {

namespace {

// Lets several sessions work on one company folder and checks what each leaves in the shared data.
// The fixture seeds the company and reads it back through its own session, while each clerk has a
// separate session and script. Concurrency comes from nesting, not threads: one clerk's whole
// `add` runs as a callback inside the other's open form, so the order of steps is fixed. Only the
// killed clerk is run through the child process helper.
const char* const clerkForm = "UpdateHCheckDist";

// One clerk's session on the company, adding a line to check 5; its commission picker tags `wanted`.
struct Clerk {
    explicit Clerk(const std::filesystem::path& folder) : company(folder, false)
    {
        s.setUi(ui);
        s.USERID = "JQ";
        // Stands in for the commission picker. It tags against the DetailID in the line buffer, so
        // the new line must have its number before it is saved. The lambda holds `this`, so a
        // Clerk must stay where it was built.
        overrideProcedure(s, "RetrieveCommission", [this](Session& x, const std::vector<ExportValue>&) {
            for (ULong id : wanted)
                tags.push_back(tagCommission(x, id, 5, x.buffer<PRTIMDET>().DetailID));
            x.GLOBALRESPONSE = RequestCompleted;
            return ExportValue{};
        });
    }
    // Types an account line; with commissions it is a commission line paying what the picker tags.
    int add(const char* amount, std::function<void()> whileOpen = {})
    {
        // The script is queued first and plays only when UpdateHCheckDist runs below. With
        // commissions wanted, `amount` is ignored, which is why those tests pass an empty text.
        auto& v = ui.on(clerkForm).type("?PRTD:GLAccount", "5000");
        if (wanted.empty())
            v.type("?PRTD:AMOUNT", amount);
        else
            v.type("?PRTD:COMMISSION", "1").press("?RETRIEVE");
        // Runs after the entries and before OK, so whatever the callback does happens while this
        // clerk's line is open and unsaved.
        if (whileOpen)
            v.call(whileOpen);
        v.press("?OK");
        // The form is handed only the session, so batch 1 and check 5 are read into its buffers
        // before the call.
        s.buffer<PRBATCH>().BatchID = 1;
        get(s, PRB::KEYBATCHID);
        s.buffer<PRTIMHD>().TimesheetID = 5;
        get(s, PRTH::KEYTIMESHEETID);
        s.GLOBALREQUEST = InsertRecord;
        UpdateHCheckDist(s);
        ui.done();
        return s.GLOBALRESPONSE;
    }
    TestCompany company;
    Session& s = company.session();
    ScriptUi ui;
    // Read both when the script is built and when the picker runs, so set it before `add`; empty
    // means a plain amount line.
    std::vector<ULong> wanted;
    // One outcome per wanted commission, in that order; a further `add` appends to them.
    std::vector<CommissionTag> tags;
};

struct DistributionLineClerks : ::testing::Test {
    DistributionLineClerks()
    {
        c.add(SYSTEMS{.COMPANYNAME = "Demo"});
        c.add(USERFILE{.USERID = "JQ", .EnterCommissions = 1, .ViewPayAmounts = 1});
        // The clerks type an account without choosing a detail type, so the batch supplies it as
        // the default.
        c.add(PRBATCH{.BatchID = 1, .Description = "Checks", .DEFAULTDETAILTYPE = "G/L Account"});
        PREMP e{.EmployeeID = 7, .LastName = "Lee", .FullName = "Ann Lee", .Status = 1, .PayType = "Salary"};
        c.add(e);
        // The number is fixed because Clerk loads and tags check 5 by that literal.
        c.add(PRTIMHD{.EmployeeID = 7, .BatchID = "1", .ENDDATE = Date::fromYmd(2025, 1, 17), .TimesheetID = 5,
                      .TYPE = "H"});
        c.add(GLMASTER{.Account = "5000", .Description = "Shop Labor"});
        c.add(ARINVC{.CommissionID = 1, .EMPLOYEEID = 7, .COMMISSIONAMOUNT = Decimal("500.00")});
        c.add(ARINVC{.CommissionID = 2, .EMPLOYEEID = 7, .COMMISSIONAMOUNT = Decimal("80.00")});
    }
    std::vector<PRTIMDET> lines()
    {
        std::vector<PRTIMDET> out;
        for (auto& l : walk<PRTIMDET>(c.session(), PRTD::KEYDETAILID))
            out.push_back(l);
        return out;
    }
    ARINVC commission(ULong id)
    {
        Alias<ARINVC> r(c.session());
        r.CommissionID = id;
        // A failed read fails the test but does not stop it; the record is still returned.
        EXPECT_EQ(get(r, ARIC::KEYCOMMISSIONID), err::None);
        return r;
    }

    TestCompany c;
};

TEST_F(DistributionLineClerks, TwoClerksAddingLinesAtOnceEachSaveTheirOwn)
{
    Clerk first(c.folder()), second(c.folder());
    // The second clerk opens, fills and saves his line before the first presses OK.
    const int firstAnswer = first.add("100", [&] { EXPECT_EQ(second.add("200"), RequestCompleted); });
    EXPECT_EQ(firstAnswer, RequestCompleted);
    EXPECT_TRUE(first.ui.messages.empty());
    EXPECT_TRUE(second.ui.messages.empty());
    const auto saved = lines();
    ASSERT_EQ(saved.size(), 2u);
    EXPECT_NE(saved[0].DetailID, saved[1].DetailID);
    // The sum does not depend on which line comes first: 100 + 200 = 300, whereas one entry saved
    // twice would give 200 or 400.
    Decimal total;
    for (const auto& l : saved) {
        EXPECT_EQ(l.TIMESHEETID, 5);
        EXPECT_EQ(l.GLAccount, "5000");
        total += Decimal(l.AMOUNT);
    }
    EXPECT_EQ(total, Decimal("300.00"));
}

TEST_F(DistributionLineClerks, TwoClerksRetrievingOneCommissionOnlyOneLinePaysIt)
{
    Clerk first(c.folder()), second(c.folder());
    first.wanted = {1};
    second.wanted = {1, 2};   // the first clerk's open line holds commission 1 already
    ULong secondLine = 0;
    const int firstAnswer = first.add("", [&] {
        EXPECT_EQ(second.add(""), RequestCompleted);
        // Taken right after the second clerk's save, while his buffer still holds that line; it
        // later tells the two lines apart without relying on their order.
        secondLine = second.s.buffer<PRTIMDET>().DetailID;
    });
    EXPECT_EQ(firstAnswer, RequestCompleted);
    EXPECT_EQ(first.tags, std::vector<CommissionTag>{CommissionTag::Done});
    EXPECT_EQ(second.tags, (std::vector<CommissionTag>{CommissionTag::TakenElsewhere, CommissionTag::Done}));
    const auto saved = lines();
    ASSERT_EQ(saved.size(), 2u);
    const PRTIMDET& mine = saved[0].DetailID == secondLine ? saved[1] : saved[0];
    const PRTIMDET& theirs = saved[0].DetailID == secondLine ? saved[0] : saved[1];
    EXPECT_EQ(theirs.DetailID, secondLine);
    EXPECT_EQ(Decimal(mine.AMOUNT), Decimal("500.00"));
    // Commission 2 alone. Had the refused commission 1 been counted as well, this would be 580.00.
    EXPECT_EQ(Decimal(theirs.AMOUNT), Decimal("80.00"));
    EXPECT_EQ(commission(1).TIMDETID, mine.DetailID);
    EXPECT_EQ(commission(2).TIMDETID, theirs.DetailID);
}

TEST_F(DistributionLineClerks, AClerkKilledWithANewLineOpenLeavesNoLine)
{
    ASSERT_TRUE(testing::killedWhenReady([&](const std::function<void()>& ready) {
        Clerk doomed(c.folder());
        doomed.add("100", [&] {
            // Counting through the clerk's own company ensures the kill is asked for only once
            // there is a line that could be left behind.
            if (doomed.company.count<PRTIMDET>() == 1)   // the new line is reserved while its form is open
                ready();
        });
    }));
    {
        // A new session looks at the folder after the kill, and the block closes it before the
        // next clerk opens his.
        TestCompany after(c.folder(), false);
        EXPECT_EQ(after.count<PRTIMDET>(), 0);
    }
    // The same check must still take a line, with no message caused by the one that was cut short.
    Clerk next(c.folder());
    EXPECT_EQ(next.add("200"), RequestCompleted);
    EXPECT_TRUE(next.ui.messages.empty());
    const auto saved = lines();
    ASSERT_EQ(saved.size(), 1u);
    EXPECT_EQ(Decimal(saved[0].AMOUNT), Decimal("200.00"));
}

} // namespace

} // namespace tespr
