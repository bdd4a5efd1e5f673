#include "platform/runtime/TextRecords.h"

#include "platform/runtime/Str.h"

#include <algorithm>
#include <cerrno>
#include <random>

#include <fcntl.h>
#include <unistd.h>

namespace tespr {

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
    std::string out(utf8Left(recordText(text), width));
    out.append(width - utf8Length(out), ' ');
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

int writeTextFile(const std::filesystem::path& path, const std::vector<std::string>& lines)
{
    // A name of its own beside the target: O_EXCL makes sure no other file, and no link, is written through.
    std::random_device seed;
    std::filesystem::path temp;
    int fd = -1;
    for (int attempt = 0; attempt < 16 && fd < 0; ++attempt) {
        temp = path;
        temp += ".part" + std::to_string(seed() % 1000000u);
        fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
        if (fd < 0 && errno != EEXIST)
            return errno;
    }
    if (fd < 0)
        return EEXIST;
    int failed = 0;
    // The lines go out a megabyte at a time: a file of many megabytes is never held twice in memory.
    std::string text;
    auto flush = [&] {
        for (std::size_t at = 0; at < text.size() && !failed;) {
            const ssize_t n = ::write(fd, text.data() + at, text.size() - at);
            if (n < 0 && errno != EINTR)
                failed = errno;
            else if (n > 0)
                at += std::size_t(n);
        }
        text.clear();
    };
    constexpr std::size_t chunk = std::size_t(1) << 20;
    text.reserve(chunk);
    for (const auto& line : lines) {
        text += line;
        text += "\r\n";
        if (text.size() >= chunk)
            flush();
    }
    flush();
    if (::close(fd) != 0 && !failed)
        failed = errno;
    if (!failed && ::rename(temp.c_str(), path.c_str()) != 0)
        failed = errno;
    if (failed)
        ::unlink(temp.c_str());
    return failed;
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
            r.fields.push_back(wasQuoted ? std::move(field) : std::string(blanksTrimmed(field)));
            field.clear();
            quoted = wasQuoted = closed = false;
        };
        for (;;) {
            if (i >= text.size()) {
                if (quoted)
                    refuse("A quote is never closed");
                else
                    endField();
                break;
            }
            const char c = text[i];
            if (quoted) {
                if (c == '"') {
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
                if (c == '\n' || (c == '\r' && (i + 1 >= text.size() || text[i + 1] != '\n')))
                    ++lines;
                field += c;
                ++i;
                continue;
            }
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
        const bool blank = r.error.empty() && std::all_of(r.fields.begin(), r.fields.end(),
                                                          [](const std::string& f) { return blanksTrimmed(f).empty(); });
        if (!blank)
            out.push_back(std::move(r));
    }
    return out;
}

} // namespace tespr
