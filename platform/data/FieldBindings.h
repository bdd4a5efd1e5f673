// Names a stored filter or order may read: the dictionary's fields of the session's live buffers
// ("PRS:STATEID") and the variables a procedure hands over by name.
#pragma once

#include <functional>
#include <map>

#include "platform/data/Expression.h"

namespace tespr {

class DataSession;

class FieldBindings : public Bindings {
public:
    explicit FieldBindings(DataSession& s) : s_(&s) {}
    // A variable read at each evaluation; names compare without case and come before fields.
    FieldBindings& variable(std::string name, std::function<ExprValue()> get);
    std::optional<ExprValue> lookup(std::string_view name) const override;

private:
    DataSession* s_;
    std::map<std::string, std::function<ExprValue()>> variables_;
};

} // namespace tespr
