// Readability bars: a report's bands shaded three at a time in the definition's colour, then three plain.
#pragma once

#include <cstdint>
#include <optional>

#include "platform/report/Report.h"

namespace tespr::report {

// Moves the counter on (1 to 6, then 1 again) and shades the band on 1 to 3; a colour below 1 (none
// chosen) shades nothing and leaves the counter.
inline void readabilityBar(Band& band, int& counter, long colour)
{
    if (colour <= 0)
        return;
    counter = counter >= 6 ? 1 : counter + 1;
    band.background = counter <= 3 ? std::optional(Color::fromRef(std::uint32_t(colour))) : std::nullopt;
}

} // namespace tespr::report
