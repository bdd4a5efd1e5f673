// A text as an SQL string literal for the tests' own queries: a name such as "O'Brien" stays one literal.
#pragma once

#include <string>
#include <string_view>

namespace tespr {

inline std::string sqlText(std::string_view text)
{
    std::string out = "'";
    for (char c : text) {
        out += c;
        if (c == '\'')
            out += '\'';
    }
    return out + "'";
}

} // namespace tespr
