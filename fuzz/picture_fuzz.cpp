// Pictures: the first line is the picture, the rest the value as text. Every formatting and reading back
// either works or refuses the picture with PictureError; nothing else may escape.
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

#include "platform/runtime/Picture.h"

using namespace tespr;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    std::string_view in(reinterpret_cast<const char*>(data), size);
    std::size_t cut = in.find('\n');
    if (cut == std::string_view::npos || cut > 64)
        return 0;
    std::string_view picture = in.substr(0, cut), text = in.substr(cut + 1);
    std::int64_t n = 0;
    std::memcpy(&n, text.data(), std::min(text.size(), sizeof n));
    try {
        (void)format(text, picture);
        (void)format(static_cast<long long>(n), picture);
        (void)format(Date(static_cast<std::int32_t>(n)), picture);
        (void)format(Time(static_cast<std::int32_t>(n >> 32)), picture);
        double real = 0;
        std::memcpy(&real, &n, sizeof real);
        (void)format(real, picture);
        if (auto d = Decimal::parse(text))
            (void)format(*d, picture);
        (void)pictureWidth(picture);
    } catch (const PictureError&) {
        return 0;
    }
    // The picture parsed: reading back refuses only a picture of another kind.
    for (auto read : {+[](std::string_view t, std::string_view p) { (void)deformatNumber(t, p); },
                      +[](std::string_view t, std::string_view p) { (void)deformatDate(t, p); },
                      +[](std::string_view t, std::string_view p) { (void)deformatTime(t, p); },
                      +[](std::string_view t, std::string_view p) { (void)deformatPattern(t, p); }}) {
        try {
            read(text, picture);
        } catch (const PictureError&) {
        }
    }
    // A number typed and taken shows again in the picture without overflowing it.
    try {
        auto v = deformatNumber(text, picture);
        if (v && text.find_first_not_of(' ') != std::string_view::npos) {
            std::string shown = format(*v, picture);
            if (shown.find_first_not_of('#') == std::string::npos)
                __builtin_trap();
        }
    } catch (const PictureError&) {
    }
    return 0;
}
