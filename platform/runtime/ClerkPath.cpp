// Confining the paths clerks type: one check for every window, so no window can forget one of its parts.
#include "platform/runtime/ClerkPath.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cstdlib>
#include <memory>

#include "platform/runtime/Paths.h"
#include "platform/runtime/Str.h"
#include "platform/runtime/Strings.h"

namespace tespr {

namespace fs = std::filesystem;

namespace {

// The store's own files at the top of the company folder.
constexpr std::array<std::string_view, 12> kStoreNames = {
    "keys",          "secrets.db",        "secrets.db-wal",    "secrets.db-shm",     "secrets.db-journal",
    "company.db",    "company.db-wal",    "company.db-shm",    "company.db-journal", "company.db.sessions",
    "autoentry.txt", "autoentry.txt.lock"};

bool inside(const fs::path& root, const fs::path& real)
{
    auto [r, c] = std::mismatch(root.begin(), root.end(), real.begin(), real.end());
    return r == root.end();
}

// An existing path with every link followed, as the C library resolves it (the same answer as
// fs::canonical, without building a path object a part); empty when it is not there.
fs::path existingRealPath(const fs::path& p)
{
    std::unique_ptr<char, decltype(&std::free)> real(::realpath(p.c_str(), nullptr), &std::free);
    return real ? fs::path(real.get()) : fs::path();
}

fs::path canonicalFolder(const fs::path& folder)
{
    if (fs::path real = existingRealPath(folder); !real.empty())
        return real;
    std::error_code ec;
    fs::path out = fs::weakly_canonical(fs::absolute(folder, ec), ec);
    return ec ? fs::path() : out.lexically_normal();
}

// Where `p` really leads: every existing part resolved, and a last part that is a symlink to nowhere (which a
// write would follow) resolved too. Empty when the links go round.
fs::path realPath(fs::path p)
{
    if (fs::path real = existingRealPath(p); !real.empty())
        return real;
    std::error_code ec;
    for (int hops = 0; hops < 40; ++hops) {
        p = fs::weakly_canonical(p, ec);
        if (ec)
            return {};
        if (!fs::is_symlink(fs::symlink_status(p, ec)))
            return p.lexically_normal();
        const fs::path target = fs::read_symlink(p, ec);
        if (ec)
            return {};
        p = target.is_absolute() ? target : p.parent_path() / target;
    }
    return {};
}

// A file as a refusal names it: where the typed path leads (links not followed) relative to the company
// folder, as a clerk would type it there, never by the server's absolute path.
std::string shownName(const fs::path& company, const fs::path& base, std::string_view typed)
{
    std::error_code ec;
    fs::path real = existingRealPath(base);
    if (real.empty())
        real = fs::weakly_canonical(base, ec);
    const fs::path lexical = toLocalPath(typed, ec ? company : real).lexically_normal();
    fs::path shown = lexical.lexically_relative(company);
    if (shown.empty())
        shown = lexical.filename();
    return shown.empty() || shown == "." ? std::string(".") : shown.generic_string();
}

} // namespace

std::string clerkShownName(const fs::path& companyFolder, const fs::path& file)
{
    const fs::path root = companyFolder.empty() ? fs::path() : canonicalFolder(companyFolder);
    const fs::path real = canonicalFolder(file);
    if (!root.empty() && !real.empty() && real != root && inside(root, real))
        return real.lexically_relative(root).generic_string();
    return file.filename().string();
}

namespace {

bool relativeTyping(std::string_view p)
{
    const bool drive = p.size() >= 2 && p[1] == ':' && std::isalpha(static_cast<unsigned char>(p[0]));
    return !p.empty() && !drive && p[0] != '/' && p[0] != '\\';
}

} // namespace

std::string keptFolder(const fs::path& companyFolder, const fs::path& currentFolder, std::string_view typed)
{
    // Only a folder the company's own rules let the clerk use is kept relative: the setup's folders lie
    // elsewhere, and a refused one stays as typed for the run to refuse.
    const ClerkPath where = resolveClerkPath(companyFolder, typed, currentFolder);
    if (!where)
        return std::string(typed);
    const std::string rel = where.path.lexically_relative(canonicalFolder(companyFolder)).generic_string();
    return rel.empty() ? std::string(".") : rel;
}

std::string keptFolderShown(const fs::path& companyFolder, std::string_view kept)
{
    if (!relativeTyping(kept))
        return std::string(kept);
    const ClerkPath where = resolveClerkPath(companyFolder, kept, companyFolder);
    return where ? where.path.string() : std::string(kept);
}

KeptPath keptPath(const fs::path& companyFolder, const fs::path& currentFolder, std::string_view typed,
                  std::size_t width, std::string_view field)
{
    const std::string given = clip(typed);
    if (given.empty())
        return {};
    KeptPath out{.kept = keptFolder(companyFolder, currentFolder, given)};
    if (const std::size_t length = utf8Length(out.kept); length > width)
        out.refusal = "The file name given for " + std::string(field) + " is " + std::to_string(length) +
                      " characters long, and " + std::string(field) + " keeps " + std::to_string(width) +
                      " at most: cut short it would name another file, so it was not kept.";
    return out;
}

fs::path storedPath(const fs::path& companyFolder, std::string_view stored)
{
    const std::string kept = clip(stored);
    if (kept.empty())
        return {};
    // A stored name reaches what a typed one may: through the clerk's path call, against the company folder.
    // A name it refuses is handed on as stored, so that its reader's own confined open names the refusal.
    if (const ClerkPath where = resolveClerkPath(companyFolder, kept, companyFolder))
        return where.path;
    return toLocalPath(kept, relativeTyping(kept) ? companyFolder : fs::path("/"));
}

std::string pathFrom(const fs::path& companyFolder, const fs::path& currentFolder, const fs::path& file)
{
    const fs::path& folder = currentFolder.empty() ? companyFolder : currentFolder;
    const fs::path base = folder.empty() ? fs::path() : canonicalFolder(folder);
    const std::string whole = file.string();
    if (base.empty() || !file.is_absolute())
        return whole;
    const std::string rel = file.lexically_relative(base).string();
    return rel.empty() || rel.size() >= whole.size() ? whole : rel;
}

bool companyPrivatePart(std::string_view part, bool top)
{
    const std::string l = lower(part);
    if (part.starts_with('.') || l.ends_with(".lock") || l.ends_with(".ini"))
        return true;
    return top && std::find(kStoreNames.begin(), kStoreNames.end(), l) != kStoreNames.end();
}

ClerkPath resolveClerkPath(const fs::path& companyFolder, std::string_view typed, const fs::path& currentFolder,
                           const std::vector<fs::path>& setupFolders)
{
    if (typed.find_first_not_of(' ') == std::string_view::npos)
        return {.refusal = "No file name was given."};
    if (typed.find('\0') != std::string_view::npos)
        return {.refusal = "The file name given is not a name of a file."};
    const fs::path company = canonicalFolder(companyFolder);
    if (company.empty())
        return {.refusal = "The company folder cannot be found."};
    std::error_code ec;
    const fs::path base = fs::absolute(currentFolder.empty() ? company : currentFolder, ec);
    const std::string shown = shownName(company, ec ? company : base, typed);
    const fs::path real = realPath(toLocalPath(typed, ec ? company : base));
    if (real.empty())
        return {.refusal = "The file " + shown + " cannot be reached: its links go round."};
    if (inside(company, real)) {
        bool top = true;
        for (const auto& part : real.lexically_relative(company)) {
            if (part != "." && !part.empty() && companyPrivatePart(part.string(), top))
                return {.refusal = "The file " + shown + " is one of the company's private files; no window "
                                   "reads or writes it."};
            top = false;
        }
        return {.path = real};
    }
    for (const fs::path& folder : setupFolders) {
        const fs::path root = canonicalFolder(folder);
        if (!root.empty() && !folder.empty() && inside(root, real))
            return {.path = real};
    }
    return {.refusal = "The file " + shown + " is outside the company folder and the folders its setup names."};
}

} // namespace tespr
