// The payroll setup window's mouse and header handling and its catalogue button: the right-click menu of
// its entry fields, the lists that sort by a header click and those that keep their order, and the page
// "Order Checks and Forms Online" opens.
#include "tests/setup/company/SetupWindowTest.h"

#include <memory>

#include "platform/runtime/IniFile.h"
#include "platform/runtime/Shell.h"
#include "suite/tesdata/PRDED.h"
#include "suite/tesdata/PRFRINGE.h"
#include "suite/tesdata/PROTHER.h"
#include "suite/tesdata/PRSTATE.h"
#include "suite/tesdata/PRTAXTBL.h"
#include "suite/tesdata/PRUNHD.h"

namespace tespr {

namespace {

using SetupKeys = SetupWindowTest;

Lines firstColumn(Window& w, const std::string& list)
{
    Lines out;
    for (auto& row : w.control(list).rows)
        out.push_back(trim(row.at(0).text));
    return out;
}

TEST_F(SetupKeys, ARightClickOnAnEntryOpensTheEditMenuAndNowhereElse)
{
    seed(SYSTEMS{.FedTaxID = "11-111"});
    ui.clipboard = "22-";
    ui.answerPopup(3);          // Paste, at the caret before the text
    ui.answerPopup(0);          // the deductions list's own menu, dismissed
    ui.on("UpdatePRSetup")
        .choose("?Sheet", "Federal Taxes")
        .click("?SYS:FEDTAXID", Key::MouseRight)
        .check([](Window& w) { EXPECT_EQ(w.control("?SYS:FEDTAXID").display(), "22-11-111"); })
        // A check box has no edit menu: the click is swallowed without a menu.
        .click("?SYS:ROUNDFEDERALTAX", Key::MouseRight)
        .choose("?Sheet", "Standard Deductions")
        .click("?LIST:DEDUCTIONS", Key::MouseRight)
        .press("?OK");
    EXPECT_EQ(run(), RequestCompleted);
    ASSERT_EQ(ui.popups.size(), 2u);
    EXPECT_EQ(ui.popups[0], "~&Copy|~Cu&t|&Paste");
    EXPECT_NE(ui.popups[1].find("&Add"), std::string::npos) << ui.popups[1];
    EXPECT_EQ(stored().FedTaxID, "22-11-111");
    EXPECT_EQ(log(), Lines{"Changed Federal Tax ID from 11-111 to 22-11-111"});
}

TEST_F(SetupKeys, OnlyTheFederalTablesAndOtherPayTypesSortByTheirHeaders)
{
    seed();
    installWindowServices(s);
    // Each list's rows are added so that its key's order and a sort by the clicked column differ.
    for (auto [id, name] : {std::pair{"CA", "Zed"}, {"OR", "Alpha"}, {"WA", "Mid"}})
        c.add(PRSTATE{.StateID = id, .StateName = name});
    for (auto [n, name] : {std::pair{1, "Zed"}, {2, "Alpha"}, {3, "Mid"}})
        c.add(PRDED{.DEDNUMBER = UShort(n), .DESCRIPTION = name});
    for (auto [n, name] : {std::pair{1, "Zed"}, {2, "Alpha"}, {3, "Mid"}})
        c.add(PRFRINGE{.FRINGEID = ULong(n), .Description = name});
    for (auto [n, name] : {std::pair{1, "Zed"}, {2, "Alpha"}, {3, "Mid"}})
        c.add(PRUNHD{.RECORDID = ULong(n), .UNIONID = UShort(n), .Description = name});
    for (auto name : {"Head of Household", "Married", "Single"})
        c.add(PRTAXTBL{.StateID = "US", .TableName = name});
    struct Case {
        const char* tab;
        const char* list;
        int column;         // the header clicked twice
        Lines after;
    };
    const Case cases[] = {
        {"Standard Deductions", "?LIST:DEDUCTIONS", 3, {"1", "2", "3"}},
        {"State && Local Taxes", "?LIST:STATES", 2, {"CA", "OR", "WA"}},
        {"Unions", "?LIST", 2, {"1", "2", "3"}},
        {"Unions", "?LIST:2", 2, {"1", "2", "3"}},
        // Twice on the same header: descending.
        {"Federal Taxes", "?LIST:FEDERALTAXTABLES", 1, {"Single", "Married", "Head of Household"}},
        {"Other Pay Types", "?LIST:OTHERPAYTYPES", 1,
         {"Taxable Other Pay", "Social Security Withholding Adjustment", "Retained Tips", "Reported Tips",
          "Non-Taxable Other Pay"}},
    };
    auto& v = ui.on("UpdatePRSetup");
    for (const Case& k : cases) {
        const UiEvent click{.kind = EventKind::HeaderPressed, .control = k.list, .column = k.column};
        v.choose("?Sheet", k.tab).send(click).send(click).check([&k](Window& w) {
            EXPECT_EQ(firstColumn(w, k.list), k.after) << k.list;
        });
    }
    v.press("?Cancel");
    run();
    EXPECT_TRUE(ui.refusals.empty());
}

TEST_F(SetupKeys, OrderChecksOpensTheCataloguePageOrTheSitesOwn)
{
    seed();
    auto shell = std::make_shared<RecordingShell>();
    s.setShell(shell);
    auto ini = std::make_shared<IniManager>(c.folder() / "site.INI");
    windowSettings(s).ini = ini;
    auto press = [&] {
        ui.on("UpdatePRSetup").choose("?Sheet", "Postings && Paychecks").press("?ORDERCHECKS").press("?Cancel");
        run();
    };

    press();
    ASSERT_EQ(shell->opened.size(), 1u);
    EXPECT_EQ(shell->opened[0].rfind("https://", 0), 0u) << shell->opened[0];

    ASSERT_TRUE(ini->update("Web", "OrderChecksAndForms", "https://checks.example.net/order?site=7"));
    press();
    EXPECT_EQ(shell->opened.back(), "https://checks.example.net/order?site=7");

    // A desktop without a browser: the failure is explained with the address.
    shell->opens = false;
    ui.expectMessage("", "No program associated with this file|https://checks.example.net/order?site=7");
    press();
    EXPECT_EQ(log(), Lines{});
}

} // namespace

} // namespace tespr
