// The sibling library's editors, its e-mail hand-over and its attachment store.
#include "suite/tesmisc/Tesmisc.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>

#include "platform/session/testing/TestCompany.h"
#include "platform/runtime/Shell.h"
#include "suite/tesdata/IMAGES.h"

namespace tespr {
namespace {

TEST(MiscServices, EditorsFormatOnlyWhatTheyRecognise)
{
    const std::pair<const char*, const char*> zips[] = {
        {"895011234", "89501-1234"}, {"89501-1234", "89501-1234"}, {"89501", "89501"}, {"K1A 0B1", "K1A 0B1"}};
    for (auto [typed, shown] : zips)
        EXPECT_EQ(EDITZIPCODE(typed), shown) << typed;
    const std::pair<const char*, const char*> phones[] = {{"7755550100", "(775) 555-0100"},
                                                          {"775.555.0100", "(775) 555-0100"},
                                                          {"5550100", "555-0100"},
                                                          {"+44 20 7946 0958", "+44 20 7946 0958"}};
    for (auto [typed, shown] : phones)
        EXPECT_EQ(EDITPHONENUM(typed), shown) << typed;
}

TEST(MiscServices, AMessageOpensItsAddressUnlessTheTextCarriesALineBreak)
{
    TestCompany c;
    Session& s = c.session();
    auto shell = std::make_shared<RecordingShell>();
    s.setShell(shell);
    s.REPORTFILTER = "Email to Ann Lee <ann@example.com>";
    SENDEMAILMESSAGE(s);
    s.REPORTFILTER = "Email to Ann\nBcc: x@evil.test <ann@example.com>";
    SENDEMAILMESSAGE(s);
    EXPECT_EQ(shell->opened, (std::vector<std::string>{"mailto:ann@example.com"}));
    EXPECT_EQ(miscRequests(s).asked.size(), 2u);
}

TEST(MiscServices, TheStoreKeepsACopyOnlyForAWrittenRow)
{
    TestCompany c;
    Session& s = c.session();
    const auto file = c.folder() / "note.txt";
    std::ofstream(file) << "hello";
    auto& IMG = s.buffer<IMAGES>();
    IMG.FILENAME = file.string();
    EXPECT_FALSE(STOREIMAGEFILE(s));   // no row yet
    IMG.RECORDID = 4;
    ASSERT_TRUE(STOREIMAGEFILE(s));
    const std::string stored = storedImageFile(s, 4);
    ASSERT_FALSE(stored.empty());
    std::filesystem::remove(file);     // the copy outlives the original
    std::ifstream in(stored);
    std::string text;
    in >> text;
    EXPECT_EQ(text, "hello");
    EXPECT_TRUE(REMOVEIMAGEFILE(s));
    EXPECT_TRUE(storedImageFile(s, 4).empty());
    EXPECT_EQ(GETFILEDATE(s, file.string()).dayNumber(), 0);   // gone: no date
}

} // namespace
} // namespace tespr
