// HTTP(S) transfers for downloads of published files (tax values, link files).
#include <cstdio>
#include <system_error>
#include <unistd.h>

#include "platform/net/CurlHandle.h"
#include "platform/net/Net.h"
#include "platform/runtime/Strings.h"

namespace tespr {
namespace {

// Where a transfer's body goes: a file or a string, with the size limit enforced as bytes arrive, since
// a server need not announce the size (or may announce it falsely).
struct Sink {
    std::FILE* file = nullptr;
    std::string* text = nullptr;
    std::uint64_t received = 0;
    std::uint64_t limit = 0;
    bool overLimit = false;
    bool writeFailed = false;
    const HttpOptions* options = nullptr;
    bool cancelled = false;

    // Forgets the body of a redirect answer before the next address is asked.
    bool restart()
    {
        received = 0;
        if (text)
            text->clear();
        if (file) {
            if (std::fflush(file) != 0 || ::ftruncate(::fileno(file), 0) != 0)
                return false;
            std::rewind(file);
        }
        return true;
    }
};

size_t onData(char* data, size_t size, size_t count, void* user)
{
    auto& sink = *static_cast<Sink*>(user);
    const size_t n = size * count;
    if (sink.received + n > sink.limit) {
        sink.overLimit = true;
        return 0;
    }
    if (sink.file) {
        if (std::fwrite(data, 1, n, sink.file) != n) {
            sink.writeFailed = true;
            return 0;
        }
    } else {
        sink.text->append(data, n);
    }
    sink.received += n;
    return n;
}

int onDownloadProgress(void* user, curl_off_t total, curl_off_t now, curl_off_t, curl_off_t)
{
    auto& sink = *static_cast<Sink*>(user);
    if (sink.options->progress && !sink.options->progress(std::uint64_t(now), std::uint64_t(total))) {
        sink.cancelled = true;
        return 1;
    }
    return 0;
}

// The scheme and host of an absolute address, lower-cased; empty parts when it cannot be read.
struct Origin {
    std::string scheme, host;
};

Origin originOf(const std::string& url)
{
    Origin o;
    CURLU* u = curl_url();
    if (!u)
        return o;
    if (curl_url_set(u, CURLUPART_URL, url.c_str(), 0) == CURLUE_OK) {
        char* part = nullptr;
        if (curl_url_get(u, CURLUPART_SCHEME, &part, 0) == CURLUE_OK) {
            o.scheme = lower(part);
            curl_free(part);
        }
        part = nullptr;
        if (curl_url_get(u, CURLUPART_HOST, &part, 0) == CURLUE_OK) {
            o.host = lower(part);
            curl_free(part);
        }
    }
    curl_url_cleanup(u);
    return o;
}

// One request; a redirect answer leaves its target in `location`.
HttpStatus transferOnce(const std::string& url, Sink& sink, const HttpOptions& o, std::string& location)
{
    HttpStatus st;
    auto h = curl::makeEasy();
    CURL* c = h.get();
    char errors[CURL_ERROR_SIZE] = {};
    curl::List headers;
    // The published files change under the same name; a cached copy would be stale.
    curl::append(headers, "Cache-Control: no-cache");
    curl::append(headers, "Pragma: no-cache");

    sink.limit = o.maxBytes;
    sink.options = &o;
    curl_easy_setopt(c, CURLOPT_URL, url.c_str());
    curl_easy_setopt(c, CURLOPT_PROTOCOLS_STR, "http,https");
    // Redirects are followed here, one hop at a time, so that each target is checked first.
    curl_easy_setopt(c, CURLOPT_FOLLOWLOCATION, 0L);
    curl_easy_setopt(c, CURLOPT_CONNECTTIMEOUT, long(o.connectTimeout.count()));
    curl_easy_setopt(c, CURLOPT_TIMEOUT, long(o.timeout.count()));
    curl_easy_setopt(c, CURLOPT_LOW_SPEED_LIMIT, o.lowSpeedBytes);
    curl_easy_setopt(c, CURLOPT_LOW_SPEED_TIME, long(o.lowSpeedTime.count()));
    curl_easy_setopt(c, CURLOPT_MAXFILESIZE_LARGE, curl_off_t(o.maxBytes));
    curl_easy_setopt(c, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(c, CURLOPT_SSL_VERIFYHOST, 2L);
    curl_easy_setopt(c, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(c, CURLOPT_HTTPHEADER, headers.get());
    curl_easy_setopt(c, CURLOPT_ERRORBUFFER, errors);
    curl_easy_setopt(c, CURLOPT_WRITEFUNCTION, onData);
    curl_easy_setopt(c, CURLOPT_WRITEDATA, &sink);
    curl_easy_setopt(c, CURLOPT_XFERINFOFUNCTION, onDownloadProgress);
    curl_easy_setopt(c, CURLOPT_XFERINFODATA, &sink);
    curl_easy_setopt(c, CURLOPT_NOPROGRESS, 0L);

    const CURLcode rc = curl_easy_perform(c);
    curl_easy_getinfo(c, CURLINFO_RESPONSE_CODE, &st.httpCode);
    if (sink.overLimit || rc == CURLE_FILESIZE_EXCEEDED)
        st.error = "The file is larger than " + std::to_string(o.maxBytes) + " bytes";
    else if (sink.writeFailed)
        st.error = "The downloaded file could not be written";
    else if (sink.cancelled)
        st.error = "Cancelled";
    else if (rc != CURLE_OK)
        st.error = curl::describe(rc, errors);
    else if (st.httpCode < 200 || st.httpCode > 299)
        st.error = "HTTP " + std::to_string(st.httpCode);
    if (rc == CURLE_OK && st.httpCode >= 300 && st.httpCode <= 399) {
        char* target = nullptr;
        if (curl_easy_getinfo(c, CURLINFO_REDIRECT_URL, &target) == CURLE_OK && target)
            location = target;
    }
    st.ok = st.error.empty();
    return st;
}

HttpStatus transfer(const std::string& url, Sink& sink, const HttpOptions& o)
{
    const Origin first = originOf(url);
    std::string current = url;
    for (long hops = 0;; ++hops) {
        std::string location;
        HttpStatus st = transferOnce(current, sink, o, location);
        if (location.empty() || !o.followRedirects)
            return st;
        if (hops >= o.maxRedirects)
            return {false, st.httpCode, "Too many redirects"};
        const Origin next = originOf(location);
        // A secure address may not be redirected to a plain one, where the file could be swapped in transit.
        if (next.scheme != "https" && (next.scheme != "http" || originOf(current).scheme == "https"))
            return {false, st.httpCode, "Redirected to an address that is not allowed: " + location};
        if (next.host != first.host && !o.allowOtherHosts)
            return {false, st.httpCode, "Redirected to another host: " + next.host};
        if (!sink.restart())
            return {false, st.httpCode, "The downloaded file could not be written"};
        current = location;
    }
}

class CurlHttp : public Http {
public:
    HttpStatus download(const std::string& url, const std::filesystem::path& target,
                        const HttpOptions& options) override
    {
        namespace fs = std::filesystem;
        // Same folder as the target, so the final rename cannot cross file systems.
        const fs::path folder = target.has_parent_path() ? target.parent_path() : fs::path(".");
        std::string hidden = ".";
        hidden += target.filename().string();
        hidden += ".XXXXXX";
        std::string temp = (folder / hidden).string();
        const int fd = ::mkstemp(temp.data());
        if (fd < 0)
            return {false, 0, "Cannot create a file in " + folder.string() + ": " +
                                  std::generic_category().message(errno)};
        std::FILE* file = ::fdopen(fd, "wb");
        if (!file) {
            ::close(fd);
            ::unlink(temp.c_str());
            return {false, 0, "Cannot open " + temp};
        }

        Sink sink;
        sink.file = file;
        HttpStatus st = transfer(url, sink, options);
        const bool flushed = std::fflush(file) == 0 && ::fsync(fd) == 0;
        const bool closed = std::fclose(file) == 0;
        if (st.ok && !(flushed && closed))
            st = {false, st.httpCode, "The downloaded file could not be written"};
        if (st.ok) {
            std::error_code ec;
            fs::rename(temp, target, ec);
            if (ec)
                st = {false, st.httpCode, "Cannot replace " + target.string() + ": " + ec.message()};
        }
        if (!st.ok)
            ::unlink(temp.c_str());
        return st;
    }

    HttpStatus get(const std::string& url, std::string& body, const HttpOptions& options) override
    {
        body.clear();
        Sink sink;
        sink.text = &body;
        HttpStatus st = transfer(url, sink, options);
        if (!st.ok)
            body.clear();
        return st;
    }
};

bool loopbackHost(const std::string& host)
{
    return host == "127.0.0.1" || host == "localhost" || host == "[::1]" || host == "::1";
}

class LoopbackHttp : public CurlHttp {
public:
    HttpStatus download(const std::string& url, const std::filesystem::path& target,
                        const HttpOptions& options) override
    {
        if (!loopbackHost(originOf(url).host))
            return refused(url);
        HttpOptions o = options;
        o.allowOtherHosts = false;     // a redirect stays on the host asked
        return CurlHttp::download(url, target, o);
    }
    HttpStatus get(const std::string& url, std::string& body, const HttpOptions& options) override
    {
        body.clear();
        if (!loopbackHost(originOf(url).host))
            return refused(url);
        HttpOptions o = options;
        o.allowOtherHosts = false;
        return CurlHttp::get(url, body, o);
    }

private:
    static HttpStatus refused(const std::string& url)
    {
        return {false, 0, "Only this machine is reached, not " + url};
    }
};

} // namespace

std::unique_ptr<Http> makeHttp()
{
    return std::make_unique<CurlHttp>();
}

std::unique_ptr<Http> makeLoopbackHttp()
{
    return std::make_unique<LoopbackHttp>();
}

} // namespace tespr
