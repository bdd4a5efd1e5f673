// Where the federal values are fetched from: the session's own address, else the company's setting; none
// when neither names one, and a blank setting turns the fetch off.
#include <filesystem>
#include <optional>
#include <string>

#include <gtest/gtest.h>

#include "platform/session/testing/TestCompany.h"
#include "platform/runtime/IniFile.h"
#include "setup/taxtables/FederalTaxes.h"

namespace tespr {
namespace {

TEST(FederalValuesServer, TheSessionsOwnAddressElseTheCompanys)
{
    TestCompany c;
    Session& s = c.session();
    struct Case {
        std::optional<std::string> setting;     // none: the company has no such setting
        std::string own;
        std::string address;
    };
    const Case cases[] = {
        {std::nullopt, "", ""},     // unset: no address is made up
        {"http://127.0.0.1:8123/", "", "http://127.0.0.1:8123"},
        {"http://127.0.0.1:8123", "http://127.0.0.1:9000", "http://127.0.0.1:9000"},
        {"", "", ""},
    };
    for (const Case& k : cases) {
        std::filesystem::remove(c.folder() / "ZWSetup.ini");
        if (k.setting) {
            ASSERT_TRUE(IniFile(c.folder() / "ZWSetup.ini").write("Norvane Tessaro", "FederalValuesServer", *k.setting));
        }
        s.slot<FederalUpdateSettings>().server = k.own;
        EXPECT_EQ(federalValuesServer(s), k.address) << k.setting.value_or("(none)") << " " << k.own;
        EXPECT_EQ(federalValuesServerNamed(s), k.setting.has_value() || !k.own.empty());
    }
}

} // namespace
} // namespace tespr
