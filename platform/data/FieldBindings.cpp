/*
 * Answers an expression's names by calling a variable's getter or else reading the session's field
 * at that moment.
 */
#include "platform/data/FieldBindings.h"

#include <cctype>

#include "platform/data/FieldReading.h"
#include "platform/runtime/Strings.h"

namespace tespr {

FieldBindings& FieldBindings::variable(std::string name, std::function<ExprValue()> get)
{
    // Registering a name again replaces its getter.
    variables_[upper(name)] = std::move(get);
    return *this;
}

std::optional<ExprValue> FieldBindings::lookup(std::string_view name) const
{
    if (auto it = variables_.find(upper(name)); it != variables_.end())
        return it->second();
    auto f = readField(*s_, name);
    if (!f)
        return std::nullopt;
    // Zero still counts: this tests presence, not value.
    if (f->number)
        return ExprValue(*f->number);
    return ExprValue(std::move(f->text));
}

} // namespace tespr
