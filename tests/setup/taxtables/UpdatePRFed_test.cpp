// The federal tax setup over a test company: opening repairs, railroad mode, the table list's limit, the
// account lookups and the change log written by OK.
#include <gtest/gtest.h>

#include "platform/runtime/Strings.h"
#include "platform/session/Session.h"
#include "platform/window/Browse.h"
#include "platform/window/ScriptUi.h"
#include "setup/taxtables/FederalTaxes.h"
#include "suite/tesdata/PayrollGlobals.h"
#include "suite/tesmisc/Tesmisc.h"
#include "platform/window/FileSource.h"
#include "suite/tesdata/GLMASTER.h"
#include "suite/tesdata/PRTAXTBL.h"
#include "suite/tesdata/SYSTEMS.h"
#include "suite/tesdata/USERLOG.h"
#include "platform/session/testing/TestCompany.h"

namespace tespr {

namespace {

using Rows = std::vector<std::string>;

// Each test puts rows into a test company, queues the answers the tax window will get, and then
// calls UpdatePRFed through run. The window works through its script inside that call, so scripts,
// expected messages and picker answers must all be queued beforehand. Afterwards the tests read
// the company row and the change log back through file aliases and compare them with what was
// typed. The company, its session and the scripted user interface are shared by the helpers.
struct FederalSetup : ::testing::Test {
    FederalSetup()
    {
        s.setUi(ui);
        s.USERID = "JQ";
        c.add(GLMASTER{.Account = "2100", .Description = "Federal Withholding"});
        c.add(GLMASTER{.Account = "2110", .Description = "FICA Payable"});
    }
    void company(SYSTEMS r) { c.add(r); }
    // Reads the first SYSTEMS row through an alias of its own, so what it returns is what was
    // saved and not what the session buffer holds. The row is returned by value and outlives the
    // alias.
    SYSTEMS stored()
    {
        Alias<SYSTEMS> a(s);
        setStored(On<SYSTEMS>(a));
        EXPECT_EQ(next(a), err::None);
        return static_cast<SYSTEMS&>(a);
    }
    // Returns the activity texts in record id order, which the expected lists below rely on, and
    // checks the area of each row on the way.
    Rows logRows()
    {
        Rows out;
        Alias<USERLOG> a(s);
        set(a, USL::KEYRECORDID);
        while (next(a) == err::None) {
            EXPECT_EQ(a.Area, "Setup Payroll Federal Taxes");
            out.push_back(clip(a.Activity.view()));
        }
        return out;
    }
    // The request is set just before the call and the response is read after it. The default of 0
    // serves the tests that give no particular request.
    int run(int request = 0)
    {
        s.GLOBALREQUEST = request;
        UpdatePRFed(s);
        ui.done();
        return s.GLOBALRESPONSE;
    }

    // Members are initialised in the order they are declared, so the company must stay above the
    // session reference taken from it.
    TestCompany c;
    Session& s = c.session();
    ScriptUi ui;
};

TEST_F(FederalSetup, OpeningRepairsAShortWageLimitWithoutLoggingIt)
{
    payrollGlobals(s).LOGUSERACTIVITY = 2;
    // A limit of 6800 opens as 106800, which is 100000 more. The other two rows show what must
    // stay as it is: an empty limit of 0, and 50000.
    for (auto [storedLimit, opened] : {std::pair{"6800", "106800"}, {"0", "0"}, {"50000", "50000"}}) {
        // Every case gets its own company, so the row read back and the log count belong to that
        // case alone.
        TestCompany fresh;
        Session& t = fresh.session();
        t.setUi(ui);
        // The same setting produces log rows in the next test, so a count of zero here means the
        // repair was not logged, not that logging was off.
        payrollGlobals(t).LOGUSERACTIVITY = 2;
        fresh.add(SYSTEMS{.SSLIMIT = *Decimal::parse(storedLimit)});
        ui.on("UpdatePRFed").press("OK");
        UpdatePRFed(t);
        ui.done();
        Alias<SYSTEMS> a(t);
        setStored(On<SYSTEMS>(a));
        ASSERT_EQ(next(a), err::None);
        EXPECT_EQ(a.SSLIMIT.toString(), opened) << storedLimit;
        EXPECT_EQ(fresh.count<USERLOG>(), 0);
    }
}

TEST_F(FederalSetup, OkLogsEachChangedValueAtItsOwnPrecision)
{
    company(SYSTEMS{.FedTaxID = "11-111", .SSRATE = *Decimal::parse("6.2"), .SSRATE2 = *Decimal::parse("7.651"),
                    .SSLIMIT = 137700, .ROUNDFEDERALTAX = 0});
    payrollGlobals(s).LOGUSERACTIVITY = 2;
    ui.on("UpdatePRFed").press("OK");
    EXPECT_EQ(run(ChangeRecord), RequestCompleted);
    // Pressing OK with nothing typed must log nothing, although the stored rates differ in their
    // number of decimals (6.2 and 7.651).
    EXPECT_EQ(logRows(), Rows{});

    ui.on("UpdatePRFed")
        .type("?SYS:SSRATE", "6.25")
        .type("?SYS:SSLIMIT", "137700.40")             // cents of an amount are below its logged precision
        .type("?SYS:FedTaxID", "22-222")
        .type("?SYS:ROUNDFEDERALTAX", "1")
        .press("OK");
    EXPECT_EQ(run(), RequestCompleted);
    // Four fields were typed but three lines are expected, since 137700 and 137700.40 count as
    // equal. The tax ID comes first although it was typed third, so the order of the log does not
    // follow the order of typing. A check box is worded as turned on, without old and new values.
    EXPECT_EQ(logRows(), (Rows{"Changed Federal Tax ID from 11-111 to 22-222",
                               "Changed Social Security Accrual Rate (Employer) from 6.2 to 6.25",
                               "Turned on 'Round Federal Tax to the Nearest Dollar'"}));
    auto r = stored();
    EXPECT_EQ(r.SSRATE.toString(), "6.25");
    EXPECT_EQ(r.ROUNDFEDERALTAX, 1);

    // A cancelled edit must reach neither the row nor the log: the rate stays 6.25, not 9, and the
    // three earlier lines remain the whole log.
    ui.on("UpdatePRFed").type("?SYS:SSRATE", "9").press("Cancel");
    EXPECT_EQ(run(), RequestCancelled);
    EXPECT_EQ(stored().SSRATE.toString(), "6.25");
    EXPECT_EQ(logRows().size(), 3u);
}

TEST_F(FederalSetup, RailroadModeFollowsTheCheckBoxAndReachesTheGlobal)
{
    company(SYSTEMS{});
    auto texts = [](Window& w) {
        return Rows{w.control("?GroupSS").text, w.control("?SYS:SSDeduct:Prompt").text,
                    w.control("?GroupUnemployment").text, w.control("?SYS:FEDUNEMPLIMIT:Prompt").text};
    };
    // The box goes on, off and on again, so the script proves that the captions and the hidden
    // group are restored as well as switched.
    ui.on("UpdatePRFed")
        .check([&](Window& w) {
            EXPECT_TRUE(w.control("?GroupTier2").hidden);
            EXPECT_EQ(w.at.height, 254);
            EXPECT_EQ(texts(w), (Rows{"Social Security", "Social Security Withheld", "Unemployment", "Wage Limit"}));
        })
        .type("?SYS:PAYROLLTYPE", "1")
        .check([&](Window& w) {
            EXPECT_FALSE(w.control("?GroupTier2").hidden);
            // The window grows by 68, from 254 to 322, to make room for the Tier 2 group, and the
            // OK button must sit at 302, inside the new height.
            EXPECT_EQ(w.at.height, 322);
            EXPECT_EQ(w.control("?OK").at.y, 302);
            EXPECT_EQ(texts(w), (Rows{"Tier I", "Tier I Deducted", "Railroad Unemployment (RUIA)",
                                      "Monthly Wage Limit"}));
        })
        .type("?SYS:PAYROLLTYPE", "0")
        .check([&](Window& w) {
            EXPECT_TRUE(w.control("?GroupTier2").hidden);
            EXPECT_EQ(texts(w)[0], "Social Security");
        })
        .type("?SYS:PAYROLLTYPE", "1")
        .press("OK");
    run();
    EXPECT_EQ(stored().PAYROLLTYPE, 1);
    // The saved type must also be in the session's global, which is separate from the stored row.
    EXPECT_EQ(s.slot<PayrollTypeGlobal>().PAYROLLTYPE, 1);
}

TEST_F(FederalSetup, AddRefusesAThirdTableOnlyWhenTwoAreListed)
{
    company(SYSTEMS{});
    c.add(PRTAXTBL{.StateID = "US", .TableName = "Single"});
    c.add(PRTAXTBL{.StateID = "CA", .TableName = "Married"});
    // The list starts with one row because the CA table is left out. If that table counted towards
    // the limit of two, the first Add would already be refused.
    ui.on("UpdatePRFed")
        .check([](Window& w) { EXPECT_EQ(w.control("?List").rows.size(), 1u); })
        .press("&Add")
        .check([](Window& w) {
            Rows names;
            for (auto& r : w.control("?List").rows)
                names.push_back(r[0].text);
            // Married comes before Single although it was added later, so the rows are in name
            // order.
            EXPECT_EQ(names, (Rows{"Married", "Single"}));
        })
        .press("&Add")
        .press("Cancel");
    // The table form is scripted once for two presses of Add, because the second press must end in
    // the message below without opening the form.
    ui.on("UpdatePRFedTax").choose("?PRTT:TableName", "Married").press("OK");
    ui.expectMessage("Cannot Add Tax Table",
                     "Only two tax tables, Single and Married, are necessary|for calculating federal tax withholdings.");
    run();
    EXPECT_EQ(c.count<PRTAXTBL>(), 3);
}

TEST_F(FederalSetup, TableListShadesTheFirstThirdAndFifthRows)
{
    company(SYSTEMS{});
    windowSettings(s).greenbar = 0xC0FFC0;
    for (auto name : {"A", "B", "C"})
        c.add(PRTAXTBL{.StateID = "US", .TableName = name});
    ui.on("UpdatePRFed")
        .check([](Window& w) {
            auto& rows = w.control("?List").rows;
            ASSERT_EQ(rows.size(), 3u);
            // The index starts at 0, so rows 1 and 3 (i = 0 and 2) carry the colour and row 2
            // keeps -1.
            for (std::size_t i = 0; i < rows.size(); ++i)
                EXPECT_EQ(rows[i][0].colours.background, i % 2 == 0 ? 0xC0FFC0 : -1) << "row " << i + 1;
        })
        .press("Cancel");
    run();
}

TEST_F(FederalSetup, AnAccountNotInTheLedgerOpensThePicker)
{
    company(SYSTEMS{});
    ui.on("UpdatePRFed")
        .type("?SYS:FederalTax", "9999")
        .type("?SYS:SSDeduct", "2110")
        .type("?SYS:MCDeduct", "")
        .press("OK");
    // One picker answer is queued for three typed accounts: 9999 needs it, 2110 is in the ledger
    // from the fixture, and an empty account is accepted without a lookup.
    ui.on("BROWSEGLMASTER").pick("2100").press("&Select");
    run();
    auto r = stored();
    EXPECT_EQ(r.FederalTax, "2100");
    EXPECT_EQ(r.SSDeduct, "2110");
}

} // namespace
} // namespace tespr
