// The server's request framing: whatever comes, a request is read whole, refused or waited for, never read
// past its bytes; its body stays within the limit; and bytes that come in two pieces frame as they do whole.
#include <cstdint>
#include <string>
#include <string_view>

#include "app/serve/HttpFraming.h"

using namespace tespr::serve;

namespace {

constexpr std::uint64_t limit = 1024;

void check(bool ok)
{
    if (!ok)
        __builtin_trap();
}

// The front's way: the head once it has come, then the body walked as it arrives.
http::Parsed inPieces(std::string_view bytes, std::size_t cut)
{
    http::Parsed p;
    http::HeadResult h = http::readHead(bytes.substr(0, cut));
    if (h.status == http::Status::More)
        h = http::readHead(bytes);
    p.status = h.status;
    if (h.status != http::Status::Ready)
        return p;
    p.head = h.head;
    if (!p.head.hasBody()) {
        p.consumed = h.end;
        return p;
    }
    http::BodyState s;
    s.limit = limit;
    const std::string_view rest = bytes.substr(h.end);
    http::Body b = http::readBody(p.head, rest.substr(0, cut > h.end ? cut - h.end : 0), s);
    if (b == http::Body::More)
        b = http::readBody(p.head, rest, s);
    switch (b) {
    case http::Body::More:
        p.status = http::Status::More;
        break;
    case http::Body::Bad:
        p.status = http::Status::Refused;
        break;
    case http::Body::TooLarge:
        p.tooLarge = true;
        p.consumed = h.end;
        break;
    case http::Body::Ready:
        p.body = s.body;
        p.consumed = h.end + s.at;
        break;
    }
    return p;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string bytes(reinterpret_cast<const char*>(data), size);   // no slack past the end
    const http::Parsed whole = http::parseRequest(bytes, limit);
    if (whole.status == http::Status::Refused)
        check(whole.refusal.status >= 400 && whole.refusal.status < 500 && !whole.refusal.why.empty());
    if (whole.status == http::Status::Ready) {
        const http::Head& h = whole.head;
        check(whole.consumed <= size && whole.body.size() <= limit);
        check(!h.method.empty() && !h.target.empty());
        check(!(h.chunked && h.length > 0));
        if (!whole.tooLarge && !h.chunked)
            check(whole.body.size() == h.length);
        for (auto& [name, value] : h.headers)
            for (char c : name + value)
                check(c != '\r' && c != '\n' && c != '\0');
        // The same bytes with more after them frame the same request.
        const http::Parsed longer = http::parseRequest(bytes + "GET / HTTP/1.1\r\n\r\n", limit);
        check(longer.status == http::Status::Ready && longer.consumed == whole.consumed && longer.body == whole.body);
    }
    const std::size_t cut = size ? data[0] % (size + 1) : 0;
    const http::Parsed pieces = inPieces(bytes, cut);
    check(pieces.status == whole.status);
    if (whole.status == http::Status::Ready)
        check(pieces.consumed == whole.consumed && pieces.body == whole.body && pieces.tooLarge == whole.tooLarge);
    (void)http::parseQuery(whole.head.query);
    return 0;
}
