#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <unistd.h>

#include "platform/net/Net.h"
#include "tests/support/net/LoopbackServers.h"

namespace fs = std::filesystem;
using tespr::HttpOptions;
using tespr::testnet::HttpTestServer;

namespace {

std::string readFile(const fs::path& p)
{
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

std::string binaryBody(std::size_t n)
{
    std::string s;
    for (std::size_t i = 0; i < n; ++i)
        s += char((i * 7 + 3) & 0xff);
    return s;
}

class Download : public ::testing::Test {
protected:
    void SetUp() override
    {
        folder = fs::temp_directory_path() /
                 ("tespr_http_" + std::to_string(::getpid()) + "_" +
                  ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(folder);
        fs::create_directories(folder);
        server.route("/good.bin", {200, good, -1, {}});
        server.route("/empty.txt", {200, "", -1, {}});
        server.route("/moved", {302, "", -1, "/good.bin"});
        server.route("/short.bin", {200, good.substr(0, 1000), long(good.size()), {}});
    }
    void TearDown() override { fs::remove_all(folder); }

    std::vector<std::string> folderContents() const
    {
        std::vector<std::string> names;
        for (const auto& e : fs::directory_iterator(folder))
            names.push_back(e.path().filename().string());
        return names;
    }

    const std::string good = binaryBody(70000);
    HttpTestServer server;
    fs::path folder;
    std::unique_ptr<tespr::Http> http = tespr::makeHttp();
};

TEST_F(Download, CompleteAnswersReplaceTheTarget)
{
    struct Case { const char* path; std::string expected; };
    const Case cases[] = {{"/good.bin", good}, {"/empty.txt", ""}, {"/moved", good}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        const fs::path target = folder / "values.dat";
        { std::ofstream(target) << "old copy"; }
        const auto st = http->download(server.url(c.path), target);
        EXPECT_TRUE(st.ok) << st.error;
        EXPECT_EQ(st.httpCode, 200);
        ASSERT_TRUE(fs::exists(target));
        EXPECT_EQ(readFile(target), c.expected);
        EXPECT_EQ(folderContents(), std::vector<std::string>{"values.dat"}); // no temporary left behind
    }
    // The published file changes under the same name: a cached copy must not be taken.
    EXPECT_NE(server.requests().front().find("Cache-Control: no-cache"), std::string::npos);
}

TEST_F(Download, FailuresLeaveNoFileUnderTheTargetName)
{
    struct Case {
        const char* name;
        std::string url;
        long httpCode;
        HttpOptions options;
    };
    HttpOptions small;
    small.maxBytes = 4096;
    HttpOptions cancelling;
    cancelling.progress = [](std::uint64_t, std::uint64_t) { return false; };
    const Case cases[] = {
        {"not found", server.url("/missing.bin"), 404, {}},
        {"server down", "http://127.0.0.1:" + std::to_string(tespr::testnet::closedLoopbackPort()) + "/x", 0, {}},
        {"cut short", server.url("/short.bin"), 200, {}},
        {"over the size limit", server.url("/good.bin"), 200, small},
        {"cancelled", server.url("/good.bin"), -1, cancelling},
        {"not a web address", "file:///etc/hostname", 0, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const fs::path target = folder / "values.dat";
        const auto st = http->download(c.url, target, c.options);
        EXPECT_FALSE(st.ok);
        EXPECT_FALSE(st.error.empty());
        if (c.httpCode >= 0) {
            EXPECT_EQ(st.httpCode, c.httpCode);
        }
        EXPECT_TRUE(folderContents().empty());
    }
}

TEST_F(Download, FailureKeepsAnEarlierCopy)
{
    const fs::path target = folder / "values.dat";
    { std::ofstream(target) << "old copy"; }
    EXPECT_FALSE(http->download(server.url("/short.bin"), target).ok);
    EXPECT_EQ(readFile(target), "old copy");
}

TEST_F(Download, UnwritableFolderIsReported)
{
    const auto st = http->download(server.url("/good.bin"), folder / "no such folder" / "values.dat");
    EXPECT_FALSE(st.ok);
    EXPECT_NE(st.error.find("no such folder"), std::string::npos);
}

TEST_F(Download, GetReadsIntoMemory)
{
    std::string body = "stale";
    auto st = http->get(server.url("/good.bin"), body);
    EXPECT_TRUE(st.ok) << st.error;
    EXPECT_EQ(body, good);

    st = http->get(server.url("/missing.bin"), body);
    EXPECT_FALSE(st.ok);
    EXPECT_EQ(st.httpCode, 404);
    EXPECT_EQ(st.error, "HTTP 404");
    EXPECT_TRUE(body.empty());
}

} // namespace
