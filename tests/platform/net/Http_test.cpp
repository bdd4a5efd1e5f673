/*
 * Runs tespr::Http against real loopback sockets and checks both the returned status and what is
 * left on disk. The fixture gives a test its own folder and a server with routes for a whole body,
 * an empty one, a redirect and a body cut short. Downloads aim at values.dat in that folder, so
 * listing the folder shows a wrongly created target and a leftover temporary alike. A second,
 * raw-socket server plays a transfer that stops midway; its thread has to be woken and joined
 * before its descriptors are closed.
 */
#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <thread>

#include "platform/net/Net.h"
#include "tests/support/net/LoopbackServers.h"

namespace fs = std::filesystem;
using tespr::HttpOptions;
using tespr::testnet::HttpTestServer;

namespace {

// A file that cannot be opened reads as an empty string, the same as an empty file, so a test
// expecting an empty body first asserts that the target exists.
std::string readFile(const fs::path& p)
{
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

// Byte i is (i * 7 + 3) mod 256: 3, 10, 17 and so on. As 7 is odd, all 256 values occur before the
// pattern repeats, so zero bytes and line breaks are in the body and a copy that stopped at a NUL
// would differ.
std::string binaryBody(std::size_t n)
{
    std::string s;
    for (std::size_t i = 0; i < n; ++i)
        s += char((i * 7 + 3) & 0xff);
    return s;
}

// Answers every request with a header promising a large body, sends a few bytes of it and then nothing
// more until it is destroyed: a transfer that has stalled.
class StallingServer {
public:
    StallingServer()
    {
        listen_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_in a{};
        a.sin_family = AF_INET;
        a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t len = sizeof a;
        if (::bind(listen_, reinterpret_cast<sockaddr*>(&a), sizeof a) != 0 || ::listen(listen_, 4) != 0 ||
            ::getsockname(listen_, reinterpret_cast<sockaddr*>(&a), &len) != 0 || ::pipe(stop_) != 0)
            throw std::runtime_error("cannot listen");
        // The port was zero at bind, so the system picked a free one; getsockname wrote the real
        // number back into a, in network byte order.
        port_ = ntohs(a.sin_port);
        // Started last, because serve() reads listen_ and stop_ and both must hold open
        // descriptors by then.
        thread_ = std::thread([this] { serve(); });
    }
    ~StallingServer()
    {
        (void)!::write(stop_[1], "x", 1);
        // serve() closes its accepted sockets before it returns. Closing the listening socket or
        // the pipe before this join would leave the thread polling descriptor numbers that are
        // gone or already reused.
        thread_.join();
        ::close(listen_);
        ::close(stop_[0]);
        ::close(stop_[1]);
    }
    std::string url() const { return "http://127.0.0.1:" + std::to_string(port_) + "/stalled.bin"; }

private:
    void serve()
    {
        // Accepted sockets stay open until the stop. Closing one after the answer would turn the
        // stall into a body cut short, which is a different failure.
        std::vector<int> open;
        for (;;) {
            pollfd fds[2] = {{listen_, POLLIN, 0}, {stop_[0], POLLIN, 0}};
            ::poll(fds, 2, -1);
            // The pipe is looked at before accept, which would block if no connection were waiting
            // and leave the destructor stuck in join.
            if (fds[1].revents)
                break;
            int fd = ::accept(listen_, nullptr, nullptr);
            if (fd < 0)
                continue;
            open.push_back(fd);
            std::string request;
            char buf[1024];
            // The blank line that ends the request may arrive split over two reads, so the search
            // covers everything collected so far.
            while (request.find("\r\n\r\n") == std::string::npos) {
                ssize_t n = ::read(fd, buf, sizeof buf);
                if (n <= 0)
                    break;
                request.append(buf, std::size_t(n));
            }
            // Only the 11 bytes of "first bytes" follow the header, leaving the client waiting for
            // the other 99989.
            const std::string head = "HTTP/1.1 200 OK\r\nContent-Length: 100000\r\n\r\nfirst bytes";
            (void)!::write(fd, head.data(), head.size());
        }
        for (int fd : open)
            ::close(fd);
    }
    int listen_ = -1;
    // serve() polls the read end [0]; the destructor writes one byte to the write end [1].
    int stop_[2] = {-1, -1};
    int port_ = 0;
    std::thread thread_;
};

class Download : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The process id and the test name keep tests running in parallel apart; remove_all clears
        // what an earlier run with the same id may have left.
        folder = fs::temp_directory_path() /
                 ("tespr_http_" + std::to_string(::getpid()) + "_" +
                  ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(folder);
        fs::create_directories(folder);
        server.route("/good.bin", {200, good, -1, {}});
        server.route("/empty.txt", {200, "", -1, {}});
        server.route("/moved", {302, "", -1, "/good.bin"});
        // Hands over 1000 bytes of body but 70000 as the length, so the answer starts as a success
        // and ends 69000 bytes early.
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
        // The old copy is written in a block of its own, so the stream is flushed and closed
        // before the download replaces the file.
        const fs::path target = folder / "values.dat";
        { std::ofstream(target) << "old copy"; }
        const auto st = http->download(server.url(c.path), target);
        EXPECT_TRUE(st.ok) << st.error;
        // For /moved this is the status of the final answer, not the 302 that led to it.
        EXPECT_EQ(st.httpCode, 200);
        ASSERT_TRUE(fs::exists(target));
        EXPECT_EQ(readFile(target), c.expected);
        EXPECT_EQ(folderContents(), std::vector<std::string>{"values.dat"}); // no temporary left behind
    }
    // The published file changes under the same name: a cached copy must not be taken.
    EXPECT_NE(server.requests().front().find("Cache-Control: no-cache"), std::string::npos);
}

// The cases share one folder without clearing it, so a file left by one of them would also fail
// those after it.
TEST_F(Download, FailuresLeaveNoFileUnderTheTargetName)
{
    struct Case {
        const char* name;
        std::string url;
        // Zero is expected where no HTTP answer is received, as with a closed port or a file URL.
        // A negative value skips the check.
        long httpCode;
        HttpOptions options;
    };
    HttpOptions small;
    small.maxBytes = 4096;
    HttpOptions cancelling;
    // Returning false asks for the transfer to be cancelled, so this one is given up at the first
    // progress call.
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

// /short.bin fails only after data has arrived. A download writing straight into the target would
// have destroyed the old copy by then.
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
    // The old content must be replaced, not appended to. The 404 further down starts with the good
    // body still in the string and must empty it.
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

TEST_F(Download, RedirectsToAnotherHostOnlyWhenAllowed)
{
    // The same loopback server under another host name.
    HttpTestServer other;
    other.route("/good.bin", {200, good, -1, {}});
    server.route("/elsewhere", {302, "redirect body", -1, "http://localhost:" + std::to_string(other.port()) + "/good.bin"});
    // Same host name, different port: this counts as the same host and is followed with default
    // options, while localhost does not, although it reaches the same machine.
    server.route("/sameHost", {301, "", -1, "http://127.0.0.1:" + std::to_string(other.port()) + "/good.bin"});
    const fs::path target = folder / "values.dat";

    auto st = http->download(server.url("/elsewhere"), target);
    EXPECT_FALSE(st.ok);
    EXPECT_EQ(st.error, "Redirected to another host: localhost");
    EXPECT_TRUE(folderContents().empty());
    // Shows that the redirect was refused before any request went to the new host, not after
    // fetching from it.
    EXPECT_TRUE(other.requests().empty());

    HttpOptions allowed;
    allowed.allowOtherHosts = true;
    st = http->download(server.url("/elsewhere"), target, allowed);
    EXPECT_TRUE(st.ok) << st.error;
    EXPECT_EQ(readFile(target), good);  // nothing of the redirect's own body

    std::string body;
    st = http->get(server.url("/sameHost"), body);
    EXPECT_TRUE(st.ok) << st.error;
    EXPECT_EQ(body, good);

    HttpOptions noHops;
    // /moved needs a single hop, which is already one more than zero allows.
    noHops.maxRedirects = 0;
    EXPECT_EQ(http->get(server.url("/moved"), body, noHops).error, "Too many redirects");
}

TEST_F(Download, StalledTransferEndsAtTheLowSpeedLimit)
{
    StallingServer stalled;
    HttpOptions o;
    // Fewer than 100 bytes per second for one second ends the transfer. The server falls silent
    // after 11 bytes, so the limit is reached soon after.
    o.lowSpeedBytes = 100;
    o.lowSpeedTime = std::chrono::seconds(1);
    ASSERT_EQ(o.timeout.count(), 0);  // no whole-transfer limit would end it
    const fs::path target = folder / "values.dat";
    const auto st = http->download(stalled.url(), target, o);
    EXPECT_FALSE(st.ok);
    // The header came in before the stall, so its status is kept although the download failed.
    EXPECT_EQ(st.httpCode, 200);
    EXPECT_NE(st.error.find("too slow"), std::string::npos) << st.error;
    EXPECT_TRUE(folderContents().empty());
}

} // namespace
