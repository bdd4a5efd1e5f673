// Reading cairo's files by their objects' bytes.
#include "platform/pdfkit/FlatFile.h"

#include <algorithm>
#include <charconv>

namespace tespr::pdf::detail {

namespace {

// Reads a simply built PDF by scanning its bytes, and writes the closing part of a new one.
// readTrailer comes first: it fills the offsets and root that objectAt and readFlatTree look
// objects up by. What objectAt returns are views into the FlatFile's text, so that buffer must
// outlive them. Input of an unexpected shape is answered with false, not repaired.
bool isSpace(char c) { return c == ' ' || c == '\n' || c == '\r' || c == '\t' || c == '\f' || c == '\0'; }
bool isDelimiter(char c)
{
    return isSpace(c) || c == '(' || c == ')' || c == '<' || c == '>' || c == '[' || c == ']' || c == '{' ||
           c == '}' || c == '/' || c == '%';
}

// A non-negative integer at `at` (after any white space); `at` moves past it.
bool readNumber(std::string_view s, std::size_t& at, long& value)
{
    while (at < s.size() && isSpace(s[at]))
        ++at;
    const char* first = s.data() + at;
    auto [end, ec] = std::from_chars(first, s.data() + s.size(), value);
    // from_chars accepts a minus sign for a long, so negative values are refused here. After a
    // failure `at` may already stand past the white space.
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
    // The word must end here, so "obj" does not match the start of "object". `at` has moved even
    // when this gives false, so a caller that wants to try something else passes a copy.
    return at == s.size() || isDelimiter(s[at]);
}

} // namespace

// A false result leaves in `out` the tokens found before the unclosed string. The vector is
// cleared and not replaced, so callers can pass the same one again and reuse its memory.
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
            // The loop starts on the opening parenthesis, which raises depth to 1. Nested pairs
            // are counted and a character after a backslash is skipped: in "(a\)b(c))" depth goes
            // 1, 2, 1, 0 and the string ends at the last parenthesis.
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
            // A single "<" opens a hexadecimal string, whose digits must not be taken for an
            // integer token; "<<" falls to the next branch as a dictionary bracket.
            const std::size_t close = s.find('>', i);
            if (close == std::string_view::npos)
                return false;
            i = close + 1;
        } else if (c == '<' || c == '>') {
            i += (i + 1 < s.size() && s[i + 1] == c) ? 2 : 1;
        } else if (c == '[' || c == ']' || c == '{' || c == '}' || c == ')') {
            // Brackets give no token of their own, so "[3 0 R]" yields just the integer 3, the
            // integer 0 and R.
            ++i;
        } else {
            // A name, number or keyword: up to the next delimiter (a name's own slash starts it).
            const std::size_t begin = i++;
            while (i < s.size() && !isDelimiter(s[i]))
                ++i;
            const std::string_view word = s.substr(begin, i - begin);
            // Only a bare R is the reference keyword; the name "/R" keeps its slash and is Other,
            // as are "-5" and "1.5".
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

// The offsets are only grown and the root and info numbers only overwritten when found, so pass a
// FlatFile with nothing but its text set.
bool readTrailer(FlatFile& p)
{
    const std::string_view s = p.text;
    // The last "startxref" is the one that counts. If there is none, the sum below wraps round,
    // but the test after it looks at `start` before using `at`.
    const std::size_t start = s.rfind("startxref");
    std::size_t at = start + 9;
    long xref = 0;
    if (start == std::string_view::npos || !readNumber(s, at, xref) || std::size_t(xref) >= s.size())
        return false;
    at = std::size_t(xref);
    if (!readWord(s, at, "xref"))
        return false;
    for (;;) {
        // The word is tried on a copy, so that when it is not "trailer" the section's two numbers
        // are still read from `at`. A section headed "0 3" describes objects 0, 1 and 2.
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
                // Numbers no larger than the file could hold objects of: the table is kept by number.
                if (generation != 0 || offset <= 0 || std::size_t(first + n) > s.size() / 8 + 16)
                    return false;
                // Growing fills the gap with zeros, which has() takes as not in use; free entries
                // ('f') are left that way too.
                if (std::size_t(first + n) >= p.offsets.size())
                    p.offsets.resize(std::size_t(first + n) + 1);
                p.offsets[std::size_t(first + n)] = std::size_t(offset);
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
        // A missing key is no error and leaves the number as it was, so a file without /Info keeps
        // info at 0. The root is required by the test below.
        if (k == std::string_view::npos)
            return true;
        std::size_t r = k + key.size();
        long generation = 0;
        return readNumber(trailer, r, into) && readNumber(trailer, r, generation) && readWord(trailer, r, "R");
    };
    // /Prev would point to an older table whose objects are not in the offsets, and the strings
    // and streams of an encrypted file cannot be copied as they stand.
    return reference("/Root", p.root) && reference("/Info", p.info) && p.root > 0 && !trailer.empty() &&
           trailer.find("/Encrypt") == std::string_view::npos && trailer.find("/Prev") == std::string_view::npos;
}

// objectAt and integerObject call each other. The recursion ends at one level, because
// integerObject asks for an object without a stream and so never reaches the length lookup again.
static bool integerObject(const FlatFile& p, long n, long& value);

// `withStream` false: an object that has a stream is refused (a stream's length is never a stream).
bool objectAt(const FlatFile& p, long n, Object& o, bool withStream)
{
    if (!p.has(n))
        return false;
    const std::string_view s = p.text;
    std::size_t at = p.offsets[std::size_t(n)];
    long number = 0, generation = 0;
    // The object found at the offset must carry the number asked for, so a table entry that points
    // at another object is refused.
    if (!readNumber(s, at, number) || number != n || !readNumber(s, at, generation) || !readWord(s, at, "obj"))
        return false;
    const std::size_t end = s.find("endobj", at);
    const std::size_t stream = s.find("stream", at);
    if (end == std::string_view::npos)
        return false;
    // With no "stream" before "endobj" the object is plain, and its text runs up to "endobj".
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
    // "/Length 42 0 R" takes the length from object 42, while "/Length 42 /Filter" means 42 bytes.
    // integerObject takes the number by value, so `length` can be both question and answer.
    if (t.size() >= 3 && t[1].kind == Token::Integer && t[2].kind == Token::R && !integerObject(p, length, length))
        return false;
    std::size_t data = stream + 6;
    // The data starts after a line feed, or a carriage return and line feed; a carriage return
    // alone is refused.
    if (data < s.size() && s[data] == '\r')
        ++data;
    if (data >= s.size() || s[data] != '\n')
        return false;
    ++data;
    const std::size_t tail = data + std::size_t(length);
    std::size_t check = tail;
    // The length is believed only if "endstream" and "endobj" follow the data it measures. The
    // range test must come before readWord, which needs a position inside the text.
    if (length < 0 || tail > s.size() || !readWord(s, check, "endstream") || !readWord(s, check, "endobj"))
        return false;
    // The line break before "endstream" is left out, since appendObject writes its own; joining a
    // joined file again therefore adds no further ones.
    o.stream = s.substr(stream, tail - stream);
    return true;
}

static bool integerObject(const FlatFile& p, long n, long& value)
{
    Object o;
    std::size_t at = 0;
    return objectAt(p, n, o, false) && readNumber(o.text, at, value);
}

long referenceNumber(std::string_view text, const Token& t)
{
    long n = 0;
    // A number too large for a long leaves n at 0, which no object has.
    std::from_chars(text.data() + t.begin, text.data() + t.end, n);
    return n;
}

bool readFlatTree(const FlatFile& p, long& tree, std::vector<long>& kids, bool eachPage)
{
    std::vector<Token> t;
    // The catalogue names the page tree, whose kids are the pages themselves.
    Object catalogue, pages;
    tree = 0;
    if (!objectAt(p, p.root, catalogue) ||
        !eachReference(catalogue.text, t, [&](const Token& k, long n) {
            const std::string_view before = catalogue.text.substr(0, k.begin);
            // The reference wanted is the one whose preceding text, trimmed of white space, ends
            // in "/Pages". In "/Type /Catalog /Pages 2 0 R" the text before the 2 does, so tree
            // becomes 2. If none matches, tree stays 0 and objectAt refuses it.
            const std::size_t key = before.find_last_not_of(" \t\r\n");
            if (key != std::string_view::npos && key + 1 >= 6 && before.substr(key + 1 - 6, 6) == "/Pages")
                tree = n;
            return true;
        }) ||
        !objectAt(p, tree, pages) || pages.text.find("/Type /Pages") == std::string_view::npos)
        return false;
    // Nothing a page could inherit from the tree: only its type, kids and count.
    kids.clear();
    const std::size_t open = pages.text.find("/Kids"), close = pages.text.find(']', open);
    // These four keys are the ones a PDF page can inherit. Pages are copied without their old
    // tree, so a value held there would be lost.
    if (open == std::string_view::npos || close == std::string_view::npos ||
        pages.text.find("/MediaBox") != std::string_view::npos || pages.text.find("/Resources") != std::string_view::npos ||
        pages.text.find("/CropBox") != std::string_view::npos || pages.text.find("/Rotate") != std::string_view::npos ||
        !eachReference(pages.text.substr(open, close - open), t, [&](const Token&, long n) {
            kids.push_back(n);
            return true;
        }) ||
        kids.empty())
        return false;
    // A tree of one level counts its kids.
    std::size_t at = pages.text.find("/Count");
    long count = 0;
    // Two kids that are themselves trees of 5 pages give /Count 10 against 2 kids, and are
    // refused. Nested trees of one page each would match, and are caught by the loop below when
    // eachPage is set.
    if (at == std::string_view::npos || !readNumber(pages.text, at += 6, count) || std::size_t(count) != kids.size())
        return false;
    for (long kid : kids) {
        if (!eachPage)
            break;
        Object page;
        if (!objectAt(p, kid, page) || page.text.find("/Type /Pages") != std::string_view::npos)
            return false;
    }
    return true;
}

std::string flatTail(std::size_t at, const std::vector<std::size_t>& offsets, const std::vector<long>& kids, long info)
{
    std::string tail;
    const std::size_t catalogue = at;
    tail += "1 0 obj\n<< /Type /Catalog /Pages 2 0 R >>\nendobj\n";
    // Offsets in the table count from the start of the file, so the returned text has to be
    // written exactly at `at`.
    const std::size_t tree = catalogue + tail.size();
    tail += "2 0 obj\n<< /Type /Pages /Count ";
    tail += std::to_string(kids.size());
    tail += " /Kids [";
    char number[24];
    for (long kid : kids) {
        tail += ' ';
        tail.append(number, std::size_t(std::to_chars(number, number + sizeof number, kid).ptr - number));
        tail += " 0 R";
    }
    tail += " ] >>\nendobj\n";
    const std::size_t xref = catalogue + tail.size();
    // Numbers 0, 1 and 2 are the free entry, the catalogue and the page tree. Five further objects
    // are numbered 3 to 7 and make the size 8.
    const std::size_t size = offsets.size() + 3;
    tail += "xref\n0 " + std::to_string(size) + "\n0000000000 65535 f \n";
    // Each entry is ten digits of offset, "00000 n" and an end of line of two characters.
    auto add = [&](std::size_t offset) {
        char entry[20] = {'0', '0', '0', '0', '0', '0', '0', '0', '0', '0', ' ', '0', '0', '0', '0', '0', ' ', 'n', ' ', '\n'};
        // Digits are filled in from the right over the zeros: offset 1234 becomes "0000001234".
        // Readers find an entry by multiplying, so its 20 bytes must not vary.
        for (int i = 9; i >= 0 && offset > 0; --i, offset /= 10)
            entry[i] = char('0' + offset % 10);
        tail.append(entry, sizeof entry);
    };
    add(catalogue);
    add(tree);
    for (std::size_t offset : offsets)
        add(offset);
    tail += "trailer\n<< /Size " + std::to_string(size) + " /Root 1 0 R";
    if (info)
        tail += " /Info " + std::to_string(info) + " 0 R";
    tail += " >>\nstartxref\n" + std::to_string(xref) + "\n%%EOF\n";
    return tail;
}

} // namespace tespr::pdf::detail
