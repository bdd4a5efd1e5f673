// Reading before-images back: every length and count is checked against what is left of the image.
#include "platform/data/SqliteImage.h"

namespace tespr::sqlitedb {

namespace {

// Decodes journal images and stored layouts by moving one offset, `at`, through the bytes. getU32
// and getBytes check what is left before they advance it, and throw DamagedImage when it is too
// little. A caller takes the id from layoutOf, gets that layout's names through readLayout, and
// passes them to readImage.
std::uint32_t getU32(std::string_view in, std::size_t& at)
{
    std::uint32_t v = 0;
    if (in.size() < 4 || at > in.size() - 4)
        throw DamagedImage();
    std::memcpy(&v, in.data() + at, 4);
    at += 4;
    return v;
}

std::string_view getBytes(std::string_view in, std::size_t& at, std::size_t n)
{
    // Compared by subtraction, since at + n could wrap and pass.
    if (at > in.size() || n > in.size() - at)
        throw DamagedImage();
    const std::string_view out = in.substr(at, n);
    at += n;
    return out;
}

} // namespace

bool isPartialImage(std::string_view image)
{
    std::size_t at = 0;
    return image.size() >= 4 && (getU32(image, at) & someColumns) != 0;
}

std::int64_t layoutOf(std::string_view image)
{
    std::size_t at = 0;
    // Twelve bytes are the count and the id. A shorter image gives 0, so readImage then gets no
    // layout and throws if the flag is set.
    if (image.size() < 12 || (getU32(image, at) & namesInLayout) == 0)
        return 0;
    std::int64_t id = 0;
    std::memcpy(&id, image.data() + at, 8);
    return id;
}

std::vector<std::string> readLayout(std::string_view names)
{
    std::size_t at = 0;
    const std::uint32_t n = getU32(names, at);
    // Each name takes at least its four length bytes, so a larger count is damage, caught before
    // reserve allocates for it.
    if (n > names.size())
        throw DamagedImage();
    std::vector<std::string> out;
    out.reserve(n);
    for (std::uint32_t c = 0; c < n; ++c) {
        const std::uint32_t length = getU32(names, at);
        out.emplace_back(getBytes(names, at, length));
    }
    return out;
}

std::vector<ImageColumn> readImage(std::string_view image, const std::vector<std::string>* layout)
{
    std::size_t at = 0;
    const std::uint32_t count = getU32(image, at);
    const bool named = (count & namesInLayout) != 0;
    // With the flags masked off, 0x80000003 means three columns.
    const std::uint32_t n = count & ~(someColumns | namesInLayout);
    if (named) {
        at += 8;
        if (!layout || layout->size() != n || at > image.size())
            throw DamagedImage();
    }
    std::vector<ImageColumn> columns;
    // Nothing is reserved for n, which may be damaged: each column consumes at least its type
    // byte, so an excessive count throws once the image runs out.
    for (std::uint32_t c = 0; c < n; ++c) {
        ImageColumn v;
        if (named) {
            v.name = (*layout)[c];
        } else {
            const std::uint32_t length = getU32(image, at);
            v.name = getBytes(image, at, length);
        }
        v.type = int(static_cast<unsigned char>(getBytes(image, at, 1)[0]));
        if (v.type == SQLITE_INTEGER)
            std::memcpy(&v.i, getBytes(image, at, 8).data(), 8);
        else if (v.type == SQLITE_FLOAT)
            std::memcpy(&v.d, getBytes(image, at, 8).data(), 8);
        else if (v.type != SQLITE_NULL) {
            const std::uint32_t length = getU32(image, at);
            v.t = getBytes(image, at, length);
        }
        columns.push_back(std::move(v));
    }
    return columns;
}

} // namespace tespr::sqlitedb
