// HTTP/1 request framing, bytes in and a request or a refusal out: no I/O, no state but what the caller
// keeps. The front reads a connection's head with readHead, decides from it whether the body may be read,
// then walks the body with readBody as it arrives; parseRequest puts the two together for a whole buffer.
// The server parses a request here alone: nothing else reads its bytes. It includes the platform alone, so
// that its fuzz target builds from it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace tespr::serve::http {

constexpr std::size_t maxHead = 16 << 10;

// A request that cannot be taken: answered with this and the connection closed.
struct Refusal {
    int status = 0;             // 0: none
    const char* reason = "";
    std::string why;
};

struct Head {
    std::string method, target;
    std::string path;           // the target before '?', percent-decoded
    std::string query;          // after '?', as sent
    std::vector<std::pair<std::string, std::string>> headers;   // names in lower case, values trimmed
    bool http10 = false;
    bool chunked = false;
    std::uint64_t length = 0;   // Content-Length; 0 when chunked
    bool close = false;         // the client asked to close after this request
    bool expectContinue = false;
    std::string cookie;         // every Cookie header, joined with "; "
    bool hasBody() const { return chunked || length > 0; }
    // The first value of a header (its name in lower case); empty when absent.
    std::string header(std::string_view name) const;
};

enum class Status { More, Ready, Refused };

struct HeadResult {
    Status status = Status::More;
    Head head;
    std::size_t end = 0;        // the body starts here (past the blank line)
    Refusal refusal;
};

// Reads a head from the start of `bytes` (blank lines before it are skipped, as RFC 9112 allows). More:
// it has not come whole; a head over maxHead is refused.
HeadResult readHead(std::string_view bytes);

// Where a body's walk stands between calls, and the body decoded so far.
struct BodyState {
    std::uint64_t limit = 0;    // the most the body may hold
    std::size_t at = 0;         // bytes of the body taken, from the head's end
    bool inTrailer = false;
    std::string body;
};

enum class Body { More, Ready, TooLarge, Bad };

// Walks the body that came after the head (`rest` starts at the head's end). Ready: `state.body` is whole
// and `state.at` is where the next request starts. TooLarge: the body is over `state.limit` (known from a
// length at once, from chunk sizes as they come).
Body readBody(const Head& head, std::string_view rest, BodyState& state);

struct Parsed {
    Status status = Status::More;
    Head head;
    std::string body;
    std::size_t consumed = 0;   // Ready: the request's bytes
    bool tooLarge = false;      // Ready: its body is over the limit and was not read (consumed: its head)
    Refusal refusal;
};

// One request from the start of `bytes`, its body held to `limit`.
Parsed parseRequest(std::string_view bytes, std::uint64_t limit);

// A query's parameters ("a=1&b=x%20y"), percent- and plus-decoded; a repeated key keeps its first value.
std::map<std::string, std::string> parseQuery(std::string_view query);

// Percent-decoding; with `plus`, '+' is a space (a query). A malformed escape stays as it is.
std::string decode(std::string_view text, bool plus);

// The value of one cookie in a Cookie header; empty when it is not there.
std::string cookieIn(std::string_view header, std::string_view name);

const char* reasonOf(int status);

} // namespace tespr::serve::http
