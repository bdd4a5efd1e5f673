// The suite's letter-case entry: its request codes over the memory the windows' popups share.
#include "suite/tesmisc/Tesmisc.h"

#include <gtest/gtest.h>

#include <memory>

#include "platform/runtime/IniFile.h"
#include "platform/window/FieldCase.h"
#include "platform/window/Window.h"
#include "platform/session/testing/TestCompany.h"

namespace tespr {
namespace {

TEST(GETCASE, AnswersOnlyTheThreeStylesAndSharesThePopupsMemory)
{
    TestCompany c;
    Session& s = c.session();
    windowSettings(s).ini = std::make_shared<IniManager>(c.folder() / "tespr.INI");
    EXPECT_EQ(GETCASE(s, "000PRLO:LocalName"), "");
    EXPECT_EQ(GETCASE(s, "UPRPRLO:LocalName"), "");
    EXPECT_EQ(GETCASE(s, "000PRLO:LocalName"), "UPR");
    GETCASE(s, "XYZPRLO:LocalName");
    EXPECT_EQ(GETCASE(s, "000PRLO:LocalName"), "UPR");
    EXPECT_EQ(GETCASE(s, "000PRLO:TaxID"), "");
    EXPECT_EQ(GETCASE(s, "000"), "");
    EXPECT_EQ(GETCASE(s, "UP"), "");

    rememberCase(s, "PRTT:TableName", "CAP");
    EXPECT_EQ(GETCASE(s, "000PRTT:TableName"), "CAP");
    GETCASE(s, "DEFPRTT:TableName");
    EXPECT_EQ(rememberedCase(s, "PRTT:TableName"), "DEF");
}

} // namespace
} // namespace tespr
