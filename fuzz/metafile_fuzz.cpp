// Page metafiles read back from the temporary folder (or a damaged file put there): any bytes are either
// refused or give a page; that page written is always readable, and from then on writing and reading
// back give the same page (the first writing may round what a foreign mapping placed).
#include <cstdint>

#include "platform/report/Report.h"

using namespace tespr::report;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    auto page = decodeMetafile(data, size);
    if (!page)
        return 0;
    (void)page->texts();
    std::vector<std::uint8_t> written = encodeMetafile(*page);
    auto ours = decodeMetafile(written.data(), written.size());
    if (!ours)
        __builtin_trap();
    std::vector<std::uint8_t> again = encodeMetafile(*ours);
    auto back = decodeMetafile(again.data(), again.size());
    if (!back || back->width != ours->width || back->height != ours->height || back->items != ours->items)
        __builtin_trap();
    return 0;
}
