#include "core/library/Services.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/net/Net.h"
#include "platform/runtime/IniFile.h"
#include "platform/runtime/Shell.h"
#include "platform/window/ScriptUi.h"
#include "tests/support/FileBytes.h"
#include "tests/support/net/LoopbackServers.h"

using namespace tespr;
using namespace tespr::testnet;
namespace fs = std::filesystem;

namespace {

struct DesktopTest : ::testing::Test {
    ScriptUi ui;
    Session s;
    fs::path folder;
    DesktopTest()
    {
        s.setUi(ui);
        folder = fs::temp_directory_path() / ("tespr-desktop-" + std::to_string(::getpid()));
        fs::create_directories(folder);
        s.currentFolder = folder;
    }
    ~DesktopTest() override { fs::remove_all(folder); }
};

TEST_F(DesktopTest, DownloadWritesTheFileOnlyWhenItArrivedWhole)
{
    HttpTestServer server;
    std::string body(5000, 'v');
    server.route("/federal.tps", {200, body});
    server.route("/empty.tps", {200, ""});
    server.route("/short.tps", {200, "only part", 4096});
    s.setHttp(std::shared_ptr<Http>(makeHttp()));

    struct Case { std::string url; bool exists; std::string content; } cases[] = {
        {server.url("/federal.tps"), true, body},
        {server.url("/empty.tps"), true, ""},
        {server.url("/missing.tps"), false, ""},
        {server.url("/short.tps"), false, ""},
        {"http://127.0.0.1:" + std::to_string(closedLoopbackPort()) + "/federal.tps", false, ""},
    };
    for (auto& c : cases) {
        fs::remove(folder / "FEDERAL.TPS");
        ui.on("DownloadUrlToFile");
        EXPECT_EQ(DownloadUrlToFile(s, "FEDERAL.TPS   ", c.url + "  "), "FEDERAL.TPS") << c.url;
        EXPECT_EQ(fs::exists(folder / "FEDERAL.TPS"), c.exists) << c.url;
        if (c.exists) {
            EXPECT_EQ(tespr::testing::fileBytes(folder / "FEDERAL.TPS"), c.content) << c.url;
        }
        // No leftover partial file beside the target either.
        EXPECT_EQ(std::distance(fs::directory_iterator(folder), fs::directory_iterator()), c.exists ? 1 : 0)
            << c.url;
    }
    ui.done();
    ASSERT_FALSE(ui.windows.empty());
    EXPECT_EQ(ui.windows[0].caption, "");
    EXPECT_EQ(ui.windows[0].visible, (std::vector<std::string>{"Please Wait, Downloading...", "URL"}));
    EXPECT_TRUE(ui.messages.empty());
}

TEST_F(DesktopTest, DownloadTakesTheAddressFirstWhenNamed)
{
    HttpTestServer server;
    server.route("/links.txt", {200, "link"});
    s.setHttp(std::shared_ptr<Http>(makeHttp()));
    ui.on("DownloadUrlToFile");
    EXPECT_EQ(DownloadUrlToFile(s, WebAddress{server.url("/links.txt")}, "LINKS.TXT"), "LINKS.TXT");
    EXPECT_EQ(tespr::testing::fileBytes(folder / "LINKS.TXT"), "link");
    ui.done();
}

// Reports a transfer of 100,000 bytes in steps of 1,000 and writes the file only when nobody stopped it.
struct SteppingHttp : Http {
    int steps = 0;
    HttpStatus download(const std::string&, const fs::path& target, const HttpOptions& o) override
    {
        for (std::uint64_t got = 0; got <= 100000; got += 1000) {
            ++steps;
            if (o.progress && !o.progress(got, 100000))
                return {false, 200, "Cancelled"};
        }
        std::ofstream(target) << "whole";
        return {true, 200, {}};
    }
    HttpStatus get(const std::string&, std::string&, const HttpOptions&) override { return {}; }
};

TEST_F(DesktopTest, DownloadWaitWindowCancelStopsTheTransfer)
{
    auto http = std::make_shared<SteppingHttp>();
    s.setHttp(http);
    const std::string title = "Please Wait, Downloading...";

    ui.on("DownloadUrlToFile");
    ui.cancelProgressAt(30);
    DownloadUrlToFile(s, "FEDERAL.TPS", "https://example.com/federal.tps");
    EXPECT_FALSE(fs::exists(folder / "FEDERAL.TPS"));
    EXPECT_EQ(http->steps, 31);  // stopped at the first step after the press
    ASSERT_FALSE(ui.progressShown.empty());
    EXPECT_EQ(ui.progressShown.back(), std::make_pair(title, -1));  // the progress is closed with the window
    EXPECT_EQ(ui.progressLines.front(), "0% Completed  KB Received 0  https://example.com/federal.tps");

    ui.on("DownloadUrlToFile");
    http->steps = 0;
    DownloadUrlToFile(s, "FEDERAL.TPS", "https://example.com/federal.tps");
    EXPECT_EQ(tespr::testing::fileBytes(folder / "FEDERAL.TPS"), "whole");
    EXPECT_EQ(http->steps, 101);
    ui.done();
}

TEST_F(DesktopTest, DownloadFollowsARedirectToAnotherHostOnlyWhenTheSettingAllows)
{
    HttpTestServer other;
    other.route("/federal.tps", {200, "values"});
    HttpTestServer server;
    server.route("/federal.tps", {302, "", -1, "http://localhost:" + std::to_string(other.port()) + "/federal.tps"});
    s.setHttp(std::shared_ptr<Http>(makeHttp()));
    auto ini = std::make_shared<IniManager>(folder / "settings.INI");
    windowSettings(s).ini = ini;

    ui.on("DownloadUrlToFile");
    DownloadUrlToFile(s, "FEDERAL.TPS", server.url("/federal.tps"));
    EXPECT_FALSE(fs::exists(folder / "FEDERAL.TPS"));
    EXPECT_TRUE(other.requests().empty());

    ini->update("Download", "AllowRedirectToOtherHost", "1");
    ui.on("DownloadUrlToFile");
    DownloadUrlToFile(s, "FEDERAL.TPS", server.url("/federal.tps"));
    EXPECT_EQ(tespr::testing::fileBytes(folder / "FEDERAL.TPS"), "values");
    ui.done();
}

TEST_F(DesktopTest, ShellFailuresAreExplainedWithTheDocument)
{
    auto shell = std::make_shared<RecordingShell>();
    s.setShell(shell);
    std::ofstream(folder / "voucher.pdf") << "%PDF";

    ShellOpenDocument(s, "voucher.pdf  ");
    ASSERT_EQ(shell->opened.size(), 1u);
    EXPECT_EQ(fs::path(shell->opened[0]), folder / "voucher.pdf");

    ui.expectMessage("", "File not found|gone.pdf");
    ShellOpenDocument(s, "gone.pdf");
    ui.expectMessage("", "Path not found|nowhere/gone.pdf");
    ShellOpenDocument(s, "nowhere/gone.pdf");
    EXPECT_EQ(shell->opened.size(), 1u);

    shell->opens = false;
    ui.expectMessage("", "No program associated with this file|voucher.pdf");
    ShellOpenDocument(s, "voucher.pdf");
    ui.expectMessage("", "No program associated with this file|https://example.com/forms");
    ShellOpenDocument(s, "https://example.com/forms");
    ui.done();
    EXPECT_EQ(ui.messages.at(0).icon, Icon::None);
}

TEST(ShellFailureText, KnownCodesOnly)
{
    EXPECT_EQ(shellFailureText(31), "No program associated with this file");
    EXPECT_EQ(shellFailureText(11), "Invalid program file.  Non Windows or corrupt .exe file");
    EXPECT_EQ(shellFailureText(4), "");
    EXPECT_EQ(shellFailureText(32), "");
}

} // namespace
