#include "app/serve/CompanyFiles.h"

#include <algorithm>

#include "platform/runtime/ClerkPath.h"

namespace tespr::serve {
namespace {

namespace fs = std::filesystem;

// The store's own files, hidden, lock and settings files: the one rule every clerk's path keeps.
bool privatePart(std::string_view part, bool top) { return companyPrivatePart(part, top); }

// The parts of a relative path; none when one of them climbs out or the text is no relative path.
std::optional<std::vector<std::string>> parts(std::string_view relative)
{
    if (relative.find('\0') != std::string_view::npos || relative.find('\\') != std::string_view::npos ||
        relative.starts_with('/'))
        return std::nullopt;
    std::vector<std::string> out;
    std::size_t at = 0;
    while (at <= relative.size()) {
        std::size_t end = std::min(relative.find('/', at), relative.size());
        std::string_view part = relative.substr(at, end - at);
        at = end + 1;
        if (part.empty() || part == ".")
            continue;
        if (part == "..")
            return std::nullopt;
        out.emplace_back(part);
    }
    return out;
}

} // namespace

CompanyFiles::CompanyFiles(const fs::path& folder) : root_(fs::weakly_canonical(fs::absolute(folder))) {}

bool CompanyFiles::inside(const fs::path& canonical) const
{
    auto [r, c] = std::mismatch(root_.begin(), root_.end(), canonical.begin(), canonical.end());
    return r == root_.end();
}

std::optional<fs::path> CompanyFiles::resolve(std::string_view relative) const
{
    auto list = parts(relative);
    if (!list)
        return std::nullopt;
    fs::path path = root_;
    for (std::size_t i = 0; i < list->size(); ++i) {
        if (privatePart((*list)[i], i == 0))
            return std::nullopt;
        path /= (*list)[i];
    }
    // Where it really leads must be inside too, and no private part by another name.
    std::error_code ec;
    const fs::path real = fs::weakly_canonical(path, ec);
    if (ec || !inside(real))
        return std::nullopt;
    bool top = true;
    for (const auto& part : real.lexically_relative(root_)) {
        if (part != "." && privatePart(part.string(), top))
            return std::nullopt;
        top = false;
    }
    return path;
}

std::optional<std::string> CompanyFiles::relative(const fs::path& path) const
{
    std::error_code ec;
    fs::path real = fs::weakly_canonical(fs::absolute(path, ec), ec);
    if (ec || !inside(real))
        return std::nullopt;
    auto rel = real.lexically_relative(root_);
    return rel == "." ? std::string() : rel.generic_string();
}

std::optional<std::vector<CompanyFiles::Entry>> CompanyFiles::list(std::string_view relative) const
{
    auto folder = resolve(relative);
    std::error_code ec;
    if (!folder || !fs::is_directory(*folder, ec))
        return std::nullopt;
    std::vector<Entry> out;
    std::string base(relative);
    if (!base.empty() && !base.ends_with('/'))
        base += '/';
    for (auto it = fs::directory_iterator(*folder, ec); !ec && it != fs::directory_iterator(); it.increment(ec)) {
        const std::string name = it->path().filename().string();
        auto child = resolve(base + name);
        if (!child)
            continue;
        auto st = fs::status(*child, ec);
        if (ec) {
            ec.clear();
            continue;
        }
        if (fs::is_directory(st))
            out.push_back({name, true, 0});
        else if (fs::is_regular_file(st)) {
            auto size = fs::file_size(*child, ec);
            out.push_back({name, false, ec ? 0 : size});
        }
        ec.clear();
    }
    std::sort(out.begin(), out.end(), [](const Entry& a, const Entry& b) {
        return a.dir != b.dir ? a.dir : a.name < b.name;
    });
    return out;
}

bool CompanyFiles::allowedName(std::string_view name)
{
    return !name.empty() && name.size() <= 255 && name != "." && name != ".." &&
           name.find_first_of(std::string_view("/\\\0", 3)) == std::string_view::npos && !privatePart(name, true);
}

} // namespace tespr::serve
