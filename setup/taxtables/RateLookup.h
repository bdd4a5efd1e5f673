// The read-only lists of every state's rates: no buttons that change or pick rows, only Close and send-to.
#pragma once

#include "platform/window/Browse.h"

namespace tespr {

class RateLookupWindow : public BrowseWindow {
public:
    using BrowseWindow::BrowseWindow;

    bool init() override
    {
        BrowseWindow::init();
        for (const char* use : {"?Select", "?Insert", "?Change", "?Delete", "?Help"})
            window().control(use).hide();
        return true;
    }
};

} // namespace tespr
