/*
 * Checks reading, writing and removing INI settings against files on disk, comparing both the
 * returned values and the exact bytes left behind. The fixture gives each test a folder of its
 * own; put lays down the starting text, an IniFile or IniManager opened on the same path works on
 * it, and text reads the result back. Later expectations build on earlier writes of the same test,
 * so the order of its calls matters.
 */
#include "platform/runtime/IniFile.h"

#include <fstream>
#include <sstream>
#include <thread>

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace tespr;
namespace fs = std::filesystem;

namespace {
class IniFileTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The process id keeps parallel runs apart and the test name keeps the tests of one run
        // apart, so no test meets another's file.
        dir = fs::temp_directory_path() / ("tespr-ini-" + std::to_string(::getpid()) + "-" +
                                           ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::create_directories(dir);
        path = dir / "tespr.INI";
    }
    void TearDown() override { fs::remove_all(dir); }
    // Binary mode here and in text keeps \r\n as written. The unnamed stream closes at the end of
    // the statement, so the text is on disk before an IniFile opens the path.
    void put(const std::string& text) { std::ofstream(path, std::ios::binary) << text; }
    std::string text() const
    {
        std::ifstream in(path, std::ios::binary);
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }
    fs::path dir, path;
};

TEST_F(IniFileTest, ReadsLikeTheProfileFunctions)
{
    put("; settings\n[Display]\nGreenBar = 1\nTitle=\"  Payroll \"\nCount=12abc\nWord=abc\n\n[other]\nGreenBar=2\n");
    IniFile ini(path);
    EXPECT_EQ(ini.getString("DISPLAY", "greenbar"), "1");
    // The enclosing quotes go but the blanks inside them stay; without quotes there would be no
    // way to see that leading blanks survive.
    EXPECT_EQ(ini.getString("display", "Title"), "  Payroll ");
    EXPECT_EQ(ini.getString("Display", "Missing", "none"), "none");
    EXPECT_EQ(ini.getString("Nowhere", "GreenBar", "d"), "d");
    EXPECT_EQ(ini.getInt("Display", "GreenBar", 7), 1);
    // A number is read from the leading digits, so 12abc gives 12. A key that is there but has no
    // digits gives 0; the default 7 is only for a missing key.
    EXPECT_EQ(ini.getInt("Display", "Count", 7), 12);
    EXPECT_EQ(ini.getInt("Display", "Word", 7), 0);
    EXPECT_EQ(ini.getInt("Display", "Missing", 7), 7);
    EXPECT_EQ(ini.getInt("Other", "GreenBar", 7), 2);
    EXPECT_EQ(ini.getDecimal("Display", "Count", Decimal(7)), Decimal(12));
    EXPECT_EQ(ini.getDecimal("Display", "Word", Decimal(7)), Decimal(0));
    EXPECT_EQ(ini.getDecimal("Display", "Missing", Decimal("7.5")), Decimal("7.5"));
    // Names come back in file order and in the file's own spelling, although lookups ignore case.
    EXPECT_EQ(ini.sections(), (std::vector<std::string>{"Display", "other"}));
    EXPECT_EQ(ini.keys("DISPLAY"), (std::vector<std::string>{"GreenBar", "Title", "Count", "Word"}));
    EXPECT_EQ(IniFile(dir / "absent.ini").getInt("a", "b", 5), 5);
}

TEST_F(IniFileTest, WritesChangeOnlyTheirOwnLine)
{
    put("; settings\r\n[Display]\r\nGreenBar=1\r\n; keep me\r\nTitle=x\r\n\r\n[Other]\r\nA=1\r\n");
    IniFile ini(path);
    // The key is found without regard to case and its line keeps the spelling GreenBar, not the
    // caller's GREENBAR.
    EXPECT_TRUE(ini.write("display", "GREENBAR", "0"));
    // A new key goes after the section's last line with text, before the blank line that parts it
    // from [Other].
    EXPECT_TRUE(ini.write("Display", "Beeps", "1"));
    EXPECT_TRUE(ini.write("New", "Key", "v"));
    EXPECT_EQ(text(), "; settings\r\n[Display]\r\nGreenBar=0\r\n; keep me\r\nTitle=x\r\nBeeps=1\r\n\r\n[Other]\r\nA=1\r\n"
                      "\r\n[New]\r\nKey=v\r\n");
    EXPECT_TRUE(ini.removeKey("DISPLAY", "title"));
    // The section goes with its header, its keys and one of the blank lines around it, so a single
    // blank line is left before [New].
    EXPECT_TRUE(ini.removeSection("other"));
    EXPECT_TRUE(ini.removeKey("Nowhere", "x"));  // nothing to do is no failure
    EXPECT_EQ(text(), "; settings\r\n[Display]\r\nGreenBar=0\r\n; keep me\r\nBeeps=1\r\n\r\n[New]\r\nKey=v\r\n");
    // Values that would split a line or a key are refused.
    EXPECT_FALSE(ini.write("Display", "A", "1\n[Evil]"));
    // Written out, A=B=1 would read back as key A with value B=1. The next three would end a
    // section name early, pass for a header, or turn the line into a comment.
    EXPECT_FALSE(ini.write("Display", "A=B", "1"));
    EXPECT_FALSE(ini.write("Dis]play", "A", "1"));
    EXPECT_FALSE(ini.write("Display", "[Evil]", "1"));
    EXPECT_FALSE(ini.write("Display", ";A", "1"));

    IniFile fresh(dir / "new.ini");
    // A new file asks for 0666, and 0666 less the mask 027 is 0640. The mask belongs to the whole
    // process, so it is put back right after the write.
    mode_t old = ::umask(027);
    EXPECT_TRUE(fresh.write("S", "K", "1"));
    ::umask(old);
    EXPECT_EQ(fs::status(fresh.path()).permissions(), fs::perms(0640));  // as any new file, not private
    EXPECT_EQ(fresh.getString("s", "k"), "1");
    // A missing folder is not created; the write reports failure.
    EXPECT_FALSE(IniFile(dir / "no-such-folder" / "x.ini").write("S", "K", "1"));
    // No temporary file is left behind.
    for (auto& e : fs::directory_iterator(dir))
        EXPECT_TRUE(e.path().filename().string().find(".XXXX") == std::string::npos);
}

// A section's keys written in one rewrite: the other keys of the section and the other sections stay, and
// one bad line refuses the whole write with the file as it was; a read of the section is one read of the file.
TEST_F(IniFileTest, ASectionIsWrittenAndReadWhole)
{
    put("[941]\nOld=keep\nA=0\n\n[940]\nB=1\n");
    IniFile ini(path);
    // A is replaced where it stands, while New is added at the end of the section, ahead of the
    // blank line.
    EXPECT_TRUE(ini.writeSection("941", {{"A", "1"}, {"New", "2"}}));
    EXPECT_TRUE(ini.writeSection("944", {{"C", "3"}}));
    EXPECT_EQ(text(), "[941]\nOld=keep\nA=1\nNew=2\n\n[940]\nB=1\n\n[944]\nC=3\n");
    // The first pair is good and only the second holds a line break. A still reading 1 afterwards
    // shows that no pair is applied before all are accepted.
    EXPECT_FALSE(ini.writeSection("941", {{"A", "9"}, {"Evil", "1\n[940]"}}));
    EXPECT_EQ(ini.getString("941", "A"), "1");
    const std::vector<std::pair<std::string, std::string>> whole = {{"Old", "keep"}, {"A", "1"}, {"New", "2"}};
    EXPECT_EQ(ini.section("941"), whole);
    EXPECT_TRUE(ini.section("none").empty());
}

TEST_F(IniFileTest, AWriteOfWhatTheLineAlreadyReadsLeavesTheFileAlone)
{
    // Every window remembers its place as it closes: an unchanged place costs no rewrite of the file.
    put("[UpdatePREmp]\nXPos = 10\nYPos=20\n");
    IniFile ini(path);
    // Replacing the file by a renamed copy would give the path another inode, which a comparison
    // of the text alone could not show.
    auto inode = [&] {
        struct stat st {};
        ::stat(path.c_str(), &st);
        return st.st_ino;
    };
    const auto before = inode();
    EXPECT_TRUE(ini.write("UpdatePREmp", "YPos", "20"));
    EXPECT_EQ(inode(), before);
    EXPECT_EQ(text(), "[UpdatePREmp]\nXPos = 10\nYPos=20\n");
    // A line spelt otherwise is written as before.
    EXPECT_TRUE(ini.write("UpdatePREmp", "XPos", "10"));
    // XPos = 10 already reads as 10, but its blanks differ from the form write produces, so the
    // line is rewritten as XPos=10.
    EXPECT_EQ(text(), "[UpdatePREmp]\nXPos=10\nYPos=20\n");
}

TEST_F(IniFileTest, ConcurrentWritersLoseNothing)
{
    put("[Keep]\nA=1\n");
    std::vector<std::thread> writers;
    for (int w = 0; w < 4; ++w)
        writers.emplace_back([this, w] {
            IniFile ini(path);  // each writer its own handle, as separate processes have
            for (int k = 0; k < 8; ++k) {
                const std::string wn = std::to_string(w), kn = std::to_string(k);
                // Each write must keep what the other threads wrote since this handle was opened.
                // Values differ for every pair, from 0 for w=0, k=0 to 307 for w=3, k=7, so a
                // mixed-up line shows as well as a lost one.
                EXPECT_TRUE(ini.write("W" + wn, "K" + kn, std::to_string(w * 100 + k)));
            }
        });
    for (auto& t : writers)
        t.join();
    IniFile ini(path);
    for (int w = 0; w < 4; ++w)
        for (int k = 0; k < 8; ++k) {
            const std::string wn = std::to_string(w), kn = std::to_string(k);
            // No writer stores -1, so getting the default back means the key was lost.
            EXPECT_EQ(ini.getInt("W" + wn, "K" + kn, -1), w * 100 + k);
        }
    EXPECT_EQ(ini.getString("Keep", "A"), "1");
}

TEST_F(IniFileTest, ManagerKeepsWindowPositionsPerProcedure)
{
    IniManager mgr(path);
    EXPECT_FALSE(mgr.fetchPosition("UpdatePRTimHd"));
    EXPECT_TRUE(mgr.updatePosition("UpdatePRTimHd", {10, 20, 300, 200, true}));
    EXPECT_TRUE(mgr.update("Settings", "Zoom", "100"));
    // The procedure name is matched without regard to case, like any section name.
    auto p = mgr.fetchPosition("updateprtimhd");
    ASSERT_TRUE(p);
    EXPECT_EQ(p->x, 10);
    EXPECT_EQ(p->y, 20);
    EXPECT_EQ(p->width, 300);
    EXPECT_EQ(p->height, 200);
    EXPECT_TRUE(p->maximized);
    EXPECT_EQ(mgr.fetch("settings", "zoom", "0"), "100");
    EXPECT_EQ(mgr.fetch("settings", "other", "0"), "0");
}

} // namespace
