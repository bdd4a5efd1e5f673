// What each URL does: the page's files, sign-in and sign-out, the clerk's actions and event stream,
// previews, downloads and the company folder's files; the checks every request meets first (the served
// name, the origin, the session and its token).
#pragma once

#include <chrono>
#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <set>
#include <string>

#include "app/serve/Front.h"

namespace tespr {
class SecretStore;
}

namespace tespr::serve {

struct Clerk;
class Clerks;
class CompanyFiles;
class RightsReader;

class Routes {
public:
    Routes(const ServeOptions& options, bool tls, Clerks& clerks, std::shared_ptr<const CompanyFiles> files);
    ~Routes();

    // The Host values that name the server once its port is known.
    void nameHosts(int port);
    std::string scheme() const { return tls_ ? "https" : "http"; }

    // For the front.
    std::uint64_t limitOf(const http::Head& head) const;
    http::Refusal admitBody(const http::Head& head);
    void handle(const Request& req, Response& res);

private:
    struct Failures {
        int count = 0;                  // in a row
        std::chrono::steady_clock::time_point until;    // no further try is checked before
    };
    void route(const Request& req, Response& res);
    // The clerk the request's cookie names, when the session is live; its idle clock restarts.
    std::shared_ptr<Clerk> clerkOf(const Request& req);
    // The session's clerk for a POST that carries its CSRF token; answers the refusal itself otherwise.
    std::shared_ptr<Clerk> postingClerk(const Request& req, Response& res);
    bool staticFile(const Request& req, Response& res) const;
    void signIn(const Request& req, Response& res);
    void preview(const Request& req, Response& res, int question, int page);
    void upload(const Request& req, Response& res);
    void log(const std::string& line) const;

    const ServeOptions& o_;
    const bool tls_;
    Clerks& clerks_;
    std::unique_ptr<SecretStore> secrets_;
    std::shared_ptr<const CompanyFiles> files_;
    std::unique_ptr<RightsReader> rights_;
    std::set<std::string> hosts_;
    std::mutex failuresMu_;
    std::map<std::string, Failures> failures_;      // by user ID
};

} // namespace tespr::serve
