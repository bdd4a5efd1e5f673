// Argument codes after "@F": "Uc" BYTE, "s" SHORT, "Us" USHORT, "l" LONG, "Ul" ULONG, "bd" DATE (a day
// number), "*c"/"c" text, and a digit run followed by a class name for an object reference
// ("10ERRORCLASS", passed as a handle the host owns).
#include "core/library/Library.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <stdexcept>

namespace tespr {

std::optional<std::vector<ArgCode>> argumentCodes(std::string_view name)
{
    std::size_t at = name.find("@F");
    if (at == std::string_view::npos)
        return std::nullopt;
    std::string_view codes = name.substr(at + 2);
    std::vector<ArgCode> out;
    while (!codes.empty()) {
        auto take = [&](std::string_view code, ArgCode c) {
            if (codes.substr(0, code.size()) != code)
                return false;
            codes.remove_prefix(code.size());
            out.push_back(c);
            return true;
        };
        if (std::isdigit(static_cast<unsigned char>(codes.front()))) {
            std::size_t n = 0, i = 0;
            while (i < codes.size() && std::isdigit(static_cast<unsigned char>(codes[i])))
                n = n * 10 + std::size_t(codes[i++] - '0');
            if (n == 0 || i + n > codes.size())
                return std::nullopt;
            codes.remove_prefix(i + n);
            out.push_back(ArgCode::Reference);
            continue;
        }
        if (take("Uc", ArgCode::Byte) || take("Us", ArgCode::UShort) || take("Ul", ArgCode::ULong) ||
            take("bd", ArgCode::Date) || take("*c", ArgCode::Text) || take("s", ArgCode::Short) ||
            take("l", ArgCode::Long) || take("c", ArgCode::Text))
            continue;
        return std::nullopt;
    }
    return out;
}

ExportTable& ExportTable::instance()
{
    static ExportTable table;
    return table;
}

void ExportTable::add(std::string exportName, ExportProc proc)
{
    enter(std::move(exportName), std::move(proc), true);
}

void ExportTable::addInternal(std::string name, ExportProc proc)
{
    enter(std::move(name), std::move(proc), false);
}

const ExportTable::Entry* ExportTable::entry(std::string_view name) const
{
    auto it = std::find_if(entries_.begin(), entries_.end(), [&](auto& e) { return e.name == name; });
    return it == entries_.end() ? nullptr : &*it;
}

void ExportTable::enter(std::string name, ExportProc proc, bool exported)
{
    const auto at = entry(name);
    if (at)
        entries_[std::size_t(at - entries_.data())] = {std::move(name), std::move(proc), exported};
    else
        entries_.push_back({std::move(name), std::move(proc), exported});
}

const ExportProc* ExportTable::find(std::string_view exportName) const
{
    const Entry* e = entry(exportName);
    return e && e->exported ? &e->proc : nullptr;
}

std::string ExportTable::exportFor(std::string_view name) const
{
    if (find(name))
        return std::string(name);
    if (name.find('@') == std::string_view::npos) {
        std::string decorated = std::string(name) + "@F";
        if (find(decorated))
            return decorated;
    }
    return {};
}
const ExportProc* ExportTable::findProcedure(std::string_view name) const
{
    const Entry* e = entry(name);
    return e ? &e->proc : nullptr;
}

std::vector<std::string> ExportTable::names() const
{
    std::vector<std::string> out;
    for (auto& e : entries_)
        if (e.exported)
            out.push_back(e.name);
    return out;
}

std::optional<std::vector<ExportValue>> decodeArguments(std::string_view exportName,
                                                        const std::vector<std::string>& args, std::string& why)
{
    auto codes = argumentCodes(exportName);
    if (!codes) {
        why = "unknown argument codes in " + std::string(exportName);
        return std::nullopt;
    }
    if (args.size() != codes->size()) {
        why = std::string(exportName) + " takes " + std::to_string(codes->size()) + " arguments, not " +
              std::to_string(args.size());
        return std::nullopt;
    }
    std::vector<ExportValue> out;
    for (std::size_t i = 0; i < args.size(); ++i) {
        ArgCode c = (*codes)[i];
        if (c == ArgCode::Text) {
            out.emplace_back(args[i]);
            continue;
        }
        if (c == ArgCode::Reference) {
            // The host's objects do not cross this boundary; an empty or "0" handle is a null reference.
            out.emplace_back(args[i].empty() ? std::string("0") : args[i]);
            continue;
        }
        long long v = 0;
        auto [end, ec] = std::from_chars(args[i].data(), args[i].data() + args[i].size(), v);
        long long lo = 0, hi = 0;
        switch (c) {
        case ArgCode::Byte: lo = 0; hi = 255; break;
        case ArgCode::Short: lo = -32768; hi = 32767; break;
        case ArgCode::UShort: lo = 0; hi = 65535; break;
        case ArgCode::Long: lo = INT32_MIN; hi = INT32_MAX; break;
        case ArgCode::ULong: lo = 0; hi = UINT32_MAX; break;
        case ArgCode::Date: lo = 0; hi = INT32_MAX; break;
        default: break;
        }
        if (ec != std::errc() || end != args[i].data() + args[i].size() || v < lo || v > hi) {
            why = "argument " + std::to_string(i + 1) + " of " + std::string(exportName) + " is not a number from " +
                  std::to_string(lo) + " to " + std::to_string(hi) + ": " + args[i];
            return std::nullopt;
        }
        out.emplace_back(v);
    }
    return out;
}

} // namespace tespr

namespace tespr {

namespace {
// The host's own objects cannot cross the C boundary; only a null reference can.
void requireNull(const ExportValue& v, const char* what)
{
    auto* t = std::get_if<std::string>(&v);
    if (t && *t != "0")
        throw std::invalid_argument(std::string("a host ") + what + " cannot be passed through this boundary; pass 0");
}
} // namespace

ExportProc noArguments(std::function<void(Session&)> procedure)
{
    return [procedure = std::move(procedure)](Session& s, const std::vector<ExportValue>&) -> ExportValue {
        procedure(s);
        return {};
    };
}

void registerCoreExports(ExportTable& t)
{
        t.add("TESPR:INIT@F10ERRORCLASS8INICLASS", [](Session&, const std::vector<ExportValue>& a) {
            requireNull(a.at(0), "error manager");
            requireNull(a.at(1), "INI manager");
            TESPR_INIT(nullptr, nullptr);
            return ExportValue{};
        });
        t.add("TESPR:KILL@F", [](Session&, const std::vector<ExportValue>&) {
            TESPR_KILL();
            return ExportValue{};
        });
}

} // namespace tespr
