/*
 * Builds, writes and reads the records of text files. Field helpers turn values into fixed-width,
 * zero-filled, quoted or ASCII text, blanking control characters so that a value cannot break its
 * record. Whole files go through replaceWhole, which fills a temporary neighbour and renames it
 * over the target; TempTextFile gathers records in memory, writes them in chunks and removes its
 * file when destroyed. The file writers report 0 or an errno. In the other direction,
 * readDelimitedRecords splits a text into records and goes on after a malformed one, keeping the
 * reason in that record.
 */
#include "platform/runtime/TextRecords.h"

#include "platform/runtime/Paths.h"
#include "platform/runtime/Str.h"

#include <algorithm>
#include <cerrno>
#include <random>
#include <utility>

#include <fcntl.h>
#include <sys/uio.h>
#include <unistd.h>

namespace tespr {

// Swaps byte for byte, so the length stays the same and a CR or LF inside a value cannot end the
// record early.
std::string recordText(std::string_view text)
{
    std::string out(text);
    for (char& c : out)
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f)
            c = ' ';
    return out;
}

std::string fixedField(std::string_view text, std::size_t width)
{
    // The view from utf8Left points into the temporary from recordText, which lives until this
    // statement ends; the copy into out has to be made here.
    std::string out(utf8Left(recordText(text), width));
    out.append(width - utf8Length(out), ' ');
    return out;
}

std::size_t decimalDigits(unsigned long long value)
{
    // Zero still takes one digit.
    std::size_t n = 1;
    for (; value >= 10; value /= 10)
        ++n;
    return n;
}

// Writes exactly width characters at `at`, with no terminator, and returns the digits the value
// has. A result above width tells the caller that leading digits were dropped: 12345 in width 3
// writes "345" and returns 5.
std::size_t putZeroFilled(char* at, std::size_t width, unsigned long long value)
{
    // Most fields of a wage file are none.
    if (value == 0) {
        std::fill(at, at + width, '0');
        return 1;
    }
    // Two digits a division.
    static constexpr char pairs[] = "00010203040506070809101112131415161718192021222324252627282930313233343536373839"
                                    "40414243444546474849505152535455565758596061626364656667686970717273747576777879"
                                    "8081828384858687888990919293949596979899";
    // The largest 64-bit value has 20 digits. They are filled from the back, so p marks the first
    // digit in use.
    char digits[20];
    char* const end = digits + sizeof digits;
    char* p = end;
    while (value >= 100) {
        // 1234 gives pair 34 at offset 68 and leaves 12, which the step after the loop writes as
        // the last pair.
        const auto pair = static_cast<std::size_t>(value % 100) * 2;
        value /= 100;
        p -= 2;
        p[0] = pairs[pair];
        p[1] = pairs[pair + 1];
    }
    if (value >= 10) {
        p -= 2;
        p[0] = pairs[value * 2];
        p[1] = pairs[value * 2 + 1];
    } else {
        *--p = static_cast<char>('0' + value);
    }
    const std::size_t n = std::size_t(end - p);
    const std::size_t kept = std::min(n, width);
    std::fill(at, at + (width - kept), '0');
    std::copy(end - kept, end, at + (width - kept));
    return n;
}

std::string zeroFilled(unsigned long long value, std::size_t width)
{
    // The width grows to the digits of the value, so here nothing is cut: 12345 in width 3 gives
    // "12345".
    std::string out(std::max(width, decimalDigits(value)), '0');
    putZeroFilled(out.data(), out.size(), value);
    return out;
}

std::string_view withoutByteOrderMark(std::string_view text)
{
    if (text.starts_with("\xEF\xBB\xBF"))
        text.remove_prefix(3);
    return text;
}

std::string quotedCsvRecord(const std::vector<std::string>& fields)
{
    // Each field is quoted, even an empty one, and a quote inside is doubled: a"b and c become
    // "a""b","c". No line break is added.
    std::string out;
    for (std::size_t i = 0; i < fields.size(); ++i) {
        if (i)
            out += ',';
        out += '"';
        for (char c : recordText(fields[i])) {
            if (c == '"')
                out += '"';
            out += c;
        }
        out += '"';
    }
    return out;
}

namespace {

// Makes a new owner-only file beside `path`, has `fill` write it (answering 0 or an errno) and renames it
// into place: O_EXCL makes sure no other file, and no link, is written through.
template <class Fill>
int replaceWhole(const std::filesystem::path& path, Fill&& fill)
{
    // The temporary name keeps the target's folder, so the rename stays within one directory and
    // swaps the file in a single step; until then readers see the old content. The new file has
    // the owner-only mode, whatever mode the old one had.
    std::random_device seed;
    std::filesystem::path temp;
    int fd = -1;
    for (int attempt = 0; attempt < 16 && fd < 0; ++attempt) {
        temp = path;
        temp += ".part" + std::to_string(seed() % 1000000u);
        fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
        // Only a name already taken is worth another try; other errors, such as a folder that does
        // not exist, end at once.
        if (fd < 0 && errno != EEXIST)
            return errno;
    }
    if (fd < 0)
        return EEXIST;
    int failed = fill(fd);
    // Closing can report a write error that came late, so it is checked before the rename. The
    // first failure is the one kept.
    if (::close(fd) != 0 && !failed)
        failed = errno;
    if (!failed && ::rename(temp.c_str(), path.c_str()) != 0)
        failed = errno;
    // On failure the target is left as it was and only the partial file goes.
    if (failed)
        ::unlink(temp.c_str());
    return failed;
}

// All of `v`'s buffers, whatever part of them each writev takes.
int writeAllOf(int fd, iovec* v, int count)
{
    // Moves v and count past what was written, so the caller's array is changed and cannot be used
    // again.
    while (count > 0) {
        const ssize_t n = ::writev(fd, v, count);
        if (n < 0 && errno == EINTR)
            continue;
        // A write that takes nothing answers EIO instead of looping forever. Callers must
        // therefore pass at least one byte in all.
        if (n <= 0)
            return n < 0 ? errno : EIO;
        auto left = std::size_t(n);
        // With buffers of 10 and 2 bytes and 11 written, the first is passed over and the second
        // goes on from its byte 1. Empty buffers are passed over too.
        for (; count > 0 && left >= v->iov_len; --count, ++v)
            left -= v->iov_len;
        if (count > 0) {
            v->iov_base = static_cast<char*>(v->iov_base) + left;
            v->iov_len -= left;
        }
    }
    return 0;
}

// All of `size` bytes at `data`: 0, or the errno of the write that failed.
int writeBytes(int fd, const char* data, std::size_t size)
{
    // iovec has no const form; writev only reads from the buffer.
    iovec v{const_cast<char*>(data), size};
    return writeAllOf(fd, &v, 1);
}

// What is left of `in` to its end, through a buffer.
int copyByReading(int in, int out)
{
    // Reads start at the descriptor's current offset, which lets copyWholeFile hand over in the
    // middle of a file.
    std::string buffer(std::size_t(1) << 18, '\0');
    for (;;) {
        const ssize_t got = ::read(in, buffer.data(), buffer.size());
        if (got < 0 && errno == EINTR)
            continue;
        if (got <= 0)
            return got < 0 ? errno : 0;
        if (int failed = writeBytes(out, buffer.data(), std::size_t(got)))
            return failed;
    }
}

} // namespace

// Lines are written as they stand: control characters are not blanked here, so a line break within
// a line would split it. An empty list gives an empty file.
int writeTextFile(const std::filesystem::path& path, const std::vector<std::string>& lines)
{
    return replaceWhole(path, [&](int fd) {
        // Each line and its CRLF straight from where they are, a batch of lines a call: nothing is copied.
        static constexpr char crlf[] = "\r\n";
        // Two entries a line make 1024 a call, the most that Linux takes in one writev.
        constexpr std::size_t batch = 512;
        iovec v[2 * batch];
        for (std::size_t from = 0; from < lines.size(); from += batch) {
            const std::size_t to = std::min(lines.size(), from + batch);
            int count = 0;
            for (std::size_t i = from; i < to; ++i) {
                v[count++] = {const_cast<char*>(lines[i].data()), lines[i].size()};
                v[count++] = {const_cast<char*>(crlf), 2};
            }
            if (int failed = writeAllOf(fd, v, count))
                return failed;
        }
        return 0;
    });
}

int copyWholeFile(const std::filesystem::path& from, const std::filesystem::path& to)
{
    // The source is opened first, so one that cannot be read leaves the target untouched and
    // creates no temporary file.
    const int in = ::open(from.c_str(), O_RDONLY | O_CLOEXEC);
    if (in < 0)
        return errno;
    const int failed = replaceWhole(to, [&](int out) -> int {
        for (;;) {
            // With null offsets the kernel moves both descriptors' own positions, so each round,
            // and the fallback below, continues where the last one stopped.
            const ssize_t n = ::copy_file_range(in, nullptr, out, nullptr, std::size_t(1) << 30, 0);
            if (n > 0)
                continue;
            if (n == 0)
                return 0;
            if (errno == EINTR)
                continue;
            // These errors mean that this way of copying is not available here, not that the data
            // is bad; others end the copy.
            if (errno != EXDEV && errno != ENOSYS && errno != EINVAL && errno != EOPNOTSUPP)
                return errno;
            // Where the kernel cannot copy between the two, the rest through a buffer.
            return copyByReading(in, out);
        }
    });
    ::close(in);
    return failed;
}

namespace {
// Bytes gathered before a write: 256 KiB.
constexpr std::size_t kTempTextChunk = std::size_t(1) << 18;
}

// A failure to open or empty the file does not throw; it is held in failed_, later writes are
// skipped and finish() reports it.
TempTextFile::TempTextFile(std::string_view prefix, std::string_view extension)
    : path_(uniqueTempFile(prefix, extension))
{
    // The file was just made empty for us. No O_TRUNC: truncating marks the file on ext4 for a flush to disk
    // when it is closed, a write-back started in the kernel for every file written.
    fd_ = ::open(path_.c_str(), O_WRONLY | O_CLOEXEC | O_NOFOLLOW);
    if (fd_ < 0)
        failed_ = errno;
    else if (::lseek(fd_, 0, SEEK_END) != 0 && ::ftruncate(fd_, 0) != 0)
        failed_ = errno;
    // The extra room lets a record that crosses the chunk size usually fit without a reallocation.
    pending_.reserve(kTempTextChunk + 1024);
}

TempTextFile::~TempTextFile()
{
    // The descriptor is still open here only when finish() was not called. Records still pending
    // are not written, as the file is removed anyway.
    if (fd_ >= 0)
        ::close(fd_);
    // The error_code form keeps a failed removal from throwing out of the destructor.
    std::error_code ec;
    std::filesystem::remove(path_, ec);
}

void TempTextFile::add(std::string_view record)
{
    // The record is taken as given, so its control characters must already be blanked. One longer
    // than a chunk is written whole.
    pending_.append(record).append("\r\n");
    if (pending_.size() >= kTempTextChunk)
        flush();
}

void TempTextFile::flush()
{
    if (!failed_ && !pending_.empty())
        failed_ = writeBytes(fd_, pending_.data(), pending_.size());
    // Emptied after a failure too, so that memory does not grow while the caller goes on adding.
    pending_.clear();
}

// Writes the rest, closes the file and reports the first failure. Call it before reading the file
// by its path, and add nothing afterwards: the descriptor is then -1 and the next flush would
// fail.
int TempTextFile::finish()
{
    flush();
    if (fd_ >= 0 && ::close(fd_) != 0 && !failed_)
        failed_ = errno;
    fd_ = -1;
    return failed_;
}

namespace {

std::string_view blanksTrimmed(std::string_view s)
{
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t'))
        s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t'))
        s.remove_suffix(1);
    return s;
}

} // namespace

// Goes through the text once, one record per outer round. `at` is the record's first byte, i the
// byte in hand, and line the number of the physical line where the record starts.
std::vector<DelimitedRecord> readDelimitedRecords(std::string_view text, char delimiter)
{
    text = withoutByteOrderMark(text);
    std::vector<DelimitedRecord> out;
    std::uint32_t line = 1;
    std::size_t at = 0;
    auto lineEnd = [&](std::size_t from) {
        const std::size_t e = text.find_first_of("\r\n", from);
        return e == std::string_view::npos ? text.size() : e;
    };
    // The position after the line break at `i` (CRLF counted once).
    auto pastBreak = [&](std::size_t i) { return i + (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n' ? 2 : 1); };
    while (at < text.size()) {
        DelimitedRecord r{.line = line};
        std::string field;
        // quoted holds between the quotes, closed after the second one, and wasQuoted until the
        // field ends.
        bool quoted = false, wasQuoted = false, closed = false;
        std::uint32_t lines = 0;   // line breaks inside quotes
        std::size_t i = at;
        auto refuse = [&](std::string why) {
            const std::size_t e = lineEnd(at);
            r.fields.clear();
            r.error = std::move(why) + " (line " + std::to_string(r.line) + ")";
            r.text = std::string(text.substr(at, std::min<std::size_t>(e - at, 200)));
            lines = 0;
            i = e;
        };
        auto endField = [&] {
            // Quoted text keeps its outer blanks; unquoted text loses them.
            r.fields.push_back(wasQuoted ? std::move(field) : std::string(blanksTrimmed(field)));
            field.clear();
            quoted = wasQuoted = closed = false;
        };
        for (;;) {
            if (i >= text.size()) {
                // The text may end without a line break; "a," then still gives two fields, the
                // second empty.
                if (quoted)
                    refuse("A quote is never closed");
                else
                    endField();
                break;
            }
            const char c = text[i];
            if (quoted) {
                if (c == '"') {
                    // A doubled quote stands for one quote and does not close the field.
                    if (i + 1 < text.size() && text[i + 1] == '"') {
                        field += '"';
                        i += 2;
                        continue;
                    }
                    quoted = false;
                    closed = true;
                    ++i;
                    continue;
                }
                // The CR of a CRLF is not counted, as its LF will be.
                if (c == '\n' || (c == '\r' && (i + 1 >= text.size() || text[i + 1] != '\n')))
                    ++lines;
                field += c;
                ++i;
                continue;
            }
            // Tested before the blanks after a closing quote, so a tab can serve as the delimiter.
            if (c == delimiter) {
                endField();
                ++i;
                continue;
            }
            if (c == '\n' || c == '\r') {
                endField();
                break;
            }
            if (closed) {
                // Only blanks may follow a closing quote; anything else leaves the field's end in doubt.
                if (c == ' ' || c == '\t') {
                    ++i;
                    continue;
                }
                refuse("Text follows a closing quote");
                break;
            }
            // A quote opens a quoted field only when nothing but blanks came before it, and those
            // are dropped. Later in a field it is an ordinary character, as in 5" pipe.
            if (c == '"' && !wasQuoted && blanksTrimmed(field).empty()) {
                field.clear();
                quoted = wasQuoted = true;
                ++i;
                continue;
            }
            field += c;
            ++i;
        }
        line += lines + 1;
        at = i < text.size() ? pastBreak(i) : text.size();
        // Refused records have no fields, and all_of is true for an empty list; the test of error
        // keeps them from being dropped as blank.
        const bool blank = r.error.empty() && std::all_of(r.fields.begin(), r.fields.end(),
                                                          [](const std::string& f) { return blanksTrimmed(f).empty(); });
        if (!blank)
            out.push_back(std::move(r));
    }
    return out;
}

} // namespace tespr

namespace tespr {

namespace {

// The ASCII spelling of the Latin letters from U+00C0 to U+017F, in code order; "" where none is.
constexpr const char* kLatin[] = {
    // U+00C0
    "A", "A", "A", "A", "A", "A", "AE", "C", "E", "E", "E", "E", "I", "I", "I", "I",
    "D", "N", "O", "O", "O", "O", "O", "", "O", "U", "U", "U", "U", "Y", "TH", "SS",
    "a", "a", "a", "a", "a", "a", "ae", "c", "e", "e", "e", "e", "i", "i", "i", "i",
    "d", "n", "o", "o", "o", "o", "o", "", "o", "u", "u", "u", "u", "y", "th", "y",
    // U+0100
    "A", "a", "A", "a", "A", "a", "C", "c", "C", "c", "C", "c", "C", "c", "D", "d",
    "D", "d", "E", "e", "E", "e", "E", "e", "E", "e", "E", "e", "G", "g", "G", "g",
    "G", "g", "G", "g", "H", "h", "H", "h", "I", "i", "I", "i", "I", "i", "I", "i",
    "I", "i", "IJ", "ij", "J", "j", "K", "k", "k", "L", "l", "L", "l", "L", "l", "L",
    "l", "L", "l", "N", "n", "N", "n", "N", "n", "n", "", "", "O", "o", "O", "o",
    "O", "o", "OE", "oe", "R", "r", "R", "r", "R", "r", "S", "s", "S", "s", "S", "s",
    "S", "s", "T", "t", "T", "t", "T", "t", "U", "u", "U", "u", "U", "u", "U", "u",
    "U", "u", "U", "u", "W", "w", "Y", "y", "Y", "Z", "z", "Z", "z", "Z", "z", "s",
};
// asciiOf indexes the table by c - 0xC0, so one entry too few or too many would shift the letters
// after it.
static_assert(sizeof kLatin / sizeof *kLatin == 0x180 - 0xC0);

// The ASCII spelling of one code point; nullptr when it has none.
const char* asciiOf(char32_t c)
{
    // An empty entry, such as the one for the multiplication sign U+00D7, means no spelling.
    if (c >= 0xC0 && c < 0x180)
        return *kLatin[c - 0xC0] ? kLatin[c - 0xC0] : nullptr;
    switch (c) {
    case 0xA0: case 0x2002: case 0x2003: case 0x2009: return " ";
    case 0x2018: case 0x2019: case 0x201B: case 0x2032: return "'";
    case 0x201C: case 0x201D: return "\"";
    case 0x2010: case 0x2011: case 0x2012: case 0x2013: case 0x2014: return "-";
    case 0x01CD: case 0x01CE: return "A";
    case 0x01CF: case 0x01D0: return "I";
    case 0x01D1: case 0x01D2: return "O";
    case 0x01D3: case 0x01D4: case 0x01D5: case 0x01D6: case 0x01D7: case 0x01D8: case 0x01D9: case 0x01DA:
    case 0x01DB: case 0x01DC: return "U";
    case 0x0218: case 0x0219: return "S";
    case 0x021A: case 0x021B: return "T";
    }
    return nullptr;
}

// The code point at `at` and the bytes it takes; a byte that starts no well-formed character is one
// character of its own (U+FFFD).
std::pair<char32_t, std::size_t> codePoint(std::string_view s, std::size_t at)
{
    // The first byte gives the length and the high bits: C3 A9 has n = 2 and starts with 3, then 3
    // * 64 + 0x29 makes U+00E9.
    const auto b = static_cast<unsigned char>(s[at]);
    const std::size_t n = b < 0x80 ? 1 : (b & 0xE0) == 0xC0 ? 2 : (b & 0xF0) == 0xE0 ? 3 : (b & 0xF8) == 0xF0 ? 4 : 0;
    if (n == 0 || at + n > s.size())
        return {0xFFFD, 1};
    char32_t c = n == 1 ? b : n == 2 ? (b & 0x1F) : n == 3 ? (b & 0x0F) : (b & 0x07);
    for (std::size_t i = 1; i < n; ++i) {
        const auto next = static_cast<unsigned char>(s[at + i]);
        // Only the first byte is used up, so the byte that broke the sequence is looked at again
        // as a possible start.
        if ((next & 0xC0) != 0x80)
            return {0xFFFD, 1};
        c = (c << 6) | (next & 0x3F);
    }
    return {c, n};
}

} // namespace

namespace {

// Whether every byte of `text` is ASCII; a pass the compiler can do many bytes at a time.
bool plainAscii(std::string_view text)
{
    // One byte with its top bit set leaves that bit in high; an empty text counts as ASCII.
    unsigned char high = 0;
    for (const char c : text)
        high |= static_cast<unsigned char>(c);
    return high < 0x80;
}

// ASCII bytes folded as the record writes them: blanks for control characters, and capitals if asked.
void foldAscii(const char* from, std::size_t n, char* to, bool capitals)
{
    auto blanked = [](unsigned char c) -> unsigned char { return c < 0x20 || c == 0x7F ? ' ' : c; };
    if (capitals)
        for (std::size_t i = 0; i < n; ++i) {
            const unsigned char c = blanked(static_cast<unsigned char>(from[i]));
            // The cast wraps characters below 'a' to large values, so one comparison covers both
            // ends of a to z: 'b' gives 1 and becomes 'B', '@' gives 223 and stays.
            to[i] = static_cast<char>(static_cast<unsigned char>(c - 'a') < 26 ? c - ('a' - 'A') : c);
        }
    else
        for (std::size_t i = 0; i < n; ++i)
            to[i] = static_cast<char>(blanked(static_cast<unsigned char>(from[i])));
}

} // namespace

namespace {

// asciiLetters, and asciiCapitals where `capitals`.
AsciiText asciiText(std::string_view utf8, bool capitals)
{
    AsciiText out;
    // Here each byte gives one byte, so the result has the length of the input and unfolded stays
    // empty.
    if (plainAscii(utf8)) {
        out.text.resize(utf8.size());
        foldAscii(utf8.data(), utf8.size(), out.text.data(), capitals);
        return out;
    }
    out.text.reserve(utf8.size());
    for (std::size_t at = 0; at < utf8.size();) {
        const auto [c, bytes] = codePoint(utf8, at);
        const std::string_view found = utf8.substr(at, bytes);
        at += bytes;
        if (c < 0x80) {
            out.text += c < 0x20 || c == 0x7F ? ' ' : static_cast<char>(c);
            continue;
        }
        if (const char* ascii = asciiOf(c)) {
            out.text += ascii;
            continue;
        }
        // A character without a spelling leaves one blank, and its bytes are noted once however
        // often it occurs.
        out.text += ' ';
        if (out.unfolded.find(found) == std::string::npos)
            out.unfolded += found;
    }
    // Done last because the table spells small letters small: "Müller" is first "Muller", then
    // "MULLER".
    if (capitals)
        for (char& c : out.text)
            if (c >= 'a' && c <= 'z')
                c = static_cast<char>(c - 'a' + 'A');
    return out;
}

} // namespace

AsciiText asciiCapitals(std::string_view utf8) { return asciiText(utf8, true); }
AsciiText asciiLetters(std::string_view utf8) { return asciiText(utf8, false); }

// Writes exactly width bytes at `at`, with no terminator, and returns the characters that had no
// ASCII spelling, empty when there were none.
std::string putAscii(char* at, std::size_t width, std::string_view utf8, bool capitals)
{
    // A plain ASCII value folds byte for byte (its blanks for control characters, its capitals).
    if (plainAscii(utf8)) {
        const std::size_t n = std::min(width, utf8.size());
        foldAscii(utf8.data(), n, at, capitals);
        std::fill(at + n, at + width, ' ');
        return {};
    }
    // Folded before it is cut, since one character can become two: "Æ" in width 1 leaves "A". The
    // returned characters cover the whole value, even those past the cut.
    AsciiText a = asciiText(utf8, capitals);
    const std::size_t m = std::min(width, a.text.size());
    std::copy(a.text.begin(), a.text.begin() + std::ptrdiff_t(m), at);
    std::fill(at + m, at + width, ' ');
    return std::move(a.unfolded);
}

// With from 12 and to 41 this reads "Position 12 through 41".
std::string unfoldedPlace(const UnfoldedField& f)
{
    return "Position " + std::to_string(f.from) + " through " + std::to_string(f.to);
}

// The characters go in as they are held, with nothing put between them.
std::string unfoldedDescription(const UnfoldedField& f)
{
    return "Holds " + f.characters + ", which the file's upper-case letters cannot write; it was left blank.";
}

} // namespace tespr
