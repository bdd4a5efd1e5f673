// The window of a code dictionary's list (inside this folder only).
#pragma once

#include "platform/window/Browse.h"

namespace tespr {

// A code list opened as a picker still offers Add, Change and Delete: the access check governs them, not
// the request.
class CodeBrowseWindow : public BrowseWindow {
public:
    using BrowseWindow::BrowseWindow;
    bool init() override
    {
        BrowseWindow::init();
        for (const char* use : {"?Insert", "?Change", "?Delete"})
            w_.control(use).hide(false);
        return true;
    }
};

} // namespace tespr
