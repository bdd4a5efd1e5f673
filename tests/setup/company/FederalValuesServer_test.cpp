// Where the payroll setup window fetches the published federal values from: the company's own setting; a
// blank setting turns the fetch off, and none at all is told as unset. Served on loopback, never the internet.
#include "tests/setup/company/SetupWindowTest.h"

#include "platform/runtime/IniFile.h"
#include "tests/support/net/LoopbackServers.h"

namespace tespr {
namespace {

struct FederalValuesServer : SetupWindowTest {
    void setting(const std::string& address)
    {
        ASSERT_TRUE(IniFile(c.folder() / "ZWSetup.ini").write("Norvane Tessaro", "FederalValuesServer", address));
    }
    testnet::HttpTestServer server;
};

// A session of the host sets no address of its own: the window opens on the company's server's values and
// its button applies them.
TEST_F(FederalValuesServer, TheWindowFetchesFromTheCompanysSettingAndTheButtonApplies)
{
    seed(SYSTEMS{.SSLIMIT = 168600});
    server.route("/zlink.zw", {.body = "ok"});
    // The published values: those in use (none), but a new wage limit and the first bracket of each schedule.
    std::string published = "[Federal Taxes]\r\nEffective Date Code=" +
                            std::to_string(Date::fromYmd(2025, 1, 1).dayNumber()) + "\r\n";
    for (const char* key : {"Personal Exemption Amount", "Social Security Withholding Rate",
                            "Social Security Accrual Rate", "Medicare Rate", "Medicare Wage Limit",
                            "Additional Medicare Rate", "Additional Medicare Threshold", "Unemployment Rate",
                            "Unemployment Wage Limit", "Single Standard Deduction", "Married Standard Deduction",
                            "Nonresident Alien Adjustment"})
        published += std::string(key) + "=0\r\n";
    published += "Social Security Wage Limit=176100\r\n";
    for (const char* schedule : {"Single", "Married", "Head of Household", "Alternate Single", "Alternate Married",
                                 "Alternate Head of Household"})
        published += std::string(schedule) + " Table Minimum 1=0\r\n" + schedule + " Table Rate 1=10\r\n";
    server.route("/FedTax.ini", {.body = published});
    setting(server.url("/"));
    ui.on("UpdatePRSetup")
        .check([](Window& w) {
            EXPECT_EQ(w.control("?AUTOUPDATE").text, "Tax Table Update Available!  Click Here to Update...");
        })
        .choose("?Sheet", "Federal Taxes")
        .press("?AUTOUPDATE")
        .press("?OK");
    ui.on("UpdatePRFedBrowseDownload").press("Proceed");
    ui.expectMessage("Process Complete", "Federal Tax Calculation values have now been updated.");
    EXPECT_EQ(run(), RequestCompleted);
    EXPECT_EQ(stored().SSLIMIT, 176100);
    EXPECT_EQ(log(), Lines{"Changed Social Security Wage Limit from 168600 to 176100"});
    const auto asked = server.requests();
    ASSERT_EQ(asked.size(), 2u);
    EXPECT_EQ(asked[0].rfind("GET /zlink.zw ", 0), 0u) << asked[0];
    EXPECT_EQ(asked[1].rfind("GET /FedTax.ini ", 0), 0u) << asked[1];
}

// A company that turned the fetch off asks no server: the button says the connection failed.
TEST_F(FederalValuesServer, ABlankSettingFetchesNothing)
{
    seed();
    server.route("/zlink.zw", {.body = "ok"});
    setting("");
    ui.on("UpdatePRSetup")
        .check([](Window& w) { EXPECT_EQ(w.control("?AUTOUPDATE").text, "Automatic Update"); })
        .choose("?Sheet", "Federal Taxes")
        .press("?AUTOUPDATE")
        .press("?Cancel");
    ui.expectMessage("Connection Failed", "Attempts to download  Update |information from the internet have failed.  "
                                          "Either |you do not currently have an open connection to the |internet or "
                                          "some other problem has occurred.");
    run();
    EXPECT_TRUE(server.requests().empty());
}

// No setting at all: nothing is downloaded from a made-up address (the script allows no download window), and
// the button says the address is not set.
TEST_F(FederalValuesServer, NoSettingIsToldAsUnset)
{
    seed();
    std::filesystem::remove(c.folder() / "ZWSetup.ini");
    ui.on("UpdatePRSetup")
        .check([](Window& w) { EXPECT_EQ(w.control("?AUTOUPDATE").text, "Automatic Update"); })
        .choose("?Sheet", "Federal Taxes")
        .press("?AUTOUPDATE")
        .press("?Cancel");
    ui.expectMessage("Update Address Not Set",
                     "No address is set for the federal tax values: name one as FederalValuesServer in section "
                     "Norvane Tessaro of ZWSetup.ini.|Nothing has been changed.");
    run();
}

} // namespace
} // namespace tespr
