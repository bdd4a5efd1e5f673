/*
 * Parses a CRLF message recursively: the head is split from the body at the first blank line and
 * unfolded into a map, then a multipart body is cut at its boundary and each piece parsed the same
 * way, while a single part has its transfer encoding undone. The accessors read that map and also
 * steer the parser, so the headers must be complete before the body is looked at. Header values
 * keep their encoded words until a caller passes them to decodeHeader.
 */
#include "platform/net/testing/MimeReader.h"

#include <cctype>
#include <stdexcept>

#include "platform/runtime/Strings.h"

namespace tespr::testnet {
namespace {

std::string trim(const std::string& s)
{
    const auto b = s.find_first_not_of(" \t");
    const auto e = s.find_last_not_of(" \t");
    // For an empty or all-blank string b is npos, and substr would throw on that start.
    return b == std::string::npos ? std::string() : s.substr(b, e - b + 1);
}

int hexValue(char c)
{
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return -1;
}

} // namespace

std::string MimePart::header(const std::string& name) const
{
    const auto it = headers.find(lower(name));
    return it == headers.end() ? std::string() : it->second;
}

std::string MimePart::type() const
{
    // An absent Content-Type counts as text/plain, so such a part takes the single-part path in
    // parseMime. "Multipart/Mixed; boundary=x" gives "multipart/mixed".
    const std::string v = header("content-type");
    return v.empty() ? "text/plain" : lower(trim(v.substr(0, v.find(';'))));
}

std::string MimePart::param(const std::string& h, const std::string& name) const
{
    // Walks the parameters from semicolon to semicolon. An absent header or parameter gives an
    // empty string, the same as a parameter with an empty value.
    const std::string v = header(h);
    std::size_t pos = v.find(';');
    while (pos != std::string::npos) {
        const auto eq = v.find('=', pos);
        if (eq == std::string::npos)
            break;
        const std::string key = lower(trim(v.substr(pos + 1, eq - pos - 1)));
        std::string value;
        std::size_t next;
        if (eq + 1 < v.size() && v[eq + 1] == '"') {
            std::size_t i = eq + 2;
            for (; i < v.size() && v[i] != '"'; ++i) {
                // A backslash stands for the character after it, so \" does not end the quoted
                // value.
                if (v[i] == '\\' && i + 1 < v.size())
                    ++i;
                value += v[i];
            }
            // Searching on from the closing quote keeps a semicolon inside the quotes from being
            // taken for a separator: boundary="a;b" gives a;b.
            next = v.find(';', i);
        } else {
            next = v.find(';', eq);
            value = trim(v.substr(eq + 1, next == std::string::npos ? std::string::npos : next - eq - 1));
        }
        if (key == lower(name))
            return value;
        pos = next;
    }
    return {};
}

std::string decodeBase64(const std::string& text)
{
    std::string out;
    unsigned buffer = 0;
    int bits = 0;
    for (char c : text) {
        int v;
        if (c >= 'A' && c <= 'Z') v = c - 'A';
        else if (c >= 'a' && c <= 'z') v = c - 'a' + 26;
        else if (c >= '0' && c <= '9') v = c - '0' + 52;
        else if (c == '+') v = 62;
        else if (c == '/') v = 63;
        else if (c == '=' || c == '\r' || c == '\n') continue;
        else throw std::runtime_error("bad base64 character");
        // Each character adds six bits, and a byte is taken from the top as soon as eight are
        // waiting. "TWE=": T is 19 and W is 22, so 19 * 64 + 22 = 1238 with 12 bits, and 1238 >> 4
        // = 77 is 'M'; E then completes 'a', and the two bits left over are dropped.
        buffer = (buffer << 6) | unsigned(v);
        bits += 6;
        if (bits >= 8) {
            bits -= 8;
            out += char((buffer >> bits) & 0xff);
        }
    }
    return out;
}

std::string decodeQuotedPrintable(const std::string& text)
{
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '=') {
            out += text[i];
            continue;
        }
        // Tested before the hex digits, because CRLF after '=' is a line break to be removed and
        // would otherwise be refused as a bad escape.
        if (text.compare(i + 1, 2, "\r\n") == 0) {
            i += 2; // soft break
            continue;
        }
        // The length test comes first so that the two digits are read only when both exist: "=4"
        // at the end of the text throws.
        if (i + 2 >= text.size() || hexValue(text[i + 1]) < 0 || hexValue(text[i + 2]) < 0)
            throw std::runtime_error("bad quoted-printable escape");
        out += char(hexValue(text[i + 1]) * 16 + hexValue(text[i + 2]));
        i += 2;
    }
    return out;
}

std::string decodeHeader(const std::string& value)
{
    std::string out;
    std::size_t i = 0;
    // Once set it stays true: every later pass starts right after an encoded word, so its gap is
    // the text between that word and the next.
    bool lastWasEncoded = false;
    while (i < value.size()) {
        const auto start = value.find("=?", i);
        const std::string gap = value.substr(i, start == std::string::npos ? std::string::npos : start - i);
        // Blanks between two encoded words are not part of the text.
        if (!(lastWasEncoded && trim(gap).empty() && start != std::string::npos))
            out += gap;
        if (start == std::string::npos)
            break;
        const auto q1 = value.find('?', start + 2);
        const auto q2 = q1 == std::string::npos ? q1 : value.find('?', q1 + 1);
        // The search starts past the second question mark because a Q word may itself begin with
        // '='. In "=?utf-8?Q?=C3=A9?=" a search from q2 would stop at index 9 instead of the real
        // end at 16.
        const auto end = q2 == std::string::npos ? q2 : value.find("?=", q2 + 1);
        if (end == std::string::npos)
            throw std::runtime_error("unterminated encoded word");
        const std::string charset = lower(value.substr(start + 2, q1 - start - 2));
        const char enc = char(std::toupper((unsigned char)value[q1 + 1]));
        const std::string word = value.substr(q2 + 1, end - q2 - 1);
        if (charset != "utf-8")
            throw std::runtime_error("unexpected charset " + charset);
        if (enc == 'B')
            out += decodeBase64(word);
        else {
            std::string q = word;
            // Underscores become blanks before the escapes are decoded, so that an underscore
            // written as =5F survives.
            for (auto& c : q)
                if (c == '_')
                    c = ' ';
            out += decodeQuotedPrintable(q);
        }
        lastWasEncoded = true;
        i = end + 2;
    }
    return out;
}

MimePart parseMime(const std::string& message)
{
    MimePart part;
    const auto split = message.find("\r\n\r\n");
    // The head keeps the CRLF of its last header line, since the loop below requires one on each
    // line. With no blank line the whole message is head and the body stays empty.
    const std::string head = split == std::string::npos ? message : message.substr(0, split + 2);
    part.rawBody = split == std::string::npos ? std::string() : message.substr(split + 4);

    std::string name, value;
    // A header is stored only when the next one starts or the head ends, because continuation
    // lines may still add to it. A repeated name overwrites the earlier value.
    auto flush = [&] {
        if (!name.empty())
            part.headers[lower(name)] = trim(value);
        name.clear();
        value.clear();
    };
    std::size_t pos = 0;
    while (pos < head.size()) {
        const auto eol = head.find("\r\n", pos);
        if (eol == std::string::npos)
            throw std::runtime_error("header line without CRLF");
        const std::string line = head.substr(pos, eol - pos);
        pos = eol + 2;
        if (line.empty())
            continue;
        if (line[0] == ' ' || line[0] == '\t') {
            if (name.empty())
                throw std::runtime_error("continuation without a header");
            value += line; // unfolding drops only the CRLF
            continue;
        }
        flush();
        const auto colon = line.find(':');
        if (colon == std::string::npos)
            throw std::runtime_error("header without colon: " + line);
        name = line.substr(0, colon);
        value = line.substr(colon + 1);
    }
    flush();

    if (part.type().rfind("multipart/", 0) == 0) {
        const std::string boundary = part.param("content-type", "boundary");
        if (boundary.empty())
            throw std::runtime_error("multipart without boundary");
        const std::string delimiter = "--" + boundary;
        std::size_t at = part.rawBody.find(delimiter);
        if (at != 0 && at != std::string::npos)
            at = part.rawBody.find("\r\n" + delimiter) + 2;
        for (;;) {
            if (at == std::string::npos)
                throw std::runtime_error("missing boundary");
            // At this point `at` is the first dash of a delimiter. What follows the delimiter
            // decides: "--" closes the multipart, and the text after it is ignored; CRLF opens
            // another part.
            const std::size_t after = at + delimiter.size();
            if (part.rawBody.compare(after, 2, "--") == 0)
                break;
            if (part.rawBody.compare(after, 2, "\r\n") != 0)
                throw std::runtime_error("boundary line not ended by CRLF");
            // The CRLF before a delimiter belongs to the delimiter, so it is left out of the part;
            // adding 2 to `next` then puts `at` back on the dashes.
            const std::size_t next = part.rawBody.find("\r\n" + delimiter, after);
            if (next == std::string::npos)
                throw std::runtime_error("missing closing boundary");
            part.parts.push_back(parseMime(part.rawBody.substr(after + 2, next - after - 2)));
            at = next + 2;
        }
        // A multipart leaves `body` empty; its content is in `parts`, with the undivided text in
        // `rawBody`.
        return part;
    }
    const std::string encoding = lower(part.header("content-transfer-encoding"));
    if (encoding == "base64")
        part.body = decodeBase64(part.rawBody);
    else if (encoding == "quoted-printable")
        part.body = decodeQuotedPrintable(part.rawBody);
    else
        part.body = part.rawBody;
    return part;
}

} // namespace tespr::testnet
