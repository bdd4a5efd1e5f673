/*
 * Turns buffered HTTP/1 bytes into a parsed head and a decoded body. readHead comes first: its
 * Head tells readBody whether a length or chunks frame the body, and its end is the offset where
 * the body's bytes begin. While bytes are lacking both answer More; readHead then starts afresh on
 * the next call, whereas readBody resumes a chunked body from the caller's BodyState. The
 * character checks run before any number is converted, since the conversion itself checks nothing.
 * The query and cookie helpers are separate, stateless passes over text already cut out.
 */
#include "app/serve/HttpFraming.h"

#include <cstdio>

#include "platform/runtime/Strings.h"

namespace tespr::serve::http {
namespace {

std::string_view trimmed(std::string_view v)
{
    // All blanks must be caught here: substr throws when its start is npos.
    const auto b = v.find_first_not_of(" \t");
    if (b == std::string_view::npos)
        return {};
    return v.substr(b, v.find_last_not_of(" \t") - b + 1);
}

// A control byte (tab aside) in a head: a bare CR or LF, or a NUL, would let another reader of these bytes
// see other lines than we did.
bool hasControl(std::string_view v)
{
    // Read as unsigned so that bytes from 0x80 up pass; where char is signed they would be
    // negative and count as controls.
    for (unsigned char c : v)
        if ((c < 0x20 && c != '\t') || c == 0x7f)
            return true;
    return false;
}

// Rejects the empty string, blanks, separators and non-ASCII bytes. As a header name must pass,
// both "Host : x" and a continuation line starting with a blank are refused.
bool isToken(std::string_view v)
{
    if (v.empty())
        return false;
    for (unsigned char c : v)
        if (c <= 0x20 || c >= 0x7f || std::string_view("\"(),/:;<=>?@[\\]{}").find(char(c)) != std::string_view::npos)
            return false;
    return true;
}

// Checks neither characters nor overflow, so callers first limit both the alphabet and the number
// of digits. In base 16, "1a" gives 1 * 16 + 10 = 26.
std::uint64_t digits(std::string_view v, int base)
{
    std::uint64_t n = 0;
    for (char c : v)
        n = n * base + static_cast<std::uint64_t>(c <= '9' ? c - '0' : (c | 0x20) - 'a' + 10);
    return n;
}

int hexValue(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    // Setting bit 0x20 folds upper case to lower: 'F' (0x46) becomes 'f' (0x66).
    c = static_cast<char>(c | 0x20);
    return c >= 'a' && c <= 'f' ? c - 'a' + 10 : -1;
}

HeadResult refused(const char* why)
{
    HeadResult r;
    r.status = Status::Refused;
    r.refusal = {400, "Bad Request", why};
    return r;
}

} // namespace

std::string Head::header(std::string_view name) const
{
    // Names are compared exactly, so a name asked for with a capital never matches the lower-case
    // ones stored by readHead.
    for (auto& [n, v] : headers)
        if (n == name)
            return v;
    return {};
}

HeadResult readHead(std::string_view bytes)
{
    std::size_t start = 0;
    while (bytes.substr(start, 2) == "\r\n")
        start += 2;
    const std::string_view rest = bytes.substr(start);
    const auto blank = rest.find("\r\n\r\n");
    // A blank line found beyond the limit means rest is over it too, so the inner test refuses
    // that head. The empty result, More, is thus left for a short head with no blank line yet.
    if (blank == std::string_view::npos || blank + 4 > maxHead) {
        if (rest.size() > maxHead) {
            HeadResult r;
            r.status = Status::Refused;
            r.refusal = {431, "Request Header Fields Too Large", "the request's head is too large"};
            return r;
        }
        return {};
    }
    const std::string_view all = rest.substr(0, blank);
    std::size_t at = all.find("\r\n");
    const std::string_view line = all.substr(0, at);
    // Method, target, version: one space apart.
    const auto s1 = line.find(' '), s2 = line.rfind(' ');
    // With "GET /a HTTP/1.1", s1 is 3, s2 is 6 and the size 15, so 15 - 6 = 9: the space and the
    // eight characters of the version. Equal s1 and s2 mean a single space, adjacent ones an empty
    // target.
    if (s1 == std::string_view::npos || s1 == s2 || line.substr(s1 + 1, s2 - s1 - 1).find(' ') != std::string_view::npos ||
        !line.substr(s2 + 1).starts_with("HTTP/1.") || line.size() - s2 != 9 || !isToken(line.substr(0, s1)) ||
        s2 == s1 + 1 || hasControl(line))
        return refused("not an HTTP/1 request");
    HeadResult r;
    Head& h = r.head;
    h.method = line.substr(0, s1);
    h.target = line.substr(s1 + 1, s2 - s1 - 1);
    // The split comes before decoding, so an escaped "%3F" stays in the path and starts no query.
    const auto q = h.target.find('?');
    h.path = decode(std::string_view(h.target).substr(0, q), false);
    if (q != std::string::npos)
        h.query = h.target.substr(q + 1);
    h.http10 = line.substr(s2 + 1) == "HTTP/1.0";
    h.close = h.http10;
    bool lengthSeen = false, te = false, keepAlive = false, expect = false;
    // `at` rests on the CRLF that ends the previous line, and is npos once the last line is taken
    // or when there are no headers.
    while (at != std::string_view::npos && at + 2 <= all.size()) {
        const std::size_t next = all.find("\r\n", at + 2);
        const std::string_view l = all.substr(at + 2, next == std::string_view::npos ? std::string_view::npos : next - at - 2);
        at = next;
        const auto colon = l.find(':');
        if (l.empty() || colon == std::string_view::npos || !isToken(l.substr(0, colon)) || hasControl(l))
            return refused("a header line is malformed");
        std::string name = lower(l.substr(0, colon));
        const std::string_view value = trimmed(l.substr(colon + 1));
        if (name == "content-length") {
            // Eighteen digits always fit in 64 bits. A repeated Content-Length passes only if it
            // gives the same number, since two lengths would leave the body's end in doubt.
            if (value.empty() || value.size() > 18 || value.find_first_not_of("0123456789") != std::string_view::npos ||
                (lengthSeen && h.length != digits(value, 10)))
                return refused("the Content-Length is no length");
            h.length = digits(value, 10);
            lengthSeen = true;
        } else if (name == "transfer-encoding") {
            // One coding, chunked: what else would be decoded here is not, so it is refused.
            h.chunked = !te && lower(value) == "chunked";
            // A second Transfer-Encoding finds this set and turns h.chunked off, so the check
            // after the loop refuses the request even if both said chunked.
            te = true;
        } else if (name == "expect") {
            expect = lower(value) == "100-continue";
            continue;   // answered by the front
        } else if (name == "connection") {
            h.close = h.close || lower(value) == "close";
            keepAlive = lower(value) == "keep-alive";
        } else if (name == "cookie") {
            // The cookie also goes into h.headers below, where header("cookie") finds just the
            // first one; this joined string has them all.
            h.cookie += (h.cookie.empty() ? "" : "; ") + std::string(value);
        }
        h.headers.emplace_back(std::move(name), value);
    }
    // Checked after the loop because the two headers may come in either order. A request with both
    // would have two possible ends.
    if (te && (!h.chunked || lengthSeen))
        return refused("only a chunked body, and without a length");
    // HTTP/1.0 closes by default, so h.close began true and keep-alive has to undo it.
    if (h.http10 && keepAlive)
        h.close = false;
    h.expectContinue = expect && h.hasBody();
    r.status = Status::Ready;
    // Counted from the start of `bytes`, skipped blank lines included: for "\r\nGET /
    // HTTP/1.1\r\n\r\n" it is 2 + 14 + 4 = 20.
    r.end = start + blank + 4;
    return r;
}

Body readBody(const Head& head, std::string_view rest, BodyState& s)
{
    if (!head.chunked) {
        // Tested before the arrival check, so an oversized body is reported without waiting for
        // its bytes.
        if (head.length > s.limit)
            return Body::TooLarge;
        if (rest.size() < head.length)
            return Body::More;
        s.body.assign(rest.substr(0, static_cast<std::size_t>(head.length)));
        s.at = static_cast<std::size_t>(head.length);
        return Body::Ready;
    }
    for (;;) {
        // A size or trailer line is short: one over this is refused however it arrives.
        constexpr std::size_t longest = 1024;
        const auto eol = rest.find("\r\n", s.at);
        if (eol == std::string_view::npos)
            return rest.size() - s.at > longest + 1 ? Body::Bad : Body::More;   // + 1: its CR may have come
        if (eol - s.at > longest)
            return Body::Bad;
        std::string_view line = rest.substr(s.at, eol - s.at);
        if (s.inTrailer) {
            if (line.empty()) {
                s.at = eol + 2;
                return Body::Ready;
            }
            // Trailer fields are read past and dropped, but must be fields.
            const auto colon = line.find(':');
            if (colon == std::string_view::npos || !isToken(line.substr(0, colon)) || hasControl(line))
                return Body::Bad;
            s.at = eol + 2;
            continue;
        }
        if (hasControl(line))
            return Body::Bad;
        // Chunk extensions are dropped: "1a;x=y" leaves "1a", which is 26 bytes.
        const std::string_view size = trimmed(line.substr(0, line.find(';')));
        // Fifteen hex digits keep n below 2^60, so the sums with n below cannot wrap round.
        if (size.empty() || size.size() > 15 || size.find_first_not_of("0123456789abcdefABCDEF") != std::string_view::npos)
            return Body::Bad;
        const std::uint64_t n = digits(size, 16);
        // The last chunk has no data and no CRLF of its own; trailer lines or the closing empty
        // line follow at once.
        if (n == 0) {
            s.inTrailer = true;
            s.at = eol + 2;
            continue;
        }
        if (s.body.size() + n > s.limit)
            return Body::TooLarge;
        if (rest.size() < eol + 2 + n + 2)
            return Body::More;
        // The data must end exactly where the size said; otherwise the next size line would be
        // read from the wrong place.
        if (rest.substr(eol + 2 + n, 2) != "\r\n")
            return Body::Bad;
        s.body.append(rest.substr(eol + 2, static_cast<std::size_t>(n)));
        s.at = static_cast<std::size_t>(eol + 2 + n + 2);
    }
}

Parsed parseRequest(std::string_view bytes, std::uint64_t limit)
{
    Parsed p;
    HeadResult h = readHead(bytes);
    p.status = h.status;
    p.refusal = std::move(h.refusal);
    if (h.status != Status::Ready)
        return p;
    p.head = std::move(h.head);
    BodyState s;
    s.limit = limit;
    // Without a body readBody is skipped and s.at stays 0, so consumed ends up as the head's end.
    switch (p.head.hasBody() ? readBody(p.head, bytes.substr(h.end), s) : Body::Ready) {
    case Body::More:
        p.status = Status::More;
        return p;
    case Body::TooLarge:
        // The status stays Ready, so a caller must look at tooLarge before using the body, which
        // is left empty.
        p.tooLarge = true;
        p.consumed = h.end;
        return p;
    case Body::Bad:
        p.status = Status::Refused;
        p.refusal = {400, "Bad Request", "the chunked body is malformed"};
        return p;
    case Body::Ready:
        break;
    }
    p.body = std::move(s.body);
    p.consumed = h.end + s.at;
    return p;
}

std::string decode(std::string_view text, bool plus)
{
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        int hi, lo;
        // Output is never decoded again: "%2541" becomes "%41", not "A". The bound lets an escape
        // end the text but leaves a cut-off "%4" as it is.
        if (c == '%' && i + 2 < text.size() && (hi = hexValue(text[i + 1])) >= 0 && (lo = hexValue(text[i + 2])) >= 0) {
            out += static_cast<char>(hi * 16 + lo);
            i += 2;
        } else {
            out += plus && c == '+' ? ' ' : c;
        }
    }
    return out;
}

std::map<std::string, std::string> parseQuery(std::string_view query)
{
    std::map<std::string, std::string> params;
    std::size_t at = 0;
    // With no further '&', end is the size and `at` becomes size + 1, which ends the loop.
    while (at <= query.size()) {
        std::size_t end = query.find('&', at);
        if (end == std::string_view::npos)
            end = query.size();
        const std::string_view part = query.substr(at, end - at);
        if (!part.empty()) {
            const auto eq = part.find('=');
            // Cutting at '&' and the first '=' precedes decoding, so "a=1%262" gives a the value
            // "1&2" and "a=b=c" gives "b=c". A key without '=' gets an empty value.
            params.emplace(decode(part.substr(0, eq), true),
                           eq == std::string_view::npos ? std::string() : decode(part.substr(eq + 1), true));
        }
        at = end + 1;
    }
    return params;
}

std::string cookieIn(std::string_view header, std::string_view name)
{
    std::size_t at = 0;
    while (at < header.size()) {
        std::size_t end = header.find(';', at);
        if (end == std::string_view::npos)
            end = header.size();
        std::string_view part = header.substr(at, end - at);
        // For a part that is empty or all spaces the search gives npos, which min cuts down to the
        // part's size.
        part.remove_prefix(std::min(part.size(), part.find_first_not_of(' ')));
        // The '=' must follow the name directly, so "id" does not match "idx=1"; the size test
        // keeps that index in range. The first match wins, and its value is returned undecoded.
        if (part.size() > name.size() && part.starts_with(name) && part[name.size()] == '=')
            return std::string(part.substr(name.size() + 1));
        at = end + 1;
    }
    return {};
}

const char* reasonOf(int status)
{
    switch (status) {
    case 100: return "Continue";
    case 200: return "OK";
    case 201: return "Created";
    case 202: return "Accepted";
    case 400: return "Bad Request";
    case 401: return "Unauthorized";
    case 403: return "Forbidden";
    case 404: return "Not Found";
    case 405: return "Method Not Allowed";
    case 409: return "Conflict";
    case 410: return "Gone";
    case 413: return "Payload Too Large";
    case 415: return "Unsupported Media Type";
    case 421: return "Misdirected Request";
    case 429: return "Too Many Requests";
    case 431: return "Request Header Fields Too Large";
    case 500: return "Internal Server Error";
    case 503: return "Service Unavailable";
    // Unlisted codes take a phrase from their range: 304 gives "OK", 418 "Bad Request", 502
    // "Internal Server Error".
    default: return status < 400 ? "OK" : status < 500 ? "Bad Request" : "Internal Server Error";
    }
}

} // namespace tespr::serve::http
