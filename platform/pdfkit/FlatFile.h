// Reading the files cairo writes, and the joins of them, as bytes: one cross-reference table, objects by
// number, a flat page tree. What the kit copies objects with, without a document model.
#pragma once

#include <charconv>
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace tespr::pdf::detail {

inline bool isDigit(char c) { return c >= '0' && c <= '9'; }

// The tokens of an object's text outside its stream: where each starts and ends, and whether it is an
// integer or the keyword R; strings, comments and names are passed over whole.
struct Token {
    std::size_t begin, end;
    enum Kind { Integer, R, Other } kind;
};
bool tokens(std::string_view s, std::vector<Token>& out);

struct FlatFile {
    std::string_view text;
    std::vector<std::size_t> offsets;  // by object number; 0 for a number not in use
    long root = 0, info = 0;
    bool has(long n) const { return n > 0 && std::size_t(n) < offsets.size() && offsets[std::size_t(n)] != 0; }
};

// The cross-reference table and trailer of a file with one of each, as cairo writes it; false for a file
// of any other shape (several tables, a table in a stream, encryption).
bool readTrailer(FlatFile& f);

// Object `n`'s text between "n 0 obj" and its stream or "endobj", and its stream's bytes from the keyword
// "stream" to the end of its data (empty for an object without one).
struct Object {
    std::string_view text, stream;
};
bool objectAt(const FlatFile& f, long n, Object& o, bool withStream = true);

// The page tree the catalogue names and its pages, when the tree is flat and gives its pages nothing to
// inherit (cairo's); false otherwise. `eachPage` false leaves whether each kid is a page and no tree to be
// seen when it is read (a long file's pages are not all read at once).
bool readFlatTree(const FlatFile& f, long& tree, std::vector<long>& kids, bool eachPage = true);

// The end of a file whose objects from 3 on are written: the catalogue (1) and the page tree (2) of
// `kids`, the cross-reference table of `offsets` (objects 3... at those offsets in the file) and the
// trailer. `at` is the offset the catalogue is written at.
std::string flatTail(std::size_t at, const std::vector<std::size_t>& offsets, const std::vector<long>& kids, long info);

// The object number an integer token of `text` holds.
long referenceNumber(std::string_view text, const Token& t);

// Calls each(token of the number, number) for every reference "n g R" in `text`; false when the text
// cannot be read or `each` says false.
template <class Each>
bool eachReference(std::string_view text, std::vector<Token>& t, Each each)
{
    if (!tokens(text, t))
        return false;
    for (std::size_t i = 0; i + 2 < t.size(); ++i)
        if (t[i].kind == Token::Integer && t[i + 1].kind == Token::Integer && t[i + 2].kind == Token::R) {
            if (!each(t[i], referenceNumber(text, t[i])))
                return false;
            i += 2;
        }
    return true;
}

inline void appendNumber(std::string& out, long n)
{
    char digits[24];
    out.append(digits, std::size_t(std::to_chars(digits, digits + sizeof digits, n).ptr - digits));
}

// Appends object `o` as object `number`, each reference moved to the number `to(old)` gives; false, with
// `out` as it may be left half-written, when `to` gives 0 for one.
template <class To>
bool appendObject(std::string& out, long number, const Object& o, std::vector<Token>& t, To to)
{
    appendNumber(out, number);
    out.append(" 0 obj");
    std::size_t copied = 0;
    const bool ok = eachReference(o.text, t, [&](const Token& k, long target) {
        const long moved = to(target);
        if (moved == 0)
            return false;
        out.append(o.text.substr(copied, k.begin - copied));
        appendNumber(out, moved);
        copied = k.end;
        return true;
    });
    if (!ok)
        return false;
    out.append(o.text.substr(copied));
    out.append(o.stream);
    out.append(o.stream.empty() ? "endobj\n" : "\nendstream\nendobj\n");
    return true;
}

} // namespace tespr::pdf::detail
