// Joining cairo's PDF parts by copying their objects under new numbers.
#include "platform/pdfkit/PartJoin.h"

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cstdio>
#include <cstring>
#include <stdexcept>
#include <unordered_map>

#include "platform/pdfkit/Detail.h"

namespace tespr::pdf {

namespace {

bool isSpace(char c) { return c == ' ' || c == '\n' || c == '\r' || c == '\t' || c == '\f' || c == '\0'; }
bool isDelimiter(char c)
{
    return isSpace(c) || c == '(' || c == ')' || c == '<' || c == '>' || c == '[' || c == ']' || c == '{' ||
           c == '}' || c == '/' || c == '%';
}
bool isDigit(char c) { return c >= '0' && c <= '9'; }

// A non-negative integer at `at` (after any white space); `at` moves past it.
bool readNumber(std::string_view s, std::size_t& at, long& value)
{
    while (at < s.size() && isSpace(s[at]))
        ++at;
    const char* first = s.data() + at;
    auto [end, ec] = std::from_chars(first, s.data() + s.size(), value);
    if (ec != std::errc() || end == first || value < 0)
        return false;
    at += std::size_t(end - first);
    return true;
}

bool readWord(std::string_view s, std::size_t& at, std::string_view word)
{
    while (at < s.size() && isSpace(s[at]))
        ++at;
    if (s.substr(at, word.size()) != word)
        return false;
    at += word.size();
    return at == s.size() || isDelimiter(s[at]);
}

// The tokens of an object's text outside its stream: where each starts and ends, and whether it is an
// integer or the keyword R; strings, comments and names are passed over whole.
struct Token {
    std::size_t begin, end;
    enum Kind { Integer, R, Other } kind;
};

bool tokens(std::string_view s, std::vector<Token>& out)
{
    out.clear();
    std::size_t i = 0;
    while (i < s.size()) {
        const char c = s[i];
        if (isSpace(c)) {
            ++i;
        } else if (c == '%') {
            while (i < s.size() && s[i] != '\n' && s[i] != '\r')
                ++i;
        } else if (c == '(') {
            int depth = 0;
            for (; i < s.size(); ++i) {
                if (s[i] == '\\')
                    ++i;
                else if (s[i] == '(')
                    ++depth;
                else if (s[i] == ')' && --depth == 0)
                    break;
            }
            if (i >= s.size())
                return false;
            ++i;
        } else if (c == '<' && i + 1 < s.size() && s[i + 1] != '<') {
            const std::size_t close = s.find('>', i);
            if (close == std::string_view::npos)
                return false;
            i = close + 1;
        } else if (c == '<' || c == '>') {
            i += (i + 1 < s.size() && s[i + 1] == c) ? 2 : 1;
        } else if (c == '[' || c == ']' || c == '{' || c == '}' || c == ')') {
            ++i;
        } else {
            // A name, number or keyword: up to the next delimiter (a name's own slash starts it).
            const std::size_t begin = i++;
            while (i < s.size() && !isDelimiter(s[i]))
                ++i;
            const std::string_view word = s.substr(begin, i - begin);
            Token::Kind kind = Token::Other;
            if (word == "R")
                kind = Token::R;
            else if (std::all_of(word.begin(), word.end(), isDigit))
                kind = Token::Integer;
            out.push_back({begin, i, kind});
        }
    }
    return true;
}

struct Part {
    std::string_view text;
    std::unordered_map<long, std::size_t> offsets;  // in-use objects by number
    long root = 0, info = 0;
};

// The cross-reference table and trailer of a file with one of each, as cairo writes it.
bool readTrailer(Part& p)
{
    const std::string_view s = p.text;
    const std::size_t start = s.rfind("startxref");
    std::size_t at = start + 9;
    long xref = 0;
    if (start == std::string_view::npos || !readNumber(s, at, xref) || std::size_t(xref) >= s.size())
        return false;
    at = std::size_t(xref);
    if (!readWord(s, at, "xref"))
        return false;
    for (;;) {
        std::size_t mark = at;
        if (readWord(s, mark, "trailer")) {
            at = mark;
            break;
        }
        long first = 0, count = 0;
        if (!readNumber(s, at, first) || !readNumber(s, at, count))
            return false;
        for (long n = 0; n < count; ++n) {
            long offset = 0, generation = 0;
            if (!readNumber(s, at, offset) || !readNumber(s, at, generation))
                return false;
            while (at < s.size() && isSpace(s[at]))
                ++at;
            if (at >= s.size())
                return false;
            const char use = s[at++];
            if (use == 'n') {
                if (generation != 0)
                    return false;
                p.offsets[first + n] = std::size_t(offset);
            } else if (use != 'f') {
                return false;
            }
        }
    }
    // The trailer's /Root and /Info references; it has no other reference a join keeps.
    const std::size_t end = s.find(">>", at);
    if (end == std::string_view::npos)
        return false;
    const std::string_view trailer = s.substr(at, end - at);
    auto reference = [&](std::string_view key, long& into) {
        const std::size_t k = trailer.find(key);
        if (k == std::string_view::npos)
            return true;
        std::size_t r = k + key.size();
        long generation = 0;
        return readNumber(trailer, r, into) && readNumber(trailer, r, generation) && readWord(trailer, r, "R");
    };
    return reference("/Root", p.root) && reference("/Info", p.info) && p.root > 0 && !trailer.empty() &&
           trailer.find("/Encrypt") == std::string_view::npos && trailer.find("/Prev") == std::string_view::npos;
}

// Object `n`'s text between "n 0 obj" and its stream or "endobj", and its stream's bytes from the keyword
// "stream" to "endstream" (empty for an object without one).
struct Object {
    std::string_view text, stream;
};

bool integerObject(const Part& p, long n, long& value);

// `withStream` false: an object that has a stream is refused (a stream's length is never a stream).
bool objectAt(const Part& p, long n, Object& o, bool withStream = true)
{
    const auto it = p.offsets.find(n);
    if (it == p.offsets.end())
        return false;
    const std::string_view s = p.text;
    std::size_t at = it->second;
    long number = 0, generation = 0;
    if (!readNumber(s, at, number) || number != n || !readNumber(s, at, generation) || !readWord(s, at, "obj"))
        return false;
    const std::size_t end = s.find("endobj", at);
    const std::size_t stream = s.find("stream", at);
    if (end == std::string_view::npos)
        return false;
    if (stream == std::string_view::npos || stream > end) {
        o.text = s.substr(at, end - at);
        o.stream = {};
        return true;
    }
    if (!withStream)
        return false;
    // A stream's length is its dictionary's /Length, given or in an object of its own (cairo's way).
    o.text = s.substr(at, stream - at);
    std::vector<Token> t;
    const std::size_t key = o.text.find("/Length");
    if (key == std::string_view::npos || !tokens(o.text.substr(key + 7), t) || t.empty() || t[0].kind != Token::Integer)
        return false;
    const std::string_view after = o.text.substr(key + 7);
    long length = 0;
    std::from_chars(after.data() + t[0].begin, after.data() + t[0].end, length);
    if (t.size() >= 3 && t[1].kind == Token::Integer && t[2].kind == Token::R && !integerObject(p, length, length))
        return false;
    std::size_t data = stream + 6;
    if (data < s.size() && s[data] == '\r')
        ++data;
    if (data >= s.size() || s[data] != '\n')
        return false;
    ++data;
    const std::size_t tail = data + std::size_t(length);
    std::size_t check = tail;
    if (length < 0 || tail > s.size() || !readWord(s, check, "endstream") || !readWord(s, check, "endobj"))
        return false;
    o.stream = s.substr(stream, tail - stream);
    return true;
}

bool integerObject(const Part& p, long n, long& value)
{
    Object o;
    std::size_t at = 0;
    return objectAt(p, n, o, false) && readNumber(o.text, at, value);
}

// The references `text` holds, as (token of the number) pairs of its tokens.
template <class Each>
bool eachReference(std::string_view text, std::vector<Token>& t, Each each)
{
    if (!tokens(text, t))
        return false;
    for (std::size_t i = 0; i + 2 < t.size(); ++i)
        if (t[i].kind == Token::Integer && t[i + 1].kind == Token::Integer && t[i + 2].kind == Token::R) {
            long n = 0;
            std::from_chars(text.data() + t[i].begin, text.data() + t[i].end, n);
            if (!each(t[i], n))
                return false;
            i += 2;
        }
    return true;
}

} // namespace

bool PartJoin::append(std::string_view text)
{
    Part p{text, {}, 0, 0};
    // The file's version is the highest of its parts'.
    const std::string_view version = text.substr(0, 8);
    if (version.size() != 8 || version.substr(0, 5) != "%PDF-" || !isDigit(version[5]) || version[6] != '.' ||
        !isDigit(version[7]) || !readTrailer(p))
        return false;
    std::vector<Token> t;
    // The catalogue names the page tree, whose kids are the pages themselves (cairo's tree is flat).
    Object catalogue, tree;
    long pagesRoot = 0;
    if (!objectAt(p, p.root, catalogue) ||
        !eachReference(catalogue.text, t, [&](const Token& k, long n) {
            const std::string_view before = catalogue.text.substr(0, k.begin);
            const std::size_t key = before.find_last_not_of(" \t\r\n");
            if (key != std::string_view::npos && key + 1 >= 6 && before.substr(key + 1 - 6, 6) == "/Pages")
                pagesRoot = n;
            return true;
        }) ||
        !objectAt(p, pagesRoot, tree) || tree.text.find("/Type /Pages") == std::string_view::npos)
        return false;
    // Nothing a page could inherit from the tree: only its type, kids and count.
    std::vector<long> kids;
    const std::size_t open = tree.text.find("/Kids"), close = tree.text.find(']', open);
    if (open == std::string_view::npos || close == std::string_view::npos ||
        tree.text.find("/MediaBox") != std::string_view::npos || tree.text.find("/Resources") != std::string_view::npos ||
        tree.text.find("/CropBox") != std::string_view::npos || tree.text.find("/Rotate") != std::string_view::npos ||
        !eachReference(tree.text.substr(open, close - open), t, [&](const Token&, long n) {
            kids.push_back(n);
            return true;
        }) ||
        kids.empty())
        return false;
    for (long kid : kids) {
        Object page;
        if (!objectAt(p, kid, page) || page.text.find("/Type /Pages") != std::string_view::npos)
            return false;
    }

    // New numbers: the catalogue and tree go (their places are 1 and 2), as does any part's information
    // dictionary but the first one's.
    const bool keepInfo = info_ == 0 && p.info != 0;
    std::unordered_map<long, long> renumber;
    long next = long(offsets_.size()) + 3;
    for (const auto& [n, offset] : p.offsets)
        if (n != p.root && n != pagesRoot && (n != p.info || keepInfo))
            renumber[n] = 0;
    std::vector<long> order;
    order.reserve(renumber.size());
    for (const auto& [n, ignored] : renumber)
        order.push_back(n);
    std::sort(order.begin(), order.end());
    for (long n : order)
        renumber[n] = next++;
    renumber[pagesRoot] = 2;

    // Copied in order of their numbers, each reference moved to the new number; the part is left out
    // whole when one names an object it does not have.
    const std::size_t before = out_.size();
    std::vector<std::size_t> offsets;
    offsets.reserve(order.size());
    bool ok = true;
    for (long n : order) {
        Object o;
        if (!objectAt(p, n, o)) {
            ok = false;
            break;
        }
        offsets.push_back(spilledBytes_ + out_.size());
        char head[32];
        out_.append(head, std::size_t(std::snprintf(head, sizeof head, "%ld 0 obj", renumber[n])));
        std::size_t copied = 0;
        ok = eachReference(o.text, t, [&](const Token& k, long target) {
            const auto to = renumber.find(target);
            if (to == renumber.end())
                return false;
            out_.append(o.text.substr(copied, k.begin - copied));
            char number[24];
            out_.append(number, std::size_t(std::snprintf(number, sizeof number, "%ld", to->second)));
            copied = k.end;
            return true;
        });
        if (!ok)
            break;
        out_.append(o.text.substr(copied));
        out_.append(o.stream);
        out_.append(o.stream.empty() ? "endobj\n" : "\nendstream\nendobj\n");
    }
    if (!ok) {
        out_.resize(before);
        return false;
    }
    if (!spill())
        return (out_.resize(before), false);
    offsets_.insert(offsets_.end(), offsets.begin(), offsets.end());
    for (long kid : kids)
        kids_.push_back(renumber[kid]);
    if (keepInfo)
        info_ = renumber[p.info];
    version_ = std::max(version_, std::string(version.substr(5)));
    return true;
}

bool PartJoin::spill()
{
    constexpr std::size_t kept = std::size_t(4) << 20;
    if (out_.size() < kept)
        return true;
    if (!spilled_)
        spilled_.reset(std::tmpfile());
    if (!spilled_ || std::fwrite(out_.data(), 1, out_.size(), spilled_.get()) != out_.size()) {
        spillFailed_ = true;
        return false;
    }
    spilledBytes_ += out_.size();
    out_.clear();
    return true;
}

Status PartJoin::save(const std::filesystem::path& target)
{
    if (kids_.empty())
        return Status::fail(Error::InvalidArgument, "no pages to write to " + target.string());
    if (spillFailed_ || (spilled_ && std::fflush(spilled_.get()) != 0))
        return Status::fail(Error::Io, "the joined pages could not be kept for " + target.string());
    // The header first; the objects' offsets were taken without it.
    const std::string head = "%PDF-" + version_ + "\n%\xB5\xED\xAE\xFB\n";
    std::string tail;
    const std::size_t catalogue = head.size() + spilledBytes_ + out_.size();
    tail += "1 0 obj\n<< /Type /Catalog /Pages 2 0 R >>\nendobj\n";
    const std::size_t tree = catalogue + tail.size();
    tail += "2 0 obj\n<< /Type /Pages /Count ";
    tail += std::to_string(kids_.size());
    tail += " /Kids [";
    for (long kid : kids_) {
        tail += ' ';
        tail += std::to_string(kid);
        tail += " 0 R";
    }
    tail += " ] >>\nendobj\n";
    const std::size_t xref = catalogue + tail.size();
    const std::size_t size = offsets_.size() + 3;
    tail += "xref\n0 " + std::to_string(size) + "\n0000000000 65535 f \n";
    char entry[24];
    auto add = [&](std::size_t offset) {
        std::snprintf(entry, sizeof entry, "%010zu 00000 n \n", offset);
        tail += entry;
    };
    add(catalogue);
    add(tree);
    for (std::size_t offset : offsets_)
        add(head.size() + offset);
    tail += "trailer\n<< /Size " + std::to_string(size) + " /Root 1 0 R";
    if (info_)
        tail += " /Info " + std::to_string(info_) + " 0 R";
    tail += " >>\nstartxref\n" + std::to_string(xref) + "\n%%EOF\n";
    return detail::writeAtomically(target, [&](const std::string& temp) {
        std::FILE* f = std::fopen(temp.c_str(), "wb");
        bool copied = true;
        if (f && spilled_) {
            std::rewind(spilled_.get());
            std::vector<char> buffer(std::size_t(1) << 20);
            std::size_t left = spilledBytes_;
            copied = std::fwrite(head.data(), 1, head.size(), f) == head.size();
            while (copied && left > 0) {
                const std::size_t n = std::fread(buffer.data(), 1, std::min(left, buffer.size()), spilled_.get());
                copied = n > 0 && std::fwrite(buffer.data(), 1, n, f) == n;
                left -= n;
            }
            std::fseek(spilled_.get(), 0, SEEK_END);
        } else if (f) {
            copied = std::fwrite(head.data(), 1, head.size(), f) == head.size();
        }
        const bool written = f && copied &&
                             std::fwrite(out_.data(), 1, out_.size(), f) == out_.size() &&
                             std::fwrite(tail.data(), 1, tail.size(), f) == tail.size();
        if (f && std::fclose(f) != 0)
            throw std::runtime_error("cannot write " + temp + ": " + std::strerror(errno));
        if (!written)
            throw std::runtime_error("cannot write " + temp + ": " + std::strerror(errno));
    });
}

} // namespace tespr::pdf
