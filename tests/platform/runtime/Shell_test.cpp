#include "platform/runtime/Shell.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>
#include <unistd.h>

using namespace tespr;
namespace fs = std::filesystem;

TEST(Shell, ArgumentsReachTheProgramUnparsed)
{
    fs::path out = fs::temp_directory_path() / ("tespr-shell-" + std::to_string(::getpid()) + ".txt");
    SystemShell shell;
    // With sh -c, the first argument after the script becomes $0, here the output file, and the
    // rest become "$@". printf repeats its format for each one, so the bars show where every
    // argument ended and that nothing was expanded or run.
    RunResult r = shell.run("/bin/sh", {"-c", "printf '%s|' \"$@\" > \"$0\"", out.string(), "a b", "; rm -rf /nonexistent", "$(id)"}, true);
    ASSERT_TRUE(r.started);
    EXPECT_EQ(r.exitCode, 0);
    std::ifstream in(out);
    std::stringstream text;
    text << in.rdbuf();
    EXPECT_EQ(text.str(), "a b|; rm -rf /nonexistent|$(id)|");
    fs::remove(out);

    EXPECT_EQ(shell.run("sh", {"-c", "exit 3"}, true).exitCode, 3);  // found on PATH
    EXPECT_FALSE(shell.run("/no/such/program", {}, true).started);
    EXPECT_FALSE(shell.run("no-such-program-tespr", {}, false).started);
    RunResult detached = shell.run("true", {}, false);
    EXPECT_TRUE(detached.started);
    EXPECT_FALSE(detached.exitCode);
}

TEST(Shell, RecordingShellKeepsTheRequests)
{
    RecordingShell shell;
    EXPECT_TRUE(shell.open("https://www.irs.gov/pub/irs-pdf/p15.pdf"));
    shell.result = {true, 2};
    RunResult r = shell.run("tespr", {"--company", "Co1"}, true);
    EXPECT_EQ(r.exitCode, 2);
    // The preset result still holds exit code 2, but a run without waiting reports none.
    EXPECT_FALSE(shell.run("tespr", {}, false).exitCode);
    ASSERT_EQ(shell.runs.size(), 2u);
    EXPECT_EQ(shell.runs[0].args, (std::vector<std::string>{"--company", "Co1"}));
    EXPECT_TRUE(shell.runs[0].wait);
    EXPECT_EQ(shell.opened, (std::vector<std::string>{"https://www.irs.gov/pub/irs-pdf/p15.pdf"}));
}

// The desktop opener, as the PATH finds it, swapped for one that leaves a mark.
class DesktopOpener : public ::testing::Test {
protected:
    void SetUp() override
    {
        dir = fs::temp_directory_path() / ("tespr-opener-" + std::to_string(::getpid()));
        fs::create_directories(dir);
        mark = dir / "opened";
        {
            // The inner block closes the script before it is run; the text would otherwise still
            // be buffered, and Linux refuses to execute a file open for writing.
            std::ofstream script(dir / "xdg-open");
            script << "#!/bin/sh\nprintf '%s' \"$1\" > '" << mark.string() << "'\necho 'xdg-open: no method available' >&2\n";
        }
        fs::permissions(dir / "xdg-open", fs::perms::owner_all);
        // The values are copied into strings, since the pointers from getenv may not survive the
        // setenv and unsetenv calls below.
        for (const char* name : {"PATH", "DISPLAY", "WAYLAND_DISPLAY"})
            if (const char* v = std::getenv(name))
                kept.emplace_back(name, v);
        ::setenv("PATH", (dir.string() + ":/usr/bin:/bin").c_str(), 1);
        ::unsetenv("DISPLAY");
        ::unsetenv("WAYLAND_DISPLAY");
    }
    void TearDown() override
    {
        ::unsetenv("DISPLAY");
        // Variables that were unset before the test are not in this list, so DISPLAY is cleared
        // first or a value set by the test would remain.
        for (auto& [name, v] : kept)
            ::setenv(name.c_str(), v.c_str(), 1);
        fs::remove_all(dir);
    }
    fs::path dir, mark;
    std::vector<std::pair<std::string, std::string>> kept;
};

TEST_F(DesktopOpener, WithoutADesktopNothingIsOpenedAndNothingPrinted)
{
    SystemShell shell;
    EXPECT_FALSE(shell.open(dir.string()));
    EXPECT_FALSE(shell.run("xdg-open", {dir.string()}, true).started);
    EXPECT_FALSE(fs::exists(mark));

    // On a desktop the opener is used, its complaints kept out of our output.
    ::setenv("DISPLAY", ":0", 1);
    ::testing::internal::CaptureStderr();
    const bool opened = shell.open(dir.string());
    const std::string printed = ::testing::internal::GetCapturedStderr();
    EXPECT_TRUE(opened);
    EXPECT_EQ(printed, "");
    ASSERT_TRUE(fs::exists(mark));
    std::ifstream in(mark);
    std::string target;
    std::getline(in, target);
    EXPECT_EQ(target, dir.string());
}
