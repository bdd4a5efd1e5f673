/*
 * Guards and labels files inside the company folder by the right a clerk needs for them. The right
 * now in force sits in the session's ClerkFileRights slot, which FileRightScope changes for a
 * while and noteClerkFile writes down as a file's origin. A later write looks that origin up
 * through rightOfFile, and replaceRefusal turns a right the clerk lacks into a message.
 * writeClerkTextFile runs the whole sequence: check, write, record.
 */
#include "platform/session/ClerkFiles.h"

#include <cerrno>
#include <optional>
#include <system_error>

#include "platform/runtime/ClerkPath.h"
#include "platform/runtime/FileOrigins.h"
#include "platform/runtime/Strings.h"
#include "platform/runtime/TextRecords.h"
#include "platform/session/Session.h"

namespace tespr {

namespace fs = std::filesystem;

namespace {

// The company folder as its canonical path, and where `path` really leads when the clerk's path call lets
// it lead there and it lies inside the company folder (a setup folder outside it holds no pay document).
std::optional<std::pair<fs::path, fs::path>> insideCompany(Session& s, const fs::path& path)
{
    const ClerkPath where = resolveClerkPath(s, path.string());
    if (!where)
        return std::nullopt;
    std::error_code ec;
    const fs::path company = fs::canonical(s.DATAPATH, ec);
    if (ec)
        return std::nullopt;
    const fs::path rel = where.path.lexically_relative(company);
    // Compared by path component, not by text: with the company in /data/acme, /data/acme2/x
    // becomes ../acme2/x and is turned away, though a plain prefix test would accept it.
    if (rel.empty() || *rel.begin() == "..")
        return std::nullopt;
    return std::pair{company, where.path};
}

} // namespace

ClerkFileRights& clerkFileRights(Session& s) { return s.slot<ClerkFileRights>(); }

// before_ takes the old right before the body overwrites it, so nested scopes unwind to the right
// value as long as they end in reverse order.
FileRightScope::FileRightScope(Session& s, std::string_view right) : s_(s), before_(clerkFileRights(s).right)
{
    clerkFileRights(s).right = std::string(right);
}

FileRightScope::~FileRightScope() { clerkFileRights(s_).right = before_; }

std::string rightOfFile(Session& s, const fs::path& path)
{
    const auto where = insideCompany(s, path);
    // On failure file_size gives the largest uintmax_t, not zero, so the last test of ec is what
    // catches a file that vanished after is_regular_file saw it.
    std::error_code ec;
    // An empty file holds nothing to lose: a writer's own reserved name among them.
    if (!where || !fs::is_regular_file(where->second, ec) || fs::file_size(where->second, ec) == 0 || ec)
        return {};
    return fileOrigin(where->first, where->second).value_or(std::string(payRight));
}

std::string replaceRefusal(Session& s, const fs::path& path)
{
    const std::string right = rightOfFile(s, path);
    const auto& holds = clerkFileRights(s).holds;
    // The test for an installed holds comes before the call, since calling an empty std::function
    // throws.
    if (right.empty() || !holds || holds(s, right))
        return {};
    const auto where = insideCompany(s, path);
    const std::string shown = where ? where->second.lexically_relative(where->first).generic_string()
                                    : path.filename().string();
    return "You have no right to the file " + shown + "; it was not replaced.";
}

void noteClerkFile(Session& s, const fs::path& path)
{
    if (const auto where = insideCompany(s, path))
        recordFileOrigin(where->first, where->second, clerkFileRights(s).right);
}

KeptPath keptPath(Session& s, std::string_view typed, std::size_t width, std::string_view field)
{
    return keptPath(fs::path(s.DATAPATH), s.currentFolder, typed, width, field);
}

fs::path storedPath(Session& s, std::string_view stored)
{
    return storedPath(s.DATAPATH.empty() ? s.currentFolder : fs::path(s.DATAPATH), stored);
}

ClerkPath resolveStoredPath(Session& s, std::string_view stored)
{
    return resolveClerkPath(s, storedPath(s, stored).string());
}

std::string storedPathShown(Session& s, std::string_view stored)
{
    return keptFolderShown(s.DATAPATH.empty() ? s.currentFolder : fs::path(s.DATAPATH), clip(stored));
}

int writeClerkTextFile(Session& s, const fs::path& path, const std::vector<std::string>& lines)
{
    if (!replaceRefusal(s, path).empty())
        return EACCES;
    // A failed write returns before anything is recorded, so the origin noted earlier stays.
    const int failed = writeTextFile(path, lines);
    if (failed)
        return failed;
    const ClerkFileRights& rights = clerkFileRights(s);
    // The argument is worked out from the declared right before the scope changes the slot;
    // noteClerkFile then reads the changed right, and the declared one returns when the scope
    // ends.
    FileRightScope recorded(s, rights.exported ? rights.exported(s, rights.right) : rights.right);
    noteClerkFile(s, path);
    return 0;
}

} // namespace tespr
