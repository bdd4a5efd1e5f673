#include "app/serve/Server.h"

#include <arpa/inet.h>
#include <sodium.h>
#include <unistd.h>

#include <atomic>
#include <cctype>
#include <condition_variable>
#include <cstdio>
#include <deque>
#include <fstream>
#include <iostream>
#include <map>
#include <mutex>
#include <optional>
#include <set>
#include <stdexcept>
#include <thread>

#include <httplib.h>
#include <nlohmann/json.hpp>

#include "app/serve/BrowserUi.h"
#include "app/serve/CompanyFiles.h"
#include "app/serve/Menu.h"
#include "app/serve/StateJson.h"
#include "core/host/tespr.h"
#include "core/library/Library.h"
#include "platform/data/Database.h"
#include "platform/data/Session.h"
#include "platform/report/Frame.h"
#include "platform/report/Report.h"
#include "platform/runtime/Paths.h"
#include "platform/runtime/Strings.h"
#include "platform/secrets/Secrets.h"
#include "platform/window/JsonText.h"
#include "platform/window/Window.h"

namespace tespr::serve {
namespace {

namespace fs = std::filesystem;
using nlohmann::json;
using Clock = std::chrono::steady_clock;
using namespace std::chrono_literals;

constexpr const char* cookieName = "tespr_session";
constexpr const char* csrfHeader = "X-CSRF-Token";
constexpr std::size_t maxRequest = 1 << 20;         // an action or a sign-in is a few hundred bytes
constexpr std::size_t maxUpload = 50u << 20;
constexpr const char* uploadPath = "/api/files/upload";
constexpr int previewDpi = 96;

std::string randomHex()
{
    unsigned char bytes[32];   // 256 bits
    randombytes_buf(bytes, sizeof bytes);
    char hex[sizeof bytes * 2 + 1];
    sodium_bin2hex(hex, sizeof hex, bytes, sizeof bytes);
    return hex;
}

bool sameSecret(const std::string& a, const std::string& b)
{
    return !a.empty() && a.size() == b.size() && sodium_memcmp(a.data(), b.data(), a.size()) == 0;
}

// The value of one cookie in a Cookie header; empty when it is not there.
std::string cookie(const httplib::Request& req, const std::string& name)
{
    const std::string header = req.get_header_value("Cookie");
    std::size_t at = 0;
    while (at < header.size()) {
        std::size_t end = header.find(';', at);
        if (end == std::string::npos)
            end = header.size();
        std::string part = header.substr(at, end - at);
        part.erase(0, part.find_first_not_of(' '));
        if (part.size() > name.size() && part.compare(0, name.size(), name) == 0 && part[name.size()] == '=')
            return part.substr(name.size() + 1);
        at = end + 1;
    }
    return {};
}

// The host as a URL and a Host header name it: an IPv6 address in brackets.
std::string hostName(const std::string& host)
{
    return host.find(':') != std::string::npos ? "[" + host + "]" : host;
}

void text(httplib::Response& res, int status, const std::string& body)
{
    res.status = status;
    res.set_content(body, "text/plain; charset=utf-8");
}

void sendJson(httplib::Response& res, int status, const json& body)
{
    res.status = status;
    res.set_content(jsonText(body), "application/json");
}

// A download's name in both forms a browser reads: plain ASCII, and UTF-8 percent-encoded.
std::string attachment(const std::string& name)
{
    std::string plain, encoded;
    for (unsigned char c : name) {
        plain += c >= 0x20 && c < 0x7f && c != '"' && c != '\\' ? char(c) : '_';
        if (std::isalnum(c) || c == '.' || c == '-' || c == '_') {
            encoded += char(c);
        } else {
            char hex[4];
            std::snprintf(hex, sizeof hex, "%%%02X", c);
            encoded += hex;
        }
    }
    return "attachment; filename=\"" + plain + "\"; filename*=UTF-8''" + encoded;
}

// The Content-Length a request declares; 0 when none, the most there is when it is no number.
std::uint64_t declaredLength(const httplib::Request& req)
{
    if (!req.has_header("Content-Length"))
        return 0;
    const std::string v = req.get_header_value("Content-Length");
    if (v.empty() || v.size() > 19 || v.find_first_not_of("0123456789") != std::string::npos)
        return UINT64_MAX;
    return std::stoull(v);
}

// Streams a file as the answer; false when it cannot be opened.
bool sendFile(httplib::Response& res, const fs::path& path, const std::string& type, const std::string& name)
{
    auto in = std::make_shared<std::ifstream>(path, std::ios::binary);
    std::error_code ec;
    const auto size = fs::file_size(path, ec);
    if (!*in || ec)
        return false;
    res.status = 200;
    res.set_header("Cache-Control", "no-store");
    res.set_header("Content-Disposition", attachment(name));
    res.set_content_provider(size, type, [in](std::size_t offset, std::size_t length, httplib::DataSink& sink) {
        char buffer[64 * 1024];
        in->seekg(static_cast<std::streamoff>(offset));
        while (length > 0) {
            in->read(buffer, static_cast<std::streamsize>(std::min(length, sizeof buffer)));
            auto got = static_cast<std::size_t>(in->gcount());
            if (got == 0 || !sink.write(buffer, got))
                return false;
            length -= got;
        }
        return true;
    });
    return true;
}

std::optional<std::string> readWhole(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return std::nullopt;
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// A folder of the clerk's own (0700) for printed PDFs and rendered pages, in the process's private one.
fs::path privateFolder()
{
    std::string pattern = (processTempFolder() / "clerk-XXXXXX").string();
    if (!::mkdtemp(pattern.data()))
        throw std::runtime_error("no private folder for the clerk");
    return pattern;
}

} // namespace

// One signed-in clerk: the threads that own the clerk's Sessions, and what the HTTP threads share with them.
// Each item opened from the menu runs on a thread of its own with a Session of its own, as the suite's menu
// starts its windows, so that the clerk may keep several windows open and switch between them.
struct Clerk {
    static constexpr int maxDesks = 6;  // procedures running at once

    std::string user, csrf;
    fs::path folder;
    fs::path own;                       // the clerk's private folder; removed at sign-out
    std::shared_ptr<const CompanyFiles> files;
    std::function<void(const std::string&)> log;
    BrowserUi ui;

    std::mutex mu;
    std::vector<std::thread> desks;     // one per item opened; joined at sign-out
    int running = 0;                    // procedures running now
    bool leaving = false;
    std::string failure;                // why the last procedure that ended failed; empty when it did not
    Clock::time_point lastSeen = Clock::now();
    std::atomic<bool> ended{false};     // signed out and every thread done: no window of the clerk's is left

    // False when the clerk is leaving or already runs maxDesks procedures.
    bool open(const std::string& name)
    {
        std::lock_guard lock(mu);
        if (leaving || running >= maxDesks)
            return false;
        ++running;
        failure.clear();
        desks.emplace_back([this, name] { runDesk(name); });
        return true;
    }

    void runDesk(const std::string& name)
    {
        std::string why;
        try {
            Session s;
            if (openHostSession(s, folder.c_str()) != 0) {
                why = "the company cannot be opened";
            } else {
                s.USERID = user;
                serveSession(s, ui, files, own);
                const MenuItem* item = menuItem(name);
                if (item && item->run)
                    item->run(s);
                else
                    callProcedure(s, name);
            }
        } catch (const SignedOut&) {
        } catch (const std::exception& e) {
            why = e.what();
            if (why.empty())
                why = "an error without a description";
        }
        if (!why.empty())
            log("clerk " + user + ": " + name + " failed: " + why);
        std::lock_guard lock(mu);
        --running;
        if (!why.empty())
            failure = why;
    }

    // Sign-out: the windows close as the host's close-all closes them, then the threads end.
    void leave()
    {
        ui.signOut();
        {
            std::lock_guard lock(mu);
            leaving = true;
        }
        // No thread is added once leaving is set.
        for (auto& t : desks)
            if (t.joinable())
                t.join();
        ended = true;
        std::error_code ec;
        if (!own.empty())
            fs::remove_all(own, ec);
    }
};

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
        auto close = text.find("]:");
        if (close == std::string::npos)
            return false;
        h = text.substr(1, close - 1);
        p = text.substr(close + 2);
    } else {
        auto colon = text.rfind(':');
        if (colon == std::string::npos || text.find(':') != colon)
            return false;
        h = text.substr(0, colon);
        p = text.substr(colon + 1);
    }
    if (h.empty() || p.empty() || p.size() > 5 || p.find_first_not_of("0123456789") != std::string::npos)
        return false;
    int n = std::stoi(p);
    if (n > 65535)
        return false;
    host = h;
    port = n;
    return true;
}

struct Server::Impl {
    ServeOptions o;
    bool tls = false;
    std::unique_ptr<httplib::Server> http;
    SecretStore secrets;
    std::shared_ptr<const CompanyFiles> files;
    int port = 0;
    std::set<std::string> hosts;        // the Host values that name this server

    std::mutex mu;
    std::map<std::string, std::shared_ptr<Clerk>> clerks;     // by session id
    std::map<std::string, int> failures;                      // failed sign-ins in a row, by user ID
    std::atomic<bool> stopping{false};
    std::atomic<bool> listenDone{false};
    std::condition_variable sweepCv;
    std::thread sweeper;

    explicit Impl(ServeOptions options)
        : o(std::move(options)), secrets(SecretStore::forCompany(o.folder)),
          files(std::make_shared<const CompanyFiles>(o.folder))
    {
    }

    void log(const std::string& line) const
    {
        if (o.log)
            o.log(line);
        else
            std::cerr << line << "\n";
    }

    std::string scheme() const { return tls ? "https" : "http"; }

    void nameHosts()
    {
        const std::string p = ":" + std::to_string(port);
        std::vector<std::string> names = {hostName(o.host)};
        if (isLoopback(o.host))
            names.push_back("localhost");
        for (auto& n : names) {
            hosts.insert(n + p);
            if (port == (tls ? 443 : 80))
                hosts.insert(n);
        }
    }

    // The clerk the request's cookie names, when the session is live; its idle clock restarts.
    std::shared_ptr<Clerk> clerkOf(const httplib::Request& req)
    {
        const std::string id = cookie(req, cookieName);
        if (id.empty())
            return nullptr;
        std::lock_guard lock(mu);
        auto it = clerks.find(id);
        if (it == clerks.end())
            return nullptr;
        std::lock_guard clerkLock(it->second->mu);
        if (Clock::now() - it->second->lastSeen > o.idleTimeout)
            return nullptr;     // the sweeper signs it out
        it->second->lastSeen = Clock::now();
        return it->second;
    }

    // The session's clerk for a POST that carries its CSRF token; answers the refusal itself otherwise.
    std::shared_ptr<Clerk> postingClerk(const httplib::Request& req, httplib::Response& res)
    {
        auto clerk = clerkOf(req);
        if (!clerk) {
            text(res, 401, "not signed in");
            return nullptr;
        }
        if (!sameSecret(req.get_header_value(csrfHeader), clerk->csrf)) {
            text(res, 403, "the request lacks the session's token");
            return nullptr;
        }
        return clerk;
    }

    void signOut(const std::string& id)
    {
        std::shared_ptr<Clerk> clerk;
        {
            std::lock_guard lock(mu);
            auto it = clerks.find(id);
            if (it == clerks.end())
                return;
            clerk = it->second;
            clerks.erase(it);
        }
        clerk->leave();
        log("clerk " + clerk->user + " signed out");
    }

    void sweep()
    {
        const auto every = std::min<Clock::duration>(1s, o.idleTimeout / 4);
        // A connection of the sweeper's own: the work of clerks whose process died is undone even while
        // no live clerk happens to meet it.
        std::unique_ptr<Database> company = openSqliteDatabase(o.folder / "company.db");
        std::unique_lock lock(mu);
        while (!stopping) {
            sweepCv.wait_for(lock, every);
            std::vector<std::shared_ptr<Clerk>> idle;
            for (auto it = clerks.begin(); it != clerks.end();) {
                std::unique_lock clerkLock(it->second->mu);
                if (Clock::now() - it->second->lastSeen > o.idleTimeout) {
                    clerkLock.unlock();
                    idle.push_back(it->second);
                    it = clerks.erase(it);
                } else {
                    ++it;
                }
            }
            lock.unlock();
            for (auto& clerk : idle) {
                clerk->leave();
                log("clerk " + clerk->user + " signed out after the idle time");
            }
            if (company)
                company->recoverDeadSessions();
            lock.lock();
        }
        lock.unlock();
        // A stop that came before the listener started is repeated until the listener has ended.
        while (!listenDone) {
            http->stop();
            std::this_thread::sleep_for(10ms);
        }
    }

    void signIn(const httplib::Request& req, httplib::Response& res)
    {
        if (req.get_header_value("Content-Type").rfind("application/json", 0) != 0) {
            text(res, 415, "sign-in takes JSON");
            return;
        }
        std::string user, password;
        try {
            json j = json::parse(req.body);
            user = j.at("user").get<std::string>();
            password = j.at("password").get<std::string>();
        } catch (const std::exception&) {
            text(res, 400, "sign-in needs a user and a password");
            return;
        }
        user = upper(user);
        bool ok = false;
        try {
            ok = !user.empty() && user.size() <= 3 && secrets.checkUserPassword(user, password);
        } catch (const std::exception& e) {
            log(std::string("sign-in: the password store failed: ") + e.what());
        }
        sodium_memzero(password.data(), password.size());
        if (!ok) {
            int before = 0;
            {
                std::lock_guard lock(mu);
                before = failures[user.substr(0, 3)]++;
            }
            // The one who runs the server is told what a user without a password needs; the page is not.
            bool none = false;
            try {
                none = !user.empty() && user.size() <= 3 && !secrets.hasUserPassword(user);
            } catch (const std::exception&) {
            }
            log("sign-in of " + (user.size() <= 3 ? user : std::string("a too long user ID")) + " refused" +
                (none ? ": " + user + " has no password yet (tespr passwd " + user + " in the company folder sets one)" : ""));
            std::this_thread::sleep_for(o.failedSignInDelay * (1 << std::min(before, 4)));
            text(res, 401, "the user ID or the password is wrong");
            return;
        }
        auto clerk = std::make_shared<Clerk>();
        clerk->user = user;
        clerk->csrf = randomHex();
        clerk->folder = o.folder;
        clerk->own = privateFolder();
        clerk->ui.confineFiles(files);
        clerk->files = files;
        clerk->log = [this](const std::string& line) { log(line); };
        const std::string id = randomHex();
        {
            std::lock_guard lock(mu);
            failures.erase(user);
            if (stopping) {
                std::error_code ec;
                fs::remove_all(clerk->own, ec);
                text(res, 503, "the server is stopping");
                return;
            }
            clerks[id] = clerk;
        }
        log("clerk " + user + " signed in");
        std::string flags = "; Path=/; HttpOnly; SameSite=Strict";
        if (tls)
            flags += "; Secure";
        res.set_header("Set-Cookie", std::string(cookieName) + "=" + id + flags);
        sendJson(res, 200, {{"user", user}, {"csrf", clerk->csrf}});
    }

    void events(const httplib::Request& req, httplib::Response& res)
    {
        auto clerk = clerkOf(req);
        if (!clerk) {
            text(res, 401, "not signed in");
            return;
        }
        res.set_header("Cache-Control", "no-store");
        auto last = std::make_shared<std::optional<BrowserState>>();
        auto wrote = std::make_shared<Clock::time_point>(Clock::now());
        res.set_chunked_content_provider(
            "text/event-stream", [this, clerk, last, wrote](std::size_t, httplib::DataSink& sink) {
                auto send = [&](const char* event, const std::string& data) {
                    std::string chunk = std::string("event: ") + event + "\ndata: " + data + "\n\n";
                    *wrote = Clock::now();
                    return sink.write(chunk.data(), chunk.size());
                };
                if (!*last) {
                    BrowserState now = clerk->ui.state();
                    *last = now;
                    return send("state", stateJson(now));
                }
                BrowserState now = clerk->ui.waitNewer((*last)->number, 250ms);
                if (now.number > (*last)->number) {
                    std::string change = changeJson(**last, now);
                    *last = now;
                    if (!send("change", change))
                        return false;
                } else if (Clock::now() - *wrote > 15s) {
                    *wrote = Clock::now();
                    if (!sink.write(":\n\n", 3))   // a comment, to notice a browser that went away
                        return false;
                }
                if (stopping || (now.signedOut && clerk->ended)) {
                    BrowserState end = clerk->ui.state();
                    if (end.number > (*last)->number && !send("change", changeJson(**last, end)))
                        return false;
                    sink.done();
                }
                return true;
            });
    }

    void routes()
    {
        auto& s = *http;
        httplib::Headers headers = {
            {"Content-Security-Policy", "default-src 'none'; script-src 'self'; style-src 'self'; img-src 'self'; "
                                        "connect-src 'self'; form-action 'self'; base-uri 'none'; frame-ancestors 'none'"},
            {"X-Content-Type-Options", "nosniff"},
            {"X-Frame-Options", "DENY"},
            {"Referrer-Policy", "no-referrer"},
            {"Cross-Origin-Opener-Policy", "same-origin"},
        };
        if (tls)
            headers.emplace("Strict-Transport-Security", "max-age=31536000");
        s.set_default_headers(headers);
        s.set_payload_max_length(maxUpload);
        s.set_pre_routing_handler([this](const httplib::Request& req, httplib::Response& res) {
            const std::string host = req.get_header_value("Host");
            if (!hosts.count(host)) {
                text(res, 421, "this server does not serve that name");
                return httplib::Server::HandlerResponse::Handled;
            }
            if (req.method != "GET" && req.method != "HEAD" &&
                req.get_header_value("Origin") != scheme() + "://" + host) {
                text(res, 403, "the request comes from another origin");
                return httplib::Server::HandlerResponse::Handled;
            }
            // Only an upload may be large; the rest is refused before its body is read.
            if (req.path != uploadPath && declaredLength(req) > maxRequest) {
                text(res, 413, "the request is too large");
                return httplib::Server::HandlerResponse::Handled;
            }
            return httplib::Server::HandlerResponse::Unhandled;
        });
        s.set_logger([this](const httplib::Request& req, const httplib::Response& res) {
            // The path only: nothing secret travels in a URL, and the query is not logged in any case.
            // A download's id is left out too: it is the clerk's alone.
            std::string path = req.path;
            if (path.starts_with("/api/download/"))
                path = "/api/download/-";
            log(req.remote_addr + " " + req.method + " " + path + " " + std::to_string(res.status));
        });
        if (!o.web.empty() && !s.set_mount_point("/", o.web.string()))
            throw std::runtime_error("the page folder " + o.web.string() + " cannot be served");

        s.Post("/api/signin", [this](const httplib::Request& req, httplib::Response& res) { signIn(req, res); });
        s.Get("/api/session", [this](const httplib::Request& req, httplib::Response& res) {
            auto clerk = clerkOf(req);
            if (!clerk)
                return text(res, 401, "not signed in");
            std::lock_guard lock(clerk->mu);
            res.set_header("Cache-Control", "no-store");
            sendJson(res, 200, {{"user", clerk->user}, {"csrf", clerk->csrf}, {"busy", clerk->running > 0},
                                {"failure", clerk->failure}});
        });
        s.Get("/api/menu", [this](const httplib::Request& req, httplib::Response& res) {
            if (!clerkOf(req))
                return text(res, 401, "not signed in");
            json items = json::array();
            for (auto& item : menu())
                items.push_back({{"export", item.exportName}, {"caption", item.caption}});
            sendJson(res, 200, items);
        });
        s.Get("/api/events", [this](const httplib::Request& req, httplib::Response& res) { events(req, res); });
        s.Post("/api/open", [this](const httplib::Request& req, httplib::Response& res) {
            auto clerk = postingClerk(req, res);
            if (!clerk)
                return;
            std::string name;
            try {
                name = json::parse(req.body).at("export").get<std::string>();
            } catch (const std::exception&) {
                return text(res, 400, "open needs an export");
            }
            if (!menuItem(name))
                return text(res, 404, "the menu has no such item");
            if (!clerk->open(name))
                return text(res, 409, "close one of the open windows first");
            text(res, 202, "opening");
        });
        s.Post("/api/action", [this](const httplib::Request& req, httplib::Response& res) {
            auto clerk = postingClerk(req, res);
            if (!clerk)
                return;
            std::uint64_t seen = 0;
            Action action;
            std::string why;
            if (!parseAction(req.body, seen, action, why))
                return text(res, 400, "not an action: " + why);
            clerk->ui.act(seen, std::move(action));
            text(res, 202, "taken");
        });
        s.Post("/api/focus", [this](const httplib::Request& req, httplib::Response& res) {
            auto clerk = postingClerk(req, res);
            if (!clerk)
                return;
            int window = 0;
            try {
                window = json::parse(req.body).at("window").get<int>();
            } catch (const std::exception&) {
                return text(res, 400, "focus needs a window");
            }
            if (!clerk->ui.focus(window))
                return text(res, 404, "no such window");
            text(res, 202, "focused");
        });
        s.Post("/api/cancel", [this](const httplib::Request& req, httplib::Response& res) {
            auto clerk = postingClerk(req, res);
            if (!clerk)
                return;
            if (clerk->ui.cancelProgress())
                text(res, 202, "cancelling");
            else
                text(res, 409, "nothing to cancel");
        });
        s.Post("/api/signout", [this](const httplib::Request& req, httplib::Response& res) {
            if (!postingClerk(req, res))
                return;
            signOut(cookie(req, cookieName));
            std::string flags = "; Path=/; Max-Age=0; HttpOnly; SameSite=Strict";
            if (tls)
                flags += "; Secure";
            res.set_header("Set-Cookie", std::string(cookieName) + "=" + flags);
            text(res, 200, "signed out");
        });
        s.Get(R"(/api/preview/(\d{1,9})/(\d{1,9}))", [this](const httplib::Request& req, httplib::Response& res) {
            preview(req, res);
        });
        s.Get(R"(/api/download/([0-9a-f]{32}))", [this](const httplib::Request& req, httplib::Response& res) {
            auto clerk = clerkOf(req);
            if (!clerk)
                return text(res, 401, "not signed in");
            auto d = clerk->ui.download(req.matches[1]);
            if (!d || !sendFile(res, d->path, d->name.ends_with(".pdf") ? "application/pdf" : "application/octet-stream", d->name))
                text(res, 404, "no such download");
        });
        s.Get("/api/files", [this](const httplib::Request& req, httplib::Response& res) {
            if (!clerkOf(req))
                return text(res, 401, "not signed in");
            const std::string dir = req.get_param_value("dir");
            auto entries = files->list(dir);
            if (!entries)
                return text(res, 404, "no such folder");
            json list = json::array();
            for (auto& e : *entries)
                list.push_back({{"name", e.name}, {"dir", e.dir}, {"size", e.size}});
            res.set_header("Cache-Control", "no-store");
            std::string shown = files->resolve(dir)->lexically_relative(files->root()).generic_string();
            sendJson(res, 200, {{"dir", shown == "." ? std::string() : shown}, {"entries", list}});
        });
        s.Get("/api/files/download", [this](const httplib::Request& req, httplib::Response& res) {
            if (!clerkOf(req))
                return text(res, 401, "not signed in");
            auto path = files->resolve(req.get_param_value("path"));
            std::error_code ec;
            if (!path || !fs::is_regular_file(*path, ec) ||
                !sendFile(res, *path, "application/octet-stream", path->filename().string()))
                text(res, 404, "no such file");
        });
        s.Post(uploadPath, [this](const httplib::Request& req, httplib::Response& res) { upload(req, res); });
    }

    // Page n of the clerk's open preview as an image, rendered from its page file.
    void preview(const httplib::Request& req, httplib::Response& res)
    {
        auto clerk = clerkOf(req);
        if (!clerk)
            return text(res, 401, "not signed in");
        auto file = clerk->ui.previewPage(std::stoi(req.matches[1]), std::stoi(req.matches[2]));
        // The pages go once the clerk answers the preview; a page asked for after that is gone.
        auto page = file ? report::readMetafile(*file) : std::nullopt;
        if (!page)
            return text(res, 404, "no such page");
        std::string png = (clerk->own / ("page-" + randomHex().substr(0, 16) + ".png")).string();
        std::optional<std::string> bytes;
        if (report::writePng(*page, png, previewDpi))
            bytes = readWhole(png);
        std::error_code ec;
        fs::remove(png, ec);
        if (!bytes)
            return text(res, 500, "the page cannot be drawn");
        res.set_header("Cache-Control", "no-store");
        res.status = 200;
        res.set_content(*bytes, "image/png");
    }

    // A file from the clerk's computer into a folder of the company's, replacing a file of that name.
    void upload(const httplib::Request& req, httplib::Response& res)
    {
        auto clerk = postingClerk(req, res);
        if (!clerk)
            return;
        const std::string dir = req.get_param_value("dir"), name = req.get_param_value("name");
        auto folder = files->resolve(dir);
        std::error_code ec;
        if (!folder || !fs::is_directory(*folder, ec))
            return text(res, 404, "no such folder");
        auto target = CompanyFiles::allowedName(name) ? files->resolve(dir + "/" + name) : std::nullopt;
        if (!target)
            return text(res, 403, "that name cannot be given to a file here");
        if (fs::is_directory(*target, ec))
            return text(res, 409, "a folder has that name");
        if (req.body.size() > maxUpload)
            return text(res, 413, "the file is too large");
        // Written beside it under a hidden name and renamed over it: never half a file, and a symlink of
        // that name is replaced rather than followed.
        std::string temp = (*folder / ".upload-XXXXXX").string();
        int fd = ::mkstemp(temp.data());
        if (fd < 0)
            return text(res, 500, "the file cannot be written");
        bool ok = ::fchmod(fd, 0600) == 0;
        for (std::size_t at = 0; ok && at < req.body.size();) {
            ssize_t n = ::write(fd, req.body.data() + at, req.body.size() - at);
            if (n < 0 && errno == EINTR)
                continue;
            ok = n > 0;
            at += ok ? static_cast<std::size_t>(n) : 0;
        }
        ok = ::fsync(fd) == 0 && ok;
        ok = ::close(fd) == 0 && ok;
        if (ok)
            fs::rename(temp, *target, ec);
        if (!ok || ec) {
            fs::remove(temp, ec);
            return text(res, 500, "the file cannot be written");
        }
        log("clerk " + clerk->user + " uploaded a file");
        sendJson(res, 201, {{"path", files->relative(*target).value_or(name)}});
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
    if (sodium_init() < 0)
        throw std::runtime_error("libsodium cannot start");
    impl_ = std::make_unique<Impl>(std::move(options));
    impl_->tls = tls;
    if (tls) {
        auto ssl = std::make_unique<httplib::SSLServer>(impl_->o.tlsCert.c_str(), impl_->o.tlsKey.c_str());
        if (!ssl->is_valid())
            throw std::runtime_error("the TLS certificate or key cannot be used");
        impl_->http = std::move(ssl);
    } else {
        impl_->http = std::make_unique<httplib::Server>();
    }
    registerExports();
    library();
    impl_->routes();
}

Server::~Server()
{
    stop();
    if (impl_->sweeper.joinable())
        impl_->sweeper.join();
}

int Server::bind()
{
    auto& i = *impl_;
    if (i.o.port == 0)
        i.port = i.http->bind_to_any_port(i.o.host);
    else if (i.http->bind_to_port(i.o.host, i.o.port))
        i.port = i.o.port;
    else
        i.port = -1;
    if (i.port <= 0)
        throw std::runtime_error("cannot listen on " + i.o.host + ":" + std::to_string(i.o.port));
    i.nameHosts();
    return i.port;
}

void Server::run()
{
    auto& i = *impl_;
    i.sweeper = std::thread([&i] { i.sweep(); });
    i.http->listen_after_bind();
    i.listenDone = true;
    i.stopping = true;
    i.sweepCv.notify_all();
    i.sweeper.join();
    std::vector<std::string> ids;
    {
        std::lock_guard lock(i.mu);
        for (auto& [id, clerk] : i.clerks)
            ids.push_back(id);
    }
    for (auto& id : ids)
        i.signOut(id);
}

void Server::stop()
{
    impl_->stopping = true;
    impl_->sweepCv.notify_all();
    impl_->http->stop();
}

std::string Server::address() const
{
    return impl_->scheme() + "://" + hostName(impl_->o.host) + ":" + std::to_string(impl_->port) + "/";
}

} // namespace tespr::serve
