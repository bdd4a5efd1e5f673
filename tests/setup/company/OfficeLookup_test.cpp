// The accrual distribution picker: the type a value comes in as, the choices each kind of field offers,
// and the value it goes back out as.
#include <gtest/gtest.h>

#include "core/library/Library.h"
#include "platform/session/Session.h"
#include "platform/window/ScriptUi.h"
#include "setup/company/CompanySetup.h"
#include "suite/tesdata/GLMASTER.h"
#include "suite/tesdata/JCCODE.h"
#include "platform/session/testing/TestCompany.h"
#include "suite/tesdata/PayrollGlobals.h"

namespace tespr {
namespace {

struct OfficeLookup : ::testing::Test {
    OfficeLookup()
    {
        s.setUi(ui);
        payrollGlobals(s).COSTCODELEN = 6;
        c.add(GLMASTER{.Account = "1000", .Description = "Cash"});
        c.add(GLMASTER{.Account = "6100", .Description = "Payroll Taxes"});
        c.add(JCCODE{.COSTCODE = "0100", .DESCRIPTION = "Site work"});
        c.add(JCCODE{.COSTCODE = "020000", .DESCRIPTION = std::string(80, 'x')});
    }
    TestCompany c;
    Session& s = c.session();
    ScriptUi ui;
};

// What the window shows: the type chosen, the radios offered, the list shown with its highlighted row,
// and the cost type when it is shown.
std::string shown(Window& w)
{
    std::string out = w.control("?DistributionType").value.get() + " offers";
    for (auto radio : {"D", "G", "J"})
        if (!w.control(std::string("?DistributionType:") + radio).hidden)
            out += std::string(" ") + radio;
    for (auto list : {"?AccountList", "?CostCodeList"}) {
        auto& l = w.control(list);
        if (!l.hidden)
            out += std::string(" ") + list + "@" + l.rows.at(std::size_t(l.selected - 1))[0].text;
    }
    if (!w.control("?CostType").hidden)
        out += " type " + w.control("?CostType").value.get();
    return out;
}

TEST_F(OfficeLookup, EachKindOffersItsChoicesAndStartsFromTheValue)
{
    struct Case {
        AccrualLookupKind kind;
        std::string value, shows;
    } cases[] = {
        {AccrualLookupKind::Ledger, "Distribute", "D offers D G"},
        {AccrualLookupKind::Ledger, "", "D offers D G"},
        {AccrualLookupKind::Ledger, "6100", "G offers D G ?AccountList@6100"},
        {AccrualLookupKind::Ledger, "9999", "G offers D G ?AccountList@1000"},
        // A ledger-side value with a cost-type letter after the code opens on the cost codes.
        {AccrualLookupKind::Ledger, "020000G", "J offers D G ?CostCodeList@020000 type G"},
        {AccrualLookupKind::Job, "020000B", "J offers D G J ?CostCodeList@020000 type B"},
        {AccrualLookupKind::Job, "0100  S", "J offers D G J ?CostCodeList@0100 type S"},
        {AccrualLookupKind::Job, "0100", "G offers D G J ?AccountList@1000"},
        {AccrualLookupKind::SpecialPayAccount, "Distribute", "G offers G ?AccountList@1000"},
        {AccrualLookupKind::SpecialPayCostCode, "", "J offers J ?CostCodeList@0100 type L"},
    };
    for (auto& k : cases) {
        ui.on("OfficeLookupPR")
            .check([&](Window& w) { EXPECT_EQ(shown(w), k.shows) << k.value; })
            .press("Cancel");
        EXPECT_EQ(OfficeLookupPR(s, k.kind, k.value), k.value);
        EXPECT_EQ(s.GLOBALRESPONSE, RequestCancelled);
        ui.done();
    }
}

TEST_F(OfficeLookup, OkGivesTheChoiceInTheFieldsForm)
{
    ui.on("OfficeLookupPR")
        .choose("?DistributionType", "J")
        .check([](Window& w) {
            EXPECT_TRUE(w.control("?AccountList").hidden);
            EXPECT_EQ(w.control("?CostCodeList").rows.at(1)[1].text, std::string(60, 'x'));
        })
        .pick("020000")
        .choose("?CostType", "B")
        .press("OK");
    EXPECT_EQ(OfficeLookupPR(s, AccrualLookupKind::Job, "Distribute"), "020000B");
    EXPECT_EQ(s.GLOBALRESPONSE, RequestCompleted);

    ui.on("OfficeLookupPR").pick("6100").press("OK");
    EXPECT_EQ(OfficeLookupPR(s, AccrualLookupKind::Ledger, "1000"), "6100");

    ui.on("OfficeLookupPR").choose("?DistributionType", "D").press("OK");
    EXPECT_EQ(OfficeLookupPR(s, AccrualLookupKind::Job, "0100  L"), "Distribute");

    // Through the procedure table, as the setup windows call it.
    registerCompanyFederalExports(ExportTable::instance());
    ui.on("OfficeLookupPR").press("OK");
    EXPECT_EQ(callProcedure(s, "OfficeLookupPR", {std::string("F"), std::string("0100  M")}),
              ExportValue(std::string("0100M")));
    ui.done();
}

TEST_F(OfficeLookup, TheHostsCallHandsTheValueOverInTheSession)
{
    registerCompanyFederalExports(ExportTable::instance());
    const ExportProc* hostCall = ExportTable::instance().find("OFFICELOOKUPPR@F");
    ASSERT_TRUE(hostCall);
    auto& handOver = s.slot<AccrualLookupHandOver>();
    handOver = {.AccrualLookupKind = 'F', .AccrualLookupValue = "0100  S"};
    ui.on("OfficeLookupPR")
        .check([](Window& w) { EXPECT_EQ(shown(w), "J offers D G J ?CostCodeList@0100 type S"); })
        .choose("?DistributionType", "G")
        .pick("6100")
        .press("OK");
    (*hostCall)(s, {});
    EXPECT_EQ(handOver.AccrualLookupValue, "6100");
    // Cancel leaves the value as it was.
    ui.on("OfficeLookupPR").press("Cancel");
    (*hostCall)(s, {});
    EXPECT_EQ(handOver.AccrualLookupValue, "6100");
    ui.done();
}

} // namespace
} // namespace tespr
