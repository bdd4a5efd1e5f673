/*
 * Checks the yearly base lookup twice, by direct calls and through the export table, where a text
 * argument is decoded first and the result comes back in a variant.
 */
#include <gtest/gtest.h>

#include "core/library/Library.h"
#include "setup/taxtables/FederalTaxes.h"
#include "platform/session/testing/TestCompany.h"

namespace tespr {
namespace {

TEST(GETSSLIMIT, AnswersTheTableYearsAndZeroOutsideThem)
{
    // 2000 and 2020 are the outermost years with a base; their neighbours give 0, and so does 20,
    // which is not taken for 2020.
    struct Case { std::uint16_t year; std::int32_t base; } cases[] = {
        {2000, 76200}, {2009, 106800}, {2010, 106800}, {2011, 106800}, {2015, 118500}, {2016, 118500},
        {2020, 137700}, {1999, 0}, {2021, 0}, {0, 0}, {20, 0},
    };
    for (auto c : cases)
        EXPECT_EQ(GETSSLIMIT(c.year), c.base) << c.year;
}

TEST(GETSSLIMIT, IsExportedWithItsArgumentCode)
{
    ExportTable table;
    registerFederalTaxExports(table);
    auto* proc = table.find("GETSSLIMIT@FUs");
    ASSERT_TRUE(proc);
    std::string why;
    auto args = decodeArguments("GETSSLIMIT@FUs", {"2019"}, why);
    ASSERT_TRUE(args);
    TestCompany c;
    EXPECT_EQ(std::get<long long>((*proc)(c.session(), *args)), 132900);
    for (auto name : {"UPDATEPRFED@F", "UPDATEPRFEDCANADA@F", "UPDATEPRFEDBROWSEDOWNLOAD@F", "UPDATEPRFEDTAXITEM@F", "UPDATEPRFEDTAXITEM2@F"})
        EXPECT_TRUE(table.find(name)) << name;
}

} // namespace
} // namespace tespr
