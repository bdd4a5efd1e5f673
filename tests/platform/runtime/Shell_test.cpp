#include "platform/runtime/Shell.h"

#include <filesystem>
#include <fstream>
#include <sstream>

#include <gtest/gtest.h>
#include <unistd.h>

using namespace tespr;
namespace fs = std::filesystem;

TEST(Shell, ArgumentsReachTheProgramUnparsed)
{
    fs::path out = fs::temp_directory_path() / ("tespr-shell-" + std::to_string(::getpid()) + ".txt");
    SystemShell shell;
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
    EXPECT_FALSE(shell.run("tespr", {}, false).exitCode);
    ASSERT_EQ(shell.runs.size(), 2u);
    EXPECT_EQ(shell.runs[0].args, (std::vector<std::string>{"--company", "Co1"}));
    EXPECT_TRUE(shell.runs[0].wait);
    EXPECT_EQ(shell.opened, (std::vector<std::string>{"https://www.irs.gov/pub/irs-pdf/p15.pdf"}));
}
