// Clients of `tespr serve` for tests and benchmarks: a clerk at a browser (httplib), and raw connections
// that load the server the way slow or hostile clients and open pages do.
#pragma once

#include <chrono>
#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <string_view>
#include <vector>

#include <httplib.h>
#include <nlohmann/json.hpp>

#include "app/serve/Server.h"

namespace tespr::serve::test {

// A server run on a thread of the test's, what it logs kept for the test to read; stopped when it goes.
class RunningServer {
public:
    RunningServer() = default;
    RunningServer(const RunningServer&) = delete;
    RunningServer& operator=(const RunningServer&) = delete;
    ~RunningServer() { stop(); }

    // Starts it with `o` (its log taken over); the port it listens on.
    int start(ServeOptions o);
    void stop();
    // What it has logged so far, a line each.
    std::string log() const;
    // Waits for it to log `text` `times` times (it logs as it goes, so no sleep is needed).
    bool logs(const std::string& text, int times = 1);

private:
    std::unique_ptr<Server> server_;
    std::thread running_;
    mutable std::mutex mu_;
    std::condition_variable logged_;
    std::string log_;
};

// A TCP connection to 127.0.0.1:port from the loopback address `from` ("127.0.0.7"); -1 when none.
int connectFrom(const std::string& from, int port);
bool sendAll(int fd, std::string_view data);
// What the connection sends until `until` has come, it closes, or `safety` passes (a guard against a hang,
// not a measure).
std::string readUntil(int fd, std::string_view until, std::chrono::milliseconds safety = std::chrono::seconds(20));
// The status of an HTTP answer's text; 0 when it is none.
int statusOf(const std::string& answer);

// Connections held open against the server; closed at the end.
class HeldConnections {
public:
    HeldConnections() = default;
    HeldConnections(const HeldConnections&) = delete;
    HeldConnections& operator=(const HeldConnections&) = delete;
    ~HeldConnections();

    // `count` connections that send half a request head and then nothing, spread over 127.0.0.10 and the
    // addresses after it, `perAddress` from each. The number that connected.
    int slowHeads(int port, int count, int perAddress);
    // `count` open pages: event streams of the session `cookie`, each read to its first state. The number
    // whose first state came.
    int pages(int port, const std::string& cookie, int count);

    std::vector<int> fds;
};

// A clerk at a browser.
class BrowserClerk {
public:
    explicit BrowserClerk(int port) : port_(port) {}

    std::string origin() const { return "http://127.0.0.1:" + std::to_string(port_); }
    httplib::Client client() const;
    // Keeps the cookie and the token when it succeeds.
    httplib::Result signIn(const std::string& user, const std::string& password);
    httplib::Result post(const std::string& path, const nlohmann::json& body);
    httplib::Result get(const std::string& path) const;
    // The event stream until `onEvent` returns false.
    void follow(const std::function<bool(const nlohmann::json& event)>& onEvent);
    // Opens the state list, adds state `code` through its form (OK saves it) and closes the list; empty
    // when that went so, else what went wrong. `beforeSave` runs once the code is typed into the form.
    std::string addState(const std::string& code, const std::function<void()>& beforeSave = {});

    std::string cookie, csrf;

private:
    int port_;
};

} // namespace tespr::serve::test
