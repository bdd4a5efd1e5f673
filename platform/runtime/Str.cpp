// UTF-8 helpers for fixed-size fields: lengths and cuts count characters, never split one.
#include "platform/runtime/Str.h"

namespace tespr {

namespace {
bool isContinuation(unsigned char c) { return (c & 0xC0) == 0x80; }
}

std::size_t utf8Length(std::string_view text)
{
    std::size_t n = 0;
    for (unsigned char c : text)
        if (!isContinuation(c))
            ++n;
    return n;
}

std::string_view utf8Left(std::string_view text, std::size_t n)
{
    // No text has more characters than bytes.
    if (n >= text.size())
        return text;
    std::size_t chars = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (isContinuation(static_cast<unsigned char>(text[i])))
            continue;
        if (chars == n)
            return text.substr(0, i);
        ++chars;
    }
    return text;
}

std::string_view clipView(std::string_view text)
{
    std::size_t end = text.size();
    while (end > 0 && (text[end - 1] == ' ' || text[end - 1] == '\0'))
        --end;
    return text.substr(0, end);
}

} // namespace tespr
