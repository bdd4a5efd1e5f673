// Reads a received MIME message back into its parts, for tests that check what a mailer sent. Written
// from the message format, apart from the production writer, so that the two check each other.
#pragma once

#include <map>
#include <string>
#include <vector>

namespace tespr::testnet {

struct MimePart {
    std::map<std::string, std::string> headers; // lower-case names, values unfolded, as written
    std::string body;                           // transfer encoding undone
    std::vector<MimePart> parts;                // of a multipart
    std::string rawBody;                        // as received

    std::string header(const std::string& name) const;
    std::string type() const;                                      // "multipart/mixed", lower case
    std::string param(const std::string& header, const std::string& name) const; // unquoted
};

// Parses a whole message (CRLF line ends); throws std::runtime_error on a malformed one.
MimePart parseMime(const std::string& message);

// Decodes RFC 2047 encoded words (B and Q, UTF-8) in a header value.
std::string decodeHeader(const std::string& value);

std::string decodeBase64(const std::string& text);
std::string decodeQuotedPrintable(const std::string& text);

} // namespace tespr::testnet
