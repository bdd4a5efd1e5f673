// Auto-entry: values typed per form and field, kept in a small text file in the company's folder so that
// every user of the company is offered them. Several processes write the file: each change rereads it,
// edits, and replaces it whole, under a lock on a file beside it, so no user's entries are lost.
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <fstream>
#include <mutex>

#include "platform/runtime/FileLock.h"
#include "platform/session/Session.h"
#include "platform/window/Kits.h"
#include "platform/window/Window.h"

namespace tespr {
namespace {

// Tabs and line breaks inside values would break the one-line-per-value layout.
std::string escape(const std::string& v)
{
    std::string out;
    for (char c : v) {
        if (c == '\\') out += "\\\\";
        else if (c == '\t') out += "\\t";
        else if (c == '\n') out += "\\n";
        else if (c == '\r') out += "\\r";
        else out += c;
    }
    return out;
}

std::string unescape(std::string_view v)
{
    std::string out;
    for (std::size_t i = 0; i < v.size(); ++i) {
        if (v[i] == '\\' && i + 1 < v.size()) {
            char n = v[++i];
            out += n == 't' ? '\t' : n == 'n' ? '\n' : n == 'r' ? '\r' : n;
        } else {
            out += v[i];
        }
    }
    return out;
}

std::mutex& fileMutex()
{
    static std::mutex m;
    return m;
}

} // namespace

FileAutoEntryStore::FileAutoEntryStore(std::filesystem::path folder) : file_(std::move(folder) / "AutoEntry.txt") {}

void FileAutoEntryStore::load()
{
    values_.clear();
    std::ifstream in(file_);
    std::string line;
    while (std::getline(in, line)) {
        auto a = line.find('\t');
        auto b = a == std::string::npos ? a : line.find('\t', a + 1);
        if (b == std::string::npos)
            continue;
        values_[line.substr(0, b)].push_back(unescape(std::string_view(line).substr(b + 1)));
    }
}

void FileAutoEntryStore::store() const
{
    std::string text;
    for (auto& [key, list] : values_)
        for (auto& v : list)
            text.append(key).append(1, '\t').append(escape(v)).append(1, '\n');
    // A name of its own per writer, made exclusively, so that no other writer can be writing the same file.
    std::string tmp = file_.string() + ".XXXXXX";
    int fd = ::mkstemp(tmp.data());
    if (fd < 0)
        return;                     // the history is a convenience; a full disk must not stop the form
    ::fchmod(fd, 0600);
    bool ok = writeAll(fd, text.data(), text.size());
    ok = ::close(fd) == 0 && ok;
    std::error_code ec;
    if (ok)
        std::filesystem::rename(tmp, file_, ec);
    if (!ok || ec)
        ::unlink(tmp.c_str());
}

std::vector<std::string> FileAutoEntryStore::values(const std::string& section, const std::string& field)
{
    std::lock_guard lock(fileMutex());
    load();
    auto it = values_.find(escape(section) + '\t' + escape(field));
    return it == values_.end() ? std::vector<std::string>{} : it->second;
}

void FileAutoEntryStore::remember(const std::string& section, const std::string& field, const std::string& value)
{
    if (value.find_first_not_of(' ') == std::string::npos)
        return;
    std::lock_guard lock(fileMutex());
    // Held for one read-edit-replace; without the lock file (a read-only folder) the edit goes ahead
    // unlocked: the history is a convenience.
    FileLock across(file_.string() + ".lock", 0600);
    load();
    auto& list = values_[escape(section) + '\t' + escape(field)];
    if (!list.empty() && list.front() == value)
        return;   // offered first already: the file stays as it is
    std::erase(list, value);
    list.insert(list.begin(), value);
    if (list.size() > keep)
        list.resize(keep);
    store();
}

AutoEntryStore& autoEntry(Session& s)
{
    auto& settings = windowSettings(s);
    if (!settings.autoEntry)
        settings.autoEntry = std::make_shared<FileAutoEntryStore>(
            s.DATAPATH.empty() ? s.currentFolder : std::filesystem::path(s.DATAPATH));
    return *settings.autoEntry;
}

void offerRemembered(Session& s, Window& w, const std::vector<std::string>& fields)
{
    for (const auto& f : fields)
        if (auto* c = w.find(f); c && c->value && !c->masked && c->type != ControlType::DropList)
            c->choices = autoEntry(s).values(w.procedure(), f);
}

void rememberEntries(Session& s, Window& w, const std::vector<std::string>& fields)
{
    for (const auto& f : fields)
        if (auto* c = w.find(f); c && c->value && !c->masked)
            autoEntry(s).remember(w.procedure(), f, std::string(clipView(c->value.get())));
}

} // namespace tespr
