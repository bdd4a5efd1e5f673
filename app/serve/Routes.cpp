#include "app/serve/Routes.h"

#include <sodium.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cctype>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <optional>

#include <nlohmann/json.hpp>

#include "app/serve/BrowserUi.h"
#include "app/serve/Clerks.h"
#include "app/serve/CompanyFiles.h"
#include "app/serve/FileRights.h"
#include "app/serve/Menu.h"
#include "app/serve/Server.h"
#include "app/serve/SessionProcess.h"
#include "app/serve/StateJson.h"
#include "platform/runtime/FileOrigins.h"
#include "platform/runtime/Strings.h"
#include "platform/secrets/Secrets.h"
#include "platform/window/JsonText.h"

namespace tespr::serve {
namespace {

namespace fs = std::filesystem;
using nlohmann::json;
using Clock = std::chrono::steady_clock;
using namespace std::chrono_literals;

constexpr const char* cookieName = "tespr_session";
constexpr std::size_t maxRequest = 1 << 20;         // an action or a sign-in is a few hundred bytes
constexpr std::size_t maxUpload = 50u << 20;
constexpr const char* uploadPath = "/api/files/upload";
constexpr const char* notYours = "your rights do not let you open that";
// How long a request waits for the session process's answer (a preview page waits longer).
constexpr std::chrono::milliseconds sessionAnswer{10s};

bool sameSecret(const std::string& a, const std::string& b)
{
    return !a.empty() && a.size() == b.size() && sodium_memcmp(a.data(), b.data(), a.size()) == 0;
}

std::string sessionIdOf(const Request& req) { return http::cookieIn(req.head.cookie, cookieName); }

// The host as a URL and a Host header name it: an IPv6 address in brackets.
std::string hostName(const std::string& host)
{
    return host.find(':') != std::string::npos ? "[" + host + "]" : host;
}

void sendJson(Response& res, int status, const json& body)
{
    res.status = status;
    res.type = "application/json";
    res.body = jsonText(body);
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

// Streams a file as the answer; false when it cannot be opened.
bool sendFile(Response& res, const fs::path& path, const std::string& type, const std::string& name)
{
    auto in = std::make_shared<std::ifstream>(path, std::ios::binary);
    std::error_code ec;
    const auto size = fs::file_size(path, ec);
    if (!*in || ec)
        return false;
    res.status = 200;
    res.setHeader("Cache-Control", "no-store");
    res.setHeader("Content-Disposition", attachment(name));
    res.type = type;
    res.file = std::move(in);
    res.size = size;
    return true;
}

std::optional<std::string> readWhole(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return std::nullopt;
    return std::string(std::istreambuf_iterator<char>(in), {});
}

const char* typeOf(const fs::path& file)
{
    const std::string ext = lower(file.extension().string());
    if (ext == ".html" || ext == ".htm")
        return "text/html";
    if (ext == ".js" || ext == ".mjs")
        return "text/javascript";
    if (ext == ".css")
        return "text/css";
    if (ext == ".json")
        return "application/json";
    if (ext == ".png")
        return "image/png";
    if (ext == ".svg")
        return "image/svg+xml";
    if (ext == ".ico")
        return "image/x-icon";
    if (ext == ".txt")
        return "text/plain";
    return "application/octet-stream";
}

// "/api/preview/<1-9 digits>/<1-9 digits>" and the like: the numbers after `prefix`, split by '/'.
bool numbersAfter(std::string_view path, std::string_view prefix, int& a, int& b)
{
    if (!path.starts_with(prefix))
        return false;
    path.remove_prefix(prefix.size());
    const auto slash = path.find('/');
    if (slash == std::string_view::npos)
        return false;
    const auto number = [](std::string_view v, int& n) {
        if (v.empty() || v.size() > 9 || v.find_first_not_of("0123456789") != std::string_view::npos)
            return false;
        n = std::stoi(std::string(v));
        return true;
    };
    return number(path.substr(0, slash), a) && number(path.substr(slash + 1), b);
}

// Answers 410 with why, when the clerk's session process has ended.
bool ended(Clerk& clerk, Response& res)
{
    auto died = clerk.process->died();
    if (died)
        res.text(410, sessionEndedText(*died));
    return died.has_value();
}

void noAnswer(Clerk& clerk, Response& res)
{
    if (!ended(clerk, res))
        res.text(503, "the session does not answer");
}

// Asks the clerk's session process for `op`: 202 with `done` when it did it, `refused` when it would not.
void ask(Clerk& clerk, Response& res, const json& op, const char* done, int refusedStatus, const char* refused)
{
    if (ended(clerk, res))
        return;
    auto answer = clerk.process->call(op, sessionAnswer);
    if (!answer)
        return noAnswer(clerk, res);
    if (answer->value("ok", false))
        res.text(202, done);
    else
        res.text(refusedStatus, refused);
}

} // namespace

Routes::Routes(const ServeOptions& options, bool tls, Clerks& clerks, std::shared_ptr<const CompanyFiles> files)
    : o_(options), tls_(tls), clerks_(clerks), secrets_(std::make_unique<SecretStore>(SecretStore::forCompany(o_.folder))),
      files_(std::move(files)), rights_(std::make_unique<RightsReader>(o_.folder))
{
    std::error_code ec;
    if (!o_.web.empty() && !fs::is_directory(o_.web, ec))
        throw std::runtime_error("the page folder " + o_.web.string() + " cannot be served");
}

Routes::~Routes() = default;

void Routes::log(const std::string& line) const
{
    if (o_.log)
        o_.log(line);
    else
        std::cerr << line << "\n";
}

void Routes::nameHosts(int port)
{
    const std::string p = ":" + std::to_string(port);
    std::vector<std::string> names = {hostName(o_.host)};
    if (isLoopback(o_.host))
        names.push_back("localhost");
    for (auto& n : names) {
        hosts_.insert(n + p);
        if (port == (tls_ ? 443 : 80))
            hosts_.insert(n);
    }
}

std::uint64_t Routes::limitOf(const http::Head& head) const
{
    return head.path == uploadPath ? maxUpload : maxRequest;
}

// On the front thread, from a head that announces a body: only sign-in takes one without a session;
// every other needs a live session and its token, and an upload the rights over the file it writes.
http::Refusal Routes::admitBody(const http::Head& head)
{
    if (head.path == "/api/signin")
        return {};
    auto clerk = clerks_.byId(http::cookieIn(head.cookie, cookieName), false);
    if (!clerk)
        return {401, "Unauthorized", "not signed in"};
    if (!sameSecret(head.header("x-csrf-token"), clerk->csrf))
        return {403, "Forbidden", "the request lacks the session's token"};
    if (head.path == uploadPath) {
        const auto params = http::parseQuery(head.query);
        const auto param = [&params](const char* key) {
            auto it = params.find(key);
            return it == params.end() ? std::string() : it->second;
        };
        const std::string dir = param("dir"), name = param("name");
        if (!mayOpen(rights_->of(clerk->user), *files_, dir.empty() ? name : dir + "/" + name))
            return {403, "Forbidden", notYours};
    }
    return {};
}

void Routes::handle(const Request& req, Response& res)
{
    try {
        route(req, res);
    } catch (const std::exception&) {
        res = {};
        res.text(500, "the request failed");
    }
    res.setHeader("Content-Security-Policy",
                  "default-src 'none'; script-src 'self'; style-src 'self'; img-src 'self'; connect-src 'self'; "
                  "form-action 'self'; base-uri 'none'; frame-ancestors 'none'");
    res.setHeader("X-Content-Type-Options", "nosniff");
    res.setHeader("X-Frame-Options", "DENY");
    res.setHeader("Referrer-Policy", "no-referrer");
    res.setHeader("Cross-Origin-Opener-Policy", "same-origin");
    if (tls_)
        res.setHeader("Strict-Transport-Security", "max-age=31536000");
    // The path only: nothing secret travels in a URL, and the query is not logged in any case.
    // A download's id is left out too: it is the clerk's alone.
    std::string path = req.path();
    if (path.starts_with("/api/download/"))
        path = "/api/download/-";
    log(req.remoteAddr + " " + req.method() + " " + path + " " + std::to_string(res.status));
}

// The page's own files, from the web folder; nothing outside it.
bool Routes::staticFile(const Request& req, Response& res) const
{
    const std::string& path = req.path();
    if (o_.web.empty() || !path.starts_with('/') || path.find_first_of(std::string_view("\\\0", 2)) != std::string::npos)
        return false;
    std::string sub = path.substr(1);
    if (sub.empty() || sub.ends_with('/'))
        sub += "index.html";
    for (std::size_t at = 0; at <= sub.size();) {
        std::size_t end = sub.find('/', at);
        if (end == std::string::npos)
            end = sub.size();
        if (sub.compare(at, end - at, "..") == 0 && end - at == 2)
            return false;
        at = end + 1;
    }
    const fs::path file = o_.web / sub;
    std::error_code ec;
    if (!fs::is_regular_file(file, ec))
        return false;
    auto bytes = readWhole(file);
    if (!bytes)
        return false;
    res.status = 200;
    res.type = typeOf(file);
    res.body = std::move(*bytes);
    return true;
}

std::shared_ptr<Clerk> Routes::clerkOf(const Request& req) { return clerks_.byId(sessionIdOf(req), true); }

std::shared_ptr<Clerk> Routes::postingClerk(const Request& req, Response& res)
{
    auto clerk = clerkOf(req);
    if (!clerk) {
        res.text(401, "not signed in");
        return nullptr;
    }
    if (!sameSecret(req.header("x-csrf-token"), clerk->csrf)) {
        res.text(403, "the request lacks the session's token");
        return nullptr;
    }
    return clerk;
}

void Routes::route(const Request& req, Response& res)
{
    const std::string host = req.header("host");
    if (!hosts_.count(host))
        return res.text(421, "this server does not serve that name");
    const std::string& method = req.method();
    const bool get = method == "GET" || method == "HEAD";
    if (!get && req.header("origin") != scheme() + "://" + host)
        return res.text(403, "the request comes from another origin");
    // Only an upload may be large; the rest is refused before its body is read, chunked or not.
    if (req.tooLarge)
        return res.text(413, "the request is too large");
    // A coded body is not decoded here: taken as it came, an upload would be stored coded.
    if (const std::string coding = req.header("content-encoding"); !coding.empty() && lower(coding) != "identity")
        return res.text(415, "a coded body is not taken");
    if (get && staticFile(req, res))
        return;

    const std::string& path = req.path();
    int first = 0, second = 0;
    if (get && path == "/api/session") {
        auto clerk = clerkOf(req);
        if (!clerk)
            return res.text(401, "not signed in");
        res.setHeader("Cache-Control", "no-store");
        const auto died = clerk->process->died();
        sendJson(res, 200, {{"user", clerk->user}, {"csrf", clerk->csrf}, {"busy", !died && clerk->process->busy()},
                            {"failure", died ? sessionEndedText(*died) : clerk->process->failure()}});
    } else if (get && path == "/api/menu") {
        if (!clerkOf(req))
            return res.text(401, "not signed in");
        json items = json::array();
        for (auto& item : menu())
            items.push_back({{"export", item.exportName}, {"caption", item.caption}, {"group", item.group}});
        sendJson(res, 200, items);
    } else if (get && path == "/api/events") {
        // The head is written by the worker; the stream itself is fed by the clerk's watcher through the
        // front thread, so an open page holds no worker.
        auto clerk = clerkOf(req);
        if (!clerk)
            return res.text(401, "not signed in");
        res.status = 200;
        res.setHeader("Cache-Control", "no-store");
        res.type = "text/event-stream";
        res.events = [clerk](std::shared_ptr<EventStream> stream) { clerk->addStream(stream); };
    } else if (get && numbersAfter(path, "/api/preview/", first, second)) {
        preview(req, res, first, second);
    } else if (get && path.starts_with("/api/download/") && path.size() == 14 + 32 &&
               path.find_first_not_of("0123456789abcdef", 14) == std::string::npos) {
        auto clerk = clerkOf(req);
        if (!clerk)
            return res.text(401, "not signed in");
        auto d = clerk->process->call({{"op", "download"}, {"download", path.substr(14)}}, sessionAnswer);
        const std::string file = d ? d->value("path", "") : "", name = d ? d->value("name", "") : "";
        if (file.empty() ||
            !sendFile(res, file, name.ends_with(".pdf") ? "application/pdf" : "application/octet-stream", name))
            res.text(404, "no such download");
    } else if (get && path == "/api/files") {
        auto clerk = clerkOf(req);
        if (!clerk)
            return res.text(401, "not signed in");
        const std::string dir = req.param("dir");
        auto entries = files_->list(dir);
        // What the clerk's windows would not show is neither listed nor opened, and answered as what is not
        // there, so a refusal tells no one what exists.
        const PayRights may = rights_->of(clerk->user);
        if (!entries || !mayOpen(may, *files_, dir))
            return res.text(404, "no such folder");
        std::string base = dir;
        if (!base.empty() && !base.ends_with('/'))
            base += '/';
        json list = json::array();
        const FileOrigins origins = FileOrigins::read(files_->root());
        for (auto& e : *entries)
            if (mayOpen(may, *files_, origins, base + e.name))
                list.push_back({{"name", e.name}, {"dir", e.dir}, {"size", e.size}});
        res.setHeader("Cache-Control", "no-store");
        std::string shown = files_->resolve(dir)->lexically_relative(files_->root()).generic_string();
        sendJson(res, 200, {{"dir", shown == "." ? std::string() : shown}, {"entries", list}});
    } else if (get && path == "/api/files/download") {
        auto clerk = clerkOf(req);
        if (!clerk)
            return res.text(401, "not signed in");
        const std::string typed = req.param("path");
        auto file = files_->resolve(typed);
        std::error_code ec;
        if (!file || !fs::is_regular_file(*file, ec) || !mayOpen(rights_->of(clerk->user), *files_, typed) ||
            !sendFile(res, *file, "application/octet-stream", file->filename().string()))
            res.text(404, "no such file");
    } else if (method != "POST") {
        res.status = 404;
    } else if (path == "/api/signin") {
        signIn(req, res);
    } else if (path == "/api/open") {
        auto clerk = postingClerk(req, res);
        if (!clerk)
            return;
        std::string name;
        try {
            name = json::parse(req.body).at("export").get<std::string>();
        } catch (const std::exception&) {
            return res.text(400, "open needs an export");
        }
        if (!menuItem(name))
            return res.text(404, "the menu has no such item");
        ask(*clerk, res, {{"op", "open"}, {"name", name}}, "opening", 409, "close one of the open windows first");
    } else if (path == "/api/action") {
        auto clerk = postingClerk(req, res);
        if (!clerk)
            return;
        std::uint64_t seen = 0;
        Action action;
        std::string why;
        if (!parseAction(req.body, seen, action, why))
            return res.text(400, "not an action: " + why);
        // The answer to the message that the session ended signs the clerk out.
        if (auto* a = std::get_if<Answer>(&action); a && a->question == sessionEndedQuestion && clerk->process->died()) {
            clerks_.signOut(sessionIdOf(req));
            return res.text(202, "taken");
        }
        if (ended(*clerk, res))
            return;
        if (!clerk->process->send({{"op", "act"}}, req.body))
            return noAnswer(*clerk, res);
        res.text(202, "taken");
    } else if (path == "/api/focus") {
        auto clerk = postingClerk(req, res);
        if (!clerk)
            return;
        int window = 0;
        try {
            window = json::parse(req.body).at("window").get<int>();
        } catch (const std::exception&) {
            return res.text(400, "focus needs a window");
        }
        ask(*clerk, res, {{"op", "focus"}, {"window", window}}, "focused", 404, "no such window");
    } else if (path == "/api/cancel") {
        auto clerk = postingClerk(req, res);
        if (clerk)
            ask(*clerk, res, {{"op", "cancel"}}, "cancelling", 409, "nothing to cancel");
    } else if (path == "/api/signout") {
        if (!postingClerk(req, res))
            return;
        clerks_.signOut(sessionIdOf(req));
        std::string flags = "; Path=/; Max-Age=0; HttpOnly; SameSite=Strict";
        if (tls_)
            flags += "; Secure";
        res.setHeader("Set-Cookie", std::string(cookieName) + "=" + flags);
        res.text(200, "signed out");
    } else if (path == uploadPath) {
        upload(req, res);
    } else {
        res.status = 404;
    }
}

void Routes::signIn(const Request& req, Response& res)
{
    if (req.header("content-type").rfind("application/json", 0) != 0)
        return res.text(415, "sign-in takes JSON");
    std::string user, password;
    try {
        json j = json::parse(req.body);
        user = j.at("user").get<std::string>();
        password = j.at("password").get<std::string>();
    } catch (const std::exception&) {
        return res.text(400, "sign-in needs a user and a password");
    }
    user = upper(user);
    const std::string key = user.substr(0, 3);
    {
        // One try per user ID at a time: while the answer to a failure is held back, the next try is
        // refused unchecked, so passwords cannot be guessed in parallel.
        std::lock_guard lock(failuresMu_);
        auto f = failures_.find(key);
        if (f != failures_.end() && Clock::now() < f->second.until) {
            sodium_memzero(password.data(), password.size());
            return res.text(429, "too many failed sign-ins with that user ID: try again in a moment");
        }
    }
    bool ok = false;
    try {
        ok = !user.empty() && user.size() <= 3 && secrets_->checkUserPassword(user, password);
    } catch (const std::exception& e) {
        log(std::string("sign-in: the password store failed: ") + e.what());
    }
    sodium_memzero(password.data(), password.size());
    if (!ok) {
        std::chrono::milliseconds delay;
        {
            std::lock_guard lock(failuresMu_);
            auto& f = failures_[key];
            delay = o_.failedSignInDelay * (1 << std::min(f.count++, 4));
            f.until = Clock::now() + delay;
        }
        // The one who runs the server is told what a user without a password needs; the page is not.
        bool none = false;
        try {
            none = !user.empty() && user.size() <= 3 && !secrets_->hasUserPassword(user);
        } catch (const std::exception&) {
        }
        log("sign-in of " + (user.size() <= 3 ? user : std::string("a too long user ID")) + " refused" +
            (none ? ": " + user + " has no password yet (tespr passwd " + user + " in the company folder sets one)" : ""));
        // The answer waits on the front thread; this worker goes on to the next request.
        res.hold = delay;
        return res.text(401, "the user ID or the password is wrong");
    }
    {
        std::lock_guard lock(failuresMu_);
        failures_.erase(key);
    }
    const Clerks::Started started = clerks_.signIn(user);
    switch (started.refused) {
    case Clerks::Refused::None:
        break;
    case Clerks::Refused::Full:
        return res.text(503, "the server has as many clerks signed in as it takes (" + std::to_string(o_.maxSessions) +
                                 "): try again once one signs out");
    case Clerks::Refused::FullForUser:
        return res.text(503, user + " is signed in as many times as one user may be (" + std::to_string(o_.maxPerUser) +
                                 "): sign out of one of them first");
    case Clerks::Refused::Stopping:
        return res.text(503, "the server is stopping");
    case Clerks::Refused::NoProcess:
        return res.text(503, "the server cannot start a session now: try again in a moment");
    }
    std::string flags = "; Path=/; HttpOnly; SameSite=Strict";
    if (tls_)
        flags += "; Secure";
    res.setHeader("Set-Cookie", std::string(cookieName) + "=" + started.id + flags);
    sendJson(res, 200, {{"user", user}, {"csrf", started.clerk->csrf}});
}

// Page n of the clerk's open preview as an image, rendered from its page file.
void Routes::preview(const Request& req, Response& res, int question, int page)
{
    auto clerk = clerkOf(req);
    if (!clerk)
        return res.text(401, "not signed in");
    if (ended(*clerk, res))
        return;
    // Drawn by the session process, which holds the pages: a page that runs away costs that session only.
    auto drawn = clerk->process->call({{"op", "preview"}, {"question", question}, {"page", page}}, 60s);
    if (!drawn)
        return noAnswer(*clerk, res);
    const fs::path png = drawn->value("png", "");
    if (png.empty() || png.parent_path() != clerk->own)
        return drawn->value("status", 404) == 404 ? res.text(404, "no such page")
                                                  : res.text(500, "the page cannot be drawn");
    auto bytes = readWhole(png);
    std::error_code ec;
    fs::remove(png, ec);
    if (!bytes)
        return res.text(500, "the page cannot be drawn");
    res.setHeader("Cache-Control", "no-store");
    res.status = 200;
    res.type = "image/png";
    res.body = std::move(*bytes);
}

// A file from the clerk's computer into a folder of the company's, replacing a file of that name.
void Routes::upload(const Request& req, Response& res)
{
    auto clerk = postingClerk(req, res);
    if (!clerk)
        return;
    const std::string dir = req.param("dir"), name = req.param("name");
    auto folder = files_->resolve(dir);
    std::error_code ec;
    if (!folder || !fs::is_directory(*folder, ec))
        return res.text(404, "no such folder");
    auto target = CompanyFiles::allowedName(name) ? files_->resolve(dir.empty() ? name : dir + "/" + name) : std::nullopt;
    if (!target)
        return res.text(403, "that name cannot be given to a file here");
    if (fs::is_directory(*target, ec))
        return res.text(409, "a folder has that name");
    const PayRights uploader = rights_->of(clerk->user);
    if (!mayOpen(uploader, *files_, dir.empty() ? name : dir + "/" + name))
        return res.text(403, notYours);
    if (req.body.size() > maxUpload)
        return res.text(413, "the file is too large");
    // Written beside it under a hidden name and renamed over it: never half a file, and a symlink of
    // that name is replaced rather than followed.
    std::string temp = (*folder / ".upload-XXXXXX").string();
    int fd = ::mkstemp(temp.data());
    if (fd < 0)
        return res.text(500, "the file cannot be written");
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
        return res.text(500, "the file cannot be written");
    }
    recordFileOrigin(files_->root(), *target, uploadRight(uploader));
    log("clerk " + clerk->user + " uploaded a file");
    sendJson(res, 201, {{"path", files_->relative(*target).value_or(name)}});
}

} // namespace tespr::serve
