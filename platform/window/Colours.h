// A list cell's or a control's colours, apart from the window model so that queues of rows that carry them
// need not include it.
#pragma once

namespace tespr {

// Colours as the list keeps them (0xBBGGRR): -1 is the list's default.
struct Colours {
    long text = -1, background = -1, selectedText = -1, selectedBackground = -1;
    friend bool operator==(const Colours&, const Colours&) = default;
};

} // namespace tespr
