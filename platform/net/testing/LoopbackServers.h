// Small servers on 127.0.0.1 for the tests and the demo that need the real protocol: an HTTP server with
// canned answers and an SMTP server that captures what it receives. Each listens on a free port, serves
// connections one at a time on its own thread, gives up on a silent client after a few seconds and stops
// when destroyed.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <thread>
#include <vector>

struct ssl_st;
struct ssl_ctx_st;

namespace tespr::testnet {

// A listening socket on 127.0.0.1 with a thread that hands each accepted connection to serve().
class LoopbackListener {
public:
    LoopbackListener(const LoopbackListener&) = delete;
    LoopbackListener& operator=(const LoopbackListener&) = delete;
    int port() const { return port_; }

protected:
    explicit LoopbackListener(int port = 0);   // 0: any free port
    virtual ~LoopbackListener();
    void start(); // the derived class calls it last in its constructor
    void stop();  // and first in its destructor
    virtual void serve(int fd) = 0;

private:
    void loop();
    int listenFd_ = -1;
    int stopPipe_[2] = {-1, -1};
    int port_ = 0;
    std::thread thread_;
};

// A line-oriented connection with a read timeout, plain or TLS, for the servers' own use.
class Connection {
public:
    explicit Connection(int fd) : fd_(fd) {}
    ~Connection();
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;
    bool readLine(std::string& line, std::size_t max = 64 * 1024); // without CRLF; false on close/timeout
    bool write(const std::string& data);
    bool startTls(ssl_ctx_st* context); // server side handshake
    bool tls() const { return ssl_ != nullptr; }

private:
    bool fill();
    int fd_;
    ssl_st* ssl_ = nullptr;
    std::string buffer_;
};

// A self-signed certificate for 127.0.0.1 (that address only, not "localhost"), made once per process.
// The file holds it in PEM, for a client told to trust it.
const std::string& testCertificateFile();

// A self-signed certificate for 127.0.0.1 with its key, in PEM, valid `days` days: for a loopback server
// whose certificate outlives the process (the demo company's mail server).
struct LoopbackIdentity {
    std::string certificatePem, keyPem;
};
LoopbackIdentity makeLoopbackIdentity(int days);

// A port on 127.0.0.1 on which nothing listens ("server down").
int closedLoopbackPort();

class HttpTestServer : public LoopbackListener {
public:
    struct Response {
        int status = 200;
        std::string body;
        // Content-Length announced; -1 = the body's size. A larger value makes the server send the body
        // and close the connection, a body cut short.
        long declaredLength = -1;
        std::string location; // for redirects
    };
    HttpTestServer();
    ~HttpTestServer() override;

    void route(const std::string& path, Response response);
    std::string url(const std::string& path) const;
    // Request lines and headers received, one entry per request.
    std::vector<std::string> requests() const;

private:
    void serve(int fd) override;
    mutable std::mutex mutex_;
    std::map<std::string, Response> routes_;
    std::vector<std::string> requests_;
};

class SmtpTestServer : public LoopbackListener {
public:
    struct Message {
        std::string mailFrom;                // the address inside MAIL FROM:<...>
        std::vector<std::string> recipients; // accepted RCPT TO addresses
        std::string data;                    // the DATA content, dot-stuffing undone, CRLF kept
        bool overTls = false;
    };
    struct Authentication {
        std::string user;
        std::string password;
        bool overTls = false;
    };
    struct Options {
        bool advertiseAuth = false; // offer AUTH PLAIN in EHLO; AUTH is refused without TLS
        bool offerStartTls = false;
        bool implicitTls = false;   // TLS from the first byte, as on port 465
        std::string user;           // the credentials AUTH accepts
        std::string password;
        std::set<std::string> refusedRecipients;
        // Messages to these addresses lose the connection part way through their content.
        std::set<std::string> dropDuringData;
        int port = 0;                 // 0: any free port
        LoopbackIdentity identity;    // none: the process's test certificate
        // Told of each message as it is taken, on the server's thread.
        std::function<void(const Message&)> received;
    };
    SmtpTestServer();
    explicit SmtpTestServer(Options options);
    ~SmtpTestServer() override;

    std::vector<Message> messages() const;
    std::vector<std::string> commands() const; // every command line received, DATA content excluded
    std::vector<Authentication> authentications() const; // every AUTH attempt, in clear or not

private:
    void serve(int fd) override;
    void record(std::string command);
    const Options options_;
    ssl_ctx_st* tls_ = nullptr;
    mutable std::mutex mutex_;
    std::vector<Message> messages_;
    std::vector<std::string> commands_;
    std::vector<Authentication> authentications_;
};

} // namespace tespr::testnet
