/*
 * Feeds literal request bytes to the HTTP parser and checks where one request ends, what it
 * decodes to and which requests are refused. Most cases hand parseRequest a whole buffer and read
 * the outcome from Parsed: Ready with the bytes consumed, More while the body is incomplete, or
 * Refused with an HTTP status. The last test drives readHead and readBody directly, because a
 * BodyState kept between calls lets it deliver one body in pieces.
 */
#include <gtest/gtest.h>

#include <string>

#include "app/serve/HttpFraming.h"

namespace tespr::serve::http {
namespace {

// Bounds the body alone; the head is measured against maxHead.
constexpr std::uint64_t limit = 1024;

TEST(HttpFraming, ARequestIsFramedWholeWithItsBodyDecodedAndNothingOfTheNext)
{
    const std::string get = "\r\nGET /api/files?dir=exports%2Fold&name=a+b HTTP/1.1\r\nHost: 127.0.0.1:8080\r\n"
                            "Cookie: a=1\r\ncookie: tespr_session=abc\r\n\r\n";
    // A second request follows in the same buffer. consumed must stop short of it and still count
    // the blank line that precedes the first request line.
    Parsed p = parseRequest(get + "GET / HTTP/1.1\r\n\r\n", limit);
    ASSERT_EQ(p.status, Status::Ready);
    EXPECT_EQ(p.consumed, get.size());
    EXPECT_EQ(p.head.path, "/api/files");
    EXPECT_EQ(parseQuery(p.head.query), (std::map<std::string, std::string>{{"dir", "exports/old"}, {"name", "a b"}}));
    EXPECT_EQ(p.head.header("host"), "127.0.0.1:8080");
    // The session cookie stands in the second, lower-case cookie line, so that line has to reach
    // head.cookie too.
    EXPECT_EQ(cookieIn(p.head.cookie, "tespr_session"), "abc");

    // The chunks hold 5 + 7 = 12 bytes of body. The ";x=1" extension and the X-Sum trailer add
    // nothing to the body but do count as consumed.
    const std::string chunked = "POST /api/files/upload HTTP/1.1\r\nTransfer-Encoding: chunked\r\n\r\n"
                                "5;x=1\r\nhello\r\n7\r\n, world\r\n0\r\nX-Sum: 1\r\n\r\n";
    p = parseRequest(chunked + "GET", limit);
    ASSERT_EQ(p.status, Status::Ready);
    EXPECT_EQ(p.body, "hello, world");
    EXPECT_EQ(p.consumed, chunked.size());

    p = parseRequest("POST /api/action HTTP/1.1\r\nContent-Length: 4\r\n\r\nabc", limit);
    EXPECT_EQ(p.status, Status::More) << "a body not come whole";
    p = parseRequest("POST /api/action HTTP/1.1\r\nContent-Length: 2000\r\n\r\n", limit);
    EXPECT_EQ(p.status, Status::Ready);
    EXPECT_TRUE(p.tooLarge) << "known from its head, its body unread";
    // Chunk sizes are hexadecimal: 500 is 1280 bytes, over the limit of 1024, while a decimal
    // reading would let it pass.
    p = parseRequest("POST /api/action HTTP/1.1\r\nTransfer-Encoding: chunked\r\n\r\n500\r\n", limit);
    EXPECT_TRUE(p.tooLarge) << "known from the chunk's size";
}

// What another reader could frame otherwise is refused, never taken.
TEST(HttpFraming, HeadsAndBodiesReadersCouldDisagreeOnAreRefused)
{
    const std::string crlf = "\r\n";
    struct Case {
        const char* what;
        // A std::string, since one request holds a NUL: its length of 26 is given explicitly, or
        // the literal would end at that byte.
        std::string request;
        int status;
    } cases[] = {
        {"a bare LF hiding a length", "POST / HTTP/1.1\r\nX: a\nContent-Length: 5\r\n\r\n", 400},
        {"a bare CR", "GET / HTTP/1.1\r\nX: a\rb\r\n\r\n", 400},
        {"a NUL in a value", std::string("GET / HTTP/1.1\r\nX: a\0b\r\n\r\n", 26), 400},
        {"a control byte in the target", "GET /a\x01 HTTP/1.1\r\n\r\n", 400},
        {"a folded header", "GET / HTTP/1.1\r\nX: a\r\n b\r\n\r\n", 400},
        {"a space before the colon", "GET / HTTP/1.1\r\nContent-Length : 5\r\n\r\n", 400},
        {"a method that is no token", "G(T / HTTP/1.1\r\n\r\n", 400},
        {"no target", "GET  HTTP/1.1\r\n\r\n", 400},
        {"a version past 1.x", "GET / HTTP/1.10\r\n\r\n", 400},
        {"two lengths", "POST / HTTP/1.1\r\nContent-Length: 5\r\nContent-Length: 6\r\n\r\n", 400},
        {"a signed length", "POST / HTTP/1.1\r\nContent-Length: +5\r\n\r\n", 400},
        {"a length and chunks", "POST / HTTP/1.1\r\nContent-Length: 5\r\nTransfer-Encoding: chunked\r\n\r\n", 400},
        {"a coding before chunked", "POST / HTTP/1.1\r\nTransfer-Encoding: gzip\r\nTransfer-Encoding: chunked\r\n\r\n", 400},
        {"a coding not chunked", "POST / HTTP/1.1\r\nTransfer-Encoding: gzip, chunked\r\n\r\n", 400},
        {"a chunk size no number", "POST / HTTP/1.1\r\nTransfer-Encoding: chunked\r\n\r\n5x\r\nhello\r\n0\r\n\r\n", 400},
        {"a chunk longer than said", "POST / HTTP/1.1\r\nTransfer-Encoding: chunked\r\n\r\n3\r\nhello\r\n0\r\n\r\n", 400},
        {"a trailer that is no field", "POST / HTTP/1.1\r\nTransfer-Encoding: chunked\r\n\r\n0\r\nnot a field\r\n\r\n", 400},
        {"a head over the limit", "GET / HTTP/1.1\r\nX: " + std::string(maxHead, 'a') + crlf, 431},
    };
    for (auto& c : cases) {
        const Parsed p = parseRequest(c.request, limit);
        // More fails here as well. The oversized head has no closing blank line, yet must be
        // refused at once instead of waiting for its end.
        EXPECT_EQ(p.status, Status::Refused) << c.what;
        EXPECT_EQ(p.refusal.status, c.status) << c.what;
    }
}

// A chunk's size line or a trailer over 1 KB was refused only when its end had not come yet: the same
// request was taken or refused by how the network cut it.
TEST(HttpFraming, ALongChunkLineIsRefusedHoweverItArrives)
{
    const std::string head = "POST / HTTP/1.1\r\nTransfer-Encoding: chunked\r\n\r\n";
    const std::string trailer = "0\r\nX-Long: " + std::string(1100, 'a') + "\r\n\r\n";
    const HeadResult h = readHead(head);
    ASSERT_EQ(h.status, Status::Ready);
    // The X-Long line is 8 + 1100 = 1108 bytes. A cut at 600 ends inside it, before its length can
    // be known; the other cut delivers everything at once.
    for (std::size_t cut : {std::size_t(600), trailer.size()}) {
        BodyState s;
        s.limit = limit;
        Body b = readBody(h.head, std::string_view(trailer).substr(0, cut), s);
        // The second call passes the body again from its first byte, with the same state.
        if (b == Body::More)
            b = readBody(h.head, trailer, s);
        EXPECT_EQ(b, Body::Bad) << "cut at " << cut;
    }
    // A line of exactly the most, its CR come without its LF, waits for the rest.
    const std::string most = "0\r\nX: " + std::string(1021, 'a') + "\r";
    BodyState s;
    s.limit = limit;
    // "X: " and 1021 letters make 1024 bytes, so the CR must not be counted as part of the line.
    EXPECT_EQ(readBody(h.head, most, s), Body::More);
    // The LF completes the field and the empty line after it ends the trailer, and with it the
    // body.
    EXPECT_EQ(readBody(h.head, most + "\n\r\n", s), Body::Ready);
}

} // namespace
} // namespace tespr::serve::http
