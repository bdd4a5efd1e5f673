// The surface of the tespr program: no screen, so windows run on their own (timers and posted events),
// messages are printed and answered with their default button, and every dialog is cancelled.
#pragma once

#include <iostream>

#include "platform/window/QuietUi.h"
#include "platform/window/Window.h"

namespace tespr::app {

class ConsoleUi : public QuietUi {
public:
    void windowOpened(Window&) override {}
    void windowClosed(Window&) override {}
    UiEvent nextEvent(Window&, EventWait& wait) override
    {
        // Nothing is typed here: the window runs on its timer and posted events alone.
        wait.until([] { return false; });
        return {};
    }
    void refused(Window&, const UiEvent&, const std::string&) override {}
    int message(const MessageBox& box) override
    {
        std::cout << (box.caption.empty() ? std::string() : box.caption + ": ") << box.text << "\n";
        return box.defaultButton;
    }
};

} // namespace tespr::app
