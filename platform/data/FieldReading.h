// A dictionary field of a session's live buffer read as plain text or a number, for code that must not
// see the data layer's own value type (the expression language has its own).
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "platform/runtime/Decimal.h"

namespace tespr {

class DataSession;

struct FieldReading {
    std::string text;                  // text fields: padded to the field's size as the buffer holds it
    std::optional<Decimal> number;     // numbers, dates (day numbers) and times
};
// "PRS:StateID", "PRTD:Hours[3]", any case; nullopt when no such field.
std::optional<FieldReading> readField(DataSession& s, std::string_view name);

} // namespace tespr
