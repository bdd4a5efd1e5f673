// The stored-filter evaluator: any text either parses or is refused with a position, and a parsed
// expression evaluates to a value or an error, over a few names of each kind.
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/data/Expression.h"
#include "platform/runtime/Clock.h"

using namespace tespr;

namespace {

struct FuzzBindings : Bindings {
    std::optional<ExprValue> lookup(std::string_view name) const override
    {
        if (name == "PRE:EMPLOYEEID")
            return ExprValue(Decimal(1042));
        if (name == "PRE:LASTNAME")
            return ExprValue(std::string("Smith               "));
        if (name == "PRE:RATE")
            return ExprValue(Decimal("23.175"));
        if (name == "PRE:HIRED")
            return ExprValue(Decimal(Date::fromYmd(2021, 1, 5).dayNumber()));
        if (name == "REPORTFILTER")
            return ExprValue(std::string());
        return std::nullopt;
    }
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    std::string_view text(reinterpret_cast<const char*>(data), size);
    static const FixedClock clock(Date::fromYmd(2026, 12, 16));
    static const FuzzBindings names;
    auto parsed = Expression::parse(text);
    if (parsed) {
        (void)parsed->names();
        (void)parsed->evaluate(names, &clock);
        (void)parsed->test(names, &clock);
    } else if (parsed.error().message.empty()) {
        __builtin_trap();
    }
    (void)parseOrder(text);
    return 0;
}
