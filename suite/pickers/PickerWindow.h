// A list that only picks: no add, change or delete, and no Help button (F1 still shows its help).
#pragma once

#include "platform/window/Browse.h"

namespace tespr {

class PickerWindow : public BrowseWindow {
public:
    using BrowseWindow::BrowseWindow;

    bool init() override
    {
        BrowseWindow::init();
        for (const char* use : {"?Insert", "?Change", "?Delete", "?Help"})
            window().control(use).hide();
        return true;
    }
};

} // namespace tespr
