// Pay packages: the rate texts of the item list, the item form's pay types, units, job and cost code, and
// what becomes of a package's items.
#include "tests/setup/company/PayTypesTest.h"

#include <signal.h>

#include "tests/support/ChildProcess.h"
#include "tests/support/ScriptedClerk.h"

#include "core/library/Library.h"
#include "suite/tesdata/GLMASTER.h"
#include "suite/tesdata/JCCODE.h"
#include "suite/tesdata/JCHEADER.h"
#include "suite/tesdata/PROTHER.h"
#include "suite/tesdata/PRPAYITM.h"
#include "suite/tesdata/PRPAYPAK.h"
#include "suite/tesdata/PayrollGlobals.h"

namespace tespr {
namespace {

struct PayPackages : PayTypesTest {
    void loadPackage(ULong id)
    {
        s.buffer<PRPAYPAK>().RECORDID = id;
        ASSERT_EQ(get(s, PRPP::KEYRECORDID), err::None);
    }
    void loadItem(ULong id)
    {
        s.buffer<PRPAYITM>().RECORDID = id;
        ASSERT_EQ(get(s, PRPI::KEYRECORDID), err::None);
    }
    PRPAYITM item(ULong id)
    {
        loadItem(id);
        return s.buffer<PRPAYITM>();
    }
};

TEST_F(PayPackages, ItemListShowsEachRateWithItsUnit)
{
    c.add(PRPAYPAK{.RECORDID = 1, .Description = "Field crew"});
    struct Case {
        double rate;
        const char* unit;
        const char* shown;
    };
    const Case cases[] = {{25, "Hour", "25.000 per Hour"},
                          {25, "Day", "25.000 per Day"},
                          {0, "Hour", "None"},
                          {12345.5, "Week", "12,345.500 per Week"},
                          {1234567.5, "Mile", "1,234,567.500 per Mi"},     // cut at 20 characters
                          {7, "", "7.000"}};
    ULong id = 0;
    for (auto& k : cases)
        c.add(PRPAYITM{.RECORDID = ++id, .PAYPAKID = 1, .Description = "Item", .RATE = k.rate, .UNITNAME = k.unit});
    c.add(PRPAYITM{.RECORDID = ++id, .PAYPAKID = 2, .Description = "Other package's"});
    loadPackage(1);
    ui.on("UpdatePRPayPak").check([&cases](Window& w) {
        EXPECT_EQ(w.caption, "Changing a Pay Package");
        auto& rows = w.control("?Items").rows;
        ASSERT_EQ(rows.size(), std::size(cases));
        for (std::size_t i = 0; i < rows.size(); ++i)
            EXPECT_EQ(clipView(rows[i][1].text), cases[i].shown) << i;
    }).press("&OK");
    EXPECT_EQ(run(UpdatePRPayPak, ChangeRecord), RequestCompleted);
}

TEST_F(PayPackages, NewItemStartsAsHourlySalaryAndFollowsItsUnit)
{
    c.add(PROTHER{.RECORDID = 3, .Description = "Bonus"});
    c.add(PRPAYPAK{.RECORDID = 1, .Description = "Field crew"});
    ui.on("UpdatePRPayItm")
        .check([](Window& w) {
            EXPECT_EQ(w.caption, "Adding a Pay Item");
            EXPECT_EQ(w.control("?RatePrompt").text, "Rate per Hour");
            auto& types = w.control("?PayType");
            ASSERT_EQ(types.rows.size(), 2u);
            EXPECT_EQ(clipView(types.rows[1][0].text), "Bonus (Other Pay Type 3)");
            EXPECT_EQ(types.selected, 1);
            EXPECT_FALSE(w.control("?PRPI:GLAccount").hidden);     // no detail type yet: the account shows
            EXPECT_TRUE(w.control("?PRPI:JobID").hidden);
        })
        .type("?PRPI:Description", "Mileage")
        .choose("?PRPI:UNITNAME", "Mile")
        .check([](Window& w) { EXPECT_EQ(w.control("?RatePrompt").text, "Rate per Mile"); })
        .press("&OK");
    s.buffer<PRPAYITM>().PAYPAKID = 1;
    EXPECT_EQ(run(UpdatePRPayItm, InsertRecord), RequestCompleted);
    auto saved = item(1);
    EXPECT_EQ(saved.PAYTYPE, 0u);
    EXPECT_EQ(saved.UNITNAME, "Mile");
}

TEST_F(PayPackages, PayTypeChoiceIsStoredAndAMissingTypeFallsBackToSalary)
{
    c.add(PROTHER{.RECORDID = 3, .Description = "Bonus"});
    c.add(PROTHER{.RECORDID = 5, .Description = "Per Diem"});
    c.add(PRPAYITM{.RECORDID = 1, .PAYPAKID = 1, .UNITNAME = "Day", .PAYTYPE = 5});
    c.add(PRPAYITM{.RECORDID = 2, .PAYPAKID = 1, .UNITNAME = "Day", .PAYTYPE = 9});
    loadItem(1);
    ui.on("UpdatePRPayItm")
        .check([](Window& w) {
            EXPECT_EQ(w.control("?PayType").selected, 3);
            EXPECT_EQ(w.control("?RatePrompt").text, "Rate per Day");
        })
        .pickRow(2)
        .press("&OK");
    run(UpdatePRPayItm, ChangeRecord);
    EXPECT_EQ(item(1).PAYTYPE, 3u);

    loadItem(2);
    ui.on("UpdatePRPayItm").check([](Window& w) { EXPECT_EQ(w.control("?PayType").selected, 1); }).press("&OK");
    run(UpdatePRPayItm, ChangeRecord);
    EXPECT_EQ(item(2).PAYTYPE, 0u);
}

TEST_F(PayPackages, JobIsFoundByNameOrFilledOutToTheJobIdLength)
{
    payrollGlobals(s).JOBIDLEN = 6;
    c.add(JCHEADER{.JOBID = "123000", .JOBNAME = "Main Street"});
    c.add(JCHEADER{.JOBID = "200100", .JOBNAME = "Harbor Bridge"});
    c.add(JCHEADER{.JOBID = "200200", .JOBNAME = "Harbor Tunnel"});
    c.add(PRPAYITM{.RECORDID = 1, .PAYPAKID = 1, .UNITNAME = "Hour", .DETAILTYPE = "Job"});
    loadItem(1);
    ui.on("UpdatePRPayItm")
        .check([](Window& w) {
            EXPECT_TRUE(w.control("?PRPI:GLAccount").hidden);
            EXPECT_FALSE(w.control("?PRPI:CostCode").hidden);
        })
        .type("?PRPI:JobID", "123")              // no such id, no such name: filled out, then found
        .check([this](Window&) { EXPECT_EQ(s.buffer<PRPAYITM>().JobID, "123000"); })
        .type("?PRPI:JobID", "street")           // one name holds it: taken without a picker
        .check([this](Window&) { EXPECT_EQ(s.buffer<PRPAYITM>().JobID, "123000"); })
        .type("?PRPI:JobID", "harbor")           // several: the user picks
        .check([this](Window&) { EXPECT_EQ(s.buffer<PRPAYITM>().JobID, "200200"); })
        .type("?PRPI:JobID", "")                 // blank: left alone
        .press("&OK");
    ui.on("SELECTJOBBYNAME").check([](Window& w) {
        auto& rows = w.control("?Jobs").rows;
        ASSERT_EQ(rows.size(), 2u);
        EXPECT_EQ(rows[0][0].text, "200100 - Harbor Bridge");
    }).pickRow(2).press("&Select");
    run(UpdatePRPayItm, ChangeRecord);
    EXPECT_EQ(item(1).JobID, "");
}

TEST_F(PayPackages, UnknownJobOpensThePickerAndItsCancelKeepsTheFocus)
{
    c.add(JCHEADER{.JOBID = "500", .JOBNAME = "Depot"});
    c.add(PRPAYITM{.RECORDID = 1, .PAYPAKID = 1, .DETAILTYPE = "Job"});
    loadItem(1);
    ui.on("UpdatePRPayItm")
        .type("?PRPI:JobID", "999")
        .expectFocus("?PRPI:JobID")
        .type("?PRPI:JobID", "998")
        .press("&OK");
    ui.on("BROWSEJCHEADER").press("Close");
    ui.on("BROWSEJCHEADER").pick("Depot").press("&Select");
    run(UpdatePRPayItm, ChangeRecord);
    EXPECT_EQ(item(1).JobID, "500");
}

TEST_F(PayPackages, CostCodeGoesThroughTheDistributionPickerAndBack)
{
    payrollGlobals(s).COSTCODELEN = 6;
    c.add(JCCODE{.COSTCODE = "01-100", .DESCRIPTION = "Site work"});
    c.add(JCCODE{.COSTCODE = "01-200", .DESCRIPTION = "Concrete"});
    c.add(PRPAYITM{.RECORDID = 1, .PAYPAKID = 1, .DETAILTYPE = "Job", .CostCode = "01-100L"});
    loadItem(1);
    ui.on("UpdatePRPayItm")
        .focus("?PRPI:CostCode")
        .key(Key::F2)
        .expectFocus("?PRPI:CostCode")
        .key(Key::F2)
        .press("&OK");
    // Only a cost code is offered, on the item's own; the pick comes back with its cost type.
    ui.on("OfficeLookupPR")
        .check([](Window& w) {
            EXPECT_EQ(w.control("?DistributionType").value.get(), "J");
            EXPECT_TRUE(w.control("?DistributionType:G").hidden);
            auto& codes = w.control("?CostCodeList");
            EXPECT_EQ(codes.rows.at(std::size_t(codes.selected - 1))[0].text, "01-100");
            EXPECT_EQ(w.control("?CostType").value.get(), "L");
        })
        .pick("Concrete")
        .choose("?CostType", "M")
        .press("OK");
    ui.on("OfficeLookupPR").pick("Site work").press("Cancel");   // a cancel leaves it as it was
    run(UpdatePRPayItm, ChangeRecord);
    EXPECT_EQ(item(1).CostCode, "01-200M");
}

TEST_F(PayPackages, WithoutJobCostOnlyTheAccountShows)
{
    s.slot<ProductVariant>().GENERIC = 1;
    ui.on("UpdatePRPayItm").check([](Window& w) {
        for (auto use : {"?PRPI:DETAILTYPE", "?DetailTypePrompt", "?PRPI:JobID", "?PRPI:CostCode"})
            EXPECT_TRUE(w.control(use).hidden) << use;
        EXPECT_FALSE(w.control("?PRPI:GLAccount").hidden);
    }).press("&OK");
    s.buffer<PRPAYITM>().PAYPAKID = 1;
    run(UpdatePRPayItm, InsertRecord);
    EXPECT_EQ(item(1).DETAILTYPE, "G/L Account");
}

TEST_F(PayPackages, ItemsGoWithTheirPackageOrItsCancelledAdd)
{
    ui.on("BrowsePRPayPak").press("&Add").press("&Add").press("&Close");
    ui.on("UpdatePRPayPak")
        .type("?PRPP:Description", "Field crew")
        .press("?Items:Insert")
        .check([](Window& w) { EXPECT_EQ(w.control("?Items").rows.size(), 1u); })
        .press("&OK");
    ui.on("UpdatePRPayItm").type("?PRPI:Description", "Per diem").press("&OK");
    ui.on("UpdatePRPayPak").press("?Items:Insert").press("Cancel");
    ui.on("UpdatePRPayItm").type("?PRPI:Description", "Travel").press("&OK");
    EXPECT_EQ(run(BrowsePRPayPak), RequestCompleted);
    EXPECT_EQ(c.count<PRPAYPAK>(), 1);
    EXPECT_EQ(c.count<PRPAYITM>(), 1);
    EXPECT_EQ(item(1).PAYPAKID, 1u);

    ui.on("BrowsePRPayPak").pick("Field crew").press("&Delete").press("&Close");
    ui.expectMessage("Confirm Delete", "Are you sure you want to delete the highlighted record?", 1);
    run(BrowsePRPayPak);
    EXPECT_EQ(c.count<PRPAYPAK>(), 0);
    EXPECT_EQ(c.count<PRPAYITM>(), 0);
    EXPECT_TRUE(log().empty());
}

TEST_F(PayPackages, AKilledClerksNewPackageLeavesNoItemsForTheNextOne)
{
    // The session open all along has read both files before the other clerk starts.
    EXPECT_EQ(c.count<PRPAYPAK>(), 0);
    EXPECT_EQ(c.count<PRPAYITM>(), 0);
    const auto said = testing::killedAfterSaying([&](const auto& say) {
        testing::ScriptedClerk clerk(c.folder(), "JQ");
        Session& cs = clerk.s;
        ScriptUi& cui = clerk.ui;
        cui.on("UpdatePRPayPak")
            .type("?PRPP:Description", "Doomed")
            .press("?Items:Insert")
            .check([&](Window& w) {
                // The item saved with OK shows under the new package: then the clerk's process dies.
                const bool shown = w.control("?Items").rows.size() == 1;
                say(shown ? std::to_string(cs.buffer<PRPAYPAK>().RECORDID) : "x");
            });
        cui.on("UpdatePRPayItm").type("?PRPI:Description", "Ghost").press("&OK");
        cs.GLOBALREQUEST = InsertRecord;
        UpdatePRPayPak(cs);
    });
    ASSERT_TRUE(said);
    ASSERT_NE(*said, "x");
    const ULong killed = ULong(std::stoul(*said));

    EXPECT_EQ(c.count<PRPAYPAK>(), 0);
    EXPECT_EQ(c.count<PRPAYITM>(), 0);
    {
        TestCompany fresh(c.folder(), false);
        EXPECT_EQ(fresh.count<PRPAYPAK>(), 0);
        EXPECT_EQ(fresh.count<PRPAYITM>(), 0);
    }
    // The next new package has a number of its own and starts without items.
    ULong next = 0;
    ui.on("UpdatePRPayPak").check([&](Window& w) {
        next = s.buffer<PRPAYPAK>().RECORDID;
        EXPECT_TRUE(w.control("?Items").rows.empty());
    }).type("?PRPP:Description", "Office").press("&OK");
    EXPECT_EQ(run(UpdatePRPayPak, InsertRecord), RequestCompleted);
    EXPECT_GT(next, killed);
    EXPECT_EQ(c.count<PRPAYPAK>(), 1);
    EXPECT_EQ(c.count<PRPAYITM>(), 0);
}

TEST_F(PayPackages, PickerAnswersThePackage)
{
    c.add(PRPAYPAK{.RECORDID = 2, .Description = "Office"});
    c.add(PRPAYPAK{.RECORDID = 4, .Description = "Drivers"});
    s.buffer<PRPAYPAK>().RECORDID = 4;       // the employee's package
    ui.on("BrowsePRPayPak").check([](Window& w) {
        EXPECT_EQ(w.caption, "Pay Packages");
        auto& list = w.control("?Browse:1");
        EXPECT_EQ(list.rows.at(1).at(0).text, "       4");
        EXPECT_EQ(list.selected, 2);
    }).press("&Select");
    EXPECT_EQ(run(BrowsePRPayPak, SelectRecord), RequestCompleted);
    EXPECT_EQ(s.buffer<PRPAYPAK>().Description, "Drivers");
    ui.on("BrowsePRPayPak").pick("Office").press("&Close");
    EXPECT_EQ(run(BrowsePRPayPak, SelectRecord), RequestCancelled);
}

TEST_F(PayPackages, OnlyTheItemFormAsksBeforeDroppingChanges)
{
    c.add(PROTHER{.RECORDID = 3, .Description = "Bonus"});
    c.add(PRPAYPAK{.RECORDID = 1, .Description = "Field crew"});
    c.add(PRPAYITM{.RECORDID = 1, .PAYPAKID = 1, .Description = "Per diem", .UNITNAME = "Day"});
    loadItem(1);
    ui.on("UpdatePRPayItm").press("Cancel");                          // no change: closes at once
    EXPECT_EQ(run(UpdatePRPayItm, ChangeRecord), RequestCancelled);

    ui.on("UpdatePRPayItm").pickRow(2).press("Cancel").press("Cancel");
    ui.expectMessage("Confirm Cancel", "Are you sure you want to cancel and lose your changes?", 2);
    ui.expectMessage("Confirm Cancel", "Are you sure you want to cancel and lose your changes?", 1);
    EXPECT_EQ(run(UpdatePRPayItm, ChangeRecord), RequestCancelled);
    EXPECT_EQ(item(1).PAYTYPE, 0u);

    loadPackage(1);
    ui.on("UpdatePRPayPak").type("?PRPP:Description", "Road crew").press("Cancel");
    EXPECT_EQ(run(UpdatePRPayPak, ChangeRecord), RequestCancelled);
    EXPECT_EQ(ui.messages.size(), 2u);
}

TEST_F(PayPackages, OkTestsTheAccountAgain)
{
    c.add(GLMASTER{.Account = "5000", .Description = "Wages"});
    // Stored before the account left the ledger: only the OK pass finds it missing.
    c.add(PRPAYITM{.RECORDID = 1, .PAYPAKID = 1, .GLAccount = "4999"});
    loadItem(1);
    ui.on("UpdatePRPayItm").press("&OK").expectFocus("?PRPI:GLAccount").press("&OK");
    ui.on("BROWSEGLMASTER").press("Close");
    ui.on("BROWSEGLMASTER").pick("Wages").press("&Select");
    EXPECT_EQ(run(UpdatePRPayItm, ChangeRecord), RequestCompleted);
    EXPECT_EQ(item(1).GLAccount, "5000");
}

} // namespace
} // namespace tespr
