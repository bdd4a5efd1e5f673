#include "platform/net/testing/LoopbackServers.h"

#include "platform/net/testing/MimeReader.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <pthread.h>
#include <signal.h>
#include <sys/socket.h>
#include <unistd.h>

#include <openssl/err.h>
#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/ssl.h>
#include <openssl/x509v3.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <stdexcept>

#include "platform/runtime/Strings.h"

namespace tespr::testnet {
namespace {

constexpr int ioTimeoutMs = 5000; // a test's client never pauses this long

int bindLoopback(int port = 0)
{
    const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0)
        throw std::runtime_error("socket failed");
    // A fixed port may still be in TIME_WAIT from the last server on it.
    const int on = 1;
    if (port != 0)
        ::setsockopt(fd, SOL_SOCKET, SO_REUSEADDR, &on, sizeof on);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    a.sin_port = htons(static_cast<std::uint16_t>(port));
    if (::bind(fd, reinterpret_cast<sockaddr*>(&a), sizeof a) != 0) {
        ::close(fd);
        throw std::runtime_error(port ? "127.0.0.1:" + std::to_string(port) + " is in use" : "bind failed");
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

struct Certificate {
    std::unique_ptr<EVP_PKEY, decltype(&EVP_PKEY_free)> key{nullptr, EVP_PKEY_free};
    std::unique_ptr<X509, decltype(&X509_free)> cert{nullptr, X509_free};
    std::string folder, file;
    ~Certificate()
    {
        if (!file.empty())
            std::remove(file.c_str());
        if (!folder.empty())
            ::rmdir(folder.c_str());
    }
};

void check(bool ok, const char* what)
{
    if (!ok)
        throw std::runtime_error(std::string("test certificate: ") + what);
}

// A self-signed certificate for 127.0.0.1 and its key, valid from an hour ago for `seconds`.
void makeCertificate(Certificate& c, long seconds)
{
    c.key.reset(EVP_PKEY_Q_keygen(nullptr, nullptr, "EC", "P-256"));
    check(c.key != nullptr, "key");
    c.cert.reset(X509_new());
    X509* x = c.cert.get();
    check(x && X509_set_version(x, 2), "version");
    ASN1_INTEGER_set(X509_get_serialNumber(x), 1);
    X509_gmtime_adj(X509_getm_notBefore(x), -3600);
    X509_gmtime_adj(X509_getm_notAfter(x), seconds);
    check(X509_set_pubkey(x, c.key.get()), "public key");
    X509_NAME* name = X509_get_subject_name(x);
    X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC,
                               reinterpret_cast<const unsigned char*>("127.0.0.1"), -1, -1, 0);
    check(X509_set_issuer_name(x, name), "issuer");
    X509V3_CTX ctx;
    X509V3_set_ctx_nodb(&ctx);
    X509V3_set_ctx(&ctx, x, x, nullptr, nullptr, 0);
    for (const auto& [nid, value] : {std::pair{NID_basic_constraints, "critical,CA:TRUE"},
                                     std::pair{NID_subject_alt_name, "IP:127.0.0.1"}}) {
        X509_EXTENSION* ext = X509V3_EXT_conf_nid(nullptr, &ctx, nid, value);
        check(ext && X509_add_ext(x, ext, -1), "extension");
        X509_EXTENSION_free(ext);
    }
    check(X509_sign(x, c.key.get(), EVP_sha256()) > 0, "signature");
}

const Certificate& certificate()
{
    static Certificate c;
    static std::once_flag once;
    std::call_once(once, [] {
        makeCertificate(c, 7 * 24 * 3600);
        X509* x = c.cert.get();

        // In a folder of its own, so that no file or link someone else put in /tmp is written through.
        std::string folder = (std::filesystem::temp_directory_path() / "tespr-cert-XXXXXX").string();
        check(::mkdtemp(folder.data()) != nullptr, "folder");
        c.folder = folder;
        c.file = folder + "/cert.pem";
        std::unique_ptr<BIO, decltype(&BIO_free)> out(BIO_new_file(c.file.c_str(), "w"), BIO_free);
        check(out && PEM_write_bio_X509(out.get(), x), "file");
    });
    return c;
}

} // namespace

const std::string& testCertificateFile()
{
    return certificate().file;
}

LoopbackIdentity makeLoopbackIdentity(int days)
{
    Certificate c;
    makeCertificate(c, long(days) * 24 * 3600);
    LoopbackIdentity out;
    std::unique_ptr<BIO, decltype(&BIO_free)> cert(BIO_new(BIO_s_mem()), BIO_free), key(BIO_new(BIO_s_mem()), BIO_free);
    check(cert && key && PEM_write_bio_X509(cert.get(), c.cert.get()) &&
              PEM_write_bio_PrivateKey(key.get(), c.key.get(), nullptr, nullptr, 0, nullptr, nullptr),
          "PEM");
    for (auto [bio, pem] : {std::pair{cert.get(), &out.certificatePem}, std::pair{key.get(), &out.keyPem}}) {
        char* data = nullptr;
        const long size = BIO_get_mem_data(bio, &data);
        pem->assign(data, std::size_t(size));
    }
    return out;
}

int closedLoopbackPort()
{
    // Bound but never listening: connections are refused, and holding the socket for the process's
    // lifetime keeps another test from taking the port.
    static const int fd = bindLoopback();
    return portOf(fd);
}

// ---------------------------------------------------------------------------------------------------------

LoopbackListener::LoopbackListener(int port)
{
    listenFd_ = bindLoopback(port);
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
    // A client that hangs up mid-reply must not kill the test program; the write just fails.
    sigset_t pipe;
    sigemptyset(&pipe);
    sigaddset(&pipe, SIGPIPE);
    pthread_sigmask(SIG_BLOCK, &pipe, nullptr);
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

Connection::~Connection()
{
    if (ssl_) {
        SSL_shutdown(ssl_);
        SSL_free(ssl_);
    }
}

bool Connection::startTls(ssl_ctx_st* context)
{
    if (!buffer_.empty())
        return false; // bytes sent ahead of the handshake would be a protocol fault (or an attack)
    ssl_ = SSL_new(context);
    if (!ssl_ || !SSL_set_fd(ssl_, fd_))
        return false;
    timeval t{ioTimeoutMs / 1000, 0};
    ::setsockopt(fd_, SOL_SOCKET, SO_RCVTIMEO, &t, sizeof t);
    return SSL_accept(ssl_) == 1;
}

bool Connection::fill()
{
    char buf[8192];
    if (ssl_) {
        if (SSL_pending(ssl_) == 0) {
            pollfd p{fd_, POLLIN, 0};
            if (::poll(&p, 1, ioTimeoutMs) <= 0)
                return false;
        }
        const int n = SSL_read(ssl_, buf, sizeof buf);
        if (n <= 0)
            return false;
        buffer_.append(buf, std::size_t(n));
        return true;
    }
    pollfd p{fd_, POLLIN, 0};
    if (::poll(&p, 1, ioTimeoutMs) <= 0)
        return false;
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

bool Connection::write(const std::string& data)
{
    if (ssl_)
        return data.empty() || SSL_write(ssl_, data.data(), int(data.size())) == int(data.size());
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

SmtpTestServer::SmtpTestServer(Options options) : LoopbackListener(options.port), options_(std::move(options))
{
    if (options_.offerStartTls || options_.implicitTls) {
        tls_ = SSL_CTX_new(TLS_server_method());
        bool ok = tls_ != nullptr;
        if (ok && !options_.identity.certificatePem.empty()) {
            // An identity of its own, kept beyond this process.
            std::unique_ptr<BIO, decltype(&BIO_free)> cert(
                BIO_new_mem_buf(options_.identity.certificatePem.data(), int(options_.identity.certificatePem.size())),
                BIO_free);
            std::unique_ptr<BIO, decltype(&BIO_free)> key(
                BIO_new_mem_buf(options_.identity.keyPem.data(), int(options_.identity.keyPem.size())), BIO_free);
            std::unique_ptr<X509, decltype(&X509_free)> x(
                cert ? PEM_read_bio_X509(cert.get(), nullptr, nullptr, nullptr) : nullptr, X509_free);
            std::unique_ptr<EVP_PKEY, decltype(&EVP_PKEY_free)> k(
                key ? PEM_read_bio_PrivateKey(key.get(), nullptr, nullptr, nullptr) : nullptr, EVP_PKEY_free);
            ok = x && k && SSL_CTX_use_certificate(tls_, x.get()) == 1 && SSL_CTX_use_PrivateKey(tls_, k.get()) == 1;
        } else if (ok) {
            const Certificate& c = certificate();
            ok = SSL_CTX_use_certificate(tls_, c.cert.get()) == 1 && SSL_CTX_use_PrivateKey(tls_, c.key.get()) == 1;
        }
        if (!ok) {
            SSL_CTX_free(tls_);
            throw std::runtime_error("test TLS context");
        }
    }
    start();
}

SmtpTestServer::~SmtpTestServer()
{
    stop();
    SSL_CTX_free(tls_);
}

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

std::vector<SmtpTestServer::Authentication> SmtpTestServer::authentications() const
{
    std::lock_guard lock(mutex_);
    return authentications_;
}

void SmtpTestServer::record(std::string command)
{
    std::lock_guard lock(mutex_);
    commands_.push_back(std::move(command));
}

void SmtpTestServer::serve(int fd)
{
    Connection c(fd);
    if (options_.implicitTls && !c.startTls(tls_))
        return;
    Message current;
    bool haveFrom = false;
    if (!c.write("220 127.0.0.1 ESMTP test server\r\n"))
        return;
    std::string line;
    while (c.readLine(line, 4096)) {
        record(line);
        const std::string verb = upper(line.substr(0, line.find(' ')));
        std::string reply;
        if (verb == "EHLO") {
            reply = "250-127.0.0.1 greets you\r\n250-8BITMIME\r\n250-SIZE 52428800\r\n";
            if (options_.offerStartTls && !c.tls())
                reply += "250-STARTTLS\r\n";
            if (options_.advertiseAuth)
                reply += "250-AUTH PLAIN\r\n";
            reply += "250 HELP\r\n";
        } else if (verb == "HELO" || verb == "NOOP") {
            reply = "250 OK\r\n";
        } else if (verb == "STARTTLS" && options_.offerStartTls && !c.tls()) {
            if (!c.write("220 2.0.0 Ready to start TLS\r\n") || !c.startTls(tls_))
                return;
            current = {};
            haveFrom = false;
            continue;
        } else if (verb == "AUTH") {
            // "AUTH PLAIN <base64>" or "AUTH PLAIN", then the base64 on its own line.
            std::string response = line.size() > 11 ? line.substr(11) : std::string();
            if (response.empty() && (!c.write("334 \r\n") || !c.readLine(response, 4096)))
                return;
            const std::string plain = decodeBase64(response);
            // authorization-id NUL user NUL password
            const auto first = plain.find('\0');
            const auto second = first == std::string::npos ? first : plain.find('\0', first + 1);
            Authentication a;
            if (second != std::string::npos) {
                a.user = plain.substr(first + 1, second - first - 1);
                a.password = plain.substr(second + 1);
            }
            a.overTls = c.tls();
            {
                std::lock_guard lock(mutex_);
                authentications_.push_back(a);
            }
            if (!c.tls())
                reply = "538 5.7.11 Encryption required for requested authentication mechanism\r\n";
            else if (a.user == options_.user && a.password == options_.password)
                reply = "235 2.7.0 Authentication successful\r\n";
            else
                reply = "535 5.7.8 Authentication credentials invalid\r\n";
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
                    // A server that breaks down in the middle of a message: the connection just ends.
                    if (data.size() > 200 && std::any_of(current.recipients.begin(), current.recipients.end(),
                                                         [&](const std::string& r) { return options_.dropDuringData.count(r) > 0; }))
                        return;
                }
                if (!complete)
                    return;
                current.data = std::move(data);
                current.overTls = c.tls();
                if (options_.received)
                    options_.received(current);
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
