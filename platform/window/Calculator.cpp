// The calculator's arithmetic: a small recursive-descent reader over exact decimals.
#include <cctype>

#include "platform/runtime/Decimal.h"
#include "platform/window/Kits.h"

namespace tespr {
namespace {

// Evaluates typed arithmetic in a single pass: sum() calls product(), which calls number(), which
// calls sum() again for a bracket, so 2+3*4 gives 14. They all advance the shared position i. An
// error only sets failed and reading may carry on, so the value counts only once the caller has
// checked failed and that i reached the end.
struct Reader {
    std::string_view t;
    std::size_t i = 0;
    bool failed = false;

    void blanks()
    {
        while (i < t.size() && t[i] == ' ')
            ++i;
    }
    bool eat(char c)
    {
        blanks();
        if (i < t.size() && t[i] == c) {
            ++i;
            return true;
        }
        return false;
    }
    Decimal number()
    {
        blanks();
        if (eat('(')) {
            Decimal v = sum();
            if (!eat(')'))
                failed = true;
            return v;
        }
        if (eat('-'))
            return -number();
        if (eat('+'))
            return number();
        // Commas and dollar signs are passed over wherever they stand among the digits, so
        // $1,250.50 is parsed as 1250.50.
        std::string digits;
        while (i < t.size() && (std::isdigit(static_cast<unsigned char>(t[i])) || t[i] == '.' || t[i] == ','
                                || t[i] == '$')) {
            if (t[i] != ',' && t[i] != '$')
                digits += t[i];
            ++i;
        }
        auto v = Decimal::parse(digits);
        if (!v) {
            failed = true;
            return {};
        }
        return *v;
    }
    Decimal product()
    {
        Decimal v = number();
        for (;;) {
            if (eat('*')) {
                v = v * number();
            } else if (eat('/')) {
                Decimal d = number();
                // Tested before dividing; the zero returned here is void because failed stays set.
                if (d == Decimal()) {
                    failed = true;
                    return {};
                }
                v = v / d;
            } else {
                return v;
            }
        }
    }
    Decimal sum()
    {
        Decimal v = product();
        // Folding into v groups from the left: 10-4-3 becomes 6-3, giving 3.
        for (;;) {
            if (eat('+'))
                v = v + product();
            else if (eat('-'))
                v = v - product();
            else
                return v;
        }
    }
};

} // namespace

std::optional<std::string> calculatorResult(std::string_view expression)
{
    Reader r{expression};
    Decimal v;
    try {
        v = r.sum();
    } catch (const std::exception&) {     // overflow beyond 31 digits
        return std::nullopt;
    }
    // Blanks at the end are allowed, but other leftovers refuse the whole text: 2 3 stops at the
    // 3.
    r.blanks();
    if (r.failed || r.i != expression.size())
        return std::nullopt;
    return v.toString();
}

} // namespace tespr
