/*
 * Turns the serve options into a running server: checks them, builds the parts in dependency
 * order, then binds, serves and shuts down. The constructor wires a session starter into the
 * clerks, the clerks into the routes, and the routes into the front through three hooks, so a
 * request goes from the front to the routes and on to the clerks. The parts share one options
 * object and one log, both held in Impl. bind() comes before run(), and stop() is what lets run()
 * go on to its sign-outs.
 */
#include "app/serve/Server.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <openssl/ssl.h>
#include <sodium.h>

#include <stdexcept>
#include <thread>

#include "app/serve/Clerks.h"
#include "app/serve/CompanyFiles.h"
#include "app/serve/Front.h"
#include "app/serve/Routes.h"
#include "app/serve/SessionProcess.h"
#include "app/host/tespr.h"
#include "core/library/Library.h"
#include "platform/runtime/Paths.h"

namespace tespr::serve {

bool isLoopback(const std::string& host)
{
    if (host == "localhost" || host == "::1")
        return true;
    in_addr v4{};
    return inet_pton(AF_INET, host.c_str(), &v4) == 1 && (ntohl(v4.s_addr) >> 24) == 127;
}

bool parseListen(const std::string& text, std::string& host, int& port)
{
    std::string h, p;
    if (!text.empty() && text[0] == '[') {
        // "[::1]:8080" has "]:" at 4, which gives host "::1" and port "8080".
        auto close = text.find("]:");
        if (close == std::string::npos)
            return false;
        h = text.substr(1, close - 1);
        p = text.substr(close + 2);
    } else {
        auto colon = text.rfind(':');
        // A second colon means an IPv6 address without brackets, where the port could not be told
        // apart.
        if (colon == std::string::npos || text.find(':') != colon)
            return false;
        h = text.substr(0, colon);
        p = text.substr(colon + 1);
    }
    if (h.empty() || p.empty() || p.size() > 5 || p.find_first_not_of("0123456789") != std::string::npos)
        return false;
    // One to five digits are certain here, so stoi cannot throw; 70000 gets this far and fails the
    // range check. host and port are written only on success.
    int n = std::stoi(p);
    if (n > 65535)
        return false;
    host = h;
    port = n;
    return true;
}

struct Server::Impl {
    ServeOptions o;
    SSL_CTX* tls = nullptr;
    int port = 0;
    std::unique_ptr<Clerks> clerks;
    std::unique_ptr<Routes> routes;
    std::unique_ptr<Front> front;
    std::thread sweeper;

    explicit Impl(ServeOptions options) : o(std::move(options)) {}

    ~Impl()
    {
        // Users go before what they use: the front's hooks refer to the routes, the routes to the
        // clerks, and the front was given the TLS context, freed last.
        front.reset();
        routes.reset();
        clerks.reset();
        if (tls)
            SSL_CTX_free(tls);
    }

    void log(const std::string& line) const
    {
        if (o.log)
            o.log(line);
        else
            std::fprintf(stderr, "%s\n", line.c_str());
    }
};

Server::Server(ServeOptions options)
{
    if (options.tlsCert.empty() != options.tlsKey.empty())
        throw std::invalid_argument("--tls-cert and --tls-key go together");
    const bool tls = !options.tlsCert.empty();
    if (!tls && !isLoopback(options.host))
        throw std::invalid_argument("serving " + options.host + " needs TLS (--tls-cert and --tls-key)");
    if (options.idleTimeout <= std::chrono::milliseconds(0))
        throw std::invalid_argument("the idle time must be positive");
    if (options.workers < 1 || options.maxSessions < 1 || options.maxPerAddress < 1 || options.maxPerUser < 1)
        throw std::invalid_argument("the workers, sessions, sessions per user and connections per address must be at least 1");
    if (options.headerTimeout <= std::chrono::milliseconds(0) || options.bodyTimeout <= std::chrono::milliseconds(0))
        throw std::invalid_argument("the header and body times must be positive");
    // A repeated sodium_init returns 1, so only a negative result is a failure.
    if (sodium_init() < 0)
        throw std::runtime_error("libsodium cannot start");
    // The session processes are forked from a copy of this process made now, with its procedure table and
    // library, before the server has a thread or a database open.
    registerExports();
    library();
    // One private temporary folder for the server and its sessions, removed when the server's process ends
    // (a session process ends without removing anything).
    processTempFolder();
    auto files = std::make_shared<const CompanyFiles>(options.folder);
    // Constructing the starter forks. It also reads prepareSession, so it must come before the
    // options are moved into Impl.
    auto starter = std::make_unique<SessionStarter>(files, options.prepareSession);
    impl_ = std::make_unique<Impl>(std::move(options));
    auto& i = *impl_;
    i.clerks = std::make_unique<Clerks>(i.o, std::move(starter), [&i](const std::string& line) { i.log(line); });
    if (tls) {
        // The fork is already done, so the starter and its sessions hold no copy of the key loaded
        // here. If a step fails, Impl's destructor frees the context.
        i.tls = SSL_CTX_new(TLS_server_method());
        if (!i.tls || SSL_CTX_set_min_proto_version(i.tls, TLS1_2_VERSION) != 1 ||
            SSL_CTX_use_certificate_chain_file(i.tls, i.o.tlsCert.c_str()) != 1 ||
            SSL_CTX_use_PrivateKey_file(i.tls, i.o.tlsKey.c_str(), SSL_FILETYPE_PEM) != 1 ||
            SSL_CTX_check_private_key(i.tls) != 1)
            throw std::runtime_error("the TLS certificate or key cannot be used");
    }
    i.routes = std::make_unique<Routes>(i.o, tls, *i.clerks, std::move(files));
    Routes& r = *i.routes;
    i.front = std::make_unique<Front>(i.tls, i.o,
                                      FrontHooks{[&r](const http::Head& h) { return r.limitOf(h); },
                                                 [&r](const http::Head& h) { return r.admitBody(h); },
                                                 [&r](const Request& req, Response& res) { r.handle(req, res); }});
}

Server::~Server()
{
    stop();
    // Still joinable if run() was left by an exception; destroying a joinable thread would
    // terminate the process.
    if (impl_->sweeper.joinable())
        impl_->sweeper.join();
}

int Server::bind()
{
    auto& i = *impl_;
    i.port = i.front->bind(i.o.host, i.o.port);
    if (i.port <= 0)
        throw std::runtime_error("cannot listen on " + i.o.host + ":" + std::to_string(i.o.port));
    // With port 0 the real port is known only now, and the accepted Host values depend on it.
    i.routes->nameHosts(i.port);
    return i.port;
}

void Server::run()
{
    auto& i = *impl_;
    i.sweeper = std::thread([&i] { i.clerks->sweep(); });
    i.front->run();
    i.clerks->stop();
    // The sweeper has ended before the clerks are signed out, so the two never overlap.
    i.sweeper.join();
    i.clerks->signOutAll();
}

void Server::stop()
{
    // Joins nothing and signs nobody out; run() does both on its own thread.
    impl_->clerks->stop();
    impl_->front->stop();
}

std::string Server::address() const
{
    const std::string& host = impl_->o.host;
    // An IPv6 host gets brackets, "::1" becoming "[::1]"; the port reads 0 until bind() has run.
    return impl_->routes->scheme() + "://" + (host.find(':') != std::string::npos ? "[" + host + "]" : host) + ":" +
           std::to_string(impl_->port) + "/";
}

} // namespace tespr::serve
