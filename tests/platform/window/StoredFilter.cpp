/*
 * Parses filter text once into a test that looks names up through the session's bindings on every
 * call, and reads a single name as text, empty when not found.
 */
#include "tests/platform/window/StoredFilter.h"

#include <memory>
#include <stdexcept>

#include "platform/data/FieldBindings.h"
#include "platform/session/Session.h"

namespace tespr {

std::function<bool()> storedFilter(Session& s, const std::string& text, const int& limit)
{
    auto parsed = Expression::parse(text);
    if (!parsed)
        throw std::invalid_argument(parsed.error().describe());
    auto names = std::make_shared<FieldBindings>(s);
    // Captured by reference: each call sees the limit's current value, so the caller's int must
    // outlive the returned filter.
    names->variable("Limit", [&limit] { return ExprValue(limit); });
    return [names, e = *parsed] {
        auto r = e.test(*names);
        if (!r)
            throw std::runtime_error(r.error().describe());
        return *r;
    };
}

std::optional<std::string> lookupText(Session& s, const std::string& name)
{
    if (auto v = FieldBindings(s).lookup(name))
        return v->asText();
    return std::nullopt;
}

} // namespace tespr
