// The surface of the tespr program: no screen, so windows run on their own (timers and posted events),
// messages are printed and answered with their default button, and every dialog is cancelled.
#pragma once

#include <iostream>

#include "platform/window/Ui.h"
#include "platform/window/Window.h"

namespace tespr::app {

class ConsoleUi : public Ui {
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
    void beep() override {}
    int popup(const std::string&) override { return 0; }
    std::optional<Date> calendar(const std::string&, Date) override { return std::nullopt; }
    std::optional<std::string> fileDialog(const FileDialog&) override { return std::nullopt; }
    std::optional<std::string> folderDialog(const std::string&, const std::string&) override { return std::nullopt; }
    std::optional<long> colourDialog(const std::string&, long) override { return std::nullopt; }
    std::optional<FontChoice> fontDialog(const std::string&, const FontChoice&) override { return std::nullopt; }
    bool printerSetup(const std::string&) override { return false; }
    void setCursor(Cursor) override {}
    void progress(const std::string&, int) override {}
    bool preview(const std::string&, const std::vector<std::string>&) override { return false; }
    std::optional<std::string> calculator(const std::string&) override { return std::nullopt; }
    std::optional<std::string> misspelled(const std::string&, const std::vector<std::string>&) override
    {
        return std::nullopt;
    }
    void showHelp(const std::string&, const std::string&) override {}
    void setClipboard(const std::string&) override {}
};

} // namespace tespr::app
