// The front: one thread holds every connection (accepting, reading, writing, TLS, deadlines, limits); a
// worker sees a request only once it has arrived whole, framed by HttpFraming.h, and writes its answer
// through the front, which sends it.
#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <istream>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "app/serve/HttpFraming.h"

struct ssl_ctx_st;

namespace tespr::serve {

struct ServeOptions;

// A page's event stream, fed by its clerk's watcher.
class EventStream {
public:
    virtual ~EventStream() = default;
    // Queues bytes; false once the stream is to end (its client gone or too far behind).
    virtual bool push(const std::string& data) = 0;
    // Closed once what is queued is sent.
    virtual void end() = 0;
};

struct Request {
    http::Head head;
    std::map<std::string, std::string> params;   // the query's
    std::string body;
    bool tooLarge = false;      // its body was over the limit and left unread
    std::string remoteAddr;

    const std::string& method() const { return head.method; }
    const std::string& path() const { return head.path; }
    // A header by its name in lower case; empty when absent.
    std::string header(std::string_view name) const { return head.header(name); }
    std::string param(const std::string& key) const
    {
        auto it = params.find(key);
        return it == params.end() ? std::string() : it->second;
    }
};

struct Response {
    int status = 404;
    std::vector<std::pair<std::string, std::string>> headers;
    std::string type, body;
    // Streamed instead of the body when set, `size` bytes of it.
    std::shared_ptr<std::istream> file;
    std::uint64_t size = 0;
    // The answer goes out no sooner than this after the request; the worker is free meanwhile.
    std::chrono::milliseconds hold{0};
    // An event stream: its head is sent chunked, then this gets the stream.
    std::function<void(std::shared_ptr<EventStream>)> events;

    void setHeader(std::string name, std::string value) { headers.emplace_back(std::move(name), std::move(value)); }
    void text(int s, std::string b)
    {
        status = s;
        type = "text/plain; charset=utf-8";
        body = std::move(b);
    }
};

struct FrontHooks {
    // The most a request's body may hold, by its path.
    std::function<std::uint64_t(const http::Head&)> limitOf;
    // On the front thread, for a head that announces a body: a refusal, answered with the body unread.
    std::function<http::Refusal(const http::Head&)> admitBody;
    // On a worker.
    std::function<void(const Request&, Response&)> handle;
};

class Front {
public:
    // `tls`: null for plain HTTP.
    Front(ssl_ctx_st* tls, const ServeOptions& options, FrontHooks hooks);
    ~Front();
    Front(const Front&) = delete;
    Front& operator=(const Front&) = delete;

    // The port bound; -1 when the address cannot be bound.
    int bind(const std::string& host, int port);
    // Serves until stop(); every connection is closed and every worker ended on return.
    void run();
    // Any thread.
    void stop();

    struct Loop;

private:
    std::unique_ptr<Loop> loop_;
};

} // namespace tespr::serve
