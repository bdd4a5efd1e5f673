#include "tests/support/net/LoopbackServers.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <stdexcept>

namespace tespr::testnet {
namespace {

constexpr int ioTimeoutMs = 5000; // a test's client never pauses this long

int bindLoopback()
{
    const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0)
        throw std::runtime_error("socket failed");
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    a.sin_port = 0;
    if (::bind(fd, reinterpret_cast<sockaddr*>(&a), sizeof a) != 0) {
        ::close(fd);
        throw std::runtime_error("bind failed");
    }
    return fd;
}

int portOf(int fd)
{
    sockaddr_in a{};
    socklen_t len = sizeof a;
    ::getsockname(fd, reinterpret_cast<sockaddr*>(&a), &len);
    return ntohs(a.sin_port);
}

std::string upper(std::string s)
{
    for (auto& c : s)
        c = char(std::toupper((unsigned char)c));
    return s;
}

// The address between the angle brackets of "MAIL FROM:<a>" or "RCPT TO:<a>".
std::string angleAddress(const std::string& line)
{
    const auto open = line.find('<');
    const auto close = line.find('>', open == std::string::npos ? 0 : open);
    if (open == std::string::npos || close == std::string::npos)
        return {};
    return line.substr(open + 1, close - open - 1);
}

const char* reason(int status)
{
    switch (status) {
    case 200: return "OK";
    case 301: return "Moved Permanently";
    case 302: return "Found";
    case 404: return "Not Found";
    case 500: return "Internal Server Error";
    default: return "Status";
    }
}

} // namespace

int closedLoopbackPort()
{
    // Bound but never listening: connections are refused, and holding the socket for the process's
    // lifetime keeps another test from taking the port.
    static const int fd = bindLoopback();
    return portOf(fd);
}

// ---------------------------------------------------------------------------------------------------------

LoopbackListener::LoopbackListener()
{
    listenFd_ = bindLoopback();
    if (::listen(listenFd_, 16) != 0 || ::pipe2(stopPipe_, O_CLOEXEC) != 0) {
        ::close(listenFd_);
        throw std::runtime_error("listen failed");
    }
    port_ = portOf(listenFd_);
}

LoopbackListener::~LoopbackListener()
{
    stop();
    ::close(listenFd_);
    ::close(stopPipe_[0]);
    ::close(stopPipe_[1]);
}

void LoopbackListener::start()
{
    thread_ = std::thread([this] { loop(); });
}

void LoopbackListener::stop()
{
    if (!thread_.joinable())
        return;
    const char c = 'x';
    (void)!::write(stopPipe_[1], &c, 1);
    thread_.join();
}

void LoopbackListener::loop()
{
    for (;;) {
        pollfd fds[2] = {{listenFd_, POLLIN, 0}, {stopPipe_[0], POLLIN, 0}};
        if (::poll(fds, 2, -1) < 0) {
            if (errno == EINTR)
                continue;
            return;
        }
        if (fds[1].revents)
            return;
        const int fd = ::accept4(listenFd_, nullptr, nullptr, SOCK_CLOEXEC);
        if (fd < 0)
            continue;
        serve(fd);
        ::close(fd);
    }
}

// ---------------------------------------------------------------------------------------------------------

bool Connection::fill()
{
    pollfd p{fd_, POLLIN, 0};
    if (::poll(&p, 1, ioTimeoutMs) <= 0)
        return false;
    char buf[8192];
    const ssize_t n = ::recv(fd_, buf, sizeof buf, 0);
    if (n <= 0)
        return false;
    buffer_.append(buf, std::size_t(n));
    return true;
}

bool Connection::readLine(std::string& line, std::size_t max)
{
    for (;;) {
        const auto end = buffer_.find("\r\n");
        if (end != std::string::npos) {
            line = buffer_.substr(0, end);
            buffer_.erase(0, end + 2);
            return true;
        }
        if (buffer_.size() > max || !fill())
            return false;
    }
}

bool Connection::readExactly(std::size_t n, std::string& out)
{
    while (buffer_.size() < n)
        if (!fill())
            return false;
    out = buffer_.substr(0, n);
    buffer_.erase(0, n);
    return true;
}

bool Connection::write(const std::string& data)
{
    std::size_t done = 0;
    while (done < data.size()) {
        const ssize_t n = ::send(fd_, data.data() + done, data.size() - done, MSG_NOSIGNAL);
        if (n <= 0)
            return false;
        done += std::size_t(n);
    }
    return true;
}

// ---------------------------------------------------------------------------------------------------------

HttpTestServer::HttpTestServer() { start(); }
HttpTestServer::~HttpTestServer() { stop(); }

void HttpTestServer::route(const std::string& path, Response response)
{
    std::lock_guard lock(mutex_);
    routes_[path] = std::move(response);
}

std::string HttpTestServer::url(const std::string& path) const
{
    return "http://127.0.0.1:" + std::to_string(port()) + path;
}

std::vector<std::string> HttpTestServer::requests() const
{
    std::lock_guard lock(mutex_);
    return requests_;
}

void HttpTestServer::serve(int fd)
{
    Connection c(fd);
    std::string requestLine, header, all;
    if (!c.readLine(requestLine))
        return;
    all = requestLine + "\n";
    while (c.readLine(header) && !header.empty())
        all += header + "\n";
    // "GET /path HTTP/1.1"
    const auto sp1 = requestLine.find(' ');
    const auto sp2 = requestLine.find(' ', sp1 + 1);
    const std::string path = sp1 == std::string::npos ? "" : requestLine.substr(sp1 + 1, sp2 - sp1 - 1);

    Response r;
    {
        std::lock_guard lock(mutex_);
        requests_.push_back(all);
        const auto it = routes_.find(path);
        if (it == routes_.end())
            r = {404, "Not here\n", -1, {}};
        else
            r = it->second;
    }
    const long length = r.declaredLength >= 0 ? r.declaredLength : long(r.body.size());
    std::string out = "HTTP/1.1 " + std::to_string(r.status) + " " + reason(r.status) + "\r\n";
    out += "Content-Length: " + std::to_string(length) + "\r\n";
    out += "Content-Type: application/octet-stream\r\n";
    if (!r.location.empty())
        out += "Location: " + r.location + "\r\n";
    out += "Connection: close\r\n\r\n";
    out += r.body;
    c.write(out);
}

// ---------------------------------------------------------------------------------------------------------

SmtpTestServer::SmtpTestServer() : SmtpTestServer(Options{}) {}
SmtpTestServer::SmtpTestServer(Options options) : options_(std::move(options)) { start(); }
SmtpTestServer::~SmtpTestServer() { stop(); }

std::vector<SmtpTestServer::Message> SmtpTestServer::messages() const
{
    std::lock_guard lock(mutex_);
    return messages_;
}

std::vector<std::string> SmtpTestServer::commands() const
{
    std::lock_guard lock(mutex_);
    return commands_;
}

void SmtpTestServer::serve(int fd)
{
    Connection c(fd);
    Message current;
    bool haveFrom = false;
    if (!c.write("220 127.0.0.1 ESMTP test server\r\n"))
        return;
    std::string line;
    while (c.readLine(line, 4096)) {
        {
            std::lock_guard lock(mutex_);
            commands_.push_back(line);
        }
        const std::string verb = upper(line.substr(0, line.find(' ')));
        std::string reply;
        if (verb == "EHLO") {
            reply = "250-127.0.0.1 greets you\r\n250-8BITMIME\r\n250-SIZE 52428800\r\n";
            if (options_.advertiseAuth)
                reply += "250-AUTH PLAIN LOGIN\r\n";
            reply += "250 HELP\r\n";
        } else if (verb == "HELO" || verb == "NOOP") {
            reply = "250 OK\r\n";
        } else if (verb == "AUTH") {
            reply = "538 5.7.11 Encryption required for requested authentication mechanism\r\n";
        } else if (verb == "MAIL") {
            current = {};
            current.mailFrom = angleAddress(line);
            haveFrom = true;
            reply = "250 2.1.0 OK\r\n";
        } else if (verb == "RCPT") {
            const std::string to = angleAddress(line);
            if (!haveFrom)
                reply = "503 5.5.1 MAIL first\r\n";
            else if (options_.refusedRecipients.count(to))
                reply = "550 5.1.1 <" + to + ">: Recipient address rejected: User unknown\r\n";
            else {
                current.recipients.push_back(to);
                reply = "250 2.1.5 OK\r\n";
            }
        } else if (verb == "DATA") {
            if (!haveFrom || current.recipients.empty()) {
                reply = "554 5.5.1 No valid recipients\r\n";
            } else {
                if (!c.write("354 End data with <CR><LF>.<CR><LF>\r\n"))
                    return;
                std::string data, l;
                bool complete = false;
                while (c.readLine(l, 4096)) {
                    if (l == ".") {
                        complete = true;
                        break;
                    }
                    if (!l.empty() && l[0] == '.')
                        l.erase(0, 1);
                    data += l + "\r\n";
                    if (data.size() > 64u << 20)
                        return;
                }
                if (!complete)
                    return;
                current.data = std::move(data);
                {
                    std::lock_guard lock(mutex_);
                    messages_.push_back(std::move(current));
                }
                current = {};
                haveFrom = false;
                reply = "250 2.0.0 Ok: queued\r\n";
            }
        } else if (verb == "RSET") {
            current = {};
            haveFrom = false;
            reply = "250 2.0.0 OK\r\n";
        } else if (verb == "QUIT") {
            c.write("221 2.0.0 Bye\r\n");
            return;
        } else {
            reply = "502 5.5.2 Command not recognized\r\n";
        }
        if (!c.write(reply))
            return;
    }
}

} // namespace tespr::testnet
