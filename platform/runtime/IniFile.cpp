#include "platform/runtime/IniFile.h"
#include "platform/runtime/FileLock.h"

#include <cerrno>
#include <cstdlib>
#include <fstream>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/runtime/Strings.h"

namespace tespr {

namespace {

std::string_view trimBlanks(std::string_view s)
{
    const char* blanks = " \t\r";
    std::size_t b = s.find_first_not_of(blanks);
    if (b == std::string_view::npos)
        return {};
    return s.substr(b, s.find_last_not_of(blanks) - b + 1);
}

bool sameName(std::string_view a, std::string_view b)
{
    a = trimBlanks(a);
    b = trimBlanks(b);
    if (a.size() != b.size())
        return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        auto lower = [](char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; };
        if (lower(a[i]) != lower(b[i]))
            return false;
    }
    return true;
}

// A line's role: a section header (its name), a key line (its name and value), or anything else.
struct Line {
    std::string text;
    std::optional<std::string> section;
    std::optional<std::string> key;
    std::string value;
};

Line classify(std::string text)
{
    Line line{std::move(text), {}, {}, {}};
    std::string_view t = trimBlanks(line.text);
    if (t.empty() || t[0] == ';' || t[0] == '#')
        return line;
    if (t.front() == '[') {
        std::size_t close = t.find(']');
        if (close != std::string_view::npos)
            line.section = std::string(trimBlanks(t.substr(1, close - 1)));
        return line;
    }
    std::size_t eq = t.find('=');
    if (eq == std::string_view::npos || trimBlanks(t.substr(0, eq)).empty())
        return line;
    line.key = std::string(trimBlanks(t.substr(0, eq)));
    std::string_view v = trimBlanks(t.substr(eq + 1));
    if (v.size() >= 2 && (v.front() == '"' || v.front() == '\'') && v.back() == v.front())
        v = v.substr(1, v.size() - 2);
    line.value = std::string(v);
    return line;
}

std::vector<Line> readLines(const std::filesystem::path& path, bool* crlf = nullptr)
{
    std::vector<Line> lines;
    std::ifstream in(path, std::ios::binary);
    std::string text;
    while (std::getline(in, text)) {
        if (!text.empty() && text.back() == '\r') {
            text.pop_back();
            if (crlf)
                *crlf = true;
        }
        lines.push_back(classify(std::move(text)));
    }
    return lines;
}

// The range [begin, end) of a section's lines after its header; begin == npos when it is missing.
struct Span {
    std::size_t header = std::string::npos;
    std::size_t end = 0;
};

Span findSection(const std::vector<Line>& lines, std::string_view section)
{
    Span span;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (!lines[i].section)
            continue;
        if (span.header != std::string::npos)
            return span.end = i, span;
        if (sameName(*lines[i].section, section))
            span.header = i;
    }
    span.end = lines.size();
    return span;
}

// ".name.suffix" beside the file: out of sight in listings.
std::string hiddenSibling(const std::filesystem::path& path, std::string_view suffix)
{
    return std::string(1, '.').append(path.filename().string()).append(suffix);
}

// The process's file creation mask, read without changing it (umask() would, for every thread at once).
mode_t processUmask()
{
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind("Umask:", 0) == 0)
            return static_cast<mode_t>(std::strtoul(line.c_str() + 6, nullptr, 8));
    return 022;
}

bool replaceFile(const std::filesystem::path& path, const std::vector<Line>& lines, bool crlf)
{
    std::string content;
    for (const Line& l : lines)
        content += l.text + (crlf ? "\r\n" : "\n");  // keep the file's own line ends
    std::string tmpl = (path.parent_path() / hiddenSibling(path, ".XXXXXX")).string();
    int fd = ::mkstemp(tmpl.data());
    if (fd < 0)
        return false;
    struct stat st{};
    ::fchmod(fd, ::stat(path.c_str(), &st) == 0 ? (st.st_mode & 07777) : (0666 & ~processUmask()));
    bool ok = writeAll(fd, content.data(), content.size()) && ::fsync(fd) == 0;
    ok = (::close(fd) == 0) && ok;
    if (ok && ::rename(tmpl.c_str(), path.c_str()) == 0)
        return true;
    ::unlink(tmpl.c_str());
    return false;
}

// A key line of a section: false when the key or value would break the file's lines.
bool fitsLine(std::string_view section, std::string_view key, std::string_view value)
{
    std::string_view k = trimBlanks(key);
    return !(trimBlanks(section).empty() || k.empty() || k[0] == '[' || k[0] == ';' || k[0] == '#' ||
             key.find_first_of("=\r\n") != std::string_view::npos ||
             value.find_first_of("\r\n") != std::string_view::npos ||
             section.find_first_of("]\r\n") != std::string_view::npos);
}

// Sets one key of a section in `lines`; false when its line already reads so.
bool setKey(std::vector<Line>& lines, std::string_view section, std::string_view key, std::string_view value)
{
    Span span = findSection(lines, section);
    if (span.header == std::string::npos) {
        if (!lines.empty() && !trimBlanks(lines.back().text).empty())
            lines.push_back(classify(""));
        lines.push_back(classify(std::string(1, '[').append(section).append("]")));
        lines.push_back(classify(std::string(key) + "=" + std::string(value)));
        return true;
    }
    std::size_t last = span.header;
    for (std::size_t i = span.header + 1; i < span.end; ++i) {
        if (lines[i].key && sameName(*lines[i].key, key)) {
            // A line that already reads so is left alone: no rewrite, no wait for the disk.
            std::string text = *lines[i].key + "=" + std::string(value);
            if (text == lines[i].text)
                return false;
            lines[i] = classify(std::move(text));
            return true;
        }
        if (!trimBlanks(lines[i].text).empty())
            last = i;
    }
    lines.insert(lines.begin() + static_cast<std::ptrdiff_t>(last + 1), classify(std::string(key) + "=" + std::string(value)));
    return true;
}

} // namespace

std::optional<std::string> IniFile::find(std::string_view section, std::string_view key) const
{
    auto lines = readLines(path_);
    Span span = findSection(lines, section);
    if (span.header == std::string::npos)
        return std::nullopt;
    for (std::size_t i = span.header + 1; i < span.end; ++i)
        if (lines[i].key && sameName(*lines[i].key, key))
            return lines[i].value;
    return std::nullopt;
}

std::string IniFile::getString(std::string_view section, std::string_view key, std::string_view fallback) const
{
    auto v = find(section, key);
    return v ? *v : std::string(fallback);
}

long long IniFile::getInt(std::string_view section, std::string_view key, long long fallback) const
{
    auto v = find(section, key);
    if (!v)
        return fallback;
    errno = 0;
    long long n = std::strtoll(v->c_str(), nullptr, 10);
    return errno == ERANGE ? 0 : n;
}

Decimal IniFile::getDecimal(std::string_view section, std::string_view key, const Decimal& fallback) const
{
    auto v = find(section, key);
    return v ? val(*v) : fallback;
}

std::vector<std::string> IniFile::sections() const
{
    std::vector<std::string> out;
    for (const Line& l : readLines(path_))
        if (l.section)
            out.push_back(*l.section);
    return out;
}

std::vector<std::pair<std::string, std::string>> IniFile::section(std::string_view section) const
{
    auto lines = readLines(path_);
    Span span = findSection(lines, section);
    std::vector<std::pair<std::string, std::string>> out;
    if (span.header != std::string::npos)
        for (std::size_t i = span.header + 1; i < span.end; ++i)
            if (lines[i].key)
                out.emplace_back(*lines[i].key, lines[i].value);
    return out;
}

std::vector<std::string> IniFile::keys(std::string_view section) const
{
    auto lines = readLines(path_);
    Span span = findSection(lines, section);
    std::vector<std::string> out;
    if (span.header != std::string::npos)
        for (std::size_t i = span.header + 1; i < span.end; ++i)
            if (lines[i].key)
                out.push_back(*lines[i].key);
    return out;
}

template <class Edit>
bool IniFile::rewrite(Edit edit)
{
    std::filesystem::path lockPath = path_.parent_path() / hiddenSibling(path_, ".lock");
    FileLock lock(lockPath);
    if (!lock.held())
        return false;
    bool crlf = false;
    auto lines = readLines(path_, &crlf);  // reread under the lock: another process may have written since
    if (!edit(lines))
        return true;
    return replaceFile(path_, lines, crlf);
}

bool IniFile::write(std::string_view section, std::string_view key, std::string_view value)
{
    if (!fitsLine(section, key, value))
        return false;
    return rewrite([&](std::vector<Line>& lines) { return setKey(lines, section, key, value); });
}

bool IniFile::writeSection(std::string_view section, const std::vector<std::pair<std::string, std::string>>& entries)
{
    for (auto& [key, value] : entries)
        if (!fitsLine(section, key, value))
            return false;
    return rewrite([&](std::vector<Line>& lines) {
        bool changed = false;
        for (auto& [key, value] : entries)
            changed = setKey(lines, section, key, value) || changed;
        return changed;
    });
}

bool IniFile::removeKey(std::string_view section, std::string_view key)
{
    return rewrite([&](std::vector<Line>& lines) {
        Span span = findSection(lines, section);
        if (span.header == std::string::npos)
            return false;
        for (std::size_t i = span.header + 1; i < span.end; ++i)
            if (lines[i].key && sameName(*lines[i].key, key)) {
                lines.erase(lines.begin() + static_cast<std::ptrdiff_t>(i));
                return true;
            }
        return false;
    });
}

bool IniFile::removeSection(std::string_view section)
{
    return rewrite([&](std::vector<Line>& lines) {
        Span span = findSection(lines, section);
        if (span.header == std::string::npos)
            return false;
        lines.erase(lines.begin() + static_cast<std::ptrdiff_t>(span.header), lines.begin() + static_cast<std::ptrdiff_t>(span.end));
        return true;
    });
}

std::optional<WindowPosition> IniManager::fetchPosition(std::string_view procedure) const
{
    if (!file_.find(procedure, "XPos"))
        return std::nullopt;
    WindowPosition p;
    p.x = static_cast<int>(file_.getInt(procedure, "XPos", 0));
    p.y = static_cast<int>(file_.getInt(procedure, "YPos", 0));
    p.width = static_cast<int>(file_.getInt(procedure, "Width", 0));
    p.height = static_cast<int>(file_.getInt(procedure, "Height", 0));
    p.maximized = file_.getInt(procedure, "Maximize", 0) != 0;
    return p;
}

bool IniManager::updatePosition(std::string_view procedure, const WindowPosition& p)
{
    return file_.write(procedure, "XPos", std::to_string(p.x)) && file_.write(procedure, "YPos", std::to_string(p.y)) &&
           file_.write(procedure, "Width", std::to_string(p.width)) &&
           file_.write(procedure, "Height", std::to_string(p.height)) &&
           file_.write(procedure, "Maximize", p.maximized ? "1" : "0");
}

} // namespace tespr
