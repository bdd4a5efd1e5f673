// Our own MIME writer: small, and only what outgoing mail with attachments needs.
#include <array>
#include <cctype>
#include <ctime>
#include <fstream>
#include <iterator>
#include <random>

#include "platform/net/Net.h"
#include "platform/runtime/Strings.h"

namespace tespr {
namespace {

constexpr const char* crlf = "\r\n";

std::string randomHex(std::size_t bytes)
{
    static constexpr char digits[] = "0123456789abcdef";
    std::random_device rd;
    std::string s;
    for (std::size_t i = 0; i < bytes; ++i) {
        const unsigned v = rd() & 0xffu;
        s += digits[v >> 4];
        s += digits[v & 15u];
    }
    return s;
}

bool atext(char c)
{
    return std::isalnum(static_cast<unsigned char>(c)) ||
           std::string_view("!#$%&'*+/=?^_`{|}~-").find(c) != std::string_view::npos;
}

bool hostLabel(std::string_view l)
{
    if (l.empty() || l.size() > 63 || l.front() == '-' || l.back() == '-')
        return false;
    for (char c : l)
        if (!std::isalnum(static_cast<unsigned char>(c)) && c != '-')
            return false;
    return true;
}

bool isAscii(std::string_view s)
{
    for (unsigned char c : s)
        if (c >= 0x80)
            return false;
    return true;
}

std::string base64(std::string_view in, std::size_t lineLength)
{
    static constexpr char table[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string out;
    out.reserve(in.size() * 4 / 3 + in.size() / 38 + 8);
    std::size_t col = 0;
    auto put = [&](char c) {
        if (lineLength && col == lineLength) {
            out += crlf;
            col = 0;
        }
        out += c;
        ++col;
    };
    std::size_t i = 0;
    for (; i + 2 < in.size(); i += 3) {
        const unsigned v = unsigned((unsigned char)in[i]) << 16 | unsigned((unsigned char)in[i + 1]) << 8 |
                           unsigned((unsigned char)in[i + 2]);
        put(table[v >> 18]);
        put(table[(v >> 12) & 63]);
        put(table[(v >> 6) & 63]);
        put(table[v & 63]);
    }
    if (i < in.size()) {
        unsigned v = unsigned((unsigned char)in[i]) << 16;
        if (i + 1 < in.size())
            v |= unsigned((unsigned char)in[i + 1]) << 8;
        put(table[v >> 18]);
        put(table[(v >> 12) & 63]);
        put(i + 1 < in.size() ? table[(v >> 6) & 63] : '=');
        put('=');
    }
    return out;
}

// Quoted-printable with CRLF line ends; any line end in the input (CRLF, LF or CR) becomes a hard break.
std::string quotedPrintable(std::string_view in)
{
    static constexpr char hex[] = "0123456789ABCDEF";
    std::string out;
    std::string line;
    auto encodeTrailingBlank = [&] {
        // Blanks at the end of a line may be stripped in transit, so they are encoded.
        if (!line.empty() && (line.back() == ' ' || line.back() == '\t')) {
            const unsigned char c = (unsigned char)line.back();
            line.pop_back();
            line += '=';
            line += hex[c >> 4];
            line += hex[c & 15];
        }
    };
    auto flushLine = [&](bool hardBreak) {
        if (hardBreak)
            encodeTrailingBlank();
        out += line;
        out += hardBreak ? "\r\n" : "=\r\n";
        line.clear();
    };
    for (std::size_t i = 0; i < in.size(); ++i) {
        const unsigned char c = (unsigned char)in[i];
        if (c == '\r' || c == '\n') {
            if (c == '\r' && i + 1 < in.size() && in[i + 1] == '\n')
                ++i;
            flushLine(true);
            continue;
        }
        std::string encoded;
        if ((c >= 33 && c <= 126 && c != '=') || c == ' ' || c == '\t')
            encoded = char(c);
        else {
            encoded = '=';
            encoded += hex[c >> 4];
            encoded += hex[c & 15];
        }
        // Soft breaks keep lines within 76 characters, an escaped trailing blank included.
        if (line.size() + encoded.size() > 73)
            flushLine(false);
        line += encoded;
    }
    // The last line goes without a break: the CRLF before the next boundary belongs to the boundary.
    encodeTrailingBlank();
    out += line;
    return out;
}

// RFC 2047 encoded words, each at most 75 characters, never splitting a UTF-8 sequence; joined by folding.
std::string encodedWords(std::string_view text)
{
    // 39 bytes = 52 base64 characters, a 64-character word, which leaves room for "Subject: " on the line.
    constexpr std::size_t maxRaw = 39;
    std::string out;
    std::size_t i = 0;
    while (i < text.size()) {
        std::size_t end = std::min(text.size(), i + maxRaw);
        while (end < text.size() && end > i && ((unsigned char)text[end] & 0xC0) == 0x80)
            --end;
        if (end == i)
            end = std::min(text.size(), i + maxRaw);
        if (!out.empty())
            out += "\r\n ";
        out += "=?UTF-8?B?" + base64(text.substr(i, end - i), 0) + "?=";
        i = end;
    }
    return out;
}

// An unstructured header value (Subject): plain when it is ASCII, else encoded words.
std::string headerText(std::string_view text)
{
    if (!isAscii(text))
        return encodedWords(text);
    // Fold long ASCII text at blanks so no line passes 78 characters where a blank allows it.
    std::string out;
    std::size_t col = 9; // room for the header name
    std::size_t i = 0;
    while (i < text.size()) {
        std::size_t next = text.find(' ', i + 1);
        if (next == std::string_view::npos)
            next = text.size();
        const std::string_view word = text.substr(i, next - i);
        if (col + word.size() > 78 && !out.empty() && word.front() == ' ') {
            out += "\r\n";
            col = 0;
        }
        out += word;
        col += word.size();
        i = next;
    }
    return out;
}

bool validAddress(std::string_view a)
{
    const auto at = a.rfind('@');
    if (a.empty() || at == std::string_view::npos || at == 0 || at + 1 == a.size() || a.size() > 254)
        return false;
    for (unsigned char c : a)
        if (c <= 0x20 || c >= 0x7f || c == '<' || c == '>' || c == ',' || c == ';' || c == '"' ||
            c == '(' || c == ')' || c == '\\' || c == '[' || c == ']' || c == ':')
            return false;
    return true;
}

std::string mailbox(const MailAddress& m)
{
    if (m.name.empty())
        return "<" + m.address + ">";
    if (!isAscii(m.name))
        return encodedWords(m.name) + " <" + m.address + ">";
    std::string quoted = "\"";
    for (char c : m.name) {
        if (c == '"' || c == '\\')
            quoted += '\\';
        quoted += c;
    }
    return quoted + "\" <" + m.address + ">";
}

std::string mailboxList(const std::vector<MailAddress>& list)
{
    std::string out;
    for (const auto& m : list) {
        if (!out.empty())
            out += ",\r\n ";
        out += mailbox(m);
    }
    return out;
}

std::string rfc5322Date(std::chrono::system_clock::time_point t)
{
    static constexpr const char* days[] = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
    static constexpr const char* months[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                             "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    const std::time_t tt = std::chrono::system_clock::to_time_t(t);
    std::tm tm{};
    gmtime_r(&tt, &tm);
    char buf[64];
    std::snprintf(buf, sizeof buf, "%s, %02d %s %04d %02d:%02d:%02d +0000", days[tm.tm_wday], tm.tm_mday,
                  months[tm.tm_mon], tm.tm_year + 1900, tm.tm_hour, tm.tm_min, tm.tm_sec);
    return buf;
}

std::string lower(std::string s)
{
    for (auto& c : s)
        c = char(std::tolower((unsigned char)c));
    return s;
}

std::string contentTypeFor(const std::filesystem::path& name)
{
    static const std::pair<const char*, const char*> types[] = {
        {".pdf", "application/pdf"},  {".txt", "text/plain"},        {".csv", "text/csv"},
        {".htm", "text/html"},        {".html", "text/html"},        {".xml", "application/xml"},
        {".png", "image/png"},        {".jpg", "image/jpeg"},        {".jpeg", "image/jpeg"},
        {".gif", "image/gif"},        {".bmp", "image/bmp"},         {".tif", "image/tiff"},
        {".tiff", "image/tiff"},      {".doc", "application/msword"}, {".xls", "application/vnd.ms-excel"},
        {".zip", "application/zip"},
    };
    const std::string ext = lower(name.extension().string());
    for (const auto& [e, t] : types)
        if (ext == e)
            return t;
    return "application/octet-stream";
}

// filename parameter: quoted ASCII, or the RFC 2231 form for anything else.
std::string fileNameParam(const std::string& name)
{
    if (isAscii(name)) {
        std::string q = "filename=\"";
        for (char c : name) {
            if (c == '"' || c == '\\')
                q += '\\';
            q += c;
        }
        return q + "\"";
    }
    static constexpr char hex[] = "0123456789ABCDEF";
    std::string v = "filename*=UTF-8''";
    for (unsigned char c : name) {
        if (std::isalnum(c) || c == '.' || c == '-' || c == '_')
            v += char(c);
        else {
            v += '%';
            v += hex[c >> 4];
            v += hex[c & 15];
        }
    }
    return v;
}

std::string textPart(const char* subtype, std::string_view body)
{
    return std::string("Content-Type: text/") + subtype + "; charset=UTF-8\r\n" +
           "Content-Transfer-Encoding: quoted-printable\r\n\r\n" + quotedPrintable(body);
}

} // namespace

bool buildMimeMessage(const MailMessage& m, std::chrono::system_clock::time_point date, std::string& out,
                      std::string& error)
{
    out.clear();
    error.clear();
    auto badAddress = [&](const MailAddress& a, const char* field) {
        if (!validAddress(a.address)) {
            error = std::string("Invalid ") + field + " address: " + a.address;
            return true;
        }
        if (hasControlCharacters(a.name)) {
            error = std::string("Invalid ") + field + " name";
            return true;
        }
        return false;
    };
    if (badAddress(m.from, "From"))
        return false;
    for (const auto* list : {&m.to, &m.cc, &m.bcc})
        for (const auto& a : *list)
            if (badAddress(a, list == &m.to ? "To" : list == &m.cc ? "Cc" : "Bcc"))
                return false;
    if (m.to.empty() && m.cc.empty() && m.bcc.empty()) {
        error = "No recipient";
        return false;
    }
    if (hasControlCharacters(m.subject)) {
        error = "The subject contains a line break or control character";
        return false;
    }

    std::vector<std::pair<std::string, std::string>> files; // shown name, content
    for (const auto& a : m.attachments) {
        std::error_code ec;
        std::ifstream in;
        if (std::filesystem::is_regular_file(a.path, ec))
            in.open(a.path, std::ios::binary);
        std::string content(std::istreambuf_iterator<char>(in), {});
        if (!in.is_open() || in.bad()) {
            error = "Cannot read the attachment " + a.path.string();
            return false;
        }
        std::string name = a.fileName.empty() ? a.path.filename().string() : a.fileName;
        if (hasControlCharacters(name) || name.empty()) {
            error = "Invalid attachment name";
            return false;
        }
        files.emplace_back(std::move(name), std::move(content));
    }

    const std::string domain = m.from.address.substr(m.from.address.rfind('@') + 1);
    std::string h;
    h += "Date: " + rfc5322Date(date) + crlf;
    h += "From: " + mailbox(m.from) + crlf;
    if (!m.to.empty())
        h += "To: " + mailboxList(m.to) + crlf;
    if (!m.cc.empty())
        h += "Cc: " + mailboxList(m.cc) + crlf;
    h += "Subject: " + headerText(m.subject) + crlf;
    h += "Message-ID: <" + randomHex(16) + "@" + domain + ">" + crlf;
    h += "MIME-Version: 1.0\r\n";

    // "=_" cannot occur in quoted-printable or base64 output, so these boundaries never collide with content.
    std::string body;
    if (m.html.empty()) {
        body = textPart("plain", m.text);
    } else {
        const std::string b = "=_alt_" + randomHex(12);
        body = "Content-Type: multipart/alternative; boundary=\"" + b + "\"\r\n\r\n";
        body += "--" + b + crlf + textPart("plain", m.text);
        body += "\r\n--" + b + crlf + textPart("html", m.html);
        body += "\r\n--" + b + "--";
    }

    if (files.empty()) {
        out = h + body + crlf;
        return true;
    }
    const std::string b = "=_mix_" + randomHex(12);
    out = h + "Content-Type: multipart/mixed; boundary=\"" + b + "\"\r\n\r\n";
    out += "--" + b + crlf + body;
    for (std::size_t i = 0; i < files.size(); ++i) {
        const auto& [name, content] = files[i];
        const auto& a = m.attachments[i];
        const std::string type = a.contentType.empty() ? contentTypeFor(name) : a.contentType;
        if (hasControlCharacters(type) || type.find(';') != std::string::npos) {
            error = "Invalid attachment type";
            out.clear();
            return false;
        }
        out += "\r\n--" + b + crlf;
        out += "Content-Type: " + type + crlf;
        out += "Content-Transfer-Encoding: base64\r\n";
        out += "Content-Disposition: attachment; " + fileNameParam(name) + "\r\n\r\n";
        out += base64(content, 76);
    }
    out += "\r\n--" + b + "--\r\n";
    return true;
}

bool practicalMailAddress(std::string_view a)
{
    const auto at = a.rfind('@');
    if (at == std::string_view::npos || a.size() > 254)
        return false;
    const auto local = a.substr(0, at), domain = a.substr(at + 1);
    if (local.empty() || local.size() > 64 || local.front() == '.' || local.back() == '.' ||
        local.find("..") != std::string_view::npos)
        return false;
    for (char c : local)
        if (c != '.' && !atext(c))
            return false;
    std::size_t labels = 0, from = 0;
    std::string_view last;
    for (;;) {
        const auto dot = domain.find('.', from);
        last = domain.substr(from, dot == std::string_view::npos ? std::string_view::npos : dot - from);
        if (!hostLabel(last))
            return false;
        ++labels;
        if (dot == std::string_view::npos)
            break;
        from = dot + 1;
    }
    if (labels < 2 || last.size() < 2)
        return false;
    for (char c : last)
        if (!std::isalpha(static_cast<unsigned char>(c)))
            return false;
    return true;
}

bool headerSafe(std::string_view text) { return !hasControlCharacters(text); }

} // namespace tespr
