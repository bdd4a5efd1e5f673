/*
 * Builds mail messages with buildMimeMessage and reads them back with a test parser, so encoded
 * headers and bodies are compared by their decoded meaning. Line breaks and line lengths are
 * checked on the raw output, since parsing would hide them. The tests start from basic(), a
 * message that builds as it stands, and change the fields they are about. The last test covers the
 * address and header checks on their own.
 */
#include <gtest/gtest.h>

#include <chrono>

#include "platform/net/Net.h"
#include "platform/runtime/Clock.h"
#include "tests/support/net/MimeReader.h"

using tespr::MailMessage;
using tespr::testnet::decodeHeader;
using tespr::testnet::parseMime;

namespace {

// A fixed instant lets the Date header be compared as a whole; the one-digit hour, minute and
// second show that it pads with zeros.
const auto sentAt = tespr::FixedClock(tespr::Date::fromYmd(2026, 12, 16), tespr::Time::fromHms(4, 5, 6)).now();

MailMessage basic()
{
    MailMessage m;
    m.from = {"Payroll Office", "payroll@example.com"};
    m.to = {{"Ann Smith", "ann@example.com"}};
    m.subject = "Your voucher";
    m.text = "Hello";
    return m;
}

// A failed build is recorded but does not stop the test, which goes on with whatever is in out.
std::string build(const MailMessage& m)
{
    std::string out, error;
    EXPECT_TRUE(tespr::buildMimeMessage(m, sentAt, out, error)) << error;
    return out;
}

TEST(MimeMessage, HeadersAreEncodedAndFolded)
{
    MailMessage m = basic();
    // The comma and the quotes are special in an address header, so this name must come out quoted
    // with backslashes. The accented name below needs an encoded word instead, and the empty one
    // leaves just the address in angle brackets.
    m.from.name = "Smith, \"Ann\"";
    m.to = {{"José Núñez", "jose@example.com"}, {"", "bob@example.com"}};
    m.cc = {{"Carl", "carl@example.com"}};
    m.bcc = {{"Hidden", "hidden@example.com"}};
    m.subject = "Relevé de paie — décembre 2026 für Müller, Ærø and a tail long enough to need folding";
    const std::string out = build(m);

    // Every line ends in CRLF and stays within the recommended length.
    std::size_t start = 0;
    for (std::size_t i = 0; i < out.size(); ++i) {
        if (out[i] != '\n')
            continue;
        // Has to stop the test rather than go on: with i at zero, out[i - 1] would read before the
        // string.
        ASSERT_GT(i, 0u);
        EXPECT_EQ(out[i - 1], '\r') << "bare LF at " << i;
        // Length without the CRLF: for "AB\r\n" starting at 0 the line feed is at 3, giving 3 - 1
        // - 0 = 2.
        EXPECT_LE(i - 1 - start, 78u) << out.substr(start, i - start);
        start = i + 1;
    }

    const auto msg = parseMime(out);
    EXPECT_EQ(msg.header("Date"), "Wed, 16 Dec 2026 04:05:06 +0000");
    EXPECT_EQ(decodeHeader(msg.header("Subject")), m.subject);
    EXPECT_EQ(msg.header("From"), "\"Smith, \\\"Ann\\\"\" <payroll@example.com>");
    EXPECT_EQ(decodeHeader(msg.header("To")), "José Núñez <jose@example.com>, <bob@example.com>");
    EXPECT_EQ(msg.header("Cc"), "\"Carl\" <carl@example.com>");
    EXPECT_TRUE(msg.header("Bcc").empty());
    // Searches the raw message, so the hidden address may not turn up under any other header
    // either.
    EXPECT_EQ(out.find("hidden@example.com"), std::string::npos);
    EXPECT_EQ(msg.header("MIME-Version"), "1.0");
    EXPECT_TRUE(msg.header("Message-ID").ends_with("@example.com>"));
    // Both builds use the same sentAt, so the identifier cannot come from the time and the message
    // alone.
    EXPECT_NE(parseMime(build(m)).header("Message-ID"), msg.header("Message-ID"));
}

TEST(MimeMessage, TextSurvivesQuotedPrintable)
{
    MailMessage m = basic();
    // Picks what quoted-printable has to treat specially: a multi-byte character, the "=" that
    // starts an escape, blanks at the end of a line and of the text, and a 200-character line that
    // needs soft breaks. The parser must give all of it back, with each LF turned into CRLF.
    m.text = "Net pay: 1.234,56 €\n= sign, trailing blank \n" + std::string(200, 'x') + "\nlast line ";
    const auto msg = parseMime(build(m));
    EXPECT_EQ(msg.type(), "text/plain");
    EXPECT_EQ(msg.param("Content-Type", "charset"), "UTF-8");
    EXPECT_EQ(msg.body, "Net pay: 1.234,56 €\r\n= sign, trailing blank \r\n" + std::string(200, 'x') +
                            "\r\nlast line \r\n"); // a mail body always ends in a line break
}

TEST(MimeMessage, UnsafeOrBrokenInputIsRefused)
{
    struct Case {
        const char* name;
        void (*change)(MailMessage&);
    };
    // Each case puts one defect into a fresh basic(), so a refusal can only come from that defect.
    // The lambdas capture nothing and so convert to the plain function pointer.
    const Case cases[] = {
        {"line break in subject", [](MailMessage& m) { m.subject = "Hi\r\nBcc: victim@example.com"; }},
        {"header in an address", [](MailMessage& m) { m.to[0].address = "a@example.com>\r\nBcc: <v@x.com"; }},
        {"two addresses in one", [](MailMessage& m) { m.to[0].address = "a@example.com,b@example.com"; }},
        {"no at sign", [](MailMessage& m) { m.to[0].address = "ann.example.com"; }},
        {"line break in a name", [](MailMessage& m) { m.from.name = "Pay\nroll"; }},
        {"bad From", [](MailMessage& m) { m.from.address = ""; }},
        {"no recipient", [](MailMessage& m) { m.to.clear(); }},
        {"missing attachment", [](MailMessage& m) { m.attachments.push_back({"/nonexistent/v.pdf", "", ""}); }},
        {"folder as attachment", [](MailMessage& m) { m.attachments.push_back({"/tmp", "", ""}); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        MailMessage m = basic();
        c.change(m);
        // Starts non-empty to show that a refusal clears the output and leaves no part of a
        // message behind.
        std::string out = "x", error;
        EXPECT_FALSE(tespr::buildMimeMessage(m, sentAt, out, error));
        EXPECT_FALSE(error.empty());
        EXPECT_TRUE(out.empty());
    }
}

} // namespace

TEST(MailAddresses, PracticalAddressesPassAndBrokenOnesDoNot)
{
    // Stricter than the mail standards: a domain needs a dot, and its last label at least two
    // characters and no digit, so "ann@example", "example.c" and "example.c0m" fail. Long endings
    // such as "technology" pass.
    struct Case {
        const char* address;
        bool valid;
    } cases[] = {
        {"ann@example.com", true},          {"ann+pay@example.com", true},      {"a.b-c_d@mail.example.co", true},
        {"ann@example.museum", true},       {"ann@sub.example.technology", true},
        {"ann", false},                     {"ann@", false},                    {"@example.com", false},
        {"ann@example", false},             {"ann@example.c", false},           {"ann@example.c0m", false},
        {"ann..b@example.com", false},      {".ann@example.com", false},        {"ann@-example.com", false},
        {"ann@example..com", false},        {"ann smith@example.com", false},   {"ann@exa mple.com", false},
        {"ann@example.com\r\nBcc: x@evil.example", false},
    };
    for (auto& c : cases)
        EXPECT_EQ(tespr::practicalMailAddress(c.address), c.valid) << c.address;
    EXPECT_FALSE(tespr::headerSafe("Eve\r\nBcc: x@evil.example"));
    // Letters outside ASCII and an apostrophe are allowed; the string refused above contains a
    // line break.
    EXPECT_TRUE(tespr::headerSafe("Zoë O'Neil"));
}
