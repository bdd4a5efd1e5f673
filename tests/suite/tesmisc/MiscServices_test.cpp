// The sibling library's editors, its e-mail hand-over and its attachment store.
#include "suite/tesmisc/Tesmisc.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <unistd.h>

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

// A file its caller removes once stored is moved in, not copied; one of another file system is copied.
TEST(MiscServices, TheStoreMovesInTheFilesItIsToldTo)
{
    TestCompany c;
    Session& s = c.session();
    const auto kept = c.folder() / "kept.txt", moved = c.folder() / "moved.txt";
    std::ofstream(kept) << "kept";
    std::ofstream(moved) << "moved";
    auto& IMG = s.buffer<IMAGES>();
    auto stored = [&](unsigned long id) {
        std::ifstream in(storedImageFile(s, id));
        std::string text;
        in >> text;
        return text;
    };
    IMG.RECORDID = 7;
    IMG.FILENAME = kept.string();
    ASSERT_TRUE(STOREIMAGEFILE(s, {moved}));
    EXPECT_TRUE(std::filesystem::exists(kept));
    EXPECT_EQ(stored(7), "kept");
    IMG.RECORDID = 8;
    IMG.FILENAME = moved.string();
    ASSERT_TRUE(STOREIMAGEFILE(s, {moved}));
    EXPECT_FALSE(std::filesystem::exists(moved));
    EXPECT_EQ(stored(8), "moved");
    // Moved already: nothing is left to store under another row.
    IMG.RECORDID = 9;
    EXPECT_FALSE(STOREIMAGEFILE(s, {moved}));

    std::error_code ec;
    const auto shm = std::filesystem::path("/dev/shm") / ("tespr-store-" + std::to_string(::getpid()));
    if (!std::filesystem::create_directory(shm, ec))
        GTEST_SKIP() << "no second file system here";
    const auto far = shm / "far.txt";
    std::ofstream(far) << "far";
    IMG.RECORDID = 10;
    IMG.FILENAME = far.string();
    const bool farStored = STOREIMAGEFILE(s, {far});
    std::filesystem::remove_all(shm, ec);
    ASSERT_TRUE(farStored);
    EXPECT_EQ(stored(10), "far");
}

} // namespace
} // namespace tespr
