#include "tests/app/serve/ServeClients.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <map>
#include <regex>

namespace tespr::serve::test {

using nlohmann::json;
using Clock = std::chrono::steady_clock;
using namespace std::chrono_literals;

int connectFrom(const std::string& from, int port)
{
    int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0)
        return -1;
    sockaddr_in a{};
    a.sin_family = AF_INET;
    inet_pton(AF_INET, from.c_str(), &a.sin_addr);
    sockaddr_in to{};
    to.sin_family = AF_INET;
    to.sin_port = htons(static_cast<std::uint16_t>(port));
    inet_pton(AF_INET, "127.0.0.1", &to.sin_addr);
    if (::bind(fd, reinterpret_cast<sockaddr*>(&a), sizeof a) != 0 ||
        ::connect(fd, reinterpret_cast<sockaddr*>(&to), sizeof to) != 0) {
        ::close(fd);
        return -1;
    }
    return fd;
}

bool sendAll(int fd, std::string_view data)
{
    while (!data.empty()) {
        ssize_t n = ::send(fd, data.data(), data.size(), MSG_NOSIGNAL);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        data.remove_prefix(static_cast<std::size_t>(n));
    }
    return true;
}

std::string readUntil(int fd, std::string_view until, std::chrono::milliseconds safety)
{
    std::string got;
    const auto end = Clock::now() + safety;
    while (until.empty() || got.find(until) == std::string::npos) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(end - Clock::now()).count();
        pollfd p{fd, POLLIN, 0};
        if (left <= 0 || ::poll(&p, 1, static_cast<int>(left)) <= 0)
            break;
        char buffer[8192];
        ssize_t n = ::recv(fd, buffer, sizeof buffer, 0);
        if (n <= 0)
            break;
        got.append(buffer, static_cast<std::size_t>(n));
    }
    return got;
}

int statusOf(const std::string& answer)
{
    std::smatch m;
    return std::regex_search(answer, m, std::regex("^HTTP/1\\.[01] (\\d{3}) ")) ? std::stoi(m[1]) : 0;
}

HeldConnections::~HeldConnections()
{
    for (int fd : fds)
        ::close(fd);
}

int HeldConnections::slowHeads(int port, int count, int perAddress)
{
    int made = 0;
    for (int i = 0; i < count; ++i) {
        const std::string from = "127.0.0." + std::to_string(10 + i / perAddress);
        int fd = connectFrom(from, port);
        if (fd < 0)
            continue;
        fds.push_back(fd);
        made += sendAll(fd, "GET / HTTP/1.1\r\nHost: 127.0.0.1:" + std::to_string(port) + "\r\nX-Slow: ");
    }
    return made;
}

int HeldConnections::pages(int port, const std::string& cookie, int count)
{
    const std::string request = "GET /api/events HTTP/1.1\r\nHost: 127.0.0.1:" + std::to_string(port) +
                                "\r\nCookie: tespr_session=" + cookie + "\r\nAccept: text/event-stream\r\n\r\n";
    std::vector<int> opened;
    for (int i = 0; i < count; ++i) {
        int fd = connectFrom("127.0.0.1", port);
        if (fd >= 0 && sendAll(fd, request))
            opened.push_back(fd);
        else if (fd >= 0)
            ::close(fd);
    }
    int streaming = 0;
    const auto end = Clock::now() + 20s;     // for them all: a server that cannot feed them fails once
    for (int fd : opened) {
        fds.push_back(fd);
        const auto left = std::max(std::chrono::milliseconds(1),
                                   std::chrono::duration_cast<std::chrono::milliseconds>(end - Clock::now()));
        streaming += readUntil(fd, "event: state", left).find("event: state") != std::string::npos;
    }
    return streaming;
}

httplib::Client BrowserClerk::client() const
{
    httplib::Client c("127.0.0.1", port_);
    c.set_read_timeout(20s);
    c.set_connection_timeout(20s);
    return c;
}

httplib::Result BrowserClerk::signIn(const std::string& user, const std::string& password)
{
    auto r = client().Post("/api/signin", {{"Origin", origin()}}, json{{"user", user}, {"password", password}}.dump(),
                           "application/json");
    std::smatch m;
    const std::string setCookie = r ? r->get_header_value("Set-Cookie") : "";
    if (r && r->status == 200 && std::regex_search(setCookie, m, std::regex("^tespr_session=([0-9a-f]{64});"))) {
        cookie = m[1];
        csrf = json::parse(r->body).at("csrf").get<std::string>();
    }
    return r;
}

httplib::Result BrowserClerk::post(const std::string& path, const json& body)
{
    return client().Post(path.c_str(),
                         {{"Cookie", "tespr_session=" + cookie}, {"Origin", origin()}, {"X-CSRF-Token", csrf}},
                         body.dump(), "application/json");
}

httplib::Result BrowserClerk::get(const std::string& path) const
{
    return client().Get(path.c_str(), {{"Cookie", "tespr_session=" + cookie}});
}

void BrowserClerk::follow(const std::function<bool(const json&)>& onEvent)
{
    std::string buffer;
    client().Get("/api/events", {{"Cookie", "tespr_session=" + cookie}}, [&](const char* data, std::size_t n) {
        buffer.append(data, n);
        for (std::size_t end; (end = buffer.find("\n\n")) != std::string::npos;) {
            std::string block = buffer.substr(0, end);
            buffer.erase(0, end + 2);
            auto at = block.find("data: ");
            if (at != std::string::npos && !onEvent(json::parse(block.substr(at + 6))))
                return false;
        }
        return true;
    });
}

std::string BrowserClerk::addState(const std::string& code, const std::function<void()>& beforeSave)
{
    auto open = post("/api/open", {{"export", "BROWSEPRSTATE@F"}});
    if (!open || open->status != 202)
        return "the state list did not open: " + (open ? std::to_string(open->status) : std::string("no answer"));
    std::map<int, std::string> procedures;     // window id: procedure
    int list = 0, form = 0;
    std::uint64_t acted = 0;
    enum { Listing, Inserting, Choosing, Saving, Closing, Done } stage = Listing;
    std::string why;
    auto act = [&](const json& e, int window, json event) {
        acted = e["number"].get<std::uint64_t>();
        auto r = post("/api/action", {{"seen", acted}, {"window", window}, {"event", std::move(event)}});
        if (!r || r->status != 202)
            why = "an action was not taken";
        return why.empty();
    };
    follow([&](const json& e) {
        for (auto& w : e["windows"])
            if (w.contains("snapshot"))
                procedures[w["id"].get<int>()] = w["snapshot"]["procedure"].get<std::string>();
        std::vector<int> order = e["order"].get<std::vector<int>>();
        const int top = order.empty() ? 0 : order.back();
        if (e["question"].is_object()) {
            why = "asked: " + e["question"].dump();
            return false;
        }
        const bool newer = e["number"].get<std::uint64_t>() > acted;
        switch (stage) {
        case Listing:
            if (top && procedures[top] == "BrowsePRState") {
                list = top;
                stage = Inserting;
                return act(e, list, {{"kind", "Accepted"}, {"control", "?Insert"}});
            }
            return true;
        case Inserting:
            if (top && procedures[top] == "UpdatePRState") {
                form = top;
                stage = Choosing;
                return act(e, form, {{"kind", "Accepted"}, {"control", "?PRS:StateID"}, {"text", code}});
            }
            return true;
        case Choosing:
            if (!newer)
                return true;
            if (beforeSave)
                beforeSave();
            stage = Saving;
            return act(e, form, {{"kind", "Accepted"}, {"control", "?OK"}});
        case Saving:
            if (top == list) {
                stage = Closing;
                return act(e, list, {{"kind", "Accepted"}, {"control", "?Close"}});
            }
            return true;
        case Closing:
            if (order.empty())
                stage = Done;
            return stage != Done;
        case Done:
            return false;
        }
        return false;
    });
    if (stage != Done && why.empty())
        why = "the stream ended before the state was saved and the list closed";
    return why;
}

int RunningServer::start(ServeOptions o)
{
    o.log = [this](const std::string& line) {
        {
            std::lock_guard lock(mu_);
            log_ += line + "\n";
        }
        logged_.notify_all();
    };
    server_ = std::make_unique<Server>(std::move(o));
    const int port = server_->bind();
    running_ = std::thread([this] { server_->run(); });
    return port;
}

void RunningServer::stop()
{
    if (!server_)
        return;
    server_->stop();
    if (running_.joinable())
        running_.join();
    server_.reset();
}

std::string RunningServer::log() const
{
    std::lock_guard lock(mu_);
    return log_;
}

bool RunningServer::logs(const std::string& text, int times)
{
    std::unique_lock lock(mu_);
    return logged_.wait_for(lock, std::chrono::seconds(20), [&] {
        int n = 0;
        for (std::size_t at = log_.find(text); at != std::string::npos; at = log_.find(text, at + 1))
            ++n;
        return n >= times;
    });
}

} // namespace tespr::serve::test
