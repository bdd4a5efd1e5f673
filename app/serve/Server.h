// `tespr serve`: serving the company's windows to clerks at browsers.
//
// Each signed-in clerk's session is a process of its own (SessionProcess.h), held to limits of memory,
// processor time and open files, that runs what the clerk opens from the menu; its windows block in the
// clerk's BrowserUi there. The server's HTTP threads never touch a Session or a Window: they relay actions
// to the session process and stream what it publishes (server-sent events: the whole state on connect,
// then what changed). A session process that dies ends that clerk's session alone: the clerk is told why,
// and what its windows left pending is undone at once.
//
// Security: loopback unless TLS is on; a Host header naming anything but the served address is refused
// (no DNS rebinding); every POST needs a same-origin Origin, and every POST of a session its CSRF token
// header; a request with a body is refused from its head, its body unread, unless it carries a live
// session and its token (sign-in aside); the session cookie is 256 random bits, HttpOnly, SameSite=Strict,
// Secure under TLS, and ends after an idle time or at sign-out, freeing its seat; a pay document in the
// company folder goes only to a clerk whose rights let the window that wrote it show it (FileRights.h);
// failed sign-ins are slowed, and while a failure's answer is held back that user ID is not tried again
// (429). Neither passwords nor session ids reach a URL or the log.
//
// Load: one front thread holds every connection; a request reaches a worker only once it has arrived
// whole (a head late past its time, or a body, is cut off; a body over the limit is answered 413 before
// it is read, chunked or not), and the answer is sent by the front thread, so slow clients, event streams
// and the answer to a failed sign-in held back never occupy a worker. Connections from one address and
// sessions are capped, in all and per user.
//
// Its parts: Front.h (the connections), HttpFraming.h (a request's bytes into a request), Clerks.h (the
// clerks' sessions), Routes.h (what each URL does).
#pragma once

#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "app/serve/Menu.h"   // the menu whose items the server opens

namespace tespr {
class Session;
}

namespace tespr::serve {

struct ServeOptions {
    std::filesystem::path folder;       // the company
    std::filesystem::path web;          // the page's files (app/web)
    std::string host = "127.0.0.1";
    int port = 8080;                    // 0: any free port
    std::filesystem::path tlsCert, tlsKey;
    std::chrono::milliseconds idleTimeout{std::chrono::minutes(15)};
    std::chrono::milliseconds failedSignInDelay{1000};  // doubled for each further failure of that user ID, to 16 times
    int workers = 8;                    // threads answering requests
    int maxSessions = 64;               // clerks signed in at once
    int maxPerUser = 4;                 // sessions of one user ID at once
    int maxPerAddress = 64;             // open connections from one address
    std::chrono::milliseconds headerTimeout{std::chrono::seconds(10)};  // a request's head; an idle kept connection
    std::chrono::milliseconds bodyTimeout{std::chrono::seconds(60)};    // a body; an answer the client leaves untaken
    // Each clerk's session process is held to these (0: no limit).
    unsigned sessionMemoryMb = 2048;    // resident memory
    int sessionCpuSeconds = 3600;       // processor time over the session's life
    int sessionOpenFiles = 1024;
    int sessionThreads = 256;           // threads at once
    std::chrono::milliseconds sessionGrace{std::chrono::seconds(5)};   // a signed-out session's time to close
    std::function<void(const std::string&)> log;       // empty: standard error
    // Each clerk's session once it is open and signed on (the served demo's mail server): empty for none.
    std::function<void(Session&)> prepareSession;
};

// "ADDR:PORT" or "[v6]:PORT" into host and port; false when it is neither.
bool parseListen(const std::string& text, std::string& host, int& port);
bool isLoopback(const std::string& host);

class Server {
public:
    // Throws std::invalid_argument when the options are not allowed (a non-loopback address without TLS,
    // half a TLS pair) and std::runtime_error when the certificate cannot be used. Starts the process that
    // starts the session processes, so it is made before the caller starts any thread of its own, on a
    // thread that outlives it (the main thread).
    explicit Server(ServeOptions options);
    ~Server();
    Server(const Server&) = delete;
    Server& operator=(const Server&) = delete;

    // Binds the address; the port bound. Throws std::runtime_error when it cannot.
    int bind();
    // Serves until stop(); signs every clerk out before returning.
    void run();
    // Any thread (a signal watcher's).
    void stop();
    // "http://127.0.0.1:8080/"
    std::string address() const;

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

} // namespace tespr::serve
