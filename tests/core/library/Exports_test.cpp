#include "core/library/Exports.h"

#include <gtest/gtest.h>

using namespace tespr;

TEST(Exports, DecodesArgumentCodesOfExportNames)
{
    using C = ArgCode;
    struct Case { const char* name; std::vector<ArgCode> codes; } cases[] = {
        {"BROWSEPRSTATE@F", {}},
        {"GETSSLIMIT@FUs", {C::UShort}},
        {"GETPAYPERIODDISPLAY@FbdUc", {C::Date, C::Byte}},
        {"TESPR:INIT@F10ERRORCLASS8INICLASS", {C::Reference, C::Reference}},
    };
    for (auto& c : cases) {
        auto codes = argumentCodes(c.name);
        ASSERT_TRUE(codes) << c.name;
        EXPECT_EQ(*codes, c.codes) << c.name;
    }
    EXPECT_FALSE(argumentCodes("NOCODES"));
    EXPECT_FALSE(argumentCodes("X@FQ"));
    EXPECT_FALSE(argumentCodes("X@F99SHORT"));
}

TEST(Exports, RefusesArgumentsOutsideTheirType)
{
    std::string why;
    auto ok = decodeArguments("GETSSLIMIT@FUs", {"2026"}, why);
    ASSERT_TRUE(ok);
    EXPECT_EQ(std::get<long long>((*ok)[0]), 2026);
    for (auto bad : {"70000", "-1", "20x6", ""}) {
        EXPECT_FALSE(decodeArguments("GETSSLIMIT@FUs", {bad}, why)) << bad;
        EXPECT_NE(why.find("argument 1 of GETSSLIMIT@FUs"), std::string::npos) << why;
    }
    EXPECT_FALSE(decodeArguments("GETSSLIMIT@FUs", {}, why));
    EXPECT_EQ(why, "GETSSLIMIT@FUs takes 1 arguments, not 0");
}
